// The rights of the users of the demo database, each statement a torka-sql process
// as a user would run it: the ordinary user (the application role TORKA_USER,
// company 1 only) cannot approve, reopen a sent batch, give himself rights or touch
// another company's rows by writing the tables, while the packages' roads (visa,
// approval, the batch sent) and the administration role's still work; the owner's
// road without --user is the file owner's only.
#include "platform/db/EngineSession.h"
#include "ProcessFiles.h"
#include "platform/db/Schema.h"
#include "platform/db/dialect/OracleDialect.h"
#include "SourceDir.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

struct SqlRun {
    int exitCode = -1;
    QString out;
    QString err;
};

SqlRun RunSql(const QStringList& arguments, const QByteArray& input = {})
{
    QProcess process;
    process.start(QString::fromUtf8(TORKA_SQL_PATH), arguments);
    process.write(input);
    process.closeWriteChannel();
    EXPECT_TRUE(process.waitForFinished(120000));
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

const QString refusedText = QStringLiteral("ORA-01031: insufficient privileges\n");

class UserRights : public ::testing::Test {
protected:
    // The demo database with its users, made once: the application role has a password,
    // as in an installation; ANA holds the administration role too.
    static void SetUpTestSuite()
    {
        model = new QTemporaryDir;
        const QString file = model->filePath(QStringLiteral("demo.db"));
        auto owner = torka::db::createDatabase(file, torka::test::sourcePath(QStringLiteral("db/schema")));
        torka::db::runSeedScripts(*owner, torka::test::sourcePath(QStringLiteral("db/demo")));
        using namespace torka::db::oracle;
        createRole(*owner, QStringLiteral("TORKA_USER"), QStringLiteral("Papel42"));
        for (const char* user : {"MARCOS", "LUCIA", "PAULO", "ANA"}) {
            createUser(*owner, QString::fromLatin1(user), QStringLiteral("Senha-") + QString::fromLatin1(user));
            grantRole(*owner, QString::fromLatin1(user), QStringLiteral("TORKA_USER"));
            grantCompany(*owner, QString::fromLatin1(user), 1);
        }
        grantRole(*owner, QStringLiteral("ANA"), QStringLiteral("TORKA_ADMIN"));
    }
    static void TearDownTestSuite()
    {
        delete model;
        model = nullptr;
    }

    void SetUp() override
    {
        path = dir.filePath(QStringLiteral("torka.db"));
        ASSERT_TRUE(QFile::copy(model->filePath(QStringLiteral("demo.db")), path));
    }

    // A script of the user's session as the application opens it: the role enabled with its password.
    SqlRun as(const char* user, const QString& script, bool role = true)
    {
        const QByteArray password = QByteArray("Senha-") + user + '\n';
        const QString enable = role ? QStringLiteral("set role torka_user identified by Papel42;\n") : QString();
        return RunSql({"--tsv", "--user", QString::fromLatin1(user), "--password-stdin", path},
                          password + (enable + script).toUtf8());
    }
    // What the owner reads, in a process of its own.
    QString owner(const QString& query)
    {
        const SqlRun run = RunSql({"--tsv", path, query});
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        return run.out;
    }

    static QTemporaryDir* model;
    QTemporaryDir dir;
    QString path;
};

QTemporaryDir* UserRights::model = nullptr;

// What the writes below would have changed, read by the owner.
const char* const watched =
    "select (select aprovacao_pagamento || aprovacao_modo from torka_rh.funcionario where username = 'MARCOS') || ';' || "
    "(select count(*) from torka_rh.funcionario) || ';' || "
    "(select situacao_aprovacao from torka_fin.titulo_pagar where sequencial_titulo_pagar = 30001) || ';' || "
    "(select count(*) from torka_fin.titulo_pagar) || ';' || "
    "(select count(*) || max(usuario) from torka_fin.titulo_pagar_aprovacao) || ';' || "
    "(select count(*) from torka_fin.pagamento_eletronico where situacao = 'A') || ';' || "
    "(select sum(nvl(sequencial_paga_eletronico, 0)) from torka_fin.parametro_pagamento_eletronico) || ';' || "
    "(select sum(nvl(valor_limite, 0)) || count(*) from torka_mat.alcada_compra) || ';' || "
    "(select count(*) || max(nvl(observacao, '-')) from torka_fin.titulo_pagar where codigo_empresa = 30) || ';' || "
    "(select count(*) from torka_fin.banco) || ';' || "
    "(select count(*) from torka_rh.funcionario_subordinado) || ';' || "
    "(select count(*) from torka_fin.especie_titulo_usuario) || ';' || "
    "(select count(*) from torka_fin.titulo_pagar_anexos) as estado from dual";

TEST_F(UserRights, TheOrdinaryUsersDirectWritesAreRefused)
{
    const QString before = owner(QString::fromLatin1(watched));
    const char* const refused[] = {
        // Rights: his own approval right, a new worker with rights, a purchase limit.
        "update torka_rh.funcionario set aprovacao_pagamento = 1, aprovacao_modo = 'A' where username = 'MARCOS'",
        "insert into torka_rh.funcionario (username, aprovacao_pagamento, aprovacao_modo) values ('INTRUSO', 1, 'A')",
        "update torka_mat.alcada_compra set valor_limite = 999999999",
        "begin update torka_rh.funcionario set aprovacao_modo = 'A' where username = 'MARCOS'; end;\n/",
        // Approvals: a title approved without records, records in another's name or rewritten.
        "update torka_fin.titulo_pagar set situacao_aprovacao = 'A' where sequencial_titulo_pagar = 30001",
        "insert into torka_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, situacao_aprovacao) values (99002, 1, 'A')",
        "insert into torka_fin.titulo_pagar_aprovacao (id_titulo_pagar_aprovacao, sequencial_titulo_pagar, tipo, usuario) "
        "values (99001, 30001, 'A', 'PAULO')",
        "update torka_fin.titulo_pagar_aprovacao set usuario = 'PAULO'",
        "delete from torka_fin.titulo_pagar_aprovacao",
        // A sent batch given back its state and file; the account's file counter.
        "update torka_fin.pagamento_eletronico set situacao = 'A', nome_arquivo = null",
        "update torka_fin.parametro_pagamento_eletronico set sequencial_paga_eletronico = 0",
        // Rows of a company not granted.
        "update torka_fin.titulo_pagar set observacao = 'x' where codigo_empresa = 30",
        "delete from torka_fin.titulo_pagar where codigo_empresa = 30",
        // The schema itself.
        "drop table torka_fin.banco",
        // Rights of his own making: PAULO as his subordinate (PAULO's titles in his worklist),
        // another title kind to see, a link taken away.
        "insert into torka_rh.funcionario_subordinado (codigo_funcionario, codigo_subordinado, aprovacao_titulo) "
        "values (30003, 30004, 1)",
        "update torka_rh.funcionario_subordinado set aprovacao_titulo = 1",
        "delete from torka_rh.funcionario_subordinado",
        "insert into torka_fin.especie_titulo_usuario (id_especie_titulo, usuario) values (2, 'MARCOS')",
        "delete from torka_fin.especie_titulo_usuario",
        // A row of a title of a company not granted.
        "insert into torka_fin.titulo_pagar_anexos (id_titulo_pagar_anexos, sequencial_titulo_pagar) values (99003, 30006)",
    };
    for (const char* statement : refused) {
        const QString text = QString::fromLatin1(statement);
        const SqlRun run = as("MARCOS", text + (text.endsWith(u'/') ? QStringLiteral("\n") : QStringLiteral(";\n")));
        EXPECT_EQ(run.exitCode, 1) << statement;
        EXPECT_EQ(run.err, refusedText) << statement << ": " << run.err.toStdString();
    }
    // Without the application role (his own password only) he reads nothing either.
    const SqlRun bare = as("MARCOS", QStringLiteral("select count(*) from torka_fin.banco;\n"), false);
    EXPECT_EQ(bare.err, refusedText) << bare.err.toStdString();
    // Nor may he make a company not granted his current one.
    const SqlRun company = as("MARCOS", QStringLiteral("begin torka.pkg_torka.set_empresa(30); end;\n/\n"));
    EXPECT_EQ(company.exitCode, 1);
    EXPECT_TRUE(company.err.startsWith(QString::fromUtf8("ORA-20001: A empresa 30 não está liberada para o usuário MARCOS")))
        << company.err.toStdString();
    EXPECT_EQ(owner(QString::fromLatin1(watched)), before);
}

TEST_F(UserRights, ThePackagesAndTheAdministrationRoleStillWrite)
{
    // His own company's rows stay his to change.
    const SqlRun edit = as("MARCOS", QStringLiteral("update torka_fin.titulo_pagar set observacao = 'conferido' "
                                                        "where sequencial_titulo_pagar = 30001;\n"));
    EXPECT_EQ(edit.exitCode, 0) << edit.err.toStdString();
    EXPECT_EQ(edit.out, QString::fromUtf8("0 linhas processadas.\n1 linha processada.\n"));

    // Visa and approval through the package, which writes with its owner's rights.
    const SqlRun visa = as("LUCIA", QStringLiteral("begin torka_fin.pkg_titulo_pagar_aprovacao.vistar(30001); end;\n/\n"));
    EXPECT_EQ(visa.exitCode, 0) << visa.err.toStdString();
    const SqlRun approval =
        as("PAULO", QStringLiteral("begin torka_fin.pkg_titulo_pagar_aprovacao.aprovar(30001, 1); end;\n/\n"));
    EXPECT_EQ(approval.exitCode, 0) << approval.err.toStdString();
    EXPECT_EQ(owner(QStringLiteral("select tipo || usuario as r from torka_fin.titulo_pagar_aprovacao "
                                   "where sequencial_titulo_pagar = 30001 order by id_titulo_pagar_aprovacao")),
              QStringLiteral("R\nVLUCIA\nAPAULO\n"));
    // ... but only in the companies granted to the user.
    const SqlRun other =
        as("PAULO", QStringLiteral("begin torka_fin.pkg_titulo_pagar_aprovacao.aprovar(30006, 1); end;\n/\n"));
    EXPECT_EQ(other.exitCode, 1);
    EXPECT_TRUE(other.err.contains(QString::fromUtf8("não liberada para o usuário PAULO"))) << other.err.toStdString();

    // The batch marked sent through its package.
    const SqlRun sent =
        as("MARCOS", QStringLiteral("begin torka_fin.pkg_pagamento_eletronico.marca_enviado(1, 1, 'PG0001'); end;\n/\n"));
    EXPECT_EQ(sent.exitCode, 0) << sent.err.toStdString();
    EXPECT_EQ(owner(QStringLiteral("select situacao || nome_arquivo as r from torka_fin.pagamento_eletronico "
                                   "where sequencial_pagamento = 1")),
              QStringLiteral("R\nEPG0001\n"));

    // The users' rights are the administration role's to write.
    const SqlRun rights = as("ANA", QStringLiteral("update torka_rh.funcionario set aprovacao_pagamento = 1, "
                                                       "aprovacao_modo = 'V' where username = 'MARCOS';\n"));
    EXPECT_EQ(rights.exitCode, 0) << rights.err.toStdString();
    EXPECT_EQ(owner(QStringLiteral("select aprovacao_pagamento || aprovacao_modo as r from torka_rh.funcionario "
                                   "where username = 'MARCOS'")),
              QStringLiteral("R\n1V\n"));
    // So are the links of superiors and subordinates.
    const SqlRun link = as("ANA", QStringLiteral("insert into torka_rh.funcionario_subordinado (codigo_funcionario, "
                                                     "codigo_subordinado, aprovacao_titulo) values (30003, 30004, 1);\n"));
    EXPECT_EQ(link.exitCode, 0) << link.err.toStdString();
    EXPECT_EQ(owner(QStringLiteral("select count(*) as n from torka_rh.funcionario_subordinado "
                                   "where codigo_funcionario = 30003 and codigo_subordinado = 30004")),
              QStringLiteral("N\n1\n"));
}

// The database file is its owner's alone, and so is the owner's road: a session
// without --user on a file of another user is refused before it opens it.
TEST_F(UserRights, TheOwnersRoadIsTheFileOwnersOnly)
{
    const QString made = dir.filePath(QStringLiteral("novo.db"));
    const SqlRun create = RunSql({made, "create table t (x number)"});
    ASSERT_EQ(create.exitCode, 0) << create.err.toStdString();
    const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther |
                                      QFile::WriteOther | QFile::ExeOther;
    EXPECT_EQ(QFileInfo(made).permissions() & others, QFile::Permissions());
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root gives a file to another user";
    ASSERT_EQ(::chown(QFile::encodeName(path).constData(), 65534, 65534), 0);
    for (const QStringList& arguments : {QStringList{path, "select count(*) from torka_fin.banco"},
                                         QStringList{"--admin", path, "concede-empresa", "MARCOS", "30"}}) {
        const SqlRun run = RunSql(arguments);
        EXPECT_EQ(run.exitCode, 1) << arguments.join(' ').toStdString();
        EXPECT_TRUE(run.err.contains("--user NOME")) << run.err.toStdString();
        EXPECT_EQ(run.out, QString());
    }
    // A user still logs in with his own password.
    const SqlRun user = as("MARCOS", QStringLiteral("select user as u from dual;\n"));
    EXPECT_EQ(user.exitCode, 0) << user.err.toStdString();
    EXPECT_EQ(user.out, QStringLiteral("0 linhas processadas.\nU\nMARCOS\n"));
}

} // namespace

namespace {

// TORKA_SQL_PASSWORD is taken out of the environment at start: the running console's
// block (/proc/PID/environ) shows the variables beside it, not the password. The
// console opens the database before it reads its statements, so the block is read
// once the file is among its open files and it waits for standard input.
TEST_F(UserRights, ThePasswordIsGoneFromTheRunningConsolesEnvironment)
{
    QProcess console;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TORKA_SQL_PASSWORD"), QStringLiteral("Senha-MARCOS"));
    env.insert(QStringLiteral("TORKA_TESTE_VISIVEL"), QStringLiteral("sim"));
    console.setProcessEnvironment(env);
    console.start(QString::fromUtf8(TORKA_SQL_PATH), {"--tsv", "--user", "MARCOS", path});
    ASSERT_TRUE(console.waitForStarted(30000));
    ASSERT_TRUE(torka::test::waitUntilFileOpen(console, path)) << console.readAllStandardError().toStdString();
    QFile environ(QStringLiteral("/proc/%1/environ").arg(console.processId()));
    ASSERT_TRUE(environ.open(QIODevice::ReadOnly));
    const QByteArray block = environ.readAll();
    EXPECT_TRUE(block.contains("TORKA_TESTE_VISIVEL=sim"));
    EXPECT_FALSE(block.contains("Senha-MARCOS"));
    EXPECT_FALSE(block.contains("TORKA_SQL_PASSWORD"));
    console.write("select user as u from dual;\n");
    console.closeWriteChannel();
    ASSERT_TRUE(console.waitForFinished(60000));
    EXPECT_EQ(console.exitCode(), 0) << console.readAllStandardError().toStdString();
    EXPECT_EQ(console.readAllStandardOutput(), QByteArray("U\nMARCOS\n"));
}

} // namespace
