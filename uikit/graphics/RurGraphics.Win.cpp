/*
 * Draws through GDI+ on the canvas's device context, using the context's own copies of font, fill
 * and stroke. SetSize binds a graphics object to the canvas and must come first: until then, and
 * again after Render has released it, drawing calls do nothing. The setters change only the
 * copies; the GDI+ font, pen, brush and string format are built from them when a drawing call
 * needs one, and kept until they no longer fit. FSaveGP marks a baseline state of the bound
 * graphics, to which ResetTransform, SetAntiAliasing and SetTextQuality return before saving it
 * anew. Shapes reach GDI+ through Stroking for outlines and PrepareBrush for fills.
 */
#include "RurGraphics.Win.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Math.h"
#include "RurImageStream.h"
#include "RurUtils.h"
#include "Streams.h"

using namespace RurGDIPlusClasses;

namespace {

// The tolerance used wherever a curve is turned into lines. A smaller value gives smoother curves
// but more points to draw.
constexpr float PathFlatness = 0.25f;
constexpr int32_t SmoothingModeDefault = 0;
constexpr int32_t SmoothingModeAntiAlias = 4;
constexpr int32_t PixelFormat32bppARGB = 0x26200A;
constexpr int32_t StringFormatFlagsMeasureTrailingSpaces = 0x0800;
constexpr int32_t StringFormatFlagsNoWrap = 0x1000;
constexpr int32_t StringFormatFlagsNoClip = 0x4000;
constexpr int32_t LineCapFlat = 0;

// A plain function, so that its address can serve as the factory; the caller owns the context it
// returns.
std::unique_ptr<TRurGraphicsContext> MakeWinContext(TRurGraphics* AGraphics)
{
    return std::make_unique<TRurGraphicsContextWin>(AGraphics);
}

// GDI+ wants a corner and a size where TRectF holds two corners: 10, 20, 110, 50 becomes x 10, y
// 20, width 100, height 30.
TGPRectF ToGPRect(TRectF r) { return MakeRectF(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top); }
TGPPointF ToGPPoint(TPointF p) { return MakePointF(p.X, p.Y); }

// A pen with the ends and joins every stroke of a picture has.
std::unique_ptr<TGPPen> MakeGPPen(ARGB AColor, float AWidth, DashStyle ADash)
{
    auto pen = std::make_unique<TGPPen>(AColor, AWidth);
    pen->SetDashStyle(ADash);
    pen->SetLineCap(LineCapFlat, LineCapFlat, LineCapFlat);
    // Sharp corners stay pointed up to the miter limit and are bevelled beyond it, so a very acute
    // angle does not grow a long spike.
    pen->SetLineJoin(LineJoinMiterClipped);
    pen->SetMiterLimit(4);
    return pen;
}

std::vector<TGPPointF> ToGPPoints(const TRurGraphicsPathPolygon& points)
{
    std::vector<TGPPointF> result;
    result.reserve(points.size());
    for (TPointF p : points)
        result.push_back(ToGPPoint(p));
    return result;
}

// Turns the text options into a new GDI+ format object. StringFormat caches the result, so an
// option added here must also enter the key there.
std::unique_ptr<TGPStringFormat> CreateGPStringFormat(TRurGraphicsTextAlign AHorizontal, TRurGraphicsTextAlign AVertical,
                                                      bool AWordWrapping, bool AShowAccelerator,
                                                      TRurGraphicsTextTrimming ATrimming, bool ATrailingBlanks)
{
    // Indexed directly by the alignment value, so the order must follow TRurGraphicsTextAlign: 0
    // is centre, 1 near, 2 far.
    static constexpr StringAlignment alignments[] = {StringAlignmentCenter, StringAlignmentNear, StringAlignmentFar};
    auto format = std::make_unique<TGPStringFormat>(0, LANG_NEUTRAL);
    format->SetAlignment(alignments[AHorizontal]);
    format->SetLineAlignment(alignments[AVertical]);
    // Text that overhangs its rectangle is shown, not cut off, with or without wrapping.
    int32_t flags = AWordWrapping ? StringFormatFlagsNoClip : StringFormatFlagsNoClip | StringFormatFlagsNoWrap;
    if (ATrailingBlanks)
        flags |= StringFormatFlagsMeasureTrailingSpaces;
    format->SetFormatFlags(flags);
    // Other trimming values leave the setting that a new format object starts with.
    if (ATrimming == gttCharacter)
        format->SetTrimming(StringTrimmingCharacter);
    else if (ATrimming == gttWord)
        format->SetTrimming(StringTrimmingWord);
    // With the prefix shown, an ampersand underlines the next character and disappears; with none
    // it is printed as an ordinary character.
    format->SetHotkeyPrefix(AShowAccelerator ? HotkeyPrefixShow : HotkeyPrefixNone);
    return format;
}

// The outline of a rectangle whose chosen corners are quarter circles of radius r.
TRurGraphicsPath RoundedOutline(TRectF rect, float r, TRurGraphicsCorners corners)
{
    const float L = rect.Left, T = rect.Top, R = rect.Right, B = rect.Bottom;
    // A radius beyond half a side would swing the arcs out of the rectangle: half the shorter
    // side makes a capsule.
    r = std::min(r, std::min(std::fabs(R - L), std::fabs(B - T)) / 2);
    TRurGraphicsPath path;
    if (corners.Contains(gcBottomLeft)) {
        path.MoveTo({L + r, B});
        // With the rectangle 0, 0, 100, 40 and r = 10, the arc around (10, 30) runs from (10, 40)
        // at the bottom to (0, 30) on the left side.
        path.AddArc({L + r, B - r}, {r, r}, -270, 90);
        // The line to the arc's exact end point takes up any rounding in the computed arc, so the
        // next side starts precisely on the edge. The other corners do the same.
        path.LineTo({L, B - r});
    } else {
        path.MoveTo({L, B});
    }
    if (corners.Contains(gcTopLeft)) {
        path.LineTo({L, T + r});
        path.AddArc({L + r, T + r}, {r, r}, -180, 90);
        path.LineTo({L + r, T});
    } else {
        path.LineTo({L, T});
    }
    if (corners.Contains(gcTopRight)) {
        path.LineTo({R - r, T});
        path.AddArc({R - r, T + r}, {r, r}, -90, 90);
        path.LineTo({R, T + r});
    } else {
        path.LineTo({R, T});
    }
    if (corners.Contains(gcBottomRight)) {
        path.LineTo({R, B - r});
        path.AddArc({R - r, B - r}, {r, r}, 0, 90);
        path.LineTo({R - r, B});
    } else {
        path.LineTo({R, B});
    }
    // Goes back to the starting point, which depends on whether the first corner was rounded;
    // closing the path then adds no slanted side.
    path.LineTo(corners.Contains(gcBottomLeft) ? TPointF{L + r, B} : TPointF{L, B});
    path.ClosePath();
    return path;
}

} // namespace

// Hands out the factory rather than a context, so the caller decides when one is made and for
// which drawing object.
TRurGraphicsContextFactory GetNativeContextClass() { return &MakeWinContext; }

// Packs opacity and colour into one number with alpha in the top byte: the grey 0xC0C0C0 at
// opacity 1 gives 0xFFC0C0C0, and at 0.2 the alpha is 51, or 0x33.
ARGB TRurGraphicsContextWin::ToGPColor(TColor AColor, float AOpacity)
{
    // An opacity beyond 0..1 (a document's "1.5") is taken at its nearest end, not wrapped.
    const float opacity = AOpacity > 1 ? 1 : AOpacity > 0 ? AOpacity : 0;
    const auto alpha = static_cast<ARGB>(Round(opacity * 255));
    return alpha << 24 | ARGB(TRurGraphics::GetColorRed(AColor)) << 16 | ARGB(TRurGraphics::GetColorGreen(AColor)) << 8 |
           TRurGraphics::GetColorBlue(AColor);
}

// Font and stroke report their changes, so that the cached GDI+ font and pen can be dropped. The
// fill has no handler, as PrepareBrush looks at it on each fill.
TRurGraphicsContextWin::TRurGraphicsContextWin(TRurGraphics* AGraphics)
    : TRurGraphicsContext(AGraphics), FScale(TRurUtils::GetDPIScale(nullptr, 96)),
      FFont(std::make_unique<TRurGraphicsFont>()), FFill(std::make_unique<TRurGraphicsFill>(gfkSolid, 0xFFFFFF)),
      FStroke(std::make_unique<TRurGraphicsStroke>(gskSolid, 0xC0C0C0))
{
    FFont->SetOwnerOnChanged(MakeHandler<&TRurGraphicsContextWin::FontChanged>(this));
    FStroke->SetOwnerOnChanged(MakeHandler<&TRurGraphicsContextWin::StrokeChanged>(this));
}

TRurGraphicsContextWin::~TRurGraphicsContextWin()
{
    // Render releases the graphics only when rendering is due, so ReleaseGraphics is called again
    // below; it does nothing if the graphics has already gone.
    Render();
    // The handlers point at this context, so they are detached before its members are destroyed.
    FFont->SetOwnerOnChanged({});
    FStroke->SetOwnerOnChanged({});
    FTextMatrix.reset();
    ReleaseGraphics();
}

// Puts the graphics back to its baseline state before deleting it. Calling this with nothing bound
// is harmless, and afterwards FSaveGP has no meaning until SetSize saves a new state.
void TRurGraphicsContextWin::ReleaseGraphics()
{
    if (!FGPGraphics)
        return;
    FGPGraphics->Restore(FSaveGP);
    FGPGraphics.reset();
}

// Binds to the canvas's present handle. It has to be called again when that handle changes,
// because the graphics stays tied to the one it was made from.
void TRurGraphicsContextWin::SetSize(float AWidth, float AHeight)
{
    FContextSize = {AWidth, AHeight};
    ReleaseGraphics();
    FGPGraphics = std::make_unique<TGPGraphics>(Canvas()->Handle());
    // The first save, taken before any transform or clip is set, is the baseline that later resets
    // return to.
    FSaveGP = FGPGraphics->Save();
    // No sender is needed, as the handlers ignore it; calling them only drops the cached font and
    // pen.
    FontChanged(nullptr);
    StrokeChanged(nullptr);
}

void TRurGraphicsContextWin::Render()
{
    if (!FNeedsRendering)
        return;
    FNeedsRendering = false;
    ReleaseGraphics();
}

void TRurGraphicsContextWin::EndScene()
{
    if (FGPGraphics)
        Render();
}

// The GDI+ objects follow the own copies only while a graphics is bound; binding rebuilds them,
// so changes made while unbound are not lost.
// The GDI+ font is made when text needs it: finding a font family is slow where many fonts are
// installed, and most scenes (shapes, SVG pictures) draw no text.
void TRurGraphicsContextWin::FontChanged(TObject*) { FGPFont.reset(); }

// Returns the cached font, building it on the first use after a change. The context keeps
// ownership, and the pointer is valid only until the font changes again.
TGPFont* TRurGraphicsContextWin::GPFont()
{
    if (!FGPFont) {
        String name = FFont->Name();
        // An empty name, or "default" in any mixture of case, stands for no particular choice and
        // becomes Arial.
        if (name.empty() || UpperCase(name) == u"DEFAULT")
            name = u"Arial";
        const int size = FFont->Size();
        const TFontStyles styles = FFont->Style();
        // The style is a set of bits in GDI+'s own order: bold and underlined together give 1 + 4
        // = 5.
        const int32_t style = (styles.Contains(fsBold) ? 1 : 0) | (styles.Contains(fsItalic) ? 2 : 0) |
                              (styles.Contains(fsUnderline) ? 4 : 0) | (styles.Contains(fsStrikeOut) ? 8 : 0);
        // The size is given in points, so GDI+ scales it by the resolution of the device; a size
        // of 0 becomes 8.
        FGPFont = std::make_unique<TGPFont>(name, static_cast<float>(size == 0 ? 8 : size), style, UnitPoint);
    }
    return FGPFont.get();
}

// The GDI+ pen is made when a stroke is drawn: most shapes of a picture only fill, and the stroke
// changes for each of them.
void TRurGraphicsContextWin::StrokeChanged(TObject*) { FGPPen.reset(); }

// Returns whatever pen is cached, which during DrawingFocus is the focus pen. That is how the
// ordinary drawing methods come to draw a focus outline without knowing it.
TGPPen* TRurGraphicsContextWin::GPPen()
{
    // Indexed by the stroke kind, so the order must follow TRurGraphicsStrokeKind. The first two
    // kinds share the solid pen.
    static constexpr DashStyle dashes[] = {DashStyleSolid, DashStyleSolid, DashStyleDash,
                                           DashStyleDot,   DashStyleDashDot, DashStyleDashDotDot};
    if (!FGPPen)
        FGPPen = MakeGPPen(ToGPColor(FStroke->Color(), FStroke->Opacity()), FStroke->Width(), dashes[FStroke->Kind()]);
    return FGPPen.get();
}

// Runs draw with a dotted pen one unit wide in the given colour, placed in the pen cache. The draw
// step must not change the stroke, since that would drop this pen and bring back the normal one.
template <class F>
void TRurGraphicsContextWin::DrawingFocus(TColor AColor, F&& draw)
{
    if (!FGPGraphics)
        return;
    // Dotted, so drawn without smoothing; the stroke's own pen is made again at its next use.
    FGPPen = MakeGPPen(ToGPColor(AColor, 1), 1, DashStyleDot);
    // Its destructor empties the cache on every way out, an exception included, so the focus pen
    // cannot leak into the next stroke.
    struct TStrokePenBack {
        std::unique_ptr<TGPPen>& Pen;
        ~TStrokePenBack() { Pen.reset(); }
    } back{FGPPen};
    draw();
}

// Every fill rebuilds the brush for its own shape, so a change of the fill needs no brush yet.
void TRurGraphicsContextWin::PrepareBrush(TRectF ABounds, TGPGraphicsPath* APath)
{
    if (FFill->Kind() == gfkSolid || FFill->Kind() == gfkNone || FFill->Kind() == gfkTexture) {
        // No fill and texture both use colour 0, which is fully transparent, so the drawing call
        // still runs but leaves no mark.
        const ARGB color = FFill->Kind() == gfkSolid ? ToGPColor(FFill->Color(), FFill->Opacity()) : 0;
        if (FSolidBrushColor != color) {
            FGPBrush = std::make_unique<TGPSolidBrush>(color);
            FSolidBrushColor = color;
        }
        return;
    }
    FGPBrush = CreateGPBrush(ABounds, APath);
    // FGPBrush is now no solid brush. Without forgetting the colour, a sequence of red, gradient,
    // red would find red still recorded and fill the last shape with the gradient.
    FSolidBrushColor.reset();
}

// Builds a brush in three steps: collect the colour stops, make a radial or linear brush for the
// area, then apply the fill's own matrix. A fill that is neither solid nor a gradient gives a
// transparent brush.
std::unique_ptr<TGPBrush> TRurGraphicsContextWin::CreateGPBrush(TRectF ABounds, TGPGraphicsPath* APath)
{
    const TRurGraphicsFill& fill = *FFill;
    if (fill.Kind() == gfkSolid)
        return std::make_unique<TGPSolidBrush>(ToGPColor(fill.Color(), fill.Opacity()));
    if (fill.Kind() != gfkGradient)
        return std::make_unique<TGPSolidBrush>(ARGB(0));

    // The area is one unit larger on each side, so 10 to 20 becomes 9 to 21. The shape's edges
    // then stay clear of where the gradient starts to repeat, and a shape of no width still gives
    // an area 2 wide, as GDI+ refuses a linear gradient over an empty rectangle.
    const TGPRectF b = MakeRectF(ABounds.Left - 1, ABounds.Top - 1, RectFWidth(ABounds) + 2, RectFHeight(ABounds) + 2);

    std::vector<ARGB> colors;
    std::vector<float> positions;
    // Both lists must grow together, because GDI+ reads the colour and the position at the same
    // index as one stop.
    const auto add = [&](TColor color, float opacity, float position) {
        colors.push_back(ToGPColor(color, opacity));
        positions.push_back(position);
    };
    if (fill.GradientMode() == gfgmDefault) {
        add(fill.Color(), fill.Opacity(), 0);
        if (fill.ColorMirror() == gcNoColor || fill.ColorMirrorTo() == gcNoColor) {
            add(fill.ColorTo(), fill.Opacity(), 1);
        } else {
            // Two stops at 0.5 make a hard break in the middle: the first pair of colours fills
            // one half and the mirror pair the other. If either mirror colour is unset, a simple
            // run between two colours is used.
            add(fill.ColorTo(), fill.Opacity(), 0.5f);
            add(fill.ColorMirror(), fill.Opacity(), 0.5f);
            add(fill.ColorMirrorTo(), fill.Opacity(), 1);
        }
    } else {
        TRurGraphicsFillGradientItems& items = *fill.GradientItems();
        bool atStart = false, atEnd = false;
        // The stops are taken in list order and not sorted, so the items have to stand in rising
        // order of position.
        for (int i = 0; i < items.Count(); ++i) {
            TRurGraphicsFillGradientItem* item = items.GetItem(i);
            add(item->Color(), item->Opacity(), item->Position());
            atStart = atStart || item->Position() == 0;
            atEnd = atEnd || item->Position() == 1;
        }
        // GDI+ requires a blend to begin at 0 and end at 1, so the outer colours are repeated
        // there. Stops at 0.2 and 0.8 become 0, 0.2, 0.8 and 1, with flat colour at both ends. An
        // empty list stays empty.
        if (!colors.empty() && !atStart) {
            colors.insert(colors.begin(), colors.front());
            positions.insert(positions.begin(), 0.0f);
        }
        if (!colors.empty() && !atEnd) {
            colors.push_back(colors.back());
            positions.push_back(1.0f);
        }
    }

    const TRurGraphicsMatrix& m = fill.GradientMatrix();
    TGPMatrix transform(m.m11, m.m12, m.m21, m.m22, m.m31, m.m32);
    const bool identity = m == TRurGraphicsMatrix::Identity();
    // With no stops both colours are 0, so a linear brush is still created but is fully
    // transparent.
    const ARGB first = colors.empty() ? 0 : colors.front();
    const ARGB last = colors.empty() ? 0 : colors.back();
    if (fill.GradientType() == gfgtRadial) {
        std::unique_ptr<TGPGraphicsPath> own;
        // Without an outline from the caller, the gradient spreads from the centre to the enlarged
        // rectangle.
        if (!APath) {
            own = std::make_unique<TGPGraphicsPath>(FillModeAlternate);
            own->AddRectangle(b);
            APath = own.get();
        }
        auto brush = std::make_unique<TGPPathGradientBrush>(APath);
        if (fill.GradientCenterColor() != gcNoColor)
            brush->SetCenterColor(ToGPColor(fill.GradientCenterColor(), fill.Opacity()));
        brush->SetCenterPoint(ToGPPoint(fill.GradientCenterPoint()));
        // A path gradient runs from the outline to the centre.
        std::reverse(colors.begin(), colors.end());
        std::reverse(positions.begin(), positions.end());
        for (float& p : positions)
            p = 1 - p;
        if (!colors.empty())
            brush->SetInterpolationColors(colors.data(), positions.data(), static_cast<int32_t>(colors.size()));
        if (!identity)
            brush->MultiplyTransform(&transform, MatrixOrderPrepend);
        return brush;
    }
    std::unique_ptr<TGPLinearGradientBrush> brush;
    // Only the custom orientation uses the angle; the other values choose between the two fixed
    // directions.
    if (fill.Orientation() == gfoCustom)
        brush = std::make_unique<TGPLinearGradientBrush>(b, first, last, fill.GradientAngle(), false);
    else
        brush = std::make_unique<TGPLinearGradientBrush>(
            b, first, last, fill.Orientation() == gfoHorizontal ? LinearGradientModeHorizontal : LinearGradientModeVertical);
    // Two stops at the ends are the brush's own colours; a preset blend would only slow it down.
    const bool ownColors = colors.size() == 2 && positions[0] == 0 && positions[1] == 1;
    if (!colors.empty() && !ownColors)
        brush->SetInterpolationColors(colors.data(), positions.data(), static_cast<int32_t>(colors.size()));
    // Prepending makes the fill's matrix act before the brush's own mapping; the identity is
    // skipped because it would change nothing.
    if (!identity)
        brush->MultiplyTransform(&transform, MatrixOrderPrepend);
    return brush;
}

// Fills a finished GDI+ path. The caller must have checked that a graphics is bound, since there
// is no test here.
void TRurGraphicsContextWin::FillNativePath(TGPGraphicsPath& APath)
{
    TGPRectF b{};
    // Only a gradient depends on the bounds, so other fills are spared the cost of computing them.
    if (FFill->Kind() == gfkGradient)
        APath.GetBounds(b);
    PrepareBrush({b.X, b.Y, b.X + b.Width, b.Y + b.Height}, &APath);
    FGPGraphics->FillPath(FGPBrush.get(), &APath);
}

// The common way for outlines to be drawn: it does nothing while unbound, and switches smoothing
// off around a dashed pen so that the short dashes stay crisp.
template <class F>
void TRurGraphicsContextWin::Stroking(F&& draw)
{
    if (!FGPGraphics)
        return;
    if (GPPen()->GetDashStyle() == DashStyleSolid) {
        draw();
        return;
    }
    // The old mode is read and put back, so that solid strokes after this one keep the caller's
    // anti-aliasing.
    const int32_t mode = FGPGraphics->GetSmoothingMode();
    FGPGraphics->SetSmoothingMode(SmoothingModeDefault);
    draw();
    FGPGraphics->SetSmoothingMode(mode);
}

// Keeps one format object and rebuilds it only when an option differs from the last call. The
// context owns the result, and the next call may replace it.
TGPStringFormat* TRurGraphicsContextWin::StringFormat(TRurGraphicsTextAlign AHorizontal, TRurGraphicsTextAlign AVertical,
                                                      bool AWordWrapping, TRurGraphicsTextTrimming ATrimming,
                                                      bool ATrailingBlanks)
{
    // Each option has its own bits: horizontal 0 and 1, vertical 2 and 3, wrapping 4, accelerator
    // 5, trimming 6 and 7, trailing blanks 8. Both alignments at 1 with wrapping on and the rest 0
    // give 1 + 4 + 16 = 21. Alignment and trimming values must stay below 4, or they would run
    // into their neighbours.
    const int key = AHorizontal | AVertical << 2 | AWordWrapping << 4 | FShowAcceleratorChar << 5 | ATrimming << 6 |
                    ATrailingBlanks << 8;
    if (key != FStringFormatKey) {
        FGPStringFormat = CreateGPStringFormat(AHorizontal, AVertical, AWordWrapping, FShowAcceleratorChar, ATrimming,
                                               ATrailingBlanks);
        FStringFormatKey = key;
    }
    return FGPStringFormat.get();
}

// Reads the fill of the drawing object, not the context's own copy that SetFillColor changes.
TColor TRurGraphicsContextWin::GetFillColor() { return Graphics()->Fill()->Color(); }

// The caller owns the path and has to delete it as a TGPGraphicsPath, since the untyped pointer
// does not know its type.
void* TRurGraphicsContextWin::CreatePath() { return new TGPGraphicsPath(FillModeAlternate); }
// Starting a new figure keeps the next line from being joined to the end of the previous one.
void TRurGraphicsContextWin::PathOpen(void* APath) { static_cast<TGPGraphicsPath*>(APath)->StartFigure(); }
void TRurGraphicsContextWin::PathClose(void* APath) { static_cast<TGPGraphicsPath*>(APath)->CloseFigure(); }
// Nothing is added to the path yet; the point is only kept as the start of the next line. A move
// with no line after it leaves no trace.
void TRurGraphicsContextWin::PathMoveTo(void*, TPointF APoint) { FMovePoint = APoint; }

void TRurGraphicsContextWin::PathLineTo(void* APath, TPointF APoint)
{
    static_cast<TGPGraphicsPath*>(APath)->AddLine(ToGPPoint(FMovePoint), ToGPPoint(APoint));
    FMovePoint = APoint;
}

// GDI+ returns a number for the saved state, and AState carries it to RestoreState. The number
// belongs to the graphics bound now, so both calls must come between the same two bindings. While
// unbound, AState is left as it was.
void TRurGraphicsContextWin::SaveState(TRurGraphicsSaveState& AState)
{
    if (FGPGraphics)
        AState.SetCustomSaveDC(FGPGraphics->Save());
}

void TRurGraphicsContextWin::RestoreState(TRurGraphicsSaveState& AState)
{
    // Restoring an outer state also discards those saved after it, so nested saves must be
    // restored from the inside out.
    if (FGPGraphics)
        FGPGraphics->Restore(static_cast<uint32_t>(AState.CustomSaveDC()));
}

// Returns to the baseline as a whole, so a clip set since then goes as well, and so do states
// saved by SaveState in the meantime.
void TRurGraphicsContextWin::ResetTransform()
{
    if (!FGPGraphics)
        return;
    FGPGraphics->Restore(FSaveGP);
    // A saved state can be restored only once, so the baseline has to be saved again at once.
    FSaveGP = FGPGraphics->Save();
}

// Prepended, as in the two methods below, so the latest transform acts on a point first. After a
// translation by 100 and a scale of 2, x = 10 becomes 20 and then 120.
void TRurGraphicsContextWin::ScaleTransform(float AX, float AY)
{
    if (FGPGraphics)
        FGPGraphics->ScaleTransform(AX, AY, MatrixOrderPrepend);
}

void TRurGraphicsContextWin::RotateTransform(float AAngle)
{
    if (FGPGraphics)
        FGPGraphics->RotateTransform(AAngle, MatrixOrderPrepend);
}

void TRurGraphicsContextWin::TranslateTransform(float AX, float AY)
{
    if (FGPGraphics)
        FGPGraphics->TranslateTransform(AX, AY, MatrixOrderPrepend);
}

// Copies the six numbers in GDI+'s order: the two rows of the linear part, then the offsets. While
// unbound the answer is the identity.
TRurGraphicsMatrix TRurGraphicsContextWin::GetMatrix()
{
    TRurGraphicsMatrix result = TRurGraphicsMatrix::Identity();
    if (!FGPGraphics)
        return result;
    TGPMatrix m;
    FGPGraphics->GetTransform(&m);
    TMatrixArray e{};
    m.GetElements(e);
    result.m11 = e[0];
    result.m12 = e[1];
    result.m21 = e[2];
    result.m22 = e[3];
    result.m31 = e[4];
    result.m32 = e[5];
    return result;
}

// Replaces the current transform instead of multiplying into it, so a matrix read with GetMatrix
// can be put back exactly.
void TRurGraphicsContextWin::SetMatrix(const TRurGraphicsMatrix& AMatrix)
{
    if (!FGPGraphics)
        return;
    TGPMatrix m(AMatrix.m11, AMatrix.m12, AMatrix.m21, AMatrix.m22, AMatrix.m31, AMatrix.m32);
    FGPGraphics->SetTransform(&m);
}

void TRurGraphicsContextWin::SetAntiAliasing(bool AAntiAliasing)
{
    if (!FGPGraphics)
        return;
    // Going back to the baseline before changing the mode and saving afterwards makes the mode
    // part of the baseline, so ResetTransform keeps it. The transform and clip in force are lost,
    // so this has to come before they are set.
    FGPGraphics->Restore(FSaveGP);
    FGPGraphics->SetSmoothingMode(AAntiAliasing ? SmoothingModeAntiAlias : SmoothingModeDefault);
    FSaveGP = FGPGraphics->Save();
}

void TRurGraphicsContextWin::SetTextQuality(TRurGraphicsTextQuality ATextQuality)
{
    if (!FGPGraphics)
        return;
    // Indexed by the quality value, so the order must follow TRurGraphicsTextQuality.
    static constexpr TextRenderingHint hints[] = {TextRenderingHintSystemDefault, TextRenderingHintAntiAlias,
                                                  TextRenderingHintClearTypeGridFit};
    // Same pattern as in SetAntiAliasing: the hint becomes part of the baseline, and any current
    // transform or clip is dropped.
    FGPGraphics->Restore(FSaveGP);
    FGPGraphics->SetTextRenderingHint(hints[ATextQuality]);
    FSaveGP = FGPGraphics->Save();
}

// The setters from here on touch only the context's copies and so work while unbound too. A change
// to font or stroke drops the cached object through its handler, and a change to the fill is
// noticed at the next fill.
void TRurGraphicsContextWin::SetFontSize(int ASize) { FFont->SetSize(ASize); }
void TRurGraphicsContextWin::SetFontColor(TColor AColor) { FFont->SetColor(AColor); }
void TRurGraphicsContextWin::SetFontName(const String& AName) { FFont->SetName(AName); }
void TRurGraphicsContextWin::SetFont(const TRurGraphicsFont& AFont) { FFont->Assign(&AFont); }
void TRurGraphicsContextWin::SetFontStyles(TFontStyles AStyle) { FFont->SetStyle(AStyle); }
void TRurGraphicsContextWin::SetFill(const TRurGraphicsFill& AFill) { FFill->Assign(&AFill); }
void TRurGraphicsContextWin::SetFillKind(TRurGraphicsFillKind AKind) { FFill->SetKind(AKind); }
void TRurGraphicsContextWin::SetFillColor(TColor AColor) { FFill->SetColor(AColor); }
void TRurGraphicsContextWin::SetStroke(const TRurGraphicsStroke& AStroke) { FStroke->Assign(&AStroke); }
void TRurGraphicsContextWin::SetStrokeKind(TRurGraphicsStrokeKind AKind) { FStroke->SetKind(AKind); }
void TRurGraphicsContextWin::SetStrokeColor(TColor AColor) { FStroke->SetColor(AColor); }
void TRurGraphicsContextWin::SetStrokeWidth(float AWidth) { FStroke->SetWidth(AWidth); }

// The stroke argument is ignored, here and in the other outline methods: the pen comes from the
// copy last set through SetStroke or its companions. The point modes have no effect either.
void TRurGraphicsContextWin::DrawLine(const TRurGraphicsStroke&, TPointF AFromPoint, TPointF AToPoint,
                                      TRurGraphicsModifyPointMode, TRurGraphicsModifyPointMode)
{
    Stroking([&] { FGPGraphics->DrawLine(GPPen(), ToGPPoint(AFromPoint), ToGPPoint(AToPoint)); });
}

void TRurGraphicsContextWin::DrawPolygon(const TRurGraphicsStroke&, const TRurGraphicsPathPolygon& APolygon)
{
    if (APolygon.empty())
        return;
    const std::vector<TGPPointF> points = ToGPPoints(APolygon);
    // GDI+ joins the last point to the first by itself, unlike DrawLines in DrawPolyline, which
    // leaves the shape open.
    Stroking([&] { FGPGraphics->DrawPolygon(GPPen(), points.data(), static_cast<int32_t>(points.size())); });
}

void TRurGraphicsContextWin::DrawPolyline(const TRurGraphicsStroke&, const TRurGraphicsPathPolygon& APolyline)
{
    if (APolyline.empty())
        return;
    const std::vector<TGPPointF> points = ToGPPoints(APolyline);
    Stroking([&] { FGPGraphics->DrawLines(GPPen(), points.data(), static_cast<int32_t>(points.size())); });
}

void TRurGraphicsContextWin::FillPolygon(const TRurGraphicsFill&, const TRurGraphicsPathPolygon& APolygon)
{
    if (!FGPGraphics || APolygon.empty())
        return;
    const std::vector<TGPPointF> points = ToGPPoints(APolygon);
    // The alternate mode leaves areas covered twice empty, so a five-pointed star drawn in one
    // stroke gets a hollow middle.
    TGPGraphicsPath path(FillModeAlternate);
    path.AddPolygon(points.data(), static_cast<int32_t>(points.size()));
    FillNativePath(path);
}

// An open line is filled as if its ends were joined, so the polygon code serves for both.
void TRurGraphicsContextWin::FillPolyline(const TRurGraphicsFill& AFill, const TRurGraphicsPathPolygon& APolyline)
{
    FillPolygon(AFill, APolyline);
}

void TRurGraphicsContextWin::DrawArc(const TRurGraphicsStroke&, TPointF ACenter, TPointF ARadius, float AStartAngle,
                                     float ASweepAngle)
{
    Stroking([&] {
        // GDI+ takes the box around the full ellipse: centre (50, 50) with radii 20 and 10 gives x
        // 30, y 40, width 40, height 20.
        FGPGraphics->DrawArc(GPPen(), ACenter.X - ARadius.X, ACenter.Y - ARadius.Y, 2 * ARadius.X, 2 * ARadius.Y,
                             AStartAngle, ASweepAngle);
    });
}

void TRurGraphicsContextWin::FillArc(const TRurGraphicsFill&, TPointF ACenter, TPointF ARadius, float AStartAngle,
                                     float ASweepAngle)
{
    if (!FGPGraphics)
        return;
    TGPGraphicsPath path(FillModeAlternate);
    // The path holds only the arc, so filling closes it with a straight chord between its ends,
    // not with two lines to the centre as in a pie slice.
    path.AddArc(ACenter.X - ARadius.X, ACenter.Y - ARadius.Y, 2 * ARadius.X, 2 * ARadius.Y, AStartAngle, ASweepAngle);
    FillNativePath(path);
}

// Fills a simple shape in one of two ways. A radial gradient needs the shape's outline, so the
// shape goes through a path; otherwise the cheaper direct call with the rectangle is enough.
template <class AddToPath, class FillBounds>
void TRurGraphicsContextWin::FillShape(TRectF ARect, AddToPath&& addToPath, FillBounds&& fillBounds)
{
    if (!FGPGraphics)
        return;
    if (IsRadial()) {
        TGPGraphicsPath path(FillModeAlternate);
        addToPath(path, ToGPRect(ARect));
        FillNativePath(path);
        return;
    }
    // This must run before fillBounds, which uses the brush left in FGPBrush. No path is passed,
    // as only a radial gradient would use it.
    PrepareBrush(ARect, nullptr);
    fillBounds(ToGPRect(ARect));
}

void TRurGraphicsContextWin::FillRect(const TRurGraphicsFill&, TRectF ARect, TRurGraphicsModifyRectMode)
{
    FillShape(
        ARect, [](TGPGraphicsPath& path, const TGPRectF& r) { path.AddRectangle(r); },
        [&](const TGPRectF& r) { FGPGraphics->FillRectangle(FGPBrush.get(), r); });
}

void TRurGraphicsContextWin::FillEllipse(const TRurGraphicsFill&, TRectF ARect, TRurGraphicsModifyRectMode)
{
    FillShape(
        ARect, [](TGPGraphicsPath& path, const TGPRectF& r) { path.AddEllipse(r); },
        [&](const TGPRectF& r) { FGPGraphics->FillEllipse(FGPBrush.get(), r); });
}

void TRurGraphicsContextWin::DrawEllipse(const TRurGraphicsStroke&, TRectF ARect, TRurGraphicsModifyRectMode)
{
    Stroking([&] {
        // The outline is one unit smaller than the filled ellipse, so that a pen one wide stays
        // inside the rectangle: for 0 to 100 the right edge is drawn at 99.
        FGPGraphics->DrawEllipse(GPPen(), ARect.Left, ARect.Top, RectFWidth(ARect) - 1, RectFHeight(ARect) - 1);
    });
}

// Each side is a line of its own (ends not joined); they go to GDI+ as the open figures of one
// path, which draws them as separate lines would be drawn, in one call.
void TRurGraphicsContextWin::DrawRect(const TRurGraphicsStroke&, TRectF ARect, TRurGraphicsSides ASides,
                                      TRurGraphicsModifyRectMode)
{
    if (!FGPGraphics || ASides.Empty())
        return;
    // The right and bottom lines lie one unit inside the rectangle: 0, 0, 100, 50 is outlined at
    // 99 and 49.
    const float L = ARect.Left, T = ARect.Top, R = ARect.Right - 1, B = ARect.Bottom - 1;
    TGPGraphicsPath path(FillModeAlternate);
    const auto line = [&](float x1, float y1, float x2, float y2) {
        // Without a new figure GDI+ would connect this side to the end of the one before it and
        // draw a line that was not asked for.
        path.StartFigure();
        path.AddLine(x1, y1, x2, y2);
    };
    if (ASides.Contains(gsTop))
        line(L, T, R, T);
    if (ASides.Contains(gsLeft))
        line(L, T, L, B);
    if (ASides.Contains(gsBottom))
        line(L, B, R, B);
    if (ASides.Contains(gsRight))
        line(R, T, R, B);
    Stroking([&] { FGPGraphics->DrawPath(GPPen(), &path); });
}

void TRurGraphicsContextWin::DrawRoundRect(const TRurGraphicsStroke& AStroke, TRectF ARect, float ARounding,
                                           TRurGraphicsCorners ACorners, TRurGraphicsModifyRectMode)
{
    // The outline is built on a rectangle one unit smaller, as in DrawRect, whereas FillRoundRect
    // below uses the whole rectangle.
    DrawPath(AStroke, RoundedOutline({ARect.Left, ARect.Top, ARect.Right - 1, ARect.Bottom - 1}, ARounding, ACorners),
             pdmPolygon);
}

void TRurGraphicsContextWin::FillRoundRect(const TRurGraphicsFill& AFill, TRectF ARect, float ARounding,
                                           TRurGraphicsCorners ACorners, TRurGraphicsModifyRectMode)
{
    FillPath(AFill, RoundedOutline(ARect, ARounding, ACorners), pdmPolygon);
}

// In path mode the curves and separate figures go to GDI+ as they are. In the other modes the path
// is flattened into a single list of points, drawn closed or open.
void TRurGraphicsContextWin::DrawPath(const TRurGraphicsStroke& AStroke, const TRurGraphicsPath& APath,
                                      TRurGraphicsPathDrawMode APathMode)
{
    if (!FGPGraphics)
        return;
    if (APathMode == pdmPath) {
        // ConvertToPath returns an untyped pointer that must be freed here, so it goes straight
        // into an owning pointer.
        std::unique_ptr<TGPGraphicsPath> path(static_cast<TGPGraphicsPath*>(ConvertToPath(APath, PathFlatness)));
        Stroking([&] { FGPGraphics->DrawPath(GPPen(), path.get()); });
        return;
    }
    TRurGraphicsPathPolygon points;
    APath.FlattenToPolygon(points, PathFlatness);
    if (APathMode == pdmPolygon)
        DrawPolygon(AStroke, points);
    else
        DrawPolyline(AStroke, points);
}

void TRurGraphicsContextWin::FillPath(const TRurGraphicsFill& AFill, const TRurGraphicsPath& APath,
                                      TRurGraphicsPathDrawMode APathMode)
{
    if (!FGPGraphics)
        return;
    if (APathMode == pdmPath) {
        std::unique_ptr<TGPGraphicsPath> path(static_cast<TGPGraphicsPath*>(ConvertToPath(APath, PathFlatness)));
        // A native path starts in the alternate mode, so winding has to be asked for; it fills
        // overlaps of the same direction instead of leaving holes. The flattened way below goes
        // through FillPolygon and is alternate.
        if (APath.FillMode() == pfmWinding)
            path->SetFillMode(FillModeWinding);
        FillNativePath(*path);
        return;
    }
    TRurGraphicsPathPolygon points;
    APath.FlattenToPolygon(points, PathFlatness);
    FillPolygon(AFill, points);
}

void TRurGraphicsContextWin::DrawFocusPath(const TRurGraphicsStroke& AStroke, const TRurGraphicsPath& APath,
                                           TColor AColor)
{
    // The stroke is passed on only to satisfy the signature: DrawPath takes the dotted pen that
    // DrawingFocus has placed in the cache.
    DrawingFocus(AColor, [&] { DrawPath(AStroke, APath, pdmPolygon); });
}

void TRurGraphicsContextWin::DrawFocusRectangle(const TRurGraphicsStroke& AStroke, TRectF ARect, TColor AColor,
                                                TRurGraphicsModifyRectMode AModifyRectMode)
{
    DrawingFocus(AColor, [&] { DrawRect(AStroke, ARect, {gsLeft, gsTop, gsRight, gsBottom}, AModifyRectMode); });
}

void TRurGraphicsContextWin::ClipRect(TRectF ARect)
{
    // The new clip replaces the former one instead of being intersected with it. To return to an
    // outer clip, a caller has to save the state before and restore it afterwards.
    if (FGPGraphics)
        FGPGraphics->SetClip(ToGPRect(ARect), CombineModeReplace);
}

void TRurGraphicsContextWin::ClipPath(const TRurGraphicsPath& APath)
{
    if (!FGPGraphics)
        return;
    // The path is needed only for this call; the graphics keeps the resulting region, so the path
    // can be freed at the end.
    std::unique_ptr<TGPGraphicsPath> path(static_cast<TGPGraphicsPath*>(ConvertToPath(APath, PathFlatness)));
    FGPGraphics->SetClip(path.get(), CombineModeReplace);
}

void TRurGraphicsContextWin::ResetClip()
{
    if (FGPGraphics)
        FGPGraphics->ResetClip();
}

TRectF TRurGraphicsContextWin::CalculateText(const String& AText, TRectF ARect, bool AWordWrapping)
{
    if (!FGPGraphics)
        return {};
    TGPRectF box{};
    // Measured with leading alignment both ways, so the box starts at the top left of ARect. The
    // length of -1 means up to the terminating null.
    FGPGraphics->MeasureString(AText, -1, GPFont(), ToGPRect(ARect),
                               StringFormat(gtaLeading, gtaLeading, AWordWrapping, gttNone), box);
    // The correction applies to text without wrapping only. A box from 0 to 120 with a narrowing
    // of 15 ends at 105.
    const float narrowing = AWordWrapping ? 0 : JoinedTextNarrowing(AText);
    return {box.X, box.Y, box.X + box.Width - narrowing, box.Y + box.Height};
}

float TRurGraphicsContextWin::JoinedTextNarrowing(const String& AText)
{
    // Some platforms measure a joined script such as Persian letter by letter but draw it joined,
    // narrower: the same font in GDI shows by how much.
    LOGFONTW logFont{};
    if (GPFont()->GetLogFontW(FGPGraphics.get(), logFont) != Ok)
        return 0;
    // The leading colons call the free function; without them the member of the same name would
    // hide it.
    return static_cast<float>(::JoinedTextNarrowing(Canvas()->Handle(), logFont, AText));
}

// The angle argument is not used here: a caller wanting turned text calls SetTextAngle first,
// draws into the rectangle it returns, and then calls ResetTextAngle.
void TRurGraphicsContextWin::DrawText(const String& AText, TRectF ARect, bool AWordWrapping,
                                      TRurGraphicsTextAlign AHorizontalAlign, TRurGraphicsTextAlign AVerticalAlign,
                                      TRurGraphicsTextTrimming ATrimming, float)
{
    if (!FGPGraphics)
        return;
    // Text has a brush of its own, always opaque, so FGPBrush and its remembered colour stay valid
    // for the next fill.
    TGPSolidBrush brush(ToGPColor(FFont->Color(), 1));
    // A U+0000 ends the text and keeps the blanks before it, underlined as its words are (GDI+
    // leaves trailing blanks out of a line otherwise); it shows nothing itself.
    const std::size_t end = AText.find(Char(0));
    const bool trailingBlanks = end != String::npos;
    // For "abc", two blanks and a null the length is 5, so the blanks are drawn and the null is
    // not.
    FGPGraphics->DrawString(
        AText, int(trailingBlanks ? end : AText.size()), GPFont(), ToGPRect(ARect),
        StringFormat(AHorizontalAlign, AVerticalAlign, AWordWrapping, ATrimming, trailingBlanks), &brush);
}

// Moves the origin to the centre of the rectangle, turns the axes, and returns a rectangle around
// the new origin for the text. The former transform is kept in FTextMatrix until ResetTextAngle.
TRectF TRurGraphicsContextWin::SetTextAngle(TRectF ARect, float AAngle)
{
    if (!FGPGraphics || AAngle == 0)
        return ARect;
    FTextMatrix = std::make_unique<TGPMatrix>();
    FGPGraphics->GetTransform(FTextMatrix.get());
    const float w = RectFWidth(ARect), h = RectFHeight(ARect);
    // The move comes before the turn because both are prepended: points are turned around the
    // origin first and then carried to the centre.
    FGPGraphics->TranslateTransform(ARect.Left + w / 2, ARect.Top + h / 2, MatrixOrderPrepend);
    FGPGraphics->RotateTransform(AAngle, MatrixOrderPrepend);
    // The text runs along the longer side.
    if (h <= w)
        return {-w / 2, -h / 2, w / 2, h / 2};
    return {-h / 2, -w / 2, h / 2, w / 2};
}

// Expects the same angle as SetTextAngle: 0 means that nothing was changed there, so there is
// nothing to put back.
void TRurGraphicsContextWin::ResetTextAngle(float AAngle)
{
    if (AAngle == 0 || !FTextMatrix)
        return;
    if (FGPGraphics)
        FGPGraphics->SetTransform(FTextMatrix.get());
    // Dropped even when the graphics has been released, so that an old transform cannot be applied
    // to a later binding.
    FTextMatrix.reset();
}

// Passes the graphic to GDI+ through memory, in the format in which it saves itself. Bitmaps are
// redrawn into a 32-bit copy with alpha; other kinds, such as metafiles, are returned as loaded so
// that they can still be scaled as drawings.
std::unique_ptr<TGPImage> TRurGraphicsContextWin::DecodeBitmap(TGraphic& ABitmap)
{
    TMemoryStream data;
    ABitmap.SaveToStream(data);
    TRurImageStream stream = CreateImageStream(data.Memory(), static_cast<size_t>(data.Size()));
    auto image = std::make_unique<TGPImage>(stream.get());
    if (image->GetType() == ImageTypeBitmap) {
        const auto w = static_cast<int32_t>(image->GetWidth());
        const auto h = static_cast<int32_t>(image->GetHeight());
        // GDI+ may go on reading from the stream as long as the loaded image lives. The copy has
        // its own pixels, so it does not depend on the stream and is not decoded again at each
        // draw.
        auto copy = std::make_unique<TGPBitmap>(w, h, PixelFormat32bppARGB);
        {
            // The inner block ends the graphics before the copy is handed on, so that its drawing
            // is finished and the bitmap is no longer in use.
            TGPGraphics target(copy.get());
            target.DrawImage(image.get(), 0, 0, w, h);
        }
        image = std::move(copy);
    }
    return image;
}

// The whole image is stretched into ADstRect; the source rectangle and the opacity are ignored.
void TRurGraphicsContextWin::DrawBitmap(TGraphic* ABitmap, TRectF, TRectF ADstRect, float)
{
    if (!ABitmap || !FGPGraphics)
        return;
    // Outside a reuse period the image is decoded for this call alone and freed at the end of the
    // statement.
    if (FBitmapReuse == 0) {
        FGPGraphics->DrawImage(DecodeBitmap(*ABitmap).get(), ToGPRect(ADstRect));
        return;
    }
    // The cache holds one image and recognises it by address only, so a graphic must not change
    // its content while reuse is on. Drawing two graphics in turn decodes each of them every time.
    if (FDecodedSource != ABitmap) {
        FDecoded = DecodeBitmap(*ABitmap);
        FDecodedSource = ABitmap;
    }
    FGPGraphics->DrawImage(FDecoded.get(), ToGPRect(ADstRect));
}

// Reuse periods nest: going from 2 to 1 keeps the image, and going from 1 to 0 frees it. Each call
// must therefore match an earlier start.
void TRurGraphicsContextWin::EndBitmapReuse()
{
    if (--FBitmapReuse > 0)
        return;
    FDecoded.reset();
    // The address is forgotten with the image, since a different graphic could later be created at
    // the same place and be mistaken for this one.
    FDecodedSource = nullptr;
}
