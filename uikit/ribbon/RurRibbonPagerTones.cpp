// The pager's own colours: five colour tones, or an Office look's tones with its drawing family,
// build appearances of the pager's own that painting takes instead of the styler's, and switch
// the flat look on (glass, rounded tabs, 3D lines and shadows off) and off again.
#include "RurRibbonPager.h"

#include "Forms.h"
#include "RurQuickAccessToolBar.h"
#include "RurToolBarForm.h"
#include "RurToolBarFormCaptionLayer.h"
#include "RurToolBar_Messages.h"
#include "RurToolBar_Platform.h"
#include "RurToolBar_ScopedFlag.h"
#include "RurStyleIF.h"
#include "RurToolBar_ToolBar.h"
#include "Themes.h"

namespace {

// Every colour of a glow-button look, so that one can be emptied before a tone fills it.
using TGlowColourSetter = void (TGlowButtonAppearance::*)(TColor);
// ClearGlowColours walks this table, so a colour setter left out of it would keep the value of the
// previous tone whenever a look is filled again.
constexpr TGlowColourSetter GlowColourSetters[] = {
    &TGlowButtonAppearance::SetBorderColor,        &TGlowButtonAppearance::SetBorderColorHot,
    &TGlowButtonAppearance::SetBorderColorDown,    &TGlowButtonAppearance::SetBorderColorDisabled,
    &TGlowButtonAppearance::SetBorderColorChecked, &TGlowButtonAppearance::SetBorderColorFocused,
    &TGlowButtonAppearance::SetColor,              &TGlowButtonAppearance::SetColorTo,
    &TGlowButtonAppearance::SetColorDown,          &TGlowButtonAppearance::SetColorDownTo,
    &TGlowButtonAppearance::SetColorHot,           &TGlowButtonAppearance::SetColorHotTo,
    &TGlowButtonAppearance::SetColorCheckedTo,     &TGlowButtonAppearance::SetColorDisabled,
    &TGlowButtonAppearance::SetColorDisabledTo,    &TGlowButtonAppearance::SetColorChecked,
    &TGlowButtonAppearance::SetColorMirror,        &TGlowButtonAppearance::SetColorMirrorTo,
    &TGlowButtonAppearance::SetColorMirrorHot,     &TGlowButtonAppearance::SetColorMirrorHotTo,
    &TGlowButtonAppearance::SetColorMirrorDown,    &TGlowButtonAppearance::SetColorMirrorDownTo,
    &TGlowButtonAppearance::SetColorMirrorDisabledTo, &TGlowButtonAppearance::SetColorMirrorDisabled,
    &TGlowButtonAppearance::SetColorMirrorCheckedTo, &TGlowButtonAppearance::SetColorMirrorChecked,
    &TGlowButtonAppearance::SetTextColor,          &TGlowButtonAppearance::SetTextColorHot,
    &TGlowButtonAppearance::SetTextColorDown,      &TGlowButtonAppearance::SetTextColorChecked,
    &TGlowButtonAppearance::SetBorderColorCheckedHot, &TGlowButtonAppearance::SetTextColorDisabled,
};

// The look objects live on between tone calls and a tone fills only some of their colours. After
// an Office tone has set the checked face, SetColorTones writes no checked colours at all, so
// without this sweep the Office ones would stay in the look.
void ClearGlowColours(TGlowButtonAppearance& look)
{
    for (TGlowColourSetter set : GlowColourSetters)
        (look.*set)(clNone);
}

void SetGradient(TGradientBackground* gradient, TColor from, TColor to)
{
    gradient->SetColor(from);
    gradient->SetColorTo(to);
}

// One fill for the four faces of a state (fill, its end, the mirror half and its end).
struct TGlowFaceSetters {
    // Pointers to setters rather than colours, so SetFace can fill whichever state it is handed
    // with one piece of code.
    TGlowColourSetter Color, ColorTo, Mirror, MirrorTo;
};
// The initialisers are matched to the fields by position: fill, end, mirror, mirror end. All four
// have the same type, so a swapped pair would still compile and would send colours to the wrong
// half.
constexpr TGlowFaceSetters NormalFace{&TGlowButtonAppearance::SetColor, &TGlowButtonAppearance::SetColorTo,
                                      &TGlowButtonAppearance::SetColorMirror,
                                      &TGlowButtonAppearance::SetColorMirrorTo};
constexpr TGlowFaceSetters HotFace{&TGlowButtonAppearance::SetColorHot, &TGlowButtonAppearance::SetColorHotTo,
                                   &TGlowButtonAppearance::SetColorMirrorHot,
                                   &TGlowButtonAppearance::SetColorMirrorHotTo};
constexpr TGlowFaceSetters DownFace{&TGlowButtonAppearance::SetColorDown, &TGlowButtonAppearance::SetColorDownTo,
                                    &TGlowButtonAppearance::SetColorMirrorDown,
                                    &TGlowButtonAppearance::SetColorMirrorDownTo};
// Only SetOfficeTones fills this face; SetColorTones leaves the checked colours at clNone.
constexpr TGlowFaceSetters CheckedFace{&TGlowButtonAppearance::SetColorChecked,
                                       &TGlowButtonAppearance::SetColorCheckedTo,
                                       &TGlowButtonAppearance::SetColorMirrorChecked,
                                       &TGlowButtonAppearance::SetColorMirrorCheckedTo};

// A state's face: its fill, its mirror half, and the end colour of both gradients.
void SetFace(TGlowButtonAppearance& look, const TGlowFaceSetters& face, TColor fill, TColor mirror, TColor to)
{
    (look.*face.Color)(fill);
    (look.*face.Mirror)(mirror);
    (look.*face.ColorTo)(to);
    (look.*face.MirrorTo)(to);
}

} // namespace

// Gives null when the pager has no parent or sits on something other than a ribbon form, so
// callers test the result before using it.
TRurToolBarForm* TRurToolBarPager::ParentRibbonForm() const { return dynamic_cast<TRurToolBarForm*>(Parent()); }

// Both tone setters ask this first and drop the call when it is true. Without a ribbon form as
// parent it is false and the tones go ahead.
bool TRurToolBarPager::RibbonFormSwitchingToFlatLook() const
{
    const TRurToolBarForm* form = ParentRibbonForm();
    return form && form->DoSetMetro();
}

void TRurToolBarPager::EnsureOwnAppearances()
{
    // The nine objects are made together, so the first one stands for all of them. An appearance
    // added to the class has to be created below as well, before a tone setter dereferences it.
    if (FPageAppearance)
        return;
    FPageAppearance = std::make_unique<TVistaPageBackground>();
    FTabAppearance = std::make_unique<TTabAppearance>();
    FToolBarAppearance = std::make_unique<TToolBarAppearance>();
    FGlowButtonAppearance = std::make_unique<TGlowButtonAppearance>();
    FPageGlowButtonAppearance = std::make_unique<TGlowButtonAppearance>();
    FCaptionAppearance = std::make_unique<TCaptionAppearance>();
    FGroupAppearance = std::make_unique<TGroupAppearance>();
    FPagerCaption = std::make_unique<TVistaTextBackground>();
    FContainerAppearance = std::make_unique<TContainerAppearance>();
}

// Sends one of the tool bar messages to the shape button and waits until it has been handled,
// since SendMessageW returns only then.
void TRurToolBarPager::SendToShapeButton(TToolBarMessage message, WPARAM wParam)
{
    // The button may be absent or not a windowed control, and both give null here. HandleAllocated
    // is asked before Handle because in the VCL reading Handle creates the window; a button with
    // no window yet simply gets no message.
    auto* shape = dynamic_cast<TWinControl*>(GetShapeButton());
    if (shape && shape->HandleAllocated())
        SendMessageW(shape->Handle(), ToolBarMessage(message), wParam, 0);
}

// Has no effect until a tone call has built the pager's own appearances, so a button keeps its
// look as long as no tones were set.
void TRurToolBarPager::ApplyGlowAppearance(TRurCustomGlowButton* button) const
{
    if (!button || !FGlowButtonAppearance)
        return;
    button->Appearance()->Assign(FGlowButtonAppearance.get());
    button->SetRounded(false);
    button->Font()->SetName(GetDefaultFontName());
}

// Enters the flat look. It returns at once when the pager is already flat, so SetColorTones can
// call it every time and pay for the switch only once.
void TRurToolBarPager::SetMetro()
{
    if (FMetro)
        return;
    // Read before the next line forces the glass state to false; RevertMetro puts FIsAeroVista
    // back from this copy.
    FOldAeroVista = FIsAeroVista;
    FIsAeroVista = false;
    FMetro = FItones = true;
    SetTabRoundEdges(false);
    SetShow3D(false);
    SetShadow(false);
    SetDoubleBuffered(true);
    FUseCaptionLayer = false;
    if (FCaptionLayer)
        FCaptionLayer->Hide();
    ClearGlassRegion();
    // The style set is read, changed and written back whole, so the other flags survive. With
    // csParentBackground out, the pager no longer shows its parent's background through its own.
    TControlStyle style = ControlStyle();
    style.Exclude(csParentBackground);
    SetControlStyle(style);
}

// Leaves the flat look and does nothing if the pager is not in it. Only the glass state comes back
// from a saved value; rounded tabs, 3D lines, shadow and the caption layer are switched on
// whatever they were before SetMetro.
void TRurToolBarPager::RevertMetro()
{
    if (!FMetro)
        return;
    FIsAeroVista = FOldAeroVista;
    FUseCaptionLayer = true;
    UpdateCaptionLayer();
    FItones = FMetro = false;
    SetTabRoundEdges(true);
    SetShow3D(true);
    SetShadow(true);
    SetDoubleBuffered(true);
    // Tests the glass state just restored above, so this has to come after FIsAeroVista is put
    // back.
    if (FIsAeroVista)
        SetParentBackground(true);
    if (TRurToolBarForm* form = ParentRibbonForm())
        form->LeaveTonesMode();
    ForEachPage(&TRurPage::UpdateToolBarGlowButtons);
    // The wParam is the on/off switch: 0 here takes the shape button out of the flat look, and 1
    // in SetColorTones puts it in.
    SendToShapeButton(TToolBarMessage::SetMetro, 0);
    // A pager without a window has nothing to rebuild. The glass region and layout are updated
    // afterwards so that they apply to the new window and not to the one just destroyed.
    if (HandleAllocated())
        RecreateWnd();
    UpdateGlassRegion();
    UpdateLayout();
    Invalidate();
}

// Last step of both tone setters, run once every colour is in place, because it repositions the
// pages and repaints with the new look.
void TRurToolBarPager::RelayoutAfterTones()
{
    UpdatePagesPosition();
    UpdateCaptionButtons(true);
    Invalidate();
    if (TRurPage* page = ActivePage())
        page->Invalidate();
    // Every child aligns again in the new look.
    const int width = Width();
    // Setting the width it already has would be no resize and would align nothing. A pager 800
    // wide therefore goes to 799 and back to 800, which gives two real size changes and the same
    // final width.
    SetWidth(width - 1);
    SetWidth(width);
}

// Switches to the flat look, fills the pager's own appearances from the tones, then hands the
// tones on to the ribbon form, the pages and the shape button. A call made while another is
// running, during loading or while the form is switching is dropped and not remembered, so the
// caller has to repeat it.
void TRurToolBarPager::SetColorTones(const TColorTones& T)
{
    if (FItonesBeingSet || ComponentState().Contains(csLoading) || RibbonFormSwitchingToFlatLook())
        return;
    // Cleared on every way out: a child that raises while it takes the tones must not leave every
    // later tone call ignored.
    const TScopedFlag beingSet(FItonesBeingSet);
    SetMetro();
    EnsureOwnAppearances();

    FPageAppearance->SetColor(T.Background.BrushColor);
    FPageAppearance->SetBorderColor(T.Foreground.BorderColor);
    FPageAppearance->SetColorTo(clNone);
    FPageAppearance->SetColorMirror(clNone);
    FPageAppearance->SetColorMirrorTo(clNone);
    SetColor(T.Background.BrushColor);
    ToneQuickAccessToolBar(T.Background.BrushColor, T);

    FCaptionAppearance->SetCaptionColor(T.Background.BrushColor);
    FCaptionAppearance->SetCaptionTextColor(T.Background.TextColor);

    TTabAppearance& tab = *FTabAppearance;
    // Emptied first because only part of the tab's colours are written below; the rest would
    // otherwise keep what an earlier Office look left there.
    tab.ClearValues();
    // The roles cross over here: the tab row and its unselected tabs take the Selected fill.
    SetGradient(tab.BackGround(), T.Selected.BrushColor, clNone);
    tab.SetColor(T.Selected.BrushColor);
    tab.SetTextColor(T.Background.TextColor);
    // The selected tab takes the Background fill, the same colour the page got above, and its
    // border does too, so tab and page read as one surface.
    tab.SetColorSelected(T.Background.BrushColor);
    tab.SetBorderColorSelected(T.Background.BrushColor);
    tab.SetTextColorSelected(T.Background.TextColor);
    tab.SetColorHot(T.Hover.BrushColor);
    tab.SetBorderColorHot(T.Hover.BorderColor);
    tab.SetTextColorHot(T.Hover.TextColor);
    tab.SetColorDisabled(T.Disabled.BrushColor);
    tab.SetBorderColorDisabled(T.Disabled.BorderColor);
    tab.SetTextColorDisabled(T.Disabled.TextColor);
    // Reads back the selected border set a few lines up, so it must stay after it. The selected
    // tab then keeps its border colour under the mouse.
    tab.SetBorderColorSelectedHot(tab.BorderColorSelected());

    SetGradient(FToolBarAppearance->Color(), T.Background.BrushColor, clNone);
    SetGradient(FToolBarAppearance->ColorHot(), clNone, clNone);
    FToolBarAppearance->SetBorderColor(T.Foreground.BorderColor);
    FToolBarCaptionTextColor = T.Background.TextColor;

    TGlowButtonAppearance& glow = *FGlowButtonAppearance;
    ClearGlowColours(glow);
    // Fill and mirror half get one and the same colour, so the two halves of the button match; the
    // hot and down faces follow the same pattern.
    SetFace(glow, NormalFace, T.Background.BrushColor, T.Background.BrushColor, clNone);
    SetFace(glow, HotFace, T.Hover.BrushColor, T.Hover.BrushColor, clNone);
    glow.SetBorderColorHot(T.Hover.BorderColor);
    glow.SetTextColorHot(T.Hover.TextColor);
    SetFace(glow, DownFace, T.Selected.BrushColor, T.Selected.BrushColor, clNone);
    glow.SetBorderColorDown(T.Selected.BorderColor);
    glow.SetTextColorDown(T.Selected.TextColor);
    ClearGlowColours(*FPageGlowButtonAppearance);
    // Taken over only when the glow look is complete. A colour set on glow after this line would
    // not reach the look of the page buttons.
    FPageGlowButtonAppearance->Assign(&glow);

    TGroupAppearance& group = *FGroupAppearance;
    group.SetColor(T.Selected.BrushColor);
    group.SetColorTo(clNone);
    group.SetColorMirror(clNone);
    group.SetColorMirrorTo(clNone);
    group.SetTextColor(T.Selected.TextColor);
    SetGradient(group.ToolBarAppearance()->Color(), T.Selected.BrushColor, clNone);
    SetGradient(group.ToolBarAppearance()->ColorHot(), T.Hover.BrushColor, clNone);
    group.ToolBarAppearance()->SetBorderColor(T.Selected.BorderColor);
    group.ToolBarAppearance()->SetBorderColorHot(T.Hover.BorderColor);
    TCaptionAppearance& groupCaption = *group.CaptionAppearance();
    groupCaption.SetCaptionColor(T.Background.BrushColor);
    groupCaption.SetCaptionColorTo(clNone);
    groupCaption.SetCaptionColorHot(T.Hover.BrushColor);
    groupCaption.SetCaptionColorHotTo(clNone);
    groupCaption.SetCaptionBorderColor(T.Background.BorderColor);
    groupCaption.SetCaptionBorderColorHot(T.Hover.BorderColor);
    TVistaPageBackground& groupPage = *group.PageAppearance();
    groupPage.SetColor(T.Background.BrushColor);
    groupPage.SetColorTo(clNone);
    groupPage.SetColorMirror(T.Background.BrushColor);
    groupPage.SetColorMirrorTo(clNone);
    groupPage.SetBorderColor(T.Background.BorderColor);
    groupPage.SetShadowColor(clNone);
    groupPage.SetHighLightColor(T.Hover.BrushColor);

    // A ribbon form takes the same tones for its frame (it ignores the call while it sets them).
    if (TRurToolBarForm* form = ParentRibbonForm())
        static_cast<IRujTones*>(form)->SetColorTones(T);
    ForEachPage(&TRurPage::UpdateToolBarTones);
    SendToShapeButton(TToolBarMessage::SetMetro, 1);
    RelayoutAfterTones();
}

// Combines three tone sets and an application colour: B for buttons, T for tabs, P for the pager
// and A for accents. Without an application colour nothing is changed at all.
void TRurToolBarPager::SetOfficeTones(const TOfficeTones& O, TGroupStyle groupStyle)
{
    if (FItonesBeingSet || !O.App)
        return;
    // Unlike SetColorTones, this turns a call away during loading only when the parent is a ribbon
    // form; a pager on any other parent takes its Office tones while it loads.
    if ((ParentRibbonForm() && ComponentState().Contains(csLoading)) || RibbonFormSwitchingToFlatLook())
        return;
    const TScopedFlag beingSet(FItonesBeingSet);
    const TColorTones& B = O.Buttons;
    const TColorTones& T = O.Tab;
    const TColorTones& P = O.Pager;
    const TAppColor& A = *O.App;
    // X is the button tones with hover and selected replaced by the application's accents, in the
    // order brush, border, text. The quick access tool bar and the ribbon form get X, while the
    // 2019 glow buttons below are filled from B itself.
    TColorTones X = B;
    X.Hover = {A.HoverColor(), A.HoverBorderColor(), A.HoverTextColor()};
    X.Selected = {A.SelectedColor(), A.SelectedBorderColor(), A.SelectedTextColor()};

    // Set for every group style that comes in, not just the 2013 one, and it stays set until
    // ClearOfficeTones.
    FOffice2013 = true;
    // Office 2019 tab captions are bold, so switching to or from it measures the tabs again.
    const bool remeasure = groupStyle != FGroupStyle && (groupStyle == gsOffice2019 || FGroupStyle == gsOffice2019);
    // Stored only after the old style has been compared with the new one above. Going from
    // gsOffice2016 to gsOffice2019 asks for new tab measures; 2013 to 2016, or 2019 to 2019, does
    // not.
    FGroupStyle = groupStyle;
    const bool is2019 = groupStyle == gsOffice2019;
    // The 2013 and 2019 styles build on the flat look. Every other style, gsOffice2016 included,
    // leaves it and takes the else branch.
    if (groupStyle == gsOffice2013 || is2019) {
        // Cleared so that SetMetro does not return early and runs all its steps, even when the
        // pager is flat already.
        FMetro = false;
        SetMetro();
    } else {
        RevertMetro();
        // Must follow RevertMetro, which sets FItones to false when it leaves the flat look.
        FItones = true;
        SetWin7ScenicRibbon(true);
        // RevertMetro switches 3D lines and shadow on, so they can be turned off only after it.
        FShow3D = FShadow = false;
        SetDoubleBuffered(true);
    }
    EnsureOwnAppearances();

    if (is2019) {
        // All four page colours get one value in the 2019 style, whereas the other styles set the
        // first colour and empty the remaining three.
        for (auto set : {&TVistaPageBackground::SetColor, &TVistaPageBackground::SetColorTo,
                         &TVistaPageBackground::SetColorMirror, &TVistaPageBackground::SetColorMirrorTo})
            (FPageAppearance.get()->*set)(P.Foreground.BrushColor);
        FPageAppearance->SetBorderColor(P.Foreground.BorderColor);
        SetColor(B.Foreground.BrushColor);
    } else {
        FPageAppearance->SetColor(T.Background.BrushColor);
        FPageAppearance->SetBorderColor(B.Foreground.BorderColor);
        FPageAppearance->SetColorTo(clNone);
        FPageAppearance->SetColorMirror(clNone);
        FPageAppearance->SetColorMirrorTo(clNone);
        SetColor(B.Background.BrushColor);
    }
    ToneQuickAccessToolBar(P.Background.BrushColor, X);

    FCaptionAppearance->SetCaptionColor(P.Background.BrushColor);
    if (is2019) {
        FCaptionAppearance->SetCaptionTextColor(A.TextColor());
        FCaptionAppearance->SetCaptionBorderColor(A.AppButtonColor());
    } else
        FCaptionAppearance->SetCaptionTextColor(P.Background.TextColor);
    // Has to come after the caption colours above, because it reads the caption's fill and text
    // colour back to tone the caption band.
    ToneCaptionBandAndContainers(B.Foreground.BorderColor);

    // Needed for the styles that went through RevertMetro, which rounds the tabs again.
    SetTabRoundEdges(false);
    TTabAppearance& tab = *FTabAppearance;
    tab.ClearValues();
    if (is2019)
        SetGradient(tab.BackGround(), P.Foreground.BrushColor, P.Foreground.BrushColor);
    else
        SetGradient(tab.BackGround(), P.Background.BrushColor, clNone);
    // Copies the start colour of whichever gradient was chosen just above, so an unselected tab
    // matches the tab row in all styles.
    tab.SetColor(tab.BackGround()->Color());
    tab.SetTextColor(T.Background.TextColor);
    tab.SetBorderColorSelected(T.Selected.BorderColor);
    tab.SetColorHot(T.Hover.BrushColor);
    tab.SetColorHotTo(clNone);
    tab.SetBorderColorHot(T.Hover.BorderColor);
    tab.SetColorDisabled(T.Disabled.BrushColor);
    tab.SetBorderColorDisabled(T.Disabled.BorderColor);
    tab.SetTextColorDisabled(T.Disabled.TextColor);
    tab.SetBorderColorSelectedHot(tab.BorderColorSelected());
    tab.SetColorSelected(is2019 ? T.Selected.BrushColor : T.Background.BrushColor);
    // In the 2013 style the caption under the mouse takes the application colour; the other styles
    // use the hover text of the tab tones.
    tab.SetTextColorHot(groupStyle == gsOffice2013 ? A.AppButtonColor() : T.Hover.TextColor);
    // Reads back the hot text colour, so it must follow the line above. With gsOffice2013 the
    // selected caption ends up in the application colour too, while gsOffice2016 and gsOffice2019
    // use the selected text of the tab tones.
    tab.SetTextColorSelected(groupStyle == gsOffice2016 || is2019 ? T.Selected.TextColor : tab.TextColorHot());

    if (is2019) {
        SetGradient(FToolBarAppearance->Color(), T.Foreground.BrushColor, T.Foreground.BrushColor);
        SetGradient(FToolBarAppearance->ColorHot(), T.Foreground.BrushColor, T.Foreground.BrushColor);
        FToolBarAppearance->SetBorderColor(T.Foreground.BorderColor);
        FToolBarCaptionTextColor = T.Foreground.TextColor;
    } else {
        SetGradient(FToolBarAppearance->Color(), T.Background.BrushColor, clNone);
        SetGradient(FToolBarAppearance->ColorHot(), clNone, clNone);
        FToolBarAppearance->SetBorderColor(B.Foreground.BorderColor);
        // A fixed colour, so outside the 2019 style the tool bar captions do not change with the
        // tones.
        FToolBarCaptionTextColor = TColor(0x808080);
    }

    TGlowButtonAppearance& glow = *FGlowButtonAppearance;
    ClearGlowColours(glow);
    if (is2019) {
        // In the 2019 style a face gets the same colour in all four places, and each state is
        // taken from the button tones, with Foreground serving as the checked state.
        SetFace(glow, NormalFace, B.Background.BrushColor, B.Background.BrushColor, B.Background.BrushColor);
        glow.SetBorderColor(B.Background.BorderColor);
        glow.SetTextColor(B.Background.TextColor);
        SetFace(glow, HotFace, B.Hover.BrushColor, B.Hover.BrushColor, B.Hover.BrushColor);
        glow.SetBorderColorHot(B.Hover.BorderColor);
        glow.SetTextColorHot(B.Hover.TextColor);
        SetFace(glow, DownFace, B.Selected.BrushColor, B.Selected.BrushColor, B.Selected.BrushColor);
        glow.SetBorderColorDown(B.Selected.BorderColor);
        glow.SetTextColorDown(B.Selected.TextColor);
        SetFace(glow, CheckedFace, B.Foreground.BrushColor, B.Foreground.BrushColor, B.Foreground.BrushColor);
        glow.SetBorderColorChecked(B.Foreground.BorderColor);
        glow.SetTextColorChecked(B.Foreground.TextColor);
    } else {
        SetFace(glow, NormalFace, T.Background.BrushColor, clNone, clNone);
        glow.SetTextColor(B.Background.TextColor);
        // The border repeats the fill, so a button at rest shows no outline; one appears with the
        // hover, down and checked border colours.
        glow.SetBorderColor(T.Background.BrushColor);
        SetFace(glow, HotFace, A.HoverColor(), clNone, clNone);
        glow.SetBorderColorHot(A.HoverBorderColor());
        glow.SetTextColorHot(A.HoverTextColor());
        SetFace(glow, DownFace, A.SelectedColor(), clNone, clNone);
        glow.SetBorderColorDown(A.SelectedBorderColor());
        glow.SetTextColorDown(A.SelectedTextColor());
        SetFace(glow, CheckedFace, A.SelectedColor(), clNone, clNone);
        glow.SetBorderColorChecked(A.SelectedBorderColor());
        glow.SetColorDisabled(T.Disabled.BrushColor);
    }
    ClearGlowColours(*FPageGlowButtonAppearance);
    FPageGlowButtonAppearance->Assign(&glow);
    UpdatePagesPosition();
    // A group style outside these three skips the framing, so the form gets no tones from this
    // call.
    if (groupStyle == gsOffice2013 || groupStyle == gsOffice2016 || is2019)
        FrameRibbonFormInOfficeTones(X, A.AppButtonColor());

    // With any other group style neither branch runs and RibbonTones keeps its earlier contents.
    // Border and fill of the background are equal in both branches.
    if (groupStyle == gsOffice2013 || groupStyle == gsOffice2016) {
        RibbonTones.Background = {T.Background.BrushColor, T.Background.BrushColor, B.Background.TextColor};
        RibbonTones.Hover = X.Hover;
        RibbonTones.Selected = X.Selected;
    } else if (is2019) {
        RibbonTones.Background = {B.Background.BrushColor, B.Background.BrushColor, B.Background.TextColor};
        RibbonTones.Hover = B.Hover;
        RibbonTones.Selected = {B.Selected.BrushColor, B.Selected.BrushColor, B.Selected.TextColor};
    }
    AppButtonTones.Background.BrushColor = A.AppButtonColor();
    AppButtonTones.Background.TextColor = A.TextColor();
    AppButtonTones.Hover.BrushColor = A.AppButtonHoverColor();
    AppButtonTones.Hover.BorderColor = A.HoverBorderColor();
    // The selected state has the same fill as the background state, so the two differ only in
    // border and text colour.
    AppButtonTones.Selected.BrushColor = A.AppButtonColor();
    AppButtonTones.Selected.BorderColor = A.SelectedBorderColor();
    AppButtonTones.Selected.TextColor = A.SelectedTextColor();

    ForEachPage(&TRurPage::UpdateToolBarTones);
    SendToShapeButton(TToolBarMessage::SetOffice2013, 1);
    if (TRurPage* page = ActivePage())
        page->Invalidate();
    // The tabs are measured again before the final layout, which then works with the new widths.
    if (remeasure)
        InitTabs();
    RelayoutAfterTones();
}

// A ribbon form frames itself in the buttons' tones, its thin border in the application colour.
void TRurToolBarPager::FrameRibbonFormInOfficeTones(const TColorTones& tones, TColor border)
{
    TRurToolBarForm* form = ParentRibbonForm();
    if (!form)
        return;
    // SetOfficeTones still holds FItonesBeingSet here, so if the form passes the tones back to
    // this pager, that call returns at once.
    form->SetColorTones(tones);
    form->SetThickBorder(false);
    form->SetBorderClr(border);
    form->SetTonesBorderWidth(2);
    form->SetOffice2013(true);
}

// The caption band's text background takes the flat caption colours over the styler's font and
// extended text colour; container lines become flat lines in the border colour.
void TRurToolBarPager::ToneCaptionBandAndContainers(TColor lineColor)
{
    // Copied before the colours are written, because the other order would bring the styler's
    // colours back. With no styler the two objects keep what they had, and only the colours below
    // change.
    if (FCurrentToolBarStyler) {
        FPagerCaption->Assign(FCurrentToolBarStyler->PagerCaption());
        FContainerAppearance->Assign(FCurrentToolBarStyler->ContainerAppearance());
    }
    for (auto set : {&TVistaTextBackground::SetColor, &TVistaTextBackground::SetColorTo,
                     &TVistaTextBackground::SetColorMirror, &TVistaTextBackground::SetColorMirrorTo})
        (FPagerCaption.get()->*set)(FCaptionAppearance->CaptionColor());
    FPagerCaption->SetBorderColor(FCaptionAppearance->CaptionColor());
    FPagerCaption->SetTextColor(FCaptionAppearance->CaptionTextColor());
    FContainerAppearance->SetLineColor(lineColor);
    FContainerAppearance->SetLine3D(false);
    // Plain pointers to objects the pager owns; nothing is copied. They stay valid because
    // EnsureOwnAppearances creates each object once and later tones refill it in place.
    FOfficeToneAppearances = {FPageAppearance.get(),    FTabAppearance.get(),       FGroupAppearance.get(),
                              FCaptionAppearance.get(), FGlowButtonAppearance.get(), FPagerCaption.get(),
                              FContainerAppearance.get()};
}

// Calls one parameterless method on every page in index order; with no pages nothing happens.
void TRurToolBarPager::ForEachPage(void (TRurPage::*update)())
{
    for (int i = 0; i < RurPageCount(); ++i)
        (RurPages(i)->*update)();
}

// The bar's ground colour comes apart from the tones because the two can differ: SetOfficeTones
// passes the pager's background along with the button tones in X. A pager without a quick access
// tool bar skips all of it.
void TRurToolBarPager::ToneQuickAccessToolBar(TColor color, const TColorTones& tones)
{
    if (!FQuickAccessToolBar)
        return;
    FQuickAccessToolBar->SetColor(color);
    FQuickAccessToolBar->ApplyColorTones(tones);
    FQuickAccessToolBar->FollowRibbonLook();
}

// Null tells the caller that no Office tones are in force. The page pointer stands for the whole
// set, since ToneCaptionBandAndContainers fills all the pointers together and ClearOfficeTones
// empties them together.
const TOfficeToneAppearances* TRurToolBarPager::OfficeToneAppearances() const
{
    return FOfficeToneAppearances.PageAppearance ? &FOfficeToneAppearances : nullptr;
}

// The layout is updated even when there is no quick access tool bar, because the tab row depends
// on the fonts as well.
void TRurToolBarPager::UpdateQAT()
{
    if (FQuickAccessToolBar) {
        FQuickAccessToolBar->ApplyStylerAppearance();
        FQuickAccessToolBar->Invalidate();
    }
    // A preset may have changed the fonts the tab row and the bar are laid out in.
    UpdateLayout();
}

// Drops the pointers but keeps the appearance objects for the next tone call. FMetro is not
// touched, so leaving the flat look still takes RevertMetro. The fields are reset before the
// message goes out, so a handler that asks the pager finds the Office look already gone.
void TRurToolBarPager::ClearOfficeTones()
{
    FOfficeToneAppearances = {};
    FOffice2013 = false;
    FGroupStyle = gsClassic;
    FItones = false;
    SendToShapeButton(TToolBarMessage::SetOffice2013, 0);
}

// Refreshes only the page and tab appearances from the styler and leaves the other seven as they
// were. A current styler must be set before this is called.
void TRurToolBarPager::UpdateAppearance()
{
    EnsureOwnAppearances();
    FPageAppearance->Assign(FCurrentToolBarStyler->PageAppearance());
    FTabAppearance->Assign(FCurrentToolBarStyler->TabAppearance());
}

// Takes the ribbon's tones from the application's VCL style. Nothing happens in the designer or
// when no such style is active.
void TRurToolBarPager::ApplyFrameworkStyleTones(bool whenRenamed)
{
    const TCustomStyleServices* style = StyleServices(this);
    if (ComponentState().Contains(csDesigning) || !IsVclStyled(style, false))
        return;
    // After a rename the tones are taken only if some style element is on and the name differs
    // from the one last applied, so a second notice for the same style does nothing. Otherwise
    // seClient alone decides, and the same style may be applied again.
    if (whenRenamed ? StyleElements().Empty() || style->Name() == FOldVCLStyle : !StyleElements().Contains(seClient))
        return;
    TColorTones tones;
    GetVclStyleTones(tones, style);
    // A style that offers no tones leaves the ribbon as it is.
    if (tones.Background.BrushColor == clNone)
        return;
    // Stored before SetColorTones runs, so whatever reads RibbonTones during that call already
    // sees the new style's colours.
    RibbonTones = tones;
    SetColorTones(tones);
    FOldVCLStyle = style->Name();
}
