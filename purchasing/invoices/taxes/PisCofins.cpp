#include "purchasing/invoices/taxes/PisCofins.h"

#include "purchasing/invoices/taxes/CaixasLiberacao.h"
#include "purchasing/invoices/taxes/Monofasico.h"
#include "purchasing/invoices/taxes/VerificaSituacao.h"

namespace torka::purchasing::taxes {

ResultadoTributos SaidaSituacaoPisCofins(const EntradaTributos& entrada, bool codigoMudou,
                                         const std::optional<ClassificacaoPisCofins>& classificacao)
{
    ResultadoTributos resultado{entrada.item, {}, {}};
    Calculo c{resultado.item, entrada, resultado.tela};
    ItemTributos& item = resultado.item;
    if (item.SITUACAO_TRIBUTARIA_PIS.empty())
        return resultado;
    if (codigoMudou) {
        SoltaLiberacao(c, Liberacao::ValorPis);
        SoltaLiberacao(c, Liberacao::ValorCofins);
    }
    auto recalcula = [&] {
        Atualizacoes a;
        a.basePisCofins = codigoMudou;
        a.valorPis = !item.Liberado(Liberacao::ValorPis);
        a.valorCofins = !item.Liberado(Liberacao::ValorCofins);
        return VerificaSituacaoEm(c, a);
    };
    if ((resultado.recusa = recalcula())) {
        resultado.item = entrada.item;
        return resultado;
    }
    if (classificacao) {
        // A known classification brings its rates only with a new code.
        if (!codigoMudou)
            return resultado;
        RegraCaixasCredito(c, classificacao->CODIGO_TIPO_TRIBUTACAO, classificacao->INCIDE_CUSTO_MEDIO);
        item.ALIQUOTA_PERCENTUAL_PIS = classificacao->ALIQUOTA_PIS;
        item.ALIQUOTA_PERCENTUAL_COFINS = classificacao->ALIQUOTA_COFINS;
    } else {
        const SituacaoPisCofins& cst = entrada.situacoes.pisCofins;
        if (!cst.cadastrada)
            return resultado;
        RegraCaixasCredito(c, cst.CODIGO_TIPO_TRIBUTACAO, cst.INCIDE_CUSTO_MEDIO);
        item.POSSUI_EXCECAO_BASE_PIS_COFINS = cst.POSSUI_EXCECAO_BASE_PIS_COFINS;
        item.DEDUZ_ICMS_BASE_PIS = cst.DEDUZ_ICMS_BASE_PIS;
        item.DEDUZ_ICMS_BASE_COFINS = cst.DEDUZ_ICMS_BASE_COFINS;
        item.DEDUZ_FECP_BASE_PIS = cst.DEDUZ_FECP_BASE_PIS;
        item.DEDUZ_FECP_BASE_COFINS = cst.DEDUZ_FECP_BASE_COFINS;
        if (!codigoMudou)
            return resultado;
        const bool naoCumulativo = entrada.editor.empresa.INCIDENCIA_TRIB_PIS_COFINS == 1;
        item.ALIQUOTA_PERCENTUAL_PIS = naoCumulativo ? cst.ALIQ_PIS_NAO_CUMULATIVO : cst.ALIQ_PIS_CUMULATIVO;
        item.ALIQUOTA_PERCENTUAL_COFINS = naoCumulativo ? cst.ALIQ_COFINS_NAO_CUMULATIVO : cst.ALIQ_COFINS_CUMULATIVO;
    }
    if ((resultado.recusa = recalcula()))
        resultado.item = entrada.item;
    return resultado;
}

ResultadoTributos AtualizaIcmsDestacado(const EntradaTributos& entrada, int V_CodigoTipoTributacao)
{
    return Executa(entrada, [&](Calculo& c) {
        ItemTributos& item = c.item;
        if (!entrada.editor.emEdicao || V_CodigoTipoTributacao != 1 ||
            CodigoMonofasico(item.CODIGO_SITUACAO_TRIBUTARIA, entrada.situacoes.icms))
            return Recusa{};
        item.VALOR_ICMS_DESTACADO_NFE = item.VALOR_ICMS_NFE;
        Atualizacoes a;
        a.basePisCofins = entrada.cabecalho.LIMINAR_EXCLUIR_ICMS_BASE_PIS == 1;
        a.valorPis = !item.Liberado(Liberacao::ValorPis);
        a.valorCofins = !item.Liberado(Liberacao::ValorCofins);
        return VerificaSituacaoEm(c, a);
    });
}

} // namespace torka::purchasing::taxes
