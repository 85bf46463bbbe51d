#include "purchasing/invoices/special_items/ItemDevolucao.h"

#include "purchasing/invoices/taxes/Arredondamento.h"

namespace torka::purchasing::special_items {

using taxes::Controle;
using taxes::Cor;

namespace {

double BaseQuantidade(const ItemDevolucao& item)
{
    return item.CODIGO_UNIDADE_MEDIDA == QLatin1String("KG") && item.PESO > 0 ? item.PESO : item.QUANTIDADE;
}

bool PrecoReferencia(const QString& ramo) { return ramo == QLatin1String("FRIG") || ramo == QLatin1String("SOAP"); }

// A SUFRAMA registration whose validity (day) is on or after the date (day).
bool SuframaValida(const NotaDevolucao& nota, const QDate& data)
{
    return !nota.suframa.trimmed().isEmpty() && nota.validadeSuframa.isValid() && data.isValid() && nota.validadeSuframa >= data;
}

} // namespace

Currency TotalDevolucao(const QString& ramoAtividade, const QString& unidade, double quantidade, double peso,
                        Currency valorUnitario)
{
    const bool porPeso = ramoAtividade == QLatin1String("FRIG") && unidade == QLatin1String("KG") && peso > 0;
    return taxes::Fracao(valorUnitario, porPeso ? peso : quantidade, 1, 2, taxes::Modo::Par);
}

void RegraCstDevolucao(ItemDevolucao& item, const SituacoesDevolucao& s, taxes::EstadoTela& tela)
{
    item.CODIGO_TIPO_TRIBUTACAO_ICMS = s.tipoIcms;
    tela.Habilita(Controle::IcmsDiferido, s.diferimento == 1, Cor::Menu);
    if (s.diferimento != 1)
        item.ICMS_DIFERIDO = 0;
    if (s.tipoIcms == 1) {
        tela.Habilita(Controle::ReducaoIcms, s.tipoReducao != 0, Cor::BordaInativa);
        if (s.tipoReducao == 0)
            item.REDUCAO_BASE_ICMS = 0;
        tela.Habilita(Controle::BaseIcms, true);
    } else {
        tela.Habilita(Controle::ReducaoIcms, false, Cor::BordaInativa);
        item.ALIQUOTA_ICMS_NFE = item.REDUCAO_BASE_ICMS = 0;
        item.VALOR_ICMS_NFE = {};
    }
    const bool st = s.substituicao == 1;
    item.SUBSTITUICAO_TRIBUTARIA = st ? 1 : 0;
    for (Controle c : {Controle::BaseIcmsSt, Controle::AliquotaReducaoIcmsSt, Controle::AliquotaIcmsSt, Controle::ValorIcmsSt})
        tela.Habilita(c, st, Cor::BordaInativa);
    if (!st) {
        item.ALIQUOTA_ICMS_ST = item.ALIQUOTA_REDUCAO_ICMS_ST = 0;
        item.BASE_CALCULO_ICMS_ST = item.VALOR_ICMS_ST = {};
    }

    item.BASE_CALCULO_IPI = item.VALOR_TOTAL;
    if (s.tipoIpi == 1) {
        item.VALOR_IPI_NFE = taxes::Percentual(item.BASE_CALCULO_IPI, item.ALIQUOTA_IPI_NFE);
    } else {
        item.ALIQUOTA_IPI_NFE = 0;
        item.VALOR_IPI_NFE = {};
    }
    item.CODIGO_TIPO_TRIBUTACAO_IPI = s.tipoIpi;

    item.BASE_CALCULO_PIS = item.VALOR_TOTAL;
    if (s.tipoPis == 1 || s.tipoPis == 3) {
        item.VALOR_PIS_NFE = taxes::Percentual(item.BASE_CALCULO_PIS, item.ALIQUOTA_PERCENTUAL_PIS);
        item.VALOR_COFINS_NFE = taxes::Percentual(item.BASE_CALCULO_PIS, item.ALIQUOTA_PERCENTUAL_COFINS);
    } else {
        item.ALIQUOTA_PERCENTUAL_PIS = item.ALIQUOTA_PERCENTUAL_COFINS = 0;
        item.VALOR_PIS_NFE = item.VALOR_COFINS_NFE = {};
    }
}

// Each amount below is worked out once on the exact figures (amount x rates) and kept at the
// currency's four places; the computation names no other rounding.
void CalculaDevolucao(ItemDevolucao& item, const NotaDevolucao& nota, ChavesDevolucao chaves, RegrasPisCofins regras)
{
    using taxes::Fracao;
    using taxes::Percentual;
    const Currency zero;
    const double dp = item.DESCONTO_PROMOCIONAL, dc = item.DESCONTO_CONCEDIDO;  // percentages
    const double q = BaseQuantidade(item);
    item.VALOR_TOTAL = Fracao(item.VALOR_UNITARIO, q, 1);

    // s = VALOR_TOTAL less its reduction, less the promotional discount, plus the insurance.
    const bool reduz = item.VENDA_ORGAO_PUBLICO == 0 && item.ALIQUOTA_ICMS_NFE > 0 && item.REDUCAO_BASE_ICMS > 0;
    const Currency s = Fracao(item.VALOR_TOTAL, (reduz ? 100 - item.REDUCAO_BASE_ICMS : 100) * (100 - dp), 10000) + item.VALOR_SEGURO;

    const bool suframaItem = SuframaValida(nota, item.DATA_EMISSAO);
    const bool suframaNota = SuframaValida(nota, nota.dataEmissao);
    if (chaves.ipi && !suframaItem && item.CODIGO_TIPO_TRIBUTACAO_IPI != 1) {
        item.VALOR_IPI_NFE = {};
        item.ALIQUOTA_IPI_NFE = 0;
    }

    Currency b, v, ib, iv, ra;
    double r = 0;
    bool referencia = false;
    if (item.ALIQUOTA_ICMS_NFE != 0 && item.VENDA_ORGAO_PUBLICO != 1) {
        r = item.ALIQUOTA_ICMS_NFE;
        b = ib = s;
        v = Percentual(s, r);
        iv = Percentual(ib, item.ALIQUOTA_IPI_NFE);
        if (PrecoReferencia(nota.ramoAtividade)) {
            b = v = ra = {};
            referencia = true;
        }
    } else {
        b = s;
        if (nota.beneficioPisCofins == 1)
            b = Fracao(s, 100 - item.ALIQUOTA_PERCENTUAL_PIS - item.ALIQUOTA_PERCENTUAL_COFINS, 100);
        if (suframaNota)
            b = b - Percentual(b, item.ALIQUOTA_ICMS_NFE);
        ib = b;
        iv = Percentual(ib, item.ALIQUOTA_IPI_NFE);
        r = 0;
        v = {};
    }

    // The goods net of both discounts: VALOR_UNITARIO x q x (1 - dp) x (1 - dc).
    const double liquidoFator = (100 - dp) * (100 - dc);
    const Currency liquido = Fracao(item.VALOR_UNITARIO, q * liquidoFator, 10000);
    if (referencia) {
        const Currency p = Fracao(item.VALOR_UNITARIO, liquidoFator, 10000);
        Currency j;
        if (item.VALOR_UNITARIO_PAUTA <= p) {
            j = liquido + item.VALOR_SEGURO;
            ib = j;
            item.MODALIDADE_ICMS = 3;
        } else {
            ib = liquido;
            j = Fracao(item.VALOR_UNITARIO_PAUTA, q, 1) + item.VALOR_SEGURO;
            item.MODALIDADE_ICMS = 1;
        }
        iv = Percentual(ib, item.ALIQUOTA_IPI_NFE);
        ra = Percentual(j, item.REDUCAO_BASE_ICMS);
        b = j - ra;
        if (item.AGREGAR_IPI_ICMS == 1)
            b += iv;
        v = Percentual(b, r);
    }

    if (chaves.icms) {
        item.ALIQUOTA_ICMS_NFE = r;
        item.BASE_CALCULO_ICMS = b;
        const Currency icms = item.CODIGO_TIPO_TRIBUTACAO_ICMS == 1 ? v : zero;
        item.VALOR_ICMS_NFE = Fracao(icms, 100 - item.ICMS_DIFERIDO, 100);
        item.BASE_ICMS_ISENTAS_OUTRAS = b;
        if (item.VENDA_ORGAO_PUBLICO == 0 && ra > zero)
            item.BASE_REDUCAO = ra;
        item.VALOR_DESCONTO_ICMS_ISENTO =
            item.CODIGO_TIPO_TRIBUTACAO_ICMS == 2 ? Percentual(item.BASE_ICMS_ISENTAS_OUTRAS, item.ALIQUOTA_DESCONTO_ICMS_ISENTO) : zero;
    }
    if (chaves.ipi && !suframaNota) {
        if (item.CODIGO_TIPO_TRIBUTACAO_IPI == 1)
            item.VALOR_IPI_NFE = iv;
        item.BASE_CALCULO_IPI = ib;
    }
    if (chaves.icmsSt && item.SUBSTITUICAO_TRIBUTARIA == 1) {
        const Currency g = liquido + item.VALOR_SEGURO;
        // (g + freight + IPI) x (1 + MVA) x (1 - ST reduction) x (1 - proportional annulment).
        const Currency k = Fracao(g + item.VALOR_FRETE + item.VALOR_IPI_NFE,
                                  (100 + item.MARGEM_LUCRO) * (100 - item.ALIQUOTA_REDUCAO_ICMS_ST) * (100 - item.ANULACAO_PROPORCIONAL),
                                  1000000);
        if (k > zero && item.ALIQUOTA_ICMS_ST > 0) {
            item.BASE_CALCULO_ICMS_ST = k;
            // The own ICMS deducted is the rate on the goods less the ST reduction, as this
            // system books it: goods 1.000,00, own reduction 20 %, ICMS 12 %, MVA 40 %, ST 18 %
            // on 1.400,00 gives 252,00 - 120,00 = 132,00. The published rule deducts the own
            // operation's ICMS (96,00 on the reduced base): 156,00.
            item.VALOR_ICMS_ST = Percentual(k, item.ALIQUOTA_ICMS_ST) -
                                 Fracao(g, item.ALIQUOTA_ICMS_NFE * (100 - item.ALIQUOTA_REDUCAO_ICMS_ST), 10000);
        }
    }
    if (chaves.pis && regras.pis) {
        item.BASE_CALCULO_PIS = nota.deduzIcmsPis == 1 ? b - v : b;
        item.VALOR_PIS_NFE = Percentual(item.BASE_CALCULO_PIS, item.ALIQUOTA_PERCENTUAL_PIS);
    }
    if (chaves.cofins && regras.cofins) {
        item.BASE_CALCULO_COFINS = nota.deduzIcmsCofins == 1 ? b - v : b;
        item.VALOR_COFINS_NFE = Percentual(item.BASE_CALCULO_COFINS, item.ALIQUOTA_PERCENTUAL_COFINS);
    }
}

AnterioresDevolucao AnterioresDoItem(const ItemDevolucao& item, const QString& cfop, const QString& situacaoIcms,
                                     const QString& situacaoIpi)
{
    AnterioresDevolucao a;
    a.quantidade = item.QUANTIDADE;
    a.peso = item.PESO;
    a.aliquota = item.ALIQUOTA_ICMS_NFE;
    a.reducao = item.REDUCAO_BASE_ICMS;
    a.base = item.BASE_CALCULO_ICMS;
    a.cfop = cfop;
    a.situacao = situacaoIcms;
    a.situacaoIpi = situacaoIpi;
    a.aliquotaIpi = item.ALIQUOTA_IPI_NFE;
    a.aliquotaSt = item.ALIQUOTA_ICMS_ST;
    a.reducaoSt = item.ALIQUOTA_REDUCAO_ICMS_ST;
    a.seguro = item.VALOR_SEGURO;
    a.frete = item.VALOR_FRETE;
    return a;
}

} // namespace torka::purchasing::special_items
