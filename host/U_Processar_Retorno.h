// The host's return screen: the clerk picks a bank and the return file the bank
// sent back; the bank's return export of the library fills the list
// `Q_Retorno` with one row per payment and its outcome, sets the caption
// `Label8`, the mode `ModoRetorno` and the process button `b_processa` (its
// answer is kept in `ProcessaLiberado`). "Processa Retorno" then settles the
// titles the bank paid and "Cancelar Títulos" takes the rejected ones out of
// their batch (ReturnApply.h), each after a confirmation.
#pragma once

#include "library/ExportCatalog.h"
#include "library/ReturnForm.h"
#include "platform/ui/Form.h"

#include <functional>
#include <memory>
#include <vector>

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

class ReturnListModel;

// The catalogue's return exports: by the name after "ex_processar_retorno_"
// ("itau", letter case ignored) or by the bank's code ("341"); the first entry
// of a bank wins (Bradesco's 500-position reader before its CNAB 240 one).
// Null when none.
const library::ExportEntry* FindReturnExport(const QString& nameOrBank);
// "itau" of "ex_processar_retorno_itau".
QString ReturnExportBank(const library::ExportEntry& entry);

// Description of a bank's occurrence code (TORKA_FIN.OCORRENCIA_RETORNO).
struct OccurrenceText {
    QString code;
    QString description;
};
using OccurrenceTexts = std::function<std::vector<OccurrenceText>(std::int64_t bank, const QStringList& codes)>;

// The occurrence texts on the host's own database object.
std::vector<OccurrenceText> HostOccurrenceTexts(std::int64_t bank, const QStringList& codes);

class TF_Processar_Retorno : public ui::Form, public library::ReturnForm {
    Q_OBJECT
public:
    explicit TF_Processar_Retorno(QWidget* owner = nullptr);
    ~TF_Processar_Retorno() override;

    // How the screen reaches the bank's export: by its name
    // ("ex_processar_retorno_itau"), with the address of the reference to this
    // form. The host sets it to the loaded library's export.
    std::function<void(const char* exportName, library::ReturnForm** form)> RunExport;
    OccurrenceTexts Ocorrencias = HostOccurrenceTexts;

    // Members the library uses. `Q_Retorno`: the in-memory return list, never
    // written to the database; its columns are the library's.
    db::MemoryDataset* Q_Retorno = nullptr;
    QLineEdit* Edit2 = nullptr;
    QLabel* Label8 = nullptr;
    QPushButton* b_processa = nullptr;
    int ModoRetorno = 0;
    // What the library said of the process button at the end of its run.
    bool ProcessaLiberado = false;

    // The rest of the screen.
    QComboBox* edtBanco = nullptr;
    QPushButton* b_arquivo = nullptr;
    QPushButton* b_executar = nullptr;
    QPushButton* b_cancelar = nullptr;
    QPushButton* b_fechar = nullptr;
    QTableView* grdRetorno = nullptr;
    ReturnListModel* DS_Retorno = nullptr;
    QTableWidget* grdOcorrencias = nullptr;
    QListWidget* lstAvisos = nullptr;
    ui::OpenDialog* OpenDialog1 = nullptr;

    // ReturnForm.
    QString ReturnFilePath() const override;
    int GetModoRetorno() const override { return ModoRetorno; }
    void SetModoRetorno(int mode) override { ModoRetorno = mode; }
    void SetReturnCaption(const QString& caption) override;
    void SetProcessEnabled(bool enabled) override;
    db::MemoryDataset& Retorno() override { return *Q_Retorno; }
    void ShowRefusal(const QString& message) override;
    void ShowWarnings(const QStringList& warnings) override;
    // The screen shows its rows: the library fills Q_Retorno.
    library::ReturnCellReceiver* CellReceiver() override { return nullptr; }

    // The start button: runs the export of the chosen bank on the chosen file.
    void b_executarClick();
    void b_arquivoClick();
    // "Processa Retorno" (the library released it and the bank paid a row) and
    // "Cancelar Títulos" (the bank rejected a row).
    void b_processaClick();
    void b_cancelarClick();
    void SelectBank(const QString& nameOrBank);

private:
    void ShowList();
    void EnableButtons();
    void ShowOcorrencias();
    std::unique_ptr<db::MemoryDataset> retorno_;
};

} // namespace torka::host
