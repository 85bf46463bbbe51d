// Readers of the e-document server's replies: the fields of a document line, error replies
// ("EXCEPTION"), the expired-certificate text, the name=value lines of a configuration, and
// the two forms of the status reply.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace torka::edoc {

// The fields of one reply line: each the text before the next delimiter, the last one the
// rest of the line.
QStringList CamposDaLinha(const QString& linha, const QString& delimitador);
// The reply's lines (split at line breaks, empty lines dropped).
QStringList LinhasDaResposta(const QString& resposta);

// Raises Exception(exception name + " " + message) when the upper-cased reply holds
// "EXCEPTION"; returns otherwise.
void validaException(const QString& retorno, const QString& delimitador);
bool validaExceptionSemRetornarExcecao(const QString& retorno);

// "Atenção! " + the 43 characters from "CERTIFICADO VENCIDO EM" on (found without regard to
// case), or nullopt when the reply does not report an expired certificate.
std::optional<QString> CertificadoVencido(const QString& retorno);

// The value of a name in lines of name "=" value; empty when absent.
QString ValorDaConfiguracao(const QString& resposta, const QString& nome);

// Status reply, screen form: the environment, mode and SCAN and SEFAZ states, and the mode
// list's item (0 Normal, 1 FS-DA, 2 SVC, 3 EPEC; -1 leaves the selection).
struct StatusTela {
    QString ambiente, modo, scan, sefaz;
    int itemModo = -1;
};
StatusTela validarStatus(const QString& retorno);

// Status reply, record form (TStatusNFCe).
struct TStatusNFCe {
    QString Ambiente, SitScan, SitSefaz;
    std::optional<int> Modo;
};
TStatusNFCe ValidarStatusNFeParametros(const QString& retorno);

// What the failure panel shows of a text: a text longer than 99 characters as it is, at size
// 8, regular, left-aligned; a shorter one after two line breaks, at size 12, bold, centred.
struct TextoFalhaComunicacao {
    QString texto;
    int tamanho = 12;
    bool negrito = true, centralizado = true;
};
TextoFalhaComunicacao FormataFalhaComunicacao(const QString& texto);

} // namespace torka::edoc
