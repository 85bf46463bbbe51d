// TF_LayoutNotaFiscal ("Layout Nota Fiscal"): the register of the invoice print layouts of
// pre-printed forms (TORKA_FIS.LAYOUT_NOTA_FISCAL), a read-only grid of code and description
// over the list query with cached updates. New, change (also a double click) and delete go to
// the record editor TF_LayoutNotaFiscalDetalhe, which saves each in its own transaction; a new
// row takes the next value of "TORKA_FIS.SQ_LAYOUT_NOTA_FISCAL".
//
// SetCustomForm and SetFormToPrinter are the paper-form operations the e-document managers call
// before printing invoices on continuous forms (see FormulariosImpressora.h).
#pragma once

#include "core/forms/C_EntryGrid5.h"
#include "edoc/frame/layout/FormulariosImpressora.h"

namespace torka::edoc {

class TF_LayoutNotaFiscalDetalhe;

class TF_LayoutNotaFiscal : public forms::TF_EntryGrid5 {
    Q_OBJECT
public:
    explicit TF_LayoutNotaFiscal(QWidget* owner = nullptr);
    ~TF_LayoutNotaFiscal() override;

    // Reads every layout again.
    void AbreLista();
    void B_NovoClick(QObject* sender);
    void B_AlteraClick(QObject* sender);
    void B_ExcluiClick(QObject* sender);

    // Defines the form FormName of ax by ay centimetres on the current queue and selects it.
    void SetCustomForm(const QString& FormName, int ax, int ay);
    // Makes FormName the selected form of the current queue.
    void SetFormToPrinter(const QString& FormName);
    // The registry the two operations above write (the user's own unless a caller names one).
    RegistroFormularios registroFormularios;

    void Retranslate() override;

    ui::DBGrid* G_Layout;
    TF_LayoutNotaFiscalDetalhe* F_LayoutNotaFiscalDetalhe = nullptr;
};

} // namespace torka::edoc
