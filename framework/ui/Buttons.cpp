// The speed button.
#include "Buttons.h"

#include <algorithm>

#include "TypInfo.h"

// Draws a windowless button from its glyph and two flags, mouse over and left press held. The
// message and mouse handlers change the flags and call Invalidate; Paint later reads them to
// choose the edge and the glyph's offset. A press starts in MouseDown and ends in EndPress, on
// release or on lost capture.
TAVIN_PUBLISHED(TSpeedButton)
{
    TAVIN_PROPERTY(TBitmap*, Glyph);
    TAVIN_PROPERTY(int, NumGlyphs).Default(1);
    TAVIN_PROPERTY(bool, Flat).Default(false);
}

TSpeedButton::TSpeedButton(TComponent* owner) : TGraphicControl(owner), FGlyph(std::make_unique<TBitmap>())
{
    SetBounds(0, 0, 23, 22);
    FControlStyle = {csCaptureMouse, csClickEvents, csDoubleClicks};
    FGlyph->SetOnChange(MakeHandler<&TSpeedButton::GlyphChanged>(this));
}

TSpeedButton::~TSpeedButton() = default;

void TSpeedButton::SetNumGlyphs(int value)
{
    // DrawGlyph divides by this count, so it must not reach zero: 0 becomes 1, 9 becomes 4.
    value = std::clamp(value, 1, 4);
    if (value == FNumGlyphs)
        return;
    FNumGlyphs = value;
    Invalidate();
}

void TSpeedButton::SetFlat(bool value)
{
    if (value == FFlat)
        return;
    FFlat = value;
    Invalidate();
}

void TSpeedButton::WndProc(TMessage& message)
{
    switch (message.Msg) {
    case CM_MOUSEENTER:
        FMouseInControl = true;
        Invalidate();
        break;
    case CM_MOUSELEAVE:
        FMouseInControl = false;
        Invalidate();
        break;
    case CM_ENABLEDCHANGED:
        Invalidate();
        break;
    default:
        break;
    }
    TGraphicControl::WndProc(message);
}

void TSpeedButton::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    if (button == mbLeft && Enabled()) {
        FPressed = true;
        Invalidate();
    }
    TGraphicControl::MouseDown(button, shift, x, y);
}

void TSpeedButton::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    // Enabled is not asked here, unlike in MouseDown, so a button disabled while held is still
    // released.
    if (button == mbLeft)
        EndPress();
    TGraphicControl::MouseUp(button, shift, x, y);
}

void TSpeedButton::PressCaptureLost() { EndPress(); }

void TSpeedButton::EndPress()
{
    if (!FPressed)
        return;
    FPressed = false;
    Invalidate();
}

void TSpeedButton::Paint()
{
    TCanvas* canvas = Canvas();
    TRect face = ClientRect();
    canvas->Brush()->SetColor(clBtnFace);
    canvas->FillRect(face);
    // Flat buttons show their edge only under the mouse or while held.
    const bool down = FPressed && FMouseInControl;
    // Dragging off while held makes down false: the edge turns raised, and a flat button keeps it
    // because FPressed still counts.
    if (!FFlat || (Enabled() && (FMouseInControl || FPressed))) {
        RECT r = ToWinRect(face);
        DrawEdge(canvas->Handle(), &r, down ? BDR_SUNKENOUTER : BDR_RAISEDINNER, BF_RECT);
    }
    DrawGlyph(face, down ? 1 : 0);
}

void TSpeedButton::DrawGlyph(const TRect& face, int offset)
{
    if (FGlyph->Empty())
        return;
    const int w = FGlyph->Width() / FNumGlyphs, h = FGlyph->Height();
    // The second image is the disabled one; a single image serves both states.
    const int image = !Enabled() && FNumGlyphs > 1 ? 1 : 0;
    // The first image's corner gives the key for the disabled image too, so both need the same
    // background colour.
    const TColor key = ColorToRGB(FGlyph->Canvas()->Pixels(0, h - 1));
    // A 32 by 16 glyph of two images has w = 16; in a 23 by 22 face it lands at 3, 3, or 4, 4
    // while down.
    const int x = face.Left + (face.Width() - w) / 2 + offset, y = face.Top + (face.Height() - h) / 2 + offset;
    GdiTransparentBlt(Canvas()->Handle(), x, y, w, h, FGlyph->Canvas()->Handle(), image * w, 0, w, h,
                      static_cast<UINT>(key));
}

void ButtonsUnitInitialize() { RegisterClasses({TSpeedButton::StaticClass()}); }
