// Number-range voiding ("inutilização") of NF-e, NFS-e and CT-e: the entry's checks, the
// request through the e-document server or (NF-e only) the kit's NF-e component, the readings
// of the server's reply, and the range recorded with its protocol once the authority voided it.
// A CT-e company in kit mode is refused: the authority ended that service (NT 2023.001).
#pragma once

#include "platform/net/HttpClient.h"

#include <QString>

#include <functional>
#include <optional>

namespace torka::edoc {

enum class TipoInutilizacao { NFe, NFSe, CTe };

// The range typed; operacao is the index of the operation combo when the range is sent.
struct FaixaInutilizacao {
    QString serie, inicial, final, motivo;
    int operacao = 1;        // 0 entry, 1 exit (NF-e and NFS-e)
    int empresa = 0;
    double emitente = 0;     // CT-e: the issuing entity's id (0: none)
    QString codigoEmitente;  // CT-e: the issuer's entity code as typed
};

struct RecusaFaixa {
    QString mensagem;
    bool aviso = false;  // a warning, else an error
};
// The first check that fails, in the screen's order; nullopt when the range may go.
std::optional<RecusaFaixa> ConfereFaixa(const FaixaInutilizacao& f, TipoInutilizacao tipo);

// The server's reply: an error ("EXCEPTION", a rejection, or no "|102|") raises the text after
// the second comma.
struct RetornoInutilizacao {
    QString protocolo, texto;
};
namespace inutilizacao {
void validaException(const QString& retorno);
// The protocol (the first word once "|" and ";" are blanks) and the text after it.
RetornoInutilizacao validaRetornoInutilizacao(const QString& retorno, TipoInutilizacao tipo);
} // namespace inutilizacao

// The kit's voiding: (year, CNPJ, model, series, first, last, motive) -> the authority's XML.
using InutilizacaoKit = std::function<QString(const QString& ano, const QString& cnpj, const QString& modelo,
                                              const QString& serie, const QString& inicial, const QString& final,
                                              const QString& justificativa)>;
struct RoteiroInutilizacao {
    net::Transport transporte;  // the server road (null: net::Send)
    InutilizacaoKit kit;        // null: the kit-mode manager's (InstalaInutilizacaoGerenciadorKit)
};
// The kit-mode manager's voiding for a company, which the kit installs at the library's start
// (null: uninstalled; a kit-mode voiding then fails with its reason).
using InutilizacaoGerenciadorKit = std::function<InutilizacaoKit(int empresa)>;
void InstalaInutilizacaoGerenciadorKit(InutilizacaoGerenciadorKit viaGerenciador);

struct ResultadoInutilizacao {
    bool gravada = false;
    QString protocolo;
    QString mensagem;  // what the screen shows as information
};
// Voids the range and records it when the authority did. Raises the failure's text (the
// screen shows it under "Problemas ao inutilizar faixa de numeração!"); a kit refusal is not
// an error: nothing is recorded and the message names the code and motive.
ResultadoInutilizacao Inutiliza(const FaixaInutilizacao& f, TipoInutilizacao tipo, const RoteiroInutilizacao& roteiro);

// The carrier entity issuing CT-e for the company: the one whose CNPJ is the company's (0 none).
struct EmitenteCTe {
    double id = 0;
    QString codigo, nome;
};
EmitenteCTe EmitentePadraoCTe(int empresa);
EmitenteCTe EmitentePorCodigo(const QString& codigo);

} // namespace torka::edoc
