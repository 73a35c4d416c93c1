// MDI: the frame's client window and its children, the children's windows and activation, and
// the frame's menu bar merged with the active child's menu.
#include <vector>

#include "Forms.h"

namespace {

// The window list of the frame's Window menu: identifiers above every menu item's.
constexpr UINT FirstChildCommand = 0xFF00;

} // namespace

TCustomForm* TCustomForm::MDIFrame() const
{
    if (FFormStyle != fsMDIChild)
        return nullptr;
    // The main form is preferred when it is a frame; otherwise the first frame in Screen's order
    // is taken. Without a frame the result is null, which callers must test.
    if (Application && Application->MainForm() && Application->MainForm()->FormStyle() == fsMDIForm)
        return Application->MainForm();
    for (int i = 0; Screen && i < Screen->FormCount(); ++i)
        if (Screen->Forms(i)->FormStyle() == fsMDIForm)
            return Screen->Forms(i);
    return nullptr;
}

std::vector<TCustomForm*> TCustomForm::MDIChildList() const
{
    std::vector<TCustomForm*> children;
    // The list is empty until the client window exists. It is a copy, so a caller may close
    // children while walking it, and children of another frame's client or already being destroyed
    // are left out.
    for (int i = 0; FClientHandle && i < Screen->FormCount(); ++i) {
        TCustomForm* f = Screen->Forms(i);
        if (f->FFormStyle == fsMDIChild && f->FHandle && GetParent(f->FHandle) == FClientHandle &&
            !f->ComponentState().Contains(csDestroying))
            children.push_back(f);
    }
    return children;
}

TCustomForm* TCustomForm::ActiveMDIChild() const
{
    if (!FClientHandle)
        return nullptr;
    auto active = reinterpret_cast<HWND>(SendMessageW(FClientHandle, WM_MDIGETACTIVE, 0, 0));
    // The cast gives null when the active window's control is not a form.
    return active ? dynamic_cast<TCustomForm*>(FindControl(active)) : nullptr;
}

void TCustomForm::SetWindowMenu(TMenuItem* value)
{
    if (FWindowMenu == value)
        return;
    // The old item must stop notifying this form before the new one is registered.
    if (FWindowMenu)
        FWindowMenu->RemoveFreeNotification(this);
    FWindowMenu = value;
    if (value)
        value->FreeNotification(this);
    // Merging again is what hands the new Window menu to the client, through WM_MDISETMENU.
    MergeChildMenu(ActiveMDIChild());
}

void TCustomForm::Tile()
{
    if (FClientHandle)
        SendMessageW(FClientHandle, WM_MDITILE, FTileMode == tbHorizontal ? MDITILE_HORIZONTAL : MDITILE_VERTICAL, 0);
}

void TCustomForm::Cascade()
{
    if (FClientHandle)
        SendMessageW(FClientHandle, WM_MDICASCADE, 0, 0);
}

void TCustomForm::ArrangeIcons()
{
    if (FClientHandle)
        SendMessageW(FClientHandle, WM_MDIICONARRANGE, 0, 0);
}

void TCustomForm::Next()
{
    if (FClientHandle)
        SendMessageW(FClientHandle, WM_MDINEXT, 0, 0);
}

void TCustomForm::Previous()
{
    // A nonzero last parameter walks backwards, and the zero window handle means starting from the
    // active child.
    if (FClientHandle)
        SendMessageW(FClientHandle, WM_MDINEXT, 0, 1);
}

void TCustomForm::CreateClientWindow()
{
    CLIENTCREATESTRUCT ccs{};
    ccs.hWindowMenu = FWindowMenu ? FWindowMenu->Handle() : nullptr;
    // The client numbers its children upwards from here: the first gets 0xFF00, the second 0xFF01.
    ccs.idFirstChild = FirstChildCommand;
    RECT r;
    // The client first fills the whole frame; AlignControls later shrinks it to what aligned
    // controls leave.
    GetClientRect(FHandle, &r);
    FClientHandle = CreateWindowExW(WS_EX_CLIENTEDGE, L"MDICLIENT", nullptr,
                                    WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_VSCROLL | WS_HSCROLL, 0, 0, r.right,
                                    r.bottom, FHandle, nullptr, GetModuleHandleW(nullptr), &ccs);
    if (!FClientHandle)
        throw EOSError(u"Cannot create the MDI client window of " + Name());
}

void TCustomForm::MergeChildMenu(TCustomForm* child)
{
    if (!FMenu || FFormStyle != fsMDIForm)
        return;
    // A null child leaves the frame with its own menu alone. The merge comes before the handle is
    // read, so the client is given the merged menu, and the bar is redrawn last because setting
    // the menu does not repaint it.
    FMenu->Merge(child ? child->FMenu : nullptr);
    if (FClientHandle)
        SendMessageW(FClientHandle, WM_MDISETMENU, reinterpret_cast<WPARAM>(FMenu->Handle()),
                     reinterpret_cast<LPARAM>(FWindowMenu ? FWindowMenu->Handle() : nullptr));
    if (FHandle)
        DrawMenuBar(FHandle);
}

void TCustomForm::DestroyWnd()
{
    // The client keeps a list of its children: a child leaves through it.
    TCustomForm* frame = MDIFrame();
    if (FHandle && frame && frame->FClientHandle && GetParent(FHandle) == frame->FClientHandle)
        SendMessageW(frame->FClientHandle, WM_MDIDESTROY, reinterpret_cast<WPARAM>(FHandle), 0);
    TWinControl::DestroyWnd();
    // The client is a child window of the frame and the system destroys it along with the frame,
    // so only the handle is dropped.
    FClientHandle = nullptr;
}

void TCustomForm::DefaultHandler(TMessage& message)
{
    // A frame needs DefFrameProcW with its client's handle, so until the client exists its
    // messages take the ordinary path. A child needs DefMDIChildProcW for its activation and
    // maximizing to work.
    if (FHandle && FFormStyle == fsMDIForm && FClientHandle)
        message.Result = DefFrameProcW(FHandle, FClientHandle, message.Msg, message.WParam, message.LParam);
    else if (FHandle && FFormStyle == fsMDIChild)
        message.Result = DefMDIChildProcW(FHandle, message.Msg, message.WParam, message.LParam);
    else
        TWinControl::DefaultHandler(message);
}

void TCustomForm::AlignControls(TControl* control, TRect& rect)
{
    // A child's resize handler may free the form.
    if (!Survives([&] { TWinControl::AlignControls(control, rect); }))
        return;
    // The children live in what the aligned controls leave free.
    if (FClientHandle)
        SetWindowPos(FClientHandle, nullptr, rect.Left, rect.Top, rect.Width(), rect.Height(),
                     SWP_NOZORDER | SWP_NOACTIVATE);
}

// The MDI part of a form's messages; true when handled.
bool TCustomForm::MDIMessage(TMessage& message)
{
    if (message.Msg == CM_MENUCHANGED && FFormStyle == fsMDIForm && FClientHandle) {
        // Rebuilding the Window menu removed the client's list of children: the client adds it again.
        SendMessageW(FClientHandle, WM_MDIREFRESHMENU, 0, 0);
        DrawMenuBar(FHandle);
        return true;
    }
    if (message.Msg == WM_MDIACTIVATE && FFormStyle == fsMDIChild) {
        if (TCustomForm* frame = MDIFrame()) {
            // WParam is the child losing activation and LParam the one gaining it. Going from A to
            // B, A does nothing and B merges its menu, so the bar changes once. Only when no child
            // follows, with LParam zero, does the leaving child take its menu out.
            if (reinterpret_cast<HWND>(message.LParam) == FHandle)
                frame->MergeChildMenu(this);
            else if (reinterpret_cast<HWND>(message.WParam) == FHandle && !message.LParam)
                frame->MergeChildMenu(nullptr);
        }
        // The default procedure must still see the activation, whether or not a frame was found.
        DefaultHandler(message);
        return true;
    }
    return false;
}
