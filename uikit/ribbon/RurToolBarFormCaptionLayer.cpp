// The caption layer over the ribbon's caption band on glass.
#include "RurToolBarFormCaptionLayer.h"

#include "Forms.h"
#include "Messages.h"
#include "PressCapture.h"
#include "RurGlowButton.h"
#include "RurToolBar_Text.h"

TCaptionLayer::TCaptionLayer(TComponent* owner) : TCustomControl(owner)
{
    SetControlStyle(ControlStyle() - TControlStyle{csOpaque} + TControlStyle{csParentBackground});
    SetText(String());
    FRefGlowButton = new TRurGlowButton(this);
    FRefGlowButton->SetParent(this);
    FRefGlowButton->SetAlign(alNone);
    FRefGlowButton->SetBounds(1, 1, 1, 1);
    FRefGlowButton->SetTabStop(false);
    FRefGlowButton->SetTransparent(true);
}

TCaptionLayer::~TCaptionLayer() = default;

void TCaptionLayer::Loaded()
{
    TCustomControl::Loaded();
    FOldCursor = Cursor();
}

void TCaptionLayer::WndProc(TMessage& message)
{
    switch (message.Msg) {
    case WM_ERASEBKGND:
        message.Result = 1;
        return;
    case WM_CAPTURECHANGED:
        // The press lost its capture (another window took it, a system loop began): its release
        // never comes here, so the sizing ends now.
        if (TWMCaptureChanged(message).Wnd != HandleIfAllocated())
            FResizing = false;
        TCustomControl::WndProc(message);
        return;
    case WM_LBUTTONDBLCLK:
        // The control's own double-click and press handlers may free the layer.
        if (const TWMMouse mouse(message); Survives([&] { TCustomControl::WndProc(message); }))
            FOnDoubleClick(this, mouse.XPos, mouse.YPos);
        return;
    default:
        TCustomControl::WndProc(message);
    }
}

void TCaptionLayer::ToggleRef()
{
    // Every second paint makes the reference button repaint, which repaints the glass children.
    FRef = !FRef;
    if (!FRef)
        FRefGlowButton->Invalidate();
}

void TCaptionLayer::Paint()
{
    // Before the text handler, which may free the layer.
    ToggleRef();
    String text = Text();
    TRect r = ClientRect();
    TAlignment alignment = taLeftJustify;
    if (FOnTextPaint)
        FOnTextPaint(this, text, r, alignment);
    else
        DrawGlassCaptionText(this, text, r, false, TRect{}, FBackColor, false);
}

void TCaptionLayer::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    // The control's own press handler, the form's move loop and what runs inside it may free the
    // layer: nothing of it is touched after them. A window the handler brings up ends the press
    // before it begins: no sizing, no drag.
    if (!PressGoesOn(*this, [&] { TCustomControl::MouseDown(button, shift, x, y); }))
        return;
    if (button == mbLeft) {
        if (y >= 0 && y <= SizingEdge) {
            FResizing = true;
            return;
        }
        TCustomForm* form = GetParentForm();
        if (form && form->HandleAllocated() && IsZoomed(form->Handle())) {
            // A maximised form is dragged off by its caption.
            ReleaseCapture();
            const HWND window = form->Handle();
            if (!Survives([window] { SendMessageW(window, WM_NCLBUTTONDOWN, HTCAPTION, 0); }))
                return;
        }
    }
    FOnMouseDown(this, button, shift, x, y);
}

void TCaptionLayer::MouseMove(TShiftState shift, int x, int y)
{
    if (!Survives([&] { TCustomControl::MouseMove(shift, x, y); }))
        return;
    TCustomForm* form = GetParentForm();
    if (!form || (form->HandleAllocated() && IsZoomed(form->Handle())))
        return;
    const TFormBorderStyle style = form->BorderStyle();
    if (style != bsNone && style != bsSizeable && style != bsSizeToolWin)
        return;
    SetCursor(y >= 0 && y <= SizingEdge ? crSizeNS : FOldCursor);
    // Last: the form's resize handlers may free the layer.
    if (FResizing && shift.Contains(ssLeft))
        form->SetBounds(form->Left(), form->Top() + y, form->Width(), form->Height() - y);
}

void TCaptionLayer::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    // The press is over before the handler, which may free the layer, hears of it.
    FResizing = false;
    TCustomControl::MouseUp(button, shift, x, y);
}
