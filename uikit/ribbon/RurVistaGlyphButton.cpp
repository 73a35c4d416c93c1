// The quick-access toolbar's small glyph buttons: states, mouse and painting.
#include "RurVistaGlyphButton.h"

#include "RurGDIP.h"
#include "RurQuickAccessToolBar.h"
#include "RurToolBar_Colors.h"
#include "RurToolBar_Platform.h"
#include "RurToolBar_Vista.h"
#include "Math.h"

#include <utility>

using namespace RurGDIP;

// Keeps the state of a small windowless button and paints its face and glyph from that state.
// Mouse messages, the setters and changes to the appearance object alter the state and ask for a
// repaint; Paint then picks one set of colours through StateColors, draws the body if the state
// needs one, and puts the glyph on top. Handlers run in the middle of the mouse methods and may
// free the button, so the members are touched again only once the survival check has passed.
TRurVistaButton::TRurVistaButton(TComponent* owner)
    : TGraphicControl(owner), FAppearance(std::make_unique<TGlowButtonAppearance>())
{
    FAppearance->SetOwnerOnChange(MakeHandler<&TRurVistaButton::AppearanceChanged>(this));
    SetBounds(0, 0, 22, 23);
    // csCaptureMouse keeps mouse messages coming while a button is held, so a release outside the
    // bounds still reaches MouseUp.
    SetControlStyle(TControlStyle{csCaptureMouse, csDoubleClicks});
    SetParentFont(true);
    Font()->SetName(u"Tahoma");
    SetShowHint(false);
}

TRurVistaButton::~TRurVistaButton() = default;

void TRurVistaButton::AppearanceChanged(TObject*) { Invalidate(); }

void TRurVistaButton::SetScrollArrow(TScrollArrow value)
{
    FScrollArrow = value;
    Invalidate();
}

void TRurVistaButton::SetArrowStyle(TArrowStyle value)
{
    if (FArrowStyle == value)
        return;
    FArrowStyle = value;
    Invalidate();
}

void TRurVistaButton::SetDown(bool value)
{
    if (FDown == value)
        return;
    FDown = value;
    Invalidate();
}

bool TRurVistaButton::IsOnGlass() const
{
    if (auto* bar = dynamic_cast<TRurCustomQuickAccessToolBar*>(Parent()))
        return bar->IsAeroVista();
    return GetGlassEnabled() && GetScenicRibbon();
}

// ---- Mouse -----------------------------------------------------------------------------------------

void TRurVistaButton::WndProc(TMessage& message)
{
    // Both hover messages end here and do not reach the inherited WndProc.
    switch (message.Msg) {
    case CM_MOUSEENTER:
        MouseEntered();
        return;
    case CM_MOUSELEAVE:
        MouseLeft();
        return;
    default:
        TGraphicControl::WndProc(message);
    }
}

void TRurVistaButton::MouseEntered()
{
    if (ComponentState().Contains(csDesigning) || FMouseEnter)
        return;
    // The hover is recorded even while the button is disabled or held down. Only the repaint is
    // skipped, because StateColors ranks those states above hot and the face would look the same.
    FMouseEnter = true;
    if (Enabled() && !FDown)
        Invalidate();
    // The handler is called last, so nothing of the button is used after it returns.
    OnMouseEnter()(this);
}

void TRurVistaButton::MouseLeft()
{
    if (ComponentState().Contains(csDesigning) || !FMouseEnter)
        return;
    FMouseEnter = false;
    if (Enabled() && !FDown)
        Invalidate();
    // The handler may free the button.
    if (!Survives([this] { OnMouseLeave()(this); }))
        return;
    // Over glass the bar's glow buttons repaint too, or the caption keeps stale pixels.
    if (auto* bar = dynamic_cast<TRurCustomQuickAccessToolBar*>(Parent()); bar && bar->IsAeroVista())
        bar->RefreshGlassControls();
}

void TRurVistaButton::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    // The press handler (the overflow button's opens the overflow window) may free the button, or
    // bring up a window that takes the press's capture: the press ends before it begins then.
    if (!WindowlessPressGoesOn(*this, [&] { TGraphicControl::MouseDown(button, shift, x, y); }))
        return;
    // Other buttons and disabled presses have already gone through the inherited handling above;
    // they just never set the pressed state.
    if (button != mbLeft || !Enabled() || ComponentState().Contains(csDesigning))
        return;
    FMouseDown = true;
    Invalidate();
}

void TRurVistaButton::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    if (!Survives([&] { TGraphicControl::MouseUp(button, shift, x, y); }))
        return;
    // Only the left button clicks: a right click over the bar opens its menu, not the command.
    if (button != mbLeft || ComponentState().Contains(csDesigning))
        return;
    Invalidate();
    // Cleared before Click, so a click handler already finds the button released, and nothing of
    // the button is touched after Click returns.
    FMouseDown = false;
    if (Enabled())
        Click();
}

void TRurVistaButton::PressCaptureLost()
{
    // Tests and clears in one step, so a loss reported twice, or after the release, does nothing.
    if (!std::exchange(FMouseDown, false))
        return;
    Invalidate();
}

// ---- Painting --------------------------------------------------------------------------------------

TGlowStateColors TRurVistaButton::StateColors() const
{
    // The order of the tests is the priority: disabled, then pressed or held down, then hot, then
    // normal. A held-down button under the mouse therefore keeps its down colours.
    const TGlowButtonAppearance& a = *FAppearance;
    if (!Enabled())
        return {a.ColorDisabled(), a.ColorDisabledTo(), a.ColorMirrorDisabled(), a.ColorMirrorDisabledTo(),
                a.BorderColorDisabled(), a.GradientDisabled(), a.GradientMirrorDisabled()};
    if (FMouseDown || FDown) {
        const TColor border = FButtonPosition == bpStandalone ? a.BorderColorDown() : a.BorderColor();
        return {a.ColorDown(), a.ColorDownTo(), a.ColorMirrorDown(), a.ColorMirrorDownTo(), border, a.GradientDown(),
                a.GradientMirrorDown()};
    }
    if (FMouseEnter)
        return {a.ColorHot(), a.ColorHotTo(), a.ColorMirrorHot(), a.ColorMirrorHotTo(), a.BorderColorHot(),
                a.GradientHot(), a.GradientMirrorHot()};
    return {a.Color(), a.ColorTo(), a.ColorMirror(), a.ColorMirrorTo(), a.BorderColor(), a.Gradient(),
            a.GradientMirror()};
}

void TRurVistaButton::Paint()
{
    const TGlowStateColors c = StateColors();
    const bool normal = Enabled() && !FMouseDown && !FDown && !FMouseEnter;
    // At rest the bar's painting shows through; the body is drawn once more only after the DPI
    // scale changed, so a rescaled bar does not keep a stale face.
    bool drawBody = !normal;
    // FDPIScale starts at 1.0, so at a scale of 1.5 the first resting paint draws the body and
    // stores 1.5, and later resting paints draw the glyph alone.
    if (normal && FDPIScale != DPIScale) {
        FDPIScale = DPIScale;
        drawBody = true;
    }
    if (drawBody)
        DrawVistaButton(Canvas(), ClientRect(), c.Color, c.ColorTo, c.ColorMirror, c.ColorMirrorTo, c.Border,
                        c.Gradient, c.GradientMirror, FButtonPosition, FMouseEnter, false, true);
    PaintGlyph(c.Border);
}

void TRurVistaButton::PaintGlyph(TColor border)
{
    const int cx = Width() / 2, cy = Height() / 2;
    // This pen serves the single arrows; the double arrow sets its own colour and the customize
    // glyph uses GDI+ pens.
    Canvas()->Pen()->SetColor(BlendColor(clBlack, border, 50));
    Canvas()->Pen()->SetWidth(1);
    switch (FScrollArrow) {
    case saLeft:
        PaintSingleArrow(cx, cy, false);
        break;
    case saRight:
        // The style matters for the right arrow only, and asWithLine draws nothing here.
        if (FArrowStyle == asSingle)
            PaintSingleArrow(cx, cy, true);
        else if (FArrowStyle == asDouble)
            PaintDoubleArrow();
        break;
    case saBottom:
        PaintCustomizeGlyph();
        break;
    default:
        break;
    }
}

void TRurVistaButton::PaintSingleArrow(int cx, int cy, bool right)
{
    // Columns of 1, 3 and 5 pixels from the tip outwards.
    const int dir = right ? -1 : 1;
    for (int i = 0; i < 3; ++i) {
        const int x = cx + (i - 1) * dir;
        Canvas()->MoveTo(x, cy - i);
        // LineTo leaves out its end point, hence the + 1. With cx and cy at 11, a left arrow fills
        // x = 10, 11 and 12 with 1, 3 and 5 pixels; a right arrow mirrors the columns.
        Canvas()->LineTo(x, cy + i + 1);
    }
}

void TRurVistaButton::PaintDoubleArrow()
{
    TRect r = ClientRect();
    // Left and Top are not used as drawing origins; moving them only shrinks the width and height
    // that place the arrows.
    r.Left += 1;
    r.Top += 6;
    // Arrow size in pixels: 3 at 96 DPI, 6 at 192.
    const int e = int(Round(3.0 * DPIPixelsPerInch / 96));
    const int fx = int(Round(double(r.Width() - 2 * e - 1) / 2 + e));
    const int fy = int(Round(double(r.Height() - 2 * e + 1) / 2 + double(2 * e - 1) / 2));
    if (IsOnGlass()) {
        // On glass GDI lines would come out transparent; GDI+ fills are opaque.
        TGPGraphics g(Canvas()->Handle());
        TGPSolidBrush brush(ColorToARGB(clBlack));
        // Each pass fills one triangle: with fx = 10 and e = 3 the backs stand at 7 and 11, the
        // tips at 10 and 14.
        for (const int back : {fx - e, fx + 1}) {
            const int tip = back + e;
            const TGPPointF points[] = {{float(back), float(fy - e)}, {float(tip), float(fy)},
                                        {float(back), float(fy + e)}};
            g.FillPolygon(&brush, points, 3);
        }
        return;
    }
    Canvas()->Pen()->SetColor(clBlack);
    // Columns shorten towards the tips: for e = 3 they are 5, 3 and 1 pixels high, at x = 8, 9, 10
    // and 12, 13, 14 when fx is 10.
    for (int i = 0; i < e; ++i) {
        for (const int x : {fx + i - e + 1, fx + i + 2}) {
            Canvas()->MoveTo(x, fy + i - e + 1);
            Canvas()->LineTo(x, fy + e - i);
        }
    }
}

void TRurVistaButton::PaintCustomizeGlyph()
{
    TRect r = ClientRect();
    r.Bottom -= 4;
    TGPGraphics g(Canvas()->Handle());
    TGPPen pen(ColorToARGB(FAppearance->TextColor()), 1);
    TGPSolidBrush brush(ColorToARGB(FAppearance->TextColor()));
    const double s = DPIScale;
    if (s > 1.1) {
        // Scales a 96 DPI distance to whole pixels: at scale 2 the bar runs from 6 to 18 and the
        // triangle lies 4 to 10 below the middle.
        auto at = [s](double v) { return float(Round(v * s)); };
        const int mid = r.Height() / 2;
        g.DrawLine(&pen, float(r.Left) + at(3), float(mid), float(r.Left) + at(9), float(mid));
        const TGPPointF triangle[] = {{float(r.Left) + at(3), float(mid) + at(2)},
                                      {float(r.Left) + at(9) + 1, float(mid) + at(2)},
                                      {float(r.Width() / 2), float(mid) + at(5)}};
        g.FillPolygon(&brush, triangle, 3);
        return;
    }
    // Up to scale 1.1 the glyph has fixed pixel sizes and hangs from the bottom right corner. In a
    // 22 by 23 button R is 22 and B is 19, so the bar lies at y = 10 and the triangle's tip at
    // (15, 16).
    const float R = float(r.Right), B = float(r.Bottom);
    g.DrawLine(&pen, R - 10, B - 9, R - 5, B - 9);
    const TGPPointF triangle[] = {{R - 10, B - 6}, {R - 4, B - 6}, {R - 7, B - 3}};
    g.FillPolygon(&brush, triangle, 3);
    // A translucent white line one pixel below the bar and along the triangle's lower edges, drawn
    // last so it lies over the fill.
    TGPPen highlight(MakeColor(200, clWhite), 1);
    g.DrawLine(&highlight, R - 10, B - 8, R - 5, B - 8);
    g.DrawLine(&highlight, R - 10, B - 5, R - 7, B - 2);
    g.DrawLine(&highlight, R - 7, B - 2, R - 5, B - 5);
}
