// The boleto job: writes the slip of one title to a PDF through the library's slip export,
// without a display, and prints the title's bar code and digitable line (what the slip lacks
// goes to the error output as a warning). The title is a JSON
// object whose keys are the title model's property paths. An existing PDF is never replaced.
#include "host/HostLibrary.h"
#include "host/HostRegistry.h"
#include "host/JobArguments.h"
#include "library/BoletoGerado.h"
#include "library/Exports.h"
#include "platform/values/Exceptions.h"
#include "platform/values/SystemErrors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QTextStream>

namespace torka::host {

namespace {

// TITULO.json SAIDA.pdf: a title file that can be read, an output that does not exist.
void checkBoleto(const QStringList& arguments)
{
    requireArgumentCount(arguments, 2);
    existingFile(arguments[0], QStringLiteral("O arquivo do título"));
    newOutputFile(arguments[1], QStringLiteral("O arquivo do boleto"));
}

// The slip is written to a hidden file beside the output and given its name only
// when it is complete and no file has that name: a refused title, a failed write
// or a killed run leaves no PDF, and an existing PDF is never replaced.
int runBoleto(HostContext& context)
{
    QTextStream err(stderr);
    checkBoleto(context.arguments);
    const QString tituloPath = context.arguments[0];
    const QString pdf = context.arguments[1];
    auto gerar = reinterpret_cast<library::BoletoPdfExport>(context.library.symbol("ex_gera_boleto_pdf"));
    if (!gerar) {
        err << QStringLiteral("A biblioteca %1 não tem a função ex_gera_boleto_pdf.\n").arg(context.library.path());
        return 1;
    }
    QFile arquivo(tituloPath);
    if (!arquivo.open(QIODevice::ReadOnly)) {
        err << QStringLiteral("Não foi possível ler o título %1: %2\n").arg(arquivo.fileName(), FileErrorText(arquivo));
        return 1;
    }
    const QString titulo = QString::fromUtf8(arquivo.readAll());

    const QFileInfo destino(pdf);
    QTemporaryFile parcial(destino.absoluteDir().filePath(u'.' + destino.fileName() + QStringLiteral(".XXXXXX")));
    parcial.setAutoRemove(false);
    if (!parcial.open()) {
        err << QStringLiteral("Não foi possível criar o arquivo %1: %2\n").arg(pdf, FileErrorText(parcial));
        return 1;
    }
    parcial.close();
    const QString escrito = parcial.fileName();
    library::BoletoGerado gerado;
    if (!callLibrary(context.out, err, [&] {
            gerar(&titulo, &escrito, &gerado);
            publishWithoutReplacing(escrito, pdf);
        })) {
        QFile::remove(escrito);
        return 1;
    }
    for (const QString& aviso : gerado.Avisos)
        err << QStringLiteral("Aviso: ") << aviso << '\n';
    err.flush();
    context.out << QStringLiteral("Código de barras: ") << gerado.CodigoBarras << '\n'
                << QStringLiteral("Linha digitável: ") << gerado.LinhaDigitavel << '\n'
                << QStringLiteral("Boleto: ") << pdf << '\n';
    return 0;
}

const HostRegistrar boletoJob(HostJob{
    QStringLiteral("boleto"),
    QStringLiteral("grava o boleto do título em PDF e mostra o código de barras e a linha digitável\n"
                   "TITULO.json: um objeto JSON com os campos do título (veja o README)\n"
                   "SAIDA.pdf: um arquivo que ainda não existe, numa pasta que existe"),
    runBoleto, QStringLiteral("TITULO.json SAIDA.pdf"), checkBoleto});

} // namespace

} // namespace torka::host
