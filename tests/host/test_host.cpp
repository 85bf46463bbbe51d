// torka-host on a database of its own: it opens the database, hands its session
// to the library through DBSync and its status job reports the session.
#include "platform/db/Database.h"
#include "platform/db/DatabaseModel.h"
#include "platform/db/EngineSession.h"
#include "platform/db/Query.h"
#include "platform/db/Schema.h"
#include "SourceDir.h"

#include <QDir>

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace torka;

namespace {

struct HostRun {
    int exitCode = -1;
    QString out;
    QString err;
};

// A database made from the schema files, as the demo's.
QString NewDatabase(const QTemporaryDir& dir)
{
    const QString path = dir.filePath("empresa.db");
    torka::test::seedModel().copyTo(path);
    return path;
}

HostRun RunHost(const QStringList& arguments)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    process.setProcessEnvironment(env);
    process.start(QString::fromUtf8(TORKA_HOST_PATH), arguments);
    EXPECT_TRUE(process.waitForFinished(60000));
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

TEST(Host, StatusReportsTheSession)
{
    QTemporaryDir dir;
    const QString path = NewDatabase(dir);
    {
        // A company given on the command line must be one of the database's.
        auto session = db::EngineSession::open(path);
        db::Database database("Fix_Base");
        database.SetHandle(session);
        database.Execute("INSERT INTO TORKA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (2, 'Filial')");
    }
    const HostRun run = RunHost({"--database", path, "--company", "2", "--language", "3", "status"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains("Banco de dados: " + path)) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains(QString::fromUtf8("Usuário: TORKA"))) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains("Empresa: 2")) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains("Idioma: 3 (English)")) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains("[x] DBSync")) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains("[x] LibExit")) << run.out.toStdString();

    // The library consumed the handshake rows, and none of them held a password.
    auto session = db::EngineSession::open(path);
    db::Database database("Check_Base");
    database.SetHandle(session);
    db::Query query("Check_Base");
    query.SQL().SetText("SELECT COUNT(*) FROM TORKA.TORKA_SESSION");
    query.Open();
    EXPECT_EQ(query.Fields(0).AsInteger(), 0);
}

TEST(Host, RefusesAnUnknownJob)
{
    QTemporaryDir dir;
    const HostRun run = RunHost({"--database", NewDatabase(dir), "nao-existe"});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.err.contains("tarefa desconhecida")) << run.err.toStdString();
}

TEST(Host, AnswersHelpWithItsUsage)
{
    for (const char* option : {"--help", "-h", "help"}) {
        const HostRun run = RunHost({QString::fromLatin1(option)});
        EXPECT_EQ(run.exitCode, 0) << option << run.err.toStdString();
        EXPECT_TRUE(run.out.startsWith("uso: torka-host")) << option << run.out.toStdString();
        EXPECT_TRUE(run.out.contains("retorno")) << option << run.out.toStdString();
    }
}

TEST(Host, HandshakeCarriesNoPassword)
{
    // The host's job that lists what it would write, without writing it.
    QTemporaryDir dir;
    const HostRun run = RunHost({"--database", NewDatabase(dir), "handshake"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains("*BDE*USER NAME=TORKA")) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains("*BDE*LANGUAGE=1")) << run.out.toStdString();
    EXPECT_FALSE(run.out.contains("PASSWORD")) << run.out.toStdString();
}

TEST(Host, RefusesAMissingDatabase)
{
    QTemporaryDir dir;
    const HostRun run = RunHost({"--database", dir.filePath("nao-existe.db"), "status"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains(QString::fromUtf8("não existe"))) << run.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("nao-existe.db")));
}

QString GoldenCobranca(const char* nome)
{
    return torka::test::sourcePath(QStringLiteral("tests/finance/collection_files/golden/") + QLatin1String(nome));
}

QByteArray Conteudo(const QString& caminho)
{
    QFile f(caminho);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << caminho.toStdString();
    return f.readAll();
}

TEST(Host, CollectionRemittanceFromJsonTitles)
{
    QTemporaryDir dir;
    const QString database = NewDatabase(dir);
    const QString pasta = dir.filePath("remessas");
    QDir().mkpath(pasta);
    const QStringList args = {"--database", database, "cobranca", "remessa", "341", GoldenCobranca("titulos_341.json"),
                              pasta, "--data", "05/03/2024", "--numero", "7"};
    const HostRun run = RunHost(args);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QString arquivo = QDir(pasta).filePath("COB341_20240305_000007.REM");
    EXPECT_TRUE(run.out.contains("Arquivo remessa: " + arquivo)) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains(QString::fromUtf8("Tipo ocorrência  : Registrar o título no banco"))) << run.out.toStdString();
    EXPECT_EQ(Conteudo(arquivo), Conteudo(GoldenCobranca("itau_341.rem")));
    // The same number again would replace the file: refused.
    const HostRun again = RunHost(args);
    EXPECT_EQ(again.exitCode, 1);
    EXPECT_TRUE(again.err.contains(QString::fromUtf8("já existe"))) << again.err.toStdString();
}

// Several `torka-host` runs started together, then waited for.
std::vector<HostRun> RunHostsTogether(const std::vector<QStringList>& runs)
{
    std::vector<std::unique_ptr<QProcess>> processes;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    for (const QStringList& arguments : runs) {
        processes.push_back(std::make_unique<QProcess>());
        processes.back()->setProcessEnvironment(env);
        processes.back()->start(QString::fromUtf8(TORKA_HOST_PATH), arguments);
    }
    std::vector<HostRun> results;
    for (auto& p : processes) {
        EXPECT_TRUE(p->waitForFinished(60000));
        results.push_back({p->exitCode(), QString::fromUtf8(p->readAllStandardOutput()),
                           QString::fromUtf8(p->readAllStandardError())});
    }
    return results;
}

TEST(Host, CollectionRemittancesAtTheSameTimeEachGetTheirOwnWholeFile)
{
    QTemporaryDir dir;
    const QString database = NewDatabase(dir);
    const QString pasta = dir.filePath("remessas");
    const QString referencia = dir.filePath("referencia");
    QDir().mkpath(pasta);
    QDir().mkpath(referencia);
    auto remessa = [&](const QString& destino, const QStringList& extra) {
        return QStringList{"--database", database, "cobranca", "remessa", "341", GoldenCobranca("titulos_341.json"),
                           destino, "--data", "05/03/2024"} + extra;
    };
    constexpr int kRuns = 4;
    constexpr int kRounds = 3;
    // Without --numero every run takes the next free number of the day.
    for (int round = 0; round < kRounds; ++round) {
        const std::vector<HostRun> runs = RunHostsTogether(std::vector<QStringList>(kRuns, remessa(pasta, {})));
        for (const HostRun& run : runs)
            EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    }
    const QStringList written = QDir(pasta).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    ASSERT_EQ(written.size(), kRuns * kRounds) << written.join(' ').toStdString();
    for (int n = 1; n <= kRuns * kRounds; ++n) {
        const QString nome = QStringLiteral("COB341_20240305_%1.REM").arg(n, 6, 10, QLatin1Char('0'));
        ASSERT_TRUE(written.contains(nome)) << nome.toStdString();
        // Whole: the same bytes as the file of that number written alone.
        ASSERT_EQ(RunHost(remessa(referencia, {"--numero", QString::number(n)})).exitCode, 0);
        EXPECT_EQ(Conteudo(QDir(pasta).filePath(nome)), Conteudo(QDir(referencia).filePath(nome))) << nome.toStdString();
    }

    // With the same --numero, one run writes it and the others are refused.
    const QString mesma = dir.filePath("mesmo_numero");
    QDir().mkpath(mesma);
    const std::vector<HostRun> runs = RunHostsTogether(std::vector<QStringList>(kRuns, remessa(mesma, {"--numero", "7"})));
    int escritos = 0;
    for (const HostRun& run : runs) {
        if (run.exitCode == 0) {
            ++escritos;
        } else {
            EXPECT_EQ(run.exitCode, 1);
            EXPECT_TRUE(run.err.contains(QString::fromUtf8("já existe"))) << run.err.toStdString();
        }
    }
    EXPECT_EQ(escritos, 1);
    EXPECT_EQ(QDir(mesma).entryList(QDir::Files | QDir::Hidden), QStringList{"COB341_20240305_000007.REM"});
    EXPECT_EQ(Conteudo(QDir(mesma).filePath("COB341_20240305_000007.REM")), Conteudo(GoldenCobranca("itau_341.rem")));
}

TEST(Host, CollectionReturnListsTitlesAndReport)
{
    QTemporaryDir dir;
    const HostRun run = RunHost({"--database", NewDatabase(dir), "cobranca", "retorno", GoldenCobranca("caixa_104_240.ret")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains(QString::fromUtf8("Título 1: {"))) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains("\"NossoNumero\":\"14000000000000102\"")) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains(QString::fromUtf8("Tipo ocorrência  : O título foi liquidado"))) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains("Layout do arquivo: CNAB240")) << run.out.toStdString();
    EXPECT_TRUE(run.err.contains(QString::fromUtf8("Aviso: Linha 5: registro que não é segmento T nem U"))) << run.err.toStdString();
}

TEST(Host, CollectionRefusalsExitNonZero)
{
    QTemporaryDir dir;
    const QString database = NewDatabase(dir);
    // A remittance given as a return.
    HostRun run = RunHost({"--database", database, "cobranca", "retorno", GoldenCobranca("itau_341.rem")});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains(QString::fromUtf8("não é um arquivo de retorno de cobrança com layout CNAB400")))
        << run.err.toStdString();
    // A title with a key the model does not have.
    QFile titulos(dir.filePath("t.json"));
    ASSERT_TRUE(titulos.open(QIODevice::WriteOnly));
    titulos.write(R"([{"NossoNumero": "1", "Sacado.Apelido": "x"}])");
    titulos.close();
    run = RunHost({"--database", database, "cobranca", "remessa", "104", titulos.fileName(), dir.path()});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains(QString::fromUtf8("Título 1: Campo desconhecido no título: Sacado.Apelido")))
        << run.err.toStdString();
    run = RunHost({"--database", database, "cobranca", "remessa", "104"});
    EXPECT_EQ(run.exitCode, 2);
}

QString Grava(const QTemporaryDir& dir, const char* nome, const QByteArray& conteudo)
{
    QFile f(dir.filePath(QLatin1String(nome)));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(conteudo);
    return f.fileName();
}

// What the job refuses of the titles, each naming the title and the field, with no file
// left in the folder: amounts in an ambiguous form, incomplete or implausible titles, a
// repeated nosso número, and a layout the bank does not have.
TEST(Host, CollectionRemittanceRefusesWhatTheBankWouldTakeWrongly)
{
    QTemporaryDir dir;
    const QString database = NewDatabase(dir);
    const QByteArray titulos = Conteudo(GoldenCobranca("titulos_104.json"));
    const struct {
        const char* troca;
        const char* por;
        const char* layout;
        const char* mensagem;
    } casos[] = {
        {R"("ValorDocumento": 250)", R"("ValorDocumento": "1.000")", "400",
         "Título 2: Campo ValorDocumento do título: \"1.000\" é ambíguo"},
        {R"("ValorDocumento": 250)", R"("ValorDocumento": "12.345")", "240",
         "Título 2: Campo ValorDocumento do título: \"12.345\" é ambíguo"},
        {R"("ValorDocumento": 250)", R"("ValorDocumento": 87.005)", "400",
         "Título 2: Campo ValorDocumento do título: 87.005 tem mais de duas casas decimais"},
        {R"("ValorDocumento": 250)", R"("ValorDocumento": "0,00")", "240",
         "Título 2 (Nosso Número 14000000000000102), campo ValorDocumento: o valor do documento deve ser maior que zero"},
        {R"("Sacado.NumeroCPFCGC": "12345678909")", R"("Sacado.NumeroCPFCGC": "00000000000")", "240",
         "Título 1 (Nosso Número 14000000000000101), campo Sacado.NumeroCPFCGC: o pagador não tem CPF"},
        {R"("DataVencimento": "15/03/2024")", R"("DataVencimento": "")", "240",
         "Título 1 (Nosso Número 14000000000000101), campo DataVencimento: o título não tem data de vencimento"},
        {R"("DataVencimento": "15/03/2024")", R"("DataVencimento": "01/01/2200")", "400",
         "Título 1 (Nosso Número 14000000000000101), campo DataVencimento: o vencimento 01/01/2200 está fora"},
        {R"("Estado": "SP")", R"("Estado": "SAO PAULO")", "400",
         "Título 1 (Nosso Número 14000000000000101), campo Sacado.Endereco.Estado: \"SAO PAULO\" não é uma UF"},
        {R"("CEP": "01310100")", R"("CEP": "0131010012345")", "240",
         "Título 1 (Nosso Número 14000000000000101), campo Sacado.Endereco.CEP: \"0131010012345\" não é um CEP de 8 dígitos"},
        {R"("NossoNumero": "14000000000000102")", R"("NossoNumero": "14000000000000101")", "400",
         "Título 2, campo NossoNumero: o nosso número 14000000000000101 já é o do título 1 deste arquivo"},
    };
    for (const auto& caso : casos) {
        QByteArray json = titulos;
        ASSERT_TRUE(json.contains(caso.troca)) << caso.troca;
        json.replace(caso.troca, caso.por);
        const QString pasta = dir.filePath("remessas");
        QDir(pasta).removeRecursively();
        QDir().mkpath(pasta);
        const HostRun run = RunHost({"--database", database, "cobranca", "remessa", "104", Grava(dir, "t.json", json), pasta,
                                     "--layout", caso.layout});
        EXPECT_EQ(run.exitCode, 1) << caso.por;
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(caso.mensagem))) << caso.por << ": " << run.err.toStdString();
        EXPECT_TRUE(QDir(pasta).isEmpty(QDir::NoDotAndDotDot | QDir::AllEntries)) << caso.por;
    }
    // Itaú has no CNAB 240 collection file.
    const QString pasta = dir.filePath("itau");
    QDir().mkpath(pasta);
    const HostRun itau = RunHost({"--database", database, "cobranca", "remessa", "341", GoldenCobranca("titulos_341.json"),
                                  pasta, "--layout", "240"});
    EXPECT_EQ(itau.exitCode, 1);
    EXPECT_TRUE(itau.err.contains(QString::fromUtf8("só gera arquivo remessa de cobrança no layout CNAB 400"))) << itau.err.toStdString();
    EXPECT_TRUE(QDir(pasta).isEmpty(QDir::NoDotAndDotDot | QDir::AllEntries));
}

// A return cut before its trailer is refused; a detail given twice is read once, with a notice.
TEST(Host, CollectionReturnRefusesACutFileAndNoticesARepeatedDetail)
{
    QTemporaryDir dir;
    const QString database = NewDatabase(dir);
    QList<QByteArray> linhas = Conteudo(GoldenCobranca("itau_341.ret")).split('\n');
    while (!linhas.isEmpty() && linhas.last().trimmed().isEmpty())
        linhas.removeLast();
    QList<QByteArray> cortado = linhas.mid(0, linhas.size() - 1);
    HostRun run = RunHost({"--database", database, "cobranca", "retorno", Grava(dir, "cortado.ret", cortado.join('\n') + '\n')});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains(QString::fromUtf8("Linha %1: o arquivo não termina com o trailer de arquivo").arg(cortado.size())))
        << run.err.toStdString();
    QList<QByteArray> duplicado = linhas;
    duplicado.insert(2, linhas[1]);
    run = RunHost({"--database", database, "cobranca", "retorno", Grava(dir, "duplicado.ret", duplicado.join('\n') + '\n')});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QString::fromUtf8("Aviso: Linha 3: o mesmo registro da linha 2 (detalhe em duplicidade); ignorado")))
        << run.err.toStdString();
    EXPECT_FALSE(run.out.contains(QString::fromUtf8("Título %1: {").arg(linhas.size() - 1))) << run.out.toStdString();
}

} // namespace
