// `torka-host pagamento` as several workstations run it on one database file:
// runs of one batch at the same time write one file and mark the batch once,
// runs of different batches get different names, a run killed at each step of
// its file leaves what the next run resolves without a second file (also when
// the file has left the folder), a run whose last commit fails leaves no file
// under a final name, and a disk that fails half-way is named with its cause.
#include "PaymentJobFixture.h"

#include <set>

using namespace torka;
using payments::testing::HostRun;

namespace {

class PaymentJobRaces : public payments::testing::PaymentJobFixture {
protected:
    QStringList job(const char* bank, int lote, const QString& folder)
    {
        return {QStringLiteral("pagamento"), QString::fromLatin1(bank), QString::number(lote), folder};
    }
    QString batch(int lote, const char* column)
    {
        return value(QStringLiteral("SELECT %1 FROM TORKA_FIN.PAGAMENTO_ELETRONICO WHERE SEQUENCIAL_PAGAMENTO = %2")
                         .arg(QLatin1String(column))
                         .arg(lote));
    }
    QString claims(int lote)
    {
        return value(QStringLiteral("SELECT COUNT(1) FROM TORKA_FIN.ENVIO_PAGAMENTO_ELETRONICO WHERE SEQUENCIAL_PAGAMENTO = %1")
                         .arg(lote));
    }
    QString sequence(int conta)
    {
        return value(QStringLiteral("SELECT SEQUENCIAL_PAGA_ELETRONICO FROM TORKA_FIN.PARAMETRO_PAGAMENTO_ELETRONICO "
                                    "WHERE SEQUENCIAL_CONTA_CORRENTE = %1")
                         .arg(conta));
    }
    // The Bradesco 500-position file of batch 3: header, one detail, trailer.
    static void expectWholeBradescoFile(const QString& file)
    {
        const QList<QByteArray> lines = contents(file).split('\n');
        ASSERT_EQ(lines.size(), 4) << file.toStdString();
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(lines[i].size(), 501) << file.toStdString() << " linha " << i + 1;
    }
};

} // namespace

TEST_F(PaymentJobRaces, RunsOfOneBatchAtTheSameTimeWriteOneFileAndMarkItOnce)
{
    constexpr int kRounds = 20;
    constexpr int kRuns = 4;
    for (int round = 0; round < kRounds; ++round) {
        if (round > 0)  // the batch approved again, for the next race
            exec(QStringLiteral("UPDATE TORKA_FIN.PAGAMENTO_ELETRONICO SET SITUACAO = 'A', NOME_ARQUIVO = NULL "
                                "WHERE SEQUENCIAL_PAGAMENTO = 3"));
        const QString folder = dir.filePath(QStringLiteral("rodada_%1").arg(round));
        const std::vector<HostRun> runs = together(std::vector<QStringList>(kRuns, job("bradesco", 3, folder)));
        int written = 0;
        for (const HostRun& run : runs) {
            if (run.exitCode == 0) {
                ++written;
                continue;
            }
            // The others are told, not raced.
            EXPECT_EQ(run.exitCode, 1) << "rodada " << round << ": " << run.text();
            EXPECT_TRUE(run.out.contains(QStringLiteral("já está sendo gravado")) ||
                        run.out.contains(QStringLiteral("já foi enviado ao banco")))
                << "rodada " << round << ": " << run.text();
        }
        EXPECT_EQ(written, 1) << "rodada " << round;
        const QStringList files = entries(folder);
        ASSERT_EQ(files.size(), 1) << "rodada " << round << ": " << files.join(u' ').toStdString();
        expectWholeBradescoFile(QDir(folder).filePath(files.front()));
        EXPECT_EQ(batch(3, "SITUACAO || NOME_ARQUIVO"), QStringLiteral("E") + QFileInfo(files.front()).completeBaseName());
        EXPECT_EQ(claims(3), QStringLiteral("0"));
        // Marked once: the account's sequence counts one file a round.
        EXPECT_EQ(sequence(3), QString::number(round + 1)) << "rodada " << round;
    }
}

TEST_F(PaymentJobRaces, RunsOfDifferentBatchesAtTheSameTimeGetDifferentNames)
{
    struct Writer {
        const char* bank;
        int lote;
    };
    const Writer writers[] = {{"brasil", 1}, {"citibank", 2}, {"bradesco", 3}, {"hsbc", 4}, {"itau", 5}, {"safra", 8}};
    for (int round = 0; round < 4; ++round) {
        exec(QStringLiteral("UPDATE TORKA_FIN.PAGAMENTO_ELETRONICO SET SITUACAO = 'A', NOME_ARQUIVO = NULL"));
        const QString folder = dir.filePath(QStringLiteral("rodada_%1").arg(round));
        std::vector<QStringList> jobs;
        for (const Writer& w : writers)
            jobs.push_back(job(w.bank, w.lote, folder));
        const std::vector<HostRun> runs = together(jobs);
        for (const HostRun& run : runs)
            EXPECT_EQ(run.exitCode, 0) << run.text();
        const QStringList files = entries(folder);
        EXPECT_EQ(files.size(), std::size(writers)) << files.join(u' ').toStdString();
        std::set<QString> names;
        for (const Writer& w : writers)
            names.insert(batch(w.lote, "NOME_ARQUIVO"));
        EXPECT_EQ(names.size(), std::size(writers)) << "rodada " << round;
        for (const QString& file : files)
            EXPECT_EQ(names.count(QFileInfo(file).completeBaseName()), 1u) << file.toStdString();
    }
}

TEST_F(PaymentJobRaces, ARunKilledAtAnyStepLeavesWhatTheNextRunResolves)
{
    enum class Left {
        Nothing,    // the file never had its final name: the next run writes it
        FinalFile,  // the file under its final name: the batch is marked sent with it
        Temporary,  // the run had begun the rename: marked sent, the written file kept and named
    };
    struct Case {
        const char* point;
        Left left;
    };
    const Case cases[] = {
        {"reservado", Left::Nothing},     // the batch claimed, no file yet
        {"gravando", Left::Nothing},      // the first record written
        {"gravado", Left::Nothing},       // the file written and synced, the batch not yet marked
        {"publicando", Left::Temporary},  // the mark of the rename committed, the rename not done
        {"renomeado", Left::FinalFile},   // the file under its final name, the commit not done
    };
    int round = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.point);
        if (round++ > 0)
            exec(QStringLiteral("UPDATE TORKA_FIN.PAGAMENTO_ELETRONICO SET SITUACAO = 'A', NOME_ARQUIVO = NULL "
                                "WHERE SEQUENCIAL_PAGAMENTO = 3"));
        const QString folder = dir.filePath(QString::fromLatin1(c.point));
        const QString before = sequence(3);
        ASSERT_TRUE(killedAt(job("bradesco", 3, folder), QString::fromLatin1(c.point)));

        // What the killed run left: the batch approved and claimed, and a file
        // under its final name only once the run had reached its last step.
        EXPECT_EQ(batch(3, "SITUACAO"), QStringLiteral("A"));
        EXPECT_EQ(claims(3), QStringLiteral("1"));
        const QStringList left = QDir(folder).entryList(QDir::Files, QDir::Name);
        EXPECT_EQ(left.size(), c.left == Left::FinalFile ? 1 : 0) << left.join(u' ').toStdString();
        const QStringList hidden = entries(folder);

        const HostRun next = host(job("bradesco", 3, folder));
        switch (c.left) {
        case Left::FinalFile:
            // The whole file may already be at the bank: the batch is marked
            // sent with it, and nothing is written again.
            EXPECT_EQ(next.exitCode, 1) << next.text();
            EXPECT_TRUE(next.out.contains(QStringLiteral("depois de dar ao arquivo"))) << next.text();
            ASSERT_EQ(entries(folder), left);
            expectWholeBradescoFile(QDir(folder).filePath(left.front()));
            EXPECT_EQ(batch(3, "NOME_ARQUIVO"), QFileInfo(left.front()).completeBaseName());
            break;
        case Left::Temporary:
            // Marked sent, no file written; the written file stays where the
            // message says, for the operator to check with the bank.
            EXPECT_EQ(next.exitCode, 1) << next.text();
            ASSERT_EQ(hidden.size(), 1) << hidden.join(u' ').toStdString();
            EXPECT_TRUE(next.out.contains(QStringLiteral("Confira com o banco se o arquivo %1.REM foi recebido; o arquivo "
                                                         "gravado ficou em %2.")
                                              .arg(batch(3, "NOME_ARQUIVO"), QDir(folder).filePath(hidden.front()))))
                << next.text();
            EXPECT_EQ(entries(folder), hidden);
            expectWholeBradescoFile(QDir(folder).filePath(hidden.front()));
            break;
        case Left::Nothing: {
            EXPECT_EQ(next.exitCode, 0) << next.text();
            EXPECT_TRUE(next.out.contains(QStringLiteral("foi interrompida antes de concluir o arquivo"))) << next.text();
            const QStringList files = entries(folder);
            ASSERT_EQ(files.size(), 1) << files.join(u' ').toStdString();  // the temporary file went
            expectWholeBradescoFile(QDir(folder).filePath(files.front()));
            break;
        }
        }
        EXPECT_EQ(batch(3, "SITUACAO"), QStringLiteral("E"));
        EXPECT_EQ(claims(3), QStringLiteral("0"));
        EXPECT_EQ(sequence(3).toInt(), before.toInt() + 1);

        // And the batch is never sent again.
        const HostRun again = host(job("bradesco", 3, folder));
        EXPECT_EQ(again.exitCode, 1) << again.text();
        EXPECT_TRUE(again.out.contains(QStringLiteral("já foi enviado ao banco no arquivo"))) << again.text();
        EXPECT_EQ(entries(folder).size(), 1);
    }
}

// A transfer tool takes the file to the bank between the rename and the
// commit of a run that then dies: the next run finds no file, yet writes none.
TEST_F(PaymentJobRaces, AFileTakenAwayBeforeTheCommitIsNeverWrittenAgain)
{
    const QString folder = dir.filePath(QStringLiteral("saida"));
    const QString bank = dir.filePath(QStringLiteral("banco"));
    ASSERT_TRUE(QDir().mkpath(bank));
    ASSERT_TRUE(killedAt(job("bradesco", 3, folder), QStringLiteral("renomeado")));
    const QStringList left = QDir(folder).entryList(QDir::Files, QDir::Name);
    ASSERT_EQ(left.size(), 1);
    ASSERT_TRUE(QFile::rename(QDir(folder).filePath(left.front()), QDir(bank).filePath(left.front())));

    const HostRun next = host(job("bradesco", 3, folder));
    EXPECT_EQ(next.exitCode, 1) << next.text();
    EXPECT_TRUE(next.out.contains(QStringLiteral("não está mais no diretório"))) << next.text();
    EXPECT_TRUE(next.out.contains(QStringLiteral("Confira com o banco se o arquivo %1 foi recebido.").arg(left.front())))
        << next.text();
    EXPECT_TRUE(entries(folder).isEmpty()) << entries(folder).join(u' ').toStdString();
    EXPECT_EQ(batch(3, "SITUACAO || NOME_ARQUIVO"), QStringLiteral("E") + QFileInfo(left.front()).completeBaseName());
    EXPECT_EQ(claims(3), QStringLiteral("0"));
    EXPECT_EQ(sequence(3), QStringLiteral("1"));

    const HostRun again = host(job("bradesco", 3, folder));
    EXPECT_EQ(again.exitCode, 1) << again.text();
    EXPECT_TRUE(entries(folder).isEmpty());
}

TEST_F(PaymentJobRaces, AFailingLastCommitLeavesNoFileUnderAFinalName)
{
    const QString folder = dir.filePath(QStringLiteral("saida"));
    // The commit fails after the file got its final name, as a locked database would fail it.
    const HostRun failed = host(job("bradesco", 3, folder), QStringLiteral("renomeado:erro"));
    EXPECT_NE(failed.exitCode, 0) << failed.text();
    EXPECT_TRUE(failed.text().find("ORA-00054") != std::string::npos) << failed.text();
    EXPECT_TRUE(entries(folder).isEmpty()) << entries(folder).join(u' ').toStdString();
    EXPECT_EQ(batch(3, "SITUACAO || NVL(NOME_ARQUIVO, '-')"), QStringLiteral("A-"));
    EXPECT_EQ(claims(3), QStringLiteral("0"));
    EXPECT_EQ(sequence(3), QStringLiteral("0"));

    // The next run writes the batch as if nothing had happened.
    const HostRun next = host(job("bradesco", 3, folder));
    ASSERT_EQ(next.exitCode, 0) << next.text();
    EXPECT_EQ(entries(folder).size(), 1);
    EXPECT_EQ(batch(3, "SITUACAO"), QStringLiteral("E"));
}

// A disk that fills (or refuses) half-way through the file: the message gives the
// system's cause, no file stays in the folder and the batch is not marked.
TEST_F(PaymentJobRaces, AFileItsDiskCannotTakeNamesTheCauseAndLeavesNothing)
{
    const std::pair<const char*, const char*> causes[] = {
        {"ENOSPC", "não há espaço livre no dispositivo"},
        {"EROFS", "sistema de arquivos somente leitura"},
        {"EACCES", "permissão negada"},
    };
    for (const auto& [cause, text] : causes) {
        SCOPED_TRACE(cause);
        const QString folder = dir.filePath(QString::fromLatin1(cause));
        writeFault = QString::fromLatin1(cause) + u':' + folder;
        const HostRun failed = host(job("bradesco", 3, folder));
        EXPECT_NE(failed.exitCode, 0) << failed.text();
        EXPECT_TRUE(failed.err.contains(QStringLiteral("Erro ao gravar o arquivo"))) << failed.text();
        EXPECT_TRUE(failed.err.contains(QString::fromUtf8(text))) << failed.text();
        EXPECT_FALSE(failed.text().find("desconhecido") != std::string::npos) << failed.text();
        EXPECT_TRUE(entries(folder).isEmpty()) << entries(folder).join(u' ').toStdString();
        EXPECT_EQ(batch(3, "SITUACAO || NVL(NOME_ARQUIVO, '-')"), QStringLiteral("A-"));
        EXPECT_EQ(claims(3), QStringLiteral("0"));
    }
    // With room on the disk the batch is written.
    writeFault.clear();
    const QString folder = dir.filePath(QStringLiteral("ENOSPC"));
    ASSERT_EQ(host(job("bradesco", 3, folder)).exitCode, 0);
    expectWholeBradescoFile(QDir(folder).filePath(entries(folder).value(0)));
}

TEST_F(PaymentJobRaces, ASentBatchIsRefusedWithItsFile)
{
    const QString folder = dir.filePath(QStringLiteral("saida"));
    ASSERT_EQ(host(job("bradesco", 3, folder)).exitCode, 0);
    const QString name = batch(3, "NOME_ARQUIVO");
    const HostRun again = host(job("bradesco", 3, dir.filePath(QStringLiteral("outra"))));
    EXPECT_EQ(again.exitCode, 1) << again.text();
    EXPECT_TRUE(again.out.contains(QStringLiteral("O lote 3 já foi enviado ao banco no arquivo %1 e não é enviado de novo.").arg(name)))
        << again.text();
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("outra"))) &&
                 !QDir(dir.filePath(QStringLiteral("outra"))).isEmpty());
}
