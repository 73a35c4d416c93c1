// Forms and their parts freed while their styled frame works: a release handled by the styled
// form's procedure, a release met by the menu bar's keyboard loop or by its open drop-down, a
// styled form freed from a live form, a caption button's menu item that frees the buttons, and a
// form freed with its styled form, which then gives nothing back to the form's parts that are gone,
// and a resize handler that frees the form, or fails, as its DWM maximise or restore sizes it.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "ComponentLink.h"
#include "FormTestSupport.h"
#include "GuardHeap.h"
#include "GuiTestSupport.h"
#include "MenuWaits.h"
#include "scStyledForm.h"

namespace {

// A form with a styled form and a main menu; the test learns when it is freed.
TForm* MakeStyledForm(bool& freed)
{
    auto* form = new TForm(nullptr);
    form->SetBounds(120, 120, 420, 240);
    new TscStyledForm(form);
    auto* menu = new TMainMenu(form);
    auto* item = new TMenuItem(menu->Items());
    item->SetCaption(u"&File");
    menu->Items()->Add(item);
    auto* open = new TMenuItem(item);
    open->SetCaption(u"&Open");
    item->Add(open);
    form->SetMenu(menu);
    form->SetOnDestroy([&freed](TObject*) { freed = true; });
    return form;
}

// The first styled form of a form class registers the class's style hook for the rest of the
// program: done before a guard, whose blocks must not outlive the test.
void RegisterTheFormsHook() { delete new TscStyledForm(std::make_unique<TForm>(nullptr).get()); }

} // namespace

TEST(FormLifetimeTest, AReleasedFormFreesItsStyledFrameWhileTheFrameHandlesTheRelease)
{
    for (const bool customStyle : {false, true}) {
        SCOPED_TRACE(customStyle ? "custom style" : "system style");
        std::optional<TActiveTestStyle> style;
        if (customStyle)
            style.emplace();
        RegisterTheFormsHook();
        TGuardHeap guard;
        bool freed = false;
        TForm* form = MakeStyledForm(freed);
        form->HandleNeeded();
        form->Release();
        EXPECT_TRUE(PumpUntil([&] { return freed; }));
    }
}

TEST(FormLifetimeTest, AReleaseMetByTheMenuBarsKeyboardLoopEndsTheLoopBeforeTheFormGoes)
{
    TInjectedPlatformFacts noThemes{{.ThemesActive = false}};
    TActiveTestStyle style;
    RegisterTheFormsHook();
    TGuardHeap guard;
    bool freed = false;
    TForm* form = MakeStyledForm(freed);
    ASSERT_TRUE(ShowActive(form));
    auto* hook = dynamic_cast<TscFormStyleHook*>(form->StyleHook());
    ASSERT_TRUE(hook && hook->MainMenuBarHook());
    // F10 enters the bar's loop, which meets the release already waiting.
    form->Release();
    SendMessageW(form->Handle(), WM_SYSCOMMAND, SC_KEYMENU, 0);
    EXPECT_TRUE(PumpUntil([&] { return freed; }));
}

TEST(FormLifetimeTest, AFormReleasedWhileItsMenuBarsDropDownIsOpenIsLeftAloneWhenTheMenuCloses)
{
    TInjectedPlatformFacts noThemes{{.ThemesActive = false}};
    TActiveTestStyle style;
    RegisterTheFormsHook();
    TGuardHeap guard;
    bool freed = false;
    TForm* form = MakeStyledForm(freed);
    ASSERT_TRUE(ShowActive(form));
    auto* hook = dynamic_cast<TscFormStyleHook*>(form->StyleHook());
    ASSERT_TRUE(hook && hook->MainMenuBarHook());
    SendMessageW(form->Handle(), WM_NCPAINT, 1, 0); // lays the bar out
    const TRect bar = hook->MainMenuBarHook()->BoundsRect(), item = hook->MainMenuBarHook()->ItemRect(0);
    const int x = bar.Left + (item.Left + item.Right) / 2, y = bar.Top + (item.Top + item.Bottom) / 2;
    // The pointer over the item first: the hook tracks the mouse in its frame.
    PostNCMouse(form->Handle(), WM_NCMOUSEMOVE, HTMENU, x, y);
    {
        // The release is handled while the drop-down is open, then the drop-down closes.
        TWhenMenuOpens release([form] {
            form->Release();
            Application->ProcessMessages();
            EndMenu();
        });
        PostNCMouse(form->Handle(), WM_NCLBUTTONDOWN, HTMENU, x, y);
        EXPECT_TRUE(PumpUntil([&] { return freed && !MenuOnScreen(); }));
    }
    PumpFor(50);
}

TEST(FormLifetimeTest, AStyledFormFreedFromALiveFormLeavesItsFramePaintedWithoutIt)
{
    TInjectedPlatformFacts noThemes{{.ThemesActive = false}};
    TActiveTestStyle style;
    RegisterTheFormsHook();
    TGuardHeap guard;
    auto* form = new TForm(nullptr);
    form->SetBounds(120, 120, 420, 240);
    auto* styled = new TscStyledForm(form);
    styled->Buttons()->Add()->SetWidth(40);
    styled->Tabs()->Add()->SetWidth(60);
    ASSERT_TRUE(ShowActive(form));
    // The pointer over the caption: the hook tracks the mouse in its frame.
    PostNCMouse(form->Handle(), WM_NCMOUSEMOVE, HTCAPTION, 200, 10);
    TMessageBoxAnswerer boxes;
    delete styled;
    RedrawWindow(form->Handle(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
    PostNCMouse(form->Handle(), WM_NCMOUSEMOVE, HTCAPTION, 210, 10);
    EXPECT_EQ(HitCode(form->Handle(), 200, 10), HTCAPTION);
    PumpFor(50);
    EXPECT_EQ(boxes.Count(), 0);
    delete form;
}

TEST(FormLifetimeTest, ACaptionButtonsMenuItemThatClearsTheButtonsEndsTheButtonsPress)
{
    TInjectedPlatformFacts noThemes{{.ThemesActive = false}};
    TActiveTestStyle style;
    RegisterTheFormsHook();
    TGuardHeap guard;
    auto* form = new TForm(nullptr);
    form->SetBounds(120, 120, 420, 240);
    auto* styled = new TscStyledForm(form);
    auto* menu = new TPopupMenu(form);
    auto* item = new TMenuItem(form);
    item->SetCaption(u"&Clear");
    item->SetOnClick([styled](TObject*) { styled->Buttons()->Clear(); });
    menu->Items()->Add(item);
    TscNCButtonItem* button = styled->Buttons()->Add();
    button->SetWidth(40);
    button->SetPopupMenu(menu);
    ASSERT_TRUE(ShowActive(form));
    RedrawWindow(form->Handle(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW); // lays it out
    const TRect r = button->NCObject()->ObjectRect;
    const int x = (r.Left + r.Right) / 2, y = (r.Top + r.Bottom) / 2;
    PostNCMouse(form->Handle(), WM_NCMOUSEMOVE, HTCAPTION, x, y);
    {
        TMenuWatchdog watchdog;
        RECT window;
        GetWindowRect(form->Handle(), &window);
        PostMessageW(form->Handle(), WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(window.left + x, window.top + y));
        QueueKeys({VK_DOWN, VK_RETURN});
        EXPECT_TRUE(PumpUntil([&] { return styled->Buttons()->Count() == 0; }));
    }
    PostNCMouse(form->Handle(), WM_NCLBUTTONUP, HTCAPTION, x, y);
    PostNCMouse(form->Handle(), WM_NCMOUSEMOVE, HTCAPTION, x + 1, y);
    delete form;
}

// A form freed while its hook holds its hovered or pressed caption objects: their items go with the
// styled form, once the form's window part and its hook are gone, and ask nothing of them.
TEST(FormLifetimeTest, AFormFreedWhileItsCaptionObjectsAreHeldLeavesNothingFreedToRead)
{
    TInjectedPlatformFacts noThemes{{.ThemesActive = false}};
    TActiveTestStyle style;
    RegisterTheFormsHook();
    const struct {
        const char* Name;
        bool ByClick;
    } cases[] = {{"by the program, hovered", false}, {"by the button's click", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TGuardHeap guard;
        auto* form = new TForm(nullptr);
        form->SetBounds(120, 120, 420, 240);
        auto* styled = new TscStyledForm(form);
        TscNCButtonItem* button = styled->Buttons()->Add();
        button->SetWidth(40);
        styled->Tabs()->Add()->SetWidth(60);
        TComponentLink<TForm> link(form);
        button->SetOnClick([&link](TObject*) { delete link.Get(); });
        ASSERT_TRUE(ShowActive(form));
        RedrawWindow(form->Handle(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW); // lays it out
        const TRect r = button->NCObject()->ObjectRect;
        const int x = (r.Left + r.Right) / 2, y = (r.Top + r.Bottom) / 2;
        PostNCMouse(form->Handle(), WM_NCMOUSEMOVE, HTCAPTION, x, y);
        if (c.ByClick)
            PostNCClick(form->Handle(), WM_NCLBUTTONDOWN, HTCAPTION, x, y);
        else
            delete form;
        EXPECT_FALSE(link);
        PumpFor(50);
    }
}

TEST(FormLifetimeTest, AFormFreedWithItsStyledFormKeepsNoHoldOnTheProcedureItHadBefore)
{
    // The procedure the form had is a binding that owns a token: it must go with the form.
    auto token = std::make_shared<int>(0);
    auto* form = new TForm(nullptr);
    const TWndMethod own = form->WindowProc();
    form->SetWindowProc([own, token](TMessage& message) { own(message); });
    new TscStyledForm(form);
    delete form;
    EXPECT_EQ(token.use_count(), 1);
}

namespace {

// A form whose DWM maximise (or restore, after one) is under test, with its styled form.
struct TDWMSizedForm {
    explicit TDWMSizedForm(bool restoring) : Form(new TForm(nullptr)), Styled(new TscStyledForm(Form))
    {
        Form->SetBounds(120, 120, 420, 240);
        if (restoring)
            Styled->DWMClientMaximize();
    }
    void Size(bool restoring) { restoring ? Styled->DWMClientRestore() : Styled->DWMClientMaximize(); }

    TForm* Form;
    TscStyledForm* Styled;
};

} // namespace

// The DWM maximise and restore of a borderless form size the form: its resize handler may free the
// form with its styled form, or fail, and the styled form then still hears the form's activations.
TEST(FormLifetimeTest, AResizeHandlerThatFreesTheFormEndsTheDWMMaximiseAndRestore)
{
    RegisterTheFormsHook();
    for (const bool restoring : {false, true}) {
        SCOPED_TRACE(restoring ? "restore" : "maximise");
        TGuardHeap guard;
        TDWMSizedForm sized(restoring);
        bool freed = false;
        sized.Form->SetOnDestroy([&freed](TObject*) { freed = true; });
        sized.Form->SetOnResize([form = sized.Form](TObject*) { delete form; });
        sized.Size(restoring);
        EXPECT_TRUE(freed);
    }
}

TEST(FormLifetimeTest, AResizeHandlerThatFailsLeavesTheStyledFormHearingActivations)
{
    for (const bool restoring : {false, true}) {
        SCOPED_TRACE(restoring ? "restore" : "maximise");
        TDWMSizedForm sized(restoring);
        std::unique_ptr<TForm> owner(sized.Form);
        int activations = 0;
        sized.Styled->SetOnChangeActive([&activations](TObject*) { ++activations; });
        sized.Form->HandleNeeded();
        const auto activationHeard = [&] {
            const int before = activations;
            SendMessageW(sized.Form->Handle(), WM_ACTIVATE, WA_ACTIVE, 0);
            return activations > before;
        };
        ASSERT_TRUE(activationHeard());
        sized.Form->SetOnResize([](TObject*) { throw Exception(u"No room"); });
        EXPECT_THROW(sized.Size(restoring), Exception);
        EXPECT_TRUE(activationHeard());
    }
}
