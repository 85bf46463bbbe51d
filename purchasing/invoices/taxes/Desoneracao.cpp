#include "purchasing/invoices/taxes/Desoneracao.h"

#include "purchasing/invoices/taxes/Arredondamento.h"

namespace torka::purchasing::taxes {

namespace {

enum class Formula : std::uint8_t { F1, F2, F3 };

// What one cell of the method table does.
enum class Acao : std::uint8_t { Mantem, Limpa, F1SemCodigo, F2ComCodigo, F3ComCodigo };

// The three formulas, each worked out once on the exact figures:
// F1 = A / 100 x BASE; F2 = VM / (1 - A/100) x A/100 = VM x A / (100 - A);
// F3 = (1 - A/100 x (1 - R/100)) x VM / (1 - A/100) - VM = VM x A x R / (100 x (100 - A)).
Recusa Valor(const ItemTributos& item, Formula formula, Currency& valor)
{
    const double a = item.ALIQUOTA_DESONERACAO, r = item.REDUCAO_ICMS;
    const Currency vm = item.VALOR_MERCADORIA;
    if (formula == Formula::F1) {
        valor = Percentual(item.BASE_CALCULO_ICMS, a);
        return {};
    }
    // The gross-ups divide by 1 - A / 100.
    if (a == 100)
        return {"ALIQUOTA_DESONERACAO", "o valor da desoneração"};
    if (formula == Formula::F2)
        valor = Fracao(vm, a, 100 - a);
    else
        valor = Fracao(vm, a * r, 100 * (100 - a));
    return {};
}

Recusa Define(ItemTributos& item, Formula formula, const std::string* codigoAjuste, int motivo = 9)
{
    Currency valor;
    if (Recusa recusa = Valor(item, formula, valor))
        return recusa;
    item.VALOR_DESONERACAO = valor;
    if (valor > Currency()) {
        item.MOTIVO_DESONERACAO_ICMS = motivo;
        if (codigoAjuste)
            item.COD_AJUSTE_ICMS_DESONERADO = *codigoAjuste;
    }
    return {};
}

void Limpa(ItemTributos& item)
{
    if (item.VALOR_DESONERACAO > Currency()) {
        item.VALOR_DESONERACAO = {};
        item.MOTIVO_DESONERACAO_ICMS = 0;
        item.COD_AJUSTE_ICMS_DESONERADO.clear();
    }
}

// The method table for a qualifying item.
Acao AcaoDoMetodo(const ItemTributos& item, const ContextoDesoneracao& ctx)
{
    const int t = ctx.V_CodigoTipoTributacao;
    const int res = item.POSSUI_RESOLUCAO_ICMS_SEFAZ;
    // A taxed code with a resolution: deferral (or no reduction type) grosses up
    // the full tax, a reduction type with a reduction grosses up the reduced one.
    auto tributadaComResolucao = [&] {
        if (ctx.V_Diferimento != 0 || ctx.V_CodigoTipoReducao < 1)
            return ctx.V_Diferimento == 1 ? Acao::F2ComCodigo : Acao::Limpa;
        return item.REDUCAO_ICMS > 0 ? Acao::F3ComCodigo : Acao::Limpa;
    };
    if (ctx.metodo == "METODO_M") {
        if (res == 0)
            return Acao::F1SemCodigo;
        return t == 1 ? tributadaComResolucao() : Acao::F2ComCodigo;
    }
    if (res != 1)
        return Acao::Mantem;
    return t == 1 ? tributadaComResolucao() : Acao::F2ComCodigo;
}

} // namespace

IcmsDesonerado CalculaIcmsDesonerado(Currency base, double aliquotaIcms, double aliquotaDesoneracao)
{
    // due = BASE x (1 - D/100) x R/100; relieved = BASE x R/100 - the unrounded due = BASE x R x D / 10000.
    return {Fracao(base, (100 - aliquotaDesoneracao) * aliquotaIcms, 10000, 2, Modo::Par),
            Fracao(base, aliquotaIcms * aliquotaDesoneracao, 10000, 2, Modo::Par)};
}

Recusa CalculaDesoneracao(Calculo& c, const ContextoDesoneracao& ctx)
{
    ItemTributos& item = c.item;
    const CabecalhoNota& cab = c.entrada.cabecalho;
    const std::string& m = ctx.metodo;
    const bool conhecido = m == "METODO_M" || m == "METODO_E" || m == "METODO_H" || m == "METODO_O" || m == "METODO_P";
    // A relief the user typed by hand stays; only a change of its rate releases it.
    if (!conhecido || item.Liberado(Liberacao::ValorDesoneracao))
        return {};
    const std::string codigo =
        !item.COD_AJUSTE_ICMS_DESONERADO.empty() ? item.COD_AJUSTE_ICMS_DESONERADO : ctx.codigoAjusteCategoria;

    if (m == "METODO_M" || m == "METODO_H") {
        const bool suframaValida = !cab.SUFRAMA.empty() && cab.DATA_ENTRADA <= cab.DATA_VALIDADE_SUFRAMA;
        if (suframaValida || cab.ORGAO_PUBLICO == 1)
            return Define(item, Formula::F1, nullptr, cab.ORGAO_PUBLICO == 1 && cab.SUFRAMA.empty() ? 8 : 7);
    }
    if ((m == "METODO_O" || m == "METODO_P") && !cab.SUFRAMA.empty())
        return {};

    const bool qualifica = cab.EXIGE_BENEFICIO_FISCAL_ICMS == 1 && item.ALIQUOTA_DESONERACAO > 0 && ctx.possuiBeneficioIcms;
    if (!qualifica) {
        Limpa(item);
        return {};
    }
    switch (AcaoDoMetodo(item, ctx)) {
    case Acao::Mantem: return {};
    case Acao::Limpa: Limpa(item); return {};
    case Acao::F1SemCodigo: return Define(item, Formula::F1, nullptr);
    case Acao::F2ComCodigo: return Define(item, Formula::F2, &codigo);
    case Acao::F3ComCodigo: return Define(item, Formula::F3, &codigo);
    }
    return {};
}

ResultadoTributos CalculaDesoneracao(const EntradaTributos& entrada, const ContextoDesoneracao& contexto)
{
    return Executa(entrada, [&](Calculo& c) { return CalculaDesoneracao(c, contexto); });
}

void DivideDesoneracaoRegimeEspecial(Calculo& c)
{
    ItemTributos& item = c.item;
    if (item.ALIQUOTA_DESONERACAO > 0) {
        const IcmsDesonerado d = CalculaIcmsDesonerado(item.BASE_CALCULO_ICMS, item.ICMS, item.ALIQUOTA_DESONERACAO);
        item.VALOR_ICMS_NFE = d.devido;
        item.VALOR_DESONERACAO = d.desonerado;
    } else if (item.VALOR_DESONERACAO > Currency()) {
        item.VALOR_DESONERACAO = {};
    }
}

void HabilitaDesoneracao(Calculo& c, int regimeEspecial)
{
    ItemTributos& item = c.item;
    const CabecalhoNota& cab = c.entrada.cabecalho;
    if (cab.SOLICITAR_BOLETIM_OCORRENCIA == 1 &&
        (item.MOTIVO_DESONERACAO_ICMS != 0 || cab.EXIGE_BENEFICIO_FISCAL_ICMS == 1)) {
        c.tela.Habilita(Controle::AliquotaDesoneracao, true);
        c.tela.Habilita(Controle::ValorDesoneracao, item.Liberado(Liberacao::ValorDesoneracao));
    } else {
        c.tela.Habilita(Controle::AliquotaDesoneracao, regimeEspecial == 1);
        c.tela.Habilita(Controle::ValorDesoneracao, regimeEspecial == 1);
    }
    if (cab.SOLICITAR_BOLETIM_OCORRENCIA == 0 && item.MOTIVO_DESONERACAO_ICMS == 0 && regimeEspecial == 0) {
        item.ALIQUOTA_DESONERACAO = 0;
        item.VALOR_DESONERACAO = {};
    }
}

} // namespace torka::purchasing::taxes
