// SELECT ... FOR UPDATE: the statement that finds the rows it locks.
#include "platform/db/dialect/SqliteWriter.h"

#include "platform/db/EngineSession.h"
#include "platform/db/EngineStatement.h"
#include "platform/db/RowLocks.h"

namespace torka::db::oracle {

RowLockPlan planRowLock(Statement& st, const WriterHooks& hooks, const std::function<std::string(const Name&)>& tableName)
{
    Query& q = *st.query;
    if (q.cores.size() != 1 || q.cores[0].distinct || !q.cores[0].groupBy.empty() || q.cores[0].having)
        throw SqlError("ORA-02014: cannot select FOR UPDATE from view with DISTINCT, GROUP BY, etc.");
    SelectCore& core = q.cores[0];
    if (core.from.size() != 1 || core.from[0].kind != TableRef::Table)
        throw SqlError("SELECT ... FOR UPDATE is supported over one table only");
    const TableRef& from = core.from[0];
    RowLockPlan plan;
    plan.table = tableName(from.name);
    std::vector<SelectItem> items;
    items.swap(core.items);
    std::vector<OrderItem> order;
    order.swap(q.orderBy);
    auto into = std::move(core.into);
    core.into = {};
    SelectItem rowid;
    rowid.expr = std::make_unique<Expr>();
    rowid.expr->kind = ExprKind::Column;
    rowid.expr->name.parts = {from.alias.empty() ? from.name.parts.back() : from.alias, "ROWID"};
    rowid.expr->name.quoted = {false, false};
    core.items.push_back(std::move(rowid));
    q.forUpdate = false;
    try {
        plan.select = writeStatement(st, hooks).sql;
    } catch (...) {
        core.items.swap(items);
        q.orderBy.swap(order);
        core.into = std::move(into);
        q.forUpdate = true;
        throw;
    }
    core.items.swap(items);
    q.orderBy.swap(order);
    core.into = std::move(into);
    q.forUpdate = true;
    if (q.lockWaitSeconds == 0)
        plan.wait.kind = RowLockWait::NoWait;
    else if (q.lockWaitSeconds > 0)
        plan.wait = {RowLockWait::Seconds, q.lockWaitSeconds};
    return plan;
}

std::function<void(EngineSession&, const ParameterValues&)>
rowLocker(Statement& st, const WriterHooks& hooks, const std::function<std::string(const Name&)>& tableName)
{
    RowLockPlan plan = planRowLock(st, hooks, tableName);
    return [select = std::move(plan.select), table = std::move(plan.table), wait = plan.wait](
               EngineSession& session, const ParameterValues& params) {
        std::vector<long long> rowids;
        {
            EngineStatement rows(session, select);
            bindParameters(rows.handle(), params);
            while (rows.step())
                rowids.push_back(rows.integer(0));
        }
        lockRows(session, table, rowids, wait);
    };
}

} // namespace torka::db::oracle
