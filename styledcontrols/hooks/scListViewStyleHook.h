#pragma once
// The kit's list view under a custom style: a scrolling hook that also takes over the list view's
// header (sections in the style's looks, hot and pressed), feeds the style's colours to the
// system list, and scrolls the list itself while a thumb is dragged.
#include "WindowSubclass.h"
#include "scScrollingStyleHook.h"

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
    // A colour of the list the hook puts the style's in place of: the list's own (what it had
    // before, or what the program asked for since), given back when the hook goes.
    struct TOwnColour {
        UINT Get, Set;
        LPARAM Own = 0;
    };
    void TakeHeader();
    // The list follows the dragged thumb by the whole units of the range the drag has added up to.
    void ScrollListVertically(const SCROLLINFO& info);
    void ScrollListHorizontally();
    TOwnColour* OwnColourSetBy(UINT msg);

    TOwnColour FOwnColours[3] = {{LVM_GETBKCOLOR, LVM_SETBKCOLOR},
                                 {LVM_GETTEXTBKCOLOR, LVM_SETTEXTBKCOLOR},
                                 {LVM_GETTEXTCOLOR, LVM_SETTEXTCOLOR}};
};
