/*
 * Draws and measures text through GDI+, which must be started, on a canvas's device context.
 * Building a TSmoothText first switches a mirrored context to plain layout and then opens the GDI+
 * graphics on it; Draw turns the rectangle and alignment round by hand to match. The mirrored
 * layout comes back when the object is destroyed, so GDI drawing meant to be mirrored has to wait
 * until then.
 */
#include "RurMenus_SmoothText.h"

#include "FwGdiPlus.h"
#include "Math.h"

using namespace fwgdip;

namespace {

// GDI+ on a mirrored context does not draw as GDI does there (Wine shows its glyphs flipped): while
// it lives the context lays out plainly, and rectangles are mirrored by hand instead.
class TPlainLayout {
public:
    explicit TPlainLayout(HDC dc) : FDC(dc), FLayout(GetLayout(dc)), FMirrored(IsMirroredDC(dc))
    {
        if (!FMirrored)
            return;
        // On a context 200 pixels wide, x = 0 lands on device pixel 199 when mirrored and on 0
        // when plain, so FAxis is 200 and Plain turns a span of 10 to 50 into 150 to 190.
        POINT mirroredOrigin{0, 0}, plainOrigin{0, 0};
        LPtoDP(dc, &mirroredOrigin, 1);
        SetLayout(dc, FLayout & ~DWORD(LAYOUT_RTL));
        LPtoDP(dc, &plainOrigin, 1);
        // Mirrored, the pixel at x is the plain one at FAxis - 1 - x.
        FAxis = mirroredOrigin.x + 1 - plainOrigin.x;
    }
    ~TPlainLayout()
    {
        if (FMirrored)
            SetLayout(FDC, FLayout);
    }
    TPlainLayout(const TPlainLayout&) = delete;
    TPlainLayout& operator=(const TPlainLayout&) = delete;

    bool Mirrored() const { return FMirrored; }
    TRect Plain(const TRect& r) const { return FMirrored ? ::Rect(FAxis - r.Right, r.Top, FAxis - r.Left, r.Bottom) : r; }

private:
    HDC FDC;
    DWORD FLayout;
    bool FMirrored;
    int FAxis = 0;
};

} // namespace

struct TSmoothText::TState {
    explicit TState(HDC dc) : Layout(dc), Graphics(dc) {}
    // Member order matters: the layout is made plain before the graphics attach to the context and
    // restored only after they are gone.
    TPlainLayout Layout;
    TGPGraphics Graphics;
    TGPStringFormat Format{StringFormatFlagsNoWrap};
};

bool SmoothTextAvailable()
{
    return GdiPlusStarted();
}

TSmoothText::TSmoothText(TCanvas* canvas, bool clearType) : FState(std::make_unique<TState>(canvas->Handle()))
{
    FState->Graphics.SetTextRenderingHint(clearType ? TextRenderingHintClearTypeGridFit : TextRenderingHintAntiAlias);
    FState->Format.SetHotkeyPrefix(HotkeyPrefixShow);
}

TSmoothText::~TSmoothText() = default;

void TSmoothText::Draw(const String& text, TFont* font, bool bold, TColor color, const TRect& r, TAlign align,
                       bool centreLines)
{
    static constexpr StringAlignment Alignments[] = {StringAlignmentNear, StringAlignmentCenter, StringAlignmentFar};
    const TGPFont gpFont(font->Name(), static_cast<REAL>(font->Size()), bold ? FontStyleBold : FontStyleRegular);
    const TColor rgb = ColorToRGB(color);
    // GDI keeps red in the low byte and GDI+ wants it above green and blue, with alpha on top:
    // 0x7C7C94 becomes 0xFF947C7C.
    const TGPSolidBrush brush(0xFF000000u | GetRValue(rgb) << 16 | GetGValue(rgb) << 8 | GetBValue(rgb));
    // Mirrored, the near end of the rectangle is its right one.
    const bool mirrored = FState->Layout.Mirrored();
    // Far - align swaps Near and Far; the table has to follow the order of TAlign.
    FState->Format.SetAlignment(Alignments[mirrored && align != Centre ? Far - align : align]);
    FState->Format.SetLineAlignment(centreLines ? StringAlignmentCenter : StringAlignmentNear);
    const TRect plain = FState->Layout.Plain(r);
    FState->Graphics.DrawString(text, gpFont,
                                MakeRect(static_cast<REAL>(plain.Left), static_cast<REAL>(plain.Top),
                                         static_cast<REAL>(plain.Width()), static_cast<REAL>(plain.Height())),
                                &FState->Format, brush);
}

int TSmoothText::LineHeight(TFont* font)
{
    const TGPFont gpFont(font->Name(), static_cast<REAL>(font->Size()));
    TGPRectF box;
    FState->Graphics.MeasureString(u"gh", gpFont, MakeRect(0, 0, 1000, 1000), &FState->Format, box);
    return static_cast<int>(Round(box.Height));
}
