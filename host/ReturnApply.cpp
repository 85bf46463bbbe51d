#include "host/ReturnApply.h"

#include "platform/db/Database.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/values/DateTime.h"

#include <functional>

namespace torka::host {

namespace {

const QString kPago = QStringLiteral("OK");
const QString kRejeitado = QStringLiteral("REJEITADO");

QString Text(db::Dataset& rows, const char* column)
{
    const db::Field* field = rows.FindField(QLatin1String(column));
    return field ? field->AsString().trimmed() : QString();
}

double Number(db::Dataset& rows, const char* column)
{
    const db::Field* field = rows.FindField(QLatin1String(column));
    return field && !field->IsNull() ? field->AsFloat() : 0;
}

bool Scheduling(db::Dataset& rows, int modoRetorno)
{
    return modoRetorno == 1 || Number(rows, "AGENDAMENTO") == 1;
}

// Runs f on every row of the list, leaving it on its first row.
void EachRow(db::Dataset& rows, const std::function<void()>& f)
{
    if (!rows.Active())
        return;
    for (rows.First(); !rows.Eof(); rows.Next())
        f();
    rows.First();
}

// The payment item of the row: its own number as sent to the bank (the item's key), or the
// modality of the item the reader matched.
long long MarkItem(db::Database& database, db::Dataset& rows, const QString& retorno)
{
    bool numero = false;
    const double item = Text(rows, "NUMERO_PAGAMENTO").toDouble(&numero);
    db::Query update(database.DatabaseName());
    if (Text(rows, "TIPO") == QLatin1String("T")) {
        if (!numero)
            return 0;
        update.SQL().SetText(QStringLiteral(
            "UPDATE TORKA_FIN.ITEM_PAGAMENTO_TRANSFERENCIA SET RETORNO = :RETORNO "
            " WHERE ID_ITEM_PAGAMENTO_TRANSF = :ITEM AND RETORNO IS NULL"));
        update.ParamByName(QStringLiteral("RETORNO")).SetAsString(retorno);
        update.ParamByName(QStringLiteral("ITEM")).SetAsFloat(item);
        update.ExecSQL();
        return update.RowsAffected();
    }
    if (numero) {
        update.SQL().SetText(QStringLiteral(
            "UPDATE TORKA_FIN.ITEM_PAGAMENTO_ELETRONICO SET RETORNO = :RETORNO "
            " WHERE SEQUENCIAL_ITEM_PAGAMENTO = :ITEM AND RETORNO IS NULL"));
        update.ParamByName(QStringLiteral("RETORNO")).SetAsString(retorno);
        update.ParamByName(QStringLiteral("ITEM")).SetAsFloat(item);
        update.ExecSQL();
        if (update.RowsAffected() > 0)
            return update.RowsAffected();
    }
    const double modalidade = Number(rows, "ID_TITULO_PAGAR_MODALIDADE");
    if (modalidade <= 0)
        return 0;
    update.SQL().SetText(QStringLiteral(
        "UPDATE TORKA_FIN.ITEM_PAGAMENTO_ELETRONICO SET RETORNO = :RETORNO "
        " WHERE ID_TITULO_PAGAR_MODALIDADE = :MODALIDADE AND RETORNO IS NULL"));
    update.ParamByName(QStringLiteral("RETORNO")).SetAsString(retorno);
    update.ParamByName(QStringLiteral("MODALIDADE")).SetAsFloat(modalidade);
    update.ExecSQL();
    return update.RowsAffected();
}

// Settles the titles of the items the row just marked paid: the payment date and the amount
// the bank gives (the document's amount when it gives none); a title settled already stays.
long long SettleTitles(db::Database& database, db::Dataset& rows)
{
    bool numero = false;
    const double item = Text(rows, "NUMERO_PAGAMENTO").toDouble(&numero);
    const double modalidade = Number(rows, "ID_TITULO_PAGAR_MODALIDADE");
    double valor = Number(rows, "VALOR_PAGAMENTO");
    if (valor <= 0)
        valor = Number(rows, "VALOR_DOCUMENTO");
    const db::Field* data = rows.FindField(QStringLiteral("DATA_PAGAMENTO"));
    db::Query update(database.DatabaseName());
    update.SQL().SetText(QStringLiteral(
        "UPDATE TORKA_FIN.TITULO_PAGAR SET DATA_BAIXA = NVL(:DATA, TRUNC(SYSDATE)), "
        "       VALOR_PAGO = DECODE(:VALOR, 0, VALOR, :VALOR) "
        " WHERE DATA_BAIXA IS NULL AND SEQUENCIAL_TITULO_PAGAR IN ("
        "       SELECT SEQUENCIAL_TITULO_PAGAR FROM TORKA_FIN.ITEM_PAGAMENTO_ELETRONICO "
        "        WHERE RETORNO = 'O' AND (SEQUENCIAL_ITEM_PAGAMENTO = :ITEM OR ID_TITULO_PAGAR_MODALIDADE = :MODALIDADE))"));
    if (data && !data->IsNull())
        update.ParamByName(QStringLiteral("DATA")).SetAsDate(data->AsDateTime());
    else
        update.ParamByName(QStringLiteral("DATA")).SetValue(Variant());
    update.ParamByName(QStringLiteral("VALOR")).SetAsFloat(valor);
    update.ParamByName(QStringLiteral("ITEM")).SetAsFloat(numero ? item : -1);
    update.ParamByName(QStringLiteral("MODALIDADE")).SetAsFloat(modalidade > 0 ? modalidade : -1);
    update.ExecSQL();
    return update.RowsAffected();
}

ReturnApplied InTransaction(db::Database& database, const std::function<void(ReturnApplied&)>& work)
{
    ReturnApplied applied;
    database.StartTransaction();
    try {
        work(applied);
        database.Commit();
    } catch (...) {
        database.Rollback();
        throw;
    }
    return applied;
}

} // namespace

bool HasPaidRows(db::Dataset& rows, int modoRetorno)
{
    bool found = false;
    EachRow(rows, [&] { found = found || (Text(rows, "SITUACAO") == kPago && !Scheduling(rows, modoRetorno)); });
    return found;
}

bool HasRejectedRows(db::Dataset& rows)
{
    bool found = false;
    EachRow(rows, [&] { found = found || Text(rows, "SITUACAO") == kRejeitado; });
    return found;
}

ReturnApplied ApplyPaidRows(db::Database& database, db::Dataset& rows, int modoRetorno)
{
    return InTransaction(database, [&](ReturnApplied& applied) {
        EachRow(rows, [&] {
            if (Text(rows, "SITUACAO") != kPago)
                return;
            if (Scheduling(rows, modoRetorno)) {
                ++applied.scheduled;
                return;
            }
            const long long marked = MarkItem(database, rows, QStringLiteral("O"));
            applied.items += int(marked);
            if (marked > 0 && Text(rows, "TIPO") != QLatin1String("T"))
                applied.settled += int(SettleTitles(database, rows));
        });
    });
}

ReturnApplied ApplyRejectedRows(db::Database& database, db::Dataset& rows)
{
    return InTransaction(database, [&](ReturnApplied& applied) {
        EachRow(rows, [&] {
            if (Text(rows, "SITUACAO") == kRejeitado)
                applied.items += int(MarkItem(database, rows, QStringLiteral("R")));
        });
    });
}

} // namespace torka::host
