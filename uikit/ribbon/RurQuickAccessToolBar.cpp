// The quick-access toolbar: construction, parent, children, modes, styling, key tips and the
// application icon.
#include "RurQuickAccessToolBar.h"

#include <algorithm>

#include "Math.h"
#include "Messages.h"
#include "PlatformFacts.h"
#include "PressCapture.h"
#include "SharedComponentReference.h"
#include "Streams.h"
#include "SysUtils.h"
#include "RurGlowButton_KeyTip.h"
#include "RurRibbonPager.h"
#include "RurToolBarForm.h"
#include "RurToolBar_Button.h"
#include "RurToolBar_ControlSelector.h"
#include "RurToolBar_Messages.h"
#include "RurToolBar_Platform.h"
#include "RurToolBar_ScopedFlag.h"
#include "RurVistaGlyphButton.h"

TAVIN_PUBLISHED(TRurQuickAccessToolBar)
{
    TAVIN_PROPERTY(String, CustomizeHint);
    TAVIN_PROPERTY(TCustomImageList*, DisabledImages);
    TAVIN_PROPERTY(TCustomImageList*, Images);
    TAVIN_PROPERTY(bool, ShowCustomizeOption).Default(false);
    TAVIN_PROPERTY(TPopupMenu*, DropDownPopupMenu);
    TAVIN_PROPERTY(bool, ShowHint);
    TAVIN_PROPERTY(TNotifyEvent, OnCustomizeClick);
}

TRurCustomQuickAccessToolBar::TRurCustomQuickAccessToolBar(TComponent* owner) : TCustomControl(owner)
{
    // Glass is assumed from the start where the system offers it; SetParent withdraws it when the
    // pager turns out not to sit on a ribbon form.
    FIsAeroVista = RibbonGlassAvailable() && !IsDesigning();
    TControlStyle style = ControlStyle();
    style.Include(csAcceptsControls);
    style.Exclude(csOpaque);
    if (FIsAeroVista)
        style.Include(csParentBackground);
    SetControlStyle(style);
    FIsWin7 = PlatformWindowsVersion().AtLeast(6, 1);
    FAppIconAlphaBlended = !FIsWin7;
    // Without glass there is no reference button: FRefGlowButton stays null, and the bar paints
    // through a double buffer instead.
    if (!FIsAeroVista) {
        SetDoubleBuffered(true);
        return;
    }
    FRefGlowButton = new TRurGlowButton(this);
    // The field is assigned before this call because ControlChanged recognises the button by
    // comparing it with FRefGlowButton, and so leaves it out of wiring and layout.
    FRefGlowButton->SetParent(this);
    FRefGlowButton->SetAlign(alNone);
    FRefGlowButton->SetBounds(1, 1, 1, 1);
    FRefGlowButton->SetTabStop(false);
    FRefGlowButton->SetTransparent(true);
}

TRurCustomQuickAccessToolBar::~TRurCustomQuickAccessToolBar()
{
    // The overflow window goes first: hidden controls in its panel are still in the lists.
    FCtrlList.Clear();
    FHiddenCtrlList.Clear();
}

// Looked up from Parent() at each call rather than stored, so it follows a change of parent at
// once. It is null while the bar has no parent, so callers test it first.
TRurToolBarPager* TRurCustomQuickAccessToolBar::Pager() const { return dynamic_cast<TRurToolBarPager*>(Parent()); }

TCustomRurToolBarStyler* TRurCustomQuickAccessToolBar::ToolBarStyler() const
{
    TRurToolBarPager* pager = Pager();
    return pager ? pager->CurrentToolBarStyler() : nullptr;
}

bool TRurCustomQuickAccessToolBar::IsOfficeTonesStyle() const
{
    TRurToolBarPager* pager = Pager();
    if (!pager || !pager->Itones())
        return false;
    const TGroupStyle s = pager->GroupStyle();
    return s == gsOffice2013 || s == gsOffice2016 || s == gsOffice2019;
}

// Tells the bar's own parts from the controls a program put there. Clear spares what is listed
// here, so a new helper child has to be added or it would be deleted as a user control. A null
// control also matches while one of these fields is null.
bool TRurCustomQuickAccessToolBar::IsSpecialControl(const TControl* control) const
{
    return control == FApp || control == FCustomizeButton || control == FScrollButton || control == FRefGlowButton ||
           control == FOverflowWindow || control == FOverflowWindowPanel;
}

void TRurCustomQuickAccessToolBar::SetParent(TWinControl* parent)
{
    if (parent && !dynamic_cast<TRurToolBarPager*>(parent))
        throw Exception(u"Invalid Parent");
    // The pager's own parent decides. A pager that has no parent yet fails the cast too, so the
    // bar leaves glass in that case as well; nothing in this method turns it back on, but
    // SetAeroVista can.
    if (FIsAeroVista && parent && !IsDesigning() && !dynamic_cast<TRurToolBarForm*>(parent->Parent())) {
        FIsAeroVista = false;
        TControlStyle style = ControlStyle();
        style.Exclude(csParentBackground);
        SetControlStyle(style);
        SetDoubleBuffered(true);
    }
    TCustomControl::SetParent(parent);
}

void TRurCustomQuickAccessToolBar::SetAeroVista(bool value)
{
    // At design time glass can be switched off but not on, which matches the constructor.
    if ((value && IsDesigning()) || value == FIsAeroVista)
        return;
    FIsAeroVista = value;
    SetParentBackground(value);
    // Double buffering is the opposite of glass here, in the constructor and in SetParent; a
    // change to one place has to keep the other two in step.
    SetDoubleBuffered(!value);
    for (int i = 0; i < ControlCount(); ++i)
        if (auto* glow = dynamic_cast<TRurCustomGlowButton*>(Controls(i)))
            glow->SetInternalIsOnGlassQAT(value);
}

void TRurCustomQuickAccessToolBar::SetFullSize(bool value)
{
    if (FFullSize == value)
        return;
    FFullSize = value;
    RebuildControlList();
    UpdateSize();
    UpdateControlsPosition(false);
    // CheckOverflow may move controls between the bar and the overflow list, so the places worked
    // out before it no longer hold and are computed again after it.
    CheckOverflow();
    UpdateControlsPosition(false);
    // The icon reads FFullSize to choose its parent, the pager or the bar, so it has to be updated
    // after the mode has changed.
    UpdateAppIcon();
}

// ---- Children --------------------------------------------------------------------------------------

void TRurCustomQuickAccessToolBar::AddToolBarControl(TControl* control)
{
    if (!control)
        return;
    // The change of parent arrives as CM_CONTROLCHANGE, and ControlChanged does the wiring and the
    // layout. A control that is already on the bar is not wired a second time.
    if (control->Parent() != this)
        control->SetParent(this);
    // The control list is ordered by Left, so starting at the bar's width puts the newcomer behind
    // the controls already there.
    if (IsDesigning())
        control->SetLeft(Width());
}

void TRurCustomQuickAccessToolBar::WndProc(TMessage& message)
{
    // Runs ahead of the switch because several cases return without reaching its end.
    EndChildPressOnCaptureLoss(*this, message);
    switch (message.Msg) {
    case CM_CONTROLCHANGE: {
        TCustomControl::WndProc(message);
        const TCMControlChange change(message);
        ControlChanged(change.Control, change.Inserting);
        return;
    }
    case CM_VISIBLECHANGED:
        TCustomControl::WndProc(message);
        VisibleChanged();
        return;
    case CM_HINTSHOW:
        TCustomControl::WndProc(message);
        ShowDisabledControlHint(message);
        return;
    // The base class does not get this message, so EraseBackground alone answers it.
    case WM_ERASEBKGND:
        EraseBackground(message);
        return;
    default:
        TCustomControl::WndProc(message);
    }
}

void TRurCustomQuickAccessToolBar::ControlChanged(TControl* control, bool inserted)
{
    // While the flag is set the bar is moving or deleting children itself, and reacting to each
    // one would start a layout in the middle of that work. The application icon and the customize
    // and overflow buttons are not excluded here, so their coming and going does lead to a new
    // layout.
    if (!control || FInternalUpdatingControlPos || control == FOverflowWindow || control == FOverflowWindowPanel ||
        control == FRefGlowButton)
        return;
    const bool going = control->ComponentState().Contains(csDestroying);
    if (inserted) {
        // A control can later move to the overflow panel and stop being the bar's child; this
        // keeps Notification informed of its end there too, so neither list holds a dead pointer.
        control->FreeNotification(this);
        // Known to be on the bar before it measures itself (a button with the bar's margin) and
        // paints with the bar's styler.
        if (auto* barControl = dynamic_cast<TRurCustomToolBarControl*>(control))
            barControl->SetRurQuickAccessToolBar(this);
        if (auto* button = dynamic_cast<TRurCustomToolBarButton*>(control))
            button->SetOffSet(1);
        if (auto* glow = dynamic_cast<TRurCustomGlowButton*>(control)) {
            // During loading the styler's look is left out here, and Loaded applies it to all the
            // controls at once.
            if (TCustomRurToolBarStyler* styler = ToolBarStyler(); styler && !IsLoading() && !going)
                glow->Appearance()->Assign(styler->GlowButtonAppearance());
            if (!IsDesigning() && !going) {
                // Both events lead to HideOverflowWindow, so using a button in the overflow
                // drop-down also closes the drop-down.
                glow->SetOnInternalClick(MakeHandler<&TRurCustomQuickAccessToolBar::InternalControlClick>(this));
                glow->SetOnInternalDropDown(MakeHandler<&TRurCustomQuickAccessToolBar::InternalControlClick>(this));
                glow->SetInternalIsOnGlassQAT(FIsAeroVista);
            }
        }
    } else if (IsUserControl(control)) {
        // A control taken off the bar for good is no hidden control any more, and a button no
        // longer measures, paints or clicks as one of the bar's.
        FHiddenCtrlList.Remove(control);
        if (auto* barControl = dynamic_cast<TRurCustomToolBarControl*>(control))
            barControl->SetRurQuickAccessToolBar(nullptr);
    }
    UpdateLayout();
}

void TRurCustomQuickAccessToolBar::Notification(TComponent* component, TOperation operation)
{
    TCustomControl::Notification(component, operation);
    if (operation != opRemove)
        return;
    // The tests below are separate, without else, because one component can be held in more than
    // one field: the same image list may serve as both FImages and FDisabledImages.
    FCtrlList.Remove(component);
    FHiddenCtrlList.Remove(component);
    if (component == FApp)
        FApp = nullptr;
    if (component == FCustomizeButton)
        FCustomizeButton = nullptr;
    if (component == FScrollButton)
        FScrollButton = nullptr;
    // The panel pointer is dropped together with its window, without waiting for a notification of
    // the panel's own.
    if (component == FOverflowWindow)
        FOverflowWindow = nullptr, FOverflowWindowPanel = nullptr;
    if (component == FOverflowWindowPanel)
        FOverflowWindowPanel = nullptr;
    if (component == FRefGlowButton)
        FRefGlowButton = nullptr;
    if (component == FDropDownPopupMenu)
        FDropDownPopupMenu = nullptr;
    if (component == FImages) {
        FImages = nullptr;
        Invalidate();
    }
    if (component == FDisabledImages) {
        FDisabledImages = nullptr;
        Invalidate();
    }
}

void TRurCustomQuickAccessToolBar::InternalControlClick(TObject*) { HideOverflowWindow(); }

void TRurCustomQuickAccessToolBar::Clear()
{
    if (ComponentState().Contains(csDestroying))
        return;
    {
        // Keeps ControlChanged quiet during the deletions, so the layout runs after the lists are
        // empty instead of once per control. The block ends before the customize option is
        // touched, which needs the normal handling again.
        const TScopedFlag guard(FInternalUpdatingControlPos);
        // A control takes those it owns with it: the walk goes on below what is left.
        for (int i = ControlCount() - 1; i >= 0; i = std::min(i, ControlCount()) - 1) {
            // With six children and i at 5, deleting one control leaves five and the walk goes on
            // at 4. If that control took three others with it, two are left and min(5, 2) - 1
            // continues at 1, so the index never passes the end.
            TControl* control = Controls(i);
            if (IsSpecialControl(control))
                continue;
            FHiddenCtrlList.Remove(control);
            delete control;
        }
        FCtrlList.Clear();
        // The rest live in the overflow panel; one that fails to go must not stop the others.
        while (FHiddenCtrlList.Count() > 0) {
            TControl* control = FHiddenCtrlList.Item<TControl>(0);
            // The entry leaves the list before the control is deleted, so the loop still comes to
            // an end when a destructor throws.
            FHiddenCtrlList.Delete(0);
            try {
                delete control;
            } catch (...) {
            }
        }
    }
    if (FShowCustomizeOption) {
        SetShowCustomizeOption(false);
        SetShowCustomizeOption(true);
    }
    UpdateLayout();
}

void TRurCustomQuickAccessToolBar::BeginUpdate()
{
    if (!Visible())
        return;
    // Calls nest, and redrawing comes back only with the last EndUpdate. A hidden bar counts
    // neither call.
    ++FUpdateCount;
    if (HandleAllocated())
        SendMessageW(Handle(), WM_SETREDRAW, FALSE, 0);
}

void TRurCustomQuickAccessToolBar::EndUpdate()
{
    if (!Visible() || FUpdateCount <= 0)
        return;
    // After two BeginUpdate calls the first EndUpdate goes from 2 to 1 and stops here; the second
    // reaches 0 and repaints. A surplus call has already returned above, so the count does not go
    // negative.
    if (--FUpdateCount > 0)
        return;
    if (HandleAllocated()) {
        SendMessageW(Handle(), WM_SETREDRAW, TRUE, 0);
        // Turning redraw on does not bring back the paints that were missed, so the window and its
        // children are invalidated explicitly.
        RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_NOERASE);
    }
    UpdateLayout();
}

void TRurCustomQuickAccessToolBar::Loaded()
{
    TCustomControl::Loaded();
    UpdateAppIcon();
    UpdateLayout();
    // Makes up for the appearance that ControlChanged skipped while the bar was loading.
    ApplyStylerAppearance();
}

void TRurCustomQuickAccessToolBar::Update()
{
    TCustomControl::Update();
    UpdateAppIcon();
    UpdateLayout();
    ApplyStylerAppearance();
}

void TRurCustomQuickAccessToolBar::VisibleChanged()
{
    if (Visible()) {
        FVisibleChanged = true;
        // The pair is used for its effect at the end: outside another update the count goes 0, 1,
        // 0, which repaints the bar and lays it out. Inside one, both are left to the outer
        // EndUpdate.
        BeginUpdate();
        EndUpdate();
    }
    if (TRurToolBarPager* pager = Pager(); pager && !IsDesigning())
        pager->QATVisibilityChanged();
    if (FVisibleChanged) {
        FVisibleChanged = false;
        // The glow buttons missed their paints while the bar was hidden.
        if (FUpdateCount == 0 && Pager() && !IsDesigning())
            for (int i = 0; i < ControlCount(); ++i)
                if (auto* glow = dynamic_cast<TRurCustomGlowButton*>(Controls(i)); glow && glow->Visible())
                    glow->Invalidate();
    }
    // A bar that has just been hidden uncovers a piece of its parent, which has to be painted
    // again.
    if (Parent())
        Parent()->Invalidate();
}

// ---- Properties --------------------------------------------------------------------------------------

void TRurCustomQuickAccessToolBar::SetCustomizeHint(const String& value)
{
    // The text is kept in the field as well because the customize button need not exist when the
    // hint is set.
    FCustomizeHint = value;
    if (FCustomizeButton)
        FCustomizeButton->SetHint(value);
}

void TRurCustomQuickAccessToolBar::AdjustToolBarControls()
{
    for (int i = 0; i < FCtrlList.Count(); ++i)
        if (auto* control = dynamic_cast<TRurCustomToolBarControl*>(FCtrlList.Item<TControl>(i)))
            control->AdjustSize();
}

void TRurCustomQuickAccessToolBar::SetImages(TCustomImageList* value)
{
    if (FImages == value)
        return;
    // The bar grows or shrinks with the images' height; the first list sets no height.
    if (FImages)
        SetHeight(Height() + (value ? value->Height() : 0) - FImages->Height());
    // The height was adjusted above while FImages still named the old list. A bar 40 high going
    // from 16-pixel to 24-pixel images becomes 48, and 24 when the list is taken away.
    ReplaceSharedComponentReference<TCustomImageList>(this, FImages, value, {&FDisabledImages});
    // The earlier value is put back rather than false, so a caller that already holds the flag
    // does not lose it.
    const bool saved = FInternalUpdatingControlPos;
    FInternalUpdatingControlPos = true;
    AdjustToolBarControls();
    FInternalUpdatingControlPos = saved;
    UpdateControlsPosition(true);
    if (value) {
        AdjustToolBarControls();
        for (int i = 0; i < FCtrlList.Count(); ++i)
            if (auto* button = dynamic_cast<TRurCustomToolBarButton*>(FCtrlList.Item<TControl>(i)))
                button->GenerateShade();
    }
    Invalidate();
}

void TRurCustomQuickAccessToolBar::SetDisabledImages(TCustomImageList* value)
{
    if (FDisabledImages == value)
        return;
    // Unlike the normal images, these do not change the bar's height or start a new placement.
    ReplaceSharedComponentReference<TCustomImageList>(this, FDisabledImages, value, {&FImages});
    AdjustToolBarControls();
    Invalidate();
}

void TRurCustomQuickAccessToolBar::SetAppIconAlphaBlended(bool value)
{
    if (FAppIconAlphaBlended == value)
        return;
    FAppIconAlphaBlended = value;
    // At design time UpdateAppIcon loads no picture, so the setting has nothing to act on there.
    if (!IsDesigning())
        UpdateAppIcon();
}

// ---- Styling -----------------------------------------------------------------------------------------

void TRurCustomQuickAccessToolBar::StylerChanged(int code)
{
    // Code 0 does both jobs; 10, 11 and 12 only repaint, while 2 and 7 only hand the appearance to
    // the controls.
    if (code == 0 || code == 10 || code == 11 || code == 12)
        Invalidate();
    if (code == 0 || code == 2 || code == 7)
        ApplyStylerAppearance();
}

void TRurCustomQuickAccessToolBar::ApplyStylerAppearance()
{
    TCustomRurToolBarStyler* styler = ToolBarStyler();
    if (!styler)
        return;
    // Glow buttons take the styler's whole appearance. Other controls that implement IRujStyle are
    // given just the style value, and tsCustom is not passed on, so they keep the style they have.
    auto apply = [styler](TControl* control) {
        if (auto* glow = dynamic_cast<TRurCustomGlowButton*>(control))
            glow->Appearance()->Assign(styler->GlowButtonAppearance());
        else if (auto* styled = dynamic_cast<IRujStyle*>(control); styled && styler->RujStyle() != tsCustom)
            styled->SetComponentStyle(styler->RujStyle());
    };
    for (int i = 0; i < ControlCount(); ++i)
        if (Controls(i) != FApp && IsUserControl(Controls(i)))
            apply(Controls(i));
    // Controls in the overflow panel are not the bar's children, so the loop above misses them;
    // without this pass they would come back to the bar in the old look.
    for (int i = 0; i < FHiddenCtrlList.Count(); ++i)
        apply(FHiddenCtrlList.Item<TControl>(i));
    if (FCustomizeButton)
        FCustomizeButton->Appearance()->Assign(styler->GlowButtonAppearance());
}

void TRurCustomQuickAccessToolBar::ApplyColorTones(const TColorTones& tones)
{
    TRurToolBarPager* pager = Pager();
    if (IsEmptyColorTones(tones) || !pager || !pager->Itones())
        return;
    auto apply = [&tones](TControl* control) {
        if (auto* glow = dynamic_cast<TRurCustomGlowButton*>(control))
            glow->SetColorTones(tones);
    };
    // Unlike ApplyStylerAppearance, this walk does not leave out the bar's own parts: the icon and
    // the other glow buttons among the children take the tones too.
    for (int i = 0; i < ControlCount(); ++i)
        apply(Controls(i));
    for (int i = 0; i < FHiddenCtrlList.Count(); ++i)
        apply(FHiddenCtrlList.Item<TControl>(i));
    if (!FScrollButton || !OverflowButtonVisible())
        return;
    // Background supplies the colours at rest, Hover those under the mouse and Selected those
    // while pressed. Colour and mirror colour get the same value, so both halves of the button
    // match.
    TGlowButtonAppearance* a = FScrollButton->Appearance();
    a->SetColor(tones.Background.BrushColor);
    a->SetColorMirror(tones.Background.BrushColor);
    a->SetBorderColor(tones.Background.BorderColor);
    a->SetColorHot(tones.Hover.BrushColor);
    a->SetColorMirrorHot(tones.Hover.BrushColor);
    a->SetBorderColorHot(tones.Hover.BorderColor);
    a->SetTextColorHot(tones.Hover.TextColor);
    a->SetColorDown(tones.Selected.BrushColor);
    a->SetColorMirrorDown(tones.Selected.BrushColor);
    a->SetBorderColorDown(tones.Selected.BorderColor);
    a->SetTextColorDown(tones.Selected.TextColor);
    // Clears the second colour of each pair, so that none from an earlier appearance remains
    // beside the tones.
    for (auto set : {&TGlowButtonAppearance::SetColorTo, &TGlowButtonAppearance::SetColorMirrorTo,
                     &TGlowButtonAppearance::SetColorHotTo, &TGlowButtonAppearance::SetColorMirrorHotTo,
                     &TGlowButtonAppearance::SetColorDownTo, &TGlowButtonAppearance::SetColorMirrorDownTo})
        (a->*set)(clNone);
}

// ---- Key tips ----------------------------------------------------------------------------------------

void TRurCustomQuickAccessToolBar::ShowShortCutHints()
{
    for (int i = 0; i < FCtrlList.Count(); ++i)
        if (auto* glow = dynamic_cast<TRurCustomGlowButton*>(FCtrlList.Item<TControl>(i));
            glow && glow->Enabled() && glow->Visible() && glow->Parent() == this)
            glow->ShowShortCutHint();
}

void TRurCustomQuickAccessToolBar::HideShortCutHints()
{
    // No test for enabled or visible here, since a button may have been disabled or hidden after
    // its tip appeared.
    for (int i = 0; i < FCtrlList.Count(); ++i)
        if (auto* glow = dynamic_cast<TRurCustomGlowButton*>(FCtrlList.Item<TControl>(i)))
            glow->HideShortCutHint();
}

// An exact match, ignoring case, ends the search at once. With tips FA, FB and G, the text F adds
// 2 to partialCount, hides the tip of G and returns false. The count is added to and not reset, so
// the caller sets its starting value.
bool TRurCustomQuickAccessToolBar::SelectShortCut(const String& text, int& partialCount)
{
    for (int i = 0; i < FCtrlList.Count(); ++i) {
        auto* glow = dynamic_cast<TRurCustomGlowButton*>(FCtrlList.Item<TControl>(i));
        if (!glow)
            continue;
        const String& tip = glow->ShortCutHint();
        if (SameText(tip, text)) {
            // A match on a disabled or hidden button still uses up the key tip: nothing is
            // clicked, but the focus goes back and the result is true.
            if (glow->Enabled() && glow->Visible()) {
                // Taking the focus (its OnEnter) or the click may free the button or the bar.
                const TLifeWatch watch(FLifeMark);
                const TComponentLink<TRurCustomGlowButton> glowLink(glow);
                if (glow->CanFocus())
                    glow->SetFocus();
                if (glowLink && !watch.Gone()) {
                    glow->Invalidate();
                    glow->InvokeClick();
                }
                // With the bar gone no member may be touched, so this returns before
                // RestorePagerFocus. If only the button is gone, the focus is still restored.
                if (watch.Gone())
                    return true;
            }
            RestorePagerFocus();
            return true;
        }
        if (tip.empty())
            continue;
        // The length is compared first, so a tip shorter than the typed text counts as no match:
        // FA cannot start with FAB.
        if (tip.size() >= text.size() && SameText(tip.substr(0, text.size()), text))
            ++partialCount;
        else
            glow->HideShortCutHint();
    }
    return false;
}

void TRurCustomQuickAccessToolBar::RestorePagerFocus()
{
    if (TRurToolBarPager* pager = Pager(); pager && !IsDesigning())
        pager->RestoreFocus();
}

// ---- Hints of disabled controls ------------------------------------------------------------------

void TRurCustomQuickAccessToolBar::MouseMove(TShiftState shift, int x, int y)
{
    TCustomControl::MouseMove(shift, x, y);
    TRurToolBarPager* pager = Pager();
    if (!pager || !pager->ShowDisabledControlsHint() || IsDesigning())
        return;
    // The first true lets disabled controls be found. They get no mouse input of their own, so the
    // movement over them arrives at the bar.
    TControl* under = ControlAtPos(Point(x, y), true, true);
    if (under != FHintCtrl.Get()) {
        // It may sit deep inside a child of the bar: the link, not the bar's own notification,
        // which watches the listed controls, hears of its end.
        FHintCtrl.Set(under);
        // Ends the hint of the control just left, so that the new one can have its own.
        Application->CancelHint();
    }
}

void TRurCustomQuickAccessToolBar::ShowDisabledControlHint(TMessage& message)
{
    TRurToolBarPager* pager = Pager();
    THintInfo* info = TCMHintShow(message).HintInfo;
    if (!pager || !pager->ShowDisabledControlsHint() || IsDesigning() || !info || !FHintCtrl)
        return;
    // A hint text of the bar's children stays as it is; only an empty one or the bar's own is
    // replaced. FHintCtrl was tested above because the link empties when its control is freed.
    if ((info->HintStr.empty() || info->HintStr == Hint()) && !FHintCtrl->Enabled() && FHintCtrl->ShowHint()) {
        info->HintStr = FHintCtrl->Hint();
        info->HintControl = FHintCtrl.Get();
    }
}

// ---- The application icon ----------------------------------------------------------------------

// The icon shows only in the flat and scenic looks, which leave room for it before the controls.
void TRurCustomQuickAccessToolBar::FollowRibbonLook()
{
    UpdateAppIcon();
    UpdateLayout();
}

void TRurCustomQuickAccessToolBar::UpdateAppIcon()
{
    // At a scale of 1.25 the icon is 20 pixels, at 1.5 it is 24. The top centres it within
    // ScaledSize26: for 26 and a 16-pixel icon that gives 5.
    const int size = int(Round(16 * double(DPIScale)));
    const int top = (ScaledSize26 - size) / 2;
    if (!FApp) {
        // Created on first need, and again if Notification has cleared the field. It is assigned
        // before SetParent, so that IsSpecialControl already knows the icon when ControlChanged
        // hears of it.
        FApp = new TAppIconGlowButton(this);
        FApp->SetStaticButton(true);
        FApp->SetBounds(0, top, size, size);
        FApp->SetParent(this);
        FApp->SetFocusType(ftNone);
        FApp->SetTransparent(true);
        FApp->SetCaption(String());
        FApp->SetEnabled(true);
        FApp->SetOnClick(MakeHandler<&TRurCustomQuickAccessToolBar::AppIconClick>(this));
    }
    // In the other looks the icon shrinks to no width and returns from the pager to the bar, in
    // case the full-size mode had moved it there.
    if (!ScenicOrTones()) {
        FApp->Hide();
        FApp->SetWidth(0);
        if (FApp->Parent() != this)
            FApp->SetParent(this);
        return;
    }
    // The size has to be set before LoadAppIcon, which chooses between the large and the small
    // icon by the button's width.
    FApp->SetBounds(FApp->Left(), FApp->Top(), size, size);
    FApp->Show();
    if (!IsDesigning())
        LoadAppIcon();
    // The full-width bar lies below the pages, so its icon is placed on the pager itself, near the
    // top left corner.
    if (TRurToolBarPager* pager = Pager(); FFullSize && pager) {
        FApp->SetParent(pager);
        FApp->SetBounds(6, 7, size, size);
        return;
    }
    if (FApp->Parent() != this)
        FApp->SetParent(this);
    FApp->SetBounds(0, top, size, size);
}

void TRurCustomQuickAccessToolBar::LoadAppIcon()
{
    // The application window's icon; a program whose forms carry the icon gives the form's.
    TCustomForm* form = GetParentForm();
    const HWND sources[] = {Application ? Application->Handle() : nullptr,
                            form && form->HandleAllocated() ? form->Handle() : nullptr};
    // At a scale of 2 the button is 32 wide and asks for the large icon; at 1.5 it is 24 and asks
    // for the small one.
    const bool large = FApp->Width() > 31;
    HICON icon = nullptr;
    for (HWND source : sources) {
        if (!source)
            continue;
        auto iconOf = [source](WPARAM kind) {
            return reinterpret_cast<HICON>(SendMessageW(source, WM_GETICON, kind, 0));
        };
        icon = iconOf(large ? ICON_BIG : ICON_SMALL);
        if (!icon && large)
            icon = iconOf(ICON_SMALL);
        if (icon)
            break;
    }
    // With no icon from either window the button keeps the picture it had.
    if (!icon)
        return;
    // The window keeps its icon: the picture gets a copy.
    TIcon copy;
    copy.SetHandle(CopyIcon(icon));
    TMemoryStream stream;
    copy.SaveToStream(stream);
    // Writing leaves the position at the end of the stream, where the picture would find nothing
    // to read.
    stream.SetPosition(0);
    FApp->Picture()->LoadFromStream(stream);
    FApp->SetIcon(FAppIconAlphaBlended ? &copy : nullptr);
}

void TRurCustomQuickAccessToolBar::AppIconClick(TObject*)
{
    TCustomForm* form = GetParentForm();
    const Cardinal now = GetTickCount();
    // The unsigned subtraction stays right when the tick count wraps: from 50 ticks before the
    // wrap to 100 after it gives 150. A stored 0 means that no first click is pending.
    if (now - FAppButtonTime <= 300 && FAppButtonTime != 0) {
        // A double click closes the form the way its close box does: the close query and the
        // close action decide, so nothing unsaved is lost behind the user's back.
        FAppButtonTime = 0;
        if (form)
            form->Close();
        return;
    }
    // Noted before the menu opens, because TrackPopupMenu does not return until the menu is closed
    // and the interval has to count from the click.
    FAppButtonTime = now;
    const TPoint at = FApp->ClientToScreen(Point(0, FApp->Height()));
    HWND owner = form && form->HandleAllocated() ? form->Handle() : nullptr;
    HMENU menu = owner ? GetSystemMenu(owner, FALSE) : nullptr;
    if (!menu && Application && Application->Handle())
        menu = GetSystemMenu(Application->Handle(), FALSE);
    // The form's handle is needed even when the menu came from the application window, because the
    // chosen command is sent to the form.
    if (!menu || !owner)
        return;
    // The menu's loop and the command may free the pager and the bar with it.
    const TComponentLink<TRurToolBarPager> pager(Pager());
    const bool xp = RibbonOnWindowsXPOnly();
    if (xp && pager)
        pager->SetIgnoreALT(true);
    HWND menuOwner = xp && Application && Application->Handle() ? Application->Handle() : owner;
    const int command = TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON, at.X, at.Y, 0, menuOwner, nullptr);
    // TPM_RETURNCMD makes the menu return the chosen command instead of sending it, so it is
    // passed on here; 0 means the menu was closed without a choice.
    if (command)
        SendMessageW(owner, WM_SYSCOMMAND, WPARAM(command), 0);
    // From here on only locals and the link are used, since the command may have closed the form.
    // The message is posted, not sent, so the pager handles it after what is already in its queue.
    if (xp && pager && pager->HandleAllocated())
        if (const UINT message = ToolBarMessage(TToolBarMessage::PSetIgnoreALT))
            PostMessageW(pager->Handle(), message, 0, 0);
}
