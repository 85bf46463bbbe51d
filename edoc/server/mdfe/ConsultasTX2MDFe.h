// The MDF-e tag queries (layout 3.00): the manifest's main block over TORKA_FIS.V_MDFE and its
// blocks in writing order, each with its block words and, where a block holds others (the
// unloading municipality its documents, the insurance its registrations), the inner blocks and
// the parameter they take from the outer row. As a table.
#pragma once

#include <span>

namespace torka::edoc {

struct BlocoTX2MDFe {
    const char* consulta;    // the query's name
    const char* abertura;    // the block's opening and closing lines
    const char* fechamento;
    const char* sql;
    // Inner blocks written before the closing line, once per row, given the outer row's column
    // colunaPai as the parameter parametro.
    std::span<const BlocoTX2MDFe> filhos = {};
    const char* parametro = nullptr;
    const char* colunaPai = nullptr;
};

// The main block's query (Q_TagsMDFe): parameters ID_MDFE and hashCSRT.
const char* SqlTagsMDFe();
// The blocks after the main block, in writing order. Their queries take ID_MDFE and, where
// they name them, the technical-note switches NT_2021_001, NT_2021_002 and NT_2022_001 (1 or 0).
std::span<const BlocoTX2MDFe> BlocosTX2MDFe();

} // namespace torka::edoc
