// The close, restore and minimize buttons a full-size menu bar draws at its end for the maximized
// MDI child of its form, and the watch on the form's window that repaints them.
#include <windows.h>

#include <algorithm>

#include "Forms.h"
#include "Math.h"
#include "RurToolBar_Colors.h"
#include "RurToolBar_Platform.h"
#include "RurToolBar_Shapes.h"
#include "RurToolBar_Styler.h"
#include "RurToolBar_ToolBar.h"

// Lays out, paints and runs three buttons that act on the form's active MDI child. The rectangles
// form a chain: restore is placed from close and minimize from restore, so an empty close
// rectangle removes all three. Working out the close rectangle also refreshes FMDIChildForm, which
// the hit tests, the painting and the commands then read. Mouse moves set the hot flags, a press
// sets a down flag, and the release clears it and runs the command. Painting records in
// FMDIButtonsVisible whether the buttons were drawn, and the commands refuse to run without it.
void TRurCustomToolBar::SetAutoMDIButtons(bool value)
{
    if (value && IsOfClassNamed(Parent(), u"TRurToolBarPager"))
        return;
    FAutoMDIButtons = value;
    // While designing or loading only the value is stored; this call attaches no watch.
    if (ComponentState().Contains(csDesigning) || ComponentState().Contains(csLoading))
        return;
    TCustomForm* form = GetToolBarForm();
    if (value && FFullSize && FMenu && form) {
        // Setting true again for the same window leaves the link alone; only another handle drops
        // the remembered child and attaches afresh.
        if (FMDIFrameLink.Window() != form->Handle()) {
            FMDIChildForm = nullptr;
            FMDIFrameLink.Attach(form->Handle());
        }
        // The property stays true only if the link really holds a window after the attach.
        FAutoMDIButtons = FMDIFrameLink.Window() != nullptr;
        return;
    }
    // Also reached with true when the bar is not full size or has no menu or form: the request is
    // not kept for later, the property ends false.
    UnwatchMDIFrame();
    FAutoMDIButtons = false;
    Invalidate();
}

void TRurCustomToolBar::UnwatchMDIFrame()
{
    // Only the watch goes; the form's window region and procedure are left as they are.
    FMDIFrameLink.Detach();
    FMDIChildForm = nullptr;
}

// Refreshes FMDIChildForm on each call. The field still holds the child when null is returned for
// a missing system menu, so test the result, not the field, to learn whether the buttons apply.
TCustomForm* TRurCustomToolBar::ActiveMDIChildWithSystemMenu()
{
    TCustomForm* form = GetToolBarForm();
    FMDIChildForm = form ? form->ActiveMDIChild() : nullptr;
    if (FMDIChildForm && !FMDIChildForm->BorderIcons().Contains(biSystemMenu))
        return nullptr;
    return FMDIChildForm;
}

void TRurCustomToolBar::MDIFrameWndProc(TMessage& message)
{
    if (message.Msg == WM_WINDOWPOSCHANGED)
        Invalidate();
    // Every message goes on, the one acted on included, or the form would lose its own handling.
    FMDIFrameLink.CallNext(message);
}

// At a scale of 1.5 a button is 27 pixels square.
int TRurCustomToolBar::MDIButtonSize() const { return Round(18 * DPIScale); }

TRect TRurCustomToolBar::MDICloseButtonRect()
{
    if (!ActiveMDIChildWithSystemMenu())
        return TRect{};
    const int s = MDIButtonSize();
    const int reduction = FShowOptionIndicator && !FFullSize ? RightHandleWidth() : 0;
    if (IsVertical()) {
        const int y = Height() - s - 3 - reduction, x = std::max((Width() - s) / 2, 2);
        return TRect{x, y, x + s, y + s};
    }
    // In a bar 400 by 24 with s = 18 and no reduction, the button spans 379 to 397 across and 3 to
    // 21 down. The minimum of 2 holds in thin bars: a height of 20 would give 1.
    const int x = Width() - s - 3 - reduction, y = std::max((Height() - s) / 2, 2);
    return TRect{x, y, x + s, y + s};
}

TRect TRurCustomToolBar::MDIRestoreButtonRect()
{
    const TRect close = MDICloseButtonRect();
    if (close.IsEmpty() || FToolBarState == tsFloating)
        return TRect{};
    const int s = MDIButtonSize();
    if (IsVertical())
        return TRect{close.Left, close.Top - 1 - s, close.Right, close.Top - 1};
    // One pixel stays free between buttons: a close button starting at 379 puts restore at 360 to
    // 378, and minimize then at 341 to 359.
    return TRect{close.Left - 1 - s, close.Top, close.Left - 1, close.Bottom};
}

TRect TRurCustomToolBar::MDIMinimizeButtonRect()
{
    const TRect restore = MDIRestoreButtonRect();
    if (restore.IsEmpty())
        return TRect{};
    const int s = MDIButtonSize();
    if (IsVertical())
        return TRect{restore.Left, restore.Top - 1 - s, restore.Right, restore.Top - 1};
    return TRect{restore.Left - 1 - s, restore.Top, restore.Left - 1, restore.Bottom};
}

bool TRurCustomToolBar::IsOnMDICloseButton(TPoint p) { return MDICloseButtonRect().Contains(p); }

bool TRurCustomToolBar::IsOnMDIRestoreButton(TPoint p)
{
    // The rectangle test must come first: a point can lie inside only when a child was found,
    // which makes the FMDIChildForm read after it valid.
    return MDIRestoreButtonRect().Contains(p) && FMDIChildForm->BorderIcons().Contains(biMaximize);
}

bool TRurCustomToolBar::IsOnMDIMinimizeButton(TPoint p)
{
    return MDIMinimizeButtonRect().Contains(p) && FMDIChildForm->BorderIcons().Contains(biMinimize);
}

bool TRurCustomToolBar::MDIButtonsActive()
{
    TCustomForm* child = ActiveMDIChildWithSystemMenu();
    // When this answers true, FMDIChildForm is the child just tested and not null; the painting
    // and the commands rely on that.
    return FAutoMDIButtons && child && child->WindowState() == wsMaximized && FToolBarState != tsFloating;
}

void TRurCustomToolBar::DrawMDIButtons()
{
    FMDIButtonsVisible = MDIButtonsActive();
    if (!FMDIButtonsVisible)
        return;
    TCanvas* canvas = Canvas();
    const TButtonAppearance* look = FCurrentToolBarStyler->ButtonAppearance();
    const float scale = DPIScale;
    auto face = [&](const TRect& r, bool down, bool hot) {
        TColor from = clNone, to = clNone, border = clNone;
        TGradientDirection direction = gdVertical;
        // Down wins over hot. With neither, all colours stay clNone and nothing is painted, so the
        // bar's background shows through.
        if (down) {
            from = look->ColorDown(), to = look->ColorDownTo(), border = look->BorderDownColor();
            direction = look->GradientDirectionDown();
        } else if (hot) {
            from = look->ColorHot(), to = look->ColorHotTo(), border = look->BorderHotColor();
            direction = look->GradientDirectionHot();
        }
        canvas->Brush()->SetStyle(bsSolid);
        if (from != clNone && to != clNone) {
            DrawGradient(canvas, from, to, 40, r, direction == gdHorizontal);
        } else if (from != clNone) {
            canvas->Brush()->SetColor(from);
            canvas->Pen()->SetColor(from);
            canvas->Rectangle(r);
        }
        if (border != clNone) {
            // A clear brush keeps the border rectangle from covering the fill just painted.
            canvas->Brush()->SetStyle(bsClear);
            canvas->Pen()->SetColor(border);
            canvas->Rectangle(r);
            canvas->Brush()->SetStyle(bsSolid);
        }
    };
    const TBorderIcons icons = FMDIChildForm->BorderIcons();
    // Close: two 2-pixel diagonals in a box starting 4 pixels up and left of the centre.
    const TRect close = MDICloseButtonRect();
    face(close, FMDIDownCloseBtn, FMDIHotCloseBtn);
    const int n = Round(7 * scale);
    const int cx = (close.Left + close.Right) / 2 - 4, cy = (close.Top + close.Bottom) / 2 - 4;
    canvas->Pen()->SetColor(clBlack);
    for (int d = 0; d < 2; ++d) {
        Line(canvas, cx + d, cy, cx + n + d, cy + n);
        // With n = 7 this stroke runs from cx + 6 to cx - 1 and the other from cx to cx + 7. GDI
        // lines leave out their end pixel, so both cover the same seven columns, mirrored.
        Line(canvas, cx + n - 1 + d, cy, cx - 1 + d, cy + n);
    }
    // Restore: two overlapping windows with 2-pixel title bars.
    const TRect restore = MDIRestoreButtonRect();
    face(restore, FMDIDownMaxBtn, FMDIHotMaxBtn);
    // Grey follows the same icon test as IsOnMDIRestoreButton, so a grey button is one that takes
    // no press.
    const TColor restoreInk = icons.Contains(biMaximize) ? clBlack : TColor(0x808080);
    canvas->Pen()->SetColor(restoreInk);
    canvas->Brush()->SetStyle(bsClear);
    const int rx = (restore.Left + restore.Right) / 2 - 4, ry = (restore.Top + restore.Bottom) / 2 - 4;
    if (IsVertical()) {
        // Turned a quarter clockwise along a vertical bar: the title bars stand at the right.
        const int x = restore.Right - 13;
        // A point (a, b) of the upright drawing's 9-pixel box lands at (9 - b, a): the window from
        // 2, 0 to 9, 6 becomes 3, 2 to 9, 9.
        for (const TRect& w : {TRect{x + 3, ry + 2, x + 9, ry + 9}, TRect{x, ry, x + 6, ry + 7}}) {
            canvas->Rectangle(w);
            Line(canvas, w.Right - 2, w.Top, w.Right - 2, w.Bottom);
        }
    } else {
        for (const TRect& w : {TRect{rx + 2, ry, rx + 9, ry + 6}, TRect{rx, ry + 3, rx + 7, ry + 9}}) {
            canvas->Rectangle(w);
            Line(canvas, w.Left, w.Top + 1, w.Right, w.Top + 1);
        }
    }
    canvas->Brush()->SetStyle(bsSolid);
    // Minimize: a bar 2 pixels thick.
    const TRect minimize = MDIMinimizeButtonRect();
    face(minimize, FMDIDownMinBtn, FMDIHotMinBtn);
    canvas->Brush()->SetColor(icons.Contains(biMinimize) ? clBlack : TColor(0x808080));
    const int bar = Round(6 * scale);
    if (IsVertical()) {
        const int x = minimize.Left + 5, y = (minimize.Top + minimize.Bottom - bar) / 2;
        canvas->FillRect(TRect{x, y, x + 2, y + bar});
    } else {
        // For a button from 341 to 359 and a bar of 6, x is 347, leaving 6 pixels on either side.
        const int y = minimize.Bottom - 6, x = (minimize.Left + minimize.Right - bar) / 2;
        canvas->FillRect(TRect{x, y, x + bar, y + 2});
    }
}

void TRurCustomToolBar::CloseMDIChild()
{
    // MDIButtonsActive looks the child up again, so the command goes to the child active now, not
    // to the one last painted.
    if (MDIButtonsActive() && FMDIButtonsVisible)
        FMDIChildForm->Close();
}

void TRurCustomToolBar::RestoreMDIChild()
{
    // The icon is tested again because the active child may have changed since the press.
    if (MDIButtonsActive() && FMDIButtonsVisible && FMDIChildForm->BorderIcons().Contains(biMaximize))
        FMDIChildForm->SetWindowState(wsNormal);
}

void TRurCustomToolBar::MinimizeMDIChild()
{
    if (MDIButtonsActive() && FMDIButtonsVisible && FMDIChildForm->BorderIcons().Contains(biMinimize))
        FMDIChildForm->SetWindowState(wsMinimized);
}

bool TRurCustomToolBar::MDIButtonMouseDown(TPoint p)
{
    if (!FAutoMDIButtons || !MDIButtonsActive())
        return false;
    // At most one flag is set, as the rectangles do not overlap; a press elsewhere returns false
    // and changes nothing.
    bool* flag = IsOnMDICloseButton(p)     ? &FMDIDownCloseBtn
                 : IsOnMDIRestoreButton(p) ? &FMDIDownMaxBtn
                 : IsOnMDIMinimizeButton(p) ? &FMDIDownMinBtn
                                            : nullptr;
    if (!flag)
        return false;
    *flag = true;
    Invalidate();
    return true;
}

void TRurCustomToolBar::MDIButtonMouseMove(TPoint p)
{
    if (!FAutoMDIButtons)
        return;
    const bool close = IsOnMDICloseButton(p), restore = IsOnMDIRestoreButton(p), minimize = IsOnMDIMinimizeButton(p);
    // Mouse moves come often, so the bar is repainted only when a hot state changes.
    if (close != FMDIHotCloseBtn || restore != FMDIHotMaxBtn || minimize != FMDIHotMinBtn) {
        FMDIHotCloseBtn = close;
        FMDIHotMaxBtn = restore;
        FMDIHotMinBtn = minimize;
        Invalidate();
    }
}

void TRurCustomToolBar::MDIButtonMouseUp(TPoint p)
{
    if (!FAutoMDIButtons || ComponentState().Contains(csDesigning))
        return;
    if (FMDIDownCloseBtn) {
        // The flags are cleared before the command, since the toolbar may no longer exist after
        // it.
        FMDIDownCloseBtn = FMDIHotCloseBtn = false;
        Invalidate();
        // The child's close handlers may free the menu bar.
        TLifeWatch watch(FLifeMark);
        // Releasing away from the button drops the press without closing the child.
        if (IsOnMDICloseButton(p))
            CloseMDIChild();
        // Once the toolbar is gone, even reading the next flag would touch freed memory.
        if (watch.Gone())
            return;
    }
    if (FMDIDownMaxBtn) {
        FMDIDownMaxBtn = FMDIHotMaxBtn = false;
        Invalidate();
        RestoreMDIChild();
    }
    if (FMDIDownMinBtn) {
        FMDIDownMinBtn = FMDIHotMinBtn = false;
        Invalidate();
        MinimizeMDIChild();
    }
}

void TRurCustomToolBar::ClearMDIButtonStates()
{
    // Clearing the down flags also forgets a pending press, so a later release runs no command.
    // The test spares a repaint when nothing was set.
    if (FMDIHotCloseBtn || FMDIHotMaxBtn || FMDIHotMinBtn || FMDIDownCloseBtn || FMDIDownMaxBtn || FMDIDownMinBtn) {
        FMDIHotCloseBtn = FMDIHotMaxBtn = FMDIHotMinBtn = false;
        FMDIDownCloseBtn = FMDIDownMaxBtn = FMDIDownMinBtn = false;
        Invalidate();
    }
}
