// The glyph button's face: the shape filled and framed, the light that follows the mouse, the
// drop-down arrow, then the glyph and the caption.
#include "scGPControls.h"

#include "Math.h"

using namespace scControls;

using fwgdip::ARGB;
using fwgdip::TGPBrush;
using fwgdip::TGPGraphics;
using fwgdip::TGPGraphicsPath;
using fwgdip::TGPLinearGradientBrush;
using fwgdip::TGPPen;
using fwgdip::TGPPointF;
using fwgdip::TGPRectF;
using fwgdip::TGPSolidBrush;
using namespace Gdiplus;

namespace {

// What one paint of the body draws with.
struct TBodyLook {
    TscGPButtonShapeStyle Shape;
    float FrameWidth, CornerRadius;
    int LineSize;
    ARGB Frame; // 0: no frame drawn
    bool FrameVisible, Translucent;
    // Relies on the declaration order of the enum: the test holds as long as the rounded line
    // styles stay at its end.
    bool RoundedLine() const { return Shape >= scgpLeftRoundedLine; }
};

// The body's geometry: C the client rectangle, F the middle of the frame line, B the fill; the fill
// and frame outlines of the path shapes.
struct TBodyShape {
    TGPRectF C, F, B;
    TGPGraphicsPath Fill, Frame;
    // BuildShape clears this for the plain rectangle and the straight line styles. Both paths are
    // then empty, so the body must be filled as a rectangle and its frame drawn line by line.
    bool Paths = true;
};

// A rectangle outline whose corners are arcs of the given diameters (0: a square corner).
void AddCornerPath(TGPGraphicsPath& path, const TGPRectF& r, float tl, float tr, float br, float bl)
{
    // Goes clockwise from the top left corner. GDI+ joins consecutive pieces of a figure with
    // straight lines, so the sides need no calls of their own, and a zero-length line is enough to
    // place a square corner.
    path.StartFigure();
    const float right = r.X + r.Width, bottom = r.Y + r.Height;
    if (tl > 0)
        path.AddArc(r.X, r.Y, tl, tl, 180, 90);
    else
        path.AddLine(r.X, r.Y, r.X, r.Y);
    if (tr > 0)
        path.AddArc(right - tr, r.Y, tr, tr, 270, 90);
    else
        path.AddLine(right, r.Y, right, r.Y);
    if (br > 0)
        path.AddArc(right - br, bottom - br, br, br, 0, 90);
    else
        path.AddLine(right, bottom, right, bottom);
    if (bl > 0)
        path.AddArc(r.X, bottom - bl, bl, bl, 90, 90);
    else
        path.AddLine(r.X, bottom, r.X, bottom);
    path.CloseFigure();
}

// The rounded outline of the button shapes: the lower corners grow by one when the diameter is
// smaller than the height.
void AddButtonRoundRect(TGPGraphicsPath& path, const TGPRectF& r, float d)
{
    // With d = 8 and a height of 30 the lower corners get 9. When the diameter equals the height
    // it stays as it is, so the ends remain true half circles.
    const float lower = d < r.Height ? d + 1 : d;
    AddCornerPath(path, r, d, d, lower, lower);
}

// The shapes open on their right (segments and tabs at the left of a row) or on their left.
void AddSideOutlines(TBodyShape& s, const TBodyLook& look, bool openRight)
{
    const TscGPButtonShapeStyle shape = look.Shape;
    const float fw = look.FrameWidth;
    // A range test on the enum: the segmented styles must stay contiguous, with scgpSegmentedLeft
    // first and scgpSegmentedMiddle last.
    const bool segmented = shape >= scgpSegmentedLeft && shape <= scgpSegmentedMiddle;
    const bool roundedEnds = shape == scgpSegmentedLeftRounded || shape == scgpSegmentedRightRounded ||
                             shape == scgpTabLeftRounded || shape == scgpTabRightRounded;
    // The frame's radius runs along the middle of the pen, so the pen's inner edge, where a
    // translucent frame's fill must end, has a diameter smaller by one frame width. Radius 6 and
    // width 2 give 12 for the frame and 10 for the fill.
    const float dFill = look.Translucent ? 2 * look.CornerRadius - fw : 2 * look.CornerRadius;
    const float dFrame = 2 * look.CornerRadius;
    // How far the frame is pushed out on the open side. With a width of 100 and a frame of 2, a
    // segment's line is centred on x = 100, so half of it shows. A tab's is centred on 101 and
    // falls wholly outside the control.
    const float widen = segmented ? fw / 2 : fw;
    TGPRectF r, f = s.F;
    if (openRight) {
        // B starts one frame width in, so W - 1.5 * fw ends a translucent segment's fill at W - fw
        // / 2, just where the visible half of the open side's line begins. In the other cases the
        // fill runs past the edge and is cut off there.
        r = TGPRectF(s.B.X, s.B.Y, segmented && look.Translucent ? s.C.Width - 1.5f * fw : s.C.Width, s.B.Height);
    } else {
        // B was narrowed on both sides. Moving its left edge out without this extra width would
        // also pull the right edge in; with it, a translucent fill still ends at W - fw, the inner
        // edge of the frame.
        const float extra = look.Translucent ? widen : 0;
        r = TGPRectF(segmented && look.Translucent ? fw / 2 : 0, s.B.Y, s.B.Width + extra, s.B.Height);
        // Together with the widening below, this moves the left side out and leaves the right side
        // where it was.
        f.X -= widen;
    }
    f.Width += widen;
    // Rounded ends take the full height as diameter, separately for fill and frame because a
    // translucent fill is lower than the frame's middle line.
    const float d = roundedEnds ? r.Height : dFill, df = roundedEnds ? s.F.Height : dFrame;
    if (openRight) {
        AddCornerPath(s.Fill, r, d, 0, 0, d);
        AddCornerPath(s.Frame, f, df, 0, 0, df);
    } else {
        AddCornerPath(s.Fill, r, 0, d, d, 0);
        AddCornerPath(s.Frame, f, 0, df, df, 0);
    }
}

// The tabs of a row above (open at the bottom) or below (open at the top) their page.
void AddTabOutlines(TBodyShape& s, const TBodyLook& look, bool top)
{
    const float fw = look.FrameWidth;
    // With a corner radius of 0 and a translucent frame the difference is negative, hence the
    // floor of 1. The frame's diameter may be 0, which AddCornerPath turns into a square corner.
    const float dFill = Max(look.Translucent ? 2 * look.CornerRadius - fw : 2 * look.CornerRadius, 1.0f);
    const float dFrame = 2 * look.CornerRadius;
    TGPRectF r = s.B, f = s.F;
    if (!top) {
        // Starting above the control hides the open side: the frame's top line, centred on -fw,
        // lies entirely outside.
        r.Y = -fw;
        f.Y = -fw;
    }
    // The factors make a translucent fill meet the shifted frame. For a bottom tab of height 30
    // with a frame of 2, the frame's lower line is centred on 28 and covers 27 to 29; the fill is
    // 26 + 3 = 29 high from -2 and so ends at 27. A top tab's fill just has to pass the lower
    // edge.
    r.Height += look.Translucent ? (top ? 2 : 1.5f) * fw : fw;
    f.Height += fw;
    if (top) {
        AddCornerPath(s.Fill, r, dFill, dFill, 0, 0);
        AddCornerPath(s.Frame, f, dFrame, dFrame, 0, 0);
    } else {
        AddCornerPath(s.Fill, r, 0, 0, dFill, dFill);
        AddCornerPath(s.Frame, f, 0, 0, dFrame, dFrame);
    }
}

// Expects an empty TBodyShape, since the outlines are appended to its paths. The rectangles come
// first because each outline is derived from them.
void BuildShape(TBodyShape& s, const TBodyLook& look, int width, int height)
{
    const float fw = look.FrameWidth;
    s.C = TGPRectF(0, 0, float(width), float(height));
    s.F = s.C;
    // A pen paints half its width to either side of its line, so the line is moved in by half a
    // width to keep the whole stroke inside the control.
    InflateGPRect(s.F, -fw / 2, -fw / 2);
    s.B = s.C;
    // A translucent frame must not lie over the fill, or the overlap would show darker.
    if (look.FrameVisible && !look.RoundedLine()) {
        if (look.Translucent)
            InflateGPRect(s.B, -fw, -fw);
        else
            s.B = s.F;
    }
    const float dFill = look.Translucent ? 2 * look.CornerRadius - fw : 2 * look.CornerRadius;
    switch (look.Shape) {
    case scgpRoundedRect:
        // The floor keeps the diameter positive when the frame is wider than the corner: radius 1
        // with a translucent frame of 3 would give -1.
        AddButtonRoundRect(s.Fill, s.B, Max(dFill, 1.0f));
        AddButtonRoundRect(s.Frame, s.F, 2 * look.CornerRadius);
        break;
    case scgpRoundedLeftRight:
        // A diameter equal to the height turns both ends into half circles.
        AddButtonRoundRect(s.Fill, s.B, s.B.Height);
        AddButtonRoundRect(s.Frame, s.F, s.F.Height);
        break;
    case scgpSegmentedLeft:
    case scgpSegmentedLeftRounded:
    case scgpTabLeft:
    case scgpTabLeftRounded: AddSideOutlines(s, look, true); break;
    case scgpSegmentedRight:
    case scgpSegmentedRightRounded:
    case scgpTabRight:
    case scgpTabRightRounded: AddSideOutlines(s, look, false); break;
    case scgpSegmentedMiddle:
        // Both sides are open. With a width of 100 and a frame of 2, the frame path runs from 0 to
        // 100, so half of each side line shows, and a translucent fill runs from 1 to 99 between
        // those halves.
        s.Fill.AddRectangle(look.Translucent ? TGPRectF(fw / 2, s.B.Y, s.C.Width - fw, s.B.Height)
                                             : TGPRectF(0, s.B.Y, s.C.Width, s.B.Height));
        s.Frame.AddRectangle(TGPRectF(s.F.X - fw / 2, s.F.Y, s.F.Width + fw, s.F.Height));
        break;
    case scgpTabTop: AddTabOutlines(s, look, true); break;
    case scgpTabBottom: AddTabOutlines(s, look, false); break;
    case scgpEllipse:
    case scgpRounded:
        s.Fill.AddEllipse(s.B);
        s.Frame.AddEllipse(s.F);
        break;
    case scgpLeftRoundedLine:
    case scgpTopRoundedLine:
    case scgpRightRoundedLine:
    // No frame outline is built here: DrawShapeFrame draws these bars itself from the client size.
    case scgpBottomRoundedLine: AddButtonRoundRect(s.Fill, s.C, 2 * look.CornerRadius); break;
    default: s.Paths = false; break;
    }
}

// Builds the brush for the body. The caller owns it and passes solid to override the gradient, as
// the divider tint does.
std::unique_ptr<TGPBrush> MakeFillBrush(const TscGPButtonOptions& o, const TBodyLook& look, const TGPRectF& fillRect,
                                        ARGB fill, bool solid, bool pressed)
{
    if (solid || o.ShapeFillStyle() == scgpsfColor)
        return std::make_unique<TGPSolidBrush>(fill);
    ARGB c1, c2;
    // Without a second colour both ends are derived from the main one, lighter first and darker
    // second, and share its alpha.
    if (o.Color2() == clNone) {
        c1 = ColorToGPColor(LighterColor(o.Color(), o.ShapeFillGradientColorOffset()), o.ColorAlpha());
        c2 = ColorToGPColor(DarkerColor(o.Color(), o.ShapeFillGradientColorOffset()), o.ColorAlpha());
    } else {
        c1 = ColorToGPColor(o.Color(), o.ColorAlpha());
        c2 = ColorToGPColor(o.Color2(), o.Color2Alpha());
    }
    TGPRectF area = fillRect;
    // A gradient brush repeats outside its rectangle, so a fill reaching past it would show a
    // stripe of the opposite end colour. Tabs grow by the frame width because their fill extends
    // beyond B on the open side.
    const float grow = look.Shape == scgpTabTop || look.Shape == scgpTabBottom ? look.FrameWidth : 1;
    InflateGPRect(area, grow, grow);
    const int angle = pressed ? o.ShapeFillGradientPressedAngle() : o.ShapeFillGradientAngle();
    return std::make_unique<TGPLinearGradientBrush>(area, c1, c2, float(angle), false);
}

// From and to of a line along a side of the given length: all of it, or the line size centred.
std::pair<float, float> LineSpan(int lineSize, int length)
{
    if (lineSize < 1)
        return {0, float(length)};
    // A length of 30 with a line size of 11 gives 9 to 20. A line size above the length gives a
    // negative start, so the line runs over both ends and is cut off by the control.
    const int from = (length - lineSize) / 2;
    return {float(from), float(from + lineSize)};
}

// Strokes or fills the frame on top of the finished body. The straight lines run along F, the
// middle of the pen.
void DrawShapeFrame(TGPGraphics& g, const TBodyShape& s, const TBodyLook& look)
{
    const float fw = look.FrameWidth, W = s.C.Width, H = s.C.Height, cr = look.CornerRadius;
    const int ls = look.LineSize;
    TGPPen pen(look.Frame, fw);
    const auto [y0, y1] = LineSpan(ls, int(H));
    const auto [x0, x1] = LineSpan(ls, int(W));
    // Without a line size the margins styles keep one pen width off the control's edges.
    const bool margins = look.Shape >= scgpLeftLineMargins && look.Shape <= scgpBottomLineMargins && ls < 1;
    const float my0 = margins ? fw : y0, my1 = margins ? H - fw : y1;
    const float mx0 = margins ? fw : x0, mx1 = margins ? W - fw : x1;
    const float fr = s.F.X + s.F.Width, fb = s.F.Y + s.F.Height;
    switch (look.Shape) {
    case scgpRect: g.DrawRectangle(pen, s.F); break;
    case scgpLeftLine:
    case scgpLeftLineMargins: g.DrawLine(pen, s.F.X, my0, s.F.X, my1); break;
    case scgpRightLine:
    case scgpRightLineMargins: g.DrawLine(pen, fr, my0, fr, my1); break;
    case scgpTopLine:
    case scgpTopLineMargins: g.DrawLine(pen, mx0, s.F.Y, mx1, s.F.Y); break;
    case scgpBottomLine:
    case scgpBottomLineMargins: g.DrawLine(pen, mx0, fb, mx1, fb); break;
    case scgpLeftRightLine:
        // The double line styles span the full side and take no account of the line size.
        g.DrawLine(pen, s.F.X, 0, s.F.X, H);
        g.DrawLine(pen, fr, 0, fr, H);
        break;
    case scgpTopBottomLine:
        g.DrawLine(pen, 0, s.F.Y, W, s.F.Y);
        g.DrawLine(pen, 0, fb, W, fb);
        break;
    case scgpLeftRoundedLine:
    case scgpRightRoundedLine: {
        // Unlike the pen cases, this passes W - fw and not the middle of the line. Without a line
        // size the bar stops one corner radius short of each end: height 60 and radius 8 give 8 to
        // 52.
        const float x = look.Shape == scgpLeftRoundedLine ? 0 : W - fw;
        GPFillRoundedLine(g, look.Frame, fw, x, ls >= 1 ? y0 : cr, x, ls >= 1 ? y1 : H - cr);
        break;
    }
    case scgpTopRoundedLine:
    case scgpBottomRoundedLine: {
        // F's lower edge is H - fw / 2, so this comes to H - fw, matching the right-hand bar.
        const float y = look.Shape == scgpTopRoundedLine ? 0 : fb - fw / 2;
        GPFillRoundedLine(g, look.Frame, fw, ls >= 1 ? x0 : cr, y, ls >= 1 ? x1 : W - cr, y);
        break;
    }
    // The remaining shapes are those for which BuildShape made a frame path.
    default: g.DrawPath(pen, s.Frame); break;
    }
}

// The filled drop-down triangle in the arrow square, pointing down or right.
void FillArrowTriangle(TGPGraphics& g, int left, int top, int size, bool right, ARGB color)
{
    const float l = float(left), t = float(top), r = float(left + size), b = float(top + size);
    // The triangle fills just half of the square. With a size of 8 the downward one is 8 wide and
    // 4 high and lies in the lower half; the one pointing right lies in the right half.
    // DrawArrow's placement has to allow for this.
    const float half = float(RoundToInt(size / 2.0));
    TGPPointF points[3];
    if (right) {
        points[0] = TGPPointF(l + half, t);
        points[1] = TGPPointF(r, t + half);
        points[2] = TGPPointF(l + half, b);
    } else {
        points[0] = TGPPointF(l, t + half);
        points[1] = TGPPointF(l + size / 2.0f, b);
        points[2] = TGPPointF(r, t + half);
    }
    TGPSolidBrush brush(color);
    g.FillPolygon(brush, points);
}

} // namespace

// Paints from back to front: background, fill, light, frame, arrow, content. With dividerOnly the
// body gets a flat tint, and the light, frame and arrow are left out.
void TscGPGlyphButton::DrawButton(TCanvas* canvas, TscsCtrlState state, bool dividerOnly, bool drawContent)
{
    TscGPButtonOptions& o = *FOptions;
    if (!FTransparentBackground) {
        canvas->Brush()->SetStyle(bsSolid);
        canvas->Brush()->SetColor(GetStyleSystemColor(clBtnFace, this));
        canvas->FillRect(::Rect(0, 0, Width(), Height()));
    }
    // Both option objects receive the state before any of their colours are read below, so this
    // has to stay ahead of those reads.
    o.SetState(state);
    FGlyphOptions->SetState(state);
    TGPGraphics g(canvas->Handle());
    g.SetSmoothingMode(SmoothingModeHighQuality);
    // Whole coordinates now fall on pixel edges. A frame of width 1 centred on 0.5 therefore
    // covers exactly the first pixel row instead of blurring over two.
    g.SetPixelOffsetMode(PixelOffsetModeHalf);
    TColor frameColor = o.FrameColor();
    Byte frameAlpha = o.FrameColorAlpha();
    if (FMouseIn && FDown && o.PressedHotColors()) {
        frameColor = o.Mapped(o.FramePressedColor()); // mapped as the options map every colour
        frameAlpha = o.FramePressedColorAlpha();
    }
    // The frame colour is filled in on the next line. Visibility and translucency are set even for
    // dividerOnly, so the tint keeps the same outline as the full body.
    TBodyLook look{o.ShapeStyle(), float(o.FrameWidth()), float(o.ShapeCornerRadius()), o.ShapeStyleLineSize(), 0,
                   frameColor != clNone, frameColor != clNone && frameAlpha < 255};
    look.Frame = dividerOnly ? 0 : ColorToGPColor(frameColor, frameAlpha);
    TBodyShape shape;
    BuildShape(shape, look, Width(), Height());
    const ARGB fill = dividerOnly ? ColorToGPColor(o.FontColor(), 50) : ColorToGPColor(o.Color(), o.ColorAlpha());
    const auto brush = MakeFillBrush(o, look, shape.B, fill, dividerOnly, state == scsPressed);
    if (shape.Paths)
        g.FillPath(*brush, shape.Fill);
    else
        g.FillRectangle(*brush, look.Shape == scgpRect ? shape.B : shape.C);
    // Drawn after the fill and before the frame, so that the light does not tint the frame.
    if (FFluentLightEffect && !FMenuTracking && !dividerOnly)
        DrawLightEffect(g, shape.B, shape.Paths ? &shape.Fill : nullptr);
    if (look.Frame != 0)
        DrawShapeFrame(g, shape, look);
    // DrawArrow cuts its own room out of this rectangle, so it must run before the glyph and
    // caption are laid out in what is left.
    TRect content = ::Rect(0, 0, Width(), Height());
    if (FShowMenuArrow && !dividerOnly && HasDropDown())
        DrawArrow(g, content);
    if (drawContent)
        DrawContent(canvas, g, content, state);
}

void TscGPGlyphButton::DrawLightEffect(TGPGraphics& g, const TGPRectF& fillRect, const TGPGraphicsPath* clip)
{
    // The clip has to be undone before returning: the frame drawn next reaches beyond the fill
    // outline and would be cut. Rectangular bodies pass no clip and rely on fillRect alone.
    const GraphicsState saved = g.Save();
    if (clip)
        g.SetClip(*clip, CombineModeIntersect);
    if (FMouseLDown)
        GPDrawFluentPressedLight(g, fillRect, FMouseX, FMouseY, FFluentLightPressedEffectAmount);
    // Not an alternative to the pressed light: with the button held and the mouse inside, both are
    // drawn, this one on top.
    if (FMouseIn)
        GPDrawFluentHoverLight(g, fillRect, FMouseX);
    g.Restore(saved);
}

// Places the arrow and shrinks content by the room it takes. An arrow area size above 0 centres
// the arrow in a strip of that size; otherwise twice the arrow size is reserved.
void TscGPGlyphButton::DrawArrow(TGPGraphics& g, TRect& content)
{
    const TscGPButtonOptions& o = *FOptions;
    const int as = o.ArrowSize(), aa = o.ArrowAreaSize(), W = Width(), H = Height();
    int left = 0, top = 0;
    if (FArrowPosition == scapBottom) {
        left = W / 2 - as / 2;
        // A round button gives back part of the room so that its glyph stays centred.
        const int taken = aa > 0 ? aa : 2 * as, givenBack = aa > 0 ? aa / 2 : 2 * as;
        content.Bottom -= taken;
        // With a height of 60, an area of 20 and an arrow of 8, content ends at 40 and top is 40 +
        // 10 - 6 = 44. The filled triangle occupies the lower half of its square, 48 to 52, and so
        // is centred in the strip. This must be computed before the room is given back.
        top = aa > 0 ? content.Bottom + aa / 2 - RoundToInt(as / 1.4) : content.Bottom;
        if (o.ShapeStyle() == scgpRounded)
            content.Bottom += givenBack;
    } else {
        top = H / 2 - as / 2 - 1;
        if (aa > 0 && IsBiDiRightToLeft()) {
            // Equals content.Left + (aa - as) / 2 apart from rounding, the mirror image of the
            // left-to-right case: an area of 20 and an arrow of 8 start the arrow 6 in from the
            // strip's edge.
            left = content.Left + aa - (aa + as) / 2;
            content.Left += aa;
        } else if (aa > 0) {
            content.Right -= aa;
            left = content.Right + (aa - as) / 2;
        } else if (IsBiDiRightToLeft()) {
            // The arrow takes the inner half of the reserved room and leaves the outer half free.
            // An arrow of 8 reserves 0 to 16 and sits at 8 to 16.
            content.Left += 2 * as;
            left = content.Left - as;
        } else {
            content.Right -= 2 * as;
            left = content.Right;
        }
        if (o.ShapeStyle() == scgpTabBottom)
            top -= o.FrameWidth();
    }
    const ARGB color = ColorToGPColor(o.ArrowColor(), o.ArrowColorAlpha());
    const bool right = FArrowDirection == scadRight;
    if (o.ArrowType() == scgpatModern) {
        // For an arrow at the side pointing right, the added 1 cancels the 1 subtracted from top
        // above: height 30 and size 8 give 10 + 1 = 11, the exact centre.
        const TGPRectF square(float(left), float(top + (right ? 1 : -1)), float(as), float(as));
        (right ? GPDrawRightArrowGlyph : GPDrawDropDownArrowGlyph)(g, square, color, 1, o.ArrowThickness());
    } else {
        FillArrowTriangle(g, left, top, as, right, color);
    }
}

// R is a copy, narrowed step by step to the square of the glyph, while T keeps the full area until
// the glyph's final place is known.
void TscGPGlyphButton::DrawContent(TCanvas* canvas, TGPGraphics& g, TRect R, TscsCtrlState state)
{
    const TscGPButtonOptions& o = *FOptions;
    const TButtonLayout layout = EffectiveLayout();
    if (SplitPainted() && o.ArrowAreaSize() == 0) {
        if (FArrowPosition == scapBottom)
            R.Bottom -= o.ArrowSize();
        else if (IsBiDiRightToLeft())
            R.Left += o.ArrowSize();
        else
            R.Right -= o.ArrowSize();
    }
    TRect T = R;
    if (FShowCaption) {
        // The glyph's part is a square on the shorter side. Above or below a caption it gets about
        // two thirds of that: 20 of 30.
        const int s = Min(R.Width(), R.Height());
        switch (layout) {
        case blGlyphLeft: R.Right = R.Left + s; break;
        case blGlyphRight: R.Left = R.Right - s; break;
        case blGlyphTop: R.Bottom = R.Top + s - s / 3; break;
        case blGlyphBottom: R.Top = R.Bottom - s + s / 3; break;
        }
    }
    // A part of 30 by 30 with a frame of 1 gives m = 5 and an inset of 6, leaving 18 by 18.
    const int m = Min(R.Width(), R.Height()) / 6;
    const int inset = m + o.FrameWidth();
    R = ::Rect(R.Left + inset, R.Top + inset, R.Right - inset, R.Bottom - inset);
    // Cuts the longer side down to the shorter and centres the result, so without a caption the
    // glyph sits in the middle of the whole area.
    if (R.Width() < R.Height()) {
        R.Top = R.Top + R.Height() / 2 - R.Width() / 2;
        R.Bottom = R.Top + R.Width();
    } else {
        R.Left = R.Left + R.Width() / 2 - R.Height() / 2;
        R.Right = R.Left + R.Height();
    }
    DrawGlyph(g, R, layout);
    if (!FShowCaption)
        return;
    // The caption begins at the glyph's final square, overlapping it by half of m, since the inset
    // left around the glyph would otherwise make the gap look too wide.
    switch (layout) {
    case blGlyphLeft: T.Left = R.Right - m / 2; break;
    case blGlyphRight: T.Right = R.Left + m / 2; break;
    case blGlyphTop: T.Top = R.Bottom - m / 2; break;
    case blGlyphBottom: T.Bottom = R.Top + m / 2; break;
    }
    DrawCaption(canvas, g, T, layout, state);
}

void TscGPGlyphButton::DrawGlyph(TGPGraphics& g, const TRect& square, TButtonLayout layout)
{
    TGPRectF G = RectToGPRect(square);
    // A fixed size replaces the computed square but keeps its centre. A size larger than the
    // square extends past it on both sides.
    const int size = FGlyphOptions->Size();
    if (size > 0)
        G = TGPRectF(float(square.Left + (square.Width() - size) / 2), float(square.Top + (square.Height() - size) / 2),
                     float(size), float(size));
    const bool noMargin = size > 0 || layout == blGlyphTop || (layout == blGlyphBottom && FShowCaption);
    // Taken from the control's height, not the glyph's square: a height of 40 gives 2 on each
    // side.
    const float margin = noMargin ? 0 : float(Height()) / 20;
    // A thickness that is already scaled gets a factor of 1, or it would be scaled twice.
    const double scale = FGlyphOptions->ThicknessScaled() ? 1.0 : ScaleFactor();
    const TscGPButtonGlyphKind kind = FGlyphOptions->Kind();
    if (IsInsetGlyphKind(kind))
        InflateGPRect(G, -margin, -margin);
    GPDrawGlyph(kind, g, G, ColorToGPColor(FGlyphOptions->Color(), FGlyphOptions->ColorAlpha()), FColorValue, scale,
                FGlyphOptions->Thickness());
}

void TscGPGlyphButton::DrawCaption(TCanvas* canvas, TGPGraphics& g, TRect T, TButtonLayout layout,
                                   TscsCtrlState state)
{
    // A margin of 0 or more drops the position DrawContent derived from the glyph and reserves a
    // square of the control's full height instead. With a width of 100 and a height of 30, a glyph
    // on the right ends the caption area at 70.
    if (FTextMargin >= 0) {
        if (layout == blGlyphLeft)
            T.Left = Height();
        else if (layout == blGlyphRight)
            T.Right = Width() - Height();
    }
    canvas->Brush()->SetStyle(bsClear);
    // The colour must be set after the font, which would otherwise bring its own colour along.
    canvas->SetFont(Font());
    canvas->Font()->SetColor(FOptions->FontColor());
    const bool enabled = state != scsDisabled;
    if (FDrawTextMode == scdtmGDIPlus) {
        GPDrawImageAndText(&g, canvas, T, FTextMargin, 0, layout, Caption(), -1, nullptr, enabled, false,
                           IsBiDiRightToLeft(), false, ScaleFactor(), FWordWrap, false, FCaptionCenterAlignment);
        return;
    }
    // GDI+ may still hold drawing back, while the text below goes straight to the canvas. Without
    // the flush the body could land on top of the caption.
    g.Flush();
    // Captions beside the glyph that are not centred take the ellipsis variant. Both calls pass no
    // image, as the glyph is already drawn.
    if (layout == blGlyphTop || layout == blGlyphBottom || FCaptionCenterAlignment)
        DrawImageAndText(canvas, T, FTextMargin, FWordWrap, ScaleFactor(), false, IsBiDiRightToLeft(), false, clNone,
                         false, enabled, nullptr, -1, Caption(), static_cast<int>(layout), 0);
    else
        DrawImageAndTextEllipsis(canvas, T, FTextMargin, false, FWordWrap, ScaleFactor(), false, IsBiDiRightToLeft(),
                                 false, clNone, false, enabled, nullptr, -1, Caption(), static_cast<int>(layout), 0);
}
