// Generic FEBRABAN CNAB 240 payment return, with Banco do Brasil's (the same
// reader) and Bradesco Multipag's (J-52 told by 18-19 alone, payment numbers as
// numbers).
#include "finance/return_files/Cnab240Reader.h"
#include "finance/return_files/ReturnReaders.h"

namespace torka::returns {

namespace {

using namespace fields;

// Credit to an account.
// The batch trailer adds the amount sent (120-134), not the effective one.
constexpr layouts::Field kSegmentA[] = {
    number(kBanco, 21, 3), text(kAgencia, 24, 5), text(kDigitoAgencia, 29, 1), number(kContaCorrente, 30, 12),
    text(kDigitoConta, 42, 1), text(kFornecedor, 44, 30), text(kNumeroPagamento, 74, 20),
    date(kDataVencimento, 94), amount(kValorLote, 120, 15), date(kDataPagamento, 155),
    amount(kValorDocumento, 163, 15), amount(kValorPagamento, 163, 15)};
// Bar-code payment of a boleto; the amount is read untrimmed.
constexpr layouts::Field kSegmentJ[] = {
    number(kBanco, 18, 3), text(kFornecedor, 62, 30), date(kDataVencimento, 92), date(kDataPagamento, 145),
    amount(kValorDocumento, 153, 15, false), amount(kValorPagamento, 153, 15, false),
    text(kNumeroPagamento, 183, 20)};
// Utility bill or tax with bar code; branch and account only for bank 356.
constexpr layouts::Field kSegmentO[] = {
    number(kBanco, 18, 3), text(kAgencia, 38, 4), number(kContaCorrente, 42, 7), text(kFornecedor, 62, 30),
    date(kDataVencimento, 92), date(kDataPagamento, 100), amount(kValorDocumento, 108, 15),
    amount(kValorPagamento, 108, 15), text(kNumeroPagamento, 123, 20)};
// Tax without bar code: the due date is also the payment date.
constexpr layouts::Field kSegmentN[] = {
    text(kNumeroPagamento, 18, 20), text(kFornecedor, 58, 30), date(kDataVencimento, 88),
    date(kDataPagamento, 88), amount(kValorDocumento, 96, 15), amount(kValorPagamento, 96, 15)};

const SegmentRule kSegments[] = {
    {'A', {"Segmento A", kCnab240Length, kSegmentA}, false, 0, KeyForm::Account},
    {'J', {"Segmento J", kCnab240Length, kSegmentJ}, false, 0, KeyForm::BarCode},
    {'O', {"Segmento O", kCnab240Length, kSegmentO}, false, 356, KeyForm::Account},
    {'N', {"Segmento N", kCnab240Length, kSegmentN}, true, 0, KeyForm::Account},
};

// Bradesco Multipag's segment O of its layout 089 (name 66-95, due date
// 96-103, amount 122-136, payment date 137-144, the payment's own number
// 175-194), told from the FEBRABAN segment O, which a Bradesco account on the
// generic layout sends, by that number.
constexpr layouts::Field kMultipagSegmentO[] = {
    number(kBanco, 18, 3), text(kAgencia, 38, 4), number(kContaCorrente, 42, 7), text(kFornecedor, 66, 30),
    date(kDataVencimento, 96), amount(kValorDocumento, 122, 15), amount(kValorPagamento, 122, 15),
    date(kDataPagamento, 137), text(kNumeroPagamento, 175, 20)};

bool multipagFormO(const RecordLine& line, const Cnab240State&)
{
    return !line.piece(175, 20).empty();
}

const SegmentRule kMultipagSegments[] = {
    {'A', {"Segmento A", kCnab240Length, kSegmentA}, false, 0, KeyForm::Account},
    {'J', {"Segmento J (PIX)", kCnab240Length, kSegmentJ}, false, 0, KeyForm::BarCode, inPixBatch, 0, 0, false},
    {'J', {"Segmento J", kCnab240Length, kSegmentJ}, false, 0, KeyForm::BarCode},
    {'O', {"Segmento O", kCnab240Length, kMultipagSegmentO}, false, 356, KeyForm::Account, multipagFormO},
    {'O', {"Segmento O (FEBRABAN)", kCnab240Length, kSegmentO}, false, 356, KeyForm::Account},
    {'N', {"Segmento N", kCnab240Length, kSegmentN}, true, 0, KeyForm::Account},
};

constexpr int kBancoDoBrasil[] = {1};
constexpr int kBradesco[] = {237};

const Cnab240Profile kGeneric{
    .name = "CNAB 240",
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
    .name = "Multipag CNAB 240 do Bradesco",
    .banks = kBradesco,
    .segments = kMultipagSegments,
    .j52 = J52Rule::Skip52,
    .key = KeyRule::DigitsAsNumber,
    .shown = ShownNumber::Number,
    .kindInPaymentNumber = true,
    .writesAgendamento = true,
    .start = startPaymentConfirmation,
    .outcome = firstCodeOutcome,
    .finish = enableProcessing,
};

// Banco do Brasil's return is the generic one, of its own bank only.
const Cnab240Profile kBrasil = [] {
    Cnab240Profile p = kGeneric;
    p.name = "CNAB 240 do Banco do Brasil";
    p.banks = kBancoDoBrasil;
    return p;
}();

} // namespace

ReturnResult readRetornoCNAB240(const ReturnFile& file, ItemLookup& lookup, int modoRetorno, RowSink* sink)
{
    return readCnab240(kGeneric, file, lookup, modoRetorno, sink);
}

ReturnResult readRetornoBrasil(const ReturnFile& file, ItemLookup& lookup, int modoRetorno, RowSink* sink)
{
    return readCnab240(kBrasil, file, lookup, modoRetorno, sink);
}

ReturnResult readRetornoBradescoCNAB240(const ReturnFile& file, ItemLookup& lookup, int modoRetorno, RowSink* sink)
{
    return readCnab240(kBradescoMultipag, file, lookup, modoRetorno, sink);
}

} // namespace torka::returns
