// What the payable editor shows of a title's purchase invoices: the invoice's due dates (its
// payable titles) and the files attached to the invoice and to its titles, each listed once,
// with the reading of one of those files.
#pragma once

#include "finance/payables/children/AnexosTitulo.h"

#include <QString>

namespace torka::payables {

// The titles of an invoice (parameter SEQUENCIAL_NOTA_ENTRADA): those that carry its key and are
// not tied to an invoice's due dates, and those its due dates tie to it; by issue and due date.
QString SqlVencimentosNotaEntrada();
// The attachments of an invoice (parameter SEQUENCIAL_NOTA_ENTRADA): the invoice's own ("N"),
// then those of its titles ("T"), of the titles its due dates tie to it, and of the titles that
// pay a settlement covering it; an attachment reached more than once is listed the first time.
QString SqlAnexosNotaEntrada();
// An attachment of the list by its kind ("N" the invoice's table, any other the titles') and key.
ConteudoAnexo LeAnexoDaNota(const QString& tipo, double id);

} // namespace torka::payables
