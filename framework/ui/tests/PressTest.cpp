// Presses as a user gives them, on each pressable control of the framework: a click, a double
// click, and a box or an error from each handler a press runs, answered with the button let go in
// the box. Afterwards nothing holds the mouse or is drawn pressed, no click is repeated or lost
// (the next click on another button clicks once), and the focus is where the form has it.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <vector>

#include "Buttons.h"
#include "ComCtrls.h"
#include "ExtCtrls.h"
#include "Forms.h"
#include "StdCtrls.h"
#include "support/GuiTestSupport.h"
#include "support/KeptExceptions.h"

namespace {

// A pressable control: how it is made, where a press lands, the handler its press runs that is
// its click, how many of those a click and a double click run, and whether it shows pressed.
struct TPressable {
    const char* Name;
    std::function<TControl*(TForm*)> Make;
    TPoint (*At)(const TControl&);
    void (*SetClickHandler)(TControl&, TNotifyEvent);
    int ClicksOfAClick;
    int ClicksOfADoubleClick;
    bool (*DrawnPressed)(const TControl&);
    int SettleMs; // what a press set going (a repeat) shows by then
};

void PrintTo(const TPressable& pressable, std::ostream* out) { *out << pressable.Name; }

TPoint Centre(const TControl& c) { return Point(c.Width() / 2, c.Height() / 2); }
// The first item of a list, the first arrow of a bar, the upper half of an up-down.
TPoint TopRow(const TControl& c) { return Point(c.Width() / 2, 8); }
TPoint LeftArrow(const TControl& c) { return Point(6, c.Height() / 2); }
TPoint UpperHalf(const TControl& c) { return Point(c.Width() / 2, c.Height() / 4); }

void SetOnClick(TControl& c, TNotifyEvent e) { c.SetOnClick(e); }
void SetOnChange(TControl& c, TNotifyEvent e) { static_cast<TScrollBar&>(c).SetOnChange(e); }

bool ButtonPushed(const TControl& c)
{
    return SendMessageW(static_cast<const TWinControl&>(c).HandleIfAllocated(), BM_GETSTATE, 0, 0) & BST_PUSHED;
}
bool SpeedButtonPressed(const TControl& c) { return static_cast<const TSpeedButton&>(c).Pressed(); }

template <class T>
T* Placed(TForm* form, int width, int height)
{
    auto* c = new T(form);
    c->SetBounds(200, 20, width, height);
    c->SetParent(form);
    return c;
}

template <class T>
T* Captioned(TForm* form)
{
    T* c = Placed<T>(form, 120, 25);
    c->SetCaption(u"Press");
    return c;
}

const std::vector<TPressable>& Pressables()
{
    static const std::vector<TPressable> rows = {
        {"Button", Captioned<TButton>, Centre, SetOnClick, 1, 2, ButtonPushed, 50},
        {"CheckBox", Captioned<TCheckBox>, Centre, SetOnClick, 1, 2, ButtonPushed, 50},
        {"RadioButton", Captioned<TRadioButton>, Centre, SetOnClick, 1, 1, ButtonPushed, 50},
        {"Edit", [](TForm* f) { return Placed<TEdit>(f, 120, 23); }, Centre, SetOnClick, 1, 2, nullptr, 50},
        {"Memo", [](TForm* f) { return Placed<TMemo>(f, 120, 60); }, Centre, SetOnClick, 1, 2, nullptr, 50},
        {"RichEdit", [](TForm* f) { return Placed<TRichEdit>(f, 120, 60); }, Centre, SetOnClick, 1, 2, nullptr, 50},
        {"ListBox",
         [](TForm* f) {
             auto* list = Placed<TListBox>(f, 120, 60);
             list->Items()->Add(u"One");
             list->Items()->Add(u"Two");
             return list;
         },
         TopRow, SetOnClick, 1, 1, nullptr, 50},
        {"ScrollBar",
         [](TForm* f) {
             auto* bar = Placed<TScrollBar>(f, 120, 17);
             bar->SetPosition(50);
             return bar;
         },
         LeftArrow, SetOnChange, 1, 2, nullptr, 700},
        {"UpDown",
         [](TForm* f) {
             auto* upDown = Placed<TUpDown>(f, 20, 40);
             upDown->SetPosition(50);
             return upDown;
         },
         UpperHalf, SetOnClick, 1, 2, nullptr, 700},
        {"ListView",
         [](TForm* f) {
             auto* view = Placed<TListView>(f, 120, 60);
             view->SetViewStyle(vsList);
             view->Items()->Add()->SetCaption(u"One");
             return view;
         },
         TopRow, SetOnClick, 1, 2, nullptr, 50},
        {"TreeView",
         [](TForm* f) {
             auto* tree = Placed<TTreeView>(f, 120, 60);
             tree->Items()->Add(nullptr, u"One");
             return tree;
         },
         TopRow, SetOnClick, 1, 2, nullptr, 50},
        {"DateTimePicker", [](TForm* f) { return Placed<TDateTimePicker>(f, 120, 23); }, TopRow, SetOnClick, 1, 2,
         nullptr, 50},
        {"SpeedButton", [](TForm* f) { return Placed<TSpeedButton>(f, 40, 25); }, Centre, SetOnClick, 1, 2,
         SpeedButtonPressed, 50},
        {"Panel", [](TForm* f) { return Placed<TPanel>(f, 120, 40); }, Centre, SetOnClick, 1, 2, nullptr, 50},
        {"Image", [](TForm* f) { return Placed<TImage>(f, 40, 40); }, Centre, SetOnClick, 1, 2, nullptr, 50},
    };
    return rows;
}

enum class THandler { MouseDown, DblClick, Click, Enter, Exit };

const char* NameOf(THandler h)
{
    static const char* const names[] = {"OnMouseDown", "OnDblClick", "OnClick", "OnEnter", "OnExit"};
    return names[static_cast<int>(h)];
}

void CALLBACK ReleaseHeldButton(HWND, UINT, UINT_PTR id, DWORD)
{
    KillTimer(nullptr, id);
    LetRealLeftButtonUp();
}

// A real press where the pointer is, let go after a while unless something let it go before. The
// release comes from a timer, so that it also ends a press that runs a loop of its own (a scroll
// bar's) before the button going down returns.
void RealPress(int releaseAfterMs)
{
    SetTimer(nullptr, 0, static_cast<UINT>(releaseAfterMs), ReleaseHeldButton);
    RealLeftButton(true);
    PumpUntil([] { return GetAsyncKeyState(VK_LBUTTON) >= 0; });
}

void RealClick() { RealPress(30); }

class PressTable : public ::testing::TestWithParam<TPressable> {
protected:
    static void SetUpTestSuite()
    {
        Form = new TForm(Application);
        Form->SetBounds(40, 40, 420, 200);
        Before = Placed<TEdit>(Form, 120, 23);
        Before->SetLeft(20);
        Other = Captioned<TButton>(Form);
        Other->SetBounds(20, 120, 120, 25);
        ASSERT_TRUE(ShowActive(Form));
    }
    static void TearDownTestSuite()
    {
        delete Form;
        Form = nullptr;
    }
    void SetUp() override { Other->SetOnClick([this](TObject*) { ++OtherClicks; }); }
    void TearDown() override
    {
        delete Pressed;
        Before->SetOnExit({});
        SetCursorPos(0, 0);
    }
    // A new control, the focus on the edit beside it, and nothing counted yet.
    void Start()
    {
        delete Pressed;
        Pressed = GetParam().Make(Form);
        GetParam().SetClickHandler(*Pressed, [this](TObject*) { ++Clicks; });
        Before->SetOnExit([this](TObject*) { ++Exits; });
        Before->SetFocus();
        ASSERT_TRUE(PumpUntil([] { return FocusedControl() == Before; }));
        Clicks = OtherClicks = Exits = 0;
        RealPointTo(Pressed, GetParam().At(*Pressed));
    }
    // What a user sees after the press: nothing holds the mouse or shows pressed, the focus is where
    // the form has it, and a click on another button clicks it once and moves the focus there,
    // leaving the edit (its exit runs then only when the edit still had the focus, and shows nothing:
    // the press that would have moved the focus is over).
    void ExpectNothingLeft()
    {
        Before->SetOnExit([this](TObject*) { ++Exits; });
        PumpFor(GetParam().SettleMs);
        EXPECT_EQ(GetCapture(), nullptr);
        EXPECT_EQ(CaptureControl(), nullptr);
        if (GetParam().DrawnPressed) {
            EXPECT_FALSE(GetParam().DrawnPressed(*Pressed)) << "drawn pressed";
        }
        EXPECT_EQ(FocusedControl(), Form->ActiveControl());
        const int exitsBefore = Exits + (FocusedControl() == Before ? 1 : 0);
        const int clicksBefore = Clicks;
        RealClickAt(Other);
        EXPECT_EQ(OtherClicks, 1) << "the next click";
        EXPECT_EQ(Clicks, clicksBefore) << "a click of the control repeated";
        EXPECT_EQ(FocusedControl(), Other);
        EXPECT_EQ(Form->ActiveControl(), Other);
        EXPECT_EQ(Exits, exitsBefore) << "the edit's exit";
    }
    // Sets the handler to run what; the edit's exit runs it only the first time.
    void SetHandler(THandler handler, const std::function<void()>& what)
    {
        switch (handler) {
        case THandler::MouseDown:
            Pressed->SetOnMouseDown([what](TObject*, TMouseButton, TShiftState, int, int) { what(); });
            break;
        case THandler::DblClick: Pressed->SetOnDblClick([what](TObject*) { what(); }); break;
        case THandler::Click:
            GetParam().SetClickHandler(*Pressed, [this, what](TObject*) {
                ++Clicks;
                what();
            });
            break;
        case THandler::Enter: static_cast<TWinControl*>(Pressed)->SetOnEnter([what](TObject*) { what(); }); break;
        case THandler::Exit:
            Before->SetOnExit([this, what](TObject*) {
                if (++Exits == 1)
                    what();
            });
            break;
        }
    }
    // The clicks counted once the handler ran what: none for a press that did not begin, the first
    // click's when the double click's handler ran it, as many as without it otherwise.
    int ClicksAfter(THandler handler, bool ran) const
    {
        switch (handler) {
        case THandler::MouseDown: return 0;
        case THandler::DblClick: return ran ? GetParam().ClicksOfAClick : GetParam().ClicksOfADoubleClick;
        default: return GetParam().ClicksOfAClick;
        }
    }
    // Each handler a press runs in turn shows a box, let go of in the box, or raises: the press ends
    // there. Whether a focus change ends a press that has not begun is the control's own affair.
    void ExpectEachHandlerEndsThePress(const std::function<void()>& what)
    {
        for (THandler handler :
             {THandler::MouseDown, THandler::DblClick, THandler::Click, THandler::Enter, THandler::Exit}) {
            SCOPED_TRACE(NameOf(handler));
            Start();
            if (handler == THandler::Enter && !dynamic_cast<TWinControl*>(Pressed))
                continue;
            bool ran = false;
            SetHandler(handler, [&] {
                ran = true;
                what();
            });
            if (handler == THandler::DblClick)
                RealClick();
            RealPress(300);
            if (handler != THandler::Enter && handler != THandler::Exit) {
                EXPECT_EQ(Clicks, ClicksAfter(handler, ran));
            }
            ExpectNothingLeft();
        }
    }

    static TForm* Form;
    static TEdit* Before;
    static TButton* Other;
    TControl* Pressed = nullptr;
    int Clicks = 0, OtherClicks = 0, Exits = 0;
};

TForm* PressTable::Form = nullptr;
TEdit* PressTable::Before = nullptr;
TButton* PressTable::Other = nullptr;

TEST_P(PressTable, AClickClicksOnce)
{
    Start();
    RealClick();
    PumpFor(GetParam().SettleMs);
    EXPECT_EQ(Clicks, GetParam().ClicksOfAClick);
    ExpectNothingLeft();
}

TEST_P(PressTable, ADoubleClickClicksAsOftenAsPressed)
{
    Start();
    RealClick();
    RealClick();
    PumpFor(GetParam().SettleMs);
    EXPECT_EQ(Clicks, GetParam().ClicksOfADoubleClick);
    ExpectNothingLeft();
}

TEST_P(PressTable, ABoxFromAHandlerOfThePressEndsIt)
{
    TMessageBoxAnswerer answerer;
    TReleaseInBox release;
    ExpectEachHandlerEndsThePress([] { MessageBoxW(GetActiveWindow(), L"Pressed", L"Box", MB_OK); });
}

TEST_P(PressTable, AnErrorFromAHandlerOfThePressEndsIt)
{
    TKeptExceptions kept;
    ExpectEachHandlerEndsThePress([] { throw Exception(u"Refused"); });
}

INSTANTIATE_TEST_SUITE_P(Framework, PressTable, ::testing::ValuesIn(Pressables()),
                         [](const ::testing::TestParamInfo<TPressable>& info) { return info.param.Name; });

} // namespace
