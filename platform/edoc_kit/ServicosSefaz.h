// The authority's web services: SOAP 1.2 over mutual TLS (the company's A1
// certificate as the client certificate), the address picked from the
// checked-in table by state, authoriser, contingency server and environment,
// and the peer always verified against the trusted roots shipped as data.
//
// The messages carry a whole authority XML document in the body
// (<nfeDadosMsg>, <mdfeDadosMsg> in the service's WSDL namespace), so the kit writes its one
// envelope shape here; the reply is read with no DTD, no entity and no network,
// and its body's document comes back as text.
#pragma once

#include "platform/edoc_kit/Assinatura.h"
#include "platform/net/HttpClient.h"

#include <QHash>
#include <QString>

namespace torka::edoc_kit {

enum TAmbiente { akProducao = 1, akHomologacao = 2 };

// The emission modes of the components (the kit's names).
enum TModoOperacao { moNormal, moSVCAN, moSVCRS, moEPEC, moFSDA, moSVCSP, moNFF, moContingencia };

// The NF-e services, named as the table names them. RecepcaoEPEC is the event
// reception of the national environment (AN), where EPEC events go in any mode.
enum class ServicoNFe { Autorizacao, RetAutorizacao, ConsultaProtocolo, StatusServico, Inutilizacao, RecepcaoEvento,
                        ConsultaCadastro, RecepcaoEPEC };

// The services of the transport documents (CT-e 4.00, MDF-e 3.00): both
// receive one document synchronously and have no batches, receipts or voiding.
enum class ServicoTransporte { StatusServico, RecepcaoSinc, ConsultaProtocolo, RecepcaoEvento };
using ServicoMDFe = ServicoTransporte;
using ServicoCTe = ServicoTransporte;

struct ConexaoSefaz {
    QString modelo = QStringLiteral("55"); // "55" NF-e, "65" NFC-e, "57" CT-e, "58" MDF-e (each has its address table)
    QString uf;                          // the company's state ("SP")
    TAmbiente ambiente = akHomologacao;
    TModoOperacao modo = moNormal;
    CertificadoA1 certificado;
    QString raizes;                      // PEM file of the trusted roots; empty: the shipped ICP-Brasil roots
    QHash<QString, QString> enderecos;   // overrides by service name ("NFeAutorizacao") from the configuration
    net::Transport transporte = net::Send;
    int timeoutMs = 60000;
};

// Which authoriser answers a service: the state's own, or in SVC-AN / SVC-RS
// mode the contingency server (only for the services it serves); EPEC events
// always go to the national environment ("AN"). NFC-e has no contingency
// server: its notes always go to the state's authoriser.
QString AutorizadorNFe(const ConexaoSefaz& conexao, ServicoNFe servico);

// The address of a service; ErroKit when the table has none for the state.
QString EnderecoNFe(const ConexaoSefaz& conexao, ServicoNFe servico);

// Sends the authority document to the service and returns the document of the
// reply's body. A Fault, an HTTP error or a failed exchange raise ErroKit.
QByteArray ChamaServicoNFe(const ConexaoSefaz& conexao, ServicoNFe servico, const QByteArray& dados);

// The same for MDF-e: its one authoriser (SVRS) by environment.
QString EnderecoMDFe(const ConexaoSefaz& conexao, ServicoMDFe servico);
QByteArray ChamaServicoMDFe(const ConexaoSefaz& conexao, ServicoMDFe servico, const QByteArray& dados);

// CT-e: the state's authoriser (its own, SVRS or SVSP), or in SVC-RS / SVC-SP
// mode the state's contingency server (the other mode is refused: each state has
// one). FS-DA and NFF documents go to the state's authoriser.
QString AutorizadorCTe(const ConexaoSefaz& conexao);
QString EnderecoCTe(const ConexaoSefaz& conexao, ServicoCTe servico);
QByteArray ChamaServicoCTe(const ConexaoSefaz& conexao, ServicoCTe servico, const QByteArray& dados);

// A web page of the authority by the table's name for it ("NFeConsultaQR", "urlChave",
// "QRCode") for the state's authoriser in the environment: the configuration's
// override first; ErroKit when neither has one.
QString EnderecoConsulta(const ConexaoSefaz& conexao, const char* nome);

// The document gzip-compressed and Base64-encoded, as the synchronous receptions take it.
QByteArray CompactadoBase64(const QByteArray& xml);

// The shipped roots file ("raizes/icp-brasil.pem" of the kit's data).
QString RaizesIcpBrasil();

} // namespace torka::edoc_kit
