#pragma once
// The kit's rich edit, whose text colour follows the style, and its style hook: the scrolling
// hook with the style's edit colours forced onto the background and the character formats.
#include "ComCtrls.h"
#include "scScrollingStyleHook.h"

class TscRichEdit : public TCustomRichEdit {
    TAVIN_PUBLISHED_CLASS(TscRichEdit, TCustomRichEdit)
public:
    explicit TscRichEdit(TComponent* owner);
    // Whether the background and the text take the active style's colours.
    bool StyleColors() const { return FStyleColors; }
    void SetStyleColors(bool value) { FStyleColors = value; }
    void WndProc(TMessage& message) override;

protected:
    void CreateParams(TCreateParams& params) override;
    void CreateHandleState() override;

private:
    // The background and the text colour of the whole text and of text still to come: the
    // control's Color and Font.Color, which the hook replaces by the style's.
    void ShowColours(WPARAM textScope);
    // The text shown in the font's system colour takes that colour's new value.
    void FollowSystemColour();

    bool FStyleColors = true;
};

class TscRichEditStyleHook : public TscScrollingStyleHook {
    TAVIN_CLASS(TscRichEditStyleHook, TscScrollingStyleHook)
public:
    explicit TscRichEditStyleHook(TWinControl* control);

protected:
    void WndProc(TMessage& message) override;

private:
    bool UseStyleColors() const;
};
