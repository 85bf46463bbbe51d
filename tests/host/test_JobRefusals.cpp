// torka-host's jobs refusing a command line, as an installer meets them: each
// refusal exits 2 with the reason in Portuguese, and leaves the folder and the
// database as they were (no folder made, no file written or replaced, no batch
// marked). The demo's payment batches are in the database.
#include "platform/db/Database.h"
#include "platform/db/DatabaseModel.h"
#include "platform/db/EngineSession.h"
#include "platform/db/Query.h"
#include "platform/db/Schema.h"
#include "SourceDir.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace torka;

namespace {

struct JobRun {
    int exitCode = -1;
    QString out;
    QString err;
};

QString source(const QString& relative) { return torka::test::sourcePath(relative); }

class JobRefusals : public ::testing::Test {
protected:
    void SetUp() override
    {
        database = dir.filePath(QStringLiteral("torka.db"));
        test::seedModel({QStringLiteral("db/demo/demo.sql"), QStringLiteral("db/demo/pagamentos.sql")}).copyTo(database);
        write(QStringLiteral("titulo.json"), R"({"Cedente.ContaBancaria.Banco.Codigo": "341", "NossoNumero": "00003601",
            "Cedente.ContaBancaria.CodigoAgencia": "6077", "Cedente.ContaBancaria.NumeroConta": "21985",
            "Carteira": "109", "ValorDocumento": "87,00", "DataVencimento": "05/03/2018",
            "Cedente.Nome": "Frigorífico Boa Carne", "Sacado.Nome": "Açougue São João",
            "Sacado.TipoInscricao": "tiPessoaJuridica", "Sacado.NumeroCPFCGC": "11222333000181"})");
        write(QStringLiteral("existente.pdf"), "um PDF de antes");
        write(QStringLiteral("arquivo"), "um arquivo, não uma pasta");
        QDir(dir.path()).mkdir(QStringLiteral("pasta"));
    }

    QString path(const QString& name) const { return dir.filePath(name); }

    void write(const QString& name, const QByteArray& bytes)
    {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    JobRun host(const QStringList& arguments)
    {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        process.setProcessEnvironment(env);
        process.start(QString::fromUtf8(TORKA_HOST_PATH),
                      QStringList{QStringLiteral("--database"), database, QStringLiteral("--library"),
                                  QString::fromUtf8(TORKA_LIBRARY_PATH)} +
                          arguments);
        EXPECT_TRUE(process.waitForFinished(120000));
        return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
                QString::fromUtf8(process.readAllStandardError())};
    }

    // Every file and folder under the test's folder but the database, with a hash of its bytes.
    std::string folderState() const
    {
        QStringList state;
        QDirIterator it(dir.path(), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString entry = it.next();
            if (QFileInfo(entry).fileName().startsWith(QLatin1String("torka.db")))
                continue;
            QFile file(entry);
            QByteArray hash;
            if (QFileInfo(entry).isFile() && file.open(QIODevice::ReadOnly))
                hash = QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha1).toHex();
            state << entry + u' ' + QString::fromLatin1(hash);
        }
        state.sort();
        return state.join(u'\n').toStdString();
    }

    // The state of every payment batch and the rows of the batches' logs.
    std::string databaseState() const
    {
        auto session = db::EngineSession::open(database);
        db::Database check(QStringLiteral("Check_Base"));
        check.SetHandle(session);
        QStringList state;
        for (const char* sql : {"SELECT SEQUENCIAL_PAGAMENTO || ' ' || SITUACAO || ' ' || NVL(NOME_ARQUIVO, '-') "
                                "FROM TORKA_FIN.PAGAMENTO_ELETRONICO ORDER BY SEQUENCIAL_PAGAMENTO",
                                "SELECT COUNT(1) FROM TORKA_FIN.LOG_REMESSA_PAGFOR"}) {
            db::Query query(QStringLiteral("Check_Base"));
            query.SQL().SetText(QString::fromLatin1(sql));
            query.Open();
            for (; !query.Eof(); query.Next())
                state << query.Fields(0).AsString();
        }
        return state.join(u'\n').toStdString();
    }

    QTemporaryDir dir;
    QString database;
};

TEST_F(JobRefusals, EachJobRefusesBeforeTouchingAnything)
{
    struct Case {
        QStringList arguments;  // the paths are under the test's folder: see `at`
        const char* message;    // on the error output
    };
    const QString d = dir.path() + u'/';
    const Case cases[] = {
        // The host's own options.
        {{"--company", "99", "status"}, "A empresa 99 não está cadastrada"},
        {{"--company", "-1", "status"}, "--company espera o código de uma empresa"},
        {{"--language", "9", "status"}, "--language espera 1 (português), 2 (espanhol) ou 3 (inglês): 9"},
        {{"--language", "2x", "status"}, "--language espera"},
        {{"status", "demais"}, "Argumentos demais: demais"},
        {{"handshake", "x"}, "Argumentos demais"},
        // pagamento: nothing is created for a batch that is not there, a bank code is digits only.
        {{"pagamento", "1", "99", d + "nova"}, "o lote 99 não está entre os pagamentos aprovados"},
        {{"pagamento", "-341", "5", d + "nova"}, "O código do banco deve ter de 1 a 3 algarismos (de 1 a 999): -341"},
        {{"pagamento", " 341", "5", d + "nova"}, "O código do banco deve ter de 1 a 3 algarismos"},
        {{"pagamento", "itau", "5", d + "nova\nlinha"},
         "A pasta \"" "%1nova\\nlinha\" tem um caractere de controle"},
        {{"pagamento", "itau", "5", d + "nova\tx"}, "tem um caractere de controle"},
        {{"pagamento", "itau", "5x", d + "nova"}, "O lote deve ser um número inteiro positivo, escrito só com algarismos: 5x"},
        {{"pagamento", "itau", "-5", d + "nova"}, "O lote deve ser um número inteiro positivo"},
        {{"pagamento", "itau", "1e1", d + "nova"}, "O lote deve ser um número inteiro positivo"},
        {{"pagamento", "nenhum", "5", d + "nova"}, "Banco ou gerador de pagamento desconhecido: nenhum"},
        {{"pagamento", "itau", "5", d + "arquivo/nova"}, "%1arquivo não é uma pasta"},
        {{"pagamento", "itau", "5", d + "arquivo"}, "%1arquivo não é uma pasta."},
        {{"pagamento", "itau", "5"}, "Faltam argumentos.\nuso: torka-host [OPÇÕES] pagamento BANCO LOTE PASTA"},
        // retorno
        {{"retorno", "-341", d + "titulo.json"}, "O código do banco deve ter de 1 a 3 algarismos"},
        {{"retorno", "nenhum", d + "titulo.json"}, "Banco ou leitor de retorno desconhecido: nenhum"},
        {{"retorno", "itau", d + "nao-existe.ret"}, "O arquivo de retorno %1nao-existe.ret não existe."},
        {{"retorno", "itau", d + "pasta"}, "O arquivo de retorno %1pasta é uma pasta, não um arquivo."},
        // boleto: an existing PDF is never replaced.
        {{"boleto", d + "titulo.json", d + "existente.pdf"},
         "O arquivo %1existente.pdf já existe; informe outro nome (um arquivo gravado nunca é substituído)."},
        {{"boleto", d + "nao-existe.json", d + "novo.pdf"}, "O arquivo do título %1nao-existe.json não existe."},
        {{"boleto", d + "titulo.json", d + "sem-pasta/novo.pdf"}, "A pasta %1sem-pasta não existe; crie-a antes de gravar %1sem-pasta/novo.pdf."},
        {{"boleto", d + "titulo.json", d + "novo\n.pdf"}, "tem um caractere de controle"},
        {{"boleto", d + "titulo.json"}, "Faltam argumentos.\nuso: torka-host [OPÇÕES] boleto TITULO.json SAIDA.pdf"},
        // cobranca: the options appear in its usage.
        {{"cobranca", "remessa", "-341", d + "titulo.json", d + "pasta"}, "O código do banco deve ter de 1 a 3 algarismos"},
        {{"cobranca", "remessa", "341", d + "titulo.json", d + "pasta", "--layout", "500"}, "Layout inválido: 500"},
        {{"cobranca", "remessa", "341", d + "titulo.json", d + "pasta", "--numero", "-1"}, "O número do arquivo deve ser"},
        {{"cobranca", "remessa", "341", d + "titulo.json", d + "pasta", "--data", "31/02/2024"}, "Data inválida: 31/02/2024"},
        {{"cobranca", "remessa", "341", d + "titulo.json", d + "pasta", "--numero"}, "Falta o valor de --numero."},
        {{"cobranca", "remessa", "341", d + "titulo.json", d + "pasta", "--rapido"},
         "Opção desconhecida: --rapido\nuso: torka-host [OPÇÕES] cobranca remessa BANCO TITULOS.json PASTA [--layout 240|400] "
         "[--numero N] [--data dd/mm/aaaa] [--teste]"},
        {{"cobranca", "remessa", "341", d + "titulo.json", d + "nao-existe"}, "A pasta %1nao-existe não existe."},
        {{"cobranca", "retorno", d + "nao-existe.ret"}, "O arquivo de retorno %1nao-existe.ret não existe."},
        {{"cobranca", "envio"}, "Tipo de arquivo de cobrança desconhecido: envio"},
    };
    const std::string folder = folderState();
    const std::string batches = databaseState();
    ASSERT_FALSE(batches.empty());
    for (const Case& c : cases) {
        const JobRun run = host(c.arguments);
        const QString expected = QString::fromUtf8(c.message).replace(QStringLiteral("%1"), d);
        const std::string shown = c.arguments.join(u' ').toStdString();
        EXPECT_EQ(run.exitCode, 2) << shown << "\n" << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(expected)) << shown << "\n" << run.err.toStdString();
        EXPECT_EQ(folderState(), folder) << shown;
        EXPECT_EQ(databaseState(), batches) << shown;
    }
}

TEST_F(JobRefusals, HelpListsEveryJobWithItsOptions)
{
    const JobRun run = host({QStringLiteral("help")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    for (const char* text :
         {"--database ARQUIVO", "--library ARQUIVO", "--user NOME", "--company N", "--language N", "TORKA_PASSWORD",
          "  status\n", "  handshake\n", "  pagamento BANCO LOTE PASTA\n", "  retorno BANCO ARQUIVO\n",
          "  boleto TITULO.json SAIDA.pdf\n",
          "  cobranca remessa BANCO TITULOS.json PASTA [--layout 240|400] [--numero N] [--data dd/mm/aaaa] [--teste]\n",
          "  cobranca retorno ARQUIVO\n", "--layout 240|400: ", "--numero N: ", "--data dd/mm/aaaa: ", "--teste: ",
          "bradescocnab240", "unibanco"})
        EXPECT_TRUE(run.out.contains(QString::fromUtf8(text))) << text << "\n" << run.out.toStdString();
    // The jobs come by name, whatever order their files were linked in.
    qsizetype before = -1;
    for (const char* job : {"  boleto ", "  boletos ", "  cobranca remessa ", "  handshake\n", "  imprime ",
                            "  pagamento ", "  retorno ", "  status\n"}) {
        const qsizetype at = run.out.indexOf(QString::fromUtf8(job));
        EXPECT_GT(at, before) << job << "\n" << run.out.toStdString();
        before = at;
    }
}

TEST_F(JobRefusals, SystemCausesInPortugueseWithThePath)
{
    // A file that is not a database, and a library that is not a library.
    write(QStringLiteral("texto.db"), QByteArray(4096, 'x'));
    QProcess process;
    process.start(QString::fromUtf8(TORKA_HOST_PATH), {QStringLiteral("--database"), path(QStringLiteral("texto.db")),
                                                       QStringLiteral("status")});
    ASSERT_TRUE(process.waitForFinished(60000));
    const QString notADatabase = QString::fromUtf8(process.readAllStandardError());
    EXPECT_EQ(process.exitCode(), 1);
    EXPECT_TRUE(notADatabase.contains(path(QStringLiteral("texto.db")))) << notADatabase.toStdString();
    EXPECT_TRUE(notADatabase.contains(QStringLiteral("o arquivo não é um banco de dados"))) << notADatabase.toStdString();

    process.start(QString::fromUtf8(TORKA_HOST_PATH), {QStringLiteral("--database"), database, QStringLiteral("--library"),
                                                       path(QStringLiteral("arquivo")), QStringLiteral("status")});
    ASSERT_TRUE(process.waitForFinished(60000));
    const QString notALibrary = QString::fromUtf8(process.readAllStandardError());
    EXPECT_EQ(process.exitCode(), 1);
    EXPECT_TRUE(notALibrary.contains(path(QStringLiteral("arquivo")))) << notALibrary.toStdString();
    EXPECT_FALSE(notALibrary.contains(QStringLiteral("file too short"))) << notALibrary.toStdString();
    EXPECT_FALSE(notALibrary.contains(QStringLiteral("invalid ELF header"))) << notALibrary.toStdString();
}

TEST_F(JobRefusals, APaymentRunCreatesItsFolderOnlyForABatchItFound)
{
    // The folder is made once the batch is found, and the run writes into it.
    const QString folder = path(QStringLiteral("nova/saida"));
    const JobRun run = host({QStringLiteral("pagamento"), QStringLiteral("itau"), QStringLiteral("5"), folder});
    ASSERT_EQ(run.exitCode, 0) << run.out.toStdString() << run.err.toStdString();
    EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 1);
    EXPECT_TRUE(run.out.contains(QStringLiteral("Arquivo gerado: ") + folder)) << run.out.toStdString();
}

TEST_F(JobRefusals, ARetornoWithoutRowsSaysWhy)
{
    // The public Itaú sample names items that the demo database does not have.
    const QString sample = source(QStringLiteral("tests/finance/return_files/golden/itau_341.ret"));
    JobRun run = host({QStringLiteral("retorno"), QStringLiteral("itau"), sample});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // Each record is named in a warning of its own.
    EXPECT_TRUE(run.out.contains(QStringLiteral("0 linha(s)\nNenhuma linha: nenhum dos 4 registro(s) de pagamento do "
                                                "arquivo foi considerado; veja os avisos.")))
        << run.out.toStdString();
    EXPECT_TRUE((run.out + run.err).contains(QStringLiteral("Linha 3: O pagamento 301 não está entre os pagamentos deste "
                                                            "sistema ainda sem retorno")))
        << run.out.toStdString() << run.err.toStdString();

    // The same file without its details: only the headers and trailers.
    QFile file(sample);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QByteArray headers;
    for (const QByteArray& line : file.readAll().split('\n'))
        if (line.size() > 8 && line.at(7) != '3')
            headers += line + '\n';
    write(QStringLiteral("sem-detalhes.ret"), headers);
    run = host({QStringLiteral("retorno"), QStringLiteral("itau"), path(QStringLiteral("sem-detalhes.ret"))});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("Nenhuma linha: o arquivo %1 não tem registros de pagamento (detalhe), "
                                                "só header e trailer.")
                                     .arg(path(QStringLiteral("sem-detalhes.ret")))))
        << run.out.toStdString();
}

TEST_F(JobRefusals, TwoBoletoRunsAtOnceWriteOnePdf)
{
    // Both start before either has written: one PDF is written, the other run is
    // told, and no partial file is left beside it.
    const QString pdf = path(QStringLiteral("pasta/boleto.pdf"));
    QProcess first, second;
    for (QProcess* p : {&first, &second}) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        p->setProcessEnvironment(env);
        p->start(QString::fromUtf8(TORKA_HOST_PATH),
                 {QStringLiteral("--database"), database, QStringLiteral("boleto"), path(QStringLiteral("titulo.json")), pdf});
    }
    ASSERT_TRUE(first.waitForFinished(120000));
    ASSERT_TRUE(second.waitForFinished(120000));
    const int codes = first.exitCode() + second.exitCode();
    // 0 and 2 when the second was refused up front, 0 and 1 when both wrote and the second came late.
    EXPECT_TRUE(codes == 1 || codes == 2) << first.exitCode() << " " << second.exitCode();
    EXPECT_TRUE(first.exitCode() == 0 || second.exitCode() == 0);
    const QString loser = QString::fromUtf8((first.exitCode() == 0 ? second : first).readAllStandardError());
    EXPECT_TRUE(loser.contains(QStringLiteral("já existe"))) << loser.toStdString();
    EXPECT_EQ(QDir(path(QStringLiteral("pasta"))).entryList(QDir::Files | QDir::Hidden), QStringList{"boleto.pdf"});
    QFile written(pdf);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray bytes = written.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF-"));
    EXPECT_TRUE(bytes.trimmed().endsWith("%%EOF"));
}

TEST_F(JobRefusals, ABoletoRunKilledHalfWayLeavesNoPdf)
{
    // Killed once its hidden file is there (or when it has ended): the PDF's name holds a
    // complete file or nothing, and the next run writes it.
    const QString folder = path(QStringLiteral("pasta"));
    const QString pdf = QDir(folder).filePath(QStringLiteral("boleto.pdf"));
    QProcess run;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    run.setProcessEnvironment(env);
    run.start(QString::fromUtf8(TORKA_HOST_PATH),
              {QStringLiteral("--database"), database, QStringLiteral("boleto"), path(QStringLiteral("titulo.json")), pdf});
    ASSERT_TRUE(run.waitForStarted());
    while (run.state() == QProcess::Running && QDir(folder).entryList(QDir::Files | QDir::Hidden).isEmpty())
        run.waitForFinished(5);
    run.kill();
    run.waitForFinished(60000);
    if (QFile::exists(pdf)) {
        QFile written(pdf);
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        EXPECT_TRUE(written.readAll().trimmed().endsWith("%%EOF"));
    } else {
        const JobRun again = host({QStringLiteral("boleto"), path(QStringLiteral("titulo.json")), pdf});
        EXPECT_EQ(again.exitCode, 0) << again.err.toStdString();
        EXPECT_TRUE(QFile::exists(pdf));
    }
}

} // namespace
