// The kit's panel: background by style kind, twenty borders, wallpaper and custom image, a caption
// with glow, and dragging its form; also what the panels and the label share.
#include "Forms.h"
#include "WideText.h"
#include "scControls.h"
#include "scImageCollection.h"

TAVIN_PUBLISHED(TscPanel)
{
    TAVIN_PROPERTY(TscCustomImageCollection*, CustomImages);
    TAVIN_PROPERTY(int, CustomImageIndex);
    TAVIN_PROPERTY(bool, DragForm);
    TAVIN_PROPERTY(bool, DragTopForm);
    TAVIN_PROPERTY(TscPanelStyleKind, StyleKind);
    TAVIN_PROPERTY(bool, ShowCaption);
    TAVIN_PROPERTY(TscPanelBorderStyle, BorderStyle);
    TAVIN_PROPERTY(TscCustomImageCollection*, Wallpapers);
    TAVIN_PROPERTY(int, WallpaperIndex);
    TAVIN_PROPERTY(TColor, LightBorderColor);
    TAVIN_PROPERTY(TColor, ShadowBorderColor);
    TAVIN_PROPERTY(TscGlowEffect*, CaptionGlowEffect);
    TAVIN_PROPERTY(TAlignment, Alignment).Default(taCenter);
    TAVIN_PROPERTY(TColor, Color).Default(clWindow);
    TAVIN_PROPERTY(String, Caption);
    TAVIN_PROPERTY(bool, StorePaintBuffer);
    TAVIN_PROPERTY(bool, TransparentBackground);
    TAVIN_PROPERTY(bool, WordWrap);
    TAVIN_PROPERTY(TscPanelPaintEvent, OnPanelPaint);
}

bool IsStyledClient(const TControl* control)
{
    // Both must hold: a custom style is active and the control lets it reach this element. The
    // client area and the font are asked about separately, so a control may take one from the
    // style and not the other.
    return control->StyleElements().Contains(seClient) && UsesCustomStyle(control);
}

bool IsStyledFont(const TControl* control)
{
    return control->StyleElements().Contains(seFont) && UsesCustomStyle(control);
}

// ---------------------------------------------------------------------------------------------

namespace {

// The form a control drags: its top-level form, or the nearest form among its parents.
TCustomForm* DraggedForm(TControl* control, bool topForm)
{
    if (topForm)
        return control->GetParentForm();
    // The search starts at the parent. Null comes back when no parent is a form, and Press then
    // starts nothing.
    for (TControl* c = control->Parent(); c; c = c->Parent())
        if (auto* form = dynamic_cast<TCustomForm*>(c))
            return form;
    return nullptr;
}

} // namespace

void TscFormDrag::Press(TControl* control, bool topForm, TPoint point)
{
    FForm = DraggedForm(control, topForm);
    // A maximized form is not dragged. FDown stays unset, and Move needs it as well as the form.
    if (!FForm || FForm->WindowState() == wsMaximized)
        return;
    FDownP = control->ClientToScreen(point);
    FDown = true;
}

void TscFormDrag::Move(TControl* control, TPoint point)
{
    if (!FDown || !FForm)
        return;
    // Measured on the screen, because the control travels with its form and client coordinates
    // would shift under the mouse. From (500, 300) to (510, 304) the form moves by 10 and 4, and
    // the next step counts from the new point.
    const TPoint p = control->ClientToScreen(point);
    const int dx = p.X - FDownP.X, dy = p.Y - FDownP.Y;
    // Stored before the form moves, so a mouse move handled during SetBounds does not add the same
    // distance again.
    FDownP = p;
    if (dx || dy)
        FForm->SetBounds(FForm->Left() + dx, FForm->Top() + dy, FForm->Width(), FForm->Height());
}

TscGlowKey TscGlowKey::Of(const String& caption, const TFont* font, const TscGlowEffect* glow, bool wordWrap)
{
    // Fills in what the label's and the panel's captions have in common; the callers set the
    // remaining fields before they ask the cache.
    return {caption, font->Name(), glow->GetColor(), font->Size(), font->Style(), wordWrap};
}

bool TscGlowCache::NeedsRebuild(const TscGlowKey& key)
{
    // Answering also stores the key and clears the flag, so a second call with the same key says
    // false. Ask once for each drawing and pass the result on, or the buffer keeps an old glow.
    const bool rebuild = FUpdate || !(key == FStored);
    FStored = key;
    FUpdate = false;
    return rebuild;
}

void DrawPanelCaption(TCanvas* canvas, TRect rect, const String& text, TAlignment alignment, bool wordWrap,
                      bool rightToLeft, const TscGlowEffect* glow, TscGlowCache& cache)
{
    const HDC dc = canvas->Handle();
    const int length = static_cast<int>(text.size());
    // Without a glow the caption is drawn straight to the canvas and the cache is not touched.
    if (!glow || !glow->Enabled()) {
        UINT flags = DT_NOPREFIX | DT_VCENTER;
        flags |= alignment == taLeftJustify ? DT_LEFT : alignment == taRightJustify ? DT_RIGHT : DT_CENTER;
        if (rightToLeft)
            flags |= DT_RTLREADING; // the glow's caption reads the same way
        RECT r = ToWinRect(rect);
        if (wordWrap) {
            // DT_VCENTER works only on a single line, so a wrapped block is measured and centred
            // by hand. In a rectangle from 3, 35 high, a block of 26 runs from 7 to 33.
            RECT block = r;
            DrawTextW(dc, WidePtr(text), length, &block, flags | DT_WORDBREAK | DT_CALCRECT);
            const int height = block.bottom - block.top;
            r.top = rect.Top + (rect.Height() - height) / 2;
            r.bottom = r.top + height;
            flags |= DT_WORDBREAK;
        } else {
            flags |= DT_SINGLELINE;
        }
        DrawShapedText(dc, text, r, flags);
        return;
    }
    TscGlowKey key = TscGlowKey::Of(text, canvas->Font(), glow, wordWrap);
    key.Width = wordWrap ? rect.Width() : 0; // a wrapped caption breaks its lines where the width says
    key.RightToLeft = rightToLeft;
    const bool rebuild = cache.NeedsRebuild(key);
    const int size = glow->GlowSize(), offset = glow->Offset();
    RECT measured = ToWinRect(rect);
    if (wordWrap)
        measured.top += size;
    // The text is measured from an empty height; for a wrapped caption the width of the rectangle
    // stays as the limit for its lines.
    measured.bottom = measured.top;
    DrawShapedText(dc, text, measured, DT_CALCRECT | DT_NOPREFIX | (wordWrap ? DT_WORDBREAK : DT_SINGLELINE));
    // The box holds the text plus the glow's size and offset: text 60 wide with size 5 and offset
    // 1 gives 66. Centred in a width of 179, it starts 56 pixels in.
    const int w = measured.right - measured.left + size + offset;
    const int h = measured.bottom - measured.top + size + offset;
    // Alignment only moves the finished box and does not change what is in the buffer, so it is no
    // part of the key.
    int left = rect.Left + (rect.Width() - w) / 2;
    if (alignment == taLeftJustify)
        left = rect.Left;
    else if (alignment == taRightJustify)
        left = rect.Right - w;
    const TRect place = Bounds(left, rect.Top + (rect.Height() - h) / 2, w, h);
    // The box is as wide as the caption with its glow and already stands where the alignment wants
    // it, so the text is simply centred inside.
    DrawGlowText(cache.Buffer, rebuild, canvas, true, rightToLeft, glow->GetAlphaValue(), glow->Intensive(), size,
                 glow->GetColor(), offset, DT_CENTER | (wordWrap ? DT_WORDBREAK : DT_SINGLELINE | DT_VCENTER), text,
                 place);
}

// ---------------------------------------------------------------------------------------------

TscPanel::TscPanel(TComponent* owner) : TscCustomControl(owner), FCaptionGlowEffect(std::make_unique<TscGlowEffect>())
{
    // The panel paints its whole area itself and may hold other controls.
    SetControlStyle(TControlStyle(ControlStyle()).Include(csAcceptsControls).Include(csOpaque));
    FTransparentBackground = false;
    FCaptionGlowEffect->FControl = this;
    FCaptionGlowEffect->SetColor(clBtnShadow);
    FCaptionGlowEffect->SetOwnerOnChange(MakeHandler<&TscPanel::GlowChanged>(this));
    SetColor(clBtnFace);
    SetBounds(Left(), Top(), 185, 41);
}

TscPanel::~TscPanel() = default;

void TscPanel::GlowChanged(TObject*)
{
    // The glow's size, alpha and intensity are not part of the cache key: any change rebuilds.
    FGlow.Invalidate();
    // The glow shows only behind the caption, so without one there is nothing to repaint.
    if (FShowCaption && !ComponentState().Contains(csLoading))
        RePaintControl();
}

bool TscPanel::ImageAvailable(const TscCustomImageCollection* images, int index) const
{
    // Accepts a null collection, so the callers need not test for one.
    return images && images->IsIndexAvailable(index);
}

void TscPanel::SetStyleKind(TscPanelStyleKind value)
{
    if (FStyleKind == value)
        return;
    // Read before the new kind is stored: leaving the transparent kind matters as much as entering
    // it.
    const bool wasTransparent = FStyleKind == scpsTransparent;
    FStyleKind = value;
    // The transparency flag and the copy of the parent's background change only on the way into or
    // out of the transparent kind. Between two other kinds both are left as they are.
    if (wasTransparent || value == scpsTransparent) {
        FTransparentBackground = value == scpsTransparent;
        CaptureParentBackground();
    }
    RePaintControl();
    UpdateControls();
    Realign(); // the kinds lay the children out inside different frames
}

void TscPanel::SetBorderStyle(TscPanelBorderStyle value)
{
    if (FBorderStyle == value)
        return;
    FBorderStyle = value;
    RePaintControl();
    // The border decides how far AdjustClientRect keeps the children from the edges, so they are
    // laid out again.
    Realign();
}

void TscPanel::SetWallpapers(TscCustomImageCollection* value)
{
    // The full update is made only when the helper reports a change of the reference.
    if (ReplaceComponentReference(this, FWallpapers, value))
        FullUpdateControl();
}

void TscPanel::SetWallpaperIndex(int value)
{
    if (FWallpaperIndex == value)
        return;
    FWallpaperIndex = value;
    FullUpdateControl();
}

void TscPanel::SetCustomImages(TscCustomImageCollection* value)
{
    if (ReplaceComponentReference(this, FCustomImages, value))
        FullUpdateControl();
}

void TscPanel::SetCustomImageIndex(int value)
{
    if (FCustomImageIndex == value)
        return;
    FCustomImageIndex = value;
    FullUpdateControl();
}

void TscPanel::Notification(TComponent* component, TOperation operation)
{
    TscCustomControl::Notification(component, operation);
    if (operation != opRemove)
        return;
    // Two separate tests, as one collection may serve as both the wallpapers and the custom
    // images.
    if (component == FWallpapers)
        FWallpapers = nullptr;
    if (component == FCustomImages)
        FCustomImages = nullptr;
}

void TscPanel::CreateParams(TCreateParams& params)
{
    TscCustomControl::CreateParams(params);
    // With these class styles Windows would invalidate the whole window at every change of size.
    // WndProc decides on WM_SIZE what to repaint instead.
    params.WindowClassStyle &= ~UINT(CS_HREDRAW | CS_VREDRAW);
}

void TscPanel::AdjustClientRect(TRect& rect) const
{
    // Takes the border's room off the area for the children: a flat border leaves 183 by 39 of a
    // 185 by 41 panel. One-sided styles take it from their own side only.
    auto shrink = [&](int left, int top, int right, int bottom) {
        rect.Left += left;
        rect.Top += top;
        rect.Right -= right;
        rect.Bottom -= bottom;
    };
    // The edit kind has a frame of its own, so its inset is 2 whatever the border style says.
    if (FStyleKind == scpsEdit) {
        shrink(2, 2, 2, 2);
        return;
    }
    // With the remaining kinds the children get the whole client area, whatever the border style.
    if (FStyleKind != scpsPanel && FStyleKind != scpsFormBackground && FStyleKind != scpsTransparent)
        return;
    switch (FBorderStyle) {
    case scpbsFlat:
    case scpbsRaised:
    case scpbsLowered: shrink(1, 1, 1, 1); break;
    case scpbsLoweredBevel:
    case scpbsRaisedBevel: shrink(2, 2, 2, 2); break;
    case scpbsTopBevel: shrink(0, 2, 0, 0); break;
    case scpbsBottomBevel: shrink(0, 0, 0, 2); break;
    case scpbsTopLightLine:
    case scpbsTopShadowLine: shrink(0, 1, 0, 0); break;
    case scpbsBottomLightLine:
    case scpbsBottomShadowLine: shrink(0, 0, 0, 1); break;
    case scpbsLeftBevel: shrink(2, 0, 0, 0); break;
    case scpbsRightBevel: shrink(0, 0, 2, 0); break;
    case scpbsLeftLightLine:
    case scpbsLeftShadowLine: shrink(1, 0, 0, 0); break;
    case scpbsRightLightLine:
    case scpbsRightShadowLine: shrink(0, 0, 1, 0); break;
    // No border, and the two bevels through the middle, take no room at the edges.
    default: break;
    }
}

void TscPanel::AlignControls(TControl* control, TRect& rect)
{
    // Done before the inherited call, so that aligned children keep off the frame.
    AdjustClientRect(rect);
    TscCustomControl::AlignControls(control, rect);
}

void TscPanel::Paint()
{
    // The empty kind is left unpainted only while FCanEmpty is set. Otherwise Draw fills it like
    // the plain panel.
    if (FStyleKind == scpsEmpty && FCanEmpty)
        return;
    TscCustomControl::Paint();
}

void TscPanel::WndProc(TMessage& message)
{
    if (message.Msg == WM_SIZE) {
        // The base handles the new size first; what follows relies on it.
        TscCustomControl::WndProc(message);
        if (!FStorePaintBuffer)
            RePaintControl();
        if (!FTransparentBackground && !FStorePaintBuffer) {
            // An image collection can say that its image has to be updated as a whole at a new
            // size. Then the child controls are updated too; otherwise SizeChanged is enough.
            const bool full = (FWallpapers && FWallpapers->NeedFullUpdate(FWallpaperIndex)) ||
                              (FCustomImages && FCustomImages->NeedFullUpdate(FCustomImageIndex));
            if (full)
                UpdateControls();
            else
                SizeChanged();
        }
        return;
    }
    TscCustomControl::WndProc(message);
    // The caption is not part of the picture when it is hidden, so a new text then needs no
    // repaint.
    if (message.Msg == CM_TEXTCHANGED && FShowCaption && !ComponentState().Contains(csLoading))
        RePaintControl();
}

void TscPanel::DrawBorder(TCanvas* canvas, const TRect& rect)
{
    // The two border colours go through the style only when it covers the client area; otherwise
    // they are used as set.
    const bool styled = IsStyledClient(this);
    const TColor light = styled ? GetStyleSystemColor(FLightBorderColor, this) : FLightBorderColor;
    const TColor shadow = styled ? GetStyleSystemColor(FShadowBorderColor, this) : FShadowBorderColor;
    TRect r = rect;
    // Lines are filled rectangles one pixel thick. Right and Bottom lie just outside the area, so
    // the last row is Bottom - 1 and the last column Right - 1.
    auto line = [&](int y, TColor c) {
        canvas->Brush()->SetColor(c);
        canvas->FillRect(Rect(r.Left, y, r.Right, y + 1));
    };
    auto column = [&](int x, TColor c) {
        canvas->Brush()->SetColor(c);
        canvas->FillRect(Rect(x, r.Top, x + 1, r.Bottom));
    };
    // The middle bevels put the shadow just before the centre and the light on it: in a panel 41
    // high, rows 19 and 20.
    const int cy = (r.Top + r.Bottom) / 2, cx = (r.Left + r.Right) / 2;
    switch (FBorderStyle) {
    case scpbsFlat: DrawFrame3D(canvas, r, shadow, shadow); break;
    // Raised and lowered are the same frame with the light and the shadow colour swapped.
    case scpbsRaised: DrawFrame3D(canvas, r, light, shadow); break;
    case scpbsLowered: DrawFrame3D(canvas, r, shadow, light); break;
    case scpbsLoweredBevel:
        DrawFrame3D(canvas, r, shadow, light);
        DrawFrame3D(canvas, r, light, shadow);
        break;
    case scpbsRaisedBevel:
        DrawFrame3D(canvas, r, light, shadow);
        DrawFrame3D(canvas, r, shadow, light);
        break;
    case scpbsTopBevel:
        line(r.Top, shadow);
        line(r.Top + 1, light);
        break;
    case scpbsBottomBevel:
        line(r.Bottom - 2, shadow);
        line(r.Bottom - 1, light);
        break;
    case scpbsTopLightLine: line(r.Top, light); break;
    case scpbsTopShadowLine: line(r.Top, shadow); break;
    case scpbsBottomLightLine: line(r.Bottom - 1, light); break;
    case scpbsBottomShadowLine: line(r.Bottom - 1, shadow); break;
    case scpbsLeftBevel:
        column(r.Left, shadow);
        column(r.Left + 1, light);
        break;
    case scpbsRightBevel:
        column(r.Right - 2, shadow);
        column(r.Right - 1, light);
        break;
    case scpbsLeftLightLine: column(r.Left, light); break;
    case scpbsLeftShadowLine: column(r.Left, shadow); break;
    case scpbsRightLightLine: column(r.Right - 1, light); break;
    case scpbsRightShadowLine: column(r.Right - 1, shadow); break;
    case scpbsHorzCenterBevel:
        line(cy - 1, shadow);
        line(cy, light);
        break;
    case scpbsVertCenterBevel:
        column(cx - 1, shadow);
        column(cx, light);
        break;
    default: break;
    }
}

TColor TscPanel::GetCaptionColor() const
{
    // The font's own colour counts unless the style covers the font. Then the header and edit
    // kinds use the text colour of what they imitate, and the others that of a check box.
    if (!IsStyledFont(this))
        return Font()->Color();
    if (FStyleKind == scpsHeader)
        return GetHeaderSectionTextColor(scsNormal, this);
    if (FStyleKind == scpsEdit)
        return GetEditFontColor(scsNormal, this);
    return GetCheckBoxTextColor(GetCtrlState(), this);
}

void TscPanel::Draw(TCanvas* canvas, TscsCtrlState state)
{
    TRect r = ClientRect();
    const bool styled = IsStyledClient(this);
    const double scale = ScaleFactor();
    auto fill = [&](TColor color) {
        canvas->Brush()->SetStyle(bsSolid);
        canvas->Brush()->SetColor(color);
        canvas->FillRect(r);
    };
    const bool customImage = ImageAvailable(FCustomImages, FCustomImageIndex);
    // A solid wallpaper replaces the background of the style kind altogether. The custom image
    // goes over it and the border comes last, so neither image hides it.
    if (FWallpapers && FWallpapers->IsSolidDrawing(FWallpaperIndex)) {
        FWallpapers->Draw(canvas, r, FWallpaperIndex, scale);
        if (customImage)
            FCustomImages->Draw(canvas, r, FCustomImageIndex, scale);
        DrawBorder(canvas, ClientRect());
    } else {
        const TRect whole = ClientRect();
        switch (FStyleKind) {
        case scpsPanel:
        case scpsEmpty:
            fill(styled ? GetStyleSystemColor(Color(), this) : Color());
            DrawBorder(canvas, whole);
            break;
        case scpsToolBar:
        case scpsHeader: {
            // The style's drawing may leave its own objects in the device context. The saved state
            // is put back, and Refresh makes the canvas select its own objects again.
            const int saved = SaveDC(canvas->Handle());
            if (UsesCustomStyle(this))
                fill(GetStyleSystemColor(clBtnFace, this));
            if (FStyleKind == scpsToolBar)
                DrawToolBarBackground(canvas, r, this);
            else
                DrawHeaderSection(canvas, r, scsNormal, this);
            RestoreDC(canvas->Handle(), saved);
            canvas->Refresh();
            DrawBorder(canvas, whole);
            break;
        }
        case scpsFormBackground:
            DrawFormBackground(canvas, r, this);
            DrawBorder(canvas, whole);
            break;
        // Nothing is filled here, so what lies behind the panel stays visible inside the border.
        case scpsTransparent: DrawBorder(canvas, whole); break;
        case scpsEdit:
            // In pop-up mode the edit kind is a plain window-coloured area with the panel's
            // border, without the edit frame.
            if (FPopupMode) {
                fill(styled ? GetStyleSystemColor(clWindow, this) : clWindow);
                DrawBorder(canvas, whole);
            } else {
                fill(GetStyleSystemColor(clBtnFace, this));
                DrawEditBorder(canvas, r, scsNormal, this);
                // Narrowing r itself, and not a copy, keeps the images and the caption drawn later
                // inside the edit frame.
                r = InflatedRect(r, -2);
                fill(GetEditColor(scsNormal, this));
            }
            break;
        case scpsTabSheet: {
            TRect sheet = r;
            // The sheet is drawn 4 pixels larger on every side, so its own edges fall outside the
            // panel and only its inside shows.
            sheet = InflatedRect(sheet, 4);
            DrawTabSheetBackground(canvas, sheet, this);
            break;
        }
        }
        // Images are drawn over the border, so it is drawn again after each of them. The header
        // and edit kinds are left out; inside an edit frame r has already been narrowed.
        const bool redrawBorder = FStyleKind != scpsHeader && FStyleKind != scpsEdit;
        if (customImage) {
            FCustomImages->Draw(canvas, r, FCustomImageIndex, scale);
            if (redrawBorder)
                DrawBorder(canvas, whole);
        }
        if (ImageAvailable(FWallpapers, FWallpaperIndex)) {
            FWallpapers->Draw(canvas, r, FWallpaperIndex, scale);
            if (redrawBorder)
                DrawBorder(canvas, whole);
        }
    }
    TRect content = ClientRect();
    // The content is kept 2 pixels in for any border style, even one that draws on a single side
    // or is one pixel thick.
    if (FBorderStyle != scpbsNone)
        content = InflatedRect(content, -2);
    // DrawPanelContent can set this to leave out the caption. The OnPanelPaint handler runs either
    // way, after the content and before the caption.
    bool handled = false;
    DrawPanelContent(canvas, content, handled, state);
    if (FOnPanelPaint)
        FOnPanelPaint(canvas, content);
    const String text = GetCaptionText();
    if (!FShowCaption || text.empty() || handled)
        return;
    // Inside the edit kind's frame when there is one.
    const TRect textRect = InflatedRect(r, -3);
    canvas->SetFont(Font());
    canvas->Font()->SetColor(GetCaptionColor());
    canvas->Brush()->SetStyle(bsClear);
    DrawPanelCaption(canvas, textRect, text, FAlignment, FWordWrap, IsBiDiRightToLeft(), FCaptionGlowEffect.get(),
                     FGlow);
}

void TscPanel::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    // The press is noted before the inherited handling. Whether the top-level form or the nearest
    // one moves is settled here, for the whole drag.
    if (button == mbLeft && !shift.Contains(ssDouble) && FDragForm)
        FDrag.Press(this, FDragTopForm, ::Point(x, y));
    TscCustomControl::MouseDown(button, shift, x, y);
}

void TscPanel::MouseMove(TShiftState shift, int x, int y)
{
    // Called on every move; without a drag under way it returns at once.
    FDrag.Move(this, ::Point(x, y));
    TscCustomControl::MouseMove(shift, x, y);
}

void TscPanel::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    FDrag.Release();
    TscCustomControl::MouseUp(button, shift, x, y);
}
