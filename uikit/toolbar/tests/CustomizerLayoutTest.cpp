// The customizer's settings, its link to the toolbar and the layout file: the designed snapshot,
// the user's layout written by the dialog's OK, rebuilding the toolbar from it and resetting it.
#include <gtest/gtest.h>

#include <windows.h>

#include "CustomizerTestSupport.h"
#include "CustomizerU.h"
#include "Forms.h"
#include "GuardHeap.h"
#include "GuiTestSupport.h"
#include "ImgList.h"
#include "IniFiles.h"
#include "RurGlowButton.h"
#include "RurToolBar_Button.h"
#include "RurToolBar_ToolBar.h"
#include "Streaming.h"
#include "SysUtils.h"
#include "ToolBarTestSupport.h"
#include "WideText.h"

namespace {

// Notes whether a component went.
class TGoneWatch : public TComponent {
public:
    // FreeNotification makes the watched component report its end to this watch even though
    // neither owns the other. Register the watch while the component is alive, and ask Gone
    // afterwards instead of touching the freed pointer.
    explicit TGoneWatch(TComponent* watched) : TComponent(nullptr) { watched->FreeNotification(this); }
    bool Gone = false;

protected:
    void Notification(TComponent* component, TOperation operation) override
    {
        TComponent::Notification(component, operation);
        // The component that went is not compared with the watched one, so use one watch per
        // component. A watch registered on two could not tell which of them was freed.
        if (operation == opRemove)
            Gone = true;
    }
};

TEST(CustomizerSettingsTest, CommandCaptionsBecomeNames)
{
    TRurToolBarCustomizer customizer(nullptr);
    TATBCommand* command = customizer.Commands()->Add();
    // The second case has two blanks and expects two underscores: blanks are replaced one by one,
    // and a run of them is not collapsed.
    const std::pair<String, String> cases[] = {
        {u"Open the file", u"Open_the_file"}, {u"a  b", u"a__b"}, {u"Plain", u"Plain"}};
    for (const auto& [given, stored] : cases) {
        command->SetCaption(given);
        EXPECT_EQ(command->Caption(), stored);
    }
    TAction action(nullptr);
    action.SetCaption(u"Save all files");
    // Linking an action takes over its caption through the same conversion, so "Save all files"
    // arrives as "Save_all_files". The item index is not touched and stays at -1.
    command->SetAction(&action);
    EXPECT_EQ(command->Caption(), u"Save_all_files");
    EXPECT_EQ(command->ItemIndex(), -1);

    int runs = 0;
    command->SetOnExecute(TNotifyEvent([&](TObject*) { ++runs; }));
    TATBCommand* copy = customizer.Commands()->Add();
    // A value other than the default -1 is set before Assign. The source's index is still -1, so a
    // copy that wrongly took it over would show as -1 instead of 5.
    copy->SetItemIndex(5);
    copy->Assign(command);
    EXPECT_EQ(copy->Caption(), u"Save_all_files");
    EXPECT_EQ(copy->ItemIndex(), 5) << "only caption and handler are copied";
    EXPECT_EQ(copy->Action(), nullptr);
    // The copied handler is called through the copy, which proves it refers to the same lambda as
    // the original: runs goes from 0 to 1.
    copy->OnExecute()(copy);
    EXPECT_EQ(runs, 1);
    // The action is a local made after the customizer and so is destroyed before it. The link is
    // cut here while both still exist.
    command->SetAction(nullptr);

    TATBCommand alone(nullptr);  // outside any customizer's list
    // With no collection behind it the command must convert the caption without reaching for a
    // customizer through its owner.
    alone.SetAction(&action);
    EXPECT_EQ(alone.Caption(), u"Save_all_files");
    alone.SetAction(nullptr);
}

TEST(CustomizerSettingsTest, DefaultsChangesAndCopies)
{
    TRurToolBarCustomizer customizer(nullptr);
    EXPECT_TRUE(customizer.EnablePersistence());
    EXPECT_EQ(customizer.FileName(), u".\\untitled.ini");
    TButtonProperties* p = customizer.ButtonProperties();
    EXPECT_TRUE(p->Caption() && p->ShowCaption() && p->Hint() && p->Glyph());
    EXPECT_FALSE(p->Visible());
    TCustomizedOptions* o = customizer.Options();
    EXPECT_TRUE(o->AddButton() && o->ReOrder() && o->Delete() && o->AddSeparator() && o->AddGlowButton() &&
                o->EditButton());
    EXPECT_FALSE(o->DeleteAll());
    TDialogSettings* d = customizer.DialogSettings();
    EXPECT_EQ(d->ToolBarLabel(), u"ToolBar Items:");
    EXPECT_EQ(d->OKButtonCaption(), u"&Ok");
    EXPECT_EQ(d->GlyphEditNoneIconCaption(), u"None");
    EXPECT_EQ(d->Customize(), u"Customize");
    EXPECT_TRUE(d->OKButtonHint().empty());
    EXPECT_FALSE(d->LargeIcon());

    int changes = 0;
    // Visible starts as false. Setting false again changes nothing and setting true changes it
    // once, so two calls give a count of 1.
    p->SetOnChange(TNotifyEvent([&](TObject*) { ++changes; }));
    p->SetVisible(false);
    p->SetVisible(true);
    EXPECT_EQ(changes, 1) << "only a changed value notifies";
    TButtonProperties other;
    other.SetCaption(false);
    // Assign turns Caption from true to false and Visible from true back to false. Two values
    // really change here, yet the count must stay at 1, so code that relies on OnChange does not
    // hear of a copy.
    p->Assign(&other);
    EXPECT_EQ(changes, 1) << "copying notifies nothing";
    EXPECT_FALSE(p->Caption());
    EXPECT_FALSE(p->Visible());

    TDialogSettings texts;
    texts.SetCaption(u"Anpassen");
    texts.SetCustomize(u"Anpassen...");
    texts.SetLargeIcon(true);
    d->Assign(&texts);
    EXPECT_EQ(d->Caption(), u"Anpassen");
    EXPECT_TRUE(d->LargeIcon());
    EXPECT_EQ(d->Customize(), u"Customize") << "the Customize text is not copied";
}

// The root of a form resource whose customizer events name its methods.
class TCustomizerHolder : public TForm {
    TAVIN_PUBLISHED_CLASS(TCustomizerHolder, TForm)
public:
    using TForm::TForm;
    // The handlers are empty because the test needs their names to resolve, not their effect.
    // CanShow has its own parameter list, as the OnCanShow event takes two integers and a flag by
    // reference.
    void Shown(TObject*) {}
    void Posted(TObject*) {}
    void CanShow(TObject*, int&, int&, bool&) {}
    void RunNew(TObject*) {}
};

} // namespace

// The reader finds handlers by the names published here. They must match the right-hand sides in
// the resource text, such as "OnExecute = RunNew"; a handler renamed in one place must be renamed
// in both.
TAVIN_PUBLISHED(TCustomizerHolder)
{
    TAVIN_METHOD(Shown);
    TAVIN_METHOD(Posted);
    TAVIN_METHOD(CanShow);
    TAVIN_METHOD(RunNew);
}

namespace {

// A form resource that sets the customizer's published members gives them back, and writing it
// and reading it again keeps them.
TEST(CustomizerSettingsTest, PublishedMembersComeFromAFormResource)
{
    // The reader creates components from class names in the text, so these classes have to be
    // registered before ReadComponentResource runs.
    RegisterClasses({TImageList::StaticClass(), TActionList::StaticClass(), TAction::StaticClass()});
    // The values differ from the defaults on purpose: EnablePersistence and Hint are False,
    // DeleteAll and Visible are True, and ItemIndex is 3 instead of -1. A property that the reader
    // or writer dropped would fall back to its default and fail the check.
    const std::string text = "object Holder: TCustomizerHolder\n"
                             "  object Bar: TRurToolBar\n"
                             "  end\n"
                             "  object Small: TImageList\n"
                             "  end\n"
                             "  object Large: TImageList\n"
                             "  end\n"
                             "  object Actions: TActionList\n"
                             "    object OpenAction: TAction\n"
                             "      Caption = 'Open file'\n"
                             "    end\n"
                             "  end\n"
                             "  object Customizer1: TRurToolBarCustomizer\n"
                             "    RurToolBar = Bar\n"
                             "    LargeImages = Large\n"
                             "    SmallImages = Small\n"
                             "    Commands = <\n"
                             "      item\n"
                             "        Caption = 'Open_file'\n"
                             "        ItemIndex = 3\n"
                             "        Action = OpenAction\n"
                             "        OnExecute = RunNew\n"
                             "      end>\n"
                             "    EnablePersistence = False\n"
                             "    FileName = 'layout.ini'\n"
                             "    ButtonProperties.Visible = True\n"
                             "    ButtonProperties.Hint = False\n"
                             "    DialogSettings.UpHint = 'Up'\n"
                             "    DialogSettings.LargeIcon = True\n"
                             "    DialogSettings.OnChange = Shown\n"
                             "    Options.DeleteAll = True\n"
                             "    Options.EditButton = False\n"
                             "    OnBeforeDisplay = Shown\n"
                             "    OnAfterPost = Posted\n"
                             "    OnCanShow = CanShow\n"
                             "  end\n"
                             "end\n";
    // Run on both holders, after the text is read and after the round trip. A failing ASSERT
    // leaves just this lambda, so the test body carries on after it. References are compared with
    // the holder's own components, which shows that they were resolved inside the same form.
    auto check = [](TCustomizerHolder* holder) {
        auto* customizer = dynamic_cast<TRurToolBarCustomizer*>(holder->FindComponent(u"Customizer1"));
        ASSERT_NE(customizer, nullptr);
        EXPECT_EQ(customizer->RurToolBar(), holder->FindComponent(u"Bar"));
        EXPECT_EQ(customizer->LargeImages(), holder->FindComponent(u"Large"));
        EXPECT_EQ(customizer->SmallImages(), holder->FindComponent(u"Small"));
        ASSERT_EQ(customizer->Commands()->Count(), 1);
        TATBCommand* command = customizer->Commands()->Items(0);
        EXPECT_EQ(command->Caption(), u"Open_file");
        EXPECT_EQ(command->ItemIndex(), 3);
        EXPECT_EQ(command->Action(), holder->FindComponent(u"OpenAction"));
        // Events are tested for being assigned and are not called.
        EXPECT_TRUE(command->OnExecute());
        EXPECT_FALSE(customizer->EnablePersistence());
        EXPECT_EQ(customizer->FileName(), u"layout.ini");
        EXPECT_TRUE(customizer->ButtonProperties()->Visible());
        EXPECT_FALSE(customizer->ButtonProperties()->Hint());
        EXPECT_EQ(customizer->DialogSettings()->UpHint(), u"Up");
        EXPECT_TRUE(customizer->DialogSettings()->LargeIcon());
        EXPECT_TRUE(customizer->DialogSettings()->OnChange());
        EXPECT_TRUE(customizer->Options()->DeleteAll());
        EXPECT_FALSE(customizer->Options()->EditButton());
        EXPECT_TRUE(customizer->OnBeforeDisplay());
        EXPECT_TRUE(customizer->OnAfterPost());
        EXPECT_TRUE(customizer->OnCanShow());
    };
    auto holder = std::make_unique<TCustomizerHolder>(nullptr);
    ReadComponentResource(TBytes(text.begin(), text.end()), holder.get());
    check(holder.get());

    TMemoryStream stream;
    WriteComponentToStream(stream, holder.get());
    // Writing leaves the position at the end of the stream; without going back to 0 the read would
    // find no data.
    stream.SetPosition(0);
    // A fresh holder is used so that what check finds can come from the stream alone, not from the
    // first read.
    auto again = std::make_unique<TCustomizerHolder>(nullptr);
    ReadComponentFromStream(stream, again.get());
    check(again.get());
}

TEST(CustomizerSettingsTest, LinkFollowsBothSides)
{
    TForm form(nullptr);
    auto* toolBar = new TRurToolBar(&form);
    auto* customizer = new TRurToolBarCustomizer(nullptr);
    customizer->SetRurToolBar(toolBar);
    EXPECT_EQ(toolBar->Customizer(), customizer);
    // A second customizer takes over the toolbar while the first has not yet been unlinked.
    // Clearing the first afterwards must therefore reset the toolbar's link only if it still
    // points to the customizer being cleared.
    auto* second = new TRurToolBarCustomizer(nullptr);
    second->SetRurToolBar(toolBar);
    customizer->SetRurToolBar(nullptr);
    EXPECT_EQ(toolBar->Customizer(), second) << "unlinking an old customizer leaves the new link alone";
    delete second;
    EXPECT_EQ(toolBar->Customizer(), nullptr);
    // The link is made again to try the other direction: freeing the toolbar must clear the
    // customizer's pointer, or deleting the customizer afterwards would work on a freed toolbar.
    customizer->SetRurToolBar(toolBar);
    delete toolBar;
    EXPECT_EQ(customizer->RurToolBar(), nullptr);
    delete customizer;
}

// A form frees the components it owns last made first: a toolbar made after its customizer goes
// first, while the customizer already counts as going.
TEST(CustomizerSettingsTest, AFormFreesAToolBarMadeAfterItsCustomizer)
{
    // Made before the form, the guard is destroyed after it, so it is in place during the whole of
    // the form's destruction.
    TGuardHeap guard;
    auto* form = new TForm(nullptr);
    // The order of these two constructions is the case under test. Swapping them would free the
    // customizer first and leave the situation untested.
    auto* customizer = new TRurToolBarCustomizer(form);
    auto* toolBar = new TRurToolBar(form);
    toolBar->SetParent(form);
    customizer->SetRurToolBar(toolBar);
    delete form;
}

// The shared toolbar, with small and large images for the customizer to choose from.
class CustomizerLayoutTest : public CustomizedToolBarTest {
protected:
    void SetUp() override
    {
        // The base goes first because the image lists take its Form as their owner. The form frees
        // them, so the fixture holds plain pointers.
        CustomizedToolBarTest::SetUp();
        Small = new TImageList(Form.get());
        Large = new TImageList(Form.get());
    }

    String Read(const String& section, const String& key)
    {
        TMemIniFile file(File);
        return file.ReadString(section, key, u"<none>");
    }

    // The dialog's OK with these lines.
    void Post(std::vector<TCustomizedLayout::TLine> lines, TCustomizedLayout head = {})
    {
        // Lines already in head are replaced; head serves to pass the caption, glyph position and
        // large icon. Post just writes the file, so a test must call LoadLayout to see the toolbar
        // change, and an exception from saving reaches the caller.
        head.Lines = std::move(lines);
        SaveCustomizedLayout(Customizer, head);
    }

    // Builds the record for an item that already exists, which is what ATBItem says. Visible is
    // not copied from the button, so a hidden button still gets a record with the default
    // visibility; ImagesAndSwitches depends on this.
    TATBItemProp* Keep(TObject* item)
    {
        auto prop = std::make_unique<TATBItemProp>();
        prop->ATBItem = item;
        if (auto* button = dynamic_cast<TRurToolBarButton*>(item)) {
            prop->Caption = button->Caption();
            prop->ImageIndex = button->ImageIndex();
        }
        Props.push_back(std::move(prop));
        // The layout lines take raw pointers, so the fixture owns the records until the test ends.
        // When the vector grows it moves the unique_ptrs and not the records, and pointers
        // returned earlier stay valid.
        return Props.back().get();
    }

    // Builds the record for a button that does not exist yet: ATBItem is left alone and command,
    // an index into Commands, says what it will run. It must be a valid index, as the caption is
    // read from that command at once. The glow flag picks exactly one of the two button kinds.
    TATBItemProp* Inserted(int command, bool glow = false)
    {
        auto prop = std::make_unique<TATBItemProp>();
        prop->IsATBButton = !glow;
        prop->IsGlowButton = glow;
        prop->CustomizerCreated = true;
        prop->CommandID = command;
        prop->Caption = prop->Hint = Customizer->Commands()->Items(command)->Caption();
        prop->ForceImageIndex = true;
        Props.push_back(std::move(prop));
        return Props.back().get();
    }

    TATBItemProp* InsertedSeparator(std::set<String>& run)
    {
        auto prop = std::make_unique<TATBItemProp>();
        prop->IsSeparator = true;
        prop->CustomizerCreated = true;
        // An inserted separator is not on the toolbar until the layout is loaded, so the toolbar
        // alone cannot show that its name is taken. The run set carries that knowledge between
        // calls; pass the same set for all separators of one layout.
        prop->Caption = UniqueSeparatorName(ToolBar, run);
        Props.push_back(std::move(prop));
        return Props.back().get();
    }

    TImageList *Small = nullptr, *Large = nullptr;
    std::vector<std::unique_ptr<TATBItemProp>> Props;
};

TEST_F(CustomizerLayoutTest, FirstRunKeepsTheDesignedToolBar)
{
    // Naming the file at run time took the snapshot and applied the (missing) user's layout.
    EXPECT_EQ(ItemNames(), (Names{u"BtnOpen", u"Sep1", u"BtnSave", u"GlowPrint"}));
    TMemIniFile file(File);
    TStringList sections;
    file.ReadSections(sections);
    // One section means that the snapshot alone was written: a user's section does not appear
    // until the dialog's OK. The snapshot's section is the customizer's name with "Org" added.
    // Entries count from 0, so four items are Name0 to Name3.
    ASSERT_EQ(sections.Count(), 1);
    EXPECT_EQ(sections.Strings(0), u"Customizer1Org");
    EXPECT_EQ(Read(u"Customizer1Org", u"ATBCaption"), u"Standard");
    EXPECT_EQ(Read(u"Customizer1Org", u"ToolBarItemCount"), u"4");
    EXPECT_EQ(Read(u"Customizer1Org", u"Name1.ClassName"), u"ADVTOOLBARSEPARATOR");
    EXPECT_EQ(Read(u"Customizer1Org", u"Name1.Caption"), u"<none>") << "separators carry name and tag only";
    EXPECT_EQ(Read(u"Customizer1Org", u"Name3.ClassName"), u"ADVCUSTOMGLOWBUTTON");
    EXPECT_EQ(Read(u"Customizer1Org", u"Name3.ImageIndex"), u"2");
    EXPECT_EQ(Read(u"Customizer1Org", u"Name2.Caption"), u"Save");
    EXPECT_EQ(Read(u"Customizer1Org", u"LargeIcon"), u"1") << "no images and no large images are the same";
}

TEST_F(CustomizerLayoutTest, UserLayoutRebuildsTheToolBar)
{
    std::set<String> run;
    TCustomizedLayout head;
    head.HasCaption = true;
    head.Caption = u"Mine";
    // The Has flags mark which head values are to be stored. Position 2 is expected back as
    // gpRight on a toolbar button and as blGlyphRight on a glow button, so the two enumerations
    // must agree with the number in the file.
    head.HasGlyphPosition = true;
    head.GlyphPosition = 2;
    // The braced list is evaluated from left to right, which fixes the separator names: the third
    // line gets number 1 and the fifth number 2. Sep1 and GlowPrint are left out so that loading
    // has to take them off the toolbar.
    Post({{u"Save", Keep(Save)},
          {u"Close_all", Inserted(2)},
          {u"Separator", InsertedSeparator(run)},
          {u"New", Inserted(0)},
          {u"Separator", InsertedSeparator(run)},
          {u"Print", Inserted(1, true)},
          {u"Open", Keep(Open)}},
         head);
    // The OK's section: inserted buttons under free numbered names, separators under the names
    // the dialog gave them (two in one run: two names), a glow button under its line's text.
    EXPECT_EQ(Read(u"Customizer1", u"ToolBarItemCount"), u"7");
    // Name0 is the kept Save button, so the first inserted button is Name1. Buttons are numbered
    // apart from their place in the list: Name1 gets number 1 and Name3 number 2.
    EXPECT_EQ(Read(u"Customizer1", u"Name1"), u"ADVTOOLBARBUTTON1");
    EXPECT_EQ(Read(u"Customizer1", u"Name1.CommandID"), u"2");
    EXPECT_EQ(Read(u"Customizer1", u"Name2"), u"RurToolBarSeparator1");
    EXPECT_EQ(Read(u"Customizer1", u"Name3"), u"ADVTOOLBARBUTTON2");
    EXPECT_EQ(Read(u"Customizer1", u"Name4"), u"RurToolBarSeparator2");
    EXPECT_EQ(Read(u"Customizer1", u"Name5"), u"Print");
    EXPECT_EQ(Read(u"Customizer1", u"Name0.CommandID"), u"<none>") << "a designed button has no command";
    EXPECT_EQ(Read(u"Customizer1", u"Name0.Visible"), u"<none>") << "Visible is not editable by default";
    EXPECT_EQ(Read(u"Customizer1", u"Name1.ForceImageIndex"), u"1");

    Customizer->LoadLayout();
    EXPECT_EQ(ItemNames(), (Names{u"BtnSave", u"ADVTOOLBARBUTTON1", u"RurToolBarSeparator1", u"ADVTOOLBARBUTTON2",
                                  u"RurToolBarSeparator2", u"Print", u"BtnOpen"}));
    EXPECT_EQ(ToolBar->Caption(), u"Mine");
    EXPECT_EQ(Save->GlyphPosition(), gpRight);
    auto* closeAll = dynamic_cast<TRurToolBarButton*>(ToolBar->ToolBarControls(1));
    ASSERT_NE(closeAll, nullptr);
    EXPECT_TRUE(closeAll->CustomizerCreated());
    EXPECT_EQ(closeAll->CommandID(), 2);
    EXPECT_EQ(closeAll->Caption(), u"Close_all");
    // A button made by the customizer belongs to the toolbar, whereas one added by the application
    // belongs to the form. A reset destroys the first kind and spares the second.
    EXPECT_EQ(closeAll->Owner(), ToolBar);
    closeAll->Click();
    EXPECT_EQ(Executed, std::vector<int>{2});
    auto* print = dynamic_cast<TRurGlowButton*>(ToolBar->ToolBarControls(5));
    ASSERT_NE(print, nullptr);
    EXPECT_TRUE(print->CustomizerCreated());
    EXPECT_EQ(print->Layout(), RurGlowButton::blGlyphRight);

    // The designed separator and glow button are off the toolbar, alive, kept for a reset.
    EXPECT_EQ(Separator->Parent(), nullptr);
    EXPECT_EQ(Glow->Parent(), nullptr);
    EXPECT_EQ(Customizer->DeletedItems().Count(), 2);
    // Freeing a set-aside item must remove it from DeletedItems, or the reset below would put a
    // dead control back. It is also why the reset gives three names and not four.
    delete Glow;
    EXPECT_EQ(Customizer->DeletedItems().Count(), 1) << "a freed item leaves the list";
    Glow = nullptr;

    // Reset: the designed items in their order, the customizer's own ones destroyed.
    TGoneWatch closeAllWatch(closeAll);
    Customizer->ResetLayout();
    EXPECT_EQ(ItemNames(), (Names{u"BtnOpen", u"Sep1", u"BtnSave"}));
    EXPECT_TRUE(closeAllWatch.Gone);
    EXPECT_EQ(ToolBar->Caption(), u"Standard");
    EXPECT_EQ(Read(u"Customizer1", u"ToolBarItemCount"), u"<none>") << "the user's section is emptied";
}

// A command's action freed by the application leaves the command, and a button made from the
// command later has no action.
TEST_F(CustomizerLayoutTest, ACommandForgetsItsFreedAction)
{
    TGuardHeap guard;
    auto* action = new TAction(nullptr);
    action->SetCaption(u"Close all");
    TATBCommand* command = Customizer->Commands()->Items(2);
    command->SetAction(action);
    // The command must drop its pointer here, because the button made from command 2 further down
    // would otherwise be given the freed action.
    delete action;
    EXPECT_EQ(command->Action(), nullptr);
    Post({{u"Close_all", Inserted(2)}});
    Customizer->LoadLayout();
    auto* button = dynamic_cast<TRurToolBarButton*>(ToolBar->ToolBarControls(0));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->Action(), nullptr);
}

TEST_F(CustomizerLayoutTest, EmptiedListAndResetKeepApplicationItems)
{
    Post({});
    // A stored count of 0 is a real layout and empties the toolbar. It differs from a missing
    // section, which leaves the designed items in place as on the first run.
    EXPECT_EQ(Read(u"Customizer1", u"ToolBarItemCount"), u"0");
    Customizer->LoadLayout();
    EXPECT_EQ(ToolBar->ToolBarControlCount(), 0);
    Customizer->ResetLayout();
    EXPECT_EQ(ItemNames(), (Names{u"BtnOpen", u"Sep1", u"BtnSave", u"GlowPrint"}));

    // A button the application adds after the snapshot, and one the customizer makes.
    TRurToolBarButton* added = AddButton(u"BtnHelp", u"Help");
    Post({{u"Open", Keep(Open)}, {u"New", Inserted(0)}, {u"Help", Keep(added)}});
    Customizer->LoadLayout();
    EXPECT_EQ(ItemNames(), (Names{u"BtnOpen", u"ADVTOOLBARBUTTON1", u"BtnHelp"}));
    TGoneWatch addedWatch(added), createdWatch(ToolBar->ToolBarControls(1));
    Customizer->ResetLayout();
    EXPECT_EQ(ItemNames(), (Names{u"BtnOpen", u"Sep1", u"BtnSave", u"GlowPrint"}));
    EXPECT_TRUE(createdWatch.Gone);
    EXPECT_FALSE(addedWatch.Gone) << "the application's button outlives the reset";
    EXPECT_EQ(added->Parent(), nullptr);
    EXPECT_EQ(added->Owner(), Form.get());
}

TEST_F(CustomizerLayoutTest, BadEntriesAreSkipped)
{
    // Written by hand: a lower-case tag, names that cannot be component names, a name an owned
    // component already bears, a duplicate, an empty tag and an unknown tag.
    {
        TMemIniFile file(File);
        // Two of the eight entries survive. NewButton is created in spite of its lower-case tag,
        // and BtnOpen, an existing button, is placed by the tag "-1". BtnSave exists too, but its
        // empty tag drops it, and the second NewButton is dropped because the name is already
        // used.
        const std::pair<const char16_t*, const char16_t*> entries[] = {
            {u"NewButton", u"advtoolbarbutton"}, {u"1bad", u"ADVTOOLBARBUTTON"}, {u"has space", u"ADVTOOLBARSEPARATOR"},
            {u"Sep2", u"advtoolbarseparator"},  {u"NewButton", u"ADVTOOLBARBUTTON"}, {u"BtnSave", u""},
            {u"Mystery", u"TPanel"},            {u"BtnOpen", u"-1"}};
        int i = 0;
        for (const auto& [name, tag] : entries) {
            file.WriteString(u"Customizer1", u"Name" + IntToStr(i), name);
            file.WriteString(u"Customizer1", u"Name" + IntToStr(i) + u".ClassName", tag);
            ++i;
        }
        file.WriteInteger(u"Customizer1", u"Name0.CommandID", 7); // no such command
        file.WriteInteger(u"Customizer1", u"ToolBarItemCount", i);
        // TMemIniFile keeps changes in memory, so without UpdateFile the customizer would load the
        // old file.
        file.UpdateFile();
    }
    // A component the toolbar owns that is not on it holds a name the file asks for.
    auto* parked = new TRurToolBarButton(ToolBar);
    parked->SetName(u"Sep2");
    Customizer->LoadLayout();
    EXPECT_EQ(ItemNames(), (Names{u"NewButton", u"BtnOpen"}));
    auto* created = dynamic_cast<TRurToolBarButton*>(ToolBar->ToolBarControls(0));
    ASSERT_NE(created, nullptr);
    // Command 7 is stored for this entry, but the button is still created, with -1 and no click
    // handler, instead of being skipped.
    EXPECT_EQ(created->CommandID(), -1);
    EXPECT_FALSE(created->OnClick());

    // A count far beyond the entries the file holds (edited by hand, or damaged) is no reason to
    // look for two thousand million of them while the form loads.
    for (const char16_t* section : {u"Customizer1", u"Customizer1Org"}) {
        TMemIniFile file(File);
        file.WriteInteger(section, u"ToolBarItemCount", 2147483647);
        file.UpdateFile();
    }
    Customizer->LoadLayout();
    EXPECT_EQ(ItemNames(), (Names{u"NewButton", u"BtnOpen"}));
    Customizer->ResetLayout();
    EXPECT_EQ(ItemNames(), (Names{u"BtnOpen", u"Sep1", u"BtnSave", u"GlowPrint"}));
}

TEST_F(CustomizerLayoutTest, ImagesAndSwitches)
{
    Customizer->SetSmallImages(Small);
    Customizer->SetLargeImages(Large);
    TCustomizedLayout head;
    head.HasLargeIcon = true;
    head.LargeIcon = true;
    Post({{u"Open", Keep(Open)}}, head);
    Customizer->LoadLayout();
    EXPECT_EQ(ToolBar->Images(), Small) << "LargeIcon is read only when the dialog offers it";
    // The file is not written again. The same stored LargeIcon now counts, so the images change
    // from Small to Large through this setting alone.
    Customizer->DialogSettings()->SetLargeIcon(true);
    Customizer->LoadLayout();
    EXPECT_EQ(ToolBar->Images(), Large);

    // Visible is written and applied only when editable.
    Open->SetVisible(false);
    Post({{u"Open", Keep(Open)}});
    Customizer->LoadLayout();
    EXPECT_FALSE(Open->Visible());
    Customizer->ButtonProperties()->SetVisible(true);
    Post({{u"Open", Keep(Open)}}); // the record says visible
    Customizer->LoadLayout();
    EXPECT_TRUE(Open->Visible());
}

TEST_F(CustomizerLayoutTest, FailedWriteKeepsTheOldSection)
{
    Post({{u"Open", Keep(Open)}, {u"Save", Keep(Save)}});
    // Another program holds the file open for reading only: it can be read, not written.
    HANDLE held = CreateFileW(reinterpret_cast<const wchar_t*>(File.c_str()), GENERIC_READ, FILE_SHARE_READ, nullptr,
                              OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    EXPECT_ANY_THROW(Post({{u"Save", Keep(Save)}}));
    CloseHandle(held);
    // The failed save had one line and the earlier one two. A count of 2 with BtnSave still at
    // Name1 shows that the old section was neither emptied nor partly overwritten.
    EXPECT_EQ(Read(u"Customizer1", u"ToolBarItemCount"), u"2");
    EXPECT_EQ(Read(u"Customizer1", u"Name1"), u"BtnSave");
    Customizer->LoadLayout();
    EXPECT_EQ(ItemNames(), (Names{u"BtnOpen", u"BtnSave"}));
}

TEST_F(CustomizerLayoutTest, UnnamedCustomizerAndNoPersistence)
{
    // Section names are built from the customizer's name. With an empty name the snapshot goes to
    // "Org" and the user's layout to a section with an empty name, and both must still work. The
    // snapshot is saved again because the earlier one is under the old name.
    Customizer->SetName(u"");
    Customizer->SaveDesignedLayout();
    EXPECT_EQ(Read(u"Org", u"ToolBarItemCount"), u"4");
    Post({{u"Save", Keep(Save)}});
    EXPECT_EQ(Read(u"", u"Name0"), u"BtnSave");

    Customizer->SetEnablePersistence(false);
    Customizer->LoadLayout();
    // The stored layout holds just BtnSave, so a load that read the file would leave one control.
    // Four remain because the earlier Post was not followed by a load.
    EXPECT_EQ(ToolBar->ToolBarControlCount(), 4) << "nothing is read without persistence";
    Post({});
    // Posting an empty list would have stored 0; the 1 is left from the Post made before
    // persistence was switched off.
    EXPECT_EQ(Read(u"", u"ToolBarItemCount"), u"1") << "nor written";
}

} // namespace
