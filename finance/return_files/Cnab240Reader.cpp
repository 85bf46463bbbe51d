#include "finance/return_files/Cnab240Reader.h"

namespace torka::returns {

namespace {

const SegmentLayout* findSegment(const Cnab240Profile& profile, std::string_view segment)
{
    if (segment.size() != 1)
        return nullptr;
    for (const SegmentLayout& layout : profile.segments)
        if (layout.segment == segment[0])
            return &layout;
    return nullptr;
}

QString textOf(const RecordLine& line, FieldPos f)
{
    return f.present() ? line.text(f.pos, f.len, f.trimmed) : QString();
}

struct PaymentKey {
    QString text;                      // the trimmed field as the file gives it
    std::optional<std::int64_t> key;   // item key, nothing when the field holds none
    bool transfer = false;
};

PaymentKey paymentKey(const Cnab240Profile& profile, const Cnab240State& state, const RecordLine& line,
                      const SegmentLayout& layout)
{
    PaymentKey out;
    out.text = textOf(line, layout.paymentNumber);
    FieldPos keyField = layout.paymentNumber;
    if (profile.serviceTransferBatches && state.batchKind == u"T") {
        out.transfer = true;
        keyField = profile.transferNumber;
    }
    std::string_view field = line.field(keyField.pos, keyField.len);
    if (profile.kindInPaymentNumber && !field.empty() && (field[0] == 'T' || field[0] == 't')) {
        out.transfer = true;
        field.remove_prefix(1);
    }
    switch (profile.key) {
    case KeyRule::DigitsOnly:
        out.key = parseDigits(field);
        break;
    case KeyRule::WholeNumber:
        out.key = parseWholeNumber(field);
        break;
    case KeyRule::DigitsAsNumber:
        out.key = parseDigits(field);
        if (!out.key && digitsOnly(field).isEmpty())
            out.key = 0;
        break;
    }
    return out;
}

} // namespace

void startPaymentConfirmation(Cnab240State& state, const RecordLine*)
{
    state.setModo(0);
    state.caption = kCaptionPagamentos;
}

Outcome firstCodeOutcome(Cnab240State&, const OccurrenceCodes& codes)
{
    if (codes[0] == u"00")
        return Outcome::Paid;
    if (codes[0] == u"BD")
        return Outcome::Scheduled;
    return Outcome::Rejected;
}

Outcome anyCodeOutcome(Cnab240State& state, const OccurrenceCodes& codes)
{
    if (hasCode(codes, "00"))
        return Outcome::Paid;
    if (hasCode(codes, "BD"))
        return Outcome::Scheduled;
    state.rejected = true;
    return Outcome::Rejected;
}

void notePaidCode(Cnab240State& state, const OccurrenceCodes& codes)
{
    if (hasCode(codes, "00")) {
        state.setModo(0);
        state.caption = kCaptionPagamentos;
        state.paidCode = true;
    }
}

void enableProcessing(Cnab240State& state)
{
    state.processEnabled = true;
}

ReturnResult readCnab240(const Cnab240Profile& profile, const ReturnFile& file, ItemLookup& lookup,
                         int modoRetorno, RowSink* sink)
{
    requireTrailer(file, 8, '9');
    ReturnRun run(file, lookup, sink);
    Cnab240State state{run, modoRetorno};

    const int lineCount = file.lineCount();
    int index = 0;
    std::optional<RecordLine> header;
    if (profile.readsHeader)
        header = file.line(index++);
    profile.start(state, header ? &*header : nullptr);
    if (state.refusal) {
        ReturnResult refused;
        refused.refusal = state.refusal;
        if (state.modoChanged)
            refused.modoRetorno = state.modo;
        return refused;
    }

    while (index < lineCount && run.counter() < lineCount - 2) {
        const RecordLine line = file.line(index++);
        const std::string_view type = line.piece(8, 1);
        if (type == "1") {
            state.batchForm = parseWholeNumber(line.piece(12, 2));
            if (!line.piece(12, 2).empty() && !state.batchForm)
                line.number(12, 2);  // raises the error naming the batch header
            state.batchService = parseWholeNumber(line.piece(10, 2));
            state.batchKind = line.piece(10, 2) == "50" ? QStringLiteral("T") : QStringLiteral("D");
            continue;
        }
        if (type != "3")
            continue;
        const std::string_view segmentCode = line.piece(14, 1);
        const SegmentLayout* layout = findSegment(profile, segmentCode);
        if (!layout)
            continue;
        const bool j52 = layout->segment == 'J' && line.piece(18, 2) == "52";
        if (j52 && profile.j52 == J52Rule::Skip52)
            continue;
        if (j52 && profile.j52 == J52Rule::SkipBlank15And52 && line.piece(15, 1).empty())
            continue;

        OccurrenceCodes codes;
        for (int i = 0; i < profile.occurrenceCount; ++i)
            codes[static_cast<std::size_t>(i)] = run.code(line.raw(231 + 2 * i, 2));
        if (profile.beforeLookup)
            profile.beforeLookup(state, codes);

        const PaymentKey key = paymentKey(profile, state, line, *layout);
        const std::int64_t id = run.nextId();
        if (!key.key) {
            // A J-52 complement carries no payment number where the J has it.
            if (!key.text.isEmpty() && !j52)
                run.badPaymentNumber(line, key.text);
            continue;
        }
        std::optional<PaymentItem> item;
        if (key.transfer) {
            if (!run.transferItem(line, *key.key))
                continue;
        } else {
            item = run.paymentItem(line, *key.key);
            if (!item)
                continue;
        }

        ReturnRow row;
        row.line = line.number();
        row.id = id;
        setText(row.fornecedor, textOf(line, layout->fornecedor), Column::FORNECEDOR);
        row.banco = layout->bancoFromFile ? line.number(1, 3) : line.number(layout->banco.pos, layout->banco.len);
        KeyForm form = layout->key;
        const bool readAccount = layout->accountOnlyForBank == 0 || row.banco == layout->accountOnlyForBank;
        if (!readAccount)
            form = KeyForm::BarCode;
        auto readText = [&](QString& target, FieldPos f, Column c) {
            setText(target, readAccount && f.present() ? textOf(line, f) : QStringLiteral(""), c);
        };
        readText(row.agencia, layout->agencia, Column::AGENCIA);
        readText(row.digitoAgencia, layout->digitoAgencia, Column::DIGITO_AGENCIA);
        if (readAccount && layout->conta.present())
            row.contaCorrente = line.number(layout->conta.pos, layout->conta.len);
        readText(row.digitoContaCorrente, layout->digitoConta, Column::DIGITO_CONTA_CORRENTE);
        setText(row.campoTotal, form == KeyForm::Account ? accountKey(row) : barCodeKey(row), Column::CAMPO_TOTAL);

        switch (profile.shown) {
        case ShownNumber::Digits: setText(row.numeroPagamento, digitsOnly(line.field(layout->paymentNumber.pos, layout->paymentNumber.len)), Column::NUMERO_PAGAMENTO); break;
        case ShownNumber::Trimmed: setText(row.numeroPagamento, key.text, Column::NUMERO_PAGAMENTO); break;
        case ShownNumber::Number: setText(row.numeroPagamento, QString::number(*key.key), Column::NUMERO_PAGAMENTO); break;
        }
        if (key.transfer)
            row.tipo = QStringLiteral("T");
        else if (profile.serviceTransferBatches)
            row.tipo = state.batchKind;
        else
            row.tipo = QStringLiteral("D");

        const FieldPos vd = layout->valorDocumento, vp = layout->valorPagamento;
        row.valorDocumento = line.amount(vd.pos, vd.len, vd.trimmed);
        row.valorPagamento = line.amount(vp.pos, vp.len, vp.trimmed);
        row.tipoDocumento = profile.serviceAsDocumentType ? state.batchService : std::optional<std::int64_t>(0);
        row.formaPagamento = state.batchForm;
        for (int i = 0; i < profile.occurrenceCount; ++i)
            setText(row.ir[static_cast<std::size_t>(i)], codes[static_cast<std::size_t>(i)], Column::IR1);
        if (key.transfer) {
            row.numeroTitulo = QString::number(*key.key);
            row.idTituloPagarModalidade = 0;
        } else {
            row.numeroTitulo = QString::number(item->sequencialTituloPagar);
            row.idTituloPagarModalidade = item->idTituloPagarModalidade;
        }
        row.dataVencimento = line.optionalDate(layout->vencimento.pos, DateOrder::DDMMYYYY);

        const FieldPos pd = layout->pagamento;
        if (line.field(pd.pos, pd.len) != "00000000") {
            const Outcome outcome = profile.outcome(state, codes);
            std::optional<QDate> paid;
            if (outcome == Outcome::Paid)
                paid = line.date(pd.pos, DateOrder::DDMMYYYY);
            applyOutcome(row, outcome, paid, profile.writesAgendamento);
        }
        row.codigoBanco = line.number(1, 3);
        run.addRow(std::move(row));
    }

    if (profile.finish)
        profile.finish(state);
    ReturnResult result = run.finish();
    result.caption = state.caption;
    if (state.modoChanged)
        result.modoRetorno = state.modo;
    result.processEnabled = state.processEnabled;
    return result;
}

} // namespace torka::returns
