// Secrets kept at rest (the e-document server's and certificates' passwords of
// TORKA_NFE.PARAMETROS): sealed with AES-256-GCM under a key that lives outside the
// database file, in a file of its own readable by its owner only (0600, folder 0700).
// A copy of the database therefore carries no password that can be read.
//
// A sealed value is "selo1:" followed by the base64 of the 12-byte nonce, the cipher
// text and the 16-byte tag; the context (the column the value belongs to) is
// authenticated with it, so a value moved to another column does not open. The text
// is unsealed only where a request needs it and is never logged.
//
// libcrypto is opened on first use (SystemLibrary).
#pragma once

#include <QString>

namespace torka::system {

// The key file: the path set here, else $TORKA_CHAVE_SEGREDOS, else
// <configuration folder>/torka/segredos.chave. Sealing creates a missing key file
// (32 random bytes, written beside it and linked into place, so two processes that
// start together end with the same key); opening never creates one.
void DefineArquivoChaveSegredos(const QString& caminho);
QString ArquivoChaveSegredos();

bool EstaSelado(const QString& valor);
QString SelaSegredo(const QString& texto, const QString& contexto);
// Raises Exception when the value is not sealed, was sealed under another key or
// context, or was altered; when the key file is missing, or others may read it.
QString AbreSegredo(const QString& selado, const QString& contexto);

} // namespace torka::system
