/*
 * Wraps a data source owned by the caller in a view-only window: the constructor creates the
 * widgets, binds the source and hides the inherited buttons.
 */
#include "finance/boletos/complementary/U_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza.h"
#include "ui_U_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza.h"

#include "platform/db/DataSource.h"
#include "platform/ui/Containers.h"
#include "platform/ui/DBText.h"
#include "platform/ui/UiBinder.h"

namespace torka::boletos::complementar {

TF_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza::TF_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza(
    db::DataSource& DS_TituloReceberGerado, QWidget* owner)
    : reports::TF_Consult_Form5(owner),
      ui_(std::make_unique<Ui::TF_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza>())
{
    // Creates the widgets, so it must run before the binding and the toolbar layout.
    ui_->setupUi(this);
    setObjectName(QStringLiteral("F_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza"));
    ui::UiBinder(*this).DataSource(QStringLiteral("DS_TituloReceberGerado"), &DS_TituloReceberGerado).Apply();
    // Nothing to search, print or detail here: the view only shows the title.
    for (QWidget* b : std::initializer_list<QWidget*>{B_Localiza, b_detalhe, b_imprime})
        b->setVisible(false);
    // Runs after the hiding, so the three buttons are already invisible when the bar is arranged.
    ToolBar1->Arrange();
}

// Defaulted here because ui_ needs the complete Ui type, which the header only declares.
TF_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza::~TF_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza() = default;

} // namespace torka::boletos::complementar

#include "moc_U_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza.cpp"
