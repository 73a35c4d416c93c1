// The styled form component: properties, the DWM frame of a borderless window, the fluent
// background, the styles submenu, maximise bounds, DWM maximise/restore/drag and the scale.
#include "scStyledForm.h"

#include <algorithm>

#include "DesignFont.h"
#include "EndOnRaise.h"
#include "Math.h"
#include "WideText.h"

bool ScaleStyledClientSize = true;

namespace {

// The form classes the frame hook is registered for (once per class, never unregistered).
std::vector<String>* HookedFormClasses = nullptr;

} // namespace

// The list must exist before the first styled form is constructed, because the constructor
// installs no hook while the pointer is null.
void scStyledFormInitialize()
{
    HookedFormClasses = new std::vector<String>();
    RegisterClasses({TscStyledForm::StaticClass(), TscNCButtonItem::StaticClass(), TscNCTabItem::StaticClass()});
}

void scStyledFormFinalize()
{
    delete HookedFormClasses;
    // Cleared as well as freed, so a component constructed after this step finds null and leaves
    // its form unhooked instead of searching a freed list.
    HookedFormClasses = nullptr;
}

namespace {

// UpdateDWMClientFrame adds these bits as a set and SetDWMClientShadow takes the same set off, so
// both must keep using this one constant.
constexpr LONG_PTR ShadowStyleBits = WS_CAPTION | WS_THICKFRAME | WS_MINIMIZEBOX; // 0x00C60000
constexpr DWORD DwmWindowCornerPreference = 33;
constexpr DWORD AccentPolicyAttribute = 19;

// Passed by address, together with its size, to SetWindowCompositionAttribute. The order and width
// of the four fields are therefore a binary layout of 16 bytes and must not change.
struct TAccentPolicy {
    DWORD AccentState;
    DWORD AccentFlags;
    DWORD GradientColor;
    DWORD AnimationId;
};

// Held in design pixels: the caption scales these fonts by the form's scale as it draws them.
std::unique_ptr<TFont> MakeKitFont(bool bold)
{
    auto font = NewDesignFont(-12);
    font->SetName(u"Segoe UI");
    if (bold)
        font->SetStyle(TFontStyles{fsBold});
    return font;
}

} // namespace


TAVIN_PUBLISHED(TscStyledForm)
{
    TAVIN_PROPERTY(TscFluentUIBackground, FluentUIBackground);
    TAVIN_PROPERTY(TColor, FluentUIAcrylicColor);
    TAVIN_PROPERTY(Byte, FluentUIAcrylicColorAlpha);
    TAVIN_PROPERTY(bool, FluentUIBorder);
    TAVIN_PROPERTY(bool, FluentUIInactiveAcrylicColorOpaque);
    TAVIN_PROPERTY(TscDWMRoundedCornersType, DWMClientRoundedCornersType);
    TAVIN_PROPERTY(bool, DWMClientShadow);
    TAVIN_PROPERTY(bool, DWMClientShadowHitTest);
    TAVIN_PROPERTY(bool, DropDownForm);
    TAVIN_PROPERTY(bool, DropDownAnimation);
    TAVIN_PROPERTY(TColor, DropDownBorderColor);
    TAVIN_PROPERTY(bool, StylesMenuSorted);
    TAVIN_PROPERTY(bool, ShowStylesMenu);
    TAVIN_PROPERTY(String, StylesMenuCaption);
    TAVIN_PROPERTY(int, ClientWidth);
    TAVIN_PROPERTY(int, ClientHeight);
    TAVIN_PROPERTY(TscHint*, HintComponent);
    TAVIN_PROPERTY(bool, ShowHints);
    TAVIN_PROPERTY(TscNCButtonItems*, Buttons);
    TAVIN_PROPERTY(TCustomImageList*, ButtonImages);
    TAVIN_PROPERTY(TFont*, ButtonFont);
    TAVIN_PROPERTY(TFont*, CaptionFont);
    TAVIN_PROPERTY(TAlignment, CaptionAlignment);
    TAVIN_PROPERTY(TColor, InActiveClientColor);
    TAVIN_PROPERTY(Byte, InActiveClientColorAlpha);
    TAVIN_PROPERTY(int, InActiveClientBlurAmount);
    TAVIN_PROPERTY(TscNCTabItems*, Tabs);
    TAVIN_PROPERTY(TCustomImageList*, TabImages);
    TAVIN_PROPERTY(TFont*, TabFont);
    TAVIN_PROPERTY(bool, ShowIcon).Default(true);
    TAVIN_PROPERTY(bool, ShowButtons);
    TAVIN_PROPERTY(bool, ShowTabs);
    TAVIN_PROPERTY(int, TabIndex);
    TAVIN_PROPERTY(TscNCTabsPosition, TabsPosition);
    TAVIN_PROPERTY(bool, ShowInactiveTab);
    TAVIN_PROPERTY(TscCustomImageCollection*, CaptionWallpapers);
    TAVIN_PROPERTY(int, CaptionWallpaperIndex);
    TAVIN_PROPERTY(int, CaptionWallpaperInActiveIndex);
    TAVIN_PROPERTY(int, CaptionWallpaperLeftMargin);
    TAVIN_PROPERTY(int, CaptionWallpaperTopMargin);
    TAVIN_PROPERTY(int, CaptionWallpaperRightMargin);
    TAVIN_PROPERTY(int, CaptionWallpaperBottomMargin);
    TAVIN_PROPERTY(TNotifyEvent, OnTabChanged);
    TAVIN_PROPERTY(TNotifyEvent, OnStyleChanged);
    TAVIN_PROPERTY(TscNCHitTestEvent, OnHitTest);
    TAVIN_PROPERTY(TNotifyEvent, OnChangeActive);
    TAVIN_PROPERTY(TNotifyEvent, OnBeforeChangeScale);
    TAVIN_PROPERTY(TscOnChangeScaleEvent, OnChangeScale);
    TAVIN_PROPERTY(TscOnFormDropDownEvent, OnDropDown);
    TAVIN_PROPERTY(TscOnFormCloseUpEvent, OnCloseUp);
    TAVIN_PROPERTY(TNotifyEvent, OnDWMClientMaximize);
    TAVIN_PROPERTY(TNotifyEvent, OnDWMClientRestore);
}

// The component works on the form that owns it. With any other owner FForm stays null and the rest
// of the setup is skipped. While designing, the form and its resolution are recorded, but neither
// the style hook nor the window procedure is installed.
TscStyledForm::TscStyledForm(TComponent* owner)
    : TComponent(owner), FButtons(std::make_unique<TscNCButtonItems>(this)), FButtonFont(MakeKitFont(false)),
      FCaptionFont(MakeKitFont(true)), FTabFont(MakeKitFont(false)), FTabs(std::make_unique<TscNCTabItems>(this))
{
    FForm = dynamic_cast<TCustomForm*>(owner);
    if (!FForm)
        return;
    FPPI = FForm->CurrentPPI();
    if (Designing() || !HookedFormClasses)
        return;
    const String className = FForm->ClassName();
    // Registration is per class, not per form: a second form of the same class finds its name
    // here, skips this block and still gets its own window procedure below.
    if (std::ranges::find(*HookedFormClasses, className) == HookedFormClasses->end()) {
        HookedFormClasses->push_back(className);
        TCustomStyleEngine::RegisterStyleHook(FForm->ClassType(), StyleHookClassOf<TscFormStyleHook>());
    }
    // Sent after the registration, so that a form which already uses a custom style is told of the
    // change once its hook class is known.
    if (UsesCustomStyle(FForm))
        FForm->Perform(CM_STYLECHANGED);
    // The current handler is saved before it is replaced; the destructor puts it back.
    FOldWndProc = FForm->WindowProc();
    FForm->SetWindowProc(MakeHandler<&TscStyledForm::NewWndProc>(this));
}

TscStyledForm::~TscStyledForm()
{
    ForgetActiveDropDown();
    // A form frees its components last, when its window and its control parts are gone: there is
    // nothing of it left to give back then.
    if (Designing() || IsFormBeingDestroyed())
        return;
    ClearStylesMenu();
    // The installed handler points into this object, so it has to come out while the form lives
    // on, or the form's next message would call a freed component.
    FForm->SetWindowProc(FOldWndProc);
    if (HWND wnd = FormHandle()) {
        // These timers belong to the form's window, not to this object, and would go on firing
        // after it is gone.
        for (UINT_PTR id : {scFrameTimer, scMenuTrackingTimer, scHitTestWndTimer, scDropDownFadeTimer})
            KillTimer(wnd, id);
        // The frame is painted again, once this is gone, without the caption's buttons and tabs.
        RedrawWindow(wnd, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
    }
}

// Null means either no form or no window yet. Callers take it as nothing to update for now, and
// keep their stored values.
HWND TscStyledForm::FormHandle() const { return FForm ? FForm->HandleIfAllocated() : nullptr; }

// A missing form counts as one being destroyed, so a false answer also promises that FForm is not
// null. The destructor and NCObjectGone use FForm on the strength of that.
bool TscStyledForm::IsFormBeingDestroyed() const
{
    return !FForm || FForm->ComponentState().Contains(csDestroying);
}

void TscStyledForm::Loaded()
{
    TComponent::Loaded();
    // SetShowStylesMenu only stores its value while loading, so a submenu asked for by the form
    // resource is built here, provided the window exists.
    if (FShowStylesMenu && FormHandle())
        CreateStylesMenu();
}

void TscStyledForm::Notification(TComponent* component, TOperation operation)
{
    TComponent::Notification(component, operation);
    if (operation != opRemove)
        return;
    // The tests are independent rather than chained with else, because one component can fill
    // several roles, such as a single image list serving both the buttons and the tabs.
    if (component == FCaptionWallpapers)
        FCaptionWallpapers = nullptr;
    if (component == FHintComponent)
        FHintComponent = nullptr;
    if (component == FButtonImages)
        FButtonImages = nullptr;
    if (component == FTabImages)
        FTabImages = nullptr;
    if (component == FDropDownControl)
        FDropDownControl = nullptr;
    if (component == FDropDownOwner)
        FDropDownOwner = nullptr;
    if (component == FDropDownButtonForm)
        FDropDownButtonForm = nullptr;
    for (int i = 0; i < FButtons->Count(); ++i)
        if (FButtons->Items(i)->PopupMenu() == component)
            FButtons->Items(i)->SetPopupMenu(nullptr);
}

// ---------------------------------------------------------------------------------------------
// Component references: each asks to hear when the component goes.

void TscStyledForm::ReferenceReplaced(TComponent* old, TComponent* value)
{
    if (old == value)
        return;
    if (value)
        value->FreeNotification(this);
    // The old component is let go only when no other reference still holds it: an image list used
    // for buttons and tabs stays watched after the buttons drop it. The field must already hold
    // the new value at this point, or RefersTo would still find the old one there and its
    // notification would never be removed.
    if (old && !RefersTo(old))
        old->RemoveFreeNotification(this);
}

// Covers the same seven pointers and button menus that Notification clears. A new component
// reference has to be added in both places, or it will either dangle or lose its notification too
// early.
bool TscStyledForm::RefersTo(const TComponent* component) const
{
    const TComponent* references[] = {FCaptionWallpapers, FHintComponent, FButtonImages,  FTabImages,
                                      FDropDownControl,   FDropDownOwner, FDropDownButtonForm};
    // A null argument would match any reference that is unset, which is why ReferenceReplaced
    // rules out null before asking.
    if (std::ranges::find(references, component) != std::end(references))
        return true;
    for (int i = 0; i < FButtons->Count(); ++i)
        if (FButtons->Items(i)->PopupMenu() == component)
            return true;
    return false;
}

void TscStyledForm::SetHintComponent(TscHint* value) { SetReference(FHintComponent, value); }

void TscStyledForm::SetButtonImages(TCustomImageList* value)
{
    SetReference(FButtonImages, value);
    CaptionPropertyChanged();
}

void TscStyledForm::SetTabImages(TCustomImageList* value)
{
    SetReference(FTabImages, value);
    CaptionPropertyChanged();
}

void TscStyledForm::SetCaptionWallpapers(TscCustomImageCollection* value)
{
    if (FCaptionWallpapers == value)
        return;
    SetReference(FCaptionWallpapers, value);
    // With the index at -1 the new collection is stored without a repaint.
    if (FCaptionWallpaperIndex != -1)
        CaptionPropertyChanged();
}

// ---------------------------------------------------------------------------------------------
// Caption properties: a change repaints the caption.

void TscStyledForm::CaptionPropertyChanged()
{
    // Values set by the loader or in the designer are stored without painting the caption.
    if (!LoadingOrDesigning())
        UpDateFormNC();
}

namespace {

// Answers whether the value really changed. The setters built on it do their follow-up work only
// then, so assigning the same value again causes no repaint, window recreation or menu change.
template <class T>
bool Store(T& field, T value)
{
    if (field == value)
        return false;
    field = value;
    return true;
}

} // namespace

void TscStyledForm::SetCaptionAlignment(TAlignment value)
{
    if (Store(FCaptionAlignment, value))
        CaptionPropertyChanged();
}

void TscStyledForm::SetShowButtons(bool value)
{
    if (Store(FShowButtons, value))
        CaptionPropertyChanged();
}

void TscStyledForm::SetShowInactiveTab(bool value)
{
    if (Store(FShowInactiveTab, value))
        CaptionPropertyChanged();
}

void TscStyledForm::SetShowTabs(bool value)
{
    if (Store(FShowTabs, value))
        CaptionPropertyChanged();
}

void TscStyledForm::SetTabIndex(int value)
{
    if (Store(FTabIndex, value))
        CaptionPropertyChanged();
}

void TscStyledForm::SetTabsPosition(TscNCTabsPosition value)
{
    if (Store(FTabsPosition, value))
        CaptionPropertyChanged();
}

void TscStyledForm::SetShowIcon(bool value)
{
    if (Store(FShowIcon, value))
        CaptionPropertyChanged();
}

void TscStyledForm::SetCaptionWallpaperIndex(int value)
{
    // The index is stored even when there is no collection; only the repaint depends on having
    // one.
    if (Store(FCaptionWallpaperIndex, value) && FCaptionWallpapers)
        CaptionPropertyChanged();
}

void TscStyledForm::SetWallpaperMargin(int& field, int value)
{
    if (Store(field, value) && FCaptionWallpapers)
        CaptionPropertyChanged();
}

// Out-of-range values are pulled to the nearest limit rather than refused: 35 is stored as 20 and
// -3 as 0.
void TscStyledForm::SetInActiveClientBlurAmount(int value) { FInActiveClientBlurAmount = std::clamp(value, 0, 20); }

void TscStyledForm::UpDateFormNC()
{
    // SendMessage paints before it returns, and a wParam of 1 asks for the whole frame instead of
    // a region. While FUpdating is set nothing is sent, so a run of changes does not paint the
    // caption each time.
    if (FForm && UsesCustomStyle(FForm) && !FUpdating)
        if (HWND wnd = FormHandle())
            SendMessageW(wnd, WM_NCPAINT, 1, 0);
}

void TscStyledForm::EndUpdateItems(bool update)
{
    // The flag is cleared even when no repaint is wanted, and it must be cleared first, since
    // UpDateFormNC does nothing while it is set.
    FUpdating = false;
    if (update)
        UpDateFormNC();
}

void TscStyledForm::EndMenuTracking()
{
    // This holds back UpDateFormNC for the moment; the 10 millisecond timer then arrives as a
    // separate message, after the current one has been handled.
    FUpdating = true;
    if (HWND wnd = FormHandle())
        SetTimer(wnd, scMenuTrackingTimer, 10, nullptr);
}

// ---------------------------------------------------------------------------------------------
// The DWM frame and the fluent background.

bool TscStyledForm::IsFluentUIAvailable() const
{
    // The DWM shadow is a condition alongside the system build and the function bound at start-up.
    // Switching the shadow off therefore disables the fluent background without changing
    // FFluentUIBackground.
    return IsWindows10OrLater() && FDWMClientShadow && WindowsBuildNumber() >= 17134 &&
           scDrawUtils::SetWindowCompositionAttribute;
}

bool TscStyledForm::IsFluentUIEnabled() const { return FFluentUIBackground != scfuibNone && IsFluentUIAvailable(); }

// Answers true when acrylic or the accent border was applied, which UpdateDWMClientFrame uses to
// decide whether the DWM margins are still needed. Without a window or the bound function it does
// nothing and answers false.
bool TscStyledForm::ApplyAccent(bool opaque)
{
    HWND wnd = FormHandle();
    if (!wnd || !scDrawUtils::SetWindowCompositionAttribute)
        return false;
    const bool acrylic = FFluentUIBackground == scfuibAcrylic;
    // A maximised form gets no accent border, so the accent has to be applied again whenever the
    // maximised state changes.
    const bool border = FFluentUIBorder && !FDWMClientMaximized;
    TAccentPolicy accent{acrylic ? 4u : 3u, border ? 0x1E0u : 0u, 0, 0};
    if (acrylic) {
        const DWORD rgb = static_cast<DWORD>(ColorToRGB(GetStyleSystemColor(FFluentUIAcrylicColor, FForm)));
        // The colour fills the low three bytes and the alpha goes in the top one: an alpha of 128
        // adds 0x80000000, and opaque adds 0xFF000000. The cast comes before the shift because a
        // plain int holding 128 or more would be shifted into its sign bit.
        accent.GradientColor = rgb | (opaque ? 0xFF000000u : static_cast<DWORD>(FFluentUIAcrylicColorAlpha) << 24);
    }
    WINCOMPATTRDATA data{AccentPolicyAttribute, &accent, sizeof(accent)};
    scDrawUtils::SetWindowCompositionAttribute(wnd, &data);
    return acrylic || border;
}

void TscStyledForm::UpdateDWMClientFrame()
{
    HWND wnd = FormHandle();
    if (!IsDwmCompositionActive()) {
        // Without composition the request is withdrawn. IsFluentUIAvailable then answers false
        // too, and a later SetDWMClientShadow(true) counts as a change and tries again.
        FDWMClientShadow = false;
        return;
    }
    if (!scDrawUtils::DwmExtendFrameIntoClientArea || !wnd)
        return;
    const LONG_PTR style = GetWindowLongPtrW(wnd, GWL_STYLE);
    // Setting an unchanged style still sends WM_STYLECHANGED, which comes back here.
    if ((style & ShadowStyleBits) != ShadowStyleBits)
        SetWindowLongPtrW(wnd, GWL_STYLE, style | ShadowStyleBits);
    if (IsFluentUIEnabled()) {
        FForm->SetColor(TColor(0));
        // ApplyAccent stands first in the condition so that the accent is applied on every build.
        // Its success ends the method only before build 22000; from there on the corner preference
        // and the margins are set as well.
        if (ApplyAccent(false) && WindowsBuildNumber() < 22000)
            return;
    }
    if (IsWindows11() && FDWMClientRoundedCornersType == scDWMRoundedCornersOff) {
        const DWORD off = 1;
        if (scDrawUtils::DwmSetWindowAttribute)
            scDrawUtils::DwmSetWindowAttribute(wnd, DwmWindowCornerPreference, &off, sizeof(off));
    }
    // MARGINS lists left, right, top and bottom, so the frame reaches one pixel into the client at
    // the top edge, and not at all while maximised.
    const MARGINS margins{0, 0, FDWMClientMaximized ? 0 : 1, 0};
    scDrawUtils::DwmExtendFrameIntoClientArea(wnd, &margins);
}

void TscStyledForm::ResetDWMFrameMargins()
{
    HWND wnd = FormHandle();
    if (wnd && scDrawUtils::DwmExtendFrameIntoClientArea) {
        const MARGINS margins{0, 0, 0, 0};
        scDrawUtils::DwmExtendFrameIntoClientArea(wnd, &margins);
    }
}

void TscStyledForm::UpdateFluentAcrylicColor()
{
    if (FFluentUIBackground != scfuibAcrylic || !IsFluentUIEnabled() || ComponentState().Contains(csLoading))
        return;
    // The opaque form of the colour is used only while the form is inactive and the option is set;
    // otherwise the stored alpha applies.
    ApplyAccent(FFluentUIInactiveAcrylicColorOpaque && FForm && !FForm->Active());
}

void TscStyledForm::SetFluentUIAcrylicColor(TColor value)
{
    if (Store(FFluentUIAcrylicColor, value))
        UpdateFluentAcrylicColor();
}

void TscStyledForm::SetFluentUIAcrylicColorAlpha(Byte value)
{
    if (Store(FFluentUIAcrylicColorAlpha, value))
        UpdateFluentAcrylicColor();
}

void TscStyledForm::SetFluentUIBackground(TscFluentUIBackground value)
{
    if (!Store(FFluentUIBackground, value) || !FForm)
        return;
    if (Designing()) {
        // In the designer no window is recreated; choosing a background only leaves the font as
        // the one element drawn by the style.
        if (value != scfuibNone)
            FForm->SetStyleElements(TStyleElements{seFont});
        return;
    }
    // The window is made anew, and its creation applies the frame.
    if (!ComponentState().Contains(csLoading) && !IsFormBeingDestroyed() && FormHandle())
        FForm->Perform(CM_RECREATEWND);
}

void TscStyledForm::SetDWMClientShadow(bool value)
{
    // The flag is stored before anything else because UpdateDWMClientFrame and the fluent checks
    // read it. It may be set back to false below, on Windows XP or without composition, so the
    // property can read false right after being set to true.
    if (!Store(FDWMClientShadow, value))
        return;
    if (value) {
        if (FForm) {
            FForm->SetBorderStyle(bsNone);
            TStyleElements elements = FForm->StyleElements();
            // Removing the border style takes away the window's own frame; excluding seBorder
            // keeps the style from drawing one in its place.
            elements.Exclude(seBorder);
            FForm->SetStyleElements(elements);
        }
        if (Designing())
            return;
        if (IsWindowsXP())
            FDWMClientShadow = false;
        else
            UpdateDWMClientFrame();
    } else if (!LoadingOrDesigning() && !IsWindowsXP()) {
        // Only the bits in ShadowStyleBits are cleared; the rest of the window style is read back
        // and kept.
        if (HWND wnd = FormHandle())
            SetWindowLongPtrW(wnd, GWL_STYLE, GetWindowLongPtrW(wnd, GWL_STYLE) & ~ShadowStyleBits);
    }
}

void TscStyledForm::SetDWMClientShadowHitTest(bool value)
{
    // Stored without a comparison, so setting the same value again still shows or hides the
    // hit-test window. While loading or designing only the value is kept.
    FDWMClientShadowHitTest = value;
    if (LoadingOrDesigning())
        return;
    if (value)
        ShowHitTestWnd();
    else
        HideHitTestWnd();
}

void TscStyledForm::SetDWMClientRoundedCornersType(TscDWMRoundedCornersType value)
{
    // Store runs first, so the value is kept even when one of the other tests returns early. An
    // Off chosen while loading is applied later by UpdateDWMClientFrame.
    if (!Store(FDWMClientRoundedCornersType, value) || LoadingOrDesigning() || IsFormBeingDestroyed())
        return;
    HWND wnd = FormHandle();
    if (IsWindows11() && wnd && FDWMClientShadow && scDrawUtils::DwmSetWindowAttribute) {
        const DWORD preference = value == scDWMRoundedCornersOff ? 1 : 0;
        scDrawUtils::DwmSetWindowAttribute(wnd, DwmWindowCornerPreference, &preference, sizeof(preference));
    }
}

void TscStyledForm::SetDropDownForm(bool value)
{
    FDropDownForm = value;
    if (!value || !FForm)
        return;
    FForm->SetBorderStyle(bsNone);
    // The drop shadow is a class style, so it applies to every window of the form's window class
    // and not to this one alone.
    if (HWND wnd = FormHandle())
        SetClassLongPtrW(wnd, GCL_STYLE, GetClassLongPtrW(wnd, GCL_STYLE) | CS_DROPSHADOW);
}

// ---------------------------------------------------------------------------------------------
// Client size.

void TscStyledForm::SetClientWidth(int value)
{
    // Negative sizes are ignored. Zero is stored and means that no size is imposed: the form is
    // left as it is, and ApplyScaledClientSize skips that dimension.
    if (value < 0 || value == FClientWidth)
        return;
    FClientWidth = value;
    if (value > 0 && FForm)
        FForm->SetClientWidth(value);
}

void TscStyledForm::SetClientHeight(int value)
{
    if (value < 0 || value == FClientHeight)
        return;
    FClientHeight = value;
    if (value > 0 && FForm)
        FForm->SetClientHeight(value);
}

void TscStyledForm::RestoreClientSize()
{
    // Both dimensions must be set and the border must be one the user cannot resize; any other
    // form keeps the size it has.
    if (!FForm || FClientWidth <= 0 || FClientHeight <= 0)
        return;
    const TFormBorderStyle border = FForm->BorderStyle();
    if (border != bsSingle && border != bsDialog && border != bsToolWindow)
        return;
    // For 400 by 300 at a factor of 1.5 these are 600 and 450, so the form is set to widths 599
    // and 600, then to heights 449 and 451.
    const int width = ScaleInt(FClientWidth), height = ScaleInt(FClientHeight);
    // Setting a different size first makes the frame recalculate; the height ends one pixel taller.
    FForm->SetClientWidth(width - 1);
    FForm->SetClientWidth(width);
    FForm->SetClientHeight(height - 1);
    FForm->SetClientHeight(height + 1);
}

// Each dimension is applied on its own, unlike in RestoreClientSize. FForm is not checked here, so
// the caller must have a form.
void TscStyledForm::ApplyScaledClientSize()
{
    if (FClientWidth > 0)
        FForm->SetClientWidth(ScaleInt(FClientWidth));
    if (FClientHeight > 0)
        FForm->SetClientHeight(ScaleInt(FClientHeight));
}

// Turns a stored, unscaled size into one for the current scale: 400 at a factor of 1.25 gives 500.
int TscStyledForm::ScaleInt(int value) const { return static_cast<int>(Round(value * FScaleFactor)); }

void TscStyledForm::SetRedraw(bool enable, bool update)
{
    HWND wnd = FormHandle();
    if (!wnd)
        return;
    SendMessageW(wnd, WM_SETREDRAW, enable ? 1 : 0, 0);
    // Whatever changed while drawing was off has not been painted, so the window and its children
    // are redrawn at once. A caller that passes update as false has to arrange the repaint itself.
    if (enable && update)
        RedrawWindow(wnd, nullptr, nullptr, RDW_ERASE | RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

// ---------------------------------------------------------------------------------------------
// Scale.

bool TscStyledForm::UpdateScale(bool raiseOnChange)
{
    if (!FForm || !FForm->Scaled())
        return false;
    // The form's resolution is the frame's one source: the form scales its client to the monitor
    // it is moved to, and a frame taking the monitor's on top of that would count it twice.
    const int formPPI = FForm->CurrentPPI();
    // Comparing with FPPI alone would not do: the constructor already stores the form's resolution
    // there without working out a factor. A form that starts at 144 must still get past this test
    // on the first call, and so must one returning from 144 to 96.
    if (formPPI == FPPI && formPPI == 96)
        return false;
    const double old = FScaleFactor;
    // A resolution of 144 gives 150 percent and a factor of 1.5. The factor never drops below 1:
    // at 72 the percentage is 75 but the factor stays 1.0.
    FScalePercent = MulDiv(100, formPPI, 96);
    FScaleFactor = std::max(1.0, FScalePercent / 100.0);
    FPPI = formPPI;
    // Raised once the percentage, factor and resolution are all updated, so a handler that reads
    // them sees one consistent scale. The method answers true even when the factor came out the
    // same.
    if (raiseOnChange && FScaleFactor != old)
        FOnChangeScale(this, FScaleFactor);
    return true;
}

// ---------------------------------------------------------------------------------------------
// DWM maximise, restore and drag for a borderless shadowed form.

TRect TscStyledForm::GetMaximizeBounds() const
{
    if (!FForm)
        return {};
    // The monitor is chosen by the form's centre: a form at 100 with a width of 800 is judged at
    // 500, so one lying across two monitors goes to the one holding its middle.
    const POINT centre{FForm->Left() + FForm->Width() / 2, FForm->Top() + FForm->Height() / 2};
    HMONITOR monitor = MonitorFromPoint(centre, MONITOR_DEFAULTTONEAREST);
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    GetMonitorInfoW(monitor, &info);
    const TRect work = Rect(info.rcWork.left, info.rcWork.top, info.rcWork.right, info.rcWork.bottom);
    // A bar that is always shown takes space from the work area. When the work area equals the
    // whole monitor nothing is reserved, which is read as a bar that may be hiding.
    const bool autoHide = EqualRect(&info.rcWork, &info.rcMonitor);
    if (!autoHide || !(info.dwFlags & MONITORINFOF_PRIMARY))
        return work;
    // The bar looked up here is the primary monitor's, which is why other monitors have returned
    // their work area already.
    HWND bar = FindWindowW(L"Shell_TrayWnd", L"");
    RECT r;
    if (!bar || !GetWindowRect(bar, &r))
        return work;
    return scAutoHideTaskBarBounds(work, Rect(r.left, r.top, r.right, r.bottom));
}

namespace {

// Runs a call-out across which the component may be freed; when it raises while the component
// lives, runs the ending first. Answers whether the component is still there.
template <class Call, class End>
bool SurvivesEndingOnRaise(TComponent& component, Call&& call, End&& end)
{
    TLifeWatch watch(component.LifeMark());
    CallEndingOnRaise(watch, call, end);
    return !watch.Gone();
}

} // namespace

// The form's resize handlers and the program's handler may free the styler, or raise: then the
// form's activations are heard again.
void TscStyledForm::DWMClientMaximize()
{
    if (FDWMClientMaximized || !FForm)
        return;
    FHitTestWndShowing = true;
    FDWMClientDown = false;
    // Taken before the resize, because this rectangle is what DWMClientRestore goes back to.
    FDWMClientNormalRect = FForm->BoundsRect();
    const auto activationsHeard = [this] { FHitTestWndShowing = false; };
    if (!SurvivesEndingOnRaise(*this, [this] { FForm->SetBoundsRect(GetMaximizeBounds()); }, activationsHeard))
        return;
    // Set only once the resize has succeeded, so a form whose resize raised still counts as normal
    // and can be maximised again.
    FDWMClientMaximized = true;
    if (!SurvivesEndingOnRaise(*this, [this] { FOnDWMClientMaximize(this); }, activationsHeard))
        return;
    HideHitTestWnd();
    FHitTestWndShowing = false;
    // Runs with the maximised flag already set, so the top margin becomes 0 and the accent border
    // is dropped.
    UpdateDWMClientFrame();
}

void TscStyledForm::DWMClientRestore()
{
    if (!FDWMClientMaximized || !FForm)
        return;
    FHitTestWndShowing = true;
    FDWMClientDown = false;
    // Cleared before the frame update, which then brings back the one-pixel top margin and the
    // accent border ahead of the resize.
    FDWMClientMaximized = false;
    UpdateDWMClientFrame();
    const auto activationsHeard = [this] { FHitTestWndShowing = false; };
    // A false answer from either call means the component has been freed, so the member is written
    // only when both answer true.
    if (SurvivesEndingOnRaise(*this, [this] { FForm->SetBoundsRect(FDWMClientNormalRect); }, activationsHeard) &&
        SurvivesEndingOnRaise(*this, [this] { FOnDWMClientRestore(this); }, activationsHeard))
        FHitTestWndShowing = false;
}

void TscStyledForm::DWMClientStartDrag()
{
    POINT p;
    GetCursorPos(&p);
    // Kept in screen coordinates, because the form itself moves under the cursor during the drag.
    FDWMClientDownPoint = {p.x, p.y};
    FDWMClientDown = true;
}

void TscStyledForm::DWMClientDrag()
{
    if (!FDWMClientDown || !FForm)
        return;
    POINT c;
    GetCursorPos(&c);
    const bool moved = c.x != FDWMClientDownPoint.X || c.y != FDWMClientDownPoint.Y;
    // A normal form follows the cursor by the distance since the last call, and the reference
    // point then moves along. A maximised form stays put until the cursor really moves, so a plain
    // click does not restore it.
    if (!FDWMClientMaximized || !moved) {
        FForm->SetBounds(FForm->Left() + c.x - FDWMClientDownPoint.X, FForm->Top() + c.y - FDWMClientDownPoint.Y,
                         FForm->Width(), FForm->Height());
        FDWMClientDownPoint = {c.x, c.y};
        return;
    }
    // Restored under the cursor at the same relative place across the width.
    const int normalWidth = FDWMClientNormalRect.Width(), normalHeight = FDWMClientNormalRect.Height();
    // With the form maximised from 0 to 1920, a normal width of 800 and the cursor at 960, the
    // offset is 960 * 800 / 1920 = 400 and the new left edge is 560. The cursor is halfway across
    // both before and after.
    const int left = c.x - static_cast<int>(Round(double(c.x - FForm->Left()) * normalWidth / FForm->Width()));
    FDWMClientNormalRect = Bounds(left, FForm->Top(), normalWidth, normalHeight);
    // The adjusted rectangle has to be stored first, since the restore reads it. The restore also
    // clears FDWMClientDown, so further dragging needs another DWMClientStartDrag.
    DWMClientRestore();
}

// ---------------------------------------------------------------------------------------------
// The styles submenu of the system menu.

void TscStyledForm::SetShowStylesMenu(bool value)
{
    if (!Store(FShowStylesMenu, value) || LoadingOrDesigning() || !FormHandle())
        return;
    if (value) {
        // An index of -1 marks that no submenu is in place, which keeps a second one from being
        // inserted.
        if (FSubMenuIndex == -1)
            CreateStylesMenu();
        return;
    }
    if (FSubMenuIndex == -1)
        return;
    ClearStylesMenu();
    HMENU system = GetSystemMenu(FormHandle(), FALSE);
    // The submenu item, then the separator that moved into its place.
    DeleteMenu(system, static_cast<UINT>(FSubMenuIndex), MF_BYPOSITION);
    DeleteMenu(system, static_cast<UINT>(FSubMenuIndex), MF_BYPOSITION);
    // DeleteMenu destroys the submenu along with its item, so the handle is no longer valid and
    // must be dropped.
    FStylesMenu = nullptr;
    FSubMenuIndex = -1;
}

void TscStyledForm::SetStylesMenuCaption(const String& value)
{
    if (!Store(FStylesMenuCaption, value) || LoadingOrDesigning() || FSubMenuIndex == -1 || !FormHandle())
        return;
    MENUITEMINFOW info{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_STRING;
    // The local copy keeps the text buffer alive for the call. The item is found by its command,
    // not its position.
    String text = FStylesMenuCaption;
    info.dwTypeData = const_cast<wchar_t*>(WidePtr(text));
    SetMenuItemInfoW(GetSystemMenu(FormHandle(), FALSE), scStylesMenuCommand, FALSE, &info);
}

void TscStyledForm::CreateStylesMenu()
{
    HWND wnd = FormHandle();
    if (!wnd)
        return;
    HMENU system = GetSystemMenu(wnd, FALSE);
    const int count = GetMenuItemCount(system);
    // The new entries go in front of the last two items of the system menu. With seven items the
    // separator is inserted at 5 and the submenu lands at 6, which is the index remembered for its
    // removal.
    const int at = count > 2 ? count - 2 : count;
    InsertMenuW(system, static_cast<UINT>(at), MF_BYPOSITION | MF_SEPARATOR, 0, nullptr);
    FSubMenuIndex = at + 1;
    FStylesMenu = CreatePopupMenu();
    String caption = FStylesMenuCaption;
    MENUITEMINFOW item{};
    item.cbSize = sizeof(item);
    // The item is given a command as well as a submenu, because SetStylesMenuCaption looks it up
    // by that command.
    item.fMask = MIIM_ID | MIIM_SUBMENU | MIIM_STRING;
    item.wID = scStylesMenuCommand;
    item.hSubMenu = FStylesMenu;
    item.dwTypeData = const_cast<wchar_t*>(WidePtr(caption));
    const int position = FSubMenuIndex == count ? GetMenuItemCount(system) : GetMenuItemCount(system) - 2;
    InsertMenuItemW(system, static_cast<UINT>(position), TRUE, &item);

    FillStylesMenu();
}

void TscStyledForm::FillStylesMenu()
{
    const std::vector<String> names = TStyleManager::StyleNames();
    std::vector<int> order(names.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = static_cast<int>(i);
    // Only the order of display is sorted. The names stay where they are, and the stable sort
    // keeps names that compare equal in their original order.
    if (FStylesMenuSorted)
        std::ranges::stable_sort(order, [&](int a, int b) { return CompareText(names[a], names[b]) < 0; });
    const String active = TStyleManager::ActiveStyle()->Name();
    for (int index : order) {
        UINT itemFlags = MF_BYPOSITION | MF_STRING;
        if (SameText(names[index], active))
            itemFlags |= MF_CHECKED;
        // The command carries the style's place in StyleNames, not its row in the menu, so
        // ApplyStyleFromMenu can use it whether or not the list is sorted. FStyleCount is the
        // insertion position and must be 0 before a refill, which ClearStylesMenu sees to.
        InsertMenuW(FStylesMenu, static_cast<UINT>(FStyleCount), itemFlags,
                    static_cast<UINT_PTR>(scStylesMenuCommand + 1 + index), WidePtr(names[index]));
        ++FStyleCount;
    }
}

void TscStyledForm::ClearStylesMenu()
{
    // The handle is checked with IsMenu because the menu may have been destroyed along with the
    // system menu that held it.
    if (FStylesMenu && IsMenu(FStylesMenu))
        while (GetMenuItemCount(FStylesMenu) > 0)
            DeleteMenu(FStylesMenu, 0, MF_BYPOSITION);
    FStyleCount = 0;
}

void TscStyledForm::ApplyStyleFromMenu(int index)
{
    const std::vector<String> names = TStyleManager::StyleNames();
    if (names.empty())
        return;
    // The names are read afresh, so the list may be shorter than when the menu was filled. An
    // index past the end takes the last name: 5 with three names gives the one at 2.
    const String& name = names[std::min<size_t>(static_cast<size_t>(index), names.size() - 1)];
    if (!name.empty())
        TStyleManager::TrySetStyle(name);
}

// ---------------------------------------------------------------------------------------------
// Caption objects.

TscNCObject* TscStyledForm::FindNCObject(TPoint p) const
{
    // Buttons are searched before tabs, and the first match in index order wins where rectangles
    // overlap. Disabled objects are found as well, so a caller that wants to act on one should ask
    // IsNCObjectEnabled.
    if (FShowButtons)
        for (int i = 0; i < FButtons->Count(); ++i) {
            TscNCButtonItem* item = FButtons->Items(i);
            if (item->Visible() && item->NCObject()->ObjectRect.Contains(p))
                return item->NCObject();
        }
    if (FShowTabs)
        for (int i = 0; i < FTabs->Count(); ++i) {
            TscNCTabItem* item = FTabs->Items(i);
            if (item->Visible() && item->NCObject()->ObjectRect.Contains(p))
                return item->NCObject();
        }
    return nullptr;
}

bool TscStyledForm::IsNCObjectVisible(const TscNCObject* object) const
{
    // The object's parent tells whether it belongs to a button or a tab. A null object, or one
    // with another kind of parent, counts as not visible.
    if (auto* button = dynamic_cast<const TscNCButtonItem*>(object ? object->Parent : nullptr))
        return button->Visible();
    if (auto* tab = dynamic_cast<const TscNCTabItem*>(object ? object->Parent : nullptr))
        return tab->Visible();
    return false;
}

bool TscStyledForm::IsNCObjectEnabled(const TscNCObject* object) const
{
    if (auto* button = dynamic_cast<const TscNCButtonItem*>(object ? object->Parent : nullptr))
        return button->Enabled();
    if (auto* tab = dynamic_cast<const TscNCTabItem*>(object ? object->Parent : nullptr))
        return tab->Enabled();
    return false;
}

void TscStyledForm::NCObjectGone(const TscNCObject* object)
{
    // A form frees its components once its window part is gone, and its hook with it.
    if (IsFormBeingDestroyed())
        return;
    // The hook may hold a pointer to this caption object and has to drop it before the object is
    // freed. If the form has no hook of this class the cast gives null and there is nothing to do.
    if (auto* hook = dynamic_cast<TscFormStyleHook*>(FForm->StyleHook()))
        hook->ForgetNCObject(object);
}
