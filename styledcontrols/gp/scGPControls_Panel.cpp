// The GDI+ panel: an anti-aliased fill with alpha over the captured or form background, a frame on
// chosen sides, caption, content margins, and the form drag and resize grips.
#include <array>

#include "Forms.h"
#include "Math.h"
#include "scGPControls.h"
#include "scImageCollection.h"

using namespace fwgdip;

// Paints a container panel in layers and lets the user drag its form or resize the panel by its
// frame. Draw puts wallpaper, fill, frame, caption and custom image over each other in that order,
// so each later layer covers the earlier ones. FFrameWidth and FFrameRadius serve layout, painting
// and the grips alike, which is why their setters also realign the children. For resizing,
// MouseMove first finds a grip and keeps it in FHitTest, MouseDown turns that into FResizing, and
// later moves go to ResizeBy until MouseUp or EndLostPress.
TAVIN_PUBLISHED(TscGPPanel)
{
    TAVIN_PROPERTY(bool, BlurBackground);
    TAVIN_PROPERTY(int, BlurBackgroundAmount);
    TAVIN_PROPERTY(TscGPPanelBGStyle, BackgroundStyle);
    TAVIN_PROPERTY(int, ContentMarginLeft);
    TAVIN_PROPERTY(int, ContentMarginRight);
    TAVIN_PROPERTY(int, ContentMarginTop);
    TAVIN_PROPERTY(int, ContentMarginBottom);
    TAVIN_PROPERTY(TscCustomImageCollection*, CustomImages);
    TAVIN_PROPERTY(int, CustomImageIndex);
    TAVIN_PROPERTY(bool, DragForm);
    TAVIN_PROPERTY(bool, DragTopForm);
    TAVIN_PROPERTY(TscDrawTextMode, DrawTextMode);
    TAVIN_PROPERTY(TscGPPanelFrameSides, FrameSides).Default(TscGPPanelFrameSides{gppfsLeft, gppfsTop, gppfsRight,
                                                                                   gppfsBottom});
    TAVIN_PROPERTY(TscGPShapeFillStyle, FillStyle).Default(scgpsfColor);
    TAVIN_PROPERTY(int, FillGradientAngle);
    TAVIN_PROPERTY(Byte, FillGradientBeginAlpha);
    TAVIN_PROPERTY(Byte, FillGradientEndAlpha);
    TAVIN_PROPERTY(Byte, FillGradientBeginColorOffset);
    TAVIN_PROPERTY(Byte, FillGradientEndColorOffset);
    TAVIN_PROPERTY(int, FrameWidth);
    TAVIN_PROPERTY(TColor, FillColor);
    TAVIN_PROPERTY(Byte, FillColorAlpha);
    TAVIN_PROPERTY(TColor, FillColor2);
    TAVIN_PROPERTY(TColor, FrameColor);
    TAVIN_PROPERTY(Byte, FrameColorAlpha);
    TAVIN_PROPERTY(int, FrameRadius);
    TAVIN_PROPERTY(bool, ScaleFrameWidth).Default(true);
    TAVIN_PROPERTY(bool, ShowCaption);
    TAVIN_PROPERTY(TscGlowEffect*, CaptionGlowEffect);
    TAVIN_PROPERTY(TAlignment, Alignment).Default(taCenter);
    TAVIN_PROPERTY(TColor, Color).Default(clWindow);
    TAVIN_PROPERTY(String, Caption);
    TAVIN_PROPERTY(bool, TransparentBackground);
    TAVIN_PROPERTY(bool, StorePaintBuffer);
    TAVIN_PROPERTY(bool, Sizeable);
    TAVIN_PROPERTY(TscCustomImageCollection*, Wallpapers);
    TAVIN_PROPERTY(int, WallpaperIndex);
    TAVIN_PROPERTY(bool, WordWrap);
}

TscGPPanel::TscGPPanel(TComponent* owner)
    : TscCustomControl(owner), FCaptionGlowEffect(std::make_unique<TscGlowEffect>())
{
    // csAcceptsControls lets the form designer drop other controls into the panel as its children.
    SetControlStyle(TControlStyle(ControlStyle()).Include(csAcceptsControls));
    FStorePaintBuffer = true;
    FTransparentBackground = true;
    FDrawTextMode = scdtmGDI;
    FCaptionGlowEffect->FControl = this;
    // The colour is set before the change handler is attached, so this first change does not call
    // GlowChanged on a panel still under construction.
    FCaptionGlowEffect->SetColor(clBtnShadow);
    FCaptionGlowEffect->SetOwnerOnChange(MakeHandler<&TscGPPanel::GlowChanged>(this));
    SetColor(clBtnFace);
    SetBounds(Left(), Top(), 185, 41);
}

TscGPPanel::~TscGPPanel() = default;

void TscGPPanel::GlowChanged(TObject*)
{
    // Size, alpha and intensity are not part of the cache key: any change rebuilds.
    FGlow.Invalidate();
    // A hidden caption paints no glow, so then it is enough to have dropped the cache.
    if (FShowCaption && !ComponentState().Contains(csLoading))
        RePaintControl();
}

void TscGPPanel::SetBackgroundStyle(TscGPPanelBGStyle value)
{
    if (FBackgroundStyle == value)
        return;
    FBackgroundStyle = value;
    // While the form is loading the value is only stored.
    if (!ComponentState().Contains(csLoading)) {
        RePaintControl();
        UpdateControls();
    }
}

void TscGPPanel::SetTransparentBackground(bool value)
{
    if (FTransparentBackground == value)
        return;
    FTransparentBackground = value;
    // The capture runs ahead of the repaint and outside the loading test, so unlike the repaint it
    // also happens while the form is being read in.
    CaptureParentBackground();
    if (!ComponentState().Contains(csLoading)) {
        RePaintControl();
        UpdateControls();
    }
}

void TscGPPanel::SetSizeable(bool value)
{
    if (FSizeable == value)
        return;
    FSizeable = value;
    const TComponentState state = ComponentState();
    // If the pointer rests on a grip, the sizing cursor is showing and has to be taken back here,
    // because MouseMove stops calling UpdateGrip once FSizeable is false. The test needs the old
    // FHitTest, so the field is cleared only afterwards.
    if (FHitTest != 0 && Cursor() != FSaveCursor && !state.Contains(csDesigning) && !state.Contains(csLoading))
        SetCursor(FSaveCursor);
    FHitTest = 0;
    // This also ends a resize in progress if the property changes while the button is down.
    FResizing = false;
}

void TscGPPanel::SetFrameWidth(int value) { SetAndRealign(FFrameWidth, value); }

void TscGPPanel::SetFrameRadius(int value) { SetAndRealign(FFrameRadius, value); }

void TscGPPanel::SetFillGradientAngle(int value)
{
    // Angles outside -360 to 360 are ignored and the old angle stays.
    if (value < -360 || value > 360 || value == FFillGradientAngle)
        return;
    FFillGradientAngle = value;
    if (FFillStyle == scgpsfGradient)
        RePaintControl();
    UpdateControls();
}

// Shared by setters of gradient values: the field comes in by reference, and a repaint follows
// only when the gradient is the fill in use, since a one-colour fill does not read these values.
void TscGPPanel::SetGradientValue(Byte& field, Byte value)
{
    if (field == value)
        return;
    field = value;
    if (FFillStyle == scgpsfGradient)
        RePaintControl();
    UpdateControls();
}

void TscGPPanel::SetFillGradientBeginColorOffset(Byte value)
{
    // A value above 100 is dropped without an error and the old offset stays.
    if (value <= 100)
        SetGradientValue(FFillGradientBeginColorOffset, value);
}

void TscGPPanel::SetFillGradientEndColorOffset(Byte value)
{
    if (value <= 100)
        SetGradientValue(FFillGradientEndColorOffset, value);
}

void TscGPPanel::SetWallpapers(TscCustomImageCollection* value)
{
    if (ReplaceComponentReference(this, FWallpapers, value))
        FullUpdateControl();
}

void TscGPPanel::SetCustomImages(TscCustomImageCollection* value)
{
    if (ReplaceComponentReference(this, FCustomImages, value))
        FullUpdateControl();
}

// Clears the pointer to an image collection that is being destroyed, so that Draw does not use it
// afterwards. The two tests are independent because one collection may serve as both wallpaper and
// custom image source.
void TscGPPanel::Notification(TComponent* component, TOperation operation)
{
    TscCustomControl::Notification(component, operation);
    if (operation != opRemove)
        return;
    if (component == FWallpapers)
        FWallpapers = nullptr;
    if (component == FCustomImages)
        FCustomImages = nullptr;
}

void TscGPPanel::CreateParams(TCreateParams& params)
{
    TscCustomControl::CreateParams(params);
    // With these class styles Windows would invalidate the whole client area at each change of
    // width or height. They are removed because WndProc repaints the panel itself on WM_SIZE.
    params.WindowClassStyle &= ~UINT(CS_HREDRAW | CS_VREDRAW);
}

void TscGPPanel::ChangeScale(int m, int d, bool isDpiChange)
{
    // A resize handler the scaling runs may free the control.
    if (!Survives([&] { TscCustomControl::ChangeScale(m, d, isDpiChange); }))
        return;
    // MulDiv rounds to the nearest integer: a margin of 5 going from 96 to 144 dpi is 7.5 and
    // becomes 8.
    for (int* margin : {&FContentMarginLeft, &FContentMarginRight, &FContentMarginTop, &FContentMarginBottom})
        *margin = MulDiv(*margin, m, d);
    if (FScaleFrameWidth && FFrameWidth > 0)
        FFrameWidth = MulDiv(FFrameWidth, m, d);
    if (FFrameRadius > 0)
        FFrameRadius = MulDiv(FFrameRadius, m, d);
    // The base laid the children out inside the old margins and frame.
    Realign();
}

void TscGPPanel::AdjustClientRect(TRect& rect) const
{
    // One non-zero margin is enough to replace the frame-based inset on all four sides. The result
    // is measured from the full control size and ignores the incoming rectangle: on a 185 by 41
    // panel a left margin of 10 alone gives (10, 0, 185, 41), with no room kept for the frame.
    if (FContentMarginLeft || FContentMarginRight || FContentMarginTop || FContentMarginBottom) {
        rect = ::Rect(FContentMarginLeft, FContentMarginTop, Width() - FContentMarginRight,
                    Height() - FContentMarginBottom);
        return;
    }
    if (FFrameWidth <= 0)
        return;
    const TRect outer = rect;
    // Half the radius is added so that children clear the rounded corners. Frame 2 and radius 10
    // give an inset of 7, so (0, 0, 185, 41) becomes (7, 7, 178, 34); the sides without a frame
    // then get their outer coordinate back.
    rect = InflatedRect(rect, -(FFrameWidth + FFrameRadius / 2));
    if (!FFrameSides.Contains(gppfsLeft))
        rect.Left = outer.Left;
    if (!FFrameSides.Contains(gppfsTop))
        rect.Top = outer.Top;
    if (!FFrameSides.Contains(gppfsRight))
        rect.Right = outer.Right;
    if (!FFrameSides.Contains(gppfsBottom))
        rect.Bottom = outer.Bottom;
}

void TscGPPanel::AlignControls(TControl* control, TRect& rect)
{
    AdjustClientRect(rect);
    TscCustomControl::AlignControls(control, rect);
}

void TscGPPanel::WndProc(TMessage& message)
{
    if (message.Msg == WM_SIZE) {
        TscCustomControl::WndProc(message);
        RePaintControl();
        if (!FTransparentBackground && !FStorePaintBuffer &&
            ((FWallpapers && FWallpapers->NeedFullUpdate(FWallpaperIndex)) ||
             (FCustomImages && FCustomImages->NeedFullUpdate(FCustomImageIndex))))
            UpdateControls();
        return;
    }
    TscCustomControl::WndProc(message);
    if (message.Msg == CM_TEXTCHANGED && FShowCaption && !ComponentState().Contains(csLoading))
        RePaintControl();
}

// Chooses what lies under the panel. BackgroundStyle counts only when TransparentBackground is
// off, and Color is used only when neither the captured nor the form background applies.
void TscGPPanel::DrawCapturedBackground(TCanvas* canvas)
{
    if (FTransparentBackground) {
        TscCustomControl::DrawCapturedBackground(canvas);
        return;
    }
    if (FBackgroundStyle == gppbsFormBackground) {
        DrawFormBackground(canvas, ClientRect(), this);
        return;
    }
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(GetStyleSystemColor(Color(), this));
    canvas->FillRect(ClientRect());
}

TColor TscGPPanel::GetCaptionColor() const
{
    return IsStyledFont(this) ? GetStyleSystemColor(clBtnText, this) : Font()->Color();
}

namespace {

// The rounded figure of the panel: upper corners of diameter d, lower ones d + 1 when the
// rectangle is taller than d.
void AddPanelRoundRect(TGPGraphicsPath& path, const TGPRectF& r, float d)
{
    // The path helper takes a radius and doubles it again, hence the halving. A d of 20 goes in as
    // 10 and gives upper corners of 20 and, in a rectangle taller than 20, lower ones of 21.
    GPAddRoundRectPath(path, r, d / 2);
}

// The ring of width w inside r as four rectangles that do not overlap (so a translucent frame is
// blended once everywhere); a rectangle narrower than the ring is all frame.
std::array<TRect, 4> FrameSideRects(const TRect& r, int w)
{
    // The top and bottom strips take the full width and the side strips only the height between
    // them. For (0, 0, 185, 41) and w = 2 the sides run from 2 to 39. At a height of 3 the top
    // strip takes 0 to 2, bottom is clamped to 2, the lower strip gets the last row and the sides
    // are empty, so nothing is blended twice.
    const int top = Min(r.Top + w, r.Bottom), bottom = Max(r.Bottom - w, top);
    const int left = Min(r.Left + w, r.Right), right = Max(r.Right - w, left);
    return {::Rect(r.Left, r.Top, r.Right, top), ::Rect(r.Left, bottom, r.Right, r.Bottom),
            ::Rect(r.Left, top, left, bottom), ::Rect(right, top, r.Right, bottom)};
}

} // namespace

void TscGPPanel::Draw(TCanvas* canvas, TscsCtrlState)
{
    const double scale = ScaleFactor();
    const int fw = FFrameWidth;
    // The client area without its framed sides; both the wallpaper and the custom image are fitted
    // to it.
    TRect framed = ClientRect();
    if (FFrameSides.Contains(gppfsLeft))
        framed.Left += fw;
    if (FFrameSides.Contains(gppfsTop))
        framed.Top += fw;
    if (FFrameSides.Contains(gppfsRight))
        framed.Right -= fw;
    if (FFrameSides.Contains(gppfsBottom))
        framed.Bottom -= fw;
    if (FWallpapers && FWallpapers->IsIndexAvailable(FWallpaperIndex))
        FWallpapers->Draw(canvas, framed, FWallpaperIndex, scale);

    // Sides without a frame push the paint rectangle out, so frame and rounding fall outside.
    TRect R = ClientRect();
    if (fw > 0) {
        // With a frame of 2 and a radius of 10, a missing left side puts R.Left at -12. The
        // stroke's centre line is then at -11 and its corner curve ends at -1, so only the
        // straight part of the top and bottom frame is seen on the panel.
        const int out = fw + FFrameRadius;
        if (!FFrameSides.Contains(gppfsLeft))
            R.Left -= out;
        if (!FFrameSides.Contains(gppfsTop))
            R.Top -= out;
        if (!FFrameSides.Contains(gppfsRight))
            R.Right += out;
        if (!FFrameSides.Contains(gppfsBottom))
            R.Bottom += out;
    }
    const bool fill = FFillColor != clNone && FFillColorAlpha != 0;
    const bool frame = fw > 0 && FFrameColor != clNone && FFrameColorAlpha != 0;
    // A square panel in one colour is whole pixels at a constant alpha: GDI blends them as GDI+
    // would, without its set-up and its pass over the whole picture.
    const bool square = FFrameRadius == 0;
    const bool plainFill = square && FFillStyle == scgpsfColor;
    std::unique_ptr<TGPGraphics> g;
    // A brush is created only under the first of these conditions and a rounded frame implies the
    // second, so g is never null where the code below uses it for shapes. Keep the conditions in
    // step when adding a GDI+ branch.
    if ((fill && !plainFill) || (frame && !square) || FDrawTextMode != scdtmGDI) {
        g = std::make_unique<TGPGraphics>(canvas->Handle());
        g->SetSmoothingMode(SmoothingModeHighQuality);
        // With the half-pixel offset whole coordinates fall on pixel edges instead of pixel
        // centres, so rectangles taken from integers cover whole pixels.
        g->SetPixelOffsetMode(PixelOffsetModeHalf);
    }
    TGPRectF FR = RectToGPRect(R);
    // A pen is centred on its path. Moving the path in by half the frame width keeps the whole
    // stroke inside R: 1 for a frame of 2, 1.5 for a frame of 3.
    if (fw > 0)
        InflateGPRect(FR, -fw / 2.0f, -fw / 2.0f);
    TGPRectF FL = RectToGPRect(R);
    // Under an opaque rounded frame the fill runs to the middle of the stroke, which hides the
    // fill's edge and leaves no gap between them. A translucent frame would show the fill beneath
    // it, so there the fill stops at the inner edge of the stroke.
    if (FFrameRadius > 0 && fw > 0) {
        if (FFrameColorAlpha == 255) {
            FL = FR;
        } else {
            InflateGPRect(FL, float(-fw), float(-fw));
        }
    }
    const TColor fillColor = GetStyleSystemColor(FFillColor, this);
    std::unique_ptr<TGPBrush> brush;
    if (fill && !plainFill) {
        if (FFillStyle == scgpsfColor) {
            brush = std::make_unique<TGPSolidBrush>(ColorToGPColor(fillColor, FFillColorAlpha));
        } else {
            // Without a second colour the gradient runs between a lighter and a darker shade of
            // the first. The clNone test has to look at the property itself, before any style
            // mapping.
            const TColor end = FFillColor2 == clNone ? fillColor : GetStyleSystemColor(FFillColor2, this);
            TGPRectF area = FL;
            // A GDI+ linear gradient repeats outside its rectangle. The extra unit on each side
            // keeps the outermost pixels of the fill from taking the colour of the opposite end.
            InflateGPRect(area, 1, 1);
            brush = std::make_unique<TGPLinearGradientBrush>(
                area, ColorToGPColor(LighterColor(fillColor, FFillGradientBeginColorOffset), FFillGradientBeginAlpha),
                ColorToGPColor(DarkerColor(end, FFillGradientEndColorOffset), FFillGradientEndAlpha),
                float(FFillGradientAngle), false);
        }
    }
    const TColor frameColor = GetStyleSystemColor(FFrameColor, this);
    if (!square) {
        if (brush) {
            // The frame's centre line has diameter 2 * radius, so its inner edge has that less the
            // frame width: radius 10 and frame 4 give 16. The lower bound of 1 keeps the arcs from
            // getting an empty or negative size when the frame is wide and the radius small.
            float d = 2.0f * float(FFrameRadius);
            if (FFrameRadius > 0 && fw > 0 && FFrameColorAlpha != 255)
                d = Max(d - float(fw), 1.0f);
            TGPGraphicsPath path;
            AddPanelRoundRect(path, FL, d);
            g->FillPath(*brush, path);
        }
        if (frame) {
            TGPGraphicsPath path;
            AddPanelRoundRect(path, FR, 2.0f * float(FFrameRadius));
            const TGPPen pen(ColorToGPColor(frameColor, FFrameColorAlpha), float(fw));
            g->DrawPath(pen, path);
        }
    } else {
        if (brush) {
            g->FillRectangle(*brush, FL);
            g->Flush(); // the frame is drawn through GDI over it
        }
        // R reaches past the sides without a frame: the blend takes only the part on the panel.
        const auto blend = [&](const TRect& r, TColor color, Byte alpha) {
            FillRectAlpha(canvas, ::Rect(Max(r.Left, 0), Max(r.Top, 0), Min(r.Right, Width()), Min(r.Bottom, Height())),
                          color, alpha);
        };
        // In this square branch a fill without a brush is the one-colour case, which needs no GDI+
        // object.
        if (fill && !brush)
            blend(R, fillColor, FFillColorAlpha);
        // The square frame is the ring a pen would cover, as whole pixels: stroked, the joins of a
        // wide pen leave pixels out of a corner on some systems.
        if (frame)
            for (const TRect& side : FrameSideRects(R, fw))
                blend(side, frameColor, FFrameColorAlpha);
    }
    brush.reset();
    // For GDI text the graphics object is destroyed first, which finishes its output and gives up
    // the device context before GDI writes to the same canvas. In the other modes it stays alive
    // for GPDrawText.
    if (FDrawTextMode == scdtmGDI)
        g.reset();

    const String text = GetCaptionText();
    if (FShowCaption && !text.empty()) {
        TRect T = ClientRect();
        // Content margins also place the caption. Without them it keeps 2 pixels from the frame: a
        // 185 by 41 panel framed with 2 on all sides gives (4, 4, 181, 37).
        if (FContentMarginLeft || FContentMarginRight || FContentMarginTop || FContentMarginBottom)
            AdjustClientRect(T);
        else
            T = InflatedRect(R, -(fw + 2));
        canvas->SetFont(Font());
        canvas->Font()->SetColor(GetCaptionColor());
        // A clear brush keeps GDI from filling the background behind the letters, which would
        // cover the panel already painted.
        canvas->Brush()->SetStyle(bsClear);
        // At this point g exists only if the text mode is not scdtmGDI, so the pointer also
        // selects the text renderer.
        if (g) {
            UINT flags = DT_NOPREFIX | DT_VCENTER | (FWordWrap ? DT_WORDBREAK : DT_SINGLELINE);
            flags |= FAlignment == taLeftJustify ? DT_LEFT : FAlignment == taRightJustify ? DT_RIGHT : DT_CENTER;
            GPDrawText(g.get(), nullptr, canvas, T, text, flags, 255);
        } else {
            DrawPanelCaption(canvas, T, text, FAlignment, FWordWrap, IsBiDiRightToLeft(), FCaptionGlowEffect.get(),
                             FGlow);
        }
    }
    // Any GDI+ text has to be finished before the image collection draws on the same canvas.
    g.reset();
    if (FCustomImages && FCustomImages->IsIndexAvailable(FCustomImageIndex))
        FCustomImages->Draw(canvas, framed, FCustomImageIndex, scale);
}

// ---------------------------------------------------------------------------------------------
// Dragging and the resize grips.

int TscGPPanel::GripAt(int x, int y) const
{
    const int fw = FFrameWidth, w = Width(), h = Height();
    const bool left = x < fw, right = x >= w - fw, top = y < fw, bottom = y >= h - fw;
    const TAlign a = Align();
    const bool free = a == alNone || a == alClient;
    struct TGrip {
        bool Inside;
        int Code;
        bool Allowed;
    } const grips[] = {
        {left && top, HTTOPLEFT, free},
        {right && top, HTTOPRIGHT, free},
        {left && bottom, HTBOTTOMLEFT, free},
        {right && bottom, HTBOTTOMRIGHT, free},
        {left, HTLEFT, free || a == alRight},
        {right, HTRIGHT, free || a == alLeft},
        {bottom, HTBOTTOM, free || a == alTop},
        {top, HTTOP, free || a == alBottom},
    };
    // Corners stand first because a corner point also lies on two sides. The first match decides
    // even when it is not allowed: on an alRight panel the top left corner gives 0 and does not
    // fall through to HTLEFT.
    for (const TGrip& grip : grips)
        if (grip.Inside)
            return grip.Allowed ? grip.Code : 0;
    return 0;
}

void TscGPPanel::UpdateGrip(int x, int y)
{
    const int grip = GripAt(x, y);
    if (grip == FHitTest)
        return;
    if (grip == 0) {
        SetCursor(FSaveCursor);
        FHitTest = 0;
        return;
    }
    // The cursor is saved only when coming from no grip. Saving it on the way from one grip to the
    // next would store a sizing cursor as the one to restore.
    if (FHitTest == 0)
        FSaveCursor = Cursor();
    FHitTest = grip;
    switch (grip) {
    case HTTOPLEFT:
    case HTBOTTOMRIGHT: SetCursor(crSizeNWSE); break;
    case HTTOPRIGHT:
    case HTBOTTOMLEFT: SetCursor(crSizeNESW); break;
    case HTLEFT:
    case HTRIGHT: SetCursor(crSizeWE); break;
    default: SetCursor(crSizeNS); break;
    }
}

void TscGPPanel::ResizeBy(int x, int y)
{
    // A client-aligned panel fills its parent and would be put back by the next alignment, so the
    // parent is resized in its place.
    TControl* target = Align() == alClient && Parent() ? static_cast<TControl*>(Parent()) : this;
    // The step is measured in screen coordinates because moving the left or top edge shifts the
    // panel's own client origin. FDownP then becomes the new reference, so each call handles only
    // the movement since the last one.
    const TPoint p = ClientToScreen(::Point(x, y));
    int dx = p.X - FDownP.X, dy = p.Y - FDownP.Y;
    FDownP = p;
    // A pointer outside the panel and on its way back does not move the edge until it has reached
    // it. At x = -5 a step of +3 is ignored; otherwise an edge held by a constraint would run
    // ahead of the pointer.
    if ((x < 0 && dx > 0) || (x > Width() && dx < 0))
        dx = 0;
    if ((y < 0 && dy > 0) || (y > Height() && dy < 0))
        dy = 0;
    const bool leftEdge = FHitTest == HTLEFT || FHitTest == HTTOPLEFT || FHitTest == HTBOTTOMLEFT;
    const bool rightEdge = FHitTest == HTRIGHT || FHitTest == HTTOPRIGHT || FHitTest == HTBOTTOMRIGHT;
    const bool topEdge = FHitTest == HTTOP || FHitTest == HTTOPLEFT || FHitTest == HTTOPRIGHT;
    const bool bottomEdge = FHitTest == HTBOTTOM || FHitTest == HTBOTTOMLEFT || FHitTest == HTBOTTOMRIGHT;
    int L = target->Left(), T = target->Top(), W = target->Width(), H = target->Height();
    if (leftEdge) {
        // The counterpart for outward steps: while the pointer is still inside the panel the edge
        // waits for it to arrive.
        if (dx < 0 && x > 0)
            dx = 0;
        L += dx;
        W -= dx;
    }
    if (rightEdge) {
        if (dx > 0 && x < Width())
            dx = 0;
        W += dx;
    }
    if (topEdge) {
        if (dy < 0 && y > 0)
            dy = 0;
        T += dy;
        H -= dy;
    }
    if (bottomEdge) {
        if (dy > 0 && y < Height())
            dy = 0;
        H += dy;
    }
    // A moved left or top edge keeps the opposite edge within the constraints; without constraints
    // the target still keeps room for its grips instead of collapsing to nothing or less.
    const TSizeConstraints* c = target->Constraints();
    // With a frame of 4 the target keeps at least 8 pixels, room for two opposite grips.
    const int least = Max(1, 2 * FFrameWidth);
    // A constraint of 0 or less means no limit on that side, as usual for size constraints.
    auto limit = [](int size, int low, int high) {
        if (low > 0 && size < low)
            return low;
        if (high > 0 && size > high)
            return high;
        return size;
    };
    // The opposite edges are fixed before the size is limited. With L = 250, W = 35 and a minimum
    // width of 50, right is 285, W becomes 50 and L is recomputed as 235; without this the right
    // edge would wander once the limit is reached.
    const int right = L + W, bottom = T + H;
    if (leftEdge || rightEdge) {
        W = Max(leftEdge ? limit(W, c->MinWidth(), c->MaxWidth()) : W, least);
        if (leftEdge)
            L = right - W;
    }
    if (topEdge || bottomEdge) {
        H = Max(topEdge ? limit(H, c->MinHeight(), c->MaxHeight()) : H, least);
        if (topEdge)
            T = bottom - H;
    }
    bool resize = true;
    if (const TCanResizeEvent canResize = target->OnCanResize()) {
        int newWidth = W, newHeight = H;
        canResize(this, newWidth, newHeight, resize);
    }
    // This stays the last step, because a resize handler run by SetBounds may free the panel and
    // no member may be read after that.
    if (resize)
        target->SetBounds(L, T, W, H);
}

void TscGPPanel::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    // FHitTest comes from the last MouseMove. A press on a grip takes precedence over dragging the
    // form.
    if (button == mbLeft && FSizeable && FHitTest != 0) {
        FResizing = true;
        FDownP = ClientToScreen(::Point(x, y));
    } else if (button == mbLeft && !shift.Contains(ssDouble) && FDragForm && !FResizing) {
        // The second press of a double click does not start a drag.
        FDrag.Press(this, FDragTopForm, ::Point(x, y));
    }
    TscCustomControl::MouseDown(button, shift, x, y);
}

void TscGPPanel::MouseMove(TShiftState shift, int x, int y)
{
    if (FResizing) {
        // The target's resize or can-resize handler may free the panel.
        if (!Survives([&] { ResizeBy(x, y); }))
            return;
    } else if (FSizeable) {
        UpdateGrip(x, y);
    }
    // The drag sees the movement only away from the grips. FHitTest cannot block it on a panel
    // that is not sizeable, since SetSizeable clears the field.
    if (!FResizing && FHitTest == 0)
        FDrag.Move(this, ::Point(x, y));
    TscCustomControl::MouseMove(shift, x, y);
}

void TscGPPanel::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    // FHitTest is kept, so a new press without moving the pointer resizes by the same grip again.
    FResizing = false;
    FDrag.Release();
    TscCustomControl::MouseUp(button, shift, x, y);
}

// Ends a resize or a drag as MouseUp does, but without a mouse event to hand to the base class.
void TscGPPanel::EndLostPress()
{
    FResizing = false;
    FDrag.Release();
}
