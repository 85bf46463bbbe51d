// TF_ProcessarContabilizacaoInconsistencia: the accounting inconsistencies recorded by a failed
// on-line posting, listed in a grid with a row count in its footer, and printed (B_Imprime)
// straight to the printer, without a preview, as the band report `Relatorio` over the listed
// rows (header with the company and period, the full error text stretching in each line).
// The components are those of U_ProcessarContabilizacaoInconsistencia.ui; the report is a
// layout table of the code.
#pragma once

#include "core/forms/C_Form5.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/report/DataPipeline.h"
#include "platform/report/Report.h"
#include "platform/ui/CxGrid.h"

#include <memory>

namespace Ui {
class TF_ProcessarContabilizacaoInconsistencia;
}

namespace torka::forms {

class TF_ProcessarContabilizacaoInconsistencia : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_ProcessarContabilizacaoInconsistencia(QWidget* owner = nullptr);
    ~TF_ProcessarContabilizacaoInconsistencia() override;
    void Retranslate() override;

    void FormCreate(QObject* sender);
    void FormShow(QObject* sender);
    void B_ImprimeClick(QObject* sender);
    void RelatorioBeforePrint(report::Report& sender, bool& print);

    ui::SpeedButton* B_Imprime;
    db::Query Q_Inconsistencia;
    db::DataSource DS_Inconsistencia{&Q_Inconsistencia};
    ui::CxGrid* cxGrid1;
    ui::CxGridDBTableView* cxGrid1DBTableView1;
    QString sEmpresaContabil;
    QString sPeriodoContabil;

    report::DatasetPipeline Q_Relatorio{Q_Inconsistencia};
    report::Report Relatorio;
    report::Label* pplbEmpresa;
    report::Label* pplbPeriodo;
    // Where B_Imprime prints (the device is the printer; the print dialog asks which one).
    report::PrintRequest Impressao;

private:
    std::unique_ptr<Ui::TF_ProcessarContabilizacaoInconsistencia> ui_;
};

inline TF_ProcessarContabilizacaoInconsistencia* F_ProcessarContabilizacaoInconsistencia = nullptr;

} // namespace torka::forms
