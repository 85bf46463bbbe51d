// TF_DevolucaoExportacaoProdutosManual ("Exportação dos Produtos Expedidos - Manual"): the
// shipped quantity and weight of each item of a re-billing order typed by hand. The order
// comes from EditPedido (the first order of the return when shown), typed or searched; only the orders of the
// return being processed load (QuantidadesExpedidas). Each posted row is written at once, the
// quantity to invoice following the shipped quantity; the grid adds no items.
#pragma once

#include "core/forms/C_Form.h"
#include "finance/receivables/returns/QuantidadesExpedidas.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"

namespace torka::ui {
class DBGrid;
class Label;
class NumEdit;
class SpeedButton;
}

namespace torka::receivables::returns {

class TF_DevolucaoExportacaoProdutosManual : public forms::TF_Single_Form {
    Q_OBJECT
public:
    explicit TF_DevolucaoExportacaoProdutosManual(QWidget* owner = nullptr);

    QuantidadesExpedidas Regras;
    db::Query Q_Item_Pedido{QStringLiteral("Data_Base")};
    db::UpdateSQL Upd_Item;
    db::DataSource DS_Item{&Q_Item_Pedido};
    ui::NumEdit* EditPedido = nullptr;
    ui::SpeedButton* b_pedido = nullptr;
    ui::Label* Label4 = nullptr;
    ui::DBGrid* DBGrid1 = nullptr;

    void FormShow(QObject* sender);
    // Leaving EditPedido: an order of the return is loaded; any other number changes nothing.
    void EditPedidoExit();
    // The search over the orders of the return (F3 in EditPedido too); the chosen one loads.
    void b_pedidoClick();

private:
    void postaLinha();
    void abreItens();
};

} // namespace torka::receivables::returns
