// The CT-e's TX2 groups after its main block, shared by the server road and the kit's: each
// appends one block per row of its query (ConsultasGruposCTe.h) to the record's lines, opened by
// "incluir" + the group and closed by "salvar" + the group, in the order incluirGruposCTe
// writes them.
#pragma once

#include "edoc/server/cte/RegistroCTe.h"

namespace torka::edoc {

// The documents (infNF, infNFe, infOutros), Comp, infQ, seg, emiDocAnt with idDocAntEle,
// infCTeMultimodal, infCTeComp with compComp, valePed, the vehicles (veic, or ObsCont in 3.00
// and 4.00; four at most, the heaviest kind first) and the drivers (moto or ObsCont).
void incluirGruposCTe(TCTe& cte);

void incluirDocumentosCTe(TCTe& cte);
void incluirComponentesCTe(TCTe& cte);
void incluirCargaCTe(TCTe& cte);
void incluirSeguroCTe(TCTe& cte);
// One emiDocAnt of the first issuer row with a block per key; nothing without an issuer.
void incluirDocumentosAnterioresCTe(TCTe& cte);
void incluirMultimodalCTe(TCTe& cte);
void incluirComplementosCTe(TCTe& cte);
void incluirComponentesComplementoCTe(double id_cte_complemento, TCTe& cte);
void incluirValePedagioCTe(TCTe& cte);
void incluirVeiculosCTe(TCTe& cte);
void incluirMotoristasCTe(TCTe& cte);

// arquivo_tx2 of the CT-e := the record's text; a failure is ignored (the text is kept only for
// reference, the CT-e is sent all the same).
void gravarTX2CTe(const TCTe& cte);

} // namespace torka::edoc
