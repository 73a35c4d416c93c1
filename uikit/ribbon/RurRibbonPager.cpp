#include "RurRibbonPager.h"

#include <windowsx.h>

#include "Forms.h"
#include "Math.h"
#include "Messages.h"
#include "RurMinimizedRibbonWindow.h"
#include "RurQuickAccessToolBar.h"
#include "RurRibbonPageScrollButton.h"
#include "RurToolBarForm.h"
#include "RurToolBarFormCaptionLayer.h"
#include "RurStyleIF.h"
#include "RurToolBar_Messages.h"
#include "RurToolBarStylers.h"
#include "RurToolBar_DockPanel.h"
#include "RurToolBar_Platform.h"
#include "RurToolBar_Styler.h"
#include "RurToolBar_ToolBar.h"

int RibbonTabHeight = 26;
int RibbonCaptionHeight = 26;

// ---- Glass probes -----------------------------------------------------------------------------

namespace {
bool SystemVistaOrLater()
{
    int major = 0, minor = 0;
    GetOSVersion(major, minor);
    return major >= 6;
}

constexpr TRibbonGlassProbes SystemProbes{IsComCtl6, SystemVistaOrLater, StyleServicesEnabled,
                                          IsCompositionEnabled};
TRibbonGlassProbes Probes = SystemProbes;

bool Ask(bool (*probe)(), bool (*fallback)()) { return probe ? probe() : fallback(); }
} // namespace

void SetRibbonGlassProbes(const TRibbonGlassProbes& probes) { Probes = probes; }
void ResetRibbonGlassProbes() { Probes = SystemProbes; }

bool RibbonGlassAvailable()
{
    return Ask(Probes.ComCtl6, SystemProbes.ComCtl6) && Ask(Probes.VistaOrLater, SystemProbes.VistaOrLater) &&
           Ask(Probes.ThemesEnabled, SystemProbes.ThemesEnabled) &&
           Ask(Probes.CompositionEnabled, SystemProbes.CompositionEnabled);
}

// ---- Lifecycle --------------------------------------------------------------------------------

// The defaults are the constructor's values. Version is written but reading it changes nothing.
TAVIN_PUBLISHED(TRurToolBarPager)
{
    // Made double-buffered on its own: a text that says it follows its parent is kept.
    TAVIN_PROPERTY(bool, ParentDoubleBuffered).Default(false);
    TAVIN_PROPERTY(TCustomRurToolBarStyler*, ToolBarStyler);
    TAVIN_PROPERTY(RurGDIP::TAntiAlias, AntiAlias).Default(RurGDIP::aaClearType);
    TAVIN_PROPERTY(bool, AutoMDIButtons).Default(false);
    TAVIN_PROPERTY(bool, CanMove).Default(true);
    TAVIN_PROPERTY(TRurPageCaption*, Caption);
    TAVIN_PROPERTY(TCaptionButtons, CaptionButtons);
    TAVIN_PROPERTY(TCustomImageList*, Images);
    TAVIN_PROPERTY(TCustomImageList*, DisabledImages);
    TAVIN_PROPERTY(bool, HidePagesOnDblClick).Default(true);
    TAVIN_PROPERTY(TPagerHints*, Hints);
    TAVIN_PROPERTY(bool, EnableWheel).Default(true);
    TAVIN_PROPERTY(TTabGroups*, TabGroups);
    TAVIN_PROPERTY(TATBTabSettings*, TabSettings);
    TAVIN_PROPERTY(TPersistence*, Persistence);
    TAVIN_PROPERTY(TPopupMenu*, PopupMenu);
    TAVIN_PROPERTY(bool, ShowDisabledControlsHint).Default(false);
    TAVIN_PROPERTY(bool, ShowHelpButton).Default(true);
    TAVIN_PROPERTY(bool, ShowExpandCollapsButton).Default(false);
    TAVIN_PROPERTY(bool, ShowNonSelectedTabs).Default(false);
    TAVIN_PROPERTY(bool, ShowTabHint).Default(false);
    TAVIN_PROPERTY(bool, ParentShowHint).Default(true);
    TAVIN_PROPERTY(TRurHintInfo*, OfficeHint);
    TAVIN_PROPERTY(String, Version);
    TAVIN_PROPERTY(int, PageLeftMargin);
    TAVIN_PROPERTY(int, PageRightMargin);
    TAVIN_PROPERTY(TGDIPPicture*, HelpButtonPicture);
    TAVIN_PROPERTY(TGDIPPicture*, OptionPicture);
    TAVIN_PROPERTY(TGDIPPicture*, OptionDisabledPicture);
    TAVIN_PROPERTY(bool, TabStop).Default(true);
    TAVIN_PROPERTY(bool, Win7ScenicRibbon).Default(false);
    TAVIN_PROPERTY(TPicture*, BrandingPicture);
    TAVIN_PROPERTY(TRujStyle, UIStyle).Default(tsCustom);
    // A reference: set once the pages it names are read.
    TAVIN_PROPERTY(TRurPage*, ActivePage);
    TAVIN_PROPERTY(TNotifyEvent, OnCloseButtonClick);
    TAVIN_PROPERTY(TNotifyEvent, OnMinButtonClick);
    TAVIN_PROPERTY(TNotifyEvent, OnMaxButtonClick);
    TAVIN_PROPERTY(TNotifyEvent, OnChange);
    TAVIN_PROPERTY(TTabChangingEvent, OnChanging);
    TAVIN_PROPERTY(THintHelpEvent, OnHintHelpF1);
    TAVIN_PROPERTY(TTabClickEvent, OnTabClick);
    TAVIN_PROPERTY(TTabClickEvent, OnTabDblClick);
    TAVIN_PROPERTY(TTabGroupClickEvent, OnTabGroupClick);
    TAVIN_PROPERTY(TNotifyEvent, OnExpand);
    TAVIN_PROPERTY(TNotifyEvent, OnCollaps);
    TAVIN_PROPERTY(TRibbonHideEvent, OnFloatingRibbonHide);
    TAVIN_PROPERTY(TNotifyEvent, OnHelpClick);
    TAVIN_PROPERTY(TNotifyEvent, OnTabChanged);
}

TRurToolBarPager::TRurToolBarPager(TComponent* owner)
    : TCustomControl(owner), FTabSettings(std::make_unique<TATBTabSettings>()),
      FCaption(std::make_unique<TRurPageCaption>()), FOfficeHint(std::make_unique<TRurHintInfo>()),
      FPersistence(std::make_unique<TPersistence>(this)), FHints(std::make_unique<TPagerHints>()),
      FHelpButtonPicture(std::make_unique<TGDIPPicture>()), FBrandingPicture(std::make_unique<TPicture>())
{
    FHelpButtonPicture->SetOnChange(MakeHandler<&TRurToolBarPager::HelpPictureChanged>(this));
    LoadOptionPictures();
    const bool designing = ComponentState().Contains(csDesigning);
    // Glass is decided once, here; later only parenting or the ribbon form can switch it off.
    FIsAeroVista = !designing && RibbonGlassAvailable();
    FOrigCaptionHeight = RibbonCaptionHeight;
    TControlStyle style = ControlStyle();
    style.Include(csAcceptsControls);
    style.Exclude(csOpaque);
    if (FIsAeroVista)
        style.Include(csParentBackground);
    SetControlStyle(style);
    SetAlign(alTop);

    FInternalToolBarStyler = new TCustomRurToolBarStyler(this);
    FInternalToolBarStyler->SetName(u"InternalStyler");
    FInternalToolBarStyler->CaptionFont()->SetHeight(-11);
    FCurrentToolBarStyler = FInternalToolBarStyler;
    FInternalToolBarStyler->AddControl(this);

    FTabSettings->SetOwnerOnChange(MakeHandler<&TRurToolBarPager::TabSettingsChanged>(this));
    FTabSettings->SetOwnerOnGlassChange(MakeHandler<&TRurToolBarPager::TabGlassChanged>(this));
    FCurrentTabSpacing = FTabSettings->Spacing();
    FCurrentTabLeftMargin = FCurrentGroupTabLeftMargin = FTabSettings->LeftMargin();
    FCurrentTabRightMargin = FCurrentGroupTabRightMargin = FTabSettings->RightMargin();
    FCaption->SetOwnerOnChange(MakeHandler<&TRurToolBarPager::CaptionChanged>(this));
    FOrigCaptionHeight = RibbonCaptionHeight;
    FTabGroups = std::make_unique<TTabGroups>(this);
    FTabGroups->SetOwnerOnChange(MakeHandler<&TRurToolBarPager::TabGroupsChanged>(this));
    FHints->SetOwnerOnChange(MakeHandler<&TRurToolBarPager::UpdateButtonHints>(this));

    SetDoubleBuffered(true);
    SetHeight(149);
    SetTabStop(true);
    FExpandedHeight = Height();
    FOfficeToolBarStyler = new TRurToolBarOfficeStyler(this);
    FShortCutTimer = std::make_unique<TTimer>(nullptr);
    FShortCutTimer->SetEnabled(false);
    FShortCutTimer->SetInterval(50);
    FShortCutTimer->SetOnTimer(MakeHandler<&TRurToolBarPager::ShortCutTimerTick>(this));
    FDblClickTimer = std::make_unique<TTimer>(nullptr);
    FDblClickTimer->SetEnabled(false);
    FDblClickTimer->SetInterval(600);
    FDblClickTimer->SetOnTimer(MakeHandler<&TRurToolBarPager::DblClickTimerTick>(this));
    EnsureCaptionLayer();
}

TRurToolBarPager::~TRurToolBarPager()
{
    // The pages' toolbars come back from a floating page before anything goes.
    FreeMinimizedRibbonWindow();
    UnsubclassForm();
    SetAutoMDIButtons(false);
    RemovePagerKeyHook();
    if (FPersistence->Enabled() && !ComponentState().Contains(csDesigning)) {
        try {
            SaveState();
        } catch (...) {
            // A store that cannot be written must not keep the ribbon from going.
        }
    }
    if (FToolBarStyler && FToolBarStyler != FInternalToolBarStyler)
        FToolBarStyler->RemoveControl(this);
    if (FInternalToolBarStyler)
        FInternalToolBarStyler->RemoveControl(this);
    if (FOfficeStylerLinked)
        FOfficeToolBarStyler->RemoveControl(this);
    for (int i = 0; i < FRurPages.Count(); ++i)
        FRurPages.Item<TRurPage>(i)->LeavePager();
    FRurPages.Clear();
}

void TRurToolBarPager::Loaded()
{
    // Read from a form, or made in code and loaded by its first Update.
    const bool streamed = ComponentState().Contains(csLoading);
    TCustomControl::Loaded();
    ScaleDefaults();
    UpdateCaptionButtons(true);
    if (FAutoMDIButtons) {
        FAutoMDIButtons = false;
        SetAutoMDIButtons(true);
    }
    FPropertiesLoaded = true;
    if (!ComponentState().Contains(csDesigning) && FCaption->Height() != FScaledPagerCaptionHeight)
        FCaption->SetHeight(FScaledPagerCaptionHeight);
    InitTabs();
    AdjustTabs();
    ResetTabScroller();
    UpdateHelpButton();
    UpdateExpandCollapseButtonPosition();
    if (!ComponentState().Contains(csDesigning)) {
        LoadState();
        UpdateCaptionLayer();
        InstallKeyHook();
    }
    // A styler read beside the pager takes its preset again, now that it knows the pager, keeping
    // what the form set; one linked in code keeps what the program set, and hands its tones as a
    // styler linked to a loaded pager does.
    if (FToolBarStyler && streamed) {
        FToolBarStyler->ApplyStyle();
        if (FScenicRead && *FScenicRead != Win7ScenicRibbon())
            SetWin7ScenicRibbon(*FScenicRead);
    } else if (FToolBarStyler) {
        TakeLinkedStylersTones(FToolBarStyler);
    }
    // A framework style's tones first: the ribbon's own UIStyle then has the last word.
    ApplyFrameworkStyleTones(false);
    if (!FToolBarStyler)
        SetComponentStyle(FRujStyle);
    StylerChanged(11);
    StylerChanged(2);
}

void TRurToolBarPager::Update()
{
    TCustomControl::Update();
    if (ComponentState().Contains(csLoading) || ComponentState().Contains(csReading))
        return;
    if (FPropertiesLoaded) {
        UpdateCaptionButtons(false);
        UpdateHelpButton();
        UpdateExpandCollapseButtonPosition();
        AdjustTabs();
        ResetTabScroller();
        UpdateCaptionLayer();
    } else
        Loaded();
    Invalidate();
}

void TRurToolBarPager::Invalidate()
{
    if (ComponentState().Contains(csDestroying))
        return;
    if (!FIsAeroVista || ComponentState().Contains(csDesigning) || ComponentState().Contains(csLoading) ||
        !FPropertiesLoaded || !HandleAllocated()) {
        TCustomControl::Invalidate();
        return;
    }
    // The glass caption is left alone.
    RECT r = ToWinRect(ClientRect());
    r.top += FScaledPagerCaptionHeight;
    InvalidateRect(Handle(), &r, FALSE);
}

void TRurToolBarPager::EndUpdate()
{
    if (FUpdateCount > 0 && --FUpdateCount == 0)
        Invalidate();
}

void TRurToolBarPager::Notification(TComponent* component, TOperation operation)
{
    TCustomControl::Notification(component, operation);
    if (operation != opRemove)
        return;
    if (ComponentState().Contains(csDestroying)) {
        // The destructor leaves the styler it still has: a styler freed first is not to be touched.
        if (component == FToolBarStyler) {
            FToolBarStyler = nullptr;
            if (FCurrentToolBarStyler == component)
                FCurrentToolBarStyler = FInternalToolBarStyler;
        }
        return;
    }
    if (component == FToolBarStyler)
        SetToolBarStyler(nullptr);
    if (component == FCaptionLayer)
        FCaptionLayer = nullptr;
    if (component == FImages)
        FImages = nullptr;
    if (component == FDisabledImages)
        FDisabledImages = nullptr;
    if (component == FLastDroppedCompactBtn)
        FLastDroppedCompactBtn = nullptr;
    // The pager's own buttons are public: a program may free one, and the pager makes it again.
    auto forget = [component](auto*& field) {
        if (field == component)
            field = nullptr;
    };
    for (TRurGlowButton** button : {&FCaptionCloseBtn, &FCaptionMinBtn, &FCaptionMaxBtn, &FMDICloseBtn, &FMDIMinBtn,
                                    &FMDIMaxBtn, &FHelpBtn, &FExpCollapsBtn})
        forget(*button);
    forget(FLeftScrollBtn);
    forget(FRightScrollBtn);
    forget(FMinimizedRibbonWindow);
}

void TRurToolBarPager::SetParent(TWinControl* parent)
{
    if (dynamic_cast<TRurDockPanel*>(parent) || dynamic_cast<TRurCustomToolBar*>(parent) ||
        dynamic_cast<TRurToolBarPager*>(parent) || dynamic_cast<TRurPage*>(parent))
        throw Exception(u"Invalid Parent");
    if (FIsAeroVista && parent && !ComponentState().Contains(csDesigning) &&
        !dynamic_cast<TRurToolBarForm*>(parent)) {
        FIsAeroVista = false;
        TControlStyle style = ControlStyle();
        style.Exclude(csParentBackground);
        SetControlStyle(style);
    }
    TCustomControl::SetParent(parent);
}

void TRurToolBarPager::GetChildren(const std::function<void(TComponent*)>& proc, TComponent* root)
{
    for (int i = 0; i < FRurPages.Count(); ++i)
        if (TRurPage* page = RurPages(i); page->Owner() == root)
            proc(page);
    for (int i = 0; i < ControlCount(); ++i) {
        TControl* child = Controls(i);
        auto* page = dynamic_cast<TRurPage*>(child);
        if (child->Owner() == root && (!page || FRurPages.IndexOf(page) < 0))
            proc(child);
    }
}

void TRurToolBarPager::AlignControls(TControl* control, TRect& rect)
{
    TCustomControl::AlignControls(control, rect);
    if (auto* page = dynamic_cast<TRurPage*>(control))
        SetPagePosition(page);
}

void TRurToolBarPager::CreateWnd()
{
    FRegionSet = false;
    TCustomControl::CreateWnd();
    if (ComponentState().Contains(csDesigning))
        return;
    UpdateGlassRegion();
    if (!ComponentState().Contains(csLoading)) {
        UnsubclassForm();
        SubclassForm();
    }
}

void TRurToolBarPager::DestroyWnd()
{
    UnsubclassForm();
    TCustomControl::DestroyWnd();
}

void TRurToolBarPager::WndProc(TMessage& message)
{
    // A press whose capture goes before its release ends then: the release may never come.
    if (FPressCapture.Lost(*this, message))
        EndTabPress();
    switch (message.Msg) {
    case CM_MOUSELEAVE:
        if (Survives([&] { TCustomControl::WndProc(message); }))
            MouseLeft();
        return;
    case WM_ERASEBKGND:
        message.Result = 1;
        return;
    case CM_CONTROLCHANGE: {
        TCustomControl::WndProc(message);
        const TCMControlChange change(message);
        ControlListChanged(change.Control, change.Inserting);
        return;
    }
    case WM_NCHITTEST:
        TCustomControl::WndProc(message);
        if (message.Result == HTCLIENT) {
            POINT p{GET_X_LPARAM(message.LParam), GET_Y_LPARAM(message.LParam)};
            ::ScreenToClient(Handle(), &p);
            message.Result = NCHitTest(Point(p.x, p.y));
        }
        return;
    case WM_LBUTTONDBLCLK: {
        // The control's own double-click and press handlers may free the ribbon.
        if (!Survives([&] { TCustomControl::WndProc(message); }))
            return;
        const TPoint p = Point(GET_X_LPARAM(message.LParam), GET_Y_LPARAM(message.LParam));
        if (GetTabsArea().Contains(p) && !TabDblClicked(PtOnTab(p.X, p.Y)))
            return;
        if (FCaptionButtons.Contains(cbMaximize) && GetCaptionRect().Contains(p))
            ToggleParentFormMaximized();
        return;
    }
    case CM_HINTSHOW:
        TCustomControl::WndProc(message);
        if (THintInfo* info = TCMHintShow(message).HintInfo)
            TabHint(*info);
        return;
    case WM_GETDLGCODE:
        message.Result = DLGC_WANTARROWS | DLGC_WANTCHARS;
        return;
    case CM_STYLECHANGED:
        TCustomControl::WndProc(message);
        ApplyFrameworkStyleTones(true);
        return;
    case CM_DIALOGCHAR:
        // An accelerator cancels a pending key-tip request.
        FOnlyALT = false;
        if ((message.LParam & 0x20000000) != 0 && DialogChar(static_cast<Char>(message.WParam))) {
            message.Result = 1;
            return;
        }
        TCustomControl::WndProc(message);
        return;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        // The focus handlers may free the ribbon.
        if (Survives([&] { TCustomControl::WndProc(message); }))
            InvalidateTab(-1);
        return;
    case CM_FOCUSCHANGED:
        TCustomControl::WndProc(message);
        if (!FShowingShortCutHints && !ContainsFocus(this) && !Focused() && !ComponentState().Contains(csDesigning)) {
            HideTabShortCutHints(false);
            if (ActivePage())
                ActivePage()->HideToolBarShortCutHints();
        }
        InvalidateTab(-1);
        return;
    default:
        if (IsToolBarMessage(message.Msg, TToolBarMessage::PSetIgnoreALT))
            FIgnoreALT = message.WParam != 0;
        TCustomControl::WndProc(message);
    }
}

TControl* TRurToolBarPager::GetShapeButton() const
{
    // Compared with the class's own name: an upper-cased name never matched it.
    for (int i = 0; i < ControlCount(); ++i)
        if (IsOfClassNamed(Controls(i), u"TRurShapeButton"))
            return Controls(i);
    return nullptr;
}

// The framework reports every size change here, with or without a window.
void TRurToolBarPager::Resize()
{
    TCustomControl::Resize();
    UpdateGlassRegion();
    UpdateCaptionLayer();
    UpdateLayout();
}

void TRurToolBarPager::UpdateLayout()
{
    UpdatePagesPosition();
    AdjustTabs();
    ResetTabScroller();
    UpdateCaptionButtons(false);
    UpdateMDIButtons(false);
    UpdateHelpButton();
    UpdateExpandCollapseButtonPosition();
    if (FQuickAccessToolBar)
        FQuickAccessToolBar->UpdateLayout();
}

void TRurToolBarPager::TabSettingsChanged(TObject*)
{
    FDefTabMargin = Nearest(FTabSettings->StartMargin() * DPIScale);
    // Tab glass in glass mode shades the tab background; turning it off does not undo that here.
    if (FTabSettings->Glass() && FIsAeroVista)
        FTabBackGroundShaded = true;
    UpdatePagesPosition();
    InitTabs();
    // The bar's room in the caption band starts where the tab row does.
    if (FQuickAccessToolBar) {
        FQuickAccessToolBar->UpdateLayout();
        FQuickAccessToolBar->Invalidate();
    }
    Invalidate();
    if (TRurPage* page = ActivePage())
        page->Invalidate();
}

void TRurToolBarPager::TabGlassChanged(TObject*)
{
    if (ComponentState().Contains(csDesigning) || ComponentState().Contains(csLoading))
        return;
    if (FTabSettings->Glass() && FIsAeroVista)
        FTabBackGroundShaded = true;
    Invalidate();
    RedoParentGlassFrame();
}

// The form's glass frame reaches into the tab row or not: it is laid out and drawn again. No
// activation is made up for it, which would run the form's activation handlers and pull the focus
// from the window the user is in.
void TRurToolBarPager::RedoParentGlassFrame()
{
    if (!Parent() || !Parent()->HandleAllocated())
        return;
    // The resize handlers may free the pager.
    const TLifeWatch watch(FLifeMark);
    Resize();
    if (watch.Gone() || !Parent() || !Parent()->HandleAllocated())
        return;
    if (auto* form = dynamic_cast<TRurToolBarForm*>(Parent()))
        form->ExtendGlassFrameForPager();
    RedrawWindow(Parent()->Handle(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_ALLCHILDREN);
}

void TRurToolBarPager::CaptionChanged(TObject*)
{
    if (FCaption->HeightUpdate()) {
        // A height set now is at the scale the pager draws at, whether known yet or not.
        FCaptionDefaultUnscaled = false;
        FCaptionHeightRead = ComponentState().Contains(csReading);
        const double scale = FCaptionHeightRead ? CurrentPPI() / 96.0 : double(DPIScale);
        FOrigCaptionHeight = Nearest(FCaption->Height() / scale);
        FScaledPagerCaptionHeight = Nearest(FOrigCaptionHeight * double(DPIScale));
    }
    ApplyScaledCaptionHeight();
    UpdatePagesPosition();
    UpdateCaptionButtons(true);
    UpdateCaptionLayer();
    InvalidateGlassCaption();
    Invalidate();
}

// ---- Properties -------------------------------------------------------------------------------

void TRurToolBarPager::SetImages(TCustomImageList* value)
{
    FImages = value;
    if (value)
        value->FreeNotification(this);
    Invalidate();
}

void TRurToolBarPager::SetDisabledImages(TCustomImageList* value)
{
    FDisabledImages = value;
    if (value)
        value->FreeNotification(this);
    Invalidate();
}

void TRurToolBarPager::SetAntiAlias(RurGDIP::TAntiAlias value)
{
    if (FAntiAlias != value) {
        FAntiAlias = value;
        InitTabs();
        Invalidate();
    }
}

// A margin below 0 would push the pages past the pager's border: such a value is ignored.
void TRurToolBarPager::SetPageLeftMargin(int value)
{
    if (value >= 0 && FPageLeftMargin != value) {
        FPageLeftMargin = value;
        UpdateLayout();
        Invalidate();
    }
}

void TRurToolBarPager::SetPageRightMargin(int value)
{
    if (value >= 0 && FPageRightMargin != value) {
        FPageRightMargin = value;
        UpdateLayout();
        Invalidate();
    }
}

void TRurToolBarPager::SetShowNonSelectedTabs(bool value)
{
    if (FShowNonSelectedTabs != value) {
        FShowNonSelectedTabs = value;
        InvalidateTabsArea();
    }
}

bool TRurToolBarPager::Win7ScenicRibbon() const { return RurGDIP::GetScenicRibbon(); }

void TRurToolBarPager::SetWin7ScenicRibbon(bool value)
{
    if (ComponentState().Contains(csReading))
        FScenicRead = value;
    RurGDIP::SetScenicRibbon(value);
    int style = FRujStyle == tsCustom ? -1 : static_cast<int>(FRujStyle);
    if (FToolBarStyler)
        style = static_cast<int>(FToolBarStyler->RujStyle());
    for (int i = 0; i < ControlCount(); ++i)
        if (auto* child = dynamic_cast<IPagerChildNotify*>(Controls(i)))
            child->PagerScenicChanged(value, style);
    // A styler removed at design time announces no change.
    if (!FStylerRemoved)
        StylerChanged(11);
    const TLifeWatch watch(FLifeMark);
    const auto state = ComponentState();
    // Whichever way the switch went, the glass frame follows whether the tab row is glass.
    if (FTabSettings->Glass() && FIsAeroVista && !state.Contains(csDesigning) && !state.Contains(csLoading))
        RedoParentGlassFrame();
    // Pages, tabs, buttons and the quick-access toolbar are laid out for the new look, at the
    // width the pager keeps: a round trip through another width would fit the tab row twice, and
    // its squeezing depends on the way there.
    if (!watch.Gone() && !FStylerRemoved)
        UpdateLayout();
}

void TRurToolBarPager::SetBrandingPicture(TPicture* value)
{
    FBrandingPicture->Assign(value);
    Invalidate();
}

// Tones fill the pager's own appearances; they are painted only while the tones are in force.
const TVistaPageBackground* TRurToolBarPager::PageAppearanceInUse() const
{
    return FItones && FPageAppearance ? FPageAppearance.get() : FCurrentToolBarStyler->PageAppearance();
}

const TTabAppearance* TRurToolBarPager::TabAppearanceInUse() const
{
    return FItones && FTabAppearance ? FTabAppearance.get() : FCurrentToolBarStyler->TabAppearance();
}

const TGlowButtonAppearance* TRurToolBarPager::GlowButtonAppearanceInUse() const
{
    return FOffice2013 && FGlowButtonAppearance ? FGlowButtonAppearance.get()
                                                : FCurrentToolBarStyler->GlowButtonAppearance();
}

bool TRurToolBarPager::GetShow3D() const { return FItones ? FShow3D : FCurrentToolBarStyler->Show3D(); }
bool TRurToolBarPager::GetShowShadow() const { return FItones ? FShadow : FCurrentToolBarStyler->ShowShadow(); }

// ---- Pages ------------------------------------------------------------------------------------

TRurPage* TRurToolBarPager::RurPages(int index) const
{
    return index >= 0 && index < FRurPages.Count() ? FRurPages.Item<TRurPage>(index) : nullptr;
}

int TRurToolBarPager::AddRurPage(TRurPage* page)
{
    if (!page)
        return -1;
    // A page has one pager: it leaves the one it is on, whose change handlers may free this one.
    if (TRurToolBarPager* before = page->FRurToolBarPager; before && before != this) {
        const TLifeWatch watch(FLifeMark);
        before->RemoveRurPage(page);
        if (watch.Gone())
            return -1;
    }
    int index = FRurPages.IndexOf(page);
    if (index < 0)
        index = FRurPages.Add(page);
    page->FRurToolBarPager = this;
    if (page->Parent() != this) {
        page->FUpdatingParent = true;
        page->SetParent(this);
        page->FUpdatingParent = false;
    }
    SetPagePosition(page);
    if (index != FActivePageIndex)
        page->Hide();
    InvalidateTabsArea();
    if (TRurPage* active = ActivePage())
        active->BringToFront();
    InitTabs();
    UpdateTabPositions();
    ResetTabScroller();
    return index;
}

int TRurToolBarPager::AddRurPage(const String& caption)
{
    auto* page = new TRurPage(this);
    page->SetCaption(caption);
    return AddRurPage(page);
}

void TRurToolBarPager::RemoveRurPage(TRurPage* page)
{
    int index = FRurPages.IndexOf(page);
    if (index < 0)
        return;
    // A pager on its way out (with the form that owns its pages) only forgets the page: its
    // styler may be gone already, and nothing is selected, laid out or painted any more.
    const bool going = ComponentState().Contains(csDestroying);
    if (index == FActivePageIndex) {
        // The page before it takes over (wrapping), as long as one can be selected. The change
        // handlers may free the pager or take pages off it.
        const TLifeWatch watch(FLifeMark);
        if (!going)
            SelectNextPage(false);
        if (watch.Gone() || (index = FRurPages.IndexOf(page)) < 0)
            return;
        if (FActivePageIndex == index)
            FActivePageIndex = -1;
    }
    FRurPages.Delete(index);
    page->LeavePager();
    // The active page stays; only its index moves when it lay after the removed one.
    if (FActivePageIndex > index)
        --FActivePageIndex;
    if (going)
        return;
    InitTabs();
    AdjustTabs();
    ResetTabScroller();
    Invalidate();
}

void TRurToolBarPager::MoveRurPage(int curIndex, int newIndex)
{
    const int count = FRurPages.Count();
    if (curIndex < 0 || curIndex >= count || newIndex < 0 || newIndex >= count)
        return;
    TRurPage* active = ActivePage();
    FRurPages.Move(curIndex, newIndex);
    // The change handlers may free the pager.
    const TLifeWatch watch(FLifeMark);
    SetActivePage(active);
    if (watch.Gone())
        return;
    // A vetoed change must not leave the index on another page.
    if (active && ActivePage() != active)
        FActivePageIndex = IndexOfPage(active);
    ResetTabScroller();
    UpdateTabPositions();
    Invalidate();
}

TRurPage* TRurToolBarPager::ActivePage() const { return RurPages(FActivePageIndex); }

void TRurToolBarPager::SetActivePage(TRurPage* page)
{
    const int index = FRurPages.IndexOf(page);
    if (index >= 0)
        SetActivePageIndex(index);
}

bool TRurToolBarPager::ChangeActivePage(int index)
{
    if (index < 0 || index >= FRurPages.Count() || index == FActivePageIndex)
        return false;
    bool allow = true;
    // The handler may free the pager or take pages off it.
    const TLifeWatch watch(FLifeMark);
    FOnChanging(this, FActivePageIndex, index, allow);
    if (watch.Gone() || !allow || index >= FRurPages.Count())
        return false;
    // The floating page belongs to the page that was active.
    FreeMinimizedRibbonWindow();
    if (TRurPage* old = ActivePage()) {
        old->HideCompactWindowOfRurToolBars();
        old->Hide();
    }
    FActivePageIndex = index;
    TRurPage* page = ActivePage();
    SetPagePosition(page);
    page->Show();
    page->BringToFront();
    FOnChange(this);
    return true;
}

void TRurToolBarPager::SetActivePageIndex(int value)
{
    const int before = FActivePageIndex;
    const TLifeWatch watch(FLifeMark);
    ChangeActivePage(value);
    if (watch.Gone())
        return;
    InvalidateTabsArea();
    // Only a change that happened is reported (a vetoed one is not).
    if (FActivePageIndex != before)
        DoTabChanged();
}

void TRurToolBarPager::DoTabChanged() { FOnTabChanged(this); }

void TRurToolBarPager::SelectNextPage(bool goForward)
{
    if (FActivePageIndex < 0)
        return;
    const int count = FRurPages.Count();
    int i = FActivePageIndex;
    for (int step = 0; step < count - 1; ++step) {
        i = (i + (goForward ? 1 : count - 1)) % count;
        TRurPage* page = RurPages(i);
        if (page->TabVisible() && page->TabEnabled()) {
            SetActivePageIndex(i);
            return;
        }
    }
}

TRurPage* TRurToolBarPager::FindNextPage(TRurPage* curPage, bool goForward, bool checkTabVisible) const
{
    const int start = FRurPages.IndexOf(curPage);
    if (start < 0)
        return nullptr;
    const int count = FRurPages.Count();
    int i = start;
    for (int step = 0; step < count - 1; ++step) {
        i = (i + (goForward ? 1 : count - 1)) % count;
        if (!checkTabVisible || RurPages(i)->TabVisible())
            return RurPages(i);
    }
    return nullptr;
}

// ---- Geometry ---------------------------------------------------------------------------------

bool TRurToolBarPager::IsGlassActive(bool checkMaximized) const
{
    const bool active = FTabSettings->Glass() && FIsAeroVista && Win7ScenicRibbon() &&
                        !ComponentState().Contains(csDesigning) && FGroupStyle != gsWindows8;
    if (!checkMaximized || !active || IsWin7MaximizedGlass())
        return active;
    return GetParentForm() && GetParentFormWindowState() != wsMaximized;
}

TWindowState TRurToolBarPager::GetParentFormWindowState() const
{
    const TCustomForm* form = GetParentForm();
    return form ? form->WindowState() : wsNormal;
}

bool TRurToolBarPager::IsWin7MaximizedGlass() const
{
    if (!FIsAeroVista || !FTabSettings->Glass() || !FTabBackGroundShaded || ComponentState().Contains(csDesigning))
        return false;
    const TCustomForm* form = GetParentForm();
    return form && form->WindowState() == wsMaximized && RibbonOnWindows7OrLater();
}

bool RibbonOnWindowsXPOnly() { return IsWinXPOrLater() && !IsVistaOrLater(); }

bool RibbonOnWindows7OrLater()
{
    int major = 0, minor = 0;
    GetOSVersion(major, minor);
    return major > 6 || (major == 6 && minor >= 1);
}

int TRurToolBarPager::GetPageBorder() const { return FItones || Win7ScenicRibbon() ? 0 : 4; }

TRect TRurToolBarPager::GetCaptionRect() const
{
    if (!FCaption->Visible())
        return Rect(-1, -1, -1, -1);
    TRect r = ClientRect();
    r.Bottom = r.Top + FCaption->Height();
    return r;
}

TRect TRurToolBarPager::GetPageRect() const
{
    const int b = GetPageBorder();
    TRect r = ClientRect();
    if (FCaption->Visible())
        r.Top += FScaledPagerCaptionHeight;
    r.Top += FTabSettings->Height();
    r.Left += b + FPageLeftMargin;
    r.Right -= b + FPageRightMargin;
    r.Bottom -= b + 1;
    if (ShowQATBelow())
        r.Bottom -= GetQATHeight();
    if (FIsAeroVista && Win7ScenicRibbon() && IsGlassActive())
        ++r.Bottom;
    if (FItones) {
        --r.Left;
        ++r.Right;
        ++r.Bottom;
    }
    return r;
}

void TRurToolBarPager::SetPagePosition(TRurPage* page)
{
    if (!page || FRurPages.IndexOf(page) < 0)
        return;
    const TRect r = GetPageRect();
    page->SetBounds(r.Left, r.Top, r.Width(), r.Height());
}

void TRurToolBarPager::UpdatePagesPosition()
{
    for (int i = 0; i < FRurPages.Count(); ++i)
        SetPagePosition(RurPages(i));
}

