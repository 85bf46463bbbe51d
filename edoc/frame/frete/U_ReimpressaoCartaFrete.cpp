/*
 * Puts a yes/no question about letters already printed and leaves the answer as the form's modal
 * result, mrYes or mrNo. The draft tick is not acted on here; it stays readable through
 * chkRascunho.
 */
#include "edoc/frame/frete/U_ReimpressaoCartaFrete.h"

#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "ui_U_ReimpressaoCartaFrete.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

namespace torka::edoc::frete {

TF_ReimpressaoCartaFrete::TF_ReimpressaoCartaFrete(const QString& numeros, QWidget* owner)
    : Form(owner), tela(std::make_unique<Ui::TF_ReimpressaoCartaFrete>())
{
    // Creates the widgets, so it must precede every use of tela's members below.
    tela->setupUi(this);
    setObjectName(QStringLiteral("F_ReimpressaoCartaFrete"));
    SetCaption(QStringLiteral("Reimpressão de Carta frete"));
    // Shortcuts to widgets the form owns through Qt's parent chain; never delete them.
    lblMensagem = tela->lblMensagem;
    chkRascunho = tela->chkRascunho;
    // With numeros "12, 15" the first line reads "Carta Frete  Nº [12, 15] já impressa."
    lblMensagem->setText(QStringLiteral("Carta Frete  Nº [") + numeros + QStringLiteral("] já impressa.") + QStringLiteral("\r") +
                         QStringLiteral("Deseja reimprimir?"));
    ui::ConnectHandler(tela->btnSim, &QPushButton::clicked, this, [this] { btnSimClick(); });
    ui::ConnectHandler(tela->btnNao, &QPushButton::clicked, this, [this] { btnNaoClick(); });
}

// Defined here because unique_ptr needs the complete Ui type to delete it, and the header only
// forward-declares it.
TF_ReimpressaoCartaFrete::~TF_ReimpressaoCartaFrete() = default;

void TF_ReimpressaoCartaFrete::btnSimClick() { SetModalResult(ui::mrYes); }

void TF_ReimpressaoCartaFrete::btnNaoClick() { SetModalResult(ui::mrNo); }

} // namespace torka::edoc::frete

#include "moc_U_ReimpressaoCartaFrete.cpp"
