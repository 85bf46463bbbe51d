#include "finance/return_files/ReturnDataset.h"

#include "platform/db/Field.h"
#include "platform/db/MemoryDataset.h"
#include "platform/values/DateTime.h"

namespace torka::returns {

namespace {

db::FieldType fieldType(ColumnKind kind)
{
    switch (kind) {
    case ColumnKind::Number: return db::FieldType::Integer;
    case ColumnKind::Text: return db::FieldType::String;
    case ColumnKind::Amount: return db::FieldType::Currency;
    case ColumnKind::Date: return db::FieldType::Date;
    }
    return db::FieldType::Unknown;
}

Variant number(const std::optional<std::int64_t>& v)
{
    return v ? Variant(*v) : Variant();
}

Variant text(const QString& v)
{
    return v.isNull() ? Variant() : Variant(v);
}

Variant date(const std::optional<QDate>& v)
{
    return v ? Variant(DateTime::fromQDate(*v)) : Variant();
}

// The date of a date column (nullptr for another column).
const std::optional<QDate>* dateOf(const ReturnRow& row, Column column)
{
    switch (column) {
    case Column::DATA_VENCIMENTO: return &row.dataVencimento;
    case Column::DATA_PAGAMENTO: return &row.dataPagamento;
    default: return nullptr;
    }
}

// The text of a text column (nullptr for another column).
const QString* textOf(const ReturnRow& row, Column column)
{
    switch (column) {
    case Column::SITUACAO: return &row.situacao;
    case Column::CGC: return &row.cgc;
    case Column::FORNECEDOR: return &row.fornecedor;
    case Column::AGENCIA: return &row.agencia;
    case Column::DIGITO_AGENCIA: return &row.digitoAgencia;
    case Column::DIGITO_CONTA_CORRENTE: return &row.digitoContaCorrente;
    case Column::CAMPO_TOTAL: return &row.campoTotal;
    case Column::NUMERO_PAGAMENTO: return &row.numeroPagamento;
    case Column::IR1: return &row.ir[0];
    case Column::IR2: return &row.ir[1];
    case Column::IR3: return &row.ir[2];
    case Column::IR4: return &row.ir[3];
    case Column::IR5: return &row.ir[4];
    case Column::NUMERO_TITULO: return &row.numeroTitulo;
    case Column::TIPO: return &row.tipo;
    default: return nullptr;
    }
}

Variant value(const ReturnRow& row, Column column)
{
    switch (column) {
    case Column::ID: return Variant(row.id);
    case Column::SITUACAO: return text(row.situacao);
    case Column::CGC: return text(row.cgc);
    case Column::FORNECEDOR: return text(row.fornecedor);
    case Column::BANCO: return number(row.banco);
    case Column::AGENCIA: return text(row.agencia);
    case Column::DIGITO_AGENCIA: return text(row.digitoAgencia);
    case Column::CONTA_CORRENTE: return number(row.contaCorrente);
    case Column::DIGITO_CONTA_CORRENTE: return text(row.digitoContaCorrente);
    case Column::CAMPO_TOTAL: return text(row.campoTotal);
    case Column::NUMERO_PAGAMENTO: return text(row.numeroPagamento);
    case Column::VALOR_DOCUMENTO: return row.valorDocumento ? Variant(*row.valorDocumento) : Variant();
    case Column::VALOR_PAGAMENTO: return row.valorPagamento ? Variant(*row.valorPagamento) : Variant();
    case Column::TIPO_DOCUMENTO: return number(row.tipoDocumento);
    case Column::FORMA_PAGAMENTO: return number(row.formaPagamento);
    case Column::DATA_VENCIMENTO: return date(row.dataVencimento);
    case Column::DATA_PAGAMENTO: return date(row.dataPagamento);
    case Column::IR1: return text(row.ir[0]);
    case Column::IR2: return text(row.ir[1]);
    case Column::IR3: return text(row.ir[2]);
    case Column::IR4: return text(row.ir[3]);
    case Column::IR5: return text(row.ir[4]);
    case Column::NUMERO_TITULO: return text(row.numeroTitulo);
    case Column::TIPO: return text(row.tipo);
    case Column::CODIGO_BANCO: return number(row.codigoBanco);
    case Column::ID_TITULO_PAGAR_MODALIDADE: return number(row.idTituloPagarModalidade);
    case Column::PROCESSAR: return number(row.processar);
    case Column::AGENDAMENTO: return number(row.agendamento);
    }
    return {};
}

// Whether the value the row before left in a date column is already this row's date: a
// return's dates repeat from row to row, and a date made from its parts costs a few calendar
// conversions. A date's value is its day counted from 30/12/1899.
bool keepsDate(const Variant& before, const std::optional<QDate>* date)
{
    static const qint64 dayZero = QDate(1899, 12, 30).toJulianDay();
    return date && *date && before.type() == VarType::DateTime &&
           before.AsDateTime().days() == static_cast<double>((*date)->toJulianDay() - dayZero);
}

} // namespace

void declareReturnFields(db::MemoryDataset& dataset)
{
    for (const ColumnInfo& c : returnColumns())
        dataset.AddField(QString::fromLatin1(c.name), fieldType(c.kind), c.kind == ColumnKind::Text ? c.width : 0);
}

void returnRowValues(const ReturnRow& row, std::vector<Variant>& values)
{
    const auto& columns = returnColumns();
    values.resize(columns.size());
    auto value = values.begin();
    for (const ColumnInfo& c : columns) {
        const QString* t = c.kind == ColumnKind::Text ? textOf(row, c.column) : nullptr;
        if (c.kind == ColumnKind::Date && keepsDate(*value, dateOf(row, c.column))) {
            ++value;
            continue;
        }
        if (!t) {
            Variant v = returns::value(row, c.column);
            if (c.kind == ColumnKind::Text && v.type() == VarType::String && v.AsString().size() > c.width)
                v = Variant(v.AsString().left(c.width));
            *value++ = std::move(v);
            continue;
        }
        // The list's rule for a text longer than its column; the reader's texts already fit.
        *value++ = t->isNull() ? Variant() : t->size() > c.width ? Variant(t->left(c.width)) : Variant(*t);
    }
}

void fillReturnDataset(db::MemoryDataset& dataset, const std::vector<ReturnRow>& rows)
{
    dataset.Close();
    dataset.Open();
    for (const ReturnRow& row : rows) {
        dataset.Append();
        for (const ColumnInfo& c : returnColumns())
            dataset.SetFieldValues(QString::fromLatin1(c.name), value(row, c.column));
        dataset.Post();
    }
    dataset.First();
}

} // namespace torka::returns
