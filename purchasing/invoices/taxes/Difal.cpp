#include "purchasing/invoices/taxes/Difal.h"

#include "purchasing/invoices/taxes/Arredondamento.h"
#include "purchasing/invoices/taxes/Monofasico.h"

#include <cmath>

namespace torka::purchasing::taxes {

namespace {

constexpr std::string_view BaseUnica = "U";

double Centavos(double valor) { return RedondaValores(valor, 2); }

std::string_view FormaDoItem(const Calculo& c)
{
    return c.entrada.cabecalho.SOLICITAR_BOLETIM_OCORRENCIA == 1 ? std::string_view(c.item.FORMA_CALCULO_DIFAL)
                                                                 : std::string_view(c.entrada.editor.formaCalculoDifal);
}

} // namespace

double DiferencialAliquota(double aliquotaOrigem, double aliquotaIcms) { return std::fabs(aliquotaIcms - aliquotaOrigem); }

Recusa CalculaBaseDifAliquota(std::string_view forma, double valorMercadoria, double /*diferencial*/,
                              double aliquotaOrigem, double aliquotaInterno, int liberaBase, double baseDigitada,
                              double& base)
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
    const double icmsOrigem = Redonda(valorMercadoria * aliquotaOrigem / 100, 2);
    base = Redonda((valorMercadoria - icmsOrigem) / (1 - aliquotaInterno / 100), 2);
    return {};
}

double CalculaValorDifAliquota(std::string_view forma, double valorMercadoria, double base, double diferencial,
                               double aliquotaInterno, double aliquotaOrigem)
{
    if (forma == BaseUnica)
        return Redonda(base * diferencial / 100, 2);
    return Redonda(base * aliquotaInterno / 100, 2) - Redonda(valorMercadoria * aliquotaOrigem / 100, 2);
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
    if (item.VALOR_MERCADORIA <= 0 || CodigoMonofasico(item.CODIGO_SITUACAO_TRIBUTARIA, c.entrada.situacoes.icms))
        return {};
    // The package names the goods value; the item's ICMS base is what it is given.
    double base = 0;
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
    const double pob = item.DIFAL_PERCENTUAL_POBREZA, bicms = item.BASE_CALCULO_ICMS;
    if (!(dest > 0) || !(inter > 0) || !(part > 0)) {
        item.DIFAL_VALOR_ICMS_INICIO = item.DIFAL_VALOR_ICMS_DESTINO = item.DIFAL_VALOR_COMBATE_POBREZA = 0;
        return {};
    }
    if (!(item.VALOR_MERCADORIA > 0))
        return {};

    const double dif = DiferencialAliquota(inter, dest);
    const bool baseUnica = forma == BaseUnica;
    double base = 0;
    if (!baseUnica && dest >= 100)
        return {"DIFAL_ALIQUOTA_ICMS_DESTINO", "a base dupla do DIFAL"};
    if (Recusa recusa = CalculaBaseDifAliquota(forma, bicms, dif, inter, dest, 0, 0, base))
        return recusa;
    double valor = CalculaValorDifAliquota(forma, bicms, base, dif, dest, inter);
    const double origem = Centavos(inter * bicms / 100);

    if (baseUnica) {
        item.DIFAL_BASE_ICMS_DESTINO = base;
        if (red > 0) {
            const double reduzida = Redonda(base - base * red / 100, 2);
            valor = Centavos(dest / 100 * reduzida) - origem;
        }
        item.DIFAL_VALOR_ICMS_DESTINO = Centavos(part / 100 * valor);
        item.DIFAL_VALOR_ICMS_INICIO = Centavos((100 - part) / 100 * valor);
        item.DIFAL_VALOR_COMBATE_POBREZA = pob > 0 ? Centavos(pob / 100 * item.DIFAL_BASE_ICMS_DESTINO) : 0;
        return {};
    }

    if (red > 0 || pob > 0) {
        double b = Centavos(bicms - origem);
        if (red > 0)
            b = Centavos(b - red * b / 100);
        double k = (dest + pob) / 100;
        if (k >= 1 && dest < 100)
            k = dest / 100;
        item.DIFAL_BASE_ICMS_DESTINO = Centavos(b / (1 - k));
        valor = Centavos(item.DIFAL_BASE_ICMS_DESTINO * k) - origem;
    } else {
        item.DIFAL_BASE_ICMS_DESTINO = base;
    }
    // The double base takes the poverty fund on the item's ICMS base, as this system books it:
    // base 1.000,00, 12 % into 18 %, fund 2 %, destination base 1.100,00 gives fund 20,00 and
    // DIFAL 80,00. With the fund on the destination base (vBCFCPUFDest = vBCUFDest, Conv. ICMS
    // 93/2015, LC 190/2022) it is fund 22,00 and DIFAL 78,00: the same 100,00, split otherwise.
    item.DIFAL_VALOR_COMBATE_POBREZA = pob > 0 ? Centavos(pob / 100 * bicms) : 0;
    item.DIFAL_VALOR_ICMS_DESTINO = Centavos((valor - item.DIFAL_VALOR_COMBATE_POBREZA) * part / 100);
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
    return item.DIFAL_VALOR_ICMS_INICIO > 0 || item.DIFAL_VALOR_ICMS_DESTINO > 0 || item.DIFAL_VALOR_COMBATE_POBREZA > 0;
}

} // namespace torka::purchasing::taxes
