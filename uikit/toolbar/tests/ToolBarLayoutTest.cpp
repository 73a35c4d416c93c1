// The toolbar control itself on real windows: its data and lifecycle, the arrangement of its
// controls and its own size, the hidden controls of a docked toolbar that is too short, update
// counting, and its face painted per styler setting.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "ExtCtrls.h"
#include "FakeRibbonPage.h"
#include "Forms.h"
#include "GuiTestSupport.h"
#include "IniFiles.h"
#include "Math.h"
#include "PlatformFacts.h"
#include "Registry.h"
#include "RurGlowButton.h"
#include "RurToolBar_Button.h"
#include "RurToolBar_ControlSelector.h"
#include "RurToolBar_DockPanel.h"
#include "RurToolBar_Platform.h"
#include "RurToolBar_PopupMenu.h"
#include "RurToolBar_Styler.h"
#include "RurToolBar_ToolBar.h"
#include "Streaming.h"
#include "SysUtils.h"
#include "ToolBarTestSupport.h"
#include "WideText.h"

namespace {

class ToolBarLayoutTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Form = std::make_unique<TForm>(nullptr);
        Form->SetBounds(40, 40, 420, 240);
        ToolBar = new TRurToolBar(Form.get());
        ToolBar->SetParent(Form.get());
    }
    // n blocks of the given sizes, added in order.
    std::vector<TBlock*> AddBlocks(std::initializer_list<TSize> sizes)
    {
        std::vector<TBlock*> blocks;
        for (TSize size : sizes) {
            auto* block = new TBlock(Form.get(), size.cx, size.cy);
            ToolBar->AddToolBarControl(block);
            blocks.push_back(block);
        }
        return blocks;
    }
    std::unique_ptr<TForm> Form;
    TRurToolBar* ToolBar = nullptr;
};

TEST_F(ToolBarLayoutTest, NewToolBarDefaults)
{
    auto toolBar = std::make_unique<TRurToolBar>(nullptr);
    EXPECT_EQ(toolBar->Height(), 26);
    EXPECT_EQ(toolBar->Constraints()->MinWidth(), 60);
    EXPECT_EQ(toolBar->Constraints()->MaxWidth(), 60);
    EXPECT_EQ(toolBar->CaptionHeight(), ScaledSize16);
    EXPECT_EQ(toolBar->ToolBarState(), tsDocked);
    EXPECT_EQ(toolBar->TextAutoOptionMenu(), u"Add or Remove Buttons");
    EXPECT_EQ(toolBar->TextOptionMenu(), u"Options");
    EXPECT_EQ(toolBar->Persistence()->Section(), u"UnDockedRurToolBars");
    EXPECT_EQ(toolBar->CurrentToolBarStyler(), toolBar->InternalToolBarStyler());
    EXPECT_EQ(toolBar->CurrentToolBarStyler()->CaptionFont()->Height(), -11);
}

// An application's own panel that happens to bear the floating window's class name.
class TLookalikePanel : public TPanel {
    TAVIN_NAMED_CLASS(TLookalikePanel, TPanel, u"TFloatingWindow")
public:
    using TPanel::TPanel;
};

TEST_F(ToolBarLayoutTest, StateFollowsTheParent)
{
    EXPECT_EQ(ToolBar->ToolBarState(), tsFixed);
    auto* dock = new TRurDockPanel(Form.get());
    dock->SetParent(Form.get());
    ToolBar->SetParent(dock);
    EXPECT_EQ(ToolBar->ToolBarState(), tsDocked);
    ToolBar->SetParent(Form.get());
    EXPECT_EQ(ToolBar->ToolBarState(), tsFixed);

    auto* lookalike = new TLookalikePanel(Form.get());
    lookalike->SetParent(Form.get());
    const int height = ToolBar->Height();
    ToolBar->SetParent(lookalike);
    EXPECT_EQ(ToolBar->ToolBarState(), tsFixed) << "a control named like the floating window is none";
    EXPECT_EQ(ToolBar->Height(), height);
}

TEST_F(ToolBarLayoutTest, HorizontalArrangementAndSizes)
{
    struct Case {
        const char* name;
        TDragGripStyle grip;
        bool rightHandle;
        std::vector<int> lefts;
        int fullLength;
        int handleWidth = 0; // unscaled; 0 keeps the width the handle's setting gives
        bool popupIndicator = true;
    };
    const Case cases[] = {
        {"grip and handle", dsDots, true, {9, 32, 55}, 92},
        {"grip, small handle", dsDots, false, {9, 32, 55}, 82},
        {"no grip", dsNone, true, {2, 25, 48}, 85},
        {"wider handle", dsDots, true, {9, 32, 55}, 98, 20},
        {"handle not counted", dsDots, true, {9, 32, 55}, 78, 0, false},
    };
    const auto blocks = AddBlocks({{23, 23}, {23, 23}, {23, 23}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ToolBar->SetDragGripStyle(c.grip);
        ToolBar->SetShowRightHandle(!c.rightHandle);
        ToolBar->SetShowRightHandle(c.rightHandle);
        if (c.handleWidth)
            ToolBar->SetPopupIndicatorWidth(c.handleWidth);
        ToolBar->SetShowPopupIndicator(c.popupIndicator);
        ToolBar->ArrangeControls(true);
        for (size_t i = 0; i < blocks.size(); ++i) {
            EXPECT_EQ(blocks[i]->Left(), c.lefts[i]);
            EXPECT_EQ(blocks[i]->Top(), 2);
        }
        EXPECT_EQ(ToolBar->MaxLength(), c.fullLength);
        EXPECT_EQ(ToolBar->Width(), c.fullLength);
        EXPECT_EQ(ToolBar->Height(), 27);
        EXPECT_EQ(ToolBar->GetFullLength(), std::max(60, c.fullLength));
    }
}

TEST_F(ToolBarLayoutTest, VerticalCaptionInvisibleAndMarginCases)
{
    const auto blocks = AddBlocks({{23, 23}, {30, 20}});
    // A vertical toolbar stacks its controls below the grip and is as wide as the widest + 4.
    ToolBar->SetPosition(daLeft);
    EXPECT_EQ(ToolBar->Height(), 9 + 43 + 14);
    ToolBar->ArrangeControls(true);
    EXPECT_EQ(blocks[0]->Top(), 9);
    EXPECT_EQ(blocks[1]->Top(), 32);
    EXPECT_EQ(blocks[1]->Left(), 2);
    EXPECT_EQ(ToolBar->Width(), 34);
    EXPECT_EQ(ToolBar->Height(), 9 + 43 + 14);
    ToolBar->SetPosition(daTop);
    // A caption band above pushes the controls down and thickens the toolbar.
    ToolBar->SetShowCaption(true);
    EXPECT_EQ(blocks[0]->Top(), 2 + ScaledSize16);
    EXPECT_EQ(ToolBar->Height(), 27 + ScaledSize16);
    ToolBar->SetShowCaption(false);
    // An invisible control is parked below the toolbar and takes no length.
    blocks[0]->SetVisible(false);
    ToolBar->ArrangeControls(true);
    EXPECT_EQ(blocks[0]->Top(), ToolBar->Height() + 2);
    EXPECT_EQ(blocks[1]->Left(), 9);
    EXPECT_EQ(ToolBar->MaxLength(), 9 + 30 + 14);
    // Margins count only with AlignWithMargins.
    blocks[0]->SetVisible(true);
    blocks[0]->Margins()->SetBounds(5, 1, 4, 0);
    ToolBar->ArrangeControls(true);
    EXPECT_EQ(blocks[0]->Left(), 9);
    blocks[0]->SetAlignWithMargins(true);
    ToolBar->ArrangeControls(true);
    EXPECT_EQ(blocks[0]->Left(), 14);
    EXPECT_EQ(blocks[0]->Top(), 3);
    EXPECT_EQ(blocks[1]->Left(), 14 + 23 + 4);
}

// A vertical toolbar sets its controls beside its caption band, CaptionHeight + 2 from its edge,
// and is that much wider: at any scale the band, before or after them, covers none of them.
TEST_F(ToolBarLayoutTest, AVerticalCaptionBandLeavesTheControlsFreeAtEveryScale)
{
    const auto blocks = AddBlocks({{23, 23}, {30, 20}});
    ToolBar->SetPosition(daLeft);
    ToolBar->SetCaption(u"Tools");
    ToolBar->SetShowCaption(true);
    for (const float scale : TestScales) {
        TScopedDPIScale dpi(scale);
        for (const TToolBarCaptionPosition place : {cpTop, cpBottom}) {
            SCOPED_TRACE(testing::Message() << scale << (place == cpTop ? " before" : " after"));
            ToolBar->SetCaptionPosition(place);
            ToolBar->ArrangeControls(true);
            const TRect band = ToolBar->GetCaptionRect();
            for (const TBlock* block : blocks) {
                if (place == cpTop)
                    EXPECT_LE(band.Right, block->Left());
                else
                    EXPECT_GE(band.Left, block->Left() + block->Width());
            }
        }
    }
}

TEST_F(ToolBarLayoutTest, OnlyInvisibleControlsAndFixedDesignedPositions)
{
    const auto blocks = AddBlocks({{23, 23}});
    blocks[0]->SetVisible(false);
    ToolBar->ArrangeControls(true);
    // The minimum length of an empty toolbar is 15 plus the right handle.
    EXPECT_EQ(ToolBar->Constraints()->MinWidth(), 15 + 14);
    // A fixed toolbar without automatic positions keeps what the program placed.
    blocks[0]->SetVisible(true);
    ToolBar->SetAutoPositionControls(false);
    EXPECT_FALSE(ToolBar->AutoPositionControls());
    EXPECT_FALSE(ToolBar->AutoSize());
    blocks[0]->SetBounds(40, 1, 23, 23);
    EXPECT_EQ(blocks[0]->Left(), 40);
    // A docked toolbar refuses to stop positioning its controls.
    auto* dock = new TRurDockPanel(Form.get());
    dock->SetParent(Form.get());
    ToolBar->SetAutoPositionControls(true);
    ToolBar->SetParent(dock);
    ToolBar->SetAutoPositionControls(false);
    EXPECT_TRUE(ToolBar->AutoPositionControls());
}

TEST_F(ToolBarLayoutTest, ControlListOrderAndFreedControls)
{
    // Dropped at Left 0 a control goes last; elsewhere before the first one at or right of it.
    const auto blocks = AddBlocks({{20, 20}, {20, 20}});
    auto* dropped = new TBlock(Form.get(), 20, 20);
    dropped->SetBounds(blocks[1]->Left(), 2, 20, 20);
    dropped->SetParent(ToolBar);
    ASSERT_EQ(ToolBar->ToolBarControlCount(), 3);
    EXPECT_EQ(ToolBar->ToolBarControls(1), dropped);
    EXPECT_EQ(ToolBar->ToolBarControls(-1), nullptr);
    EXPECT_EQ(ToolBar->ToolBarControls(3), nullptr);
    EXPECT_EQ(ToolBar->AddToolBarControl(dropped), -1);
    EXPECT_EQ(ToolBar->AddToolBarControl(nullptr), -1);
    ToolBar->MoveToolBarControl(0, 2);
    EXPECT_EQ(ToolBar->ToolBarControls(2), blocks[0]);
    EXPECT_EQ(blocks[0]->Left(), 9 + 40);
    // A moved control still takes part in the recently-used order.
    EXPECT_GE(ToolBar->RecentlyUsedControls().IndexOf(blocks[0]), 0);
    delete blocks[1];
    EXPECT_EQ(ToolBar->ToolBarControlCount(), 2);
    EXPECT_EQ(ToolBar->RecentlyUsedControls().Count(), 2);
    EXPECT_EQ(dropped->Left(), 9);
}

namespace {
// The root of a form resource whose toolbar events name its methods.
class TToolBarHolder : public TForm {
    TAVIN_PUBLISHED_CLASS(TToolBarHolder, TForm)
public:
    using TForm::TForm;
    void BarDocked(TObject*, TRurDockPanel*) {}
    void BarUnDocked(TObject*) {}
    void BarCanFloat(TObject*, bool&) {}
    void MenuGone(TObject*) {}
};

std::unique_ptr<TToolBarHolder> ReadHolder(const std::string& text)
{
    RegisterClass(TRurPage::StaticClass());
    auto holder = std::make_unique<TToolBarHolder>(nullptr);
    ReadComponentResource(TBytes(text.begin(), text.end()), holder.get());
    return holder;
}

// The holder written out and read back into a new one.
std::unique_ptr<TToolBarHolder> ReadAgain(TToolBarHolder* holder)
{
    TMemoryStream stream;
    WriteComponentToStream(stream, holder);
    stream.SetPosition(0);
    auto again = std::make_unique<TToolBarHolder>(nullptr);
    ReadComponentFromStream(stream, again.get());
    return again;
}

// The component named name, of class T, links the toolbar "Bar" as the resource is read and as it
// is written out and read back; it passes the test's own check, if any, and forgets the toolbar
// once that is freed.
template <class T>
void CheckToolBarLink(const std::string& text, const String& name,
                      const std::function<void(TToolBarHolder*, T*)>& check = {})
{
    const auto holder = ReadHolder(text);
    const auto again = ReadAgain(holder.get());
    for (TToolBarHolder* root : {holder.get(), again.get()}) {
        auto* linking = dynamic_cast<T*>(root->FindComponent(name));
        TComponent* bar = root->FindComponent(u"Bar");
        ASSERT_TRUE(linking && bar);
        EXPECT_EQ(linking->RurToolBar(), bar);
        if (check)
            check(root, linking);
        delete bar;
        EXPECT_EQ(linking->RurToolBar(), nullptr);
    }
}
} // namespace

TAVIN_PUBLISHED(TToolBarHolder)
{
    TAVIN_METHOD(BarDocked);
    TAVIN_METHOD(BarUnDocked);
    TAVIN_METHOD(BarCanFloat);
    TAVIN_METHOD(MenuGone);
}

// A form resource that sets the toolbar's published properties gives them back, and writing the
// toolbar and reading it again keeps every one of them.
TEST(ToolBarStreamingTest, PublishedPropertiesRoundTrip)
{
    auto holder = ReadHolder("object Holder: TToolBarHolder\n"
                             "  Width = 500\n"
                             "  Height = 200\n"
                             "  object Bar: TRurToolBar\n"
                             "    AllowFloating = False\n"
                             "    AntiAlias = aaNone\n"
                             "    AutoArrangeButtons = False\n"
                             "    AutoDockOnClose = True\n"
                             "    AutoOptionMenu = True\n"
                             "    Caption = 'Tools'\n"
                             "    CaptionAlignment = taCenter\n"
                             "    CaptionPosition = cpBottom\n"
                             "    CompactCaption = 'Compact'\n"
                             "    CompactImageIndex = 3\n"
                             "    CompactShortCutHint = 'T'\n"
                             "    DockableTo = [daTop, daBottom]\n"
                             "    DockMode = dmParentDockPanelOnly\n"
                             "    HintCloseButton = 'Close it'\n"
                             "    HintOptionButton = 'Options'\n"
                             "    Locked = True\n"
                             "    ParentOptionPicture = False\n"
                             "    ShowClose = False\n"
                             "    ShowOptionIndicator = False\n"
                             "    ShowRightHandle = False\n"
                             "    TextAutoOptionMenu = 'Add'\n"
                             "    TextOptionMenu = 'More'\n"
                             "    UIStyle = tsOffice2016White\n"
                             "    Version = '1.0.0.0'\n"
                             "    OnDocked = BarDocked\n"
                             "    OnUnDocked = BarUnDocked\n"
                             "    OnCanFloat = BarCanFloat\n"
                             "  end\n"
                             "end\n");
    auto* bar = dynamic_cast<TRurToolBar*>(holder->FindComponent(u"Bar"));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->AntiAlias(), RurGDIP::aaNone);
    EXPECT_TRUE(bar->OnDocked());
    EXPECT_TRUE(bar->OnUnDocked());
    EXPECT_TRUE(bar->OnCanFloat());
    EXPECT_EQ(bar->Version(), u"6.8.3.4");
    EXPECT_EQ(bar->DockMode(), dmParentDockPanelOnly);
    // The look's own styler belongs to the toolbar's field, not to its components.
    const int components = bar->ComponentCount();
    bar->SetUIStyle(tsOffice2010Blue);
    EXPECT_EQ(bar->ComponentCount(), components);

    const auto again = ReadAgain(holder.get());
    auto* copy = dynamic_cast<TRurToolBar*>(again->FindComponent(u"Bar"));
    ASSERT_NE(copy, nullptr);
    int compared = 0;
    for (const TPropInfo* prop : GetPropList(*bar)) {
        SCOPED_TRACE(ToUtf8(prop->Name));
        switch (prop->Type.Kind) {
        case tkInteger:
        case tkEnumeration:
        case tkSet:
            EXPECT_EQ(GetOrdProp(*copy, *prop), GetOrdProp(*bar, *prop));
            break;
        case tkUString:
            EXPECT_EQ(GetStrProp(*copy, *prop), GetStrProp(*bar, *prop));
            break;
        case tkMethod:
            EXPECT_EQ(GetMethodProp(*copy, *prop).Code, GetMethodProp(*bar, *prop).Code);
            break;
        default:
            continue;
        }
        ++compared;
    }
    EXPECT_GT(compared, 30);
}

// The drop-down's panel read from a form resource lists for the toolbar it names, also one made
// after it, writes the name back, and forgets the toolbar once it is freed.
TEST(ToolBarStreamingTest, AnOptionPanelNamesItsToolBar)
{
    RegisterClasses({TOptionSelectorPanel::StaticClass()});
    CheckToolBarLink<TOptionSelectorPanel>("object Holder: TToolBarHolder\n"
                                           "  object Panel: TOptionSelectorPanel\n"
                                           "    RurToolBar = Bar\n"
                                           "  end\n"
                                           "  object Bar: TRurToolBar\n"
                                           "  end\n"
                                           "end\n",
                                           u"Panel");
}

// The drop-down window read from a form resource shows the panel and serves the toolbar it names,
// writes both back, and forgets each once it is freed.
TEST(ToolBarStreamingTest, AnOptionWindowNamesItsToolBarAndPanel)
{
    RegisterClasses({TOptionSelectorWindow::StaticClass(), TOptionSelectorPanel::StaticClass()});
    auto panelLinked = [](TToolBarHolder* root, TOptionSelectorWindow* drop) {
        EXPECT_EQ(drop->OptionsPanel(), root->FindComponent(u"Panel"));
        delete root->FindComponent(u"Panel");
        EXPECT_EQ(drop->OptionsPanel(), nullptr);
    };
    CheckToolBarLink<TOptionSelectorWindow>("object Holder: TToolBarHolder\n"
                                            "  object Drop: TOptionSelectorWindow\n"
                                            "    RurToolBar = Bar\n"
                                            "    OptionsPanel = Panel\n"
                                            "  end\n"
                                            "  object Bar: TRurToolBar\n"
                                            "  end\n"
                                            "  object Panel: TOptionSelectorPanel\n"
                                            "  end\n"
                                            "end\n",
                                            u"Drop", panelLinked);
}

// The check-list menu's window read from a form resource names its toolbar and its hide handler,
// writes them back, keeps its own panel whatever the resource names, and forgets a freed toolbar.
TEST(ToolBarStreamingTest, ACheckListMenuWindowNamesItsToolBar)
{
    RegisterClasses({TATBPopupWindow::StaticClass(), TATBPopupPanel::StaticClass()});
    auto ownPanelAndHandler = [](TToolBarHolder*, TATBPopupWindow* window) {
        ASSERT_NE(window->PopupPanel(), nullptr);
        EXPECT_EQ(window->PopupPanel()->Owner(), window);
        int panels = 0;
        for (int i = 0; i < window->ComponentCount(); ++i)
            panels += dynamic_cast<TATBPopupPanel*>(window->Components(i)) ? 1 : 0;
        EXPECT_EQ(panels, 1);
        EXPECT_TRUE(window->OnDeActivateHide());
    };
    CheckToolBarLink<TATBPopupWindow>("object Holder: TToolBarHolder\n"
                                      "  object Bar: TRurToolBar\n"
                                      "  end\n"
                                      "  object Other: TATBPopupPanel\n"
                                      "  end\n"
                                      "  object Menu1: TATBPopupWindow\n"
                                      "    RurToolBar = Bar\n"
                                      "    PopupPanel = Other\n"
                                      "    OnDeActivateHide = MenuGone\n"
                                      "  end\n"
                                      "end\n",
                                      u"Menu1", ownPanelAndHandler);
}

// On a ribbon page controls stand in columns: the control list and the ribbon's sequence list both
// take a column from the top, whatever order the controls were created in.
TEST(ToolBarStreamingTest, ControlsInAColumnOfARibbonPageKeepTheirDesignedOrder)
{
    auto holder = ReadHolder("object Holder: TToolBarHolder\n"
                             "  Width = 500\n"
                             "  Height = 200\n"
                             "  object Page: TRurPage\n"
                             "    Width = 400\n"
                             "    Height = 100\n"
                             "    object Bar: TRurToolBar\n"
                             "      AutoPositionControls = False\n"
                             "      AutoSize = False\n"
                             "      Width = 200\n"
                             "      Height = 90\n"
                             "      object Lower: TRurToolBarButton\n"
                             "        Left = 10\n"
                             "        Top = 40\n"
                             "      end\n"
                             "      object Upper: TRurToolBarButton\n"
                             "        Left = 10\n"
                             "        Top = 4\n"
                             "      end\n"
                             "      object Next: TRurToolBarButton\n"
                             "        Left = 60\n"
                             "        Top = 4\n"
                             "      end\n"
                             "    end\n"
                             "  end\n"
                             "end\n");
    auto* bar = dynamic_cast<TRurToolBar*>(holder->FindComponent(u"Bar"));
    ASSERT_NE(bar, nullptr);
    auto names = [](auto count, auto item) {
        String result;
        for (int i = 0; i < count; ++i)
            result += item(i)->Name() + u" ";
        return result;
    };
    EXPECT_EQ(names(bar->ToolBarControlCount(), [&](int i) { return bar->ToolBarControls(i); }), u"Upper Lower Next ");
    EXPECT_EQ(names(bar->SeqControlList().Count(), [&](int i) { return bar->SeqControlList().Item<TControl>(i); }),
              u"Upper Lower Next ");
}

TEST_F(ToolBarLayoutTest, SeparatorsWithoutAGroupBeforeThemHide)
{
    auto addSeparator = [&] {
        auto* separator = new TRurToolBarSeparator(Form.get());
        ToolBar->AddToolBarControl(separator);
        return separator;
    };
    TRurToolBarSeparator* leading = addSeparator();
    const auto blocks = AddBlocks({{20, 20}});
    TRurToolBarSeparator* middle = addSeparator();
    TRurToolBarSeparator* twice = addSeparator();
    AddBlocks({{20, 20}});
    EXPECT_FALSE(leading->Visible()) << "at the start";
    EXPECT_TRUE(middle->Visible()) << "added at run time after a control";
    EXPECT_FALSE(twice->Visible()) << "right after another separator";
    EXPECT_EQ(middle->Left(), 9 + 20);
    // A control moved before the leading separator brings it back.
    ToolBar->MoveToolBarControl(ToolBar->IndexOfToolBarControl(blocks[0]), 0);
    ToolBar->Realign();
    EXPECT_TRUE(leading->Visible());
    EXPECT_FALSE(middle->Visible());
    // A separator the program hid stays hidden.
    leading->SetVisible(false);
    ToolBar->Realign();
    EXPECT_FALSE(leading->Visible());
}

// A form with a toolbar that shows its caption and one button, read as a form designed at the
// screen's resolution reads, or made in code; the toolbar on a dock panel or fixed on the form.
std::unique_ptr<TForm> CaptionBandForm(int pixelsPerInch, bool loaded, bool docked)
{
    auto form = std::make_unique<TForm>(nullptr);
    if (!loaded) {
        form->SetBounds(40, 40, 520, 260);
        TWinControl* place = form.get();
        if (docked) {
            auto* dock = new TRurDockPanel(form.get());
            dock->SetParent(form.get());
            place = dock;
        }
        auto* toolBar = new TRurToolBar(form.get());
        toolBar->SetName(u"Bar");
        toolBar->SetParent(place);
        toolBar->SetShowCaption(true);
        toolBar->SetCaption(u"Tools");
        toolBar->AddToolBarControl(new TRurToolBarButton(form.get()));
        return form;
    }
    const std::string bar = "object Bar: TRurToolBar\n Caption = 'Tools'\n ShowCaption = True\n"
                            " object Cut: TRurToolBarButton\n end\nend\n";
    const std::string text = "object Holder: TForm\n Left = 40\n Top = 40\n Width = 520\n Height = 260\n"
                             " PixelsPerInch = " +
                             std::to_string(pixelsPerInch) + "\n" +
                             (docked ? "object Dock: TRurDockPanel\n" + bar + "end\n" : bar) + "end\n";
    ReadComponentResource(TBytes(text.begin(), text.end()), form.get());
    return form;
}

// A toolbar showing its caption keeps the caption band to itself, counted once at every scale, on
// a form read at the screen's resolution and on one made in code: its buttons without captions of
// their own stand between the band and its far edge, so nothing the buttons go through makes it grow.
TEST(ToolBarCaptionBandTest, AToolBarShowingItsCaptionKeepsOneHeight)
{
    const struct {
        bool Loaded, Docked;
    } places[] = {{false, false}, {false, true}, {true, true}};
    for (const int ppi : {96, 120, 144, 192}) {
        for (const auto& place : places) {
            SCOPED_TRACE(testing::Message() << ppi << " ppi, " << (place.Loaded ? "read" : "made in code")
                                            << (place.Docked ? ", on a dock panel" : ", on a form"));
            const TScopedUnitDPI unit(ppi);
            std::optional<TInjectedPlatformFacts> screen;
            if (place.Loaded)
                screen.emplace(TPlatformFactsInjection{.Dpi = ppi});
            std::unique_ptr<TForm> form = CaptionBandForm(ppi, place.Loaded, place.Docked);
            auto* toolBar = static_cast<TRurToolBar*>(form->FindComponent(u"Bar"));
            ASSERT_NE(toolBar, nullptr);
            const int side = MulDiv(16, ppi, 96);
            auto glyph = Bitmap32(side, side, clRed);
            std::vector<TRurToolBarButton*> buttons{static_cast<TRurToolBarButton*>(toolBar->ToolBarControls(0))};
            buttons[0]->SetGlyph(glyph.get());
            auto addButton = [&] {
                auto* button = new TRurToolBarButton(form.get());
                button->SetGlyph(glyph.get());
                toolBar->AddToolBarControl(button);
                buttons.push_back(button);
            };
            const int height = toolBar->Height();
            auto* styler = new TCustomRurToolBarStyler(form.get());
            auto other = Bitmap32(side, side, clBlue);
            const std::pair<const char*, std::function<void()>> steps[] = {
                {"second button", addButton},
                {"third button", addButton},
                {"shown and the messages pumped", [&] { ASSERT_TRUE(ShowActive(form.get())); PumpFor(100); }},
                {"styler changed", [&] { toolBar->SetToolBarStyler(styler); }},
                {"image changed", [&] { buttons[0]->SetGlyph(other.get()); }},
                {"image changed back", [&] { buttons[0]->SetGlyph(glyph.get()); }},
            };
            for (const auto& [name, step] : steps) {
                step();
                PumpFor(20);
                EXPECT_EQ(toolBar->Height(), height) << name;
                const TRect band = toolBar->GetCaptionRect();
                EXPECT_EQ(band.Height(), toolBar->CaptionHeight()) << name;
                for (TRurToolBarButton* button : buttons) {
                    EXPECT_LE(button->Height(), height - toolBar->CaptionHeight() - 4) << name;
                    EXPECT_GE(button->Top(), band.Bottom) << name;
                    EXPECT_LE(button->Top() + button->Height(), height - 2) << name;
                }
            }
            if (place.Loaded)
                AddToContactSheet(u"caption band " + IntToStr(ppi) + u" ppi", Snapshot(toolBar).get());
        }
    }
}

// On a ribbon group the separator's line ends above the group's caption band.
TEST(ToolBarCaptionBandTest, ASeparatorOnARibbonGroupStaysAboveTheCaption)
{
    TForm form(nullptr);
    form.SetBounds(40, 40, 520, 260);
    auto* page = new TRurPage(&form);
    page->SetBounds(0, 0, 500, 120);
    page->SetParent(&form);
    auto* group = new TRurToolBar(&form);
    group->SetParent(page);
    group->SetShowCaption(true);
    group->SetCaptionPosition(cpBottom);
    group->AddToolBarControl(new TBlock(&form, 30, 41));
    auto* separator = new TRurToolBarSeparator(&form);
    separator->SetLeft(group->Width());
    separator->SetRurToolBar(group);
    group->AddToolBarControl(new TBlock(&form, 30, 41));
    ASSERT_TRUE(group->AutoPositionControls());
    const int band = group->Height() - group->CaptionHeight();
    EXPECT_EQ(separator->Height(), band - 4);
    EXPECT_LE(separator->Top() + separator->Height(), band);
}

TEST_F(ToolBarLayoutTest, StylerLinkAndFreedStyler)
{
    auto* styler = new TCustomRurToolBarStyler(Form.get());
    ToolBar->SetToolBarStyler(styler);
    EXPECT_EQ(ToolBar->CurrentToolBarStyler(), styler);
    styler->Color()->SetColor(clRed);
    EXPECT_EQ(ToolBar->Color(), clRed);
    // Code 5 re-arranges: no grip moves the first control to 2.
    const auto blocks = AddBlocks({{20, 20}});
    styler->SetDragGripStyle(dsNone);
    EXPECT_EQ(blocks[0]->Left(), 2);
    delete styler;
    EXPECT_EQ(ToolBar->ToolBarStyler(), nullptr);
    EXPECT_EQ(ToolBar->CurrentToolBarStyler(), ToolBar->InternalToolBarStyler());
    // Writing ParentStyler True again re-links; False while False changes nothing.
    ToolBar->SetParentStyler(false);
    ToolBar->SetParentStyler(false);
    EXPECT_FALSE(ToolBar->ParentStyler());
    ToolBar->SetParentStyler(true);
    EXPECT_EQ(ToolBar->CurrentToolBarStyler(), ToolBar->InternalToolBarStyler());
}

// A styler the program gives a toolbar before its first parent stays once a fixed parent turns
// ParentStyler off, as it does given afterwards; one the toolbar took from its dock panel does not
// follow it off the panel.
TEST_F(ToolBarLayoutTest, AStylerGivenBeforeTheFirstParentStays)
{
    auto* styler = new TCustomRurToolBarStyler(Form.get());
    styler->Color()->SetColor(clRed);
    auto* fresh = new TRurToolBar(Form.get());
    fresh->SetToolBarStyler(styler);
    fresh->SetParent(Form.get());
    EXPECT_FALSE(fresh->ParentStyler());
    EXPECT_EQ(fresh->ToolBarStyler(), styler);
    EXPECT_EQ(fresh->CurrentToolBarStyler(), styler);
    styler->Color()->SetColor(clLime);
    EXPECT_EQ(fresh->Color(), clLime) << "registered with the styler it keeps";

    auto* panel = new TRurDockPanel(Form.get());
    panel->SetParent(Form.get());
    panel->SetToolBarStyler(styler);
    auto* docked = new TRurToolBar(Form.get());
    docked->SetParent(panel);
    ASSERT_EQ(docked->CurrentToolBarStyler(), styler);
    docked->SetParent(Form.get());
    EXPECT_EQ(docked->ToolBarStyler(), nullptr);
    EXPECT_EQ(docked->CurrentToolBarStyler(), docked->InternalToolBarStyler());
}

TEST_F(ToolBarLayoutTest, FloatingRowsTable)
{
    AddBlocks({{23, 23}, {23, 23}, {23, 23}, {23, 23}, {23, 23}});
    // 60 minimum length: 2 + 23 + 23 fit in one row of 60 - 2, so five blocks need three rows.
    EXPECT_EQ(ToolBar->MaxFloatingRows(), 3);
    int height = 0, width = 0;
    ASSERT_TRUE(ToolBar->GetFloatingSizeForRows(2, height, width));
    // Two rows: the width grows from 60 in steps of 10 until three blocks fit in the first row.
    EXPECT_EQ(height, 2 * ToolBar->SizeAtDock() + ToolBar->CaptionHeight());
    EXPECT_EQ(width, 2 + 3 * 23 + 2);
    // One row: the first width in steps of 10 that holds all five (2 + 5 * 23 + 2), not less.
    ASSERT_TRUE(ToolBar->GetFloatingSizeForRows(1, height, width));
    EXPECT_EQ(height, ToolBar->SizeAtDock() + ToolBar->CaptionHeight());
    EXPECT_EQ(width, 120);
    EXPECT_FALSE(ToolBar->GetFloatingSizeForRows(0, height, width));
    EXPECT_FALSE(ToolBar->GetFloatingSizeForRows(4, height, width));
    ToolBar->SetFloatingRows(-1);
    ToolBar->SetFloatingRows(7);
    EXPECT_EQ(ToolBar->FloatingRows(), 1);
}

TEST_F(ToolBarLayoutTest, ReleasesOnTheToolBarsOwnPartsAreNoClicks)
{
    AddBlocks({{20, 20}});
    ASSERT_TRUE(ShowActive(Form.get()));
    int clicks = 0;
    ToolBar->SetOnClick([&](TObject*) { ++clicks; });
    auto click = [&](TPoint p) {
        MouseAt(ToolBar, WM_LBUTTONDOWN, p, MK_LBUTTON);
        MouseAt(ToolBar, WM_LBUTTONUP, p);
    };
    click(TPoint{3, 10});                        // the grip
    click(TPoint{ToolBar->Width() - 5, 10});     // the right handle
    EXPECT_EQ(clicks, 0);
    click(TPoint{ToolBar->Width() - 20, ToolBar->Height() - 2}); // the body
    EXPECT_EQ(clicks, 1);
}

TEST_F(ToolBarLayoutTest, UpdateBracketCountsWhileHidden)
{
    const auto blocks = AddBlocks({{20, 20}});
    ToolBar->BeginUpdate();
    ToolBar->SetVisible(false);
    ToolBar->EndUpdate();
    EXPECT_EQ(ToolBar->UpdateCount(), 0);
    ToolBar->SetVisible(true);
    ToolBar->BeginUpdate();
    ToolBar->BeginUpdate();
    blocks[0]->SetLeft(70);
    ToolBar->EndUpdate();
    EXPECT_EQ(blocks[0]->Left(), 70);
    ToolBar->EndUpdate();
    EXPECT_EQ(blocks[0]->Left(), 9);
    // An unmatched EndUpdate stays at 0 and still arranges.
    ToolBar->EndUpdate();
    EXPECT_EQ(ToolBar->UpdateCount(), 0);
}

class DockedToolBarTest : public ToolBarLayoutTest {
protected:
    void SetUp() override
    {
        ToolBarLayoutTest::SetUp();
        Dock = new TRurDockPanel(Form.get());
        Dock->SetBounds(0, 0, 400, 40);
        Dock->SetParent(Form.get());
        ToolBar->SetParent(Dock);
        Blocks = AddBlocks({{20, 20}, {20, 20}, {20, 20}, {20, 20}});
        Separator = new TRurToolBarSeparator(Form.get());
        ToolBar->InsertToolBarControl(2, Separator);
        ASSERT_EQ(ToolBar->ToolBarControls(2), Separator);
        ASSERT_EQ(ToolBar->ToolBarState(), tsDocked);
    }
    // The controls the toolbar shows, in layout order.
    std::vector<TControl*> Shown() const
    {
        std::vector<TControl*> shown;
        for (int i = 0; i < ToolBar->ToolBarControlCount(); ++i)
            if (!ToolBar->IsHiddenControl(ToolBar->ToolBarControls(i)))
                shown.push_back(ToolBar->ToolBarControls(i));
        return shown;
    }
    TRurDockPanel* Dock = nullptr;
    std::vector<TBlock*> Blocks;
    TRurToolBarSeparator* Separator = nullptr;
};

TEST_F(DockedToolBarTest, ShrinkingHidesLeastRecentlyUsedAndGrowingBringsBack)
{
    const int full = ToolBar->MaxLength();
    EXPECT_EQ(full, 9 + 4 * 20 + Separator->Width() + 14);
    ToolBar->MarkControlUsed(Blocks[3]);
    ToolBar->MarkControlUsed(Blocks[0]);
    // 30 pixels short: the least recently used of the others goes first (Blocks[2], then [1]).
    ToolBar->SetBounds(0, 0, full - 30, ToolBar->Height());
    EXPECT_EQ(Shown(), (std::vector<TControl*>{Blocks[0], Separator, Blocks[3]}));
    ASSERT_EQ(ToolBar->HiddenControls().Count(), 2);
    EXPECT_EQ(Blocks[3]->Left(), 9 + 20 + Separator->Width());
    // Room for one more: the most recently hidden comes back.
    ToolBar->SetBounds(0, 0, full - 20, ToolBar->Height());
    EXPECT_EQ(Shown(), (std::vector<TControl*>{Blocks[0], Blocks[1], Separator, Blocks[3]}));
    ToolBar->SetBounds(0, 0, full, ToolBar->Height());
    EXPECT_EQ(ToolBar->HiddenControls().Count(), 0);
}

TEST_F(DockedToolBarTest, EmptyGroupTakesItsSeparatorAlong)
{
    const int full = ToolBar->MaxLength();
    ToolBar->MarkControlUsed(Blocks[0]);
    ToolBar->MarkControlUsed(Blocks[1]);
    // Blocks 2 and 3 (the group after the separator) go, and the separator with them.
    ToolBar->SetBounds(0, 0, full - 40, ToolBar->Height());
    EXPECT_EQ(Shown(), (std::vector<TControl*>{Blocks[0], Blocks[1]}));
    EXPECT_TRUE(ToolBar->IsHiddenControl(Separator));
    // Using a hidden control brings it back with its separator, and the toolbar hides another.
    ToolBar->MarkControlUsed(Blocks[3]);
    EXPECT_FALSE(ToolBar->IsHiddenControl(Blocks[3]));
    EXPECT_FALSE(ToolBar->IsHiddenControl(Separator));
    EXPECT_LE(Shown().back()->Left() + Shown().back()->Width() + 14, ToolBar->Width());
}

TEST_F(DockedToolBarTest, OptionDropDownListsHiddenControls)
{
    ASSERT_TRUE(ShowActive(Form.get()));
    const int full = ToolBar->MaxLength();
    ToolBar->SetBounds(0, 0, full - 20, ToolBar->Height());
    ASSERT_EQ(ToolBar->HiddenControls().Count(), 1);
    TControl* hidden = ToolBar->HiddenControls().Item<TControl>(0);
    int clicks = 0;
    TPoint clientPoint{}, screenPoint{};
    ToolBar->SetOnOptionClick([&](TObject*, TPoint& client, TPoint& screen) {
        ++clicks;
        clientPoint = client;
        screenPoint = screen;
    });
    ToolBar->OptionButtonClicked();
    auto* panel = dynamic_cast<TControlSelectorPanel*>(ToolBar->OptionWindowPanel());
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(ToolBar->OptionWindowVisible());
    ASSERT_EQ(panel->ListedControlCount(), 1);
    EXPECT_EQ(panel->ListedControls(0), hidden);
    EXPECT_EQ(hidden->Parent(), panel);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(clientPoint.X, ToolBar->Left() + ToolBar->Width() - 12);
    EXPECT_EQ(clientPoint.Y, ToolBar->Top() + ToolBar->Height() + 1);
    // Nothing hidden: no drop-down, unless it has an entry to offer.
    ToolBar->HideOptionWindow();
    EXPECT_EQ(hidden->Parent(), ToolBar) << "the closed drop-down gave the control back";
    // Taken off the toolbar (unchecked in the check list), it is offered no more, not even as a gap.
    hidden->SetVisible(false);
    ToolBar->ShowOptionWindow(0, 0, false);
    EXPECT_EQ(panel->ListedControlCount(), 0);
    EXPECT_FALSE(ToolBar->OptionWindowVisible());
    hidden->SetVisible(true);
    ToolBar->SetBounds(0, 0, full, ToolBar->Height());
    ToolBar->ShowOptionWindow(0, 0, false);
    EXPECT_FALSE(ToolBar->OptionWindowVisible());
    ToolBar->SetAutoOptionMenu(true);
    ToolBar->ShowOptionWindow(0, 0, false);
    EXPECT_TRUE(ToolBar->OptionWindowVisible());
    EXPECT_EQ(panel->ListedControlCount(), 0);
    EXPECT_FALSE(panel->AddAndRemoveBtn()->BRect().IsEmpty());
    AddToContactSheet(u"drop-down with only its entries", Snapshot(panel).get());
    ToolBar->HideOptionWindow();
}

// A box that the toolbar's own press handler brings up takes the press's capture: the press ends
// before it begins, so a press on the right handle opens no drop-down once the box is answered.
TEST_F(DockedToolBarTest, ABoxFromThePressHandlerEndsThePress)
{
    ASSERT_TRUE(ShowActive(Form.get()));
    ToolBar->SetAutoOptionMenu(true); // the drop-down has its entries to show
    const TPoint handle{ToolBar->Width() - 3, ToolBar->Height() / 2};
    MouseAt(ToolBar, WM_LBUTTONDOWN, handle, MK_LBUTTON);
    ASSERT_TRUE(ToolBar->OptionWindowVisible()) << "a press on the handle opens the drop-down";
    ToolBar->HideOptionWindow();
    ReleaseCapture();
    ASSERT_TRUE(ShowActive(Form.get()));
    ToolBar->SetOnMouseDown(TMouseEvent([this](TObject*, TMouseButton, TShiftState, int, int) {
        TMessageBoxAnswerer answerer;
        MessageBoxW(Form->Handle(), L"Up", L"Box", MB_OK);
    }));
    MouseAt(ToolBar, WM_LBUTTONDOWN, handle, MK_LBUTTON);
    EXPECT_FALSE(ToolBar->OptionWindowVisible());
    ToolBar->SetOnMouseDown(TMouseEvent());
}

// An option handler that raises ends the press it came from: the error's box takes the release, and
// the right handle is not left drawn pressed behind it.
TEST_F(DockedToolBarTest, ARaisingOptionHandlerLeavesTheRightHandleUp)
{
    ASSERT_TRUE(ShowActive(Form.get()));
    ToolBar->SetOnOptionClick([](TObject*, TPoint&, TPoint&) { throw Exception(u"No options now"); });
    {
        TMessageBoxAnswerer answerer;
        MouseAt(ToolBar, WM_LBUTTONDOWN, TPoint{ToolBar->Width() - 3, ToolBar->Height() / 2}, MK_LBUTTON);
        ASSERT_EQ(answerer.Count(), 1);
    }
    EXPECT_FALSE(ToolBar->DownPopupIndicator());
    ToolBar->SetOnOptionClick(TOptionEvent());
}

// A control hidden for lack of length that the open drop-down holds keeps its place there while the
// toolbar arranges its own controls again.
TEST_F(DockedToolBarTest, TheOpenDropDownKeepsThePlaceOfTheControlItHolds)
{
    ASSERT_TRUE(ShowActive(Form.get()));
    ToolBar->SetBounds(0, 0, ToolBar->MaxLength() - 20, ToolBar->Height());
    ASSERT_EQ(ToolBar->HiddenControls().Count(), 1);
    TControl* hidden = ToolBar->HiddenControls().Item<TControl>(0);
    ToolBar->ShowOptionWindow(0, 0, false);
    ASSERT_EQ(hidden->Parent(), ToolBar->OptionWindowPanel());
    const TRect placed = hidden->BoundsRect();
    ToolBar->ArrangeControls(false);
    ASSERT_TRUE(ToolBar->IsHiddenControl(hidden));
    EXPECT_EQ(hidden->BoundsRect(), placed);
    ToolBar->HideOptionWindow();
}

HWND ncWatched = nullptr;
std::optional<bool> ncLast;

LRESULT CALLBACK WatchNcActivate(int code, WPARAM wParam, LPARAM lParam)
{
    const auto* call = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (code == HC_ACTION && call->hwnd == ncWatched && call->message == WM_NCACTIVATE)
        ncLast = call->wParam != 0;
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

// The drop-down keeps the form's caption drawn active while it has the focus; when another window
// takes the activation from it, the form's caption is drawn inactive again.
TEST_F(DockedToolBarTest, DropDownGivesBackTheCaptionItKeptActive)
{
    ASSERT_TRUE(ShowActive(Form.get()));
    ToolBar->SetAutoOptionMenu(true);
    ncWatched = Form->Handle();
    ncLast.reset();
    const std::unique_ptr<HHOOK__, decltype(&UnhookWindowsHookEx)> hook(
        SetWindowsHookExW(WH_CALLWNDPROC, WatchNcActivate, nullptr, GetCurrentThreadId()), &UnhookWindowsHookEx);
    ToolBar->ShowOptionWindow(0, 0, false);
    ASSERT_TRUE(ToolBar->OptionWindowVisible());
    EXPECT_TRUE(PumpUntil([] { return ncLast == true; }));
    std::unique_ptr<TForm> other(new TForm(nullptr));
    other->SetBounds(500, 300, 200, 100);
    ASSERT_TRUE(ShowActive(other.get()));
    EXPECT_TRUE(PumpUntil([&] { return !ToolBar->OptionWindowVisible(); }));
    PumpFor(100);
    EXPECT_EQ(ncLast, std::optional<bool>(false)) << "the form is not the active window";
}

// The drop-down lists the hidden controls in layout order: between two of them the hidden
// separator itself, or a copy of a shown one; a separator at either end of the list is left out.
TEST_F(DockedToolBarTest, DropDownListsSeparatorsBetweenHiddenControls)
{
    ASSERT_TRUE(ShowActive(Form.get()));
    auto* first = new TRurToolBarSeparator(Form.get());
    ToolBar->InsertToolBarControl(1, first);
    auto name = [&](TControl* control) -> std::string {
        for (size_t i = 0; i < Blocks.size(); ++i)
            if (control == Blocks[i])
                return "B" + std::to_string(i);
        return control == Separator ? "|" : control == first ? "first |" : "copy |";
    };
    struct Case {
        const char* name;
        std::vector<int> used;
        int cut;
        const char* listed;
    };
    // The toolbar: B0 first| B1 | B2 B3.
    const Case cases[] = {
        {"two hidden groups", {0}, 200, "B1 | B2 B3"},
        {"a shown separator between", {3, 0}, 30, "B1 copy | B2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ToolBar->SetBounds(0, 0, ToolBar->MaxLength(), ToolBar->Height());
        for (int used : c.used)
            ToolBar->MarkControlUsed(Blocks[size_t(used)]);
        ToolBar->SetBounds(0, 0, ToolBar->MaxLength() - c.cut, ToolBar->Height());
        ToolBar->OptionButtonClicked();
        ASSERT_TRUE(ToolBar->OptionWindowVisible());
        auto* panel = dynamic_cast<TControlSelectorPanel*>(ToolBar->OptionWindowPanel());
        std::string listed;
        for (int i = 0; i < panel->ListedControlCount(); ++i)
            listed += (i ? " " : "") + name(panel->ListedControls(i));
        EXPECT_EQ(listed, c.listed);
        ToolBar->HideOptionWindow();
    }
}

// The toolbar's own parts give its hint their texts: the docked right handle and the floating
// option and close buttons; elsewhere, with hints off or with an empty text the hint stays.
TEST_F(DockedToolBarTest, OwnPartsNameThemselvesInTheHint)
{
    ToolBar->SetHint(u"Standard");
    ToolBar->SetHintOptionButton(u"More buttons");
    ToolBar->SetHintCloseButton(u"Close");
    using TPart = TRect (TRurCustomToolBar::*)() const;
    struct Case {
        const char* name;
        bool floating;
        TPart part;
        bool showHint;
        const char16_t* closeText;
        const char16_t* hint;
    };
    const Case cases[] = {
        {"right handle", false, &TRurCustomToolBar::GetRightHandleRect, true, u"Close", u"More buttons"},
        {"right handle, hints off", false, &TRurCustomToolBar::GetRightHandleRect, false, u"Close", u"Standard"},
        {"body", false, nullptr, true, u"Close", u"Standard"},
        {"option button", true, &TRurCustomToolBar::GetOptionButtonRect, true, u"Close", u"More buttons"},
        {"close button", true, &TRurCustomToolBar::GetCloseButtonRect, true, u"Close", u"Close"},
        {"close button, no text", true, &TRurCustomToolBar::GetCloseButtonRect, true, u"", u"Standard"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.floating)
            ToolBar->MakeFloating(300, 200, true);
        ToolBar->SetShowHint(c.showHint);
        ToolBar->SetHintCloseButton(c.closeText);
        const TRect r = c.part ? (ToolBar->*c.part)() : TRect{20, 2, 21, 3};
        THintInfo info;
        info.HintControl = ToolBar;
        info.CursorPos = Point((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
        info.HintStr = ToolBar->Hint();
        TCMHintShow::Perform(ToolBar, info);
        EXPECT_EQ(info.HintStr, c.hint);
    }
}

// A click on a control listed in the drop-down hides the drop-down: a toolbar button's own click,
// a glow button's through the click the toolbar binds when it joins a docked toolbar. The toolbar
// button, used, comes back onto the toolbar.
TEST_F(DockedToolBarTest, ClickingAListedControlHidesTheDropDown)
{
    ASSERT_TRUE(ShowActive(Form.get()));
    for (bool glow : {false, true}) {
        SCOPED_TRACE(glow ? "glow button" : "toolbar button");
        TControl* last;
        if (glow) {
            auto* button = new TRurGlowButton(Form.get());
            button->SetBounds(0, 0, 40, 22);
            last = button;
        } else {
            auto* button = new TRurToolBarButton(Form.get());
            button->SetCaption(u"Use");
            button->SetShowCaption(true);
            last = button;
        }
        int clicks = 0;
        last->SetOnClick([&](TObject*) { ++clicks; });
        ToolBar->AddToolBarControl(last);
        const int full = ToolBar->MaxLength();
        ToolBar->SetBounds(0, 0, full - last->Width() + 4, ToolBar->Height());
        ASSERT_TRUE(ToolBar->IsHiddenControl(last));
        ToolBar->OptionButtonClicked();
        ASSERT_TRUE(ToolBar->OptionWindowVisible());
        ASSERT_NE(last->Parent(), ToolBar);
        ClickAt(last);
        EXPECT_TRUE(PumpUntil([&] { return !ToolBar->OptionWindowVisible(); }, 2000));
        EXPECT_EQ(clicks, 1);
        if (!glow) {
            EXPECT_EQ(last->Parent(), ToolBar);
            EXPECT_FALSE(ToolBar->IsHiddenControl(last));
        }
        delete last;
        ToolBar->SetBounds(0, 0, ToolBar->MaxLength(), ToolBar->Height());
    }
}

// A glow button joining a toolbar whose styler is the application's takes the styler's look at
// once, unless it keeps its own.
TEST_F(ToolBarLayoutTest, InsertedGlowButtonsTakeTheStylersLook)
{
    auto* styler = new TCustomRurToolBarStyler(Form.get());
    styler->GlowButtonAppearance()->SetColor(0x123456);
    ToolBar->SetToolBarStyler(styler);
    for (bool own : {false, true}) {
        auto* button = new TRurGlowButton(Form.get());
        button->SetUseAppearance(own);
        ToolBar->AddToolBarControl(button);
        EXPECT_EQ(button->Appearance()->Color() == 0x123456, !own) << own;
    }
}

TEST_F(DockedToolBarTest, FullSizeShowsEverything)
{
    ToolBar->SetBounds(0, 0, ToolBar->MaxLength() - 30, ToolBar->Height());
    ASSERT_GT(ToolBar->HiddenControls().Count(), 0);
    ToolBar->SetFullSize(true);
    EXPECT_EQ(ToolBar->HiddenControls().Count(), 0);
}

// ---- Position persistence ----------------------------------------------------------------------

class ToolBarPositionTest : public ToolBarLayoutTest {
protected:
    void SetUp() override
    {
        ToolBarLayoutTest::SetUp();
        DeleteFileW(WidePtr(File));
        ToolBar->SetName(u"Standard");
        Blocks = AddBlocks({{20, 20}, {20, 20}, {20, 20}});
        Blocks[0]->SetName(u"Cut");
        Blocks[1]->SetName(u"Copy");
        ToolBar->Persistence()->SetLocation(plIniFile);
        ToolBar->Persistence()->SetKey(File);
        ToolBar->Persistence()->SetEnabled(true);
    }
    void TearDown() override { DeleteFileW(WidePtr(File)); }
    // A second toolbar of the same name and controls, as the next run makes it.
    TRurToolBar* NextRun(const TPersistence* persistence)
    {
        auto* toolBar = new TRurToolBar(Form.get());
        toolBar->SetParent(Form.get());
        toolBar->SetPersistence(const_cast<TPersistence*>(persistence));
        const char16_t* names[] = {u"Cut", u"Copy", u""};
        for (const char16_t* name : names) {
            auto* block = new TBlock(toolBar, 20, 20);
            block->SetName(name);
            toolBar->AddToolBarControl(block);
        }
        ToolBar->SetName(u"Old");
        toolBar->SetName(u"Standard");
        return toolBar;
    }
    const String File = u"toolbar-position-test.ini";
    std::vector<TBlock*> Blocks;
};

TEST_F(ToolBarPositionTest, ControlsVisibilityRoundTripsInIniAndRegistry)
{
    for (TPersistenceLocation location : {plIniFile, plRegistry}) {
        SCOPED_TRACE(location == plIniFile ? "INI file" : "registry");
        if (location == plRegistry) {
            ToolBar->Persistence()->SetLocation(plRegistry);
            ToolBar->Persistence()->SetKey(u"Software\\TavinCSR\\ToolBarPositionTest");
        }
        Blocks[0]->SetVisible(false);
        ToolBar->SavePosition();
        TRurToolBar* next = NextRun(ToolBar->Persistence());
        next->LoadPosition();
        EXPECT_TRUE(next->PersistSettingLoaded());
        EXPECT_FALSE(next->ToolBarControls(0)->Visible());
        EXPECT_TRUE(next->ToolBarControls(1)->Visible());
        EXPECT_EQ(next->ToolBarControls(1)->Left(), 9) << "arranged again";
        delete next;
        ToolBar->SetName(u"Standard");
        Blocks[0]->SetVisible(true);
    }
    TRegistry registry;
    EXPECT_TRUE(registry.DeleteKey(u"\\Software\\TavinCSR\\ToolBarPositionTest"));
}

TEST_F(ToolBarPositionTest, KeysNamesAndFloatingFixUp)
{
    // Floating at the last save, fixed now: the state is written again, the rest stays.
    {
        TMemIniFile ini(File);
        ini.WriteString(u"UnDockedRurToolBars", u"Standard.Name", u"standard");
        ini.WriteInteger(u"UnDockedRurToolBars", u"Standard.State", 1);
        ini.WriteInteger(u"UnDockedRurToolBars", u"Standard.Left", 300);
        ini.UpdateFile();
    }
    ToolBar->SavePosition();
    TMemIniFile ini(File);
    EXPECT_EQ(ini.ReadInteger(u"UnDockedRurToolBars", u"Standard.State", -1), 2);
    EXPECT_EQ(ini.ReadInteger(u"UnDockedRurToolBars", u"Standard.Left", -1), 300);
    EXPECT_EQ(ini.ReadInteger(u"UnDockedRurToolBars", u"Standard.Cut", -1), 1);
    EXPECT_EQ(ini.ReadInteger(u"UnDockedRurToolBars", u"Standard.Copy", -1), 1);
    // A toolbar without a name keeps nothing: all unnamed toolbars would share one set of keys.
    DeleteFileW(WidePtr(File));
    ToolBar->SetName(u"");
    ToolBar->SavePosition();
    EXPECT_EQ(GetFileAttributesW(WidePtr(File)), INVALID_FILE_ATTRIBUTES);
    // Disabled: nothing either.
    ToolBar->SetName(u"Standard");
    ToolBar->Persistence()->SetEnabled(false);
    ToolBar->SavePosition();
    EXPECT_EQ(GetFileAttributesW(WidePtr(File)), INVALID_FILE_ATTRIBUTES);
}

TEST_F(ToolBarPositionTest, StoreErrorsReachTheCallerButNotTheDestructor)
{
    ToolBar->Persistence()->SetKey(u"no-such-directory\\toolbar.ini");
    EXPECT_THROW(ToolBar->SavePosition(), Exception);
    auto* styler = new TCustomRurToolBarStyler(Form.get());
    ToolBar->SetToolBarStyler(styler);
    ASSERT_EQ(styler->ControlCount(), 1);
    // Destroyed with the same store: no exception leaves, and the rest of the destruction runs.
    EXPECT_NO_THROW(delete ToolBar);
    EXPECT_EQ(styler->ControlCount(), 0);
    ToolBar = nullptr;
}

// ---- Painting ----------------------------------------------------------------------------------

class ToolBarPaintTest : public ToolBarLayoutTest {
protected:
    void SetUp() override
    {
        ToolBarLayoutTest::SetUp();
        Styler = new TCustomRurToolBarStyler(Form.get());
        Styler->Color()->SetColor(0x00F0E0D0);
        Styler->Color()->SetColorTo(clNone);
        Styler->SetRoundEdges(false);
        ToolBar->SetToolBarStyler(Styler);
        AddBlocks({{23, 23}, {23, 23}});
    }
    TCustomRurToolBarStyler* Styler = nullptr;
};

TEST_F(ToolBarPaintTest, BodyGripHandleAndBorder)
{
    struct Case {
        const char* name;
        TDragGripStyle grip;
        TColor border;
    };
    for (const Case& c : {Case{"dots", dsDots, clNone}, Case{"flat dots, border", dsFlatDots, clBlue}}) {
        SCOPED_TRACE(c.name);
        Styler->SetDragGripStyle(c.grip);
        Styler->SetBorderColor(c.border);
        auto shot = Snapshot(ToolBar);
        const int w = ToolBar->Width(), h = ToolBar->Height();
        // The body colour below the controls.
        EXPECT_EQ(PixelOf(shot.get(), w / 2, h - 2), TColor(0x00F0E0D0));
        // The handle: a solid fill in RightHandleColor (its colour-to is black, drawn as a
        // gradient downwards from the handle colour).
        EXPECT_EQ(PixelOf(shot.get(), w - 8, 2), TColor(0x009E9E9E));
        if (c.grip == dsDots) {
            EXPECT_EQ(PixelOf(shot.get(), 1 + 5, 1 + 4 + 2), clWhite);
            EXPECT_EQ(PixelOf(shot.get(), 1 + 3, 1 + 4), ColorToRGB(clBtnShadow));
        } else {
            EXPECT_EQ(PixelOf(shot.get(), 1 + 3, 1 + 4), TColor(0x00A5A5A5));
        }
        if (c.border != clNone) {
            EXPECT_EQ(PixelOf(shot.get(), w / 2 + 20, 0), clBlue);
            EXPECT_EQ(PixelOf(shot.get(), 0, h / 2), clBlue);
        }
        AddToContactSheet(u"toolbar " + FromUtf8(c.name), shot.get());
    }
}

TEST_F(ToolBarPaintTest, CaptionBandGradientAndTransparent)
{
    Styler->CaptionAppearance()->SetCaptionColor(0x00204080);
    Styler->CaptionAppearance()->SetCaptionColorTo(clNone);
    ToolBar->SetCaption(u"Standard");
    ToolBar->SetShowCaption(true);
    auto shot = Snapshot(ToolBar);
    // The caption band above, filled solid; the body below it.
    EXPECT_EQ(PixelOf(shot.get(), ToolBar->Width() - 30, 1), TColor(0x00204080));
    EXPECT_EQ(PixelOf(shot.get(), ToolBar->Width() - 30, ToolBar->GetCaptionRect().Bottom + 1), TColor(0x00F0E0D0));
    AddToContactSheet(u"toolbar caption", shot.get());
    // A horizontal gradient runs from Color at the left to ColorTo at the right.
    ToolBar->SetShowCaption(false);
    Styler->SetDragGripStyle(dsNone);
    Styler->Color()->SetColor(clWhite);
    Styler->Color()->SetColorTo(clBlack);
    Styler->Color()->SetDirection(gdHorizontal);
    shot = Snapshot(ToolBar);
    EXPECT_GT(GetRValue(PixelOf(shot.get(), 1, ToolBar->Height() - 2)),
              GetRValue(PixelOf(shot.get(), ToolBar->Width() - 20, ToolBar->Height() - 2)));
}

// The handle's option arrow at the scales drawn as a polygon: in the caption text colour, the hot
// one in the hot caption text colour. On the flat handle a bar round(9s) above the bottom and the
// tip round(5s) - 2 above it; the raised handle's bar and triangle start higher (round(11s),
// round(8s)) over a bottom one pixel higher, and its triangle is as deep.
TEST_F(ToolBarPaintTest, ScaledOptionArrow)
{
    constexpr TColor text = 0x00B00000, hotText = 0x000000C0;
    Styler->ButtonAppearance()->SetCaptionTextColor(text);
    Styler->ButtonAppearance()->SetCaptionTextColorHot(hotText);
    Styler->SetRightHandleColor(clSilver);
    Styler->SetRightHandleColorTo(clNone);
    Styler->SetRightHandleColorHot(clSilver);
    Styler->SetRightHandleColorHotTo(clNone);
    for (bool raised : {false, true}) {
        Styler->SetRoundEdges(raised);
        for (float scale : {1.25f, 1.5f}) {
            TScopedDPIScale dpi(scale);
            auto s = [scale](int k) { return RoundToInt(k * scale); };
            for (bool hot : {false, true}) {
                SCOPED_TRACE(testing::Message() << (raised ? "raised " : "flat ") << scale << (hot ? " hot" : ""));
                const TRect handle = ToolBar->GetRightHandleRect();
                MouseAt(ToolBar, WM_MOUSEMOVE, hot ? Point(handle.Left + 4, 4) : Point(20, 4));
                auto shot = Snapshot(ToolBar);
                const TColor arrow = hot ? hotText : text;
                auto row = [&](int y) { return TRect{handle.Left, y, ToolBar->Width(), y + 1}; };
                int lowest = -1;
                for (int y = 0; y < ToolBar->Height(); ++y)
                    if (CountOf(shot.get(), row(y), arrow) > 0)
                        lowest = y;
                const int bottom = handle.Bottom - (raised ? 3 : 2);
                const int top = bottom - s(raised ? 8 : 7), bar = bottom - s(raised ? 11 : 9);
                EXPECT_EQ(lowest, top + s(7) - s(5) + 2) << "the tip";
                EXPECT_GE(CountOf(shot.get(), row(bar), arrow), 4) << "the bar";
                const TRect inside{handle.Left, 0, ToolBar->Width(), ToolBar->Height()};
                EXPECT_EQ(CountOf(shot.get(), inside, hot ? text : hotText), 0);
                AddToContactSheet(u"handle arrow " + IntToStr(s(100)) + (raised ? u"%, raised" : u"%") +
                                      (hot ? u", hot" : u""),
                                  shot.get());
            }
        }
    }
}

TEST_F(ToolBarPaintTest, HiddenControlsMarkAndDownHandle)
{
    auto* dock = new TRurDockPanel(Form.get());
    dock->SetBounds(0, 0, 400, 40);
    dock->SetParent(Form.get());
    // A docked toolbar that follows its parent paints with the panel's styler.
    dock->SetToolBarStyler(Styler);
    ToolBar->SetParent(dock);
    Styler->SetRightHandleColor(clSilver);
    Styler->SetRightHandleColorTo(clNone);
    auto before = Snapshot(ToolBar);
    const int fullWidth = ToolBar->Width();
    ToolBar->SetBounds(0, 0, ToolBar->MaxLength() - 20, ToolBar->Height());
    ASSERT_GT(ToolBar->GetGrowRoom(), 0);
    auto after = Snapshot(ToolBar);
    // The double chevron appears in the handle in the button caption colour (black).
    EXPECT_EQ(CountOf(before.get(), TRect{fullWidth - 14, 1, fullWidth, 12}, clBlack), 0);
    EXPECT_GT(CountOf(after.get(), TRect{ToolBar->Width() - 14, 1, ToolBar->Width(), 12}, clBlack), 4);
    AddToContactSheet(u"toolbar hidden mark", after.get());
}

} // namespace

namespace {

// A 16 x 16 glyph: a filled square of the colour on white.
std::unique_ptr<TBitmap> SquareGlyph(TColor color)
{
    auto glyph = Bitmap32(16, 16);
    glyph->Canvas()->Brush()->SetColor(color);
    glyph->Canvas()->FillRect(Rect(3, 3, 13, 13));
    return glyph;
}

// A form with styled toolbars as a user sees them; with TAVIN_DEMO_HOLD_MS set it stays on screen
// that long (for a screenshot).
TEST(ToolBarDemoTest, StyledToolBarsOnAForm)
{
    auto form = std::make_unique<TForm>(nullptr);
    form->SetBounds(60, 60, 460, 200);
    form->SetCaption(u"Toolbars");
    auto* styler = new TCustomRurToolBarStyler(form.get());
    styler->Color()->SetColor(0x00FFF4EA);
    styler->Color()->SetColorTo(0x00EBCFB5);
    styler->Color()->SetDirection(gdVertical);
    styler->SetBorderColor(0x00B08060);
    styler->CaptionAppearance()->SetCaptionColor(0x00A0602A);
    styler->CaptionAppearance()->SetCaptionColorTo(0x00C08A5A);
    styler->SetRightHandleColor(0x00E0B890);
    styler->SetRightHandleColorTo(0x00A0703F);
    auto addToolBar = [&](int top, bool caption) {
        auto* toolBar = new TRurToolBar(form.get());
        toolBar->SetParent(form.get());
        toolBar->SetToolBarStyler(styler);
        toolBar->SetLeft(10);
        toolBar->SetTop(top);
        toolBar->SetCaption(u"Standard");
        toolBar->SetShowCaption(caption);
        const std::pair<const char16_t*, TColor> buttons[] = {
            {u"New", clGreen}, {u"Open", clBlue}, {nullptr, clNone}, {u"Save", clRed}, {u"Print", clPurple}};
        for (const auto& [text, color] : buttons) {
            if (!text) {
                toolBar->AddToolBarControl(new TRurToolBarSeparator(form.get()));
                continue;
            }
            auto* button = new TRurToolBarButton(form.get());
            auto glyph = SquareGlyph(color);
            button->SetGlyph(glyph.get());
            button->SetCaption(text);
            button->SetShowCaption(true);
            toolBar->AddToolBarControl(button);
        }
        return toolBar;
    };
    TRurToolBar* plain = addToolBar(10, false);
    TRurToolBar* captioned = addToolBar(60, true);
    ASSERT_TRUE(ShowActive(form.get()));
    EXPECT_GT(plain->Width(), 4 * 30);
    EXPECT_EQ(captioned->Height(), plain->Height() + ScaledSize16);
    AddToContactSheet(u"toolbar on a form", Snapshot(captioned).get());
    if (const char* hold = std::getenv("TAVIN_DEMO_HOLD_MS"))
        PumpFor(std::atoi(hold));
}

} // namespace
