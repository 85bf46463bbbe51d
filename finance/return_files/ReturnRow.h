// One row of the host's return list: the outcome of one payment of a bank's
// return file, with the columns, types and widths of the host's list `Q_Retorno`.
//
// Text columns hold at most their width (a longer value is cut when it is set);
// a null text is a column the reader left unset, an empty text one it set empty.
// Number columns are whole numbers; amounts are Currency; dates are calendar dates.
#pragma once

#include "platform/values/Currency.h"

#include <QDate>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>

namespace torka::returns {

// Columns of `Q_Retorno`, in the order of the host's select.
enum class Column {
    ID, SITUACAO, CGC, FORNECEDOR, BANCO, AGENCIA, DIGITO_AGENCIA, CONTA_CORRENTE,
    DIGITO_CONTA_CORRENTE, CAMPO_TOTAL, NUMERO_PAGAMENTO, VALOR_DOCUMENTO, VALOR_PAGAMENTO,
    TIPO_DOCUMENTO, FORMA_PAGAMENTO, DATA_VENCIMENTO, DATA_PAGAMENTO, IR1, IR2, IR3, IR4, IR5,
    NUMERO_TITULO, TIPO, CODIGO_BANCO, ID_TITULO_PAGAR_MODALIDADE, PROCESSAR, AGENDAMENTO
};

enum class ColumnKind { Number, Text, Amount, Date };

struct ColumnInfo {
    Column column;
    const char* name;
    ColumnKind kind;
    int width;  // text columns only
};

// The column table of `Q_Retorno` (28 entries, in select order).
const std::array<ColumnInfo, 28>& returnColumns();

inline constexpr const char* kSituacaoOk = "OK";
inline constexpr const char* kSituacaoRejeitado = "REJEITADO";

struct ReturnRow {
    std::int64_t id = 0;
    QString situacao;
    QString cgc;
    QString fornecedor;
    std::optional<std::int64_t> banco;
    QString agencia;
    QString digitoAgencia;
    std::optional<std::int64_t> contaCorrente;
    QString digitoContaCorrente;
    QString campoTotal;
    QString numeroPagamento;
    std::optional<Currency> valorDocumento;
    std::optional<Currency> valorPagamento;
    std::optional<std::int64_t> tipoDocumento;
    std::optional<std::int64_t> formaPagamento;
    std::optional<QDate> dataVencimento;
    std::optional<QDate> dataPagamento;
    std::array<QString, 5> ir;
    QString numeroTitulo;
    QString tipo;
    std::optional<std::int64_t> codigoBanco;
    std::optional<std::int64_t> idTituloPagarModalidade;
    std::optional<std::int64_t> processar;
    std::optional<std::int64_t> agendamento;

    // Line of the return file the row was read from (not a column of the list).
    int line = 0;
};

// Calls visit(column, value) for each column of the row, in column order, with the
// member that holds it: the one place that says which member is which column.
template <typename Visit>
void visitColumns(const ReturnRow& row, Visit&& visit)
{
    visit(Column::ID, row.id);
    visit(Column::SITUACAO, row.situacao);
    visit(Column::CGC, row.cgc);
    visit(Column::FORNECEDOR, row.fornecedor);
    visit(Column::BANCO, row.banco);
    visit(Column::AGENCIA, row.agencia);
    visit(Column::DIGITO_AGENCIA, row.digitoAgencia);
    visit(Column::CONTA_CORRENTE, row.contaCorrente);
    visit(Column::DIGITO_CONTA_CORRENTE, row.digitoContaCorrente);
    visit(Column::CAMPO_TOTAL, row.campoTotal);
    visit(Column::NUMERO_PAGAMENTO, row.numeroPagamento);
    visit(Column::VALOR_DOCUMENTO, row.valorDocumento);
    visit(Column::VALOR_PAGAMENTO, row.valorPagamento);
    visit(Column::TIPO_DOCUMENTO, row.tipoDocumento);
    visit(Column::FORMA_PAGAMENTO, row.formaPagamento);
    visit(Column::DATA_VENCIMENTO, row.dataVencimento);
    visit(Column::DATA_PAGAMENTO, row.dataPagamento);
    visit(Column::IR1, row.ir[0]);
    visit(Column::IR2, row.ir[1]);
    visit(Column::IR3, row.ir[2]);
    visit(Column::IR4, row.ir[3]);
    visit(Column::IR5, row.ir[4]);
    visit(Column::NUMERO_TITULO, row.numeroTitulo);
    visit(Column::TIPO, row.tipo);
    visit(Column::CODIGO_BANCO, row.codigoBanco);
    visit(Column::ID_TITULO_PAGAR_MODALIDADE, row.idTituloPagarModalidade);
    visit(Column::PROCESSAR, row.processar);
    visit(Column::AGENDAMENTO, row.agendamento);
}

// Sets a text column, cut to the column's width.
void setText(QString& target, const QString& value, Column column);
void setText(QString& target, QString&& value, Column column);
// The width of a text column.
int columnWidth(Column column);

// The display keys of `CAMPO_TOTAL`, built from the row's values as read back:
// numbers lose their leading zeros and empty parts stay empty.
QString accountKey(const ReturnRow& row);   // BANCO/AGENCIA-DIGITO/CONTA-DIGITO
QString barCodeKey(const ReturnRow& row);   // BANCO/FORNECEDOR
// The same keys written into `out`, which has room for the column's 51
// characters; they give the length written.
qsizetype writeAccountKey(const ReturnRow& row, QChar* out);
qsizetype writeBarCodeKey(const ReturnRow& row, QChar* out);
// A whole number in decimal, as QString::number writes it.
QString decimalText(std::int64_t value);

} // namespace torka::returns
