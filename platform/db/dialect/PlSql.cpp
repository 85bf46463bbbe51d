#include "platform/db/dialect/PlSql.h"

#include "platform/db/DatabaseError.h"
#include "platform/db/EngineSession.h"
#include "platform/db/RowLocks.h"
#include "platform/db/dialect/OracleSession.h"
#include "platform/db/dialect/OracleSql.h"
#include "platform/db/dialect/Packages.h"

#include <sqlite3.h>

#include <limits>
#include <map>
#include <memory>

namespace torka::db::oracle {

namespace {

struct Block;

struct PStatement {
    enum Kind { Null, Assign, If, Sql, Nested, Call, Raise, RaiseApplication, Commit, Rollback, Return } kind = Null;
    Name target;                     // Assign (variable) / Call (routine)
    std::string targetParameter;     // Assign to :param
    ExprPtr value;                   // Assign
    std::vector<ExprPtr> args;       // Call, RaiseApplication
    std::vector<std::pair<ExprPtr, std::vector<PStatement>>> branches;  // If (null condition = ELSE)
    std::unique_ptr<Statement> sql;  // Sql (DML, SELECT INTO)
    std::unique_ptr<Block> block;    // Nested
    std::string exception;           // Raise (empty = re-raise)
};

struct Declaration {
    std::string name;
    std::string type;
    ExprPtr initial;
    bool isException = false;
};

struct Handler {
    std::vector<std::string> names;  // upper case; "OTHERS"
    std::vector<PStatement> body;
};

struct Block {
    std::vector<Declaration> declarations;
    std::vector<PStatement> body;
    std::vector<Handler> handlers;
};

// Exceptions that PL/SQL names, and their error numbers.
int predefinedCode(const std::string& name)
{
    static const std::map<std::string, int> codes = {
        {"NO_DATA_FOUND", 1403}, {"TOO_MANY_ROWS", 1422}, {"DUP_VAL_ON_INDEX", 1},   {"ZERO_DIVIDE", 1476},
        {"VALUE_ERROR", 6502},   {"INVALID_NUMBER", 1722}, {"CURSOR_ALREADY_OPEN", 6511}};
    auto f = codes.find(name);
    return f == codes.end() ? -1 : f->second;
}

// ------------------------------------------------------------------ parser

class BlockParser {
public:
    explicit BlockParser(std::vector<Token> tokens) : p_(std::move(tokens)) {}

    std::unique_ptr<Block> parseTop()
    {
        auto block = parseBlock();
        p_.accept(";");
        if (!p_.atEnd())
            p_.fail("PLS-00103: Encountered text after the end of the block");
        return block;
    }

private:
    std::unique_ptr<Block> parseBlock()
    {
        Parser::Nesting nesting(p_);
        auto block = std::make_unique<Block>();
        if (p_.accept("DECLARE")) {
            while (!p_.peek().is("BEGIN")) {
                if (p_.atEnd())
                    p_.fail("PLS-00103: Encountered the end of the input (BEGIN expected)");
                block->declarations.push_back(parseDeclaration());
            }
        }
        p_.expect("BEGIN");
        block->body = parseStatements({"EXCEPTION", "END"});
        if (p_.accept("EXCEPTION")) {
            while (p_.accept("WHEN")) {
                Handler h;
                do
                    h.names.push_back(p_.identifier());
                while (p_.accept("OR"));
                p_.expect("THEN");
                h.body = parseStatements({"WHEN", "END"});
                block->handlers.push_back(std::move(h));
            }
        }
        p_.expect("END");
        if (p_.peek().kind == TokenKind::Identifier && !p_.peek().is("IF"))
            p_.next();  // END label
        return block;
    }

    Declaration parseDeclaration()
    {
        Declaration d;
        const Token& t = p_.peek();
        if (t.is("CURSOR") || t.is("TYPE") || t.is("PRAGMA") || t.is("PROCEDURE") || t.is("FUNCTION"))
            p_.fail(t.upper + " declarations are not supported in blocks");
        d.name = p_.identifier();
        p_.accept("CONSTANT");
        if (p_.accept("EXCEPTION")) {
            d.isException = true;
            p_.expect(";");
            return d;
        }
        Name type = p_.parseName();
        d.type = type.joined();
        if (p_.accept("(")) {
            while (!p_.accept(")")) {
                if (p_.atEnd())
                    p_.fail("ORA-00907: missing right parenthesis");
                p_.next();
            }
        }
        if (p_.accept("%")) {
            if (p_.accept("ROWTYPE"))
                p_.fail("%ROWTYPE is not supported");
            p_.expect("TYPE");
        }
        if (p_.accept("NOT"))
            p_.expect("NULL");
        if (p_.accept(":=") || p_.accept("DEFAULT"))
            d.initial = p_.parseExpression();
        p_.expect(";");
        return d;
    }

    std::vector<PStatement> parseStatements(std::initializer_list<const char*> stops)
    {
        std::vector<PStatement> out;
        for (;;) {
            for (const char* s : stops)
                if (p_.peek().is(s))
                    return out;
            if (p_.atEnd())
                p_.fail("PLS-00103: Encountered the end of the input (END expected)");
            out.push_back(parseStatement());
        }
    }

    PStatement parseStatement()
    {
        PStatement s;
        const Token& t = p_.peek();
        p_.takeComments();
        if (t.is("NULL")) {
            p_.next();
            s.kind = PStatement::Null;
        } else if (t.is("BEGIN") || t.is("DECLARE")) {
            s.kind = PStatement::Nested;
            s.block = parseBlock();
        } else if (t.is("IF")) {
            Parser::Nesting nesting(p_);
            p_.next();
            s.kind = PStatement::If;
            ExprPtr condition = p_.parseExpression();
            p_.expect("THEN");
            s.branches.emplace_back(std::move(condition), parseStatements({"ELSIF", "ELSE", "END"}));
            while (p_.accept("ELSIF")) {
                ExprPtr c = p_.parseExpression();
                p_.expect("THEN");
                s.branches.emplace_back(std::move(c), parseStatements({"ELSIF", "ELSE", "END"}));
            }
            if (p_.accept("ELSE"))
                s.branches.emplace_back(nullptr, parseStatements({"END"}));
            p_.expect("END");
            p_.expect("IF");
        } else if (t.is("COMMIT")) {
            p_.next();
            p_.accept("WORK");
            s.kind = PStatement::Commit;
        } else if (t.is("ROLLBACK")) {
            p_.next();
            p_.accept("WORK");
            if (p_.peek().is("TO"))
                p_.fail("ROLLBACK TO SAVEPOINT is not supported");
            s.kind = PStatement::Rollback;
        } else if (t.is("RETURN")) {
            p_.next();
            s.kind = PStatement::Return;
        } else if (t.is("RAISE")) {
            p_.next();
            s.kind = PStatement::Raise;
            if (!p_.peek().is(";"))
                s.exception = p_.identifier();
        } else if (t.is("RAISE_APPLICATION_ERROR")) {
            p_.next();
            s.kind = PStatement::RaiseApplication;
            p_.expect("(");
            do
                s.args.push_back(p_.parseExpression());
            while (p_.accept(","));
            p_.expect(")");
        } else if (t.is("SELECT") || t.is("INSERT") || t.is("UPDATE") || t.is("DELETE") || t.is("WITH")) {
            s.kind = PStatement::Sql;
            s.sql = std::make_unique<Statement>(p_.parseSqlStatement());
        } else if (t.is("FOR") || t.is("LOOP") || t.is("WHILE") || t.is("EXECUTE") || t.is("OPEN") ||
                   t.is("FETCH") || t.is("CLOSE") || t.is("GOTO") || t.is("CASE") || t.is("EXIT") ||
                   t.is("SAVEPOINT") || t.is("MERGE")) {
            p_.fail(t.upper + " is not supported in blocks");
        } else if (t.kind == TokenKind::Parameter && p_.peek(1).is(":=")) {
            s.kind = PStatement::Assign;
            s.targetParameter = p_.next().text;
            p_.next();
            s.value = p_.parseExpression();
        } else if (t.kind == TokenKind::Identifier || t.kind == TokenKind::QuotedIdentifier) {
            Name name = p_.parseName();
            if (p_.accept(":=")) {
                s.kind = PStatement::Assign;
                s.target = std::move(name);
                s.value = p_.parseExpression();
            } else {
                s.kind = PStatement::Call;
                s.target = std::move(name);
                if (p_.accept("(")) {
                    if (!p_.peek().is(")")) {
                        do {
                            if (p_.peek().kind == TokenKind::Identifier && p_.peek(1).is("=>")) {
                                p_.next();
                                p_.next();
                            }
                            s.args.push_back(p_.parseExpression());
                        } while (p_.accept(","));
                    }
                    p_.expect(")");
                }
            }
        } else {
            p_.fail("PLS-00103: Encountered an unexpected symbol");
        }
        if (!p_.accept(";"))
            p_.fail("PLS-00103: Encountered a symbol where ';' was expected");
        return s;
    }

    Parser p_;
};

// SQL%ROWCOUNT and friends become one name.
std::vector<Token> blockTokens(std::string_view source)
{
    std::vector<Token> in = tokenize(source);
    std::vector<Token> out;
    out.reserve(in.size());
    for (size_t i = 0; i < in.size(); ++i) {
        if (in[i].kind == TokenKind::Identifier && in[i].upper == "SQL" && i + 2 < in.size() && in[i + 1].is("%") &&
            in[i + 2].kind == TokenKind::Identifier) {
            Token t = in[i];
            t.upper = "SQL%" + in[i + 2].upper;
            t.text = t.upper;
            out.push_back(std::move(t));
            i += 2;
            continue;
        }
        out.push_back(std::move(in[i]));
    }
    return out;
}

// ---------------------------------------------------------------- runtime

struct PlSqlError {
    OracleError error;
};

struct ReturnSignal {};

class Interpreter {
public:
    Interpreter(const BlockEnvironment& env, ParameterValues& params) : env_(env), params_(params) {}

    void run(const Block& block) { runBlock(block); }
    long long rowCount() const { return lastRowCount_; }
    bool inBlockTransaction = false;

private:
    struct Scope {
        std::map<std::string, SqlValue> values;
        std::set<std::string> exceptions;
    };

    void runBlock(const Block& block)
    {
        scopes_.emplace_back();
        for (const Declaration& d : block.declarations) {
            if (d.isException) {
                scopes_.back().exceptions.insert(d.name);
                continue;
            }
            scopes_.back().values[d.name] = SqlValue::null();
            if (d.initial)
                scopes_.back().values[d.name] = evaluate(*d.initial);
        }
        try {
            runStatements(block.body);
        } catch (const PlSqlError& e) {
            const Handler* handler = findHandler(block, e.error);
            if (!handler) {
                scopes_.pop_back();
                throw;
            }
            // SQLCODE and SQLERRM describe the error inside the handler.
            Scope& s = scopes_.back();
            s.values["SQLCODE"] = SqlValue::of(static_cast<long long>(e.error.code() == 0 ? -1 : -e.error.code()));
            s.values["SQLERRM"] = SqlValue::of(std::string(e.error.what()));
            handling_.push_back(e.error);
            try {
                runStatements(handler->body);
            } catch (...) {
                handling_.pop_back();
                scopes_.pop_back();
                throw;
            }
            handling_.pop_back();
        } catch (...) {
            scopes_.pop_back();
            throw;
        }
        scopes_.pop_back();
    }

    const Handler* findHandler(const Block& block, const OracleError& error) const
    {
        for (const Handler& h : block.handlers) {
            for (const std::string& name : h.names) {
                if (name == "OTHERS")
                    return &h;
                const int code = predefinedCode(name);
                if (code >= 0 && code == error.code())
                    return &h;
                if (code < 0 && error.code() == 6510 && error.text() == name)
                    return &h;
            }
        }
        return nullptr;
    }

    void runStatements(const std::vector<PStatement>& list)
    {
        for (const PStatement& s : list)
            execute(s);
    }

    void execute(const PStatement& s)
    {
        switch (s.kind) {
        case PStatement::Null:
            return;
        case PStatement::Nested:
            runBlock(*s.block);
            return;
        case PStatement::Return:
            throw ReturnSignal{};
        case PStatement::Assign: {
            SqlValue v = evaluate(*s.value);
            if (!s.targetParameter.empty())
                setParameter(s.targetParameter, v);
            else
                assign(s.target, v);
            return;
        }
        case PStatement::If:
            for (const auto& [condition, body] : s.branches) {
                if (!condition || isTrue(*condition)) {
                    runStatements(body);
                    return;
                }
            }
            return;
        case PStatement::Commit:
            env_.session.commit();
            reopenSavepoint();
            return;
        case PStatement::Rollback:
            env_.session.rollback();
            reopenSavepoint();
            return;
        case PStatement::Raise: {
            if (s.exception.empty()) {
                if (handling_.empty())
                    raise(OracleError(6510, "PL/SQL: unhandled user-defined exception"));
                raise(handling_.back());
            }
            const int code = predefinedCode(s.exception);
            if (code >= 0)
                raise(OracleError(code, predefinedText(code)));
            if (!declaredException(s.exception))
                raise(OracleError(6550, "PLS-00201: identifier '" + s.exception + "' must be declared"));
            // A user exception: its name travels as the text, so that WHEN name finds it.
            throw PlSqlError{OracleError(6510, s.exception)};
        }
        case PStatement::RaiseApplication: {
            if (s.args.size() < 2)
                raise(OracleError(6550, "PLS-00306: wrong number or types of arguments in call to 'RAISE_APPLICATION_ERROR'"));
            const SqlValue code = evaluate(*s.args[0]);
            const SqlValue text = evaluate(*s.args[1]);
            const long long n = static_cast<long long>(code.number());
            if (n < -20999 || n > -20000)
                raise(OracleError(21000, "error number argument to raise_application_error of " + code.toText() +
                                             " is out of range"));
            raise(OracleError(static_cast<int>(-n), text.toText()));
        }
        case PStatement::Call:
            call(s);
            return;
        case PStatement::Sql:
            runSql(*s.sql);
            return;
        }
    }

    static std::string predefinedText(int code)
    {
        switch (code) {
        case 1403:
            return "no data found";
        case 1422:
            return "exact fetch returns more than requested number of rows";
        case 1:
            return "unique constraint violated";
        case 1476:
            return "divisor is equal to zero";
        case 1722:
            return "invalid number";
        default:
            return "PL/SQL: numeric or value error";
        }
    }

    [[noreturn]] void raise(const OracleError& e) { throw PlSqlError{e}; }

    bool declaredException(const std::string& name) const
    {
        for (const Scope& s : scopes_)
            if (s.exceptions.count(name))
                return true;
        return false;
    }

    void reopenSavepoint()
    {
        if (inBlockTransaction)
            env_.session.exec("SAVEPOINT ora_block");
    }

    // ---- variables

    SqlValue* variable(const std::string& name)
    {
        for (auto s = scopes_.rbegin(); s != scopes_.rend(); ++s) {
            auto f = s->values.find(name);
            if (f != s->values.end())
                return &f->second;
        }
        return nullptr;
    }

    void assign(const Name& target, const SqlValue& v)
    {
        SqlValue* slot = target.parts.size() == 1 ? variable(target.parts[0]) : nullptr;
        if (!slot)
            raise(OracleError(6550, "PLS-00201: identifier '" + target.joined() + "' must be declared"));
        *slot = v;
    }

    void setParameter(const std::string& name, const SqlValue& v)
    {
        const QString key = QString::fromStdString(name).toLower();
        const Variant& old = params_[key];
        switch (v.type) {
        case SqlValue::Null:
            params_[key] = Variant();
            break;
        case SqlValue::Integer:
            params_[key] = Variant(static_cast<long long>(v.integer));
            break;
        case SqlValue::Real:
            params_[key] = Variant(v.real);
            break;
        case SqlValue::Text: {
            const QString text = QString::fromStdString(v.text);
            if (old.type() == VarType::DateTime) {
                if (auto d = parseEngineDate(text)) {
                    params_[key] = Variant(*d);
                    break;
                }
            }
            params_[key] = Variant(text);
            break;
        }
        case SqlValue::Blob:
            params_[key] = Variant::blob(QByteArray::fromStdString(v.text));
            break;
        }
    }

    std::set<std::string> visibleNames() const
    {
        std::set<std::string> names = {"SQL%ROWCOUNT", "SQL%FOUND", "SQL%NOTFOUND", "SQL%ISOPEN"};
        for (const Scope& s : scopes_)
            for (const auto& [name, value] : s.values)
                names.insert(name);
        return names;
    }

    // ---- statements on the engine

    std::string write(const Statement& st)
    {
        const std::set<std::string> names = visibleNames();
        const WriterHooks hooks = env_.hooks(&names);
        try {
            return writeStatement(st, hooks).sql;
        } catch (const SqlError& e) {
            raise(OracleError::fromMessage(e.what()));
        }
    }

    std::string writeExpr(const Expr& e)
    {
        const std::set<std::string> names = visibleNames();
        const WriterHooks hooks = env_.hooks(&names);
        try {
            return writeExpression(e, hooks);
        } catch (const SqlError& err) {
            raise(OracleError::fromMessage(err.what()));
        }
    }

    SqlValue systemValue(const std::string& name) const
    {
        if (name == "SQL%ROWCOUNT")
            return SqlValue::of(lastRowCount_);
        if (name == "SQL%FOUND")
            return SqlValue::of(static_cast<long long>(lastRowCount_ > 0));
        if (name == "SQL%NOTFOUND")
            return SqlValue::of(static_cast<long long>(lastRowCount_ == 0));
        return SqlValue::of(0LL);
    }

    void bind(sqlite3_stmt* st)
    {
        const int count = sqlite3_bind_parameter_count(st);
        for (int i = 1; i <= count; ++i) {
            const char* raw = sqlite3_bind_parameter_name(st, i);
            if (!raw)
                continue;
            const std::string name(raw + 1);
            if (name.rfind("__v_", 0) == 0) {
                SqlValue value = SqlValue::null();
                bool found = false;
                for (const std::string& v : visibleNames()) {
                    if (variableParameter(v) == raw) {
                        const SqlValue* slot = const_cast<Interpreter*>(this)->variable(v);
                        value = slot ? *slot : systemValue(v);
                        found = true;
                        break;
                    }
                }
                if (!found)
                    raise(OracleError(1008, "not all variables bound"));
                bindValue(st, i, value);
                continue;
            }
            auto p = params_.find(QString::fromStdString(name).toLower());
            if (p == params_.end())
                raise(OracleError(1008, "not all variables bound"));
            db::bindValue(st, i, p->second);
        }
    }

    static void bindValue(sqlite3_stmt* st, int i, const SqlValue& v)
    {
        switch (v.type) {
        case SqlValue::Null:
            sqlite3_bind_null(st, i);
            break;
        case SqlValue::Integer:
            sqlite3_bind_int64(st, i, v.integer);
            break;
        case SqlValue::Real:
            sqlite3_bind_double(st, i, v.real);
            break;
        case SqlValue::Text:
            sqlite3_bind_text(st, i, v.text.data(), static_cast<int>(v.text.size()), SQLITE_TRANSIENT);
            break;
        case SqlValue::Blob:
            sqlite3_bind_blob(st, i, v.text.data(), static_cast<int>(v.text.size()), SQLITE_TRANSIENT);
            break;
        }
    }

    static SqlValue column(sqlite3_stmt* st, int c)
    {
        switch (sqlite3_column_type(st, c)) {
        case SQLITE_INTEGER:
            return SqlValue::of(static_cast<long long>(sqlite3_column_int64(st, c)));
        case SQLITE_FLOAT:
            return SqlValue::of(sqlite3_column_double(st, c));
        case SQLITE_TEXT:
            return SqlValue::of(std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, c)),
                                            static_cast<size_t>(sqlite3_column_bytes(st, c))));
        case SQLITE_BLOB:
            return SqlValue::blob(std::string(static_cast<const char*>(sqlite3_column_blob(st, c)),
                                              static_cast<size_t>(sqlite3_column_bytes(st, c))));
        default:
            return SqlValue::null();
        }
    }

    // Runs SQLite text; fills rows (at most `limit`) and returns the changes.
    long long runText(const std::string& sql, std::vector<std::vector<SqlValue>>* rows, size_t limit)
    {
        sqlite3_stmt* st = nullptr;
        try {
            st = env_.session.acquireStatement(sql);
        } catch (const DatabaseError& e) {
            raise(OracleError::fromMessage(e.Message().toStdString()));
        }
        struct Release {
            EngineSession& s;
            sqlite3_stmt* st;
            ~Release() { s.releaseStatement(st); }
        } release{env_.session, st};
        bind(st);
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            if (rows) {
                if (rows->size() >= limit)
                    break;
                std::vector<SqlValue> row;
                for (int c = 0; c < sqlite3_column_count(st); ++c)
                    row.push_back(column(st, c));
                rows->push_back(std::move(row));
            }
        }
        if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
            const std::string message = sqlite3_errmsg(env_.session.handle());
            raise(OracleError::fromMessage(env_.session.dialect().describeError(rc, QString::fromStdString(message)).toStdString()));
        }
        return sqlite3_changes64(env_.session.handle());
    }

    SqlValue evaluate(const Expr& e)
    {
        std::vector<std::vector<SqlValue>> rows;
        runText("SELECT " + writeExpr(e), &rows, 1);
        return rows.empty() || rows[0].empty() ? SqlValue::null() : rows[0][0];
    }

    bool isTrue(const Expr& condition)
    {
        const std::string c = writeExpr(condition);
        std::vector<std::vector<SqlValue>> rows;
        runText("SELECT CASE WHEN " + c + " THEN 1 ELSE 0 END", &rows, 1);
        return !rows.empty() && rows[0][0].integer == 1;
    }

    void runSql(const Statement& st)
    {
        const std::string sql = write(st);
        if (st.kind == StatementKind::Select) {
            const SelectCore& core = st.query->cores.front();
            if (core.into.empty())
                raise(OracleError(6550, "PLS-00428: an INTO clause is expected in this SELECT statement"));
            if (st.query->forUpdate)
                lockSelectedRows(st);
            std::vector<std::vector<SqlValue>> rows;
            runText(sql, &rows, 2);
            if (rows.empty()) {
                lastRowCount_ = 0;
                raise(OracleError(1403, "no data found"));
            }
            if (rows.size() > 1) {
                lastRowCount_ = 2;
                raise(OracleError(1422, "exact fetch returns more than requested number of rows"));
            }
            if (rows[0].size() != core.into.size())
                raise(OracleError(6550, core.into.size() < rows[0].size() ? "ORA-00913: too many values"
                                                                          : "ORA-00947: not enough values"));
            for (size_t i = 0; i < core.into.size(); ++i)
                assign(core.into[i], rows[0][i]);
            lastRowCount_ = 1;
            return;
        }
        env_.session.finishCursors();
        lastRowCount_ = runText(sql, nullptr, 0);
    }

    // SELECT ... INTO ... FOR UPDATE: the rows it selects are locked for the session, as a
    // statement of its own locks them (RowLocks.h), before they are read.
    void lockSelectedRows(const Statement& st)
    {
        const std::set<std::string> names = visibleNames();
        const WriterHooks hooks = env_.hooks(&names);
        RowLockPlan plan;
        try {
            // The plan swaps the statement's items for the rowid and puts them back.
            plan = planRowLock(const_cast<Statement&>(st), hooks, hooks.tableName);
        } catch (const SqlError& e) {
            raise(OracleError::fromMessage(e.what()));
        }
        std::vector<std::vector<SqlValue>> rows;
        runText(plan.select, &rows, std::numeric_limits<size_t>::max());
        std::vector<long long> rowids;
        rowids.reserve(rows.size());
        for (const std::vector<SqlValue>& row : rows)
            if (!row.empty() && row[0].type == SqlValue::Integer)
                rowids.push_back(row[0].integer);
        try {
            lockRows(env_.session, plan.table, rowids, plan.wait);
        } catch (const DatabaseError& e) {
            raise(OracleError::fromMessage(e.Message().toStdString()));
        }
    }

    void call(const PStatement& s)
    {
        std::string routine = PackageRegistry::instance().canonical(s.target.parts);
        if (routine.empty())
            raise(OracleError(6550, "PLS-00201: identifier '" + s.target.joined() + "' must be declared"));
        if (!s.target.link.empty())
            routine += "@" + s.target.link;
        std::vector<SqlValue> args;
        for (const ExprPtr& a : s.args)
            args.push_back(evaluate(*a));
        const std::vector<SqlValue> before = args;
        try {
            PackageRegistry::instance().call(routine, env_.state, args);
        } catch (const OracleError& e) {
            raise(e);
        }
        // OUT arguments: a routine that changed an argument writes it back.
        for (size_t i = 0; i < args.size() && i < s.args.size(); ++i) {
            if (args[i] == before[i])
                continue;
            const Expr& a = *s.args[i];
            if (a.kind == ExprKind::Parameter)
                setParameter(a.text, args[i]);
            else if (a.kind == ExprKind::Column)
                assign(a.name, args[i]);
        }
    }

    const BlockEnvironment& env_;
    ParameterValues& params_;
    std::vector<Scope> scopes_;
    std::vector<OracleError> handling_;
    long long lastRowCount_ = 0;
};

} // namespace

long long runBlock(const BlockEnvironment& env, std::string_view source, ParameterValues& params)
{
    std::unique_ptr<Block> block;
    try {
        BlockParser parser(blockTokens(source));
        block = parser.parseTop();
    } catch (const SqlError& e) {
        throw DatabaseError(QString::fromUtf8(e.what()));
    }
    Interpreter interpreter(env, params);
    // The block is one statement: an error that leaves it undoes what it did.
    env.session.finishCursors();
    env.session.exec("SAVEPOINT ora_block");
    interpreter.inBlockTransaction = true;
    try {
        interpreter.run(*block);
    } catch (const ReturnSignal&) {
    } catch (const PlSqlError& e) {
        env.session.exec("ROLLBACK TO ora_block; RELEASE ora_block");
        throw DatabaseError(QString::fromStdString(e.error.what()));
    } catch (...) {
        env.session.exec("ROLLBACK TO ora_block; RELEASE ora_block");
        throw;
    }
    env.session.exec("RELEASE ora_block");
    return interpreter.rowCount();
}

} // namespace torka::db::oracle
