/*
 * Builds the SELECT text and dialog settings for the three lookups of a cost line, without running
 * any of them. The unified flag picks the tables behind the first two: ledger accounts and their
 * permitted objects, or the links between budget item, company and cost object. Codes are spliced
 * into the text as digits or as the word NULL, and the user filter is one shared fragment.
 */
#include "finance/payables/children/PesquisasCusto.h"

namespace torka::payables {

namespace {

// A code as the whole number the statement compares with (an empty code matches nothing).
QString NumeroDoCusto(const Variant& v) { return v.isNull() ? QStringLiteral("NULL") : QString::number(v.AsInt64()); }

// Written against the alias O, so a statement that takes this fragment must name OBJETO_CUSTO as O
// in its FROM list.
const char* const kObjetosDoUsuarioCusto =
    "O.CODIGO_OBJETO_CUSTO IN (SELECT OCF.CODIGO_OBJETO_CUSTO FROM TORKA_GER.OBJETO_CUSTO_FUNCIONARIO OCF,\n"
    "       TORKA_RH.FUNCIONARIO FU WHERE FU.CODIGO_FUNCIONARIO = OCF.CODIGO_FUNCIONARIO AND FU.USERNAME = USER)";

} // namespace

forms::PedidoPesquisa PesquisaEmpenhos(bool unificado, int empresa)
{
    const QString e = QString::number(empresa);
    QString sql;
    // The ledger branch applies no user filter and keeps only accounts without children; its
    // single arg fills both %1 marks. DISTINCT matters in the classic branch, where an account
    // linked to three of the user's objects would otherwise be listed three times.
    if (unificado)
        sql = QStringLiteral(
                  "SELECT DISTINCT E.DESCRICAO \"Descrição\", E.CODIGO_EMPENHO \"Conta Contábil\"\n"
                  "FROM TORKA_GER.EMPENHO E, TORKA_GER.GRUPO_EMPENHO G, TORKA_FIS.CONTA_CONTABIL C\n"
                  "WHERE E.ATIVO = 1 AND E.TIPO_EMPENHO_FINANCEIRO = 1\n"
                  "  AND G.CODIGO_GRUPO_EMPENHO = E.CODIGO_GRUPO_EMPENHO AND G.TIPO IN ('D', 'I') AND C.CONTA = E.CODIGO_EMPENHO\n"
                  "  AND (C.CODIGO_EMPRESA = %1 OR C.CODIGO_EMPRESA IN\n"
                  "       (SELECT F.CODIGO_EMPRESA FROM TORKA_FIS.FILIAL F WHERE F.CODIGO_EMPRESA_FILIAL = %1))\n"
                  "  AND TORKA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(C.CODIGO_CONTA_CONTABIL) = 0")
                  .arg(e);
    else
        sql = QStringLiteral(
                  "SELECT DISTINCT E.DESCRICAO \"Descrição\", E.CODIGO_EMPENHO \"Código Empenho\"\n"
                  "FROM TORKA_GER.EMPENHO E, TORKA_GER.GRUPO_EMPENHO G, TORKA_GER.EMPENHO_CONTA EC, TORKA_GER.OBJETO_CUSTO O\n"
                  "WHERE E.ATIVO = 1 AND E.TIPO_EMPENHO_FINANCEIRO = 1\n"
                  "  AND G.CODIGO_GRUPO_EMPENHO = E.CODIGO_GRUPO_EMPENHO AND G.TIPO IN ('D', 'I')\n"
                  "  AND EC.CODIGO_EMPENHO = E.CODIGO_EMPENHO AND EC.CODIGO_EMPRESA = %1\n"
                  "  AND O.CODIGO_OBJETO_CUSTO = EC.CODIGO_OBJETO_CUSTO AND %2")
                  .arg(e, QLatin1String(kObjetosDoUsuarioCusto));
    return {.SQL = sql, .ResultField = 2, .DefaultField = 1, .DefaultOperator = 1, .Style = forms::pgWordSearch};
}

forms::PedidoPesquisa PesquisaObjetos(bool unificado, int empresa, const Variant& empenho, const Variant& contaContabil)
{
    QString sql = QStringLiteral("SELECT O.DESCRICAO \"Descrição\", O.CODIGO_OBJETO_CUSTO \"Código\" FROM TORKA_GER.OBJETO_CUSTO O\n"
                                 "WHERE O.ATIVO = 1 AND ") +
                  QLatin1String(kObjetosDoUsuarioCusto);
    if (unificado) {
        // A Null ledger account adds no condition, so all the user's active objects are offered.
        if (!contaContabil.isNull())
            sql += QStringLiteral("\n  AND O.CODIGO_OBJETO_CUSTO IN (SELECT CCO.CODIGO_OBJETO_CUSTO FROM TORKA_FIS.CONTA_CONTABIL_OBJETO_CUSTO CCO "
                                  "WHERE CCO.CODIGO_CONTA_CONTABIL = %1)")
                       .arg(NumeroDoCusto(contaContabil));
    } else {
        // Here a Null account does the opposite: the text becomes "= NULL", which is true for no
        // row, and the list comes out empty.
        sql += QStringLiteral("\n  AND O.CODIGO_OBJETO_CUSTO IN (SELECT EC.CODIGO_OBJETO_CUSTO FROM TORKA_GER.EMPENHO_CONTA EC "
                              "WHERE EC.CODIGO_EMPENHO = %1 AND EC.CODIGO_EMPRESA = %2)")
                   .arg(NumeroDoCusto(empenho), QString::number(empresa));
    }
    return {.SQL = sql, .ResultField = 2, .DefaultField = 1, .DefaultOperator = 1, .Style = forms::pgWordSearch};
}

forms::PedidoPesquisa PesquisaHistoricos()
{
    // The code is the first column here and the description the second, so ResultField and
    // DefaultField are swapped compared with the other two searches.
    return {.SQL = QStringLiteral(" SELECT /*PRG #6101*/ codigo_historico \"Código\", descricao \"Descrição\" FROM torka_fis.historico "
                                  "order by descricao"),
            .ResultField = 1, .DefaultField = 2, .DefaultOperator = 3, .Style = forms::pgWordSearch};
}

} // namespace torka::payables
