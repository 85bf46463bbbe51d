// Editing a dataset's rows: Append, Insert, Edit, Post, Cancel and Delete,
// through the update object, OnUpdateRecord, the cached updates or the rows
// alone.
#include "platform/db/Dataset.h"

#include "platform/db/DatabaseError.h"

#include <algorithm>

namespace torka::db {

// The new row exists only in editBuffer_ until Post moves it into rows_, so current_ stays where
// it is and Cancel has no row to remove.
void Dataset::beginInsert(bool append)
{
    checkActive();
    CheckBrowseMode();
    checkCanModify();
    if (BeforeInsert)
        BeforeInsert(*this);
    if (BeforeScroll)
        BeforeScroll(*this);
    // All rows have to be read first, or rows_.size() would not be the real end.
    if (append)
        fetchAll();
    beforeInsert_ = current_;
    // With current_ at 2, Insert places the new row at 2 and the old one moves to 3; without a
    // current row it goes to the end.
    insertAt_ = append || current_ < 0 ? static_cast<int>(rows_.size()) : current_;
    editBuffer_.assign(fields_.size(), Variant());
    state_ = DataSetState::Insert;
    eof_ = bof_ = false;
    clearFieldModified();
    calculate(editBuffer_);
    dataEvent(DataEvent::StateChange);
    if (OnNewRecord)
        OnNewRecord(*this);
    // Values that OnNewRecord gives are defaults, not the user's changes.
    modified_ = false;
    clearFieldModified();
    dataEvent(DataEvent::DataSetChange);
    if (AfterInsert)
        AfterInsert(*this);
    if (AfterScroll)
        AfterScroll(*this);
}

void Dataset::Append() { beginInsert(true); }

void Dataset::Insert() { beginInsert(false); }

// Works on a copy, so the row keeps its values until Post. An empty dataset has no row to copy, so
// Edit becomes Insert.
void Dataset::Edit()
{
    checkActive();
    if (state_ == DataSetState::Edit || state_ == DataSetState::Insert)
        return;
    if (rows_.empty()) {
        Insert();
        return;
    }
    checkCanModify();
    if (BeforeEdit)
        BeforeEdit(*this);
    editBuffer_ = rows_[current_].values;
    state_ = DataSetState::Edit;
    modified_ = false;
    clearFieldModified();
    dataEvent(DataEvent::StateChange);
    if (AfterEdit)
        AfterEdit(*this);
}

// Must run before the row gets its new values, as it saves row.values as the original. Only the
// first change saves them and takes a number: a row edited twice and then deleted keeps its first
// values and number and ends as Deleted. An inserted row that is edited stays Inserted.
void Dataset::recordChange(Row& row, UpdateStatus status)
{
    if (row.status == UpdateStatus::Unmodified) {
        row.original = std::make_unique<std::vector<Variant>>(row.values);
        row.changeSeq = nextChange_++;
    }
    if (status == UpdateStatus::Deleted || row.status == UpdateStatus::Unmodified)
        row.status = status;
}

void Dataset::Post()
{
    checkActive();
    if (state_ != DataSetState::Edit && state_ != DataSetState::Insert)
        return;
    dataEvent(DataEvent::UpdateData);
    if (BeforePost)
        BeforePost(*this);
    // Comes after BeforePost, so values set there count. A missing value throws before the buffer
    // or the state changes, and the edit can go on.
    for (const auto& field : fields_)
        if (field->required_ && field->kind_ == FieldKind::Data && editBuffer_[field->index_].isNull())
            throw DatabaseError(QStringLiteral("Campo '%1' deve ter um valor").arg(field->DisplayLabel()));

    if (state_ == DataSetState::Edit) {
        // Applying may read the rest of the rows (the engine writes), so the row
        // is looked up again afterwards.
        if (!cachedUpdates_ && !localEdits_) {
            // A copy, because the write may add rows to rows_ and a reference could then dangle.
            // Writing before the row changes means that an error leaves its old values in place.
            const std::vector<Variant> old = rows_[current_].values;
            applyOne(UpdateKind::Modify, editBuffer_, old);
        }
        Row& row = rows_[current_];
        if (cachedUpdates_ && !localEdits_)
            recordChange(row, UpdateStatus::Modified);
        row.values = std::move(editBuffer_);
        if (hasCalcFields_)
            calculate(row.values);
    } else {
        Row row;
        row.values = std::move(editBuffer_);
        row.id = nextId_++;
        // Local edits are neither written nor recorded, even with cachedUpdates_ on.
        if (localEdits_) {
        } else if (!cachedUpdates_) {
            applyOne(UpdateKind::Insert, row.values, std::vector<Variant>(row.values.size()));
        } else {
            row.status = UpdateStatus::Inserted;
            row.changeSeq = nextChange_++;
        }
        if (hasCalcFields_)
            calculate(row.values);
        // The number of rows may have changed since beginInsert, and only 0 to size is a valid
        // place: 5 with three rows becomes 3.
        insertAt_ = std::clamp(insertAt_, 0, static_cast<int>(rows_.size()));
        row.rank = rankAt(insertAt_);
        rows_.insert(rows_.begin() + insertAt_, std::move(row));
        current_ = insertAt_;
    }
    editBuffer_.clear();
    state_ = DataSetState::Browse;
    modified_ = false;
    eof_ = bof_ = false;
    clearFieldModified();
    dataEvent(DataEvent::StateChange);
    dataEvent(DataEvent::DataSetChange);
    if (AfterPost)
        AfterPost(*this);
}

void Dataset::Cancel()
{
    checkActive();
    if (state_ != DataSetState::Edit && state_ != DataSetState::Insert)
        return;
    if (BeforeCancel)
        BeforeCancel(*this);
    if (state_ == DataSetState::Insert)
        current_ = rows_.empty() ? -1 : std::clamp(beforeInsert_, 0, static_cast<int>(rows_.size()) - 1);
    editBuffer_.clear();
    state_ = DataSetState::Browse;
    modified_ = false;
    eof_ = bof_ = rows_.empty();
    clearFieldModified();
    dataEvent(DataEvent::StateChange);
    dataEvent(DataEvent::DataSetChange);
    if (AfterCancel)
        AfterCancel(*this);
}

void Dataset::Delete()
{
    checkActive();
    if (state_ == DataSetState::Insert) {
        Cancel();
        return;
    }
    if (rows_.empty())
        throw DatabaseError(QStringLiteral("%1: não é possível executar esta operação em um dataset vazio").arg(Name));
    checkCanModify();
    if (BeforeDelete)
        BeforeDelete(*this);
    if (BeforeScroll)
        BeforeScroll(*this);
    // The write comes before the erase, so if it throws the row is still in rows_.
    if (!cachedUpdates_ && !localEdits_) {
        const std::vector<Variant> old = rows_[current_].values;
        applyOne(UpdateKind::Delete, std::vector<Variant>(old.size()), old);
    }
    Row& row = rows_[current_];
    // A row inserted in the cache was never written, so it is erased without an entry in deleted_.
    if (cachedUpdates_ && !localEdits_ && row.status != UpdateStatus::Inserted) {
        recordChange(row, UpdateStatus::Deleted);
        if (row.original)
            row.values = *row.original;
        deleted_.push_back(std::move(row));
    }
    // The push_back above only moved the contents out; the slot itself still has to go.
    rows_.erase(rows_.begin() + current_);
    // The next row has slid into the same index. Past the end, ensureRow is asked for a further
    // row before current_ steps back; with no rows left it becomes -1.
    if (current_ >= static_cast<int>(rows_.size()) && !ensureRow(current_))
        current_ = static_cast<int>(rows_.size()) - 1;
    editBuffer_.clear();
    state_ = DataSetState::Browse;
    modified_ = false;
    eof_ = bof_ = rows_.empty();
    clearFieldModified();
    dataEvent(DataEvent::DataSetChange);
    if (AfterDelete)
        AfterDelete(*this);
    if (AfterScroll)
        AfterScroll(*this);
}

} // namespace torka::db
