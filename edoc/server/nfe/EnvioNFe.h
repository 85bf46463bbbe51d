// The NF-e road of the server-mode manager: the selection check, the batch send (each note
// enters the batch by one claim, "D" to "P" only while still "D"), the reading of the batch's
// reply lines, the state each letter writes into TORKA_NFE.NOTA_FISCAL, the authorised XML,
// the single resend, resolve and discard.
//
// The screen hands in its server client, its log, its emission mode and the steps it owns
// (the note's TX2, the carrier rule, the row refresh); the payment steps after invoicing come
// through PassosPagamentoNFe, which the checkout and boleto services implement.
#pragma once

#include "edoc/server/ClienteManager.h"
#include "edoc/server/nfe/RetornoNFe.h"

#include <QColor>
#include <QString>
#include <QStringList>

#include <functional>
#include <utility>

namespace torka::db {
class Dataset;
}

namespace torka::edoc {

// The kind word of the NF-e paths.
inline const QString kTipoNFe = QStringLiteral("nfe");

// The emission mode chosen on the screen: code (1 Normal), description and contingency reason.
struct TFormaEmissao {
    int codigo = 1;
    QString descricao = QStringLiteral("Normal");
    QString MotivoContingencia;
};

// The payment steps around an NF-e send and resolve (card sales, Supplier Pay, boletos).
class PassosPagamentoNFe {
public:
    virtual ~PassosPagamentoNFe() = default;
    // Before the batch: the Supplier Pay pre-authorisation and the card-sales check of the
    // notes being sent.
    virtual void antesDoEnvio(db::Dataset& selecao) = 0;
    // After the batch or a resolve: Supplier Pay invoicing and boleto request, card-sales
    // transaction update.
    virtual void depoisDoEnvio(db::Dataset& selecao) = 0;
    // After the selection is read again: the boletos of the invoiced notes.
    virtual void boletosAposFaturamento(db::Dataset& selecao) = 0;
    // After a resolve, for each note: the Supplier Pay cancellation step.
    virtual void cancelamentoSupplierPay(db::Dataset& selecao) = 0;
};

class EnvioNFe {
public:
    using Log = std::function<void(const QString& texto, const QColor& cor)>;
    using Aviso = std::function<void(const QString& texto)>;

    EnvioNFe(ClienteManager& cliente, Log log, Aviso aviso);

    TFormaEmissao modo;
    PaginaEdoc pagina = PaginaEdoc::NFe;
    bool paginaOrdemCompra = false, paginaRomaneio = false;
    PassosPagamentoNFe* pagamentos = nullptr;
    // The note's TX2 block appended to the batch; the carrier rule of a note; the screen's
    // row refresh after the note got its number and key.
    std::function<void(double nota, QStringList& lote)> gerarTX2NFe;
    std::function<void(double nota)> validarRegraTransportadora;
    std::function<void(db::Dataset& linha)> atualizarNumeroDocumento;
    // Called with a step's name where a run may be stopped in tests ("nfe-reservada" after the
    // claims, before the POST).
    std::function<void(const char* ponto)> pontoDeTeste;

    // The selection check of a send ('E') or resolve ('R'); each refusal is warned.
    bool verificarSelecaoNFe(db::Dataset& selecao, QChar operacao);
    // The send button's work on the NF-e pages.
    void enviarNFeFacade(db::Dataset& selecao);
    // One batch of the selected notes; the result of the last note read back.
    TRetornoManager enviarLoteNFe(db::Dataset& selecao);
    TRetornoManager reenviarNFe(double nota, const QString& chave);
    TRetornoManager lerRetornoDocumento(double nota, const QString& chave, bool porChave, const QString& modoDescricao,
                                        const QString& linha);
    void aplicarSituacaoNFe(TRetornoManager& r, bool reenvio);
    void exibirRetorno(const TRetornoManager& r, const QString& prefixo);
    void gravarXmlNFe(const TRetornoManager& r);

    void resolverNFeFacade(db::Dataset& notas);
    TRetornoManager resolverNFe(double nota, const QString& chave);
    TRetornoManager consultarNFe(const QString& chave, double nota);
    void descartarNFe(const QString& chave);

    void setarFormaEmissao(double nota, int codigo);
    void aplicarFormaEmissaoNFe(double nota);

    // Re-reads the selection after the send (the screen's reselection); optional.
    std::function<void(db::Dataset& selecao)> reselecionarDocumentos;
    // The trips' hand-offs after the send: the monitoring and traceability sends and the
    // trip-monitoring integration of the loads (the screen's); optional.
    std::function<void()> viagensAposEnvio;
    // The pallet voucher of the first selected note, previewed after the send (Q_ValePallet and
    // its report, the screen's); optional, and whatever it raises is ignored.
    std::function<void(double nota)> valePallet;

private:
    void ponto(const char* nome);
    void mostrarValePallet(db::Dataset& selecao);

    ClienteManager& cliente_;
    Log log_;
    Aviso aviso_;
};

// The log line of a document's outcome (prefixo "NFe", "CTe" ...) and its colour: green for an
// authorised or cancelled one and for one registered in contingency, red for one left in
// processing, typing or denied, black otherwise.
std::pair<QString, QColor> LinhaRetornoDocumento(const QString& situacao, const QString& descricaoFormaEmissao,
                                                 const QString& numero, const QString& codigo, const QString& descricao,
                                                 const QString& prefixo);

// The single updates of a note.
// The claim of a note for a batch: "P" and the sender, only while the note is "D"; whether
// this call took it.
bool reservarNFe(double nota);
void setarNFeProcessamento(double nota);
void setarNFeAutorizada(double nota, const QString& dataAutorizacao, const QString& protocolo);
void setarNFeDigitacao(double nota);
void denegarNFe(double nota);
void setarSituacaoNFeCancelada(double nota, const QString& chave, const QString& protocolo, const QString& data);
// A claimed note whose batch never went out: back to "D" with the mode it had.
void devolverNFeReservada(double nota, const Variant& formaEmissao);
// The dates of the server's replies ("dd/mm/yyyy hh:mm:ss", or ISO 8601); Null when blank.
Variant DataDoManager(const QString& texto);

} // namespace torka::edoc
