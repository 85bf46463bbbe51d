#include "finance/payment_files/PaymentLog.h"

#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/db/Query.h"

namespace torka::payments {

namespace {

// The log's statement: the batch's rows, title and supplier outer-joined, in
// the order they were written.
const QString kSelectLog = QStringLiteral(
    "SELECT L.SEQUENCIAL_TITULO_PAGAR, T.NUMERO_TITULO, L.CODIGO_FORNECEDOR, F.RAZAO_SOCIAL, L.OBSERVACAO "
    "  FROM TORKA_FIN.LOG_REMESSA_PAGFOR L "
    "  LEFT JOIN TORKA_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = L.SEQUENCIAL_TITULO_PAGAR "
    "  LEFT JOIN TORKA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR "
    " WHERE L.SEQUENCIAL_PAGAMENTO = :SEQUENCIAL_PAGAMENTO");

} // namespace

const QString& logStatement() { return kSelectLog; }

std::vector<LogRow> logRows(db::Database& database, double sequencialPagamento)
{
    db::Query q(database.DatabaseName());
    q.SQL().SetText(kSelectLog);
    q.ParamByName(QStringLiteral("SEQUENCIAL_PAGAMENTO")).SetAsFloat(sequencialPagamento);
    q.Open();
    std::vector<LogRow> rows;
    for (; !q.Eof(); q.Next())
        rows.push_back({q.Fields(0).AsFloat(), q.Fields(1).AsString(), q.Fields(2).AsFloat(), q.Fields(3).AsString(),
                        q.Fields(4).AsString()});
    q.Close();
    return rows;
}

bool logHasRows(db::Database& database, double sequencialPagamento)
{
    db::Query q(database.DatabaseName());
    q.SQL().SetText(QStringLiteral("SELECT 1 FROM TORKA_FIN.LOG_REMESSA_PAGFOR "
                                   " WHERE SEQUENCIAL_PAGAMENTO = :SEQUENCIAL_PAGAMENTO AND ROWNUM = 1"));
    q.ParamByName(QStringLiteral("SEQUENCIAL_PAGAMENTO")).SetAsFloat(sequencialPagamento);
    q.Open();
    const bool found = !q.Eof();
    q.Close();
    return found;
}

void clearLog(db::Database& database, double sequencialPagamento)
{
    db::ParamList params;
    params.CreateParam(db::FieldType::Float, QStringLiteral("SEQUENCIAL_PAGAMENTO")).SetAsFloat(sequencialPagamento);
    database.Execute(QStringLiteral("DELETE FROM TORKA_FIN.LOG_REMESSA_PAGFOR "
                                    " WHERE SEQUENCIAL_PAGAMENTO = :SEQUENCIAL_PAGAMENTO"),
                     &params);
}

void PaymentLogWriter::add(double sequencialTitulo, double codigoFornecedor, const QString& mensagem)
{
    rows_.push_back({sequencialTitulo, codigoFornecedor, mensagem});
}

void PaymentLogWriter::flush(db::Database& database, double sequencialPagamento)
{
    if (rows_.empty())
        return;
    std::vector<Row> rows = std::move(rows_);
    rows_.clear();
    db::Query insert(database.DatabaseName());
    insert.SQL().SetText(QStringLiteral("INSERT INTO TORKA_FIN.LOG_REMESSA_PAGFOR"
                                        "(SEQUENCIAL_PAGAMENTO, SEQUENCIAL_TITULO_PAGAR, CODIGO_FORNECEDOR, OBSERVACAO) "
                                        "VALUES (:PAGAMENTO, :SEQUENCIAL, :CODIGO, :MENSAGEM)"));
    insert.Prepare();
    const bool own = !database.InTransaction();
    if (own)
        database.StartTransaction();
    try {
        for (const Row& row : rows) {
            insert.ParamByName(QStringLiteral("PAGAMENTO")).SetAsFloat(sequencialPagamento);
            insert.ParamByName(QStringLiteral("SEQUENCIAL")).SetAsFloat(row.sequencialTitulo);
            insert.ParamByName(QStringLiteral("CODIGO")).SetAsFloat(row.codigoFornecedor);
            insert.ParamByName(QStringLiteral("MENSAGEM")).SetAsString(row.mensagem);
            insert.ExecSQL();
        }
        if (own)
            database.Commit();
    } catch (...) {
        if (own)
            database.Rollback();
        throw;
    }
}

} // namespace torka::payments
