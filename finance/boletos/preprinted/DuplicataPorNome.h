// The customer duplicata print an e-document manager's configuration names ("imprime_duplicata":
// EX_EDOC_IMPRESSAO_DUPLICATA_GRANDVELLE, EX_EDOC_IMPRESSAO_DUPLICATA_OSTREVINA or
// EX_IMPRESSAO_DUPLICATA_GRANDVELLE), found among the library's exported routines by the name
// trimmed and in upper case, and called with the address of the screen's duplicata parts.
#pragma once

#include "platform/host_forms/FormImpressaoDuplicata.h"

#include <QString>
#include <QStringList>

namespace torka::boletos::preimpresso {

inline const QString kFalhaImpressaoDuplicata = QStringLiteral("Não foi possível executar a impressão da(s) duplicata(s)!");

// The names a configuration may give, in upper case.
QStringList NomesImpressaoDuplicata();

// A blank name, a name that is none of the duplicata prints or one the library does not
// export shows kFalhaImpressaoDuplicata as an error dialog and returns false; otherwise runs
// the print (its errors propagate) and returns true.
bool ImprimeDuplicataPorNome(const QString& nome, FormImpressaoDuplicata** tela);

} // namespace torka::boletos::preimpresso
