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
