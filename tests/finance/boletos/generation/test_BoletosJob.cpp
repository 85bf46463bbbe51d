// torka-host's boletos job on a copy of the demo database, as a user runs it: the
// merged PDF written into the folder, two runs at once over the same titles, a run
// killed half-way and started again: no title numbered twice, none lost; a disk that
// fails the files: its cause told, no file left.
#include "platform/db/Database.h"
#include "platform/db/DatabaseModel.h"
#include "platform/db/EngineSession.h"
#include "platform/db/Query.h"
#include "platform/db/Schema.h"
#include "SourceDir.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

#include <sys/stat.h>

using namespace torka;

namespace {

struct Execucao {
    int codigo = -1;
    QString saida, erro;
    std::string texto() const { return (saida + erro).toStdString(); }
};

class BoletosJob : public ::testing::Test {
protected:
    void SetUp() override
    {
        banco = dir.filePath(QStringLiteral("torka.db"));
        test::demoSeedModel().copyTo(banco);
        pasta = dir.filePath(QStringLiteral("boletos"));
    }

    std::unique_ptr<QProcess> inicia(const QStringList& job, const QString& pausa = {}, const QString& falha = {})
    {
        auto p = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir.filePath(QStringLiteral("run")));
        QDir().mkpath(dir.filePath(QStringLiteral("run")));
        QFile::setPermissions(dir.filePath(QStringLiteral("run")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        env.remove(QStringLiteral("TORKA_TEST_PAUSE_AT"));
        if (!pausa.isEmpty())
            env.insert(QStringLiteral("TORKA_TEST_PAUSE_AT"), pausa);
        env.remove(QStringLiteral("TORKA_TEST_FALHA_ESCRITA"));
        if (!falha.isEmpty())
            env.insert(QStringLiteral("TORKA_TEST_FALHA_ESCRITA"), falha);
        p->setProcessEnvironment(env);
        p->start(QString::fromUtf8(TORKA_HOST_PATH), QStringList{QStringLiteral("--database"), banco} + job);
        return p;
    }
    static Execucao termina(QProcess& p)
    {
        EXPECT_TRUE(p.waitForFinished(180000));
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
                QString::fromUtf8(p.readAllStandardError())};
    }
    Execucao host(const QStringList& job) { auto p = inicia(job); return termina(*p); }

    // Stopped at the point and killed there.
    bool mortoEm(const QStringList& job, const QString& ponto)
    {
        auto p = inicia(job, ponto);
        p->setReadChannel(QProcess::StandardError);
        QByteArray erro;
        const QByteArray marca = "TORKA_TEST_PAUSE_AT " + ponto.toUtf8() + ' ';
        while (!erro.contains(marca)) {
            if (!p->waitForReadyRead(120000)) {
                p->kill();
                p->waitForFinished();
                ADD_FAILURE() << "não parou em " << ponto.toStdString() << ": " << erro.toStdString();
                return false;
            }
            p->readAllStandardOutput();
            erro += p->readAllStandardError();
        }
        p->kill();
        p->waitForFinished();
        return true;
    }

    QString valor(const QString& sql)
    {
        auto session = db::EngineSession::open(banco);
        db::Database database(QStringLiteral("Check_Base"));
        database.SetHandle(session);
        db::Query q(QStringLiteral("Check_Base"));
        q.SQL().SetText(sql);
        q.Open();
        return q.Eof() || q.Fields(0).IsNull() ? QString() : q.Fields(0).AsString();
    }
    QStringList pdfs() const { return QDir(pasta).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name); }
    // Every file of a folder, hidden ones too.
    static QStringList arquivos(const QString& p) { return QDir(p).entryList(QDir::Files | QDir::Hidden, QDir::Name); }
    QString privada() const { return dir.filePath(QStringLiteral("run/torka-boletos")); }

    // Each title has one stored boleto and its own number; each account's counter is
    // its last number.
    void umBoletoPorTitulo(int titulos)
    {
        EXPECT_EQ(valor("SELECT COUNT(*) FROM TORKA_FIN.TITULO_RECEBER_BOLETO"), QString::number(titulos));
        EXPECT_EQ(valor("SELECT COUNT(DISTINCT SEQUENCIAL_TITULO_RECEBER) FROM TORKA_FIN.TITULO_RECEBER_BOLETO"),
                  QString::number(titulos));
        EXPECT_EQ(valor("SELECT COUNT(*) FROM TORKA_FIN.TITULO_RECEBER WHERE NUMERO_TITULO_BANCO IS NOT NULL AND SEQUENCIAL_TITULO_RECEBER < 9000"),
                  QString::number(titulos));
        EXPECT_EQ(valor("SELECT COUNT(*) FROM TORKA_FIN.TITULO_RECEBER WHERE LINHA_DIGITAVEL_BOLETO IS NOT NULL"),
                  QString::number(titulos));
        // Bradesco's account: two titles, numbers 1 and 2.
        EXPECT_EQ(valor("SELECT NUMERO_BOLETO FROM TORKA_FIN.CONTA_CORRENTE WHERE SEQUENCIAL_CONTA_CORRENTE = 3"), "2");
    }

    QTemporaryDir dir;
    QString banco, pasta;
    const QString todos = QStringLiteral("1001,1002,1003,1004,1005,1006,1007,1008,1009,1010,1011,1012");
};

TEST_F(BoletosJob, WritesTheMergedPdfAndStoresEachTitle)
{
    const Execucao r = host({"boletos", "1003,1005,1009", pasta});
    ASSERT_EQ(r.codigo, 0) << r.texto();
    const QStringList linhas = r.saida.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(linhas.size(), 4) << r.texto();
    EXPECT_TRUE(linhas[0].startsWith("1003;1;2379")) << linhas[0].toStdString();
    EXPECT_TRUE(linhas[2].startsWith("1009;14000000000000001;104")) << linhas[2].toStdString();
    ASSERT_EQ(pdfs().size(), 1);
    EXPECT_EQ(QDir(pasta).filePath(pdfs()[0]), linhas[3]);
    QFile f(linhas[3]);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().startsWith("%PDF"));
    // Nothing of the run stays in the private folder; no temporary file in the folder.
    EXPECT_TRUE(QDir(dir.filePath("run/torka-boletos")).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(QDir(pasta).entryList(QDir::Hidden | QDir::Files).size() == 1);
}

// Without a display the account's range warning is a line of the job's messages, once.
TEST_F(BoletosJob, TheRangeWarningIsToldOnTheJobsMessages)
{
    {
        auto session = db::EngineSession::open(banco);
        session->execute(QStringLiteral("UPDATE TORKA_FIN.CONTA_CORRENTE SET NUMERO_BOLETO = 99999990 "
                                        "WHERE SEQUENCIAL_CONTA_CORRENTE = 5"));
    }
    const Execucao r = host({"boletos", "1005,1006", pasta});
    ASSERT_EQ(r.codigo, 0) << r.texto();
    EXPECT_EQ(r.erro.count(QStringLiteral("está acabando!!")), 1) << r.texto();
    EXPECT_TRUE(r.erro.contains(QStringLiteral("Atual -> 99999992 Limite -> 99999999"))) << r.texto();
    EXPECT_EQ(valor("SELECT NUMERO_BOLETO FROM TORKA_FIN.CONTA_CORRENTE WHERE SEQUENCIAL_CONTA_CORRENTE = 5"), "99999992");
}

// Every demo account's slips carry the beneficiary code in the box "Agência/Código
// Beneficiário"; an account without one still gets its slips, with one warning for the run.
TEST_F(BoletosJob, TheBeneficiaryCodeIsOnEveryDemoSlipAndItsLackIsToldOnce)
{
    const Execucao r = host({"boletos", "1001,1005,1011,9003", pasta});
    ASSERT_EQ(r.codigo, 0) << r.texto();
    EXPECT_FALSE(r.erro.contains(QStringLiteral("código do beneficiário"))) << r.texto();
    ASSERT_EQ(pdfs().size(), 1);
    QProcess texto;
    texto.start(QStringLiteral("pdftotext"), {QDir(pasta).filePath(pdfs()[0]), QStringLiteral("-")});
    ASSERT_TRUE(texto.waitForFinished(60000));
    const QString slips = QString::fromUtf8(texto.readAllStandardOutput());
    for (const char* caixa : {"1234-5/00013579-3", "0202/22222-2", "0303/33333-3"})
        EXPECT_TRUE(slips.contains(QLatin1String(caixa))) << caixa << "\n" << slips.toStdString();
    EXPECT_FALSE(slips.contains(QStringLiteral("/00000-"))) << slips.toStdString();

    // Itaú's account 22222-2 without the code: two titles, one warning, both slips.
    {
        auto session = db::EngineSession::open(banco);
        session->execute(QStringLiteral("UPDATE TORKA_FIN.CONTA_CORRENTE SET CODIGO_CEDENTE = NULL, DIGITO_CEDENTE = NULL "
                                        "WHERE SEQUENCIAL_CONTA_CORRENTE = 5"));
    }
    const Execucao semCodigo = host({"boletos", "1005,1006", dir.filePath(QStringLiteral("sem-codigo"))});
    ASSERT_EQ(semCodigo.codigo, 0) << semCodigo.texto();
    EXPECT_EQ(semCodigo.erro.count(QStringLiteral("Aviso: A conta corrente 22222-2 não tem o código do beneficiário: "
                                                  "a caixa \"Agência/Código Beneficiário\" dos seus boletos sai sem ele.")),
              1)
        << semCodigo.texto();
    EXPECT_EQ(valor("SELECT COUNT(*) FROM TORKA_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER IN (1005, 1006)"), "2");
}

TEST_F(BoletosJob, ABadTitleIsToldAndTheOthersAreDone)
{
    const Execucao r = host({"boletos", "1003,1013,1014,1005", pasta});
    EXPECT_EQ(r.codigo, 1) << r.texto();
    EXPECT_TRUE(r.erro.contains("Título 1013 (45013): Não é permitido gerar boleto de títulos liquidados!")) << r.texto();
    EXPECT_TRUE(r.erro.contains("Título 1014 (45014): Não foi informado a Conta Corrente no Título a Receber!")) << r.texto();
    EXPECT_EQ(valor("SELECT COUNT(*) FROM TORKA_FIN.TITULO_RECEBER_BOLETO"), "2");
    EXPECT_EQ(pdfs().size(), 1);
}

// The receivables list's rule decides on this road too: a pair of account and kind that is
// not homologated gets no boleto and no number, with the list's message; under homologation
// the run goes on without a display and tells the warning once.
TEST_F(BoletosJob, TheListsBoletoRuleDecidesHereToo)
{
    {
        auto session = db::EngineSession::open(banco);
        session->execute(QStringLiteral("DELETE FROM TORKA_FIN.HOMOLOGACAO_BOLETO WHERE SEQUENCIAL_CONTA_CORRENTE = 3"));
    }
    const Execucao r = host({"boletos", "1003,1005,1006", pasta});
    EXPECT_EQ(r.codigo, 1) << r.texto();
    EXPECT_TRUE(r.erro.contains(QStringLiteral("Título 1003 (45003): ATENÇÃO: Não está homologada a impressão de boleto para a "
                                               "conta \" 55443 \", espécie de cobrança 00002")))
        << r.texto();
    EXPECT_EQ(r.erro.count(QStringLiteral("ATENÇÃO! Conta Corrente em Homologação!")), 1) << r.texto();
    EXPECT_EQ(valor("SELECT NUMERO_TITULO_BANCO FROM TORKA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 1003"), "");
    EXPECT_EQ(valor("SELECT COUNT(*) FROM TORKA_FIN.TITULO_RECEBER_BOLETO"), "2");
    EXPECT_EQ(valor("SELECT COUNT(*) FROM TORKA_FIN.HOMOLOGACAO_BOLETO WHERE SEQUENCIAL_CONTA_CORRENTE = 5 AND CHAVE_BOLETO IS NOT NULL"),
              "1");
    EXPECT_EQ(pdfs().size(), 1);
}

// More titles than the run reads at once (a few hundred): given in any order, each is read,
// numbered, stored and told in the order of the keys, as one selection of them all would.
TEST_F(BoletosJob, ARunOfMoreTitlesThanOnePartTellsThemAllInTheirKeysOrder)
{
    constexpr int titulos = 1100;
    {
        // Copies of the demo's titles 1003 (Bradesco) and 1005 (Itaú), alternately.
        auto session = db::EngineSession::open(banco);
        session->execute(QStringLiteral("CREATE TABLE TORKA.DIGITO (I NUMBER)"));
        for (int i = 0; i < 10; ++i)
            session->execute(QStringLiteral("INSERT INTO TORKA.DIGITO (I) VALUES (%1)").arg(i));
        session->execute(QStringLiteral(
            "INSERT INTO TORKA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, "
            "CODIGO_CLIENTE, NUMERO_TITULO, PARCELA, DATA_EMISSAO, DATA_VENCIMENTO, VALOR, CODIGO_BANCO, "
            "SEQUENCIAL_CONTA_CORRENTE, ID_ESPECIE_COBRANCA, SITUACAO_APROVACAO) "
            "SELECT N, M.CODIGO_EMPRESA, M.CODIGO_EMPRESA_LOCAL, M.CODIGO_CLIENTE, TO_CHAR(N - 10000), 1, M.DATA_EMISSAO, "
            "M.DATA_VENCIMENTO, 100 + MOD(N, 1000), M.CODIGO_BANCO, M.SEQUENCIAL_CONTA_CORRENTE, M.ID_ESPECIE_COBRANCA, "
            "M.SITUACAO_APROVACAO FROM (SELECT 100000 + A.I * 1000 + B.I * 100 + C.I * 10 + D.I N "
            "FROM TORKA.DIGITO A, TORKA.DIGITO B, TORKA.DIGITO C, TORKA.DIGITO D) K JOIN TORKA_FIN.TITULO_RECEBER M "
            "ON M.SEQUENCIAL_TITULO_RECEBER = CASE WHEN MOD(K.N, 2) = 0 THEN 1003 ELSE 1005 END WHERE K.N < %1")
                             .arg(100000 + titulos));
        session->execute(QStringLiteral("DROP TABLE TORKA.DIGITO"));
    }
    QStringList chaves;
    for (int i = titulos - 1; i >= 0; --i)
        chaves << QString::number(100000 + i);
    const Execucao r = host({"boletos", chaves.join(u','), pasta});
    EXPECT_EQ(r.codigo, 0) << r.erro.left(2000).toStdString();
    const QStringList linhas = r.saida.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(linhas.size(), titulos + 1) << r.erro.left(2000).toStdString();
    for (int i = 0; i < titulos; ++i) {
        const QStringList partes = linhas[i].split(u';');
        ASSERT_EQ(partes.size(), 3) << linhas[i].toStdString();
        EXPECT_EQ(partes[0], QString::number(100000 + i));
        EXPECT_FALSE(partes[1].isEmpty() || partes[2].isEmpty()) << linhas[i].toStdString();
    }
    EXPECT_EQ(valor("SELECT COUNT(DISTINCT SEQUENCIAL_TITULO_RECEBER) FROM TORKA_FIN.TITULO_RECEBER_BOLETO "
                    "WHERE SEQUENCIAL_TITULO_RECEBER >= 100000"),
              QString::number(titulos));
    ASSERT_EQ(pdfs().size(), 1);
    EXPECT_EQ(QDir(pasta).filePath(pdfs()[0]), linhas.back());
}

TEST_F(BoletosJob, RefusesABadCommandLine)
{
    for (const QStringList& job : {QStringList{"boletos", "1003"}, QStringList{"boletos", "10a3", pasta},
                                   QStringList{"boletos", "-1003", pasta}, QStringList{"boletos", "1003,", pasta}}) {
        const Execucao r = host(job);
        EXPECT_EQ(r.codigo, 2) << job.join(' ').toStdString() << r.texto();
    }
    EXPECT_FALSE(QDir(pasta).exists());
}

TEST_F(BoletosJob, TwoRunsAtOnceNumberEachTitleOnce)
{
    auto a = inicia({"boletos", todos, pasta});
    auto b = inicia({"boletos", todos, pasta});
    const Execucao ra = termina(*a), rb = termina(*b);
    EXPECT_EQ(ra.codigo, 0) << ra.texto();
    EXPECT_EQ(rb.codigo, 0) << rb.texto();
    umBoletoPorTitulo(12);
    EXPECT_EQ(pdfs().size(), 2);  // each run its own file, none replaced
}

TEST_F(BoletosJob, ARunKilledHalfWayLosesNothingAndNumbersNothingTwice)
{
    // Killed inside a title's transaction: that title keeps no number.
    ASSERT_TRUE(mortoEm({"boletos", todos, pasta}, "boletos-antes-de-gravar"));
    EXPECT_EQ(valor("SELECT COUNT(*) FROM TORKA_FIN.TITULO_RECEBER WHERE NUMERO_TITULO_BANCO IS NOT NULL AND SEQUENCIAL_TITULO_RECEBER < 9000"), "0");
    // Killed after the first title was stored: it stays, with its number.
    ASSERT_TRUE(mortoEm({"boletos", todos, pasta}, "boletos-titulo-gravado"));
    EXPECT_EQ(valor("SELECT COUNT(*) FROM TORKA_FIN.TITULO_RECEBER_BOLETO"), "1");
    EXPECT_TRUE(pdfs().isEmpty());
    // The run again: the stored one is reused, the others generated.
    const Execucao r = host({"boletos", todos, pasta});
    ASSERT_EQ(r.codigo, 0) << r.texto();
    umBoletoPorTitulo(12);
    EXPECT_EQ(valor("SELECT NUMERO_TITULO_BANCO FROM TORKA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 1001"),
              "12345670000000001");
    EXPECT_EQ(pdfs().size(), 1);
}

// Killed with a batch cut off half-way (two of its titles numbered, stored and queued in its
// transaction, room left for more): the batches before it stay whole, nothing of it is kept
// (no number, boleto, line or e-mail), no account counter moves for it; the run again numbers
// each title once and queues each e-mail once.
TEST_F(BoletosJob, ABatchCutOffHalfWayKeepsTheBatchesBeforeItAndNothingOfIt)
{
    const QString queued = QStringLiteral("SELECT COUNT(*) FROM TORKA.NOTIFICACAO WHERE TABELA = 'TORKA_FIN.TITULO_RECEBER'");
    ASSERT_TRUE(mortoEm({"boletos", todos, pasta}, "boletos-lote-pela-metade"));
    const int guardados = valor("SELECT COUNT(*) FROM TORKA_FIN.TITULO_RECEBER_BOLETO").toInt();
    EXPECT_GE(guardados, 1);   // the first batch, of one title, was committed
    EXPECT_LE(guardados, 10);  // and the two titles of the batch cut off were not
    EXPECT_EQ(valor("SELECT COUNT(DISTINCT SEQUENCIAL_TITULO_RECEBER) FROM TORKA_FIN.TITULO_RECEBER_BOLETO").toInt(), guardados);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM TORKA_FIN.TITULO_RECEBER WHERE NUMERO_TITULO_BANCO IS NOT NULL AND "
                    "SEQUENCIAL_TITULO_RECEBER < 9000").toInt(), guardados);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM TORKA_FIN.TITULO_RECEBER T WHERE T.LINHA_DIGITAVEL_BOLETO IS NOT NULL AND NOT EXISTS "
                    "(SELECT 1 FROM TORKA_FIN.TITULO_RECEBER_BOLETO B WHERE B.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER)"),
              "0");
    // An e-mail only for a stored title.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM TORKA.NOTIFICACAO N WHERE N.TABELA = 'TORKA_FIN.TITULO_RECEBER' AND NOT EXISTS "
                    "(SELECT 1 FROM TORKA_FIN.TITULO_RECEBER_BOLETO B WHERE TO_CHAR(B.SEQUENCIAL_TITULO_RECEBER) = N.CHAVE)"),
              "0");
    EXPECT_TRUE(pdfs().isEmpty());

    const Execucao r = host({"boletos", todos, pasta});
    ASSERT_EQ(r.codigo, 0) << r.texto();
    umBoletoPorTitulo(12);
    EXPECT_EQ(valor("SELECT NUMERO_TITULO_BANCO FROM TORKA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 1001"),
              "12345670000000001");
    EXPECT_EQ(valor(queued + " AND CHAVE IN ('1001', '1003')"), "2");
    EXPECT_EQ(valor("SELECT COUNT(DISTINCT CHAVE) FROM TORKA.NOTIFICACAO WHERE TABELA = 'TORKA_FIN.TITULO_RECEBER'"), valor(queued));
    EXPECT_EQ(pdfs().size(), 1);
}

// A disk that fills or refuses the files half-way: the folder the PDF is published into,
// or the private folder of the slips. The message names the system's cause, and no file of
// the run stays in either folder.
TEST_F(BoletosJob, AFullOrRefusingDiskNamesItsCauseAndLeavesNoFile)
{
    struct Caso {
        const char* causa;
        const char* texto;
        bool privada;  // the private folder fails (else the output folder)
        const char* mensagem;
    };
    const Caso casos[] = {
        {"ENOSPC", "não há espaço livre no dispositivo", false, "o arquivo mesclado não foi gravado em"},
        {"EROFS", "sistema de arquivos somente leitura", false, "o arquivo mesclado não foi gravado em"},
        {"EACCES", "permissão negada", false, "o arquivo mesclado não foi gravado em"},
        {"ENOSPC", "não há espaço livre no dispositivo", true, "Título 1003 (45001): Não foi possível gravar o relatório em"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.causa) + (c.privada ? " na pasta privada" : " na pasta de saída"));
        QFile::remove(banco);
        SetUp();
        const QString falha = QString::fromLatin1(c.causa) + u':' + (c.privada ? privada() : pasta);
        auto p = inicia({"boletos", "1003", pasta}, {}, falha);
        const Execucao r = termina(*p);
        EXPECT_EQ(r.codigo, 1) << r.texto();
        EXPECT_TRUE(r.erro.contains(QString::fromUtf8(c.mensagem))) << r.texto();
        EXPECT_TRUE(r.erro.contains(QString::fromUtf8(c.texto))) << r.texto();
        EXPECT_TRUE(arquivos(pasta).isEmpty()) << arquivos(pasta).join(' ').toStdString();
        EXPECT_TRUE(arquivos(privada()).isEmpty()) << arquivos(privada()).join(' ').toStdString();
    }
}

// The merged file of every payer's slip, in the private folder until it is published, is
// the user's alone.
TEST_F(BoletosJob, TheMergedFileIsReadableByTheUserAlone)
{
    ASSERT_TRUE(mortoEm({"boletos", "1003,1005", pasta}, "boletos-mesclado"));
    const QStringList mesclados = QDir(privada()).entryList({QStringLiteral("Boletos-*.pdf")}, QDir::Files);
    ASSERT_EQ(mesclados.size(), 1) << arquivos(privada()).join(' ').toStdString();
    struct stat s {};
    ASSERT_EQ(::stat(QFile::encodeName(QDir(privada()).filePath(mesclados[0])).constData(), &s), 0);
    EXPECT_EQ(s.st_mode & 0777, 0600u);
}

} // namespace
