#pragma once
// Controls that take part in their form's shortcut handling: a key that the form's own menu and
// action lists leave is offered to them, in the order they joined, until one runs it (a toolbar
// standing as the form's menu bar runs its menu's shortcuts so). A control leaves before it goes.
class TCustomForm;
struct TMessage;

class IFormShortCutTaker {
public:
    // The form whose keys it takes; null while it takes none.
    virtual TCustomForm* ShortCutForm() const = 0;
    // Runs what the key (a key-down message, the shift state read from the keyboard) is the
    // shortcut of; true when something ran.
    virtual bool TakeShortCut(const TMessage& key) = 0;

protected:
    ~IFormShortCutTaker() = default;
};

void JoinFormShortCuts(IFormShortCutTaker* taker);
void LeaveFormShortCuts(IFormShortCutTaker* taker);
// Offers the key to the takers of the form; true when one ran it.
bool OfferFormShortCut(TCustomForm* form, const TMessage& key);
