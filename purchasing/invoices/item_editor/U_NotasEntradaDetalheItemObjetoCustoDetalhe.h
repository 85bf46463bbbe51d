// TF_NotasEntradaDetalheItemObjetoCustoDetalhe ("Detalhes da Distribuição Financeira"): the
// record form of one share of a purchase-invoice item, over the item editor's cost-object list:
// its value (with the item's distributed and still-to-distribute totals beside it), cost object
// and commitment, or ledger account under the unified chart, the asset ("Bem") where the category
// asks for it and the kilometre reading of a fuel. Each code is checked as it is left: it must
// exist, be active and be permitted to the user, and (unless the billing method is "METODO_C")
// be configured with the other for the invoice's company; each has its search (button or F3).
#pragma once

#include "core/forms/C_DetailGrid2.h"
#include "platform/values/Variant.h"

#include <functional>
#include <memory>

namespace Ui {
class TF_NotasEntradaDetalheItemObjetoCustoDetalhe;
}

namespace torka::purchasing::item_editor {

class ObjetosCustoItem;

class TF_NotasEntradaDetalheItemObjetoCustoDetalhe : public forms::TF_DetailGrid2 {
    Q_OBJECT
public:
    // campoNota: a column of the invoice's header (its company, its category).
    TF_NotasEntradaDetalheItemObjetoCustoDetalhe(QWidget* owner, ObjetosCustoItem& objetos,
                                                 std::function<Variant(const char*)> campoNota);
    ~TF_NotasEntradaDetalheItemObjetoCustoDetalhe() override;

    // The account rule of the row's commitment under the unified chart: a single allowed cost
    // object of an account with cost centres is filled in and locked, an account with cost
    // centres leaves the field free, one without clears and locks it.
    void verifica_conta_contabil();

    std::unique_ptr<Ui::TF_NotasEntradaDetalheItemObjetoCustoDetalhe> tela;
    int plano_contas_unificado = 0;

private:
    db::Query& Q() const;
    void FormShowObjeto(QObject* sender);
    void MostraTotais();
    void ObjetoCustoExit();
    void EmpenhoExit();
    void BemExit();
    void BuscaObjetoCusto();
    void BuscaEmpenho();
    void BuscaBem();
    void Escolhido(QWidget* campo, const char* coluna, const Variant& valor);
    Variant Empresa() const;
    bool MetodoC() const;
    void Recusa(const QString& mensagem, QWidget* campo);

    ObjetosCustoItem& objetos_;
    std::function<Variant(const char*)> campoNota_;
};

} // namespace torka::purchasing::item_editor
