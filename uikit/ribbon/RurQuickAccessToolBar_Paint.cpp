// The quick-access toolbar's four looks: the flat tones, the full-width bar below the ribbon, the
// caption bar off glass (the scenic frame or the rounded bar), and the caption bar on glass.
#include "RurQuickAccessToolBar.h"

#include <memory>

#include "Math.h"
#include "RurGDIP.h"
#include "RurParentBackground.h"
#include "RurRibbonPager.h"
#include "RurToolBar_Button.h"
#include "RurToolBar_Colors.h"
#include "RurToolBar_MenuButton.h"
#include "RurToolBar_Platform.h"
#include "RurToolBar_Shapes.h"
#include "RurToolBar_Text.h"
#include "RurVistaGlyphButton.h"

using namespace RurGDIP;

namespace {

bool IsToolBarButton(const TControl* c) { return dynamic_cast<const TRurCustomToolBarButton*>(c) != nullptr; }
bool IsButton(const TControl* c) { return IsToolBarButton(c) || dynamic_cast<const TRurCustomGlowButton*>(c); }

// A windowless control painted at its place on the bar's DC.
void PaintControlAt(TControl* control, HDC dc)
{
    const int saved = SaveDC(dc);
    // Moving the window origin by the negated position puts the control's own (0, 0) at its place
    // on the bar. The clip that follows is therefore given in the control's coordinates, and
    // RestoreDC undoes both.
    OffsetWindowOrgEx(dc, -control->Left(), -control->Top(), nullptr);
    IntersectClipRect(dc, 0, 0, control->Width(), control->Height());
    control->Perform(WM_PAINT, WParamOf(dc));
    RestoreDC(dc, saved);
}

} // namespace

int TRurCustomQuickAccessToolBar::GetVisibleButtonCount() const
{
    // The callers in the paint code ask only whether the count is above zero, which decides if a
    // frame is wanted around the buttons.
    int count = 0;
    for (int i = 0; i < ControlCount(); ++i) {
        TControl* c = Controls(i);
        if ((c->Visible() || IsDesigning()) && c != FApp && c != FRefGlowButton && IsButton(c))
            ++count;
    }
    return count;
}

void TRurCustomQuickAccessToolBar::EraseBackground(TMessage& message)
{
    message.Result = 1;
    // On the glass caption bar the default erase is skipped, since it would paint over the glass.
    // The result is set again afterwards because the inherited handler may change it, and a
    // nonzero value tells Windows that the background is done.
    if (!FIsAeroVista || FFullSize)
        TCustomControl::WndProc(message);
    message.Result = 1;
}

void TRurCustomQuickAccessToolBar::Paint()
{
    // The tones look comes before the pager and update checks, so it is drawn even without a pager
    // or during an update.
    if (IsOfficeTonesStyle()) {
        PaintTones();
        return;
    }
    if (!Pager() || FUpdateCount > 0)
        return;
    if (FFullSize)
        PaintFullSize();
    else if (!FIsAeroVista)
        PaintCaptionBar();
    else
        PaintOnGlass();
}

void TRurCustomQuickAccessToolBar::PaintTones()
{
    TCanvas* c = Canvas();
    c->Brush()->SetStyle(bsSolid);
    c->Brush()->SetColor(Color());
    c->FillRect(ClientRect());
    TRect r = GetFrameRect();
    r.Top = 0;
    r.Bottom -= 1;
    r.Right -= ScaledButtonWidth() + 2;
    c->Pen()->SetWidth(1);
    c->Pen()->SetColor(clGray);
    // On the caption bar the frame starts at -1, so at scale 1 this line stands at 21. That is
    // between the icon's room and the first control, which starts at 11 + 16 = 27.
    const int x = r.Left + int(Round(22 * double(DPIScale)));
    Line(c, x, r.Top + 7, x, r.Bottom - 4);
    // The count covers every child, hidden ones and the bar's own buttons included, not just the
    // controls on show.
    if (ControlCount() >= 3) {
        c->Pen()->SetColor(clSilver);
        Line(c, r.Right - 3, r.Top + 7, r.Right - 3, r.Bottom - 4);
    }
}

void TRurCustomQuickAccessToolBar::PaintFullSize()
{
    TCustomRurToolBarStyler* styler = ToolBarStyler();
    if (!styler)
        return;
    const TQATAppearance& a = *styler->QATAppearance();
    TCanvas* c = Canvas();
    const TRect r = GetFrameRect();
    c->Brush()->SetStyle(bsSolid);
    c->Brush()->SetColor(a.FullSizeColor());
    c->Pen()->SetWidth(1);
    c->Pen()->SetColor(a.BorderColor());
    // A second colour of clNone means a flat fill, and Rectangle draws body and border in one go.
    if (a.FullSizeColorTo() == clNone) {
        c->Rectangle(r);
        return;
    }
    DrawGradient(c, a.FullSizeColor(), a.FullSizeColorTo(), 80, r, false);
    c->Brush()->SetStyle(bsClear);
    const int L = r.Left, T = r.Top, R = r.Right, B = r.Bottom;
    // The outline and the white highlight inside it; the scenic look reaches the bar's ends.
    const int o = GetScenicRibbon() ? 0 : 1;
    c->Pen()->SetColor(a.FullSizeBorderColor());
    // Where o is 1 the horizontal lines start one pixel in and the sides one pixel down, which
    // leaves the corner pixels open. In a client 200 wide the right side then falls on 199, the
    // last visible column; where o is 0 it falls on 200, outside.
    Line(c, L + o, T, R - o, T);
    Line(c, R - o, T + 1, R - o, B - 2);
    Line(c, L + o, B - 2, R - o, B - 2);
    Line(c, L, T + 1, L, B - 2);
    c->Pen()->SetColor(BlendColor(clWhite, a.FullSizeColor(), 50));
    Line(c, L + o, T + 1, R - o, T + 1);
    Line(c, R, T, R, B - 1);
    Line(c, L + o, B - 1, R, B - 1);
    Line(c, L + o, T + 1, L + o, B - 2);
}

void TRurCustomQuickAccessToolBar::PaintCaptionBar()
{
    const TRect client = ClientRect();
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->SetPixelFormat(pf32bit);
    bitmap->SetSize(client.Width(), client.Height());
    HDC dc = bitmap->Canvas()->Handle();
    // The frame does not cover the whole client, so the parent's background goes into the bitmap
    // first. Everything reaches the screen in the single Draw at the end, which avoids flicker.
    PaintParentBackground(this, dc, client);
    TRect r = GetFrameRect();
    r.Bottom -= 1;
    if (GetScenicRibbon()) {
        r.Right -= ScaledButtonWidth() + 2;
        if (GetVisibleButtonCount() > 0)
            DrawQATFrame(dc, r);
    } else {
        PaintRoundedBar(dc, r);
    }
    Canvas()->Draw(0, 0, bitmap.get());
}

// The rounded bar between the application button and the caption: a gradient body cut by two
// ellipses, outlined only along the curves, with light top and bottom lines.
void TRurCustomQuickAccessToolBar::PaintRoundedBar(HDC dc, const TRect& r)
{
    TCustomRurToolBarStyler* styler = ToolBarStyler();
    if (!styler)
        return;
    const TQATAppearance& a = *styler->QATAppearance();
    const int L = r.Left, T = r.Top, Rt = r.Right, B = r.Bottom;
    const int H = Height(), O = H / 3;
    const int cutWidth = H + 1 + (styler->QatSharpCurve() ? 1 : 0);
    {
        // The block ends the GDI+ object's life before plain GDI calls use the same DC again.
        TGPGraphics g(dc);
        g.SetSmoothingMode(SmoothingModeAntiAlias);
        // The clip is a rectangle, plus an ellipse that rounds the right end, minus an ellipse
        // that hollows the left. At a height of 24 the rectangle stops at Rt - 12 and the right
        // ellipse at Rt - 2, while the cut ends about 11 pixels in, short of the controls' indent
        // of 14.
        TGPRegion clip(TGPRectF(float(L), float(T - 1), float(Rt - H / 2 - L), float(B + 1 - (T - 1))));
        TGPGraphicsPath round;
        round.AddEllipse(float(Rt - H - 6), float(T - 2), float(H + 4), float(H - 1));
        TGPRegion roundRegion(&round);
        clip.Union(&roundRegion);
        TGPGraphicsPath cut;
        cut.AddEllipse(float(L + O - H + 2), float(T), float(cutWidth), float(O + H + 3));
        clip.Exclude(&cut);
        g.SetClip(&clip);
        TGPLinearGradientBrush body(TGPRectF(float(L), float(T - 1), float(Rt - L), float(B - T)),
                                    ColorToARGB(a.Color()), ColorToARGB(a.ColorTo()), LinearGradientModeVertical);
        g.FillRectangle(&body, float(L + 1), float(T), float(Rt - L - 1), float(B - T - 1));
    }
    // The curves keep their outline; the copy laid back over the middle erases the rest of it.
    const int w = Width(), h = Height();
    HDC copy = CreateCompatibleDC(dc);
    HBITMAP copyBitmap = CreateCompatibleBitmap(dc, w, h);
    HGDIOBJ old = SelectObject(copy, copyBitmap);
    // The copy must be taken after the body is filled and before the ellipses are drawn, as it
    // supplies the clean middle.
    BitBlt(copy, 0, 0, w, h, dc, 0, 0, SRCCOPY);
    {
        TGPGraphics g(dc);
        g.SetSmoothingMode(SmoothingModeAntiAlias);
        TGPPen pen(ColorToARGB(a.BorderColor()), 1);
        g.DrawEllipse(&pen, float(Rt - H - 6), float(T - 2), float(H + 3), float(H - 1));
        g.DrawEllipse(&pen, float(L + O - H + 2), float(T), float(H + 2), float(O + H + 4));
    }
    const int left = GetLeftIndent() - 1, right = Rt - H / 2;
    // Only the strip between the curves is put back. At a height of 24 it runs from 13 to Rt - 12,
    // so the outline survives at both ends.
    BitBlt(dc, left, T, right - left, B - T, copy, left, T, SRCCOPY);
    // A bitmap cannot be deleted properly while it is selected into a DC, so the old one goes back
    // first.
    SelectObject(copy, old);
    DeleteObject(copyBitmap);
    DeleteDC(copy);
    const TVistaTextBackground& caption = *styler->PagerCaption();
    HPEN top = CreatePen(PS_SOLID, 1, ColorToRGB(BlendColor(caption.Color(), a.BorderColor(), 60)));
    HGDIOBJ oldPen = SelectObject(dc, top);
    MoveToEx(dc, L, T - 1, nullptr);
    LineTo(dc, L + Rt - L - 10, T - 1);
    HPEN bottom = CreatePen(PS_SOLID, 1, ColorToRGB(BlendColor(caption.ColorMirror(), a.BorderColor(), 40)));
    SelectObject(dc, bottom);
    MoveToEx(dc, L + O + 4, B, nullptr);
    LineTo(dc, L + O + 4 + Rt - L - 20, B);
    // The original pen returns before the deletes, so neither of the two pens is still selected
    // when it is destroyed.
    SelectObject(dc, oldPen);
    DeleteObject(top);
    DeleteObject(bottom);
}

void TRurCustomQuickAccessToolBar::PaintOnGlass()
{
    TRect r = GetFrameRect();
    r.Top = 0;
    r.Bottom -= 1;
    if (GetScenicRibbon())
        r.Right -= ScaledButtonWidth() + 2;
    DrawGlassCaptionText(this, String(), ClientRect(), GetVisibleButtonCount() > 0, r, clNone,
                         GetGlassEnabled() && GetScenicRibbon());
    // Windowless buttons do not get painted over glass on their own.
    const bool overflow = FHiddenCtrlList.Count() > 0;
    if (TRurVistaButton* button = overflow ? FScrollButton : FCustomizeButton; button && button->Visible())
        PaintControlAt(button, Canvas()->Handle());
    if (!IsDesigning())
        PaintToolBarButtons();
    // Invalidating a control on the bar can bring on another paint of the bar. Refreshing at every
    // second paint only keeps that from going round without end.
    FRef = !FRef;
    if (!FRef)
        RefreshGlassControls();
}

void TRurCustomQuickAccessToolBar::PaintToolBarButtons()
{
    for (int i = 0; i < ControlCount(); ++i) {
        TControl* c = Controls(i);
        if ((c->Visible() || IsDesigning()) && IsToolBarButton(c))
            PaintControlAt(c, Canvas()->Handle());
    }
}

void TRurCustomQuickAccessToolBar::RefreshGlassControls()
{
    if (!FIsAeroVista)
        return;
    // At most one control is invalidated: this button when it exists, otherwise the first child
    // that is not a TRurVistaButton.
    if (FRefGlowButton) {
        FRefGlowButton->Invalidate();
        return;
    }
    for (int i = 0; i < ControlCount(); ++i)
        if (!dynamic_cast<TRurVistaButton*>(Controls(i))) {
            Controls(i)->Invalidate();
            return;
        }
}
