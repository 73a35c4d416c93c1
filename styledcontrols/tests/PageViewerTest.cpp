// The page viewer: pages made by its list and named for the form, one shown at a time filling the
// viewer, the change events and their veto, and what is shown when a page goes.
#include <gtest/gtest.h>

#include "Forms.h"
#include "GuardHeap.h"
#include "GuiTestSupport.h"
#include "KitTestSupport.h"
#include "scPageViewer.h"

namespace {

class PageViewerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        Form = new TForm(Application);
        Form->SetBounds(60, 60, 420, 340);
        ASSERT_TRUE(ShowActive(Form));
    }
    static void TearDownTestSuite()
    {
        delete Form;
        Form = nullptr;
    }
    void SetUp() override
    {
        Viewer = new TscPageViewer(Form);
        Viewer->SetBounds(10, 10, 240, 180);
        Viewer->SetParent(Form);
        Viewer->SetOnChangePage([this](TObject*) { ++Changes; });
    }
    void TearDown() override
    {
        // The pages belong to the form: they go with their viewer's test.
        std::vector<TscPageViewerPage*> pages;
        for (int i = 0; i < Viewer->Pages()->Count(); ++i)
            pages.push_back(PageAt(i));
        delete Viewer;
        for (TscPageViewerPage* page : pages)
            delete page;
    }

    void AddPages(int count)
    {
        for (int i = 0; i < count; ++i)
            Viewer->Pages()->Add();
    }
    TscPageViewerPage* PageAt(int index) { return Viewer->Pages()->Items(index)->Page(); }
    // The pages that show, by index.
    std::vector<int> Visible()
    {
        std::vector<int> shown;
        for (int i = 0; i < Viewer->Pages()->Count(); ++i)
            if (PageAt(i) && PageAt(i)->Visible())
                shown.push_back(i);
        return shown;
    }

    static void FreeFormPages()
    {
        for (int i = Form->ComponentCount() - 1; i >= 0; --i)
            if (dynamic_cast<TscPageViewerPage*>(Form->Components(i)))
                delete Form->Components(i);
    }

    static TForm* Form;
    TscPageViewer* Viewer = nullptr;
    int Changes = 0;
};

TForm* PageViewerTest::Form = nullptr;

} // namespace

TEST_F(PageViewerTest, AddedPagesAreNamedForTheFormAndTheLastIsShownFillingTheViewer)
{
    AddPages(3);
    EXPECT_EQ(Changes, 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(PageAt(i)->Name(), u"scPageViewerPage" + IntToStr(i + 1));
        EXPECT_EQ(PageAt(i)->Owner(), Form);
    }
    EXPECT_EQ(Viewer->PageIndex(), 2);
    EXPECT_EQ(Viewer->ActivePage(), PageAt(2));
    EXPECT_EQ(Visible(), std::vector<int>{2});
    EXPECT_EQ(PageAt(2)->BoundsRect(), Rect(0, 0, 240, 180));

    Viewer->SetActivePage(PageAt(0));
    EXPECT_EQ(Viewer->PageIndex(), 0);
    EXPECT_EQ(Visible(), std::vector<int>{0});
    EXPECT_EQ(Changes, 4);
    // A page that is not listed, and indices out of range, change nothing.
    TscPageViewerPage stray(Form);
    Viewer->SetActivePage(&stray);
    Viewer->SetPageIndex(3);
    Viewer->SetPageIndex(-1);
    EXPECT_EQ(Viewer->PageIndex(), 0);
    EXPECT_EQ(Changes, 4);
}

TEST_F(PageViewerTest, EveryChangeIsAskedFirstAndTheSameIndexFiresNoChange)
{
    AddPages(2);
    std::vector<int> asked;
    bool allow = true;
    Viewer->SetOnCanChangePage([&](int index, bool& canChange) {
        asked.push_back(index);
        canChange = allow;
    });
    int changing = 0;
    Viewer->SetOnChangingPage([&](TObject*) {
        ++changing;
        EXPECT_EQ(Viewer->PageIndex(), 0); // already stored, pages not swapped yet
        EXPECT_TRUE(PageAt(1)->Visible());
    });
    Changes = 0;
    Viewer->SetPageIndex(1);
    EXPECT_EQ(asked, std::vector<int>{1});
    EXPECT_EQ(Changes, 0);
    allow = false;
    Viewer->SetPageIndex(0);
    EXPECT_EQ(Viewer->PageIndex(), 1);
    allow = true;
    Viewer->SetPageIndex(0);
    EXPECT_EQ(Viewer->PageIndex(), 0);
    EXPECT_EQ(changing, 1);
    EXPECT_EQ(Changes, 1);
    EXPECT_EQ(Visible(), std::vector<int>{0});
}

TEST_F(PageViewerTest, WhenAPageGoesANeighbourIsShownOrNothingWhenNoneIsLeft)
{
    AddPages(3);
    Viewer->SetPageIndex(1);
    // The shown page freed: the page that moved into its index is shown.
    TscPageViewerPage* third = PageAt(2);
    delete PageAt(1);
    ASSERT_EQ(Viewer->Pages()->Count(), 2);
    EXPECT_EQ(Viewer->PageIndex(), 1);
    EXPECT_EQ(Viewer->ActivePage(), third);
    EXPECT_EQ(Visible(), std::vector<int>{1});

    // The shown item deleted: its page goes and the new last page is shown.
    Viewer->Pages()->Delete(1);
    ASSERT_EQ(Viewer->Pages()->Count(), 1);
    EXPECT_EQ(Viewer->PageIndex(), 0);
    EXPECT_EQ(Viewer->ActivePage(), PageAt(0));
    EXPECT_EQ(Visible(), std::vector<int>{0});
    EXPECT_EQ(Form->FindComponent(u"scPageViewerPage3"), nullptr);

    // A page before the shown one goes: the index follows the shown page.
    AddPages(1);
    TscPageViewerPage* shown = Viewer->ActivePage();
    ASSERT_EQ(Viewer->PageIndex(), 1);
    delete PageAt(0);
    EXPECT_EQ(Viewer->PageIndex(), 0);
    EXPECT_EQ(Viewer->ActivePage(), shown);

    // The only page freed: nothing is selected.
    delete PageAt(0);
    EXPECT_EQ(Viewer->Pages()->Count(), 0);
    EXPECT_EQ(Viewer->PageIndex(), -1);
    EXPECT_EQ(Viewer->ActivePage(), nullptr);
}

TEST_F(PageViewerTest, AnUnalignedPageIsStretchedWhenShownAndWhenTheViewerResizes)
{
    AddPages(2);
    PageAt(0)->SetAlign(alNone);
    PageAt(0)->SetBounds(5, 5, 50, 50);
    Viewer->SetPageIndex(0);
    EXPECT_EQ(PageAt(0)->BoundsRect(), Rect(0, 0, 240, 180));
    Viewer->SetBounds(10, 10, 300, 200);
    EXPECT_EQ(PageAt(0)->BoundsRect(), Rect(0, 0, 300, 200));
    // Freeing the viewer leaves the pages the form owns.
    TscPageViewerPage* page = PageAt(1);
    TscPageViewerPage* first = PageAt(0);
    delete Viewer;
    Viewer = new TscPageViewer(Form);
    EXPECT_EQ(page->PageViewer, nullptr);
    delete page;
    delete first;
}

namespace {

// A change handler that frees the viewer or the page to show, and what it is given to do so.
struct TFreeingChangeCase {
    const char* Name;
    void (*Install)(TscPageViewer*& viewer);
};

void FreeViewer(TscPageViewer*& viewer)
{
    TscPageViewer* going = viewer;
    viewer = nullptr;
    delete going;
}

const TFreeingChangeCase FreeingChangeCases[] = {
    {"OnCanChangePage frees the viewer",
     [](TscPageViewer*& viewer) {
         viewer->SetOnCanChangePage([&viewer](int, bool&) { FreeViewer(viewer); });
     }},
    {"OnChangingPage frees the viewer",
     [](TscPageViewer*& viewer) { viewer->SetOnChangingPage([&viewer](TObject*) { FreeViewer(viewer); }); }},
    {"OnChangingPage frees the page to show",
     [](TscPageViewer*& viewer) {
         // Once: the page that moves into the index is shown through the same change.
         viewer->SetOnChangingPage([&viewer](TObject*) {
             if (viewer->Pages()->Count() == 2)
                 delete viewer->Pages()->Items(0)->Page();
         });
     }},
    {"OnCanChangePage takes the page away",
     [](TscPageViewer*& viewer) {
         viewer->SetOnCanChangePage([&viewer](int, bool&) {
             if (viewer->Pages()->Count() == 2)
                 delete viewer->Pages()->Items(0)->Page();
         });
     }},
};

} // namespace

TEST_F(PageViewerTest, AChangeHandlerThatFreesTheViewerOrThePageEndsTheChangeThere)
{
    TearDown();
    for (const TFreeingChangeCase& row : FreeingChangeCases) {
        SCOPED_TRACE(row.Name);
        TGuardHeap guard;
        SetUp();
        AddPages(2); // the last shows
        row.Install(Viewer);
        Viewer->SetPageIndex(0);
        if (Viewer) {
            // One page is left, and it shows.
            ASSERT_EQ(Viewer->Pages()->Count(), 1);
            EXPECT_EQ(Visible(), std::vector<int>{0});
            Viewer->SetOnCanChangePage(nullptr);
            Viewer->SetOnChangingPage(nullptr);
        }
        if (Viewer)
            TearDown();
        else
            FreeFormPages();
    }
    SetUp(); // for the fixture's own tear-down
}

TEST_F(PageViewerTest, AHandlerThatFreesTheViewerWhileItsShownItemIsDeletedEndsTheDeletion)
{
    TearDown();
    {
        TGuardHeap guard;
        SetUp();
        AddPages(2);
        // The page's end asks again which page to show.
        Viewer->SetOnCanChangePage([this](int, bool&) { FreeViewer(Viewer); });
        Viewer->Pages()->Delete(1);
        EXPECT_EQ(Viewer, nullptr);
        FreeFormPages();
    }
    SetUp(); // for the fixture's own tear-down
}

TEST_F(PageViewerTest, WhileDesignedAnItemComesWithItsPageAndTakesItAwayWhenItGoes)
{
    auto pagesOfTheForm = [] {
        std::vector<String> names;
        for (int i = 0; i < Form->ComponentCount(); ++i)
            if (dynamic_cast<TscPageViewerPage*>(Form->Components(i)))
                names.push_back(Form->Components(i)->Name());
        return names;
    };
    Viewer->SetDesigning(true);
    EXPECT_TRUE(Viewer->ControlStyle().Contains(csNoDesignVisible));
    AddPages(3);
    ASSERT_EQ(pagesOfTheForm(), (std::vector<String>{u"scPageViewerPage1", u"scPageViewerPage2", u"scPageViewerPage3"}));
    EXPECT_EQ(Viewer->PageIndex(), 2);
    EXPECT_EQ(Viewer->ActivePage(), PageAt(2));
    EXPECT_TRUE(PageAt(2)->ControlStyle().Contains(csNoDesignVisible));

    // An item removed alone, and several in one update: none leaves its page behind.
    Viewer->Pages()->Delete(0);
    EXPECT_EQ(pagesOfTheForm(), (std::vector<String>{u"scPageViewerPage2", u"scPageViewerPage3"}));
    EXPECT_EQ(Viewer->Pages()->DestroyPage, nullptr);
    Viewer->Pages()->Clear();
    EXPECT_EQ(pagesOfTheForm(), std::vector<String>{});
    EXPECT_EQ(Viewer->ActivePage(), nullptr);

    // At run time an item that goes leaves its page to the form.
    Viewer->SetDesigning(false);
    AddPages(1);
    delete Viewer->Pages()->Items(0);
    EXPECT_EQ(pagesOfTheForm(), std::vector<String>{u"scPageViewerPage1"});
    FreeFormPages();
}
