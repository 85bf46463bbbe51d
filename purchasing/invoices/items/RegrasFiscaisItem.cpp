#include "purchasing/invoices/items/RegrasFiscaisItem.h"

namespace torka::purchasing::items {

QString TipoNaturezaDosEstados(const QString& ufEmpresa, const QString& ufParceiro)
{
    if (ufEmpresa == ufParceiro)
        return QStringLiteral("DE");
    return ufParceiro == QLatin1String("EX") ? QStringLiteral("EI") : QStringLiteral("FE");
}

std::optional<QString> ChecaCfopEstados(bool notaFrete, const QString& ufEmpresa, const QString& ufParceiro,
                                        const QString& tipoNatureza)
{
    if (notaFrete)
        return std::nullopt;
    const bool exterior = ufParceiro == QLatin1String("EX");
    if (ufEmpresa == ufParceiro && tipoNatureza != QLatin1String("DE"))
        return QStringLiteral("Não pode utilizar esta CFOP, pois não é de Dentro do Estado!");
    if (exterior && tipoNatureza != QLatin1String("EI"))
        return QStringLiteral("Não pode utilizar esta CFOP, pois não é Exportação/Importação !");
    if (ufEmpresa != ufParceiro && tipoNatureza != QLatin1String("FE") && !exterior)
        return QStringLiteral("Não pode utilizar esta CFOP, pois não é Fora do Estado!");
    return std::nullopt;
}

bool SituacaoMonofasica(const QString& codigo)
{
    for (const char* c : {"002", "015", "053", "061"})
        if (codigo == QLatin1String(c))
            return true;
    return false;
}

std::optional<QString> VerificaTrocaSituacaoMonofasica(bool anteriorMonofasica, const QString& codigoAbertura,
                                                       const QString& novo)
{
    const bool novoMonofasico = SituacaoMonofasica(novo);
    if (anteriorMonofasica && !novoMonofasico)
        return QStringLiteral("Não é possível gravar! A Situação Tributária de ICMS deste item é de Tributação "
                              "Monofásica e não pode ser modificada para outra que não seja do mesmo tipo!");
    if (!anteriorMonofasica && novoMonofasico)
        return QStringLiteral("Não é possível gravar! A Situação Tributária de ICMS deste item NÃO é de Tributação "
                              "Monofásica e não pode ser modificada para uma que seja do tipo Monofásico. A alteração "
                              "deve ser feita para uma situação tributária do mesmo tipo.");
    const bool abertura015 = codigoAbertura == QLatin1String("015");
    const bool novo015 = novo == QLatin1String("015");
    if (anteriorMonofasica && novoMonofasico && abertura015 != novo015)
        return QStringLiteral("Não é permitido alterar a situação Tributária do item quando ela reflete no Valor Total "
                              "da Nota!.");
    return std::nullopt;
}

std::span<const int> CodigosDief(const QString& operacao, const QString& tipo, double valorImposto)
{
    static constexpr int comImposto[] = {1};
    static constexpr int dentroSemImposto[] = {3, 4, 5};
    static constexpr int foraSemImposto[] = {2, 3, 4, 5};
    if (operacao != QLatin1String("E") || valorImposto < 0)
        return {};
    const bool dentro = tipo == QLatin1String("DE");
    if (!dentro && tipo != QLatin1String("FE"))
        return {};
    if (valorImposto > 0)
        return comImposto;
    return dentro ? std::span<const int>(dentroSemImposto) : std::span<const int>(foraSemImposto);
}

int OperacaoDiefCfop(int operacaoSemSt, int operacaoComSt, double valorIcmsSt, double valorIcmsStRetido)
{
    return valorIcmsSt <= 0 && valorIcmsStRetido <= 0 ? operacaoSemSt : operacaoComSt;
}

} // namespace torka::purchasing::items
