/*
 * Loads the details of a returned title in four queries: two keyed by the title (its orders and
 * its collection instructions) and two keyed by the order (the commission on returned items and
 * the agent's current account). Abre finds the order through the title, while AbreHistorico is
 * given both keys. The free functions answer single lookups between titles and orders on a query
 * of their own, without touching the four.
 */
#include "finance/receivables/returns/DetalhesDevolucao.h"

#include "platform/db/Field.h"

namespace torka::receivables::returns {

namespace {

// MIN settles on the lowest order key when the title is linked to several. As an aggregate it
// yields one row even without a linked order, and the value is then null.
const char* const kSqlPedidoDoTitulo =
    "SELECT MIN(R.SEQUENCIAL_PEDIDO) FROM TORKA_FIN.RELACIONAMENTO_TITULO_RECEBER R "
    "WHERE R.SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER AND R.SEQUENCIAL_PEDIDO > 0";

// DISTINCT folds repeated links of the title to one order into a single row; a title of two orders
// still gives two. A title with no linked order gives no row, which Abre relies on. The title's
// own agent takes precedence over the order's, and the code is padded to eight digits: 123 shows
// as 00000123.
const char* const kSqlDetalhes =
    "SELECT T.SEQUENCIAL_TITULO_RECEBER, T.NUMERO_TITULO, R.SEQUENCIAL_PEDIDO, P.NUMERO_PEDIDO, "
    "TO_CHAR(NVL(T.CODIGO_REPRESENTANTE, P.CODIGO_REPRESENTANTE), 'FM00000000') || ' - ' || A.RAZAO_SOCIAL AGENTE, "
    "SUBSTR(TORKA_VEN.NOTAS_PEDIDO(R.SEQUENCIAL_PEDIDO), 1, 100) NOTA_SAIDA "
    "FROM TORKA_FIN.TITULO_RECEBER T "
    "JOIN (SELECT DISTINCT SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_PEDIDO FROM TORKA_FIN.RELACIONAMENTO_TITULO_RECEBER "
    "WHERE SEQUENCIAL_PEDIDO > 0) R ON R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER "
    "LEFT JOIN TORKA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = R.SEQUENCIAL_PEDIDO "
    "LEFT JOIN TORKA_FIN.REPRESENTANTE A ON A.CODIGO_REPRESENTANTE = NVL(T.CODIGO_REPRESENTANTE, P.CODIGO_REPRESENTANTE) "
    "WHERE T.SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER";

// The key breaks ties between instructions of the same date, so their order stays the same from
// one opening to the next.
const char* const kSqlInstrucao =
    "SELECT IT.SEQUENCIAL_INSTRUCAO_RECEBER, IT.DATA, IT.ID_INSTRUCAO_COBRANCA, IC.DESCRICAO, IT.COMPLEMENTO_NUMERICO, "
    "IT.COMPLEMENTO, IT.SITUACAO_APROVACAO, IT.SEQUENCIAL_REMESSA, IT.SEQUENCIAL_RETORNO, IT.USUARIO_CRIACAO USERNAME, "
    "SUBSTR(IT.OBSERVACAO, 1, 250) OBSERVACAO_MOSTRAR "
    "FROM TORKA_FIN.INSTRUCAO_TITULO IT JOIN TORKA_FIN.INSTRUCAO_COBRANCA IC ON IC.ID_INSTRUCAO_COBRANCA = IT.ID_INSTRUCAO_COBRANCA "
    "WHERE IT.SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER "
    "ORDER BY IT.DATA, IT.SEQUENCIAL_INSTRUCAO_RECEBER";

// The returned items are the items of the order's returns (DEVOLUCAO_PEDIDO_ITEM); the
// commission taken back for one is the agent's current-account value of the order and the
// product of the commission species that debit ('D') or say nothing.
const char* const kSqlComissao =
    "SELECT D.ID_DEVOLUCAO_PEDIDO, DI.SEQUENCIAL_PRODUTO, PR.CODIGO_PRODUTO || ' - ' || PR.DESCRICAO PRODUTO, "
    "DI.QUANTIDADE_DEVOLVIDA, DI.DESCONTO, M.DESCRICAO MOTIVO, "
    "NVL((SELECT SUM(C.VALOR_COMISSAO) FROM TORKA_FIN.CONTA_CORRENTE_AGENTE C WHERE C.SEQUENCIAL_PEDIDO = D.SEQUENCIAL_PEDIDO "
    "AND C.SEQUENCIAL_PRODUTO = DI.SEQUENCIAL_PRODUTO AND NVL(C.OPERACAO, 'D') = 'D'), 0) DESCONTO_COMISSAO, "
    "CASE D.TIPO_DEVOLUCAO WHEN 'D' THEN 'Devolução' WHEN 'B' THEN 'Bonificação' WHEN 'Q' THEN 'Quebra de Peso' "
    "WHEN 'R' THEN 'Refaturamento' END TIPO_DEVOLUCAO, "
    "(SELECT SUM(X.DESCONTO) FROM TORKA_VEN.DEVOLUCAO_PEDIDO_ITEM X JOIN TORKA_VEN.DEVOLUCAO_PEDIDO Y "
    "ON Y.ID_DEVOLUCAO_PEDIDO = X.ID_DEVOLUCAO_PEDIDO WHERE Y.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO "
    "AND NVL(X.DESCONTO, 0) <> 0) TOTAL_DESCONTO "
    "FROM TORKA_VEN.DEVOLUCAO_PEDIDO D JOIN TORKA_VEN.DEVOLUCAO_PEDIDO_ITEM DI ON DI.ID_DEVOLUCAO_PEDIDO = D.ID_DEVOLUCAO_PEDIDO "
    "LEFT JOIN TORKA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = DI.SEQUENCIAL_PRODUTO "
    "LEFT JOIN TORKA_VEN.MOTIVO_DEVOLUCAO_VENDA M ON M.CODIGO_MOTIVO_DEVOLUCAO_VENDA = D.CODIGO_MOTIVO_DEVOLUCAO "
    "WHERE D.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO AND NVL(DI.DESCONTO, 0) <> 0 "
    "ORDER BY D.ID_DEVOLUCAO_PEDIDO, PR.CODIGO_PRODUTO";

// The shared tail of the three totals below. It is a macro because adjacent string literals are
// joined at compile time; the opening space separates FROM from the column before it, and each use
// appends its own condition on X.
#define TORKA_CONTA_DO_PEDIDO " FROM TORKA_FIN.CONTA_CORRENTE_AGENTE X WHERE X.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO"

// VALOR is the entry's own commission, while VALOR_PEDIDO, VALOR_COMISSAO and EXTORNO_COMISSAO are
// totals of the whole order repeated on every row. An entry without TIPO_LIBERACAO counts as a
// credit, hence the NVL: a null compared with 'D' would fall out of both sums. Entries of 50
// (null), 30 ('C') and 20 ('D') give VALOR_COMISSAO 80 and EXTORNO_COMISSAO 20; the reversal is
// not subtracted.
const char* const kSqlContaCorrente =
    "SELECT C.ID_CONTA_CORRENTE_AGENTE, C.CODIGO_REPRESENTANTE, C.CODIGO_EMPRESA, C.DATA_CRIACAO, C.DATA_LIBERACAO, C.STATUS, "
    "C.ESPECIE_COMISSAO, C.DESCRICAO_ESPECIE_COMISSAO, C.DOCUMENTO, C.VALOR_BASE, C.ALIQUOTA ALIQUOTA_COMISSAO, "
    "C.VALOR_COMISSAO VALOR, C.TIPO_LIBERACAO, CASE WHEN C.TIPO_LIBERACAO = 'D' THEN 'D' ELSE 'C' END TIPO, "
    "(SELECT NVL(SUM(X.VALOR_BASE), 0)" TORKA_CONTA_DO_PEDIDO " AND NVL(X.TIPO_LIBERACAO, 'C') <> 'D') VALOR_PEDIDO, "
    "(SELECT NVL(SUM(X.VALOR_COMISSAO), 0)" TORKA_CONTA_DO_PEDIDO " AND NVL(X.TIPO_LIBERACAO, 'C') <> 'D') VALOR_COMISSAO, "
    "(SELECT NVL(SUM(X.VALOR_COMISSAO), 0)" TORKA_CONTA_DO_PEDIDO " AND X.TIPO_LIBERACAO = 'D') EXTORNO_COMISSAO "
    "FROM TORKA_FIN.CONTA_CORRENTE_AGENTE C WHERE C.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO "
    "ORDER BY C.DATA_CRIACAO, C.ID_CONTA_CORRENTE_AGENTE";

void formato(db::Dataset& d, std::initializer_list<const char*> campos)
{
    for (const char* c : campos)
        if (db::Field* f = d.FindField(QString::fromLatin1(c)))
            f->SetDisplayFormat(QStringLiteral("##,###,##0.00"));
}

void prepara(db::Query& q, const char* nome, const char* sql)
{
    q.Name = QString::fromLatin1(nome);
    q.SetDatabaseName(QStringLiteral("Data_Base"));
    // Read as UTF-8 because the commission statement holds accented literals such as 'Devolução',
    // which Latin-1 decoding would garble.
    q.SQL().SetText(QString::fromUtf8(sql));
}

void reabre(db::Query& q, const char* parametro, double valor)
{
    // The new value takes effect through a fresh execution, so the query is closed before it is
    // bound and opened again.
    q.Close();
    q.ParamByName(QString::fromLatin1(parametro)).SetAsFloat(valor);
    q.Open();
}

// Answers the first column of the first row, or 0 when there is no row. The query is local, so it
// is released on return and also when opening it fails.
double primeiroNumero(const char* sql, const char* parametro, double valor)
{
    db::Query q(QStringLiteral("Data_Base"));
    q.SQL().SetText(QString::fromUtf8(sql));
    q.ParamByName(QString::fromLatin1(parametro)).SetAsFloat(valor);
    q.Open();
    return q.IsEmpty() ? 0 : q.Fields(0).AsFloat();
}

} // namespace

double PedidoDoTitulo(double tituloReceber)
{
    return primeiroNumero(kSqlPedidoDoTitulo, "SEQUENCIAL_TITULO_RECEBER", tituloReceber);
}

double PrimeiroTituloDoPedido(double sequencialPedido)
{
    return primeiroNumero("SELECT MIN(SEQUENCIAL_TITULO_RECEBER) FROM TORKA_FIN.RELACIONAMENTO_TITULO_RECEBER "
                          "WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO",
                          "SEQUENCIAL_PEDIDO", sequencialPedido);
}

bool PedidoTemContaCorrenteAgente(double sequencialPedido)
{
    return primeiroNumero("SELECT COUNT(*) FROM TORKA_FIN.CONTA_CORRENTE_AGENTE WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO",
                          "SEQUENCIAL_PEDIDO", sequencialPedido) > 0;
}

// Answers the order only if the agent's current account has entries for it, otherwise 0. Just the
// lowest order is tested: for a title of orders 120 and 135 the answer is 120 or 0. The account is
// not queried when no order was found.
double PedidoDosDetalhesDevolucao(double tituloReceber)
{
    const double pedido = PedidoDoTitulo(tituloReceber);
    return pedido > 0 && PedidoTemContaCorrenteAgente(pedido) ? pedido : 0;
}

// Sets up the four queries without opening them. The formats hang on AfterOpen so that they are
// applied again at each reopening; Q_Detalhes has no amounts to format.
DetalhesDevolucao::DetalhesDevolucao()
{
    prepara(Q_Detalhes, "Q_Detalhes", kSqlDetalhes);
    prepara(Q_Instrucao, "Q_Instrucao", kSqlInstrucao);
    prepara(Q_Comissao, "Q_Comissao", kSqlComissao);
    prepara(Q_ContaCorrente, "Q_ContaCorrente", kSqlContaCorrente);
    Q_Instrucao.AfterOpen = [](db::Dataset& d) { formato(d, {"COMPLEMENTO_NUMERICO"}); };
    Q_Comissao.AfterOpen = [](db::Dataset& d) { formato(d, {"QUANTIDADE_DEVOLVIDA", "DESCONTO", "DESCONTO_COMISSAO", "TOTAL_DESCONTO"}); };
    Q_ContaCorrente.AfterOpen = [](db::Dataset& d) {
        formato(d, {"VALOR", "VALOR_BASE", "ALIQUOTA_COMISSAO", "VALOR_PEDIDO", "VALOR_COMISSAO", "EXTORNO_COMISSAO"});
    };
}

bool DetalhesDevolucao::Abre(double tituloReceber)
{
    titulo_ = tituloReceber;
    reabre(Q_Detalhes, "SEQUENCIAL_TITULO_RECEBER", tituloReceber);
    reabre(Q_Instrucao, "SEQUENCIAL_TITULO_RECEBER", tituloReceber);
    // Q_Detalhes must already be open here, since its current row supplies the order.
    pedido_ = Q_Detalhes.IsEmpty() ? 0 : Q_Detalhes.FieldValues(QStringLiteral("SEQUENCIAL_PEDIDO")).AsFloat();
    // Runs even with order 0, so that the commission and account queries do not keep the rows of
    // the title opened before.
    abreDoPedido(pedido_);
    return pedido_ > 0;
}

// The order comes from the caller and is not checked against the title, so the commission and the
// account load even when Q_Detalhes finds no linked order.
void DetalhesDevolucao::AbreHistorico(double tituloReceber, double sequencialPedido)
{
    titulo_ = tituloReceber;
    pedido_ = sequencialPedido;
    reabre(Q_Detalhes, "SEQUENCIAL_TITULO_RECEBER", tituloReceber);
    reabre(Q_Instrucao, "SEQUENCIAL_TITULO_RECEBER", tituloReceber);
    abreDoPedido(sequencialPedido);
}

// Both queries receive the same order, which keeps the returned items and the account entries in
// step.
void DetalhesDevolucao::abreDoPedido(double sequencialPedido)
{
    reabre(Q_Comissao, "SEQUENCIAL_PEDIDO", sequencialPedido);
    reabre(Q_ContaCorrente, "SEQUENCIAL_PEDIDO", sequencialPedido);
}

} // namespace torka::receivables::returns
