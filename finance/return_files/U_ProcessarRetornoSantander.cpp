// Santander CNAB 240 payment return: refuses a remittance file, takes the
// bank's segment I, skips the optional J-52, and keeps only the digits of the
// payment numbers. A payment is confirmed only by "00".
#include "finance/return_files/Cnab240Reader.h"
#include "finance/return_files/ReturnReaders.h"

namespace torka::returns {

namespace {

constexpr SegmentLayout kSegments[] = {
    {.segment = 'A', .paymentNumber = {74, 20}, .fornecedor = {44, 30}, .banco = {21, 3},
     .agencia = {24, 5}, .digitoAgencia = {29, 1}, .conta = {30, 12}, .digitoConta = {42, 1},
     .vencimento = {94, 8}, .pagamento = {155, 8}, .valorDocumento = {120, 15},
     .valorPagamento = {163, 15}, .key = KeyForm::Account},
    {.segment = 'J', .paymentNumber = {183, 20}, .fornecedor = {62, 30}, .bancoFromFile = true,
     .vencimento = {92, 8}, .pagamento = {145, 8}, .valorDocumento = {100, 15},
     .valorPagamento = {153, 15}, .key = KeyForm::BarCode},
    {.segment = 'O', .paymentNumber = {123, 20}, .fornecedor = {62, 30}, .bancoFromFile = true,
     .vencimento = {92, 8}, .pagamento = {100, 8}, .valorDocumento = {108, 15},
     .valorPagamento = {108, 15}, .key = KeyForm::BarCode},
    {.segment = 'N', .paymentNumber = {18, 20}, .fornecedor = {58, 30}, .bancoFromFile = true,
     .vencimento = {88, 8}, .pagamento = {88, 8}, .valorDocumento = {96, 15},
     .valorPagamento = {96, 15}, .key = KeyForm::Account},
    {.segment = 'I', .paymentNumber = {136, 20}, .fornecedor = {33, 40}, .bancoFromFile = true,
     .vencimento = {128, 8}, .pagamento = {128, 8}, .valorDocumento = {113, 15},
     .valorPagamento = {113, 15}, .key = KeyForm::BarCode},
};

constexpr int kRemittanceFlagPos = 143;  // file header: "1" in a remittance file

void start(Cnab240State& state, const RecordLine* header)
{
    state.setModo(1);
    if (header->piece(kRemittanceFlagPos, 1) == "1")
        state.refusal = kRemessaRecusada;
}

void finish(Cnab240State& state)
{
    state.setModo(state.paidCode ? 0 : 1);
    state.processEnabled = state.paidCode;
}

const Cnab240Profile kSantander{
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
