// torka-sql: the embedded database's command-line client. Runs Oracle SQL
// statements or PL/SQL blocks through the Oracle stand-in against a database
// file and prints the rows as a table (or tab-separated with --tsv).
//
// Without STATEMENT the statements come from standard input, split as the
// dialect reads a script: a statement ends at a ';' outside comments, literals
// and quoted names, a block (BEGIN/DECLARE) at a line holding only "/".
// The password of --user is read from the first line of standard input with
// --password-stdin, or from the variable TORKA_SQL_PASSWORD, never from the
// command line (where other users of the machine could read it); the variable
// is taken out of the environment at start, whether --user is given or not.
// Without --user the session is the schema owner's, TORKA, with no password:
// only for the user who owns the database file (whom the file's permissions
// already let read and change all of it).
//
// --admin creates users and roles and grants roles and companies
// (Administration.h): the one road to the stand-in's dictionary, which the
// statements of any session, the owner's too, may not read or write.
#include "platform/db/Database.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/EngineSession.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/dialect/OracleSql.h"
#include "platform/system/EnvironmentSecret.h"
#include "tools/torka-sql/Administration.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QString>
#include <QStringList>
#include <cerrno>
#include <cstdio>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

using namespace torka;
using namespace torka::db;

namespace {

const char* const usageText =
    "uso: torka-sql [--tsv] [--user NOME] [--password-stdin] BANCO [COMANDO]\n"
    "     torka-sql --admin BANCO usuario|papel|concede-papel|concede-empresa ...\n"
    "\n"
    "Executa comandos SQL do Oracle ou blocos PL/SQL no banco de dados BANCO (um arquivo).\n"
    "Sem COMANDO, lê os comandos da entrada padrão: cada comando termina em ';' (fora de\n"
    "comentários, literais e nomes entre aspas); um bloco (BEGIN ou DECLARE) termina numa\n"
    "linha só com \"/\".\n"
    "\n"
    "  --tsv             linhas separadas por tabulação, sem moldura\n"
    "  --user NOME       conecta como NOME; a senha vem da variável TORKA_SQL_PASSWORD\n"
    "                    (sem --user: o dono do esquema, só para o dono do arquivo BANCO)\n"
    "  --password-stdin  lê a senha de --user da primeira linha da entrada padrão\n"
    "  -h, --help        mostra este texto\n"
    "\n"
    "Usuários, papéis e empresas (as tabelas deles não se leem nem se alteram por SQL):\n";

// Whether the owner's road (no --user, --admin) is open to this process: the file
// is its user's, or does not exist yet (it makes it).
bool ownsDatabaseFile(const QString& file)
{
    struct stat info {};
    if (::stat(QFile::encodeName(file).constData(), &info) != 0)
        return errno == ENOENT;
    return info.st_uid == ::geteuid();
}

int refuseOwnerRoad(const QString& file)
{
    std::cerr << "torka-sql: sem --user a conexão é a do dono do esquema (TORKA), que só o dono do arquivo "
              << file.toStdString() << " pode usar; conecte-se com --user NOME.\n";
    return 1;
}

int usage(bool asked)
{
    std::fputs(usageText, asked ? stdout : stderr);
    std::fputs(tools::administrationUsage, asked ? stdout : stderr);
    return asked ? 0 : 2;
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

// A value as the engine writes it: dates "YYYY-MM-DD HH:MM:SS", numbers in
// full, blobs by their size.
std::string cellText(const Variant& value)
{
    switch (value.type()) {
    case VarType::Null:
        return {};
    case VarType::DateTime:
        return engineDateText(value.AsDateTime()).toStdString();
    case VarType::Double:
        return QString::number(value.AsFloat(), 'g', 15).toStdString();
    case VarType::Blob:
        return "<blob " + std::to_string(value.AsBlob().size()) + " bytes>";
    default:
        return value.AsString().toStdString();
    }
}

void run(EngineSession& session, const QString& statement, bool tsv)
{
    auto translation = session.translate(statement);
    if (translation->run || !translation->returnsRows) {
        const long long changed = session.execute(statement);
        std::cout << changed << (changed == 1 ? " linha processada.\n" : " linhas processadas.\n");
        return;
    }
    Query query(QStringLiteral("Console"));
    query.SQL().SetText(statement);
    query.Open();
    std::vector<std::string> header;
    for (int c = 0; c < query.FieldCount(); ++c)
        header.push_back(query.Fields(c).FieldName().toStdString());
    std::vector<std::vector<std::string>> rows;
    for (; !query.Eof(); query.Next()) {
        std::vector<std::string> row;
        for (int c = 0; c < query.FieldCount(); ++c)
            row.push_back(cellText(query.Fields(c).Value()));
        rows.push_back(std::move(row));
    }
    query.Close();
    printTable(header, rows, tsv);
}

std::vector<QString> statementsFrom(std::istream& in)
{
    const std::string script{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::vector<QString> out;
    for (const std::string& s : oracle::splitScript(script))
        out.push_back(QString::fromStdString(s));
    return out;
}

} // namespace

int main(int argc, char** argv)
{
    // Every file and folder the program makes (databases, exports, logs, locks) is
    // its user's alone: 0600 and 0700.
    ::umask(S_IRWXG | S_IRWXO);
    // Out of the environment before anything else: no program started later inherits it.
    const QString environmentPassword = torka::system::TakeSecretFromEnvironment("TORKA_SQL_PASSWORD");
    bool tsv = false, passwordStdin = false;
    QString user, file, statement;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--help" || a == "-h")
            return usage(true);
        if (a == "--admin" && i == 1) {
            if (argc < 3)
                return usage(false);
            QStringList command;
            for (int j = 3; j < argc; ++j)
                command << QString::fromLocal8Bit(argv[j]);
            if (!ownsDatabaseFile(QString::fromLocal8Bit(argv[2])))
                return refuseOwnerRoad(QString::fromLocal8Bit(argv[2]));
            return tools::runAdministration(QString::fromLocal8Bit(argv[2]), command, std::cin);
        }
        if (a == "--tsv")
            tsv = true;
        else if (a == "--password-stdin")
            passwordStdin = true;
        else if (a == "--user" && i + 1 < argc)
            user = QString::fromLocal8Bit(argv[++i]);
        else if (file.isEmpty() && a.size() > 1 && a[0] == '-')
            return usage(false);  // an unknown option, not a database called "-x"
        else if (file.isEmpty())
            file = QString::fromLocal8Bit(argv[i]);
        else if (statement.isEmpty())
            statement = QString::fromLocal8Bit(argv[i]);
        else
            return usage(false);
    }
    if (file.isEmpty())
        return usage(false);
    QStringList parameters;
    if (!user.isEmpty()) {
        QString password;
        if (passwordStdin) {
            std::string line;
            std::getline(std::cin, line);
            password = QString::fromStdString(line);
        } else {
            password = environmentPassword;
        }
        parameters << QStringLiteral("USER NAME=") + user << QStringLiteral("PASSWORD=") + password;
    } else if (!ownsDatabaseFile(file)) {
        return refuseOwnerRoad(file);
    }
    try {
        auto session = EngineSession::open(file, parameters);
        Database database(QStringLiteral("Console"));
        database.SetHandle(session);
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
