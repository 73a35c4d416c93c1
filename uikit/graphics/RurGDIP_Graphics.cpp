// The drawing surface of the statically imported wrapper set: transforms, modes, lines, fills,
// images and clipping (text is in RurGDIP_GraphicsText.cpp).
#include "RurGDIPFlat.h"

namespace RurGDIP {

// Keeps the device context as well as the GDI+ object built on it. The destructor does not release
// the context, so that stays with whoever obtained it.
TGPGraphics::TGPGraphics(HDC hdc) : FDeviceContext(hdc) { lastResult = GdipCreateFromHDC(hdc, &nativeGraphics); }

TGPGraphics::TGPGraphics(TGPImage* image)
{
    // With a null image no GDI+ call is made, and the status and handle keep their initial values.
    if (image)
        lastResult = GdipGetImageGraphicsContext(NativeOf(image), &nativeGraphics);
}

TGPGraphics::~TGPGraphics()
{
    // Must come before the delete: as a member, the font would otherwise be destroyed only after
    // this body, when the native graphics is already gone.
    FCachedFont.reset();
    GdipDeleteGraphics(nativeGraphics);
}

// Returns an object even if the context could not be created, so check its status rather than the
// pointer.
std::unique_ptr<TGPGraphics> TGPGraphics::FromImage(TGPImage* image) { return std::make_unique<TGPGraphics>(image); }

// The intention decides whether GDI+ only starts the pending drawing or also waits for it to
// finish. The status is not recorded.
void TGPGraphics::Flush(FlushIntention intention) { GdipFlush(nativeGraphics, intention); }

// Replaces pixels instead of blending over them: colour 0 makes an image with alpha fully
// transparent, where a fill with that colour would change nothing.
TStatus TGPGraphics::Clear(ARGB color) { return SetStatus(GdipGraphicsClear(nativeGraphics, color)); }

// Until ReleaseHDC is called, GDI+ calls on this graphics fail with ObjectBusy, so keep the span
// between the two short. Returns null if no context was obtained.
HDC TGPGraphics::GetHDC()
{
    HDC hdc = nullptr;
    SetStatus(GdipGetDC(nativeGraphics, &hdc));
    return hdc;
}

void TGPGraphics::ReleaseHDC(HDC hdc) { SetStatus(GdipReleaseDC(nativeGraphics, hdc)); }

// Lends the graphics' device context to a canvas for the lifetime of this object. During that time
// draw through the canvas, not through the graphics. The parameter hides the member of the same
// name, so the GetHDC call does not depend on the member being set.
TGPGraphicsCanvas::TGPGraphicsCanvas(TGPGraphics& graphics) : graphics(graphics), dc(graphics.GetHDC())
{
    canvas.SetHandle(dc);
}

TGPGraphicsCanvas::~TGPGraphicsCanvas()
{
    // The canvas lets go first, so that it does not hold a context that has been given back. The
    // graphics must still exist here, because only a reference to it is kept.
    canvas.SetHandle(nullptr);
    graphics.ReleaseHDC(dc);
}

// Replaces the world transform, while MultiplyTransform combines with the current one.
TStatus TGPGraphics::SetTransform(const TGPMatrix* matrix)
{
    return SetStatus(GdipSetWorldTransform(nativeGraphics, NativeOf(matrix)));
}

TStatus TGPGraphics::ResetTransform() { return SetStatus(GdipResetWorldTransform(nativeGraphics)); }

TStatus TGPGraphics::MultiplyTransform(const TGPMatrix* matrix, MatrixOrder order)
{
    return SetStatus(GdipMultiplyWorldTransform(nativeGraphics, NativeOf(matrix), order));
}

// With prepend, later drawing is moved along axes that are already scaled or rotated: after a
// scale by 2, a shift by 5 moves it 10 device pixels. With append the shift is 5.
TStatus TGPGraphics::TranslateTransform(float dx, float dy, MatrixOrder order)
{
    return SetStatus(GdipTranslateWorldTransform(nativeGraphics, dx, dy, order));
}

// Turns about the current origin, in degrees. To turn about another point, translate there first
// and then rotate, both with prepend.
TStatus TGPGraphics::RotateTransform(float angle, MatrixOrder order)
{
    return SetStatus(GdipRotateWorldTransform(nativeGraphics, angle, order));
}

// Pens of this wrapper use world units, so their lines grow thicker along with the shapes.
TStatus TGPGraphics::ScaleTransform(float sx, float sy, MatrixOrder order)
{
    return SetStatus(GdipScaleWorldTransform(nativeGraphics, sx, sy, order));
}

TStatus TGPGraphics::SetTextRenderingHint(TextRenderingHint newMode)
{
    return SetStatus(GdipSetTextRenderingHint(nativeGraphics, newMode));
}

// A failed call returns the zero value, TextRenderingHintSystemDefault, which is also a valid
// setting.
TextRenderingHint TGPGraphics::GetTextRenderingHint()
{
    TextRenderingHint hint{};
    SetStatus(GdipGetTextRenderingHint(nativeGraphics, &hint));
    return hint;
}

TStatus TGPGraphics::SetSmoothingMode(SmoothingMode smoothingMode)
{
    return SetStatus(GdipSetSmoothingMode(nativeGraphics, smoothingMode));
}

SmoothingMode TGPGraphics::GetSmoothingMode()
{
    SmoothingMode mode{};
    // Reports failure through the value itself, unlike the neighbouring getters. The zero value
    // would read as the default mode, so the invalid one is returned instead; do not pass it back
    // to SetSmoothingMode.
    if (SetStatus(GdipGetSmoothingMode(nativeGraphics, &mode)) != Ok)
        return SmoothingModeInvalid;
    return mode;
}

TStatus TGPGraphics::SetCompositingQuality(CompositingQuality compositingQuality)
{
    return SetStatus(GdipSetCompositingQuality(nativeGraphics, compositingQuality));
}

// On failure this gives CompositingQualityDefault, so a caller that saves and restores the quality
// should check the status.
CompositingQuality TGPGraphics::GetCompositingQuality()
{
    CompositingQuality quality{};
    SetStatus(GdipGetCompositingQuality(nativeGraphics, &quality));
    return quality;
}

TStatus TGPGraphics::DrawLine(const TGPPen* pen, float x1, float y1, float x2, float y2)
{
    return SetStatus(GdipDrawLine(nativeGraphics, NativeOf(pen), x1, y1, x2, y2));
}

TStatus TGPGraphics::DrawRectangle(const TGPPen* pen, const TGPRectF& rect)
{
    return DrawRectangle(pen, rect.X, rect.Y, rect.Width, rect.Height);
}

// The outline runs along x + width and y + height. A one pixel pen on 0, 0, 10, 10 therefore
// touches 11 columns, 0 to 10, where FillRectangle covers 10.
TStatus TGPGraphics::DrawRectangle(const TGPPen* pen, float x, float y, float width, float height)
{
    return SetStatus(GdipDrawRectangle(nativeGraphics, NativeOf(pen), x, y, width, height));
}

TStatus TGPGraphics::DrawEllipse(const TGPPen* pen, const TGPRectF& rect)
{
    return DrawEllipse(pen, rect.X, rect.Y, rect.Width, rect.Height);
}

TStatus TGPGraphics::DrawEllipse(const TGPPen* pen, float x, float y, float width, float height)
{
    return SetStatus(GdipDrawEllipse(nativeGraphics, NativeOf(pen), x, y, width, height));
}

// Integer members select the int overload, so this does not go through the float version.
TStatus TGPGraphics::DrawEllipse(const TGPPen* pen, const TGPRect& rect)
{
    return DrawEllipse(pen, rect.X, rect.Y, rect.Width, rect.Height);
}

TStatus TGPGraphics::DrawEllipse(const TGPPen* pen, int x, int y, int width, int height)
{
    return SetStatus(GdipDrawEllipseI(nativeGraphics, NativeOf(pen), x, y, width, height));
}

TStatus TGPGraphics::DrawArc(const TGPPen* pen, const TGPRectF& rect, float startAngle, float sweepAngle)
{
    return DrawArc(pen, rect.X, rect.Y, rect.Width, rect.Height, startAngle, sweepAngle);
}

// The rectangle bounds the whole ellipse of which the arc is a part; a negative sweep runs
// anticlockwise.
TStatus TGPGraphics::DrawArc(const TGPPen* pen, float x, float y, float width, float height, float startAngle,
                             float sweepAngle)
{
    return SetStatus(GdipDrawArc(nativeGraphics, NativeOf(pen), x, y, width, height, startAngle, sweepAngle));
}

TStatus TGPGraphics::DrawBezier(const TGPPen* pen, const TGPPointF& pt1, const TGPPointF& pt2, const TGPPointF& pt3,
                                const TGPPointF& pt4)
{
    return DrawBezier(pen, pt1.X, pt1.Y, pt2.X, pt2.Y, pt3.X, pt3.Y, pt4.X, pt4.Y);
}

TStatus TGPGraphics::DrawBezier(const TGPPen* pen, float x1, float y1, float x2, float y2, float x3, float y3, float x4,
                                float y4)
{
    return SetStatus(GdipDrawBezier(nativeGraphics, NativeOf(pen), x1, y1, x2, y2, x3, y3, x4, y4));
}

// Segments share their end points, so the count must be one more than a multiple of three: 4
// points for one curve, 7 for two.
TStatus TGPGraphics::DrawBeziers(const TGPPen* pen, const TGPPointF* points, int count)
{
    return SetStatus(GdipDrawBeziers(nativeGraphics, NativeOf(pen), points, count));
}

TStatus TGPGraphics::DrawPath(const TGPPen* pen, const TGPGraphicsPath* path)
{
    return SetStatus(GdipDrawPath(nativeGraphics, NativeOf(pen), NativeOf(path)));
}

TStatus TGPGraphics::FillRectangle(const TGPBrush* brush, const TGPRectF& rect)
{
    return FillRectangle(brush, rect.X, rect.Y, rect.Width, rect.Height);
}

// Rectangles that meet at an edge do not overlap: a width of 10 from 0 ends where one starting at
// 10 begins.
TStatus TGPGraphics::FillRectangle(const TGPBrush* brush, float x, float y, float width, float height)
{
    return SetStatus(GdipFillRectangle(nativeGraphics, NativeOf(brush), x, y, width, height));
}

TStatus TGPGraphics::FillEllipse(const TGPBrush* brush, const TGPRectF& rect)
{
    return FillEllipse(brush, rect.X, rect.Y, rect.Width, rect.Height);
}

TStatus TGPGraphics::FillEllipse(const TGPBrush* brush, float x, float y, float width, float height)
{
    return SetStatus(GdipFillEllipse(nativeGraphics, NativeOf(brush), x, y, width, height));
}

TStatus TGPGraphics::FillEllipse(const TGPBrush* brush, const TGPRect& rect)
{
    return FillEllipse(brush, rect.X, rect.Y, rect.Width, rect.Height);
}

TStatus TGPGraphics::FillEllipse(const TGPBrush* brush, int x, int y, int width, int height)
{
    return SetStatus(GdipFillEllipseI(nativeGraphics, NativeOf(brush), x, y, width, height));
}

// The fill mode matters when the outline crosses itself. For a five-pointed star drawn in one
// stroke, alternate leaves the middle empty and winding fills it.
TStatus TGPGraphics::FillPolygon(const TGPBrush* brush, const TGPPointF* points, int count, FillMode fillMode)
{
    return SetStatus(GdipFillPolygon(nativeGraphics, NativeOf(brush), points, count, fillMode));
}

TStatus TGPGraphics::FillPolygon(const TGPBrush* brush, const TGPPoint* points, int count, FillMode fillMode)
{
    return SetStatus(GdipFillPolygonI(nativeGraphics, NativeOf(brush), points, count, fillMode));
}

// The fill mode comes from the path itself. Open figures are filled as if closed, without changing
// the path.
TStatus TGPGraphics::FillPath(const TGPBrush* brush, const TGPGraphicsPath* path)
{
    return SetStatus(GdipFillPath(nativeGraphics, NativeOf(brush), NativeOf(path)));
}

// Without a size GDI+ uses the image's physical size: 96 pixels at 96 per inch cover 192 pixels on
// a surface of 192 per inch. Use DrawImageRect to fix the size in pixels.
TStatus TGPGraphics::DrawImage(const TGPImage* image, int x, int y)
{
    return SetStatus(GdipDrawImageI(nativeGraphics, NativeOf(image), x, y));
}

TStatus TGPGraphics::DrawImage(const TGPImage* image, const TGPRectF& rect)
{
    return DrawImage(image, rect.X, rect.Y, rect.Width, rect.Height);
}

// Stretches the image to the given size, so its own resolution plays no part.
TStatus TGPGraphics::DrawImage(const TGPImage* image, float x, float y, float width, float height)
{
    return SetStatus(GdipDrawImageRect(nativeGraphics, NativeOf(image), x, y, width, height));
}

// Draws the source part, measured in srcUnit, scaled to fit destRect. GDI+ calls the callback with
// callbackData during drawing, and a true result stops it, so the data must stay valid until this
// returns.
TStatus TGPGraphics::DrawImage(const TGPImage* image, const TGPRectF& destRect, float srcx, float srcy, float srcwidth,
                               float srcheight, Unit_ srcUnit, const TGPImageAttributes* imageAttributes,
                               DrawImageAbort callback, void* callbackData)
{
    return SetStatus(GdipDrawImageRectRect(nativeGraphics, NativeOf(image), destRect.X, destRect.Y, destRect.Width,
                                           destRect.Height, srcx, srcy, srcwidth, srcheight, srcUnit,
                                           NativeOf(imageAttributes), callback,
                                           callbackData));
}

// The casts lead to the float overload with an explicit size, since the integer DrawImage takes
// only a position.
TStatus TGPGraphics::DrawImageRect(const TGPImage* image, int x, int y, int width, int height)
{
    return DrawImage(image, float(x), float(y), float(width), float(height));
}

// The four values are rounded separately, so the right edge may differ from the rounded exact
// edge: X 10.4 and width 20.4 give 10 and 20, ending at 30, although 30.8 is nearer to 31.
TStatus TGPGraphics::DrawImageRect(const TGPImage* image, const TGPRectF& rect)
{
    return DrawImageRect(image, int(Round(rect.X)), int(Round(rect.Y)), int(Round(rect.Width)), int(Round(rect.Height)));
}

// The mode says how the region joins the current clip: replace discards the old clip, intersect
// keeps only the common area.
TStatus TGPGraphics::SetClip(const TGPRegion* region, CombineMode combineMode)
{
    return SetStatus(GdipSetClipRegion(nativeGraphics, NativeOf(region), combineMode));
}

TStatus TGPGraphics::SetClip(const TGPGraphicsPath* path, CombineMode combineMode)
{
    return SetStatus(GdipSetClipPath(nativeGraphics, NativeOf(path), combineMode));
}

// Makes the clip unbounded again. It does not return to an earlier clip, so nested code that must
// keep an outer clip cannot use this to undo its own.
TStatus TGPGraphics::ResetClip() { return SetStatus(GdipResetClip(nativeGraphics)); }

// Takes the rectangle out of the current clip, and repeated calls add up. The rectangle is in
// world coordinates, so the transform set at this moment decides where the hole lies.
TStatus TGPGraphics::ExcludeClip(const TGPRectF& rect)
{
    return SetStatus(GdipSetClipRect(nativeGraphics, rect.X, rect.Y, rect.Width, rect.Height, CombineModeExclude));
}

TStatus TGPGraphics::ExcludeClip(const TGPRegion* region)
{
    return SetStatus(GdipSetClipRegion(nativeGraphics, NativeOf(region), CombineModeExclude));
}

} // namespace RurGDIP
