// The searches of the receipt screens: the statement each search button lists, the
// column it answers with and whether it has the word search, as one table. The search
// dialog binds the typed words; the write-off type a list depends on is bound as
// :TIPO_BAIXA.
#pragma once

#include "platform/values/Variant.h"

#include <QString>

class QWidget;

namespace torka::receivables::receipts {

enum class PesquisaRecebimento { TipoBaixa, Conta, Historico, Especie };

// Opens the search and answers the chosen value; Null when nothing was chosen.
Variant Pesquisa(QWidget* dono, PesquisaRecebimento qual, int tipoBaixa = 0);

} // namespace torka::receivables::receipts
