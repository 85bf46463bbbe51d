#include "purchasing/invoices/special_items/ItemDescricao.h"

#include "purchasing/invoices/taxes/Arredondamento.h"

namespace torka::purchasing::special_items {

using taxes::Controle;
using taxes::Cor;

Currency TotalItemDescricao(const QString& unidade, double quantidade, double peso, Currency valorUnitario)
{
    return taxes::Fracao(valorUnitario, unidade == QLatin1String("KG") ? peso : quantidade, 1);
}

void AtualizaTotalDescricao(ItemDescricao& item)
{
    item.VALOR_TOTAL = TotalItemDescricao(item.CODIGO_UNIDADE_MEDIDA, item.QUANTIDADE, item.PESO, item.VALOR_UNITARIO);
    item.VALOR_TOTAL_ITEM = item.VALOR_TOTAL;
}

void CalculaImpostoDescricao(ItemDescricao& item, ImpostoDescricao imposto)
{
    const Currency total = item.VALOR_TOTAL;
    switch (imposto) {
    case ImpostoDescricao::Icms:
        // total x rate / 100, less the deferred share, worked out once.
        item.VALOR_ICMS_NFE = item.ICMS_DIFERIDO > 0
                                  ? taxes::Fracao(total, item.ALIQUOTA_ICMS * (100 - item.ICMS_DIFERIDO), 10000)
                                  : taxes::Percentual(total, item.ALIQUOTA_ICMS);
        break;
    case ImpostoDescricao::Ipi: item.VALOR_IPI = taxes::Percentual(total, item.ALIQUOTA_IPI); break;
    case ImpostoDescricao::Pis: item.VALOR_PIS_NFE = taxes::Percentual(total, item.ALIQUOTA_PERCENTUAL_PIS); break;
    case ImpostoDescricao::Cofins: item.VALOR_COFINS_NFE = taxes::Percentual(total, item.ALIQUOTA_PERCENTUAL_COFINS); break;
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
        item.ALIQUOTA_ICMS = item.ICMS_DIFERIDO = 0;
        item.VALOR_ICMS_NFE = {};
    }
}

void RegraIpiDescricao(ItemDescricao& item, int tipoTributacao, taxes::EstadoTela& tela)
{
    const bool tributado = tipoTributacao == 1;
    tela.Habilita(Controle::AliquotaIpi, tributado, Cor::BordaInativa);
    tela.Habilita(Controle::ValorIpi, tributado, Cor::BordaInativa);
    if (!tributado) {
        item.ALIQUOTA_IPI = 0;
        item.VALOR_IPI = {};
    }
}

void RegraPisCofinsDescricao(ItemDescricao& item, int tipoTributacao, taxes::EstadoTela& tela)
{
    const bool aberto = tipoTributacao != 2;
    for (Controle c : {Controle::AliquotaPis, Controle::AliquotaCofins, Controle::ValorPis, Controle::ValorCofins})
        tela.Habilita(c, aberto, Cor::BordaInativa);
    if (!aberto) {
        item.ALIQUOTA_PERCENTUAL_PIS = item.ALIQUOTA_PERCENTUAL_COFINS = item.CRED_PRESUMIDO_PISCOFINS = 0;
        item.VALOR_PIS_NFE = item.VALOR_COFINS_NFE = {};
    }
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
