// The framework's pop-ups and placed forms open on the monitor they belong to. The program runs
// these again as framework_ui_two_screens on a display of two screens of its own
// (framework/ui/CMakeLists.txt); elsewhere they skip.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

#include "ComCtrls.h"
#include "Dialogs.h"
#include "ExtCtrls.h"
#include "Forms.h"
#include "Menus.h"
#include "StdCtrls.h"
#include "support/GuiTestSupport.h"
#include "support/MenuWaits.h"
#include "support/TwoScreens.h"

namespace {

class TSecondScreenMainForm : public TForm {
    TAVIN_CLASS(TSecondScreenMainForm, TForm)
public:
    using TForm::TForm;
};

// A form placed by its position, shown and closed again; where it stood.
RECT PlacedForm(TPosition position, TComponent* owner, int width, int height)
{
    const std::unique_ptr<TForm, TFreeComponent> form(new TForm(owner));
    form->SetBounds(0, 0, width, height);
    form->SetPosition(position);
    form->Show();
    const RECT shown = WindowRectOf(form->Handle());
    form->Hide();
    return shown;
}

// An MDI child centred on the screen in a frame at the bounds: where it stood and where its frame's
// client area stood, on the screen.
struct TPlacedChild {
    RECT Child, Client;
};

TPlacedChild PlacedMDIChild(const TRect& frameBounds, int width, int height)
{
    const std::unique_ptr<TForm, TFreeComponent> frame(new TForm(nullptr));
    frame->SetFormStyle(fsMDIForm);
    frame->SetBoundsRect(frameBounds);
    frame->Show();
    auto* child = new TForm(frame.get());
    child->SetBounds(0, 0, width, height);
    child->SetPosition(poScreenCenter);
    child->SetFormStyle(fsMDIChild);
    RECT client;
    GetClientRect(frame->ClientHandle(), &client);
    MapWindowPoints(frame->ClientHandle(), nullptr, reinterpret_cast<POINT*>(&client), 2);
    return {WindowRectOf(child->Handle()), client};
}

} // namespace

// Every pop-up the framework makes, opened from the main form on the second screen: the system's
// menu and lists, the hint, the message box, and forms placed by their position (centred on the
// second screen, or over the main form and kept inside the second screen's work area).
TEST(PopupsOnTwoScreens, EachOpensOnTheSecondScreen)
{
    if (!OnTwoScreens())
        GTEST_SKIP() << "runs on a display of two screens, as framework_ui_two_screens";
    const TPointerBack pointerBack;
    SetFormTexts({{u"TSecondScreenMainForm", "object SecondScreenMainForm: TSecondScreenMainForm\nend\n"}});
    TSecondScreenMainForm* main = nullptr;
    Application->CreateForm(main);
    const std::unique_ptr<TSecondScreenMainForm, TFreeComponent> owned(main);
    ASSERT_EQ(Application->MainForm(), main);
    // Right of the primary, on the second screen's bottom.
    main->SetBounds(1060, SecondScreen().Work.Bottom - 180, 200, 180);
    auto* combo = new TComboBox(main);
    auto* colours = new TColorBox(main);
    auto* picker = new TDateTimePicker(main);
    auto* label = new TLabel(main);
    int top = 4;
    for (TControl* control : std::initializer_list<TControl*>{combo, colours, picker, label}) {
        control->SetParent(main);
        control->SetBounds(8, top, 150, 24);
        top += 30;
    }
    for (const char16_t* text : {u"One", u"Two", u"Three"})
        combo->Items()->Add(text);
    label->SetCaption(u"hint");
    label->SetTop(main->ClientHeight() - label->Height());
    label->SetHint(u"A hint of the second screen");
    label->SetShowHint(true);
    auto* menu = new TPopupMenu(main);
    for (const char16_t* text : {u"First", u"Second"}) {
        auto* item = new TMenuItem(main);
        item->SetCaption(text);
        menu->Items()->Add(item);
    }
    ASSERT_TRUE(ShowActive(main));
    const int hintPause = Application->HintPause();

    const TRect second = SecondScreen().Work;
    const TRect pointer = Rect(1100, 200, 1100, 200);
    const TPoint rest = label->ClientToScreen(Point(10, label->Height() - 6));
    const struct {
        const char* What;
        std::function<RECT()> Open;
        TRect From; // where it opens: a point, a control, a form, the screen's middle
    } popups[] = {
        {"pop-up menu", [&] { return ShownMenuRect([&] { menu->Popup(pointer.Left, pointer.Top); }); }, pointer},
        {"combo box list", [&] { return ShownList(combo); }, ScreenRectOf(combo)},
        {"colour box list", [&] { return ShownList(colours); }, ScreenRectOf(colours)},
        // The real pointer rests some 10 pixels above the screen's bottom: the hint has no room below it.
        {"hint near the screen's bottom",
         [&] {
             Application->SetHintPause(10);
             RealMoveTo(rest);
             const auto hint = [] {
                 HWND window = FindWindowW(L"Tavin.THintWindow", nullptr);
                 return window && IsWindowVisible(window) ? window : nullptr;
             };
             PumpUntil([&] { return hint() != nullptr; });
             const RECT shown = WindowRectOf(hint());
             Application->CancelHint();
             Application->SetHintPause(hintPause);
             return shown;
         },
         Rect(rest.X, rest.Y, rest.X, rest.Y + 20)},
        {"date calendar",
         [&] {
             RealPointTo(picker, Point(picker->Width() - 8, picker->Height() / 2));
             RealLeftButton(true);
             RealLeftButton(false);
             const auto calendar = [&] {
                 return reinterpret_cast<HWND>(SendMessageW(picker->Handle(), DTM_GETMONTHCAL, 0, 0));
             };
             PumpUntil([&] { return calendar() && IsWindowVisible(calendar()); });
             const RECT shown = WindowRectOf(GetAncestor(calendar(), GA_ROOT));
             RealKeys({VK_ESCAPE});
             PumpUntil([&] { return !calendar() || !IsWindowVisible(calendar()); });
             return shown;
         },
         ScreenRectOf(picker)},
        {"message box",
         [&] {
             TMessageBoxAnswerer answerer;
             MessageDlg(u"On which screen?", mtInformation, {mbOK}, 0);
             return answerer.LastBounds();
         },
         AtMiddleOf(second)},
        {"form centred on the screen", [&] { return PlacedForm(poScreenCenter, nullptr, 300, 200); }, AtMiddleOf(second)},
        {"form centred on the desktop", [&] { return PlacedForm(poDesktopCenter, nullptr, 300, 200); },
         AtMiddleOf(SecondScreen().Bounds)},
        {"form centred on the main form", [&] { return PlacedForm(poMainFormCenter, nullptr, 600, 400); },
         ScreenRectOf(main)},
        {"form centred on its owner", [&] { return PlacedForm(poOwnerFormCenter, main, 600, 400); },
         ScreenRectOf(main)},
    };
    for (const auto& popup : popups)
        EXPECT_TRUE(OpensOnTheSecondScreen(popup.Open(), popup.From)) << popup.What;
}

// An MDI child centred on the screen stands in the middle of its frame's client area, on either
// screen; one larger than that area stands at its top left corner.
TEST(PopupsOnTwoScreens, AnMDIChildCentresInItsFramesClientArea)
{
    const struct {
        const char* What;
        TRect Frame;
        bool OnTheSecond;
    } frames[] = {
        {"on the primary", Rect(40, 40, 540, 440), false},
        {"on the second screen", Rect(1030, 100, 1270, 420), true},
    };
    const TSize sizes[] = {{160, 120}, {600, 500}};
    for (const auto& f : frames)
        for (const TSize& size : sizes) {
            if (f.OnTheSecond && !OnTwoScreens())
                continue;
            SCOPED_TRACE(testing::Message() << f.What << ", " << size.cx << " x " << size.cy);
            const TPlacedChild placed = PlacedMDIChild(f.Frame, size.cx, size.cy);
            const RECT& client = placed.Client;
            EXPECT_EQ(placed.Child.left - client.left, std::max(0L, (client.right - client.left - size.cx) / 2));
            EXPECT_EQ(placed.Child.top - client.top, std::max(0L, (client.bottom - client.top - size.cy) / 2));
            EXPECT_EQ(placed.Child.right - placed.Child.left, size.cx);
        }
}

// A form the user maximizes on the second screen keeps the bounds it stood at there, and is
// restored to them.
TEST(FormsOnTwoScreens, AFormMaximizedOnTheSecondScreenIsRestoredThere)
{
    if (!OnTwoScreens())
        GTEST_SKIP() << "runs on a display of two screens, as framework_ui_two_screens";
    const std::unique_ptr<TForm, TFreeComponent> form(new TForm(nullptr));
    const TRect placed = Bounds(SecondScreen().Work.Left + 100, 120, 400, 300);
    form->SetPosition(poDesigned);
    form->SetBoundsRect(placed);
    form->Show();
    SendMessageW(form->Handle(), WM_SYSCOMMAND, SC_MAXIMIZE, 0);
    EXPECT_TRUE(IsZoomed(form->Handle()));
    EXPECT_EQ(form->WindowState(), wsMaximized);
    EXPECT_TRUE(form->BoundsRect() == placed);
    SendMessageW(form->Handle(), WM_SYSCOMMAND, SC_RESTORE, 0);
    EXPECT_EQ(form->WindowState(), wsNormal);
    EXPECT_TRUE(FromWinRect(WindowRectOf(form->Handle())) == placed);
}
