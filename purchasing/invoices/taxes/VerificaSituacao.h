// The one recalculation of an item's taxes (`verifica_situacao`): the item's
// share of the header amounts, the ICMS, IPI, ICMS ST, PIS/COFINS and ISS bases
// and values, the relief split, the rate differential and the monophasic fuel
// ICMS, driven by the attributes of the item's three situation codes.
//
// Every value is recomputed only when its flag allows it; a caller passes a
// value's flag as the negation of that value's release box, so a released value
// is never touched. Amounts are Currency: a computation rounds once to the
// currency's four places, or to the cent where a rule names a rounding.
#pragma once

#include "purchasing/invoices/taxes/TributosItem.h"

#include <QString>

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

// The item's share of the header's discount, expenses and freight.
struct Rateio {
    Currency desconto;  // D
    Currency despesas;  // E: expenses plus freight
};

// D and E for an item of merchandise value vm. Discount and expenses are spread
// over TOTAL_PRODUTOS + VALOR_SERVICO, freight over TOTAL_PRODUTOS alone; an
// amount to spread over a total of zero is refused.
Recusa RateiaCabecalho(const CabecalhoNota& cabecalho, Currency vm, Rateio& rateio);

// The recalculation. The refusal leaves the item as it came in.
ResultadoTributos VerificaSituacao(const EntradaTributos& entrada, const Atualizacoes& atualiza);

// The exits of the IVA tab (the same columns under other captions): a new code
// recomputes base and value only when the old code was not empty; a changed
// base the value; a changed rate base and value.
enum class SaidaIva : std::uint8_t { Rubro, Base, Aliquota };
Atualizacoes AtualizacoesSaidaIva(SaidaIva saida, bool mudou, bool codigoAntigoVazio);

// Leaving either ST value edit: with a withheld format (1 or 2) the ST value
// takes the withheld value.
void SaidaValorSt(ItemTributos& item);

// The text shown for a refusal.
QString MensagemRecusa(const Recusa& recusa);

// The working state of one computation, shared by the engine's parts.
struct Calculo {
    ItemTributos& item;
    const EntradaTributos& entrada;
    EstadoTela& tela;
};

// The recalculation on a working item (the engine's parts call it again).
Recusa VerificaSituacaoEm(Calculo& calculo, const Atualizacoes& atualiza);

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

// The "ICMS Destacado Nota" edit is typed only for untaxed, non-monophasic items.
void HabilitaIcmsDestacado(Calculo& calculo, int tipoTributacao);

} // namespace torka::purchasing::taxes
