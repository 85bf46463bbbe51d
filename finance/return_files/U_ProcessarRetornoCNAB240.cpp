// Generic FEBRABAN CNAB 240 payment return, with Banco do Brasil's (the same
// reader) and Bradesco Multipag's (J-52 told by 18-19 alone, payment numbers as
// numbers).
#include "finance/return_files/Cnab240Reader.h"
#include "finance/return_files/ReturnReaders.h"

namespace torka::returns {

namespace {

constexpr SegmentLayout kSegments[] = {
    // Credit to an account.
    {.segment = 'A', .paymentNumber = {74, 20}, .fornecedor = {44, 30}, .banco = {21, 3},
     .agencia = {24, 5}, .digitoAgencia = {29, 1}, .conta = {30, 12}, .digitoConta = {42, 1},
     .vencimento = {94, 8}, .pagamento = {155, 8}, .valorDocumento = {163, 15},
     .valorPagamento = {163, 15}, .key = KeyForm::Account},
    // Bar-code payment of a boleto; the amount is read untrimmed.
    {.segment = 'J', .paymentNumber = {183, 20}, .fornecedor = {62, 30}, .banco = {18, 3},
     .vencimento = {92, 8}, .pagamento = {145, 8}, .valorDocumento = {153, 15, false},
     .valorPagamento = {153, 15, false}, .key = KeyForm::BarCode},
    // Utility bill or tax with bar code; branch and account only for bank 356.
    {.segment = 'O', .paymentNumber = {123, 20}, .fornecedor = {62, 30}, .banco = {18, 3},
     .agencia = {38, 4}, .conta = {42, 7}, .accountOnlyForBank = 356, .vencimento = {92, 8},
     .pagamento = {100, 8}, .valorDocumento = {108, 15}, .valorPagamento = {108, 15},
     .key = KeyForm::Account},
    // Tax without bar code: the due date is also the payment date.
    {.segment = 'N', .paymentNumber = {18, 20}, .fornecedor = {58, 30}, .bancoFromFile = true,
     .vencimento = {88, 8}, .pagamento = {88, 8}, .valorDocumento = {96, 15},
     .valorPagamento = {96, 15}, .key = KeyForm::Account},
};

const Cnab240Profile kGeneric{
    .segments = kSegments,
    .j52 = J52Rule::SkipBlank15And52,
    .key = KeyRule::DigitsOnly,
    .shown = ShownNumber::Digits,
    .kindInPaymentNumber = true,
    .writesAgendamento = true,
    .start = startPaymentConfirmation,
    .outcome = firstCodeOutcome,
    .finish = enableProcessing,
};

const Cnab240Profile kBradescoMultipag{
    .segments = kSegments,
    .j52 = J52Rule::Skip52,
    .key = KeyRule::DigitsAsNumber,
    .shown = ShownNumber::Number,
    .kindInPaymentNumber = true,
    .writesAgendamento = true,
    .start = startPaymentConfirmation,
    .outcome = firstCodeOutcome,
    .finish = enableProcessing,
};

} // namespace

ReturnResult readRetornoCNAB240(const ReturnFile& file, ItemLookup& lookup, int modoRetorno, RowSink* sink)
{
    return readCnab240(kGeneric, file, lookup, modoRetorno, sink);
}

ReturnResult readRetornoBrasil(const ReturnFile& file, ItemLookup& lookup, int modoRetorno, RowSink* sink)
{
    return readCnab240(kGeneric, file, lookup, modoRetorno, sink);
}

ReturnResult readRetornoBradescoCNAB240(const ReturnFile& file, ItemLookup& lookup, int modoRetorno, RowSink* sink)
{
    return readCnab240(kBradescoMultipag, file, lookup, modoRetorno, sink);
}

} // namespace torka::returns
