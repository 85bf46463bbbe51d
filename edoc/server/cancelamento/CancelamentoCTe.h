// The cancellation of CT-e (the CT-e and trip pages) over the e-document server: the selection
// check, the reason dialog's hand-over, and per CT-e its checks, the claims (a row of
// ReservaDocumento against a second station, and "P" only while "A"), the cancel post with no
// transaction open, then the database's registration (torka_fis.pkg_cte.cancelar_cte) and the
// cancellation columns in one short transaction, only when the authority's status is 101 or
// 135. A CT-e issued outside the system is cancelled at the authority elsewhere: its
// registration is committed and nothing is sent.
#pragma once

#include "edoc/server/ClienteManager.h"
#include "edoc/server/cancelamento/CancelamentoNFe.h"

#include <QColor>
#include <QString>

#include <functional>
#include <optional>

namespace torka::db {
class Dataset;
}

namespace torka::edoc {

class CancelamentoCTe {
public:
    using Log = std::function<void(const QString& texto, const QColor& cor)>;
    using Aviso = std::function<void(const QString& texto)>;

    CancelamentoCTe(ClienteManager& cliente, Log log, Aviso aviso);

    EstadoCancelamento estado;
    int formaEmissao = 1;  // the screen's emission mode code
    // Shows the reason dialog, which hands its values to dadosCancelamento.
    std::function<void()> mostrarDialogo;
    // The server's CT-e status before the run (its own screen's routine); none: skipped.
    std::function<void()> consultarStatusCTe;
    // The state description of an MDF-e in a state other than "D" and "C" that holds the CT-e
    // (CT-e id) or the note (note id); nullopt when none does. The MDF-e documents by default.
    std::function<std::optional<QString>(double id_cte, double id_nota)> cteVinculadoMDFe;
    std::function<void(db::Dataset&)> reselecionarCTe;
    std::function<void(const char*)> pontoDeTeste;

    void dadosCancelamento(const QString& justificativa, bool confirmado);
    // False (with its warning) for an empty selection, a CT-e not authorised, or a CT-e sent in
    // SCAN while the screen's mode is not SCAN.
    bool verificaSelecaoCancelamentoCTe(db::Dataset& selecao);
    void gerenciaCancelamentoCTe(db::Dataset& selecao);
    void cancelarCTe(double id_cte);
    void registrarCancelamentoCTe(double id_cte, const Variant& data_cancelamento);
    // The authority's status code of the reply; raises unless it is 101 or 135.
    QString validaRetornoCancelamentoCTe(const QString& retorno, double id_cte);
    // The state "C", the consulted date and the cancellation XML (empty when it cannot be had),
    // committed; kind "R" (a resolve) registers the cancellation too.
    void setarSituacaoCTeCancelado(const QString& chave, const QString& tipo, double id_cte);

private:
    void ponto(const char* nome);

    ClienteManager& cliente_;
    Log log_;
    Aviso aviso_;
};

// The claim of a CT-e for its cancellation: "P" only while "A", committed at once; whether
// this call took it.
bool reservarCTeCancelamento(double id_cte);
// torka_fis.pkg_cte.cancelar_cte with the state 'C': the database's registration; a CT-e
// already registered is left alone. Database errors come translated.
void CancelarCTeNoBanco(double id_cte, const Variant& data_cancelamento);
// A receivable title of the CT-e has received value.
bool possuiTituloRecebido(double id_cte);
// nvl(documento_emitido_fora_sistema, 0) of the CT-e's category.
int documentoEmitidoForaSistema(double id_cte);

} // namespace torka::edoc
