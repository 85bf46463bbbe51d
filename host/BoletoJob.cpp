// The boleto job: writes the slip of one title to a PDF through the library's slip export,
// without a display, and prints the title's bar code and digitable line. The title is a JSON
// object whose keys are the title model's property paths.
#include "host/HostLibrary.h"
#include "host/HostRegistry.h"
#include "library/BoletoGerado.h"
#include "library/Exports.h"
#include "platform/values/Exceptions.h"

#include <QFile>
#include <QTextStream>

namespace torka::host {

namespace {

int runBoleto(HostContext& context)
{
    QTextStream err(stderr);
    if (context.arguments.size() != 2) {
        err << "uso: torka-host boleto TITULO.json SAIDA.pdf\n";
        return 2;
    }
    auto gerar = reinterpret_cast<library::BoletoPdfExport>(context.library.symbol("ex_gera_boleto_pdf"));
    if (!gerar) {
        err << QStringLiteral("A biblioteca %1 não tem a função ex_gera_boleto_pdf.\n").arg(context.library.path());
        return 1;
    }
    QFile arquivo(context.arguments[0]);
    if (!arquivo.open(QIODevice::ReadOnly)) {
        err << QStringLiteral("Não foi possível ler o título %1: %2\n").arg(arquivo.fileName(), arquivo.errorString());
        return 1;
    }
    const QString titulo = QString::fromUtf8(arquivo.readAll());
    const QString pdf = context.arguments[1];
    library::BoletoGerado gerado;
    try {
        gerar(&titulo, &pdf, &gerado);
    } catch (const Exception& e) {
        err << e.Message() << '\n';
        return 1;
    } catch (const std::exception& e) {
        err << QString::fromUtf8(e.what()) << '\n';
        return 1;
    }
    context.out << QStringLiteral("Código de barras: ") << gerado.CodigoBarras << '\n'
                << QStringLiteral("Linha digitável: ") << gerado.LinhaDigitavel << '\n'
                << QStringLiteral("Boleto: ") << pdf << '\n';
    return 0;
}

const HostRegistrar registrar(HostJob{
    QStringLiteral("boleto"),
    QStringLiteral("TITULO.json SAIDA.pdf: grava o boleto do título em PDF e mostra o código de barras e a linha digitável"),
    runBoleto});

} // namespace

} // namespace torka::host
