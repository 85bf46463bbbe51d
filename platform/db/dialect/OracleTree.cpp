// The syntax tree's own code: names, freeing and the depth check. A tree may be
// as deep as a chain of operators is long, so nothing here recurses per level.
#include "platform/db/dialect/OracleSql.h"

namespace torka::db::oracle {

std::string Name::joined() const
{
    std::string out;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i)
            out += '.';
        out += parts[i];
    }
    return out;
}

Expr::~Expr()
{
    if (args.empty())
        return;
    std::vector<ExprPtr> pending;
    for (ExprPtr& a : args)
        pending.push_back(std::move(a));
    while (!pending.empty()) {
        ExprPtr e = std::move(pending.back());
        pending.pop_back();
        if (!e)
            continue;
        for (ExprPtr& a : e->args)
            pending.push_back(std::move(a));
        e->args.clear();
    }
}

namespace {

const char* const treeDepthError =
    "ORA-01778: statement nested too deeply (an expression more than 1000 levels deep; each operator of a chain "
    "such as a + b + c counts as one level)";

// Walks the tree with a stack of its own, each node with its depth.
class DepthCheck {
public:
    void expr(const Expr* e, size_t depth)
    {
        if (e)
            stack_.push_back({Node::Expression, e, depth});
    }
    void query(const Query* q, size_t depth)
    {
        if (q)
            stack_.push_back({Node::Query, q, depth});
    }
    void table(const TableRef* t, size_t depth)
    {
        if (t)
            stack_.push_back({Node::Table, t, depth});
    }
    void orderBy(const std::vector<OrderItem>& items, size_t depth)
    {
        for (const OrderItem& o : items)
            expr(o.expr.get(), depth);
    }
    void constraints(const std::vector<Constraint>& list, size_t depth)
    {
        for (const Constraint& c : list)
            expr(c.check.get(), depth);
    }

    void run()
    {
        while (!stack_.empty()) {
            const Item item = stack_.back();
            stack_.pop_back();
            if (item.depth > maxTreeDepth)
                throw SqlError(treeDepthError);
            const size_t d = item.depth + 1;
            switch (item.kind) {
            case Node::Expression: {
                const auto& e = *static_cast<const Expr*>(item.node);
                for (const ExprPtr& a : e.args)
                    expr(a.get(), d);
                query(e.query.get(), d);
                if (e.over) {
                    for (const ExprPtr& p : e.over->partitionBy)
                        expr(p.get(), d);
                    orderBy(e.over->orderBy, d);
                }
                break;
            }
            case Node::Query: {
                const auto& q = *static_cast<const Query*>(item.node);
                for (const SelectCore& c : q.cores) {
                    for (const SelectItem& i : c.items)
                        expr(i.expr.get(), d);
                    for (const TableRef& t : c.from)
                        table(&t, d);
                    expr(c.where.get(), d);
                    for (const ExprPtr& g : c.groupBy)
                        expr(g.get(), d);
                    expr(c.having.get(), d);
                    query(c.parenthesized.get(), d);
                }
                orderBy(q.orderBy, d);
                break;
            }
            case Node::Table: {
                const auto& t = *static_cast<const TableRef*>(item.node);
                table(t.left.get(), d);
                table(t.right.get(), d);
                expr(t.on.get(), d);
                query(t.query.get(), d);
                break;
            }
            }
        }
    }

private:
    enum class Node { Expression, Query, Table };
    struct Item {
        Node kind;
        const void* node;
        size_t depth;
    };
    std::vector<Item> stack_;
};

} // namespace

void checkTreeDepth(const Expr& expression)
{
    DepthCheck check;
    check.expr(&expression, 1);
    check.run();
}

void checkTreeDepth(const Query& query)
{
    DepthCheck check;
    check.query(&query, 1);
    check.run();
}

void checkTreeDepth(const Statement& st)
{
    DepthCheck check;
    check.query(st.query.get(), 1);
    for (const ExprPtr& v : st.values)
        check.expr(v.get(), 1);
    for (const Assignment& a : st.set)
        check.expr(a.value.get(), 1);
    check.expr(st.where.get(), 1);
    for (const ColumnDef& c : st.columnDefs) {
        check.expr(c.defaultValue.get(), 1);
        check.constraints(c.constraints, 1);
    }
    check.constraints(st.tableConstraints, 1);
    check.run();
}

} // namespace torka::db::oracle
