// The host's collection-file screen `TF_Arquivo_Cobranca` ("Arquivos de
// Cobrança"): a boleto collection remittance written from stored titles the clerk
// picks by their numbers (the search screen; their boletos generated) or from titles
// in their JSON form, or a collection return read and listed. It hands the library's
// collection exports the same arguments the `cobranca` job takes (bank, titles,
// folder, --layout, --numero, --data, --teste; the return file), the stored titles'
// keys in place of the file, and shows the lines and notices they print.
#pragma once

#include "platform/ui/Form.h"

#include <QStringList>
#include <functional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QStackedWidget;

namespace torka::library {
class CollectionRequest;
}

namespace torka::host {

class TF_Arquivo_Cobranca : public ui::Form {
    Q_OBJECT
public:
    enum class Modo { Remessa, Retorno };
    explicit TF_Arquivo_Cobranca(QWidget* owner = nullptr, Modo modo = Modo::Remessa);

    // Calls the collection export ("torka_cobranca_remessa", "torka_cobranca_retorno").
    std::function<void(const char* exportName, library::CollectionRequest& request)> RunExport;

    QComboBox* edtModo = nullptr;
    QStackedWidget* pgModo = nullptr;
    // Remittance.
    QComboBox* edtBanco = nullptr;
    QComboBox* edtLeiaute = nullptr;
    QLabel* lblEscolhidos = nullptr;
    QPushButton* b_escolher = nullptr;
    QLineEdit* edtTitulos = nullptr;
    QPushButton* b_titulos = nullptr;
    QLineEdit* edtPasta = nullptr;
    QPushButton* b_pasta = nullptr;
    QSpinBox* edtNumero = nullptr;
    QDateEdit* edtData = nullptr;
    QCheckBox* chkTeste = nullptr;
    // Return.
    QLineEdit* edtRetorno = nullptr;
    QPushButton* b_retorno = nullptr;

    QPlainTextEdit* M_Saida = nullptr;
    QPushButton* b_executar = nullptr;
    QPushButton* b_fechar = nullptr;

    // The export's arguments for what the screen shows; raises when a field is missing.
    QStringList Argumentos() const;
    // Runs the export; its lines and notices go to M_Saida, its refusal to the handler.
    void b_executarClick();
    // Picks stored titles on the search screen.
    void b_escolherClick();
    // The stored titles of the remittance (keys and the numbers shown); none: the JSON file.
    void UsaTitulos(const QStringList& chaves, const QStringList& numeros);

private:
    Modo modo() const;
    QStringList chaves_;
};

} // namespace torka::host
