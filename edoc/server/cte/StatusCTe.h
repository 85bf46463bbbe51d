// The CT-e side of the server's service status and emission mode: the status reply read into
// what the manager screen shows, the mode change request and the server's current mode.
#pragma once

#include "edoc/server/ClienteManager.h"

#include <QString>

namespace torka::edoc {

// What a status reply shows: environment, SCAN and SEFAZ texts, the mode list's item
// (0 Normal, 1 FS-DA, 2 SVC-RS, 3 SVC-SP; -1 keeps the selection) and whether the
// contingency reason is asked (FS-DA).
struct StatusCTe {
    QString ambiente, scan, sefaz;
    int itemModo = -1;
};
// The mode word is matched without regard to case, so "NORMAL" selects Normal.
StatusCTe validarStatusCTe(const QString& resposta);

// The status query ("/ManagerAPIWeb/cte/status"); raises the server's exception or the
// expired-certificate notice.
StatusCTe consultarStatusCTe(const ClienteManager& cliente);

// Asks the server for the mode of the list ("FS-DA" is sent as FSDA); the reply, or its refusal
// raised.
QString alterarModoCTe(const ClienteManager& cliente, const QString& modo);

// The server's current CT-e mode: "NORMAL" or "CONTINGENCIA"; in contingency the environment
// ("Homologação" for the digit 2 after "AMBIENTE=", else "Produção").
struct ModoAtualCTe {
    QString modo = QStringLiteral("NORMAL"), ambiente;
};
ModoAtualCTe retornaModoCTe(const ClienteManager& cliente);
ModoAtualCTe LeModoAtualCTe(const QString& resposta);

} // namespace torka::edoc
