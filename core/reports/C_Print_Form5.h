// The newer print dialog base: TF_Print_Form's tool bar and guard with "E&xportar" and "&Envia"
// (hidden until an heir shows them), a translated tool bar, the preview of a report, and the
// export services: a query to an XLSX spreadsheet, a report to a PDF file, and the export
// dialog that chooses between them. The components are those of C_Print_Form5.ui.
#pragma once

#include "core/reports/GuardaBotoesRelatorio.h"
#include "platform/ui/Containers.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Form.h"

#include <memory>

namespace Ui {
class TF_Print_Form5;
}

namespace torka::db {
class Dataset;
}
namespace torka::report {
class Report;
}

namespace torka::reports {

// The export dialog over the query and the report, owned by dono while it shows
// (TF_Print_Form5::exportar_relatorio). The dialog's source answers it (U_RelatorioExportar.cpp).
void MostraExportacaoRelatorio(QWidget* dono, db::Dataset* Q_Registro, report::Report* ppRelatorio, int NumeroTotalColunas);

class TF_Print_Form5 : public ui::Form {
    Q_OBJECT
public:
    explicit TF_Print_Form5(QWidget* owner = nullptr);
    ~TF_Print_Form5() override;

    ui::Panel* Panel_ToolBar;
    ui::Panel* Panel_TopToolBar;
    ui::Bevel* Bevel_Panel;
    ui::ToolBar* ToolBar1;
    ui::SpeedButton* B_Visualiza;
    ui::SpeedButton* B_Imprime;
    ui::SpeedButton* B_Exportar;
    ui::SpeedButton* B_Envia;
    ui::ToolDivider* ToolButton1;
    ui::SpeedButton* B_Sair;
    ui::PrintDialog* PrintDialog1;

    // Offered to heirs; the base does not read them.
    db::Dataset* MainTable = nullptr;
    report::Report* ppRelatorio = nullptr;
    int QuantidadeColunas = 0;
    int forma_exportar = 0;
    QString caminho;

    void FormCreate();
    void FormShow() {}
    void FormKeyPress(QChar& Key);
    void B_VisualizaClick(QObject* Sender) { (void)Sender; }
    void B_ImprimeClick(QObject* Sender) { (void)Sender; }
    void B_ConfiguraClick(QObject* Sender);
    void B_SairClick(QObject* Sender);
    void ToolButton6Click(QObject* Sender) { B_SairClick(Sender); }

    // Shows the report in the preview window and frees the window, also when the report fails.
    void Preview(QObject* Sender, report::Report& Report);
    // The query into a new spreadsheet saved as caminho (NumeroTotalColunas 0: every field).
    void exportar_excel(db::Dataset& Q_Registro, const QString& caminho, int NumeroTotalColunas);
    // The query into a spreadsheet file, then the offer to open it.
    void exportar_excel2(db::Dataset& Q_Registro, const QString& caminho);
    // The report into a PDF file: the report's device becomes that file, with no print
    // dialog, and stays so for its later prints until the caller sets it again.
    void exportar_pdf(report::Report& ppRelatorio, const QString& caminho);
    // The export dialog over the query and the report.
    void exportar_relatorio(db::Dataset* Q_Registro, report::Report* ppRelatorio, int NumeroTotalColunas);

    bool BotaoClicado() const { return guarda_.BotaoClicado; }
    void Retranslate() override;

private:
    std::unique_ptr<Ui::TF_Print_Form5> ui_;
    // Asks before replacing an existing file; false when the user declines.
    bool PodeSobrescrever(const QString& arquivo);
    void AbrePlanilha(const QString& arquivo);

    GuardaBotoesRelatorio guarda_;
};

extern TF_Print_Form5* F_Print_Form5;

} // namespace torka::reports
