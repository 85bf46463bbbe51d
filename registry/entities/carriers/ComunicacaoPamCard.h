// The freight-payment-card service (PamCard) as messages: SOAP, document style, one operation
// `execute` of the port type WSTransacional. A request names a context and carries key/value
// fields with dotted keys under "viagem."; the reply is a list of key/value pairs. The
// contract (requestTO, fieldTO, the reply) is a table of the SOAP runtime, registered when the
// library loads.
//
// The service is reached only over TLS, its certificate verified by the HTTP client; an address
// that is not https is refused unless it is the machine's own (loopback). The reply's first value
// is the result code (0 = success) and its second the message, whatever their keys; the card
// status is the pair keyed by status(), else the seventh pair.
#pragma once

#include "platform/net/soap/SoapContract.h"

#include <QString>

#include <memory>
#include <vector>

namespace torka::registry::pamcard {

// What a request asks, in ordinal order.
enum class TContext { cFinCard, cFindFavored, cFindRNTRC, cFindFleet, cInsertCardFreight, cInsertFreightContract,
                      cCancelTrip, cCloseFreightContract };

// The request fields, in ordinal order (CamposPamCard.inc).
enum class TFields {
#define CAMPO_PAMCARD(nome, chave) nome,
#include "registry/entities/carriers/CamposPamCard.inc"
#undef CAMPO_PAMCARD
};

// One request item and the items of a request.
struct RFields {
    TFields field;
    QString value;
};
using ARFields = std::vector<RFields>;
using AFields = std::vector<TFields>;

// One returned pair.
struct TRecResposta {
    QString codigo;
    QString valor;
};
using TArrayReturn = std::vector<TRecResposta>;

class TReturnPamCard {
public:
    int FCodigoResultado = 0;
    int FCodigoStatus = 0;
    TArrayReturn FArrayReturn;

    // Every pair in reply order, each a carriage return, the key, " - " and the value.
    QString toString() const;
    // The value of the pair with the key; empty when the reply has none.
    QString Valor(const QString& chave) const;
    // The value of the pair at the position (0 first); empty when the reply is shorter.
    QString ValorNaPosicao(std::size_t posicao) const;
    // The message: the second pair's value.
    QString Mensagem() const { return ValorNaPosicao(1); }
    // The card status of a lookup: the pair keyed by status(context), else the seventh pair.
    QString StatusCartao(TContext context) const;
    // The text with "," and "." exchanged.
    static QString TrocaVirgPPto(const QString& texto);
    // The key holding the card status in a reply of the context (empty when it has none).
    static QString status(TContext context);
};

// A request's items as key/value pairs, in order: empty values left out, the numbered freight
// item keys numbered.
using ItensPedido = std::vector<std::pair<QString, QString>>;

class TTComunicacaoPamCard {
public:
    // The service address (https); the setting of the client.
    explicit TTComunicacaoPamCard(QString endereco);

    static QString contextTitle(TContext context);
    static QString fieldsTitle(TFields field);
    AFields getFields(TContext context) const;
    static ItensPedido Itens(const ARFields& items);
    // Sends the request and reads the reply. Transport errors and SOAP faults raise; a reply
    // without a numeric result code raises too.
    std::unique_ptr<TReturnPamCard> getPamCard(TContext context, const ARFields& items) const;

private:
    QString endereco_;
};

// The address of the service, from the client's setting (the host's torka.ini, [PamCard]
// Endereco); a setting of the test may replace it.
QString EnderecoPamCard();
void DefineEnderecoPamCard(const QString& endereco);

const net::soap::Contract& ContratoPamCard();
// Registers the contract in the process's registry once; RemovePamCard takes it back.
void RegistraPamCard();
void RemovePamCard();

} // namespace torka::registry::pamcard
