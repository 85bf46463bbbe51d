// The host's routing-integration screen `TF_IntegracaoPedidosRoteirizacao`: the company's
// orders not yet on a load (with their client type) and its active vehicles, the company's
// default freight modality, a load number, and the four hidden Ravex buttons of the
// trip-monitoring form. Each button runs through the library's export with the screen's
// values: the client type of the current order row, the vehicle of the current vehicle
// row and the freight modality; "Envia Pedidos" first lists the selected orders under key
// 1 of TORKA.CLAUSULA_IN. The form's pane is shown below the lists.
#pragma once

#include "library/RoteirizacaoForm.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/ui/DatasetModel.h"
#include "platform/ui/Form.h"

#include <functional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableView;

namespace torka::host {

class TF_IntegracaoPedidosRoteirizacao : public ui::Form, public library::RoteirizacaoForm {
    Q_OBJECT
public:
    explicit TF_IntegracaoPedidosRoteirizacao(int empresa, QWidget* owner = nullptr,
                                              const QString& databaseName = QStringLiteral("Host_Base"));

    // How a button reaches the library; the host sets it to the loaded export.
    std::function<void(library::RoteirizacaoForm* tela)> RunExport;

    QLineEdit* edtRomaneio = nullptr;
    QTableView* grdPedidos = nullptr;
    QTableView* grdVeiculos = nullptr;
    QLabel* lblFrete = nullptr;
    QPlainTextEdit* memoRetorno = nullptr;
    QPushButton* btnEnviaPedidos = nullptr;
    QPushButton* btnEnviaCarga = nullptr;
    QPushButton* btnProcessaRetorno = nullptr;
    QPushButton* btnCancelaRota = nullptr;
    QPushButton* btnFechar = nullptr;

    db::Query Q_Pedidos, Q_Veiculos, Q_Parametros;
    db::DataSource DS_Pedidos{&Q_Pedidos}, DS_Veiculos{&Q_Veiculos};

    // The lists read again.
    void Atualiza();
    // One of the four buttons: its name as the trip-monitoring form knows it.
    void Executa(const QString& botao);

    // RoteirizacaoForm.
    int Empresa() const override { return empresa_; }
    double Romaneio() const override;
    QString Botao() const override { return botao_; }
    QString DescricaoTipoCliente() const override;
    int CodigoVeiculo() const override;
    QString FretePadrao() const override;
    void Retorno(const QString& texto) override;

private:
    // The orders selected, in the list's order (the current row when none is selected).
    QStringList pedidosSelecionados() const;
    QString valorAtual(const QTableView* grade, const ui::DatasetModel& modelo, const db::Query& q, int coluna) const;

    int empresa_;
    QString botao_;
    ui::DatasetModel modeloPedidos_, modeloVeiculos_;
};

} // namespace torka::host
