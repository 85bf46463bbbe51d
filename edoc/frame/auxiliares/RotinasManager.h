// Small routines of the server-mode manager that other operations share: the printer name sent
// to the e-document server and the writer of the manager's log table.
#pragma once

#include <QString>

namespace torka::edoc {

class TF_eDoc;

// The printer chosen on the screen ("Utilizar Gerenciador eDoc" ticked and an item other than
// the first, "Impressora Padrão eDoc"); empty lets the server use its default printer. Callers
// encode it before it goes into a query string.
QString impressoraEdoc(TF_eDoc& gerenciador);

// One row of TORKA.LOG_TORKA (user, now, form, action, observation), committed on its own; a
// database error is ignored, as a log line must never stop the operation it records.
void Registra_Log_Retorno(const QString& form, const QString& action, const QString& observacao);

} // namespace torka::edoc
