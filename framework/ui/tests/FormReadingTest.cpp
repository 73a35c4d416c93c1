// Forms read from their text as a program reads them (CreateForm): members read in any order keep
// their values, a form shows once whole, OnDestroy runs while what OnCreate made lives, on every
// path a form is freed, and a form that fails to read reports its error, shows nothing and leaves
// nothing behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "ComCtrls.h"
#include "Forms.h"
#include "StdCtrls.h"
#include "support/GuardHeap.h"
#include "support/GuiTestSupport.h"
#include "support/ReadOrderRows.h"

namespace {

TEST(FormReadOrder, ListsKeepTheSelectionTheTextGives)
{
    for (const char16_t* list : {u"TListBox", u"TComboBox"})
        ExpectSelectionKeptInEveryOrder(list);
}

TEST(FormReadOrder, AnExtendedComboBoxKeepsTheSelectionTheTextGives)
{
    const char* const items = "ItemsEx = <\n item\n Caption = 'a'\n end\n item\n Caption = 'b'\n end>\n";
    // In the second text the index 1 is read while the list is still empty, so it has to be kept
    // until the items arrive and not be dropped as out of range.
    for (const std::string& lines : {std::string(items) + "ItemIndex = 1\n", "ItemIndex = 1\n" + std::string(items)}) {
        TReadBackFormPtr form = ReadBackForm(FormHolding(u"TComboBoxEx", lines));
        auto* box = static_cast<TComboBoxEx*>(form->FindComponent(u"C"));
        EXPECT_EQ(box->ItemIndex(), 1) << lines;
        // Checked on both sides of creating the window, as the selection must also survive being
        // handed from the object to the native control.
        box->HandleNeeded();
        EXPECT_EQ(box->ItemIndex(), 1) << lines;
    }
}

TEST(FormReadOrder, RangesKeepTheValuesTheTextGives)
{
    ExpectRangeKeptInEveryOrder(u"TScrollBar", u"Scroll bar property out of range");
    ExpectRangeKeptInEveryOrder(u"TProgressBar", nullptr);
}

TEST(FormReadOrder, AScrollBoxKeepsItsScrollPositionWithinTheRangeTheTextGives)
{
    const std::string range = "HorzScrollBar.Range = 500\n", position = "HorzScrollBar.Position = 100\n";
    // Automatic scrolling would work the range out from the controls in the box, of which there
    // are none, and put that in place of the 500 from the text.
    const std::string box = "Width = 200\nHeight = 100\nAutoScroll = False\n";
    // A range of 500 in a box 200 wide leaves room for position 100. Read first, that position
    // lies beyond the range known so far, so cutting it at once would lose it.
    for (const std::string& lines : {box + range + position, box + position + range}) {
        TReadBackFormPtr form = ReadBackForm(FormHolding(u"TScrollBox", lines));
        auto* scrollBox = static_cast<TScrollBox*>(form->FindComponent(u"C"));
        EXPECT_EQ(scrollBox->HorzScrollBar()->Position(), 100) << lines;
    }
}

// Each sibling read takes its place among those read before it: one written ahead of a sibling
// read later must still end at its own place.
TEST(FormReadOrder, SiblingsKeepTheTabOrderTheTextGivesInEveryOrder)
{
    // Starts in ascending order, so next_permutation passes through all six orders before it
    // reports that none is left. For {2, 0, 1}, P0 is read first and alone, yet must end at place
    // 2 behind two edits that do not exist yet.
    std::vector<int> order = {0, 1, 2};
    do {
        std::string text = "object F: TReadBackForm\n";
        for (size_t i = 0; i < order.size(); ++i)
            text += "  object P" + std::to_string(i) + ": TEdit\n    TabOrder = " + std::to_string(order[i]) + "\n  end\n";
        TReadBackFormPtr form = ReadBackForm(text + "end\n");
        for (size_t i = 0; i < order.size(); ++i)
            EXPECT_EQ(static_cast<TWinControl*>(form->FindComponent(u"P" + IntToStr(static_cast<int>(i))))->TabOrder(), order[i])
                << "P" << i << " of " << order[0] << order[1] << order[2];
    } while (std::ranges::next_permutation(order).found);
}

// A text that raises half way into a form the program holds still places what it read, and the
// places it gave do not come back over the program's own at the next text read into the form.
TEST(FormReadOrder, ARaisingReadLeavesNoPlaceBehindForTheNextRead)
{
    TGuardHeap guard;
    TReadBackFormPtr form(new TReadBackForm(nullptr));
    // Reads into the form the test already holds, so a second text adds to what the first one left
    // there.
    const auto read = [&](const std::string& text) {
        ReadComponentResource(TBytes(text.begin(), text.end()), form.get());
    };
    const auto place = [&](const char16_t* name) {
        return static_cast<TWinControl*>(form->FindComponent(name))->TabOrder();
    };
    // A, B and C ask for places 2, 1 and 0, the reverse of their order in the text, and then the
    // unknown property of X raises. The places must be settled on the way out, not only at a
    // normal end.
    EXPECT_THROW(read("object F: TReadBackForm\n object A: TEdit\n TabOrder = 2\n end\n"
                      " object B: TEdit\n TabOrder = 1\n end\n object C: TEdit\n TabOrder = 0\n end\n"
                      " object X: TEdit\n Txt = 'x'\n end\nend\n"),
                 EReadError);
    EXPECT_EQ(place(u"C"), 0);
    EXPECT_EQ(place(u"B"), 1);
    EXPECT_EQ(place(u"A"), 2);
    // The program's own change: the order becomes A, C, B. If the places from the failed text were
    // still waiting, the next read would move A back to 2.
    static_cast<TWinControl*>(form->FindComponent(u"A"))->SetTabOrder(0);
    read("object F: TReadBackForm\n object D: TEdit\n TabOrder = 3\n end\nend\n");
    EXPECT_EQ(place(u"A"), 0);
    EXPECT_EQ(place(u"C"), 1);
    EXPECT_EQ(place(u"B"), 2);
    EXPECT_EQ(place(u"D"), 3);
}

// What a program's code checks as it sets a scroll bar's values stays as it was.
TEST(FormReadOrder, AScrollBarSetInCodeStillRefusesAMaximumBelowItsMinimum)
{
    TScrollBar bar(nullptr);
    // Refused because the maximum of a new bar is below 200; raising the maximum first makes the
    // same call valid.
    EXPECT_THROW(bar.SetMin(200), EInvalidOperation);
    bar.SetMax(300);
    bar.SetMin(200);
    // 50 is below the minimum, so the position is moved up to 200 and nothing is raised.
    bar.SetPosition(50);
    EXPECT_EQ(bar.Position(), 200);
}

// ---- A form's life: OnCreate, OnDestroy ------------------------------------------------------

std::vector<std::string> GEvents;

// A member made by OnCreate and used by OnDestroy, as a program's form has.
class TMemberForm : public TForm {
    TAVIN_PUBLISHED_CLASS(TMemberForm, TForm)
public:
    using TForm::TForm;
    // Records the event after the member is made, so "create" in GEvents means that OnDestroy has
    // something to find.
    void FormCreate(TObject*)
    {
        FMember = std::make_unique<TStringList>();
        GEvents.push_back("create");
    }
    // Does the whole of FormCreate before throwing, so the failing case still leaves a "create"
    // event and a member to clean up.
    void FormCreateFailing(TObject* sender)
    {
        FormCreate(sender);
        throw Exception(u"OnCreate failed");
    }
    // Looks at the member at the moment of the call. Members go with the destructor of
    // TMemberForm, so OnDestroy has to run before that destructor does.
    void FormDestroy(TObject*) { GEvents.push_back(FMember ? "destroy, the member alive" : "destroy, the member gone"); }
    void FormShow(TObject*) { GEvents.push_back("show"); }

private:
    std::unique_ptr<TStringList> FMember;
};

// Makes the methods known by name, which is how "OnCreate = FormCreate" in a form's text finds its
// method.
TAVIN_PUBLISHED(TMemberForm)
{
    TAVIN_METHOD(FormCreate);
    TAVIN_METHOD(FormCreateFailing);
    TAVIN_METHOD(FormDestroy);
    TAVIN_METHOD(FormShow);
}

// Has no Visible and no OnShow, so a form made from it adds just its create and destroy events.
const char* const MemberFormText = "object F: TMemberForm\n OnCreate = FormCreate\n OnDestroy = FormDestroy\nend\n";

TEST(FormLife, OnDestroyRunsWhileWhatOnCreateMadeLivesOnEveryPathAFormIsFreed)
{
    struct TPath {
        const char* Name;
        // Each row uses either the form or the owner and has to leave the form freed.
        void (*Free)(TMemberForm* form, std::unique_ptr<TComponent>& owner);
    };
    const TPath paths[] = {
        {"Free", [](TMemberForm* form, std::unique_ptr<TComponent>&) { form->Free(); }},
        {"its owner", [](TMemberForm*, std::unique_ptr<TComponent>& owner) { owner.reset(); }},
        {"read again, then Free",
         [](TMemberForm* form, std::unique_ptr<TComponent>&) {
             // This text names no handlers. Reading it must keep the OnDestroy set by the first
             // text and must not run OnCreate a second time.
             const std::string again = "object F: TMemberForm\n Caption = 'again'\nend\n";
             ReadComponentResource(TBytes(again.begin(), again.end()), form);
             form->Free();
         }},
        {"a holder that frees it",
         [](TMemberForm* form, std::unique_ptr<TComponent>&) {
             const std::unique_ptr<TMemberForm, TFreeComponent> holder(form);
         }},
        {"Release",
         [](TMemberForm* form, std::unique_ptr<TComponent>&) {
             // Release does not free the form during the call, so messages are pumped until the
             // second event, the destroy, has come.
             form->Release();
             PumpUntil([] { return GEvents.size() == 2; });
         }},
        {"closed with caFree",
         [](TMemberForm* form, std::unique_ptr<TComponent>&) {
             // Closing a form does not by itself free it; the handler has to ask for that with
             // caFree.
             form->SetOnClose([](TObject*, TCloseAction& action) { action = caFree; });
             form->Close();
             PumpUntil([] { return GEvents.size() == 2; });
         }},
    };
    SetFormTexts({{u"TMemberForm", MemberFormText}});
    for (const TPath& path : paths) {
        SCOPED_TRACE(path.Name);
        TGuardHeap guard;
        GEvents.clear();
        // On the heap, so that a path can destroy it early. On the other paths it goes after the
        // form, which must have left it by then or be freed twice.
        auto owner = std::make_unique<TComponent>(nullptr);
        auto* form = CreateForm<TMemberForm>(owner.get());
        // Taken before the form is freed, because afterwards there is no form left to ask.
        TLifeWatch watch(form->LifeMark());
        path.Free(form, owner);
        EXPECT_TRUE(watch.Gone());
        // Exactly two events: OnDestroy ran once, even where both a free and the owner could have
        // caused it.
        EXPECT_EQ(GEvents, (std::vector<std::string>{"create", "destroy, the member alive"}));
    }
}

// An error of OnDestroy reaches the caller that frees the form, else (a destructor frees it) the
// application; the form goes all the same.
TEST(FormLife, AnErrorOfOnDestroyIsHandledAndTheFormGoes)
{
    struct TPath {
        const char* Name;
        void (*Free)(TForm* form, std::unique_ptr<TComponent>& owner);
        // The message the calling code should catch. Where it catches none, the error came up
        // inside a destructor, which cannot let it out.
        const char* CallerHears;
    };
    const TPath paths[] = {
        {"Free", [](TForm* form, std::unique_ptr<TComponent>&) { form->Free(); }, "OnDestroy failed"},
        {"its owner", [](TForm*, std::unique_ptr<TComponent>& owner) { owner.reset(); }, ""},
        {"deleted plainly", [](TForm* form, std::unique_ptr<TComponent>&) { delete form; }, ""},
    };
    std::string handled;
    // Refers to a local variable, so it is taken off again at the end of the test.
    Application->SetOnException([&](TObject*, const Exception& e) { handled = ToUtf8(e.Message()); });
    for (const TPath& path : paths) {
        SCOPED_TRACE(path.Name);
        TGuardHeap guard;
        handled.clear();
        auto owner = std::make_unique<TComponent>(nullptr);
        auto* form = new TForm(owner.get());
        form->SetOnDestroy([](TObject*) { throw Exception(u"OnDestroy failed"); });
        TLifeWatch watch(form->LifeMark());
        std::string callerHeard;
        try {
            path.Free(form, owner);
        } catch (const Exception& e) {
            callerHeard = ToUtf8(e.Message());
        }
        EXPECT_TRUE(watch.Gone());
        EXPECT_EQ(callerHeard, path.CallerHears);
        // The error is heard in one place or the other: by the caller through Free, by Application
        // for the two paths through a destructor.
        EXPECT_EQ(handled, *path.CallerHears ? "" : "OnDestroy failed");
    }
    Application->SetOnException(nullptr);
}

// At the program's end every form goes, and an OnDestroy error of one is handled, not raised past
// the others.
TEST(FormLife, AtTheProgramsEndEveryFormGoesAndEachOnDestroyErrorIsHandled)
{
    int handled = 0;
    Application->SetOnException([&](TObject*, const Exception&) { ++handled; });
    TGuardHeap guard;
    auto* first = new TForm(Application);
    auto* second = new TForm(Application);
    for (TForm* form : {first, second})
        form->SetOnDestroy([](TObject*) { throw Exception(u"OnDestroy failed"); });
    TLifeWatch firstWatch(first->LifeMark()), secondWatch(second->LifeMark());
    // Both handlers throw. If the first error were let out here, the second form would stay.
    EXPECT_NO_THROW(Application->DestroyForms());
    EXPECT_TRUE(firstWatch.Gone());
    EXPECT_TRUE(secondWatch.Gone());
    // One for each form, so neither error was lost or merged with the other.
    EXPECT_EQ(handled, 2);
    Application->SetOnException(nullptr);
}

// A form that could not be made whole reports why to its caller: nothing of it is shown, it runs
// no OnDestroy (its OnCreate made nothing, or failed), and nothing of it stays.
TEST(FormLife, AFormThatFailsToReadRaisesItsErrorShowsNothingAndLeavesNothing)
{
    struct TCase {
        const char* Name;
        const char* Text;
        const char16_t* Error;
        // What had run before the failure. The bad property stops the reading before OnCreate, so
        // nothing has; a failing OnCreate has already recorded "create".
        std::vector<std::string> Events;
    };
    // Both texts say Visible and name an OnShow, so a form shown too early would leave a "show"
    // event.
    const TCase cases[] = {
        {"an unknown property",
         "object F: TMemberForm\n OnCreate = FormCreate\n OnDestroy = FormDestroy\n OnShow = FormShow\n"
         " Caption = 'half read'\n Visible = True\n"
         " object Read: TEdit\n end\n object E: TEdit\n Txt = 'x'\n end\nend\n",
         u"Property Txt: does not exist in TEdit",
         {}},
        {"a failing OnCreate",
         "object F: TMemberForm\n OnCreate = FormCreateFailing\n OnDestroy = FormDestroy\n OnShow = FormShow\n"
         " Caption = 'half read'\n Visible = True\n object Read: TEdit\n end\nend\n",
         u"OnCreate failed",
         {"create"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TGuardHeap guard;
        GEvents.clear();
        SetFormTexts({{u"TMemberForm", c.Text}});
        // Counted before the form is made, as other forms may be on the screen already; the count
        // must return to this number.
        const int forms = Screen->FormCount();
        TComponent owner(nullptr);
        try {
            CreateForm<TMemberForm>(&owner);
            ADD_FAILURE() << "read";
        } catch (const Exception& e) {
            // Looks for the text within the message, since the reader may add where the error
            // happened.
            EXPECT_NE(e.Message().find(c.Error), String::npos) << e.what();
        }
        EXPECT_EQ(GEvents, c.Events);
        EXPECT_EQ(owner.ComponentCount(), 0);
        EXPECT_EQ(Screen->FormCount(), forms);
        // Both texts set this caption, so a top-level window left behind would be found by it.
        EXPECT_EQ(FindWindowW(nullptr, L"half read"), nullptr);
    }
}

// A form read from a text outside CreateForm, made by the reader from the text's class name or by
// the program, runs no OnCreate: it runs no OnDestroy either, whether its read fails or it is read
// well and freed, and nothing of it stays.
TEST(FormLife, AFormReadOutsideCreateFormRunsNeitherOnCreateNorOnDestroy)
{
    struct TCase {
        const char* Name;
        // True where the reader gets no form and makes one from the class name; false where the
        // program passes in its own.
        bool ReaderMakesIt;
        const char* Controls;
        const char16_t* Error;
    };
    const TCase cases[] = {
        {"the reader's, read well", true, "", nullptr},
        {"the reader's, an unknown property", true, " object E: TEdit\n Txt = 'x'\n end\n",
         u"Property Txt: does not exist in TEdit"},
        {"the program's, read well", false, "", nullptr},
        {"the program's, an unknown property", false, " object E: TEdit\n Txt = 'x'\n end\n",
         u"Property Txt: does not exist in TEdit"},
    };
    // The reader has just the name TMemberForm from the text to go by, so the class must be
    // registered before it can make one.
    RegisterClass(TMemberForm::StaticClass());
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TGuardHeap guard;
        GEvents.clear();
        const int forms = Screen->FormCount();
        const std::string text =
            std::string("object F: TMemberForm\n OnCreate = FormCreate\n OnDestroy = FormDestroy\n") + c.Controls + "end\n";
        std::unique_ptr<TComponent, TFreeComponent> form(c.ReaderMakesIt ? nullptr : new TMemberForm(nullptr));
        try {
            // Returns the form it made, which the holder then takes over. If it raises instead,
            // the holder is still empty and the reader has to free its half-read form itself; the
            // form count below shows whether it did.
            TComponent* read = ReadComponentResource(TBytes(text.begin(), text.end()), form.get());
            if (!form)
                form.reset(read);
            EXPECT_EQ(c.Error, nullptr) << "read";
        } catch (const EReadError& e) {
            // Asserted before the search, which would otherwise be given a null pointer.
            ASSERT_NE(c.Error, nullptr) << e.what();
            EXPECT_NE(e.Message().find(c.Error), String::npos) << e.what();
        }
        // Freed before the checks, so an OnDestroy run by the freeing would be seen in GEvents.
        form.reset();
        EXPECT_EQ(GEvents, std::vector<std::string>{});
        EXPECT_EQ(Screen->FormCount(), forms);
    }
}

// ---- Showing a form whose text says Visible --------------------------------------------------

struct TShowing {
    // A snapshot of the form taken inside a handler, since its state at that moment cannot be read
    // back afterwards.
    std::string Event;
    bool WindowVisible;
    bool ButtonIn;
    int ClientWidth;
};

std::vector<TShowing> GShowings;

class TVisibleForm : public TForm {
    TAVIN_PUBLISHED_CLASS(TVisibleForm, TForm)
public:
    using TForm::TForm;
    void FormCreate(TObject*) { Note("create"); }
    void FormShow(TObject*) { Note("show"); }

private:
    void Note(const char* event)
    {
        // Null while the button has not been read yet. Its parent is checked too: being owned by
        // the form does not yet mean standing on it.
        auto* button = dynamic_cast<TButton*>(FindComponent(u"B"));
        // Handle() is asked only when a window exists, because asking for a handle creates the
        // window and would disturb what is being observed.
        GShowings.push_back({event, HandleAllocated() && IsWindowVisible(Handle()), button && button->Parent() == this,
                             ClientWidth()});
    }
};

TAVIN_PUBLISHED(TVisibleForm)
{
    TAVIN_METHOD(FormCreate);
    TAVIN_METHOD(FormShow);
}

TEST(FormShowing, AFormWhoseTextSaysVisibleShowsOnceWholeScaledAndPlaced)
{
    // Written for 96 pixels per inch, so the size is scaled on reading: a client width of 400
    // becomes 600 at 144.
    const std::string body = " Position = poScreenCenter\n PixelsPerInch = 96\n ClientWidth = 400\n ClientHeight = 300\n";
    const std::string handlers = " OnCreate = FormCreate\n OnShow = FormShow\n";
    const std::string button = " object B: TButton\n Left = 8\n Top = 8\n end\nend\n";
    // The same form with Visible ahead of everything and then after the handlers: in neither may
    // the property show the form as soon as it is read.
    const struct {
        const char* Order;
        std::string Text;
    } rows[] = {
        {"Visible first, as the writer writes it", "object F: TVisibleForm\n Visible = True\n" + body + handlers + button},
        {"Visible after the handlers", "object F: TVisibleForm\n" + body + handlers + " Visible = True\n" + button},
    };
    const int ppi = Screen->PixelsPerInch();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Order);
        GShowings.clear();
        SetFormTexts({{u"TVisibleForm", row.Text}});
        std::unique_ptr<TVisibleForm, TFreeComponent> form(CreateForm<TVisibleForm>(nullptr));
        // One create and one show, in that order; the entries are indexed below, so a wrong number
        // stops the test.
        ASSERT_EQ(GShowings.size(), 2u);
        EXPECT_EQ(GShowings[0].Event, "create");
        EXPECT_FALSE(GShowings[0].WindowVisible) << "shown before OnCreate";
        EXPECT_EQ(GShowings[1].Event, "show");
        EXPECT_TRUE(GShowings[1].ButtonIn) << "shown without its controls";
        EXPECT_EQ(GShowings[1].ClientWidth, MulDiv(400, ppi, 96)) << "shown at another scale";
        ASSERT_TRUE(form->HandleAllocated());
        EXPECT_TRUE(IsWindowVisible(form->Handle()));
        const TRect area = form->Monitor()->WorkareaRect();
        // Centred in the work area of the form's own monitor. In an area 1920 wide starting at 0,
        // a form 416 wide stands at (1920 - 416) / 2 = 752. One pixel either way allows for
        // rounding.
        EXPECT_NEAR(form->Left(), area.Left + (area.Width() - form->Width()) / 2, 1);
        EXPECT_NEAR(form->Top(), area.Top + (area.Height() - form->Height()) / 2, 1);
        // Gives a late second show time to arrive before the count is checked again.
        PumpFor(50);
        EXPECT_EQ(GShowings.size(), 2u) << "shown again";
    }
}

} // namespace
