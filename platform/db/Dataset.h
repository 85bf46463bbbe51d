// The dataset: rows with a current record, navigation, the Browse/Edit/Insert
// state machine with its events, bookmarks, Locate, calculated fields and
// cached updates. Query (rows of a statement) and MemoryDataset (rows kept in
// memory) derive from it.
//
// Events run in the original's order:
// - Open: BeforeOpen, AfterOpen, then AfterScroll when there is a row;
//   Close: BeforeClose, AfterClose (an edit in progress is dropped).
// - Insert/Append: (a pending edit is posted) BeforeInsert, BeforeScroll,
//   OnNewRecord, AfterInsert, AfterScroll.
// - Edit: BeforeEdit, AfterEdit (Edit of an empty dataset inserts).
// - Post: BeforePost, the check of required fields, AfterPost.
// - Cancel: BeforeCancel, AfterCancel. Delete: BeforeDelete, BeforeScroll,
//   AfterDelete, AfterScroll.
// - First/Next/Prior/Last/MoveBy: (a pending edit is posted when modified, else
//   cancelled) BeforeScroll, the move, AfterScroll, also when nothing moved.
// An event that raises stops the operation where it stands.
//
// Eof and Bof follow the original: after Open, Bof is true and Eof tells an
// empty result; Next on the last record sets Eof and stays there; Prior on the
// first sets Bof.
//
// Cached updates: with CachedUpdates on, Post and Delete change the rows in
// memory only and record the change; ApplyUpdates writes the changes in the
// order they were made, through the UpdateObject (or OnUpdateRecord); the
// changes stay recorded until CommitUpdates, so a failed save rolled back by
// the caller can be applied again; CancelUpdates gives every changed row its
// values back, removes inserted rows and restores deleted rows in place.
// Without cached updates, Post and Delete apply at once through the UpdateObject.
// An empty update object (UpdateSQL with no statements) makes a scratch dataset:
// its cached changes apply as written and nothing reaches the database.
//
// Local edits (SetLocalEdits): the rows may be edited, inserted and deleted
// without cached updates or an update object; the changes live in the rows
// only, are never written and record nothing pending (a selection mark on a
// query's rows, a scratch column).
//
// Filters: with Filtered on, only the rows that pass the Filter text
// (DatasetFilter.h) and OnFilterRecord are navigated, counted and shown; the
// others stay in the dataset (their cached changes are applied, cancelled and
// committed with the rest). Changing the filter moves to the first row that
// passes. A row changed by Post is not checked again until the filter changes.
// OnFilterRecord reads the candidate row's fields (state Filter) and clears
// accept to hide it.
//
// RefreshRecord reads the current row again from where its rows come from (a
// query runs its statement again and takes the row with the same key: the
// fields flagged pfInKey, else every non-blob data field as it was read); a
// row that is gone raises, and a row with a pending cached change is refused.
#pragma once

#include "platform/db/DatabaseError.h"
#include "platform/db/DatasetFilter.h"
#include "platform/db/Field.h"
#include "platform/values/Variant.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

namespace torka::db {

class UpdateSQL;
class EngineSession;

enum class DataSetState { Inactive, Browse, Edit, Insert, CalcFields, Filter };
enum class UpdateStatus { Unmodified, Modified, Inserted, Deleted };
enum class UpdateKind { Modify, Insert, Delete };
// What OnUpdateRecord/OnUpdateError decide: Fail raises, Abort ends the apply
// silently, Skip leaves the row unapplied, Retry tries again, Applied counts it done.
enum class UpdateAction { Fail, Abort, Skip, Retry, Applied };

enum LocateOption : unsigned { loCaseInsensitive = 1, loPartialKey = 2 };

struct Bookmark {
    std::uint64_t id = 0;
    bool isNull() const { return id == 0; }
    bool operator==(const Bookmark&) const = default;
};

enum class DataEvent { FieldChange, RecordChange, DataSetChange, DataSetScroll, StateChange, UpdateData, ActiveChange };

// What hears a dataset's events: its data sources (DataSource.h), which pass them to their
// controls.
class DatasetListener {
public:
    virtual ~DatasetListener() = default;
    virtual void notify(DataEvent event, Field* field) = 0;
    virtual void datasetDestroyed() = 0;
};

// The dataset is the record source of its fields (Field.h).
class Dataset : private RecordSource {
public:
    using Event = std::function<void(Dataset&)>;

    Dataset();
    virtual ~Dataset();
    Dataset(const Dataset&) = delete;
    Dataset& operator=(const Dataset&) = delete;

    // The component name (Q_Retorno...), used in messages.
    QString Name;

    // --- opening -----------------------------------------------------------
    void Open();
    void Close();
    bool Active() const { return state_ != DataSetState::Inactive; }
    void SetActive(bool active) { active ? Open() : Close(); }
    DataSetState State() const { return state_; }

    // --- fields ------------------------------------------------------------
    int FieldCount() const { return static_cast<int>(fields_.size()); }
    Field& Fields(int index) const;
    Field* FindField(const QString& name) const;  // letter case ignored
    Field& FieldByName(const QString& name) const;  // raises a DatabaseError when missing
    Variant FieldValues(const QString& name) const { return FieldByName(name).Value(); }
    void SetFieldValues(const QString& name, const Variant& value) { FieldByName(name).SetValue(value); }
    // Declares a field before Open, as the original's persistent fields: a data
    // field gives the type of the result column of that name (which must
    // exist); a calculated field is filled by OnCalcFields. Declared fields keep
    // their settings and handlers across Close and Open.
    Field& AddField(const QString& name, FieldType type, int size = 0, FieldKind kind = FieldKind::Data);
    void ClearFields();  // removes the declared fields (closed only)

    // --- navigation --------------------------------------------------------
    bool IsEmpty() const;
    bool Eof() const { return eof_; }
    bool Bof() const { return bof_; }
    // Reads the rest of the rows when needed.
    int RecordCount();
    int RecNo() const;  // 1-based, 0 when empty or inserting
    void First();
    void Next();
    void Prior();
    void Last();
    int MoveBy(int distance);
    void SetRecNo(int recNo);

    Bookmark GetBookmark() const;
    void GotoBookmark(const Bookmark& bookmark);
    bool BookmarkValid(const Bookmark& bookmark) const;

    // keyFields separated by ';', one value per key field.
    bool Locate(const QString& keyFields, const std::vector<Variant>& values, unsigned options = 0);
    bool Locate(const QString& keyFields, const Variant& value, unsigned options = 0)
    {
        return Locate(keyFields, std::vector<Variant>{value}, options);
    }
    // The value of resultField of the first matching row, without moving; Null when none.
    Variant Lookup(const QString& keyFields, const std::vector<Variant>& values, const QString& resultField);

    // --- editing -----------------------------------------------------------
    void Append();
    void Insert();
    void Edit();
    void Post();
    void Cancel();
    void Delete();
    // A field was set in the current edit.
    bool Modified() const { return modified_; }
    // Editing is allowed (cached updates, an update object, or an in-memory dataset).
    virtual bool CanModify() const;
    // Posts a pending modified edit, cancels an unmodified one.
    void CheckBrowseMode();

    // --- cached updates ----------------------------------------------------
    bool CachedUpdates() const { return cachedUpdates_; }
    void SetCachedUpdates(bool cached);
    UpdateSQL* UpdateObject() const { return updateObject_; }
    void SetUpdateObject(UpdateSQL* updateObject);
    bool UpdatesPending() const;
    UpdateStatus GetUpdateStatus() const;
    // Writes the recorded changes (a pending edit is posted first). Runs inside
    // the session's open transaction, or inside one of its own that it commits.
    // The changes stay recorded until CommitUpdates.
    void ApplyUpdates();
    void CommitUpdates();
    void CancelUpdates();
    // Undoes the recorded change of the current row.
    void RevertRecord();

    // --- local edits, filters, refresh -------------------------------------
    bool LocalEdits() const { return localEdits_; }
    void SetLocalEdits(bool local) { localEdits_ = local; }

    const QString& Filter() const { return filterText_; }
    void SetFilter(const QString& text);
    bool Filtered() const { return filtered_; }
    void SetFiltered(bool filtered);
    unsigned FilterOptions() const { return filterOptions_; }
    void SetFilterOptions(unsigned options);
    // Set before Filtered, or call Refilter after changing it.
    std::function<void(Dataset&, bool& accept)> OnFilterRecord;
    // Applies the filter again to every row read so far (and to the rest as read).
    void Refilter();

    void RefreshRecord();

    // --- controls ----------------------------------------------------------
    void DisableControls() { ++controlsDisabled_; }
    void EnableControls();
    bool ControlsDisabled() const { return controlsDisabled_ > 0; }

    // Rows read so far, for views that show many rows: the value of a field in
    // row (0-based, in navigation order) without moving the current record.
    int FetchedCount() const { return static_cast<int>(rows_.size()); }
    bool FetchMore() { return fetchNext(); }
    // Every row is read: FetchMore has none left.
    bool AllRowsRead() const { return allFetched_; }
    const Variant& RowValue(int row, int field) const;
    // Hands every row over, in navigation order, and closes the dataset: for a
    // caller that keeps a whole result in a store of its own and needs no
    // cursor on it. take gets each row's values (one per field) and may move
    // them out; the rows not read yet come from the cursor one at a time and
    // are never kept here. A pending edit is posted or cancelled first, as by
    // a move.
    void TakeRows(const std::function<void(std::vector<Variant>& values)>& take);

    // --- events ------------------------------------------------------------
    Event BeforeOpen, AfterOpen, BeforeClose, AfterClose;
    Event BeforeInsert, AfterInsert, OnNewRecord;
    Event BeforeEdit, AfterEdit, BeforePost, AfterPost;
    Event BeforeCancel, AfterCancel, BeforeDelete, AfterDelete;
    Event BeforeScroll, AfterScroll;
    Event OnCalcFields;
    bool AutoCalcFields = true;
    std::function<void(Dataset&, UpdateKind, UpdateAction&)> OnUpdateRecord;
    std::function<void(Dataset&, const DatabaseError&, UpdateKind, UpdateAction&)> OnUpdateError;

    // --- used by Field, DataSource and UpdateSQL ---------------------------
    const Variant& currentValue(const Field& field) const;
    Variant originalValue(const Field& field) const;
    void setFieldValue(Field& field, const Variant& value);
    // A field's display changed (its format): the controls show the data again.
    void displayChanged() { dataEvent(DataEvent::DataSetChange); }
    void addDataSource(DatasetListener* source);
    void removeDataSource(DatasetListener* source);
    // The engine session that update statements run on; nullptr without one.
    virtual EngineSession* updateSession() { return nullptr; }

protected:
    // Called by Open after BeforeOpen: prepares the rows and adds the result
    // columns with addColumnField.
    virtual void openCursor() = 0;
    // Reads the next row into values (one slot per field, calculated ones
    // Null); false at the end.
    virtual bool fetchRow(std::vector<Variant>& values) = 0;
    virtual void closeCursor() {}
    // Reads the row whose key is that of current (the values of the current row,
    // as read) again into fresh; false when it is gone. The default has nowhere
    // to read from and raises.
    virtual bool rereadRow(const std::vector<Variant>& current, std::vector<Variant>& fresh);
    // The key fields that identify a row for rereadRow.
    std::vector<Field*> rowKeyFields() const;
    // Applies one change to the database; the default uses OnUpdateRecord or the UpdateObject.
    virtual void applyChange(UpdateKind kind, const std::vector<Variant>& newValues,
                             const std::vector<Variant>& oldValues);

    // Adds the field of a result column, or binds the declared field of that name.
    Field& addColumnField(const QString& name, FieldType type, int size, int column);
    // During openCursor, for result columns of the same names as at the last open, in the
    // same order: puts the fields of the last open back as they were, which is what adding
    // the columns again would give, when no field was declared or removed since and that
    // open made its fields; false otherwise, and the columns are added one by one.
    bool reuseLastFields();
    // After reuseLastFields: the field at index takes its column again, as addColumnField
    // binds a field of the last open.
    Field& rebindColumnField(int index, FieldType type, int size, int column);
    // Reads every remaining row (before the engine writes).
    void fetchAll();
    struct DeclaredField {
        QString name;
        FieldType type;
        int size;
    };
    // During openCursor: the data fields declared with AddField, in order.
    std::vector<DeclaredField> declaredDataFields() const;
    // Drops every row and recorded change (an open in-memory dataset emptied).
    void clearRows();
    bool allFetched() const { return allFetched_; }
    bool fetching() const { return fetching_; }
    void setAllFetched() { allFetched_ = true; }
    void dataEvent(DataEvent event, Field* field = nullptr);
    // Closes without running events or telling controls: the dataset is being destroyed.
    void closeForDestruction();

private:
    struct Row {
        std::vector<Variant> values;
        std::unique_ptr<std::vector<Variant>> original;  // as fetched, once changed
        UpdateStatus status = UpdateStatus::Unmodified;
        std::uint64_t id = 0;
        std::int64_t order = -1;    // fetch order, to put deleted rows back in place
        std::uint64_t changeSeq = 0;
        double rank = 0;            // place among all rows, the filtered-out ones included
    };

    bool fetchNext();
    bool ensureRow(int index);
    void calculate(std::vector<Variant>& values);
    void checkActive() const;
    void checkBrowseState();
    void checkCanModify() const;
    void beginInsert(bool append);
    void clearFieldModified();
    void resetEditBuffer();
    void doScroll(const std::function<void()>& move);
    int findRow(std::uint64_t id) const;
    bool rowMatches(const std::vector<Variant>& values, const std::vector<Field*>& keys,
                    const std::vector<Variant>& wanted, unsigned options) const;
    std::vector<Field*> keyFieldList(const QString& keyFields) const;
    void recordChange(Row& row, UpdateStatus status);
    void applyOne(UpdateKind kind, const std::vector<Variant>& values, const std::vector<Variant>& old);
    const std::vector<Variant>* currentBuffer() const;
    bool passesFilter(std::vector<Variant>& values);
    // What the fields read and write (RecordSource).
    const Variant& recordValue(const Field& field) const final { return currentValue(field); }
    Variant recordOldValue(const Field& field) const final { return originalValue(field); }
    void setRecordValue(Field& field, const Variant& value) final { setFieldValue(field, value); }
    void fieldDisplayChanged(const Field& field) final;
    void compileFilter();
    FilterFields filterFields() const;
    void applyFilterChange();
    void setLookupValue(Field& field, const Variant& value);
    // A field of the last open takes the type and size of its column again (a declared
    // one keeps its own type) and the column's place.
    static void bindColumn(Field& field, FieldType type, int size, int column);
    double rankAt(int insertAt) const;

    DataSetState state_ = DataSetState::Inactive;
    std::vector<std::unique_ptr<Field>> fields_;
    // FindField's index of a long field list: positions by a hash of the name in lower case,
    // over the first indexedFields_ fields; usable while every name is plain ASCII (where
    // SameName is a comparison in lower case). Appends extend it; any other change of
    // fields_ forgets it (forgetFieldIndex).
    mutable std::unordered_multimap<std::size_t, int> fieldIndex_;
    mutable std::size_t indexedFields_ = 0;
    mutable bool fieldIndexUsable_ = true;
    void forgetFieldIndex() const;
    Field* scanFields(const QString& name) const;
    // A deque: rows stay in place while more are read, and reading on moves none.
    std::deque<Row> rows_;
    std::vector<Row> deleted_;
    int current_ = -1;
    int insertAt_ = -1;        // row index the inserted record will take
    int beforeInsert_ = -1;    // current row when the insert began
    std::vector<Variant> editBuffer_;
    std::vector<Variant>* calcBuffer_ = nullptr;
    bool eof_ = true;
    bool bof_ = true;
    bool modified_ = false;
    bool allFetched_ = false;
    bool cachedUpdates_ = false;
    UpdateSQL* updateObject_ = nullptr;
    std::uint64_t nextId_ = 1;
    std::int64_t nextOrder_ = 0;
    std::uint64_t nextChange_ = 1;
    int controlsDisabled_ = 0;
    bool pendingDataChange_ = false;
    bool hasCalcFields_ = false;
    bool fetching_ = false;
    std::vector<std::unique_ptr<Field>>* pool_ = nullptr;  // fields waiting for a column during Open
    bool fieldsAsOpened_ = false;  // fields_ is what the last open made of its columns
    bool reusableFields_ = false;  // during Open: the pool is that list, in its order
    bool localEdits_ = false;
    QString filterText_;
    bool filtered_ = false;
    unsigned filterOptions_ = 0;
    std::shared_ptr<const FilterExpression> filter_;
    // Rows read that the filter hides, in their rank order.
    std::deque<Row> hidden_;
    std::vector<DatasetListener*> dataSources_;
    static const Variant nullValue_;
};

} // namespace torka::db
