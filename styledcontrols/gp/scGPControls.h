/*
 * Declares GDI+ text helpers, option objects and two controls, a button and a panel. The button
 * owns its options, glyph options and badge and hooks one handler into all three: their setters
 * compare, store and notify, and the handler repaints. Getters such as Color read a five-entry
 * array with the state last given to SetState, so the state has to be set before they are read.
 * Scaling writes size fields directly and so skips the notification. The panel keeps its settings
 * in plain members, and its setters repaint, update child controls or realign, depending on the
 * value.
 */
#pragma once
// The kit's GDI+-painted controls: GDI+ text drawing, the per-state button options, and the glyph
// button with its shape, glyph, caption, drop-down arrow, light effect and badge.
#include <array>

#include "scControls.h"
#include "scGPUtils.h"

// scgpRounded also rules the size: TscGPGlyphButton::SetBounds puts the height in place of the
// width for it, so the control stays square.
TAVIN_ENUM(TscGPButtonShapeStyle, scgpRect, scgpRoundedRect, scgpRoundedLeftRight, scgpSegmentedLeft,
           scgpSegmentedLeftRounded, scgpSegmentedRight, scgpSegmentedRightRounded, scgpSegmentedMiddle,
           scgpTabLeft, scgpTabLeftRounded, scgpTabRight, scgpTabRightRounded, scgpTabTop, scgpTabBottom,
           scgpEllipse, scgpRounded, scgpLeftLine, scgpRightLine, scgpTopLine, scgpBottomLine,
           scgpLeftLineMargins, scgpRightLineMargins, scgpTopLineMargins, scgpBottomLineMargins,
           scgpLeftRightLine, scgpTopBottomLine, scgpLeftRoundedLine, scgpTopRoundedLine, scgpRightRoundedLine,
           scgpBottomRoundedLine)
TAVIN_ENUM(TscGPArrowType, scgpatDefault, scgpatModern)

// The GDI+ string format that lays text out as DrawText's flags do: DT_RIGHT keeps the text at the
// right, and DT_LEFT at the left, when DT_RTLREADING makes it read right to left.
std::unique_ptr<fwgdip::TGPStringFormat> GPDrawTextFormat(UINT flags);
// Draws (or with DT_CALCRECT measures into rect) text with GDI+ in the canvas font and colour;
// alpha 0 or less is opaque. graphics and font may be null.
void GPDrawText(fwgdip::TGPGraphics* graphics, fwgdip::TGPFont* font, TCanvas* canvas, TRect& rect,
                const String& text, UINT flags, int alpha);
// Draws image and caption as one block in rect, in the canvas font and its colour. A margin below
// 0 takes no room when the caption is measured. drawFocus and scaleFactor concern the focus
// rectangle around the caption, so they have no effect when the caption is empty.
void GPDrawImageAndText(fwgdip::TGPGraphics* graphics, TCanvas* canvas, const TRect& rect, int margin, int spacing,
                        scControls::TButtonLayout layout, const String& caption, int imageIndex, TCustomImageList* images,
                        bool enabled, bool drawFocus, bool rightToLeftReading, bool noPrefix, double scaleFactor,
                        bool wordWrap, bool endEllipsis, bool centerAlignment);

// Five values in the state order normal, hot, pressed, focused, disabled.
template <class T>
using TscStateValues = std::array<T, 5>;

// A published per-state property: Normal<Name>() ... Disabled<Name>() over one array.
#define TSC_STATE_PROPERTIES(Type, Prefix, Suffix, Array)                                     \
    Type Prefix##Normal##Suffix() const { return Array[scsNormal]; }                        \
    void Set##Prefix##Normal##Suffix(Type v) { SetValue(Array[scsNormal], v); }                \
    Type Prefix##Hot##Suffix() const { return Array[scsHot]; }                              \
    void Set##Prefix##Hot##Suffix(Type v) { SetValue(Array[scsHot], v); }                      \
    Type Prefix##Pressed##Suffix() const { return Array[scsPressed]; }                      \
    void Set##Prefix##Pressed##Suffix(Type v) { SetValue(Array[scsPressed], v); }              \
    Type Prefix##Focused##Suffix() const { return Array[scsFocused]; }                      \
    void Set##Prefix##Focused##Suffix(Type v) { SetValue(Array[scsFocused], v); }              \
    Type Prefix##Disabled##Suffix() const { return Array[scsDisabled]; }                    \
    void Set##Prefix##Disabled##Suffix(Type v) { SetValue(Array[scsDisabled], v); }

// Base of the option objects: a changed value is stored and announced through OnChange.
class TscGPOptionsBase : public TPersistent {
    TAVIN_CLASS(TscGPOptionsBase, TPersistent)
public:
    TNotifyEvent OnChange() const { return FChangeHooks.Event(); }
    void SetOnChange(TNotifyEvent value) { FChangeHooks.SetEvent(value); }
    // The owner's hook, heard before OnChange and kept whatever a form or a program puts there.
    void SetOwnerOnChange(TNotifyEvent value) { FChangeHooks.SetOwnerHook(value); }
    // The state the getters without a state name answer for. SetState is a plain write with no
    // notification, so painting code can set it before reading colours and not start another
    // repaint.
    TscsCtrlState State() const { return FState; }
    void SetState(TscsCtrlState value) { FState = value; }
    bool StyleColors() const { return FStyleColors; }
    // Off, the colour getters return what was set; on, they pass it through the style mapping.
    void SetStyleColors(bool value) { SetValue(FStyleColors, value); }
    // The owning control, for the style mapping.
    TControl* FControl = nullptr;

protected:
    // For setters that store the value themselves and then decide whether the change is worth
    // announcing, as those for the gradient and the arrow thickness do.
    void Changed() { FChangeHooks.Notify(this); }
    // The value is stored before it is announced, so a listener that reads the property sees the
    // new one. An equal value is silent, which also stops a listener that sets the same value
    // again from looping.
    template <class T>
    void SetValue(T& field, T value)
    {
        if (field == value)
            return;
        field = value;
        Changed();
    }
    template <class T>
    T OfState(const TscStateValues<T>& values) const
    {
        return OfCtrlState(values, FState);
    }
    // Mapping happens at each read while the arrays keep the colours as set, so StyleColors can be
    // switched off and on without losing them.
    TColor Mapped(TColor color) const { return FStyleColors ? GetStyleSystemColor(color, FControl) : color; }

    TscsCtrlState FState = scsNormal;
    bool FStyleColors = true;

private:
    TChangeHooks FChangeHooks;
};

// Look of the button body: fill, frame, font and arrow values for each state, plus shape, gradient
// and arrow sizes. Accessors with a state in their name read and write the raw entries; those
// without one give the entry of the current state, with colours mapped to the style. A setter that
// refuses a value does so silently and leaves the old one.
class TscGPButtonOptions : public TscGPOptionsBase {
    TAVIN_PUBLISHED_CLASS(TscGPButtonOptions, TscGPOptionsBase)
public:
    TscGPButtonOptions() = default;
    void Assign(const TPersistent* source) override;

    // These setters go through SetValue, so changing the entry of a state that is not showing
    // notifies as well.
    TSC_STATE_PROPERTIES(TColor, , Color, FColors)
    TSC_STATE_PROPERTIES(TColor, , Color2, FColors2)
    TSC_STATE_PROPERTIES(Byte, , ColorAlpha, FColorAlphas)
    TSC_STATE_PROPERTIES(Byte, , Color2Alpha, FColor2Alphas)
    TSC_STATE_PROPERTIES(TColor, Frame, Color, FFrameColors)
    TSC_STATE_PROPERTIES(Byte, Frame, ColorAlpha, FFrameAlphas)
    TSC_STATE_PROPERTIES(TColor, Font, Color, FFontColors)
    TSC_STATE_PROPERTIES(TColor, Arrow, Color, FArrowColors)
    TSC_STATE_PROPERTIES(Byte, Arrow, ColorAlpha, FArrowAlphas)

    int FrameWidth() const { return FFrameWidth; }
    // 0 and negative widths are ignored, so this setter does not take the frame below 1.
    void SetFrameWidth(int value)
    {
        if (value > 0)
            SetValue(FFrameWidth, value);
    }
    TscGPShapeFillStyle ShapeFillStyle() const { return FShapeFillStyle; }
    void SetShapeFillStyle(TscGPShapeFillStyle value) { SetValue(FShapeFillStyle, value); }
    int ShapeFillGradientAngle() const { return FShapeFillGradientAngle; }
    // Both angle setters share SetGradientValue, which limits the range and stays quiet while the
    // fill is not a gradient.
    void SetShapeFillGradientAngle(int value) { SetGradientValue(FShapeFillGradientAngle, value); }
    int ShapeFillGradientPressedAngle() const { return FShapeFillGradientPressedAngle; }
    void SetShapeFillGradientPressedAngle(int value) { SetGradientValue(FShapeFillGradientPressedAngle, value); }
    Byte ShapeFillGradientColorOffset() const { return FShapeFillGradientColorOffset; }
    void SetShapeFillGradientColorOffset(Byte value);
    int ShapeCornerRadius() const { return FShapeCornerRadius; }
    void SetShapeCornerRadius(int value)
    {
        if (value > 0)
            SetValue(FShapeCornerRadius, value);
    }
    TscGPButtonShapeStyle ShapeStyle() const { return FShapeStyle; }
    void SetShapeStyle(TscGPButtonShapeStyle value) { SetValue(FShapeStyle, value); }
    int ShapeStyleLineSize() const { return FShapeStyleLineSize; }
    // 0 is accepted here and is the initial value, while the corner radius above takes 1 or more.
    void SetShapeStyleLineSize(int value)
    {
        if (value >= 0)
            SetValue(FShapeStyleLineSize, value);
    }
    int ArrowSize() const { return FArrowSize; }
    // 7 is the smallest size accepted. ChangeScale writes the field directly and is not held to
    // this limit.
    void SetArrowSize(int value)
    {
        if (value > 6)
            SetValue(FArrowSize, value);
    }
    int ArrowAreaSize() const { return FArrowAreaSize; }
    // 0 stands for automatic: TscGPGlyphButton::Draw then works the area out from the arrow size
    // and the frame width.
    void SetArrowAreaSize(int value)
    {
        if (value >= 0)
            SetValue(FArrowAreaSize, value);
    }
    TscGPArrowType ArrowType() const { return FArrowType; }
    void SetArrowType(TscGPArrowType value) { SetValue(FArrowType, value); }
    Byte ArrowThickness() const { return FArrowThickness; }
    void SetArrowThickness(Byte value);
    bool ArrowThicknessScaled() const { return FArrowThicknessScaled; }
    // A plain write, because the flag matters at the next ChangeScale and not for the present
    // look.
    void SetArrowThicknessScaled(bool value) { FArrowThicknessScaled = value; }
    bool PressedHotColors() const { return FPressedHotColors; }
    void SetPressedHotColors(bool value) { FPressedHotColors = value; }

    // The values of State.
    TColor Color() const { return Mapped(OfState(FColors)); }
    TColor Color2() const { return Mapped(OfState(FColors2)); }
    TColor FrameColor() const { return Mapped(OfState(FFrameColors)); }
    TColor FontColor() const { return Mapped(OfState(FFontColors)); }
    TColor ArrowColor() const { return Mapped(OfState(FArrowColors)); }
    // Opacities come back as they were set; the style mapping applies to colours.
    Byte ColorAlpha() const { return OfState(FColorAlphas); }
    Byte Color2Alpha() const { return OfState(FColor2Alphas); }
    Byte FrameColorAlpha() const { return OfState(FFrameAlphas); }
    Byte ArrowColorAlpha() const { return OfState(FArrowAlphas); }

    // Direct writes of the scaled sizes (no notification).
    int FFrameWidth = 1;
    int FShapeCornerRadius = 10;
    int FShapeStyleLineSize = 0;
    int FArrowSize = 9;
    int FArrowAreaSize = 0;
    Byte FArrowThickness = 2;

private:
    // Lets the button's constructor fill the private arrays directly, without the notification the
    // public setters would raise for each entry.
    friend class TscGPGlyphButton;
    bool IsShapeFillStyleStored() const { return FShapeFillStyle != scgpsfColor; }
    void SetGradientValue(int& field, int value);

    // Starting values of a free-standing object. TscGPGlyphButton replaces the fill and frame
    // colours, their opacities and the frame width in its constructor, so a change to those here
    // does not show on that button.
    TscStateValues<TColor> FColors{clBtnFace, clBtnFace, clBtnShadow, clBtnFace, clBtnFace};
    TscStateValues<TColor> FColors2{clNone, clNone, clNone, clNone, clNone};
    TscStateValues<Byte> FColorAlphas{255, 255, 255, 255, 255};
    TscStateValues<Byte> FColor2Alphas{255, 255, 255, 255, 255};
    TscStateValues<TColor> FFrameColors{clBtnShadow, clHighlight, clHighlight, clHighlight, clBtnShadow};
    TscStateValues<Byte> FFrameAlphas{255, 255, 255, 255, 255};
    TscStateValues<TColor> FFontColors{clBtnText, clBtnText, clBtnText, clBtnText, clBtnShadow};
    TscStateValues<TColor> FArrowColors{clBtnText, clBtnText, clBtnText, clBtnText, clBtnText};
    // Slightly see-through at rest and with the focus, opaque when hot or pressed, and about half,
    // 125 of 255, when disabled.
    TscStateValues<Byte> FArrowAlphas{200, 255, 255, 200, 125};
    TscGPShapeFillStyle FShapeFillStyle = scgpsfColor;
    int FShapeFillGradientAngle = 90;
    // Points the opposite way to the 90 above, so a gradient drawn with it runs in reverse.
    int FShapeFillGradientPressedAngle = -90;
    Byte FShapeFillGradientColorOffset = 25;
    TscGPButtonShapeStyle FShapeStyle = scgpRect;
    TscGPArrowType FArrowType = scgpatDefault;
    bool FArrowThicknessScaled = false;
    bool FPressedHotColors = false;
};

// Look of the glyph: one kind, thickness and size, with colour and opacity for each state. Its
// State is its own and separate from the one in the button options, so setting one object's state
// does not change what the other returns.
class TscGPGlyphOptions : public TscGPOptionsBase {
    TAVIN_PUBLISHED_CLASS(TscGPGlyphOptions, TscGPOptionsBase)
public:
    TscGPGlyphOptions() = default;
    void Assign(const TPersistent* source) override;

    TSC_STATE_PROPERTIES(TColor, , Color, FColors)
    TSC_STATE_PROPERTIES(Byte, , ColorAlpha, FAlphas)

    TscGPButtonGlyphKind Kind() const { return FKind; }
    void SetKind(TscGPButtonGlyphKind value) { SetValue(FKind, value); }
    Byte Thickness() const { return FThickness; }
    // A thickness of 0 is ignored, so this setter leaves at least 1.
    void SetThickness(Byte value)
    {
        if (value != 0)
            SetValue(FThickness, value);
    }
    bool ThicknessScaled() const { return FThicknessScaled; }
    // Read at the next ChangeScale, like the arrow's flag, so nothing is announced.
    void SetThicknessScaled(bool value) { FThicknessScaled = value; }
    int Size() const { return FSize; }
    // 0 is valid and is the initial value. ChangeScale leaves a 0 alone and scales other sizes
    // with the button.
    void SetSize(int value)
    {
        if (value >= 0)
            SetValue(FSize, value);
    }

    TColor Color() const { return Mapped(OfState(FColors)); }
    Byte ColorAlpha() const { return OfState(FAlphas); }

    // Direct writes of the scaled sizes (no notification).
    Byte FThickness = 2;
    int FSize = 0;

private:
    TscStateValues<TColor> FColors{clBtnText, clBtnText, clBtnText, clBtnText, clBtnText};
    TscStateValues<Byte> FAlphas{200, 255, 255, 255, 100};
    TscGPButtonGlyphKind FKind = scgpbgkPriorArrow;
    bool FThicknessScaled = false;
};

// A small text bubble in the top corner of the button, at the right or, for right-to-left, at the
// left. It has no states and so does not derive from TscGPOptionsBase. Its rule for notifying
// differs too: a change is announced while the badge is visible, or when the visibility itself
// changes.
class TscGPButtonBadge : public TPersistent {
    TAVIN_PUBLISHED_CLASS(TscGPButtonBadge, TPersistent)
public:
    // The badge starts hidden, so a program can fill in text and colours without repaints and show
    // it at the end.
    TscGPButtonBadge();

    // Copies the look and the visibility; a source that is no badge (or none) raises EConvertError.
    void Assign(const TPersistent* source) override;

    TColor Color() const { return FColor; }
    void SetColor(TColor value) { SetVisibleValue(FColor, value); }
    Byte ColorAlpha() const { return FColorAlpha; }
    void SetColorAlpha(Byte value) { SetVisibleValue(FColorAlpha, value); }
    TFont* Font() const { return FFont.get(); }
    // Copies into the badge's own font and leaves value with the caller. FontChanged, attached to
    // that font, takes care of the notification.
    void SetFont(TFont* value) { FFont->Assign(value); }
    const String& Text() const { return FText; }
    void SetText(const String& value) { SetVisibleValue(FText, value); }
    bool Visible() const { return FVisible; }
    void SetVisible(bool value);
    TNotifyEvent OnChange() const { return FChangeHooks.Event(); }
    void SetOnChange(TNotifyEvent value) { FChangeHooks.SetEvent(value); }
    // The owner's hook, heard before OnChange and kept whatever a form or a program puts there.
    void SetOwnerOnChange(TNotifyEvent value) { FChangeHooks.SetOwnerHook(value); }

    // The rectangle of the badge drawn last.
    TRect ControlRect;

private:
    void FontChanged(TObject*);
    // The value is stored whether or not the badge shows, and a hidden badge displays it once it
    // is made visible. The notification is held back while there is nothing to repaint.
    template <class T>
    void SetVisibleValue(T& field, const T& value)
    {
        if (field == value)
            return;
        field = value;
        if (FVisible)
            FChangeHooks.Notify(this);
    }

    TColor FColor = clRed;
    Byte FColorAlpha = 255;
    std::unique_ptr<TFont> FFont;
    String FText;
    bool FVisible = false;
    TChangeHooks FChangeHooks;
};

// Window timer of the pressed light effect.
constexpr UINT_PTR PressedLightTimer = 51;

// A push button with a glyph, an optional caption, a drop-down arrow, a light effect and a badge.
// Draw decides how many clipped passes the face needs and has DrawButton paint them, then adds the
// badge. The input overrides call the base first and add the light effect, while WndProc adds the
// light's timer, the default state and the dialog keys.
class TscGPGlyphButton : public TscCustomButtonControl {
    TAVIN_PUBLISHED_CLASS(TscGPGlyphButton, TscCustomButtonControl)
public:
    explicit TscGPGlyphButton(TComponent* owner);
    ~TscGPGlyphButton() override;

    void WndProc(TMessage& message) override;
    void SetBounds(int left, int top, int width, int height) override;

    TscGPButtonOptions* Options() const { return FOptions.get(); }
    // Copies the values and does not keep the pointer, so value stays with the caller.
    // SetGlyphOptions works the same way.
    void SetOptions(TscGPButtonOptions* value) { FOptions->Assign(value); }
    TscGPGlyphOptions* GlyphOptions() const { return FGlyphOptions.get(); }
    void SetGlyphOptions(TscGPGlyphOptions* value) { FGlyphOptions->Assign(value); }
    TscGPButtonBadge* Badge() const { return FBadge.get(); }
    void SetBadge(TscGPButtonBadge* value);
    bool ScaleFrameWidth() const { return FScaleFrameWidth; }
    void SetScaleFrameWidth(bool value) { FScaleFrameWidth = value; }
    int WidthWithCaption() const { return FWidthWithCaption; }
    // Just stores the width, to be used at the next change of ShowCaption. A width above 0 is
    // scaled with the button; 0 is left alone.
    void SetWidthWithCaption(int value) { FWidthWithCaption = value; }
    int WidthWithoutCaption() const { return FWidthWithoutCaption; }
    void SetWidthWithoutCaption(int value) { FWidthWithoutCaption = value; }
    bool ShowCaption() const { return FShowCaption; }
    void SetShowCaption(bool value);
    bool Default() const { return FDefault; }
    // Stores the flag and no more. FActive, which the hot look and the dialog key test go by,
    // catches up at the next CM_FOCUSCHANGED, provided the button can take the focus.
    void SetDefault(bool value) { FDefault = value; }
    bool Cancel() const { return FCancel; }
    // Passed to ClickOnDialogKey together with FActive, and without effect there while the button
    // cannot take the focus.
    void SetCancel(bool value) { FCancel = value; }
    int ModalResult() const { return FModalResult; }
    void SetModalResult(int value) { FModalResult = value; }
    bool ModalSetting() const { return FModalSetting; }
    void SetModalSetting(bool value) { FModalSetting = value; }
    TColor ColorValue() const { return FColorValue; }
    void SetColorValue(TColor value);
    int TextMargin() const { return FTextMargin; }
    void SetTextMargin(int value) { SetAndRepaint(FTextMargin, value); }
    bool FluentLightEffect() const { return FFluentLightEffect; }
    void SetFluentLightEffect(bool value);
    // Published here under the base's names.
    void SetTransparentBackground(bool value) override;

    // Worked out from the flags at each call and not cached, so code that changes one of the flags
    // needs to ask for a repaint but has no state to update.
    TscsCtrlState GetCtrlState() const override;
    // Paints the state it is given without asking GetCtrlState. An open split menu is the
    // exception: its two parts are painted hot and pressed whatever state says.
    void Draw(TCanvas* canvas, TscsCtrlState state) override;
    void DoMouseLeave() override;
    bool CanAnimateFocused() const override { return FCanFocused; }
    void UpdateGroup() override { ReleaseGroup<TscGPGlyphButton>(); }
    // Goes through ButtonClick, so the modal result applies to the accelerator key as well.
    void DoAcceleratorClick() override { ButtonClick(); }
    void ButtonClick() override { ClickWithModalResult(FModalSetting, FModalResult); }

protected:
    void Loaded() override;
    void ChangeScale(int m, int d, bool isDpiChange) override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    // The face in one pass: body, light, frame and arrow, then (with drawContent) glyph and caption.
    void DrawButton(TCanvas* canvas, TscsCtrlState state, bool dividerOnly, bool drawContent);
    void DrawBadge(TCanvas* canvas);

private:
    // Badge, options and glyph options share this handler, so the sender is ignored and the whole
    // button is repainted. The bounds are not touched.
    void OptionsChanged(TObject*) { RePaintControl(); }
    // Ends a running pressed light and its timer.
    void StopPressedLight();
    // A split button whose arrow part opens a popup menu or a custom drop-down.
    bool SplitPainted() const { return FSplitButton && (FDropDownMenu || FCustomDropDown); }
    scControls::TButtonLayout EffectiveLayout() const;
    // The parts of DrawButton. The arrow takes its room from the content rectangle.
    void DrawLightEffect(fwgdip::TGPGraphics& g, const fwgdip::TGPRectF& fillRect, const fwgdip::TGPGraphicsPath* clip);
    // content is a reference because the arrow's room is taken off it. The content has to be drawn
    // afterwards, with what is left.
    void DrawArrow(fwgdip::TGPGraphics& g, TRect& content);
    // Takes content by value, so dividing it between glyph and caption does not reach the caller's
    // rectangle.
    void DrawContent(TCanvas* canvas, fwgdip::TGPGraphics& g, TRect content, TscsCtrlState state);
    void DrawGlyph(fwgdip::TGPGraphics& g, const TRect& square, scControls::TButtonLayout layout);
    void DrawCaption(TCanvas* canvas, fwgdip::TGPGraphics& g, TRect rect, scControls::TButtonLayout layout,
                     TscsCtrlState state);

    // The button owns these three objects, and they point back to it through a handler or
    // FControl, so none of them may be kept beyond the button's life.
    std::unique_ptr<TscGPButtonBadge> FBadge;
    std::unique_ptr<TscGPButtonOptions> FOptions;
    std::unique_ptr<TscGPGlyphOptions> FGlyphOptions;
    bool FScaleFrameWidth = true;
    int FWidthWithCaption = 0;
    int FWidthWithoutCaption = 0;
    bool FShowCaption = false;
    // What the dialog key test goes by. It is kept apart from FDefault and follows it when the
    // focus changes.
    bool FActive = false;
    bool FDefault = false;
    bool FCancel = false;
    int FModalResult = 0;
    bool FModalSetting = false;
    TColor FColorValue = clRed;
    int FTextMargin = -1;
    // Last pointer position noted for the light. It is updated while the light effect is on, so it
    // may be out of date right after the effect is switched on.
    int FMouseX = 0;
    int FMouseY = 0;
    // True from the press until StopPressedLight, that is, while the timer runs. It does not tell
    // whether the mouse button is still held, since letting go does not clear it.
    bool FMouseLDown = false;
    bool FFluentLightEffect = false;
    // Step of the pressed light, from 0 to 11. It is reset by the next press and not when the
    // light ends, which is why MouseMove tests it together with FMouseLDown.
    Byte FFluentLightPressedEffectAmount = 0;
};

TAVIN_ENUM(TscGPPanelBGStyle, gppbsColor, gppbsFormBackground)
TAVIN_ENUM(TscGPPanelFrameSide, gppfsLeft, gppfsTop, gppfsRight, gppfsBottom)
using TscGPPanelFrameSides = TSet<TscGPPanelFrameSide>;

// A container painted with GDI+: a solid or gradient fill with alpha, optionally rounded, a frame on
// chosen sides, wallpaper, custom image and caption, content margins, form dragging and resize grips.
class TscGPPanel : public TscCustomControl {
    TAVIN_PUBLISHED_CLASS(TscGPPanel, TscCustomControl)
public:
    explicit TscGPPanel(TComponent* owner);
    ~TscGPPanel() override;

    void WndProc(TMessage& message) override;

    TscGPPanelBGStyle BackgroundStyle() const { return FBackgroundStyle; }
    void SetBackgroundStyle(TscGPPanelBGStyle value);
    TscGPPanelFrameSides FrameSides() const { return FFrameSides; }
    // The sides affect the layout of the children, so a change realigns them as well as
    // repainting.
    void SetFrameSides(TscGPPanelFrameSides value) { SetAndRealign(FFrameSides, value); }
    bool ShowCaption() const { return FShowCaption; }
    void SetShowCaption(bool value) { SetAndRepaint(FShowCaption, value); }
    TscGlowEffect* CaptionGlowEffect() const { return FCaptionGlowEffect.get(); }
    // Copies into the panel's own glow object; value stays with the caller.
    void SetCaptionGlowEffect(TscGlowEffect* value) { FCaptionGlowEffect->Assign(value); }
    bool ScaleFrameWidth() const { return FScaleFrameWidth; }
    void SetScaleFrameWidth(bool value) { FScaleFrameWidth = value; }
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment value) { SetAndRepaint(FAlignment, value); }
    bool Sizeable() const { return FSizeable; }
    void SetSizeable(bool value);
    Byte FrameColorAlpha() const { return FFrameColorAlpha; }
    void SetFrameColorAlpha(Byte value) { SetAndRepaint(FFrameColorAlpha, value); }
    Byte FillColorAlpha() const { return FFillColorAlpha; }
    void SetFillColorAlpha(Byte value) { SetAndUpdate(FFillColorAlpha, value); }
    int FrameWidth() const { return FFrameWidth; }
    void SetFrameWidth(int value);
    TColor FillColor() const { return FFillColor; }
    void SetFillColor(TColor value) { SetAndUpdate(FFillColor, value); }
    TColor FillColor2() const { return FFillColor2; }
    void SetFillColor2(TColor value) { SetAndUpdate(FFillColor2, value); }
    TColor FrameColor() const { return FFrameColor; }
    void SetFrameColor(TColor value) { SetAndRepaint(FFrameColor, value); }
    int FrameRadius() const { return FFrameRadius; }
    void SetFrameRadius(int value);
    TscGPShapeFillStyle FillStyle() const { return FFillStyle; }
    void SetFillStyle(TscGPShapeFillStyle value) { SetAndUpdate(FFillStyle, value); }
    int FillGradientAngle() const { return FFillGradientAngle; }
    void SetFillGradientAngle(int value);
    Byte FillGradientBeginAlpha() const { return FFillGradientBeginAlpha; }
    void SetFillGradientBeginAlpha(Byte value) { SetGradientValue(FFillGradientBeginAlpha, value); }
    Byte FillGradientEndAlpha() const { return FFillGradientEndAlpha; }
    void SetFillGradientEndAlpha(Byte value) { SetGradientValue(FFillGradientEndAlpha, value); }
    Byte FillGradientBeginColorOffset() const { return FFillGradientBeginColorOffset; }
    void SetFillGradientBeginColorOffset(Byte value);
    Byte FillGradientEndColorOffset() const { return FFillGradientEndColorOffset; }
    void SetFillGradientEndColorOffset(Byte value);
    bool DragForm() const { return FDragForm; }
    // Stored without a repaint, because dragging does not show in the painted surface.
    void SetDragForm(bool value) { FDragForm = value; }
    bool DragTopForm() const { return FDragTopForm; }
    void SetDragTopForm(bool value) { FDragTopForm = value; }
    TscCustomImageCollection* Wallpapers() const { return FWallpapers; }
    void SetWallpapers(TscCustomImageCollection* value);
    int WallpaperIndex() const { return FWallpaperIndex; }
    // Stored without a range check, so the index may be one the collection does not have; it
    // starts at -1.
    void SetWallpaperIndex(int value) { SetAndUpdate(FWallpaperIndex, value); }
    TscCustomImageCollection* CustomImages() const { return FCustomImages; }
    void SetCustomImages(TscCustomImageCollection* value);
    int CustomImageIndex() const { return FCustomImageIndex; }
    void SetCustomImageIndex(int value) { SetAndUpdate(FCustomImageIndex, value); }
    int ContentMarginLeft() const { return FContentMarginLeft; }
    // The four content margins take 0 or more, because SetAndRealign ignores a negative value.
    void SetContentMarginLeft(int value) { SetAndRealign(FContentMarginLeft, value); }
    int ContentMarginRight() const { return FContentMarginRight; }
    void SetContentMarginRight(int value) { SetAndRealign(FContentMarginRight, value); }
    int ContentMarginTop() const { return FContentMarginTop; }
    void SetContentMarginTop(int value) { SetAndRealign(FContentMarginTop, value); }
    int ContentMarginBottom() const { return FContentMarginBottom; }
    void SetContentMarginBottom(int value) { SetAndRealign(FContentMarginBottom, value); }
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool value) { SetAndRepaint(FWordWrap, value); }
    void SetTransparentBackground(bool value) override;

    // The area of the child controls within rect (the client rectangle).
    virtual void AdjustClientRect(TRect& rect) const;
    void DrawCapturedBackground(TCanvas* canvas) override;
    void Draw(TCanvas* canvas, TscsCtrlState state) override;
    // Virtual so that a derived panel can show a text other than Caption without changing the
    // property.
    virtual String GetCaptionText() const { return Caption(); }
    virtual TColor GetCaptionColor() const;
    // The grip under the point: 0, or the hit-test code of a resize edge or corner.
    int GripAt(int x, int y) const;

protected:
    // Wallpapers and custom images are separate components held by raw pointer, and this call is
    // how a component learns that one of them is being removed.
    void Notification(TComponent* component, TOperation operation) override;
    void CreateParams(TCreateParams& params) override;
    void ChangeScale(int m, int d, bool isDpiChange) override;
    void AlignControls(TControl* control, TRect& rect) override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    void EndLostPress() override;

private:
    // For values that show on the panel's own surface and leave its children as they are. An equal
    // value does nothing.
    template <class T>
    void SetAndRepaint(T& field, T value)
    {
        if (field == value)
            return;
        field = value;
        RePaintControl();
    }
    // For values that change the surface beneath the children, such as fill and wallpaper: after
    // the panel's repaint the child controls are updated too, so that they do not go on showing
    // the old background.
    template <class T>
    void SetAndUpdate(T& field, T value)
    {
        if (field == value)
            return;
        field = value;
        RePaintControl();
        UpdateControls();
    }
    // For sizes that move the children. T{} is 0 for the int margins, so a value of -1 is ignored
    // and the old margin stays. The field is stored before Realign so that the new layout is
    // worked out with it.
    template <class T>
    void SetAndRealign(T& field, T value)
    {
        if (field == value || value < T{})
            return;
        field = value;
        RePaintControl();
        Realign();
    }
    // Chosen over the template for a set of sides, since a plain function wins when both match
    // exactly. The set thus skips the test against T{}, which makes sense for numbers alone.
    void SetAndRealign(TscGPPanelFrameSides& field, TscGPPanelFrameSides value)
    {
        if (field == value)
            return;
        field = value;
        RePaintControl();
        Realign();
    }
    void SetGradientValue(Byte& field, Byte value);
    void GlowChanged(TObject*);
    void ResizeBy(int x, int y);
    void UpdateGrip(int x, int y);

    TscGPPanelBGStyle FBackgroundStyle = gppbsColor;
    TscGPPanelFrameSides FFrameSides{gppfsLeft, gppfsTop, gppfsRight, gppfsBottom};
    bool FShowCaption = false;
    std::unique_ptr<TscGlowEffect> FCaptionGlowEffect;
    bool FScaleFrameWidth = true;
    TAlignment FAlignment = taCenter;
    TscGlowCache FGlow;
    bool FSizeable = false;
    bool FResizing = false;
    Byte FFrameColorAlpha = 255;
    // 150 of 255 is about three fifths opaque, so a new panel lets some of what lies behind it
    // show through.
    Byte FFillColorAlpha = 150;
    int FFrameWidth = 2;
    TColor FFillColor = clBtnFace;
    TColor FFillColor2 = clNone;
    TColor FFrameColor = clBtnShadow;
    int FFrameRadius = 0;
    TscGPShapeFillStyle FFillStyle = scgpsfColor;
    int FFillGradientAngle = 90;
    Byte FFillGradientBeginAlpha = 255;
    Byte FFillGradientEndAlpha = 255;
    Byte FFillGradientBeginColorOffset = 25;
    Byte FFillGradientEndColorOffset = 25;
    bool FDragForm = false;
    bool FDragTopForm = true;
    TscFormDrag FDrag;
    TPoint FDownP;
    int FHitTest = 0;
    TCursor FSaveCursor = crDefault;
    TscCustomImageCollection* FWallpapers = nullptr;
    TscCustomImageCollection* FCustomImages = nullptr;
    int FWallpaperIndex = -1;
    int FCustomImageIndex = -1;
    int FContentMarginLeft = 0;
    int FContentMarginRight = 0;
    int FContentMarginTop = 0;
    int FContentMarginBottom = 0;
    bool FWordWrap = false;
};

// Registers the kit's GDI+ control classes for form resources.
void scGPControlsInitialize();
// Being inline, this is one and the same object however many source files include the header. It
// pairs the unit's name with its initialize function, and the third slot stays null.
inline constexpr TUnitStep scGPControlsUnit{"scGPControls", &scGPControlsInitialize, nullptr};
