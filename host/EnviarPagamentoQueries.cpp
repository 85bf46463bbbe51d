#include "host/EnviarPagamentoQueries.h"

#include "library/ExportCatalog.h"
#include "platform/db/Field.h"
#include "platform/values/Exceptions.h"

#include <QRegularExpression>

namespace torka::host {

namespace {

constexpr QLatin1StringView kPaymentPrefix(library::kPaymentExportPrefix.data(), qsizetype(library::kPaymentExportPrefix.size()));

// Which batches each payment writer takes: a bank (0: any bank without a writer
// of its own) and the layout of the batch's account.
enum class LayoutRule { Any, Cnab240, NotCnab240 };
struct PaymentWriter {
    const char* suffix;
    int bank;
    LayoutRule layout;
};
constexpr PaymentWriter kWriters[] = {
    {"brasil", 1, LayoutRule::Any},          {"citibank", 745, LayoutRule::Any},
    {"bradesco", 237, LayoutRule::NotCnab240}, {"bradesco_v2", 237, LayoutRule::NotCnab240},
    {"bradescocnab240", 237, LayoutRule::Cnab240}, {"hsbc", 399, LayoutRule::Any},
    {"itau", 341, LayoutRule::Any},          {"real", 356, LayoutRule::Any},
    {"santander", 33, LayoutRule::Any},      {"safra", 422, LayoutRule::Any},
    {"unibanco", 409, LayoutRule::Any},      {"cnab240", 0, LayoutRule::Cnab240},
};

bool layoutFits(LayoutRule rule, const QString& leiaute)
{
    const bool cnab240 = leiaute.trimmed().compare(QLatin1String("CNAB 240"), Qt::CaseInsensitive) == 0;
    switch (rule) {
    case LayoutRule::Any: return true;
    case LayoutRule::Cnab240: return cnab240;
    case LayoutRule::NotCnab240: return !cnab240;
    }
    return false;
}

bool hasOwnWriter(int bank)
{
    for (const PaymentWriter& w : kWriters)
        if (w.bank != 0 && w.bank == bank)
            return true;
    return false;
}

QString writerSuffix(const QString& exportName)
{
    const QString name = exportName.trimmed().toLower();
    return name.startsWith(kPaymentPrefix) ? name.mid(kPaymentPrefix.size()) : name;
}

const PaymentWriter* findWriter(const QString& exportName)
{
    const QString suffix = writerSuffix(exportName);
    for (const PaymentWriter& w : kWriters)
        if (suffix == QLatin1String(w.suffix))
            return &w;
    return nullptr;
}

// The item statement's columns: each with its value for a title item and for
// a transfer between the company's own accounts, so the two halves of the
// union always agree. A document's digits are TRANSLATE(x, '0.-/', '0'), one
// call where three nested REPLACEs would run for every row; the payee's bank
// (BF) is joined once for its name and ISPB.
struct ItemColumn {
    const char* name;
    const char* title;
    const char* transfer;
};

constexpr ItemColumn kItemColumns[] = {
    {"SEQUENCIAL_ITEM_PAGAMENTO", "I.SEQUENCIAL_ITEM_PAGAMENTO", "X.ID_ITEM_PAGAMENTO_TRANSF"},
    {"SEQUENCIAL_TITULO_PAGAR", "T.SEQUENCIAL_TITULO_PAGAR", "0"},
    {"CODIGO_EMPRESA", "T.CODIGO_EMPRESA", "P.CODIGO_EMPRESA"},
    {"RAZAO_SOCIAL_EMPRESA", "E.RAZAO_SOCIAL", "EP.RAZAO_SOCIAL"},
    {"CGC_EMPRESA", "E.CGC", "EP.CGC"},
    {"NUMERO_TITULO", "T.NUMERO_TITULO", "SUBSTR(X.DOCUMENTO || '/' || X.COMPLEMENTO, 1, 35)"},
    {"NUMERO_TITULO_BANCO", "T.NUMERO_TITULO_BANCO", "X.DOCUMENTO"},
    {"DATA_EMISSAO", "TO_CHAR(T.DATA_EMISSAO, 'YYYYMMDD')", "'00000000'"},
    {"DATA_EMISSAO_SEM_FORMATO", "T.DATA_EMISSAO", "NULL"},
    {"DATA_VENCIMENTO", "CASE WHEN M.CODIGO_BANCO_MODALIDADE = 399 THEN TO_CHAR(T.DATA_VENCIMENTO, 'DDMMYYYY') ELSE TO_CHAR(T.DATA_VENCIMENTO, 'YYYYMMDD') END", "TO_CHAR(P.DATA_PAGAMENTO, 'YYYYMMDD')"},
    {"DATA_VENCIMENTO_SEM_FORMATO", "T.DATA_VENCIMENTO", "P.DATA_PAGAMENTO"},
    {"DATA_DESCONTO", "TO_CHAR(T.DATA_DESCONTO, 'YYYYMMDD')", "'00000000'"},
    {"DATA_DESCONTO1", "T.DATA_DESCONTO", "NULL"},
    {"DATA_VENCIMENTO_ORIGINAL", "T.DATA_VENCIMENTO_ORIGINAL", "P.DATA_PAGAMENTO"},
    {"TIPO_DESCONTO", "T.TIPO_DESCONTO", "'P'"},
    {"DESCONTO", "NVL(T.DESCONTO, 0)", "0"},
    {"DESCONTO_DIARIO", "NVL(T.DESCONTO_DIARIO, 0)", "0"},
    {"DESPESAS", "NVL(T.DESPESAS, 0)", "0"},
    {"ABATIMENTO", "NVL(T.ABATIMENTO, 0)", "0"},
    {"MULTA", "NVL(T.MULTA, 0)", "0"},
    {"MORA_DIARIA", "NVL(T.MORA_DIARIA, 0)", "0"},
    {"DIAS_ATRASO", "NVL(TRUNC(P.DATA_PAGAMENTO) - TRUNC(T.DATA_VENCIMENTO_ORIGINAL), 0)", "0"},
    {"TIPO_DOCUMENTO", "T.TIPO_DOCUMENTO", "'01'"},
    {"DIGITO_CODIGO_BARRA", "M.DIGITO_CODIGO_BARRA", "NULL"},
    {"CODIGO_INDICE", "DECODE(M.CODIGO_INDICE, 1, 9, M.CODIGO_INDICE)", "9"},
    {"CODIGO_MOEDA", "M.CODIGO_MOEDA", "9"},
    {"VALOR_DOCUMENTO", "NVL(M.VALOR_DOCUMENTO, 0)", "0"},
    {"CARTEIRA", "M.CARTEIRA", "NULL"},
    {"NOSSO_NUMERO", "M.NOSSO_NUMERO", "NULL"},
    {"FATOR_VENCIMENTO", "M.FATOR_VENCIMENTO", "NULL"},
    {"MODALIDADE_PAGAMENTO", "M.MODALIDADE_PAGAMENTO", "X.MODALIDADE_PAGAMENTO"},
    {"DESCRICAO_MODALIDADE", "M.DESCRICAO_MODALIDADE", "NULL"},
    {"CAMPO_LIVRE", "M.CAMPO_LIVRE", "X.TIPO_DOC"},
    {"INSTRUCAO", "M.INSTRUCAO", "NULL"},
    {"FINALIDADE_DOC", "M.FINALIDADE_DOC", "X.FINALIDADE_DOC"},
    {"TIPO_CONTA_TITULO_PAGAR", "T.TIPO_CONTA", "NULL"},
    {"TIPO_PESSOA", "F.TIPO_PESSOA", "ED.TIPO_PESSOA"},
    {"CODIGO_FORNECEDOR", "T.CODIGO_FORNECEDOR", "ED.CODIGO_EMPRESA"},
    {"RAZAO_SOCIAL_FORNECEDOR", "F.RAZAO_SOCIAL", "ED.RAZAO_SOCIAL"},
    {"ENDERECO_FORNECEDOR", "F.ENDERECO", "ED.ENDERECO"},
    {"BAIRRO_FORNECEDOR", "F.BAIRRO", "NULL"},
    {"CIDADE_FORNECEDOR", "F.CIDADE", "ED.CIDADE"},
    {"CEP_FORNECEDOR", "F.CEP", "ED.CEP"},
    {"CGC_FORNECEDOR", "F.CGC", "ED.CGC"},
    {"UF_FORNECEDOR", "F.UF", "ED.UF"},
    {"CPF_FORNECEDOR", "RPAD(SUBSTR(TRANSLATE(F.CGC, '0.-/', '0'), 1, LENGTH(TRANSLATE(F.CGC, '0.-/', '0')) - 2), 13, '0') || SUBSTR(TRANSLATE(F.CGC, '0.-/', '0'), LENGTH(TRANSLATE(F.CGC, '0.-/', '0')) - 1, 2)", "RPAD(SUBSTR(TRANSLATE(ED.CGC, '0.-/', '0'), 1, LENGTH(TRANSLATE(ED.CGC, '0.-/', '0')) - 2), 13, '0') || SUBSTR(TRANSLATE(ED.CGC, '0.-/', '0'), LENGTH(TRANSLATE(ED.CGC, '0.-/', '0')) - 1, 2)"},
    {"TIPO_CONTA", "CASE WHEN M.CODIGO_BANCO_MODALIDADE = 33 THEN M.TIPO_CONTA WHEN M.TIPO_CONTA = 'CC' THEN '1' WHEN M.TIPO_CONTA = 'PP' THEN '2' ELSE M.TIPO_CONTA END", "'1'"},
    {"CODIGO_BANCO_FORNECEDOR", "M.CODIGO_BANCO_FORNECEDOR", "TO_CHAR(CD.CODIGO_BANCO)"},
    {"NOME_BANCO_FORNECEDOR", "BF.NOME",
     "(SELECT BD.NOME FROM TORKA_FIN.BANCO BD WHERE BD.CODIGO_BANCO = CD.CODIGO_BANCO)"},
    {"CODIGO_AGENCIA_FORNECEDOR", "M.CODIGO_AGENCIA_FORNECEDOR", "CD.CODIGO_AGENCIA"},
    {"DIGITO_AGENCIA_FORNECEDOR", "M.DIGITO_AGENCIA_FORNECEDOR", "AD.DIGITO_AGENCIA"},
    {"CONTA_CORRENTE", "M.CONTA_CORRENTE", "CD.NUMERO_CONTA"},
    {"DIGITO_CONTA_CORRENTE", "M.DIGITO_CONTA_CORRENTE", "CD.DIGITO_CONTA"},
    {"CONTA_CORRENTE_HSBC", "CASE WHEN LENGTH(M.DIGITO_CONTA_CORRENTE) > 1 THEN M.CONTA_CORRENTE || SUBSTR(M.DIGITO_CONTA_CORRENTE, 1, LENGTH(M.DIGITO_CONTA_CORRENTE) - 1) ELSE M.CONTA_CORRENTE END", "CD.NUMERO_CONTA"},
    {"DIGITO_CONTA_CORRENTE_HSBC", "SUBSTR(M.DIGITO_CONTA_CORRENTE, LENGTH(M.DIGITO_CONTA_CORRENTE), 1)", "CD.DIGITO_CONTA"},
    {"RAZAO_SOCIAL_FAVORECIDO", "CASE WHEN M.CODIGO_BANCO_MODALIDADE IN (399, 341, 1) THEN NVL(M.RAZAO_SOCIAL_FAVORECIDO, F.RAZAO_SOCIAL) ELSE M.RAZAO_SOCIAL_FAVORECIDO END", "ED.RAZAO_SOCIAL"},
    {"TIPO_PESSOA_FAVORECIDO", "CASE WHEN M.CODIGO_BANCO_MODALIDADE IN (399, 341, 1) THEN NVL(M.TIPO_PESSOA_FAVORECIDO, F.TIPO_PESSOA) ELSE M.TIPO_PESSOA_FAVORECIDO END", "ED.TIPO_PESSOA"},
    {"CNPJ_FAVORECIDO", "CASE WHEN M.CODIGO_BANCO_MODALIDADE IN (399, 341, 1) THEN NVL(M.CNPJ_FAVORECIDO, F.CGC) ELSE M.CNPJ_FAVORECIDO END", "ED.CGC"},
    {"CPF_FAVORECIDO", "RPAD(SUBSTR(TRANSLATE(M.CNPJ_FAVORECIDO, '0.-/', '0'), 1, LENGTH(TRANSLATE(M.CNPJ_FAVORECIDO, '0.-/', '0')) - 2), 13, '0') || SUBSTR(TRANSLATE(M.CNPJ_FAVORECIDO, '0.-/', '0'), LENGTH(TRANSLATE(M.CNPJ_FAVORECIDO, '0.-/', '0')) - 1, 2)", "RPAD(SUBSTR(TRANSLATE(ED.CGC, '0.-/', '0'), 1, LENGTH(TRANSLATE(ED.CGC, '0.-/', '0')) - 2), 13, '0') || SUBSTR(TRANSLATE(ED.CGC, '0.-/', '0'), LENGTH(TRANSLATE(ED.CGC, '0.-/', '0')) - 1, 2)"},
    {"HORA_CONSULTA_SALDO", "M.HORA_CONSULTA_SALDO", "NULL"},
    {"VALOR_BRUTO", "M.VALOR", "X.VALOR"},
    {"CODIGO_COMPENSACAO", "M.CODIGO_COMPENSACAO", "X.CODIGO_COMPENSACAO"},
    {"CODIGO_PARAMETRO_PAG_INSS", "M.CODIGO_PARAMETRO_PAG_INSS", "NULL"},
    {"TIPO_CONTRIBUINTE", "M.TIPO_CONTRIBUINTE", "NULL"},
    {"ID_CONTRIBUINTE", "M.ID_CONTRIBUINTE", "NULL"},
    {"NOME_CONTRIBUINTE", "M.NOME_CONTRIBUINTE", "NULL"},
    {"CODIGO_RECEITA_TRIBUTO", "M.CODIGO_RECEITA_TRIBUTO", "NULL"},
    {"NUMERO_REFERENCIA_TRIBUTO", "M.NUMERO_REFERENCIA_TRIBUTO", "NULL"},
    {"CODIGO_DIVIDA_ATIVA", "M.CODIGO_DIVIDA_ATIVA", "NULL"},
    {"INSCRICAO_ESTADUAL_TRIBUTO", "M.INSCRICAO_ESTADUAL_TRIBUTO", "NULL"},
    {"NUMERO_PARCELA_NOTIFICACAO", "M.NUMERO_PARCELA_NOTIFICACAO", "NULL"},
    {"EXERCICIO", "M.EXERCICIO", "NULL"},
    {"RENAVAM", "M.RENAVAM", "NULL"},
    {"UNIDADE_FEDERATIVA", "M.UNIDADE_FEDERATIVA", "NULL"},
    {"CODIGO_MUNICIPIO", "M.CODIGO_MUNICIPIO", "NULL"},
    {"PLACA", "M.PLACA", "NULL"},
    {"NOVO_RENAVAM", "M.NOVO_RENAVAM", "NULL"},
    {"INDICATIVO_FORMA_PAGAMENTO", "M.INDICATIVO_FORMA_PAGAMENTO", "NULL"},
    {"VALOR_RECEITA_BRUTA_ACUMULADA", "NVL(M.VALOR_RECEITA_BRUTA_ACUMULADA, 0)", "0"},
    {"VALOR_OUTRAS_ENTIDADES", "NVL(M.VALOR_OUTRAS_ENTIDADES, 0)", "0"},
    {"PAGAMENTO_FGTS", "NVL(M.PAGAMENTO_FGTS, 0)", "0"},
    {"ID_FGTS", "M.ID_FGTS", "NULL"},
    {"NUMERO_LACRE_CONECT_SOCIAL", "M.NUMERO_LACRE_CONECT_SOCIAL", "NULL"},
    {"DIGITO_LACRE_CONECT_SOCIAL", "M.DIGITO_LACRE_CONECT_SOCIAL", "NULL"},
    {"CODIGO_FILIAL", "M.CODIGO_FILIAL", "NULL"},
    {"EMAIL_FORNECEDOR", "F.EMAIL", "NULL"},
    {"FONE_FORNECEDOR", "F.FONE", "NULL"},
    {"LINHA_DIGITAVEL_BOLETO", "M.LINHA_DIGITAVEL_BOLETO", "NULL"},
    {"CODIGO_BARRA_BOLETO", "M.CODIGO_BARRA_BOLETO", "NULL"},
    {"TAXA_BOLETO", "NVL(M.TAXA_BOLETO, 0)", "0"},
    {"VALOR_HONORARIO", "NVL(M.VALOR_HONORARIO, 0)", "0"},
    {"ORIGEM", "T.ORIGEM", "'X'"},
    {"CODIGO_RASTREAMENTO", "M.CODIGO_RASTREAMENTO", "NULL"},
    {"CODIGO_MOTIVO_ALEGACAO", "M.CODIGO_MOTIVO_ALEGACAO", "NULL"},
    {"RECONHECIMENTO_DIVIDA", "M.RECONHECIMENTO_DIVIDA", "NULL"},
    {"MOEDA", "M.MOEDA", "NULL"},
    {"RAZAO_SOCIAL_PAGADOR", "M.RAZAO_SOCIAL_PAGADOR", "NULL"},
    {"TIPO_PESSOA_PAGADOR", "M.TIPO_PESSOA_PAGADOR", "NULL"},
    {"CNPJ_CPF_PAGADOR", "M.CNPJ_CPF_PAGADOR", "NULL"},
    {"RAZAO_SOCIAL_SACADOR", "M.RAZAO_SOCIAL_SACADOR", "NULL"},
    {"TIPO_PESSOA_SACADOR", "M.TIPO_PESSOA_SACADOR", "NULL"},
    {"CNPJ_CPF_SACADOR", "M.CNPJ_CPF_SACADOR", "NULL"},
    {"TIPO_CHAVE", "M.TIPO_CHAVE", "NULL"},
    {"CHAVE_PIX", "M.CHAVE_PIX", "NULL"},
    {"PIX_QRCODE", "M.PIX_QRCODE", "NULL"},
    {"CODIGO_ISPB", "BF.CODIGO_ISPB", "NULL"},
    {"REMESSA_PIX", "CASE WHEN M.MODALIDADE_PAGAMENTO IN ('45', '47') THEN 1 ELSE 0 END", "NVL(P.REMESSA_PIX, 0)"},
    {"DATA_PAGAMENTO_SEM_FORMATO", "P.DATA_PAGAMENTO", "P.DATA_PAGAMENTO"},
    {"OBSERVACAO_PAGFOR", "T.OBSERVACAO_PAGFOR", "NULL"},
    // FEBRABAN CNAB 240 and Bradesco Multipag.
    {"COMP_TIPO_SERVICO", "M.COMP_TIPO_SERVICO", "NULL"},
    {"DATA_VENCIMENTO_BOLETO", "T.DATA_VENCIMENTO", "NULL"},
    {"DATA_PAGAMENTO_BOLETO", "P.DATA_PAGAMENTO", "NULL"},
    {"INFORMACAO_PIX", "LPAD(TRANSLATE(M.CNPJ_FAVORECIDO, '0.-/', '0'), 14, '0') || BF.CODIGO_ISPB || M.TIPO_CONTA", "NULL"},
};

bool isPlainColumn(const QString& expression)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Z]+\\.[A-Z_0-9]+$"));
    return plain.match(expression).hasMatch();
}

// A column's expression in one half. The engine merges the union into the
// outer select, and so hands the rows over without a copy of every value,
// only where both halves give each column the same affinity (the totals
// OVER () of the outer select do not stand in the way: the dialect writes
// them as subqueries). A plain column or a subquery against a literal or a
// computed value is wrapped in NVL(x, NULL): the value stays, the affinity
// and the declared type go, as the other half has none either, so the
// field types stay those the rows have always been read with.
QString halfExpression(const ItemColumn& c, bool title)
{
    const QString own = QString::fromUtf8(title ? c.title : c.transfer);
    const QString other = QString::fromUtf8(title ? c.transfer : c.title);
    if (isPlainColumn(own) == isPlainColumn(other) && !own.startsWith(u'(') && !other.startsWith(u'('))
        return own;
    if (isPlainColumn(own) || own.startsWith(QLatin1String("(SELECT")))
        return QStringLiteral("NVL(%1, NULL)").arg(own);
    return own;
}

QString selectList(bool title)
{
    QStringList columns;
    for (const ItemColumn& c : kItemColumns)
        columns << QStringLiteral("%1 %2").arg(halfExpression(c, title), QString::fromLatin1(c.name));
    return columns.join(QStringLiteral(",\n         "));
}

} // namespace

QString PaymentExportOf(int bank, const QString& leiaute)
{
    for (const PaymentWriter& w : kWriters)
        if (w.bank == bank && layoutFits(w.layout, leiaute))
            return QString::fromLatin1(w.suffix);
    return QStringLiteral("cnab240");
}

bool WriterTakesBatch(const QString& exportName, int bank, const QString& leiaute)
{
    const PaymentWriter* writer = findWriter(exportName);
    if (!writer || !layoutFits(writer->layout, leiaute))
        return false;
    return writer->bank == 0 ? !hasOwnWriter(bank) : writer->bank == bank;
}

QString PaymentWriterCaption(const QString& exportName)
{
    const QString name = QString(kPaymentPrefix) + writerSuffix(exportName);
    for (const library::ExportEntry& entry : library::kExports)
        if (entry.kind == library::ExportKind::PaymentFile &&
            name == QLatin1String(entry.name.data(), qsizetype(entry.name.size())))
            return QString::fromUtf8(entry.caption.data(), qsizetype(entry.caption.size()));
    return writerSuffix(exportName);
}

QString EnviarPagamentoQueries::sqlPagamento()
{
    return QStringLiteral(
        "SELECT P.SEQUENCIAL_PAGAMENTO, P.NUMERO_PAGAMENTO, P.DATA_PAGAMENTO, P.SEQUENCIAL_CONTA_CORRENTE,\n"
        "       P.SITUACAO, P.TIPO, P.NOME_ARQUIVO, NVL(P.REMESSA_PIX, 0) REMESSA_PIX,\n"
        "       E.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA, C.CODIGO_BANCO, B.NOME BANCO,\n"
        "       NVL(C.LEIAUTE_PAGFOR, B.LEIAUTE_PAGFOR) LEIAUTE_PAGFOR,\n"
        "       TO_CHAR(P.DATA_PAGAMENTO, 'YYYYMMDD') DATA_PAGAMENTO_ARQUIVO,\n"
        "       (SELECT COUNT(1) FROM TORKA_FIN.ITEM_PAGAMENTO_ELETRONICO I\n"
        "         WHERE I.SEQUENCIAL_PAGAMENTO = P.SEQUENCIAL_PAGAMENTO)\n"
        "       + (SELECT COUNT(1) FROM TORKA_FIN.ITEM_PAGAMENTO_TRANSFERENCIA X\n"
        "           WHERE X.SEQUENCIAL_PAGAMENTO = P.SEQUENCIAL_PAGAMENTO) QTDE_ITENS_LOTE,\n"
        "       NVL((SELECT SUM(M.VALOR) FROM TORKA_FIN.ITEM_PAGAMENTO_ELETRONICO I\n"
        "              JOIN TORKA_FIN.TITULO_PAGAR_MODALIDADE M ON M.ID_TITULO_PAGAR_MODALIDADE = I.ID_TITULO_PAGAR_MODALIDADE\n"
        "             WHERE I.SEQUENCIAL_PAGAMENTO = P.SEQUENCIAL_PAGAMENTO), 0)\n"
        "       + NVL((SELECT SUM(X.VALOR) FROM TORKA_FIN.ITEM_PAGAMENTO_TRANSFERENCIA X\n"
        "               WHERE X.SEQUENCIAL_PAGAMENTO = P.SEQUENCIAL_PAGAMENTO), 0) VALOR_TOTAL_LOTE\n"
        "  FROM TORKA_FIN.PAGAMENTO_ELETRONICO P\n"
        "  JOIN TORKA_FIN.CONTA_CORRENTE C ON C.SEQUENCIAL_CONTA_CORRENTE = P.SEQUENCIAL_CONTA_CORRENTE\n"
        "  JOIN TORKA_FIN.BANCO B ON B.CODIGO_BANCO = C.CODIGO_BANCO\n"
        "  LEFT JOIN TORKA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = P.CODIGO_EMPRESA\n"
        " WHERE P.SITUACAO = :SITUACAO\n"
        "   AND P.TIPO = 'E'\n"
        " ORDER BY P.DATA_PAGAMENTO, P.SEQUENCIAL_PAGAMENTO");
}

QString EnviarPagamentoQueries::sqlParametro()
{
    return QStringLiteral(
        "SELECT P.QUANTIDADE_APROVACAO, P.CODIGO_TIPO_BAIXA, C.SEQUENCIAL_CONTA_CORRENTE,\n"
        "       P.CODIGO_ESPECIE_MOVIMENTO, P.CODIGO_HISTORICO_BANCARIO,\n"
        "       NVL(:PASTA, P.DIRETORIO_ARQUIVO_REMESSA) DIRETORIO_ARQUIVO_REMESSA, P.DIRETORIO_ARQUIVO_RETORNO,\n"
        "       P.SEQUENCIAL_PAGA_ELETRONICO, E.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA, B.CODIGO_BANCO, B.NOME BANCO,\n"
        "       C.CODIGO_AGENCIA, A.DIGITO_AGENCIA, A.NOME AGENCIA, A.ENDERECO ENDERECO_AGENCIA,\n"
        "       C.NUMERO_CONTA, C.DIGITO_CONTA,\n"
        "       CASE WHEN LENGTH(C.DIGITO_CONTA) > 1\n"
        "            THEN C.NUMERO_CONTA || SUBSTR(C.DIGITO_CONTA, 1, LENGTH(C.DIGITO_CONTA) - 1)\n"
        "            ELSE C.NUMERO_CONTA END NUMERO_CONTA_BRASIL,\n"
        "       SUBSTR(C.DIGITO_CONTA, LENGTH(C.DIGITO_CONTA), 1) DIGITO_CONTA_BRASIL,\n"
        "       CASE WHEN LENGTH(C.DIGITO_CONTA) > 1\n"
        "            THEN C.NUMERO_CONTA || SUBSTR(C.DIGITO_CONTA, 1, LENGTH(C.DIGITO_CONTA) - 1)\n"
        "            ELSE C.NUMERO_CONTA END NUMERO_CONTA_HSBC,\n"
        "       SUBSTR(C.DIGITO_CONTA, LENGTH(C.DIGITO_CONTA), 1) DIGITO_CONTA_HSBC,\n"
        "       C.NOME_CONTA, P.IDENTIFICACAO_EMPRESA, C.CODIGO_CONVENIO_PAGFOR CODIGO_CONVENIO_PAGAMENTO,\n"
        "       P.CONTA_COMPLEMENTAR,\n"
        "       CASE WHEN E.TIPO_PESSOA = 'J' THEN '02' ELSE '01' END TIPO_INSCRICAO_EMPRESA,\n"
        "       C.CNPJ CNPJ_EMPRESA, NULL HISTORICO, NULL TIPO_ESPECIE, NULL DESCRICAO_BAIXA,\n"
        "       E.ENDERECO || ' ' || E.NUMERO ENDERECO, E.CIDADE,\n"
        "       SUBSTR(REPLACE(E.CEP, '-', ''), 1, 5) CEP, SUBSTR(REPLACE(E.CEP, '-', ''), 6, 3) COMPLEMENTO_CEP, E.UF,\n"
        "       SUBSTR(TO_CHAR(B.CODIGO_BANCO), 1, 3) || SUBSTR(C.CODIGO_AGENCIA, 1, 5)\n"
        "         || LPAD(P.IDENTIFICACAO_EMPRESA, 12, '0') CODIGO_CONVENIO_SANTANDER,\n"
        "       B.VERSAO_LEIAUTE_ARQUIVO_PAGFOR, B.DENSIDADE_GRAVACAO_PAGFOR\n"
        "  FROM TORKA_FIN.PARAMETRO_PAGAMENTO_ELETRONICO P\n"
        "  JOIN TORKA_FIN.CONTA_CORRENTE C ON C.SEQUENCIAL_CONTA_CORRENTE = P.SEQUENCIAL_CONTA_CORRENTE\n"
        "  JOIN TORKA_FIN.BANCO B ON B.CODIGO_BANCO = C.CODIGO_BANCO\n"
        "  LEFT JOIN TORKA_FIN.AGENCIA A ON A.CODIGO_BANCO = C.CODIGO_BANCO AND A.CODIGO_AGENCIA = C.CODIGO_AGENCIA\n"
        "  LEFT JOIN TORKA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = C.CODIGO_EMPRESA\n"
        " WHERE C.SEQUENCIAL_CONTA_CORRENTE = :SEQUENCIAL_CONTA_CORRENTE");
}

QString EnviarPagamentoQueries::sqlArquivo()
{
    // VALOR_MORA of an item without daily interest is 0 at once: its days
    // late (two dates read for every item) are counted only when it has some.
    static const QString text =
        QStringLiteral(
            "SELECT V.*,\n"
            "       CASE WHEN V.MORA_DIARIA = 0 THEN 0\n"
            "            WHEN V.DIAS_ATRASO > 0 THEN V.DIAS_ATRASO * V.MORA_DIARIA ELSE 0 END VALOR_MORA,\n"
            "       COUNT(1) OVER() QTD_PAGAMENTOS,\n"
            "       SUM(V.VALOR_BRUTO) OVER() VALOR_TOTAL\n"
            "  FROM (\n"
            "  SELECT 'D' TIPO,\n"
            "         %1\n"
            "    FROM TORKA_FIN.ITEM_PAGAMENTO_ELETRONICO I\n"
            "    JOIN TORKA_FIN.PAGAMENTO_ELETRONICO P ON P.SEQUENCIAL_PAGAMENTO = I.SEQUENCIAL_PAGAMENTO\n"
            "    JOIN TORKA_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = I.SEQUENCIAL_TITULO_PAGAR\n"
            "    JOIN TORKA_FIN.TITULO_PAGAR_MODALIDADE M ON M.ID_TITULO_PAGAR_MODALIDADE = I.ID_TITULO_PAGAR_MODALIDADE\n"
            "    LEFT JOIN TORKA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR\n"
            "    LEFT JOIN TORKA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = T.CODIGO_EMPRESA\n"
            "    LEFT JOIN TORKA_FIN.BANCO BF ON BF.CODIGO_BANCO = TO_NUMBER(M.CODIGO_BANCO_FORNECEDOR)\n"
            "   WHERE I.SEQUENCIAL_PAGAMENTO = :SEQUENCIAL_PAGAMENTO\n"
            "  UNION ALL\n"
            "  SELECT 'T' TIPO,\n"
            "         %2\n"
            "    FROM TORKA_FIN.ITEM_PAGAMENTO_TRANSFERENCIA X\n"
            "    JOIN TORKA_FIN.PAGAMENTO_ELETRONICO P ON P.SEQUENCIAL_PAGAMENTO = X.SEQUENCIAL_PAGAMENTO\n"
            "    LEFT JOIN TORKA_FIS.EMPRESA EP ON EP.CODIGO_EMPRESA = P.CODIGO_EMPRESA\n"
            "    LEFT JOIN TORKA_FIN.CONTA_CORRENTE CD ON CD.SEQUENCIAL_CONTA_CORRENTE = X.SEQUENCIAL_CONTA_DESTINO\n"
            "    LEFT JOIN TORKA_FIN.AGENCIA AD ON AD.CODIGO_BANCO = CD.CODIGO_BANCO AND AD.CODIGO_AGENCIA = CD.CODIGO_AGENCIA\n"
            "    LEFT JOIN TORKA_FIS.EMPRESA ED ON ED.CODIGO_EMPRESA = CD.CODIGO_EMPRESA\n"
            "   WHERE X.SEQUENCIAL_PAGAMENTO = :SEQUENCIAL_PAGAMENTO\n"
            "  ) V\n")
            .arg(selectList(true), selectList(false));
    return text;
}

QString EnviarPagamentoQueries::sqlRemessa()
{
    // The number of files already named for the payment date: where the
    // writers start counting (they skip every name a batch already holds).
    return QStringLiteral("SELECT COUNT(1) REMESSA FROM TORKA_FIN.PAGAMENTO_ELETRONICO\n"
                          " WHERE TRUNC(DATA_PAGAMENTO) = TRUNC(:DATA)\n"
                          "   AND NOME_ARQUIVO IS NOT NULL");
}

QString EnviarPagamentoQueries::sqlLote()
{
    return QStringLiteral(
        "SELECT L.FINALIDADE_DOC, L.MODALIDADE_PAGAMENTO,\n"
        "       ROW_NUMBER() OVER (ORDER BY L.FINALIDADE_DOC, L.MODALIDADE_PAGAMENTO) NUMERO_LOTE,\n"
        "       COUNT(1) OVER () QTDE_LOTES\n"
        "  FROM (SELECT M.FINALIDADE_DOC, M.MODALIDADE_PAGAMENTO\n"
        "          FROM TORKA_FIN.ITEM_PAGAMENTO_ELETRONICO I\n"
        "          JOIN TORKA_FIN.TITULO_PAGAR_MODALIDADE M ON M.ID_TITULO_PAGAR_MODALIDADE = I.ID_TITULO_PAGAR_MODALIDADE\n"
        "         WHERE I.SEQUENCIAL_PAGAMENTO = :SEQUENCIAL_PAGAMENTO\n"
        "           AND M.FINALIDADE_DOC IS NOT NULL\n"
        "        UNION\n"
        "        SELECT X.FINALIDADE_DOC, X.MODALIDADE_PAGAMENTO\n"
        "          FROM TORKA_FIN.ITEM_PAGAMENTO_TRANSFERENCIA X\n"
        "         WHERE X.SEQUENCIAL_PAGAMENTO = :SEQUENCIAL_PAGAMENTO\n"
        "           AND X.FINALIDADE_DOC IS NOT NULL) L\n"
        " ORDER BY 3");
}

EnviarPagamentoQueries::EnviarPagamentoQueries(const QString& databaseName)
    : pagamento_(databaseName), parametro_(databaseName), arquivo_(databaseName), remessa_(databaseName),
      lote_(databaseName)
{
    pagamento_.Name = QStringLiteral("Q_Pagamento");
    parametro_.Name = QStringLiteral("Q_Parametro");
    arquivo_.Name = QStringLiteral("Q_Arquivo");
    remessa_.Name = QStringLiteral("Q_Remessa");
    lote_.Name = QStringLiteral("Q_Lote");
    pagamento_.SQL().SetText(sqlPagamento());
    parametro_.SQL().SetText(sqlParametro());
    arquivo_.SQL().SetText(sqlArquivo());
    remessa_.SQL().SetText(sqlRemessa());
    lote_.SQL().SetText(sqlLote());
}

bool EnviarPagamentoQueries::SelectBatch(const QString& situacao, double sequencialPagamento)
{
    pagamento_.Close();
    pagamento_.ParamByName(QStringLiteral("SITUACAO")).SetAsString(situacao);
    pagamento_.Open();
    for (pagamento_.First(); !pagamento_.Eof(); pagamento_.Next())
        if (pagamento_.FieldByName(QStringLiteral("SEQUENCIAL_PAGAMENTO")).AsFloat() == sequencialPagamento)
            return true;
    return false;
}

void EnviarPagamentoQueries::OpenParametro(const QString& folder)
{
    parametro_.Close();
    // An empty text is Null to the database: the account's own folder is used.
    parametro_.ParamByName(QStringLiteral("PASTA")).SetAsString(folder);
    parametro_.ParamByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"))
        .SetAsFloat(pagamento_.FieldByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE")).AsFloat());
    parametro_.Open();
}

void EnviarPagamentoQueries::CheckBatchWriter(const QString& exportName)
{
    if (!pagamento_.Active() || pagamento_.IsEmpty())
        return;
    const int bank = pagamento_.FieldByName(QStringLiteral("CODIGO_BANCO")).AsInteger();
    const QString leiaute = pagamento_.FieldByName(QStringLiteral("LEIAUTE_PAGFOR")).AsString().trimmed();
    if (WriterTakesBatch(exportName, bank, leiaute))
        return;
    throw Exception(QStringLiteral("O lote %1 é do banco %2 - %3 (leiaute %4) e não pode ser enviado pelo arquivo de "
                                   "pagamento %5.")
                        .arg(pagamento_.FieldByName(QStringLiteral("SEQUENCIAL_PAGAMENTO")).AsString(),
                             QString::number(bank), pagamento_.FieldByName(QStringLiteral("BANCO")).AsString(),
                             leiaute.isEmpty() ? QStringLiteral("não informado") : leiaute,
                             PaymentWriterCaption(exportName)));
}

} // namespace torka::host
