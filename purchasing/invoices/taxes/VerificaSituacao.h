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

#include "purchasing/invoices/taxes/Calculo.h"

#include <QString>

namespace torka::purchasing::taxes {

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

// The recalculation on a working item (the editor's exits call it again).
Recusa VerificaSituacaoEm(Calculo& calculo, const Atualizacoes& atualiza);

// The "ICMS Destacado Nota" edit is typed only for untaxed, non-monophasic items.
void HabilitaIcmsDestacado(Calculo& calculo, int tipoTributacao);

} // namespace torka::purchasing::taxes
