// HSBC CNAB 240 payment return: a flag of the file header tells a consistency
// return (the bank accepted and scheduled) from a payment confirmation; batches
// of service "50" are transfers.
#include "finance/return_files/Cnab240Reader.h"
#include "finance/return_files/ReturnReaders.h"

namespace torka::returns {

namespace {

// Amounts: eleven digits of units followed by two of hundredths.
constexpr SegmentLayout kSegments[] = {
    {.segment = 'A', .paymentNumber = {74, 16}, .fornecedor = {44, 30}, .banco = {21, 3},
     .agencia = {24, 5}, .conta = {30, 12}, .digitoConta = {42, 1}, .vencimento = {94, 8},
     .pagamento = {94, 8}, .valorDocumento = {122, 13}, .valorPagamento = {122, 13},
     .key = KeyForm::Account},
    {.segment = 'J', .paymentNumber = {183, 20}, .fornecedor = {62, 30}, .banco = {18, 3},
     .vencimento = {92, 8}, .pagamento = {145, 8}, .valorDocumento = {155, 13},
     .valorPagamento = {155, 13}, .key = KeyForm::BarCode},
};

constexpr int kReturnKindPos = 181;  // file header: 1 = consistency return

void start(Cnab240State& state, const RecordLine* header)
{
    const std::string_view flag = header->raw(kReturnKindPos, 1);
    if (flag[0] < '0' || flag[0] > '9')
        header->fail(QStringLiteral("o tipo de retorno '%1' da posição %2 não é um número.")
                         .arg(decodeText(flag))
                         .arg(kReturnKindPos));
    state.setModo(flag[0] - '0');
    state.caption = state.modo == 1 ? kCaptionConsistencia : kCaptionPagamentos;
}

Outcome outcome(Cnab240State& state, const OccurrenceCodes& codes)
{
    if (state.modo == 1) {
        if (codes[0] == u"BD")
            return Outcome::Scheduled;
        state.rejected = true;
        return Outcome::Rejected;
    }
    return codes[0] == u"00" ? Outcome::Paid : Outcome::Rejected;
}

// A consistency return in which the bank accepted everything has nothing to process.
void finish(Cnab240State& state)
{
    state.processEnabled = !(state.modo == 1 && !state.rejected);
}

const Cnab240Profile kHsbc{
    .segments = kSegments,
    .j52 = J52Rule::Taken,
    .key = KeyRule::WholeNumber,
    .shown = ShownNumber::Trimmed,
    .serviceTransferBatches = true,
    .transferNumber = {74, 16},
    .serviceAsDocumentType = true,
    .occurrenceCount = 1,
    .readsHeader = true,
    .start = start,
    .outcome = outcome,
    .finish = finish,
};

} // namespace

ReturnResult readRetornoHSBC(const ReturnFile& file, ItemLookup& lookup, int modoRetorno, RowSink* sink)
{
    return readCnab240(kHsbc, file, lookup, modoRetorno, sink);
}

} // namespace torka::returns
