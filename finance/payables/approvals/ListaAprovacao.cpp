#include "finance/payables/approvals/ListaAprovacao.h"

#include "core/U_TORKA_Texto.h"
#include "platform/db/Params.h"
#include "platform/db/Query.h"

#include <QStringList>
#include <functional>

namespace torka::payables {

namespace {

// What a kind puts into the list's columns; %K is the item's key expression.
struct Especie {
    const char* tipo;
    const char* descricao;
    const char* chaveAprovacao;  // the key column in TITULO_PAGAR_APROVACAO
    const char* chave;
    const char* tabelas;         // FROM ... with the joins
    const char* criacao;
    const char* redirecionado;
    // From CODIGO_EMPRESA to VALOR_ATUALIZADO, and OBSERVACAO; a title's updated value and
    // accounts are the package's, asked for outside the union (see TextoListaAprovacao).
    const char* colunas;
    const char* observacao;
    const char* ordemEntregue;
    const char* contaCorrente;
    const char* ocorrenciasChave;  // the key of OCORRENCIA_APROVACAO_PAGAMENTO counted
    const char* condicao;          // the kind's own condition
    const char* fornecedor;        // the supplier block's condition, "" without one
    bool subordinadoRedirecionadoFica;  // a subordinate's item redirected elsewhere stays
};

const Especie kEspecies[] = {
    {"T", "TIT", "SEQUENCIAL_TITULO_PAGAR", "X.SEQUENCIAL_TITULO_PAGAR",
     "TORKA_FIN.TITULO_PAGAR X JOIN TORKA_FIN.ESPECIE_TITULO E ON E.SEQUENCIAL_ESPECIE_TITULO = X.SEQUENCIAL_ESPECIE_TITULO "
     "LEFT JOIN TORKA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = X.CODIGO_FORNECEDOR",
     "X.USUARIO_CRIACAO", "X.USUARIO_REDIRECIONAMENTO",
     "X.CODIGO_EMPRESA, X.ORIGEM, X.USUARIO_REDIRECIONAMENTO, X.SEQUENCIAL_TITULO_PAGAR CHAVE, "
     "0 SEQUENCIAL_TITULO_RECEBER, NVL(X.SEQUENCIAL_NOTA_ENTRADA, 0) SEQUENCIAL_NOTA_ENTRADA, "
     "E.CODIGO_ESPECIE || ' - ' || X.NUMERO_TITULO ESPECIE, X.CODIGO_FORNECEDOR, "
     "F.RAZAO_SOCIAL RAZAO_SOCIAL_FORNECEDOR, TRUNC(X.DATA_EMISSAO) DATA_EMISSAO_TITULO, "
     "TRUNC(X.DATA_VENCIMENTO) DATA_VENCIMENTO, X.VALOR, 0 VALOR_ATUALIZADO",
     "SUBSTR(X.OBSERVACAO, 1, 500)",
     "(SELECT COUNT(1) FROM TORKA_MAT.ORDEM_COMPRA_ENTREGUE OC WHERE OC.SEQUENCIAL_NOTA_ENTRADA = X.SEQUENCIAL_NOTA_ENTRADA)",
     "0", "SEQUENCIAL_TITULO_PAGAR",
     "X.ORIGEM <> 'P' AND X.DATA_BAIXA IS NULL AND EXISTS (SELECT 1 FROM TORKA_FIN.CUSTO_TITULO_PAGAR CT "
     "WHERE CT.SEQUENCIAL_TITULO_PAGAR = X.SEQUENCIAL_TITULO_PAGAR)",
     "F.CODIGO_FORNECEDOR = :FORNECEDOR", true},
    {"M", "MOV", "SEQUENCIAL_MOVIMENTO_BANCARIO", "X.SEQUENCIAL_MOVIMENTO_BANCARIO",
     "TORKA_FIN.MOVIMENTO_BANCARIO X JOIN TORKA_FIN.HISTORICO_BANCARIO H "
     "ON H.CODIGO_HISTORICO_BANCARIO = X.CODIGO_HISTORICO LEFT JOIN TORKA_GER.EMPENHO EM ON EM.CODIGO_EMPENHO = X.CODIGO_EMPENHO",
     "X.USUARIO_CRIACAO", "X.USUARIO_REDIRECIONAMENTO",
     "X.CODIGO_EMPRESA, 'X' ORIGEM, X.USUARIO_REDIRECIONAMENTO, X.SEQUENCIAL_MOVIMENTO_BANCARIO CHAVE, "
     "0 SEQUENCIAL_TITULO_RECEBER, 0 SEQUENCIAL_NOTA_ENTRADA, X.DOCUMENTO ESPECIE, X.CODIGO_EMPENHO CODIGO_FORNECEDOR, "
     "EM.DESCRICAO RAZAO_SOCIAL_FORNECEDOR, TRUNC(X.DATA) DATA_EMISSAO_TITULO, "
     "TRUNC(X.DATA) DATA_VENCIMENTO, X.VALOR, X.VALOR VALOR_ATUALIZADO",
     "X.NOMINAL || ' (' || EM.DESCRICAO || ') - ' || X.COMPLEMENTO", "0", "X.SEQUENCIAL_CONTA_CORRENTE",
     "SEQUENCIAL_MOVIMENTO_BANCARIO", "X.CODIGO_ESPECIE_MOVIMENTO = 'DB' AND H.SOLICITA_APROVACAO = 1", "", false},
    {"I", "INST", "SEQUENCIAL_INSTRUCAO_RECEBER", "X.SEQUENCIAL_INSTRUCAO_RECEBER",
     "TORKA_FIN.INSTRUCAO_TITULO X JOIN TORKA_FIN.TITULO_RECEBER R ON R.SEQUENCIAL_TITULO_RECEBER = X.SEQUENCIAL_TITULO_RECEBER "
     "JOIN TORKA_FIN.INSTRUCAO_COBRANCA IC ON IC.ID_INSTRUCAO_COBRANCA = X.ID_INSTRUCAO_COBRANCA "
     "LEFT JOIN TORKA_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = R.ID_ESPECIE_COBRANCA",
     "X.USUARIO_CRIACAO", "X.USUARIO_REDIRECIONAMENTO",
     "R.CODIGO_EMPRESA, 'X' ORIGEM, X.USUARIO_REDIRECIONAMENTO, X.SEQUENCIAL_INSTRUCAO_RECEBER CHAVE, "
     "R.SEQUENCIAL_TITULO_RECEBER, 0 SEQUENCIAL_NOTA_ENTRADA, EC.TIPO || ' - ' || R.NUMERO_TITULO ESPECIE, "
     "X.ID_INSTRUCAO_COBRANCA CODIGO_FORNECEDOR, IC.DESCRICAO || ' (' || X.COMPLEMENTO_NUMERICO || ')' RAZAO_SOCIAL_FORNECEDOR, "
     "TRUNC(X.DATA) DATA_EMISSAO_TITULO, TRUNC(X.DATA) DATA_VENCIMENTO, 0 VALOR, 0 VALOR_ATUALIZADO",
     "SUBSTR(X.OBSERVACAO, 1, 500)", "0", "0", "SEQUENCIAL_INSTRUCAO_RECEBER", "IC.NECESSITA_APROVACAO = 1", "", false},
    {"O", "OCOR", "ID_HISTORICO_OCORRENCIA", "X.ID_HISTORICO_OCORRENCIA",
     "TORKA_FIN.HISTORICO_OCORRENCIA X JOIN TORKA_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = X.SEQUENCIAL_TITULO_PAGAR "
     "JOIN TORKA_FIN.OCORRENCIA_PAGAR OP ON OP.ID_OCORRENCIA_PAGAR = X.ID_OCORRENCIA_PAGAR "
     "LEFT JOIN TORKA_FIN.ESPECIE_TITULO E ON E.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO",
     "X.USUARIO", "X.USUARIO_REDIRECIONAMENTO",
     "T.CODIGO_EMPRESA, T.ORIGEM, X.USUARIO_REDIRECIONAMENTO, X.ID_HISTORICO_OCORRENCIA CHAVE, "
     "T.SEQUENCIAL_TITULO_PAGAR SEQUENCIAL_TITULO_RECEBER, NVL(T.SEQUENCIAL_NOTA_ENTRADA, 0) SEQUENCIAL_NOTA_ENTRADA, "
     "E.CODIGO_ESPECIE || ' - ' || T.NUMERO_TITULO ESPECIE, X.ID_OCORRENCIA_PAGAR CODIGO_FORNECEDOR, "
     "OP.DESCRICAO || ' (' || X.COMPLEMENTO || ')' RAZAO_SOCIAL_FORNECEDOR, TRUNC(X.DATA) DATA_EMISSAO_TITULO, "
     "TRUNC(X.DATA) DATA_VENCIMENTO, 0 VALOR, 0 VALOR_ATUALIZADO",
     "SUBSTR(X.OBSERVACAO, 1, 500)", "0", "0", "SEQUENCIAL_TITULO_PAGAR",
     "T.DATA_BAIXA IS NULL AND OP.NECESSITA_APROVACAO = 1", "T.CODIGO_FORNECEDOR = :FORNECEDOR", false},
};

enum class Fonte { Proprios, Subordinados, Redirecionados };

// The user of one approval record of the item: the first of a type, the second
// approval, or the last approval of an item with more than two. item is the
// expression of the item's key (the kind's own column, or the list's CHAVE).
QString registro(const Especie& e, const char* tipo, const char* qual, const QString& item)
{
    const QString chave = QString::fromLatin1(e.chaveAprovacao);
    const QString de = QStringLiteral("FROM TORKA_FIN.TITULO_PAGAR_APROVACAO %1 WHERE %1.%2 = %3 AND %1.TIPO = '%4'");
    auto sub = [&](const char* alias) { return de.arg(QLatin1String(alias), chave, item, QLatin1String(tipo)); };
    const QString qualTexto = QLatin1String(qual);
    if (qualTexto == QLatin1String("PRIMEIRO"))
        return QStringLiteral("(SELECT A1.USUARIO FROM TORKA_FIN.TITULO_PAGAR_APROVACAO A1 WHERE A1.ID_TITULO_PAGAR_APROVACAO = "
                              "(SELECT MIN(A2.ID_TITULO_PAGAR_APROVACAO) %1))")
            .arg(sub("A2"));
    if (qualTexto == QLatin1String("SEGUNDO"))
        return QStringLiteral("(SELECT A1.USUARIO FROM TORKA_FIN.TITULO_PAGAR_APROVACAO A1 WHERE A1.ID_TITULO_PAGAR_APROVACAO = "
                              "(SELECT MIN(A2.ID_TITULO_PAGAR_APROVACAO) %1 AND A2.ID_TITULO_PAGAR_APROVACAO > "
                              "(SELECT MIN(A3.ID_TITULO_PAGAR_APROVACAO) %2)))")
            .arg(sub("A2"), sub("A3"));
    return QStringLiteral("(SELECT A1.USUARIO FROM TORKA_FIN.TITULO_PAGAR_APROVACAO A1 WHERE A1.ID_TITULO_PAGAR_APROVACAO = "
                          "(SELECT MAX(A2.ID_TITULO_PAGAR_APROVACAO) %1) AND (SELECT COUNT(1) %2) > 2)")
        .arg(sub("A2"), sub("A3"));
}

QString registro(const Especie& e, const char* tipo, const char* qual)
{
    return registro(e, tipo, qual, QString::fromLatin1(e.chave));
}

QString periodo(const Especie& e, ListaSituacao lista, Fonte fonte)
{
    const QString chave = QString::fromLatin1(e.chaveAprovacao);
    const QString item = QString::fromLatin1(e.chave);
    const bool ocorrencia = QLatin1String(e.tipo) == QLatin1String("O");
    if (lista == ListaSituacao::Aprovados) {
        if (!ocorrencia)
            return QStringLiteral(" AND EXISTS (SELECT 1 FROM TORKA_FIN.TITULO_PAGAR_APROVACAO P WHERE P.%1 = %2 AND P.TIPO = 'A' "
                                  "AND TRUNC(P.DATA) BETWEEN :DATAINIC AND :DATAFINA)")
                .arg(chave, item);
        if (fonte != Fonte::Proprios)
            return QStringLiteral(" AND EXISTS (SELECT 1 FROM TORKA_FIN.TITULO_PAGAR_APROVACAO P WHERE P.%1 = %2 AND P.TIPO = 'A' "
                                  "AND P.DATA BETWEEN TRUNC(:DATAINIC) AND TRUNC(:DATAFINA) + 0.9999)")
                .arg(chave, item);
    }
    if (lista == ListaSituacao::NaoAprovados && !ocorrencia)
        return QStringLiteral(" AND EXISTS (SELECT 1 FROM TORKA_FIN.TITULO_PAGAR_APROVACAO P WHERE P.%1 = %2 AND P.TIPO = 'R' "
                              "AND TRUNC(P.DATA) BETWEEN NVL(:DATAINIC, TRUNC(P.DATA)) AND NVL(:DATAFINA, TRUNC(P.DATA)))")
            .arg(chave, item);
    return {};
}

// Outside "Aprovados" the user is none of the item's first, second and last approvers
// (NVL(APROVACAOn, ' ') <> USER for the three). An item without "A" records has the three
// null, which leaves ' ' <> USER; the three records are looked for only for an item that
// has one, and a list's items seldom have: most of the list costs one probe of the index.
QString naoAprovadoPeloUsuario(const Especie& e)
{
    return QStringLiteral(" AND ((NOT EXISTS (SELECT 1 FROM TORKA_FIN.TITULO_PAGAR_APROVACAO P WHERE P.%1 = %2 AND P.TIPO = 'A') "
                          "AND ' ' <> USER) OR (NVL(%3, ' ') <> USER AND NVL(%4, ' ') <> USER AND NVL(%5, ' ') <> USER))")
        .arg(QLatin1String(e.chaveAprovacao), QLatin1String(e.chave), registro(e, "A", "PRIMEIRO"), registro(e, "A", "SEGUNDO"),
             registro(e, "A", "ULTIMO"));
}

QString selecao(const Especie& e, ListaSituacao lista, Fonte fonte)
{
    const QString criacao = QLatin1String(e.criacao);
    const QString redirecionado = QLatin1String(e.redirecionado);
    QString juncao;
    QString fonteCondicao;
    switch (fonte) {
    case Fonte::Proprios:
        juncao = QStringLiteral("JOIN TORKA_RH.FUNCIONARIO FU ON FU.USERNAME = %1").arg(criacao);
        fonteCondicao = QStringLiteral("%1 = USER AND (%2 IS NULL OR %2 <> USER)").arg(criacao, redirecionado);
        break;
    case Fonte::Subordinados:
        juncao = QStringLiteral("JOIN TORKA_RH.FUNCIONARIO FU ON FU.USERNAME = %1").arg(criacao);
        fonteCondicao = QStringLiteral("FU.CODIGO_FUNCIONARIO IN (SELECT S.CODIGO_SUBORDINADO FROM TORKA_RH.FUNCIONARIO_SUBORDINADO S "
                                       "JOIN TORKA_RH.FUNCIONARIO SU ON SU.CODIGO_FUNCIONARIO = S.CODIGO_FUNCIONARIO "
                                       "WHERE SU.USERNAME = USER AND S.APROVACAO_TITULO = 1) AND ")
            + (e.subordinadoRedirecionadoFica ? QStringLiteral("(%1 IS NULL OR %1 <> USER)").arg(redirecionado)
                                              : QStringLiteral("%1 IS NULL").arg(redirecionado));
        break;
    case Fonte::Redirecionados:
        juncao = QStringLiteral("JOIN TORKA_RH.FUNCIONARIO FU ON FU.USERNAME = USER");
        fonteCondicao = QStringLiteral("%1 = USER").arg(redirecionado);
        break;
    }
    QString texto = QStringLiteral(
                        "SELECT '%1' TIPO, '%2' DESCRICAO_TIPO, %3, %4 ORDEM_ENTREGUE, "
                        "%5 CRIACAO, FU.APROVACAO_MODO, FU.APROVACAO_PAGAMENTO, NVL(X.SITUACAO_APROVACAO, 'N') SITUACAO_APROVACAO, "
                        "%6 SEQUENCIAL_CONTA_CORRENTE, %7 OBSERVACAO ")
                        .arg(QLatin1String(e.tipo), QLatin1String(e.descricao), QLatin1String(e.colunas),
                             QLatin1String(e.ordemEntregue), criacao, QLatin1String(e.contaCorrente), QLatin1String(e.observacao));
    texto += QStringLiteral("FROM %1 %2 WHERE (X_EMPRESA = :EMPRESA OR :EMPRESA = 0) AND NVL(X.SITUACAO_APROVACAO, 'N') = '%3' AND ")
                 .arg(QLatin1String(e.tabelas), juncao, LetraSituacao(lista));
    // The source's plain comparisons before the kind's condition and its subqueries: the
    // engine tests them in this order, and most rows are another source's.
    texto += QStringLiteral("(%1) AND %2").arg(fonteCondicao, QLatin1String(e.condicao)) + periodo(e, lista, fonte);
    if (lista != ListaSituacao::Aprovados)
        texto += naoAprovadoPeloUsuario(e);
    if (*e.fornecedor)
        texto += QStringLiteral(" /*%1(I)*/ AND %2 /*%1(F)*/").arg(kBlocoFornecedor, QLatin1String(e.fornecedor));
    // The company column of the kind, first in its column list.
    const QString empresa = QString::fromLatin1(e.colunas).section(QLatin1Char(','), 0, 0).trimmed();
    return texto.replace(QStringLiteral("X_EMPRESA"), empresa);
}

// What each row of the union gives, in the list's order.
const char* const kColunasUniao =
    "L.TIPO, L.DESCRICAO_TIPO, L.CODIGO_EMPRESA, L.ORIGEM, L.USUARIO_REDIRECIONAMENTO, L.CHAVE, "
    "L.SEQUENCIAL_TITULO_RECEBER, L.SEQUENCIAL_NOTA_ENTRADA, L.ESPECIE, L.CODIGO_FORNECEDOR, L.RAZAO_SOCIAL_FORNECEDOR, "
    "L.DATA_EMISSAO_TITULO, L.DATA_VENCIMENTO, L.VALOR, L.VALOR_ATUALIZADO, "
    "L.ORDEM_ENTREGUE, L.CRIACAO, L.APROVACAO_MODO, L.APROVACAO_PAGAMENTO, L.SITUACAO_APROVACAO, "
    "L.SEQUENCIAL_CONTA_CORRENTE, L.OBSERVACAO";

// A value of the row's own kind, read for the rows the list gives: CASE L.TIPO WHEN ... END.
QString porEspecie(const std::function<QString(const Especie&)>& valor)
{
    QString texto = QStringLiteral("CASE L.TIPO");
    for (const Especie& e : kEspecies)
        texto += QStringLiteral(" WHEN '%1' THEN %2").arg(QLatin1String(e.tipo), valor(e));
    return texto + QStringLiteral(" END");
}

} // namespace

QString LetraSituacao(ListaSituacao lista)
{
    switch (lista) {
    case ListaSituacao::Pendentes:
        return QStringLiteral("N");
    case ListaSituacao::Vistados:
        return QStringLiteral("V");
    case ListaSituacao::Aprovados:
        return QStringLiteral("A");
    case ListaSituacao::NaoAprovados:
        return QStringLiteral("R");
    }
    return QStringLiteral("N");
}

QString TextoListaAprovacao(ListaSituacao lista)
{
    QStringList selecoes;
    for (const Especie& e : kEspecies)
        for (Fonte fonte : {Fonte::Proprios, Fonte::Subordinados, Fonte::Redirecionados})
            selecoes << selecao(e, lista, fonte);
    // Two levels: the inner one selects, counts, sums and orders the rows; the outer one
    // adds what the package computes for a row (a title's updated value and accounts, the
    // closed period), the visa user, the approvers, the occurrence count and the conversion test, row by
    // row as the list is read, so the first rows come without these being asked for every
    // row of the list.
    QString texto = QStringLiteral(
        "SELECT /*PRG #4512*/ L.TIPO, L.DESCRICAO_TIPO, L.CODIGO_EMPRESA, L.ORIGEM, L.USUARIO_REDIRECIONAMENTO, L.CHAVE, "
        "L.SEQUENCIAL_TITULO_RECEBER, L.SEQUENCIAL_NOTA_ENTRADA, L.ESPECIE, L.CODIGO_FORNECEDOR, L.RAZAO_SOCIAL_FORNECEDOR, "
        "L.DATA_EMISSAO_TITULO, L.DATA_VENCIMENTO, L.VALOR, "
        "CASE WHEN L.TIPO = 'T' THEN TORKA_FIN.PKG_TITULO_PAGAR.VALOR_ATUALIZADO(L.CHAVE, TRUNC(SYSDATE)) "
        "ELSE L.VALOR_ATUALIZADO END VALOR_ATUALIZADO, %1 USUARIO_VISTO, %3 USUARIO_APROVACAO, "
        "L.ORDEM_ENTREGUE, L.CRIACAO, L.APROVACAO_MODO, L.APROVACAO_PAGAMENTO, L.SITUACAO_APROVACAO, "
        "L.SEQUENCIAL_CONTA_CORRENTE, SUBSTR(CASE WHEN L.TIPO = 'T' THEN L.OBSERVACAO || ' (Empenho:' || "
        "TORKA_FIN.PKG_TITULO_PAGAR.NOME_EMPENHO(L.CHAVE) || ') ' ELSE L.OBSERVACAO END, 1, 500) OBSERVACAO, %2 OCORRENCIAS, "
        "%3 APROVACAO1, %4 APROVACAO2, %5 APROVACAO3, "
        "CASE WHEN L.TIPO = 'I' THEN 'N' ELSE SUBSTR(TORKA_FIS.PKG_FECHAMENTO.CONSULTA_FECHAMENTO(L.CODIGO_EMPRESA, "
        "L.DATA_EMISSAO_TITULO, 'TITULO_PAGAR', L.CHAVE, 'F'), 1, 1) END SITUACAO_FECHAMENTO, "
        "L.VALOR_TOTAL, L.TOTAL_DE_ITENS, L.DATA_LIVRO_NOTA, L.CODIGO_EMPRESA_NOTA, "
        "CASE WHEN L.TIPO = 'T' AND EXISTS (SELECT 1 FROM TORKA_FIN.ITEM_CONVERSAO_PAGAR D WHERE D.SEQUENCIAL_TITULO_DESTINO = L.CHAVE "
        "AND EXISTS (SELECT 1 FROM TORKA_FIN.ITEM_CONVERSAO_PAGAR O WHERE O.SEQUENCIAL_CONVERSAO = D.SEQUENCIAL_CONVERSAO "
        "AND O.SEQUENCIAL_TITULO_ORIGEM IS NOT NULL)) THEN 1 ELSE 0 END TITULO_CONVERTIDO "
        "FROM (SELECT ")
                        .arg(porEspecie([](const Especie& e) { return registro(e, "V", "PRIMEIRO", QStringLiteral("L.CHAVE")); }),
                             porEspecie([](const Especie& e) {
                                 // An occurrence counts those of its title.
                                 return QStringLiteral("(SELECT COUNT(1) FROM TORKA_FIN.OCORRENCIA_APROVACAO_PAGAMENTO OA WHERE OA.%1 = %2)")
                                     .arg(QLatin1String(e.ocorrenciasChave),
                                          QLatin1String(e.tipo) == QLatin1String("O") ? QStringLiteral("L.SEQUENCIAL_TITULO_RECEBER")
                                                                                      : QStringLiteral("L.CHAVE"));
                             }),
                             porEspecie([](const Especie& e) { return registro(e, "A", "PRIMEIRO", QStringLiteral("L.CHAVE")); }),
                             porEspecie([](const Especie& e) { return registro(e, "A", "SEGUNDO", QStringLiteral("L.CHAVE")); }),
                             porEspecie([](const Especie& e) { return registro(e, "A", "ULTIMO", QStringLiteral("L.CHAVE")); }));
    texto += QLatin1String(kColunasUniao);
    texto += QStringLiteral(", SUM(L.VALOR) OVER () VALOR_TOTAL, COUNT(1) OVER () TOTAL_DE_ITENS, "
                            "N.DATA_LIVRO DATA_LIVRO_NOTA, N.CODIGO_EMPRESA CODIGO_EMPRESA_NOTA FROM (");
    texto += selecoes.join(QStringLiteral(" UNION ALL "));
    texto += QStringLiteral(") L LEFT JOIN TORKA_MAT.NOTA_ENTRADA N ON N.SEQUENCIAL_NOTA_ENTRADA = L.SEQUENCIAL_NOTA_ENTRADA "
                            "WHERE (NVL(L.ORIGEM, 'X') <> 'M' OR N.SITUACAO = 'F' OR N.SEQUENCIAL_NOTA_ENTRADA IS NULL)");
    // The outer level keeps this order: it reads the inner one as it comes, joins nothing and sorts nothing.
    texto += QStringLiteral(" ORDER BY L.DATA_VENCIMENTO, L.TIPO, L.CHAVE) L");
    return texto;
}

void PreparaListaAprovacao(db::Query& query, const FiltroLista& filtro)
{
    query.Close();
    const bool fornecedor = filtro.Fornecedor != 0;
    query.SQL().SetText(AtivaBlocoSQLTexto(TextoListaAprovacao(filtro.Lista), {kBlocoFornecedor}, fornecedor));
    if (fornecedor)
        query.ParamByName(QStringLiteral("FORNECEDOR")).SetAsFloat(filtro.Fornecedor);
    if (filtro.Lista == ListaSituacao::Aprovados) {
        query.ParamByName(QStringLiteral("DATAINIC")).SetAsDate(filtro.Inicio);
        query.ParamByName(QStringLiteral("DATAFINA")).SetAsDate(filtro.Fim);
    } else if (filtro.Lista == ListaSituacao::NaoAprovados) {
        for (const char* nome : {"DATAINIC", "DATAFINA"}) {
            db::Param& p = query.ParamByName(QLatin1String(nome));
            p.SetDataType(db::FieldType::Date);
            p.Clear();
        }
    }
    query.ParamByName(QStringLiteral("EMPRESA")).SetAsFloat(filtro.Empresa);
}

QString TextoCustoTitulo()
{
    return QStringLiteral(
        "SELECT /*PRG #4512*/ C.CODIGO_EMPENHO, C.CODIGO_OBJETO_CUSTO, TO_CHAR(C.VALOR, 'FM999999999990D00') VALOR, "
        "CASE WHEN C.CODIGO_OBJETO_CUSTO IS NULL THEN NULL ELSE '(' || TRIM(C.CODIGO_OBJETO_CUSTO) || ') ' || TRIM(O.DESCRICAO) END "
        "DESCRICAO_OBJETO_CUSTO, '(' || TRIM(C.CODIGO_EMPENHO) || ') ' || TRIM(E.DESCRICAO) DESCRICAO_EMPENHO "
        "FROM TORKA_FIN.CUSTO_TITULO_PAGAR C LEFT JOIN TORKA_GER.OBJETO_CUSTO O ON O.CODIGO_OBJETO_CUSTO = C.CODIGO_OBJETO_CUSTO "
        "JOIN TORKA_GER.EMPENHO E ON E.CODIGO_EMPENHO = C.CODIGO_EMPENHO "
        "WHERE C.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR ORDER BY C.CODIGO_OBJETO_CUSTO");
}

} // namespace torka::payables
