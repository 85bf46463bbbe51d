// TF_PesquisaGlobal: the oldest search dialog. The caller writes its own statement into Query,
// with the bound text parameter WordSearch when the search bar is wanted, sets ResultField and
// WordSearch and calls Open: the value of column ResultField of the confirmed row, or Null.
// OrdenaGridPorColuna re-sorts any grid's query by a clicked column, ascending then descending.
#pragma once

#include "core/forms/PesquisaGlobalBase.h"

#include <vector>

namespace torka::forms {

class TF_PesquisaGlobal : public PesquisaGlobalBase {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal(QWidget* owner = nullptr);

    Variant Open();
    // The value at 1-based index of the row confirmed last; Null outside it.
    Variant GetResults(int index) const;

    void B_PesquisaClick(QObject* sender);
    void FormShow(QObject* sender);

    std::vector<Variant> Results;
    int ResultField = 1;
    bool WordSearch = true;
    ui::SpeedButton* B_Pesquisa;

private:
    void AplicaParametro();
};

// Orders the grid's query by the column, ascending on the first click and descending on the next;
// the query's condition and parameters stay. A statement that does not open so is put back, with
// the message "Erro no filtro!".
void OrdenaGridPorColuna(ui::DBGrid*& grid, int column);

extern TF_PesquisaGlobal* F_PesquisaGlobal;

} // namespace torka::forms
