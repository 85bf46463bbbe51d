#include "purchasing/invoices/special_items/ItemDescricao.h"

namespace torka::purchasing::special_items {

using taxes::Controle;
using taxes::Cor;

double TotalItemDescricao(const QString& unidade, double quantidade, double peso, double valorUnitario)
{
    return unidade == QLatin1String("KG") ? valorUnitario * peso : valorUnitario * quantidade;
}

void AtualizaTotalDescricao(ItemDescricao& item)
{
    item.VALOR_TOTAL = TotalItemDescricao(item.CODIGO_UNIDADE_MEDIDA, item.QUANTIDADE, item.PESO, item.VALOR_UNITARIO);
    item.VALOR_TOTAL_ITEM = item.VALOR_TOTAL;
}

void CalculaImpostoDescricao(ItemDescricao& item, ImpostoDescricao imposto)
{
    const double total = item.VALOR_TOTAL;
    switch (imposto) {
    case ImpostoDescricao::Icms:
        item.VALOR_ICMS_NFE = total * item.ALIQUOTA_ICMS / 100.0;
        if (item.ICMS_DIFERIDO > 0)
            item.VALOR_ICMS_NFE = (1.0 - item.ICMS_DIFERIDO / 100.0) * item.VALOR_ICMS_NFE;
        break;
    case ImpostoDescricao::Ipi: item.VALOR_IPI = total * item.ALIQUOTA_IPI / 100.0; break;
    case ImpostoDescricao::Pis: item.VALOR_PIS_NFE = total * item.ALIQUOTA_PERCENTUAL_PIS / 100.0; break;
    case ImpostoDescricao::Cofins: item.VALOR_COFINS_NFE = total * item.ALIQUOTA_PERCENTUAL_COFINS / 100.0; break;
    }
}

void RegraIcmsDescricao(ItemDescricao& item, int tipoTributacao, int diferimento, taxes::EstadoTela& tela)
{
    // HabilitaDiferimento: the deferred share opens only for a deferring code.
    tela.Habilita(Controle::IcmsDiferido, diferimento == 1, Cor::Menu);
    if (diferimento != 1)
        item.ICMS_DIFERIDO = 0;
    const bool tributado = tipoTributacao == 1;
    tela.Habilita(Controle::AliquotaIcms, tributado, Cor::BordaInativa);
    tela.Habilita(Controle::ValorIcms, tributado, Cor::BordaInativa);
    if (!tributado) {
        tela.Habilita(Controle::IcmsDiferido, false, Cor::BordaInativa);
        item.ALIQUOTA_ICMS = item.VALOR_ICMS_NFE = item.ICMS_DIFERIDO = 0;
    }
}

void RegraIpiDescricao(ItemDescricao& item, int tipoTributacao, taxes::EstadoTela& tela)
{
    const bool tributado = tipoTributacao == 1;
    tela.Habilita(Controle::AliquotaIpi, tributado, Cor::BordaInativa);
    tela.Habilita(Controle::ValorIpi, tributado, Cor::BordaInativa);
    if (!tributado)
        item.ALIQUOTA_IPI = item.VALOR_IPI = 0;
}

void RegraPisCofinsDescricao(ItemDescricao& item, int tipoTributacao, taxes::EstadoTela& tela)
{
    const bool aberto = tipoTributacao != 2;
    for (Controle c : {Controle::AliquotaPis, Controle::AliquotaCofins, Controle::ValorPis, Controle::ValorCofins})
        tela.Habilita(c, aberto, Cor::BordaInativa);
    if (!aberto)
        item.ALIQUOTA_PERCENTUAL_PIS = item.VALOR_PIS_NFE = item.ALIQUOTA_PERCENTUAL_COFINS = item.VALOR_COFINS_NFE =
            item.CRED_PRESUMIDO_PISCOFINS = 0;
}

const char* ChecaIcmsDiferido(double icmsDiferido)
{
    if (icmsDiferido > 100)
        return "Atenção! Porcentagem de ICMS Diferido não pode ser maior 100%. Por favor verifique!";
    if (icmsDiferido < 0)
        return "Atenção! Porcentagem de ICMS Diferido não pode ser Menor que 0(zero)%. Por favor verifique!";
    return nullptr;
}

} // namespace torka::purchasing::special_items
