// TORKA_FIN.PKG_TITULO_RECEBER's complementary and substitute boletos: GERA_TITULO_COMPLEMENTAR
// makes a new title from an origin title (the new number, commitment, species, bank, account,
// due date, and its open value, "VA", or its value updated to the new due date, "VT": the open
// value plus the fine and the daily interest past the origin's due date) as the destination
// of a conversion of origin 'B' (from a boleto); EXCLUI_TITULO_COMPLEMENTAR removes the
// destinations of the origin again.
#include "platform/db/packages/DatabasePackages.h"

#include "platform/db/DatabaseError.h"
#include "platform/db/EngineStatement.h"
#include "platform/db/dialect/OracleSession.h"
#include "platform/db/packages/PackageSupport.h"

#include <QDate>
#include <cmath>
#include <string>
#include <utility>

namespace torka::db::oracle {

namespace {

QDate diaComplementar(const SqlValue& v)
{
    return QDate::fromString(QString::fromStdString(v.toText()).left(10), QStringLiteral("yyyy-MM-dd"));
}

void geraTituloComplementar(OracleSession& s, std::vector<SqlValue>& a)
{
    const double origem = a[0].number();
    EngineStatement t(s.db, "SELECT valor, valor_pago, mora_diaria, multa, data_vencimento "
                            "FROM torka_fin__titulo_receber WHERE sequencial_titulo_receber = ?1");
    t.bind(1, origem);
    if (!t.step())
        throw OracleError(1403, "ORA-01403: no data found");
    const double aberto = t.real(0) - t.real(1);
    const double mora = t.real(2), multa = t.real(3);
    const QDate vencimento = QDate::fromString(QString::fromStdString(t.text(4)).left(10), QStringLiteral("yyyy-MM-dd"));
    const QDate novoVencimento = diaComplementar(a[6]);
    double valor = aberto;
    if (a[8].toText() == "VT" && vencimento.isValid() && novoVencimento.isValid() && novoVencimento > vencimento)
        valor = aberto + aberto * multa / 100.0 + mora * double(vencimento.daysTo(novoVencimento));
    valor = std::round(valor * 100.0) / 100.0;

    EngineStatement chave(s.db, "SELECT COALESCE(MAX(sequencial_titulo_receber), 0) + 1 FROM torka_fin__titulo_receber");
    chave.step();
    const double novo = chave.real(0);
    EngineStatement i(s.db,
                      "INSERT INTO torka_fin__titulo_receber (sequencial_titulo_receber, codigo_empresa, "
                      "codigo_empresa_local, codigo_cliente, codigo_representante, sequencial_especie_titulo, "
                      "numero_titulo, data_emissao, data_vencimento, data_vencimento_original, valor, codigo_empenho, "
                      "id_especie_cobranca, codigo_banco, sequencial_conta_corrente, situacao_aprovacao, mora_diaria, multa) "
                      "SELECT ?1, codigo_empresa, codigo_empresa_local, codigo_cliente, codigo_representante, "
                      "sequencial_especie_titulo, ?2, date('now'), ?3, ?3, ?4, ?5, ?6, ?7, ?8, situacao_aprovacao, "
                      "mora_diaria, multa FROM torka_fin__titulo_receber WHERE sequencial_titulo_receber = ?9");
    i.bind(1, novo);
    i.bind(2, a[1].toText());
    i.bind(3, a[6].toText());
    i.bind(4, valor);
    i.bind(5, a[2].number());
    i.bind(6, a[3].number());
    i.bind(7, a[4].number());
    i.bind(8, a[5].number());
    i.bind(9, origem);
    i.step();
    // The conversion: its header and one item naming the origin, one the new title.
    EngineStatement n(s.db, "SELECT COALESCE(MAX(sequencial_conversao), 0) + 1 FROM torka_fin__conversao_titulo_receber");
    n.step();
    const double conversao = n.real(0);
    EngineStatement h(s.db, "INSERT INTO torka_fin__conversao_titulo_receber (sequencial_conversao, data, codigo_cliente) "
                            "SELECT ?1, date('now'), codigo_cliente FROM torka_fin__titulo_receber "
                            "WHERE sequencial_titulo_receber = ?2");
    h.bind(1, conversao);
    h.bind(2, origem);
    h.step();
    for (const auto& [coluna, titulo] : {std::pair{"sequencial_titulo_origem", origem}, std::pair{"sequencial_titulo_destino", novo}}) {
        EngineStatement k(s.db, "SELECT COALESCE(MAX(sequencial_item_conversao), 0) + 1 FROM torka_fin__item_conversao_receber");
        k.step();
        const double item = k.real(0);
        // Origin 'B': the title came from a boleto, and gets no substitute or complement of its own.
        EngineStatement c(s.db, std::string("INSERT INTO torka_fin__item_conversao_receber (sequencial_item_conversao, "
                                            "sequencial_conversao, origem, ") + coluna + ") VALUES (?1, ?2, 'B', ?3)");
        c.bind(1, item);
        c.bind(2, conversao);
        c.bind(3, titulo);
        c.step();
    }
}

void excluiTituloComplementar(OracleSession& s, std::vector<SqlValue>& a)
{
    const double origem = a[0].number();
    // The conversions in which the title is an origin: their new titles, items and headers.
    const char* const daOrigem = "(SELECT sequencial_conversao FROM torka_fin__item_conversao_receber "
                                 "WHERE sequencial_titulo_origem = ?1)";
    EngineStatement d(s.db, std::string("DELETE FROM torka_fin__titulo_receber WHERE sequencial_titulo_receber IN "
                                        "(SELECT sequencial_titulo_destino FROM torka_fin__item_conversao_receber "
                                        "WHERE sequencial_conversao IN ") + daOrigem + ")");
    d.bind(1, origem);
    d.step();
    EngineStatement h(s.db, std::string("DELETE FROM torka_fin__conversao_titulo_receber WHERE sequencial_conversao IN ") + daOrigem);
    h.bind(1, origem);
    h.step();
    EngineStatement c(s.db, std::string("DELETE FROM torka_fin__item_conversao_receber WHERE sequencial_conversao IN ") + daOrigem);
    c.bind(1, origem);
    c.step();
}

} // namespace

void registerPkgTituloReceberComplementar(PackageRegistry& r)
{
    r.define("TORKA_FIN.PKG_TITULO_RECEBER.GERA_TITULO_COMPLEMENTAR",
             [](OracleSession& s, std::vector<SqlValue>& args) {
                 requireArgs(args, 9, "GERA_TITULO_COMPLEMENTAR");
                 geraTituloComplementar(s, args);
                 return SqlValue::null();
             },
             "a complementary or substitute title made from an origin title (origin, number, commitment, species, "
             "bank, account, due date, C/S, VA/VT)");
    r.define("TORKA_FIN.PKG_TITULO_RECEBER.EXCLUI_TITULO_COMPLEMENTAR",
             [](OracleSession& s, std::vector<SqlValue>& args) {
                 requireArgs(args, 1, "EXCLUI_TITULO_COMPLEMENTAR");
                 excluiTituloComplementar(s, args);
                 return SqlValue::null();
             },
             "removes the complementary or substitute titles made from an origin title");
}

} // namespace torka::db::oracle
