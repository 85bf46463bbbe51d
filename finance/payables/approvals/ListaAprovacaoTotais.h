// The worklist as its screen reads it: the list a page at a time (the rows the grid shows and
// no others), the footer's totals added up by one aggregate statement, and
// whether an item is in the list (the refresh keeps it focused).
#pragma once

#include "finance/payables/approvals/ListaAprovacao.h"
#include "platform/ui/CxGrid.h"

namespace torka::db {
class PagedQuery;
}

namespace torka::payables {

// Gives the query the pages of the filter's list (TextoPaginaLista); the caller opens it.
void PreparaListaPaginada(db::PagedQuery& query, const FiltroLista& filtro);

// Whether an item of the key (of any kind) is in the filter's list.
bool ChaveNaLista(const FiltroLista& filtro, const Variant& chave);

// The grid footer's count and the sums of VALOR and VALOR_ATUALIZADO over the filter's list,
// added up by the engine in one statement over the list's own selections (TextoTotaisLista):
// the same figures as the grid adding up the rows it holds.
class TotaisListaAprovacao : public ui::FooterTotals {
public:
    // The list the next totals are of (the refresh's filter).
    void SetFiltro(const FiltroLista& filtro) { filtro_ = filtro; }
    void Restart() override;
    // Reads the totals at once, whatever the budget.
    bool Continue(int budgetMs) override;
    Variant Summary(const QString& fieldName, ui::SummaryKind kind) const override;

private:
    FiltroLista filtro_;
    bool fim_ = false;
    ui::SummaryAccumulator valor_, atualizado_;
};

} // namespace torka::payables
