#pragma once
// The kit's list view under a custom style: a scrolling hook that also takes over the list view's
// header (sections in the style's looks, hot and pressed), feeds the style's colours to the
// system list, and scrolls the list itself while a thumb is dragged.
#include "WindowSubclass.h"
#include "scScrollingStyleHook.h"
#include "scViewColours.h"

class TscListViewStyleHook : public TscScrollingStyleHook {
    TAVIN_CLASS(TscListViewStyleHook, TscScrollingStyleHook)
public:
    explicit TscListViewStyleHook(TWinControl* control);
    ~TscListViewStyleHook() override;

    HWND HeaderHandle() const { return FHeaderLink.Window(); }
    int HotSection() const { return FHotSection; }
    int PressedSection() const { return FPressedSection; }
    // The header section under a point of the header; -1 on a divider or nowhere.
    int SectionAt(TPoint p) const;

protected:
    void WndProc(TMessage& message) override;
    void ThumbDrag(bool vertical) override;
    virtual void DrawHeaderSection(TCanvas* canvas, TRect rect, bool isBackground, bool pressed, bool hot,
                                   const String& text, int index);
    virtual void HeaderWndProc(TMessage& message);
    virtual void PaintHeader(HDC dc);

    // The list view's header, subclassed: its messages go to HeaderWndProc.
    TWindowSubclass FHeaderLink{FControl, [this](TMessage& m) { HeaderWndProc(m); }};
    int FHotSection = -1;
    int FPrevHotSection = -1;
    int FPressedSection = -1;
    bool FHeaderLBtnDown = false;

private:
    // The style's colours where its elements take them over, else the view's own.
    void RefreshColours();
    void TakeHeader();
    // The list follows the dragged thumb by the whole units of the range the drag has added up to.
    void ScrollListVertically(const SCROLLINFO& info);
    void ScrollListHorizontally();

    TscViewColours FListColours{{LVM_GETBKCOLOR, LVM_SETBKCOLOR, TscViewColours::TKind::Background},
                                {LVM_GETTEXTBKCOLOR, LVM_SETTEXTBKCOLOR, TscViewColours::TKind::Background},
                                {LVM_GETTEXTCOLOR, LVM_SETTEXTCOLOR, TscViewColours::TKind::Text}};
};
