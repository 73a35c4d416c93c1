#pragma once
// The painters' colours are the whole program's: a test that sets them puts them back, so that
// the tests after it (in any order) find them as the program started.
#include "RurGraphics.h"

class TPainterColoursKept {
public:
    TPainterColoursKept() = default;
    TPainterColoursKept(const TPainterColoursKept&) = delete;
    TPainterColoursKept& operator=(const TPainterColoursKept&) = delete;
    ~TPainterColoursKept()
    {
        GraphicsGlyphColor = FGlyph;
        GraphicsButtonFocusedBorderColor = FFocusedBorder;
        GraphicsButtonFocusedColor = FFocused;
        GraphicsButtonDisabledBorderColor = FDisabledBorder;
        GraphicsButtonDisabledColor = FDisabled;
        GraphicsButtonBorderColor = FBorder;
        GraphicsButtonColor = FFace;
    }

private:
    TColor FGlyph = GraphicsGlyphColor;
    TColor FFocusedBorder = GraphicsButtonFocusedBorderColor;
    TColor FFocused = GraphicsButtonFocusedColor;
    TColor FDisabledBorder = GraphicsButtonDisabledBorderColor;
    TColor FDisabled = GraphicsButtonDisabledColor;
    TColor FBorder = GraphicsButtonBorderColor;
    TColor FFace = GraphicsButtonColor;
};
