// TF_NotasEntradaDetalheItemNota ("Detalhe dos Itens  da Nota de Entrada"): the record form of
// a free-description item, over the editor's Q_ItemNotaServico. Quantity, weight and price
// recompute the total (and the stored total); the rates compute their tax values; the three
// situation codes lock and zero what they do not tax. Its save writes the item and regenerates
// the invoice's summary taxes in the same transaction.
#pragma once

#include "core/forms/C_DetailGrid5.h"
#include "purchasing/invoices/special_items/TelaItemEspecial.h"

#include <memory>

namespace Ui {
class TF_NotasEntradaDetalheItemNota;
}

namespace torka::purchasing::special_items {

class ItensEspeciais;

class TF_NotasEntradaDetalheItemNota : public forms::TF_DetailGrid5 {
    Q_OBJECT
public:
    TF_NotasEntradaDetalheItemNota(QWidget* owner, ItensEspeciais& itens, ContextoNota contexto);
    ~TF_NotasEntradaDetalheItemNota() override;

    std::unique_ptr<Ui::TF_NotasEntradaDetalheItemNota> tela;

private:
    db::Query& Q() const;
    void FormShowItem(QObject* sender);
    void ValoresExit();
    void ImpostoExit(int imposto);
    void UnidadeExit();
    void ClassificacaoExit();
    void RegraIcms();
    void RegraIpi();
    void RegraPisCofins();
    void AntesDeGravar();

    ItensEspeciais& itens_;
    ContextoNota contexto_;
};

} // namespace torka::purchasing::special_items
