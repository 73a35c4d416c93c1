#pragma once
// Tables of presses as a user gives them, over a kit's pressable controls: a plain click, a double
// click, and a box or a raise from each handler a press runs. Each row checks what the user sees
// afterwards: nothing drawn pressed, no capture held, no click repeated or lost, the focus where it
// is drawn.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "Forms.h"
#include "StdCtrls.h"

// The handlers a press may run: the pressed control's own, and the exit of the control that had
// the focus before.
enum class TPressHandler { None, MouseDown, DblClick, Click, Enter, Exit };
// What the armed handler does: brings up a box or a menu (each left as a user does: the button let
// go once it shows, then the box answered or the menu closed), or raises.
enum class TCallOut { Nothing, Box, Menu, Raise };

struct TPressInput {
    std::string Name;
    bool Double;
    TPressHandler Handler;
    TCallOut CallOut;
};

// Every kind of input: a plain click and a plain double click, then a box and a raise from each
// handler and a menu from each of the control's own.
const std::vector<TPressInput>& PressInputs();

// The handlers of one row, which a table's control calls from its own events; the armed one calls
// out.
class TPressHandlers {
public:
    TPressHandlers(TPressHandler armed, TCallOut callOut) : FArmed(armed), FCallOut(callOut) {}
    void Run(TPressHandler handler);
    // The click handler: counted, then run.
    void Clicked();
    int Clicks() const { return FClicks; }
    // How often the armed handler called out.
    int CallOuts() const { return FCallOuts; }

private:
    TPressHandler FArmed;
    TCallOut FCallOut;
    int FClicks = 0;
    int FCallOuts = 0;
};

// A control of a table, made on the row's form with its handlers wired to the row's.
struct TPressTarget {
    // The screen point the user presses.
    std::function<TPoint()> Where;
    // Drawn pressed (or running what a press starts, such as a pressed light).
    std::function<bool()> ShownPressed;
    // Frees what the maker made.
    std::function<void()> Free;
    // The handlers its press runs; Enter and Exit only where the press takes the focus.
    std::vector<TPressHandler> Runs;
    // The clicks one plain click counts.
    int ClicksOfAClick = 1;
    // The control's own window, which shows throughout; none for a part of another.
    HWND Window = nullptr;
    // How long what a real press starts (a pressed light) may still play after the release.
    int PlaysOnMs = 0;
};

// A control of the row, made on the form where the stage leaves room.
template <class C>
C* Placed(TForm& form, int width, int height)
{
    auto* control = new C(&form);
    control->SetBounds(20, 20, width, height);
    control->SetParent(&form);
    return control;
}

// The control's centre on the screen.
TPoint ScreenCentreOf(TControl* control);
// The control's own mouse handlers run the row's: OnMouseDown, and OnDblClick where its window
// takes double clicks; answers the handlers its press runs, its click (wired by the table) among them.
std::vector<TPressHandler> WireMouse(TControl* control, TPressHandlers& handlers);
// A control whose press takes the focus: its OnEnter runs the row's, and so does the exit of the
// control that had the focus.
void WireFocus(TWinControl* control, TPressHandlers& handlers, std::vector<TPressHandler>& runs);
// A control pressed at its centre and freed after the row; a windowed one shows throughout.
TPressTarget ControlTarget(TControl* control, std::vector<TPressHandler> runs, std::function<bool()> pressed);

struct TPressable {
    const char* Name;
    std::function<TPressTarget(TForm& form, TPressHandlers& handlers)> Make;
};

// The row's stage: the form the controls go on, an edit that has the focus before each press and a
// button beside them that a later click counts on.
class TPressStage {
public:
    explicit TPressStage(TForm& form);
    // The edit and the button, with room for the row's control beside them.
    TForm& Form() { return FForm; }
    // Runs one row: the control made, the edit focused, the input given, the checks made, and the
    // control freed.
    void Run(const TPressable& pressable, const TPressInput& input);

private:
    void Check(const TPressTarget& target, const TPressHandlers& handlers, const TPressInput& input,
               const std::vector<String>& reported);

    TForm& FForm;
    TEdit* FEdit;
    TButton* FWitness;
    int FWitnessClicks = 0;
};

// A row of a parameterised table: the index of its control and of its input.
using TPressRow = std::tuple<int, int>;

// Every control of the table under every input.
inline auto PressRowsOf(size_t controls)
{
    return ::testing::Combine(::testing::Range(0, static_cast<int>(controls)),
                              ::testing::Range(0, static_cast<int>(PressInputs().size())));
}

// A row's test name: its control's and its input's.
struct TPressRowName {
    const TPressable* Pressables;
    std::string operator()(const ::testing::TestParamInfo<TPressRow>& info) const;
};

// The suite of a kit's table: one form serves every row (destroying a shown window is slow). A
// table's SetUpTestSuite makes the form and hands it to SetUpStage; its TearDownTestSuite calls
// TearDownStage, which frees the stage and the form.
class TPressTableSuite : public ::testing::TestWithParam<TPressRow> {
protected:
    // Shows the form and puts the stage on it.
    static void SetUpStage(TForm* form);
    static void TearDownStage();
    // Runs the test's row over the table's controls.
    void RunRow(const TPressable* pressables);

private:
    static TForm* Form;
    static TPressStage* Stage;
};
