#include "purchasing/invoices/special_items/ItemEspecie.h"

#include "purchasing/invoices/taxes/Arredondamento.h"

namespace torka::purchasing::special_items {

using taxes::Controle;
using taxes::Cor;

OpcoesEspecie OpcoesDoGatilho(GatilhoEspecie gatilho, bool basePisDigitada)
{
    OpcoesEspecie o;
    o.basePisDigitada = basePisDigitada;
    switch (gatilho) {
    case GatilhoEspecie::Mostra: o.somenteTela = true; break;
    case GatilhoEspecie::CstIcms: o.pergunta = true; break;
    case GatilhoEspecie::CstIpi: break;
    case GatilhoEspecie::BasePis: o.atualiza = true; o.basePisDigitada = true; break;
    case GatilhoEspecie::QuantidadePreco:
    case GatilhoEspecie::CstPisCofins:
    case GatilhoEspecie::AliquotaIcms:
    case GatilhoEspecie::IcmsDiferido:
    case GatilhoEspecie::PisCofins: o.atualiza = true; break;
    }
    return o;
}

void VerificaSituacaoEspecie(ItemEspecie& item, const SituacoesEspecie& s, const OpcoesEspecie& o,
                             const std::function<bool()>& confirma, taxes::EstadoTela& tela)
{
    const Currency total = item.VALOR_TOTAL;
    const bool valores = !o.somenteTela;
    tela.Habilita(Controle::IcmsDiferido, s.diferimento == 1, Cor::Menu);
    if (valores && s.diferimento != 1)
        item.ICMS_DIFERIDO = 0;

    if (s.tipoIcms == 1) {
        tela.Habilita(Controle::ReducaoIcms, s.tipoReducao != 0, Cor::BordaInativa);
        if (valores && s.tipoReducao == 0)
            item.REDUCAO_BASE_ICMS = 0;
        tela.Habilita(Controle::AliquotaIcms, true);
        tela.Habilita(Controle::BaseIcms, true);
        bool recalcula = false;
        if (valores) {
            if (item.BASE_CALCULO_ICMS == Currency() || o.atualiza)
                recalcula = true;
            else if (o.pergunta && confirma)
                recalcula = confirma();
        }
        if (recalcula) {
            item.BASE_CALCULO_ICMS = total - taxes::Percentual(total, item.REDUCAO_BASE_ICMS);
            item.VALOR_ICMS_NFE =
                taxes::Fracao(item.BASE_CALCULO_ICMS, item.ALIQUOTA_ICMS * (100 - item.ICMS_DIFERIDO), 10000);
        }
    } else {
        tela.Habilita(Controle::AliquotaIcms, false, Cor::BordaInativa);
        tela.Habilita(Controle::ReducaoIcms, false, Cor::BordaInativa);
        if (valores) {
            item.ALIQUOTA_ICMS = item.REDUCAO_BASE_ICMS = 0;
            if (item.BASE_CALCULO_ICMS == Currency() || o.atualiza)
                item.BASE_CALCULO_ICMS = total;
            item.VALOR_ICMS_NFE = {};
        }
    }

    const bool ipiTributado = s.tipoIpi == 1;
    tela.Habilita(Controle::AliquotaIpi, ipiTributado, Cor::BordaInativa);
    tela.Habilita(Controle::ValorIpi, ipiTributado, Cor::BordaInativa);
    if (valores) {
        if (ipiTributado) {
            if (o.atualizaBaseIpi)
                item.BASE_CALCULO_IPI = total;
            if (o.atualizaValorIpi)
                item.VALOR_IPI_NFE = taxes::Percentual(item.BASE_CALCULO_IPI, item.ALIQUOTA_IPI_NFE);
        } else {
            item.ALIQUOTA_IPI_NFE = 0;
            if (o.atualizaBaseIpi)
                item.BASE_CALCULO_IPI = total + item.VALOR_IPI_NFE;
            if (o.atualizaValorIpi)
                item.VALOR_IPI_NFE = {};
        }
    }

    const bool pisTributado = s.tipoPisCofins == 1;
    for (Controle c : {Controle::AliquotaPis, Controle::AliquotaCofins, Controle::ValorPis, Controle::ValorCofins})
        tela.Habilita(c, pisTributado, Cor::BordaInativa);
    if (valores && o.atualizaPisCofins) {
        if (!o.basePisDigitada)
            item.BASE_CALCULO_PIS = total;
        if (pisTributado) {
            item.VALOR_PIS_NFE = taxes::Percentual(item.BASE_CALCULO_PIS, item.ALIQUOTA_PERCENTUAL_PIS);
            item.VALOR_COFINS_NFE = taxes::Percentual(item.BASE_CALCULO_PIS, item.ALIQUOTA_PERCENTUAL_COFINS);
        } else {
            item.ALIQUOTA_PERCENTUAL_PIS = item.ALIQUOTA_PERCENTUAL_COFINS = item.CRED_PRESUMIDO_PISCOFINS = 0;
            item.VALOR_PIS_NFE = item.VALOR_COFINS_NFE = {};
        }
    }
}

} // namespace torka::purchasing::special_items
