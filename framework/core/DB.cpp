/*
 * Moves a cursor over rows and reports its changes along a chain. The cursor calls check the
 * state, let the Internal methods change the rows, adjust the record number and the BOF and EOF
 * flags, and send events to the data sources. Each source passes them to its links, which compare
 * the data set's state with their own cached flags and call a hook when these differ. Both ends of
 * each connection are kept in step, so whichever object dies first unlinks itself.
 */
#include "DB.h"

#include <algorithm>

TAVIN_PUBLISHED(TDataSource)
{
    TAVIN_PROPERTY(TDataSet*, DataSet);
}

void DBUnitInitialize() { RegisterClasses({TDataSource::StaticClass(), TMemoryDataSet::StaticClass()}); }

// ---- Data set ------------------------------------------------------------------------------------

TDataSet::TDataSet(TComponent* owner) : TComponent(owner) {}

TDataSet::~TDataSet()
{
    // Iterates over a copy, because SetDataSet erases the source from FSources.
    for (TDataSource* source : std::vector<TDataSource*>(FSources))
        source->SetDataSet(nullptr);
}

void TDataSet::CheckActive() const
{
    if (!Active())
        throw EDatabaseError(u"Cannot perform this operation on a closed dataset");
}

void TDataSet::CheckBrowse() const
{
    CheckActive();
    if (FState != dsBrowse)
        throw EDatabaseError(u"Dataset not in edit or insert mode");
}

void TDataSet::CheckCanModify() const
{
    if (!CanModify())
        throw EDatabaseError(u"Cannot modify a read-only dataset");
}

void TDataSet::Notify(TDataEvent event)
{
    for (TDataSource* source : std::vector<TDataSource*>(FSources))
        source->DataEvent(event);
}

void TDataSet::SetState(TDataSetState value)
{
    if (FState == value)
        return;
    FState = value;
    Notify(TDataEvent::StateChanged);
}

void TDataSet::SetActive(bool value)
{
    if (value == Active())
        return;
    if (value) {
        FState = dsBrowse;
        FRecNo = InternalRecordCount() > 0 ? 1 : 0;
        FBof = true;
        FEof = InternalRecordCount() == 0;
    } else {
        FState = dsInactive;
        FRecNo = 0;
        FBof = FEof = true;
    }
    Notify(TDataEvent::ActiveChanged);
}

void TDataSet::MoveTo(int recNo)
{
    const int count = InternalRecordCount();
    FRecNo = count == 0 ? 0 : std::clamp(recNo, 1, count);
    Notify(TDataEvent::DataSetChanged);
}

void TDataSet::First()
{
    CheckBrowse();
    FBof = true;
    FEof = InternalRecordCount() == 0;
    MoveTo(1);
}

void TDataSet::Last()
{
    CheckBrowse();
    FEof = true;
    FBof = InternalRecordCount() == 0;
    MoveTo(InternalRecordCount());
}

void TDataSet::MoveBy(int distance)
{
    CheckBrowse();
    if (distance == 0)
        return;
    const int count = InternalRecordCount();
    // The unclamped target decides the flags: with 3 rows and the cursor on 2, a distance of 5
    // gives 7, so EOF is set and MoveTo stops at row 3. Reaching row 3 exactly leaves EOF false.
    const int target = FRecNo + distance;
    FBof = target < 1 || count == 0;
    FEof = target > count || count == 0;
    MoveTo(target);
}

void TDataSet::Prior() { MoveBy(-1); }
void TDataSet::Next() { MoveBy(1); }

void TDataSet::StartInsert(int index)
{
    CheckBrowse();
    CheckCanModify();
    FInsertedFrom = FRecNo;
    InternalInsertRow(index);
    // The index counts from 0 and the record number from 1: Insert on row 3 uses index 2 and stays
    // at 3, ahead of the old row; Append to 3 rows uses index 3 and moves to 4.
    FRecNo = index + 1;
    FBof = FEof = false;
    SetState(dsInsert);
    Notify(TDataEvent::DataSetChanged);
}

void TDataSet::Insert() { StartInsert(FRecNo > 0 ? FRecNo - 1 : 0); }
void TDataSet::Append() { StartInsert(InternalRecordCount()); }

void TDataSet::Edit()
{
    CheckActive();
    if (FState == dsEdit || FState == dsInsert)
        return;
    CheckCanModify();
    if (InternalRecordCount() == 0) {
        // An empty set has no row to edit, so this opens a new one and ends in dsInsert rather
        // than dsEdit.
        Append();
        return;
    }
    InternalEdit(FRecNo - 1);
    SetState(dsEdit);
}

void TDataSet::Post()
{
    CheckActive();
    if (FState != dsEdit && FState != dsInsert)
        throw EDatabaseError(u"Dataset not in edit or insert mode");
    // The row is stored while the state is still editing; if this throws, the set stays in edit or
    // insert with nothing announced.
    InternalPost(FRecNo - 1);
    SetState(dsBrowse);
    Notify(TDataEvent::DataSetChanged);
}

void TDataSet::Cancel()
{
    CheckActive();
    if (FState == dsInsert) {
        InternalCancel(FRecNo - 1);
        InternalDeleteRow(FRecNo - 1);
        // After Append from row 2 of 3, row 4 is dropped and the cursor goes back to 2. The number
        // is restored before SetState, whose listeners may read the current row.
        FRecNo = FInsertedFrom;
        FBof = FEof = InternalRecordCount() == 0;
    } else if (FState == dsEdit) {
        InternalCancel(FRecNo - 1);
    } else {
        return;
    }
    SetState(dsBrowse);
    MoveTo(FRecNo);
}

void TDataSet::Delete()
{
    CheckActive();
    if (FState == dsInsert) {
        Cancel();
        return;
    }
    CheckCanModify();
    if (InternalRecordCount() == 0)
        throw EDatabaseError(u"Cannot perform this operation on an empty dataset");
    if (FState == dsEdit)
        SetState(dsBrowse);
    InternalDeleteRow(FRecNo - 1);
    const int count = InternalRecordCount();
    FBof = count == 0;
    // Deleting row 3 of 3 leaves a count of 2, so EOF is set and the cursor falls back to 2.
    // Deleting row 1 of 3 keeps number 1, now the following row, with both flags false.
    FEof = count == 0 || FRecNo > count;
    MoveTo(std::min(FRecNo, count));
}

void TDataSet::Refresh()
{
    CheckBrowse();
    InternalRefresh();
    MoveTo(FRecNo);
}

// ---- Data link -----------------------------------------------------------------------------------

TDataLink::TDataLink() = default;

TDataLink::~TDataLink() { SetDataSource(nullptr); }

TDataSet* TDataLink::DataSet() const { return FDataSource ? FDataSource->DataSet() : nullptr; }

void TDataLink::SetDataSource(TDataSource* value)
{
    if (value == FDataSource)
        return;
    if (FDataSource)
        std::erase(FDataSource->FLinks, this);
    FDataSource = value;
    if (value)
        value->FLinks.push_back(this);
    UpdateState();
}

// Active and Editing follow the data set; each change is told once.
void TDataLink::UpdateState()
{
    TDataSet* dataSet = DataSet();
    const bool active = dataSet && dataSet->Active();
    const bool editing = active && (dataSet->State() == dsEdit || dataSet->State() == dsInsert);
    if (active != FActive) {
        // Stored before the hook runs, so that an UpdateState reached from inside it does not
        // report the same change again.
        FActive = active;
        ActiveChanged();
    }
    if (editing != FEditing) {
        FEditing = editing;
        EditingChanged();
    }
}

// ---- Data source ---------------------------------------------------------------------------------

TDataSource::TDataSource(TComponent* owner) : TComponent(owner) {}

TDataSource::~TDataSource()
{
    SetDataSet(nullptr);
    for (TDataLink* link : std::vector<TDataLink*>(FLinks))
        link->SetDataSource(nullptr);
}

void TDataSource::SetDataSet(TDataSet* value)
{
    if (value == FDataSet)
        return;
    if (FDataSet)
        std::erase(FDataSet->FSources, this);
    FDataSet = value;
    if (value) {
        value->FSources.push_back(this);
        value->FreeNotification(this);
    }
    for (TDataLink* link : std::vector<TDataLink*>(FLinks))
        link->UpdateState();
}

void TDataSource::Notification(TComponent* component, TOperation operation)
{
    TComponent::Notification(component, operation);
    if (operation == opRemove && component == FDataSet)
        SetDataSet(nullptr);
}

void TDataSource::DataEvent(TDataSet::TDataEvent event)
{
    for (TDataLink* link : std::vector<TDataLink*>(FLinks)) {
        link->UpdateState();
        // Opening sends no DataSetChanged, so a link has to pick up its first row in
        // ActiveChanged.
        if (event == TDataSet::TDataEvent::DataSetChanged && link->Active())
            link->DataSetChanged();
    }
}

// ---- In memory -------------------------------------------------------------------------------------

String TMemoryDataSet::Value() const
{
    // While editing, the stored row still holds the old value; FBuffer replaces it only in
    // InternalPost.
    if (State() == dsEdit || State() == dsInsert)
        return FBuffer;
    return RecNo() > 0 ? FRows[static_cast<size_t>(RecNo() - 1)] : String();
}

void TMemoryDataSet::SetValue(const String& value)
{
    if (State() != dsEdit && State() != dsInsert)
        throw EDatabaseError(u"Dataset not in edit or insert mode");
    FBuffer = value;
}

void TMemoryDataSet::InternalInsertRow(int index)
{
    // The blank row takes its place at once, so the record count includes it before Post. Clearing
    // the buffer keeps the text of an earlier edit out of it.
    FRows.insert(FRows.begin() + index, String());
    FBuffer.clear();
}

void TMemoryDataSet::InternalDeleteRow(int index) { FRows.erase(FRows.begin() + index); }

void TMemoryDataSet::InternalPost(int index) { FRows[static_cast<size_t>(index)] = FBuffer; }

void TMemoryDataSet::InternalCancel(int) { FBuffer.clear(); }
