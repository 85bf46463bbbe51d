#include "host/ReturnApply.h"

#include "platform/db/Database.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/values/DateTime.h"

#include <functional>
#include <set>
#include <utility>
#include <vector>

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

// Whether the row is of a transfer item: the kind "T", or a modality of 0, which the readers
// give a transfer row whatever letter its bank uses (Safra's transfers are "X"). Payment items
// and transfers are numbered by sequences of their own: the number alone does not tell them.
bool Transfer(db::Dataset& rows)
{
    if (Text(rows, "TIPO") == QLatin1String("T"))
        return true;
    const db::Field* modalidade = rows.FindField(QStringLiteral("ID_TITULO_PAGAR_MODALIDADE"));
    return modalidade && !modalidade->IsNull() && modalidade->AsFloat() == 0;
}

// The item of the row: a transfer item by its number, or a payment item by its own number as
// sent to the bank (the item's key) or the modality of the item the reader matched.
long long MarkItem(db::Database& database, db::Dataset& rows, const QString& retorno)
{
    bool numero = false;
    const double item = Text(rows, "NUMERO_PAGAMENTO").toDouble(&numero);
    db::Query update(database.DatabaseName());
    if (Transfer(rows)) {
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
// the bank gives (the document's amount when it gives none). A title settled before this run
// stays as it is; one paid through several items or modalities of this return takes the
// amount of each of its rows. settled holds the titles this run has settled so far.
long long SettleTitles(db::Database& database, db::Dataset& rows, std::set<double>& settled)
{
    bool numero = false;
    const double item = Text(rows, "NUMERO_PAGAMENTO").toDouble(&numero);
    const double modalidade = Number(rows, "ID_TITULO_PAGAR_MODALIDADE");
    double valor = Number(rows, "VALOR_PAGAMENTO");
    if (valor <= 0)
        valor = Number(rows, "VALOR_DOCUMENTO");
    const db::Field* data = rows.FindField(QStringLiteral("DATA_PAGAMENTO"));
    std::vector<std::pair<double, bool>> titles;   // the title and whether it is still open
    {
        db::Query q(database.DatabaseName());
        q.SQL().SetText(QStringLiteral(
            "SELECT T.SEQUENCIAL_TITULO_PAGAR, DECODE(T.DATA_BAIXA, NULL, 1, 0) ABERTO FROM TORKA_FIN.TITULO_PAGAR T "
            " WHERE T.SEQUENCIAL_TITULO_PAGAR IN (SELECT SEQUENCIAL_TITULO_PAGAR FROM TORKA_FIN.ITEM_PAGAMENTO_ELETRONICO "
            "        WHERE RETORNO = 'O' AND (SEQUENCIAL_ITEM_PAGAMENTO = :ITEM OR ID_TITULO_PAGAR_MODALIDADE = :MODALIDADE))"));
        q.ParamByName(QStringLiteral("ITEM")).SetAsFloat(numero ? item : -1);
        q.ParamByName(QStringLiteral("MODALIDADE")).SetAsFloat(modalidade > 0 ? modalidade : -1);
        for (q.Open(); !q.Eof(); q.Next())
            titles.emplace_back(q.Fields(0).AsFloat(), q.Fields(1).AsInteger() == 1);
    }
    long long count = 0;
    for (const auto& [title, open] : titles) {
        db::Query update(database.DatabaseName());
        if (open) {
            update.SQL().SetText(QStringLiteral(
                "UPDATE TORKA_FIN.TITULO_PAGAR SET DATA_BAIXA = NVL(:DATA, TRUNC(SYSDATE)), "
                "       VALOR_PAGO = DECODE(:VALOR, 0, VALOR, :VALOR) "
                " WHERE DATA_BAIXA IS NULL AND SEQUENCIAL_TITULO_PAGAR = :TITULO"));
            if (data && !data->IsNull())
                update.ParamByName(QStringLiteral("DATA")).SetAsDate(data->AsDateTime());
            else
                update.ParamByName(QStringLiteral("DATA")).SetValue(Variant());
        } else if (settled.count(title) && valor > 0) {
            update.SQL().SetText(QStringLiteral("UPDATE TORKA_FIN.TITULO_PAGAR SET VALOR_PAGO = NVL(VALOR_PAGO, 0) + :VALOR "
                                                " WHERE SEQUENCIAL_TITULO_PAGAR = :TITULO"));
        } else {
            continue;
        }
        update.ParamByName(QStringLiteral("VALOR")).SetAsFloat(valor);
        update.ParamByName(QStringLiteral("TITULO")).SetAsFloat(title);
        update.ExecSQL();
        if (open && update.RowsAffected() > 0) {
            settled.insert(title);
            ++count;
        }
    }
    return count;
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
        std::set<double> settled;
        EachRow(rows, [&] {
            if (Text(rows, "SITUACAO") != kPago)
                return;
            if (Scheduling(rows, modoRetorno)) {
                ++applied.scheduled;
                return;
            }
            const long long marked = MarkItem(database, rows, QStringLiteral("O"));
            applied.items += int(marked);
            if (marked > 0 && !Transfer(rows))
                applied.settled += int(SettleTitles(database, rows, settled));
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
