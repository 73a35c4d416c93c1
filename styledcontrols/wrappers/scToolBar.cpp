/*
 * Paints a toolbar and its frame under a custom style and keeps track of the hot button and of the
 * one whose drop-down is open. WndProc receives the messages: mouse moves and drop-down
 * notifications change the two indexes and invalidate the control, and the next paint reads them.
 * Paint draws the background, wraps the window's image list and then handles the buttons one by
 * one: read from the window, face, caption, picture. The caption step may move the picture's
 * rectangle, so it has to run before the picture is drawn. No button data is kept between paints;
 * just the indexes and the image list wrapper are.
 */
#include "scToolBar.h"

#include <vector>

#include "ImgList.h"
#include "scDrawUtils.h"
#include "scHookBuffer.h"

TAVIN_PUBLISHED(TscToolBar) {}

namespace {

// A drop-down arrow whose width the window does not tell.
constexpr int DefaultDropDownWidth = 15;

bool Has(BYTE flags, BYTE flag) { return (flags & flag) != 0; }

TRect RectOf(const RECT& r) { return Rect(r.left, r.top, r.right, r.bottom); }

// Halves are cut to whole pixels: a width of 16 in bounds 23 wide starts 3 pixels in. Something
// larger than the bounds sticks out on both sides.
TRect CentredIn(const TRect& bounds, int width, int height)
{
    const int left = bounds.Left + (bounds.Width() - width) / 2;
    const int top = bounds.Top + (bounds.Height() - height) / 2;
    return Bounds(left, top, width, height);
}

void FillVerticalGradient(HDC dc, const TRect& r, TColor top, TColor bottom)
{
    // ColorToRGB resolves system colours first, as the channels can be taken from a real RGB value
    // only. TRIVERTEX wants 16-bit channels, so the 8 bits go into the high byte: 0x80 becomes
    // 0x8000.
    const auto vertex = [](int x, int y, TColor c) {
        const TColor rgb = ColorToRGB(c);
        return TRIVERTEX{x, y, static_cast<COLOR16>(GetRValue(rgb) << 8), static_cast<COLOR16>(GetGValue(rgb) << 8),
                         static_cast<COLOR16>(GetBValue(rgb) << 8), 0};
    };
    TRIVERTEX vertices[] = {vertex(r.Left, r.Top, top), vertex(r.Right, r.Bottom, bottom)};
    // Indexes into vertices: 0 is the upper left corner, 1 the lower right.
    GRADIENT_RECT gradient{0, 1};
    GradientFill(dc, vertices, 2, &gradient, 1, GRADIENT_FILL_RECT_V);
}

} // namespace

// A snapshot of one button, made by ReadButton for a single paint or hit test and then dropped, so
// it cannot go stale. State holds TBSTATE_ bits and Style holds BTNS_ bits; an Image below zero
// means no picture is drawn.
struct TscToolBarStyleHook::TButtonData {
    TRect Rect;
    String Text;
    int Image = -1;
    BYTE State = 0;
    BYTE Style = 0;
    bool Enabled() const { return Has(State, TBSTATE_ENABLED); }
    bool Pressed() const { return Has(State, TBSTATE_PRESSED); }
    bool Checked() const { return Has(State, TBSTATE_CHECKED); }
    bool Separator() const { return Has(Style, BTNS_SEP); }
};

// Whether the system style is enabled is noted once here, and ReadButton goes by that note for the
// hook's whole life.
TscToolBarStyleHook::TscToolBarStyleHook(TWinControl* control)
    : TMouseTrackControlStyleHook(control), FRuntimeThemesEnabled(TStyleManager::SystemStyle()->Enabled())
{
    FOverridePaint = true;
    FOverridePaintNC = true;
}

TscToolBarStyleHook::~TscToolBarStyleHook() = default;

// Gives an empty rectangle when the window refuses the request.
TRect TscToolBarStyleHook::ItemRect(int index) const
{
    RECT r{};
    if (!SendMessageW(Handle(), TB_GETITEMRECT, static_cast<WPARAM>(index), LParamOf(&r)))
        return TRect();
    return RectOf(r);
}

// Combines two messages: TB_GETBUTTON yields the command, the style and fallback values,
// TB_GETBUTTONINFOW the text, picture and state.
TscToolBarStyleHook::TButtonData TscToolBarStyleHook::ReadButton(int index) const
{
    TButtonData data;
    data.Rect = ItemRect(index);
    TBBUTTON button{};
    SendMessageW(Handle(), TB_GETBUTTON, static_cast<WPARAM>(index), LParamOf(&button));
    // By index: buttons may share a command number, and each shows its own picture and text.
    wchar_t text[256] = {};
    TBBUTTONINFOW info{};
    info.cbSize = sizeof(info);
    info.dwMask = TBIF_BYINDEX | TBIF_IMAGE | TBIF_TEXT | TBIF_STATE | TBIF_STYLE;
    info.pszText = text;
    // One less than the array, whose last element stays zero, so the text read back is terminated.
    info.cchText = 255;
    // With TBIF_BYINDEX the parameter is a position, not a command number, and a negative result
    // means failure. Then picture and state come from TBBUTTON, and the text stays empty unless
    // the reading by command below supplies it.
    if (SendMessageW(Handle(), TB_GETBUTTONINFOW, static_cast<WPARAM>(index), LParamOf(&info)) >= 0) {
        data.Text = String(reinterpret_cast<const Char*>(text));
        data.Image = info.iImage;
        data.State = info.fsState;
    } else {
        data.Image = button.iBitmap;
        data.State = button.fsState;
    }
    // Taken from TBBUTTON on both paths, so separators and drop-downs are recognised even when the
    // second message failed.
    data.Style = button.fsStyle;
    if (!FRuntimeThemesEnabled)
        RereadTextByCommand(index, button.idCommand, data.Text);
    return data;
}

// Without themes the text is read once more through the button's command; a command that names an
// earlier button as well would bring that button's text, so then the text read by index stays.
void TscToolBarStyleHook::RereadTextByCommand(int index, int command, String& text) const
{
    // If buttons 2 and 5 share a command, the window answers 2 for it, so button 5 keeps the text
    // it has.
    if (SendMessageW(Handle(), TB_COMMANDTOINDEX, static_cast<WPARAM>(command), 0) != index)
        return;
    // Without a buffer the message just reports the length, not counting the terminating null;
    // hence the extra element below.
    const LRESULT length = SendMessageW(Handle(), TB_GETBUTTONTEXTW, static_cast<WPARAM>(command), 0);
    if (length < 0)
        return;
    // The message takes no buffer size: the buffer is made to the length the control reports.
    std::vector<wchar_t> buffer(static_cast<size_t>(length) + 1);
    const LRESULT copied =
        SendMessageW(Handle(), TB_GETBUTTONTEXTW, static_cast<WPARAM>(command), LParamOf(buffer.data()));
    // A failed second read leaves the text as it was.
    if (copied >= 0 && copied <= length)
        text = String(reinterpret_cast<const Char*>(buffer.data()), static_cast<size_t>(copied));
}

// Wraps the window's image list once and keeps the wrapper until TB_SETIMAGELIST drops it. Without
// a list FImages stays null, and no pictures are drawn.
void TscToolBarStyleHook::UpdateToolbarImages()
{
    auto list = reinterpret_cast<HIMAGELIST>(SendMessageW(Handle(), TB_GETIMAGELIST, 0, 0));
    if (!list || FImages)
        return;
    FImages = std::make_unique<TImageList>(nullptr);
    // The list belongs to the toolbar. Sharing keeps the wrapper from destroying it when FImages
    // is reset or the hook goes.
    FImages->SetShareImages(true);
    FImages->SetHandle(list);
}

void TscToolBarStyleHook::MouseLeave()
{
    // With no hot button nothing would look different, so the repaint is saved.
    if (FHotButtonIndex == -1)
        return;
    FHotButtonIndex = -1;
    Invalidate();
}

// Takes the first enabled button whose rectangle holds the point. It invalidates just when the
// index changes, so moving within one button costs no repaint. Over a disabled button or a gap the
// index goes back to -1.
void TscToolBarStyleHook::UpdateHotButton(TPoint p)
{
    const int count = static_cast<int>(SendMessageW(Handle(), TB_BUTTONCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        const TButtonData button = ReadButton(i);
        if (RectContainsPoint(button.Rect, p) && button.Enabled()) {
            if (FHotButtonIndex != i) {
                FHotButtonIndex = i;
                Invalidate();
            }
            return;
        }
    }
    if (FHotButtonIndex >= 0) {
        FHotButtonIndex = -1;
        Invalidate();
    }
}

void TscToolBarStyleHook::WndProc(TMessage& message)
{
    // Handled is set after the painting: the window messages it sends pass this hook and reset it.
    if (HandleBufferedPaint(message, FControl, FFromWMPaint, [this](TCanvas* canvas) { Paint(canvas); })) {
        FHandled = true;
        return;
    }
    switch (message.Msg) {
    case TB_SETIMAGELIST:
        // The control must hold the new list before the wrapper is dropped, or a paint in between
        // could wrap the old one again. When the call returns false, the code leaves without
        // touching a member.
        if (!CallDefaultProc(message))
            return;
        // Rebuilt over the new list at the next paint.
        FImages.reset();
        RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE);
        FHandled = true;
        return;
    case WM_MOUSEMOVE:
        TMouseTrackControlStyleHook::WndProc(message);
        // Coordinates are signed: the casts turn 0xFFFF into -1, where LOWORD alone would give
        // 65535.
        UpdateHotButton(Point(static_cast<short>(LOWORD(message.LParam)), static_cast<short>(HIWORD(message.LParam))));
        FHandled = false;
        return;
    case WM_SIZE:
        // The edges lie outside the client area, so RDW_FRAME is needed to have them redrawn at
        // the new size.
        if (auto* bar = dynamic_cast<TToolBar*>(FControl); bar && !bar->EdgeBorders().Empty())
            RedrawWindow(Handle(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
        FHandled = false;
        return;
    case CN_NOTIFY: {
        const TWMNotify notify(message);
        const NMHDR* header = notify.NMHdr;
        // Other notifications, and those sent by another window, take the inherited path below.
        if (header->code == static_cast<UINT>(TBN_DROPDOWN) && header->hwndFrom == Handle()) {
            FArrowDownButtonIndex = notify.Notification<NMTOOLBARW>()->iItem;
            Invalidate();
            FHotButtonIndex = -1;
            // The drop-down menu runs inside the toolbar's own handling; the arrow stands up
            // again also when a handler of the menu raises.
            const auto closeArrow = [this] {
                FArrowDownButtonIndex = -1;
                Invalidate();
            };
            try {
                // Returns after the menu has closed. On false not even closeArrow runs, as it
                // would write to members.
                if (!CallDefaultProc(message))
                    return;
            } catch (...) {
                closeArrow();
                throw;
            }
            closeArrow();
            FHandled = true;
            return;
        }
        break;
    }
    default:
        break;
    }
    TMouseTrackControlStyleHook::WndProc(message);
}

void TscToolBarStyleHook::PaintNC(TCanvas* canvas)
{
    TCustomStyleServices* style = StyleServices();
    auto* bar = dynamic_cast<TToolBar*>(FControl);
    if (!style || !bar)
        return;
    const TRect whole(0, 0, FControl->Width(), FControl->Height());
    HDC dc = canvas->Handle();
    if (const int border = bar->BorderWidth()) {
        const TEdgeBorders edges = bar->EdgeBorders();
        TRect inner(whole.Left + 2 * border, whole.Top + 2 * border, whole.Right - 2 * border, whole.Bottom - 2 * border);
        inner.Left += edges.Contains(ebLeft) ? 2 : 0;
        inner.Top += edges.Contains(ebTop) ? 2 : 0;
        inner.Right -= edges.Contains(ebRight) ? 2 : 0;
        inner.Bottom -= edges.Contains(ebBottom) ? 2 : 0;
        // The inner rectangle is cut out of the clipping region, so the fill colours the
        // surrounding band and leaves the buttons alone. Restoring lifts the cut before the edges
        // are drawn.
        const int saved = SaveDC(dc);
        ExcludeClipRect(dc, inner.Left, inner.Top, inner.Right, inner.Bottom);
        canvas->Brush()->SetStyle(bsSolid);
        canvas->Brush()->SetColor(style->GetSystemColor(clBtnFace));
        canvas->FillRect(whole);
        RestoreDC(dc, saved);
        // RestoreDC changed the objects selected in the device context without the canvas knowing;
        // Refresh makes it select its own again.
        canvas->Refresh();
    }
    if (!bar->EdgeBorders().Empty()) {
        const auto details = TCustomStyleServices::GetElementDetails(teToolBar, 0, 0);
        // A sunken edge with a raised one a pixel further in, which together form a groove.
        style->DrawEdge(dc, details, whole, {eeSunken}, {efRect});
        style->DrawEdge(dc, details, TRect(whole.Left + 1, whole.Top + 1, whole.Right - 1, whole.Bottom - 1), {eeRaised},
                        {efRect});
    }
}

// Uses the style without a null check, so the caller has to make sure there is one, as Paint does.
void TscToolBarStyleHook::PaintToolBarBackground(TCanvas* canvas)
{
    TCustomStyleServices* style = StyleServices();
    const TRect whole(0, 0, FControl->Width(), FControl->Height());
    auto* bar = dynamic_cast<TToolBar*>(FControl);
    if (bar && bar->DrawingStyle() == tbdsGradient) {
        FillVerticalGradient(canvas->Handle(), whole, style->GetStyleColor(scToolBarGradientBase),
                             style->GetStyleColor(scToolBarGradientEnd));
        return;
    }
    const auto details = TCustomStyleServices::GetElementDetails(teToolBar, 0, 0);
    // The parent's background goes in first, since the element would otherwise leave the buffer's
    // old pixels showing through its transparent parts.
    if (style->HasTransparentParts(details))
        style->DrawParentBackground(Handle(), canvas->Handle(), &details, false);
    style->DrawElement(canvas->Handle(), details, whole);
}

void TscToolBarStyleHook::Paint(TCanvas* canvas)
{
    TCustomStyleServices* style = StyleServices();
    if (!style || !style->Available() || !Handle())
        return;
    PaintToolBarBackground(canvas);
    // Must come before the buttons, whose pictures are placed by the size of FImages.
    UpdateToolbarImages();
    const int count = static_cast<int>(SendMessageW(Handle(), TB_BUTTONCOUNT, 0, 0));
    for (int i = 0; i < count; ++i)
        PaintButton(canvas, i);
}

// Chooses the themed state, draws the face, arrow or separator, and then hands the remaining
// rectangle to PaintCaption and PaintImage. Hidden buttons are skipped, and separators end here
// without caption or picture.
void TscToolBarStyleHook::PaintButton(TCanvas* canvas, int index)
{
    const TButtonData button = ReadButton(index);
    if (Has(button.State, TBSTATE_HIDDEN))
        return;
    TCustomStyleServices* style = StyleServices();
    auto* bar = dynamic_cast<TToolBar*>(FControl);
    HDC dc = canvas->Handle();
    const int dpi = FControl->CurrentPPI();
    TRect b = button.Rect;
    const bool hot = index == FHotButtonIndex && FMouseInControl;
    const bool arrowOpen = index == FArrowDownButtonIndex;
    const bool splitButton = Has(button.Style, BTNS_DROPDOWN);
    TThemedToolBar state;
    // The first match wins: disabled, pressed, checked, hot, normal. A checked button under the
    // mouse thus becomes ttbDropDownButtonCheckedHot, not ttbDropDownButtonHot.
    if (Has(button.Style, BTNS_WHOLEDROPDOWN))
        state = !button.Enabled()  ? ttbDropDownButtonDisabled
                : button.Pressed() ? ttbDropDownButtonPressed
                : button.Checked() ? (hot ? ttbDropDownButtonCheckedHot : ttbDropDownButtonChecked)
                : hot              ? ttbDropDownButtonHot
                                   : ttbDropDownButtonNormal;
    else
        state = !button.Enabled()                               ? ttbButtonDisabled
                : button.Pressed() && !(splitButton && arrowOpen) ? ttbButtonPressed
                : button.Checked() ? (button.Pressed() || hot ? ttbButtonCheckedHot : ttbButtonChecked)
                : hot || (splitButton && arrowOpen) ? ttbButtonHot
                                                    : ttbButtonNormal;
    const auto details = TCustomStyleServices::GetElementDetails(state);
    const bool gradient = bar && bar->DrawingStyle() == tbdsGradient;
    // A window that is no TToolBar has no Flat property, so its window style is asked instead.
    const bool flat = bar ? bar->Flat() : (GetWindowLongW(Handle(), GWL_STYLE) & TBSTYLE_FLAT) != 0;
    // A flat or gradient bar shows a face just for buttons that are pressed, checked, hot or have
    // their menu open; the others stand directly on the background.
    const bool faceDrawn = (!flat && !gradient) || button.Pressed() || button.Checked() || hot || arrowOpen;

    if (Has(button.Style, BTNS_WHOLEDROPDOWN)) {
        style->DrawElement(dc, details, b, nullptr, dpi);
    } else if (splitButton) {
        RECT arrowRect{};
        const int w = SendMessageW(Handle(), TB_GETITEMDROPDOWNRECT, static_cast<WPARAM>(index),
                                   LParamOf(&arrowRect))
                          ? arrowRect.right - arrowRect.left
                          : DefaultDropDownWidth;
        if (faceDrawn)
            style->DrawElement(dc, details, TRect(b.Left, b.Top, b.Right - w, b.Bottom), nullptr, dpi);
        // The arrow follows the state chosen for the face. With no face drawn, just the glyph is
        // shown.
        TThemedToolBar arrow = arrowOpen || state == ttbButtonPressed ? ttbSplitButtonDropDownPressed
                               : state == ttbButtonDisabled           ? ttbSplitButtonDropDownDisabled
                               : state == ttbButtonHot                ? ttbSplitButtonDropDownHot
                               : faceDrawn                            ? ttbSplitButtonDropDownNormal
                                                                      : ttbDropDownButtonGlyphNormal;
        TRect arrowPart(b.Right - w, b.Top, b.Right, b.Bottom);
        // On a gradient a normal or disabled arrow loses its own face too, and the glyph moves one
        // pixel to the left.
        if (gradient && (arrow == ttbSplitButtonDropDownNormal || arrow == ttbSplitButtonDropDownDisabled)) {
            arrow = ttbDropDownButtonGlyphNormal;
            arrowPart = TRect(arrowPart.Left - 1, arrowPart.Top, arrowPart.Right - 1, arrowPart.Bottom);
        }
        style->DrawElement(dc, TCustomStyleServices::GetElementDetails(arrow), arrowPart, nullptr, dpi);
        // From here on b is the face without the arrow, so caption and picture are centred beside
        // it: a button from 0 to 38 with an arrow of 15 leaves 0 to 23.
        b.Right -= w;
    } else if (button.Separator()) {
        TRect r = b;
        if (TStyleManager::SystemStyle()->Enabled())
            r.Right = r.Left + 4;
        if (bar && !bar->Wrapable() && index < bar->ButtonCount() && bar->Buttons(index)->Wrap()) {
            // A wrapped separator ends a row: a line across the bar instead.
            const int centre = (b.Top + b.Bottom) / 2;
            // Two pixels high, starting at the middle: a separator from 0 to 8 gives a line from 4
            // to 6.
            TRect line(0, centre, FControl->ClientWidth(), centre + 2);
            DrawFrame3D(canvas, line, style->GetSystemColor(clBtnShadow), style->GetSystemColor(clBtnHighlight));
        } else {
            style->DrawElement(dc, TCustomStyleServices::GetElementDetails(ttbSeparatorNormal), r, nullptr, dpi);
        }
        return;
    } else if (faceDrawn) {
        style->DrawElement(dc, details, b, nullptr, dpi);
    }

    // Centred as if there were no caption; PaintCaption moves it when both are shown.
    TRect image = FImages ? CentredIn(b, FImages->Width(), FImages->Height()) : TRect();
    PaintCaption(canvas, index, button, b, faceDrawn, details, image);
    PaintImage(canvas, index, button, image);
}

// Measures the caption, places it and shifts image to make room for it. If there is no caption to
// show, it returns early and image stays centred.
void TscToolBarStyleHook::PaintCaption(TCanvas* canvas, int index, const TButtonData& button, const TRect& face,
                                       bool faceDrawn, const TThemedElementDetails& details, TRect& image)
{
    auto* bar = dynamic_cast<TToolBar*>(FControl);
    const bool shown = !bar || bar->ShowCaptions() ||
                       (bar->AllowTextButtons() && index < bar->ButtonCount() &&
                        bar->Buttons(index)->Style() == tbsTextButton);
    if (button.Text.empty() || !shown)
        return;
    canvas->Font()->Assign(FControl->Font());
    HDC dc = canvas->Handle();
    const bool withImage = button.Image >= 0 && FImages;
    TRect t = face;
    // The face's width goes in as the limit for word wrapping; DT_CALCRECT draws nothing and hands
    // back the size needed.
    RECT measured{t.Left, t.Top, t.Right, t.Bottom};
    DrawTextW(dc, reinterpret_cast<LPCWSTR>(button.Text.c_str()), -1, &measured, DT_CALCRECT | DT_WORDBREAK | DT_CENTER);
    t = CentredIn(face, measured.right - measured.left, measured.bottom - measured.top);
    TTextFormat format;
    if (GetWindowLongW(Handle(), GWL_STYLE) & TBSTYLE_LIST) {
        if (withImage) {
            // List style puts the picture 5 pixels from the left and the text 3 pixels after it:
            // with a face at 0 and a picture 16 wide, the picture spans 5 to 21 and the text
            // starts at 24.
            image = TRect(face.Left + 5, image.Top, face.Left + FImages->Width() + 5, image.Bottom);
            t = TRect(image.Right + 3, t.Top, face.Right, t.Bottom);
        }
        format = {tfWordBreak};
    } else {
        if (withImage) {
            // Both start centred and move apart by half of the other's height. In a face 40 high,
            // a picture of 16 goes from 12 up to 5 and a text of 14 from 13 down to 21, exactly
            // where the picture ends.
            const int textHeight = t.Height();
            t = TRect(t.Left, t.Top + FImages->Height() / 2, t.Right, t.Bottom + FImages->Height() / 2);
            image = TRect(image.Left, image.Top - textHeight / 2, image.Right, image.Bottom - textHeight / 2);
        }
        format = {tfCenter, tfWordBreak};
    }
    if (GetWindowLongW(Handle(), GWL_EXSTYLE) & WS_EX_RTLREADING)
        format.Include(tfRtlReading);
    TCustomStyleServices* style = StyleServices();
    // A disabled button's caption looks disabled also where no face is drawn under it.
    if (faceDrawn || !button.Enabled()) {
        style->DrawControlText(canvas, details, button.Text, t, format);
        return;
    }
    canvas->Font()->SetColor(style->GetSystemColor(clBtnText));
    canvas->Brush()->SetStyle(bsClear);
    RECT r{t.Left, t.Top, t.Right, t.Bottom};
    DrawTextW(dc, reinterpret_cast<LPCWSTR>(button.Text.c_str()), -1, &r, DrawTextFlags(format));
}

// Draws at the place PaintCaption left. A plain toolbar window draws from its own list through
// FImages; a TToolBar picks among its disabled, hot and normal lists.
void TscToolBarStyleHook::PaintImage(TCanvas* canvas, int index, const TButtonData& button, const TRect& image)
{
    if (button.Separator() || button.Image < 0 || !FImages)
        return;
    auto* bar = dynamic_cast<TToolBar*>(FControl);
    if (!bar) {
        ImageList_Draw(FImages->Handle(), button.Image, canvas->Handle(), image.Left, image.Top, ILD_TRANSPARENT);
        return;
    }
    // The disabled and hot lists may be missing or shorter than the normal one; a picture they
    // lack is drawn from Images instead, which is told whether the button is enabled.
    const auto holds = [&](TCustomImageList* list) { return list && button.Image < list->Count(); };
    if (!button.Enabled() && holds(bar->DisabledImages()))
        bar->DisabledImages()->Draw(canvas, image.Left, image.Top, button.Image);
    else if (index == FHotButtonIndex && holds(bar->HotImages()))
        bar->HotImages()->Draw(canvas, image.Left, image.Top, button.Image);
    else if (bar->Images())
        bar->Images()->Draw(canvas, image.Left, image.Top, button.Image, button.Enabled());
}
