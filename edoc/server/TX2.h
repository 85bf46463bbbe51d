// TX2: the line text in which documents go to the e-document server. Each line is a block
// word or a field "NAME=value". The batch begins with "NumLote=" + number and "Formato=tx2";
// each document is a block from its opening word to its closing word, with nested blocks
// ("INCLUIRPARTE=group" ... "SALVARPARTE=group") for repeatable groups.
//
// The field names are the column aliases of the document queries, written in upper case as
// the database reports unquoted aliases (natOp_B04 as NATOP_B04); readers look them up
// without regard to case.
#pragma once

#include "platform/values/Variant.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <span>

namespace torka::db {
class Dataset;
}

namespace torka::edoc {

// The document kinds and their block words, as data.
enum class TipoTX2 { NFe, CTe, MDFe, NFSe };
struct PalavrasBloco {
    TipoTX2 tipo;
    const char* bloco;     // what the block holds
    const char* abertura;  // "INCLUIR", "INCLUIRPARTE=DI", "incluirCTe" ...
    const char* fechamento;
};
std::span<const PalavrasBloco> TabelaPalavrasTX2();
// The words of one block of a kind; raises Exception for a block the table lacks.
const PalavrasBloco& PalavrasDe(TipoTX2 tipo, const char* bloco);

// A value as one TX2 line: every line of its text trimmed, the lines joined by single blanks,
// the result trimmed.
QString ValorTX2(const Variant& valor);

// Appends the field lines of the dataset's current row: every column but the last (the key
// column of the tag queries, which only serves the caller), a null one skipped; a dataset
// of fewer than two columns writes nothing.
void adicionarTagsTX2(QStringList& linhas, const db::Dataset& q);
// The same for each row of a repeatable group, between "INCLUIRPARTE=" + group and
// "SALVARPARTE=" + group. The dataset is left after its last row.
void adicionarParteTX2(QStringList& linhas, db::Dataset& q, const QString& grupo);

// The next NF-e batch number (sequence torka_nfe.sq_numero_lote), appended as "NumLote=" + n.
double gerarNumeroLote(QStringList& linhas);
// The note's model code (TORKA_FIS.MODELO_DOCUMENTO_EFD), "55" when it has none.
QString modeloDocumentoNFe(double id_nota_fiscal);
// The note's company; Null when the note does not exist.
Variant empresaNFe(double id_nota_fiscal);
// Whether a technical note is in force: its validity date is after 01/01/2021 and not after
// the database's date. A missing date counts as 01/01/2021 (not in force).
bool notaTecnicaVigente(const Variant& dataVigencia, const QDate& hoje);

// The value of the first field line of that name (letter case ignored); nullopt without one.
std::optional<QString> CampoTX2(const QStringList& linhas, QStringView nome);
// The lines as one TX2 text, as the e-document server reads a batch and as a document's copy is
// stored: carriage return and line feed between every two lines.
QString TextoTX2(const QStringList& linhas);

} // namespace torka::edoc
