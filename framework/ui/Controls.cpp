// TControl: bounds, parent, inherited properties (font, colour, bidi mode, hints), mouse and
// the message chain shared by windowless and windowed controls.
#include "Controls.h"

#include <algorithm>

#include "ActnList.h"
#include "DesignFont.h"
#include "EndOnRaise.h"
#include "Forms.h"
#include "Menus.h"
#include "PressCapture.h"
#include "Streaming.h"
#include "Themes.h"

// Translates the key flags that come with a mouse message.
TShiftState ShiftStateOfKeys(WPARAM keys)
{
    TShiftState s;
    if (keys & MK_SHIFT)
        s.Include(ssShift);
    if (keys & MK_CONTROL)
        s.Include(ssCtrl);
    if (keys & MK_LBUTTON)
        s.Include(ssLeft);
    if (keys & MK_RBUTTON)
        s.Include(ssRight);
    if (keys & MK_MBUTTON)
        s.Include(ssMiddle);
    // The message's flags have no bit for Alt, so the keyboard state is asked.
    if (GetKeyState(VK_MENU) < 0)
        s.Include(ssAlt);
    return s;
}

TShiftState ShiftStateOfInputSource(LPARAM extraInfo)
{
    // The upper 24 bits mark a pen or touch source; bit 7 tells touch from pen.
    constexpr ULONG_PTR signatureMask = 0xFFFFFF00, penOrTouchSignature = 0xFF515700, touchFlag = 0x80;
    // The mask also drops the upper half of a sign-extended 64-bit value. 0xFF515780 then matches
    // the signature and has bit 7 set, which is touch; 0xFF515703 matches without it, which is a
    // pen.
    const auto info = static_cast<ULONG_PTR>(extraInfo);
    if ((info & signatureMask) != penOrTouchSignature)
        return {};
    return info & touchFlag ? TShiftState{ssTouch} : TShiftState{ssPen};
}

// GetKeyState is negative while a key is down. It follows the input messages the thread has taken,
// not the keyboard at this very instant.
TShiftState KeyboardShiftState()
{
    TShiftState s;
    if (GetKeyState(VK_SHIFT) < 0)
        s.Include(ssShift);
    if (GetKeyState(VK_CONTROL) < 0)
        s.Include(ssCtrl);
    if (GetKeyState(VK_MENU) < 0)
        s.Include(ssAlt);
    return s;
}

// Only the first single ampersand counts, and letter case does not. The loop stops one short of
// the end, so an empty caption or a final ampersand is never read past.
bool IsAccel(Char key, const String& caption)
{
    for (size_t i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != u'&')
            continue;
        // A doubled ampersand stands for a visible one, so both are passed over: in "Cut &&
        // &Paste" the key is P.
        if (caption[i + 1] == u'&') {
            ++i;
            continue;
        }
        return AnsiUpperCase(String(1, caption[i + 1])) == AnsiUpperCase(String(1, key));
    }
    return false;
}

// ---------------------------------------------------------------------------------------------

TAVIN_PUBLISHED(TMargins)
{
    TAVIN_PROPERTY(int, Left).Default(3);
    TAVIN_PROPERTY(int, Top).Default(3);
    TAVIN_PROPERTY(int, Right).Default(3);
    TAVIN_PROPERTY(int, Bottom).Default(3);
}

// Setting the value a side already has reports nothing, which spares the owner a new alignment.
void TMargins::Set(int& field, int value)
{
    if (field == value)
        return;
    field = value;
    FOnChange(this);
}

// Stores all four sides before the single report, so the owner aligns once and never sees a
// half-changed set.
void TMargins::SetBounds(int left, int top, int right, int bottom)
{
    FLeft = left;
    FTop = top;
    FRight = right;
    FBottom = bottom;
    FOnChange(this);
}

// Copies the values only; the report goes to this object's own owner.
void TMargins::Assign(const TPersistent* source)
{
    if (auto* m = dynamic_cast<const TMargins*>(source))
        SetBounds(m->FLeft, m->FTop, m->FRight, m->FBottom);
    else
        TPersistent::Assign(source);
}

TAVIN_PUBLISHED(TSizeConstraints)
{
    TAVIN_PROPERTY(int, MaxHeight).Default(0);
    TAVIN_PROPERTY(int, MaxWidth).Default(0);
    TAVIN_PROPERTY(int, MinHeight).Default(0);
    TAVIN_PROPERTY(int, MinWidth).Default(0);
}

// The report leads to TControl::ConstraintsChanged, which fits the control to the new limits.
void TSizeConstraints::Set(int& field, int value)
{
    if (field == value)
        return;
    field = value;
    FOnChange(this);
}

void TSizeConstraints::Assign(const TPersistent* source)
{
    if (auto* c = dynamic_cast<const TSizeConstraints*>(source)) {
        FMinWidth = c->FMinWidth;
        FMinHeight = c->FMinHeight;
        FMaxWidth = c->FMaxWidth;
        FMaxHeight = c->FMaxHeight;
        FOnChange(this);
    } else {
        TPersistent::Assign(source);
    }
}

// A limit of 0 is no limit. The minimum is applied last and so wins a conflict: a width of 150
// with a maximum of 100 and a minimum of 120 becomes 100, then 120. A minimum of 0 still lifts a
// negative size to 0.
void TSizeConstraints::Apply(int& width, int& height) const
{
    if (FMaxWidth > 0)
        width = std::min(width, FMaxWidth);
    if (FMaxHeight > 0)
        height = std::min(height, FMaxHeight);
    width = std::max(width, FMinWidth);
    height = std::max(height, FMinHeight);
}

// Reports no change on purpose: TControl::ChangeScale sets the scaled bounds right afterwards, and
// a report here would press the new limits on the old bounds.
void TSizeConstraints::ChangeScale(int m, int d)
{
    const auto limits = FHeldLimits.Scaled({FMinWidth, FMinHeight, FMaxWidth, FMaxHeight}, m, d);
    FMinWidth = limits[0];
    FMinHeight = limits[1];
    FMaxWidth = limits[2];
    FMaxHeight = limits[3];
}

// ---------------------------------------------------------------------------------------------

TAVIN_PUBLISHED(TControl)
{
    TAVIN_PROPERTY(int, Left);
    TAVIN_PROPERTY(int, Top);
    TAVIN_PROPERTY(int, Width);
    TAVIN_PROPERTY(int, Height);
    TAVIN_PROPERTY(TAlign, Align).Default(alNone);
    TAVIN_PROPERTY(bool, AlignWithMargins).Default(false);
    TAVIN_PROPERTY(TAnchors, Anchors);
    TAVIN_PROPERTY(TMargins*, Margins);
    TAVIN_PROPERTY(TSizeConstraints*, Constraints);
    TAVIN_PROPERTY(bool, Visible).Default(true).Stored(&ThisClass::IsVisibleStored);
    TAVIN_PROPERTY(bool, Enabled).Default(true).Stored(&ThisClass::IsEnabledStored);
    TAVIN_PROPERTY(TFont*, Font);
    TAVIN_PROPERTY(bool, ParentFont);
    TAVIN_PROPERTY(TColor, Color);
    TAVIN_PROPERTY(bool, ParentColor);
    TAVIN_PROPERTY(TBiDiMode, BiDiMode);
    TAVIN_PROPERTY(bool, ParentBiDiMode);
    TAVIN_PROPERTY(TCursor, Cursor).Default(crDefault);
    TAVIN_PROPERTY(String, Hint).Stored(&ThisClass::IsHintStored);
    TAVIN_PROPERTY(bool, ShowHint);
    TAVIN_PROPERTY(bool, ParentShowHint);
    TAVIN_PROPERTY(TPopupMenu*, PopupMenu);
    TAVIN_PROPERTY(TBasicAction*, Action);
    TAVIN_PROPERTY(int, HelpContext).Default(0).Stored(&ThisClass::IsHelpContextStored);
    TAVIN_PROPERTY(String, HelpKeyword).Stored(&ThisClass::IsHelpContextStored);
    TAVIN_PROPERTY(THelpType, HelpType).Default(htContext).Stored(&ThisClass::IsHelpContextStored);
    TAVIN_PROPERTY(TStyleElements, StyleElements);
    TAVIN_PROPERTY(String, StyleName);
    TAVIN_PROPERTY(TNotifyEvent, OnClick).Stored(&ThisClass::IsOnClickStored);
    TAVIN_PROPERTY(TNotifyEvent, OnDblClick);
    TAVIN_PROPERTY(TMouseEvent, OnMouseDown);
    TAVIN_PROPERTY(TMouseEvent, OnMouseUp);
    TAVIN_PROPERTY(TMouseMoveEvent, OnMouseMove);
    TAVIN_PROPERTY(TNotifyEvent, OnMouseEnter);
    TAVIN_PROPERTY(TNotifyEvent, OnMouseLeave);
    TAVIN_PROPERTY(TNotifyEvent, OnResize);
    TAVIN_PROPERTY(TCanResizeEvent, OnCanResize);
    TAVIN_PROPERTY(TDragMode, DragMode).Default(dmManual);
    TAVIN_PROPERTY(TDragOverEvent, OnDragOver);
    TAVIN_PROPERTY(TDragDropEvent, OnDragDrop);
    TAVIN_PROPERTY(bool, Ctl3D).Stored(&ThisClass::IsCtl3DStored);
    TAVIN_PROPERTY(bool, ParentCtl3D).Default(true);
    TAVIN_PROPERTY(TTouchManager*, Touch);
    TAVIN_PROPERTY(TMouseWheelEvent, OnMouseWheel);
    TAVIN_PROPERTY(TMouseWheelUpDownEvent, OnMouseWheelDown);
    TAVIN_PROPERTY(TMouseWheelUpDownEvent, OnMouseWheelUp);
    TAVIN_PROPERTY(TContextPopupEvent, OnContextPopup);
    TAVIN_PROPERTY(TGestureEvent, OnGesture);
    TAVIN_PROPERTY(TCursor, DragCursor).Default(crDrag);
    TAVIN_PROPERTY(TDragKind, DragKind).Default(dkDrag);
    TAVIN_PROPERTY(TStartDragEvent, OnStartDrag);
    TAVIN_PROPERTY(TEndDragEvent, OnEndDrag);
    TAVIN_PROPERTY(TStartDockEvent, OnStartDock);
    TAVIN_PROPERTY(TEndDragEvent, OnEndDock);
}

// The font, margins and constraints exist before their change handlers are attached, so making
// them reports nothing to a half-built control.
TControl::TControl(TComponent* owner)
    : TComponent(owner), FMargins(std::make_unique<TMargins>()), FConstraints(std::make_unique<TSizeConstraints>()),
      FFont(std::make_unique<TFont>()), FTouch(std::make_unique<TTouchManager>())
{
    FWindowProc = MakeHandler<&TControl::WndProc>(this);
    // HandleMouse reads these: csCaptureMouse makes a press capture the mouse, and csClickEvents
    // lets a left press become a click.
    FControlStyle = {csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks};
    FFont->SetOnChange(MakeHandler<&TControl::FontChanged>(this));
    FMargins->SetOnChange(MakeHandler<&TControl::MarginsChanged>(this));
    FConstraints->SetOnChange(MakeHandler<&TControl::ConstraintsChanged>(this));
}

// Removes what still points at this control from outside: the mouse tracking, a hint being shown
// and the parent's list.
TControl::~TControl()
{
    ForgetMouseControl(this);
    // Application may already be null when a control is destroyed.
    if (Application && Application->HintControl() == this)
        Application->CancelHint();
    if (FParent)
        FParent->RemoveControl(this);
}

namespace {

// The key of the mouse button a button-down message presses, or 0.
int ButtonKeyPressedBy(UINT msg)
{
    switch (msg) {
    case WM_LBUTTONDOWN: case WM_LBUTTONDBLCLK: return VK_LBUTTON;
    case WM_RBUTTONDOWN: case WM_RBUTTONDBLCLK: return VK_RBUTTON;
    case WM_MBUTTONDOWN: case WM_MBUTTONDBLCLK: return VK_MBUTTON;
    default: return 0;
    }
}

} // namespace

// FHeld reads FButton, so FButton has to be declared first in the class. A press sent by code
// while the real button is up leaves FHeld false, and Released() then never cuts it short.
TPressWatch::TPressWatch(UINT msg) : FButton(ButtonKeyPressedBy(msg)), FHeld(FButton && GetKeyState(FButton) < 0) {}

bool TPressWatch::Released() const { return FHeld && GetKeyState(FButton) >= 0; }

// Dragging gets each message first. Mouse messages go on to HandleMouse, the CM_ notices to the
// method for each, and what has not returned by the end reaches DefaultHandler.
void TControl::WndProc(TMessage& message)
{
    if (HandleDragMessage(this, message))
        return;
    switch (message.Msg) {
    case WM_LBUTTONDOWN: case WM_LBUTTONUP: case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN: case WM_RBUTTONUP: case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN: case WM_MBUTTONUP: case WM_MBUTTONDBLCLK:
    case WM_MOUSEMOVE: {
        const TPressWatch press(message.Msg);
        // A handler (or a menu a press opens) may free the control: nothing of it is touched then.
        // One that raises ends the press.
        TLifeWatch watch(FLifeMark);
        CallEndingOnRaise(watch, [&] { HandleMouse(message, press); }, [this] { ForgetPress(); });
        if (watch.Gone())
            return;
        // A window a handler brought up took the release: the press ends here, before the window's
        // own procedure starts one that no release would end.
        if (press.Released()) {
            ForgetPress();
            return;
        }
        break;
    }
    // After the event the message still goes on to DefaultHandler, which needs a living control.
    case CM_MOUSEENTER:
        if (!Survives([this] { FOnMouseEnter(this); }))
            return;
        break;
    case CM_MOUSELEAVE:
        if (!Survives([this] { FOnMouseLeave(this); }))
            return;
        break;
    // The notices from the parent end here; each method checks for itself whether the control
    // still follows its parent.
    case CM_PARENTFONTCHANGED:
        ParentFontChanged();
        return;
    case CM_PARENTCOLORCHANGED:
        ParentColorChanged();
        return;
    case CM_PARENTBIDIMODECHANGED:
        ParentBiDiModeChanged();
        return;
    case CM_PARENTCTL3DCHANGED:
        ParentCtl3DChanged();
        return;
    case CM_PARENTSHOWHINTCHANGED:
        ParentShowHintChanged();
        return;
    case CM_CTL3DCHANGED:
        Invalidate();
        return;
    case CM_MOUSEWHEEL: {
        const TWMMouseWheel m(message);
        TLifeWatch watch(FLifeMark);
        const bool handled = DoMouseWheel(ShiftStateOfKeys(m.Keys), m.WheelDelta, m.Pos());
        // A control freed by its handler counts as having handled the wheel. The message belongs
        // to the caller and can still be written.
        message.Result = handled || watch.Gone();
        return;
    }
    case CM_GESTURE: {
        bool handled = false;
        TLifeWatch watch(FLifeMark);
        DoGesture(*TCMGesture(message).Info, handled);
        message.Result = handled || watch.Gone();
        return;
    }
    // Any point asked about counts as part of the control unless a derived class answers
    // otherwise.
    case CM_HITTEST:
        message.Result = 1;
        return;
    case CM_STYLECHANGED:
        Invalidate();
        return;
    default:
        break;
    }
    DefaultHandler(message);
}

void TControl::DefaultHandler(TMessage& message)
{
    // A windowless control answers its text like a window would.
    if (message.Msg == WM_GETTEXTLENGTH)
        message.Result = static_cast<LRESULT>(GetText().size());
}

// Runs the message at once, without the queue. The result starts at 0, which is what the caller
// gets when nothing answers.
LRESULT TControl::Perform(UINT msg, WPARAM wParam, LPARAM lParam)
{
    TMessage m{msg, wParam, lParam, 0};
    PerformMessage(m);
    return m.Result;
}

// A left press sets csClicked and the release uses it up, so a release without a press here, or
// after ForgetPress, is no click.
void TControl::HandleMouse(TMessage& message, const TPressWatch& press)
{
    TWMMouse m(message);
    TShiftState shift = ShiftStateOfKeys(message.WParam) + ShiftStateOfInputSource(GetMessageExtraInfo());
    // The click and double-click handlers may free the control: its own handling ends there.
    TLifeWatch watch(FLifeMark);
    // The state and the capture are set before any handler runs, so that a handler that ends the
    // press finds them and can clear them.
    auto down = [&](TMouseButton button, bool dbl) {
        if (dbl)
            shift.Include(ssDouble);
        if (button == mbLeft && FControlStyle.Contains(csClickEvents))
            FControlState = FControlState + TControlState{csLButtonDown, csClicked};
        if (FControlStyle.Contains(csCaptureMouse))
            SetCaptureControl(this);
        // The second press of a double click goes to DblClick and starts no automatic drag.
        if (dbl && button == mbLeft)
            DblClick();
        else if (button == mbLeft && FDragMode == dmAutomatic)
            BeginDrag(false); // its OnStartDrag may free the control
        // A window the handler brought up took the release: no press for MouseDown to record.
        if (watch.Gone() || press.Released())
            return;
        MouseDown(button, shift, m.XPos, m.YPos);
    };
    // The capture and the flags are cleared before Click, so a window opened by its handler does
    // not find the mouse still held by this control.
    auto up = [&](TMouseButton button) {
        if (CaptureControl() == this)
            SetCaptureControl(nullptr);
        bool clicked = button == mbLeft && FControlState.Contains(csClicked);
        FControlState = FControlState - TControlState{csLButtonDown, csClicked};
        // Releasing outside cancels the click: on a control 75 by 25, a release at (80, 10) runs
        // MouseUp alone.
        if (clicked && Rect(0, 0, FWidth, FHeight).Contains(Point(m.XPos, m.YPos))) {
            Click();
            if (watch.Gone())
                return;
        }
        MouseUp(button, shift, m.XPos, m.YPos);
    };
    switch (message.Msg) {
    case WM_LBUTTONDOWN: down(mbLeft, false); break;
    case WM_LBUTTONDBLCLK: down(mbLeft, true); break;
    case WM_RBUTTONDOWN: down(mbRight, false); break;
    case WM_RBUTTONDBLCLK: down(mbRight, true); break;
    case WM_MBUTTONDOWN: down(mbMiddle, false); break;
    case WM_MBUTTONDBLCLK: down(mbMiddle, true); break;
    case WM_LBUTTONUP: up(mbLeft); break;
    case WM_RBUTTONUP: up(mbRight); break;
    case WM_MBUTTONUP: up(mbMiddle); break;
    default: MouseMove(shift, m.XPos, m.YPos); break;
    }
}

// Ends a press with neither Click nor MouseUp. A control that keeps press state of its own
// implements IWindowlessPress and is told to drop it.
void TControl::ForgetPress()
{
    if (CaptureControl() == this)
        SetCaptureControl(nullptr);
    FControlState = FControlState - TControlState{csLButtonDown, csClicked};
    if (auto* press = dynamic_cast<IWindowlessPress*>(this))
        press->PressCaptureLost();
}

void TControl::DblClick() { FOnDblClick(this); }
void TControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y) { FOnMouseDown(this, button, shift, x, y); }
void TControl::MouseMove(TShiftState shift, int x, int y) { FOnMouseMove(this, shift, x, y); }
void TControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y) { FOnMouseUp(this, button, shift, x, y); }
void TControl::Resize() { FOnResize(this); }

// The steps depend on their order: leave the old parent, take the border style, join, come to the
// parent's scale, then take over what the control inherits. With a null parent it stops after
// leaving.
void TControl::SetParent(TWinControl* parent)
{
    if (FParent == parent)
        return;
    if (parent == this)
        throw EInvalidOperation(u"A control cannot have itself as its parent");
    if (FParent)
        FParent->RemoveControl(this);
    if (parent) {
        // Before the window is made: a new border would make it again.
        if (FParentCtl3D && FCtl3D != parent->Ctl3D()) {
            SetCtl3D(parent->Ctl3D());
            // SetCtl3D clears the flag, as for a value of the control's own, so it is set again.
            FParentCtl3D = true;
        }
        // Joining a parent whose window is made makes this control's window: its handlers may free it.
        if (!Survives([this, parent] { parent->InsertControl(this); }))
            return;
        // Made at another scale, the control is brought to its parent's; one being read is at its
        // text's scale, which its form scales once loaded. A form that is not scaled shows the
        // lengths its text gives as the screen's pixels: what joins it keeps its own. The parent is
        // asked again: joining it may have freed it, and then the control has none.
        if (FParent && FParent->CurrentPPI() != FCurrentPPI && !ComponentState().Contains(csReading)) {
            const TCustomForm* form = FParent->GetParentForm();
            // A control 100 wide at 96 joins a parent at 144: on a form that is not scaled it
            // stays 100 wide and only notes the 144, otherwise it becomes 150. A parent without a
            // form takes the second way.
            if (form && !form->Scaled())
                TakeResolution(FParent->CurrentPPI());
            else if (!Survives([this] { ChangeScale(FParent->CurrentPPI(), FCurrentPPI, true); }))
                return;
        }
        // ChangeScale passes over the font of a control that follows its parent, so the right
        // height arrives here.
        if (FParentFont)
            ParentFontChanged();
        if (FParentColor)
            ParentColorChanged();
        if (FParentBiDiMode)
            ParentBiDiModeChanged();
        if (FParentShowHint)
            ParentShowHintChanged();
        Perform(CM_PARENTDOUBLEBUFFEREDCHANGED);
    }
}

TComponent* TControl::GetParentComponent() const { return FParent; }

// A parent that is not a windowed control is ignored, and the control stays where it is.
void TControl::SetParentComponent(TComponent* parent)
{
    if (auto* p = dynamic_cast<TWinControl*>(parent))
        SetParent(p);
}

// The limits are applied before the comparison: asking for 300 on a control already 200 wide, with
// a maximum of 200, changes nothing and ends here. Otherwise the fields are set before any handler
// runs, and the parent is aligned last.
void TControl::SetBounds(int left, int top, int width, int height)
{
    FConstraints->Apply(width, height);
    if (left == FLeft && top == FTop && width == FWidth && height == FHeight)
        return;
    bool resized = width != FWidth || height != FHeight;
    FLeft = left;
    FTop = top;
    FWidth = width;
    FHeight = height;
    // Moves made by the parent's own aligning must not become the new base for the anchors, or
    // each pass would shift what the next one starts from.
    if (!FParent || !FParent->ControlState().Contains(csAligning))
        UpdateAnchorRules();
    // The resize handler may free the control, also one run by a window sized otherwise than asked.
    if (!Survives([this] { BoundsChanged(); }))
        return;
    // A windowless control is drawn in its parent's window, so it has to ask for the painting
    // itself.
    if (!dynamic_cast<TWinControl*>(this))
        Invalidate();
    if (resized && !Survives([this] { Resize(); }))
        return;
    RequestAlign();
}

// The bounds and the parent's client size are taken at the same moment, since the gaps come from
// both: a right edge at 180 in a client area 200 wide leaves 20.
void TControl::UpdateAnchorRules()
{
    if (!FParent)
        return;
    FAnchorBounds = BoundsRect();
    TRect client = FParent->ClientRect();
    FAnchorParentSize = {client.Width(), client.Height()};
    FAnchorRulesValid = true;
}

// Aligning sets bounds, which leads back here; the check keeps that from starting another round
// inside the first.
void TControl::RequestAlign()
{
    if (FParent && !FParent->ControlState().Contains(csAligning))
        FParent->Realign();
}

// Keeps the difference between outer and client size: 110 wide with a client width of 100, set to
// 150, becomes 160.
void TControl::SetClientWidth(int v) { SetWidth(FWidth - ClientWidth() + v); }
void TControl::SetClientHeight(int v) { SetHeight(FHeight - ClientHeight() + v); }

// Adds up the offsets through all the parents. Without a parent the control's own position is the
// origin.
TPoint TControl::ClientOrigin() const
{
    if (!FParent)
        return Point(FLeft, FTop);
    TPoint p = FParent->ClientOrigin();
    return Point(p.X + FLeft, p.Y + FTop);
}

TPoint TControl::ClientToScreen(TPoint p) const
{
    TPoint o = ClientOrigin();
    return Point(p.X + o.X, p.Y + o.Y);
}

// The reverse of ClientToScreen: with the origin at (100, 200), the screen point (105, 205) is (5,
// 5).
TPoint TControl::ScreenToClient(TPoint p) const
{
    TPoint o = ClientOrigin();
    return Point(p.X - o.X, p.Y - o.Y);
}

void TControl::SetAlign(TAlign value)
{
    if (FAlign == value)
        return;
    FAlign = value;
    RequestAlign();
}

// New anchors count from where the control is now, not from bounds recorded for the old ones.
void TControl::SetAnchors(TAnchors value)
{
    FAnchors = value;
    UpdateAnchorRules();
}

void TControl::SetAlignWithMargins(bool value)
{
    if (FAlignWithMargins == value)
        return;
    FAlignWithMargins = value;
    RequestAlign();
}

// Margins play a part in the alignment only when AlignWithMargins is set.
void TControl::MarginsChanged(TObject*)
{
    if (FAlignWithMargins)
        RequestAlign();
}

// Setting the present bounds again sends them through the limits: a width of 80 under a new
// minimum of 100 becomes 100, and bounds that fit change nothing.
void TControl::ConstraintsChanged(TObject*)
{
    SetBounds(FLeft, FTop, FWidth, FHeight);
}

// Invalidate does nothing for a hidden control, so it is called on both sides of the change: the
// first call works when hiding, the second when showing.
void TControl::SetVisible(bool value)
{
    if (FVisible == value)
        return;
    if (!dynamic_cast<TWinControl*>(this))
        Invalidate(); // the area it covered
    FVisible = value;
    // A form's show or hide handler may free it.
    if (!Survives([&] { Perform(CM_VISIBLECHANGED, value); }))
        return;
    if (!dynamic_cast<TWinControl*>(this))
        Invalidate();
    RequestAlign();
    // A floating control's window shows and hides with it.
    if (Floating())
        FParent->SetVisible(value);
}

void TControl::SetEnabled(bool value)
{
    if (FEnabled == value)
        return;
    FEnabled = value;
    Perform(CM_ENABLEDCHANGED);
    Invalidate();
}

// Runs for any change to the font, also one made on the font object directly, and so ends the
// following of the parent's font.
void TControl::FontChanged(TObject*)
{
    FParentFont = false;
    Perform(CM_FONTCHANGED);
}

void TControl::SetParentFont(bool value)
{
    if (FParentFont == value)
        return;
    FParentFont = value;
    if (value)
        ParentFontChanged();
}

void TControl::ParentFontChanged()
{
    if (!FParentFont || !FParent)
        return;
    FFont->Assign(FParent->Font());
    FParentFont = true; // Assign reported a change; the font still follows the parent
}

void TControl::SetColor(TColor value)
{
    if (FColor == value)
        return;
    FColor = value;
    FParentColor = false;
    Perform(CM_COLORCHANGED);
}

void TControl::SetParentColor(bool value)
{
    if (FParentColor == value)
        return;
    FParentColor = value;
    if (value)
        ParentColorChanged();
}

// SetColor treats the colour as the control's own and clears FParentColor, so the flag is set
// again afterwards.
void TControl::ParentColorChanged()
{
    if (!FParentColor || !FParent)
        return;
    SetColor(FParent->Color());
    FParentColor = true;
}

void TControl::SetBiDiMode(TBiDiMode value)
{
    if (FBiDiMode == value)
        return;
    FBiDiMode = value;
    FParentBiDiMode = false;
    Perform(CM_BIDIMODECHANGED);
}

void TControl::SetParentBiDiMode(bool value)
{
    if (FParentBiDiMode == value)
        return;
    FParentBiDiMode = value;
    if (value)
        ParentBiDiModeChanged();
}

// As with the colour, the setter clears the flag and it is put back.
void TControl::ParentBiDiModeChanged()
{
    if (!FParentBiDiMode || !FParent)
        return;
    SetBiDiMode(FParent->BiDiMode());
    FParentBiDiMode = true;
}

TAlignment TControl::MirroredAlignment(TAlignment alignment) const
{
    if (!UseRightToLeftAlignment() || alignment == taCenter)
        return alignment;
    return alignment == taLeftJustify ? taRightJustify : taLeftJustify;
}

// Swaps left and right for right-to-left alignment. DT_LEFT is 0, so left shows only as the
// absence of the other two: 0 becomes DT_RIGHT, DT_RIGHT becomes 0, and DT_CENTER stays.
UINT TControl::DrawTextBiDiModeFlags(UINT flags) const
{
    if (UseRightToLeftAlignment()) {
        if ((flags & (DT_CENTER | DT_RIGHT)) == 0)
            flags |= DT_RIGHT;
        else if (flags & DT_RIGHT)
            flags &= ~static_cast<UINT>(DT_RIGHT);
    }
    if (UseRightToLeftReading())
        flags |= DT_RTLREADING;
    return flags;
}

void TControl::SetCtl3D(bool value)
{
    // Cleared before the comparison, so setting the value the control already has still stops it
    // following the parent.
    FParentCtl3D = false;
    if (FCtl3D == value)
        return;
    FCtl3D = value;
    Perform(CM_CTL3DCHANGED);
}

void TControl::SetParentCtl3D(bool value)
{
    if (FParentCtl3D == value)
        return;
    FParentCtl3D = value;
    if (value)
        ParentCtl3DChanged();
}

void TControl::ParentCtl3DChanged()
{
    if (!FParentCtl3D || !FParent)
        return;
    SetCtl3D(FParent->Ctl3D());
    FParentCtl3D = true;
}

void TControl::SetCursor(TCursor value)
{
    if (FCursor == value)
        return;
    FCursor = value;
    Perform(CM_CURSORCHANGED);
}

void TControl::SetShowHint(bool value)
{
    FParentShowHint = false;
    if (FShowHint == value)
        return;
    FShowHint = value;
    Perform(CM_SHOWHINTCHANGED);
}

void TControl::SetParentShowHint(bool value)
{
    FParentShowHint = value;
    if (value)
        ParentShowHintChanged();
}

void TControl::ParentShowHintChanged()
{
    if (!FParentShowHint || !FParent)
        return;
    // Through the setter, so that this control's own children follow too.
    SetShowHint(FParent->ShowHint());
    FParentShowHint = true;
}

void TControl::SetStyleElements(TStyleElements value)
{
    if (FStyleElements == value)
        return;
    FStyleElements = value;
    UpdateStyleElements();
}

void TControl::UpdateStyleElements() { Invalidate(); }

void TControl::SetStyleName(const String& value)
{
    if (FStyleName == value)
        return;
    FStyleName = value;
    TStyleManager::NotifyStyleChanged(this);
}

bool TControl::IsCustomStyleActive() const { return !StyleServices(this)->IsSystemStyle(); }

// Compares with the present text first, so setting the same text again sends no CM_TEXTCHANGED.
void TControl::SetText(const String& value)
{
    if (GetText() == value)
        return;
    SetTextBuf(value);
    Perform(CM_TEXTCHANGED);
}

// Scales by m / d, so going from 96 to 144 passes 144 and 96. The bounds come last because
// SetBounds applies the constraints, which must be at the new scale by then.
void TControl::ChangeScale(int m, int d, bool)
{
    if (m == d)
        return;
    FScaleFactor = FScaleFactor * m / d;
    FCurrentPPI = MulDiv(FCurrentPPI, m, d);
    // A font that follows the parent's hears of the parent's own scaling.
    if (!FParentFont)
        FFont->SetHeight(FHeldFontHeight.Scaled({FFont->Height()}, m, d)[0]);
    const auto margins = FHeldMargins.Scaled({FMargins->Left(), FMargins->Top(), FMargins->Right(), FMargins->Bottom()}, m, d);
    FMargins->SetBounds(margins[0], margins[1], margins[2], margins[3]);
    FConstraints->ChangeScale(m, d);
    // The edges are scaled and the size is their difference, so rounding falls on the edges:
    // doubled, a left of 10 and a width of 30 give edges 20 and 80, a width of 60.
    const auto edges = FHeldEdges.Scaled({FLeft, FTop, FLeft + FWidth, FTop + FHeight}, m, d);
    SetBounds(edges[0], edges[1], edges[2] - edges[0], edges[3] - edges[1]);
}

// Notes the resolution for the control and everything inside it without changing any length.
void TControl::TakeResolution(int ppi)
{
    FCurrentPPI = ppi;
    if (auto* container = dynamic_cast<TWinControl*>(this))
        for (int i = 0; i < container->ControlCount(); ++i)
            container->Controls(i)->TakeResolution(ppi);
}

// Set before the properties are read, because the lengths in the text are at the form's scale. A
// root that is not a form counts as the design resolution.
void TControl::ReadState(TReader& reader)
{
    const auto* form = dynamic_cast<const TCustomForm*>(reader.Root());
    FCurrentPPI = form ? form->PixelsPerInch() : DesignPixelsPerInch;
    TComponent::ReadState(reader);
}

void TControl::ScaleForPPI(int newPPI)
{
    ChangeScale(newPPI, FCurrentPPI, true);
}

// Marks the control's rectangle in the parent's window. An opaque control paints its whole area,
// so the background is not erased under it, which avoids flicker.
void TControl::Invalidate()
{
    if (!FParent || !FParent->HandleAllocated() || !FVisible)
        return;
    RECT r = ToWinRect(BoundsRect());
    InvalidateRect(FParent->HandleIfAllocated(), &r, !FControlStyle.Contains(csOpaque));
}

// Passes the request up to the parent, whose window holds the picture.
void TControl::Update()
{
    if (FParent)
        FParent->Update();
}

void TControl::Repaint()
{
    Invalidate();
    Update();
}

// The end of the parent's list is the top and the beginning the bottom.
void TControl::SetZOrder(bool topMost)
{
    if (!FParent)
        return;
    auto& list = FParent->FControls;
    list.erase(std::find(list.begin(), list.end(), this));
    if (topMost)
        list.push_back(this);
    else
        list.insert(list.begin(), this);
    Invalidate();
}

// Needs the whole chain of parents to be showing; without a parent the answer here is false.
bool TControl::Showing() const
{
    return FVisible && FParent && FParent->Showing();
}

// Climbs to the outermost parent, which may be the control itself, and returns null if that is not
// a form. A form placed inside another control gives way to the outer one.
TCustomForm* TControl::GetParentForm() const
{
    const TControl* c = this;
    while (c->FParent)
        c = c->FParent;
    return dynamic_cast<TCustomForm*>(const_cast<TControl*>(c));
}

// The control does not own the menu. It registers with it so that Notification can clear the
// pointer when the menu is freed, and withdraws from the old menu first.
void TControl::SetPopupMenu(TPopupMenu* value)
{
    if (FPopupMenu == value)
        return;
    if (FPopupMenu)
        FPopupMenu->RemoveFreeNotification(this);
    FPopupMenu = value;
    if (value)
        value->FreeNotification(this);
}

void TControl::Notification(TComponent* component, TOperation operation)
{
    TComponent::Notification(component, operation);
    if (operation == opRemove && component == FPopupMenu)
        FPopupMenu = nullptr;
    // The link goes with its action, so it never refers to one that has been freed.
    if (operation == opRemove && FActionLink && component == FActionLink->Action())
        FActionLink.reset();
}

// Pairs the cursor constants with their names under TCursor, the type of the published Cursor and
// DragCursor properties.
void ControlsUnitInitialize()
{
    RegisterIntegerConsts(u"TCursor", {{crDefault, u"crDefault"}, {crNone, u"crNone"}, {crArrow, u"crArrow"},
                                       {crCross, u"crCross"}, {crIBeam, u"crIBeam"}, {crSizeNESW, u"crSizeNESW"},
                                       {crSizeNS, u"crSizeNS"}, {crSizeNWSE, u"crSizeNWSE"}, {crSizeWE, u"crSizeWE"},
                                       {crUpArrow, u"crUpArrow"}, {crHourGlass, u"crHourGlass"}, {crDrag, u"crDrag"},
                                       {crNoDrop, u"crNoDrop"}, {crNo, u"crNo"},
                                       {crAppStart, u"crAppStart"}, {crHelp, u"crHelp"},
                                       {crHandPoint, u"crHandPoint"}, {crSizeAll, u"crSizeAll"}});
}

void ControlsUnitFinalize() {}
