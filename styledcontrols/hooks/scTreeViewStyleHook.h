#pragma once
// The kit's tree view under a custom style: the scrolling hook with the style's tree colours (those
// its elements take over) forced on the system tree, whatever colours it is asked to take, until the
// hook goes; and a thumb drag of its own that scrolls the tree as the thumb moves, to the very end
// of the range.
#include "scScrollingStyleHook.h"
#include "scViewColours.h"

class TscTreeViewStyleHook : public TscScrollingStyleHook {
    TAVIN_CLASS(TscTreeViewStyleHook, TscScrollingStyleHook)
public:
    explicit TscTreeViewStyleHook(TWinControl* control);
    ~TscTreeViewStyleHook() override;

    TColor TreeColor() const { return FBrush->Color(); }
    TColor TextColor() const { return FFontColor; }

protected:
    void WndProc(TMessage& message) override;
    void ThumbDrag(bool vertical) override;

private:
    // The style's colours where its elements take them over, else the view's own.
    void RefreshColours();
    TscViewColours FTreeColours{{TVM_GETBKCOLOR, TVM_SETBKCOLOR, TscViewColours::TKind::Background},
                                {TVM_GETTEXTCOLOR, TVM_SETTEXTCOLOR, TscViewColours::TKind::Text}};
};
