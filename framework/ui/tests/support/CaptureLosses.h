#pragma once
// The ways a press loses the mouse capture before its release, for the tests of the controls whose
// presses hold it, and a press that loses it each way.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <vector>

#include "Controls.h"
#include "GuiTestSupport.h"

// Take takes the capture from the control, after the press or from the press's own handler;
// Restore puts the control and the capture back as they were (shown, enabled, held by no window).
struct TCaptureLoss {
    const char* Way;
    bool FromPressHandler;
    std::function<void(TWinControl& control)> Take;
    std::function<void(TWinControl& control)> Restore;
};

inline void ShowMessageBoxOver(TWinControl& control)
{
    TMessageBoxAnswerer answerer;
    MessageBoxW(GetAncestor(control.Handle(), GA_ROOT), L"Up", L"Box", MB_OK);
}

inline const std::vector<TCaptureLoss>& CaptureLosses()
{
    static const std::vector<TCaptureLoss> losses = {
        {"another window takes it", false,
         [](TWinControl& control) { SetCapture(GetAncestor(control.Handle(), GA_ROOT)); },
         [](TWinControl&) { ReleaseCapture(); }},
        {"the capture released", false, [](TWinControl&) { ReleaseCapture(); }, [](TWinControl&) {}},
        {"the mode cancelled", false,
         [](TWinControl& control) { SendMessageW(control.Handle(), WM_CANCELMODE, 0, 0); }, [](TWinControl&) {}},
        {"a message box comes up", false, ShowMessageBoxOver, [](TWinControl&) {}},
        {"a message box comes up from the press's handler", true, ShowMessageBoxOver, [](TWinControl&) {}},
        {"the control hidden", false, [](TWinControl& control) { control.SetVisible(false); },
         [](TWinControl& control) { control.SetVisible(true); }},
        {"the control disabled", false, [](TWinControl& control) { control.SetEnabled(false); },
         [](TWinControl& control) { control.SetEnabled(true); }},
    };
    return losses;
}

// Presses the control (press posts the press and lets the loop handle it) and takes the capture
// away as the loss says; things are put back afterwards. A loss from the press's handler comes from
// the handler of pressed: the control itself, or the windowless child of it that the press is on.
inline void PressAndLoseCapture(const TCaptureLoss& loss, TWinControl& control, const std::function<void()>& press,
                                TControl* pressed = nullptr)
{
    TControl& handlerHolder = pressed ? *pressed : control;
    const TMouseEvent handlerBefore = handlerHolder.OnMouseDown();
    if (loss.FromPressHandler)
        handlerHolder.SetOnMouseDown([&](TObject*, TMouseButton, TShiftState, int, int) { loss.Take(control); });
    press();
    handlerHolder.SetOnMouseDown(handlerBefore);
    if (!loss.FromPressHandler) {
        EXPECT_EQ(GetCapture(), control.Handle()) << "the press holds the capture";
        loss.Take(control);
    }
    loss.Restore(control);
    PumpFor(30);
}
