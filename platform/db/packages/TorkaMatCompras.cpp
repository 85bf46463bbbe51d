// TORKA_MAT's purchasing routines: the signatures of purchase orders and their items
// (APROVA_ORDEM_COMPRA, APROVA_ITEM_COMPRA), the user's signing limits (VALOR_LIMITE_ORDEM_COMPRA,
// PKG_ALCADA.VALOR_MINIMO) and the texts and figures the approval screens show (signers,
// families, requesters, payment terms, current stock, purchase unit).
//
// Signatures: an order of VALOR (the sum of its items' totals) is the session user's to sign
// in its company when the user has a limit row (TORKA_MAT.ALCADA_COMPRA) whose VALOR_LIMITE is
// not below it and, when the company's UTILIZA_ALCADA_MINIMO is 1, whose VALOR_MINIMO is not
// above it. Each signature is a record 'S' in APROVACAO_ORDEM_COMPRA; once the order has as many
// signers as the company's QTDE_ASSINATURAS (null or below 1: one) its APROVADO becomes 'S'. A
// refusal records 'N' and sets APROVADO 'N'. Nobody signs twice, and a decided order takes no
// more signatures. The signer is always the session's own database user: a call naming someone
// else is refused, so a client cannot sign in another's name. Every refusal is ORA-20001 with
// the reason. The first statement writes the order's row, so competing signers on one file are
// serialised by the database's write lock before the order's state is read.
#include "platform/db/packages/DatabasePackages.h"

#include "platform/db/EngineStatement.h"
#include "platform/db/dialect/OracleSession.h"
#include "platform/db/packages/PackageSupport.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

namespace torka::db::oracle {

namespace {

[[noreturn]] void refuseOrder(const std::string& text) { throw OracleError(20001, text); }

std::string upperTrimmed(std::string s)
{
    while (!s.empty() && s.back() == ' ')
        s.pop_back();
    s.erase(0, std::min(s.find_first_not_of(' '), s.size()));
    for (char& c : s)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

std::string orderName(double year, double number)
{
    return numberValue(year).toText() + "/" + numberValue(number).toText();
}

// The session user, refusing a call that names another user as the signer.
std::string signer(OracleSession& s, const SqlValue& named)
{
    const std::string user = upperTrimmed(s.user);
    const std::string asked = upperTrimmed(named.toText());
    if (!asked.empty() && asked != user)
        refuseOrder("A assinatura é do usuário da sessão (" + user + "), não de " + asked + ".");
    return user;
}

// The sum of the order's items' totals cut to cents, as the approval lists it.
double orderValue(OracleSession& s, double year, double number)
{
    EngineStatement st(s.db, "SELECT COALESCE(SUM(valor_total), 0) FROM torka_mat__item_compra "
                             "WHERE ano_ordem_compra = ?1 AND numero_ordem_compra = ?2");
    st.bindAll(year, number);
    if (!st.step())
        return 0;
    // Cut (not rounded) to cents; the small term keeps a value like 0.29 (0.28999...) whole.
    const double v = st.real(0);
    return std::trunc(v * 100 + (v >= 0 ? 1e-7 : -1e-7)) / 100;
}

struct Limits {
    bool found = false;
    double minimum = 0;
    double limit = 0;
};

Limits limitsOf(OracleSession& s, double company)
{
    EngineStatement st(s.db, "SELECT COALESCE(valor_minimo, 0), COALESCE(valor_limite, 0) FROM torka_mat__alcada_compra "
                             "WHERE codigo_empresa = ?1 AND UPPER(TRIM(username)) = ?2");
    st.bindAll(company, upperTrimmed(s.user));
    Limits l;
    if (st.step()) {
        l.found = true;
        l.minimum = st.real(0);
        l.limit = st.real(1);
    }
    return l;
}

struct Parameters {
    bool usesMinimum = false;
    long long signatures = 1;
};

Parameters parametersOf(OracleSession& s, double company)
{
    EngineStatement st(s.db, "SELECT utiliza_alcada_minimo, qtde_assinaturas FROM torka_mat__parametro_materiais "
                             "WHERE codigo_empresa = ?1");
    st.bind(1, company);
    Parameters p;
    if (st.step()) {
        p.usesMinimum = !st.isNull(0) && st.integer(0) == 1;
        if (!st.isNull(1) && st.integer(1) > 1)
            p.signatures = st.integer(1);
    }
    return p;
}

struct Order {
    double company = 0;
    bool decided = false;
    std::string approved;
};

// Locks the order's row, reads it and checks that the user may sign it.
Order pendingOrderForSigner(OracleSession& s, double year, double number)
{
    EngineStatement(s.db, "UPDATE torka_mat__ordem_compra SET aprovado = aprovado "
                          "WHERE ano_ordem_compra = ?1 AND numero_ordem_compra = ?2")
        .bindAll(year, number)
        .run();
    EngineStatement st(s.db, "SELECT codigo_empresa, aprovado FROM torka_mat__ordem_compra "
                             "WHERE ano_ordem_compra = ?1 AND numero_ordem_compra = ?2");
    st.bindAll(year, number);
    const std::string name = "Ordem de compra " + orderName(year, number);
    if (!st.step())
        refuseOrder(name + " não encontrada.");
    Order o;
    o.company = st.real(0);
    o.decided = !st.isNull(1);
    o.approved = upperTrimmed(st.text(1));
    st = EngineStatement();
    const std::string user = upperTrimmed(s.user);
    if (o.decided)
        refuseOrder(name + (o.approved == "S" ? " já está aprovada." : " já está não aprovada."));
    if (!companyRow(s, o.company, nullptr))
        refuseOrder("Usuário " + user + " sem permissão na empresa " + numberValue(o.company).toText() + ".");
    const Limits l = limitsOf(s, o.company);
    if (!l.found)
        refuseOrder("Usuário " + user + " sem alçada de compras na empresa " + numberValue(o.company).toText() + ".");
    const double value = orderValue(s, year, number);
    if (value > l.limit)
        refuseOrder(name + ": valor acima da alçada do usuário " + user + ".");
    if (parametersOf(s, o.company).usesMinimum && value < l.minimum)
        refuseOrder(name + ": valor abaixo da alçada mínima do usuário " + user + ".");
    return o;
}

void recordSignature(OracleSession& s, double year, double number, const std::string& user, const char* situation)
{
    EngineStatement(s.db, "INSERT INTO torka_mat__aprovacao_ordem_compra (sequencial_aprovacao_ordem, ano_ordem_compra, "
                          "numero_ordem_compra, usuario, data, situacao, prioridade) VALUES ("
                          "ora_nextval('torka_mat__sq_aprovacao_ordem_compra'), "
                          "?1, ?2, ?3, ?4, ?5, 0)")
        .bindAll(year, number, user, s.sysdate(), situation)
        .run();
}

long long signatures(OracleSession& s, double year, double number, const std::string* user = nullptr)
{
    EngineStatement st(s.db, std::string("SELECT COUNT(DISTINCT UPPER(TRIM(usuario))) FROM torka_mat__aprovacao_ordem_compra "
                                         "WHERE ano_ordem_compra = ?1 AND numero_ordem_compra = ?2 AND situacao = 'S' "
                                         "AND COALESCE(prioridade, 0) <> 1") +
                                 (user ? " AND UPPER(TRIM(usuario)) = ?3" : ""));
    st.bindAll(year, number);
    if (user)
        st.bind(3, *user);
    return st.step() ? st.integer(0) : 0;
}

// The values of a query's first column joined by a separator; null when it gave none.
SqlValue joined(EngineStatement& st, const std::string& separator)
{
    std::string text;
    while (st.step()) {
        const std::string v = st.text(0);
        if (v.empty())
            continue;
        if (!text.empty())
            text += separator;
        text += v;
    }
    return SqlValue::of(std::move(text));
}

std::string percent(double v)
{
    std::string t = numberValue(v).toText();
    std::replace(t.begin(), t.end(), '.', ',');
    return t + "%";
}

} // namespace

void registerTorkaMatCompras(PackageRegistry& r)
{
    r.define("TORKA_MAT.APROVA_ORDEM_COMPRA", [](OracleSession& s, std::vector<SqlValue>& args) {
        requireArgs(args, 5, "APROVA_ORDEM_COMPRA");
        const double year = args[0].number(), number = args[1].number();
        const std::string user = signer(s, args[2]);
        const Order o = pendingOrderForSigner(s, year, number);
        if (!args[4].isNull() && args[4].number() != o.company)
            refuseOrder("Ordem de compra " + orderName(year, number) + " não é da empresa " + args[4].toText() + ".");
        if (args[3].number() == 0) {
            recordSignature(s, year, number, user, "N");
            EngineStatement(s.db, "UPDATE torka_mat__ordem_compra SET aprovado = 'N' "
                                  "WHERE ano_ordem_compra = ?1 AND numero_ordem_compra = ?2")
                .bindAll(year, number)
                .run();
            return SqlValue::null();
        }
        if (signatures(s, year, number, &user) > 0)
            refuseOrder("Ordem de compra " + orderName(year, number) + " já foi assinada por " + user + ".");
        recordSignature(s, year, number, user, "S");
        if (signatures(s, year, number) >= parametersOf(s, o.company).signatures)
            EngineStatement(s.db, "UPDATE torka_mat__ordem_compra SET aprovado = 'S' "
                                  "WHERE ano_ordem_compra = ?1 AND numero_ordem_compra = ?2")
                .bindAll(year, number)
                .run();
        return SqlValue::null();
    }, "the session user's signature (flag 1) or refusal (0) of a pending order within the user's limits");

    r.define("TORKA_MAT.APROVA_ITEM_COMPRA", [](OracleSession& s, std::vector<SqlValue>& args) {
        requireArgs(args, 5, "APROVA_ITEM_COMPRA");
        const double year = args[0].number(), number = args[1].number();
        const std::string user = signer(s, args[3]);
        pendingOrderForSigner(s, year, number);
        EngineStatement(s.db, "UPDATE torka_mat__item_compra SET aprovado = ?4, usuario = ?5 "
                              "WHERE ano_ordem_compra = ?1 AND numero_ordem_compra = ?2 AND codigo_material = ?3")
            .bindAll(year, number, args[2].number(), args[4].number() == 0 ? 0LL : 1LL, user)
            .run();
        return SqlValue::null();
    }, "the session user's approval (flag 1) or refusal (0) of an order's items of a material");

    r.define("TORKA_MAT.VALOR_LIMITE_ORDEM_COMPRA", [](OracleSession& s, std::vector<SqlValue>& args) {
        requireArgs(args, 3, "VALOR_LIMITE_ORDEM_COMPRA");
        return numberValue(limitsOf(s, args[2].number()).limit);
    }, "the session user's signing limit in the company (number, year, company); 0 without one");

    r.define("TORKA_MAT.PKG_ALCADA.VALOR_MINIMO", [](OracleSession& s, std::vector<SqlValue>& args) {
        requireArgs(args, 1, "VALOR_MINIMO");
        return numberValue(limitsOf(s, args[0].number()).minimum);
    }, "the session user's minimum signing value in the company; 0 without one");

    r.define("TORKA_MAT.ASSINATURAS_CONTIDAS", [](OracleSession& s, std::vector<SqlValue>& args) {
        requireArgs(args, 2, "ASSINATURAS_CONTIDAS");
        return SqlValue::of(signatures(s, args[0].number(), args[1].number()));
    }, "the number of users who signed the order (year, number)");

    r.define("TORKA_MAT.USUARIOS_APROVA_ORDEM_COMPRA", [](OracleSession& s, std::vector<SqlValue>& args) {
        requireArgs(args, 2, "USUARIOS_APROVA_ORDEM_COMPRA");
        EngineStatement st(s.db, "SELECT usuario FROM torka_mat__aprovacao_ordem_compra WHERE ano_ordem_compra = ?1 "
                                 "AND numero_ordem_compra = ?2 AND situacao = 'S' AND COALESCE(prioridade, 0) <> 1 "
                                 "ORDER BY sequencial_aprovacao_ordem");
        st.bindAll(args[0].number(), args[1].number());
        return joined(st, "; ");
    }, "the users who signed the order, in signing order, joined by \"; \"");

    r.define("TORKA_MAT.FAMILIA_ORDEM_COMPRA", [](OracleSession& s, std::vector<SqlValue>& args) {
        requireArgs(args, 2, "FAMILIA_ORDEM_COMPRA");
        EngineStatement st(s.db, "SELECT DISTINCT f.descricao FROM torka_mat__item_compra i "
                                 "JOIN torka_mat__material m ON m.codigo_material = i.codigo_material "
                                 "JOIN torka_mat__familia f ON f.codigo_familia = m.codigo_familia "
                                 "WHERE i.ano_ordem_compra = ?1 AND i.numero_ordem_compra = ?2 ORDER BY 1");
        st.bindAll(args[0].number(), args[1].number());
        return joined(st, ", ");
    }, "the families of the order's materials, joined by \", \"");

    r.define("TORKA_MAT.F_UNIDADE_CONVERSAO_COMPRA", [](OracleSession& s, std::vector<SqlValue>& args) {
        requireArgs(args, 4, "F_UNIDADE_CONVERSAO_COMPRA");
        EngineStatement st(s.db, "SELECT unidade_medida FROM torka_mat__material WHERE codigo_material = ?1");
        st.bind(1, args[0].number());
        return st.step() ? SqlValue::of(st.text(0)) : SqlValue::null();
    }, "the unit a material is bought in (material, supplier, process year, number): its own unit");

    r.define("TORKA_MAT.ESTOQUE_ATUAL", [](OracleSession& s, std::vector<SqlValue>& args) {
        requireArgs(args, 3, "ESTOQUE_ATUAL");
        EngineStatement st(s.db, "SELECT COALESCE(SUM(COALESCE(e.quantidade_entrada, 0) - COALESCE(e.quantidade_saida, 0)), 0) "
                                 "FROM torka_mat__saldo_estoque e JOIN torka_mat__almoxarifado a "
                                 "ON a.codigo_almoxarifado = e.codigo_almoxarifado "
                                 "WHERE e.codigo_material = ?1 AND a.codigo_empresa = ?3 AND SUBSTR(e.mes, 1, 10) <= SUBSTR(?2, 1, 10)");
        st.bindAll(args[0].number(), args[1].toText(), args[2].number());
        return numberValue(st.step() ? st.real(0) : 0);
    }, "the material's stock in the company's warehouses at a date (entries less issues up to its month)");

    r.define("TORKA_MAT.F_SOLICITANTES_COMPRAS", [](OracleSession& s, std::vector<SqlValue>& args) {
        requireArgs(args, 2, "F_SOLICITANTES_COMPRAS");
        EngineStatement st(s.db, "SELECT DISTINCT f.nome FROM torka_mat__solicitacao_compra sc "
                                 "JOIN torka_rh__funcionario f ON f.codigo_funcionario = sc.codigo_funcionario "
                                 "WHERE sc.ano_processo = ?1 AND sc.numero_processo = ?2 ORDER BY 1");
        st.bindAll(args[0].number(), args[1].number());
        return joined(st, ", ");
    }, "the requesters of a purchase process's requests, joined by \", \"");

    r.define("TORKA_MAT.CONCATENA_PAGAMENTO_COMPRA", [](OracleSession& s, std::vector<SqlValue>& args) {
        requireArgs(args, 3, "CONCATENA_PAGAMENTO_COMPRA");
        EngineStatement st(s.db, "SELECT COALESCE(f.descricao, p.codigo_forma_pagamento), p.percentual_pagamento "
                                 "FROM torka_mat__pagamento_compra p LEFT JOIN torka_mat__forma_pagamento f "
                                 "ON f.codigo_forma_pagamento = p.codigo_forma_pagamento WHERE p.ano_processo = ?1 "
                                 "AND p.numero_processo = ?2 AND p.codigo_fornecedor = ?3 ORDER BY p.data IS NULL, p.data, p.rowid");
        st.bindAll(args[0].number(), args[1].number(), args[2].number());
        std::string text;
        while (st.step())
            text += (text.empty() ? "" : " / ") + st.text(0) + (st.isNull(1) ? "" : " " + percent(st.real(1)));
        return SqlValue::of(std::move(text));
    }, "a process's payment terms with a supplier as \"form pct% / ...\"");

    r.define("TORKA_MAT.PKG_COTACAO_COMPRA_PAGAMENTO.CONCATENA_PAGAMENTO", [](OracleSession& s, std::vector<SqlValue>& args) {
        requireArgs(args, 1, "CONCATENA_PAGAMENTO");
        EngineStatement st(s.db, "SELECT COALESCE(f.descricao, p.codigo_forma_pagamento), p.dias, p.percentual "
                                 "FROM torka_mat__cotacao_compra_pagamento p LEFT JOIN torka_mat__forma_pagamento f "
                                 "ON f.codigo_forma_pagamento = p.codigo_forma_pagamento "
                                 "WHERE p.id_cotacao_compra_fornecedor = ?1 ORDER BY p.dias, p.rowid");
        st.bind(1, args[0].number());
        std::string text;
        while (st.step())
            text += (text.empty() ? "" : " / ") + st.text(0) + (st.isNull(1) ? "" : " " + st.text(1) + " dias") +
                    (st.isNull(2) ? "" : " " + percent(st.real(2)));
        return SqlValue::of(std::move(text));
    }, "a supplier quotation's own payment terms as \"form n dias pct% / ...\"; null without any");

    r.define("TORKA_MAT.PKG_CONDICAO_PAGAMENTO_COMPRA.CONCATENA_PAGAMENTO", [](OracleSession& s, std::vector<SqlValue>& args) {
        requireArgs(args, 1, "CONCATENA_PAGAMENTO");
        EngineStatement st(s.db, "SELECT descricao FROM torka_mat__condicao_pagamento_compra WHERE id_condicao_pagamento = ?1");
        st.bind(1, args[0].number());
        return st.step() ? SqlValue::of(st.text(0)) : SqlValue::null();
    }, "the text of a purchase payment condition");
}

} // namespace torka::db::oracle
