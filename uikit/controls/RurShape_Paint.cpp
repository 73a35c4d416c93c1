// Painting the shape: fill, background picture, outline with its bevel, caption; the clip
// regions of the outline and of the client area.
#include "RurShape.h"

#include <algorithm>

#include "Math.h"
#include "RurHTML.h"
#include "RurStyleIF.h"

using namespace RurShape;

namespace {

// A region in the parent's coordinates selected as the canvas's clip, in device coordinates
// (the canvas's origin lies on the control), and freed.
void SelectRegion(TCanvas& ACanvas, HRGN ARegion, TPoint AControlOrigin)
{
    // Clip regions are taken in device units, so the canvas's viewport origin decides the shift.
    // For a control at 40,30 in its parent, a canvas with its origin at 40,30 gives a shift of 0,
    // while one with its origin at 0,0 gives -40,-30.
    POINT origin;
    GetViewportOrgEx(ACanvas.Handle(), &origin);
    OffsetRgn(ARegion, origin.x - AControlOrigin.X, origin.y - AControlOrigin.Y);
    SelectClipRgn(ACanvas.Handle(), ARegion);
    // SelectClipRgn works on a copy, so the region can be deleted at once. The callers hand their
    // region over and must not use it afterwards.
    DeleteObject(ARegion);
}

} // namespace

// Although const, this resets the shared drawer to the control's bounds, so Paint has to set the
// drawer up again between ClipToShape and DrawShape. The setup comes before CalcShapePoints
// because the line case there maps its corners through the drawer.
TPointArray TRurShape::GetShapePoints() const
{
    FDrawer->SetCurRect(BoundsRect());
    FDrawer->SetAngle(FRotationAngle);
    FDrawer->SetRotationType(rtCurRectCenter);
    return FDrawer->RotPoly(CalcShapePoints());
}

TPointArray TRurShape::CalcShapePoints() const
{
    const TRect SR = GetShapeRect();
    const int p = PenWidth();
    // The right and bottom sides lie a pen width beyond the shape rectangle: with Left 10,
    // SR.Right 90 and a pen of 2, X2 is 102.
    const int X1 = Left() + SR.Left, Y1 = Top() + SR.Top, X2 = Left() + SR.Right + p, Y2 = Top() + SR.Bottom + p;
    TPointArray points;
    switch (FShape) {
    case stRectangle:
    case stSquare:
        points = RectPoints(X1, Y1, X2, Y2);
        break;
    case stRoundRect:
    case stRoundSquare:
        points = RoundRectPoints(X1, Y1, X2, Y2, FRounding, FRounding);
        break;
    case stTriangle:
        points = TrianglePoints(X1, Y1, X2, Y2);
        break;
    case stStar:
        points = StarPoints(X1, Y1, X2, Y2);
        break;
    case stEllipse:
    case stCircle:
        points = ArcPoints(X1, Y1, X2, Y2, 0, 360, true);
        break;
    case stLine: {
        // The line is clipped to a closed box, not to the stroke. Its corners are in
        // OriginalRect's units and PP scales them onto the bounds: with an OriginalRect from 0 to
        // 100, a width of 200, SR from 2 to 197 and a pen of 1, the sides are 2 and 98, which land
        // 4 and 196 pixels from the control's left.
        const TRect O = FDrawer->OriginalRect();
        const double left = O.Left + SR.Left, top = O.Top + SR.Top;
        const double right = O.Right + SR.Right + p - Width(), bottom = O.Bottom + SR.Bottom + p - Height();
        for (TPointX corner : {TPointX{left, top}, TPointX{right, top}, TPointX{right, bottom}, TPointX{left, bottom},
                               TPointX{left, top}})
            points.push_back(FDrawer->PP(corner));
        break;
    }
    }
    return points;
}

HRGN TRurShape::CreateShapeRegion() const
{
    // An elliptic region cannot be turned, so a rotated ellipse is built from points like the
    // other shapes. A circle takes the point list at any angle.
    if (FShape == stEllipse && FRotationAngle == 0)
        return CreateEllipticRgn(Left(), Top(), Left() + Width(), Top() + Height());
    std::vector<POINT> corners;
    for (const TPoint& point : GetShapePoints())
        corners.push_back(POINT{point.X, point.Y});
    return CreatePolygonRgn(corners.data(), int(corners.size()), ALTERNATE);
}

void TRurShape::ClipToShape() { SelectRegion(*Canvas(), CreateShapeRegion(), TPoint{Left(), Top()}); }

void TRurShape::ClipToClient()
{
    // Given in the parent's coordinates like the outline, because SelectRegion takes the control's
    // origin off again.
    SelectRegion(*Canvas(), CreateRectRgn(Left(), Top(), Left() + ClientWidth(), Top() + ClientHeight()),
                 TPoint{Left(), Top()});
}

// A null region lifts the clip entirely; one that was selected before ClipToShape or ClipToClient
// does not come back.
void TRurShape::RemoveClip() { SelectClipRgn(Canvas()->Handle(), nullptr); }

void TRurShape::DrawBackGroundPicture(const TRect& SR)
{
    TGraphic* graphic = FBackGround->Picture()->Graphic();
    if (!graphic || graphic->Empty())
        return;
    TCanvas& canvas = *Canvas();
    const int GW = graphic->Width(), GH = graphic->Height();
    // With SR from 0 to 99 and a picture 20 wide, right is 78. A picture too large for the shape
    // falls back on SR's left or top, so its beginning stays visible.
    const int right = std::max(SR.Left, SR.Right - SR.Left - GW - 1);
    const int bottom = std::max(SR.Top, Height() - GH - 3);
    switch (FBackGround->Position()) {
    case bpTopLeft:
        canvas.Draw(SR.Left + 1, SR.Top + 1, graphic);
        break;
    case bpTopRight:
        canvas.Draw(right, SR.Top + 1, graphic);
        break;
    case bpBottomLeft:
        canvas.Draw(SR.Left + 1, bottom, graphic);
        break;
    case bpBottomRight:
        canvas.Draw(right, bottom, graphic);
        break;
    case bpCenter:
        // Halved as the unsigned values they are meant to be: a shape wider than the control
        // would otherwise send the picture far off.
        canvas.Draw(std::max(right, 0) / 2, std::max(SR.Top, Height() - GH - 2) / 2, graphic);
        break;
    case bpTiled:
        // A width or height of 0 would keep x or y from advancing and the loop from ending. Tiles
        // start at the control's corner, not at SR, and may run over the far edges.
        if (GW > 0 && GH > 0)
            for (int y = 0; y < Height(); y += GH)
                for (int x = 0; x < Width(); x += GW)
                    canvas.Draw(x, y, graphic);
        break;
    case bpStretched:
        canvas.StretchDraw(ClientRect(), graphic);
        break;
    }
}

// Needs the drawer's canvas, rectangle and angle and the canvas's pen and brush as Paint sets
// them. The bevel colours go to fixed parts of the outline before it is turned, so the light side
// turns with the shape.
void TRurShape::DrawShape(const TRect& SR, TColor AUpper, TColor ALower)
{
    TCanvas& canvas = *Canvas();
    TShapeDrawer& drawer = *FDrawer;
    const bool bevel = FBevel != RurShape::bsNone;
    auto polyline = [&](const TPointArray& points, int from, int to, TColor color) {
        // The range is half open, and an empty or impossible one draws nothing; the rounded shapes
        // rely on this when their computed ranges cross.
        if (from < 0 || to > int(points.size()) || from >= to)
            return;
        canvas.Pen()->SetColor(color);
        canvas.Polyline(std::span<const TPoint>(points.data() + from, size_t(to - from)));
    };
    auto polygon = [&](const TPointArray& points) {
        // With a bevel the whole outline is first drawn in the lower colour, and the upper colour
        // then goes over part of it. Without one the appearance's pen colour stays.
        if (bevel)
            canvas.Pen()->SetColor(ALower);
        canvas.Polygon(drawer.RotPoly(points));
    };
    switch (FShape) {
    case stRectangle:
    case stSquare: {
        drawer.DrawRotRect(SR.Left, SR.Top, SR.Right, SR.Bottom);
        if (!bevel)
            break;
        const int L = SR.Left, T = SR.Top, R = L + ShapeWidth(), B = T + ShapeHeight();
        auto edge = [&](TPoint from, TPoint to, TColor color) {
            canvas.Pen()->SetColor(color);
            const TPoint a = drawer.Rot(from), b = drawer.Rot(to);
            canvas.MoveTo(a.X, a.Y);
            canvas.LineTo(b.X, b.Y);
        };
        // Each corner is the start of exactly one edge. A GDI line leaves out its last pixel, so
        // this order closes all four corners.
        edge({L, T}, {R, T}, AUpper);
        edge({L, B}, {L, T}, AUpper);
        edge({R, T}, {R, B}, ALower);
        edge({R, B}, {L, B}, ALower);
        break;
    }
    case stRoundRect:
    case stRoundSquare: {
        const TPointArray points = RoundRectPoints(SR.Left, SR.Top, SR.Right, SR.Bottom, FRounding, FRounding);
        polygon(points);
        if (!bevel)
            break;
        const TPointArray turned = drawer.RotPoly(points);
        const int n = int(turned.size()), d = (SR.Right - SR.Left) / 10;
        // The highlight covers two runs of points, both shortened by a tenth of the width. With 80
        // points and a width of 50, d is 5 and the runs are 65 to 79 and 0 to 34.
        polyline(turned, d + n - n / 4, n, AUpper);
        polyline(turned, 0, n / 2 - d, AUpper);
        break;
    }
    case stEllipse:
    case stCircle: {
        const TPointArray points = ArcPoints(SR.Left, SR.Top, SR.Right, SR.Bottom, 0, 360, true);
        polygon(points);
        if (bevel) {
            const TPointArray upper = drawer.RotPoly(points);
            // The second half of the points is the arc from about 180 to 360 degrees.
            polyline(upper, int(upper.size()) / 2, int(upper.size()), AUpper);
        }
        break;
    }
    case stTriangle: {
        const TPointArray points = TrianglePoints(SR.Left, SR.Top, SR.Right, SR.Bottom);
        polygon(points);
        if (bevel)
            polyline(drawer.RotPoly(points), 0, 2, AUpper);
        break;
    }
    case stStar: {
        const TPointArray points = StarPoints(SR.Left, SR.Top, SR.Right + 1, SR.Bottom + 1);
        polygon(points);
        if (bevel) {
            const TPointArray t = drawer.RotPoly(points);
            // Half of the twelve edges, from the inner corner 9 through the tips 10, 0 and 2 to
            // the inner corner 3. The list wraps past index 11, so it is put together by hand.
            polyline({t[9], t[10], t[11], t[0], t[1], t[2], t[3]}, 0, 7, AUpper);
        }
        break;
    }
    case stLine: {
        const int m = SR.Top + (SR.Bottom - SR.Top) / 2;
        const TPoint from = drawer.Rot(SR.Right, m), to = drawer.Rot(SR.Left, m);
        canvas.MoveTo(from.X, from.Y);
        canvas.LineTo(to.X, to.Y);
        break;
    }
    }
}

void TRurShape::Paint()
{
    TCanvas& canvas = *Canvas();
    const TRect SR = GetShapeRect();
    const TShapeAppearance& look = *FAppearance;
    // Bands need both colours. With only ColorTo set to clNone the fill is solid, and with Color
    // set to clNone there is no fill.
    const bool gradient = look.Color() != clNone && look.ColorTo() != clNone;
    if (FClipping)
        ClipToShape();
    if (FShape != stLine) {
        const TRect R(0, 0, ClientWidth() - 1, ClientHeight());
        if (gradient) {
            DrawSteppedGradient(canvas, look.Color(), look.ColorTo(), look.Steps(), R,
                                look.Direction() == gdHorizontal);
        } else if (look.Color() != clNone) {
            canvas.Brush()->SetStyle(bsSolid);
            canvas.Brush()->SetColor(look.Color());
            canvas.Pen()->SetStyle(psClear);
            canvas.Rectangle(R);
        }
    }
    DrawBackGroundPicture(SR);
    if (FClipping)
        RemoveClip();
    // A lowered bevel is the raised one with light and shadow exchanged.
    const TColor upper = FBevel == bsLowered ? clBtnShadow : clBtnHighlight;
    const TColor lower = FBevel == bsLowered ? clBtnHighlight : clBtnShadow;
    FDrawer->SetCanvas(&canvas);
    FDrawer->SetCurRect(SR);
    FDrawer->SetAngle(FRotationAngle);
    FDrawer->SetRotationType(rtCurRectCenter);
    // The fill may have changed the canvas's pen and brush, so the outline's own are put in only
    // now.
    canvas.Pen()->Assign(look.Pen());
    canvas.Brush()->Assign(look.Brush());
    // A filling brush would paint the outline's inside over the bands and the picture.
    if (gradient)
        canvas.Brush()->SetStyle(bsClear);
    if (FClipping)
        ClipToClient();
    DrawShape(SR, upper, lower);
    if (FClipping)
        RemoveClip();
    if (Text().empty())
        return;
    canvas.Brush()->SetStyle(bsClear);
    canvas.Font()->Assign(Font());
    const float scale = GetShapeDPIScale();
    // The caption's clip depends on ShowText alone and applies even when Clipping is off.
    if (FShowText == stClipped)
        ClipToShape();
    THTMLDrawResult result;
    HTMLDraw(canvas, Text(), TextRect(SR, scale), CaptionOptions(canvas), result);
    if (FShowText == stClipped)
        RemoveClip();
}

THTMLDrawOptions TRurShape::CaptionOptions(TCanvas& ACanvas)
{
    THTMLDrawOptions options;
    options.Images = FImages;
    options.URLColor = FAppearance->URLColor();
    options.ShadowColor = clGray;
    options.ShadowOffset = 1;
    options.WordWrap = true;
    options.ScaleFontSizes = true;
    options.HighlightBackground = clNone;
    options.HighlightText = clNone;
    options.PictureContainer = FContainer;
    options.BiDiMode = BiDiMode();
    options.Scale = GetControlDPIScale(this, &ACanvas);
    options.Edition = THTMLEdition::Reduced;
    return options;
}
