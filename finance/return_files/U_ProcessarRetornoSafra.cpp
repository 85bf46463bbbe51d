// Safra's payment return: header, detail lines, trailer. A detail is matched as
// a transfer (item letter "T") or, by its numeric payment number, as a payment
// item; its record letter ("C", "L", "K") chooses where its amounts and payment
// date are. Six-digit dates are of the 2000s.
#include "finance/return_files/Cnab240LineReads.h"
#include "finance/return_files/ReturnChecks.h"
#include "finance/return_files/ReturnLayout.h"
#include "finance/return_files/ReturnReaders.h"

#include <QStringList>

namespace torka::returns {

namespace {

using namespace fields;
using layouts::Field;
using layouts::RecordLayout;
using lineReads::unreadableDate;

constexpr int kLength = 400;
inline constexpr std::string_view kTipoItem = "TIPO_ITEM";
inline constexpr std::string_view kTipoRegistroSafra = "TIPO_REGISTRO_PAGAMENTO";
inline constexpr std::string_view kOcorrencia = "OCORRENCIA";
inline constexpr std::string_view kNumeroTransferencia = "NUMERO_TRANSFERENCIA";
inline constexpr std::string_view kOcorrenciaComplementar = "OCORRENCIA_COMPLEMENTAR";
inline constexpr std::string_view kOcorrenciasAdicionais = "OCORRENCIAS_ADICIONAIS";

// "1" in a remittance file; the bank's code at 77-79.
constexpr Field kHeaderFields[] = {rawText(kRemessa, 2, 1), number(kBanco, 77, 3)};
constexpr int kSafra[] = {422};
const RecordLayout kHeader{"Header", kLength, kHeaderFields};

// What every detail carries, whatever its record letter.
constexpr Field kDetailFields[] = {
    text(kTipoItem, 38, 1), text(kNumeroPagamento, 39, 24), text(kCgc, 63, 14), text(kNumeroTitulo, 80, 10),
    rawText(kTipoRegistroSafra, 108, 1), rawText(kOcorrencia, 109, 2), text(kNumeroTransferencia, 121, 15),
    date(kDataVencimento, 147, 6), text(kOcorrenciaComplementar, 166, 3), text(kOcorrenciasAdicionais, 169, 105),
    text(kFornecedor, 296, 30)};
const RecordLayout kDetail{"Detalhe", kLength, kDetailFields};

// The fields of each record letter: bank, branch, account, amounts and payment
// date (a letter without DATA_PAGAMENTO has no payment date).
struct SafraRecord {
    char letter;
    RecordLayout layout;
    bool barCodeKey;            // CAMPO_TOTAL "BANCO/FORNECEDOR" instead of "BANCO/AGENCIA/CONTA"
};

constexpr Field kRecordC[] = {
    number(kBanco, 127, 3), amount(kValorDocumento, 153, 13), amount(kValorPagamento, 153, 13),
    text(kAgencia, 346, 7), number(kContaCorrente, 353, 10)};
constexpr Field kRecordL[] = {
    amount(kValorDocumento, 153, 13), amount(kValorPagamento, 218, 13), number(kBanco, 247, 3),
    text(kAgencia, 250, 7), number(kContaCorrente, 260, 10), date(kDataPagamento, 385, 6)};
constexpr Field kRecordK[] = {
    amount(kValorDocumento, 358, 13), amount(kValorPagamento, 358, 13), date(kDataPagamento, 371, 6)};

const SafraRecord kRecords[] = {
    {'C', {"Detalhe C", kLength, kRecordC}, false},
    {'L', {"Detalhe L", kLength, kRecordL}, false},
    {'K', {"Detalhe K", kLength, kRecordK}, true},
};

// Occurrence codes by which the bank refuses a payment; the further codes of
// 166-168 and 169-273 are read for these. A payment is taken as made only when
// its occurrence is one of the accepted codes: a code the reader does not know
// gives no outcome and a notice, never "OK".
const QStringList kRejectionCodes = {"11", "12", "13", "14", "15", "16", "19", "20", "21"};
const QStringList kAcceptedCodes = {"", "00"};


const SafraRecord* recordOf(char letter)
{
    for (const SafraRecord& r : kRecords)
        if (r.letter == letter)
            return &r;
    return nullptr;
}

QString textAt(const RecordLine& line, const RecordLayout& layout, std::string_view name)
{
    const Field* f = optionalField(layout, name);
    return f ? line.text(*f) : QStringLiteral("");
}

// Amounts: an empty field is 0; anything else must be digits.
Currency amountAt(const RecordLine& line, const Field& f)
{
    if (line.value(f).empty())
        return Currency();
    return line.amount(f);
}

} // namespace

ReturnResult readRetornoSafra(const ReturnFile& file, ItemLookup& lookup, int modoRetorno, RowSink* sink)
{
    requireLines(file);
    requireLineLength(file, kLength);
    requireTrailer(file, 1, '9');
    ReturnRun run(file, lookup, sink);
    std::string headerRoom;  // a header that lost its trailing blanks, padded
    const RecordLine header = wholeLine(run, file.line(0), kLength, headerRoom);
    const Field& remittance = fieldOf(kHeader, kRemessa);
    if (header.piece(remittance.pos, remittance.width) == "1") {
        ReturnResult refused;
        refused.refusal = kRemessaRecusada;
        return refused;
    }
    // A header that names a bank must name Safra's.
    const Field& bank = fieldOf(kHeader, kBanco);
    if (!header.piece(bank.pos, bank.width).empty())
        requireBank(header, bank.pos, bank.width, kSafra, QStringLiteral("de pagamentos do Safra"));
    const Field& itemKind = fieldOf(kDetail, kTipoItem);
    const Field& numero = fieldOf(kDetail, kNumeroPagamento);
    const Field& recordKind = fieldOf(kDetail, kTipoRegistroSafra);
    const Field& occurrenceField = fieldOf(kDetail, kOcorrencia);
    const Field& transferNumber = fieldOf(kDetail, kNumeroTransferencia);
    const Field& vencimento = fieldOf(kDetail, kDataVencimento);
    const int lineCount = file.lineCount();
    std::string lineRoom;  // a line that lost its trailing blanks, padded
    for (int index = 1; index < lineCount && run.counter() < lineCount - 2; ++index) {
        const int givenLength = file.line(index).length();
        const RecordLine line = wholeLine(run, file.line(index), kLength, lineRoom);
        const std::int64_t id = run.nextId();
        const std::string_view itemLetter = line.value(itemKind);
        const std::string_view numberField = line.value(numero);
        const auto parsed = parseWholeNumber(numberField);
        const std::int64_t number = parsed.value_or(0);
        const char recordLetter = line.value(recordKind)[0];
        const QString occurrence = decodeText(line.value(occurrenceField));

        std::int64_t modality = 0;
        if (itemLetter == "T") {
            const std::string_view transfer = line.value(transferNumber);
            const auto key = parseWholeNumber(transfer);
            if (!key) {
                run.badPaymentNumber(line, decodeText(transfer), tooLongForNumber(transfer));
                continue;
            }
            if (!run.transferItem(line, *key))
                continue;
        } else if (number > 0 && recordLetter != 'A' && !(recordLetter == 'K' && occurrence == u"11")) {
            const auto item = run.paymentItem(line, number);
            if (!item)
                continue;
            modality = item->idTituloPagarModalidade;
        } else {
            // Records A and the K of occurrence 11 carry no payment of their own.
            if (!parsed && recordLetter != 'A' && !(recordLetter == 'K' && occurrence == u"11"))
                run.badPaymentNumber(line, decodeText(numberField), tooLongForNumber(numberField));
            continue;
        }

        ReturnRow row;
        row.line = line.number();
        row.id = id;
        setText(row.cgc, line.text(fieldOf(kDetail, kCgc)), Column::CGC);
        setText(row.fornecedor, line.text(fieldOf(kDetail, kFornecedor)), Column::FORNECEDOR);
        const SafraRecord* record = recordOf(recordLetter);
        const Field* pagamento = record ? optionalField(record->layout, kDataPagamento) : nullptr;
        if (record) {
            const RecordLayout& layout = record->layout;
            if (const Field* banco = optionalField(layout, kBanco))
                row.banco = line.number(*banco);
            setText(row.agencia, textAt(line, layout, kAgencia), Column::AGENCIA);
            if (const Field* conta = optionalField(layout, kContaCorrente))
                row.contaCorrente = line.number(*conta);
            const QString bank = row.banco ? QString::number(*row.banco) : QString();
            const QString account = row.contaCorrente ? QString::number(*row.contaCorrente) : QString();
            setText(row.campoTotal,
                    record->barCodeKey ? barCodeKey(row) : bank + u'/' + row.agencia + u'/' + account,
                    Column::CAMPO_TOTAL);
        }
        row.digitoAgencia = QStringLiteral("");
        row.digitoContaCorrente = QStringLiteral("");
        row.numeroPagamento = QString::number(number);
        row.tipo = modality > 0 ? decodeText(itemLetter) : QStringLiteral("X");
        row.valorDocumento = record ? amountAt(line, fieldOf(record->layout, kValorDocumento)) : Currency();
        row.valorPagamento = record ? amountAt(line, fieldOf(record->layout, kValorPagamento)) : Currency();
        row.tipoDocumento = 0;
        row.formaPagamento = 0;

        const QString code = occurrence.trimmed();
        const bool rejection = kRejectionCodes.contains(code);
        for (QString& ir : row.ir)
            ir = QStringLiteral("00");
        if (rejection) {
            row.ir[0] = code;
            row.ir[1] = line.text(fieldOf(kDetail, kOcorrenciaComplementar));
            const QString further = line.text(fieldOf(kDetail, kOcorrenciasAdicionais));
            if (!further.isEmpty())
                row.ir[2] = further.mid(0, 3).trimmed();
            if (further.size() >= 6)
                row.ir[3] = further.mid(3, 3).trimmed();
            if (further.size() >= 9)
                row.ir[4] = further.mid(6, 3).trimmed();
        }
        setText(row.numeroTitulo, line.text(fieldOf(kDetail, kNumeroTitulo)), Column::NUMERO_TITULO);
        row.idTituloPagarModalidade = modality;
        // A damaged date spoils its row only: a due date that is no date leaves the column
        // empty, a payment date that is none rejects the payment; each is named.
        if (line.value(vencimento) != "000000" && !line.value(vencimento).empty()) {
            row.dataVencimento = line.optionalDate(vencimento, DateOrder::DDMMYY20);
            if (!row.dataVencimento)
                run.warn(line, unreadableDate(line, vencimento, "de vencimento", "lida sem ela"));
        }

        // A payment the bank accepted whose date was cut away with the line's end is not
        // read as refused.
        const bool perdido = pagamento && !rejection &&
                             outcomeFieldLost(run, line, givenLength, pagamento->pos, pagamento->width,
                                              QStringLiteral("a data de pagamento"));
        if (pagamento && !perdido && line.value(*pagamento) != "000000") {
            if (rejection) {
                applyOutcome(row, Outcome::Rejected, std::nullopt, false);
            } else {
                // An occurrence out of the bank's list keeps its codes "00": the payment was made.
                if (!kAcceptedCodes.contains(code))
                    run.warn(line, QStringLiteral("a ocorrência '%1' do banco não é conhecida; o pagamento %2 foi lido "
                                                  "como feito: confira-o antes de processar.")
                                       .arg(code)
                                       .arg(number));
                const std::optional<QDate> pago = line.optionalDate(*pagamento, DateOrder::DDMMYY20);
                if (!pago)
                    run.warn(line, unreadableDate(line, *pagamento, "de pagamento", "rejeitada"));
                applyOutcome(row, pago ? Outcome::Paid : Outcome::Rejected, pago, false);
            }
        }
        run.addRow(std::move(row));
    }
    ReturnResult result = run.finish();
    result.processEnabled = modoRetorno != 1;
    return result;
}

} // namespace torka::returns
