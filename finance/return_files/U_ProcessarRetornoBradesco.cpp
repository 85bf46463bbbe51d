// Bradesco's 500-position payment return. The header says whether the file
// confirms schedulings or payments; the outcome comes from the bank's
// occurrence codes; payments of modality "30" are found by the bank's tracking
// code instead of the payment number.
#include "finance/return_files/ReturnReaders.h"

namespace torka::returns {

namespace {

constexpr int kKindPos = 68;          // header: 1 = scheduling confirmation
constexpr int kRemittancePos = 106;   // header: "0" in a remittance file
constexpr int kIrPos[5] = {279, 281, 283, 285, 287};

// Detail positions (1-based, length).
struct Pos { int pos, len; };
constexpr Pos kCgc{3, 15}, kFornecedor{18, 30}, kBanco{96, 3}, kAgencia{99, 5}, kDigitoAgencia{104, 1},
    kConta{105, 13}, kDigitoConta{118, 2}, kVencimento{166, 8},
    kValorDocumento{195, 10},   // eight digits of units, two of cents
    kValorPagamento{205, 15},   // thirteen digits of units, two of cents
    kTipoDocumento{250, 2}, kModalidade{264, 2}, kPagamento{266, 8}, kNumeroTitulo{416, 35};
constexpr int kKindLetterPos = 120;

} // namespace

ReturnResult readRetornoBradesco(const ReturnFile& file, ItemLookup& lookup, int, RowSink* sink)
{
    requireTrailer(file, 1, '9');
    ReturnRun run(file, lookup, sink);
    const RecordLine header = file.line(0);
    if (header.piece(kRemittancePos, 1) == "0") {
        ReturnResult refused;
        refused.refusal = kRemessaRecusada;
        return refused;
    }
    const std::string_view kindFlag = header.raw(kKindPos, 1);
    if (kindFlag[0] < '0' || kindFlag[0] > '9')
        header.fail(QStringLiteral("o tipo de confirmação '%1' da posição %2 não é um número.")
                        .arg(decodeText(kindFlag))
                        .arg(kKindPos));
    const int modo = kindFlag[0] - '0';
    bool scheduledRejected = false;

    const int lineCount = file.lineCount();
    for (int index = 1; index < lineCount && run.counter() < lineCount - 2; ++index) {
        const RecordLine line = file.line(index);
        const std::int64_t id = run.nextId();
        const char kind = line.raw(kKindLetterPos, 1)[0];
        const bool lettered = kind == 'D' || kind == 'T';
        const std::string_view number = lettered ? line.field(121, 15) : line.field(120, 16);
        const QString numberText = decodeText(number);
        const std::string_view modalidade = line.field(kModalidade.pos, kModalidade.len);
        const bool byTrackingCode = kind != 'T' && modalidade == "30";

        std::int64_t modality = 0;
        if (!byTrackingCode) {
            const auto key = parseWholeNumber(number);
            if (!key) {
                if (!number.empty())
                    run.badPaymentNumber(line, numberText);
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
        setText(row.cgc, line.text(kCgc.pos, kCgc.len), Column::CGC);
        setText(row.fornecedor, line.text(kFornecedor.pos, kFornecedor.len), Column::FORNECEDOR);
        row.banco = line.number(kBanco.pos, kBanco.len);
        setText(row.agencia, line.text(kAgencia.pos, kAgencia.len), Column::AGENCIA);
        setText(row.digitoAgencia, line.text(kDigitoAgencia.pos, kDigitoAgencia.len), Column::DIGITO_AGENCIA);
        row.contaCorrente = line.number(kConta.pos, kConta.len);
        setText(row.digitoContaCorrente, line.text(kDigitoConta.pos, kDigitoConta.len),
                Column::DIGITO_CONTA_CORRENTE);
        setText(row.campoTotal, accountKey(row), Column::CAMPO_TOTAL);
        if (byTrackingCode) {
            const auto item = run.paymentItemOfModality(line, modality);
            row.numeroPagamento = item ? QString::number(*item) : QStringLiteral("0");
        } else {
            setText(row.numeroPagamento, numberText, Column::NUMERO_PAGAMENTO);
        }
        row.tipo = lettered ? QString(QChar(kind)) : QStringLiteral("X");
        row.valorDocumento = line.amount(kValorDocumento.pos, kValorDocumento.len);
        row.valorPagamento = line.amount(kValorPagamento.pos, kValorPagamento.len);
        row.tipoDocumento = line.number(kTipoDocumento.pos, kTipoDocumento.len);
        row.formaPagamento = line.number(kModalidade.pos, kModalidade.len);
        OccurrenceCodes codes;
        for (int i = 0; i < 5; ++i) {
            codes[static_cast<std::size_t>(i)] = run.code(line.raw(kIrPos[i], 2));
            setText(row.ir[static_cast<std::size_t>(i)], codes[static_cast<std::size_t>(i)], Column::IR1);
        }
        setText(row.numeroTitulo, line.text(kNumeroTitulo.pos, kNumeroTitulo.len), Column::NUMERO_TITULO);
        row.idTituloPagarModalidade = modality;
        if (line.field(kVencimento.pos, kVencimento.len) != "00000000")
            row.dataVencimento = line.optionalDate(kVencimento.pos, DateOrder::YYYYMMDD);

        if (line.field(kPagamento.pos, kPagamento.len) != "00000000") {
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
            if (outcome == Outcome::Paid)
                paid = line.date(kPagamento.pos, DateOrder::YYYYMMDD);
            applyOutcome(row, outcome, paid, false);
        }
        run.addRow(std::move(row));
    }

    ReturnResult result = run.finish();
    result.modoRetorno = modo;
    result.caption = modo == 1 ? kCaptionAgendamento : kCaptionPagamentos;
    result.processEnabled = modo != 1 || scheduledRejected;
    return result;
}

} // namespace torka::returns
