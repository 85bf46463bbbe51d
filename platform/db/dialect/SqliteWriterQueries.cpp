// Queries: SELECT cores, select lists, FROM lists with (+) joins, ROWNUM, ORDER BY,
// totals over the whole row set.
#include "platform/db/dialect/SqliteWriter.h"
#include "platform/db/dialect/SqliteWriterPrivate.h"

#include <algorithm>
#include <cctype>

namespace torka::db::oracle::writing {

// Writes whole queries: the members of a UNION or MINUS, each with its select list, FROM,
// conditions, grouping and order. query() sends plain members to core(), which writes the FROM
// into a buffer first, because that fills scopes_ with the tables by which the select list's
// column types are found. ROWNUM tests of the WHERE become a LIMIT, and fromList() turns (+)
// conditions into LEFT JOINs. A window total over one derived table goes to wholeSetTotal(), which
// calls query() again with the columns to keep. The top query also leaves its column types in
// columnTypes.
void Writer::query(const Query& q, bool top, const std::vector<size_t>* keep)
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
            // SQLite takes no brackets round a member of a compound. A member of one SELECT
            // without ORDER BY loses them; one that is itself a compound or has an order is read
            // through SELECT * FROM (...), so that its operators and order stay inside.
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
        // A lone SELECT writes its own ORDER BY, while that of a compound sorts the combined rows
        // and comes once, after the last member. Column types are taken from the first member
        // alone. The bracketed forms above ignore keep; plainRowSet() refuses them before a keep
        // is passed.
        core(c, single ? &q.orderBy : nullptr, top && i == 0, keep);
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

void Writer::selectItems(const SelectCore& c, bool top, const std::vector<size_t>* keep)
{
    // No column is needed, as for COUNT(1), but a SELECT must have something to select and its
    // rows are still to be counted.
    if (keep && keep->empty())
        out += '1';
    for (size_t i = 0; i < c.items.size(); ++i) {
        if (keep && std::find(keep->begin(), keep->end(), i) == keep->end())
            continue;
        const SelectItem& item = c.items[i];
        // keep must be in ascending order, since its front is taken as the first item written.
        // With keep {2, 4} item 2 gets no comma and item 4 does.
        if (i && (!keep || i != keep->front()))
            out += ", ";
        comments(item.comments);
        // wholeSetTotal() has written the item itself when it returns true and has left out
        // untouched when it returns false, so the item is written once either way.
        if (!wholeSetTotal(c, *item.expr))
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
        // Each type stands at its item's position, empty where unknown. A list of nothing but
        // empty entries is cleared, so that it reads as no types at all.
        bool any = false;
        for (const auto& t : columnTypes)
            any = any || !t.empty();
        if (!any)
            columnTypes.clear();
    }
}

void Writer::core(const SelectCore& c, const std::vector<OrderItem>* orderItems, bool top,
                  const std::vector<size_t>* keep)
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
            // Puts ROWNUM on the left and turns the operator round: 10 >= ROWNUM becomes ROWNUM <=
            // 10.
            if (isRownum(*r) && !isRownum(*l)) {
                std::swap(l, r);
                op = op == "<" ? ">" : op == ">" ? "<" : op == "<=" ? ">=" : op == ">=" ? "<=" : op;
            }
            if (isRownum(*l) && !containsRownum(*r) && (op == "<=" || op == "<" || op == "=")) {
                // A second writer lets the bound's text be held back without touching out. It gets
                // a copy of the outer scopes; this SELECT's own scope is not entered yet.
                Writer w(h_);
                w.scopes_ = scopes_;
                w.expr(*r);
                if (!limit.empty())
                    fail("more than one ROWNUM condition is not supported");
                // ROWNUM < 5 becomes (5) - 1, four rows. ROWNUM = 1 gives one row and ROWNUM = 2
                // none, because Oracle gives out the number 2 only after a row has been accepted
                // as 1.
                if (op == "<=")
                    limit = w.out;
                else if (op == "<")
                    limit = "(" + w.out + ") - 1";
                else
                    limit = "CASE WHEN (" + w.out + ") = 1 THEN 1 ELSE 0 END";
                continue;
            }
        }
        // A ROWNUM test of another form, such as ROWNUM > 5, also lands here and is refused by
        // binary() when the WHERE is written.
        rest.push_back(x);
    }
    bool aggregated = !c.groupBy.empty() || c.having;
    for (const SelectItem& item : c.items)
        aggregated = aggregated || hasAggregate(*item.expr);
    // Oracle counts ROWNUM before it groups or removes duplicates, while SQLite applies LIMIT
    // afterwards. SELECT COUNT(*) FROM T WHERE ROWNUM <= 5 would count the whole table, so the
    // limit is put on the rows inside a subquery in the FROM.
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
        // The subquery takes over the table's alias, so names qualified with it still resolve.
        // Several tables would have to share that one alias.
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
        // Both are already inside the subquery; emptying them keeps them from being written a
        // second time after the FROM.
        remaining.clear();
        limit.clear();
    } else if (!c.from.empty()) {
        fromList(c, remaining, anyOuter);
    }
    std::string from = std::move(out);
    out = std::move(head);
    selectItems(c, top, keep);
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
    // The scope lasts through the ORDER BY, whose columns need their types too, and must be gone
    // before the next member or the rest of the outer query is written.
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
        // DUAL through a link is the same row, once the link is known to exist.
        if (!ref.name.link.empty())
            h_.objectName(ref.name);
        s.alias = ref.alias.empty() ? "DUAL" : ref.alias;
        out += "(SELECT 'X' AS \"DUMMY\") AS " + quoteIdentifier(s.alias);
    } else {
        s.physical = isDual(ref.name) ? std::string("ora_dual") : h_.tableName(ref.name);
        s.alias = ref.alias.empty() ? ref.name.parts.back() : ref.alias;
        out += quoteTable(s.physical);
        out += " AS ";
        out += quoteIdentifier(s.alias);
    }
    // Entered after the text is written, so a derived table's own query does not find itself as a
    // source. The caller must have opened a scope.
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
        ++onDepth_;
        expr(*ref.on);
        --onDepth_;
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
        // Filed under the table that carries the (+), so B.KIND(+) = 'X' goes into the ON of B
        // even though it names no other table. Left in the WHERE, it would throw away the rows of
        // the other tables that have no match in B.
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
    // Each pass places at least one table or fails, so the loop ends. With FROM C, B, A WHERE A.ID
    // = B.ID(+) AND B.K = C.K(+), A is written above; the first pass finds C waiting for B and
    // places B, the second places C.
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
            // Commas and LEFT JOIN bind alike in SQLite, from left to right, so the ON may name
            // any table written before it.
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
        // Nothing could be placed, so the tables left wait for each other, as in A.X = B.X(+) AND
        // B.Y = A.Y(+).
        if (!progress)
            fail("ORA-01416: two tables cannot be outer-joined to each other");
    }
}

// Totals over the whole row set: COUNT/SUM/MIN/MAX/AVG(...) OVER () of a query
// that reads one derived table (SELECT V.*, COUNT(1) OVER () FROM (...) V).
// The engine would copy every row, all its columns, into a sorter to count
// them; the same figure comes from one scalar subquery over the derived
// table's own members, reading only the columns the total needs. The engine
// runs an uncorrelated scalar subquery once per execution.
namespace {

bool isTotal(const Expr& e)
{
    if (e.kind != ExprKind::Call || !e.over || !e.over->partitionBy.empty() || !e.over->orderBy.empty())
        return false;
    if (e.name.parts.size() != 1 || e.name.quoted[0])
        return false;
    const std::string& f = e.name.parts[0];
    return f == "COUNT" || f == "SUM" || f == "MIN" || f == "MAX" || f == "AVG";
}

// The members of the derived table must yield exactly the rows the window
// would see: no DISTINCT, grouping, ROWNUM or ORDER BY, joined by UNION ALL.
bool plainRowSet(const Query& q)
{
    if (!q.orderBy.empty() || q.forUpdate)
        return false;
    for (const std::string& op : q.operators)
        if (op != "UNION ALL")
            return false;
    for (const SelectCore& m : q.cores) {
        if (m.parenthesized || m.distinct || !m.groupBy.empty() || m.having || !m.into.empty())
            return false;
        if (m.where && containsRownum(*m.where))
            return false;
        // A star would shift the positions that argumentColumns() hands out, and an aggregate
        // without grouping would fold the member's rows into one.
        for (const SelectItem& item : m.items)
            if (item.expr->kind == ExprKind::Star || hasAggregate(*item.expr) || containsRownum(*item.expr))
                return false;
        if (m.items.size() != q.cores[0].items.size())
            return false;
    }
    return !q.cores.empty();
}

std::string itemName(const SelectItem& item)
{
    if (!item.alias.empty())
        return item.alias;
    if (item.expr->kind == ExprKind::Column && !item.expr->name.parts.empty())
        return item.expr->name.parts.back();
    return {};
}

// The position of the derived table's column that an argument names; false
// when the argument is anything but a column of it or a literal.
bool argumentColumns(const Expr& a, const TableRef& derived, std::vector<size_t>& keep)
{
    if (a.kind == ExprKind::Number || a.kind == ExprKind::String || a.kind == ExprKind::Null)
        return true;
    if (a.kind != ExprKind::Column)
        return false;
    const Name& n = a.name;
    if (n.parts.size() == 2) {
        if (derived.alias.empty() || n.parts[0] != derived.alias)
            return false;
    } else if (n.parts.size() != 1) {
        return false;
    }
    // The first member names the columns of a compound. The position found holds for the others
    // too, because plainRowSet() has checked that they have as many items.
    const std::vector<SelectItem>& items = derived.query->cores[0].items;
    size_t found = items.size();
    for (size_t i = 0; i < items.size(); ++i) {
        if (itemName(items[i]) != n.parts.back())
            continue;
        if (found != items.size())
            return false;  // ambiguous: let the engine say so
        found = i;
    }
    if (found == items.size())
        return false;
    keep.push_back(found);
    return true;
}

} // namespace

bool Writer::wholeSetTotal(const SelectCore& c, const Expr& e)
{
    if (!isTotal(e) || e.distinct)
        return false;
    // The window counts the rows of the FROM after the WHERE: with no WHERE,
    // grouping or DISTINCT of its own, those are the derived table's rows.
    if (c.from.size() != 1 || c.from[0].kind != TableRef::Derived || c.where || c.distinct ||
        !c.groupBy.empty() || c.having)
        return false;
    // An ordinary aggregate beside the total would fold the rows before the window sees them.
    for (const SelectItem& item : c.items)
        if (hasAggregate(*item.expr))
            return false;
    const TableRef& derived = c.from[0];
    if (!plainRowSet(*derived.query))
        return false;
    std::vector<size_t> keep;
    for (const auto& a : e.args)
        if (!argumentColumns(*a, derived, keep))
            return false;
    // selectItems() takes the front as the first item it writes, so the positions must be sorted;
    // a column named twice is read once.
    std::sort(keep.begin(), keep.end());
    keep.erase(std::unique(keep.begin(), keep.end()), keep.end());

    out += "(SELECT ";
    // SELECT V.*, SUM(V.B) OVER () FROM (SELECT A, B FROM T) V keeps position 1, so the total
    // becomes a sum of V.B over a subquery that selects B alone. The flag is up just for call(),
    // whose arguments are columns and literals here, so no other window loses its OVER.
    withoutOver_ = true;
    call(e);
    withoutOver_ = false;
    out += " FROM (";
    query(*derived.query, false, &keep);
    out += ')';
    if (!derived.alias.empty())
        out += " AS " + quoteIdentifier(derived.alias);
    out += ')';
    return true;
}

} // namespace torka::db::oracle::writing
