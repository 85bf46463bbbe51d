// The display-free boleto run of the host's `boletos` job: the titles given by key
// (comma-separated) through GerarBoleto, and the merged PDF of the run written into
// a folder under a new name (never replacing a file). The lines it prints: one per
// title (key, nosso número, digitable line) and the merged file's path; each failing
// title is told and the others still go. A run in which a title failed raises at the
// end, after the merged file of the others is written. The titles are read a few hundred at
// a time as the run goes, in the order of their keys, so the run holds a part of its rows and
// not all of them (what it still keeps per title is a few hundred bytes).
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

namespace torka::boletos::geracao {

struct SaidaTarefa {
    std::function<void(const QString&)> Linha;
    std::function<void(const QString&)> Aviso;
};

// Arguments: TITULOS PASTA. Refuses a key list that is not positive whole numbers.
void GerarBoletosDeTitulos(const QStringList& argumentos, const SaidaTarefa& saida);

// The JSON list (gbTituloJson.h) of the titles of the keys for a collection remittance:
// each an open title collected by boleto whose boleto was generated, filled as its boleto
// is. Nothing is written. A key that is not such a title, or a title without a boleto,
// raises.
QByteArray TitulosDaRemessaJson(const QString& chaves, const SaidaTarefa& saida);

// The keys of "1001,1002": positive whole numbers, at least one; raises naming a bad one.
QList<double> ChavesDosTitulos(const QString& texto);

} // namespace torka::boletos::geracao
