// The kit's controls publish the framework's drag and dock members: read from a form resource and
// written back, and a drag of a glow button begun and ended by real mouse messages.
#include <gtest/gtest.h>

#include <vector>

#include "DragDockResource.h"
#include "Forms.h"
#include "GuiTestSupport.h"
#include "KitUnits.h"
#include "RurGlowButton.h"
#include "RurGroupBox.h"
#include "RurOfficeButtons.h"
#include "RurShape.h"
#include "RurSmoothPanel.h"

// The controls are named by class, as a form resource names them, and the shared helper does the
// reading and writing back for each.
TEST(KitDragDockTest, TheKitsControlsReadTheDragAndDockMembersAndWriteThemBack)
{
    ExpectDragDockMembersReadAndWrittenBack({{"TRurGlowButton"},
                                             {"TRurShape"},
                                             {"TRurGroupBox", true},
                                             {"TRurOfficeRadioButton"},
                                             {"TRurOfficeRadioGroup"},
                                             {"TRurSmoothPanel"}});
}

TEST(KitDragDockTest, AGlowButtonDraggedOntoAnotherControlBeginsAndEndsItsDrag)
{
    TPointerBack pointerBack;
    TForm form(nullptr);
    form.SetBounds(60, 60, 360, 200);
    auto* button = new TRurGlowButton(&form);
    button->SetParent(&form);
    button->SetBounds(10, 10, 100, 30);
    // Lets the mouse messages alone begin the drag, with no call to BeginDrag.
    button->SetDragMode(dmAutomatic);
    auto* target = new TRurSmoothPanel(&form);
    target->SetParent(&form);
    target->SetBounds(180, 10, 150, 120);
    // Without a handler that accepts, the drag would end with no target and the end event would
    // get null in place of the panel.
    target->SetOnDragOver(TDragOverEvent([](TObject*, TObject*, int, int, TDragState, bool& accept) { accept = true; }));
    std::vector<TObject*> started, ended;
    button->SetOnStartDrag(TStartDragEvent([&](TObject* sender, TDragObject*&) { started.push_back(sender); }));
    button->SetOnEndDrag(TEndDragEvent([&](TObject*, TObject* to, int, int) { ended.push_back(to); }));
    ASSERT_TRUE(ShowActive(&form));
    // The messages go to the button throughout, so the point over the target is given in the
    // button's client coordinates: about 210, 40, some 190 pixels right of the press at 20, 10.
    const TPoint onTarget = button->ScreenToClient(target->ClientToScreen(Point(40, 40)));
    PostMouse(button, WM_LBUTTONDOWN, 20, 10, MK_LBUTTON);
    PostMouse(button, WM_MOUSEMOVE, onTarget.X, onTarget.Y, MK_LBUTTON);
    EXPECT_TRUE(button->Dragging());
    PostMouse(button, WM_LBUTTONUP, onTarget.X, onTarget.Y);
    EXPECT_EQ(started, std::vector<TObject*>{button});
    EXPECT_EQ(ended, std::vector<TObject*>{target});
    // A drag that has ended must have let go of the mouse, or later clicks would still go to its
    // window.
    EXPECT_EQ(GetCapture(), nullptr);
}
