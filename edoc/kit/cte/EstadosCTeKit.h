// The kit-mode manager's writers of TORKA_FIS.CTE: the cancelled CT-e (and the denied one, the
// server road's), each under the replication mode of torka.pkg_rpl (switched off
// again also on error) and followed by the database's cancellation (torka_fis.pkg_cte.cancelar_cte).
// Processing, typing, authorised and the emission mode are the shared writers of
// edoc/server/cte/EnvioCTe.h (the send's "P" is its claim, reservarCTe).
#pragma once

#include "edoc/server/cte/EnvioCTe.h"

#include <QString>

namespace torka::edoc::kit {

// 'G', then the package's cancellation with state 'G': the server road's writer.
using edoc::setarSituacaoCTeDenegado;

// 'C', the cancellation XML and date ("dd/mm/yyyy hh:mm:ss"), the stored ones kept when empty; with tipo "R" (a cancellation learned from the authority) also the
// package's cancellation with state 'C'; "N" (made from this screen) only the row. Errors are
// "Problemas ao setar a CTe Cancelado\r" + the database's text.
void setarSituacaoCTeCancelado(double id_cte, const QString& chave_acesso, const QString& tipo,
                               const QString& pXmlCancelamento, const QString& pDataCancelamento);

} // namespace torka::edoc::kit
