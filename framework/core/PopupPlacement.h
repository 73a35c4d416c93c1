#pragma once
// Where a window opened from a point or from another window stands inside a monitor's work area.
// The area is given, never asked of the system: a monitor left of or above the primary has
// negative coordinates, and these rules hold there as on the primary. Which area holds a window
// the framework's Monitors unit says.
#include "Types.h"

// The rectangle moved, not resized, to lie inside the area; one larger than the area keeps its
// top-left corner in view.
TRect KeptInside(const TRect& area, const TRect& r);

// A rectangle of the size centred over another (a form over its owner, a monitor's work area).
TRect CentredOver(const TRect& over, TSize size);

// A pop-up of the size hanging from an anchor (a pointer's hot spot down to the foot of its
// cursor, a control): its left edge at the anchor's, below the anchor, or above it where the area
// has no room below and more room above; then kept inside the area.
TRect HungFrom(const TRect& area, const TRect& anchor, TSize size);
