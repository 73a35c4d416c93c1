// The caption band's own close, minimize and maximize buttons, for a form whose title bar the
// ribbon replaces: glow buttons of the pager, skinned from its colours, with drawn glyphs. On
// glass the system draws its own buttons and the pager only keeps their room free.
#include "RurRibbonPager.h"

#include "Math.h"
#include "RurToolBarForm.h"
#include "RurToolBar_Platform.h"
#include "RurToolBar_Shapes.h"
#include "RurToolBar_ToolBar.h"

namespace {

// Creates, sizes, colours and draws three glow buttons in the caption band and passes their clicks
// to the application's handlers or the parent form. UpdateCaptionButtons is the hub: it makes the
// buttons on demand, frees them when the caption is hidden or none is wanted, and otherwise skins
// and places them before DrawCaptionGlyphs paints pictures in the resulting sizes and colours.
// GetCaptionButtonsRect reports their room and may run that update to have buttons to measure.
// State changes can run handlers that free the ribbon, so code that needs the pager afterwards
// checks a life watch first.
bool Windows7OrLater()
{
    int major = 0, minor = 0;
    GetOSVersion(major, minor);
    // Windows 7 reports 6.1, so 6.0 fails while 6.2 and 10.0 pass.
    return major > 6 || (major == 6 && minor >= 1);
}

// The red close button of a caption without glass, in every group style but Office 2019.
void SetRedCloseButtonColors(TGlowButtonAppearance& a)
{
    // TColor keeps red in the low byte and blue in the high one: 0x8384FF is red 255, green 132,
    // blue 131.
    a.SetColorHot(TColor(0x8384FF));
    a.SetColorHotTo(TColor(0x8384FF));
    a.SetColorMirrorHot(TColor(0x7373F1));
    a.SetColorMirrorHotTo(TColor(0x6261E3));
    a.SetBorderColorHot(TColor(0x3D3D9B));
    // One value for all four face colours leaves the pressed button without a gradient.
    for (auto set : {&TGlowButtonAppearance::SetColorDown, &TGlowButtonAppearance::SetColorDownTo,
                     &TGlowButtonAppearance::SetColorMirrorDown, &TGlowButtonAppearance::SetColorMirrorDownTo})
        (a.*set)(TColor(0x6666FF));
    a.SetBorderColorDown(TColor(0x363689));
}

// The close button of an Office 2019 caption without glass: flat red with a white glyph.
void SetOffice2019CloseButtonColors(TGlowButtonAppearance& a)
{
    for (auto set : {&TGlowButtonAppearance::SetColorHot, &TGlowButtonAppearance::SetColorHotTo,
                     &TGlowButtonAppearance::SetBorderColorHot, &TGlowButtonAppearance::SetColorMirrorHot,
                     &TGlowButtonAppearance::SetColorMirrorHotTo})
        (a.*set)(TColor(0x2311E8));
    // DrawCaptionGlyphs reads this colour for the hot close picture, so it has to be set before
    // the glyphs are drawn.
    a.SetTextColorHot(clWhite);
    for (auto set : {&TGlowButtonAppearance::SetColorDown, &TGlowButtonAppearance::SetColorDownTo,
                     &TGlowButtonAppearance::SetColorMirrorDown, &TGlowButtonAppearance::SetColorMirrorDownTo,
                     &TGlowButtonAppearance::SetBorderColorDown})
        (a.*set)(TColor(0x7A70F1));
}

using TGlyphPainter = void (*)(TCanvas*, const TRect&, TColor, bool, TGroupStyle);

// Fits DrawCloseGlyph to the TGlyphPainter signature; the caller's thick flag is ignored and 2 is
// passed in its place.
void DrawCloseGlyphThick(TCanvas* canvas, const TRect& r, TColor color, bool, TGroupStyle style)
{
    DrawCloseGlyph(canvas, r, color, 2, style);
}

// The glyph in one colour on a magenta ground that drawing leaves out.
void PaintGlyph(TGDIPPicture* picture, TBitmap& bitmap, TGlyphPainter paint, TColor color, bool thick,
                TGroupStyle style)
{
    bitmap.Canvas()->Brush()->SetColor(TColor(0xFF00FF));
    // One bitmap serves several glyphs in turn, so the fill must cover it whole or the previous
    // glyph would show through.
    bitmap.Canvas()->FillRect(Rect(0, 0, bitmap.Width(), bitmap.Height()));
    paint(bitmap.Canvas(), Rect(0, 0, bitmap.Width(), bitmap.Height()), color, thick, style);
    picture->Assign(&bitmap);
}

} // namespace

void TRurToolBarPager::SetCaptionButtons(TCaptionButtons value)
{
    if (FCaptionButtons == value)
        return;
    FCaptionButtons = value;
    UpdateCaptionButtons(true);
    Invalidate();
}

TRurGlowButton* TRurToolBarPager::MakeCaptionButton(TNotifyEvent onClick, const String& hint)
{
    auto* button = new TRurGlowButton(this);
    button->SetParent(this);
    button->SetCaption(String());
    button->SetTransparent(true);
    button->SetOnClick(onClick);
    SetButtonHint(button, hint);
    return button;
}

// Accepts a null button, which lets UpdateButtonHints run through buttons that do not exist at the
// moment. An empty text also switches the hint off.
void TRurToolBarPager::SetButtonHint(TRurGlowButton* button, const String& hint)
{
    if (!button)
        return;
    button->SetHint(hint);
    button->SetShowHint(!hint.empty());
}

void TRurToolBarPager::UpdateButtonHints(TObject*)
{
    SetButtonHint(FMDICloseBtn, FHints->MDICloseBtnHint());
    SetButtonHint(FMDIMinBtn, FHints->MDIMinimizeBtnHint());
    SetButtonHint(FMDIMaxBtn, FHints->MDIMaximizeBtnHint());
    SetButtonHint(FCaptionCloseBtn, FHints->MDICloseBtnHint());
    SetButtonHint(FCaptionMinBtn, FHints->MDIMinimizeBtnHint());
    SetButtonHint(FCaptionMaxBtn, FHints->MDIMaximizeBtnHint());
    SetButtonHint(FHelpBtn, FHints->HelpBtnHint());
}

// Replaces the button's colours on every update, so any special colours must be put on again
// afterwards. With neither source at hand the button keeps the appearance it has.
void TRurToolBarPager::SkinCaptionButton(TRurGlowButton* button) const
{
    if (FOffice2013 && FGlowButtonAppearance)
        ApplyGlowAppearance(button);
    else if (FCurrentToolBarStyler)
        button->Appearance()->Assign(FCurrentToolBarStyler->GlowButtonAppearance());
}

void TRurToolBarPager::UpdateCaptionButtons(bool updateGlyphs)
{
    if (!FCaption->Visible() || FCaptionButtons.Empty()) {
        // An existing button means the caption's former indent was saved; without one there is
        // nothing to put back.
        if (FCaptionCloseBtn || FCaptionMinBtn || FCaptionMaxBtn)
            FCaption->SetRightIndent(FOldCapRightIndent);
        // Goes through the addresses of the fields so that each is nulled with its button; a later
        // update creates buttons where it finds null.
        for (TRurGlowButton** button : {&FCaptionCloseBtn, &FCaptionMinBtn, &FCaptionMaxBtn}) {
            delete *button;
            *button = nullptr;
        }
        return;
    }
    const bool flat2019 = FGroupStyle == gsOffice2019;
    const double s = DPIScale;
    int w, h, gap;
    if (flat2019) {
        // Office 2019 buttons fill the caption's height; at a scale of 1.5 they are 66 wide.
        h = FCaption->Height();
        w = Nearest(44 * s);
        gap = 1;
    } else {
        // Grows faster than the scale: 16 at 1, 24 + 4 = 28 at 1.5, 32 + 8 = 40 at 2. Below 1 the
        // second term turns negative, and the maximum keeps the plain scaled size: 12 at 0.75, not
        // 10.
        w = h = std::max(Nearest(16 * s), Nearest(16 * s) + Nearest(16 * (s - 1)) / 2);
        gap = 2;
    }
    if (!FCaptionCloseBtn) {
        // Saved only as the close button is created, before the indent is changed below; saving on
        // every call would record the widened value as the original.
        FOldCapRightIndent = FCaption->RightIndent();
        FCaptionCloseBtn =
            MakeCaptionButton(MakeHandler<&TRurToolBarPager::CaptionCloseClick>(this), FHints->MDICloseBtnHint());
    }
    if (!FCaptionMinBtn)
        FCaptionMinBtn =
            MakeCaptionButton(MakeHandler<&TRurToolBarPager::CaptionMinClick>(this), FHints->MDIMinimizeBtnHint());
    if (!FCaptionMaxBtn)
        FCaptionMaxBtn =
            MakeCaptionButton(MakeHandler<&TRurToolBarPager::CaptionMaxClick>(this), FHints->MDIMaximizeBtnHint());
    TRurGlowButton* const buttons[] = {FCaptionCloseBtn, FCaptionMaxBtn, FCaptionMinBtn};
    for (TRurGlowButton* button : buttons) {
        button->SetWidth(w);
        button->SetHeight(h);
        button->SetRounded(!flat2019);
        SkinCaptionButton(button);
    }
    // Must follow the skinning loop, which would otherwise overwrite the close button's own
    // colours.
    if (!FIsAeroVista && Windows7OrLater()) {
        (FGroupStyle == gsOffice2019 ? SetOffice2019CloseButtonColors : SetRedCloseButtonColors)(
            *FCaptionCloseBtn->Appearance());
        if (flat2019 && !(FOffice2013 && FGlowButtonAppearance) && FCaptionAppearance)
            for (TRurGlowButton* button : buttons)
                button->Appearance()->SetTextColor(FCaptionAppearance->CaptionTextColor());
    }

    const int border = GetPageBorder();
    int top = GetCaptionRect().Top + border;
    if (FOffice2013 && !flat2019)
        top += 4;
    // Placed from the right edge inwards. With a width of 800, border 4, w 16 and gap 2, close
    // starts at 780, maximize at 762 and minimize at 744, so the indent needed is 56. A hidden
    // button still keeps its place.
    FCaptionCloseBtn->SetBounds(Width() - border - w, top, w, h);
    FCaptionMaxBtn->SetBounds(FCaptionCloseBtn->Left() - gap - w, top, w, h);
    FCaptionMinBtn->SetBounds(FCaptionMaxBtn->Left() - gap - w, top, w, h);

    if (flat2019)
        FCaption->SetRightIndent(0);
    else if (FIsAeroVista)
        FCaption->SetRightIndent(GetCaptionButtonsRect().Width());
    else
        FCaption->SetRightIndent(std::max(FCaption->RightIndent(), Width() - FCaptionMinBtn->Left()));

    // Comes after sizing and skinning because the glyphs depend on both. The styler is tested here
    // since DrawCaptionGlyphs uses it unchecked.
    if (updateGlyphs && FCurrentToolBarStyler)
        DrawCaptionGlyphs();

    const bool own = !FIsAeroVista;
    FCaptionCloseBtn->SetVisible(own && FCaptionButtons.Contains(cbClose));
    // Set before the maximize button, whose visibility reads this one.
    FCaptionMinBtn->SetVisible(own && FCaptionButtons.Contains(cbMinimize));
    // A lone minimize button keeps a disabled maximize beside it.
    FCaptionMaxBtn->SetVisible(own && (FCaptionButtons.Contains(cbMaximize) || FCaptionMinBtn->Visible()));
    FCaptionCloseBtn->SetEnabled(FCaptionButtons.Contains(cbClose));
    FCaptionMinBtn->SetEnabled(FCaptionButtons.Contains(cbMinimize));
    FCaptionMaxBtn->SetEnabled(FCaptionButtons.Contains(cbMaximize));
    if (!ComponentState().Contains(csDesigning))
        for (TRurGlowButton* button : buttons)
            button->BringToFront();
}

// Needs the styler and all three buttons to exist. The close button's size serves for every glyph,
// as the update gives all three the same bounds.
void TRurToolBarPager::DrawCaptionGlyphs()
{
    TColor color = FCurrentToolBarStyler->SysButtonColor();
    if (FOffice2013 && FTabAppearance)
        color = FGroupStyle == gsOffice2019 && FCaptionAppearance ? FCaptionAppearance->CaptionTextColor()
                                                                    : FTabAppearance->TextColor();
    FCaptionCloseBtn->Appearance()->SetTextColor(color);
    FCaptionMaxBtn->Appearance()->SetTextColor(color);
    FCaptionMinBtn->Appearance()->SetTextColor(color);
    // clNone means no hot colour of its own; the hot close glyph then takes the normal colour.
    const TColor hot = FCaptionCloseBtn->Appearance()->TextColorHot();

    TBitmap bitmap;
    // Two pixels smaller than the button, 14 for 16, and at least 1 so the bitmap is never empty.
    bitmap.SetWidth(std::max(FCaptionCloseBtn->Width() - 2, 1));
    bitmap.SetHeight(std::max(FCaptionCloseBtn->Height() - 2, 1));
    PaintGlyph(FCaptionCloseBtn->Picture(), bitmap, DrawCloseGlyphThick, color, true, FGroupStyle);
    PaintGlyph(FCaptionCloseBtn->HotPicture(), bitmap, DrawCloseGlyphThick, hot == clNone ? color : hot, true,
               FGroupStyle);
    if (const TCustomForm* form = GetParentForm()) {
        // Any state but normal, minimized included, shows the restore glyph, matching what
        // ToggleParentFormMaximized will do.
        const TGlyphPainter paint = form->WindowState() != wsNormal ? DrawRestoreGlyph : DrawMaximizeGlyph;
        PaintGlyph(FCaptionMaxBtn->Picture(), bitmap, paint, color, false, FGroupStyle);
        PaintGlyph(FCaptionMaxBtn->HotPicture(), bitmap, paint, color, false, FGroupStyle);
    }
    PaintGlyph(FCaptionMinBtn->Picture(), bitmap, DrawMinimizeGlyph, color, false, FGroupStyle);
}

// On glass the room is worked out from the system buttons' width, without touching the pager's own
// buttons; UpdateCaptionButtons relies on that when it asks for the indent.
TRect TRurToolBarPager::GetCaptionButtonsRect()
{
    if (FIsAeroVista) {
        int major = 0, minor = 0;
        GetOSVersion(major, minor);
        int b = GlassCaptionButtonsWidth(ComponentState().Contains(csDesigning), major, minor, false);
        double f = 1;
        if (dynamic_cast<TRurToolBarForm*>(Parent()) && HandleAllocated()) {
            // At 144 pixels per inch f is 1.5: a width of 100 becomes 150, and the 22 below
            // becomes 33 unless the caption height caps it.
            f = Screen->PixelsPerInch() / 96.0;
            b = Nearest(b * f);
        }
        // A maximized Windows 7 glass frame has its buttons lower.
        const int d = std::min(Nearest((IsWin7MaximizedGlass() ? 25 : 22) * f), FScaledPagerCaptionHeight - 5);
        return Rect(Width() - b, 0, Width(), d);
    }
    if (!FCaption->Visible() || FCaptionButtons.Empty())
        return Rect(-1, -1, -1, -1);
    // The caption is visible and the set is not empty at this point, so the update leaves all
    // three buttons non-null for the lines below.
    if (!FCaptionCloseBtn || !FCaptionMinBtn || !FCaptionMaxBtn)
        UpdateCaptionButtons(false);
    return Rect(FCaptionMinBtn->Left(), FCaptionMaxBtn->Top(), FCaptionCloseBtn->Left() + FCaptionCloseBtn->Width(),
                FCaptionMaxBtn->Top() + FCaptionMaxBtn->Height());
}

// A handler replaces the closing altogether; the form is closed only where none is set.
void TRurToolBarPager::CaptionCloseClick(TObject* sender)
{
    if (FOnCloseButtonClick) {
        FOnCloseButtonClick(sender);
        return;
    }
    if (TCustomForm* form = GetParentForm())
        form->Close();
}

// Uses no member of the pager, so MinimizeApplication can call it from a lambda that captures
// nothing.
void TRurToolBarPager::SetParentFormState(TCustomForm* form, TWindowState state)
{
    // A ribbon form leaves its snap to the top alone while the ribbon changes its state.
    auto* ribbonForm = dynamic_cast<TRurToolBarForm*>(form);
    if (!ribbonForm) {
        form->SetWindowState(state);
        return;
    }
    // The former value is kept and put back, so a flag that was already set stays set.
    const bool noAutoMax = ribbonForm->NoAutoMax();
    ribbonForm->SetNoAutoMax(true);
    // The form's resize handlers may free it.
    if (ribbonForm->Survives([&] { form->SetWindowState(state); }))
        ribbonForm->SetNoAutoMax(noAutoMax);
}

void TRurToolBarPager::ToggleParentFormMaximized()
{
    TCustomForm* form = GetParentForm();
    if (!form)
        return;
    // The form's resize handlers may free the ribbon.
    const TLifeWatch watch(FLifeMark);
    if (form->WindowState() != wsNormal)
        SetParentFormState(form, wsNormal);
    else {
        // Forgets the click point, so moving the mouse on does not count as a drag that restores
        // the form just maximized.
        FCaptionClickXY = Point(-1, -1);
        form->SetWindowState(wsMaximized);
    }
    // Swaps the maximize and restore glyphs to suit the new state.
    if (!watch.Gone())
        UpdateCaptionButtons(true);
}

void TRurToolBarPager::CaptionMaxClick(TObject* sender)
{
    if (FOnMaxButtonClick)
        FOnMaxButtonClick(sender);
    else
        ToggleParentFormMaximized();
}

void TRurToolBarPager::CaptionMinClick(TObject* sender)
{
    // The application's handler comes first, then minimizing the whole application, then the
    // parent form alone.
    if (FOnMinButtonClick) {
        FOnMinButtonClick(sender);
        return;
    }
    if (FMinimizeApp)
        MinimizeApplication();
    else if (TCustomForm* form = GetParentForm())
        SetParentFormState(form, wsMinimized);
}

void TRurToolBarPager::MinimizeApplication()
{
    // The application goes down as the system's own button of its main window takes it, whichever
    // window has the task-bar button: the application's own window stays hidden. The main form
    // takes the forms it owns with it; the ribbon's form, where the main form does not own it (the
    // framework's default has the application's window own every form), goes down too.
    const TLifeWatch watch(FLifeMark);
    // When the ribbon sits on the main form, both calls get the same form and the IsIconic test
    // stops the second. A form hidden along with the main form fails IsWindowVisible.
    const auto minimize = [](TCustomForm* form) {
        if (form && form->HandleAllocated() && IsWindowVisible(form->Handle()) && !IsIconic(form->Handle()))
            SetParentFormState(form, wsMinimized);
    };
    // The main form's resize handlers may free the ribbon.
    minimize(Application->MainForm());
    if (!watch.Gone())
        minimize(GetParentForm());
}
