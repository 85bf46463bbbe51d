// Itaú SISPAG payment return. The same layout answers at scheduling time and
// at payment time; a segment carrying "00" confirms a payment, one without it a
// scheduling (or its refusal).
#include "finance/return_files/Cnab240Reader.h"
#include "finance/return_files/ReturnReaders.h"

namespace torka::returns {

namespace {

using namespace fields;

constexpr layouts::Field kSegmentA[] = {
    number(kBanco, 21, 3), text(kAgencia, 24, 5), text(kDigitoAgencia, 29, 1), number(kContaCorrente, 30, 12),
    text(kDigitoConta, 43, 1),  // 42 is blank in SISPAG
    text(kFornecedor, 44, 30), text(kNumeroPagamento, 74, 20),
    date(kDataVencimento, 94), amount(kValorDocumento, 120, 15), date(kDataPagamento, 155),
    amount(kValorPagamento, 163, 15)};
constexpr layouts::Field kSegmentJ[] = {
    number(kBanco, 18, 3), text(kFornecedor, 62, 30), date(kDataVencimento, 92),
    amount(kValorDocumento, 100, 15, false), date(kDataPagamento, 145), amount(kValorPagamento, 153, 15, false),
    text(kNumeroPagamento, 183, 20)};
constexpr layouts::Field kSegmentO[] = {
    number(kBanco, 18, 3), text(kAgencia, 38, 4), number(kContaCorrente, 42, 7), text(kFornecedor, 66, 30),
    date(kDataVencimento, 96), amount(kValorDocumento, 122, 15), amount(kValorPagamento, 122, 15),
    date(kDataPagamento, 137), text(kNumeroPagamento, 175, 20)};
constexpr layouts::Field kSegmentN[] = {
    amount(kValorDocumento, 44, 15), amount(kValorPagamento, 86, 15), date(kDataVencimento, 100),
    date(kDataPagamento, 100), text(kFornecedor, 166, 30), text(kNumeroPagamento, 196, 20)};

const SegmentRule kSegments[] = {
    {'A', {"Segmento A", kCnab240Length, kSegmentA}, false, 0, KeyForm::Account},
    {'J', {"Segmento J", kCnab240Length, kSegmentJ}, false, 0, KeyForm::BarCode},
    {'O', {"Segmento O", kCnab240Length, kSegmentO}, false, 341, KeyForm::Account},
    {'N', {"Segmento N", kCnab240Length, kSegmentN}, true, 0, KeyForm::Account},
};

void start(Cnab240State& state, const RecordLine*)
{
    state.setModo(1);
}

// Every taken segment sets the mode and caption again from its own codes.
void beforeLookup(Cnab240State& state, const OccurrenceCodes& codes)
{
    if (hasCode(codes, "00")) {
        notePaidCode(state, codes);
    } else {
        state.setModo(1);
        state.caption = kCaptionAgendamento;
    }
}

// A scheduling confirmation without refusals has nothing to process.
void finish(Cnab240State& state)
{
    if (state.paidCode) {
        state.setModo(0);
        state.processEnabled = true;
    } else {
        state.setModo(1);
        state.processEnabled = state.rejected;
    }
}

const Cnab240Profile kItau{
    .segments = kSegments,
    .j52 = J52Rule::Taken,
    .key = KeyRule::WholeNumber,
    .shown = ShownNumber::Trimmed,
    .writesAgendamento = true,
    .readsHeader = true,
    .start = start,
    .beforeLookup = beforeLookup,
    .outcome = anyCodeOutcome,
    .finish = finish,
};

} // namespace

ReturnResult readRetornoItau(const ReturnFile& file, ItemLookup& lookup, int modoRetorno, RowSink* sink)
{
    return readCnab240(kItau, file, lookup, modoRetorno, sink);
}

} // namespace torka::returns
