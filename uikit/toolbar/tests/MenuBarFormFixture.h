#pragma once
// A form whose toolbar, of class TBar, stands as its menu bar for a main menu of File (New, Open),
// Edit (Cut) and Help, with New, Edit and Help counting their clicks. The test shows the form.
// Menus of a test's own are put together with AddMenuItem. A feeder runs a test's steps inside
// whichever loop runs then (the keyboard menu loop, an open menu's, a dialog's).
#include <gtest/gtest.h>

#include <concepts>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "Forms.h"
#include "Menus.h"
#include "MenuWaits.h"
#include "RurToolBar_ToolBar.h"

// A menu item of the caption, of the owner's, added to the parent.
inline TMenuItem* AddMenuItem(TComponent* owner, TMenuItem* parent, const String& caption)
{
    auto* item = new TMenuItem(owner);
    item->SetCaption(caption);
    parent->Add(item);
    return item;
}

template <class TBar>
class MenuBarFormFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        Form = std::make_unique<TForm>(nullptr);
        Form->SetBounds(80, 80, 420, 220);
        Menu = new TMainMenu(Form.get());
        File = AddItem(Menu->Items(), u"&File");
        AddItem(File, u"&New", &NewClicks);
        AddItem(File, u"&Open");
        Edit = AddItem(Menu->Items(), u"&Edit", &EditClicks);
        AddItem(Edit, u"Cu&t");
        Help = AddItem(Menu->Items(), u"&Help", &HelpClicks);
        ToolBar = new TBar(Form.get());
        ToolBar->SetParent(Form.get());
        ToolBar->SetMenu(Menu);
    }
    TMenuItem* AddItem(TMenuItem* parent, const String& caption, int* clicks = nullptr)
    {
        TMenuItem* item = AddMenuItem(Form.get(), parent, caption);
        if (clicks)
            item->SetOnClick([clicks](TObject*) { ++*clicks; });
        return item;
    }

    std::unique_ptr<TForm> Form;
    TMainMenu* Menu = nullptr;
    TMenuItem *File = nullptr, *Edit = nullptr, *Help = nullptr;
    TBar* ToolBar = nullptr;
    int NewClicks = 0, EditClicks = 0, HelpClicks = 0;
};

// The screen centre of the first item of the bar's dropped menu; false when none is on screen.
inline bool FirstDroppedItemCentre(TRurCustomToolBar* bar, POINT& at)
{
    TPopupMenu* dropped = bar->ActiveMenu();
    const std::vector<HWND> windows = OpenMenuWindows();
    RECT item{};
    if (!dropped || windows.empty() || !GetMenuItemRect(windows.front(), dropped->Handle(), 0, &item))
        return false;
    at = {(item.left + item.right) / 2, (item.top + item.bottom) / 2};
    return true;
}

// A step of a feeder: it runs at a tick once Ready holds, at the next tick when it has no Ready.
struct TFeedStep {
    template <class F>
        requires std::invocable<F&> && (!std::same_as<std::decay_t<F>, TFeedStep>)
    TFeedStep(F run) : Run(std::move(run))
    {
    }
    TFeedStep(std::function<bool()> ready, std::function<void()> run) : Ready(std::move(ready)), Run(std::move(run)) {}
    std::function<bool()> Ready;
    std::function<void()> Run;
};

// Runs one step at a tick of a thread timer, in whichever loop runs then, so each key comes after
// what the previous one set off. A step whose Ready never holds runs after 5 seconds all the same
// (TimedOut() tells), and whatever menu is still open at the end closes: a fault fails the test
// instead of hanging it.
class TStepFeeder {
public:
    explicit TStepFeeder(std::vector<TFeedStep> steps) : FSteps(std::move(steps))
    {
        Current = this;
        FTimer = SetTimer(nullptr, 0, 40, &Tick);
    }
    ~TStepFeeder()
    {
        if (FTimer)
            KillTimer(nullptr, FTimer);
        Current = nullptr;
    }
    TStepFeeder(const TStepFeeder&) = delete;
    TStepFeeder& operator=(const TStepFeeder&) = delete;
    bool Done() const { return FTimer == 0; }
    bool TimedOut() const { return FTimedOut; }

private:
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD)
    {
        TStepFeeder* self = Current;
        if (!self || !self->FTimer)
            return;
        if (self->FNext >= self->FSteps.size()) {
            KillTimer(nullptr, self->FTimer);
            self->FTimer = 0;
            EndMenu();
            return;
        }
        const TFeedStep& step = self->FSteps[self->FNext];
        if (step.Ready && !step.Ready()) {
            if (!self->FWaitingSince)
                self->FWaitingSince = GetTickCount();
            if (GetTickCount() - self->FWaitingSince < 5000)
                return;
            self->FTimedOut = true;
        }
        self->FWaitingSince = 0;
        ++self->FNext;
        step.Run();
    }
    static inline TStepFeeder* Current = nullptr;
    std::vector<TFeedStep> FSteps;
    size_t FNext = 0;
    UINT_PTR FTimer = 0;
    DWORD FWaitingSince = 0;
    bool FTimedOut = false;
};
