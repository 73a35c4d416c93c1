#pragma once
// Helpers of the in-process GUI tests: start the framework's units, pump the message loop, click
// and type as Windows would deliver it, read the focus, render controls offscreen and read pixels,
// answer message boxes, and feed form text to the form-resource reader.
#include <windows.h>

#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "Controls.h"

// Linking this file runs the units of the window framework (Graphics, Controls, Forms,
// StdCtrls, ExtCtrls, ComCtrls, Menus, ActnList) around the whole test program.

// Handles messages through the application's loop until condition holds or timeoutMs passes;
// returns the condition's last value.
bool PumpUntil(const std::function<bool()>& condition, int timeoutMs = 3000);
// Handles messages for about ms milliseconds.
void PumpFor(int ms);

// Shows the form and waits until it is the active window and stays so (Wine applies the X
// server's focus changes of windows shown or destroyed before a little later).
bool ShowActive(TCustomForm* form);
// A left click at the control's centre: WM_MOUSEACTIVATE sent, button down and up posted to the
// window under that point (the parent's for a windowless control), then the loop runs.
void ClickAt(TControl* control);
// The real pointer put on the control's client point.
void PointAt(TWinControl* control, TPoint point);
// Puts the pointer back in the desktop's corner when it ends: a pointer left over a form would
// make a later test's control hot, or be taken for one entering it.
struct TPointerBack {
    ~TPointerBack() { SetCursorPos(0, 0); }
};
// A mouse message posted to the control's window at its client point, with the real pointer put
// there first (Wine makes up moves from the real pointer, which must not undo the posted ones);
// keys are the message's button flags (MK_LBUTTON while the left button is held). Then the loop runs.
void MouseAt(TWinControl* control, UINT message, TPoint point, WPARAM keys = 0);
// A key pressed and released in the focused window (shift held when asked), through the loop.
void PressKey(WORD virtualKey, bool shift = false);
// Real input, delivered by the system as a user's: it changes the thread's key state, which a
// posted message does not, so a control that asks whether a button or key is still held sees the truth.
// The real pointer to the screen point, with a move the system delivers as it does the user's.
void RealMoveTo(TPoint screen);
// The real pointer to the control's client point (its centre when none is given).
void RealPointTo(TControl* control);
void RealPointTo(TControl* control, TPoint client);
// The real left button pressed or released where the pointer is: the system delivers it to the
// window that holds the capture, else to the one under the pointer. Then the loop runs.
void RealLeftButton(bool down);
// The real left button let go when it is still held (a window that came up may have taken the
// release already), then the loop runs.
void RealReleaseIfHeld();
// The same two without running the loop, for a timer that fires inside a loop of its own (a
// box's, a scroll bar's, a menu's).
void SendRealLeftButton(bool down);
void LetRealLeftButtonUp();
// A real left click (and a second one for a double click) at the control's centre, then the loop runs.
void RealClickAt(TControl* control);
void RealDoubleClickAt(TControl* control);
// Real keys: each of them pressed in order, then released in the reverse order (a chord such as
// {VK_CONTROL, 'S'}, or one key), then the loop runs.
void RealKeys(std::initializer_list<WORD> keys);
// The same without running the loop, for a timer that types inside a loop of its own.
void SendRealKeys(std::initializer_list<WORD> keys);
// The framework control holding the window focus; null when none.
TWinControl* FocusedControl();

// Keys for the next pop-up menu loop, queued before the loop starts: the loop reads the thread's
// queue.
void QueueKeys(std::initializer_list<WORD> keys);

// Down and Enter for a menu that opens within the next 300 ms, after messages handled before it
// opened (keys queued now would be read by those).
void ChooseFirstMenuItemLater();

// Ends a menu loop that the test's keys failed to end, so a fault fails instead of hanging.
class TMenuWatchdog {
public:
    TMenuWatchdog();
    ~TMenuWatchdog();
    TMenuWatchdog(const TMenuWatchdog&) = delete;
    TMenuWatchdog& operator=(const TMenuWatchdog&) = delete;

private:
    UINT_PTR FTimer;
};

// The control's window face (background and windowless children) painted into a 32-bit
// offscreen bitmap.
class TOffscreenImage {
public:
    explicit TOffscreenImage(TWinControl* control);
    ~TOffscreenImage();
    TOffscreenImage(const TOffscreenImage&) = delete;
    TOffscreenImage& operator=(const TOffscreenImage&) = delete;
    COLORREF Pixel(int x, int y) const;

private:
    HDC FDC = nullptr;
    HBITMAP FBitmap = nullptr;
    HGDIOBJ FOld = nullptr;
};

// The rows of the area from the first to the last that hold ink (the pixels the predicate takes).
int InkRows(const TRect& area, const std::function<bool(int x, int y)>& inked);
// The ink height of the text drawn in a plain font of the face, points and style on this screen:
// how tall a user sees a text set in those points.
int PlainTextInkHeight(const String& text, const String& face, int points, TFontStyles style = {});
// How far the ink of a font held in the pixels of a 96-DPI design may stand from the plain font's of
// the same points: the design holds whole pixels (13 for 10 points, not 13.3), which scaled may draw
// a pixel smaller, and smoothed text may gain or lose a faint row.
constexpr int DesignInkTolerance = 2;

// Runs the change and answers whether it painted the control again or asked for it, in its own
// window or, for a windowless control, in its parent's; what waited there before is forgotten.
bool ChangeRepaints(TControl* control, const std::function<void()>& change);

// The height of a line of the font: its cells, as the system stacks lines of it.
int FontLineHeight(TFont* font);

// The message box (a dialog window) this thread shows; null when none.
HWND ShownMessageBox();

// Answers the next message box of this thread with its default button, keeping its text.
class TMessageBoxAnswerer {
public:
    TMessageBoxAnswerer();
    ~TMessageBoxAnswerer();
    TMessageBoxAnswerer(const TMessageBoxAnswerer&) = delete;
    TMessageBoxAnswerer& operator=(const TMessageBoxAnswerer&) = delete;
    int Count() const;
    // The text of the last box answered.
    String LastText() const;
};

// While it lives, a real left button held as a message box of this thread comes up is let go in
// the box, as a user lets go of a press to answer it (the box's loop takes the release).
class TReleaseInBox {
public:
    TReleaseInBox();
    ~TReleaseInBox();
    TReleaseInBox(const TReleaseInBox&) = delete;
    TReleaseInBox& operator=(const TReleaseInBox&) = delete;
};

// Two forms of the program side by side, both shown: the main one with a button that counts its
// clicks, the second one with an edit. What a box of the program must hold.
class TButton;
class TEdit;
class TForm;
class TTwoForms {
public:
    TTwoForms();
    ~TTwoForms();
    TTwoForms(const TTwoForms&) = delete;
    TTwoForms& operator=(const TTwoForms&) = delete;
    // The centre of the main form's button on the screen.
    TPoint ButtonCentre() const;

    TForm* Main;
    TForm* Second;
    TButton* Button;
    TEdit* Edit;
    int Clicks = 0;
};

// While it lives, the next box (a dialog window) of this thread is looked at from inside its own
// loop: which of the watched windows it left enabled and who owns it are noted, a real left click
// goes to the screen point (a user trying a form behind the box), and once the system has taken
// the click, the box is answered with OK.
class TBoxHoldProbe {
public:
    TBoxHoldProbe(std::vector<HWND> watched, TPoint clickAt);
    ~TBoxHoldProbe();
    TBoxHoldProbe(const TBoxHoldProbe&) = delete;
    TBoxHoldProbe& operator=(const TBoxHoldProbe&) = delete;
    bool Seen() const { return FSeen; }
    // The watched windows that were enabled while the box was up.
    int EnabledMeanwhile() const { return FEnabled; }
    HWND Owner() const { return FOwner; }
    // The box is gone after it was seen.
    bool Answered() const { return FSeen && !ShownMessageBox(); }

private:
    static void CALLBACK Tick(HWND, UINT, UINT_PTR timer, DWORD);
    std::vector<HWND> FWatched;
    TPoint FClickAt;
    bool FSeen = false;
    int FEnabled = 0;
    HWND FOwner = nullptr;
    UINT_PTR FTimer = 0;
};

// Form resources by class name, given as form text; other classes are still read from the program.
void SetFormTexts(std::map<String, std::string> texts);
