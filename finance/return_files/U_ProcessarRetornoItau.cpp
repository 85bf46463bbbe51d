// Itaú SISPAG payment return. The same layout answers at scheduling time and
// at payment time; a segment carrying "00" confirms a payment, one without it a
// scheduling (or its refusal).
#include "finance/return_files/Cnab240Reader.h"
#include "finance/return_files/ReturnReaders.h"

namespace torka::returns {

namespace {

constexpr SegmentLayout kSegments[] = {
    {.segment = 'A', .paymentNumber = {74, 20}, .fornecedor = {44, 30}, .banco = {21, 3},
     .agencia = {24, 5}, .digitoAgencia = {29, 1}, .conta = {30, 12}, .digitoConta = {42, 1},
     .vencimento = {94, 8}, .pagamento = {155, 8}, .valorDocumento = {120, 15},
     .valorPagamento = {163, 15}, .key = KeyForm::Account},
    {.segment = 'J', .paymentNumber = {183, 20}, .fornecedor = {62, 30}, .banco = {18, 3},
     .vencimento = {92, 8}, .pagamento = {145, 8}, .valorDocumento = {100, 15, false},
     .valorPagamento = {153, 15, false}, .key = KeyForm::BarCode},
    {.segment = 'O', .paymentNumber = {175, 20}, .fornecedor = {66, 30}, .banco = {18, 3},
     .agencia = {38, 4}, .conta = {42, 7}, .accountOnlyForBank = 341, .vencimento = {96, 8},
     .pagamento = {137, 8}, .valorDocumento = {122, 15}, .valorPagamento = {122, 15},
     .key = KeyForm::Account},
    {.segment = 'N', .paymentNumber = {196, 20}, .fornecedor = {166, 30}, .bancoFromFile = true,
     .vencimento = {100, 8}, .pagamento = {100, 8}, .valorDocumento = {44, 15},
     .valorPagamento = {86, 15}, .key = KeyForm::Account},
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
