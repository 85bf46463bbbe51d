#include "purchasing/invoices/taxes/VerificaSituacao.h"

#include "purchasing/invoices/taxes/Arredondamento.h"
#include "purchasing/invoices/taxes/Desoneracao.h"
#include "purchasing/invoices/taxes/Difal.h"
#include "purchasing/invoices/taxes/Monofasico.h"

#include <string_view>
#include "purchasing/invoices/taxes/PisCofins.h"

namespace torka::purchasing::taxes {

namespace {

// The code of transfers and special regimes, whose rate stays open untaxed.
constexpr std::string_view CodigoTransferencia = "090";

bool TransferenciaOuRegime(const ContextoEditor& editor)
{
    return editor.vnotaTransferenciaICMS == 1 || editor.V_PossuiRegimeEspecial == 1;
}

// Goods bought for use and consumption or for fixed assets (and their transfers): their IPI is
// part of the ICMS base (Constitution art. 155 para. 2 XI, LC 87/96 art. 13 para. 2), and so of
// the DIFAL base, which starts from it.
bool IpiNaBaseIcms(std::string_view cfop)
{
    constexpr std::string_view Usos[] = {"1406", "2406", "1407", "2407", "1551", "2551", "3551", "1552", "2552",
                                         "1556", "2556", "3556", "1557", "2557"};
    for (std::string_view u : Usos)
        if (cfop == u)
            return true;
    return false;
}

// The ICMS base: on the list price when the item's modality says so, else on the
// merchandise with the reduction taken on the total (IPI and ST included).
double BaseIcmsRecalculada(const ItemTributos& item, double pauta, const Rateio& r)
{
    const double ipi = IpiNaBaseIcms(item.CODIGO_NATUREZA_OPERACAO) ? item.VALOR_IPI_NFE : 0;
    if (item.MODALIDADE_ICMS == 1 && pauta > 0) {
        const double ajustado = pauta + r.despesas - r.desconto + ipi;
        return ajustado - item.REDUCAO_ICMS * ajustado / 100;
    }
    // The reduction is taken on the item total (IPI and ST included), as this system has always
    // booked it: merchandise 1.000,00, total 1.100,00, reduction 10 % gives 890,00. The published
    // rule reduces the base by its own percentage (900,00; 990,00 where IPI enters the base, and
    // ICMS-ST never enters the own-ICMS base). See docs/ARCHITECTURE.md, "Purchase-invoice taxes".
    return (item.VALOR_MERCADORIA + r.despesas - r.desconto + ipi) -
           item.REDUCAO_ICMS * (item.VALOR_TOTAL + r.despesas - r.desconto) / 100;
}

double ValorIcms(const ItemTributos& item)
{
    return item.ICMS * item.BASE_CALCULO_ICMS / 100 * (1 - item.ICMS_DIFERIDO / 100);
}

void GruposSt(Calculo& c)
{
    ItemTributos& item = c.item;
    EstadoTela& tela = c.tela;
    const bool aproveita = c.entrada.situacoes.icms.SUBSTITUICAO_TRIBUTARIA == 1;
    for (Controle controle : {Controle::GrupoStAproveitamento, Controle::BaseIcmsSt, Controle::AliquotaReducaoIcmsSt,
                              Controle::AliquotaIcmsSt, Controle::ValorIcmsSt, Controle::AnulacaoProporcional})
        tela.Habilita(controle, aproveita);
    if (aproveita) {
        for (Controle controle : {Controle::GrupoStRetido, Controle::FormatoStRetido, Controle::BaseIcmsStRetido,
                                  Controle::AliquotaIcmsStRetido, Controle::AliquotaRedIcmsStRetido,
                                  Controle::ValorIcmsStRetido})
            tela.Habilita(controle, false);
        item.FORMATO_ICMS_ST_RETIDO = 0;
        item.BASE_CALCULO_ICMS_ST_RETIDO = 0;
        item.ALIQUOTA_ICMS_ST_RETIDO = 0;
        item.ALIQUOTA_RED_ICMS_ST_RETIDO = 0;
        return;
    }
    item.BASE_CALCULO_ICMS_ST = 0;
    item.ALIQUOTA_ICMS_ST = 0;
    item.ALIQUOTA_REDUCAO_ICMS_ST = 0;
    item.ANULACAO_PROPORCIONAL = 0;
    tela.Habilita(Controle::GrupoStRetido, true);
    tela.Habilita(Controle::FormatoStRetido, true);
    tela.Habilita(Controle::ValorIcmsStRetido, true);
    const int formato = item.FORMATO_ICMS_ST_RETIDO;
    const bool abertos = formato == 1 || formato == 2;
    for (Controle controle : {Controle::BaseIcmsStRetido, Controle::AliquotaIcmsStRetido,
                              Controle::AliquotaRedIcmsStRetido})
        tela.Habilita(controle, abertos);
    if (abertos) {
        tela.valorStRetido = VinculoValorSt::ValorIcmsStRetido;
        if (formato == 1 && item.VALOR_ICMS_ST_RETIDO == 0)
            item.VALOR_ICMS_ST = 0;
    } else {
        tela.Habilita(Controle::ValorIcmsStRetido, false);
    }
}

void CaixasCredito(Calculo& c)
{
    const ItemTributos& item = c.item;
    c.tela.MarcaSo(Caixa::CreditaIcms, item.CREDITA_ICMS == 1);
    c.tela.MarcaSo(Caixa::CreditaIcmsSt, item.CREDITA_ICMS_ST == 1);
    c.tela.MarcaSo(Caixa::CreditaIpi, item.CREDITA_IPI == 1);
    c.tela.MarcaSo(Caixa::CreditaPis, item.CREDITA_PIS == 1);
    c.tela.MarcaSo(Caixa::CreditaCofins, item.CREDITA_COFINS == 1);
}

} // namespace

Recusa RateiaCabecalho(const CabecalhoNota& cab, double vm, Rateio& rateio)
{
    rateio = {};
    const double totalComServicos = cab.TOTAL_PRODUTOS + cab.VALOR_SERVICO;
    if (cab.DESCONTOS > 0) {
        if (totalComServicos == 0)
            return {"TOTAL_PRODUTOS + VALOR_SERVICO", "o rateio de DESCONTOS"};
        rateio.desconto = cab.DESCONTOS * (vm * 100 / totalComServicos) / 100;
    }
    if (cab.DESPESAS_ACESSORIAS > 0) {
        if (totalComServicos == 0)
            return {"TOTAL_PRODUTOS + VALOR_SERVICO", "o rateio de DESPESAS_ACESSORIAS"};
        rateio.despesas = cab.DESPESAS_ACESSORIAS * (vm * 100 / totalComServicos) / 100;
    }
    if (cab.FRETE > 0) {
        if (cab.TOTAL_PRODUTOS == 0)
            return {"TOTAL_PRODUTOS", "o rateio de FRETE"};
        rateio.despesas += cab.FRETE * (vm * 100 / cab.TOTAL_PRODUTOS) / 100;
    }
    return {};
}

Recusa VerificaSituacaoEm(Calculo& c, const Atualizacoes& a)
{
    ItemTributos& item = c.item;
    const EntradaTributos& e = c.entrada;
    const SituacaoIcms& icms = e.situacoes.icms;
    EstadoTela& tela = c.tela;

    const bool monofasico = CodigoMonofasico(item.CODIGO_SITUACAO_TRIBUTARIA, icms);

    // The differential percentage is always computed; the internal rate is typed
    // only for CFOPs of natureza type "FE".
    tela.Habilita(Controle::DiferencialAliquota, false, Cor::BordaInativa);
    if (!item.CODIGO_NATUREZA_OPERACAO.empty())
        tela.Habilita(Controle::AliquotaIcmsInterno, e.editor.tipoNaturezaCfop == "FE", Cor::BordaInativa);

    const double pauta = item.VALOR_UNITARIO_PAUTA > 0
                             ? Redonda(item.VALOR_UNITARIO_PAUTA * item.QUANTIDADE_CONVERSAO, 2)
                             : 0.0;

    // HabilitaDiferimento: the deferral is open only for codes that defer.
    tela.Habilita(Controle::IcmsDiferido, icms.DIFERIMENTO == 1);
    if (icms.DIFERIMENTO != 1)
        item.ICMS_DIFERIDO = 0;

    Rateio r;
    if (Recusa recusa = RateiaCabecalho(e.cabecalho, item.VALOR_MERCADORIA, r))
        return recusa;
    const double ajustado = item.VALOR_MERCADORIA + r.despesas - r.desconto;  // A

    const bool recalculaBase = item.BASE_CALCULO_ICMS == 0 || a.base;
    if (icms.CODIGO_TIPO_TRIBUTACAO == 1) {
        tela.Habilita(Controle::ReducaoIcms, icms.CODIGO_TIPO_REDUCAO != 0);
        if (icms.CODIGO_TIPO_REDUCAO == 0)
            item.REDUCAO_ICMS = 0;
        if (!monofasico) {
            if (recalculaBase)
                item.BASE_CALCULO_ICMS = BaseIcmsRecalculada(item, pauta, r);
            if (a.valorImposto)
                item.VALOR_ICMS_NFE = ValorIcms(item);
        }
    } else {
        tela.Habilita(Controle::ReducaoIcms, false);
        const bool aberto = TransferenciaOuRegime(e.editor) && item.CODIGO_SITUACAO_TRIBUTARIA == CodigoTransferencia;
        if (aberto) {
            item.ICMS = e.editor.aliquotaDigitada;
            tela.Habilita(Controle::BaseIcms, true);
            tela.Habilita(Controle::AliquotaIcms, true);
        } else {
            item.ICMS = 0;
        }
        item.REDUCAO_ICMS = 0;
        if (!monofasico) {
            if (recalculaBase)
                item.BASE_CALCULO_ICMS = BaseIcmsRecalculada(item, pauta, r);
            if (!aberto)
                item.VALOR_ICMS_NFE = 0;
            if (a.valorImposto && TransferenciaOuRegime(e.editor))
                item.VALOR_ICMS_NFE = ValorIcms(item);
        }
    }
    if (Recusa recusa = VerificaDiferencialAliquota(c))
        return recusa;

    // IPI
    if (e.situacoes.ipi.CODIGO_TIPO_TRIBUTACAO == 1) {
        if (a.baseIpi)
            item.BASE_CALCULO_IPI = ajustado;
        if (a.valorIpi)
            item.VALOR_IPI_NFE = item.IPI * item.BASE_CALCULO_IPI / 100;
    } else {
        item.IPI = 0;
        if (a.baseIpi)
            item.BASE_CALCULO_IPI = item.VALOR_IPI + ajustado;
        if (a.valorIpi)
            item.VALOR_IPI_NFE = 0;
    }

    GruposSt(c);

    if (a.basePisCofins) {
        item.BASE_CALCULO_PIS = ajustado;
        item.BASE_CALCULO_COFINS = item.BASE_CALCULO_PIS;
    }
    if (item.VALOR_ICMS_DESTACADO_NFE > 0)
        CalculaBasePisCofinsLiminar(c, ajustado);
    const int tipoPisCofins = e.situacoes.pisCofins.CODIGO_TIPO_TRIBUTACAO;
    if (tipoPisCofins == 1 || tipoPisCofins == 3) {
        if (a.valorPis)
            item.VALOR_PIS_NFE = item.ALIQUOTA_PERCENTUAL_PIS * item.BASE_CALCULO_PIS / 100;
        if (a.valorCofins)
            item.VALOR_COFINS_NFE = item.ALIQUOTA_PERCENTUAL_COFINS * item.BASE_CALCULO_COFINS / 100;
    }

    if (a.baseIss)
        item.BASE_CALCULO_ISS = ajustado;
    if (a.valorIss)
        item.VALOR_ISS = item.ALIQUOTA_ISS * item.BASE_CALCULO_ISS / 100;

    CaixasCredito(c);

    if (a.valorDesoneracao && e.editor.V_PossuiRegimeEspecial == 1 && e.editor.emEdicao)
        DivideDesoneracaoRegimeEspecial(c);

    if (monofasico)
        return CalculaIcmsMonofasico(c, e.editor.quantidadeTributavel);
    return {};
}

ResultadoTributos VerificaSituacao(const EntradaTributos& entrada, const Atualizacoes& atualiza)
{
    return Executa(entrada, [&](Calculo& c) { return VerificaSituacaoEm(c, atualiza); });
}

Atualizacoes AtualizacoesSaidaIva(SaidaIva saida, bool mudou, bool codigoAntigoVazio)
{
    Atualizacoes a;
    switch (saida) {
    case SaidaIva::Rubro: a.valorImposto = a.base = mudou && !codigoAntigoVazio; break;
    case SaidaIva::Base: a.valorImposto = mudou; break;
    case SaidaIva::Aliquota: a.valorImposto = a.base = mudou; break;
    }
    return a;
}

void SaidaValorSt(ItemTributos& item)
{
    if (item.FORMATO_ICMS_ST_RETIDO == 1 || item.FORMATO_ICMS_ST_RETIDO == 2)
        item.VALOR_ICMS_ST = item.VALOR_ICMS_ST_RETIDO;
}

void HabilitaIcmsDestacado(Calculo& c, int tipoTributacao)
{
    const bool aberto =
        tipoTributacao != 1 && !CodigoMonofasico(c.item.CODIGO_SITUACAO_TRIBUTARIA, c.entrada.situacoes.icms);
    c.tela.Habilita(Controle::IcmsDestacado, aberto);
    c.tela.campos[static_cast<int>(Controle::IcmsDestacado)].somenteLeitura = !aberto;
}

QString MensagemRecusa(const Recusa& recusa)
{
    if (!recusa)
        return {};
    return QStringLiteral("Não é possível calcular %1: o valor de %2 torna o divisor zero ou negativo. "
                          "Por favor verifique!")
        .arg(QString::fromUtf8(recusa.calculo), QString::fromUtf8(recusa.campo));
}

} // namespace torka::purchasing::taxes
