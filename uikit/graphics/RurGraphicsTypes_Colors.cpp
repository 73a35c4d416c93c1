// The named-colour table and the colour helpers of the graphics state types.
#include <algorithm>
#include <utility>
#include <cmath>
#include <memory>
#include <mutex>

#include "RurGraphicsTypes_Colors.h"
#include "Math.h"
#include "RurUtils.h"

namespace {

struct TCssColor {
    const char16_t* Name;
    int RGB; // 0xRRGGBB as written in CSS
};

// The CSS colour keywords; the thirteen basic ones appear twice, as the table always held them.
constexpr TCssColor NamedColors[] = {
    {u"aliceblue", 0xF0F8FF}, {u"antiquewhite", 0xFAEBD7}, {u"aqua", 0x00FFFF}, {u"aquamarine", 0x7FFFD4},
    {u"azure", 0xF0FFFF}, {u"beige", 0xF5F5DC}, {u"bisque", 0xFFE4C4}, {u"black", 0x000000},
    {u"blanchedalmond", 0xFFEBCD}, {u"blue", 0x0000FF}, {u"blueviolet", 0x8A2BE2}, {u"brown", 0xA52A2A},
    {u"burlywood", 0xDEB887}, {u"cadetblue", 0x5F9EA0}, {u"chartreuse", 0x7FFF00}, {u"chocolate", 0xD2691E},
    {u"coral", 0xFF7F50}, {u"cornflowerblue", 0x6495ED}, {u"cornsilk", 0xFFF8DC}, {u"crimson", 0xDC143C},
    {u"cyan", 0x00FFFF}, {u"darkblue", 0x00008B}, {u"darkcyan", 0x008B8B}, {u"darkgoldenrod", 0xB8860B},
    {u"darkgray", 0xA9A9A9}, {u"darkgreen", 0x006400}, {u"darkgrey", 0xA9A9A9}, {u"darkkhaki", 0xBDB76B},
    {u"darkmagenta", 0x8B008B}, {u"darkolivegreen", 0x556B2F}, {u"darkorange", 0xFF8C00}, {u"darkorchid", 0x9932CC},
    {u"darkred", 0x8B0000}, {u"darksalmon", 0xE9967A}, {u"darkseagreen", 0x8FBC8F}, {u"darkslateblue", 0x483D8B},
    {u"darkslategray", 0x2F4F4F}, {u"darkslategrey", 0x2F4F4F}, {u"darkturquoise", 0x00CED1},
    {u"darkviolet", 0x9400D3}, {u"deeppink", 0xFF1493}, {u"deepskyblue", 0x00BFFF}, {u"dimgray", 0x696969},
    {u"dimgrey", 0x696969}, {u"dodgerblue", 0x1E90FF}, {u"firebrick", 0xB22222}, {u"floralwhite", 0xFFFAF0},
    {u"forestgreen", 0x228B22}, {u"fuchsia", 0xFF00FF}, {u"gainsboro", 0xDCDCDC}, {u"ghostwhite", 0xF8F8FF},
    {u"gold", 0xFFD700}, {u"goldenrod", 0xDAA520}, {u"gray", 0x808080}, {u"green", 0x008000},
    {u"greenyellow", 0xADFF2F}, {u"grey", 0x808080}, {u"honeydew", 0xF0FFF0}, {u"hotpink", 0xFF69B4},
    {u"indianred", 0xCD5C5C}, {u"indigo", 0x4B0082}, {u"ivory", 0xFFFFF0}, {u"khaki", 0xF0E68C},
    {u"lavender", 0xE6E6FA}, {u"lavenderblush", 0xFFF0F5}, {u"lawngreen", 0x7CFC00}, {u"lemonchiffon", 0xFFFACD},
    {u"lightblue", 0xADD8E6}, {u"lightcoral", 0xF08080}, {u"lightcyan", 0xE0FFFF},
    {u"lightgoldenrodyellow", 0xFAFAD2}, {u"lightgray", 0xD3D3D3}, {u"lightgreen", 0x90EE90},
    {u"lightgrey", 0xD3D3D3}, {u"lightpink", 0xFFB6C1}, {u"lightsalmon", 0xFFA07A}, {u"lightseagreen", 0x20B2AA},
    {u"lightskyblue", 0x87CEFA}, {u"lightslategray", 0x778899}, {u"lightslategrey", 0x778899},
    {u"lightsteelblue", 0xB0C4DE}, {u"lightyellow", 0xFFFFE0}, {u"lime", 0x00FF00}, {u"limegreen", 0x32CD32},
    {u"linen", 0xFAF0E6}, {u"magenta", 0xFF00FF}, {u"maroon", 0x800000}, {u"mediumaquamarine", 0x66CDAA},
    {u"mediumblue", 0x0000CD}, {u"mediumorchid", 0xBA55D3}, {u"mediumpurple", 0x9370DB},
    {u"mediumseagreen", 0x3CB371}, {u"mediumslateblue", 0x7B68EE}, {u"mediumspringgreen", 0x00FA9A},
    {u"mediumturquoise", 0x48D1CC}, {u"mediumvioletred", 0xC71585}, {u"midnightblue", 0x191970},
    {u"mintcream", 0xF5FFFA}, {u"mistyrose", 0xFFE4E1}, {u"moccasin", 0xFFE4B5}, {u"navajowhite", 0xFFDEAD},
    {u"navy", 0x000080}, {u"oldlace", 0xFDF5E6}, {u"olive", 0x808000}, {u"olivedrab", 0x6B8E23},
    {u"orange", 0xFFA500}, {u"orangered", 0xFF4500}, {u"orchid", 0xDA70D6}, {u"palegoldenrod", 0xEEE8AA},
    {u"palegreen", 0x98FB98}, {u"paleturquoise", 0xAFEEEE}, {u"palevioletred", 0xDB7093},
    {u"papayawhip", 0xFFEFD5}, {u"peachpuff", 0xFFDAB9}, {u"peru", 0xCD853F}, {u"pink", 0xFFC0CB},
    {u"plum", 0xDDA0DD}, {u"powderblue", 0xB0E0E6}, {u"purple", 0x800080}, {u"red", 0xFF0000},
    {u"rosybrown", 0xBC8F8F}, {u"royalblue", 0x4169E1}, {u"saddlebrown", 0x8B4513}, {u"salmon", 0xFA8072},
    {u"sandybrown", 0xF4A460}, {u"seagreen", 0x2E8B57}, {u"seashell", 0xFFF5EE}, {u"sienna", 0xA0522D},
    {u"silver", 0xC0C0C0}, {u"skyblue", 0x87CEEB}, {u"slateblue", 0x6A5ACD}, {u"slategray", 0x708090},
    {u"slategrey", 0x708090}, {u"snow", 0xFFFAFA}, {u"springgreen", 0x00FF7F}, {u"steelblue", 0x4682B4},
    {u"tan", 0xD2B48C}, {u"teal", 0x008080}, {u"thistle", 0xD8BFD8}, {u"tomato", 0xFF6347},
    {u"turquoise", 0x40E0D0}, {u"violet", 0xEE82EE}, {u"wheat", 0xF5DEB3}, {u"white", 0xFFFFFF},
    {u"whitesmoke", 0xF5F5F5}, {u"yellow", 0xFFFF00}, {u"yellowgreen", 0x9ACD32},
    {u"red", 0xFF0000}, {u"black", 0x000000}, {u"blue", 0x0000FF}, {u"green", 0x008000},
    {u"aqua", 0x00FFFF}, {u"fuchsia", 0xFF00FF}, {u"lime", 0x00FF00}, {u"gray", 0x808080},
    {u"olive", 0x808000}, {u"navy", 0x000080}, {u"purple", 0x800080}, {u"orange", 0xFFA500},
    {u"maroon", 0x800000},
};

// Between the unit's start and its end; the table itself is built when first asked for (a program
// may name no colour at all, and building it cost the start a fifth of a millisecond).
bool ColorNamesOffered = false;
std::unique_ptr<TStringList> ColorNames;
std::mutex ColorNamesLock;

std::unique_ptr<TStringList> BuildColorNames()
{
    auto names = std::make_unique<TStringList>(true);
    for (const TCssColor& c : NamedColors)
        names->AddObject(c.Name, new TRurGraphicsColorObject(MakeRGB(Byte(c.RGB >> 16), Byte(c.RGB >> 8), Byte(c.RGB))));
    names->SetSorted(true);
    return names;
}

Byte RedOf(TColor rgb) { return Byte(rgb); }
Byte GreenOf(TColor rgb) { return Byte(rgb >> 8); }
Byte BlueOf(TColor rgb) { return Byte(rgb >> 16); }

// The rows or columns of a rounded gradient, seen along the gradient and across it.
struct TBandGeometry {
    int Start, End;           // along the gradient
    int CrossStart, CrossEnd; // across it
    // Corner bits at the start end and at the far end, on the cross start and cross end side.
    Byte StartLow, StartHigh, FarLow, FarHigh;
};

TBandGeometry BandGeometry(const TRect& r, bool horizontal)
{
    if (horizontal)
        return {r.Left, r.Right, r.Top, r.Bottom, RoundedTopLeft, RoundedBottomLeft, RoundedTopRight, RoundedBottomRight};
    return {r.Top, r.Bottom, r.Left, r.Right, RoundedTopLeft, RoundedTopRight, RoundedBottomLeft, RoundedBottomRight};
}

// How far a quarter circle of the radius stands back from the edge, d steps from the corner's end.
int CornerInset(float radius, int d)
{
    double h = std::sqrt(double(radius) * radius - (double(radius) - d) * (double(radius) - d));
    return int(Round(radius - h));
}

} // namespace

void RurGraphicsTypesInitialize()
{
    const std::lock_guard lock(ColorNamesLock);
    ColorNamesOffered = true;
}

void RurGraphicsTypesFinalize()
{
    const std::lock_guard lock(ColorNamesLock);
    ColorNamesOffered = false;
    ColorNames.reset();
}

TStringList* NamedColorList()
{
    const std::lock_guard lock(ColorNamesLock);
    if (ColorNamesOffered && !ColorNames)
        ColorNames = BuildColorNames();
    return ColorNames.get();
}

TColor MakeRGB(Byte r, Byte g, Byte b) { return TColor(r | (g << 8) | (b << 16)); }

TColor LightenColor(TColor color, Byte percent)
{
    TColor rgb = ColorToRGB(color);
    auto lighten = [percent](Byte c) {
        int d = std::min(TRurUtils::MulDivInt(255 - c, percent, 100), 255);
        return Byte((c + d) % 256);
    };
    return MakeRGB(lighten(RedOf(rgb)), lighten(GreenOf(rgb)), lighten(BlueOf(rgb)));
}

TColor BlendToWhite(TColor AColor, Byte APercent)
{
    // From 100 percent on every channel reaches 255 and is held there.
    return LightenColor(AColor, std::min<Byte>(APercent, 100));
}

void DrawRoundedGradient(TCanvas& canvas, TColor fromColor, TColor toColor, const TRect& rect, float radius,
                         Byte corners, bool horizontal)
{
    // A rectangle given right to left or bottom to top is taken the right way round, as the
    // canvas's own Rectangle takes it; its size would otherwise count tens of thousands of bands.
    TRect r = rect;
    if (r.Right < r.Left)
        std::swap(r.Left, r.Right);
    if (r.Bottom < r.Top)
        std::swap(r.Top, r.Bottom);
    TBandGeometry g = BandGeometry(r, horizontal);
    int size = g.End - g.Start;
    int steps = size == 0 ? 1 : size;
    TColor from = ColorToRGB(fromColor), to = ColorToRGB(toColor);
    double dR = double(RedOf(to) - RedOf(from)) / steps;
    double dG = double(GreenOf(to) - GreenOf(from)) / steps;
    double dB = double(BlueOf(to) - BlueOf(from)) / steps;
    double band = double(size) / steps;
    // A radius beyond half a side would cut a band past its other edge, and the canvas paints an
    // inverted band turned round, outside the rectangle: half the shorter side makes a capsule.
    radius = std::min(radius, std::min(size, g.CrossEnd - g.CrossStart) / 2.0f);

    TColor brushColor = canvas.Brush()->Color(), penColor = canvas.Pen()->Color();
    TBrushStyle brushStyle = canvas.Brush()->Style();
    TPenStyle penStyle = canvas.Pen()->Style();
    canvas.Pen()->SetStyle(psSolid);
    canvas.Brush()->SetStyle(bsSolid);

    const int count = uint16_t(steps);
    for (int i = 0; i < count; ++i) {
        TColor color = TColor((RedOf(from) + Round(i * dR)) + ((GreenOf(from) + Round(i * dG)) << 8) +
                              ((BlueOf(from) + Round(i * dB)) << 16));
        canvas.Pen()->SetColor(color);
        canvas.Brush()->SetColor(color);

        int offset = int(Round(i * band));
        int bandStart = g.Start + offset;
        int bandEnd = std::min(g.End, bandStart + int(std::trunc(band)));
        int crossStart = g.CrossStart, crossEnd = g.CrossEnd;
        Byte low = 0, high = 0;
        int d = 0;
        if (i <= radius && (corners & (g.StartLow | g.StartHigh))) {
            low = g.StartLow, high = g.StartHigh, d = i;
        } else if (i >= steps - radius && (corners & (g.FarLow | g.FarHigh))) {
            low = g.FarLow, high = g.FarHigh, d = steps - i;
        }
        if (low | high) {
            int inset = CornerInset(radius, d);
            if (corners & low)
                crossStart += inset;
            if (corners & high)
                crossEnd -= inset;
        }
        if (horizontal)
            canvas.Rectangle(bandStart, crossStart, bandEnd, crossEnd);
        else
            canvas.Rectangle(crossStart, bandStart, crossEnd, bandEnd);
    }

    canvas.Brush()->SetColor(brushColor);
    canvas.Brush()->SetStyle(brushStyle);
    canvas.Pen()->SetColor(penColor);
    canvas.Pen()->SetStyle(penStyle);
}

void DrawCanvasGradient(TCanvas& ACanvas, TColor AFromColor, TColor AToColor, bool AHorizontal,
                        TRurGraphicsCorners ACorners, float ARounding, const TRect& ARect)
{
    const Byte corners = static_cast<Byte>((ACorners.Contains(gcTopLeft) ? RoundedTopLeft : 0) |
                                           (ACorners.Contains(gcTopRight) ? RoundedTopRight : 0) |
                                           (ACorners.Contains(gcBottomLeft) ? RoundedBottomLeft : 0) |
                                           (ACorners.Contains(gcBottomRight) ? RoundedBottomRight : 0));
    DrawRoundedGradient(ACanvas, AFromColor, AToColor, ARect, ARounding, corners, AHorizontal);
}
