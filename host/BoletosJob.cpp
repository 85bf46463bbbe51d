// The boleto run job: `torka-host boletos TITULOS PASTA` runs the library's boleto
// run (GerarBoleto) for the titles given by key, comma-separated, without a display:
// each title gets its nosso número and its boleto stored in the database, and the
// merged PDF of the run is written into PASTA under a new name. Exit code 0 when
// every title got its boleto, 1 when one failed (the others are still done and the
// file written), 2 for a wrong command line.
#include "host/HostLibrary.h"
#include "host/HostRegistry.h"
#include "host/HostSession.h"
#include "host/JobArguments.h"
#include "host/RequisicaoLinhas.h"
#include "host/U_Escolha_Documentos.h"
#include "library/CollectionRequest.h"
#include "library/Exports.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogs.h"
#include "platform/values/Exceptions.h"
#include "platform/values/SystemErrors.h"

#include <QDir>
#include <QRegularExpression>
#include <QTextStream>

namespace torka::host {

namespace {

void checkBoletosCommand(const QStringList& args)
{
    requireArgumentCount(args, 2);
    const QStringList keys = args[0].split(u',');
    for (const QString& key : keys)
        positiveNumber(key, QStringLiteral("O título"), 999999999999999LL);
    folderToCreate(pathName(args[1], QStringLiteral("A pasta")));
}

int runBoletos(HostContext& context)
{
    QTextStream err(stderr);
    checkBoletosCommand(context.arguments);
    QList<double> titulos;
    for (const QString& key : context.arguments[0].split(u','))
        titulos << key.toDouble();
    context.session.requireSessionCompany(QStringLiteral("TORKA_FIN.TITULO_RECEBER"),
                                          QStringLiteral("SEQUENCIAL_TITULO_RECEBER"), titulos, QStringLiteral("Títulos"));
    auto run = reinterpret_cast<library::BoletoRunExport>(context.library.symbol("torka_boletos_gerar"));
    if (!run) {
        err << QStringLiteral("A biblioteca %1 não tem a função torka_boletos_gerar.\n").arg(context.library.path());
        return 1;
    }
    RequisicaoLinhas request(context.arguments, [&context](const QString& l) { context.out << l << '\n'; },
                           [&err](const QString& a) { err << QStringLiteral("Aviso: ") << a << '\n'; });
    if (!callLibrary(context.out, err, [&] { run(&request); }))
        return 1;
    context.out.flush();
    return 0;
}

const HostRegistrar boletosJob(HostJob{
    QStringLiteral("boletos"),
    QStringLiteral("gera os boletos dos títulos a receber (nosso número, boleto guardado no banco de dados,\n"
                   "  linha digitável no título) e grava o PDF de todos numa pasta, num arquivo novo\n"
                   "  Boletos_<aaaammdd_hhmmss>.pdf; um título que já tem boleto usa o guardado\n"
                   "  TITULOS: as chaves dos títulos (SEQUENCIAL_TITULO_RECEBER), separadas por vírgula\n"
                   "  PASTA: a pasta do PDF (criada quando falta)"),
    runBoletos, QStringLiteral("TITULOS PASTA"), checkBoletosCommand});

// The run's lines as a clerk reads them: each title by its number with its nosso número and
// digitable line; the file and the warnings and failures as they came.
QString ResumoDosBoletos(const QStringList& linhas)
{
    static const QRegularExpression titulo(QStringLiteral("^(\\d+);([^;]*);([^;]*)$"));
    QStringList resumo;
    for (const QString& linha : linhas) {
        const QRegularExpressionMatch m = titulo.match(linha);
        if (!m.hasMatch()) {
            resumo << linha;
            continue;
        }
        db::Query numero(kHostAlias);
        numero.SQL().SetText(
            QStringLiteral("SELECT NUMERO_TITULO FROM TORKA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :CHAVE"));
        numero.ParamByName(QStringLiteral("CHAVE")).SetAsFloat(m.captured(1).toDouble());
        numero.Open();
        const QString texto = numero.IsEmpty() || numero.Fields(0).IsNull() ? m.captured(1) : numero.Fields(0).AsString();
        resumo << QStringLiteral("Título %1: nosso número %2, linha digitável %3").arg(texto, m.captured(2), m.captured(3));
    }
    return resumo.join(u'\n');
}

// The main window's entry: the titles chosen on the search screen and the folder asked for,
// the same run.
const HostRegistrar action(HostAction{
    "torka_boletos_gerar", [](HostContext&, QWidget* parent, void* exportAddress) {
        // The titles picked by number from the search screen.
        const QStringList chaves = EscolheTitulosParaBoleto(parent).Chaves;
        if (chaves.isEmpty())
            return;
        const QString titulos = chaves.join(u',');
        // The folder is chosen in the folder dialog, where it can be browsed to or made.
        QString pasta = QDir::homePath();
        if (!ui::SelectFolder(QStringLiteral("Pasta do PDF dos boletos"), pasta))
            return;
        QStringList linhas;
        RequisicaoLinhas request({titulos, pasta}, [&linhas](const QString& l) { linhas << l; },
                               [&linhas](const QString& a) { linhas << QStringLiteral("Aviso: ") + a; });
        try {
            checkBoletosCommand(request.Arguments());
        } catch (const JobRefusal& r) {
            throw Exception(r.message);
        }
        auto run = reinterpret_cast<library::BoletoRunExport>(exportAddress);
        try {
            run(&request);
        } catch (const Exception& e) {
            linhas << e.Message();
        }
        ui::ShowMessage(ResumoDosBoletos(linhas));
    }});

} // namespace

} // namespace torka::host
