// The transparent layer the pager lays over its caption band in glass mode: it carries the glass
// caption and hands the mouse back to the pager (in pager coordinates), so the band still moves,
// maximizes and restores the form and its tab-group headers still select their pages.
#include "RurRibbonPager.h"

#include "Forms.h"
#include "RurToolBarFormCaptionLayer.h"

void TRurToolBarPager::EnsureCaptionLayer()
{
    if (!FIsAeroVista || ComponentState().Contains(csDesigning))
        return;
    if (!FCaptionLayer) {
        FCaptionLayer = new TCaptionLayer(this);
        FCaptionLayer->SetParent(this);
        FCaptionLayer->SetAlign(alNone);
        FCaptionLayer->SendToBack();
        FCaptionLayer->SetOnTextPaint(MakeHandler<&TRurToolBarPager::CaptionLayerTextPaint>(this));
        FCaptionLayer->SetOnDoubleClick(MakeHandler<&TRurToolBarPager::CaptionLayerDoubleClick>(this));
        FCaptionLayer->SetOnLayerMouseDown(MakeHandler<&TRurToolBarPager::CaptionLayerMouseDown>(this));
        FCaptionLayer->SetOnMouseUp(MakeHandler<&TRurToolBarPager::CaptionLayerMouseUp>(this));
    }
    UpdateCaptionLayer();
}

void TRurToolBarPager::UpdateCaptionLayer()
{
    const auto state = ComponentState();
    if (!FIsAeroVista || !FCaptionLayer || state.Contains(csDesigning) || state.Contains(csLoading) ||
        !FPropertiesLoaded)
        return;
    FCaptionLayer->SetText(FCaption->Caption());
    FCaptionLayer->SetBoundsRect(GetCaptionRect());
    FCaptionLayer->SetVisible(FUseCaptionLayer);
}

void TRurToolBarPager::InvalidateGlassCaption()
{
    if (!FIsAeroVista || ComponentState().Contains(csDesigning) || ComponentState().Contains(csDestroying))
        return;
    // The pager's own invalidation leaves the glass caption alone (no flicker on every hot tab).
    if (FUseCaptionLayer) {
        if (FCaptionLayer && FCaptionLayer->Visible())
            FCaptionLayer->Invalidate();
    } else if (HandleAllocated()) {
        const RECT band = ToWinRect(GetCaptionRect());
        InvalidateRect(Handle(), &band, FALSE);
    }
}

void TRurToolBarPager::CaptionLayerTextPaint(TObject*, String&, TRect&, TAlignment&) { DrawGlassCaption(); }

void TRurToolBarPager::CaptionLayerDoubleClick(TObject*, int x, int y)
{
    if (!FIsAeroVista || ComponentState().Contains(csDesigning))
        return;
    const TPoint p = Point(x + FCaptionLayer->Left(), y + FCaptionLayer->Top());
    if (!TabDblClicked(PtOnTab(p.X, p.Y)))
        return;
    if (FCaptionButtons.Contains(cbMaximize) && GetCaptionRect().Contains(p)) {
        TCustomForm* form = GetParentForm();
        if (!form || !form->HandleAllocated())
            return;
        // The window's own state: a system command may have changed it behind the form's back.
        const HWND h = form->Handle();
        WPARAM command = 0;
        if (form->WindowState() != wsNormal || IsZoomed(h) || IsIconic(h))
            command = SC_RESTORE;
        else if (form->BorderIcons().Contains(biMaximize)) {
            FCaptionClickXY = Point(-1, -1);
            command = SC_MAXIMIZE;
        }
        // The form's resize handlers may free the ribbon.
        if (!command || Survives([h, command] { SendMessageW(h, WM_SYSCOMMAND, command, 0); }))
            UpdateCaptionButtons(true);
    }
}

void TRurToolBarPager::CaptionLayerMouseDown(TObject*, TMouseButton button, TShiftState, int x, int y)
{
    if (!FIsAeroVista)
        return;
    const TPoint p = Point(x + FCaptionLayer->Left(), y + FCaptionLayer->Top());
    if (button == mbRight)
        TrackCaptionSystemMenu(p.X, p.Y, true);
    // The layer's drag never restores a maximized form by moving on: no click point is kept.
    else if (button == mbLeft)
        StartCaptionDrag(p.X, p.Y, false);
}

void TRurToolBarPager::CaptionLayerMouseUp(TObject*, TMouseButton, TShiftState, int x, int y)
{
    if (!FIsAeroVista)
        return;
    if (const int g = PtOnTabGroup(x + FCaptionLayer->Left(), y + FCaptionLayer->Top()); g >= 0)
        TabGroupClicked(g);
}
