#include "finance/payables/approvals/ListaAprovacao.h"

#include "core/U_TORKA_Texto.h"
#include "platform/db/Params.h"
#include "platform/db/Query.h"

#include <QStringList>
#include <functional>

namespace torka::payables {

namespace {

// What a kind puts into the list's columns. Each kind has its own table aliases, so
// that its column expressions read the same in its selection and in the list's outer
// level, where the item's row and its joined rows are read again for the rows read.
struct Especie {
    const char* tipo;
    const char* descricao;
    const char* chaveAprovacao;  // the key column in TITULO_PAGAR_APROVACAO
    const char* item;            // the alias of the item's own table
    const char* chave;
    const char* tabelas;         // FROM ... with the joins
    // The item's table, found again by its ROWID (an instruction's key may repeat or be
    // null), with the tables the columns read outer-joined on the same conditions.
    const char* tabelasDaLinha;
    // The columns each of the twelve selections gives (see selecao).
    const char* criacao;
    const char* redirecionado;
    const char* empresa;
    const char* origem;
    const char* notaEntrada;
    const char* vencimento;
    const char* valor;
    const char* tituloReceber;
    // The columns read again by the item's ROWID for the rows the list gives; the
    // supplier column comes with the selections instead, as the list types it by the
    // column's declared type.
    const char* especie;
    const char* fornecedorColuna;
    const char* razaoSocial;
    const char* emissao;
    const char* valorAtualizado;  // a title's is the package's (see TextoListaAprovacao)
    const char* observacao;
    const char* ordemEntregue;
    const char* contaCorrente;
    const char* ocorrenciasChave;  // the key of OCORRENCIA_APROVACAO_PAGAMENTO counted
    const char* condicao;          // the kind's own condition
    const char* custos;            // the title key whose cost lines must exist, null for kinds without
    const char* fornecedor;        // the supplier block's condition, "" without one
    bool subordinadoRedirecionadoFica;  // a subordinate's item redirected elsewhere stays
    // The key as the list orders it (ORDEM_CHAVE): never null, a missing one last.
    const char* ordemChave;
    // The purchase title's origin and invoice the list keeps only for a closed invoice; null
    // for kinds without them.
    const char* origemCompra;
    const char* notaCompra;
};

const Especie kEspecies[] = {
    {"T", "TIT", "SEQUENCIAL_TITULO_PAGAR", "TP", "TP.SEQUENCIAL_TITULO_PAGAR",
     "TORKA_FIN.TITULO_PAGAR TP JOIN TORKA_FIN.ESPECIE_TITULO TPE ON TPE.SEQUENCIAL_ESPECIE_TITULO = TP.SEQUENCIAL_ESPECIE_TITULO "
     "LEFT JOIN TORKA_MAT.FORNECEDOR TPF ON TPF.CODIGO_FORNECEDOR = TP.CODIGO_FORNECEDOR",
     "TORKA_FIN.TITULO_PAGAR TP "
     "LEFT JOIN TORKA_FIN.ESPECIE_TITULO TPE ON TPE.SEQUENCIAL_ESPECIE_TITULO = TP.SEQUENCIAL_ESPECIE_TITULO "
     "LEFT JOIN TORKA_MAT.FORNECEDOR TPF ON TPF.CODIGO_FORNECEDOR = TP.CODIGO_FORNECEDOR",
     "TP.USUARIO_CRIACAO", "TP.USUARIO_REDIRECIONAMENTO", "TP.CODIGO_EMPRESA", "TP.ORIGEM",
     "NVL(TP.SEQUENCIAL_NOTA_ENTRADA, 0)", "TRUNC(TP.DATA_VENCIMENTO)", "TP.VALOR",
     "0", "TPE.CODIGO_ESPECIE || ' - ' || TP.NUMERO_TITULO", "TP.CODIGO_FORNECEDOR", "TPF.RAZAO_SOCIAL",
     "TRUNC(TP.DATA_EMISSAO)", "0", "SUBSTR(TP.OBSERVACAO, 1, 500)",
     "(SELECT COUNT(1) FROM TORKA_MAT.ORDEM_COMPRA_ENTREGUE OC WHERE OC.SEQUENCIAL_NOTA_ENTRADA = TP.SEQUENCIAL_NOTA_ENTRADA)",
     "0", "SEQUENCIAL_TITULO_PAGAR",
     "TP.ORIGEM <> 'P' AND TP.DATA_BAIXA IS NULL", "TP.SEQUENCIAL_TITULO_PAGAR",
     "TPF.CODIGO_FORNECEDOR = :FORNECEDOR", true, "TP.SEQUENCIAL_TITULO_PAGAR", "TP.ORIGEM", "TP.SEQUENCIAL_NOTA_ENTRADA"},
    {"M", "MOV", "SEQUENCIAL_MOVIMENTO_BANCARIO", "MB", "MB.SEQUENCIAL_MOVIMENTO_BANCARIO",
     "TORKA_FIN.MOVIMENTO_BANCARIO MB JOIN TORKA_FIN.HISTORICO_BANCARIO MBH ON MBH.CODIGO_HISTORICO_BANCARIO = MB.CODIGO_HISTORICO "
     "LEFT JOIN TORKA_GER.EMPENHO MBE ON MBE.CODIGO_EMPENHO = MB.CODIGO_EMPENHO",
     "TORKA_FIN.MOVIMENTO_BANCARIO MB "
     "LEFT JOIN TORKA_GER.EMPENHO MBE ON MBE.CODIGO_EMPENHO = MB.CODIGO_EMPENHO",
     "MB.USUARIO_CRIACAO", "MB.USUARIO_REDIRECIONAMENTO", "MB.CODIGO_EMPRESA", "'X'", "0", "TRUNC(MB.DATA)", "MB.VALOR",
     "0", "MB.DOCUMENTO", "MB.CODIGO_EMPENHO", "MBE.DESCRICAO", "TRUNC(MB.DATA)", "MB.VALOR",
     "MB.NOMINAL || ' (' || MBE.DESCRICAO || ') - ' || MB.COMPLEMENTO", "0", "MB.SEQUENCIAL_CONTA_CORRENTE",
     "SEQUENCIAL_MOVIMENTO_BANCARIO", "MB.CODIGO_ESPECIE_MOVIMENTO = 'DB' AND MBH.SOLICITA_APROVACAO = 1", nullptr, "", false,
     "MB.SEQUENCIAL_MOVIMENTO_BANCARIO", nullptr, nullptr},
    {"I", "INST", "SEQUENCIAL_INSTRUCAO_RECEBER", "IT", "IT.SEQUENCIAL_INSTRUCAO_RECEBER",
     "TORKA_FIN.INSTRUCAO_TITULO IT JOIN TORKA_FIN.TITULO_RECEBER ITR ON ITR.SEQUENCIAL_TITULO_RECEBER = IT.SEQUENCIAL_TITULO_RECEBER "
     "JOIN TORKA_FIN.INSTRUCAO_COBRANCA ITC ON ITC.ID_INSTRUCAO_COBRANCA = IT.ID_INSTRUCAO_COBRANCA "
     "LEFT JOIN TORKA_FIN.ESPECIE_COBRANCA ITE ON ITE.ID_ESPECIE_COBRANCA = ITR.ID_ESPECIE_COBRANCA",
     "TORKA_FIN.INSTRUCAO_TITULO IT "
     "LEFT JOIN TORKA_FIN.TITULO_RECEBER ITR ON ITR.SEQUENCIAL_TITULO_RECEBER = IT.SEQUENCIAL_TITULO_RECEBER "
     "LEFT JOIN TORKA_FIN.INSTRUCAO_COBRANCA ITC ON ITC.ID_INSTRUCAO_COBRANCA = IT.ID_INSTRUCAO_COBRANCA "
     "LEFT JOIN TORKA_FIN.ESPECIE_COBRANCA ITE ON ITE.ID_ESPECIE_COBRANCA = ITR.ID_ESPECIE_COBRANCA",
     "IT.USUARIO_CRIACAO", "IT.USUARIO_REDIRECIONAMENTO", "ITR.CODIGO_EMPRESA", "'X'", "0", "TRUNC(IT.DATA)", "0",
     "ITR.SEQUENCIAL_TITULO_RECEBER", "ITE.TIPO || ' - ' || ITR.NUMERO_TITULO", "IT.ID_INSTRUCAO_COBRANCA",
     "ITC.DESCRICAO || ' (' || IT.COMPLEMENTO_NUMERICO || ')'", "TRUNC(IT.DATA)", "0", "SUBSTR(IT.OBSERVACAO, 1, 500)", "0",
     "0", "SEQUENCIAL_INSTRUCAO_RECEBER", "ITC.NECESSITA_APROVACAO = 1", nullptr, "", false,
     "NVL(IT.SEQUENCIAL_INSTRUCAO_RECEBER, 1E15)", nullptr, nullptr},
    {"O", "OCOR", "ID_HISTORICO_OCORRENCIA", "HO", "HO.ID_HISTORICO_OCORRENCIA",
     "TORKA_FIN.HISTORICO_OCORRENCIA HO JOIN TORKA_FIN.TITULO_PAGAR HOT ON HOT.SEQUENCIAL_TITULO_PAGAR = HO.SEQUENCIAL_TITULO_PAGAR "
     "JOIN TORKA_FIN.OCORRENCIA_PAGAR HOP ON HOP.ID_OCORRENCIA_PAGAR = HO.ID_OCORRENCIA_PAGAR "
     "LEFT JOIN TORKA_FIN.ESPECIE_TITULO HOE ON HOE.SEQUENCIAL_ESPECIE_TITULO = HOT.SEQUENCIAL_ESPECIE_TITULO",
     "TORKA_FIN.HISTORICO_OCORRENCIA HO "
     "LEFT JOIN TORKA_FIN.TITULO_PAGAR HOT ON HOT.SEQUENCIAL_TITULO_PAGAR = HO.SEQUENCIAL_TITULO_PAGAR "
     "LEFT JOIN TORKA_FIN.OCORRENCIA_PAGAR HOP ON HOP.ID_OCORRENCIA_PAGAR = HO.ID_OCORRENCIA_PAGAR "
     "LEFT JOIN TORKA_FIN.ESPECIE_TITULO HOE ON HOE.SEQUENCIAL_ESPECIE_TITULO = HOT.SEQUENCIAL_ESPECIE_TITULO",
     "HO.USUARIO", "HO.USUARIO_REDIRECIONAMENTO", "HOT.CODIGO_EMPRESA", "HOT.ORIGEM",
     "NVL(HOT.SEQUENCIAL_NOTA_ENTRADA, 0)", "TRUNC(HO.DATA)", "0",
     "HOT.SEQUENCIAL_TITULO_PAGAR", "HOE.CODIGO_ESPECIE || ' - ' || HOT.NUMERO_TITULO", "HO.ID_OCORRENCIA_PAGAR",
     "HOP.DESCRICAO || ' (' || HO.COMPLEMENTO || ')'", "TRUNC(HO.DATA)", "0", "SUBSTR(HO.OBSERVACAO, 1, 500)", "0", "0",
     "SEQUENCIAL_TITULO_PAGAR", "HOT.DATA_BAIXA IS NULL AND HOP.NECESSITA_APROVACAO = 1", nullptr,
     "HOT.CODIGO_FORNECEDOR = :FORNECEDOR", false, "HO.ID_HISTORICO_OCORRENCIA", "HOT.ORIGEM", "HOT.SEQUENCIAL_NOTA_ENTRADA"},
};

// The items of a row's purchase invoice whose category asks for them in the approval
// ("FRETE:" and a line per item: code " - " name); nothing for other rows.
const char* const kAdicionalFrete =
    "CASE WHEN EXISTS (SELECT 1 FROM TORKA_MAT.NOTA_ENTRADA NF JOIN TORKA_MAT.CATEGORIA_NOTA_ENTRADA CNF "
    "ON CNF.ID_CATEGORIA = NF.ID_CATEGORIA WHERE NF.SEQUENCIAL_NOTA_ENTRADA = L.SEQUENCIAL_NOTA_ENTRADA "
    "AND CNF.CONCAT_DESC_SERV_APROV_TITULO = 1) THEN CHR(13) || 'FRETE:' || "
    "(SELECT REPLACE(WM_CONCAT(CHR(13) || INF.CODIGO_MATERIAL || ' - ' || MNF.NOME_MATERIAL), ',', '') "
    "FROM TORKA_MAT.ITEM_NOTA_ENTRADA INF LEFT JOIN TORKA_MAT.MATERIAL MNF ON MNF.CODIGO_MATERIAL = INF.CODIGO_MATERIAL "
    "WHERE INF.SEQUENCIAL_NOTA_ENTRADA = L.SEQUENCIAL_NOTA_ENTRADA) END";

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

// Whether the item has (`ha`) or has not a row of `tabela` whose columns `colunas` are
// `valores`. The pages ask it by a subquery per row they read, a few rows. The totals ask it
// of every row of the list, and there it is an IN of the bare columns, which the engine
// answers on the table's own index of them, opened once for the statement instead of once a
// row. The IN sits in a CASE: a null (a null key, or a key unmatched where the table has
// null keys) is not found, as with EXISTS, and the engine does not read the items by the
// keys of the IN (the whole table first).
QString existencia(const QString& tabela, const QString& colunas, const QString& valores, bool ha, bool totais)
{
    if (totais) {
        const QString chave = colunas.contains(u',') ? QStringLiteral("(%1)").arg(valores) : valores;
        return QStringLiteral("CASE WHEN %1 IN (SELECT %2 FROM %3) THEN 1 ELSE 0 END = %4")
            .arg(chave, colunas, tabela, ha ? QStringLiteral("1") : QStringLiteral("0"));
    }
    const QStringList c = colunas.split(QStringLiteral(", "));
    const QStringList v = valores.split(QStringLiteral(", "));
    QStringList condicoes;
    for (qsizetype i = 0; i < c.size(); ++i)
        condicoes << QStringLiteral("%1 = %2").arg(c[i], v[i]);
    return QStringLiteral("%1EXISTS (SELECT 1 FROM %2 WHERE %3)")
        .arg(ha ? QString() : QStringLiteral("NOT "), tabela, condicoes.join(QStringLiteral(" AND ")));
}

// A title is listed only with cost lines.
QString comCustos(const Especie& e, bool totais)
{
    if (!e.custos)
        return {};
    return QStringLiteral(" AND ") + existencia(QStringLiteral("TORKA_FIN.CUSTO_TITULO_PAGAR CT"),
                                                QStringLiteral("CT.SEQUENCIAL_TITULO_PAGAR"), QLatin1String(e.custos), true,
                                                totais);
}

// Outside "Aprovados" the user is none of the item's first, second and last approvers
// (NVL(APROVACAOn, ' ') <> USER for the three). An item without "A" records has the three
// null, which leaves ' ' <> USER; the three records are looked for only for an item that
// has one, and a list's items seldom have: most of the list costs one probe of the index.
QString naoAprovadoPeloUsuario(const Especie& e, bool totais)
{
    const QString semAprovacao = existencia(QStringLiteral("TORKA_FIN.TITULO_PAGAR_APROVACAO P"),
                                            QStringLiteral("P.%1, P.TIPO").arg(QLatin1String(e.chaveAprovacao)),
                                            QStringLiteral("%1, 'A'").arg(QLatin1String(e.chave)), false, totais);
    // The totals reach the first test for every row: there the user is read once for the statement.
    const QString usuario = totais ? QStringLiteral("(SELECT USER FROM DUAL)") : QStringLiteral("USER");
    return QStringLiteral(" AND ((%1 AND ' ' <> %5) OR (NVL(%2, ' ') <> USER AND NVL(%3, ' ') <> USER AND NVL(%4, ' ') <> USER))")
        .arg(semAprovacao, registro(e, "A", "PRIMEIRO"), registro(e, "A", "SEGUNDO"), registro(e, "A", "ULTIMO"), usuario);
}

// The day the list orders an item by (ORDEM_VENCIMENTO): its due day, a missing one last.
QString ordemVencimento(const Especie& e)
{
    return QStringLiteral("NVL(%1, DATE '9999-12-31')").arg(QLatin1String(e.vencimento));
}

// What a page of the list continues after (the last row read: its day, kind, key and
// ROWID in :APOS_VENCIMENTO, :APOS_CHAVE, :APOS_LINHA): the kind's rows of a later day,
// of the same day after the last kind, or after the last row of its own kind. Each is a
// range of the kind's index in the list's order.
QString continuacao(const Especie& e, const QString& tipoAnterior)
{
    const QString dia = ordemVencimento(e);
    const QString tipo = QLatin1String(e.tipo);
    if (tipo < tipoAnterior)
        return QStringLiteral("%1 > :APOS_VENCIMENTO").arg(dia);
    if (tipo > tipoAnterior)
        return QStringLiteral("%1 >= :APOS_VENCIMENTO").arg(dia);
    // The engine ranges an index on its first expression only: the day starts the range and
    // the rows of that day up to the last one are skipped on the index.
    return QStringLiteral("%1 >= :APOS_VENCIMENTO AND (%1 > :APOS_VENCIMENTO OR (%2, %3.ROWID) > (:APOS_CHAVE, :APOS_LINHA))")
        .arg(dia, QLatin1String(e.ordemChave), QLatin1String(e.item));
}

// A purchase title (origin "M") stays only when its invoice is closed or missing.
QString notaDeCompraFechada(const Especie& e)
{
    if (!e.origemCompra)
        return {};
    return QStringLiteral(" AND (NVL(%1, 'X') <> 'M' OR NOT EXISTS (SELECT 1 FROM TORKA_MAT.NOTA_ENTRADA NC "
                          "WHERE NC.SEQUENCIAL_NOTA_ENTRADA = NVL(%2, 0) AND (NC.SITUACAO <> 'F' OR NC.SITUACAO IS NULL)))")
        .arg(QLatin1String(e.origemCompra), QLatin1String(e.notaCompra));
}

// A title's updated value at the day `hoje` gives is the package's, the others' the kind's own.
QString valorAtualizadoDoItem(const Especie& e, const QString& chave, const QString& hoje)
{
    if (QLatin1String(e.tipo) == QLatin1String("T"))
        return QStringLiteral("TORKA_FIN.PKG_TITULO_PAGAR.VALOR_ATUALIZADO(%1, %2)").arg(chave, hoje);
    return QString::fromLatin1(e.valorAtualizado);
}

// A title's updated value at `hoje` from the columns of the row its selection reads: the
// package's VALOR_ATUALIZADO without looking the title up again. The other kinds' own.
QString valorAtualizadoDaLinha(const Especie& e, const QString& hoje)
{
    if (QLatin1String(e.tipo) != QLatin1String("T"))
        return QString::fromLatin1(e.valorAtualizado);
    return QStringLiteral("TORKA_FIN.PKG_TITULO_PAGAR.VALOR_ATUALIZADO_LINHA(%1, %2.VALOR, %2.ABATIMENTO, %2.VALOR_PAGO, "
                          "%2.MULTA, %2.MORA_DIARIA, %2.VALOR_JUROS, %2.TAXA_BOLETO, %2.DESCONTO, %2.DESCONTO_DIARIO, "
                          "%2.TIPO_DESCONTO, NVL(%2.DATA_VENCIMENTO_ORIGINAL, %2.DATA_VENCIMENTO), %2.DATA_BAIXA, "
                          "%2.DATA_DESCONTO)")
        .arg(hoje, QLatin1String(e.item));
}

// The user's subordinates whose items the user approves.
const char* const kSubordinados =
    "SELECT S.CODIGO_SUBORDINADO FROM TORKA_RH.FUNCIONARIO_SUBORDINADO S JOIN TORKA_RH.FUNCIONARIO SU "
    "ON SU.CODIGO_FUNCIONARIO = S.CODIGO_FUNCIONARIO WHERE SU.USERNAME = USER AND S.APROVACAO_TITULO = 1";

// One of the twelve selections: what the list is sorted, filtered and totalled by, and
// the item's ROWID (LINHA) to read its other columns by; with tipoAnterior, only the rows
// after the page's last one (see continuacao); with hoje, only the item's VALOR and its
// VALOR_ATUALIZADO at that day, for the totals.
QString selecao(const Especie& e, ListaSituacao lista, Fonte fonte, const QString* tipoAnterior, const QString* hoje)
{
    const QString criacao = QLatin1String(e.criacao);
    const QString redirecionado = QLatin1String(e.redirecionado);
    QString juncao;
    QString fonteCondicao;
    // The totals read no employee row per item: the user's own row is asked once, and a
    // subordinate's item is one whose creator is among the subordinates' user names (a user
    // name is one employee's), so that the titles' index of situation and creator gives each
    // subordinate's titles in key order. The list reads the creator's row for its columns.
    const QString subordinados = QString::fromLatin1(kSubordinados);
    const QString redirecionadoFica = e.subordinadoRedirecionadoFica
                                          ? QStringLiteral("(%1 IS NULL OR %1 <> USER)").arg(redirecionado)
                                          : QStringLiteral("%1 IS NULL").arg(redirecionado);
    switch (fonte) {
    case Fonte::Proprios:
        fonteCondicao = QStringLiteral("%1 = USER AND (%2 IS NULL OR %2 <> USER)").arg(criacao, redirecionado);
        if (hoje)
            fonteCondicao += QStringLiteral(" AND EXISTS (SELECT 1 FROM TORKA_RH.FUNCIONARIO FU WHERE FU.USERNAME = USER)");
        else
            juncao = QStringLiteral("JOIN TORKA_RH.FUNCIONARIO FU ON FU.USERNAME = %1").arg(criacao);
        break;
    case Fonte::Subordinados:
        if (hoje) {
            juncao = QStringLiteral("JOIN TORKA_RH.FUNCIONARIO UL ON UL.USERNAME = USER");
            fonteCondicao = QStringLiteral("%1 IN (SELECT FS.USERNAME FROM TORKA_RH.FUNCIONARIO FS WHERE FS.CODIGO_FUNCIONARIO IN "
                                           "(%2)) AND ")
                                .arg(criacao, subordinados) +
                            redirecionadoFica;
            break;
        }
        // The user's own row (one row, read first) lets the engine read the items in their
        // index's order for the list's (the kind is a constant of the selection, which the
        // engine takes as ordered only after such a row).
        juncao = QStringLiteral("JOIN TORKA_RH.FUNCIONARIO FU ON FU.USERNAME = %1 JOIN TORKA_RH.FUNCIONARIO UL ON UL.USERNAME = USER")
                     .arg(criacao);
        // The first condition reads no row of the item: the engine tests it once, and a user
        // without subordinates reads none of the items.
        fonteCondicao = QStringLiteral("EXISTS (SELECT 1 FROM TORKA_RH.FUNCIONARIO_SUBORDINADO S0 JOIN TORKA_RH.FUNCIONARIO SU0 "
                                       "ON SU0.CODIGO_FUNCIONARIO = S0.CODIGO_FUNCIONARIO WHERE SU0.USERNAME = USER "
                                       "AND S0.APROVACAO_TITULO = 1) AND FU.CODIGO_FUNCIONARIO IN (%1) AND ")
                            .arg(subordinados) +
                        redirecionadoFica;
        break;
    case Fonte::Redirecionados:
        juncao = QStringLiteral("JOIN TORKA_RH.FUNCIONARIO FU ON FU.USERNAME = USER");
        fonteCondicao = QStringLiteral("%1 = USER").arg(redirecionado);
        break;
    }
    const QString empresa = QLatin1String(e.empresa);
    // The totals need only the values; the list's short columns whose type it takes from their
    // declared one ride along.
    QString texto = hoje ? QStringLiteral("SELECT %1 VALOR, %2 VALOR_ATUALIZADO ")
                               .arg(QLatin1String(e.valor), valorAtualizadoDaLinha(e, *hoje))
                         : QStringLiteral("SELECT '%1' TIPO, %2 CHAVE, %3.ROWID LINHA, %4 CODIGO_EMPRESA, %5 ORIGEM, "
                                   "%6 SEQUENCIAL_NOTA_ENTRADA, %7 DATA_VENCIMENTO, %8 VALOR, FU.APROVACAO_MODO, "
                                   "FU.APROVACAO_PAGAMENTO, %9 USUARIO_REDIRECIONAMENTO, %10 SEQUENCIAL_TITULO_RECEBER, "
                                   "%11 CODIGO_FORNECEDOR, %12 CRIACAO, ")
                        .arg(QLatin1String(e.tipo), QLatin1String(e.chave), QLatin1String(e.item), empresa,
                             QLatin1String(e.origem), QLatin1String(e.notaEntrada), QLatin1String(e.vencimento),
                             QLatin1String(e.valor), redirecionado)
                        .arg(QLatin1String(e.tituloReceber), QLatin1String(e.fornecedorColuna), criacao) +
                               QStringLiteral("%1 ORDEM_VENCIMENTO, %2 ORDEM_CHAVE ")
                                   .arg(ordemVencimento(e), QLatin1String(e.ordemChave));
    texto += QStringLiteral("FROM %1 %2 WHERE ").arg(QLatin1String(e.tabelas), juncao);
    // A page's start first: the rows of its first day before it are skipped on the index
    // alone, before any of the item's other conditions is tested.
    if (tipoAnterior)
        texto += continuacao(e, *tipoAnterior) + QStringLiteral(" AND ");
    // The totals test every row of the list: "any company" (0), a constant, first.
    const QString daEmpresa =
        hoje ? QStringLiteral("(:EMPRESA = 0 OR %1 = :EMPRESA)") : QStringLiteral("(%1 = :EMPRESA OR :EMPRESA = 0)");
    texto += QStringLiteral("%1 AND NVL(%2.SITUACAO_APROVACAO, 'N') = '%3' AND ")
                 .arg(daEmpresa.arg(empresa), QLatin1String(e.item), LetraSituacao(lista));
    // The source's plain comparisons before the kind's condition and its subqueries: the
    // engine tests them in this order, and most rows are another source's.
    texto += QStringLiteral("(%1) AND %2").arg(fonteCondicao, QLatin1String(e.condicao)) + comCustos(e, hoje != nullptr) +
             periodo(e, lista, fonte);
    if (lista != ListaSituacao::Aprovados)
        texto += naoAprovadoPeloUsuario(e, hoje != nullptr);
    texto += notaDeCompraFechada(e);
    if (*e.fornecedor)
        texto += QStringLiteral(" /*%1(I)*/ AND %2 /*%1(F)*/").arg(kBlocoFornecedor, QLatin1String(e.fornecedor));
    return texto;
}

// The twelve selections.
QString uniao(ListaSituacao lista, const QString* tipoAnterior, const QString* hoje = nullptr)
{
    QStringList selecoes;
    for (const Especie& e : kEspecies)
        for (Fonte fonte : {Fonte::Proprios, Fonte::Subordinados, Fonte::Redirecionados})
            selecoes << selecao(e, lista, fonte, tipoAnterior, hoje);
    return selecoes.join(QStringLiteral(" UNION ALL "));
}

// The list's order: by due day, kind, key and the item's ROWID, none of them null, so that a
// page continues exactly after its last row and each selection is read in its index's order.
QString ordem(const QString& prefixo)
{
    return QStringLiteral("%1ORDEM_VENCIMENTO NULLS FIRST, %1TIPO, %1ORDEM_CHAVE NULLS FIRST, %1LINHA NULLS FIRST").arg(prefixo);
}

// A value of the row's own kind, read for the rows the list gives: CASE L.TIPO WHEN ... END.
QString porEspecie(const std::function<QString(const Especie&)>& valor)
{
    QString texto = QStringLiteral("CASE L.TIPO");
    for (const Especie& e : kEspecies)
        texto += QStringLiteral(" WHEN '%1' THEN %2").arg(QLatin1String(e.tipo), valor(e));
    return texto + QStringLiteral(" END");
}

// A column of the row's item, read again by the item's ROWID. One subquery per column
// keeps the outer level a plain read of the inner one, in its order; the engine drops
// the joined tables a column does not read, since each is joined by its key.
QString daLinha(const Especie& e, const QString& coluna)
{
    return QStringLiteral("(SELECT %1 FROM %2 WHERE %3.ROWID = L.LINHA)")
        .arg(coluna, QLatin1String(e.tabelasDaLinha), QLatin1String(e.item));
}

QString porEspecie(const char* Especie::*coluna)
{
    return porEspecie([coluna](const Especie& e) { return daLinha(e, QString::fromLatin1(e.*coluna)); });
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

namespace {

// A row's updated value (see valorAtualizadoDoItem), a movement's read again by its ROWID.
QString valorAtualizado()
{
    // Today is read once for the statement, not once a row. The titles' kind is the table's first.
    return QStringLiteral("CASE WHEN L.TIPO = 'T' THEN %1 ELSE %2 END")
        .arg(valorAtualizadoDoItem(kEspecies[0], QStringLiteral("L.CHAVE"), QStringLiteral("(SELECT TRUNC(SYSDATE) FROM DUAL)")),
             porEspecie(&Especie::valorAtualizado));
}

// The columns of a row of the list (over L, a row of the union with its invoice's book date
// and company), the whole list's totals in the middle when it has them.
QString colunasDaLinha(const QString& totais)
{
    QString texto = QStringLiteral(
        "SELECT /*PRG #4512*/ L.TIPO, %1 DESCRICAO_TIPO, L.CODIGO_EMPRESA, L.ORIGEM, L.USUARIO_REDIRECIONAMENTO, L.CHAVE, "
        "L.SEQUENCIAL_TITULO_RECEBER, L.SEQUENCIAL_NOTA_ENTRADA, %2 ESPECIE, L.CODIGO_FORNECEDOR, "
        "%3 RAZAO_SOCIAL_FORNECEDOR, %4 DATA_EMISSAO_TITULO, L.DATA_VENCIMENTO, L.VALOR, ")
                        .arg(porEspecie([](const Especie& e) { return QStringLiteral("'%1'").arg(QLatin1String(e.descricao)); }),
                             porEspecie(&Especie::especie), porEspecie(&Especie::razaoSocial), porEspecie(&Especie::emissao));
    texto += QStringLiteral(
        "%1 VALOR_ATUALIZADO, %2 USUARIO_VISTO, %3 USUARIO_APROVACAO, %4 ORDEM_ENTREGUE, L.CRIACAO, "
        "L.APROVACAO_MODO, L.APROVACAO_PAGAMENTO, %5 SITUACAO_APROVACAO, %6 SEQUENCIAL_CONTA_CORRENTE, ")
                 .arg(valorAtualizado(),
                      porEspecie([](const Especie& e) { return registro(e, "V", "PRIMEIRO", QStringLiteral("L.CHAVE")); }),
                      porEspecie([](const Especie& e) { return registro(e, "A", "PRIMEIRO", QStringLiteral("L.CHAVE")); }),
                      porEspecie(&Especie::ordemEntregue),
                      porEspecie([](const Especie& e) {
                          return daLinha(e, QStringLiteral("NVL(%1.SITUACAO_APROVACAO, 'N')").arg(QLatin1String(e.item)));
                      }),
                      porEspecie(&Especie::contaCorrente));
    texto += QStringLiteral(
        "SUBSTR(CASE WHEN L.TIPO = 'T' THEN %1 || ' (Empenho:' || TORKA_FIN.PKG_TITULO_PAGAR.NOME_EMPENHO(L.CHAVE) || ') ' "
        "ELSE %1 END, 1, 500) || %7 OBSERVACAO, %2 OCORRENCIAS, %3 APROVACAO1, %4 APROVACAO2, %5 APROVACAO3, "
        "CASE WHEN L.TIPO = 'I' THEN 'N' ELSE SUBSTR(TORKA_FIS.PKG_FECHAMENTO.CONSULTA_FECHAMENTO(L.CODIGO_EMPRESA, "
        "%6, 'TITULO_PAGAR', L.CHAVE, 'F'), 1, 1) END SITUACAO_FECHAMENTO, ")
                 .arg(porEspecie(&Especie::observacao),
                      porEspecie([](const Especie& e) {
                          // An occurrence counts those of its title.
                          return QStringLiteral("(SELECT COUNT(1) FROM TORKA_FIN.OCORRENCIA_APROVACAO_PAGAMENTO OA WHERE OA.%1 = %2)")
                              .arg(QLatin1String(e.ocorrenciasChave),
                                   QLatin1String(e.tipo) == QLatin1String("O") ? QStringLiteral("L.SEQUENCIAL_TITULO_RECEBER")
                                                                               : QStringLiteral("L.CHAVE"));
                      }),
                      porEspecie([](const Especie& e) { return registro(e, "A", "PRIMEIRO", QStringLiteral("L.CHAVE")); }),
                      porEspecie([](const Especie& e) { return registro(e, "A", "SEGUNDO", QStringLiteral("L.CHAVE")); }),
                      porEspecie([](const Especie& e) { return registro(e, "A", "ULTIMO", QStringLiteral("L.CHAVE")); }),
                      porEspecie(&Especie::emissao), QLatin1String(kAdicionalFrete));
    texto += totais;
    texto += QStringLiteral(
        "L.DATA_LIVRO_NOTA, L.CODIGO_EMPRESA_NOTA, "
        "CASE WHEN L.TIPO = 'T' AND EXISTS (SELECT 1 FROM TORKA_FIN.ITEM_CONVERSAO_PAGAR D WHERE D.SEQUENCIAL_TITULO_DESTINO = L.CHAVE "
        "AND EXISTS (SELECT 1 FROM TORKA_FIN.ITEM_CONVERSAO_PAGAR O WHERE O.SEQUENCIAL_CONVERSAO = D.SEQUENCIAL_CONVERSAO "
        "AND O.SEQUENCIAL_TITULO_ORIGEM IS NOT NULL)) THEN 1 ELSE 0 END TITULO_CONVERTIDO");
    return texto;
}

// The union's columns at the level that joins the invoice.
const char* const kColunasDaUniao =
    "K.TIPO, K.CHAVE, K.LINHA, K.CODIGO_EMPRESA, K.ORIGEM, K.SEQUENCIAL_NOTA_ENTRADA, K.DATA_VENCIMENTO, K.VALOR, "
    "K.APROVACAO_MODO, K.APROVACAO_PAGAMENTO, K.USUARIO_REDIRECIONAMENTO, K.SEQUENCIAL_TITULO_RECEBER, K.CODIGO_FORNECEDOR, "
    "K.CRIACAO, K.ORDEM_VENCIMENTO, K.ORDEM_CHAVE, ";
const char* const kNota =
    "N.DATA_LIVRO DATA_LIVRO_NOTA, N.CODIGO_EMPRESA CODIGO_EMPRESA_NOTA FROM (%1) K "
    "LEFT JOIN TORKA_MAT.NOTA_ENTRADA N ON N.SEQUENCIAL_NOTA_ENTRADA = K.SEQUENCIAL_NOTA_ENTRADA";

// The rows of a page in the list's order: at most :LINHAS of the union, after the last
// row of the page before when there was one. Each selection reads its index in the list's
// order and the union merges them, so a page reads no more rows than it gives.
QString paginaDaUniao(ListaSituacao lista, const QString* tipoAnterior)
{
    return QStringLiteral("SELECT * FROM (%1 ORDER BY %2) WHERE ROWNUM <= :LINHAS").arg(uniao(lista, tipoAnterior), ordem({}));
}

} // namespace

QString TextoListaAprovacao(ListaSituacao lista)
{
    // Two levels. The inner one selects, counts, sums and orders the rows with only what
    // that needs (kind, key, ROWID, due date, value, origin and invoice, the joined
    // employee's rights) and the short columns the engine types by their declared type
    // (creator, redirection, supplier, receivable), so the engine buffers and sorts narrow
    // rows. The outer one reads each row's wide columns from its item again, a subquery by
    // the ROWID per column (a join there would let the engine drop the inner order), and adds
    // what the package computes for a row (a title's updated value and accounts, the
    // closed period), the visa user, the approvers, the occurrence count and the
    // conversion test, row by row as the list is read: the first rows come without these
    // being asked for every row of the list. The outer level keeps the inner order: it
    // reads the inner one as it comes, joins nothing and sorts nothing.
    return colunasDaLinha(QStringLiteral("L.VALOR_TOTAL, L.TOTAL_DE_ITENS, ")) +
           QStringLiteral(" FROM (SELECT %1SUM(K.VALOR) OVER () VALOR_TOTAL, COUNT(1) OVER () TOTAL_DE_ITENS, ")
               .arg(QLatin1String(kColunasDaUniao)) +
           QString::fromLatin1(kNota).arg(uniao(lista, nullptr)) + QStringLiteral(" ORDER BY ") + ordem(QStringLiteral("K.")) +
           QStringLiteral(") L");
}

QString TextoPaginaLista(ListaSituacao lista, const QString& tipoAnterior)
{
    // The row's place in the list comes with it, for the next page to continue after.
    return colunasDaLinha({}) + QStringLiteral(", L.ORDEM_VENCIMENTO, L.ORDEM_CHAVE, L.LINHA FROM (SELECT ") +
           QLatin1String(kColunasDaUniao) +
           QString::fromLatin1(kNota).arg(paginaDaUniao(lista, tipoAnterior.isEmpty() ? nullptr : &tipoAnterior)) +
           QStringLiteral(") L ORDER BY ") + ordem(QStringLiteral("L."));
}

QString TextoTotaisLista(ListaSituacao lista)
{
    // The union's rows as they come, no order, each selection giving its items' updated
    // values: the engine reads each selection once, and computes a value once a row.
    const QString hoje = QStringLiteral(":HOJE");
    return QStringLiteral("SELECT /*PRG #4512*/ COUNT(1) ITENS, COUNT(L.VALOR) VALORES, SUM(L.VALOR) VALOR, MIN(L.VALOR) "
                          "VALOR_MINIMO, MAX(L.VALOR) VALOR_MAXIMO, COUNT(L.VALOR_ATUALIZADO) ATUALIZADOS, "
                          "SUM(L.VALOR_ATUALIZADO) VALOR_ATUALIZADO, MIN(L.VALOR_ATUALIZADO) ATUALIZADO_MINIMO, "
                          "MAX(L.VALOR_ATUALIZADO) ATUALIZADO_MAXIMO FROM (%1) L")
        .arg(uniao(lista, nullptr, &hoje));
}

namespace {

// The filter's parameters and the supplier block, on a statement of the list's text.
void PreparaFiltro(db::Query& query, const QString& texto, const FiltroLista& filtro)
{
    query.Close();
    const bool fornecedor = filtro.Fornecedor != 0;
    query.SQL().SetText(AtivaBlocoSQLTexto(texto, {kBlocoFornecedor}, fornecedor));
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

} // namespace

void PreparaListaAprovacao(db::Query& query, const FiltroLista& filtro)
{
    PreparaFiltro(query, TextoListaAprovacao(filtro.Lista), filtro);
}

void PreparaPaginaLista(db::Query& query, const FiltroLista& filtro, const PosicaoLista* apos, int linhas)
{
    PreparaFiltro(query, TextoPaginaLista(filtro.Lista, apos ? apos->Tipo : QString()), filtro);
    query.ParamByName(QStringLiteral("LINHAS")).SetAsInteger(linhas);
    if (apos) {
        query.ParamByName(QStringLiteral("APOS_VENCIMENTO")).SetValue(apos->Vencimento);
        query.ParamByName(QStringLiteral("APOS_CHAVE")).SetValue(apos->Chave);
        query.ParamByName(QStringLiteral("APOS_LINHA")).SetValue(apos->Linha);
    }
}

void PreparaTotaisLista(db::Query& query, const FiltroLista& filtro, const DateTime& hoje)
{
    PreparaFiltro(query, TextoTotaisLista(filtro.Lista), filtro);
    query.ParamByName(QStringLiteral("HOJE")).SetAsDate(hoje);
}

void PreparaPresencaLista(db::Query& query, const FiltroLista& filtro, const Variant& chave)
{
    // The key's condition goes into each selection, where it finds the item by its key.
    PreparaFiltro(query,
                  QStringLiteral("SELECT K.TIPO FROM (%1) K WHERE K.CHAVE = :CHAVE AND ROWNUM <= 1").arg(uniao(filtro.Lista, nullptr)),
                  filtro);
    query.ParamByName(QStringLiteral("CHAVE")).SetValue(chave);
}

QString TextoCustoTitulo()
{
    return QStringLiteral(
        "SELECT /*PRG #4512*/ C.CODIGO_EMPENHO, C.CODIGO_OBJETO_CUSTO, TO_CHAR(C.VALOR, 'FM999G999G999G990D00') VALOR, "
        "CASE WHEN C.CODIGO_OBJETO_CUSTO IS NULL THEN NULL ELSE '(' || TRIM(C.CODIGO_OBJETO_CUSTO) || ') ' || TRIM(O.DESCRICAO) END "
        "DESCRICAO_OBJETO_CUSTO, '(' || TRIM(C.CODIGO_EMPENHO) || ') ' || TRIM(E.DESCRICAO) DESCRICAO_EMPENHO "
        "FROM TORKA_FIN.CUSTO_TITULO_PAGAR C LEFT JOIN TORKA_GER.OBJETO_CUSTO O ON O.CODIGO_OBJETO_CUSTO = C.CODIGO_OBJETO_CUSTO "
        "JOIN TORKA_GER.EMPENHO E ON E.CODIGO_EMPENHO = C.CODIGO_EMPENHO "
        "LEFT JOIN TORKA_FIS.HISTORICO H ON H.ID_HISTORICO = C.ID_HISTORICO "
        "WHERE C.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR ORDER BY C.CODIGO_OBJETO_CUSTO");
}

} // namespace torka::payables
