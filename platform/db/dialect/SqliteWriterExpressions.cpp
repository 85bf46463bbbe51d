// Expressions: operators with Oracle semantics, columns, function calls, analytic clauses.
#include "platform/db/dialect/SqliteWriter.h"
#include "platform/db/dialect/SqliteWriterPrivate.h"

#include <algorithm>
#include <cctype>

namespace torka::db::oracle::writing {

// Turns a parsed Oracle expression tree into SQLite text, appended to out. expr() picks the form
// by node kind and hands operators to binary(), names to column() and function calls to call(),
// which come back to expr() for their operands. Before choosing a form they ask the type tests,
// which look names up in scopes_, so the tables of the FROM must be entered there first.
// whereDepth_ and onDepth_ tell which clause is being written, which changes how ROWNUM and short
// IN lists come out. A form that is refused ends in fail(), which throws.
bool Writer::isNumeric(const Expr& e) const
{
    // A true answer lets binary() use SQLite's own operator instead of an ora_ function, so a
    // doubtful case has to answer false: a bind parameter and a text both do.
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
        // Apart from ROWNUM, a column counts when its declared type begins with INTEGER. A
        // NUMBER(15,2) column does not, nor does one of unknown type, such as a column of a
        // derived table.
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
        // A date plus a number is a date, whichever side the date is on, and so is a date minus a
        // number. The difference of two dates is a number of days, so D1 - D2 answers false and D1
        // - 7 true.
        return (e.text == "+" && (isDate(*e.args[0]) != isDate(*e.args[1]))) ||
               (e.text == "-" && isDate(*e.args[0]) && !isDate(*e.args[1]));
    case ExprKind::Case:
        // The first THEN stands for the whole CASE. It is args[1] in the order WHEN, THEN, or
        // args[2] when a subject comes before them.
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
    // The table part is the one just before the column, so S.EMP.SAL looks for the alias EMP and
    // the schema plays no part.
    const std::string qualifier = e.name.parts.size() >= 2 ? e.name.parts[e.name.parts.size() - 2] : std::string();
    // Innermost query first, so that a name in a subquery finds its own tables before those of the
    // query around it. Without a qualifier the first table that has the column wins.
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

namespace {

// The decimals of a declared number type ("NUMBER(15,2)": 2); -1 when it gives none.
int declaredScale(const std::string& type)
{
    if (!typeIsNumber(type))
        return -1;
    const size_t comma = type.find(',');
    const size_t close = type.find(')', comma == std::string::npos ? 0 : comma);
    // NUMBER(10) has no comma and gives -1, not 0, and so does an empty part as in NUMBER(15,).
    // For NUMBER(15,2) the loop below reads the one character between the comma and the bracket.
    if (comma == std::string::npos || close == std::string::npos || close <= comma + 1)
        return -1;
    int scale = 0;
    for (size_t i = comma + 1; i < close; ++i) {
        const char c = type[i];
        if (c == ' ')
            continue;
        if (c < '0' || c > '9')
            return -1;
        scale = scale * 10 + (c - '0');
    }
    return scale;
}

} // namespace

// The declared number type with decimals an expression keeps: a column's own, a CAST's, and
// what SUM, MIN, MAX, ABS, NVL, COALESCE, DECODE, a sign, a sum, a difference or a CASE of such
// keep of it (number literals and Nulls taking no part). Empty when the operands' decimals
// differ or are unknown: a product or a quotient has no decimals of its own.
std::string Writer::keptNumberType(const Expr& e, int depth) const
{
    if (depth > 32)
        return {};
    // One operand of unknown type empties the whole result, since its decimals could differ. For
    // NUMBER(15,2) + NUMBER(10,2) the scales agree and the first operand's type is returned;
    // NUMBER(15,2) + NUMBER(10,3) gives an empty string. If all operands are literals, kept stays
    // empty.
    const auto agreeing = [&](const auto& operands) -> std::string {
        std::string kept;
        for (const Expr* operand : operands) {
            if (operand->kind == ExprKind::Number || operand->kind == ExprKind::Null)
                continue;
            std::string type = keptNumberType(*operand, depth + 1);
            if (type.empty() || (!kept.empty() && declaredScale(type) != declaredScale(kept)))
                return {};
            if (kept.empty())
                kept = std::move(type);
        }
        return kept;
    };
    switch (e.kind) {
    case ExprKind::Column: {
        std::string type = columnType(e);
        // Scale 0 is turned away as well as -1: a whole number has no decimals to keep.
        return declaredScale(type) > 0 ? type : std::string();
    }
    case ExprKind::Cast:
        return declaredScale(e.text) > 0 ? e.text : std::string();
    case ExprKind::Unary:
        return (e.text == "-" || e.text == "+") ? keptNumberType(*e.args[0], depth + 1) : std::string();
    case ExprKind::Binary:
        if (e.text != "+" && e.text != "-")
            return {};
        return agreeing(std::vector<const Expr*>{e.args[0].get(), e.args[1].get()});
    case ExprKind::Call: {
        if (e.name.parts.size() != 1 || e.star || e.args.empty())
            return {};
        const std::string& n = e.name.parts[0];
        if ((n == "SUM" || n == "MIN" || n == "MAX" || n == "ABS") && e.args.size() == 1)
            return keptNumberType(*e.args[0], depth + 1);
        std::vector<const Expr*> operands;
        if (n == "NVL" || n == "COALESCE") {
            for (const auto& a : e.args)
                operands.push_back(a.get());
            return agreeing(operands);
        }
        if (n == "DECODE" && e.args.size() >= 3) {
            // DECODE(subject, search, result, ..., [default])
            for (size_t i = 2; i < e.args.size(); i += 2)
                operands.push_back(e.args[i].get());
            // An even count means there is a default. With six arguments the results are at 2 and
            // 4 and the default at 5; with five, the results at 2 and 4 are all there is.
            if (e.args.size() % 2 == 0)
                operands.push_back(e.args.back().get());
            return agreeing(operands);
        }
        return {};
    }
    case ExprKind::Case: {
        // args: [subject], when, then, ..., [else]
        std::vector<const Expr*> results;
        const size_t first = e.hasSubject ? 1 : 0;
        const size_t pairsEnd = e.args.size() - (e.hasElse ? 1 : 0);
        for (size_t i = first + 1; i < pairsEnd; i += 2)
            results.push_back(e.args[i].get());
        if (e.hasElse)
            results.push_back(e.args.back().get());
        return agreeing(results);
    }
    default:
        return {};
    }
}

std::string Writer::resultType(const Expr& e) const
{
    // Tried from the most exact answer down: date, number type with its decimals, then plain
    // NUMBER from the function table. ABS of a NUMBER(15,2) column thus gives NUMBER(15,2) before
    // the table is asked. An empty answer means the type is not known here.
    if (isDate(e))
        return "DATE";
    if (std::string kept = keptNumberType(e, 0); !kept.empty())
        return kept;
    if (e.kind == ExprKind::Call && e.name.parts.size() == 1) {
        auto f = functions().find(e.name.parts[0]);
        if (f != functions().end() && std::string_view(f->second.type) == "NUMBER")
            return "NUMBER";
    }
    if (isRownum(e))
        return "NUMBER";
    return {};
}

// TRUNC(d) of a date, to the day (no unit given).
bool Writer::isTruncatedDate(const Expr& e) const
{
    // TRUNC with a unit such as 'MM' has two arguments and answers false, because binary() drops
    // the TRUNC and passes the bare date to ora_days_between(), which would lose the unit.
    return e.kind == ExprKind::Call && e.name.parts.size() == 1 && !e.name.quoted[0] && e.name.parts[0] == "TRUNC" &&
           e.args.size() == 1 && !e.over && !e.distinct && isDate(*e.args[0]);
}

// x IN (literals) in a select list or a condition of its own (CASE WHEN): written
// as x = a OR x = b ... when x is a column of a table and the list is short. Two or
// fewer are compared by the engine itself; a WHERE or a join's ON keeps the list,
// which can pick an index. Only a table's column is repeated: a sequence's NEXTVAL,
// ROWNUM or a package function named without parentheses is also a name, and would
// be evaluated once per literal.
bool Writer::writesInAsComparisons(const Expr& e) const
{
    // args[0] is the tested column, so 4 to 9 arguments mean three to eight literals.
    if (whereDepth_ > 0 || onDepth_ > 0 || e.negated || e.query || e.args.size() < 4 || e.args.size() > 9)
        return false;
    if (e.args[0]->kind != ExprKind::Column || e.args[0]->outerJoin || columnType(*e.args[0]).empty())
        return false;
    // An empty text among the literals is written as NULL, and x = NULL inside the OR chain gives
    // the same unknown result as a NULL in an IN list.
    for (size_t k = 1; k < e.args.size(); ++k)
        if (e.args[k]->kind != ExprKind::Number && e.args[k]->kind != ExprKind::String)
            return false;
    return true;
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
        out += e.text.empty() ? std::string("NULL") : quotedLiteral(e.text);
        break;
    case ExprKind::Null:
        out += "NULL";
        break;
    case ExprKind::Parameter:
        // A bound empty text is Null too.
        out += "nullif(:";
        // The name is written in lower case, so :DeptNo becomes :deptno and must be bound under
        // that name; SQLite tells parameter names apart by case.
        out += lowerAscii(e.text);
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
        // end leaves out the ELSE. For CASE X WHEN 1 THEN 'a' ELSE 'b' END args holds X, 1, 'a',
        // 'b': i starts at 1 and end is 3, so one pair is written and args.back() is the ELSE.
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
        if (writesInAsComparisons(e)) {
            // A column against a few literals, outside a WHERE: the engine would fill
            // a table with the literals once and look each row's value up in it, where
            // the comparisons one after the other cost a fraction of that lookup.
            out += '(';
            for (size_t k = 1; k < e.args.size(); ++k) {
                if (k > 1)
                    out += " OR ";
                out += '(';
                expr(*e.args[0]);
                out += " = ";
                expr(*e.args[k]);
                out += ')';
            }
            out += ')';
            break;
        }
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
            // A column or a computed bound is written as it is. HIRED BETWEEN :a AND SYSDATE, with
            // HIRED a date, gets the bounds ora_date_in(nullif(:a,'')) and ora_sysdate().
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
        // The type's family picks the function; its length and decimals are not written. For
        // CAST(X AS NUMBER(10,2)) the decimals are reported through keptNumberType(), which reads
        // them from the same text.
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
    // Brackets go round each pair, so the grouping of the tree holds whatever the precedence of
    // the operators: A OR B AND C is written (A OR (B AND C)).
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
        // The right operand is pushed first, so the left one comes off first and the parts keep
        // their order. A || B || C gives ora_concat(A, B, C), while A || (B || C), bracketed in
        // the source, gives ora_concat(A, ora_concat(B, C)).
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
        // Division stays out because SQLite divides integers to an integer: 1 / 2 would be 0 where
        // Oracle gives 0.5. If either operand is not known to be numeric, the ora_ functions
        // further down take over.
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
        // TRUNC(A) - TRUNC(B) becomes ora_days_between(A, B), with the argument of each TRUNC
        // passed on. Both sides must be truncated; otherwise the time of day is part of the
        // difference and ora_sub() is used.
        if (op == "-" && isTruncatedDate(*e.args[0]) && isTruncatedDate(*e.args[1])) {
            out += "ora_days_between(";
            expr(*e.args[0]->args[0]);
            out += ", ";
            expr(*e.args[1]->args[0]);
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
    // Each side looks at the other one. HIRED = :d turns :d into ora_date_in(nullif(:d,'')) when
    // HIRED is a date, while two texts compared with each other stay texts.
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
    // Bare names are tried in a fixed order, so a variable of the caller hides a pseudo-column of
    // the same name. A quoted name skips this block: "SYSDATE" in quotes is not the current date.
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
            // SQLite allows no window function in a WHERE, so the row_number() written below
            // cannot stand in for ROWNUM there.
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
        // The name without its last part is the sequence. S.SEQ.NEXTVAL asks the hook for S.SEQ,
        // with its link, and the answer is passed to the function as a text.
        seq.parts.assign(n.parts.begin(), n.parts.end() - 1);
        seq.quoted.assign(n.quoted.begin(), n.quoted.end() - 1);
        seq.link = n.link;
        out += n.parts.back() == "NEXTVAL" ? "ora_nextval(" : "ora_currval(";
        out += quotedLiteral(h_.objectName(seq));
        out += ')';
        return;
    }
    if (h_.packageFunction) {
        // A package function without parentheses looks just like a column, so the hook is asked
        // before the name is taken for one. An empty answer sends the name on to be written as a
        // column.
        const std::string canonical = h_.packageFunction(n);
        if (!canonical.empty()) {
            out += "ora_call(" + quotedLiteral(canonical) + ")";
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
        // The schema is dropped, so S.EMP.SAL becomes "EMP"."SAL". That matches the FROM, where
        // tablePrimary() gives a table without an alias the last part of its name as one.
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
    // Functions that need a form of their own come first, then those in functions(), then package
    // functions. The order matters, as each branch returns. A quoted name goes straight to the
    // package functions.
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
            // i walks the pairs of search and result; an argument left over is the default. For
            // DECODE(A, 1, 'x', 'y') argc is 4: the pair at 1 and 2 is written, i becomes 3 and
            // args[3] is the ELSE. Without a default there is no ELSE and the CASE gives NULL.
            size_t i = 1;
            for (; i + 1 < argc; i += 2) {
                out += " WHEN ";
                // The subject is written again for each search value, because CASE with a subject
                // compares by = and would not match NULL with NULL.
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
        if (f == "LISTAGG") {
            // The group's texts in the order asked, by an aggregate of the connection (the
            // ORDER BY inside group_concat needs a newer SQLite).
            if (e.text.rfind("WITHIN:", 0) != 0)
                fail("ORA-02000: missing WITHIN keyword");
            if (e.over)
                fail("analytic form of LISTAGG is not supported");
            out += "ora_listagg(";
            expr(*e.args[0]);
            out += ", ";
            expr(*e.args[1]);
            // What follows the seven characters of WITHIN: goes to the aggregate as a text, ahead
            // of the arguments from the third on.
            out += ", " + quotedLiteral(e.text.substr(7));
            for (size_t i = 2; i < argc; ++i) {
                out += ", ";
                expr(*e.args[i]);
            }
            out += ')';
            return;
        }
        if (f == "GREATEST" || f == "LEAST") {
            arity(1, 1000);
            // With one argument SQLite's max() and min() are aggregates and would fold the rows
            // into one, so the argument is written bare. With two or more they are plain
            // functions, and a NULL among the arguments gives NULL, as in Oracle.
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
            // withoutOver_ is set by wholeSetTotal(), which writes a window total as an ordinary
            // aggregate in a subquery of its own.
            if (e.over && !withoutOver_)
                over(*e.over);
            return;
        }
        if (f == "SYSDATE" || f == "USER")
            fail("ORA-00904: \"" + f + "\": invalid identifier");
    }
    // What is left can be a package function alone. Its ora_call() is written without a window, so
    // an OVER is refused here instead of being lost.
    if (e.over)
        fail("analytic form of " + n.joined() + " is not supported");
    const std::string canonical = h_.packageFunction ? h_.packageFunction(n) : std::string();
    if (canonical.empty())
        fail("ORA-00904: \"" + n.joined() + "\": invalid identifier");
    out += "ora_call(" + quotedLiteral(canonical);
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
        // SQLite by itself sorts NULL as the smallest value, the opposite of Oracle, so the
        // placement is written out for each item. ORDER BY A DESC becomes "A" DESC NULLS FIRST,
        // and a placement given in the source wins.
        const std::string nulls = items[i].nulls.empty() ? (items[i].descending ? "FIRST" : "LAST") : items[i].nulls;
        out += " NULLS " + nulls;
    }
}

} // namespace torka::db::oracle::writing
