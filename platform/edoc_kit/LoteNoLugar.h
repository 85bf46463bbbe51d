// A batch of documents (the notes' XML one after another) signed where it lies: each
// document is cut from the batch's text, read, signed and written alone, and what
// signing added (the Signature) is put into the batch's own buffer, instead of the
// whole batch read into one tree and written again into another text.
#pragma once

#include <QString>
#include <QStringView>

#include <vector>

namespace torka::edoc_kit {

// A top-level element of the batch's text: [inicio, fim).
struct TrechoXml {
    qsizetype inicio = 0, fim = 0;
};

// The batch's top-level elements, when the text is plain enough to be cut without a
// parser: elements, attributes and text only (no comment, CDATA, processing instruction
// or declaration), nothing but white space between them, and no line break a reading and
// writing back would add or take away (inside a tag, a character reference): a piece then
// reads as the element read from the whole text, down to the lines its errors name. Empty
// when it is not (or holds no element): the caller then reads the whole text with the parser.
std::vector<TrechoXml> TrechosDoLote(QStringView texto);

// A document as it comes out: its piece of the batch's text with `texto` inserted at
// `posicao` (from the piece's start), or, when its final text is not that, `texto` whole.
struct NotaDoLote {
    TrechoXml trecho;
    qsizetype posicao = -1;  // -1: `texto` is the document's whole final text
    QString texto;
};

// The document whose piece is `trecho` and whose final text is `final`.
NotaDoLote NotaDoTrecho(QStringView lote, TrechoXml trecho, const QString& final);

// The documents' final texts one after another: written over `lote` (the text the pieces
// were cut from, growing where it lies) when every document is its piece with an insertion.
QString JuntaNotas(QString lote, const std::vector<NotaDoLote>& notas);

} // namespace torka::edoc_kit
