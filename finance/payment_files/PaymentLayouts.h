// The record tables of the payment files: one RecordLayout per record of a
// layout, each field with its position, width, kind and the name its value is
// set by. The writers fill them with RecordWriter; the tests compare written
// files with them field by field.
#pragma once

#include "finance/file_layouts/FieldTable.h"

#include <span>
#include <string_view>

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

} // namespace torka::payments
