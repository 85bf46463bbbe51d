// The status job: what the session is (database, user, company, language) and
// which of the catalogue's exports the loaded library has.
#include "host/HostLibrary.h"
#include "host/HostRegistry.h"
#include "host/HostSession.h"
#include "host/JobArguments.h"
#include "platform/ui/LanguageDispatcher.h"

#include <QTextStream>

namespace torka::host {

namespace {

int runStatus(HostContext& context)
{
    requireArgumentCount(context.arguments, 0);
    QTextStream& out = context.out;
    const int language = ui::LanguageDispatcher::Instance().ActiveLanguage();
    const QStringList names = ui::LanguageDispatcher::LanguageNames();
    const QString languageName =
        language >= 1 && language <= names.size() ? names[language - 1] : QString::number(language);

    out << "Banco de dados: " << context.session.databasePath() << "\n";
    out << "Usuário: " << context.session.databaseUser() << "\n";
    out << "Empresa: " << context.session.company().AsString() << "\n";
    out << "Idioma: " << language << " (" << languageName << ")\n";
    out << "Biblioteca: " << context.library.path() << "\n";

    const QStringList present = context.library.presentExports();
    out << "Funções exportadas: " << present.size() << " de " << library::kExports.size() << "\n";
    for (const library::ExportEntry& entry : library::kExports) {
        const QString name = QString::fromUtf8(entry.name.data(), qsizetype(entry.name.size()));
        out << (present.contains(name) ? "  [x] " : "  [ ] ") << name << "\n";
    }
    return 0;
}

const HostRegistrar statusJob(HostJob{
    QStringLiteral("status"),
    QStringLiteral("mostra a sessão (banco, usuário, empresa, idioma) e as funções da biblioteca"),
    runStatus, QString(), [](const QStringList& arguments) { requireArgumentCount(arguments, 0); }});

} // namespace

} // namespace torka::host

namespace torka::host {

namespace {

// The handshake rows this host writes, as name=value lines.
int runHandshake(HostContext& context)
{
    requireArgumentCount(context.arguments, 0);
    for (const auto& [name, value] : context.session.handshakeParameters())
        context.out << "*BDE*" << name << "=" << value << "\n";
    return 0;
}

const HostRegistrar handshakeRegistrar(HostJob{
    QStringLiteral("handshake"),
    QStringLiteral("lista as linhas de sessão que o host grava para a biblioteca"),
    runHandshake, QString(), [](const QStringList& arguments) { requireArgumentCount(arguments, 0); }});

} // namespace

} // namespace torka::host
