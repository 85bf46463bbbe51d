// The host's working-slip screen `TF_Boleto_Pdf` ("Boleto em PDF"): the clerk
// picks stored receivable titles by their numbers (the search screen), or a title
// written as JSON (its property paths, as the `boleto` job reads it), and where the
// PDF goes. Stored titles go through the library's boleto run (the `boletos` job:
// each title's nosso número and stored boleto, one merged PDF in the folder chosen,
// under a new name); a JSON title through the slip export into the PDF file named,
// which is never replaced. The screen shows the bar code and digitable line of a
// single title.
#pragma once

#include "platform/ui/Form.h"

#include <QStringList>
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
    // Calls the library's boleto run with its arguments (TITULOS PASTA); each line it prints
    // goes to `linha`, each notice to `aviso`.
    std::function<void(const QStringList& argumentos, const std::function<void(const QString&)>& linha,
                       const std::function<void(const QString&)>& aviso)>
        RunBoletos;

    QLineEdit* edtTitulo = nullptr;
    QPushButton* b_titulo = nullptr;
    QLabel* lblEscolhidos = nullptr;
    QPushButton* b_escolher = nullptr;
    QLabel* L_Pdf = nullptr;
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
    // Picks stored titles on the search screen.
    void b_escolherClick();
    // The stored titles to issue (keys and the numbers shown); none: the JSON title.
    void UsaTitulos(const QStringList& chaves, const QStringList& numeros);

private:
    void geraDosTitulos();
    QStringList chaves_, numeros_;
};

} // namespace torka::host
