#include "platform/db/dialect/CompanyRows.h"

#include "platform/db/EngineStatement.h"
#include "platform/db/dialect/DictionaryAccess.h"
#include "platform/db/dialect/OracleSession.h"
#include "platform/db/dialect/SqliteWriter.h"
#include "platform/db/packages/PackageSupport.h"

#include <string>
#include <vector>

namespace torka::db::oracle {

void guardCompanyRows(OracleSession& s)
{
    std::vector<std::string> tables;
    {
        EngineStatement st(s.db, "SELECT m.name FROM main.sqlite_schema m JOIN pragma_table_info(m.name, 'main') p "
                                 "WHERE m.type = 'table' AND instr(m.name, '__') > 1 AND lower(p.name) = 'codigo_empresa' "
                                 "AND m.name NOT LIKE 'ora\\_%' ESCAPE '\\'");
        while (st.step())
            tables.push_back(st.text(0));
    }
    static const struct {
        const char* suffix;
        const char* event;
        const char* condition;
    } guards[] = {
        {"i", "INSERT", "ora_empresa_negada(NEW.codigo_empresa, 'I')"},
        {"u", "UPDATE", "ora_empresa_negada(OLD.codigo_empresa, 'U') OR ora_empresa_negada(NEW.codigo_empresa, 'U')"},
        {"d", "DELETE", "ora_empresa_negada(OLD.codigo_empresa, 'D')"},
    };
    // The guards' names are the stand-in's (ora_...), which no session may drop.
    DictionaryAccess access(s);
    for (const std::string& table : tables)
        for (const auto& g : guards) {
            const std::string sql = "CREATE TRIGGER IF NOT EXISTS " +
                                    quoteIdentifier("ora_empresa_" + std::string(g.suffix) + "__" + table) + " BEFORE " +
                                    g.event + " ON " + quoteIdentifier(table) + " WHEN " + g.condition +
                                    " BEGIN SELECT RAISE(ABORT, 'ORA-01031: insufficient privileges'); END";
            EngineStatement(s.db, sql).run();
        }
}

void guardPackageColumns(OracleSession& s)
{
    static const struct {
        const char* table;
        const char* column;
        const char* start;  // the value a new row may have besides null
    } kept[] = {
        {"torka_fin__titulo_pagar", "situacao_aprovacao", "N"},
    };
    DictionaryAccess access(s);
    for (const auto& k : kept) {
        EngineStatement exists(s.db, "SELECT 1 FROM pragma_table_info(?1, 'main') WHERE lower(name) = ?2");
        if (!exists.bindAll(k.table, k.column).step())
            continue;
        const std::string sql = "CREATE TRIGGER IF NOT EXISTS " + quoteIdentifier("ora_pacote_i__" + std::string(k.table)) +
                                " BEFORE INSERT ON " + quoteIdentifier(k.table) + " WHEN ora_sessao_conferida() AND NEW." +
                                k.column + " IS NOT NULL AND NEW." + k.column + " <> '" + k.start +
                                "' BEGIN SELECT RAISE(ABORT, 'ORA-01031: insufficient privileges'); END";
        EngineStatement(s.db, sql).run();
    }
}

bool companyWriteDenied(OracleSession& s, double company, char operation)
{
    if (!s.checked || s.definerRights > 0)
        return false;
    SqlValue rights[3];
    if (!companyRow(s, company, rights))
        return true;
    const SqlValue& flag = rights[operation == 'I' ? 0 : operation == 'U' ? 1 : 2];
    return !flag.isNull() && flag.integer == 1;
}

} // namespace torka::db::oracle
