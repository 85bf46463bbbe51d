/*
 * Runs the lookup dialogs of the treasury screens: a function builds a SELECT, binds its filters
 * as parameters and hands back whatever the dialog returns. Statements that contain :WORDSEARCH
 * leave that parameter to the dialog and bind only their own filters. The account and transfer
 * history searches set up the dialog object themselves and name a result column other than the
 * first; the rest go through the static Pesquisa call.
 */
#include "finance/treasury/PesquisasTesouraria.h"

#include "core/forms/C_PesquisaGlobal.h"
#include "core/forms/C_PesquisaGlobal5.h"

namespace torka::treasury {

Variant PesquisaContaCorrente(QWidget* owner, double empresa, const QString& numero)
{
    // The join needs bank and agency code together, as the account carries both. Being a LEFT
    // JOIN, it still lists an account with no matching agency row, with "Agência" empty.
    QString sql = QStringLiteral(
        "/* PRG #6123 */ SELECT C.NUMERO_CONTA \"Número Conta\", C.NOME_CONTA \"Nome\", A.NOME \"Agência\", "
        "C.SEQUENCIAL_CONTA_CORRENTE \"ID\" FROM TORKA_FIN.CONTA_CORRENTE C "
        "LEFT JOIN TORKA_FIN.AGENCIA A ON A.CODIGO_BANCO = C.CODIGO_BANCO AND A.CODIGO_AGENCIA = C.CODIGO_AGENCIA "
        "WHERE C.ATIVA = 'S' AND C.CODIGO_EMPRESA = :EMPRESA");
    // A number of blanks only counts as no number, so the clause and its :NUMERO are left out. The
    // test before the binding below must stay the same as this one, or a parameter would be bound
    // that the text does not have.
    if (!numero.trimmed().isEmpty())
        sql += QStringLiteral(" AND C.NUMERO_CONTA = :NUMERO");
    forms::TF_PesquisaGlobal5 dialogo(owner);
    // The parameters keep their values when the dialog wraps the statement.
    dialogo.Query.SQL().SetText(sql);
    dialogo.Query.ParamByName(QStringLiteral("EMPRESA")).SetAsFloat(empresa);
    if (!numero.trimmed().isEmpty())
        dialogo.Query.ParamByName(QStringLiteral("NUMERO")).SetAsString(numero.trimmed());
    forms::PedidoPesquisa pedido;
    pedido.SQL = sql;
    // Columns count from 1: 4 is "ID", the account key, while the default field 1 is "Número
    // Conta".
    pedido.ResultField = 4;
    pedido.DefaultField = 1;
    pedido.DefaultOperator = 1;  // "Iniciado"
    pedido.Style = forms::pgWordSearch;
    return dialogo.Open(pedido);
}

Variant PesquisaEmpresaPermitida(QWidget* owner)
{
    return forms::TF_PesquisaGlobal::Pesquisa(owner, QStringLiteral(
        "SELECT E.CODIGO_EMPRESA \"Código\", E.RAZAO_SOCIAL \"Razão Social\" FROM TORKA_FIS.EMPRESA E "
        "WHERE E.RAZAO_SOCIAL LIKE :WORDSEARCH AND E.CODIGO_EMPRESA IN (SELECT P.CODIGO_EMPRESA FROM TORKA.EMPRESAS_PERMITIDAS P) "
        "ORDER BY E.RAZAO_SOCIAL"));
}

Variant PesquisaBanco(QWidget* owner)
{
    return forms::TF_PesquisaGlobal::Pesquisa(owner, QStringLiteral(
        "SELECT B.CODIGO_BANCO \"Código\", B.NOME \"Nome do Banco\" FROM TORKA_FIN.BANCO B "
        "WHERE B.NOME LIKE :WORDSEARCH ORDER BY B.NOME"));
}

Variant PesquisaAgencia(QWidget* owner, int banco)
{
    return forms::TF_PesquisaGlobal::Pesquisa(owner, QStringLiteral(
        "SELECT A.CODIGO_AGENCIA \"Código\", A.NOME \"Nome\" FROM TORKA_FIN.AGENCIA A "
        "WHERE A.CODIGO_BANCO = :BANCO AND A.NOME LIKE :WORDSEARCH ORDER BY A.CODIGO_AGENCIA"),
        {{QStringLiteral("BANCO"), Variant(banco)}});
}

Variant PesquisaContaDaAgencia(QWidget* owner, int banco, const QString& agencia, double empresa)
{
    return forms::TF_PesquisaGlobal::Pesquisa(owner, QStringLiteral(
        "SELECT C.NUMERO_CONTA \"Nro. da Conta\", C.NOME_CONTA \"Nome\" FROM TORKA_FIN.CONTA_CORRENTE C "
        "WHERE C.CODIGO_BANCO = :BANCO AND C.CODIGO_AGENCIA = :AGENCIA AND C.CODIGO_EMPRESA = :EMPRESA "
        "AND C.NOME_CONTA LIKE :WORDSEARCH ORDER BY C.NUMERO_CONTA"),
        {{QStringLiteral("BANCO"), Variant(banco)}, {QStringLiteral("AGENCIA"), Variant(agencia)},
         {QStringLiteral("EMPRESA"), Variant(empresa)}});
}

Variant PesquisaHistoricoTransferencia(QWidget* owner)
{
    forms::TF_PesquisaGlobal dialogo(owner);
    dialogo.Query.SQL().SetText(QStringLiteral(
        "SELECT H.DESCRICAO \"Histórico\", H.CODIGO_HISTORICO_BANCARIO \"Código\" FROM TORKA_FIN.HISTORICO_BANCARIO H "
        "WHERE H.TRANSFERENCIA = 1 AND H.DESCRICAO LIKE :WORDSEARCH ORDER BY H.DESCRICAO"));
    // The description is shown first, so the code to return is column 2.
    dialogo.ResultField = 2;
    dialogo.WordSearch = true;
    return dialogo.Open();
}

} // namespace torka::treasury
