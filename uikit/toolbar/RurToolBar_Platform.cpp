// The toolbar unit's platform probes and DPI state.
#include "RurToolBar_Platform.h"

#include <shellapi.h>

#include "Forms.h"
#include "Math.h"
#include "PlatformFacts.h"
#include "RurGDIP.h"
#include "RurStyleIF.h"
#include "RurToolBar_Container.h"

// Answers questions about Windows, the desktop and the focus for the code that paints, and keeps
// one process-wide set of DPI values. UpdateDPIScale derives a scale from measured text heights
// and hands it to SetDPIScale, which writes the pixels per inch, the scale and both pre-scaled
// sizes together, so they agree. SetDPIScale also raises DPIScaleComputed, after which
// FixDPIScaleFromForm changes nothing.
bool DPIScalingEnabled = true;
float DPIScale = 1.0f;
int DPIPixelsPerInch = 96;
int ScreenLogPixels = 96;
bool DPIScaleComputed = false;
int ScaledSize16 = 16;
int ScaledSize26 = 26;

void GetOSVersion(int& major, int& minor)
{
    // The platform facts hold the kernel's own answer (zero when it could not be read), so tests
    // can put any version in its place.
    const TWindowsVersion version = PlatformWindowsVersion();
    // Callers preset major and minor with their own defaults, since this return leaves both
    // untouched.
    if (version.Major == 0)
        return;
    major = version.Major;
    minor = version.Minor;
}

int GetZeroTextHeight(int pixelsPerInch, int pointSize) { return GetTextHeightAtDPI(pixelsPerInch, pointSize); }

float CalcScaleForPPI(int pixelsPerInch)
{
    if (!DPIScalingEnabled || pixelsPerInch == 96)
        return 1.0f;
    // The casts keep the fraction: heights of 22 and 15 give about 1.47, where integer division
    // would give 1.
    return float(GetZeroTextHeight(pixelsPerInch, 9)) / float(GetZeroTextHeight(96, 9));
}

void UpdateDPIScale(int pixelsPerInch)
{
    HDC dc = GetDC(nullptr);
    ScreenLogPixels = GetDeviceCaps(dc, LOGPIXELSX);
    ReleaseDC(nullptr, dc);
    SetDPIScale(pixelsPerInch, CalcScaleForPPI(pixelsPerInch));
}

void SetDPIScale(int pixelsPerInch, float scale)
{
    DPIPixelsPerInch = pixelsPerInch;
    DPIScale = scale;
    DPIScaleComputed = true;
    // At a scale of 1.25 this gives 20, and the next line gives 32, because 32.5 is a tie and goes
    // to the even number.
    ScaledSize16 = Nearest(16 * double(scale));
    ScaledSize26 = Nearest(26 * double(scale));
}

bool FixDPIScaleFromForm(TWinControl* control)
{
    TCustomForm* form = control->GetParentForm();
    if (!form || !control->HandleAllocated() || DPIScaleComputed)
        return false;
    // Must precede UpdateDPIScale, because CalcScaleForPPI returns 1.0 while this flag is false.
    DPIScalingEnabled = form->Scaled();
    UpdateDPIScale(form->Monitor() ? form->Monitor()->PixelsPerInch() : form->PixelsPerInch());
    return true;
}

TCustomStyleServices* CurrentStyleServices() { return StyleServices(); }

bool StyleServicesEnabled() { return CurrentStyleServices()->Enabled(); }

void SetUIFont(TFont* font, bool modern)
{
    if (modern) {
        font->SetName(u"Segoe UI");
        font->SetHeight(-12);
    } else {
        font->SetName(u"Tahoma");
        font->SetHeight(-11);
    }
}

int GetRoundRadius() { return RurGDIP::GetScenicRibbon() ? 0 : 3; }

bool IsCompositionEnabled() { return PlatformCompositionEnabled(); }

bool IsTaskbarAutoHide()
{
    APPBARDATA data{};
    data.cbSize = sizeof(data);
    return (SHAppBarMessage(ABM_GETSTATE, &data) & ABS_AUTOHIDE) != 0;
}

bool IsControlShowing(const TControl* control)
{
    if (!control)
        return false;
    for (const TControl* c = control; c; c = c->Parent())
        if (!c->Visible())
            return false;
    return true;
}

void RemoveUnfocusableControls(TDbgList* list)
{
    if (!list)
        return;
    // The index moves on only past a control that stays; after Delete the next control already
    // sits at i.
    for (int i = 0; i < list->Count();) {
        auto* control = list->Item<TControl>(i);
        auto* window = dynamic_cast<TWinControl*>(control);
        if (dynamic_cast<THintWindow*>(control) || dynamic_cast<TRurToolBarContainer*>(control) ||
            (window && !window->CanFocus()))
            list->Delete(i);
        else
            ++i;
    }
}

bool ContainsFocus(TWinControl* control)
{
    if (!control->Enabled() || !control->HandleAllocated())
        return false;
    HWND focused = GetFocus();
    if (!focused)
        return false;
    // For a top-level pop-up GetParent returns the owner window, so the walk can lead from a
    // pop-up to the window that owns it.
    HWND wnd = GetParent(focused);
    for (int compared = 0; wnd && compared < 50; ++compared, wnd = GetParent(wnd))
        if (wnd == control->HandleIfAllocated())
            return true;
    return false;
}
