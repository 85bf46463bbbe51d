#include "finance/return_files/ReturnRow.h"

#include <cstdio>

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

void setText(QString& target, const QString& value, Column column)
{
    static const auto& columns = returnColumns();
    const int width = columns[static_cast<std::size_t>(column)].width;
    if (value.size() > width)
        target = value.left(width);
    else
        target = value;
}

namespace {
void appendNumber(QString& out, const std::optional<std::int64_t>& value)
{
    if (!value)
        return;
    char digits[24];
    char* end = digits + sizeof digits;
    char* p = end;
    std::uint64_t v = *value < 0 ? 0 - static_cast<std::uint64_t>(*value) : static_cast<std::uint64_t>(*value);
    do {
        *--p = static_cast<char>('0' + v % 10);
        v /= 10;
    } while (v);
    if (*value < 0)
        *--p = '-';
    out.append(QLatin1String(p, static_cast<qsizetype>(end - p)));
}

constexpr int kCampoTotalWidth = 51;
} // namespace

QString accountKey(const ReturnRow& row)
{
    QString key;
    key.reserve(kCampoTotalWidth + 16);
    appendNumber(key, row.banco);
    key.append(u'/').append(row.agencia).append(u'-').append(row.digitoAgencia).append(u'/');
    appendNumber(key, row.contaCorrente);
    key.append(u'-').append(row.digitoContaCorrente);
    if (key.size() > kCampoTotalWidth)
        key.truncate(kCampoTotalWidth);
    return key;
}

QString barCodeKey(const ReturnRow& row)
{
    QString key;
    key.reserve(kCampoTotalWidth + 16);
    appendNumber(key, row.banco);
    key.append(u'/').append(row.fornecedor);
    if (key.size() > kCampoTotalWidth)
        key.truncate(kCampoTotalWidth);
    return key;
}

} // namespace torka::returns
