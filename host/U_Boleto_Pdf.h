// The host's working-slip screen `TF_Boleto_Pdf` ("Boleto em PDF"): the clerk
// picks a title written as JSON (its property paths, as the `boleto` job reads
// it) and the PDF to write; the library's slip export writes the slip and the
// screen shows its bar code and digitable line. The same export and the same
// file rules as the job: an existing PDF is never replaced.
#pragma once

#include "platform/ui/Form.h"

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace torka::library {
struct BoletoGerado;
}

namespace torka::host {

class TF_Boleto_Pdf : public ui::Form {
    Q_OBJECT
public:
    explicit TF_Boleto_Pdf(QWidget* owner = nullptr);

    // Calls the library's slip export with the title's JSON text, the PDF's path and the
    // object that receives the codes.
    std::function<void(const QString& tituloJson, const QString& arquivoPdf, library::BoletoGerado& gerado)> RunExport;

    QLineEdit* edtTitulo = nullptr;
    QPushButton* b_titulo = nullptr;
    QLineEdit* edtPdf = nullptr;
    QPushButton* b_pdf = nullptr;
    QLabel* lblCodigoBarras = nullptr;
    QLabel* lblLinhaDigitavel = nullptr;
    QPushButton* b_gerar = nullptr;
    QPushButton* b_fechar = nullptr;

    // Writes the slip of the chosen title; raises with the library's or the file's message.
    void b_gerarClick();
    void b_tituloClick();
    void b_pdfClick();
};

} // namespace torka::host
