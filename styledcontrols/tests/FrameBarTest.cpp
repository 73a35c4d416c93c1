// The frame bar: the stack of buttons and open frames, opening and closing by click and by code
// with their events, the veto that keeps a frame, a frame freed by its owner, hidden items, a
// hidden bar, the wheel, the slide's duration and the button font of a form read on the screen.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Forms.h"
#include "GuardHeap.h"
#include "GuiTestSupport.h"
#include "KitTestSupport.h"
#include "scFontBoxes.h"
#include "scFrameBar.h"

namespace {

class FrameBarTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        Form = new TForm(Application);
        Form->SetBounds(60, 60, 360, 420);
        ASSERT_TRUE(ShowActive(Form));
    }
    static void TearDownTestSuite()
    {
        delete Form;
        Form = nullptr;
    }
    void SetUp() override
    {
        Bar = new TscFrameBar(Form);
        Bar->SetBounds(10, 10, 240, 340);
        Bar->SetBorderStyle(bsNone);
        Bar->SetAnimation(false);
        Bar->SetParent(Form);
    }
    void TearDown() override { delete Bar; }

    // Items whose frames are 100 pixels high, made on demand and logged.
    void AddItems(int count)
    {
        for (int i = 0; i < count; ++i) {
            TscFrameBarItem* item = Bar->Items()->Add();
            item->SetCaption(u"Item " + IntToStr(i));
            item->SetOnFrameCreate([this, i](TObject*, TFrame*& frame) {
                frame = new TFrame(Form);
                frame->SetHeight(100);
                Log.push_back("create " + std::to_string(i));
            });
            item->SetOnFrameShow([this, i](TObject*) { Log.push_back("show " + std::to_string(i)); });
            item->SetOnFrameClose([this, i](TObject*) { Log.push_back("close " + std::to_string(i)); });
            item->SetOnClick([this, i](TObject*) { Log.push_back("click " + std::to_string(i)); });
        }
        Bar->SetOnFrameChanging([this](TObject*, TscFrameBarItem* item) {
            Log.push_back("changing " + std::to_string(item->Index()));
        });
        Bar->SetOnFrameChange([this](TObject*, TscFrameBarItem* item) {
            Log.push_back("change " + std::to_string(item->Index()));
        });
    }
    TscFrameBarItem* Item(int index) { return Bar->Items()->Items(index); }
    void Click(int index)
    {
        TscFrameBarItemButton* button = Item(index)->FrameButton;
        button->OnClick()(button);
    }

    static TForm* Form;
    TscFrameBar* Bar = nullptr;
    std::vector<std::string> Log;
};

TForm* FrameBarTest::Form = nullptr;

} // namespace

TEST_F(FrameBarTest, ButtonsStackWithTheOpenFrameUnderItsButton)
{
    AddItems(3);
    Bar->OpenFrame(1);
    EXPECT_EQ(Item(0)->FrameButton->BoundsRect(), Rect(2, 2, 238, 27));
    EXPECT_EQ(Item(1)->FrameButton->Top(), 27);
    EXPECT_EQ(Item(2)->FrameButton->Top(), 152);
    ASSERT_NE(Item(1)->Frame, nullptr);
    EXPECT_EQ(Item(1)->Frame->BoundsRect(), Rect(2, 52, 238, 152));
    EXPECT_TRUE(Item(1)->Frame->Visible());
    EXPECT_EQ(Bar->VertScrollBar()->Range(), 179);
    EXPECT_EQ(Bar->ActiveFrameIndex(), 1);
    EXPECT_EQ(Log, (std::vector<std::string>{"create 1", "change 1", "show 1"}));

    // Closing frees the frame and gives the room back.
    Log.clear();
    Bar->CloseFrame(1);
    EXPECT_EQ(Item(1)->Frame, nullptr);
    EXPECT_EQ(Item(2)->FrameButton->Top(), 52);
    EXPECT_EQ(Log, std::vector<std::string>{"close 1"});
    EXPECT_THROW(Bar->CloseFrame(5), EListError);
}

// A frame handler that fails (its frame's resource missing, say) leaves the bar drawn and laid out
// again at the next opening.
TEST_F(FrameBarTest, AFrameThatFailsToBeMadeLeavesTheBarDrawnAndLaidOutAgain)
{
    AddItems(2);
    bool fail = true;
    Item(0)->SetOnFrameCreate([&](TObject*, TFrame*&) {
        if (std::exchange(fail, false))
            throw Exception(u"No frame");
    });
    EXPECT_THROW(Bar->OpenFrame(0), Exception);
    EXPECT_TRUE(IsWindowVisible(Bar->Handle()));
    Bar->OpenFrame(1);
    ASSERT_NE(Item(1)->Frame, nullptr);
    EXPECT_EQ(Item(1)->Frame->Top(), 52);
}

TEST_F(FrameBarTest, ButtonClicksOpenAndCloseWithTheirEvents)
{
    AddItems(3);
    Bar->SetCanOpenAll(false);
    Click(0);
    EXPECT_EQ(Item(0)->FrameState, scfsFrameOpened);
    Log.clear();
    // Opening another closes the open one; its close notice comes last.
    Click(2);
    EXPECT_EQ(Log, (std::vector<std::string>{"click 2", "changing 2", "create 2", "change 2", "show 2", "close 0"}));
    EXPECT_EQ(Item(0)->FrameState, scfsFrameClosed);
    EXPECT_EQ(Item(0)->Frame, nullptr);
    EXPECT_EQ(Item(2)->FrameState, scfsFrameOpened);

    // The open one may not be closed: only its click and the question.
    Bar->SetCanCloseAll(false);
    Log.clear();
    Click(2);
    EXPECT_EQ(Log, (std::vector<std::string>{"click 2", "changing 2"}));
    EXPECT_EQ(Item(2)->FrameState, scfsFrameOpened);

    // A frozen item only reports the click.
    Item(1)->SetFreezeState(true);
    Log.clear();
    Click(1);
    EXPECT_EQ(Log, std::vector<std::string>{"click 1"});
    EXPECT_EQ(Item(1)->FrameState, scfsFrameClosed);
}

// An item that makes no frame opens and closes by its button, also when frames slide.
TEST_F(FrameBarTest, AnItemWithoutAFrameOpensAndClosesByItsButton)
{
    AddItems(1);
    Item(0)->SetOnFrameCreate(nullptr);
    for (bool animation : {false, true}) {
        SCOPED_TRACE(animation);
        Bar->SetAnimation(animation);
        Log.clear();
        Click(0);
        EXPECT_EQ(Item(0)->FrameState, scfsFrameOpened);
        EXPECT_EQ(Bar->ActiveFrameIndex(), 0);
        Click(0);
        EXPECT_EQ(Item(0)->FrameState, scfsFrameClosed);
        EXPECT_EQ(Log, (std::vector<std::string>{"click 0", "changing 0", "show 0", "click 0", "changing 0", "close 0"}));
    }
}

TEST_F(FrameBarTest, AKeptFrameHidesAndIsUsedAgain)
{
    AddItems(2);
    Item(0)->SetOnFrameDestroy([](TObject*, TFrame*&, bool& canDestroy) { canDestroy = false; });
    Click(0);
    TFrame* frame = Item(0)->Frame;
    ASSERT_NE(frame, nullptr);
    Click(0);
    EXPECT_EQ(Item(0)->Frame, frame);
    EXPECT_FALSE(frame->Visible());
    Log.clear();
    Click(0);
    EXPECT_EQ(Log, (std::vector<std::string>{"click 0", "changing 0", "show 0"})); // no create, no change
    EXPECT_TRUE(frame->Visible());
}

TEST_F(FrameBarTest, AHiddenItemTakesItsButtonAndItsOpenFrameAway)
{
    AddItems(3);
    Bar->OpenFrame(0);
    TFrame* frame = Item(0)->Frame;
    ASSERT_NE(frame, nullptr);
    Item(0)->SetVisible(false);
    EXPECT_EQ(Item(0)->FrameButton->Parent(), nullptr);
    EXPECT_FALSE(frame->Visible()); // not left over the others
    EXPECT_EQ(Item(1)->FrameButton->Top(), 2);
    Item(0)->SetVisible(true);
    EXPECT_TRUE(frame->Visible());
    EXPECT_EQ(Item(1)->FrameButton->Top(), 127);
}

// Switching drawing on again after a layout pass shows a hidden window: a bar hidden before the
// program changes its items, or by a frame handler in the middle of a pass, stays hidden, and
// shows and draws again when it is shown.
TEST_F(FrameBarTest, AHiddenBarWhoseItemsChangeStaysHidden)
{
    AddItems(3);
    ASSERT_TRUE(Bar->HandleAllocated());
    bool hideInHandler = false;
    Item(2)->SetOnFrameCreate([&](TObject*, TFrame*& frame) {
        frame = new TFrame(Form);
        frame->SetHeight(100);
        if (hideInHandler)
            Bar->SetVisible(false);
    });
    const struct {
        const char* Name;
        std::function<void()> Change;
    } changes[] = {
        {"a frame opened", [&] { Bar->OpenFrame(1); }},
        {"an item added", [&] { Bar->Items()->Add()->SetCaption(u"Added"); }},
        {"an item hidden", [&] { Item(0)->SetVisible(false); }},
        {"the button height", [&] { Bar->SetButonHeight(30); }},
        {"a frame whose handler hides the bar", [&] {
             Bar->SetVisible(true);
             hideInHandler = true;
             Bar->OpenFrame(2);
         }},
    };
    Bar->SetVisible(false);
    for (const auto& c : changes) {
        SCOPED_TRACE(c.Name);
        c.Change();
        EXPECT_FALSE(Bar->Visible());
        EXPECT_FALSE(IsWindowVisible(Bar->Handle()));
    }
    Bar->SetVisible(true);
    EXPECT_TRUE(IsWindowVisible(Bar->Handle()));
    EXPECT_EQ(Item(1)->FrameButton->Top(), 2);
}

TEST_F(FrameBarTest, AnOpenFrameFreedByItsOwnerIsForgottenNotLaidOutNorFreedAgain)
{
    TGuardHeap guard;
    AddItems(2);
    Bar->OpenFrame(0);
    TFrame* frame = Item(0)->Frame;
    ASSERT_NE(frame, nullptr);
    delete frame; // by the form, its owner
    EXPECT_EQ(Item(0)->Frame, nullptr);
    Bar->SetWidth(Bar->Width() + 20);
    Bar->Items()->Delete(0);
    EXPECT_EQ(Item(0)->FrameButton->Top(), 2);
}

namespace {

// A handler of the bar or of an item that frees the bar or the first item, and what starts it.
struct TFreeingHandlerCase {
    const char* Name;
    std::function<void(TscFrameBar* bar, const std::function<void()>& free)> Run;
};

const TFreeingHandlerCase FreeingHandlerCases[] = {
    {"OnClick",
     [](TscFrameBar* bar, const std::function<void()>& free) {
         bar->Items()->Items(0)->SetOnClick([free](TObject*) { free(); });
         bar->Items()->Items(0)->FrameButton->OnClick()(bar->Items()->Items(0)->FrameButton);
     }},
    {"OnFrameChanging",
     [](TscFrameBar* bar, const std::function<void()>& free) {
         bar->SetOnFrameChanging([free](TObject*, TscFrameBarItem*) { free(); });
         bar->Items()->Items(0)->FrameButton->OnClick()(bar->Items()->Items(0)->FrameButton);
     }},
    {"OnFrameCreate",
     [](TscFrameBar* bar, const std::function<void()>& free) {
         bar->Items()->Items(0)->SetOnFrameCreate([free](TObject*, TFrame*&) { free(); });
         bar->OpenFrame(0);
     }},
    {"OnFrameChange",
     [](TscFrameBar* bar, const std::function<void()>& free) {
         bar->SetOnFrameChange([free](TObject*, TscFrameBarItem*) { free(); });
         bar->OpenFrame(0);
     }},
    {"OnFrameDestroy",
     [](TscFrameBar* bar, const std::function<void()>& free) {
         bar->OpenFrame(0);
         bar->Items()->Items(0)->SetOnFrameDestroy([free](TObject*, TFrame*&, bool&) { free(); });
         bar->CloseFrame(0);
     }},
    {"OnFrameShow after a click",
     [](TscFrameBar* bar, const std::function<void()>& free) {
         bar->Items()->Items(0)->SetOnFrameShow([free](TObject*) { free(); });
         bar->Items()->Items(0)->FrameButton->OnClick()(bar->Items()->Items(0)->FrameButton);
     }},
    {"OnFrameShow of OpenFrame",
     [](TscFrameBar* bar, const std::function<void()>& free) {
         bar->Items()->Items(0)->SetOnFrameShow([free](TObject*) { free(); });
         bar->OpenFrame(0);
     }},
    {"OnFrameClose of the item another one shuts",
     [](TscFrameBar* bar, const std::function<void()>& free) {
         bar->SetCanOpenAll(false);
         bar->OpenFrame(1);
         bar->Items()->Items(1)->SetOnFrameClose([free](TObject*) { free(); });
         bar->Items()->Items(0)->FrameButton->OnClick()(bar->Items()->Items(0)->FrameButton);
     }},
};

} // namespace

TEST_F(FrameBarTest, AHandlerThatFreesItsItemOrTheBarEndsTheBarsWorkThere)
{
    delete Bar;
    Bar = nullptr;
    for (const TFreeingHandlerCase& row : FreeingHandlerCases)
        for (const bool freeBar : {false, true}) {
            SCOPED_TRACE(std::string(row.Name) + (freeBar ? ": the bar" : ": the item"));
            TGuardHeap guard;
            SetUp();
            AddItems(2);
            // Read from the handler before it goes with its item or bar.
            TscFrameBar** const slot = &Bar;
            row.Run(Bar, [slot, freeBar] {
                if (freeBar) {
                    TscFrameBar* going = *slot;
                    *slot = nullptr;
                    delete going;
                } else {
                    (*slot)->Items()->Delete(0);
                }
            });
            if (Bar) {
                EXPECT_EQ(Bar->Items()->Count(), 1);
                EXPECT_EQ(Item(0)->FrameState, scfsFrameClosed);
            }
            delete Bar;
            Bar = nullptr;
        }
}

TEST_F(FrameBarTest, AFrameItsOwnHandlerFreesIsNotTouchedAgain)
{
    TGuardHeap guard;
    AddItems(2);
    Bar->SetOnFrameChange([this](TObject*, TscFrameBarItem* item) {
        if (item->Index() == 1)
            delete item->Frame;
    });
    Bar->OpenFrame(1);
    EXPECT_EQ(Item(1)->Frame, nullptr);
    EXPECT_EQ(Item(1)->FrameState, scfsFrameOpened);

    Bar->OpenFrame(0);
    Item(0)->SetOnFrameDestroy([](TObject*, TFrame*& frame, bool&) { delete frame; });
    Bar->CloseFrame(0);
    EXPECT_EQ(Item(0)->Frame, nullptr);
    EXPECT_EQ(Item(0)->FrameState, scfsFrameClosed);
    EXPECT_EQ(Item(1)->FrameButton->Top(), 27);
}

namespace {

// Runs a freeing action from the click of a control inside a frame (a method: a bound lambda
// would go with the control it runs in).
struct TFrameContentFreer : TObject {
    std::function<void()> Free;
    int Calls = 0;
    void Click(TObject*)
    {
        ++Calls;
        Free();
    }
};

} // namespace

// The frame's own controls run handlers as the bar places it: here a font box inside it, whose
// face is not installed, tells of the loss as the frame's window is made.
TEST_F(FrameBarTest, AFrameItsOwnControlsFreeAsItIsPlacedEndsThePlacing)
{
    delete Bar;
    Bar = nullptr;
    for (const char* freed : {"the frame", "its item", "the bar"}) {
        SCOPED_TRACE(freed);
        const std::string what = freed;
        TGuardHeap guard;
        SetUp();
        AddItems(2);
        TFrameContentFreer freer;
        TFrame* made = nullptr;
        Item(0)->SetOnFrameCreate([&](TObject*, TFrame*& frame) {
            frame = made = new TFrame(Form);
            frame->SetHeight(100);
            auto* box = new TscFontListBox(frame);
            box->SetOptions({foOEMFontsOnly, foAnsiOnly});
            box->SetFontName(u"No Such Face");
            box->SetParent(frame);
            box->SetOnClick(MakeHandler<&TFrameContentFreer::Click>(&freer));
        });
        freer.Free = [&] {
            if (what == "the frame") {
                delete made;
            } else if (what == "its item") {
                Bar->Items()->Delete(0);
            } else {
                delete Bar;
                Bar = nullptr;
            }
        };
        Bar->OpenFrame(0);
        EXPECT_EQ(freer.Calls, 1);
        if (what == "the frame") {
            EXPECT_EQ(Item(0)->Frame, nullptr);
        } else if (what == "its item") {
            EXPECT_EQ(Bar->Items()->Count(), 1);
        } else {
            delete made; // the form owns it
        }
        delete Bar;
        Bar = nullptr;
    }
}

TEST_F(FrameBarTest, TheWheelScrollsByOneButtonHeight)
{
    AddItems(3);
    Bar->OpenAllFrames();
    ASSERT_GT(Bar->VertScrollBar()->Range(), Bar->ClientHeight());
    const auto wheel = [&](short delta) { SendMessageW(Bar->Handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(delta)), 0); };
    wheel(-WHEEL_DELTA);
    EXPECT_EQ(Bar->VertScrollBar()->Position(), 0); // without MouseWheelSupport nothing moves
    Bar->SetMouseWheelSupport(true);
    wheel(-WHEEL_DELTA);
    EXPECT_EQ(Bar->VertScrollBar()->Position(), 25);
    wheel(WHEEL_DELTA);
    EXPECT_EQ(Bar->VertScrollBar()->Position(), 0);
}

namespace {

// A frame that notes where each placing puts its top.
class TSlideFrame : public TFrame {
public:
    using TFrame::TFrame;
    void SetBounds(int left, int top, int width, int height) override
    {
        Tops.push_back(top);
        TFrame::SetBounds(left, top, width, height);
    }
    std::vector<int> Tops;
};

} // namespace

TEST_F(FrameBarTest, TheSlideRunsSevenStepsBeforeTheClickReturns)
{
    AddItems(2);
    TSlideFrame* slide = nullptr;
    Item(0)->SetOnFrameCreate([&](TObject*, TFrame*& frame) {
        slide = new TSlideFrame(Form);
        slide->SetHeight(100);
        slide->Tops.clear();
        frame = slide;
    });
    Bar->SetAnimation(true);
    Click(0);
    // Before the click returns, the frame's bottom slides out under its button (which ends at 27)
    // in seven steps: 0, 1/6 ... 6/6 of its 100 pixels (after where it stood when made).
    ASSERT_NE(slide, nullptr);
    std::vector<int> shown;
    for (int top : slide->Tops)
        if (shown.empty() || shown.back() != top + 100 - 27)
            shown.push_back(top + 100 - 27);
    ASSERT_GE(shown.size(), 7u);
    EXPECT_EQ(std::vector<int>(shown.end() - 7, shown.end()), (std::vector<int>{0, 17, 33, 50, 67, 83, 100}));
    EXPECT_EQ(Item(0)->FrameState, scfsFrameOpened);
    EXPECT_EQ(Item(0)->Frame->BoundsRect(), Rect(2, 27, 238, 127));
}

namespace {

class TFrameBarFontsForm : public TForm {
    TAVIN_CLASS(TFrameBarFontsForm, TForm)
public:
    using TForm::TForm;
};

} // namespace

// A form designed at 96 DPI and read on the screen takes its scale once: the item buttons write
// at the size of the form's font (both 8 points at 96 DPI), whether the form names the bar's
// button font or not.
TEST(FrameBarFontTest, AFormReadOnTheScreenScalesTheButtonFontOnceWithTheForm)
{
    RegisterClass(TFrameBarFontsForm::StaticClass());
    for (const char* buttonFont : {"", "    ButtonFont.Height = -11\n"}) {
        SCOPED_TRACE(*buttonFont ? "the form names the button font" : "the button font by default");
        SetFormTexts({{u"TFrameBarFontsForm", std::string("object FrameBarFontsForm: TFrameBarFontsForm\n"
                                                           "  PixelsPerInch = 96\n"
                                                           "  Font.Height = -11\n"
                                                           "  object Bar: TscFrameBar\n") +
                                                   buttonFont +
                                                   "    Items = <\n      item\n        Caption = 'A'\n      end>\n"
                                                   "  end\nend\n"}});
        std::unique_ptr<TFrameBarFontsForm> form(CreateForm<TFrameBarFontsForm>(nullptr));
        auto* bar = static_cast<TscFrameBar*>(form->FindComponent(u"Bar"));
        EXPECT_NEAR(bar->Items()->Items(0)->FrameButton->Font()->Height(), form->Font()->Height(), 1);
    }
}
