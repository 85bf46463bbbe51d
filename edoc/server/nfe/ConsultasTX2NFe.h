// The NF-e tag queries (header and item rows over the layout views TORKA_NFE.VW_NFE2 and
// VW_ITEM_NFE2) and the order in which gerarTX2NFe writes their blocks, as a table.
#pragma once

#include <QString>

#include <span>

namespace torka::edoc {

// How a step of the NF-e block writes its query's rows.
enum class EscritaTX2 {
    Campos,  // the fields of the first row, without group words
    Parte,   // one "INCLUIRPARTE=" + grupo / "SALVARPARTE=" + grupo group per row
    Itens,   // one "INCLUIRITEM" / "SALVARITEM" block per row, in the row order
    Fatura,  // the invoice row between "INCLUIRCOBRANCA" and "SALVARCOBRANCA", then one such
             // block per row of the query named in grupo (the installments); nothing without
             // an invoice row
};

struct PassoTX2NFe {
    const char* consulta;  // the query's name
    EscritaTX2 escrita;
    const char* grupo;     // the group word of EscritaTX2::Parte; the installments' query of Fatura
};

// The steps of the note's block between "INCLUIR" and the payment and e-mail lines, in order.
std::span<const PassoTX2NFe> PassosTX2NFe();

// The text of a tag query by its name; raises Exception for a name without a text.
QString SqlTagsNFe(const char* consulta);

} // namespace torka::edoc
