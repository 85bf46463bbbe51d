// The engine's messages in Oracle's words: the error a program of the product expects to read.
#include "platform/db/dialect/OracleErrors.h"

#include <QRegularExpression>

#include <cctype>
#include <cstdio>

namespace torka::db::oracle {

// Rewrites engine error messages in Oracle's words and carries them as exceptions with a number.
// oracleErrorText() tries a table of patterns from the top and answers with the first that
// matches; a message that fits none passes through unchanged. OracleError keeps the number and the
// bare text apart while what() shows them joined, and fromMessage() takes such a joined text apart
// again. No call leaves state behind for the next one.
QString oracleErrorText(const QString& message, bool deleting)
{
    if (message.startsWith(QLatin1String("ORA-")))
        return message;
    struct Rule {
        const char* pattern;
        // Null marks a message that needs more than its first capture: the missing table, whose
        // name may hold a schema, and the foreign key, which needs the deleting flag. A further
        // null entry would come out as a foreign key error.
        const char* text;
    };
    static const Rule rules[] = {
        {"^no such table: (.*)$", nullptr},
        {"^no such view: (.*)$", "ORA-00942: table or view does not exist"},
        {"^no such column: (.*)$", "ORA-00904: \"%1\": invalid identifier"},
        {"^no such function: (.*)$", "ORA-00904: \"%1\": invalid identifier"},
        {"^ambiguous column name: (.*)$", "ORA-00918: column ambiguously defined"},
        {"^(table|view|index) (.*) already exists$", "ORA-00955: name is already used by an existing object"},
        {"^no such index: (.*)$", "ORA-01418: specified index does not exist"},
        {"^UNIQUE constraint failed: (.*)$", "ORA-00001: unique constraint (%1) violated"},
        {"^NOT NULL constraint failed: (.*)$", "ORA-01400: cannot insert NULL into (%1)"},
        {"^CHECK constraint failed: (.*)$", "ORA-02290: check constraint (%1) violated"},
        {"^FOREIGN KEY constraint failed$", nullptr},
        {"^table (.*) has (\\d+) columns but (\\d+) values were supplied$", "ORA-00947: not enough values"},
        {"^(\\d+) values for (\\d+) columns$", "ORA-00913: too many values"},
        {"^near (.*): syntax error$", "ORA-00900: invalid SQL statement"},
        // The dictionary's authorizer (DictionaryAccess.h) refused the statement.
        {"^not authorized$", "ORA-01031: insufficient privileges"},
        {"^access to (.*) is prohibited$", "ORA-01031: insufficient privileges"},
        {"^database (table )?is locked", "ORA-00054: resource busy and acquire with NOWAIT specified or timeout expired"},
        // The engine's own parser and expression limits, below the stand-in's (a chain
        // of a few hundred operators): the same error as a statement nested past ours.
        {"^parser stack overflow$", "ORA-01778: statement nested too deeply (past the engine's parser limit)"},
        {"^Expression tree is too large", "ORA-01778: statement nested too deeply (past the engine's expression limit)"},
    };
    for (const Rule& r : rules) {
        const QRegularExpression re(QString::fromLatin1(r.pattern));
        const auto m = re.match(message);
        if (!m.hasMatch())
            continue;
        if (!r.text && QString::fromLatin1(r.pattern).startsWith(QLatin1String("^no such table"))) {
            // torka_fin__titulo_pagar is "TORKA_FIN"."TITULO_PAGAR".
            const QString name = m.captured(1).toUpper();
            // The first double underscore splits the name: in TORKA_FIN__TITULO_PAGAR it stands at
            // 9, so the schema is the first 9 characters and the table starts at 11.
            const qsizetype split = name.indexOf(QLatin1String("__"));
            if (split < 0)
                return QStringLiteral("ORA-00942: table or view \"%1\" does not exist").arg(name);
            return QStringLiteral("ORA-00942: table or view \"%1\".\"%2\" does not exist").arg(name.left(split), name.mid(split + 2));
        }
        // The engine's message is the same for a missing parent and a remaining child, so the
        // caller's flag has to decide.
        if (!r.text)
            return deleting ? QStringLiteral("ORA-02292: integrity constraint violated - child record found")
                            : QStringLiteral("ORA-02291: integrity constraint violated - parent key not found");
        QString text = QString::fromLatin1(r.text);
        // "UNIQUE constraint failed: t.id" gives "(T.ID) violated". Texts without a marker skip
        // arg(), which would log a warning about the missing place.
        if (text.contains(QLatin1String("%1")))
            text = text.arg(m.captured(1).toUpper());
        return text;
    }
    return message;
}

// With a code of zero or less, what() is the text alone. The lambda reads the parameter, because
// the base class is built before text_ exists.
OracleError::OracleError(int code, const std::string& text)
    : std::runtime_error(code > 0 ? [&] {
          char prefix[16];
          // Five digits with leading zeros, as Oracle prints them: 942 becomes "ORA-00942: ".
          std::snprintf(prefix, sizeof prefix, "ORA-%05d: ", code);
          return prefix + text;
      }()
                                  : text),
      code_(code), text_(text)
{
}

OracleError OracleError::fromMessage(const std::string& message)
{
    // The digits stand at 4 to 8 and the colon at 9, so the size test must come first.
    if (message.size() >= 10 && message.compare(0, 4, "ORA-") == 0 && message[9] == ':') {
        bool digits = true;
        for (int i = 4; i < 9; ++i)
            digits = digits && std::isdigit(static_cast<unsigned char>(message[static_cast<size_t>(i)]));
        if (digits) {
            size_t start = 10;
            while (start < message.size() && message[start] == ' ')
                ++start;
            return OracleError(std::stoi(message.substr(4, 5)), message.substr(start));
        }
    }
    return OracleError(0, message);
}

} // namespace torka::db::oracle
