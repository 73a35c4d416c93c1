#pragma once
// The start-up step of the kit's controls: every component class a form can hold (the glow buttons,
// the group boxes and Office radio buttons, the smooth panel, the shape, the task dialogs, the
// stylers and the picture container) and the GDI+ picture a form's picture can hold, registered
// for form resources.
#include "Startup.h"

void InitializeRurControlsUnit();
inline constexpr TUnitStep RurControlsUnit{"RurControls", &InitializeRurControlsUnit, nullptr};
