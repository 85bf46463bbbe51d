// The collection-file job: `torka-host cobranca remessa BANCO TITULOS.json PASTA
// [opções]` writes a boleto collection remittance from titles in their JSON form, and
// `torka-host cobranca retorno ARQUIVO` reads a collection return and lists its
// titles and the report, both through the library's collection exports and without
// a display. Exit code 0 when done, 1 when the library refused the titles or the
// file, 2 for a wrong command line.
#include "host/HostLibrary.h"
#include "host/HostRegistry.h"
#include "host/JobCommandLines.h"
#include "library/CollectionRequest.h"
#include "library/Exports.h"
#include "platform/values/Exceptions.h"
#include "platform/values/SystemErrors.h"

#include <QTextStream>

#include <cstdio>

namespace torka::host {

namespace {

class JobRequest final : public library::CollectionRequest {
public:
    JobRequest(QStringList arguments, QTextStream& out, QTextStream& err)
        : arguments_(std::move(arguments)), out_(out), err_(err) {}
    QStringList Arguments() const override { return arguments_; }
    void PrintLine(const QString& line) override { out_ << line << '\n'; }
    void PrintNotice(const QString& notice) override { err_ << QStringLiteral("Aviso: ") << notice << '\n'; }
    // The stream's own text first, then the bytes on the same standard output.
    bool PrintUtf8Lines(QByteArrayView lines) override
    {
        if (lines.isEmpty())
            return true;
        out_.flush();
        std::fwrite(lines.data(), 1, static_cast<std::size_t>(lines.size()), stdout);
        return true;
    }

private:
    QStringList arguments_;
    QTextStream& out_;
    QTextStream& err_;
};

int runCollection(HostContext& context)
{
    QTextStream err(stderr);
    const QStringList& args = context.arguments;
    checkCollectionCommand(args);
    const bool remessa = args[0] == u"remessa";
    const char* name = remessa ? "torka_cobranca_remessa" : "torka_cobranca_retorno";
    auto run = reinterpret_cast<library::CollectionExport>(context.library.symbol(name));
    if (!run) {
        err << QStringLiteral("A biblioteca %1 não tem a função %2.\n").arg(context.library.path(), QLatin1String(name));
        return 1;
    }
    JobRequest request(args.mid(1), context.out, err);
    if (!callLibrary(context.out, err, [&] { run(&request); }))
        return 1;
    context.out.flush();
    return 0;
}

const HostRegistrar collectionJob(HostJob{
    QStringLiteral("cobranca"),
    QStringLiteral("remessa: grava a remessa de cobrança dos títulos num arquivo novo da pasta,\n"
                   "  COB<banco>_<aaaammdd>_<número>.REM (um arquivo que já existe é recusado)\n"
                   "  BANCO: 341 (Itaú, CNAB 400), 653 (Indusval, CNAB 400) ou 104 (Caixa, CNAB 400 ou 240)\n"
                   "  TITULOS.json: uma lista de objetos JSON (ou um objeto) com os campos de cada título (veja o README);\n"
                   "    um título sem Cedente.ContaBancaria.Banco.Codigo fica com BANCO\n"
                   "  PASTA: uma pasta que existe\n"
                   "  --layout 240|400: o leiaute do arquivo (sem ela: o do banco, CNAB 400)\n"
                   "  --numero N: o número do arquivo, de 0 a 999999 (sem ela: o próximo livre do dia na pasta, a partir de 1)\n"
                   "  --data dd/mm/aaaa: a data do arquivo (sem ela: hoje)\n"
                   "  --teste: remessa de teste\n"
                   "retorno: lê o retorno de cobrança e lista os títulos (em JSON) e o relatório"),
    runCollection,
    QStringLiteral("remessa BANCO TITULOS.json PASTA [--layout 240|400] [--numero N] [--data dd/mm/aaaa] [--teste]\n"
                   "retorno ARQUIVO"),
    checkCollectionCommand});

} // namespace

} // namespace torka::host
