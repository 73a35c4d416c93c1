#pragma once
// The kit's stand-alone scroll bar under a custom style: one mouse-transparent window laid over the
// whole control shows a styled bar that follows the real bar's hover, press and position.
#include <memory>

#include "scScrollingStyleHook.h"

// The parts of a stand-alone bar of the given size, in its own coordinates. The arrows shrink
// equally when the bar is shorter than two of them (never below half the arrow metric m); the
// thumb is empty when the bar is disabled, its range empty, or no arrow size is left for it.
struct TScrollBarParts {
    TRect Up, Down, Track, Slider;
};
TScrollBarParts ScrollBarPartsOf(int width, int height, bool vertical, int m, const SCROLLINFO& info, bool enabled);

class TscScrollBarStyleHook : public TMouseTrackControlStyleHook {
    TAVIN_CLASS(TscScrollBarStyleHook, TMouseTrackControlStyleHook)
public:
    explicit TscScrollBarStyleHook(TWinControl* control);
    ~TscScrollBarStyleHook() override;

    bool IsHorizontal() const;
    // The styled bar covers the whole window, frame included: there is no frame of its own to keep.
    bool HasBorder() const override { return false; }
    // The bar's parts as its window's style lays it out.
    TScrollBarParts Parts() const { return PartsOf(!IsHorizontal()); }
    // The parts in the bar's own coordinates, measured as a vertical (V) or horizontal (H) bar.
    TRect BarRect() const;
    TRect VUpRect() const { return PartsOf(true).Up; }
    TRect VDownRect() const { return PartsOf(true).Down; }
    TRect VTrackRect() const { return PartsOf(true).Track; }
    TRect VSliderRect() const { return PartsOf(true).Slider; }
    TRect HUpRect() const { return PartsOf(false).Up; }
    TRect HDownRect() const { return PartsOf(false).Down; }
    TRect HTrackRect() const { return PartsOf(false).Track; }
    TRect HSliderRect() const { return PartsOf(false).Slider; }
    void PaintVertBar(HDC dc) { PaintBar(dc, true); }
    void PaintHorzBar(HDC dc) { PaintBar(dc, false); }
    TscScrollWindow* ScrollWindow() const { return FScrollWnd.get(); }
    TThemedScrollBar SliderState() const { return IsHorizontal() ? FHSliderState : FVSliderState; }
    TThemedScrollBar UpState() const { return IsHorizontal() ? FHUpState : FVUpState; }
    TThemedScrollBar DownState() const { return IsHorizontal() ? FHDownState : FVDownState; }

protected:
    bool AcceptMessage(TMessage& message) override;
    void WndProc(TMessage& message) override;
    void MouseLeave() override;

private:
    void CreateScrollWindow();
    void UpdateScrollWindow();
    void RepaintScrollWindow();
    TScrollBarParts PartsOf(bool vertical) const;
    void PaintBar(HDC dc, bool vertical);
    void ButtonDown(TPoint p);
    // The bar tracks a press in a loop of its own within its own handling of the button going
    // down, which returns once the press is over; a window the press's handler brought up (a box,
    // a menu) took the release before, and the tracking never ran. Either way no part stays
    // pressed afterwards.
    void PressThrough(TMessage& message);
    void ButtonUp(TPoint p);
    bool Hover(TPoint p);
    void CaptureChanged(HWND taker);

    std::unique_ptr<TscScrollWindow> FScrollWnd;
    TThemedScrollBar FVSliderState = tsThumbBtnVertNormal;
    TThemedScrollBar FVUpState = tsArrowBtnUpNormal;
    TThemedScrollBar FVDownState = tsArrowBtnDownNormal;
    TThemedScrollBar FHSliderState = tsThumbBtnHorzNormal;
    TThemedScrollBar FHUpState = tsArrowBtnLeftNormal;
    TThemedScrollBar FHDownState = tsArrowBtnRightNormal;
};
