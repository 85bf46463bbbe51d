#include "purchasing/invoices/items/ChecagensItemEntrada.h"

namespace torka::purchasing::items {

namespace {

RecusaItem Erro(const char* mensagem, CampoItem campo = CampoItem::Nenhum)
{
    return {QString::fromUtf8(mensagem), campo, false};
}

} // namespace

std::optional<RecusaItem> ChecaIcmsDiferido(const ValoresPostados& item)
{
    if (item.ICMS_DIFERIDO > 100)
        return RecusaItem{QStringLiteral("Atenção! Porcentagem de ICMS Diferido não pode ser maior 100%. Por favor verifique!"),
                          CampoItem::Nenhum, true};
    if (item.ICMS_DIFERIDO < 0)
        return RecusaItem{
            QStringLiteral("Atenção! Porcentagem de ICMS Diferido não pode ser Menor que 0(zero)%. Por favor verifique!"),
            CampoItem::Nenhum, true};
    return std::nullopt;
}

std::optional<RecusaItem> ChecaIcmsSt(ValoresPostados& item, int substituicao)
{
    if (substituicao == 1) {
        if (item.BASE_CALCULO_ICMS_ST == 0)
            return Erro("Informe Base Calculo ICMS ST ", CampoItem::BaseIcmsSt);
        if (item.ALIQUOTA_ICMS_ST == 0)
            return Erro("Informe Aliquota ICMS ST ", CampoItem::AliquotaIcmsSt);
        if (item.VALOR_ICMS_ST == 0)
            return Erro("Informe Valor ICMS ST ", CampoItem::ValorIcmsSt);
        return std::nullopt;
    }
    item.BASE_CALCULO_ICMS_ST = 0;
    item.ALIQUOTA_ICMS_ST = 0;
    item.ALIQUOTA_REDUCAO_ICMS_ST = 0;
    const int formato = item.FORMATO_ICMS_ST_RETIDO;
    if (item.VALOR_ICMS_ST > 0 && formato != 1 && formato != 2)
        return Erro("Quando ICMS ST Sem Aproveitamento de Crédito e for informado o valor de ICMS ST, é Obrigatório "
                    "Informar o Formato!",
                    CampoItem::FormatoIcmsStRetido);
    if (formato == 2 && (item.BASE_CALCULO_ICMS_ST_RETIDO == 0 || item.ALIQUOTA_ICMS_ST_RETIDO == 0))
        return Erro("Quando ICMS ST Sem Aproveitamento de Crédito e Formato ICMS/ST Apurado no Momento da Entrada no "
                    "Estabecimento, é Obrigatório Informar Base de Calculo, Aliquota e Valor!",
                    CampoItem::FormatoIcmsStRetido);
    if ((formato == 1 || formato == 2) && item.VALOR_ICMS_ST_RETIDO == 0)
        return Erro("Quando ICMS ST Sem Aproveitamento de Crédito for informado o Formato, é Obrigatório Informar o valor "
                    "de ICMS ST!",
                    CampoItem::FormatoIcmsStRetido);
    return std::nullopt;
}

std::optional<RecusaItem> ChecaNotaRemessa(ValoresPostados& item, bool apontaRetorno)
{
    if (!apontaRetorno) {
        item.SEQUENCIAL_NOTA_SAIDA = 0;
        return std::nullopt;
    }
    if (item.SEQUENCIAL_NOTA_SAIDA == 0)
        return Erro("Operação não permitida! A Categoria Nota Entrada está configurada para Realizar apontamento de "
                    "Retorno por Nota de Remessa, portanto, torna-se obrigatório o preenchimento da Nota Remessa!",
                    CampoItem::NotaRemessa);
    return std::nullopt;
}

std::optional<RecusaItem> ChecaReducaoIcms(const ValoresPostados& item, bool codigoInformado,
                                           std::optional<double> codigoTipoReducao)
{
    if (!codigoInformado)
        return std::nullopt;
    if (!codigoTipoReducao)
        return Erro("Código Situação Tributária ICMS inválido!");
    if (*codigoTipoReducao > 0 && item.REDUCAO_ICMS == 0)
        return Erro("Atenção! Para CST de ICMS que utilize Redução da Base de Cálculo, é necessário informar a Aliquota "
                    "de Redução.",
                    CampoItem::ReducaoIcms);
    return std::nullopt;
}

std::optional<RecusaItem> ChecaAliquotaInterna(const ValoresPostados& item, const QString& formaCalculoDifal)
{
    if (formaCalculoDifal == QLatin1String("D") && item.DIFERENCIAL_ALIQUOTA > 0 && item.ALIQUOTA_ICMS_INTERNO <= 0)
        return Erro("Atenção! Para Forma de Base Calculo Dupla é necessário Informar a Aliquota Interna referente ao "
                    "Diferencial de Alíquota.",
                    CampoItem::AliquotaInterna);
    return std::nullopt;
}

} // namespace torka::purchasing::items
