// The display-free road to the collection files: a remittance written from titles in
// their JSON form (gbTituloJson.h) and a return read and listed with the collection's
// text report. The library's collection exports run these for the host's
// `cobranca` job.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <functional>

namespace torka::cobranca {

struct SaidaCobranca {
    std::function<void(const QString&)> Linha;  // what the job prints
    std::function<void(const QString&)> Aviso;  // notices of the file
    // When set, the report's title blocks come here instead of through Linha: whole
    // lines in UTF-8, each ending with a line feed, what Linha's texts give encoded.
    std::function<void(QByteArrayView)> LinhasUtf8;
};

// BANCO TITULOS.json PASTA [--layout 240|400] [--numero N] [--data dd/mm/aaaa] [--teste]:
// writes the remittance of the titles (a title without a bank code gets BANCO) into a
// new file of PASTA, "COB<banco>_<aaaammdd>_<número>.REM", and prints its name and the
// report. Without --numero the number is the next free one of the day in PASTA; runs at
// the same time each get their own. The file appears under its name only whole and
// synced, never replacing one. A refused title or file raises with the engine's
// message; nothing is written then.
void GerarRemessaDeTitulos(const QStringList& argumentos, const SaidaCobranca& saida);
// The same with the titles' JSON text given (TITULOS then only names them): the stored
// titles the boleto run fills (TitulosDaRemessaJson).
void GerarRemessaDeJson(const QStringList& argumentos, const QByteArray& titulos, const SaidaCobranca& saida);

// ARQUIVO: reads the collection return and prints each title read (its members in
// the JSON form) and the report. A file the bank's reader does not take raises.
void LerRetornoDeCobranca(const QStringList& argumentos, const SaidaCobranca& saida);

} // namespace torka::cobranca
