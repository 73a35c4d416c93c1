// The drawing object's shapes: each fills first (a texture fill paints the picture over the shape's
// bounding rectangle, not clipped to the shape), then outlines; focus marks; hit tests.
#include <cmath>

#include "Math.h"
#include "RurGraphics.h"

namespace {

// Stands in for the sides in the overloads that don't take any, so they outline the full
// rectangle.
const TRurGraphicsSides AllSides{gsLeft, gsTop, gsRight, gsBottom};

} // namespace

// Either a missing colour or a kind of none switches the fill off. The outline has the same pair
// of conditions below, so a shape can be fill only, outline only or both.
bool TRurGraphics::FillPaints() const { return FFill->Color() != gcNoColor && FFill->Kind() != gfkNone; }
bool TRurGraphics::StrokePaints() const { return FStroke->Color() != gcNoColor && FStroke->Kind() != gskNone; }

// A line has no area, so only the stroke matters; without a visible one the context is not called
// at all.
void TRurGraphics::DrawLine(TPointF AFromPoint, TPointF AToPoint, TRurGraphicsModifyPointMode AModifyPointModeFrom,
                            TRurGraphicsModifyPointMode AModifyPointModeTo)
{
    if (StrokePaints())
        Context()->DrawLine(*FStroke, AFromPoint, AToPoint, AModifyPointModeFrom, AModifyPointModeTo);
}

void TRurGraphics::DrawLine(TPoint AFromPoint, TPoint AToPoint, TRurGraphicsModifyPointMode AModifyPointModeFrom,
                            TRurGraphicsModifyPointMode AModifyPointModeTo)
{
    DrawLine(PointToPointF(AFromPoint), PointToPointF(AToPoint), AModifyPointModeFrom, AModifyPointModeTo);
}

// The fill comes first so that it can't cover the inner half of the outline, an order the other
// shapes keep too.
void TRurGraphics::DrawPolyline(const TRurGraphicsPathPolygon& APolyline)
{
    if (FillPaints())
        Context()->FillPolyline(*FFill, APolyline);
    if (StrokePaints())
        Context()->DrawPolyline(*FStroke, APolyline);
}

void TRurGraphics::DrawPolygon(const TRurGraphicsPathPolygon& APolygon)
{
    // Texture is tested before FillPaints, so the picture is painted even if the fill colour is
    // gcNoColor. The path is built only to obtain the bounding rectangle that DrawTexture needs.
    if (FFill->Kind() == gfkTexture) {
        TRurGraphicsPath bounds;
        bounds.AddPolygon(APolygon);
        DrawTexture(bounds.GetBounds());
    } else if (FillPaints()) {
        Context()->FillPolygon(*FFill, APolygon);
    }
    if (StrokePaints())
        Context()->DrawPolygon(*FStroke, APolygon);
}

// A path knows its own bounds, so the texture needs no temporary shape here. APathMode affects the
// fill and the outline but not the texture.
void TRurGraphics::DrawPath(const TRurGraphicsPath& APath, TRurGraphicsPathDrawMode APathMode)
{
    if (FFill->Kind() == gfkTexture)
        DrawTexture(APath.GetBounds());
    else if (FillPaints())
        Context()->FillPath(*FFill, APath, APathMode);
    if (StrokePaints())
        Context()->DrawPath(*FStroke, APath, APathMode);
}

void TRurGraphics::DrawArc(TPointF Center, TPointF Radius, float StartAngle, float SweepAngle)
{
    if (FillPaints()) {
        if (FFill->Kind() == gfkTexture) {
            // A temporary path with the same arc supplies the bounding rectangle for the picture.
            TRurGraphicsPath arc;
            arc.AddArc(Center, Radius, StartAngle, SweepAngle);
            DrawTexture(arc.GetBounds());
        } else {
            Context()->FillArc(*FFill, Center, Radius, StartAngle, SweepAngle);
        }
    }
    if (StrokePaints())
        Context()->DrawArc(*FStroke, Center, Radius, StartAngle, SweepAngle);
}

void TRurGraphics::DrawArc(TPoint Center, TPoint Radius, float StartAngle, float SweepAngle)
{
    DrawArc(PointToPointF(Center), PointToPointF(Radius), StartAngle, SweepAngle);
}

// The other rectangle overloads end here after conversion to floating point. ASides limits only
// the outline; the fill covers the whole rectangle.
void TRurGraphics::DrawRectangle(TRectF ARect, TRurGraphicsSides ASides, TRurGraphicsModifyRectMode AModifyRectMode)
{
    if (FFill->Kind() == gfkTexture)
        DrawTexture(ARect);
    else if (FillPaints())
        Context()->FillRect(*FFill, ARect, AModifyRectMode);
    if (StrokePaints())
        Context()->DrawRect(*FStroke, ARect, ASides, AModifyRectMode);
}

void TRurGraphics::DrawRectangle(TRectF ARect, TRurGraphicsModifyRectMode AModifyRectMode)
{
    DrawRectangle(ARect, AllSides, AModifyRectMode);
}

void TRurGraphics::DrawRectangle(const TRect& ARect, TRurGraphicsModifyRectMode AModifyRectMode)
{
    DrawRectangle(RectToRectF(ARect), AllSides, AModifyRectMode);
}

void TRurGraphics::DrawRectangle(const TRect& ARect, TRurGraphicsSides ASides,
                                 TRurGraphicsModifyRectMode AModifyRectMode)
{
    DrawRectangle(RectToRectF(ARect), ASides, AModifyRectMode);
}

void TRurGraphics::DrawRectangle(double ALeft, double ATop, double ARight, double ABottom,
                                 TRurGraphicsModifyRectMode AModifyRectMode)
{
    DrawRectangle(RectOf(ALeft, ATop, ARight, ABottom), AllSides, AModifyRectMode);
}

// The texture ignores rounding and corners and covers the full rectangle; only a plain fill and
// the outline follow them.
void TRurGraphics::DrawRoundRectangle(TRectF ARect, float ARounding, TRurGraphicsCorners ACorners,
                                      TRurGraphicsModifyRectMode AModifyRectMode)
{
    if (FFill->Kind() == gfkTexture)
        DrawTexture(ARect);
    else if (FillPaints())
        Context()->FillRoundRect(*FFill, ARect, ARounding, ACorners, AModifyRectMode);
    if (StrokePaints())
        Context()->DrawRoundRect(*FStroke, ARect, ARounding, ACorners, AModifyRectMode);
}

void TRurGraphics::DrawRoundRectangle(const TRect& ARect, float ARounding, TRurGraphicsCorners ACorners,
                                      TRurGraphicsModifyRectMode)
{
    DrawRoundRectangle(RectToRectF(ARect), ARounding, ACorners, gcrmShrinkAll);
}

void TRurGraphics::DrawEllipse(TRectF ARect, TRurGraphicsModifyRectMode AModifyRectMode)
{
    if (FFill->Kind() == gfkTexture)
        DrawTexture(ARect);
    else if (FillPaints())
        Context()->FillEllipse(*FFill, ARect, AModifyRectMode);
    if (StrokePaints())
        Context()->DrawEllipse(*FStroke, ARect, AModifyRectMode);
}

void TRurGraphics::DrawEllipse(const TRect& ARect, TRurGraphicsModifyRectMode AModifyRectMode)
{
    DrawEllipse(RectToRectF(ARect), AModifyRectMode);
}

void TRurGraphics::DrawEllipse(double ALeft, double ATop, double ARight, double ABottom,
                               TRurGraphicsModifyRectMode AModifyRectMode)
{
    DrawEllipse(RectOf(ALeft, ATop, ARight, ABottom), AModifyRectMode);
}

// There is no StrokePaints test, so the mark is requested even if Stroke is switched off; its
// colour comes from AColor.
void TRurGraphics::DrawFocusRectangle(TRectF ARect, TColor AColor, TRurGraphicsModifyRectMode AModifyRectMode)
{
    Context()->DrawFocusRectangle(*FStroke, ARect, AColor, AModifyRectMode);
}

void TRurGraphics::DrawFocusRectangle(const TRect& ARect, TColor AColor, TRurGraphicsModifyRectMode AModifyRectMode)
{
    DrawFocusRectangle(RectToRectF(ARect), AColor, AModifyRectMode);
}

void TRurGraphics::DrawFocusPath(const TRurGraphicsPath& APath, TColor AColor)
{
    Context()->DrawFocusPath(*FStroke, APath, AColor);
}

// Paints the fill's picture over ARect in the way its texture mode asks. It goes through the same
// bitmap methods that callers use, so a texture may also be an SVG document. An empty texture
// leaves the area untouched.
void TRurGraphics::DrawTexture(TRectF ARect)
{
    TRurBitmap* texture = FFill->Texture();
    if (IsBitmapEmpty(texture))
        return;
    const float w = static_cast<float>(texture->Width());
    const float h = static_cast<float>(texture->Height());
    // A picture without extent (a document with a flat view box) has nothing to place or tile.
    if (w <= 0 || h <= 0)
        return;
    const TRectF picture{0, 0, w, h};
    switch (FFill->TextureMode()) {
    case gtmOriginal: {
        // Source and destination get the same size, so the picture keeps its scale and the excess
        // is cut off. A 50 by 50 picture in an area of 30 by 80 uses its first 30 by 50.
        const TRectF dest = IntersectRectF(ARect, {ARect.Left, ARect.Top, ARect.Left + w, ARect.Top + h});
        DrawBitmapPart({0, 0, RectFWidth(dest), RectFHeight(dest)}, dest, texture);
        break;
    }
    case gtmFit:
        // The proportions are already settled by FitRectF, so aspect is off and stretch on to fill
        // that rectangle exactly, including what snapping changed.
        DrawBitmapPart(picture, SnapRectF(FitRectF(picture, ARect), false, 1), texture, false, true);
        break;
    case gtmStretch:
        // Both sides follow the area on their own, so the picture is distorted if the shapes
        // differ.
        DrawBitmapPart(picture, ARect, texture, false, true);
        break;
    case gtmCenter:
        // The rectangle comes from the picture's own size, so stretching is off: the picture keeps
        // its proportions and isn't enlarged if snapping widens the rectangle.
        DrawBitmapPart(picture, SnapRectF(CenterRectF(picture, ARect), false, 1), texture, true, false, true);
        break;
    case gtmTile: {
        // One decoding of the picture serves every tile.
        struct ReuseBitmaps {
            TRurGraphicsContext* context;
            explicit ReuseBitmaps(TRurGraphicsContext* AContext) : context(AContext) { context->BeginBitmapReuse(); }
            // Doing this in the destructor ends the reuse on every way out, also when drawing a
            // tile throws.
            ~ReuseBitmaps() { context->EndBitmapReuse(); }
            // A copy would call EndBitmapReuse a second time for one BeginBitmapReuse.
            ReuseBitmaps(const ReuseBitmaps&) = delete;
            ReuseBitmaps& operator=(const ReuseBitmaps&) = delete;
        } reuse(Context());
        // One is added for the tile that is only partly covered. With an area 100 wide and a
        // picture 40 wide the count is 3 and the loop visits 0, 40, 80 and 120.
        const int columns = static_cast<int>(std::trunc(RectFWidth(ARect) / w)) + 1;
        const int rows = static_cast<int>(std::trunc(RectFHeight(ARect) / h)) + 1;
        for (int i = 0; i <= columns; ++i)
            for (int j = 0; j <= rows; ++j) {
                const TRectF cell{ARect.Left + i * w, ARect.Top + j * h, ARect.Left + (i + 1) * w,
                                  ARect.Top + (j + 1) * h};
                // Cells that start beyond the area, such as the one at 120 above, have an empty
                // intersection and are passed over.
                const TRectF visible = IntersectRectF(cell, ARect);
                if (!IsRectFEmpty(visible))
                    DrawBitmap(TRectF{cell.Left, cell.Top, cell.Left + RectFWidth(visible), cell.Top + RectFHeight(visible)},
                               texture);
            }
        break;
    }
    }
}

// Scales the distance by the radius and compares with 1, so points on the edge count as inside.
// For a radius of 5 an offset of 3 and 3 gives 0.72, a hit, and 4 and 4 gives 1.28, a miss. The
// early return also keeps a zero radius out of the divisions.
bool TRurGraphics::PointInCircle(TPointF APoint, TPointF ACenter, float ARadius)
{
    if (ARadius <= 0)
        return false;
    const float dx = (APoint.X - ACenter.X) / ARadius;
    const float dy = (APoint.Y - ACenter.Y) / ARadius;
    return dx * dx + dy * dy <= 1;
}

bool TRurGraphics::PointInPath(TPointF APoint, const TRurGraphicsPath& APath) { return APath.IsPointVisible(APoint); }
// Whole number points are converted and sent to the floating point overload, here and in the tests
// below, so both kinds of coordinates get the same answer at the edges.
bool TRurGraphics::PointInPath(TPoint APoint, const TRurGraphicsPath& APath)
{
    return PointInPath(PointToPointF(APoint), APath);
}
bool TRurGraphics::PointInPolygon(TPointF APoint, const TRurGraphicsPathPolygon& APolygon)
{
    return IsPointInPolygon(APoint, APolygon);
}
bool TRurGraphics::PointInPolygon(TPoint APoint, const TRurGraphicsPathPolygon& APolygon)
{
    return PointInPolygon(PointToPointF(APoint), APolygon);
}
bool TRurGraphics::PointInRect(TPointF APoint, TRectF ARect) { return PtInRectF(APoint, ARect); }
bool TRurGraphics::PointInRect(TPoint APoint, const TRect& ARect)
{
    return PointInRect(PointToPointF(APoint), RectToRectF(ARect));
}
