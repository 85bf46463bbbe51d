#include "purchasing/invoices/taxes/Liberacoes.h"

#include "purchasing/invoices/taxes/Difal.h"
#include "purchasing/invoices/taxes/Monofasico.h"
#include "purchasing/invoices/taxes/RegrasPisCofins.h"
#include "purchasing/invoices/taxes/Validacoes.h"
#include "purchasing/invoices/taxes/VerificaSituacao.h"

namespace torka::purchasing::taxes {

namespace {

using L = Liberacao;
constexpr L SoltasIcms[] = {L::ValorIcms};
constexpr L SoltasQuantidade[] = {L::BaseIcms, L::ValorIcms, L::ValorIpi, L::ValorCofins, L::ValorPis, L::ValorIss};
constexpr L SoltasIpi[] = {L::ValorIpi};
constexpr L SoltasPisCofins[] = {L::ValorPis, L::ValorCofins};
constexpr L SoltasPis[] = {L::ValorPis};
constexpr L SoltasCofins[] = {L::ValorCofins};
constexpr L SoltasIss[] = {L::ValorIss};
constexpr L SoltasDesoneracao[] = {L::ValorDesoneracao};

// The flags each exit passes to the recalculation (a value flag is the negation
// of its box, read after the release).
Atualizacoes FlagsDaSaida(CampoEditado campo, bool mudou, const ItemTributos& item)
{
    Atualizacoes a;
    auto livre = [&](Liberacao l) { return !item.Liberado(l); };
    switch (campo) {
    case CampoEditado::ReducaoIcms: a.base = livre(L::BaseIcms); [[fallthrough]];
    case CampoEditado::AliquotaIcms: a.valorImposto = livre(L::ValorIcms); break;
    case CampoEditado::QuantidadeCaixa:
        a.pergunta = true;
        a.base = livre(L::BaseIcms);
        a.valorImposto = livre(L::ValorIcms);
        a.baseIpi = true;
        a.valorIpi = livre(L::ValorIpi);
        a.basePisCofins = true;
        a.baseIss = true;
        a.valorPis = livre(L::ValorPis);
        a.valorCofins = livre(L::ValorCofins);
        a.valorIss = livre(L::ValorIss);
        break;
    case CampoEditado::CodigoIpi: a.baseIpi = mudou; [[fallthrough]];
    case CampoEditado::AliquotaIpi:
    case CampoEditado::BaseIpi: a.valorIpi = livre(L::ValorIpi); break;
    case CampoEditado::BasePis: a.valorCofins = livre(L::ValorCofins); [[fallthrough]];
    case CampoEditado::AliquotaPis: a.valorPis = livre(L::ValorPis); break;
    case CampoEditado::AliquotaCofins: a.valorCofins = livre(L::ValorCofins); break;
    case CampoEditado::BaseIss:
    case CampoEditado::AliquotaIss: a.valorIss = livre(L::ValorIss); break;
    case CampoEditado::CodigoPisCofins:
    case CampoEditado::AliquotaDesoneracao: break;
    }
    return a;
}

bool Recalcula(CampoEditado campo, bool mudou)
{
    switch (campo) {
    case CampoEditado::QuantidadeCaixa: return mudou;
    case CampoEditado::CodigoPisCofins:
    case CampoEditado::AliquotaDesoneracao: return false;
    default: return true;
    }
}

ResultadoTributos Recalculado(ResultadoTributos resultado, const EntradaTributos& entrada, const Atualizacoes& a)
{
    Calculo c{resultado.item, entrada, resultado.tela};
    if ((resultado.recusa = VerificaSituacaoEm(c, a)))
        resultado.item = entrada.item;
    return resultado;
}

} // namespace

std::span<const Liberacao> LiberacoesSoltas(CampoEditado campo)
{
    switch (campo) {
    case CampoEditado::AliquotaIcms:
    case CampoEditado::ReducaoIcms: return SoltasIcms;
    case CampoEditado::QuantidadeCaixa: return SoltasQuantidade;
    case CampoEditado::CodigoIpi:
    case CampoEditado::AliquotaIpi:
    case CampoEditado::BaseIpi: return SoltasIpi;
    case CampoEditado::CodigoPisCofins:
    case CampoEditado::BasePis: return SoltasPisCofins;
    case CampoEditado::AliquotaPis: return SoltasPis;
    case CampoEditado::AliquotaCofins: return SoltasCofins;
    case CampoEditado::BaseIss:
    case CampoEditado::AliquotaIss: return SoltasIss;
    case CampoEditado::AliquotaDesoneracao: return SoltasDesoneracao;
    }
    return {};
}

ResultadoTributos SaidaCampo(const EntradaTributos& entrada, CampoEditado campo, bool mudou, bool codigoPisCofinsMudou)
{
    ResultadoTributos resultado{entrada.item, {}, {}};
    Calculo c{resultado.item, entrada, resultado.tela};
    if (mudou)
        for (Liberacao l : LiberacoesSoltas(campo))
            SoltaLiberacao(c, l);
    // An empty IPI code stops its exit silently.
    const bool semCodigoIpi = campo == CampoEditado::CodigoIpi && resultado.item.SITUACAO_TRIBUTARIA_IPI.empty();
    if (Recalcula(campo, mudou) && !semCodigoIpi) {
        const Atualizacoes flags = FlagsDaSaida(campo, mudou, resultado.item);
        resultado = Recalculado(std::move(resultado), entrada, flags);
        if (resultado.recusa)
            return resultado;
    }
    // The PIS/COFINS base and rate exits refresh the credit boxes from the code's row
    // (and disable them); the quantity's exit only after a new PIS/COFINS code.
    const SituacaoPisCofins& pisCofins = entrada.situacoes.pisCofins;
    const bool exitPisCofins = campo == CampoEditado::BasePis || campo == CampoEditado::AliquotaPis ||
                               campo == CampoEditado::AliquotaCofins;
    const bool quantidade = campo == CampoEditado::QuantidadeCaixa && codigoPisCofinsMudou;
    if ((exitPisCofins || quantidade) && pisCofins.cadastrada) {
        Calculo depois{resultado.item, entrada, resultado.tela};
        RegraCaixasCredito(depois, pisCofins.CODIGO_TIPO_TRIBUTACAO, pisCofins.INCIDE_CUSTO_MEDIO, exitPisCofins);
    }
    return resultado;
}

ResultadoTributos ClicaLiberacao(const EntradaTributos& entrada, Liberacao liberacao, bool marcada, bool peloUsuario)
{
    ResultadoTributos resultado{entrada.item, {}, {}};
    ItemTributos& item = resultado.item;
    Calculo c{item, entrada, resultado.tela};
    if (!entrada.editor.emEdicao)
        return resultado;
    const DescricaoLiberacao& d = Descricao(liberacao);
    item.Libera(liberacao, marcada);
    c.tela.MarcaSo(d.caixa, marcada);
    const bool limpaPeloUsuario = peloUsuario && !marcada;
    auto semCodigo = [&](std::initializer_list<Liberacao> caixas) {
        for (Liberacao l : caixas)
            SoltaLiberacao(c, l);
        return resultado;
    };
    Atualizacoes a;
    switch (liberacao) {
    case Liberacao::BaseIcms:
        AplicaLiberacaoCampo(c, liberacao);
        if (!peloUsuario)
            return resultado;
        if (item.Liberado(Liberacao::ValorIcms))
            SoltaLiberacao(c, Liberacao::ValorIcms);
        a.valorImposto = true;
        a.base = a.basePisCofins = a.valorPis = a.valorCofins = !marcada;
        return Recalculado(std::move(resultado), entrada, a);
    case Liberacao::ValorIcms:
        if (item.CODIGO_SITUACAO_TRIBUTARIA.empty())
            return semCodigo({Liberacao::ValorIcms});
        ValidaSituacaoIcms(c, false, entrada.editor.vnotaTransferenciaICMS, entrada.editor.V_PossuiRegimeEspecial,
                           true, nullptr);
        a.valorImposto = true;
        break;
    case Liberacao::ValorIpi:
        if (item.SITUACAO_TRIBUTARIA_IPI.empty())
            return semCodigo({Liberacao::ValorIpi});
        ValidaSituacaoIpi(c, false, true);
        a.valorIpi = true;
        break;
    case Liberacao::ValorIss:
        if (!(item.BASE_CALCULO_ISS > Currency()) || !(item.ALIQUOTA_ISS > 0))
            return semCodigo({Liberacao::ValorIss});
        AplicaLiberacaoValor(c);
        a.valorIss = true;
        break;
    case Liberacao::ValorPis:
    case Liberacao::ValorCofins:
        if (item.SITUACAO_TRIBUTARIA_PIS.empty())
            return semCodigo({Liberacao::ValorPis, Liberacao::ValorCofins});
        ValidaSituacaoPisCofins(c, false, true);
        a.valorPis = liberacao == Liberacao::ValorPis;
        a.valorCofins = liberacao == Liberacao::ValorCofins;
        break;
    case Liberacao::ValorDesoneracao:
        AplicaLiberacaoCampo(c, liberacao);
        if (item.CODIGO_SITUACAO_TRIBUTARIA.empty())
            return semCodigo({Liberacao::ValorDesoneracao});
        if (limpaPeloUsuario) {
            a.valorDesoneracao = true;
            resultado = Recalculado(std::move(resultado), entrada, a);
        }
        resultado.tela.Habilita(Controle::ValorDesoneracao, resultado.item.Liberado(liberacao));
        resultado.tela.AplicaLiberacao(Controle::ValorDesoneracao, resultado.item.Liberado(liberacao));
        return resultado;
    case Liberacao::BaseDifAliquota:
        if (limpaPeloUsuario)
            if ((resultado.recusa = CalculaDiferencialAliquota(c)))
                resultado.item = entrada.item;
        AplicaLiberacaoCampo(c, liberacao);
        return resultado;
    case Liberacao::QBCMonoReten:
    case Liberacao::VIcmsMonoReten:
    case Liberacao::QBCMonoRet:
    case Liberacao::VIcmsMonoRet:
        if (item.CODIGO_SITUACAO_TRIBUTARIA.empty())
            return resultado;
        AplicaLiberacaoCampo(c, liberacao);
        if (peloUsuario)
            if ((resultado.recusa = CalculaIcmsMonofasico(c, entrada.editor.quantidadeTributavel)))
                resultado.item = entrada.item;
        return resultado;
    }
    if (!limpaPeloUsuario)
        return resultado;
    return Recalculado(std::move(resultado), entrada, a);
}

} // namespace torka::purchasing::taxes
