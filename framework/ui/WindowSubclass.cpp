// The links live in comctl32's subclass chain, which keeps every link's place whatever order
// links are added and removed in; a link's id is its own address.
#include "WindowSubclass.h"

#include <commctrl.h>

#include <utility>

#include "Forms.h"

TWindowSubclass::TWindowSubclass(TObject* sender, THandler handler) : FSender(sender), FHandler(std::move(handler)) {}

TWindowSubclass::~TWindowSubclass() { Detach(); }

bool TWindowSubclass::Attach(HWND wnd)
{
    Detach();
    const auto id = reinterpret_cast<UINT_PTR>(this);
    if (!wnd || !SetWindowSubclass(wnd, &Proc, id, reinterpret_cast<DWORD_PTR>(this)))
        return false;
    FWnd = wnd;
    return true;
}

void TWindowSubclass::Detach()
{
    if (HWND wnd = std::exchange(FWnd, nullptr))
        RemoveWindowSubclass(wnd, &Proc, reinterpret_cast<UINT_PTR>(this));
}

void TWindowSubclass::CallNext(TMessage& message) const
{
    if (FWnd)
        message.Result = DefSubclassProc(FWnd, message.Msg, message.WParam, message.LParam);
}

LRESULT CALLBACK TWindowSubclass::Proc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR data)
{
    auto* link = reinterpret_cast<TWindowSubclass*>(data);
    if (msg == WM_NCDESTROY) {
        link->Detach();
        return DefSubclassProc(wnd, msg, wParam, lParam);
    }
    TMessage message{msg, wParam, lParam, 0};
    // The handler may free the link's owner, and the link with it, before it raises.
    TObject* const sender = link->FSender;
    try {
        link->FHandler(message);
    } catch (...) {
        // No exception may cross the system's call of the window procedure.
        if (Application)
            Application->HandleException(sender);
    }
    return message.Result;
}
