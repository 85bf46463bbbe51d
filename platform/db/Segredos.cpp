#include "platform/db/Segredos.h"

#include "platform/db/Database.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/EngineSession.h"
#include "platform/db/EngineStatement.h"
#include "platform/db/dialect/DialectText.h"
#include "platform/db/dialect/SqliteWriter.h"
#include "platform/db/dialect/OracleDialect.h"
#include "platform/db/dialect/OracleSession.h"
#include "platform/db/dialect/SecretColumns.h"
#include "platform/db/dialect/TablePrivileges.h"
#include "platform/system/SeloSegredo.h"

#include <optional>

namespace torka::db {

namespace {

const oracle::SecretColumn& declarada(const QString& tabela, const QString& coluna)
{
    const oracle::SecretColumn* c = oracle::findSecretColumn(tabela.toStdString(), coluna.toStdString());
    if (!c)
        throw DatabaseError(QStringLiteral("A coluna %1.%2 não é um segredo declarado.").arg(tabela, coluna));
    return *c;
}

// The stored (sealed) value: read with the owner's rights, by a statement of its own that
// no statement of the session's SQL is ever handed.
std::optional<std::string> guardado(const oracle::SecretColumn& c, double chave, const QString& base)
{
    EngineSession& sessao = Database::ByName(base).session();
    oracle::OracleSession* oracle = oracle::OracleDialect::stateOf(sessao);
    if (oracle && oracle->checked && c.role && !oracle->enabledRoles.count(c.role))
        throw DatabaseError(QStringLiteral("ORA-01031: insufficient privileges"));
    std::optional<oracle::DefinerRights> direitos;
    if (oracle)
        direitos.emplace(*oracle);
    const std::string coluna = QString::fromLatin1(c.column).toLower().toStdString();
    const std::string chaveColuna = QString::fromLatin1(c.key).toLower().toStdString();
    EngineStatement st(sessao.handle(), "SELECT " + oracle::quoteIdentifier(coluna) + " FROM " +
                                            oracle::quoteIdentifier(oracle::secretPhysicalTable(c)) + " WHERE " +
                                            oracle::quoteIdentifier(chaveColuna) + " = ?1");
    st.bind(1, chave);
    if (!st.step() || st.isNull(0))
        return std::nullopt;
    return st.text(0);
}

} // namespace

QString LeSegredo(const QString& tabela, const QString& coluna, double chave, const QString& base)
{
    const oracle::SecretColumn& c = declarada(tabela, coluna);
    const std::optional<std::string> selado = guardado(c, chave, base);
    if (!selado || selado->empty())
        return {};
    return system::AbreSegredo(QString::fromStdString(*selado), QString::fromLatin1(c.context));
}

QString SegredoSelado(const QString& tabela, const QString& coluna, double chave, const QString& base)
{
    const std::optional<std::string> selado = guardado(declarada(tabela, coluna), chave, base);
    return selado ? QString::fromStdString(*selado) : QString();
}

bool SegredoDefinido(const QString& tabela, const QString& coluna, double chave, const QString& base)
{
    const std::optional<std::string> selado = guardado(declarada(tabela, coluna), chave, base);
    return selado && !selado->empty();
}

} // namespace torka::db
