// The fiscal events of an own-issued NF-e as the events query fetches and keeps them. Two
// back-ends answer: the e-document kit's NF-e component in process (MENSAGEIRO "N"), or the
// outside e-document server's query under "/ManagerAPIWeb/" over HTTP (any other value). Both
// are reached through the interfaces below, which the modules that speak to them install; the
// rules here read the replies, store each new event once, and save chosen events' XML files.
#pragma once

#include "platform/values/DateTime.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace torka::purchasing {

// The server's query: a GET of the address with the one custom header "Cookie: " + cookie; the
// reply's text. A failure raises torka::Exception with its text. The library installs the
// e-document server client's (purchasing/invoices/ConsultaEventosServidor.h).
class ConsultaServidorEdoc {
public:
    virtual ~ConsultaServidorEdoc() = default;
    virtual QString Get(const QString& url, const QString& cookie) = 0;
};
using FabricaConsultaServidorEdoc = std::function<std::unique_ptr<ConsultaServidorEdoc>()>;
void InstalaConsultaServidorEdoc(FabricaConsultaServidorEdoc fabrica);
std::unique_ptr<ConsultaServidorEdoc> CriaConsultaServidorEdoc();  // null without one

// The kit's NF-e component of a company: ConsultarNF gives the reply XML for an access key.
class ComponenteNFe {
public:
    virtual ~ComponenteNFe() = default;
    virtual QString ConsultarNF(const QString& chaveAcesso) = 0;
};
using FabricaComponenteNFe = std::function<std::unique_ptr<ComponenteNFe>(int empresa)>;
void InstalaComponenteNFe(FabricaComponenteNFe fabrica);
std::unique_ptr<ComponenteNFe> CriaComponenteNFe(int empresa);  // null without one

// A component that answers from recorded replies: the file <access key>.xml of its folder (no
// file: a reply without events).
std::unique_ptr<ComponenteNFe> ComponenteNFeGravado(const QString& pasta);

// The server settings of a company (TORKA_NFE.PARAMETROS). The password is only ever put into
// the request's cookie.
struct ParametrosServidorEdoc {
    QString host, usuario, grupo, senha, delimitador, cnpj;
    int porta = 0;
    // "http://" + host + ":" + port, the host as it stands when it begins with "http".
    QString ServerURL() const;
    QString Cookie() const;
    // The first missing setting's warning, in the order host, port, group, user, password,
    // delimiter.
    std::optional<QString> Falta() const;
};
ParametrosServidorEdoc LeParametrosServidor(int empresa);
// MENSAGEIRO of the company (the frame's CarregaConfiguracaoEdoc), empty without a row.
QString MensageiroEdoc(int empresa);

// One event as a back-end gives it.
struct EventoNFe {
    double handle = 0;  // the server's handle; 0 from the component
    DateTime dataHora;
    QString tipo, protocolo, situacao, motivo, xml;
};

// The events query's address for an access key.
QString UrlConsultaEventos(const ParametrosServidorEdoc& p, const QString& chaveAcesso);
// A reply line split at the delimiter: empty pieces dropped, a delimiter between matching
// quotes kept.
QStringList DivideLinha(const QString& linha, QChar delimitador);
// The server's reply: the lines with an even index (first, third ...), each an event. A piece 0
// that is not a number or a piece 1 that gives no date raises EConvertError.
std::vector<EventoNFe> LeRespostaServidor(const QString& resposta, QChar delimitador);
// The component's reply XML: one event per processed event (procEventoNFe's retEvento); a
// status 656 raises "656 - Consumo Indevido".
std::vector<EventoNFe> LeRetornoProcessamentoEvento(const QString& xml);

// Inserts the events the NF-e does not have yet (the server's by handle, the component's by
// protocol), each by a statement of its own; the number inserted.
int GravaEventosServidor(double idNotaFiscal, const std::vector<EventoNFe>& eventos);
int GravaEventosComponente(double idNotaFiscal, const std::vector<EventoNFe>& eventos, const QString& respostaXml);

// The file of an event's XML: the access key's digits, the event type (letters, digits and
// hyphens; anything else as "_") and the event's key, joined by "_", with ".xml".
QString NomeArquivoEvento(const QString& chaveAcesso, const QString& tipo, double idEvento);
// Writes the XML into the folder under that name through a temporary file renamed into place;
// an existing file is kept. True when the file was written.
bool SalvaXmlEvento(const QString& pasta, const QString& nome, const QString& xml);

} // namespace torka::purchasing
