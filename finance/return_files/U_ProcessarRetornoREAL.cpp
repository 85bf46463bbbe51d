// Banco Real CNAB 240 payment return: segments A, J, O and N; the first
// occurrence code alone decides, "BD" being a confirmed scheduling.
#include "finance/return_files/Cnab240Reader.h"
#include "finance/return_files/ReturnReaders.h"

namespace torka::returns {

namespace {

using namespace fields;

// The scheduled date is also the payment date.
constexpr layouts::Field kSegmentA[] = {
    number(kBanco, 21, 3), text(kAgencia, 24, 5), text(kDigitoAgencia, 29, 1), number(kContaCorrente, 30, 12),
    text(kDigitoConta, 42, 1), text(kFornecedor, 44, 30), text(kNumeroPagamento, 74, 20),
    date(kDataVencimento, 94), date(kDataPagamento, 94), amount(kValorDocumento, 120, 15),
    amount(kValorPagamento, 120, 15)};
constexpr layouts::Field kSegmentJ[] = {
    number(kBanco, 18, 3), text(kFornecedor, 62, 30), date(kDataVencimento, 92), date(kDataPagamento, 145),
    amount(kValorDocumento, 153, 15), amount(kValorPagamento, 153, 15), text(kNumeroPagamento, 183, 20)};
constexpr layouts::Field kSegmentO[] = {
    number(kBanco, 18, 3), text(kAgencia, 38, 4), number(kContaCorrente, 42, 7), text(kFornecedor, 62, 30),
    date(kDataVencimento, 92), date(kDataPagamento, 100), amount(kValorDocumento, 108, 15),
    amount(kValorPagamento, 108, 15), text(kNumeroPagamento, 123, 20)};
constexpr layouts::Field kSegmentN[] = {
    text(kNumeroPagamento, 18, 20), text(kFornecedor, 58, 30), date(kDataVencimento, 88),
    date(kDataPagamento, 88), amount(kValorDocumento, 96, 15), amount(kValorPagamento, 96, 15)};

const SegmentRule kSegments[] = {
    {'A', {"Segmento A", kCnab240Length, kSegmentA}, false, 0, KeyForm::Account},
    {'J', {"Segmento J", kCnab240Length, kSegmentJ}, false, 0, KeyForm::BarCode},
    {'O', {"Segmento O", kCnab240Length, kSegmentO}, false, 356, KeyForm::Account},
    {'N', {"Segmento N", kCnab240Length, kSegmentN}, true, 0, KeyForm::Account},
};

constexpr int kBanks[] = {356};

const Cnab240Profile kReal{
    .name = "CNAB 240 do Banco Real",
    .banks = kBanks,
    .segments = kSegments,
    .j52 = J52Rule::Taken,
    .key = KeyRule::WholeNumber,
    .shown = ShownNumber::Trimmed,
    .readsHeader = true,
    .start = startPaymentConfirmation,
    .outcome = firstCodeOutcome,
    .finish = enableProcessing,
};

} // namespace

ReturnResult readRetornoReal(const ReturnFile& file, ItemLookup& lookup, int modoRetorno, RowSink* sink)
{
    return readCnab240(kReal, file, lookup, modoRetorno, sink);
}

} // namespace torka::returns
