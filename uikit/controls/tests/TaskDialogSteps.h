#pragma once
// Steps run on the kit's dialog form while its modal loop runs.
#include <windows.h>

#include <functional>
#include <vector>

#include "TaskDialog.h"

// Runs the steps one after another from the dialog's own modal loop, each on a later tick than the
// one before, while the dialog form is shown: what a step sets in motion (a close) happens before the
// next one runs. Answers what Execute answered and how many steps ran.
struct TStepRun {
    int Result = 0;
    size_t StepsRun = 0;
};

inline TStepRun RunSteps(TCustomRurTaskDialog& dialog, std::vector<std::function<void(TRurMessageForm&)>> steps)
{
    static TCustomRurTaskDialog* running = nullptr;
    static std::vector<std::function<void(TRurMessageForm&)>>* pending = nullptr;
    static size_t done = 0;
    running = &dialog;
    pending = &steps;
    done = 0;
    const UINT_PTR timer = SetTimer(nullptr, 0, 100, [](HWND, UINT, UINT_PTR, DWORD) {
        TRurMessageForm* form = running->DialogForm();
        if (!form || !IsWindowVisible(form->Handle()) || GetActiveWindow() != form->Handle() ||
            done >= pending->size())
            return;
        (*pending)[done++](*form);
    });
    TStepRun run;
    run.Result = dialog.Execute();
    run.StepsRun = done;
    KillTimer(nullptr, timer);
    return run;
}
