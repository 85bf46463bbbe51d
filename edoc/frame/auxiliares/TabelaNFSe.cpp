/*
 * Writes a hand-typed verification key into the server's invoice table through ODBC. The factory
 * at the end returns the implementation behind the TabelaNFSe interface, and each aplicarChave
 * call opens its own connection, runs one bound UPDATE, closes it and reports the affected rows.
 */
#include "edoc/frame/auxiliares/TabelaNFSe.h"

#include "platform/values/Exceptions.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

namespace torka::edoc {

QString ProtocoloChaveNFSe(const ChaveNFSe& c)
{
    // The municipality is padded with zeros to seven digits: key ABC, 5 March 2024 and code 12345
    // give "ABC_05/03/2024 00:00:00_1_0012345".
    return c.chave + QLatin1Char('_') + c.data.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" 00:00:00_1_") +
           QStringLiteral("%1").arg(c.codigoMunicipio, 7, 10, QLatin1Char('0'));
}

namespace {

class TabelaOdbc : public TabelaNFSe {
public:
    explicit TabelaOdbc(QString fonte) : fonte_(std::move(fonte)) {}

    int aplicarChave(const ChaveNFSe& c) override
    {
        // A connection of its own for each use, dropped before its name is removed.
        const QString nome = QStringLiteral("EdocNFSe-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
        int alteradas = 0;
        QString erro;
        {
            // The query and connection objects must die with this block, because Qt expects no
            // live user of a connection when its name is removed.
            QSqlDatabase banco = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), nome);
            banco.setDatabaseName(fonte_);
            if (!banco.open()) {
                erro = QStringLiteral("Não foi possível conectar à fonte de dados \"%1\": %2").arg(fonte_, banco.lastError().text());
            } else {
                QSqlQuery q(banco);
                q.prepare(QStringLiteral("UPDATE TspdNFSe SET nprotocolo = ?, dtautorizacao = ?, nnota = ?, codverificacao = ?, "
                                         "situacao = ? WHERE nrps = ? AND situacao = ?"));
                // Values bind by position, so their order must follow the question marks;
                // numeroNFSe is bound twice, once as the new nnota and once to find the row by
                // nrps.
                q.addBindValue(ProtocoloChaveNFSe(c));
                q.addBindValue(c.data);
                q.addBindValue(c.numeroNFSe);
                q.addBindValue(QStringLiteral(""));  // empty, not null
                q.addBindValue(QStringLiteral("ENVIADA"));
                q.addBindValue(c.numeroNFSe);
                q.addBindValue(QStringLiteral("REJEITADA"));
                if (!q.exec())
                    erro = q.lastError().text();
                else
                    alteradas = q.numRowsAffected();
                q.finish();
                banco.close();
            }
        }
        QSqlDatabase::removeDatabase(nome);
        // Errors are kept as text and thrown only here, since a throw inside the block would skip
        // removeDatabase and leave the name registered.
        if (!erro.isEmpty())
            throw Exception(erro);
        return alteradas;
    }

private:
    QString fonte_;
};

} // namespace

std::unique_ptr<TabelaNFSe> TabelaNFSePorOdbc(const QString& fonte) { return std::make_unique<TabelaOdbc>(fonte); }

} // namespace torka::edoc
