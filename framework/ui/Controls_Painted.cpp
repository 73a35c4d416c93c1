// The two painted kinds of control: TCustomControl (own window and canvas) and
// TGraphicControl (no window; its parent's WM_PAINT hands it the DC).
#include "Controls.h"

#include "EndOnRaise.h"
#include "LifeWatch.h"

// Both kinds paint by lending their own canvas the DC of the current paint: the canvas takes the
// control's present font and colour, Paint runs, and the DC is taken back even when Paint raises.
TCustomControl::TCustomControl(TComponent* owner) : TWinControl(owner), FCanvas(std::make_unique<TCanvas>()) {}

TCustomControl::~TCustomControl() = default;

bool PaintOnLentCanvas(TComponent* control, TCanvas* canvas, HDC dc, const std::function<void()>& paint)
{
    TLifeWatch watch(control->LifeMark());
    canvas->SetHandle(dc);
    CallEndingOnRaise(watch, paint, [canvas] { canvas->SetHandle(nullptr); });
    // The canvas belongs to the control, so if painting freed the control, the pointer dangles and
    // must not be touched.
    if (watch.Gone())
        return false;
    canvas->SetHandle(nullptr);
    return true;
}

void TCustomControl::PaintWindow(HDC dc)
{
    PaintOnLentCanvas(this, FCanvas.get(), dc, [this] {
        FCanvas->Font()->Assign(Font());
        FCanvas->Brush()->SetColor(Color());
        Paint();
    });
}

TGraphicControl::TGraphicControl(TComponent* owner) : TControl(owner), FCanvas(std::make_unique<TCanvas>()) {}

TGraphicControl::~TGraphicControl() = default;

void TGraphicControl::WndProc(TMessage& message)
{
    if (message.Msg != WM_PAINT) {
        TControl::WndProc(message);
        return;
    }
    // TWinControl::PaintControls has already moved the DC's origin to this control's corner and
    // clipped to its size, so Paint draws from 0,0.
    PaintOnLentCanvas(this, FCanvas.get(), TWMPaint(message).DC, [this] {
        FCanvas->Font()->Assign(Font());
        FCanvas->Brush()->SetColor(Color());
        Paint();
    });
}
