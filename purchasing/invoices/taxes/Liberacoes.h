// The twelve release boxes of the item taxes: what each unlocks, the automatic
// release when a field that feeds a value changes, the exits that recompute, and
// what clicking a box does.
//
// A box is released by clearing it: its column becomes 0 and its value edit takes
// the locked look; the recomputation then comes from the exit's own call.
#pragma once

#include "purchasing/invoices/taxes/VerificaSituacao.h"

#include <span>

namespace torka::purchasing::taxes {

struct DescricaoLiberacao {
    Liberacao liberacao;
    const char* coluna;     // the item's 0/1 column
    Controle campo;         // the value edit it unlocks
    Caixa caixa;            // the box on the screen
    const char* dica;       // the box's hint
};

// The table of the twelve boxes, in the order of Liberacao.
std::span<const DescricaoLiberacao> Liberacoes();
const DescricaoLiberacao& Descricao(Liberacao liberacao);

// The fields whose change releases boxes, and the exits that recompute.
enum class CampoEditado : std::uint8_t {
    AliquotaIcms, ReducaoIcms, QuantidadeCaixa, CodigoIpi, AliquotaIpi, BaseIpi,
    CodigoPisCofins, BasePis, AliquotaPis, AliquotaCofins, BaseIss, AliquotaIss, AliquotaDesoneracao,
};

// The boxes a change of the field releases, in the order they are released.
std::span<const Liberacao> LiberacoesSoltas(CampoEditado campo);

// Clears one box as code does: the column 0, the box clear and the edit locked.
void SoltaLiberacao(Calculo& calculo, Liberacao liberacao);
// A box the item's code or values open or close: a closed box is cleared; its
// value edit is highlighted only when the box is open and checked.
void AbreCaixa(Calculo& calculo, Liberacao liberacao, bool aberta);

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
