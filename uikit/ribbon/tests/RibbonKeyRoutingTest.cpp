// Real keys on a form with a ribbon, a plain form and a ribbon form alike: a tap of Alt or F10 alone
// brings up the tabs' key tips; any chord goes to whoever it belongs to (an action's shortcut, a
// button's mnemonic, a control's context menu), and the focus and the mouse stay where they were.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "ActnList.h"
#include "Forms.h"
#include "GuiTestSupport.h"
#include "MenuWaits.h"
#include "Menus.h"
#include "PagerTestSupport.h"
#include "RurRibbonPager.h"
#include "RurToolBarForm.h"
#include "StdCtrls.h"

namespace {

// What a row's keys must bring about.
enum class TOutcome { Nothing, ActionRan, MnemonicClicked, ContextMenuOpened, KeyTipsShown };

// The form under the keys: a ribbon, an edit (with the system's context menu), a button to focus
// (with a context menu of the form's), a "&Save" button made before or after the ribbon, and an
// action whose shortcut each row sets.
struct TRibbonKeysForm {
    TRibbonKeysForm(bool ribbonForm, bool mnemonicFirst)
        : Form(ribbonForm ? new TRurToolBarForm(nullptr) : new TForm(nullptr))
    {
        Form->SetBounds(80, 80, 560, 320);
        if (mnemonicFirst)
            MakeSaveButton();
        Pager = new TRurToolBarPager(Form.get());
        Pager->SetParent(Form.get());
        Pager->Update();
        Pager->RurPages(Pager->AddRurPage(u"Home"))->SetShortCutHint(u"H");
        Pager->RurPages(Pager->AddRurPage(u"Insert"))->SetShortCutHint(u"N");
        Pager->SetActivePageIndex(0);
        if (!mnemonicFirst)
            MakeSaveButton();
        Edit = new TEdit(Form.get());
        Edit->SetParent(Form.get());
        Edit->SetBounds(10, 230, 120, 24);
        Other = new TButton(Form.get());
        Other->SetParent(Form.get());
        Other->SetCaption(u"Other");
        Other->SetBounds(140, 230, 80, 26);
        auto* list = new TActionList(Form.get());
        Action = new TAction(Form.get());
        Action->SetActionList(list);
        Action->SetOnExecute([this](TObject*) { ++ActionRuns; });
        Popup = new TPopupMenu(Form.get());
        auto* item = new TMenuItem(Form.get());
        item->SetCaption(u"Item");
        Popup->Items()->Add(item);
        Other->SetPopupMenu(Popup);
    }
    void MakeSaveButton()
    {
        Save = new TButton(Form.get());
        Save->SetParent(Form.get());
        Save->SetCaption(u"&Save");
        Save->SetBounds(230, 230, 80, 26);
        Save->SetOnClick([this](TObject*) { ++SaveClicks; });
    }

    std::unique_ptr<TForm> Form;
    TRurToolBarPager* Pager = nullptr;
    TEdit* Edit = nullptr;
    TButton *Other = nullptr, *Save = nullptr;
    TAction* Action = nullptr;
    TPopupMenu* Popup = nullptr;
    int ActionRuns = 0, SaveClicks = 0;
};

struct TKeyRow {
    const char* Name;
    std::function<void()> Press;
    TShortCut ActionKey;
    TOutcome Outcome;
};

const TKeyRow KeyRows[] = {
    {"Ctrl+Alt+S", [] { RealKeys({VK_CONTROL, VK_MENU, 'S'}); }, ShortCut('S', TShiftState{ssCtrl, ssAlt}),
     TOutcome::ActionRan},
    {"Alt+S", [] { RealKeys({VK_MENU, 'S'}); }, ShortCut('S', TShiftState{ssAlt}), TOutcome::ActionRan},
    {"Alt+S as a mnemonic", [] { RealKeys({VK_MENU, 'S'}); }, scNone, TOutcome::MnemonicClicked},
    {"Shift+F10", [] { RealKeys({VK_SHIFT, VK_F10}); }, scNone, TOutcome::ContextMenuOpened},
    // AltGr, as a layout that types with it sends it.
    {"Ctrl+Alt alone", [] { RealKeys({VK_CONTROL, VK_MENU}); }, scNone, TOutcome::Nothing},
    {"a tap on Alt", [] { RealKeys({VK_MENU}); }, scNone, TOutcome::KeyTipsShown},
    {"a tap on F10", [] { RealKeys({VK_F10}); }, scNone, TOutcome::KeyTipsShown},
};

// Runs every row with the given control focused.
void CheckRows(TRibbonKeysForm& f, TWinControl* focus)
{
    for (const TKeyRow& row : KeyRows) {
        SCOPED_TRACE(row.Name);
        focus->SetFocus();
        ASSERT_TRUE(PumpUntil([&] { return FocusedControl() == focus; }));
        f.Action->SetShortCut(row.ActionKey);
        f.ActionRuns = f.SaveClicks = 0;
        int menus = 0;
        {
            const TWhenMenuOpens menuSeen([&] {
                ++menus;
                EndMenu();
            });
            row.Press();
            PumpUntil([&] { return f.ActionRuns + f.SaveClicks + menus > 0 || f.Pager->TabShortCutHintShowing(); },
                      row.Outcome == TOutcome::Nothing ? 0 : 1000);
            // Time for the ribbon's 50 ms key-tip timer to show the tips, were they wrongly asked for.
            PumpFor(200);
        }
        EXPECT_EQ(f.ActionRuns, row.Outcome == TOutcome::ActionRan ? 1 : 0);
        EXPECT_EQ(f.SaveClicks, row.Outcome == TOutcome::MnemonicClicked ? 1 : 0);
        EXPECT_EQ(menus, row.Outcome == TOutcome::ContextMenuOpened ? 1 : 0);
        const bool tips = row.Outcome == TOutcome::KeyTipsShown;
        EXPECT_EQ(f.Pager->TabShortCutHintShowing(), tips);
        EXPECT_EQ(FocusedControl(), tips ? static_cast<TWinControl*>(f.Pager) : focus);
        EXPECT_EQ(GetCapture() == f.Pager->Handle(), tips);
        f.Pager->HideTabShortCutHints(true);
    }
}

TEST(RibbonKeyRoutingTest, OnlyATapOfAltOrF10BringsUpTheKeyTips)
{
    const TScopedGlass glass(false);
    TMenuWatchdog watchdog;
    for (bool ribbonForm : {false, true})
        for (bool mnemonicFirst : {false, true}) {
            SCOPED_TRACE(ribbonForm ? "ribbon form" : "form with a ribbon");
            SCOPED_TRACE(mnemonicFirst ? "mnemonic made before the ribbon" : "mnemonic made after the ribbon");
            TRibbonKeysForm f(ribbonForm, mnemonicFirst);
            ASSERT_TRUE(ShowActive(f.Form.get()));
            CheckRows(f, f.Edit);
            CheckRows(f, f.Other);
        }
}

} // namespace
