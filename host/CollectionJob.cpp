// The collection-file job: `torka-host cobranca remessa BANCO TITULOS.json PASTA
// [opções]` writes a boleto collection remittance from titles in their JSON form, and
// `torka-host cobranca retorno ARQUIVO` reads a collection return and lists its
// titles and the report, both through the library's collection exports and without
// a display. Exit code 0 when done, 1 when the library refused the titles or the
// file, 2 for a wrong command line.
#include "host/HostLibrary.h"
#include "host/HostRegistry.h"
#include "library/CollectionRequest.h"
#include "library/Exports.h"
#include "platform/values/Exceptions.h"

#include <QTextStream>

namespace torka::host {

namespace {

class JobRequest final : public library::CollectionRequest {
public:
    JobRequest(QStringList arguments, QTextStream& out, QTextStream& err)
        : arguments_(std::move(arguments)), out_(out), err_(err) {}
    QStringList Arguments() const override { return arguments_; }
    void PrintLine(const QString& line) override { out_ << line << '\n'; }
    void PrintNotice(const QString& notice) override { err_ << QStringLiteral("Aviso: ") << notice << '\n'; }

private:
    QStringList arguments_;
    QTextStream& out_;
    QTextStream& err_;
};

int runCollection(HostContext& context)
{
    QTextStream err(stderr);
    const QStringList& args = context.arguments;
    const bool remessa = !args.isEmpty() && args[0] == u"remessa" && args.size() >= 4;
    const bool retorno = !args.isEmpty() && args[0] == u"retorno" && args.size() == 2;
    if (!remessa && !retorno) {
        err << "uso: torka-host cobranca remessa <banco> <titulos.json> <pasta> [--layout 240|400] [--numero N]\n"
               "                                  [--data dd/mm/aaaa] [--teste]\n"
               "     torka-host cobranca retorno <arquivo>\n"
               "  banco: 341 (Itaú), 653 (Indusval) ou 104 (Caixa; CNAB 400, ou 240 com --layout 240)\n";
        return 2;
    }
    const char* name = remessa ? "torka_cobranca_remessa" : "torka_cobranca_retorno";
    auto run = reinterpret_cast<library::CollectionExport>(context.library.symbol(name));
    if (!run) {
        err << QStringLiteral("A biblioteca %1 não tem a função %2.\n").arg(context.library.path(), QLatin1String(name));
        return 1;
    }
    JobRequest request(args.mid(1), context.out, err);
    try {
        run(&request);
    } catch (const Exception& e) {
        context.out.flush();
        err << e.Message() << '\n';
        return 1;
    } catch (const std::exception& e) {
        context.out.flush();
        err << QString::fromUtf8(e.what()) << '\n';
        return 1;
    }
    context.out.flush();
    return 0;
}

const HostRegistrar registrar(HostJob{
    QStringLiteral("cobranca"),
    QStringLiteral("remessa <banco> <titulos.json> <pasta> | retorno <arquivo>: arquivos de cobrança de boletos"),
    runCollection});

} // namespace

} // namespace torka::host
