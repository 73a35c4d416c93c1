// The toolbar in the form designer (the component state flag set by hand; there is no designer):
// the look a newly placed toolbar starts in, the internal styler that keeps the look for the form
// to be written with, and the menu bar following edits of its menu.
#include <gtest/gtest.h>

#include <string>

#include "ComponentLink.h"
#include "Forms.h"
#include "ImgList.h"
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

// A form with the main menu File > Open, and toolbars on it showing the menu.
struct TMenuForm {
    TMenuForm()
    {
        Menu = new TMainMenu(Form.get());
        File = Add(Menu->Items(), u"&File");
        Open = Add(File, u"&Open");
    }
    TMenuItem* Add(TMenuItem* parent, const String& caption)
    {
        auto* item = new TMenuItem(Form.get());
        item->SetCaption(caption);
        parent->Add(item);
        return item;
    }
    TRurToolBar* MenuBar(bool designing)
    {
        auto* toolBar = new TRurToolBar(Form.get());
        if (designing)
            toolBar->SetDesigning(true);
        toolBar->SetParent(Form.get());
        toolBar->SetMenu(Menu);
        return toolBar;
    }
    std::unique_ptr<TForm> Form = std::make_unique<TForm>(nullptr);
    TMainMenu* Menu;
    TMenuItem* File;
    TMenuItem* Open;
};

// In the designer the menu bar follows edits of its menu: a renamed top-level item renames its
// button, a new one adds a button, a sub-item's edit leaves the buttons alone. At run time the
// menu's change event stays the application's, and a freed toolbar leaves it pointing nowhere.
TEST(ToolBarDesignTimeTest, TheMenuBarFollowsEditsOfItsMenu)
{
    TMenuForm f;
    TRurToolBar* runTime = f.MenuBar(false);
    EXPECT_FALSE(f.Menu->OnChange());
    delete runTime;

    TRurToolBar* toolBar = f.MenuBar(true);
    auto button = [&](int index) { return dynamic_cast<TRurToolBarMenuButton*>(toolBar->ToolBarControls(index)); };
    ASSERT_EQ(toolBar->ToolBarControlCount(), 1);
    TRurToolBarMenuButton* fileButton = button(0);
    f.File->SetCaption(u"&Document");
    EXPECT_EQ(fileButton->Caption(), u"&Document");
    f.Open->SetCaption(u"&Open...");
    EXPECT_EQ(button(0), fileButton) << "a sub-item's edit keeps the buttons";
    f.Add(f.Menu->Items(), u"&Help");
    ASSERT_EQ(toolBar->ToolBarControlCount(), 2);
    EXPECT_EQ(button(1)->Caption(), u"&Help");
    EXPECT_EQ(button(1)->MenuItem(), f.Menu->Items()->Items(1));

    delete toolBar;
    EXPECT_FALSE(f.Menu->OnChange());
    f.File->SetCaption(u"&File");
}

// In the designer a menu given other images tells of every item in turn: the menu bar is made
// again once, on the first notice, with the new images, and the others go by (one for the whole
// menu among them); the next edit is followed again.
TEST(ToolBarDesignTimeTest, NewMenuImagesRebuildTheMenuBarOnce)
{
    TMenuForm f;
    TMenuItem* help = f.Add(f.Menu->Items(), u"&Help");
    TRurToolBar* toolBar = f.MenuBar(true);
    TComponentLink<TControl> before(toolBar->ToolBarControls(0));
    auto* images = new TImageList(f.Form.get());
    f.Menu->SetImages(images);
    // What a designer's menu sends for the new images: a notice per item.
    auto tell = [&](TMenuItem* item) { f.Menu->OnChange()(f.Menu, item, false); };
    tell(help);
    EXPECT_FALSE(before) << "made again";
    EXPECT_EQ(toolBar->Images(), images);
    TComponentLink<TControl> rebuilt(toolBar->ToolBarControls(0));
    tell(f.Open);
    tell(f.Menu->Items());
    EXPECT_TRUE(rebuilt) << "made again once";
    f.File->SetCaption(u"&Document");
    EXPECT_EQ(toolBar->ToolBarControls(0)->Caption(), u"&Document");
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
