// The menu bar's keyboard loop under real keys and clicks, in both reading directions: every way
// into it and out of it leaves what the user types next to the focused edit, and a command chosen
// from the bar (a box, a modal form, a dialog of the system's dialog manager, a save dialog) finds
// no hook of the bar installed, so its arrows keep their meaning.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Dialogs.h"
#include "Forms.h"
#include "GuiTestSupport.h"
#include "MenuBarFormFixture.h"
#include "RurToolBar_Button.h"
#include "RurToolBar_MenuHooks.h"
#include "RurToolBar_ToolBar.h"
#include "StdCtrls.h"
#include "WideText.h"

namespace {

// Every key and click sent so far has been taken from the thread's queue.
bool InputTaken() { return HIWORD(GetQueueStatus(QS_INPUT)) == 0; }

void RealClickAtScreen(POINT at)
{
    SetCursorPos(at.x, at.y);
    SendRealLeftButton(true);
    SendRealLeftButton(false);
}

// The focus is in an edit (the system's class or the framework's on it) of a window other than the
// menu bar's form: the command's own window (a modal form, a dialog) is up and takes the keys.
bool EditOfAnotherWindowFocused(HWND form)
{
    HWND focus = GetFocus();
    wchar_t name[32] = {};
    const int length = focus ? GetClassNameW(focus, name, 32) : 0;
    return length >= 4 && _wcsicmp(name + length - 4, L"edit") == 0 && GetAncestor(focus, GA_ROOT) != form;
}

// What the user types in the command's window: 'a' 'b' Left 'x' reads "axb" where Left keeps its
// meaning, then Enter.
void TypeAbLeftXEnter()
{
    for (WORD key : {WORD('A'), WORD('B'), WORD(VK_LEFT), WORD('X'), WORD(VK_RETURN)})
        SendRealKeys({key});
}

// A dialog of the system's dialog manager: an edit and a default OK button.
std::vector<WORD> EditDialogTemplate()
{
    std::vector<WORD> t;
    const auto dword = [&](DWORD value) {
        t.push_back(LOWORD(value));
        t.push_back(HIWORD(value));
    };
    const auto item = [&](DWORD style, WORD x, WORD y, WORD cx, WORD cy, WORD id, WORD classAtom) {
        if (t.size() % 2)
            t.push_back(0);
        dword(style | WS_CHILD | WS_VISIBLE | WS_TABSTOP);
        dword(0);
        t.insert(t.end(), {x, y, cx, cy, id, 0xFFFF, classAtom, 0, 0});
    };
    dword(DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_VISIBLE);
    dword(0);
    t.insert(t.end(), {2, 20, 20, 160, 60, 0, 0, 0});
    item(ES_AUTOHSCROLL | WS_BORDER, 5, 5, 140, 14, 100, 0x0081);
    item(BS_DEFPUSHBUTTON, 50, 30, 50, 14, IDOK, 0x0080);
    return t;
}

INT_PTR CALLBACK EditDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        SetWindowLongPtrW(dialog, DWLP_USER, lParam);
        return TRUE;
    }
    if (message == WM_COMMAND && LOWORD(wParam) == IDOK) {
        wchar_t text[64] = {};
        GetDlgItemTextW(dialog, 100, text, 64);
        *reinterpret_cast<String*>(GetWindowLongPtrW(dialog, DWLP_USER)) = FromWidePtr(text);
        EndDialog(dialog, IDOK);
        return TRUE;
    }
    return FALSE;
}

// What a command of the menu does; answers what the user typed in its window (empty for a box).
using TCommand = std::function<String(TForm* form)>;

String ShowABox(TForm*)
{
    ShowMessage(u"Saved");
    return {};
}

String ShowAModalForm(TForm*)
{
    TForm dialog(nullptr);
    dialog.SetBounds(120, 120, 240, 120);
    auto* edit = new TEdit(&dialog);
    edit->SetParent(&dialog);
    auto* ok = new TButton(&dialog);
    ok->SetParent(&dialog);
    ok->SetTop(40);
    ok->SetDefault(true);
    ok->SetModalResult(mrOk);
    dialog.ShowModal();
    return edit->Text();
}

String ShowADialogBox(TForm* form)
{
    const std::vector<WORD> dialogTemplate = EditDialogTemplate();
    String typed;
    DialogBoxIndirectParamW(nullptr, reinterpret_cast<LPCDLGTEMPLATEW>(dialogTemplate.data()), form->Handle(),
                            EditDialogProc, reinterpret_cast<LPARAM>(&typed));
    return typed;
}

String ShowASaveDialog(TForm*)
{
    wchar_t folder[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, folder);
    TSaveDialog save(nullptr);
    save.SetInitialDir(FromWidePtr(folder));
    if (!save.Execute())
        return u"(cancelled)";
    const String path = save.FileName();
    return path.substr(path.find_last_of(u'\\') + 1);
}

class MenuLoopTest : public MenuBarFormFixture<TRurToolBar>, public ::testing::WithParamInterface<TBiDiMode> {
protected:
    void SetUp() override
    {
        MenuBarFormFixture::SetUp();
        Form->SetBiDiMode(GetParam());
        Menu->SetBiDiMode(GetParam());
        Typed = new TEdit(Form.get());
        Typed->SetParent(Form.get());
        Typed->SetBounds(20, 100, 200, 24);
        ASSERT_TRUE(ShowActive(Form.get()));
    }
    void TearDown() override
    {
        RemoveMenuMsgFilterHook();
        RemoveMenuGetMsgHook();
    }
    TRurCustomToolBarButton* Button(int index) const
    {
        return dynamic_cast<TRurCustomToolBarButton*>(ToolBar->ToolBarControls(index));
    }
    POINT CentreOf(TControl* control) const
    {
        const TPoint p = control->ClientToScreen(Point(control->Width() / 2, control->Height() / 2));
        return {p.X, p.Y};
    }
    // The edit has the focus, empty, and no count of an earlier case is left.
    void StartInTheEdit()
    {
        Typed->SetText(u"");
        Typed->SetFocus();
        ASSERT_TRUE(PumpUntil([&] { return FocusedControl() == Typed; }));
        NewClicks = 0;
    }
    // The steps that lead in and out of the menu run, then, once what they set off is over and the
    // edit has the focus again, the user types 'a' 'b'; what is left of the loop is noted, and a
    // loop still running is ended.
    void RunThenType(std::vector<TFeedStep> steps)
    {
        const TPointerBack pointerBack;
        const TMenuWatchdog watchdog;
        steps.push_back({[this] { return InputTaken() && !MenuOnScreen() && GetFocus() == Typed->Handle(); },
                         [] { SendRealKeys({'A'}); }});
        steps.push_back({[] { SendRealKeys({'B'}); }});
        steps.push_back({InputTaken, [this] {
                             LoopLeft = ToolBar->InMenuLoop() || ToolBar->MenuFocused();
                             HooksLeft = MenuGetMsgHookInstalled() || MenuMsgFilterHookInstalled();
                             if (ToolBar->InMenuLoop())
                                 PostMessageW(ToolBar->Handle(), WM_KEYDOWN, VK_ESCAPE, 1);
                         }});
        TStepFeeder feeder(std::move(steps));
        EXPECT_TRUE(PumpUntil([&] { return feeder.Done(); }, 15000));
        EXPECT_FALSE(feeder.TimedOut());
    }
    // A real key pressed and let go (with a second one, the two as a chord) once what came before
    // was taken: a menu opened by it is up by then.
    static TFeedStep Keys(WORD key, WORD chordKey = 0)
    {
        return TFeedStep(InputTaken, [key, chordKey] { chordKey ? SendRealKeys({key, chordKey}) : SendRealKeys({key}); });
    }
    TFeedStep ClickFile() const
    {
        return TFeedStep(InputTaken, [this] { RealClickAtScreen(CentreOf(Button(0))); });
    }
    // A real click on New, the first item of File's menu, once the menu is on screen.
    TFeedStep ClickNew() const
    {
        return TFeedStep([this] { return InputTaken() && MenuOnScreen(); },
                         [this] {
                             POINT at{};
                             if (FirstDroppedItemCentre(ToolBar, at))
                                 RealClickAtScreen(at);
                         });
    }

    TEdit* Typed = nullptr;
    bool LoopLeft = false, HooksLeft = false;
};

TEST_P(MenuLoopTest, EveryWayInAndOutOfTheLoopLeavesTheKeysToTheFocusedEdit)
{
    struct TWay {
        const char* Name;
        std::vector<TFeedStep> Steps;
        int Commands;
    };
    const std::vector<TWay> ways = {
        {"Alt, Down, Enter", {Keys(VK_MENU), Keys(VK_DOWN), Keys(VK_RETURN)}, 1},
        {"F10, Down, Enter", {Keys(VK_F10), Keys(VK_DOWN), Keys(VK_RETURN)}, 1},
        {"Alt+F, Enter", {Keys(VK_MENU, 'F'), Keys(VK_RETURN)}, 1},
        {"Alt, Down, a click on New", {Keys(VK_MENU), Keys(VK_DOWN), ClickNew()}, 1},
        {"a click on File, a click on New", {ClickFile(), ClickNew()}, 1},
        // Last of the clicks on File: a menu closed with the pointer on its button takes the next
        // press there for the one that closed it.
        {"a click on File, Enter", {ClickFile(), Keys(VK_RETURN)}, 1},
        {"Alt, Escape", {Keys(VK_MENU), Keys(VK_ESCAPE)}, 0},
        {"Alt, Alt", {Keys(VK_MENU), Keys(VK_MENU)}, 0},
        {"Alt+F, Escape, Escape", {Keys(VK_MENU, 'F'), Keys(VK_ESCAPE), Keys(VK_ESCAPE)}, 0},
        {"F10, Down, Escape, Escape", {Keys(VK_F10), Keys(VK_DOWN), Keys(VK_ESCAPE), Keys(VK_ESCAPE)}, 0},
    };
    for (const TWay& way : ways) {
        SCOPED_TRACE(way.Name);
        StartInTheEdit();
        RunThenType(way.Steps);
        EXPECT_EQ(NewClicks, way.Commands);
        EXPECT_FALSE(LoopLeft) << "the keyboard loop is over";
        EXPECT_FALSE(HooksLeft);
        EXPECT_EQ(GetCapture(), nullptr);
        EXPECT_EQ(Typed->Text(), u"ab") << "what the user types next reaches the focused edit";
    }
}

TEST_P(MenuLoopTest, ACommandFindsNoHookOfTheBarAndItsDialogKeepsItsArrows)
{
    struct TCase {
        const char* Name;
        TCommand Command;
        String Typed;
    };
    const TCase commands[] = {
        {"a box", ShowABox, u""},
        {"a modal form", ShowAModalForm, u"axb"},
        {"a dialog of the system's dialog manager", ShowADialogBox, u"axb"},
        {"a save dialog", ShowASaveDialog, u"axb"},
    };
    enum TWay { wMouse, wKeys, wRowKeys };
    for (TWay way : {wMouse, wKeys, wRowKeys}) {
        static const char* const WayNames[] = {", New chosen with the mouse", ", New chosen with Alt, Down, Enter",
                                               ", Help on the bar's row chosen with Alt, Left (round to the row's end), Enter"};
        // Help stands on the bar's own row: a command with no menu to drop.
        TMenuItem* item = way == wRowKeys ? Help : File->Items(0);
        for (const TCase& c : commands) {
            SCOPED_TRACE(std::string(c.Name) + WayNames[way]);
            StartInTheEdit();
            bool hooked = true, inLoop = true, captured = true;
            String typed = u"(not run)";
            item->SetOnClick([&](TObject*) {
                ++NewClicks;
                hooked = MenuMsgFilterHookInstalled() || MenuGetMsgHookInstalled();
                inLoop = ToolBar->InMenuLoop();
                captured = GetCapture() != nullptr;
                typed = c.Command(Form.get());
            });
            std::vector<TFeedStep> steps;
            if (way == wMouse)
                steps = {ClickFile(), ClickNew()};
            else if (way == wKeys)
                steps = {Keys(VK_MENU), Keys(VK_DOWN), Keys(VK_RETURN)};
            else
                steps = {Keys(VK_MENU), Keys(VK_LEFT), Keys(VK_RETURN)};
            if (c.Typed.empty())
                steps.push_back({[] { return ShownMessageBox() != nullptr; }, [] { SendRealKeys({VK_RETURN}); }});
            else
                steps.push_back({[this] { return EditOfAnotherWindowFocused(Form->Handle()); }, TypeAbLeftXEnter});
            RunThenType(std::move(steps));
            EXPECT_EQ(NewClicks, 1);
            EXPECT_FALSE(hooked) << "the bar's hooks are gone before the command runs";
            EXPECT_FALSE(inLoop);
            EXPECT_FALSE(captured);
            EXPECT_EQ(typed, c.Typed) << "Left moves the caret left";
            EXPECT_FALSE(LoopLeft);
            EXPECT_EQ(Typed->Text(), u"ab");
        }
    }
}

INSTANTIATE_TEST_SUITE_P(BothDirections, MenuLoopTest, ::testing::Values(bdLeftToRight, bdRightToLeft),
                         [](const auto& info) { return std::string(info.param == bdLeftToRight ? "LeftToRight" : "RightToLeft"); });

} // namespace
