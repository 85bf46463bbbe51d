// A query on a database named by alias, as the original's TQuery: its SQL is a
// list of lines, its parameters are parsed from the SQL (Params.h gives the
// rules), Open runs a statement that returns rows and ExecSQL one that does not.
//
// Changing the SQL closes the query and drops its prepared statement; the
// parameters are parsed again and keep the values of the names that remain.
// Open shows the first row at once and reads the others as navigation needs
// them (RecordCount, Last and Locate read on; a write on the same session
// reads the rest first).
//
// Fields are typed from the declared types of the result columns (Oracle or
// SQLite type names), from the dialect's types for expressions, and otherwise
// from the first row's value (numbers Float, text String); fields declared with
// AddField before Open give their own type.
//
// Master-detail: with a master data source (SetMasterSource), each parameter
// named as a field of the master's dataset takes that field's value of the
// master's current row at Open, and an open detail is opened again (a pending
// edit posted first) whenever the master moves to another row, changes as a
// whole or opens; it closes when the master closes. A parameter the caller
// gave a value to before the link filled it keeps the caller's value.
#pragma once

#include "platform/db/DataSource.h"
#include "platform/db/Dataset.h"
#include "platform/db/EngineSession.h"
#include "platform/db/Params.h"
#include "platform/db/StringList.h"

#include <QSet>
#include <QStringList>
#include <array>
#include <deque>
#include <memory>
#include <string>

namespace torka::db {

class Database;

// A result column read in the storage form of a field's type, as a query reads its rows.
Variant readFieldColumn(sqlite3_stmt* statement, int column, FieldType type);

class Query : public Dataset, private EngineCursor {
public:
    explicit Query(const QString& databaseName = QStringLiteral("Data_Base"));
    ~Query() override;

    const QString& DatabaseName() const { return databaseName_; }
    void SetDatabaseName(const QString& databaseName);
    // The database of the alias; nullptr when none is registered.
    Database* GetDatabase() const;

    StringList& SQL() { return sql_; }
    const StringList& SQL() const { return sql_; }
    // The statement as handed to the dialect.
    const QString& Text() const { return parsed_.text; }

    // Off: the SQL is not scanned for parameters (it keeps its colons).
    bool ParamCheck() const { return paramCheck_; }
    void SetParamCheck(bool check);
    ParamList& Params() { return params_; }
    const ParamList& Params() const { return params_; }
    int ParamCount() const { return params_.Count(); }
    Param& ParamByName(const QString& name) { return params_.ParamByName(name); }

    void Prepare();
    void UnPrepare();
    bool Prepared() const { return prepared_; }

    // Runs the statement; rows it returns are skipped.
    void ExecSQL();
    // Rows changed by the last ExecSQL.
    long long RowsAffected() const { return rowsAffected_; }

    bool CanModify() const override;
    EngineSession* updateSession() override;

    DataSource* MasterSource() const { return masterLink_.dataSource(); }
    void SetMasterSource(DataSource* master);

    // Only the result columns of these names become fields (as the statement
    // names them, without regard to case; a name it does not have is left
    // out); empty, every column. The statement runs as it stands, inside a
    // select of those columns, so that the engine computes no column that is
    // not read; the fields keep the types the whole statement gives them.
    // The query closes; the next Open reads so.
    void SetColumnsRead(const QStringList& names);
    const QStringList& ColumnsRead() const { return columnsRead_; }
    // The names of all the result columns of the prepared statement, also
    // those left unread (empty before Open).
    const QStringList& StatementColumns() const { return statementColumns_; }

protected:
    void openCursor() override;
    bool fetchRow(std::vector<Variant>& values) override;
    void closeCursor() override;
    bool rereadRow(const std::vector<Variant>& current, std::vector<Variant>& fresh) override;

private:
    // A text the column gave lately and the value it was read as: a row with
    // the same bytes (a supplier's name, a due date, a status letter) shares
    // that value instead of converting the text again.
    struct RecentText {
        std::string bytes;
        Variant value;
    };
    struct Column {
        int field;
        int column;  // in the statement stepped (the select of the columns read)
        FieldType type;
        int statementColumn = 0;  // in the whole statement
        // What the column gave its field: the type (the first value's when nothing declares
        // one), size and scale.
        DeclaredType declared;
        bool typedByValue = false;
        // The last few distinct texts, replaced in turn; a column whose texts
        // never repeat stops keeping them.
        std::array<RecentText, 4> recent;
        int recentCount = 0;
        int nextRecent = 0;
        bool repeats = false;  // a text was met again
        int tried = 0;         // texts kept before one was met again
    };

    // Hears the master's moves for a detail query.
    class MasterLink : public DataLink {
    public:
        explicit MasterLink(Query& detail) : detail_(detail) {}
        void activeChanged() override { detail_.masterChanged(); }
        void dataSetChanged() override { detail_.masterChanged(); }
        void dataSetScrolled() override { detail_.masterChanged(); }

    private:
        Query& detail_;
    };

    void masterChanged();
    void fillFromMaster();
    void sqlChanged();
    void finishFetching() override;
    void holdRemainingRows() override;
    bool readStatementRow(std::vector<Variant>& values);
    // The value of a text the column gave lately, nullptr when it is new.
    static const Variant* recentText(Column& column, const char* text, std::size_t size);
    static void rememberText(Column& column, const char* text, std::size_t size, const Variant& value);
    void finishStatement();
    // The statement the cursor steps: the whole one, or the select of the
    // columns read over it.
    sqlite3_stmt* cursor() const { return readStatement_ ? readStatement_ : statement_; }
    void prepareColumnsRead();
    void releaseColumnsRead();
    // The columns of the statement stepped are those of the last open: the same statements,
    // not prepared again by the engine since, and each column typed by its first value
    // typed so again.
    bool sameColumnsAsLastOpen(sqlite3_stmt* stepped, int count, bool hasRow) const;
    void describeColumns(sqlite3_stmt* stepped, int count, bool hasRow);
    void forgetColumns();
    Database& database();

    QString databaseName_;
    StringList sql_;
    ParsedStatement parsed_;
    ParamList params_;
    bool paramCheck_ = true;
    bool prepared_ = false;
    std::shared_ptr<EngineSession> session_;
    std::shared_ptr<const Translation> translation_;
    sqlite3_stmt* statement_ = nullptr;
    QStringList columnsRead_;
    QStringList statementColumns_;
    sqlite3_stmt* readStatement_ = nullptr;  // the select of the columns read
    std::vector<int> readColumns_;           // their places in the whole statement
    bool statementRunning_ = false;  // stepping rows of the open cursor
    bool pendingRow_ = false;        // the first row was stepped by openCursor
    std::deque<std::vector<Variant>> heldRows_;  // read from the statement, not yet fetched
    // The columns of the last open, kept after Close for the next open of the same statement.
    std::vector<Column> columns_;
    sqlite3_stmt* columnsOf_ = nullptr;      // the statement stepped they describe
    int columnsReprepared_ = -1;             // times the engine prepared it again, then
    int statementReprepared_ = -1;           // the same of the whole statement
    sqlite3_stmt* namesOf_ = nullptr;        // the statement statementColumns_ names
    int namesReprepared_ = -1;
    Database* openDatabase_ = nullptr;
    long long rowsAffected_ = 0;
    MasterLink masterLink_{*this};
    QSet<QString> linkedParams_;  // lower-case names the master fills
    bool reopening_ = false;
};

} // namespace torka::db
