// The data-aware glow button: its operation on click, its enabling from the data set and its
// built-in glyphs.
#include "RurGlowButton_DB.h"

#include <array>

#include "EndOnRaise.h"

// SetDBButtonType copies this into ConfirmActionString when a button becomes dbDelete and has no
// text yet; the text is asked only while ConfirmAction is on.
const String SDeleteRecordQuestion = u"Delete record?";

// The defaults here must equal the field initialisers in the class (AutoDisable true,
// ConfirmAction false, DBButtonType dbCustom). A stored DisableControl has to be applied after
// DBButtonType, because SetDBButtonType replaces the whole set with the one from its table.
TAVIN_PUBLISHED(TDBRurGlowButton)
{
    // Made double-buffered on its own: a text that says it follows its parent is kept.
    TAVIN_PROPERTY(bool, ParentDoubleBuffered).Default(false);
    TAVIN_PROPERTY(bool, AutoDisable).Default(true);
    TAVIN_PROPERTY(bool, ConfirmAction).Default(false);
    TAVIN_PROPERTY(String, ConfirmActionString);
    TAVIN_PROPERTY(TDataSource*, DataSource);
    TAVIN_PROPERTY(TDBGlowButtonType, DBButtonType).Default(dbCustom);
    TAVIN_PROPERTY(TDBBDisableControls, DisableControl);
    TAVIN_PROPERTY(bool, Enabled).Default(true);
    TAVIN_PROPERTY(TBasicAction*, Action);
    TAVIN_PROPERTY(TGlowButtonAppearance*, Appearance);
    TAVIN_PROPERTY(RurGlowButton::TButtonLayout, Layout).Default(RurGlowButton::blGlyphLeft);
    TAVIN_PROPERTY(TBeforeActionEvent, OnBeforeAction);
    TAVIN_PROPERTY(TAfterActionEvent, OnAfterAction);
    TAVIN_PROPERTY(TGetConfirmEvent, OnGetConfirm);
    TAVIN_PROPERTY(TGetEnabledEvent, OnGetEnabled);
    TAVIN_PROPERTY(TNotifyEvent, OnEnabledChanged);
}

namespace {

// Resource is the base name, used as it is for the enabled glyph; LoadGlyph appends "D" for the
// disabled one, so each row needs both bitmaps.
struct TTypeGlyph {
    TDBGlowButtonType Type;
    const char16_t* Resource;
    TDBBDisableControls Disable;
};

// Each operation's glyph resource and the conditions that disable it.
const std::array<TTypeGlyph, 11> TypeGlyphs{{
    {dbFirst, u"DBIMGFIRST", {drBOF, drEditing, drEmpty}},
    {dbPrior, u"DBIMGPRIOR", {drBOF, drEditing, drEmpty}},
    {dbNext, u"DBIMGNEXT", {drEOF, drEditing, drEmpty}},
    {dbLast, u"DBIMGLAST", {drEOF, drEditing, drEmpty}},
    {dbInsert, u"DBIMGINSERT", {drReadonly, drEditing}},
    {dbAppend, u"DBIMGINSERT", {drReadonly, drEditing}},
    {dbDelete, u"DBIMGDELETE", {drReadonly, drEditing, drEmpty}},
    {dbEdit, u"DBIMGEDIT", {drReadonly, drEditing, drEmpty}},
    {dbPost, u"DBIMGPOST", {drNotEditing}},
    {dbCancel, u"DBIMGCANCEL", {drNotEditing}},
    {dbRefresh, u"DBIMGREFRESH", {drEditing}},
}};

// The result points into the static table, so nobody frees it. dbCustom has no row and gives
// nullptr, which callers take as "leave glyph and conditions alone".
const TTypeGlyph* GlyphOf(TDBGlowButtonType type)
{
    for (const TTypeGlyph& g : TypeGlyphs)
        if (g.Type == type)
            return &g;
    return nullptr;
}

// Exceptions from the data set pass through to DoAction, which decides whether they are shown.
void RunOperation(TDataSet& data, TDBGlowButtonType type)
{
    switch (type) {
    case dbFirst: data.First(); break;
    case dbPrior: data.Prior(); break;
    case dbNext: data.Next(); break;
    case dbLast: data.Last(); break;
    case dbInsert: data.Insert(); break;
    case dbAppend: data.Append(); break;
    case dbDelete: data.Delete(); break;
    case dbEdit: data.Edit(); break;
    case dbPost: data.Post(); break;
    case dbCancel: data.Cancel(); break;
    case dbRefresh: data.Refresh(); break;
    // Reached when an OnBeforeAction handler sets doAction to true on a custom button; there is
    // still no operation to run.
    case dbCustom: break;
    }
}

} // namespace

TDBRurGlowButton::TDBRurGlowButton(TComponent* owner)
    : TRurCustomGlowButton(owner), FDataLink(std::make_unique<TDBGlowButtonDataLink>())
{
    // All three link events end in UpdateEnabled, so moving the cursor, starting or ending an edit
    // and opening or closing the data set recompute the same full set of conditions.
    const TNotifyEvent changed = MakeHandler<&TDBRurGlowButton::DataChanged>(this);
    FDataLink->OnEditingChanged = changed;
    FDataLink->OnDataSetChanged = changed;
    FDataLink->OnActiveChanged = changed;
}

TDBRurGlowButton::~TDBRurGlowButton()
{
    // Leaving the data source tells the link, which must not reach back into a button going away.
    FDataLink->OnEditingChanged = FDataLink->OnDataSetChanged = FDataLink->OnActiveChanged = nullptr;
    // The source can outlive the button and must not keep it on its list of components to notify.
    if (TDataSource* source = FDataLink->DataSource())
        source->RemoveFreeNotification(this);
}

void TDBRurGlowButton::WndProc(TMessage& message)
{
    // The inherited handling comes first, so the new Enabled value is in place before it is
    // checked. Code that enables a dbFirst button on the first record therefore sees it disabled
    // again while AutoDisable is on. FInProcUpdateEnabled keeps the change made by UpdateEnabled
    // itself from starting another round.
    TRurCustomGlowButton::WndProc(message);
    if (message.Msg == CM_ENABLEDCHANGED && !FInProcUpdateEnabled && !LoadingOrDestroying())
        UpdateEnabled();
}

void TDBRurGlowButton::Loaded()
{
    // The inherited call has to come first, because LoadGlyph does nothing while csLoading is set.
    // The glyph is loaded here as the type's setter skips it during reading, and UpdateEnabled
    // returns before its own LoadGlyph at design time or with AutoDisable off.
    TRurCustomGlowButton::Loaded();
    if (ImageIndex() <= 0)
        LoadGlyph();
    UpdateEnabled();
}

void TDBRurGlowButton::Notification(TComponent* component, TOperation operation)
{
    TRurCustomGlowButton::Notification(component, operation);
    // A data source being freed is dropped from the link at once; the link is then inactive, and
    // with AutoDisable on the button goes disabled.
    if (operation == opRemove && FDataLink && component == FDataLink->DataSource())
        SetDataSource(nullptr);
}

void TDBRurGlowButton::SetDataSource(TDataSource* value)
{
    // The test against value keeps the notification when the same source is set again.
    if (TDataSource* old = FDataLink->DataSource(); old && old != value)
        old->RemoveFreeNotification(this);
    FDataLink->SetDataSource(value);
    if (value)
        value->FreeNotification(this);
    // While loading, other properties may still be unread; Loaded does this update once they are
    // in.
    if (!ComponentState().Contains(csLoading))
        UpdateEnabled();
}

void TDBRurGlowButton::SetDBButtonType(TDBGlowButtonType value)
{
    // Setting the same type again leaves a DisableControl set by hand untouched.
    if (FDBButtonType == value)
        return;
    if (value == dbDelete && FConfirmActionString.empty())
        FConfirmActionString = SDeleteRecordQuestion;
    FDBButtonType = value;
    if (!ComponentState().Contains(csReading) && !ComponentState().Contains(csLoading))
        LoadGlyph();
    // The table's set replaces the current one, drEvent included, so a caller who wants drEvent
    // must set DisableControl after the type. For dbCustom the earlier set stays.
    if (const TTypeGlyph* glyph = GlyphOf(value))
        FDisableControls = glyph->Disable;
}

void TDBRurGlowButton::Click()
{
    // The click handler may free the button (a form closed by it).
    if (Survives([this] { TRurCustomGlowButton::Click(); }))
        DoAction();
}

// A handler can turn the operation off, or on for a custom button. At design time it is not called
// and doAction keeps its value.
void TDBRurGlowButton::DoBeforeAction(bool& doAction)
{
    if (!Designing())
        FOnBeforeAction(this, doAction);
}

void TDBRurGlowButton::GetConfirmation(String& question, TMsgDlgButtons& buttons, int& helpCtx)
{
    // An empty question means "do not ask", so it is cleared first and stays so when ConfirmAction
    // is off; OnGetConfirm is not called then.
    question.clear();
    if (!FConfirmAction)
        return;
    // The defaults go in before the event, so a handler changes only what it wants to. Emptying
    // the question there also skips the box.
    question = FConfirmActionString;
    buttons = TMsgDlgButtons{mbOK, mbCancel};
    helpCtx = 0;
    FOnGetConfirm(this, question, buttons, helpCtx);
}

bool TDBRurGlowButton::AskConfirmation()
{
    String question;
    TMsgDlgButtons buttons;
    int helpCtx = 0;
    GetConfirmation(question, buttons, helpCtx);
    if (question.empty())
        return true;
    const int answer = MessageDlgPosHelp(question, mtConfirmation, buttons, helpCtx, -1, -1, u"");
    // mrYes counts too because OnGetConfirm may have swapped the buttons for Yes and No. Only
    // locals are used after the box, as the button may be gone by then.
    return answer == mrOk || answer == mrYes;
}

void TDBRurGlowButton::DoAction()
{
    // The box's loop, the handlers and the data set's own events may each free the button.
    TLifeWatch watch(FLifeMark);
    if (!AskConfirmation() || watch.Gone())
        return;
    // A custom button starts with false: its handler may do work of its own, and nothing more runs
    // unless it sets the flag.
    bool doAction = FDBButtonType != dbCustom;
    DoBeforeAction(doAction);
    if (watch.Gone())
        return;
    // Read only after OnBeforeAction, since that handler may have changed the data source. Without
    // an open one the method ends here and OnAfterAction is not called.
    TDataSource* source = FDataLink->DataSource();
    if (!doAction || !source || source->State() == dsInactive)
        return;
    try {
        RunOperation(*source->DataSet(), FDBButtonType);
    } catch (...) {
        // The handler sees true after a failure and may set it to false to swallow the exception.
        // If the button is gone nobody is asked, the flag stays true and the exception goes on to
        // the caller.
        bool showException = true;
        if (!watch.Gone())
            FOnAfterAction(this, showException);
        if (showException)
            throw;
        return;
    }
    // After a success the handler sees false; what it writes back is not used.
    bool showException = false;
    if (!watch.Gone())
        FOnAfterAction(this, showException);
}

bool TDBRurGlowButton::EnabledByDataSet()
{
    // Without an active link there is no data set to read, so OnGetEnabled is not asked either.
    if (!FDataLink->Active())
        return false;
    const TDataSet& data = *FDataLink->DataSet();
    TDBBDisableControls now;
    if (data.Bof())
        now.Include(drBOF);
    if (data.Eof())
        now.Include(drEOF);
    if (!data.CanModify())
        now.Include(drReadonly);
    // A data set at its start and its end at once has no records.
    if (data.Bof() && data.Eof())
        now.Include(drEmpty);
    now.Include(FDataLink->Editing() ? drEditing : drNotEditing);
    // The button is enabled when no present condition is in its set. For dbNext at the end while
    // browsing, now is {drEOF, drNotEditing}, which shares drEOF with {drEOF, drEditing, drEmpty},
    // so the button is disabled. With drEvent in the set, the handler gets this result and has the
    // last word.
    bool enabled = (now * (FDisableControls - TDBBDisableControls{drEvent})).Empty();
    if (FDisableControls.Contains(drEvent))
        FOnGetEnabled(this, enabled);
    return enabled;
}

void TDBRurGlowButton::UpdateEnabled()
{
    if (Designing() || LoadingOrDestroying() || !FAutoDisable || FInProcUpdateEnabled)
        return;
    // Either event may free the button; a failing one leaves the guard down all the same.
    TLifeWatch watch(FLifeMark);
    bool changed = false;
    // SetEnabled can send CM_ENABLEDCHANGED, which WndProc would answer by calling this method
    // again.
    FInProcUpdateEnabled = true;
    const bool stayed = CallEndingOnRaise(
        watch,
        [&] {
            const bool enabled = EnabledByDataSet();
            if (watch.Gone())
                return false;
            // Compared before SetEnabled, while the old value can still be read.
            changed = enabled != Enabled();
            SetEnabled(enabled);
            return true;
        },
        [this] { FInProcUpdateEnabled = false; });
    if (!stayed)
        return;
    // The guard is lowered before OnEnabledChanged, so a change of Enabled made by that handler is
    // checked again by WndProc.
    FInProcUpdateEnabled = false;
    if (changed) {
        FOnEnabledChanged(this);
        if (watch.Gone())
            return;
    }
    LoadGlyph();
}

void TDBRurGlowButton::LoadGlyph()
{
    // Image lists given by the user win over the built-in glyph: Images in both states,
    // DisabledImages for a disabled button.
    if (ComponentState().Contains(csLoading) || Images() || (!Enabled() && DisabledImages()))
        return;
    const TTypeGlyph* glyph = GlyphOf(FDBButtonType);
    if (!glyph)
        return;
    if (!FInternalImages)
        FInternalImages = std::make_unique<TImageList>(nullptr);
    // Emptying the list makes the bitmap added below its only image, so index 0 always fits the
    // current type and state.
    FInternalImages->Clear();
    TBitmap bitmap;
    // An enabled dbNext loads "DBIMGNEXT", a disabled one "DBIMGNEXTD". GetModuleHandleW(nullptr)
    // is the executable's module, so the bitmaps must be linked there and not into a DLL.
    bitmap.LoadFromResourceName(GetModuleHandleW(nullptr), String(glyph->Resource) + (Enabled() ? u"" : u"D"));
    bitmap.SetTransparent(true);
    FInternalImages->SetDrawingStyle(dsTransparent);
    FInternalImages->SetMasked(true);
    // Magenta pixels become the transparent part, so the resources must use exactly that colour as
    // background.
    FInternalImages->AddMasked(&bitmap, TColor(0xFF00FF));
    SetImageIndex(0);
    Invalidate();
}
