// The SQLite text writer's own pieces, shared by its expression, query and
// statement files; nothing outside SqliteWriter*.cpp includes this.
#pragma once

#include "platform/db/dialect/DialectText.h"
#include "platform/db/dialect/OracleSql.h"
#include "platform/db/dialect/WriterHooks.h"

#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace torka::db::oracle::writing {

enum class Kind { Plain, NonEmpty, Aggregate, Analytic };

struct FunctionInfo {
    const char* sqlite;
    int minArgs, maxArgs;
    Kind kind;
    const char* type;  // result type for select lists: "DATE", "NUMBER" or ""
};

const std::unordered_map<std::string, FunctionInfo>& functions();
bool isPseudoDate(const Name& n);
bool isDual(const Name& n);
bool typeIsDate(std::string_view type);
bool typeIsNumber(std::string_view type);
bool typeIsText(std::string_view type);
void flattenAnd(Expr* e, std::vector<Expr*>& out);
bool isRownum(const Expr& e);
bool containsRownum(const Expr& e);
void outerQualifiers(const Expr& e, std::set<std::string>& out, bool& unqualified);
void qualifiers(const Expr& e, std::set<std::string>& out);
bool hasOr(const Expr& e);
bool hasAggregate(const Expr& e);

class Writer {
public:
    explicit Writer(const WriterHooks& hooks) : h_(hooks) {}

    std::string out;
    std::vector<std::string> columnTypes;

    void statement(const Statement& st);
    // keep: the positions of the select list to write in every member (none: a
    // constant 1), for a query read only for the totals of some of its columns.
    void query(const Query& q, bool top = false, const std::vector<size_t>* keep = nullptr);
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
    void core(const SelectCore& c, const std::vector<OrderItem>* orderBy, bool top,
              const std::vector<size_t>* keep = nullptr);
    void selectItems(const SelectCore& c, bool top, const std::vector<size_t>* keep = nullptr);
    bool wholeSetTotal(const SelectCore& c, const Expr& e);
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
    bool writesInAsComparisons(const Expr& e) const;
    bool isTruncatedDate(const Expr& e) const;
    bool isNumeric(const Expr& e) const;
    std::string columnType(const Expr& e) const;
    std::string resultType(const Expr& e) const;
    std::string keptNumberType(const Expr& e, int depth) const;
    // The hook's list itself, not a copy: a column's type is asked for every column a statement names.
    const std::vector<std::pair<std::string, std::string>>& columnsOf(const std::string& physical) const
    {
        static const std::vector<std::pair<std::string, std::string>> none;
        return h_.columns ? h_.columns(physical) : none;
    }
    [[noreturn]] void fail(const std::string& what) const { throw SqlError(what); }

    const WriterHooks& h_;
    std::vector<std::vector<Source>> scopes_;
    int whereDepth_ = 0;
    int onDepth_ = 0;  // inside a join's ON
    bool withoutOver_ = false;
};

} // namespace torka::db::oracle::writing
