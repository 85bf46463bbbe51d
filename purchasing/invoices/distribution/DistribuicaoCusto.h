// The "Financeiro" tab's data: the invoice's distribution rows (TORKA_MAT.NOTA_ENTRADA_CUSTO)
// as a cached list with the descriptions of their commitment, cost object and account, whose
// current row the row editor edits and saves, and the totals (distributed, still to distribute)
// the tab's footer and the row editor show.
#pragma once

#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"

namespace torka::purchasing::distribution {

class DistribuicaoCusto {
public:
    DistribuicaoCusto();
    DistribuicaoCusto(const DistribuicaoCusto&) = delete;
    DistribuicaoCusto& operator=(const DistribuicaoCusto&) = delete;

    // (Re)opens the invoice's rows and the totals.
    void Abre(double nota);
    void AbreTotais();
    double Nota() const { return nota_; }
    double Distribuido() const;
    double ADistribuir() const;

    db::Query Q_DistribuicaoCusto;
    db::UpdateSQL Upd_DistribuicaoCusto;
    db::DataSource DS_DistribuicaoCusto;
    db::Query Q_Total_Custo;
    db::DataSource DS_Total_Custo;

private:
    double nota_ = 0;
};

} // namespace torka::purchasing::distribution
