// The editor's exits over the twelve release boxes (their table is in
// CaixasLiberacao.h): the automatic release when a field that feeds a value
// changes, the exits that recompute, and what clicking a box does.
//
// A box is released by clearing it: its column becomes 0 and its value edit takes
// the locked look; the recomputation then comes from the exit's own call.
#pragma once

#include "purchasing/invoices/taxes/CaixasLiberacao.h"
#include "purchasing/invoices/taxes/Calculo.h"

#include <span>

namespace torka::purchasing::taxes {

// The fields whose change releases boxes, and the exits that recompute.
enum class CampoEditado : std::uint8_t {
    AliquotaIcms, ReducaoIcms, QuantidadeCaixa, CodigoIpi, AliquotaIpi, BaseIpi,
    CodigoPisCofins, BasePis, AliquotaPis, AliquotaCofins, BaseIss, AliquotaIss, AliquotaDesoneracao,
};

// The boxes a change of the field releases, in the order they are released.
std::span<const Liberacao> LiberacoesSoltas(CampoEditado campo);

// The exit of a rate, base or code edit: when the value changed (for the
// quantity of boxes: changed from a quantity above 0) the boxes it feeds are
// released, then the taxes are recomputed with the exit's flags. The code exits
// of PIS/COFINS and the relief rate only release here; their own rules follow.
// The quantity's exit also sets the PIS/COFINS credit boxes by the code's row
// (leaving them enabled) when the PIS/COFINS code differs from its value at the
// entry of its edit (codigoPisCofinsMudou). The reduction's exit then runs the
// relief and, for a fuel, its parameters and ICMS: the caller's next steps.
ResultadoTributos SaidaCampo(const EntradaTributos& entrada, CampoEditado campo, bool mudou,
                             bool codigoPisCofinsMudou = false);

// A box clicked by the user (peloUsuario) or refreshed by code: the column takes
// the state, the edit its look; a box the user cleared recomputes its value.
ResultadoTributos ClicaLiberacao(const EntradaTributos& entrada, Liberacao liberacao, bool marcada,
                                 bool peloUsuario);

} // namespace torka::purchasing::taxes
