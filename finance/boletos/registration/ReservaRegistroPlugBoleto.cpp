/*
 * Keeps one row per claimed title in PLUGBOLETO_REGISTRO_EM_CURSO for as long as the object lives.
 * The constructor clears an expired claim and tries to insert its own, the caller asks Obtida()
 * before sending anything, and the destructor deletes the row. Both ends go through EmTransacao,
 * which commits by itself or leaves the commit to a caller already in a transaction.
 */
#include "finance/boletos/registration/ReservaRegistroPlugBoleto.h"

#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"

namespace torka::plugboleto {

namespace {

// Runs the statements in a transaction of their own when the caller holds none, so the
// claim is seen by the other workstations before the request goes.
template <typename Trabalho>
void EmTransacao(Trabalho trabalho)
{
    db::Database& base = db::Database::ByName(QStringLiteral("Data_Base"));
    if (base.InTransaction()) {
        trabalho();
        return;
    }
    base.StartTransaction();
    try {
        trabalho();
        base.Commit();
    } catch (...) {
        // The rollback comes before the rethrow, so a failure leaves no transaction open on the
        // shared connection.
        base.Rollback();
        throw;
    }
}

} // namespace

ReservaRegistroPlugBoleto::ReservaRegistroPlugBoleto(qint64 titulo) : titulo_(titulo)
{
    EmTransacao([this] {
        // The expired row must go first, or the NOT EXISTS below would still find it. 10 / 1440 of
        // a day is ten minutes.
        db::Query velha;
        velha.SQL().SetText(QStringLiteral("DELETE FROM TORKA_FIN.PLUGBOLETO_REGISTRO_EM_CURSO "
                                           "WHERE SEQUENCIAL_TITULO_RECEBER = :TITULO AND INICIO < SYSDATE - 10 / 1440"));
        velha.ParamByName(QStringLiteral("TITULO")).SetAsInteger(titulo_);
        velha.ExecSQL();
        db::Query reserva;
        reserva.SQL().SetText(QStringLiteral(
            "INSERT INTO TORKA_FIN.PLUGBOLETO_REGISTRO_EM_CURSO (SEQUENCIAL_TITULO_RECEBER, INICIO, USUARIO) "
            "SELECT :TITULO, SYSDATE, USER FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM "
            "TORKA_FIN.PLUGBOLETO_REGISTRO_EM_CURSO R WHERE R.SEQUENCIAL_TITULO_RECEBER = :TITULO)"));
        reserva.ParamByName(QStringLiteral("TITULO")).SetAsInteger(titulo_);
        reserva.ExecSQL();
        // No row inserted means that the title already had a claim.
        obtida_ = reserva.RowsAffected() == 1;
    });
}

ReservaRegistroPlugBoleto::~ReservaRegistroPlugBoleto()
{
    // A run that did not get the claim must not delete the row of the run that did.
    if (!obtida_)
        return;
    // A claim that cannot be given back expires by itself.
    try {
        // An exception leaving a destructor would end the program, so a failed delete is
        // swallowed.
        EmTransacao([this] {
            db::Query libera;
            libera.SQL().SetText(QStringLiteral("DELETE FROM TORKA_FIN.PLUGBOLETO_REGISTRO_EM_CURSO "
                                                "WHERE SEQUENCIAL_TITULO_RECEBER = :TITULO"));
            libera.ParamByName(QStringLiteral("TITULO")).SetAsInteger(titulo_);
            libera.ExecSQL();
        });
    } catch (const std::exception&) {
    }
}

QString ReservaRegistroPlugBoleto::IdArmazenado() const
{
    db::Query q;
    q.SQL().SetText(QStringLiteral("SELECT ID_INTEGRACAO_PLUGBOLETO FROM TORKA_FIN.TITULO_RECEBER "
                                   "WHERE SEQUENCIAL_TITULO_RECEBER = :TITULO"));
    q.ParamByName(QStringLiteral("TITULO")).SetAsInteger(titulo_);
    q.Open();
    // A missing title and a blank id both come back as an empty text.
    return q.IsEmpty() ? QString() : q.Fields(0).AsString().trimmed();
}

} // namespace torka::plugboleto
