// The toolbar in the form designer (the component state flag set by hand; there is no designer):
// the look a newly placed toolbar starts in, the internal styler that keeps the look for the form
// to be written with, and the menu bar following edits of its menu.
#include <gtest/gtest.h>

#include <string>

#include "Forms.h"
#include "GuiTestSupport.h"
#include "RurAppStyler.h"
#include "RurToolBarStylers.h"
#include "RurToolBar_DockPanel.h"
#include "RurToolBar_MenuButton.h"
#include "RurToolBar_ToolBar.h"

namespace {

// The glow-button and body colours a fresh Office styler has for the look.
TColor GlowColorOf(TRujStyle look)
{
    TRurToolBarOfficeStyler reference(nullptr);
    reference.SetComponentStyle(look);
    return reference.GlowButtonAppearance()->Color();
}

TColor BodyColorOf(TRujStyle look)
{
    TRurToolBarOfficeStyler reference(nullptr);
    reference.SetComponentStyle(look);
    return reference.Color()->Color();
}

// Placed on a form in the designer, a toolbar starts in the form styler's look (Office 2019 White
// without one); read with its form it keeps what it was written with.
TEST(ToolBarDesignTimeTest, ANewlyPlacedToolBarStartsInTheFormsLook)
{
    auto form = std::make_unique<TForm>(nullptr);
    form->SetDesigning(true);
    auto* plain = new TRurToolBar(form.get());
    EXPECT_EQ(plain->UIStyle(), tsOffice2019White);
    auto* formStyler = new TRurFormStyler(form.get());
    formStyler->SetStyle(tsOffice2016Black);
    auto* styled = new TRurToolBar(form.get());
    EXPECT_EQ(styled->UIStyle(), tsOffice2016Black);
    // The window's creation applies it.
    styled->SetParent(form.get());
    styled->HandleNeeded();
    EXPECT_EQ(styled->CurrentToolBarStyler()->GlowButtonAppearance()->Color(), GlowColorOf(tsOffice2016Black));

    RegisterClasses({TRurToolBar::StaticClass()});
    const std::string text = "object Holder: TForm\n"
                             "  object Bar: TRurToolBar\n"
                             "  end\n"
                             "end\n";
    auto holder = std::make_unique<TForm>(nullptr);
    holder->SetDesigning(true);
    ReadComponentResource(TBytes(text.begin(), text.end()), holder.get());
    auto* read = dynamic_cast<TRurToolBar*>(holder->FindComponent(u"Bar"));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->UIStyle(), tsCustom);
}

// In the designer every look also goes into the internal styler; at run time it keeps the first.
TEST(ToolBarDesignTimeTest, TheInternalStylerKeepsEveryLookInTheDesigner)
{
    const TRujStyle first = tsOffice2016Black, second = tsWindows10;
    ASSERT_NE(BodyColorOf(first), BodyColorOf(second));
    auto form = std::make_unique<TForm>(nullptr);
    for (bool designing : {true, false}) {
        SCOPED_TRACE(designing ? "designing" : "run time");
        auto* toolBar = new TRurToolBar(form.get());
        toolBar->SetDesigning(designing);
        toolBar->SetUIStyle(first);
        toolBar->SetUIStyle(second);
        EXPECT_EQ(toolBar->CurrentToolBarStyler()->Color()->Color(), BodyColorOf(second));
        EXPECT_EQ(toolBar->InternalToolBarStyler()->Color()->Color(), BodyColorOf(designing ? second : first));
        delete toolBar;
    }
}

// In the designer the menu bar follows edits of its menu: a renamed top-level item renames its
// button, a new one adds a button, a sub-item's edit leaves the buttons alone. At run time the
// menu's change event stays the application's, and a freed toolbar leaves it pointing nowhere.
TEST(ToolBarDesignTimeTest, TheMenuBarFollowsEditsOfItsMenu)
{
    auto form = std::make_unique<TForm>(nullptr);
    auto* menu = new TMainMenu(form.get());
    auto add = [&](TMenuItem* parent, const String& caption) {
        auto* item = new TMenuItem(form.get());
        item->SetCaption(caption);
        parent->Add(item);
        return item;
    };
    TMenuItem* file = add(menu->Items(), u"&File");
    TMenuItem* open = add(file, u"&Open");
    auto* runTime = new TRurToolBar(form.get());
    runTime->SetParent(form.get());
    runTime->SetMenu(menu);
    EXPECT_FALSE(menu->OnChange());
    delete runTime;

    auto* toolBar = new TRurToolBar(form.get());
    toolBar->SetDesigning(true);
    toolBar->SetParent(form.get());
    toolBar->SetMenu(menu);
    auto button = [&](int index) { return dynamic_cast<TRurToolBarMenuButton*>(toolBar->ToolBarControls(index)); };
    ASSERT_EQ(toolBar->ToolBarControlCount(), 1);
    TRurToolBarMenuButton* fileButton = button(0);
    file->SetCaption(u"&Document");
    EXPECT_EQ(fileButton->Caption(), u"&Document");
    open->SetCaption(u"&Open...");
    EXPECT_EQ(button(0), fileButton) << "a sub-item's edit keeps the buttons";
    add(menu->Items(), u"&Help");
    ASSERT_EQ(toolBar->ToolBarControlCount(), 2);
    EXPECT_EQ(button(1)->Caption(), u"&Help");
    EXPECT_EQ(button(1)->MenuItem(), menu->Items()->Items(1));

    delete toolBar;
    EXPECT_FALSE(menu->OnChange());
    file->SetCaption(u"&File");
}

} // namespace

namespace {

// In the designer a toolbar put on a dock panel takes the panel's styler, also when it is put on the
// panel it is on already.
TEST(ToolBarDesignTimeTest, PutOnItsOwnDockPanelAgainItTakesThePanelsStyler)
{
    auto form = std::make_unique<TForm>(nullptr);
    auto* dock = new TRurDockPanel(form.get());
    dock->SetParent(form.get());
    auto* toolBar = new TRurToolBar(form.get());
    toolBar->SetParent(dock);
    auto* styler = new TCustomRurToolBarStyler(form.get());
    dock->SetToolBarStyler(styler);
    toolBar->SetParentStyler(false);
    toolBar->SetToolBarStyler(nullptr);
    ASSERT_NE(toolBar->CurrentToolBarStyler(), styler);
    toolBar->SetDesigning(true);
    toolBar->SetParent(dock);
    EXPECT_EQ(toolBar->CurrentToolBarStyler(), styler);
}

} // namespace
