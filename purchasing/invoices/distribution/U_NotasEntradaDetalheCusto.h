// TF_NotasEntradaDetalheCusto ("Detalhes Distribuição Financeira"): the record form of one row
// of a purchase invoice's financial distribution, over the "Financeiro" tab's list: its value
// (with the invoice's distributed and still-to-distribute totals beside it), commitment (the
// ledger account under the unified chart), cost object and, in the separate chart, ledger
// account. Each code is checked as it is left once the form was shown, and the whole row again
// when it is posted (RegrasDistribuicao).
#pragma once

#include "core/forms/C_DetailGrid2.h"
#include "platform/values/Variant.h"

#include <functional>
#include <memory>

namespace Ui {
class TF_NotasEntradaDetalheCusto;
}

namespace torka::purchasing::distribution {

class DistribuicaoCusto;
struct ContextoDistribuicao;
struct RecusaDistribuicao;

class TF_NotasEntradaDetalheCusto : public forms::TF_DetailGrid2 {
    Q_OBJECT
public:
    // empresa: the invoice's company.
    TF_NotasEntradaDetalheCusto(QWidget* owner, DistribuicaoCusto& dados, std::function<Variant()> empresa);
    ~TF_NotasEntradaDetalheCusto() override;

    // The account rule on the row's commitment: CONTA := the commitment, and the cost object
    // filled and locked, left free, or cleared and locked by the account.
    void verifica_conta_contabil();

    std::unique_ptr<Ui::TF_NotasEntradaDetalheCusto> tela;
    int plano_contas_unificado = 0;
    // Set when the form is shown; while clear the field checks do not run.
    bool vchecaFormShow = false;

private:
    db::Query& Q() const;
    ContextoDistribuicao Contexto() const;
    void FormShowCusto(QObject* sender);
    void MostraTotais();
    void AntesDeGravar();
    void TravaObjeto(bool travado);
    void SaidaCampo(QWidget* campo);
    void Busca(QWidget* campo);
    void Recusa(const RecusaDistribuicao& r);

    DistribuicaoCusto& dados_;
    std::function<Variant()> empresa_;
};

} // namespace torka::purchasing::distribution
