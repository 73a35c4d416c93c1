#pragma once
// The colours of a system list or tree view that its style hook replaces with the style's while
// it lasts. The view's own colours (what it had as the hook came, or what the program asked for
// since) go back to it when the hook goes, so a style that goes takes its colours with it.
#include <initializer_list>
#include <vector>

#include "Graphics.h"
#include "Messages.h"

class TscViewColours {
public:
    enum class TKind { Background, Text };
    struct TColourMessages {
        UINT Get, Set;
        TKind Kind;
    };
    explicit TscViewColours(std::initializer_list<TColourMessages> messages);

    // Keeps the view's own colours and gives it the style's.
    void TakeOver(HWND view, TColor background, TColor text);
    // The message asks the view to take a colour.
    bool Sets(UINT msg) const;
    // A colour the view is asked to take: kept as its own, and the style's goes in its place.
    void Replace(TMessage& message, TColor background, TColor text);
    void GiveBack(HWND view) const;

private:
    struct TColour {
        TColourMessages Messages;
        LPARAM Own = 0;
    };
    static LPARAM StyleValue(const TColour& colour, TColor background, TColor text);
    std::vector<TColour> FColours;
};
