// HSBC CNAB 240 payment return: a flag of the file header tells a consistency
// return (the bank accepted and scheduled) from a payment confirmation; batches
// of service "50" are transfers.
#include "finance/return_files/Cnab240Reader.h"
#include "finance/return_files/ReturnReaders.h"

namespace torka::returns {

namespace {

using namespace fields;

// Amounts: eleven digits of units followed by two of hundredths.
constexpr layouts::Field kSegmentA[] = {
    number(kBanco, 21, 3), text(kAgencia, 24, 5), number(kContaCorrente, 30, 12), text(kDigitoConta, 42, 1),
    text(kFornecedor, 44, 30), text(kNumeroPagamento, 74, 16), date(kDataVencimento, 94),
    date(kDataPagamento, 94), amount(kValorDocumento, 122, 13), amount(kValorPagamento, 122, 13)};
constexpr layouts::Field kSegmentJ[] = {
    number(kBanco, 18, 3), text(kFornecedor, 62, 30), date(kDataVencimento, 92), date(kDataPagamento, 145),
    amount(kValorDocumento, 155, 13), amount(kValorPagamento, 155, 13), text(kNumeroPagamento, 183, 20)};

const SegmentRule kSegments[] = {
    {'A', {"Segmento A", kCnab240Length, kSegmentA}, false, 0, KeyForm::Account},
    {'J', {"Segmento J", kCnab240Length, kSegmentJ}, false, 0, KeyForm::BarCode},
};

// Transfer batches are looked up by the number of segment A.
constexpr layouts::Field kTransferNumber = text(kNumeroPagamento, 74, 16);

// File header: 1 = consistency return.
constexpr layouts::Field kHeaderFields[] = {rawText(kTipoRetorno, 181, 1)};
const layouts::RecordLayout kHeader{"Header de arquivo", kCnab240Length, kHeaderFields};

void start(Cnab240State& state, const RecordLine* header)
{
    const layouts::Field& kind = fieldOf(kHeader, kTipoRetorno);
    const std::string_view flag = header->value(kind);
    if (flag[0] < '0' || flag[0] > '9')
        header->fail(QStringLiteral("o tipo de retorno '%1' da posição %2 não é um número.")
                         .arg(decodeText(flag))
                         .arg(kind.pos));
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

constexpr int kBanks[] = {399};

const Cnab240Profile kHsbc{
    .name = "CNAB 240 do HSBC",
    .banks = kBanks,
    .segments = kSegments,
    .complements = "BCDWZ",  // D: the favoured party's complement of modality 34
    .j52 = J52Rule::Taken,
    .key = KeyRule::WholeNumber,
    .shown = ShownNumber::Trimmed,
    .serviceTransferBatches = true,
    .transferNumber = &kTransferNumber,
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
