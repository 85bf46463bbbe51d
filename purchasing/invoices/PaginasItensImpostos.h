// The purchase-invoice editor's special-item tabs ("Itens" of free-description, cattle-species
// and customer-return items) and its "Impostos" tab: their lists and grids, the record forms
// their "Modifica" opens, the summary and other taxes with their dialogs, and the check of the
// summary when the editor closes. The editor creates it with its tabs and calls it at show,
// tab change and close.
#pragma once

#include "purchasing/invoices/item_editor/ItensProduto.h"
#include "purchasing/invoices/special_items/ItensEspeciais.h"
#include "purchasing/invoices/special_items/TelaItemEspecial.h"
#include "purchasing/invoices/summary/ImpostosNota.h"

#include <QWidget>

namespace torka::forms {
class EditorDeRegistro;
}

namespace torka::purchasing {

namespace item_editor {
class TF_NotasEntradaDetalheItem;
}
namespace special_items {
class TF_NotasEntradaDetalheItemNota;
class TF_NotasEntradaDetalheItemEspecie;
class TF_NotasEntradaDetalheItemDevolucao;
} // namespace special_items

class EditorNotaEntrada;
class NotaEntradaDataset;

class PaginasItensImpostos {
public:
    PaginasItensImpostos(EditorNotaEntrada& editor, NotaEntradaDataset& dados);
    PaginasItensImpostos(const PaginasItensImpostos&) = delete;
    PaginasItensImpostos& operator=(const PaginasItensImpostos&) = delete;

    // The editor shows the invoice: the lists opened, the tab's actions set.
    void Mostra();
    // The active tab changed: "Impostos" reopens the summary.
    void MudouAba();
    // The editor closes: the summary check when a summary row was changed.
    void Fecha();
    // The tab's buttons and menu items for the approval mode (HabilitaDesabilitaTributacao).
    void HabilitaDesabilitaTributacao();

    // The product items and their record form; Modifica opens it on the current item and, once
    // the item was saved, saves the invoice with it.
    void ModificaProduto();
    item_editor::ItensProduto produtos;
    item_editor::TF_NotasEntradaDetalheItem* F_NotasEntradaDetalheItem = nullptr;
    special_items::ItensEspeciais itens;
    summary::ImpostosNota impostos;
    special_items::TF_NotasEntradaDetalheItemNota* F_ItemNota = nullptr;
    special_items::TF_NotasEntradaDetalheItemEspecie* F_ItemEspecie = nullptr;
    special_items::TF_NotasEntradaDetalheItemDevolucao* F_ItemDevolucao = nullptr;

private:
    special_items::ContextoNota Contexto();
    void ModificaItem(db::Query& q, forms::EditorDeRegistro& form, const QWidget* botao);
    void RecarregaNota();

    EditorNotaEntrada& editor_;
    NotaEntradaDataset& dados_;
};

} // namespace torka::purchasing
