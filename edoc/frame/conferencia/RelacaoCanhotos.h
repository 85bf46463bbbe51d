// The stub list (ppCanhotos) of the NF-e sales notes under TORKA.CLAUSULA_IN key 13: one stub a
// note with the client, the note's number and series, the load and its plate, the order and
// its collection kind, the note's access key as a bar code, for the driver to bring back signed.
// Notes of orders of companies the user may not see are left out; a note without order is
// listed unless it came from the order's own origin ("A").
#pragma once

#include "edoc/frame/conferencia/SaidaConferencia.h"

#include <QString>

namespace torka::edoc {

// Q_Canhotos, ordered by the note's number.
QString SqlCanhotos();
// The stubs of key 13 on the screen or the printer; false (nothing shown) when none is listed.
bool ImprimeRelacaoCanhotos(bool visualiza, const SaidaConferencia& saida);

} // namespace torka::edoc
