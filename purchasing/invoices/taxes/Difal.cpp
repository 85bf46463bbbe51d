#include "purchasing/invoices/taxes/Difal.h"

#include "purchasing/invoices/taxes/Arredondamento.h"
#include "purchasing/invoices/taxes/Monofasico.h"

#include <cmath>

namespace torka::purchasing::taxes {

namespace {

constexpr std::string_view BaseUnica = "U";

// The DIFAL tab's "cents-even": to the cent, halves to the even cent, on the exact figure.
Currency Centavos(Currency valor) { return RedondaPar(valor, 2); }
Currency Centavos(Currency valor, double numerador, double denominador)
{
    return Fracao(valor, numerador, denominador, 2, Modo::Par);
}

std::string_view FormaDoItem(const Calculo& c)
{
    return c.entrada.cabecalho.SOLICITAR_BOLETIM_OCORRENCIA == 1 ? std::string_view(c.item.FORMA_CALCULO_DIFAL)
                                                                 : std::string_view(c.entrada.editor.formaCalculoDifal);
}

} // namespace

double DiferencialAliquota(double aliquotaOrigem, double aliquotaIcms) { return std::fabs(aliquotaIcms - aliquotaOrigem); }

Recusa CalculaBaseDifAliquota(std::string_view forma, Currency valorMercadoria, double /*diferencial*/,
                              double aliquotaOrigem, double aliquotaInterno, int liberaBase, Currency baseDigitada,
                              Currency& base)
{
    if (liberaBase == 1) {
        base = baseDigitada;
        return {};
    }
    if (forma == BaseUnica) {
        base = valorMercadoria;
        return {};
    }
    if (aliquotaInterno >= 100)
        return {"ALIQUOTA_ICMS_INTERNO", "a base dupla do diferencial de alíquota"};
    // The origin's ICMS as the note carries it, to the cent, before it leaves the value.
    const Currency icmsOrigem = Percentual(valorMercadoria, aliquotaOrigem, 2);
    base = Fracao(valorMercadoria - icmsOrigem, 100, 100 - aliquotaInterno, 2);
    return {};
}

Currency CalculaValorDifAliquota(std::string_view forma, Currency valorMercadoria, Currency base, double diferencial,
                                 double aliquotaInterno, double aliquotaOrigem)
{
    if (forma == BaseUnica)
        return Percentual(base, diferencial, 2);
    return Percentual(base, aliquotaInterno, 2) - Percentual(valorMercadoria, aliquotaOrigem, 2);
}

Recusa VerificaDiferencialAliquota(Calculo& c)
{
    const ItemTributos& item = c.item;
    if (!c.entrada.editor.emEdicao || item.CODIGO_MATERIAL == 0 || item.ID_CLASSIFICACAO_FISCAL == 0 ||
        item.CODIGO_NATUREZA_OPERACAO.empty() || item.CODIGO_SITUACAO_TRIBUTARIA.empty())
        return {};
    return CalculaDiferencialAliquota(c);
}

Recusa CalculaDiferencialAliquota(Calculo& c)
{
    ItemTributos& item = c.item;
    item.FORMA_CALCULO_DIFAL = c.entrada.editor.formaCalculoDifal;
    if (item.VALOR_MERCADORIA <= Currency() || CodigoMonofasico(item.CODIGO_SITUACAO_TRIBUTARIA, c.entrada.situacoes.icms))
        return {};
    // The package names the goods value; the item's ICMS base is what it is given.
    Currency base;
    if (Recusa recusa = CalculaBaseDifAliquota(
            item.FORMA_CALCULO_DIFAL, item.BASE_CALCULO_ICMS, item.DIFERENCIAL_ALIQUOTA, item.ALIQUOTA_ESTADO_ORIGEM,
            item.ALIQUOTA_ICMS_INTERNO, item.Liberado(Liberacao::BaseDifAliquota) ? 1 : 0,
            item.BASE_DIFERENCIAL_ALIQUOTA, base))
        return recusa;
    item.BASE_DIFERENCIAL_ALIQUOTA = base;
    item.VALOR_DIFERENCIAL_ALIQUOTA =
        CalculaValorDifAliquota(item.FORMA_CALCULO_DIFAL, item.BASE_CALCULO_ICMS, base, item.DIFERENCIAL_ALIQUOTA,
                                item.ALIQUOTA_ICMS_INTERNO, item.ALIQUOTA_ESTADO_ORIGEM);
    return {};
}

Recusa CalculaDifal(Calculo& c)
{
    ItemTributos& item = c.item;
    const std::string forma(FormaDoItem(c));
    struct FormaNoFim {
        ItemTributos& item;
        const std::string& forma;
        ~FormaNoFim() { item.FORMA_CALCULO_DIFAL = forma; }
    } formaNoFim{item, forma};

    if (item.DIFAL_PERCENTUAL_PARTILHA == 0)
        item.DIFAL_PERCENTUAL_PARTILHA = 100;
    if (!(item.DIFAL_PERCENTUAL_POBREZA > 0))
        item.DIFAL_PERCENTUAL_POBREZA = 0;
    const double dest = item.DIFAL_ALIQUOTA_ICMS_DESTINO, inter = item.DIFAL_ALIQUOTA_INTERESTADUAL;
    const double red = item.DIFAL_ALIQUOTA_REDUCAO_DESTINO, part = item.DIFAL_PERCENTUAL_PARTILHA;
    const double pob = item.DIFAL_PERCENTUAL_POBREZA;
    const Currency bicms = item.BASE_CALCULO_ICMS;
    if (!(dest > 0) || !(inter > 0) || !(part > 0)) {
        item.DIFAL_VALOR_ICMS_INICIO = item.DIFAL_VALOR_ICMS_DESTINO = item.DIFAL_VALOR_COMBATE_POBREZA = {};
        return {};
    }
    if (!(item.VALOR_MERCADORIA > Currency()))
        return {};

    const double dif = DiferencialAliquota(inter, dest);
    const bool baseUnica = forma == BaseUnica;
    Currency base;
    if (!baseUnica && dest >= 100)
        return {"DIFAL_ALIQUOTA_ICMS_DESTINO", "a base dupla do DIFAL"};
    if (Recusa recusa = CalculaBaseDifAliquota(forma, bicms, dif, inter, dest, 0, Currency(), base))
        return recusa;
    Currency valor = CalculaValorDifAliquota(forma, bicms, base, dif, dest, inter);
    const Currency origem = Centavos(bicms, inter, 100);

    if (baseUnica) {
        item.DIFAL_BASE_ICMS_DESTINO = base;
        if (red > 0) {
            const Currency reduzida = Fracao(base, 100 - red, 100, 2);  // base - base x RED / 100
            valor = Centavos(reduzida, dest, 100) - origem;
        }
        item.DIFAL_VALOR_ICMS_DESTINO = Centavos(valor, part, 100);
        item.DIFAL_VALOR_ICMS_INICIO = Centavos(valor, 100 - part, 100);
        item.DIFAL_VALOR_COMBATE_POBREZA = pob > 0 ? Centavos(item.DIFAL_BASE_ICMS_DESTINO, pob, 100) : Currency();
        return {};
    }

    if (red > 0 || pob > 0) {
        Currency b = Centavos(bicms - origem);
        if (red > 0)
            b = Centavos(b, 100 - red, 100);  // b - RED x b / 100
        // k = (DEST + POB) / 100, or DEST / 100 when that reaches 1; kept as a percentage so the
        // gross-up b / (1 - k) is b x 100 / (100 - k%), worked out exactly.
        double kPercentual = dest + pob;
        if (kPercentual >= 100 && dest < 100)
            kPercentual = dest;
        item.DIFAL_BASE_ICMS_DESTINO = Centavos(b, 100, 100 - kPercentual);
        valor = Centavos(item.DIFAL_BASE_ICMS_DESTINO, kPercentual, 100) - origem;
    } else {
        item.DIFAL_BASE_ICMS_DESTINO = base;
    }
    // The double base takes the poverty fund on the item's ICMS base, as this system books it:
    // base 1.000,00, 12 % into 18 %, fund 2 %, destination base 1.100,00 gives fund 20,00 and
    // DIFAL 80,00. With the fund on the destination base (vBCFCPUFDest = vBCUFDest, Conv. ICMS
    // 93/2015, LC 190/2022) it is fund 22,00 and DIFAL 78,00: the same 100,00, split otherwise.
    item.DIFAL_VALOR_COMBATE_POBREZA = pob > 0 ? Centavos(bicms, pob, 100) : Currency();
    item.DIFAL_VALOR_ICMS_DESTINO = Centavos(valor - item.DIFAL_VALOR_COMBATE_POBREZA, part, 100);
    item.DIFAL_VALOR_ICMS_INICIO = Centavos(valor - item.DIFAL_VALOR_COMBATE_POBREZA - item.DIFAL_VALOR_ICMS_DESTINO);
    return {};
}

ResultadoTributos CalculaDifal(const EntradaTributos& entrada)
{
    // The form is written whatever happens, a refusal included.
    std::string forma;
    ResultadoTributos resultado = Executa(entrada, [&](Calculo& c) {
        const Recusa recusa = CalculaDifal(c);
        forma = c.item.FORMA_CALCULO_DIFAL;
        return recusa;
    });
    resultado.item.FORMA_CALCULO_DIFAL = forma;
    return resultado;
}

bool AbaDifalVisivel(std::string_view cfop) { return !cfop.empty() && (cfop[0] == '2' || cfop[0] == '3'); }

bool PerguntaRecalculoDifal(const ItemTributos& item)
{
    const Currency zero;
    return item.DIFAL_VALOR_ICMS_INICIO > zero || item.DIFAL_VALOR_ICMS_DESTINO > zero || item.DIFAL_VALOR_COMBATE_POBREZA > zero;
}

} // namespace torka::purchasing::taxes
