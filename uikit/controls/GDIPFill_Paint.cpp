// Painting a fill: shadow, main and mirror gradients, radial parts, pictures, border, glow and
// focus outline. Brushes, pens and paths are made anew for every paint.
#include "GDIPFill.h"

#include "Math.h"

using namespace RurGDIP;

namespace {

// Which corners are quarter arcs, in the clockwise order in which CreateRoundRectPath walks the
// outline.
struct TCorners {
    bool TopLeft, TopRight, BottomRight, BottomLeft;
};

TCorners RoundedCorners(TFillRoundingType AType)
{
    switch (AType) {
    case rtTop:
        return {true, true, false, false};
    case rtBottom:
        return {false, false, true, true};
    case rtBoth:
        return {true, true, true, true};
    case rtLeft:
        return {true, false, false, true};
    case rtRight:
        return {false, true, true, false};
    default:
        return {false, false, false, false};
    }
}

// The main part of a fill with a mirror half keeps only its top corners round, the mirror part
// only its bottom ones; left and right rounding stay.
TFillRoundingType PartRounding(TFillRoundingType AType, bool AHasMirror, bool AMirrorPart)
{
    // Left and right rounding run the full height, so each half keeps its own two corners. With
    // rtBoth the main part gets rtTop and the mirror part rtBottom; with rtTop the mirror part
    // gets rtNone, which keeps the seam between the halves square.
    if (!AHasMirror || AType == rtLeft || AType == rtRight)
        return AType;
    if (AMirrorPart)
        return AType == rtBottom || AType == rtBoth ? rtBottom : rtNone;
    return AType == rtTop || AType == rtBoth ? rtTop : rtNone;
}

TGPRectF Deflate(const TGPRectF& r, float d) { return MakeRectF(r.X + d, r.Y + d, r.Width - 2 * d, r.Height - 2 * d); }

// The smoothing mode for as long as it lives.
class TSmoothing {
public:
    // FSaved is read in the initialiser list, before the body switches the mode. The graphics is
    // held by reference and must outlive this object.
    TSmoothing(TGPGraphics& AGraphics, SmoothingMode AMode) : FGraphics(AGraphics), FSaved(AGraphics.GetSmoothingMode())
    {
        FGraphics.SetSmoothingMode(AMode);
    }
    ~TSmoothing() { FGraphics.SetSmoothingMode(FSaved); }
    // A copy would restore the saved mode a second time, at some later moment.
    TSmoothing(const TSmoothing&) = delete;
    TSmoothing& operator=(const TSmoothing&) = delete;

private:
    TGPGraphics& FGraphics;
    SmoothingMode FSaved;
};

void FillTriangle(TGPGraphics& AGraphics, const TGPBrush& ABrush, TGPPointF a, TGPPointF b, TGPPointF c)
{
    const TGPPointF points[] = {a, b, c};
    AGraphics.FillPolygon(&ABrush, points, 3);
}

} // namespace

// Each side is a line shortened by the radius at its round ends, and the arcs sit between the
// sides in drawing order, so every piece starts where the last one ended. The radius is not
// limited here: the outline is regular only while 2 * ARadius fits both the width and the height.
std::unique_ptr<TGPGraphicsPath> CreateRoundRectPath(const TGPRectF& ARect, int ARadius, TFillRoundingType ARoundingType)
{
    auto path = std::make_unique<TGPGraphicsPath>(FillModeAlternate);
    const float x = ARect.X, y = ARect.Y, w = ARect.Width, h = ARect.Height;
    const float r = float(ARadius);
    const float d = 2 * r;
    // A negative radius also gives square corners; DrawFocus relies on this when the border is
    // wider than the rounding.
    const TCorners round = r > 0 ? RoundedCorners(ARoundingType) : TCorners{false, false, false, false};
    // GDI+ angles run clockwise from the x axis. For a rectangle at 0,0 with radius 5, the 10 x 10
    // arc box swept from 180 by 90 degrees leads from (0,5) to (5,0), where the top line begins.
    if (round.TopLeft)
        path->AddArc(x, y, d, d, 180, 90);
    path->AddLine(x + (round.TopLeft ? r : 0), y, x + w - (round.TopRight ? r : 0), y);
    if (round.TopRight)
        path->AddArc(x + w - d, y, d, d, 270, 90);
    path->AddLine(x + w, y + (round.TopRight ? r : 0), x + w, y + h - (round.BottomRight ? r : 0));
    if (round.BottomRight)
        path->AddArc(x + w - d, y + h - d, d, d, 0, 90);
    path->AddLine(x + w - (round.BottomRight ? r : 0), y + h, x + (round.BottomLeft ? r : 0), y + h);
    if (round.BottomLeft)
        path->AddArc(x, y + h - d, d, d, 90, 90);
    path->AddLine(x, y + h - (round.BottomLeft ? r : 0), x, y + (round.TopLeft ? r : 0));
    path->CloseFigure();
    return path;
}

TSize FitPictureSize(int w, int h, int W, int H, TPictureMode AMode)
{
    if (w <= 0 || h <= 0 || W <= 0 || H <= 0)
        return {0, 0};
    if (AMode == pmNormal && w < W && h < H)
        return {w, h};
    // Compares the proportions in floating point, as integer division would lose them. A 100 x 200
    // picture in a 100 x 100 area gives 1 > 0.5, so the height limits and the result is 50 x 100;
    // a 200 x 100 picture is limited by the width and becomes 100 x 50.
    if (double(W) / H > double(w) / h)
        return {int(Round(double(w) * H / h)), H};
    return {W, int(Round(double(h) * W / w))};
}

void TGDIPFill::FillRadial(TGPGraphics& AGraphics, const TGPRectF& ARect, ARGB AOuter, ARGB ACentre, bool ATop,
                           TFillRoundingType ARoundingType)
{
    const float x = ARect.X, y = ARect.Y, w = ARect.Width, h = ARect.Height;
    const std::unique_ptr<TGPGraphicsPath> area = CreateRoundRectPath(ARect, FRounding, ARoundingType);
    // The path gradient paints nothing outside its ellipse, so the outer colour goes first under
    // the whole part and shows in the corners the ellipse leaves free.
    TGPSolidBrush underlay(AOuter);
    AGraphics.FillPath(&underlay, area.get());
    // The gradient is painted as a plain rectangle below; the clip keeps it inside the rounded
    // corners.
    AGraphics.SetClip(area.get());
    TGPGraphicsPath ellipse;
    // The ellipse is half a height taller than the part and sticks out on the side of the centre
    // point. With y = 0 and h = 40 it spans -20 to 40 with the centre at 0 for the top, and 0 to
    // 60 with the centre at 40 for the bottom.
    ellipse.AddEllipse(x, ATop ? y - h / 2 : y, w, 1.5f * h);
    TGPPathGradientBrush brush(&ellipse);
    brush.SetCenterPoint(TGPPointF{x + w / 2, ATop ? y : y + h});
    brush.SetCenterColor(ACentre);
    int count = 1;
    // One surround colour serves the whole outline; the count is a variable because GDI+ takes it
    // by address.
    brush.SetSurroundColors(&AOuter, count);
    AGraphics.FillRectangle(&brush, ARect);
    AGraphics.ResetClip();
}

// Translates the properties of one half into the parameters of FillGDIPShape. Only the opacity
// pair of the chosen half is used.
void TGDIPFill::DrawGradientBackGround(TGPGraphics& AGraphics, const TGPRectF& ARect, Byte AOpacity, Byte AOpacityTo,
                                       Byte AOpacityMirror, Byte AOpacityMirrorTo, bool AMirror)
{
    TFillShapeParams p;
    p.Graphics = &AGraphics;
    p.Rect = ARect;
    const TColor from = AMirror ? FColorMirror : FColor;
    const TColor to = AMirror ? FColorMirrorTo : FColorTo;
    p.Color = from;
    p.ColorTo = to;
    p.Opacity = AMirror ? AOpacityMirror : AOpacity;
    p.OpacityTo = AMirror ? AOpacityMirrorTo : AOpacityTo;
    p.HatchStyle = AMirror ? FHatchStyleMirror : FHatchStyle;
    // The colours overrule the gradient kind: without a first colour it is gtNone, without a
    // second gtSolid, and only with both does the property count, hatch and texture included.
    p.GradientType = from == clNone ? gtNone : to == clNone ? gtSolid : AMirror ? FGradientMirrorType : FGradientType;
    p.Angle = FAngle;
    p.Picture = FBackGroundPicturePosition == ppTiled ? FBackGroundPicture.get() : nullptr;
    // No border here: Fill draws one around the whole area afterwards, so the two halves get no
    // line between them.
    p.BorderColor = clNone;
    p.BorderWidth = 0;
    p.TopLine = AMirror;
    // Both are declared outside the condition because p.Path is a bare pointer: the path and the
    // smoothing mode must last until FillGDIPShape has returned.
    std::unique_ptr<TGPGraphicsPath> path;
    std::unique_ptr<TSmoothing> smoothing;
    if (FRounding != 0) {
        path = CreateRoundRectPath(ARect, FRounding, PartRounding(FRoundingType, FColorMirror != clNone, AMirror));
        p.Path = path.get();
        p.UsePath = true;
        smoothing = std::make_unique<TSmoothing>(AGraphics, SmoothingModeAntiAlias);
    }
    FillGDIPShape(p);
}

// ARadialRounding matters to the radial kind alone; the other kinds work out their corners from
// FRoundingType in DrawGradientBackGround.
void TGDIPFill::FillMain(TGPGraphics& AGraphics, const TGPRectF& ARect, Byte O1, Byte O2,
                         TFillRoundingType ARadialRounding)
{
    if (FGradientType != gtRadial) {
        DrawGradientBackGround(AGraphics, ARect, O1, O2, 255, 255, false);
        return;
    }
    // FColor lies at the outside and FColorTo at the top middle. Without FColorTo both ends take
    // FColor and differ only in opacity; without FColor nothing is painted.
    if (FColor != clNone)
        FillRadial(AGraphics, ARect, MakeColor(O1, FColor), MakeColor(O2, FColorTo == clNone ? FColor : FColorTo), true,
                   ARadialRounding);
}

// Paints the shadow under the full rectangle and then shrinks ARect to the content, so it has to
// run before everything else that uses the rectangle. A translucent fill lets the shadow show
// through.
void TGDIPFill::DrawShadow(TGPGraphics& AGraphics, TGPRectF& ARect)
{
    const float s = float(FShadowOffset);
    if (FShadowType == stBottom) {
        // The band is twice the offset high and its upper half disappears under the content. With
        // a height of 40 and an offset of 4 it covers 32 to 40, while the content ends at 36.
        const TGPRectF band = MakeRectF(ARect.X, ARect.Y + ARect.Height - 2 * s, ARect.Width, 2 * s);
        FillRadial(AGraphics, band, MakeColor(0, FShadowColor), MakeColor(255, FShadowColor), true, rtBottom);
        ARect.Height -= s;
        return;
    }
    const bool surround = FShadowType == stSurround;
    const int radius = surround ? FShadowOffset : FRounding;
    const std::unique_ptr<TGPGraphicsPath> path = CreateRoundRectPath(ARect, radius, surround ? rtBoth : FRoundingType);
    TGPPathGradientBrush brush(path.get());
    brush.SetWrapMode(WrapModeClamp);
    const ARGB shadow = MakeColor(180, FShadowColor);
    // Position 0 is the outline and 1 the centre: the shadow rises from transparent to its full
    // strength over the first tenth of the way inward and stays there.
    const ARGB colors[] = {0, shadow, shadow};
    const float positions[] = {0.0f, 0.1f, 1.0f};
    brush.SetInterpolationColors(colors, positions, 3);
    // The same shadow from its plain colours where a GDI+ draws path gradients without presets.
    brush.SetCenterColor(shadow);
    ARGB transparent = 0;
    int count = 1;
    brush.SetSurroundColors(&transparent, count);
    AGraphics.FillPath(&brush, path.get());
    // With 100 x 50 at 0,0 and an offset of 5, a surrounding shadow leaves 90 x 40 at 5,5, and the
    // right-bottom one 95 x 45 at 0,0.
    ARect = surround ? Deflate(ARect, s) : MakeRectF(ARect.X, ARect.Y, ARect.Width - s, ARect.Height - s);
}

void TGDIPFill::DrawGlow(TGPGraphics& AGraphics, const TGPRectF& ARect)
{
    if (FGlow == gmNone)
        return;
    // The radial glow's ellipse reaches far beyond the rectangle; the clip cuts it off at the
    // edges.
    TGPRegion clip(ARect);
    AGraphics.SetClip(&clip);
    const TGPRectF g = Deflate(ARect, 1);
    const float gx = g.X, gy = g.Y, gw = g.Width, gh = g.Height;
    const float R = gx + gw, B = gy + gh;
    if (FGlow == gmGradient || FGlow == gmRadialGradient) {
        const std::unique_ptr<TGPGraphicsPath> outline = CreateRoundRectPath(g, FRounding, FRoundingType);
        TGPPen pen(MakeColor(200, FGlowGradientColor), 1);
        AGraphics.DrawPath(&pen, outline.get());
        // The brush rectangle starts one unit above the painted strip and ends one below it,
        // because a linear gradient repeats outside its rectangle and would show a hard line
        // there. The strip from gy to gy + 4 thus runs from an opacity of about 146 down to 29.
        TGPLinearGradientBrush top(MakeRectF(gx + 4, gy - 1, gw - 8, 6), MakeColor(175, FGlowGradientColor),
                                   MakeColor(0, FGlowGradientColor), LinearGradientModeVertical);
        // The triangles taper the strip towards the corners; the rectangle between them starts and
        // ends 5 units in.
        FillTriangle(AGraphics, top, {gx, gy}, {gx + 5, gy}, {gx + 5, gy + 4});
        FillTriangle(AGraphics, top, {R, gy}, {R - 5, gy}, {R - 5, gy + 4});
        AGraphics.FillRectangle(&top, gx + 5, gy, gw - 10, 4);
        // The counterpart at the lower edge, 7 units high and growing stronger downwards, again
        // with a unit to spare at both ends of the brush.
        TGPLinearGradientBrush bottom(MakeRectF(gx + 4, B - 8, gw - 8, 9), MakeColor(0, FGlowGradientColor),
                                      MakeColor(220, FGlowGradientColor), LinearGradientModeVertical);
        FillTriangle(AGraphics, bottom, {gx, B}, {gx + 5, B}, {gx + 5, B - 7});
        FillTriangle(AGraphics, bottom, {R, B}, {R - 5, B}, {R - 5, B - 7});
        AGraphics.FillRectangle(&bottom, gx + 5, B - 7, gw - 10, 7);
    }
    if (FGlow == gmRadial || FGlow == gmRadialGradient) {
        TGPGraphicsPath ellipse;
        // With gy = 0 and gh = 40 the ellipse spans -20 to 100, so its middle, the brightest
        // point, falls on the lower edge at 40 and the glow seems to rise from there.
        ellipse.AddEllipse(gx + 10, gy - gh / 2, gw - 20, 3 * gh);
        TGPPathGradientBrush brush(&ellipse);
        brush.SetCenterColor(MakeColor(150, FGlowRadialColor));
        ARGB surround = MakeColor(0, FColor);
        int count = 1;
        brush.SetSurroundColors(&surround, count);
        AGraphics.FillPath(&brush, &ellipse);
    }
    AGraphics.ResetClip();
}

// Uses FFocusRect, so Fill must have set it for the current rectangle first.
void TGDIPFill::DrawFocus(TGPGraphics& AGraphics, Byte AOpacity)
{
    TSmoothing smoothing(AGraphics, SmoothingModeDefault);
    // Taking the border width off the radius keeps the outline parallel to the border: rounding 8
    // with a border of 2 gives 6.
    const std::unique_ptr<TGPGraphicsPath> path =
        CreateRoundRectPath(FFocusRect, FRounding - FBorderWidth, FRoundingType);
    TGPPen pen(MakeColor(AOpacity, FFocusColor), 1);
    pen.SetDashStyle(DashStyleDot);
    AGraphics.DrawPath(&pen, path.get());
}

// W and H are the size to draw at, used as the proportions when stretching with the aspect ratio
// kept and ignored when tiling. Nothing is clipped here; a picture larger than the area sticks out
// unless the caller has set a clip.
void TGDIPFill::DrawPictureAt(TGPGraphics& AGraphics, TRurGDIPPicture& APicture, const TGPRectF& ARect, int W, int H,
                              TFillPicturePosition APosition, int ALeft, int ATop, bool AAspectRatio,
                              TPictureMode AAspectMode)
{
    if (APicture.Empty())
        return;
    int L = int(Round(ARect.X)), T = int(Round(ARect.Y));
    const int RW = int(Round(ARect.Width)), RH = int(Round(ARect.Height));
    // The offset moves the whole area before R and B are derived, so it shifts right and bottom
    // alignment as well. An area at 10 of width 100 with ALeft 5 puts a picture 30 wide at the top
    // right at 85.
    if (APosition != ppCustom) {
        L += ALeft;
        T += ATop;
    }
    const int R = L + RW, B = T + RH;
    auto draw = [&](int x, int y, int w, int h) { APicture.GDIPDraw(AGraphics, Bounds(x, y, w, h)); };
    switch (APosition) {
    case ppTopLeft:
        draw(L, T, W, H);
        break;
    case ppTopCenter:
        draw(L + (RW - W) / 2, T, W, H);
        break;
    case ppTopRight:
        draw(R - W, T, W, H);
        break;
    case ppBottomLeft:
        draw(L, B - H, W, H);
        break;
    case ppBottomCenter:
        draw(L + (RW - W) / 2, B - H, W, H);
        break;
    case ppBottomRight:
        draw(R - W, B - H, W, H);
        break;
    case ppCenterLeft:
        draw(L, T + (RH - H) / 2, W, H);
        break;
    case ppCenterCenter:
        draw(L + (RW - W) / 2, T + (RH - H) / 2, W, H);
        break;
    case ppCenterRight:
        draw(R - W, T + (RH - H) / 2, W, H);
        break;
    case ppTiled: {
        TFillShapeParams p;
        p.Graphics = &AGraphics;
        p.Rect = MakeRectF(float(L), float(T), float(RW), float(RH));
        p.GradientType = gtTexture;
        p.Picture = &APicture;
        p.BorderColor = clNone;
        FillGDIPShape(p);
        break;
    }
    case ppStretched:
        if (!AAspectRatio) {
            draw(L, T, RW, RH);
        } else {
            // Dividing by 2.0 keeps the half unit for Round when the space left over is odd.
            const TSize size = FitPictureSize(W, H, RW, RH, AAspectMode);
            draw(L + int(Round((RW - size.cx) / 2.0)), T + int(Round((RH - size.cy) / 2.0)), size.cx, size.cy);
        }
        break;
    case ppCustom:
        // Here ALeft and ATop are coordinates of the graphics itself, not distances from ARect.
        draw(ALeft, ATop, W, H);
        break;
    }
}

// Callers check for an empty picture first. The sizes are fetched before Width and Height are
// read, as Fill does for the foreground picture.
void TGDIPFill::DrawBackGroundPicture(TGPGraphics& AGraphics, const TGPRectF& ARect)
{
    FBackGroundPicture->GetImageSizes();
    DrawPictureAt(AGraphics, *FBackGroundPicture, ARect, FBackGroundPicture->Width(), FBackGroundPicture->Height(),
                  FBackGroundPicturePosition, FBackGroundPictureLeft, FBackGroundPictureTop,
                  FBackGroundPictureAspectRatio, FBackGroundPictureAspectMode);
}

// Must be kept in step with Fill: any new thing Fill paints needs a condition here. It judges the
// properties alone and knows nothing of opacity overrides passed to Fill.
TColor TGDIPFill::PlainColor() const
{
    const bool linear = FGradientType == gtVertical || FGradientType == gtHorizontal ||
                        FGradientType == gtForwardDiagonal || FGradientType == gtBackwardDiagonal ||
                        FGradientType == gtAngle;
    // Without an end colour a linear or solid kind paints its first colour alone.
    const bool oneColour = (FGradientType == gtSolid || linear) &&
                           (FColorTo == clNone || FGradientType == gtSolid || (FColorTo == FColor && FOpacityTo == 255));
    // The background picture needs no test, since Fill draws it only for gtTexture, which
    // oneColour already rules out.
    const bool alone = FColorMirror == clNone && FRounding == 0 && (FBorderWidth == 0 || FBorderColor == clNone) &&
                       (FShadowOffset == 0 || FShadowColor == clNone) && FGlow == gmNone && !FFocus &&
                       FPicture->Empty();
    return FColor != clNone && FOpacity == 255 && oneColour && alone ? FColor : clNone;
}

TGPRectF TGDIPFill::Fill(TGPGraphics* AGraphics, TGPRectF ARect, Byte ABorderOpacity, Byte AOpacity, Byte AOpacityTo,
                         Byte AOpacityMirror, Byte AOpacityMirrorTo)
{
    // 255 means no override, so an override cannot raise a property to full opacity: 255 over a
    // property of 100 gives 100, while 40 gives 40.
    auto choose = [](Byte AOverride, Byte AProperty) { return AOverride == 255 ? AProperty : AOverride; };
    const Byte O1 = choose(AOpacity, FOpacity), O2 = choose(AOpacityTo, FOpacityTo);
    const Byte M1 = choose(AOpacityMirror, FOpacityMirror), M2 = choose(AOpacityMirrorTo, FOpacityMirrorTo);
    const Byte BO = choose(ABorderOpacity, FBorderOpacity);
    // Without a graphics the rectangle comes back whole, shadow included, and FFocusRect keeps its
    // earlier value.
    if (!AGraphics)
        return ARect;
    TGPGraphics& g = *AGraphics;
    const bool border = FBorderWidth > 0 && FBorderColor != clNone;
    // A rectangle one unit thick gets just a border line in place of shadow, gradients and
    // outline; the steps after this block still run.
    if (ARect.Height == 1 || ARect.Width == 1) {
        if (border) {
            TGPPen pen(MakeColor(BO, FBorderColor), float(FBorderWidth));
            g.DrawLine(&pen, ARect.X, ARect.Y, ARect.X + ARect.Width, ARect.Y + ARect.Height);
        }
    } else {
        if (FShadowOffset > 0 && FShadowColor != clNone)
            DrawShadow(g, ARect);
        // Hatch and texture cover the whole area in one piece even when a mirror colour is set.
        if (FGradientType == gtHatch || FGradientType == gtTexture || FColorMirror == clNone) {
            FillMain(g, ARect, O1, O2, FRoundingType);
        } else {
            const float half = ARect.Height / 2;
            // The halves overlap by two units so that no gap shows at the seam: with a height of
            // 40 the upper runs from 0 to 21 and the lower from 19 to 40. The lower is painted
            // second and wins there.
            const TGPRectF upper = MakeRectF(ARect.X, ARect.Y, ARect.Width, ARect.Height - half + 1);
            const TGPRectF lower = MakeRectF(ARect.X, ARect.Y + half - 1, ARect.Width, ARect.Height - half + 1);
            FillMain(g, upper, O1, O2, rtTop);
            if (FGradientMirrorType == gtRadial && FColorMirror != clNone)
                FillRadial(g, lower, MakeColor(M2, FColorMirrorTo == clNone ? FColorMirror : FColorMirrorTo),
                           MakeColor(M1, FColorMirror), false, rtBottom);
            else
                DrawGradientBackGround(g, lower, O1, O2, M1, M2, true);
        }
        // Inside the fill, the picture is clipped to the rounded outline and lies under the border
        // and glow; in the other mode it is drawn later, unclipped and over both.
        if (FBackGroundPictureMode == pmInsideFill && FGradientType == gtTexture && !FBackGroundPicture->Empty()) {
            const std::unique_ptr<TGPGraphicsPath> clip = CreateRoundRectPath(ARect, FRounding, FRoundingType);
            g.SetClip(clip.get());
            DrawBackGroundPicture(g, ARect);
            g.ResetClip();
        }
        if (border) {
            const std::unique_ptr<TGPGraphicsPath> path = CreateRoundRectPath(ARect, FRounding, FRoundingType);
            TGPPen pen(MakeColor(BO, FBorderColor), float(FBorderWidth));
            // A GDI+ pen is centred on its path by default, so a border of 4 reaches 2 units
            // outside the content rectangle.
            g.DrawPath(&pen, path.get());
        }
    }
    DrawGlow(g, ARect);
    // Set on every paint, focused or not, and inset by the border width even when the border has
    // no colour.
    FFocusRect = Deflate(ARect, float(FBorderWidth));
    if (FFocus)
        DrawFocus(g, O1);
    if (FBackGroundPictureMode == pmOutsideFill && FGradientType == gtTexture && !FBackGroundPicture->Empty())
        DrawBackGroundPicture(g, ARect);
    // An empty picture object, not a null pointer, stands for no picture: both picture members are
    // used without a null test. This picture comes last and so lies on top of everything.
    if (!FPicture->Empty()) {
        FPicture->GetImageSizes();
        const bool custom = FPictureSize == psCustom;
        DrawPictureAt(g, *FPicture, ARect, custom ? FPictureWidth : FPicture->Width(),
                      custom ? FPictureHeight : FPicture->Height(), FPicturePosition, FPictureLeft, FPictureTop,
                      FPictureAspectRatio, FPictureAspectMode);
    }
    return ARect;
}
