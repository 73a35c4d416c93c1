// The toolbar's data, construction and destruction, loading, the styler link, its properties and
// its control lists.
#include <algorithm>
#include <utility>

#include "RurToolBar_ToolBar.h"

#include "CustomizerU.h"
#include "DesignFont.h"
#include "Forms.h"
#include "Math.h"
#include "RurGlowButton_DB.h"
#include "RurStyleIF.h"
#include "RurToolBar_Button.h"
#include "RurToolBar_CompactWindow.h"
#include "RurToolBar_Container.h"
#include "RurToolBar_ControlSelector.h"
#include "RurToolBar_DockPanel.h"
#include "RurToolBar_Floating.h"
#include "RurToolBar_MenuHooks.h"
#include "RurToolBar_Messages.h"
#include "RurToolBar_OptionWindow.h"
#include "RurToolBar_Platform.h"
#include "RurToolBar_RibbonHost.h"
#include "RurToolBar_ScopedFlag.h"
#include "RurToolBar_Styler.h"

// Keeps a toolbar's set of child controls, the styler that gives them their look, and the settings
// that decide their size and place. Children enter through ControlInserted and leave through
// ControlRemoved or, when freed, Notification; FATBControls holds them in display order and the
// other lists follow it. Setters that affect geometry end in ArrangeControls, those that affect
// looks only in Invalidate. A styler, given or taken from the surroundings, is resolved by
// LinkStyler into FCurrentToolBarStyler, which falls back to the internal one. While a form is
// being read, values that depend on siblings or on the finished list are held back, and Loaded
// applies them in a fixed order.
TAVIN_PUBLISHED(TRurToolBar)
{
    // Made double-buffered on its own: a text that says it follows its parent is kept.
    TAVIN_PROPERTY(bool, ParentDoubleBuffered).Default(false);
    TAVIN_PROPERTY(bool, AllowFloating);
    TAVIN_PROPERTY(RurGDIP::TAntiAlias, AntiAlias).Default(RurGDIP::aaClearType);
    TAVIN_PROPERTY(bool, AutoArrangeButtons).Default(true);
    TAVIN_PROPERTY(bool, AutoDockOnClose).Default(false);
    TAVIN_PROPERTY(bool, AutoMDIButtons).Default(false);
    TAVIN_PROPERTY(bool, AutoOptionMenu).Default(false);
    TAVIN_PROPERTY(bool, AutoPositionControls).Default(true);
    TAVIN_PROPERTY(bool, AutoPositionMultiRow).Default(false);
    TAVIN_PROPERTY(bool, AutoSize).Default(true);
    TAVIN_PROPERTY(String, Caption);
    TAVIN_PROPERTY(TAlignment, CaptionAlignment).Default(taLeftJustify);
    TAVIN_PROPERTY(TFont*, CaptionFont);
    TAVIN_PROPERTY(int, CaptionHeight).Default(16);
    TAVIN_PROPERTY(TToolBarCaptionPosition, CaptionPosition).Default(cpTop);
    TAVIN_PROPERTY(TCustomImageList*, DisabledImages);
    TAVIN_PROPERTY(TDockableTo, DockableTo).Default(TDockableTo{daLeft, daTop, daRight, daBottom});
    TAVIN_PROPERTY(TDockMode, DockMode).Default(dmAll);
    TAVIN_PROPERTY(bool, FullSize).Default(false);
    TAVIN_PROPERTY(String, HintCloseButton);
    TAVIN_PROPERTY(String, HintOptionButton);
    TAVIN_PROPERTY(TCustomImageList*, Images);
    TAVIN_PROPERTY(bool, Locked).Default(false);
    TAVIN_PROPERTY(TMainMenu*, Menu);
    TAVIN_PROPERTY(TPopupMenu*, OptionMenu);
    TAVIN_PROPERTY(bool, ParentStyler).Default(true);
    TAVIN_PROPERTY(TRujStyle, UIStyle).Default(tsCustom);
    TAVIN_PROPERTY(TRurHintInfo*, OfficeHint);
    TAVIN_PROPERTY(TPersistence*, Persistence);
    TAVIN_PROPERTY(bool, ShowCaption).Default(false);
    TAVIN_PROPERTY(bool, ShowClose).Default(true);
    TAVIN_PROPERTY(bool, ShowOptionIndicator).Default(true);
    TAVIN_PROPERTY(bool, ShowRightHandle).Default(true);
    TAVIN_PROPERTY(String, TextAutoOptionMenu);
    TAVIN_PROPERTY(String, TextOptionMenu);
    TAVIN_PROPERTY(TCustomRurToolBarStyler*, ToolBarStyler);
    TAVIN_PROPERTY(String, CompactCaption);
    TAVIN_PROPERTY(int, CompactImageIndex);
    TAVIN_PROPERTY(int, ToolBarIndex);
    TAVIN_PROPERTY(TGDIPPicture*, CompactPicture);
    TAVIN_PROPERTY(String, CompactShortCutHint);
    TAVIN_PROPERTY(TGDIPPicture*, OptionPicture);
    TAVIN_PROPERTY(TGDIPPicture*, OptionDisabledPicture);
    TAVIN_PROPERTY(bool, ParentOptionPicture);
    TAVIN_PROPERTY(TNotifyEvent, OnClose);
    TAVIN_PROPERTY(TCloseQueryEvent, OnCompactCloseQuery);
    TAVIN_PROPERTY(TNotifyEvent, OnCompactShow);
    TAVIN_PROPERTY(TOptionEvent, OnOptionClick);
    TAVIN_PROPERTY(TControlVisibleChangeEvent, OnControlVisibleChange);
    TAVIN_PROPERTY(TDockEvent, OnDocked);
    TAVIN_PROPERTY(TNotifyEvent, OnUnDocked);
    TAVIN_PROPERTY(TCanFloatEvent, OnCanFloat);
    TAVIN_PROPERTY(String, Version).Stored(false);
}

// The search starts with control itself, so a form passed in is its own answer. Null gives null,
// as does a chain of parents with no form in it.
TCustomForm* FirstFormUp(TControl* control)
{
    for (TControl* c = control; c; c = c->Parent())
        if (auto* form = dynamic_cast<TCustomForm*>(c))
            return form;
    return nullptr;
}

// The internal styler is created with the toolbar as its owner, so it is freed with the toolbar's
// components and needs no delete here. FCurrentToolBarStyler is initialised from it, which
// requires FInternalToolBarStyler to be declared first in the class: members are initialised in
// declaration order, not in the order of this list.
TRurCustomToolBar::TRurCustomToolBar(TComponent* owner)
    : TCustomControl(owner), FInternalToolBarStyler(new TCustomRurToolBarStyler(this)),
      FCurrentToolBarStyler(FInternalToolBarStyler), FCaptionFont(NewDesignFont(-11)),
      FCaptionHeight(ScaledSize16), FPersistence(std::make_unique<TPersistence>(this)),
      FOfficeHint(std::make_unique<TRurHintInfo>())
{
    TControlStyle style = ControlStyle();
    style.Include(csAcceptsControls);
    style.Exclude(csOpaque);
    SetControlStyle(style);
    SetHeight(26);
    FInternalToolBarStyler->SetName(u"InternalStyler");
    FInternalToolBarStyler->AddControl(this);
    // Read after SetHeight, so it starts from the new height. It is the thickness across the dock
    // side: SetLengthAlongNewSide uses it as the height of a horizontal toolbar and as the width
    // of a vertical one.
    FSizeAtDock = Height();
    FPersistence->SetSection(u"UnDockedRurToolBars");
    // A new toolbar is held at its minimum length until the first arrangement; one being read
    // takes the length its text gives.
    const TComponentState ownerState = owner ? owner->ComponentState() : TComponentState{};
    if (!ownerState.Contains(csReading)) {
        // Equal minimum and maximum pin the width. SetLengthAlongNewSide opens the range again, up
        // to FMaxLength.
        Constraints()->SetMinWidth(FMinLength);
        Constraints()->SetMaxWidth(FMinLength);
    }
    SetShowHint(true);
    SetDoubleBuffered(true);
    // The timer has no owner because the unique_ptr frees it. It stays disabled until something
    // asks for a tick, which then arrives through the message loop, after the code that enabled it
    // has returned to that loop.
    FMenuItemTimer = std::make_unique<TTimer>(nullptr);
    FMenuItemTimer->SetInterval(1);
    FMenuItemTimer->SetEnabled(false);
    FMenuItemTimer->SetOnTimer(MakeHandler<&TRurCustomToolBar::MenuItemTimerTick>(this));
    FIOptionPicture = std::make_unique<TGDIPPicture>();
    FIOptionDisabledPicture = std::make_unique<TGDIPPicture>();
    // Both option pictures share one reaction, a repaint. The compact picture below has a handler
    // of its own.
    for (TGDIPPicture* picture : {FIOptionPicture.get(), FIOptionDisabledPicture.get()})
        picture->SetOnChange([this](TObject*) { Invalidate(); });
    FICompactPicture = std::make_unique<TGDIPPicture>();
    FICompactPicture->SetOnChange(MakeHandler<&TRurCustomToolBar::CompactPictureChanged>(this));
    // At a DPIScale of 2 this gives 90 pixels.
    FCompactMinWidth = Round(45 * DPIScale);
    // A toolbar newly placed in the designer (not one read with its form) starts in the look of the
    // form's styler; the window's creation applies it.
    if (ComponentState().Contains(csDesigning) && !ownerState.Contains(csReading) && !ownerState.Contains(csLoading))
        FRujStyle = GetFormStylerStyle(owner, tsOffice2019White);
}

// The order matters: the position is saved while the windows and controls still exist, then
// whatever could call back from outside is cut off, then the windows and the styler link go, and
// last the children are released. The lists are still valid at that point, since members are
// destroyed only after this body.
TRurCustomToolBar::~TRurCustomToolBar()
{
    if (FPersistence->Enabled() && !ComponentState().Contains(csDesigning)) {
        try {
            SavePosition();
        } catch (...) {
            // A store that cannot be written (a read-only file, a registry error, no memory left)
            // must not cut the rest of the destruction short; SavePosition called directly
            // reports it.
        }
    }
    // The form may not go on handing its keys to a toolbar that is being destroyed.
    TakeFormKeys(false);
    // Nor may its menu's change event.
    if (FMenu)
        WatchMenuDesign(false);
    // No hook may call back into a toolbar that is gone.
    if (MenuHookToolBar() == this)
        RemoveMenuMsgFilterHook();
    // Like the filter hook above, this one serves one toolbar at a time. It is removed only if
    // that toolbar is this one, so that another toolbar's open menu keeps working.
    if (KeyboardMenuToolBar() == this)
        RemoveMenuGetMsgHook();
    UnwatchMDIFrame();
    // The floating window was made for the toolbar: it goes with it.
    if (FFloatingWindow && !FFloatingWindow->ComponentState().Contains(csDestroying))
        FreeFloatingWindow();
    // An external styler keeps a list of its controls and would go on notifying this one. The
    // internal styler is left out because it is owned by the toolbar and ends with it.
    if (FToolBarStyler && FToolBarStyler != FInternalToolBarStyler)
        FToolBarStyler->RemoveControl(this);
    // From here on the current styler is the internal one, so anything in the remaining steps that
    // asks for a colour or a grip style still finds a live object.
    FToolBarStyler = nullptr;
    FCurrentToolBarStyler = FInternalToolBarStyler;
    FOfficeStyler.reset();
    FOptionWindow.reset();
    // Controls its owner keeps (the form's, added to the toolbar) outlive it.
    for (int i = 0; i < FATBControls.Count(); ++i)
        LetGoOfControl(FATBControls.Item<TControl>(i));
    // A second pass over the real children, for those that are not in FATBControls, such as the
    // windows BuildControlList leaves out. A control met twice does no harm, because
    // LetGoOfControl clears a link only while it still points here.
    for (int i = 0; i < ControlCount(); ++i)
        LetGoOfControl(Controls(i));
    // Buttons lent to the clone outlive this group when their owner keeps them.
    if (FCompactWindow && FSelfClone)
        for (int i = 0; i < FSelfClone->ControlCount(); ++i)
            if (auto* glow = dynamic_cast<TRurCustomGlowButton*>(FSelfClone->Controls(i)))
                UnhookGlowButton(glow);
}

// Each step builds on the one before: the group takes its place on the page, the control list is
// rebuilt from the final coordinates, and only then is it arranged and turned into the sequence
// list. The saved position, the menu, the MDI buttons and the user's layout are applied on top of
// that arrangement, so moving one of them up would have it work on an unfinished list.
void TRurCustomToolBar::Loaded()
{
    TCustomControl::Loaded();
    PlaceLoadedGroups();
    BuildControlList();
    ArrangeControls(true);
    BuildSequenceList(FSeqControlList, true);
    if (FPersistence->Enabled() && !ComponentState().Contains(csDesigning))
        LoadPosition();
    if (FMenu) {
        // Menu buttons read before the menu was linked get their size now, ahead of UpdateMenu.
        for (int i = 0; i < FATBControls.Count(); ++i)
            if (auto* button = dynamic_cast<TRurCustomToolBarButton*>(FATBControls.Item<TControl>(i));
                button && button->IsMenuButton())
                button->AdjustSize();
        UpdateMenu();
    }
    if (FMenu && ComponentState().Contains(csDesigning))
        FMenuImages = FMenu->Images();
    if (FAutoMDIButtons) {
        // Read before the menu and the size were in place: written again now.
        FAutoMDIButtons = false;
        // With the flag lowered just before, this call is a real change from false to true and not
        // a repeat of the value already read.
        SetAutoMDIButtons(true);
    }
    if (FCustomizer) {
        // The snapshot holds the toolbar as designed, before the user's layout is applied.
        FCustomizer->SaveDesignedLayout();
        FCustomizer->LoadLayout();
    }
    ApplyStylerToGlowButtons();
    FPropertiesLoaded = true;
    RelinkStylerAfterLoading();
    if (OnRibbonPage() && !ComponentState().Contains(csDesigning))
        CalcButtonRows();
}

// Handing FParentStyler back to its own setter works only because SetParentStyler lets true
// through even when unchanged: it clears the styler and links again, now finding the pager's. An
// unchanged false does nothing there. In the designer case below, SetToolBarStyler(nullptr) leaves
// FToolBarStyler empty while the toolbar goes on drawing with its internal styler.
void TRurCustomToolBar::RelinkStylerAfterLoading()
{
    // Read before its pager was linked to a styler: a group that stores none takes its pager's.
    if (OnRibbonPage() && IsOfClassNamed(Parent()->Parent(), u"TRurToolBarPager"))
        SetParentStyler(FParentStyler);
    // A designed toolbar keeps no link to an internal styler, its own or its last dock panel's.
    if (ComponentState().Contains(csDesigning) && !FParentStyler && FToolBarStyler &&
        (FToolBarStyler == FInternalToolBarStyler ||
         (FLastDock && FToolBarStyler == FLastDock->InternalToolBarStyler())))
        SetToolBarStyler(nullptr);
}

void TRurCustomToolBar::ShowCustomizer()
{
    if (FCustomizer)
        FCustomizer->ShowDialog();
}

void TRurCustomToolBar::CreateWnd()
{
    TCustomControl::CreateWnd();
    // A form without a dock panel has nothing else to measure the screen for the kit. A ribbon's
    // pager measures it for its groups.
    if (!OnRibbonPage() && !OnCompactWindow()) {
        // FixDPIScaleFromForm has to come first: FollowUnitScale compares the sizes already in use
        // with DPIScale.
        FixDPIScaleFromForm(this);
        FollowUnitScale();
    }
    if (FToolBarState == tsFloating && FFloatingWindow)
        StartFloatingWatch();
    SetComponentStyle(FRujStyle);
}

// Zero in FArrangedAtScale means never arranged, so there is nothing to redo on that account. A
// toolbar arranged at 1.0 on a screen of 1.5 is arranged again. The caption height follows the
// scale only as long as nobody has set it through SetCaptionHeight, and a changed height forces an
// arrangement only when the caption is shown.
void TRurCustomToolBar::FollowUnitScale()
{
    // The first toolbars of a program are made and filled before any window measured the screen:
    // their caption band and right handle were sized at the design's scale, and the handle, drawn
    // at the screen's, would cover the last button.
    bool rearrange = FArrangedAtScale != 0 && FArrangedAtScale != DPIScale;
    if (FDefaultCaptionHeight && FCaptionHeight != ScaledSize16) {
        FCaptionHeight = ScaledSize16;
        rearrange = rearrange || FShowCaption;
    }
    if (rearrange)
        ArrangeControls(true);
}

// ---- Surroundings ------------------------------------------------------------------------------

bool TRurCustomToolBar::OnDockPanel() const { return dynamic_cast<TRurDockPanel*>(Parent()) != nullptr; }
// The page is recognised by the text of its class name, so renaming TRurPage breaks this test
// without any compile error. Grip, styler, hooks and control order all depend on the answer.
bool TRurCustomToolBar::OnRibbonPage() const { return IsOfClassNamed(Parent(), u"TRurPage"); }
bool TRurCustomToolBar::OnCompactWindow() const { return dynamic_cast<TCompactWindow*>(Parent()) != nullptr; }

// The style actually in effect here, as opposed to DragGripStyle, which reports the styler's
// setting even where the grip is suppressed. Layout has to use this one, as GripStart does, or
// room would be left for a grip that is not there.
TDragGripStyle TRurCustomToolBar::EffectiveGripStyle() const
{
    if (OnRibbonPage() || OnCompactWindow() || FHideDragGrip)
        return dsNone;
    return FCurrentToolBarStyler->DragGripStyle();
}

// The first pixel free for controls along the toolbar. With a grip 7 pixels wide it is 9; without
// a grip, or when floating, it is the bare margin of 2.
int TRurCustomToolBar::GripStart() const
{
    if (EffectiveGripStyle() == dsNone || FToolBarState == tsFloating)
        return 2;
    return FDragGripWidth + 2;
}

// A floating toolbar sits inside a window of its own, so its Left and Top are relative to that
// window and say nothing about the place on screen. The parent's coordinates are returned instead.
TPoint TRurCustomToolBar::GetPosition() const
{
    if (FToolBarState == tsFloating && Parent())
        return Point(Parent()->Left(), Parent()->Top());
    return Point(Left(), Top());
}

// ---- Styler link -------------------------------------------------------------------------------

void TRurCustomToolBar::SetToolBarStyler(TCustomRurToolBarStyler* value)
{
    // Only a repeated styler is skipped. Null always goes on to LinkStyler, even when the field is
    // already null, and SetParentStyler depends on this to have the surroundings looked up again.
    if (value && value == FToolBarStyler)
        return;
    if (FToolBarStyler && FToolBarStyler != FInternalToolBarStyler)
        FToolBarStyler->RemoveControl(this);
    FToolBarStyler = value;
    LinkStyler();
}

// Setting true always links again, even if it was true already, because the surroundings may have
// changed since. Either value drops the toolbar's own styler: with true LinkStyler looks for the
// surroundings' styler, with false the internal one is used until another is assigned.
void TRurCustomToolBar::SetParentStyler(bool value)
{
    if (value || value != FParentStyler) {
        FParentStyler = value;
        SetToolBarStyler(nullptr);
    }
}

void TRurCustomToolBar::LinkStyler()
{
    // With ParentStyler the last dock panel's styler wins over the toolbar's own, and a ribbon
    // group's pager's over both (a group moved from a dock panel keeps that panel as its last).
    if (FParentStyler)
        if (TCustomRurToolBarStyler* surroundings = SurroundingsStyler())
            FToolBarStyler = surroundings;
    // The rest of the class uses this pointer without a null test, so it must always end up on a
    // real styler.
    FCurrentToolBarStyler = FToolBarStyler ? FToolBarStyler : FInternalToolBarStyler;
    if (FToolBarStyler) {
        // Registration comes after the surroundings have had their say, so a styler that was just
        // assigned but overruled is never registered. FreeNotification makes the styler's end
        // reach Notification, which clears the link.
        FToolBarStyler->AddControl(this);
        FToolBarStyler->FreeNotification(this);
    }
    // Without a parent there is nothing on screen to size or repaint, so only the link is made.
    if (!Parent())
        return;
    for (int i = 0; i < FATBControls.Count(); ++i)
        if (auto* button = dynamic_cast<TRurCustomToolBarButton*>(FATBControls.Item<TControl>(i)))
            button->AdjustSize();
    ApplyStylerToGlowButtons();
    Invalidate();
}

// The pager's styler comes first and the dock panel's is the fallback, also when a pager exists
// but has no styler. LinkStyler copes with a null result by keeping the toolbar's own.
TCustomRurToolBarStyler* TRurCustomToolBar::SurroundingsStyler() const
{
    if (IRibbonGroupHost* host = RibbonHost(); host && host->PagerToolBarStyler())
        return host->PagerToolBarStyler();
    return DockPanelStyler();
}

// The code selects the extra work: 2 and 7 restyle the glow buttons and the compact button, 5
// arranges everything again and refreshes the hidden controls, 6 resizes the buttons unless the
// toolbar is still loading. The colour is taken over and the toolbar repainted for every code,
// including those not named here.
void TRurCustomToolBar::StylerChanged(int code)
{
    SetColor(FCurrentToolBarStyler->Color()->Color());
    if (code == 2 || code == 7) {
        ApplyStylerToGlowButtons();
        UpdateCompactButtonAppearance();
    } else if (code == 5) {
        ArrangeControls(true);
        UpdateHiddenControls();
    } else if (code == 6 && !ComponentState().Contains(csLoading)) {
        for (int i = 0; i < FATBControls.Count(); ++i)
            if (auto* button = dynamic_cast<TRurCustomToolBarButton*>(FATBControls.Item<TControl>(i)))
                button->AdjustSize();
    }
    // Containers are windows of their own: they repaint their frame separately.
    for (int i = 0; i < FATBControls.Count(); ++i)
        if (auto* container = dynamic_cast<TRurToolBarContainer*>(FATBControls.Item<TControl>(i)))
            container->Invalidate();
    Invalidate();
}

TDragGripStyle TRurCustomToolBar::DragGripStyle() const { return FCurrentToolBarStyler->DragGripStyle(); }

// This writes into the styler in use, not into the toolbar. If that styler is shared, the change
// applies to the other toolbars linked to it as well.
void TRurCustomToolBar::SetDragGripStyle(TDragGripStyle value) { FCurrentToolBarStyler->SetDragGripStyle(value); }

// ---- Properties --------------------------------------------------------------------------------

int TRurCustomToolBar::ToolBarIndex() const
{
    // The answer is -1 off a ribbon page, and also when the parent does not offer the group
    // interface.
    const IRibbonGroupHost* page = OnRibbonPage() ? dynamic_cast<const IRibbonGroupHost*>(Parent()) : nullptr;
    return page ? page->GroupIndex(this) : -1;
}

void TRurCustomToolBar::SetToolBarIndex(int value)
{
    // Read before the page's later groups are in, it would be clamped to those read so far.
    if (ComponentState().Contains(csLoading)) {
        FLoadedToolBarIndex = value;
        return;
    }
    MoveToGroupIndex(value);
}

// The early return for a group the page does not list also guards the clamp: past it there is at
// least one group, so the upper bound cannot fall below zero. With four groups, a value of 9
// becomes 3. The tab order is set even when the group stays where it is.
void TRurCustomToolBar::MoveToGroupIndex(int value)
{
    auto* page = OnRibbonPage() ? dynamic_cast<IRibbonGroupHost*>(Parent()) : nullptr;
    const int index = page ? page->GroupIndex(this) : -1;
    if (index < 0)
        return;
    value = std::clamp(value, 0, page->GroupCount() - 1);
    if (value != index)
        page->MoveGroup(index, value);
    SetTabOrder(value);
}

// The first group whose Loaded gets here places all its siblings that have an index waiting. Each
// index is swapped for -1 as it is used, so the later groups' own calls return at once. Indices 2,
// 0 and 1 are handled as 0, 1, 2, and equal ones keep their child order. MoveToGroupIndex is
// called directly because SetToolBarIndex would only store the value again for a sibling still
// loading.
void TRurCustomToolBar::PlaceLoadedGroups()
{
    if (FLoadedToolBarIndex < 0 || !Parent())
        return;
    std::vector<TRurCustomToolBar*> groups;
    for (int i = 0; i < Parent()->ControlCount(); ++i)
        if (auto* group = dynamic_cast<TRurCustomToolBar*>(Parent()->Controls(i)); group && group->FLoadedToolBarIndex >= 0)
            groups.push_back(group);
    // In ascending places: each move leaves the places before it as they are.
    std::ranges::stable_sort(groups, {}, [](const TRurCustomToolBar* group) { return group->FLoadedToolBarIndex; });
    for (TRurCustomToolBar* group : groups)
        group->MoveToGroupIndex(std::exchange(group->FLoadedToolBarIndex, -1));
}

void TRurCustomToolBar::SetImages(TCustomImageList* value)
{
    if (value == FImages)
        return;
    const bool loading = ComponentState().Contains(csLoading);
    if (FImages) {
        // The toolbar keeps the room its images leave around them.
        const int oldExtent = IsVertical() ? FImages->Width() : FImages->Height();
        const int newExtent = value ? (IsVertical() ? value->Width() : value->Height()) : 0;
        const int delta = newExtent - oldExtent;
        if (IsVertical())
            SetWidth(Width() + delta);
        else
            SetHeight(Height() + delta);
        if (FToolBarState == tsFloating && !loading)
            FSizeAtDock += (value ? value->Height() : 0) - FImages->Height();
    }
    FImages = value;
    if (value)
        value->FreeNotification(this);
    {
        // The flag covers only the items' own resizing. The block ends before ArrangeControls,
        // which therefore runs once for the whole batch with the flag down again.
        const TScopedFlag positioning(FInternalControlPositioning);
        for (int i = 0; i < FATBControls.Count(); ++i)
            if (auto* control = dynamic_cast<TRurCustomToolBarControl*>(FATBControls.Item<TControl>(i)))
                control->AdjustSize();
    }
    ArrangeControls(true);
    if (value)
        UpdateImagesShade();
    if (FToolBarState == tsFloating && !loading) {
        // The row size can be measured only after the arrangement above, and the new thickness
        // then needs a second arrangement to take effect.
        FSizeAtDock = GetRowSize(true);
        ArrangeControls(true);
    }
    Invalidate();
}

void TRurCustomToolBar::UpdateImagesShade()
{
    if (!FImages)
        return;
    for (int i = 0; i < FATBControls.Count(); ++i) {
        auto* control = dynamic_cast<TRurCustomToolBarControl*>(FATBControls.Item<TControl>(i));
        if (!control)
            continue;
        control->AdjustSize();
        if (auto* button = dynamic_cast<TRurCustomToolBarButton*>(control))
            button->GenerateShade();
    }
}

void TRurCustomToolBar::SetDisabledImages(TCustomImageList* value)
{
    if (value == FDisabledImages)
        return;
    FDisabledImages = value;
    if (value)
        value->FreeNotification(this);
    for (int i = 0; i < FATBControls.Count(); ++i)
        if (auto* control = dynamic_cast<TRurCustomToolBarControl*>(FATBControls.Item<TControl>(i)))
            control->AdjustSize();
    Invalidate();
}

void TRurCustomToolBar::SetParentOptionPicture(bool value)
{
    FParentOptionPicture = value;
    Invalidate();
}

void TRurCustomToolBar::SetOptionMenu(TPopupMenu* value)
{
    FOptionMenu = value;
    if (value)
        value->FreeNotification(this);
}

// Ignored without notice while the toolbar floats; the caller has to dock it first.
void TRurCustomToolBar::SetAllowFloating(bool value)
{
    if (FToolBarState != tsFloating)
        FAllowFloating = value;
}

// Held while floating, in the same way as AllowFloating.
void TRurCustomToolBar::SetLocked(bool value)
{
    if (FToolBarState != tsFloating)
        FLocked = value;
}

void TRurCustomToolBar::SetCaption(const String& value)
{
    if (value == FCaption)
        return;
    FCaption = value;
    SetText(value);
    Invalidate();
}

void TRurCustomToolBar::SetWideCaption(const String& value)
{
    if (value == FWideCaption)
        return;
    FWideCaption = value;
    Invalidate();
}

// The font is copied, so the caller keeps its own. Only a repaint follows: the caption band's
// height does not depend on the font.
void TRurCustomToolBar::SetCaptionFont(TFont* value)
{
    FCaptionFont->Assign(value);
    Invalidate();
}

void TRurCustomToolBar::SetShowCaption(bool value)
{
    if (value == FShowCaption)
        return;
    FShowCaption = value;
    ArrangeControls(true);
    Invalidate();
}

void TRurCustomToolBar::SetCaptionPosition(TToolBarCaptionPosition value)
{
    if (value == FCaptionPosition)
        return;
    FCaptionPosition = value;
    if (FShowCaption) {
        ArrangeControls(false);
        Invalidate();
    }
}

void TRurCustomToolBar::SetCaptionAlignment(TAlignment value)
{
    if (value == FCaptionAlignment)
        return;
    FCaptionAlignment = value;
    Invalidate();
}

// The default flag is cleared before the comparison on purpose: even setting the height it already
// has counts as a choice, and FollowUnitScale will no longer replace it.
void TRurCustomToolBar::SetCaptionHeight(int value)
{
    FDefaultCaptionHeight = false;
    if (value == FCaptionHeight)
        return;
    FCaptionHeight = value;
    if (FShowCaption) {
        // The band's height is the toolbar's to make room for; a ribbon's pager sizes its groups.
        ArrangeControls(!OnRibbonPage() && !OnCompactWindow());
        Invalidate();
    }
}

void TRurCustomToolBar::SetShowRightHandle(bool value)
{
    if (value == FShowRightHandle)
        return;
    FShowRightHandle = value;
    // The width reserved at the end of the toolbar, 14 with the handle and 4 without. It is set
    // before the arrangement, and for an invisible toolbar it is just stored.
    FPopupIndicatorWidth = value ? 14 : 4;
    if (Visible()) {
        ArrangeControls(true);
        // A docked toolbar that changes its length shifts its neighbours, so the panel's rows are
        // laid out again too.
        if (TRurDockPanel* panel = FToolBarState == tsDocked ? CurrentDockPanel() : nullptr)
            panel->Rows()->ArrangeRows();
        Invalidate();
    }
}

void TRurCustomToolBar::SetShowOptionIndicator(bool value)
{
    if (value == FShowOptionIndicator)
        return;
    FShowOptionIndicator = value;
    Invalidate();
}

void TRurCustomToolBar::SetAntiAlias(RurGDIP::TAntiAlias value)
{
    FAntiAlias = value;
    Invalidate();
}

void TRurCustomToolBar::SetAutoArrangeButtons(bool value)
{
    if (value == FAutoArrangeButtons)
        return;
    FAutoArrangeButtons = value;
    // Switching the automatic arrangement off takes the present order over into FRUControls.
    // During loading this is left to BuildControlList, which makes the same copy once all the
    // controls are in.
    if (!value && !ComponentState().Contains(csLoading) && FAutoRUL)
        FRUControls.AssignList(FATBControls);
}

// FreeNotification is what lets Notification clear the field if the control is freed before the
// focus is given back.
void TRurCustomToolBar::SetPrevActiveControl(TWinControl* value)
{
    FPrevActiveControl = value;
    if (value)
        value->FreeNotification(this);
}

// ---- Dock side ---------------------------------------------------------------------------------

void TRurCustomToolBar::SetPosition(TDockAlign value)
{
    if (value == FPosition)
        return;
    FPosition = value;
    {
        // The flag is up only while the toolbar changes its own bounds; it is down again before
        // the controls are arranged.
        const TScopedFlag allow(FAllowBoundChange);
        SetLengthAlongNewSide();
    }
    ArrangeControls(false);
    UpdateHiddenControls();
}

// Turns the toolbar to the side in FPosition, which the caller must have set. A toolbar 300 long
// and 26 thick becomes 26 wide and 300 high. The constraints along the old direction are cleared
// first (zero means no limit), or the old minimum length would be forced on the thickness. The
// length is set twice: first the old maximum, so that the items have room while they turn, then
// the full length measured from the turned items.
void TRurCustomToolBar::SetLengthAlongNewSide()
{
    TSizeConstraints* c = Constraints();
    auto setLength = [&](int length) {
        if (IsVertical()) {
            c->SetMinWidth(0);
            c->SetMaxWidth(0);
            c->SetMinHeight(FMinLength);
            c->SetMaxHeight(FMaxLength);
            SetBounds(Left(), Top(), FSizeAtDock, length);
        } else {
            c->SetMinHeight(0);
            c->SetMaxHeight(0);
            c->SetMinWidth(FMinLength);
            c->SetMaxWidth(FMaxLength);
            SetBounds(Left(), Top(), length, FSizeAtDock);
        }
    };
    setLength(FMaxLength);
    {
        const TScopedFlag positioning(FInternalControlPositioning);
        for (int i = 0; i < FATBControls.Count(); ++i)
            if (auto* control = dynamic_cast<TRurCustomToolBarControl*>(FATBControls.Item<TControl>(i)))
                control->SetPosition(FPosition);
    }
    FMaxLength = GetFullLength();
    setLength(FMaxLength);
}

// ---- Hot button --------------------------------------------------------------------------------

void TRurCustomToolBar::HotButtonChanged(TRurCustomToolBarButton* button)
{
    if (button->Hot()) {
        if (FHotButton && FHotButton != button) {
            // FHotButton is emptied before the old button is told to cool down. If that call
            // reports back here, it finds a button that is not the hot one and changes nothing, so
            // the new button can be recorded safely afterwards.
            TRurCustomToolBarButton* previous = FHotButton;
            FHotButton = nullptr;
            previous->SetHot(false);
        }
        FHotButton = button;
    } else if (button == FHotButton) {
        FHotButton = nullptr;
    }
}

// ---- Control lists -----------------------------------------------------------------------------

TControl* TRurCustomToolBar::ToolBarControls(int index) const
{
    return index >= 0 && index < FATBControls.Count() ? FATBControls.Item<TControl>(index) : nullptr;
}

// Starts from an empty list, so it may be run again at any time. Off a ribbon page a vertical
// toolbar is ordered by Top and a horizontal one by Left.
void TRurCustomToolBar::BuildControlList()
{
    FATBControls.Clear();
    const bool byPlace = OnRibbonPage();
    const bool vertical = IsVertical();
    // On a ribbon page controls stand in columns: by Left, then Top, as the sequence list orders them.
    auto placedAfter = [byPlace, vertical](const TControl* a, const TControl* b) {
        if (byPlace)
            return PlacedAfterInColumns(a, b);
        return vertical ? a->Top() > b->Top() : a->Left() > b->Left();
    };
    for (int i = 0; i < ControlCount(); ++i) {
        TControl* control = Controls(i);
        // This window is a child of the toolbar but not one of its items, so it must not take part
        // in the arrangement.
        if (dynamic_cast<TOptionSelectorWindow*>(control))
            continue;
        InsertInPlaceOrder(FATBControls, control, placedAfter);
        FControlEnds.Watch(control);
    }
    if (FAutoRUL)
        FRUControls.AssignList(FATBControls);
}

// Gives -1 for null, for a control already listed and for one that is already a child. Setting the
// parent is what brings the control into FATBControls, by way of ControlInserted, at a place
// chosen from its coordinates; it is then moved to the end. The height is put back because that
// insertion arranges the controls. The index is looked up anew at the end, after the resizing.
int TRurCustomToolBar::AddToolBarControl(TControl* control)
{
    if (!control || FATBControls.IndexOf(control) >= 0 || control->Parent() == this)
        return -1;
    const int height = control->Height();
    {
        const TScopedFlag runtime(FRuntimeCreate);
        control->SetParent(this);
    }
    control->SetHeight(height);
    const int index = FATBControls.IndexOf(control);
    if (index < 0)
        return -1;
    MoveToolBarControl(index, FATBControls.Count() - 1);
    if (auto* button = dynamic_cast<TRurCustomToolBarButton*>(control))
        button->AdjustSize();
    return FATBControls.IndexOf(control);
}

// An index outside the list is ignored by MoveToolBarControl, so the control then stays at the
// end.
void TRurCustomToolBar::InsertToolBarControl(int index, TControl* control)
{
    const int added = AddToolBarControl(control);
    if (added >= 0)
        MoveToolBarControl(added, index);
}

// toIndex is the place the control has after the move: taking A from 0 to 2 in A, B, C, D gives B,
// C, A, D. The control also leaves the hidden list and, with FAutoRUL, goes to the end of
// FRUControls. Invalid or equal indices change nothing and cause no arrangement.
void TRurCustomToolBar::MoveToolBarControl(int fromIndex, int toIndex)
{
    const int count = FATBControls.Count();
    if (fromIndex < 0 || fromIndex >= count || toIndex < 0 || toIndex >= count || fromIndex == toIndex)
        return;
    void* control = FATBControls.GetItemsEx(fromIndex);
    FRUControls.Remove(control);
    FLUHidedControls.Remove(control);
    FATBControls.Move(fromIndex, toIndex);
    if (FAutoRUL)
        FRUControls.Add(control);
    ArrangeControls(true);
}

// Controls that are hidden at the time of the call keep their enabled state, and separators are
// never touched.
void TRurCustomToolBar::EnableAllControls(bool value)
{
    if (ComponentState().Contains(csDesigning))
        return;
    for (int i = 0; i < FATBControls.Count(); ++i) {
        TControl* control = FATBControls.Item<TControl>(i);
        if (control->Visible() && !dynamic_cast<TRurToolBarSeparator*>(control))
            control->SetEnabled(value);
    }
}

void TRurCustomToolBar::ControlInserted(TControl* control)
{
    if (auto* item = dynamic_cast<TRurCustomToolBarControl*>(control)) {
        // The link and the side are set before AdjustSize, so the item measures itself as part of
        // this toolbar and in the right direction.
        item->FRurToolBar = this;
        item->SetPosition(FPosition);
        if (!ComponentState().Contains(csLoading) && !ComponentState().Contains(csDesigning))
            item->AdjustSize();
    }
    // A glow button joining the toolbar takes the ribbon's tones, or else its styler's look (an
    // external styler's, unless the button keeps its own), at once.
    if (dynamic_cast<TRurGlowButton*>(control) || dynamic_cast<TDBRurGlowButton*>(control) ||
        dynamic_cast<TRurGlowMenuButton*>(control)) {
        // The three tests above are what make this static_cast valid.
        auto* glow = static_cast<TRurCustomGlowButton*>(control);
        if (TonesApply())
            glow->SetColorTones(RibbonTones);
        else if (FCurrentToolBarStyler != FInternalToolBarStyler && !glow->UseAppearance())
            ApplyStylerToGlowButton(glow, false);
    }
    if (auto* glow = dynamic_cast<TRurCustomGlowButton*>(control))
        BindGlowButton(glow);
    FControlEnds.Watch(control);
    // A control already listed is moved to its place instead of being added, so the list never
    // holds it twice.
    if (FATBControls.IndexOf(control) < 0)
        FATBControls.Insert(OrderedIndex(control, -1), control);
    else
        MoveToOrderedIndex(control);
    if (FAutoRUL && FRUControls.IndexOf(control) < 0)
        FRUControls.Add(control);
    ArrangeControls(true);
}

// Which handlers a glow button gets depends on where the toolbar stands now. On a compact window
// this toolbar is the clone and FSelfClone the group it stands for, so the lent button is hooked
// by the group. On a dock panel a click just closes the option window. Anywhere else, for instance
// in a floating window, nothing is bound.
void TRurCustomToolBar::BindGlowButton(TRurCustomGlowButton* glow)
{
    if (ComponentState().Contains(csDesigning))
        return;
    if (OnRibbonPage())
        HookGlowButton(glow);
    else if (OnCompactWindow() && FSelfClone)
        FSelfClone->HookLentGlowButton(glow);
    else if (OnDockPanel())
        glow->SetOnInternalClick(MakeHandler<&TRurCustomToolBar::GlowButtonInternalClick>(this));
}

// For use after the toolbar has changed its surroundings: the old handlers are taken off first,
// since BindGlowButton picks by the present parent and in some places binds nothing.
void TRurCustomToolBar::RebindGlowButtons()
{
    if (ComponentState().Contains(csDesigning))
        return;
    for (int i = 0; i < FATBControls.Count(); ++i)
        if (auto* glow = dynamic_cast<TRurCustomGlowButton*>(FATBControls.Item<TControl>(i))) {
            UnhookGlowButton(glow);
            BindGlowButton(glow);
        }
}

void TRurCustomToolBar::GlowButtonInternalClick(TObject*)
{
    HideOptionWindow();
}

void TRurCustomToolBar::ControlRemoved(TControl* control)
{
    if (FATBControls.IndexOf(control) < 0)
        return;
    // None keeps pointing at a toolbar it left.
    LetGoOfControl(control);
    ForgetControl(control);
}

// Undoes the links ControlInserted made, each only if it still points to this toolbar, so a
// control already taken over by another one keeps its new link. The control must still be whole,
// because its members are used.
void TRurCustomToolBar::LetGoOfControl(TControl* control) const
{
    if (auto* item = dynamic_cast<TRurCustomToolBarControl*>(control); item && item->FRurToolBar == this)
        item->FRurToolBar = nullptr;
    if (auto* glow = dynamic_cast<TRurCustomGlowButton*>(control)) {
        UnhookGlowButton(glow);
        // What the compacted group bound while the button was lent to this clone goes too (a
        // clone is the one of the two without a compact window; the group is only compared).
        if (FSelfClone && !FCompactWindow)
            UnhookGlowButton(glow, FSelfClone);
    }
    if (auto* container = dynamic_cast<TRurToolBarContainer*>(control); container && container->RurToolBar() == this)
        container->SetRurToolBar(nullptr);
}

// Works on the address alone, since Notification may pass a component that is half destroyed. That
// relies on a TComponent pointer and a TControl pointer to the same object being equal as
// addresses. A component not listed here is ignored, so any freed component may be passed.
void TRurCustomToolBar::ForgetControl(const void* control)
{
    void* item = const_cast<void*>(control);
    if (FATBControls.IndexOf(item) < 0)
        return;
    // No menu-bar state may keep a button that left.
    for (TRurCustomToolBarButton** kept : {&FHotButton, &FMenuButton, &FLastMenuButton, &FNextMenuHotButton})
        if (control == *kept)
            *kept = nullptr;
    FATBControls.Remove(item);
    FSeparatorsHidden.Remove(item);
    FSeqControlList.Remove(item);
    if (FAutoRUL) {
        FRUControls.Remove(item);
        FLUHidedControls.Remove(item);
    }
    // A toolbar that is itself being destroyed is not arranged any more.
    if (!ComponentState().Contains(csDestroying))
        ArrangeControls(true);
}

// Pass -1 as current for a control not yet listed. A control at Left 0 or Top 0 counts as not
// placed and goes to the end. With others at 10, 40 and 70, one at 50 gets index 2; on a tie it
// goes before the one already there.
int TRurCustomToolBar::OrderedIndex(TControl* control, int current) const
{
    const int count = FATBControls.Count();
    if (current >= 0 && count <= 1)
        return current;
    if (control->Left() == 0 || control->Top() == 0)
        return count;
    for (int i = 0; i < count; ++i) {
        if (i == current)
            continue;
        TControl* other = FATBControls.Item<TControl>(i);
        if (IsVertical() ? other->Top() >= control->Top() : other->Left() >= control->Left())
            return i;
    }
    return count;
}

void TRurCustomToolBar::MoveToOrderedIndex(TControl* control)
{
    const int current = FATBControls.IndexOf(control);
    int ordered = OrderedIndex(control, current);
    if (current < 0 || ordered == current)
        return;
    // OrderedIndex still counted the control at its old place, and deleting it moves the later
    // ones down by one. For controls at 10, 40 and 70, moving the first to 50 gives 2, which
    // becomes 1, and the result is 40, 50, 70.
    if (ordered > current)
        --ordered;
    FATBControls.Delete(current);
    FATBControls.Insert(ordered, control);
}

void TRurCustomToolBar::Notification(TComponent* component, TOperation operation)
{
    TCustomControl::Notification(component, operation);
    if (operation != opRemove)
        return;
    // These pointers are cleared whether or not the toolbar is being destroyed, so they stand
    // before the branch for that case.
    if (component == FHintCtrl)
        FHintCtrl = nullptr;
    if (component == FTempMenu)
        FTempMenu = nullptr;
    // The clone went with the compact window that held it; a window freed while shown never
    // hides, so the compact button comes up here.
    if (component == FCompactWindow) {
        FCompactWindow = nullptr;
        FSelfClone = nullptr;
        if (FCompactBtn)
            FCompactBtn->SetDown(false);
    }
    // The group and its clone each hear of the other's end.
    if (component == FSelfClone)
        FSelfClone = nullptr;
    // In destruction only pointers are dropped. The setters used further down would arrange,
    // resize and repaint a toolbar that is partly gone.
    if (ComponentState().Contains(csDestroying)) {
        DockComponentRemoved(component);
        // The destructor unhooks the menu it still has: a menu freed first is not to be touched.
        if (component == FMenu)
            FMenu = nullptr;
        if (component == FToolBarStyler) {
            FToolBarStyler = nullptr;
            FCurrentToolBarStyler = FInternalToolBarStyler;
        }
        return;
    }
    if (component == FImages)
        SetImages(nullptr);
    if (component == FDisabledImages)
        SetDisabledImages(nullptr);
    // Going through the setter links again at once: with ParentStyler the surroundings' styler may
    // take over, otherwise the internal one does.
    if (component == FToolBarStyler)
        SetToolBarStyler(nullptr);
    if (component == FOptionMenu)
        FOptionMenu = nullptr;
    if (component == FCustomizer)
        FCustomizer = nullptr;
    if (component == FMenu)
        SetMenu(nullptr);
    if (component == FMergedMenu)
        MergeMenu(nullptr);
    if (component == FButtonMenu)
        FButtonMenu = nullptr;
    // erase returns the entry after the removed one, so the loop steps on only when nothing was
    // erased.
    for (auto it = FMDIChildMenuSL.begin(); it != FMDIChildMenuSL.end();)
        it = it->Form == component ? FMDIChildMenuSL.erase(it) : it + 1;
    // A Window list entry freed with its menu is not freed again when the menu closes.
    std::erase(FMDIChildMenuList, component);
    if (component == FPrevActiveControl)
        FPrevActiveControl = nullptr;
    // This matches only when the window is freed from outside: a unique_ptr's reset empties the
    // pointer before it deletes, so the toolbar's own freeing does not get in here.
    if (component == FOptionWindow.get()) {
        // Freed by someone else: the field must not free it again.
        (void)FOptionWindow.release();
        FOptionWindowPanel = nullptr;
    }
    DockComponentRemoved(component);
    // The component may be half destroyed: it is only looked up, never used.
    ForgetControl(component);
}
