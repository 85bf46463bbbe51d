// Unibanco's payment return: detail records of type "1" and "2"; a type 2
// record's payment kind (position 65) chooses its layout, kind "6" being a tax
// whose display key tells a DARF from a GPS. Dates have two-digit years.
#include "finance/return_files/ReturnChecks.h"
#include "finance/return_files/ReturnLayout.h"
#include "finance/return_files/ReturnReaders.h"

namespace torka::returns {

namespace {

using namespace fields;
using layouts::Field;
using layouts::RecordLayout;

constexpr int kLength = 500;
inline constexpr std::string_view kTipoPagamento = "TIPO_PAGAMENTO";
inline constexpr std::string_view kStatus = "STATUS";
inline constexpr std::string_view kTipoTributo = "TIPO_TRIBUTO";

enum class UnibancoKey { Account, BarCode, Type1, Tax };

// One record class of the layout: its reading table (a class without BANCO is
// of bank 409; without IR1 it carries no occurrence codes), its display key,
// the status codes (376-377) that mean the payment was made and its dates.
struct UnibancoClass {
    RecordLayout layout;
    UnibancoKey key;
    const char* paidStatus[2];
    DateOrder dates;
};

// What every detail carries, whatever its class.
constexpr Field kCommonFields[] = {
    rawText(kTipoRegistro, 1, 1),
    rawText(kTipoPagamento, 65, 1),
    rawText(kTipoTributo, 334, 1),  // kind 6: "1" DARF, "2" GPS
    rawText(kStatus, 376, 2),
};
const RecordLayout kCommon{"Detalhe", kLength, kCommonFields};
constexpr std::int64_t kUnibanco = 409;

constexpr Field kType1Fields[] = {
    text(kFornecedor, 165, 30), text(kAgencia, 195, 4), number(kContaCorrente, 199, 6), text(kDigitoConta, 205, 1),
    number(kBanco, 215, 3), text(kNumeroPagamento, 273, 10), date(kDataPagamento, 378, 6),
    date(kDataVencimento, 399, 6), amount(kValorDocumento, 405, 13), amount(kValorPagamento, 488, 13)};
constexpr Field kType2AccountFields[] = {
    number(kBanco, 44, 4), text(kAgencia, 48, 4), number(kContaCorrente, 52, 10),
    amount(kValorDocumento, 66, 13), amount(kValorPagamento, 66, 13), text(kNumeroPagamento, 79, 15),
    text(kFornecedor, 106, 30), date(kDataVencimento, 253, 6), text(kDigitoAgencia, 324, 1),
    text(kDigitoConta, 325, 1), date(kDataPagamento, 351, 6), rawText(kIr[0], 384, 2), rawText(kIr[1], 386, 2),
    rawText(kIr[2], 388, 2), rawText(kIr[3], 400, 2), rawText(kIr[4], 402, 2)};
constexpr Field kType2Kind9Fields[] = {
    number(kBanco, 44, 4), amount(kValorDocumento, 66, 13), amount(kValorPagamento, 66, 13),
    date(kDataPagamento, 100, 6), text(kFornecedor, 106, 30), text(kNumeroPagamento, 231, 15),
    date(kDataVencimento, 253, 6), rawText(kIr[0], 378, 2), rawText(kIr[1], 380, 2), rawText(kIr[2], 383, 2),
    rawText(kIr[3], 385, 2), rawText(kIr[4], 387, 2)};
constexpr Field kType2TaxFields[] = {
    text(kAgencia, 2, 4), number(kContaCorrente, 6, 6), text(kDigitoConta, 12, 1), text(kFornecedor, 13, 30),
    amount(kValorDocumento, 66, 13), amount(kValorPagamento, 66, 13), date(kDataVencimento, 351, 6),
    date(kDataPagamento, 351, 6), text(kNumeroPagamento, 357, 11), rawText(kIr[0], 384, 2),
    rawText(kIr[1], 386, 2), rawText(kIr[2], 388, 2), rawText(kIr[3], 400, 2), rawText(kIr[4], 402, 2)};

const UnibancoClass kType1{{"Detalhe tipo 1", kLength, kType1Fields}, UnibancoKey::Type1, {"17", "22"},
                           DateOrder::DDMMYY};
const UnibancoClass kType2Account{{"Detalhe tipo 2", kLength, kType2AccountFields}, UnibancoKey::Account,
                                  {"52", nullptr}, DateOrder::DDMMYY};
const UnibancoClass kType2Kind9{{"Detalhe tipo 2, pagamento 9", kLength, kType2Kind9Fields}, UnibancoKey::BarCode,
                                {"52", nullptr}, DateOrder::DDMMYY};
const UnibancoClass kType2Tax{{"Detalhe tipo 2, tributo", kLength, kType2TaxFields}, UnibancoKey::Tax,
                              {"52", nullptr}, DateOrder::YYMMDD};

const UnibancoClass* classOf(std::string_view type, std::string_view kind)
{
    if (type == "1")
        return &kType1;
    if (kind.size() == 1 && std::string_view("0123478").find(kind[0]) != std::string_view::npos)
        return &kType2Account;
    if (kind == "9")
        return &kType2Kind9;
    if (kind == "6")
        return &kType2Tax;
    return nullptr;
}

QString textAt(const RecordLine& line, const RecordLayout& layout, std::string_view name)
{
    const Field* f = optionalField(layout, name);
    return f ? line.text(*f) : QStringLiteral("");
}

} // namespace

ReturnResult readRetornoUnibanco(const ReturnFile& file, ItemLookup& lookup, int, RowSink* sink)
{
    requireLines(file);
    requireLineLength(file, kLength);
    ReturnRun run(file, lookup, sink);
    const Field& recordType = fieldOf(kCommon, kTipoRegistro);
    const Field& paymentKind = fieldOf(kCommon, kTipoPagamento);
    const Field& statusField = fieldOf(kCommon, kStatus);
    const Field& taxKindField = fieldOf(kCommon, kTipoTributo);
    const int lineCount = file.lineCount();
    std::string lineRoom;  // a line that lost its trailing blanks, padded
    for (int index = 1; index < lineCount; ++index) {
        const int givenLength = file.line(index).length();
        const RecordLine line = wholeLine(run, file.line(index), kLength, lineRoom);
        const std::string_view type = line.piece(recordType.pos, recordType.width);
        if (type != "1" && type != "2") {
            if (!(type == "9" && index == lineCount - 1))
                run.strayLine(line, type);
            continue;
        }
        const std::int64_t id = run.nextId();
        const std::string_view kind = line.piece(paymentKind.pos, paymentKind.width);
        const UnibancoClass* cls = classOf(type, kind);
        if (!cls) {
            refuseUnreadable(line, QStringLiteral("o tipo de pagamento '%1' (posição %2) não é um que este leiaute "
                                                  "tenha")
                                       .arg(decodeText(kind))
                                       .arg(paymentKind.pos));
        }
        const RecordLayout& layout = cls->layout;
        const std::string_view number = line.value(fieldOf(layout, kNumeroPagamento));
        const auto key = parseWholeNumber(number);
        if (!key) {
            run.badPaymentNumber(line, decodeText(number), tooLongForNumber(number));
            continue;
        }
        const auto item = run.paymentItem(line, *key);
        if (!item)
            continue;

        ReturnRow row;
        row.line = line.number();
        row.id = id;
        setText(row.fornecedor, textAt(line, layout, kFornecedor), Column::FORNECEDOR);
        const Field* banco = optionalField(layout, kBanco);
        row.banco = banco ? line.number(*banco) : std::optional<std::int64_t>(kUnibanco);
        setText(row.agencia, textAt(line, layout, kAgencia), Column::AGENCIA);
        setText(row.digitoAgencia, textAt(line, layout, kDigitoAgencia), Column::DIGITO_AGENCIA);
        if (const Field* conta = optionalField(layout, kContaCorrente))
            row.contaCorrente = line.number(*conta);
        setText(row.digitoContaCorrente, textAt(line, layout, kDigitoConta), Column::DIGITO_CONTA_CORRENTE);
        const QString bank = row.banco ? QString::number(*row.banco) : QString();
        QString campo;
        switch (cls->key) {
        case UnibancoKey::Account: campo = accountKey(row); break;
        case UnibancoKey::BarCode: campo = barCodeKey(row); break;
        case UnibancoKey::Type1:
            campo = bank + u'/' + row.agencia + u'/'
                    + (row.contaCorrente ? QString::number(*row.contaCorrente) : QString()) + u'-'
                    + row.digitoContaCorrente + u'/' + row.fornecedor;
            break;
        case UnibancoKey::Tax: {
            const std::string_view taxKind = line.field(taxKindField.pos, taxKindField.width);
            if (taxKind == "1")
                campo = bank + QStringLiteral("/DARF/") + row.fornecedor;
            else if (taxKind == "2")
                campo = bank + QStringLiteral("/GPS/") + row.fornecedor;
            else
                campo = QStringLiteral("");
            break;
        }
        }
        setText(row.campoTotal, campo, Column::CAMPO_TOTAL);
        setText(row.numeroPagamento, decodeText(number), Column::NUMERO_PAGAMENTO);
        row.tipo = QStringLiteral("D");
        row.valorDocumento = line.amount(fieldOf(layout, kValorDocumento));
        row.valorPagamento = line.amount(fieldOf(layout, kValorPagamento));
        row.tipoDocumento = 0;
        const std::string_view status = line.field(statusField.pos, statusField.width);
        bool made = false;
        for (const char* code : cls->paidStatus)
            made = made || (code && status == code);
        row.processar = made ? 1 : 0;
        if (optionalField(layout, kIr[0]))
            for (std::size_t i = 0; i < 5; ++i)
                row.ir[i] = run.code(line, fieldOf(layout, kIr[i]).pos, std::nullopt);  // the form alone
        row.numeroTitulo = QString::number(item->sequencialTituloPagar);
        row.idTituloPagarModalidade = item->idTituloPagarModalidade;
        const Field& pagamento = fieldOf(layout, kDataPagamento);
        // A damaged date refuses the file, as a damaged amount does.
        const Field& vencimento = fieldOf(layout, kDataVencimento);
        if (line.value(vencimento) != "000000" && !line.value(vencimento).empty())
            row.dataVencimento = line.date(vencimento, cls->dates);

        // Outcome: no payment date, none; a first occurrence code, rejected;
        // a status of payment made, paid; otherwise none.
        // (A blank first code is a payment's own: a line that lost only its trailing blanks
        // reaches its status; one cut before its payment date gives no outcome.)
        const bool perdido =
            outcomeFieldLost(run, line, givenLength, pagamento.pos, pagamento.width, QStringLiteral("a data de pagamento"));
        if (!perdido && line.value(pagamento) != "000000") {
            if (!row.ir[0].isEmpty())
                applyOutcome(row, Outcome::Rejected, std::nullopt, false);
            else if (made)
                applyOutcome(row, Outcome::Paid, line.date(pagamento, cls->dates), false);
        }
        row.codigoBanco = kUnibanco;
        run.addRow(std::move(row));
    }
    ReturnResult result = run.finish();
    result.processEnabled = true;
    return result;
}

} // namespace torka::returns
