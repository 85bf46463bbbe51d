// What the collection-file layouts of every bank share: a record written from a title
// and a record read into one, both walking a layout table of finance/file_layouts.
//
// A value field named by a property path of the title (gbTituloCampos.h: "NossoNumero",
// "Sacado.Endereco.Cidade") takes or gives that member; the other value fields
// ("codigoOcorrencia", "sequencial") are set by the bank's code. How a member is
// written follows its kind and the field's width:
//   texts   upper case, accents folded, signs outside the bank's set made blanks
//           (FormatarCampo); A fields keep the first characters, N fields may lose
//           only leading zeros: a number that does not fit is refused, never cut;
//   dates   6 positions ddmmyy, 8 positions ddmmyyyy; a date not set is zeros;
//   amounts whole cents, zero-filled; one that does not fit is refused.
// A read date of zeros or blanks is a date not set; any other text that is not a
// calendar date, and a number field holding anything but digits, stop the read with
// a message naming the line and the field.
#pragma once

#include "finance/boletos/engine/gbCobranca.h"
#include "finance/file_layouts/FieldTable.h"

#include <QHash>
#include <QVarLengthArray>
#include <QString>
#include <QStringList>

#include <string_view>
#include <vector>

namespace torka::cobranca {

using boletos::TgbTitulo;

// Format flags of this module, beside those of FieldTable.h.
enum FormatoCobranca : unsigned {
    ZerosADireita = 1u << 16,     // digits left-aligned, zeros on the right (postal code)
    BrancosAEsquerda = 1u << 17,  // text right-aligned, blanks on the left (state)
};

// How a layout's fields reach a title and the names the bank's code sets, worked out
// once per layout.
struct CamposDoLeiaute;

class EscritorRegistro {
public:
    // Titulo may be null for records without a title (headers, trailers).
    EscritorRegistro(const layouts::RecordLayout& layout, const TgbTitulo* titulo);

    EscritorRegistro& set(std::string_view nome, const QString& valor);
    EscritorRegistro& set(std::string_view nome, long long numero);
    EscritorRegistro& setData(std::string_view nome, DateTime data);
    EscritorRegistro& setValor(std::string_view nome, Currency valor);

    // The record's line: the fields set above, every field named by a path of the
    // title from the title. Raises LayoutError for a value that does not fit.
    QString linha() const;
    // The same line in the file's bytes (Windows-1252), for TgbLinhasRemessa::AdicionarBytes.
    QByteArray bytes() const;

private:
    const layouts::Field* campo(std::string_view nome) const;
    bool bytesDiretos(QByteArray& linha) const;
    const layouts::RecordLayout& fLayout;
    const CamposDoLeiaute& fCampos;
    const TgbTitulo* fTitulo;
    // By the field found for the name; a record sets a few, kept off the heap.
    QVarLengthArray<std::pair<const layouts::Field*, QString>, 8> fValores;
};

class LeitorRegistro {
public:
    // NumeroLinha (1-based) names the line in messages.
    LeitorRegistro(const layouts::RecordLayout& layout, const QString& linha, int numeroLinha);

    // The field as it stands (trimmed when the table says Trimmed).
    QString texto(std::string_view nome) const;
    long long numero(std::string_view nome) const;
    DateTime data(std::string_view nome) const;
    Currency valor(std::string_view nome) const;
    // Sets every member of the title that a field of the table names by its path.
    void preencher(TgbTitulo& titulo) const;

private:
    const layouts::Field& campo(std::string_view nome) const;
    QString bruto(const layouts::Field& f) const;
    long long numero(const layouts::Field& f) const;
    DateTime data(const layouts::Field& f) const;
    Currency valor(const layouts::Field& f) const;
    [[noreturn]] void recusa(const layouts::Field& f, const QString& motivo) const;

    const layouts::RecordLayout& fLayout;
    const QString& fLinha;
    int fNumeroLinha;
};

// "Linha N: " + text, the form of every refusal of a return file.
[[noreturn]] void RecusaLinha(int numeroLinha, const QString& motivo);

// The lines of a return that must be as long as its layout and hold no control
// character (a byte below the blank, or DEL): the first one that is not is refused,
// naming it (and the position of the character).
void ConfereTamanhos(const QStringList& retorno, int tamanho);

// The last line of a return must be its trailer, the record whose type (at position
// PosicaoTipo, from 1) is Tipo: without it the file may have been cut short and is
// refused, naming the line that stands in its place.
void ConfereTrailer(const QStringList& retorno, int posicaoTipo, QChar tipo, const QString& nome);

// Details read once: a record equal to one read before (but for its sequence number)
// is the same detail twice, and the second is passed over with a notice naming both
// lines rather than taken again.
class DetalhesLidos {
public:
    // Registro: the record's text without its sequence number. True, with the notice
    // added, when it repeats an earlier one.
    bool repetido(const QString& registro, int numeroLinha, QStringList& avisos);
    // A line of a CNAB 400 return between header and trailer: true when it is a
    // detail (type 1) not read before; otherwise false, with its notice added.
    bool detalhe400(const QString& linha, int numeroLinha, QStringList& avisos);

private:
    QHash<QString, int> fLinhas;
};

// The payer's street, number and complement, each followed by a blank.
QString EnderecoSacado(const TgbTitulo& t);

// A code looked up in a small table of (code, member) pairs.
template <class E>
struct Codigo {
    const char* codigo;
    E membro;
};

// The code of the first row of the member, or null when the table has none.
template <class E, std::size_t N>
const char* codigoDe(const Codigo<E> (&tabela)[N], E membro)
{
    for (const auto& c : tabela)
        if (c.membro == membro)
            return c.codigo;
    return nullptr;
}

} // namespace torka::cobranca
