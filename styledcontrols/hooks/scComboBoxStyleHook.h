#pragma once
// The style hook of the kit's combo boxes under a custom style: the closed face from the style's
// border and drop-down button with the item painted by the control, the style's colours for the
// edit and list, and the drop-down list taken over with a frame and a scroll bar of its own
// (arrows and paging with auto-repeat, thumb dragging, the wheel, hot tracking).
#include "Themes.h"
#include "WindowSubclass.h"
#include "scListControls.h"

class TscComboBoxStyleHook : public TMouseTrackControlStyleHook {
    TAVIN_CLASS(TscComboBoxStyleHook, TMouseTrackControlStyleHook)
public:
    explicit TscComboBoxStyleHook(TWinControl* control);
    ~TscComboBoxStyleHook() override;

    HWND ListHandle() const { return FListLink.Window(); }
    HWND EditHandle() const { return FEditHandle; }
    int ListTimerCode() const { return FListBoxTimerCode; }
    int TempItemIndex() const { return FTempItemIndex; }
    TThemedScrollBar ThumbLook() const { return FVSliderState; }
    TThemedScrollBar UpArrowLook() const { return FVUpState; }
    TThemedScrollBar DownArrowLook() const { return FVDownState; }
    // The first delay of the auto-repeat codes 1 to 4, the repeat of codes 5 to 8.
    static int ListTimerInterval(int code);
    static constexpr UINT_PTR ListRepeatTimer = 1;

    // The list's scroll bar in the list window's coordinates (origin at its top-left corner).
    TRect ListBarRect() const;
    TRect ListBarHitRect() const;
    TRect ListUpArrowRect() const;
    TRect ListDownArrowRect() const;
    TRect ListTrackRect() const;
    TRect ListThumbRect();
    TRect ListUpperTrackRect();
    TRect ListLowerTrackRect();

protected:
    bool AcceptMessage(TMessage& message) override;
    void WndProc(TMessage& message) override;
    void MouseEnter() override;
    void MouseLeave() override;
    bool IsChildHandle(HWND wnd) const override { return wnd && wnd == FEditHandle; }
    virtual void GetDropButtonRect(TRect& rect);
    virtual void DrawFaceItem(TCanvas* canvas, int index, bool selected, const TRect& rect);
    virtual void ListWindowProc(TMessage& message);
    virtual void PaintFace(TCanvas* canvas);

    // A notification of the combo box (CBN_...), from its window or reflected by its parent.
    void ComboNotification(UINT code);
    TComboBoxStyle GetComboStyle() const;
    bool IsDroppedDown() const;
    // The list is on screen: dropped down, or the list of a simple combo box.
    bool ListShown() const;
    void RefreshColors();
    void SubclassList(HWND list);
    void DrawListBar(HDC dc);
    void DrawListFrame();
    void FillListFrame(TCanvas* canvas, const TRect& rect);
    void StartListTimer(int code);
    void StopListTimer();
    int ComboItemIndex() const;

    TPoint FDownPos;
    TPoint FMovePos;
    int FDownSliderPos = 0;
    int FInvsibleCount = 0;
    TThemedScrollBar FVSliderState = tsThumbBtnVertNormal;
    TThemedScrollBar FVUpState = tsArrowBtnUpNormal;
    TThemedScrollBar FVDownState = tsArrowBtnDownNormal;
    bool FIgnoreStyleChanged = false;
    bool FMouseOnButton = false;
    HWND FEditHandle = nullptr;
    // The list window, subclassed: its messages go to ListWindowProc.
    TWindowSubclass FListLink{FControl, [this](TMessage& m) { ListWindowProc(m); }};
    int FListBoxTimerCode = 0;
    bool FListBoxUpBtnDown = false;
    bool FListBoxDownBtnDown = false;
    bool FListBoxDown = false;
    int FTempItemIndex = -1;

private:
    void PaintMessage(TMessage& message);
    // The list's own processing and painting reach the combo box's handlers (a key or a click that
    // selects or closes, owner-drawn items), which may free the combo box and this hook with it,
    // or switch the style off: answers whether the hook may still touch itself and its control.
    template <class F>
    [[nodiscard]] bool HookSurvives(F&& callOut)
    {
        return SurvivesCallOut(FLifeMark, callOut) && FControl;
    }
    [[nodiscard]] bool PassToList(TMessage& message);
    // List helpers of the scroll bar. Those that scroll answer whether the hook survived.
    int ListTop() const;
    int ListCount() const;
    // Where the list's client area starts in its window: past the frame and, right to left, past
    // the bar.
    TPoint ListClientOrigin() const;
    // A pointer position the list reports (client coordinates) in the bar's window coordinates.
    TPoint ListPointFromClient(TPoint p) const;
    int ListPageLines() const;
    [[nodiscard]] bool ScrollListTo(int top, bool drawBar);
    [[nodiscard]] bool ScrollOpenListByKey(TMessage& message);
    void ResetLooks();
    bool SetLook(TThemedScrollBar& look, TThemedScrollBar value);
    [[nodiscard]] bool ListPress(TPoint p);
    [[nodiscard]] bool DragListThumb();
    bool ListMove(TPoint p);
    bool ListRelease(TPoint p);
    // Ends a press on the list whose release will not come: the bar at rest, no repeat.
    void EndListPress();
    [[nodiscard]] bool ListTimerStep();
    void ListNCCalcSize(TMessage& message);
    void ListPrint(TMessage& message, bool withBar);
    LRESULT CallListProc(const TMessage& message);

    TLifeMark FLifeMark;
};
