// The smooth panel's picture: the fill, the plain caption with its band and line, the markup
// caption and the grip, drawn into a cached bitmap; the parent's background behind a transparent
// panel.
#include "RurSmoothPanel.h"

#include <algorithm>
#include <typeinfo>

#include "GDIPHTMLEngine.h"
#include "Math.h"
#include "RurParentBackground.h"
#include "StreamAdapter.h"

using namespace RurGDIP;

namespace {

// Any value other than tAntiAlias and tClearType gets grid-fitted antialiasing, so a newly added
// enumerator still draws without a case of its own.
TextRenderingHint RenderingHint(TRurSmoothPanelTextRenderingHint AHint)
{
    switch (AHint) {
    case tAntiAlias:
        return TextRenderingHintAntiAlias;
    case tClearType:
        return TextRenderingHintClearTypeGridFit;
    default:
        return TextRenderingHintAntiAliasGridFit;
    }
}

// plCustom is neither a top nor a bottom location here; DrawCaption adds it to the top ones itself
// when it rounds the band. The three middle locations fail both tests, so their band stays square.
bool IsTopLocation(TRurSmoothPanelLocation ALocation)
{
    return ALocation == plTopLeft || ALocation == plTopCenter || ALocation == plTopRight;
}

bool IsBottomLocation(TRurSmoothPanelLocation ALocation)
{
    return ALocation == plBottomLeft || ALocation == plBottomCenter || ALocation == plBottomRight;
}

int RoundInt(double AValue) { return int(Round(AValue)); }

} // namespace

// Places a box of w by h in ARect. The first switch settles x and the second y, and a location
// that neither names, plCustom included, keeps the rectangle's top left corner. In a rectangle at
// 0, 0 of 200 by 100, a box of 50 by 20 at plBottomCenter lands on 75, 80.
TPoint TRurSmoothPanel::GetLocationPos(TRurSmoothPanelLocation ALocation, int w, int h, const TRect& ARect)
{
    const int X = ARect.Left, Y = ARect.Top, W = ARect.Width(), H = ARect.Height();
    int x = X, y = Y;
    switch (ALocation) {
    case plTopCenter:
    case plCenterCenter:
    case plBottomCenter:
        // The maximum keeps a box wider than the rectangle from getting a negative x: its left
        // part stays visible and the right part runs over.
        x = std::max(X, W - w) / 2;
        break;
    case plTopRight:
    case plCenterRight:
    case plBottomRight:
        x = std::max(X, W - w);
        break;
    default:
        break;
    }
    switch (ALocation) {
    case plCenterLeft:
    case plCenterCenter:
    case plCenterRight:
        y = (H - h) / 2;
        break;
    case plBottomLeft:
    case plBottomCenter:
    case plBottomRight:
        y = H - h;
        break;
    default:
        break;
    }
    return TPoint{x, y};
}

// An offset set without a shadow colour counts as 0, so the layout reserves no room for a shadow
// that is not drawn.
int TRurSmoothPanel::ShadowWidth() const { return FFill->ShadowColor() != clNone ? FFill->ShadowOffset() : 0; }

// Decides first whether the parent has to be painted, because that must lie under everything the
// inherited PaintWindow then draws. The picture built here is the one Paint uses afterwards, so
// asking for it early costs no second drawing.
void TRurSmoothPanel::PaintWindow(HDC dc)
{
    // The window controls lying below the panel show through it too, unless its picture covers
    // every pixel (then painting them, often the costliest part, would change nothing).
    const bool covered = PlainColor() != clNone || (UpdateCache() && FCacheOpaque);
    // FCacheOpaque counts only after UpdateCache has returned true; for a panel too small to have
    // a picture it may still describe an earlier one.
    if (FTransparent && !covered)
        PaintParentBehind(*this, dc, true);
    TCustomControl::PaintWindow(dc);
}

// Gives the one colour the whole panel can be filled with, or clNone when it needs a picture.
// PaintWindow and Paint both ask it first, so a plain panel never allocates a bitmap. Anything new
// that DrawPanel draws over the fill needs a condition here too, or plain panels will not show it.
TColor TRurSmoothPanel::PlainColor() const
{
    // A class of its own may draw more in DrawPanel; a caption or the grip draws on the fill.
    if (typeid(*this) != typeid(TRurSmoothPanel) || Width() <= 1 || Height() <= 1 || !FCaption->Text().empty() ||
        !FCaption->HTMLText().empty() || (FResizable && FResizeHandle))
        return clNone;
    return FFill->PlainColor();
}

// Makes sure the cached picture is current and returns false when the panel is too small to have
// one. The cached size is not compared with the panel's, so whatever changes the size or the look
// has to set FCacheStale.
bool TRurSmoothPanel::UpdateCache()
{
    const int w = Width(), h = Height();
    if (w <= 1 || h <= 1)
        return false;
    if (!FCacheStale && FCache)
        return true;
    // The bitmap draws straight into FCachePixels and does not own that memory. It has to go
    // before assign, which may move the vector's storage.
    FCache.reset();
    FCachePixels.assign(size_t(w) * size_t(h), 0);
    // Each pixel is one 32-bit word and rows have no padding, so the stride is w * 4: 400 bytes
    // for a panel 100 wide. The zeroed words are fully transparent, which is what remains wherever
    // DrawPanel draws nothing.
    FCache = std::make_unique<TGPBitmap>(w, h, w * 4, PixelFormat32bppARGB,
                                         reinterpret_cast<BYTE*>(FCachePixels.data()));
    {
        // The graphics object lives in a block of its own so that it is finished with the bitmap
        // before the pixels are read below.
        TGPGraphics graphics(FCache.get());
        graphics.SetSmoothingMode(SmoothingModeAntiAlias);
        graphics.SetTextRenderingHint(RenderingHint(FCaption->TextRendering()));
        DrawPanel(graphics);
    }
    // The top byte of a pixel is its alpha. A single pixel such as 0x80FF0000, with alpha 0x80,
    // makes the picture count as not opaque, and Paint then blends it.
    FCacheOpaque = std::all_of(FCachePixels.begin(), FCachePixels.end(),
                               [](uint32_t argb) { return argb >> 24 == 0xFF; });
    FCacheStale = false;
    return true;
}

// Takes the cheapest way that gives the right pixels: a solid fill, a plain copy of an opaque
// picture, or alpha blending. A panel at most 1 pixel wide or high gets none of them, yet the draw
// handler still runs.
void TRurSmoothPanel::Paint()
{
    if (const TColor plain = PlainColor(); plain != clNone) {
        Canvas()->Brush()->SetStyle(bsSolid);
        Canvas()->Brush()->SetColor(plain);
        Canvas()->FillRect(ClientRect());
    } else if (UpdateCache()) {
        if (FCacheOpaque) {
            // Nothing to blend: the pixels go to the canvas as they are.
            BITMAPINFO info{};
            info.bmiHeader.biSize = sizeof(info.bmiHeader);
            info.bmiHeader.biWidth = Width();
            info.bmiHeader.biHeight = -Height(); // the picture's rows run top-down
            info.bmiHeader.biPlanes = 1;
            info.bmiHeader.biBitCount = 32;
            info.bmiHeader.biCompression = BI_RGB;
            // The cached words already have the layout of a 32-bit BI_RGB bitmap, whose top byte
            // is unused, so the vector is handed over without conversion.
            SetDIBitsToDevice(Canvas()->Handle(), 0, 0, DWORD(Width()), DWORD(Height()), 0, 0, 0, UINT(Height()),
                              FCachePixels.data(), &info, DIB_RGB_COLORS);
        } else {
            // Blending mixes the picture with what the canvas already holds, which for a
            // transparent panel is the parent painted by PaintWindow.
            TGPGraphics target(Canvas()->Handle());
            target.SetSmoothingMode(SmoothingModeAntiAlias);
            target.DrawImage(FCache.get(), 0, 0);
        }
    }
    // The handler draws on the canvas and not into the cache, so its output is never stored and it
    // is called again at each paint.
    if (FOnDraw)
        FOnDraw(this, Canvas(), ClientRect());
}

// Draws from back to front: the fill, the plain caption, the markup caption below the height that
// one took, and the grip on top. The captions are laid out in the rectangle that the fill returns,
// not in the whole panel.
void TRurSmoothPanel::DrawPanel(TGPGraphics& AGraphics)
{
    const bool border = FFill->BorderColor() != clNone && FFill->BorderWidth() != 0;
    // A border needs its outline inside the bitmap: at a width of 100 it runs from 0 to 99.
    // Without a border the area runs from -1 to 100, so the smoothed edges fall outside and the
    // outer pixels are not left half transparent, which would also spoil the opaque case.
    const TGPRectF area = border ? MakeRectF(0, 0, float(Width() - 1), float(Height() - 1))
                                 : MakeRectF(-1, -1, float(Width() + 1), float(Height() + 1));
    const TGPRectF content = FFill->Fill(&AGraphics, area);
    float captionHeight = 0;
    if (!FCaption->Text().empty())
        captionHeight = DrawCaption(AGraphics, content, false);
    if (!FCaption->HTMLText().empty())
        DrawHTMLCaption(AGraphics, content, captionHeight);
    if (FResizable && FResizeHandle)
        DrawGrip(AGraphics);
}

// Measures the caption, and unless AMeasureOnly is set draws its band, text and line in that
// order. The result is the text height alone, without band or line, so GetCaptionHeight and
// DrawPanel get their figure from the same measuring code.
float TRurSmoothPanel::DrawCaption(TGPGraphics& AGraphics, const TGPRectF& AContent, bool AMeasureOnly)
{
    TRurSmoothPanelCaption& caption = *FCaption;
    // The text leaves room for the fill's picture beside it.
    TGPRectF text = AContent;
    float reserved = 0;
    if (!FFill->Picture()->Empty()) {
        FFill->Picture()->GetImageSizes();
        const float pw = float(FFill->PictureSize() == psOriginal ? FFill->Picture()->Width() : FFill->PictureWidth());
        const TRurSmoothPanelLocation at = caption.Location();
        // The centred locations are left out: a caption at plTopCenter or plBottomCenter makes no
        // room for the picture.
        const bool topCaption = at == plTopLeft || at == plTopRight;
        const bool bottomCaption = at == plBottomLeft || at == plBottomRight;
        const TFillPicturePosition picture = FFill->PicturePosition();
        if ((picture == ppTopLeft && topCaption) || (picture == ppBottomLeft && bottomCaption)) {
            // With a content 200 wide and a picture of 32 on the left, X becomes 32 and Width
            // stays 200, while reserved takes the 32 off wherever a true width is needed. Width is
            // kept because GetLocationPos and the line read it as the right edge: a right-hand
            // caption still ends at 200.
            text.X += pw;
            reserved = pw;
        } else if ((picture == ppTopRight && topCaption) || (picture == ppBottomRight && bottomCaption)) {
            // On the right the edge itself moves: the same picture leaves a Width of 168, and a
            // right-hand caption ends where the picture begins.
            text.Width -= pw;
        }
    }
    const std::unique_ptr<TGPFont> font = AGraphics.MakeFont(caption.Font());
    TGPStringFormat format(caption.TextWordWrapping() ? 0 : 4096);
    TGPRectF measured{};
    AGraphics.MeasureString(caption.Text(), -1, font.get(),
                            MakeRectF(text.X, text.Y, text.Width - reserved, text.Height), &format, measured);
    // The extra pixel makes up for rounding down. A measured 80.3 would round to 80, too narrow
    // for its own text, but gives 81 this way.
    const int w = RoundInt(measured.Width + 1), h = RoundInt(measured.Height);
    // Leaves before anything is drawn, which GetCaptionHeight relies on because it measures on the
    // screen's DC.
    if (AMeasureOnly)
        return float(h);
    const TRect textRect = Bounds(RoundInt(text.X), RoundInt(text.Y), RoundInt(text.Width), RoundInt(text.Height));
    const TPoint pos = caption.Location() == plCustom ? TPoint{caption.Left(), caption.Top()}
                                                      : GetLocationPos(caption.Location(), w, h, textRect);
    const int x = pos.X, y = pos.Y;
    if (caption.BackgroundColor() != clNone) {
        TGDIPFill band;
        band.SetColor(caption.BackgroundColor());
        band.SetColorTo(caption.BackgroundColorTo());
        band.SetGradientType(gtVertical);
        // The fill's rounding is at the form's resolution already (scaled with the form): the
        // band keeps the corner of the fill it lies on.
        band.SetRounding(FFill->Rounding());
        band.SetBorderWidth(0);
        const TFillRoundingType panel = FFill->RoundingType();
        const bool atTop = IsTopLocation(caption.Location()) || caption.Location() == plCustom;
        // The band is rounded only where it touches a rounded end of the fill; elsewhere rounded
        // corners would leave gaps beside it.
        if (atTop && (panel == rtTop || panel == rtBoth))
            band.SetRoundingType(rtTop);
        else if (IsBottomLocation(caption.Location()) && (panel == rtBottom || panel == rtBoth))
            band.SetRoundingType(rtBottom);
        else
            band.SetRoundingType(rtNone);
        const float bandWidth = text.Width - reserved;
        // A caption at a custom place gets a band from the panel's top down to the end of its
        // text. Otherwise the band starts one pixel above the text: y 10 and h 20 give 9 to 30.
        band.Fill(&AGraphics, caption.Location() == plCustom ? MakeRectF(0, 0, bandWidth, float(y + h))
                                                             : MakeRectF(0, float(y - 1), bandWidth, float(h + 1)));
    }
    const ARGB c1 = MakeColor(caption.OpacityStart(), caption.ColorStart());
    // Without an end colour the start colour is used together with its own opacity, and OpacityEnd
    // has no effect.
    const ARGB c2 = caption.ColorEnd() == clNone ? c1 : MakeColor(caption.OpacityEnd(), caption.ColorEnd());
    const float fx = float(x), fy = float(y), fw = float(w), fh = float(h);
    std::unique_ptr<TGPBrush> brush;
    switch (caption.GradientType()) {
    case gtSolid:
        brush = std::make_unique<TGPSolidBrush>(c1);
        break;
    case gtVertical:
        brush = std::make_unique<TGPLinearGradientBrush>(TGPPointF{fx, fy}, TGPPointF{fx, fy + fh}, c1, c2);
        break;
    case gtHorizontal:
        brush = std::make_unique<TGPLinearGradientBrush>(TGPPointF{fx, fy}, TGPPointF{fx + fw, fy}, c1, c2);
        break;
    case gtForwardDiagonal:
        brush = std::make_unique<TGPLinearGradientBrush>(TGPPointF{fx, fy}, TGPPointF{fx + fw, fy + fh}, c1, c2);
        break;
    case gtBackwardDiagonal:
        // Points and colours are both swapped: the line runs from bottom left to top right and
        // begins with c2, so the start colour c1 lies at the top right.
        brush = std::make_unique<TGPLinearGradientBrush>(TGPPointF{fx, fy + fh}, TGPPointF{fx + fw, fy}, c2, c1);
        break;
    case gtHatch:
        brush = std::make_unique<TGPHatchBrush>(caption.HatchStyle(), c1, c2);
        break;
    case gtTexture:
        if (!caption.Picture()->Empty()) {
            // The texture reads a copy of the picture's bytes through a stream of the framework.
            TMemoryStream bytes;
            caption.Picture()->SaveToStream(bytes);
            // Writing leaves the position at the end of the stream; the image has to read from the
            // first byte.
            bytes.SetPosition(0);
            auto* adapter = new TStreamAdapter(&bytes);
            adapter->AddRef();
            // The image reads through the adapter, and the adapter from bytes. Locals are
            // destroyed in reverse order, so the brush and the image are gone before bytes is, and
            // declaring bytes later would break that.
            TGPImage image(adapter);
            TGPTextureBrush texture(&image, WrapModeTile);
            const TGPRectF area = MakeRectF(fx, fy, float(RoundInt(text.Width - 2 - reserved)),
                                            float(Height() - ShadowWidth() - 1));
            // The text is drawn here, while the image behind the brush still exists. The variable
            // brush stays null, so the common drawing below is skipped.
            AGraphics.DrawString(caption.Text(), -1, font.get(), area, &format, &texture);
            adapter->Release();
        }
        break;
    default:
        break;
    }
    if (brush) {
        // The rectangle is only as wide as the measured text, so the alignment shows between the
        // lines of a wrapped caption and does not move the caption in the panel.
        format.SetAlignment(caption.TextAlignment() == taRightJustify ? StringAlignmentFar
                            : caption.TextAlignment() == taCenter     ? StringAlignmentCenter
                                                                      : StringAlignmentNear);
        AGraphics.DrawString(caption.Text(), -1, font.get(), MakeRectF(fx, fy, fw, fh), &format, brush.get());
    }
    if (caption.Line() && caption.LineColor() != clNone) {
        TGPPen pen(MakeColor(255, caption.LineColor()), 1);
        // The line lies on the side facing the panel's middle: under the text, or two pixels above
        // it for a bottom caption. For y 10 and h 20 that is 30 or 8.
        const float lineY = IsBottomLocation(caption.Location()) ? float(y - 2) : float(y + h);
        AGraphics.DrawLine(&pen, float(RoundInt(text.X + 2)), lineY, float(RoundInt(text.Width - 2)), lineY);
    }
    return float(h);
}

// Measuring, drawing and hit testing share this one set of options, so a link is found where it
// was drawn. An option that affects the layout must not be set for one of the three uses alone.
bool TRurSmoothPanel::RunHTML(TGPGraphics& AGraphics, const TRect& ARect, int AX, int AY, bool AHitTest,
                              bool AMeasureOnly, THTMLDrawResult& AResult)
{
    THTMLDrawGDIPOptions options;
    options.Images = FImages;
    options.MouseX = AX;
    options.MouseY = AY;
    options.ShadowOffset = FCaption->HTMLShadowOffset();
    options.HitTest = AHitTest;
    options.MeasureOnly = AMeasureOnly;
    options.WordWrap = FCaption->HTMLWordWrapping();
    options.LinkColor = FCaption->HTMLURLColor();
    options.HoverBackground = clNone;
    options.HoverFontColor = clNone;
    options.ShadowColor = FCaption->HTMLShadowColor();
    options.PictureContainer = FPictureContainer;
    options.LineSpacing = 2;
    options.Scale = GetControlDPIScale(this, Canvas());
    return HTMLDrawGDIP(AGraphics, *FCaption->HTMLFont(), FCaption->HTMLText(), ARect, options, AResult);
}

// Runs the markup twice: once to learn its size, then in the rectangle worked out from that size.
// The rectangle stays in FHTMLRect, where GetAnchorAt looks for links, so hit testing follows the
// last drawn layout.
void TRurSmoothPanel::DrawHTMLCaption(TGPGraphics& AGraphics, TGPRectF AContent, float ACaptionHeight)
{
    const float scale = GetControlDPIScale(this, Canvas());
    const int ch = RoundInt(ACaptionHeight);
    const int right = Width() - ShadowWidth() - 2 * FFill->BorderWidth();
    const int left = RoundInt(FCaption->HTMLLeft() * double(scale));
    const bool custom = FCaption->HTMLLocation() == plCustom;
    // Both rectangles are equally wide, and 10000 is a height meant not to limit the text. For a
    // panel 200 wide with a border of 1, no shadow and a left of 10, the markup gets 188 pixels.
    const TRect measureRect = custom ? TRect(0, ch, right - left, 10000) : TRect(left, ch, right, 10000);
    THTMLDrawResult measured;
    RunHTML(AGraphics, measureRect, 0, 0, false, true, measured);
    AContent.Height -= float(ch);
    if (custom) {
        const int x = left, y = RoundInt(FCaption->HTMLTop() * double(scale));
        FHTMLRect = Bounds(x, y, right - left, measured.YSize);
    } else {
        const TRect content = Bounds(RoundInt(AContent.X), RoundInt(AContent.Y), RoundInt(AContent.Width),
                                     RoundInt(AContent.Height));
        const TPoint pos = GetLocationPos(FCaption->HTMLLocation(), measured.XSize, measured.YSize, content);
        // The position was found in a content already shortened by the caption, so the caption's
        // height is added back. With a content 100 high, a caption of 20 and markup of 30 at the
        // bottom, 80 - 30 + 20 gives 70, and the markup ends at 100.
        FHTMLRect = Bounds(pos.X, ch + pos.Y, measured.XSize, measured.YSize);
    }
    THTMLDrawResult drawn;
    RunHTML(AGraphics, FHTMLRect, 0, 0, false, false, drawn);
}

// Three parallel strokes across the lower right corner, each end computed in floats so that sizes
// not divisible by 4 stay even. For a handle of 16 at 84, 84 the shortest runs from 96, 100 to
// 100, 96.
void TRurSmoothPanel::DrawGrip(TGPGraphics& AGraphics)
{
    const TRect grip = GetResizeHandleRect();
    const float X = float(grip.Left), Y = float(grip.Top), S = float(FResizeHandleSize);
    TGPPen pen(MakeColor(FResizeHandleOpacity, FResizeHandleColor), 1);
    AGraphics.DrawLine(&pen, X + 3 * S / 4, Y + S, X + S, Y + 3 * S / 4);
    AGraphics.DrawLine(&pen, X + S / 2, Y + S, X + S, Y + S / 2);
    AGraphics.DrawLine(&pen, X + S / 4, Y + S, X + S, Y + S / 4);
}

// Lays the markup out again with the mouse position and returns the link there, or an empty
// string. Points outside the last drawn rectangle are turned away before a DC is taken; its right
// and bottom edges do not belong to it.
String TRurSmoothPanel::GetAnchorAt(int X, int Y, bool AFocus)
{
    if (FCaption->HTMLText().empty() || X < FHTMLRect.Left || X >= FHTMLRect.Right || Y < FHTMLRect.Top ||
        Y >= FHTMLRect.Bottom)
        return String();
    HDC dc = GetDC(nullptr);
    THTMLDrawResult result;
    bool hit = false;
    {
        TGPGraphics graphics(dc);
        hit = RunHTML(graphics, FHTMLRect, X, Y, true, false, result);
    }
    ReleaseDC(nullptr, dc);
    // The focus anchor is returned whether or not the point hit a link, though the point must
    // still lie in the markup's rectangle.
    if (AFocus)
        return result.FocusAnchor;
    return hit ? result.Anchor : String();
}

float TRurSmoothPanel::GetCaptionHeight()
{
    if (FCaption->Text().empty())
        return 0;
    HDC dc = GetDC(nullptr);
    float height = 0;
    {
        // The block ends the graphics object before its DC is released.
        TGPGraphics graphics(dc);
        height = DrawCaption(graphics, MakeRectF(0, 0, float(Width()), float(Height())), true);
    }
    ReleaseDC(nullptr, dc);
    return height;
}
