#pragma once
// Clicks on the pager's tabs as the mouse makes them, colour tones that tell where each went, and
// the form's move commands kept from the system's move loop.
#include "GuiTestSupport.h"
#include "RurRibbonPager.h"

#include <commctrl.h>

// Clicks on the tab's centre, all queued before the loop runs: a second one is a double click
// however long the first one's handling takes (showing or hiding a pop-up is slow under Wine).
inline void ClickTab(TRurToolBarPager* pager, int index, int clicks = 1)
{
    const TRect r = pager->GetTabRect(index);
    const TPoint centre{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
    const TPoint screen = pager->ClientToScreen(centre);
    SetCursorPos(screen.X, screen.Y);
    for (int i = 0; i < clicks; ++i) {
        PostMessageW(pager->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(centre.X, centre.Y));
        PostMessageW(pager->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(centre.X, centre.Y));
    }
    PumpFor(30);
}

// Five distinct tones whose colours tell where each one went.
inline TColorTones MakeTones(TColor base)
{
    TColorTones t;
    TColorTone* tones[] = {&t.Background, &t.Foreground, &t.Selected, &t.Hover, &t.Disabled};
    for (int i = 0; i < 5; ++i)
        *tones[i] = {TColor(base + 0x10 * i), TColor(base + 0x10 * i + 1), TColor(base + 0x10 * i + 2)};
    return t;
}

// Keeps the window-move commands a form is sent instead of entering the system's move loop,
// which under a display without a window manager waits for a button release that never comes.
class TMoveCommandCatcher {
public:
    explicit TMoveCommandCatcher(TForm* form) : FHandle(form->Handle())
    {
        SetWindowSubclass(FHandle, Proc, 1, reinterpret_cast<DWORD_PTR>(this));
    }
    ~TMoveCommandCatcher() { RemoveWindowSubclass(FHandle, Proc, 1); }
    int Count() const { return FCount; }

private:
    static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR self)
    {
        if (message == WM_SYSCOMMAND && (wParam & 0xFFF0) == SC_MOVE) {
            ++reinterpret_cast<TMoveCommandCatcher*>(self)->FCount;
            return 0;
        }
        return DefSubclassProc(window, message, wParam, lParam);
    }
    HWND FHandle;
    int FCount = 0;
};
