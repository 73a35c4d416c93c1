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

struct TStepRunner {
    static inline TCustomRurTaskDialog* Running = nullptr;
    static inline std::vector<std::function<void(TRurMessageForm&)>>* Pending = nullptr;
    static inline size_t Done = 0;

    // A named callback: a lambda does not convert to the system's calling convention in 32-bit builds.
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD)
    {
        TRurMessageForm* form = Running->DialogForm();
        if (!form || !IsWindowVisible(form->Handle()) || GetActiveWindow() != form->Handle() ||
            Done >= Pending->size())
            return;
        (*Pending)[Done++](*form);
    }
};

inline TStepRun RunSteps(TCustomRurTaskDialog& dialog, std::vector<std::function<void(TRurMessageForm&)>> steps)
{
    TStepRunner::Running = &dialog;
    TStepRunner::Pending = &steps;
    TStepRunner::Done = 0;
    const UINT_PTR timer = SetTimer(nullptr, 0, 100, TStepRunner::Tick);
    TStepRun run;
    run.Result = dialog.Execute();
    run.StepsRun = TStepRunner::Done;
    KillTimer(nullptr, timer);
    return run;
}
