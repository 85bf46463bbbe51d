// The item tax engine on one million purchase-invoice items of mixed situation
// codes: taxed with reduction, deferred, untaxed transfers, ST, monophasic fuels
// of each suffix, special-regime relief, interstate DIFAL in single and double
// base. Each item goes through the whole computation an item edit runs: the
// recalculation with every flag, the relief and the DIFAL tab. Counters:
// items per second (items_per_second) and heap allocations per item
// (alocacoes_por_item, counted by this program's operator new; 0 is the aim).
#include "purchasing/invoices/taxes/Arredondamento.h"
#include "purchasing/invoices/taxes/Desoneracao.h"
#include "purchasing/invoices/taxes/Difal.h"
#include "purchasing/invoices/taxes/VerificaSituacao.h"

#include <atomic>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <new>
#include <vector>

namespace {
std::atomic<long long> alocacoes{0};
} // namespace

void* operator new(std::size_t tamanho)
{
    alocacoes.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(tamanho ? tamanho : 1))
        return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

using namespace torka::purchasing::taxes;

namespace {

constexpr int kItens = 1'000'000;

EntradaTributos Item(int i)
{
    EntradaTributos e;
    ItemTributos& it = e.item;
    it.CODIGO_MATERIAL = 100 + i % 50;
    it.ID_CLASSIFICACAO_FISCAL = 7;
    it.QUANTIDADE_CONVERSAO = 1 + i % 13;
    it.QUANTIDADE_UND = it.QUANTIDADE_CONVERSAO;
    it.VALOR_MERCADORIA = torka::Currency::fromCents(10000 + (i % 997) * 137);
    it.VALOR_TOTAL = Fracao(it.VALOR_MERCADORIA, 110, 100);
    it.VALOR_IPI = Percentual(it.VALOR_MERCADORIA, 10);
    it.ICMS = 12;
    it.IPI = 10;
    it.ALIQUOTA_PERCENTUAL_PIS = 1.65;
    it.ALIQUOTA_PERCENTUAL_COFINS = 7.6;
    it.ALIQUOTA_ISS = i % 7 == 0 ? 5 : 0;
    it.SITUACAO_TRIBUTARIA_IPI = "00";
    it.SITUACAO_TRIBUTARIA_PIS = "50";
    it.CODIGO_NATUREZA_OPERACAO = i % 3 == 0 ? "2556" : "1102";
    it.ALIQUOTA_ESTADO_ORIGEM = 12;
    it.ALIQUOTA_ICMS_INTERNO = 18;
    it.DIFERENCIAL_ALIQUOTA = 6;
    it.DIFAL_ALIQUOTA_INTERESTADUAL = 12;
    it.DIFAL_ALIQUOTA_ICMS_DESTINO = 18;
    it.DIFAL_PERCENTUAL_POBREZA = i % 2 ? 2 : 0;
    it.ALIQUOTA_DESONERACAO = i % 5 == 0 ? 20 : 0;
    it.POSSUI_RESOLUCAO_ICMS_SEFAZ = 1;
    e.cabecalho.TOTAL_PRODUTOS = torka::Currency::fromInt(10000);
    e.cabecalho.VALOR_SERVICO = torka::Currency::fromInt(500);
    e.cabecalho.DESCONTOS = torka::Currency::fromInt(100);
    e.cabecalho.DESPESAS_ACESSORIAS = torka::Currency::fromInt(50);
    e.cabecalho.FRETE = torka::Currency::fromInt(80);
    e.cabecalho.LIMINAR_EXCLUIR_ICMS_BASE_PIS = i % 4 == 0;
    e.cabecalho.EXIGE_BENEFICIO_FISCAL_ICMS = 1;
    e.editor.formaCalculoDifal = i % 6 == 0 ? "D" : "U";
    e.editor.produtoMonofasico = true;
    e.editor.quantidadeTributavel = 1000 + i % 100;
    e.editor.V_PossuiRegimeEspecial = i % 10 == 0;
    e.situacoes.ipi = {true, i % 4 ? 1 : 2, 'E', 0};
    e.situacoes.pisCofins.cadastrada = true;
    e.situacoes.pisCofins.CODIGO_TIPO_TRIBUTACAO = 1 + i % 3;
    e.situacoes.pisCofins.OPERACAO = 'E';
    SituacaoIcms& s = e.situacoes.icms;
    s.cadastrada = true;
    static const char* const codigos[] = {"000", "020", "051", "040", "090", "010", "002", "015", "053", "061"};
    it.CODIGO_SITUACAO_TRIBUTARIA = codigos[i % 10];
    it.VALOR_ICMS_DESTACADO_NFE = torka::Currency::fromInt(i % 4 == 0 ? 12 : 0);
    switch (i % 10) {
    case 0: s.CODIGO_TIPO_TRIBUTACAO = 1; break;
    case 1: s.CODIGO_TIPO_TRIBUTACAO = 1; s.CODIGO_TIPO_REDUCAO = 1; it.REDUCAO_ICMS = 20; break;
    case 2: s.CODIGO_TIPO_TRIBUTACAO = 1; s.DIFERIMENTO = 1; it.ICMS_DIFERIDO = 33.33; break;
    case 3: s.CODIGO_TIPO_TRIBUTACAO = 2; break;
    case 4: s.CODIGO_TIPO_TRIBUTACAO = 3; e.editor.vnotaTransferenciaICMS = 1; e.editor.aliquotaDigitada = 12; break;
    case 5: s.CODIGO_TIPO_TRIBUTACAO = 1; s.SUBSTITUICAO_TRIBUTARIA = 1; it.FORMATO_ICMS_ST_RETIDO = 1; break;
    default:
        s.CODIGO_TIPO_TRIBUTACAO = 1;
        s.TRIBUTACAO_MONOFASICA = 1;
        it.ICMS = 1.2;
        it.ADREMICMSRETEN = torka::Currency::fromInt(1);
        it.ADREMICMSRET = torka::Currency::fromCents(90);
        it.ICMS_DIFERIDO = 40;
        it.PERCENTUAL_INDICE_MISTURA = 12;
        it.PERCENTUAL_DESTINO = 50;
        it.CODIGO_PRODUTO_ANP = 420105001;
        break;
    }
    return e;
}

void BM_ItemTaxes(benchmark::State& state)
{
    std::vector<EntradaTributos> itens;
    itens.reserve(kItens);
    for (int i = 0; i < kItens; ++i)
        itens.push_back(Item(i));
    Atualizacoes tudo;
    tudo.base = tudo.valorImposto = tudo.baseIpi = tudo.valorIpi = tudo.basePisCofins = true;
    tudo.baseIss = tudo.valorPis = tudo.valorCofins = tudo.valorIss = tudo.valorDesoneracao = true;
    ContextoDesoneracao desoneracao;
    desoneracao.metodo = "METODO_M";
    desoneracao.possuiBeneficioIcms = true;
    desoneracao.codigoAjusteCategoria = "MT020001";
    desoneracao.V_CodigoTipoTributacao = 1;
    desoneracao.V_CodigoTipoReducao = 1;

    ResultadoTributos resultado{};
    torka::Currency soma;
    long long alocado = 0;
    for (auto _ : state) {
        const long long antes = alocacoes.load(std::memory_order_relaxed);
        for (const EntradaTributos& e : itens) {
            resultado = VerificaSituacao(e, tudo);
            Calculo c{resultado.item, e, resultado.tela};
            CalculaDesoneracao(c, desoneracao);
            if (e.item.CODIGO_NATUREZA_OPERACAO[0] == '2')
                CalculaDifal(c);
            soma += resultado.item.VALOR_ICMS_NFE + resultado.item.VALOR_PIS_NFE + resultado.item.VALOR_DESONERACAO +
                    resultado.item.DIFAL_VALOR_ICMS_DESTINO + resultado.item.VICMSMONORETEN;
        }
        alocado += alocacoes.load(std::memory_order_relaxed) - antes;
        benchmark::DoNotOptimize(soma);
    }
    state.SetItemsProcessed(state.iterations() * kItens);
    state.counters["alocacoes_por_item"] =
        static_cast<double>(alocado) / static_cast<double>(state.iterations() * kItens);
}
BENCHMARK(BM_ItemTaxes)->Unit(benchmark::kMillisecond)->MinTime(2);

} // namespace
