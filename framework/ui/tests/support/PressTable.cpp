#include "PressTable.h"

#include <algorithm>
#include <utility>

#include "Controls.h"
#include "GuiTestSupport.h"
#include "KeptExceptions.h"
#include "MenuWaits.h"
#include "Menus.h"
#include "SysUtils.h"

namespace {

bool ButtonHeld() { return GetAsyncKeyState(VK_LBUTTON) < 0; }

// The row's press is under way: the user lets go of the button a moment after pressing it.
bool GPressing = false;
// A press held on with no button held, as long as the user waited before clicking again to end it.
int GStuckTicks = 0;
bool GClickedAgain = false;

// The user's part while a row runs, on a timer, which also fires inside the modal loops a press may
// run (a scroll bar's own tracking, a toolbar's drag, a box, a menu): the button pressed is let go,
// then a box that shows is answered and a menu closed, and a press that holds the mouse on with no
// button held is ended by a second click a second later.
void CALLBACK PlayTheUser(HWND, UINT, UINT_PTR, DWORD)
{
    if (GPressing && ButtonHeld()) {
        SendRealLeftButton(false);
        return;
    }
    if (const HWND box = ShownMessageBox())
        PostMessageW(box, WM_COMMAND, IDOK, 0);
    else if (MenuOnScreen())
        EndMenu();
    else if (!GetCapture() || ButtonHeld())
        GStuckTicks = 0;
    else if (++GStuckTicks == 50) {
        GClickedAgain = true;
        SendRealLeftButton(true);
        SendRealLeftButton(false);
    }
}

// A menu below the pointer, away from where the button is let go.
void PopUpMenu()
{
    TPopupMenu menu(nullptr);
    auto* item = new TMenuItem(&menu);
    item->SetCaption(u"Item");
    menu.Items()->Add(item);
    POINT at;
    GetCursorPos(&at);
    menu.Popup(at.x, at.y + 40);
}

class TUserPlayed {
public:
    TUserPlayed() : FTimer(SetTimer(nullptr, 0, 20, PlayTheUser))
    {
        GStuckTicks = 0;
        GClickedAgain = false;
    }
    ~TUserPlayed() { KillTimer(nullptr, FTimer); }
    TUserPlayed(const TUserPlayed&) = delete;
    TUserPlayed& operator=(const TUserPlayed&) = delete;

private:
    UINT_PTR FTimer;
};

// A real click at the point (two for a double click), each press let go of a moment later.
void PressAt(TPoint screen, bool doubled)
{
    RealMoveTo(screen);
    GPressing = true;
    for (int i = 0; i < (doubled ? 2 : 1); ++i) {
        SendRealLeftButton(true);
        EXPECT_TRUE(PumpUntil([] { return !ButtonHeld(); })) << "the press never ended";
    }
    GPressing = false;
    PumpFor(50);
}

// The handler's event, without its "On".
const char* HandlerName(TPressHandler handler)
{
    switch (handler) {
    case TPressHandler::MouseDown: return "MouseDown";
    case TPressHandler::DblClick: return "DblClick";
    case TPressHandler::Click: return "Click";
    case TPressHandler::Enter: return "Enter";
    case TPressHandler::Exit: return "Exit";
    default: return "";
    }
}

// Each raise of the handler reaches the application, and nothing else does.
void CheckReported(const TPressHandlers& handlers, const TPressInput& input, const std::vector<String>& reported)
{
    const int raised = input.CallOut == TCallOut::Raise ? handlers.CallOuts() : 0;
    EXPECT_EQ(static_cast<int>(reported.size()), raised)
        << "the application was told of other errors, or not of the handler's: "
        << (reported.empty() ? std::string() : ToUtf8(reported.front()));
}

// Once the press is over: nothing drawn pressed, the control shown, no capture held, and the focus
// where the active form draws it.
void CheckShown(const TPressTarget& target, const TPressInput& input)
{
    // A box or menu from the press's own down handler took the release: the press never began, and
    // shows nothing at any time (what a press starts may still run a while after a real one).
    if (input.Handler == TPressHandler::MouseDown &&
        (input.CallOut == TCallOut::Box || input.CallOut == TCallOut::Menu)) {
        EXPECT_FALSE(target.ShownPressed()) << "a press that never began shows pressed";
    }
    PumpFor(std::max(250, target.PlaysOnMs)); // long enough for a repeat to start
    EXPECT_FALSE(target.ShownPressed()) << "drawn pressed";
    if (target.Window) {
        EXPECT_TRUE(IsWindowVisible(target.Window)) << "the control no longer shows";
    }
    EXPECT_EQ(GetCapture(), nullptr) << "the mouse capture is held";
    EXPECT_FALSE(GClickedAgain) << "the press held the mouse on until the user clicked again";
    EXPECT_EQ(CaptureControl(), nullptr)
        << "a control holds the press: " << (CaptureControl() ? ToUtf8(CaptureControl()->ClassName()) : "");
    if (auto* active = dynamic_cast<TCustomForm*>(TWinControl::FindControl(GetActiveWindow()))) {
        TWinControl* focused = FocusedControl();
        EXPECT_TRUE(focused == active->ActiveControl() || (focused == active && !active->ActiveControl()))
            << "the focus is not where the form draws it";
    }
}

} // namespace

const std::vector<TPressInput>& PressInputs()
{
    static const std::vector<TPressInput> inputs = [] {
        std::vector<TPressInput> all = {{"Click", false, TPressHandler::None, TCallOut::Nothing},
                                        {"DoubleClick", true, TPressHandler::None, TCallOut::Nothing}};
        const std::pair<TCallOut, const char*> callOuts[] = {
            {TCallOut::Box, "BoxFrom"}, {TCallOut::Menu, "MenuFrom"}, {TCallOut::Raise, "RaiseFrom"}};
        for (const auto& [callOut, name] : callOuts)
            for (TPressHandler handler : {TPressHandler::MouseDown, TPressHandler::DblClick, TPressHandler::Click,
                                          TPressHandler::Enter, TPressHandler::Exit}) {
                // A menu comes from the control's own handlers.
                const bool focusHandler = handler == TPressHandler::Enter || handler == TPressHandler::Exit;
                if (callOut == TCallOut::Menu && focusHandler)
                    continue;
                // A double-click handler runs under a double click, the others under a click.
                all.push_back({std::string(name) + HandlerName(handler), handler == TPressHandler::DblClick,
                               handler, callOut});
            }
        return all;
    }();
    return inputs;
}

void TPressHandlers::Run(TPressHandler handler)
{
    // A fault that repeats the press calls out a few times only, so that the row ends.
    if (handler != FArmed || FCallOut == TCallOut::Nothing || FCallOuts == 4)
        return;
    ++FCallOuts;
    if (FCallOut == TCallOut::Box)
        MessageBoxW(GetActiveWindow(), L"A box from the handler", L"Press", MB_OK);
    else if (FCallOut == TCallOut::Menu)
        PopUpMenu();
    else if (FCallOut == TCallOut::Raise)
        throw Exception(u"Raised by the handler");
}

void TPressHandlers::Clicked()
{
    ++FClicks;
    Run(TPressHandler::Click);
}

TPressStage::TPressStage(TForm& form) : FForm(form), FEdit(new TEdit(&form)), FWitness(new TButton(&form))
{
    FEdit->SetBounds(form.ClientWidth() - 130, form.ClientHeight() - 80, 110, 24);
    FEdit->SetParent(&form);
    FWitness->SetBounds(form.ClientWidth() - 130, form.ClientHeight() - 45, 110, 28);
    FWitness->SetParent(&form);
    FWitness->SetOnClick([this](TObject*) { ++FWitnessClicks; });
}

void TPressStage::Run(const TPressable& pressable, const TPressInput& input)
{
    TPressHandlers handlers(input.Handler, input.CallOut);
    const TKeptExceptions exceptions;
    const TPointerBack pointerBack;
    const TUserPlayed user;
    TPressTarget target = pressable.Make(FForm, handlers);
    if (input.Handler != TPressHandler::None &&
        std::find(target.Runs.begin(), target.Runs.end(), input.Handler) == target.Runs.end()) {
        target.Free();
        GTEST_SKIP() << pressable.Name << " runs no On" << HandlerName(input.Handler);
    }
    FEdit->SetOnExit([&handlers](TObject*) { handlers.Run(TPressHandler::Exit); });
    FEdit->SetFocus();
    EXPECT_TRUE(PumpUntil([this] { return FocusedControl() == FEdit; }));
    PressAt(target.Where(), input.Double);
    FEdit->SetOnExit(nullptr);
    Check(target, handlers, input, exceptions.Messages);
    target.Free();
    PumpFor(30);
}

void TPressStage::Check(const TPressTarget& target, const TPressHandlers& handlers, const TPressInput& input,
                        const std::vector<String>& reported)
{
    CheckReported(handlers, input, reported);
    CheckShown(target, input);
    const int clicks = handlers.Clicks();
    PumpFor(300);
    EXPECT_EQ(handlers.Clicks(), clicks) << "clicks go on with no button held";
    EXPECT_LE(clicks, target.ClicksOfAClick * (input.Double ? 2 : 1)) << "more clicks than presses";
    if (input.CallOut == TCallOut::Nothing && !input.Double) {
        EXPECT_EQ(clicks, target.ClicksOfAClick) << "a plain click clicks once";
    }
    FWitnessClicks = 0;
    RealClickAt(FWitness);
    EXPECT_EQ(FWitnessClicks, 1) << "a later click on another control";
    EXPECT_EQ(handlers.Clicks(), clicks) << "a later click elsewhere clicked the control";
}

TPoint ScreenCentreOf(TControl* control)
{
    return control->ClientToScreen(Point(control->Width() / 2, control->Height() / 2));
}

std::vector<TPressHandler> WireMouse(TControl* control, TPressHandlers& handlers)
{
    control->SetOnMouseDown(
        [&handlers](TObject*, TMouseButton, TShiftState, int, int) { handlers.Run(TPressHandler::MouseDown); });
    control->SetOnDblClick([&handlers](TObject*) { handlers.Run(TPressHandler::DblClick); });
    std::vector<TPressHandler> runs = {TPressHandler::MouseDown, TPressHandler::Click};
    auto* window = dynamic_cast<TWinControl*>(control);
    const HWND wnd = window ? window->Handle() : control->Parent()->Handle();
    if (control->ControlStyle().Contains(csDoubleClicks) && (GetClassLongPtrW(wnd, GCL_STYLE) & CS_DBLCLKS))
        runs.push_back(TPressHandler::DblClick);
    return runs;
}

void WireFocus(TWinControl* control, TPressHandlers& handlers, std::vector<TPressHandler>& runs)
{
    control->SetOnEnter([&handlers](TObject*) { handlers.Run(TPressHandler::Enter); });
    runs.insert(runs.end(), {TPressHandler::Enter, TPressHandler::Exit});
}

TPressTarget ControlTarget(TControl* control, std::vector<TPressHandler> runs, std::function<bool()> pressed)
{
    auto* window = dynamic_cast<TWinControl*>(control);
    return {[control] { return ScreenCentreOf(control); }, std::move(pressed), [control] { delete control; },
            std::move(runs), 1, window ? window->Handle() : nullptr};
}

std::string TPressRowName::operator()(const ::testing::TestParamInfo<TPressRow>& info) const
{
    const auto [control, input] = info.param;
    return std::string(Pressables[control].Name) + "_" + PressInputs()[static_cast<size_t>(input)].Name;
}

TForm* TPressTableSuite::Form = nullptr;
TPressStage* TPressTableSuite::Stage = nullptr;

void TPressTableSuite::SetUpStage(TForm* form)
{
    Form = form;
    ASSERT_TRUE(ShowActive(Form));
    Stage = new TPressStage(*Form);
}

void TPressTableSuite::TearDownStage()
{
    delete Stage;
    Stage = nullptr;
    delete Form;
    Form = nullptr;
}

void TPressTableSuite::RunRow(const TPressable* pressables)
{
    const auto [control, input] = GetParam();
    Stage->Run(pressables[control], PressInputs()[static_cast<size_t>(input)]);
}
