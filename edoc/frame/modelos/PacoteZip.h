// The zip packages of word-processor files (DOCX, ODT) read into memory and written back, every
// entry under its own path and in its own order. Entries are stored or Deflate; a package
// that is encrypted, of the 64-bit form, damaged or that would unpack to more than 256 MB is
// refused with a message naming it.
#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

namespace torka::edoc {

struct EntradaZip {
    QString nome;
    QByteArray dados;
};

// Raises torka::Exception naming the package (nome) when it cannot be read.
std::vector<EntradaZip> LePacoteZip(const QByteArray& pacote, const QString& nome);
// The package of the entries, in their order. An entry named "mimetype" is stored as it is
// (an OpenDocument reader finds it uncompressed at the start); the others are Deflate.
QByteArray EscrevePacoteZip(const std::vector<EntradaZip>& entradas);

} // namespace torka::edoc
