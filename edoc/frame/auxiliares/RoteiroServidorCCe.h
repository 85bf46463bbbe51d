// The correction letters' road through the e-document server of the note's company:
// the note's situation ("consulta"), the letter ("envia" with DOCUMENTO=CCE), the e-mail
// ("email") and the PDF ("imprime", downloaded from the server itself).
#pragma once

#include "edoc/frame/auxiliares/CartaCorrecao.h"

namespace torka::edoc {

std::unique_ptr<RoteiroCCe> CriaRoteiroServidorCCe(net::Transport transporte = {});

// The letter printed on a server printer (empty: the server's choice): one copy.
void ImprimeCCeServidor(const NotaCCe& nota, const QString& impressora, net::Transport transporte = {});

} // namespace torka::edoc
