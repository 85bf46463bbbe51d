// The cancellation of invoices printed on pre-printed forms: the manager's "Integral" and
// "Formulário" buttons run the cancellation road of the e-document manager (selection check,
// reason dialog, one note after the other), and each printed invoice is registered cancelled
// by the database alone (no server is contacted).
#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace torka::db {
class Dataset;
}

namespace torka::edoc {

class CancelamentoNFe;

// The manager's printing buttons.
struct ControlesImpressao {
    QWidget* BtnCancelaIntegral = nullptr;
    QWidget* BtnCancelaFormulario = nullptr;
    QWidget* btnDocumentosPy = nullptr;
    QWidget* btnComprovantePy = nullptr;
    std::function<bool()> paginaRomaneioAtiva;
};

// "Integral", the documents and the receipts take habilitar; "Formulário" only while the
// romaneio page is the active one; with habilitarCasoException the documents and receipts are
// enabled whatever habilitar says.
void habilitaControlesImpressao(const ControlesImpressao& c, bool habilitar, bool habilitarCasoException);

// One printed invoice: refused with the "Impressa" warning unless its state is "A"; otherwise,
// in a transaction (the caller's when one is open), registered cancelled with its cancellation
// date, and committed. A failure rolls back, shows the error box (outside country 5860, where
// the log shows it) and raises again.
void cancelarNotaFormulario(CancelamentoNFe& cancelamento, double id, const std::function<void(const QString&)>& aviso,
                            const std::function<void(const QString&)>& erro);

// The buttons' road: the selection check, the confirmation "Deseja realmente Cancelar esta(s)
// Nota(s)?", the printing controls off while it runs (defineImprime gives the reason dialog
// pImprime: 0 from "Integral", 1 from "Formulário"), and the controls back at the end. An error
// re-marks the selection and is written in red to the log.
void cancelarImpressao(CancelamentoNFe& cancelamento, db::Dataset& selecao, int pImprime, const ControlesImpressao& controles,
                       const std::function<void(int pImprime)>& defineImprime, const std::function<void(const QString&)>& logVermelho);

} // namespace torka::edoc
