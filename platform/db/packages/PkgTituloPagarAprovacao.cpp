// TORKA_FIN.PKG_TITULO_PAGAR_APROVACAO: the financial approval workflow of the
// four item kinds (payable titles, bank movements, collection instructions and
// occurrences of payable titles). Each procedure signs for the session's own
// database user, records the visa ('V'), approval ('A') or refusal ('R') in
// TORKA_FIN.TITULO_PAGAR_APROVACAO and moves the item's SITUACAO_APROVACAO:
//   'N' --visa--> 'V' --approvals--> 'A' once the item has as many approvals
//   (given since its latest refusal) as the company's QTDE_APROVACAO_FINANCEIRA
//   asks (null or below 1: one); a refusal gives 'R'; an approval of a refused
//   item starts a new round.
// Collection instructions may be approved without a visa. Every procedure
// refuses (ORA-20001 with the reason) when the user has no right, the item is
// in the wrong situation or dated in a closed accounting period, nobody visas
// or approves an item they created, and nobody approves twice in a round or an
// item they visaed.
//
// Competing calls on the same file are serialised: the first statement of every
// procedure writes the item's row, which takes the database's write lock (a
// second workstation waits for it) before the item's state is read.
#include "platform/db/packages/DatabasePackages.h"

#include "platform/db/DatabaseError.h"
#include "platform/db/EngineStatement.h"
#include "platform/db/dialect/OracleSession.h"
#include "platform/db/packages/PackageSupport.h"

#include <cctype>
#include <string>

namespace torka::db::oracle {

namespace {

// Where each kind keeps its situation, company, creator and date.
struct ItemKind {
    const char* suffix;          // "" "_MOVIMENTO" "_INSTRUCAO" "_OCORRENCIA"
    const char* name;            // for the messages
    const char* approvalColumn;  // the item's key column in titulo_pagar_aprovacao
    const char* lockSql;         // writes the item's row (takes the write lock)
    const char* stateSql;        // situation, company, creator, date of the item
    const char* situationSql;    // sets the situation
    bool approvesWithoutVisa;
};

const ItemKind kKinds[] = {
    {"", "Título", "sequencial_titulo_pagar",
     "UPDATE torka_fin__titulo_pagar SET situacao_aprovacao = situacao_aprovacao WHERE sequencial_titulo_pagar = ?1",
     "SELECT COALESCE(situacao_aprovacao, 'N'), codigo_empresa, usuario_criacao, data_emissao, data_baixa "
     "FROM torka_fin__titulo_pagar WHERE sequencial_titulo_pagar = ?1",
     "UPDATE torka_fin__titulo_pagar SET situacao_aprovacao = ?2 WHERE sequencial_titulo_pagar = ?1", false},
    {"_MOVIMENTO", "Movimento bancário", "sequencial_movimento_bancario",
     "UPDATE torka_fin__movimento_bancario SET situacao_aprovacao = situacao_aprovacao "
     "WHERE sequencial_movimento_bancario = ?1",
     "SELECT COALESCE(situacao_aprovacao, 'N'), codigo_empresa, usuario_criacao, data, NULL "
     "FROM torka_fin__movimento_bancario WHERE sequencial_movimento_bancario = ?1",
     "UPDATE torka_fin__movimento_bancario SET situacao_aprovacao = ?2 WHERE sequencial_movimento_bancario = ?1", false},
    {"_INSTRUCAO", "Instrução", "sequencial_instrucao_receber",
     "UPDATE torka_fin__instrucao_titulo SET situacao_aprovacao = situacao_aprovacao "
     "WHERE sequencial_instrucao_receber = ?1",
     "SELECT COALESCE(i.situacao_aprovacao, 'N'), t.codigo_empresa, i.usuario_criacao, i.data, NULL "
     "FROM torka_fin__instrucao_titulo i JOIN torka_fin__titulo_receber t "
     "ON t.sequencial_titulo_receber = i.sequencial_titulo_receber WHERE i.sequencial_instrucao_receber = ?1",
     "UPDATE torka_fin__instrucao_titulo SET situacao_aprovacao = ?2 WHERE sequencial_instrucao_receber = ?1", true},
    {"_OCORRENCIA", "Ocorrência", "id_historico_ocorrencia",
     "UPDATE torka_fin__historico_ocorrencia SET situacao_aprovacao = situacao_aprovacao "
     "WHERE id_historico_ocorrencia = ?1",
     "SELECT COALESCE(h.situacao_aprovacao, 'N'), t.codigo_empresa, h.usuario, h.data, t.data_baixa "
     "FROM torka_fin__historico_ocorrencia h JOIN torka_fin__titulo_pagar t "
     "ON t.sequencial_titulo_pagar = h.sequencial_titulo_pagar WHERE h.id_historico_ocorrencia = ?1",
     "UPDATE torka_fin__historico_ocorrencia SET situacao_aprovacao = ?2 WHERE id_historico_ocorrencia = ?1", false},
};

enum class Act { Visa, Approval, Refusal };

[[noreturn]] void refuse(const std::string& text) { throw OracleError(20001, text); }

std::string trimmed(std::string s)
{
    while (!s.empty() && s.back() == ' ')
        s.pop_back();
    size_t i = 0;
    while (i < s.size() && s[i] == ' ')
        ++i;
    return s.substr(i);
}

struct Rights {
    bool found = false;
    bool mayApprove = false;  // APROVACAO_PAGAMENTO = 1
    std::string mode;         // "V", "A", "N"
};

Rights rightsOf(OracleSession& s)
{
    EngineStatement st = cachedStatement(s, "SELECT aprovacao_pagamento, aprovacao_modo FROM torka_rh__funcionario "
                             "WHERE UPPER(username) = ?1");
    st.bind(1, s.user);
    Rights r;
    if (st.step()) {
        r.found = true;
        r.mayApprove = !st.isNull(0) && st.integer(0) == 1;
        r.mode = trimmed(st.text(1));
    }
    return r;
}

struct CompanyParameters {
    long long approvals = 1;
    bool refusalOffered = true;
};

CompanyParameters parametersOf(OracleSession& s, long long company)
{
    EngineStatement st = cachedStatement(s, "SELECT qtde_aprovacao_financeira, habilita_nao_aprovar FROM torka_fin__parametros "
                             "WHERE codigo_empresa = ?1");
    st.bind(1, company);
    CompanyParameters p;
    if (st.step()) {
        if (!st.isNull(0) && st.integer(0) > 1)
            p.approvals = st.integer(0);
        p.refusalOffered = st.isNull(1) || st.integer(1) != 0;
    }
    return p;
}

std::string keyColumnCondition(const ItemKind& k) { return std::string(k.approvalColumn) + " = ?1"; }

// The item's records of a type signed by the session user after the record id `after`.
long long ownRecords(OracleSession& s, const ItemKind& k, double key, const char* tipo, long long after)
{
    EngineStatement st = cachedStatement(s, "SELECT COUNT(1) FROM torka_fin__titulo_pagar_aprovacao WHERE " + keyColumnCondition(k) +
                                 " AND tipo = ?2 AND UPPER(TRIM(usuario)) = ?3 AND id_titulo_pagar_aprovacao > ?4");
    st.bindAll(key, tipo, s.user, after);
    return st.step() ? st.integer(0) : 0;
}

// The id of the item's latest refusal (0 when none): approvals count from there.
long long latestRefusal(OracleSession& s, const ItemKind& k, double key)
{
    EngineStatement st = cachedStatement(s, "SELECT COALESCE(MAX(id_titulo_pagar_aprovacao), 0) FROM torka_fin__titulo_pagar_aprovacao "
                             "WHERE " + keyColumnCondition(k) + " AND tipo = 'R'");
    st.bind(1, key);
    return st.step() ? st.integer(0) : 0;
}

void record(OracleSession& s, const ItemKind& k, double key, const char* tipo)
{
    cachedStatement(s, std::string("INSERT INTO torka_fin__titulo_pagar_aprovacao "
                                      "(id_titulo_pagar_aprovacao, ") + k.approvalColumn + ", tipo, usuario, data) "
                          "VALUES (ora_nextval('torka_fin__sq_titulo_pagar_aprovacao'), "
                          "?1, ?2, ?3, ?4)")
        .bindAll(key, tipo, s.user, s.sysdate())
        .run();
}

void setSituation(OracleSession& s, const ItemKind& k, double key, const char* situation)
{
    cachedStatement(s, k.situationSql).bindAll(key, situation).run();
}

void act(OracleSession& s, const ItemKind& k, Act a, double key)
{
    cachedStatement(s, k.lockSql).bind(1, key).run();
    EngineStatement st = cachedStatement(s, k.stateSql);
    st.bind(1, key);
    if (!st.step())
        refuse(std::string(k.name) + " " + numberValue(key).toText() + " não encontrado.");
    const std::string situation = trimmed(st.text(0));
    const long long company = st.integer(1);
    std::string creator = trimmed(st.text(2));
    for (char& c : creator)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const std::string date = st.text(3);
    const bool settled = !st.isNull(4);
    st = EngineStatement();

    const std::string user = trimmed(s.user);
    const Rights rights = rightsOf(s);
    const std::string item = std::string(k.name) + " " + numberValue(key).toText();
    // The package writes with its owner's rights: a user signs only in his companies.
    if (s.checked && !companyRow(s, static_cast<double>(company), nullptr))
        refuse(item + " é da empresa " + std::to_string(company) + ", não liberada para o usuário " + user + ".");
    if (settled)
        refuse(item + " já está baixado.");
    if (accountingPeriodClosed(s, static_cast<double>(company), date))
        refuse(item + ": período contábil fechado.");

    switch (a) {
    case Act::Visa:
        if (!((rights.mayApprove && rights.mode == "V") || rights.mode == "A"))
            refuse("Usuário " + user + " sem permissão para vistar.");
        if (creator == user)
            refuse(item + ": o usuário não pode vistar um item criado por ele.");
        if (situation != "N")
            refuse(item + " não está pendente de visto.");
        record(s, k, key, "V");
        setSituation(s, k, key, "V");
        return;
    case Act::Approval: {
        if (!rights.mayApprove || rights.mode != "A")
            refuse("Usuário " + user + " sem permissão para aprovar.");
        if (creator == user)
            refuse(item + ": o usuário não pode aprovar um item criado por ele.");
        if (!(situation == "V" || situation == "R" || (situation == "N" && k.approvesWithoutVisa)))
            refuse(item + (situation == "A" ? " já está aprovado." : " não está vistado."));
        const long long since = latestRefusal(s, k, key);
        if (ownRecords(s, k, key, "V", 0) > 0)
            refuse(item + ": o usuário não pode aprovar um item vistado por ele.");
        if (ownRecords(s, k, key, "A", since) > 0)
            refuse(item + " já foi aprovado por " + user + ".");
        record(s, k, key, "A");
        EngineStatement all = cachedStatement(s, "SELECT COUNT(1) FROM torka_fin__titulo_pagar_aprovacao WHERE " + keyColumnCondition(k) +
                                      " AND tipo = 'A' AND id_titulo_pagar_aprovacao > ?2");
        all.bindAll(key, since);
        const long long approvals = all.step() ? all.integer(0) : 0;
        all = EngineStatement();
        setSituation(s, k, key, approvals >= parametersOf(s, company).approvals ? "A" : "V");
        return;
    }
    case Act::Refusal:
        if (!rights.mayApprove || rights.mode != "A")
            refuse("Usuário " + user + " sem permissão para não aprovar.");
        if (!parametersOf(s, company).refusalOffered)
            refuse("A empresa " + std::to_string(company) + " não permite não aprovar.");
        if (situation == "R")
            refuse(item + " já está não aprovado.");
        record(s, k, key, "R");
        setSituation(s, k, key, "R");
        return;
    }
}

} // namespace

void registerPkgTituloPagarAprovacao(PackageRegistry& r)
{
    const std::string package = "TORKA_FIN.PKG_TITULO_PAGAR_APROVACAO.";
    for (const ItemKind& k : kKinds) {
        const std::string vistar = "VISTAR" + std::string(k.suffix);
        const std::string aprovar = "APROVAR" + std::string(k.suffix);
        const std::string naoAprovar = "NAO_APROVAR" + std::string(k.suffix);
        r.define(package + vistar,
                 [&k, vistar](OracleSession& s, std::vector<SqlValue>& args) {
                     requireArgs(args, 1, vistar.c_str());
                     act(s, k, Act::Visa, args[0].number());
                     return SqlValue::null();
                 },
                 "the session user's visa of a pending item (key): record 'V', situation 'V'");
        r.define(package + aprovar,
                 [&k, aprovar](OracleSession& s, std::vector<SqlValue>& args) {
                     requireArgs(args, 2, aprovar.c_str());
                     act(s, k, Act::Approval, args[0].number());
                     return SqlValue::null();
                 },
                 "the session user's approval of an item (key, 1): record 'A', situation 'A' once the company's "
                 "number of approvals is reached");
        r.define(package + naoAprovar,
                 [&k, naoAprovar](OracleSession& s, std::vector<SqlValue>& args) {
                     requireArgs(args, 1, naoAprovar.c_str());
                     act(s, k, Act::Refusal, args[0].number());
                     return SqlValue::null();
                 },
                 "the session user's refusal of an item (key): record 'R', situation 'R'");
    }
}

} // namespace torka::db::oracle
