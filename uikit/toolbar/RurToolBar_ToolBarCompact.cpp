// Compact mode of a ribbon group: the group collapses into one compact glow button whose click
// drops a compact window holding a full-size clone of the group (the group's controls move to the
// clone and back).
#include <algorithm>
#include <utility>

#include "Forms.h"
#include "Streams.h"
#include "Math.h"
#include "Monitors.h"
#include "RurGlowButton.h"
#include "RurToolBar_CompactWindow.h"
#include "RurToolBar_Messages.h"
#include "RurToolBar_Platform.h"
#include "RurToolBar_RibbonHost.h"
#include "RurToolBar_Styler.h"
#include "RurToolBar_ToolBar.h"

namespace {

// A glow button that follows a linked styler's glow font when it changes toolbars.
void TakeStylerFont(TControl* control, TCustomRurToolBarStyler* linked)
{
    // Any other control, and any move without a linked styler, leaves the font as it was;
    // MoveControlsTo calls this for every control it moves.
    auto* glow = dynamic_cast<TRurGlowButton*>(control);
    if (!glow || !linked)
        return;
    const TGlowButtonAppearance* look = linked->GlowButtonAppearance();
    glow->Appearance()->SetSystemFont(look->SystemFont());
    glow->Font()->SetColor(look->SystemFont() ? clWindowText : look->TextColor());
}

// A window of the given width starting at x inside the work area does not pass its right edge.
int LeftInWorkArea(int x, int width, const TRect& work)
{
    // With a work area from 0 to 1920, a window 200 wide at x 1800 would end at 2000, so it starts
    // at 1720 instead. An x outside the work area is returned unchanged.
    return x >= work.Left && x <= work.Right && x + width > work.Right ? work.Right - width : x;
}

} // namespace

// The explicit way into and out of compact mode. It leaves the work to SwitchCompact and sets
// FCompactMode, which makes SwitchCompact return at once, so a group compacted here stays so until
// this setter opens it again.
void TRurCustomToolBar::SetCompact(bool value)
{
    if (value == FCompact || !OnRibbonPage())
        return;
    if (value) {
        // The flag is set only after compacting and cleared before opening, because SwitchCompact
        // does nothing while it is set.
        SwitchCompact(true);
        FCompactMode = true;
    } else {
        FCompactMode = false;
        SwitchCompact(false);
    }
    if (auto* host = dynamic_cast<IRibbonGroupHost*>(Parent()))
        host->UpdateAllToolBars();
}

void TRurCustomToolBar::DoCompactShow()
{
    if (FOnCompactShow)
        FOnCompactShow(this);
}

// SwitchCompact asks twice: before the button exists the answer is the minimum width, and
// afterwards the button's own large size counts too. A button 52 wide with a minimum of 40 gives
// 52; with a minimum of 60 it gives 60.
int TRurCustomToolBar::GetCompactWidth()
{
    if (!OnRibbonPage())
        return Width();
    if (!FCompactBtn || FCompactCaption.empty())
        return FCompactMinWidth;
    return std::max(static_cast<int>(FCompactBtn->ButtonSize(bsLarge).cx), FCompactMinWidth);
}

// While the group is compact its own Width is that of the compact button, so the full width is
// read from the clone that holds the controls.
int TRurCustomToolBar::GetFullWidth()
{
    if (!FCompact || !OnRibbonPage() || !FSelfClone)
        return Width();
    TRurCustomToolBar* clone = FSelfClone;
    // The clone is reduced once and FCompactSmallest remembers it, so repeated calls do not reduce
    // it again. ShowCompactWindow enlarges the clone and clears the flag, after which the next
    // call reduces it anew.
    if (FOldAutoPosition && FOldAutoSize && !FCompactSmallest) {
        clone->ReduceToSmallest();
        FCompactSmallest = true;
    }
    // Opened, the group arranges the controls as they stand in the clone: the clone measures them
    // the same way, since the width it was given when compacting need not be an arranged one.
    if (FOldAutoPosition)
        ArrangeClone(true);
    return clone->Width();
}

// Moves the group between its full and compact form. Nothing happens if the state already matches,
// off a ribbon page, before the properties are loaded, or while SetCompact holds the group
// compact.
void TRurCustomToolBar::SwitchCompact(bool value)
{
    if (value == FCompact || !OnRibbonPage() || !FPropertiesLoaded || FCompactMode)
        return;
    if (!value) {
        if (FCompactWindow)
            FCompactWindow->Hide();
        // Held until the switch is done, so that UpdateControlsVisibility stays out while controls
        // and settings are half moved.
        FCompactChanging = true;
        // The order is saved first because MoveControlsTo hands the controls over from last to
        // first, which need not leave the list as it was.
        TDbgList order;
        if (FSelfClone)
            order.AssignList(FSelfClone->FATBControls);
        // The width must be taken while FCompact is still true and the clone still holds the
        // controls; otherwise GetFullWidth would just return the present width.
        SetWidth(GetFullWidth());
        if (FSelfClone)
            SetShowCaption(FSelfClone->ShowCaption());
        // The automatic layout is off while the controls come back, so they keep the positions
        // they had in the clone; the saved settings return at the end.
        SetAutoPositionControls(false);
        SetAutoSize(false);
        SetAutoArrangeButtons(false);
        // The window lets go of the button before the button is deleted, so it keeps no pointer to
        // a freed object.
        if (FCompactWindow)
            FCompactWindow->SetDropDownButton(nullptr);
        delete FCompactBtn;
        FCompactBtn = nullptr;
        if (FSelfClone)
            MoveControlsTo(FSelfClone, this);
        // The saved order is used only if the same number of controls arrived; with another count
        // the list could name a control that is not here.
        if (FATBControls.Count() == order.Count())
            FATBControls.AssignList(order);
        if (FSelfClone) {
            FSelfClone->SetToolBarStyler(nullptr);
            // The member is null before the destructor runs, so code reached from there does not
            // find a half-destroyed clone. The clone goes before the window, which was passed to
            // its constructor as owner.
            delete std::exchange(FSelfClone, nullptr);
        }
        delete std::exchange(FCompactWindow, nullptr);
        // Cleared before the layout settings return, so their setters run on a group that already
        // counts as open.
        FCompact = false;
        FCompactSmallest = false;
        SetAutoPositionControls(FOldAutoPosition);
        SetAutoSize(FOldAutoSize);
        SetAutoArrangeButtons(FOldAutoArrangeButtons);
        FCompactChanging = false;
        return;
    }
    FCompactChanging = true;
    // The group's own settings are kept for the whole compact time: they are restored on opening
    // and meanwhile tell how the clone is to be arranged.
    FOldAutoPosition = FAutoPositionControls;
    FOldAutoSize = FAutoSize;
    FOldAutoArrangeButtons = FAutoArrangeButtons;
    SetAutoPositionControls(false);
    SetAutoSize(false);
    SetAutoArrangeButtons(false);
    if (!FCompactWindow) {
        FCompactWindow = new TCompactWindow(this);
        if (!Name().empty())
            FCompactWindow->SetName(Name() + u"_CompactWindow");
        FCompactWindow->SetBorderIcons(TBorderIcons{});
        FCompactWindow->SetBorderStyle(bsNone);
        FCompactWindow->SetFormStyle(fsStayOnTop);
        FCompactWindow->SetVisible(false);
        FCompactWindow->SetBounds(0, 0, 30, 30);
        FCompactWindow->SetOnCloseQuery(FOnCompactCloseQuery);
        // A form reads left to right of its own: the controls moved into the clone read as the group does.
        FCompactWindow->SetBiDiMode(BiDiMode());
        if (TCustomForm* form = GetParentForm())
            FCompactWindow->Font()->Assign(form->Font());
    }
    // The window carries the group's controls at the group's scale: at another, each would be
    // scaled on the way in and out, and measure itself again in between.
    FCompactWindow->ScaleForPPI(CurrentPPI());
    if (!FSelfClone) {
        FSelfClone = new TRurCustomToolBar(FCompactWindow);
        if (!Name().empty())
            FSelfClone->SetName(Name() + u"_SelfClone");
        FSelfClone->SetParent(FCompactWindow);
        // The link runs both ways: in the group FSelfClone is the clone, and in the clone it is
        // the group. CompactWindowClosed relies on this to get from the clone back to the group.
        FSelfClone->FSelfClone = this;
        // A program may free either one: the other hears of it (Notification).
        FSelfClone->FreeNotification(this);
        if (OnDblClick())
            FSelfClone->SetOnDblClick(OnDblClick());
        if (OnKeyPress())
            FSelfClone->SetOnKeyPress(OnKeyPress());
        if (OnKeyDown())
            FSelfClone->SetOnKeyDown(OnKeyDown());
        if (OnKeyUp())
            FSelfClone->SetOnKeyUp(OnKeyUp());
    }
    FCompactWindow->SetRurToolBar(FSelfClone);
    FCompactWindow->SetWindowSize();
    // This must come before the group is narrowed, since the clone takes over the group's present
    // width and height.
    CopyToClone(true);
    // The first call gives the minimum width, as there is no button yet; the second, after the
    // button is made, widens the group if the button needs more.
    SetWidth(GetCompactWidth());
    CreateCompactButton();
    SetWidth(GetCompactWidth());
    FCompactChanging = false;
    // Set last, when window, clone and button all exist, because ShowCompactWindow and the other
    // methods take it as the sign that the group is collapsed.
    FCompact = true;
}

// Builds the button that stands in for the group. The styler's compact look is assigned whole
// first and the pager's colours are laid over it, so the reverse order would lose them.
void TRurCustomToolBar::CreateCompactButton()
{
    FCompactBtn = new TRurGlowButton(this);
    FCompactBtn->SetFocusType(ftNone);
    FCompactBtn->SetParent(this);
    SetCompactButtonImage();
    FCompactBtn->SetCaption(FCompactCaption);
    FCompactBtn->SetWideCaption(FWideCompactCaption);
    FCompactBtn->SetLayout(RurGlowButton::blGlyphTop);
    FCompactBtn->SetBounds(0, 0, GetCompactWidth(), Height());
    FCompactBtn->SetVisible(true);
    FCompactBtn->Appearance()->Assign(FCurrentToolBarStyler->CompactGlowButtonAppearance());
    IRibbonGroupHost* host = RibbonHost();
    // The pager's look is null without a host or while its tones are not active, and the button
    // then keeps the styler's look.
    if (TGlowButtonAppearance* pager = host && host->PagerTonesActive() ? host->PagerGlowButtonAppearance() : nullptr) {
        // Under the pager's colour tones the button is one flat colour with the pager's hover.
        FlattenCompactButton(*pager);
        TGlowButtonAppearance* look = FCompactBtn->Appearance();
        look->SetColorHot(pager->ColorHot());
        look->SetColorHotTo(pager->ColorHotTo());
        look->SetColorMirrorHot(pager->ColorMirrorHot());
        look->SetColorMirrorHotTo(pager->ColorMirrorHotTo());
        look->SetBorderColorHot(pager->BorderColorHot());
        FCompactBtn->SetRounded(host->PagerTabRoundEdges());
        if (!pager->SystemFont())
            FCompactBtn->Font()->SetColor(pager->TextColor());
    }
    FCompactBtn->SetDropDownButton(true);
    FCompactBtn->SetDropDownPosition(dpBottom);
    FCompactBtn->SetDropDownSplit(false);
    FCompactBtn->OfficeHint()->Assign(FOfficeHint.get());
    // The click leads to ShowCompactWindow, which receives this button as sender and passes it to
    // the window as its drop-down button.
    FCompactBtn->SetOnClick(MakeHandler<&TRurCustomToolBar::ShowCompactWindow>(this));
    FCompactBtn->SetStyle(bsCheck);
    FCompactBtn->SetShortCutHint(FCompactShortCutHint);
    FCompactBtn->SetShortCutHintPos(shpBelowBottomCenter);
}

// Picks the image by rank: the compact picture if there is one, else the indexed image from the
// list. Without a list or with a negative index the button's picture stays empty.
void TRurCustomToolBar::SetCompactButtonImage()
{
    FCompactBtn->Picture()->Assign(FICompactPicture.get());
    if (!FICompactPicture->Empty() || !FImages || FCompactImageIndex < 0)
        return;
    // A TImageList can be given to the button directly, so the button keeps list and index and its
    // picture is emptied.
    if (dynamic_cast<TImageList*>(FImages)) {
        FCompactBtn->SetImages(FImages);
        FCompactBtn->SetImageIndex(FCompactImageIndex);
        FCompactBtn->Picture()->Assign(nullptr);
        return;
    }
    // Any other image list is drawn into a picture on white; white is the transparent colour, in
    // the automatic mode (the bottom-left pixel), which the picture leaves out of a bitmap.
    TCustomImageList* list = !Enabled() && FDisabledImages ? FDisabledImages : FImages;
    TBitmap bitmap;
    bitmap.SetPixelFormat(pf24bit);
    bitmap.SetSize(list->Width(), list->Height());
    bitmap.Canvas()->Brush()->SetColor(clWhite);
    bitmap.Canvas()->FillRect(TRect{0, 0, list->Width(), list->Height()});
    list->Draw(bitmap.Canvas(), 0, 0, FCompactImageIndex, true);
    bitmap.SetTransparentColor(clWhite);
    bitmap.SetTransparentMode(tmAuto);
    bitmap.SetTransparent(true);
    TMemoryStream stream;
    bitmap.SaveToStream(stream);
    // Saving leaves the stream at its end, so it is rewound before the picture reads the bitmap
    // from it.
    stream.SetPosition(0);
    FCompactBtn->Picture()->LoadFromStream(stream);
    FCompactBtn->SetImageIndex(-1);
}

// Makes the clone look and behave like the group. With moveControls false only the settings are
// copied; with true the controls, the caption and the group's size go over as well.
void TRurCustomToolBar::CopyToClone(bool moveControls)
{
    TRurCustomToolBar* clone = FSelfClone;
    if (!clone)
        return;
    clone->SetToolBarStyler(FToolBarStyler);
    // Written straight to the fields, so no setter runs and starts a layout; ArrangeClone and
    // ShowCompactWindow switch them on when they need them.
    clone->FAutoPositionControls = false;
    clone->FAutoSize = false;
    clone->SetAutoArrangeButtons(false);
    clone->SetAllowFloating(FAllowFloating);
    clone->SetAutoOptionMenu(FAutoOptionMenu);
    clone->SetCaption(FCaption);
    clone->SetCaptionFont(FCaptionFont.get());
    clone->SetCaptionHeight(FCaptionHeight);
    clone->SetCaptionPosition(FCaptionPosition);
    clone->SetCaptionAlignment(FCaptionAlignment);
    clone->SetShowRightHandle(FShowRightHandle);
    clone->SetShowClose(FShowClose);
    clone->SetShowOptionIndicator(FShowOptionIndicator);
    clone->SetEnabled(Enabled());
    clone->SetImages(FImages);
    clone->SetDisabledImages(FDisabledImages);
    clone->SetMenu(FMenu);
    clone->SetShowHint(ShowHint());
    clone->Font()->Assign(Font());
    clone->SetOptionMenu(FOptionMenu);
    IRibbonGroupHost* host = RibbonHost();
    // If the group borrows its option picture from the pager, the clone gets that picture as its
    // own, and its parent option is turned off below, so it need not find the pager from inside
    // the compact window.
    const bool fromPager = FParentOptionPicture && host && host->HasPager();
    TGDIPPicture* picture = fromPager ? host->PagerOptionPicture(false) : FIOptionPicture.get();
    TGDIPPicture* disabled = fromPager ? host->PagerOptionPicture(true) : FIOptionDisabledPicture.get();
    clone->FIOptionPicture->Assign(picture);
    clone->FIOptionDisabledPicture->Assign(disabled);
    clone->SetParentOptionPicture(false);
    clone->SetOnOptionClick(FOnOptionClick);
    if (!moveControls)
        return;
    TDbgList order;
    order.AssignList(FATBControls);
    // The limits the clone's auto-size set while it was empty would cap it below the group's size.
    TSizeConstraints* limits = clone->Constraints();
    limits->SetMinWidth(0);
    limits->SetMaxWidth(0);
    limits->SetMinHeight(0);
    limits->SetMaxHeight(0);
    clone->SetBounds(clone->Left(), clone->Top(), Width(), Height());
    // The caption passes to the clone: its setting is copied before the group's own is turned off.
    // SwitchCompact reads it back from the clone when the group opens.
    clone->SetShowCaption(FShowCaption);
    SetShowCaption(false);
    MoveControlsTo(this, clone);
    if (clone->FATBControls.Count() == order.Count())
        clone->FATBControls.AssignList(order);
    // Records which controls are visible now, in list order, so that ShowCompactWindow can tell
    // whether any was shown or hidden since.
    clone->FCtrlVisList.clear();
    for (int i = 0; i < clone->FATBControls.Count(); ++i)
        clone->FCtrlVisList.push_back(clone->FATBControls.Item<TControl>(i)->Visible() ? 1 : 0);
}

// Used in both directions, always called on the group, so its styler supplies the font either way.
// Position and pressed state are read before the parent changes and put back after it.
void TRurCustomToolBar::MoveControlsTo(TRurCustomToolBar* from, TRurCustomToolBar* to)
{
    // Counting down keeps the remaining indexes valid, since each SetParent takes a control out of
    // the list being walked.
    for (int i = from->ControlCount() - 1; i >= 0; --i) {
        TControl* control = from->Controls(i);
        // The compact window and the compact button belong to the collapsed form itself and stay
        // behind.
        if (dynamic_cast<TCompactWindow*>(control) || control == from->FCompactBtn)
            continue;
        auto* glow = dynamic_cast<TRurCustomGlowButton*>(control);
        const bool down = glow && glow->Down();
        const int left = control->Left(), top = control->Top();
        control->SetParent(to);
        TakeStylerFont(control, FToolBarStyler);
        if (glow) {
            // Going through the raised state first makes a pressed button really change, rather
            // than be told the state it already reports.
            glow->SetDown(false);
            glow->SetDown(down);
        }
        // Only the position is restored; width and height are read after the move, so a size the
        // control took on in its new parent is kept.
        control->SetBounds(left, top, control->Width(), control->Height());
    }
}

void TRurCustomToolBar::ShowCompactWindow(TObject* sender)
{
    if (!FCompact || !FCompactWindow)
        return;
    FCompactWindow->SetScaled(false);
    FCompactWindow->SetPixelsPerInch(DPIPixelsPerInch);
    TRurCustomToolBar* clone = FSelfClone;
    // Measuring the full width may have left the clone at its smallest, so it is enlarged again
    // before the user sees it. Its control sequence is rebuilt first, and the group's automatic
    // settings are given to it.
    if (clone && FOldAutoPosition && FOldAutoSize && OnRibbonPage() && FCompactSmallest) {
        clone->BuildSequenceList(clone->FSeqControlList, true);
        clone->FAutoPositionControls = FOldAutoPosition;
        clone->FAutoSize = FOldAutoSize;
        clone->EnlargeToLargest();
        FCompactSmallest = false;
    }
    if (clone && FOldAutoPosition && OnRibbonPage()) {
        // A differing count already means a change and keeps the loop from running, so the
        // recorded list is not indexed past its end. A record of 1, 0, 1 against 1, 1, 1 now stops
        // at the second control.
        bool changed = static_cast<int>(clone->FCtrlVisList.size()) != clone->FATBControls.Count();
        for (int i = 0; !changed && i < clone->FATBControls.Count(); ++i)
            changed = (clone->FATBControls.Item<TControl>(i)->Visible() ? 1 : 0) != clone->FCtrlVisList[i];
        if (changed) {
            clone->FCtrlVisList.clear();
            for (int i = 0; i < clone->FATBControls.Count(); ++i)
                clone->FCtrlVisList.push_back(clone->FATBControls.Item<TControl>(i)->Visible() ? 1 : 0);
            // The controls are placed again without lending the clone the group's auto-size; its
            // size is settled by UpdateSize further down.
            ArrangeClone(false);
        }
    }
    // The window drops one pixel below the group's bottom edge, converted from the parent's client
    // area to the screen.
    TPoint p = Parent() ? Parent()->ClientToScreen(Point(Left(), Top() + Height() + 1)) : Point(Left(), Top());
    const TRect work = MonitorAreaAt(p).Work;
    if (TCustomForm* form = GetParentForm())
        FCompactWindow->Font()->Assign(form->Font());
    FCompactWindow->SetDropDownButton(dynamic_cast<TRurGlowButton*>(sender));
    if (clone) {
        // Auto-size is on just for this one update, so the clone fits its controls even where the
        // group itself does not size automatically.
        const bool oldAutoSize = clone->FAutoSize;
        clone->FAutoSize = true;
        clone->UpdateSize();
        clone->FAutoSize = oldAutoSize;
    }
    FCompactWindow->SetWindowSize();
    const TFloatingRibbonHold hold(ReferenceParent(), true);
    // The window first appears as a single pixel at its place and gets its real size only once
    // shown. The width is still the full one when the left edge is worked out, as arguments are
    // evaluated before the call.
    FCompactWindow->SetBounds(LeftInWorkArea(p.X, FCompactWindow->Width(), work), p.Y, 1, 1);
    // The handlers (the compact show, the window's OnShow) may free the toolbar, or end compact
    // mode and so free the window.
    TLifeWatch watch(FLifeMark);
    TLifeWatch windowWatch(FCompactWindow->LifeMark());
    DoCompactShow();
    if (watch.Gone() || windowWatch.Gone())
        return;
    FCompactWindow->SetVisible(true);
    // Showing the window runs handlers too, so both watches are asked again before a member is
    // touched.
    if (watch.Gone() || windowWatch.Gone())
        return;
    // The clone's buttons may measure themselves as their windows are made: the window fits the
    // clone as it stands once shown.
    FCompactWindow->SetWindowSize();
    // The left edge is worked out again because the width may have changed on showing; a wider
    // window may need to start further left.
    const int width = FCompactWindow->Width(), height = FCompactWindow->Height();
    FCompactWindow->SetBounds(LeftInWorkArea(p.X, width, work), p.Y, width, height);
    FCompactWindow->UpdateRegion();
}

// Needs a clone, and with fit also the compact window. The clone's two settings are lent for one
// arrangement and then put back, so calling this leaves them as they were.
void TRurCustomToolBar::ArrangeClone(bool fit)
{
    // The clone places its controls by the group's rules while it stands in for the group; fitted,
    // it takes its size from them too and its window follows.
    TRurCustomToolBar* clone = FSelfClone;
    const bool oldPosition = clone->FAutoPositionControls, oldSize = clone->FAutoSize;
    clone->FAutoPositionControls = true;
    if (fit)
        clone->FAutoSize = FOldAutoSize;
    clone->ArrangeControls(FOldAutoSize);
    clone->FAutoPositionControls = oldPosition;
    clone->FAutoSize = oldSize;
    // A hidden window is left alone, since ShowCompactWindow sizes it before and after showing it.
    if (fit && FCompactWindow->Visible()) {
        FCompactWindow->SetWindowSize();
        FCompactWindow->UpdateRegion();
    }
}

void TRurCustomToolBar::HideCompactWindow()
{
    if (FCompact && FCompactWindow && FCompactWindow->Visible())
        FCompactWindow->Hide();
}

void TRurCustomToolBar::CompactWindowClosed()
{
    if (ComponentState().Contains(csDesigning))
        return;
    // The clone reports for the compacted toolbar it stands for.
    TRurCustomToolBar* group = OnCompactWindow() && FSelfClone ? FSelfClone : this;
    if (IRibbonGroupHost* host = group->RibbonHost())
        host->CompactWindowClosed(group->FCompactBtn);
}

void TRurCustomToolBar::PostCompactWinHide()
{
    // Posted rather than sent, so the caller finishes before the message is handled. Without a
    // message number or a window handle nothing is posted.
    if (const UINT message = ToolBarMessage(TToolBarMessage::CompactWinHide); message && HandleAllocated())
        PostMessageW(Handle(), message, 0, 0);
}

// Acts only on a compact, automatically arranged group whose clone was reduced to its smallest;
// the changing flags of both group and clone keep it out of a switch in progress.
void TRurCustomToolBar::UpdateControlsVisibility()
{
    if (FInternalControlPositioning || !FCompact || !FSelfClone || ComponentState().Contains(csLoading) ||
        ComponentState().Contains(csDesigning) || !FOldAutoPosition || !FOldAutoSize || !OnRibbonPage() ||
        FCompactChanging || FSelfClone->FCompactChanging || !FCompactSmallest)
        return;
    FSelfClone->BuildSequenceList(FSelfClone->FSeqControlList, true);
    FSelfClone->FAutoPositionControls = FOldAutoPosition;
    FSelfClone->FAutoSize = FOldAutoSize;
    // The size message makes the parent handle a resize, though its size is unchanged, before this
    // call returns.
    if (Parent()->HandleAllocated())
        SendMessageW(Parent()->Handle(), WM_SIZE, 0, 0);
}

void TRurCustomToolBar::FlattenCompactButton(const TGlowButtonAppearance& pager)
{
    TGlowButtonAppearance* look = FCompactBtn->Appearance();
    look->SetColor(pager.Color());
    // With the second, mirror and checked colours set to none, only the base colour remains;
    // CreateCompactButton adds the hover colours after this call.
    for (auto set : {&TGlowButtonAppearance::SetColorTo, &TGlowButtonAppearance::SetColorMirror,
                     &TGlowButtonAppearance::SetColorMirrorTo, &TGlowButtonAppearance::SetColorCheckedTo,
                     &TGlowButtonAppearance::SetColorMirrorChecked, &TGlowButtonAppearance::SetColorMirrorCheckedTo})
        (look->*set)(clNone);
}

void TRurCustomToolBar::UpdateCompactButtonAppearance()
{
    if (FCompact && FCompactBtn && FCurrentToolBarStyler)
        FCompactBtn->Appearance()->Assign(FCurrentToolBarStyler->CompactGlowButtonAppearance());
}

// True for a large glow button whose size event is bound to this very toolbar. While compact,
// FAutoPositionControls is off, so the saved setting answers for it.
bool TRurCustomToolBar::SizesLargeButton(TControl* control) const
{
    auto* glow = dynamic_cast<TRurCustomGlowButton*>(control);
    return glow && glow->ButtonSizeState() == bsLarge && glow->OnSetButtonSize().Method().Data == this &&
           (FAutoPositionControls || (FCompact && FOldAutoPosition));
}

// Only the height is changed. A group 90 high with a caption of 18 gives a large button 90 - 18 -
// 5 = 67.
void TRurCustomToolBar::GlowButtonSetButtonSize(TObject* sender, int&, int& height)
{
    if (!SizesLargeButton(dynamic_cast<TControl*>(sender)))
        return;
    // A button may measure itself while the group still has the height it gave itself; the
    // page's height for its groups is the one the group keeps.
    const IRibbonGroupHost* host = RibbonHost();
    const int arranged = host ? host->ArrangedGroupHeight() : 0;
    // Without a host, or with an arranged height of zero, the toolbar's own height is used.
    const int groupHeight = arranged > 0 ? arranged : Height();
    height = groupHeight - FCaptionHeight - 5;
}

namespace {

// Searches depth first through nested containers and stops at the first glow button that is
// dropped down.
bool AnyDroppedDown(const TWinControl* container)
{
    for (int i = 0; i < container->ControlCount(); ++i) {
        TControl* control = container->Controls(i);
        if (auto* glow = dynamic_cast<TRurCustomGlowButton*>(control); glow && glow->DroppedDown())
            return true;
        if (auto* window = dynamic_cast<TWinControl*>(control); window && AnyDroppedDown(window))
            return true;
    }
    return false;
}

} // namespace

bool TRurCustomToolBar::HasDroppedDownButton() const { return AnyDroppedDown(this); }

void TRurCustomToolBar::SetCompactCaption(const String& value)
{
    if (value == FCompactCaption)
        return;
    // The caption is kept even without a button; CreateCompactButton applies it when the group is
    // next compacted.
    FCompactCaption = value;
    if (FCompactBtn && FCompactBtn->Caption() != value)
        FCompactBtn->SetCaption(value);
}

void TRurCustomToolBar::CompactPictureChanged(TObject*)
{
    if (!FCompactBtn)
        return;
    FCompactBtn->Picture()->Assign(FICompactPicture.get());
    Invalidate();
}

void TRurCustomToolBar::SetCompactImageIndex(int value)
{
    if (value == FCompactImageIndex)
        return;
    FCompactImageIndex = value;
    const auto state = ComponentState();
    if (!FCompact || !FCompactBtn || !OnRibbonPage() || state.Contains(csLoading) || state.Contains(csDesigning))
        return;
    // A compact picture outranks the indexed image, so a new index then changes nothing on the
    // button, except that a negative one is passed on to clear it.
    if (!FICompactPicture->Empty() || !FImages || value < 0) {
        if (value < 0)
            FCompactBtn->SetImageIndex(value);
    } else {
        SetCompactButtonImage();
    }
    Invalidate();
}

void TRurCustomToolBar::SetOnCompactCloseQuery(TCloseQueryEvent value)
{
    FOnCompactCloseQuery = value;
    // Before the window exists the handler is only stored; SwitchCompact hands it to the window
    // when it creates one.
    if (FCompact && FCompactWindow)
        FCompactWindow->SetOnCloseQuery(value);
}
