// The toolbar control base, the separator and the button draw position.
#include "RurToolBar_Controls.h"

#include "Streaming.h"
#include "RurToolBar_ToolBar.h"
#include "SysUtils.h"

// Ties a control to the toolbar or other host it sits on, and draws the etched separator.
// Membership follows parenting: SetRurToolBar changes the parent and then checks FRurToolBar,
// which it never assigns itself, and ReadState sends loaded controls down the same path. Changes
// of Position or AutoSize lead to the virtual AdjustSize, where the separator fits itself to its
// toolbar. Painting code gets its colours through OwnerStyler, which depends on these links being
// current.
TRurCustomToolBarControl::TRurCustomToolBarControl(TComponent* owner) : TGraphicControl(owner) {}

void TRurCustomToolBarControl::SetRurToolBar(TRurCustomToolBar* value)
{
    if (value == FRurToolBar)
        return;
    // Read before the reparenting below, which replaces it; the failure branch needs it.
    TWinControl* oldParent = Parent();
    if (FRurToolBar)
        FRurToolBar->ControlRemoved(this);
    SetParent(value);
    // A null value skips this check, so taking a control off its toolbar does not raise here.
    if (value && FRurToolBar != value) {
        // The toolbar did not take the control: it goes back where it was (its old toolbar takes
        // it again) before the caller hears of it.
        SetParent(oldParent);
        throw Exception(u"RurToolBar not set");
    }
}

TCustomRurToolBarStyler* TRurCustomToolBarControl::OwnerStyler() const
{
    if (FRurToolBar)
        return FRurToolBar->CurrentToolBarStyler();
    // Reached only without a toolbar. A null parent or one that is no host fails the cast and
    // falls through, and the final result can be null, so callers must test it.
    if (auto* host = dynamic_cast<IToolBarControlHost*>(Parent()))
        return host->CurrentToolBarStyler();
    // In the quick-access toolbar's overflow window the control still paints with the bar.
    return FRurQuickAccessToolBar ? FRurQuickAccessToolBar->CurrentToolBarStyler() : nullptr;
}

void TRurCustomToolBarControl::SetRurQuickAccessToolBar(IQuickAccessToolBarHost* value)
{
    FRurQuickAccessToolBar = value;
    // The same object is held a second time as a component, because removal is reported by
    // component pointer. A host that is no TComponent is stored as null here, and Notification
    // cannot match it.
    ReplaceComponentReference<TComponent>(this, FQuickAccessComponent, dynamic_cast<TComponent*>(value));
}

void TRurCustomToolBarControl::Notification(TComponent* component, TOperation operation)
{
    TGraphicControl::Notification(component, operation);
    if (operation == opRemove && component == FQuickAccessComponent) {
        FRurQuickAccessToolBar = nullptr;
        FQuickAccessComponent = nullptr;
    }
}

void TRurCustomToolBarControl::SetPosition(TDockAlign value)
{
    if (value == FPosition)
        return;
    FPosition = value;
    // Must follow the assignment, since the separator's AdjustSize picks its orientation from
    // FPosition.
    AdjustSize();
    Invalidate();
}

void TRurCustomToolBarControl::SetAutoSize(bool value)
{
    if (value == FAutoSize)
        return;
    FAutoSize = value;
    // Switching it off leaves the current bounds as they are.
    if (value)
        AdjustSize();
}

void TRurCustomToolBarControl::ReadState(TReader& reader)
{
    TGraphicControl::ReadState(reader);
    if (auto* toolBar = dynamic_cast<TRurToolBar*>(reader.Parent()))
        SetRurToolBar(toolBar);
}

// ---- Separator -----------------------------------------------------------------------------------

TAVIN_PUBLISHED(TRurToolBarSeparator)
{
    TAVIN_PROPERTY(TRurSeparatorStyle, SeparatorStyle).Default(ssOffice2003);
    TAVIN_PROPERTY(TColor, LineColor);
    TAVIN_PROPERTY(bool, Visible).Default(true);
}

TRurToolBarSeparator::TRurToolBarSeparator(TComponent* owner) : TRurCustomToolBarControl(owner)
{
    // Set directly rather than through SetAutoSize, so no measuring runs before the starting
    // bounds are given.
    FAutoSize = true;
    SetBounds(0, 0, 22, 10);
}

void TRurToolBarSeparator::Assign(const TPersistent* source)
{
    if (auto* other = dynamic_cast<const TRurToolBarSeparator*>(source)) {
        SetSeparatorStyle(other->FSeparatorStyle);
        SetLineColor(other->FLineColor);
        return;
    }
    TRurCustomToolBarControl::Assign(source);
}

void TRurToolBarSeparator::SetSeparatorStyle(TRurSeparatorStyle value)
{
    if (value != FSeparatorStyle) {
        FSeparatorStyle = value;
        Invalidate();
    }
}

void TRurToolBarSeparator::SetLineColor(TColor value)
{
    if (value != FLineColor) {
        FLineColor = value;
        Invalidate();
    }
}

void TRurToolBarSeparator::AdjustSize()
{
    if (!FAutoSize)
        return;
    if (!IsVertical()) {
        int height = Height();
        if (FRurToolBar && FRurToolBar->AutoPositionControls()) {
            // A ribbon group's caption band is kept clear of the line.
            const bool onRibbonPage = IsOfClassNamed(FRurToolBar->Parent(), u"TRurPage");
            // For a toolbar 100 high with an 18-high caption, the separator becomes 78 high on a
            // ribbon page and 96 elsewhere. Without automatic positioning it keeps its own height.
            height = FRurToolBar->Height() - (onRibbonPage ? FRurToolBar->CaptionHeight() : 0) - 4;
        }
        SetBounds(Left(), Top(), 10, height);
    } else {
        SetBounds(Left(), Top(), FRurToolBar ? FRurToolBar->Width() - 4 : Width(), 10);
    }
}

void TRurToolBarSeparator::Paint()
{
    if (FSeparatorStyle == ssBlank)
        return;
    const TRect r = ClientRect();
    TPoint from, to;
    if (!IsVertical()) {
        // In a client area 10 by 30 the line runs at x 5 from y 3 to 27, and the white one at x 6
        // from 4 to 28.
        const int x = r.Left + (r.Right - r.Left) / 2;
        from = {x, r.Top + 3};
        to = {x, r.Bottom - 3};
    } else {
        const int y = r.Top + (r.Bottom - r.Top) / 2;
        from = {r.Left + 3, y};
        to = {r.Right - 3, y};
    }
    // Etched: the line, then a white one a pixel to the right and down.
    TCanvas* canvas = Canvas();
    canvas->Pen()->SetWidth(1);
    canvas->Pen()->SetColor(FLineColor);
    canvas->MoveTo(from.X, from.Y);
    canvas->LineTo(to.X, to.Y);
    canvas->Pen()->SetColor(clWhite);
    canvas->MoveTo(from.X + 1, from.Y + 1);
    canvas->LineTo(to.X + 1, to.Y + 1);
}

// ---- Draw position -------------------------------------------------------------------------------

TAVIN_PUBLISHED(TRurToolBarButtonDrawPosition)
{
    TAVIN_PROPERTY(bool, Enabled).Default(false);
    TAVIN_PROPERTY(int, TextX).Default(0);
    TAVIN_PROPERTY(int, TextY).Default(0);
    TAVIN_PROPERTY(int, ImageX).Default(0);
    TAVIN_PROPERTY(int, ImageY).Default(0);
    TAVIN_PROPERTY(TNotifyEvent, OnChange);
}

void TRurToolBarButtonDrawPosition::Assign(const TPersistent* source)
{
    if (auto* other = dynamic_cast<const TRurToolBarButtonDrawPosition*>(source)) {
        // The fields are written directly, bypassing the notifying setters, and the OnChange
        // handler is not copied.
        FEnabled = other->FEnabled;
        FTextX = other->FTextX;
        FTextY = other->FTextY;
        FImageX = other->FImageX;
        FImageY = other->FImageY;
    }
}
