// The host's search screen `TF_Escolha_Documentos`: the receivable titles or the invoices of
// the session's company listed by their numbers, narrowed by the text typed in "Procurar"
// (a number or a client's name, bound to the statement, never written into it); the user
// selects one or more rows (Ctrl and Shift add to the selection) and OK hands back their
// keys, so that nobody types an internal key.
#pragma once

#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/ui/DatasetModel.h"
#include "platform/ui/Form.h"

#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace torka::host {

struct ListaDocumentos {
    QString Titulo;       // the screen's caption
    // The statement: the key first, then the columns shown; :BUSCA is the typed text in upper
    // case (empty: every row).
    QString Sql;
    std::vector<ui::GridColumn> Colunas;
};

// The open titles that collect by boleto, by number, client, due date and value.
ListaDocumentos TitulosParaBoleto();
// The output invoices, by number, series, date and total.
ListaDocumentos NotasDeSaida();

class TF_Escolha_Documentos : public ui::Form {
    Q_OBJECT
public:
    explicit TF_Escolha_Documentos(ListaDocumentos lista, QWidget* owner = nullptr,
                                   const QString& databaseName = QStringLiteral("Host_Base"));

    // Shows the screen modally; the keys of the rows selected, in the list's order (empty
    // when the user cancelled).
    QStringList Escolhe();

    QLineEdit* edtBusca = nullptr;
    QPushButton* b_procurar = nullptr;
    QTableView* grdDocumentos = nullptr;
    QLabel* lblSelecionados = nullptr;
    QPushButton* b_ok = nullptr;
    QPushButton* b_cancelar = nullptr;

    db::Query Q_Documentos;
    db::DataSource DS_Documentos{&Q_Documentos};

    // Lists the rows the typed text takes.
    void b_procurarClick();
    // Keeps the selected rows' keys and closes; with none selected, says so.
    void b_okClick();
    // The keys of the rows selected now.
    QStringList Selecionados() const;
    // What the user knows the rows chosen by (the statement's second column: the title's or
    // invoice's number), in the order of Escolhe's keys.
    const QStringList& Numeros() const { return numeros_; }

private:
    // The statement's column `coluna` of the rows selected now, in the list's order.
    QStringList colunaDosSelecionados(int coluna) const;
    ui::DatasetModel modelo_;
    QStringList escolhidos_, numeros_;
};

// The receivable titles a clerk picked on the search screen by their numbers.
struct TitulosEscolhidos {
    QStringList Chaves, Numeros;  // empty when the clerk cancelled
    // "<n> título(s): <numbers>" for the screen that shows them; empty for none.
    QString Texto() const;
};
// Shows the search screen of TitulosParaBoleto over `owner`.
TitulosEscolhidos EscolheTitulosParaBoleto(QWidget* owner);

} // namespace torka::host
