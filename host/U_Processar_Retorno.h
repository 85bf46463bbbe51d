// The host's return screen: the clerk picks a bank and the return file the bank
// sent back; the bank's return export fills the list `Q_Retorno` with one row
// per payment and its outcome, sets the caption `Label8`, the mode `ModoRetorno`
// and the process button `b_processa`. What the process and cancel buttons do
// with the rows afterwards is the host's own work and is not done here.
//
// The screen is also reachable without a display: RunProcessarRetornoJob reads a
// return file for a bank and prints the rows.
#pragma once

#include "finance/return_files/ItemLookup.h"
#include "finance/return_files/ReturnRun.h"
#include "platform/ui/Form.h"

#include <QAbstractTableModel>
#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableView;
class QTableWidget;

namespace torka::db {
class MemoryDataset;
}

namespace torka::host {

// The grid's view of the return rows.
class ReturnListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    void setRows(std::vector<returns::ReturnRow> rows);
    const std::vector<returns::ReturnRow>& rows() const { return rows_; }

private:
    std::vector<returns::ReturnRow> rows_;
};

// Description of a bank's occurrence code (TORKA_FIN.OCORRENCIA_RETORNO).
struct OccurrenceText {
    QString code;
    QString description;
};
using OccurrenceTexts = std::function<std::vector<OccurrenceText>(std::int64_t bank, const QStringList& codes)>;

class TF_Processar_Retorno : public ui::Form, public returns::ReturnScreen {
    Q_OBJECT
public:
    explicit TF_Processar_Retorno(QWidget* owner = nullptr);
    ~TF_Processar_Retorno() override;

    // How the screen reaches the bank's export: by its name
    // ("ex_processar_retorno_itau"), with the address of the reference to this
    // screen. The host sets it to the library's exports; unset, the screen runs
    // the reader in process with the look-ups of `Lookups` (by default those of
    // the main connection "Data_Base").
    std::function<void(const char* exportName, returns::ReturnScreen** screen)> RunExport;
    std::function<returns::ItemLookup*()> Lookups;
    OccurrenceTexts Ocorrencias;

    // Members the readers use. `Q_Retorno`: the in-memory return list with the
    // columns and widths of the readers' row, never written to the database.
    db::MemoryDataset* Q_Retorno = nullptr;
    QLineEdit* Edit2 = nullptr;
    QLabel* Label8 = nullptr;
    QPushButton* b_processa = nullptr;
    int ModoRetorno = 0;

    // The rest of the screen.
    QComboBox* edtBanco = nullptr;
    QPushButton* b_arquivo = nullptr;
    QPushButton* b_executar = nullptr;
    QPushButton* b_cancelar = nullptr;
    QTableView* grdRetorno = nullptr;
    ReturnListModel* DS_Retorno = nullptr;
    QTableWidget* grdOcorrencias = nullptr;
    QListWidget* lstAvisos = nullptr;
    ui::OpenDialog* OpenDialog1 = nullptr;

    // ReturnScreen.
    QString returnFilePath() const override;
    int modoRetorno() const override { return ModoRetorno; }
    void setModoRetorno(int mode) override { ModoRetorno = mode; }
    void setCaption(const QString& caption) override;
    void setProcessEnabled(bool enabled) override;
    void clearRows() override;
    void setRows(const std::vector<returns::ReturnRow>& rows) override;
    void showRefusal(const QString& message) override;
    void showWarnings(const std::vector<returns::ReturnWarning>& warnings) override;

    // The start button: runs the export of the chosen bank on the chosen file.
    void b_executarClick();
    void b_arquivoClick();
    void SelectBank(const QString& nameOrBank);

private:
    void ShowOcorrencias();
    std::unique_ptr<db::MemoryDataset> retorno_;
};

// The command-line job: `torka-host retorno <banco> <arquivo>` reads the file
// with the bank's reader and prints the rows (see runReturnJob). Returns the
// process exit code.
int RunProcessarRetornoJob(const QStringList& arguments, returns::ItemLookup& lookup);
// The same with the look-ups on the library's main connection "Data_Base".
int RunProcessarRetornoJob(const QStringList& arguments);

} // namespace torka::host
