// The kit-mode CT-e's TX2: the main block of the CT-e's layout (4.00, 3.00 or the oldest) and
// its groups, in the order the CT-e component reads them, stored on the CT-e row. Every group
// is one block per row of its query (ConsultasTX2CTe.h), opened by "incluir" + the group and
// closed by "salvar" + the group.
#pragma once

#include "edoc/server/cte/GruposTX2CTe.h"
#include "edoc/server/cte/TX2CTe.h"

#include <QString>

#include <functional>

namespace torka::edoc::kit {

// The technical responsible's CSRT code of the CT-e's company: the server road's, one routine.
using edoc::csrtDoCTe;
using edoc::CsrtCTe;

// Builds cte.CTe anew: the main block, then the documents (infNFe, infNF, infOutros), Comp,
// infQ, seg, emiDocAnt with idDocAntEle, infCTeMultimodal, infCTeComp with compComp, valePed,
// the vehicles (veic, or ObsCont in 3.00 and 4.00; four at most, the heaviest kind first) and
// the drivers (moto or ObsCont); sets cte.chave_acesso from the main row and stores the text.
// When the company sends the CSRT hash, hashCSRT is Base64(SHA-1(CSRT + key)) of the record's
// key. Raises "Atenção! A Chave de acesso não foi gerada corretamente!" on a blank key.
void gerarTX2CTe(TCTe& cte, const CsrtCTe& csrt = csrtDoCTe);

// The groups and the store are the shared routines of edoc/server/cte/GruposTX2CTe.h.

} // namespace torka::edoc::kit
