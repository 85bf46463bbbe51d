// The steps the kit-mode cancellation takes from other parts of the manager screen: the
// database side of each kind, the links and titles that forbid a cancellation, the reply's
// completion, and what follows an accepted event. LigaPassosCancelamentoKit gives each its
// default: the database routine already in the system, or a log line saying the step is not
// connected yet; the screen's owners put their own routines over these.
#pragma once

#include "platform/edoc_kit/RetornosSefaz.h"
#include "platform/values/Variant.h"

#include <QString>

#include <functional>
#include <optional>

namespace torka::edoc {

class TF_eDoc_Nativo;

// The kit screen's cancellation dialog's values and the kind of the notes being cancelled
// ("1" exit).
struct EstadoCancelamentoKit {
    QString justificativa, motivo;
    int reimprime = 0, id_recepcao_produto = 0, sequencial_pedido_destino = 0;
    bool cancelamento_nota = false;
    QString tipoNota = QStringLiteral("0");
};

struct PassosCancelamentoKit {
    // "Cancela": the billing-date pass of the load tab, then the cancellation facade (the
    // selection check, the dialog and the loop over cancelarNFe / cancelarCTe).
    std::function<void()> faturamentoRomaneio;
    std::function<void()> cancelarFacade;
    // The database side in the open transaction: the note's or the CT-e's registration
    // (stock, titles, the document's cancellation package) and the coupon's.
    std::function<void(int id_nota_fiscal, const Variant& data_cancelamento)> cancelarNFeBanco;
    std::function<void(int id_cte, const Variant& data_cancelamento)> cancelarCTeBanco;
    std::function<void(const QString& data, const QString& justificativa, const QString& usuario, double id_cupom)>
        cancelarCupomBanco;
    // The state description of an MDF-e neither typing nor cancelled that holds the CT-e or
    // the note; nullopt when none does.
    std::function<std::optional<QString>(double id_cte, double id_nota)> documentoVinculadoMDFe;
    std::function<bool(double id_cte)> ctePossuiTitulosRecebidos;
    std::function<int(double id_cte)> documentoEmitidoForaSistemaCTe;
    // A consult reply read by LeRetornoDocumento completed into the document's outcome (state
    // letter, code, reason).
    std::function<void(edoc_kit::TRetornoManager& retorno, double id_documento)> montarRetornoDocumento;
    // After an accepted NF-e cancellation: the Supplier Pay billing cancelled.
    std::function<void(double id_nota_fiscal)> cancelarFaturamentoSupplier;
    // After an accepted CT-e cancellation: the cancelled CT-e recorded (kind "N": made from
    // this screen) with its event XML and the registration date.
    std::function<void(double id_cte, const QString& chave_acesso, const QString& tipo, const QString& xmlCancelamento,
                       const QString& dataCancelamento)>
        setarSituacaoCTeCancelado;
    // Called with a step's name where a run may be stopped in tests ("kit-cancelamento-evento":
    // claimed and registered, before the event goes out).
    std::function<void(const char* ponto)> pontoDeTeste;
};

// The defaults of every step, and the "Cancela" button connected to btnCancelaClick.
void LigaPassosCancelamentoKit(TF_eDoc_Nativo& tela);

} // namespace torka::edoc
