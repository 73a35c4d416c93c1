// The Office radio button: properties, checking and its siblings, clicks, keys, focus, anchors and
// the action link. Painting is in RurOfficeButtons_Paint.cpp, the radio group in
// RurOfficeButtons_Group.cpp.
#include "RurOfficeButtons.h"

#include <algorithm>

#include "EndOnRaise.h"
#include "Forms.h"
#include "Messages.h"
#include "PictureContainer.h"
#include "PlatformFacts.h"
#include "RurAnchors.h"
#include "RurVersion.h"
#include "Themes.h"

TAVIN_PUBLISHED(TRurOfficeRadioButton)
{
    TAVIN_PROPERTY(String, Caption);
    TAVIN_PROPERTY(bool, AutoCheck).Default(false);
    TAVIN_PROPERTY(bool, AutoSize).Default(false);
    TAVIN_PROPERTY(bool, Transparent).Default(true);
    TAVIN_PROPERTY(TLeftRight, Alignment).Default(TLeftRight::taLeftJustify);
    TAVIN_PROPERTY(TColor, URLColor).Default(clBlue);
    TAVIN_PROPERTY(TTextLayout, ButtonVertAlign).Default(tlCenter);
    TAVIN_PROPERTY(bool, Checked).Default(false);
    TAVIN_PROPERTY(TColor, DisabledFontColor).Default(clGray);
    TAVIN_PROPERTY(bool, Down).Default(false);
    TAVIN_PROPERTY(bool, Ellipsis).Default(false);
    TAVIN_PROPERTY(Byte, GroupIndex).Default(0);
    TAVIN_PROPERTY(TCustomImageList*, Images);
    TAVIN_PROPERTY(TPictureContainer*, PictureContainer);
    TAVIN_PROPERTY(bool, ReturnIsTab).Default(false);
    TAVIN_PROPERTY(TColor, ShadowColor).Default(clGray);
    TAVIN_PROPERTY(int, ShadowOffset).Default(1);
    TAVIN_PROPERTY(bool, ShowFocus).Default(true);
    TAVIN_PROPERTY(bool, Themed).Default(false);
    TAVIN_PROPERTY(TAnchorClick, OnAnchorClick);
    TAVIN_PROPERTY(TAnchorClick, OnAnchorEnter);
    TAVIN_PROPERTY(TAnchorClick, OnAnchorExit);
    TAVIN_PROPERTY(String, Version);
    // Read ahead of the other properties: a look sets the font colour, and a stored font read
    // afterwards has the last word.
    TAVIN_PROPERTY(TRujStyle, UIStyle).Default(tsCustom).ReadFirst();
}

TCustomRurOfficeRadioButton::TCustomRurOfficeRadioButton(TComponent* AOwner)
    : TCustomControl(AOwner), FImageCache(std::make_unique<THTMLPictureCache>()),
      FBkgBmp(std::make_unique<TBitmap>())
{
    SetBounds(Left(), Top(), 135, 20);
    SetTabStop(true);
    // Remembered here and used up by the first CreateWnd, when the class name is known in full.
    FDesignTime = IsDroppedInDesigner(this);
    FIsWin7 = PlatformWindowsVersion().AtLeast(6, 1);
    if (!Designing())
        UpdateVCLStyle();
}

TCustomRurOfficeRadioButton::~TCustomRurOfficeRadioButton() = default;

String TCustomRurOfficeRadioButton::Version() const { return KitVersionText(GetVersionNr()); }

// ---- Properties ----------------------------------------------------------------------------------

void TCustomRurOfficeRadioButton::SetAutoSize(bool value)
{
    // There is no test for an unchanged value, so setting true again measures the button anew.
    FAutoSize = value;
    if (value && HandleAllocated() && Visible())
        DoAutoSize();
}

void TCustomRurOfficeRadioButton::SetTransparent(bool value)
{
    if (FTransparent == value)
        return;
    FTransparent = value;
    Invalidate();
}

void TCustomRurOfficeRadioButton::SetAlignment(TLeftRight value)
{
    if (FAlignment == value)
        return;
    FAlignment = value;
    Invalidate();
}

void TCustomRurOfficeRadioButton::SetURLColor(TColor value)
{
    FURLColor = value;
    Invalidate();
}

void TCustomRurOfficeRadioButton::SetButtonVertAlign(TTextLayout value)
{
    if (FBtnVAlign == value)
        return;
    FBtnVAlign = value;
    Invalidate();
}

void TCustomRurOfficeRadioButton::SetEllipsis(bool value)
{
    if (FEllipsis == value)
        return;
    FEllipsis = value;
    Invalidate();
}

void TCustomRurOfficeRadioButton::SetImages(TCustomImageList* value)
{
    // The list is borrowed, not owned. FreeNotification makes its end known to Notification, which
    // empties the pointer before a later painting could use it.
    FImages = value;
    if (value)
        value->FreeNotification(this);
    Invalidate();
}

void TCustomRurOfficeRadioButton::SetPictureContainer(TPictureContainer* value)
{
    FContainer = value;
    if (value)
        value->FreeNotification(this);
    Invalidate();
}

void TCustomRurOfficeRadioButton::SetShadowColor(TColor value)
{
    if (FShadowColor == value)
        return;
    FShadowColor = value;
    Invalidate();
}

void TCustomRurOfficeRadioButton::SetShadowOffset(int value)
{
    if (FShadowOffset == value)
        return;
    FShadowOffset = value;
    Invalidate();
}

void TCustomRurOfficeRadioButton::SetThemed(bool value)
{
    if (FThemed == value)
        return;
    FThemed = value;
    Invalidate();
}

TColor OfficeRadioFontColorOf(TRujStyle AStyle)
{
    switch (AStyle) {
    // clNone is a signal, not a colour: SetComponentStyle then leaves the font as it is.
    case tsCustom: return clNone;
    case tsWindows10:
    case tsOffice2016White: return 0x000000;
    case tsOffice2016Gray:
    case tsOffice2019Gray:
    case tsOffice2019Black: return 0xFFFFFF;
    case tsOffice2016Black: return 0xDADADA;
    case tsOffice2019White: return 0x3B3B3B;
    default: return clWindowText;
    }
}

void TCustomRurOfficeRadioButton::SetComponentStyle(TRujStyle AStyle)
{
    FRujStyle = AStyle;
    const TColor color = OfficeRadioFontColorOf(AStyle);
    if (color != clNone)
        Font()->SetColor(color);
}

void TCustomRurOfficeRadioButton::Notification(TComponent* AComponent, TOperation Operation)
{
    TCustomControl::Notification(AComponent, Operation);
    if (Operation != opRemove)
        return;
    // Two separate tests, as removal is reported for other components too and each pointer must be
    // compared by itself.
    if (AComponent == FImages)
        FImages = nullptr;
    if (AComponent == FContainer)
        FContainer = nullptr;
}

void TCustomRurOfficeRadioButton::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    TCustomControl::SetBounds(ALeft, ATop, AWidth, AHeight);
    // The kept background shows the parent at the old place and size, so it is dropped after each
    // call.
    ForgetBackground();
}

void TCustomRurOfficeRadioButton::ForgetBackground()
{
    // Only marks the kept picture as out of date. Without a window there is nothing to invalidate.
    FBkgCache = false;
    if (HandleAllocated())
        Invalidate();
}

// ---- Checking and clicks -------------------------------------------------------------------------

void TCustomRurOfficeRadioButton::UncheckSiblings()
{
    TWinControl* parent = Parent();
    if (!parent)
        return;
    for (int i = 0; i < parent->ControlCount(); ++i) {
        auto* sibling = dynamic_cast<TCustomRurOfficeRadioButton*>(parent->Controls(i));
        // Siblings count only under the same parent and with the same group index: checking a
        // button of group 1 leaves those of group 2 alone. The calls do not spread further, since
        // unchecking a button never unchecks others.
        if (sibling && sibling != this && sibling->FGroupIndex == FGroupIndex &&
            dynamic_cast<TRurOfficeRadioButton*>(sibling))
            sibling->SetChecked(false);
    }
}

void TCustomRurOfficeRadioButton::SetChecked(bool value)
{
    if (FChecked == value)
        return;
    // Stored before siblings and handlers run, so a nested call with the same value returns at the
    // test above.
    FChecked = value;
    // A silent check also drops a pending click; MouseUp, which still wants one, sets the flag
    // again afterwards.
    if (FClicksDisabled)
        FGotClick = false;
    // A text being read gives the tab stop the check left.
    if (FAutoCheck && !ComponentState().Contains(csLoading))
        SetTabStop(value);
    if (value) {
        UncheckSiblings();
        // The click handlers may free the button (with its group).
        if (!FClicksDisabled && dynamic_cast<TCustomRurOfficeRadioGroup*>(Parent()) &&
            !Survives([this] { PerformRadioClick(); }))
            return;
    }
    if (HandleAllocated() && Parent())
        Invalidate();
}

void TCustomRurOfficeRadioButton::SetCheckedWithoutClick(bool value)
{
    // Holds back the click SetChecked would make inside a group; the siblings are still unchecked
    // and the button repainted.
    FClicksDisabled = true;
    SetChecked(value);
    FClicksDisabled = false;
}

void TCustomRurOfficeRadioButton::PerformRadioClick()
{
    // The framework's own click (Click itself is emptied here): OnClick, or the linked action.
    if (!ComponentState().Contains(csLoading))
        TCustomControl::Click();
}

bool TCustomRurOfficeRadioButton::CanTakeFocus() const { return CanFocus() && !Designing(); }

void TCustomRurOfficeRadioButton::InvalidateGlyph()
{
    if (!HandleAllocated())
        return;
    // With the glyph on the left, only a strip 16 pixels wide is repainted; on the right, or in a
    // right-to-left layout, the whole width. A button 135 wide repaints 0 to 16 or 0 to 135.
    const bool right = FAlignment == TLeftRight::taRightJustify || UseRightToLeftAlignment();
    RECT r{0, 0, right ? Width() : 16, Height()};
    InvalidateRect(Handle(), &r, TRUE);
}

// Switches the hand cursor and the enter and exit events as the pointer moves over links. Returns
// false when a handler freed the button, and MouseMove then stops at once.
bool TCustomRurOfficeRadioButton::ShowAnchorCursor(const String& AAnchor)
{
    if (!AAnchor.empty()) {
        // Further moves over the same link, with the hand already shown, stay quiet.
        if (Cursor() == crDefault || AAnchor != FAnchor) {
            FAnchor = AAnchor;
            SetCursor(crHandPoint);
            return Survives([&] { FAnchorEnter(this, AAnchor); });
        }
    } else if (Cursor() == crHandPoint) {
        FAnchor.clear();
        SetCursor(FOldCursor);
        return Survives([&] { FAnchorExit(this, String()); });
    }
    return true;
}

void TCustomRurOfficeRadioButton::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    FAnchor.clear();
    FGotClick = true;
    // A left press has normally been through FocusForPress, whose focus change sets FFocused by
    // way of CM_ENTER. A press that arrives without the focus takes it in the other branch.
    if (FFocused) {
        const String anchor = GetAnchorAt(X, Y);
        if (!anchor.empty()) {
            // A click that follows a link neither checks the button nor clicks it.
            FAnchor = anchor;
            FGotClick = false;
            // OnAnchorClick is heard only when LaunchLink returns false.
            if (!LaunchLink(anchor) && !Survives([&] { FAnchorClick(this, anchor); }))
                return;
        }
    } else if (CanTakeFocus()) {
        if (!PressGoesOn(*this, [this] { SetFocus(); }))
            return;
        FFocused = true;
    }
    if (FAnchor.empty()) {
        // The handlers may free the button, or end the press (a window they bring up).
        if (!PressGoesOn(*this, [&] { TCustomControl::MouseDown(Button, Shift, X, Y); }))
            return;
        // With the capture, the release reaches MouseUp even when the pointer has left the button,
        // so the press can be taken back.
        SetCaptureControl(this);
        FDown = true;
    }
    InvalidateGlyph();
}

void TCustomRurOfficeRadioButton::MouseMove(TShiftState Shift, int X, int Y)
{
    // The framework's capture and the window's must both be the button's; otherwise a plain move
    // over it would set FDown without a press.
    if (CaptureControl() == this && GetCapture() == Handle())
        FDown = X >= 0 && X <= Width() && Y >= 0 && Y <= Height();
    if (FFocused && !ShowAnchorCursor(GetAnchorAt(X, Y)))
        return;
    TCustomControl::MouseMove(Shift, X, Y);
}

void TCustomRurOfficeRadioButton::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (CaptureControl() == this)
        SetCaptureControl(nullptr);
    FDown = false;
    const bool inside = X >= 0 && X <= Width() && Y >= 0 && Y <= Height();
    // Only a release over the button clicks it: one outside takes the press back.
    if (!inside)
        FGotClick = false;
    if (inside && !FChecked && FGotClick) {
        SetCheckedWithoutClick(true);
        // The silent check above cleared the flag. Set again, it lets an unchecked button click
        // once, after the mouse-up handlers. Without this line the press would check the button
        // but never click it.
        FGotClick = true;
    }
    // The handlers, and the group's behind the click, may free the button.
    if (!Survives([&] { TCustomControl::MouseUp(Button, Shift, X, Y); }))
        return;
    // A button that was already checked clicks as well, since only the checking depends on
    // FChecked.
    if (FGotClick && !Survives([this] { PerformRadioClick(); }))
        return;
    InvalidateGlyph();
    FGotClick = false;
    auto* group = dynamic_cast<TCustomRurOfficeRadioGroup*>(Parent());
    // FCheckDown is the check as it was when the focus came in, so the group hears of a check that
    // changed since then, whether by this release or by AutoCheck on entering.
    if (FChecked != FCheckDown && group && group->OnRadioButtonClick()) {
        const int index = group->IndexOfButton(dynamic_cast<TRurGroupButton*>(this));
        // A button the group does not find gives a negative index and leaves the item index alone.
        if (index >= 0)
            group->FItemIndex = index;
        group->DoRadioButtonClick();
    }
}

void TCustomRurOfficeRadioButton::KeyDown(Word& Key, TShiftState Shift)
{
    if (Key == VK_RETURN && FReturnIsTab) {
        Key = VK_TAB;
        // The handlers called below see Tab instead of Return, while the posted key goes through
        // the message loop, where the usual Tab handling can move the focus.
        PostMessageW(Handle(), WM_KEYDOWN, VK_TAB, 0);
    }
    if (Key == VK_SPACE)
        FDown = true;
    TCustomControl::KeyDown(Key, Shift);
}

void TCustomRurOfficeRadioButton::KeyUp(Word& Key, TShiftState Shift)
{
    if (Key == VK_SPACE) {
        FDown = false;
        if (!FChecked) {
            FClicksDisabled = false;
            if (!Survives([this] { SetChecked(true); }) || !Survives([this] { PerformRadioClick(); }))
                return;
        }
    }
    TCustomControl::KeyUp(Key, Shift);
}

void TCustomRurOfficeRadioButton::PressCaptureGone()
{
    // The glyph shows up again, and no later release over the button checks it or clicks.
    FDown = false;
    FGotClick = false;
    InvalidateGlyph();
}

// Gives the button the focus before the press is handled and returns whether the press may go on.
// WndProc drops the message on false.
bool TCustomRurOfficeRadioButton::FocusForPress()
{
    const bool focuses = CanTakeFocus();
    if (focuses) {
        if (auto* group = dynamic_cast<TCustomRurOfficeRadioGroup*>(Parent()))
            group->FFocusButtonIdx = group->IndexOfButton(dynamic_cast<TRurGroupButton*>(this));
        // The press holds the capture from here: the exit and enter handlers the focus runs may
        // free the button, or bring up a box that takes the capture, and then the press does not
        // begin. Entering checks no click meanwhile.
        SetCapture(Handle());
        FClicksDisabled = true;
        // The watch outlives the button: after SetFocus it is asked first, before a member is
        // read.
        TLifeWatch watch(LifeMark());
        // The second function undoes the flag and the capture if taking the focus raises an
        // exception, so clicks do not stay disabled.
        CallEndingOnRaise(watch, [this] { SetFocus(); }, [this] {
            FClicksDisabled = false;
            if (GetCapture() == Handle())
                ReleaseCapture();
        });
        if (watch.Gone())
            return false;
    }
    // The focus's checks are over: clicks count again.
    FClicksDisabled = false;
    // A button that cannot take the focus lets the press pass. One that did needs the capture
    // still in its hands, since losing it means a handler brought up something else.
    return !focuses || GetCapture() == Handle();
}

void TCustomRurOfficeRadioButton::WndProc(TMessage& AMessage)
{
    // Looked at ahead of every message, so a press whose capture is gone is ended before the
    // message itself is handled.
    if (FPressCapture.Lost(*this, AMessage))
        PressCaptureGone();
    switch (AMessage.Msg) {
    case WM_LBUTTONDOWN:
        if (!FocusForPress())
            return;
        break;
    case WM_LBUTTONDBLCLK:
        TCustomControl::WndProc(AMessage);
        if (auto* group = dynamic_cast<TCustomRurOfficeRadioGroup*>(Parent()); group && group->OnDblClick())
            group->OnDblClick()(group);
        return;
    case CM_ENTER:
        // Must come before AutoCheck checks the button below. An unchecked button then keeps false
        // here while FChecked turns true, and MouseUp sees the difference.
        FCheckDown = FChecked;
        // The enter handler may free the button; checking clicks the group, whose handler may too.
        if (!Survives([&] { TCustomControl::WndProc(AMessage); }))
            return;
        FFocused = true;
        if (FAutoCheck && !Survives([this] { SetChecked(true); }))
            return;
        Invalidate();
        return;
    case CM_EXIT:
        TCustomControl::WndProc(AMessage);
        FFocused = false;
        FDrawBkg = true;
        Invalidate();
        return;
    case CM_SYSCOLORCHANGE:
        // The kept picture of the parent holds the old colours.
        ForgetBackground();
        break;
    case CM_MOUSEENTER:
    case CM_MOUSELEAVE:
        FHot = AMessage.Msg == CM_MOUSEENTER;
        RedrawGlyph();
        break;
    case CM_ENABLEDCHANGED:
    case CM_TEXTCHANGED:
        // The framework takes the change in first, so that measuring and repainting work with the
        // new text or state.
        TCustomControl::WndProc(AMessage);
        if (AMessage.Msg == CM_TEXTCHANGED && FAutoSize && HandleAllocated() && Visible())
            DoAutoSize();
        Invalidate();
        return;
    case CM_STYLECHANGED:
        TCustomControl::WndProc(AMessage);
        UpdateVCLStyle();
        Invalidate();
        return;
    case CM_DIALOGCHAR:
        if (IsAccel(Char(AMessage.WParam), Caption()) && CanFocus()) {
            // A result of 1 says the character was taken, so the search for a matching control
            // ends here. The focus follows only if the button is still alive and a tab stop.
            AMessage.Result = 1;
            if (Survives([this] { SetChecked(true); }) && TabStop() && !Designing())
                SetFocus();
            return;
        }
        break;
    default: break;
    }
    TCustomControl::WndProc(AMessage);
}

// ---- Window, streaming, styles and actions -------------------------------------------------------

void TCustomRurOfficeRadioButton::UpdateVCLStyle()
{
    FUseVCLStyles = IsVclStyled(StyleServices(this), Designing()) && !StyleElements().Empty();
    // Without an active style the colours set by the program stay; below they are replaced by the
    // style's.
    if (!FUseVCLStyles)
        return;
    FURLColor = StyleServices(this)->GetSystemColor(clWindowText);
    FShadowColor = StyleServices(this)->GetSystemColor(clBtnShadow);
    // The background follows the style only when the client area is among the styled elements.
    if (StyleElements().Contains(seClient))
        SetColor(StyleServices(this)->GetSystemColor(clBtnFace));
}

void TCustomRurOfficeRadioButton::CreateWnd()
{
    TCustomControl::CreateWnd();
    // Just dropped in a designer: named after its class (known in full only once constructed) and
    // in the form's look.
    if (FDesignTime) {
        // Cleared first, because a window can be created again and a caption typed since must not
        // be overwritten.
        FDesignTime = false;
        SetCaption(ClassName());
        TakeDroppedLook(*this, *this);
    }
    if (!Designing())
        UpdateVCLStyle();
    HDC dc = GetDC(Handle());
    // 96 dots per inch count as 1, so a screen at 120 gives 1.25.
    FDPIScale = float(GetDeviceCaps(dc, LOGPIXELSY)) / 96.0f;
    ReleaseDC(Handle(), dc);
    auto* form = dynamic_cast<TForm*>(GetParentForm());
    // A button without a form counts as scaled.
    FFormScaled = !form || form->Scaled();
}

void TCustomRurOfficeRadioButton::Loaded()
{
    TCustomControl::Loaded();
    if (!Designing())
        UpdateVCLStyle();
    // Taken once the stored properties are in. ShowAnchorCursor puts this cursor back when the
    // pointer leaves a link.
    FOldCursor = Cursor();
}

void TCustomRurOfficeRadioButton::ActionChange(TObject* Sender, bool CheckDefaults)
{
    TCustomControl::ActionChange(Sender, CheckDefaults);
    // The caption and state come with the control's; an action taken while it is read leaves the
    // check the button's own text gave.
    if (auto* action = dynamic_cast<TCustomAction*>(Sender); action && (!CheckDefaults || !FChecked))
        SetChecked(action->Checked());
}

TControlActionLink* TCustomRurOfficeRadioButton::CreateActionLink()
{
    return new TRurOfficeRadioButtonActionLink(this);
}

TRurOfficeRadioButtonActionLink::TRurOfficeRadioButtonActionLink(TObject* AClient) : TControlActionLink(AClient)
{
    // A virtual call made in the base constructor would reach only the base's AssignClient, so the
    // call here is what fills FRadioClient.
    AssignClient(AClient);
}

void TRurOfficeRadioButtonActionLink::AssignClient(TObject* AClient)
{
    TControlActionLink::AssignClient(AClient);
    // Null for a client of another class; both setters test for it.
    FRadioClient = dynamic_cast<TCustomRurOfficeRadioButton*>(AClient);
}

void TRurOfficeRadioButtonActionLink::SetCaption(const String& value)
{
    if (IsCaptionLinked() && FRadioClient)
        FRadioClient->SetCaption(value);
}

void TRurOfficeRadioButtonActionLink::SetChecked(bool value)
{
    if (!IsCheckedLinked() || !FRadioClient)
        return;
    // An action that changes its own state must not click the button, as the click could execute
    // that same action again.
    FRadioClient->SetCheckedWithoutClick(value);
}

void TCustomRurOfficeRadioButton::DoAutoSize()
{
    // The width is found by painting: cleared here, then read back after the button has painted
    // itself on a scratch bitmap, with 4 pixels added. A result of 80 makes the button 84 wide.
    FCtrlWidth = 0;
    TBitmap scratch;
    // At least one pixel each way, so a button of zero width or height still has a bitmap to paint
    // on.
    scratch.SetSize(std::max(Width(), 1), std::max(Height(), 1));
    PaintWindow(scratch.Canvas()->Handle());
    SetWidth(FCtrlWidth + 4);
}
