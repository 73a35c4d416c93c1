// The form style hook: a styled form's frame under a custom style.
#include <algorithm>

#include "DesignFont.h"
#include "Math.h"
#include "Monitors.h"
#include "PlatformFacts.h"
#include "WideText.h"
#include "scStyledForm.h"

namespace {

using TD = TCustomStyleServices;

TRect ToRect(const RECT& r) { return Rect(r.left, r.top, r.right, r.bottom); }

// The four caption buttons that the hook presses and tracks itself. The system menu icon is not
// among them, so its code counts as no button in NCMouseMove and a release on it leaves
// NCLButtonUp early.
bool IsSystemButtonCode(int code)
{
    return code == scHTMinButton || code == scHTMaxButton || code == scHTClose || code == scHTHelp;
}

// The style answers element sizes at the screen's DPI: a form drawn at another DPI takes them over.
int AtFormDpi(int extent, int dpi) { return dpi > 96 ? MulDiv(extent, dpi, PlatformScreenDpi()) : extent; }

} // namespace

// The place and size are copied because ChangeSize and NormalizePoint work from the remembered
// values, not from the window. WindowPosChanging keeps them up to date from here on, so they have
// to be right before the first move or size.
TscFormStyleHook::TscFormStyleHook(TWinControl* control) : TMouseTrackControlStyleHook(control)
{
    if (FControl->StyleElements().Contains(seClient))
        FOverrideEraseBkgnd = true;
    FOverridePaintNC = IsStyledBorder();
    FLeft = FControl->Left();
    FTop = FControl->Top();
    FWidth = FControl->Width();
    FHeight = FControl->Height();
    // A style that comes while the form is active finds it so: no activation message follows.
    FFormActive = IsCaptionActive();
    // A frame already on screen when the style came gets its client's styling now.
    if (Handle() && IsWindowVisible(Handle()) && IsStyledBorder()) {
        InitMDIFrame();
        EmulateCaption();
    }
}

TscFormStyleHook::~TscFormStyleHook()
{
    // A hook outliving its form (freed while the hook handled one of its messages) has nothing
    // of the form's to give back: its window went with it.
    if (!Form())
        return;
    // From here on the form is still there. What the hook put on the window is taken back in turn:
    // the MDI parts, the region, the caption style and last the system's menu bar.
    ReleaseMDIClient();
    MDIChildGoing();
    // A null region makes the window a full rectangle again. FRegion only tells that one was set:
    // the handle belongs to the system and is not deleted here.
    if (FRegion && Handle())
        SetWindowRgn(Handle(), nullptr, TRUE);
    GiveCaptionBack();
    // Without the hook the system draws the bar again.
    if (FMainMenuBarHook && Handle() && Form()->Menu() && !IsMDIChild() &&
        !Form()->ComponentState().Contains(csDestroying))
        ::SetMenu(Handle(), Form()->Menu()->Handle());
}

// Brings the styled menu bar in line with the form's menu, creating or dropping its hook.
// NCCalcSize calls it before it measures, so the bar's height is part of the frame from the first
// calculation. An MDI child, a menu that merges and a menu without bar items get no styled bar.
void TscFormStyleHook::UpdateMenuBarHook()
{
    TMainMenu* menu = IsMDIChild() ? nullptr : Form()->Menu();
    const bool wanted = menu && !menu->AutoMerge() && !menu->MenuBarItems().empty();
    if (wanted && !FMainMenuBarHook)
        FMainMenuBarHook = std::make_unique<TscMainMenuBarStyleHook>(this);
    else if (!wanted)
        FMainMenuBarHook.reset();
}

// Takes the menu off the window so that the system draws no bar beside the styled one. SetMenu
// does not destroy the menu it detaches, which lets the destructor put the same menu back.
void TscFormStyleHook::DropSystemMenuBar()
{
    if (Handle() && GetMenu(Handle()) && !IsMDIChild())
        ::SetMenu(Handle(), nullptr);
}

// Finds the first styled form among the form's components, or null when there is none or the form
// is gone. Code that has run a program handler must call it again instead of keeping the pointer
// from before.
TscStyledForm* TscFormStyleHook::StyledForm()
{
    // Looked up each time: the styled form may go while the form lives on.
    if (Form())
        for (int i = 0; i < Form()->ComponentCount(); ++i)
            if (auto* styled = dynamic_cast<TscStyledForm*>(Form()->Components(i)))
                return styled;
    return nullptr;
}

// The gate for most of the hook's work: WndProc leaves the bulk of the frame messages to the
// inherited hook unless the application styles borders with the current style, this form has
// seBorder, and the style in use is not the system's.
bool TscFormStyleHook::IsStyledBorder() const
{
    return TStyleManager::FormBorderStyle() == TStyleManager::fbsCurrentStyle &&
           FControl->StyleElements().Contains(seBorder) && !StyleServices()->IsSystemStyle();
}

bool TscFormStyleHook::IsToolWindow() const
{
    return Form()->BorderStyle() == bsToolWindow || Form()->BorderStyle() == bsSizeToolWin;
}

bool TscFormStyleHook::IsSizeable() const
{
    return Form()->BorderStyle() == bsSizeable || Form()->BorderStyle() == bsSizeToolWin;
}

bool TscFormStyleHook::IsMaximized() const { return Handle() && ::IsZoomed(Handle()); }
bool TscFormStyleHook::IsMinimized() const { return Handle() && ::IsIconic(Handle()); }
bool TscFormStyleHook::IsMDIChild() const { return Form()->FormStyle() == fsMDIChild; }

bool TscFormStyleHook::HasBorderIcon(TBorderIcon icon) const { return Form()->BorderIcons().Contains(icon); }

// The size of the whole window, frame included, as it is now. Without a window handle it is 0 by
// 0. ChangeSize does not use it, since the window has not yet taken its new size at that moment.
TSize TscFormStyleHook::WindowSize() const
{
    RECT r{};
    if (Handle())
        GetWindowRect(Handle(), &r);
    return {r.right - r.left, r.bottom - r.top};
}

// Redraws the whole frame at once: a WParam of 1 stands for the entire window instead of an update
// region, and the message is sent, not posted. A change of state must therefore be stored before
// this is called.
void TscFormStyleHook::RepaintNC()
{
    if (Handle())
        SendMessageW(Handle(), WM_NCPAINT, 1, 0);
}

// Returns the four frame widths, not a rectangle in coordinates. It also sets FXOffset, FYOffset
// and FStyledCaptionHeight, and clears both offsets each time, so code that reads the offsets
// relies on a call made for the window's present state. A borderless form or an unavailable style
// gives all zeros.
TRect TscFormStyleHook::GetBorderSize()
{
    TRect b;
    FXOffset = FYOffset = 0;
    TCustomStyleServices* style = StyleServices();
    if (Form()->BorderStyle() == bsNone || !style->Available())
        return b;
    const bool tool = IsToolWindow();
    TSize size;
    style->GetElementSize(nullptr, TD::GetElementDetails(tool ? twSmallCaptionActive : twCaptionActive), esActual,
                          size);
    FStyledCaptionHeight = size.cy;
    b.Top = size.cy;
    // Only the caption height follows the form's scale here; the side and bottom widths stay as
    // the style gives them. With a factor of 1.5 the DPI is 144, so a caption of 30 becomes 45 on
    // a 96 DPI screen and stays 30 on a 144 DPI screen, whose sizes are already that large.
    if (TscStyledForm* styled = StyledForm(); styled && styled->BorderScaleFactor() > 1)
        b.Top = AtFormDpi(b.Top, static_cast<int>(Round(styled->BorderScaleFactor() * 96)));
    style->GetElementSize(nullptr, TD::GetElementDetails(tool ? twSmallFrameLeftActive : twFrameLeftActive),
                          esActual, size);
    b.Left = size.cx;
    style->GetElementSize(nullptr, TD::GetElementDetails(tool ? twSmallFrameRightActive : twFrameRightActive),
                          esActual, size);
    b.Right = size.cx;
    style->GetElementSize(nullptr, TD::GetElementDetails(tool ? twSmallFrameBottomActive : twFrameBottomActive),
                          esActual, size);
    b.Bottom = size.cy;
    if (!IsMaximized())
        return b;
    // A maximised window hangs over the screen by the system frame: the caption moves down.
    const bool sizeable = IsSizeable();
    int a = ::GetSystemMetrics(sizeable ? SM_CXFRAME : SM_CXDLGFRAME);
    int c = ::GetSystemMetrics(SM_CYCAPTION);
    int bh = ::GetSystemMetrics(sizeable ? SM_CYFRAME : SM_CYDLGFRAME);
    if (PlatformWindowsVersion().Major >= 6 && TStyleManager::SystemStyle()->Enabled()) {
        const int ppi = Form()->CurrentPPI();
        // At 96 PPI this is 5.01, rounded to 5, plus 3, which makes 8. At 144 PPI it is 7.51,
        // rounded to 8, plus 3, which makes 11. The added 0.01 keeps an exact half such as 7.5
        // from depending on how Round treats ties.
        bh = static_cast<int>(Round(ppi * 5 / 96.0 + 0.01)) + 3;
        a = bh;
        c = MulDiv(c, ppi, PlatformScreenDpi());
    }
    // The larger of the two widths wins: a style with thin edges must still cover the overhang,
    // and a style with thick edges keeps its own.
    b.Left = std::max(b.Left, a);
    b.Right = std::max(b.Right, a);
    b.Bottom = std::max(b.Bottom, bh);
    // A maximised MDI child gets the system's caption height and returns with both offsets still
    // zero, so its caption is not moved down.
    if (IsMDIChild()) {
        b.Top = bh + c;
        return b;
    }
    const int oldTop = b.Top;
    // With an overhang of 8 and a style caption of 30 the top becomes 37. FYOffset is then 7, the
    // rows at the top that the caption drawing skips, and FXOffset is 8, by which the icon moves
    // in.
    b.Top = bh + oldTop - 1;
    FYOffset = std::max(0, b.Top - oldTop);
    FXOffset = a;
    return b;
}

// Turns a screen point into window coordinates, the ones the frame's rectangles are kept in. It
// starts from the remembered place: with the window at 100, 50 the screen point 130, 60 becomes
// 30, 10. A child window's place is relative to its parent's client area and is first converted to
// the screen.
TPoint TscFormStyleHook::NormalizePoint(TPoint screen) const
{
    TPoint origin{FLeft, FTop};
    if (HWND parent = Handle() ? GetParent(Handle()) : nullptr; parent && (GetWindowLongW(Handle(), GWL_STYLE) & WS_CHILD)) {
        POINT p{FLeft, FTop};
        ClientToScreen(parent, &p);
        origin = {p.x, p.y};
    }
    return {screen.X - origin.X, screen.Y - origin.Y};
}

// A true answer also means that StyledForm() is not null, and callers use it without a further
// test. That holds only until a program handler runs, after which both have to be asked again.
bool TscFormStyleHook::CaptionObjectsShown()
{
    TscStyledForm* styled = StyledForm();
    return styled && (styled->ShowButtons() || styled->ShowTabs()) && !IsMinimized();
}

// Gathers the frame's present state for scFrameHitTest, which decides the code. The button, icon
// and caption rectangles are those the last PaintCaption stored, so a hit follows what was drawn.
// Both the point and the rectangles are in window coordinates.
int TscFormStyleHook::GetHitTest(TPoint p)
{
    TscFrameHitInfo info;
    info.Window = WindowSize();
    info.Border = GetBorderSize();
    info.BorderNone = Form()->BorderStyle() == bsNone;
    info.Sizeable = IsSizeable();
    info.MaximizedOrMinimized = IsMaximized() || IsMinimized();
    info.Caption = FCaptionRect;
    info.CloseButton = FCloseButtonRect;
    info.MaxButton = FMaxButtonRect;
    info.MinButton = FMinButtonRect;
    info.HelpButton = FHelpButtonRect;
    info.SysMenu = FSysMenuButtonRect;
    info.OverCaptionObject = CaptionObjectsShown() && StyledForm()->FindNCObject(p);
    if (FMainMenuBarHook)
        info.MenuBar = FMainMenuBarHook->BoundsRect();
    return scFrameHitTest(info, p);
}

// The hook keeps plain pointers to caption objects, so an object that goes has to be cleared from
// all three places. The object is only compared by address and never read, which makes the call
// possible while it is being destroyed.
void TscFormStyleHook::ForgetNCObject(const TscNCObject* object)
{
    for (TscNCObject** remembered : {&FOldNCObject, &FActiveNCObject, &FCapturedNCObject})
        if (*remembered == object)
            *remembered = nullptr;
}

// The command goes through the window as a message, so it passes SystemCommand like one from the
// system menu, and an MDI child's frame hears of the close.
void TscFormStyleHook::Close() { SendMessageW(Handle(), WM_SYSCOMMAND, SC_CLOSE, 0); }
void TscFormStyleHook::Help() { SendMessageW(Handle(), WM_SYSCOMMAND, SC_CONTEXTHELP, 0); }

// Toggles between maximised and restored. The button state is cleared before the command, because
// the window changes under the mouse and the repaint on the way would otherwise show the button
// still hot or pressed.
void TscFormStyleHook::Maximize()
{
    FHotButton = FPressedButton = 0;
    SendMessageW(Handle(), WM_SYSCOMMAND, IsMaximized() ? SC_RESTORE : SC_MAXIMIZE, 0);
}

void TscFormStyleHook::Minimize()
{
    FHotButton = FPressedButton = 0;
    SendMessageW(Handle(), WM_SYSCOMMAND, IsMinimized() ? SC_RESTORE : SC_MINIMIZE, 0);
}

void TscFormStyleHook::Restore()
{
    FHotButton = FPressedButton = 0;
    SendMessageW(Handle(), WM_SYSCOMMAND, SC_RESTORE, 0);
}

// ---------------------------------------------------------------------------------------------
// Painting.

void TscFormStyleHook::PaintBackground(TCanvas* canvas)
{
    RECT r;
    GetClientRect(Handle(), &r);
    StyleServices()->DrawElement(canvas->Handle(), TD::GetElementDetails(twWindowRoot), ToRect(r));
}

void TscFormStyleHook::PaintNC(TCanvas* canvas)
{
    // NCCalcSize leaves a maximised MDI child's frame alone too, so there is no styled border to
    // fill in that case.
    if ((IsMDIChild() && IsMaximized()) || (Form() == Application->MainForm() && IsMinimized()))
        return;
    if (!StyleServices()->Available())
        return;
    const TRect border = GetBorderSize();
    if (Form()->BorderStyle() != bsNone)
        PaintCaption(canvas->Handle(), border);
    if (FMainMenuBarHook) {
        TRect bar = FMainMenuBarHook->BoundsRect();
        const int right = WindowSize().cx - border.Right;
        // The bar is only ever widened here. Bounds that end short of the right frame edge would
        // leave a strip between the two that nothing paints.
        if (bar.Right < right) {
            bar.Right = right;
            FMainMenuBarHook->SetBoundsRect(bar);
        }
        FMainMenuBarHook->Paint(canvas);
    }
    if (Form()->BorderStyle() != bsNone)
        PaintFrameEdges(canvas->Handle(), border);
    PaintBorderWidth(canvas, border);
}

// Fills the strip that NCCalcSize takes off the client area for the form's BorderWidth. Both use
// InsetBorderWidth and must go on agreeing, or a gap or an overlap with the client area appears.
// With a menu bar the strip starts below the bar, not below the caption.
void TscFormStyleHook::PaintBorderWidth(TCanvas* canvas, const TRect& b)
{
    const int width = Form()->BorderWidth();
    if (width <= 0)
        return;
    const TSize size = WindowSize();
    const int top = FMainMenuBarHook ? FMainMenuBarHook->BoundsRect().Bottom : b.Top;
    RECT outer{b.Left, top, size.cx - b.Right, size.cy - b.Bottom};
    if (IsRectEmpty(&outer))
        return;
    RECT inner = outer;
    InsetBorderWidth(inner, width);
    // Four bands, so that the client area the window shows meanwhile is left alone.
    const RECT bands[4] = {{outer.left, outer.top, outer.right, inner.top},
                           {outer.left, inner.bottom, outer.right, outer.bottom},
                           {outer.left, inner.top, inner.left, inner.bottom},
                           {inner.right, inner.top, outer.right, inner.bottom}};
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(StyleServices()->GetStyleColor(scWindow));
    for (const RECT& band : bands)
        canvas->FillRect(ToRect(band));
}

void TscFormStyleHook::PaintFrameEdges(HDC dc, const TRect& b)
{
    TCustomStyleServices* style = StyleServices();
    const bool tool = IsToolWindow(), active = FFormActive;
    const TSize size = WindowSize();
    // The inactive state directly follows the active one in the style's element numbering, so
    // adding 1 to an active part gives its inactive twin. The small parts are those of tool
    // windows.
    auto detail = [&](TThemedWindow normal, TThemedWindow small) {
        TThemedWindow part = tool ? small : normal;
        return TD::GetElementDetails(static_cast<TThemedWindow>(part + (active ? 0 : 1)));
    };
    style->DrawElement(dc, detail(twFrameLeftActive, twSmallFrameLeftActive), Rect(0, b.Top, b.Left, size.cy - b.Bottom));
    style->DrawElement(dc, detail(twFrameRightActive, twSmallFrameRightActive),
                       Rect(size.cx - b.Right, b.Top, size.cx, size.cy - b.Bottom));
    TRect bottom = Rect(0, size.cy - b.Bottom, size.cx, size.cy);
    if (IsMinimized() && Form() != Application->MainForm()) {
        // A minimised window is only as high as the caption and the bottom edge together, so just
        // its last three rows are drawn of the bottom element.
        const TRect clip = Rect(0, size.cy - 3, size.cx, size.cy);
        style->DrawElement(dc, detail(twFrameBottomActive, twSmallFrameBottomActive), bottom, clip);
    } else {
        style->DrawElement(dc, detail(twFrameBottomActive, twSmallFrameBottomActive), bottom);
    }
}

// Draws the caption into a bitmap and copies it to the window in one go, so that the steps are not
// seen on screen. As it draws it stores the rectangles that GetHitTest reads later. The border
// must come from a GetBorderSize call for the same state, because FXOffset and FYOffset are used
// along with it.
void TscFormStyleHook::PaintCaption(HDC dc, const TRect& b)
{
    TCustomStyleServices* style = StyleServices();
    TscStyledForm* styled = StyledForm();
    const double scale = styled ? styled->BorderScaleFactor() : 1.0;
    const int dpi = static_cast<int>(Round(scale * 96));
    const TSize size = WindowSize();
    // Cleared first, so that a button or icon that is not drawn this time keeps an empty rectangle
    // and no longer takes clicks at its former place.
    FCloseButtonRect = FMaxButtonRect = FMinButtonRect = FHelpButtonRect = FSysMenuButtonRect = FCaptionRect = {};
    auto bitmap = MakeBitmap32(size.cx, b.Top);
    TCanvas* canvas = bitmap->Canvas();
    HDC bdc = canvas->Handle();
    const bool tool = IsToolWindow(), maximized = IsMaximized();

    // 1: the caption element.
    TThemedWindow caption = tool ? (FFormActive ? twSmallCaptionActive : twSmallCaptionInactive)
                                 : (FFormActive ? twCaptionActive : twCaptionInactive);
    TRect captionArea = Rect(0, FYOffset, size.cx, b.Top + FYOffset);
    // On a maximised window the element is drawn wider by the side borders, which puts its ends
    // outside the bitmap. With a top of 37 and an offset of 7 it spans rows 7 to 44, cut off at
    // 37. On a scaled form it ends at 37 instead, so that the whole element is squeezed into the
    // visible part.
    if (maximized && FYOffset > 0) {
        captionArea.Left -= b.Left;
        captionArea.Right += b.Right;
        if (scale > 1) {
            captionArea.Top = std::max(captionArea.Top, FYOffset);
            captionArea.Bottom = b.Top;
        }
    }
    style->DrawElement(bdc, TD::GetElementDetails(caption), captionArea);
    TRect captionRect = Rect(0, FYOffset, size.cx, b.Top);

    // 2: the caption wallpaper.
    if (styled && styled->CaptionWallpapers()) {
        int index = styled->CaptionWallpaperIndex();
        // A negative inactive index means that there is no separate wallpaper, and the active one
        // is kept.
        if (!FFormActive && styled->CaptionWallpaperInActiveIndex() >= 0)
            index = styled->CaptionWallpaperInActiveIndex();
        if (styled->CaptionWallpapers()->IsIndexAvailable(index)) {
            const TRect area = Rect(captionRect.Left + styled->CaptionWallpaperLeftMargin(),
                                    captionRect.Top + styled->CaptionWallpaperTopMargin(),
                                    captionRect.Right - styled->CaptionWallpaperRightMargin(),
                                    captionRect.Bottom - styled->CaptionWallpaperBottomMargin());
            // The clip keeps the wallpaper inside its margins however it is drawn. It has to be
            // undone before the icon, buttons and text, which would otherwise be cut to the same
            // area.
            const int saved = SaveDC(bdc);
            IntersectClipRect(bdc, area.Left, area.Top, area.Right, area.Bottom);
            styled->CaptionWallpapers()->Draw(canvas, area, index, scale);
            RestoreDC(bdc, saved);
        }
    }

    // 3: the icon.
    int textLeft = b.Left;
    const bool hasSysMenu = HasBorderIcon(biSystemMenu);
    if (styled && styled->ShowIcon() && hasSysMenu && Form()->BorderStyle() != bsDialog && !tool) {
        TSize iconSize{::GetSystemMetrics(SM_CXSMICON), ::GetSystemMetrics(SM_CYSMICON)};
        // Unscaled, the icon is the system's small icon but at most 16 by 16, even where the
        // system's is larger. Scaled, it is 16 times the factor, so 24 at 1.5.
        if (scale == 1) {
            iconSize.cx = std::min(iconSize.cx, 16);
            iconSize.cy = std::min(iconSize.cy, 16);
        } else {
            iconSize = {static_cast<int>(Round(16 * scale)), static_cast<int>(Round(16 * scale))};
        }
        // The icon's slot at the caption's start; the style's margins of its system button
        // element place the icon inside it.
        const int slotLeft = b.Left + (maximized && !IsMDIChild() ? FXOffset : 0);
        const TRect slot = Rect(slotLeft, captionRect.Top, slotLeft + iconSize.cx + 4, captionRect.Bottom);
        TRect area;
        if (!style->GetElementContentRect(bdc, TD::GetElementDetails(twSysButtonNormal), slot, area, dpi))
            area = slot;
        // The window's own small icon comes first, then its class's, then the stock application
        // icon, so there is always something to draw. None of these handles is owned here, so none
        // is destroyed.
        HICON handle = reinterpret_cast<HICON>(SendMessageW(Handle(), WM_GETICON, ICON_SMALL2, 0));
        if (!handle)
            handle = reinterpret_cast<HICON>(GetClassLongPtrW(Handle(), GCLP_HICONSM));
        if (!handle)
            handle = LoadIconW(nullptr, IDI_APPLICATION);
        const int x = area.Left + (area.Width() - iconSize.cx) / 2, y = area.Top + (area.Height() - iconSize.cy) / 2;
        DrawIconEx(bdc, x, y, handle, iconSize.cx, iconSize.cy, 0, nullptr, DI_NORMAL);
        FSysMenuButtonRect = area;
        textLeft = area.Right + 5;
    } else if (maximized && !hasSysMenu) {
        textLeft += 5;
    }

    // 4: the system buttons from right to left.
    int captionRight = size.cx - b.Right;
    // Each button drawn moves captionRight to its own left edge, so after the call it marks where
    // the caption's free part ends.
    PaintCaptionButtons(canvas, captionRight, captionRect.Top, captionRect.Height(), scale, dpi);

    // 5: the caption rectangle, then the caption buttons and tabs.
    FCaptionRect = Rect(textLeft, captionRect.Top, captionRight, captionRect.Bottom);
    int textRight = captionRight;
    if (styled)
        PaintCaptionObjects(canvas, textLeft, textRight, captionRect.Top, captionRect.Height(), scale, textLeft);

    // 6: the caption text.
    const String text = Form()->Caption();
    const TRect textRect = Rect(textLeft, captionRect.Top - FYOffset, textRight, captionRect.Bottom);
    if (styled) {
        AssignScaledFont(*canvas->Font(), *styled->CaptionFont(), scale);
        canvas->Font()->SetColor(GetCaptionTextColor(FFormActive ? scsNormal : scsDisabled, Form()));
        canvas->Brush()->SetStyle(bsClear);
        String shown = text;
        CutTextToWidth(canvas, shown, textRect.Width());
        DrawAlignedText(canvas, shown, Rect(textRect.Left, textRect.Top + FYOffset, textRect.Right, textRect.Bottom),
                        false, Form()->UseRightToLeftReading(), styled->CaptionAlignment());
    } else {
        TRect r = Rect(textRect.Left, textRect.Top + FYOffset, textRect.Right, textRect.Bottom);
        TTextFormat flags{tfLeft, tfSingleLine, tfVerticalCenter, tfEndEllipsis};
        if (Form()->UseRightToLeftReading())
            flags.Include(tfRtlReading);
        style->DrawText(bdc, TD::GetElementDetails(caption), text, r, flags);
    }

    // 7: onto the window.
    BitBlt(dc, 0, 0, size.cx, b.Top, bdc, 0, 0, SRCCOPY);
}

// Draws the system buttons from the right edge inwards, storing each one's rectangle for the hit
// test. Without the system menu icon in the form's list there are no buttons at all, and the
// rectangles stay empty as PaintCaption cleared them.
void TscFormStyleHook::PaintCaptionButtons(TCanvas* canvas, int& captionRight, int top, int height, double,
                                           int dpi)
{
    TCustomStyleServices* style = StyleServices();
    HDC dc = canvas->Handle();
    const bool hasSysMenu = HasBorderIcon(biSystemMenu), tool = IsToolWindow();
    const bool dialog = Form()->BorderStyle() == bsDialog;
    auto stateOf = [&](TThemedWindow normal, int code) {
        // normal, hot, pushed, disabled follow each other in the element's states.
        int offset = 0;
        // A button looks pushed only while the mouse is still over it; dragged off, it loses the
        // look but stays the pressed one until the release. Hot comes before inactive, so a button
        // under the mouse lights up on an inactive form as well.
        if (FPressedButton == code && FHotButton == code)
            offset = 2;
        else if (FHotButton == code)
            offset = 1;
        else if (!FFormActive)
            offset = 3;
        return TD::GetElementDetails(static_cast<TThemedWindow>(normal + offset));
    };
    // Places one button against captionRight, centred in the caption's height. With captionRight
    // at 792 and a button 28 wide and 20 high in a caption of 30, it takes 764 to 792, five rows
    // down, and the next one ends at 764.
    auto place = [&](TThemedWindow normal, int code, TRect& stored) {
        const TThemedElementDetails details = stateOf(normal, code);
        TSize size;
        style->GetElementSize(dc, details, esActual, size);
        size = {AtFormDpi(size.cx, dpi), AtFormDpi(size.cy, dpi)};
        const int y = top + (height - size.cy) / 2;
        stored = Rect(captionRight - size.cx, y, captionRight, y + size.cy);
        style->DrawElement(dc, details, stored);
        captionRight = stored.Left;
    };
    if (!hasSysMenu)
        return;
    place(tool ? twSmallCloseButtonNormal : twCloseButtonNormal, scHTClose, FCloseButtonRect);
    // A dialog shows neither of these, so its help button comes whatever icons it lists; a tool
    // window shows neither either, but its help button still gives way to the icons it lists.
    const bool listsMax = !dialog && HasBorderIcon(biMaximize), listsMin = !dialog && HasBorderIcon(biMinimize);
    if (listsMax && !tool)
        place(IsMaximized() ? twRestoreButtonNormal : twMaxButtonNormal, scHTMaxButton, FMaxButtonRect);
    if (listsMin && !tool)
        place(IsMinimized() && Form() != Application->MainForm() ? twRestoreButtonNormal : twMinButtonNormal,
              scHTMinButton, FMinButtonRect);
    if (HasBorderIcon(biHelp) && !listsMin && !listsMax)
        place(twHelpButtonNormal, scHTHelp, FHelpButtonRect);
}

// ---------------------------------------------------------------------------------------------
// The window region.

void TscFormStyleHook::ChangeSize()
{
    HWND wnd = Handle();
    if (!wnd)
        return;
    FChangeSizeCalled = true;
    const TRect b = GetBorderSize();
    // A minimised window shows just its caption and bottom edge, so the region is made for that
    // height, whatever height was remembered.
    if (IsMinimized())
        FHeight = b.Top + b.Bottom;
    TscStyledForm* styled = StyledForm();
    HRGN region = nullptr;
    // The window is being moved or sized: its new place is the one just remembered.
    const TSize size{FWidth, FHeight};
    if (Form()->BorderStyle() == bsNone) {
        if (styled && styled->DWMClientShadow()) {
            FChangeSizeCalled = false;
            return;
        }
        if (IsMDIChild() && !IsMaximized())
            region = CreateRectRgn(0, 0, size.cx, size.cy);
    } else {
        const TThemedElementDetails frame =
            TD::GetElementDetails(IsToolWindow() ? twSmallCaptionActive : twCaptionActive);
        if (!StyleServices()->GetElementRegion(nullptr, frame, Rect(0, 0, size.cx, size.cy), region))
            region = nullptr;
        // A maximised window hangs over its monitor, and the region cuts that part off so that it
        // does not show on a neighbouring one. The style's own shape is kept where there is one,
        // by taking what both regions share. MDI children stay inside their frame and need no cut.
        if (IsMaximized() && !IsMDIChild()) {
            const TRect window = Bounds(FLeft, FTop, FWidth, FHeight);
            const TRect kept = scMaximizedRegionRect(window, MonitorAreaAt(window).Work);
            HRGN crop = CreateRectRgn(kept.Left, kept.Top, kept.Right, kept.Bottom);
            if (region) {
                CombineRgn(region, region, crop, RGN_AND);
                // CombineRgn writes the result into region and leaves crop with us, so it is
                // deleted here. In the other branch crop itself becomes the region and must not
                // be.
                DeleteObject(crop);
            } else {
                region = crop;
            }
        }
    }
    // With no new region but an earlier one set, the null passed on removes the old one. With
    // neither, the call is spared. If the system refuses the new region it is still ours and is
    // deleted, and FRegion goes on naming the earlier one.
    if (region || FRegion) {
        // Once set, the region belongs to the system: the previous one is not ours to delete.
        if (SetWindowRgn(wnd, region, TRUE))
            FRegion = region;
        else if (region)
            DeleteObject(region);
    }
    FChangeSizeCalled = false;
}

// ---------------------------------------------------------------------------------------------
// Messages.

void TscFormStyleHook::FirstShow()
{
    FNeedsUpdate = false;
    DropSystemMenuBar();
    InitMDIFrame();
    EmulateCaption();
}

// Without system themes the caption style is taken off the window, and FCaptionEmulation records
// that it has to be given back. WS_CAPTION is made of two bits, hence the comparison with the
// whole value: a window with only a border has one of them and is left alone.
void TscFormStyleHook::EmulateCaption()
{
    const HWND wnd = Handle();
    if (wnd && !TStyleManager::SystemStyle()->Enabled() && !IsMDIChild() &&
        (GetWindowLongPtrW(wnd, GWL_STYLE) & WS_CAPTION) == WS_CAPTION) {
        SetWindowLongPtrW(wnd, GWL_STYLE, GetWindowLongPtrW(wnd, GWL_STYLE) & ~LONG_PTR(WS_CAPTION));
        FCaptionEmulation = true;
    }
}

void TscFormStyleHook::GiveCaptionBack()
{
    const HWND wnd = Handle();
    if (!FCaptionEmulation || !wnd)
        return;
    // The hook of a style that replaces this one while this one still handles a message.
    auto* next = dynamic_cast<TscFormStyleHook*>(Form()->StyleHook());
    // The next hook found the caption style already off and so did not record it. The duty to give
    // it back passes on, and the window keeps its style in between.
    if (next && next != this && next->IsStyledBorder()) {
        next->FCaptionEmulation = true;
        return;
    }
    // A form or window on its way out needs no caption any more, and changing its style now would
    // only send it further messages.
    if (Form()->ComponentState().Contains(csDestroying) || Form()->ControlState().Contains(csDestroyingHandle))
        return;
    SetWindowLongPtrW(wnd, GWL_STYLE, GetWindowLongPtrW(wnd, GWL_STYLE) | WS_CAPTION);
    // A new style bit does not reach the frame by itself: SWP_FRAMECHANGED makes the system
    // calculate the frame again.
    SetWindowPos(wnd, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

// Turns the window rectangle into the client rectangle. With borders of 8 at the sides and bottom,
// a caption of 30, a menu bar of 20 and a width of 800, the bar gets 8 to 792 across and 30 to 50
// down, and the client area starts at 8, 50 and is 784 wide. BorderWidth then comes off on all
// sides.
void TscFormStyleHook::NCCalcSize(TMessage& message)
{
    UpdateMenuBarHook();
    if (IsMDIChild() && IsMaximized())
        return;
    const bool borderNone = Form()->BorderStyle() == bsNone;
    // A borderless form comes in here only for its menu bar. GetBorderSize gives zeros for it, so
    // the bar and BorderWidth are all that is taken off.
    if (message.WParam && (!borderNone || FMainMenuBarHook)) {
        const TRect b = GetBorderSize();
        RECT& r = TWMNCCalcSize(message).Rect;
        const int width = r.right - r.left;
        int menuHeight = 0;
        if (FMainMenuBarHook) {
            menuHeight = FMainMenuBarHook->GetMenuHeight(width - b.Left - b.Right);
            FMainMenuBarHook->SetBoundsRect(Rect(b.Left, b.Top, width - b.Right, b.Top + menuHeight));
        }
        r.left += b.Left;
        r.top += b.Top + menuHeight;
        r.right -= b.Right;
        r.bottom -= b.Bottom;
        InsetBorderWidth(r, Form()->BorderWidth());
        message.Result = 0;
        FHandled = true;
    } else if (IsMDIChild() && borderNone && message.WParam) {
        // Handled with the rectangle untouched, which makes the whole window of a borderless child
        // its client area.
        FHandled = true;
    }
}

// Remembers the place and size the window is about to get and renews the region for them. The
// default handling runs first, since it may still change the proposed values. While ChangeSize is
// at work nothing is remembered, as those messages come from setting the region.
void TscFormStyleHook::WindowPosChanging(TMessage& message)
{
    if (!CallDefaultProc(message))
        return;
    WINDOWPOS* pos = TWMWindowPosMsg(message).WindowPos;
    if ((pos->flags & SWP_SHOWWINDOW) && FNeedsUpdate)
        FirstShow();
    // The system puts a restored window back where it was, whatever the constraints say now (the
    // program may have changed them while the window was maximised).
    if (FRestoring && !(pos->flags & SWP_NOSIZE) && !IsMaximized() && !IsMinimized())
        FRestoringConstraints.Apply(pos->cx, pos->cy);
    if (!FChangeSizeCalled) {
        // With SWP_NOMOVE or SWP_NOSIZE set, the matching fields of the structure carry no
        // meaning, so the remembered values stay.
        if (!(pos->flags & SWP_NOMOVE)) {
            FLeft = pos->x;
            FTop = pos->y;
        }
        // Compared before FWidth and FHeight are overwritten below; afterwards the two would
        // always be equal and the region would never follow a new size.
        const bool sized = !(pos->flags & SWP_NOSIZE) && (pos->cx != FWidth || pos->cy != FHeight);
        if (!(pos->flags & SWP_NOSIZE)) {
            FWidth = pos->cx;
            FHeight = pos->cy;
        }
        if (sized || (pos->flags & SWP_FRAMECHANGED)) {
            ChangeSize();
            if (Form()->BorderStyle() != bsNone)
                RepaintNC();
        }
    }
    FHandled = true;
}

// Runs the system's restore with the form's constraints copied beforehand, which WindowPosChanging
// applies to the restored size while FRestoring is set. The flag is cleared on the exception path
// as well, or every later sizing would still be held to the old copy.
void TscFormStyleHook::SystemRestore(TMessage& message)
{
    FRestoring = true;
    FRestoringConstraints.Assign(Form()->Constraints());
    if (IsMDIChild()) {
        // The frame keeps its bars still until the child has its restored place.
        FSelfRestoring = true;
        SendToMDIFrame(WM_SCMDICHILDRESTORING, WParamOf(Handle()), false);
    }
    try {
        // Whether the form stayed or not, the restore is over.
        static_cast<void>(CallDefaultProc(message));
    } catch (...) {
        FRestoring = false;
        throw;
    }
    FRestoring = false;
    FHandled = true;
}

void TscFormStyleHook::SystemCommand(TMessage& message)
{
    // The system uses the lowest four bits of the command for itself, so they are masked off
    // before the comparison.
    const UINT command = static_cast<UINT>(message.WParam) & 0xFFF0;
    switch (command) {
    case SC_RESTORE:
        SystemRestore(message);
        break;
    case SC_MINIMIZE:
        if (IsMDIChild()) {
            // The child's minimised caption is still drawn by the style, so it is painted again
            // after the system has done its part. Other forms go on to the inherited handling
            // untouched.
            if (!CallDefaultProc(message))
                return;
            RepaintNC();
            FHandled = true;
        }
        break;
    case SC_CLOSE:
        if (IsMDIChild())
            SendToMDIFrame(WM_SCMDICHILDCLOSED, WParamOf(Handle()), true);
        break;
    case SC_KEYMENU:
        // The system's own bar is off: Alt+Space opens the system menu, F10 and Alt the bar.
        if (FMainMenuBarHook) {
            if (message.LParam == u' ')
                FMainMenuBarHook->TrackSystemMenu();
            else
                FMainMenuBarHook->MenuEnter();
            FHandled = true;
        }
        break;
    default:
        break;
    }
}

// Passes the mouse to the menu bar, the system buttons or the caption objects, in that order. The
// hit code comes with the message, as GetHitTest answered it. A change of caption object sends
// MouseLeave to the old one, then MouseEnter and MouseMove to the new one, provided they are
// enabled.
void TscFormStyleHook::NCMouseMove(TMessage& message)
{
    const TPoint p = NormalizePoint(TWMMouse(message).Pos());
    const int code = static_cast<int>(message.WParam);
    if (FMainMenuBarHook) {
        if (code == scHTMenu) {
            const TRect bar = FMainMenuBarHook->BoundsRect();
            FMainMenuBarHook->MouseMove(p.X - bar.Left, p.Y - bar.Top);
            FMenuBarHot = true;
            FHandled = true;
            return;
        }
        if (FMenuBarHot) {
            FMenuBarHot = false;
            // The bar takes points relative to its own corner, so -1, -1 lies outside it and no
            // item there stays under the mouse.
            FMainMenuBarHook->MouseMove(-1, -1);
        }
    }
    const int hot = IsSystemButtonCode(code) ? code : 0;
    // Moves arrive in a steady stream; the frame is redrawn only when the button under the mouse
    // changes.
    if (hot != FHotButton) {
        FHotButton = hot;
        RepaintNC();
    }
    if (hot)
        FHandled = true;
    if (!CaptionObjectsShown())
        return;
    TscStyledForm* styled = StyledForm();
    TscNCObject* object = styled->FindNCObject(p);
    if (object == FActiveNCObject) {
        if (object && styled->IsNCObjectEnabled(object))
            object->MouseMove(p.X, p.Y);
        return;
    }
    if (FActiveNCObject && styled->IsNCObjectVisible(FActiveNCObject) && styled->IsNCObjectEnabled(FActiveNCObject)) {
        FActiveNCObject->MouseLeave();
        // The leave handler may have changed the caption's objects, or freed the form.
        if (!CaptionObjectsShown())
            return;
        styled = StyledForm();
        object = styled->FindNCObject(p);
    }
    // Remembered first: an object its own handlers free is forgotten.
    FOldNCObject = FActiveNCObject;
    FActiveNCObject = object;
    if (object && styled->IsNCObjectEnabled(object) && object->Survives([object] { object->MouseEnter(); }))
        object->MouseMove(p.X, p.Y);
}

// A press on a system button is only recorded here, and its command is sent on the release in
// NCLButtonUp. Marking it handled keeps the system from following the button with a loop of its
// own. A press on the bare caption stays unhandled, so the system can still drag the window.
void TscFormStyleHook::NCLButtonDown(TMessage& message)
{
    const int code = static_cast<int>(message.WParam);
    if (FMainMenuBarHook && code == scHTMenu) {
        const TPoint p = NormalizePoint(TWMMouse(message).Pos());
        const TRect bar = FMainMenuBarHook->BoundsRect();
        FMainMenuBarHook->MouseDown(p.X - bar.Left, p.Y - bar.Top);
        FHandled = true;
        return;
    }
    if (IsSystemButtonCode(code)) {
        FPressedButton = code;
        FHotButton = code;
        RepaintNC();
        FHandled = true;
        return;
    }
    if (!CaptionObjectsShown())
        return;
    TscStyledForm* styled = StyledForm();
    if (styled->HintComponent())
        styled->HintComponent()->HideHint();
    const TPoint p = NormalizePoint(TWMMouse(message).Pos());
    TscNCObject* object = styled->FindNCObject(p);
    if (!object)
        return;
    // The form's activation runs its handlers, which may free the object.
    if (Form()->Active() || object->Survives([this] { Form()->SetFocus(); }))
        PressCaptionObject(object, p);
    FHandled = true;
}

void TscFormStyleHook::PressCaptionObject(TscNCObject* object, TPoint p)
{
    FCapturedNCObject = object;
    // A disabled object is captured all the same, so the release over it is swallowed in
    // NCLButtonUp and does not count for anything else.
    if (!StyledForm()->IsNCObjectEnabled(object))
        return;
    // The press's handlers may free the object, or bring up a window (a box, a menu) that takes the
    // release.
    const bool held = GetKeyState(VK_LBUTTON) < 0;
    // The button was down before the handler and is up after it, so the release went to another
    // window and no NCLButtonUp will come for this object. The press is ended here, or the object
    // would stay down.
    if (object->Survives([&] { object->MouseDown(p.X, p.Y); }) && held && GetKeyState(VK_LBUTTON) >= 0)
        EndCaptionPress();
}

// Ends a press without a click: the object is drawn up again but gets no MouseUp. Besides a lost
// release, the form's deactivation leads here. With nothing captured it does nothing.
void TscFormStyleHook::EndCaptionPress()
{
    if (!FCapturedNCObject)
        return;
    FCapturedNCObject->FDown = false;
    FCapturedNCObject->Invalidate();
    FCapturedNCObject = nullptr;
}

// Completes what NCLButtonDown began. A caption object or system button acts only when the release
// falls on the one that was pressed, so dragging off before letting go cancels it.
void TscFormStyleHook::NCLButtonUp(TMessage& message)
{
    const int code = static_cast<int>(message.WParam);
    if (FMainMenuBarHook && code == scHTMenu) {
        const TPoint p = NormalizePoint(TWMMouse(message).Pos());
        const TRect bar = FMainMenuBarHook->BoundsRect();
        FMainMenuBarHook->MouseUp(p.X - bar.Left, p.Y - bar.Top);
        FHandled = true;
        return;
    }
    // Kept aside because the field is cleared before the repaint, which must draw the button
    // released, while the comparison further down still needs to know which one it was.
    const int pressed = FPressedButton;
    if (FPressedButton) {
        FPressedButton = 0;
        RepaintNC();
    }
    if (CaptionObjectsShown() && FCapturedNCObject) {
        TscStyledForm* styled = StyledForm();
        const TPoint p = NormalizePoint(TWMMouse(message).Pos());
        TscNCObject* captured = FCapturedNCObject;
        // Cleared before MouseUp runs, since that handler may free the object or start another
        // press.
        FCapturedNCObject = nullptr;
        if (styled->FindNCObject(p) == captured) {
            if (styled->IsNCObjectEnabled(captured))
                captured->MouseUp(p.X, p.Y);
            FHandled = true;
            return;
        }
    }
    if (code == scHTCaption || code == scHTSysMenu || code == scHTBorder || !IsSystemButtonCode(code))
        return;
    if (pressed == code && FHotButton == code) {
        switch (code) {
        case scHTClose:
            Close();
            break;
        case scHTMaxButton:
            if (HasBorderIcon(biMaximize))
                Maximize();
            break;
        case scHTMinButton:
            if (HasBorderIcon(biMinimize))
                Minimize();
            break;
        case scHTHelp:
            if (HasBorderIcon(biHelp))
                Help();
            break;
        default:
            break;
        }
    }
    FHandled = true;
}

// The second press of a double click arrives as this message instead of a button down, so a
// caption object takes it as an ordinary press. The bare caption and the sizing borders are left
// to the system, which maximises or restores on the caption; other codes are swallowed.
void TscFormStyleHook::NCLButtonDblClk(TMessage& message)
{
    const int code = static_cast<int>(message.WParam);
    if (code == scHTCaption && CaptionObjectsShown()) {
        const TPoint p = NormalizePoint(TWMMouse(message).Pos());
        if (TscNCObject* object = StyledForm()->FindNCObject(p)) {
            PressCaptionObject(object, p);
            FHandled = true;
            return;
        }
    }
    const bool border = code >= scHTLeft && code <= scHTBorder;
    if (code != scHTCaption && !border)
        FHandled = true;
}

// A press from before the mouse left may have been released elsewhere, so it must not pair with a
// release that comes now.
void TscFormStyleHook::MouseEnter()
{
    FPressedButton = 0;
    FCapturedNCObject = nullptr;
}

void TscFormStyleHook::MouseLeave()
{
    TscStyledForm* styled = StyledForm();
    if (styled && FActiveNCObject && styled->IsNCObjectVisible(FActiveNCObject))
        FActiveNCObject->MouseLeave();
    // Cleared whether or not the handler ran, since it may have freed these objects or the styled
    // form that holds them. The fields are the hook's own and can be written even when the form is
    // gone.
    FActiveNCObject = FOldNCObject = FCapturedNCObject = nullptr;
    if (!Form())
        return; // the leave handler freed the form
    if (FMainMenuBarHook) {
        FMenuBarHot = false;
        FMainMenuBarHook->MouseMove(-1, -1);
    }
    if (FHotButton || FPressedButton) {
        FHotButton = FPressedButton = 0;
        if (Form()->BorderStyle() != bsNone)
            RepaintNC();
    }
}

// Sends each message to its handler. A handler that dealt with a message sets FHandled; otherwise
// it goes on to the inherited hook at the end. A false answer from CallDefaultProc means leaving
// at once, with nothing more asked of the form.
void TscFormStyleHook::WndProc(TMessage& message)
{
    const bool styled = IsStyledBorder();
    if (styled && MDIMessage(message)) {
        FHandled = true;
        return;
    }
    switch (message.Msg) {
    case WM_NCCALCSIZE:
        if (styled)
            NCCalcSize(message);
        break;
    case WM_NCPAINT:
        // A borderless form without a menu bar has nothing of the style's to paint: its own
        // frame (a drop-down's line) is drawn by the form.
        if (Form()->BorderStyle() == bsNone && !FMainMenuBarHook)
            return;
        break;
    case WM_NCHITTEST:
        if (styled) {
            const TPoint p = NormalizePoint(TWMMouse(message).Pos());
            int code = GetHitTest(p);
            if (TscStyledForm* form = StyledForm())
                form->OnHitTest()(form, p, code);
            message.Result = code;
            FHandled = true;
        }
        break;
    case WM_GETMINMAXINFO:
        if (styled) {
            if (!CallDefaultProc(message))
                return;
            const TRect b = GetBorderSize();
            MINMAXINFO* info = TWMGetMinMaxInfo(message).MinMaxInfo;
            // Keeps the window from being sized below its own frame: with a caption of 30 and a
            // bottom edge of 8 the least height is 38. A larger minimum that is already there
            // stays.
            if (Form()->Constraints()->MinHeight() < b.Top + b.Bottom)
                info->ptMinTrackSize.y = std::max<LONG>(info->ptMinTrackSize.y, b.Top + b.Bottom);
            FHandled = true;
        }
        break;
    case WM_ACTIVATE:
        if (!CallDefaultProc(message))
            return;
        // Only the low word tells the activation; the high word says whether the window is
        // minimised. This is kept up without a styled border too.
        FFormActive = LOWORD(message.WParam) != WA_INACTIVE;
        FHandled = true;
        break;
    case WM_NCACTIVATE:
        if (!styled)
            break;
        FFormActive = message.WParam != 0;
        if (FActiveNCObject)
            FActiveNCObject->FMouseIn = false;
        if (!FFormActive)
            EndCaptionPress();
        if (FMainMenuBarHook)
            FMainMenuBarHook->EndMenuLoop();
        // The default handling of this message would draw the system's caption, so it is not
        // called. For a form that is no MDI child, the result of 1 lets the change of activation
        // go ahead.
        if (IsMDIChild())
            MDIChildNCActivate(message);
        else
            message.Result = 1;
        // The active child's caption follows its frame's.
        if (const HWND client = MDIClient())
            PostMessageW(client, WM_NCACTIVATE, message.WParam, 0);
        if (Form()->BorderStyle() != bsNone && !(IsMDIChild() && IsMaximized()))
            RepaintNC();
        FHandled = true;
        break;
    case 0xAE: // the system's request to redraw a themed caption
        if (styled) {
            RepaintNC();
            FHandled = true;
        }
        break;
    case WM_NCMOUSEMOVE:
        // The tracking hook notices the mouse first, so MouseEnter comes before the move.
        TMouseTrackControlStyleHook::WndProc(message);
        if (styled)
            NCMouseMove(message);
        // The inherited hook has already had this message above, so it must not get it a second
        // time at the end.
        return;
    case WM_NCLBUTTONDOWN:
        if (styled)
            NCLButtonDown(message);
        break;
    case WM_NCLBUTTONUP:
        if (styled)
            NCLButtonUp(message);
        break;
    case WM_NCLBUTTONDBLCLK:
        if (styled)
            NCLButtonDblClk(message);
        break;
    case WM_NCRBUTTONDOWN:
        if (styled) {
            if (TscStyledForm* form = StyledForm(); form && form->HintComponent())
                form->HintComponent()->HideHint();
            if (FMainMenuBarHook && message.WParam == HTMENU)
                FHandled = true;
        }
        break;
    case WM_MENUSELECT:
        if (FMainMenuBarHook)
            FMainMenuBarHook->MenuSelect(message.WParam, message.LParam);
        break;
    case WM_INITMENU:
        if (styled && TWMInitMenu(message).Menu == GetMenu(Handle()))
            DropSystemMenuBar();
        break;
    case CM_MENUCHANGED:
        if (styled) {
            // The default handling comes first because it may put the new menu on the window, and
            // only then can it be taken off. The frame change that follows sends WM_NCCALCSIZE,
            // where UpdateMenuBarHook creates or drops the styled bar.
            if (!CallDefaultProc(message))
                return;
            DropSystemMenuBar();
            SetWindowPos(Handle(), nullptr, 0, 0, 0, 0,
                         SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
            FHandled = true;
        }
        break;
    case CM_DIALOGCHAR:
        // A letter typed without Alt belongs to the focused control, not to the bar.
        if (styled && FMainMenuBarHook && AltWasDown(message) &&
            FMainMenuBarHook->CheckHotKeyItem(static_cast<Char>(message.WParam))) {
            message.Result = 1;
            FHandled = true;
        }
        break;
    case WM_NCRBUTTONUP:
        if (styled && FCaptionEmulation && message.WParam == HTCAPTION) {
            SendMessageW(Handle(), 0x313, 0, message.LParam);
            FHandled = true;
        }
        break;
    case WM_SYSCOMMAND:
        if (styled)
            SystemCommand(message);
        break;
    case WM_WINDOWPOSCHANGING:
        if (styled)
            WindowPosChanging(message);
        break;
    case WM_SHOWWINDOW:
        if (styled && message.WParam && FNeedsUpdate) {
            FirstShow();
            if (Form()->BorderStyle() != bsNone) {
                const int width = Form()->Width();
                // Setting the width it already has would change nothing. One pixel less and back,
                // such as 800, 799, 800, makes two real size changes, so WindowPosChanging builds
                // the region and repaints the frame.
                Form()->SetWidth(width - 1);
                Form()->SetWidth(width);
            }
        }
        break;
    case WM_SETTEXT:
        // The window must have its new text before the caption is drawn again, or the old one
        // would be painted.
        if (!CallDefaultProc(message))
            return;
        if (styled)
            RepaintNC();
        FHandled = true;
        break;
    case WM_SIZE:
        // A minimised form other than the main one still shows a styled caption. It is repainted
        // once the default handling is through, so that the style's drawing comes last.
        if (styled && IsMinimized() && Form() != Application->MainForm()) {
            if (!CallDefaultProc(message))
                return;
            RepaintNC();
            FHandled = true;
        }
        break;
    default:
        break;
    }
    if (FHandled)
        return;
    TMouseTrackControlStyleHook::WndProc(message);
}
