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

double TotalDevolucao(const QString& ramoAtividade, const QString& unidade, double quantidade, double peso,
                      double valorUnitario)
{
    const bool porPeso = ramoAtividade == QLatin1String("FRIG") && unidade == QLatin1String("KG") && peso > 0;
    return taxes::RedondaValores(valorUnitario * (porPeso ? peso : quantidade), 2);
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
        item.ALIQUOTA_ICMS_NFE = item.REDUCAO_BASE_ICMS = item.VALOR_ICMS_NFE = 0;
    }
    const bool st = s.substituicao == 1;
    item.SUBSTITUICAO_TRIBUTARIA = st ? 1 : 0;
    for (Controle c : {Controle::BaseIcmsSt, Controle::AliquotaReducaoIcmsSt, Controle::AliquotaIcmsSt, Controle::ValorIcmsSt})
        tela.Habilita(c, st, Cor::BordaInativa);
    if (!st)
        item.BASE_CALCULO_ICMS_ST = item.ALIQUOTA_ICMS_ST = item.ALIQUOTA_REDUCAO_ICMS_ST = item.VALOR_ICMS_ST = 0;

    item.BASE_CALCULO_IPI = item.VALOR_TOTAL;
    if (s.tipoIpi == 1) {
        item.VALOR_IPI_NFE = item.ALIQUOTA_IPI_NFE * item.BASE_CALCULO_IPI / 100.0;
    } else {
        item.ALIQUOTA_IPI_NFE = item.VALOR_IPI_NFE = 0;
    }
    item.CODIGO_TIPO_TRIBUTACAO_IPI = s.tipoIpi;

    item.BASE_CALCULO_PIS = item.VALOR_TOTAL;
    if (s.tipoPis == 1 || s.tipoPis == 3) {
        item.VALOR_PIS_NFE = item.ALIQUOTA_PERCENTUAL_PIS * item.BASE_CALCULO_PIS / 100.0;
        item.VALOR_COFINS_NFE = item.ALIQUOTA_PERCENTUAL_COFINS * item.BASE_CALCULO_PIS / 100.0;
    } else {
        item.ALIQUOTA_PERCENTUAL_PIS = item.ALIQUOTA_PERCENTUAL_COFINS = item.VALOR_PIS_NFE = item.VALOR_COFINS_NFE = 0;
    }
}

void CalculaDevolucao(ItemDevolucao& item, const NotaDevolucao& nota, ChavesDevolucao chaves, RegrasPisCofins regras)
{
    const double dp = item.DESCONTO_PROMOCIONAL / 100.0, dc = item.DESCONTO_CONCEDIDO / 100.0;
    const double q = BaseQuantidade(item);
    item.VALOR_TOTAL = item.VALOR_UNITARIO * q;

    double s = item.VALOR_TOTAL;
    if (item.VENDA_ORGAO_PUBLICO == 0 && item.ALIQUOTA_ICMS_NFE > 0 && item.REDUCAO_BASE_ICMS > 0)
        s = s - s * item.REDUCAO_BASE_ICMS / 100.0;
    s = s - s * dp;
    s = s + item.VALOR_SEGURO;

    const bool suframaItem = SuframaValida(nota, item.DATA_EMISSAO);
    const bool suframaNota = SuframaValida(nota, nota.dataEmissao);
    if (chaves.ipi && !suframaItem && item.CODIGO_TIPO_TRIBUTACAO_IPI != 1)
        item.VALOR_IPI_NFE = item.ALIQUOTA_IPI_NFE = 0;

    double b = 0, v = 0, r = 0, ib = 0, iv = 0, ra = 0;
    bool referencia = false;
    if (item.ALIQUOTA_ICMS_NFE != 0 && item.VENDA_ORGAO_PUBLICO != 1) {
        r = item.ALIQUOTA_ICMS_NFE;
        b = ib = s;
        v = s * r / 100.0;
        iv = item.ALIQUOTA_IPI_NFE / 100.0 * ib;
        if (PrecoReferencia(nota.ramoAtividade)) {
            b = v = ra = 0;
            referencia = true;
        }
    } else {
        b = s;
        if (nota.beneficioPisCofins == 1)
            b = s - s * item.ALIQUOTA_PERCENTUAL_PIS / 100.0 - item.ALIQUOTA_PERCENTUAL_COFINS / 100.0 * s;
        if (suframaNota)
            b = b - b * item.ALIQUOTA_ICMS_NFE / 100.0;
        ib = b;
        iv = item.ALIQUOTA_IPI_NFE / 100.0 * ib;
        r = v = 0;
    }

    if (referencia) {
        const double liquido = item.VALOR_UNITARIO * q * (1.0 - dp) * (1.0 - dc);
        const double p = item.VALOR_UNITARIO * (1.0 - dp) * (1.0 - dc);
        double j = 0;
        if (item.VALOR_UNITARIO_PAUTA <= p) {
            j = liquido + item.VALOR_SEGURO;
            ib = j;
            item.MODALIDADE_ICMS = 3;
        } else {
            ib = liquido;
            j = item.VALOR_UNITARIO_PAUTA * q + item.VALOR_SEGURO;
            item.MODALIDADE_ICMS = 1;
        }
        iv = item.ALIQUOTA_IPI_NFE / 100.0 * ib;
        ra = item.REDUCAO_BASE_ICMS * j / 100.0;
        b = j - ra;
        if (item.AGREGAR_IPI_ICMS == 1)
            b += iv;
        v = r / 100.0 * b;
    }

    if (chaves.icms) {
        item.ALIQUOTA_ICMS_NFE = r;
        item.BASE_CALCULO_ICMS = b;
        item.VALOR_ICMS_NFE = item.CODIGO_TIPO_TRIBUTACAO_ICMS == 1 ? v : 0;
        item.VALOR_ICMS_NFE = item.VALOR_ICMS_NFE * (1.0 - item.ICMS_DIFERIDO / 100.0);
        item.BASE_ICMS_ISENTAS_OUTRAS = b;
        if (item.VENDA_ORGAO_PUBLICO == 0 && ra > 0)
            item.BASE_REDUCAO = ra;
        item.VALOR_DESCONTO_ICMS_ISENTO =
            item.CODIGO_TIPO_TRIBUTACAO_ICMS == 2 ? item.ALIQUOTA_DESCONTO_ICMS_ISENTO * item.BASE_ICMS_ISENTAS_OUTRAS / 100.0 : 0;
    }
    if (chaves.ipi && !suframaNota) {
        if (item.CODIGO_TIPO_TRIBUTACAO_IPI == 1)
            item.VALOR_IPI_NFE = iv;
        item.BASE_CALCULO_IPI = ib;
    }
    if (chaves.icmsSt && item.SUBSTITUICAO_TRIBUTARIA == 1) {
        const double g = item.VALOR_UNITARIO * q * (1.0 - dp) * (1.0 - dc) + item.VALOR_SEGURO;
        const double k = (g + item.VALOR_FRETE + item.VALOR_IPI_NFE) * (1.0 + item.MARGEM_LUCRO / 100.0) *
                         (1.0 - item.ALIQUOTA_REDUCAO_ICMS_ST / 100.0) * (1.0 - item.ANULACAO_PROPORCIONAL / 100.0);
        if (k > 0 && item.ALIQUOTA_ICMS_ST > 0) {
            item.BASE_CALCULO_ICMS_ST = k;
            // The own ICMS deducted is the rate on the goods less the ST reduction, as this
            // system books it: goods 1.000,00, own reduction 20 %, ICMS 12 %, MVA 40 %, ST 18 %
            // on 1.400,00 gives 252,00 - 120,00 = 132,00. The published rule deducts the own
            // operation's ICMS (96,00 on the reduced base): 156,00.
            item.VALOR_ICMS_ST = item.ALIQUOTA_ICMS_ST / 100.0 * k -
                                 item.ALIQUOTA_ICMS_NFE / 100.0 * (g - g * item.ALIQUOTA_REDUCAO_ICMS_ST / 100.0);
        }
    }
    if (chaves.pis && regras.pis) {
        item.BASE_CALCULO_PIS = nota.deduzIcmsPis == 1 ? b - v : b;
        item.VALOR_PIS_NFE = item.BASE_CALCULO_PIS * item.ALIQUOTA_PERCENTUAL_PIS / 100.0;
    }
    if (chaves.cofins && regras.cofins) {
        item.BASE_CALCULO_COFINS = nota.deduzIcmsCofins == 1 ? b - v : b;
        item.VALOR_COFINS_NFE = item.BASE_CALCULO_COFINS * item.ALIQUOTA_PERCENTUAL_COFINS / 100.0;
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
