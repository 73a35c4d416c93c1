// The gradient, caption, toolbar, group, quick-access, hint and application colour objects.
#include "RurToolBar_Appearances.h"

#include "DesignFont.h"
#include "RurStyleIF.h"
#include "RurToolBar_Platform.h"
#include "RurToolBar_TabAppearance.h"

// Builds the starting state, published property tables and copying of the toolbar and ribbon
// colour objects. Single values change through the header's setters, which notify; Assign here
// copies a whole object, storing most fields directly and so silently, and sends just a few
// through setters. Composite classes create their parts and fonts in the constructor and later
// copy into them instead of replacing them, so a pointer from a getter stays good for the owner's
// lifetime. The group object also hooks its four colour parts, so that their notifications surface
// as its own. Two font helpers serve the classes that have a caption font.
std::unique_ptr<TFont> NewAppearanceFont()
{
    auto font = NewDesignFont(-11);
    SetUIFont(font.get(), IsVistaOrLater());
    // SetUIFont also sets the height that goes with the face it picks, -12 for "Segoe UI", so -11
    // has to be put back after that call and not before it.
    font->SetHeight(-11);
    font->SetStyle({});
    return font;
}

// The flag and the font are separate: turning the flag off leaves the font as it is, and only a
// change from false to true rewrites it. A new appearance starts with the flag on and height -11;
// setting it off and on again where "Segoe UI" is used gives height -12.
void StoreSystemFont(bool& field, bool value, TFont* font)
{
    // Storing true over true ends here, so a font edited while the flag was on is kept.
    if (value == field)
        return;
    field = value;
    if (value)
        SetUIFont(font, IsVistaOrLater());
}

// ---- TGradientBackground --------------------------------------------------------------------------

TAVIN_PUBLISHED(TGradientBackground)
{
    // Each default named here repeats the field's initialiser in the header (64 for FSteps), as do
    // those in the tables below. Change both places together.
    TAVIN_PROPERTY(int, Steps).Default(64);
    TAVIN_PROPERTY(TColor, Color).Default(clWhite);
    TAVIN_PROPERTY(TColor, ColorTo).Default(clBtnFace);
    TAVIN_PROPERTY(TGradientDirection, Direction).Default(gdHorizontal);
    TAVIN_PROPERTY(TNotifyEvent, OnChange);
}

void TGradientBackground::Assign(const TPersistent* source)
{
    // The cast also accepts a derived source such as TVistaGradientBackground, from which just
    // these four values are taken, and yields null for a null source. The fields are written
    // directly, so no OnChange fires here although the setters of this class fire it on every
    // call.
    if (auto* other = dynamic_cast<const TGradientBackground*>(source)) {
        FColor = other->FColor;
        FColorTo = other->FColorTo;
        FDirection = other->FDirection;
        FSteps = other->FSteps;
    }
}

// ---- TMirrorGradient ----------------------------------------------------------------------------

TAVIN_PUBLISHED(TMirrorGradient)
{
    TAVIN_PROPERTY(TColor, ColorTo).Default(clBtnFace);
    TAVIN_PROPERTY(TColor, Color).Default(clWhite);
    TAVIN_PROPERTY(TNotifyEvent, OnChange);
    TAVIN_PROPERTY(TColor, ColorMirrorTo).Default(0xFFF4E3);
    TAVIN_PROPERTY(TColor, ColorMirror).Default(0xEDD9C8);
}

void TMirrorGradient::Assign(const TPersistent* source)
{
    auto* other = dynamic_cast<const TMirrorGradient*>(source);
    // A null source fails the cast too, so it reaches the base Assign, which raises. The copy
    // below is silent.
    if (!other)
        return TPersistent::Assign(source);
    FColorTo = other->FColorTo;
    FColor = other->FColor;
    FColorMirrorTo = other->FColorMirrorTo;
    FColorMirror = other->FColorMirror;
}

// ---- TVistaGradientBackground ---------------------------------------------------------------------

TAVIN_PUBLISHED(TVistaGradientBackground)
{
    TAVIN_PROPERTY(TMirrorGradient*, Mirror);
}

// The mirror exists from construction on, so SetMirror and Assign can use it without a null check.
// No handler is attached to it.
TVistaGradientBackground::TVistaGradientBackground() : FMirror(std::make_unique<TMirrorGradient>()) {}

void TVistaGradientBackground::Assign(const TPersistent* source)
{
    TGradientBackground::Assign(source);
    // A plain TGradientBackground as source has already given its four values through the base
    // call; it has no mirror, so this object's mirror stays unchanged.
    if (auto* other = dynamic_cast<const TVistaGradientBackground*>(source))
        FMirror->Assign(other->FMirror.get());
}

// ---- TVistaBackground and its page and text forms -------------------------------------------------

TAVIN_PUBLISHED(TVistaBackground)
{
    TAVIN_PROPERTY(int, Steps).Default(64);
    TAVIN_PROPERTY(TColor, Color).Default(clWhite);
    TAVIN_PROPERTY(TColor, ColorTo).Default(clWhite);
    TAVIN_PROPERTY(TNotifyEvent, OnChange);
    TAVIN_PROPERTY(TColor, ColorMirror).Default(clSilver);
    TAVIN_PROPERTY(TColor, ColorMirrorTo).Default(clWhite);
    TAVIN_PROPERTY(TColor, BorderColor).Default(clGray);
    TAVIN_PROPERTY(TGDIPGradient, GradientMirror).Default(ggVertical);
    TAVIN_PROPERTY(TGDIPGradient, Gradient).Default(ggVertical);
}

void TVistaBackground::Assign(const TPersistent* source)
{
    // This check must come before the cast: a null source would otherwise fail the cast and raise
    // like a source of the wrong class.
    if (!source)
        return;
    auto* other = dynamic_cast<const TVistaBackground*>(source);
    if (!other)
        return TPersistent::Assign(source);
    FSteps = other->FSteps;
    FColor = other->FColor;
    FColorTo = other->FColorTo;
    FColorMirror = other->FColorMirror;
    FColorMirrorTo = other->FColorMirrorTo;
    FBorderColor = other->FBorderColor;
    FShadowColor = other->FShadowColor;
    FHighLightColor = other->FHighLightColor;
    // The gradients go last and through comparing setters, so a handler they fire finds the eight
    // values above already copied. SetGradient runs first, so its handler still sees the old
    // GradientMirror. One copy can fire none, one or two notifications.
    SetGradient(other->FGradient);
    SetGradientMirror(other->FGradientMirror);
}

// Publishes two colours that are stored in TVistaBackground. The inherited Assign already copies
// both, so this class needs none of its own.
TAVIN_PUBLISHED(TVistaPageBackground)
{
    TAVIN_PROPERTY(TColor, ShadowColor).Default(0xC4AA96);
    TAVIN_PROPERTY(TColor, HighLightColor).Default(0xFDF9CE);
}

TAVIN_PUBLISHED(TVistaTextBackground)
{
    TAVIN_PROPERTY(TColor, TextColor).Default(clBlue);
    TAVIN_PROPERTY(TFont*, Font);
    TAVIN_PROPERTY(bool, SystemFont).Default(true);
    TAVIN_PROPERTY(TColor, TextColorExtended).Default(clGray);
}

// The font starts at height -11 with FSystemFont already true, so the first SetSystemFont(true)
// changes nothing.
TVistaTextBackground::TVistaTextBackground() : FFont(NewAppearanceFont()) {}

void TVistaTextBackground::Assign(const TPersistent* source)
{
    if (!source)
        return;
    // The base call copies the background and raises for a source of an unrelated class, before
    // any text value is touched. A TVistaBackground without text values passes it, fails the cast
    // below, and leaves the text colours and font alone.
    TVistaBackground::Assign(source);
    if (auto* other = dynamic_cast<const TVistaTextBackground*>(source)) {
        SetTextColor(other->FTextColor);
        SetTextColorExtended(other->FTextColorExtended);
        // Copies the font's contents into the font owned here; the two objects never share one.
        FFont->Assign(other->FFont.get());
    }
}

// ---- TCaptionAppearance -------------------------------------------------------------------------

TAVIN_PUBLISHED(TCaptionAppearance)
{
    TAVIN_PROPERTY(TNotifyEvent, OnChange);
    TAVIN_PROPERTY(TColor, CaptionTextColorHot).Default(clWhite);
    TAVIN_PROPERTY(TColor, CaptionTextColor).Default(clWhite);
    TAVIN_PROPERTY(TColor, CaptionBorderColorHot).Default(clNone);
    TAVIN_PROPERTY(TColor, CaptionColorHot).Default(clNone);
    TAVIN_PROPERTY(TColor, CaptionColorTo).Default(clNone);
    TAVIN_PROPERTY(TColor, CaptionColor).Default(clGray);
    TAVIN_PROPERTY(TColor, CaptionColorHotTo).Default(clNone);
    TAVIN_PROPERTY(TColor, CaptionBorderColor).Default(clNone);
}

void TCaptionAppearance::Assign(const TPersistent* source)
{
    if (!source)
        return;
    auto* other = dynamic_cast<const TCaptionAppearance*>(source);
    if (!other)
        return TPersistent::Assign(source);
    FCaptionColor = other->FCaptionColor;
    FCaptionColorTo = other->FCaptionColorTo;
    FCaptionTextColor = other->FCaptionTextColor;
    FCaptionBorderColor = other->FCaptionBorderColor;
    FCaptionBorderColorHot = other->FCaptionBorderColorHot;
    FCaptionColorHot = other->FCaptionColorHot;
    // These two use comparing setters, so each notifies if its value differs. Inside a group
    // appearance that notification goes on to the group's PartChanged.
    SetCaptionColorHotTo(other->FCaptionColorHotTo);
    SetCaptionTextColorHot(other->FCaptionTextColorHot);
}

// ---- TToolBarAppearance -------------------------------------------------------------------------

TAVIN_PUBLISHED(TToolBarAppearance)
{
    TAVIN_PROPERTY(TColor, BorderColorHot).Default(clNone);
    TAVIN_PROPERTY(TColor, BorderColor).Default(clNone);
    TAVIN_PROPERTY(TGradientBackground*, Color);
    TAVIN_PROPERTY(TGradientBackground*, ColorHot);
    TAVIN_PROPERTY(TNotifyEvent, OnChange);
}

TToolBarAppearance::TToolBarAppearance()
    : FColor(std::make_unique<TGradientBackground>()), FColorHot(std::make_unique<TGradientBackground>())
{
    // A new gradient starts as clWhite to clBtnFace; both ends become clNone so that the hot state
    // begins without colours. These setters always notify, but nothing is hooked to the new
    // gradient yet.
    FColorHot->SetColor(clNone);
    FColorHot->SetColorTo(clNone);
}

void TToolBarAppearance::Assign(const TPersistent* source)
{
    auto* other = dynamic_cast<const TToolBarAppearance*>(source);
    if (!other)
        return TPersistent::Assign(source);
    // The gradients copy silently and the borders are stored directly, so this Assign fires no
    // OnChange, neither here nor in an owning group.
    FColor->Assign(other->FColor.get());
    FColorHot->Assign(other->FColorHot.get());
    FBorderColor = other->FBorderColor;
    FBorderColorHot = other->FBorderColorHot;
}

// ---- TGroupAppearance ---------------------------------------------------------------------------

TAVIN_PUBLISHED(TGroupAppearance)
{
    TAVIN_PROPERTY(TColor, Color).Default(clWhite);
    TAVIN_PROPERTY(TColor, ColorTo).Default(clWhite);
    TAVIN_PROPERTY(TNotifyEvent, OnChange);
    TAVIN_PROPERTY(TColor, ColorMirror).Default(clSilver);
    TAVIN_PROPERTY(TColor, ColorMirrorTo).Default(clWhite);
    TAVIN_PROPERTY(TColor, BorderColor).Default(0xA3B8AC);
    TAVIN_PROPERTY(TGDIPGradient, GradientMirror).Default(ggVertical);
    TAVIN_PROPERTY(TGDIPGradient, Gradient).Default(ggVertical);
    TAVIN_PROPERTY(TColor, TextColor).Default(clBlue);
    TAVIN_PROPERTY(TCaptionAppearance*, CaptionAppearance);
    TAVIN_PROPERTY(TVistaPageBackground*, PageAppearance);
    TAVIN_PROPERTY(TToolBarAppearance*, ToolBarAppearance);
    TAVIN_PROPERTY(TCustomTabAppearance*, TabAppearance);
    TAVIN_PROPERTY(TFont*, Font);
    TAVIN_PROPERTY(bool, SystemFont).Default(true);
    TAVIN_PROPERTY(TColor, Background).Default(clInfoBk);
}

TGroupAppearance::TGroupAppearance()
    : FCaptionAppearance(std::make_unique<TCaptionAppearance>()),
      FPageAppearance(std::make_unique<TVistaPageBackground>()),
      FToolBarAppearance(std::make_unique<TToolBarAppearance>()),
      FTabAppearance(std::make_unique<TCustomTabAppearance>()), FFont(NewAppearanceFont())
{
    // One handler serves all four parts, bound to this object. The parts are owned here and go
    // away with it. The font is not hooked.
    const TNotifyEvent partChanged = MakeHandler<&TGroupAppearance::PartChanged>(this);
    FCaptionAppearance->SetOwnerOnChange(partChanged);
    FPageAppearance->SetOwnerOnChange(partChanged);
    FToolBarAppearance->SetOwnerOnChange(partChanged);
    FTabAppearance->SetOwnerOnChange(partChanged);
}

// Defined here and not in the header, where TCustomTabAppearance is only forward declared:
// unique_ptr needs the complete type to delete it. SetTabAppearance is here for the same reason.
TGroupAppearance::~TGroupAppearance() = default;

void TGroupAppearance::SetTabAppearance(TCustomTabAppearance* value) { FTabAppearance->Assign(value); }

// The sender is ignored, so listeners learn that the group changed but not which part did.
void TGroupAppearance::PartChanged(TObject*) { Changed(); }

void TGroupAppearance::Assign(const TPersistent* source)
{
    if (!source)
        return;
    auto* other = dynamic_cast<const TGroupAppearance*>(source);
    if (!other)
        return TPersistent::Assign(source);
    FBackground = other->FBackground;
    // Copying the caption, and the page below, can notify through PartChanged. The group's
    // OnChange may therefore run in mid-copy, while FColor and the fields after it still hold old
    // values, and more than once per call. A handler must cope with both.
    FCaptionAppearance->Assign(other->FCaptionAppearance.get());
    FPageAppearance->Assign(other->FPageAppearance.get());
    FTabAppearance->Assign(other->FTabAppearance.get());
    FToolBarAppearance->Assign(other->FToolBarAppearance.get());
    // Steps has a getter but no setter and is not published; this is the class's only write to it
    // after construction.
    FSteps = other->FSteps;
    FColor = other->FColor;
    FColorTo = other->FColorTo;
    FColorMirror = other->FColorMirror;
    FColorMirrorTo = other->FColorMirrorTo;
    FBorderColor = other->FBorderColor;
    FTextColor = other->FTextColor;
    FFont->Assign(other->FFont.get());
    SetGradient(other->FGradient);
    SetGradientMirror(other->FGradientMirror);
}

// ---- TQATAppearance -----------------------------------------------------------------------------

TAVIN_PUBLISHED(TQATAppearance)
{
    TAVIN_PROPERTY(TColor, FullSizeColorTo).Default(0xE3B28D);
    TAVIN_PROPERTY(TColor, FullSizeColor).Default(0xC59F81);
    TAVIN_PROPERTY(TColor, FullSizeBorderColor).Default(clBlack);
    TAVIN_PROPERTY(int, Steps).Default(64);
    TAVIN_PROPERTY(TColor, Color).Default(clWhite);
    TAVIN_PROPERTY(TColor, ColorTo).Default(clSilver);
    TAVIN_PROPERTY(TColor, BorderColor).Default(clGray);
}

void TQATAppearance::Assign(const TPersistent* source)
{
    if (!source)
        return;
    auto* other = dynamic_cast<const TQATAppearance*>(source);
    if (!other)
        return TPersistent::Assign(source);
    FBorderColor = other->FBorderColor;
    FColor = other->FColor;
    FColorTo = other->FColorTo;
    FFullSizeBorderColor = other->FFullSizeBorderColor;
    FFullSizeColor = other->FFullSizeColor;
    // The only value sent through a setter. It comes last, so a copy notifies at most once, with
    // the other copied colours already in place.
    SetFullSizeColorTo(other->FFullSizeColorTo);
}

// ---- TPagerHints and TAppColor ------------------------------------------------------------------

TAVIN_PUBLISHED(TPagerHints)
{
    // No defaults are named for the hints; their starting texts, such as "Maximize", come from the
    // header's initialisers.
    TAVIN_PROPERTY(String, MDIMaximizeBtnHint);
    TAVIN_PROPERTY(String, MDIMinimizeBtnHint);
    TAVIN_PROPERTY(String, MDICloseBtnHint);
    TAVIN_PROPERTY(TNotifyEvent, OnChange);
    TAVIN_PROPERTY(String, HelpBtnHint);
}

void TPagerHints::Assign(const TPersistent* source)
{
    // A null source fails the cast and is ignored like one of another class. The texts are stored
    // directly, so OnChange does not fire.
    if (auto* other = dynamic_cast<const TPagerHints*>(source)) {
        FMDIMaximizeBtnHint = other->FMDIMaximizeBtnHint;
        FMDIMinimizeBtnHint = other->FMDIMinimizeBtnHint;
        FMDICloseBtnHint = other->FMDICloseBtnHint;
        FHelpBtnHint = other->FHelpBtnHint;
    }
}

TAVIN_PUBLISHED(TAppColor)
{
    TAVIN_PROPERTY(TColor, TextColor).Default(clWhite);
    TAVIN_PROPERTY(TColor, HoverTextColor).Default(clBlack);
    TAVIN_PROPERTY(TColor, HoverColor).Default(0xF7E6CD);
    TAVIN_PROPERTY(TNotifyEvent, OnChange);
    TAVIN_PROPERTY(TColor, HoverBorderColor).Default(0xE7BE7A);
    TAVIN_PROPERTY(TColor, SelectedColor).Default(0xE7BE7A);
    TAVIN_PROPERTY(TColor, SelectedBorderColor).Default(0xE7BE7A);
    TAVIN_PROPERTY(TColor, SelectedTextColor).Default(clBlack);
    TAVIN_PROPERTY(TColor, AppButtonColor).Default(0xE29E00);
    TAVIN_PROPERTY(TColor, AppButtonHoverColor).Default(0xFFAC3C);
}

void TAppColor::Assign(const TPersistent* source)
{
    // The copy is silent, so code that needs a repaint after it cannot rely on OnChange.
    // HoverBorderColor keeps the target's own value, 0xE7BE7A unless it was set.
    if (auto* other = dynamic_cast<const TAppColor*>(source)) {
        FAppButtonColor = other->FAppButtonColor;
        FAppButtonHoverColor = other->FAppButtonHoverColor;
        FTextColor = other->FTextColor;
        FHoverColor = other->FHoverColor;
        FHoverTextColor = other->FHoverTextColor;
        FSelectedColor = other->FSelectedColor;
        FSelectedTextColor = other->FSelectedTextColor;
        FSelectedBorderColor = other->FSelectedBorderColor;
    }
}
