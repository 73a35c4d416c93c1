// The glow button's drawing pieces on GDI+.
#include "RurGlowButton_DrawParts.h"

#include "Math.h"
#include "Streams.h"

using namespace RurGDIP;

namespace RurGlowButtonParts {

int Round(double v) { return RoundToInt(v); }

ARGB Opaque(TColor c) { return ColorToARGB(c); }

TGPRectF RectF(int left, int top, int right, int bottom)
{
    return TGPRectF{float(left), float(top), float(right - left), float(bottom - top)};
}

// One half of the face: filled solid first, then the gradient over it.
void FillGlowHalf(TGPGraphics& g, const TRect& r, TColor color1, TColor color2, TGDIPGradient kind, bool upper)
{
    if (color1 == clNone)
        color1 = color2;
    if (color2 == clNone)
        color2 = color1;
    if (color1 == clNone || r.Width() <= 0 || r.Height() <= 0)
        return;
    const TGPRectF area = RectF(r.Left, r.Top, r.Right, r.Bottom);
    TGPSolidBrush solid(Opaque(upper ? color1 : color2));
    g.FillRectangle(&solid, area);
    if (kind != ggRadial) {
        // The linear modes share the ordinals of vertical, forward and backward diagonal.
        const LinearGradientMode mode = kind == ggVertical          ? LinearGradientModeVertical
                                        : kind == ggDiagonalForward ? LinearGradientModeForwardDiagonal
                                                                    : LinearGradientModeBackwardDiagonal;
        TGPLinearGradientBrush brush(TGPRectF{area.X, area.Y, area.Width, area.Height + 1}, Opaque(color1),
                                     Opaque(color2), mode);
        g.FillRectangle(&brush, area);
        return;
    }
    const float h = float(r.Height());
    const float top = upper ? float(r.Top) - (h / 2 - 2) : float(r.Top);
    TGPGraphicsPath ellipse;
    ellipse.AddEllipse(float(r.Left), top, float(r.Width()), h);
    TGPPathGradientBrush brush(&ellipse);
    brush.SetCenterPoint(TGPPointF{float(r.Left) + float(r.Width()) / 2, upper ? float(r.Top) : float(r.Bottom)});
    brush.SetCenterColor(Opaque(upper ? color2 : color1));
    ARGB surround = Opaque(upper ? color1 : color2);
    int count = 1;
    brush.SetSurroundColors(&surround, count);
    g.FillRectangle(&brush, area);
}

namespace {

// A closed outline of four lines and four quarter arcs; left, top, right, bottom are the outermost
// pixels.
void AddRoundRect(TGPGraphicsPath& path, int left, int top, int right, int bottom, int radius)
{
    if (radius <= 0) {
        path.AddRectangle(TGPRectF{float(left), float(top), float(right - left), float(bottom - top)});
        return;
    }
    const float d = float(2 * radius);
    path.AddLine(float(left + radius), float(top), float(right - radius), float(top));
    path.AddArc(float(right) - d, float(top), d, d, 270, 90);
    path.AddLine(float(right), float(top + radius), float(right), float(bottom - radius));
    path.AddArc(float(right) - d, float(bottom) - d, d, d, 0, 90);
    path.AddLine(float(right - radius), float(bottom), float(left + radius), float(bottom));
    path.AddArc(float(left), float(bottom) - d, d, d, 90, 90);
    path.AddLine(float(left), float(bottom - radius), float(left), float(top + radius));
    path.AddArc(float(left), float(top), d, d, 180, 90);
    path.CloseFigure();
}

void StrokeRoundRect(TGPGraphics& g, TGPPen& pen, int left, int top, int right, int bottom, int radius)
{
    TGPGraphicsPath path;
    AddRoundRect(path, left, top, right, bottom, radius);
    g.DrawPath(&pen, &path);
}

// The outermost pixels of a joined piece and its corner radius, as the pens take them.
struct TPieceEdges {
    TPieceEdges(const TRect& r, int radius)
        : L(float(r.Left)), T(float(r.Top)), R(float(r.Right - 1)), B(float(r.Bottom - 1)), Radius(float(radius)),
          D(float(2 * radius))
    {
    }
    float L, T, R, B, Radius, D;
};

// The separators stop 2 pixels short of both ends while the scenic ribbon is on.
float ScenicShortening() { return GetScenicRibbon() ? 2.0f : 0.0f; }

void DrawOutline(TGPGraphics& g, TColor border, TGPGraphicsPath& path)
{
    TGPPen pen(Opaque(border));
    g.DrawPath(&pen, &path);
}

// The separator towards the next piece, a shade darker than the border.
void DrawSeparator(TGPGraphics& g, TColor border, float x1, float y1, float x2, float y2)
{
    TGPPen pen(Opaque(ColorLightness(border, -5)));
    g.DrawLine(&pen, x1, y1, x2, y2);
}

float InnerEdgeShortening(bool emphasised) { return emphasised ? 0.0f : 2.0f; }

// The edge towards the previous piece: the darker border over the full length while the pointer
// is on the button or it is latched down, else a light grey 2 pixels short of both ends.
void DrawInnerEdge(TGPGraphics& g, TColor border, bool emphasised, float x1, float y1, float x2, float y2)
{
    TGPPen pen(Opaque(emphasised ? ColorLightness(border, -5) : TColor(0xE6E6E6)));
    g.DrawLine(&pen, x1, y1, x2, y2);
}

} // namespace

void DrawButtonBorder(TGPGraphics& g, TColor color, int left, int top, int right, int bottom, int radius)
{
    TGPPen pen(Opaque(color));
    StrokeRoundRect(g, pen, left, top, right, bottom, radius);
}

void DrawFocusBorder(TGPGraphics& g, TColor color, int left, int top, int right, int bottom, int radius)
{
    TGPPen pen(Opaque(color));
    pen.SetDashStyle(DashStyleDot);
    StrokeRoundRect(g, pen, left, top, right, bottom, radius);
}

void DrawLeftButtonBorder(TGPGraphics& g, TColor border, const TRect& r, int radius)
{
    const TPieceEdges e(r, radius);
    TGPGraphicsPath path;
    path.AddLine(e.R, e.B, e.L + e.Radius, e.B);
    path.AddArc(e.L, e.B - e.D, e.D, e.D, 90, 90);
    path.AddLine(e.L, e.B - e.Radius, e.L, e.T + e.Radius);
    path.AddArc(e.L, e.T, e.D, e.D, 180, 90);
    path.AddLine(e.L + e.Radius, e.T, e.R, e.T);
    DrawOutline(g, border, path);
    const float s = ScenicShortening();
    DrawSeparator(g, border, e.R, e.T + s, e.R, e.B - s);
}

void DrawLeftButtonBorderRotated(TGPGraphics& g, TColor border, const TRect& r, int radius)
{
    const TPieceEdges e(r, radius);
    TGPGraphicsPath path;
    path.AddLine(e.L, e.B, e.L, e.T + e.Radius);
    path.AddArc(e.L, e.T, e.D, e.D, 180, 90);
    path.AddLine(e.L + e.Radius, e.T, e.R - e.Radius, e.T);
    path.AddArc(e.R - e.D, e.T, e.D, e.D, 270, 90);
    path.AddLine(e.R, e.T + e.Radius, e.R, e.B);
    DrawOutline(g, border, path);
    const float y = e.B - ScenicShortening();
    DrawSeparator(g, border, e.L, y, e.R, y);
}

void DrawMiddleButtonBorder(TGPGraphics& g, TColor border, const TRect& r, bool emphasised)
{
    const TPieceEdges e(r, 0);
    TGPPen pen(Opaque(border));
    g.DrawLine(&pen, e.L - 1, e.T, e.R, e.T);
    g.DrawLine(&pen, e.L - 1, e.B, e.R, e.B);
    const float s = ScenicShortening(), inner = InnerEdgeShortening(emphasised);
    DrawSeparator(g, border, e.R, e.T + s, e.R, e.B - s);
    DrawInnerEdge(g, border, emphasised, e.L, e.T + inner, e.L, e.B - inner);
}

void DrawRightButtonBorder(TGPGraphics& g, TColor border, const TRect& r, int radius, bool emphasised)
{
    const TPieceEdges e(r, radius);
    TGPGraphicsPath path;
    path.AddLine(e.L, e.T, e.R - e.Radius, e.T);
    path.AddArc(e.R - e.D, e.T, e.D, e.D, 270, 90);
    path.AddLine(e.R, e.T + e.Radius, e.R, e.B - e.Radius);
    path.AddArc(e.R - e.D, e.B - e.D, e.D, e.D, 0, 90);
    path.AddLine(e.R - e.Radius, e.B, e.L, e.B);
    DrawOutline(g, border, path);
    const float inner = InnerEdgeShortening(emphasised);
    DrawInnerEdge(g, border, emphasised, e.L, e.T + inner, e.L, e.B - inner);
}

void DrawRightButtonBorderRotated(TGPGraphics& g, TColor border, const TRect& r, int radius, bool emphasised)
{
    const TPieceEdges e(r, radius);
    TGPGraphicsPath path;
    path.AddLine(e.R, e.T, e.R, e.B - e.Radius);
    path.AddArc(e.R - e.D, e.B - e.D, e.D, e.D, 0, 90);
    path.AddLine(e.R - e.Radius, e.B, e.L + e.Radius, e.B);
    path.AddArc(e.L, e.B - e.D, e.D, e.D, 90, 90);
    path.AddLine(e.L, e.B - e.Radius, e.L, e.T);
    DrawOutline(g, border, path);
    const float inner = InnerEdgeShortening(emphasised);
    DrawInnerEdge(g, border, emphasised, e.L + inner, e.T, e.R - inner, e.T);
}

// The drop-down arrow as two strokes, 1.4 scaled pixels wide.
void DrawDropDownChevron(TGPGraphics& g, float s, TPoint p, TDropDownDirection direction, TColor color)
{
    const int a = Round(2 * s) / 2;
    const float x0 = float(p.X + 1 + Round(s) - a), y0 = float(p.Y + 1 - a);
    TGPPen pen(MakeColor(255, color), 1.4f * s);
    TGPPointF pts[3]{};
    switch (direction) {
    case ddDown:
        pts[0] = {x0 - 3 * s, y0 - 2 * s}, pts[1] = {x0, y0 + s}, pts[2] = {x0 + 3 * s, y0 - 2 * s};
        break;
    case ddRight:
        pts[0] = {x0 - 2 * s, y0 - 3 * s}, pts[1] = {x0 + s, y0}, pts[2] = {x0 - 2 * s, y0 + 3 * s};
        break;
    case ddUp:
        pts[0] = {x0 - 3 * s, y0 + s}, pts[1] = {x0, y0 - 2 * s}, pts[2] = {x0 + 3 * s, y0 + s};
        break;
    }
    g.DrawLine(&pen, pts[0].X, pts[0].Y, pts[1].X, pts[1].Y);
    g.DrawLine(&pen, pts[1].X, pts[1].Y, pts[2].X, pts[2].Y);
}

// A downward triangle of horizontal lines, each one pixel shorter at both ends than the one above,
// joined into one closed figure.
void DrawDropDownTriangle(TGPGraphics& g, float s, TPoint p, TColor color)
{
    const int n = Round(3 * s);
    const int x0 = p.X - n + 3, y0 = p.Y - n + 3;
    TGPGraphicsPath path;
    for (int i = 0; i < n; ++i)
        path.AddLine(float(x0 + i), float(y0 + i), float(x0 + 2 * n - i - 1), float(y0 + i));
    path.CloseFigure();
    TGPPen pen(MakeColor(200, color));
    g.DrawPath(&pen, &path);
}

// A greyed copy of an image-list entry.
void DrawImageListItem(HDC dc, TCustomImageList& list, int index, int x, int y)
{
    IMAGELISTDRAWPARAMS params{};
    params.cbSize = sizeof(params);
    params.himl = list.Handle();
    params.i = index;
    params.hdcDst = dc;
    params.x = x;
    params.y = y;
    params.rgbBk = CLR_NONE;
    params.rgbFg = CLR_NONE;
    params.fStyle = ILD_TRANSPARENT;
    params.fState = ILS_SATURATE;
    ImageList_DrawIndirect(&params);
}

void DrawImageListGlyph(TGPGraphics& g, TPoint p, TCustomImageList& list, bool enabled, int index)
{
    if (list.ColorDepth() == cd32Bit) {
        // The entry's own alpha survives as an icon.
        TIcon icon;
        icon.SetHandle(ImageList_GetIcon(list.Handle(), index, ILD_TRANSPARENT));
        TMemoryStream stream;
        icon.SaveToStream(stream);
        stream.SetPosition(0);
        TGDIPPicture picture;
        picture.LoadFromStream(stream);
        picture.DrawImage(g, p.X, p.Y);
        return;
    }
    const int w = list.Width(), h = list.Height();
    TBitmap bitmap;
    bitmap.SetPixelFormat(pf24bit);
    bitmap.SetSize(w, h);
    if (enabled)
        list.Draw(bitmap.Canvas(), 0, 0, index, true);
    else
        DrawImageListItem(bitmap.Canvas()->Handle(), list, index, 0, 0);
    // The bottom-left colour is the entry's background: it stays out, everything else is opaque.
    TCanvas* canvas = bitmap.Canvas();
    const TColor key = canvas->Pixels(0, h - 1);
    TGPBitmap image(w, h, PixelFormat32bppARGB);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (const TColor c = canvas->Pixels(x, y); c != key)
                image.SetPixel(x, y, ColorToARGB(c));
    g.DrawImageRect(&image, p.X, p.Y, w, h);
}

// A bitmap leaves out its bottom-left colour; other formats draw as GDI+ decodes them.
void DrawPictureInRect(TGPGraphics& g, TCanvas* canvas, const TRect& r, TGDIPPicture& picture)
{
    if (picture.PictureFormat() == pfBMP)
        picture.Draw(*canvas, r);
    else
        picture.DrawImageRect(g, r.Left, r.Top, r.Width(), r.Height());
}

// At p in its own size, narrowed to a positive limit below it.
void DrawPictureAt(TGPGraphics& g, TCanvas* canvas, TPoint p, TGDIPPicture& picture, int maxWidth, int maxHeight)
{
    const int w = maxWidth > 0 && maxWidth < picture.Width() ? maxWidth : picture.Width();
    const int h = maxHeight > 0 && maxHeight < picture.Height() ? maxHeight : picture.Height();
    DrawPictureInRect(g, canvas, Rect(p.X, p.Y, p.X + w, p.Y + h), picture);
}

} // namespace RurGlowButtonParts
