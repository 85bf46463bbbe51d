#include "finance/return_files/Cnab240Reader.h"
#include "finance/return_files/Cnab240LineReads.h"
#include "finance/return_files/FieldReads.h"
#include "finance/return_files/ReturnChecks.h"
#include "finance/return_files/TextBlock.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace torka::returns {

using layouts::Field;
using layouts::RecordLayout;

namespace {

constexpr Field kDetailFields[] = {
    fields::rawText(kTipoRegistro, 8, 1),
    fields::rawText(kSegmento, 14, 1),
    fields::rawText(kOcorrencias, 231, 10),
};
constexpr Field kBatchHeaderFields[] = {
    fields::rawText(kTipoRegistro, 8, 1),
    fields::number(kServico, 10, 2),
    fields::number(kFormaPagamento, 12, 2),
};

} // namespace

const RecordLayout kCnab240Detail{"Detalhe", kCnab240Length, kDetailFields};
const RecordLayout kCnab240BatchHeader{"Header de lote", kCnab240Length, kBatchHeaderFields};

namespace {

// A segment's fields, found by name once per run.
struct SegmentFields {
    const SegmentRule* rule = nullptr;
    const Field* numero = nullptr;
    const Field* fornecedor = nullptr;
    const Field* banco = nullptr;
    const Field* agencia = nullptr;
    const Field* digitoAgencia = nullptr;
    const Field* conta = nullptr;
    const Field* digitoConta = nullptr;
    const Field* vencimento = nullptr;
    const Field* pagamento = nullptr;
    const Field* valorDocumento = nullptr;
    const Field* valorPagamento = nullptr;
    const Field* valorLote = nullptr;

    explicit SegmentFields(const SegmentRule& r) : rule(&r)
    {
        const RecordLayout& l = r.layout;
        numero = &fieldOf(l, kNumeroPagamento);
        fornecedor = &fieldOf(l, kFornecedor);
        banco = r.bancoFromFile ? nullptr : &fieldOf(l, kBanco);
        agencia = optionalField(l, kAgencia);
        digitoAgencia = optionalField(l, kDigitoAgencia);
        conta = optionalField(l, kContaCorrente);
        digitoConta = optionalField(l, kDigitoConta);
        vencimento = &fieldOf(l, kDataVencimento);
        pagamento = &fieldOf(l, kDataPagamento);
        valorDocumento = &fieldOf(l, kValorDocumento);
        valorPagamento = &fieldOf(l, kValorPagamento);
        valorLote = optionalField(l, kValorLote);
        if (!valorLote)
            valorLote = valorPagamento;
        // The row's texts that do not come shared: name, branch, payment
        // number, title number and CAMPO_TOTAL.
        textRoom = cut(fornecedor, Column::FORNECEDOR) + cut(agencia, Column::AGENCIA)
                   + cut(numero, Column::NUMERO_PAGAMENTO) + 20 + columnWidth(Column::CAMPO_TOTAL);
        sameAmounts = valorDocumento->pos == valorPagamento->pos && valorDocumento->width == valorPagamento->width
                      && valorDocumento->format == valorPagamento->format;
        sentApart = valorLote->pos != valorPagamento->pos;
    }

    static int cut(const Field* f, Column column) { return f ? std::min(f->width, columnWidth(column)) : 0; }

    qsizetype textRoom = 0;
    static constexpr int kTexts = 5;
    static constexpr int kRowsPerBlock = 32;
    bool sameAmounts = false;  // both amounts read from the same field
    bool sentApart = false;    // the amount sent has a field apart from the amount paid
};

using namespace lineReads;

// The rule that reads a detail: the first of its letter that applies. A
// letter the reader has no rule for is a complement of the FEBRABAN layouts
// (passed over) or a record it cannot read (refused); so is a letter whose
// rules all decline the record.
const SegmentFields* findSegment(const std::vector<SegmentFields>& segments, std::string_view segment,
                                 const RecordLine& line, const Cnab240State& state, std::string_view complements)
{
    const SegmentFields* declined = nullptr;
    if (segment.size() == 1)
        for (const SegmentFields& s : segments) {
            if (s.rule->segment != segment[0])
                continue;
            if (!s.rule->applies || s.rule->applies(line, state))
                return &s;
            declined = &s;
        }
    if (declined) {
        const SegmentRule& rule = *declined->rule;
        refuseUnreadable(line, QStringLiteral("o segmento '%1' tem nas posições %2 a %3 a forma '%4', que este "
                                              "leiaute não tem")
                                   .arg(QChar(rule.segment))
                                   .arg(rule.formPos)
                                   .arg(rule.formPos + rule.formWidth - 1)
                                   .arg(decodeText(line.piece(rule.formPos, rule.formWidth))));
    }
    if (segment.size() == 1 && complements.find(segment[0]) != std::string_view::npos)
        return nullptr;
    refuseUnreadable(line, QStringLiteral("o segmento '%1' (posição 14) não é um segmento que este leiaute tenha")
                               .arg(decodeText(segment)));
}

// A numeric field the row keeps as text (the branch): digits or blanks only. `value`
// is the field as valueOf reads it.
[[gnu::always_inline]] inline void requireDigits(const RecordLine& line, const Field& f, std::string_view value,
                                                 const char* what)
{
    // (The usual branch, a few bytes, in one word; `value` lies in the line.)
    const std::string_view bytes = line.bytes();
    std::int64_t number = 0;
    if (value.empty()
        || (value.size() <= 16
            && reads::digitsInto(bytes, static_cast<std::size_t>(value.data() - bytes.data()), value.size(), number)))
        [[likely]]
        return;
    if (std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return;
    refuseUnreadable(line, QStringLiteral("%1 '%2' (posições %3 a %4) não é um número")
                               .arg(QString::fromUtf8(what), decodeText(value))
                               .arg(f.pos)
                               .arg(f.pos + f.width - 1));
}

// The batch number of a batch header (positions 4-7), which must be digits.
std::int64_t batchNumber(const RecordLine& line)
{
    std::int64_t number = 0;
    if (!plainDigitsOf(line, 4, 4, number))
        refuseUnreadable(line, QStringLiteral("o número do lote '%1' (posições 4 a 7) do header de lote não é um número")
                                   .arg(decodeText(line.raw(4, 4))));
    return number;
}

// The four bytes at positions 4-7 of a line of at least seven, or nothing.
[[gnu::always_inline]] inline std::optional<std::uint32_t> batchBytes(const RecordLine& line)
{
    if (line.bytes().size() < 7)
        return std::nullopt;
    std::uint32_t bytes;
    std::memcpy(&bytes, line.bytes().data() + 3, 4);
    return bytes;
}

// A record inside a batch carries the number of the batch open: a record of
// another batch (headers swapped or edited) would take that batch's payment
// form, and one outside any batch belongs to none. `openBytes` are the open
// header's four digits: the same four are the same number.
[[gnu::always_inline]] inline void checkBatchNumber(const RecordLine& line, const std::optional<std::int64_t>& open,
                                                    std::uint32_t openBytes, int openLine)
{
    if (open && batchBytes(line) == openBytes) [[likely]]
        return;
    std::int64_t number = -1;
    if (open && plainDigitsOf(line, 4, 4, number) && number == *open) [[likely]]
        return;
    const QString stated = decodeText(line.raw(4, 4));
    if (!open)
        refuseUnreadable(line, QStringLiteral("o registro é do lote '%1' (posições 4 a 7), e não há lote aberto: "
                                              "falta o header do lote antes dele")
                                   .arg(stated));
    refuseUnreadable(line, QStringLiteral("o registro é do lote '%1' (posições 4 a 7), e o lote aberto é o %2, do "
                                          "header de lote da linha %3; os lotes do arquivo estão trocados ou o "
                                          "arquivo foi alterado")
                               .arg(stated)
                               .arg(*open, 4, 10, QLatin1Char('0'))
                               .arg(openLine));
}

struct PaymentKey {
    std::string_view text;             // the trimmed field as the file gives it
    std::optional<std::int64_t> key;   // item key, nothing when the field holds none
    bool transfer = false;
    bool tooLong = false;              // digits enough, but more than a key holds
    // Every digit of the payment number, when they stand together after a
    // prefix of other characters (the usual "D1234" or "0001234"); empty
    // when they do not, or the key is read from another field.
    std::string_view digits;
};

// Whether the bytes at `at` are those of `bytes`: the usual ten, the codes of five
// occurrences, in two loads.
[[gnu::always_inline]] inline bool sameBytes(const char* at, std::string_view bytes)
{
    if (bytes.size() == 10) {
        std::uint16_t a, b;
        std::memcpy(&a, at + 8, 2);
        std::memcpy(&b, bytes.data() + 8, 2);
        return reads::load8(at) == reads::load8(bytes.data()) && a == b;
    }
    return std::memcmp(at, bytes.data(), bytes.size()) == 0;
}

// A text field of the line as the column takes it: decoded, cut to the
// column's width (the cut before decoding, one byte being one character).
[[gnu::always_inline]] inline QString columnText(TextBlock& texts, const RecordLine& line, const Field& f,
                                                 std::size_t width)
{
    return texts.decode(valueOf(line, f).substr(0, width));
}

// A one-position text field (a check digit) as columnText gives it, taken
// straight from the program's one-character texts: the general road costs
// several times as much for the two such fields of most rows.
// `characters` are characterTexts(), `empty` the shared empty text.
[[gnu::always_inline]] inline const QString& oneCharacterText(const RecordLine& line, const Field& f,
                                                              const QString* characters, const QString& empty)
{
    const auto c = static_cast<unsigned char>(line.bytes()[static_cast<std::size_t>(f.pos - 1)]);
    if ((f.format & layouts::Trimmed) && c <= ' ')
        return empty;
    return characters[c];
}

std::optional<std::int64_t> digitsKey(std::string_view field)
{
    bool known = false;
    const auto key = reads::keptDigits(field, known);
    return known ? key : parseDigits(field);
}

[[gnu::always_inline]] inline PaymentKey paymentKey(const Cnab240Profile& profile, const Cnab240State& state,
                                                    const RecordLine& line, const SegmentFields& segment)
{
    PaymentKey out;
    out.text = valueOf(line, *segment.numero);
    const Field* keyField = segment.numero;
    if (profile.serviceTransferBatches && state.batchKind == u"T") {
        out.transfer = true;
        keyField = profile.transferNumber;
    }
    std::string_view field = keyField == segment.numero && (keyField->format & layouts::Trimmed)
                                 ? out.text
                                 : reads::trimmed(rawOf(line, *keyField));
    if (profile.kindInPaymentNumber && !field.empty() && (field[0] == 'T' || field[0] == 't')) {
        out.transfer = true;
        field.remove_prefix(1);
    }
    if (profile.key != KeyRule::WholeNumber) {
        // The usual field: its digits read in whole words (see reads::digitsInto).
        std::string_view run = field;
        while (!run.empty() && (run.front() < '0' || run.front() > '9'))
            run.remove_prefix(1);
        const std::string_view bytes = line.bytes();
        std::int64_t value = 0;
        if (!run.empty() && run.size() <= 18
            && reads::digitsInto(bytes, static_cast<std::size_t>(run.data() - bytes.data()), run.size(), value)) {
            out.key = value;
            if (keyField == segment.numero)
                out.digits = run;
            return out;
        }
    }
    switch (profile.key) {
    case KeyRule::DigitsOnly:
        out.key = digitsKey(field);
        out.tooLong = !out.key && !digitsOnly(field).isEmpty();
        break;
    case KeyRule::WholeNumber:
        out.key = parseWholeNumber(field);
        out.tooLong = !out.key && tooLongForNumber(field);
        break;
    case KeyRule::DigitsAsNumber:
        out.key = digitsKey(field);
        out.tooLong = !out.key && !digitsOnly(field).isEmpty();
        if (!out.key && !out.tooLong)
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
    const QString& first = codes[0];
    const auto is = [&first](char16_t a, char16_t b) {
        return first.size() == 2 && first.constData()[0] == QChar(a) && first.constData()[1] == QChar(b);
    };
    if (is(u'0', u'0'))
        return Outcome::Paid;
    if (is(u'B', u'D'))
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

bool inPixBatch(const RecordLine&, const Cnab240State& state)
{
    return state.batchForm == 45 || state.batchForm == 47;
}

ReturnResult readCnab240(const Cnab240Profile& profile, const ReturnFile& file, ItemLookup& lookup,
                         int modoRetorno, RowSink* sink)
{
    requireLines(file);
    requireLineLength(file, kCnab240Length);
    requireTrailer(file, 8, '9');
    requireBank(file.line(0), 1, 3, profile.banks, QString::fromUtf8(profile.name));
    ReturnRun run(file, lookup, sink);
    Cnab240State state{run, modoRetorno};

    const int lineCount = file.lineCount();
    int index = 0;
    std::optional<RecordLine> header;
    std::string headerRoom, lineRoom;  // a line that lost its trailing blanks, padded
    if (profile.readsHeader)
        header = wholeLine(run, file.line(index++), kCnab240Length, headerRoom);
    profile.start(state, header ? &*header : nullptr);
    if (state.refusal) {
        ReturnResult refused;
        refused.refusal = state.refusal;
        if (state.modoChanged)
            refused.modoRetorno = state.modo;
        return refused;
    }

    // What the file holds, for its trailer: the lines read so far are counted.
    Tally batch, whole{index};
    std::int64_t batches = 0;
    std::vector<SegmentFields> segments;
    for (const SegmentRule& rule : profile.segments)
        segments.emplace_back(rule);
    const Field& recordType = fieldOf(kCnab240Detail, kTipoRegistro);
    const Field& segmentField = fieldOf(kCnab240Detail, kSegmento);
    const Field& occurrences = fieldOf(kCnab240Detail, kOcorrencias);
    const Field& batchService = fieldOf(kCnab240BatchHeader, kServico);
    const Field& batchForm = fieldOf(kCnab240BatchHeader, kFormaPagamento);
    const auto width = [](Column c) { return static_cast<std::size_t>(columnWidth(c)); };
    const std::size_t fornecedorWidth = width(Column::FORNECEDOR), agenciaWidth = width(Column::AGENCIA),
                      digitoAgenciaWidth = width(Column::DIGITO_AGENCIA),
                      digitoContaWidth = width(Column::DIGITO_CONTA_CORRENTE),
                      numeroWidth = width(Column::NUMERO_PAGAMENTO), campoTotalWidth = width(Column::CAMPO_TOTAL);
    DateMemo dueDates, paymentDates;
    BankMemo fileBank;
    const QString* const characters = characterTexts();
    const QString& emptyText = *sharedText({});
    // The rows' texts: a block for a run of rows, or the room of one row when each row is
    // passed on as it is made.
    TextBlock texts(run.rowsPassOn() ? TextBlock::UntilNextRow : TextBlock::Owned);
    // The row of each record in turn: one room, passed on or moved out record after
    // record, instead of a row made and unmade for each.
    ReturnRow row;
    // The codes of the last record read (a copy: its line may be gone from
    // the reader's block): a file mostly repeats them.
    std::array<char, 2 * std::tuple_size_v<OccurrenceCodes>> lastOccurrenceBytes{};
    std::string_view lastOccurrences;
    OccurrenceCodes lastCodes;
    const std::size_t occurrencesLength = 2 * static_cast<std::size_t>(profile.occurrenceCount);

    // The batch open (its number, positions 4-7, and its header's line): every
    // record up to its trailer carries its number.
    std::optional<std::int64_t> openBatch;
    std::uint32_t openBatchBytes = 0;
    int openBatchLine = 0;
    // Whether the record before was a payment of the batch, or a complement
    // after one: a complement anywhere else belongs to no payment.
    bool afterPayment = false;

    // Every line is read once, in order: a large file a block at a time.
    LineReader lines(file);
    while (index < lineCount && run.counter() < lineCount - 2) {
        const RecordLine given = lines.line(index++);
        const int givenLength = given.length();
        const RecordLine line = wholeLine(run, given, kCnab240Length, lineRoom);
        ++whole.records;
        ++batch.records;
        const std::string_view type = pieceOf(line, recordType.pos, recordType.width);
        if (type == "2" || type == "3" || type == "4" || type == "5")
            checkBatchNumber(line, openBatch, openBatchBytes, openBatchLine);
        if (type == "1") {
            openBatch = batchNumber(line);
            openBatchBytes = *batchBytes(line);  // (digits: batchNumber read them)
            openBatchLine = line.number();
            afterPayment = false;
            batch = Tally{1};
            state.taxBatch = false;
            ++batches;
            // Either read raises the error naming the batch header for a field
            // that is not digits.
            state.batchForm = line.number(batchForm);
            const std::string_view service = line.piece(batchService.pos, batchService.width);
            state.batchService = line.number(batchService);
            state.batchKind = service == "50" ? QStringLiteral("T") : QStringLiteral("D");
            continue;
        }
        if (type == "5") {
            openBatch.reset();
            checkTrailerCount(run, line, 18, 6, batch.records, QStringLiteral("A quantidade de registros do lote"));
            const Field* total = state.taxBatch ? profile.taxBatchTotal : profile.batchTotal;
            if (total)
                checkTrailerTotal(run, line, total->pos, total->width, batch,
                                  QStringLiteral("O valor total do lote"));
            continue;
        }
        if (type == "9" && index == lineCount) {
            checkTrailerCount(run, line, 18, 6, batches, QStringLiteral("A quantidade de lotes do arquivo"));
            checkTrailerCount(run, line, 24, 6, whole.records, QStringLiteral("A quantidade de registros do arquivo"));
            continue;
        }
        if (type != "3") {
            // The file header first, and the optional first and last records
            // of a batch (2 and 4) inside it.
            if (!(type == "2" || type == "4" || (type == "0" && index == 1)))
                refuseUnreadable(line, QStringLiteral("o tipo de registro '%1' (posição 8) não é um que este leiaute "
                                                      "tenha nesta altura do arquivo")
                                           .arg(decodeText(type)));
            if (type != "0")
                run.warn(line, QStringLiteral("registro do tipo '%1' (posição 8), que não traz pagamento; a linha não "
                                              "foi considerada.")
                                   .arg(decodeText(type)));
            continue;
        }
        const std::string_view segmentCode = pieceOf(line, segmentField.pos, segmentField.width);
        // The usual record: the first rule of its letter reads every record of it.
        const SegmentFields* layout = nullptr;
        if (segmentCode.size() == 1)
            for (const SegmentFields& s : segments)
                if (s.rule->segment == segmentCode[0]) {
                    if (!s.rule->applies)
                        layout = &s;
                    break;
                }
        if (!layout)
            layout = findSegment(segments, segmentCode, line, state, profile.complements);
        if (!layout) {
            // A complement of the payment before it; one that follows none
            // stands for a payment whose segment was lost or damaged.
            if (!afterPayment)
                run.warn(line, QStringLiteral("o segmento '%1' (posição 14) completa um pagamento, e não há "
                                              "pagamento antes dele no lote; a linha não foi considerada.")
                                   .arg(decodeText(segmentCode)));
            continue;
        }
        if (!layout->rule->payment)
            continue;
        const SegmentRule& rule = *layout->rule;
        if (rule.otherForms)
            run.warn(line, QStringLiteral("o segmento '%1' tem nas posições %2 a %3 a forma '%4', que este leiaute não "
                                          "conhece: a linha foi lida pelas posições gerais do segmento.")
                               .arg(QChar(rule.segment))
                               .arg(rule.formPos)
                               .arg(rule.formPos + rule.formWidth - 1)
                               .arg(decodeText(line.piece(rule.formPos, rule.formWidth))));
        const bool j52 = rule.segment == 'J' && line.piece(18, 2) == "52";
        if (j52 && profile.j52 == J52Rule::Skip52)
            continue;
        if (j52 && profile.j52 == J52Rule::SkipBlank15And52 && line.piece(15, 1).empty())
            continue;
        afterPayment = true;
        if (rule.segment == 'N')
            state.taxBatch = true;
        // The amount paid is read once, for the batch's total and for the row
        // (read before the amount sent, as the batch has always read them).
        std::optional<Currency> paidAmount;
        Currency sentAmount;
        if (!j52) {
            paidAmount = amountOf(line, *layout->valorPagamento);
            sentAmount = amountOf(line, *layout->valorLote);
            batch.add(sentAmount, *paidAmount);
        }

        // What a record may leave unset is cleared; every other column each record sets.
        row.situacao.clear();
        row.cgc.clear();
        row.contaCorrente.reset();
        row.dataPagamento.reset();
        row.processar.reset();
        row.agendamento.reset();
        OccurrenceCodes& codes = row.ir;  // IR1 to IR5 are the codes as read
        for (auto i = static_cast<std::size_t>(profile.occurrenceCount); i < codes.size(); ++i)
            codes[i].clear();
        const std::string_view bytes = line.bytes();
        const auto occurrencesAt = static_cast<std::size_t>(occurrences.pos - 1);
        const bool wholeCodes = occurrencesAt + occurrencesLength <= bytes.size();
        if (wholeCodes && !lastOccurrences.empty() && sameBytes(bytes.data() + occurrencesAt, lastOccurrences)) {
            // Inline copies (these are mostly shared texts), but none where the row's room
            // still holds that very text from the record before.
            for (std::size_t i = 0; i < codes.size(); ++i)
                if (codes[i].data_ptr().data() != lastCodes[i].data_ptr().data() || codes[i].size() != lastCodes[i].size())
                    codes[i] = QString(lastCodes[i]);
        } else {
            for (int i = 0; i < profile.occurrenceCount; ++i)
                codes[static_cast<std::size_t>(i)] = run.code(line, occurrences.pos + 2 * i, numberAt(line, 1, 3));
            if (wholeCodes) {
                std::memcpy(lastOccurrenceBytes.data(), bytes.data() + occurrencesAt, occurrencesLength);
                lastOccurrences = std::string_view(lastOccurrenceBytes.data(), occurrencesLength);
                lastCodes = codes;
            }
        }
        if (profile.beforeLookup)
            profile.beforeLookup(state, codes);

        const PaymentKey key = paymentKey(profile, state, line, *layout);
        const std::int64_t id = run.nextId();
        if (!key.key) {
            // A J-52 complement carries no payment number where the J has it.
            if (!j52)
                run.badPaymentNumber(line, decodeText(key.text), key.tooLong);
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

        texts.reserve(layout->textRoom, SegmentFields::kTexts, SegmentFields::kRowsPerBlock);
        row.line = line.number();
        row.id = id;
        row.fornecedor = columnText(texts, line, *layout->fornecedor, fornecedorWidth);
        if (rule.bancoFromFile)
            setBankNumber(row.banco, line, fileBank);
        else
            setNumberAt(row.banco, line, layout->banco->pos, layout->banco->width);
        KeyForm form = rule.key;
        const bool readAccount = rule.accountOnlyForBank == 0 || row.banco == rule.accountOnlyForBank;
        if (!readAccount)
            form = KeyForm::BarCode;
        auto readText = [&](QString& target, const Field* f, std::size_t cut) __attribute__((always_inline)) {
            // (Shared texts are copied into the empty column and moved there:
            // QString's copy assignment is a call into Qt.)
            if (!readAccount || !f)
                target = QString(emptyText);
            else if (f->width == 1 && cut >= 1 && f->pos >= 1 && f->pos <= line.length())
                target = QString(oneCharacterText(line, *f, characters, emptyText));
            else
                target = columnText(texts, line, *f, cut);
        };
        if (const Field* agencia = readAccount ? layout->agencia : nullptr; agencia && agencia->width != 1) {
            // Read once, for the column and for the check.
            const std::string_view value = valueOf(line, *agencia);
            row.agencia = texts.decode(value.substr(0, agenciaWidth));
            requireDigits(line, *agencia, value, "a agência");
        } else {
            readText(row.agencia, layout->agencia, agenciaWidth);
            if (agencia)
                requireDigits(line, *agencia, valueOf(line, *agencia), "a agência");
        }
        readText(row.digitoAgencia, layout->digitoAgencia, digitoAgenciaWidth);
        if (readAccount && layout->conta)
            setNumberAt(row.contaCorrente, line, layout->conta->pos, layout->conta->width);
        readText(row.digitoContaCorrente, layout->digitoConta, digitoContaWidth);
        row.campoTotal = texts.make(static_cast<qsizetype>(campoTotalWidth), [&row, form](QChar* out) {
            return form == KeyForm::Account ? writeAccountKey(row, out) : writeBarCodeKey(row, out);
        });

        switch (profile.shown) {
        case ShownNumber::Digits: {
            // The digits the key was read from, when they stand together.
            if (!key.digits.empty()) {
                row.numeroPagamento = texts.decode(key.digits.substr(0, numeroWidth));
                break;
            }
            const std::string_view shown = (layout->numero->format & layouts::Trimmed)
                                               ? key.text
                                               : reads::trimmed(rawOf(line, *layout->numero));
            const auto room = static_cast<qsizetype>(numeroWidth);
            row.numeroPagamento = texts.make(std::min(static_cast<qsizetype>(shown.size()), room),
                                             [shown, room](QChar* out) {
                qsizetype n = 0;
                for (char c : shown)
                    if (c >= '0' && c <= '9' && n < room)
                        out[n++] = QLatin1Char(c);
                return n;
            });
            break;
        }
        case ShownNumber::Trimmed:
            row.numeroPagamento = texts.decode(
                key.text.substr(0, numeroWidth));
            break;
        case ShownNumber::Number: setText(row.numeroPagamento, texts.number(*key.key), Column::NUMERO_PAGAMENTO); break;
        }
        if (key.transfer)
            row.tipo = QStringLiteral("T");
        else if (profile.serviceTransferBatches)
            row.tipo = state.batchKind;
        else
            row.tipo = QStringLiteral("D");

        row.valorDocumento = layout->sameAmounts && paidAmount ? *paidAmount : amountOf(line, *layout->valorDocumento);
        if (paidAmount)
            row.valorPagamento.emplace(*paidAmount);
        else
            row.valorPagamento.emplace(layout->sameAmounts ? *row.valorDocumento : amountOf(line, *layout->valorPagamento));
        if (profile.serviceAsDocumentType)
            row.tipoDocumento = state.batchService;
        else
            row.tipoDocumento.emplace(0);
        row.formaPagamento = state.batchForm;
        if (key.transfer) {
            row.numeroTitulo = texts.number(*key.key);
            row.idTituloPagarModalidade = 0;
        } else {
            row.numeroTitulo = texts.number(item->sequencialTituloPagar);
            row.idTituloPagarModalidade = item->idTituloPagarModalidade;
        }
        // A damaged date spoils its row only: a due date that is no date leaves the
        // column empty, a payment date that is none rejects the payment; each is named.
        if (!setLenientDate(row.dataVencimento, line, *layout->vencimento, dueDates))
            run.warn(line, unreadableDate(line, *layout->vencimento, "de vencimento", "lida sem ela"));

        const Field& pd = *layout->pagamento;
        const DateKind paymentDate = dateKind(rawOf(line, pd));
        if (paymentDate != DateKind::Zeros) {
            std::optional<QDate> date;
            if (paymentDate == DateKind::Given)
                date = lenientDate(line, pd, paymentDates);
            Outcome outcome = profile.outcome(state, codes);
            // Codes cut away with the line's end are unknown, not blank: the
            // record gives no outcome (a rejection would free a title the bank
            // may have paid).
            if (givenLength < occurrences.pos + 1) {
                outcome = Outcome::None;
                run.warn(line, QStringLiteral("os códigos de ocorrência (posições %1 a %2) se perderam com o fim da "
                                              "linha; o registro fica sem situação.")
                                   .arg(occurrences.pos)
                                   .arg(occurrences.pos + occurrences.width - 1));
            }
            const bool unreadable = paymentDate == DateKind::Given ? !date : outcome == Outcome::Paid;
            if (unreadable) {
                run.warn(line, unreadableDate(line, pd, "de pagamento", "rejeitada"));
                if (outcome == Outcome::Paid)
                    outcome = Outcome::Rejected;
            }
            applyOutcome(row, outcome, outcome == Outcome::Paid || outcome == Outcome::Scheduled ? date : std::nullopt,
                         profile.writesAgendamento);
        }
        setBankNumber(row.codigoBanco, line, fileBank);
        if (paidAmount && layout->sentApart)
            checkPaidAmount(run, line, *layout->valorLote, sentAmount, *layout->valorPagamento, *paidAmount);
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
