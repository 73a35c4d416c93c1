// The glow button's Paint: the state's colours (blended while a fade runs), the glyph list, the
// font, the automatic size, then the drawing procedure and the parent's background in the corners.
#include "RurGlowButton_Draw.h"

#include <algorithm>

#include "ActnMan.h"
#include "Forms.h"
#include "Math.h"

using namespace RurGDIP;
using namespace RurGlowButton;

namespace {

// Turns the button's state into one TGlowDrawInput and hands it to DrawGlowButton, either to draw
// or only to measure. Paint first settles FState, then PrepareDrawInput collects colours, glyph
// and settings, ApplyAutoSize may resize the button, and the drawing, the handlers and the corners
// follow in that order. ApplyPendingAutoSize and ButtonSize measure through the same drawing
// procedure without painting. FFirstPaint and FDoAutoSize carry a wanted refit from one call to
// the next, and FStepHover and FStepPush hold the progress of a fade.
TGlowStateColors NormalColors(const TGlowButtonAppearance& a)
{
    return {a.Color(), a.ColorTo(), a.ColorMirror(), a.ColorMirrorTo(), a.BorderColor(), a.Gradient(),
            a.GradientMirror()};
}
TGlowStateColors HotColors(const TGlowButtonAppearance& a)
{
    return {a.ColorHot(),   a.ColorHotTo(),     a.ColorMirrorHot(), a.ColorMirrorHotTo(), a.BorderColorHot(),
            a.GradientHot(), a.GradientMirrorHot()};
}
TGlowStateColors DownColors(const TGlowButtonAppearance& a)
{
    return {a.ColorDown(),   a.ColorDownTo(),     a.ColorMirrorDown(), a.ColorMirrorDownTo(), a.BorderColorDown(),
            a.GradientDown(), a.GradientMirrorDown()};
}
TGlowStateColors CheckedColors(const TGlowButtonAppearance& a)
{
    return {a.ColorChecked(),   a.ColorCheckedTo(),     a.ColorMirrorChecked(), a.ColorMirrorCheckedTo(),
            a.BorderColorChecked(), a.GradientChecked(), a.GradientMirrorChecked()};
}
TGlowStateColors DisabledColors(const TGlowButtonAppearance& a)
{
    return {a.ColorDisabled(),   a.ColorDisabledTo(),     a.ColorMirrorDisabled(), a.ColorMirrorDisabledTo(),
            a.BorderColorDisabled(), a.GradientDisabled(), a.GradientMirrorDisabled()};
}

// The four fill colours: percent of c1's, the rest of c2's.
void BlendFills(TGlowStateColors& out, const TGlowStateColors& c1, const TGlowStateColors& c2, int percent)
{
    // At 100 the result is c1, at 0 it is c2. The border and the gradient kinds stay as they are
    // in out, so a caller that fades the border blends it separately.
    out.Color = BlendColor(c1.Color, c2.Color, percent);
    out.ColorTo = BlendColor(c1.ColorTo, c2.ColorTo, percent);
    out.ColorMirror = BlendColor(c1.ColorMirror, c2.ColorMirror, percent);
    out.ColorMirrorTo = BlendColor(c1.ColorMirrorTo, c2.ColorMirrorTo, percent);
}

} // namespace

// The order of the tests is the precedence: disabled, pressed, checked, hovered, normal. A
// disabled button with FShowDisabled off falls through to the later sets.
TGlowStateColors TRurCustomGlowButton::StateColors() const
{
    const TGlowButtonAppearance& a = *FAppearance;
    // Both tests are needed: NormaliseState gives a checked bsCheck button absDown even while it
    // is disabled.
    const bool disabled = FState == absDisabled || !Enabled();
    TGlowStateColors c;
    if (disabled && FShowDisabled) {
        c = DisabledColors(a);
    } else if (FState == absDown && FStyle == bsButton) {
        // Down colours belong to bsButton only; a bsCheck button in absDown is a checked one and
        // takes the next branch.
        c = DownColors(a);
    } else if (FState == absExclusive || (FState == absDown && FStyle == bsCheck)) {
        c = CheckedColors(a);
        // The special border gives way while the mouse button is held, and clNone means there is
        // none.
        if (FHot && a.BorderColorCheckedHot() != clNone && !FMouseDown)
            c.Border = a.BorderColorCheckedHot();
        // During a fade FStepPush is the checked share: at 30 the fills are 30 percent checked and
        // 70 percent down. The border is not blended.
        if (FTimer && (FMouseInControl || (FStyle == bsButton && (FGroupIndex <= 0 || FState == absDown))))
            BlendFills(c, CheckedColors(a), DownColors(a), FStepPush);
    } else if (FHot) {
        c = HotColors(a);
    } else {
        c = NormalColors(a);
    }
    // An unset mirror colour would leave the second half without a start colour, so it repeats the
    // first.
    if (c.ColorMirror == clNone)
        c.ColorMirror = c.Color;
    return c;
}

// Replaces the state's fills with a mix while the timer runs; otherwise c stays as StateColors
// chose it. At most one of the three cases applies: hovering, pressing a checked bsCheck button,
// or pressing an ordinary one.
void TRurCustomGlowButton::ApplyFade(TGlowStateColors& c) const
{
    if (!FTimer)
        return;
    const TGlowButtonAppearance& a = *FAppearance;
    const bool checkedCheck = FStyle == bsCheck && FDownChecked;
    // A transparent button takes no part in the hover fade, nor does a checked one. FStepHover is
    // the hot share, so 25 gives a quarter hot and three quarters normal, border included.
    if (!FDown && !FTransparent && FState != absExclusive && !checkedCheck) {
        const TGlowStateColors hot = HotColors(a), normal = NormalColors(a);
        BlendFills(c, hot, normal, FStepHover);
        c.Border = BlendColor(hot.Border, normal.Border, FStepHover);
    } else if (checkedCheck && FDown) {
        // FMouseEnter swaps the two ends, so the same step value counts as the checked share in
        // one direction and as the down share in the other.
        if (FMouseEnter)
            BlendFills(c, CheckedColors(a), DownColors(a), FStepPush);
        else
            BlendFills(c, DownColors(a), CheckedColors(a), FStepPush);
    } else if (FDown && FState != absExclusive && !FKeepDown) {
        // FStepPush is the down share here, mixed with hot. A button held by FKeepDown is left out
        // and stays fully pressed.
        BlendFills(c, DownColors(a), HotColors(a), FStepPush);
        c.Border = BlendColor(a.BorderColorDown(), a.BorderColorHot(), FStepPush);
    }
}

// Fills a copy, so the button's own font is untouched. Later assignments win: hot, then down, then
// checked, and disabled over all of them.
void TRurCustomGlowButton::GetCaptionFont(TFont& font) const
{
    const TGlowButtonAppearance& a = *FAppearance;
    font.Assign(Font());
    // clNone in the appearance means the font's own colour is used.
    if (a.TextColor() != clNone)
        font.SetColor(a.TextColor());
    if (font.Color() == clNone)
        font.SetColor(clWindowText);
    if (FHot)
        font.SetColor(a.TextColorHot());
    if (FState == absDown)
        font.SetColor(a.TextColorDown());
    // A button in absExclusive counts as checked only when it belongs to a group; a bsCheck button
    // needs FDownChecked alone.
    if ((FStyle == bsCheck && FDownChecked) || (FState == absExclusive && FGroupIndex != 0))
        font.SetColor(a.TextColorChecked());
    if (!Enabled())
        font.SetColor(a.TextColorDisabled());
    // Only the face name changes; height and style remain those of the button's font.
    if (a.SystemFont())
        font.SetName(::IsVistaOrLater() ? u"Segoe UI" : u"Tahoma");
}

// Lets the parent draw itself into the button's DC, limited to the given rectangles. Nothing
// happens without a parent window or with an empty list.
void TRurCustomGlowButton::PaintParentBackground(std::initializer_list<TRect> clip)
{
    TWinControl* parent = Parent();
    if (!parent || !parent->HandleAllocated() || clip.size() == 0)
        return;
    HDC dc = Canvas()->Handle();
    const int saved = SaveDC(dc);
    // One clip region for all rectangles: the parent paints once, whatever their number.
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    for (const TRect& r : clip) {
        POINT corners[2] = {{r.Left, r.Top}, {r.Right, r.Bottom}};
        // Clip regions are in device units, so the corners are converted, and that has to happen
        // before the origin is moved below.
        LPtoDP(dc, corners, 2);
        HRGN piece = CreateRectRgn(corners[0].x, corners[0].y, corners[1].x, corners[1].y);
        // An empty rectangle adds nothing to the union, so callers can pass one as a placeholder.
        CombineRgn(region, region, piece, RGN_OR);
        DeleteObject(piece);
    }
    // Intersecting keeps whatever clip the DC already had. The DC takes a copy of the region, so
    // ours can be deleted at once.
    ExtSelectClipRgn(dc, region, RGN_AND);
    DeleteObject(region);
    POINT origin;
    // Moves the origin so that the parent's coordinates fit: for a button at (40, 10), what the
    // parent draws at (40, 10) lands on the button's (0, 0).
    OffsetWindowOrgEx(dc, Left(), Top(), &origin);
    // Background first, then content over it; the DC travels in wParam so that the parent draws
    // here and not on its own window.
    parent->Perform(WM_ERASEBKGND, WParamOf(dc), 0);
    parent->Perform(WM_PAINT, WParamOf(dc), 0);
    RestoreDC(dc, saved);
}

bool TRurCustomGlowButton::TranspHoverInUse() const
{
    // A toolbar paints its own hover: there the button never shows the parent while hot.
    return FAppearance->TranspHover() && !IsOfClassNamed(Parent(), u"TRurCustomToolBar");
}

bool TRurCustomGlowButton::FocusedHot() const
{
    return FHasFocus && (FFocusType == ftHot || FFocusType == ftHotBorder);
}

// Brings FState into line with Enabled, FDownChecked and FKeepDown. Paint runs it before the
// colours, font and pictures are chosen, as these all read FState.
void TRurCustomGlowButton::NormaliseState()
{
    if (!Enabled()) {
        FState = absDisabled;
        FDragging = false;
    } else if (FState == absDisabled) {
        // On being enabled again, a checked button of a group returns to absExclusive and others
        // to absUp.
        FState = FDownChecked && FGroupIndex != 0 ? absExclusive : absUp;
    }
    // Also overrides absDisabled set above, which is why the colour code tests Enabled() as well
    // as FState.
    if (FStyle == bsCheck && FDownChecked)
        FState = absDown;
    if (FKeepDown) {
        FState = absDown;
        FDown = true;
    }
}

// Starts from StateColors and lets each later step override the one before: the fade, the joined
// border, the disabled set, and last the focused look.
TGlowStateColors TRurCustomGlowButton::PaintColors(bool& hot) const
{
    const TGlowButtonAppearance& a = *FAppearance;
    TGlowStateColors colors = StateColors();
    // The hot flag goes with the pressed and the hovered colour sets.
    const bool disabledLook = (FState == absDisabled || !Enabled()) && FShowDisabled;
    const bool checkedLook = FState == absExclusive || (FState == absDown && FStyle == bsCheck);
    // A pressed bsButton is hot, a hovered button too unless it shows the checked look, and one
    // with the disabled look is not.
    hot = !disabledLook && ((FState == absDown && FStyle == bsButton) || (FHot && !checkedLook));
    ApplyFade(colors);
    // For styles ordered before tsOffice2007Luna, a joined button held by the mouse keeps the
    // normal border.
    if (FButtonPosition != bpStandalone && FMouseDown && FCompStyle < tsOffice2007Luna)
        colors.Border = a.BorderColor();
    // Repeated after the fade, which may have blended hover or pressed colours into a disabled
    // button.
    if (disabledLook)
        colors = DisabledColors(a);
    // A focus type that looks hot replaces even the checked colours, unless the button is being
    // pressed.
    if (FocusedHot() && !FDown) {
        colors = HotColors(a);
        hot = true;
    }
    return colors;
}

// Picks the image list by state, falls back to the internal one, and lets a linked action's list
// replace either.
void TRurCustomGlowButton::ChooseGlyph(TGlowDrawInput& in, TBitmap& workBitmap)
{
    // The glyph list for the state.
    if (Enabled() || !FDisabledImages) {
        in.Images = FHot && FHotImages ? FHotImages : FImages;
        in.EnabledImage = Enabled();
    } else {
        // Images made for the disabled state are drawn as they are, so they are flagged enabled to
        // avoid greying them again.
        in.Images = FDisabledImages;
        in.EnabledImage = true;
    }
    if (!in.Images && FInternalImages) {
        in.Images = FInternalImages.get();
        in.EnabledImage = true;
    }
    in.Picture = StatePicture(true);
    in.Icon = FIcon.get();
    in.ImageIndex = FImageIndex;
    workBitmap.SetSize(1, 1);
    PrepareGlyphBitmap(&workBitmap);
    in.WorkBitmap = &workBitmap;
    if (const TActionGlyph glyph = ActionGlyph(FButtonSizeState, false); glyph.Images) {
        in.Images = glyph.Images;
        in.EnabledImage = glyph.Enabled;
        // The action's index is stored in the button as well, and the test on FImageIndex below
        // already sees it.
        in.ImageIndex = FImageIndex = glyph.Index;
    }
    PreparePicture(in.Picture);
    SetPictureDrawSize(in, FButtonSizeState);
    // In the smaller automatic sizes an image-list glyph displaces the picture; ButtonSize applies
    // the same rule so that both agree.
    if (FAutoSize && FButtonSizeState < bsLarge && in.Images && FImageIndex >= 0)
        in.Picture = nullptr;
}

void TRurCustomGlowButton::FillDrawSettings(TGlowDrawInput& in, TFont& font)
{
    const TGlowButtonAppearance& a = *FAppearance;
    // The caption stays empty in the glyph-only state, but only when the button sizes itself.
    if (FShowCaption && !(FAutoSize && FButtonSizeState == bsGlyph)) {
        in.Caption = Caption();
        in.WideCaption = FWideCaption;
    }
    // 1 marks the pointer on the button part and 2 on the drop-down part; without pointer or press
    // the field keeps its default.
    if ((FMouseInControl || FMouseDown) && FDropDownButton)
        in.DropDownHotPart = FInButton ? 1 : 2;
    GetCaptionFont(font);
    in.Font = &font;
    in.BorderColorFocused = a.BorderColorFocused();
    in.Layout = FLayout;
    in.DropDownButton = FDropDownButton;
    in.Enabled = Enabled();
    in.FocusBorder = IsFocusBorderVisible();
    in.DropDownPosition = FDropDownPosition;
    in.AntiAlias = FAntiAlias;
    in.MouseEnter = FMouseEnter;
    in.ButtonPosition = FButtonPosition;
    in.DropDownSplit = FDropDownSplit;
    in.BorderVisible = IsBorderVisible();
    in.WordWrap = FWordWrap;
    in.OverlappedText = FOverlappedText;
    in.Rounded = FRounded;
    in.DropDownDirection = FDropDownDirection;
    in.Spacing = FSpacing;
    in.Trimming = FTrimming;
    in.Notes = FNotes.get();
    in.NotesFont = FNotesFont.get();
    in.DownChecked = FDownChecked;
    in.DroppedDown = FDroppedDown;
    // The Office transparency of the look takes effect only on a button that is itself
    // transparent.
    in.TranspOffice = a.TranspOffice() && FTransparent;
    in.GlassQAT = FInternalIsOnGlassQAT;
    in.MarginHorz = FMarginHorz;
    in.MarginVert = FMarginVert;
    in.NoBorderDefault = a.NoBorderDefault();
    in.AlwaysShowAccel = FAlwaysShowAccel;
    in.DropDownWidth = FDropDownWidth;
    in.IsRotated = FIsRotated;
}

// The input keeps pointers to workBitmap and font, so the caller must keep both alive until the
// drawing or measuring is done.
void TRurCustomGlowButton::PrepareDrawInput(TGlowDrawInput& in, TBitmap& workBitmap, TFont& font)
{
    in.Colors = PaintColors(in.Hot);
    ChooseGlyph(in, workBitmap);
    FillDrawSettings(in, font);
}

// Measures and resizes if a refit is pending and returns the client area to draw in, which is the
// new one after a resize.
TRect TRurCustomGlowButton::ApplyAutoSize(const TGlowDrawInput& in, TCanvas* canvas)
{
    TRect client = ClientRect();
    if (FDoAutoSize || (FFirstPaint && FAutoSize)) {
        // Measuring uses a copy, so the caller's input stays ready for the real drawing.
        TGlowDrawInput measure = in;
        measure.MeasureOnly = true;
        const TSize size = DrawGlowButton(this, canvas, client, measure);
        // With content 50 wide, spacing 2 and margin 3, a captioned button is 50 + 6 + 6 + 2 = 64
        // wide and one without a caption 50 + 6 - 1 = 55.
        int w = FShowCaption && !Caption().empty() ? size.cx + 3 * FSpacing + 2 * FMarginHorz + 2
                                                   : size.cx + 2 * FMarginHorz - 1;
        const bool vertical = FLayout == blGlyphTop || FLayout == blGlyphBottom || FLayout == blGlyphTopAdjusted ||
                              FLayout == blGlyphBottomAdjusted;
        // Spacing counts in the height only when the glyph is beside the text: content 30, spacing
        // 2 and margin 1 give 36, against 32 in the vertical layouts.
        int h = vertical ? size.cy + 2 * FMarginVert : size.cy + 2 * FSpacing + 2 * FMarginVert;
        if (FDropDownButton) {
            if (FDropDownPosition == dpBottom)
                h += GetScaledDropDownWidth();
            else
                w += GetScaledDropDownWidth();
        }
        FOnSetButtonSize(this, w, h);
        // Cleared before SetBounds, so a call arriving during the resize does not find the request
        // still pending.
        FDoAutoSize = false;
        // Drawn at the new size in this same pass: a button that shrank gets no other paint.
        if (w != Width() || h != Height()) {
            SetBounds(Left(), Top(), w, h);
            client = ClientRect();
        }
    }
    FFirstPaint = false;
    return client;
}

void TRurCustomGlowButton::ApplyPendingAutoSize()
{
    // The same condition as in ApplyAutoSize, tested first to spare preparing an input nobody
    // needs.
    if (!FDoAutoSize && !(FFirstPaint && FAutoSize))
        return;
    TGlowDrawInput in;
    TBitmap workBitmap;
    TFont font;
    PrepareDrawInput(in, workBitmap, font);
    // Outside a paint the button's canvas does not draw; a bitmap's measures the same text.
    TBitmap measureBitmap;
    measureBitmap.SetSize(1, 1);
    ApplyAutoSize(in, Canvas()->HandleAllocated() ? Canvas() : measureBitmap.Canvas());
}

// Gives the corner pixels outside the rounding back to the parent. Middle pieces have none, and an
// idle transparent button already shows the parent there.
void TRurCustomGlowButton::PaintRoundedCorners(const TRect& client)
{
    if (!Parent() || !FRounded || (FTransparent && !FMouseEnter && FState != absDown && !FHot) ||
        FButtonPosition == bpMiddle)
        return;
    // The last pixel inside the area: a 60 by 22 client gives 59 and 21.
    const int r = client.Right - 1, b = client.Bottom - 1;
    auto px = [](int x, int y) { return Rect(x, y, x + 1, y + 1); };
    const bool leftRounded = FButtonPosition == bpStandalone || FButtonPosition == bpLeft;
    const bool rightRounded = FButtonPosition == bpStandalone || FButtonPosition == bpRight;
    // The top-left pixel of a right piece stays: its top-right one is taken instead.
    const TRect top = leftRounded ? px(0, 0) : px(r, 0);
    const TRect none = Rect(0, 0, 0, 0);
    // A standalone button restores four pixels, a left or right piece the two on its rounded side;
    // the empty rectangles fill the unused places.
    PaintParentBackground({top, FButtonPosition == bpStandalone ? px(r, 0) : none, leftRounded ? px(0, b) : none,
                           rightRounded ? px(r, b) : none});
}

void TRurCustomGlowButton::Paint()
{
    // The parent's painting and the handlers run inside this method; if one leads back here, the
    // inner call returns at once.
    if (FPainting)
        return;
    FPainting = true;
    // Resets the flag on leaving by any path, including an exception; otherwise the button would
    // never paint again.
    struct TPaintingGuard {
        bool& Flag;
        ~TPaintingGuard() { Flag = false; }
    } guard{FPainting};

    const bool transpHover = TranspHoverInUse();
    // The parent goes underneath first. It is left out when the pointer is over a button whose
    // hover look is not transparent.
    if (FTransparent && (transpHover || !FMouseInControl || FStaticButton))
        PaintParentBackground({ClientRect()});
    NormaliseState();
    TGlowDrawInput in;
    TBitmap workBitmap;
    TFont font;
    PrepareDrawInput(in, workBitmap, font);
    const TRect client = ApplyAutoSize(in, Canvas());
    // A static button has the transparent look in every state. Others need FTransparent and lose
    // it when pressed, when focus makes them look hot, or on hover without the transparent hover.
    in.TransparentLook = FStaticButton || (FTransparent && (!FMouseInControl || transpHover) && !FocusedHot() &&
                                           FState != absDown);
    DrawGlowButton(this, Canvas(), client, in);

    AfterDraw();
    DrawCustom(Canvas(), client);
    FOnDrawButton(this, Canvas(), client, FState == absDown ? gsDown : FMouseEnter ? gsHot : gsNormal);
    // Last, so that the corner pixels show the parent even where the face or a handler has drawn
    // over them.
    PaintRoundedCorners(client);
}

// Looks up the glyph a linked action supplies. Callers test Images: while it is null the result
// means no action glyph, and Index is not set.
TRurCustomGlowButton::TActionGlyph TRurCustomGlowButton::ActionGlyph(TButtonSizeState sizeState,
                                                                      bool sameIndexOnly) const
{
    TActionGlyph glyph;
    auto* action = dynamic_cast<TCustomAction*>(Action());
    // With sameIndexOnly the action counts only if its index equals the button's; ButtonSize asks
    // this way because it takes over the list but not the index.
    if (!action || action->ImageIndex() < 0 || (sameIndexOnly && action->ImageIndex() != FImageIndex))
        return glyph;
    auto* list = dynamic_cast<TCustomActionList*>(action->ActionList());
    // An own list wins over the action's when the button is set to ipOwnLists.
    if (!list || (FImages && FImageListType == ipOwnLists))
        return glyph;
    glyph.Enabled = Enabled();
    if (auto* manager = dynamic_cast<TActionManager*>(list)) {
        const bool large = sizeState == bsLarge;
        auto pick = [large](TCustomImageList* largeList, TCustomImageList* normalList) {
            // A missing large list falls back to the normal one, so a large button may show small
            // images.
            return large && largeList ? largeList : normalList;
        };
        // Disabled images are drawn as they are; without them the normal images are drawn greyed.
        if (!Enabled()) {
            glyph.Images = pick(manager->LargeDisabledImages(), manager->DisabledImages());
            glyph.Enabled = true;
        }
        if (!glyph.Images) {
            glyph.Images = pick(manager->LargeImages(), manager->Images());
            glyph.Enabled = Enabled();
        }
    } else {
        glyph.Images = list->Images();
    }
    if (glyph.Images)
        glyph.Index = action->ImageIndex();
    return glyph;
}

// Returns the picture for the state and falls back to the normal one when the special picture is
// empty. Disabled comes before hot, and hot before pressed.
TGDIPPicture* TRurCustomGlowButton::StatePicture(bool downRules) const
{
    if (!Enabled() && !FIDisabledPicture->Empty())
        return FIDisabledPicture.get();
    if (FHot && !FIHotPicture->Empty())
        return FIHotPicture.get();
    const bool pressed = FState == absDown || (FState == absExclusive && FDownChecked && FGroupIndex >= 1);
    // ButtonSize passes false here, so a press does not change the measured size.
    if (downRules && pressed && !FIDownPicture->Empty())
        return FIDownPicture.get();
    return FIPicture.get();
}

// Needs in.Picture set beforehand, as its proportions are used below.
void TRurCustomGlowButton::SetPictureDrawSize(TGlowDrawInput& in, TButtonSizeState state) const
{
    in.PictureSize = FAutoSize && state < bsLarge ? TSize{16, 16} : TSize{0, 0};
    in.PictureSizeScaled = false;
    if (FIPicture->Empty())
        return;
    // An explicit size needs both sides positive; if only one is given, the default from above
    // stays.
    if (FPictureWidth > 0 && FPictureHeight > 0) {
        in.PictureSize = {FPictureWidth, FPictureHeight};
    } else if (FPictureWidth == 0 && FPictureHeight == 0 && in.Picture) {
        // Fitted to the button's height, which is in the form's scale already.
        const int h = Height() - 8;
        // A button 40 high gives h = 32, so a 48 by 24 picture becomes 64 by 32. A picture without
        // height becomes a square of h.
        const int w = in.Picture->Height() > 0 ? RoundToInt(double(in.Picture->Width()) * h / in.Picture->Height())
                                               : h;
        in.PictureSize = {w, h};
        in.PictureSizeScaled = true;
    }
}

// Computes the size the button would take in the given state without switching to it.
// FillDrawSettings goes by the current state, so the caption, layout and drop-down place are
// overwritten afterwards for the requested one.
TSize TRurCustomGlowButton::ButtonSize(TButtonSizeState state)
{
    TGlowDrawInput in;
    // The text is measured in the font and on the text path the button paints with.
    TFont font;
    FillDrawSettings(in, font);
    in.Colors = StateColors();
    in.Images = FImages;
    in.ImageIndex = FImageIndex;
    if (const TActionGlyph glyph = ActionGlyph(state, true); glyph.Images)
        in.Images = glyph.Images;
    in.Picture = StatePicture(false);
    // The picture is measured in the size the state paints it in, scaled as painted.
    SetPictureDrawSize(in, state);
    TBitmap workBitmap;
    workBitmap.SetSize(1, 1);
    PrepareGlyphBitmap(&workBitmap);
    in.WorkBitmap = &workBitmap;
    if (FAutoSize && state < bsLarge && in.Images && FImageIndex >= 0)
        in.Picture = nullptr;
    const bool caption = FShowCaption && state != bsGlyph;
    in.Caption = caption ? Caption() : String();
    in.WideCaption = caption ? FWideCaption : String();
    // The large form uses the remembered layout, the others the one SetButtonSizeState would set.
    in.Layout = state == bsLarge ? FOldLayout : blGlyphLeft;
    in.DropDownPosition = state == bsLarge ? FOldDropDownPosition : dpRight;
    in.MeasureOnly = true;
    // The button's canvas draws only while it paints; at any other time it measures on a bitmap's.
    TBitmap measureBitmap;
    measureBitmap.SetSize(1, 1);
    TCanvas* canvas = Canvas()->HandleAllocated() ? Canvas() : measureBitmap.Canvas();
    TSize size = DrawGlowButton(this, canvas, ClientRect(), in);
    // The padding is added for every state, with or without a caption: content 50, spacing 2 and
    // margin 3 give 64.
    size.cx += 3 * FSpacing + 2 * FMarginHorz + 2;
    size.cy += 2 * FSpacing + 2 * FMarginVert;
    if (FDropDownButton) {
        // Goes by the drop-down place of the measured state, not by the button's current one.
        if (in.DropDownPosition == dpBottom)
            size.cy += GetScaledDropDownWidth();
        else
            size.cx += GetScaledDropDownWidth();
    }
    return size;
}
