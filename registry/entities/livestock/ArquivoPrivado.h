// Files the rancher's screens take out of the database or fetch from the traceability
// service, to be opened by the desktop: written under a plain file name (no folder part, no
// leading dots) into a folder of this process that only its user may read, then handed to the
// platform's open (AbreArquivo), which opens only a file that exists.
#pragma once

#include "platform/net/HttpClient.h"

#include <QByteArray>
#include <QString>

namespace torka::registry {

// The name reduced to a plain file name: its last path part, the characters a file name may
// not hold replaced, leading dots and blanks dropped; padrao when nothing is left.
QString NomeArquivoSeguro(const QString& nome, const QString& padrao = QStringLiteral("arquivo"));
// The process's private working folder (mode 0700), with its trailing "/".
QString PastaPrivada();
// Writes the bytes under the safe name into the private folder; the path written. Raises
// torka::Exception when the file cannot be written.
QString GravaArquivoPrivado(const QString& nome, const QByteArray& bytes);

// Whether the bytes are a PDF or a picture (PNG, JPEG, GIF, BMP, TIFF) by their first bytes,
// and the extension that goes with them (empty when neither).
QString ExtensaoPdfOuImagem(const QByteArray& bytes);

// Fetches the file at url (http or https only) and writes it as nome (made safe, its extension
// set by what the bytes are) into the private folder; the path written. The name the server's
// answer gives is never used. Raises torka::Exception for another scheme, a failed answer or
// bytes that are neither a PDF nor a picture (nothing is left on disk then).
QString BaixaArquivoRetorno(const QString& url, const QString& nome, const net::Transport& envia = net::Send);

} // namespace torka::registry
