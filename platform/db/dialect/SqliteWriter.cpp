#include "platform/db/dialect/SqliteWriter.h"

#include <algorithm>
#include <cctype>
#include <unordered_map>

namespace torka::db::oracle {

std::string physicalName(std::string_view schema, std::string_view object)
{
    std::string out;
    out.reserve(schema.size() + object.size() + 2);
    for (char c : schema)
        out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    out += "__";
    for (char c : object)
        out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string quoteIdentifier(std::string_view name)
{
    std::string out;
    out.reserve(name.size() + 2);
    out += '"';
    for (char c : name) {
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
    return out;
}

std::string quoteTable(std::string_view physical)
{
    const size_t dot = physical.find('.');
    if (dot == std::string_view::npos)
        return quoteIdentifier(physical);
    return quoteIdentifier(physical.substr(0, dot)) + "." + quoteIdentifier(physical.substr(dot + 1));
}

std::string variableParameter(std::string_view upperName)
{
    std::string out = ":__v_";
    for (char c : upperName)
        out += std::isalnum(static_cast<unsigned char>(c)) ? static_cast<char>(std::tolower(static_cast<unsigned char>(c))) : '_';
    return out;
}

namespace {

std::string quoteString(std::string_view text)
{
    std::string out;
    out.reserve(text.size() + 2);
    out += '\'';
    for (char c : text) {
        if (c == '\'')
            out += '\'';
        out += c;
    }
    out += '\'';
    return out;
}

std::string lower(std::string_view s)
{
    std::string out(s);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

bool startsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

enum class Kind { Plain, NonEmpty, Aggregate, Analytic };

struct FunctionInfo {
    const char* sqlite;
    int minArgs, maxArgs;
    Kind kind;
    const char* type;  // result type for select lists: "DATE", "NUMBER" or ""
};

const std::unordered_map<std::string, FunctionInfo>& functions()
{
    static const std::unordered_map<std::string, FunctionInfo> table = {
        {"NULLIF", {"nullif", 2, 2, Kind::Plain, ""}},
        {"TO_CHAR", {"ora_to_char", 1, 3, Kind::Plain, ""}},
        {"TO_DATE", {"ora_to_date", 1, 3, Kind::Plain, "DATE"}},
        {"TO_NUMBER", {"ora_to_number", 1, 3, Kind::Plain, "NUMBER"}},
        {"TRUNC", {"ora_trunc", 1, 2, Kind::Plain, ""}},
        {"ROUND", {"ora_round", 1, 2, Kind::Plain, ""}},
        {"MOD", {"ora_mod", 2, 2, Kind::Plain, "NUMBER"}},
        {"ABS", {"ora_abs", 1, 1, Kind::Plain, "NUMBER"}},
        {"SIGN", {"ora_sign", 1, 1, Kind::Plain, "NUMBER"}},
        {"FLOOR", {"ora_floor", 1, 1, Kind::Plain, "NUMBER"}},
        {"CEIL", {"ora_ceil", 1, 1, Kind::Plain, "NUMBER"}},
        {"POWER", {"ora_power", 2, 2, Kind::Plain, "NUMBER"}},
        {"SQRT", {"ora_sqrt", 1, 1, Kind::Plain, "NUMBER"}},
        {"SUBSTR", {"ora_substr", 2, 3, Kind::Plain, ""}},
        {"INSTR", {"ora_instr", 2, 4, Kind::Plain, "NUMBER"}},
        {"LENGTH", {"ora_length", 1, 1, Kind::Plain, "NUMBER"}},
        {"UPPER", {"ora_upper", 1, 1, Kind::Plain, ""}},
        {"LOWER", {"ora_lower", 1, 1, Kind::Plain, ""}},
        {"INITCAP", {"ora_initcap", 1, 1, Kind::Plain, ""}},
        {"LTRIM", {"ora_ltrim", 1, 2, Kind::Plain, ""}},
        {"RTRIM", {"ora_rtrim", 1, 2, Kind::Plain, ""}},
        {"TRIM", {"ora_trim", 1, 2, Kind::Plain, ""}},
        {"LPAD", {"ora_lpad", 2, 3, Kind::Plain, ""}},
        {"RPAD", {"ora_rpad", 2, 3, Kind::Plain, ""}},
        {"REPLACE", {"ora_replace", 2, 3, Kind::Plain, ""}},
        {"TRANSLATE", {"ora_translate", 3, 3, Kind::Plain, ""}},
        {"ASCII", {"ora_ascii", 1, 1, Kind::Plain, "NUMBER"}},
        {"CHR", {"ora_chr", 1, 1, Kind::Plain, ""}},
        {"ADD_MONTHS", {"ora_add_months", 2, 2, Kind::Plain, "DATE"}},
        {"LAST_DAY", {"ora_last_day", 1, 1, Kind::Plain, "DATE"}},
        {"MONTHS_BETWEEN", {"ora_months_between", 2, 2, Kind::Plain, "NUMBER"}},
        {"CONCAT", {"ora_concat", 2, 2, Kind::Plain, ""}},
        {"COUNT", {"count", 0, 1, Kind::Aggregate, "NUMBER"}},
        {"SUM", {"sum", 1, 1, Kind::Aggregate, "NUMBER"}},
        {"AVG", {"avg", 1, 1, Kind::Aggregate, "NUMBER"}},
        {"MIN", {"min", 1, 1, Kind::Aggregate, ""}},
        {"MAX", {"max", 1, 1, Kind::Aggregate, ""}},
        {"ROW_NUMBER", {"row_number", 0, 0, Kind::Analytic, "NUMBER"}},
        {"RANK", {"rank", 0, 0, Kind::Analytic, "NUMBER"}},
        {"DENSE_RANK", {"dense_rank", 0, 0, Kind::Analytic, "NUMBER"}},
        {"LAG", {"lag", 1, 3, Kind::Analytic, ""}},
        {"LEAD", {"lead", 1, 3, Kind::Analytic, ""}},
        {"FIRST_VALUE", {"first_value", 1, 1, Kind::Analytic, ""}},
        {"LAST_VALUE", {"last_value", 1, 1, Kind::Analytic, ""}},
    };
    return table;
}

bool isPseudoDate(const Name& n)
{
    if (n.parts.size() != 1 || n.quoted[0])
        return false;
    const std::string& p = n.parts[0];
    return p == "SYSDATE" || p == "SYSTIMESTAMP" || p == "CURRENT_DATE" || p == "CURRENT_TIMESTAMP";
}

bool isDual(const Name& n)
{
    return !n.parts.empty() && n.parts.size() <= 2 && n.parts.back() == "DUAL" && !n.quoted.back();
}

bool typeIsDate(std::string_view type) { return startsWith(type, "DATE") || startsWith(type, "TIMESTAMP"); }
bool typeIsNumber(std::string_view type)
{
    return startsWith(type, "NUMBER") || startsWith(type, "INTEGER") || startsWith(type, "FLOAT") ||
           startsWith(type, "DECIMAL") || startsWith(type, "NUMERIC") || startsWith(type, "INT") ||
           startsWith(type, "SMALLINT") || startsWith(type, "DOUBLE") || startsWith(type, "REAL");
}
bool typeIsText(std::string_view type)
{
    return type.find("CHAR") != std::string_view::npos || startsWith(type, "CLOB") || startsWith(type, "NCLOB");
}

void flattenAnd(Expr* e, std::vector<Expr*>& out)
{
    if (e->kind == ExprKind::Binary && e->text == "AND") {
        flattenAnd(e->args[0].get(), out);
        flattenAnd(e->args[1].get(), out);
    } else {
        out.push_back(e);
    }
}

bool isRownum(const Expr& e)
{
    return e.kind == ExprKind::Column && e.name.parts.size() == 1 && !e.name.quoted[0] && e.name.parts[0] == "ROWNUM";
}

bool containsRownum(const Expr& e)
{
    if (isRownum(e))
        return true;
    for (const auto& a : e.args)
        if (a && containsRownum(*a))
            return true;
    return false;
}

// Qualifiers of the (+) columns of an expression.
void outerQualifiers(const Expr& e, std::set<std::string>& out, bool& unqualified)
{
    if (e.kind == ExprKind::Column && e.outerJoin) {
        if (e.name.parts.size() >= 2)
            out.insert(e.name.parts[e.name.parts.size() - 2]);
        else
            unqualified = true;
    }
    for (const auto& a : e.args)
        if (a)
            outerQualifiers(*a, out, unqualified);
}

void qualifiers(const Expr& e, std::set<std::string>& out)
{
    if (e.kind == ExprKind::Column && e.name.parts.size() >= 2)
        out.insert(e.name.parts[e.name.parts.size() - 2]);
    for (const auto& a : e.args)
        if (a)
            qualifiers(*a, out);
}

bool hasOr(const Expr& e)
{
    if (e.kind == ExprKind::Binary && e.text == "OR")
        return true;
    for (const auto& a : e.args)
        if (a && hasOr(*a))
            return true;
    return false;
}

bool hasAggregate(const Expr& e)
{
    if (e.kind == ExprKind::Call && !e.over && e.name.parts.size() == 1) {
        auto f = functions().find(e.name.parts[0]);
        if (f != functions().end() && f->second.kind == Kind::Aggregate)
            return true;
    }
    if (e.kind == ExprKind::Subquery || e.kind == ExprKind::Exists)
        return false;
    for (const auto& a : e.args)
        if (a && hasAggregate(*a))
            return true;
    return false;
}

class Writer {
public:
    explicit Writer(const WriterHooks& hooks) : h_(hooks) {}

    std::string out;
    std::vector<std::string> columnTypes;

    void statement(const Statement& st);
    void query(const Query& q, bool top = false);
    void expr(const Expr& e);

private:
    struct Source {
        std::string alias;
        std::string physical;
        const Query* derived = nullptr;
    };

    void comments(const std::string& c)
    {
        if (!c.empty()) {
            out += c;
            out += ' ';
        }
    }
    void core(const SelectCore& c, const std::vector<OrderItem>* orderBy, bool top);
    void selectItems(const SelectCore& c, bool top);
    void fromList(const SelectCore& c, std::vector<Expr*>& remaining, bool& anyOuter);
    void tableRef(const TableRef& ref);
    void tablePrimary(const TableRef& ref, bool forWrite = false);
    void orderBy(const std::vector<OrderItem>& items);
    void column(const Expr& e);
    void call(const Expr& e);
    void over(const Over& o);
    void args(const Expr& e, size_t from = 0);
    void binary(const Expr& e);
    void valueFor(const std::string& type, const Expr& value);
    bool isDate(const Expr& e) const;
    bool isNumeric(const Expr& e) const;
    std::string columnType(const Expr& e) const;
    std::string resultType(const Expr& e) const;
    std::vector<std::pair<std::string, std::string>> columnsOf(const std::string& physical) const
    {
        return h_.columns ? h_.columns(physical) : std::vector<std::pair<std::string, std::string>>{};
    }
    [[noreturn]] void fail(const std::string& what) const { throw SqlError(what); }

    const WriterHooks& h_;
    std::vector<std::vector<Source>> scopes_;
    int whereDepth_ = 0;
};

// ------------------------------------------------------------ expressions

bool Writer::isNumeric(const Expr& e) const
{
    switch (e.kind) {
    case ExprKind::Number:
        return true;
    case ExprKind::Unary:
        return isNumeric(*e.args[0]);
    case ExprKind::Binary:
        return (e.text == "+" || e.text == "-" || e.text == "*" || e.text == "/") && isNumeric(*e.args[0]) &&
               isNumeric(*e.args[1]);
    case ExprKind::Call:
        if (e.name.parts.size() == 1) {
            const std::string& n = e.name.parts[0];
            return n == "COUNT" || n == "LENGTH" || n == "INSTR" || n == "ROW_NUMBER" || n == "MOD" ||
                   n == "ABS" || n == "SIGN" || n == "FLOOR" || n == "CEIL";
        }
        return false;
    case ExprKind::Column:
        return isRownum(e) || (!columnType(e).empty() && typeIsNumber(columnType(e)) &&
                               startsWith(columnType(e), "INTEGER"));
    default:
        return false;
    }
}

bool Writer::isDate(const Expr& e) const
{
    switch (e.kind) {
    case ExprKind::Column:
        return isPseudoDate(e.name) || typeIsDate(columnType(e));
    case ExprKind::Call:
        if (e.name.parts.size() == 1) {
            const std::string& n = e.name.parts[0];
            if (n == "TO_DATE" || n == "ADD_MONTHS" || n == "LAST_DAY")
                return true;
            if ((n == "TRUNC" || n == "ROUND" || n == "NVL" || n == "MAX" || n == "MIN" || n == "GREATEST" ||
                 n == "LEAST" || n == "COALESCE") &&
                !e.args.empty())
                return isDate(*e.args[0]);
        }
        return false;
    case ExprKind::Binary:
        return (e.text == "+" && (isDate(*e.args[0]) != isDate(*e.args[1]))) ||
               (e.text == "-" && isDate(*e.args[0]) && !isDate(*e.args[1]));
    case ExprKind::Case:
        return e.args.size() >= 2 && isDate(*e.args[e.hasSubject ? 2 : 1]);
    default:
        return false;
    }
}

// The declared type of a column reference, from the tables in scope.
std::string Writer::columnType(const Expr& e) const
{
    if (e.kind != ExprKind::Column || e.name.parts.empty() || !h_.columns)
        return {};
    const std::string& col = e.name.parts.back();
    const std::string qualifier = e.name.parts.size() >= 2 ? e.name.parts[e.name.parts.size() - 2] : std::string();
    for (auto scope = scopes_.rbegin(); scope != scopes_.rend(); ++scope) {
        for (const Source& s : *scope) {
            if (s.physical.empty())
                continue;
            if (!qualifier.empty() && s.alias != qualifier)
                continue;
            for (const auto& [name, type] : columnsOf(s.physical))
                if (name == col)
                    return type;
        }
    }
    return {};
}

std::string Writer::resultType(const Expr& e) const
{
    if (isDate(e))
        return "DATE";
    if (e.kind == ExprKind::Call && e.name.parts.size() == 1) {
        auto f = functions().find(e.name.parts[0]);
        if (f != functions().end() && std::string_view(f->second.type) == "NUMBER")
            return "NUMBER";
    }
    if (isRownum(e))
        return "NUMBER";
    return {};
}

void Writer::args(const Expr& e, size_t from)
{
    for (size_t i = from; i < e.args.size(); ++i) {
        if (i > from)
            out += ", ";
        expr(*e.args[i]);
    }
}

void Writer::expr(const Expr& e)
{
    comments(e.comments);
    switch (e.kind) {
    case ExprKind::Number:
        out += e.text;
        break;
    case ExprKind::String:
        // The empty string is Null.
        out += e.text.empty() ? std::string("NULL") : quoteString(e.text);
        break;
    case ExprKind::Null:
        out += "NULL";
        break;
    case ExprKind::Parameter:
        // A bound empty text is Null too.
        out += "nullif(:";
        out += lower(e.text);
        out += ",'')";
        break;
    case ExprKind::Column:
        column(e);
        break;
    case ExprKind::Star:
        if (e.name.parts.empty()) {
            out += '*';
        } else {
            out += quoteIdentifier(e.name.parts.back());
            out += ".*";
        }
        break;
    case ExprKind::Call:
        call(e);
        break;
    case ExprKind::Unary:
        if (e.text == "-") {
            out += "ora_neg(";
            expr(*e.args[0]);
            out += ')';
        } else {
            expr(*e.args[0]);
        }
        break;
    case ExprKind::Binary:
        binary(e);
        break;
    case ExprKind::Not:
        out += "NOT (";
        expr(*e.args[0]);
        out += ')';
        break;
    case ExprKind::Case: {
        out += "CASE";
        size_t i = 0;
        if (e.hasSubject) {
            out += ' ';
            expr(*e.args[0]);
            i = 1;
        }
        const size_t end = e.args.size() - (e.hasElse ? 1 : 0);
        for (; i + 1 < end + 1 && i < end; i += 2) {
            out += " WHEN ";
            expr(*e.args[i]);
            out += " THEN ";
            expr(*e.args[i + 1]);
        }
        if (e.hasElse) {
            out += " ELSE ";
            expr(*e.args.back());
        }
        out += " END";
        break;
    }
    case ExprKind::Subquery:
        out += '(';
        query(*e.query);
        out += ')';
        break;
    case ExprKind::Exists:
        out += "EXISTS (";
        query(*e.query);
        out += ')';
        break;
    case ExprKind::In:
        out += '(';
        expr(*e.args[0]);
        out += e.negated ? " NOT IN (" : " IN (";
        if (e.query)
            query(*e.query);
        else
            args(e, 1);
        out += "))";
        break;
    case ExprKind::Between: {
        // Dates compared with texts: the texts are read as dates.
        const bool dates = isDate(*e.args[0]);
        out += '(';
        expr(*e.args[0]);
        out += e.negated ? " NOT BETWEEN " : " BETWEEN ";
        for (int k = 1; k <= 2; ++k) {
            if (k == 2)
                out += " AND ";
            const Expr& bound = *e.args[k];
            if (dates && (bound.kind == ExprKind::Parameter || bound.kind == ExprKind::String)) {
                out += "ora_date_in(";
                expr(bound);
                out += ')';
            } else {
                expr(bound);
            }
        }
        out += ')';
        break;
    }
    case ExprKind::Like:
        out += '(';
        expr(*e.args[0]);
        out += e.negated ? " NOT LIKE " : " LIKE ";
        expr(*e.args[1]);
        if (e.args.size() > 2) {
            out += " ESCAPE ";
            expr(*e.args[2]);
        }
        out += ')';
        break;
    case ExprKind::IsNull:
        out += '(';
        expr(*e.args[0]);
        out += e.negated ? " IS NOT NULL)" : " IS NULL)";
        break;
    case ExprKind::List:
        out += '(';
        args(e);
        out += ')';
        break;
    case ExprKind::Extract:
        if (e.text != "YEAR" && e.text != "MONTH" && e.text != "DAY" && e.text != "HOUR" && e.text != "MINUTE" &&
            e.text != "SECOND")
            fail("EXTRACT(" + e.text + ") is not supported");
        out += "ora_extract('" + e.text + "', ";
        expr(*e.args[0]);
        out += ')';
        break;
    case ExprKind::Cast:
        if (typeIsDate(e.text))
            out += "ora_to_date(";
        else if (typeIsNumber(e.text))
            out += "ora_to_number(";
        else if (typeIsText(e.text))
            out += "ora_to_char(";
        else
            fail("CAST to " + e.text + " is not supported");
        expr(*e.args[0]);
        out += ')';
        break;
    }
}

void Writer::binary(const Expr& e)
{
    const std::string& op = e.text;
    if (op == "AND" || op == "OR") {
        out += '(';
        expr(*e.args[0]);
        out += ' ';
        out += op;
        out += ' ';
        expr(*e.args[1]);
        out += ')';
        return;
    }
    if (op == "||") {
        // a || b || c: one call, NULL parts count as empty, an empty result is NULL.
        std::vector<const Expr*> parts;
        std::vector<const Expr*> stack{&e};
        while (!stack.empty()) {
            const Expr* x = stack.back();
            stack.pop_back();
            if (x->kind == ExprKind::Binary && x->text == "||" && (x == &e || !x->parenthesized)) {
                stack.push_back(x->args[1].get());
                stack.push_back(x->args[0].get());
            } else {
                parts.push_back(x);
            }
        }
        out += "ora_concat(";
        for (size_t i = 0; i < parts.size(); ++i) {
            if (i)
                out += ", ";
            expr(*parts[i]);
        }
        out += ')';
        return;
    }
    if (op == "+" || op == "-" || op == "*" || op == "/") {
        if (op != "/" && isNumeric(*e.args[0]) && isNumeric(*e.args[1])) {
            out += '(';
            expr(*e.args[0]);
            out += ' ';
            out += op;
            out += ' ';
            expr(*e.args[1]);
            out += ')';
            return;
        }
        out += op == "+" ? "ora_add(" : op == "-" ? "ora_sub(" : op == "*" ? "ora_mul(" : "ora_div(";
        expr(*e.args[0]);
        out += ", ";
        expr(*e.args[1]);
        out += ')';
        return;
    }
    // Comparisons. A ROWNUM left here is outside what the LIMIT rewrite understands.
    if (whereDepth_ > 0 && (containsRownum(*e.args[0]) || containsRownum(*e.args[1])))
        fail("ROWNUM is supported in WHERE only as ROWNUM <= n, ROWNUM < n or ROWNUM = 1 joined by AND");
    const bool leftDate = isDate(*e.args[0]);
    const bool rightDate = isDate(*e.args[1]);
    auto side = [&](const Expr& x, bool otherIsDate) {
        if (otherIsDate && (x.kind == ExprKind::Parameter || x.kind == ExprKind::String)) {
            out += "ora_date_in(";
            expr(x);
            out += ')';
        } else {
            expr(x);
        }
    };
    out += '(';
    side(*e.args[0], rightDate);
    out += ' ';
    out += op == "<>" ? "<>" : op;
    out += ' ';
    side(*e.args[1], leftDate);
    out += ')';
}

void Writer::column(const Expr& e)
{
    const Name& n = e.name;
    const size_t count = n.parts.size();
    if (count == 1 && !n.quoted[0]) {
        const std::string& p = n.parts[0];
        if (h_.variables && h_.variables->count(p)) {
            out += variableParameter(p);
            return;
        }
        if (isPseudoDate(n)) {
            out += "ora_sysdate()";
            return;
        }
        if (p == "USER") {
            out += "ora_user()";
            return;
        }
        if (p == "UID") {
            out += "ora_uid()";
            return;
        }
        if (p == "ROWNUM") {
            if (whereDepth_ > 0)
                fail("ROWNUM is supported in WHERE only as ROWNUM <= n, ROWNUM < n or ROWNUM = 1 joined by AND");
            out += "row_number() OVER ()";
            return;
        }
        if (p == "ROWID") {
            out += "rowid";
            return;
        }
        if (p == "LEVEL")
            fail("LEVEL (hierarchical queries) is not supported");
        if (h_.variables && (p == "TRUE" || p == "FALSE")) {
            out += p == "TRUE" ? "1" : "0";
            return;
        }
    }
    if (count >= 2 && (n.parts.back() == "NEXTVAL" || n.parts.back() == "CURRVAL") && !n.quoted.back()) {
        Name seq;
        seq.parts.assign(n.parts.begin(), n.parts.end() - 1);
        seq.quoted.assign(n.quoted.begin(), n.quoted.end() - 1);
        out += n.parts.back() == "NEXTVAL" ? "ora_nextval(" : "ora_currval(";
        out += quoteString(h_.objectName(seq));
        out += ')';
        return;
    }
    if (h_.packageFunction) {
        const std::string canonical = h_.packageFunction(n);
        if (!canonical.empty()) {
            out += "ora_call(" + quoteString(canonical) + ")";
            return;
        }
    }
    if (count > 3)
        fail("ORA-00904: \"" + n.joined() + "\": invalid identifier");
    if (count >= 2 && n.parts.back() == "ROWID") {
        out += quoteIdentifier(n.parts[count - 2]);
        out += ".rowid";
        return;
    }
    if (count >= 2) {
        out += quoteIdentifier(n.parts[count - 2]);
        out += '.';
    }
    out += quoteIdentifier(n.parts.back());
}

void Writer::over(const Over& o)
{
    out += " OVER (";
    if (!o.partitionBy.empty()) {
        out += "PARTITION BY ";
        for (size_t i = 0; i < o.partitionBy.size(); ++i) {
            if (i)
                out += ", ";
            expr(*o.partitionBy[i]);
        }
    }
    if (!o.orderBy.empty()) {
        if (!o.partitionBy.empty())
            out += ' ';
        orderBy(o.orderBy);
    }
    out += ')';
}

void Writer::call(const Expr& e)
{
    const Name& n = e.name;
    const size_t argc = e.args.size();
    if (n.parts.size() == 1 && !n.quoted[0]) {
        const std::string& f = n.parts[0];
        auto arity = [&](size_t lo, size_t hi) {
            if (argc < lo || argc > hi)
                fail("ORA-00909: invalid number of arguments (" + f + ")");
        };
        if (f == "NVL") {
            arity(2, 2);
            out += "coalesce(";
            args(e);
            out += ')';
            return;
        }
        if (f == "COALESCE") {
            arity(1, 1000);
            if (argc == 1) {
                expr(*e.args[0]);
                return;
            }
            out += "coalesce(";
            args(e);
            out += ')';
            return;
        }
        if (f == "NVL2") {
            arity(3, 3);
            out += "CASE WHEN ";
            expr(*e.args[0]);
            out += " IS NOT NULL THEN ";
            expr(*e.args[1]);
            out += " ELSE ";
            expr(*e.args[2]);
            out += " END";
            return;
        }
        if (f == "DECODE") {
            // DECODE matches NULL with NULL, as IS does.
            arity(3, 1000);
            out += "CASE";
            size_t i = 1;
            for (; i + 1 < argc; i += 2) {
                out += " WHEN ";
                expr(*e.args[0]);
                out += " IS ";
                expr(*e.args[i]);
                out += " THEN ";
                expr(*e.args[i + 1]);
            }
            if (i < argc) {
                out += " ELSE ";
                expr(*e.args[i]);
            }
            out += " END";
            return;
        }
        if (f == "GREATEST" || f == "LEAST") {
            arity(1, 1000);
            if (argc == 1) {
                expr(*e.args[0]);
                return;
            }
            out += f == "GREATEST" ? "max(" : "min(";
            args(e);
            out += ')';
            return;
        }
        auto found = functions().find(f);
        if (found != functions().end()) {
            const FunctionInfo& info = found->second;
            if (info.kind == Kind::Analytic && !e.over)
                fail("ORA-30484: missing OVER clause for " + f);
            if (f == "COUNT" && e.star) {
                out += "count(*)";
            } else {
                arity(static_cast<size_t>(info.minArgs), static_cast<size_t>(info.maxArgs));
                if (f == "COUNT" && argc == 0)
                    fail("ORA-00909: invalid number of arguments (COUNT)");
                out += info.sqlite;
                out += '(';
                if (e.distinct)
                    out += "DISTINCT ";
                // Oracle's third (NLS) argument of TO_CHAR/TO_DATE/TO_NUMBER is not used.
                const size_t used = (f == "TO_CHAR" || f == "TO_DATE" || f == "TO_NUMBER") ? std::min<size_t>(argc, 2) : argc;
                for (size_t i = 0; i < used; ++i) {
                    if (i)
                        out += ", ";
                    expr(*e.args[i]);
                }
                out += ')';
            }
            if (e.over)
                over(*e.over);
            return;
        }
        if (f == "SYSDATE" || f == "USER")
            fail("ORA-00904: \"" + f + "\": invalid identifier");
    }
    if (e.over)
        fail("analytic form of " + n.joined() + " is not supported");
    const std::string canonical = h_.packageFunction ? h_.packageFunction(n) : std::string();
    if (canonical.empty())
        fail("ORA-00904: \"" + n.joined() + "\": invalid identifier");
    out += "ora_call(" + quoteString(canonical);
    for (const auto& a : e.args) {
        out += ", ";
        expr(*a);
    }
    out += ')';
}

void Writer::orderBy(const std::vector<OrderItem>& items)
{
    out += "ORDER BY ";
    for (size_t i = 0; i < items.size(); ++i) {
        if (i)
            out += ", ";
        comments(items[i].comments);
        expr(*items[i].expr);
        // Oracle puts NULLs last in ascending order and first in descending order.
        out += items[i].descending ? " DESC" : " ASC";
        const std::string nulls = items[i].nulls.empty() ? (items[i].descending ? "FIRST" : "LAST") : items[i].nulls;
        out += " NULLS " + nulls;
    }
}

// ----------------------------------------------------------------- queries

void Writer::query(const Query& q, bool top)
{
    comments(q.comments);
    for (size_t i = 0; i < q.cores.size(); ++i) {
        if (i) {
            const std::string& op = q.operators[i - 1];
            out += op == "MINUS" ? " EXCEPT " : " " + op + " ";
        }
        const SelectCore& c = q.cores[i];
        const bool single = q.cores.size() == 1;
        if (c.parenthesized) {
            const Query& inner = *c.parenthesized;
            if (!single && inner.cores.size() == 1 && inner.orderBy.empty() && !inner.cores[0].parenthesized) {
                comments(c.comments);
                core(inner.cores[0], nullptr, top && i == 0);
            } else if (single) {
                comments(c.comments);
                if (q.orderBy.empty()) {
                    query(inner, top);
                } else {
                    out += "SELECT * FROM (";
                    query(inner, false);
                    out += ')';
                }
            } else {
                comments(c.comments);
                out += "SELECT * FROM (";
                query(inner, false);
                out += ')';
            }
            continue;
        }
        core(c, single ? &q.orderBy : nullptr, top && i == 0);
    }
    if (q.cores.size() > 1 && !q.orderBy.empty()) {
        out += ' ';
        orderBy(q.orderBy);
    }
    if (!q.trailingComments.empty()) {
        out += ' ';
        out += q.trailingComments;
    }
}

void Writer::selectItems(const SelectCore& c, bool top)
{
    for (size_t i = 0; i < c.items.size(); ++i) {
        const SelectItem& item = c.items[i];
        if (i)
            out += ", ";
        comments(item.comments);
        expr(*item.expr);
        // Oracle names unaliased columns after the column, in upper case.
        if (!item.alias.empty()) {
            out += " AS ";
            out += quoteIdentifier(item.alias);
        } else if (item.expr->kind == ExprKind::Column && !item.expr->name.parts.empty()) {
            out += " AS ";
            out += quoteIdentifier(item.expr->name.parts.back());
        }
        if (top) {
            if (item.expr->kind == ExprKind::Star)
                columnTypes.clear(), columnTypes.resize(0);
            columnTypes.push_back(resultType(*item.expr));
        }
    }
    if (top) {
        // With a '*' the positions are unknown: leave the typing to the engine.
        for (const SelectItem& item : c.items)
            if (item.expr->kind == ExprKind::Star)
                columnTypes.clear();
        bool any = false;
        for (const auto& t : columnTypes)
            any = any || !t.empty();
        if (!any)
            columnTypes.clear();
    }
}

void Writer::core(const SelectCore& c, const std::vector<OrderItem>* orderItems, bool top)
{
    comments(c.comments);
    // ROWNUM conditions of the WHERE become a LIMIT.
    std::vector<Expr*> conjuncts;
    if (c.where)
        flattenAnd(c.where.get(), conjuncts);
    std::string limit;
    std::vector<Expr*> rest;
    for (Expr* x : conjuncts) {
        if (x->kind == ExprKind::Binary && x->args.size() == 2) {
            const Expr* l = x->args[0].get();
            const Expr* r = x->args[1].get();
            std::string op = x->text;
            if (isRownum(*r) && !isRownum(*l)) {
                std::swap(l, r);
                op = op == "<" ? ">" : op == ">" ? "<" : op == "<=" ? ">=" : op == ">=" ? "<=" : op;
            }
            if (isRownum(*l) && !containsRownum(*r) && (op == "<=" || op == "<" || op == "=")) {
                Writer w(h_);
                w.scopes_ = scopes_;
                w.expr(*r);
                if (!limit.empty())
                    fail("more than one ROWNUM condition is not supported");
                if (op == "<=")
                    limit = w.out;
                else if (op == "<")
                    limit = "(" + w.out + ") - 1";
                else
                    limit = "CASE WHEN (" + w.out + ") = 1 THEN 1 ELSE 0 END";
                continue;
            }
        }
        rest.push_back(x);
    }
    bool aggregated = !c.groupBy.empty() || c.having;
    for (const SelectItem& item : c.items)
        aggregated = aggregated || hasAggregate(*item.expr);
    const bool wrapFrom = !limit.empty() && (aggregated || c.distinct);

    out += "SELECT ";
    if (c.distinct)
        out += "DISTINCT ";
    scopes_.emplace_back();
    // The FROM is read first so that the columns' tables are known; it is written after the items.
    std::string head = std::move(out);
    out.clear();
    bool anyOuter = false;
    std::vector<Expr*> remaining = rest;
    if (wrapFrom) {
        if (c.from.size() != 1 || c.from[0].kind != TableRef::Table)
            fail("ROWNUM with aggregates is supported over one table only");
        out += " FROM (SELECT * FROM ";
        tablePrimary(c.from[0]);
        if (!remaining.empty()) {
            out += " WHERE ";
            ++whereDepth_;
            for (size_t i = 0; i < remaining.size(); ++i) {
                if (i)
                    out += " AND ";
                expr(*remaining[i]);
            }
            --whereDepth_;
        }
        out += " LIMIT " + limit + ") AS " + quoteIdentifier(scopes_.back().back().alias);
        remaining.clear();
        limit.clear();
    } else if (!c.from.empty()) {
        fromList(c, remaining, anyOuter);
    }
    std::string from = std::move(out);
    out = std::move(head);
    selectItems(c, top);
    out += from;
    if (!remaining.empty()) {
        out += " WHERE ";
        ++whereDepth_;
        for (size_t i = 0; i < remaining.size(); ++i) {
            if (i)
                out += " AND ";
            expr(*remaining[i]);
        }
        --whereDepth_;
    }
    if (!c.groupBy.empty()) {
        out += " GROUP BY ";
        for (size_t i = 0; i < c.groupBy.size(); ++i) {
            if (i)
                out += ", ";
            expr(*c.groupBy[i]);
        }
    }
    if (c.having) {
        out += " HAVING ";
        expr(*c.having);
    }
    if (orderItems && !orderItems->empty()) {
        out += ' ';
        orderBy(*orderItems);
    }
    if (!limit.empty())
        out += " LIMIT " + limit;
    scopes_.pop_back();
}

void Writer::tablePrimary(const TableRef& ref, bool forWrite)
{
    comments(ref.comments);
    Source s;
    if (ref.kind == TableRef::Derived) {
        out += '(';
        query(*ref.query);
        out += ')';
        s.alias = ref.alias;
        s.derived = ref.query.get();
        if (!ref.alias.empty())
            out += " AS " + quoteIdentifier(ref.alias);
    } else if (isDual(ref.name) && !forWrite) {
        s.alias = ref.alias.empty() ? "DUAL" : ref.alias;
        out += "(SELECT 'X' AS \"DUMMY\") AS " + quoteIdentifier(s.alias);
    } else {
        s.physical = isDual(ref.name) ? std::string("ora_dual") : h_.tableName(ref.name);
        s.alias = ref.alias.empty() ? ref.name.parts.back() : ref.alias;
        out += quoteTable(s.physical);
        out += " AS ";
        out += quoteIdentifier(s.alias);
    }
    scopes_.back().push_back(std::move(s));
}

void Writer::tableRef(const TableRef& ref)
{
    if (ref.kind != TableRef::Join) {
        tablePrimary(ref);
        return;
    }
    tableRef(*ref.left);
    out += ref.joinType == "INNER" ? " JOIN " : " " + ref.joinType + " JOIN ";
    tableRef(*ref.right);
    if (ref.on) {
        out += " ON ";
        expr(*ref.on);
    } else if (!ref.usingColumns.empty()) {
        out += " USING (";
        for (size_t i = 0; i < ref.usingColumns.size(); ++i) {
            if (i)
                out += ", ";
            out += quoteIdentifier(ref.usingColumns[i]);
        }
        out += ')';
    }
}

// The FROM list; Oracle's (+) conditions move into LEFT JOIN ... ON.
void Writer::fromList(const SelectCore& c, std::vector<Expr*>& remaining, bool& anyOuter)
{
    // Which FROM item each alias names.
    auto aliasOf = [](const TableRef& t) -> std::string {
        if (!t.alias.empty())
            return t.alias;
        if (t.kind == TableRef::Table)
            return t.name.parts.back();
        return {};
    };
    std::map<std::string, size_t> byAlias;
    for (size_t i = 0; i < c.from.size(); ++i)
        byAlias[aliasOf(c.from[i])] = i;
    std::map<size_t, std::vector<Expr*>> joinConditions;
    std::vector<Expr*> kept;
    for (Expr* x : remaining) {
        std::set<std::string> outer;
        bool unqualified = false;
        outerQualifiers(*x, outer, unqualified);
        if (outer.empty() && !unqualified) {
            kept.push_back(x);
            continue;
        }
        if (unqualified)
            fail("outer join (+) on a column without its table's name or alias is not supported");
        if (outer.size() > 1)
            fail("ORA-01468: a predicate may reference only one outer-joined table");
        if (hasOr(*x))
            fail("ORA-01719: outer join operator (+) not allowed in operand of OR or IN");
        auto found = byAlias.find(*outer.begin());
        if (found == byAlias.end())
            fail("ORA-00904: \"" + *outer.begin() + "\": invalid identifier");
        joinConditions[found->second].push_back(x);
    }
    remaining = kept;
    out += " FROM ";
    if (joinConditions.empty()) {
        for (size_t i = 0; i < c.from.size(); ++i) {
            if (i)
                out += ", ";
            tableRef(c.from[i]);
        }
        return;
    }
    anyOuter = true;
    std::vector<bool> placed(c.from.size(), false);
    bool first = true;
    for (size_t i = 0; i < c.from.size(); ++i) {
        if (joinConditions.count(i))
            continue;
        if (!first)
            out += ", ";
        first = false;
        tableRef(c.from[i]);
        placed[i] = true;
    }
    // Outer tables after the tables their conditions name.
    size_t left = joinConditions.size();
    while (left > 0) {
        bool progress = false;
        for (auto& [index, conditions] : joinConditions) {
            if (placed[index])
                continue;
            std::set<std::string> names;
            for (Expr* x : conditions)
                qualifiers(*x, names);
            bool ready = true;
            for (const std::string& name : names) {
                auto f = byAlias.find(name);
                if (f != byAlias.end() && f->second != index && !placed[f->second])
                    ready = false;
            }
            if (!ready)
                continue;
            if (first)
                fail("outer join (+) where every table is outer-joined is not supported");
            out += " LEFT JOIN ";
            tableRef(c.from[index]);
            out += " ON ";
            for (size_t k = 0; k < conditions.size(); ++k) {
                if (k)
                    out += " AND ";
                expr(*conditions[k]);
            }
            placed[index] = true;
            --left;
            progress = true;
        }
        if (!progress)
            fail("ORA-01416: two tables cannot be outer-joined to each other");
    }
}

// ------------------------------------------------------------- statements

void Writer::valueFor(const std::string& type, const Expr& value)
{
    // The engine stores what it is given: texts bound for dates and numbers are
    // converted under the session's NLS settings, as Oracle converts them.
    if (value.kind == ExprKind::Null || (value.kind == ExprKind::String && value.text.empty())) {
        out += "NULL";
        return;
    }
    const char* conversion = nullptr;
    if (typeIsDate(type) && !isDate(value))
        conversion = "ora_date_in(";
    else if (typeIsNumber(type) && value.kind != ExprKind::Number && !isNumeric(value))
        conversion = "ora_number_in(";
    else if (typeIsText(type) && value.kind != ExprKind::String)
        conversion = "ora_text_in(";
    if (conversion) {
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
        const auto cols = columnsOf(table);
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
        if (!st.columns.empty()) {
            out += " (";
            for (size_t i = 0; i < st.columns.size(); ++i) {
                if (i)
                    out += ", ";
                out += quoteIdentifier(st.columns[i]);
            }
            out += ')';
        }
        if (st.query) {
            out += ' ';
            query(*st.query);
        } else {
            if (!names.empty() && names.size() != st.values.size())
                fail(names.size() > st.values.size() ? "ORA-00947: not enough values" : "ORA-00913: too many values");
            out += " VALUES (";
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
        scopes_.emplace_back();
        out += "UPDATE ";
        TableRef target;
        target.name = st.table;
        target.alias = st.alias;
        tablePrimary(target, true);
        const auto cols = columnsOf(scopes_.back().back().physical);
        out += " SET ";
        for (size_t i = 0; i < st.set.size(); ++i) {
            if (i)
                out += ", ";
            const std::string& col = st.set[i].column.parts.back();
            out += quoteIdentifier(col) + " = ";
            std::string type;
            for (const auto& [n, t] : cols)
                if (n == col)
                    type = t;
            valueFor(type, *st.set[i].value);
        }
        if (st.where) {
            out += " WHERE ";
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
        out += "DELETE FROM " + quoteTable(h_.tableName(st.table));
        break;
    case StatementKind::CreateTable: {
        const Name& n = st.table;
        out += st.ifNotExists ? "CREATE TABLE IF NOT EXISTS " : "CREATE TABLE ";
        out += quoteTable(h_.objectName(n));
        if (st.query) {
            out += " AS ";
            query(*st.query);
            break;
        }
        out += " (";
        scopes_.emplace_back();
        auto constraint = [&](const Constraint& c, bool table) {
            switch (c.kind) {
            case Constraint::NotNull:
                out += " NOT NULL";
                break;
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
            for (size_t p; (p = type.find("(*")) != std::string::npos;)
                type.replace(p, 2, "(38");
            out += quoteIdentifier(col.name) + " " + type;
            if (col.defaultValue) {
                out += " DEFAULT (";
                expr(*col.defaultValue);
                out += ')';
            }
            for (const Constraint& c : col.constraints)
                constraint(c, false);
        }
        for (const Constraint& c : st.tableConstraints) {
            out += ", ";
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
            tableName.quoted.insert(tableName.quoted.begin(), false);
        }
        const std::string table = h_.tableName(tableName);
        Name index = st.objectName;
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
            out += quoteIdentifier(c.substr(0, space));
            if (space != std::string::npos)
                out += c.substr(space);
        }
        out += ')';
        break;
    }
    case StatementKind::Drop: {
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
    if (!st.trailingComments.empty()) {
        out += ' ';
        out += st.trailingComments;
    }
}

} // namespace

Written writeStatement(const Statement& statement, const WriterHooks& hooks)
{
    Writer w(hooks);
    w.statement(statement);
    Written result;
    result.sql = std::move(w.out);
    result.returnsRows = statement.kind == StatementKind::Select;
    result.columnTypes = std::move(w.columnTypes);
    return result;
}

std::string writeExpression(const Expr& expression, const WriterHooks& hooks)
{
    Writer w(hooks);
    w.expr(expression);
    return std::move(w.out);
}

} // namespace torka::db::oracle
