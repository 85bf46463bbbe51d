// The one road by which the library reads a secret column (the declared list of
// dialect/SecretColumns.h: service passwords, keys and tokens). Users' SQL reads those
// columns as NULL; they are kept sealed (platform/system/SeloSegredo.h).
#pragma once

#include <QString>

namespace torka::db {

// The value of the row whose key is `chave`, read with the owner's rights and unsealed with
// the installation's key; empty when the row or the value is missing. A checked session needs
// the column's role where it has one (an integration's credentials: TORKA_INTEGRACAO), else
// "ORA-01031: insufficient privileges". Raises when the column is not declared, and when the
// value does not open (the key file missing, another key, a value altered or written in the
// clear past the engine). The text is for the request that needs it: it is never logged,
// shown or kept.
QString LeSegredo(const QString& tabela, const QString& coluna, double chave,
                  const QString& base = QStringLiteral("Data_Base"));

// The value as it is kept, sealed (empty when missing), for a client that keeps it sealed until
// each request and opens it then with system::AbreSegredo under the column's context; the same
// rights as LeSegredo.
QString SegredoSelado(const QString& tabela, const QString& coluna, double chave,
                      const QString& base = QStringLiteral("Data_Base"));

// Whether the row holds a value of the column: a screen shows a placeholder for it, never it.
bool SegredoDefinido(const QString& tabela, const QString& coluna, double chave,
                     const QString& base = QStringLiteral("Data_Base"));

} // namespace torka::db
