// Graphics wrapper: stroking, filling, text and images.
#include "RurGDIPlusClasses.h"

#include <memory>
#include <new>

namespace RurGDIPlusClasses {

using namespace GdipFunctions;

// ---- Lines and outlines -----------------------------------------------------------------------------------

Status TGPGraphics::DrawLine(TGPPen* pen, float x1, float y1, float x2, float y2)
{
    // Every stroke below has this shape: the wrapper's native handle and the pen's native handle
    // go to one flat GDI+ entry point, and SetStatus takes the result before it is returned.
    // Coordinates are world units, so the transform and page unit set on the graphics apply before
    // anything reaches the surface.
    return SetStatus(GdipCall(GdipDrawLine, nativeGraphics, TGPHandles::Of(pen), x1, y1, x2, y2));
}

// The int32_t overloads go to the entry points ending in I. Overload choice follows the argument
// types, so a call mixing int and float coordinates, such as 1.0f, 2, 3, 4, fits neither version
// better and does not compile. Keep the coordinates of one call in a single type.
Status TGPGraphics::DrawLine(TGPPen* pen, int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    return SetStatus(GdipCall(GdipDrawLineI, nativeGraphics, TGPHandles::Of(pen), x1, y1, x2, y2));
}

// Unpacking the points lets the field type pick the overload: TGPPointF has float fields and
// reaches GdipDrawLine, while TGPPoint has integer fields and reaches GdipDrawLineI.
Status TGPGraphics::DrawLine(TGPPen* pen, const TGPPointF& pt1, const TGPPointF& pt2) { return DrawLine(pen, pt1.X, pt1.Y, pt2.X, pt2.Y); }
Status TGPGraphics::DrawLine(TGPPen* pen, const TGPPoint& pt1, const TGPPoint& pt2) { return DrawLine(pen, pt1.X, pt1.Y, pt2.X, pt2.Y); }

// Joins consecutive points without closing the figure, so 4 points give 3 segments. DrawPolygon
// would add the fourth, from the last point back to the first. The array is not measured here, so
// count must not exceed the number of points it really holds.
Status TGPGraphics::DrawLines(TGPPen* pen, const TGPPointF* points, int32_t count)
{
    return SetStatus(GdipCall(GdipDrawLines, nativeGraphics, TGPHandles::Of(pen), points, count));
}

Status TGPGraphics::DrawLines(TGPPen* pen, const TGPPoint* points, int32_t count)
{
    return SetStatus(GdipCall(GdipDrawLinesI, nativeGraphics, TGPHandles::Of(pen), points, count));
}

// The four numbers describe the box of the full ellipse that the arc is cut from. Angles are in
// degrees, measured clockwise from the positive x axis: start 0 and sweep 90 runs from the
// rightmost point to the bottom one. A negative sweep goes counterclockwise.
Status TGPGraphics::DrawArc(TGPPen* pen, float x, float y, float width, float height, float startAngle, float sweepAngle)
{
    return SetStatus(GdipCall(GdipDrawArc, nativeGraphics, TGPHandles::Of(pen), x, y, width, height, startAngle, sweepAngle));
}

Status TGPGraphics::DrawArc(TGPPen* pen, int32_t x, int32_t y, int32_t width, int32_t height, float startAngle,
                            float sweepAngle)
{
    return SetStatus(GdipCall(GdipDrawArcI, nativeGraphics, TGPHandles::Of(pen), x, y, width, height, startAngle, sweepAngle));
}

// Both rectangle forms pass width and height, not right and bottom edges, and let the field type
// select the float or integer version above. The angles stay float in either case.
Status TGPGraphics::DrawArc(TGPPen* pen, const TGPRectF& rect, float startAngle, float sweepAngle)
{
    return DrawArc(pen, rect.X, rect.Y, rect.Width, rect.Height, startAngle, sweepAngle);
}

Status TGPGraphics::DrawArc(TGPPen* pen, const TGPRect& rect, float startAngle, float sweepAngle)
{
    return DrawArc(pen, rect.X, rect.Y, rect.Width, rect.Height, startAngle, sweepAngle);
}

// The curve starts at point 1 and ends at point 4. Points 2 and 3 are control points that pull on
// the curve, which in general does not pass through them, so the order of the arguments matters.
Status TGPGraphics::DrawBezier(TGPPen* pen, float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4)
{
    return SetStatus(GdipCall(GdipDrawBezier, nativeGraphics, TGPHandles::Of(pen), x1, y1, x2, y2, x3, y3, x4, y4));
}

Status TGPGraphics::DrawBezier(TGPPen* pen, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3,
                               int32_t x4, int32_t y4)
{
    return SetStatus(GdipCall(GdipDrawBezierI, nativeGraphics, TGPHandles::Of(pen), x1, y1, x2, y2, x3, y3, x4, y4));
}

Status TGPGraphics::DrawBezier(TGPPen* pen, const TGPPointF& pt1, const TGPPointF& pt2, const TGPPointF& pt3,
                               const TGPPointF& pt4)
{
    return DrawBezier(pen, pt1.X, pt1.Y, pt2.X, pt2.Y, pt3.X, pt3.Y, pt4.X, pt4.Y);
}

Status TGPGraphics::DrawBezier(TGPPen* pen, const TGPPoint& pt1, const TGPPoint& pt2, const TGPPoint& pt3,
                               const TGPPoint& pt4)
{
    return DrawBezier(pen, pt1.X, pt1.Y, pt2.X, pt2.Y, pt3.X, pt3.Y, pt4.X, pt4.Y);
}

// Consecutive splines share an end point: the first takes 4 points and each further one adds 3.
// Valid counts are therefore 4, 7, 10 and so on. With 7 points, points[3] ends the first spline
// and starts the second.
Status TGPGraphics::DrawBeziers(TGPPen* pen, const TGPPointF* points, int32_t count)
{
    return SetStatus(GdipCall(GdipDrawBeziers, nativeGraphics, TGPHandles::Of(pen), points, count));
}

Status TGPGraphics::DrawBeziers(TGPPen* pen, const TGPPoint* points, int32_t count)
{
    return SetStatus(GdipCall(GdipDrawBeziersI, nativeGraphics, TGPHandles::Of(pen), points, count));
}

Status TGPGraphics::DrawRectangle(TGPPen* pen, const TGPRectF& rect) { return DrawRectangle(pen, rect.X, rect.Y, rect.Width, rect.Height); }
Status TGPGraphics::DrawRectangle(TGPPen* pen, const TGPRect& rect) { return DrawRectangle(pen, rect.X, rect.Y, rect.Width, rect.Height); }

// The outline is centred on the rectangle's edge, so it reaches past the given width. With no
// scaling, a one-pixel pen on 0, 0, 10, 10 also marks column 10 and row 10, whereas FillRectangle
// with the same numbers stops at 9. Pass width - 1 and height - 1 to frame exactly the filled
// area.
Status TGPGraphics::DrawRectangle(TGPPen* pen, float x, float y, float width, float height)
{
    return SetStatus(GdipCall(GdipDrawRectangle, nativeGraphics, TGPHandles::Of(pen), x, y, width, height));
}

Status TGPGraphics::DrawRectangle(TGPPen* pen, int32_t x, int32_t y, int32_t width, int32_t height)
{
    return SetStatus(GdipCall(GdipDrawRectangleI, nativeGraphics, TGPHandles::Of(pen), x, y, width, height));
}

// One native call strokes the whole array, which saves a transition into GDI+ per rectangle. The
// caller must make sure that rects holds at least count entries, because the pointer carries no
// length.
Status TGPGraphics::DrawRectangles(TGPPen* pen, const TGPRectF* rects, int32_t count)
{
    return SetStatus(GdipCall(GdipDrawRectangles, nativeGraphics, TGPHandles::Of(pen), rects, count));
}

Status TGPGraphics::DrawRectangles(TGPPen* pen, const TGPRect* rects, int32_t count)
{
    return SetStatus(GdipCall(GdipDrawRectanglesI, nativeGraphics, TGPHandles::Of(pen), rects, count));
}

Status TGPGraphics::DrawEllipse(TGPPen* pen, const TGPRectF& rect) { return DrawEllipse(pen, rect.X, rect.Y, rect.Width, rect.Height); }
Status TGPGraphics::DrawEllipse(TGPPen* pen, const TGPRect& rect) { return DrawEllipse(pen, rect.X, rect.Y, rect.Width, rect.Height); }

Status TGPGraphics::DrawEllipse(TGPPen* pen, float x, float y, float width, float height)
{
    return SetStatus(GdipCall(GdipDrawEllipse, nativeGraphics, TGPHandles::Of(pen), x, y, width, height));
}

Status TGPGraphics::DrawEllipse(TGPPen* pen, int32_t x, int32_t y, int32_t width, int32_t height)
{
    return SetStatus(GdipCall(GdipDrawEllipseI, nativeGraphics, TGPHandles::Of(pen), x, y, width, height));
}

// Takes the same box and angles as DrawArc but also strokes the two radii from the centre to the
// ends of the arc, giving a closed wedge.
Status TGPGraphics::DrawPie(TGPPen* pen, const TGPRectF& rect, float startAngle, float sweepAngle)
{
    return DrawPie(pen, rect.X, rect.Y, rect.Width, rect.Height, startAngle, sweepAngle);
}

Status TGPGraphics::DrawPie(TGPPen* pen, const TGPRect& rect, float startAngle, float sweepAngle)
{
    return DrawPie(pen, rect.X, rect.Y, rect.Width, rect.Height, startAngle, sweepAngle);
}

Status TGPGraphics::DrawPie(TGPPen* pen, float x, float y, float width, float height, float startAngle, float sweepAngle)
{
    return SetStatus(GdipCall(GdipDrawPie, nativeGraphics, TGPHandles::Of(pen), x, y, width, height, startAngle, sweepAngle));
}

Status TGPGraphics::DrawPie(TGPPen* pen, int32_t x, int32_t y, int32_t width, int32_t height, float startAngle,
                            float sweepAngle)
{
    return SetStatus(GdipCall(GdipDrawPieI, nativeGraphics, TGPHandles::Of(pen), x, y, width, height, startAngle, sweepAngle));
}

// GDI+ closes the figure itself by joining the last point to the first, so a triangle needs 3
// points and the first one does not have to be repeated at the end.
Status TGPGraphics::DrawPolygon(TGPPen* pen, const TGPPointF* points, int32_t count)
{
    return SetStatus(GdipCall(GdipDrawPolygon, nativeGraphics, TGPHandles::Of(pen), points, count));
}

Status TGPGraphics::DrawPolygon(TGPPen* pen, const TGPPoint* points, int32_t count)
{
    return SetStatus(GdipCall(GdipDrawPolygonI, nativeGraphics, TGPHandles::Of(pen), points, count));
}

// Strokes every figure held in the path. The path is passed by handle and keeps belonging to the
// caller, as does the pen.
Status TGPGraphics::DrawPath(TGPPen* pen, TGPGraphicsPath* path)
{
    return SetStatus(GdipCall(GdipDrawPath, nativeGraphics, TGPHandles::Of(pen), TGPHandles::Of(path)));
}

// Draws a cardinal spline that passes through every given point, unlike a Bezier curve with its
// control points off the line. Without a tension argument GDI+ uses 0.5.
Status TGPGraphics::DrawCurve(TGPPen* pen, const TGPPointF* points, int32_t count)
{
    return SetStatus(GdipCall(GdipDrawCurve, nativeGraphics, TGPHandles::Of(pen), points, count));
}

Status TGPGraphics::DrawCurve(TGPPen* pen, const TGPPoint* points, int32_t count)
{
    return SetStatus(GdipCall(GdipDrawCurveI, nativeGraphics, TGPHandles::Of(pen), points, count));
}

// Tension sets how freely the curve bends between points: 0 gives straight segments, and larger
// values give rounder ones. This is a separate entry point, not a variant of the call above with
// another default.
Status TGPGraphics::DrawCurve(TGPPen* pen, const TGPPointF* points, int32_t count, float tension)
{
    return SetStatus(GdipCall(GdipDrawCurve2, nativeGraphics, TGPHandles::Of(pen), points, count, tension));
}

Status TGPGraphics::DrawCurve(TGPPen* pen, const TGPPoint* points, int32_t count, float tension)
{
    return SetStatus(GdipCall(GdipDrawCurve2I, nativeGraphics, TGPHandles::Of(pen), points, count, tension));
}

// Draws just part of the spline, yet the points outside that part still shape its ends. The offset
// is the index of the starting point and the segment count says how many gaps to draw: offset 1
// with 2 segments runs from points[1] to points[3], so count must be at least 4.
Status TGPGraphics::DrawCurve(TGPPen* pen, const TGPPointF* points, int32_t count, int32_t offset,
                              int32_t numberOfSegments, float tension)
{
    return SetStatus(
        GdipCall(GdipDrawCurve3, nativeGraphics, TGPHandles::Of(pen), points, count, offset, numberOfSegments, tension));
}

Status TGPGraphics::DrawCurve(TGPPen* pen, const TGPPoint* points, int32_t count, int32_t offset,
                              int32_t numberOfSegments, float tension)
{
    return SetStatus(
        GdipCall(GdipDrawCurve3I, nativeGraphics, TGPHandles::Of(pen), points, count, offset, numberOfSegments, tension));
}

// Like DrawCurve, but the spline continues from the last point back to the first and is smooth
// there too. GDI+ needs at least 3 points for it.
Status TGPGraphics::DrawClosedCurve(TGPPen* pen, const TGPPointF* points, int32_t count)
{
    return SetStatus(GdipCall(GdipDrawClosedCurve, nativeGraphics, TGPHandles::Of(pen), points, count));
}

Status TGPGraphics::DrawClosedCurve(TGPPen* pen, const TGPPoint* points, int32_t count)
{
    return SetStatus(GdipCall(GdipDrawClosedCurveI, nativeGraphics, TGPHandles::Of(pen), points, count));
}

Status TGPGraphics::DrawClosedCurve(TGPPen* pen, const TGPPointF* points, int32_t count, float tension)
{
    return SetStatus(GdipCall(GdipDrawClosedCurve2, nativeGraphics, TGPHandles::Of(pen), points, count, tension));
}

Status TGPGraphics::DrawClosedCurve(TGPPen* pen, const TGPPoint* points, int32_t count, float tension)
{
    return SetStatus(GdipCall(GdipDrawClosedCurve2I, nativeGraphics, TGPHandles::Of(pen), points, count, tension));
}

// ---- Fills --------------------------------------------------------------------------------------------------

Status TGPGraphics::Clear(ARGB color) { return SetStatus(GdipCall(GdipGraphicsClear, nativeGraphics, color)); }

// The rectangle forms again only unpack their fields, so the float or integer type of the
// rectangle decides which of the two versions below runs.
Status TGPGraphics::FillRectangle(TGPBrush* brush, const TGPRectF& rect) { return FillRectangle(brush, rect.X, rect.Y, rect.Width, rect.Height); }
Status TGPGraphics::FillRectangle(TGPBrush* brush, const TGPRect& rect) { return FillRectangle(brush, rect.X, rect.Y, rect.Width, rect.Height); }

// Covers the interior and draws no border. A filled and framed box therefore takes two calls, with
// the fill first, since a later fill would paint over the inner half of the pen's line.
Status TGPGraphics::FillRectangle(TGPBrush* brush, float x, float y, float width, float height)
{
    return SetStatus(GdipCall(GdipFillRectangle, nativeGraphics, TGPHandles::Of(brush), x, y, width, height));
}

Status TGPGraphics::FillRectangle(TGPBrush* brush, int32_t x, int32_t y, int32_t width, int32_t height)
{
    return SetStatus(GdipCall(GdipFillRectangleI, nativeGraphics, TGPHandles::Of(brush), x, y, width, height));
}

// The brush is shared by the whole array. Gradient and texture brushes are positioned in world
// space, not per rectangle, so the pattern runs on across the separate boxes instead of restarting
// in each one.
Status TGPGraphics::FillRectangles(TGPBrush* brush, const TGPRectF* rects, int32_t count)
{
    return SetStatus(GdipCall(GdipFillRectangles, nativeGraphics, TGPHandles::Of(brush), rects, count));
}

Status TGPGraphics::FillRectangles(TGPBrush* brush, const TGPRect* rects, int32_t count)
{
    return SetStatus(GdipCall(GdipFillRectanglesI, nativeGraphics, TGPHandles::Of(brush), rects, count));
}

// The fill mode matters when edges cross. For a five-pointed star drawn as one line, the alternate
// mode leaves the middle pentagon empty because a ray from it crosses two edges, while the winding
// mode fills it because both edges turn the same way.
Status TGPGraphics::FillPolygon(TGPBrush* brush, const TGPPointF* points, int32_t count, FillMode fillMode)
{
    return SetStatus(GdipCall(GdipFillPolygon, nativeGraphics, TGPHandles::Of(brush), points, count, fillMode));
}

Status TGPGraphics::FillPolygon(TGPBrush* brush, const TGPPoint* points, int32_t count, FillMode fillMode)
{
    return SetStatus(GdipCall(GdipFillPolygonI, nativeGraphics, TGPHandles::Of(brush), points, count, fillMode));
}

Status TGPGraphics::FillEllipse(TGPBrush* brush, const TGPRectF& rect) { return FillEllipse(brush, rect.X, rect.Y, rect.Width, rect.Height); }
Status TGPGraphics::FillEllipse(TGPBrush* brush, const TGPRect& rect) { return FillEllipse(brush, rect.X, rect.Y, rect.Width, rect.Height); }

Status TGPGraphics::FillEllipse(TGPBrush* brush, float x, float y, float width, float height)
{
    return SetStatus(GdipCall(GdipFillEllipse, nativeGraphics, TGPHandles::Of(brush), x, y, width, height));
}

Status TGPGraphics::FillEllipse(TGPBrush* brush, int32_t x, int32_t y, int32_t width, int32_t height)
{
    return SetStatus(GdipCall(GdipFillEllipseI, nativeGraphics, TGPHandles::Of(brush), x, y, width, height));
}

// The box is that of the whole ellipse and the angles are in degrees clockwise from the positive x
// axis, exactly as for DrawPie, so the same arguments fill and outline the same wedge.
Status TGPGraphics::FillPie(TGPBrush* brush, const TGPRectF& rect, float startAngle, float sweepAngle)
{
    return FillPie(brush, rect.X, rect.Y, rect.Width, rect.Height, startAngle, sweepAngle);
}

Status TGPGraphics::FillPie(TGPBrush* brush, const TGPRect& rect, float startAngle, float sweepAngle)
{
    return FillPie(brush, rect.X, rect.Y, rect.Width, rect.Height, startAngle, sweepAngle);
}

Status TGPGraphics::FillPie(TGPBrush* brush, float x, float y, float width, float height, float startAngle,
                            float sweepAngle)
{
    return SetStatus(
        GdipCall(GdipFillPie, nativeGraphics, TGPHandles::Of(brush), x, y, width, height, startAngle, sweepAngle));
}

Status TGPGraphics::FillPie(TGPBrush* brush, int32_t x, int32_t y, int32_t width, int32_t height, float startAngle,
                            float sweepAngle)
{
    return SetStatus(
        GdipCall(GdipFillPieI, nativeGraphics, TGPHandles::Of(brush), x, y, width, height, startAngle, sweepAngle));
}

// Fills the interior of the path using the fill mode stored in the path itself, which is why no
// mode is passed here. Open figures are filled as if a straight line closed them, but the path is
// not changed.
Status TGPGraphics::FillPath(TGPBrush* brush, TGPGraphicsPath* path)
{
    return SetStatus(GdipCall(GdipFillPath, nativeGraphics, TGPHandles::Of(brush), TGPHandles::Of(path)));
}

// Without further arguments GDI+ uses the alternate fill mode and a tension of 0.5. Use the longer
// overload to choose either of them.
Status TGPGraphics::FillClosedCurve(TGPBrush* brush, const TGPPointF* points, int32_t count)
{
    return SetStatus(GdipCall(GdipFillClosedCurve, nativeGraphics, TGPHandles::Of(brush), points, count));
}

Status TGPGraphics::FillClosedCurve(TGPBrush* brush, const TGPPoint* points, int32_t count)
{
    return SetStatus(GdipCall(GdipFillClosedCurveI, nativeGraphics, TGPHandles::Of(brush), points, count));
}

Status TGPGraphics::FillClosedCurve(TGPBrush* brush, const TGPPointF* points, int32_t count, FillMode fillMode,
                                    float tension)
{
    // The native function takes tension before fill mode, the reverse of this method's own
    // parameter order. Keep the swap: both values are numeric, so a wrong order may be easy to
    // miss when reading.
    return SetStatus(
        GdipCall(GdipFillClosedCurve2, nativeGraphics, TGPHandles::Of(brush), points, count, tension, fillMode));
}

Status TGPGraphics::FillClosedCurve(TGPBrush* brush, const TGPPoint* points, int32_t count, FillMode fillMode,
                                    float tension)
{
    return SetStatus(
        GdipCall(GdipFillClosedCurve2I, nativeGraphics, TGPHandles::Of(brush), points, count, tension, fillMode));
}

// A region has no outline of its own, so there is a fill for it but no matching draw method. Its
// area is still limited by the clip set on the graphics.
Status TGPGraphics::FillRegion(TGPBrush* brush, TGPRegion* region)
{
    return SetStatus(GdipCall(GdipFillRegion, nativeGraphics, TGPHandles::Of(brush), TGPHandles::Of(region)));
}

// ---- Text ---------------------------------------------------------------------------------------------------

Status TGPGraphics::DrawString(const String& text, TGPFont* font, const TGPRectF& layoutRect,
                               TGPStringFormat* stringFormat, TGPBrush* brush)
{
    // Passes the full length of the text, so the whole string is drawn, including anything after
    // an embedded null character that a terminator-based length would cut off.
    return DrawString(text, int32_t(text.size()), font, layoutRect, stringFormat, brush);
}

Status TGPGraphics::DrawString(const String& text, int32_t length, TGPFont* font, const TGPRectF& layoutRect,
                               TGPStringFormat* stringFormat, TGPBrush* brush)
{
    // The requested length goes through TextUnitsToRead together with the string before GDI+ sees
    // it, and the measuring methods do the same. Keep both sides alike, or text would be measured
    // over a different stretch than is drawn.
    return SetStatus(GdipCall(GdipDrawString, nativeGraphics, text.c_str(), TextUnitsToRead(text, length),
                              TGPHandles::Of(font), &layoutRect, TGPHandles::Of(stringFormat), TGPHandles::Of(brush)));
}

Status TGPGraphics::DrawString(const String& text, int32_t length, TGPFont* font, const TGPPointF& origin,
                               TGPBrush* brush)
{
    // A layout rectangle of zero width and height tells GDI+ that there is no limit in either
    // direction, so the text starts at the origin and is neither wrapped nor clipped to a box.
    return DrawString(text, length, font, MakeRectF(origin.X, origin.Y, 0, 0), nullptr, brush);
}

Status TGPGraphics::DrawString(const String& text, int32_t length, TGPFont* font, const TGPPointF& origin,
                               TGPStringFormat* stringFormat, TGPBrush* brush)
{
    // With a format given, its alignment is relative to the origin: since the box has no width,
    // centred text is centred on origin.X instead of starting there.
    return DrawString(text, length, font, MakeRectF(origin.X, origin.Y, 0, 0), stringFormat, brush);
}

// This is the overload that does the native call; the other MeasureString versions end up here.
// The layout rectangle limits wrapping, and boundingBox receives the area used. The two counters
// report how many characters and lines fitted, which tells a caller whether the text was cut off.
Status TGPGraphics::MeasureString(const String& text, int32_t length, TGPFont* font, const TGPRectF& layoutRect,
                                  TGPStringFormat* stringFormat, TGPRectF& boundingBox, int32_t* codepointsFitted,
                                  int32_t* linesFilled)
{
    return SetStatus(GdipCall(GdipMeasureString, nativeGraphics, text.c_str(), TextUnitsToRead(text, length),
                              TGPHandles::Of(font), &layoutRect, TGPHandles::Of(stringFormat), &boundingBox,
                              codepointsFitted, linesFilled));
}

Status TGPGraphics::MeasureString(const String& text, int32_t length, TGPFont* font, const TGPSizeF& layoutRectSize,
                                  TGPStringFormat* stringFormat, TGPSizeF& size, int32_t* codepointsFitted,
                                  int32_t* linesFilled)
{
    // The box is measured from 0, 0 because only its extent is wanted. For a layout size of 200 by
    // 50 and text that takes 120 by 18, size becomes 120 by 18 and the box's position is dropped.
    TGPRectF boundingBox{};
    Status status = MeasureString(text, length, font, MakeRectF(0, 0, layoutRectSize.Width, layoutRectSize.Height),
                                  stringFormat, boundingBox, codepointsFitted, linesFilled);
    // The caller's size is overwritten only on success, so after a failure it keeps its earlier
    // value and must not be taken as a measurement.
    if (status == Ok)
        size = MakeSizeF(boundingBox.Width, boundingBox.Height);
    return status;
}

Status TGPGraphics::MeasureString(const String& text, int32_t length, TGPFont* font, const TGPPointF& origin,
                                  TGPStringFormat* stringFormat, TGPRectF& boundingBox)
{
    // The zero-sized box leaves the text unbounded, matching the origin form of DrawString, so the
    // result describes what that method would draw. The two trailing counters are left to their
    // default arguments.
    return MeasureString(text, length, font, MakeRectF(origin.X, origin.Y, 0, 0), stringFormat, boundingBox);
}

Status TGPGraphics::MeasureString(const String& text, int32_t length, TGPFont* font, const TGPRectF& layoutRect,
                                  TGPRectF& boundingBox)
{
    return MeasureString(text, length, font, layoutRect, nullptr, boundingBox);
}

Status TGPGraphics::MeasureString(const String& text, int32_t length, TGPFont* font, const TGPPointF& origin,
                                  TGPRectF& boundingBox)
{
    return MeasureString(text, length, font, MakeRectF(origin.X, origin.Y, 0, 0), nullptr, boundingBox);
}

// Finds the area taken up by selected stretches of the text. The stretches are set beforehand on
// stringFormat, and the area of range i is written into regions[i]. The caller creates the region
// objects and keeps owning them; this method only alters their shape. With 3 regions and a
// regionCount of 2, the third stays untouched.
Status TGPGraphics::MeasureCharacterRanges(const String& text, int32_t length, TGPFont* font,
                                           const TGPRectF& layoutRect, TGPStringFormat* stringFormat,
                                           int32_t regionCount, const std::vector<TGPRegion*>& regions)
{
    // More regions claimed than given would have the platform fill handles past the caller's list.
    if (regionCount <= 0 || size_t(regionCount) > regions.size())
        return InvalidParameter;
    // GDI+ wants a plain array of native handles, not wrapper objects, so a temporary one is
    // built. The non-throwing new turns a failed allocation into an OutOfMemory status instead of
    // an exception, in keeping with the status results used elsewhere.
    std::unique_ptr<void*[]> handles(new (std::nothrow) void*[regionCount]);
    if (!handles)
        return SetStatus(OutOfMemory);
    for (int32_t i = 0; i < regionCount; ++i)
        handles[i] = TGPHandles::Of(regions[size_t(i)]);
    // The regions are filled through their handles during this call, so nothing has to be copied
    // back afterwards. The unique_ptr then frees the handle array alone, not the regions behind
    // it.
    return SetStatus(GdipCall(GdipMeasureCharacterRanges, nativeGraphics, text.c_str(),
                              TextUnitsToRead(text, length), TGPHandles::Of(font), layoutRect,
                              TGPHandles::Of(stringFormat), regionCount, handles.get()));
}

// Draws characters at positions supplied by the caller, with no layout rectangle, wrapping or
// string format. Text is a raw array of 16-bit units and length goes to GDI+ unchanged, without
// the TextUnitsToRead step that DrawString uses. The flags also decide how text and positions are
// read, so they must fit the arrays passed.
Status TGPGraphics::DrawDriverString(const uint16_t* text, int32_t length, TGPFont* font, TGPBrush* brush,
                                     const TGPPointF* positions, int32_t flags, TGPMatrix* matrix)
{
    return SetStatus(GdipCall(GdipDrawDriverString, nativeGraphics, text, length, TGPHandles::Of(font),
                              TGPHandles::Of(brush), positions, flags, TGPHandles::Of(matrix)));
}

// Counterpart of DrawDriverString: pass the same text, positions, flags and matrix to both,
// otherwise the box will not match what is drawn.
Status TGPGraphics::MeasureDriverString(const uint16_t* text, int32_t length, TGPFont* font,
                                        const TGPPointF* positions, int32_t flags, TGPMatrix* matrix,
                                        TGPRectF& boundingBox)
{
    return SetStatus(GdipCall(GdipMeasureDriverString, nativeGraphics, text, length, TGPHandles::Of(font), positions,
                              flags, TGPHandles::Of(matrix), &boundingBox));
}

// ---- Images -------------------------------------------------------------------------------------------------

Status TGPGraphics::DrawCachedBitmap(TGPCachedBitmap* cb, int32_t x, int32_t y)
{
    // A cached bitmap is stored in the format of the device it was made for, which makes it quick
    // to draw. GDI+ refuses it when the display format has changed since, and under transforms
    // other than translation, so callers should check the status and be ready to rebuild it.
    return SetStatus(GdipCall(GdipDrawCachedBitmap, nativeGraphics, TGPHandles::Of(cb), x, y));
}

Status TGPGraphics::DrawImage(TGPImage* image, const TGPPointF& point) { return DrawImage(image, point.X, point.Y); }
Status TGPGraphics::DrawImage(TGPImage* image, const TGPPoint& point) { return DrawImage(image, point.X, point.Y); }

// With no size given, GDI+ keeps the image's physical size, which depends on resolution. An image
// 300 pixels wide at 96 dpi covers 600 pixels on a 192 dpi surface. Pass width and height to get a
// fixed size.
Status TGPGraphics::DrawImage(TGPImage* image, float x, float y)
{
    return SetStatus(GdipCall(GdipDrawImage, nativeGraphics, TGPHandles::Of(image), x, y));
}

Status TGPGraphics::DrawImage(TGPImage* image, int32_t x, int32_t y)
{
    return SetStatus(GdipCall(GdipDrawImageI, nativeGraphics, TGPHandles::Of(image), x, y));
}

Status TGPGraphics::DrawImage(TGPImage* image, const TGPRectF& rect) { return DrawImage(image, rect.X, rect.Y, rect.Width, rect.Height); }
Status TGPGraphics::DrawImage(TGPImage* image, const TGPRect& rect) { return DrawImage(image, rect.X, rect.Y, rect.Width, rect.Height); }

// The whole image is stretched to the given size, whatever its own resolution. The aspect ratio is
// not preserved, so the caller has to work out matching numbers.
Status TGPGraphics::DrawImage(TGPImage* image, float x, float y, float width, float height)
{
    return SetStatus(GdipCall(GdipDrawImageRect, nativeGraphics, TGPHandles::Of(image), x, y, width, height));
}

Status TGPGraphics::DrawImage(TGPImage* image, int32_t x, int32_t y, int32_t width, int32_t height)
{
    return SetStatus(GdipCall(GdipDrawImageRectI, nativeGraphics, TGPHandles::Of(image), x, y, width, height));
}

Status TGPGraphics::DrawImage(TGPImage* image, const TGPPointF* destPoints, int32_t count)
{
    // Three points stand for the upper-left, upper-right and lower-left corners of a
    // parallelogram, and GDI+ derives the fourth: 0,0 with 100,0 and 20,50 puts it at 120,50.
    // Other counts than 3 or 4, or a null array, are turned down before any native call, and
    // SetStatus makes this look like a GDI+ failure to the caller.
    if ((count != 3 && count != 4) || !destPoints)
        return SetStatus(InvalidParameter);
    return SetStatus(GdipCall(GdipDrawImagePoints, nativeGraphics, TGPHandles::Of(image), destPoints, count));
}

Status TGPGraphics::DrawImage(TGPImage* image, const TGPPoint* destPoints, int32_t count)
{
    if ((count != 3 && count != 4) || !destPoints)
        return SetStatus(InvalidParameter);
    return SetStatus(GdipCall(GdipDrawImagePointsI, nativeGraphics, TGPHandles::Of(image), destPoints, count));
}

// Draws just the source portion at x, y. The source numbers are in srcUnit, while x and y are in
// the units of the graphics. No target size is given, so the portion keeps its natural size.
Status TGPGraphics::DrawImage(TGPImage* image, float x, float y, float srcx, float srcy, float srcwidth,
                              float srcheight, Unit_ srcUnit)
{
    return SetStatus(GdipCall(GdipDrawImagePointRect, nativeGraphics, TGPHandles::Of(image), x, y, srcx, srcy,
                              srcwidth, srcheight, srcUnit));
}

Status TGPGraphics::DrawImage(TGPImage* image, int32_t x, int32_t y, int32_t srcx, int32_t srcy, int32_t srcwidth,
                              int32_t srcheight, Unit_ srcUnit)
{
    return SetStatus(GdipCall(GdipDrawImagePointRectI, nativeGraphics, TGPHandles::Of(image), x, y, srcx, srcy,
                              srcwidth, srcheight, srcUnit));
}

// Maps a source portion onto a target rectangle and scales as needed: a 50 by 50 source into a 100
// by 100 target is doubled. GDI+ calls the callback now and then while drawing, and a TRUE result
// from it stops the drawing early. The callbackData pointer is handed to it unchanged and must
// stay valid until this method returns.
Status TGPGraphics::DrawImage(TGPImage* image, const TGPRectF& destRect, float srcx, float srcy, float srcwidth,
                              float srcheight, Unit_ srcUnit, TGPImageAttributes* imageAttributes,
                              ImageAbort callback, void* callbackData)
{
    return SetStatus(GdipCall(GdipDrawImageRectRect, nativeGraphics, TGPHandles::Of(image), destRect.X, destRect.Y,
                              destRect.Width, destRect.Height, srcx, srcy, srcwidth, srcheight, srcUnit,
                              TGPHandles::Of(imageAttributes), callback, callbackData));
}

Status TGPGraphics::DrawImage(TGPImage* image, const TGPRect& destRect, int32_t srcx, int32_t srcy, int32_t srcwidth,
                              int32_t srcheight, Unit_ srcUnit, TGPImageAttributes* imageAttributes,
                              ImageAbort callback, void* callbackData)
{
    return SetStatus(GdipCall(GdipDrawImageRectRectI, nativeGraphics, TGPHandles::Of(image), destRect.X, destRect.Y,
                              destRect.Width, destRect.Height, srcx, srcy, srcwidth, srcheight, srcUnit,
                              TGPHandles::Of(imageAttributes), callback, callbackData));
}

// Combines the parallelogram target with a source portion, so an image part can be cropped,
// sheared and recoloured through imageAttributes in one step. The points have the same corner
// order as in the short form.
Status TGPGraphics::DrawImage(TGPImage* image, const TGPPointF* destPoints, int32_t count, float srcx, float srcy,
                              float srcwidth, float srcheight, Unit_ srcUnit, TGPImageAttributes* imageAttributes,
                              ImageAbort callback, void* callbackData)
{
    return SetStatus(GdipCall(GdipDrawImagePointsRect, nativeGraphics, TGPHandles::Of(image), destPoints, count, srcx,
                              srcy, srcwidth, srcheight, srcUnit, TGPHandles::Of(imageAttributes), callback,
                              callbackData));
}

Status TGPGraphics::DrawImage(TGPImage* image, const TGPPoint* destPoints, int32_t count, int32_t srcx, int32_t srcy,
                              int32_t srcwidth, int32_t srcheight, Unit_ srcUnit, TGPImageAttributes* imageAttributes,
                              ImageAbort callback, void* callbackData)
{
    return SetStatus(GdipCall(GdipDrawImagePointsRectI, nativeGraphics, TGPHandles::Of(image), destPoints, count, srcx,
                              srcy, srcwidth, srcheight, srcUnit, TGPHandles::Of(imageAttributes), callback,
                              callbackData));
}

} // namespace RurGDIPlusClasses
