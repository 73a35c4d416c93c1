/*
 * Spreads one look, a named style or a set of colour tones, over a program's forms and frames. An
 * app styler pushes its values to the form stylers registered with it, and each form styler walks
 * the components of its owner and hands the look to those with a matching interface. A form styler
 * only stores a style that arrives during loading and applies it from Loaded. Program handlers run
 * in the middle of these walks and may free the component, the form or the styler, so the walks
 * run under life watches; a false answer means the styler is gone and its members must not be
 * touched.
 */
#include "RurAppStyler.h"

#include <algorithm>

#include "Forms.h"
#include "RurVersion.h"
#include "StdCtrls.h"

namespace RurAppStyler {

TAVIN_PUBLISHED(TThemeNotifierWindow) { TAVIN_PROPERTY(TNotifyEvent, OnThemeChange); }

// Hidden because it exists only to receive the theme message.
TThemeNotifierWindow::TThemeNotifierWindow(TComponent* AOwner) : TWinControl(AOwner) { SetVisible(false); }

void TThemeNotifierWindow::WndProc(TMessage& AMessage)
{
    // The look a handler brings may free this window (with its styler and form).
    if (AMessage.Msg == WM_THEMECHANGED && !FThemeHooks.Notify(this))
        return;
    TWinControl::WndProc(AMessage);
}

} // namespace RurAppStyler

using TStylerNotifier = RurAppStyler::TThemeNotifierWindow;

// GetStyles lists the rows in this order for the style selector. The style travels with its text,
// so rows can be moved or reworded without changing what a selection means. The bound is fixed: a
// further row needs a larger one.
const TRujStyleName RujStyleNames[26] = {
    {u"Office 2003 Blue", tsOffice2003Blue},
    {u"Office 2003 Silver", tsOffice2003Silver},
    {u"Office 2003 Olive", tsOffice2003Olive},
    {u"Office 2003 Classic", tsOffice2003Classic},
    {u"Office 2007 Blue", tsOffice2007Luna},
    {u"Office 2007 Silver", tsOffice2007Silver},
    {u"Office 2007 Black", tsOffice2007Obsidian},
    {u"Windows XP", tsWindowsXP},
    {u"Windows Vista", tsWindowsVista},
    {u"Windows 7", tsWindows7},
    {u"Windows 8", tsWindows8},
    {u"Windows 10", tsWindows10},
    {u"Terminal", tsTerminal},
    {u"Office 2010 Blue", tsOffice2010Blue},
    {u"Office 2010 Silver", tsOffice2010Silver},
    {u"Office 2010 Black", tsOffice2010Black},
    {u"Office 2013 White", tsOffice2013White},
    {u"Office 2013 Light gray", tsOffice2013LightGray},
    {u"Office 2013 Gray", tsOffice2013Gray},
    {u"Office 2016 White", tsOffice2016White},
    {u"Office 2016 Gray", tsOffice2016Gray},
    {u"Office 2016 Black", tsOffice2016Black},
    {u"Office 2019 White", tsOffice2019White},
    {u"Office 2019 Gray", tsOffice2019Gray},
    {u"Office 2019 Black", tsOffice2019Black},
    {u"Custom", tsCustom},
};

namespace {

// Only the Office 2013, 2016 and 2019 styles have a form colour of their own; the rest take the
// system's button face. The fixed values are greys with three equal bytes, so the byte order of
// TColor makes no difference to them.
TColor FormColorOf(TRujStyle AStyle)
{
    switch (AStyle) {
    case tsOffice2013White:
    case tsOffice2016White:
    case tsOffice2019White:
        return 0xFFFFFF;
    case tsOffice2013LightGray:
        return 0xC0C0C0;
    case tsOffice2013Gray:
    case tsOffice2016Gray:
        return 0x808080;
    case tsOffice2019Gray:
        return 0x666666;
    case tsOffice2016Black:
    case tsOffice2019Black:
        return 0x000000;
    default:
        return clBtnFace;
    }
}

// Accepts null, so a missing owner counts as not loading. Designing below has no such test and
// needs a component.
bool Loading(const TComponent* AComponent)
{
    return AComponent && AComponent->ComponentState().Contains(csLoading);
}

bool Designing(const TComponent* AComponent) { return AComponent->ComponentState().Contains(csDesigning); }

// The notifier window of a styler, parented to the nearest window control up the owner chain.
TStylerNotifier* MakeNotifier(TComponent* AStyler, TComponent* AParentFrom, TNotifyEvent AStylersHook)
{
    auto* notifier = new TStylerNotifier(AStyler);
    // The search starts with AParentFrom itself, so a frame that owns the styler becomes the
    // parent before its form is considered. When no window control is found, the notifier stays
    // without a parent.
    for (TComponent* owner = AParentFrom; owner; owner = owner->Owner())
        if (auto* parent = dynamic_cast<TWinControl*>(owner)) {
            notifier->SetParent(parent);
            break;
        }
    notifier->SetOwnerOnThemeChange(AStylersHook);
    return notifier;
}

// Runs the steps in order while the component lives (each may reach a handler that frees it);
// answers whether it still lives.
bool RunWhileAlive(TComponent& AComponent, std::initializer_list<std::function<void()>> ASteps)
{
    TLifeWatch watch(AComponent.LifeMark());
    for (const std::function<void()>& step : ASteps) {
        // Tested before each step because the steps capture the component and must not run once it
        // is gone. The test after the loop covers the last step.
        if (watch.Gone())
            return false;
        step();
    }
    return !watch.Gone();
}

// Asks the program's filter, makes the change and tells the program. Either handler may free the
// styler (answered false) or the component (nothing more is done to it).
bool HandThroughFilter(TComponent& AStyler, TComponent* AComponent, TApplyStyleEvent AFilter,
                       TAppliedStyleEvent AApplied, const std::function<void()>& AChange)
{
    // Both watches are taken before the first handler runs, since afterwards either object may no
    // longer exist to be asked.
    TLifeWatch styler(AStyler.LifeMark()), component(AComponent->LifeMark());
    // Starts as true, so a filter that leaves it alone lets the change through.
    bool allow = true;
    AFilter(&AStyler, AComponent, allow);
    if (styler.Gone())
        return false;
    // A refusal or a freed component still answers true: the walk goes on with the next component.
    // False is kept for a dead styler.
    if (!allow || component.Gone())
        return true;
    AChange();
    if (styler.Gone())
        return false;
    if (!component.Gone())
        AApplied(&AStyler, AComponent);
    return !styler.Gone();
}

} // namespace

// Works from a form, or from a control by climbing to its outermost parent: for a button on a
// panel the climb goes panel, then form. A form is taken as it is, even when it has a parent
// itself. Anything else, or a control without a parent, gives ADefault.
TRujStyle GetFormStylerStyle(TComponent* AComponent, TRujStyle ADefault)
{
    TCustomForm* form = dynamic_cast<TCustomForm*>(AComponent);
    if (!form) {
        auto* control = dynamic_cast<TControl*>(AComponent);
        if (!control)
            return ADefault;
        // The top-level form.
        TWinControl* top = control->Parent();
        while (top && top->Parent())
            top = top->Parent();
        form = dynamic_cast<TCustomForm*>(top ? top : control);
        if (!form)
            return ADefault;
    }
    // Looks only at components the form owns directly. A styler that is switched off or set to
    // tsCustom is passed over and the search goes on, so the first one with a usable style
    // decides.
    for (int i = 0; i < form->ComponentCount(); ++i)
        if (auto* styler = dynamic_cast<TRurFormStyler*>(form->Components(i)))
            if (styler->Enabled() && styler->Style() != tsCustom)
                return styler->Style();
    return ADefault;
}

// Tells a component newly placed in the designer from one read in with a saved form: in the second
// case the owner is reading or loading, and the stored values must not be replaced by starting
// ones. No owner counts as not reading.
bool IsDroppedInDesigner(const TComponent* AComponent)
{
    const TComponent* owner = AComponent->Owner();
    const TComponentState ownerState = owner ? owner->ComponentState() : TComponentState{};
    return AComponent->ComponentState().Contains(csDesigning) && !ownerState.Contains(csReading) &&
           !ownerState.Contains(csLoading);
}

TRujStyle DroppedControlLook(TComponent* AOwner) { return GetFormStylerStyle(AOwner, tsOffice2019White); }

void TakeDroppedLook(TControl& AControl, IRujStyle& AStyled)
{
    const TRujStyle look = DroppedControlLook(AControl.Owner());
    AStyled.SetComponentStyle(look);
    if (IsLightStyle(look))
        AControl.SetParentFont(true);
    // Has to come after the look: in the other order the control would end with the named style
    // instead of tsCustom.
    AStyled.SetComponentStyle(tsCustom);
}

// ---- TRurFormStyler -----------------------------------------------------------------------------------

TAVIN_PUBLISHED(TRurFormStyler)
{
    TAVIN_PROPERTY(TColor, AppColor).Default(0);
    TAVIN_PROPERTY(bool, AutoThemeAdapt).Default(false);
    TAVIN_PROPERTY(bool, Enabled).Default(true);
    TAVIN_PROPERTY(bool, Metro).Default(false);
    TAVIN_PROPERTY(TColor, MetroColor).Default(clHighlight);
    TAVIN_PROPERTY(TColor, MetroTextColor).Default(0);
    TAVIN_PROPERTY(TMetroStyle, MetroStyle).Default(msLight);
    TAVIN_PROPERTY(TRujStyle, Style).Default(tsCustom);
    TAVIN_PROPERTY(TRurAppStyler*, AppStyle);
    TAVIN_PROPERTY(TCustomComboBox*, ComboBox);
    TAVIN_PROPERTY(TApplyStyleEvent, OnApplyStyle);
    TAVIN_PROPERTY(TAppliedStyleEvent, OnAppliedStyle);
    TAVIN_PROPERTY(TApplyStyleEvent, OnApplyColorTones);
    TAVIN_PROPERTY(TAppliedStyleEvent, OnAppliedColorTones);
    TAVIN_PROPERTY(TNotifyEvent, OnChange);
    TAVIN_PROPERTY(String, Version);
}

TRurFormStyler::TRurFormStyler(TComponent* AOwner) : TComponent(AOwner)
{
    // The tones are filled at once, so Loaded has a complete set to hand out even when no metro
    // value was ever set.
    CreateDefaultTones(FTones);
    FMetroColor = FTones.Selected.BrushColor;
    // Only a newly dropped styler starts with this colour; one that is being read in keeps the
    // field's initial value until a stored one arrives.
    if (IsDroppedInDesigner(this))
        FAppColor = 0xE29E00;
    // There is no notifier at design time, so a theme change does not restyle a form in the
    // designer.
    if (!Designing(this))
        FNotifier = MakeNotifier(this, AOwner, MakeHandler<&TRurFormStyler::ThemeChanged>(this));
}

TRurFormStyler::~TRurFormStyler()
{
    // Leaves the app styler's list, which would otherwise keep a dangling pointer. The design-time
    // test mirrors SetAppStyle, which registers nothing there.
    if (FAppStyle && !Designing(this))
        FAppStyle->UnRegisterFormStyler(this);
    ReleaseComboBox();
}

String TRurFormStyler::Version() const { return KitVersionText(GetVersionNr()); }

void TRurFormStyler::Assign(const TPersistent* Source)
{
    if (const auto* styler = dynamic_cast<const TRurFormStyler*>(Source)) {
        SetAutoThemeAdapt(styler->FAutoThemeAdapt);
        // Comes second, so the source's style replaces a system style that the line above may have
        // set.
        SetStyle(styler->FStyle);
    }
}

void TRurFormStyler::SetAppColor(TColor value)
{
    if (FAppColor == value)
        return;
    FAppColor = value;
    // The colour reaches components only together with a named style, so under tsCustom it is just
    // stored. During loading it is stored too and goes out with the style afterwards.
    if (FStyle != tsCustom && !Loading(Owner()) && !Loading(this))
        ApplyStyle();
}

void TRurFormStyler::SetAutoThemeAdapt(bool value)
{
    // There is no test for an unchanged value: setting true again reads the system style anew.
    // Setting false leaves the present style in place.
    FAutoThemeAdapt = value;
    ThemeChanged();
}

void TRurFormStyler::SetEnabled(bool value)
{
    if (FEnabled == value)
        return;
    FEnabled = value;
    // Styles set while disabled were stored but not applied; this brings the components up to
    // date. Switching off leaves their look alone.
    if (value)
        ApplyStyle();
}

void TRurFormStyler::SetMetro(bool value)
{
    if (FMetro == value)
        return;
    FMetro = value;
    // Switching metro off only clears the flag; the tones already handed out stay until something
    // else is applied.
    if (value)
        UpdateMetro();
}

void TRurFormStyler::SetMetroColor(TColor value)
{
    if (FMetroColor == value)
        return;
    FMetroColor = value;
    UpdateMetro();
}

void TRurFormStyler::SetMetroTextColor(TColor value)
{
    if (FMetroTextColor == value)
        return;
    FMetroTextColor = value;
    UpdateMetro();
}

void TRurFormStyler::SetMetroStyle(TMetroStyle value)
{
    if (FMetroStyle == value)
        return;
    FMetroStyle = value;
    UpdateMetro();
}

void TRurFormStyler::SetStyle(TRujStyle value)
{
    // An unchanged style is not applied again. Loaded has to work around this for a style stored
    // during reading.
    if (FStyle == value)
        return;
    FStyle = value;
    if (value != tsCustom && !Loading(Owner()) && !Loading(this))
        ApplyStyle();
}

void TRurFormStyler::SetAppStyle(TRurAppStyler* value)
{
    if (FAppStyle == value)
        return;
    if (FAppStyle && !Designing(this))
        FAppStyle->UnRegisterFormStyler(this);
    FAppStyle = value;
    // Leaving an app styler keeps the style it last gave.
    if (!value)
        return;
    // Asks to be told when the app styler is freed, so that Notification can clear the pointer.
    value->FreeNotification(this);
    // During loading the app styler's own values may not have been read yet; FollowAppStyler takes
    // them over from Loaded.
    if (!Loading(this))
        SetStyle(value->Style());
    if (!Designing(this))
        value->RegisterFormStyler(this);
}

// The caller owns the list. Each entry's object pointer is the style's number in disguise: it must
// be cast back and never used as an object.
TStringList* TRurFormStyler::GetStyles() const
{
    auto* list = new TStringList();
    for (const TRujStyleName& name : RujStyleNames)
        list->AddObject(name.Text, reinterpret_cast<TObject*>(static_cast<intptr_t>(name.Style)));
    return list;
}

void TRurFormStyler::SetComboBox(TCustomComboBox* value)
{
    if (value == FComboBox)
        return;
    // The old selector is let go first, so at most one box at a time drives this styler.
    ReleaseComboBox();
    FComboBox = value;
    if (!value)
        return;
    value->FreeNotification(this);
    const std::unique_ptr<TStringList> styles(GetStyles());
    value->Items()->Assign(styles.get());
    // Takes the place of any selection handler the box had before.
    value->SetOnSelect(MakeHandler<&TRurFormStyler::HandleStyleSelect>(this));
    value->SetStyle(csDropDownList);
    // Shows the current style as selected. The match goes by the stored number, not by the text.
    for (int i = 0; i < styles->Count(); ++i)
        if (reinterpret_cast<intptr_t>(styles->Objects(i)) == intptr_t(FStyle)) {
            value->SetItemIndex(i);
            break;
        }
}

// Undoes SetComboBox, except that the filled list stays. The handler is removed only while it is
// still this styler's, so one set later by the program is kept.
void TRurFormStyler::ReleaseComboBox()
{
    if (!FComboBox)
        return;
    // The selector outlives the styler on the form: its selection must no longer reach this one.
    if (FComboBox->OnSelect() == TNotifyEvent(MakeHandler<&TRurFormStyler::HandleStyleSelect>(this)))
        FComboBox->SetOnSelect(TNotifyEvent());
    FComboBox->RemoveFreeNotification(this);
    FComboBox = nullptr;
}

void TRurFormStyler::HandleStyleSelect(TObject*)
{
    // An index below 0 means that nothing is selected, and there is no entry to read a style from.
    if (!FComboBox || FComboBox->ItemIndex() < 0)
        return;
    SetStyle(TRujStyle(reinterpret_cast<intptr_t>(FComboBox->Items()->Objects(FComboBox->ItemIndex()))));
}

void TRurFormStyler::Notification(TComponent* AComponent, TOperation Operation)
{
    TComponent::Notification(AComponent, Operation);
    if (Operation != opRemove)
        return;
    // Both pointers are borrowed. Cleared here, they keep the destructor from calling into a
    // component that is already gone.
    if (AComponent == FAppStyle)
        FAppStyle = nullptr;
    if (AComponent == FComboBox)
        FComboBox = nullptr;
}

void TRurFormStyler::Loaded()
{
    TComponent::Loaded();
    if (!Designing(this) && FAppStyle) {
        if (!FollowAppStyler())
            return;
    } else if (!Designing(this)) {
        // SetStyle ignores an unchanged value, so the stored style is put aside and set again.
        // With tsOffice2019White stored, the step to tsCustom applies nothing and the step back
        // counts as a change. A stored tsCustom applies nothing in either step.
        const TRujStyle stored = FStyle;
        if (!RunWhileAlive(*this, {[&] { SetStyle(tsCustom); }, [&] { SetStyle(stored); }}))
            return;
    }
    // The order decides which look wins: metro tones replace the named style just applied, and the
    // system style comes last when adapting is on.
    RunWhileAlive(*this, {[&] {
                              if (FMetro)
                                  SetColorTones(FTones);
                          },
                          [&] { ThemeChanged(); }});
}

bool TRurFormStyler::FollowAppStyler()
{
    // All values are copied before the first step, because a handler run by a step may free the
    // app styler.
    const TRurAppStyler& app = *FAppStyle;
    const TRujStyle style = app.Style();
    const TColorTones tones = app.Tones();
    // A value of this styler that differs from the default beats the app styler's: an own msDark
    // stays, while an own msLight gives way to whatever the app styler has.
    const bool metro = FMetro || app.Metro();
    const TMetroStyle metroStyle = FMetroStyle != msLight ? FMetroStyle : app.MetroStyle();
    const TColor metroTextColor = FMetroTextColor != 0 ? FMetroTextColor : app.MetroTextColor();
    const TColor metroColor = FMetroColor != clHighlight ? FMetroColor : app.MetroColor();
    // The app styler's tones are those of its values: with any of this styler's own they are not.
    const bool allTheApps = metro == app.Metro() && metroStyle == app.MetroStyle() &&
                            metroTextColor == app.MetroTextColor() && metroColor == app.MetroColor();
    // Each setter may run program handlers, so each is a step of its own and the rest is dropped
    // once this styler is gone.
    return RunWhileAlive(*this, {[&] { SetStyle(style); },
                                 [&] {
                                     if (allTheApps)
                                         FTones = tones;
                                 },
                                 [&] { SetMetro(metro); }, [&] { SetMetroStyle(metroStyle); },
                                 [&] { SetMetroTextColor(metroTextColor); }, [&] { SetMetroColor(metroColor); }});
}

void TRurFormStyler::ThemeChanged(TObject*)
{
    // When the detected style is the current one, SetStyle does nothing, so repeated theme
    // messages do not restyle the form.
    if (FAutoThemeAdapt)
        SetStyle(DetectSystemStyle(false));
}

void TRurFormStyler::NotifyStylerChange()
{
    if (FOnChange)
        FOnChange(this);
}

bool TRurFormStyler::StyleComponent(TComponent* AComponent, TRujStyle AStyle)
{
    IRujStyleEx* styleEx = nullptr;
    IRujStyle* style = nullptr;
    // The extended interface is preferred because it also takes the app colour. A component with
    // neither one is skipped with true, so the walk continues.
    const bool ex = Supports(AComponent, IRujStyleEx::IID, styleEx);
    if (!ex && !Supports(AComponent, IRujStyle::IID, style))
        return true;
    return HandThroughFilter(*this, AComponent, FOnApplyStyle, FOnAppliedStyle, [&] {
        if (ex)
            styleEx->SetComponentStyleAndAppColor(AStyle, FAppColor);
        else
            style->SetComponentStyle(AStyle);
    });
}

bool TRurFormStyler::ToneComponent(TComponent* AComponent, const TColorTones& AColorTones)
{
    IRujTones* tones = nullptr;
    if (!Supports(AComponent, IRujTones::IID, tones))
        return true;
    return HandThroughFilter(*this, AComponent, FOnApplyColorTones, FOnAppliedColorTones,
                             [&] { tones->SetColorTones(AColorTones); });
}

// Walks the owned components and goes down into frames only. For a frame F holding a button B,
// AFramesFirst gives B, then F; otherwise F comes before B. Frames inside a frame are walked the
// second way in both cases. The answer is false as soon as a step reports the styler dead.
bool TRurFormStyler::VisitOwned(TComponent* AContainer, bool AFramesFirst,
                                const std::function<bool(TComponent*)>& AStep)
{
    TLifeWatch container(AContainer->LifeMark());
    int i = 0;
    // The count is read anew in each round, since a step may add or free components, and the
    // container itself may go.
    while (!container.Gone() && i < AContainer->ComponentCount()) {
        TComponent* component = AContainer->Components(i);
        TLifeWatch visited(component->LifeMark());
        auto* frame = dynamic_cast<TFrame*>(component);
        // A freed component counts as done, so the terms after it are skipped without ending the
        // walk. Visiting a frame's content may free the frame, which is why the watch is asked
        // again before each later use.
        const bool stylerLives = (!frame || !AFramesFirst || VisitOwned(frame, false, AStep)) &&
                                 (visited.Gone() || AStep(component)) &&
                                 (visited.Gone() || !frame || AFramesFirst || VisitOwned(frame, false, AStep));
        if (!stylerLives)
            return false;
        // A component a handler freed left the list, and the next one took its place.
        if (!visited.Gone())
            ++i;
    }
    return true;
}

void TRurFormStyler::ApplyStyle()
{
    if (!FEnabled)
        return;
    // The owner is looked up when the step runs. With an owner that is neither form nor frame no
    // component is styled, but the change event is still raised.
    RunWhileAlive(*this, {[&] {
                              if (auto* form = dynamic_cast<TCustomForm*>(Owner()))
                                  ApplyStyleToForm(form, FStyle);
                              else if (auto* frame = dynamic_cast<TFrame*>(Owner()))
                                  ApplyStyleToFrame(frame, FStyle);
                          },
                          [&] { NotifyStylerChange(); }});
}

void TRurFormStyler::ApplyStyleToForm(TCustomForm* AForm, TRujStyle AStyle)
{
    // Set before the form's own styling, so the form can still choose another colour when it is
    // handed the style.
    AForm->SetColor(FormColorOf(AStyle));
    TLifeWatch form(AForm->LifeMark());
    // Two separate endings: a false answer means this styler is gone, while a dead form leaves
    // nothing to walk.
    if (StyleComponent(AForm, AStyle) && !form.Gone())
        VisitOwned(AForm, true, [this, AStyle](TComponent* component) { return StyleComponent(component, AStyle); });
}

void TRurFormStyler::ApplyStyleToFrame(TFrame* AFrame, TRujStyle AStyle)
{
    // The frame itself is not handed the style here, only what it owns.
    VisitOwned(AFrame, false, [this, AStyle](TComponent* component) { return StyleComponent(component, AStyle); });
}

void TRurFormStyler::SetColorTones(const TColorTones& ATones)
{
    // The fields are set before the walk, since a handler may free this styler during it. With
    // FStyle at tsCustom, any named style set later counts as a change and is applied.
    FMetro = true;
    FStyle = tsCustom;
    if (auto* form = dynamic_cast<TForm*>(Owner()))
        ApplyColorTonesToForm(form, ATones);
    else if (auto* frame = dynamic_cast<TFrame*>(Owner()))
        ApplyColorTonesToFrame(frame, ATones);
}

void TRurFormStyler::ApplyColorTonesToForm(TCustomForm* AForm, const TColorTones& ATones)
{
    TLifeWatch form(AForm->LifeMark());
    // ATones may be this styler's own FTones. A false answer ends the walk once the styler is
    // dead, before the tones are handed to another component.
    if (ToneComponent(AForm, ATones) && !form.Gone())
        VisitOwned(AForm, true, [this, &ATones](TComponent* component) { return ToneComponent(component, ATones); });
}

void TRurFormStyler::ApplyColorTonesToFrame(TFrame* AFrame, const TColorTones& ATones)
{
    VisitOwned(AFrame, false, [this, &ATones](TComponent* component) { return ToneComponent(component, ATones); });
}

void TRurFormStyler::UpdateMetro()
{
    if (!FEnabled)
        return;
    // The tones are computed even when they are not shown now, so they are ready when metro is
    // switched on. They go out only with metro on and no named style in force.
    CreateMetroTones(FMetroStyle == msLight, FMetroColor, FMetroTextColor, FTones);
    if (FStyle == tsCustom && FMetro)
        SetColorTones(FTones);
}

// ---- TRurAppStyler --------------------------------------------------------------------------------------

TAVIN_PUBLISHED(TRurAppStyler)
{
    TAVIN_PROPERTY(TColor, AppColor).Default(clNone);
    TAVIN_PROPERTY(bool, AutoThemeAdapt).Default(false);
    TAVIN_PROPERTY(bool, Enabled).Default(true);
    TAVIN_PROPERTY(bool, Metro).Default(false);
    TAVIN_PROPERTY(TColor, MetroColor).Default(clHighlight);
    TAVIN_PROPERTY(TColor, MetroTextColor).Default(0);
    TAVIN_PROPERTY(TMetroStyle, MetroStyle).Default(msLight);
    TAVIN_PROPERTY(TRujStyle, Style).Default(tsCustom);
    TAVIN_PROPERTY(String, Version);
    TAVIN_PROPERTY(TNotifyEvent, OnChange);
}

TRurAppStyler::TRurAppStyler(TComponent* AOwner) : TComponent(AOwner)
{
    TColorTones defaults;
    CreateDefaultTones(defaults);
    FMetroColor = defaults.Selected.BrushColor;
    // The search for a parent starts at the main form and not at AOwner, so a styler whose owner
    // has no window can still get one.
    if (!Designing(this))
        FNotifier = MakeNotifier(this, Application ? Application->MainForm() : nullptr,
                                 MakeHandler<&TRurAppStyler::ThemeChanged>(this));
}

TRurAppStyler::~TRurAppStyler()
{
    // Works on a copy, because SetAppStyle makes each form styler remove itself from FForms during
    // the loop.
    const std::vector<TRurFormStyler*> forms = FForms;
    for (TRurFormStyler* styler : forms)
        styler->SetAppStyle(nullptr);
}

String TRurAppStyler::Version() const { return KitVersionText(GetVersionNr()); }

// While this holds, changed values are kept but not pushed to the form stylers by the setters that
// ask it.
bool TRurAppStyler::Busy() const { return Loading(this) || Designing(this); }

void TRurAppStyler::Assign(const TPersistent* Source)
{
    if (const auto* styler = dynamic_cast<const TRurAppStyler*>(Source)) {
        SetStyle(styler->FStyle);
        SetAutoThemeAdapt(styler->FAutoThemeAdapt);
    }
}

void TRurAppStyler::RegisterFormStyler(TRurFormStyler* AFormStyler)
{
    // Registering twice has no effect, so each form styler gets a change once. The list does not
    // own its entries.
    if (std::find(FForms.begin(), FForms.end(), AFormStyler) == FForms.end())
        FForms.push_back(AFormStyler);
}

void TRurAppStyler::UnRegisterFormStyler(TRurFormStyler* AFormStyler)
{
    std::erase(FForms, AFormStyler);
}

bool TRurAppStyler::ForEachFormStyler(const std::function<void(TRurFormStyler&)>& AStep)
{
    TLifeWatch self(LifeMark());
    // The loop runs over a copy, since handlers may register or remove form stylers meanwhile.
    // Every entry is looked up in the live list before use, and one registered during the pass is
    // not visited.
    const std::vector<TRurFormStyler*> stylers = FForms;
    for (TRurFormStyler* styler : stylers) {
        // A form styler a handler freed has left the list.
        if (std::find(FForms.begin(), FForms.end(), styler) == FForms.end())
            continue;
        AStep(*styler);
        if (self.Gone())
            return false;
    }
    return true;
}

void TRurAppStyler::ApplyStyle()
{
    if (!FEnabled)
        return;
    // Copied to locals so that every form styler gets the same values, even if a handler changes
    // this styler during the pass.
    const bool metro = FMetro;
    const TMetroStyle metroStyle = FMetroStyle;
    const TColor metroColor = FMetroColor, metroTextColor = FMetroTextColor, appColor = FAppColor;
    const TRujStyle style = FStyle;
    const bool lives = ForEachFormStyler([&](TRurFormStyler& styler) {
        // The style comes last so that a named style has the final word over the metro tones. The
        // colour goes before it: a form styler still at tsCustom only stores the colour and is
        // then styled once. One freed on the way ends its own steps, not the pass.
        RunWhileAlive(styler, {[&] { styler.SetMetro(metro); }, [&] { styler.SetMetroStyle(metroStyle); },
                               [&] { styler.SetMetroColor(metroColor); },
                               [&] { styler.SetMetroTextColor(metroTextColor); },
                               [&] { styler.SetAppColor(appColor); }, [&] { styler.SetStyle(style); }});
    });
    if (lives)
        NotifyStylerChange();
}

void TRurAppStyler::SetStyle(TRujStyle value)
{
    if (FStyle == value)
        return;
    FStyle = value;
    if (!Busy())
        ApplyStyle();
}

void TRurAppStyler::SetEnabled(bool value)
{
    if (FEnabled == value)
        return;
    FEnabled = value;
    if (value)
        ApplyStyle();
}

void TRurAppStyler::SetAppColor(TColor value)
{
    FAppColor = value;
    const TRujStyle style = FStyle;
    // When busy, nothing is pushed but the change is still announced. After a pass that answers
    // false this object is gone, so the event must not be raised.
    if (Busy() || ForEachFormStyler([&](TRurFormStyler& styler) {
            RunWhileAlive(styler, {[&] { styler.SetStyle(style); }, [&] { styler.SetAppColor(value); }});
        }))
        NotifyStylerChange();
}

void TRurAppStyler::SetMetro(bool value)
{
    if (FMetro == value)
        return;
    FMetro = value;
    UpdateMetro();
}

void TRurAppStyler::SetMetroColor(TColor value)
{
    if (FMetroColor == value)
        return;
    FMetroColor = value;
    UpdateMetro();
}

void TRurAppStyler::SetMetroTextColor(TColor value)
{
    if (FMetroTextColor == value)
        return;
    FMetroTextColor = value;
    UpdateMetro();
}

void TRurAppStyler::SetMetroStyle(TMetroStyle value)
{
    if (FMetroStyle == value)
        return;
    FMetroStyle = value;
    UpdateMetro();
}

void TRurAppStyler::UpdateMetro()
{
    TColorTones tones;
    CreateMetroTones(FMetroStyle == msLight, FMetroColor, FMetroTextColor, tones);
    // With a named style in force or metro off, the new values are only kept; the next ApplyStyle
    // sends them on.
    if (FStyle != tsCustom || !FMetro)
        return;
    if (Busy() || ForEachFormStyler([&tones](TRurFormStyler& styler) { styler.SetColorTones(tones); }))
        NotifyStylerChange();
}

void TRurAppStyler::SetColorTones(const TColorTones& ATones)
{
    FTones = ATones;
    FMetro = true;
    FStyle = tsCustom;
    FMetroColor = ATones.Selected.BrushColor;
    // The colour text is drawn in on the selected tone.
    FMetroTextColor = ATones.Selected.TextColor;
    // Only pure white or pure black decides the metro style. A background such as 0x202020 leaves
    // it as it was.
    if (ATones.Background.BrushColor == 0xFFFFFF)
        FMetroStyle = msLight;
    else if (ATones.Background.BrushColor == 0x000000)
        FMetroStyle = msDark;
    // A copy, because the caller's tones may live in an object that a handler frees during the
    // pass.
    const TColorTones tones = ATones;
    if (Busy() || ForEachFormStyler([&tones](TRurFormStyler& styler) { styler.SetColorTones(tones); }))
        NotifyStylerChange();
}

void TRurAppStyler::SetAutoThemeAdapt(bool value)
{
    FAutoThemeAdapt = value;
    ThemeChanged();
}

void TRurAppStyler::Loaded()
{
    TComponent::Loaded();
    if (FAutoThemeAdapt)
        ThemeChanged();
}

void TRurAppStyler::ThemeChanged(TObject*)
{
    if (FAutoThemeAdapt)
        SetStyle(DetectSystemStyle(false));
}

void TRurAppStyler::NotifyStylerChange()
{
    // The handler may free this styler, so raising the event has to stay the last thing its
    // callers do.
    if (FOnChange)
        FOnChange(this);
}
