/*
 * Paints an edit control by having it draw into a memory bitmap and copying the finished picture
 * to the window. Buffered redraws end in RenderInto, which raises FStopDraw and sends
 * WM_ERASEBKGND and WM_PAINT back to the memo's own window with the bitmap's DC. On that nested
 * pass WndProc draws the background and lets the edit put its text on top; a disabled memo gets
 * its text from PaintDisabledText instead. FStopRedraw mirrors the window's WM_SETREDRAW state,
 * and FStopGetParentBG makes a redraw reuse the parent background captured earlier.
 */
#include "scMemo.h"

#include "Themes.h"
#include "WideText.h"
#include "scControls.h"

// Each Default here equals the initialiser of its field in the class, so a change to one belongs
// in both.
TAVIN_PUBLISHED(TscMemo)
{
    TAVIN_PROPERTY(bool, FluentUIOpaque).Default(false);
    TAVIN_PROPERTY(String, PromptText);
    TAVIN_PROPERTY(bool, HidePromptTextIfFocused).Default(false);
    TAVIN_PROPERTY(TColor, PromptTextColor).Default(clNone);
    TAVIN_PROPERTY(TscCustomImageCollection*, Wallpapers);
    TAVIN_PROPERTY(int, WallpaperIndex).Default(-1);
    TAVIN_PROPERTY(bool, Transparent).Default(false);
    TAVIN_PROPERTY(TscCustomImageCollection*, CustomImages);
    TAVIN_PROPERTY(int, CustomBackgroundImageNormalIndex).Default(-1);
    TAVIN_PROPERTY(int, CustomBackgroundImageHotIndex).Default(-1);
    TAVIN_PROPERTY(int, CustomBackgroundImageDisabledIndex).Default(-1);
    TAVIN_PROPERTY(bool, UseFontColorToStyleColor).Default(false);
}

TscMemo::TscMemo(TComponent* owner) : TMemo(owner) {}

TscMemo::~TscMemo() = default;

// The collections are plain pointers to components owned elsewhere. They are cleared when their
// component goes, because DrawMemoBackground would otherwise call into a freed object.
void TscMemo::Notification(TComponent* component, TOperation operation)
{
    TMemo::Notification(component, operation);
    if (operation != opRemove)
        return;
    if (component == FWallpapers)
        FWallpapers = nullptr;
    if (component == FCustomImages)
        FCustomImages = nullptr;
}

void TscMemo::SetWallpapers(TscCustomImageCollection* value)
{
    if (ReplaceComponentReference(this, FWallpapers, value))
        Invalidate();
}

void TscMemo::SetCustomImages(TscCustomImageCollection* value)
{
    if (ReplaceComponentReference(this, FCustomImages, value))
        Invalidate();
}

// The memo does not look at the build when it makes its window.
bool TscMemo::IsFluentUIOpaqueActive() const { return IsFluentUIOpaqueActiveFor(this, FFluentUIOpaque, false); }

void TscMemo::SetFluentUIOpaque(bool value)
{
    ChangeFluentUIOpaque(this, FFluentUIOpaque, value, false);
}

// The flag changes before the capture because CaptureParentBackground reads it: turning
// transparency on takes a new picture of the parent, turning it off frees the old one.
// FStopGetParentBG is cleared first, or the capture would return at once.
void TscMemo::SetTransparent(bool value)
{
    if (FTransparent == value)
        return;
    FTransparent = value;
    FStopGetParentBG = false;
    CaptureParentBackground();
    RedrawBuffered();
}

// Sends WM_SETREDRAW only when the state really changes, with FStopRedraw as the memory of the
// last one sent. A hidden memo is left alone, since the default handling of WM_SETREDRAW with TRUE
// makes a window visible. During a size change the call does nothing, so messages nested in
// WM_SIZE cannot switch drawing off.
void TscMemo::SetMemoRedraw(bool enable)
{
    if (!HandleAllocated() || !Visible() || FSizeChanging)
        return;
    if (enable && FStopRedraw) {
        FStopRedraw = false;
        SendMessageW(FHandle, WM_SETREDRAW, TRUE, 0);
    } else if (!enable && !FStopRedraw) {
        FStopRedraw = true;
        SendMessageW(FHandle, WM_SETREDRAW, FALSE, 0);
    }
}

void TscMemo::CreateParams(TCreateParams& params)
{
    TMemo::CreateParams(params);
    params.ExStyle &= ~static_cast<DWORD>(WS_EX_TRANSPARENT);
    // Without these class styles a size change does not invalidate the whole client area.
    params.WindowClassStyle &= ~static_cast<UINT>(CS_VREDRAW | CS_HREDRAW);
    if (IsFluentUIOpaqueActive())
        params.ExStyle |= WS_EX_LAYERED;
}

void TscMemo::CreateWnd()
{
    TMemo::CreateWnd();
    // Written to the field because SetTransparent would also capture and repaint. Nothing here
    // sets it back when the opaque mode ends.
    if (IsFluentUIOpaqueActive())
        FTransparent = false;
    ApplyFluentUIOpaque(this, IsFluentUIOpaqueActive());
}

// Brings ParentBGBuffer up to date for a transparent memo. While FStopGetParentBG is set the
// previous picture stays as it is, which is what RedrawKeepingBackground relies on.
void TscMemo::CaptureParentBackground()
{
    if (FStopGetParentBG)
        return;
    if (!FTransparent) {
        ParentBGBuffer.reset();
        return;
    }
    // A bitmap is made at least 1 by 1, even for a memo of no size; the check below then leaves it
    // unfilled.
    if (!ParentBGBuffer)
        ParentBGBuffer = MakeBitmap32(std::max(1, Width()), std::max(1, Height()));
    if (Width() * Height() == 0)
        return;
    if (ParentBGBuffer->Width() != Width() || ParentBGBuffer->Height() != Height())
        ParentBGBuffer->SetSize(Width(), Height());
    // The parent's last face, where it keeps one, is exactly what lies behind the memo: a scroll
    // box's first, then a kit control's.
    if (TBitmap* kept = TscCustomControl::KeptFaceOf(Parent())) {
        // Gives the memo's client corner in the parent's client coordinates. With that corner at
        // (20, 35), copying starts at (20, 35) of the parent's face and lands at (0, 0) of the
        // buffer.
        const TPoint origin = Parent()->ScreenToClient(ClientOrigin());
        BitBlt(ParentBGBuffer->Canvas()->Handle(), 0, 0, Width(), Height(), kept->Canvas()->Handle(), origin.X,
               origin.Y, SRCCOPY);
        return;
    }
    PaintParentBackground(this, ParentBGBuffer->Canvas());
}

void TscMemo::DrawPromptText(TCanvas* canvas)
{
    // The prompt stands in for missing text: it is drawn only while the memo is empty, and focus
    // hides it only when FHidePromptTextIfFocused is set.
    if (FPromptText.empty() || !GetText().empty() || (Focused() && FHidePromptTextIfFocused))
        return;
    const TRect client = ClientRect();
    const TRect r = BorderStyle() == bsNone ? InsetRect(client, 3, 0) : InsetRect(client, 4, 1);
    const bool custom = StyleElements().Contains(seFont) && UsesCustomStyle(this);
    // An explicit prompt colour wins. With clNone the style's disabled text colour is used, and
    // plain gray when no custom style applies or seFont is off.
    TColor color = clGrayText;
    if (FPromptTextColor != clNone)
        color = GetStyleSystemColor(FPromptTextColor, this);
    else if (custom)
        color = FTransparent ? GetCheckBoxTextColor(scsDisabled, this) : GetEditFontColor(scsDisabled, this);
    canvas->Font()->Assign(Font());
    canvas->Font()->SetColor(ColorToRGB(color));
    canvas->Brush()->SetStyle(bsClear);
    // The helper takes the alignment as a number: 0 for left, 1 for right, 2 for centre.
    const int alignment = Alignment() == taRightJustify ? 1 : Alignment() == taCenter ? 2 : 0;
    DrawWrappedText(canvas, FPromptText, r, BiDiMode() == bdRightToLeft, alignment);
}

// Paints in layers, each over the one before: parent picture or solid colour, state image,
// wallpaper, prompt. The order decides what covers what, so a wallpaper lies over the state image.
// An index the collection does not have, such as the default -1, skips that layer.
void TscMemo::DrawMemoBackground(TCanvas* canvas)
{
    const bool styledClient = StyleElements().Contains(seClient) && UsesCustomStyle(this);
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(styledClient ? GetStyleSystemColor(clWindow, this) : Color());
    const TRect client = ClientRect();
    if (FTransparent) {
        CaptureParentBackground();
        if (ParentBGBuffer)
            canvas->Draw(0, 0, ParentBGBuffer.get());
    } else {
        canvas->FillRect(client);
    }
    if (FCustomImages) {
        // Disabled is tested before focus, and the "hot" image follows the keyboard focus, not the
        // pointer.
        const int index = !Enabled()  ? FCustomBackgroundImageDisabledIndex
                          : Focused() ? FCustomBackgroundImageHotIndex
                                      : FCustomBackgroundImageNormalIndex;
        if (FCustomImages->IsIndexAvailable(index))
            FCustomImages->Draw(canvas, client, index, ScaleFactor());
    }
    if (FWallpapers && FWallpapers->IsIndexAvailable(FWallpaperIndex))
        FWallpapers->Draw(canvas, client, FWallpaperIndex, ScaleFactor());
    DrawPromptText(canvas);
}

// FStopDraw must be up before the two messages are sent, or WndProc would start another buffered
// redraw from inside this one. It is lowered on the exception path too, since later paint messages
// would otherwise be taken for nested ones.
void TscMemo::RenderInto(HDC target, bool hideCaret)
{
    FStopDraw = true;
    if (hideCaret)
        HideCaret(FHandle);
    const HDC memory = CreateCompatibleDC(target);
    // The bitmap is made compatible with the target because a new memory DC holds a monochrome
    // bitmap and would yield another. The added 1 keeps both sides above zero: a memo 0 wide still
    // gets a bitmap 1 wide.
    const HBITMAP bitmap = CreateCompatibleBitmap(target, Width() + 1, Height() + 1);
    const HGDIOBJ old = SelectObject(memory, bitmap);
    try {
        // Background first, text second: the edit draws with a null brush, so whatever the bitmap
        // already holds shows between the letters.
        SendMessageW(FHandle, WM_ERASEBKGND, WParamOf(memory), 0);
        SendMessageW(FHandle, WM_PAINT, WParamOf(memory), 0);
    } catch (...) {
        SelectObject(memory, old);
        DeleteObject(bitmap);
        DeleteDC(memory);
        FStopDraw = false;
        throw;
    }
    BitBlt(target, 0, 0, Width(), Height(), memory, 0, 0, SRCCOPY);
    // The bitmap has to be deselected before it is deleted, because GDI does not delete a bitmap
    // still selected into a DC.
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    if (hideCaret)
        ShowCaret(FHandle);
    FStopDraw = false;
}

// Draws at once through GetDC, outside any paint cycle, so the caret has to be hidden around the
// copy. Several callers switch redraw back on first, since WM_SETREDRAW with FALSE suppresses
// drawing in the window.
void TscMemo::RedrawBuffered()
{
    if (!HandleAllocated())
        return;
    const HDC dc = GetDC(FHandle);
    RenderInto(dc, true);
    ReleaseDC(FHandle, dc);
}

void TscMemo::PaintBuffered(HDC dc)
{
    if (HandleAllocated())
        RenderInto(dc, false);
}

// For changes of text or selection, which leave the parent's picture valid: the redraw skips the
// capture. The flag is lowered afterwards so that the next ordinary redraw captures again.
void TscMemo::RedrawKeepingBackground()
{
    FStopGetParentBG = true;
    RedrawBuffered();
    FStopGetParentBG = false;
}

void TscMemo::Change()
{
    // The change handler may free the memo.
    if (!Survives([this] { TMemo::Change(); }))
        return;
    SetMemoRedraw(true);
    RedrawKeepingBackground();
}

// Draws the visible lines itself, because WndProc does not pass a disabled memo's WM_PAINT to the
// edit.
void TscMemo::PaintDisabledText(HDC dc)
{
    TCanvas canvas;
    canvas.SetHandle(dc);
    canvas.Font()->Assign(Font());
    const bool custom = StyleElements().Contains(seFont) && UsesCustomStyle(this);
    canvas.Font()->SetColor(custom ? ColorToRGB(GetEditFontColor(scsDisabled, this)) : clGrayText);
    canvas.Brush()->SetStyle(bsClear);
    const HDC screen = GetDC(nullptr);
    TCanvas measure;
    measure.SetHandle(screen);
    measure.Font()->Assign(Font());
    const int lineHeight = measure.TextHeight(u"Wq");
    // The canvas lets go of the screen DC before the DC is released, so that it keeps no handle
    // that is no longer its own.
    measure.SetHandle(nullptr);
    ReleaseDC(nullptr, screen);
    const TRect client = ClientRect();
    // Every line that fits is drawn.
    const int visible = lineHeight > 0 ? client.Height() / lineHeight : 1;
    const int first = static_cast<int>(SendMessageW(FHandle, EM_GETFIRSTVISIBLELINE, 0, 0));
    const TAlignment alignment = MirroredAlignment(Alignment());
    const UINT align = alignment == taRightJustify ? DT_RIGHT : alignment == taCenter ? DT_CENTER : DT_LEFT;
    TRect r = InsetRect(client, 1, 1);
    r.Left += 3;
    for (int i = first; i < first + visible && i < Lines()->Count(); ++i) {
        RECT line{r.Left, r.Top + (i - first) * lineHeight, r.Right, r.Top + (i - first + 1) * lineHeight};
        const String text = Lines()->Strings(i);
        // DT_NOPREFIX keeps an ampersand as typed instead of turning it into an underline.
        DrawTextW(canvas.Handle(), WidePtr(text), static_cast<int>(text.size()), &line,
                  DrawTextBiDiModeFlags(align | DT_NOPREFIX | DT_SINGLELINE | DT_EXPANDTABS));
    }
    canvas.SetHandle(nullptr);
}

// Answers the edit's question for its colours. The transparent mode and the null brush keep the
// edit from filling behind its text, which would cover the background drawn before. The brush is a
// stock object, so nobody has to delete it.
LRESULT TscMemo::EditColors(HDC dc)
{
    SetBkMode(dc, TRANSPARENT);
    TColor color = Font()->Color();
    if (StyleElements().Contains(seFont) && UsesCustomStyle(this)) {
        if (FUseFontColorToStyleColor && Enabled())
            color = GetStyleSystemColor(Font()->Color(), this);
        else
            color = FTransparent ? GetCheckBoxTextColor(scsNormal, this) : GetStyleSystemColor(clWindowText, this);
    }
    SetTextColor(dc, static_cast<COLORREF>(ColorToRGB(color)));
    return reinterpret_cast<LRESULT>(GetStockObject(NULL_BRUSH));
}

// The first switch holds messages the memo handles itself or wraps around the base call; most of
// its cases return. What leaves it goes to the base, and the second switch repaints afterwards,
// when the edit has already changed its text or selection.
void TscMemo::WndProc(TMessage& message)
{
    switch (message.Msg) {
    case CN_CTLCOLOREDIT:
    case CN_CTLCOLORSTATIC:
        message.Result = EditColors(TWMCtlColor(message).ChildDC);
        return;
    // The delta is the signed high word: 120 scrolls a line up, while -120 arrives as 65416 and
    // needs the cast to short to count as negative and scroll down. The WM_VSCROLL sent here runs
    // through the case below.
    case WM_MOUSEWHEEL:
        // One line per message, whatever the wheel's delta.
        Perform(WM_VSCROLL, static_cast<short>(HIWORD(message.WParam)) < 1 ? SB_LINEDOWN : SB_LINEUP, 0);
        return;
    case WM_ERASEBKGND: {
        const HDC dc = TWMEraseBkgnd(message).DC;
        if (FStopDraw) {
            TCanvas canvas;
            canvas.SetHandle(dc);
            DrawMemoBackground(&canvas);
            canvas.SetHandle(nullptr);
        } else {
            RedrawBuffered();
        }
        message.Result = 1;
        return;
    }
    case WM_PAINT: {
        // The nested pass of an enabled memo leaves the switch here, so that the base draws the
        // text into the bitmap.
        if (FStopDraw && Enabled())
            break;
        PAINTSTRUCT ps{};
        const HDC given = TWMPaint(message).DC;
        // BeginPaint and EndPaint are used only when the sender gave no DC. They also validate the
        // update region, without which Windows would keep sending WM_PAINT.
        const HDC dc = given ? given : BeginPaint(FHandle, &ps);
        if (!Enabled()) {
            PaintDisabledText(dc);
        } else {
            PaintBuffered(dc);
            ShowCaret(FHandle);
        }
        if (!given)
            EndPaint(FHandle, &ps);
        return;
    }
    case WM_VSCROLL:
    case WM_HSCROLL:
        // Redraw is off while the edit scrolls, so its own shifting of pixels, background
        // included, is not seen; one buffered redraw then shows the result.
        SetMemoRedraw(false);
        TMemo::WndProc(message);
        SetMemoRedraw(true);
        RedrawBuffered();
        return;
    case CN_COMMAND:
        TMemo::WndProc(message);
        if (HIWORD(message.WParam) == EN_HSCROLL || HIWORD(message.WParam) == EN_VSCROLL)
            RedrawBuffered(); // the redraw stays on, so later invalidations still paint
        return;
    case WM_SIZE:
        FStopGetParentBG = false;
        // Sent directly, because SetMemoRedraw returns early for a memo that is not visible and
        // would leave redraw off.
        if (FStopRedraw) {
            FStopRedraw = false;
            SendMessageW(FHandle, WM_SETREDRAW, TRUE, 0);
        }
        FSizeChanging = true;
        try {
            TMemo::WndProc(message);
        } catch (...) {
            FSizeChanging = false;
            throw;
        }
        FSizeChanging = false;
        return;
    case WM_MOVE:
    case WM_SCPARENTBGCHANGED:
        if (message.Msg == WM_MOVE)
            TMemo::WndProc(message);
        // Only a transparent memo shows its parent, so only then does a move or a new parent
        // background call for a fresh capture.
        if (FTransparent) {
            FStopGetParentBG = false;
            RedrawBuffered();
        }
        return;
    default:
        break;
    }
    // A handler of the message (a key's, the pointer's) may free the memo.
    if (!Survives([&] { TMemo::WndProc(message); }))
        return;
    switch (message.Msg) {
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_CHAR:
        SetMemoRedraw(true);
        RedrawKeepingBackground();
        break;
    case WM_NCPAINT:
        SetMemoRedraw(true);
        RedrawBuffered();
        break;
    case WM_MOUSEMOVE:
        // While a drag selects text, the memo repaints only when the selection differs from the
        // last one seen. Going from start 5, length 0 to length 3 repaints; a further move that
        // leaves it at 5 and 3 does not.
        if (GetCapture() == FHandle && (SelStart() != FSelPos || SelLength() != FSelLen)) {
            FSelPos = SelStart();
            FSelLen = SelLength();
            SetMemoRedraw(true);
            RedrawKeepingBackground();
        }
        break;
    case WM_LBUTTONUP:
        FSelPos = 0;
        FSelLen = 0;
        break;
    default:
        HandleFluentUIOpaqueTimer(this, message);
        break;
    }
}
