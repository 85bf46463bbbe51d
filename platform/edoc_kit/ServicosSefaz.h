// The authority's web services: SOAP 1.2 over mutual TLS (the company's A1
// certificate as the client certificate), the address picked from the
// checked-in table by state, authoriser, contingency server and environment,
// and the peer always verified against the trusted roots shipped as data.
//
// The messages carry a whole authority XML document in the body
// (<nfeDadosMsg> in the service's WSDL namespace), so the kit writes its one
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

// The NF-e services, named as the table names them.
enum class ServicoNFe { Autorizacao, RetAutorizacao, ConsultaProtocolo, StatusServico, Inutilizacao, RecepcaoEvento,
                        ConsultaCadastro };

struct ConexaoSefaz {
    QString modelo = QStringLiteral("55"); // "55" NF-e, "65" NFC-e (each has its address table)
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
// mode the contingency server (only for the services it serves), or the
// national environment ("AN") for EPEC events. NFC-e has no contingency
// server: its notes always go to the state's authoriser.
QString AutorizadorNFe(const ConexaoSefaz& conexao, ServicoNFe servico);

// The address of a service; ErroKit when the table has none for the state.
QString EnderecoNFe(const ConexaoSefaz& conexao, ServicoNFe servico);

// Sends the authority document to the service and returns the document of the
// reply's body. A Fault, an HTTP error or a failed exchange raise ErroKit.
QByteArray ChamaServicoNFe(const ConexaoSefaz& conexao, ServicoNFe servico, const QByteArray& dados);

// The shipped roots file ("raizes/icp-brasil.pem" of the kit's data).
QString RaizesIcpBrasil();

} // namespace torka::edoc_kit
