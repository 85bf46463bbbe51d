#include "platform/db/UpdateSQL.h"

#include "platform/db/EngineSession.h"
#include "platform/db/Params.h"

namespace torka::db {

bool isCommentOnly(const QString& sql)
{
    const qsizetype n = sql.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = sql[i];
        if (c.isSpace() || c == u';') {
            ++i;
        } else if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
            const qsizetype end = sql.indexOf(u'\n', i);
            i = end < 0 ? n : end + 1;
        } else if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {
            const qsizetype end = sql.indexOf(QLatin1String("*/"), i + 2);
            i = end < 0 ? n : end + 2;
        } else {
            return false;
        }
    }
    return true;
}

StringList& UpdateSQL::SQL(UpdateKind kind)
{
    switch (kind) {
    case UpdateKind::Modify: return modify_;
    case UpdateKind::Insert: return insert_;
    case UpdateKind::Delete: return delete_;
    }
    return modify_;
}

void UpdateSQL::Apply(UpdateKind kind, Dataset& dataset, const std::vector<Variant>& newValues,
                      const std::vector<Variant>& oldValues)
{
    const QString text = SQL(kind).Text();
    if (isCommentOnly(text))
        return;
    EngineSession* session = dataset.updateSession();
    if (!session)
        throw DatabaseError(QStringLiteral("%1: sem banco de dados para gravar as alterações").arg(dataset.Name));

    const ParsedStatement parsed = parseStatement(text);
    const std::vector<Variant>& current = kind == UpdateKind::Delete ? oldValues : newValues;
    ParameterValues values;
    for (const QString& name : parsed.names) {
        const Field* field = dataset.FindField(name);
        const std::vector<Variant>* source = &current;
        if (!field && name.startsWith(QLatin1String("OLD_"), Qt::CaseInsensitive)) {
            field = dataset.FindField(name.mid(4));
            source = &oldValues;
        }
        if (!field)
            throw DatabaseError(QStringLiteral("%1: parâmetro '%2' sem campo correspondente").arg(dataset.Name, name));
        const int index = field->Index();
        values[name.toLower()] = index < static_cast<int>(source->size()) ? (*source)[index] : Variant();
    }
    auto translation = session->translate(parsed.text);
    // The check and the write run in one transaction: nobody writes between them.
    const bool own = kind != UpdateKind::Insert && !session->inTransaction();
    if (own)
        session->startTransaction();
    long long affected = 0;
    try {
        QString statement = parsed.text;
        if (kind == UpdateKind::Modify && !translation->run) {
            statement = checkedUpdate(*session, dataset, parsed.text, values, newValues, oldValues);
            if (statement != parsed.text && !statement.isEmpty())
                translation = session->translate(statement);
        }
        if (statement.isEmpty()) {
            // Nothing of the row changed: nothing to write.
            if (own)
                session->commit();
            return;
        }
        affected = session->execute(statement, values);
        // Procedures (PL/SQL blocks) tell no row count of their own.
        if (!translation->run && affected == 0 && kind != UpdateKind::Insert)
            throw RecordChangedError(recordChangedMessage(dataset.Name));
        if (!translation->run && affected != 1)
            throw DatabaseError(QStringLiteral("%1: falha na atualização (%2 registros afetados)")
                                    .arg(dataset.Name)
                                    .arg(affected));
    } catch (...) {
        if (own && session->inTransaction())
            session->rollback();
        throw;
    }
    if (own)
        session->commit();
}

QStringList UpdateSQL::KeyFields() const
{
    QStringList keys = whereKeyFields(modify_.Text());
    return keys.isEmpty() ? whereKeyFields(delete_.Text()) : keys;
}

} // namespace torka::db
