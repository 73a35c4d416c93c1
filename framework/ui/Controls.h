#pragma once
// The control hierarchy: TControl (windowless or not), TWinControl (a window of its own),
// TCustomControl (a window with a canvas) and TGraphicControl (painted by its parent); layout
// (alignment, margins, anchors, constraints), focus within a form, mouse and keyboard.
#include "WinApiNames.h"

#include <functional>
#include <memory>
#include <vector>

#include "Classes.h"
#include "Graphics.h"
#include "Messages.h"
#include "ScaleHold.h"
#include "Startup.h"
#include "Types.h"

class TWinControl;
class TCustomForm;
class TStyleHook;
class TPopupMenu;
class TBasicAction;
class TControlActionLink;

TAVIN_ENUM(TAlign, alNone, alTop, alBottom, alLeft, alRight, alClient, alCustom)
TAVIN_ENUM(TAnchorKind, akLeft, akTop, akRight, akBottom)
using TAnchors = TSet<TAnchorKind>;
TAVIN_ENUM(TBiDiMode, bdLeftToRight, bdRightToLeft, bdRightToLeftNoAlign, bdRightToLeftReadingOnly)
TAVIN_ENUM(TAlignment, taLeftJustify, taRightJustify, taCenter)
TAVIN_ENUM(TVerticalAlignment, taAlignTop, taAlignBottom, taVerticalCenter)
TAVIN_ENUM(TMouseButton, mbLeft, mbRight, mbMiddle)
TAVIN_ENUM(TShiftStateItem, ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble, ssTouch, ssPen)
using TShiftState = TSet<TShiftStateItem>;
TAVIN_ENUM(TControlStyleItem, csAcceptsControls, csCaptureMouse, csClickEvents, csFramed, csSetCaption,
           csOpaque, csDoubleClicks, csFixedWidth, csFixedHeight, csNoStdEvents, csReplicatable,
           csParentBackground, csNeedsBorderPaint, csOverrideStylePaint, csNoDesignVisible)
using TControlStyle = TSet<TControlStyleItem>;
// csHearsEnterLast: the focused control, while its form hands Enter to the others first.
TAVIN_ENUM(TControlStateItem, csLButtonDown, csClicked, csReadingState, csAlignmentNeeded, csFocusing,
           csCreating, csPaintCopy, csCustomPaint, csDestroyingHandle, csRecreating, csAligning, csHearsEnterLast)
using TControlState = TSet<TControlStateItem>;
TAVIN_ENUM(TStyleElement, seFont, seClient, seBorder)
using TStyleElements = TSet<TStyleElement>;
TAVIN_ENUM(THelpType, htKeyword, htContext)
// dmAutomatic: a left press on the control starts dragging it.
TAVIN_ENUM(TDragMode, dmManual, dmAutomatic)
TAVIN_ENUM(TDragState, dsDragEnter, dsDragLeave, dsDragMove)
// dkDrag: a drag drops the control on another control; dkDock: it docks the control into a
// container whose DockSite is true, or floats it in a window of its own.
TAVIN_ENUM(TDragKind, dkDrag, dkDock)
TAVIN_ENUM(TFormBorderStyle, bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin)
// The border of a control: bsNone or bsSingle.
using TBorderStyle = TFormBorderStyle;

// The non-client frame a windowed control may draw around its client area: which sides, the
// cut of its outer and inner line, and their look (bkTile plain, bkSoft soft, bkFlat flat).
TAVIN_ENUM(TBevelCut, bvNone, bvLowered, bvRaised, bvSpace)
TAVIN_ENUM(TBevelEdge, beLeft, beTop, beRight, beBottom)
using TBevelEdges = TSet<TBevelEdge>;
TAVIN_ENUM(TBevelKind, bkNone, bkTile, bkSoft, bkFlat)
// The width of each bevel line (at least 1) and of the blank margin inside the bevel (at least 0).
using TBevelWidth = int;
using TBorderWidth = int;
// What a control asks of the input method when it gets the focus: disabled, closed, opened, left
// as it is (imDontCare), or opened in a conversion mode.
TAVIN_ENUM(TImeMode, imDisable, imClose, imOpen, imDontCare, imSAlpha, imAlpha, imHira, imSKata, imKata, imChinese,
           imSHanguel, imHanguel)
// The description of an input method's keyboard layout, as the system gives it.
using TImeName = String;

// Cursor numbers of the screen's cursor list (negative: the system's cursors).
using TCursor = short;
constexpr TCursor crDefault = 0, crNone = -1, crArrow = -2, crCross = -3, crIBeam = -4, crSizeNESW = -6,
                  crSizeNS = -7, crSizeNWSE = -8, crSizeWE = -9, crUpArrow = -10, crHourGlass = -11,
                  crDrag = -12, crNoDrop = -13, crNo = -18, crAppStart = -19, crHelp = -20, crHandPoint = -21,
                  crSizeAll = -22;

using TMouseEvent = TEvent<TObject*, TMouseButton, TShiftState, int, int>;
using TMouseMoveEvent = TEvent<TObject*, TShiftState, int, int>;
using TKeyEvent = TEvent<TObject*, Word&, TShiftState>;
using TKeyPressEvent = TEvent<TObject*, Char&>;
// What a click on an inactive window does: the system's choice, or activate and/or eat the click.
TAVIN_ENUM(TMouseActivate, maDefault, maActivate, maActivateAndEat, maNoActivate, maNoActivateAndEat)
// Asked before a click activates the window: the button, the keys, the client point, the hit-test
// code and the answer (it starts maDefault).
using TMouseActivateEvent = TEvent<TObject*, TMouseButton, TShiftState, int, int, int, TMouseActivate&>;
// Asked while a drag passes over the control: the dragged control (source), the pointer in client
// coordinates, and whether the control would take the drop (it starts true).
using TDragOverEvent = TEvent<TObject*, TObject*, int, int, TDragState, bool&>;
// The drop of the dragged control (source) at a client point.
using TDragDropEvent = TEvent<TObject*, TObject*, int, int>;
class TControl;
// What a drag carries. An OnStartDrag handler may give one of its own (a class derived from this
// one, with the data its targets look for): the targets then get it as the drag's source instead
// of the control. It stays its giver's to free, once OnEndDrag has run.
class TDragObject : public TObject {
    TAVIN_CLASS(TDragObject, TObject)
};
// What a dock drag carries: the control docked.
class TDragDockObject : public TDragObject {
    TAVIN_CLASS(TDragDockObject, TDragObject)
public:
    explicit TDragDockObject(TControl* control) : FControl(control) {}
    TControl* Control() const { return FControl; }

private:
    TControl* FControl;
};
// A drag of the control begins: the handler may give the drag an object of its own.
using TStartDragEvent = TEvent<TObject*, TDragObject*&>;
using TStartDockEvent = TEvent<TObject*, TDragDockObject*&>;
// A drag or dock of the control ended: the control that took it (null when none did or the drag was
// cancelled) and the drop point in its client coordinates.
using TEndDragEvent = TEvent<TObject*, TObject*, int, int>;
// Asked before a size the user drags to: the new width and height, and whether to take them.
using TCanResizeEvent = TEvent<TObject*, int&, int&, bool&>;
// Asked of the dock site a dock drag reaches, whether it takes the control: the control, the
// site's influence rectangle on the screen (its bounds to begin with), which must hold the pointer,
// the pointer on the screen, and the answer (it starts true).
using TGetSiteInfoEvent = TEvent<TObject*, TControl*, TRect&, TPoint, bool&>;
// A dock drag over the dock site: what it carries, the pointer in client coordinates, and whether
// the site takes the control there (it starts true; refused, the control would float).
using TDockOverEvent = TEvent<TObject*, TDragDockObject*, int, int, TDragState, bool&>;
// The control the drag carries docked into the site, the drop point in client coordinates.
using TDockDropEvent = TEvent<TObject*, TDragDockObject*, int, int>;
// A control is about to leave the dock site for another (null: it floats): whether it may (it
// starts true; refused, it stays where it is).
using TUnDockEvent = TEvent<TObject*, TControl*, TWinControl*, bool&>;
// The procedure a control's messages go through (WindowProc); WndProc unless replaced.
using TWndMethod = TEvent<TMessage&>;

// The wheel turned over the control by wheelDelta (WHEEL_DELTA a notch, negative towards the
// user); the pointer on the screen; set handled to keep the turn from the control's default.
using TMouseWheelEvent = TEvent<TObject*, TShiftState, int, TPoint, bool&>;
// One notch down or up, asked when OnMouseWheel left the turn unhandled.
using TMouseWheelUpDownEvent = TEvent<TObject*, TShiftState, TPoint, bool&>;
// The control's context menu is about to show: the point in client coordinates, (-1, -1) when the
// keyboard asked; set handled to keep the menu (and the parent's) from showing.
using TContextPopupEvent = TEvent<TObject*, TPoint, bool&>;

// A touch gesture as the system reports it, its points in the control's client coordinates.
TAVIN_ENUM(TInteractiveGestureFlag, gfBegin, gfInertia, gfEnd)
using TInteractiveGestureFlags = TSet<TInteractiveGestureFlag>;
// The system's gesture numbers.
using TGestureID = int;
constexpr TGestureID igiBegin = 1, igiEnd = 2, igiZoom = 3, igiPan = 4, igiRotate = 5, igiTwoFingerTap = 6,
                     igiPressAndTap = 7;
struct TGestureEventInfo {
    TGestureID GestureID = 0;
    TPoint Location{};
    TInteractiveGestureFlags Flags;
    double Angle = 0;         // rotate: radians, counter-clockwise
    int Distance = 0;         // zoom, two-finger tap: pixels between the fingers
    TPoint InertiaVector{};   // pan with gfInertia
    TPoint TapLocation{};     // press and tap: offset of the tapping finger
};
using TGestureEvent = TEvent<TObject*, const TGestureEventInfo&, bool&>;

// The gestures a control asks the system for (the rest are kept from it), and how it pans.
TAVIN_ENUM(TInteractiveGesture, igZoom, igPan, igRotate, igTwoFingerTap, igPressAndTap)
using TInteractiveGestures = TSet<TInteractiveGesture>;
TAVIN_ENUM(TInteractiveGestureOption, igoPanSingleFingerHorizontal, igoPanSingleFingerVertical, igoPanInertia,
           igoPanGutter)
using TInteractiveGestureOptions = TSet<TInteractiveGestureOption>;

class TTouchManager : public TPersistent {
    TAVIN_PUBLISHED_CLASS(TTouchManager, TPersistent)
public:
    // The system's own choice: everything but rotating, panning vertically with one finger.
    static constexpr TInteractiveGestures DefaultGestures{igZoom, igPan, igTwoFingerTap, igPressAndTap};
    static constexpr TInteractiveGestureOptions DefaultOptions{igoPanSingleFingerVertical, igoPanInertia,
                                                               igoPanGutter};
    TInteractiveGestures InteractiveGestures() const { return FInteractiveGestures; }
    void SetInteractiveGestures(TInteractiveGestures value) { FInteractiveGestures = value; }
    TInteractiveGestureOptions InteractiveGestureOptions() const { return FInteractiveGestureOptions; }
    void SetInteractiveGestureOptions(TInteractiveGestureOptions value) { FInteractiveGestureOptions = value; }
    void Assign(const TPersistent* source) override;

private:
    TInteractiveGestures FInteractiveGestures = DefaultGestures;
    TInteractiveGestureOptions FInteractiveGestureOptions = DefaultOptions;
};

// Shrinks a client rectangle by a margin of width on every side, never past empty.
void InsetBorderWidth(RECT& rect, int width);

// The shift state of a mouse message's key flags, or of the keyboard now.
TShiftState ShiftStateOfKeys(WPARAM keys);
TShiftState KeyboardShiftState();
// ssTouch or ssPen when a mouse message's extra information (GetMessageExtraInfo) carries the
// signature the system gives mouse messages it made up from a touch or a pen; else empty.
TShiftState ShiftStateOfInputSource(LPARAM extraInfo);

// Whether the user let go of the button a button-down message presses while the message was being
// handled: a window a handler brought up (a box, a menu) or a focus change took the release, and
// the press is over before it began. Posted input leaves the thread's key state alone, so a posted
// press is never let go.
class TPressWatch {
public:
    explicit TPressWatch(UINT msg);
    bool Released() const;

private:
    int FButton; // the button's virtual key; 0 for a message that presses none
    bool FHeld;
};

// Space kept around a control aligned with margins (AlignWithMargins).
class TMargins : public TPersistent {
    TAVIN_PUBLISHED_CLASS(TMargins, TPersistent)
public:
    explicit TMargins(int initial = 3) : FLeft(initial), FTop(initial), FRight(initial), FBottom(initial) {}
    int Left() const { return FLeft; }
    void SetLeft(int v) { Set(FLeft, v); }
    int Top() const { return FTop; }
    void SetTop(int v) { Set(FTop, v); }
    int Right() const { return FRight; }
    void SetRight(int v) { Set(FRight, v); }
    int Bottom() const { return FBottom; }
    void SetBottom(int v) { Set(FBottom, v); }
    void SetBounds(int left, int top, int right, int bottom);
    void Assign(const TPersistent* source) override;
    TNotifyEvent OnChange() const { return FOnChange; }
    void SetOnChange(TNotifyEvent e) { FOnChange = e; }

private:
    void Set(int& field, int value);
    int FLeft, FTop, FRight, FBottom;
    TNotifyEvent FOnChange;
};

// Space kept inside a container around its aligned children.
class TPadding : public TMargins {
    TAVIN_CLASS(TPadding, TMargins)
public:
    TPadding() : TMargins(0) {}
};

// Limits of a control's size; 0 means no limit.
class TSizeConstraints : public TPersistent {
    TAVIN_PUBLISHED_CLASS(TSizeConstraints, TPersistent)
public:
    int MinWidth() const { return FMinWidth; }
    void SetMinWidth(int v) { Set(FMinWidth, v); }
    int MinHeight() const { return FMinHeight; }
    void SetMinHeight(int v) { Set(FMinHeight, v); }
    int MaxWidth() const { return FMaxWidth; }
    void SetMaxWidth(int v) { Set(FMaxWidth, v); }
    int MaxHeight() const { return FMaxHeight; }
    void SetMaxHeight(int v) { Set(FMaxHeight, v); }
    void Assign(const TPersistent* source) override;
    // Clamps a proposed size.
    void Apply(int& width, int& height) const;
    // Scales the limits by m/d, as their control's bounds are; the control, which scales its
    // bounds next, is not told.
    void ChangeScale(int m, int d);
    TNotifyEvent OnChange() const { return FOnChange; }
    void SetOnChange(TNotifyEvent e) { FOnChange = e; }

private:
    void Set(int& field, int value);
    int FMinWidth = 0, FMinHeight = 0, FMaxWidth = 0, FMaxHeight = 0;
    TScaleHold<4> FHeldLimits;
    TNotifyEvent FOnChange;
};

// ---------------------------------------------------------------------------------------------

class TControl : public TComponent {
    TAVIN_PUBLISHED_CLASS(TControl, TComponent)
public:
    explicit TControl(TComponent* owner);
    ~TControl() override;

    // Messages: WindowProc (replaceable) receives every message; WndProc is the class chain.
    TWndMethod WindowProc() const { return FWindowProc; }
    void SetWindowProc(TWndMethod proc) { FWindowProc = proc; }
    virtual void WndProc(TMessage& message);
    // What happens to a message no class handled.
    virtual void DefaultHandler(TMessage& message);
    // Hands a message to the control without its window (windowless controls have none): a
    // windowed control's style hook sees it first, as it sees the window's messages, then
    // WindowProc unless the hook handled it.
    LRESULT Perform(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0);
    void Perform(TMessage& message) { PerformMessage(message); }

    TWinControl* Parent() const { return FParent; }
    virtual void SetParent(TWinControl* parent);
    bool HasParent() const override { return true; }
    TComponent* GetParentComponent() const override;
    void SetParentComponent(TComponent* parent) override;

    int Left() const { return FLeft; }
    void SetLeft(int v) { SetBounds(v, FTop, FWidth, FHeight); }
    int Top() const { return FTop; }
    void SetTop(int v) { SetBounds(FLeft, v, FWidth, FHeight); }
    int Width() const { return FWidth; }
    void SetWidth(int v) { SetBounds(FLeft, FTop, v, FHeight); }
    int Height() const { return FHeight; }
    void SetHeight(int v) { SetBounds(FLeft, FTop, FWidth, v); }
    virtual void SetBounds(int left, int top, int width, int height);
    TRect BoundsRect() const { return Bounds(FLeft, FTop, FWidth, FHeight); }
    void SetBoundsRect(const TRect& r) { SetBounds(r.Left, r.Top, r.Width(), r.Height()); }

    virtual TRect ClientRect() const { return Rect(0, 0, FWidth, FHeight); }
    int ClientWidth() const { return ClientRect().Right; }
    virtual void SetClientWidth(int v);
    int ClientHeight() const { return ClientRect().Bottom; }
    virtual void SetClientHeight(int v);
    // Screen position of the client area's top-left corner.
    virtual TPoint ClientOrigin() const;
    TPoint ClientToScreen(TPoint p) const;
    TPoint ScreenToClient(TPoint p) const;

    TAlign Align() const { return FAlign; }
    void SetAlign(TAlign value);
    TAnchors Anchors() const { return FAnchors; }
    void SetAnchors(TAnchors value);
    bool AlignWithMargins() const { return FAlignWithMargins; }
    void SetAlignWithMargins(bool value);
    TMargins* Margins() const { return FMargins.get(); }
    void SetMargins(TMargins* value) { FMargins->Assign(value); }
    TSizeConstraints* Constraints() const { return FConstraints.get(); }
    void SetConstraints(TSizeConstraints* value) { FConstraints->Assign(value); }

    bool Visible() const { return FVisible; }
    void SetVisible(bool value);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    bool Enabled() const { return FEnabled; }
    virtual void SetEnabled(bool value);

    TFont* Font() const { return FFont.get(); }
    void SetFont(TFont* value) { FFont->Assign(value); }
    bool ParentFont() const { return FParentFont; }
    void SetParentFont(bool value);
    TColor Color() const { return FColor; }
    void SetColor(TColor value);
    bool ParentColor() const { return FParentColor; }
    void SetParentColor(bool value);
    TBiDiMode BiDiMode() const { return FBiDiMode; }
    void SetBiDiMode(TBiDiMode value);
    bool ParentBiDiMode() const { return FParentBiDiMode; }
    void SetParentBiDiMode(bool value);
    // Right-to-left as the platform does it: reading order, alignment of text, scroll bar side.
    bool UseRightToLeftReading() const { return FBiDiMode != bdLeftToRight; }
    bool UseRightToLeftAlignment() const { return FBiDiMode == bdRightToLeft; }
    bool UseRightToLeftScrollBar() const { return FBiDiMode == bdRightToLeft || FBiDiMode == bdRightToLeftNoAlign; }
    // DrawText flags for this control's reading order and (mirrored) alignment.
    UINT DrawTextBiDiModeFlags(UINT flags) const;
    TAlignment MirroredAlignment(TAlignment alignment) const;

    TCursor Cursor() const { return FCursor; }
    void SetCursor(TCursor value);
    const String& Hint() const { return FHint; }
    void SetHint(const String& value) { FHint = value; }
    int HelpContext() const { return FHelpContext; }
    void SetHelpContext(int value) { FHelpContext = value; }
    const String& HelpKeyword() const { return FHelpKeyword; }
    void SetHelpKeyword(const String& value) { FHelpKeyword = value; }
    THelpType HelpType() const { return FHelpType; }
    void SetHelpType(THelpType value) { FHelpType = value; }
    bool ShowHint() const { return FShowHint; }
    void SetShowHint(bool value);
    bool ParentShowHint() const { return FParentShowHint; }
    void SetParentShowHint(bool value);
    // Opened by a right click, Shift+F10 or the menu key over the control; not owned.
    TPopupMenu* PopupMenu() const { return FPopupMenu; }
    void SetPopupMenu(TPopupMenu* value);
    TStyleElements StyleElements() const { return FStyleElements; }
    void SetStyleElements(TStyleElements value);
    const String& StyleName() const { return FStyleName; }
    // A name that no registered style has leaves the control in its parent's (or the active) style.
    void SetStyleName(const String& value);
    // Whether a custom style (not the system style) paints this control.
    bool IsCustomStyleActive() const;

    TControlStyle ControlStyle() const { return FControlStyle; }
    void SetControlStyle(TControlStyle value) { FControlStyle = value; }
    TControlState ControlState() const { return FControlState; }
    void SetControlState(TControlState value) { FControlState = value; }
    // The control's press ends without its release (a window brought up took it, a handler raised,
    // or it never began): the capture the framework took for it is given up, no release is a click
    // of it, and a windowless control with a pressed look hears it.
    void ForgetPress();

    // The text of the control (Caption and Text are the same value).
    String Caption() const { return GetText(); }
    void SetCaption(const String& value) { SetText(value); }
    String Text() const { return GetText(); }
    void SetText(const String& value);

    // Scaling: ScaleFactor is the product of the scalings applied so far.
    double ScaleFactor() const { return FScaleFactor; }
    void ScaleBy(int m, int d) { ChangeScale(m, d, false); }
    virtual void ScaleForPPI(int newPPI);
    int CurrentPPI() const { return FCurrentPPI; }

    virtual void Invalidate();
    virtual void Update();
    virtual void Repaint();
    void Refresh() { Repaint(); }
    void BringToFront() { SetZOrder(true); }
    void SendToBack() { SetZOrder(false); }
    virtual bool Showing() const;

    // The action whose caption, state and OnExecute the control shows; not owned.
    TBasicAction* Action() const;
    void SetAction(TBasicAction* value);
    TControlActionLink* ActionLink() const { return FActionLink.get(); }
    // Lets the linked action update the control now.
    void InitiateAction();

    // Dragging the control onto another: the control under the pointer is asked whether it takes
    // the drop (DragOver) and gets it (DragDrop) when the left button is released over it; Escape
    // or losing the mouse capture cancels the drag. With DragKind dkDock the drag docks the control
    // instead: released over a container whose DockSite is true, it becomes the container's child
    // there; released elsewhere, it floats in a small tool window of its own, which it owns.
    TDragMode DragMode() const { return FDragMode; }
    void SetDragMode(TDragMode value) { FDragMode = value; }
    // Starts dragging now (immediate), or once the pointer has moved threshold pixels from where
    // it is (-1: the system's drag distance); a release before that is an ordinary click.
    void BeginDrag(bool immediate, int threshold = -1);
    // Ends the control's drag, dropping it on the control under the pointer when drop is true and
    // that control takes it.
    void EndDrag(bool drop);
    bool Dragging() const;
    // A drag over this control: accept starts as whether OnDragOver is assigned, which may change it.
    virtual void DragOver(TObject* source, int x, int y, TDragState state, bool& accept);
    virtual void DragDrop(TObject* source, int x, int y);
    TDragOverEvent OnDragOver() const { return FOnDragOver; }
    void SetOnDragOver(TDragOverEvent e) { FOnDragOver = e; }
    TDragDropEvent OnDragDrop() const { return FOnDragDrop; }
    void SetOnDragDrop(TDragDropEvent e) { FOnDragDrop = e; }
    // The cursor over a control that takes the drop (crNoDrop elsewhere).
    TCursor DragCursor() const { return FDragCursor; }
    void SetDragCursor(TCursor value) { FDragCursor = value; }
    TDragKind DragKind() const { return FDragKind; }
    void SetDragKind(TDragKind value) { FDragKind = value; }
    // A dkDrag drag: OnStartDrag when it begins, OnEndDrag when it ends, dropped or not.
    TStartDragEvent OnStartDrag() const { return FOnStartDrag; }
    void SetOnStartDrag(TStartDragEvent e) { FOnStartDrag = e; }
    TEndDragEvent OnEndDrag() const { return FOnEndDrag; }
    void SetOnEndDrag(TEndDragEvent e) { FOnEndDrag = e; }
    // A dkDock drag: OnStartDock when it begins, OnEndDock when it ends with the window the control
    // lies in now (the dock site or its floating window; null when cancelled or not moved).
    TStartDockEvent OnStartDock() const { return FOnStartDock; }
    void SetOnStartDock(TStartDockEvent e) { FOnStartDock = e; }
    TEndDragEvent OnEndDock() const { return FOnEndDock; }
    void SetOnEndDock(TEndDragEvent e) { FOnEndDock = e; }
    // The control lies in a floating window of its own, where a dock drag dropped it outside any
    // dock site.
    bool Floating() const;

    // Virtual event handlers: each calls its event. Click runs OnClick when it differs from the
    // linked action's OnExecute, else the action.
    virtual void Click();
    virtual void DblClick();

    TNotifyEvent OnClick() const { return FOnClick; }
    void SetOnClick(TNotifyEvent e) { FOnClick = e; }
    TNotifyEvent OnDblClick() const { return FOnDblClick; }
    void SetOnDblClick(TNotifyEvent e) { FOnDblClick = e; }
    TMouseEvent OnMouseDown() const { return FOnMouseDown; }
    void SetOnMouseDown(TMouseEvent e) { FOnMouseDown = e; }
    TMouseEvent OnMouseUp() const { return FOnMouseUp; }
    void SetOnMouseUp(TMouseEvent e) { FOnMouseUp = e; }
    TMouseMoveEvent OnMouseMove() const { return FOnMouseMove; }
    void SetOnMouseMove(TMouseMoveEvent e) { FOnMouseMove = e; }
    TNotifyEvent OnMouseEnter() const { return FOnMouseEnter; }
    void SetOnMouseEnter(TNotifyEvent e) { FOnMouseEnter = e; }
    TNotifyEvent OnMouseLeave() const { return FOnMouseLeave; }
    void SetOnMouseLeave(TNotifyEvent e) { FOnMouseLeave = e; }
    TNotifyEvent OnResize() const { return FOnResize; }
    void SetOnResize(TNotifyEvent e) { FOnResize = e; }
    TCanResizeEvent OnCanResize() const { return FOnCanResize; }
    void SetOnCanResize(TCanResizeEvent e) { FOnCanResize = e; }

    // The 3-D look of a bordered control: the sunken client edge, or a flat single line when
    // false; it follows the parent's while ParentCtl3D, which setting Ctl3D ends.
    bool Ctl3D() const { return FCtl3D; }
    void SetCtl3D(bool value);
    bool ParentCtl3D() const { return FParentCtl3D; }
    void SetParentCtl3D(bool value);
    // Which gestures the control asks the system for.
    TTouchManager* Touch() const { return FTouch.get(); }
    void SetTouch(TTouchManager* value) { FTouch->Assign(value); }
    // A context menu is asked for at a client point ((-1, -1): from the keyboard): answers whether
    // OnContextPopup took it, so no menu shows (also when the handler freed the control).
    bool ContextPopupHandled(TPoint mousePos);
    TMouseWheelEvent OnMouseWheel() const { return FOnMouseWheel; }
    void SetOnMouseWheel(TMouseWheelEvent e) { FOnMouseWheel = e; }
    TMouseWheelUpDownEvent OnMouseWheelDown() const { return FOnMouseWheelDown; }
    void SetOnMouseWheelDown(TMouseWheelUpDownEvent e) { FOnMouseWheelDown = e; }
    TMouseWheelUpDownEvent OnMouseWheelUp() const { return FOnMouseWheelUp; }
    void SetOnMouseWheelUp(TMouseWheelUpDownEvent e) { FOnMouseWheelUp = e; }
    TContextPopupEvent OnContextPopup() const { return FOnContextPopup; }
    void SetOnContextPopup(TContextPopupEvent e) { FOnContextPopup = e; }
    TGestureEvent OnGesture() const { return FOnGesture; }
    void SetOnGesture(TGestureEvent e) { FOnGesture = e; }

    // The form the control lies on (null when none).
    TCustomForm* GetParentForm() const;

protected:
    friend class TWinControl;
    // Perform's path for the message: WindowProc here; a windowed control adds its style hook.
    virtual void PerformMessage(TMessage& message) { FWindowProc(message); }
    virtual String GetText() const { return FText; }
    // Stores the text; windowed controls hand it to their window.
    virtual void SetTextBuf(const String& value) { FText = value; }
    virtual void ChangeScale(int m, int d, bool isDpiChange);
    // The scale the control's lengths are at, taken as it is (a form text names its own).
    void SetCurrentPPI(int ppi) { FCurrentPPI = ppi; }
    // Says the control and its children are at ppi, their lengths unchanged.
    void TakeResolution(int ppi);
    // Read from a form text, the control's lengths are at the text's scale until it is loaded.
    void ReadState(TReader& reader) override;
    virtual void MouseDown(TMouseButton button, TShiftState shift, int x, int y);
    virtual void MouseMove(TShiftState shift, int x, int y);
    virtual void MouseUp(TMouseButton button, TShiftState shift, int x, int y);
    virtual void Resize();
    virtual void SetZOrder(bool topMost);
    virtual TControlActionLink* CreateActionLink();
    // The action changed (or was just linked: checkDefaults then keeps values the control set).
    virtual void ActionChange(TObject* sender, bool checkDefaults);
    // Stored rules: a property that only mirrors the linked action is not written with the form.
    bool IsCaptionStored() const;
    bool IsEnabledStored() const;
    bool IsHintStored() const;
    bool IsHelpContextStored() const;
    bool IsVisibleStored() const;
    bool IsOnClickStored() const;
    // The wheel, a notch of it, a context menu and a gesture, each through its event: true when
    // handled. A handler may free the control.
    virtual bool DoMouseWheel(TShiftState shift, int wheelDelta, TPoint mousePos);
    virtual bool DoMouseWheelDown(TShiftState shift, TPoint mousePos);
    virtual bool DoMouseWheelUp(TShiftState shift, TPoint mousePos);
    virtual void DoContextPopup(TPoint mousePos, bool& handled);
    virtual void DoGesture(const TGestureEventInfo& info, bool& handled);
    bool IsCtl3DStored() const { return !FParentCtl3D; }
    // Called when the bounds changed (windowed controls move their window).
    virtual void BoundsChanged() {}
    // Asks the parent to lay out its children again after this control changed.
    void RequestAlign();
    // StyleElements changed: shows the control with the elements the style now paints.
    virtual void UpdateStyleElements();
    // The bounds the control had when last placed by its owner, and its parent's client size then.
    void UpdateAnchorRules();
    void Notification(TComponent* component, TOperation operation) override;

    int FLeft = 0, FTop = 0, FWidth = 0, FHeight = 0;
    TWinControl* FParent = nullptr;
    TControlStyle FControlStyle;
    TControlState FControlState;
    String FText;

private:
    void HandleMouse(TMessage& message, const TPressWatch& press);
    void FontChanged(TObject*);
    void MarginsChanged(TObject*);
    void ConstraintsChanged(TObject*);
    void ParentFontChanged();
    void ParentColorChanged();
    void ParentBiDiModeChanged();
    void ParentShowHintChanged();
    void ParentCtl3DChanged();

    TWndMethod FWindowProc;
    TAlign FAlign = alNone;
    TAnchors FAnchors{akLeft, akTop};
    bool FAlignWithMargins = false;
    std::unique_ptr<TMargins> FMargins;
    std::unique_ptr<TSizeConstraints> FConstraints;
    bool FVisible = true;
    bool FEnabled = true;
    std::unique_ptr<TFont> FFont;
    bool FParentFont = true;
    TColor FColor = clWindow;
    bool FParentColor = true;
    TBiDiMode FBiDiMode = bdLeftToRight;
    bool FParentBiDiMode = true;
    TCursor FCursor = crDefault;
    String FHint;
    bool FShowHint = false;
    bool FParentShowHint = true;
    TPopupMenu* FPopupMenu = nullptr;
    std::unique_ptr<TControlActionLink> FActionLink;
    int FHelpContext = 0;
    String FHelpKeyword;
    THelpType FHelpType = htContext;
    TStyleElements FStyleElements{seFont, seClient, seBorder};
    String FStyleName;
    double FScaleFactor = 1.0;
    // Made in code, the control's lengths are the screen's pixels.
    int FCurrentPPI = ScreenPixelsPerInch();
    TScaleHold<4> FHeldEdges, FHeldMargins;
    TScaleHold<1> FHeldFontHeight;
    // Anchoring: bounds and parent client size when the control was last placed explicitly.
    TRect FAnchorBounds;
    TSize FAnchorParentSize;
    bool FAnchorRulesValid = false;
    TNotifyEvent FOnClick, FOnDblClick, FOnMouseEnter, FOnMouseLeave, FOnResize;
    TCanResizeEvent FOnCanResize;
    TMouseEvent FOnMouseDown, FOnMouseUp;
    TMouseMoveEvent FOnMouseMove;
    TDragMode FDragMode = dmManual;
    TDragOverEvent FOnDragOver;
    TDragDropEvent FOnDragDrop;
    bool FCtl3D = true;
    bool FParentCtl3D = true;
    std::unique_ptr<TTouchManager> FTouch;
    // What turns of the wheel smaller than a notch added up to so far.
    int FWheelAccumulator = 0;
    TMouseWheelEvent FOnMouseWheel;
    TMouseWheelUpDownEvent FOnMouseWheelDown, FOnMouseWheelUp;
    TContextPopupEvent FOnContextPopup;
    TGestureEvent FOnGesture;
    TCursor FDragCursor = crDrag;
    TDragKind FDragKind = dkDrag;
    TStartDragEvent FOnStartDrag;
    TEndDragEvent FOnEndDrag;
    TStartDockEvent FOnStartDock;
    TEndDragEvent FOnEndDock;
};

// What CM_HINTSHOW hands the control whose hint is about to show; the control may change the
// text and where the hint window goes.
struct THintInfo {
    TControl* HintControl = nullptr;
    TPoint CursorPos{};  // the mouse, in the control's client coordinates
    TPoint HintPos{};    // the hint window's top-left, on the screen
    String HintStr;
};

// The framework's notifications that carry an object, each sent and read one typed way. Objects
// travel as TControl* (hint records as THintInfo*); a receiver that needs a class of its own asks
// the object by type (dynamic_cast), never by a cast of the number.

// CM_HINTSHOW: the hint about to show; the control may change the record.
struct TCMHintShow {
    explicit TCMHintShow(const TMessage& m) : HintInfo(reinterpret_cast<THintInfo*>(m.LParam)) {}
    THintInfo* HintInfo; // null only from a sender that gave no record
    // Asks the control; an answer other than 0 refuses the hint.
    static LRESULT Perform(TControl* control, THintInfo& info)
    {
        return control->Perform(CM_HINTSHOW, 0, reinterpret_cast<LPARAM>(&info));
    }
};

// A push button of any kit says so as the system's do: WM_GETDLGCODE answers DLGC_DEFPUSHBUTTON or
// DLGC_UNDEFPUSHBUTTON.
bool IsPushButton(TControl* control);

// CM_FOCUSCHANGED: the control that now has the focus within the form.
struct TCMFocusChanged {
    explicit TCMFocusChanged(const TMessage& m) : Focused(reinterpret_cast<TControl*>(m.LParam)) {}
    TControl* Focused;
    // Whether Enter now clicks the button, one rule for the buttons of every kit: a focused push
    // button takes Enter, and a Default button only while no push button has the focus.
    bool EnterClicks(const TControl* button, bool isDefault) const
    {
        return IsPushButton(Focused) ? Focused == button : isDefault;
    }
    static LRESULT Perform(TControl* target, TControl* focused)
    {
        return target->Perform(CM_FOCUSCHANGED, 0, reinterpret_cast<LPARAM>(focused));
    }
};

// CM_CONTROLCHANGE (a child was inserted or removed) and CM_CONTROLLISTCHANGE (a child is about to
// be inserted or was removed): the child, and whether it is coming in.
struct TCMControlChange {
    explicit TCMControlChange(const TMessage& m)
        : Control(reinterpret_cast<TControl*>(m.WParam)), Inserting(m.LParam != 0)
    {
    }
    TControl* Control;
    bool Inserting;
    static LRESULT Perform(TControl* parent, UINT msg, TControl* control, bool inserting)
    {
        return parent->Perform(msg, reinterpret_cast<WPARAM>(control), inserting ? 1 : 0);
    }
};

// CM_GESTURE: the gesture that reached the control.
struct TCMGesture {
    explicit TCMGesture(const TMessage& m) : Info(reinterpret_cast<const TGestureEventInfo*>(m.LParam)) {}
    const TGestureEventInfo* Info;
    // Asks the control; an answer other than 0 says a handler took the gesture.
    static LRESULT Perform(TControl* control, const TGestureEventInfo& info)
    {
        return control->Perform(CM_GESTURE, 0, reinterpret_cast<LPARAM>(&info));
    }
};

// A button that latches down in a GroupIndex group, whatever its class: buttons of different
// classes sharing a group ask each other through it.
class IGroupButton {
public:
    virtual bool GroupLatched() const = 0;    // latched down now
    virtual bool GroupAllowAllUp() const = 0; // the group may be all up

protected:
    ~IGroupButton() = default;
};

// CM_BUTTONPRESSED: a button of the group latched down, or changed its group's settings.
struct TCMButtonPressed {
    explicit TCMButtonPressed(const TMessage& m)
        : GroupIndex(static_cast<int>(m.WParam)), Sender(reinterpret_cast<TControl*>(m.LParam))
    {
    }
    int GroupIndex;
    TControl* Sender;
    // The sender as a grouped button; null for a control that is none.
    const IGroupButton* SenderButton() const { return dynamic_cast<const IGroupButton*>(Sender); }
    // The message a button broadcasts to the controls of its group.
    static TMessage Message(int groupIndex, TControl* sender)
    {
        return TMessage{CM_BUTTONPRESSED, static_cast<WPARAM>(groupIndex), reinterpret_cast<LPARAM>(sender), 0};
    }
};

// ---------------------------------------------------------------------------------------------

// What CreateWnd hands to CreateWindowEx; descendants adjust it in CreateParams.
struct TCreateParams {
    String Caption;
    DWORD Style = 0;
    DWORD ExStyle = 0;
    int X = 0, Y = 0, Width = 0, Height = 0;
    HWND WndParent = nullptr;
    // The system class the window is built on (EDIT, BUTTON...), empty for the framework's own.
    String SystemClassName;
    // The window class name registered for the control.
    String WinClassName;
    UINT WindowClassStyle = CS_DBLCLKS;
};

class TWinControl : public TControl {
    TAVIN_PUBLISHED_CLASS(TWinControl, TControl)
public:
    explicit TWinControl(TComponent* owner);
    // A control whose window is a child of a foreign window (no framework parent).
    template <class T>
    static T* CreateParented(HWND parentWindow)
    {
        auto* control = new T(nullptr);
        control->FParentWindow = parentWindow;
        return control;
    }
    ~TWinControl() override;

    void WndProc(TMessage& message) override;
    void DefaultHandler(TMessage& message) override;

    HWND Handle();
    HWND HandleIfAllocated() const { return FHandle; }
    bool HandleAllocated() const { return FHandle != nullptr; }
    void HandleNeeded() { Handle(); }
    HWND ParentWindow() const { return FParentWindow; }
    void SetParentWindow(HWND value) { FParentWindow = value; }
    void RecreateWnd();
    // The control that owns a window made by the framework; null for foreign windows.
    static TWinControl* FindControl(HWND wnd);
    // The control a window belongs to: the window's own, or its nearest framework parent's (a
    // window the control made for itself, as a combo box's edit). A pop-up of a system control's
    // own (a date picker's calendar) belongs to none: its keys are its own, no Default or Cancel
    // button of the form takes them.
    static TWinControl* OwningControl(HWND wnd);

    // Children: all (z-order, bottom first) and the windowed ones.
    int ControlCount() const { return static_cast<int>(FControls.size()); }
    TControl* Controls(int index) const { return FControls.at(static_cast<size_t>(index)); }
    int IndexOfControl(TControl* control) const;
    bool ContainsControl(const TControl* control) const;
    void InsertControl(TControl* control);
    void RemoveControl(TControl* control);
    // The child at a client point (windowless ones too, topmost first); null when none.
    TControl* ControlAtPos(TPoint pos, bool allowDisabled, bool allowWinControls = false) const;
    void Broadcast(TMessage& message);
    void GetChildren(const std::function<void(TComponent*)>& proc, TComponent* root) override;
    void ReadState(TReader& reader) override;

    int TabOrder() const;
    void SetTabOrder(int value);
    bool TabStop() const { return FTabStop; }
    void SetTabStop(bool value);
    void GetTabOrderList(std::vector<TWinControl*>& list) const;
    // The next (or previous) tab stop after current among this control's descendants; null if none.
    TWinControl* FindNextControl(TWinControl* current, bool forward, bool checkTabStop, bool checkParent) const;
    void SelectNext(TWinControl* current, bool forward, bool checkTabStop);

    virtual void SetFocus();
    // Its window has the focus, or a window the control made for itself (a combo box's edit, a
    // label being edited) has it.
    bool Focused() const;
    virtual bool CanFocus() const;
    bool Showing() const override;

    bool DoubleBuffered() const { return FDoubleBuffered; }
    void SetDoubleBuffered(bool value);
    bool ParentBackground() const { return FControlStyle.Contains(csParentBackground); }
    void SetParentBackground(bool value);
    TBrush* Brush() const { return FBrush.get(); }
    TPadding* Padding() const { return FPadding.get(); }
    void SetPadding(TPadding* value) { FPadding->Assign(value); }
    // DoubleBuffered follows the parent's while ParentDoubleBuffered, which setting it ends.
    bool ParentDoubleBuffered() const { return FParentDoubleBuffered; }
    void SetParentDoubleBuffered(bool value);

    // The frame the window keeps around its client area (and scroll bars), inside the system's
    // border, from the outside in: the bevel on BevelEdges unless BevelKind is bkNone (an outer
    // and an inner line of BevelWidth pixels each, bvSpace a blank one), then a margin of
    // BorderWidth pixels in the control's colour.
    TBevelEdges BevelEdges() const { return FBevelEdges; }
    void SetBevelEdges(TBevelEdges value);
    TBevelCut BevelInner() const { return FBevelInner; }
    void SetBevelInner(TBevelCut value);
    TBevelCut BevelOuter() const { return FBevelOuter; }
    void SetBevelOuter(TBevelCut value);
    TBevelKind BevelKind() const { return FBevelKind; }
    void SetBevelKind(TBevelKind value);
    TBevelWidth BevelWidth() const { return FBevelWidth; }
    void SetBevelWidth(TBevelWidth value);
    TBorderWidth BorderWidth() const { return FBorderWidth; }
    void SetBorderWidth(TBorderWidth value);
    // What the input method does while the control has the focus, and the one (by its layout's
    // description) it switches to then; the layout before comes back when the focus leaves.
    TImeMode ImeMode() const { return FImeMode; }
    void SetImeMode(TImeMode value) { FImeMode = value; }
    const TImeName& ImeName() const { return FImeName; }
    void SetImeName(const TImeName& value) { FImeName = value; }
    // A control dragged with DragKind dkDock and released over this one becomes its child.
    bool DockSite() const { return FDockSite; }
    void SetDockSite(bool value) { FDockSite = value; }
    // What a dock site is asked and told by a dock drag; each calls its event.
    virtual void GetSiteInfo(TControl* client, TRect& influenceRect, TPoint mousePos, bool& canDock);
    virtual void DockOver(TDragDockObject* source, int x, int y, TDragState state, bool& accept);
    virtual void DockDrop(TDragDockObject* source, int x, int y);
    // Whether client may leave this site for newTarget (null: it floats).
    virtual bool DoUnDock(TWinControl* newTarget, TControl* client);
    TGetSiteInfoEvent OnGetSiteInfo() const { return FOnGetSiteInfo; }
    void SetOnGetSiteInfo(TGetSiteInfoEvent e) { FOnGetSiteInfo = e; }
    TDockOverEvent OnDockOver() const { return FOnDockOver; }
    void SetOnDockOver(TDockOverEvent e) { FOnDockOver = e; }
    TDockDropEvent OnDockDrop() const { return FOnDockDrop; }
    void SetOnDockDrop(TDockDropEvent e) { FOnDockDrop = e; }
    TUnDockEvent OnUnDock() const { return FOnUnDock; }
    void SetOnUnDock(TUnDockEvent e) { FOnUnDock = e; }

    void DisableAlign() { ++FAlignLevel; }
    void EnableAlign();
    bool AlignDisabled() const { return FAlignLevel > 0; }
    void Realign();

    void SetBounds(int left, int top, int width, int height) override;
    TRect ClientRect() const override;
    TPoint ClientOrigin() const override;
    void Invalidate() override;
    void Update() override;
    void Repaint() override;
    void ScaleForPPI(int newPPI) override;

    // Paints the window's own face and then its windowless children into dc.
    void PaintHandler(HDC dc);
    // Paints the windowless children lying in dc's clip box.
    void PaintControls(HDC dc, TControl* first);

    TNotifyEvent OnEnter() const { return FOnEnter; }
    void SetOnEnter(TNotifyEvent e) { FOnEnter = e; }
    TNotifyEvent OnExit() const { return FOnExit; }
    void SetOnExit(TNotifyEvent e) { FOnExit = e; }
    TKeyEvent OnKeyDown() const { return FOnKeyDown; }
    void SetOnKeyDown(TKeyEvent e) { FOnKeyDown = e; }
    TKeyEvent OnKeyUp() const { return FOnKeyUp; }
    void SetOnKeyUp(TKeyEvent e) { FOnKeyUp = e; }
    TKeyPressEvent OnKeyPress() const { return FOnKeyPress; }
    void SetOnKeyPress(TKeyPressEvent e) { FOnKeyPress = e; }
    TMouseActivateEvent OnMouseActivate() const { return FOnMouseActivate; }
    void SetOnMouseActivate(TMouseActivateEvent e) { FOnMouseActivate = e; }

    // The style hook's entry to the control's own processing of a message.
    void CallOwnWindowProc(TMessage& message);
    // The hook that paints the window in a custom style; null under the system style, without a
    // window, or when the control's class has no hook.
    TStyleHook* StyleHook() const { return FStyleHook.get(); }
    // The hook's constructor raised: the control goes on without a hook, in the system style.
    bool StyleHookFailed() const { return FStyleHookFailed; }

protected:
    friend class TControl;
    friend class TApplication;
    virtual void CreateParams(TCreateParams& params);
    virtual void CreateWnd();
    // Makes the window from the parameters (one call of CreateWindowEx).
    virtual void CreateWindowHandle(const TCreateParams& params);
    // Called once the window exists: hands it the text, font and state the control holds.
    virtual void CreateHandleState() {}
    virtual void DestroyWnd();
    // Saves what only the window knows (text, selection, list items): called as the window is
    // destroyed, whoever destroys it (the control, or a parent's window taking it along).
    virtual void SaveHandleState() {}
    // The text the window holds (what the user typed) kept as the control's, for its next window.
    void KeepWindowText();
    void DestroyHandle();
    void UpdateShowing();
    void BoundsChanged() override;
    // The height the window is made and sized with: the control's, unless the window holds more
    // than the control shows (a combo box's room for its dropped list).
    virtual int WindowHeight() const { return FHeight; }
    // The control's height for a window the system made windowHeight high.
    virtual int HeightOfWindow(int windowHeight) const { return windowHeight; }
    void UpdateStyleElements() override;
    void PerformMessage(TMessage& message) override;
    void SetTextBuf(const String& value) override;
    String GetText() const override;
    void SetZOrder(bool topMost) override;
    void ChangeScale(int m, int d, bool isDpiChange) override;
    // Lays out the aligned and anchored children inside rect.
    virtual void AlignControls(TControl* control, TRect& rect);
    virtual void PaintWindow(HDC dc);
    // Fills the background; result true when painted.
    virtual bool EraseBackground(HDC dc);
    void DoEnter();
    void DoExit();
    virtual void KeyDown(Word& key, TShiftState shift);
    virtual void KeyUp(Word& key, TShiftState shift);
    virtual void KeyPress(Char& key);
    // A typed key (WM_CHAR) through the form's preview and KeyPress: true when either took it (or
    // a handler freed the control).
    bool DoKeyPress(TMessage& message);
    // A mouse click would move the focus here: the focus moves first and the click is dropped
    // when the focus did not stay (a failing exit check).
    bool FocusBeforeClick() const { return FFocusBeforeClick; }
    void SetFocusBeforeClick(bool value) { FFocusBeforeClick = value; }
    // Whether a press on a window the control made for itself, and a key typed into it, are the
    // control's as on its own window (a combo box's edit): the press moves the focus first, the key
    // runs the key events. A view's header and label editor keep theirs.
    virtual bool TakesInputOf(HWND window) const;
    // Colours a system control's window (WM_CTLCOLOR...): font colour and background brush.
    virtual LRESULT ControlColor(HDC dc);
    // The border of a bordered control (bsSingle): the sunken client edge, or with Ctl3D off a
    // flat single line.
    void AddBorderStyle(TCreateParams& params, TBorderStyle style) const;
    bool IsDoubleBufferedStored() const { return !FParentDoubleBuffered; }
    void Loaded() override;

    HWND FHandle = nullptr;
    WNDPROC FDefWndProc = nullptr;

private:
    friend void SetCaptureControl(TControl* control);
    friend LRESULT CALLBACK TavinWindowProc(HWND, UINT, WPARAM, LPARAM);
    void MainWndProc(TMessage& message);
    // The message offered to the style hook (none while the control is being destroyed): true
    // when the hook handled it.
    bool PassToStyleHook(TMessage& message);
    void HandleKeyMessages(TMessage& message, bool& handled);
    // What the control wants of the keys (WM_GETDLGCODE): its own answer and, while the focus is in
    // a window it made for itself, that window's, which the keys go to (an extended combo box's
    // edit takes characters, a label being edited Enter and Escape).
    UINT DialogCode();
    // The focus moves here before a press when FocusBeforeClick asks it: false when the press is
    // not to go on (the focus did not come or stay, a box took the release, the control went).
    bool TakeFocusBeforePress(UINT msg);
    // A message the loop took for a window a control made for itself (a combo box's edit), as the
    // control takes it: a press moves the focus to the control first, a key runs its key events
    // and the form's preview (a handler may put another key in the message). True when the window
    // is not to have it.
    static bool TakeOwnWindowMessage(MSG& msg);
    // A short cut of a menu or the context-menu key: runs it and answers true.
    bool IsMenuKey(const TMessage& message);
    bool DoKeyDown(TMessage& message);
    bool DoKeyUp(TMessage& message);
    // WM_MOUSEACTIVATE through OnMouseActivate: true when the handler answered.
    bool DoMouseActivate(TMessage& message);
    void HandleChildMouse(TMessage& message, bool& handled);
    // Another window took the capture a press held here.
    void EndLostPress(HWND taker);
    // The pointer moved onto target: the control it left hears it, then target; answers whether
    // target is still there (their handlers may free either, or this control).
    bool TrackMouse(TControl* target);
    void PaintMessage(TMessage& message);
    void ReflectToChild(TMessage& message, HWND child);
    // Gives the window the hook its class has in the control's style now (or none).
    void UpdateStyleHook();
    void ReleaseStyleHook();
    void AlignChildren();
    // The children read with a tab order take the places the text gave them, once all are read.
    void UpdateChildrenTabOrder();
    // The own frame's width on each side (Left, Top, Right, Bottom).
    TRect OwnFrameWidths() const;
    bool HasOwnFrame() const { return FBevelKind != bkNone || FBorderWidth > 0; }
    void OwnFrameChanged();
    // Takes the own frame from the client rectangle the system proposes.
    void ReserveOwnFrame(RECT& client) const;
    void PaintOwnFrame();
    // Ctl3D changed: the window takes its new border, the children that follow hear of it.
    void Ctl3DChanged();
    void ParentDoubleBufferedChanged();
    // The input method as ImeMode and ImeName ask, on getting the focus; undone on losing it.
    void ApplyIme();
    void ResetIme();
    // WM_GESTURE through CM_GESTURE; WM_GESTURENOTIFY with the gestures Touch asks for.
    bool HandleGesture(TMessage& message);
    void ConfigureGestures();

    std::vector<TControl*> FControls;
    std::vector<TWinControl*> FTabList;
    HWND FParentWindow = nullptr;
    bool FTabStop = false;
    // The tab order a text gave while this control is read; -1 once placed.
    int FReadTabOrder = -1;
    bool FDoubleBuffered = false;
    bool FFocusBeforeClick = false;
    bool FDockSite = false;
    TGetSiteInfoEvent FOnGetSiteInfo;
    TDockOverEvent FOnDockOver;
    TDockDropEvent FOnDockDrop;
    TUnDockEvent FOnUnDock;
    int FAlignLevel = 0;
    std::unique_ptr<TBrush> FBrush;
    std::unique_ptr<TPadding> FPadding;
    std::unique_ptr<TStyleHook> FStyleHook;
    // Hooks replaced while one of them was handling a message; freed once none is.
    std::vector<std::unique_ptr<TStyleHook>> FRetiredStyleHooks;
    int FStyleHookCalls = 0;
    bool FStyleHookFailed = false;
    TNotifyEvent FOnEnter, FOnExit;
    TKeyEvent FOnKeyDown, FOnKeyUp;
    TKeyPressEvent FOnKeyPress;
    TMouseActivateEvent FOnMouseActivate;
    bool FParentDoubleBuffered = true;
    TBevelEdges FBevelEdges{beLeft, beTop, beRight, beBottom};
    TBevelCut FBevelInner = bvRaised;
    TBevelCut FBevelOuter = bvLowered;
    TBevelKind FBevelKind = bkNone;
    TBevelWidth FBevelWidth = 1;
    TBorderWidth FBorderWidth = 0;
    TImeMode FImeMode = imDontCare;
    TImeName FImeName;
    // The keyboard layout ImeName replaced while the control has the focus; null when none.
    HKL FLayoutBeforeIme = nullptr;
    bool FImeDisabled = false;
};

// Runs paint with the control's canvas lent dc, taken back also when paint raises; false when paint
// freed the control.
bool PaintOnLentCanvas(TComponent* control, TCanvas* canvas, HDC dc, const std::function<void()>& paint);

// A window of the framework's own class with a canvas to paint on in Paint.
class TCustomControl : public TWinControl {
    TAVIN_CLASS(TCustomControl, TWinControl)
public:
    explicit TCustomControl(TComponent* owner);
    ~TCustomControl() override;
    TCanvas* Canvas() const { return FCanvas.get(); }

protected:
    virtual void Paint() {}
    void PaintWindow(HDC dc) override;

private:
    std::unique_ptr<TCanvas> FCanvas;
};

// A windowless control painted by its parent through WM_PAINT with the parent's DC.
class TGraphicControl : public TControl {
    TAVIN_CLASS(TGraphicControl, TControl)
public:
    explicit TGraphicControl(TComponent* owner);
    ~TGraphicControl() override;
    TCanvas* Canvas() const { return FCanvas.get(); }
    void WndProc(TMessage& message) override;

protected:
    virtual void Paint() {}

private:
    std::unique_ptr<TCanvas> FCanvas;
};

// The control under the mouse (for CM_MOUSEENTER/CM_MOUSELEAVE) and the one holding the capture.
// The text of any window (what a system control's inner edit holds, say).
String WindowTextOf(HWND wnd);
TControl* MouseControl();
TControl* CaptureControl();
void SetCaptureControl(TControl* control);
// Ends the press holding the mouse, before a modal loop or an error's box: the capture goes first,
// so that the window losing it ends the press it held, then the framework forgets any press left.
void EndMousePress();
// Drops a control that goes away from the mouse tracking (and ends a drag it takes part in).
void ForgetMouseControl(TControl* control);
// The mouse and capture messages of a control while a drag of its own runs: true when the drag
// took the message (the control then does not see it, or is gone).
bool HandleDragMessage(TControl* control, TMessage& message);
// A key the application's loop is about to dispatch: Escape ends a running drag without a drop
// and answers true (the key goes no further).
bool CancelDragByKey(const MSG& msg);
void ForgetDragControl(TControl* control);
// The control at a screen point: the framework window there, or its windowless child under the
// point; null when the point is over no framework window. Disabled windowless children count when
// allowDisabled.
TControl* FindDragTarget(TPoint pos, bool allowDisabled);
// The frames of windows not yet made are worked out once per pair of styles; a change of the
// system's settings (borders, captions) makes them be asked for again.
void ForgetWindowFrameSizes();
// Does the caption's accelerator (the letter after its first single '&'; "&&" is an ampersand)
// match the key, in either case?
bool IsAccel(Char key, const String& caption);

// Registers the control classes and the cursor names with the class registry.
void ControlsUnitInitialize();
void ControlsUnitFinalize();
inline constexpr TUnitStep ControlsUnit{"Controls", &ControlsUnitInitialize, &ControlsUnitFinalize};
