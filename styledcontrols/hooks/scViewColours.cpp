/*
 * Swaps a view's colours for a style's through window messages and remembers the ones replaced, so
 * that GiveBack can return them. TakeOver has to run first, as the remembered values start at 0.
 */
#include "scViewColours.h"

TscViewColours::TscViewColours(std::initializer_list<TColourMessages> messages)
{
    for (const TColourMessages& m : messages)
        FColours.push_back({m});
}

LPARAM TscViewColours::StyleValue(const TColour& colour, TColor background, TColor text)
{
    return static_cast<LPARAM>(ColorToRGB(colour.Messages.Kind == TKind::Background ? background : text));
}

void TscViewColours::TakeOver(HWND view, TColor background, TColor text)
{
    for (TColour& colour : FColours) {
        // Read before the style's colour is set; a tree view answers -1 for its default colour,
        // and -1 sent back restores it.
        colour.Own = SendMessageW(view, colour.Messages.Get, 0, 0);
        SendMessageW(view, colour.Messages.Set, 0, StyleValue(colour, background, text));
    }
}

bool TscViewColours::Sets(UINT msg) const
{
    for (const TColour& colour : FColours)
        if (colour.Messages.Set == msg)
            return true;
    return false;
}

void TscViewColours::Replace(TMessage& message, TColor background, TColor text)
{
    for (TColour& colour : FColours)
        if (colour.Messages.Set == message.Msg) {
            // Saved before LParam is overwritten.
            colour.Own = message.LParam;
            message.LParam = StyleValue(colour, background, text);
        }
}

void TscViewColours::GiveBack(HWND view) const
{
    for (const TColour& colour : FColours)
        SendMessageW(view, colour.Messages.Set, 0, colour.Own);
}
