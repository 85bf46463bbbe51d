// The base of read-only consultation screens: the simple form (its tool bar with "&Sair" and
// its Esc menu) with a divider, "&Localizar", "&Detalhes", "&Imprime" and the hidden
// "&Gráfico", a printer dialog, the Localizar that makes the focused editor finish its editing
// before the heir runs its query, and the re-sort by a clicked grid title.
#pragma once

#include "core/forms/C_Form5.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"

namespace torka::db {
class Query;
}

namespace torka::reports {

class TF_Consult_Form5 : public forms::TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_Consult_Form5(QWidget* owner = nullptr);

    ui::ToolDivider* ToolButton1;
    ui::SpeedButton* B_Localiza;
    ui::SpeedButton* b_detalhe;
    ui::SpeedButton* b_imprime;
    ui::SpeedButton* b_grafico;
    ui::PrintDialog* PrintDialog1;

    // Heirs call it first, then open their queries.
    void B_LocalizaClick(QObject* Sender);
    // Re-sorts the grid's query by the clicked column's field (ascending) and opens it.
    void CliqueTitulo(const QString& Campo, db::Query& Query);

    void Retranslate() override;
};

// The statement lines re-sorted by a field: everything up to the order marker stays, the
// markers and the "ORDER BY" line follow. A statement without markers loses its own closing
// ORDER BY first, so there is never a second one.
QStringList OrdenaPorCampo(const QStringList& linhas, const QString& campo);

} // namespace torka::reports
