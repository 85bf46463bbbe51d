// The road from the payables approval screens to a purchase invoice: the list, created and never
// shown, opens the invoice of the title in the editor in view mode; closing the editor releases
// both. InstalaNotasEntrada gives the approval screens this opening (views::AbreNotaEntrada).
#pragma once

#include "platform/values/Variant.h"

class QWidget;

namespace torka::purchasing {

// The invoice of that company, book date and key, read only. False when it is not listed (an
// open invoice, a company or category the user may not see).
bool AbreNotaEntradaConsulta(QWidget* dono, int empresa, const Variant& livro, double nota);

void InstalaNotasEntrada();
void RemoveNotasEntrada();

} // namespace torka::purchasing
