// The searches of the receipt screens: the statement each search button lists, the
// column it answers with and whether it has the word search, as one table. The search
// dialog binds the typed words; the write-off type a list depends on is bound as
// :TIPO_BAIXA, the company whose ledger accounts or commitments are listed as :EMPRESA.
#pragma once

#include "platform/values/Variant.h"

#include <QString>

#include <functional>

class QWidget;

namespace torka::ui {
class Edit;
class SpeedButton;
}

namespace torka::receivables::receipts {

enum class PesquisaRecebimento {
    TipoBaixa, Conta, Historico, Especie,
    // The ledger accounts of the company or of a company it is a branch of (:EMPRESA).
    ContaContabil,
    Cliente, Representante, Banco, EspecieTitulo, EspecieCobranca,
    // Receivable commitments (groups of kind 'R' or 'I'); under a unified chart of
    // accounts only those that are a last-level ledger account of the company or of a
    // company it is a branch of (:EMPRESA).
    Empenho, EmpenhoUnificado,
    // The companies the user may work with; the currency indexes.
    Empresa, Indice,
};

// The statement a search lists (tests read it); empty for none.
QString SqlDaPesquisa(PesquisaRecebimento qual);

// Opens the search and answers the chosen value; Null when nothing was chosen.
Variant Pesquisa(QWidget* dono, PesquisaRecebimento qual, int tipoBaixa = 0, int empresa = 0);

// A search button beside a code edit: the button focuses the edit, opens the search (the
// company asked for when the button is pressed) and, on a choice, writes the code and runs
// escolheu; F3 in the edit presses the button while it is enabled.
void LigaPesquisa(ui::SpeedButton* botao, ui::Edit* campo, PesquisaRecebimento qual,
                  std::function<int()> empresa = {}, std::function<void()> escolheu = {},
                  std::function<PesquisaRecebimento()> qualNaHora = {});

} // namespace torka::receivables::receipts
