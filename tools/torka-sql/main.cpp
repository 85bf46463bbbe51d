// torka-sql: the embedded database's command-line client. Runs Oracle SQL
// statements or PL/SQL blocks through the Oracle stand-in against a database
// file and prints the rows as a table (or tab-separated with --tsv).
//
//   torka-sql [--tsv] [--user NAME] [--password-stdin] DATABASE [STATEMENT]
//
// Without STATEMENT the statements come from standard input: one per line group
// ended by ';' at the end of a line, a block ended by a line holding only "/".
// The password of --user is read from the first line of standard input with
// --password-stdin, or from the variable TORKA_SQL_PASSWORD, never from the
// command line (where other users of the machine could read it).
#include "platform/db/DatabaseError.h"
#include "platform/db/EngineSession.h"
#include "platform/db/dialect/OracleDialect.h"

#include <sqlite3.h>

#include <QString>
#include <QStringList>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

using namespace torka;
using namespace torka::db;

namespace {

int usage()
{
    std::fprintf(stderr, "uso: torka-sql [--tsv] [--user NOME] [--password-stdin] BANCO [COMANDO]\n");
    return 2;
}

// Display width of a UTF-8 text (one column per character).
size_t width(const std::string& s)
{
    return static_cast<size_t>(QString::fromStdString(s).size());
}

void printTable(const std::vector<std::string>& header, const std::vector<std::vector<std::string>>& rows, bool tsv)
{
    if (tsv) {
        auto line = [](const std::vector<std::string>& cells) {
            for (size_t i = 0; i < cells.size(); ++i) {
                std::string cell = cells[i];
                for (char& c : cell)
                    if (c == '\t' || c == '\n' || c == '\r')
                        c = ' ';
                std::cout << (i ? "\t" : "") << cell;
            }
            std::cout << '\n';
        };
        line(header);
        for (const auto& r : rows)
            line(r);
        return;
    }
    std::vector<size_t> widths(header.size());
    for (size_t i = 0; i < header.size(); ++i)
        widths[i] = width(header[i]);
    for (const auto& r : rows)
        for (size_t i = 0; i < r.size(); ++i)
            widths[i] = std::max(widths[i], width(r[i]));
    auto line = [&](const std::vector<std::string>& cells) {
        for (size_t i = 0; i < cells.size(); ++i) {
            std::cout << (i ? " | " : "") << cells[i];
            if (i + 1 < cells.size())
                std::cout << std::string(widths[i] - width(cells[i]), ' ');
        }
        std::cout << '\n';
    };
    line(header);
    for (size_t i = 0; i < header.size(); ++i)
        std::cout << (i ? "-+-" : "") << std::string(widths[i], '-');
    std::cout << '\n';
    for (const auto& r : rows)
        line(r);
    std::cout << "(" << rows.size() << (rows.size() == 1 ? " linha)\n" : " linhas)\n");
}

void run(EngineSession& session, const QString& statement, bool tsv)
{
    auto translation = session.translate(statement);
    if (translation->run || !translation->returnsRows) {
        const long long changed = session.execute(statement);
        std::cout << changed << (changed == 1 ? " linha processada.\n" : " linhas processadas.\n");
        return;
    }
    sqlite3_stmt* st = session.acquireStatement(translation->sqliteText);
    struct Release {
        EngineSession& s;
        sqlite3_stmt* st;
        ~Release() { s.releaseStatement(st); }
    } release{session, st};
    std::vector<std::string> header;
    for (int c = 0; c < sqlite3_column_count(st); ++c)
        header.emplace_back(sqlite3_column_name(st, c));
    std::vector<std::vector<std::string>> rows;
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        std::vector<std::string> row;
        for (int c = 0; c < sqlite3_column_count(st); ++c) {
            if (sqlite3_column_type(st, c) == SQLITE_BLOB) {
                row.push_back("<blob " + std::to_string(sqlite3_column_bytes(st, c)) + " bytes>");
                continue;
            }
            const unsigned char* t = sqlite3_column_text(st, c);
            row.emplace_back(t ? reinterpret_cast<const char*>(t) : "");
        }
        rows.push_back(std::move(row));
    }
    if (rc != SQLITE_DONE)
        session.raiseEngineError(rc);
    printTable(header, rows, tsv);
}

// Splits standard input into statements: SQL ends with ';' at a line's end,
// a block (BEGIN/DECLARE) ends with a line holding only "/".
std::vector<QString> statementsFrom(std::istream& in)
{
    std::vector<QString> out;
    QString current;
    bool block = false;
    std::string line;
    while (std::getline(in, line)) {
        const QString text = QString::fromStdString(line);
        const QString trimmed = text.trimmed();
        if (current.trimmed().isEmpty()) {
            const QString first = trimmed.section(u' ', 0, 0).toUpper();
            block = first == u"BEGIN" || first == u"DECLARE";
        }
        if (trimmed == u"/") {
            if (!current.trimmed().isEmpty())
                out.push_back(current);
            current.clear();
            continue;
        }
        current += text + u'\n';
        if (!block && trimmed.endsWith(u';')) {
            QString statement = current.trimmed();
            statement.chop(1);
            out.push_back(statement);
            current.clear();
        }
    }
    if (!current.trimmed().isEmpty())
        out.push_back(current.trimmed());
    return out;
}

} // namespace

int main(int argc, char** argv)
{
    bool tsv = false, passwordStdin = false;
    QString user, file, statement;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--tsv")
            tsv = true;
        else if (a == "--password-stdin")
            passwordStdin = true;
        else if (a == "--user" && i + 1 < argc)
            user = QString::fromLocal8Bit(argv[++i]);
        else if (a == "--help" || a == "-h")
            return usage();
        else if (file.isEmpty())
            file = QString::fromLocal8Bit(argv[i]);
        else if (statement.isEmpty())
            statement = QString::fromLocal8Bit(argv[i]);
        else
            return usage();
    }
    if (file.isEmpty())
        return usage();
    QStringList parameters;
    if (!user.isEmpty()) {
        QString password;
        if (passwordStdin) {
            std::string line;
            std::getline(std::cin, line);
            password = QString::fromStdString(line);
        } else {
            password = qEnvironmentVariable("TORKA_SQL_PASSWORD");
        }
        parameters << QStringLiteral("USER NAME=") + user << QStringLiteral("PASSWORD=") + password;
    }
    try {
        auto session = EngineSession::open(file, parameters);
        const std::vector<QString> statements = statement.isEmpty() ? statementsFrom(std::cin) : std::vector<QString>{statement};
        int failures = 0;
        for (const QString& s : statements) {
            try {
                run(*session, s, tsv);
            } catch (const torka::Exception& e) {
                std::cerr << e.Message().toStdString() << '\n';
                ++failures;
            }
        }
        return failures ? 1 : 0;
    } catch (const torka::Exception& e) {
        std::cerr << e.Message().toStdString() << '\n';
        return 1;
    }
}
