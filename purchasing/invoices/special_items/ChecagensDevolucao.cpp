#include "purchasing/invoices/special_items/ChecagensDevolucao.h"

#include "platform/db/Field.h"
#include "platform/db/Query.h"

#include <vector>

namespace torka::purchasing::special_items {

namespace {

// The register row of a code: its columns as integers, OPERACAO as a letter; none without a row.
struct Linha {
    std::vector<int> numeros;
    char operacao = 0;
};

std::optional<Linha> LeLinha(const QString& sql, const QString& codigo, int numeros, bool comOperacao)
{
    if (codigo.trimmed().isEmpty())
        return std::nullopt;
    db::Query q;
    q.SQL().SetText(sql);
    q.ParamByName(QStringLiteral("CODIGO")).SetAsString(codigo.trimmed());
    q.Open();
    if (q.Eof())
        return std::nullopt;
    Linha l;
    for (int i = 0; i < numeros; ++i)
        l.numeros.push_back(q.Fields(i).AsInteger());
    if (comOperacao) {
        const QString operacao = q.Fields(numeros).AsString();
        l.operacao = operacao.isEmpty() ? char(0) : operacao.at(0).toLatin1();
    }
    return l;
}

std::optional<QString> LeCredito(const char* credito, const char* cfopTabela, double cfop, const Variant& codigo)
{
    db::Query q;
    q.SQL().SetText(QStringLiteral("SELECT /*PRG #1757*/ B.CODIGO_CREDITO \"Código\", B.DESCRICAO \"Descrição\" FROM %1 B "
                                   "JOIN %2 C ON C.CODIGO_CREDITO = B.CODIGO_CREDITO "
                                   "WHERE C.CODIGO_NATUREZA_OPERACAO = :CFOP AND B.CODIGO_CREDITO = :CODIGO ORDER BY 1")
                        .arg(QLatin1String(credito), QLatin1String(cfopTabela)));
    q.ParamByName(QStringLiteral("CFOP")).SetAsFloat(cfop);
    q.ParamByName(QStringLiteral("CODIGO")).SetAsFloat(codigo.isNull() ? 0 : codigo.AsFloat());
    q.Open();
    if (q.Eof())
        return std::nullopt;
    return q.Fields(1).AsString();
}

} // namespace

taxes::Situacoes LeSituacoes(const CodigosDevolucao& codigos)
{
    taxes::Situacoes s;
    if (const auto l = LeLinha(QStringLiteral("SELECT /*PRG# 8732*/ NVL(CODIGO_TIPO_TRIBUTACAO, 0), NVL(CODIGO_TIPO_REDUCAO, 0), "
                                              "NVL(SUBSTITUICAO_TRIBUTARIA, 0), NVL(DIFERIMENTO, 0), NVL(TRIBUTACAO_MONOFASICA, 0) "
                                              "FROM TORKA_FIS.SITUACAO_TRIBUTARIA WHERE CODIGO_SITUACAO_TRIBUTARIA = :CODIGO"),
                               codigos.icms, 5, false)) {
        s.icms.cadastrada = true;
        s.icms.CODIGO_TIPO_TRIBUTACAO = l->numeros[0];
        s.icms.CODIGO_TIPO_REDUCAO = l->numeros[1];
        s.icms.SUBSTITUICAO_TRIBUTARIA = l->numeros[2];
        s.icms.DIFERIMENTO = l->numeros[3];
        s.icms.TRIBUTACAO_MONOFASICA = l->numeros[4];
    }
    if (const auto l = LeLinha(QStringLiteral("SELECT NVL(CODIGO_TIPO_TRIBUTACAO, 0), NVL(TRIBUTADO_ALIQUOTA_ZERO, 0), OPERACAO "
                                              "FROM TORKA_FIS.SITUACAO_TRIBUTARIA_IPI WHERE CODIGO_SITUACAO_IPI = :CODIGO"),
                               codigos.ipi, 2, true)) {
        s.ipi.cadastrada = true;
        s.ipi.CODIGO_TIPO_TRIBUTACAO = l->numeros[0];
        s.ipi.TRIBUTADO_ALIQUOTA_ZERO = l->numeros[1];
        s.ipi.OPERACAO = l->operacao;
    }
    if (const auto l = LeLinha(QStringLiteral("SELECT NVL(CODIGO_TIPO_TRIBUTACAO, 0), NVL(TRIBUTADO_ALIQUOTA_ZERO, 0), OPERACAO "
                                              "FROM TORKA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS WHERE CODIGO_SITUACAO_PIS_COFINS = :CODIGO"),
                               codigos.pisCofins, 2, true)) {
        s.pisCofins.cadastrada = true;
        s.pisCofins.CODIGO_TIPO_TRIBUTACAO = l->numeros[0];
        s.pisCofins.TRIBUTADO_ALIQUOTA_ZERO = l->numeros[1];
        s.pisCofins.OPERACAO = l->operacao;
    }
    return s;
}

std::optional<char> LeOperacaoCfop(const Variant& cfop)
{
    if (cfop.isNull() || cfop.AsString().trimmed().isEmpty())
        return std::nullopt;
    db::Query q;
    q.SQL().SetText(QStringLiteral("SELECT OPERACAO FROM TORKA_MAT.NATUREZA_OPERACAO WHERE CODIGO_NATUREZA_OPERACAO = :CFOP"));
    q.ParamByName(QStringLiteral("CFOP")).SetAsFloat(cfop.AsFloat());
    q.Open();
    if (q.Eof())
        return std::nullopt;
    const QString operacao = q.Fields(0).AsString();
    return operacao.isEmpty() ? char(0) : operacao.at(0).toLatin1();
}

std::optional<QString> LeBaseCreditoCfop(double cfop, const Variant& codigo)
{
    return LeCredito("TORKA_FIS.BASE_CREDITO_PIS_COFINS", "TORKA_FIS.BASE_CREDITO_CFOP", cfop, codigo);
}

std::optional<QString> LeTipoCreditoCfop(double cfop, const Variant& codigo)
{
    return LeCredito("TORKA_FIS.TIPO_CREDITO_PIS_COFINS", "TORKA_FIS.TIPO_CREDITO_CFOP", cfop, codigo);
}

taxes::Validacao ValidaCstDevolucao(CstDevolucao cst, ItemDevolucao& item, const QString& codigoIcms,
                                    const taxes::Situacoes& situacoes, bool valida, SinaisCategoria sinais,
                                    taxes::EstadoTela& tela)
{
    // The return item's rates and amounts in the columns the routines work on.
    taxes::EntradaTributos entrada;
    entrada.situacoes = situacoes;
    taxes::ItemTributos& e = entrada.item;
    e.CODIGO_SITUACAO_TRIBUTARIA = codigoIcms.trimmed().toStdString();
    e.ICMS = item.ALIQUOTA_ICMS_NFE;
    e.VALOR_ICMS_NFE = item.VALOR_ICMS_NFE;
    e.IPI = item.ALIQUOTA_IPI_NFE;
    e.VALOR_IPI_NFE = item.VALOR_IPI_NFE;
    e.ALIQUOTA_PERCENTUAL_PIS = item.ALIQUOTA_PERCENTUAL_PIS;
    e.VALOR_PIS_NFE = item.VALOR_PIS_NFE;
    e.ALIQUOTA_PERCENTUAL_COFINS = item.ALIQUOTA_PERCENTUAL_COFINS;
    e.VALOR_COFINS_NFE = item.VALOR_COFINS_NFE;

    taxes::ItemTributos trabalho = e;
    taxes::Calculo c{trabalho, entrada, tela};
    taxes::Validacao v;
    switch (cst) {
    case CstDevolucao::Icms:
        // No category is handed over (none reimburses ST here) and the form has no release box.
        v = taxes::ValidaSituacaoIcms(c, valida, sinais.notaTransferenciaIcms, sinais.possuiRegimeEspecial, false, nullptr);
        break;
    case CstDevolucao::Ipi:
        v = taxes::ValidaSituacaoIpi(c, valida, false);
        break;
    case CstDevolucao::PisCofins:
        v = taxes::ValidaSituacaoPisCofins(c, valida, false);
        break;
    }
    item.ALIQUOTA_ICMS_NFE = trabalho.ICMS;
    item.VALOR_ICMS_NFE = trabalho.VALOR_ICMS_NFE;
    item.ALIQUOTA_IPI_NFE = trabalho.IPI;
    item.VALOR_IPI_NFE = trabalho.VALOR_IPI_NFE;
    item.ALIQUOTA_PERCENTUAL_PIS = trabalho.ALIQUOTA_PERCENTUAL_PIS;
    item.VALOR_PIS_NFE = trabalho.VALOR_PIS_NFE;
    item.ALIQUOTA_PERCENTUAL_COFINS = trabalho.ALIQUOTA_PERCENTUAL_COFINS;
    item.VALOR_COFINS_NFE = trabalho.VALOR_COFINS_NFE;
    return v;
}

} // namespace torka::purchasing::special_items
