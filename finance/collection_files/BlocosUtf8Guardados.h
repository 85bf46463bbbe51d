// The report's UTF-8 title blocks of a remittance, kept from the moment the file's rule
// reads each title until the report is printed after the file. Consecutive blocks
// repeat most of their lines (labels, the assignor), so a line equal to the one in the
// same place of the block before is kept as one byte; the blocks of a large report
// stay in memory, and only past a limit go on to a temporary file, whatever the titles.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QTemporaryFile>

#include <functional>
#include <vector>

namespace torka::cobranca {

class BlocosUtf8Guardados {
public:
    // Past LimiteNaMemoria kept bytes the kept blocks move to the temporary file.
    explicit BlocosUtf8Guardados(qsizetype limiteNaMemoria = 16 << 20) : fLimite(limiteNaMemoria) {}
    // Forgets every block kept.
    void Recomeca();
    // Keeps a block: whole lines, each ending with a line feed. The block's bytes stay
    // here as the one before the next; Bloco is given back empty with other room. False
    // when the temporary file could not take the blocks (they are then incomplete).
    bool Guarda(QByteArray& bloco);
    // Every block kept, in order and as given, in pieces of about a megabyte; false when
    // the temporary file cannot be read back (nothing more is handed on then).
    bool Entrega(const std::function<void(QByteArrayView)>& pedacos);

private:
    class Expansao;

    const qsizetype fLimite;
    QByteArray fGuardado;  // kept blocks not in the file
    qsizetype fUsados = 0;  // of fGuardado's bytes (the rest is room)
    // The last block kept and its line ends (the offset after each line).
    QByteArray fAnterior;
    std::vector<qsizetype> fFinsAnterior, fFins;
    QTemporaryFile fArquivo;
    qint64 fNoArquivo = 0;
    bool fBom = true;  // every block given is kept
};

} // namespace torka::cobranca
