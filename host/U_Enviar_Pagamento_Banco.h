// The host's sending screen `TF_Enviar_Pagamento_Banco` ("Enviar Pagamento
// Eletrônico para o Banco"): lists the payment batches of the chosen state and
// sends the current one through the paying bank's export, handing the library
// the address of its reference to this screen and its password screen.
#pragma once

#include "host/EnviarPagamentoQueries.h"
#include "platform/ui/Form.h"

#include <QAbstractTableModel>
#include <functional>

class QComboBox;
class QPushButton;
class QTableView;

namespace torka::host {

class TF_Enviar_Pagamento_Banco_Senha;

// The grid's view of `Q_Pagamento`, read from the dataset row by row.
class BatchListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit BatchListModel(db::Query& query, QObject* parent = nullptr) : QAbstractTableModel(parent), query_(query) {}
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    void reload();

private:
    db::Query& query_;
    int rows_ = 0;
};

// The export suffix of a bank's payment file ("brasil", "bradesco", ...) by
// the bank's code and its payment-file layout.
QString PaymentExportOf(int bank, const QString& leiaute);

class TF_Enviar_Pagamento_Banco : public ui::Form, public EnviarPagamentoQueries {
    Q_OBJECT
public:
    explicit TF_Enviar_Pagamento_Banco(QWidget* owner = nullptr, const QString& databaseName = QStringLiteral("Host_Base"));

    // Calls the library's export by name with the two host objects.
    std::function<void(const char* exportName, payments::SendingScreen** sending, payments::PasswordScreen* password)>
        RunExport;
    // The export to call ("ex_gera_pagamento_eletronico_bradesco_v2"); empty: chosen by the batch's bank.
    QString ExportName;

    QComboBox* edtSituacao = nullptr;
    QTableView* grdPagamento = nullptr;
    BatchListModel* DS_Pagamento = nullptr;
    QPushButton* b_enviar = nullptr;
    QPushButton* b_fechar = nullptr;

    void Refresh();
    // Sends the current batch; returns false when the run was cancelled.
    bool b_enviarClick();
};

} // namespace torka::host
