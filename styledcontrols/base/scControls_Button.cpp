// The kit's general push button: its colour options, state rules, default and cancel keys,
// modal results, grouping and scaling. Its drawing is in scControls_ButtonDraw.cpp.
#include "Forms.h"
#include "scControls.h"
#include "scImageCollection.h"

using namespace scControls;

TAVIN_PUBLISHED(TscButtonColorOptions)
{
    TAVIN_PROPERTY(TColor, NormalColor);
    TAVIN_PROPERTY(TColor, HotColor);
    TAVIN_PROPERTY(TColor, PressedColor);
    TAVIN_PROPERTY(TColor, FocusedColor);
    TAVIN_PROPERTY(TColor, DisabledColor);
    TAVIN_PROPERTY(TColor, FrameNormalColor);
    TAVIN_PROPERTY(TColor, FrameHotColor);
    TAVIN_PROPERTY(TColor, FramePressedColor);
    TAVIN_PROPERTY(TColor, FrameFocusedColor);
    TAVIN_PROPERTY(TColor, FrameDisabledColor);
    TAVIN_PROPERTY(int, FrameWidth);
    TAVIN_PROPERTY(TColor, FontNormalColor);
    TAVIN_PROPERTY(TColor, FontHotColor);
    TAVIN_PROPERTY(TColor, FontPressedColor);
    TAVIN_PROPERTY(TColor, FontFocusedColor);
    TAVIN_PROPERTY(TColor, FontDisabledColor);
    TAVIN_PROPERTY(TColor, TitleFontNormalColor);
    TAVIN_PROPERTY(TColor, TitleFontHotColor);
    TAVIN_PROPERTY(TColor, TitleFontPressedColor);
    TAVIN_PROPERTY(TColor, TitleFontFocusedColor);
    TAVIN_PROPERTY(TColor, TitleFontDisabledColor);
    TAVIN_PROPERTY(bool, StyleColors);
    TAVIN_PROPERTY(TNotifyEvent, OnChange);
}

// Looks the value up by FState through OfCtrlState, then passes the result through Mapped. The
// five entries must come in the order normal, hot, pressed, focused, disabled; the array type
// fixes their number but not their order, so a swapped pair would compile and show the wrong
// colour.
TColor TscButtonColorOptions::ForState(const TColor (&group)[5]) const
{
    return Mapped(OfCtrlState(group, FState));
}

TColor TscButtonColorOptions::Color() const
{
    return ForState({FNormalColor, FHotColor, FPressedColor, FFocusedColor, FDisabledColor});
}

TColor TscButtonColorOptions::FrameColor() const
{
    return ForState({FFrameNormalColor, FFrameHotColor, FFramePressedColor, FFrameFocusedColor, FFrameDisabledColor});
}

TColor TscButtonColorOptions::FontColor() const
{
    return ForState({FFontNormalColor, FFontHotColor, FFontPressedColor, FFontFocusedColor, FFontDisabledColor});
}

TColor TscButtonColorOptions::TitleFontColor() const
{
    return ForState({FTitleFontNormalColor, FTitleFontHotColor, FTitleFontPressedColor, FTitleFontFocusedColor,
                     FTitleFontDisabledColor});
}

// Copies the colours, the frame width and StyleColors. FState and OnChange stay the target's own,
// since they belong to the button that holds these options.
void TscButtonColorOptions::Assign(const TPersistent* source)
{
    const auto* other = dynamic_cast<const TscButtonColorOptions*>(source);
    // The cast also gives null for a null source, so null and foreign classes both go to the base
    // class and nothing here is changed.
    if (!other) {
        TPersistent::Assign(source);
        return;
    }
    FNormalColor = other->FNormalColor;
    FHotColor = other->FHotColor;
    FPressedColor = other->FPressedColor;
    FFocusedColor = other->FFocusedColor;
    FDisabledColor = other->FDisabledColor;
    FFrameNormalColor = other->FFrameNormalColor;
    FFrameHotColor = other->FFrameHotColor;
    FFramePressedColor = other->FFramePressedColor;
    FFrameFocusedColor = other->FFrameFocusedColor;
    FFrameDisabledColor = other->FFrameDisabledColor;
    FFrameWidth = other->FFrameWidth;
    FFontNormalColor = other->FFontNormalColor;
    FFontHotColor = other->FFontHotColor;
    FFontPressedColor = other->FFontPressedColor;
    FFontFocusedColor = other->FFontFocusedColor;
    FFontDisabledColor = other->FFontDisabledColor;
    FTitleFontNormalColor = other->FTitleFontNormalColor;
    FTitleFontHotColor = other->FTitleFontHotColor;
    FTitleFontPressedColor = other->FTitleFontPressedColor;
    FTitleFontFocusedColor = other->FTitleFontFocusedColor;
    FTitleFontDisabledColor = other->FTitleFontDisabledColor;
    FStyleColors = other->FStyleColors;
    // The fields above are written directly, so the hooks run once, after the whole set is
    // consistent, even when every value was already equal.
    FChangeHooks.Notify(this);
}

// ---------------------------------------------------------------------------------------------

TAVIN_PUBLISHED(TscButton)
{
    TAVIN_PROPERTY(TscArrowDirection, ArrowDirection).Default(scadDefault);
    TAVIN_PROPERTY(TscArrowPosition, ArrowPosition).Default(scapRight);
    TAVIN_PROPERTY(String, Caption);
    TAVIN_PROPERTY(bool, Default).Default(false);
    TAVIN_PROPERTY(bool, Cancel).Default(false);
    TAVIN_PROPERTY(TColor, DisabledFontColor).Default(clNone);
    TAVIN_PROPERTY(String, Title);
    TAVIN_PROPERTY(int, ModalResult).Default(0);
    TAVIN_PROPERTY(bool, ModalSetting).Default(false);
    TAVIN_PROPERTY(bool, ShowCaption).Default(true);
    TAVIN_PROPERTY(bool, WordWrap).Default(true);
    TAVIN_PROPERTY(bool, UseImagesFromAction).Default(true);
    TAVIN_PROPERTY(bool, UseImageIndexFromAction).Default(true);
    TAVIN_PROPERTY(bool, Animation);
    TAVIN_PROPERTY(bool, CaptionCenterAlignment);
    TAVIN_PROPERTY(bool, CanFocused);
    TAVIN_PROPERTY(bool, CustomDropDown);
    TAVIN_PROPERTY(int, Margin);
    TAVIN_PROPERTY(int, Spacing);
    TAVIN_PROPERTY(TButtonLayout, Layout);
    TAVIN_PROPERTY(TCustomImageList*, Images);
    TAVIN_PROPERTY(int, ImageIndex);
    TAVIN_PROPERTY(int, ImageMargin);
    TAVIN_PROPERTY(bool, TransparentBackground);
    TAVIN_PROPERTY(TscButtonColorOptions*, ColorOptions);
    TAVIN_PROPERTY(TFont*, TitleFont);
    TAVIN_PROPERTY(bool, ToggleMode);
    TAVIN_PROPERTY(int, HotImageIndex);
    TAVIN_PROPERTY(int, FocusedImageIndex);
    TAVIN_PROPERTY(int, PressedImageIndex);
    TAVIN_PROPERTY(TscButtonStyleKind, StyleKind);
    TAVIN_PROPERTY(bool, UseGalleryMenuImage);
    TAVIN_PROPERTY(bool, UseGalleryMenuCaption);
    TAVIN_PROPERTY(TscCustomImageCollection*, CustomImages);
    TAVIN_PROPERTY(int, CustomImageNormalIndex);
    TAVIN_PROPERTY(int, CustomImageHotIndex);
    TAVIN_PROPERTY(int, CustomImagePressedIndex);
    TAVIN_PROPERTY(int, CustomImageFocusedIndex);
    TAVIN_PROPERTY(int, CustomImageDisabledIndex);
    TAVIN_PROPERTY(bool, ScaleMarginAndSpacing);
    TAVIN_PROPERTY(int, WidthWithCaption);
    TAVIN_PROPERTY(int, WidthWithoutCaption);
    TAVIN_PROPERTY(bool, UseFontColorToStyleColor);
    TAVIN_PROPERTY(bool, RepeatClick);
    TAVIN_PROPERTY(int, RepeatClickInterval);
    TAVIN_PROPERTY(TscButtonGlowEffect*, GlowEffect);
    TAVIN_PROPERTY(bool, ImageGlow);
    TAVIN_PROPERTY(TPopupMenu*, DropDownMenu);
    TAVIN_PROPERTY(TscGalleryMenu*, GalleryMenu);
    TAVIN_PROPERTY(bool, ShowGalleryMenuFromTop);
    TAVIN_PROPERTY(bool, ShowGalleryMenuFromRight);
    TAVIN_PROPERTY(bool, ShowMenuArrow);
    TAVIN_PROPERTY(bool, SplitButton);
    TAVIN_PROPERTY(bool, ShowFocusRect);
    TAVIN_PROPERTY(bool, Down);
    TAVIN_PROPERTY(int, GroupIndex);
    TAVIN_PROPERTY(bool, AllowAllUp);
    TAVIN_PROPERTY(TNotifyEvent, OnDropDown);
    TAVIN_PROPERTY(TscButtonCloseUpEvent, OnCloseUp);
    TAVIN_PROPERTY(TscPaintButtonEvent, OnPaintContent);
    TAVIN_PROPERTY(TNotifyEvent, OnClick);
}

TscButton::TscButton(TComponent* owner)
    : TscCustomButtonControl(owner), FColorOptions(std::make_unique<TscButtonColorOptions>(this)),
      FTitleFont(std::make_unique<TFont>())
{
    FColorOptions->SetOwnerOnChange(MakeHandler<&TscButton::ColorOptionsChanged>(this));
    TakeTitleFontFromFont();
    // Attached only after the first copy, so that filling the title font here does not reach
    // TitleFontChanged on a half-built button.
    FTitleFont->SetOnChange(MakeHandler<&TscButton::TitleFontChanged>(this));
}

TscButton::~TscButton() = default;

// Makes the title font a copy of the control's font with its style set replaced by bold alone: an
// italic or underlined Font still gives a plain bold title.
void TscButton::TakeTitleFontFromFont()
{
    FTitleFont->Assign(Font());
    FTitleFont->SetStyle(TFontStyles{fsBold});
}

void TscButton::Loaded()
{
    TscCustomButtonControl::Loaded();
    // The copy made at creation is of the screen's default font, which the form's scaling would
    // count twice: without a title font of its own the title takes the font the form gave.
    if (!FTitleFontRead)
        TakeTitleFontFromFont();
}

// The colour options matter to the picture only in the scbsColorButton style, so changes under
// other styles cost no repaint.
void TscButton::ColorOptionsChanged(TObject*)
{
    if (FStyleKind == scbsColorButton)
        RePaintControl();
}

void TscButton::TitleFontChanged(TObject*)
{
    // A change during reading means the form resource carries a title font of its own. The flag
    // makes Loaded keep it instead of copying Font over it.
    if (ComponentState().Contains(csReading))
        FTitleFontRead = true;
    if (!FTitle.empty())
        RePaintControl();
}

void TscButton::SetCustomImages(TscCustomImageCollection* value)
{
    if (ReplaceComponentReference(this, FCustomImages, value))
        RePaintControl();
}

// Drops the pointer when the image collection is being removed. CustomImageAvailable then answers
// false for any index rather than reaching into a destroyed object.
void TscButton::Notification(TComponent* component, TOperation operation)
{
    TscCustomButtonControl::Notification(component, operation);
    if (operation == opRemove && component == FCustomImages)
        FCustomImages = nullptr;
}

void TscButton::SetTransparentBackground(bool value)
{
    if (FTransparentBackground == value)
        return;
    TscCustomButtonControl::SetTransparentBackground(value);
    // The background is captured after the base class has taken the new value, and also during
    // loading, when only the repaint is held back.
    CaptureParentBackground();
    if (!ComponentState().Contains(csLoading))
        RePaintControl();
}

void TscButton::SetShowCaption(bool value)
{
    if (FShowCaption == value)
        return;
    FShowCaption = value;
    // Both stored widths are handed over with the new state, so that the button can change between
    // its width with a caption and its width without one.
    ResizeForCaption(value, FWidthWithCaption, FWidthWithoutCaption);
}

void TscButton::SetImageMargin(int value)
{
    // Negative margins are ignored without an error and the old value stays; zero is accepted.
    if (value >= 0)
        SetAndRepaint(FImageMargin, value);
}

void TscButton::SetDisabledFontColor(TColor value)
{
    if (FDisabledFontColor == value)
        return;
    FDisabledFontColor = value;
    // The new colour is stored in any case, but it can show only while the button is disabled.
    if (!Enabled())
        RePaintControl();
}

// Picks an image index with -1 meaning "not set". Pressed and focused fall back to the hot image,
// and whatever is still unset falls back to FImageIndex. With hot 4, pressed -1 and normal 2, a
// pressed button gets 4; were hot -1 as well, it would get 2. Normal and disabled take FImageIndex
// directly.
int TscButton::GetImageIndexForState(TscsCtrlState state) const
{
    int index = -1;
    switch (state) {
    case scsHot: index = FHotImageIndex; break;
    case scsPressed: index = FPressedImageIndex != -1 ? FPressedImageIndex : FHotImageIndex; break;
    case scsFocused: index = FFocusedImageIndex != -1 ? FFocusedImageIndex : FHotImageIndex; break;
    default: break;
    }
    return index != -1 ? index : FImageIndex;
}

// Unlike GetImageIndexForState there is no fallback here: an unset index is returned as it is, and
// CustomImageAvailable can tell whether it is usable. The order is again normal, hot, pressed,
// focused, disabled.
int TscButton::CustomImageIndexForState(TscsCtrlState state) const
{
    const int indexes[] = {FCustomImageNormalIndex, FCustomImageHotIndex, FCustomImagePressedIndex,
                           FCustomImageFocusedIndex, FCustomImageDisabledIndex};
    return OfCtrlState(indexes, state);
}

bool TscButton::CustomImageAvailable(int index) const { return FCustomImages && FCustomImages->IsIndexAvailable(index); }

// The first matching test wins, so the order sets the priority. A button that is down reports
// pressed even when disabled, and an open menu keeps it hot even while the mouse button is held.
TscsCtrlState TscButton::GetCtrlState() const
{
    if (FDown)
        return scsPressed;
    if (!Enabled())
        return scsDisabled;
    if (FMenuDroppedDown)
        return scsHot;
    // FPressed counts only with the mouse over the button, so dragging off it releases the look;
    // FIsDown presses it wherever the mouse is.
    if ((FMouseIn && FPressed) || FIsDown)
        return scsPressed;
    // The active default button looks hot without the mouse. As this comes before the focus test,
    // it reports hot rather than focused when it has the focus too.
    if (FMouseIn || (FActive && FDefault && FCanFocused))
        return scsHot;
    if (Focused() && FCanFocused)
        return scsFocused;
    return scsNormal;
}

void TscButton::ChangeScale(int m, int d, bool isDpiChange)
{
    // A resize handler the scaling runs may free the control.
    if (!Survives([&] { TscCustomButtonControl::ChangeScale(m, d, isDpiChange); }))
        return;
    // The height is scaled whatever its sign: -12 going from 96 to 120 becomes -15.
    FTitleFont->SetHeight(MulDiv(FTitleFont->Height(), m, d));
    auto scale = [&](int& value) {
        // Zero and negative values stay as they are, so a marker such as -1 survives scaling.
        // Positive ones are rounded: 5 at 144/96 is 7.5 and becomes 8.
        if (value > 0)
            value = MulDiv(value, m, d);
    };
    scale(FImageMargin);
    if (FScaleMarginAndSpacing) {
        scale(FMargin);
        scale(FSpacing);
    }
    // The widths are scaled regardless of FScaleMarginAndSpacing, so a later SetShowCaption
    // resizes to widths that fit the new scale.
    scale(FWidthWithCaption);
    scale(FWidthWithoutCaption);
}

// Focus changes are noted here and still passed to the base class; a dialog key that caused a
// click ends here.
void TscButton::WndProc(TMessage& message)
{
    switch (message.Msg) {
    case CM_FOCUSCHANGED:
        if (FDefault && FCanFocused) {
            // A button of any kit taking the focus becomes the active one; anything else leaves the
            // default button active.
            const bool active = TCMFocusChanged(message).EnterClicks(this, FDefault);
            // Repaints only on a real change, since GetCtrlState shows an active default button as
            // hot. FActive also decides below whether the button answers the default key.
            if (active != FActive) {
                FActive = active;
                RePaintControl();
            }
        }
        break;
    case CM_DIALOGKEY:
        // FActive is passed rather than FDefault, so a default button gives up its key while
        // another button has the focus. FCancel is passed as it stands, whatever has the focus.
        if (FCanFocused && ClickOnDialogKey(message, FActive, FCancel))
            return;
        break;
    default: break;
    }
    TscCustomButtonControl::WndProc(message);
}
