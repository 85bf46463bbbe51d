#include "tools/torka-sql/Administration.h"

#include "platform/db/EngineSession.h"
#include "platform/db/dialect/OracleDialect.h"
#include "platform/values/Exceptions.h"

#include <cstdio>
#include <iostream>
#include <string>

namespace torka::tools {

const char* const administrationUsage =
    "  --admin BANCO usuario NOME\n"
    "                    cria o usuário NOME (ou troca a senha dele); a senha vem da\n"
    "                    primeira linha da entrada padrão e não pode ser vazia\n"
    "  --admin BANCO papel NOME\n"
    "                    cria o papel NOME (ou troca a senha dele); a senha vem da\n"
    "                    primeira linha da entrada padrão, vazia para um papel sem senha\n"
    "  --admin BANCO concede-papel USUARIO PAPEL\n"
    "  --admin BANCO concede-empresa USUARIO EMPRESA [SEM_INCLUSAO SEM_ALTERACAO SEM_EXCLUSAO]\n"
    "                    dá a empresa ao usuário; cada direito 1 o proíbe (0 por omissão)\n";

namespace {

QString passwordLine(std::istream& input)
{
    std::string line;
    std::getline(input, line);
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return QString::fromStdString(line);
}

bool number(const QString& text, double& out)
{
    bool ok = false;
    out = text.toDouble(&ok);
    return ok;
}

bool right(const QString& text, int& out)
{
    if (text != QLatin1String("0") && text != QLatin1String("1"))
        return false;
    out = text.toInt();
    return true;
}

int wrongUsage()
{
    std::fputs("uso: torka-sql --admin BANCO COMANDO ...\n", stderr);
    std::fputs(administrationUsage, stderr);
    return 2;
}

} // namespace

int runAdministration(const QString& file, const QStringList& command, std::istream& input)
{
    if (command.isEmpty())
        return wrongUsage();
    const QString& verb = command[0];
    const qsizetype arguments = command.size() - 1;
    try {
        if ((verb == QLatin1String("usuario") || verb == QLatin1String("papel")) && arguments == 1) {
            const QString password = passwordLine(input);
            const bool user = verb == QLatin1String("usuario");
            if (user && password.isEmpty()) {
                std::cerr << "a senha do usuário não pode ser vazia\n";
                return 1;
            }
            auto session = db::EngineSession::open(file);
            if (user)
                db::oracle::createUser(*session, command[1], password);
            else
                db::oracle::createRole(*session, command[1], password);
        } else if (verb == QLatin1String("concede-papel") && arguments == 2) {
            auto session = db::EngineSession::open(file);
            db::oracle::grantRole(*session, command[1], command[2]);
        } else if (verb == QLatin1String("concede-empresa") && (arguments == 2 || arguments == 5)) {
            double company = 0;
            int rights[3] = {0, 0, 0};
            if (!number(command[2], company))
                return wrongUsage();
            for (int i = 0; i < 3 && arguments == 5; ++i)
                if (!right(command[3 + i], rights[i]))
                    return wrongUsage();
            auto session = db::EngineSession::open(file);
            db::oracle::grantCompany(*session, command[1], company, rights[0], rights[1], rights[2]);
        } else {
            return wrongUsage();
        }
    } catch (const torka::Exception& e) {
        std::cerr << e.Message().toStdString() << '\n';
        return 1;
    }
    return 0;
}

} // namespace torka::tools
