#include "finance/receivables/ListaTitulosReceber.h"

#include "core/CriterioFiltro.h"
#include "core/U_TORKA_Texto.h"
#include "platform/db/Query.h"
#include "platform/values/Exceptions.h"

namespace torka::receivables {

namespace {

const char* const kSqlLista = R"SQL(/*PRG #4049*/
SELECT * FROM (
SELECT 0 "CHECK",
       TITULO_RECEBER.SEQUENCIAL_TITULO_RECEBER CHAVE,
       TITULO_RECEBER.*,
       CLIENTE.RAZAO_SOCIAL RAZAO_SOCIAL_CLIENTE,
       CLIENTE.NOME_FANTAZIA,
       CLIENTE.CGC CLIENTE_CNPJ,
       EMITENTE.RAZAO_SOCIAL EMITENTE,
       CEDENTE.RAZAO_SOCIAL RAZAO_SOCIAL_CEDENTE,
       REPRESENTANTE.RAZAO_SOCIAL RAZAO_SOCIAL_REPRESENTANTE,
       EMPENHO.DESCRICAO DESCRICAO_EMPENHO,
       SUBSTR(NVL(CLIENTE.RAZAO_SOCIAL, EMPENHO.DESCRICAO), 1, 40) DESCRICAO_TITULO,
       EMPRESA.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA,
       EMPRESA.CGC EMPRESA_CNPJ,
       EMPRESA.RAZAO_SOCIAL EMPRESA_RAZAO_SOCIAL,
       EMPRESA.ENDERECO EMPRESA_ENDERECO,
       EMPRESA.CEP EMPRESA_CEP,
       EMPRESA.UF EMPRESA_UF,
       EMPRESA.CIDADE EMPRESA_CIDADE,
       EMPRESA_LOCAL.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA_ORIGEM,
       ESPECIE_TITULO.CODIGO_ESPECIE,
       ESPECIE_TITULO.DESCRICAO_ESPECIE_TITULO,
       ESPECIE_COBRANCA.TIPO TIPO_COBRANCA,
       ESPECIE_COBRANCA.DESCRICAO DESCRICAO_ESPECIE_COBRANCA,
       INDICE.DESCRICAO DESCRICAO_INDICE,
       INDICE.MASCARA,
       INDICE.CIFRA,
       OBJETO_CUSTO.DESCRICAO DESCRICAO_OBJETO_CUSTO,
       CONTA.NUMERO_CONTA,
       CONTA.NOME_CONTA NOME_CONTA_CORRENTE,
       CONTA_CORRES.NUMERO_CONTA NUMERO_CONTA_CORRES,
       CONTA_CORRES.NOME_CONTA NOME_CONTA_CORRES,
       BANCO.NOME NOME_BANCO,
       BANCO_CORRES.NOME NOME_BANCO_CORRESPONDENTE,
       NVL(CIDADE_CEP.DESCRICAO, CLIENTE.CIDADE) CIDADE_CLIENTE,
       CLIENTE.ID_ENTIDADE,
       NS.NOTA_SAIDA,
       NS.ESPECIE ESPECIE_NOTA,
       NS.SERIE SERIE_NOTA,
       NE.NOTA_ENTRADA,
       NE.ESPECIE,
       NE.SERIE,
       RT.NUMERO_INVOICE,
       RT.NUMERO_ORDEM_VENDA,
       RT.NUMERO_REFERENCIA_FRIGORIFICO,
       RT.NUMERO_REFERENCIA_CLIENTE,
       NVL(TITULO_RECEBER.VALOR, 0) - NVL(TITULO_RECEBER.VALOR_RECEBIDO, 0) VALOR_LIQUIDO,
       TORKA_FIN.PKG_TITULO_RECEBER.VALOR_CANCELADO(TITULO_RECEBER.SEQUENCIAL_TITULO_RECEBER) VALOR_CANCELADO,
       TORKA_FIN.PKG_TITULO_RECEBER.VALOR_LIQUIDADO(TITULO_RECEBER.SEQUENCIAL_TITULO_RECEBER, SYSDATE, TITULO_RECEBER.CODIGO_INDICE) VALOR_RECEBIDO_GRID,
       CASE WHEN CFG.INDEXADO = 1 AND NVL(TITULO_RECEBER.CODIGO_INDICE, CFG.MOEDA_NACIONAL) NOT IN (CFG.MOEDA_NACIONAL, CFG.MOEDA_ESTRANGEIRA1, CFG.MOEDA_ESTRANGEIRA2)
            THEN ROUND(TITULO_RECEBER.VALOR - TORKA_FIN.PKG_TITULO_RECEBER.VALOR_LIQUIDADO(TITULO_RECEBER.SEQUENCIAL_TITULO_RECEBER, :HOJE, TITULO_RECEBER.CODIGO_INDICE), 2)
                 * TORKA_FIN.VALOR_INDICE(TITULO_RECEBER.CODIGO_INDICE, :HOJE)
            ELSE TORKA_FIN.PKG_TITULO_RECEBER.VALOR_ATUALIZADO(TITULO_RECEBER.SEQUENCIAL_TITULO_RECEBER) END VALOR_ATUALIZADO,
       CASE WHEN CFG.INDEXADO = 1 AND NVL(TITULO_RECEBER.CODIGO_INDICE, CFG.MOEDA_NACIONAL) NOT IN (CFG.MOEDA_NACIONAL, CFG.MOEDA_ESTRANGEIRA1, CFG.MOEDA_ESTRANGEIRA2)
            THEN ROUND(TITULO_RECEBER.VALOR - TORKA_FIN.PKG_TITULO_RECEBER.VALOR_LIQUIDADO(TITULO_RECEBER.SEQUENCIAL_TITULO_RECEBER, :HOJE, TITULO_RECEBER.CODIGO_INDICE), 2)
            ELSE TORKA_FIN.PKG_TITULO_RECEBER.VALOR_ATUALIZADO(TITULO_RECEBER.SEQUENCIAL_TITULO_RECEBER)
                 / NULLIF(TORKA_FIN.VALOR_INDICE(TITULO_RECEBER.CODIGO_INDICE, NVL(TITULO_RECEBER.DATA_EMISSAO, :HOJE)), 0) END VALOR_ATUALIZADO_DOLAR,
       CASE WHEN CFG.INDEXADO = 1 AND NVL(TITULO_RECEBER.CODIGO_INDICE, CFG.MOEDA_NACIONAL) NOT IN (CFG.MOEDA_NACIONAL, CFG.MOEDA_ESTRANGEIRA1, CFG.MOEDA_ESTRANGEIRA2)
            THEN ROUND(TITULO_RECEBER.VALOR - TORKA_FIN.PKG_TITULO_RECEBER.VALOR_LIQUIDADO(TITULO_RECEBER.SEQUENCIAL_TITULO_RECEBER, :HOJE, TITULO_RECEBER.CODIGO_INDICE), 2)
                 * TORKA_FIN.VALOR_INDICE(TITULO_RECEBER.CODIGO_INDICE, :HOJE)
            ELSE TORKA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(TITULO_RECEBER.SEQUENCIAL_TITULO_RECEBER) END VALOR_ABERTO,
       CASE WHEN CFG.INDEXADO = 1 AND NVL(TITULO_RECEBER.CODIGO_INDICE, CFG.MOEDA_NACIONAL) NOT IN (CFG.MOEDA_NACIONAL, CFG.MOEDA_ESTRANGEIRA1, CFG.MOEDA_ESTRANGEIRA2)
            THEN ROUND(TITULO_RECEBER.VALOR - TORKA_FIN.PKG_TITULO_RECEBER.VALOR_LIQUIDADO(TITULO_RECEBER.SEQUENCIAL_TITULO_RECEBER, :HOJE, TITULO_RECEBER.CODIGO_INDICE), 2)
            ELSE TORKA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(TITULO_RECEBER.SEQUENCIAL_TITULO_RECEBER)
                 / NULLIF(TORKA_FIN.VALOR_INDICE(TITULO_RECEBER.CODIGO_INDICE, NVL(TITULO_RECEBER.DATA_EMISSAO, :HOJE)), 0) END VALOR_ABERTO_DOLAR,
       CASE WHEN TITULO_RECEBER.CODIGO_INDICE_LUCRO_PERDA IS NOT NULL AND NVL(TITULO_RECEBER.VALOR_LUCRO_PERDA, 0) <> 0
             AND TITULO_RECEBER.CODIGO_INDICE_LUCRO_PERDA <> NVL(TITULO_RECEBER.CODIGO_INDICE, CFG.MOEDA_NACIONAL)
            THEN TORKA_FIN.VALOR_TITULO_LUCRO_PERDA(TITULO_RECEBER.SEQUENCIAL_TITULO_RECEBER, NVL(TITULO_RECEBER.DATA_BAIXA, :HOJE))
            WHEN TITULO_RECEBER.CODIGO_INDICE IS NOT NULL AND TITULO_RECEBER.CODIGO_INDICE <> CFG.MOEDA_NACIONAL
            THEN TITULO_RECEBER.VALOR * CASE WHEN TITULO_RECEBER.ORIGEM = 'F' AND TITULO_RECEBER.VALOR_CAMBIO_FATURAMENTO IS NOT NULL
                                             THEN TITULO_RECEBER.VALOR_CAMBIO_FATURAMENTO
                                             ELSE TORKA_FIN.VALOR_INDICE(TITULO_RECEBER.CODIGO_INDICE, TITULO_RECEBER.DATA_EMISSAO) END
            ELSE TITULO_RECEBER.VALOR END VALOR_CONVERTIDO,
       CASE WHEN TITULO_RECEBER.CODIGO_INDICE_LUCRO_PERDA IS NOT NULL AND NVL(TITULO_RECEBER.VALOR_LUCRO_PERDA, 0) <> 0
             AND TITULO_RECEBER.CODIGO_INDICE_LUCRO_PERDA <> NVL(TITULO_RECEBER.CODIGO_INDICE, CFG.MOEDA_NACIONAL)
            THEN TORKA_FIN.VALOR_TITULO_LUCRO_PERDA(TITULO_RECEBER.SEQUENCIAL_TITULO_RECEBER, NVL(TITULO_RECEBER.DATA_BAIXA, :HOJE))
            ELSE TITULO_RECEBER.VALOR END VALOR_TOTAL_CONVERTIDO,
       CASE WHEN TITULO_RECEBER.CODIGO_INDICE IS NOT NULL AND TITULO_RECEBER.CODIGO_INDICE <> CFG.MOEDA_NACIONAL
            THEN CASE WHEN TITULO_RECEBER.ORIGEM = 'F' AND TITULO_RECEBER.VALOR_CAMBIO_FATURAMENTO IS NOT NULL
                      THEN TITULO_RECEBER.VALOR_CAMBIO_FATURAMENTO
                      ELSE TORKA_FIN.VALOR_INDICE(TITULO_RECEBER.CODIGO_INDICE, TITULO_RECEBER.DATA_EMISSAO) END
            ELSE 1 END VALOR_CAMBIO,
       CASE WHEN TITULO_RECEBER.CODIGO_INDICE IS NOT NULL AND TITULO_RECEBER.CODIGO_INDICE <> CFG.MOEDA_NACIONAL
            THEN NVL(NULLIF(TORKA_FIN.VALOR_INDICE(TITULO_RECEBER.CODIGO_INDICE, :HOJE), 0), TORKA_FIN.VALOR_INDICE(TITULO_RECEBER.CODIGO_INDICE, TRUNC(SYSDATE - 1)))
            ELSE 1 END COTACAO_HOJE,
       CASE WHEN TITULO_RECEBER.CODIGO_INDICE IS NOT NULL AND TITULO_RECEBER.CODIGO_INDICE <> CFG.MOEDA_NACIONAL
            THEN TO_CHAR(:HOJE, 'DD/MM/YYYY') || ' - ' || TO_CHAR(TORKA_FIN.VALOR_INDICE(TITULO_RECEBER.CODIGO_INDICE, :HOJE), 'FM999999999990D00000') END COTACAO_DIA,
       CASE WHEN TITULO_RECEBER.CODIGO_INDICE IS NOT NULL AND TITULO_RECEBER.CODIGO_INDICE <> CFG.MOEDA_NACIONAL
            THEN TO_CHAR(TITULO_RECEBER.DATA_EMISSAO, 'DD/MM/YYYY') || ' - ' || TO_CHAR(TORKA_FIN.VALOR_INDICE(TITULO_RECEBER.CODIGO_INDICE, TITULO_RECEBER.DATA_EMISSAO), 'FM999999999990D00000') END COTACAO_EMISSAO,
       CFG.CIFRA_MOEDA_NACIONAL,
       DECODE(TITULO_RECEBER.SITUACAO_APROVACAO, 'P', 'Pendente', 'N', 'Aguardando Aprovação', 'R', 'Reprovado', 'Aprovado') DESCRICAO_SITUACAO_APROVACAO,
       NVL(TITULO_RECEBER.SITUACAO_APROVACAO, 'A') SITUACAO_APROVA,
       CASE WHEN TITULO_RECEBER.SITUACAO_APROVACAO IS NULL THEN TITULO_RECEBER.DATA_CRIACAO
            WHEN TITULO_RECEBER.SITUACAO_APROVACAO = 'P' THEN NULL
            ELSE TITULO_RECEBER.DATA_APROVACAO END DATA_APROVA,
       CASE WHEN TITULO_RECEBER.SITUACAO_APROVACAO IS NULL THEN TITULO_RECEBER.USUARIO_CRIACAO
            WHEN TITULO_RECEBER.SITUACAO_APROVACAO = 'P' THEN NULL
            ELSE TITULO_RECEBER.USUARIO_APROVACAO END USUARIO_APROVA,
       NVL(TITULO_RECEBER.RETORNADO_CARTEIRA_COBRANCA, 0) RETORNADO_CARTEIRA_COBRANC,
       (SELECT COUNT(*) FROM TORKA_FIN.TITULO_RECEB_INCONSISTENCIA I
         WHERE I.SEQUENCIAL_TITULO_RECEBER = TITULO_RECEBER.SEQUENCIAL_TITULO_RECEBER) QTDE_INCONSISTENCIAS,
       (SELECT COUNT(*) FROM TORKA_FIN.TITULO_RECEBER_BOLETO B
         WHERE B.SEQUENCIAL_TITULO_RECEBER = TITULO_RECEBER.SEQUENCIAL_TITULO_RECEBER) QTDE_BOLETOS,
       CASE WHEN NOT EXISTS (SELECT 1 FROM TORKA_FIN.TITULO_RECEB_INCONSISTENCIA I
                              WHERE I.SEQUENCIAL_TITULO_RECEBER = TITULO_RECEBER.SEQUENCIAL_TITULO_RECEBER)
             AND EXISTS (SELECT 1 FROM TORKA_FIN.TITULO_RECEBER_BOLETO B
                          WHERE B.SEQUENCIAL_TITULO_RECEBER = TITULO_RECEBER.SEQUENCIAL_TITULO_RECEBER)
            THEN 'Sim' ELSE 'Não' END GERADO,
       :HOJE P_HOJE, :CHAVE P_CHAVE, :EMPRESA P_EMPRESA, :ABERTO P_ABERTO, :LIQUIDADO P_LIQUIDADO,
       :VENCIDO P_VENCIDO, :USUARIO P_USUARIO
  FROM TORKA_FIN.TITULO_RECEBER TITULO_RECEBER
  LEFT JOIN (SELECT C.MOEDA_NACIONAL, C.MOEDA_ESTRANGEIRA1, C.MOEDA_ESTRANGEIRA2,
                    CASE WHEN C.MOEDA_NACIONAL IS NULL THEN 0 ELSE 1 END INDEXADO,
                    (SELECT X.CIFRA FROM TORKA_FIN.INDICE X WHERE X.CODIGO_INDICE = C.MOEDA_NACIONAL) CIFRA_MOEDA_NACIONAL
               FROM TORKA.CONFIG_TORKA C WHERE ROWNUM = 1) CFG ON 1 = 1
  LEFT JOIN TORKA_FIN.CLIENTE CLIENTE ON CLIENTE.CODIGO_CLIENTE = TITULO_RECEBER.CODIGO_CLIENTE
  LEFT JOIN TORKA_FIN.CEP CEP_CLIENTE ON CEP_CLIENTE.CEP = CLIENTE.CEP
  LEFT JOIN TORKA_FIN.CIDADE CIDADE_CEP ON CIDADE_CEP.ID_CIDADE = CEP_CLIENTE.CODIGO_CIDADE
  LEFT JOIN TORKA_FIN.CLIENTE EMITENTE ON EMITENTE.CODIGO_CLIENTE = TITULO_RECEBER.CODIGO_CLIENTE_EMITENTE
  LEFT JOIN TORKA_FIN.CLIENTE CEDENTE ON CEDENTE.CODIGO_CLIENTE = TITULO_RECEBER.CODIGO_CEDENTE
  LEFT JOIN TORKA_FIN.REPRESENTANTE REPRESENTANTE ON REPRESENTANTE.CODIGO_REPRESENTANTE = TITULO_RECEBER.CODIGO_REPRESENTANTE
  LEFT JOIN TORKA_GER.EMPENHO EMPENHO ON EMPENHO.CODIGO_EMPENHO = TITULO_RECEBER.CODIGO_EMPENHO
  LEFT JOIN TORKA_FIS.EMPRESA EMPRESA ON EMPRESA.CODIGO_EMPRESA = TITULO_RECEBER.CODIGO_EMPRESA
  LEFT JOIN TORKA_FIS.EMPRESA EMPRESA_LOCAL ON EMPRESA_LOCAL.CODIGO_EMPRESA = TITULO_RECEBER.CODIGO_EMPRESA_LOCAL
  LEFT JOIN TORKA_FIN.ESPECIE_TITULO ESPECIE_TITULO ON ESPECIE_TITULO.SEQUENCIAL_ESPECIE_TITULO = TITULO_RECEBER.SEQUENCIAL_ESPECIE_TITULO
  LEFT JOIN TORKA_FIN.ESPECIE_COBRANCA ESPECIE_COBRANCA ON ESPECIE_COBRANCA.ID_ESPECIE_COBRANCA = TITULO_RECEBER.ID_ESPECIE_COBRANCA
  LEFT JOIN TORKA_FIN.INDICE INDICE ON INDICE.CODIGO_INDICE = TITULO_RECEBER.CODIGO_INDICE
  LEFT JOIN TORKA_GER.OBJETO_CUSTO OBJETO_CUSTO ON OBJETO_CUSTO.CODIGO_OBJETO_CUSTO = TITULO_RECEBER.CODIGO_OBJETO_CUSTO
  LEFT JOIN TORKA_FIN.CONTA_CORRENTE CONTA ON CONTA.SEQUENCIAL_CONTA_CORRENTE = TITULO_RECEBER.SEQUENCIAL_CONTA_CORRENTE
  LEFT JOIN TORKA_FIN.CONTA_CORRENTE CONTA_CORRES ON CONTA_CORRES.SEQUENCIAL_CONTA_CORRENTE = TITULO_RECEBER.SEQ_CONTA_CORRESPONDENTE
  LEFT JOIN TORKA_FIN.BANCO BANCO ON BANCO.CODIGO_BANCO = TITULO_RECEBER.CODIGO_BANCO
  LEFT JOIN TORKA_FIN.BANCO BANCO_CORRES ON BANCO_CORRES.CODIGO_BANCO = TITULO_RECEBER.BANCO_CORRESPONDENTE
  LEFT JOIN TORKA_FIN.BORDERO BO ON BO.SEQUENCIAL_BORDERO = TITULO_RECEBER.SEQUENCIAL_BORDERO
  LEFT JOIN (SELECT R.SEQUENCIAL_TITULO_RECEBER, MIN(R.SEQUENCIAL_NOTA_SAIDA) SEQUENCIAL_NOTA_SAIDA,
                    MIN(R.SEQUENCIAL_PEDIDO) SEQUENCIAL_PEDIDO
               FROM TORKA_FIN.RELACIONAMENTO_TITULO_RECEBER R
              GROUP BY R.SEQUENCIAL_TITULO_RECEBER) REL ON REL.SEQUENCIAL_TITULO_RECEBER = TITULO_RECEBER.SEQUENCIAL_TITULO_RECEBER
  LEFT JOIN TORKA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = REL.SEQUENCIAL_NOTA_SAIDA
  LEFT JOIN (SELECT D.SEQUENCIAL_NOTA_SAIDA, MAX(E.SEQUENCIAL_NOTA_ENTRADA) SEQUENCIAL_NOTA_ENTRADA
               FROM TORKA_MAT.NOTA_DEVOLUCAO D
               JOIN TORKA_MAT.ENTRADA_NOTA_DEVOLUCAO E ON E.ID_NOTA_DEVOLUCAO = D.ID_NOTA_DEVOLUCAO
              GROUP BY D.SEQUENCIAL_NOTA_SAIDA) DEV ON DEV.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA
  LEFT JOIN TORKA_MAT.NOTA_ENTRADA NE ON NE.SEQUENCIAL_NOTA_ENTRADA = DEV.SEQUENCIAL_NOTA_ENTRADA
  LEFT JOIN (SELECT OV.SEQUENCIAL_PEDIDO, OV.NUMERO_ORDEM_VENDA, OV.NUMERO_REFERENCIA_FRIGORIFICO,
                    OV.NUMERO_REFERENCIA_CLIENTE, MIN(INV.NUMERO_INVOICE) NUMERO_INVOICE
               FROM TORKA_VEN.ORDEM_VENDA OV
               LEFT JOIN TORKA_VEN.INVOICE INV ON INV.SEQUENCIAL_ORDEM_VENDA = OV.SEQUENCIAL_ORDEM_VENDA
              GROUP BY OV.SEQUENCIAL_PEDIDO, OV.NUMERO_ORDEM_VENDA, OV.NUMERO_REFERENCIA_FRIGORIFICO,
                       OV.NUMERO_REFERENCIA_CLIENTE) RT ON RT.SEQUENCIAL_PEDIDO = NVL(REL.SEQUENCIAL_PEDIDO, NS.SEQUENCIAL_PEDIDO)
 WHERE TITULO_RECEBER.CODIGO_EMPRESA IN (SELECT P.CODIGO_EMPRESA FROM TORKA.EMPRESAS_PERMITIDAS P)
%CRITERIOS%
/*A(I)*/ AND TITULO_RECEBER.DATA_BAIXA IS NULL /*A(F)*/
/*B(I)*/ AND TITULO_RECEBER.DATA_VENCIMENTO >= :HOJE /*B(F)*/
/*C(I)*/ AND TITULO_RECEBER.DATA_VENCIMENTO < :HOJE /*C(F)*/
/*D(I)*/ AND TITULO_RECEBER.DATA_BAIXA > TO_DATE('01/01/1500', 'DD/MM/YYYY') /*D(F)*/
/*F(I)*/ AND (TITULO_RECEBER.DATA_VENCIMENTO >= :HOJE OR TITULO_RECEBER.DATA_BAIXA IS NOT NULL) /*F(F)*/
/*U(I)*/ AND TITULO_RECEBER.USUARIO_CRIACAO = :USUARIO /*U(F)*/
/*E(I)*/ AND TITULO_RECEBER.CODIGO_EMPRESA = :EMPRESA /*E(F)*/
) TITULO_RECEBER
/*ORDENACAO*/)SQL";

const std::vector<CriterioLista> kCriterios = {
    {0, "Numero Titulo", "TITULO_RECEBER.NUMERO_TITULO == :NUMERO_TITULO", "NUMERO_TITULO", ValorCriterio::Texto, OperadoresCriterio::Todos},
    {1, "Chave", "TITULO_RECEBER.SEQUENCIAL_TITULO_RECEBER == :CHAVE", "CHAVE", ValorCriterio::Numero, OperadoresCriterio::Comparacao},
    {2, "Codigo Especie", "ESPECIE_TITULO.CODIGO_ESPECIE == :CODIGO_ESPECIE", "CODIGO_ESPECIE", ValorCriterio::Texto, OperadoresCriterio::Todos},
    {3, "Numero Titulo Banco", "TITULO_RECEBER.NUMERO_TITULO_BANCO == :NUMERO_TITULO_BANCO", "NUMERO_TITULO_BANCO", ValorCriterio::Texto, OperadoresCriterio::Todos},
    {4, "Favorecido", "CLIENTE.RAZAO_SOCIAL == :FAVORECIDO", "FAVORECIDO", ValorCriterio::Texto, OperadoresCriterio::Todos},
    {5, "Nome Fantasia Cliente", "CLIENTE.NOME_FANTAZIA == :NOME_FANTAZIA", "NOME_FANTAZIA", ValorCriterio::Texto, OperadoresCriterio::Todos},
    {6, "Nota Saida", "NS.NOTA_SAIDA == :NOTA_SAIDA", "NOTA_SAIDA", ValorCriterio::Numero, OperadoresCriterio::Comparacao},
    {7, "Data Emissao", "TITULO_RECEBER.DATA_EMISSAO == :DATA_EMISSAO", "DATA_EMISSAO", ValorCriterio::Data, OperadoresCriterio::Comparacao},
    {8, "Data Vencimento", "TITULO_RECEBER.DATA_VENCIMENTO == :DATA_VENCIMENTO", "DATA_VENCIMENTO", ValorCriterio::Data, OperadoresCriterio::Comparacao},
    {9, "Vencimento Original", "TITULO_RECEBER.DATA_VENCIMENTO_ORIGINAL == :DATA_VENCIMENTO_ORIGINAL", "DATA_VENCIMENTO_ORIGINAL", ValorCriterio::Data, OperadoresCriterio::Comparacao},
    {10, "Data Baixa", "TITULO_RECEBER.DATA_BAIXA == :DATA_BAIXA", "DATA_BAIXA", ValorCriterio::Data, OperadoresCriterio::Comparacao},
    {11, "Valor", "TITULO_RECEBER.VALOR == :VALOR", "VALOR", ValorCriterio::Numero, OperadoresCriterio::Comparacao},
    {12, "Agente", "REPRESENTANTE.RAZAO_SOCIAL == :AGENTE", "AGENTE", ValorCriterio::Texto, OperadoresCriterio::Todos},
    {13, "Conta Contabil - Empenho", "EMPENHO.DESCRICAO == :EMPENHO", "EMPENHO", ValorCriterio::Texto, OperadoresCriterio::Todos},
    {14, "Borderô", "BO.SEQUENCIAL_BORDERO == :BORDERO", "BORDERO", ValorCriterio::NumeroOuZero, OperadoresCriterio::Comparacao},
    {15, "Código Cliente", "TITULO_RECEBER.CODIGO_CLIENTE == :CODIGO_CLIENTE", "CODIGO_CLIENTE", ValorCriterio::Texto, OperadoresCriterio::Todos},
    {16, "Invoice", "RT.NUMERO_INVOICE == :NUMERO_INVOICE", "NUMERO_INVOICE", ValorCriterio::Texto, OperadoresCriterio::Todos},
    {17, "No. Ordem Venda", "RT.NUMERO_ORDEM_VENDA == :NUMERO_ORDEM_VENDA", "NUMERO_ORDEM_VENDA", ValorCriterio::NumeroOuZero, OperadoresCriterio::Comparacao},
    {18, "No. Referência Frigorífico", "RT.NUMERO_REFERENCIA_FRIGORIFICO == :NUMERO_REFERENCIA_FRIGORIFICO", "NUMERO_REFERENCIA_FRIGORIFICO", ValorCriterio::Texto, OperadoresCriterio::Todos},
    {19, "No. Referência Cliente", "RT.NUMERO_REFERENCIA_CLIENTE == :NUMERO_REFERENCIA_CLIENTE", "NUMERO_REFERENCIA_CLIENTE", ValorCriterio::Texto, OperadoresCriterio::Todos},
    {20, "Boleto Gerado",
     "CASE WHEN NOT EXISTS (SELECT 1 FROM TORKA_FIN.TITULO_RECEB_INCONSISTENCIA I2 WHERE I2.SEQUENCIAL_TITULO_RECEBER = TITULO_RECEBER.SEQUENCIAL_TITULO_RECEBER) "
     "AND EXISTS (SELECT 1 FROM TORKA_FIN.TITULO_RECEBER_BOLETO B2 WHERE B2.SEQUENCIAL_TITULO_RECEBER = TITULO_RECEBER.SEQUENCIAL_TITULO_RECEBER) "
     "THEN 'Sim' ELSE 'Não' END == :GERADO",
     "GERADO", ValorCriterio::TextoSemCaixa, OperadoresCriterio::Todos},
    {21, "Data Vencimento (Período)", "TITULO_RECEBER.DATA_VENCIMENTO BETWEEN :DATA_INICIAL AND :DATA_FINAL", "DATA_INICIAL",
     ValorCriterio::Periodo, OperadoresCriterio::Entre},
};

// The columns a grid sort may order the list by: the fields its grid shows. Nothing else
// ever reaches the ORDER BY.
const char* const kColunasOrdenaveis[] = {
    "CODIGO_EMPRESA", "CHAVE", "CODIGO_ESPECIE", "NUMERO_TITULO", "CODIGO_CLIENTE", "DESCRICAO_TITULO",
    "CIDADE_CLIENTE", "DATA_VENCIMENTO", "CIFRA", "VALOR", "GERADO", "DESCRICAO_ESPECIE_COBRANCA",
    "VALOR_CANCELADO", "VALOR_RECEBIDO_GRID", "VALOR_ATUALIZADO", "DATA_EMISSAO", "CODIGO_TIPO_BAIXA",
    "CODIGO_EMPENHO", "DATA_BAIXA", "SEQUENCIAL_BORDERO", "NUMERO_ORDEM_VENDA", "NUMERO_REFERENCIA_FRIGORIFICO",
    "NUMERO_REFERENCIA_CLIENTE",
};

// The whitelisted spelling of a column ("" when it may not order the list).
QString colunaOrdenavel(const QString& campo)
{
    const QString nome = campo.trimmed().toUpper();
    for (const char* c : kColunasOrdenaveis)
        if (nome == QLatin1String(c))
            return nome;
    return {};
}

// An ORDER BY list is taken only as OrdenacaoDasColunas builds it: whitelisted columns,
// each followed by ASC or DESC.
bool ordenacaoValida(const QString& ordenacao)
{
    for (const QString& parte : ordenacao.split(QLatin1Char(','))) {
        const QStringList palavras = parte.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (palavras.size() != 2 || colunaOrdenavel(palavras[0]) != palavras[0] ||
            (palavras[1] != QLatin1String("ASC") && palavras[1] != QLatin1String("DESC")))
            return false;
    }
    return true;
}

QString nomeBloco(int numero) { return QStringLiteral("CRITERIO-%1").arg(numero, 2, 10, QLatin1Char('0')); }

QString sqlComCriterios()
{
    QString blocos;
    for (const CriterioLista& c : kCriterios)
        blocos += QStringLiteral("/*%1(I)*/ AND %2 /*%1(F)*/\n").arg(nomeBloco(c.numero), QString::fromUtf8(c.condicao));
    QString sql = QString::fromUtf8(kSqlLista);
    sql.replace(QStringLiteral("%CRITERIOS%\n"), blocos);
    return sql;
}

QStringList todosOsBlocos()
{
    QStringList blocos;
    for (const CriterioLista& c : kCriterios)
        blocos << nomeBloco(c.numero);
    blocos << QStringLiteral("A") << QStringLiteral("B") << QStringLiteral("C") << QStringLiteral("D")
           << QStringLiteral("F") << QStringLiteral("U") << QStringLiteral("E");
    return blocos;
}

// Replaces the operator placeholder inside one active block.
QString aplicaOperador(QString sql, const QString& bloco, const QString& operador)
{
    const QString inicio = QStringLiteral("/*%1(I)*/").arg(bloco);
    const QString fim = QStringLiteral("/*%1(F)*/").arg(bloco);
    const qsizetype i = sql.indexOf(inicio);
    const qsizetype f = i < 0 ? -1 : sql.indexOf(fim, i);
    if (f < 0)
        return sql;
    const bool comLike = operador == QLatin1String("Contendo") || operador == QLatin1String("Iniciado") ||
                         operador == QLatin1String("Finalizado");
    QString trecho = sql.mid(i, f - i);
    trecho.replace(QStringLiteral("=="), comLike ? QStringLiteral("LIKE") : operador);
    return sql.left(i) + trecho + sql.mid(f);
}

QString valorDeTexto(const FiltroLista& filtro, const CriterioLista& c)
{
    QString v = filtro.texto.trimmed();
    if (c.valor == ValorCriterio::TextoSemCaixa)
        v = NormalizaBoletoGerado(v);
    else if (filtro.caixa == CaixaTexto::Maiusculas)
        v = v.toUpper();
    else if (filtro.caixa == CaixaTexto::Minusculas)
        v = v.toLower();
    if (filtro.operador == QLatin1String("Contendo"))
        return QLatin1Char('%') + v + QLatin1Char('%');
    if (filtro.operador == QLatin1String("Iniciado"))
        return v + QLatin1Char('%');
    if (filtro.operador == QLatin1String("Finalizado"))
        return QLatin1Char('%') + v;
    return v;
}

void bindValor(db::Query& query, const FiltroLista& filtro, const CriterioLista& c)
{
    db::Param& p = query.ParamByName(QString::fromUtf8(c.parametro));
    switch (c.valor) {
    case ValorCriterio::Texto:
    case ValorCriterio::TextoSemCaixa:
        p.SetAsString(valorDeTexto(filtro, c));
        break;
    case ValorCriterio::Numero:
        p.SetAsFloat(sql::ValorDoCampo(filtro.texto.trimmed(), db::FieldType::Float).AsFloat());
        break;
    case ValorCriterio::NumeroOuZero:
        try {
            p.SetAsFloat(sql::ValorDoCampo(filtro.texto.trimmed(), db::FieldType::Float).AsFloat());
        } catch (const EConvertError&) {
            p.SetAsFloat(0);
        }
        break;
    case ValorCriterio::Data:
        p.SetAsDate(sql::ValorDoCampo(filtro.texto.trimmed(), db::FieldType::Date).AsDateTime());
        break;
    case ValorCriterio::Periodo:
        break;
    }
}

} // namespace

const std::vector<CriterioLista>& CriteriosLista() { return kCriterios; }

QStringList OperadoresDoCriterio(int numero)
{
    const QStringList comparacao{QStringLiteral("="), QStringLiteral("<"), QStringLiteral("<="),
                                 QStringLiteral(">"), QStringLiteral(">="), QStringLiteral("<>")};
    if (numero < 0 || numero >= static_cast<int>(kCriterios.size()))
        return {};
    switch (kCriterios[static_cast<size_t>(numero)].operadores) {
    case OperadoresCriterio::Comparacao:
        return comparacao;
    case OperadoresCriterio::Entre:
        return {QStringLiteral("Entre")};
    case OperadoresCriterio::Todos:
        break;
    }
    return QStringList{QStringLiteral("Contendo"), QStringLiteral("Iniciado"), QStringLiteral("Finalizado")} + comparacao;
}

QString SqlListaTitulos() { return sqlComCriterios(); }

QString NormalizaBoletoGerado(const QString& texto)
{
    const QString minusculo = texto.toLower();
    if (minusculo == QLatin1String("sim"))
        return QStringLiteral("Sim");
    if (minusculo == QStringLiteral("não") || minusculo == QLatin1String("nao"))
        return QStringLiteral("Não");
    return texto;
}

QStringList BlocosDeSituacao(const QString& aberto, const QString& liquidado, const QString& vencido)
{
    const bool a = aberto == QLatin1String("S"), l = liquidado == QLatin1String("S"), v = vencido == QLatin1String("S");
    if (a && !l && !v)
        return {QStringLiteral("A"), QStringLiteral("B")};
    if (a && l && !v)
        return {QStringLiteral("F")};
    if (a && !l && v)
        return {QStringLiteral("A")};
    if (!a && l && !v)
        return {QStringLiteral("D")};
    if (!a && l && v)
        return {QStringLiteral("C")};
    if (!a && !l && v)
        return {QStringLiteral("A"), QStringLiteral("C")};
    return {};
}

QString PreparaConsulta(db::Query& query, const FiltroLista& filtro, bool restringeUsuario,
                        const QString& ordenacao, DateTime hoje, const QString& usuario)
{
    // The caller's parameters survive the new text: the names stay in the echo columns.
    const auto lido = [&](const char* nome) {
        db::Param* p = query.Params().FindParam(QString::fromUtf8(nome));
        return p ? p->Value() : Variant();
    };
    const Variant empresa = lido("EMPRESA"), chave = lido("CHAVE");
    const Variant aberto = lido("ABERTO"), liquidado = lido("LIQUIDADO"), vencido = lido("VENCIDO");

    QString sql = AtivaBlocoSQLTexto(sqlComCriterios(), todosOsBlocos(), false);
    QStringList ativos;
    if (restringeUsuario)
        ativos << QStringLiteral("U");
    if (!empresa.isNull() && empresa.AsFloat() != 0)
        ativos << QStringLiteral("E");
    const bool porChave = !chave.isNull() && chave.AsFloat() != 0;
    QString operador = filtro.operador;
    const CriterioLista* criterio = nullptr;
    if (porChave) {
        ativos << nomeBloco(1);
        operador = QStringLiteral("=");
    } else {
        ativos << BlocosDeSituacao(aberto.AsString(), liquidado.AsString(), vencido.AsString());
        if (filtro.criterio >= 0 && filtro.criterio < static_cast<int>(kCriterios.size())) {
            const CriterioLista& c = kCriterios[static_cast<size_t>(filtro.criterio)];
            if (c.valor == ValorCriterio::Periodo || !filtro.texto.trimmed().isEmpty()) {
                criterio = &c;
                ativos << nomeBloco(c.numero);
            }
        }
    }
    sql = AtivaBlocoSQLTexto(sql, ativos, true);
    if (porChave)
        sql = aplicaOperador(sql, nomeBloco(1), operador);
    else if (criterio && criterio->valor != ValorCriterio::Periodo)
        sql = aplicaOperador(sql, nomeBloco(criterio->numero), operador);
    if (!ordenacao.isEmpty() && !ordenacaoValida(ordenacao))
        throw Exception(QStringLiteral("Ordenação inválida da lista de títulos: %1").arg(ordenacao));
    if (!ordenacao.isEmpty())
        sql.replace(QStringLiteral("/*ORDENACAO*/"), QStringLiteral(" ORDER BY ") + ordenacao + QStringLiteral("  "));

    query.SQL().SetText(sql);
    query.ParamByName(QStringLiteral("HOJE")).SetAsDate(hoje.datePart());
    query.ParamByName(QStringLiteral("USUARIO")).SetAsString(usuario.trimmed());
    query.ParamByName(QStringLiteral("EMPRESA")).SetValue(empresa.isNull() ? Variant(0) : empresa);
    query.ParamByName(QStringLiteral("CHAVE")).SetValue(chave.isNull() ? Variant(0) : chave);
    query.ParamByName(QStringLiteral("ABERTO")).SetAsString(aberto.AsString());
    query.ParamByName(QStringLiteral("LIQUIDADO")).SetAsString(liquidado.AsString());
    query.ParamByName(QStringLiteral("VENCIDO")).SetAsString(vencido.AsString());
    if (criterio) {
        if (criterio->valor == ValorCriterio::Periodo) {
            query.ParamByName(QStringLiteral("DATA_INICIAL")).SetAsDate(filtro.dataInicial.datePart());
            query.ParamByName(QStringLiteral("DATA_FINAL")).SetAsDate(filtro.dataFinal.datePart());
        } else {
            bindValor(query, filtro, *criterio);
        }
    }
    return operador;
}

QString OrdenacaoDasColunas(const std::vector<std::pair<QString, bool>>& colunasDescendentes)
{
    QStringList partes;
    for (const auto& [campo, descendente] : colunasDescendentes) {
        const QString coluna = colunaOrdenavel(campo);
        if (!coluna.isEmpty())
            partes << coluna + (descendente ? QStringLiteral(" DESC ") : QStringLiteral(" ASC"));
    }
    return partes.join(QLatin1Char(','));
}

std::vector<std::pair<int, QString>> EmpresasPermitidas()
{
    db::Query empresas(QStringLiteral("Data_Base"));
    empresas.SQL().SetText(QStringLiteral("SELECT CODIGO_EMPRESA, '(' || LPAD(CODIGO_EMPRESA, 2, '0') || ') ' || RAZAO_SOCIAL NOME "
                                          "FROM TORKA_FIS.EMPRESA WHERE TORKA.PERMISSAO_EMPRESA(CODIGO_EMPRESA) = 1 ORDER BY 2"));
    empresas.Open();
    std::vector<std::pair<int, QString>> lista;
    for (; !empresas.Eof(); empresas.Next())
        lista.emplace_back(empresas.Fields(0).AsInteger(), empresas.Fields(1).AsString());
    return lista;
}

} // namespace torka::receivables
