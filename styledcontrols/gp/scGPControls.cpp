// GDI+ text drawing, the button options and the glyph button.
#include "scGPControls.h"

#include "Forms.h"
#include "Math.h"

using namespace scControls;

using fwgdip::ARGB;
using fwgdip::TGPGraphics;
using fwgdip::TGPRectF;
using fwgdip::TGPFont;
using fwgdip::TGPStringFormat;
using fwgdip::TGPSolidBrush;
using fwgdip::TGPGraphicsPath;
using namespace Gdiplus;

// Per-state values are published five at a time through the macro below, so a new one needs one
// line here and a TSC_STATE_PROPERTIES line with the same prefix and suffix in the class.
TAVIN_PUBLISHED(TscGPButtonOptions)
{
// Puts the state name between prefix and suffix, the same scheme TSC_STATE_PROPERTIES uses for the
// accessors. The last line carries no semicolon because the use supplies it. Both option classes
// need the macro, so it is undefined after the second.
#define TSC_PUBLISH_STATES(Type, Prefix, Suffix)                                                   \
    TAVIN_PROPERTY(Type, Prefix##Normal##Suffix);                                                 \
    TAVIN_PROPERTY(Type, Prefix##Hot##Suffix);                                                    \
    TAVIN_PROPERTY(Type, Prefix##Pressed##Suffix);                                                \
    TAVIN_PROPERTY(Type, Prefix##Focused##Suffix);                                                \
    TAVIN_PROPERTY(Type, Prefix##Disabled##Suffix)
    // The empty argument leaves the prefix out: this line publishes NormalColor, HotColor,
    // PressedColor, FocusedColor and DisabledColor, while the Frame line further down gives
    // FrameNormalColor and so on.
    TSC_PUBLISH_STATES(TColor, , Color);
    TSC_PUBLISH_STATES(TColor, , Color2);
    TSC_PUBLISH_STATES(Byte, , ColorAlpha);
    TSC_PUBLISH_STATES(Byte, , Color2Alpha);
    TSC_PUBLISH_STATES(TColor, Frame, Color);
    TSC_PUBLISH_STATES(Byte, Frame, ColorAlpha);
    TSC_PUBLISH_STATES(TColor, Font, Color);
    TSC_PUBLISH_STATES(TColor, Arrow, Color);
    TSC_PUBLISH_STATES(Byte, Arrow, ColorAlpha);
    TAVIN_PROPERTY(int, FrameWidth);
    // IsShapeFillStyleStored answers false while the style is still scgpsfColor, the value a new
    // object starts with.
    TAVIN_PROPERTY(TscGPShapeFillStyle, ShapeFillStyle).Stored(&TscGPButtonOptions::IsShapeFillStyleStored);
    TAVIN_PROPERTY(int, ShapeFillGradientAngle);
    TAVIN_PROPERTY(int, ShapeFillGradientPressedAngle);
    TAVIN_PROPERTY(Byte, ShapeFillGradientColorOffset);
    TAVIN_PROPERTY(int, ShapeCornerRadius);
    TAVIN_PROPERTY(TscGPButtonShapeStyle, ShapeStyle);
    TAVIN_PROPERTY(int, ShapeStyleLineSize);
    TAVIN_PROPERTY(int, ArrowSize);
    TAVIN_PROPERTY(int, ArrowAreaSize);
    TAVIN_PROPERTY(TscGPArrowType, ArrowType);
    TAVIN_PROPERTY(Byte, ArrowThickness);
    TAVIN_PROPERTY(bool, ArrowThicknessScaled);
    TAVIN_PROPERTY(bool, StyleColors);
    TAVIN_PROPERTY(bool, PressedHotColors);
    TAVIN_PROPERTY(TNotifyEvent, OnChange);
}

TAVIN_PUBLISHED(TscGPGlyphOptions)
{
    TSC_PUBLISH_STATES(TColor, , Color);
    TSC_PUBLISH_STATES(Byte, , ColorAlpha);
    TAVIN_PROPERTY(TscGPButtonGlyphKind, Kind);
    TAVIN_PROPERTY(Byte, Thickness);
    TAVIN_PROPERTY(bool, ThicknessScaled);
    TAVIN_PROPERTY(int, Size);
    TAVIN_PROPERTY(bool, StyleColors);
    TAVIN_PROPERTY(TNotifyEvent, OnChange);
#undef TSC_PUBLISH_STATES
}

// OnChange and ControlRect are left out of the list: the first is for code, and the second is a
// result written by DrawBadge, not a setting.
TAVIN_PUBLISHED(TscGPButtonBadge)
{
    TAVIN_PROPERTY(TColor, Color);
    TAVIN_PROPERTY(Byte, ColorAlpha);
    TAVIN_PROPERTY(TFont*, Font);
    TAVIN_PROPERTY(String, Text);
    TAVIN_PROPERTY(bool, Visible);
}

TAVIN_PUBLISHED(TscGPGlyphButton)
{
    TAVIN_PROPERTY(bool, Animation);
    TAVIN_PROPERTY(TscArrowDirection, ArrowDirection).Default(scadDefault);
    TAVIN_PROPERTY(TscArrowPosition, ArrowPosition).Default(scapRight);
    // The setters of Badge, Options and GlyphOptions copy with Assign into objects the button
    // owns, so the source stays with the caller.
    TAVIN_PROPERTY(TscGPButtonBadge*, Badge);
    TAVIN_PROPERTY(TscGPButtonOptions*, Options);
    TAVIN_PROPERTY(TscGPGlyphOptions*, GlyphOptions);
    TAVIN_PROPERTY(String, Caption);
    TAVIN_PROPERTY(bool, CaptionCenterAlignment);
    TAVIN_PROPERTY(bool, CustomDropDown);
    TAVIN_PROPERTY(bool, SplitButton);
    TAVIN_PROPERTY(bool, RepeatClick);
    TAVIN_PROPERTY(int, RepeatClickInterval);
    TAVIN_PROPERTY(bool, ShowGalleryMenuFromTop);
    TAVIN_PROPERTY(bool, ShowGalleryMenuFromRight);
    TAVIN_PROPERTY(bool, Down);
    TAVIN_PROPERTY(bool, AllowAllUp);
    TAVIN_PROPERTY(bool, ToggleMode);
    TAVIN_PROPERTY(bool, CanFocused);
    TAVIN_PROPERTY(bool, ShowMenuArrow);
    TAVIN_PROPERTY(bool, ShowFocusRect);
    TAVIN_PROPERTY(bool, WordWrap).Default(true);
    TAVIN_PROPERTY(TscDrawTextMode, DrawTextMode);
    TAVIN_PROPERTY(bool, FluentLightEffect);
    TAVIN_PROPERTY(TButtonLayout, Layout);
    TAVIN_PROPERTY(bool, TransparentBackground);
    TAVIN_PROPERTY(TColor, ColorValue);
    TAVIN_PROPERTY(bool, Default).Default(false);
    TAVIN_PROPERTY(bool, Cancel).Default(false);
    TAVIN_PROPERTY(bool, ModalSetting).Default(false);
    TAVIN_PROPERTY(int, ModalResult).Default(0);
    TAVIN_PROPERTY(int, TextMargin);
    // The declared default has to agree with the initial value of FScaleFrameWidth, which is true,
    // so change the two together.
    TAVIN_PROPERTY(bool, ScaleFrameWidth).Default(true);
    TAVIN_PROPERTY(int, WidthWithCaption);
    TAVIN_PROPERTY(int, WidthWithoutCaption);
    TAVIN_PROPERTY(bool, ShowCaption).Default(false);
    TAVIN_PROPERTY(int, GroupIndex);
    TAVIN_PROPERTY(TPopupMenu*, DropDownMenu);
    TAVIN_PROPERTY(TscGalleryMenu*, GalleryMenu);
    TAVIN_PROPERTY(TNotifyEvent, OnClick);
    TAVIN_PROPERTY(TNotifyEvent, OnDropDown);
    TAVIN_PROPERTY(TscButtonCloseUpEvent, OnCloseUp);
}

// A control class added to this unit belongs in this list too, or a form resource that names it
// finds no registered class.
void scGPControlsInitialize() { RegisterClasses({TscGPGlyphButton::StaticClass(), TscGPPanel::StaticClass()}); }

// ---------------------------------------------------------------------------------------------

namespace {

// A graphics object on the canvas, or the given one with its pixel-offset mode put back afterwards.
class TTextGraphics {
public:
    // A given object has its mode remembered before it is changed, so Restore has a value to go
    // back to. Without one, the class makes and owns an object on the canvas handle, which needs
    // no restoring.
    TTextGraphics(TGPGraphics* given, TCanvas* canvas) : FGiven(given)
    {
        if (FGiven) {
            FOldMode = FGiven->GetPixelOffsetMode();
            // A caller may have set a half-pixel offset for its shapes, as DrawBadge does; without
            // this line that offset would apply to the text as well.
            FGiven->SetPixelOffsetMode(PixelOffsetModeDefault);
        } else {
            FOwn = std::make_unique<TGPGraphics>(canvas->Handle());
        }
        Get().SetTextRenderingHint(TextRenderingHintAntiAlias);
    }
    // Restoring here covers the early return of GPDrawText after measuring as well as its normal
    // end.
    ~TTextGraphics() { Restore(); }
    // A copy would carry a second duty to restore the mode and could put it back at the wrong
    // moment.
    TTextGraphics(const TTextGraphics&) = delete;
    TTextGraphics& operator=(const TTextGraphics&) = delete;
    TGPGraphics& Get() { return FGiven ? *FGiven : *FOwn; }
    // May be called early, as GPDrawImageAndText does. FRestored then makes the destructor's call
    // do nothing, so a mode set on the object in between is kept.
    void Restore()
    {
        if (FGiven && !FRestored) {
            FGiven->SetPixelOffsetMode(FOldMode);
            FRestored = true;
        }
    }

private:
    TGPGraphics* FGiven;
    std::unique_ptr<TGPGraphics> FOwn;
    PixelOffsetMode FOldMode = PixelOffsetModeDefault;
    bool FRestored = false;
};

// alignment names a side, near for the left; a right-to-left format takes its near edge for the
// right one, so the sides swap there to keep the text on the side named.
std::unique_ptr<TGPStringFormat> MakeFormat(bool wrap, bool rightToLeft, bool noPrefix, StringAlignment alignment,
                                            bool ellipsis, bool verticalCenter)
{
    // Example: DT_RIGHT with DT_RTLREADING arrives as far and becomes near, and near in a
    // right-to-left format is the right edge. Centre has no side and stays.
    if (rightToLeft && alignment != StringAlignmentCenter)
        alignment = alignment == StringAlignmentNear ? StringAlignmentFar : StringAlignmentNear;
    // NoClip lets parts of glyphs that reach past the layout rectangle be drawn instead of being
    // cut at its edge.
    INT flags = StringFormatFlagsNoClip;
    if (!wrap)
        flags |= StringFormatFlagsNoWrap;
    if (rightToLeft)
        flags |= StringFormatFlagsDirectionRightToLeft;
    auto format = std::make_unique<TGPStringFormat>(flags);
    format->SetTrimming(ellipsis ? StringTrimmingEllipsisCharacter : StringTrimmingNone);
    // HotkeyPrefixShow hides an ampersand and underlines the character after it; with noPrefix
    // ampersands are drawn as ordinary text.
    format->SetHotkeyPrefix(noPrefix ? HotkeyPrefixNone : HotkeyPrefixShow);
    format->SetAlignment(alignment);
    if (verticalCenter)
        format->SetLineAlignment(StringAlignmentCenter);
    return format;
}

} // namespace

// The caller owns the returned format. DT_VCENTER centres wrapped text here too, whereas DrawText
// honours it for single lines.
std::unique_ptr<TGPStringFormat> GPDrawTextFormat(UINT flags)
{
    // DT_RIGHT is tested first, so it wins when DT_CENTER is set as well. DT_LEFT is 0 and cannot
    // be tested; it is the case left over.
    const StringAlignment alignment = (flags & DT_RIGHT)    ? StringAlignmentFar
                                      : (flags & DT_CENTER) ? StringAlignmentCenter
                                                            : StringAlignmentNear;
    return MakeFormat(flags & DT_WORDBREAK, flags & DT_RTLREADING, flags & DT_NOPREFIX, alignment,
                      flags & DT_END_ELLIPSIS, flags & DT_VCENTER);
}

void GPDrawText(TGPGraphics* graphics, TGPFont* font, TCanvas* canvas, TRect& rect, const String& text, UINT flags,
                int alpha)
{
    // Empty text returns before a graphics object or font is made. When measuring, Left and Top
    // become 0 as well, while measured text keeps them.
    if (text.empty()) {
        if (flags & DT_CALCRECT)
            rect = ::Rect(0, 0, 0, 0);
        return;
    }
    TTextGraphics g(graphics, canvas);
    // Keeps a font made here alive until the function returns; a font passed in stays the
    // caller's.
    std::unique_ptr<TGPFont> own;
    if (!font) {
        own = std::make_unique<TGPFont>(canvas->Handle(), canvas->Font()->Handle());
        font = own.get();
    }
    auto format = GPDrawTextFormat(flags);
    const TGPRectF layout = RectToGPRect(rect);
    // The incoming rect bounds the measurement, so with DT_WORDBREAK its width decides where lines
    // break. Right and Bottom alone are written: a rect at 10, 5 and a measured size of 41.6 by
    // 15.2 give Right 52 and Bottom 20.
    if (flags & DT_CALCRECT) {
        TGPRectF measured;
        g.Get().MeasureString(text, *font, layout, format.get(), measured);
        rect.Right = rect.Left + RoundToInt(measured.Width);
        rect.Bottom = rect.Top + RoundToInt(measured.Height);
        return;
    }
    TGPSolidBrush brush(ColorToGPColor(canvas->Font()->Color(), Byte(alpha <= 0 ? 255 : alpha)));
    g.Get().DrawString(text, *font, layout, format.get(), brush);
}

// The caption is measured first because CalcContentLayout needs its size to place image and text.
// Then come the text, the focus rectangle and last the image.
void GPDrawImageAndText(TGPGraphics* graphics, TCanvas* canvas, const TRect& rect, int margin, int spacing,
                        TButtonLayout layout, const String& caption, int imageIndex, TCustomImageList* images,
                        bool enabled, bool drawFocus, bool rightToLeftReading, bool noPrefix, double scaleFactor,
                        bool wordWrap, bool endEllipsis, bool centerAlignment)
{
    TTextGraphics g(graphics, canvas);
    // The image list is asked for its size and drawn from only when hasImage is true, so an index
    // that is not valid simply means no image.
    const bool hasImage = IsImageIndexValid(images, imageIndex);
    const int gw = hasImage ? images->Width() : 0, gh = hasImage ? images->Height() : 0;
    // Spacing separates image and caption, so it drops to 0 when either is absent; the branch for
    // an empty caption below does the same.
    if (!hasImage)
        spacing = 0;
    const bool vertical = layout == blGlyphTop || layout == blGlyphBottom;
    std::unique_ptr<TGPFont> font;
    std::unique_ptr<TGPStringFormat> format;
    int tw = 0, th = 0;
    if (!caption.empty()) {
        font = std::make_unique<TGPFont>(canvas->Handle(), canvas->Font()->Handle());
        format = MakeFormat(wordWrap, rightToLeftReading, noPrefix,
                            vertical || centerAlignment ? StringAlignmentCenter : StringAlignmentNear, endEllipsis,
                            true);
        TGPRectF box(0, 0, float(rect.Width()), float(rect.Height()));
        // The caption gets what the image leaves free. In a rect 100 wide, with an image 16 wide
        // beside the text, spacing 4 and margin -1, the box is 80 wide: a negative margin takes no
        // room.
        if (vertical)
            box.Height -= float(spacing + gh);
        else
            box.Width -= float(spacing + gw + (margin > 0 ? margin : 0));
        TGPRectF measured;
        g.Get().MeasureString(caption, *font, box, format.get(), measured);
        // Two pixels of slack keep rounding from making the box smaller than the text, which could
        // wrap or trim it. The shift by 1 further down puts the text in the middle of that slack
        // when it stands beside the image.
        tw = RoundToInt(measured.Width + 2);
        th = RoundToInt(measured.Height + 2);
    } else {
        spacing = 0;
    }
    canvas->Brush()->SetStyle(bsClear);
    int gx = 0, gy = 0, tx = 0, ty = 0;
    // Fills gx, gy, tx and ty. Mind the argument order: y comes before x, th before tw, and gh
    // stands at the end, far from gw.
    CalcContentLayout(static_cast<int>(layout), rect, gw, gy, gx, ty, tx, margin, spacing, th, tw, gh);
    if (!caption.empty()) {
        TRect textRect = Bounds(tx, ty, tw, th);
        const bool horizontal = layout == blGlyphLeft || layout == blGlyphRight;
        // With an ellipsis the text is held to the room really free: no further than the right
        // edge of rect and 4 pixels clear of the image. An image at gx 5 that is 16 wide keeps the
        // text's left edge at 25 or more.
        if (endEllipsis && horizontal) {
            textRect.Right = Min(textRect.Right, rect.Right);
            if (hasImage && layout == blGlyphLeft)
                textRect.Left = Max(textRect.Left, gx + gw + 4);
            if (hasImage && layout == blGlyphRight && textRect.Right > gx - 4)
                textRect.Right = gx - 4;
        }
        TGPRectF r = RectToGPRect(textRect);
        if (horizontal) {
            r.X += 1;
            r.Y += 1;
        }
        TGPSolidBrush brush(ColorToGPColor(canvas->Font()->Color(), 255));
        g.Get().DrawString(caption, *font, r, format.get(), brush);
        // The focus rectangle is drawn in the caller's own pixel-offset mode, so the mode goes
        // back now and not at the end of the scope.
        g.Restore();
        if (drawFocus)
            GPDrawFocusRect(g.Get(), RectToGPRect(textRect), ColorToGPColor(canvas->Font()->Color(), 255),
                            scaleFactor);
    }
    // Stands outside the caption block so that an image without a caption is drawn too.
    if (hasImage)
        DrawImageListImage(canvas, gx, gy, images, imageIndex, enabled, scdifGPCaption);
}

// ---------------------------------------------------------------------------------------------

void TscGPButtonOptions::Assign(const TPersistent* source)
{
    // A null source and one of another class both come out of the cast as null and are left to the
    // base.
    const auto* o = dynamic_cast<const TscGPButtonOptions*>(source);
    if (!o) {
        TscGPOptionsBase::Assign(source);
        return;
    }
    FColors = o->FColors;
    FFrameColors = o->FFrameColors;
    FFrameWidth = o->FFrameWidth;
    FFontColors = o->FFontColors;
    FColorAlphas = o->FColorAlphas;
    FFrameAlphas = o->FFrameAlphas;
    FShapeStyle = o->FShapeStyle;
    FShapeCornerRadius = o->FShapeCornerRadius;
    FArrowSize = o->FArrowSize;
    FArrowAreaSize = o->FArrowAreaSize;
    FShapeFillStyle = o->FShapeFillStyle;
    FStyleColors = o->FStyleColors;
    FArrowColors = o->FArrowColors;
    FArrowAlphas = o->FArrowAlphas;
    FShapeStyleLineSize = o->FShapeStyleLineSize;
}

// Serves both gradient angles. A value outside -360 to 360 is ignored and the old angle stays. A
// valid one is stored under every fill style but announced just for the gradient style, so it
// takes effect when that style is chosen later.
void TscGPButtonOptions::SetGradientValue(int& field, int value)
{
    if (value < -360 || value > 360 || field == value)
        return;
    field = value;
    if (FShapeFillStyle == scgpsfGradient)
        Changed();
}

void TscGPButtonOptions::SetShapeFillGradientColorOffset(Byte value)
{
    if (FShapeFillGradientColorOffset == value)
        return;
    FShapeFillGradientColorOffset = value;
    if (FShapeFillStyle == scgpsfGradient)
        Changed();
}

void TscGPButtonOptions::SetArrowThickness(Byte value)
{
    // Thickness 0 is refused and the old value stays. With another arrow type the new value is
    // kept silently; choosing the modern type later notifies through its own setter.
    if (value == 0 || FArrowThickness == value)
        return;
    FArrowThickness = value;
    if (FArrowType == scgpatModern)
        Changed();
}

void TscGPGlyphOptions::Assign(const TPersistent* source)
{
    const auto* o = dynamic_cast<const TscGPGlyphOptions*>(source);
    if (!o) {
        TscGPOptionsBase::Assign(source);
        return;
    }
    FColors = o->FColors;
    FAlphas = o->FAlphas;
    FStyleColors = o->FStyleColors;
    FKind = o->FKind;
    FThickness = o->FThickness;
}

TscGPButtonBadge::TscGPButtonBadge() : FFont(std::make_unique<TFont>())
{
    // The font gets its initial look before the handler is attached, so these calls notify nobody.
    // The negative height means 11 pixels of character height, without the leading.
    FFont->SetName(u"Tahoma");
    FFont->SetStyle({fsBold});
    FFont->SetColor(clWhite);
    FFont->SetHeight(-11);
    FFont->SetOnChange(MakeHandler<&TscGPButtonBadge::FontChanged>(this));
}

// The badge's own font calls this when it changes. A hidden badge stays silent, the rule
// SetVisibleValue follows for the other values.
void TscGPButtonBadge::FontChanged(TObject*)
{
    if (FVisible)
        FChangeHooks.Notify(this);
}

void TscGPButtonBadge::Assign(const TPersistent* source)
{
    const auto* badge = dynamic_cast<const TscGPButtonBadge*>(source);
    if (!badge) {
        TPersistent::Assign(source);
        return;
    }
    // SetVisible comes last on purpose: when a hidden badge copies a visible one, the values
    // before it change silently and a single notification follows with everything in place.
    SetColor(badge->FColor);
    SetColorAlpha(badge->FColorAlpha);
    SetFont(badge->FFont.get());
    SetText(badge->FText);
    SetVisible(badge->FVisible);
}

// Notifies in both directions and not just while visible, because hiding the badge needs a repaint
// as much as showing it.
void TscGPButtonBadge::SetVisible(bool value)
{
    if (FVisible == value)
        return;
    FVisible = value;
    FChangeHooks.Notify(this);
}

// ---------------------------------------------------------------------------------------------

TscGPGlyphButton::TscGPGlyphButton(TComponent* owner)
    : TscCustomButtonControl(owner), FBadge(std::make_unique<TscGPButtonBadge>()),
      FOptions(std::make_unique<TscGPButtonOptions>()), FGlyphOptions(std::make_unique<TscGPGlyphOptions>())
{
    const TNotifyEvent changed = MakeHandler<&TscGPGlyphButton::OptionsChanged>(this);
    FBadge->SetOwnerOnChange(changed);
    FOptions->FControl = this;
    FGlyphOptions->FControl = this;
    // Direct writes made before SetOwnerOnChange, so setting up the look starts no repaint. The
    // fill is the text colour at low opacity, 10 of 255 at rest, 20 hot and 30 pressed, which lets
    // the background show through.
    FOptions->FFrameWidth = 2;
    FOptions->FColors = {clBtnText, clBtnText, clBtnText, clBtnFace, clBtnText};
    FOptions->FColorAlphas = {10, 20, 30, 255, 5};
    FOptions->FFrameColors = {clBtnText, clBtnText, clBtnText, clHighlight, clBtnText};
    FOptions->FFrameAlphas = {70, 100, 150, 255, 30};
    FOptions->SetOwnerOnChange(changed);
    FGlyphOptions->SetOwnerOnChange(changed);
    // Must follow the creation of the options, since SetBounds reads the shape style from them.
    SetBounds(Left(), Top(), 50, 50);
}

TscGPGlyphButton::~TscGPGlyphButton()
{
    // A timer belongs to its window, so without a handle there is none to kill.
    if (HandleAllocated())
        KillTimer(FHandle, PressedLightTimer);
}

void TscGPGlyphButton::SetBadge(TscGPButtonBadge* value) { FBadge->Assign(value); }

void TscGPGlyphButton::SetTransparentBackground(bool value)
{
    if (FTransparentBackground == value)
        return;
    TscCustomButtonControl::SetTransparentBackground(value);
    RePaintControl();
}

void TscGPGlyphButton::SetColorValue(TColor value)
{
    if (FColorValue == value)
        return;
    FColorValue = value;
    // The value concerns the three marker kinds, so with another glyph it is stored without a
    // repaint.
    const TscGPButtonGlyphKind kind = FGlyphOptions->Kind();
    if (kind == scgpbgkColorMarker || kind == scgpbgkFontColorMarker || kind == scgpbgkFillColorMarker)
        RePaintControl();
}

void TscGPGlyphButton::SetShowCaption(bool value)
{
    if (FShowCaption == value)
        return;
    FShowCaption = value;
    // Both widths go along with the new value, so set WidthWithCaption and WidthWithoutCaption
    // before switching the caption; their setters just store a number and resize nothing.
    ResizeForCaption(value, FWidthWithCaption, FWidthWithoutCaption);
}

void TscGPGlyphButton::SetBounds(int left, int top, int width, int height)
{
    // The height wins for the rounded shape: a call with 120 by 40 gives 40 by 40.
    if (FOptions && FOptions->ShapeStyle() == scgpRounded)
        width = height;
    TscCustomButtonControl::SetBounds(left, top, width, height);
}

void TscGPGlyphButton::Loaded()
{
    TscCustomButtonControl::Loaded();
    // A change of shape style by itself repaints without resizing, so the square rule is applied
    // once more when loading is over. SetBounds replaces the width that is passed here.
    if (FOptions->ShapeStyle() == scgpRounded && Width() != Height())
        SetBounds(Left(), Top(), Width(), Height());
}

TscsCtrlState TscGPGlyphButton::GetCtrlState() const
{
    // The first test that holds decides, so the order is the priority: Down comes before disabled,
    // and an open menu before a press. With PressedHotColors a Down button turns hot under the
    // pointer.
    if (FDown)
        return FMouseIn && FOptions->PressedHotColors() ? scsHot : scsPressed;
    if (!Enabled())
        return scsDisabled;
    if (FMenuDroppedDown)
        return scsHot;
    // FPressed counts while the pointer is inside, so dragging off the button shows it released;
    // FIsDown counts wherever the pointer is.
    if ((FMouseIn && FPressed) || FIsDown)
        return scsPressed;
    if (FMouseIn)
        return scsHot;
    // An active default button looks hot without having the focus. The test stands before the
    // focus test, so it stays hot with the focus too.
    if (FActive && FDefault && FCanFocused)
        return scsHot;
    if (Focused() && FCanFocused)
        return scsFocused;
    return scsNormal;
}

void TscGPGlyphButton::ChangeScale(int m, int d, bool isDpiChange)
{
    // Sizes are scaled in place, past the setters, so no change is announced for them one by one.
    // From 96 to 144 dpi a frame width of 2 becomes 3 and an arrow size of 9 becomes 14, as MulDiv
    // rounds 13.5 up.
    TscGPButtonOptions& o = *FOptions;
    TscGPGlyphOptions& g = *FGlyphOptions;
    if (FScaleFrameWidth)
        o.FFrameWidth = MulDiv(o.FFrameWidth, m, d);
    if (g.ThicknessScaled())
        g.FThickness = Byte(MulDiv(g.FThickness, m, d));
    if (g.FSize != 0)
        g.FSize = MulDiv(g.FSize, m, d);
    o.FShapeStyleLineSize = MulDiv(o.FShapeStyleLineSize, m, d);
    o.FShapeCornerRadius = MulDiv(o.FShapeCornerRadius, m, d);
    o.FArrowSize = MulDiv(o.FArrowSize, m, d);
    o.FArrowAreaSize = MulDiv(o.FArrowAreaSize, m, d);
    if (o.ArrowThicknessScaled())
        o.FArrowThickness = Byte(MulDiv(o.FArrowThickness, m, d));
    FBadge->Font()->SetHeight(MulDiv(FBadge->Font()->Height(), m, d));
    if (FWidthWithCaption > 0)
        FWidthWithCaption = MulDiv(FWidthWithCaption, m, d);
    if (FWidthWithoutCaption > 0)
        FWidthWithoutCaption = MulDiv(FWidthWithoutCaption, m, d);
    TscCustomButtonControl::ChangeScale(m, d, isDpiChange);
}

void TscGPGlyphButton::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    // The program's handler, or an item of the menu the press drops down, may free the button; a
    // window the handler brought up (a box, a menu) ended the press before it began.
    if (!PressGoesOn(*this, [&] { TscCustomButtonControl::MouseDown(button, shift, x, y); }))
        return;
    // Starts the pressed light at step 0; the 20 ms timer then drives it from WM_TIMER in WndProc.
    if (FFluentLightEffect && button == mbLeft && !FDropDownCall) {
        FFluentLightPressedEffectAmount = 0;
        FMouseY = y;
        FMouseLDown = true;
        RePaintControl();
        SetTimer(FHandle, PressedLightTimer, 20, nullptr);
    }
}

void TscGPGlyphButton::MouseMove(TShiftState shift, int x, int y)
{
    // A handler may free the button, so members are touched afterwards just when Survives reports
    // that it still exists.
    if (!Survives([&] { TscCustomButtonControl::MouseMove(shift, x, y); }))
        return;
    // The light follows the pointer except at the very end of a pressed light, when the amount has
    // passed 10 and the next tick ends it.
    if (FFluentLightEffect && !(FMouseLDown && FFluentLightPressedEffectAmount > 10)) {
        FMouseX = x;
        FMouseY = y;
        RePaintControl();
    }
}

void TscGPGlyphButton::SetFluentLightEffect(bool value)
{
    FFluentLightEffect = value;
    // The timer hears of nothing once the effect is off: it would otherwise run for good.
    if (!value)
        StopPressedLight();
}

void TscGPGlyphButton::StopPressedLight()
{
    // FMouseLDown doubles as the sign that the timer runs. Without it there is nothing to end, and
    // the calls from DoMouseLeave and the setter cause no needless repaint.
    if (!FMouseLDown)
        return;
    KillTimer(FHandle, PressedLightTimer);
    FMouseLDown = false;
    RePaintControl();
}

void TscGPGlyphButton::DoMouseLeave()
{
    TscCustomButtonControl::DoMouseLeave();
    StopPressedLight();
}

void TscGPGlyphButton::WndProc(TMessage& message)
{
    switch (message.Msg) {
    case WM_TIMER:
        TscCustomButtonControl::WndProc(message);
        if (message.WParam == PressedLightTimer && FFluentLightEffect) {
            // Steps 0 to 10 repaint and count up, which makes 11 repaints. The twelfth tick finds
            // 11 and ends the light, roughly 240 ms after the press.
            if (FFluentLightPressedEffectAmount > 10) {
                StopPressedLight();
            } else {
                RePaintControl();
                ++FFluentLightPressedEffectAmount;
            }
        }
        return;
    case CM_FOCUSCHANGED:
        // A default glyph button stays the one Enter clicks whatever has the focus, a focused
        // button too: the form asks that one last.
        if (FCanFocused && FDefault && FActive != FDefault) {
            FActive = FDefault;
            RePaintControl();
        }
        break;
    case CM_DIALOGKEY:
        // A true result means the key is used up and the base does not see it; otherwise the
        // message goes on to the base below.
        if (FCanFocused && ClickOnDialogKey(message, FActive, FCancel))
            return;
        break;
    default:
        break;
    }
    TscCustomButtonControl::WndProc(message);
}

TButtonLayout TscGPGlyphButton::EffectiveLayout() const
{
    // Mirrors left and right on reading, so FLayout keeps what the program set. Top and bottom
    // layouts are the same in both directions.
    if (BiDiMode() == bdRightToLeft && FLayout == blGlyphLeft)
        return blGlyphRight;
    if (BiDiMode() == bdRightToLeft && FLayout == blGlyphRight)
        return blGlyphLeft;
    return FLayout;
}

void TscGPGlyphButton::Draw(TCanvas* canvas, TscsCtrlState state)
{
    const int fw = FOptions->FrameWidth();
    // An area size of 0 means three arrow sizes less the frame width: with the button's initial
    // arrow size 9 and frame 2 that is 25.
    const int sw = FOptions->ArrowAreaSize() != 0 ? FOptions->ArrowAreaSize() : 3 * FOptions->ArrowSize() - fw;
    FSplitWidth = sw;
    const int w = Max(fw / 2, 1);
    const int W = Width(), H = Height();
    const HDC dc = canvas->Handle();
    const bool bottom = FArrowPosition == scapBottom, rtl = IsBiDiRightToLeft();
    // The divider lies on the inner edge of the arrow part and keeps fw clear of the button's
    // outer edges. For a 50 by 50 button with a part 25 wide it runs from x 25 to 26 and from y 2
    // to 48.
    const TRect divider = bottom  ? ::Rect(fw, H - sw, W - fw, H - sw + w)
                          : rtl ? ::Rect(sw - w, fw, sw, H - fw)
                                : ::Rect(W - sw, fw, W - sw + w, H - fw);
    // Runs one DrawButton pass inside clip. RestoreDC brings back the objects that were selected
    // before the pass, so the canvas is refreshed and does not rely on what it selected meanwhile.
    auto clipped = [&](const TRect& clip, TscsCtrlState s, bool dividerOnly, bool content) {
        const int saved = SaveDC(dc);
        IntersectClipRect(dc, clip.Left, clip.Top, clip.Right, clip.Bottom);
        DrawButton(canvas, s, dividerOnly, content);
        RestoreDC(dc, saved);
        canvas->Refresh();
    };
    // With the menu of a split button open, the main part is painted hot with its content, the
    // arrow part pressed without content, and the divider in the state passed in. The first two
    // clips meet at sw without overlapping.
    if (FMenuDroppedDown && FSplitButton) {
        clipped(bottom ? ::Rect(0, 0, W, H - sw) : rtl ? ::Rect(sw, 0, W, H) : ::Rect(0, 0, W - sw, H), scsHot, false, true);
        clipped(bottom ? ::Rect(0, H - sw, W, H) : rtl ? ::Rect(0, 0, sw, H) : ::Rect(W - sw, 0, W, H), scsPressed, false,
                false);
        clipped(divider, state, true, false);
    } else if (SplitPainted() && state == scsHot) {
        DrawButton(canvas, state, false, true);
        clipped(divider, state, true, false);
    } else {
        DrawButton(canvas, state, false, true);
    }
    // Comes last so that the badge lies above the face.
    if (FBadge->Visible() && !FBadge->Text().empty())
        DrawBadge(canvas);
}

void TscGPGlyphButton::DrawBadge(TCanvas* canvas)
{
    canvas->SetFont(FBadge->Font());
    TColor bubble = FBadge->Color();
    if (FOptions->StyleColors()) {
        bubble = GetStyleSystemColor(bubble, this);
        canvas->Font()->SetColor(GetStyleSystemColor(FBadge->Font()->Color(), this));
    }
    const String& text = FBadge->Text();
    // The height is taken from a fixed sample, so it does not vary with the text. Half of it is
    // added both ways and the width is raised to at least the height: text 6 wide and 14 high
    // gives 21 by 21, a circle, and text 20 wide gives 27 by 21.
    int w = canvas->TextWidth(text), h = canvas->TextHeight(u"Qq");
    w += h / 2;
    h += h / 2;
    w = Max(w, h);
    const TRect r = IsBiDiRightToLeft() ? ::Rect(0, 0, w, h) : ::Rect(Width() - w, 0, Width(), h);
    FBadge->ControlRect = r;
    TGPGraphics g(canvas->Handle());
    g.SetSmoothingMode(SmoothingModeHighQuality);
    g.SetPixelOffsetMode(PixelOffsetModeHalf);
    TGPGraphicsPath path;
    const float d = float(h), x = float(r.Left), y = float(r.Top), right = float(r.Right);
    // Two quarter arcs form the left end and two the right, with the full height as diameter; GDI+
    // joins them with straight lines.
    path.AddArc(x, y, d, d, 90, 90);
    path.AddArc(x, y, d, d, 180, 90);
    path.AddArc(right - d, y, d, d, 270, 90);
    path.AddArc(right - d, y, d, d, 0, 90);
    path.CloseFigure();
    TGPSolidBrush brush(ColorToGPColor(bubble, FBadge->ColorAlpha()));
    g.FillPath(brush, path);
    if (FDrawTextMode == scdtmGDIPlus) {
        TRect textRect = r;
        // The null font makes GPDrawText build one from the canvas font, which was set to the
        // badge's font above.
        GPDrawText(&g, nullptr, canvas, textRect, text, DT_CENTER | DT_VCENTER, 255);
    } else {
        // The text below is drawn with GDI on the same device context. GDI+ may still hold the
        // fill back, so it is flushed first; otherwise the bubble could land on top of the text.
        g.Flush();
        canvas->Brush()->SetStyle(bsClear);
        const TSize extent = canvas->TextExtent(text);
        canvas->TextOut(r.Left + (r.Width() - extent.cx) / 2, r.Top + (r.Height() - extent.cy) / 2, text);
    }
}
