#pragma once
// Checks that a caption's hit test answers where the caption draws its link (in red) and nowhere
// else, on every line the drawing inked: the same for each engine.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "Graphics.h"

// The points of a grid over the inked lines where the hit test answers otherwise: within the
// link's ink it must find AAnchor; a few pixels beyond it, and on other lines, it must answer false
// with the anchor of the result it is given ("kept") as it was, or cleared when AMissClears. APixel
// reads the drawing; AHitTest runs the engine's hit test at a point into its result. An empty answer
// means none; "no link drawn" when the drawing has no red.
template <class TResult>
std::string WrongHitAnswers(int AWidth, int AHeight, const std::function<TColor(int, int)>& APixel,
                            const std::function<bool(int, int, TResult&)>& AHitTest, const String& AAnchor,
                            bool AMissClears = false)
{
    const String missed = AMissClears ? String() : String(u"kept");
    TRect link(AWidth, AHeight, 0, 0);
    std::vector<int> lines; // the middle row of each band of inked rows
    for (int y = 0, top = -1; y <= AHeight; ++y) {
        bool inked = false;
        for (int x = 0; y < AHeight && x < AWidth; ++x) {
            const TColor c = APixel(x, y);
            inked = inked || (c & 0xFFFFFF) != 0xFFFFFF;
            if ((c & 0xFF) > 160 && ((c >> 8) & 0xFF) < 96 && ((c >> 16) & 0xFF) < 96)
                link = TRect(std::min(link.Left, x), std::min(link.Top, y), std::max(link.Right, x + 1),
                             std::max(link.Bottom, y + 1));
        }
        if (inked && top < 0)
            top = y;
        if (!inked && top >= 0) {
            lines.push_back((top + y) / 2);
            top = -1;
        }
    }
    if (link.Left >= link.Right)
        return "no link drawn";
    std::string wrong;
    for (const int y : lines)
        for (int x = 0; x < AWidth; x += 3) {
            TResult result;
            result.Anchor = u"kept";
            const bool hit = AHitTest(x, y, result);
            const String& anchor = result.Anchor;
            const bool onLink = y >= link.Top && y < link.Bottom;
            const bool inside = onLink && x > link.Left && x < link.Right - 1;
            const bool outside = !onLink || x < link.Left - 3 || x > link.Right + 3;
            if ((inside && (!hit || anchor != AAnchor)) || (outside && (hit || anchor != missed)))
                wrong += " (" + std::to_string(x) + ", " + std::to_string(y) + ")";
        }
    if (wrong.empty())
        return wrong;
    return "link drawn at " + std::to_string(link.Left) + "-" + std::to_string(link.Right) + ":" + wrong;
}
