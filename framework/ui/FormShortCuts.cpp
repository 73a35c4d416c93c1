// The controls that take part in their form's shortcut handling.
#include "FormShortCuts.h"

#include "JoinedList.h"

namespace {

TJoinedList<IFormShortCutTaker>& ShortCutTakers()
{
    // Built on the first call, so a control that joins during static initialization still finds a
    // constructed list.
    static TJoinedList<IFormShortCutTaker> takers;
    return takers;
}

} // namespace

void JoinFormShortCuts(IFormShortCutTaker* taker) { ShortCutTakers().Join(taker); }

void LeaveFormShortCuts(IFormShortCutTaker* taker) { ShortCutTakers().Leave(taker); }

bool OfferFormShortCut(TCustomForm* form, const TMessage& key)
{
    // The form is compared first, so a taker of another form, or one answering null, never gets to
    // run the key.
    return ShortCutTakers().OfferUntilTaken(
        [&](IFormShortCutTaker* taker) { return taker->ShortCutForm() == form && taker->TakeShortCut(key); });
}
