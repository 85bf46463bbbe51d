#include "platform/db/Query.h"

#include "platform/db/Database.h"
#include "platform/db/UpdateSQL.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace torka::db {

namespace {

// A result column's name as text. Every open names its columns again, and a program names few
// distinct columns: each name is kept by its bytes (per thread, a few thousand at most) and
// shared, instead of converted and allocated at every open.
QString columnNameText(const char* name)
{
    if (!name)
        return QString::fromUtf8(name);
    struct Bytes {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    thread_local std::unordered_map<std::string, QString, Bytes, std::equal_to<>> known;
    const std::string_view bytes(name);
    if (const auto found = known.find(bytes); found != known.end())
        return found->second;
    if (known.size() >= 4096)
        known.clear();
    return known.emplace(std::string(bytes), QString::fromUtf8(name)).first->second;
}

// A declared type's answer (fieldTypeOfDeclared) kept by the declaration's bytes, for the same
// reason.
DeclaredType declaredTypeText(std::string_view declared)
{
    struct Bytes {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    thread_local std::unordered_map<std::string, DeclaredType, Bytes, std::equal_to<>> known;
    if (const auto found = known.find(declared); found != known.end())
        return found->second;
    if (known.size() >= 512)
        known.clear();
    const DeclaredType type = fieldTypeOfDeclared(QString::fromUtf8(declared.data(), qsizetype(declared.size())));
    known.emplace(std::string(declared), type);
    return type;
}

} // namespace

Query::Query(const QString& databaseName) : databaseName_(databaseName)
{
    sql_.OnChange = [this] { sqlChanged(); };
}

Query::~Query()
{
    SetMasterSource(nullptr);
    try {
        closeForDestruction();
    } catch (...) {
        // A destructor must not throw; closing only gives the statement back.
    }
    UnPrepare();
    if (openDatabase_)
        openDatabase_->unregisterDataSet(this);
}

void Query::SetDatabaseName(const QString& databaseName)
{
    if (databaseName.compare(databaseName_, Qt::CaseInsensitive) == 0) {
        databaseName_ = databaseName;
        return;
    }
    Close();
    UnPrepare();
    databaseName_ = databaseName;
}

Database* Query::GetDatabase() const { return Database::Find(databaseName_); }

Database& Query::database() { return Database::ByName(databaseName_); }

void Query::SetParamCheck(bool check)
{
    paramCheck_ = check;
    sqlChanged();
}

void Query::sqlChanged()
{
    Close();
    UnPrepare();
    const QString text = sql_.Text();
    if (paramCheck_) {
        parsed_ = parseStatement(text);
    } else {
        parsed_.text = text;
        parsed_.names.clear();
    }
    ParamList fresh;
    for (const QString& name : parsed_.names)
        fresh.CreateParam(FieldType::Unknown, name);
    fresh.AssignValues(params_);
    params_ = fresh;
}

void Query::Prepare()
{
    if (prepared_)
        return;
    Database& db = database();
    std::shared_ptr<EngineSession> session = db.Handle();
    if (!session) {
        db.Open();
        session = db.Handle();
    }
    auto translation = session->translate(parsed_.text);
    sqlite3_stmt* statement = nullptr;
    if (!translation->run)
        statement = session->acquireStatement(translation->sqliteText);
    session_ = std::move(session);
    translation_ = std::move(translation);
    statement_ = statement;
    prepared_ = true;
}

void Query::UnPrepare()
{
    if (Active())
        Close();
    releaseColumnsRead();
    statementColumns_.clear();
    namesOf_ = nullptr;
    if (statement_ && session_)
        session_->releaseStatement(statement_);
    statement_ = nullptr;
    translation_.reset();
    session_.reset();
    prepared_ = false;
}

void Query::SetColumnsRead(const QStringList& names)
{
    Close();
    // The same columns keep their select prepared (it goes with the statement).
    if (names == columnsRead_)
        return;
    releaseColumnsRead();
    columnsRead_ = names;
}

void Query::forgetColumns()
{
    columns_.clear();
    columnsOf_ = nullptr;
}

void Query::releaseColumnsRead()
{
    // A statement given back may come again for another text at the same address.
    forgetColumns();
    if (readStatement_ && session_)
        session_->releaseStatement(readStatement_);
    readStatement_ = nullptr;
    readColumns_.clear();
}

void Query::prepareColumnsRead()
{
    const int count = sqlite3_column_count(statement_);
    // The names of a statement change only when the engine prepares it again.
    const int reprepared = sqlite3_stmt_status(statement_, SQLITE_STMTSTATUS_REPREPARE, 0);
    if (namesOf_ != statement_ || namesReprepared_ != reprepared || statementColumns_.size() != count) {
        statementColumns_.clear();
        for (int c = 0; c < count; ++c)
            statementColumns_ << columnNameText(sqlite3_column_name(statement_, c));
        namesOf_ = statement_;
        namesReprepared_ = reprepared;
    }
    if (columnsRead_.isEmpty() || readStatement_)
        return;
    // The columns read, in the statement's order; a name the statement gives
    // twice is read from the whole statement, as the select over it could
    // not tell the two apart.
    std::vector<int> places;
    for (int c = 0; c < count; ++c) {
        const QString& name = statementColumns_[c];
        if (!columnsRead_.contains(name, Qt::CaseInsensitive))
            continue;
        for (int other = 0; other < count; ++other)
            if (other != c && statementColumns_[other].compare(name, Qt::CaseInsensitive) == 0)
                return;
        places.push_back(c);
    }
    if (places.empty() || static_cast<int>(places.size()) == count)
        return;
    std::string text = "SELECT ";
    for (std::size_t k = 0; k < places.size(); ++k) {
        if (k)
            text += ", ";
        text += '"';
        for (char ch : statementColumns_[places[k]].toStdString()) {
            text += ch;
            if (ch == '"')
                text += '"';
        }
        text += '"';
    }
    // The statement's own text on lines of its own: a comment on its last
    // line ends there.
    std::string inner = translation_->sqliteText;
    while (!inner.empty() && (inner.back() == ';' || std::isspace(static_cast<unsigned char>(inner.back()))))
        inner.pop_back();
    text += " FROM (\n" + inner + "\n)";
    readStatement_ = session_->acquireStatement(text);
    readColumns_ = std::move(places);
}

bool Query::CanModify() const { return Dataset::CanModify(); }

EngineSession* Query::updateSession()
{
    if (session_)
        return session_.get();
    Database* db = GetDatabase();
    return db ? &db->session() : nullptr;
}

void Query::SetMasterSource(DataSource* master)
{
    if (master == masterLink_.dataSource())
        return;
    if (DataSource* old = masterLink_.dataSource())
        old->removeLink(&masterLink_);
    linkedParams_.clear();
    if (master)
        master->addLink(&masterLink_);
}

void Query::fillFromMaster()
{
    DataSource* source = masterLink_.dataSource();
    Dataset* master = source ? source->DataSet() : nullptr;
    if (!master)
        return;
    for (int i = 0; i < params_.Count(); ++i) {
        Param& param = params_[i];
        const Field* field = master->FindField(param.Name());
        if (!field)
            continue;
        const QString key = param.Name().toLower();
        if (param.Bound() && !linkedParams_.contains(key))
            continue;
        linkedParams_.insert(key);
        if (param.DataType() == FieldType::Unknown)
            param.SetDataType(field->DataType());
        param.SetValue(field->Value());
    }
}

void Query::masterChanged()
{
    if (reopening_)
        return;
    DataSource* source = masterLink_.dataSource();
    Dataset* master = source ? source->DataSet() : nullptr;
    if (!master || !master->Active()) {
        Close();
        return;
    }
    if (!Active())
        return;
    reopening_ = true;
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{reopening_};
    CheckBrowseMode();
    Close();
    Open();
}

void Query::ExecSQL()
{
    Close();
    Database& db = database();
    EngineSession& session = db.session();
    ParameterValues values = params_.engineValues();
    bool ranProcedure = false;
    rowsAffected_ = session.execute(parsed_.text, values, ranProcedure);
    // Only a procedure writes values back; the engine's statements leave them as bound.
    if (ranProcedure)
        params_.takeValues(values);
}

namespace {

FieldType typeOfFirstValue(sqlite3_stmt* statement, int column, bool hasRow)
{
    if (!hasRow)
        return FieldType::String;
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
        return FieldType::Float;
    case SQLITE_BLOB:
        return FieldType::Blob;
    default:
        return FieldType::String;
    }
}

// The columns are read through their values (sqlite3_column_value): one call
// into the engine a column instead of three (type, text, size). The values are
// unprotected ones, which is right for a connection used by one thread.
inline QString valueText(sqlite3_value* value)
{
    const char* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
    return QString::fromUtf8(text, sqlite3_value_bytes(value));
}

// Reads a column in the storage form of the field's type; a value that does not
// convert is kept as the engine gave it (the field's As... readers convert or raise).
// `storage` is the column's storage class, as sqlite3_value_type gives it.
Variant readColumn(sqlite3_stmt* statement, int column, sqlite3_value* value, FieldType type, int storage)
{
    if (storage == SQLITE_NULL)
        return Variant();
    switch (type) {
    case FieldType::String:
    case FieldType::Memo:
    case FieldType::Unknown:
        if (storage == SQLITE_TEXT)
            return Variant(valueText(value));
        break;
    case FieldType::Float:
        if (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER)
            return Variant(sqlite3_value_double(value));
        break;
    case FieldType::Integer:
        if (storage == SQLITE_INTEGER)
            return Variant(static_cast<std::int64_t>(sqlite3_value_int64(value)));
        break;
    case FieldType::Currency:
        if (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER)
            return Variant(Currency::fromDouble(sqlite3_value_double(value)));
        break;
    case FieldType::Boolean:
        if (storage == SQLITE_INTEGER)
            return Variant(sqlite3_value_int64(value) != 0);
        break;
    case FieldType::Date:
    case FieldType::Time:
    case FieldType::DateTime:
        if (storage == SQLITE_TEXT) {
            const QString text = valueText(value);
            if (auto when = parseEngineDate(text)) {
                if (type == FieldType::Date)
                    return Variant(when->datePart());
                if (type == FieldType::Time)
                    return Variant(when->timePart());
                return Variant(*when);
            }
            return Variant(text);
        }
        break;
    case FieldType::Blob:
        if (storage == SQLITE_BLOB) {
            const char* bytes = static_cast<const char*>(sqlite3_value_blob(value));
            return Variant::blob(QByteArray(bytes, sqlite3_value_bytes(value)));
        }
        break;
    }
    const Variant raw = columnValue(statement, column);
    try {
        return convertToFieldType(raw, type);
    } catch (const torka::Exception&) {
        return raw;
    }
}

// A cell of the row takes its value, made in the cell's place: an assignment
// would first compare the two kinds of value, then destroy and make all the
// same. The rows come with Null cells, which need no destroying. No value's
// copy or move can fail, so the cell always holds one.
template <typename Value>
inline void replaceValue(Variant& cell, Value&& value)
{
    if (!cell.isNull())
        std::destroy_at(&cell);
    std::construct_at(&cell, std::forward<Value>(value));
}

// Whether two texts of the same size hold the same bytes: compared a word at a
// time in place, as most are short (codes, dates, names), without a call.
inline bool sameBytes(const char* a, const char* b, std::size_t size)
{
    for (; size >= 8; a += 8, b += 8, size -= 8) {
        std::uint64_t x, y;
        std::memcpy(&x, a, 8);
        std::memcpy(&y, b, 8);
        if (x != y)
            return false;
    }
    for (; size > 0; ++a, ++b, --size)
        if (*a != *b)
            return false;
    return true;
}

Variant readColumn(sqlite3_stmt* statement, int column, FieldType type)
{
    sqlite3_value* value = sqlite3_column_value(statement, column);
    return readColumn(statement, column, value, type, sqlite3_value_type(value));
}

} // namespace

Variant readFieldColumn(sqlite3_stmt* statement, int column, FieldType type)
{
    return readColumn(statement, column, type);
}

void Query::openCursor()
{
    heldRows_.clear();
    // A statement prepared on a session the database no longer uses is dropped.
    if (prepared_) {
        Database* db = GetDatabase();
        if (!db || db->Handle() != session_)
            UnPrepare();
    }
    Prepare();
    if (!statement_ || (translation_ && !translation_->returnsRows && translation_->run))
        throw DatabaseError(QStringLiteral("%1: o comando não retorna registros").arg(Name));
    Database& db = database();
    fillFromMaster();
    prepareColumnsRead();
    sqlite3_stmt* const stepped = cursor();
    const ParameterValues values = params_.engineValues();
    if (translation_ && translation_->lockRows)
        translation_->lockRows(*session_, values);
    sqlite3_reset(stepped);
    sqlite3_clear_bindings(stepped);
    bindParameters(stepped, values);
    const int rc = sqlite3_step(stepped);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
        sqlite3_reset(stepped);
        session_->raiseEngineError(rc);
    }
    const int count = sqlite3_column_count(stepped);
    if (count == 0) {
        sqlite3_reset(stepped);
        throw DatabaseError(QStringLiteral("%1: o comando não retorna registros").arg(Name));
    }
    const bool hasRow = rc == SQLITE_ROW;
    // Opened again on the same columns (a job's statement per title): the fields and the
    // columns' description of the last open serve again, as adding them again would make them.
    if (sameColumnsAsLastOpen(stepped, count, hasRow) && reuseLastFields()) {
        for (Column& column : columns_) {
            Field& field = rebindColumnField(column.field, column.declared.type, column.declared.size, column.column);
            field.SetScale(column.declared.scale);
            column.type = field.DataType();
            column.recentCount = 0;
            column.nextRecent = 0;
            column.repeats = false;
            column.tried = 0;
        }
    } else {
        describeColumns(stepped, count, hasRow);
    }
    statementRunning_ = hasRow;
    pendingRow_ = hasRow;
    if (hasRow) {
        session_->registerCursor(this);
    } else {
        sqlite3_reset(stepped);
        setAllFetched();
    }
    openDatabase_ = &db;
    db.registerDataSet(this);
}

bool Query::sameColumnsAsLastOpen(sqlite3_stmt* stepped, int count, bool hasRow) const
{
    if (!columnsOf_ || columnsOf_ != stepped || static_cast<int>(columns_.size()) != count)
        return false;
    if (sqlite3_stmt_status(stepped, SQLITE_STMTSTATUS_REPREPARE, 0) != columnsReprepared_ ||
        sqlite3_stmt_status(statement_, SQLITE_STMTSTATUS_REPREPARE, 0) != statementReprepared_)
        return false;
    for (const Column& column : columns_)
        if (column.typedByValue && typeOfFirstValue(stepped, column.column, hasRow) != column.declared.type)
            return false;
    return true;
}

void Query::describeColumns(sqlite3_stmt* stepped, int count, bool hasRow)
{
    forgetColumns();
    for (int c = 0; c < count; ++c) {
        // A column read through the select of the columns read is typed as
        // the whole statement types it: its declared type is the whole
        // statement's, its first value the same value.
        const int whole = readStatement_ ? readColumns_[static_cast<std::size_t>(c)] : c;
        const QString name = columnNameText(sqlite3_column_name(statement_, whole));
        DeclaredType declared;
        if (whole < static_cast<int>(translation_->columnTypes.size()) && !translation_->columnTypes[whole].empty())
            declared = declaredTypeText(translation_->columnTypes[whole]);
        if (declared.type == FieldType::Unknown)
            if (const char* decl = sqlite3_column_decltype(statement_, whole))
                declared = declaredTypeText(decl);
        const bool typedByValue = declared.type == FieldType::Unknown;
        if (typedByValue)
            declared.type = typeOfFirstValue(stepped, c, hasRow);
        Field& field = addColumnField(name, declared.type, declared.size, c);
        field.SetScale(declared.scale);
        Column column{field.Index(), c, field.DataType()};
        column.statementColumn = whole;
        column.declared = declared;
        column.typedByValue = typedByValue;
        columns_.push_back(std::move(column));
    }
    columnsOf_ = stepped;
    columnsReprepared_ = sqlite3_stmt_status(stepped, SQLITE_STMTSTATUS_REPREPARE, 0);
    statementReprepared_ = sqlite3_stmt_status(statement_, SQLITE_STMTSTATUS_REPREPARE, 0);
}

bool Query::fetchRow(std::vector<Variant>& values)
{
    if (!heldRows_.empty()) {
        values.swap(heldRows_.front());
        heldRows_.pop_front();
        return true;
    }
    return readStatementRow(values);
}

bool Query::readStatementRow(std::vector<Variant>& values)
{
    if (!statementRunning_)
        return false;
    if (!pendingRow_) {
        const int rc = sqlite3_step(cursor());
        if (rc == SQLITE_DONE) {
            finishStatement();
            return false;
        }
        if (rc != SQLITE_ROW) {
            finishStatement();
            session_->raiseEngineError(rc);
        }
    }
    pendingRow_ = false;
    sqlite3_stmt* const stepped = cursor();
    for (Column& column : columns_) {
        sqlite3_value* const value = sqlite3_column_value(stepped, column.column);
        const int storage = sqlite3_value_type(value);
        Variant& slot = values[column.field];
        if (storage != SQLITE_TEXT) {
            // A number of a number's field, the most common cell after a text, is made at once.
            if (column.type == FieldType::Float && (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER))
                replaceValue(slot, sqlite3_value_double(value));
            else
                replaceValue(slot, readColumn(stepped, column.column, value, column.type, storage));
            continue;
        }
        // Rows often repeat a text (the same supplier, due date, bank or status
        // on many items): the same bytes give the value read before.
        const char* const text = reinterpret_cast<const char*>(sqlite3_value_text(value));
        const std::size_t size = static_cast<std::size_t>(sqlite3_value_bytes(value));
        if (const Variant* known = recentText(column, text, size)) {
            replaceValue(slot, *known);
            continue;
        }
        replaceValue(slot, readColumn(stepped, column.column, value, column.type, storage));
        rememberText(column, text, size, slot);
    }
    return true;
}

const Variant* Query::recentText(Column& column, const char* text, std::size_t size)
{
    for (int k = 0; k < column.recentCount; ++k) {
        const RecentText& known = column.recent[static_cast<std::size_t>(k)];
        if (known.bytes.size() == size && sameBytes(known.bytes.data(), text, size)) {
            column.repeats = true;
            return &known.value;
        }
    }
    return nullptr;
}

void Query::rememberText(Column& column, const char* text, std::size_t size, const Variant& value)
{
    // A column of texts that do not repeat (names, keys) is not worth the copy
    // nor the look: after a run of rows with no text met twice it keeps none.
    constexpr int Trial = 64;
    if (!column.repeats) {
        if (column.tried == Trial) {
            column.recentCount = 0;
            return;
        }
        ++column.tried;
    }
    RecentText& slot = column.recent[static_cast<std::size_t>(column.nextRecent)];
    slot.bytes.assign(text, size);
    slot.value = value;
    const int kept = static_cast<int>(column.recent.size());
    column.nextRecent = (column.nextRecent + 1) % kept;
    column.recentCount = std::min(column.recentCount + 1, kept);
}

bool Query::rereadRow(const std::vector<Variant>& current, std::vector<Variant>& fresh)
{
    if (!session_ || !translation_ || translation_->sqliteText.empty())
        return Dataset::rereadRow(current, fresh);
    const std::vector<Field*> keys = rowKeyFields();
    if (keys.empty())
        return Dataset::rereadRow(current, fresh);
    // A statement of its own: the cursor may still be reading the first one.
    sqlite3_stmt* statement = session_->acquireStatement(translation_->sqliteText);
    struct Release {
        EngineSession& session;
        sqlite3_stmt* statement;
        ~Release() { session.releaseStatement(statement); }
    } release{*session_, statement};
    bindParameters(statement, params_.engineValues());
    for (;;) {
        const int rc = sqlite3_step(statement);
        if (rc == SQLITE_DONE)
            return false;
        if (rc != SQLITE_ROW)
            session_->raiseEngineError(rc);
        bool same = true;
        for (const Field* key : keys) {
            const Column* column = nullptr;
            for (const Column& c : columns_)
                if (c.field == key->Index())
                    column = &c;
            if (!column)
                return Dataset::rereadRow(current, fresh);
            const Variant value = readColumn(statement, column->statementColumn, column->type);
            const Variant& was = current[key->Index()];
            if (value.isNull() != was.isNull() ||
                (!value.isNull() && compareFieldValues(value, was, column->type) != 0)) {
                same = false;
                break;
            }
        }
        if (!same)
            continue;
        for (const Column& column : columns_)
            fresh[column.field] = readColumn(statement, column.statementColumn, column.type);
        return true;
    }
}

void Query::finishStatement()
{
    if (statementRunning_) {
        statementRunning_ = false;
        pendingRow_ = false;
        if (session_)
            session_->unregisterCursor(this);
    }
    if (sqlite3_stmt* stepped = cursor())
        sqlite3_reset(stepped);
}

void Query::finishFetching()
{
    // Asked from inside a row's calculation: the cursor cannot be read on here.
    if (fetching())
        return;
    if (Active())
        fetchAll();
    finishStatement();
}

void Query::holdRemainingRows()
{
    // Asked from inside a row's calculation: the cursor cannot be read on here.
    if (fetching() || !statementRunning_)
        return;
    for (;;) {
        std::vector<Variant> values(static_cast<std::size_t>(FieldCount()));
        if (!readStatementRow(values))
            break;
        heldRows_.push_back(std::move(values));
    }
    finishStatement();
}

void Query::closeCursor()
{
    heldRows_.clear();
    finishStatement();
    if (openDatabase_) {
        openDatabase_->unregisterDataSet(this);
        openDatabase_ = nullptr;
    }
}

} // namespace torka::db
