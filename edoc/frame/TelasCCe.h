// The correction-letter screens as the purchase invoices reach them: the frame knows neither
// screen; the auxiliary screens install their constructor at the library's start, and
// GerenciaCartasCorrecao opens the one the company's MENSAGEIRO chooses ("M": through the
// e-document server; anything else: through the kit) for one call of gerenciarCCE.
#pragma once

#include "edoc/frame/U_ControleTipoDocumento.h"

#include <functional>
#include <memory>

namespace torka::edoc {

using ConstrutorTelaCCe = std::function<std::unique_ptr<IImplementsCCe>(bool servidor)>;
void InstalaTelasCCe(ConstrutorTelaCCe construtor);

// Lists the note's letters modally; qtdeCCe takes their number when the screen closes (left
// as it was when the note cannot have letters). False when no screen is installed.
bool GerenciaCartasCorrecao(int CodigoEmpresa, int id_nota_fiscal, short& qtdeCCe);

} // namespace torka::edoc
