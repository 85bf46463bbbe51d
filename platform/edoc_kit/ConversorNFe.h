// The NF-e / NFC-e 4.00 road from TX2 to XML: each note of the batch
// converted by the layout table, its version and access key checked, and
// validated against the schema before anything is signed.
#pragma once

#include "platform/edoc_kit/ConversorTx2.h"

#include <functional>
#include <vector>

namespace torka::edoc_kit {

struct NotaConvertida {
    DocumentoConvertido documento;
    QString chave;          // 44 digits
    bool ignorarModo = false;
};

// aVersaoEsquema names the schema package ("pl_009o" and "pl_010b" both mean
// the 4.00 layout of PL_010b); another package or a note of another version
// is refused by name.
std::vector<NotaConvertida> ConverteLoteNFe(const QString& tx2, const QString& versaoEsquema);

// The same conversion handing each note to `nota` as soon as it is converted and
// validated, the note dropped after it: the batch's documents are never all in memory.
// A note's ignorarModo comes after it in the text: the notes' final flags come back, in
// order. A batch that fails raises the error ConverteLoteNFe raises for it (the notes
// handed over until then are to be dropped).
std::vector<bool> ConverteLoteNFePorNota(const QString& tx2, const QString& versaoEsquema,
                                         const std::function<void(NotaConvertida&)>& nota);

// The notes' XML one after another (what the kit hands back).
QByteArray TextoLote(const std::vector<NotaConvertida>& notas);

// The CT-e 4.00 road: "Formato=tx2", incluirCTe ... salvarCTe documents, the
// version and access key checked as for NF-e. No published CT-e schema is
// shipped, so the XML follows the layout table alone (element names and order
// from the layout, values as the TX2 gives them).
std::vector<NotaConvertida> ConverteLoteCTe(const QString& tx2);

// The MDF-e 3.00 road, alike: "incluirenviMDFe" ... "salvarenviMDFe" and the
// groups after it; no published MDF-e schema is shipped either.
std::vector<NotaConvertida> ConverteLoteMDFe(const QString& tx2);

} // namespace torka::edoc_kit
