/*
 * Runs two flows over a private data link. Changes of the data set reach the link, which raises an
 * event that leads to UpdateEnabled; this compares the data set's state with the button's
 * disabling conditions, sets Enabled and reloads the glyph. A click goes through the inherited
 * handling to DoAction, which asks for confirmation, lets OnBeforeAction decide, runs the
 * operation and reports to OnAfterAction. Handlers on either path may free the button, so the code
 * checks that it still exists after calling them.
 */
#pragma once
// The data-aware glow button: one navigator operation on a data set per click (first, prior, next,
// last, insert, append, delete, edit, post, cancel, refresh), enabled from the data set's state and
// showing a built-in glyph for its operation.
#include <memory>

#include "DB.h"
#include "Dialogs.h"
#include "RurGlowButton.h"

// The operations are looked up by value in the glyph table, so their order here need not match the
// table's.
TAVIN_ENUM(TDBGlowButtonType, dbCustom, dbFirst, dbPrior, dbNext, dbLast, dbInsert, dbAppend, dbDelete, dbEdit, dbPost,
           dbCancel, dbRefresh)
// The data set's conditions under which the button is disabled; drEvent lets OnGetEnabled decide.
TAVIN_ENUM(TDBBDisableControl, drBOF, drEOF, drReadonly, drNotEditing, drEditing, drEmpty, drEvent)
using TDBBDisableControls = TSet<TDBBDisableControl>;

using TBeforeActionEvent = TEvent<TObject*, bool&>;
using TAfterActionEvent = TEvent<TObject*, bool&>;
using TGetConfirmEvent = TEvent<TObject*, String&, TMsgDlgButtons&, int&>;
using TGetEnabledEvent = TEvent<TObject*, bool&>;

// The text a delete button asks with unless given another.
extern const String SDeleteRecordQuestion;

// Turns the link's virtual notifications into events, so that the button can listen without being
// a link itself. The sender passed on is the link, not the button.
class TDBGlowButtonDataLink : public TDataLink {
    TAVIN_CLASS(TDBGlowButtonDataLink, TDataLink)
public:
    // The button sets these in its constructor and clears them first thing in its destructor.
    TNotifyEvent OnEditingChanged, OnDataSetChanged, OnActiveChanged;

protected:
    void EditingChanged() override { OnEditingChanged(this); }
    void DataSetChanged() override { OnDataSetChanged(this); }
    void ActiveChanged() override { OnActiveChanged(this); }
};

// The protected virtual methods are the steps of a click and of an update; a subclass can replace
// one and keep the order of the others.
class TDBRurGlowButton : public TRurCustomGlowButton {
    TAVIN_PUBLISHED_CLASS(TDBRurGlowButton, TRurCustomGlowButton)
public:
    explicit TDBRurGlowButton(TComponent* owner);
    ~TDBRurGlowButton() override;
    void WndProc(TMessage& message) override;
    void Loaded() override;
    void Click() override;

    bool AutoDisable() const { return FAutoDisable; }
    // Only stores the flag. Switching it off leaves Enabled as the last update set it, and
    // switching it on takes effect at the next update.
    void SetAutoDisable(bool value) { FAutoDisable = value; }
    bool ConfirmAction() const { return FConfirmAction; }
    void SetConfirmAction(bool value) { FConfirmAction = value; }
    const String& ConfirmActionString() const { return FConfirmActionString; }
    void SetConfirmActionString(const String& value) { FConfirmActionString = value; }
    // The link holds the source; the button keeps no second pointer that could differ from it.
    TDataSource* DataSource() const { return FDataLink->DataSource(); }
    void SetDataSource(TDataSource* value);
    TDBGlowButtonType DBButtonType() const { return FDBButtonType; }
    void SetDBButtonType(TDBGlowButtonType value);
    TDBBDisableControls DisableControl() const { return FDisableControls; }
    // Only stores the set; it is applied at the next UpdateEnabled.
    void SetDisableControl(TDBBDisableControls value) { FDisableControls = value; }
    TBeforeActionEvent OnBeforeAction() const { return FOnBeforeAction; }
    void SetOnBeforeAction(TBeforeActionEvent value) { FOnBeforeAction = value; }
    TAfterActionEvent OnAfterAction() const { return FOnAfterAction; }
    void SetOnAfterAction(TAfterActionEvent value) { FOnAfterAction = value; }
    TGetConfirmEvent OnGetConfirm() const { return FOnGetConfirm; }
    void SetOnGetConfirm(TGetConfirmEvent value) { FOnGetConfirm = value; }
    TGetEnabledEvent OnGetEnabled() const { return FOnGetEnabled; }
    void SetOnGetEnabled(TGetEnabledEvent value) { FOnGetEnabled = value; }
    TNotifyEvent OnEnabledChanged() const { return FOnEnabledChanged; }
    void SetOnEnabledChanged(TNotifyEvent value) { FOnEnabledChanged = value; }

protected:
    void Notification(TComponent* component, TOperation operation) override;

    virtual void DoBeforeAction(bool& doAction);
    virtual void GetConfirmation(String& question, TMsgDlgButtons& buttons, int& helpCtx);
    virtual bool AskConfirmation();
    virtual void DoAction();
    virtual void UpdateEnabled();
    virtual void LoadGlyph();

private:
    void DataChanged(TObject*) { UpdateEnabled(); }
    // What the data set's state (and OnGetEnabled) says of enabling; false without an active link.
    bool EnabledByDataSet();
    bool Designing() const { return ComponentState().Contains(csDesigning); }
    // Updates are held off at both ends of the button's life, when its properties are not all read
    // or its parts are being taken down.
    bool LoadingOrDestroying() const
    {
        return ComponentState().Contains(csLoading) || ComponentState().Contains(csDestroying);
    }

    std::unique_ptr<TDBGlowButtonDataLink> FDataLink;
    bool FAutoDisable = true;
    // Empty at first, so a custom button is enabled whenever its link is active, until conditions
    // are set.
    TDBBDisableControls FDisableControls;
    TAfterActionEvent FOnAfterAction;
    TBeforeActionEvent FOnBeforeAction;
    TDBGlowButtonType FDBButtonType = dbCustom;
    TGetConfirmEvent FOnGetConfirm;
    TGetEnabledEvent FOnGetEnabled;
    TNotifyEvent FOnEnabledChanged;
    bool FConfirmAction = false;
    String FConfirmActionString;
    // True while UpdateEnabled evaluates and sets Enabled; both WndProc and UpdateEnabled test it
    // to stop recursion.
    bool FInProcUpdateEnabled = false;
};
