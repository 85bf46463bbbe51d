#include "purchasing/invoices/taxes/RegrasPisCofins.h"

namespace torka::purchasing::taxes {

const char* TabelaClassificacaoPisCofins(std::string_view tipoEntidade)
{
    return tipoEntidade == "J" ? "CLASSIFICACAO_FISCAL_PC" : "CLASSIFICACAO_FISCAL_PC_FISICA";
}

void RegraCaixasCredito(Calculo& c, int tipoTributacao, int incideCustoMedio, bool desabilita)
{
    const bool credita = tipoTributacao == 1 && incideCustoMedio == 1;
    c.item.CREDITA_PIS = credita ? 1 : 0;
    c.item.CREDITA_COFINS = credita ? 1 : 0;
    for (Caixa caixa : {Caixa::CreditaPis, Caixa::CreditaCofins}) {
        if (desabilita)
            c.tela.Marca(caixa, false, credita);
        else
            c.tela.MarcaSo(caixa, credita);
    }
}

void CalculaBasePisCofinsLiminar(Calculo& c, Currency valorAjustado)
{
    if (c.entrada.cabecalho.LIMINAR_EXCLUIR_ICMS_BASE_PIS != 1)
        return;
    ItemTributos& item = c.item;
    const EmpresaPisCofins& empresa = c.entrada.editor.empresa;
    const bool doItem = item.POSSUI_EXCECAO_BASE_PIS_COFINS == 1;
    const int icmsPis = doItem ? item.DEDUZ_ICMS_BASE_PIS : empresa.DEDUZ_ICMS_PIS;
    const int icmsCofins = doItem ? item.DEDUZ_ICMS_BASE_COFINS : empresa.DEDUZ_ICMS_COFINS;
    const int fecpPis = doItem ? item.DEDUZ_FECP_BASE_PIS : empresa.DEDUZ_FECP_BASE_PIS;
    const int fecpCofins = doItem ? item.DEDUZ_FECP_BASE_COFINS : empresa.DEDUZ_FECP_BASE_COFINS;
    auto base = [&](int icms, int fecp) {
        return valorAjustado - (icms == 1 ? item.VALOR_ICMS_DESTACADO_NFE : Currency()) -
               (fecp == 1 ? item.DIFAL_VALOR_COMBATE_POBREZA : Currency());
    };
    item.BASE_CALCULO_PIS = base(icmsPis, fecpPis);
    item.BASE_CALCULO_COFINS = base(icmsCofins, fecpCofins);
}

} // namespace torka::purchasing::taxes
