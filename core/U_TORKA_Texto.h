// The text work behind the database routines of U_TORKA, apart from any query
// so that it can be checked on its own: text replacement, the optional SQL
// blocks, the session handshake lines and the server-clock rule.
#pragma once

#include "platform/values/DateTime.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace torka {

// Replaces every occurrence of Antigo in Texto by Novo, left to right; the text
// a replacement inserts is not scanned again. An empty Antigo leaves Texto as it is.
QString SubstituiTexto(const QString& Texto, const QString& Antigo, const QString& Novo);

// Switches the named optional blocks of a statement text on (Ativa) or off.
// An inactive block N is a comment "/*N(R) ... N(R)*/" whose parameter markers
// are written "::name"; an active block is delimited by "/*N(I)*/" and "/*N(F)*/"
// and its markers are ":name". Switching rewrites the markers of the block and
// every colon inside it ("::" to ":" on, ":" to "::" off); text outside the
// blocks is never touched, and a block already in the asked state is left alone.
// The end marker is looked for after the start marker, so an end marker that
// stands before its block (or a lone one) cannot swallow the text between.
QString AtivaBlocoSQLTexto(const QString& sql, const QStringList& Blocos, bool Ativa);

// One handshake row of torka.torka_session, as read in n_value order.
struct LinhaSessao {
    QString name;
    QString c_value;  // a Null value reads as the empty text
};

// The connection-parameter line of a handshake row: the name without every
// "*BDE*" in it, "=", the value.
QString LinhaParametroSessao(const LinhaSessao& row);

// The screen language a "LANGUAGE" parameter asks for: its whole number, or 1
// (Portuguese) for a missing, empty or non-numeric value.
int IdiomaDoParametro(const QString& value);

// The server-clock rule of the modal screens: true when the database time and
// the local time differ by more than three hours either way (exactly three
// hours passes). Compared in whole milliseconds, so that the day fractions of
// the two clocks cannot tip an exact three hours over the limit.
bool RelogioServidorDivergente(DateTime servidor, DateTime local);

} // namespace torka
