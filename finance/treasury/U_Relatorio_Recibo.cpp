/*
 * Asks for a printer and then previews or prints the receipts of the marked cheques, both buttons
 * sharing B_ImprimeClick and differing only in its argument.
 */
#include "finance/treasury/U_Relatorio_Recibo.h"

#include "ui_U_Relatorio_Recibo.h"

#include "finance/treasury/ReciboCheque.h"
#include "platform/report/Report.h"

namespace torka::treasury {

TF_Relatorio_Recibo::TF_Relatorio_Recibo(QWidget* owner, std::function<QList<double>()> marcados, double conta)
    : TF_Print_Form(owner), marcados_(std::move(marcados)), conta_(conta)
{
    setObjectName(QStringLiteral("F_Relatorio_Recibo"));
    Ui_TF_Relatorio_Recibo tela;
    tela.setupUi(this);
    SetCaption(QStringLiteral("Impressão de Recibos"));
    resize(420, 130);
    B_Visualiza->OnClick = [this](QObject*) { B_ImprimeClick(false); };
    B_Imprime->OnClick = [this](QObject*) { B_ImprimeClick(true); };
}

void TF_Relatorio_Recibo::Retranslate()
{
    TF_Print_Form::Retranslate();
    SetCaption(QStringLiteral("Impressão de Recibos"));
}

void TF_Relatorio_Recibo::B_ImprimeClick(bool imprimir)
{
    // One printer dialog for either button: printing does not ask a second time.
    if (!PrintDialog1->Execute())
        return;
    // Read after the printer dialog is accepted, so the marks of that moment count and a cancelled
    // dialog reads none. An unset callback gives an empty list.
    const QList<double> movimentos = marcados_ ? marcados_() : QList<double>{};
    if (!imprimir) {
        ImprimeReciboCheques(movimentos, conta_);
        return;
    }
    // Taken from the accepted dialog, so the chosen printer settings go along; the preview call
    // passes no request.
    report::PrintRequest pedido = report::PrintRequestOf(*PrintDialog1);
    ImprimeReciboCheques(movimentos, conta_, &pedido);
}

} // namespace torka::treasury

#include "moc_U_Relatorio_Recibo.cpp"
