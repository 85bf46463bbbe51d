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
    Grupo,   // the first row's fields between "INCLUIRPARTE=" + grupo and "SALVARPARTE=" + grupo,
             // with one filho group per row of the query filhos inside; nothing without a row
    Pagamentos,  // one "YA" group per row of the card query, else of the query named in
                 // grupo; then the intermediary's "YB" group (Q_Parte_YB)
    ExportacaoIndireta,  // one "detExport" group per row, each with the drawback number of the
                         // query named in filhos and the row's fields in an "ExportInd" group;
                         // without rows a "detExport" of the drawback number alone, if any
};

struct PassoTX2NFe {
    const char* consulta;  // the query's name
    EscritaTX2 escrita;
    const char* grupo;     // the group word of Parte and Grupo; the installments' query of Fatura;
                           // the other payments' query of Pagamentos
    const char* filhos = nullptr;  // Grupo: the query of the inner groups and their word
    const char* filho = nullptr;
    // An item step: the count of the note's rows (:id_nota), so that a note without any is
    // not asked item by item.
    const char* presenca = nullptr;
};

// The steps of the note's block between "INCLUIR" and the e-mail lines, in order.
std::span<const PassoTX2NFe> PassosTX2NFe();
// The steps inside each item's block, after its fields, in order.
std::span<const PassoTX2NFe> PassosItemTX2NFe();

// The text of a tag query by its name; raises Exception for a name without a text.
QString SqlTagsNFe(const char* consulta);
// The groups' texts (references, export, import declaration, payments); empty for another name.
QString SqlGruposTX2NFe(const char* consulta);
// The intermediary's technical note for a note: its validity, in force (1/0), after
// 01/01/2021 (1/0), the note's kind and the company's environment (1 production, 2 homologation).
QString SqlVigenciaIntermediador();

} // namespace torka::edoc
