// The NF-e road of the kit-mode manager: the send of the selected notes as one batch through
// the NF-e kit component (TX2, conversion, signature, submission, the receipt consults), the
// sending of one note by itself, each protocol's outcome written to its note, and Resolve of
// the notes left in processing, by their batch receipt or by key.
//
// A note enters a batch by one claim ("D" to "P" only while still "D"): two workstations
// sending the same notes send each once. The waits between the receipt consults run the
// event loop (the screen stays painted); the screen keeps its action buttons off meanwhile.
// The steps that other parts of the manager own come in as hooks; a hook not given is logged
// as not connected where its step would run.
#pragma once

#include "edoc/kit/nfe/RetornoNFeKit.h"
#include "edoc/kit/nfe/TX2NFeKit.h"
#include "edoc/server/nfe/EnvioNFe.h"
#include "platform/edoc_kit/TspdNFe.h"

#include <QColor>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace torka::db {
class Dataset;
}

namespace torka::edoc {

struct NumeroSerieChave {
    QString numero, serie, chave;
};
// The number, series and key of the note of Notas' current row as stored (none when the note is
// gone): written to that row and, when it lists the note, to the grid's row of the note (the
// grid's current row kept); a list that cannot be edited is left as it is.
std::optional<NumeroSerieChave> atualizarNumeroSerieChave(db::Dataset& Notas, db::Dataset* grade);

class EnvioNFeKit {
public:
    using Log = EnvioNFe::Log;
    using Aviso = EnvioNFe::Aviso;

    EnvioNFeKit(edoc_kit::TspdNFe& spdNFe, Log log, Aviso aviso);

    // ---- The screen's facts ----
    TFormaEmissao modo;  // the emission mode chosen on the screen
    int FIntervaloConsultaSefaz = 5000, FNumeroTentativas = 2;
    bool paginaRomaneio = false, paginaOrdemCompra = false;
    bool utilizaSistemaMonitoramento = false, utilizaIntegracaoSafeTrace = false;
    ContextoTX2NFeKit contextoTX2 = ContextoTX2NFeKitPadrao();

    // ---- Hooks ----
    // The wait before a receipt consult (ms); by default a local event loop on a timer.
    std::function<void(int ms)> aguardar;
    // The selection check of a send ("E") or resolve ("R"), its refusals warned.
    std::function<bool(const QString& operacao)> verificaSelecaoEnvio;
    std::function<void()> limparLog;
    // The Yes/No question of the batch resolve.
    std::function<bool(const QString& pergunta)> confirmar;
    // The lists read again with the selection marked.
    std::function<void(db::Dataset& selecao)> reselecionarNotas;
    // Card sales, Supplier Pay and boletos around the batch (the server-mode steps serve).
    PassosPagamentoNFe* pagamentos = nullptr;
    // The e-mails after authorisation of the selection.
    std::function<void(db::Dataset& selecao)> emailsAposAutorizacao;
    // The load of a shipment on behalf of a buyer still without the buyer's sale key.
    std::function<bool(db::Dataset& selecao)> romaneioPendenteChaveAdquirente;
    // Trip monitoring and traceability sends of the loads after the batch.
    std::function<void(db::Dataset& selecao)> monitoramentoAposEnvio;
    // The pallet voucher of the first selected note; whatever it raises is ignored.
    std::function<void(double nota)> valePallet;
    // A note the authority reports cancelled (protocol, date and event XML of the outcome); by
    // default the server mode's registration of a cancellation found outside a cancellation run.
    std::function<void(const RetornoKit& retorno)> registrarCancelamento;
    // The list shown on the screen, whose row of a note takes the note's number, series and key
    // as they are stored once the note enters a batch.
    std::function<db::Dataset*()> gradeDocumentos;
    // Called with a step's name where a run may be stopped in tests ("nfe-reservada" after
    // the claims, "nfe-enviada" after the submission).
    std::function<void(const char* ponto)> pontoDeTeste;

    // ---- The send ----
    void enviarNFe(db::Dataset& Notas);
    void enviarLoteNFe(db::Dataset& Notas, RetornoKit& Retorno);
    void enviarNFeIndividual(qint64 IdNota, const QString& Chave, RetornoKit& Retorno);
    void atualizarSituacaoNFe(RetornoKit& Retorno, bool Reenviar);
    RetornoKit consultarNFeChave(const QString& Chave, qint64 IdNota);
    RetornoKit resolverRetornoNFe(qint64 IdNota, const QString& Chave, RetornoKit Retorno);
    void exibirRetornoDocumento(const RetornoKit& Retorno, const QString& Documento);

    // ---- Resolve ----
    void resolverNFeFacade(db::Dataset& Q_Notas);

    // ---- Writes ----
    static void gravarReciboNFe(qint64 IdNota, const QString& Recibo);
    static void gravarXmlNFe(qint64 IdNota, const QString& Xml);
    void setarSituacaoNFeDigitacaoModoNormal(qint64 IdNota);

private:
    // The batch text converted and signed (each note checked against the schema first).
    QString assinar(const QString& lote);
    // Sends the signed batch and reads the submission reply.
    RetornoKit submeter(const QString& assinado);
    // The file the kit leaves for an authorised note; empty when it is not there.
    QString xmlDestinatario(const QString& chave) const;
    void naoConectado(const QString& passo);
    void ponto(const char* nome);
    void esperar(int ms);

    edoc_kit::TspdNFe& nfe_;
    Log log_;
    Aviso aviso_;
    // The EPEC notes sent again by themselves during this send: each at most once.
    QSet<qint64> reenviadas_;
};

} // namespace torka::edoc
