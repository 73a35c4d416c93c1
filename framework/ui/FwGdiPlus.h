/*
 * Wraps the handles of flat GDI+ in classes: matrices, fonts, images, brushes, pens, paths and
 * regions, and the graphics object that draws with them onto a device context or an image. A
 * wrapper holds its handle in FNative and lends it through Native, which is how one class passes
 * another to the platform. GDI+ has to be started through GdiPlusUnit before objects are made, and
 * they should be gone before it shuts down. The classes cannot be copied; several offer Clone
 * instead. Since failures do not raise, callers ask GetLastStatus or IsAvailable.
 */
#pragma once
// The framework's own GDI+ classes over the flat API. Every object keeps the status of its last
// failed platform call (GetLastStatus reads and clears it) instead of raising: painting code goes on
// after a failed call, and an object whose creation failed answers further calls with a failure
// status, never a crash.
#include <memory>
#include <span>

#include "FwGdiPlusApi.h"
#include "Startup.h"
#include "TypInfo.h"

namespace fwgdip {

// The platform's value types, enumerations and constants are the interface's own; they are
// reachable through this namespace (fwgdip::SmoothingModeAntiAlias, fwgdip::TGPRectF...).
using namespace Gdiplus;
using namespace Gdiplus::DllExports;

using TStatus = Gdiplus::Status;
// Named here, so that a global ARGB of another GDI+ wrapper in the same translation unit does not
// make the name ambiguous.
using ARGB = Gdiplus::ARGB;
using TGPPointF = Gdiplus::PointF;
using TGPPoint = Gdiplus::Point;
using TGPSizeF = Gdiplus::SizeF;
using TGPRectF = Gdiplus::RectF;
using TGPRect = Gdiplus::Rect;
using TGPBitmapData = Gdiplus::BitmapData;

// Packs alpha into the top byte and blue into the lowest: 128, 255, 0, 0 gives 0x80FF0000. A GDI
// COLORREF has red lowest, so the two are not interchangeable. Each byte is widened before its
// shift, as a large alpha would overflow a signed int.
constexpr ARGB MakeColor(Byte a, Byte r, Byte g, Byte b)
{
    return (ARGB(a) << 24) | (ARGB(r) << 16) | (ARGB(g) << 8) | ARGB(b);
}
// Fully opaque.
constexpr ARGB MakeColor(Byte r, Byte g, Byte b) { return MakeColor(255, r, g, b); }
constexpr Byte GetAlpha(ARGB color) { return Byte(color >> 24); }
// The cast to Byte drops the channels above: 0x80FF4020 shifted by 16 is 0x80FF, which leaves
// 0xFF.
constexpr Byte GetRed(ARGB color) { return Byte(color >> 16); }
constexpr Byte GetGreen(ARGB color) { return Byte(color >> 8); }
constexpr Byte GetBlue(ARGB color) { return Byte(color); }
inline TGPRectF MakeRect(REAL x, REAL y, REAL width, REAL height) { return TGPRectF(x, y, width, height); }
inline TGPPointF MakePoint(REAL x, REAL y) { return TGPPointF(x, y); }

// The start-up table entry: GDI+ starts once and shuts down at exit.
extern const TUnitStep GdiPlusUnit;
// False before the start, after the shutdown and when the start failed.
bool GdiPlusStarted();

// Common base: the last failed status of the object's platform calls.
class TGdiplusBase : public TObject {
    TAVIN_CLASS(TGdiplusBase, TObject)
public:
    TGdiplusBase() = default;
    // Two copies would hold the same native handle, and both destructors would delete it. The
    // derived classes become uncopyable through this as well.
    TGdiplusBase(const TGdiplusBase&) = delete;
    TGdiplusBase& operator=(const TGdiplusBase&) = delete;

    // The last failure since the previous call (Ok when none); reading it clears it.
    TStatus GetLastStatus() const;

protected:
    // Records a failure and passes the status on.
    TStatus Check(TStatus status) const;

private:
    // Mutable, so that const queries can record a failure and GetLastStatus can clear it.
    mutable TStatus FLastStatus = Ok;
};

// An affine transform. The order decides which step a point meets first: after Translate(10, 0), a
// prepended Scale(2, 2) takes x = 1 to 1 * 2 + 10 = 12, while an appended one takes it to (1 + 10)
// * 2 = 22. Prepending is the default.
class TGPMatrix : public TGdiplusBase {
    TAVIN_CLASS(TGPMatrix, TGdiplusBase)
public:
    TGPMatrix(); // identity
    TGPMatrix(REAL m11, REAL m12, REAL m21, REAL m22, REAL dx, REAL dy);
    ~TGPMatrix() override;
    std::unique_ptr<TGPMatrix> Clone() const;

    TStatus Reset();
    TStatus Translate(REAL offsetX, REAL offsetY, MatrixOrder order = MatrixOrderPrepend);
    TStatus Rotate(REAL angle, MatrixOrder order = MatrixOrderPrepend);
    TStatus RotateAt(REAL angle, const TGPPointF& center, MatrixOrder order = MatrixOrderPrepend);
    TStatus Scale(REAL scaleX, REAL scaleY, MatrixOrder order = MatrixOrderPrepend);
    TStatus Multiply(const TGPMatrix& matrix, MatrixOrder order = MatrixOrderPrepend);
    TStatus Invert();
    // Overwrites the points with their transformed places; const refers to the matrix alone.
    TStatus TransformPoints(std::span<TGPPointF> points) const;
    // m11, m12, m21, m22, dx, dy.
    TStatus GetElements(REAL (&elements)[6]) const;
    REAL OffsetX() const;
    REAL OffsetY() const;
    bool IsIdentity() const;

    // Lends the handle. The object still owns it and deletes it in its destructor, so it must
    // outlive any use of the result.
    GpMatrix* Native() const { return FNative; }

private:
    // Takes ownership of the handle. Null is accepted, which Clone relies on when the platform
    // could not copy.
    explicit TGPMatrix(GpMatrix* native) : FNative(native) {}
    GpMatrix* FNative = nullptr;
};

// A typeface family such as a font is made from. The object can exist without a native family
// behind it, so ask IsAvailable first.
class TGPFontFamily : public TGdiplusBase {
    TAVIN_CLASS(TGPFontFamily, TGdiplusBase)
public:
    TGPFontFamily() = default; // empty: filled by TGPFont::GetFamily
    explicit TGPFontFamily(const String& name);
    ~TGPFontFamily() override;
    static std::unique_ptr<TGPFontFamily> GenericSansSerif();
    static std::unique_ptr<TGPFontFamily> GenericSerif();
    static std::unique_ptr<TGPFontFamily> GenericMonospace();

    bool IsAvailable() const { return FNative != nullptr; }
    String GetFamilyName(LANGID language = 0) const;
    // The style is a set of FontStyle bits. Some families lack even the regular style, and a font
    // cannot be made in a style the family does not have.
    bool IsStyleAvailable(INT style) const;

    GpFontFamily* Native() const { return FNative; }

private:
    // Gives TGPFont access to the private handle and to Attach, which filling an existing family
    // takes.
    friend class TGPFont;
    // The three generic families differ just in the flat function that fetches them, so that
    // function is the parameter. Its calling convention has to be part of the pointer type.
    static std::unique_ptr<TGPFontFamily> Generic(GpStatus(WINGDIPAPI* get)(GpFontFamily**));
    void Attach(GpFontFamily* native);
    GpFontFamily* FNative = nullptr;
};

// GDI+ works with TrueType outlines, so a bitmap font taken from GDI gives no native font. Check
// IsAvailable after making one from a device context.
class TGPFont : public TGdiplusBase {
    TAVIN_CLASS(TGPFont, TGdiplusBase)
public:
    // The font selected into the device context.
    explicit TGPFont(HDC dc);
    // The given font, as it would render on the device context.
    TGPFont(HDC dc, HFONT font);
    TGPFont(HDC dc, const LOGFONTW& logFont);
    // The size counts in the given unit, points by default: 12 points are 12 / 72 inch, or 16
    // pixels at 96 dpi. Pass UnitPixel for a size that should not follow the resolution.
    TGPFont(const String& familyName, REAL emSize, INT style = FontStyleRegular, Unit unit = UnitPoint);
    TGPFont(const TGPFontFamily& family, REAL emSize, INT style = FontStyleRegular, Unit unit = UnitPoint);
    ~TGPFont() override;
    std::unique_ptr<TGPFont> Clone() const;

    bool IsAvailable() const { return FNative != nullptr; }
    REAL GetSize() const;
    INT GetStyle() const;
    Unit GetUnit() const;
    // The line spacing in pixels at the given resolution, which is more than the em size.
    REAL GetHeight(REAL dpi) const;
    TStatus GetFamily(TGPFontFamily& family) const;
    // The height written to logFont depends on the resolution of dc, so pass the context that will
    // be drawn on.
    TStatus GetLogFontW(HDC dc, LOGFONTW& logFont) const;

    GpFont* Native() const { return FNative; }

private:
    TGPFont() = default;
    GpFont* FNative = nullptr;
};

// Layout settings for drawing and measuring text. Near and far follow the reading direction: with
// the right-to-left flag, near is the right edge.
class TGPStringFormat : public TGdiplusBase {
    TAVIN_CLASS(TGPStringFormat, TGdiplusBase)
public:
    explicit TGPStringFormat(INT formatFlags = 0, LANGID language = LANG_NEUTRAL);
    ~TGPStringFormat() override;
    static std::unique_ptr<TGPStringFormat> GenericDefault();
    // Leaves out the extra room that the default format adds at the ends of a text, so pieces
    // measured one by one add up more closely.
    static std::unique_ptr<TGPStringFormat> GenericTypographic();
    std::unique_ptr<TGPStringFormat> Clone() const;

    TStatus SetFormatFlags(INT flags);
    INT GetFormatFlags() const;
    TStatus SetAlignment(StringAlignment align);
    StringAlignment GetAlignment() const;
    TStatus SetLineAlignment(StringAlignment align);
    StringAlignment GetLineAlignment() const;
    // Decides what an ampersand does: it is drawn as it stands, underlines the next character, or
    // is dropped.
    TStatus SetHotkeyPrefix(HotkeyPrefix prefix);
    HotkeyPrefix GetHotkeyPrefix() const;
    // Matters for text that does not fit its layout rectangle.
    TStatus SetTrimming(StringTrimming trimming);
    StringTrimming GetTrimming() const;

    GpStringFormat* Native() const { return FNative; }
    // Takes ownership of a native format.
    static std::unique_ptr<TGPStringFormat> Adopt(GpStringFormat* native);

private:
    // An empty tag that makes a transfer of ownership visible where the constructor is called.
    struct TAdopt {};
    TGPStringFormat(GpStringFormat* native, TAdopt) : FNative(native) {}
    GpStringFormat* FNative = nullptr;
};

class TGPImage : public TGdiplusBase {
    TAVIN_CLASS(TGPImage, TGdiplusBase)
public:
    // GDI+ keeps the file open as long as the native image exists, so it cannot be overwritten or
    // deleted before then.
    explicit TGPImage(const String& fileName);
    // GDI+ may read from the stream long after this call; its data must stay available for the
    // life of the image.
    explicit TGPImage(IStream* stream);
    ~TGPImage() override;
    // The pointer is not null even when the file could not be read. Test GetLastStatus on the
    // object instead.
    static std::unique_ptr<TGPImage> FromFile(const String& fileName) { return std::make_unique<TGPImage>(fileName); }
    static std::unique_ptr<TGPImage> FromStream(IStream* stream) { return std::make_unique<TGPImage>(stream); }
    std::unique_ptr<TGPImage> Clone() const;

    UINT GetWidth() const;
    UINT GetHeight() const;
    PixelFormat GetPixelFormat() const;
    ImageType GetType() const;

    GpImage* Native() const { return FNative; }

protected:
    TGPImage() = default;
    // TGPBitmap keeps its native bitmap in this same field, typed as the base.
    GpImage* FNative = nullptr;
};

// An image made of pixels, which can be read, written and converted.
class TGPBitmap : public TGPImage {
    TAVIN_CLASS(TGPBitmap, TGPImage)
public:
    TGPBitmap(INT width, INT height, PixelFormat format = PixelFormat32bppARGB);
    // Over caller-owned pixels that must outlive the bitmap.
    TGPBitmap(INT width, INT height, INT stride, PixelFormat format, BYTE* scan0);
    // The caller still owns both handles and deletes them.
    TGPBitmap(HBITMAP bitmap, HPALETTE palette);
    explicit TGPBitmap(const String& fileName);
    explicit TGPBitmap(IStream* stream);
    static std::unique_ptr<TGPBitmap> FromHBITMAP(HBITMAP bitmap, HPALETTE palette = nullptr)
    {
        return std::make_unique<TGPBitmap>(bitmap, palette);
    }
    // This overload hides the Clone without parameters of TGPImage, which on a bitmap has to be
    // called with the class name in front.
    std::unique_ptr<TGPBitmap> Clone(const TGPRectF& area, PixelFormat format) const;

    // Each pixel costs a platform call of its own; for whole areas LockBits is far quicker.
    TStatus GetPixel(INT x, INT y, ARGB& color) const;
    TStatus SetPixel(INT x, INT y, ARGB color);
    // Gives direct access to the pixels of the area through data until UnlockBits gets that same
    // data back. The pointer in it is void after that. Step from row to row by the stride, which
    // can exceed the row's width in bytes.
    TStatus LockBits(const TGPRect& area, UINT flags, PixelFormat format, TGPBitmapData& data);
    TStatus UnlockBits(TGPBitmapData& data);
    // A new GDI bitmap (the caller deletes it), transparent pixels over the background colour.
    TStatus GetHBITMAP(ARGB background, HBITMAP& bitmap) const;

    // The cast holds because this class puts a native bitmap into the shared field.
    GpBitmap* NativeBitmap() const { return static_cast<GpBitmap*>(FNative); }

private:
    TGPBitmap() = default;
    // Does not delete a handle already held, so it is meant for an object that has none yet.
    void Adopt(GpBitmap* bitmap) { FNative = bitmap; }
};

// Common part of the brushes. The derived classes declare no destructor, so the one here releases
// the handle for each of them.
class TGPBrush : public TGdiplusBase {
    TAVIN_CLASS(TGPBrush, TGdiplusBase)
public:
    ~TGPBrush() override;
    // The result is typed as the base class; GetType tells which kind of brush it is.
    std::unique_ptr<TGPBrush> Clone() const;
    BrushType GetType() const;

    GpBrush* Native() const { return FNative; }

protected:
    TGPBrush() = default;
    GpBrush* FNative = nullptr;
};

class TGPSolidBrush : public TGPBrush {
    TAVIN_CLASS(TGPSolidBrush, TGPBrush)
public:
    explicit TGPSolidBrush(ARGB color);
    ARGB GetColor() const;
    TStatus SetColor(ARGB color);
};

class TGPHatchBrush : public TGPBrush {
    TAVIN_CLASS(TGPHatchBrush, TGPBrush)
public:
    // The default background is opaque black. For lines alone, pass a background whose alpha is 0.
    TGPHatchBrush(HatchStyle style, ARGB foreColor, ARGB backColor = MakeColor(255, 0, 0, 0));
    HatchStyle GetHatchStyle() const;
    ARGB GetForegroundColor() const;
    ARGB GetBackgroundColor() const;
};

// Tiles start at the origin of the coordinate system, not at the filled shape. With an image 16
// wide, a shape at x = 50 begins in column 50 - 48 = 2 of the tile; TranslateTransform by 50 makes
// it begin in column 0.
class TGPTextureBrush : public TGPBrush {
    TAVIN_CLASS(TGPTextureBrush, TGPBrush)
public:
    explicit TGPTextureBrush(const TGPImage& image, WrapMode wrapMode = WrapModeTile);
    TGPTextureBrush(const TGPImage& image, WrapMode wrapMode, const TGPRectF& area);
    TStatus SetWrapMode(WrapMode wrapMode);
    TStatus SetTransform(const TGPMatrix& matrix);
    TStatus TranslateTransform(REAL dx, REAL dy, MatrixOrder order = MatrixOrderPrepend);
};

class TGPLinearGradientBrush : public TGPBrush {
    TAVIN_CLASS(TGPLinearGradientBrush, TGPBrush)
public:
    // Colours run along the line between the two points and repeat beyond them unless the wrap
    // mode says otherwise. Two equal points give no direction, and creation fails.
    TGPLinearGradientBrush(const TGPPointF& point1, const TGPPointF& point2, ARGB color1, ARGB color2);
    TGPLinearGradientBrush(const TGPRectF& rect, ARGB color1, ARGB color2, LinearGradientMode mode);
    // With isAngleScalable the angle is adapted to the proportions of the rectangle; otherwise it
    // is taken as given.
    TGPLinearGradientBrush(const TGPRectF& rect, ARGB color1, ARGB color2, REAL angle, bool isAngleScalable = false);
    TStatus SetLinearColors(ARGB color1, ARGB color2);
    // The array reference fixes the size at two, so a shorter array does not compile.
    TStatus GetLinearColors(ARGB (&colors)[2]) const;
    // Colours at positions from 0 to 1 (first 0, last 1).
    TStatus SetInterpolationColors(std::span<const ARGB> colors, std::span<const REAL> positions);
    // A factor is the share of the second colour at its position. Factors 0, 1, 0 at positions 0,
    // 0.5, 1 give the first colour at both ends and the second in the middle. Both spans need the
    // same length.
    TStatus SetBlend(std::span<const REAL> factors, std::span<const REAL> positions);
    TStatus SetGammaCorrection(bool useGamma);
    TStatus SetWrapMode(WrapMode wrapMode);
};

class TGPGraphicsPath;

// Blends from a centre point out to the boundary of a shape.
class TGPPathGradientBrush : public TGPBrush {
    TAVIN_CLASS(TGPPathGradientBrush, TGPBrush)
public:
    explicit TGPPathGradientBrush(const TGPGraphicsPath& path);
    // With the default clamp mode nothing is painted outside the shape, even when a larger area is
    // filled.
    TGPPathGradientBrush(std::span<const TGPPointF> points, WrapMode wrapMode = WrapModeClamp);
    TStatus SetCenterColor(ARGB color);
    ARGB GetCenterColor() const;
    TStatus SetCenterPoint(const TGPPointF& point);
    // At most one colour per boundary point; count receives how many were taken.
    TStatus SetSurroundColors(std::span<const ARGB> colors, INT& count);
    INT GetSurroundColorCount() const;
    INT GetPointCount() const;
    // Widens the centre from a point to a scaled copy of the boundary: 0.5, 0.5 fills the inner
    // half-sized shape with the centre colour.
    TStatus SetFocusScales(REAL xScale, REAL yScale);
    // Positions count inwards here: 0 is the boundary and 1 is the centre.
    TStatus SetInterpolationColors(std::span<const ARGB> colors, std::span<const REAL> positions);
    TStatus SetBlend(std::span<const REAL> factors, std::span<const REAL> positions);
    TStatus SetWrapMode(WrapMode wrapMode);
};

class TGPPen : public TGdiplusBase {
    TAVIN_CLASS(TGPPen, TGdiplusBase)
public:
    // The width is in world units and grows with the transform of the graphics object. A width of
    // 0 still draws a line one pixel thin.
    explicit TGPPen(ARGB color, REAL width = 1.0f);
    explicit TGPPen(const TGPBrush& brush, REAL width = 1.0f);
    ~TGPPen() override;
    std::unique_ptr<TGPPen> Clone() const;

    TStatus SetWidth(REAL width);
    REAL GetWidth() const;
    TStatus SetColor(ARGB color);
    ARGB GetColor() const;
    // Replaces the colour of the pen. With a brush that is not solid there is no single colour for
    // GetColor to report.
    TStatus SetBrush(const TGPBrush& brush);
    PenType GetPenType() const;
    TStatus SetDashStyle(DashStyle style);
    DashStyle GetDashStyle() const;
    // Dash and gap lengths in pen widths; sets the custom dash style.
    TStatus SetDashPattern(std::span<const REAL> pattern);
    INT GetDashPatternCount() const;
    // Counted in pen widths like the pattern: an offset of 2 on a pen 3 wide starts 6 units into
    // it.
    TStatus SetDashOffset(REAL offset);
    TStatus SetDashCap(DashCap cap);
    TStatus SetLineJoin(LineJoin join);
    LineJoin GetLineJoin() const;
    // Greatest ratio of a corner's spike to the pen width; sharper corners are cut off.
    TStatus SetMiterLimit(REAL limit);
    TStatus SetStartCap(LineCap cap);
    TStatus SetEndCap(LineCap cap);
    LineCap GetStartCap() const;
    LineCap GetEndCap() const;
    TStatus SetLineCap(LineCap startCap, LineCap endCap, DashCap dashCap);
    // An inset pen draws within the outline of a closed shape instead of centred on it.
    TStatus SetAlignment(PenAlignment alignment);
    PenAlignment GetAlignment() const;

    GpPen* Native() const { return FNative; }

private:
    TGPPen() = default;
    GpPen* FNative = nullptr;
};

// Collects lines and curves into figures. A piece added to an open figure is joined to the last
// point by a straight line, so four corner arcs followed by CloseFigure make a rounded rectangle
// without any AddLine.
class TGPGraphicsPath : public TGdiplusBase {
    TAVIN_CLASS(TGPGraphicsPath, TGdiplusBase)
public:
    // In alternate mode an area covered by two figures becomes a hole; winding mode can fill it.
    explicit TGPGraphicsPath(FillMode fillMode = FillModeAlternate);
    ~TGPGraphicsPath() override;
    std::unique_ptr<TGPGraphicsPath> Clone() const;

    TStatus Reset();
    TStatus SetFillMode(FillMode fillMode);
    FillMode GetFillMode() const;
    // Begins a new figure and leaves the former one open, so the next piece is not joined to it.
    TStatus StartFigure();
    TStatus CloseFigure();
    TStatus CloseAllFigures();

    TStatus AddLine(REAL x1, REAL y1, REAL x2, REAL y2);
    TStatus AddLine(const TGPPointF& point1, const TGPPointF& point2) { return AddLine(point1.X, point1.Y, point2.X, point2.Y); }
    TStatus AddLines(std::span<const TGPPointF> points);
    // Angles are in degrees, clockwise from the x axis, and the rectangle bounds the whole
    // ellipse.
    TStatus AddArc(REAL x, REAL y, REAL width, REAL height, REAL startAngle, REAL sweepAngle);
    TStatus AddArc(const TGPRectF& rect, REAL startAngle, REAL sweepAngle)
    {
        return AddArc(rect.X, rect.Y, rect.Width, rect.Height, startAngle, sweepAngle);
    }
    TStatus AddBezier(const TGPPointF& p1, const TGPPointF& p2, const TGPPointF& p3, const TGPPointF& p4);
    // One start point and three more for each curve: 7 points make 2 curves.
    TStatus AddBeziers(std::span<const TGPPointF> points);
    TStatus AddCurve(std::span<const TGPPointF> points);
    TStatus AddClosedCurve(std::span<const TGPPointF> points);
    TStatus AddRectangle(const TGPRectF& rect);
    TStatus AddEllipse(REAL x, REAL y, REAL width, REAL height);
    TStatus AddEllipse(const TGPRectF& rect) { return AddEllipse(rect.X, rect.Y, rect.Width, rect.Height); }
    TStatus AddPie(REAL x, REAL y, REAL width, REAL height, REAL startAngle, REAL sweepAngle);
    TStatus AddPie(const TGPRectF& rect, REAL startAngle, REAL sweepAngle)
    {
        return AddPie(rect.X, rect.Y, rect.Width, rect.Height, startAngle, sweepAngle);
    }
    TStatus AddPolygon(std::span<const TGPPointF> points);
    TStatus AddPath(const TGPGraphicsPath& path, bool connect);
    // The size is in the units of the path, not in points. A null format means default layout.
    TStatus AddString(const String& text, const TGPFontFamily& family, INT style, REAL emSize,
                      const TGPRectF& layoutRect, const TGPStringFormat* format);

    // Bounds after the optional transform, widened by the optional pen.
    TStatus GetBounds(TGPRectF& bounds, const TGPMatrix* matrix = nullptr, const TGPPen* pen = nullptr) const;
    // The length the span for GetPathPoints needs.
    INT GetPointCount() const;
    // The points of every figure in order (arcs as their Bezier points).
    TStatus GetPathPoints(std::span<TGPPointF> points) const;
    TStatus GetLastPoint(TGPPointF& point) const;
    TStatus Transform(const TGPMatrix& matrix);
    // Turns curves into lines in place, which cannot be undone; keep a Clone if the curves are
    // still needed. A smaller flatness follows them more closely with more points.
    TStatus Flatten(const TGPMatrix* matrix = nullptr, REAL flatness = 0.25f);
    // Replaces the path by the outline of what the pen would draw along it.
    TStatus Widen(const TGPPen& pen, const TGPMatrix* matrix = nullptr, REAL flatness = 0.25f);
    bool IsVisible(REAL x, REAL y) const;

    GpPath* Native() const { return FNative; }

private:
    explicit TGPGraphicsPath(GpPath* native) : FNative(native) {}
    GpPath* FNative = nullptr;
};

// An area built up by combining shapes, used for clipping and filling.
class TGPRegion : public TGdiplusBase {
    TAVIN_CLASS(TGPRegion, TGdiplusBase)
public:
    TGPRegion(); // infinite
    explicit TGPRegion(const TGPRectF& rect);
    explicit TGPRegion(const TGPGraphicsPath& path);
    // The caller keeps ownership of the GDI region.
    explicit TGPRegion(HRGN region);
    ~TGPRegion() override;

    TStatus MakeInfinite();
    TStatus MakeEmpty();
    TStatus Combine(const TGPRectF& rect, CombineMode mode);
    TStatus Combine(const TGPGraphicsPath& path, CombineMode mode);
    TStatus Combine(const TGPRegion& region, CombineMode mode);
    TStatus Intersect(const TGPRectF& rect) { return Combine(rect, CombineModeIntersect); }
    // On a new infinite region this changes nothing. Call MakeEmpty before collecting rectangles.
    TStatus Union(const TGPRectF& rect) { return Combine(rect, CombineModeUnion); }
    TStatus Exclude(const TGPRectF& rect) { return Combine(rect, CombineModeExclude); }

    GpRegion* Native() const { return FNative; }

private:
    GpRegion* FNative = nullptr;
};

// The surface that everything else is drawn on. Transform, clip and quality settings stay in force
// for later calls until changed or restored.
class TGPGraphics : public TGdiplusBase {
    TAVIN_CLASS(TGPGraphics, TGdiplusBase)
public:
    // The context stays the caller's and must remain valid as long as this object exists.
    explicit TGPGraphics(HDC dc);
    // Drawing changes the image, hence the reference without const. The image must outlive this
    // object.
    explicit TGPGraphics(TGPImage& image);
    ~TGPGraphics() override;
    static std::unique_ptr<TGPGraphics> FromHDC(HDC dc) { return std::make_unique<TGPGraphics>(dc); }
    static std::unique_ptr<TGPGraphics> FromImage(TGPImage& image) { return std::make_unique<TGPGraphics>(image); }

    TStatus Flush(FlushIntention intention = FlushIntentionFlush);
    // The device context for GDI drawing in between; release it before the next GDI+ call.
    HDC GetHDC();
    void ReleaseHDC(HDC dc);

    TStatus SetSmoothingMode(SmoothingMode mode);
    SmoothingMode GetSmoothingMode() const;
    TStatus SetPixelOffsetMode(PixelOffsetMode mode);
    PixelOffsetMode GetPixelOffsetMode() const;
    TStatus SetTextRenderingHint(TextRenderingHint hint);
    TextRenderingHint GetTextRenderingHint() const;
    // Source-copy mode writes colours with their alpha over what is there instead of blending them
    // in.
    TStatus SetCompositingMode(CompositingMode mode);
    CompositingMode GetCompositingMode() const;
    TStatus SetCompositingQuality(CompositingQuality quality);
    TStatus SetInterpolationMode(InterpolationMode mode);
    TStatus SetPageUnit(Unit unit);

    TStatus SetTransform(const TGPMatrix& matrix);
    TStatus GetTransform(TGPMatrix& matrix) const;
    TStatus ResetTransform();
    // Prepended by default as in TGPMatrix, so the call made last acts first on the coordinates
    // drawn.
    TStatus TranslateTransform(REAL dx, REAL dy, MatrixOrder order = MatrixOrderPrepend);
    TStatus RotateTransform(REAL angle, MatrixOrder order = MatrixOrderPrepend);
    TStatus ScaleTransform(REAL sx, REAL sy, MatrixOrder order = MatrixOrderPrepend);
    TStatus MultiplyTransform(const TGPMatrix& matrix, MatrixOrder order = MatrixOrderPrepend);

    // Replaces the current clip by default; use IntersectClip to narrow the one in force.
    TStatus SetClip(const TGPRectF& rect, CombineMode mode = CombineModeReplace);
    TStatus SetClip(const TGPGraphicsPath& path, CombineMode mode = CombineModeReplace);
    TStatus SetClip(const TGPRegion& region, CombineMode mode = CombineModeReplace);
    TStatus SetClip(HRGN region, CombineMode mode = CombineModeReplace);
    TStatus IntersectClip(const TGPRectF& rect) { return SetClip(rect, CombineModeIntersect); }
    TStatus ExcludeClip(const TGPRectF& rect) { return SetClip(rect, CombineModeExclude); }
    TStatus ResetClip();
    TStatus GetClipBounds(TGPRectF& rect) const;
    bool IsClipEmpty() const;

    // Keeps transform, clip and quality settings under the returned state. Restoring it also
    // discards states saved after it, so nested pairs must close in reverse order.
    GraphicsState Save();
    TStatus Restore(GraphicsState state);
    TStatus Clear(ARGB color);

    TStatus DrawLine(const TGPPen& pen, REAL x1, REAL y1, REAL x2, REAL y2);
    TStatus DrawLine(const TGPPen& pen, const TGPPointF& p1, const TGPPointF& p2) { return DrawLine(pen, p1.X, p1.Y, p2.X, p2.Y); }
    TStatus DrawLines(const TGPPen& pen, std::span<const TGPPointF> points);
    TStatus DrawArc(const TGPPen& pen, const TGPRectF& rect, REAL startAngle, REAL sweepAngle);
    TStatus DrawBezier(const TGPPen& pen, const TGPPointF& p1, const TGPPointF& p2, const TGPPointF& p3, const TGPPointF& p4);
    // The outline is centred on the edges, so a rectangle 10 wide at 0 also touches pixel column
    // 10 with a pen 1 wide, whereas filling it covers columns 0 to 9.
    TStatus DrawRectangle(const TGPPen& pen, const TGPRectF& rect);
    TStatus DrawRectangle(const TGPPen& pen, REAL x, REAL y, REAL width, REAL height) { return DrawRectangle(pen, TGPRectF(x, y, width, height)); }
    TStatus DrawEllipse(const TGPPen& pen, const TGPRectF& rect);
    TStatus DrawEllipse(const TGPPen& pen, REAL x, REAL y, REAL width, REAL height) { return DrawEllipse(pen, TGPRectF(x, y, width, height)); }
    TStatus DrawPie(const TGPPen& pen, const TGPRectF& rect, REAL startAngle, REAL sweepAngle);
    TStatus DrawPolygon(const TGPPen& pen, std::span<const TGPPointF> points);
    TStatus DrawPath(const TGPPen& pen, const TGPGraphicsPath& path);

    TStatus FillRectangle(const TGPBrush& brush, const TGPRectF& rect);
    TStatus FillRectangle(const TGPBrush& brush, REAL x, REAL y, REAL width, REAL height) { return FillRectangle(brush, TGPRectF(x, y, width, height)); }
    TStatus FillEllipse(const TGPBrush& brush, const TGPRectF& rect);
    TStatus FillEllipse(const TGPBrush& brush, REAL x, REAL y, REAL width, REAL height) { return FillEllipse(brush, TGPRectF(x, y, width, height)); }
    TStatus FillPie(const TGPBrush& brush, const TGPRectF& rect, REAL startAngle, REAL sweepAngle);
    TStatus FillPolygon(const TGPBrush& brush, std::span<const TGPPointF> points, FillMode fillMode = FillModeAlternate);
    TStatus FillPath(const TGPBrush& brush, const TGPGraphicsPath& path);
    TStatus FillRegion(const TGPBrush& brush, const TGPRegion& region);

    // Draws at the physical size of the image: 100 pixels stored at 192 dpi take 50 on a surface
    // of 96 dpi. Give a destination rectangle for an exact pixel size.
    TStatus DrawImage(const TGPImage& image, REAL x, REAL y);
    TStatus DrawImage(const TGPImage& image, const TGPRectF& dest);
    TStatus DrawImage(const TGPImage& image, const TGPRectF& dest, const TGPRectF& source, Unit sourceUnit = UnitPixel);

    // Wraps the text within the rectangle. The format may be null, which gives the default layout.
    TStatus DrawString(const String& text, const TGPFont& font, const TGPRectF& layoutRect,
                       const TGPStringFormat* format, const TGPBrush& brush);
    TStatus DrawString(const String& text, const TGPFont& font, const TGPPointF& origin,
                       const TGPStringFormat* format, const TGPBrush& brush);
    // Pass the same font, format and layout rectangle as for DrawString, or the box will not match
    // what is drawn. The two counts are optional and show whether the whole text fitted.
    TStatus MeasureString(const String& text, const TGPFont& font, const TGPRectF& layoutRect,
                          const TGPStringFormat* format, TGPRectF& boundingBox,
                          INT* codepointsFitted = nullptr, INT* linesFilled = nullptr) const;

    GpGraphics* Native() const { return FNative; }

private:
    GpGraphics* FNative = nullptr;
};

} // namespace fwgdip
