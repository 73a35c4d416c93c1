// The button's faces: twenty-four looks with title line, caption and glyph, glow, focus rectangle,
// split part and menu arrow, and custom images.
#include <algorithm>

#include "Math.h"
#include "Themes.h"
#include "scControls.h"
#include "scImageCollection.h"

using namespace scControls;

namespace {

bool IsOneOf(TscButtonStyleKind kind, std::initializer_list<TscButtonStyleKind> kinds)
{
    return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

// Normal and disabled are the states in which the transparent looks paint no face and only text
// shows over the background. The link underline and most split separators follow the same test, so
// a change here reaches them too.
bool ShowsFaceOnlyActive(TscsCtrlState state) { return state == scsHot || state == scsPressed || state == scsFocused; }

// The segment number that the two segment drawing routines take: 1 for left, 2 for middle, 3 for
// right. Every other kind also gives 3, so the answer means something only for the segmented
// looks.
int SegmentOf(TscButtonStyleKind kind)
{
    switch (kind) {
    case scbsSegmentedLeft:
    case scbsSegmentedToolLeft: return 1;
    case scbsSegmentedMiddle:
    case scbsSegmentedToolMiddle: return 2;
    default: return 3;
    }
}

// The brush stays solid and in this colour for whatever is drawn next, which is why Draw clears it
// once the face is done.
void FillRect(TCanvas* canvas, const TRect& rect, TColor color)
{
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(color);
    canvas->FillRect(rect);
}

} // namespace

// What Draw settles before painting: the state, sizes, and the facts the steps keep asking.
struct TscButton::TLook {
    TscsCtrlState State;
    // SW is the thickness of the split part: a width when the arrow sits at the side, a height
    // when it sits at the bottom.
    int W, H, SW;
    double Scale;
    // Menu says that there is something to drop down; Split also needs FSplitButton. Styled means
    // a custom style is in force, Themed that the style services are enabled, and the two are
    // tested separately throughout.
    bool Styled, Themed, FontStyled, Menu, Split, RightToLeft, BottomArrow;
    // The face shows the focus itself (push looks).
    bool FaceFocus;
    // The content margins of a custom image.
    TRect Margins{0, 0, 0, 0};

    // The split area and the face outside it.
    TRect SplitArea() const
    {
        // A bottom arrow is tested first, so right to left makes no difference to it. For a button
        // of 100 by 30 with SW 15 the area is (85, 0, 100, 30), mirrored (0, 0, 15, 30), and at
        // the bottom (0, 15, 100, 30).
        return BottomArrow ? Rect(0, H - SW, W, H) : RightToLeft ? Rect(0, 0, SW, H) : Rect(W - SW, 0, W, H);
    }
    TRect FaceArea() const
    {
        // The tests must stay in the same order as in SplitArea: the two rectangles share one
        // edge, and together they cover the button without overlapping.
        return BottomArrow ? Rect(0, 0, W, H - SW) : RightToLeft ? Rect(SW, 0, W, H) : Rect(0, 0, W - SW, H);
    }
    // The focus rectangle beside the split part, inset by d.
    TRect BesideSplit(int d) const
    {
        // One more pixel is left free towards the split part. At 100 by 30 with SW 15 and d 3 this
        // gives (3, 3, 84, 27).
        return BottomArrow ? Rect(d, d, W - d, H - SW - 1)
               : RightToLeft ? Rect(SW + 1, d, W - d, H - d)
                             : Rect(d, d, W - SW - 1, H - d);
    }
};

// The face of the look, returning the text colour that goes with it.
TColor TscButton::PaintFace(TCanvas* canvas, const TLook& look)
{
    // Faces are painted over the whole client area even while the split part is down; Draw limits
    // them with a clip region, so borders keep the shape of the full button.
    const TRect r = ClientRect();
    const TscsCtrlState s = look.State;
    // Text over no face: the font's own colour when asked, else the style's check-box text.
    auto bareText = [&](bool useFont) {
        return useFont ? ColorToRGB(GetStyleSystemColor(Font()->Color(), this)) : GetCheckBoxTextColor(s, this);
    };
    switch (FStyleKind) {
    case scbsPushButton:
        // The tool face replaces the push face only under a custom style; otherwise
        // FToolPushButtonStyle has no effect here.
        if (FToolPushButtonStyle && look.Styled) {
            DrawToolButton(canvas, r, s, this);
            return GetToolButtonTextColor(s, this);
        }
        DrawPushButton(canvas, r, s, this, look.Scale, look.FaceFocus);
        return GetButtonTextColor(s, this);
    case scbsToolButton: DrawToolButton(canvas, r, s, this); return GetToolButtonTextColor(s, this);
    case scbsPushButtonTransparent:
        if (ShowsFaceOnlyActive(s)) {
            DrawPushButton(canvas, r, s, this, look.Scale, look.FaceFocus);
            return GetButtonTextColor(s, this);
        }
        // A disabled button does not take the font's own colour, even when asked to: bareText then
        // returns the style's text colour for the disabled state.
        return bareText(FUseFontColorToStyleColor && s != scsDisabled);
    case scbsToolButtonTransparent:
        if (ShowsFaceOnlyActive(s)) {
            DrawToolButtonFramed(canvas, r, s, this);
            return GetToolButtonTextColor(s, this);
        }
        return bareText(FUseFontColorToStyleColor && s != scsDisabled);
    case scbsTransparent:
    case scbsLink: return bareText(FUseFontColorToStyleColor && s != scsDisabled);
    case scbsHeaderSection: DrawHeaderSection(canvas, r, s, this); return GetHeaderSectionTextColor(s, this);
    case scbsColorButton: {
        // The colour options hold one current state that all painting steps share, so it has to be
        // set before any colour is read. A fill or frame colour of clNone leaves that part
        // unpainted.
        FColorOptions->SetState(s);
        if (FColorOptions->Color() != clNone)
            FillRect(canvas, r, FColorOptions->Color());
        const TColor frame = FColorOptions->FrameColor();
        if (frame != clNone && FColorOptions->FrameWidth() > 0) {
            // The frame is built from one pass per unit of frame width, on a copy, so that r is
            // left as it was.
            TRect f = r;
            for (int i = 0; i < FColorOptions->FrameWidth(); ++i)
                DrawFrame3D(canvas, f, frame, frame);
        }
        return FColorOptions->FontColor();
    }
    case scbsCustomImage:
    case scbsCustomImageOverContent: {
        // Only scbsCustomImage draws its image here, beneath the content; for
        // scbsCustomImageOverContent Draw does it at the very end. The text colour comes from the
        // colour options in both cases, even when the state has no image available.
        const int index = CustomImageIndexForState(s);
        if (CustomImageAvailable(index)) {
            if (FStyleKind == scbsCustomImage)
                FCustomImages->Draw(canvas, r, index, look.Scale);
        }
        FColorOptions->SetState(s);
        return FColorOptions->FontColor();
    }
    case scbsTab: DrawTabButton(canvas, r, s, this); return GetTabButtonTextColor(s, this);
    case scbsTabTransparent:
        if (ShowsFaceOnlyActive(s)) {
            DrawTabButton(canvas, r, s, this);
            return GetTabButtonTextColor(s, this);
        }
        return bareText(FUseFontColorToStyleColor && s != scsDisabled);
    case scbsSegmentedLeft:
    case scbsSegmentedMiddle:
    case scbsSegmentedRight:
        DrawSegmentPushButton(canvas, r, s, this, look.Scale, SegmentOf(FStyleKind), look.FaceFocus);
        return GetButtonTextColor(s, this);
    case scbsSegmentedToolLeft:
    case scbsSegmentedToolMiddle:
    case scbsSegmentedToolRight:
        DrawSegmentToolButton(canvas, r, s, this, SegmentOf(FStyleKind));
        return GetToolButtonTextColor(s, this);
    case scbsDropDownCombo: {
        // A focused combo look is shown as hot, and its text colour has to be asked for the same
        // substituted state to match the face. The face is told not to show the focus, because
        // Draw adds a rectangle for this look.
        const TscsCtrlState shown = s == scsFocused ? scsHot : s;
        DrawPushButton(canvas, r, shown, this, look.Scale, false);
        return GetButtonTextColor(shown, this);
    }
    // The spin looks and scbsDropDownButton do not get this far, since Draw paints them itself and
    // returns.
    default: return GetButtonTextColor(s, this);
    }
}

// Draws the title on one line at the top and moves rect.Top down by the title's height, so that
// the menu part and the content get what is left below. The face must be painted first, as
// textColor comes from it.
void TscButton::PaintTitle(TCanvas* canvas, const TLook& look, TRect& rect, TColor textColor)
{
    canvas->SetFont(FTitleFont.get());
    // A colour button has a title colour for each state. The other looks take the face's text
    // colour only when the style may colour fonts and either a custom style is in force or the
    // button is disabled; otherwise the title font keeps its own colour.
    if (FStyleKind == scbsColorButton) {
        FColorOptions->SetState(look.State);
        canvas->Font()->SetColor(FColorOptions->TitleFontColor());
    } else if (look.FontStyled && (look.Styled || look.State == scsDisabled)) {
        canvas->Font()->SetColor(textColor);
    }
    // The left content margin of a custom image replaces the usual 5 pixels, and anything below 1
    // counts as not set. With FScaleMarginAndSpacing a margin of 5 becomes 10 at a scale of 2.
    int left = look.Margins.Left < 1 ? 5 : look.Margins.Left;
    if (FScaleMarginAndSpacing)
        left = Round(left * look.Scale);
    // The sample has a tall capital and a descender, so the line height does not depend on the
    // letters of the title.
    const int height = canvas->TextHeight(u"Wq");
    TRect title = Rect(left, 5, look.W - 5, 5 + height);
    // An arrow at the side takes its width and one pixel more from the title line. A bottom arrow
    // lies below the title and takes nothing.
    if (look.Menu && !look.BottomArrow) {
        if (look.RightToLeft)
            title = Rect(look.SW + 1, 5, look.W - left, 5 + height);
        else
            title.Right = look.W - look.SW - 1;
    }
    // Exactly 1.25 still counts as small. PaintContent uses the same limit for its own extra
    // inset.
    if (look.Scale > 1.25) {
        title.Left += 2;
        title.Right -= 2;
    }
    DrawSingleLineText(canvas, FTitle, title, false, look.RightToLeft);
    rect.Top += title.Height();
}

// Runs only when there is a menu. It first takes the arrow's share out of rect for the content,
// then repaints the split area as pressed while the menu is open, and last draws the arrow and the
// separator on top. arrowColor comes in as the caption's colour and is replaced by the look's
// colour when the pressed face is painted.
void TscButton::PaintMenuPart(TCanvas* canvas, const TLook& look, TRect& rect, TColor& arrowColor)
{
    const int W = look.W, H = look.H, SW = look.SW;
    // How far the content may reach into the strip of the arrow. With SW 15 on the right, the
    // content gives up 13 pixels on a split button and 10 beside a plain arrow.
    const int keep = FSplitButton ? 2 : 5;
    if (FSplitButton || FShowMenuArrow) {
        if (look.BottomArrow)
            rect.Bottom -= SW - keep;
        else if (look.RightToLeft)
            rect.Left += SW + keep; // the right-to-left split part takes its whole width and more
        else
            rect.Right -= SW - keep;
    }
    // These two looks have no face, so an open menu leaves their split area as it is and the arrow
    // keeps the caption's colour.
    const bool transparentLook = FStyleKind == scbsTransparent || FStyleKind == scbsLink;
    if (FMenuDroppedDown && !transparentLook) {
        // The split area pressed, in the face of the look.
        const TRect area = look.SplitArea();
        // A themed face is drawn at the size of the whole button and clipped to the split area, so
        // that its borders line up with the part Draw has painted. Without themes, and for the
        // plain fill of a colour button, the face is drawn to the size of the area itself.
        const bool clip = look.Themed && FStyleKind != scbsColorButton;
        const TRect face = clip ? ClientRect() : area;
        const HDC dc = canvas->Handle();
        const int saved = SaveDC(dc);
        if (clip)
            IntersectClipRect(dc, area.Left, area.Top, area.Right, area.Bottom);
        switch (FStyleKind) {
        case scbsPushButton:
        case scbsPushButtonTransparent:
        case scbsDropDownCombo:
            DrawPushButton(canvas, face, scsPressed, this, 1.0, false);
            arrowColor = GetButtonTextColor(scsPressed, this);
            break;
        case scbsToolButton:
        case scbsToolButtonTransparent:
            // Without themes the tool face is drawn one pixel smaller on each side than the split
            // area.
            DrawToolButton(canvas, look.Themed ? face : InflatedRect(face, -1), scsPressed, this);
            arrowColor = GetToolButtonTextColor(scsPressed, this);
            break;
        case scbsHeaderSection:
            DrawHeaderSection(canvas, face, scsPressed, this);
            arrowColor = GetHeaderSectionTextColor(look.State, this);
            break;
        case scbsColorButton:
            FColorOptions->SetState(scsPressed);
            FillRect(canvas, face, FColorOptions->Color());
            arrowColor = FColorOptions->FontColor();
            // The options go back to the state being drawn, since they are shared and would
            // otherwise keep answering with the pressed colours.
            FColorOptions->SetState(look.State);
            break;
        case scbsCustomImage:
        case scbsCustomImageOverContent:
            if (CustomImageAvailable(FCustomImagePressedIndex))
                FCustomImages->Draw(canvas, face, FCustomImagePressedIndex, look.Scale);
            FColorOptions->SetState(scsPressed);
            arrowColor = FColorOptions->FontColor();
            FColorOptions->SetState(look.State);
            break;
        case scbsTab:
        case scbsTabTransparent:
            DrawTabButton(canvas, face, scsPressed, this);
            arrowColor = GetTabButtonTextColor(look.State, this);
            break;
        case scbsSegmentedLeft:
        case scbsSegmentedMiddle:
        case scbsSegmentedRight:
            DrawSegmentPushButton(canvas, face, scsPressed, this, look.Scale, SegmentOf(FStyleKind), false);
            arrowColor = GetButtonTextColor(scsPressed, this);
            break;
        // Only the three segmented tool looks are left here: the looks without a face were ruled
        // out above, and Draw has already returned for the spin and drop-down button looks.
        default:
            DrawSegmentToolButton(canvas, face, scsPressed, this, SegmentOf(FStyleKind));
            arrowColor = GetToolButtonTextColor(scsPressed, this);
            break;
        }
        // This also lifts the clip region, which must be gone before the arrow and the content are
        // drawn.
        RestoreDC(dc, saved);
        canvas->Refresh();
    }
    // The arrow is placed in the split area less 2 pixels at both ends of the strip: (85, 2, 100,
    // 28) for a button of 100 by 30 with SW 15.
    TRect arrow = look.BottomArrow ? Rect(2, H - SW, W - 2, H) : look.RightToLeft ? Rect(0, 2, SW, H - 2)
                                                                                   : Rect(W - SW, 2, W, H - 2);
    if (look.BottomArrow)
        arrow = Rect(arrow.Left, arrow.Top - look.Margins.Bottom / 2, arrow.Right, arrow.Bottom - look.Margins.Bottom / 2);
    else {
        // A custom image's margin moves the arrow inward by half. A right margin of 8 shifts it 4
        // pixels to the left, or 4 to the right when mirrored, where the right margin is used as
        // well.
        const int in = look.RightToLeft ? look.Margins.Right / 2 : -look.Margins.Right / 2;
        arrow = Rect(arrow.Left + in, arrow.Top, arrow.Right + in, arrow.Bottom);
    }
    if (FShowMenuArrow || FSplitButton) {
        if (FStyleKind == scbsDropDownCombo) {
            arrow.Right -= 2;
            // The themed combo button comes without the caption's colour and knows only normal and
            // disabled here. A custom style, switched-off themes or Windows XP get a plain arrow
            // in arrowColor instead.
            if (look.Styled || !look.Themed || IsWindowsXP())
                DrawDropDownArrow(canvas, arrow, arrowColor, this, look.Scale);
            else
                DrawComboDropDownButton(canvas, arrow, Enabled() ? scsNormal : scsDisabled, this, look.Scale, false,
                                        false);
        } else if (ThinDropDownArrows && look.Styled) {
            if (FArrowDirection == scadRight)
                DrawChevronArrow(canvas, arrow, arrowColor, look.Scale, 1);
            else
                DrawDownChevron(canvas, arrow, arrowColor, look.Scale);
        } else {
            DrawTriangleArrow(canvas, arrow, arrowColor, look.Scale, FArrowDirection == scadRight ? 2 : 4);
        }
    }
    // Only a split button has a line between face and arrow; a plain menu arrow is finished at
    // this point.
    if (!FSplitButton)
        return;
    if (FStyleKind == scbsColorButton) {
        FColorOptions->SetState(look.State);
        TColor line = FColorOptions->FrameColor();
        if (line == clNone)
            line = FColorOptions->PressedColor();
        // One pixel along the side of the arrow's rectangle that meets the face: its top for a
        // bottom arrow, its right side when mirrored, else its left. A button without a frame
        // colour draws the line in its pressed colour, so that the parts can still be told apart.
        const TRect edge = look.BottomArrow  ? Rect(arrow.Left, arrow.Top, arrow.Right, arrow.Top + 1)
                           : look.RightToLeft ? Rect(arrow.Right - 1, arrow.Top, arrow.Right, arrow.Bottom)
                                              : Rect(arrow.Left, arrow.Top, arrow.Left + 1, arrow.Bottom);
        FillRect(canvas, edge, line);
    } else if (FStyleKind == scbsPushButton || ShowsFaceOnlyActive(look.State)) {
        // The push button has its separator in every state, the other looks only while hot,
        // pressed or focused.
        if (look.BottomArrow)
            DrawHorzSeparator(canvas, arrow, this);
        else
            DrawVertSeparator(canvas, arrow, look.RightToLeft, this);
    }
}

// rect arrives by value, already shortened by the title and the menu part. It is inset for
// margins, scale and glow, then caption and glyph are chosen, and last either the event handler or
// one of four drawing routines paints them.
void TscButton::PaintContent(TCanvas* canvas, const TLook& look, TRect rect)
{
    const TRect& cm = look.Margins;
    if (cm.Left || cm.Top || cm.Right || cm.Bottom) {
        rect.Left += cm.Left;
        rect.Top += cm.Top;
        // With a menu the arrow, moved half a margin inward, claims its share: a bottom arrow
        // half the bottom margin more, a side arrow half the right margin instead of all of it.
        if (FDropDownMenu || FGalleryMenu) {
            if (look.BottomArrow)
                rect.Bottom -= cm.Bottom / 2;
            else
                rect.Right -= cm.Right / 2;
        } else {
            rect.Right -= cm.Right;
        }
        // The full bottom margin comes off in each case, so with a bottom arrow and a margin of 8
        // the content ends 12 pixels higher in all.
        rect.Bottom -= cm.Bottom;
    } else {
        // Looks without a custom image have no margins and get a flat inset of 3, which the
        // FImageMargin sum further down counts on.
        rect = InflatedRect(rect, -3);
    }
    if (look.Scale > 1.25)
        rect = InflatedRect(rect, -2);
    // Half the glow is kept free around the content, so that it has room to spread. The division
    // drops the remainder: a size of 7 insets by 3.
    if (FGlowEffect->Enabled())
        rect = InflatedRect(rect, -(FGlowEffect->GlowSize() / 2));

    String caption = Caption();
    int index = GetImageIndexForState(look.State);
    TCustomImageList* images = FImages;
    // A gallery button can show the picked item in place of its own caption and glyph.
    if (const TscGalleryMenuItem* item = FGalleryMenu ? FGalleryMenu->SelectedItem() : nullptr) {
        // Caption and glyph are replaced independently of each other. If the gallery has no image
        // list, the button's own list and index stay in use.
        if (FUseGalleryMenuCaption)
            caption = item->Caption();
        if (FUseGalleryMenuImage && FGalleryMenu->Images()) {
            images = FGalleryMenu->Images();
            index = item->ImageIndex();
        }
    }
    // Cleared after the gallery's choice, so that FShowCaption hides a picked item's caption too.
    if (!FShowCaption)
        caption.clear();
    if (FStyleKind == scbsTab && !look.Themed &&
        (look.State == scsNormal || look.State == scsHot || look.State == scsDisabled))
        rect.Top += 2;

    // FImageMargin makes a column with the glyph centred in it. With 40, a glyph 16 wide and
    // FSpacing 4, margin is 20 - 8 - 3 = 9 and spacing 40 + 4 - 9 - 16 = 19. Margin, glyph and
    // spacing add up to 44, so captions of several buttons line up whatever the width of their
    // glyphs.
    int margin = FMargin, spacing = FSpacing;
    if (FImageMargin > 0 && images) {
        margin = FImageMargin / 2 - images->Width() / 2 - 3;
        spacing = FImageMargin + FSpacing - margin - images->Width();
        // The rectangle has already moved in by half the glow, so the margin gives that much back
        // and the glyph stays centred in its column.
        if (FGlowEffect->Enabled()) {
            margin -= FGlowEffect->GlowSize() / 2;
            spacing -= FGlowEffect->GlowSize() / 2;
        }
    }
    // A handler takes over caption, glyph and glow entirely. Face, title and menu arrow are
    // already on the canvas, and the font is set to the caption's colour for this state.
    if (FOnPaintContent) {
        FOnPaintContent(canvas, rect, look.State);
        return;
    }
    // Glyph-left and glyph-right swap under right to left.
    TButtonLayout layout = FLayout;
    if (look.RightToLeft && layout == blGlyphLeft)
        layout = blGlyphRight;
    else if (look.RightToLeft && layout == blGlyphRight)
        layout = blGlyphLeft;
    // A glyph above or below the caption is always drawn centred; FCaptionCenterAlignment matters
    // only for a glyph at the side.
    const bool centred = layout == blGlyphTop || layout == blGlyphBottom || FCaptionCenterAlignment;
    const bool enabled = look.State != scsDisabled;
    TColor glowColor = clNone;
    Byte glowAlpha = 0, glowSize = 0;
    // GetGlowParams fills in colour, alpha and size and may refuse the state, in which case the
    // content is drawn without glow by the branches below.
    if (FGlowEffect->Enabled() && GetGlowParams(look.State, glowColor, glowAlpha, glowSize)) {
        // The glow is kept in two buffers between paints and rebuilt only when this check asks for
        // it. Whatever changes the shape of the glow has to be among its arguments, or an outdated
        // glow would be shown.
        const bool rebuild = GlowBufferNeedsUpdate(canvas, glowColor, glowSize, glowAlpha, rect, index, images, caption,
                                                   layout, look.RightToLeft);
        (centred ? DrawImageAndTextGlow : DrawImageAndTextGlowLeft)(
            FGlowBuffer, FGlowImageBuffer, rebuild, FWordWrap, look.Scale, false, look.RightToLeft, false,
            FImageGlow, glowAlpha, FGlowEffect->Intensive(), glowSize, glowColor, FGlowEffect->Offset(), clNone,
            false, enabled, images, index, caption, layout, spacing, margin, rect, canvas);
    } else if (centred) {
        DrawImageAndText(canvas, rect, margin, FWordWrap, look.Scale, false, look.RightToLeft, false, clNone, false,
                         enabled, images, index, caption, layout, spacing);
    } else {
        DrawImageAndTextEllipsis(canvas, rect, margin, true, FWordWrap, look.Scale, false, look.RightToLeft, false,
                                 clNone, false, enabled, images, index, caption, layout, spacing);
    }
}

// Paints from back to front: background, face, title, focus rectangle, menu part, content, and an
// image over everything. The order also carries data: the face supplies the text colour, and title
// and menu part each shrink rect before the content is laid out in it.
void TscButton::Draw(TCanvas* canvas, TscsCtrlState state)
{
    const TRect client = ClientRect();
    if (!FTransparentBackground)
        FillRect(canvas, client, GetStyleSystemColor(clBtnFace, this));
    const double scale = ScaleFactor();
    // These five looks are drawn whole by a single call and have no title, caption, focus
    // rectangle or menu part.
    switch (FStyleKind) {
    case scbsUpSpinButton: DrawSpinUpButton(canvas, client, state, this, scale); return;
    case scbsDownSpinButton: DrawSpinDownButton(canvas, client, state, this, scale); return;
    case scbsLeftSpinButton: DrawSpinLeftButton(canvas, client, state, this, scale); return;
    case scbsRightSpinButton: DrawSpinRightButton(canvas, client, state, this, scale); return;
    case scbsDropDownButton: DrawComboDropDownButton(canvas, client, state, this, scale, false, false); return;
    default: break;
    }

    TLook look{};
    look.State = state;
    look.W = Width();
    look.H = Height();
    look.SW = FSplitWidth;
    look.Scale = scale;
    look.Styled = UsesCustomStyle(this);
    look.Themed = StyleServices(this)->Enabled();
    look.FontStyled = StyleElements().Contains(seFont);
    look.Menu = HasDropDown();
    look.Split = look.Menu && FSplitButton;
    look.RightToLeft = IsBiDiRightToLeft();
    look.BottomArrow = FArrowPosition == scapBottom;
    // A split button leaves the focus out of its face, because the rectangle belongs beside the
    // split part and is drawn further down. Without themes the face shows the focus even when
    // FShowFocusRect is off.
    look.FaceFocus = FCanFocused && Focused() && !look.Split && (FShowFocusRect || !look.Themed);
    // For all other looks the margins stay zero, which PaintContent reads as having no custom
    // image.
    if (IsOneOf(FStyleKind, {scbsCustomImage, scbsCustomImageOverContent})) {
        const int index = CustomImageIndexForState(state);
        if (CustomImageAvailable(index))
            look.Margins = FCustomImages->GetContentMargins(index, scale);
    }

    // 1-5: the face, clipped away from a dropped-down split part when themed.
    const bool clipFace = FMenuDroppedDown && look.Themed &&
                          !IsOneOf(FStyleKind, {scbsTransparent, scbsLink, scbsColorButton});
    TColor textColor;
    {
        const HDC dc = canvas->Handle();
        const int saved = clipFace ? SaveDC(dc) : 0;
        if (clipFace) {
            // The strip left out here is filled by PaintMenuPart with the pressed face, so the two
            // clip regions have to complement each other.
            const TRect face = look.FaceArea();
            IntersectClipRect(dc, face.Left, face.Top, face.Right, face.Bottom);
        }
        textColor = PaintFace(canvas, look);
        if (clipFace) {
            RestoreDC(dc, saved);
            // RestoreDC puts back the objects that were selected at SaveDC without the canvas
            // knowing. Refresh makes the canvas select its own font, pen and brush again.
            canvas->Refresh();
        }
    }
    // The face may leave a solid brush behind, which would paint a box behind the title drawn
    // next.
    canvas->Brush()->SetStyle(bsClear);

    TRect rect = client;
    if (!FTitle.empty())
        PaintTitle(canvas, look, rect, textColor);

    // 7: the caption's font and colour, which the arrow also takes.
    canvas->SetFont(Font());
    TColor fontColor = Font()->Color();
    // A colour button uses its own colour for the state. Otherwise the face's text colour applies
    // if the style may colour fonts, then grey for a disabled button, and failing both the font's
    // own colour.
    if (FStyleKind == scbsColorButton) {
        FColorOptions->SetState(state);
        fontColor = FColorOptions->FontColor();
    } else if (look.FontStyled && (look.Styled || state == scsDisabled)) {
        fontColor = textColor;
    } else if (state == scsDisabled) {
        fontColor = clGrayText;
    }
    // Tested after all the other choices, so a disabled colour set on the button wins over every
    // look.
    if (state == scsDisabled && FDisabledFontColor != clNone)
        fontColor = FDisabledFontColor;
    canvas->Font()->SetColor(fontColor);
    // Set after SetFont, which would undo it. The title is already drawn and so gets no underline.
    if (FStyleKind == scbsLink && ShowsFaceOnlyActive(state))
        canvas->Font()->SetStyle(canvas->Font()->Style() + TFontStyles{fsUnderline});
    TColor arrowColor = fontColor;

    // 8: the focus rectangle that the face does not draw itself.
    if (FCanFocused && Focused() && FShowFocusRect) {
        // Push looks show the focus in their face, except when split. Only then do they need a
        // rectangle here, and only without a custom style.
        const bool pushLook = IsOneOf(FStyleKind, {scbsPushButton, scbsSegmentedLeft, scbsSegmentedMiddle,
                                                   scbsSegmentedRight}) ||
                              (FStyleKind == scbsPushButtonTransparent && ShowsFaceOnlyActive(state));
        if (pushLook && look.Split && !look.Styled)
            DrawScaledFocusRect(canvas, look.BesideSplit(3), scale);
        else if (IsOneOf(FStyleKind, {scbsTransparent, scbsLink}))
            DrawScaledFocusRect(canvas, look.Split ? look.BesideSplit(0) : client, scale);
        else if (FStyleKind == scbsDropDownCombo)
            DrawScaledFocusRect(canvas,
                                look.RightToLeft ? Rect(look.SW + 1, 4, look.W - 4, look.H - 4)
                                                 : Rect(4, 4, look.W - look.SW - 1, look.H - 4),
                                scale);
    }
    if (look.Menu)
        PaintMenuPart(canvas, look, rect, arrowColor);
    PaintContent(canvas, look, rect);

    // Painted last of all, so that the image covers caption, glyph and arrow; PaintFace left it
    // out for this reason.
    if (FStyleKind == scbsCustomImageOverContent) {
        const int index = CustomImageIndexForState(state);
        if (CustomImageAvailable(index))
            FCustomImages->Draw(canvas, client, index, scale);
    }
}
