/*
 * Creates fonts at the design's resolution and derives drawing fonts from them by scaling the
 * height.
 */
#include "DesignFont.h"

#include "Math.h"

std::unique_ptr<TFont> NewDesignFont(int height)
{
    auto font = std::make_unique<TFont>();
    font->SetPixelsPerInch(DesignPixelsPerInch);
    font->SetHeight(height);
    return font;
}

void AssignScaledFont(TFont& target, const TFont& held, double scale)
{
    target.Assign(&held);
    // A held height of 12 at scale 1.25 gives 15.
    target.SetHeight(static_cast<int>(Round(held.Height() * scale)));
}

std::unique_ptr<TFont> NewScaledFont(const TFont& held, double scale)
{
    auto font = std::make_unique<TFont>();
    AssignScaledFont(*font, held, scale);
    return font;
}
