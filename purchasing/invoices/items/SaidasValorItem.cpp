#include "purchasing/invoices/items/SaidasValorItem.h"

#include "purchasing/invoices/taxes/Difal.h"
#include "purchasing/invoices/taxes/Liberacoes.h"

#include <initializer_list>

namespace torka::purchasing::items {

using taxes::Atualizacoes;
using taxes::EntradaTributos;
using taxes::Liberacao;
using taxes::ResultadoTributos;

namespace {

// A later step's touched controls and boxes over the earlier ones.
void Junta(taxes::EstadoTela& tela, const taxes::EstadoTela& depois)
{
    for (std::size_t i = 0; i < tela.campos.size(); ++i)
        if (depois.campos[i].tocado)
            tela.campos[i] = depois.campos[i];
    for (std::size_t i = 0; i < tela.caixas.size(); ++i)
        if (depois.caixas[i].tocada)
            tela.caixas[i] = depois.caixas[i];
    if (depois.valorStRetido != taxes::VinculoValorSt::SemMudanca)
        tela.valorStRetido = depois.valorStRetido;
    for (auto [destino, origem] : {std::pair{&tela.abaDifal, depois.abaDifal},
                                   std::pair{&tela.abaMonofasica, depois.abaMonofasica},
                                   std::pair{&tela.rotulosMonofasicos, depois.rotulosMonofasicos}})
        if (origem != -1)
            *destino = origem;
}

// Runs one step on the item as the steps before left it.
template <typename Passo>
bool AplicaPasso(ResultadoTributos& resultado, const EntradaTributos& entrada, Passo&& passo)
{
    EntradaTributos atual = entrada;
    atual.item = resultado.item;
    ResultadoTributos depois = passo(atual);
    Junta(resultado.tela, depois.tela);
    if (depois.recusa) {
        resultado.recusa = depois.recusa;
        return false;
    }
    resultado.item = std::move(depois.item);
    return true;
}

constexpr Liberacao kValoresSoltos[] = {Liberacao::BaseIcms, Liberacao::ValorIcms, Liberacao::ValorIpi,
                                        Liberacao::ValorCofins, Liberacao::ValorPis, Liberacao::ValorIss};

} // namespace

ResultadoTributos SaiDoValor(const EntradaTributos& entrada, SaidaValor saida, double novo, SnapshotsItem& snapshots)
{
    double& antigo = saida == SaidaValor::PercentualDesconto ? snapshots.desconto
                     : saida == SaidaValor::ValorMercadoria  ? snapshots.valorTotal
                                                             : snapshots.base;
    const bool mudou = novo != antigo;
    antigo = novo;

    ResultadoTributos resultado{entrada.item, {}, {}};
    const auto reinicia = [&](Liberacao l) {
        return AplicaPasso(resultado, entrada,
                      [l](const EntradaTributos& e) { return taxes::ClicaLiberacao(e, l, false, false); });
    };
    if (mudou) {
        if (saida == SaidaValor::BaseIcms) {
            if (!reinicia(Liberacao::ValorIcms))
                return resultado;
        } else {
            for (Liberacao l : kValoresSoltos)
                if (!reinicia(l))
                    return resultado;
        }
        // The line value also runs the relief box's rule, leaving the box as it is.
        if (saida == SaidaValor::ValorMercadoria &&
            !AplicaPasso(resultado, entrada, [](const EntradaTributos& e) {
                return taxes::ClicaLiberacao(e, Liberacao::ValorDesoneracao, e.item.Liberado(Liberacao::ValorDesoneracao),
                                             false);
            }))
            return resultado;
    }

    const taxes::ItemTributos& item = resultado.item;
    Atualizacoes a;
    a.valorImposto = !item.Liberado(Liberacao::ValorIcms);
    if (saida != SaidaValor::BaseIcms) {
        a.pergunta = a.baseIpi = a.basePisCofins = a.baseIss = mudou;
        a.base = !item.Liberado(Liberacao::BaseIcms);
        a.valorIpi = !item.Liberado(Liberacao::ValorIpi);
        a.valorPis = !item.Liberado(Liberacao::ValorPis);
        a.valorCofins = !item.Liberado(Liberacao::ValorCofins);
        a.valorIss = !item.Liberado(Liberacao::ValorIss);
    }
    if (!AplicaPasso(resultado, entrada, [&a](const EntradaTributos& e) { return taxes::VerificaSituacao(e, a); }))
        return resultado;

    if (saida == SaidaValor::BaseIcms && !resultado.item.Liberado(Liberacao::BaseDifAliquota) && entrada.editor.emEdicao)
        AplicaPasso(resultado, entrada, [](const EntradaTributos& e) {
            return taxes::Executa(e, [](taxes::Calculo& c) { return taxes::CalculaDiferencialAliquota(c); });
        });
    return resultado;
}

} // namespace torka::purchasing::items
