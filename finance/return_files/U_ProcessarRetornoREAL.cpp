// Banco Real CNAB 240 payment return: segments A, J, O and N; the first
// occurrence code alone decides, "BD" being a confirmed scheduling.
#include "finance/return_files/Cnab240Reader.h"
#include "finance/return_files/ReturnReaders.h"

namespace torka::returns {

namespace {

constexpr SegmentLayout kSegments[] = {
    // The scheduled date is also the payment date.
    {.segment = 'A', .paymentNumber = {74, 20}, .fornecedor = {44, 30}, .banco = {21, 3},
     .agencia = {24, 5}, .digitoAgencia = {29, 1}, .conta = {30, 12}, .digitoConta = {42, 1},
     .vencimento = {94, 8}, .pagamento = {94, 8}, .valorDocumento = {120, 15},
     .valorPagamento = {120, 15}, .key = KeyForm::Account},
    {.segment = 'J', .paymentNumber = {183, 20}, .fornecedor = {62, 30}, .banco = {18, 3},
     .vencimento = {92, 8}, .pagamento = {145, 8}, .valorDocumento = {153, 15},
     .valorPagamento = {153, 15}, .key = KeyForm::BarCode},
    {.segment = 'O', .paymentNumber = {123, 20}, .fornecedor = {62, 30}, .banco = {18, 3},
     .agencia = {38, 4}, .conta = {42, 7}, .accountOnlyForBank = 356, .vencimento = {92, 8},
     .pagamento = {100, 8}, .valorDocumento = {108, 15}, .valorPagamento = {108, 15},
     .key = KeyForm::Account},
    {.segment = 'N', .paymentNumber = {18, 20}, .fornecedor = {58, 30}, .bancoFromFile = true,
     .vencimento = {88, 8}, .pagamento = {88, 8}, .valorDocumento = {96, 15},
     .valorPagamento = {96, 15}, .key = KeyForm::Account},
};

const Cnab240Profile kReal{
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
