// Typing for real into the edits and combo boxes the kit's toolbars and ribbon groups hold: Persian
// text typed and pasted reads back exact, each key runs the control's key events and the form's
// preview once, and nothing on the form clicks. What the user typed stays while the kit makes the
// windows anew: a toolbar floated and docked back, a ribbon group compacting and opening again, a
// minimized ribbon's page opened and closed.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "RurGlowButton.h"
#include "RurRibbonPage.h"
#include "RurRibbonPager.h"
#include "RurToolBar_DockPanel.h"
#include "RurToolBar_ToolBar.h"
#include "StdCtrls.h"
#include "TypingSupport.h"

namespace {

// The window the user types into: an edit's own, or a combo box's edit.
HWND TypedWindow(TWinControl* control)
{
    auto* box = dynamic_cast<TCustomComboBox*>(control);
    return box ? box->EditHandle() : control->Handle();
}

TWinControl* MakeEdit(TComponent* owner) { return new TEdit(owner); }

TWinControl* MakeComboBox(TComponent* owner)
{
    auto* box = new TComboBox(owner);
    for (const char16_t* item : {u"one", u"two"})
        box->Items()->Add(item);
    return box;
}

// A ribbon group on a page along the form's top, or a toolbar docked at its foot, holding a control
// the form owns and a glow button with a mnemonic whose clicks count. The ribbon or the dock panel
// is the host, which the bar and the button go with.
struct THostedControl {
    std::unique_ptr<TWinControl> Host;
    TRurToolBar* Bar = nullptr;
    TWinControl* Control = nullptr;
};

THostedControl Host(TForm* form, bool ribbon, TWinControl* (*make)(TComponent*), int& clicks)
{
    THostedControl hosted;
    if (ribbon) {
        auto* pager = new TRurToolBarPager(form);
        hosted.Host.reset(pager);
        pager->SetParent(form);
        pager->AddRurPage(u"Home");
        pager->SetActivePageIndex(0);
        hosted.Bar = new TRurToolBar(pager);
        hosted.Bar->SetCaption(u"Group");
        pager->ActivePage()->AddRurToolBar(hosted.Bar);
    } else {
        auto* dock = new TRurDockPanel(form);
        hosted.Host.reset(dock);
        dock->SetParent(form);
        dock->SetAlign(daBottom);
        hosted.Bar = new TRurToolBar(dock);
        hosted.Bar->SetParent(dock);
    }
    auto* button = new TRurGlowButton(hosted.Host.get());
    button->SetCaption(u"&New");
    button->SetOnClick([&clicks](TObject*) { ++clicks; });
    hosted.Bar->AddToolBarControl(button);
    hosted.Control = make(form);
    hosted.Control->SetWidth(120);
    hosted.Bar->AddToolBarControl(hosted.Control);
    return hosted;
}

// The toolbar floated in a window of its own, and docked back into its panel.
void Float(TRurToolBar* bar, TWinControl*)
{
    bar->MakeFloating(300, 200, true);
    ASSERT_EQ(bar->ToolBarState(), tsFloating);
}

void DockBack(TRurToolBar* bar, TWinControl* host)
{
    bar->Dock(static_cast<TRurDockPanel*>(host));
    ASSERT_EQ(bar->ToolBarState(), tsDocked);
}

using KitTyping = TypingForm;

} // namespace

TEST_F(KitTyping, TypedAndPastedTextReadsBackRunsTheKeyEventsOnceAndClicksNothing)
{
    const struct {
        const char* Name;
        bool Ribbon;
        TWinControl* (*Make)(TComponent*);
        // The toolbar floats in a window of its own while the user types, and is docked back after.
        bool Floating = false;
    } rows[] = {
        {"toolbar edit", false, MakeEdit},
        {"toolbar combo box", false, MakeComboBox},
        {"ribbon group edit", true, MakeEdit},
        {"ribbon group combo box", true, MakeComboBox},
        {"floating toolbar edit", false, MakeEdit, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name);
        const THostedControl hosted = Host(Form, row.Ribbon, row.Make, Clicks);
        TWinControl* control = hosted.Control;
        if (row.Floating)
            Float(hosted.Bar, nullptr);
        TKeyCounts heard;
        CountKeys(control, heard);
        // While the bar floats the control types in the floating window, whose preview hears the
        // keys; the form behind it hears none.
        TCustomForm* typedIn = control->GetParentForm();
        TKeyCounts floatingPreviewed;
        if (row.Floating) {
            typedIn->SetKeyPreview(true);
            CountKeys(typedIn, floatingPreviewed);
            Previewed = {};
            // The user clicks into the edit.
            RealClickAt(control);
        } else {
            control->SetFocus();
        }
        ASSERT_TRUE(PumpUntil([&] { return typedIn->ActiveControl() == control && FocusIsIn(control); }));
        Clicks = 0;
        ExpectTypedAndPasted([&] { return control->Text(); }, Persian, Persian, true, true, heard,
                             row.Floating ? floatingPreviewed : Previewed);
        if (row.Floating) {
            EXPECT_EQ(Previewed, TKeyCounts{}) << "the form behind the floating window";
        }
        EXPECT_EQ(Clicks, 0);
        EXPECT_EQ(Form->ModalResult(), mrNone);
        EXPECT_EQ(typedIn->ActiveControl(), control);
        if (row.Floating) {
            DockBack(hosted.Bar, hosted.Host.get());
            EXPECT_EQ(ToUtf8(control->Text()), ToUtf8(Persian)) << "docked back";
        }
        delete control;
    }
}

namespace {

// What the user typed into the control: its text, selection and modified flag.
std::string TypedState(TWinControl* control)
{
    const HWND edit = TypedWindow(control);
    DWORD start = 0, end = 0;
    SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    return ToUtf8(control->Text()) + ", selected " + std::to_string(start) + "-" + std::to_string(end) +
           (SendMessageW(edit, EM_GETMODIFY, 0, 0) ? ", modified" : "");
}

// "ab" typed for real into the control, the "b" selected, then the focus on the form's edit: a
// combo box the focus enters again selects all of its text.
void TypeAB(TWinControl* control, TEdit* elsewhere)
{
    control->SetFocus();
    ASSERT_TRUE(PumpUntil([&] { return GetFocus() == TypedWindow(control); }));
    RealTypeText(u"ab");
    ASSERT_TRUE(PumpUntil([&] { return control->Text() == u"ab"; })) << ToUtf8(control->Text());
    SendMessageW(TypedWindow(control), EM_SETSEL, 1, 2);
    elsewhere->SetFocus();
    ASSERT_TRUE(PumpUntil([&] { return FocusedControl() == elsewhere; }));
}

using KitKeptText = TypingForm;

// The way the kit makes the control's window anew, and back.
struct TWay {
    const char* Name;
    bool Ribbon;
    void (*There)(TRurToolBar* bar, TWinControl* host);
    void (*Back)(TRurToolBar* bar, TWinControl* host);
};

// The form made too narrow for the group, which compacts; its window opened shows the controls.
void Compact(TRurToolBar* bar, TWinControl*)
{
    TCustomForm* form = bar->GetParentForm();
    form->SetWidth(120);
    PumpFor(50);
    ASSERT_TRUE(bar->Compact());
    bar->ShowCompactWindow(bar->CompactButton());
    PumpFor(100);
    bar->HideCompactWindow();
}

void Widen(TRurToolBar* bar, TWinControl*)
{
    bar->GetParentForm()->SetWidth(900);
    PumpFor(50);
    ASSERT_FALSE(bar->Compact());
}

// The ribbon minimized and its page opened below the tabs, then closed.
void OpenMinimized(TRurToolBar*, TWinControl* host)
{
    auto* pager = static_cast<TRurToolBarPager*>(host);
    pager->Collaps();
    pager->ShowFloatingRibbon();
    ASSERT_TRUE(PumpUntil([&] { return pager->IsFloatingRibbonShowing(); }));
    PumpFor(100);
    pager->HideFloatingRibbon();
}

void Restore(TRurToolBar*, TWinControl* host)
{
    static_cast<TRurToolBarPager*>(host)->Expand();
    PumpFor(50);
}

} // namespace

TEST_F(KitKeptText, WhatTheUserTypedStaysWhileTheKitMakesTheWindowAnew)
{
    const TWay ways[] = {
        {"a toolbar floated and docked back", false, Float, DockBack},
        {"a ribbon group compacted and widened", true, Compact, Widen},
        {"a minimized ribbon's page opened and closed", true, OpenMinimized, Restore},
    };
    for (const TWay& way : ways)
        for (TWinControl* (*make)(TComponent*) : {MakeEdit, MakeComboBox}) {
            SCOPED_TRACE(std::string(way.Name) + (make == MakeEdit ? ", edit" : ", combo box"));
            Form->SetWidth(900);
            const THostedControl hosted = Host(Form, way.Ribbon, make, Clicks);
            TRurToolBar* bar = hosted.Bar;
            TWinControl* host = hosted.Host.get();
            TWinControl* control = hosted.Control;
            PumpFor(50);
            TypeAB(control, NameEdit);
            const std::string typed = TypedState(control);
            EXPECT_EQ(typed, "ab, selected 1-2, modified");
            int entered = 0;
            control->SetOnEnter([&entered](TObject*) { ++entered; });
            way.There(bar, host);
            EXPECT_EQ(TypedState(control), typed) << "there";
            way.Back(bar, host);
            EXPECT_EQ(TypedState(control), typed) << "back";
            // Making the windows anew moved no focus into the control.
            EXPECT_EQ(entered, 0);
            delete control;
        }
    Form->SetBounds(60, 60, 520, 300);
}
