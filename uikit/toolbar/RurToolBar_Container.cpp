// The toolbar container: its link to the toolbar, margins, and painting through to the toolbar
// with a frame on top.
#include "RurToolBar_Container.h"

#include <algorithm>

#include "Graphics.h"
#include "Messages.h"
#include "RurGlowButton.h"
#include "PressCapture.h"
#include "RurStyleIF.h"
#include "RurToolBar_ContainerAppearance.h"
#include "RurToolBar_Controls.h"
#include "RurToolBar_ScopedFlag.h"
#include "RurToolBar_Shapes.h"
#include "RurToolBar_Styler.h"
#include "RurToolBar_ToolBar.h"
#include "Streaming.h"

TAVIN_PUBLISHED(TRurToolBarContainer)
{
    // Made double-buffered on its own: a text that says it follows its parent is kept.
    TAVIN_PROPERTY(bool, ParentDoubleBuffered).Default(false);
    TAVIN_PROPERTY(TAlign, Align).Default(alNone);
    TAVIN_PROPERTY(bool, AutoSize).Default(false);
    TAVIN_PROPERTY(String, Caption);
    TAVIN_PROPERTY(TGradientBackground*, Color);
    TAVIN_PROPERTY(TRurHintInfo*, OfficeHint);
    TAVIN_PROPERTY(TColor, LineColor);
    TAVIN_PROPERTY(bool, ParentStyler).Default(true);
    TAVIN_PROPERTY(bool, Line3D);
    TAVIN_PROPERTY(int, Margins).Default(0);
    TAVIN_PROPERTY(bool, ShowBorder).Default(true);
}

namespace {

constexpr int MaxMargins = 14;
// Where a caption starts along the top line.
constexpr int CaptionIndent = 10;

} // namespace

TRurToolBarContainer::TRurToolBarContainer(TComponent* owner)
    : TCustomControl(owner), FColor(std::make_unique<TGradientBackground>()),
      FOfficeHint(std::make_unique<TRurHintInfo>())
{
    TControlStyle style = ControlStyle();
    style.Include(csAcceptsControls);
    style.Exclude(csOpaque);
    SetControlStyle(style);
    SetDoubleBuffered(true);
    FColor->SetOwnerOnChange(MakeHandler<&TRurToolBarContainer::ColorChanged>(this));
}

TRurToolBarContainer::~TRurToolBarContainer()
{
    // The children outlive the container when their owner keeps them, and may outlive the toolbar.
    for (int i = 0; i < ControlCount(); ++i)
        UnlinkControl(Controls(i));
}

// ---- Properties --------------------------------------------------------------------------------

void TRurToolBarContainer::SetParentStyler(bool value)
{
    FParentStyler = value;
    Invalidate();
}

void TRurToolBarContainer::SetLine3D(bool value)
{
    FLine3D = value;
    Invalidate();
}

void TRurToolBarContainer::SetLineColor(TColor value)
{
    FLineColor = value;
    Invalidate();
}

void TRurToolBarContainer::SetCaption(const String& value)
{
    FCaption = value;
    Invalidate();
}

void TRurToolBarContainer::SetColor(TGradientBackground* value)
{
    FColor->Assign(value);
    Invalidate();
}

void TRurToolBarContainer::ColorChanged(TObject*)
{
    TCustomControl::SetColor(FColor->Color());
    Invalidate();
}

void TRurToolBarContainer::SetMargins(int value)
{
    if (value < 0 || value > MaxMargins || value == FMargins)
        return;
    FMargins = value;
    ApplyMargins();
}

// ---- The toolbar link --------------------------------------------------------------------------

void TRurToolBarContainer::ReadState(TReader& reader)
{
    TCustomControl::ReadState(reader);
    if (auto* toolBar = dynamic_cast<TRurToolBar*>(reader.Parent()))
        SetRurToolBar(toolBar);
}

void TRurToolBarContainer::SetRurToolBar(TRurCustomToolBar* value)
{
    if (value == FRurToolBar)
        return;
    for (int i = 0; i < ControlCount() && FRurToolBar; ++i)
        if (auto* glow = dynamic_cast<TRurCustomGlowButton*>(Controls(i)))
            FRurToolBar->UnhookGlowButton(glow);
    // A program may link a toolbar the container does not sit on: its end must be heard.
    ReplaceComponentReference(this, FRurToolBar, value);
    LinkControls();
}

void TRurToolBarContainer::LinkControls()
{
    for (int i = 0; i < ControlCount(); ++i)
        LinkControl(Controls(i));
    Invalidate();
}

void TRurToolBarContainer::Notification(TComponent* component, TOperation operation)
{
    TCustomControl::Notification(component, operation);
    if (operation != opRemove || component != FRurToolBar)
        return;
    // The toolbar is going: its key handler is taken off the glow buttons by comparison alone,
    // and the children forget it.
    for (int i = 0; i < ControlCount(); ++i)
        if (auto* glow = dynamic_cast<TRurCustomGlowButton*>(Controls(i));
            glow && glow->OnInternalKeyDown().Method().Data == component)
            glow->SetOnInternalKeyDown(nullptr);
    FRurToolBar = nullptr;
    LinkControls();
}

void TRurToolBarContainer::LinkControl(TControl* control)
{
    if (auto* own = dynamic_cast<TRurCustomToolBarControl*>(control))
        own->FRurToolBar = FRurToolBar;
    // Key tips and arrow keys of a glow button inside work as for the toolbar's own.
    if (auto* glow = dynamic_cast<TRurCustomGlowButton*>(control); glow && FRurToolBar)
        glow->SetOnInternalKeyDown(MakeHandler<&TRurCustomToolBar::GlowButtonKeyDown>(FRurToolBar));
}

void TRurToolBarContainer::UnlinkControl(TControl* control)
{
    if (!FRurToolBar)
        return;
    if (auto* own = dynamic_cast<TRurCustomToolBarControl*>(control); own && own->FRurToolBar == FRurToolBar)
        own->FRurToolBar = nullptr;
    if (auto* glow = dynamic_cast<TRurCustomGlowButton*>(control))
        FRurToolBar->UnhookGlowButton(glow);
}

void TRurToolBarContainer::ControlInserted(TControl* control)
{
    LinkControl(control);
    // A glow button joining under the ribbon's tones looks like the group's others.
    if (FRurToolBar && dynamic_cast<TRurGlowButton*>(control))
        FRurToolBar->ApplyColorTones();
    if (!ComponentState().Contains(csDesigning))
        return;
    // Dropped at design time: after the right-most of the others.
    int right = 0;
    for (int i = 0; i < ControlCount(); ++i)
        if (TControl* other = Controls(i); other != control)
            right = std::max(right, other->Left() + other->Width());
    if (right > 0 && right < Width())
        control->SetLeft(right);
}

void TRurToolBarContainer::Loaded()
{
    TCustomControl::Loaded();
    ApplyStylerToControls();
    Invalidate();
}

void TRurToolBarContainer::ApplyStylerToControls()
{
    if (!FRurToolBar || !FRurToolBar->CurrentToolBarStyler())
        return;
    TCustomRurToolBarStyler* styler = FRurToolBar->CurrentToolBarStyler();
    auto* style = dynamic_cast<IRujStyle*>(styler);
    for (int i = 0; i < ControlCount(); ++i) {
        TControl* control = Controls(i);
        // A glow button keeping its own appearance keeps the colours its form gave it.
        if (auto* glow = dynamic_cast<TRurGlowButton*>(control); glow && !glow->UseAppearance())
            glow->Appearance()->Assign(styler->GlowButtonAppearance());
        if (style && styler->RujStyle() != tsCustom)
            if (auto* styled = dynamic_cast<IRujStyle*>(control))
                styled->SetComponentStyle(styler->RujStyle());
    }
}

// ---- Margins -----------------------------------------------------------------------------------

void TRurToolBarContainer::AlignControls(TControl* control, TRect& rect)
{
    rect.Left += FMargins;
    rect.Top += FMargins;
    rect.Right -= FMargins;
    rect.Bottom -= FMargins;
    TCustomControl::AlignControls(control, rect);
    ApplyMargins();
}

void TRurToolBarContainer::ApplyMargins()
{
    if (FInternalUpdating)
        return;
    const TScopedFlag updating(FInternalUpdating);
    for (int i = 0; i < ControlCount(); ++i) {
        TControl* control = Controls(i);
        if (control->Left() < FMargins)
            control->SetLeft(FMargins);
        if (control->Top() < FMargins)
            control->SetTop(FMargins);
    }
}

// ---- Messages and painting ---------------------------------------------------------------------

void TRurToolBarContainer::WndProc(TMessage& message)
{
    switch (message.Msg) {
    case WM_ERASEBKGND:
        // The paint shows the toolbar behind; erasing first would only flicker.
        message.Result = 1;
        break;
    case CM_MOUSEENTER:
        Invalidate();
        break;
    default:
        break;
    }
    EndChildPressOnCaptureLoss(*this, message);
    TCustomControl::WndProc(message);
    if (message.Msg != CM_CONTROLCHANGE)
        return;
    // A control leaving keeps no link or hook of the toolbar: it may outlive it.
    if (const TCMControlChange change(message); change.Inserting)
        ControlInserted(change.Control);
    else
        UnlinkControl(change.Control);
}

void TRurToolBarContainer::Paint()
{
    TCustomControl::Paint();
    PaintParentBackground();
    TColor color = FLineColor;
    bool line3D = FLine3D;
    if (FParentStyler && FRurToolBar && FRurToolBar->CurrentToolBarStyler()) {
        const TContainerAppearance* look = FRurToolBar->CurrentToolBarStyler()->ContainerAppearance();
        color = look->LineColor();
        line3D = look->Line3D();
    }
    if (color == clNone || !FShowBorder)
        return;
    PaintFrame(color, line3D);
}

void TRurToolBarContainer::PaintParentBackground()
{
    TWinControl* parent = Parent();
    if (!parent || !parent->HandleAllocated())
        return;
    // The parent paints itself (with its windowless children) into a bitmap at its own
    // coordinates; the part under the container is then copied in.
    const TPoint origin = parent->ScreenToClient(ClientOrigin());
    TBitmap image(origin.X + ClientWidth(), origin.Y + ClientHeight());
    HDC dc = image.Canvas()->Handle();
    const int saved = SaveDC(dc);
    parent->Perform(WM_ERASEBKGND, WParamOf(dc), 0);
    parent->Perform(WM_PAINT, WParamOf(dc), 0);
    RestoreDC(dc, saved);
    Canvas()->Draw(-origin.X, -origin.Y, &image);
}

void TRurToolBarContainer::PaintFrame(TColor color, bool line3D)
{
    const TRect r = ClientRect();
    const int m = FMargin;
    const int top = r.Top + m + 2;
    TCanvas* canvas = Canvas();
    canvas->Brush()->SetStyle(bsClear);
    // The top line, broken by the caption when there is one.
    int gapFrom = r.Right - m, gapTo = r.Right - m;
    if (!FCaption.empty()) {
        canvas->Font()->Assign(Font());
        canvas->Font()->SetColor(clBlack);
        RECT text = ToWinRect(Rect(r.Left + CaptionIndent, r.Top, r.Right, r.Bottom));
        DrawShapedText(canvas->Handle(), FCaption, text, DT_SINGLELINE | DT_LEFT | DT_TOP | DT_CALCRECT);
        DrawShapedText(canvas->Handle(), FCaption, text, DT_SINGLELINE | DT_LEFT | DT_TOP);
        gapFrom = r.Left + CaptionIndent - 1;
        gapTo = text.right + 1;
    }
    auto frame = [&](int shift) {
        const int x0 = r.Left + shift, y = top + shift;
        const int right = r.Right - m + shift, bottom = r.Bottom - m + shift;
        Line(canvas, x0, y, gapFrom, y);
        if (gapTo < right)
            Line(canvas, gapTo, y, right, y);
        Line(canvas, x0, y, x0, bottom);
        Line(canvas, x0, bottom, right, bottom);
        Line(canvas, right, bottom, right, y);
    };
    canvas->Pen()->SetColor(color);
    canvas->Pen()->SetWidth(1);
    frame(0);
    if (line3D) {
        canvas->Pen()->SetColor(clWhite);
        frame(1);
    }
    canvas->Brush()->SetStyle(bsSolid);
}
