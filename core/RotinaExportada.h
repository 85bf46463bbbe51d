// Routines other screens find at run time by a name the configuration holds (the customer
// duplicata prints of the e-document managers): the name, trimmed and in upper case, looked up
// among the exported routines of the binary that holds this code, libtorka.so in use.
#pragma once

#include <QString>

namespace torka {

// The name as it is looked up: trimmed, in upper case.
QString NomeRotinaExportada(const QString& nome);

// The address of the routine this binary exports under the name; nullptr when the name is
// blank or the binary exports no such routine (another library's routine of the same name is
// not taken).
void* ProcuraRotinaExportada(const QString& nome);

} // namespace torka
