// The manual-title report ("Título a Receber Manual") of one receivable title: its company,
// species, client, issuing client, agent, account, bank and bank account, dates, currency,
// amounts, the updated value at a date, who created it and the observation, on one Letter
// page. The approval request attaches it as a PDF to the title (TORKA_FIN.TITULO_RECEBER_ANEXO,
// one row per title, replaced when the report is stored again).
#pragma once

#include "platform/values/DateTime.h"

#include <QByteArray>
#include <QString>

namespace torka::receivables {

// GeraArquivo 1: writes the PDF in a private temporary folder, stores its name and bytes in
// the title's attachment row and commits; the file is removed. Any other value previews the
// report. A title that is not found gives an empty result; in preview mode the message
// "Não Existe dados para ser impresso." is shown. Returns the PDF's bytes when one was made.
QByteArray GeraRelatorioTituloManual(int GeraArquivo, DateTime Data, double Chave);

// The statement of the report's one row (parameters CHAVE and HOJE).
QString SqlRelatorioTituloReceber();

} // namespace torka::receivables
