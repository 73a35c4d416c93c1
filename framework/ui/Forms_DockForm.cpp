// The tool window a docking control floats in.
#include "Forms.h"

#include <vector>

#include "ChildWalk.h"

TCustomDockForm::TCustomDockForm(TComponent* owner) : TCustomForm(owner)
{
    SetBorderStyle(bsSizeToolWin);
    SetBorderIcons({biSystemMenu});
    // The drop places the window: showing it leaves it there.
    SetPosition(poDesigned);
}

void TCustomDockForm::WndProc(TMessage& message)
{
    TCustomForm::WndProc(message);
    // The floating control left (docked elsewhere, or freed): nothing is left to show. A window
    // going with its owner has nothing to do.
    if (message.Msg == CM_CONTROLCHANGE && !TCMControlChange(message).Inserting &&
        !ComponentState().Contains(csDestroying)) {
        Hide();
        Release();
    }
}

void TCustomDockForm::AlignControls(TControl*, TRect& rect)
{
    // The floating control fills the window, whatever its Align.
    std::vector<TControl*> children;
    for (int i = 0; i < ControlCount(); ++i)
        children.push_back(Controls(i));
    WalkChildrenWatched(*this, children,
                        [&rect](TControl* c) { c->SetBounds(rect.Left, rect.Top, rect.Width(), rect.Height()); });
}

void TCustomDockForm::DoClose(TCloseAction& action)
{
    TCustomForm::DoClose(action);
    if (action != caHide || ControlCount() == 0)
        return;
    // Hiding the control hides this window; the close has nothing left to do.
    action = caNone;
    Controls(0)->Hide();
}
