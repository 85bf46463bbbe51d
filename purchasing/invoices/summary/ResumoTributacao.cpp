#include "purchasing/invoices/summary/ResumoTributacao.h"

#include "finance/payables/children/ConsultaSql.h"

namespace torka::purchasing::summary {

using payables::ExecutaSql;
using payables::ValorSql;

QString SqlGridTributacao()
{
    return QStringLiteral(
        "SELECT /*PRG #6774*/ CASE T.CODIGO_TIPO_IMPOSTO WHEN 1 THEN DECODE(C.CODIGO_PAIS_EMPRESA, 5860, 'IVA', 'ICMS') "
        "WHEN 2 THEN 'IPI' WHEN 3 THEN 'PIS' WHEN 4 THEN 'COFINS' WHEN 11 THEN 'ISS' END TIPO_IMPOSTO, T.* "
        "FROM TORKA_MAT.V_TRIBUTACAO_ENTRADA T, TORKA.CONFIG_TORKA C "
        "WHERE T.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA "
        "AND ((:FRETE = 0 AND T.CODIGO_TIPO_IMPOSTO IN (1, 2, 3, 4, 11)) OR (:FRETE = 1 AND T.CODIGO_TIPO_IMPOSTO IN (1, 2, 3, 4))) "
        "AND T.CODIGO_TIPO_TRIBUTACAO BETWEEN 1 AND 5 ORDER BY T.CODIGO_TIPO_TRIBUTACAO");
}

QString SqlGravaObservacao()
{
    return QStringLiteral("UPDATE /*PRG# 6774*/ TORKA_MAT.TRIBUTACAO_ENTRADA SET OBSERVACOES = :OBSERVACOES "
                          "WHERE SEQUENCIAL_TRIBUTACAO_ENTRADA = :OLD_SEQUENCIAL_TRIBUTACAO_ENTRADA");
}

QString SqlOutraTributacao()
{
    return QStringLiteral(
        "SELECT /*PRG #6774*/ T.*, I.DESCRICAO NOME_IMPOSTO, NVL(I.RETENCAO_FONTE, 0) RETENCAO_FONTE, I.TIPO_ALIQUOTA_IMP_RETENCAO "
        "FROM TORKA_MAT.V_TRIBUTACAO_ENTRADA T JOIN TORKA_FIS.TIPO_IMPOSTO I ON I.CODIGO_TIPO_IMPOSTO = T.CODIGO_TIPO_IMPOSTO "
        "WHERE T.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA AND T.CODIGO_TIPO_TRIBUTACAO = 1 "
        "AND ((:CODIGO_PAIS = 55 AND T.CODIGO_TIPO_IMPOSTO NOT IN (1, 2, 3, 4, 11)) OR :CODIGO_PAIS <> 55 "
        "OR (:FRETE = 1 AND T.CODIGO_TIPO_IMPOSTO NOT IN (1, 2, 3, 4))) ORDER BY T.SEQUENCIAL_TRIBUTACAO_ENTRADA");
}

QString SqlInsereOutraTributacao()
{
    return QStringLiteral(
        "INSERT /*PRG# 6774*/ INTO TORKA_MAT.TRIBUTACAO_ENTRADA (SEQUENCIAL_TRIBUTACAO_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, "
        "CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, BASE_CALCULO, ALIQUOTA, IMPOSTO_CREDITADO, CODIGO_NATUREZA_OPERACAO, "
        "DESTACADO, ID_TIPO_RETENCAO_IRRF, ORIGEM) VALUES (:SEQUENCIAL_TRIBUTACAO_ENTRADA, :SEQUENCIAL_NOTA_ENTRADA, "
        ":CODIGO_TIPO_IMPOSTO, 1, NVL(:BASE_CALCULO, 0), NVL(:ALIQUOTA, 0), NVL(:IMPOSTO_CREDITADO, 0), "
        ":CODIGO_NATUREZA_OPERACAO, :DESTACADO, :ID_TIPO_RETENCAO_IRRF, 'M')");
}

QString SqlAlteraOutraTributacao()
{
    return QStringLiteral(
        "UPDATE /*PRG# 6774*/ TORKA_MAT.TRIBUTACAO_ENTRADA SET SEQUENCIAL_TRIBUTACAO_ENTRADA = :SEQUENCIAL_TRIBUTACAO_ENTRADA, "
        "SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA, CODIGO_TIPO_IMPOSTO = :CODIGO_TIPO_IMPOSTO, "
        "BASE_CALCULO = NVL(:BASE_CALCULO, 0), ALIQUOTA = NVL(:ALIQUOTA, 0), IMPOSTO_CREDITADO = NVL(:IMPOSTO_CREDITADO, 0), "
        "CODIGO_NATUREZA_OPERACAO = :CODIGO_NATUREZA_OPERACAO, DESTACADO = :DESTACADO, "
        "ID_TIPO_RETENCAO_IRRF = :ID_TIPO_RETENCAO_IRRF "
        "WHERE SEQUENCIAL_TRIBUTACAO_ENTRADA = :OLD_SEQUENCIAL_TRIBUTACAO_ENTRADA");
}

QString SqlExcluiOutraTributacao()
{
    return QStringLiteral("DELETE /*PRG# 6774*/ FROM TORKA_MAT.TRIBUTACAO_ENTRADA "
                          "WHERE SEQUENCIAL_TRIBUTACAO_ENTRADA = :OLD_SEQUENCIAL_TRIBUTACAO_ENTRADA");
}

QString TextoTipoImposto(int codigoTipoImposto, int codigoPaisEmpresa)
{
    switch (codigoTipoImposto) {
    case 1: return codigoPaisEmpresa == 5860 ? QStringLiteral("IVA") : QStringLiteral("ICMS");
    case 2: return QStringLiteral("IPI");
    case 3: return QStringLiteral("PIS");
    case 4: return QStringLiteral("COFINS");
    case 11: return QStringLiteral("ISS");
    default: return {};
    }
}

QString TextoTributacao(int codigoTipoTributacao)
{
    switch (codigoTipoTributacao) {
    case 1: return QStringLiteral("Tributado");
    case 2: return QStringLiteral("Isentas");
    case 3: return QStringLiteral("Outras");
    case 4: return QStringLiteral("Diferença");
    default: return {};
    }
}

int CodigoPaisNota(double codigoEmpresa)
{
    return ValorSql(QStringLiteral("SELECT P.CODIGO_PAIS FROM TORKA_FIS.EMPRESA E JOIN TORKA_FIS.PAIS P ON P.ID_PAIS = E.ID_PAIS "
                                   "WHERE E.CODIGO_EMPRESA = :EMPRESA"),
                    {{"EMPRESA", codigoEmpresa}})
        .AsInteger();
}

void GeraTributacaoResumida(double sequencialNota)
{
    ExecutaSql(QStringLiteral("BEGIN torka_mat.pkg_tributacao_entrada.gera_tributacao_resumida(p_sequencial_nota_entrada => "
                              ":p_sequencial_nota_entrada); END;"),
               {{"p_sequencial_nota_entrada", sequencialNota}});
}

void GeraTribGadoAvulsa(double sequencialNota, double codigoEmpresa)
{
    ExecutaSql(QStringLiteral("BEGIN torka_mat.pkg_tributacao_entrada.gera_trib_gado_avulsa(p_sequencial_nota_entrada => "
                              ":p_sequencial_nota_entrada, p_codigo_empresa => :p_codigo_empresa); END;"),
               {{"p_sequencial_nota_entrada", sequencialNota}, {"p_codigo_empresa", codigoEmpresa}});
}

void ValidaNotaImposto(double sequencialNota)
{
    ExecutaSql(QStringLiteral("BEGIN TORKA_MAT.PKG_NOTA_ENTRADA.VALIDAR_NOTA_IMPOSTO(:SEQUENCIAL_NOTA); END;"),
               {{"SEQUENCIAL_NOTA", sequencialNota}});
}

void AtualizaNotaDevolucao(double idDevolucaoCliente, double sequencialNota)
{
    ExecutaSql(QStringLiteral("BEGIN torka_ven.pkg_devolucao_cliente.atualizar_nota(:id_devolucao_cliente, "
                              ":sequencial_nota_entrada); END;"),
               {{"id_devolucao_cliente", idDevolucaoCliente}, {"sequencial_nota_entrada", sequencialNota}});
}

torka::Currency SomaIcmsSt(double sequencialNota)
{
    return ValorSql(QStringLiteral("SELECT /*PRG #1754*/ NVL(SUM(VALOR_ICMS_ST), 0) FROM TORKA_MAT.ITEM_ENTRADA "
                                   "WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA"),
                    {{"NOTA", sequencialNota}})
        .AsCurrency();
}

} // namespace torka::purchasing::summary
