// The customizer's settings classes, the item record and the component's links.
#include "CustomizerU.h"

#include "RurGlowButton.h"
#include "RurToolBar_Button.h"
#include "RurToolBar_ToolBar.h"
#include "SysUtils.h"

// Holds what the application configures for the customizer and ties that component to its toolbar.
// The settings objects are owned by the component and copied through Assign, which takes its own
// class and hands a different source to the base. The toolbar and both image lists are borrowed:
// SetRurToolBar keeps a link in both directions, and Notification drops a reference when the
// component behind it is freed. A file name given at run time, with a toolbar already linked,
// first stores the designed toolbar and then applies the user's layout.
TAVIN_PUBLISHED(TATBCommand)
{
    TAVIN_PROPERTY(String, Caption);
    TAVIN_PROPERTY(int, ItemIndex).Default(-1);
    TAVIN_PROPERTY(TBasicAction*, Action);
    TAVIN_PROPERTY(TNotifyEvent, OnExecute);
}

TATBCommand::TATBCommand(TCollection* collection) : TCollectionItem(collection) {}

void TATBCommand::Assign(const TPersistent* source)
{
    if (auto* command = dynamic_cast<const TATBCommand*>(source)) {
        SetCaption(command->FCaption);
        FOnExecute = command->FOnExecute;
        return;
    }
    TCollectionItem::Assign(source);
}

void TATBCommand::SetCaption(const String& value)
{
    // Works on the stored copy, so the caller's string stays as it was: "Save As" is kept as
    // "Save_As". Tabs and other characters pass unchanged.
    FCaption = value;
    for (Char& c : FCaption)
        if (c == u' ')
            c = u'_';
}

void TATBCommand::SetAction(TBasicAction* value)
{
    // The link is stored before the loading check, so an action set while loading is kept even
    // though its caption is not taken over.
    FAction.Set(value);
    // A text being read gives the caption the command had.
    auto* customizer = Collection() ? dynamic_cast<TComponent*>(Collection()->Owner()) : nullptr;
    if (customizer && customizer->ComponentState().Contains(csLoading))
        return;
    // Null, or an action that is no TCustomAction, leaves the caption alone; otherwise the text
    // goes through SetCaption and gets its underscores.
    if (auto* action = dynamic_cast<TCustomAction*>(value))
        SetCaption(action->Caption());
}

// Passing the customizer as owner lets TATBCommand::SetAction reach its loading state through
// Collection()->Owner().
TATBCommands::TATBCommands(TRurToolBarCustomizer* owner) : TOwnedCollection(owner, TATBCommand::StaticClass()) {}

// ---------------------------------------------------------------------------------------------

TAVIN_PUBLISHED(TButtonProperties)
{
    TAVIN_PROPERTY(bool, Caption).Default(true);
    TAVIN_PROPERTY(bool, ShowCaption).Default(true);
    TAVIN_PROPERTY(bool, Visible).Default(false);
    TAVIN_PROPERTY(bool, Hint).Default(true);
    TAVIN_PROPERTY(bool, Glyph).Default(true);
}

void TButtonProperties::Assign(const TPersistent* source)
{
    // The fields are written directly rather than through the setters, so this copy does not call
    // Changed.
    if (auto* other = dynamic_cast<const TButtonProperties*>(source)) {
        FCaption = other->FCaption;
        FShowCaption = other->FShowCaption;
        FVisible = other->FVisible;
        FHint = other->FHint;
        FGlyph = other->FGlyph;
        return;
    }
    TPersistent::Assign(source);
}

TAVIN_PUBLISHED(TCustomizedOptions)
{
    TAVIN_PROPERTY(bool, AddButton).Default(true);
    TAVIN_PROPERTY(bool, ReOrder).Default(true);
    TAVIN_PROPERTY(bool, Delete).Default(true);
    TAVIN_PROPERTY(bool, DeleteAll).Default(false);
    TAVIN_PROPERTY(bool, AddSeparator).Default(true);
    TAVIN_PROPERTY(bool, AddGlowButton).Default(true);
    TAVIN_PROPERTY(bool, EditButton).Default(true);
}

void TCustomizedOptions::Assign(const TPersistent* source)
{
    if (auto* other = dynamic_cast<const TCustomizedOptions*>(source)) {
        FAddButton = other->FAddButton;
        FReOrder = other->FReOrder;
        FDelete = other->FDelete;
        FDeleteAll = other->FDeleteAll;
        FAddSeparator = other->FAddSeparator;
        FAddGlowButton = other->FAddGlowButton;
        // The one switch that goes through its setter comes last: when it differs and Changed is
        // called, the other six already hold their new values.
        SetEditButton(other->FEditButton);
        return;
    }
    TPersistent::Assign(source);
}

TAVIN_PUBLISHED(TDialogSettings)
{
// Each row of the header's lists has two columns, so both macros take two arguments. One new row
// there adds the field, the accessors, the published property and the copy in Assign together;
// Customize stands outside the lists and is written out by hand.
#define CUSTOMIZER_PUBLISH_SWITCH(Name, Value) TAVIN_PROPERTY(bool, Name).Default(Value);
#define CUSTOMIZER_PUBLISH_TEXT(Name, Default) TAVIN_PROPERTY(String, Name);
    CUSTOMIZER_DIALOG_SWITCHES(CUSTOMIZER_PUBLISH_SWITCH)
    CUSTOMIZER_DIALOG_TEXTS(CUSTOMIZER_PUBLISH_TEXT)
    CUSTOMIZER_PUBLISH_TEXT(Customize, u"Customize")
    TAVIN_PROPERTY(TNotifyEvent, OnChange);
#undef CUSTOMIZER_PUBLISH_SWITCH
#undef CUSTOMIZER_PUBLISH_TEXT
}

void TDialogSettings::Assign(const TPersistent* source)
{
    if (auto* other = dynamic_cast<const TDialogSettings*>(source)) {
// A row such as UpHint expands to FUpHint = other->FUpHint. FCustomize and FOnChange are in no row
// and keep the target's values.
#define CUSTOMIZER_COPY(Name, Default) F##Name = other->F##Name;
        CUSTOMIZER_DIALOG_SWITCHES(CUSTOMIZER_COPY)
        CUSTOMIZER_DIALOG_TEXTS(CUSTOMIZER_COPY)
#undef CUSTOMIZER_COPY
        return;
    }
    TPersistent::Assign(source);
}

bool TATBItemProp::IsButton() const
{
    // A placed item is recognised by its class, an inserted line, whose ATBItem is null, by its
    // flags. Separators and containers match neither.
    return dynamic_cast<TRurToolBarButton*>(ATBItem) || dynamic_cast<TRurCustomGlowButton*>(ATBItem) || IsATBButton ||
           IsGlowButton;
}

// ---------------------------------------------------------------------------------------------

TAVIN_PUBLISHED(TRurToolBarCustomizer)
{
    TAVIN_PROPERTY(TRurToolBar*, RurToolBar);
    TAVIN_PROPERTY(TCustomImageList*, LargeImages);
    TAVIN_PROPERTY(TCustomImageList*, SmallImages);
    TAVIN_PROPERTY(TATBCommands*, Commands);
    TAVIN_PROPERTY(bool, EnablePersistence).Default(true);
    TAVIN_PROPERTY(String, FileName);
    TAVIN_PROPERTY(TButtonProperties*, ButtonProperties);
    TAVIN_PROPERTY(TDialogSettings*, DialogSettings);
    TAVIN_PROPERTY(TCustomizedOptions*, Options);
    TAVIN_PROPERTY(TNotifyEvent, OnBeforeDisplay);
    TAVIN_PROPERTY(TNotifyEvent, OnAfterPost);
    TAVIN_PROPERTY(TCustomizerCanShowEvent, OnCanShow);
}

TRurToolBarCustomizer::TRurToolBarCustomizer(TComponent* owner)
    : TComponent(owner), FCommands(std::make_unique<TATBCommands>(this)),
      FButtonProperties(std::make_unique<TButtonProperties>()), FOptions(std::make_unique<TCustomizedOptions>()),
      FDialogSettings(std::make_unique<TDialogSettings>())
{
}

TRurToolBarCustomizer::~TRurToolBarCustomizer()
{
    // A toolbar that has since been linked to another customizer keeps that link.
    if (FRurToolBar && FRurToolBar->Customizer() == this)
        FRurToolBar->SetCustomizerLink(nullptr);
}

void TRurToolBarCustomizer::SetRurToolBar(TRurToolBar* value)
{
    if (value == FRurToolBar)
        return;
    if (FRurToolBar) {
        if (FRurToolBar->Customizer() == this)
            FRurToolBar->SetCustomizerLink(nullptr);
        FRurToolBar->RemoveFreeNotification(this);
    }
    FRurToolBar = value;
    if (value) {
        value->SetCustomizerLink(this);
        value->FreeNotification(this);
    }
}

void TRurToolBarCustomizer::SetLargeImages(TCustomImageList* value) { ReplaceComponentReference(this, FLargeImages, value); }

void TRurToolBarCustomizer::SetSmallImages(TCustomImageList* value) { ReplaceComponentReference(this, FSmallImages, value); }

void TRurToolBarCustomizer::SetFileName(const String& value)
{
    if (value == FFileName)
        return;
    FFileName = value;
    if (!value.empty() && FRurToolBar && !ComponentState().Contains(csLoading) &&
        !ComponentState().Contains(csDesigning)) {
        // The snapshot has to come first: LoadLayout rearranges the toolbar, and saving after it
        // would record the user's layout as the designed one that Reset brings back.
        SaveDesignedLayout();
        LoadLayout();
    }
}

bool TRurToolBarCustomizer::CanPersist() const
{
    return FEnablePersistence && !FFileName.empty() && !ComponentState().Contains(csDesigning) && FRurToolBar;
}

void TRurToolBarCustomizer::Notification(TComponent* component, TOperation operation)
{
    TComponent::Notification(component, operation);
    if (operation != opRemove)
        return;
    // A taken-off item or the toolbar that goes is forgotten even while the customizer itself
    // goes: the owner may free the toolbar first, and the destructor unlinks the toolbar it has.
    FDeleteItems.Remove(component);
    FCreatedItems.Remove(component);
    if (component == FRurToolBar) {
        // The toolbar is half destroyed: only the reference is dropped.
        FRurToolBar = nullptr;
    }
    if (ComponentState().Contains(csDestroying))
        return;
    // Tested separately, without else, because one list may serve as both large and small images.
    if (component == FLargeImages)
        FLargeImages = nullptr;
    if (component == FSmallImages)
        FSmallImages = nullptr;
}

TControl* TRurToolBarCustomizer::FindToolBarControl(const String& name) const
{
    // Unnamed controls have an empty name and would otherwise match an empty search.
    if (name.empty() || !FRurToolBar)
        return nullptr;
    for (int i = 0; i < FRurToolBar->ToolBarControlCount(); ++i)
        if (TControl* control = FRurToolBar->ToolBarControls(i); SameText(control->Name(), name))
            return control;
    return nullptr;
}
