// The check an update statement makes before it writes an edited row: the columns it
// sets from the row's fields must still hold, in the database, the values the row
// was read with. A row another workstation changed (or deleted) since it was read is
// refused with a RecordChangedError instead of being overwritten.
#include "platform/db/UpdateSQL.h"

#include "platform/db/EngineSession.h"
#include "platform/db/EngineStatement.h"
#include "platform/db/Params.h"
#include "platform/db/Query.h"

#include <sqlite3.h>

namespace torka::db {

QString recordChangedMessage(const QString& datasetName)
{
    Q_UNUSED(datasetName);
    return QStringLiteral("Outra estação de trabalho alterou ou excluiu este registro depois que ele foi lido. "
                          "Nada foi gravado.");
}

namespace {

// What a scan of a statement meets outside quotes, comments and parentheses.
struct TopLevel {
    qsizetype start;
    qsizetype end;
    QString word;  // upper case; "," for a comma
};

bool wordChar(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'#'; }

std::vector<TopLevel> scanTopLevel(const QString& sql)
{
    std::vector<TopLevel> found;
    const qsizetype n = sql.size();
    int depth = 0;
    qsizetype i = 0;
    while (i < n) {
        const QChar c = sql[i];
        if (c == u'\'' || c == u'"') {
            qsizetype j = i + 1;
            while (j < n) {
                if (sql[j] == c) {
                    if (j + 1 < n && sql[j + 1] == c) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            i = j + 1;
        } else if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
            const qsizetype end = sql.indexOf(u'\n', i);
            i = end < 0 ? n : end + 1;
        } else if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {
            const qsizetype end = sql.indexOf(QLatin1String("*/"), i + 2);
            i = end < 0 ? n : end + 2;
        } else if (c == u'(') {
            ++depth;
            ++i;
        } else if (c == u')') {
            --depth;
            ++i;
        } else if (c == u',' && depth == 0) {
            found.push_back({i, i + 1, QStringLiteral(",")});
            ++i;
        } else if (wordChar(c) && c != u'$' && c != u'#') {
            qsizetype j = i;
            while (j < n && wordChar(sql[j]))
                ++j;
            // A parameter's name or a qualified name's part is no keyword.
            const bool partOfName = i > 0 && (sql[i - 1] == u':' || sql[i - 1] == u'.');
            if (depth == 0 && !partOfName)
                found.push_back({i, j, sql.mid(i, j - i).toUpper()});
            i = j;
        } else {
            ++i;
        }
    }
    return found;
}

struct UpdateParts {
    QString table;                     // the table, with its alias
    std::vector<QString> assignments;  // "column = expression"
    QString where;                     // the condition, empty when there is none
};

// The parts of "UPDATE table SET a = x, b = y WHERE ..."; false for any other statement.
bool splitUpdate(const QString& sql, UpdateParts& parts, qsizetype& prefix)
{
    const std::vector<TopLevel> top = scanTopLevel(sql);
    if (top.empty() || top[0].word != QLatin1String("UPDATE"))
        return false;
    prefix = top[0].start;
    size_t set = 1;
    while (set < top.size() && top[set].word != QLatin1String("SET"))
        ++set;
    if (set >= top.size())
        return false;
    size_t where = set + 1;
    while (where < top.size() && top[where].word != QLatin1String("WHERE"))
        ++where;
    if (where >= top.size())
        return false;
    size_t end = where + 1;
    while (end < top.size() && top[end].word != QLatin1String("RETURNING"))
        ++end;
    if (end < top.size())
        return false;  // an UPDATE that returns values is run as written
    parts.table = sql.mid(top[0].end, top[set].start - top[0].end).trimmed();
    qsizetype from = top[set].end;
    for (size_t k = set + 1; k <= where; ++k) {
        if (k < where && top[k].word != QLatin1String(","))
            continue;
        parts.assignments.push_back(sql.mid(from, top[k].start - from).trimmed());
        from = top[k].end;
    }
    const qsizetype stop = end < top.size() ? top[end].start : sql.size();
    parts.where = sql.mid(top[where].end, stop - top[where].end).trimmed();
    while (parts.where.endsWith(u';'))
        parts.where.chop(1);
    return !parts.table.isEmpty() && !parts.where.isEmpty();
}

// The parameter an expression is made of alone (":NAME"), empty otherwise.
QString soleParameter(const QString& expression)
{
    const QString e = expression.trimmed();
    if (e.size() < 2 || e[0] != u':')
        return {};
    for (qsizetype i = 1; i < e.size(); ++i)
        if (!wordChar(e[i]))
            return {};
    return e.mid(1);
}

// Whether two values of a field are one (Oracle keeps no empty text). Read back from the file,
// a number left empty may come as the column's default, mostly zero, that an insert gave it:
// for the file's value against the one read (stored), empty and zero are one value too.
bool sameValue(const Variant& now, const Variant& was, FieldType type, bool stored = false)
{
    const auto blank = [type, stored](const Variant& v) {
        if (v.isNull() || (v.type() == VarType::String && v.AsString().isEmpty()))
            return true;
        const bool number = type == FieldType::Integer || type == FieldType::Float || type == FieldType::Currency;
        return stored && number && v.type() != VarType::String && v.AsFloat() == 0;
    };
    if (blank(now) || blank(was))
        return blank(now) && blank(was);
    if (const std::optional<int> order = compareFieldValues(now, was, type))
        return *order == 0;
    return now.AsString() == was.AsString();
}

// Whether an assignment's column ("COL", "T.COL", "\"COL\"") is the one the field was read from:
// the field bears its name.
bool isColumnOf(const QString& column, const Field& field)
{
    QString name = column.trimmed();
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot >= 0)
        name = name.mid(dot + 1);
    if (name.size() >= 2 && name.startsWith(u'"') && name.endsWith(u'"'))
        name = name.mid(1, name.size() - 2);
    return name.compare(field.FieldName(), Qt::CaseInsensitive) == 0;
}

} // namespace

QString checkedUpdate(EngineSession& session, Dataset& dataset, const QString& updateText, const ParameterValues& values,
                      const std::vector<Variant>& newValues, const std::vector<Variant>& oldValues)
{
    UpdateParts parts;
    qsizetype prefix = 0;
    if (!splitUpdate(updateText, parts, prefix))
        return updateText;
    const auto fieldOf = [&](const QString& name) -> const Field* {
        if (name.startsWith(QLatin1String("OLD_"), Qt::CaseInsensitive))
            return nullptr;
        const Field* field = dataset.FindField(name);
        if (!field && name.startsWith(QLatin1String("NEW_"), Qt::CaseInsensitive))
            field = dataset.FindField(name.mid(4));
        return field;
    };
    const auto changed = [&](const Field& field) {
        const int index = field.Index();
        return field.IsBlob() || index >= static_cast<int>(oldValues.size()) || index >= static_cast<int>(newValues.size()) ||
               !sameValue(newValues[index], oldValues[index], field.DataType());
    };
    QStringList kept;
    QStringList columns;
    std::vector<const Field*> fields;
    bool anyChanged = false;
    for (const QString& assignment : parts.assignments) {
        const qsizetype eq = assignment.indexOf(u'=');
        const QString column = eq > 0 ? assignment.left(eq).trimmed() : QString();
        const QString expression = eq > 0 ? assignment.mid(eq + 1) : QString();
        // The fields the value is made of: none (SYSDATE, USER, a constant) keeps the assignment.
        std::vector<const Field*> from;
        bool onlyFields = eq > 0 && !column.contains(u'(');
        for (const QString& name : parseStatement(expression).names) {
            const Field* field = fieldOf(name);
            if (!field)
                onlyFields = false;
            else
                from.push_back(field);
        }
        if (!onlyFields || from.empty()) {
            kept << assignment;
            continue;
        }
        bool any = false;
        for (const Field* field : from)
            any = any || changed(*field);
        anyChanged = anyChanged || any;
        // Only a column set from its own field alone held, when read, what the row holds there:
        // one set from another field (a copy of it) or computed from fields is written as the
        // statement says, and not compared.
        const bool ownField = from.size() == 1 && isColumnOf(column, *from.front());
        if (!ownField) {
            kept << assignment;
            continue;
        }
        // A column set from its own unchanged field is left as the database has it.
        if (!any)
            continue;
        kept << assignment;
        if (!soleParameter(expression).isEmpty() && !from.front()->IsBlob()) {
            columns << column;
            fields.push_back(from.front());
        }
    }
    // A row none of whose fields changed has nothing to write.
    if (!anyChanged)
        return {};
    if (!columns.isEmpty()) {
        const QString select = QStringLiteral("SELECT %1 FROM %2 WHERE %3")
                                   .arg(columns.join(QStringLiteral(", ")), parts.table, parts.where);
        const auto translation = session.translate(select);
        if (!translation->run && !translation->sqliteText.empty()) {
            EngineStatement statement(session, translation->sqliteText);
            bindParameters(statement.handle(), values);
            bool any = false;
            while (statement.step()) {
                any = true;
                for (size_t c = 0; c < fields.size(); ++c) {
                    const Field& field = *fields[c];
                    const Variant now = readFieldColumn(statement.handle(), static_cast<int>(c), field.DataType());
                    // A column that already holds what the save writes there loses nothing to it,
                    // whoever wrote it: this save earlier in its transaction, or another workstation
                    // that made the same change.
                    if (sameValue(now, newValues[field.Index()], field.DataType(), true))
                        continue;
                    if (!sameValue(now, oldValues[field.Index()], field.DataType(), true))
                        throw RecordChangedError(recordChangedMessage(dataset.Name));
                }
            }
            if (!any)
                throw RecordChangedError(recordChangedMessage(dataset.Name));
        }
    }
    return updateText.left(prefix) + QStringLiteral("UPDATE ") + parts.table + QStringLiteral(" SET ") +
           kept.join(QStringLiteral(", ")) + QStringLiteral(" WHERE ") + parts.where;
}

QStringList whereKeyFields(const QString& sql)
{
    QStringList names;
    const std::vector<TopLevel> top = scanTopLevel(sql);
    qsizetype from = -1;
    for (const TopLevel& t : top)
        if (t.word == QLatin1String("WHERE")) {
            from = t.end;
            break;
        }
    if (from < 0)
        return names;
    for (const QString& name : parseStatement(sql.mid(from)).names)
        if (name.startsWith(QLatin1String("OLD_"), Qt::CaseInsensitive) && !names.contains(name.mid(4), Qt::CaseInsensitive))
            names << name.mid(4);
    return names;
}

} // namespace torka::db
