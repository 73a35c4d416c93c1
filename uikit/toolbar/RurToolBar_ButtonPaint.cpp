// How a toolbar button paints itself: the face of its look with border, drop-down part and arrow,
// the glyph with its grey shade when hot, and the caption beside it, turned on vertical toolbars
// and embossed when disabled.
#include <algorithm>

#include "Forms.h"
#include "Math.h"
#include "RurStyleIF.h"
#include "RurToolBar_Button.h"
#include "RurToolBar_Colors.h"
#include "RurToolBar_Platform.h"
#include "RurToolBar_Shapes.h"
#include "RurToolBar_Text.h"
#include "RurToolBar_ToolBar.h"
#include "RurToolBar_Vista.h"
#include "Themes.h"

namespace {

// A rectangle filled by its colours: a 40-step gradient with both, solid with the first alone; on
// glass through GDI+.
void FillArea(TCanvas* canvas, const TRect& r, TColor color, TColor colorTo, TGradientDirection direction, bool glass)
{
    // The first colour decides: with clNone nothing is drawn, even when colorTo is set.
    if (color == clNone)
        return;
    if (glass) {
        // A solid fill is passed as a gradient between two equal colours. The direction is not
        // passed on, so it has no effect on glass.
        DrawGDIPGradientRect(nullptr, canvas, color, colorTo != clNone ? colorTo : color, r);
        return;
    }
    if (colorTo != clNone) {
        DrawGradient(canvas, color, colorTo, 40, r, direction == gdHorizontal);
        return;
    }
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(color);
    // Rectangle outlines with the pen, so the pen takes the fill colour; otherwise the last pen
    // colour used would show as a frame.
    canvas->Pen()->SetColor(color);
    canvas->Rectangle(r);
}

// The drop-down chevron centred in d, its size following the unit's scale.
void DrawChevron(TCanvas* canvas, const TRect& d, TColor color)
{
    const double u = DPIScale;
    const int cx = (d.Left + d.Right) / 2, cy = (d.Top + d.Bottom) / 2;
    canvas->Pen()->SetColor(color);
    canvas->Pen()->SetWidth(1);
    // The rounded scale picks the shape. At scale 1 the points are (cx-3, cy-1), (cx, cy+2) and
    // (cx+4, cy-2); at scale 2 they are (cx-8, cy-4), (cx, cy+3) and (cx+9, cy-5). LineTo leaves
    // out its end pixel, so the last point lies one pixel further along for the right arm to end
    // level with the left.
    if (RoundToInt(u) % 2 != 0) {
        canvas->MoveTo(cx - RoundToInt(3 * u), cy - RoundToInt(u));
        canvas->LineTo(cx, cy + RoundToInt(2 * u));
        canvas->LineTo(cx + RoundToInt(3 * u) + 1, cy - RoundToInt(u) - 1);
    } else {
        canvas->MoveTo(cx - RoundToInt(4 * u), cy - RoundToInt(2 * u));
        canvas->LineTo(cx, cy + RoundToInt(u) + 1);
        canvas->LineTo(cx + RoundToInt(4 * u) + 1, cy - RoundToInt(2 * u) - 1);
    }
}

TAlignment AlignmentOf(UINT format)
{
    // DT_LEFT is zero and cannot be tested for, so left is what remains when neither other flag is
    // set.
    return (format & DT_RIGHT) ? taRightJustify : (format & DT_CENTER) ? taCenter : taLeftJustify;
}

} // namespace

bool TRurCustomToolBarButton::WhiteOnGlass() const
{
    // OnGlass() is tested first, so QuickAccessOwner() is used only for a button on glass. Any
    // state other than idle and enabled keeps its normal caption colour.
    if (!OnGlass() || QuickAccessOwner()->FullSize() || !Enabled() || FState != absUp || FPropHot)
        return false;
    const TCustomForm* form = GetParentForm();
    return form && form->WindowState() == wsMaximized;
}

void TRurCustomToolBarButton::DrawDropDownArrow(TCanvas* canvas, const TRect& d, TColor color)
{
    if (!OnGlass()) {
        DrawChevron(canvas, d, color);
        return;
    }
    // Centres a box of 5 by 3 pixels, or 3 by 5 when rotated, then nudges it by a pixel or two.
    // Across, a part 12 wide and 22 high at the origin gives x = (12-5)/2 = 3 and y = (22-3)/2+1 =
    // 10.
    const TPoint p = IsRotated() ? TPoint{d.Left + (d.Width() - 3) / 2 + (FPosition == daLeft ? 2 : 1),
                                          d.Top + (d.Height() - 5) / 2}
                                 : TPoint{d.Left + (d.Width() - 5) / 2, d.Top + (d.Height() - 3) / 2 + 1};
    DrawArrowGDIP(nullptr, canvas, color, p);
}

TColor TRurCustomToolBarButton::GetDisabledTextColor()
{
    TCustomStyleServices* style = StyleServices();
    if (style->IsSystemStyle())
        return clBtnShadow;
    TColor color = clBtnShadow;
    // A style may have no text colour for this element; the system's shadow colour then stands in.
    if (!style->GetElementColor(TCustomStyleServices::GetElementDetails(tbPushButtonDisabled), ecTextColor, color))
        return clBtnShadow;
    return color;
}

// Brings FState into line with Enabled() just before painting, because the choice of look reads
// FState. A button enabled again returns to absExclusive only if it is down and in a group; with
// FGroupIndex 0 it goes to absUp.
void TRurCustomToolBarButton::SettleState()
{
    if (!Enabled()) {
        FState = absDisabled;
        FDragging = false;
    } else if (FState == absDisabled) {
        FState = FDown && FGroupIndex != 0 ? absExclusive : absUp;
    }
    // This runs after the disabled case, so a disabled check button that is down ends as absDown,
    // not absDisabled. That is why the drawing code tests Enabled() as well as FState.
    if (FStyle == tasCheck && FDown)
        FState = absDown;
}

// Settles the state first, then draws the face, which in turn draws the glyph and caption. At
// design time a button with nothing to show gets a dotted frame so that it can still be seen.
void TRurCustomToolBarButton::Paint()
{
    SettleState();
    DrawButtonFace(Canvas());
    const bool nothingShown = FImageIndex < 0 && !(FShowCaption && !Caption().empty()) && FGlyph->Empty() &&
                              !(FPicture->Graphic() && !FPicture->Graphic()->Empty());
    if (ComponentState().Contains(csDesigning) && nothingShown) {
        Canvas()->Brush()->SetStyle(bsClear);
        Canvas()->Pen()->SetColor(clBlue);
        Canvas()->Pen()->SetStyle(psDot);
        Canvas()->Rectangle(0, 0, Width(), Height());
        // The canvas is used again for later drawing, which expects a solid pen.
        Canvas()->Pen()->SetStyle(psSolid);
    }
}

// Splits the client area, picks one look for the state, then paints in layers: face, arrow, glyph
// and caption. With a width of 60 and a drop-down part of 12, m covers 0 to 48 and drop covers 48
// to 60; on a rotated button the part is cut from the bottom instead.
void TRurCustomToolBarButton::DrawButtonFace(TCanvas* canvas)
{
    const TRect c = ClientRect();
    const int d = DropDownWidth();
    TRect drop = IsRotated() ? Rect(c.Left, c.Bottom - d, c.Right, c.Bottom) : Rect(c.Right - d, c.Top, c.Right, c.Bottom);
    TRect m = c;
    if (FDropDownButton) {
        if (IsRotated())
            m.Bottom -= d;
        else
            m.Right -= d;
    }
    const TButtonAppearance* s = CurrentAppearance();
    TFaceLook look;
    // The order matters. Disabled wins over everything, and a check button that is down must be
    // caught before the general absDown test, or it would look pressed rather than checked. A
    // grouped button that is down looks checked at rest and pressed while hot.
    if (FState == absDisabled || !Enabled())
        look = DisabledLook();
    else if (FStyle == tasCheck && FState == absDown)
        look = CheckedLook(s);
    else if (FState == absDown || (FPropHot && FState == absExclusive) || FMouseDownInControl)
        look = DownLook(s);
    else if (FState == absExclusive)
        look = CheckedLook(s);
    else if (FPropHot)
        look = HotLook(s);
    else
        look = NormalLook(s->CaptionTextColor());
    // A state without a glyph of its own falls back to the normal one.
    if (look.Glyph->Empty())
        look.Glyph = FGlyph.get();
    PaintFace(canvas, look, c, m);
    // Only the caption and arrow turn white; the face is already painted with the look's own
    // colours.
    const bool white = WhiteOnGlass();
    if (white)
        look.Caption = clWhite;
    if (FDropDownButton)
        DrawDropDownArrow(canvas, drop, white ? clWhite : clBlack);
    // Passing m rather than the client area keeps the contents centred beside the drop-down part.
    DrawGlyphAndCaption(canvas, m, look.Glyph, look.Caption);
}

TRurCustomToolBarButton::TFaceLook TRurCustomToolBarButton::DownLook(const TButtonAppearance* a) const
{
    // The values follow the order fill, caption, border, split fill, direction, glyph. The split
    // fill takes the hot colours, so the drop-down part looks hot while the main part looks
    // pressed.
    return {a->ColorDown(), a->ColorDownTo(), a->CaptionTextColorDown(), a->BorderDownColor(), a->ColorHot(),
            a->ColorHotTo(), a->GradientDirectionDown(), FGlyphDown.get()};
}

TRurCustomToolBarButton::TFaceLook TRurCustomToolBarButton::CheckedLook(const TButtonAppearance* a) const
{
    return {a->ColorChecked(), a->ColorCheckedTo(), a->CaptionTextColorChecked(), a->BorderCheckedColor(),
            a->ColorChecked(), a->ColorCheckedTo(), a->GradientDirectionChecked(), FGlyphChecked.get()};
}

TRurCustomToolBarButton::TFaceLook TRurCustomToolBarButton::HotLook(const TButtonAppearance* a) const
{
    return {a->ColorHot(), a->ColorHotTo(), a->CaptionTextColorHot(), a->BorderHotColor(), a->ColorHot(),
            a->ColorHotTo(), a->GradientDirectionHot(), FGlyphHot.get()};
}

TRurCustomToolBarButton::TFaceLook TRurCustomToolBarButton::DisabledLook() const
{
    // Fill, border and caption colour all come from the button's own appearance, even when the
    // other looks come from CurrentAppearance().
    TFaceLook look = NormalLook(FAppearance->CaptionTextColor());
    look.Glyph = FGlyphDisabled.get();
    return look;
}

// Fill and border come from FAppearance, and only the caption colour is the caller's choice. A
// transparent button loses both but keeps its caption colour and glyph; the clNone fill also makes
// PaintFace skip the split fill.
TRurCustomToolBarButton::TFaceLook TRurCustomToolBarButton::NormalLook(TColor captionColor) const
{
    const TButtonAppearance* own = FAppearance.get();
    const TColor fill = FTransparent ? clNone : own->Color(), fillTo = FTransparent ? clNone : own->ColorTo();
    return {fill, fillTo, captionColor, FTransparent ? clNone : own->BorderColor(), fill, fillTo,
            own->GradientDirection(), FGlyph.get()};
}

void TRurCustomToolBarButton::PaintFace(TCanvas* canvas, const TFaceLook& look, const TRect& c, const TRect& m)
{
    const bool glass = OnGlass();
    if (look.Fill != clNone) {
        // The split fill covers the whole button and the main fill then goes over m, so the split
        // colours stay visible only in the drop-down part. The reverse order would hide the main
        // fill.
        if (FDropDownButton)
            FillArea(canvas, c, look.Split, look.SplitTo, look.Direction, glass);
        FillArea(canvas, m, look.Fill, look.FillTo, look.Direction, glass);
    }
    if (look.Border == clNone)
        return;
    // With a filled brush, Rectangle would paint over the face just drawn.
    canvas->Brush()->SetStyle(bsClear);
    canvas->Pen()->SetColor(look.Border);
    // A GDI+ frame takes in its right and bottom edges, which a GDI rectangle leaves out.
    auto frame = [&](const TRect& r, bool inset) {
        if (glass)
            DrawRectangleGDIP(nullptr, canvas, look.Border, inset ? Rect(r.Left, r.Top, r.Right - 1, r.Bottom - 1) : r);
        else
            canvas->Rectangle(r);
    };
    // Without a split, one frame encloses both parts. With a split, the whole button is framed and
    // then the main part, whose far edge forms the dividing line. A button with no drop-down part
    // gets only the frame round m, which is then the whole client area.
    if (FDropDownButton && !FDropDownSplit) {
        frame(Rect(m.Left, m.Top, c.Right, IsRotated() ? c.Bottom : m.Bottom), false);
    } else {
        if (FDropDownButton)
            frame(c, true);
        frame(m, true);
    }
}

// Measures the caption, picks the image, places the two together, then draws the glyph first and
// the caption after it. Placement needs both sizes, so the measuring has to come first.
void TRurCustomToolBarButton::DrawGlyphAndCaption(TCanvas* canvas, TRect r, TBitmap* glyph, TColor captionColor)
{
    const double f = GetControlDPIScale(this, canvas);
    canvas->Font()->Assign(Font());

    // The caption is placed by its size in the font it is drawn in.
    TFont captionFont;
    AssignCaptionFont(&captionFont, f);
    const bool showCaption = FShowCaption && !Caption().empty();
    TSize text;
    if (showCaption) {
        canvas->Font()->Assign(&captionFont);
        RECT box{0, 0, 0, 0};
        // DT_CALCRECT only grows the empty box to fit the caption and draws nothing.
        DrawShapedText(canvas->Handle(), Caption(), box, DT_CALCRECT | DT_SINGLELINE);
        text = TSize{box.right - box.left, box.bottom - box.top};
        canvas->Font()->Assign(Font());
    }
    // Without a caption the spacing is dropped, so a lone glyph sits exactly in the middle.
    const int space = text.cx >= 1 && text.cy >= 1 ? FSpacing : 0;

    const bool disabled = FState == absDisabled || !Enabled();
    const TGlyphToDraw toDraw = GlyphToDraw(glyph, disabled);
    TGlyphCaptionPlace place = IsRotated() ? PlaceRotated(r, toDraw.Size, text, space)
                                           : PlaceAcross(r, toDraw.Size, text, space);
    // Explicit positions replace the computed ones. The text then runs from its given corner to
    // the button's right and bottom edges and is cut with an ellipsis if too long.
    if (FDrawPosition->Enabled()) {
        place.Glyph = {FDrawPosition->ImageX(), FDrawPosition->ImageY()};
        place.Text = Rect(FDrawPosition->TextX(), FDrawPosition->TextY(), Width(), Height());
        place.Format = DT_SINGLELINE | DT_END_ELLIPSIS;
        place.Start = {place.Text.Left, place.Text.Top};
    }
    DrawGlyph(canvas, toDraw, place.Glyph);
    if (!showCaption)
        return;
    DrawCaption(canvas, place, captionFont, captionColor, disabled);
}

// Chooses the image source in order: the image list, then the picture if the glyph is empty, then
// the glyph bitmap. Size is taken from the chosen source, so the placement fits what is drawn.
TRurCustomToolBarButton::TGlyphToDraw TRurCustomToolBarButton::GlyphToDraw(TBitmap* glyph, bool disabled) const
{
    TGlyphToDraw g;
    g.List = ImageSource(true);
    // The owner's disabled images stand in only for the owner's normal images; an image from
    // another list keeps its own list.
    const bool useDisabledList = disabled && OwnerDisabledImages() && g.List.Images == OwnerImages();
    if (useDisabledList)
        g.List.Images = OwnerDisabledImages();
    // An image from the disabled list is drawn as enabled, since it already has its disabled look.
    // Without that list, the normal image is drawn with the enabled flag off.
    g.ListEnabled = !disabled || useDisabledList;
    if (g.FromList()) {
        g.Size = TSize{g.List.Images->Width(), g.List.Images->Height()};
        return g;
    }
    if (glyph->Empty() && FPicture->Graphic() && !FPicture->Graphic()->Empty()) {
        g.Picture = FPicture->Graphic();
        if (disabled && FPictureDisabled->Graphic() && !FPictureDisabled->Graphic()->Empty())
            g.Picture = FPictureDisabled->Graphic();
        g.Size = TSize{g.Picture->Width(), g.Picture->Height()};
        return g;
    }
    g.Bitmap = glyph;
    g.Size = TSize{glyph->Width(), glyph->Height()};
    return g;
}

// Centres glyph, spacing and caption as one block. The sums use widths without adding r.Left,
// which relies on r starting at the client origin.
TRurCustomToolBarButton::TGlyphCaptionPlace TRurCustomToolBarButton::PlaceAcross(const TRect& r, TSize glyph,
                                                                                 TSize text, int space) const
{
    const int w = r.Width(), bh = Height(), gw = glyph.cx, gh = glyph.cy, tw = text.cx, th = text.cy;
    TGlyphCaptionPlace p;
    int& gx = p.Glyph.X;
    int& gy = p.Glyph.Y;
    switch (FGlyphPosition) {
    case gpLeft:
        // With w 100, a 16-pixel glyph, spacing 4 and a 40-pixel caption, gx = (100-16-4-40)/2 =
        // 20 and the text starts at 40. For gpRight the same sizes put the text at 20 to 60 and
        // the glyph at 64.
        gx = (w - gw - space - tw) / 2;
        gy = (bh - gh) / 2;
        p.Text = Rect(gx + gw + space, r.Top, r.Right, r.Bottom);
        p.Format |= DT_LEFT | DT_VCENTER;
        break;
    case gpTop:
        gx = (w - gw) / 2;
        gy = (bh - th - gh - space) / 2;
        p.Text = Rect(r.Left, gy + gh + space, r.Right, r.Bottom);
        p.Format |= DT_CENTER | DT_TOP;
        break;
    case gpRight:
        gx = (w - gw) - (w - gw - space - tw) / 2;
        gy = (bh - gh) / 2;
        p.Text = Rect((w - gw - space - tw) / 2, r.Top, gx - space, r.Bottom);
        p.Format |= DT_RIGHT | DT_VCENTER;
        break;
    default:
        gx = (w - gw) / 2;
        gy = (bh - gh) - (bh - th - gh - space) / 2;
        p.Text = Rect(r.Left, gy - space - th, r.Right, gy);
        p.Format |= DT_CENTER | DT_VCENTER;
        break;
    }
    // A block too wide for a fixed-size button would start left of it. With w 40 and the same
    // sizes, gx is -10: the glyph moves to 1 and the text from 10 to 21, keeping the gap, and an
    // ellipsis marks the cut.
    if (!FAutoSize && gx < 0) {
        const int overflow = -gx;
        gx = 1;
        p.Text.Left += overflow + 1;
        p.Format |= DT_END_ELLIPSIS;
    }
    return p;
}

TRurCustomToolBarButton::TGlyphCaptionPlace TRurCustomToolBarButton::PlaceRotated(const TRect& r, TSize glyph,
                                                                                  TSize text, int space) const
{
    // The caption runs downwards from its start point, in the band th wide left of it.
    const int w = r.Width(), h = r.Height(), gw = glyph.cx, gh = glyph.cy, tw = text.cx, th = text.cy;
    TGlyphCaptionPlace p;
    int& gx = p.Glyph.X;
    int& gy = p.Glyph.Y;
    switch (FGlyphPosition) {
    case gpLeft:
        gx = (w - gw) / 2;
        // The block is centred along the height. With r 24 by 100, a 16-pixel glyph, spacing 4 and
        // text 40 by 13, gy is 20 and Start is (19, 40).
        gy = (h - gh - space - tw) / 2;
        p.Start = {r.Right - (w - th) / 2, gy + gh + space};
        break;
    case gpTop: {
        // Turned with the button, the top becomes the right side, so the glyph lies right and the
        // caption is centred in the band left of it. With w 50 and the same sizes, gx is 26, the
        // band ends at 22 and Start.X is 18.
        gx = w - (w - th - gw - space) / 2 - gw;
        gy = (h - gh) / 2;
        const int bandRight = gx - space;
        p.Start = {bandRight - (bandRight - r.Left - th) / 2, r.Top + (h - tw) / 2};
        break;
    }
    case gpRight:
        gx = (w - gw) / 2;
        gy = (h - gh) - (h - gh - space - tw) / 2;
        p.Start = {r.Right - (w - th) / 2, gy - space - tw};
        break;
    default: {
        // The mirror of gpTop: the glyph lies left and the caption is centred in the band to its
        // right. With w 50, gx is 8, the band starts at 28 and Start.X is 46.
        gx = (w - th - gw - space) / 2;
        gy = (h - gh) / 2;
        const int bandLeft = gx + gw + space;
        p.Start = {r.Right - (r.Right - bandLeft - th) / 2, r.Top + (h - tw) / 2};
        break;
    }
    }
    // The counterpart of the overflow step in PlaceAcross, along the height: glyph and caption
    // move down together until the glyph is at 1.
    if (!FAutoSize && gy < 0) {
        p.Start.Y += -gy + 1;
        gy = 1;
    }
    p.Text = Rect(p.Start.X - th, p.Start.Y, p.Start.X, p.Start.Y + tw);
    // Reversed text runs upwards, so it starts near the bottom-left corner of the same band. Text
    // must be worked out first, because it is derived from the downward start.
    if (FRotateDirection == rdReverse)
        p.Start = {p.Text.Left, p.Text.Bottom - 2};
    return p;
}

void TRurCustomToolBarButton::DrawGlyph(TCanvas* canvas, const TGlyphToDraw& g, TPoint at)
{
    // The grey shade under the hot glyph (none on glass).
    const bool glass = OnGlass();
    // The shade belongs only to an enabled, raised button under the mouse. It needs a shade bitmap
    // that already exists; an empty one is not built here.
    if (FMouseInControl && FPropHot && FShaded && Enabled() && FState == absUp && !FMouseDownInControl &&
        !FGlyphShade->Empty() && !glass) {
        // FShadedForGlyph is true when the shade was made from the glyph bitmap, so equal flags
        // mean a shade from the wrong source: glyph shade with a list image, or the reverse.
        if (FShadedForGlyph == g.FromList())
            GenerateShade();
        // Still of the other source (an index the list does not hold): no image to shade.
        if (FShadedForGlyph != g.FromList()) {
            // Transparency keys on the bottom-left pixel, the one GenerateShade takes as its key
            // colour. The shade is drawn first, two pixels right and down, so the glyph covers all
            // but its edge.
            FGlyphShade->SetTransparent(true);
            canvas->Draw(at.X + 2, at.Y + 2, FGlyphShade.get());
        }
    }

    if (g.FromList() && glass) {
        DrawGDIPImageListImage(nullptr, canvas, at, g.List.Images, g.List.Index, g.ListEnabled);
    } else if (g.FromList()) {
        g.List.Images->Draw(canvas, at.X, at.Y, g.List.Index, g.ListEnabled);
    } else if (g.Picture && glass) {
        DrawGDIPGraphic(nullptr, canvas, at, g.Picture, true);
    } else if (g.Picture) {
        g.Picture->SetTransparent(true);
        canvas->Draw(at.X, at.Y, g.Picture);
    } else if (!g.Bitmap->Empty()) {
        g.Bitmap->SetTransparent(true);
        canvas->Draw(at.X, at.Y, g.Bitmap);
    }
}

void TRurCustomToolBarButton::DrawCaption(TCanvas* canvas, const TGlyphCaptionPlace& p, TFont& font, TColor color,
                                          bool disabled)
{
    const bool rotated = IsRotated();
    const String caption = Caption();
    if (rotated)
        font.SetOrientation(FRotateDirection == rdNormal ? -900 : 900);
    canvas->Font()->Assign(&font);
    // The colour is set after Assign, which would otherwise overwrite it with the font's own.
    canvas->Font()->SetColor(color);
    canvas->Brush()->SetStyle(bsClear);
    auto drawAt = [&](int dx, int dy) {
        if (rotated && !FDrawPosition->Enabled()) {
            DrawVerticalHotkeyText(canvas, caption, TPoint{p.Start.X + dx, p.Start.Y + dy});
        } else {
            RECT target = ToWinRect(Rect(p.Text.Left + dx, p.Text.Top + dy, p.Text.Right + dx, p.Text.Bottom + dy));
            DrawShapedText(canvas->Handle(), caption, target, p.Format);
        }
    };
    // Only enabled captions take the GDI+ route; a disabled one on glass is drawn by the branches
    // below.
    if (!disabled && OnGlass() && !QuickAccessOwner()->FullSize()) {
        TRect drawn;
        DrawGDIPText(canvas, AlignmentOf(p.Format), p.Format, p.Text, caption, String(), canvas->Font(), true, true,
                     RurGDIP::aaClearType, (p.Format & DT_END_ELLIPSIS) != 0, drawn);
    } else if (!disabled) {
        drawAt(0, 0);
    } else if (!IsCustomStyleActive()) {
        // Embossed: the highlight a pixel off, the shadow colour over it.
        canvas->Font()->SetColor(clBtnHighlight);
        // The highlight always ends up one pixel right of and below the shadow text: across it
        // moves by +1 over a shadow at 0, rotated it stays at 0 and the shadow moves by -1. It has
        // to be drawn first so that the shadow text lies on top.
        drawAt(rotated ? 0 : 1, rotated ? 0 : 1);
        canvas->Font()->SetColor(clBtnShadow);
        drawAt(rotated ? -1 : 0, rotated ? -1 : 0);
    } else {
        canvas->Font()->SetColor(GetDisabledTextColor());
        drawAt(0, 0);
    }
}

// Builds FGlyphShade and records its source in FShadedForGlyph, which DrawGlyph compares with the
// image it is about to draw.
void TRurCustomToolBarButton::GenerateShade()
{
    // The source: the image list's image the button paints, on magenta; else the glyph.
    TBitmap source;
    const TImageSource images = ImageSource(true);
    // An index outside the list counts as no list image, and the glyph is tried instead.
    if (images.Images && images.Index >= 0 && images.Index < images.Images->Count()) {
        source.SetPixelFormat(pf32bit);
        source.SetSize(images.Images->Width(), images.Images->Height());
        // Pixels the image does not cover stay magenta, which lets the key colour tell them from
        // the image.
        source.Canvas()->Brush()->SetColor(clFuchsia);
        source.Canvas()->FillRect(Rect(0, 0, source.Width(), source.Height()));
        images.Images->Draw(source.Canvas(), 0, 0, images.Index, true);
        FShadedForGlyph = false;
    } else if (!FGlyph->Empty()) {
        source.Assign(FGlyph.get());
        // With 32 bits a pixel, each scan line can be read as one DWORD per pixel. The conversion
        // is made on the copy, so FGlyph keeps its format.
        source.SetPixelFormat(pf32bit);
        FShadedForGlyph = true;
    } else {
        // With no source, the old shade and its flag stay unchanged, which is what the second test
        // in DrawGlyph detects.
        return;
    }
    // The glyph's silhouette in grey on the source's key colour (its bottom-left pixel).
    const TColor key = source.Canvas()->Pixels(0, source.Height() - 1);
    // TColor holds red in its lowest byte, while a 32-bit bitmap row holds blue there, so red and
    // blue swap places. A key of red 255, green 128, blue 0 is 0x0080FF as a TColor and 0xFF8000
    // here.
    const DWORD keyBits = DWORD(GetRValue(key)) << 16 | DWORD(GetGValue(key)) << 8 | GetBValue(key);
    for (int y = 0; y < source.Height(); ++y) {
        auto* row = static_cast<DWORD*>(source.ScanLine(y));
        for (int x = 0; x < source.Width(); ++x)
            row[x] = (row[x] & 0xFFFFFF) == keyBits ? keyBits : 0x808080;
    }
    FGlyphShade->Assign(&source);
}
