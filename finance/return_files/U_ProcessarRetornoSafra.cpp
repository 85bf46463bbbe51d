// Safra's payment return: header, detail lines, trailer. A detail is matched as
// a transfer (item letter "T") or, by its numeric payment number, as a payment
// item; its record letter ("C", "L", "K") chooses where its amounts and payment
// date are. Six-digit dates are of the 2000s.
#include "finance/return_files/ReturnReaders.h"

#include <QStringList>

namespace torka::returns {

namespace {

struct Pos { int pos = 0, len = 0; constexpr bool present() const { return len > 0; } };

// Fields by record letter.
struct SafraRecord {
    char letter;
    Pos banco, agencia, conta;
    bool barCodeKey;            // CAMPO_TOTAL "BANCO/FORNECEDOR" instead of "BANCO/AGENCIA/CONTA"
    Pos valorDocumento, valorPagamento;
    Pos pagamento;              // absent: no payment date
};

constexpr SafraRecord kRecords[] = {
    {'C', {127, 3}, {346, 7}, {353, 10}, false, {153, 13}, {153, 13}, {}},
    {'L', {247, 3}, {250, 7}, {260, 10}, false, {153, 13}, {218, 13}, {385, 6}},
    {'K', {}, {}, {}, true, {358, 13}, {358, 13}, {371, 6}},
};

// Occurrence codes by which the bank refuses a payment; the further codes of
// 166-168 and 169-273 are read for these. A payment is taken as made only when
// its occurrence is one of the accepted codes: a code the reader does not know
// gives no outcome and a notice, never "OK".
const QStringList kRejectionCodes = {"11", "12", "13", "14", "15", "16", "19", "20", "21"};
const QStringList kAcceptedCodes = {"", "00"};

constexpr int kRemittancePos = 2;   // header: "1" in a remittance file

const SafraRecord* recordOf(char letter)
{
    for (const SafraRecord& r : kRecords)
        if (r.letter == letter)
            return &r;
    return nullptr;
}

QString textAt(const RecordLine& line, Pos p)
{
    return p.present() ? line.text(p.pos, p.len) : QStringLiteral("");
}

// Amounts: an empty field is 0; anything else must be digits.
Currency amountAt(const RecordLine& line, Pos p)
{
    if (!p.present() || line.field(p.pos, p.len).empty())
        return Currency();
    return line.amount(p.pos, p.len);
}

} // namespace

ReturnResult readRetornoSafra(const ReturnFile& file, ItemLookup& lookup, int modoRetorno, RowSink* sink)
{
    requireTrailer(file, 1, '9');
    ReturnRun run(file, lookup, sink);
    if (file.line(0).piece(kRemittancePos, 1) == "1") {
        ReturnResult refused;
        refused.refusal = kRemessaRecusada;
        return refused;
    }
    const int lineCount = file.lineCount();
    for (int index = 1; index < lineCount && run.counter() < lineCount - 2; ++index) {
        const RecordLine line = file.line(index);
        const std::int64_t id = run.nextId();
        const std::string_view itemLetter = line.field(38, 1);
        const std::string_view numberField = line.field(39, 24);
        const auto parsed = parseWholeNumber(numberField);
        const std::int64_t number = parsed.value_or(0);
        const char recordLetter = line.raw(108, 1)[0];
        const QString occurrence = decodeText(line.raw(109, 2));

        std::int64_t modality = 0;
        if (itemLetter == "T") {
            const std::string_view transfer = line.field(121, 15);
            const auto key = parseWholeNumber(transfer);
            if (!key) {
                if (!transfer.empty())
                    run.badPaymentNumber(line, decodeText(transfer));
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
            if (!parsed && !numberField.empty())
                run.badPaymentNumber(line, decodeText(numberField));
            continue;
        }

        ReturnRow row;
        row.line = line.number();
        row.id = id;
        setText(row.cgc, line.text(63, 14), Column::CGC);
        setText(row.fornecedor, line.text(296, 30), Column::FORNECEDOR);
        const SafraRecord* record = recordOf(recordLetter);
        if (record) {
            if (record->banco.present())
                row.banco = line.number(record->banco.pos, record->banco.len);
            setText(row.agencia, textAt(line, record->agencia), Column::AGENCIA);
            if (record->conta.present())
                row.contaCorrente = line.number(record->conta.pos, record->conta.len);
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
        row.valorDocumento = record ? amountAt(line, record->valorDocumento) : Currency();
        row.valorPagamento = record ? amountAt(line, record->valorPagamento) : Currency();
        row.tipoDocumento = 0;
        row.formaPagamento = 0;

        const QString code = occurrence.trimmed();
        const bool rejection = kRejectionCodes.contains(code);
        for (QString& ir : row.ir)
            ir = QStringLiteral("00");
        if (!code.isEmpty())
            row.ir[0] = code;
        if (rejection) {
            row.ir[1] = line.text(166, 3);
            const QString further = line.text(169, 105);
            if (!further.isEmpty())
                row.ir[2] = further.mid(0, 3).trimmed();
            if (further.size() >= 6)
                row.ir[3] = further.mid(3, 3).trimmed();
            if (further.size() >= 9)
                row.ir[4] = further.mid(6, 3).trimmed();
        }
        setText(row.numeroTitulo, line.text(80, 10), Column::NUMERO_TITULO);
        row.idTituloPagarModalidade = modality;
        if (line.field(147, 6) != "000000")
            row.dataVencimento = line.optionalDate(147, DateOrder::DDMMYY20);

        if (record && record->pagamento.present() && line.field(record->pagamento.pos, 6) != "000000") {
            if (rejection) {
                applyOutcome(row, Outcome::Rejected, std::nullopt, false);
            } else if (kAcceptedCodes.contains(code)) {
                applyOutcome(row, Outcome::Paid, line.date(record->pagamento.pos, DateOrder::DDMMYY20), false);
            } else {
                run.warn(line, QStringLiteral("a ocorrência '%1' do banco não é conhecida; confira o "
                                              "pagamento %2 antes de processar.")
                                   .arg(code)
                                   .arg(number));
            }
        }
        run.addRow(std::move(row));
    }
    ReturnResult result = run.finish();
    result.processEnabled = modoRetorno != 1;
    return result;
}

} // namespace torka::returns
