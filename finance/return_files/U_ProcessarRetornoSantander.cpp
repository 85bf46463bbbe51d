// Santander CNAB 240 payment return: refuses a remittance file, takes the
// bank's segment I, skips the optional J-52, and keeps only the digits of the
// payment numbers. A payment is confirmed only by "00".
#include "finance/return_files/Cnab240Reader.h"
#include "finance/return_files/ReturnReaders.h"

namespace torka::returns {

namespace {

using namespace fields;

constexpr layouts::Field kSegmentA[] = {
    number(kBanco, 21, 3), text(kAgencia, 24, 5), text(kDigitoAgencia, 29, 1), number(kContaCorrente, 30, 12),
    text(kDigitoConta, 42, 1), text(kFornecedor, 44, 30), text(kNumeroPagamento, 74, 20),
    date(kDataVencimento, 94), amount(kValorDocumento, 120, 15), amount(kValorLote, 120, 15), date(kDataPagamento, 155),
    amount(kValorPagamento, 163, 15)};
constexpr layouts::Field kSegmentJ[] = {
    text(kFornecedor, 62, 30), date(kDataVencimento, 92), amount(kValorDocumento, 100, 15),
    date(kDataPagamento, 145), amount(kValorPagamento, 153, 15), text(kNumeroPagamento, 183, 20)};
constexpr layouts::Field kSegmentO[] = {
    text(kFornecedor, 62, 30), date(kDataVencimento, 92), date(kDataPagamento, 100),
    amount(kValorDocumento, 108, 15), amount(kValorPagamento, 108, 15), text(kNumeroPagamento, 123, 20)};
constexpr layouts::Field kSegmentN[] = {
    text(kNumeroPagamento, 18, 20), text(kFornecedor, 58, 30), date(kDataVencimento, 88),
    date(kDataPagamento, 88), amount(kValorDocumento, 96, 15), amount(kValorPagamento, 96, 15)};
constexpr layouts::Field kSegmentI[] = {
    text(kFornecedor, 33, 40), amount(kValorDocumento, 113, 15), amount(kValorPagamento, 113, 15),
    date(kDataVencimento, 128), date(kDataPagamento, 128), text(kNumeroPagamento, 136, 20)};

const SegmentRule kSegments[] = {
    {'A', {"Segmento A", kCnab240Length, kSegmentA}, false, 0, KeyForm::Account},
    {'J', {"Segmento J", kCnab240Length, kSegmentJ}, true, 0, KeyForm::BarCode},
    {'O', {"Segmento O", kCnab240Length, kSegmentO}, true, 0, KeyForm::BarCode},
    {'N', {"Segmento N", kCnab240Length, kSegmentN}, true, 0, KeyForm::Account},
    {'I', {"Segmento I", kCnab240Length, kSegmentI}, true, 0, KeyForm::BarCode},
};

// File header: "1" in a remittance file.
constexpr layouts::Field kHeaderFields[] = {rawText(kRemessa, 143, 1)};
const layouts::RecordLayout kHeader{"Header de arquivo", kCnab240Length, kHeaderFields};

void start(Cnab240State& state, const RecordLine* header)
{
    state.setModo(1);
    const layouts::Field& remittance = fieldOf(kHeader, kRemessa);
    if (header->piece(remittance.pos, remittance.width) == "1")
        state.refusal = kRemessaRecusada;
}

void finish(Cnab240State& state)
{
    state.setModo(state.paidCode ? 0 : 1);
    state.processEnabled = state.paidCode;
}

constexpr int kBanks[] = {33};

const Cnab240Profile kSantander{
    .name = "CNAB 240 do Santander",
    .banks = kBanks,
    .segments = kSegments,
    .j52 = J52Rule::SkipBlank15And52,
    .key = KeyRule::DigitsOnly,
    .shown = ShownNumber::Digits,
    .readsHeader = true,
    .start = start,
    .beforeLookup = notePaidCode,
    .outcome = anyCodeOutcome,  // "BD" is a confirmed scheduling: accepted, not paid
    .finish = finish,
};

} // namespace

ReturnResult readRetornoSantander(const ReturnFile& file, ItemLookup& lookup, int modoRetorno, RowSink* sink)
{
    return readCnab240(kSantander, file, lookup, modoRetorno, sink);
}

} // namespace torka::returns
