#pragma once
// The ribbon's start-up step: the pager, its pages, the quick-access toolbar and the ribbon form
// registered for form resources.
#include "Startup.h"

void InitializeRurRibbonUnit();
inline constexpr TUnitStep RurRibbonUnit{"RurRibbon", &InitializeRurRibbonUnit, nullptr};
