// Bradesco's 500-position payment return. The header says whether the file
// confirms schedulings or payments; the outcome comes from the bank's
// occurrence codes; payments of modality "30" are found by the bank's tracking
// code instead of the payment number.
#include "finance/return_files/ReturnChecks.h"
#include "finance/return_files/ReturnLayout.h"
#include "finance/return_files/ReturnReaders.h"

namespace torka::returns {

namespace {

using namespace fields;
using layouts::Field;
using layouts::RecordLayout;

constexpr int kLength = 500;
inline constexpr std::string_view kTipo = "TIPO";

constexpr Field kHeaderFields[] = {
    rawText(kTipoRetorno, 68, 1),  // 1 = scheduling confirmation
    rawText(kRemessa, 106, 1),     // "0" in a remittance file
};
const RecordLayout kHeader{"Header", kLength, kHeaderFields};

constexpr Field kDetailFields[] = {
    text(kCgc, 3, 15), text(kFornecedor, 18, 30), number(kBanco, 96, 3), text(kAgencia, 99, 5),
    text(kDigitoAgencia, 104, 1), number(kContaCorrente, 105, 13), text(kDigitoConta, 118, 2),
    // "D" or "T" and 15 characters, or 16 characters of another kind.
    rawText(kTipo, 120, 1), text(kNumeroPagamento, 120, 16),
    date(kDataVencimento, 166),
    amount(kValorDocumento, 195, 10),   // eight digits of units, two of cents
    amount(kValorPagamento, 205, 15),   // thirteen digits of units, two of cents
    number(kTipoDocumento, 250, 2),
    number(kFormaPagamento, 264, 2),    // the payment's modality
    date(kDataPagamento, 266),
    rawText(kIr[0], 279, 2), rawText(kIr[1], 281, 2), rawText(kIr[2], 283, 2), rawText(kIr[3], 285, 2),
    rawText(kIr[4], 287, 2),
    text(kNumeroTitulo, 416, 35),
};
const RecordLayout kDetail{"Detalhe", kLength, kDetailFields};

} // namespace

ReturnResult readRetornoBradesco(const ReturnFile& file, ItemLookup& lookup, int, RowSink* sink)
{
    requireLines(file);
    requireLineLength(file, kLength);
    requireTrailer(file, 1, '9');
    ReturnRun run(file, lookup, sink);
    std::string headerRoom, lineRoom;  // a line that lost its trailing blanks, padded
    const RecordLine header = wholeLine(run, file.line(0), kLength, headerRoom);
    const Field& remittance = fieldOf(kHeader, kRemessa);
    const Field& kindField = fieldOf(kHeader, kTipoRetorno);
    if (header.piece(remittance.pos, remittance.width) == "0") {
        ReturnResult refused;
        refused.refusal = kRemessaRecusada;
        return refused;
    }
    const std::string_view kindFlag = header.value(kindField);
    if (kindFlag[0] < '0' || kindFlag[0] > '9')
        header.fail(QStringLiteral("o tipo de confirmação '%1' da posição %2 não é um número.")
                        .arg(decodeText(kindFlag))
                        .arg(kindField.pos));
    const int modo = kindFlag[0] - '0';
    bool scheduledRejected = false;

    const Field& cgc = fieldOf(kDetail, kCgc);
    const Field& fornecedor = fieldOf(kDetail, kFornecedor);
    const Field& banco = fieldOf(kDetail, kBanco);
    const Field& agencia = fieldOf(kDetail, kAgencia);
    const Field& digitoAgencia = fieldOf(kDetail, kDigitoAgencia);
    const Field& conta = fieldOf(kDetail, kContaCorrente);
    const Field& digitoConta = fieldOf(kDetail, kDigitoConta);
    const Field& tipo = fieldOf(kDetail, kTipo);
    const Field& numero = fieldOf(kDetail, kNumeroPagamento);
    const Field& vencimento = fieldOf(kDetail, kDataVencimento);
    const Field& valorDocumento = fieldOf(kDetail, kValorDocumento);
    const Field& valorPagamento = fieldOf(kDetail, kValorPagamento);
    const Field& tipoDocumento = fieldOf(kDetail, kTipoDocumento);
    const Field& modalidadeField = fieldOf(kDetail, kFormaPagamento);
    const Field& pagamento = fieldOf(kDetail, kDataPagamento);
    const Field& numeroTitulo = fieldOf(kDetail, kNumeroTitulo);
    const Field* ir[5];
    for (int i = 0; i < 5; ++i)
        ir[i] = &fieldOf(kDetail, kIr[i]);

    const int lineCount = file.lineCount();
    Tally total;  // of the amounts sent and paid, which the trailer adds
    for (int index = 1; index < lineCount && run.counter() < lineCount - 2; ++index) {
        const RecordLine given = file.line(index);
        const RecordLine line = wholeLine(run, given, kLength, lineRoom);
        const std::int64_t id = run.nextId();
        total.add(line.amount(valorPagamento), line.amount(valorPagamento));
        // A damaged date refuses the file, as a damaged amount does.
        const std::string_view due = line.value(vencimento), paidOn = line.value(pagamento);
        const std::optional<QDate> dueDate =
            due == "00000000" || due.empty() ? std::nullopt : std::optional(line.date(vencimento, DateOrder::YYYYMMDD));
        const std::optional<QDate> paymentDate =
            paidOn == "00000000" || paidOn.empty() ? std::nullopt
                                                   : std::optional(line.date(pagamento, DateOrder::YYYYMMDD));
        const char kind = line.value(tipo)[0];
        const bool lettered = kind == 'D' || kind == 'T';
        const std::string_view number =
            lettered ? line.field(numero.pos + 1, numero.width - 1) : line.value(numero);
        const QString numberText = decodeText(number);
        const std::string_view modalidade = line.value(modalidadeField);
        const bool byTrackingCode = kind != 'T' && modalidade == "30";

        std::int64_t modality = 0;
        if (!byTrackingCode) {
            const auto key = parseWholeNumber(number);
            if (!key) {
                run.badPaymentNumber(line, numberText, tooLongForNumber(number));
                continue;
            }
            if (kind == 'T') {
                if (!run.transferItem(line, *key))
                    continue;
            } else {
                const auto item = run.paymentItem(line, *key);
                if (!item)
                    continue;
                modality = item->idTituloPagarModalidade;
            }
        } else {
            const auto found = run.modalityByTrackingCode(line, numberText);
            if (!found)
                continue;
            modality = *found;
        }

        ReturnRow row;
        row.line = line.number();
        row.id = id;
        setText(row.cgc, line.text(cgc), Column::CGC);
        setText(row.fornecedor, line.text(fornecedor), Column::FORNECEDOR);
        row.banco = line.number(banco);
        setText(row.agencia, line.text(agencia), Column::AGENCIA);
        setText(row.digitoAgencia, line.text(digitoAgencia), Column::DIGITO_AGENCIA);
        row.contaCorrente = line.number(conta);
        setText(row.digitoContaCorrente, line.text(digitoConta), Column::DIGITO_CONTA_CORRENTE);
        setText(row.campoTotal, accountKey(row), Column::CAMPO_TOTAL);
        if (byTrackingCode) {
            const auto item = run.paymentItemOfModality(line, modality);
            row.numeroPagamento = item ? QString::number(*item) : QStringLiteral("0");
        } else {
            setText(row.numeroPagamento, numberText, Column::NUMERO_PAGAMENTO);
        }
        row.tipo = lettered ? QString(QChar(kind)) : QStringLiteral("X");
        row.valorDocumento = line.amount(valorDocumento);
        row.valorPagamento = line.amount(valorPagamento);
        row.tipoDocumento = line.number(tipoDocumento);
        row.formaPagamento = line.number(modalidadeField);
        OccurrenceCodes codes;
        for (int i = 0; i < 5; ++i) {
            // The form alone: the system's table of bank 237 is its CNAB 240 one.
            codes[static_cast<std::size_t>(i)] = run.code(line, ir[i]->pos, std::nullopt);
            setText(row.ir[static_cast<std::size_t>(i)], codes[static_cast<std::size_t>(i)], Column::IR1);
        }
        setText(row.numeroTitulo, line.text(numeroTitulo), Column::NUMERO_TITULO);
        row.idTituloPagarModalidade = modality;
        row.dataVencimento = dueDate;

        // Codes cut away with the line's end are unknown, not blank: the record
        // gives no outcome (a rejection would free a title the bank may have paid).
        const bool codesLost = given.length() < ir[0]->pos + 1;
        if (codesLost)
            run.warn(line, QStringLiteral("os códigos de ocorrência (posições %1 a %2) se perderam com o fim da "
                                          "linha; o registro fica sem situação.")
                               .arg(ir[0]->pos)
                               .arg(ir[4]->pos + 1));
        if (!codesLost && line.value(pagamento) != "00000000") {
            Outcome outcome;
            if (modo != 1 || hasCode(codes, "HF")) {
                outcome = hasCode(codes, "BW") || hasCode(codes, "HF") ? Outcome::Paid : Outcome::Rejected;
            } else if (hasCode(codes, "BD") || hasCode(codes, "HA")) {
                // A scheduling confirmation: accepted, not yet paid.
                outcome = Outcome::Scheduled;
            } else {
                outcome = Outcome::Rejected;
                scheduledRejected = true;
            }
            std::optional<QDate> paid;
            if (outcome == Outcome::Paid || outcome == Outcome::Scheduled)
                paid = paymentDate ? *paymentDate : line.date(pagamento, DateOrder::YYYYMMDD);
            applyOutcome(row, outcome, paid, false);
        }
        run.addRow(std::move(row));
    }

    // The trailer: the records of the file (header and trailer included) at
    // 2-7 and the total paid at 8-24.
    const RecordLine trailer = wholeLine(run, file.line(lineCount - 1), kLength, lineRoom);
    if (lineCount >= 2) {
        checkTrailerCount(run, trailer, 2, 6, lineCount, QStringLiteral("A quantidade de registros do arquivo"));
        checkTrailerTotal(run, trailer, 8, 17, total, QStringLiteral("O valor total do arquivo"));
    }
    ReturnResult result = run.finish();
    result.modoRetorno = modo;
    result.caption = modo == 1 ? kCaptionAgendamento : kCaptionPagamentos;
    result.processEnabled = modo != 1 || scheduledRejected;
    return result;
}

} // namespace torka::returns
