// The system's task dialog is reached through one binding to comctl32, made by the process's first
// native showing and kept for the later ones.
#include <gtest/gtest.h>

#include "Forms.h"
#include "GuiTestSupport.h"
#include "TaskDialog.h"
#include "TaskDialogRecorder.h"

namespace {

// One native showing, answered with OK as soon as the dialog is up.
void ShowNativeOnce()
{
    TRurTaskDialog dialog(nullptr);
    dialog.SetTitle(u"Bound");
    dialog.SetCommonButtons({cbOK});
    dialog.SetOnDialogCreated([&](TObject*) { PostMessageW(dialog.hWnd(), TDM_CLICK_BUTTON, IDOK, 0); });
    EXPECT_EQ(dialog.Execute(), IDOK);
    EXPECT_TRUE(dialog.IsNative());
}

TEST(TaskDialogSystemBindingTest, EveryNativeShowingUsesTheBindingOfTheFirst)
{
    TNativeTaskDialogOffered offered;
    ShowNativeOnce();
    const TTaskDialogSystemBinding* first = &TaskDialogSystemBinding();
    const TTaskDialogSystemBinding made = *first;
    ShowNativeOnce();
    EXPECT_EQ(&TaskDialogSystemBinding(), first);
    EXPECT_EQ(first->Library, made.Library);
    EXPECT_EQ(first->Function, made.Function);
    // The binding is comctl32's own, still loaded after the showings.
    HMODULE comctl = GetModuleHandleW(L"comctl32.dll");
    ASSERT_NE(comctl, nullptr);
    EXPECT_EQ(made.Library, comctl);
    EXPECT_EQ(reinterpret_cast<void*>(made.Function),
              reinterpret_cast<void*>(GetProcAddress(comctl, "TaskDialogIndirect")));
}

} // namespace
