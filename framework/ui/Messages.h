#pragma once
// The framework's message record, its typed views, and the private message numbers of the window
// framework (one header for all of them).
#include "WinApiNames.h"

#include "System.h"
#include "Types.h"
#include "WideText.h"

// One window message as the controls see it: the typed views below reinterpret the same record.
struct TMessage {
    UINT Msg = 0;
    WPARAM WParam = 0;
    LPARAM LParam = 0;
    LRESULT Result = 0;

    WORD WParamLo() const { return LOWORD(WParam); }
    WORD WParamHi() const { return HIWORD(WParam); }
    WORD LParamLo() const { return LOWORD(LParam); }
    WORD LParamHi() const { return HIWORD(LParam); }
};

// Mouse messages: client coordinates (signed) and the key state.
struct TWMMouse {
    explicit TWMMouse(const TMessage& m)
        : Keys(static_cast<int>(m.WParam)), XPos(static_cast<short>(LOWORD(m.LParam))),
          YPos(static_cast<short>(HIWORD(m.LParam)))
    {
    }
    TPoint Pos() const { return {XPos, YPos}; }
    int Keys;
    int XPos;
    int YPos;
};

// Key messages: the virtual key (or character) and the key data.
struct TWMKey {
    explicit TWMKey(const TMessage& m) : CharCode(static_cast<Word>(m.WParam)), KeyData(static_cast<int>(m.LParam)) {}
    Word CharCode;
    int KeyData;
};

// A handle or a pointer handed over in a parameter: the one place it becomes a number. Readers
// take it back through the typed view of their message below, never by a cast of their own.
template <class T>
WPARAM WParamOf(T* value)
{
    return reinterpret_cast<WPARAM>(value);
}
template <class T>
LPARAM LParamOf(T* value)
{
    return reinterpret_cast<LPARAM>(value);
}

// A text handed in a parameter (a task dialog's link, WM_SETTEXT): the characters up to its end.
inline String ParamText(LPARAM value) { return FromWidePtr(reinterpret_cast<const wchar_t*>(value)); }

// WM_PAINT, and the private paint-into messages: a device context given by the sender (WParam)
// or none (the window's own BeginPaint).
struct TWMPaint {
    explicit TWMPaint(const TMessage& m) : DC(reinterpret_cast<HDC>(m.WParam)) {}
    HDC DC;
};

// WM_ERASEBKGND, WM_PRINT and WM_PRINTCLIENT: the device context to draw into.
struct TWMEraseBkgnd {
    explicit TWMEraseBkgnd(const TMessage& m) : DC(reinterpret_cast<HDC>(m.WParam)) {}
    HDC DC;
};

// WM_CTLCOLOR... and their reflections (CN_CTLCOLOR...): the child's device context and window.
struct TWMCtlColor {
    explicit TWMCtlColor(const TMessage& m)
        : ChildDC(reinterpret_cast<HDC>(m.WParam)), ChildWnd(reinterpret_cast<HWND>(m.LParam))
    {
    }
    HDC ChildDC;
    HWND ChildWnd;
};

// WM_NOTIFY and CN_NOTIFY: the header every notification starts with; the code in it says which
// structure the whole notification is.
struct TWMNotify {
    explicit TWMNotify(const TMessage& m) : NMHdr(reinterpret_cast<NMHDR*>(m.LParam)) {}
    NMHDR* NMHdr;
    // The notification as the structure its code names (NMTOOLBARW for TBN_DROPDOWN, ...).
    template <class T>
    T* Notification() const
    {
        return reinterpret_cast<T*>(NMHdr);
    }
};

// WM_DRAWITEM and CN_DRAWITEM: what to draw (WParam: the control's id, 0 for a menu).
struct TWMDrawItem {
    explicit TWMDrawItem(const TMessage& m)
        : Ctl(static_cast<UINT>(m.WParam)), DrawItemStruct(reinterpret_cast<DRAWITEMSTRUCT*>(m.LParam))
    {
    }
    UINT Ctl;
    DRAWITEMSTRUCT* DrawItemStruct;
};

// WM_MEASUREITEM and CN_MEASUREITEM: the item whose size the sender asks for.
struct TWMMeasureItem {
    explicit TWMMeasureItem(const TMessage& m) : MeasureItemStruct(reinterpret_cast<MEASUREITEMSTRUCT*>(m.LParam)) {}
    MEASUREITEMSTRUCT* MeasureItemStruct;
};

// WM_WINDOWPOSCHANGING (may be changed) and WM_WINDOWPOSCHANGED.
struct TWMWindowPosMsg {
    explicit TWMWindowPosMsg(const TMessage& m) : WindowPos(reinterpret_cast<WINDOWPOS*>(m.LParam)) {}
    WINDOWPOS* WindowPos;
};

// WM_MOUSEWHEEL and CM_MOUSEWHEEL: the key flags, the turn (WHEEL_DELTA a notch, negative towards
// the user) and the pointer on the screen.
struct TWMMouseWheel {
    explicit TWMMouseWheel(const TMessage& m)
        : Keys(LOWORD(m.WParam)), WheelDelta(static_cast<short>(HIWORD(m.WParam))),
          XPos(static_cast<short>(LOWORD(m.LParam))), YPos(static_cast<short>(HIWORD(m.LParam)))
    {
    }
    TPoint Pos() const { return {XPos, YPos}; }
    WPARAM Keys;
    int WheelDelta;
    int XPos;
    int YPos;
};

// WM_NCCALCSIZE: the proposed window rectangle that the answer turns into the client rectangle;
// with CalcValidRects the full record (whose first rectangle it is), else that rectangle alone.
struct TWMNCCalcSize {
    explicit TWMNCCalcSize(const TMessage& m)
        : CalcValidRects(m.WParam != 0), Rect(*reinterpret_cast<RECT*>(m.LParam)),
          CalcSizeParams(CalcValidRects ? reinterpret_cast<NCCALCSIZE_PARAMS*>(m.LParam) : nullptr)
    {
    }
    bool CalcValidRects;
    RECT& Rect;
    NCCALCSIZE_PARAMS* CalcSizeParams;
};

// WM_GETMINMAXINFO: the sizes the window may take (changed by the answer).
struct TWMGetMinMaxInfo {
    explicit TWMGetMinMaxInfo(const TMessage& m) : MinMaxInfo(reinterpret_cast<MINMAXINFO*>(m.LParam)) {}
    MINMAXINFO* MinMaxInfo;
};

// WM_CAPTURECHANGED: the window that gets the mouse capture (null when none does).
struct TWMCaptureChanged {
    explicit TWMCaptureChanged(const TMessage& m) : Wnd(reinterpret_cast<HWND>(m.LParam)) {}
    HWND Wnd;
};

// WM_PARENTNOTIFY: what happened to a child (Event); for WM_CREATE and WM_DESTROY the child's window.
struct TWMParentNotify {
    explicit TWMParentNotify(const TMessage& m)
        : Event(LOWORD(m.WParam)),
          ChildWnd(Event == WM_CREATE || Event == WM_DESTROY ? reinterpret_cast<HWND>(m.LParam) : nullptr)
    {
    }
    UINT Event;
    HWND ChildWnd;
};

// WM_MENUSELECT: the item (or the submenu's position) selected in a menu, its flags (0xFFFF with
// no menu: the menu closed).
struct TWMMenuSelect {
    explicit TWMMenuSelect(const TMessage& m) : TWMMenuSelect(m.WParam, m.LParam) {}
    TWMMenuSelect(WPARAM wParam, LPARAM lParam)
        : IDItem(LOWORD(wParam)), MenuFlag(HIWORD(wParam)), Menu(reinterpret_cast<HMENU>(lParam))
    {
    }
    UINT IDItem;
    UINT MenuFlag;
    HMENU Menu;
};

// WM_INITMENU and WM_INITMENUPOPUP: the menu about to open.
struct TWMInitMenu {
    explicit TWMInitMenu(const TMessage& m) : Menu(reinterpret_cast<HMENU>(m.WParam)) {}
    HMENU Menu;
};

// WM_ENTERIDLE: what runs a modal loop (MSGF_MENU, MSGF_DIALOGBOX) and its window.
struct TWMEnterIdle {
    explicit TWMEnterIdle(const TMessage& m)
        : Source(static_cast<UINT>(m.WParam)), IdleWnd(reinterpret_cast<HWND>(m.LParam))
    {
    }
    UINT Source;
    HWND IdleWnd;
};

// A private message that names a window in WParam (sent with WParamOf(window)).
struct TWMWindowParam {
    explicit TWMWindowParam(const TMessage& m) : Wnd(reinterpret_cast<HWND>(m.WParam)) {}
    HWND Wnd;
};

// The message a get-message (WH_GETMESSAGE) or message-filter (WH_MSGFILTER) hook is handed; the
// hook may change it.
inline MSG& HookMessage(LPARAM lParam) { return *reinterpret_cast<MSG*>(lParam); }

// Base of the framework's notifications between controls. The numbers are fixed: components
// written against the framework compare and send them as plain numbers.
constexpr UINT CM_BASE = 0xB000;
constexpr UINT CM_ACTIVATE = CM_BASE + 0;             // a form became the active form
constexpr UINT CM_DEACTIVATE = CM_BASE + 1;           // a form stopped being the active form
constexpr UINT CM_DIALOGKEY = CM_BASE + 5;            // Tab, Enter, Escape...: WParam key; Result 1 = used
constexpr UINT CM_DIALOGCHAR = CM_BASE + 6;           // Alt+character for accelerators; Result 1 = used
constexpr UINT CM_FOCUSCHANGED = CM_BASE + 7;         // LParam: the control that now has the focus
constexpr UINT CM_PARENTFONTCHANGED = CM_BASE + 8;    // the parent's font changed
constexpr UINT CM_PARENTCOLORCHANGED = CM_BASE + 9;   // the parent's colour changed
constexpr UINT CM_HITTEST = CM_BASE + 10;             // is the client point (LParam) part of the control
constexpr UINT CM_VISIBLECHANGED = CM_BASE + 11;      // Visible changed
constexpr UINT CM_ENABLEDCHANGED = CM_BASE + 12;      // Enabled changed
constexpr UINT CM_COLORCHANGED = CM_BASE + 13;        // Color changed
constexpr UINT CM_FONTCHANGED = CM_BASE + 14;         // Font changed
constexpr UINT CM_CURSORCHANGED = CM_BASE + 15;       // Cursor changed
constexpr UINT CM_CTL3DCHANGED = CM_BASE + 16;        // Ctl3D changed
constexpr UINT CM_PARENTCTL3DCHANGED = CM_BASE + 17;  // the parent's Ctl3D changed
constexpr UINT CM_TEXTCHANGED = CM_BASE + 18;         // Caption / Text changed
constexpr UINT CM_MOUSEENTER = CM_BASE + 19;          // the mouse came over the control
constexpr UINT CM_MOUSELEAVE = CM_BASE + 20;          // the mouse left the control
constexpr UINT CM_MENUCHANGED = CM_BASE + 21;         // the form's menu changed
constexpr UINT CM_BUTTONPRESSED = CM_BASE + 24;       // a radio button was checked: WParam group index
constexpr UINT CM_SHOWINGCHANGED = CM_BASE + 25;      // the window's showing state must be brought up to date
constexpr UINT CM_ENTER = CM_BASE + 26;               // the control got the focus within its form
constexpr UINT CM_EXIT = CM_BASE + 27;                // the control lost the focus within its form
constexpr UINT CM_DESIGNHITTEST = CM_BASE + 28;       // does a click at the client point (LParam) go to the control at design time
constexpr UINT CM_WANTSPECIALKEY = CM_BASE + 30;      // does the control want this Tab/arrow/Enter key itself
constexpr UINT CM_CHILDKEY = CM_BASE + 31;            // a child saw a key first: LParam the child
constexpr UINT CM_RELEASE = CM_BASE + 33;             // posted by TCustomForm::Release: free the form now
constexpr UINT CM_SYSCOLORCHANGE = CM_BASE + 35;      // the system colours changed
constexpr UINT CM_SHOWHINTCHANGED = CM_BASE + 36;     // ShowHint changed
constexpr UINT CM_PARENTSHOWHINTCHANGED = CM_BASE + 37; // the parent's ShowHint changed
constexpr UINT CM_CONTROLLISTCHANGE = CM_BASE + 44;   // a child is about to be inserted or was removed
constexpr UINT CM_HINTSHOW = CM_BASE + 48;            // a hint is about to show: LParam THintInfo* (may be changed); Result 1 refuses
constexpr UINT CM_RECREATEWND = CM_BASE + 51;         // a property that CreateParams reads changed: re-create the window
constexpr UINT CM_SYSFONTCHANGED = CM_BASE + 53;      // the system's window fonts or sizes changed
constexpr UINT CM_CONTROLCHANGE = CM_BASE + 54;       // a child was inserted (WParam control, LParam 1) or removed (0)
constexpr UINT CM_PARENTBIDIMODECHANGED = CM_BASE + 60; // the parent's BiDiMode changed
constexpr UINT CM_BIDIMODECHANGED = CM_BASE + 61;     // BiDiMode changed
constexpr UINT CM_MOUSEWHEEL = CM_BASE + 67;          // the wheel turned over the control: WParam as WM_MOUSEWHEEL; Result 1 = used
constexpr UINT CM_STYLECHANGED = CM_BASE + 81;        // the style that paints the control changed (or its StyleElements)
constexpr UINT CM_GESTURE = CM_BASE + 82;             // a touch gesture reached the control: LParam TGestureEventInfo*; Result 1 = used
constexpr UINT CM_PARENTDOUBLEBUFFEREDCHANGED = CM_BASE + 83; // the parent's DoubleBuffered changed

// Messages the parent reflects back to the child window they concern (CN_ = CN_BASE + WM_).
constexpr UINT CN_BASE = 0xBC00;
constexpr UINT CN_COMMAND = CN_BASE + WM_COMMAND;
constexpr UINT CN_NOTIFY = CN_BASE + WM_NOTIFY;
constexpr UINT CN_CTLCOLORMSGBOX = CN_BASE + WM_CTLCOLORMSGBOX;
constexpr UINT CN_CTLCOLOREDIT = CN_BASE + WM_CTLCOLOREDIT;
constexpr UINT CN_CTLCOLORLISTBOX = CN_BASE + WM_CTLCOLORLISTBOX;
constexpr UINT CN_CTLCOLORBTN = CN_BASE + WM_CTLCOLORBTN;
constexpr UINT CN_CTLCOLORDLG = CN_BASE + WM_CTLCOLORDLG;
constexpr UINT CN_CTLCOLORSTATIC = CN_BASE + WM_CTLCOLORSTATIC;
constexpr UINT CN_CTLCOLORSCROLLBAR = CN_BASE + WM_CTLCOLORSCROLLBAR;
constexpr UINT CN_DRAWITEM = CN_BASE + WM_DRAWITEM;
constexpr UINT CN_MEASUREITEM = CN_BASE + WM_MEASUREITEM;
constexpr UINT CN_HSCROLL = CN_BASE + WM_HSCROLL;
constexpr UINT CN_VSCROLL = CN_BASE + WM_VSCROLL;
constexpr UINT CN_KEYDOWN = CN_BASE + WM_KEYDOWN;   // the loop asks the focused control first
constexpr UINT CN_SYSKEYDOWN = CN_BASE + WM_SYSKEYDOWN;
constexpr UINT CN_CHAR = CN_BASE + WM_CHAR;
constexpr UINT CN_SYSCHAR = CN_BASE + WM_SYSCHAR;

// Timers of the application's hidden window.
constexpr UINT_PTR HintShowTimer = 1; // the mouse rested on a control with a hint for HintPause
constexpr UINT_PTR HintHideTimer = 2; // the hint has been shown for HintHidePause
