// The rich edit's zoom and its notifications as events.
#include <algorithm>

#include "ComCtrls.h"

#include <richedit.h>

// Keeps the rich edit's zoom as a percentage and turns the control's notifications into events.
// WndProc offers a CN_NOTIFY to Notify first, and a code that Notify does not answer goes on to
// TMemo.
int TCustomRichEdit::Zoom() const
{
    if (!FHandle)
        return FZoom;
    int numerator = 0, denominator = 0;
    SendMessageW(FHandle, EM_GETZOOM, reinterpret_cast<WPARAM>(&numerator), reinterpret_cast<LPARAM>(&denominator));
    // A ratio of 3 to 2 reads as 150; 0 to 0 is the control's unzoomed state and reads as 100.
    return numerator > 0 && denominator > 0 ? MulDiv(numerator, 100, denominator) : 100;
}

// 1/64 is 1.5625 percent, so 2 is the lowest whole percentage. Without a window the value waits
// for CreateHandleState.
void TCustomRichEdit::SetZoom(int value)
{
    // The control magnifies between 1/64 and 64 times.
    FZoom = std::clamp(value, 2, 6400);
    if (FHandle)
        SendMessageW(FHandle, EM_SETZOOM, static_cast<WPARAM>(FZoom), 100);
}

void TCustomRichEdit::WndProc(TMessage& message)
{
    if (message.Msg == CN_NOTIFY && Notify(*TWMNotify(message).NMHdr, message.Result))
        return;
    TMemo::WndProc(message);
}

bool TCustomRichEdit::Notify(const NMHDR& header, LRESULT& result)
{
    switch (header.code) {
    case EN_SELCHANGE:
        result = 0;
        FOnSelectionChange(this);
        return true;
    case EN_PROTECTED: {
        const CHARRANGE range = reinterpret_cast<const ENPROTECTED&>(header).chrg;
        // Refused unless the handler allows it: the control takes a nonzero answer as a no.
        bool allow = false;
        FOnProtectChange(this, static_cast<int>(range.cpMin), static_cast<int>(range.cpMax), allow);
        result = allow ? 0 : 1;
        return true;
    }
    case EN_REQUESTRESIZE:
        result = 0;
        FOnResizeRequest(this, FromWinRect(reinterpret_cast<const REQRESIZE&>(header).rc));
        return true;
    case EN_SAVECLIPBOARD: {
        const auto& clipboard = reinterpret_cast<const ENSAVECLIPBOARD&>(header);
        bool save = true;
        FOnSaveClipboard(this, static_cast<int>(clipboard.cObjectCount), static_cast<int>(clipboard.cch), save);
        result = save ? 0 : 1;
        return true;
    }
    default:
        return false;
    }
}
