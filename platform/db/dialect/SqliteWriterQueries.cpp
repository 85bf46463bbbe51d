// Queries: SELECT cores, select lists, FROM lists with (+) joins, ROWNUM, ORDER BY.
#include "platform/db/dialect/SqliteWriterPrivate.h"

#include <algorithm>
#include <cctype>

namespace torka::db::oracle::writing {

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

} // namespace torka::db::oracle::writing
