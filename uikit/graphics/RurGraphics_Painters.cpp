// Faces of small controls painted with the drawing object's own shapes, bitmaps and text. They
// leave Fill, Stroke and Font changed; callers that need theirs back save and restore the state.
#include "Math.h"
#include "RurGraphics.h"
#include "RurGraphicsTypes_Colors.h"
#include "SysUtils.h"

// This set is used when a painter is told to adapt to the style, and the glyph colour whenever
// DrawGlyph draws lines. All are 0, plain black, until SetDefaultGraphicColors or other code
// assigns them.
TColor GraphicsGlyphColor = 0;
TColor GraphicsButtonFocusedBorderColor = 0;
TColor GraphicsButtonFocusedColor = 0;
TColor GraphicsButtonDisabledBorderColor = 0;
TColor GraphicsButtonDisabledColor = 0;
TColor GraphicsButtonBorderColor = 0;
TColor GraphicsButtonColor = 0;

namespace {

// Border and face of a button in one state.
struct TButtonColors {
    TColor Border;
    TColor Face;
};

// The fixed sets serve painters that don't adapt to the style. As in all TColor values here the
// lowest byte is red: the focused border 0xB17F3C has red 3C, green 7F and blue B1.
constexpr TButtonColors FixedDisabled{0xA9A9A9, 0xD3D3D3};
constexpr TButtonColors FixedFocused{0xB17F3C, 0xFBF1E5};
constexpr TButtonColors FixedNormal{0xA9A9A9, 0xE1E1E1};

constexpr TColor CheckFocusedBorder = 0xB48246;
constexpr TColor CheckDisabledBorder = 0xA9A9A9;
constexpr TColor CheckDisabledFace = 0xD3D3D3;

using TGlyphLine = TPointF[2];

// The arrows and the cross are laid out on a grid of 16 units, matching the bitmap size of 16
// times the scale that their callers pass. Changing one means changing the other.
constexpr TGlyphLine CloseGlyph[] = {{{3, 3}, {12, 12}}, {{3, 12}, {12, 3}}};
constexpr TGlyphLine DownGlyph[] = {{{5, 6}, {8, 9}}, {{8, 9}, {11, 6}}};
constexpr TGlyphLine UpGlyph[] = {{{5, 9}, {8, 6}}, {{8, 6}, {11, 9}}};
constexpr TGlyphLine RightGlyph[] = {{{6, 5}, {9, 8}}, {{9, 8}, {6, 11}}};
constexpr TGlyphLine LeftGlyph[] = {{{9, 5}, {6, 8}}, {{6, 8}, {9, 11}}};
// Five rows on a grid of 7 units, each shorter than the one above: from 0 to 6 at the top down to
// a single point at 3, which makes a filled triangle pointing down.
constexpr TGlyphLine ExpandGlyph[] = {{{0, 1}, {6, 1}}, {{0, 2}, {6, 2}}, {{1, 3}, {5, 3}}, {{2, 4}, {4, 4}},
                                      {{3, 5}, {3, 5}}};

// Nothing stops the sides from crossing: a rectangle 10 wide shrunk by 6 ends with its left at 6
// and its right at 4. Callers choose an inset that suits the size.
TRectF Shrunk(TRectF r, float by) { return {r.Left + by, r.Top + by, r.Right - by, r.Bottom - by}; }

// Disabled is tested before focused, so a button that is both looks disabled.
TButtonColors ButtonColors(bool AFocused, bool AEnabled, bool AAdaptToStyle)
{
    if (!AEnabled)
        return AAdaptToStyle ? TButtonColors{GraphicsButtonDisabledBorderColor, GraphicsButtonDisabledColor}
                             : FixedDisabled;
    if (AFocused)
        return AAdaptToStyle ? TButtonColors{GraphicsButtonFocusedBorderColor, GraphicsButtonFocusedColor}
                             : FixedFocused;
    return AAdaptToStyle ? TButtonColors{GraphicsButtonBorderColor, GraphicsButtonColor} : FixedNormal;
}

// Border and face of a check box or radio button.
TButtonColors CheckColors(bool AFocused, bool AEnabled)
{
    if (!AEnabled)
        return {CheckDisabledBorder, CheckDisabledFace};
    // Focus changes only the border, which is black otherwise; the face is the disabled grey
    // blended 85 percent towards white in either case.
    return {AFocused ? CheckFocusedBorder : TColor(0), BlendToWhite(CheckDisabledFace, 85)};
}

} // namespace

// Gives the adaptable set the same values as the fixed one, so button faces look alike in both
// modes until a style assigns its own colours.
void TRurGraphics::SetDefaultGraphicColors()
{
    GraphicsGlyphColor = 0;
    GraphicsButtonFocusedBorderColor = FixedFocused.Border;
    GraphicsButtonFocusedColor = FixedFocused.Face;
    GraphicsButtonDisabledBorderColor = FixedDisabled.Border;
    GraphicsButtonDisabledColor = FixedDisabled.Face;
    GraphicsButtonBorderColor = FixedNormal.Border;
    GraphicsButtonColor = FixedNormal.Face;
}

// Paints a filled frame and then a second one a pixel further in. The inner frame has the face
// colour, and so can't be seen, unless the button is down; then it is a lighter shade of the
// border.
void TRurGraphics::DrawButton(TRectF ARect, bool ADown, bool AFocused, bool AEnabled, bool AAdaptToStyle, float)
{
    const TButtonColors colors = ButtonColors(AFocused, AEnabled, AAdaptToStyle);
    FStroke->SetKind(gskSolid);
    FStroke->SetWidth(1);
    FFill->SetKind(gfkSolid);
    FStroke->SetColor(colors.Border);
    FFill->SetColor(colors.Face);
    DrawRectangle(ARect, gcrmShrinkAll);
    // The inner rectangle is outline only, leaving the face as painted. Fill stays switched off
    // afterwards, so later painting must set its kind again.
    FFill->SetKind(gfkNone);
    FStroke->SetColor(ADown ? BlendToWhite(colors.Border, 40) : colors.Face);
    DrawRectangle(Shrunk(ARect, 1), gcrmShrinkAll);
}

// Draws glyph lines into a white-keyed bitmap of ASize pixels, or loads the named glyph picture
// when not adapting to the style, and centres the picture in ATarget.
void TRurGraphics::DrawGlyph(TRectF ATarget, const TPointF (*ALines)[2], int ALineCount, int ASize, float AWidth,
                             float AScaleFactor, const String& AResourceName)
{
    std::unique_ptr<TRurBitmap> glyph;
    // ASize chooses the source: callers that adapt to the style pass a size in pixels, the others
    // pass 0 together with a resource name, and then the lines and the pen width go unused.
    if (ASize > 0) {
        TBitmap bitmap;
        bitmap.SetSize(ASize, ASize);
        bitmap.SetTransparent(true);
        // White is the key colour, so the glyph colour must differ from it; a pure white glyph
        // would merge with the background.
        bitmap.SetTransparentColor(0xFFFFFF);
        bitmap.SetTransparentMode(tmFixed);
        {
            // The painter lives in a scope of its own so that it is finished with the canvas
            // before the bitmap is handed on below.
            TRurGraphics painter(bitmap.Canvas(), false);
            painter.Fill()->SetColor(0xFFFFFF);
            painter.Stroke()->SetColor(0xFFFFFF);
            painter.DrawRectangle(0.0, 0.0, ASize, ASize, gcrmShrinkAll);
            // The pen changes colour only after the white background is down, as the rectangle
            // above used it for its outline.
            painter.Stroke()->SetColor(GraphicsGlyphColor);
            painter.Stroke()->SetWidth(AWidth);
            // The points grow by the same factor as the bitmap. At 1.5 the size is 24 pixels and
            // the cross runs from 4.5 to 18 instead of from 3 to 12.
            for (int i = 0; i < ALineCount; ++i)
                painter.DrawLine(TPointF{ALines[i][0].X * AScaleFactor, ALines[i][0].Y * AScaleFactor},
                                 TPointF{ALines[i][1].X * AScaleFactor, ALines[i][1].Y * AScaleFactor},
                                 gcpmRightDown, gcpmRightDown);
        }
        glyph = std::make_unique<TRurBitmap>();
        glyph->Assign(&bitmap);
    } else {
        glyph = BitmapFromResource(AResourceName);
    }
    // These flags keep the proportions, centre the glyph and shrink it if the target is too small,
    // but never enlarge it. A null glyph draws nothing.
    DrawBitmap(ATarget, glyph.get(), true, false, true, false);
}

// The button face goes first, as it would otherwise cover the glyph. A loaded picture is held 6
// units clear of the edges, while the drawn cross has its margin within its own grid.
void TRurGraphics::DrawCloseButton(TRectF ARect, bool ADown, bool AFocused, bool AEnabled, bool AAdaptToStyle,
                                   float AScaleFactor)
{
    DrawButton(ARect, ADown, AFocused, AEnabled, AAdaptToStyle, AScaleFactor);
    if (AAdaptToStyle)
        DrawGlyph(ARect, CloseGlyph, 2, static_cast<int>(Round(16 * AScaleFactor)), 2, AScaleFactor, {});
    else
        DrawGlyph(Shrunk(ARect, 6 * AScaleFactor), CloseGlyph, 2, 0, 0, AScaleFactor, u"RurGRAPHICSCLOSESVG");
}

void TRurGraphics::DrawExpanderButton(TRectF ARect, TRurGraphicsExpanderState AState, bool ADown, bool AFocused,
                                      bool AEnabled, bool AAdaptToStyle, float AScaleFactor)
{
    DrawButton(ARect, ADown, AFocused, AEnabled, AAdaptToStyle, AScaleFactor);
    // The arrow shows where the content will go: down while collapsed, up otherwise. Lines and
    // resource name must be chosen by the same test so that both modes agree.
    const bool collapsed = AState == gesCollapsed;
    const auto* lines = collapsed ? DownGlyph : UpGlyph;
    if (AAdaptToStyle)
        DrawGlyph(ARect, lines, 2, static_cast<int>(Round(16 * AScaleFactor)), 2, AScaleFactor, {});
    else
        DrawGlyph(Shrunk(ARect, 4 * AScaleFactor), lines, 2, 0, 0, AScaleFactor,
                  collapsed ? u"RurGRAPHICSDOWNSVG" : u"RurGRAPHICSUPSVG");
}

void TRurGraphics::DrawCompactButton(TRectF ARect, TRurGraphicsCompactState AState, bool ADown, bool AFocused,
                                     bool AEnabled, bool AAdaptToStyle, float AScaleFactor)
{
    DrawButton(ARect, ADown, AFocused, AEnabled, AAdaptToStyle, AScaleFactor);
    // As with the expander but sideways: right while collapsed, left otherwise.
    const bool collapsed = AState == gcsCollapsed;
    const auto* lines = collapsed ? RightGlyph : LeftGlyph;
    if (AAdaptToStyle)
        DrawGlyph(ARect, lines, 2, static_cast<int>(Round(16 * AScaleFactor)), 2, AScaleFactor, {});
    else
        DrawGlyph(Shrunk(ARect, 4 * AScaleFactor), lines, 2, 0, 0, AScaleFactor,
                  collapsed ? u"RurGRAPHICSRIGHTSVG" : u"RurGRAPHICSLEFTSVG");
}

void TRurGraphics::DrawDropDownButton(TRectF ARect, bool ADown, bool AFocused, bool AEnabled, bool ACenter,
                                      bool AAdaptToStyle, float AScaleFactor)
{
    DrawButton(ARect, ADown, AFocused, AEnabled, AAdaptToStyle, 1);
    if (AAdaptToStyle) {
        const int size = static_cast<int>(Round(7 * AScaleFactor));
        const float left = ARect.Right - size - 10 * AScaleFactor;
        // Unless centred, the glyph is placed in a strip at the right edge. For a button from 0 to
        // 100 at scale 1 the strip runs from 83 to 100 and the 7 pixel glyph from 88 to 95. A
        // button no wider than the strip uses its whole area instead.
        const TRectF target = ACenter || ARect.Left >= left ? ARect : TRectF{left, ARect.Top, ARect.Right, ARect.Bottom};
        DrawGlyph(target, ExpandGlyph, 5, size, 1, AScaleFactor, {});
    } else {
        // The loaded picture gets a narrower strip: from 0 to 100 at scale 1 it runs from 84 to
        // 98, and after the inset from 86 to 96.
        const TRectF target = ACenter ? Shrunk(ARect, 4 * AScaleFactor)
                                      : Shrunk({ARect.Right - 16 * AScaleFactor, ARect.Top,
                                                ARect.Right - 2 * AScaleFactor, ARect.Bottom},
                                               2 * AScaleFactor);
        DrawGlyph(target, ExpandGlyph, 5, 0, 0, AScaleFactor, u"RurGRAPHICSEXPANDSVG");
    }
}

void TRurGraphics::DrawCheckBox(TRectF ARect, bool AChecked, bool AFocused, bool AEnabled, float)
{
    const TButtonColors colors = CheckColors(AFocused, AEnabled);
    TRectF r = Shrunk(ARect, 1);
    FFill->SetKind(gfkSolid);
    FFill->SetColor(colors.Face);
    FStroke->SetKind(gskSolid);
    FStroke->SetWidth(1);
    FStroke->SetColor(colors.Border);
    DrawRectangle(r, gcrmShrinkAll);
    // The mark keeps a fifth of the box free on each side. A box from 0 to 20 shrinks to 1 to 19,
    // and the mark's area is then 4.6 to 15.4.
    const float dx = RectFWidth(r) / 5;
    const float dy = RectFHeight(r) / 5;
    r = {r.Left + dx, r.Top + dy, r.Right - dx, r.Bottom - dy};
    FStroke->SetWidth(2);
    // The mark is a cross of two diagonals in the border colour, so it turns grey along with a
    // disabled box.
    if (AChecked) {
        DrawLine(TPointF{r.Left, r.Top}, TPointF{r.Right - 1, r.Bottom - 1}, gcpmRightDown, gcpmRightDown);
        DrawLine(TPointF{r.Right - 1, r.Top}, TPointF{r.Left, r.Bottom - 1}, gcpmRightDown, gcpmRightDown);
    }
}

void TRurGraphics::DrawRadioButton(TRectF ARect, bool AChecked, bool AFocused, bool AEnabled, float)
{
    const TButtonColors colors = CheckColors(AFocused, AEnabled);
    TRectF r = Shrunk(ARect, 1);
    FFill->SetKind(gfkSolid);
    FFill->SetColor(colors.Face);
    FStroke->SetKind(gskSolid);
    FStroke->SetWidth(1);
    FStroke->SetColor(colors.Border);
    DrawEllipse(r, gcrmShrinkAll);
    const float dx = RectFWidth(r) / 5;
    const float dy = RectFHeight(r) / 5;
    r = {r.Left + dx, r.Top + dy, r.Right - dx, r.Bottom - dy};
    // The dot reuses the border colour for its fill, and the stroke still has that colour, so the
    // dot is one solid shape.
    FFill->SetColor(colors.Border);
    if (AChecked)
        DrawEllipse(r, gcrmShrinkAll);
}

void TRurGraphics::DrawProgressBar(TRectF ARect, float AValue, const String& AFormat, float AMax, TColor AColor,
                                   TColor ATextColor, bool AShowText, bool AEnabled, float)
{
    // Kept so that the caller's fill colour can be put back at the end. The kind of fill and the
    // stroke are not restored.
    const TColor fillColor = FFill->Color();
    FFill->SetKind(gfkSolid);
    FFill->SetColor(AEnabled ? BlendToWhite(CheckDisabledFace, 75) : CheckDisabledFace);
    FStroke->SetKind(gskSolid);
    FStroke->SetColor(0xA9A9A9);
    DrawRectangle(ARect, gcrmShrinkAll);
    // Holds the value between 0 and AMax, so the bar never runs backwards and the percentage stays
    // within 0 to 100.
    float v = AValue >= AMax ? AMax : AValue;
    if (v < 0)
        v = 0;
    // A maximum of zero or less would make the divisions meaningless, so only the empty frame is
    // shown, without bar or text.
    if (AMax > 0) {
        TRectF bar = Shrunk(ARect, 1);
        bar.Right = (bar.Right - ARect.Left) * v / AMax + bar.Left;
        FFill->SetColor(AColor);
        FStroke->SetColor(AColor);
        DrawRectangle(bar, gcrmShrinkAll);
        if (AShowText) {
            const TColor fontColor = FFont->Color();
            FFont->SetColor(ATextColor);
            // AFormat receives one floating point number, the percentage: 30 of 120 passes 25. Its
            // placeholder must therefore be one for floating point.
            DrawText(ARect, Format(AFormat, {static_cast<double>(v / AMax * 100)}), false, gtaCenter, gtaCenter,
                     gttNone, 0, -1, -1, true, false);
            FFont->SetColor(fontColor);
        }
    }
    FFill->SetColor(fillColor);
}

void TRurGraphics::DrawSample(TCanvas* ACanvas, TRectF ARect)
{
    // Works with a drawing object of its own, so the Fill, Stroke and Font of other objects stay
    // as they are.
    TRurGraphics g(ACanvas, false);
    g.Font()->SetName(u"Courier New");
    g.Font()->SetSize(20);
    g.Font()->SetColor(0xFFFFFF);
    g.Fill()->SetKind(gfkGradient);
    g.Fill()->SetColor(0x008CFF);
    g.Fill()->SetColorTo(0xB48246);
    g.Stroke()->SetColor(0x8B0000);
    g.DrawRectangle(ARect, gcrmShrinkAll);
    g.DrawText(ARect, u"Sample", false, gtaCenter, gtaCenter, gttNone, 0, -1, -1, true, false);
}
