// TF_ProcessarContabilizacaoInconsistencia: the accounting inconsistencies recorded by a failed
// on-line posting, listed in a grid with a row count in its footer, and printed (B_Imprime)
// through the report engine's printer.
#pragma once

#include "core/forms/C_Form5.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/ui/CxGrid.h"

#include <functional>

namespace torka::forms {

class TF_ProcessarContabilizacaoInconsistencia : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_ProcessarContabilizacaoInconsistencia(QWidget* owner = nullptr);

    void FormCreate(QObject* sender);
    void FormShow(QObject* sender);
    void B_ImprimeClick(QObject* sender);

    ui::SpeedButton* B_Imprime;
    db::Query Q_Inconsistencia;
    db::DataSource DS_Inconsistencia{&Q_Inconsistencia};
    ui::CxGrid* cxGrid1;
    ui::CxGridDBTableView* cxGrid1DBTableView1;
    QString sEmpresaContabil;
    QString sPeriodoContabil;

    // Prints the report of the listed rows with the two header texts; installed by the report
    // engine (the screen prints nothing without it).
    using Impressora = std::function<void(TF_ProcessarContabilizacaoInconsistencia& tela)>;
    static void DefineImpressora(Impressora impressora);
};

inline TF_ProcessarContabilizacaoInconsistencia* F_ProcessarContabilizacaoInconsistencia = nullptr;

} // namespace torka::forms
