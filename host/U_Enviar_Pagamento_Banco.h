// The host's sending screen `TF_Enviar_Pagamento_Banco` ("Enviar Pagamento
// Eletrônico para o Banco"): lists the payment batches of the chosen state that
// the screen's writer takes (the bank and layout of the menu entry it was
// opened from), each with its item count and total, and sends the current one
// through that writer's export, handing the library the address of its
// reference to this screen and its password screen.
#pragma once

#include "host/EnviarPagamentoQueries.h"
#include "platform/ui/Form.h"

#include <QAbstractTableModel>
#include <functional>
#include <vector>

class QComboBox;
class QLabel;
class QPushButton;
class QTableView;

namespace torka::host {

class TF_Enviar_Pagamento_Banco_Senha;

// The grid's view of `Q_Pagamento`, read from the dataset row by row; it shows
// the batches the filter takes and keeps only their record numbers.
class BatchListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using BatchFilter = std::function<bool(int bank, const QString& leiaute)>;

    explicit BatchListModel(db::Query& query, QObject* parent = nullptr) : QAbstractTableModel(parent), query_(query) {}
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    // Reads the query's rows again; an empty filter takes every batch.
    void reload(const BatchFilter& filter = {});
    // The query's record number (1-based) of a grid row; 0 when there is none.
    int RecNoOf(int row) const;

private:
    db::Query& query_;
    std::vector<int> recNos_;
};

class TF_Enviar_Pagamento_Banco : public ui::Form, public EnviarPagamentoQueries {
    Q_OBJECT
public:
    explicit TF_Enviar_Pagamento_Banco(QWidget* owner = nullptr, const QString& databaseName = QStringLiteral("Host_Base"));

    // Calls the library's export by name with the two host objects.
    std::function<void(const char* exportName, payments::SendingScreen** sending, payments::PasswordScreen* password)>
        RunExport;
    // The export to call ("ex_gera_pagamento_eletronico_bradesco_v2"); only the
    // batches of its bank and layout are listed. Empty: every batch, each sent
    // by the writer of its bank.
    QString ExportName;

    QComboBox* edtSituacao = nullptr;
    QLabel* lblArquivo = nullptr;
    QTableView* grdPagamento = nullptr;
    BatchListModel* DS_Pagamento = nullptr;
    QPushButton* b_enviar = nullptr;
    QPushButton* b_fechar = nullptr;

    void Refresh();
    // Sends the current batch; returns false when the run was cancelled. A
    // batch of another bank or layout than the writer's is refused.
    bool b_enviarClick();
};

} // namespace torka::host
