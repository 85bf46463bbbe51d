// TORKA_FIN.PKG_TITULO_RECEBER's complementary and substitute boletos: GERA_TITULO_COMPLEMENTAR
// makes a new title from an origin title (the new number, commitment, species, bank, account,
// due date, and its open value, "VA", or its value updated to the new due date, "VT", as
// receber::CalculaValorNaData gives it) as the destination of a conversion of origin 'B' (from
// a boleto) that settles the origin; EXCLUI_TITULO_COMPLEMENTAR undoes the newest such
// conversion and opens the origin again. Keys are drawn from the tables' sequences.
#include "platform/db/packages/DatabasePackages.h"

#include "platform/db/DatabaseError.h"
#include "platform/db/EngineStatement.h"
#include "platform/db/dialect/OracleSession.h"
#include "platform/db/packages/PackageSupport.h"
#include "platform/db/packages/ValorTituloReceber.h"

#include <QDate>
#include <string>
#include <utility>

namespace torka::db::oracle {

namespace {

QDate diaComplementar(const SqlValue& v)
{
    return QDate::fromString(QString::fromStdString(v.toText()).left(10), QStringLiteral("yyyy-MM-dd"));
}

[[noreturn]] void recusa(const std::string& texto) { throw OracleError(20001, "ORA-20001: " + texto); }

long long proximo(OracleSession& s, const char* sequencia)
{
    EngineStatement st(s.db, std::string("SELECT ora_nextval('") + sequencia + "')");
    st.step();
    return st.integer(0);
}

void atualizaBaixa(OracleSession& s, double titulo)
{
    std::vector<SqlValue> args{numberValue(titulo)};
    PackageRegistry::instance().call("TORKA_FIN.PKG_RECEBIMENTO_TITULO.ATUALIZA_BAIXA", s, args);
}

std::string chave(double v) { return std::to_string(static_cast<long long>(v)); }

// The new title takes the origin's open value ("VA") or that value updated to its own due
// date ("VT"), computed as the screen shows it. The origin is settled by the conversion:
// a receipt of its open value (the fine and the interest as its surcharge) of the first
// write-off type of kind "V", so that one debt is not receivable twice; a title already
// settled or substituted has nothing open and gets no second substitute.
void geraTituloComplementar(OracleSession& s, std::vector<SqlValue>& a)
{
    const double origem = a[0].number();
    EngineStatement t(s.db, "SELECT valor, valor_pago, mora_diaria, multa, data_vencimento, data_baixa, numero_titulo "
                            "FROM torka_fin__titulo_receber WHERE sequencial_titulo_receber = ?1");
    t.bind(1, origem);
    if (!t.step())
        throw OracleError(1403, "ORA-01403: no data found");
    const QDate novoVencimento = diaComplementar(a[6]);
    if (!novoVencimento.isValid())
        recusa("Informe o vencimento do novo título.");
    const receber::ValorNaData v = receber::CalculaValorNaData(receber::LeValorTitulo(t, 0), novoVencimento);
    if (!t.isNull(5) || v.aberto <= Currency())
        recusa("O título " + t.text(6) + " não tem valor em aberto: já foi liquidado ou substituído.");
    const Currency valor = a[8].toText() == "VT" ? v.atualizado() : v.aberto;

    EngineStatement tipo(s.db, "SELECT MIN(codigo_tipo_baixa) FROM torka_fin__tipo_baixa WHERE tipo = 'V' AND receber = 1");
    tipo.step();
    if (tipo.isNull(0))
        recusa("Não há tipo de baixa de conversão (tipo V) para liquidar o título de origem.");
    const long long tipoBaixa = tipo.integer(0);

    const long long novo = proximo(s, "torka_fin__sq_titulo_receber");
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
    i.bind(4, valor.toDouble());
    i.bind(5, a[2].number());
    i.bind(6, a[3].number());
    i.bind(7, a[4].number());
    i.bind(8, a[5].number());
    i.bind(9, origem);
    i.step();
    // The conversion: its header and one item naming the origin, one the new title.
    const long long conversao = proximo(s, "torka_fin__sq_conversao_titulo_receber");
    EngineStatement h(s.db, "INSERT INTO torka_fin__conversao_titulo_receber (sequencial_conversao, data, codigo_cliente) "
                            "SELECT ?1, date('now'), codigo_cliente FROM torka_fin__titulo_receber "
                            "WHERE sequencial_titulo_receber = ?2");
    h.bind(1, conversao);
    h.bind(2, origem);
    h.step();
    for (const auto& [coluna, titulo] : {std::pair{"sequencial_titulo_origem", origem}, std::pair{"sequencial_titulo_destino", double(novo)}}) {
        // Origin 'B': the title came from a boleto, and gets no substitute or complement of its own.
        EngineStatement c(s.db, std::string("INSERT INTO torka_fin__item_conversao_receber (sequencial_item_conversao, "
                                            "sequencial_conversao, origem, ") + coluna +
                                    ") VALUES (ora_nextval('torka_fin__sq_item_conversao_receber'), ?1, 'B', ?2)");
        c.bind(1, conversao);
        c.bind(2, titulo);
        c.step();
    }
    const Currency acrescimo = valor - v.aberto;
    EngineStatement r(s.db, "INSERT INTO torka_fin__recebimento_fatura (sequencial_recebimento_fatura, sequencial_titulo_receber, "
                            "codigo_tipo_baixa, valor_bruto, valor_liquido, acrescimo1, data, observacao, sequencial_conversao, "
                            "usuario, data_criacao) VALUES (ora_nextval('torka_fin__sq_recebimento_fatura'), ?1, ?2, ?3, ?4, ?5, "
                            "date('now'), ?6, ?7, ?8, ?9)");
    r.bind(1, origem).bind(2, tipoBaixa).bind(3, v.aberto.toDouble()).bind(4, valor.toDouble());
    if (acrescimo > Currency())
        r.bind(5, acrescimo.toDouble());
    else
        r.bind(5, nullptr);
    r.bind(6, std::string(a[7].toText() == "S" ? "Boleto substituto " : "Boleto complementar ") + a[1].toText());
    r.bind(7, conversao).bind(8, s.user).bind(9, s.sysdate());
    r.run();
    atualizaBaixa(s, origem);
}

// Undoes the newest conversion made from the origin by a boleto: its new title, its items, its
// header and the origin's receipt, which opens the origin again. Refused while the new title
// has a stored boleto or receipts of its own: a boleto in the customer's hands names it.
void excluiTituloComplementar(OracleSession& s, std::vector<SqlValue>& a)
{
    const double origem = a[0].number();
    EngineStatement u(s.db, "SELECT MAX(sequencial_conversao) FROM torka_fin__item_conversao_receber "
                            "WHERE sequencial_titulo_origem = ?1 AND origem = 'B'");
    u.bind(1, origem);
    if (!u.step() || u.isNull(0))
        return;
    const double conversao = u.real(0);
    EngineStatement d(s.db, "SELECT sequencial_titulo_destino FROM torka_fin__item_conversao_receber "
                            "WHERE sequencial_conversao = ?1 AND sequencial_titulo_destino IS NOT NULL");
    d.bind(1, conversao);
    std::vector<double> destinos;
    while (d.step())
        destinos.push_back(d.real(0));
    for (double destino : destinos) {
        EngineStatement b(s.db, "SELECT 1 FROM torka_fin__titulo_receber_boleto WHERE sequencial_titulo_receber = ?1");
        b.bind(1, destino);
        if (b.step())
            recusa("Operação não permitida o boleto já foi impresso!");
        EngineStatement r(s.db, "SELECT 1 FROM torka_fin__titulo_receber WHERE sequencial_titulo_receber = ?1 "
                                "AND (COALESCE(valor_pago, 0) <> 0 OR data_baixa IS NOT NULL OR EXISTS (SELECT 1 FROM "
                                "torka_fin__recebimento_fatura f WHERE f.sequencial_titulo_receber = ?1))");
        r.bind(1, destino);
        if (r.step())
            recusa("O título " + chave(destino) + " gerado já tem recebimentos: a conversão não pode ser desfeita.");
    }
    for (const char* sql : {"DELETE FROM torka_fin__titulo_receber WHERE sequencial_titulo_receber IN "
                            "(SELECT sequencial_titulo_destino FROM torka_fin__item_conversao_receber WHERE sequencial_conversao = ?1)",
                            "DELETE FROM torka_fin__recebimento_fatura WHERE sequencial_conversao = ?1",
                            "DELETE FROM torka_fin__item_conversao_receber WHERE sequencial_conversao = ?1",
                            "DELETE FROM torka_fin__conversao_titulo_receber WHERE sequencial_conversao = ?1"}) {
        EngineStatement x(s.db, sql);
        x.bind(1, conversao);
        x.run();
    }
    atualizaBaixa(s, origem);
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
