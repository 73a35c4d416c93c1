#pragma once
// A press holds the mouse capture from the button going down to its release. When the capture goes
// first (another window takes it, a window coming up cancels the mode, the control is hidden or
// disabled), what the press started ends then instead: the release may never come.
#include "Controls.h"

// Follows the presses of one control.
class TPressCapture {
public:
    // For the control's WndProc, before its own handling: answers true when the message took the
    // capture from a press before its release. The framework's click of the press is taken back
    // then, so that a release over the control later is no click. A control being hidden during a
    // press gives up the capture (the system leaves it with a hidden window), which comes back here
    // as the capture going.
    bool Lost(TWinControl& AControl, const TMessage& AMessage);

private:
    bool FPressed = false;
};

// A windowless control whose press shows (a pressed look). Its press holds the parent's capture,
// and the framework forgets the press without a word when another window takes that capture: the
// parent tells the control through EndChildPressOnCaptureLoss.
class IWindowlessPress {
public:
    // The press's capture went before its release: the press ends as a release off the control.
    virtual void PressCaptureLost() = 0;

protected:
    ~IWindowlessPress() = default;
};

// For a window control holding such controls, from its WndProc before the framework handles the
// message: when the capture goes to another window, the child whose press held it hears it. A host
// hidden during the press gives up the capture, as TPressCapture's control does.
void EndChildPressOnCaptureLoss(TWinControl& AHost, const TMessage& AMessage);

// Runs the handlers of a press (its OnMouseDown, a link it clicks); answers whether the press goes
// on: the control is still there and still holds the capture the press took. A handler that
// brought up a window, or took the capture, ended the press before it began.
template <class F>
bool PressGoesOn(TWinControl& AControl, F&& AHandlers)
{
    const HWND own = AControl.HandleIfAllocated();
    const bool held = own && GetCapture() == own;
    return AControl.Survives(AHandlers) && (!held || GetCapture() == own);
}

// The same for a windowless control, whose press holds its parent's capture: the control is still
// there and the press still holds that capture (the framework forgets the press when another
// window takes it).
template <class F>
bool WindowlessPressGoesOn(TControl& AControl, F&& AHandlers)
{
    const bool held = CaptureControl() == &AControl;
    return AControl.Survives(AHandlers) && (!held || CaptureControl() == &AControl);
}
