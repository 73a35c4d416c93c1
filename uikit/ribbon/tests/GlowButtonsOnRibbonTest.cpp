// Glow buttons among the ribbon's and the toolbar's own controls: one glow speed for the buttons
// and the tabs, the arrow keys the loop delivers moving across a page's groups, and a hovered
// transparent button on a toolbar showing its hover face.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Forms.h"
#include "GuiTestSupport.h"
#include "RurGlowButton.h"
#include "RurRibbonPager.h"
#include "RurToolBar_ToolBar.h"

namespace {

class GlowButtonsOnRibbonTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Form = std::make_unique<TForm>(nullptr);
        Form->SetBounds(60, 60, 640, 260);
        Pager = new TRurToolBarPager(Form.get());
        Pager->SetParent(Form.get());
        Pager->Update();
        for (const char16_t* caption : {u"Home", u"Insert", u"Page", u"View"})
            Pager->AddRurPage(caption);
        Pager->SetActivePageIndex(0);
    }
    void TearDown() override
    {
        Form.reset();
        SetGlowSpeed(SavedGlowSpeed);
    }
    void HoverTab(int index)
    {
        const TRect r = Pager->GetTabRect(index);
        Pager->Perform(WM_MOUSEMOVE, 0, MAKELPARAM((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2));
    }
    // A group of glow buttons on the active page.
    std::vector<TRurGlowButton*> AddGroup(int buttons)
    {
        TRurPage* page = Pager->RurPages(0);
        auto* toolBar = new TRurToolBar(page);
        toolBar->SetWidth(150);
        page->AddRurToolBar(toolBar);
        std::vector<TRurGlowButton*> added;
        for (int i = 0; i < buttons; ++i) {
            auto* glow = new TRurGlowButton(toolBar);
            glow->SetCaption(u"Button");
            glow->SetParent(toolBar);
            added.push_back(glow);
        }
        return added;
    }

    int SavedGlowSpeed = GlowSpeed();
    std::unique_ptr<TForm> Form;
    TRurToolBarPager* Pager = nullptr;
};

} // namespace

// The pager's speed is the glow buttons' speed, and a glow button's tones stop the tabs' glow too.
TEST_F(GlowButtonsOnRibbonTest, OneGlowSpeedForButtonsToolBarsAndTabs)
{
    SetGlowSpeed(20);
    Pager->SetGlowSpeed(0);
    EXPECT_EQ(GlowSpeed(), 0);
    HoverTab(1);
    EXPECT_FALSE(Pager->RurPages(1)->GlowRunning());

    Pager->SetGlowSpeed(20);
    EXPECT_EQ(GlowSpeed(), 20);
    HoverTab(2);
    EXPECT_TRUE(Pager->RurPages(2)->GlowRunning());

    TRurGlowButton button(nullptr);
    TColorTones tones;
    CreateDefaultTones(tones);
    button.SetColorTones(tones);
    EXPECT_EQ(GlowSpeed(), 0);
    HoverTab(3);
    EXPECT_FALSE(Pager->RurPages(3)->GlowRunning());
}

// A group built in code and then added to the page hooks its glow buttons as one built on the
// page does: a large button takes the group's height, and its key-tip place is the group's.
TEST_F(GlowButtonsOnRibbonTest, AGroupBuiltInCodeAndThenAddedHooksItsGlowButtons)
{
    TRurPage* page = Pager->RurPages(0);
    auto largeButtonOf = [&](bool builtOnPage) {
        auto* toolBar = new TRurToolBar(page);
        toolBar->SetWidth(150);
        if (builtOnPage)
            page->AddRurToolBar(toolBar);
        auto* glow = new TRurGlowButton(toolBar);
        glow->SetCaption(u"Paste");
        glow->SetParent(toolBar);
        glow->SetButtonSizeState(bsLarge);
        if (!builtOnPage)
            page->AddRurToolBar(toolBar);
        return glow;
    };
    TRurGlowButton* onPage = largeButtonOf(true);
    TRurGlowButton* inCode = largeButtonOf(false);
    EXPECT_TRUE(inCode->OnSetButtonSize());
    EXPECT_TRUE(inCode->OnGetShortCutHintPos());
    EXPECT_EQ(inCode->Height(), onPage->Height());
}

// Arrow keys posted to a focused glow button of a group: Left and Right within the group and on
// across the page's groups, Up back to the pager.
TEST_F(GlowButtonsOnRibbonTest, PostedArrowKeysMoveAcrossTheGroupsOfThePage)
{
    const std::vector<TRurGlowButton*> first = AddGroup(2), second = AddGroup(2);
    ASSERT_TRUE(ShowActive(Form.get()));
    TRurGlowButton *a1 = first[0], *a2 = first[1], *b1 = second[0], *b2 = second[1];
    struct TCase {
        const char* Label;
        TRurGlowButton* From;
        WORD Key;
        TRurGlowButton* To;
    };
    const TCase cases[] = {
        {"within a group", a2, VK_LEFT, a1},
        {"on to the next group", a2, VK_RIGHT, b1},
        {"back to the group before", b1, VK_LEFT, a2},
        {"round the page", b2, VK_RIGHT, a1},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Label);
        c.From->SetFocus();
        ASSERT_TRUE(PumpUntil([&] { return FocusedControl() == c.From; }));
        PressKey(c.Key);
        EXPECT_TRUE(PumpUntil([&] { return FocusedControl() == c.To; }));
    }
    b1->SetFocus();
    ASSERT_TRUE(PumpUntil([&] { return FocusedControl() == b1; }));
    PressKey(VK_UP);
    EXPECT_TRUE(PumpUntil([&] { return Pager->Focused(); })) << "Up reaches the pager";
}

// A transparent button that keeps its parent's background while hot does so on a form; on a toolbar
// it shows its hover face.
class TNarrowedRibbonForm : public TForm {
    TAVIN_CLASS(TNarrowedRibbonForm, TForm)
public:
    using TForm::TForm;
};
class TNarrowerRibbonForm : public TNarrowedRibbonForm {
    TAVIN_CLASS(TNarrowerRibbonForm, TNarrowedRibbonForm)
public:
    using TNarrowedRibbonForm::TNarrowedRibbonForm;
};

std::string LargeGlowButtonText(int n)
{
    return "object B" + std::to_string(n) + ": TRurGlowButton\nLeft = " + std::to_string(10 + 70 * n) +
           "\nTop = 2\nWidth = 60\nHeight = 66\nCaption = 'Item " + std::to_string(n) +
           "'\nAutoSize = True\nLayout = blGlyphTop\nMinButtonSizeState = bsLabel\nend\n";
}

// A button read in a descendant's text, made smaller by the page's refit while the form still
// loads, takes the small layout as its inherited siblings do: only its own text's members are
// kept from the refit.
TEST(GlowButtonOnRibbon, AButtonMadeSmallerWhileItsFormLoadsTakesTheSmallLayout)
{
    std::string base = "object F: TNarrowedRibbonForm\nWidth = 420\nHeight = 300\n"
                       "object Pager: TRurToolBarPager\nWidth = 400\nHeight = 150\nActivePage = Home\nAlign = alTop\n"
                       "object Home: TRurPage\nCaption = 'Home'\n"
                       "object G: TRurToolBar\nLeft = 3\nTop = 3\nWidth = 300\nCaption = 'G'\n";
    for (int n = 1; n <= 6; ++n)
        base += LargeGlowButtonText(n);
    base += "end\nend\nend\nend\n";
    const std::string derived = "inherited F: TNarrowerRibbonForm\nWidth = 330\ninherited Pager: TRurToolBarPager\n"
                                "inherited Home: TRurPage\ninherited G: TRurToolBar\n" +
                                LargeGlowButtonText(7) + "end\nend\nend\nend\n";
    SetFormTexts({{u"TNarrowedRibbonForm", base}, {u"TNarrowerRibbonForm", derived}});
    std::unique_ptr<TNarrowerRibbonForm, TFreeComponent> form(CreateForm<TNarrowerRibbonForm>(nullptr));
    int smaller = 0;
    for (int n = 1; n <= 7; ++n) {
        auto* button = static_cast<TRurGlowButton*>(form->FindComponent(u"B" + IntToStr(n)));
        if (button->ButtonSizeState() != bsLarge) {
            ++smaller;
            EXPECT_EQ(button->Layout(), RurGlowButton::blGlyphLeft) << "B" << n;
        }
    }
    EXPECT_GT(smaller, 0) << "the narrowed page made no button smaller";
}

TEST(GlowButtonOnToolBar, AHoveredTransparentButtonShowsItsHoverFace)
{
    constexpr TColor HotFace = 0x0000C0, Background = 0x00C000;
    TForm form(nullptr);
    form.SetBounds(60, 60, 400, 200);
    form.SetColor(Background);
    auto* toolBar = new TRurToolBar(&form);
    toolBar->SetParent(&form);
    toolBar->SetBounds(0, 100, 300, 60);
    const int saved = GlowSpeed();
    SetGlowSpeed(0);
    struct TCase {
        const char* Label;
        TWinControl* Parent;
        bool HotFaceShown;
    };
    for (const TCase& c : {TCase{"on a form", &form, false}, TCase{"on a toolbar", toolBar, true}}) {
        SCOPED_TRACE(c.Label);
        auto* glow = new TRurGlowButton(&form);
        glow->SetUseAppearance(true);
        glow->SetParent(c.Parent);
        glow->SetBounds(20, 10, 80, 40);
        glow->SetCaption(u"");
        TGlowButtonAppearance* a = glow->Appearance();
        a->SetColorHot(HotFace), a->SetColorHotTo(HotFace), a->SetColorMirrorHot(HotFace),
            a->SetColorMirrorHotTo(HotFace);
        a->SetTranspHover(true);
        glow->SetTransparent(true);
        ASSERT_TRUE(ShowActive(&form));
        glow->Perform(CM_MOUSEENTER, 0, 0);
        TOffscreenImage image(glow);
        EXPECT_EQ(image.Pixel(40, 20) == RGB(0xC0, 0, 0), c.HotFaceShown);
        glow->Perform(CM_MOUSELEAVE, 0, 0);
    }
    SetGlowSpeed(saved);
}
