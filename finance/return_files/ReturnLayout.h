// The readers' layout tables: each record a reader takes is a RecordLayout of
// the shared field-table type, its fields named by the column of the return
// list they fill (or by the record's own field where it fills no column). A
// reader finds its fields by these names once per run and reads the line
// through them.
#pragma once

#include "finance/file_layouts/FieldTable.h"

#include <string_view>

namespace torka::returns {

namespace fields {

using layouts::Field;
using layouts::Kind;

// Text, trimmed of blanks.
constexpr Field text(std::string_view name, int pos, int width)
{
    return layouts::value(name, pos, width, Kind::A, layouts::Trimmed);
}
// Text as it stands.
constexpr Field rawText(std::string_view name, int pos, int width)
{
    return layouts::value(name, pos, width, Kind::A);
}
// A whole number (trimmed).
constexpr Field number(std::string_view name, int pos, int width)
{
    return layouts::value(name, pos, width, Kind::N, layouts::Trimmed);
}
// Digits with two implied decimals; `trimmed` false reads the field as it stands.
constexpr Field amount(std::string_view name, int pos, int width, bool trimmed = true)
{
    return layouts::value(name, pos, width, Kind::N, trimmed ? layouts::Trimmed : layouts::Plain);
}
// A date of `width` digits (8 for DDMMYYYY and YYYYMMDD, 6 for two-digit years).
constexpr Field date(std::string_view name, int pos, int width = 8)
{
    return layouts::value(name, pos, width, Kind::N, layouts::Trimmed);
}

} // namespace fields

// Field names: the columns of the return list ...
inline constexpr std::string_view kCgc = "CGC";
inline constexpr std::string_view kFornecedor = "FORNECEDOR";
inline constexpr std::string_view kBanco = "BANCO";
inline constexpr std::string_view kAgencia = "AGENCIA";
inline constexpr std::string_view kDigitoAgencia = "DIGITO_AGENCIA";
inline constexpr std::string_view kContaCorrente = "CONTA_CORRENTE";
inline constexpr std::string_view kDigitoConta = "DIGITO_CONTA_CORRENTE";
inline constexpr std::string_view kNumeroPagamento = "NUMERO_PAGAMENTO";
inline constexpr std::string_view kValorDocumento = "VALOR_DOCUMENTO";
inline constexpr std::string_view kValorPagamento = "VALOR_PAGAMENTO";
inline constexpr std::string_view kTipoDocumento = "TIPO_DOCUMENTO";
inline constexpr std::string_view kFormaPagamento = "FORMA_PAGAMENTO";
inline constexpr std::string_view kDataVencimento = "DATA_VENCIMENTO";
inline constexpr std::string_view kDataPagamento = "DATA_PAGAMENTO";
inline constexpr std::string_view kNumeroTitulo = "NUMERO_TITULO";
inline constexpr std::string_view kIr[5] = {"IR1", "IR2", "IR3", "IR4", "IR5"};
// ... and the records' own fields.
inline constexpr std::string_view kTipoRegistro = "TIPO_REGISTRO";
inline constexpr std::string_view kSegmento = "SEGMENTO";
inline constexpr std::string_view kOcorrencias = "OCORRENCIAS";   // five codes of two characters
inline constexpr std::string_view kServico = "TIPO_SERVICO";
inline constexpr std::string_view kTipoRetorno = "TIPO_RETORNO";
inline constexpr std::string_view kRemessa = "CODIGO_REMESSA";
// The amount of a detail that its batch trailer adds, where it is not VALOR_PAGAMENTO.
inline constexpr std::string_view kValorLote = "VALOR_LOTE";

// The field of this name in a reading table; the reader's own tables are
// checked by the tests, so a missing field here is a fault of the program.
const layouts::Field& fieldOf(const layouts::RecordLayout& layout, std::string_view name);
// The field of this name, or null when the record does not carry it.
inline const layouts::Field* optionalField(const layouts::RecordLayout& layout, std::string_view name)
{
    return layout.find(name);
}

} // namespace torka::returns
