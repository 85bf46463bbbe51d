// The kit screen's invoices on pre-printed forms, for companies that do not issue NF-e: "Imprime"
// prints the selected invoices in typing on the stored layout of their order category (after
// the user confirmed the number of the next form), and "Integral" and "Formulário" cancel
// printed invoices through the cancellation dialog and the database cancellation.
//
// The print road is the server manager's (ImpressaoFormulario): each invoice is claimed from
// "D" to "A" before its form prints and the claim is undone when the print fails, so a form is
// printed by one user only. Here the screen gives it the invoice's data (DadosNotaFormulario,
// the statements the server manager and the layout designer read), the number dialog and the
// printer of the user's preference, whose jobs take the form registry's paper.
#pragma once

#include "edoc/frame/layout/DadosNotaFormulario.h"
#include "edoc/frame/layout/FormulariosImpressora.h"
#include "platform/report/StoredLayout.h"
#include "platform/values/DateTime.h"

#include <QColor>
#include <QString>

#include <functional>

class QWidget;

namespace Ui {
class TF_eDoc_Nativo;
}

namespace torka::db {
class Dataset;
class Query;
} // namespace torka::db

namespace torka::report {
class Report;
}

namespace torka::edoc {

struct EstadoCancelamentoKit;
class GerenciadoresKit;

// What the forms' print and cancellation read of the kit screen: the screen (the number
// dialog's owner) and its widgets, its spooler and lists, its selection and check, its
// cancellation state, the cancellation manager, its log and the database cancellation with
// the screen's data.
struct TelaImpressaoLayoutKit {
    QWidget* dono = nullptr;
    Ui::TF_eDoc_Nativo* u = nullptr;
    const SpoolerFormularios* spooler = nullptr;
    db::Query *Q_Romaneio = nullptr, *Q_OrdemCompra = nullptr, *Q_NFe = nullptr;
    // The marked notes under key 1.
    std::function<db::Query*()> selecionarNFe;
    std::function<bool(db::Dataset& selecao)> verificaSelecaoCancelamento;
    EstadoCancelamentoKit* cancelamento = nullptr;
    GerenciadoresKit* gerenciadores = nullptr;
    std::function<void(const QString& texto, const QColor& cor)> exibirLog;
    std::function<void(int IdNotaFiscal, const DateTime& DataCancelamento)> cancelarNFeBanco;
};

class ImpressaoLayoutKit {
public:
    // Connects the screen's "Imprime", "Integral" and "Formulário".
    explicit ImpressaoLayoutKit(TelaImpressaoLayoutKit tela);
    ~ImpressaoLayoutKit();

    // What the run asks outside the database; each has the screen's default: the
    // "Formulário de Confirmação" (true when the number typed was the one expected), the
    // printer of the user's preference without a dialog (a refusal raises), the "Custom"
    // form of 18 by 18 cm selected for that printer's queue in the form registry.
    std::function<bool(const QString& numero)> confirmaNumero;
    std::function<void(report::Report&)> imprime;
    std::function<void()> atribuiPropriedadesImpressora;

    void btnImprimeNotaClick();
    // The selection check (50 at most, all in typing) and the print of each invoice; the
    // document list is opened again at the end, also after an error.
    void imprimirNotasLayout(db::Dataset& notas);
    // "Integral" (0) and "Formulário" (1): the selection's cancellation check, the
    // confirmation, the cancellation dialog with that reprint, each invoice cancelled.
    void cancelarImpressao(int pImprime);
    // One printed invoice ("A"), cancelled in the database with its cancellation date; any
    // other state is refused with the "Impressa" warning. What the cancellation manager calls
    // for each selected invoice when the company does not use NF-e.
    void cancelarNotaImpressa(double IdNota);
    void habilitaControlesImpressao(bool habilitar, bool habilitarCasoException);

    // The invoice's header and items, opened for it, as the pipelines the layouts name.
    report::NamedPipelines criarPipelinesNotaLayout(double IdNota);
    void removerPipelinesNotaLayout();

    DadosNotaFormulario dados;
    // The paper forms of the queues (the user's own registry).
    RegistroFormularios formularios;

private:
    void reabreLista();
    TelaImpressaoLayoutKit t_;
    int reimprime_ = 0;
    bool confirmado_ = false;
};

} // namespace torka::edoc
