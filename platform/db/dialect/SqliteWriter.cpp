#include "platform/db/dialect/SqliteWriter.h"
#include "platform/db/dialect/SqliteWriterPrivate.h"

#include <cctype>

namespace torka::db::oracle {

std::string physicalName(std::string_view schema, std::string_view object)
{
    return lowerAscii(schema) + "__" + lowerAscii(object);
}

std::string quoteIdentifier(std::string_view name) { return quotedName(name); }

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
        out += isAsciiLetter(static_cast<unsigned char>(c)) || isAsciiDigit(static_cast<unsigned char>(c)) ? lowerAscii(c) : '_';
    return out;
}

namespace writing {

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
        // The texts of the group joined by commas.
        {"WM_CONCAT", {"group_concat", 1, 1, Kind::Aggregate, "VARCHAR2"}},
        // Written by the writer itself (its order keys); listed here as an aggregate.
        {"LISTAGG", {"ora_listagg", 1, 1000, Kind::Aggregate, "VARCHAR2"}},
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

} // namespace writing

Written writeStatement(const Statement& statement, const WriterHooks& hooks)
{
    writing::Writer w(hooks);
    w.statement(statement);
    Written result;
    result.sql = std::move(w.out);
    result.returnsRows = statement.kind == StatementKind::Select;
    result.columnTypes = std::move(w.columnTypes);
    return result;
}

std::string writeExpression(const Expr& expression, const WriterHooks& hooks)
{
    writing::Writer w(hooks);
    w.expr(expression);
    return std::move(w.out);
}

} // namespace torka::db::oracle
