// The quick-access toolbar's geometry and layout passes: the control list, the bar's size on the
// pager, the controls' places, the overflow into the drop-down window and back, and the customize
// and overflow buttons.
#include "RurQuickAccessToolBar.h"

#include <algorithm>

#include "Math.h"
#include "Monitors.h"
#include "RurGDIP.h"
#include "RurRibbonPager.h"
#include "RurToolBarFormCaptionLayer.h"
#include "RurToolBar_ControlSelector.h"
#include "RurToolBar_MenuPoint.h"
#include "RurToolBar_Platform.h"
#include "RurToolBar_ScopedFlag.h"
#include "RurVistaGlyphButton.h"

using RurGDIP::GetGlassEnabled;
using RurGDIP::GetScenicRibbon;

// ---- Geometry ----------------------------------------------------------------------------------------

bool TRurCustomQuickAccessToolBar::ScenicOrTones() const { return GetScenicRibbon() || IsOfficeTonesStyle(); }

// Narrower than ScenicOrTones: the scenic look counts only while glass is on. Off glass a scenic
// bar therefore gets the scenic frame from GetFrameRect but the indents of the rounded bar.
bool TRurCustomQuickAccessToolBar::GlassScenicOrTones() const
{
    return (GetGlassEnabled() && GetScenicRibbon()) || IsOfficeTonesStyle();
}

int TRurCustomQuickAccessToolBar::ScaledByRoundedScale(int value) const
{
    // The scale is rounded to one decimal before it is applied, so nearby scales give the same
    // sizes: 1.46 becomes 1.5, and a value of 18 gives 27. Widths that must match the buttons have
    // to go through here and not through DPIScale directly.
    const double rs = double(Round(double(DPIScale) * 10)) / 10;
    return int(Round(rs * value));
}

int TRurCustomQuickAccessToolBar::ScaledButtonWidth() const { return ScaledByRoundedScale(FButtonWidth); }

TRect TRurCustomQuickAccessToolBar::GetFrameRect() const
{
    TRect r = ClientRect();
    if (FFullSize)
        return r;
    // The scenic and tones frame reaches one pixel past the client on both sides and runs under
    // the button at the right end. The rounded bar's frame stops short of that button and its gap
    // instead, so code that needs the button's column free must know which of the two it has.
    if (ScenicOrTones()) {
        --r.Left;
        ++r.Right;
        ++r.Top;
    } else {
        r.Right -= ScaledButtonWidth() + FButtonGap;
        r.Top += 3;
    }
    return r;
}

int TRurCustomQuickAccessToolBar::GetLeftIndent() const
{
    if (FFullSize)
        return 4;
    // For the rounded bar the indent grows with the height to clear the curve cut into its left
    // end: a height of 24 gives 14.
    return GlassScenicOrTones() ? 11 : Height() / 2 + 2;
}

int TRurCustomQuickAccessToolBar::GetRightIndent() const
{
    if (FFullSize)
        return 4;
    return GlassScenicOrTones() ? 5 : 12;
}

TRect TRurCustomQuickAccessToolBar::GetControlsRect() const
{
    TRect r = GetFrameRect();
    // The left edge is set from the client's origin, not from the frame's, so the frame's extra
    // pixel on the left has no effect here. The right edge does follow the frame: with a width of
    // 200 on scenic glass the frame ends at 201 and the controls at 196.
    r.Left = GetLeftIndent();
    r.Right -= GetRightIndent();
    r.Bottom -= 1;
    return r;
}

TRect TRurCustomQuickAccessToolBar::GetButtonRect() const
{
    return Rect(Width() - ScaledButtonWidth(), 1, Width(), Height());
}

int TRurCustomQuickAccessToolBar::GetTotalControlsWidth() const
{
    // The result is the width that would show everything, overflowed controls included, so
    // UpdateSize asks for enough room to bring them back. Controls on the hidden list are skipped
    // in the first loop and added in the second, because some are still children of the bar and
    // would count twice.
    int width = 0;
    for (int i = 0; i < ControlCount(); ++i) {
        TControl* c = Controls(i);
        if ((c->Visible() || IsDesigning()) && c != FCustomizeButton && c != FScrollButton && c != FRefGlowButton &&
            c != FOverflowWindow && c != FOverflowWindowPanel && FHiddenCtrlList.IndexOf(c) < 0)
            width += c->Width();
    }
    for (int i = 0; i < FHiddenCtrlList.Count(); ++i)
        width += FHiddenCtrlList.Item<TControl>(i)->Width();
    return width + ScaledByRoundedScale(GetLeftIndent() + GetRightIndent() + FButtonWidth + FButtonGap);
}

// ---- Layout passes -----------------------------------------------------------------------------------

void TRurCustomQuickAccessToolBar::UpdateLayout()
{
    // The order matters: places are given from the list, the controls rectangle depends on the
    // bar's size, and CheckOverflow compares the right edges that UpdateControlsPosition has just
    // set.
    RebuildControlList();
    UpdateSize();
    UpdateControlsPosition(false);
    CheckOverflow();
}

void TRurCustomQuickAccessToolBar::AlignControls(TControl* control, TRect& rect)
{
    TCustomControl::AlignControls(control, rect);
    // The layout passes move and reparent children themselves. An alignment raised by that while
    // the flag is set ends here instead of starting another layout inside the running one.
    if (!FInternalUpdatingControlPos)
        UpdateLayout();
}

void TRurCustomQuickAccessToolBar::SetBounds(int left, int top, int width, int height)
{
    // UpdateSize normally replaces these bounds with the pager's by calling back into this method.
    // In that nested call FInternalUpdatingSize makes both UpdateSize and CheckOverflow return at
    // once, so the overflow is checked once, by the outer call, against the final size.
    TCustomControl::SetBounds(left, top, width, height);
    UpdateSize();
    CheckOverflow();
}

void TRurCustomQuickAccessToolBar::RebuildControlList()
{
    // The order is taken from the controls' current left edges, so a control moved past its
    // neighbour changes places with it on the next layout. With controls at 10 and 50 listed, one
    // at 30 goes to index 1. Hidden controls are left out, which keeps the two lists apart.
    FCtrlList.Clear();
    for (int i = 0; i < ControlCount(); ++i) {
        TControl* c = Controls(i);
        if (IsSpecialControl(c) || !(c->Visible() || IsDesigning()) || FHiddenCtrlList.IndexOf(c) >= 0)
            continue;
        // Before the first listed control further right; equal places keep the child order.
        int at = FCtrlList.Count();
        for (int j = 0; j < FCtrlList.Count(); ++j)
            if (FCtrlList.Item<TControl>(j)->Left() > c->Left()) {
                at = j;
                break;
            }
        FCtrlList.Insert(at, c);
    }
    CleanHiddenControlList();
}

void TRurCustomQuickAccessToolBar::CleanHiddenControlList()
{
    // An overflowed control belongs either to the bar or to the drop-down panel; one with any
    // other parent has been moved away and is dropped from the list. The loop runs backwards
    // because Delete shifts the later entries. Each entry's parent is read, so the entries must
    // still be live objects.
    for (int i = FHiddenCtrlList.Count() - 1; i >= 0; --i) {
        const TWinControl* parent = FHiddenCtrlList.Item<TControl>(i)->Parent();
        if (parent != this && (!FOverflowWindowPanel || parent != FOverflowWindowPanel))
            FHiddenCtrlList.Delete(i);
    }
}

void TRurCustomQuickAccessToolBar::UpdateSize()
{
    TRurToolBarPager* pager = Pager();
    // While the pager has not picked the bar up yet its area is empty; the bar's height taken
    // from it would stick, as the caption band's area is measured by that height.
    if (FInternalUpdatingSize || !pager || pager->QuickAccessToolBar() != this)
        return;
    // SetBounds below calls UpdateSize again; the flag ends that inner call.
    const TScopedFlag guard(FInternalUpdatingSize);
    const int minWidth = int(Round(60 * double(DPIScale)));
    if (FFullSize) {
        const TRect r = pager->GetQATRect();
        SetBounds(r.Left, r.Top, std::max(r.Width(), minWidth), r.Height());
        return;
    }
    // With the caption hidden the bar keeps its last bounds.
    if (!pager->Caption()->Visible())
        return;
    const TRect r = pager->GetQATRect();
    // As wide as the controls need, but no wider than the pager's area, and the minimum wins over
    // both. At scale 1, controls needing 300 in an area of 200 give 200, while an area of 50 still
    // gives 60.
    SetBounds(r.Left, r.Top, std::max(std::min(GetTotalControlsWidth(), r.Width()), minWidth), r.Height());
    // On glass the caption text and headers beside the bar lie on the caption layer.
    TCaptionLayer* layer = pager->CaptionLayer();
    if (layer && layer->Visible() && !ComponentState().Contains(csDesigning))
        layer->Invalidate();
}

void TRurCustomQuickAccessToolBar::UpdateControlsPosition(bool andSize)
{
    // Nothing moves during loading or between update calls, and a call made while controls are
    // already being placed is dropped, so whoever sets the flag must place the controls again
    // after clearing it.
    if (FInternalUpdatingControlPos || IsLoading() || FUpdateCount > 0)
        return;
    const TRect r = GetControlsRect();
    int x = r.Left;
    if (ScenicOrTones() && !FFullSize)
        x += int(Round(16 * double(DPIScale))); // the application icon's room
    const int h = r.Height();
    {
        const TScopedFlag guard(FInternalUpdatingControlPos);
        // An overflowed control stays a visible child and is only moved above the client area, so
        // its Visible property keeps its own meaning. A control 22 high gets a top of -24 and ends
        // two pixels above the edge.
        auto park = [](TControl* c) { c->SetTop(-c->Height() - 2); };
        for (int i = 0; i < FCtrlList.Count(); ++i) {
            TControl* c = FCtrlList.Item<TControl>(i);
            c->SetLeft(x);
            x += c->Width();
            if (FHiddenCtrlList.IndexOf(c) >= 0)
                park(c);
            else
                c->SetTop(r.Top + (h - c->Height()) / 2);
        }
        // Only controls still on the bar are parked. Those already in the drop-down panel keep the
        // places they have there.
        for (int i = 0; i < FHiddenCtrlList.Count(); ++i)
            if (TControl* c = FHiddenCtrlList.Item<TControl>(i); c->Parent() == this)
                park(c);
        const bool hidden = FHiddenCtrlList.Count() > 0;
        // The customize and overflow buttons share the right end of the bar: the first is placed
        // while nothing is hidden, the second as soon as something is.
        if (FCustomizeButton && FCustomizeButton->Visible() && !hidden) {
            const int left = FFullSize         ? x
                             : ScenicOrTones() ? GetButtonRect().Left
                                               : Width() - FCustomizeButton->Width();
            FCustomizeButton->SetBounds(left, r.Top, FCustomizeButton->Width(), r.Height());
        }
        if (FScrollButton && FScrollButton->Visible() && hidden)
            FScrollButton->SetBounds(FFullSize ? x : GetButtonRect().Left, r.Top, FScrollButton->Width(), r.Height());
    }
    // This runs after the flag is cleared, so an alignment caused by the new size is not swallowed
    // by AlignControls.
    if (andSize)
        UpdateSize();
}

void TRurCustomQuickAccessToolBar::CheckOverflow()
{
    TRurToolBarPager* pager = Pager();
    // The comparison below needs settled places and a settled size, so the check waits while
    // either is being changed.
    if (!pager || FUpdateCount > 0 || FInternalUpdatingControlPos || FInternalUpdatingSize || IsLoading())
        return;
    if (ScenicOrTones() && FApp)
        FApp->SetVisible(pager->Caption()->Visible());
    TRect r = GetControlsRect();
    // Here the controls rectangle still includes the column of the button at the right end, so it
    // is taken off before the edges are compared.
    if (GlassScenicOrTones())
        r.Right -= ScaledButtonWidth();
    int first = -1;
    for (int i = 0; i < FCtrlList.Count(); ++i) {
        TControl* c = FCtrlList.Item<TControl>(i);
        // The first control past the edge takes all later ones with it, even narrower ones, so the
        // order stays whole. With the limit at 100 and controls ending at 40, 80 and 120, first is
        // 2.
        if (c->Left() + c->Width() > r.Right) {
            first = i;
            break;
        }
    }
    if (first < 0 && FHiddenCtrlList.Count() == 0)
        return;
    {
        const TScopedFlag guard(FInternalUpdatingControlPos);
        if (first >= 0) {
            if (!OverflowButtonVisible())
                SetOverflowButtonVisible(true);
            // In front of the hidden list, keeping it in left-to-right order.
            for (int i = first; i < FCtrlList.Count(); ++i)
                FHiddenCtrlList.Insert(i - first, FCtrlList.Item<TControl>(i));
            // Once the button has been handed to the drop-down panel it must stay shown there, so
            // it is hidden only while it belongs to the bar.
            if (FCustomizeButton && FCustomizeButton->Visible() && FCustomizeButton->Parent() == this)
                FCustomizeButton->Hide();
        } else {
            int x = r.Left;
            if (FCtrlList.Count() > 0) {
                TControl* last = FCtrlList.Item<TControl>(FCtrlList.Count() - 1);
                x = last->Left() + last->Width();
            }
            int room = r.Right - x;
            // Controls return from the front of the list and stop at the first that does not fit.
            // With a room of 70 and three hidden controls 30 wide, two come back and 10 is left
            // over.
            while (FHiddenCtrlList.Count() > 0 && room > 0 &&
                   room >= FHiddenCtrlList.Item<TControl>(0)->Width()) {
                TControl* c = FHiddenCtrlList.Item<TControl>(0);
                // The parent is changed before the left edge is set, because the edge is measured
                // in the parent's coordinates. RebuildControlList then sorts by that edge, which
                // puts the control behind the last one on the bar.
                if (c->Parent() != this)
                    c->SetParent(this);
                c->SetLeft(x);
                x += c->Width();
                room -= c->Width();
                FHiddenCtrlList.Delete(0);
            }
            if (FHiddenCtrlList.Count() == 0) {
                SetOverflowButtonVisible(false);
                if (FShowCustomizeOption &&
                    (!FCustomizeButton || FCustomizeButton->Parent() != this || !FCustomizeButton->Visible())) {
                    // The flag is cleared first because the setter returns early on an equal
                    // value. Its own placing and overflow calls do nothing while
                    // FInternalUpdatingControlPos is set; the two calls at the end of this method
                    // do that work.
                    FShowCustomizeOption = false;
                    SetShowCustomizeOption(true);
                }
            }
        }
    }
    // The moved controls are still in the old list, so it is rebuilt before any places are given.
    RebuildControlList();
    // Controls that changed sides take their places (hidden ones out of sight) at once.
    UpdateControlsPosition(false);
}

// ---- Customize and overflow buttons ------------------------------------------------------------------

void TRurCustomQuickAccessToolBar::SetShowCustomizeOption(bool value)
{
    if (FShowCustomizeOption == value)
        return;
    FShowCustomizeOption = value;
    if (value) {
        if (FCustomizeButton) {
            // Switching the option off shrinks the button to zero size, so its bounds are restored
            // before it is shown again.
            FCustomizeButton->Hide();
            FCustomizeButton->SetBounds(FCustomizeButton->Left(), FCustomizeButton->Top(), ScaledButtonWidth(),
                                        Height());
        } else {
            FCustomizeButton = new TRurVistaButton(this);
            FCustomizeButton->SetParent(this);
            FCustomizeButton->SetArrowStyle(asWithLine);
            FCustomizeButton->SetScrollArrow(saBottom);
            FCustomizeButton->SetBounds(0, 0, FButtonWidth, Height());
            FCustomizeButton->SetOnClick(MakeHandler<&TRurCustomQuickAccessToolBar::CustomizeButtonClick>(this));
            FCustomizeButton->SetHint(FCustomizeHint);
        }
        if (FCustomizeButton->Parent() != this)
            FCustomizeButton->SetParent(this);
        if (TCustomRurToolBarStyler* styler = ToolBarStyler())
            FCustomizeButton->Appearance()->Assign(styler->GlowButtonAppearance());
        FCustomizeButton->Show();
    } else if (FCustomizeButton) {
        FCustomizeButton->Hide();
        FCustomizeButton->SetBounds(FCustomizeButton->Left(), FCustomizeButton->Top(), 0, 0);
    }
    UpdateSize();
    UpdateControlsPosition(false);
    CheckOverflow();
}

void TRurCustomQuickAccessToolBar::CustomizeButtonClick(TObject*)
{
    // The click handler and the menu's handlers may free the bar, so the watch is asked after each
    // of them before any member is touched.
    const TLifeWatch watch(FLifeMark);
    FOnCustomizeClick(this);
    if (watch.Gone())
        return;
    if (FDropDownPopupMenu && FCustomizeButton) {
        const TPoint at = MenuPointUnder(*FDropDownPopupMenu, *FCustomizeButton);
        // Pressed while its menu is open, and up again however the menu ends: the menu's
        // handlers may raise, or free the bar.
        struct TComeUp {
            const TLifeWatch& Watch;
            TRurVistaButton*& Button;
            ~TComeUp()
            {
                // The watch is tested first, because Button refers to a member of the bar and may
                // not be read once the bar is gone. Being a reference, it also shows whether the
                // button was cleared while the menu was open.
                if (!Watch.Gone() && Button)
                    Button->SetDown(false);
            }
        } comeUp{watch, FCustomizeButton};
        FCustomizeButton->SetDown(true);
        FDropDownPopupMenu->Popup(at.X, at.Y);
    }
    if (watch.Gone())
        return;
    if (FCustomizeButton) {
        FCustomizeButton->Perform(CM_MOUSELEAVE);
        if (FCustomizeButton->Enabled() && !FCustomizeButton->Down())
            FCustomizeButton->Invalidate();
    }
}

bool TRurCustomQuickAccessToolBar::OverflowButtonVisible() const { return FScrollButton && FScrollButton->Visible(); }

void TRurCustomQuickAccessToolBar::SetOverflowButtonVisible(bool value)
{
    if (OverflowButtonVisible() == value)
        return;
    // No null check is needed: the bar gets here only when the button exists and is visible.
    if (!value) {
        FScrollButton->Hide();
        return;
    }
    if (!FScrollButton) {
        FScrollButton = new TRurVistaButton(this);
        FScrollButton->SetParent(this);
        FScrollButton->SetArrowStyle(asDouble);
        FScrollButton->SetScrollArrow(saRight);
        FScrollButton->SetOnMouseDown(MakeHandler<&TRurCustomQuickAccessToolBar::OverflowButtonMouseDown>(this));
    }
    const TRect b = GetButtonRect();
    // Bounds and appearance are set at every showing, not just at creation, so they follow the
    // current scale, height and styler.
    FScrollButton->SetBounds(b.Left, b.Top, ScaledButtonWidth(), Height());
    if (TCustomRurToolBarStyler* styler = ToolBarStyler())
        FScrollButton->Appearance()->Assign(styler->GlowButtonAppearance());
    FScrollButton->Show();
}

void TRurCustomQuickAccessToolBar::OverflowButtonMouseDown(TObject*, TMouseButton, TShiftState, int, int)
{
    // The button stays down while the window is open. OverflowWindowHide releases it, or
    // ShowOverflowWindow does when there is nothing to show.
    FScrollButton->SetDown(true);
    ShowOverflowWindow(0, 0, false);
}

void TRurCustomQuickAccessToolBar::OverflowWindowHide(TObject*)
{
    if (FScrollButton)
        FScrollButton->SetDown(false);
}

// ---- The overflow window -----------------------------------------------------------------------------

void TRurCustomQuickAccessToolBar::PrepareOverflowWindow()
{
    // At design time no window is created here, so callers must allow for a null FOverflowWindow.
    if (IsDesigning())
        return;
    if (!FOverflowWindow) {
        FOverflowWindow = new TOptionSelectorWindow(this);
        FOverflowWindow->SetBorderIcons(TBorderIcons{});
        FOverflowWindow->SetBorderStyle(bsNone);
        FOverflowWindow->SetFormStyle(fsStayOnTop);
        FOverflowWindow->SetVisible(false);
        FOverflowWindow->SetBounds(0, 0, 10, 10);
        // As a child of the bar the window turns up among its controls, which is why
        // GetTotalControlsWidth leaves it out.
        FOverflowWindow->SetParent(this);
        FOverflowWindow->SetOnHide(MakeHandler<&TRurCustomQuickAccessToolBar::OverflowWindowHide>(this));
    }
    if (!FOverflowWindowPanel) {
        FOverflowWindowPanel = new TControlSelectorPanel(FOverflowWindow);
        FOverflowWindowPanel->SetParent(FOverflowWindow);
    }
    TControlSelectorPanel* panel = FOverflowWindowPanel;
    panel->SetShowAddAndRemoveBtn(false);
    panel->SetOptionsMenu(nullptr);
    panel->SetTextAutoOptionMenu(String());
    panel->SetTextOptionMenu(String());
    panel->SetRurToolBar(nullptr);
    panel->SetRurQuickAccessToolBar(this);
    if (TCustomRurToolBarStyler* styler = ToolBarStyler()) {
        const TButtonAppearance* b = styler->ButtonAppearance();
        panel->SetItemColorHot(b->ColorHot());
        panel->SetItemColorHotTo(b->ColorHotTo());
        panel->SetItemColorDown(b->ColorDown());
        panel->SetItemColorDownTo(b->ColorDownTo());
        panel->SetItemTextColor(b->CaptionTextColor());
        panel->SetItemTextColorHot(b->CaptionTextColorHot());
        panel->SetItemTextColorDown(b->CaptionTextColorDown());
        panel->SetWindowBorderColor(styler->QATAppearance()->FullSizeBorderColor());
        panel->SetColor(styler->TabAppearance()->BackGround()->Color());
        panel->SetColorTo(styler->TabAppearance()->BackGround()->Color());
    }
    FOverflowWindow->SetOptionsPanel(panel);
    // The window and panel are reused, so the panel is emptied and filled again from the hidden
    // list each time.
    panel->ClearControls();
    {
        // Taking controls off the bar may realign it, and a layout run in the middle would change
        // the hidden list while this loop walks it.
        const TScopedFlag guard(FInternalUpdatingControlPos);
        for (int i = 0; i < FHiddenCtrlList.Count(); ++i)
            panel->AddControl(FHiddenCtrlList.Item<TControl>(i));
        if (FShowCustomizeOption && FCustomizeButton) {
            // CheckOverflow hid this button to make room for the overflow button, so it is offered
            // as the last entry of the panel and shown again.
            panel->AddControl(FCustomizeButton);
            FCustomizeButton->Show();
        }
    }
    panel->ArrangeControls();
    FOverflowWindow->SetWindowSize();
}

void TRurCustomQuickAccessToolBar::ShowOverflowWindow(int x, int y, bool usePoint)
{
    PrepareOverflowWindow();
    // The window is tested first because at design time the panel may not exist either.
    if (!FOverflowWindow || FOverflowWindowPanel->ListedControlCount() == 0) {
        // Nothing to drop down: the button does not stay pressed.
        if (FScrollButton)
            FScrollButton->SetDown(false);
        return;
    }
    TPoint at{x, y};
    // The size is read now because the window is first shown at zero size and only then given
    // these values.
    const int w = FOverflowWindow->Width(), h = FOverflowWindow->Height();
    if (!usePoint) {
        at = Parent() ? Parent()->ClientToScreen(Point(Left() + Width() - 12, Top() + Height() + 1))
                      : ClientToScreen(Point(Width() - 12, Height() + 1));
        const TRect work = MonitorAreaAt(at).Work;
        // The outer max lets the left edge win when the window is wider than the work area. In a
        // work area from 0 to 1920, a window 200 wide wanted at 1800 moves to 1720.
        at.X = std::max(work.Left, std::min(at.X, work.Right - w));
        at.Y = std::max(work.Top, std::min(at.Y, work.Bottom - h - 2));
    }
    FOverflowWindow->SetBounds(at.X, at.Y, 0, 0);
    FOverflowWindow->Show();
    FOverflowWindow->SetBounds(at.X, at.Y, w, h);
}

void TRurCustomQuickAccessToolBar::HideOverflowWindow()
{
    if (FOverflowWindow && FOverflowWindow->Visible())
        FOverflowWindow->Hide();
}
