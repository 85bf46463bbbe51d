#include "finance/payables/views/ConsultasTituloPagar.h"

#include "platform/db/Field.h"

namespace torka::payables::views {

namespace {

void formata(db::Dataset& d, std::initializer_list<const char*> campos, const char* formato)
{
    for (const char* c : campos)
        if (db::Field* f = d.FindField(QString::fromLatin1(c)))
            f->SetDisplayFormat(QString::fromLatin1(formato));
}

void reabre(db::Query& q, const char* parametro, double valor)
{
    q.Close();
    q.ParamByName(QString::fromLatin1(parametro)).SetValue(valor);
    q.Open();
}

double soma(const db::Query& q, const char* campo)
{
    if (!q.Active())
        return 0;
    const db::Field* f = q.FindField(QString::fromLatin1(campo));
    if (!f)
        return 0;
    double total = 0;
    for (int i = 0; i < q.FetchedCount(); ++i)
        total += q.RowValue(i, f->Index()).AsFloat();
    return total;
}

// The columns of an invoice row common to the three sources (N the invoice, C its category).
#define TORKA_NOTA_COLUNAS                                                                                        \
    "N.SEQUENCIAL_NOTA_ENTRADA, N.NOTA_ENTRADA, N.ESPECIE, N.SERIE, N.DATA_ENTRADA, N.DATA_EMISSAO, "            \
    "CASE WHEN N.ID_CATEGORIA IS NULL THEN NULL ELSE N.ID_CATEGORIA || ' - ' || C.DESCRICAO END CATEGORIA, "    \
    "N.VALOR_TOTAL, "
#define TORKA_NOTA_CATEGORIA " LEFT JOIN TORKA_MAT.CATEGORIA_NOTA_ENTRADA C ON C.ID_CATEGORIA = N.ID_CATEGORIA "
#define TORKA_SEM_ACERTO                                                                                            \
    " NOT EXISTS (SELECT 1 FROM TORKA_PEC.ACERTO_FORMA_PAGAMENTO AF WHERE AF.SEQUENCIAL_TITULO_PAGAR = :TITULO) "
#define TORKA_ORDEM_COMPRA_DA_NOTA \
    "SUBSTR(TORKA_MAT.PKG_ORDEM_COMPRA_ENTREGUE.CONCATENA_ORDEM_COMPRA(N.SEQUENCIAL_NOTA_ENTRADA), 1, 250) ORDEM_COMPRA "

const char* const kSqlNotaEntrada =
    "/*PRG #3601*/ SELECT " TORKA_NOTA_COLUNAS "N.VALOR_TOTAL VALOR_PAGO, "
    "CASE WHEN T.ORIGEM = 'A' THEN T.VALOR ELSE 0 END ADIANTAMENTO, " TORKA_ORDEM_COMPRA_DA_NOTA
    "FROM TORKA_FIN.TITULO_PAGAR T JOIN TORKA_MAT.NOTA_ENTRADA N ON N.SEQUENCIAL_NOTA_ENTRADA = T.SEQUENCIAL_NOTA_ENTRADA"
    TORKA_NOTA_CATEGORIA
    "WHERE T.SEQUENCIAL_TITULO_PAGAR = :TITULO AND" TORKA_SEM_ACERTO
    "AND NOT EXISTS (SELECT 1 FROM TORKA_MAT.VENCIMENTOS_NOTA V WHERE V.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA) "
    "UNION ALL "
    "SELECT " TORKA_NOTA_COLUNAS "V.VALOR_PAGO, "
    "(SELECT NVL(SUM(V2.VALOR_PAGO), 0) FROM TORKA_MAT.VENCIMENTOS_NOTA V2 JOIN TORKA_FIN.TITULO_PAGAR A "
    "ON A.SEQUENCIAL_TITULO_PAGAR = V2.SEQUENCIAL_TITULO_PAGAR AND A.ORIGEM = 'A' "
    "WHERE V2.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA) ADIANTAMENTO, " TORKA_ORDEM_COMPRA_DA_NOTA
    "FROM TORKA_MAT.VENCIMENTOS_NOTA V JOIN TORKA_MAT.NOTA_ENTRADA N ON N.SEQUENCIAL_NOTA_ENTRADA = V.SEQUENCIAL_NOTA_ENTRADA"
    TORKA_NOTA_CATEGORIA
    "WHERE V.SEQUENCIAL_TITULO_PAGAR = :TITULO AND" TORKA_SEM_ACERTO
    "UNION ALL "
    "SELECT " TORKA_NOTA_COLUNAS "N.VALOR_TOTAL VALOR_PAGO, 0 ADIANTAMENTO, CAST(NULL AS VARCHAR2(250)) ORDEM_COMPRA "
    "FROM TORKA_PEC.ACERTO_FORMA_PAGAMENTO AF JOIN TORKA_PEC.ACERTO_NOTA_FISCAL AN ON AN.ID_ACERTO = AF.ID_ACERTO "
    "JOIN TORKA_MAT.NOTA_ENTRADA N ON N.SEQUENCIAL_NOTA_ENTRADA = AN.SEQUENCIAL_NOTA_ENTRADA"
    TORKA_NOTA_CATEGORIA
    "WHERE AF.SEQUENCIAL_TITULO_PAGAR = :TITULO "
    "ORDER BY 1";

// An advance counts its invoices and reimbursements only when it is not refused and its cost
// lines name budget items that exist.
#define TORKA_ADIANTAMENTO_VALIDO                                                                             \
    "(NVL(T.SITUACAO_APROVACAO, 'N') <> 'R' AND EXISTS (SELECT 1 FROM TORKA_FIN.CUSTO_TITULO_PAGAR CT "        \
    "JOIN TORKA_GER.EMPENHO E ON E.CODIGO_EMPENHO = CT.CODIGO_EMPENHO "                                       \
    "WHERE CT.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR))"

const char* const kSqlTotal =
    "/*PRG #3601*/ SELECT VALOR_TITULO, COMPENSADO, RESSARCIDO, VALOR_TITULO - COMPENSADO - RESSARCIDO SALDO FROM ("
    "SELECT NVL(T.VALOR, 0) VALOR_TITULO, "
    "CASE WHEN " TORKA_ADIANTAMENTO_VALIDO " THEN "
    "(SELECT NVL(SUM(V.VALOR_PAGO), 0) FROM TORKA_MAT.VENCIMENTOS_NOTA V WHERE V.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR) "
    "+ NVL((SELECT CASE WHEN N.VALOR_TOTAL < T.VALOR THEN N.VALOR_TOTAL ELSE T.VALOR END FROM TORKA_MAT.NOTA_ENTRADA N "
    "WHERE N.SEQUENCIAL_NOTA_ENTRADA = T.SEQUENCIAL_NOTA_ENTRADA AND NOT EXISTS (SELECT 1 FROM TORKA_MAT.VENCIMENTOS_NOTA V "
    "WHERE V.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA)), 0) ELSE 0 END "
    "+ (SELECT NVL(SUM(P.VALOR_PAGO), 0) FROM TORKA_FIN.PAGAMENTO_TIT_COM_ADIANTAMENTO P "
    "WHERE P.SEQUENCIAL_TITULO_ADIANTAMENTO = T.SEQUENCIAL_TITULO_PAGAR) COMPENSADO, "
    "CASE WHEN " TORKA_ADIANTAMENTO_VALIDO " THEN "
    "(SELECT NVL(SUM(NVL(R.VALOR, 0) - NVL(TORKA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(R.SEQUENCIAL_TITULO_RECEBER, SYSDATE), 0)), 0) "
    "FROM TORKA_FIN.ADIANTAMENTO_FORNECEDOR AD "
    "JOIN TORKA_FIN.ADIANTAMENTO_RESARCIMENTO AR ON AR.ID_ADIANTAMENTO_FORNECEDOR = AD.ID_ADIANTAMENTO_FORNECEDOR "
    "JOIN TORKA_FIN.TITULO_RECEBER R ON R.SEQUENCIAL_TITULO_RECEBER = AR.SEQUENCIAL_TITULO_RECEBER "
    "WHERE AD.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR) ELSE 0 END RESSARCIDO "
    "FROM TORKA_FIN.TITULO_PAGAR T WHERE T.SEQUENCIAL_TITULO_PAGAR = :TITULO AND T.ORIGEM = 'A') X";

const char* const kSqlTipoBaixa =
    "/*PRG #3601*/ SELECT P.SEQUENCIAL_TITULO_PAGAR, T.NUMERO_TITULO, T.DATA_BAIXA, F.RAZAO_SOCIAL, P.VALOR_PAGO "
    "FROM TORKA_FIN.PAGAMENTO_TIT_COM_ADIANTAMENTO P "
    "JOIN TORKA_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = P.SEQUENCIAL_TITULO_PAGAR "
    "LEFT JOIN TORKA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR "
    "WHERE P.SEQUENCIAL_TITULO_ADIANTAMENTO = :TITULO ORDER BY T.DATA_BAIXA, P.ID_PAGAMENTO_TIT_COM_ADIANTAMENTO";

const char* const kSqlCancelamentoPagFor =
    "/*PRG #3601*/ SELECT E.NUMERO_PAGAMENTO, H.DATA_PAGAMENTO, H.ID_TITULO_PAGAR_MODALIDADE, H.MODALIDADE_PAGAMENTO, "
    "CASE H.SITUACAO_RETORNO WHEN 'E' THEN 'Enviado' WHEN 'O' THEN 'OK' WHEN 'R' THEN 'Rejeitado' "
    "WHEN 'F' THEN 'Finalizado' END SITUACAO_RETORNO, H.USUARIO_CANCELAMENTO, H.DATA_CANCELAMENTO, "
    "B.DATA_BAIXA FROM TORKA_FIN.HISTORICO_CANCELAMENTO_PAGFOR H "
    // A settlement date before 1900 is the "no date" of the batch: left out by the join, so the
    // column keeps its date type.
    "LEFT JOIN TORKA_FIN.HISTORICO_CANCELAMENTO_PAGFOR B ON B.ID_HISTORICO_CANCELAMENTO_PAGFOR = H.ID_HISTORICO_CANCELAMENTO_PAGFOR "
    "AND B.DATA_BAIXA >= DATE '1900-01-01' "
    "LEFT JOIN TORKA_FIN.PAGAMENTO_ELETRONICO E ON E.SEQUENCIAL_PAGAMENTO = H.SEQUENCIAL_PAGAMENTO "
    "WHERE H.SEQUENCIAL_TITULO_PAGAR = :TITULO ORDER BY H.DATA_CANCELAMENTO DESC, H.ID_HISTORICO_CANCELAMENTO_PAGFOR DESC";

const char* const kSqlConversao =
    "/*PRG #3601*/ SELECT X.SEQUENCIAL_CONVERSAO, C.DATA_CONVERSAO, C.VALOR, C.CODIGO_EMPRESA FROM "
    "(SELECT MIN(I.SEQUENCIAL_CONVERSAO) SEQUENCIAL_CONVERSAO FROM TORKA_FIN.ITEM_CONVERSAO_PAGAR I "
    "WHERE I.SEQUENCIAL_TITULO_ORIGEM = :TITULO OR I.SEQUENCIAL_TITULO_DESTINO = :TITULO) X "
    "LEFT JOIN TORKA_FIN.CONVERSAO_TITULO_PAGAR C ON C.SEQUENCIAL_CONVERSAO = X.SEQUENCIAL_CONVERSAO "
    "WHERE X.SEQUENCIAL_CONVERSAO IS NOT NULL";

// The titles of one side of the conversion (the column of ITEM_CONVERSAO_PAGAR that names them),
// in the conversion's company.
#define TORKA_TITULOS_CONVERSAO(lado)                                                                              \
    "/*PRG #3601*/ SELECT DISTINCT T.SEQUENCIAL_TITULO_PAGAR CHAVE, F.RAZAO_SOCIAL FORNECEDOR, T.DATA_EMISSAO EMISSAO, " \
    "T.DATA_VENCIMENTO VENCIMENTO, T.VALOR, T.CODIGO_EMPRESA_LOCAL LOCAL, T.CODIGO_EMPRESA EMPRESA, T.NUMERO_TITULO, "  \
    "I.SEQUENCIAL_CONVERSAO CONVERSAO, C.DATA_CONVERSAO DATA, E.CODIGO_ESPECIE ESP "                                   \
    "FROM TORKA_FIN.ITEM_CONVERSAO_PAGAR I "                                                                          \
    "JOIN TORKA_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = I." lado " "                                        \
    "LEFT JOIN TORKA_FIN.CONVERSAO_TITULO_PAGAR C ON C.SEQUENCIAL_CONVERSAO = I.SEQUENCIAL_CONVERSAO "                \
    "LEFT JOIN TORKA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR "                                  \
    "LEFT JOIN TORKA_FIN.ESPECIE_TITULO E ON E.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO "              \
    "WHERE I.SEQUENCIAL_CONVERSAO = :CONVERSAO AND (C.CODIGO_EMPRESA IS NULL OR T.CODIGO_EMPRESA = C.CODIGO_EMPRESA) "

const char* const kSqlTitulosAdiantamento =
    "/*PRG #3601*/ SELECT A.SEQUENCIAL_TITULO_PAGAR CHAVE, A.NUMERO_TITULO, A.VALOR, A.DATA_BAIXA, A.CODIGO_FORNECEDOR, "
    "F.RAZAO_SOCIAL, P.VALOR_PAGO FROM TORKA_FIN.PAGAMENTO_TIT_COM_ADIANTAMENTO P "
    "JOIN TORKA_FIN.TITULO_PAGAR A ON A.SEQUENCIAL_TITULO_PAGAR = P.SEQUENCIAL_TITULO_ADIANTAMENTO "
    "LEFT JOIN TORKA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = A.CODIGO_FORNECEDOR "
    "WHERE P.SEQUENCIAL_TITULO_PAGAR = :TITULO ORDER BY P.ID_PAGAMENTO_TIT_COM_ADIANTAMENTO";

const char* const kSqlHistoricoCancelamento =
    "/*PRG #3601*/ SELECT DATA_CRIACAO, DATA, USUARIO, VALOR FROM TORKA_FIN.HISTORICO_CANCELAMENTO_LIQUIDA "
    "WHERE TIPO = 'P' AND ID_DOCUMENTO = :TITULO ORDER BY DATA_CRIACAO DESC, ID_HISTORICO_CANCELAMENTO DESC";

const char* const kSqlHistoricoAprovacao =
    "/*PRG #3601*/ SELECT 1 ID, 'Criação' TIPO, T.USUARIO_CRIACAO USUARIO, T.DATA_CRIACAO DATA "
    "FROM TORKA_FIN.TITULO_PAGAR T WHERE T.SEQUENCIAL_TITULO_PAGAR = :TITULO "
    "UNION ALL SELECT A.ID_TITULO_PAGAR_APROVACAO, CASE A.TIPO WHEN 'V' THEN 'Visto' WHEN 'A' THEN 'Aprovação' "
    "WHEN 'R' THEN 'Redirecionada' WHEN 'N' THEN 'Não Aprovado' ELSE 'Pendente' END, A.USUARIO, A.DATA "
    "FROM TORKA_FIN.TITULO_PAGAR_APROVACAO A WHERE A.SEQUENCIAL_TITULO_PAGAR = :TITULO "
    "ORDER BY 1, 4";

} // namespace

ConsultasTituloPagar::ConsultasTituloPagar()
{
    const auto prepara = [](db::Query& q, const char* nome, const char* sql) {
        q.Name = QString::fromLatin1(nome);
        q.SQL().SetText(QString::fromUtf8(sql));
    };
    prepara(Q_NotaEntrada, "Q_NotaEntrada", kSqlNotaEntrada);
    Q_NotaEntrada.AfterOpen = [](db::Dataset& d) {
        formata(d, {"VALOR_TOTAL", "VALOR_PAGO", "ADIANTAMENTO"}, ",0.00");
    };
    prepara(Q_Total, "Q_Total", kSqlTotal);
    Q_Total.AfterOpen = [](db::Dataset& d) {
        formata(d, {"VALOR_TITULO", "COMPENSADO", "RESSARCIDO", "SALDO"}, "##,###,##0.00");
    };
    prepara(Q_TipoBaixa, "Q_TipoBaixa", kSqlTipoBaixa);
    Q_TipoBaixa.AfterOpen = [](db::Dataset& d) { formata(d, {"VALOR_PAGO"}, ",0.00"); };
    prepara(Q_HistoricoCancelamentoPagFor, "Q_HistoricoCancelamentoPagFor", kSqlCancelamentoPagFor);
    prepara(Q_Conversao, "Q_Conversao", kSqlConversao);
    Q_Conversao.AfterOpen = [](db::Dataset& d) { formata(d, {"VALOR"}, "0.00"); };
    prepara(Q_ConversaoOrigem, "Q_ConversaoOrigem", TORKA_TITULOS_CONVERSAO("SEQUENCIAL_TITULO_ORIGEM") "ORDER BY 1");
    // The new titles are listed for a title the conversion created: a title that was only
    // consumed by it shows no conversion tab.
    prepara(Q_ConversaoDestino, "Q_ConversaoDestino",
            TORKA_TITULOS_CONVERSAO("SEQUENCIAL_TITULO_DESTINO")
            "AND EXISTS (SELECT 1 FROM TORKA_FIN.ITEM_CONVERSAO_PAGAR D WHERE D.SEQUENCIAL_CONVERSAO = I.SEQUENCIAL_CONVERSAO "
            "AND D.SEQUENCIAL_TITULO_DESTINO = :TITULO) ORDER BY 1");
    for (db::Query* q : {&Q_ConversaoOrigem, &Q_ConversaoDestino})
        q->AfterOpen = [](db::Dataset& d) { formata(d, {"VALOR"}, "0.00"); };
    prepara(Q_TitulosAdiantamento, "Q_TitulosAdiantamento", kSqlTitulosAdiantamento);
    Q_TitulosAdiantamento.AfterOpen = [](db::Dataset& d) { formata(d, {"VALOR", "VALOR_PAGO"}, ",0.00;-,0.00"); };
    prepara(Q_HistoricoCancelamento, "Q_HistoricoCancelamento", kSqlHistoricoCancelamento);
    Q_HistoricoCancelamento.AfterOpen = [](db::Dataset& d) { formata(d, {"VALOR"}, "##,###,##0.00"); };
    prepara(Q_HistoricoAprovacao, "Q_HistoricoAprovacao", kSqlHistoricoAprovacao);
}

void ConsultasTituloPagar::Abre(double titulo)
{
    for (db::Query* q : {&Q_NotaEntrada, &Q_Total, &Q_TipoBaixa, &Q_HistoricoCancelamentoPagFor, &Q_Conversao,
                         &Q_TitulosAdiantamento, &Q_HistoricoCancelamento, &Q_HistoricoAprovacao})
        reabre(*q, "TITULO", titulo);
    const double conversao = Conversao();
    reabre(Q_ConversaoOrigem, "CONVERSAO", conversao);
    Q_ConversaoDestino.Close();
    Q_ConversaoDestino.ParamByName(QStringLiteral("CONVERSAO")).SetValue(conversao);
    Q_ConversaoDestino.ParamByName(QStringLiteral("TITULO")).SetValue(titulo);
    Q_ConversaoDestino.Open();
}

double ConsultasTituloPagar::Conversao() const
{
    if (!Q_Conversao.Active() || Q_Conversao.IsEmpty())
        return 0;
    return Q_Conversao.FieldByName(QStringLiteral("SEQUENCIAL_CONVERSAO")).AsFloat();
}

double ConsultasTituloPagar::TotalPagoAdiantamentos() const { return soma(Q_TitulosAdiantamento, "VALOR_PAGO"); }

double ConsultasTituloPagar::TotalPagoNotas() const { return soma(Q_NotaEntrada, "VALOR_PAGO"); }

int ConsultasTituloPagar::QtdeAprovacao(int empresa)
{
    db::Query q(QStringLiteral("Data_Base"));
    q.SQL().SetText(QStringLiteral("/*PRG #3601*/ SELECT MAX(NVL(QTDE_APROVACAO_FINANCEIRA, 1)) QTDE "
                                   "FROM TORKA_FIN.PARAMETROS WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"));
    q.ParamByName(QStringLiteral("CODIGO_EMPRESA")).SetValue(empresa);
    q.Open();
    return q.IsEmpty() || q.Fields(0).IsNull() ? 0 : q.Fields(0).AsInteger();
}

} // namespace torka::payables::views
