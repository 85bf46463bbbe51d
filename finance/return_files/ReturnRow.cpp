#include "finance/return_files/ReturnRow.h"
#include "finance/return_files/TextBlock.h"

#include <algorithm>
#include <cstring>

namespace torka::returns {

const std::array<ColumnInfo, 28>& returnColumns()
{
    using K = ColumnKind;
    static const std::array<ColumnInfo, 28> columns = {{
        {Column::ID, "ID", K::Number, 0},
        {Column::SITUACAO, "SITUACAO", K::Text, 26},
        {Column::CGC, "CGC", K::Text, 26},
        {Column::FORNECEDOR, "FORNECEDOR", K::Text, 26},
        {Column::BANCO, "BANCO", K::Number, 0},
        {Column::AGENCIA, "AGENCIA", K::Text, 26},
        {Column::DIGITO_AGENCIA, "DIGITO_AGENCIA", K::Text, 26},
        {Column::CONTA_CORRENTE, "CONTA_CORRENTE", K::Number, 0},
        {Column::DIGITO_CONTA_CORRENTE, "DIGITO_CONTA_CORRENTE", K::Text, 26},
        {Column::CAMPO_TOTAL, "CAMPO_TOTAL", K::Text, 51},
        {Column::NUMERO_PAGAMENTO, "NUMERO_PAGAMENTO", K::Text, 26},
        {Column::VALOR_DOCUMENTO, "VALOR_DOCUMENTO", K::Amount, 0},
        {Column::VALOR_PAGAMENTO, "VALOR_PAGAMENTO", K::Amount, 0},
        {Column::TIPO_DOCUMENTO, "TIPO_DOCUMENTO", K::Number, 0},
        {Column::FORMA_PAGAMENTO, "FORMA_PAGAMENTO", K::Number, 0},
        {Column::DATA_VENCIMENTO, "DATA_VENCIMENTO", K::Date, 0},
        {Column::DATA_PAGAMENTO, "DATA_PAGAMENTO", K::Date, 0},
        {Column::IR1, "IR1", K::Text, 26},
        {Column::IR2, "IR2", K::Text, 26},
        {Column::IR3, "IR3", K::Text, 26},
        {Column::IR4, "IR4", K::Text, 26},
        {Column::IR5, "IR5", K::Text, 26},
        {Column::NUMERO_TITULO, "NUMERO_TITULO", K::Text, 26},
        {Column::TIPO, "TIPO", K::Text, 1},
        {Column::CODIGO_BANCO, "CODIGO_BANCO", K::Number, 0},
        {Column::ID_TITULO_PAGAR_MODALIDADE, "ID_TITULO_PAGAR_MODALIDADE", K::Number, 0},
        {Column::PROCESSAR, "PROCESSAR", K::Number, 0},
        {Column::AGENDAMENTO, "AGENDAMENTO", K::Number, 0},
    }};
    return columns;
}

int columnWidth(Column column)
{
    static const auto& columns = returnColumns();
    return columns[static_cast<std::size_t>(column)].width;
}

void setText(QString& target, const QString& value, Column column)
{
    const int width = columnWidth(column);
    if (value.size() > width)
        target = value.left(width);
    else
        target = value;
}

void setText(QString& target, QString&& value, Column column)
{
    const int width = columnWidth(column);
    if (value.size() > width)
        value.truncate(width);
    target = std::move(value);
}

namespace {

// The decimal digits of a number, written backwards from the end of `digits`;
// gives where they begin.
char* writeNumber(char* end, std::int64_t value)
{
    char* p = end;
    std::uint64_t v = value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    do {
        *--p = static_cast<char>('0' + v % 10);
        v /= 10;
    } while (v);
    if (value < 0)
        *--p = '-';
    return p;
}

constexpr qsizetype kCampoTotalWidth = 51;

// Writes a key's parts one after the other, cut at the column's width.
class KeyWriter {
public:
    explicit KeyWriter(QChar* out) : out_(out) {}
    qsizetype size() const { return size_; }

    void text(const QString& text)
    {
        // Copied in place: the parts are a few characters, where a call to
        // memcpy costs more than the copy. Up to eight go as two words that
        // overlap (the first and the last four, or two), longer ones eight at
        // a time.
        const qsizetype n = std::min(text.size(), kCampoTotalWidth - size_);
        if (n <= 0)
            return;
        const char* from = reinterpret_cast<const char*>(text.constData());
        char* to = reinterpret_cast<char*>(out_ + size_);
        const auto copy = [&](std::size_t at, auto word) {
            std::memcpy(&word, from + at, sizeof word);
            std::memcpy(to + at, &word, sizeof word);
        };
        const auto bytes = static_cast<std::size_t>(n) * sizeof(QChar);
        if (n >= 4) {
            std::size_t at = 0;
            for (; at + 8 < bytes; at += 8)
                copy(at, std::uint64_t{});
            copy(bytes - 8, std::uint64_t{});
        } else if (n >= 2) {
            copy(0, std::uint32_t{});
            copy(bytes - 4, std::uint32_t{});
        } else {
            copy(0, std::uint16_t{});
        }
        size_ += n;
    }
    void character(char16_t c)
    {
        if (size_ < kCampoTotalWidth)
            out_[size_++] = QChar(c);
    }
    void number(const std::optional<std::int64_t>& value)
    {
        if (!value)
            return;
        if (size_ + 20 <= kCampoTotalWidth) {
            size_ += writeDecimal(*value, out_ + size_);
            return;
        }
        QChar digits[20];
        const qsizetype n = std::min(writeDecimal(*value, digits), kCampoTotalWidth - size_);
        std::memcpy(out_ + size_, digits, static_cast<std::size_t>(n) * sizeof(QChar));
        size_ += n;
    }

private:
    QChar* out_;
    qsizetype size_ = 0;
};

} // namespace

qsizetype writeAccountKey(const ReturnRow& row, QChar* out)
{
    KeyWriter key(out);
    key.number(row.banco);
    key.character(u'/');
    key.text(row.agencia);
    key.character(u'-');
    key.text(row.digitoAgencia);
    key.character(u'/');
    key.number(row.contaCorrente);
    key.character(u'-');
    key.text(row.digitoContaCorrente);
    return key.size();
}

qsizetype writeBarCodeKey(const ReturnRow& row, QChar* out)
{
    KeyWriter key(out);
    key.number(row.banco);
    key.character(u'/');
    key.text(row.fornecedor);
    return key.size();
}

QString accountKey(const ReturnRow& row)
{
    QChar key[kCampoTotalWidth];
    return QString(key, writeAccountKey(row, key));
}

QString barCodeKey(const ReturnRow& row)
{
    QChar key[kCampoTotalWidth];
    return QString(key, writeBarCodeKey(row, key));
}

QString decimalText(std::int64_t value)
{
    char digits[24];
    char* end = digits + sizeof digits;
    const char* begin = writeNumber(end, value);
    QString out(end - begin, Qt::Uninitialized);
    QChar* dst = out.data();
    for (const char* p = begin; p != end; ++p)
        *dst++ = QLatin1Char(*p);
    return out;
}

} // namespace torka::returns
