// The record tables of the payment files: one RecordLayout per record of a
// layout, each field with its position, width, kind and the name its value is
// set by. The writers fill them with RecordWriter; the tests compare written
// files with them field by field.
#pragma once

#include "finance/file_layouts/FieldTable.h"

#include <QString>
#include <span>
#include <string_view>

namespace torka::db {
class Database;
}

namespace torka::payments {

using layouts::RecordLayout;

// Banco do Brasil, CNAB 240 (240 positions).
namespace brasil {
extern const RecordLayout HeaderArquivo, HeaderLote, SegmentoA, SegmentoA10, SegmentoB, SegmentoJ, SegmentoJ52,
    SegmentoO, SegmentoW, SegmentoN16, SegmentoN17, SegmentoN18, SegmentoN21, SegmentoN22, TrailerLote,
    TrailerLoteBoleto, TrailerArquivo;
std::span<const RecordLayout* const> all();
// The record a line of a file is, given the modality of its batch (positions
// 12-13 of the batch header before it); null when none fits.
const RecordLayout* recordOf(std::string_view line, std::string_view batchModality);
} // namespace brasil

// Citibank (PAY 600 positions, TRL 100).
namespace citibank {
extern const RecordLayout Pay, Trailer;
std::span<const RecordLayout* const> all();
const RecordLayout* recordOf(std::string_view line);
} // namespace citibank

// Bradesco supplier payments, 500 positions (both versions write the same records).
namespace bradesco {
extern const RecordLayout Header, Detalhe, Trailer;
std::span<const RecordLayout* const> all();
const RecordLayout* recordOf(std::string_view line);
} // namespace bradesco

// HSBC, CNAB 240 with the bank's own field contents (240 positions).
namespace hsbc {
extern const RecordLayout HeaderArquivo, HeaderLote, SegmentoA, SegmentoB, SegmentoD, SegmentoJ, TrailerLote,
    TrailerLoteBoleto, TrailerArquivo;
std::span<const RecordLayout* const> all();
const RecordLayout* recordOf(std::string_view line, std::string_view batchModality);
} // namespace hsbc

// Itaú SISPAG (file layout 080, batch layout 040; 240 positions), with the
// PIX forms of segments A, B, J and J-52 and the tax segments O and N.
namespace itau {
extern const RecordLayout HeaderArquivo, HeaderLote, SegmentoA, SegmentoB, SegmentoJ, SegmentoJPix, SegmentoJ52,
    SegmentoJ52Pix, SegmentoO, SegmentoN01, SegmentoN02, SegmentoN03, SegmentoN05, SegmentoN07, SegmentoBTributo,
    SegmentoBTributoGare,
    TrailerLote, TrailerLoteO, TrailerLoteN, TrailerArquivo;
std::span<const RecordLayout* const> all();
const RecordLayout* recordOf(std::string_view line, std::string_view batchModality);
} // namespace itau

// Banco Real, CNAB 240 (240 positions).
namespace real {
extern const RecordLayout HeaderArquivo, HeaderLote, SegmentoA, SegmentoB, SegmentoJ, SegmentoO, SegmentoW,
    SegmentoN16, SegmentoN17, SegmentoN18, SegmentoN22, SegmentoN25, TrailerLote, TrailerArquivo;
std::span<const RecordLayout* const> all();
const RecordLayout* recordOf(std::string_view line, std::string_view batchModality);
} // namespace real

// Banco Santander, CNAB 240 (file layout 060; 240 positions).
namespace santander {
extern const RecordLayout HeaderArquivo, HeaderLote, SegmentoA, SegmentoB, SegmentoJ, SegmentoJ52, SegmentoI,
    SegmentoO, SegmentoN16, SegmentoN17, SegmentoN18, SegmentoN22, SegmentoN26, TrailerLote, TrailerArquivo;
std::span<const RecordLayout* const> all();
const RecordLayout* recordOf(std::string_view line, std::string_view batchModality);
} // namespace santander

// Banco Safra supplier payments, 400 positions; the detail's bank part by the
// modality code (credit, cheque or bar code).
namespace safra {
extern const RecordLayout Header, DetalheCredito, DetalheCheque, DetalheCodigoBarras, Trailer;
std::span<const RecordLayout* const> all();
const RecordLayout* recordOf(std::string_view line);
} // namespace safra

// FEBRABAN CNAB 240 supplier payments, the generic layout (the bank, the file
// layout version and the density are the paying bank's; 240 positions).
namespace febraban {
extern const RecordLayout HeaderArquivo, HeaderLote, SegmentoA, SegmentoB, SegmentoJ, SegmentoJ52, SegmentoO,
    SegmentoW, SegmentoN16, SegmentoN17, SegmentoN18, TrailerLote, TrailerArquivo;
std::span<const RecordLayout* const> all();
// The tax form of segment N for a modality (16, 17, 18); null for any other.
const RecordLayout* taxForm(std::string_view modality);
const RecordLayout* recordOf(std::string_view line, std::string_view batchModality);
} // namespace febraban

// Bradesco Multipag CNAB 240: the FEBRABAN records with the bank's own
// segments A and B, the PIX forms of A, B, J and J-52, and segment N for DARJ
// and GARE-SP.
namespace multipag {
extern const RecordLayout SegmentoA, SegmentoAPix, SegmentoB, SegmentoBPix, SegmentoBPixQrCode, SegmentoJPix,
    SegmentoJ52Pix, SegmentoN21, SegmentoN22;
std::span<const RecordLayout* const> all();
const RecordLayout* recordOf(std::string_view line, std::string_view batchModality);
} // namespace multipag
// Unibanco accounts payable, 320 positions; the detail by the item's
// two-character modality ("30" a record of type 1, the others of type 2).
namespace unibanco {
extern const RecordLayout Header, Detalhe01, Detalhe02, Detalhe03, Detalhe04, Detalhe05, Detalhe06, Detalhe07,
    Detalhe30, Detalhe31, Trailer;
std::span<const RecordLayout* const> all();
// The detail record of a modality; null for a modality the layout does not know.
const RecordLayout* detailOf(std::string_view modality);
// The control number at 263-280: the last 18 digits of (favoured data + value)
// x operation type, as the database computes it; eighteen zeros when the
// database gives nothing. Raises layouts::LayoutError for a part that is not
// digits only.
QString numeroControle(db::Database& database, const QString& dadosFavorecido, const QString& valor,
                       const QString& tipoOperacao);
} // namespace unibanco

} // namespace torka::payments
