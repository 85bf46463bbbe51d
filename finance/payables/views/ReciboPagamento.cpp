/*
 * Prints receipts for the payable titles the user selected, either one per title (layout A) or one
 * per creditor (layouts B to F). ImprimeRecibo writes the selected title numbers to
 * TORKA.CLAUSULA_IN under key 0, opens the queries, stops with a message when there is nothing to
 * receipt, and hands the rest to MontaRecibo. The builders only place empty items on bands; the
 * bands' BeforePrint callbacks fill them while the report runs, reading the current row and, for
 * layouts B to F, reopening the payment queries for that row's creditor. The key 0 rows must
 * therefore be in place before a query opens and stay unchanged until the preview ends, and the
 * queries must outlive the report.
 */
#include "finance/payables/views/ReciboPagamento.h"

#include "core/U_TORKA.h"
#include "core/U_TORKA_Negocio.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/report/DataPipeline.h"
#include "platform/report/Report.h"
#include "platform/report/ReportBand.h"
#include "platform/report/ReportItems.h"
#include "platform/values/Extenso.h"
#include "platform/values/Format.h"

#include <memory>

namespace torka::payables::views {

// Spaces around the value and its letter case are ignored, so " layout_c " gives C. An empty or
// unknown value falls through to layout A, which is therefore the default and needs no test of its
// own.
LayoutRecibo LayoutDaConfiguracao(const QString& valor)
{
    const QString v = valor.trimmed().toUpper();
    if (v == QLatin1String("LAYOUT_B")) return LayoutRecibo::B;
    if (v == QLatin1String("LAYOUT_C")) return LayoutRecibo::C;
    if (v == QLatin1String("LAYOUT_D")) return LayoutRecibo::D;
    if (v == QLatin1String("LAYOUT_E")) return LayoutRecibo::E;
    if (v == QLatin1String("LAYOUT_F")) return LayoutRecibo::F;
    return LayoutRecibo::A;
}

// Layouts C and D receipt the payments of one chosen day, the others what was paid in total. The
// same test decides three things that must agree: whether the user is asked for a date, whether
// kSqlRecibo keeps only titles paid on that date, and whether the amount comes from TotalDoDia or
// from kSqlPagamento.
bool PedeData(LayoutRecibo layout) { return layout == LayoutRecibo::C || layout == LayoutRecibo::D; }

// The aliases "Filial" and "Endereço" are quoted, so Oracle keeps their exact case and accent, and
// the header callback looks them up with that spelling. A null TIPO_PESSOA is formatted as a CNPJ,
// like 'J'. The column called FAX carries the company's FONE.
const char* const kSqlEmpresaReport = R"SQL(SELECT E.CODIGO_EMPRESA, E.RAZAO_SOCIAL, E.UF,
       E.ENDERECO || ' ' || E.NUMERO "Filial", E.CIDADE || '-' || E.CEP "Endereço", E.CIDADE,
       E.CIDADE || ' - ' || E.UF CIDADE_UF, E.FONE FAX, E.CGC,
       CASE WHEN E.TIPO_PESSOA = 'J' OR E.TIPO_PESSOA IS NULL THEN TORKA.FORMATA_CNPJ(E.CGC) ELSE TORKA.FORMATA_CPF(E.CGC) END CGC_FORMATADO,
       E.INSCRICAO_ESTADUAL, TORKA.FORMATA_RG_INSCRICAO(E.INSCRICAO_ESTADUAL) INSCRICAO_ESTADUAL_FORMATADO
  FROM TORKA_FIS.EMPRESA E WHERE E.CODIGO_EMPRESA = :CODIGO_EMPRESA)SQL";

// Read for the same company as kSqlEmpresaReport. It supplies the name after the declaration and
// the place beside the signature, which is CIDADE_UF in layout F and plain CIDADE in B to E.
const char* const kSqlFirma = R"SQL(SELECT E.RAZAO_SOCIAL, E.CIDADE, E.CIDADE || ' - ' || E.UF CIDADE_UF,
       E.ENDERECO, E.NUMERO, E.BAIRRO, E.CEP
  FROM TORKA_FIS.EMPRESA E WHERE E.CODIGO_EMPRESA = :CODIGO_EMPRESA)SQL";

// The receipt's date for the surcharges: the chosen payment date, else the settlement date,
// else today; the original due date is the due date when none was kept.
#define TORKA_RECIBO_DIA "TRUNC(NVL(:data, NVL(T.DATA_BAIXA, SYSDATE)))"
// TRUNC drops the time of day here and in TORKA_RECIBO_DIA, so subtracting one from the other
// gives whole days.
#define TORKA_RECIBO_VENC "TRUNC(NVL(T.DATA_VENCIMENTO_ORIGINAL, T.DATA_VENCIMENTO))"
// The fine and the daily interest count only when the receipt's day is after the due day;
// VALOR_JUROS is added in either case. With MULTA 20, MORA_DIARIA 1.50 and VALOR_JUROS 5, five
// days late gives 20 + 5 * 1.50 + 5 = 32.50, while on the due day itself the result is 5.
#define TORKA_RECIBO_ACRESCIMOS \
    "CASE WHEN " TORKA_RECIBO_DIA " > " TORKA_RECIBO_VENC " THEN NVL(T.MULTA, 0) + (" TORKA_RECIBO_DIA " - " TORKA_RECIBO_VENC \
    ") * NVL(T.MORA_DIARIA, 0) ELSE 0 END + NVL(T.VALOR_JUROS, 0)"
// ABATIMENTO is added in either case, then at most one discount: DESCONTO while its deadline has
// not passed, otherwise DESCONTO_DIARIO for each day before the due day. For a VALOR of 1000, a
// DESCONTO of 2.5 of type 'P' gives 25.00. With that deadline gone, a DESCONTO_DIARIO of 2 and
// four days left give 8. The text is a bare sum, so it needs parentheses wherever it is
// subtracted.
#define TORKA_RECIBO_DESCONTOS \
    "NVL(T.ABATIMENTO, 0) + CASE WHEN NVL(T.DESCONTO, 0) > 0 AND T.DATA_DESCONTO IS NOT NULL AND TRUNC(T.DATA_DESCONTO) >= " \
    TORKA_RECIBO_DIA " THEN CASE WHEN T.TIPO_DESCONTO = 'P' THEN ROUND(T.DESCONTO * T.VALOR / 100, 2) ELSE T.DESCONTO END " \
    "WHEN NVL(T.DESCONTO_DIARIO, 0) > 0 AND " TORKA_RECIBO_VENC " > " TORKA_RECIBO_DIA " THEN (" TORKA_RECIBO_VENC " - " \
    TORKA_RECIBO_DIA ") * T.DESCONTO_DIARIO ELSE 0 END"
// A date as day + " de " + the month's name + " de " + year.
#define TORKA_RECIBO_POR_EXTENSO(d) \
    "TO_CHAR(" d ", 'DD') || ' de ' || DECODE(TO_CHAR(" d ", 'MM'), '01', 'janeiro', '02', 'fevereiro', '03', 'março', " \
    "'04', 'abril', '05', 'maio', '06', 'junho', '07', 'julho', '08', 'agosto', '09', 'setembro', '10', 'outubro', " \
    "'11', 'novembro', 'dezembro') || ' de ' || TO_CHAR(" d ", 'YYYY')"
// The creditor of a title: its client when it has one, else its supplier.
#define TORKA_RECIBO_CREDOR(c, f) "CASE WHEN T.CODIGO_CLIENTE IS NOT NULL THEN " c " ELSE " f " END"

// The inner query gives one row per selected title and the outer one groups them by creditor and
// by BAIXA_LIQUIDADA, so a creditor with both settled and open titles gets two keys and two
// receipts. VALOR_TITULO is already the creditor's total on each inner row, hence MAX: titles of
// 100 and 200 both carry 300, and SUM would give 600. The ORDER BY keeps rows with the same
// CHAVE_RECIBO together, which the report's group break relies on. A null :data means today for
// the printed date, and is only usable with somente_pagos_na_data = 0.
const char* const kSqlRecibo =
    "SELECT R.CODIGO_FORNECEDOR || '-' || R.BAIXA_LIQUIDADA CHAVE_RECIBO,\n"
    "       " TORKA_RECIBO_POR_EXTENSO("R.D") " ATUAL_EMISSAO,\n"
    "       R.CODIGO_EMPRESA, R.RAZAO_SOCIAL_EMPRESA, R.CIDADE_EMPRESA, R.CODIGO_FORNECEDOR, R.RAZAO_SOCIAL_FORNECEDOR,\n"
    "       R.TIPO_PESSOA, R.ENDERECO_FORNECEDOR, R.UF, R.CIDADE_FORNECEDOR, R.CNPJ, R.FONE, R.CODIGO_BANCO, R.CODIGO_AGENCIA,\n"
    "       R.CONTA_CORRENTE_FORNECEDOR,\n"
    "       CASE WHEN R.TIPO_PESSOA = 'J' THEN TORKA.FORMATA_CNPJ(R.CNPJ) ELSE TORKA.FORMATA_CPF(R.CNPJ) END CGC,\n"
    "       SUM(R.VALOR_LIQUIDO) VALOR_LIQUIDO, SUM(R.ACRESCIMOS) ACRESCIMOS, SUM(R.DESCONTOS) DESCONTOS,\n"
    "       TORKA_FIN.PKG_TITULO_PAGAR.CONCATENA_NUMERO_TITULO(R.CODIGO_FORNECEDOR, :data) NUMERO_TITULO,\n"
    "       TRIM(TORKA_FIN.PKG_TITULO_PAGAR.CONCATENA_DATA_EMISSAO(R.CODIGO_FORNECEDOR, :data)) EMISSAO,\n"
    "       TORKA_FIN.PKG_TITULO_PAGAR.CONCATENA_DATA_VENCIMENTO(R.CODIGO_FORNECEDOR, :data) VENCIMENTO,\n"
    "       TRIM(TORKA_FIN.PKG_TITULO_PAGAR.CONCATENA_OBS_TITULO_RECIBO(R.CODIGO_FORNECEDOR, :data)) OBSERVACAO,\n"
    "       SUM(R.VALOR) VALOR_TOTAL, MAX(R.VALOR_TITULO) VALOR_TITULO, R.BAIXA_LIQUIDADA\n"
    "  FROM (SELECT TRUNC(NVL(:data, SYSDATE)) D, T.CODIGO_EMPRESA, E.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA, E.CIDADE CIDADE_EMPRESA,\n"
    "               NVL(T.CODIGO_CLIENTE, T.CODIGO_FORNECEDOR) CODIGO_FORNECEDOR,\n"
    "               " TORKA_RECIBO_CREDOR("CL.RAZAO_SOCIAL", "F.RAZAO_SOCIAL") " RAZAO_SOCIAL_FORNECEDOR,\n"
    "               " TORKA_RECIBO_CREDOR("CL.TIPO_PESSOA", "F.TIPO_PESSOA") " TIPO_PESSOA,\n"
    "               " TORKA_RECIBO_CREDOR("CL.ENDERECO || ' ' || CL.NUMERO", "F.ENDERECO || ' ' || F.NUMERO") " ENDERECO_FORNECEDOR,\n"
    "               " TORKA_RECIBO_CREDOR("CL.UF", "F.UF") " UF,\n"
    "               " TORKA_RECIBO_CREDOR("CL.CIDADE", "F.CIDADE") " CIDADE_FORNECEDOR,\n"
    "               " TORKA_RECIBO_CREDOR("CL.CGC", "F.CGC") " CNPJ,\n"
    "               " TORKA_RECIBO_CREDOR("NULL", "F.FONE") " FONE,\n"
    "               " TORKA_RECIBO_CREDOR("NULL", "F.CODIGO_BANCO") " CODIGO_BANCO,\n"
    "               " TORKA_RECIBO_CREDOR("NULL", "F.CODIGO_AGENCIA || '-' || F.DIGITO_AGENCIA") " CODIGO_AGENCIA,\n"
    "               " TORKA_RECIBO_CREDOR("NULL", "F.CONTA_CORRENTE_FORNECEDOR || '-' || F.DIGITO_CONTA_CORRENTE") " CONTA_CORRENTE_FORNECEDOR,\n"
    "               TORKA_FIN.VALOR_LIQUIDO_PAGAR(T.SEQUENCIAL_TITULO_PAGAR) VALOR_LIQUIDO,\n"
    "               " TORKA_RECIBO_ACRESCIMOS " ACRESCIMOS,\n"
    "               " TORKA_RECIBO_DESCONTOS " DESCONTOS,\n"
    "               T.VALOR,\n"
    "               (SELECT SUM(T2.VALOR) FROM TORKA_FIN.TITULO_PAGAR T2\n"
    "                 WHERE T2.SEQUENCIAL_TITULO_PAGAR IN (SELECT NUMERO FROM TORKA.CLAUSULA_IN WHERE CHAVE = 0)\n"
    "                   AND NVL(T2.CODIGO_CLIENTE, T2.CODIGO_FORNECEDOR) = NVL(T.CODIGO_CLIENTE, T.CODIGO_FORNECEDOR)) VALOR_TITULO,\n"
    "               CASE WHEN T.DATA_BAIXA IS NOT NULL THEN 1 ELSE 0 END BAIXA_LIQUIDADA\n"
    "          FROM TORKA_FIN.TITULO_PAGAR T\n"
    "          LEFT JOIN TORKA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = T.CODIGO_EMPRESA\n"
    "          LEFT JOIN TORKA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR\n"
    "          LEFT JOIN TORKA_FIN.CLIENTE CL ON CL.CODIGO_CLIENTE = T.CODIGO_CLIENTE\n"
    "         WHERE T.SEQUENCIAL_TITULO_PAGAR IN (SELECT NUMERO FROM TORKA.CLAUSULA_IN WHERE CHAVE = 0)\n"
    "           AND T.CODIGO_EMPRESA IN (SELECT CODIGO_EMPRESA FROM TORKA.EMPRESAS_PERMITIDAS)\n"
    "           AND (:somente_pagos_na_data = 0 OR EXISTS (SELECT 1 FROM TORKA_FIN.PAGAMENTO_TITULO P\n"
    "                 WHERE P.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR AND TRUNC(P.DATA) = TRUNC(:data)))) R\n"
    " GROUP BY R.D, R.CODIGO_EMPRESA, R.RAZAO_SOCIAL_EMPRESA, R.CIDADE_EMPRESA, R.CODIGO_FORNECEDOR, R.RAZAO_SOCIAL_FORNECEDOR,\n"
    "          R.TIPO_PESSOA, R.ENDERECO_FORNECEDOR, R.UF, R.CIDADE_FORNECEDOR, R.CNPJ, R.FONE, R.CODIGO_BANCO, R.CODIGO_AGENCIA,\n"
    "          R.CONTA_CORRENTE_FORNECEDOR, R.BAIXA_LIQUIDADA\n"
    " ORDER BY R.RAZAO_SOCIAL_FORNECEDOR, R.CODIGO_FORNECEDOR, R.BAIXA_LIQUIDADA";

// The selected titles of one creditor.
#define TORKA_RECIBO_DO_CREDOR \
    "T.SEQUENCIAL_TITULO_PAGAR IN (SELECT NUMERO FROM TORKA.CLAUSULA_IN WHERE CHAVE = 0) " \
    "AND NVL(T.CODIGO_CLIENTE, T.CODIGO_FORNECEDOR) = :codigo_fornecedor"

// Everything paid on one creditor's selected titles, whatever the day: payments, invoice
// settlements, payments later reversed, the reversals with a minus sign, and numeric occurrences
// that change the title. A reversed payment of 100 comes in as +100 through ID_MOVIMENTO_ESTORNADO
// and as -100 through ID_MOVIMENTO_GERADO, so it cancels out. With no rows the SUM is still one
// row, holding NULL. The occurrence's COMPLEMENTO is text, and TO_NUMBER raises an error if it
// does not hold a number.
const char* const kSqlPagamento =
    "SELECT SUM(V) VALOR_PAGO FROM (\n"
    "SELECT P.VALOR_LIQUIDO V FROM TORKA_FIN.PAGAMENTO_TITULO P JOIN TORKA_FIN.TITULO_PAGAR T\n"
    "    ON T.SEQUENCIAL_TITULO_PAGAR = P.SEQUENCIAL_TITULO_PAGAR WHERE " TORKA_RECIBO_DO_CREDOR "\n"
    "UNION ALL SELECT F.VALOR_LIQUIDO FROM TORKA_FIN.PAGAMENTO_FATURA F JOIN TORKA_FIN.TITULO_PAGAR T\n"
    "    ON T.SEQUENCIAL_TITULO_PAGAR = F.SEQUENCIAL_TITULO_PAGAR WHERE " TORKA_RECIBO_DO_CREDOR "\n"
    "UNION ALL SELECT R.VALOR_LIQUIDO FROM TORKA_FIN.ESTORNO_PAGAMENTO EP\n"
    "    JOIN TORKA_FIN.ESTORNO_PAGAMENTO_TITULO R ON R.ID_ESTORNO_PAGAMENTO = EP.ID_ESTORNO_PAGAMENTO\n"
    "    JOIN TORKA_FIN.MOVIMENTO_BANCARIO M ON M.SEQUENCIAL_MOVIMENTO_BANCARIO = EP.ID_MOVIMENTO_ESTORNADO\n"
    "    JOIN TORKA_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = R.SEQUENCIAL_TITULO_PAGAR WHERE " TORKA_RECIBO_DO_CREDOR "\n"
    "UNION ALL SELECT -R.VALOR_LIQUIDO FROM TORKA_FIN.ESTORNO_PAGAMENTO EP\n"
    "    JOIN TORKA_FIN.ESTORNO_PAGAMENTO_TITULO R ON R.ID_ESTORNO_PAGAMENTO = EP.ID_ESTORNO_PAGAMENTO\n"
    "    JOIN TORKA_FIN.MOVIMENTO_BANCARIO M ON M.SEQUENCIAL_MOVIMENTO_BANCARIO = EP.ID_MOVIMENTO_GERADO\n"
    "    JOIN TORKA_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = R.SEQUENCIAL_TITULO_PAGAR WHERE " TORKA_RECIBO_DO_CREDOR "\n"
    "UNION ALL SELECT TO_NUMBER(H.COMPLEMENTO) FROM TORKA_FIN.HISTORICO_OCORRENCIA H\n"
    "    JOIN TORKA_FIN.OCORRENCIA_PAGAR O ON O.ID_OCORRENCIA_PAGAR = H.ID_OCORRENCIA_PAGAR\n"
    "    JOIN TORKA_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = H.SEQUENCIAL_TITULO_PAGAR\n"
    "   WHERE O.TIPO_COMPLEMENTO = 'N' AND O.ATUALIZA_TITULO = 1 AND O.CAMPO_MODIFICACAO = 'A' AND " TORKA_RECIBO_DO_CREDOR ")";

// The settlement kinds a receipt counts: payables' kinds of type B, C or D.
#define TORKA_RECIBO_TIPO_BAIXA(t) \
    "EXISTS (SELECT 1 FROM TORKA_FIN.TIPO_BAIXA K WHERE K.CODIGO_TIPO_BAIXA = " t ".CODIGO_TIPO_BAIXA AND K.PAGAR = 1 " \
    "AND K.TIPO IN ('B', 'C', 'D'))"
// Counts a title's payments plus its invoice settlements of the receipt's kinds. The argument is
// pasted after the last condition of both subqueries, so it must be a string literal that is empty
// or starts with " AND", and it must refer to the row as Q. The surrounding query has to name the
// title T.
#define TORKA_RECIBO_QTD(filtro) \
    "(SELECT COUNT(*) FROM TORKA_FIN.PAGAMENTO_TITULO Q WHERE Q.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR AND " \
    TORKA_RECIBO_TIPO_BAIXA("Q") filtro ") + (SELECT COUNT(*) FROM TORKA_FIN.PAGAMENTO_FATURA Q WHERE " \
    "Q.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR AND " TORKA_RECIBO_TIPO_BAIXA("Q") filtro ")"

// The same condition as TORKA_RECIBO_DO_CREDOR with the parameter in capitals, the spelling
// LePagamentosDoDia binds. A change to which titles belong to a creditor has to be made in both
// macros.
#define TORKA_RECIBO_DO_CREDOR_H \
    "T.SEQUENCIAL_TITULO_PAGAR IN (SELECT NUMERO FROM TORKA.CLAUSULA_IN WHERE CHAVE = 0) " \
    "AND NVL(T.CODIGO_CLIENTE, T.CODIGO_FORNECEDOR) = :CODIGO_FORNECEDOR"

// One row per payment or invoice settlement made on :Data for the creditor's selected titles.
// QTD_BAIXAS counts over the title's whole life and QTD_NO_DIA only over that day; TextoReferente
// and DescricaoPagamento depend on that difference. Invoice rows have no bank movement, so they
// carry bank 0, no bank name and the title number as document. CONFIG_TORKA is cross joined and
// must hold a single row, or each payment would repeat. The order by title keeps a title's rows
// adjacent, as ObservacoesPagamento needs.
const char* const kSqlHistoricoPagamento =
    "SELECT * FROM (\n"
    "SELECT 0 FATURA, T.SEQUENCIAL_TITULO_PAGAR, T.NUMERO_TITULO, P.DATA DATA_PAGAMENTO, T.DATA_BAIXA, P.VALOR_LIQUIDO,\n"
    "       P.CODIGO_TIPO_BAIXA, TB.DESCRICAO, NVL(CC.CODIGO_BANCO, 0) CODIGO_BANCO, B.NOME NOME_BANCO,\n"
    "       NVL(M.DOCUMENTO, '0') DOCUMENTO, I.CIFRA, T.OBSERVACAO, P.DATA_CRIACAO,\n"
    "       " TORKA_RECIBO_QTD("") " QTD_BAIXAS,\n"
    "       " TORKA_RECIBO_QTD(" AND TRUNC(Q.DATA) = TRUNC(:Data)") " QTD_NO_DIA\n"
    "  FROM TORKA_FIN.PAGAMENTO_TITULO P\n"
    "  JOIN TORKA_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = P.SEQUENCIAL_TITULO_PAGAR\n"
    "  JOIN TORKA_FIN.TIPO_BAIXA TB ON TB.CODIGO_TIPO_BAIXA = P.CODIGO_TIPO_BAIXA\n"
    "  CROSS JOIN TORKA.CONFIG_TORKA C\n"
    "  LEFT JOIN TORKA_FIN.MOVIMENTO_BANCARIO M ON M.SEQUENCIAL_MOVIMENTO_BANCARIO = P.SEQUENCIAL_MOVIMENTO_BANCARIO\n"
    "  LEFT JOIN TORKA_FIN.CONTA_CORRENTE CC ON CC.SEQUENCIAL_CONTA_CORRENTE = M.SEQUENCIAL_CONTA_CORRENTE\n"
    "  LEFT JOIN TORKA_FIN.BANCO B ON B.CODIGO_BANCO = CC.CODIGO_BANCO\n"
    "  LEFT JOIN TORKA_FIN.INDICE I ON I.CODIGO_INDICE = NVL(P.MOEDA_PAGAMENTO, C.MOEDA_NACIONAL)\n"
    " WHERE " TORKA_RECIBO_DO_CREDOR_H " AND TRUNC(P.DATA) = TRUNC(:Data) AND TB.PAGAR = 1 AND TB.TIPO IN ('B', 'C', 'D')\n"
    "UNION ALL\n"
    "SELECT 1, T.SEQUENCIAL_TITULO_PAGAR, T.NUMERO_TITULO, F.DATA, T.DATA_BAIXA, F.VALOR_LIQUIDO, F.CODIGO_TIPO_BAIXA,\n"
    "       TB.DESCRICAO, 0, NULL, T.NUMERO_TITULO,\n"
    "       CASE WHEN T.CODIGO_INDICE = C.MOEDA_ESTRANGEIRA1 THEN E.CIFRA ELSE N.CIFRA END, T.OBSERVACAO, F.DATA_CRIACAO,\n"
    "       " TORKA_RECIBO_QTD("") ",\n"
    "       " TORKA_RECIBO_QTD(" AND TRUNC(Q.DATA) = TRUNC(:Data)") "\n"
    "  FROM TORKA_FIN.PAGAMENTO_FATURA F\n"
    "  JOIN TORKA_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = F.SEQUENCIAL_TITULO_PAGAR\n"
    "  JOIN TORKA_FIN.TIPO_BAIXA TB ON TB.CODIGO_TIPO_BAIXA = F.CODIGO_TIPO_BAIXA\n"
    "  CROSS JOIN TORKA.CONFIG_TORKA C\n"
    "  LEFT JOIN TORKA_FIN.INDICE N ON N.CODIGO_INDICE = C.MOEDA_NACIONAL\n"
    "  LEFT JOIN TORKA_FIN.INDICE E ON E.CODIGO_INDICE = C.MOEDA_ESTRANGEIRA1\n"
    " WHERE " TORKA_RECIBO_DO_CREDOR_H " AND TRUNC(F.DATA) = TRUNC(:Data) AND TB.PAGAR = 1 AND TB.TIPO IN ('B', 'C', 'D')\n"
    ") ORDER BY SEQUENCIAL_TITULO_PAGAR, DATA_CRIACAO";

// Lists the same five sources as kSqlPagamento, with the same signs, so the lines of layout F add
// up to the amount printed above them; keep the two queries in step. The descriptions come through
// left joins so that a missing one cannot drop a payment from the list. RPAD pads or cuts the type
// to 30 and the document to 35 characters to align the columns, and NVL supplies a blank because
// padding NULL would give nothing. The number mask has room for eight digits before the decimals.
const char* const kSqlFormaPagamento =
    "SELECT 'Tipo: ' || RPAD(NVL(DESCRICAO, ' '), 30) || ' Documento: ' || RPAD(NVL(DOCUMENTO, ' '), 35) ||\n"
    "       ' Data: ' || TO_CHAR(DATA, 'dd/mm/rrrr') || ' Valor : ' || TO_CHAR(VALOR, 'FM99G999G990D00') LINHA, DATA, VALOR FROM (\n"
    "SELECT TB.DESCRICAO, '(' || M.CODIGO_ESPECIE_MOVIMENTO || ') ' || M.DOCUMENTO DOCUMENTO, P.DATA, P.VALOR_LIQUIDO VALOR\n"
    "  FROM TORKA_FIN.PAGAMENTO_TITULO P JOIN TORKA_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = P.SEQUENCIAL_TITULO_PAGAR\n"
    "  LEFT JOIN TORKA_FIN.MOVIMENTO_BANCARIO M ON M.SEQUENCIAL_MOVIMENTO_BANCARIO = P.SEQUENCIAL_MOVIMENTO_BANCARIO\n"
    "  LEFT JOIN TORKA_FIN.TIPO_BAIXA TB ON TB.CODIGO_TIPO_BAIXA = P.CODIGO_TIPO_BAIXA WHERE " TORKA_RECIBO_DO_CREDOR "\n"
    "UNION ALL SELECT TB.DESCRICAO, '(' || E.CODIGO_ESPECIE || ') ' || T.NUMERO_TITULO, F.DATA, F.VALOR_LIQUIDO\n"
    "  FROM TORKA_FIN.PAGAMENTO_FATURA F JOIN TORKA_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = F.SEQUENCIAL_TITULO_PAGAR\n"
    "  LEFT JOIN TORKA_FIN.ESPECIE_TITULO E ON E.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO\n"
    "  LEFT JOIN TORKA_FIN.TIPO_BAIXA TB ON TB.CODIGO_TIPO_BAIXA = F.CODIGO_TIPO_BAIXA WHERE " TORKA_RECIBO_DO_CREDOR "\n"
    "UNION ALL SELECT TB.DESCRICAO, '(' || M.CODIGO_ESPECIE_MOVIMENTO || ') ' || M.DOCUMENTO, M.DATA, R.VALOR_LIQUIDO\n"
    "  FROM TORKA_FIN.ESTORNO_PAGAMENTO EP JOIN TORKA_FIN.ESTORNO_PAGAMENTO_TITULO R ON R.ID_ESTORNO_PAGAMENTO = EP.ID_ESTORNO_PAGAMENTO\n"
    "  JOIN TORKA_FIN.MOVIMENTO_BANCARIO M ON M.SEQUENCIAL_MOVIMENTO_BANCARIO = EP.ID_MOVIMENTO_ESTORNADO\n"
    "  JOIN TORKA_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = R.SEQUENCIAL_TITULO_PAGAR\n"
    "  LEFT JOIN TORKA_FIN.TIPO_BAIXA TB ON TB.CODIGO_TIPO_BAIXA = R.CODIGO_TIPO_BAIXA WHERE " TORKA_RECIBO_DO_CREDOR "\n"
    "UNION ALL SELECT TB.DESCRICAO, '(' || M.CODIGO_ESPECIE_MOVIMENTO || ') ' || M.DOCUMENTO, EP.DATA, -R.VALOR_LIQUIDO\n"
    "  FROM TORKA_FIN.ESTORNO_PAGAMENTO EP JOIN TORKA_FIN.ESTORNO_PAGAMENTO_TITULO R ON R.ID_ESTORNO_PAGAMENTO = EP.ID_ESTORNO_PAGAMENTO\n"
    "  JOIN TORKA_FIN.MOVIMENTO_BANCARIO M ON M.SEQUENCIAL_MOVIMENTO_BANCARIO = EP.ID_MOVIMENTO_GERADO\n"
    "  JOIN TORKA_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = R.SEQUENCIAL_TITULO_PAGAR\n"
    "  LEFT JOIN TORKA_FIN.TIPO_BAIXA TB ON TB.CODIGO_TIPO_BAIXA = R.CODIGO_TIPO_BAIXA WHERE " TORKA_RECIBO_DO_CREDOR "\n"
    "UNION ALL SELECT O.DESCRICAO, '(OCOR.)', H.DATA, TO_NUMBER(H.COMPLEMENTO)\n"
    "  FROM TORKA_FIN.HISTORICO_OCORRENCIA H JOIN TORKA_FIN.OCORRENCIA_PAGAR O ON O.ID_OCORRENCIA_PAGAR = H.ID_OCORRENCIA_PAGAR\n"
    "  JOIN TORKA_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = H.SEQUENCIAL_TITULO_PAGAR\n"
    " WHERE O.TIPO_COMPLEMENTO = 'N' AND O.ATUALIZA_TITULO = 1 AND O.CAMPO_MODIFICACAO = 'A' AND " TORKA_RECIBO_DO_CREDOR "\n"
    ") ORDER BY DATA";

// One row per title, with no grouping. The parentheses around the discounts matter, since that
// macro is a sum: with an ABATIMENTO of 10 and a discount of 25 they subtract 35, while without
// them the query would subtract 10 and add 25. ImprimeRecibo binds :data as null here, so
// surcharges and discounts are worked out for the settlement date, or for today when the title is
// open.
const char* const kSqlReciboLayoutA =
    "SELECT T.SEQUENCIAL_TITULO_PAGAR, T.VALOR, T.NUMERO_TITULO, T.DATA_VENCIMENTO,\n"
    "       TORKA_FIN.VALOR_LIQUIDO_PAGAR(T.SEQUENCIAL_TITULO_PAGAR) + " TORKA_RECIBO_ACRESCIMOS " - (" TORKA_RECIBO_DESCONTOS
    ") VALOR_LIQUIDO,\n"
    "       " TORKA_RECIBO_ACRESCIMOS " ACRESCIMOS, " TORKA_RECIBO_DESCONTOS " DESCONTOS,\n"
    "       NVL(T.CODIGO_CLIENTE, T.CODIGO_FORNECEDOR) CODIGO_FORNECEDOR,\n"
    "       " TORKA_RECIBO_CREDOR("CL.RAZAO_SOCIAL", "F.RAZAO_SOCIAL") " RAZAO_SOCIAL_FORNECEDOR,\n"
    "       " TORKA_RECIBO_CREDOR("CL.ENDERECO || ' ' || CL.NUMERO", "F.ENDERECO || ' ' || F.NUMERO") " ENDERECO_FORNECEDOR,\n"
    "       " TORKA_RECIBO_CREDOR("CL.CIDADE", "F.CIDADE") " CIDADE_FORNECEDOR, " TORKA_RECIBO_CREDOR("CL.UF", "F.UF") " UF,\n"
    "       " TORKA_RECIBO_CREDOR("NULL", "F.FONE") " FONE,\n"
    "       " TORKA_RECIBO_CREDOR("NULL", "F.CODIGO_BANCO") " CODIGO_BANCO,\n"
    "       " TORKA_RECIBO_CREDOR("NULL", "F.CODIGO_AGENCIA || '-' || F.DIGITO_AGENCIA") " CODIGO_AGENCIA,\n"
    "       " TORKA_RECIBO_CREDOR("NULL", "F.CONTA_CORRENTE_FORNECEDOR || '-' || F.DIGITO_CONTA_CORRENTE") " CONTA_CORRENTE_FORNECEDOR,\n"
    "       CASE WHEN " TORKA_RECIBO_CREDOR("CL.TIPO_PESSOA", "F.TIPO_PESSOA") " = 'J' THEN TORKA.FORMATA_CNPJ(" TORKA_RECIBO_CREDOR("CL.CGC", "F.CGC")
    ") ELSE TORKA.FORMATA_CPF(" TORKA_RECIBO_CREDOR("CL.CGC", "F.CGC") ") END CGC,\n"
    "       'Recebemos de ' || UPPER(E.RAZAO_SOCIAL) RECEBEMOS_DE,\n"
    "       UPPER(E.CIDADE) || ', ' || " TORKA_RECIBO_POR_EXTENSO("T.DATA_VENCIMENTO") " DATA_VENCIMENTO_DESC\n"
    "  FROM TORKA_FIN.TITULO_PAGAR T\n"
    "  LEFT JOIN TORKA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = T.CODIGO_EMPRESA\n"
    "  LEFT JOIN TORKA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR\n"
    "  LEFT JOIN TORKA_FIN.CLIENTE CL ON CL.CODIGO_CLIENTE = T.CODIGO_CLIENTE\n"
    " WHERE T.SEQUENCIAL_TITULO_PAGAR IN (SELECT NUMERO FROM TORKA.CLAUSULA_IN WHERE CHAVE = 0)\n"
    "   AND T.CODIGO_EMPRESA IN (SELECT CODIGO_EMPRESA FROM TORKA.EMPRESAS_PERMITIDAS)\n"
    " ORDER BY T.NUMERO_TITULO, T.SEQUENCIAL_TITULO_PAGAR";

// The latest day on which the title had a payment or invoice settlement of the receipt's kinds.
// MAX without GROUP BY returns one row even when nothing matches, so no payment shows up as a NULL
// and not as an empty result.
const char* const kSqlUltimoPagamento =
    "SELECT MAX(D) DATA FROM (\n"
    "SELECT P.DATA D FROM TORKA_FIN.PAGAMENTO_TITULO P WHERE P.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR AND "
    TORKA_RECIBO_TIPO_BAIXA("P") "\n"
    "UNION ALL SELECT F.DATA FROM TORKA_FIN.PAGAMENTO_FATURA F WHERE F.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR AND "
    TORKA_RECIBO_TIPO_BAIXA("F") ")";

// Accepts a date from the start of 1970 up to 3650 days after hoje, both ends included: day 3650
// passes and day 3651 does not. An invalid date or one outside the range gives no value. Today
// comes in as a parameter, so the result depends on the arguments alone.
std::optional<QDate> DataDoRecibo(const QDate& dialogo, const QDate& hoje)
{
    if (!dialogo.isValid() || dialogo < QDate(1970, 1, 1) || dialogo > hoje.addDays(3650))
        return std::nullopt;
    return dialogo;
}

namespace {

// A column that is NULL or absent from the query gives an empty text, which lets the callbacks
// fill labels without testing first. It also means that a misspelled column name shows up as a
// blank on the receipt and not as an error. The name is read as UTF-8 because of "Endereço".
QString TextoCampo(const db::Dataset& d, const char* campo)
{
    const db::Field* f = d.FindField(QString::fromUtf8(campo));
    return f && !f->IsNull() ? f->AsString().trimmed() : QString();
}

// NULL becomes an invalid QDate, and the time of day is dropped. TextoReferente depends on both
// when it compares the settlement day with the payment day.
QDate DiaCampo(const db::Dataset& d, const char* campo)
{
    const db::Field* f = d.FindField(QString::fromUtf8(campo));
    return f && !f->IsNull() ? f->AsDateTime().toQDate() : QDate();
}

// Changing this pattern leaves the payment lines of layout F as they are, because
// kSqlFormaPagamento formats those values in SQL.
QString Dinheiro(Currency v) { return FormatFloat(QStringLiteral("#,##0.00"), v.toDouble()); }

} // namespace

// Loads one creditor's payments of the day into plain values, so the caller can go through them
// several times and the query is free to be reopened for the next creditor. The rows keep the
// SQL's order, by title and then by creation. No payments gives an empty vector, which the text
// functions below accept.
std::vector<PagamentoDoDia> LePagamentosDoDia(db::Query& q, double credor, const QDate& data)
{
    q.Close();
    q.SQL().SetText(QString::fromUtf8(kSqlHistoricoPagamento));
    // For a title that has a client this is the client's code, because the queries match on
    // NVL(CODIGO_CLIENTE, CODIGO_FORNECEDOR).
    q.ParamByName(QStringLiteral("CODIGO_FORNECEDOR")).SetAsFloat(credor);
    q.ParamByName(QStringLiteral("Data")).SetAsDateTime(DateTime::fromQDate(data));
    q.Open();
    std::vector<PagamentoDoDia> r;
    for (q.First(); !q.Eof(); q.Next()) {
        PagamentoDoDia p;
        p.Fatura = q.FieldByName(QStringLiteral("FATURA")).AsInteger() == 1;
        p.Titulo = q.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).AsFloat();
        p.NumeroTitulo = TextoCampo(q, "NUMERO_TITULO");
        p.DataPagamento = DiaCampo(q, "DATA_PAGAMENTO");
        p.DataBaixa = DiaCampo(q, "DATA_BAIXA");
        p.Valor = Currency::fromDouble(q.FieldByName(QStringLiteral("VALOR_LIQUIDO")).AsFloat());
        p.TipoBaixa = q.FieldByName(QStringLiteral("CODIGO_TIPO_BAIXA")).AsInteger();
        p.DescricaoTipo = TextoCampo(q, "DESCRICAO");
        p.Documento = TextoCampo(q, "DOCUMENTO");
        p.Banco = q.FieldByName(QStringLiteral("CODIGO_BANCO")).AsInteger();
        p.NomeBanco = TextoCampo(q, "NOME_BANCO");
        p.Cifra = TextoCampo(q, "CIFRA");
        p.Observacao = TextoCampo(q, "OBSERVACAO");
        p.QtdBaixas = q.FieldByName(QStringLiteral("QTD_BAIXAS")).AsInteger();
        p.QtdNoDia = q.FieldByName(QStringLiteral("QTD_NO_DIA")).AsInteger();
        r.push_back(p);
    }
    return r;
}

QString RotuloTitulo(const PagamentoDoDia& p) { return QStringLiteral("Título No. ") + p.NumeroTitulo + QStringLiteral(": "); }

// A payment of type "Cheque" with document 1500 at bank 1 reads "Cheque Nº 1500 do Banco 1 - "
// plus the bank's name. Kind 29 leaves the document number out.
QString DescricaoPagamento(const PagamentoDoDia& p)
{
    QString d = p.DescricaoTipo;
    if (p.TipoBaixa != 29)
        d += QStringLiteral(" Nº ") + p.Documento;
    d += QStringLiteral(" do Banco ") + QString::number(p.Banco) + QStringLiteral(" - ") + p.NomeBanco;
    // The amount is spelled out when the title was paid more than once that day, and for invoice
    // settlements in any case. QtdNoDia is counted per title, so two titles paid once each get no
    // amounts even though they share a receipt.
    if (p.Fatura || p.QtdNoDia > 1)
        d += QStringLiteral(" no valor de ") + p.Cifra + Dinheiro(p.Valor);
    return d;
}

// Judges the whole receipt by its first row. If the title was settled on the day of the payment,
// one payment in its life reads "total" and three read "final"; in any other case the text is
// "parcial". An empty list gives an empty text, which leaves the line on the receipt blank.
QString TextoReferente(const std::vector<PagamentoDoDia>& pagamentos)
{
    if (pagamentos.empty() || pagamentos.front().QtdBaixas < 1)
        return {};
    const PagamentoDoDia& p = pagamentos.front();
    // An open title has an invalid DataBaixa, which differs from any real payment date, so it
    // counts as partial without a test of its own.
    const bool parcial = p.DataBaixa != p.DataPagamento;
    if (parcial)
        return QStringLiteral("referente ao pagamento parcial do(s):");
    return p.QtdBaixas == 1 ? QStringLiteral("referente ao pagamento total do(s):")
                            : QStringLiteral("referente ao pagamento final do(s):");
}

// Adds up the whole list, with no limit. In layout C five payments of 100 print a total of 500
// although only four of them are described.
Currency TotalDoDia(const std::vector<PagamentoDoDia>& pagamentos)
{
    Currency t;
    for (const PagamentoDoDia& p : pagamentos)
        t += p.Valor;
    return t;
}

// The limit counts payments, one line each. A negative limit lists them all and 0 lists none.
QString DescricoesPagamento(const std::vector<PagamentoDoDia>& pagamentos, int limite)
{
    QStringList linhas;
    for (const PagamentoDoDia& p : pagamentos) {
        if (limite >= 0 && linhas.size() == limite)
            break;
        linhas << DescricaoPagamento(p);
    }
    return linhas.join(QLatin1Char('\n'));
}

// Gives two lines per observation: a heading and the text. The heading names the title when it
// differs from the one before and is blank otherwise. For title 7 paid twice and then title 9 the
// lines are heading 7, text, blank, text, heading 9, text. This works because equal titles arrive
// next to each other.
QString ObservacoesPagamento(const std::vector<PagamentoDoDia>& pagamentos, int limite)
{
    QStringList linhas;
    // Starts at a value that no title number is expected to have, so that the first observation
    // gets its heading.
    double anterior = -1;
    int vistas = 0;
    for (const PagamentoDoDia& p : pagamentos) {
        if (p.Observacao.isEmpty())
            continue;
        // Rows without an observation were skipped above and do not use up the limit. With a limit
        // of 4 the first four observations pass as vistas goes from 0 to 4, and the fifth ends the
        // loop.
        if (limite >= 0 && vistas++ == limite)
            break;
        linhas << (p.Titulo != anterior ? RotuloTitulo(p) : QString());
        linhas << p.Observacao;
        anterior = p.Titulo;
    }
    return linhas.join(QLatin1Char('\n'));
}

QString ValorEmPalavras(Currency valor) { return QStringLiteral("(") + ValorPorExtenso(valor) + QStringLiteral(")"); }

// The longer text declares that nothing more is owed. Layout F picks between the two by the state
// of the titles; layouts B to E pass true and print the full discharge.
QString TextoQuitacao(bool liquidada)
{
    return liquidada ? QStringLiteral("Por ser verdade, firmo o presente recibo, dando ampla, geral e irrevogável "
                                      "quitação, nada mais tendo a receber. ")
                     : QStringLiteral("Por ser verdade, firmo o presente recibo. ");
}

// When the company has no logo the item is still added and returned without a picture, so the rest
// of the band keeps its place and the caller need not test for it.
report::Image* LogotipoEmpresa(report::Band* banda, const QString& nome, double x, double y, double w, double h)
{
    auto* logo = banda->Add<report::Image>(nome, x, y, w, h);
    logo->Stretch = true;
    logo->Center = true;
    if (const auto imagem = RetornaLogotipoEmpresa())
        logo->SetPicture(*imagem);
    return logo;
}

namespace {

// The width of an A4 page, 210 mm, less the two side margins of 10 mm that MontaRecibo sets.
// Change it together with those margins.
constexpr double kLarguraRecibo = 190;

// The box is 4.5 high whatever the font size, and items are placed by hand at fixed positions. A
// text that may need several lines belongs in Texto.
report::Label* Caixa(report::Band* banda, const QString& nome, double x, double y, double w, const QString& texto = {},
                     double fonte = 9, bool negrito = false)
{
    return banda->AddFixedLabel(nome, x, y, w, 4.5, texto, fonte, negrito);
}

// Memos start out stretching with their text. That suits the payment list, which has its band to
// itself; the other callers turn Stretch off because more items sit at fixed positions below or
// around them.
report::Memo* Texto(report::Band* banda, const QString& nome, double x, double y, double w, double h, double fonte = 9)
{
    auto* m = banda->Add<report::Memo>(nome, x, y, w, h);
    m->Font.Size = fonte;
    m->Stretch = true;
    return m;
}

void Traco(report::Band* banda, const QString& nome, double x, double y, double w)
{
    auto* s = banda->Add<report::Shape>(nome, x, y, w, 0.2);
    s->Kind = report::ShapeKind::HorizontalLine;
    s->PenWidth = 0.2;
}

// What the bands of one receipt row share: its amount and texts, computed once for the row.
struct EstadoRecibo {
    Currency Valor;
    QString Referente = QStringLiteral("referente ao pagamento do(s):");
    // Lines joined by line breaks. It stays empty in layouts B and E, and an empty text suppresses
    // the detail band.
    QString Formas;
    QString Quitacao = TextoQuitacao(true);
    // The footer's texts, taken with the row: the footer prints once the data has moved on.
    QString Local, Nome, Endereco, Cidade, Documento;
};

// Works in two phases. The body runs once and places the items; the three callbacks run while
// printing, when the header computes the row's amount and texts and leaves them in EstadoRecibo
// for the detail and the footer. The header must therefore print before the other two. The
// callbacks hold r and d by reference, so both have to live until the report has finished.
void MontaReciboPorCredor(LayoutRecibo layout, report::Report& r, DadosRecibo& d)
{
    // Shared because the three callbacks each keep a copy of the pointer after this function has
    // returned; a local object would be gone by the time they run.
    auto estado = std::make_shared<EstadoRecibo>();
    const bool duasVias = layout != LayoutRecibo::D;
    r.Options.CopiesOnPage = duasVias ? 2 : 1;
    r.Data = d.Linhas;

    // Layout E has an extra row of due dates, from 78 to 85. The other layouts end with the issue
    // dates, at 70 + 7 = 77.
    report::Band* topo = r.AddBand(report::BandKind::GroupHeader, QStringLiteral("ReciboCabecalho"),
                                     layout == LayoutRecibo::E ? 86 : 77);
    report::Band* formas = r.AddBand(report::BandKind::Detail, QStringLiteral("ReciboFormas"), 6);
    report::Band* rodape = r.AddBand(report::BandKind::GroupFooter, QStringLiteral("ReciboRodape"), 32);
    // A new receipt and a new page start whenever CHAVE_RECIBO changes between rows. The key joins
    // the creditor's code and the settled flag, so rows with the same key have to arrive together.
    r.AddGroup(QStringLiteral("CHAVE_RECIBO"), topo, rodape).NewPage = true;

    // The common block.
    auto* moldura = topo->Add<report::Shape>(QStringLiteral("Moldura"), 0, 0, kLarguraRecibo, 14);
    moldura->Kind = report::ShapeKind::Rectangle;
    moldura->PenWidth = 0.3;
    LogotipoEmpresa(topo, QStringLiteral("ImgLogotipo"), 36, 1, 30, 12);
    Caixa(topo, QStringLiteral("lblRecibo"), 70, 3, 50, QStringLiteral("  Recibo"), 16, true);
    auto* via = Caixa(topo, QStringLiteral("lblVia"), 3, 3, 30, {}, 9, true);
    Caixa(topo, QStringLiteral("lblValorRecebido"), 140, 1.5, 48, QStringLiteral("Valor Recebido"), 8);
    Caixa(topo, QStringLiteral("lblRS1"), 140, 6.5, 8, QStringLiteral("R$"), 11, true);
    auto* valor1 = Caixa(topo, QStringLiteral("ValorRecebido"), 148, 6.5, 40, {}, 11, true);
    valor1->TextAlignment = report::Alignment::Right;
    auto* fone = Caixa(topo, QStringLiteral("EmpresaFone"), 0, 16, 95);
    auto* razao = Caixa(topo, QStringLiteral("EmpresaRazaoSocial"), 0, 21, 190, {}, 9, true);
    auto* filial = Caixa(topo, QStringLiteral("EmpresaFilial"), 0, 26, 95);
    auto* endereco = Caixa(topo, QStringLiteral("EmpresaEndereco"), 95, 26, 95);
    auto* inscricao = Caixa(topo, QStringLiteral("EmpresaInscricao"), 0, 31, 95);
    auto* cnpj = Caixa(topo, QStringLiteral("EmpresaCnpj"), 95, 31, 95);
    Traco(topo, QStringLiteral("LinhaEmpresa"), 0, 37, kLarguraRecibo);
    const QString declaracao = layout == LayoutRecibo::F
                                   ? QStringLiteral("DECLARO, para os devidos fins de direito, ter recebido da empresa ")
                                   : QStringLiteral("DECLARO, para os devidos fins de direito, ter recebido da firma");
    Caixa(topo, QStringLiteral("lblDeclaro"), 0, 40, 105, declaracao);
    auto* firma = Caixa(topo, QStringLiteral("FirmaRazaoSocial"), 105, 40, 85, {}, 9, true);
    Caixa(topo, QStringLiteral("lblImportancia"), 0, 46, 45, QStringLiteral("a importância líquida de R$"));
    auto* valor2 = Caixa(topo, QStringLiteral("ValorLiquido"), 45, 46, 35, {}, 9, true);
    auto* extenso = Texto(topo, QStringLiteral("ValorExtenso"), 80, 46, 110, 9);
    // The box ends at 46 + 9 = 55 and the next label starts at 56, so a memo that grew would print
    // over it. The same goes for the memos of numbers and dates below.
    extenso->Stretch = false;
    auto* referente = Caixa(topo, QStringLiteral("lblReferente"), 0, 56, 120);
    Caixa(topo, QStringLiteral("lblTitulos"), 0, 61, 28, QStringLiteral("Título(s):"), 9, true);
    auto* titulos = Texto(topo, QStringLiteral("NumerosTitulos"), 28, 61, 162, 8);
    titulos->Stretch = false;
    Caixa(topo, QStringLiteral("lblEmissoes"), 0, 70,
          28, layout == LayoutRecibo::F ? QStringLiteral("Data de Emissão:") : QStringLiteral("Emissão(ões):"), 9, true);
    auto* emissoes = Texto(topo, QStringLiteral("DatasEmissao"), 28, 70, 162, 7);
    emissoes->Stretch = false;
    // Stays null outside layout E, which is why the header callback tests it before writing the
    // due dates.
    report::Memo* vencimentos = nullptr;
    if (layout == LayoutRecibo::E) {
        Caixa(topo, QStringLiteral("lblVencimentos"), 0, 78, 28, QStringLiteral("Vencimento(s):"), 9, true);
        vencimentos = Texto(topo, QStringLiteral("DatasVencimento"), 28, 78, 162, 7);
        vencimentos->Stretch = false;
    }

    // The payments (C, D, F) and the observations (C, F), on as many lines as they take.
    auto* listaFormas = Texto(formas, QStringLiteral("FormasPagamento"), 0, 0, kLarguraRecibo, 5, 8);

    auto* quitacao = Texto(rodape, QStringLiteral("Quitacao"), 0, 1, kLarguraRecibo, 9);
    quitacao->Stretch = false;
    auto* local = Caixa(rodape, QStringLiteral("LocalData"), 0, 10, 110);
    Traco(rodape, QStringLiteral("LinhaAssinatura"), 115, 14, 75);
    Caixa(rodape, QStringLiteral("lblAssinatura"), 140, 15, 30, QStringLiteral("Assinatura"), 8);
    auto* nome = Caixa(rodape, QStringLiteral("CredorNome"), 0, 19, 190, {}, 8);
    auto* enderecoCredor = Caixa(rodape, QStringLiteral("CredorEndereco"), 0, 23, 190, {}, 8);
    auto* cidade = Caixa(rodape, QStringLiteral("CredorCidade"), 0, 27, 95, {}, 8);
    auto* documento = Caixa(rodape, QStringLiteral("CredorDocumento"), 95, 27, 95, {}, 8);
    report::Label* viaRodape = layout == LayoutRecibo::D ? Caixa(rodape, QStringLiteral("lblViaRodape"), 170, 11, 20, QStringLiteral("1ª Via"), 8, true) : nullptr;
    (void)viaRodape;

    // Runs with the receipt query on the row being printed and gathers everything that depends on
    // it. The amount has to be known before the captions and the amount in words are set further
    // down, and the state has to be complete before the detail and footer bands read it.
    topo->BeforePrint = [=, &r, &d](report::Band&, bool&) {
        db::Query& recibo = *d.Recibo;
        const double credor = recibo.FieldByName(QStringLiteral("CODIGO_FORNECEDOR")).AsFloat();
        QStringList linhas;
        if (PedeData(layout)) {
            // Runs a query for each receipt. The amount, the "referente" line and both lists come
            // from this one result, so they agree with each other.
            const std::vector<PagamentoDoDia> dia = LePagamentosDoDia(*d.Historico, credor, d.Data);
            estado->Valor = TotalDoDia(dia);
            estado->Referente = TextoReferente(dia);
            // Layout C has room for four payments and four observations; D lists every payment.
            const int limite = layout == LayoutRecibo::C ? 4 : -1;
            linhas << QStringLiteral("Através das formas de pagamento:") << DescricoesPagamento(dia, limite);
            const QString obs = ObservacoesPagamento(dia, limite);
            if (layout == LayoutRecibo::C && !obs.isEmpty())
                linhas << QStringLiteral("Observações:") << obs;
        } else {
            // The SQL text was set once in ImprimeRecibo; only the creditor changes from one
            // receipt to the next. Closing first makes the query run again with the new value,
            // otherwise the figure of the creditor read before would remain.
            d.Pagamento->Close();
            d.Pagamento->ParamByName(QStringLiteral("codigo_fornecedor")).SetAsFloat(credor);
            d.Pagamento->Open();
            estado->Valor = Currency::fromDouble(d.Pagamento->FieldByName(QStringLiteral("VALOR_PAGO")).AsFloat());
            estado->Referente = QStringLiteral("referente ao pagamento do(s):");
            if (layout == LayoutRecibo::F) {
                // This is the first place that opens the query, which ImprimeRecibo only prepared
                // with its text. Its lines already come formatted from SQL, so they are added as
                // they are.
                d.FormaPagamento->Close();
                d.FormaPagamento->ParamByName(QStringLiteral("codigo_fornecedor")).SetAsFloat(credor);
                d.FormaPagamento->Open();
                linhas << QStringLiteral("Através das formas de Pagamento:");
                for (d.FormaPagamento->First(); !d.FormaPagamento->Eof(); d.FormaPagamento->Next())
                    linhas << TextoCampo(*d.FormaPagamento, "LINHA");
                // Layout F takes the titles' observations already joined by the receipt query,
                // whereas layout C builds its list from the payments of the day.
                const QString obs = TextoCampo(recibo, "OBSERVACAO");
                if (!obs.isEmpty())
                    linhas << QStringLiteral("Observação:") << obs;
            }
        }
        estado->Formas = linhas.join(QLatin1Char('\n'));
        // kSqlRecibo returns 1 for titles with a settlement date and 0 for open ones. Only "0"
        // selects the short text, so a receipt for open titles does not declare the debt
        // discharged.
        estado->Quitacao = layout == LayoutRecibo::F ? TextoQuitacao(TextoCampo(recibo, "BAIXA_LIQUIDADA") != QLatin1String("0"))
                                                     : TextoQuitacao(true);
        // ATUAL_EMISSAO is the chosen payment date in layouts C and D and today's date in the
        // others.
        estado->Local = TextoCampo(*d.Firma, layout == LayoutRecibo::F ? "CIDADE_UF" : "CIDADE") + QStringLiteral(",") +
                        TextoCampo(recibo, "ATUAL_EMISSAO");
        estado->Nome = QStringLiteral("Nome ") + TextoCampo(recibo, "RAZAO_SOCIAL_FORNECEDOR");
        estado->Endereco = QStringLiteral("Endereço ") + TextoCampo(recibo, "ENDERECO_FORNECEDOR");
        estado->Cidade = QStringLiteral("Cidade ") + TextoCampo(recibo, "CIDADE_FORNECEDOR");
        estado->Documento = QStringLiteral("CPF/CNPJ: ") + TextoCampo(recibo, "CGC");
        // With two copies on the page the caption has to be chosen as each one prints, from the
        // copy number. Layout D prints a single copy and has its fixed "1ª Via" in the footer
        // instead.
        via->Caption = layout == LayoutRecibo::D ? QString() : (r.CopyNumber() == 1 ? QStringLiteral("1ª Via") : QStringLiteral("2ª Via"));
        valor1->Caption = Dinheiro(estado->Valor);
        valor2->Caption = Dinheiro(estado->Valor);
        extenso->Lines = ValorEmPalavras(estado->Valor);
        referente->Caption = estado->Referente;
        const db::Query& e = *d.Empresa;
        fone->Caption = QStringLiteral("Fone/Fax ") + TextoCampo(e, "FAX");
        razao->Caption = QStringLiteral("Empresa ") + TextoCampo(e, "RAZAO_SOCIAL");
        filial->Caption = QStringLiteral("Filial ") + TextoCampo(e, "Filial");
        endereco->Caption = QStringLiteral("Endereço ") + TextoCampo(e, "Endereço");
        inscricao->Caption = QStringLiteral("Inscr. Est. ") +
                             TextoCampo(e, layout == LayoutRecibo::F ? "INSCRICAO_ESTADUAL_FORMATADO" : "INSCRICAO_ESTADUAL");
        cnpj->Caption = QStringLiteral("CNPJ ") + TextoCampo(e, layout == LayoutRecibo::F ? "CGC_FORMATADO" : "CGC");
        firma->Caption = TextoCampo(*d.Firma, "RAZAO_SOCIAL");
        titulos->Lines = TextoCampo(recibo, "NUMERO_TITULO");
        emissoes->Lines = TextoCampo(recibo, "EMISSAO");
        if (vencimentos)
            vencimentos->Lines = TextoCampo(recibo, "VENCIMENTO");
    };
    formas->BeforePrint = [=](report::Band&, bool& imprime) {
        listaFormas->Lines = estado->Formas;
        // Without payment lines the band is skipped altogether, so layouts B and E show no gap
        // between header and footer.
        imprime = !estado->Formas.isEmpty();
    };
    rodape->BeforePrint = [=](report::Band&, bool&) {
        quitacao->Lines = estado->Quitacao;
        local->Caption = estado->Local;
        nome->Caption = estado->Nome;
        enderecoCredor->Caption = estado->Endereco;
        cidade->Caption = estado->Cidade;
        documento->Caption = estado->Documento;
    };
}

// Layout A: "R E C I B O" per title, with value, surcharges, discounts and net.
void MontaReciboPorTitulo(report::Report& r, DadosRecibo& d)
{
    r.Data = d.Linhas;
    // The whole receipt sits in this one band: the group has no footer and the detail band has no
    // height. The frame takes 118 of the 120.
    report::Band* recibo = r.AddBand(report::BandKind::GroupHeader, QStringLiteral("ReciboTitulo"), 120);
    // Each title begins its own page. kSqlReciboLayoutA returns one row per title, so every row is
    // a receipt.
    r.AddGroup(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), recibo, nullptr).NewPage = true;
    r.AddBand(report::BandKind::Detail, QStringLiteral("ReciboTituloDetalhe"), 0);
    auto* moldura = recibo->Add<report::Shape>(QStringLiteral("Moldura"), 0, 0, kLarguraRecibo, 118);
    moldura->Kind = report::ShapeKind::Rectangle;
    moldura->PenWidth = 0.3;
    Caixa(recibo, QStringLiteral("lblRecibo"), 5, 5, 70, QStringLiteral("R E C I B O"), 16, true);
    struct Linha {
        const char* legenda;
        const char* campo;
    };
    // The second text does three jobs: it is the column read from kSqlReciboLayoutA, the name of
    // the value's label and the ending of its two captions' names. It must match the query's
    // column exactly and stay plain ASCII, as it is read as Latin-1, whereas the caption is read
    // as UTF-8 and may have accents.
    constexpr Linha kLinhas[] = {{"VALOR .....................", "VALOR"},
                                 {"ACRÉSCIMOS..........", "ACRESCIMOS"},
                                 {"DESCONTOS...........", "DESCONTOS"},
                                 {"LÍQUIDO...................", "VALOR_LIQUIDO"}};
    // Pairs each column with the label that shows it. The callback keeps its own copy of the list;
    // the column names are string literals, so the pointers remain valid after kLinhas has gone
    // out of scope.
    std::vector<std::pair<const char*, report::Label*>> valores;
    double y = 5;
    for (const Linha& l : kLinhas) {
        Caixa(recibo, QStringLiteral("lbl") + QLatin1String(l.campo), 110, y, 40, QString::fromUtf8(l.legenda), 9, true);
        Caixa(recibo, QStringLiteral("lblRS") + QLatin1String(l.campo), 150, y, 8, QStringLiteral("R$"), 9, true);
        auto* v = Caixa(recibo, QLatin1String(l.campo), 158, y, 30, {}, 9, true);
        v->TextAlignment = report::Alignment::Right;
        valores.emplace_back(l.campo, v);
        // Puts the four rows at 5, 10.5, 16 and 21.5. The last ends at 26, above the line that
        // starts at 32, so one more row would end at 31.5 and just fit.
        y += 5.5;
    }
    auto* recebemos = Caixa(recibo, QStringLiteral("RECEBEMOS_DE"), 5, 32, 180, {}, 10, true);
    Caixa(recibo, QStringLiteral("lblImportancia"), 5, 40, 35, QStringLiteral("A Importância de :"));
    auto* extenso = Texto(recibo, QStringLiteral("ValorExtenso"), 40, 40, 145, 10);
    extenso->Stretch = false;
    Caixa(recibo, QStringLiteral("lblReferente"), 5, 52, 30, QStringLiteral("Referente a:"));
    auto* numero = Caixa(recibo, QStringLiteral("NUMERO_TITULO"), 35, 52, 150, {}, 9, true);
    Caixa(recibo, QStringLiteral("lblBanco"), 5, 60, 20, QStringLiteral("BANCO"));
    auto* banco = Caixa(recibo, QStringLiteral("CODIGO_BANCO"), 25, 60, 20);
    Caixa(recibo, QStringLiteral("lblAgencia"), 50, 60, 22, QStringLiteral("AGENCIA"));
    auto* agencia = Caixa(recibo, QStringLiteral("CODIGO_AGENCIA"), 72, 60, 25);
    Caixa(recibo, QStringLiteral("lblConta"), 100, 60, 28, QStringLiteral("C/ CORRENTE"));
    auto* conta = Caixa(recibo, QStringLiteral("CONTA_CORRENTE_FORNECEDOR"), 128, 60, 40);
    auto* local = Caixa(recibo, QStringLiteral("DATA_VENCIMENTO_DESC"), 5, 72, 180);
    Traco(recibo, QStringLiteral("LinhaAssinatura"), 5, 90, 100);
    auto* nome = Caixa(recibo, QStringLiteral("RAZAO_SOCIAL_FORNECEDOR"), 5, 92, 180, {}, 9, true);
    auto* endereco = Caixa(recibo, QStringLiteral("ENDERECO_FORNECEDOR"), 5, 97, 180);
    auto* cidade = Caixa(recibo, QStringLiteral("CIDADE_FORNECEDOR"), 5, 102, 100);
    auto* uf = Caixa(recibo, QStringLiteral("UF"), 105, 102, 15);
    auto* cgc = Caixa(recibo, QStringLiteral("CGC"), 5, 107, 90);
    auto* fone = Caixa(recibo, QStringLiteral("FONE"), 100, 107, 85);
    // Fills the labels from the current row of the receipt query alone; unlike the creditor
    // layouts, this one runs no further query while printing. The labels are captured as pointers
    // and d by reference, so d has to outlive the report.
    recibo->BeforePrint = [=, &d](report::Band&, bool&) {
        const db::Query& q = *d.Recibo;
        for (const auto& [campo, caixa] : valores)
            caixa->Caption = Dinheiro(Currency::fromDouble(q.FieldByName(QLatin1String(campo)).AsFloat()));
        recebemos->Caption = TextoCampo(q, "RECEBEMOS_DE");
        extenso->Lines = ValorEmPalavras(Currency::fromDouble(q.FieldByName(QStringLiteral("VALOR")).AsFloat()));
        numero->Caption = TextoCampo(q, "NUMERO_TITULO");
        banco->Caption = TextoCampo(q, "CODIGO_BANCO");
        agencia->Caption = TextoCampo(q, "CODIGO_AGENCIA");
        conta->Caption = TextoCampo(q, "CONTA_CORRENTE_FORNECEDOR");
        local->Caption = TextoCampo(q, "DATA_VENCIMENTO_DESC");
        nome->Caption = TextoCampo(q, "RAZAO_SOCIAL_FORNECEDOR");
        endereco->Caption = TextoCampo(q, "ENDERECO_FORNECEDOR");
        cidade->Caption = TextoCampo(q, "CIDADE_FORNECEDOR");
        uf->Caption = TextoCampo(q, "UF");
        cgc->Caption = QStringLiteral("CNPJ/CPF: ") + TextoCampo(q, "CGC");
        fone->Caption = QStringLiteral("FONE: ") + TextoCampo(q, "FONE");
    };
}

// The numbers do not follow the letters: A is 4, D is 3 and E is 5, so the name cannot be worked
// out from the layout. Layout A leaves the switch and takes the final return, which also serves as
// the fallback.
const char* NomeRelatorio(LayoutRecibo layout)
{
    switch (layout) {
    case LayoutRecibo::B: return "ppReport1";
    case LayoutRecibo::C: return "ppReport2";
    case LayoutRecibo::D: return "ppReport3";
    case LayoutRecibo::E: return "ppReport5";
    case LayoutRecibo::F: return "ppRLayout_F";
    case LayoutRecibo::A: break;
    }
    return "ppReport4";
}

} // namespace

// Sets up the page and chooses the builder. Nothing is printed here: the callbacks read the
// queries in d later, so those have to be prepared as ImprimeRecibo does and remain alive,
// together with d and r, until the output is done.
void MontaRecibo(LayoutRecibo layout, report::Report& r, DadosRecibo& d)
{
    r.Name = QLatin1String(NomeRelatorio(layout));
    r.Title = QStringLiteral("Recibo");
    r.Page.Paper = report::PaperSize::A4;
    // Side margins of 10 leave the 190 of kLarguraRecibo on an A4 page.
    r.Page.LeftMargin = r.Page.RightMargin = 10;
    r.Page.TopMargin = r.Page.BottomMargin = 5;
    if (layout == LayoutRecibo::A)
        MontaReciboPorTitulo(r, d);
    else
        MontaReciboPorCredor(layout, r, d);
}

// The steps depend on their order: the selection first, then the date, then the receipt rows, then
// the check that something was paid, and only then the report. A refusal returns a message with
// the flag set, while a cancelled date question returns the same empty result as a finished print.
// The queries and the report are locals, so mostra must be done with the report when it returns.
ResultadoRecibo ImprimeRecibo(LayoutRecibo layout, const std::vector<double>& titulos, double tituloAtual,
                              const QString& numeroAtual, int empresa,
                              const std::function<std::optional<QDate>(const QDate&)>& perguntaData,
                              const std::function<void(report::Report&)>& mostra)
{
    // Clears key 0 first so that titles from an earlier selection do not slip into this one. The
    // receipt and payment queries below read their titles from these rows, and an empty selection
    // makes them find none.
    LimpaClausulaIn(0);
    for (double t : titulos)
        InsereClausulaIn(0, Variant(t));
    db::Query empresaReport, firma, recibo, pagamento, historico, forma;
    empresaReport.SQL().SetText(QString::fromUtf8(kSqlEmpresaReport));
    empresaReport.ParamByName(QStringLiteral("CODIGO_EMPRESA")).SetAsInteger(empresa);
    empresaReport.Open();
    firma.SQL().SetText(QString::fromUtf8(kSqlFirma));
    firma.ParamByName(QStringLiteral("CODIGO_EMPRESA")).SetAsInteger(empresa);
    firma.Open();

    std::optional<QDate> data;
    if (PedeData(layout)) {
        db::Query ultimo;
        ultimo.SQL().SetText(QString::fromUtf8(kSqlUltimoPagamento));
        ultimo.AddField(QStringLiteral("DATA"), db::FieldType::DateTime);
        // Only the current title is consulted, not the whole selection: its last payment day is
        // what the date question offers as its suggestion.
        ultimo.ParamByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).SetAsFloat(tituloAtual);
        ultimo.Open();
        // The NULL test is the one that catches a title without payments, since MAX returns a row
        // in any case.
        if (ultimo.IsEmpty() || ultimo.Fields(0).IsNull())
            return {QStringLiteral("Não existe Pagamento nesta data!"), true};
        // Without a callback there is nobody to ask, and that is treated like a cancelled
        // question: nothing is printed and no message is given.
        const std::optional<QDate> escolhida = perguntaData ? perguntaData(ultimo.Fields(0).AsDateTime().toQDate()) : std::nullopt;
        if (!escolhida)
            return {};
        // A date outside the accepted range leaves data empty. The parameter is then null, which
        // equals no payment's date, so the receipt query returns no rows and the payment check
        // below answers with its message.
        data = DataDoRecibo(*escolhida, QDate::currentDate());
    }

    if (layout == LayoutRecibo::A) {
        recibo.SQL().SetText(QString::fromUtf8(kSqlReciboLayoutA));
        // Null on purpose: the query then falls back to each title's settlement date, or to today.
        recibo.ParamByName(QStringLiteral("data")).Clear();
        recibo.Open();
    } else {
        recibo.SQL().SetText(QString::fromUtf8(kSqlRecibo));
        if (data)
            recibo.ParamByName(QStringLiteral("data")).SetAsDateTime(DateTime::fromQDate(*data));
        else
            recibo.ParamByName(QStringLiteral("data")).Clear();
        // With 0 the payment date condition is switched off, so layouts B, E and F can leave the
        // date null and still get their titles.
        recibo.ParamByName(QStringLiteral("somente_pagos_na_data")).SetAsInteger(PedeData(layout) ? 1 : 0);
        recibo.Open();
        pagamento.SQL().SetText(QString::fromUtf8(kSqlPagamento));
        // The check uses the creditor of the first receipt row, or 0 when there is none. The
        // header callback later binds this same query again for each receipt.
        pagamento.ParamByName(QStringLiteral("codigo_fornecedor"))
            .SetAsFloat(recibo.IsEmpty() ? 0 : recibo.FieldByName(QStringLiteral("CODIGO_FORNECEDOR")).AsFloat());
        pagamento.Open();
        // NULL means no payment at all. Zero covers payments that were fully taken back: 100 paid
        // and 100 reversed add up to 0, and no receipt is issued.
        if (pagamento.Fields(0).IsNull() || pagamento.Fields(0).AsFloat() <= 0)
            return {QStringLiteral("Não existe pagamento para o título ") + numeroAtual + QStringLiteral("!"), true};
        // Only the text is set here; layout F opens the query for each creditor as it prints. The
        // query for the day's payments gets its text in LePagamentosDoDia.
        forma.SQL().SetText(QString::fromUtf8(kSqlFormaPagamento));
    }
    // The rows of the receipt query drive the report. The pipeline and dados refer to the queries
    // above and the report refers to them in turn, so this order of declaration matters: locals
    // are destroyed in reverse, the report first and the queries last.
    report::DatasetPipeline linhas(recibo);
    DadosRecibo dados;
    dados.Empresa = &empresaReport;
    dados.Firma = &firma;
    dados.Recibo = &recibo;
    dados.Pagamento = &pagamento;
    dados.Historico = &historico;
    dados.FormaPagamento = &forma;
    dados.Linhas = &linhas;
    // Needed only by layouts C and D, whose callback looks up the day's payments with it. In the
    // other layouts the field keeps its initial value and is not read.
    if (data)
        dados.Data = *data;
    report::Report relatorio;
    MontaRecibo(layout, relatorio, dados);
    relatorio.DeviceType = report::OutputDevice::Screen;
    // A caller may supply its own output in place of the preview. Either way the report reads the
    // queries while it runs, so it has to run before this function returns.
    if (mostra)
        mostra(relatorio);
    else
        report::ShowPreview(relatorio);
    return {};
}

} // namespace torka::payables::views
