// The NFS-e page of the server-mode manager: its send and resolve, the e-mail resend and the
// service status, over the service-invoice road both managers share (ServicoNFSe).
#pragma once

#include <memory>

namespace torka::db {
class Query;
}

namespace torka::edoc {

class ServicoNFSe;
class GerenciadorEdoc;

// The road set up for the screen: its client, log and warnings, the company's city, CNPJ and
// NFS-e settings, the printer the screen chose, the verification-key dialog
// (Operacoes.informarChaveNFSe), the row refresh and re-marking, the status before a send or
// resolve and the boletos after a send.
std::unique_ptr<ServicoNFSe> ServicoNFSeDaTela(GerenciadorEdoc& t);
// The marked rows of the NFS-e list under key 1 of TORKA.CLAUSULA_IN; Q_NFeSelecionada reopened.
db::Query* selecionarNFSe(GerenciadorEdoc& t);
// The NFS-e status asks the server nothing: "Produção", the Normal mode alone, "-" for the
// authority; only while the status button is enabled.
void atualizarStatusNFSe(GerenciadorEdoc& t);
// Send, resolve, status and e-mail resend of the NFS-e page, before the operations installed
// earlier (which run on the other pages).
void InstalaOperacoesNFSe(GerenciadorEdoc& t);

} // namespace torka::edoc
