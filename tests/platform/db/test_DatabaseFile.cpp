// The on-disk database as programs use it: one file holding every schema,
// created by one process and opened again by others (torka_db_probe), two
// writers at once, a cursor that gives its lock back, and the demo maker.
#include "platform/db/Database.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/EngineSession.h"
#include "platform/db/EngineStatement.h"
#include "platform/db/FirstRowLookup.h"
#include "platform/db/PageMemory.h"
#include "platform/db/Query.h"
#include "platform/db/Schema.h"
#include "platform/edoc_kit/Assinatura.h"
#include "platform/system/SeloSegredo.h"
#include "SourceDir.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <sqlite3.h>
#include <sys/stat.h>

using namespace torka;
using namespace torka::db;

namespace {

struct ProcessResult {
    int exitCode = -1;
    QString out, err;
};

ProcessResult run(const QString& program, const QStringList& args, int timeoutMs = 120000)
{
    QProcess process;
    process.start(program, args);
    ProcessResult r;
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished();
        r.err = QStringLiteral("timed out");
        return r;
    }
    r.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    r.out = QString::fromUtf8(process.readAllStandardOutput()).trimmed();
    r.err = QString::fromUtf8(process.readAllStandardError()).trimmed();
    return r;
}

ProcessResult probe(const QString& file, const QString& statement) { return run(QStringLiteral(TORKA_DB_PROBE), {file, statement}); }

// The files of a folder but a database's own companions: its log, the log's index and the
// writer's record.
QStringList filesBeside(const QString& folder)
{
    QStringList files = QDir(folder).entryList(QDir::Files);
    files.removeIf([](const QString& name) {
        return name.endsWith(QLatin1String(".db-wal")) || name.endsWith(QLatin1String(".db-shm")) ||
               name.endsWith(QLatin1String(".db-writer"));
    });
    return files;
}

QString schemaDir() { return torka::test::sourcePath(QStringLiteral("db/schema")); }

class DatabaseFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(QStringLiteral("torka.db"));
        auto session = createDatabase(path, schemaDir());
        session->startTransaction();
        session->execute(QStringLiteral("INSERT INTO TORKA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (1, 'FRIGORIFICO')"));
        session->execute(QStringLiteral("INSERT INTO TORKA.CONFIG_TORKA (VALIDAR_CNPJ_CPF) VALUES (1)"));
        session->commit();
    }

    QTemporaryDir dir;
    QString path;
};

TEST_F(DatabaseFile, IsOneFileThatAnotherProcessOpensWithEverySchema)
{
    EXPECT_EQ(filesBeside(dir.path()), QStringList{QStringLiteral("torka.db")});
    const struct {
        const char* statement;
        const char* rows;
    } cases[] = {
        {"SELECT RAZAO_SOCIAL FROM TORKA_FIS.EMPRESA", "FRIGORIFICO"},
        {"SELECT VALIDAR_CNPJ_CPF FROM TORKA.CONFIG_TORKA", "1"},
        {"SELECT VALIDAR_CNPJ_CPF FROM CONFIG_TORKA", "1"},
        {"SELECT COUNT(*) FROM TORKA_FIN.ITEM_PAGAMENTO_ELETRONICO", "0"},
        {"SELECT COUNT(*) FROM TORKA_VEN.ENTIDADE", "0"},
        {"SELECT COUNT(*) FROM TORKA_MAT.ESTADO", "0"},
        {"SELECT COUNT(*) FROM TORKA_RH.FUNCIONARIO", "0"},
    };
    for (const auto& c : cases) {
        const ProcessResult r = probe(path, QString::fromUtf8(c.statement));
        EXPECT_EQ(r.exitCode, 0) << c.statement << ": " << r.err.toStdString();
        EXPECT_EQ(r.out, QString::fromUtf8(c.rows)) << c.statement;
    }
}

// A new file is written without a sync per schema file (the fixture's file, which
// another process reads whole); the session it returns syncs every commit again.
TEST_F(DatabaseFile, TheSessionThatCreatedANewFileSyncsEveryCommit)
{
    auto session = createDatabase(dir.filePath(QStringLiteral("novo.db")), schemaDir());
    EngineStatement mode(session->handle(), "PRAGMA synchronous");
    ASSERT_TRUE(mode.step());
    EXPECT_EQ(mode.real(0), 2);  // FULL
}

// Each connection takes the page memory set when it opens: by default a cache and a map
// large enough for a list over a big file, and 0 maps nothing.
TEST_F(DatabaseFile, AConnectionGivesThePagesTheMemorySetWhenItOpens)
{
    auto pragma = [](EngineSession& session, const char* name) {
        EngineStatement statement(session.handle(), std::string("PRAGMA ") + name);
        EXPECT_TRUE(statement.step());
        return static_cast<long long>(statement.real(0));
    };
    const PageMemory before = CurrentPageMemory();
    auto standard = EngineSession::open(path);
    EXPECT_EQ(pragma(*standard, "cache_size"), -(64LL << 10));  // in KiB
    EXPECT_EQ(pragma(*standard, "mmap_size"), 128LL << 20);

    SetPageMemory(PageMemory{8LL << 20, 0});
    auto small = EngineSession::open(path);
    SetPageMemory(before);
    EXPECT_EQ(pragma(*small, "cache_size"), -(8LL << 10));
    EXPECT_EQ(pragma(*small, "mmap_size"), 0);
    EXPECT_EQ(pragma(*standard, "cache_size"), -(64LL << 10));
    EngineStatement rows(small->handle(), "SELECT RAZAO_SOCIAL FROM torka_fis__empresa");
    ASSERT_TRUE(rows.step());
}

// The kilobytes of a file that the process holds through its maps (the file's lines of
// /proc/self/smaps).
long long mappedKilobytes(const QString& file)
{
    QFile smaps(QStringLiteral("/proc/self/smaps"));
    if (!smaps.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray name = QFileInfo(file).canonicalFilePath().toLocal8Bit();
    long long total = 0;
    bool ours = false;
    for (const QByteArray& line : smaps.readAll().split('\n')) {
        const QList<QByteArray> parts = line.simplified().split(' ');
        if (parts.size() >= 5 && parts[0].contains('-') && !parts[0].endsWith(':'))  // a map's first line
            ours = line.endsWith(name);
        else if (ours && line.startsWith("Rss:"))
            total += line.mid(4).trimmed().split(' ').first().toLongLong();
    }
    return total;
}

// The pages a session read through its map leave the process when it releases them, and
// the file reads the same after; a session that maps nothing has nothing to release.
TEST_F(DatabaseFile, MappedPagesLeaveTheProcessWhenReleased)
{
    {
        auto writer = EngineSession::open(path);
        writer->exec("CREATE TABLE paginas (n INTEGER, dados BLOB);"
                     "WITH RECURSIVE i(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM i WHERE n < 2000) "
                     "INSERT INTO paginas SELECT n, zeroblob(2000) FROM i");
    }
    auto session = EngineSession::open(path);
    const auto readAll = [&session] {
        EngineStatement total(session->handle(), "SELECT sum(length(dados)) + sum(n) FROM paginas");
        EXPECT_TRUE(total.step());
        return total.integer(0);
    };
    const long long sum = readAll();
    EXPECT_EQ(sum, 2000LL * 2000 + 2000LL * 2001 / 2);
    const long long held = mappedKilobytes(path);
    EXPECT_GT(held, 2048);  // the table's 4 MB, read through the map
    session->releaseMappedPages();
    EXPECT_LT(mappedKilobytes(path), held / 8);
    EXPECT_EQ(readAll(), sum);

    const PageMemory before = CurrentPageMemory();
    SetPageMemory(PageMemory{8LL << 20, 0});
    auto unmapped = EngineSession::open(path);
    SetPageMemory(before);
    unmapped->releaseMappedPages();
    EngineStatement rows(unmapped->handle(), "SELECT count(*) FROM paginas");
    ASSERT_TRUE(rows.step());
    EXPECT_EQ(rows.integer(0), 2000);
}

// A look-up gives its first row (a null as Null) or none, and holds no statement between
// runs: another connection commits right after one, and the same text runs again.
TEST_F(DatabaseFile, AFirstRowLookupHoldsNothingBetweenRuns)
{
    auto leitor = EngineSession::open(path);
    FirstRowLookup lookup(QStringLiteral("SELECT RAZAO_SOCIAL, CIDADE FROM TORKA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :codigo"));
    const auto found = lookup.run(*leitor, {{QStringLiteral("codigo"), Variant(1)}});
    ASSERT_TRUE(found);
    ASSERT_EQ(found->size(), 2u);
    EXPECT_EQ((*found)[0].AsString(), QStringLiteral("FRIGORIFICO"));
    EXPECT_TRUE((*found)[1].isNull());
    EXPECT_FALSE(lookup.run(*leitor, {{QStringLiteral("codigo"), Variant(2)}}));

    auto escritor = EngineSession::open(path);
    escritor->startTransaction();
    escritor->execute(QStringLiteral("INSERT INTO TORKA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (2, 'FILIAL')"));
    escritor->commit();
    const auto second = lookup.run(*leitor, {{QStringLiteral("codigo"), Variant(2)}});
    ASSERT_TRUE(second);
    EXPECT_EQ((*second)[0].AsString(), QStringLiteral("FILIAL"));

    FirstRowLookup write(QStringLiteral("DELETE FROM TORKA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :codigo"));
    EXPECT_THROW(write.run(*leitor, {{QStringLiteral("codigo"), Variant(2)}}), DatabaseError);
}

TEST_F(DatabaseFile, CreateOfAnExistingTableFailsAndANewOneJoinsItsSchema)
{
    const ProcessResult existing = probe(path, QStringLiteral("CREATE TABLE TORKA_FIN.ITEM_PAGAMENTO_ELETRONICO (X NUMBER)"));
    EXPECT_EQ(existing.exitCode, 1);
    EXPECT_TRUE(existing.err.startsWith(QLatin1String("ORA-00955"))) << existing.err.toStdString();

    ASSERT_EQ(probe(path, QStringLiteral("CREATE TABLE TORKA_FIN.X (ID NUMBER)")).exitCode, 0);
    ASSERT_EQ(probe(path, QStringLiteral("INSERT INTO TORKA_FIN.X (ID) VALUES (7)")).exitCode, 0);
    EXPECT_EQ(probe(path, QStringLiteral("SELECT ID FROM torka_fin.x")).out, QStringLiteral("7"));
    // The table is the schema's, in the one file: no second table of that name anywhere.
    EXPECT_EQ(probe(path, QStringLiteral("SELECT name FROM sqlite_schema WHERE lower(name) LIKE '%x' AND type = 'table'")).out,
              QStringLiteral("torka_fin__x"));
    EXPECT_EQ(filesBeside(dir.path()), QStringList{QStringLiteral("torka.db")});
}

TEST_F(DatabaseFile, AFileOfAnOlderLayoutIsRefusedWithAClearMessage)
{
    {
        // Files of older builds carry the dictionary but no layout mark.
        auto session = EngineSession::open(path);
        session->exec("PRAGMA user_version = 0");
    }
    const ProcessResult r = probe(path, QStringLiteral("SELECT 1 FROM DUAL"));
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("versão anterior"))) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(path)) << r.err.toStdString();
}

TEST_F(DatabaseFile, OpeningASessionWritesNothingSoItOpensBesideAWriter)
{
    auto writer = EngineSession::open(path);
    writer->startTransaction();
    writer->execute(QStringLiteral("INSERT INTO TORKA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (2, 'OUTRA')"));
    const ProcessResult r = probe(path, QStringLiteral("SELECT COUNT(*) FROM TORKA_FIS.EMPRESA"));
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, QStringLiteral("1"));
    // The session set-up that the host and the library run reads only, so it does not wait either.
    const ProcessResult setUp = probe(path, QStringLiteral("BEGIN TORKA.SET_NLS_PARAMETERS; TORKA.PKG_TORKA.SET_EMPRESA(1); END;"));
    EXPECT_EQ(setUp.exitCode, 0) << setUp.err.toStdString();
    writer->rollback();
}

TEST_F(DatabaseFile, NextvalReportsALockNotGrantedAsSuch)
{
    {
        auto session = EngineSession::open(path);
        session->execute(QStringLiteral("CREATE SEQUENCE TORKA.SEQ_TESTE START WITH 1"));
    }
    auto writer = EngineSession::open(path);
    writer->startTransaction();
    writer->execute(QStringLiteral("INSERT INTO TORKA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (2, 'OUTRA')"));
    const ProcessResult r = probe(path, QStringLiteral("SELECT TORKA.SEQ_TESTE.NEXTVAL FROM DUAL"));
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.startsWith(QLatin1String("ORA-00054"))) << r.err.toStdString();
    writer->rollback();
    const ProcessResult free = probe(path, QStringLiteral("SELECT TORKA.SEQ_TESTE.NEXTVAL FROM DUAL"));
    EXPECT_EQ(free.out, QStringLiteral("1")) << free.err.toStdString();
}

TEST_F(DatabaseFile, TwoProcessesRunningBlocksAtOnceLoseNone)
{
    {
        auto session = EngineSession::open(path);
        session->execute(QStringLiteral("CREATE TABLE TORKA.CONTADOR (N NUMBER)"));
        session->execute(QStringLiteral("INSERT INTO TORKA.CONTADOR (N) VALUES (0)"));
    }
    // Reads, then writes: a transaction that took no write lock at its start
    // would be refused at its UPDATE while the other process writes.
    const QString block = QStringLiteral("DECLARE v NUMBER; BEGIN SELECT N INTO v FROM TORKA.CONTADOR; "
                                         "UPDATE TORKA.CONTADOR SET N = v + 1; END;");
    QProcess first, second;
    const QStringList args{path, QStringLiteral("--repeat"), QStringLiteral("1000"), block};
    first.start(QStringLiteral(TORKA_DB_PROBE), args);
    second.start(QStringLiteral(TORKA_DB_PROBE), args);
    ASSERT_TRUE(first.waitForFinished(300000));
    ASSERT_TRUE(second.waitForFinished(300000));
    for (QProcess* p : {&first, &second}) {
        EXPECT_EQ(p->exitCode(), 0);
        const QStringList lines = QString::fromUtf8(p->readAllStandardOutput()).split(u'\n');
        EXPECT_EQ(lines.value(0), QStringLiteral("0")) << "first error: " << lines.value(1).toStdString();
    }
    EXPECT_EQ(probe(path, QStringLiteral("SELECT N FROM TORKA.CONTADOR")).out, QStringLiteral("2000"));
}

// The IN-list is each session's own: two workstations filling the same key never
// see each other's values, and the statements that read it run unchanged.
TEST_F(DatabaseFile, EachSessionHasItsOwnInListUnderTheSameKey)
{
    auto first = EngineSession::open(path);
    auto second = EngineSession::open(path);
    auto fill = [](EngineSession& session, const QStringList& values) {
        for (const QString& value : values) {
            ParameterValues p{{QStringLiteral("chave"), Variant(1)}, {QStringLiteral("dados"), Variant(value)}};
            session.execute(QStringLiteral("INSERT INTO TORKA.CLAUSULA_IN ( CHAVE , NUMERO ) VALUES ( :chave , :dados )"), p);
        }
    };
    auto companies = [](EngineSession& session) {
        auto translation = session.translate(QStringLiteral(
            "SELECT RAZAO_SOCIAL FROM TORKA_FIS.EMPRESA WHERE CODIGO_EMPRESA IN "
            "(SELECT NUMERO FROM TORKA.CLAUSULA_IN WHERE CHAVE = 1) ORDER BY 1"));
        EngineStatement st(session, translation->sqliteText);
        QStringList names;
        while (st.step())
            names << QString::fromStdString(st.text(0));
        return names;
    };
    first->execute(QStringLiteral("INSERT INTO TORKA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (2, 'FILIAL')"));
    fill(*first, {QStringLiteral("1")});
    fill(*second, {QStringLiteral("2")});
    EXPECT_EQ(companies(*first), QStringList{QStringLiteral("FRIGORIFICO")});
    EXPECT_EQ(companies(*second), QStringList{QStringLiteral("FILIAL")});
    // Another process sees neither, and fills its own while the others hold theirs.
    EXPECT_EQ(probe(path, QStringLiteral("SELECT COUNT(*) FROM TORKA.CLAUSULA_IN")).out, QStringLiteral("0"));
    // Clearing a key clears this session's rows only.
    ParameterValues key{{QStringLiteral("chave"), Variant(1)}};
    EXPECT_EQ(second->execute(QStringLiteral("DELETE TORKA.CLAUSULA_IN WHERE CHAVE = :chave"), key), 1);
    EXPECT_EQ(companies(*first), QStringList{QStringLiteral("FRIGORIFICO")});
    EXPECT_TRUE(companies(*second).isEmpty());
}

// Filling the list writes nothing to the file, so it never waits for another
// workstation's transaction.
TEST_F(DatabaseFile, FillingTheInListDoesNotWaitForAWriter)
{
    auto writer = EngineSession::open(path);
    writer->startTransaction();
    writer->execute(QStringLiteral("INSERT INTO TORKA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (2, 'OUTRA')"));
    const ProcessResult r = probe(path, QStringLiteral("INSERT INTO TORKA.CLAUSULA_IN (CHAVE, CARACTER) VALUES (5, 'A')"));
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    writer->rollback();
}

// A table declared GLOBAL TEMPORARY after a session connected: that session gets
// its copy at once, the next ones when they connect; the rows stay apart.
TEST_F(DatabaseFile, AGlobalTemporaryTableKeepsEachSessionsRows)
{
    auto creator = EngineSession::open(path);
    creator->execute(QStringLiteral("CREATE GLOBAL TEMPORARY TABLE TORKA.TRABALHO (ID NUMBER, NOME VARCHAR2(5)) "
                                    "ON COMMIT PRESERVE ROWS"));
    creator->execute(QStringLiteral("INSERT INTO TORKA.TRABALHO (ID, NOME) VALUES (1, 'A')"));
    EXPECT_EQ(probe(path, QStringLiteral("SELECT COUNT(*) FROM TORKA.TRABALHO")).out, QStringLiteral("0"));
    // The column widths hold in every session's copy.
    const ProcessResult wide = probe(path, QStringLiteral("INSERT INTO TORKA.TRABALHO (ID, NOME) VALUES (2, 'LONGO DEMAIS')"));
    EXPECT_EQ(wide.exitCode, 1);
    EXPECT_TRUE(wide.err.startsWith(QLatin1String("ORA-12899"))) << wide.err.toStdString();
    {
        auto translation = creator->translate(QStringLiteral("SELECT COUNT(*) FROM TORKA.TRABALHO"));
        EngineStatement count(*creator, translation->sqliteText);
        ASSERT_TRUE(count.step());
        EXPECT_EQ(count.integer(0), 1);
    }
    // Dropped, it is gone from the file and from the sessions that connect afterwards.
    creator->execute(QStringLiteral("DROP TABLE TORKA.TRABALHO"));
    const ProcessResult gone = probe(path, QStringLiteral("SELECT COUNT(*) FROM TORKA.TRABALHO"));
    EXPECT_EQ(gone.exitCode, 1);
    EXPECT_TRUE(gone.err.startsWith(QLatin1String("ORA-00942"))) << gone.err.toStdString();
}

// ALL_TAB_COLUMNS as Oracle names it, over the schemas of the file.
TEST_F(DatabaseFile, AllTabColumnsDescribesTheSchemasTables)
{
    const ProcessResult r = probe(path, QStringLiteral(
        "SELECT OWNER, TABLE_NAME, COLUMN_NAME, DATA_TYPE, DATA_LENGTH, NVL(TO_CHAR(DATA_PRECISION), '-'), NULLABLE, "
        "COLUMN_ID FROM ALL_TAB_COLUMNS WHERE OWNER = 'TORKA_FIS' AND TABLE_NAME = 'EMPRESA' "
        "AND COLUMN_NAME IN ('CODIGO_EMPRESA', 'RAZAO_SOCIAL', 'LOGOTIPO') ORDER BY COLUMN_ID"));
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, QStringLiteral("TORKA_FIS\tEMPRESA\tCODIGO_EMPRESA\tNUMBER\t22\t5\tN\t1\n"
                                    "TORKA_FIS\tEMPRESA\tRAZAO_SOCIAL\tVARCHAR2\t100\t-\tY\t2\n"
                                    "TORKA_FIS\tEMPRESA\tLOGOTIPO\tBLOB\t4000\t-\tY\t3"));
    // A column name checked against the dictionary, bound as a parameter, as the screens do.
    EXPECT_EQ(probe(path, QStringLiteral("SELECT COUNT(*) FROM SYS.ALL_TAB_COLUMNS WHERE OWNER = 'TORKA' "
                                         "AND TABLE_NAME = 'CLAUSULA_IN' AND DATA_TYPE = 'DATE'")).out,
              QStringLiteral("1"));
    // The stand-in's own tables are not listed.
    EXPECT_EQ(probe(path, QStringLiteral("SELECT COUNT(*) FROM ALL_TAB_COLUMNS WHERE LOWER(TABLE_NAME) LIKE 'ora%' "
                                         "OR OWNER IS NULL")).out,
              QStringLiteral("0"));
}

TEST(DemoMaker, AnswersHelpWithItsUsageAndMakesNoDatabase)
{
    QTemporaryDir dir;
    for (const char* option : {"--help", "-h"}) {
        QProcess process;
        process.setWorkingDirectory(dir.path());
        process.start(QStringLiteral(TORKA_DEMO), {QString::fromLatin1(option)});
        ASSERT_TRUE(process.waitForFinished(60000));
        EXPECT_EQ(process.exitCode(), 0) << option;
        EXPECT_TRUE(QString::fromUtf8(process.readAllStandardOutput()).startsWith(QLatin1String("usage: torka-demo")))
            << option;
    }
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

TEST(DemoMaker, ReplacesOnlyItsOwnFileAndTheResultOpensInAnotherProcess)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("demo.db"));
    // Files whose names start with the database's are not the database's.
    for (const char* other : {"demo.db-notas.txt", "demo.db.bak", "demo.db-torka_fin.db"}) {
        QFile f(dir.filePath(QString::fromLatin1(other)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("keep");
    }
    for (int pass = 0; pass < 2; ++pass) {
        const ProcessResult made = run(QStringLiteral(TORKA_DEMO), {path}, 300000);
        ASSERT_EQ(made.exitCode, 0) << made.err.toStdString();
    }
    for (const char* other : {"demo.db-notas.txt", "demo.db.bak", "demo.db-torka_fin.db"})
        EXPECT_TRUE(QFileInfo::exists(dir.filePath(QString::fromLatin1(other)))) << other;
    const ProcessResult r = probe(path, QStringLiteral("SELECT COUNT(*) FROM TORKA.CONFIG_TORKA"));
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_NE(r.out, QStringLiteral("0"));
}

// The demo database holds every company's books: its file, and a folder the maker
// creates for it, are their owner's alone, whatever the creation mask of the shell.
TEST(DemoMaker, TheDatabaseFileAndItsNewFolderAreTheOwnersAlone)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("nova/demo.db"));
    const mode_t mask = ::umask(022);
    const ProcessResult made = run(QStringLiteral(TORKA_DEMO), {path}, 300000);
    ::umask(mask);
    ASSERT_EQ(made.exitCode, 0) << made.err.toStdString();
    struct stat file {};
    struct stat folder {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &file), 0);
    ASSERT_EQ(::stat(QFile::encodeName(dir.filePath(QStringLiteral("nova"))).constData(), &folder), 0);
    EXPECT_EQ(file.st_mode & 0777, 0600u);
    EXPECT_EQ(folder.st_mode & 0777, 0700u);
}

// In kit mode the demo company's manager works through the kit with a test certificate made
// when the demo is made: beside the database, its owner's alone, a new key each time, its
// password random and sealed in the database under the installation's key, for one year.
TEST(DemoMaker, KitModeSignsWithATestCertificateMadeNowAndSealedInTheDatabase)
{
    QTemporaryDir dir;
    const QString chave = dir.filePath(QStringLiteral("chaves/segredos.chave"));
    qputenv("TORKA_CHAVE_SEGREDOS", QFile::encodeName(chave));
    const QString path = dir.filePath(QStringLiteral("demo.db"));
    const QString pfx = dir.filePath(QStringLiteral("certificado-demo.pfx"));
    QByteArray anterior;
    for (int pass = 0; pass < 2; ++pass) {
        const ProcessResult made = run(QStringLiteral(TORKA_DEMO), {QStringLiteral("--kit"), path}, 300000);
        ASSERT_EQ(made.exitCode, 0) << made.err.toStdString();
        EXPECT_TRUE(made.out.contains(QStringLiteral("Kit mode: test certificate ") + pfx)) << made.out.left(300).toStdString();
        const auto coluna = [&](const char* nome) {
            return probe(path, QStringLiteral("SELECT %1 FROM TORKA_NFE.PARAMETROS WHERE CODIGO_EMPRESA = 1")
                                   .arg(QLatin1String(nome)))
                .out;
        };
        EXPECT_EQ(coluna("MENSAGEIRO"), QStringLiteral("N"));
        EXPECT_EQ(coluna("CAMINHO_CERTIFICADO"), pfx);
        const QString selada = coluna("SENHA_CERTIFICADO");
        ASSERT_TRUE(system::EstaSelado(selada)) << "the password is never in clear";
        struct stat arquivo {};
        ASSERT_EQ(::stat(QFile::encodeName(pfx).constData(), &arquivo), 0);
        EXPECT_EQ(arquivo.st_mode & 0777, 0600u);
        system::DefineArquivoChaveSegredos(chave);
        const edoc_kit::CertificadoA1 certificado = edoc_kit::CertificadoDoArquivo(
            pfx, [&] { return system::AbreSegredo(selada, QStringLiteral("SENHA_CERTIFICADO")); });
        const QDateTime vence = edoc_kit::VencimentoCertificado(certificado);
        system::DefineArquivoChaveSegredos(QString());
        const qint64 dias = QDateTime::currentDateTimeUtc().daysTo(vence);
        EXPECT_GE(dias, 364);
        EXPECT_LE(dias, 366);
        EXPECT_NE(certificado.pkcs12, anterior) << "a new certificate each time";
        anterior = certificado.pkcs12;
    }
    // Without --kit the company stays on the e-document server.
    const ProcessResult made = run(QStringLiteral(TORKA_DEMO), {path}, 300000);
    ASSERT_EQ(made.exitCode, 0) << made.err.toStdString();
    EXPECT_EQ(probe(path, QStringLiteral("SELECT MENSAGEIRO FROM TORKA_NFE.PARAMETROS WHERE CODIGO_EMPRESA = 1")).out,
              QStringLiteral("M"));
    qunsetenv("TORKA_CHAVE_SEGREDOS");
}

// Every table and view of the schema files is in db/schema/grants.sql: a new table
// without its grant would be closed to every user but the owner.
TEST(SchemaGrants, EveryTableAndViewOfTheSchemaIsGrantedToTheApplicationRole)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("grants.db"));
    createDatabase(path, schemaDir());
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db,
                                 "SELECT m.name FROM sqlite_schema m WHERE m.type IN ('table', 'view') "
                                 "AND instr(m.name, '__') > 1 AND m.name NOT LIKE 'ora\\_%' ESCAPE '\\' "
                                 "AND NOT EXISTS (SELECT 1 FROM ora_tab_privs p WHERE p.table_name = m.name "
                                 "AND p.grantee = 'TORKA_USER' AND p.privilege = 'SELECT')",
                                 -1, &st, nullptr),
              SQLITE_OK)
        << sqlite3_errmsg(db);
    QStringList missing;
    while (sqlite3_step(st) == SQLITE_ROW)
        missing << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    sqlite3_close(db);
    EXPECT_TRUE(missing.isEmpty()) << missing.join(QStringLiteral(", ")).toStdString();
}

// A database file made by any program of the process is 0600, whatever the mask.
TEST(NewDatabaseFile, IsTheOwnersAlone)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("novo.db"));
    const mode_t mask = ::umask(0);
    EngineSession::open(path)->exec("CREATE TABLE t (x)");
    ::umask(mask);
    struct stat file {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &file), 0);
    EXPECT_EQ(file.st_mode & 0777, 0600u);
}

TEST(DemoMaker, RefusesToReplaceAFileThatIsNotADatabase)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("notas.txt"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("texto que não é um banco de dados");
    f.close();
    const ProcessResult r = run(QStringLiteral(TORKA_DEMO), {path});
    EXPECT_EQ(r.exitCode, 1);
    QFile kept(path);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(kept.readAll()), QStringLiteral("texto que não é um banco de dados"));
}

} // namespace

namespace {

// Before the screens wait for their user the open cursors give their statements back: another
// connection commits meanwhile, and the list still fetches its rows only as it needs them, all
// of them as they were when it opened.
TEST_F(DatabaseFile, ACursorWaitingForItsUserHoldsNoLockAndKeepsItsRows)
{
    auto session = EngineSession::open(path);
    session->startTransaction();
    for (int i = 2; i <= 500; ++i)
        session->execute(QStringLiteral("INSERT INTO TORKA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (%1, 'EMPRESA')").arg(i));
    session->commit();
    Database database(QStringLiteral("Cursor_Base"));
    database.SetHandle(session);
    {
        Query q(QStringLiteral("Cursor_Base"));
        q.SQL().SetText(QStringLiteral("SELECT CODIGO_EMPRESA FROM TORKA_FIS.EMPRESA ORDER BY CODIGO_EMPRESA"));
        q.Open();
        const int lidas = q.FetchedCount();
        EngineSession::finishEveryCursor();
        EXPECT_EQ(q.FetchedCount(), lidas);
        const ProcessResult r =
            probe(path, QStringLiteral("INSERT INTO TORKA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (9999, 'OUTRA')"));
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        int linhas = 0;
        int ultima = 0;
        for (q.First(); !q.Eof(); q.Next()) {
            ++linhas;
            ultima = q.Fields(0).AsInteger();
        }
        EXPECT_EQ(linhas, 500);
        EXPECT_EQ(ultima, 500);
        q.Close();
    }
    database.SetHandle(nullptr);
}

} // namespace

namespace {

// The file keeps a write-ahead log: the log and its index are the owner's alone, like the file.
TEST(DatabaseLog, IsWriteAheadAndItsFilesAreTheOwnersAlone)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("log.db"));
    const mode_t mask = ::umask(0);
    auto session = EngineSession::open(path);
    session->exec("CREATE TABLE t (x); INSERT INTO t VALUES (1)");
    ::umask(mask);
    EngineStatement mode(session->handle(), "PRAGMA journal_mode");
    ASSERT_TRUE(mode.step());
    EXPECT_EQ(mode.text(0), "wal");
    for (const char* suffix : {"-wal", "-shm"}) {
        struct stat file {};
        ASSERT_EQ(::stat(QFile::encodeName(path + QLatin1String(suffix)).constData(), &file), 0) << suffix;
        EXPECT_EQ(file.st_mode & 0777, 0600u) << suffix;
    }
}

// A list read halfway and left open (no transaction, its statement still running) keeps no
// other workstation from writing, and goes on showing the rows as they were when it opened.
TEST_F(DatabaseFile, AnOpenCursorKeepsNoOtherProcessFromWriting)
{
    auto session = EngineSession::open(path);
    session->startTransaction();
    for (int i = 2; i <= 300; ++i)
        session->execute(QStringLiteral("INSERT INTO TORKA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (%1, 'E')").arg(i));
    session->commit();
    Database database(QStringLiteral("Leitura_Aberta"));
    database.SetHandle(session);
    Query q(QStringLiteral("Leitura_Aberta"));
    q.SQL().SetText(QStringLiteral("SELECT CODIGO_EMPRESA FROM TORKA_FIS.EMPRESA ORDER BY CODIGO_EMPRESA"));
    q.Open();
    q.Next();
    ASSERT_FALSE(q.AllRowsRead());
    const ProcessResult r = probe(path, QStringLiteral("UPDATE TORKA_FIS.EMPRESA SET RAZAO_SOCIAL = 'NOVA' WHERE CODIGO_EMPRESA = 1"));
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    const ProcessResult insert = probe(path, QStringLiteral("INSERT INTO TORKA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (9999, 'OUTRA')"));
    EXPECT_EQ(insert.exitCode, 0) << insert.err.toStdString();
    int linhas = 0;
    for (q.First(); !q.Eof(); q.Next())
        ++linhas;
    EXPECT_EQ(linhas, 300);
    q.Close();
    EXPECT_EQ(probe(path, QStringLiteral("SELECT RAZAO_SOCIAL FROM TORKA_FIS.EMPRESA WHERE CODIGO_EMPRESA = 1")).out, QStringLiteral("NOVA"));
}

} // namespace
