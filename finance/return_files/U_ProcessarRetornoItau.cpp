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
    date(kDataVencimento, 94), amount(kValorDocumento, 120, 15), amount(kValorLote, 120, 15),
    date(kDataPagamento, 155), amount(kValorPagamento, 163, 15)};
constexpr layouts::Field kSegmentJ[] = {
    number(kBanco, 18, 3), text(kFornecedor, 62, 30), date(kDataVencimento, 92),
    amount(kValorDocumento, 100, 15, false), date(kDataPagamento, 145), amount(kValorPagamento, 153, 15, false),
    text(kNumeroPagamento, 183, 20)};
constexpr layouts::Field kSegmentO[] = {
    number(kBanco, 18, 3), text(kAgencia, 38, 4), number(kContaCorrente, 42, 7), text(kFornecedor, 66, 30),
    date(kDataVencimento, 96), amount(kValorDocumento, 122, 15), amount(kValorPagamento, 122, 15),
    date(kDataPagamento, 137), text(kNumeroPagamento, 175, 20)};

// Segment N: the tax form (18-19) places the amounts and dates; every form
// has the principal, the total paid (amounts of 14 digits), the contributor's
// name at 166-195 and the payment's own number at 196-215.
#define TORKA_ITAU_N(principal, total, due, paid)                                                      \
    amount(kValorDocumento, principal, 14), amount(kValorPagamento, total, 14), date(kDataVencimento, due), \
        date(kDataPagamento, paid), text(kFornecedor, 166, 30), text(kNumeroPagamento, 196, 20)
constexpr layouts::Field kSegmentNGps[] = {TORKA_ITAU_N(44, 86, 100, 100)};       // 01: the date of collection only
constexpr layouts::Field kSegmentNDarf[] = {TORKA_ITAU_N(64, 106, 120, 128)};     // 02 DARF, 03 DARF Simples
constexpr layouts::Field kSegmentNGare[] = {TORKA_ITAU_N(83, 125, 139, 147)};     // 05 GARE-SP
constexpr layouts::Field kSegmentNVeiculo[] = {TORKA_ITAU_N(67, 95, 109, 117)};   // 07 IPVA, 08 DPVAT
#undef TORKA_ITAU_N
// Any other form: the segment's general positions (amounts of 15 digits, one date).
constexpr layouts::Field kSegmentNGeral[] = {
    amount(kValorDocumento, 44, 15), amount(kValorPagamento, 86, 15), date(kDataVencimento, 100),
    date(kDataPagamento, 100), text(kFornecedor, 166, 30), text(kNumeroPagamento, 196, 20)};

template <char A, char B, char C = A, char D = B>
bool taxForm(const RecordLine& line, const Cnab240State&)
{
    const std::string_view form = line.piece(18, 2);
    return form.size() == 2 && ((form[0] == A && form[1] == B) || (form[0] == C && form[1] == D));
}

const SegmentRule kSegments[] = {
    {'A', {"Segmento A", kCnab240Length, kSegmentA}, false, 0, KeyForm::Account},
    {'J', {"Segmento J (PIX)", kCnab240Length, kSegmentJ}, false, 0, KeyForm::BarCode, inPixBatch, 0, 0, false},
    {'J', {"Segmento J", kCnab240Length, kSegmentJ}, false, 0, KeyForm::BarCode},
    {'O', {"Segmento O", kCnab240Length, kSegmentO}, false, 341, KeyForm::Account},
    {'N', {"Segmento N (GPS)", kCnab240Length, kSegmentNGps}, true, 0, KeyForm::Account, taxForm<'0', '1'>, 18, 2},
    {'N', {"Segmento N (DARF)", kCnab240Length, kSegmentNDarf}, true, 0, KeyForm::Account, taxForm<'0', '2', '0', '3'>,
     18, 2},
    {'N', {"Segmento N (GARE)", kCnab240Length, kSegmentNGare}, true, 0, KeyForm::Account, taxForm<'0', '5'>, 18, 2},
    {'N', {"Segmento N (IPVA e DPVAT)", kCnab240Length, kSegmentNVeiculo}, true, 0, KeyForm::Account,
     taxForm<'0', '7', '0', '8'>, 18, 2},
    {'N', {"Segmento N", kCnab240Length, kSegmentNGeral}, true, 0, KeyForm::Account, nullptr, 18, 2, true, true},
};

// The trailer of a tax batch: principal 24-37, other entities 38-51,
// additions 52-65 and the total paid 66-79.
constexpr layouts::Field kTaxBatchTotal = amount("VALOR_TOTAL", 66, 14);
constexpr int kItauBank[] = {341};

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
    .name = "SISPAG do Itaú",
    .banks = kItauBank,
    .segments = kSegments,
    .j52 = J52Rule::Taken,
    .key = KeyRule::WholeNumber,
    .shown = ShownNumber::Trimmed,
    .writesAgendamento = true,
    .readsHeader = true,
    .taxBatchTotal = &kTaxBatchTotal,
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
