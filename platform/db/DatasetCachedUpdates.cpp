// Cached updates: changes kept in the dataset's rows until ApplyUpdates writes
// them through the update object (or OnUpdateRecord) in one transaction, and
// CommitUpdates or CancelUpdates settles them.
#include "platform/db/Dataset.h"

#include "platform/db/DataSource.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/EngineSession.h"
#include "platform/db/UpdateSQL.h"
#include "platform/values/Exceptions.h"

#include <algorithm>

namespace torka::db {

// Turning the cache off is refused while an open dataset has pending changes, since ApplyUpdates
// will not run without the cache.
void Dataset::SetCachedUpdates(bool cached)
{
    if (cached == cachedUpdates_)
        return;
    if (!cached && Active() && UpdatesPending())
        throw DatabaseError(QStringLiteral("%1: há alterações pendentes").arg(Name));
    cachedUpdates_ = cached;
    // Rows inserted without the cache have no fetch order: number all rows again.
    for (size_t i = 0; i < rows_.size(); ++i)
        rows_[i].order = static_cast<std::int64_t>(i);
    nextOrder_ = static_cast<std::int64_t>(rows_.size());
}

void Dataset::SetUpdateObject(UpdateSQL* updateObject) { updateObject_ = updateObject; }

bool Dataset::UpdatesPending() const
{
    if (!deleted_.empty())
        return true;
    const auto changed = [](const Row& r) { return r.status != UpdateStatus::Unmodified; };
    return std::any_of(rows_.begin(), rows_.end(), changed) || std::any_of(hidden_.begin(), hidden_.end(), changed);
}

UpdateStatus Dataset::GetUpdateStatus() const
{
    // The row being inserted lives in editBuffer_ while current_ still points to another row or to
    // none, so the state has to answer first.
    if (state_ == DataSetState::Insert)
        return UpdateStatus::Inserted;
    if (current_ < 0 || current_ >= static_cast<int>(rows_.size()))
        return UpdateStatus::Unmodified;
    return rows_[current_].status;
}

// Tries one change once. OnUpdateRecord, when set, takes the place of the update object
// altogether, and its action decides whether the change counts as settled.
void Dataset::applyChange(UpdateKind kind, const std::vector<Variant>& newValues, const std::vector<Variant>& oldValues)
{
    if (OnUpdateRecord) {
        // Fail is preset, so a handler that leaves action alone ends in the exception below, as
        // does one that answers Retry.
        UpdateAction action = UpdateAction::Fail;
        OnUpdateRecord(*this, kind, action);
        if (action == UpdateAction::Applied || action == UpdateAction::Skip)
            return;
        if (action == UpdateAction::Abort)
            torka::Abort();
        throw DatabaseError(QStringLiteral("%1: falha na atualização").arg(Name));
    }
    if (!updateObject_)
        throw DatabaseError(QStringLiteral("%1: não há objeto de atualização para gravar as alterações").arg(Name));
    updateObject_->Apply(kind, *this, newValues, oldValues);
}

// Repeats applyChange until it succeeds or OnUpdateError settles the error. Post and Delete use it
// for immediate writes and ApplyUpdates for cached ones, so the handler has the same choices in
// all three. A normal return means written or skipped.
void Dataset::applyOne(UpdateKind kind, const std::vector<Variant>& values, const std::vector<Variant>& old)
{
    for (;;) {
        try {
            applyChange(kind, values, old);
            return;
        } catch (const DatabaseError& error) {
            if (!OnUpdateError)
                throw;
            UpdateAction action = UpdateAction::Fail;
            OnUpdateError(*this, error, kind, action);
            switch (action) {
            case UpdateAction::Retry:
                // This continues the for loop, so the whole change is tried again, OnUpdateRecord
                // included.
                continue;
            case UpdateAction::Skip:
            case UpdateAction::Applied:
                return;
            case UpdateAction::Abort:
                torka::Abort();
            case UpdateAction::Fail:
                throw;
            }
        }
    }
}

// Sends the pending changes but leaves statuses and originals in place, so CommitUpdates has to
// follow a success; without it a second call would write the same changes again. After a failure
// the changes are still pending.
void Dataset::ApplyUpdates()
{
    checkActive();
    CheckBrowseMode();
    if (!cachedUpdates_)
        throw DatabaseError(QStringLiteral("%1: atualizações em cache não estão ativas").arg(Name));
    // The first write reads the rest of the rows anyway; reading them now keeps
    // the rows in place while the changes are applied.
    fetchAll();
    struct Change {
        std::uint64_t seq;
        // Points into rows_, hidden_ or deleted_, so none of these lists may gain or lose rows
        // before the loop ends.
        const Row* row;
    };
    std::vector<Change> changes;
    for (const Row& row : rows_)
        if (row.status != UpdateStatus::Unmodified)
            changes.push_back({row.changeSeq, &row});
    for (const Row& row : hidden_)
        if (row.status != UpdateStatus::Unmodified)
            changes.push_back({row.changeSeq, &row});
    for (const Row& row : deleted_)
        changes.push_back({row.changeSeq, &row});
    if (changes.empty())
        return;
    // Changes go out in the order of each row's first change. If row A is edited (1), row B
    // inserted (2) and A then deleted, A keeps 1 and its delete is sent before B's insert.
    std::sort(changes.begin(), changes.end(), [](const Change& a, const Change& b) { return a.seq < b.seq; });

    EngineSession* session = updateSession();
    // A transaction that is already running is left to whoever started it; only one started here
    // is committed or rolled back here.
    const bool own = session && !session->inTransaction();
    if (own)
        session->startTransaction();
    try {
        for (const Change& change : changes) {
            const Row& row = *change.row;
            // One empty value per column stands for the side that does not exist: the old values
            // of an insert, the new values of a delete.
            const std::vector<Variant> none(row.values.size());
            switch (row.status) {
            case UpdateStatus::Modified:
                applyOne(UpdateKind::Modify, row.values, row.original ? *row.original : row.values);
                break;
            case UpdateStatus::Inserted:
                applyOne(UpdateKind::Insert, row.values, none);
                break;
            case UpdateStatus::Deleted:
                applyOne(UpdateKind::Delete, none, row.original ? *row.original : row.values);
                break;
            case UpdateStatus::Unmodified:
                break;
            }
        }
    } catch (...) {
        if (own && session->inTransaction())
            session->rollback();
        throw;
    }
    if (own)
        session->commit();
}

// Makes the present rows the new starting point. It writes nothing itself and drops the originals
// that CancelUpdates needs, so it belongs after a successful ApplyUpdates.
void Dataset::CommitUpdates()
{
    for (size_t i = 0; i < rows_.size(); ++i) {
        Row& row = rows_[i];
        row.status = UpdateStatus::Unmodified;
        row.original.reset();
        row.changeSeq = 0;
        row.order = static_cast<std::int64_t>(i);
    }
    nextOrder_ = static_cast<std::int64_t>(rows_.size());
    for (Row& row : hidden_) {
        row.status = UpdateStatus::Unmodified;
        row.original.reset();
        row.changeSeq = 0;
    }
    deleted_.clear();
}

void Dataset::CancelUpdates()
{
    if (!Active())
        return;
    if (state_ == DataSetState::Edit || state_ == DataSetState::Insert)
        Cancel();
    // Rows move below, so the current one is remembered by id instead of index; 0 stands for none.
    const std::uint64_t currentId = current_ >= 0 && current_ < static_cast<int>(rows_.size()) ? rows_[current_].id : 0;
    // Inserted rows leave first: Post gives them no order, and the binary search below needs rows_
    // sorted by order.
    rows_.erase(std::remove_if(rows_.begin(), rows_.end(),
                               [](const Row& r) { return r.status == UpdateStatus::Inserted; }),
                rows_.end());
    hidden_.erase(std::remove_if(hidden_.begin(), hidden_.end(),
                                 [](const Row& r) { return r.status == UpdateStatus::Inserted; }),
                  hidden_.end());
    for (Row& row : hidden_) {
        if (row.status == UpdateStatus::Modified && row.original)
            row.values = std::move(*row.original);
        row.original.reset();
        row.status = UpdateStatus::Unmodified;
        row.changeSeq = 0;
    }
    for (Row& row : rows_) {
        if (row.status == UpdateStatus::Modified && row.original)
            row.values = std::move(*row.original);
        row.original.reset();
        row.status = UpdateStatus::Unmodified;
        row.changeSeq = 0;
    }
    for (Row& row : deleted_) {
        if (row.original)
            row.values = std::move(*row.original);
        row.original.reset();
        row.status = UpdateStatus::Unmodified;
        row.changeSeq = 0;
        // The kept order tells where the row was: with 0, 1, 3 and 4 in rows_, a deleted row with
        // 2 goes in before 3.
        auto at = std::lower_bound(rows_.begin(), rows_.end(), row.order,
                                   [](const Row& r, std::int64_t order) { return r.order < order; });
        rows_.insert(at, std::move(row));
    }
    deleted_.clear();
    if (hasCalcFields_)
        for (Row& row : rows_)
            calculate(row.values);
    const int found = currentId ? findRow(currentId) : -1;
    current_ = found >= 0 ? found : (rows_.empty() ? -1 : 0);
    eof_ = bof_ = rows_.empty();
    dataEvent(DataEvent::DataSetChange);
}

// Undoes cached changes of the current row only. A deleted row is no longer in rows_, so it takes
// CancelUpdates to bring it back.
void Dataset::RevertRecord()
{
    checkActive();
    if (state_ == DataSetState::Edit || state_ == DataSetState::Insert)
        Cancel();
    if (current_ < 0 || current_ >= static_cast<int>(rows_.size()))
        return;
    Row& row = rows_[current_];
    if (row.status == UpdateStatus::Inserted) {
        rows_.erase(rows_.begin() + current_);
        // Removing the last of five rows leaves current_ at 4 with four rows, so it steps back to
        // 3; removing the sole row gives -1.
        if (current_ >= static_cast<int>(rows_.size()))
            current_ = static_cast<int>(rows_.size()) - 1;
    } else if (row.status == UpdateStatus::Modified) {
        if (row.original)
            row.values = std::move(*row.original);
        row.original.reset();
        row.status = UpdateStatus::Unmodified;
        if (hasCalcFields_)
            calculate(row.values);
    }
    eof_ = bof_ = rows_.empty();
    dataEvent(DataEvent::DataSetChange);
}

} // namespace torka::db
