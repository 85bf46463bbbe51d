// TF_Relatorio_Recibo ("Impressão de Recibos"): the receipts (TF_Recibo_Cheque) of the cheques
// marked in the cheque printing screen's list. "&Visualiza" and "&Imprime" ask for the printer
// once; the receipts then go to the preview or to that printer.
#pragma once

#include "core/reports/C_Print_Form.h"

#include <QList>

#include <functional>

namespace torka::treasury {

class TF_Relatorio_Recibo : public reports::TF_Print_Form {
    Q_OBJECT
public:
    // The movements of the marked cheques, read at each click, and their account.
    TF_Relatorio_Recibo(QWidget* owner, std::function<QList<double>()> marcados, double conta);

    // "&Visualiza" (imprimir false) and "&Imprime" (true).
    void B_ImprimeClick(bool imprimir);
    // The base's texts, then this dialog's caption over the base's.
    void Retranslate() override;

private:
    std::function<QList<double>()> marcados_;
    double conta_ = 0;
};

} // namespace torka::treasury
