// The key-tip window and its placement next to the button.
#include "RurGlowButton.h"

#include <algorithm>

#include "Monitors.h"
#include "RurHTML.h"

// Shows a small gradient label beside the button and works out where it goes. ShowShortCutHint
// creates the window on first use, sizes it to the text, lets a handler change the position, and
// asks ShortCutHintOrigin for the corner. HideShortCutHint only hides the window, so the next
// showing reuses it. The window paints its whole client area itself.
TAVIN_PUBLISHED(TShortCutHintWindow)
{
    TAVIN_PROPERTY(TColor, ColorTo);
}

TShortCutHintWindow::TShortCutHintWindow(TComponent* owner) : THintWindow(owner) {}

void TShortCutHintWindow::WndProc(TMessage& message)
{
    // Reports the background as erased, since Paint covers the whole client area with the
    // gradient; erasing first would flicker.
    if (message.Msg == WM_ERASEBKGND) {
        message.Result = 1;
        return;
    }
    THintWindow::WndProc(message);
}

void TShortCutHintWindow::SetColorTo(TColor value)
{
    FColorTo = value;
    Invalidate();
}

void TShortCutHintWindow::CreateParams(TCreateParams& params)
{
    THintWindow::CreateParams(params);
    params.Style &= ~DWORD(WS_BORDER);
    params.WindowClassStyle &= ~UINT(CS_DROPSHADOW);
    params.ExStyle |= WS_EX_TOPMOST;
    // Made on first showing: it comes up at once.
    if (Visible())
        params.Style |= WS_VISIBLE;
}

void TShortCutHintWindow::Paint()
{
    const TRect r = ClientRect();
    TCanvas* canvas = Canvas();
    DrawGradientRect(*canvas, Color(), FColorTo, false, r, 16, clNone);
    // With a clear brush neither the text nor the outline fills over the gradient.
    canvas->Brush()->SetStyle(bsClear);
    canvas->Font()->Assign(Font());
    TRect textRect = r;
    String text = Caption();
    canvas->TextRect(textRect, text, TTextFormat{tfSingleLine, tfVerticalCenter, tfCenter});
    canvas->Pen()->SetColor(TColor(0x808080));
    canvas->RoundRect(r, 3, 3);
}

void TShortCutHintWindow::Resize()
{
    THintWindow::Resize();
    TBitmap measure;
    measure.Canvas()->Font()->Assign(Font());
    // A one-letter tip still gets the width of an "O" plus 8 pixels. Once widened, the test below
    // fails, so a Resize caused by SetWidth goes no further.
    const int least = measure.Canvas()->TextWidth(u"O") + 8;
    if (Width() < least)
        SetWidth(least);
}

// The top and bottom rows straddle the button's edge by half the tip's height, while above and
// below clear it. For a 60 by 22 button at (100, 200) and a 20 by 16 tip, centreX is 120, rightX
// 141, topY 192, aboveY 184, bottomY 214 and belowY 222.
TPoint ShortCutHintOrigin(TShortCutHintPos position, TPoint p, TSize button, TSize tip)
{
    const int W = button.cx, H = button.cy, w = tip.cx, h = tip.cy;
    const int centreX = p.X + (W - w) / 2, leftX = p.X + 6, rightX = p.X + W - w + 1;
    const int middleY = p.Y + (H - h) / 2, topY = p.Y - h / 2, aboveY = p.Y - h, bottomY = p.Y + H - h / 2,
              belowY = p.Y + H;
    switch (position) {
    case shpLeft:
        return {leftX, middleY};
    case shpRight:
        // Straddles the right edge by half the tip's width, whereas shpLeft stays 6 pixels inside
        // the left one.
        return {p.X + W - w / 2, middleY};
    case shpBottom:
        return {centreX, bottomY};
    case shpCenter:
        return {centreX, middleY};
    case shpTopLeft:
        return {leftX, topY};
    case shpTopRight:
        return {rightX, topY};
    case shpAboveTop:
        return {centreX, aboveY};
    case shpAboveTopLeft:
        return {leftX, aboveY};
    case shpAboveTopRight:
        return {rightX, aboveY};
    case shpBottomLeft:
        return {leftX, bottomY};
    case shpBottomRight:
        return {rightX, bottomY};
    case shpBelowBottom:
    case shpBelowBottomCenter:
        return {centreX, belowY};
    case shpBelowBottomLeft:
        return {leftX, belowY};
    case shpBelowBottomRight:
        return {rightX, belowY};
    case shpTop:
    case shpAuto:
        break;
    }
    return {centreX, topY};
}

// ---- The button's key tip ------------------------------------------------------------------------------

void TRurCustomGlowButton::ShowShortCutHint()
{
    if (!FShortCutHint) {
        FShortCutHint = new TShortCutHintWindow(this);
        FShortCutHint->SetParent(this);
        RecolourShortCutHint();
    }
    FShortCutHint->SetCaption(FShortCutHintText);
    // No wider than the button's monitor.
    const TRect size =
        FShortCutHint->CalcHintRect(MonitorAreaAt(ClientToScreen(TPoint{0, 0})).Bounds.Width(), FShortCutHintText);
    // Sized before it is placed: Resize may widen the tip, and the origin below is computed from
    // the width it really has.
    FShortCutHint->SetBounds(FShortCutHint->Left(), FShortCutHint->Top(), size.Width(), size.Height());
    TShortCutHintPos position = FShortCutHintPos;
    // The program's handler may free the button, or the tip (Notification forgets it then).
    if (FOnGetShortCutHintPos && !Survives([&] { FOnGetShortCutHintPos(this, FButtonSizeState, position); }))
        return;
    if (!FShortCutHint)
        return;
    const TPoint origin =
        ShortCutHintOrigin(position, ClientToScreen(TPoint{0, 0}), TSize{Width(), Height()},
                           TSize{FShortCutHint->Width(), FShortCutHint->Height()});
    FShortCutHint->SetBounds(origin.X, origin.Y, FShortCutHint->Width(), FShortCutHint->Height());
    // Made hidden, then shown without activation: a pop-up made visible would take the focus
    // from the control the typed key-tip letters go to.
    FShortCutHint->HandleNeeded();
    // Must follow HandleNeeded, because CreateParams adds WS_VISIBLE as soon as Visible() is true.
    FShortCutHint->SetVisible(true);
}

void TRurCustomGlowButton::HideShortCutHint()
{
    if (FShortCutHint)
        FShortCutHint->SetVisible(false);
}

void TRurCustomGlowButton::RecolourShortCutHint()
{
    if (!FShortCutHint)
        return;
    // White at the top, the button's normal face colour at the bottom; SetComponentStyle calls
    // this again when that colour changes.
    FShortCutHint->SetColor(TColor(0xFFFFFF));
    FShortCutHint->SetColorTo(FAppearance->Color());
}
