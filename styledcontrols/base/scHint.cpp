// The styled hint and its window.
#include "scHint.h"

#include <algorithm>
#include <vector>

#include "Math.h"
#include "Monitors.h"
#include "SysUtils.h"
#include "Themes.h"
#include "WideText.h"

// The defaults declared here equal the initial values of the matching fields in the class, and the
// two should be changed together.
TAVIN_PUBLISHED(TscHint)
{
    TAVIN_PROPERTY(bool, ActiveForApplication).Default(false);
    TAVIN_PROPERTY(String, LineSeparator);
    TAVIN_PROPERTY(bool, AlphaBlend).Default(false);
    TAVIN_PROPERTY(Byte, AlphaBlendValue).Default(255);
    TAVIN_PROPERTY(bool, AlphaBlendAnimation).Default(false);
}

namespace {

// Scales a height from the screen's resolution to that of the active form's monitor.
int ToActiveMonitor(int height)
{
    // Without an active form the height stays as it is. A height of -12 on a 144 ppi monitor with
    // a screen value of 96 becomes -18; the sign survives, so font heights can be passed as well.
    if (!Screen || !Screen->ActiveForm())
        return height;
    const int ppi = Screen->ActiveForm()->Monitor() ? Screen->ActiveForm()->Monitor()->PixelsPerInch() : 96;
    return MulDiv(height, ppi, Screen->PixelsPerInch());
}

// The lines as DrawText breaks them: at CR LF, and at a lone CR or LF.
std::vector<String> HintLines(const String& text)
{
    std::vector<String> lines;
    size_t start = 0;
    // The text "a", CR LF, CR LF, "b" gives "a", an empty line and "b". Empty text still gives one
    // empty line, and a break at the end adds one, so the result holds at least one entry.
    for (size_t end; (end = text.find_first_of(u"\r\n", start)) != String::npos;) {
        lines.push_back(text.substr(start, end - start));
        // At the last character the comparison sees a single character and fails, so a closing CR
        // counts as a lone break.
        start = end + (text.compare(end, 2, u"\r\n") == 0 ? 2 : 1);
    }
    lines.push_back(text.substr(start));
    return lines;
}

// Each line is measured and drawn shaped, as one line: a Persian text is narrower joined than
// letter by letter, and a window as wide as its widest line never needs to break one.
TSize TextSize(TCanvas* canvas, const String& text)
{
    TSize size{0, 0};
    for (const String& line : HintLines(text)) {
        RECT r{0, 0, 0, 0};
        // The return value is taken as the line's height and summed, while the width comes from
        // the calculated rectangle. DrawHintText splits and advances the same way, so the drawn
        // text fills the measured height.
        size.cy += DrawShapedText(canvas->Handle(), line, r, DT_NOPREFIX | DT_SINGLELINE | DT_CALCRECT);
        size.cx = std::max<int>(size.cx, r.right - r.left);
    }
    return size;
}

void DrawHintText(HDC dc, const String& text, RECT r, UINT flags)
{
    for (const String& line : HintLines(text)) {
        RECT lineRect = r;
        r.top += DrawShapedText(dc, line, lineRect, flags | DT_NOPREFIX | DT_SINGLELINE);
    }
}

void SetLayeredAlpha(HWND window, Byte alpha) { SetLayeredWindowAttributes(window, 0, alpha, LWA_ALPHA); }

} // namespace

// Starts from the system's cursor height and replaces it when the mask of the current cursor can
// be read. The mask is searched from the bottom for its last used row, and the hot spot's row is
// subtracted. The result is scaled to the active form's monitor.
int GetCursorHintOffset()
{
    int height = GetSystemMetrics(SM_CYCURSOR);
    ICONINFO info{};
    if (GetIconInfo(GetCursor(), &info)) {
        BITMAP mask{};
        if (info.hbmMask && GetObjectW(info.hbmMask, sizeof(mask), &mask) && mask.bmBitsPixel == 1 &&
            mask.bmWidth > 0) {
            // Rows of a bitmap are padded to 32 bits: a width of 32 takes 4 bytes, a width of 40
            // takes 8.
            const int bytesPerLine = ((mask.bmWidth + 31) & ~31) / 8;
            std::vector<Byte> bits(static_cast<size_t>(bytesPerLine) * mask.bmHeight);
            // A one-bit bitmap has a colour table of two entries, which GetDIBits fills in after
            // the header, so the structure needs room for them.
            struct {
                BITMAPINFOHEADER Header;
                RGBQUAD Colors[2];
            } bmi{};
            bmi.Header.biSize = sizeof(bmi.Header);
            bmi.Header.biWidth = mask.bmWidth;
            bmi.Header.biHeight = -mask.bmHeight; // top row first
            bmi.Header.biPlanes = 1;
            bmi.Header.biBitCount = 1;
            HDC dc = GetDC(nullptr);
            const bool read = GetDIBits(dc, info.hbmMask, 0, static_cast<UINT>(mask.bmHeight), bits.data(),
                                        reinterpret_cast<BITMAPINFO*>(&bmi), DIB_RGB_COLORS) != 0;
            ReleaseDC(nullptr, dc);
            if (read) {
                // The AND mask is the top square; rows below the image are all set (0xFF).
                const int area = Min(mask.bmWidth, mask.bmHeight) * bytesPerLine;
                // Counts the bytes of one square up to its last byte that differs from blank,
                // going backwards; 0 means that the square is blank throughout.
                auto usedBytes = [&](size_t start, Byte blank) {
                    int remaining = area;
                    for (int i = area - 1; i >= 0 && bits[start + static_cast<size_t>(i)] == blank; --i)
                        --remaining;
                    return remaining;
                };
                int remaining = usedBytes(0, 0xFF);
                // A monochrome cursor stores its XOR mask below the AND mask. If the AND mask is
                // blank, as with a cursor that just inverts the screen, the image is in the second
                // square, where 0 is blank. The height test keeps the second scan inside the
                // buffer.
                if (remaining == 0 && mask.bmHeight >= 2 * mask.bmWidth)
                    remaining = usedBytes(static_cast<size_t>(area), 0x00);
                // The row of the last byte in use, counted from the top.
                height = (remaining - 1) / bytesPerLine - static_cast<int>(info.yHotspot);
            }
        }
        // GetIconInfo hands out copies of both bitmaps, and the caller has to delete them.
        if (info.hbmMask)
            DeleteObject(info.hbmMask);
        if (info.hbmColor)
            DeleteObject(info.hbmColor);
    }
    return ToActiveMonitor(height);
}

// ---------------------------------------------------------------------------------------------

TscHintWindow::TscHintWindow(TComponent* owner) : THintWindow(owner) {}

TscHintWindow::~TscHintWindow()
{
    if (HandleAllocated())
        KillTimer(FHandle, HintFadeTimer);
}

void TscHintWindow::CreateParams(TCreateParams& params)
{
    THintWindow::CreateParams(params);
    // Paint draws the edge inside the client area, so the window needs no border of its own.
    params.Style &= ~DWORD(WS_BORDER);
}

// The handle is tested first, so that asking does not create the window.
bool TscHintWindow::IsShown() const { return HandleAllocated() && IsWindowVisible(HandleIfAllocated()); }

// Show measures and Paint draws with a font prepared here; a change made for one of them alone
// would make the text miss its window.
void TscHintWindow::PrepareFont(TCanvas* canvas) const
{
    if (Screen)
        canvas->SetFont(Screen->HintFont());
    canvas->Font()->SetHeight(ToActiveMonitor(canvas->Font()->Height()));
}

// A text of 100 x 15 with a title of 60 x 15 gives 100 + 4 + 6 = 110 by 15 + 15 + 10 + 4 = 44.
// With an image of 16 x 16 the width is 100 + 26 + 6 = 132, and the height stays 44 because 15 +
// 16 + 5 is below 40. The spacing has to fit the offsets in Paint.
TSize TscHintWindow::ExtendedSize(TCanvas* canvas, const String& text)
{
    TSize size = TextSize(canvas, text);
    int titleHeight = 0;
    if (!FTitle.empty()) {
        const TFontStyles plain = canvas->Font()->Style();
        // The title is measured in bold, as it is drawn, and the style is put back for the text.
        canvas->Font()->SetStyle(plain + TFontStyles{fsBold});
        const TSize title = TextSize(canvas, FTitle);
        canvas->Font()->SetStyle(plain);
        titleHeight = title.cy;
        size.cy += title.cy + 10;
        size.cx = Max(size.cx, title.cx);
    }
    if (IsImageIndexValid(FImages, FImageIndex)) {
        size.cx += FImages->Width() + 10;
        size.cy = Max(size.cy, titleHeight + FImages->Height() + 5);
    } else {
        size.cx += 4;
    }
    return TSize{size.cx + 6, size.cy + 4};
}

// The common end of the activating methods. It measures the text, places the window, sets its
// transparency and shows it. The title and image fields must be set beforehand, because the
// extended size depends on them.
void TscHintWindow::Show(TRect rect, const String& hint, bool extended, TPlacement placement)
{
    if (!FHint)
        return;
    FExtendedStyle = extended;
    // The handle has to exist before FHandle is used below.
    HandleNeeded();
    const LONG_PTR exStyle = GetWindowLongPtrW(FHandle, GWL_EXSTYLE);
    // The layered style is taken off if this showing or the last one blends, and is added again
    // further down when needed. A window that no longer blends thus becomes opaque again.
    if (FHint->AlphaBlend() || FOldAlphaBlend)
        SetWindowLongPtrW(FHandle, GWL_EXSTYLE, exStyle & ~LONG_PTR(WS_EX_LAYERED));
    FOldAlphaBlend = FHint->AlphaBlend();
    // Each separator breaks the line: CR LF, so that no empty line appears in between.
    const String text = StringReplace(hint, FHint->LineSeparator(), u"\r\n", {rfReplaceAll});
    // The caption carries the broken text to Paint, which reads it back from there.
    SetCaption(text);
    TCanvas* canvas = Canvas();
    // The window's canvas borrows a screen context for measuring and gives it up before the
    // context is released.
    HDC screen = GetDC(nullptr);
    canvas->SetHandle(screen);
    PrepareFont(canvas);
    TSize size = extended ? ExtendedSize(canvas, text) : TextSize(canvas, text);
    if (!extended)
        size = TSize{size.cx + 6, size.cy + 4};
    canvas->SetHandle(nullptr);
    ReleaseDC(nullptr, screen);
    // Kept on the monitor of the point or rectangle it is shown at.
    const TRect area = MonitorAreaAt(rect).Work;
    if (placement != TPlacement::AtPoint) {
        // A rectangle from 100 to 150 and a hint 80 wide give a left of 100 + 25 - 40 = 85.
        const int left = rect.Left + rect.Width() / 2 - size.cx / 2;
        const int top = placement == TPlacement::FromRectAbove ? rect.Top - size.cy : rect.Bottom;
        rect = Bounds(left, top, size.cx, size.cy);
    } else {
        rect = Bounds(rect.Left, rect.Top, size.cx, size.cy);
    }
    RECT placed = ToWinRect(rect);
    // Past the right or bottom edge, the window moves by its whole size plus 2, not just back to
    // the edge. At a left of 950 in an area ending at 1000, a hint 100 wide moves to 848 and ends
    // at 948, left of the point it was shown at.
    if (rect.Right > area.Right)
        OffsetRect(&placed, -(size.cx + 2), 0);
    if (rect.Bottom > area.Bottom)
        OffsetRect(&placed, 0, -(size.cy + 2));
    rect = FromWinRect(placed);
    SetBounds(rect.Left, rect.Top, size.cx, size.cy);
    const bool animate = FHint->AlphaBlend() && FHint->AlphaBlendAnimation();
    if (FHint->AlphaBlend()) {
        // The alpha is set before the window appears, so a fading hint does not flash up opaque
        // first.
        SetWindowLongPtrW(FHandle, GWL_EXSTYLE, GetWindowLongPtrW(FHandle, GWL_EXSTYLE) | WS_EX_LAYERED);
        SetLayeredAlpha(FHandle, animate ? 0 : FHint->AlphaBlendValue());
    }
    // Shown without activation, so the focus stays where the user is working.
    SetWindowPos(FHandle, HWND_TOPMOST, rect.Left, rect.Top, 0, 0, SWP_SHOWWINDOW | SWP_NOACTIVATE | SWP_NOSIZE);
    Repaint();
    if (animate) {
        FAnimationAlpha = 0;
        // A value of 255 gives a step of 36 and is reached on the eighth tick, 7 * 36 being 252.
        // Values below 7 would divide to 0 and the fade would stand still, hence the minimum of 1.
        FAnimationStep = Max(FHint->AlphaBlendValue() / 7, 1);
        SetTimer(FHandle, HintFadeTimer, 30, nullptr);
    }
}

void TscHintWindow::ActivateHint(TRect rect, const String& hint)
{
    FExtendedStyle = false;
    // A window created by a TscHint gets its FHint from that component's constructor. One created
    // by the application has none and takes the first component of the main form that is active
    // for the application.
    if (!FHint && Application && Application->MainForm()) {
        TCustomForm* main = Application->MainForm();
        for (int i = 0; i < main->ComponentCount() && !FHint; ++i)
            if (auto* candidate = dynamic_cast<TscHint*>(main->Components(i)); candidate &&
                candidate->ActiveForApplication()) {
                FHint = candidate;
                AppHint = true;
                // The hint belongs to the form: when it goes, this window must not keep it.
                candidate->FreeNotification(this);
            }
    }
    if (!FHint)
        return;
    // In the application's service the given top is replaced by a place below the cursor's visible
    // image; the left side is kept.
    if (AppHint) {
        POINT cursor;
        GetCursorPos(&cursor);
        rect.Top = cursor.y + GetCursorHintOffset();
    } else if (!FHint->FHintTitle.empty() || FHint->FHintImageList) {
        ActivateHintEx(rect, FHint->FHintTitle, hint, FHint->FHintImageIndex, FHint->FHintImageList);
        return;
    }
    // Clears what an earlier extended showing left behind.
    FTitle.clear();
    SetImages(nullptr);
    FImageIndex = -1;
    Show(rect, hint, false, TPlacement::AtPoint);
}

void TscHintWindow::Notification(TComponent* component, TOperation operation)
{
    THintWindow::Notification(component, operation);
    // Without FHint, Show and the fade do nothing, and the next ActivateHint searches the main
    // form again.
    if (operation == opRemove && component == FHint) {
        FHint = nullptr;
        AppHint = false;
    }
    if (operation == opRemove && component == FImages)
        FImages = nullptr;
}

void TscHintWindow::SetImages(TCustomImageList* images) { ReplaceComponentReference(this, FImages, images); }

void TscHintWindow::ActivateHintEx(TRect rect, const String& title, const String& hint, int imageIndex,
                                   TCustomImageList* images)
{
    // Title and image are stored before Show, which measures with them.
    FTitle = title;
    FImageIndex = imageIndex;
    SetImages(images);
    Show(rect, hint, true, TPlacement::AtPoint);
}

void TscHintWindow::ActivateHintFromRect(const TRect& rect, const String& hint, bool top)
{
    FTitle.clear();
    SetImages(nullptr);
    FImageIndex = -1;
    Show(rect, hint, false, top ? TPlacement::FromRectAbove : TPlacement::FromRectBelow);
}

void TscHintWindow::WndProc(TMessage& message)
{
    switch (message.Msg) {
    // Both messages are answered without drawing. Paint covers the whole client area from a
    // buffer, so erasing first would just flicker.
    case WM_ERASEBKGND:
    case WM_NCPAINT:
        message.Result = 1;
        return;
    case WM_TIMER:
        // The inherited handling comes first, so that timers of the base class keep working.
        THintWindow::WndProc(message);
        if (message.WParam == HintFadeTimer && FHint) {
            // The last step is capped at the wanted value: 252 + 36 becomes 255. The timer ends
            // there, or earlier if the hint has been hidden.
            FAnimationAlpha = Min(FAnimationAlpha + FAnimationStep, int(FHint->AlphaBlendValue()));
            Repaint();
            SetLayeredAlpha(FHandle, Byte(FAnimationAlpha));
            if (FAnimationAlpha >= FHint->AlphaBlendValue() || !IsShown())
                KillTimer(FHandle, HintFadeTimer);
        }
        return;
    default:
        break;
    }
    THintWindow::WndProc(message);
}

// Draws background, text and edge into a bitmap of the client's size and copies it to the window
// in one go.
void TscHintWindow::Paint()
{
    const TRect client = ClientRect();
    if (client.Width() <= 0 || client.Height() <= 0)
        return;
    auto buffer = MakeBitmap32(client.Width(), client.Height());
    TCanvas* canvas = buffer->Canvas();
    TCustomStyleServices* services = StyleServices(Screen ? Screen->ActiveForm() : nullptr);
    PrepareFont(canvas);
    TColor textColor = canvas->Font()->Color();
    RECT outer = ToWinRect(client);
    // The background is drawn 4 pixels larger on each side, so that the outermost pixels of the
    // themed element fall outside the bitmap. A client of 100 x 20 is covered from -4, -4 to 104,
    // 24.
    InflateRect(&outer, 4, 4);
    const TRect background = FromWinRect(outer);
    const HDC dc = canvas->Handle();
    if (services && services->Enabled()) {
        if (services->IsSystemStyle() && WindowsMajorVersion() > 5) {
            services->DrawElement(dc, TCustomStyleServices::GetElementDetails(tttStandardNormal), background, client);
        } else {
            const auto details = TCustomStyleServices::GetElementDetails(thHintNormal);
            TColor from = clInfoBk, to = clInfoBk, text = clNone;
            // A style may lack a colour or report clNone; each end of the gradient then falls back
            // to the system's hint colour by itself.
            if (!services->GetElementColor(details, ecGradientColor1, from) || from == clNone)
                from = clInfoBk;
            if (!services->GetElementColor(details, ecGradientColor2, to) || to == clNone)
                to = clInfoBk;
            if (services->GetElementColor(details, ecTextColor, text) && text != clNone)
                textColor = text;
            const TColor a = ColorToRGB(from), b = ColorToRGB(to);
            // GradientFill takes 16 bits per channel, so each byte goes into the upper half. For
            // the colour 0x00E1FFFF, red and green become 0xFF00 and blue becomes 0xE100.
            TRIVERTEX vertices[2] = {
                {background.Left, background.Top, COLOR16((a & 0xFF) << 8), COLOR16(a & 0xFF00),
                 COLOR16((a >> 8) & 0xFF00), 0},
                {background.Right, background.Bottom, COLOR16((b & 0xFF) << 8), COLOR16(b & 0xFF00),
                 COLOR16((b >> 8) & 0xFF00), 0}};
            GRADIENT_RECT gradient{0, 1};
            GradientFill(dc, vertices, 2, &gradient, 1, GRADIENT_FILL_RECT_V);
        }
    } else {
        // The classic look still needs a face: an unpainted buffer would show black.
        canvas->Brush()->SetColor(clInfoBk);
        canvas->FillRect(client);
    }
    canvas->Font()->SetColor(textColor);
    // A clear brush lets the background show through behind the letters.
    canvas->Brush()->SetStyle(bsClear);
    const String text = Caption();
    if (!FExtendedStyle) {
        RECT r = ToWinRect(client);
        // These offsets lie within the margins of 6 and 4 that Show adds to the measured text.
        r.left += 2;
        r.top += 2;
        // The reading order alone: aligned right, the text would leave its measured place for
        // the frame's edge.
        DrawHintText(dc, text, r, UseRightToLeftReading() ? DT_RTLREADING : 0);
    } else {
        int left = client.Left, top = client.Top;
        const int bottom = client.Bottom;
        if (!FTitle.empty()) {
            const TFontStyles plain = canvas->Font()->Style();
            canvas->Font()->SetStyle(plain + TFontStyles{fsBold});
            const TSize title = TextSize(canvas, FTitle);
            RECT r{left + 5, top + 3, left + 5 + title.cx, top + 3 + title.cy};
            DrawHintText(dc, FTitle, r, 0);
            canvas->Font()->SetStyle(plain);
            // The rest of the content is centred below the title: a title 15 high moves the top
            // from 0 to 22.
            top += title.cy + 7;
        }
        int textLeft = left + 5;
        if (IsImageIndexValid(FImages, FImageIndex)) {
            FImages->Draw(canvas, left + 5, top + (bottom - top) / 2 - FImages->Height() / 2, FImageIndex);
            textLeft = left + FImages->Width() + 10;
        }
        const TSize size = TextSize(canvas, text);
        // In a client 44 high with top at 22, a text 15 high starts at 22 + 11 - 7 - 2 = 24; the 2
        // apply just below a title.
        const int y = top + (bottom - top) / 2 - size.cy / 2 - (FTitle.empty() ? 0 : 2);
        RECT r{textLeft, y, textLeft + size.cx, y + size.cy};
        DrawHintText(dc, text, r, 0);
    }
    // The edge comes last, so that neither background nor text covers it.
    if (services && services->Enabled()) {
        services->DrawEdge(dc, TCustomStyleServices::GetElementDetails(twWindowRoot), client,
                           TElementEdges{eeRaisedOuter}, TElementEdgeFlags{efRect});
    } else {
        RECT r = ToWinRect(client);
        DrawEdge(dc, &r, BDR_RAISEDOUTER, BF_RECT);
    }
    Canvas()->Draw(0, 0, buffer.get());
}

// ---------------------------------------------------------------------------------------------

TscHint::TscHint(TComponent* owner) : TComponent(owner), FHW(new TscHintWindow(this))
{
    // This link makes the window serve this hint instead of searching the main form. The window is
    // owned by the component through its constructor argument, so the destructor does not delete
    // it.
    FHW->FHint = this;
}

TscHint::~TscHint() { HintTimer.reset(); }

void TscHint::SetActiveForApplication(bool value)
{
    FActiveForApplication = value;
    // The hint window class is global to the application, so it is left alone while the component
    // sits in a form designer.
    if (value && !ComponentState().Contains(csDesigning))
        HintWindowClass = TscHintWindow::StaticClass();
}

void TscHint::Notification(TComponent* component, TOperation operation)
{
    TComponent::Notification(component, operation);
    if (operation == opRemove && component == FHintImageList)
        FHintImageList = nullptr;
}

void TscHint::SetImages(TCustomImageList* images)
{
    ReplaceComponentReference(this, FHintImageList, images);
}

// Title and image are cleared before the window is called, since it would otherwise take the
// extended path with those of an earlier hint.
void TscHint::ActivateHint(TPoint p, const String& hint)
{
    StopTimer();
    FHintTitle.clear();
    SetImages(nullptr);
    FHintImageIndex = -1;
    FHW->ActivateHint(Rect(p.X, p.Y, p.X, p.Y), hint);
}

// One timer serves both showing and hiding. Replacing it cancels whatever was still to come, so
// the latest request wins. Callers store the text, and the rectangle if there is one, beforehand,
// because TimerFired reads them from the fields.
void TscHint::StartTimer(TPending pending)
{
    FPending = pending;
    HintTimer.reset();
    HintTimer = std::make_unique<TTimer>(nullptr);
    HintTimer->SetInterval(static_cast<Cardinal>(Application ? Application->HintPause() : 500));
    HintTimer->SetOnTimer(MakeHandler<&TscHint::TimerFired>(this));
    HintTimer->SetEnabled(true);
}

void TscHint::TimerFired(TObject*)
{
    // The timer is stopped while the hint is being shown, and then set up again for hiding.
    HintTimer->SetEnabled(false);
    if (FPending == TPending::FromRect) {
        FHW->ActivateHintFromRect(FromRect, HintText, Top);
    } else {
        POINT cursor;
        GetCursorPos(&cursor);
        FCursorHeight = GetCursorHintOffset();
        // An empty rectangle just below the cursor's visible image, read when the timer fires: the
        // hint follows a cursor that has moved during the pause.
        const TRect at = Rect(cursor.x, cursor.y + FCursorHeight, cursor.x, cursor.y + FCursorHeight);
        if (!FHintTitle.empty() || FHintImageList)
            FHW->ActivateHintEx(at, FHintTitle, HintText, FHintImageIndex, FHintImageList);
        else
            FHW->ActivateHint(at, HintText);
    }
    // The same timer object now waits for the hide pause and then calls HideHint.
    HintTimer->SetOnTimer(MakeHandler<&TscHint::HideTimerFired>(this));
    HintTimer->SetInterval(static_cast<Cardinal>(Application ? Application->HintHidePause() : 2500));
    HintTimer->SetEnabled(true);
}

void TscHint::ActivateHint(const String& hint)
{
    FHintTitle.clear();
    SetImages(nullptr);
    FHintImageIndex = -1;
    HintText = hint;
    StartTimer(TPending::AtCursor);
}

void TscHint::ActivateHint(const TRect& fromRect, const String& hint, bool top)
{
    FHintTitle.clear();
    SetImages(nullptr);
    FHintImageIndex = -1;
    HintText = hint;
    FromRect = fromRect;
    Top = top;
    StartTimer(TPending::FromRect);
}

void TscHint::ActivateHintEx(TPoint p, const String& title, const String& hint, int imageIndex,
                             TCustomImageList* images)
{
    StopTimer();
    // The title and image go straight to the window and are not stored in this component's fields.
    FHW->ActivateHintEx(Rect(p.X, p.Y, p.X, p.Y), title, hint, imageIndex, images);
}

void TscHint::ActivateHintEx(const String& title, const String& hint, int imageIndex, TCustomImageList* images)
{
    HintTimer.reset();
    FHintTitle = title;
    HintText = hint;
    FHintImageIndex = imageIndex;
    SetImages(images);
    StartTimer(TPending::AtCursor);
}

void TscHint::StopTimer()
{
    if (HintTimer)
        HintTimer->SetEnabled(false);
    HintTimer.reset();
}

void TscHint::HideHint()
{
    // Runs before the visibility test, so that a hint still waiting for its pause is cancelled
    // too.
    StopTimer();
    if (!FHW->IsShown())
        return;
    // The window is hidden, not destroyed, and keeps its handle for the next showing.
    SetWindowPos(FHW->Handle(), HWND_TOPMOST, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOACTIVATE | SWP_NOSIZE | SWP_NOMOVE);
    FHintTitle.clear();
    SetImages(nullptr);
    FHintImageIndex = -1;
}
