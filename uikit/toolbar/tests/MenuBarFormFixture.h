#pragma once
// A form whose toolbar, of class TBar, stands as its menu bar for a main menu of File (New, Open),
// Edit (Cut) and Help, with New, Edit and Help counting their clicks. The test shows the form.
// Menus of a test's own are put together with AddMenuItem.
#include <gtest/gtest.h>

#include <memory>

#include "Forms.h"
#include "Menus.h"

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
