// The toolbar button's colour set.
#include "RurToolBar_ButtonAppearance.h"

#include "DesignFont.h"
#include "RurStyleIF.h"
#include "RurToolBar_Platform.h"

// Publishes the appearance's properties, sets up the caption font and copies colours from one
// appearance to another. Each Default here repeats the value its field starts with in the header,
// so a change to one needs the same change in the other. The caption font has no Default, being an
// object: it is created once with the appearance, and afterwards its contents are overwritten
// while the object stays the same.
TAVIN_PUBLISHED(TButtonAppearance)
{
    TAVIN_PROPERTY(TColor, Color).Default(clNone);
    TAVIN_PROPERTY(TColor, ColorTo).Default(clNone);
    TAVIN_PROPERTY(TColor, ColorChecked).Default(0xD8D5D4);
    TAVIN_PROPERTY(TColor, ColorCheckedTo).Default(clNone);
    TAVIN_PROPERTY(TColor, ColorDown).Default(0xB59285);
    TAVIN_PROPERTY(TColor, ColorDownTo).Default(clNone);
    TAVIN_PROPERTY(TColor, ColorHot).Default(0xD2BDB6);
    TAVIN_PROPERTY(TColor, ColorHotTo).Default(clNone);
    TAVIN_PROPERTY(TColor, CaptionTextColor).Default(clBlack);
    TAVIN_PROPERTY(TColor, CaptionTextColorHot).Default(clBlack);
    TAVIN_PROPERTY(TColor, CaptionTextColorDown).Default(clBlack);
    TAVIN_PROPERTY(TColor, CaptionTextColorChecked).Default(clBlack);
    TAVIN_PROPERTY(TGradientDirection, GradientDirection).Default(gdVertical);
    TAVIN_PROPERTY(TGradientDirection, GradientDirectionHot).Default(gdVertical);
    TAVIN_PROPERTY(TGradientDirection, GradientDirectionDown).Default(gdVertical);
    TAVIN_PROPERTY(TGradientDirection, GradientDirectionChecked).Default(gdVertical);
    TAVIN_PROPERTY(TColor, BorderColor).Default(clNone);
    TAVIN_PROPERTY(TColor, BorderDownColor).Default(0x6A240A);
    TAVIN_PROPERTY(TColor, BorderHotColor).Default(0x6A240A);
    TAVIN_PROPERTY(TColor, BorderCheckedColor).Default(0x6A240A);
    TAVIN_PROPERTY(TFont*, CaptionFont);
    TAVIN_PROPERTY(bool, SystemFont).Default(true);
}

// The font must exist before SetUIFont can fill it, so it is created in the initialiser list. This
// matches FSystemFont, which starts as true.
TButtonAppearance::TButtonAppearance() : FCaptionFont(NewDesignFont(-11))
{
    SetUIFont(FCaptionFont.get(), IsVistaOrLater());
}

void TButtonAppearance::Assign(const TPersistent* source)
{
    // A null source also ends here, since dynamic_cast of null gives null.
    auto* other = dynamic_cast<const TButtonAppearance*>(source);
    if (!other)
        return;
    // The fields are written directly rather than through the setters, so a caller that needs a
    // repaint must ask for it. FSystemFont keeps its own value, as the font does.
    FColor = other->FColor;
    FColorTo = other->FColorTo;
    FColorHot = other->FColorHot;
    FColorHotTo = other->FColorHotTo;
    FColorDown = other->FColorDown;
    FColorDownTo = other->FColorDownTo;
    FColorChecked = other->FColorChecked;
    FColorCheckedTo = other->FColorCheckedTo;
    FCaptionTextColor = other->FCaptionTextColor;
    FCaptionTextColorHot = other->FCaptionTextColorHot;
    FCaptionTextColorDown = other->FCaptionTextColorDown;
    FCaptionTextColorChecked = other->FCaptionTextColorChecked;
    FGradientDirection = other->FGradientDirection;
    FBorderColor = other->FBorderColor;
    FBorderHotColor = other->FBorderHotColor;
    FBorderDownColor = other->FBorderDownColor;
    FBorderCheckedColor = other->FBorderCheckedColor;
}

void TButtonAppearance::SetCaptionFont(TFont* value)
{
    // Copies the contents into the owned font, so the caller keeps ownership of value. FSystemFont
    // is left as it was.
    FCaptionFont->Assign(value);
    Changed();
}

// The font is handed over with the flag so that turning the flag on can refill it.
void TButtonAppearance::SetSystemFont(bool value) { StoreSystemFont(FSystemFont, value, FCaptionFont.get()); }
