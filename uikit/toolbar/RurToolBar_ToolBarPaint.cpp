// The toolbar's face: caption band, body gradient or picture, bevel, drag grip, right handle with
// its option arrow and hidden-controls mark, the floating caption's buttons, rounded corners and
// border. Everything but the child controls, in one pass on the double-buffered canvas.
#include <algorithm>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "DesignFont.h"
#include "Forms.h"
#include "Math.h"
#include "RurGDIP.h"
#include "RurMenus_Appearances.h"
#include "RurMenus_Styler.h"
#include "RurToolBar_Colors.h"
#include "RurToolBar_ControlSelector.h"
#include "RurToolBar_DockPanel.h"
#include "RurToolBar_OptionWindow.h"
#include "RurToolBar_Platform.h"
#include "RurToolBar_RibbonHost.h"
#include "RurToolBar_Shapes.h"
#include "RurToolBar_Styler.h"
#include "RurToolBar_Text.h"
#include "RurToolBar_Vista.h"
#include "RurToolBar_ToolBar.h"

namespace {

// Used for the shadow of the raised option arrow. Each channel is mirrored around the middle, so
// RGB(10, 20, 30) gives RGB(245, 235, 225).
TColor Inverted(TColor color)
{
    // A system colour such as clBtnShadow holds an index, not channels, so it must be resolved
    // before GetRValue and its companions can read it.
    const TColor rgb = ColorToRGB(color);
    return RGB(255 - GetRValue(rgb), 255 - GetGValue(rgb), 255 - GetBValue(rgb));
}

// Leaves the brush solid and both brush and pen in this colour. Code that draws lines afterwards
// has to set its own pen colour.
void FillSolid(TCanvas* canvas, const TRect& r, TColor color)
{
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(color);
    canvas->Pen()->SetColor(color);
    canvas->FillRect(r);
}

// The clear brush keeps what is already painted inside the frame. The solid style is put back at
// the end because later fills and polygons on the same canvas rely on it.
void Outline(TCanvas* canvas, const TRect& r, TColor color)
{
    canvas->Brush()->SetStyle(bsClear);
    canvas->Pen()->SetColor(color);
    canvas->Rectangle(r);
    canvas->Brush()->SetStyle(bsSolid);
}

// Looks that draw their own corners and shorten a caption without option indicator.
bool IsFlatLook(TRujStyle style)
{
    switch (style) {
    case tsWindows7:
    case tsOffice2010Blue:
    case tsOffice2010Silver:
    case tsOffice2010Black:
    case tsWindows8:
    case tsWindows10:
        return true;
    default:
        return false;
    }
}

// The hover glow's effect on one colour: while fading, blended toward its hot form by the step
// (a pair where neither is set stays, unless always); once hot, the hot form when it is set.
struct THotLook {
    // Fading takes precedence over Hot: while the glow timer runs, a group that is already hot
    // still follows the step.
    bool Fading, Hot;
    int Step;
    // With always set, the pair is blended even if both colours are clNone. Callers set it for the
    // fill colours and clear it for border and text, so that a frame absent in both states is not
    // conjured up by the fade.
    void Apply(TColor& color, TColor hot, bool always) const
    {
        if (Fading) {
            if (always || color != clNone || hot != clNone)
                color = BlendColor(hot, color, Step);
        } else if (Hot && hot != clNone) {
            // A hot form of clNone means the look defines none, so the normal colour stays.
            color = hot;
        }
    }
};

// The range test depends on the declaration order of TRujStyle: any look declared between
// tsOffice2010Blue and tsOffice2019Black counts. IsFlatLook names its looks one by one instead, so
// a new enumerator can affect the two differently.
bool ShortensCaption(TRujStyle style)
{
    return style == tsWindows7 || (style >= tsOffice2010Blue && style <= tsOffice2019Black);
}

} // namespace

// ---- Rectangles --------------------------------------------------------------------------------

TRect TRurCustomToolBar::GetCaptionRect() const
{
    // The band is cut from the client rectangle by moving one edge. With a client of 200 by 60 and
    // FCaptionHeight 18, a bottom caption becomes {0, 42, 200, 60}.
    TRect r = ClientRect();
    // Every layout sets the controls CaptionHeight + 2 from the band's edge: a band scaled once
    // more would cover them.
    const int h = FCaptionHeight;
    // A floating toolbar has its caption at the top whatever FShowCaption, FCaptionPosition and
    // the orientation say, so this test comes first.
    if (FToolBarState == tsFloating) {
        r.Bottom = r.Top + h;
        return r;
    }
    // The empty rectangle sits at the origin and is no usable edge for the body. That is why
    // GetBodyRect tests FShowCaption again before it reads the caption's edges.
    if (!FShowCaption)
        return TRect{};
    if (!IsVertical()) {
        if (FCaptionPosition == cpTop)
            r.Bottom = r.Top + h;
        else
            r.Top = r.Bottom - h;
    } else if (FCaptionPosition == cpTop) {
        // On a vertical toolbar cpTop means the left edge, and the other position the right edge.
        // The caption height is then the band's width.
        r.Right = r.Left + h;
    } else {
        r.Left = r.Right - h;
    }
    return r;
}

// What the caption band leaves over. With a 200 by 60 client and an 18 pixel caption at the
// bottom, the body is {0, 0, 200, 42}.
TRect TRurCustomToolBar::GetBodyRect() const
{
    TRect r = ClientRect();
    const TRect c = GetCaptionRect();
    if (FToolBarState == tsFloating) {
        r.Top = c.Bottom;
    } else if (FShowCaption) {
        // The conditionals are used for their assignments: the caption edge that faces the body
        // becomes the body's edge, so the two meet without a gap or an overlap.
        if (!IsVertical())
            FCaptionPosition == cpTop ? r.Top = c.Bottom : r.Bottom = c.Top;
        else
            FCaptionPosition == cpTop ? r.Left = c.Right : r.Right = c.Left;
    }
    return r;
}

// Gives an empty rectangle where there is no close button. GetOptionButtonRect builds on this one,
// so moving the close button moves the option button too.
TRect TRurCustomToolBar::GetCloseButtonRect() const
{
    if (FToolBarState != tsFloating || !FShowClose)
        return TRect{};
    const TRect c = GetCaptionRect();
    // The button is as wide as the caption is high, less a one pixel margin around it. A caption
    // 200 wide and 18 high gives {181, 1, 199, 17}.
    return TRect{c.Right - FCaptionHeight - 1, c.Top + 1, c.Right - 1, c.Bottom - 1};
}

TRect TRurCustomToolBar::GetOptionButtonRect() const
{
    if (FToolBarState != tsFloating || !FShowOptionIndicator)
        return TRect{};
    // Without a close button the option button takes the close button's place at the caption's
    // end.
    if (!FShowClose) {
        const TRect c = GetCaptionRect();
        return TRect{c.Right - FCaptionHeight - 1, c.Top + 1, c.Right - 1, c.Bottom - 1};
    }
    // Otherwise it stands to the left with a two pixel gap. For a close button at {181, 1, 199,
    // 17} and a caption height of 18 it is {161, 1, 179, 17}.
    const TRect x = GetCloseButtonRect();
    return TRect{x.Left - FCaptionHeight - 2, x.Top, x.Left - 2, x.Bottom};
}

// The option button inside a docked caption band, which stands in for the arrow of the right
// handle when that handle is not shown.
TRect TRurCustomToolBar::GetCaptionOptionRect() const
{
    // The negative rectangle is a marker: DrawCaptionOptionButton tests Left below zero to learn
    // that there is no button. An empty rectangle at the origin would pass that test as a real
    // one.
    if (!FShowOptionIndicator || FShowRightHandle || FToolBarState == tsFloating || !FShowCaption || IsVertical())
        return TRect{-1, -1, -1, -1};
    const TRect c = GetCaptionRect();
    // The scenic look's caption band ends in a wider frame.
    const int right = c.Right - (RurGDIP::GetScenicRibbon() ? 3 : 1);
    // For a caption {0, 42, 200, 60} of height 18 this gives {183, 44, 199, 59}, or a right edge
    // of 197 in the scenic look.
    return TRect{c.Right - FCaptionHeight + 1, c.Top + 2, right, c.Bottom - 1};
}

// On a vertical toolbar the handle is the strip at the lower end. RightHandleWidth is then its
// height.
TRect TRurCustomToolBar::GetRightHandleRect() const
{
    const int w = RightHandleWidth();
    if (IsVertical())
        return TRect{0, Height() - w, Width(), Height()};
    // This rectangle reaches one pixel past the right and bottom edges. DrawRightHandle trims it
    // differently for round and flat looks, so a change here shifts both.
    return TRect{Width() - w, 1, Width() + 1, Height() + 1};
}

// ---- The pass ----------------------------------------------------------------------------------

void TRurCustomToolBar::Paint()
{
    // While an update is open nothing is drawn and FFirstRun stays set, so the first arrangement
    // waits for the first paint after the update.
    if (FUpdateCount > 0)
        return;
    // The inherited painting comes first, so that everything below is drawn over it.
    TCustomControl::Paint();
    if (FFirstRun) {
        // The window shows for the first time: a docked toolbar fits its row, a ribbon group
        // arranges with the sizes its controls have now that they show.
        FFirstRun = false;
        // Both branches arrange controls from inside a paint. FFirstRun is cleared before them, so
        // a nested paint does not start the arrangement again.
        if (FToolBarState == tsDocked && OnDockPanel())
            CheckHiddenControls();
        else if (OnRibbonPage())
            ArrangeControls(true);
    }
    // Both rectangles are read after the first-run arrangement, so they fit whatever size it
    // leaves. The body is not const because PaintBody enlarges it for the steps that follow.
    TRect body = GetBodyRect();
    const TRect caption = GetCaptionRect();
    // Worked out once and handed to the caption, body and border, so that all three use the same
    // ribbon colours in one pass.
    const TRibbonColours ribbon = RibbonColours();
    if (FToolBarState == tsFloating)
        PaintFloatingCaption(caption);
    else if (FShowCaption)
        PaintCaptionBand(caption, ribbon);
    // The corners and the border take their colours from this same look, so the hover state and
    // overrides resolved here hold for them as well.
    const TBodyLook look = BodyLook(ribbon);
    // The body must come before the bevel, grip and handle, which lie on top of it, and before the
    // corners and border, which count on the rectangle as PaintBody leaves it.
    PaintBody(body, look, ribbon);
    PaintBevel();
    DrawMDIButtons();
    DrawDragGrip();
    // Also draws the caption's option button when there is no handle, so the caption band has to
    // be on the canvas by now.
    DrawRightHandle();
    TCustomRurToolBarStyler* s = FCurrentToolBarStyler;
    // A full-size toolbar has neither rounded corners nor, while docked, a border.
    const bool round = s->RoundEdges() && !FFullSize;
    // The corner pixels are replaced before the border is drawn, so the curved frame lies over
    // them. With a bevel the frame is square and the corners keep the body's colour.
    if (round && s->Bevel() == bvNone)
        PaintCorners(body, look.Color);
    PaintBorder(body, look, round, ribbon);
}

// FloatingCaptionLength and PaintFloatingCaption both take their font from here, so the measured
// length agrees with the text that is painted.
void TRurCustomToolBar::GetFloatingCaptionFont(TFont& font) const
{
    AssignScaledFont(font, FParentStyler ? *FCurrentToolBarStyler->CaptionFont() : *FCaptionFont, DPIScale);
}

// The room a floating caption needs along its width. A text of 60 pixels with a caption height of
// 18 and both buttons needs 3 + 60 + 4 + 20 + 19 = 106.
int TRurCustomToolBar::FloatingCaptionLength() const
{
    const String text = FCaption.empty() ? FWideCaption : FCaption;
    // Without text the result is 0 even when buttons are shown, so it says nothing about the room
    // the buttons take.
    if (text.empty())
        return 0;
    // A bitmap of its own provides a canvas for measuring, so the length can be asked for outside
    // a paint and without changing the toolbar's own font.
    TBitmap measure;
    GetFloatingCaptionFont(*measure.Canvas()->Font());
    int length = 3 + measure.Canvas()->TextWidth(text) + 4;
    // The option and close buttons stand at the caption's end.
    if (FShowOptionIndicator)
        length += FCaptionHeight + 2;
    // These additions follow the button rectangles: the close button starts the caption height
    // plus 1 from the end, the option button the caption height plus 2 further in.
    if (FShowClose)
        length += FCaptionHeight + 1;
    return length;
}

void TRurCustomToolBar::PaintFloatingCaption(const TRect& caption)
{
    TCanvas* canvas = Canvas();
    const TCaptionAppearance* look = FCurrentToolBarStyler->CaptionAppearance();
    const TColor color = look->CaptionColor(), colorTo = look->CaptionColorTo();
    // Two colours give a gradient, one a flat band. With neither set, the band is left as it is.
    if (color != clNone && colorTo != clNone)
        DrawGradient(canvas, color, colorTo, 80, caption, false);
    else if (color != clNone || colorTo != clNone)
        FillSolid(canvas, caption, color);
    if (look->CaptionBorderColor() != clNone)
        Outline(canvas, caption, look->CaptionBorderColor());
    const String text = FCaption.empty() ? FWideCaption : FCaption;
    if (!text.empty()) {
        GetFloatingCaptionFont(*canvas->Font());
        canvas->Font()->SetColor(look->CaptionTextColor());
        // The 3 pixels on the left are the same 3 that FloatingCaptionLength counts.
        TRect r{caption.Left + 3, caption.Top, caption.Right, caption.Bottom};
        // With both buttons shown the option button is the left one of the two, so it is asked
        // first and the text ends at its edge.
        if (FShowOptionIndicator)
            r.Right = GetOptionButtonRect().Left;
        else if (FShowClose)
            r.Right = GetCloseButtonRect().Left;
        String drawn = text;
        // A clear brush lets the caption's gradient show between the letters.
        canvas->Brush()->SetStyle(bsClear);
        canvas->TextRect(r, drawn, TTextFormat{tfSingleLine, tfVerticalCenter, tfNoClip});
        canvas->Brush()->SetStyle(bsSolid);
    }
    // The buttons come after the text: with tfNoClip a long caption can run past its rectangle,
    // and the filled button faces then cover the overhang.
    DrawFloatingOptionButton();
    DrawFloatingCloseButton();
}

void TRurCustomToolBar::PaintCaptionBand(const TRect& caption, const TRibbonColours& ribbon)
{
    TCanvas* canvas = Canvas();
    const TCaptionAppearance* styled = FCurrentToolBarStyler->CaptionAppearance();
    // Both appearances are kept: the ribbon group's, if there is one, supplies the normal colours
    // and the goals of a fade, while the styler's supplies the colours of a group that is simply
    // hot.
    const TCaptionAppearance* look = ribbon.Group ? ribbon.Group->CaptionAppearance() : styled;
    TColor color = look->CaptionColor(), colorTo = look->CaptionColorTo();
    TColor border = look->CaptionBorderColor(), text = look->CaptionTextColor();
    TColor colorHot = look->CaptionColorHot(), colorHotTo = look->CaptionColorHotTo();
    TColor borderHot = look->CaptionBorderColorHot(), textHot = look->CaptionTextColorHot();
    if (ribbon.Tones) {
        // One tone across the band, hot or not, without a frame.
        const TColor tone = ribbon.TonesLook ? ribbon.TonesLook->Color()->Color() : color;
        // The hot fills get the same tone as the normal ones, so a fade blends the tone into
        // itself and the band does not change.
        color = colorTo = colorHot = colorHotTo = tone;
        border = borderHot = clNone;
        text = textHot = ribbon.TonesText;
    }
    // A fade blends toward these hot forms; a group that is simply hot takes the styler's own.
    const THotLook hot{FGlowTimer != nullptr && colorHot != clNone, FHot, FStepHover};
    // The fill is blended unconditionally, since fading requires that colorHot is set. Border and
    // text below pass false, so a pair with neither colour set stays unset.
    hot.Apply(color, hot.Fading ? colorHot : styled->CaptionColorHot(), true);
    hot.Apply(colorTo, hot.Fading ? colorHotTo : styled->CaptionColorHotTo(), true);
    hot.Apply(border, hot.Fading ? borderHot : styled->CaptionBorderColorHot(), false);
    hot.Apply(text, hot.Fading ? textHot : styled->CaptionTextColorHot(), false);
    if (color != clNone && colorTo != clNone)
        DrawGradient(canvas, color, colorTo, 80, caption, false);
    else if (color != clNone || colorTo != clNone)
        FillSolid(canvas, caption, color);
    if (border != clNone)
        Outline(canvas, caption, border);
    const String shown = FCaption.empty() ? FWideCaption : FCaption;
    // The band and its frame are painted by now even without a text. Leaving here, before the
    // brush is made clear, also keeps it solid for the next step.
    if (shown.empty())
        return;
    // On a ribbon page or with the grip hidden, the text starts at the plain 3 pixel margin.
    const TDragGripStyle grip = OnRibbonPage() || FHideDragGrip ? dsNone : FCurrentToolBarStyler->DragGripStyle();
    TRect t = caption;
    // The text has to clear the grip, which is drawn over the band later. With FDragGripWidth 7 it
    // starts at 10, without a grip at 3.
    const int indent = grip != dsNone ? FDragGripWidth + 3 : 3;
    (IsVertical() ? t.Top : t.Left) += indent;
    // The inverse of the test with which DrawRightHandle gives up, so room is kept just when a
    // handle will be drawn over this end.
    if (FShowPopupIndicator && FShowRightHandle && FToolBarState != tsFloating && !FFullSize)
        (IsVertical() ? t.Bottom : t.Right) -= RightHandleWidth() + 2;
    // The font has to be on the canvas before TextWidth below, as the width decides where a turned
    // caption starts.
    AssignScaledFont(*canvas->Font(), *FCurrentToolBarStyler->CaptionFont(), DPIScale);
    canvas->Font()->SetColor(text);
    canvas->Brush()->SetStyle(bsClear);
    const int width = canvas->TextWidth(shown);
    if (!IsVertical()) {
        // Raising the top edge moves the vertically centred text up by half as much. At a scale of
        // 1 nothing changes; at 2 the edge rises 3 pixels.
        t.Top -= Round((DPIScale - 1) * 3);
        // On a horizontal toolbar these are the conditions under which GetCaptionOptionRect
        // returns a real rectangle. Loosening them would let its -1 marker become the text's right
        // edge.
        if (FShowOptionIndicator && !FShowRightHandle && FToolBarState != tsFloating && FShowCaption)
            t.Right = GetCaptionOptionRect().Left;
        else if (!FShowOptionIndicator && ShortensCaption(FCurrentToolBarStyler->RujStyle()))
            t.Right -= 7;
        TTextFormat format{tfSingleLine, tfVerticalCenter, tfEndEllipsis};
        if (FCaptionAlignment == taRightJustify)
            format.Include(tfRight);
        else if (FCaptionAlignment == taCenter)
            format.Include(tfCenter);
        String drawn = shown;
        canvas->TextRect(t, drawn, format);
    } else if (!FCaption.empty()) {
        // Only Caption turns with the toolbar; the font is turned for this one text.
        auto turned = std::make_unique<TFont>();
        // The copy takes over the scaled size and the colour set above, so only the orientation
        // differs.
        turned->Assign(canvas->Font());
        // Orientation counts in tenths of a degree counterclockwise. -2700 makes the text read
        // upward on the left side, -900 makes it read downward elsewhere.
        turned->SetOrientation(FPosition == daLeft ? -2700 : -900);
        const TPoint p = [&] {
            // Half of the room the text leaves over. A 100 pixel stretch and a 60 pixel text give
            // 20 on either side.
            const int centre = (t.Bottom - t.Top - width) / 2;
            if (FPosition == daLeft) {
                switch (FCaptionAlignment) {
                // Text on the left side runs upward from its start point, so the start lies a text
                // width below the place where it should end, here 2 pixels under the top.
                case taRightJustify: return Point(t.Left, t.Top + width + 2);
                case taCenter: return Point(t.Left, t.Bottom - centre);
                default: return Point(t.Left, t.Bottom - 2);
                }
            }
            // Here the text runs downward from the right edge, so a right-justified caption starts
            // its own width plus 5 above the bottom, and the default starts at the top.
            switch (FCaptionAlignment) {
            case taRightJustify: return Point(t.Right, t.Bottom - width - 5);
            case taCenter: return Point(t.Right, t.Top + centre);
            default: return Point(t.Right, t.Top);
            }
        }();
        canvas->Font()->Assign(turned.get());
        DrawVerticalHotkeyText(canvas, FCaption, p);
    }
    canvas->Brush()->SetStyle(bsSolid);
}

// Resolves the body's colours in layers, each overriding the one before: the styler, the dock
// colours of a full-size toolbar, the ribbon's tab group, the hover state, and last the tones.
// Moving a layer changes which one wins.
TRurCustomToolBar::TBodyLook TRurCustomToolBar::BodyLook(const TRibbonColours& ribbon) const
{
    TCustomRurToolBarStyler* s = FCurrentToolBarStyler;
    const bool onRibbon = OnRibbonPage() || OnCompactWindow();
    const TVistaGradientBackground* normal = s->Color();
    const TVistaGradientBackground* hotBack = s->ColorHot();
    TBodyLook look{};
    look.Horizontal = normal->Direction() == gdHorizontal;
    // On a vertical toolbar the direction is swapped, so a gradient that ran along a horizontal
    // toolbar still runs along its length. With FParentStyler set, the styler's direction is taken
    // as it is.
    if (IsVertical() && !FParentStyler)
        look.Horizontal = !look.Horizontal;
    look.Steps = normal->Steps();
    // A ribbon group takes the upper band of the mirrored look.
    look.Color = onRibbon ? normal->Mirror()->Color() : normal->Color();
    look.ColorTo = onRibbon ? normal->Mirror()->ColorTo() : normal->ColorTo();
    TColor colorHot = onRibbon ? hotBack->Mirror()->Color() : hotBack->Color();
    TColor colorHotTo = onRibbon ? hotBack->Mirror()->ColorTo() : hotBack->ColorTo();
    TColor borderHot = s->BorderColorHot();
    int stepsHot = hotBack->Steps();
    // The mirror colours are read for every toolbar, but PaintBody uses them only for the banded
    // frame of a ribbon group.
    look.ColorMirror = normal->Mirror()->ColorMirror();
    look.ColorMirrorTo = normal->Mirror()->ColorMirrorTo();
    look.Border = s->BorderColor();
    // A full-size toolbar takes the dock's colours and gradient direction.
    if (FFullSize) {
        look.Steps = 256;
        look.Color = s->DockColor()->Color();
        // Equal end colours make the gradient flat while the toolbar floats.
        look.ColorTo = FToolBarState == tsFloating ? look.Color : s->DockColor()->ColorTo();
        look.Horizontal = s->DockColor()->Direction() == gdHorizontal;
        if (FToolBarState != tsFloating)
            look.Border = clNone;
    }
    const bool floating = FToolBarState == tsFloating;
    if (ribbon.Group && !floating) {
        // The tab group's colours; the mirror band stays the styler's.
        const TToolBarAppearance* group = ribbon.Group->ToolBarAppearance();
        // The hot values are replaced together with the normal ones, so this must come before the
        // hover step that reads them.
        look.Steps = group->Color()->Steps();
        look.Color = group->Color()->Color();
        look.ColorTo = group->Color()->ColorTo();
        look.Border = group->BorderColor();
        stepsHot = group->ColorHot()->Steps();
        colorHot = group->ColorHot()->Color();
        colorHotTo = group->ColorHot()->ColorTo();
        borderHot = group->BorderColorHot();
    }
    // Whether a fade takes place depends on colorHot after the group's override: a look without a
    // hot colour keeps its normal colours while the timer runs.
    const THotLook hot{FGlowTimer != nullptr && colorHot != clNone, FHot, FStepHover};
    if (hot.Fading || hot.Hot) {
        hot.Apply(look.Color, colorHot, true);
        hot.Apply(look.ColorTo, colorHotTo, true);
        hot.Apply(look.ColorMirror, hotBack->Mirror()->ColorMirror(), true);
        hot.Apply(look.ColorMirrorTo, hotBack->Mirror()->ColorMirrorTo(), true);
        // The border does not go through Apply: a group that is simply hot takes borderHot even
        // when it is clNone, and so shows no border while hot.
        if (look.Border != clNone || borderHot != clNone)
            look.Border = hot.Fading ? BlendColor(borderHot, look.Border, FStepHover) : borderHot;
        look.Steps = stepsHot;
    }
    // Tones come last so that they also replace the hover colours set just above.
    if (ribbon.TonesLook && !floating) {
        // Tones colour the body flat, hot or not, without the mirror band.
        look.Color = ribbon.TonesLook->Color()->Color();
        look.ColorTo = ribbon.TonesLook->Color()->ColorTo();
        look.Border = ribbon.TonesLook->BorderColor();
        look.ColorMirror = look.ColorMirrorTo = clNone;
    }
    return look;
}

// Fills the enlarged body in one of four ways, flat, banded, as one gradient or one gradient per
// floating row, and then lays the background picture over it.
void TRurCustomToolBar::PaintBody(TRect& body, const TBodyLook& look, const TRibbonColours& ribbon)
{
    TCanvas* canvas = Canvas();
    TCustomRurToolBarStyler* s = FCurrentToolBarStyler;
    // The caller's rectangle grows and later steps count on that. A round toolbar of 200 by 26
    // without a caption ends at 201 by 27, so PaintCorners finds its last column and row at Right
    // - 2 and Bottom - 2, that is 199 and 25.
    body.Bottom += 1;
    if (s->RoundEdges())
        body.Right += 1;
    const bool horizontal = look.Horizontal;
    const int steps = look.Steps;
    const TColor color = look.Color, colorTo = look.ColorTo;
    // A transparent toolbar gets neither fill nor picture. The test stands after the enlargement
    // because corners and border still need the larger rectangle.
    if (s->Transparent())
        return;
    if (colorTo == clNone) {
        FillSolid(canvas, body, color);
    } else if ((FToolBarState != tsFloating || FFloatingRows <= 1) && !ribbon.Group &&
               IsOfClassNamed(ReferenceParent(), u"TRurPage")) {
        // A ribbon group: an upper band and its mirror below, the caption band's height apart.
        const int top = FCaptionPosition == cpBottom ? std::max(0, 22 - Top()) : 0;
        // With the caption at the bottom, top shrinks as the toolbar lies lower in its parent: it
        // is 18 at Top 4 and stays 0 from Top 22 on.
        DrawBandedFrame(canvas, body, top, color, colorTo, look.ColorMirror, look.ColorMirrorTo, clNone,
                        GetRoundRadius());
    } else if (FToolBarState != tsFloating || FFloatingRows <= 1) {
        DrawGradient(canvas, color, colorTo, steps, body, horizontal);
    } else {
        // Each row of a wrapped floating toolbar gets the whole gradient over its docked height,
        // so it looks like a docked one. Three rows of 26 start at 0, 26 and 52 below the body's
        // top.
        TRect row = body;
        for (int i = 0; i < FFloatingRows; ++i) {
            row.Bottom = row.Top + FSizeAtDock;
            DrawGradient(canvas, color, colorTo, steps, row, horizontal);
            row.Top = row.Bottom;
        }
    }
    TBitmap* picture = s->BackGround();
    // This also protects the tiling below, whose loops advance by the picture's size and would not
    // end with a size of zero.
    if (picture->Empty())
        return;
    const int w = picture->Width(), h = picture->Height();
    switch (s->BackGroundDisplay()) {
    case bdTile:
        for (int y = 0; y < Height() - 1; y += h)
            for (int x = y == 0 ? 0 : 1; x < Width() - 1; x += w)
                canvas->Draw(x, y, picture);
        break;
    case bdCenter:
        // A picture larger than the toolbar gets a negative offset, so it is cut off evenly on
        // both sides.
        canvas->Draw((Width() - w) / 2, (Height() - h) / 2, picture);
        break;
    case bdStretch:
        // The stretched picture stays two pixels inside the enlarged body, which leaves the fill
        // visible as a rim.
        canvas->StretchDraw(TRect{body.Left + 2, body.Top + 2, body.Right - 2, body.Bottom - 2}, picture);
        break;
    }
}

// Two polylines make the edge: one up the left side and along the top, the other down the right
// side and back along the bottom. PaintBorder later draws a square frame if a border colour is
// set.
void TRurCustomToolBar::PaintBevel()
{
    TCustomRurToolBarStyler* s = FCurrentToolBarStyler;
    if (!s->UseBevel() || FToolBarState == tsFloating || s->Bevel() == bvNone)
        return;
    TCanvas* canvas = Canvas();
    const int w = Width(), h = Height();
    const bool lowered = s->Bevel() == bvLowered;
    // Light is taken to fall from the upper left: raised edges are white there and shadowed
    // opposite, and a lowered bevel swaps the two.
    const TColor first = lowered ? clBtnShadow : clWhite, second = lowered ? clWhite : clBtnShadow;
    const int o = lowered ? 1 : 0;
    canvas->Pen()->SetColor(first);
    const TPoint a[] = {Point(o, h), Point(o, o), Point(w, o)};
    canvas->Polyline(a);
    canvas->Pen()->SetColor(second);
    const TPoint b[] = {Point(w - 1, o), Point(w - 1, h - 1), Point(o, h - 1)};
    canvas->Polyline(b);
}

// ---- Drag grip ---------------------------------------------------------------------------------

void TRurCustomToolBar::DrawDragGrip()
{
    const TDragGripStyle style = EffectiveGripStyle();
    // This test precedes the one for the grip image, so an image does not bring back a grip whose
    // effective style is dsNone.
    if (style == dsNone || FToolBarState == tsFloating)
        return;
    TCanvas* canvas = Canvas();
    const bool vertical = IsVertical();
    // The grip is a strip along the left edge, or along the top of a vertical toolbar. The cases
    // below swap the axes instead of turning a drawing.
    const TRect g = vertical ? TRect{1, 1, Width(), FDragGripWidth} : TRect{1, 1, FDragGripWidth, Height()};
    if (!FCurrentToolBarStyler->DragGripImage()->Empty()) {
        canvas->StretchDraw(g, FCurrentToolBarStyler->DragGripImage());
        return;
    }
    switch (style) {
    case dsDots: {
        // The length available for dots, with a smaller margin for a very short toolbar. Below 4
        // not even one dot fits and nothing is drawn.
        int n = (vertical ? g.Right : g.Bottom) - 8;
        if (n < 0)
            n = (vertical ? g.Right : g.Bottom) - 5;
        if (n < 4)
            break;
        // One dot every 4 pixels. With g.Bottom at 26, n is 18, which gives four dots starting at
        // 5, 9, 13 and 17.
        for (int i = 0; i < n / 4; ++i) {
            const int at = (vertical ? g.Left : g.Top) + 4 + 4 * i;
            const TPoint white = vertical ? Point(at + 1, g.Top + 4) : Point(g.Left + 4, at + 1);
            const TPoint shadow = vertical ? Point(at, g.Top + 3) : Point(g.Left + 3, at);
            // The two squares overlap by one pixel. White goes first so that the shadow-coloured
            // square stays whole and the white shows as a highlight at its lower right.
            FillSolid(canvas, TRect{white.X, white.Y, white.X + 2, white.Y + 2}, clWhite);
            FillSolid(canvas, TRect{shadow.X, shadow.Y, shadow.X + 2, shadow.Y + 2}, clBtnShadow);
        }
        break;
    }
    case dsSingleLine:
    case dsDoubleLine: {
        const int single[] = {4};
        const int twin[] = {2, 5};
        // The spans give the two arrays, which differ in length and therefore in type, one common
        // type for the loop.
        for (int offset : style == dsSingleLine ? std::span<const int>(single) : std::span<const int>(twin)) {
            if (vertical)
                DrawBevelLines(canvas, Point(g.Left + 3, g.Top + offset), Point(g.Right - 5, g.Top + offset), true, false);
            else
                DrawBevelLines(canvas, Point(g.Left + offset, g.Bottom - 4), Point(g.Left + offset, g.Top + 3), true, true);
        }
        break;
    }
    case dsFlatDots: {
        canvas->Pen()->SetColor(static_cast<TColor>(0xA5A5A5));
        // Short strokes on every other pixel. With g.Bottom at 26 there are 9 of them, from 5 to
        // 21; a toolbar too short gives a count of zero or less and the loop does not run.
        const int n = ((vertical ? g.Right : g.Bottom) - 8) / 2;
        for (int i = 0; i < n; ++i) {
            if (vertical)
                Line(canvas, g.Left + 2 * i + 4, g.Top + 2, g.Left + 2 * i + 4, g.Top + 5);
            else
                Line(canvas, g.Left + 2, g.Top + 2 * i + 4, g.Left + 5, g.Top + 2 * i + 4);
        }
        break;
    }
    case dsNone:
        break;
    }
}

// ---- Right handle ------------------------------------------------------------------------------

void TRurCustomToolBar::DrawRightHandle()
{
    // Without a handle the caption may carry the option button instead. DrawCaptionOptionButton
    // checks its own conditions, so calling it for a floating toolbar draws nothing.
    if (!FShowPopupIndicator || !FShowRightHandle || FToolBarState == tsFloating || FFullSize) {
        DrawCaptionOptionButton();
        return;
    }
    TCanvas* canvas = Canvas();
    TCustomRurToolBarStyler* s = FCurrentToolBarStyler;
    const TButtonAppearance* look = s->ButtonAppearance();
    const bool vertical = IsVertical();
    const bool round = s->RoundEdges();
    // The trimming brings the overhanging rectangle back inside the toolbar. A round look turns
    // {188, 1, 201, 27} into {187, 2, 199, 24}.
    TRect h = GetRightHandleRect();
    if (round)
        h = TRect{h.Left - 1, h.Top + 1, h.Right - 2, h.Bottom - 3};
    else if (vertical)
        h = TRect{h.Left + 1, h.Top, h.Right - 1, h.Bottom - 1};
    else
        h = TRect{h.Left - 1, h.Top + 1, h.Right, h.Bottom - 2};
    // An open option window keeps the handle in its pressed look, and pressed outranks hot.
    const bool down = FDownPopupIndicator || OptionWindowVisible();
    const bool hot = !down && FHotPopupIndicator;
    TColor from = s->RightHandleColor(), to = s->RightHandleColorTo(), border = look->BorderColor();
    // Two colours because the states treat them differently: hovering changes both, while pressing
    // changes the glyph and leaves the arrow in the normal text colour.
    TColor glyph = look->CaptionTextColor(), arrow = look->CaptionTextColor();
    if (down) {
        from = s->RightHandleColorDown();
        to = s->RightHandleColorDownTo();
        border = look->BorderDownColor();
        glyph = look->CaptionTextColorDown();
    } else if (hot) {
        from = s->RightHandleColorHot();
        to = s->RightHandleColorHotTo();
        border = look->BorderHotColor();
        glyph = look->CaptionTextColorHot();
        arrow = look->CaptionTextColorHot();
    }
    // An image replaces the whole handle, including border, hidden-controls mark and arrow.
    if (!s->RightHandleImage()->Empty()) {
        canvas->StretchDraw(h, s->RightHandleImage());
        return;
    }
    // The fill leaves 3 pixels free at the inner end. Round looks set single pixels in that gap to
    // curve into the body; flat ones let their frame start at the same offset.
    const TRect fill = vertical ? TRect{h.Left, h.Top + 3, h.Right, h.Bottom} : TRect{h.Left + 3, h.Top, h.Right, h.Bottom};
    if (from == clNone || to == clNone)
        FillSolid(canvas, fill, from);
    else
        DrawGradient(canvas, from, to, 16, fill, vertical);
    if (round) {
        // A flat fill has no second colour, and the pixels at the far side must then match the
        // fill.
        if (to == clNone)
            to = from;
        if (FToolBarState == tsDocked && OnDockPanel())
            PaintHandleEndCorners(h);
        // Steps of the curve in the gap beside the fill, one at each inner corner. The gradient
        // runs across the handle, so these touch its first colour and the next set its last.
        const TPoint fromPixels[] = {vertical ? Point(h.Left, h.Top + 2) : Point(h.Left + 1, h.Top),
                                     vertical ? Point(h.Left + 1, h.Top + 2) : Point(h.Left + 2, h.Top),
                                     vertical ? Point(h.Left, h.Top + 1) : Point(h.Left + 2, h.Top + 1)};
        const TPoint toPixels[] = {vertical ? Point(h.Right - 1, h.Top + 2) : Point(h.Left + 1, h.Bottom - 2),
                                   vertical ? Point(h.Right - 2, h.Top + 2) : Point(h.Left + 2, h.Bottom - 2),
                                   vertical ? Point(h.Right - 1, h.Top + 1) : Point(h.Left + 2, h.Bottom - 3)};
        for (const TPoint& p : fromPixels)
            canvas->SetPixels(p.X, p.Y, from);
        for (const TPoint& p : toPixels)
            canvas->SetPixels(p.X, p.Y, to);
        DrawMoreControlsMark(h);
        DrawOptionArrow(h, arrow);
    } else {
        if (border != clNone) {
            const TRect frame =
                vertical ? TRect{h.Left, h.Top + 3, h.Right, h.Bottom} : TRect{h.Left + 3, h.Top, h.Right - 1, h.Bottom - 1};
            Outline(canvas, frame, border);
        }
        DrawMoreControlsMarkFlat(h, glyph);
        DrawOptionArrowFlat(h, glyph, arrow);
    }
}

// Pixels are given in the toolbar's coordinates, their sources in the parent's, hence the added
// Left and Top. PaintCorners leaves this end alone when a handle is shown.
void TRurCustomToolBar::PaintHandleEndCorners(const TRect& h)
{
    // The handle forms the toolbar's outer end: its corners there show the dock panel's picture.
    const int x = Left(), y = Top(), w = Width(), ht = Height();
    const int l = h.Left, t = h.Top, r = h.Right, b = h.Bottom;
    const TCornerSource image = TCornerSource::DockImage;
    const TCorner corners[] = {
        IsVertical() ? TCorner{{{l, b - 1}, {l + 1, b - 1}, {l, b - 2}}, {{x + 1, y + ht}, {x + 2, y + ht}, {x + 1, y + ht}}, image}
                     : TCorner{{{r - 2, t}, {r - 3, t}, {r - 2, t + 1}}, {{x + w - 1, y}, {x + w - 2, y}, {x + w - 1, y}}, image},
        IsVertical() ? TCorner{{{r - 1, b - 1}, {r - 2, b - 1}, {r - 1, b - 2}},
                               {{x + w - 1, y + ht}, {x + w - 2, y + ht}, {x + w - 1, y + ht}}, image}
                     : TCorner{{{r - 2, b - 2}, {r - 3, b - 2}, {r - 2, b - 3}},
                               {{x + w - 1, y + ht}, {x + w - 2, y + ht}, {x + w - 1, y + ht}}, image},
    };
    // No corner here uses the Body source, so the body colour is not read and clNone can stand in
    // for it.
    PaintCornerPixels(corners, clNone);
}

void TRurCustomToolBar::DrawMoreControlsMark(const TRect& h)
{
    // The mark is drawn only while GetGrowRoom reports room still to grow.
    if (GetGrowRoom() <= 0)
        return;
    TCanvas* canvas = Canvas();
    const int r = h.Right, t = h.Top, l = h.Left;
    // Two corner marks in black with a white copy one pixel right and down.
    struct Segment {
        int x1, y1, x2, y2;
    };
    // x counts from the handle's right edge and is therefore negative; y counts from its top.
    const Segment black[] = {{-6, 5, -6, 8}, {-6, 6, -4, 6}, {-10, 5, -10, 8}, {-10, 6, -8, 6}};
    const Segment white[] = {{-5, 7, -5, 9}, {-5, 7, -3, 7}, {-9, 7, -9, 9}, {-9, 7, -7, 7}};
    auto draw = [&](const Segment (&segments)[4], TColor color) {
        canvas->Pen()->SetColor(color);
        for (const Segment& s : segments) {
            // In the turned form y becomes the distance from the left and -1 - x the distance from
            // the top: {-6, 5, -6, 8} runs from (l + 5, t + 5) to (l + 8, t + 5).
            if (IsVertical())
                // Turned: along the handle becomes across it.
                Line(canvas, l + 5 + s.y1 - 5, t + 5 - s.x1 - 6, l + 5 + s.y2 - 5, t + 5 - s.x2 - 6);
            else
                Line(canvas, r + s.x1, t + s.y1, r + s.x2, t + s.y2);
        }
    };
    // White is drawn second and wins wherever the two shapes meet.
    draw(black, clBlack);
    draw(white, clWhite);
}

void TRurCustomToolBar::DrawMoreControlsMarkFlat(const TRect& h, TColor color)
{
    if (GetGrowRoom() <= 0)
        return;
    TCanvas* canvas = Canvas();
    canvas->Pen()->SetColor(color);
    const int l = h.Left, t = h.Top;
    if (IsVertical()) {
        // Two chevrons pointing down, the second 2 pixels lower. Polyline omits its last point, so
        // the stroke towards (8, 5) ends at (7, 6), level with the start at (3, 6).
        const TPoint a[] = {Point(l + 3, t + 6), Point(l + 5, t + 8), Point(l + 8, t + 5)};
        const TPoint b[] = {Point(l + 3, t + 8), Point(l + 5, t + 10), Point(l + 8, t + 7)};
        canvas->Polyline(a);
        canvas->Polyline(b);
    } else {
        // The same pair pointing right, 2 pixels apart, again with each third point one step
        // beyond the visible end.
        const TPoint a[] = {Point(l + 8, t + 3), Point(l + 11, t + 6), Point(l + 7, t + 10)};
        const TPoint b[] = {Point(l + 6, t + 3), Point(l + 9, t + 6), Point(l + 5, t + 10)};
        canvas->Polyline(a);
        canvas->Polyline(b);
    }
}

namespace {

// The option arrow of a horizontal handle: a bar over a downward triangle whose top row is at
// triangle; lines at small scales, a filled polygon from the threshold on.
void OptionArrowShape(TCanvas* canvas, int right, int bar, int triangle, TColor color, bool scaled)
{
    canvas->Pen()->SetColor(color);
    // Each row is a pixel shorter at both ends than the one above it, down to a single tip pixel
    // at right - 7.
    if (!scaled) {
        Line(canvas, right - 9, bar, right - 4, bar);
        Line(canvas, right - 9, triangle, right - 4, triangle);
        Line(canvas, right - 8, triangle + 1, right - 5, triangle + 1);
        canvas->SetPixels(right - 7, triangle + 2, color);
        return;
    }
    // Each offset is rounded on its own, so the shape follows whole pixels and not one common
    // scaled origin.
    auto s = [](int k) { return Round(k * DPIScale); };
    Line(canvas, right - s(9), bar, right - s(4), bar);
    canvas->Brush()->SetColor(color);
    // On the flat handle the triangle starts round(7s) and ends round(5s) - 2 above the bottom; the
    // raised handle's is as deep.
    const int depth = s(7) - s(5) + 2;
    // At a scale of 2 the top row runs from right - 18 to right - 7 and the tip lies 6 lower at
    // right - 13. The fill needs the solid brush that the earlier steps leave behind.
    const TPoint tri[] = {Point(right - s(9), triangle), Point(right - s(4) + 1, triangle),
                          Point(right - s(7) + 1, triangle + depth)};
    canvas->Polygon(tri);
}

} // namespace

void TRurCustomToolBar::DrawOptionArrowFlat(const TRect& h, TColor glyphColor, TColor arrowColor)
{
    if (!FShowOptionIndicator)
        return;
    TCanvas* canvas = Canvas();
    // On a vertical handle the same shape is turned, with an upright bar and a triangle pointing
    // right. It keeps its pixel size at any scale.
    if (IsVertical()) {
        canvas->Pen()->SetColor(glyphColor);
        const int r = h.Right, t = h.Top;
        Line(canvas, r - 9, t + 6, r - 9, t + 11);
        Line(canvas, r - 6, t + 6, r - 6, t + 11);
        Line(canvas, r - 5, t + 7, r - 5, t + 10);
        canvas->SetPixels(r - 4, t + 8, glyphColor);
        return;
    }
    // The flat handle changes to the filled arrow at 1.2, the raised one already at 1.1. The
    // colour changes with it here: arrowColor when scaled, glyphColor when not.
    const bool scaled = DPIScale >= 1.2f;
    const int b = h.Bottom;
    if (scaled)
        OptionArrowShape(canvas, h.Right, b - Round(9 * DPIScale), b - Round(7 * DPIScale), arrowColor, true);
    else
        OptionArrowShape(canvas, h.Right, b - 9, b - 7, glyphColor, false);
}

void TRurCustomToolBar::DrawOptionArrow(const TRect& h, TColor color)
{
    if (!FShowOptionIndicator)
        return;
    TCanvas* canvas = Canvas();
    const bool scaled = DPIScale >= 1.1f;
    // The shadow first, one pixel right and down in the inverted colour.
    for (int pass = 0; pass < 2; ++pass) {
        // The coloured pass follows the shadow and covers it except along the lower right rim.
        const int d = pass == 0 ? 1 : 0;
        const TColor c = pass == 0 ? Inverted(color) : color;
        if (IsVertical()) {
            canvas->Pen()->SetColor(c);
            const int r = h.Right + d, t = h.Top + d;
            Line(canvas, r - 9, t + 6, r - 9, t + 11);
            Line(canvas, r - 6, t + 6, r - 6, t + 11);
            Line(canvas, r - 5, t + 7, r - 5, t + 10);
            canvas->SetPixels(r - 4, t + 8, c);
        } else {
            const int b = h.Bottom + d;
            // Bar and triangle sit higher than on the flat handle. With h.Bottom at 24 and no
            // scaling they start at 13 and 16, and their shadow at 14 and 17.
            const int bar = scaled ? b - Round(11 * DPIScale) : b - 11;
            const int triangle = scaled ? b - Round(8 * DPIScale) : b - 8;
            OptionArrowShape(canvas, h.Right + d, bar, triangle, c, scaled);
        }
    }
}

// ---- Floating caption buttons ------------------------------------------------------------------

void TRurCustomToolBar::DrawFloatingButtonFace(const TRect& r, bool hot, bool down, TColor& glyphColor)
{
    // Pressed and hot faces take the menu bar's colours: the menu styler's root item.
    TCanvas* canvas = Canvas();
    const TRootItem* root = FCurrentToolBarStyler->CurrentRurMenuStyler()->RootItem();
    const TColor captionColor = FCurrentToolBarStyler->CaptionAppearance()->CaptionColor();
    canvas->Brush()->SetStyle(bsSolid);
    // Pressed is tested before hot, as a pressed button normally also has the pointer over it. The
    // glyph colour goes back to the caller, which must draw its glyph after this face.
    if (down) {
        canvas->Pen()->SetColor(clBlack);
        canvas->Brush()->SetColor(root->Color());
        glyphColor = clWhite;
    } else if (hot) {
        canvas->Pen()->SetColor(clBlack);
        canvas->Brush()->SetColor(root->HoverColor());
        glyphColor = clBlack;
    } else {
        // At rest frame and fill both take the caption's first colour, so the button shows no
        // outline.
        canvas->Pen()->SetColor(captionColor);
        canvas->Brush()->SetColor(captionColor);
        glyphColor = clWhite;
    }
    canvas->Rectangle(r);
}

void TRurCustomToolBar::DrawFloatingCloseButton()
{
    if (FToolBarState != tsFloating || !FShowClose)
        return;
    const TRect r = GetCloseButtonRect();
    TColor glyph = clWhite;
    DrawFloatingButtonFace(r, FHotCloseBtn, FDownCloseBtn, glyph);
    TCanvas* canvas = Canvas();
    canvas->Pen()->SetColor(glyph);
    const int x = r.Left + 4, y = r.Top + 4;
    // Each diagonal of the cross is drawn twice with slightly different ends, which makes it
    // thicker. The cross starts 4 pixels inside the button and does not grow with the scale.
    Line(canvas, x, y + 7, x + 8, y);
    Line(canvas, x + 1, y + 7, x + 7, y);
    Line(canvas, x, y + 1, x + 8, y + 8);
    Line(canvas, x + 1, y + 1, x + 7, y + 8);
}

void TRurCustomToolBar::DrawFloatingOptionButton()
{
    if (FToolBarState != tsFloating || !FShowOptionIndicator)
        return;
    const TRect r = GetOptionButtonRect();
    TColor glyph = clWhite;
    DrawFloatingButtonFace(r, FHotCustomizedBtn, FDownCustomizedBtn, glyph);
    TCanvas* canvas = Canvas();
    canvas->Pen()->SetColor(glyph);
    const int l = r.Left, b = r.Bottom;
    // Four rows that lose a pixel at each end form a downward triangle: the first spans l + 5 to l
    // + 12, the last l + 8 to l + 9.
    for (int i = 0; i < 4; ++i)
        Line(canvas, l + 5 + i, b - 10 + i, l + 12 - i, b - 10 + i);
}

// ---- Corners and border ------------------------------------------------------------------------

void TRurCustomToolBar::PaintCorners(TRect body, TColor bodyColor)
{
    // The corners belong to the whole toolbar, so the body copy is stretched back over the
    // caption. The added pixel repeats the enlargement PaintBody made, on which the offsets below
    // depend.
    if (FShowCaption && FToolBarState != tsFloating) {
        const TRect client = ClientRect();
        if (!IsVertical())
            FCaptionPosition == cpBottom ? body.Bottom = client.Bottom + 1 : body.Top = client.Top;
        else
            FCaptionPosition == cpBottom ? body.Right = client.Right + 1 : body.Left = client.Left;
    }
    if (IsFlatLook(FCurrentToolBarStyler->RujStyle()))
        return;
    // Three pixels make each rounded corner; they take the parent's background just outside the
    // toolbar. Done for a ribbon page, a dock panel and a compact window; on other parents the
    // body's corners stay.
    const bool horizontal = !IsVertical();
    const bool inWindow = OnCompactWindow(), onDock = OnDockPanel();
    if (!(OnRibbonPage() || onDock || (inWindow && horizontal)))
        return;
    const int l = body.Left, t = body.Top, r = body.Right, b = body.Bottom;
    const int x = Left(), y = Top(), w = Width(), h = Height();
    // Where the parent's window shows the toolbar itself, a dock panel's pixels come from its
    // background picture; a page's from just beyond the toolbar.
    const TCornerSource beyond = onDock ? TCornerSource::DockImage : TCornerSource::Parent;
    // The corner pixel, its neighbour to the right and the one below. For a toolbar at Left 10,
    // Top 5 the colours come from (9, 4), (11, 4) and (9, 5) in the parent.
    const TCorner topLeft{{{l, t}, {l + 1, t}, {l, t + 1}}, {{x - 1, y - 1}, {x + 1, y - 1}, {x - 1, y}}};
    const TCorner bottomLeft =
        onDock && !horizontal
            ? TCorner{{{l, b - 2}, {l + 1, b - 2}, {l, b - 3}}, {{x + 1, y + h}, {x + 2, y + h}, {x + 1, y + h}}, beyond}
            : TCorner{{{l, b - 2}, {l + 1, b - 2}, {l, b - 3}}, {{x - 1, y + h}, {x - 1, y + h}, {x - 1, y + h}}};
    const TCorner topRight =
        !horizontal ? TCorner{{{r - 1, t}, {r - 2, t}, {r - 1, t + 1}}, {{x + w, y}, {x + w - 1, y}, {x + w, y + 1}}, beyond}
        : onDock    ? TCorner{{{r - 2, t}, {r - 3, t}, {r - 2, t + 1}}, {{x + w - 1, y}, {x + w - 2, y}, {x + w - 1, y}}, beyond}
                    : TCorner{{{r - 2, t}, {r - 3, t}, {r - 2, t + 1}}, {{x + w + 1, y}, {x + w + 1, y}, {x + w + 1, y}}};
    const TCorner bottomRight =
        onDock ? TCorner{{{r - 2, b - 2}, {r - 3, b - 2}, {r - 2, b - 3}},
                         {{x + w - 1, y + h}, {x + w - 2, y + h}, {x + w - 1, y + h}}, beyond}
               : TCorner{{{r - 2, b - 2}, {r - 3, b - 2}, {r - 2, b - 3}},
                         {{x + w + 1, y + h}, {x + w + 1, y + h}, {x + w + 1, y + h}}};
    // The right-hand (lower) end is rounded only where no right handle forms it.
    const bool roundEnd = !FShowRightHandle && FToolBarState != tsFloating && !FFullSize;
    IRibbonGroupHost* host = RibbonHost();
    // On active glass the left corners are left out, except in a compact window, whose corners
    // take the body colour and do not depend on the parent's pixels.
    const bool leftOnGlass = horizontal && RurGDIP::GetScenicRibbon() && host && host->HasPager() &&
                             host->PagerGlassActive();
    std::vector<TCorner> corners;
    if (!leftOnGlass || inWindow)
        corners.push_back(topLeft);
    if (horizontal) {
        if (!leftOnGlass || inWindow)
            corners.push_back(bottomLeft);
        if (roundEnd) {
            corners.push_back(topRight);
            corners.push_back(bottomRight);
        }
    } else {
        // A vertical toolbar has its handle at the bottom, so both top corners are rounded in any
        // case and the bottom ones just when no handle stands there.
        corners.push_back(topRight);
        if (roundEnd) {
            corners.push_back(bottomLeft);
            corners.push_back(bottomRight);
        }
    }
    // In a compact window the source points are ignored and the pixels take the body's first
    // colour instead.
    if (inWindow)
        for (TCorner& corner : corners)
            corner.Source = TCornerSource::Body;
    PaintCornerPixels(corners, bodyColor);
}

// Copies three pixels per corner from the chosen source. A pixel whose source cannot supply a
// colour is left as the body painted it.
void TRurCustomToolBar::PaintCornerPixels(std::span<const TCorner> corners, TColor bodyColor)
{
    TWinControl* parent = Parent();
    // The cast holds only because OnDockPanel has been asked first.
    TBitmap* dockImage = OnDockPanel() ? static_cast<TRurDockPanel*>(parent)->GetDockImage() : nullptr;
    // HandleAllocated is asked before Handle because reading Handle would create the parent's
    // window in the middle of a paint.
    HDC parentDC = parent && parent->HandleAllocated() ? GetDC(parent->Handle()) : nullptr;
    TCanvas* canvas = Canvas();
    for (const TCorner& corner : corners)
        for (int i = 0; i < 3; ++i) {
            const TPoint from = corner.Sources[i];
            // Marks a pixel to be left alone. GetPixel returns the same value for a point outside
            // the clipping region, so one test below covers both cases.
            COLORREF colour = CLR_INVALID;
            if (corner.Source == TCornerSource::Body)
                colour = ColorToRGB(bodyColor);
            else if (corner.Source == TCornerSource::Parent && parentDC)
                colour = GetPixel(parentDC, from.X, from.Y);
            // The panel paints its picture before its toolbars, at its own size; a pixel beyond
            // it (a toolbar painted first, or one at the panel's very edge) leaves the body.
            else if (corner.Source == TCornerSource::DockImage && dockImage && from.X >= 0 && from.Y >= 0 &&
                     from.X < dockImage->Width() && from.Y < dockImage->Height())
                colour = GetPixel(dockImage->Canvas()->Handle(), from.X, from.Y);
            if (colour != CLR_INVALID)
                canvas->SetPixels(corner.Pixels[i].X, corner.Pixels[i].Y, TColor(colour));
        }
    // A device context from GetDC has to be given back, so no return may be added between the two
    // calls.
    if (parentDC)
        ReleaseDC(parent->Handle(), parentDC);
}

void TRurCustomToolBar::PaintBorder(const TRect& body, const TBodyLook& look, bool round,
                                    const TRibbonColours& ribbon)
{
    if (look.Border == clNone || FToolBarState == tsFloating)
        return;
    TCanvas* canvas = Canvas();
    canvas->Pen()->SetColor(look.Border);
    canvas->Brush()->SetStyle(bsClear);
    // A ribbon group may get a separator in place of a frame; the full frame is drawn only when
    // that call reports false.
    if (!PaintRibbonSeparator(body, look, ribbon)) {
        // The rounded frame takes back the pixel PaintBody added. A 201 by 27 body is framed as
        // 200 by 26, and as GDI leaves out the right and bottom edge, the lines fall on column 199
        // and row 25.
        if (!round || FCurrentToolBarStyler->Bevel() != bvNone)
            canvas->Rectangle(body);
        else
            canvas->RoundRect(body.Left, body.Top, body.Right - 1, body.Bottom - 1, 6, 6);
    }
    canvas->Brush()->SetStyle(bsSolid);
}

// ---- The caption's option button ---------------------------------------------------------------

void TRurCustomToolBar::DrawCaptionOptionButton()
{
    const TRect r = GetCaptionOptionRect();
    // The -1 marker from GetCaptionOptionRect: no button in this state.
    if (r.Left < 0)
        return;
    TCanvas* canvas = Canvas();
    const TGlowButtonAppearance* a = FCurrentToolBarStyler->GlowButtonAppearance();
    IRibbonGroupHost* host = RibbonHost();
    // Stays null unless the host has tones active, and each face below then falls back to the
    // styler's button look.
    const TGlowButtonAppearance* toned = host && host->PagerTonesActive() ? host->PagerGlowButtonAppearance() : nullptr;
    struct TFace {
        TColor Color = clNone, ColorTo = clNone, Mirror = clNone, MirrorTo = clNone, Border = clNone;
        TGDIPGradient Gradient = ggRadial, GradientMirror = ggRadial;
    };
    // A toned face has one fill colour and a border. The other colours are clNone and the
    // gradients keep their defaults.
    const TFace down = toned ? TFace{toned->ColorDown(), clNone, clNone, clNone, toned->BorderColorDown()}
                             : TFace{a->ColorDown(), a->ColorDownTo(), a->ColorMirrorDown(), a->ColorMirrorDownTo(),
                                     a->BorderColorDown(), a->GradientDown(), a->GradientMirrorDown()};
    const TFace hot = toned ? TFace{toned->ColorHot(), clNone, clNone, clNone, toned->BorderColorHot()}
                            : TFace{a->ColorHot(), a->ColorHotTo(), a->ColorMirrorHot(), a->ColorMirrorHotTo(),
                                    a->BorderColorHot(), a->GradientHot(), a->GradientMirrorHot()};
    // Pressing fades from the hot face to the pressed one; hovering from the caption to the hot face.
    auto pushed = [&](int step) {
        // Starting from the pressed face keeps its gradient kinds, and just the five colours are
        // blended.
        TFace f = down;
        for (auto [c, h] : {std::pair{&f.Color, hot.Color}, {&f.ColorTo, hot.ColorTo}, {&f.Mirror, hot.Mirror},
                            {&f.MirrorTo, hot.MirrorTo}, {&f.Border, hot.Border}})
            *c = BlendColor(*c, h, step);
        return f;
    };
    auto hovered = [&](int step) {
        const TCaptionAppearance* caption = FCurrentToolBarStyler->CaptionAppearance();
        // A caption with a single colour uses it for both ends of the fade.
        const TColor captionTo = caption->CaptionColorTo() != clNone ? caption->CaptionColorTo() : caption->CaptionColor();
        TFace f = hot;
        f.Color = BlendColor(hot.Color, caption->CaptionColor(), step);
        f.ColorTo = BlendColor(hot.ColorTo, captionTo, step);
        f.Mirror = BlendColor(hot.Mirror, caption->CaptionColor(), step);
        f.MirrorTo = BlendColor(hot.MirrorTo, captionTo, step);
        f.Border = BlendColor(hot.Border, a->BorderColor(), step);
        return f;
    };
    const bool running = FOptionTimer != nullptr;
    bool paint = true;
    TFace face;
    // The running timer chooses between a blend and a finished face. A button that is neither
    // pressed nor hot is still painted while a hover fade runs, so the glow can die away;
    // otherwise no face is drawn and the caption shows through.
    if (FCapOptIndicatorDown)
        face = running && FOptionGlowState == gsPush ? pushed(FOptionStepPush) : down;
    else if (FCapOptIndicatorHot)
        face = !running ? hot : FOptionGlowState == gsHover ? hovered(FOptionStepHover) : pushed(FOptionStepPush);
    else if (running && FOptionGlowState == gsHover)
        face = hovered(FOptionStepHover);
    else
        paint = false;
    if (paint)
        DrawVistaGradient(canvas, r, face.Color, face.ColorTo, face.Mirror, face.MirrorTo, face.Border, face.Gradient,
                          face.GradientMirror, false);
    TGDIPPicture* picture = nullptr;
    // The host's picture goes first when the toolbar follows it, and the toolbar's own is used if
    // the host has none.
    if (FParentOptionPicture && host && host->HasPager())
        picture = host->PagerOptionPicture(!Enabled());
    // The disabled picture is used just when the toolbar is disabled and that picture exists;
    // otherwise the normal one serves for both states.
    if (!picture)
        picture = Enabled() || FIOptionDisabledPicture->Empty() ? FIOptionPicture.get() : FIOptionDisabledPicture.get();
    if (!picture || picture->Empty())
        return;
    // Centred, but not starting outside the button. In a 16 pixel wide button a 10 pixel picture
    // starts 3 in, while a 20 pixel one would start at -2 and is held at the left edge.
    const int x = std::max(r.Left, r.Left + (r.Width() - picture->Width()) / 2);
    const int y = std::max(r.Top, r.Top + (r.Height() - picture->Height()) / 2);
    canvas->Draw(x, y, picture);
}
