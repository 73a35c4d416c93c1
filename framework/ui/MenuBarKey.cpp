// The controls that take their form's system menu key.
#include "MenuBarKey.h"

#include "Forms.h"
#include "JoinedList.h"

namespace {

TJoinedList<TWinControl>& MenuBarControls()
{
    // Being local to the function, the list is built on first use, so a control can register at
    // any time.
    static TJoinedList<TWinControl> controls;
    return controls;
}

} // namespace

void RegisterMenuBarControl(TWinControl* control) { MenuBarControls().Join(control); }

void UnregisterMenuBarControl(TWinControl* control) { MenuBarControls().Leave(control); }

bool OfferMenuKey(TCustomForm* form, TMessage& message)
{
    return MenuBarControls().OfferUntilTaken([&](TWinControl* control) {
        // Controls on other forms and hidden ones are passed over; a control that leaves Result at
        // 0 lets the next one be asked.
        if (control->GetParentForm() != form || !control->Showing())
            return false;
        control->Perform(message);
        return message.Result != 0;
    });
}
