#include "finance/receivables/ConsultasTituloReceber.h"

#include "platform/db/Field.h"
#include "platform/values/Format.h"

namespace torka::receivables {

namespace {

void formataValor(db::Dataset& d)
{
    if (db::Field* f = d.FindField(QStringLiteral("VALOR")))
        f->SetDisplayFormat(QStringLiteral(",0.00"));
}

void reabre(db::Query& q, const char* parametro, double valor)
{
    q.Close();
    q.ParamByName(QString::fromLatin1(parametro)).SetValue(valor);
    q.Open();
}

// The conversions of a title: those it was consumed by and those it was made by.
const char* const kConversoesDoTitulo =
    "SELECT SEQUENCIAL_CONVERSAO FROM TORKA_FIN.ITEM_CONVERSAO_RECEBER WHERE SEQUENCIAL_TITULO_ORIGEM = :P_SEQUENCIAL_TITULO_ORIGEM "
    "UNION SELECT SEQUENCIAL_CONVERSAO FROM TORKA_FIN.ITEM_CONVERSAO_RECEBER WHERE SEQUENCIAL_TITULO_DESTINO = :P_SEQUENCIAL_TITULO_ORIGEM";

} // namespace

NegociadoCom NegociacaoDoBordero(const Variant& empresaColigada, const Variant& banco, const Variant& factoring)
{
    const auto vazio = [](const Variant& v) { return v.isNull() || v.AsString().trimmed().isEmpty(); };
    if (!vazio(empresaColigada))
        return NegociadoCom::Nenhum;
    if (!vazio(banco))
        return NegociadoCom::Banco;
    if (!vazio(factoring))
        return NegociadoCom::Factoring;
    return NegociadoCom::Nenhum;
}

NegociacaoTitulo::NegociacaoTitulo()
{
    Q_Bordero.Name = QStringLiteral("Q_Bordero");
    Q_Bordero.SQL().SetText(QStringLiteral(
        "/*PRG #4050*/ SELECT B.SEQUENCIAL_BORDERO, B.SEQUENCIAL_CONTA_CORRENTE SEQUENCIAL_AGENCIA, B.CODIGO_BANCO, "
        "CASE WHEN B.CODIGO_BANCO IS NULL THEN NULL ELSE B.CODIGO_BANCO || ' ' || BA.NOME END NOME_BANCO, "
        "B.CODIGO_EMPRESA_COLIGADA, B.CODIGO_FACTORING, "
        "(SELECT TRIM(E.CODIGO_CARTEIRA || ' ' || CA.DESCRICAO) FROM TORKA_FIN.TITULO_RECEBER T JOIN TORKA_FIN.ESPECIE_COBRANCA E "
        "ON E.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA LEFT JOIN TORKA_FIN.CARTEIRA CA ON CA.CODIGO_CARTEIRA = E.CODIGO_CARTEIRA "
        "WHERE T.SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER) CARTEIRA, "
        "B.CODIGO_EMPRESA, NVL(B.TAXA, 0) TAXA, B.DATA_BORDERO DATA, NVL(B.CUSTO_REGISTRO, 0) CUSTO_REGISTRO, B.CODIGO_REPRESENTANTE, "
        "(SELECT COUNT(*) FROM TORKA_FIN.TITULO_RECEBER X WHERE X.SEQUENCIAL_BORDERO = B.SEQUENCIAL_BORDERO) QTD_TITULOS, "
        "CASE WHEN C.SEQUENCIAL_CONTA_CORRENTE IS NULL THEN NULL "
        "ELSE 'Agência: ' || NVL(C.CODIGO_AGENCIA, '') || ' ' || C.NOME_CONTA END CONTA_CORRENTE, "
        "CASE WHEN P.ID_PRODUTO_FINANCEIRO IS NULL THEN NULL ELSE P.ID_PRODUTO_FINANCEIRO || ' - ' || P.DESCRICAO END PRODUTO_FINANCEIRO, "
        "0 VALOR_TAXA_BANCO, NVL(B.VALOR_BRUTO, 0) VALOR_BRUTO, NVL(B.VALOR_JUROS, 0) VALOR_JUROS, "
        "NVL(B.VALOR_TARIFA, 0) VALOR_TARIFA, NVL(B.RECOMPRA, 0) RECOMPRA, NVL(B.OUTRAS_TAXAS, 0) OUTRAS_TAXAS, "
        "NVL(B.VALOR_LIQUIDO, 0) VALOR_LIQUIDO, B.CODIGO_FACTORING FACTORING "
        "FROM TORKA_FIN.BORDERO B "
        "LEFT JOIN TORKA_FIN.BANCO BA ON BA.CODIGO_BANCO = B.CODIGO_BANCO "
        "LEFT JOIN TORKA_FIN.CONTA_CORRENTE C ON C.SEQUENCIAL_CONTA_CORRENTE = B.SEQUENCIAL_CONTA_CORRENTE "
        "LEFT JOIN TORKA_FIN.PRODUTO_FINANCEIRO P ON P.ID_PRODUTO_FINANCEIRO = B.ID_PRODUTO_FINANCEIRO "
        "WHERE B.SEQUENCIAL_BORDERO = :SEQUENCIAL"));
    Q_Bordero.AfterOpen = [](db::Dataset& d) {
        for (const char* c : {"TAXA", "CUSTO_REGISTRO", "VALOR_TAXA_BANCO", "VALOR_BRUTO", "VALOR_JUROS", "VALOR_TARIFA", "RECOMPRA",
                              "OUTRAS_TAXAS", "VALOR_LIQUIDO"})
            if (db::Field* f = d.FindField(QString::fromLatin1(c)))
                f->SetDisplayFormat(QStringLiteral("##,###,##0.00"));
    };
}

void NegociacaoTitulo::Abre(double bordero, double titulo)
{
    Q_Bordero.Close();
    Q_Bordero.ParamByName(QStringLiteral("SEQUENCIAL")).SetValue(bordero);
    Q_Bordero.ParamByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).SetValue(titulo);
    Q_Bordero.Open();
}

NegociadoCom NegociacaoTitulo::Marcado() const
{
    if (!Q_Bordero.Active() || Q_Bordero.IsEmpty())
        return NegociadoCom::Nenhum;
    return NegociacaoDoBordero(Q_Bordero.FieldValues(QStringLiteral("CODIGO_EMPRESA_COLIGADA")),
                               Q_Bordero.FieldValues(QStringLiteral("CODIGO_BANCO")),
                               Q_Bordero.FieldValues(QStringLiteral("CODIGO_FACTORING")));
}

CancelamentosBaixaTitulo::CancelamentosBaixaTitulo()
{
    Q_HistCancelamentoBaixa.Name = QStringLiteral("Q_HistCancelamentoBaixa");
    Q_HistCancelamentoBaixa.SQL().SetText(QStringLiteral(
        "/*PRG #4050*/ SELECT NUMERO_TITULO, DATA_CANCELAMENTO, USUARIO, DATA_BAIXA, VALOR, CODIGO_TIPO_BAIXA "
        "FROM TORKA_FIN.V_CANCELAMENTO_TIT_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :CHAVE "
        "ORDER BY DATA_CANCELAMENTO DESC, ID_CANCELAMENTO_BAIXA DESC"));
    Q_HistCancelamentoBaixa.AfterOpen = formataValor;
}

void CancelamentosBaixaTitulo::Abre(double titulo) { reabre(Q_HistCancelamentoBaixa, "CHAVE", titulo); }

ComissaoTitulo::ComissaoTitulo()
{
    Q_Comissao.Name = QStringLiteral("Q_Comissao");
    Q_Comissao.SQL().SetText(QStringLiteral(
        "/*PRG #4050*/ SELECT C.ID_CONTA_CORRENTE_AGENTE, C.CODIGO_EMPRESA, C.DATA_CRIACAO, C.DATA_LIBERACAO, C.STATUS, "
        "C.ESPECIE_COMISSAO, C.DESCRICAO_ESPECIE_COMISSAO, C.DOCUMENTO, C.VALOR_BASE, C.ALIQUOTA, C.VALOR_COMISSAO, "
        "C.TIPO_COMISSAO, C.DESCRICAO_TIPO_COMISSAO, C.OPERACAO, C.NUMERO_PEDIDO, C.CODIGO_INSTRUCAO, C.DESCRICAO_INSTRUCAO, "
        "C.TITULO_PAGAR, C.DATA_EMISSAO_TITULO_PAGAR, C.DATA_VENCIMENTO_TITULO_PAGAR, C.CODIGO_REPRESENTANTE, R.RAZAO_SOCIAL "
        "FROM TORKA_FIN.V_TITULO_CONTA_CORRENTE_AGENTE C "
        "LEFT JOIN TORKA_FIN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE = C.CODIGO_REPRESENTANTE "
        "WHERE C.SEQUENCIAL_TITULO_RECEBER = :CHAVE ORDER BY C.ID_CONTA_CORRENTE_AGENTE"));
    Q_Comissao.AfterOpen = [](db::Dataset& d) {
        for (const char* c : {"VALOR_BASE", "VALOR_COMISSAO"})
            if (db::Field* f = d.FindField(QString::fromLatin1(c)))
                f->SetDisplayFormat(QStringLiteral(",0.00"));
    };
}

void ComissaoTitulo::Abre(double titulo) { reabre(Q_Comissao, "CHAVE", titulo); }

ConversoesTitulo::ConversoesTitulo()
{
    Q_Conversao.Name = QStringLiteral("Q_Conversao");
    Q_Conversao.SQL().SetText(QStringLiteral("/*PRG #4050*/ SELECT SEQUENCIAL_CONVERSAO FROM (%1) X ORDER BY 1")
                                  .arg(QString::fromLatin1(kConversoesDoTitulo)));
    Q_Origem.Name = QStringLiteral("Q_Origem");
    Q_Origem.SQL().SetText(QStringLiteral(
        "/*PRG #4050*/ SELECT I.SEQUENCIAL_CONVERSAO, I.SEQUENCIAL_TITULO_ORIGEM, T.DATA_VENCIMENTO, T.VALOR, E.CODIGO_ESPECIE, "
        "T.NUMERO_TITULO, T.CODIGO_EMPENHO, T.CODIGO_INDICE, T.CODIGO_EMPRESA, T.CODIGO_REPRESENTANTE, T.ID_ESPECIE_COBRANCA, "
        "T.CODIGO_BANCO, X.MASCARA, X.DESCRICAO DESCRICAO_INDICE "
        "FROM TORKA_FIN.ITEM_CONVERSAO_RECEBER I "
        "JOIN TORKA_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = I.SEQUENCIAL_TITULO_ORIGEM "
        "LEFT JOIN TORKA_FIN.ESPECIE_TITULO E ON E.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO "
        "LEFT JOIN TORKA_FIN.INDICE X ON X.CODIGO_INDICE = T.CODIGO_INDICE "
        "WHERE I.SEQUENCIAL_CONVERSAO IN (%1) ORDER BY I.SEQUENCIAL_CONVERSAO, I.SEQUENCIAL_TITULO_ORIGEM")
                               .arg(QString::fromLatin1(kConversoesDoTitulo)));
    Q_Origem.AfterOpen = formataValor;
    Q_Destino.Name = QStringLiteral("Q_Destino");
    Q_Destino.SQL().SetText(QStringLiteral(
        "/*PRG #4050*/ SELECT I.SEQUENCIAL_CONVERSAO, I.SEQUENCIAL_TITULO_DESTINO, T.CODIGO_EMPRESA_LOCAL, T.CODIGO_EMPRESA, "
        "T.CODIGO_INDICE, E.CODIGO_ESPECIE, T.NUMERO_TITULO, T.DATA_VENCIMENTO, T.VALOR, X.MASCARA "
        "FROM TORKA_FIN.ITEM_CONVERSAO_RECEBER I "
        "JOIN TORKA_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = I.SEQUENCIAL_TITULO_DESTINO "
        "LEFT JOIN TORKA_FIN.ESPECIE_TITULO E ON E.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO "
        "LEFT JOIN TORKA_FIN.INDICE X ON X.CODIGO_INDICE = T.CODIGO_INDICE "
        "WHERE I.SEQUENCIAL_CONVERSAO = :SEQUENCIAL_CONVERSAO ORDER BY I.SEQUENCIAL_TITULO_DESTINO"));
    Q_Destino.AfterOpen = formataValor;
}

void ConversoesTitulo::Abre(double titulo)
{
    reabre(Q_Conversao, "P_SEQUENCIAL_TITULO_ORIGEM", titulo);
    reabre(Q_Origem, "P_SEQUENCIAL_TITULO_ORIGEM", titulo);
    const double primeira = Q_Conversao.IsEmpty() ? 0 : Q_Conversao.Fields(0).AsFloat();
    reabre(Q_Destino, "SEQUENCIAL_CONVERSAO", primeira);
}

QStringList ComissaoTransferida(double titulo)
{
    db::Query q(QStringLiteral("Data_Base"));
    q.SQL().SetText(QStringLiteral(
        "/*PRG #4050*/ SELECT DISTINCT T.NUMERO_TITULO, T.SEQUENCIAL_TITULO_RECEBER "
        "FROM TORKA_FIN.ITEM_CONVERSAO_RECEBER O "
        "JOIN TORKA_FIN.RECEBIMENTO_FATURA R ON R.SEQUENCIAL_CONVERSAO = O.SEQUENCIAL_CONVERSAO "
        "AND R.SEQUENCIAL_TITULO_RECEBER = O.SEQUENCIAL_TITULO_ORIGEM "
        "JOIN TORKA_FIN.TIPO_BAIXA B ON B.CODIGO_TIPO_BAIXA = R.CODIGO_TIPO_BAIXA AND B.GERAR_ESTORNO_COMISSAO = 2 "
        "JOIN TORKA_FIN.ITEM_CONVERSAO_RECEBER D ON D.SEQUENCIAL_CONVERSAO = O.SEQUENCIAL_CONVERSAO "
        "AND D.SEQUENCIAL_TITULO_DESTINO IS NOT NULL "
        "JOIN TORKA_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = D.SEQUENCIAL_TITULO_DESTINO "
        "WHERE O.SEQUENCIAL_TITULO_ORIGEM = :P_SEQUENCIAL_TITULO_ORIGEM "
        "AND D.SEQUENCIAL_TITULO_DESTINO <> :P_SEQUENCIAL_TITULO_ORIGEM ORDER BY 2"));
    q.ParamByName(QStringLiteral("P_SEQUENCIAL_TITULO_ORIGEM")).SetValue(titulo);
    q.Open();
    QStringList linhas;
    for (; !q.Eof(); q.Next())
        linhas << q.Fields(0).AsString() + QStringLiteral(", chave ") + FormatFloat(QStringLiteral("0"), q.Fields(1).AsFloat());
    return linhas;
}

} // namespace torka::receivables
