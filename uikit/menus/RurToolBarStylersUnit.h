#pragma once
// The Office toolbar styler's start-up step: the styler registered for form resources. Apart from
// the styler's header, whose GDI+ names a program's start-up table must not meet.
#include "Startup.h"

void InitializeRurToolBarStylersUnit();
inline constexpr TUnitStep RurToolBarStylersUnit{"RurToolBarStylers", &InitializeRurToolBarStylersUnit, nullptr};
