#include "host/ReturnListModel.h"

#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/values/DateTime.h"
#include "platform/values/ListCell.h"
#include "platform/values/Variant.h"

#include <QDate>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <iterator>

namespace torka::host {

namespace {

struct ColumnTitle {
    const char* field;
    const char* title;
};
constexpr ColumnTitle kTitles[] = {
    {"ID", "Nº"},
    {"SITUACAO", "Situação"},
    {"CGC", "CNPJ/CPF"},
    {"FORNECEDOR", "Favorecido"},
    {"BANCO", "Banco"},
    {"AGENCIA", "Agência"},
    {"DIGITO_AGENCIA", "Díg. Agência"},
    {"CONTA_CORRENTE", "Conta Corrente"},
    {"DIGITO_CONTA_CORRENTE", "Díg. Conta"},
    {"CAMPO_TOTAL", "Banco/Agência/Conta"},
    {"NUMERO_PAGAMENTO", "Nº Pagamento"},
    {"VALOR_DOCUMENTO", "Valor Documento"},
    {"VALOR_PAGAMENTO", "Valor Pago"},
    {"TIPO_DOCUMENTO", "Tipo Documento"},
    {"FORMA_PAGAMENTO", "Forma Pagamento"},
    {"DATA_VENCIMENTO", "Vencimento"},
    {"DATA_PAGAMENTO", "Data Pagamento"},
    {"IR1", "Ocorrência 1"},
    {"IR2", "Ocorrência 2"},
    {"IR3", "Ocorrência 3"},
    {"IR4", "Ocorrência 4"},
    {"IR5", "Ocorrência 5"},
    {"NUMERO_TITULO", "Título"},
    {"TIPO", "Tipo Item"},
    {"CODIGO_BANCO", "Banco Retorno"},
    {"ID_TITULO_PAGAR_MODALIDADE", "Modalidade"},
    {"PROCESSAR", "Processar"},
    {"AGENDAMENTO", "Agendamento"},
};

// "dd/MM/yyyy" laid out digit by digit into out's ten characters (Qt's formatting reads
// its pattern again at every call, and the job lists a few dates a row); false for a date
// outside years 1 to 9999, which Qt formats.
template <typename Char>
bool writeDate(const QDate& date, Char* out)
{
    int year = 0, month = 0, day = 0;
    if (date.isValid())
        date.getDate(&year, &month, &day);
    if (year < 1 || year > 9999)
        return false;
    const auto digit = [](int n) { return static_cast<Char>('0' + n % 10); };
    const Char text[10] = {digit(day / 10), digit(day),     Char('/'),       digit(month / 10), digit(month),
                           Char('/'),       digit(year / 1000), digit(year / 100), digit(year / 10), digit(year)};
    std::copy(text, text + 10, out);
    return true;
}

QString dateText(const QDate& date)
{
    char16_t text[10];
    if (!writeDate(date, text))
        return date.toString(QStringLiteral("dd/MM/yyyy"));
    return QString(reinterpret_cast<const QChar*>(text), 10);
}

char* writeNumber(char* out, std::int64_t number)
{
    if (number >= 0 && number < 10) {
        *out = char('0' + number);
        return out + 1;
    }
    return std::to_chars(out, out + 20, number).ptr;
}

// An amount in cents with two decimals and the comma; the most it writes is 23 bytes.
char* writeAmount(char* out, std::int64_t cents)
{
    const std::int64_t whole = cents / 100;
    const int rest = static_cast<int>(std::abs(cents % 100));
    if (cents < 0 && whole == 0)
        *out++ = '-';
    out = writeNumber(out, whole);
    *out++ = ',';
    *out++ = char('0' + rest / 10);
    *out++ = char('0' + rest % 10);
    return out;
}

#if defined(__SSE2__)
// Eight characters (or four, the others nought) of a text, printed to out's eight (or four)
// bytes with their control characters as blanks; false when one of them is not plain.
template <int Count>
inline bool writePlainBlock(__m128i c, char* out)
{
    const __m128i beyondAscii = _mm_set1_epi16(static_cast<short>(0xFF80)), blank = _mm_set1_epi16(0x20),
                  del = _mm_set1_epi16(0x7F), separator = _mm_set1_epi16(';'), quote = _mm_set1_epi16('"'),
                  zero = _mm_setzero_si128();
    const __m128i quoted = _mm_or_si128(_mm_cmpeq_epi16(c, separator), _mm_cmpeq_epi16(c, quote));
    const __m128i ascii = _mm_cmpeq_epi16(_mm_and_si128(c, beyondAscii), zero);
    if (_mm_movemask_epi8(quoted) != 0 || _mm_movemask_epi8(ascii) != 0xFFFF)
        return false;
    const __m128i control = _mm_or_si128(_mm_cmplt_epi16(c, blank), _mm_cmpeq_epi16(c, del));
    c = _mm_or_si128(_mm_andnot_si128(control, c), _mm_and_si128(control, blank));
    const __m128i bytes = _mm_packus_epi16(c, c);
    if constexpr (Count == 8) {
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out), bytes);
    } else {
        const int four = _mm_cvtsi128_si32(bytes);
        std::memcpy(out, &four, 4);
    }
    return true;
}
#endif

// A text of the list that prints as it stands but for its control characters: ASCII
// without the separator or a quote, written to out's `size` bytes. False for any other
// (out then holds a part of it). Eight characters at a time where the processor has the
// instructions, the last eight (or four) of a text read again where its length is not a
// multiple: a character printed twice prints the same.
bool writePlainText(const char16_t* in, std::size_t size, char* out)
{
#if defined(__SSE2__)
    const auto load8 = [in](std::size_t at) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + at)); };
    const auto load4 = [in](std::size_t at) { return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(in + at)); };
    if (size >= 8) {
        std::size_t i = 0;
        for (; i + 8 <= size; i += 8)
            if (!writePlainBlock<8>(load8(i), out + i))
                return false;
        return i == size || writePlainBlock<8>(load8(size - 8), out + size - 8);
    }
    if (size >= 4)
        return writePlainBlock<4>(load4(0), out) && writePlainBlock<4>(load4(size - 4), out + size - 4);
#endif
    for (std::size_t i = 0; i < size; ++i) {
        const char16_t u = in[i];
        if (u >= 0x80 || u == u';' || u == u'"')
            return false;
        out[i] = u < 0x20 || u == 0x7F ? ' ' : char(u);
    }
    return true;
}

// Any other text as PrintedListCell prints it, in UTF-8: at most six bytes a character
// and six more (the quotes around it, each doubled quote), as WriteRow reckons.
char* writeListCell(char* out, const QString& text)
{
    const QByteArray printed = PrintedListCell(text).toUtf8();
    std::memcpy(out, printed.constData(), std::size_t(printed.size()));
    return out + printed.size();
}

// The most a cell that is not a text prints: a number's 20 characters, an amount's 23, a
// date laid out by Qt outside the years of four digits.
constexpr std::size_t kCellBound = 32;

// The most a cell prints, with the separator after it.
std::size_t cellBound(const library::ReturnCell& cell)
{
    return (cell.kind == library::ReturnCell::Text ? 6 * std::size_t(cell.size) + 6 : kCellBound) + 1;
}

} // namespace

std::size_t PrintedReturnCells::RowBound(const library::ReturnCell* cells, int count)
{
    std::size_t bound = 1;
    for (int c = 0; c < count; ++c)
        bound += cellBound(cells[c]);
    return bound;
}

char* PrintedReturnCells::WriteRow(char* out, std::size_t room, const library::ReturnCell* cells, int count)
{
    using library::ReturnCell;
    const char* const limit = out + room;
    for (int c = 0; c < count; ++c) {
        const ReturnCell& cell = cells[c];
        if (std::size_t(limit - out) < cellBound(cell) + 1)  // and the line's end
            return nullptr;
        if (c > 0)
            *out++ = ';';
        switch (cell.kind) {
        case ReturnCell::Null:
            break;
        case ReturnCell::Number:
            out = writeNumber(out, cell.value);
            break;
        case ReturnCell::Amount:
            out = writeAmount(out, cell.value);
            break;
        case ReturnCell::Date:
            if (const char* text = dateText(double(cell.value))) {
                std::memcpy(out, text, 10);
                out += 10;
            } else {
                out = writeListCell(out, ReturnListText(db::FieldType::Date, Variant(DateTime(double(cell.value)))));
            }
            break;
        case ReturnCell::Text: {
            const auto size = std::size_t(cell.size);
            if (writePlainText(cell.text, size, out))
                out += size;
            else
                out = writeListCell(out, QString::fromRawData(reinterpret_cast<const QChar*>(cell.text), cell.size));
            break;
        }
        }
    }
    if (out == limit)
        return nullptr;
    *out++ = '\n';
    return out;
}

const char* PrintedReturnCells::dateText(double days)
{
    for (const LastDate& last : dates_)
        if (last.held && last.days == days)
            return last.text;
    LastDate& next = dates_[nextDate_];
    if (!writeDate(DateTime(days).toQDate(), next.text))
        return nullptr;
    next.days = days;
    next.held = true;
    nextDate_ = (nextDate_ + 1) % int(std::size(dates_));
    return next.text;
}

QString ReturnListTitle(const QString& field)
{
    for (const ColumnTitle& t : kTitles)
        if (field.compare(QLatin1String(t.field), Qt::CaseInsensitive) == 0)
            return QString::fromUtf8(t.title);
    return field;
}

QString ReturnListText(db::FieldType type, const Variant& value)
{
    if (value.isNull())
        return {};
    switch (type) {
    case db::FieldType::Integer:
        return QString::number(value.AsInt64());
    case db::FieldType::Currency: {
        char text[24];
        const char* end = writeAmount(text, value.AsCurrency().cents());
        return QString::fromLatin1(text, end - text);
    }
    case db::FieldType::Date:
        return dateText(value.AsDateTime().toQDate());
    default:
        return value.AsString();
    }
}

ReturnListModel::ReturnListModel(db::Dataset& dataset, QObject* parent)
    : QAbstractTableModel(parent), dataset_(dataset)
{
}

int ReturnListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() || !dataset_.Active() ? 0 : dataset_.FetchedCount();
}

int ReturnListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : dataset_.FieldCount();
}

QVariant ReturnListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount())
        return {};
    const db::FieldType type = dataset_.Fields(index.column()).DataType();
    if (role == Qt::DisplayRole)
        return ReturnListText(type, dataset_.RowValue(index.row(), index.column()));
    if (role == Qt::TextAlignmentRole && type != db::FieldType::String)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

QVariant ReturnListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return ReturnListTitle(dataset_.Fields(section).FieldName());
    if (role == Qt::ToolTipRole)
        return dataset_.Fields(section).FieldName();
    return QAbstractTableModel::headerData(section, orientation, role);
}

void ReturnListModel::Refresh()
{
    beginResetModel();
    endResetModel();
}

QString ReturnListModel::Text(int row, const QString& field) const
{
    const db::Field* f = dataset_.FindField(field);
    if (!f || row < 0 || row >= rowCount())
        return {};
    return ReturnListText(f->DataType(), dataset_.RowValue(row, f->Index()));
}

} // namespace torka::host

#include "moc_ReturnListModel.cpp"
