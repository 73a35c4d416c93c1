// Fonts a control holds in the pixels of its 96-DPI design and draws at its own scale.
#pragma once

#include <memory>

#include "Graphics.h"

// Such a font is held at the design's resolution: points a program gives it, and a font copied into
// it from a device of any resolution, become the design's pixels, and Size() reads back the points
// it is drawn at on any screen. A form text's Height is taken as it is, in the design's pixels.
constexpr int DesignPixelsPerInch = 96;

// A font held at the design's resolution, of the given height in the design's pixels.
std::unique_ptr<TFont> NewDesignFont(int height);

// The drawing font of a font held in design pixels: its look, and its height times the scale. The
// held font's own height is scaled: a copy at another resolution has converted it by points, which
// would count the scale twice.
void AssignScaledFont(TFont& target, const TFont& held, double scale);
std::unique_ptr<TFont> NewScaledFont(const TFont& held, double scale);
