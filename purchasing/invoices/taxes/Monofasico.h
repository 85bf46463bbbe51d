// Monophasic fuel ICMS: an ad-rem amount per unit of the tributable quantity in
// place of a rate on the value, for the situation codes whose last two digits are
// 02, 15, 53 or 61 and whose register row marks TRIBUTACAO_MONOFASICA.
#pragma once

#include "purchasing/invoices/taxes/Calculo.h"

#include <optional>
#include <string>
#include <string_view>

namespace torka::purchasing::taxes {

enum class SufixoMonofasico : std::uint8_t { Nenhum, S02, S15, S53, S61 };

// The code's last two characters as a monophasic suffix (an imported fuel "115"
// is a 15, "261" a 61); Nenhum for any other suffix or a code shorter than 3.
SufixoMonofasico SufixoDe(std::string_view codigo);
// A monophasic code: its register row has TRIBUTACAO_MONOFASICA 1 and its
// suffix is one of the four. The one test every routine uses.
bool CodigoMonofasico(std::string_view codigo, const SituacaoIcms& situacao);

// The item quantity in the product's tributable unit: "TON" from "KG" divides by
// 1000, "G" from "KG" multiplies by 1000 (a quantity of 0 or less gives 0 in
// these and "KG" from "MC"); equal units and any other pair give QUANTIDADE_UND.
double QuantidadeUnidadeTributavel(std::string_view unidadeItem, std::string_view unidadeTributavel,
                                   double quantidadeUnd);

// The row of the product's ICMS group (TORKA_VEN.ITEM_GRUPO_ICMS with the
// product's INDICE_MISTURA), read when the invoice category asks for it.
struct GrupoIcmsCombustivel {
    double ALIQUOTA = 0;
    double ADREMICMSRET = 0;
    double REDUCAO = 0;
    int MOTREDADREM = 9;
    double ICMS_DIFERIDO = 0;
    double ALIQUOTA_DESTINO = 0;
    double INDICE_MISTURA = 0;
};

// Where the parameters come from: the ICMS group row (the category's switch
// SOLICITAR_BOLETIM_OCORRENCIA is 1; no row = reason 9, the rest 0), or the fuel
// rules valid at the entry date (`RetornaAdRemIcms`).
struct FonteParametrosMonofasicos {
    std::optional<GrupoIcmsCombustivel> grupo;
    double adRemIcms = 0;
    double indiceMistura = 0;
};

// Shows or hides the monophasic tab, sets the captions and the fields open for
// the code's suffix.
void ConfiguraTributacaoMonofasica(Calculo& calculo, bool abaVisivel);
// Loads rates and parameters into the item (edit state only, not insert).
void CarregaParametrosMonofasicos(Calculo& calculo, const FonteParametrosMonofasicos& fonte);
// Quantities and values; q = QuantidadeUnidadeTributavel of the item. A blend
// index of 100 is refused (the withheld quantity divides by 1 - index / 100).
Recusa CalculaIcmsMonofasico(Calculo& calculo, double q);

// The same on an input, as the item screen calls them.
ResultadoTributos ConfiguraTributacaoMonofasica(const EntradaTributos& entrada, bool abaVisivel);
ResultadoTributos CarregaParametrosMonofasicos(const EntradaTributos& entrada,
                                               const FonteParametrosMonofasicos& fonte);
ResultadoTributos CalculaIcmsMonofasico(const EntradaTributos& entrada, double q);

} // namespace torka::purchasing::taxes
