// The working state of one item's tax computation, which every part of the engine
// takes: the item being recomputed, what was read beside it and the state of the
// tax edits; and the flags of what one recalculation may recompute.
//
// The parts (relief, DIFAL, monophasic fuel, PIS/COFINS bases, the release boxes,
// the checks) stand on this alone; the recalculation (VerificaSituacao.h) calls
// them, and the editor's exits (Liberacoes.h, PisCofins.h) call the recalculation.
#pragma once

#include "purchasing/invoices/taxes/TributosItem.h"

namespace torka::purchasing::taxes {

// Which recomputations one call allows (all false: only the controls' state
// and the boxes are refreshed).
struct Atualizacoes {
    bool pergunta = false;
    bool base = false;               // BASE_CALCULO_ICMS even when already non-zero
    bool valorImposto = false;       // VALOR_ICMS_NFE
    bool baseIpi = false;
    bool valorIpi = false;
    bool basePisCofins = false;      // BASE_CALCULO_PIS and BASE_CALCULO_COFINS
    bool baseIss = false;
    bool valorPis = false;
    bool valorCofins = false;
    bool valorIss = false;
    bool valorDesoneracao = false;   // the relief split of the special regime
};

// The working state of one computation, shared by the engine's parts.
struct Calculo {
    ItemTributos& item;
    const EntradaTributos& entrada;
    EstadoTela& tela;
};

// Runs one of the engine's parts (a callable taking the Calculo and giving a
// Recusa) on a copy of the input's item: the result holds the new values, or
// the item as it came in when the part refused.
template <typename Parte>
ResultadoTributos Executa(const EntradaTributos& entrada, Parte&& parte)
{
    ResultadoTributos resultado{entrada.item, {}, {}};
    Calculo calculo{resultado.item, entrada, resultado.tela};
    if ((resultado.recusa = parte(calculo)))
        resultado.item = entrada.item;
    return resultado;
}

} // namespace torka::purchasing::taxes
