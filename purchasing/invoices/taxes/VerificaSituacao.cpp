#include "purchasing/invoices/taxes/VerificaSituacao.h"

#include "purchasing/invoices/taxes/Arredondamento.h"
#include "purchasing/invoices/taxes/Desoneracao.h"
#include "purchasing/invoices/taxes/Difal.h"
#include "purchasing/invoices/taxes/Monofasico.h"
#include "purchasing/invoices/taxes/RegrasPisCofins.h"

#include <string_view>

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
Currency BaseIcmsRecalculada(const ItemTributos& item, Currency pauta, const Rateio& r)
{
    const Currency ipi = IpiNaBaseIcms(item.CODIGO_NATUREZA_OPERACAO) ? item.VALOR_IPI_NFE : Currency();
    if (item.MODALIDADE_ICMS == 1 && pauta > Currency()) {
        const Currency ajustado = pauta + r.despesas - r.desconto + ipi;
        return ajustado - Percentual(ajustado, item.REDUCAO_ICMS);
    }
    // The reduction is taken on the item total (IPI and ST included), as this system has always
    // booked it: merchandise 1.000,00, total 1.100,00, reduction 10 % gives 890,00. The published
    // rule reduces the base by its own percentage (900,00; 990,00 where IPI enters the base, and
    // ICMS-ST never enters the own-ICMS base). See docs/ARCHITECTURE.md, "Purchase-invoice taxes".
    return (item.VALOR_MERCADORIA + r.despesas - r.desconto + ipi) -
           Percentual(item.VALOR_TOTAL + r.despesas - r.desconto, item.REDUCAO_ICMS);
}

// ICMS x BASE / 100 x (1 - ICMS_DIFERIDO / 100), one rounding to the currency's places.
Currency ValorIcms(const ItemTributos& item)
{
    return Fracao(item.BASE_CALCULO_ICMS, item.ICMS * (100 - item.ICMS_DIFERIDO), 10000);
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
        item.BASE_CALCULO_ICMS_ST_RETIDO = {};
        item.ALIQUOTA_ICMS_ST_RETIDO = 0;
        item.ALIQUOTA_RED_ICMS_ST_RETIDO = 0;
        return;
    }
    item.BASE_CALCULO_ICMS_ST = {};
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
        if (formato == 1 && item.VALOR_ICMS_ST_RETIDO == Currency())
            item.VALOR_ICMS_ST = {};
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

Recusa RateiaCabecalho(const CabecalhoNota& cab, Currency vm, Rateio& rateio)
{
    rateio = {};
    const Currency zero;
    const Currency totalComServicos = cab.TOTAL_PRODUTOS + cab.VALOR_SERVICO;
    // amount x (vm x 100 / total) / 100: the item's share, worked out once.
    if (cab.DESCONTOS > zero) {
        if (totalComServicos == zero)
            return {"TOTAL_PRODUTOS + VALOR_SERVICO", "o rateio de DESCONTOS"};
        rateio.desconto = Proporcao(cab.DESCONTOS, vm, totalComServicos);
    }
    if (cab.DESPESAS_ACESSORIAS > zero) {
        if (totalComServicos == zero)
            return {"TOTAL_PRODUTOS + VALOR_SERVICO", "o rateio de DESPESAS_ACESSORIAS"};
        rateio.despesas = Proporcao(cab.DESPESAS_ACESSORIAS, vm, totalComServicos);
    }
    if (cab.FRETE > zero) {
        if (cab.TOTAL_PRODUTOS == zero)
            return {"TOTAL_PRODUTOS", "o rateio de FRETE"};
        rateio.despesas += Proporcao(cab.FRETE, vm, cab.TOTAL_PRODUTOS);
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

    const Currency pauta = item.VALOR_UNITARIO_PAUTA > Currency()
                               ? Fracao(item.VALOR_UNITARIO_PAUTA, item.QUANTIDADE_CONVERSAO, 1, 2)
                               : Currency();

    // HabilitaDiferimento: the deferral is open only for codes that defer.
    tela.Habilita(Controle::IcmsDiferido, icms.DIFERIMENTO == 1);
    if (icms.DIFERIMENTO != 1)
        item.ICMS_DIFERIDO = 0;

    Rateio r;
    if (Recusa recusa = RateiaCabecalho(e.cabecalho, item.VALOR_MERCADORIA, r))
        return recusa;
    const Currency ajustado = item.VALOR_MERCADORIA + r.despesas - r.desconto;  // A

    const bool recalculaBase = item.BASE_CALCULO_ICMS == Currency() || a.base;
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
                item.VALOR_ICMS_NFE = {};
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
            item.VALOR_IPI_NFE = Percentual(item.BASE_CALCULO_IPI, item.IPI);
    } else {
        item.IPI = 0;
        if (a.baseIpi)
            item.BASE_CALCULO_IPI = item.VALOR_IPI + ajustado;
        if (a.valorIpi)
            item.VALOR_IPI_NFE = {};
    }

    GruposSt(c);

    if (a.basePisCofins) {
        item.BASE_CALCULO_PIS = ajustado;
        item.BASE_CALCULO_COFINS = item.BASE_CALCULO_PIS;
    }
    if (item.VALOR_ICMS_DESTACADO_NFE > Currency())
        CalculaBasePisCofinsLiminar(c, ajustado);
    const int tipoPisCofins = e.situacoes.pisCofins.CODIGO_TIPO_TRIBUTACAO;
    if (tipoPisCofins == 1 || tipoPisCofins == 3) {
        if (a.valorPis)
            item.VALOR_PIS_NFE = Percentual(item.BASE_CALCULO_PIS, item.ALIQUOTA_PERCENTUAL_PIS);
        if (a.valorCofins)
            item.VALOR_COFINS_NFE = Percentual(item.BASE_CALCULO_COFINS, item.ALIQUOTA_PERCENTUAL_COFINS);
    }

    if (a.baseIss)
        item.BASE_CALCULO_ISS = ajustado;
    if (a.valorIss)
        item.VALOR_ISS = Percentual(item.BASE_CALCULO_ISS, item.ALIQUOTA_ISS);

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
