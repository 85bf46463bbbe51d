#include "finance/return_files/ReturnRun.h"

#include "finance/return_files/TextBlock.h"

#include <algorithm>
#include <cstring>

namespace torka::returns {

void runReader(ReaderFunction reader, ReturnScreen& screen, ItemLookup& lookup)
{
    screen.clearRows();
    const ReturnFile file = ReturnFile::load(screen.returnFilePath());
    ReturnResult result;
    {
        const ReadingScope reading(lookup);
        result = reader(file, lookup, screen.modoRetorno(), screen.rowSink());
    }
    if (result.modoRetorno)
        screen.setModoRetorno(*result.modoRetorno);
    if (result.refusal) {
        screen.showRefusal(*result.refusal);
        return;
    }
    if (result.caption)
        screen.setCaption(*result.caption);
    screen.setRows(result.rows);
    screen.setProcessEnabled(result.processEnabled);
    if (!result.warnings.empty())
        screen.showWarnings(result.warnings);
}

namespace {
QString kindName(ItemKind kind)
{
    switch (kind) {
    case ItemKind::Payment: return QStringLiteral("O pagamento");
    case ItemKind::Transfer: return QStringLiteral("A transferência");
    case ItemKind::Modality: return QStringLiteral("A modalidade");
    }
    return {};
}
} // namespace

void ReturnRun::warn(const RecordLine& line, const QString& message)
{
    warn(line.number(), message);
}

void ReturnRun::warn(int line, const QString& message)
{
    warn(line, {QStringView(message)});
}

void ReturnRun::warn(int line, std::initializer_list<QStringView> parts)
{
    static constexpr QStringView head = u"Linha ";
    static constexpr QStringView colon = u": ";
    QChar number[20];
    const qsizetype digits = writeDecimal(line, number);
    qsizetype size = head.size() + digits + colon.size();
    for (QStringView part : parts)
        size += part.size();
    QString text(size, Qt::Uninitialized);
    QChar* out = text.data();
    const auto put = [&out](QStringView part) {
        std::copy(part.begin(), part.end(), out);
        out += part.size();
    };
    put(head);
    put(QStringView(number, digits));
    put(colon);
    for (QStringView part : parts)
        put(part);
    ReturnWarning warning{line, std::move(text)};
    if (sink_ && !finishing_ && sink_->warning(warning))
        return;
    result_.warnings.push_back(std::move(warning));
}

void ReturnRun::noteMatch(int line, ItemKind kind, const QString& key, int first)
{
    if (first != line)
        warn(line, QStringLiteral("%1 %2 aparece mais de uma vez no arquivo (já lido na linha %3); "
                                  "confira antes de processar.")
                       .arg(kindName(kind), key)
                       .arg(first));
}

void ReturnRun::FoundItems::reserve(std::size_t records)
{
    // Ten bytes for a key and five for a line at most (and an entry's worth to spare).
    if (records * 15 + 20 > room_.size())
        room_.resize(records * 15 + 20, size_);
}

void ReturnRun::FoundItems::grow()
{
    room_.resize(2 * room_.size() + 64, size_);
}

void ReturnRun::FoundItems::Room::resize(std::size_t size, std::size_t kept)
{
    unsigned char* more = LargeBlockAllocator<unsigned char>().allocate(size);
    if (kept)
        std::memcpy(more, data_, kept);
    release();
    data_ = more;
    size_ = size;
}

void ReturnRun::FoundItems::Room::release()
{
    if (data_)
        LargeBlockAllocator<unsigned char>().deallocate(data_, size_);
    data_ = nullptr;
    size_ = 0;
}

ReturnRun::Found ReturnRun::FoundItems::all() const
{
    Found found;
    std::uint64_t key = 0, line = 0;
    std::size_t at = 0;
    const auto take = [this, &at] {
        std::uint64_t v = 0;
        for (int shift = 0;; shift += 7) {
            const unsigned char b = room_.data()[at++];
            v |= static_cast<std::uint64_t>(b & 0x7F) << shift;
            if (b < 0x80)
                break;
        }
        return (v >> 1) ^ (0 - (v & 1));
    };
    while (at < size_) {
        key += take();
        line += take();
        found.emplace_back(static_cast<std::int64_t>(key), static_cast<int>(static_cast<std::int64_t>(line)));
    }
    return found;
}

void ReturnRun::noteRepeats(const FoundItems& items, ItemKind kind)
{
    // Keys that only rise meet no item twice.
    if (items.increasing())
        return;
    Found found = items.all();
    // Found in line order; a stable order by key keeps it within each key.
    const auto byKey = [](const auto& a, const auto& b) { return a.first < b.first; };
    if (!std::is_sorted(found.begin(), found.end(), byKey))
        std::stable_sort(found.begin(), found.end(), byKey);
    std::size_t first = 0;
    for (std::size_t i = 1; i < found.size(); ++i) {
        if (found[i].first != found[first].first)
            first = i;
        else
            noteMatch(found[i].second, kind, QString::number(found[i].first), found[first].second);
    }
}

ReturnResult ReturnRun::finish()
{
    finishing_ = true;
    const std::size_t before = result_.warnings.size();
    noteRepeats(foundPayments_, ItemKind::Payment);
    noteRepeats(foundTransfers_, ItemKind::Transfer);
    if (result_.warnings.size() != before)
        std::stable_sort(result_.warnings.begin(), result_.warnings.end(),
                         [](const ReturnWarning& a, const ReturnWarning& b) { return a.line < b.line; });
    return std::move(result_);
}

const QString& ReturnRun::code(const RecordLine& line, int pos, std::optional<std::int64_t> bank)
{
    const std::string_view trimmed = trimBlanks(line.raw(pos, 2));
    std::uint16_t key = 0;
    for (char c : trimmed)
        key = static_cast<std::uint16_t>(key * 256 + static_cast<unsigned char>(c));
    if (!trimmed.empty()) {
        const auto codeCharacter = [](char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z'); };
        if (trimmed.size() != 2 || !codeCharacter(trimmed[0]) || !codeCharacter(trimmed[1]))
            line.fail(QStringLiteral("o código de ocorrência '%1' (posições %2 a %3) não é um código do banco (duas "
                                     "letras maiúsculas ou algarismos); o registro não pode ser lido e o arquivo não "
                                     "foi processado. Confira o arquivo com o banco.")
                          .arg(decodeText(line.raw(pos, 2)))
                          .arg(pos)
                          .arg(pos + 1));
        if (bank && std::none_of(checkedCodes_.begin(), checkedCodes_.end(),
                                 [&](const auto& c) { return c.first == *bank && c.second == key; })) {
            checkedCodes_.emplace_back(*bank, key);
            std::optional<bool> known;
            try {
                known = lookup_.occurrenceKnown(*bank, decodeText(trimmed));
            } catch (const std::exception&) {
                // The table could not be read: the codes go unchecked, as for a
                // bank without a table.
            }
            if (known && !*known)
                warn(line, QStringLiteral("o código de ocorrência '%1' (posições %2 a %3) não está na tabela de "
                                          "ocorrências do banco %4; confira os registros com esse código antes de "
                                          "processar.")
                               .arg(decodeText(trimmed))
                               .arg(pos)
                               .arg(pos + 1)
                               .arg(*bank, 3, 10, QLatin1Char('0')));
        }
    }
    if (const QString* shared = sharedText(trimmed))
        return *shared;
    for (const auto& [k, text] : codeTexts_)
        if (k == key)
            return text;
    codeTexts_.emplace_back(key, trimmed.empty() ? QStringLiteral("") : decodeText(trimmed));
    return codeTexts_.back().second;
}

void ReturnRun::lookupFailed(const RecordLine& line, const QString& key, const std::exception& error)
{
    const auto* own = dynamic_cast<const Exception*>(&error);
    const QString reason = own ? own->Message() : QString::fromUtf8(error.what());
    warn(line, QStringLiteral("não foi possível localizar o pagamento %1 (%2); o registro não foi "
                              "considerado.")
                   .arg(key, reason));
}

void ReturnRun::notFound(const RecordLine& line, ItemKind kind, QStringView key)
{
    static const QString rest =
        QStringLiteral(" não está entre os pagamentos deste sistema ainda sem retorno; o registro não foi considerado.");
    const QString kindText = kindName(kind);
    warn(line.number(), {kindText, u" ", key, rest});
}

void ReturnRun::badPaymentNumber(const RecordLine& line, const QString& shown, bool tooLong)
{
    if (shown.isEmpty())
        warn(line, QStringLiteral("o registro não traz o número do pagamento; o registro não foi considerado."));
    else if (tooLong)
        warn(line, QStringLiteral("o número do pagamento '%1' é longo demais para um número de pagamento; "
                                  "o registro não foi considerado.")
                       .arg(shown));
    else
        warn(line, QStringLiteral("o número do pagamento '%1' não é um número; o registro não foi "
                                  "considerado.")
                       .arg(shown));
}

void ReturnRun::strayLine(const RecordLine& line, std::string_view recordType)
{
    warn(line, QStringLiteral("registro do tipo '%1', que este leiaute não tem entre o header e o trailer; "
                              "a linha não foi considerada.")
                   .arg(decodeText(recordType)));
}

std::optional<PaymentItem> ReturnRun::paymentItem(const RecordLine& line, std::int64_t key)
{
    std::optional<PaymentItem> item;
    try {
        item = lookup_.paymentItem(key);
    } catch (const std::exception& error) {
        lookupFailed(line, QString::number(key), error);
        return std::nullopt;
    }
    if (item) {
        // One entry per record at most: reserved once, not grown record by record.
        if (foundPayments_.empty())
            foundPayments_.reserve(static_cast<std::size_t>(file_.lineCount()));
        foundPayments_.add(key, line.number());
    } else {
        QChar digits[20];
        notFound(line, ItemKind::Payment, QStringView(digits, writeDecimal(key, digits)));
    }
    return item;
}

bool ReturnRun::transferItem(const RecordLine& line, std::int64_t key)
{
    bool found = false;
    try {
        found = lookup_.transferItem(key);
    } catch (const std::exception& error) {
        lookupFailed(line, QString::number(key), error);
        return false;
    }
    if (found) {
        if (foundTransfers_.empty())
            foundTransfers_.reserve(static_cast<std::size_t>(file_.lineCount()));
        foundTransfers_.add(key, line.number());
    } else {
        QChar digits[20];
        notFound(line, ItemKind::Transfer, QStringView(digits, writeDecimal(key, digits)));
    }
    return found;
}

std::optional<std::int64_t> ReturnRun::modalityByTrackingCode(const RecordLine& line, const QString& code)
{
    std::optional<std::int64_t> modality;
    try {
        modality = lookup_.modalityByTrackingCode(code);
    } catch (const std::exception& error) {
        lookupFailed(line, code, error);
        return std::nullopt;
    }
    if (modality)
        noteMatch(line.number(), ItemKind::Modality, code, seenCodes_.try_emplace(code, line.number()).first->second);
    else
        notFound(line, ItemKind::Modality, code);
    return modality;
}

std::optional<std::int64_t> ReturnRun::paymentItemOfModality(const RecordLine& line, std::int64_t modality)
{
    try {
        return lookup_.paymentItemOfModality(modality);
    } catch (const std::exception& error) {
        lookupFailed(line, QString::number(modality), error);
        return std::nullopt;
    }
}

void ReturnRun::addRow(ReturnRow&& row)
{
    if (sink_)
        sink_->add(std::move(row));
    else
        result_.rows.push_back(std::move(row));
}

void applyOutcome(ReturnRow& row, Outcome outcome, const std::optional<QDate>& paymentDate,
                  bool writesAgendamento)
{
    switch (outcome) {
    case Outcome::None:
        return;
    case Outcome::Paid:
        row.situacao = QStringLiteral("OK");
        row.dataPagamento = paymentDate;
        if (writesAgendamento)
            row.agendamento = 0;
        return;
    case Outcome::Scheduled:
        row.situacao = QStringLiteral("OK");
        row.dataPagamento = paymentDate;
        row.agendamento = 1;
        return;
    case Outcome::Rejected:
        row.situacao = QStringLiteral("REJEITADO");
        row.dataPagamento.reset();
        if (writesAgendamento)
            row.agendamento = 0;
        return;
    }
}

bool hasCode(const OccurrenceCodes& codes, const char* code)
{
    for (const QString& c : codes)
        if (c == QLatin1String(code))
            return true;
    return false;
}

void requireLines(const ReturnFile& file)
{
    if (file.lineCount() == 0)
        throw ReturnFileError(QStringLiteral("O arquivo de retorno \"%1\" está vazio.").arg(file.name()));
}

void requireLineLength(const ReturnFile& file, int length)
{
    const int common = file.commonLength();
    if (common == length)
        return;
    // Lines that lost their trailing blanks differ in length; a file whose
    // lines all have one other length is of another layout.
    if (common >= 0 || file.line(0).length() > length)
        throw ReturnFileError(QStringLiteral("O arquivo de retorno \"%1\" não é deste leiaute: a linha 1 "
                                             "tem %2 posições e o leiaute, %3.")
                                  .arg(file.name())
                                  .arg(file.line(0).length())
                                  .arg(length),
                              1);
    for (int i = 1; i < file.lineCount(); ++i) {
        const RecordLine line = file.line(i);
        if (line.length() <= length)
            continue;
        const bool beyondAscii = std::any_of(line.bytes().begin(), line.bytes().end(),
                                             [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
        line.fail(QStringLiteral("a linha tem %1 posições e o leiaute, %2; o arquivo foi alterado%3.")
                      .arg(line.length())
                      .arg(length)
                      .arg(beyondAscii ? QStringLiteral(", ou não está gravado em Windows-1252 (em UTF-8 "
                                                        "uma letra acentuada ocupa duas posições)")
                                       : QString()));
    }
}

bool outcomeFieldLost(ReturnRun& run, const RecordLine& line, int givenLength, int pos, int width, const QString& what)
{
    if (givenLength >= pos + width - 1)
        return false;
    run.warn(line, QStringLiteral("%1 (posições %2 a %3) se perdeu com o fim da linha; o registro fica sem situação.")
                       .arg(what)
                       .arg(pos)
                       .arg(pos + width - 1));
    return true;
}

RecordLine padShortLine(ReturnRun& run, const RecordLine& line, int length, std::string& room)
{
    run.warn(line, QStringLiteral("a linha tem %1 posições e o leiaute, %2; foi lida completada com brancos "
                                  "(há transmissões que cortam os brancos do fim). Confira o registro se "
                                  "faltar algum dado.")
                       .arg(line.length())
                       .arg(length));
    room.assign(line.bytes());
    room.resize(static_cast<std::size_t>(length), ' ');
    return RecordLine(room, line.number());
}

void requireTrailer(const ReturnFile& file, int pos, char type)
{
    requireLines(file);
    const RecordLine last = file.line(file.lineCount() - 1);
    const std::string_view kind = last.piece(pos, 1);
    if (kind.size() != 1 || kind[0] != type)
        throw ReturnFileError(QStringLiteral("O arquivo de retorno \"%1\" está incompleto: a última linha "
                                             "(%2) não é o registro final do arquivo.")
                                  .arg(file.name())
                                  .arg(last.number()),
                              last.number());
}

} // namespace torka::returns
