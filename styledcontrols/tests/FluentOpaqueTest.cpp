/*
 * Checks, on real windows, when the opaque Fluent UI option makes a styled control's window
 * layered, and how the controls behave while handling messages. The version tests inject a Windows
 * version before creating or switching a control, then read the extended style or compare window
 * handles. A further test lets a mouse handler delete its own control in the middle of a message,
 * and the last one covers the scroll bar's tab stop, frame and gesture reply.
 */
#include <gtest/gtest.h>

#include <functional>

#include "Forms.h"
#include "GuardHeap.h"
#include "GuiTestSupport.h"
#include "PlatformFacts.h"
#include "scColorBoxes.h"
#include "scComboBoxEx.h"
#include "scListControls.h"
#include "scListView.h"
#include "scMemo.h"
#include "scScrollBox.h"
#include "scTreeView.h"

namespace {

// Reads the style from the window itself, so a test sees what was really applied and not just what
// the control reports.
bool Layered(TWinControl* control)
{
    return (GetWindowLongW(control->Handle(), GWL_EXSTYLE) & WS_EX_LAYERED) != 0;
}

} // namespace

// The list box needs build 17134, while the memo needs only Windows 10: on build 17133 the list
// stays unlayered and the memo is layered, and on 8.1 neither is.
TEST(FluentOpaqueTest, LayeredFromWindows10Build17134AndTheMemoSkipsTheBuild)
{
    struct TCase {
        const char* Name;
        TWindowsVersion Version;
        bool List;
        bool Memo;
    } cases[] = {
        {"8.1", Windows81, false, false},
        {"10 build 17133", {10, 0, 17133}, false, true},
        {"10 build 17134", {10, 0, 17134}, true, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Must be in place before the controls exist and outlive them; the form, which owns both,
        // is deleted before this goes out of scope.
        TInjectedPlatformFacts facts({.Version = c.Version});
        auto* form = new TForm(Application);
        auto* list = new TscListBox(form);
        list->SetParent(form);
        list->SetFluentUIOpaque(true);
        auto* memo = new TscMemo(form);
        memo->SetParent(form);
        memo->SetFluentUIOpaque(true);
        EXPECT_EQ(list->IsFluentUIOpaqueActive(), c.List);
        EXPECT_EQ(Layered(list), c.List);
        EXPECT_EQ(Layered(memo), c.Memo);
        delete form;
    }
}

TEST(FluentOpaqueTest, SwitchingTheOptionRemakesTheWindowOnlyWhereItCounts)
{
    TInjectedPlatformFacts facts({.Version = TWindowsVersion{10, 0, 17134}});
    auto* form = new TForm(Application);
    auto* combo = new TscComboBox(form);
    combo->SetParent(form);
    const HWND before = combo->Handle();
    combo->SetFluentUIOpaque(true);
    EXPECT_NE(combo->Handle(), before);
    EXPECT_TRUE(Layered(combo));
    {
        // Overrides the outer version for this block. Below 17134 the option has no effect on the
        // combo box, so switching it off must keep the same handle.
        TInjectedPlatformFacts older({.Version = TWindowsVersion{10, 0, 17133}});
        const HWND kept = combo->Handle();
        combo->SetFluentUIOpaque(false);
        EXPECT_EQ(combo->Handle(), kept);
    }
    delete form;
}

// The wrappers look for their one repaint after every message they handle: one whose handler freed
// the wrapper is touched no more.
TEST(FluentOpaqueTest, AWrapperFreedByTheHandlerOfAMessageIsTouchedNoMoreAfterIt)
{
    const std::pair<const char*, std::function<TWinControl*(TComponent*)>> wrappers[] = {
        {"list box", [](TComponent* o) { return new TscListBox(o); }},
        {"check list box", [](TComponent* o) { return new TscCheckListBox(o); }},
        {"colour list box", [](TComponent* o) { return new TscColorListBox(o); }},
        {"combo box",
         [](TComponent* o) {
             auto* combo = new TscComboBox(o);
             combo->SetStyle(csDropDownList);
             return combo;
         }},
        {"colour box", [](TComponent* o) { return new TscColorBox(o); }},
        {"extended combo box", [](TComponent* o) { return new TscComboBoxEx(o); }},
        {"tree view", [](TComponent* o) { return new TscTreeView(o); }},
        {"list view", [](TComponent* o) { return new TscListView(o); }},
        {"memo", [](TComponent* o) { return new TscMemo(o); }},
        {"scroll box", [](TComponent* o) { return new TscScrollBox(o); }},
    };
    auto* form = new TForm(Application);
    form->SetBounds(40, 40, 300, 240);
    ASSERT_TRUE(ShowActive(form));
    for (const auto& [name, make] : wrappers) {
        SCOPED_TRACE(name);
        TGuardHeap guard;
        TWinControl* control = make(form);
        control->SetBounds(10, 10, 150, 100);
        control->SetParent(form);
        // The pointer is captured by value, and the handler is destroyed along with the control,
        // so nothing may follow the delete.
        control->SetOnMouseDown([control](TObject*, TMouseButton, TShiftState, int, int) { delete control; });
        // Kept because `control` dangles once SendMessageW returns; the handle can still be
        // tested.
        const HWND wnd = control->Handle();
        SendMessageW(wnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
        EXPECT_FALSE(IsWindow(wnd));
        // No button-up message follows, so any mouse capture left by the press is dropped before
        // the next wrapper.
        ReleaseCapture();
    }
    delete form;
}

TEST(StyledScrollBarTest, NeverATabStopAndBlocksEveryGesture)
{
    auto* form = new TForm(Application);
    auto* bar = new TscScrollBar(form);
    bar->SetParent(form);
    EXPECT_FALSE(bar->TabStop());
    EXPECT_FALSE(bar->ControlStyle().Contains(csFramed));
    EXPECT_EQ(SendMessageW(bar->Handle(), WM_GESTURENOTIFY, 0, 0), 1);
    delete form;
}
