// The worklist as its screen reads it: the list a page at a time (the rows the grid shows and
// no others), the footer's totals added up from the list's own statement in parts, and
// whether an item is in the list (the refresh keeps it focused).
#pragma once

#include "finance/payables/approvals/ListaAprovacao.h"
#include "platform/ui/CxGrid.h"

#include <optional>

namespace torka::db {
class PagedQuery;
}

namespace torka::payables {

// Gives the query the pages of the filter's list (TextoPaginaLista); the caller opens it.
void PreparaListaPaginada(db::PagedQuery& query, const FiltroLista& filtro);

// Whether an item of the key (of any kind) is in the filter's list.
bool ChaveNaLista(const FiltroLista& filtro, const Variant& chave);

// The grid footer's count and the sums of VALOR and VALOR_ATUALIZADO over the filter's list,
// added up a part of LinhasPorParte rows at a time in the list's order, as the grid adds up
// the rows it holds.
class TotaisListaAprovacao : public ui::FooterTotals {
public:
    // Rows a part adds up (a statement of its own each).
    int LinhasPorParte = 20000;

    // The list the next totals are of (the refresh's filter).
    void SetFiltro(const FiltroLista& filtro) { filtro_ = filtro; }
    void Restart() override;
    bool Continue(int budgetMs) override;
    Variant Summary(const QString& fieldName, ui::SummaryKind kind) const override;

private:
    FiltroLista filtro_;
    std::optional<PosicaoLista> apos_;
    bool fim_ = false;
    ui::SummaryAccumulator valor_, atualizado_;
};

} // namespace torka::payables
