// The ribbon form: construction, properties, frame modes and the flat tones.
#include "RurToolBarForm.h"

#include "EndOnRaise.h"
#include "Math.h"
#include "Monitors.h"
#include "PlatformFacts.h"
#include "Registry.h"
#include "RurDWM.h"
#include "RurGDIP.h"
#include "RurRibbonPager.h"
#include "RurToolBar_Messages.h"
#include "RurToolBar_Platform.h"

namespace {

// The system's snap setting; a key that cannot be opened leaves it on, a missing value reads
// as off.
bool ReadWindowArrangement()
{
    TRegistry reg(KEY_READ);
    reg.SetRootKey(HKEY_CURRENT_USER);
    if (!reg.OpenKeyReadOnly(u"Control Panel\\Desktop"))
        return true;
    // Only the text "1" means on; any other text, such as "0", reads as off.
    return reg.ValueExists(u"WindowArrangementActive") && reg.ReadString(u"WindowArrangementActive") == u"1";
}

// Travels by address through the window enumeration: Form holds the rectangle to match and Found
// receives the window.
struct TShadowSearch {
    RECT Form;
    HWND Found;
};

// The system's shadow window of a form: visible, of class SysShadow, at the form's corner.
BOOL CALLBACK FindSysShadow(HWND wnd, LPARAM data)
{
    auto* s = reinterpret_cast<TShadowSearch*>(data);
    // A class name longer than 31 characters is cut to fit, and what is left still cannot equal
    // the nine letters of SysShadow.
    wchar_t name[32];
    RECT r;
    if (!IsWindowVisible(wnd) || !GetClassNameW(wnd, name, 32) ||
        CompareStringW(LOCALE_INVARIANT, NORM_IGNORECASE, name, -1, L"SysShadow", -1) != CSTR_EQUAL ||
        !GetWindowRect(wnd, &r) || r.left != s->Form.left || r.top != s->Form.top)
        return TRUE;
    s->Found = wnd;
    // FALSE ends the enumeration, so the first match wins; TRUE above moves on to the next window.
    return FALSE;
}

} // namespace

TRurToolBarForm::TRurToolBarForm(TComponent* owner) : TForm(owner)
{
    FIsAeroVista = RibbonGlassAvailable() && !IsDesigning();
    FWinArrange = ReadWindowArrangement();
    // UpdateAeroState sets double buffering only when glass mode changes, so the starting state
    // has to be set here.
    if (FIsAeroVista)
        SetDoubleBuffered(true);
    const TWindowsVersion version = PlatformWindowsVersion();
    FIsWin7 = version.AtLeast(6, 1);
    // Windows 11 reports major version 10 as well.
    FIsWin10 = version.Major == 10;
    FIsWin11 = version.Major == 11;
    FCreated = true;
    // Must follow the glass decision: entering tones mode clears FIsAeroVista, and the assignment
    // above would set it again.
    InitTones();
}

TRurToolBarForm::~TRurToolBarForm() { FDestroying = true; }

void TRurToolBarForm::InitTones()
{
    FSizeGripColor = 0xF2BC00;
    // A ribbon form made after a flat look was set takes that look too.
    if (!IsEmptyColorTones(RibbonTones) && !FOffice2013)
        SetColorTones(RibbonTones);
}

// ---- Properties --------------------------------------------------------------------------------------

void TRurToolBarForm::NudgeWidth(int delta)
{
    SetWidth(Width() + delta);
    SetWidth(Width() - delta);
}

// The flag is stored first because UpdateAeroState returns at once while it is false. For the same
// reason switching off clears glass mode directly instead of calling it.
void TRurToolBarForm::SetSubclassAsRibbon(bool value)
{
    FSubClassAsRibbon = value;
    FGlassFrame.Enabled = value;
    if (value)
        UpdateAeroState();
    else
        FIsAeroVista = false;
    NudgeWidth(1);
}

void TRurToolBarForm::SetSingleBorder(bool value)
{
    FSingleBorder = value;
    ApplySingleBorder(value);
}

void TRurToolBarForm::SetThickBorder(bool value)
{
    if (FThickBorder == value)
        return;
    FThickBorder = value;
    Invalidate();
}

void TRurToolBarForm::SetBorderClr(TColor value)
{
    if (FBorderClr == value)
        return;
    FBorderClr = value;
    Invalidate();
}

void TRurToolBarForm::SetSizeGrip(bool value)
{
    if (FSizeGrip == value)
        return;
    FSizeGrip = value;
    Invalidate();
    // In tones mode the grip changes the bottom margin from 2 to 16 pixels (see AdjustClientRect),
    // so the children need a new layout and a repaint alone would not do.
    NudgeWidth(-1);
}

void TRurToolBarForm::SetSizeGripColor(TColor value)
{
    if (FSizeGripColor == value)
        return;
    FSizeGripColor = value;
    Invalidate();
}

void TRurToolBarForm::SetAutoScale(bool value)
{
    if (FAutoScale == value)
        return;
    FAutoScale = value;
    // Switching off, or setting the value while designing or loading, only stores the flag.
    // Scaling already done is not undone.
    if (!value || IsDesigning() || ComponentState().Contains(csLoading) || ComponentState().Contains(csReading))
        return;
    if (Scaled())
        SetScaled(false);
    const int screenPPI = Screen ? Screen->PixelsPerInch() : 96;
    // A form at 96 pixels per inch on a 144 screen is scaled by 144/96, one and a half times.
    if (screenPPI != PixelsPerInch())
        ScaleBy(screenPPI, PixelsPerInch());
}

// The property alone does not decide: glass mode rules the single border out. CreateParams and
// AdjustClientRect therefore ask here instead of reading the field.
bool TRurToolBarForm::UseSingleBorder() const { return FSingleBorder && !FIsAeroVista && !RibbonOnWindowsXPOnly(); }

void TRurToolBarForm::ApplySingleBorder(bool value)
{
    if (IsDesigning())
        return;
    // Glass mode wins over the requested border and keeps the form sizeable. Outside it, a false
    // value leaves the border style as it is.
    if (FIsAeroVista)
        SetBorderStyle(bsSizeable);
    else if (value && !RibbonOnWindowsXPOnly())
        SetBorderStyle(bsNone);
}

// ---- Window parameters and client area ------------------------------------------------------------

void TRurToolBarForm::CreateParams(TCreateParams& params)
{
    TForm::CreateParams(params);
    // A single-border form keeps the base class's parameters: neither the caption change nor the
    // drop shadow below applies to it.
    if (UseSingleBorder())
        return;
    if (!FSubClassAsRibbon) {
        if (FSwitchingOnXP)
            SetBorderStyle(bsSizeable);
        return;
    }
    if (!FIsAeroVista) {
        // No window exists while its parameters are made: this only stores the style, which
        // later re-creations start from. Tones mode keeps its borderless frame.
        if (!FItones)
            SetBorderStyle(FSwitchingOnXP ? bsSizeable : bsSingle);
        // WS_CAPTION is two bits, WS_BORDER and WS_DLGFRAME, and the mask clears both.
        if (!FOffice2013)
            params.Style = (params.Style & ~DWORD(WS_CAPTION)) | WS_POPUP | WS_SYSMENU;
        if (!IsDesigning() && !FNoDropShadow && IsWinXPOrLater() && !IsTaskbarAutoHide())
            params.WindowClassStyle |= CS_DROPSHADOW;
    } else if (FormStyle() == fsMDIChild) {
        // The constructor decides on glass without looking at the form style, so an MDI child can
        // get here with glass still on. Loaded turns it off through UpdateAeroState.
        SetBorderStyle(bsNone);
        params.Style &= ~DWORD(WS_CAPTION);
    }
}

void TRurToolBarForm::AdjustClientRect(TRect& rect) const
{
    if (!FSubClassAsRibbon)
        return;
    // A form without a window counts as not maximized, and asking does not create one.
    const bool maximized = HandleIfAllocated() && Maximized();
    if (FItones) {
        rect.Left += 2;
        rect.Right -= 2;
        rect.Bottom -= FSizeGrip ? 16 : 2;
        return;
    }
    if (IsVistaOrLater() && FIsAeroVista) {
        if (maximized && !IsWin7ScenicMaximized())
            rect.Top += 6;
        rect.Left += 1;
        rect.Right -= 1;
        return;
    }
    if (IsVistaOrLater()) {
        if (!UseSingleBorder())
            return;
        // With a DPIScale of 2 a thick border insets each side by 6 pixels; a thin or maximized
        // one uses 1, unscaled.
        const int inset = FThickBorder && !maximized ? int(Round(3 * double(DPIScale))) : 1;
        rect = Rect(rect.Left + inset, rect.Top + inset, rect.Right - inset, rect.Bottom - inset);
        return;
    }
    const int inset = maximized ? 1 : 5;
    rect = Rect(rect.Left + inset, rect.Top + inset, rect.Right - inset, rect.Bottom - inset);
}

void TRurToolBarForm::AlignControls(TControl* control, TRect& rect)
{
    // The rectangle is narrowed in place, so the base class aligns within what is left. In tones
    // mode 800 by 600 becomes 796 by 598, or 796 by 584 with the size grip.
    AdjustClientRect(rect);
    TForm::AlignControls(control, rect);
}

bool TRurToolBarForm::IsWin7ScenicMaximized() const
{
    return FIsAeroVista && HandleIfAllocated() && Maximized() && RurGDIP::GetGlassEnabled() &&
           RurGDIP::GetScenicRibbon() && FIsWin7;
}

bool TRurToolBarForm::IsMaximizedToWorkArea() const
{
    if (!HandleIfAllocated() || !Maximized())
        return false;
    // Without size limits, being maximized is enough. With them a maximized window may stop short,
    // so its size is compared: a work area of 1920 by 1040 needs at least 1910 by 1010.
    if (Constraints()->MaxWidth() == 0 && Constraints()->MaxHeight() == 0)
        return true;
    const TRect work = MonitorAreaOf(HandleIfAllocated()).Work;
    return !(Width() < work.Width() - 10 || Height() < work.Height() - 30);
}

// ---- Loading and activation ------------------------------------------------------------------------

void TRurToolBarForm::Loaded()
{
    TForm::Loaded();
    // Recorded before UpdateAeroState, which can change the border style through
    // ApplySingleBorder.
    FInitBorderStyle = BorderStyle();
    if (FIsAeroVista && (BorderStyle() == bsNone || FormStyle() == fsMDIChild))
        UpdateAeroState();
    // Tested again because the call above turns glass off for an MDI child, which then keeps its
    // height.
    if (FIsAeroVista) {
        // The caption the system would have drawn is gone.
        SetHeight(Height() - ScaledSize26);
        NudgeWidth(-1);
    }
    if (FActivated) {
        OnActivate()(this);
        FActivated = false;
    }
    // Tones that came while the form loaded apply now, whether or not it had a window then.
    if (FDoSetMetro)
        PostMessageW(Handle(), ToolBarMessage(TToolBarMessage::SetMetro), 1, 0);
}

void TRurToolBarForm::Activate()
{
    FActivated = true;
    SetUpGlassFrame();
    UpdateSysShadow();
}

void TRurToolBarForm::SetUpGlassFrame()
{
    if (!FIsAeroVista || !FSubClassAsRibbon || !RurDWM::IsDwmCompositionEnabled())
        return;
    const bool plainMaximized = HandleAllocated() && Maximized() && !IsWin7ScenicMaximized();
    FGlassFrame.Left = FGlassFrame.Right = FGlassFrame.Bottom = 1;
    // With ScaledSize26 at 26 the top margin is 35 when maximized without the scenic look, and
    // otherwise 29 plus the extra for the tabs.
    FGlassFrame.Top = plainMaximized ? ScaledSize26 + 9 : GetGlassTabExtra() + ScaledSize26 + 3;
    FGlassFrame.Enabled = true;
    ApplyGlassFrame();
}

void TRurToolBarForm::ApplyGlassFrame()
{
    if (!HandleAllocated() || !FGlassFrame.Enabled)
        return;
    // MARGINS takes left, right, top, bottom, while TRibbonGlassFrame declares left, top, right,
    // bottom, so the order here must not follow the struct's.
    const MARGINS margins{FGlassFrame.Left, FGlassFrame.Right, FGlassFrame.Top, FGlassFrame.Bottom};
    RurDWM::DynDwmExtendFrameIntoClientArea(Handle(), &margins);
}

void TRurToolBarForm::UpdateAeroState()
{
    if (IsDesigning() || !FSubClassAsRibbon)
        return;
    const bool glass = RibbonGlassAvailable() && FormStyle() != fsMDIChild;
    const bool changed = glass != FIsAeroVista;
    // The border follows the new state, not the one being left.
    FIsAeroVista = glass;
    ApplySingleBorder(FSingleBorder);
    if (changed) {
        SetDoubleBuffered(glass);
        FGlassFrame.Enabled = glass;
    }
    // The ribbon is told on each pass through here, even when glass mode stayed the same, so one
    // put on the form since then catches up.
    PagerSetAeroVista(glass);
    if (changed && glass && FGlassFrame.Enabled)
        RefreshFrame();
}

// ---- Swapping dock panel and ribbon --------------------------------------------------------------

void TRurToolBarForm::SwitchFromDockPanelToRibbon(TWinControl* dockPanel, TWinControl* ribbon)
{
    // The panel returns to its owner as parent; an owner that is not a windowed control gives a
    // null parent.
    if (dockPanel)
        dockPanel->SetParent(dynamic_cast<TWinControl*>(dockPanel->Owner()));
    FDoNotSizeWindow = false;
    if (ribbon)
        ribbon->SetParent(this);
    // The ribbon must already be on the form, because this call can hand glass mode on to the
    // form's pager.
    SetSubclassAsRibbon(true);
    // CreateParams chooses the styles from the ribbon and switching flags, so an existing window
    // has to be made again to take them.
    if (FSwitchingOnXP && HandleAllocated())
        RecreateWnd();
    if (ribbon)
        ribbon->Invalidate();
}

// Runs the swap the other way round: the ribbon leaves before the frame changes, and the dock
// panel comes in only afterwards.
void TRurToolBarForm::SwitchFromRibbonToDockPanel(TWinControl* ribbon, TWinControl* dockPanel)
{
    if (ribbon)
        ribbon->SetParent(dynamic_cast<TWinControl*>(ribbon->Owner()));
    FDoNotSizeWindow = true;
    SetSubclassAsRibbon(false);
    if (FSwitchingOnXP && HandleAllocated())
        RecreateWnd();
    if (dockPanel)
        dockPanel->SetParent(this);
}

void TRurToolBarForm::InitDockPanelAndRibbon(TWinControl* dockPanel, TWinControl* ribbon)
{
    // Read before either switch, because leaving the ribbon clears FIsAeroVista and would turn
    // this flag true.
    FSwitchingOnXP = RibbonOnWindowsXPOnly() || !FIsAeroVista;
    SwitchFromDockPanelToRibbon(dockPanel, ribbon);
    // Lets messages queued by the first switch be handled before the second one starts. Other
    // handlers of the program can run here too.
    if (Application)
        Application->ProcessMessages();
    SwitchFromRibbonToDockPanel(ribbon, dockPanel);
}

void TRurToolBarForm::InitRibbonAndDockPanel(TWinControl* ribbon, TWinControl* dockPanel)
{
    FSwitchingOnXP = RibbonOnWindowsXPOnly() || !FIsAeroVista;
    SwitchFromDockPanelToRibbon(dockPanel, ribbon);
    if (Application)
        Application->ProcessMessages();
}

// ---- Tones ------------------------------------------------------------------------------------------

void TRurToolBarForm::SetColorTones(const TColorTones& ATones)
{
    // The steps below run handlers that can call back in; such a nested call is dropped.
    if (FItonesBeingSet)
        return;
    FOffice2013 = false;
    FItonesBeingSet = true;
    // Shared beyond this form: InitTones gives these tones to ribbon forms made later.
    RibbonTones = ATones;
    FBorderClr = ATones.Selected.BrushColor;
    FSizeGripColor = ATones.Selected.BrushColor;
    if (ComponentState().Contains(csLoading) || FDoSetMetro) {
        // Applied once loading is over, through the posted "TBSetMetro".
        FItonesBeingSet = false;
        FDoSetMetro = true;
        return;
    }
    // The new frame and the ribbon's tones run handlers that may raise or free the form; a raise
    // must not leave later tones shut out.
    const TLifeWatch watch(LifeMark());
    CallEndingOnRaise(
        watch,
        [&] {
            EnterTonesMode();
            PagerSetColorTones(ATones);
        },
        [this] { FItonesBeingSet = false; });
    // Once the form has been freed its fields must not be touched, not even to clear the flag.
    if (watch.Gone())
        return;
    Invalidate();
    FItonesBeingSet = false;
    if (FActivated && HandleAllocated())
        BringToFront();
}

void TRurToolBarForm::EnterTonesMode()
{
    // A second entry would save the tones values over the remembered ones, and LeaveTonesMode
    // could no longer restore the old frame.
    if (FItones)
        return;
    FIsAeroVista = false;
    // Set before the border style changes: a window made again goes through CreateParams, which
    // keeps the borderless style only when it sees this flag.
    FItones = true;
    FOldGlassFrameEnable = FGlassFrame.Enabled;
    FGlassFrame.Enabled = false;
    FOldBorderWidth = BorderWidth();
    SetBorderWidth(0);
    FOldBorderStyle = BorderStyle();
    SetBorderStyle(bsNone);
    FOldCtl3D = Ctl3D();
    SetCtl3D(false);
    if (HandleAllocated()) {
        // The shadow bit belongs to the window class, so other windows of the same class share it.
        SetClassLongPtrW(Handle(), GCL_STYLE, GetClassLongPtrW(Handle(), GCL_STYLE) | CS_DROPSHADOW);
        // The system gives a window the drop shadow of its class when the window is shown; a new
        // border style made a new window, hidden until it is shown.
        if (Visible()) {
            ShowWindow(Handle(), SW_HIDE);
            ShowWindow(Handle(), SW_SHOW);
            BringToFront();
        }
        // The taskbar button minimizes only windows with this bit, which a borderless window
        // lacks.
        SetWindowLongPtrW(Handle(), GWL_STYLE, GetWindowLongPtrW(Handle(), GWL_STYLE) | WS_MINIMIZEBOX);
    }
}

void TRurToolBarForm::LeaveTonesMode()
{
    if (!FItones)
        return;
    // Cleared before the old border comes back, so that CreateParams no longer treats the window
    // as a tones one.
    FItones = false;
    // Office tones end with the tones: the window made again below takes the caption-less frame.
    FOffice2013 = false;
    FIsAeroVista = false;
    FGlassFrame.Enabled = FOldGlassFrameEnable;
    SetBorderWidth(FOldBorderWidth);
    SetBorderStyle(FOldBorderStyle);
    SetCtl3D(FOldCtl3D);
    // Glass mode was cleared above, so where glass is available this counts as a change and turns
    // double buffering and the glass frame on again.
    UpdateAeroState();
    if (HandleAllocated()) {
        SetClassLongPtrW(Handle(), GCL_STYLE, GetClassLongPtrW(Handle(), GCL_STYLE) & ~LONG_PTR(CS_DROPSHADOW));
        Realign();
        // Posted, not sent, so both messages arrive after the current handler has returned, the
        // deactivation first.
        PostMessageW(Handle(), WM_ACTIVATE, WA_INACTIVE, 0);
        PostMessageW(Handle(), WM_ACTIVATE, WA_ACTIVE, 1);
    }
}

void TRurToolBarForm::UpdateSysShadow()
{
    if (!FItones || IsDesigning() || !HandleAllocated() || !IsWindowVisible(Handle()) ||
        !(GetClassLongPtrW(Handle(), GCL_STYLE) & CS_DROPSHADOW))
        return;
    // The search runs only while no shadow window is known; later calls reuse the handle and just
    // restack it.
    if (!FSysShadowHandle) {
        TShadowSearch search{{}, nullptr};
        GetWindowRect(Handle(), &search.Form);
        // Looks only at windows of the calling thread, so this has to run on the thread that owns
        // the form.
        EnumThreadWindows(GetCurrentThreadId(), FindSysShadow, LParamOf(&search));
        FSysShadowHandle = search.Found;
    }
    // Puts the shadow directly behind the form in the stacking order without moving, sizing or
    // activating it.
    if (FSysShadowHandle)
        SetWindowPos(FSysShadowHandle, Handle(), 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
}
