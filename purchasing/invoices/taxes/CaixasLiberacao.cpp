#include "purchasing/invoices/taxes/CaixasLiberacao.h"

namespace torka::purchasing::taxes {

namespace {

constexpr const char* DicaBase = "Alterar o valor da base de cálculo";
constexpr const char* DicaImposto = "Alterar o valor do imposto";

constexpr DescricaoLiberacao TabelaLiberacoes[QuantidadeLiberacoes] = {
    {Liberacao::BaseIcms, "TRIBUTACAO_ALTERADA_MANUAL", Controle::BaseIcms, Caixa::LiberaBaseIcms, DicaBase},
    {Liberacao::ValorIcms, "LIBERADO_VALOR_ICMS_NFE", Controle::ValorIcms, Caixa::LiberaValorIcms, DicaImposto},
    {Liberacao::ValorDesoneracao, "LIBERA_VALOR_DESONERACAO", Controle::ValorDesoneracao,
     Caixa::LiberaValorDesoneracao, DicaBase},
    {Liberacao::ValorIpi, "LIBERADO_VALOR_IPI_NFE", Controle::ValorIpi, Caixa::LiberaValorIpi, DicaImposto},
    {Liberacao::ValorPis, "LIBERADO_VALOR_PIS_NFE", Controle::ValorPis, Caixa::LiberaValorPis, DicaImposto},
    {Liberacao::ValorCofins, "LIBERADO_VALOR_COFINS_NFE", Controle::ValorCofins, Caixa::LiberaValorCofins, DicaImposto},
    {Liberacao::ValorIss, "LIBERADO_VALOR_ISS", Controle::ValorIss, Caixa::LiberaValorIss, DicaImposto},
    {Liberacao::BaseDifAliquota, "LIBERA_BASE_DIF_ALIQUOTA", Controle::BaseDifAliquota, Caixa::LiberaBaseDifAliquota,
     "Alterar o valor da base de cálculo diferencial aliquota"},
    {Liberacao::QBCMonoReten, "LIBERA_QBCMONORETEN", Controle::QBCMonoReten, Caixa::LiberaQBCMonoReten, DicaBase},
    {Liberacao::VIcmsMonoReten, "LIBERA_VICMSMONORETEN", Controle::VIcmsMonoReten, Caixa::LiberaVIcmsMonoReten,
     DicaImposto},
    {Liberacao::QBCMonoRet, "LIBERA_QBCMONORET", Controle::QBCMonoRet, Caixa::LiberaQBCMonoRet, DicaBase},
    {Liberacao::VIcmsMonoRet, "LIBERA_VICMSMONORET", Controle::VIcmsMonoRet, Caixa::LiberaVIcmsMonoRet, DicaImposto},
};

} // namespace

std::span<const DescricaoLiberacao> Liberacoes() { return TabelaLiberacoes; }

const DescricaoLiberacao& Descricao(Liberacao liberacao) { return TabelaLiberacoes[static_cast<int>(liberacao)]; }

void SoltaLiberacao(Calculo& c, Liberacao liberacao)
{
    const DescricaoLiberacao& d = Descricao(liberacao);
    c.item.Libera(liberacao, false);
    c.tela.MarcaSo(d.caixa, false);
    c.tela.AplicaLiberacao(d.campo, false);
}

void AbreCaixa(Calculo& c, Liberacao liberacao, bool aberta)
{
    const DescricaoLiberacao& d = Descricao(liberacao);
    if (!aberta)
        c.item.Libera(liberacao, false);
    c.tela.Marca(d.caixa, aberta, c.item.Liberado(liberacao));
    c.tela.AplicaLiberacao(d.campo, c.item.Liberado(liberacao));
}

void AplicaLiberacaoCampo(Calculo& c, Liberacao liberacao)
{
    c.tela.AplicaLiberacao(Descricao(liberacao).campo, c.item.Liberado(liberacao));
}

void AplicaLiberacaoValor(Calculo& c)
{
    AbreCaixa(c, Liberacao::ValorIss, c.item.BASE_CALCULO_ISS > Currency() && c.item.ALIQUOTA_ISS > 0);
}

} // namespace torka::purchasing::taxes
