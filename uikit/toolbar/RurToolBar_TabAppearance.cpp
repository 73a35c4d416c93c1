// Ribbon tab colours and the tab row's metrics.
#include "RurToolBar_TabAppearance.h"

#include "RurGDIP.h"

// Holds the colours, gradient kinds, font and background of ribbon tabs, and the tab row's spacing
// figures. Copying and clearing of colours run over one table of member pointers, so a colour
// field left out of it would be skipped by Assign and ClearValues alike. Assign fills the fields
// silently and then lets the text colour setters report the change; edits inside the background
// come back through a hook. The row settings copy through their setters instead, and keep no glass
// flag of their own, since that switch lives in RurGDIP.
TColor TCustomTabAppearance::* const TCustomTabAppearance::ColorFields[] = {
    &TCustomTabAppearance::FBorderColor,
    &TCustomTabAppearance::FBorderColorHot,
    &TCustomTabAppearance::FColor,
    &TCustomTabAppearance::FColorTo,
    &TCustomTabAppearance::FColorHot,
    &TCustomTabAppearance::FColorHotTo,
    &TCustomTabAppearance::FColorSelectedTo,
    &TCustomTabAppearance::FBorderColorDisabled,
    &TCustomTabAppearance::FBorderColorSelected,
    &TCustomTabAppearance::FColorDisabled,
    &TCustomTabAppearance::FColorDisabledTo,
    &TCustomTabAppearance::FColorSelected,
    &TCustomTabAppearance::FColorMirror,
    &TCustomTabAppearance::FColorMirrorTo,
    &TCustomTabAppearance::FColorMirrorHot,
    &TCustomTabAppearance::FColorMirrorHotTo,
    &TCustomTabAppearance::FColorMirrorDisabledTo,
    &TCustomTabAppearance::FColorMirrorDisabled,
    &TCustomTabAppearance::FColorMirrorSelectedTo,
    &TCustomTabAppearance::FColorMirrorSelected,
    &TCustomTabAppearance::FTextColorDisabled,
    &TCustomTabAppearance::FTextColorSelected,
    &TCustomTabAppearance::FTextColor,
    &TCustomTabAppearance::FTextColorHot,
    &TCustomTabAppearance::FBorderColorSelectedHot,
    &TCustomTabAppearance::FBorderColorDown,
    &TCustomTabAppearance::FShadowColor,
    &TCustomTabAppearance::FHighLightColor,
    &TCustomTabAppearance::FHighLightColorSelected,
    &TCustomTabAppearance::FHighLightColorDown,
    &TCustomTabAppearance::FHighLightColorHot,
    &TCustomTabAppearance::FHighLightColorSelectedHot,
};

// Assign alone walks this table. ClearValues leaves gradient kinds as they are, so they stay out
// of the colour table.
TGDIPGradient TCustomTabAppearance::* const TCustomTabAppearance::GradientFields[] = {
    &TCustomTabAppearance::FGradientMirror,         &TCustomTabAppearance::FGradientMirrorHot,
    &TCustomTabAppearance::FGradient,               &TCustomTabAppearance::FGradientHot,
    &TCustomTabAppearance::FGradientSelected,       &TCustomTabAppearance::FGradientDisabled,
    &TCustomTabAppearance::FGradientMirrorSelected, &TCustomTabAppearance::FGradientMirrorDisabled,
};

// Each default here repeats the field's initialiser in the class, so the two must be changed
// together. Font has no default because it is an object with its own contents.
TAVIN_PUBLISHED(TCustomTabAppearance)
{
    TAVIN_PROPERTY(TColor, BorderColor).Default(clBtnFace);
    TAVIN_PROPERTY(TColor, BorderColorHot).Default(clBlue);
    TAVIN_PROPERTY(TColor, Color).Default(clBtnFace);
    TAVIN_PROPERTY(TColor, ColorTo).Default(clWhite);
    TAVIN_PROPERTY(TColor, ColorHot).Default(clYellow);
    TAVIN_PROPERTY(TColor, ColorHotTo).Default(clNone);
    TAVIN_PROPERTY(TColor, ColorSelectedTo).Default(clBtnFace);
    TAVIN_PROPERTY(TColor, BorderColorDisabled).Default(clNone);
    TAVIN_PROPERTY(TColor, BorderColorSelected).Default(clBtnFace);
    TAVIN_PROPERTY(TColor, ColorDisabled).Default(clNone);
    TAVIN_PROPERTY(TColor, ColorDisabledTo).Default(clNone);
    TAVIN_PROPERTY(TColor, ColorSelected).Default(clWhite);
    TAVIN_PROPERTY(TColor, ColorMirror).Default(clWhite);
    TAVIN_PROPERTY(TColor, ColorMirrorTo).Default(clWhite);
    TAVIN_PROPERTY(TColor, ColorMirrorHot).Default(clNone);
    TAVIN_PROPERTY(TColor, ColorMirrorHotTo).Default(clNone);
    TAVIN_PROPERTY(TGDIPGradient, GradientMirror).Default(ggVertical);
    TAVIN_PROPERTY(TGDIPGradient, GradientMirrorHot).Default(ggVertical);
    TAVIN_PROPERTY(TGDIPGradient, Gradient).Default(ggVertical);
    TAVIN_PROPERTY(TGDIPGradient, GradientHot).Default(ggVertical);
    TAVIN_PROPERTY(TColor, ColorMirrorDisabledTo).Default(clNone);
    TAVIN_PROPERTY(TColor, ColorMirrorDisabled).Default(clNone);
    TAVIN_PROPERTY(TColor, ColorMirrorSelectedTo).Default(clWhite);
    TAVIN_PROPERTY(TColor, ColorMirrorSelected).Default(clWhite);
    TAVIN_PROPERTY(TGDIPGradient, GradientSelected).Default(ggVertical);
    TAVIN_PROPERTY(TGDIPGradient, GradientDisabled).Default(ggVertical);
    TAVIN_PROPERTY(TGDIPGradient, GradientMirrorSelected).Default(ggVertical);
    TAVIN_PROPERTY(TGDIPGradient, GradientMirrorDisabled).Default(ggVertical);
    TAVIN_PROPERTY(TColor, TextColorDisabled).Default(clWhite);
    TAVIN_PROPERTY(TColor, TextColorSelected).Default(clBlue);
    TAVIN_PROPERTY(TColor, TextColor).Default(clBlue);
    TAVIN_PROPERTY(TColor, TextColorHot).Default(clBlue);
    TAVIN_PROPERTY(TColor, BorderColorSelectedHot).Default(clNone);
    TAVIN_PROPERTY(TColor, BorderColorDown).Default(clNone);
    TAVIN_PROPERTY(TFont*, Font);
    TAVIN_PROPERTY(bool, SystemFont).Default(true);
    TAVIN_PROPERTY(TColor, ShadowColor).Default(0xE8C7AE);
    TAVIN_PROPERTY(TColor, HighLightColor).Default(0xFFFABF);
    TAVIN_PROPERTY(TColor, HighLightColorSelected).Default(0x63CCF8);
    TAVIN_PROPERTY(TColor, HighLightColorDown).Default(0xFFFBD0);
    TAVIN_PROPERTY(TColor, HighLightColorHot).Default(0xFDF4ED);
    TAVIN_PROPERTY(TColor, HighLightColorSelectedHot).Default(0xBDFFFF);
}

TCustomTabAppearance::TCustomTabAppearance()
    : FBackGround(std::make_unique<TGradientBackground>()), FFont(NewAppearanceFont())
{
    // The owner hook carries background edits to BackGroundChanged. The handler keeps a plain
    // pointer to this object, which holds because the background is owned here and dies with it.
    FBackGround->SetOwnerOnChange(MakeHandler<&TCustomTabAppearance::BackGroundChanged>(this));
}

TCustomTabAppearance::~TCustomTabAppearance() = default;

// The sender is dropped: listeners hear of the appearance as a whole, not of its background.
void TCustomTabAppearance::BackGroundChanged(TObject*) { Changed(); }

void TCustomTabAppearance::Assign(const TPersistent* source)
{
    // The cast also accepts derived classes, so a TTabAppearance can be copied into a plain
    // TCustomTabAppearance and back.
    auto* other = dynamic_cast<const TCustomTabAppearance*>(source);
    if (!other)
        return;
    // TextColor and TextColorHot go through their setters below.
    const TColor textColor = other->FTextColor, textColorHot = other->FTextColorHot;
    // The table below overwrites the text colours too, so the target's own are kept aside and put
    // back. With blue here and white in the source, the field goes blue, white, blue, and
    // SetTextColor then starts from blue.
    const TColor ownTextColor = FTextColor, ownTextColorHot = FTextColorHot;
    for (auto colour : ColorFields)
        this->*colour = other->*colour;
    FTextColor = ownTextColor;
    FTextColorHot = ownTextColorHot;
    for (auto gradient : GradientFields)
        this->*gradient = other->*gradient;
    // The height survives the copy: a target at -16 taking a font at -11 gets the source's name
    // and style but stays at -16.
    const int height = FFont->Height();
    FFont->Assign(other->FFont.get());
    FFont->SetHeight(height);
    // By now the other colours, the gradients and the font are in place, so a listener called from
    // here reads the new look, except for the background, which is copied last.
    SetTextColor(textColor);
    SetTextColorHot(textColorHot);
    FBackGround->Assign(other->FBackGround.get());
}

void TCustomTabAppearance::ClearValues()
{
    // Fields are written directly, so nothing is reported and a caller that needs a repaint must
    // ask for it. The text and highlight colours are cleared as well.
    for (auto colour : ColorFields)
        this->*colour = clNone;
}

// The background and its accessors live in the base class, which copies it without publishing it;
// this class only adds the publication.
TAVIN_PUBLISHED(TTabAppearance)
{
    TAVIN_PROPERTY(TGradientBackground*, BackGround);
}

// ---- TATBTabSettings ----------------------------------------------------------------------------

TAVIN_PUBLISHED(TATBTabSettings)
{
    // As above, the defaults match the field initialisers. Glass and the two minimum values are
    // not published.
    TAVIN_PROPERTY(int, LeftMargin).Default(4);
    TAVIN_PROPERTY(int, RightMargin).Default(4);
    TAVIN_PROPERTY(int, Height).Default(26);
    TAVIN_PROPERTY(int, StartMargin).Default(60);
    TAVIN_PROPERTY(int, EndMargin).Default(0);
    TAVIN_PROPERTY(int, Spacing).Default(4);
}

void TATBTabSettings::Assign(const TPersistent* source)
{
    auto* other = dynamic_cast<const TATBTabSettings*>(source);
    if (!other)
        return TPersistent::Assign(source);
    // Each setter may notify by itself, so a listener can run while some metrics are new and the
    // later ones still old.
    SetLeftMargin(other->FLeftMargin);
    SetRightMargin(other->FRightMargin);
    SetHeight(other->FHeight);
    SetStartMargin(other->FStartMargin);
    SetEndMargin(other->FEndMargin);
}

// Nothing is cached here, so a change made through another settings object shows at once.
bool TATBTabSettings::Glass() const { return RurGDIP::GetGlassEnabled(); }

void TATBTabSettings::SetGlass(bool value)
{
    if (value == Glass())
        return;
    // The switch is flipped before the notification, so a handler that reads Glass() gets the new
    // value. Only this object's hooks fire; other settings objects share the value but are not
    // told.
    RurGDIP::SetGlassEnabled(value);
    FGlassChange.Notify(this);
}
