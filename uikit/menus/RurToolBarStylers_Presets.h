#pragma once
// The 28 looks of the Office toolbar styler as data, and the one routine that writes a look into a
// styler (inside the update bracket the styler's Style opens).
#include "RurToolBarStylers.h"

// Writes the preset: the frame every look shares, then the look's own values. A look writes a
// fixed list of properties; what it does not name keeps its value.
void ApplyToolBarPreset(TRurToolBarOfficeStyler& styler, TToolBarStyle value);

// The tones the styler's flat look hands a ribbon pager, given to a pager that comes after the look
// was applied; the styler's own values stay as they are. Other looks hand nothing.
void HandFlatLookTones(const TRurToolBarOfficeStyler& styler, IToolBarStylerPager& pager);

// Sets the font's name to the system's interface font when useSystemFont holds.
void ApplySystemFontName(TFont* font, bool useSystemFont);
