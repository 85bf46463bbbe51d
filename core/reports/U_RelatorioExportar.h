// The export dialog of the print dialogs: the format (spreadsheet or PDF) and the target file;
// "&Salvar" writes the query to the spreadsheet or the report to the PDF file and keeps the
// dialog open. Its fields are those of U_RelatorioExportar.ui.
#pragma once

#include "core/reports/C_Consult_Form5.h"

#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;

namespace Ui {
class TF_RelatorioExportar;
}

namespace torka::db {
class Dataset;
}
namespace torka::report {
class Report;
}

namespace torka::reports {

class TF_RelatorioExportar : public TF_Consult_Form5 {
    Q_OBJECT
public:
    explicit TF_RelatorioExportar(QWidget* owner = nullptr);
    ~TF_RelatorioExportar() override;

    QLabel* Label1;
    QComboBox* cxComboFormaExportar;
    QLabel* Label11;
    QLineEdit* caminho;
    ui::SpeedButton* b_arquivo;
    ui::SaveDialog* SaveDialog1;

    db::Dataset* Q_Registro = nullptr;
    report::Report* ppRelatorio = nullptr;
    int NumeroTotalColunas = 0;  // kept, not read

    void FormCreate();
    void FormDestroy();
    void FormShow();
    void b_arquivoClick(QObject* Sender);
    void B_LocalizaClick(QObject* Sender);

    void Retranslate() override;

private:
    std::unique_ptr<Ui::TF_RelatorioExportar> ui_;
};

// The PDF file of a typed path: ".pdf" is always added, also to a path that ends with it
// (the file is saved where the dialog has always saved it).
QString CaminhoPdf(const QString& caminho);

extern TF_RelatorioExportar* F_RelatorioExportar;

} // namespace torka::reports
