// TORKA_FIN.PKG_MOVIMENTO_BANCARIO: the bank movements package, as far as the
// manual transfer uses it: the day's quotation of the destination currency and the
// two movements of a transfer between current accounts.
#include "platform/db/packages/DatabasePackages.h"

#include "platform/db/EngineStatement.h"
#include "platform/db/dialect/OracleSession.h"
#include "platform/db/packages/PackageSupport.h"

#include <cmath>
#include <string>

namespace torka::db::oracle {

namespace {

// OracleError writes the "ORA-20001: " prefix itself, as RAISE_APPLICATION_ERROR does.
[[noreturn]] void refuseTransfer(const std::string& text) { throw OracleError(20001, text); }

std::string dayText(const SqlValue& v) { return v.toText().substr(0, 10) + " 00:00:00"; }

// The quotation of an index on a day or the last one before it; 0 when none.
double quotation(OracleSession& s, const SqlValue& index, const std::string& day)
{
    if (index.isNull())
        return 0;
    EngineStatement st(s.db, "SELECT valor FROM torka_fin__movimento_indice WHERE codigo_indice = ?1 "
                             "AND substr(data, 1, 10) <= substr(?2, 1, 10) AND valor IS NOT NULL "
                             "ORDER BY data DESC LIMIT 1");
    st.bindAll(index.number(), day);
    return st.step() ? st.real(0) : 0.0;
}

// The user's right by the exact user name of the session.
bool userRight(OracleSession& s, const char* column)
{
    std::string sql = "SELECT ";
    sql += column;
    sql += " FROM torka_rh__funcionario WHERE username = ?1";
    EngineStatement st(s.db, sql.c_str());
    st.bindAll(s.user);
    return st.step() && !st.isNull(0) && st.integer(0) == 1;
}

struct Account {
    SqlValue index;
    double rate = 1;
};

// The account of a transfer side: it must exist with that number in that company,
// be active, and the company must be one the user may work in.
Account transferAccount(OracleSession& s, const SqlValue& key, const SqlValue& number, const SqlValue& company,
                        const std::string& day, const char* side)
{
    EngineStatement st(s.db, "SELECT numero_conta, codigo_empresa, ativa, codigo_indice FROM torka_fin__conta_corrente "
                             "WHERE sequencial_conta_corrente = ?1");
    st.bindAll(key.number());
    if (key.number() <= 0 || !st.step() || st.isNull(0) || std::stod("0" + st.text(0)) != number.number()
        || st.real(1) != company.number())
        refuseTransfer(std::string("Conta corrente de ") + side + " não encontrada na empresa informada.");
    if (st.text(2) != "S")
        refuseTransfer(std::string("Conta corrente de ") + side + " inativa.");
    if (!companyRow(s, company.number(), nullptr))
        refuseTransfer("Usuário sem permissão na empresa " + company.toText() + ".");
    Account a;
    a.index = st.isNull(3) ? SqlValue::null() : SqlValue::of(st.integer(3));
    const double q = quotation(s, a.index, day);
    a.rate = q > 0 ? q : 1;
    return a;
}

std::string transferKind(OracleSession& s, const char* tipo)
{
    EngineStatement st(s.db, "SELECT codigo_especie_movimento FROM torka_fin__especie_movimento "
                             "WHERE tipo = ?1 AND transferencia = 1 ORDER BY codigo_especie_movimento LIMIT 1");
    st.bindAll(std::string(tipo));
    if (!st.step())
        refuseTransfer(std::string("Não há espécie de movimento de transferência do tipo '") + tipo + "'.");
    return st.text(0);
}

long long nextMovement(OracleSession& s)
{
    EngineStatement st(s.db, "SELECT ora_nextval('torka_fin__sq_movimento_bancario')");
    st.step();
    return st.integer(0);
}

void insertMovement(OracleSession& s, long long key, const SqlValue& account, const std::string& day,
                    const SqlValue& history, const std::string& kind, double value, double rate,
                    const SqlValue& complement, const SqlValue& document, const SqlValue& counterpart)
{
    EngineStatement st(s.db, "INSERT INTO torka_fin__movimento_bancario (sequencial_movimento_bancario, "
                             "sequencial_conta_corrente, data, codigo_historico, codigo_especie_movimento, documento, "
                             "complemento, valor, tc_valor, origem, situacao, transferencia, imprime_recibo, "
                             "id_movimento_contrapartida, data_criacao) "
                             "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, 'B', 'L', 1, 0, ?10, ?11)");
    st.bind(1, key);
    st.bind(2, account.number());
    st.bind(3, day);
    st.bind(4, history.number());
    st.bind(5, kind);
    if (!document.isNull())
        st.bind(6, document.toText());
    if (!complement.isNull())
        st.bind(7, complement.toText());
    st.bind(8, value);
    st.bind(9, rate);
    if (!counterpart.isNull())
        st.bind(10, counterpart.number());
    st.bind(11, s.sysdate());
    st.run();
}

// data, numero_conta_origem, numero_conta_destino, codigo_historico_bancario, valor,
// complemento, documento, empresa_origem, empresa_destino, cotacao,
// seq_conta_corrente_origem, seq_conta_corrente_destino.
void includeTransfer(OracleSession& s, std::vector<SqlValue>& a)
{
    const std::string day = dayText(a[0]);
    if (a[0].isNull())
        refuseTransfer("Informe a data da transferência.");
    const double value = round2(a[4].number());
    if (!(value > 0))
        refuseTransfer("Informe o valor correto / válido para a transferência!");
    {
        EngineStatement h(s.db, "SELECT transferencia FROM torka_fin__historico_bancario WHERE codigo_historico_bancario = ?1");
        h.bindAll(a[3].number());
        if (a[3].isNull() || !h.step() || h.isNull(0) || h.integer(0) != 1)
            refuseTransfer("O histórico " + a[3].toText() + " não é um histórico de transferência.");
    }
    if (a[10].number() == a[11].number())
        refuseTransfer("A conta de destino deve ser diferente da conta de origem.");
    const Account origin = transferAccount(s, a[10], a[1], a[7], day, "origem");
    const Account destination = transferAccount(s, a[11], a[2], a[8], day, "destino");

    // Same currency: both sides move the same value at the origin's rate. Between
    // currencies the value is the origin's; the destination receives it converted
    // through the national currency at the origin's quotation of the day and the
    // destination rate the user confirmed (cotacao).
    const bool sameCurrency = origin.index == destination.index;
    const double destinationRate = sameCurrency ? origin.rate : (a[9].number() > 0 ? a[9].number() : 1);
    const double destinationValue = sameCurrency ? value : round2(value * origin.rate / destinationRate);
    if (!(destinationValue > 0))
        refuseTransfer("O valor convertido da transferência é zero.");

    const long long debit = nextMovement(s);
    insertMovement(s, debit, a[10], day, a[3], transferKind(s, "D"), value, origin.rate, a[5], a[6], SqlValue::null());
    insertMovement(s, nextMovement(s), a[11], day, a[3], transferKind(s, "C"), destinationValue, destinationRate, a[5],
                   a[6], SqlValue::of(debit));
}

// Whether the index is the national currency (CONFIG_TORKA.MOEDA_NACIONAL, 1 when
// not configured), whose rate is 1 by definition.
bool nationalCurrency(OracleSession& s, const SqlValue& index)
{
    EngineStatement st(s.db, "SELECT moeda_nacional FROM torka__config_torka LIMIT 1");
    const double national = st.step() && !st.isNull(0) ? st.real(0) : 1;
    return index.number() == national;
}

// indice, data, cotacao: the day's quotation of the index becomes cotacao (a day
// without one gets it); the national currency's is never written. Changing it takes the
// user's right ALTERA_COTACAO_TRANSFERENCIA and leaves a row in
// TORKA_FIN.LOG_COTACAO_INDICE. The rate the screen showed (the day's, or on a day
// without one the last earlier quotation) changes nothing and needs no right.
void updateQuotation(OracleSession& s, std::vector<SqlValue>& a)
{
    if (a[0].isNull() || a[1].isNull() || nationalCurrency(s, a[0]))
        return;
    const std::string day = dayText(a[1]);
    const double rate = a[2].number();
    if (!(rate > 0))
        refuseTransfer("Informe uma cotação maior que zero.");
    EngineStatement cur(s.db, "SELECT valor FROM torka_fin__movimento_indice WHERE codigo_indice = ?1 AND substr(data, 1, 10) = substr(?2, 1, 10)");
    cur.bindAll(a[0].number(), day);
    const bool exists = cur.step();
    const SqlValue before = exists && !cur.isNull(0) ? numberValue(cur.real(0)) : SqlValue::null();
    if (exists && !before.isNull() && std::fabs(before.number() - rate) < 1e-9)
        return;
    if (!exists && std::fabs(quotation(s, a[0], day) - rate) < 1e-9)
        return;
    if (!userRight(s, "altera_cotacao_transferencia"))
        refuseTransfer("Usuário sem permissão para alterar a cotação do dia.");
    if (exists)
        EngineStatement(s.db, "UPDATE torka_fin__movimento_indice SET valor = ?1 WHERE codigo_indice = ?2 AND substr(data, 1, 10) = substr(?3, 1, 10)")
            .bindAll(rate, a[0].number(), day).run();
    else
        EngineStatement(s.db, "INSERT INTO torka_fin__movimento_indice (codigo_indice, data, valor) VALUES (?1, ?2, ?3)")
            .bindAll(a[0].number(), day, rate).run();
    EngineStatement log(s.db, "INSERT INTO torka_fin__log_cotacao_indice (id_log_cotacao_indice, codigo_indice, data, "
                              "valor_anterior, valor_novo, usuario, data_alteracao) "
                              "VALUES (ora_nextval('torka_fin__sq_log_cotacao_indice'), ?1, ?2, ?3, ?4, ?5, ?6)");
    log.bind(1, a[0].number());
    log.bind(2, day);
    if (!before.isNull())
        log.bind(3, before.number());
    log.bind(4, rate);
    log.bind(5, s.user);
    log.bind(6, s.sysdate());
    log.run();
}

} // namespace

void registerPkgMovimentoBancario(PackageRegistry& r)
{
    r.define("TORKA_FIN.PKG_MOVIMENTO_BANCARIO.INCLUI_TRANSFERENCIA_MANUAL",
             [](OracleSession& s, std::vector<SqlValue>& args) {
                 requireArgs(args, 12, "INCLUI_TRANSFERENCIA_MANUAL");
                 includeTransfer(s, args);
                 return SqlValue::null();
             },
             "records a transfer between two current accounts on a day: a debit on the origin and its counterpart credit on the destination");
    r.define("TORKA_FIN.PKG_MOVIMENTO_BANCARIO.ATUALIZA_COTACAO_TRANSFERENCIA",
             [](OracleSession& s, std::vector<SqlValue>& args) {
                 requireArgs(args, 3, "ATUALIZA_COTACAO_TRANSFERENCIA");
                 updateQuotation(s, args);
                 return SqlValue::null();
             },
             "sets the day's quotation of an index for a manual transfer, with the user's right and an audit row");
}

} // namespace torka::db::oracle
