#include "platform/db/dialect/AuditLog.h"

#include "platform/db/EngineStatement.h"
#include "platform/db/dialect/DictionaryAccess.h"
#include "platform/db/dialect/OracleSession.h"

namespace torka::db::oracle {

namespace {

bool tableExists(OracleSession& s, const char* table)
{
    EngineStatement st(s.db, "SELECT 1 FROM main.sqlite_schema WHERE type = 'table' AND name = ?1");
    return st.bindAll(std::string(table)).step();
}

bool hasColumn(OracleSession& s, const char* table, const char* column)
{
    EngineStatement st(s.db, "SELECT 1 FROM pragma_table_info(?1, 'main') WHERE lower(name) = ?2");
    return st.bindAll(std::string(table), std::string(column)).step();
}

} // namespace

void guardAuditLog(OracleSession& s)
{
    DictionaryAccess access(s);
    if (!tableExists(s, "torka__log_torka"))
        return;
    // The row is the connected user's, stamped with the database's time.
    EngineStatement(s.db, "CREATE TRIGGER IF NOT EXISTS ora_log_i__torka__log_torka BEFORE INSERT ON torka__log_torka "
                          "WHEN ora_sessao_conferida() AND (NEW.usuario IS NULL OR NEW.usuario <> ora_user()) "
                          "BEGIN SELECT RAISE(ABORT, 'ORA-01031: insufficient privileges'); END")
        .run();
    EngineStatement(s.db, "CREATE TRIGGER IF NOT EXISTS ora_log_d__torka__log_torka AFTER INSERT ON torka__log_torka "
                          "WHEN ora_sessao_conferida() "
                          "BEGIN UPDATE torka__log_torka SET data = ora_sysdate() WHERE rowid = NEW.rowid; END")
        .run();
    if (!tableExists(s, "torka__config_torka") || !hasColumn(s, "torka__config_torka", "ativa_log_auditoria"))
        return;
    // The switch the library reads before it writes (TituloPagarDataset.h): any change of it,
    // or the configuration row deleted, by a checked session.
    EngineStatement(s.db, "CREATE TRIGGER IF NOT EXISTS ora_log_chave__torka__config_torka "
                          "AFTER UPDATE OF ativa_log_auditoria ON torka__config_torka "
                          "WHEN ora_sessao_conferida() AND OLD.ativa_log_auditoria IS NOT NEW.ativa_log_auditoria "
                          "BEGIN INSERT INTO torka__log_torka (usuario, data, form, action, observacao) VALUES "
                          "(ora_user(), ora_sysdate(), 'CONFIG_TORKA', 'ATIVA_LOG_AUDITORIA', 'de ' || "
                          "coalesce(OLD.ativa_log_auditoria, 'nulo') || ' para ' || coalesce(NEW.ativa_log_auditoria, 'nulo')); END")
        .run();
    EngineStatement(s.db, "CREATE TRIGGER IF NOT EXISTS ora_log_excluido__torka__config_torka "
                          "AFTER DELETE ON torka__config_torka WHEN ora_sessao_conferida() "
                          "BEGIN INSERT INTO torka__log_torka (usuario, data, form, action, observacao) VALUES "
                          "(ora_user(), ora_sysdate(), 'CONFIG_TORKA', 'ATIVA_LOG_AUDITORIA', 'configuração excluída'); END")
        .run();
}

} // namespace torka::db::oracle
