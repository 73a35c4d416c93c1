#pragma once
// Subclassing a window that is not the framework's own (a system control's inner window, a
// dialog's): one link in the window's subclass chain, which every piece of code that takes over a
// window shares.
#include "WinApiNames.h"

#include <functional>

#include "Messages.h"

class TObject;

// While attached, every message of the window reaches the handler first; the handler passes what
// it does not take on with CallNext (the links attached before this one, then the window's own
// procedure). Detach, the destructor and the window's WM_NCDESTROY each take out this link alone,
// whatever was attached before or after it, so links come and go in any order. The handler does
// not see WM_NCDESTROY: the link leaves and hands it on, so the window's own procedure always gets
// its last message. An exception of the handler goes to Application->HandleException(sender).
class TWindowSubclass {
public:
    using THandler = std::function<void(TMessage&)>;

    TWindowSubclass(TObject* sender, THandler handler);
    ~TWindowSubclass();
    TWindowSubclass(const TWindowSubclass&) = delete;
    TWindowSubclass& operator=(const TWindowSubclass&) = delete;

    // Leaves the window it is on, if any, and links into wnd; false when wnd is null or the
    // system refuses.
    bool Attach(HWND wnd);
    void Detach();
    // The window the link is on; null when it is on none.
    HWND Window() const { return FWnd; }
    // The rest of the chain for the message; nothing while the link is on no window.
    void CallNext(TMessage& message) const;

private:
    static LRESULT CALLBACK Proc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR id, DWORD_PTR data);

    TObject* FSender;
    THandler FHandler;
    HWND FWnd = nullptr;
};
