// Statements: INSERT, UPDATE, DELETE and DDL.
#include "platform/db/dialect/SqliteWriter.h"
#include "platform/db/dialect/SqliteWriterPrivate.h"

#include <algorithm>
#include <cctype>

namespace torka::db::oracle::writing {

namespace {

// The width of a VARCHAR2(n), VARCHAR(n), NVARCHAR2(n), CHAR(n) or NCHAR(n)
// column ("VARCHAR2(40 CHAR)" too), 0 for other types.
long long textWidth(const std::string& type)
{
    // The name is matched exactly as it stands before the bracket, so a type without a bracket, or
    // with a base that is not in the list, counts as having no width.
    const size_t open = type.find('(');
    if (open == std::string::npos)
        return 0;
    const std::string base = type.substr(0, open);
    static const char* const texts[] = {"VARCHAR2", "VARCHAR", "NVARCHAR2", "CHAR", "NCHAR"};
    if (std::none_of(std::begin(texts), std::end(texts), [&](const char* t) { return base == t; }))
        return 0;
    long long width = 0;
    // Reading stops at the first character that is not a digit: "VARCHAR2(40 CHAR)" goes 4, 40 and
    // ends at the space. The bound on width is tested before each digit, so the result cannot pass
    // 9999999 and cannot overflow however long the number is. A bracket with no leading digit, as
    // in "(*)", gives 0.
    for (size_t i = open + 1; i < type.size() && isAsciiDigit(static_cast<unsigned char>(type[i])) && width < 1000000; ++i)
        width = width * 10 + (type[i] - '0');
    return width;
}

// "TORKA_FIN"."TITULO"."NOME": the column as Oracle names it in its errors.
std::string oracleColumnName(const std::string& physicalTable, const std::string& column)
{
    std::string schema, table = physicalTable;
    // Two physical spellings carry a schema: torka_fin__titulo in the main file and
    // torka_fin.titulo in an attached one. Both end as "TORKA_FIN"."TITULO". The split is at the
    // first separator, so a later "__" stays in the table's name, and a name with neither
    // separator is written without a schema.
    if (const size_t split = physicalTable.find("__"); split != std::string::npos) {
        schema = physicalTable.substr(0, split);
        table = physicalTable.substr(split + 2);
    } else if (const size_t dot = physicalTable.find('.'); dot != std::string::npos) {
        schema = physicalTable.substr(0, dot);
        table = physicalTable.substr(dot + 1);
    }
    std::string out;
    if (!schema.empty())
        out = '"' + upperAscii(schema) + "\".";
    return out + '"' + upperAscii(table) + "\".\"" + upperAscii(column) + '"';
}

} // namespace

void Writer::valueFor(const std::string& type, const Expr& value)
{
    // The engine stores what it is given: texts bound for dates and numbers are
    // converted under the session's NLS settings, as Oracle converts them.
    if (value.kind == ExprKind::Null || (value.kind == ExprKind::String && value.text.empty())) {
        // Oracle holds the empty string to be NULL, so '' is stored as NULL for a column of any
        // type.
        out += "NULL";
        return;
    }
    // At most one conversion is chosen, from the column's type and the form of the value. The text
    // case looks at the kind of expression and not at its type, so whatever is not a string
    // literal is wrapped, a reference to another text column included.
    const char* conversion = nullptr;
    if (typeIsDate(type) && !isDate(value))
        conversion = "ora_date_in(";
    else if (typeIsNumber(type) && value.kind != ExprKind::Number && !isNumeric(value))
        conversion = "ora_number_in(";
    else if (typeIsText(type) && value.kind != ExprKind::String)
        conversion = "ora_text_in(";
    if (conversion) {
        // These are SQL functions, so the connection that prepares the statement must have them
        // registered, or SQLite refuses the text.
        out += conversion;
        expr(value);
        out += ')';
    } else {
        expr(value);
    }
}

void Writer::statement(const Statement& st)
{
    comments(st.comments);
    switch (st.kind) {
    case StatementKind::Select:
        query(*st.query, true);
        break;
    case StatementKind::Insert: {
        const std::string table = isDual(st.table) ? std::string("ora_dual") : h_.tableName(st.table);
        const auto& cols = columnsOf(table);
        // Without a column list the values pair with the table's columns in the order columnsOf
        // gives them. If it knows no columns, names stays empty, the count check below is skipped
        // and valueFor gets an empty type.
        std::vector<std::string> names = st.columns;
        if (names.empty())
            for (const auto& [name, type] : cols)
                names.push_back(name);
        auto typeOf = [&](const std::string& name) {
            for (const auto& [n, t] : cols)
                if (n == name)
                    return t;
            return std::string();
        };
        out += "INSERT INTO " + quoteTable(table);
        // The list is written from the statement's own columns, not from names, so an INSERT
        // without a list stays without one.
        if (!st.columns.empty()) {
            out += " (";
            for (size_t i = 0; i < st.columns.size(); ++i) {
                if (i)
                    out += ", ";
                out += quoteIdentifier(st.columns[i]);
            }
            out += ')';
        }
        // The count check and the conversion by column type belong to the VALUES form; a query is
        // written by query() as it is.
        if (st.query) {
            out += ' ';
            query(*st.query);
        } else {
            // Three columns with two values give ORA-00947, two columns with three values
            // ORA-00913. The check comes before any value is written, as typeOf pairs them by
            // position.
            if (!names.empty() && names.size() != st.values.size())
                fail(names.size() > st.values.size() ? "ORA-00947: not enough values" : "ORA-00913: too many values");
            out += " VALUES (";
            // An empty scope is innermost while the values are written, since VALUES has no table
            // of its own for a name to refer to.
            scopes_.emplace_back();
            for (size_t i = 0; i < st.values.size(); ++i) {
                if (i)
                    out += ", ";
                valueFor(i < names.size() ? typeOf(names[i]) : std::string(), *st.values[i]);
            }
            scopes_.pop_back();
            out += ')';
        }
        break;
    }
    case StatementKind::Update: {
        // The scope has to exist before tablePrimary runs: the target is entered in it, and the
        // column types are then looked up through that entry's physical name.
        scopes_.emplace_back();
        out += "UPDATE ";
        TableRef target;
        target.name = st.table;
        target.alias = st.alias;
        tablePrimary(target, true);
        const auto& cols = columnsOf(scopes_.back().back().physical);
        out += " SET ";
        for (size_t i = 0; i < st.set.size(); ++i) {
            if (i)
                out += ", ";
            // SQLite takes a bare column name on the left of SET, so of T.NOME only NOME is kept.
            const std::string& col = st.set[i].column.parts.back();
            out += quoteIdentifier(col) + " = ";
            // Stays empty when the column is not among those known, and valueFor then decides with
            // no type.
            std::string type;
            for (const auto& [n, t] : cols)
                if (n == col)
                    type = t;
            valueFor(type, *st.set[i].value);
        }
        if (st.where) {
            out += " WHERE ";
            // Raised just for the condition and lowered again straight after, so that the SET
            // values and whatever follows are written at the depth they had before.
            ++whereDepth_;
            expr(*st.where);
            --whereDepth_;
        }
        scopes_.pop_back();
        break;
    }
    case StatementKind::Delete: {
        scopes_.emplace_back();
        out += "DELETE FROM ";
        TableRef target;
        target.name = st.table;
        target.alias = st.alias;
        tablePrimary(target, true);
        if (st.where) {
            out += " WHERE ";
            ++whereDepth_;
            expr(*st.where);
            --whereDepth_;
        }
        scopes_.pop_back();
        break;
    }
    case StatementKind::Truncate:
        // SQLite has no TRUNCATE. A DELETE without a condition empties the table, and unlike
        // Oracle's TRUNCATE it can be rolled back with the transaction.
        out += "DELETE FROM " + quoteTable(h_.tableName(st.table));
        break;
    case StatementKind::CreateTable: {
        const Name& n = st.table;
        out += st.ifNotExists ? "CREATE TABLE IF NOT EXISTS " : "CREATE TABLE ";
        out += quoteTable(h_.objectName(n));
        // CREATE TABLE AS takes its columns from the query, so it leaves before the scope is
        // pushed and no constraint or width check is written.
        if (st.query) {
            out += " AS ";
            query(*st.query);
            break;
        }
        out += " (";
        scopes_.emplace_back();
        // Writes one constraint with its leading space. For a column the list of columns is left
        // out, since the constraint belongs to the column it follows; for the table the list is
        // needed.
        auto constraint = [&](const Constraint& c, bool table) {
            switch (c.kind) {
            case Constraint::NotNull:
                out += " NOT NULL";
                break;
            // Nothing to write: a column accepts NULL unless it is told otherwise.
            case Constraint::Null:
                break;
            case Constraint::PrimaryKey:
            case Constraint::Unique:
                out += c.kind == Constraint::PrimaryKey ? " PRIMARY KEY" : " UNIQUE";
                if (table) {
                    out += " (";
                    for (size_t i = 0; i < c.columns.size(); ++i)
                        out += (i ? ", " : "") + quoteIdentifier(c.columns[i]);
                    out += ')';
                }
                break;
            case Constraint::Check:
                out += " CHECK (";
                expr(*c.check);
                out += ')';
                break;
            case Constraint::ForeignKey:
                if (table) {
                    out += " FOREIGN KEY (";
                    for (size_t i = 0; i < c.columns.size(); ++i)
                        out += (i ? ", " : "") + quoteIdentifier(c.columns[i]);
                    out += ')';
                }
                {
                    // The engine's references name a table of the same database file.
                    const std::string referenced = h_.tableName(c.references);
                    // Without a dot, find gives npos, and npos + 1 wraps to 0, so the whole name
                    // is kept; with one, "fin.titulo" becomes "titulo".
                    out += " REFERENCES " + quoteIdentifier(referenced.substr(referenced.find('.') + 1));
                }
                if (!c.referencedColumns.empty()) {
                    out += " (";
                    for (size_t i = 0; i < c.referencedColumns.size(); ++i)
                        out += (i ? ", " : "") + quoteIdentifier(c.referencedColumns[i]);
                    out += ')';
                }
                if (c.onDeleteCascade)
                    out += " ON DELETE CASCADE";
                break;
            }
        };
        bool firstItem = true;
        for (const ColumnDef& col : st.columnDefs) {
            if (!firstItem)
                out += ", ";
            firstItem = false;
            std::string type = col.type;
            // NUMBER(*,2) becomes NUMBER(38,2), as SQLite's grammar wants a number there. Each
            // pass removes one "(*", so the loop ends.
            for (size_t p; (p = type.find("(*")) != std::string::npos;)
                type.replace(p, 2, "(38");
            out += quoteIdentifier(col.name) + " " + type;
            if (col.defaultValue) {
                // SQLite demands the brackets around a default that is more than a plain literal,
                // so they are put around each one.
                out += " DEFAULT (";
                expr(*col.defaultValue);
                out += ')';
            }
            for (const Constraint& c : col.constraints)
                constraint(c, false);
            // SQLite does not enforce a declared length, so a check does. For NOME VARCHAR2(40) of
            // torka_fin__titulo it passes the column, 40 and the text "TORKA_FIN"."TITULO"."NOME"
            // to the function, which must be registered on connections that write to the table.
            if (const long long width = textWidth(col.type); width > 0)
                out += " CHECK (ora_check_length(" + quoteIdentifier(col.name) + ", " + std::to_string(width) + ", " +
                       quotedLiteral(oracleColumnName(h_.objectName(n), col.name)) + "))";
        }
        for (const Constraint& c : st.tableConstraints) {
            out += ", ";
            // Drops the space just added, because the constraint brings its own: ", " and "
            // PRIMARY KEY" join as ", PRIMARY KEY".
            out.pop_back();
            constraint(c, true);
        }
        scopes_.pop_back();
        out += ')';
        break;
    }
    case StatementKind::CreateView: {
        out += "CREATE VIEW " + quoteTable(h_.objectName(st.objectName));
        if (!st.columns.empty()) {
            out += " (";
            for (size_t i = 0; i < st.columns.size(); ++i)
                out += (i ? ", " : "") + quoteIdentifier(st.columns[i]);
            out += ')';
        }
        out += " AS ";
        query(*st.query);
        break;
    }
    case StatementKind::CreateIndex: {
        // An unqualified table of a qualified index is in the index's schema.
        Name tableName = st.table;
        if (tableName.parts.size() == 1 && st.objectName.parts.size() == 2) {
            tableName.parts.insert(tableName.parts.begin(), st.objectName.parts[0]);
            // parts and quoted run side by side, so an entry put in one needs its match in the
            // other.
            tableName.quoted.insert(tableName.quoted.begin(), false);
        }
        const std::string table = h_.tableName(tableName);
        Name index = st.objectName;
        // The reverse case: CREATE INDEX IX ON FIN.TITULO puts the index in FIN. It looks at
        // st.table as it was written, not at the copy completed above.
        if (index.parts.size() == 1 && st.table.parts.size() == 2) {
            index.parts.insert(index.parts.begin(), st.table.parts[0]);
            index.quoted.insert(index.quoted.begin(), false);
        }
        const std::string indexName = index.parts.size() == 2 ? physicalName(index.parts[0], index.parts[1])
                                                              : h_.objectName(index);
        out += st.unique ? "CREATE UNIQUE INDEX " : "CREATE INDEX ";
        if (st.ifNotExists)
            out += "IF NOT EXISTS ";
        // In a schema attached as a database of its own, the index is named in it and the table is not.
        const size_t dot = table.find('.');
        // SQLite's grammar takes a database name before the index but not before the table: for
        // "fin.titulo" the text is the index within fin, ON titulo.
        if (dot != std::string::npos)
            out += quoteIdentifier(table.substr(0, dot)) + "." + quoteIdentifier(indexName) + " ON " +
                   quoteIdentifier(table.substr(dot + 1)) + " (";
        else
            out += quoteIdentifier(indexName) + " ON " + quoteIdentifier(table) + " (";
        for (size_t i = 0; i < st.columns.size(); ++i) {
            if (i)
                out += ", ";
            const std::string& c = st.columns[i];
            const size_t space = c.find(' ');
            // indexKeys may be shorter than columns or hold an empty entry; such a key is a plain
            // column name.
            if (i < st.indexKeys.size() && st.indexKeys[i]) {
                // A function of the columns, written as a query's expression over the
                // table is, so that the planner finds the index for the query's.
                scopes_.push_back({Source{tableName.parts.back(), table}});
                expr(*st.indexKeys[i]);
                scopes_.pop_back();
            } else {
                out += quoteIdentifier(c.substr(0, space));
            }
            // An entry such as "NOME DESC" carries its direction after the first space. It is
            // added outside the quotes, or it would become part of the name.
            if (space != std::string::npos)
                out += c.substr(space);
        }
        out += ')';
        if (st.where) {
            // The condition knows the table's columns, so it is written as a query's
            // condition on them is (dates compared as dates) and the planner matches both.
            out += " WHERE ";
            scopes_.push_back({Source{tableName.parts.back(), table}});
            expr(*st.where);
            scopes_.pop_back();
        }
        break;
    }
    case StatementKind::Drop: {
        // A two-part index name is built with physicalName just as CREATE INDEX builds it; the two
        // must agree or the DROP would look for another name.
        if (st.objectType == "INDEX") {
            out += "DROP INDEX " + quoteIdentifier(st.objectName.parts.size() == 2
                                                       ? physicalName(st.objectName.parts[0], st.objectName.parts[1])
                                                       : h_.objectName(st.objectName));
        } else {
            out += "DROP " + st.objectType + " " + quoteTable(h_.objectName(st.objectName));
        }
        break;
    }
    default:
        fail("ORA-00900: invalid SQL statement");
    }
    // Goes last, after a space that keeps it apart from the final word of the statement.
    if (!st.trailingComments.empty()) {
        out += ' ';
        out += st.trailingComments;
    }
}

} // namespace torka::db::oracle::writing
