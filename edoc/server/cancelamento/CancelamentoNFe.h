// The cancellation of NF-e (and of the NFS-e of the NFS-e page) over the e-document server:
// the selection check, the reason dialog's hand-over, and per note the claims, the server's
// cancel post and consultation with no transaction open, then the database's registration and
// the state "C" in one short transaction, only when the consultation shows the note cancelled.
//
// A note enters a run only by its claims (a row of ReservaDocumento against another station's
// resolve or cancellation, and "A" to "P" while still "A", committed at once), so two
// workstations cancelling the same note cancel it once; a run cut off after the claim leaves
// the note "P" with nothing registered, for Resolve to settle from the server's answer.
// The state "C", its protocol and date are written only from the server's consultation.
#pragma once

#include "edoc/server/ClienteManager.h"
#include "edoc/server/cancelamento/RegistroCancelamento.h"
#include "edoc/server/nfe/EnvioNFe.h"

#include <QColor>
#include <QString>

#include <functional>
#include <optional>

namespace torka::db {
class Database;
class Dataset;
class Query;
}

namespace torka::edoc {

class ReservaDocumento;

// What the reason dialog hands over for one run (dadosCancelamento) and the run's messages.
struct EstadoCancelamento {
    QString justificativa, motivo;
    int reimprime = 0, id_recepcao_produto = 0, sequencial_pedido_destino = 0;
    bool confirmado = false;
    QString tipoReimpressao = QStringLiteral("0");  // "1" when a selected note has tipo_documento 1
    QString mensagemNFe;
};

class CancelamentoNFe {
public:
    using Log = std::function<void(const QString& texto, const QColor& cor)>;
    using Aviso = std::function<void(const QString& texto)>;

    // consulta reads a note back from the server by its key (EnvioNFe::consultarNFe).
    CancelamentoNFe(ClienteManager& cliente, EnvioNFe& consulta, Log log, Aviso aviso);

    EstadoCancelamento estado;
    // The screen's facts the checks read: NFS-e page shown, the mode chosen, the slaughter
    // statement and collection-guide flags, UTILIZA_NFE of the sales parameters.
    bool paginaNFSe = false;
    int formaEmissao = 1;
    bool abateApurado = false, guiaRecolhimento = false;
    int utilizaNFe = 1;
    QString cidade;  // cidade of Q_Parametros, the NFS-e post's NomeCidade
    // The dialog's flag: several notes with scanner items (their receipts and destinations
    // are read from the selection's rows).
    bool vVariosDocumentosComLeitor = false;

    // Resets the justification and the confirmation, then shows the reason dialog, which
    // calls dadosCancelamento; unset: nothing is confirmed.
    std::function<void()> mostrarDialogo;
    std::function<void(double nota)> cancelarFaturamentoSupplier;
    std::function<void(double nota)> cancelarNotaFormulario;
    std::function<void(db::Dataset& selecao)> reselecionarDocumentos;
    std::function<QString()> dataServidor;  // "dd/mm/yyyy"
    // The state description of an MDF-e, neither typed nor cancelled, that carries the note (CT-e
    // id 0); such a note is not cancelled. cteVinculadoMDFe of edoc/server/cte by default.
    std::function<std::optional<QString>(double id_cte, double id_nota)> documentoVinculadoMDFe;
    // Called with a step's name where a run may be stopped in tests ("nfe-cancelamento-post":
    // claimed, before the post; "nfe-cancelamento-resposta": the server answered, nothing
    // recorded yet).
    std::function<void(const char* ponto)> pontoDeTeste;

    void dadosCancelamento(const QString& justificativa, const QString& motivo, int reimprime, int id_recepcao_produto,
                           int sequencial_pedido_destino, bool cancelamento_nota);
    // Walks the selection from its current row; each refusal is warned and gives false.
    bool verificaSelecaoCancelamento(db::Dataset& selecao);
    // The dialog, then every note of the selection from the first.
    void gerenciaCancelamento(db::Dataset& selecao);
    void cancelarNFe(const QString& chave_acesso, double id_nota_fiscal, db::Dataset* linha = nullptr);
    TRetornoManager validaRetornoCancelamento(const QString& retorno, double id_nota, const QString& chave_acesso);
    // The cancellation XML fetched, then in one short transaction the sale undone (with the
    // selection row's reception and destination order) and the state "C"; with the note's
    // claim, checked first.
    void setarSituacaoNFeCancelada(double id_nota_fiscal, const QString& chave_acesso,
                                   const QString& numero_protocolo_cancelamento, const QString& data_cancelamento,
                                   db::Dataset* linha = nullptr, ReservaDocumento* reserva = nullptr);
    // The cancellation XML from the server; empty when it cannot be had (logged in red).
    QString buscarXmlCancelamento(const QString& chave_acesso);
    void registrarCancelamentoNFe(double id_nota_fiscal, const Variant& data_cancelamento, db::Dataset* linha = nullptr);

private:
    void ponto(const char* nome);

    ClienteManager& cliente_;
    EnvioNFe& consulta_;
    Log log_;
    Aviso aviso_;
};

// Whether the note's order has a return incident (TORKA_VEN.BOLETIM_OCORRENCIA_DEV_ITEM).
bool VerificaBO(double AID_NFe);
// The claim of a note for its cancellation: "P" only while "A"; whether this call took it.
bool reservarNFeCancelamento(double nota);

} // namespace torka::edoc
