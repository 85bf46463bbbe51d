// An ordinary user (role TORKA_USER, company 1 only) on a database file made from the
// product's schema and grants: what he may not write is refused and left as it was,
// read back from the raw file; what he may write still works.
#include "DialectFixture.h"
#include "ProcessFiles.h"
#include "platform/db/Database.h"
#include "platform/db/Schema.h"
#include "platform/db/Segredos.h"
#include "platform/db/dialect/CompanyChildren.h"
#include "platform/db/dialect/OracleAccounts.h"
#include "platform/db/dialect/SecretColumns.h"
#include "platform/system/SeloSegredo.h"
#include "SourceDir.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

namespace torka::db::oracle::testing {
namespace {

const QString insufficient = QStringLiteral("ORA-01031: insufficient privileges");

QString schemaDir() { return torka::test::sourcePath(QStringLiteral("db/schema")); }

// The file as the engine has it, past the stand-in.
QString raw(const QString& file, const QString& sql)
{
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    QStringList out;
    while (st && sqlite3_step(st) == SQLITE_ROW) {
        QStringList row;
        for (int c = 0; c < sqlite3_column_count(st); ++c) {
            const unsigned char* t = sqlite3_column_text(st, c);
            row << (t ? QString::fromUtf8(reinterpret_cast<const char*>(t)) : QStringLiteral("<null>"));
        }
        out << row.join(u'|');
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return out.join(u'\n');
}

class RightsTest : public ::testing::Test {
protected:
    // The schema is made once; each test works on a copy of the file.
    static void SetUpTestSuite()
    {
        model = new QTemporaryDir;
        // The installation's key, made at the first seal (the integration's password below).
        system::DefineArquivoChaveSegredos(model->filePath(QStringLiteral("chaves/segredos.chave")));
        const QString path = model->filePath(QStringLiteral("modelo.db"));
        auto owner = createDatabase(path, schemaDir());
        for (const char* sql : {
                 "INSERT INTO TORKA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (1, 'MATRIZ')",
                 "INSERT INTO TORKA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (2, 'FILIAL')",
                 // A purchase invoice and an invoice of each company, with their rows.
                 "INSERT INTO TORKA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA) VALUES (10, 1)",
                 "INSERT INTO TORKA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA) VALUES (20, 2)",
                 "INSERT INTO TORKA_MAT.ITEM_NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, QUANTIDADE) VALUES (10, 1, 5)",
                 "INSERT INTO TORKA_MAT.ITEM_NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, QUANTIDADE) VALUES (20, 1, 5)",
                 "INSERT INTO TORKA_MAT.VENCIMENTOS_NOTA (SEQUENCIAL_NOTA_ENTRADA, SEQUENCIAL_TITULO_PAGAR, VALOR_PAGO) VALUES (20, 7, 0)",
                 "INSERT INTO TORKA_MAT.NOTA_ENTRADA_ANEXOS (ID_NOTA_ENTRADA_ANEXOS, SEQUENCIAL_NOTA_ENTRADA, DESCRICAO) VALUES (1, 20, 'XML')",
                 "INSERT INTO TORKA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA) VALUES (100, 1)",
                 "INSERT INTO TORKA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA) VALUES (200, 2)",
                 "INSERT INTO TORKA_NFE.ITEM_NOTA_FISCAL (ID_ITEM_NOTA, ID_NOTA_FISCAL, DESCRICAO) VALUES (1000, 100, 'CARNE')",
                 "INSERT INTO TORKA_NFE.ITEM_NOTA_FISCAL (ID_ITEM_NOTA, ID_NOTA_FISCAL, DESCRICAO) VALUES (2000, 200, 'CARNE')",
                 "INSERT INTO TORKA_NFE.ITEM_NOTA_FISCAL_DI (ID_ITEM_NOTA, NUMERO_DI) VALUES (2000, 'DI-2')",
                 "INSERT INTO TORKA_NFE.NOTA_FISCAL_PARCELA (ID_NOTA_FISCAL_PARCELA, ID_NOTA_FISCAL, VALOR) VALUES (1, 200, 50)",
                 "INSERT INTO TORKA.CONFIG_TORKA (ATIVA_LOG_AUDITORIA, VALIDAR_CNPJ_CPF) VALUES (1, 1)",
                 "INSERT INTO TORKA.LOG_TORKA (USUARIO, DATA, FORM, ACTION, OBSERVACAO) "
                 "VALUES ('PAULO', DATE '2026-01-05', 'F_Titulo', 'DELETE', 'titulo 7')",
                 "INSERT INTO TORKA_MAT.INTEGRACAO_API (ID_INTEGRACAO_API, NOME, URL, USUARIO, SENHA) "
                 "VALUES (1, 'PathFind', 'https://pathfind.example', 'frigo', 'x')",
                 "INSERT INTO TORKA_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO, ID_INTEGRACAO_API, NOME_RECURSO, "
                 "STORED_PROCEDURE) VALUES (10, 1, 'Viagens', 'TORKA_VEN.PKG_VIAGEM.IMPORTA')",
             })
            owner->execute(QString::fromLatin1(sql));
        createUser(*owner, QStringLiteral("JOAO"), QStringLiteral("senha1"));
        grantRole(*owner, QStringLiteral("JOAO"), QStringLiteral("TORKA_USER"));
        grantCompany(*owner, QStringLiteral("JOAO"), 1);
        createUser(*owner, QStringLiteral("ANA"), QStringLiteral("admin2"));
        grantRole(*owner, QStringLiteral("ANA"), QStringLiteral("TORKA_USER"));
        grantRole(*owner, QStringLiteral("ANA"), QStringLiteral("TORKA_ADMIN"));
        grantCompany(*owner, QStringLiteral("ANA"), 1);
        grantCompany(*owner, QStringLiteral("ANA"), 2);
    }
    static void TearDownTestSuite()
    {
        system::DefineArquivoChaveSegredos(QString());
        delete model;
        model = nullptr;
    }

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        file = dir.filePath(QStringLiteral("torka.db"));
        ASSERT_TRUE(QFile::copy(model->filePath(QStringLiteral("modelo.db")), file));
        QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
    }

    std::shared_ptr<EngineSession> joao() { return EngineSession::open(file, {"USER NAME=JOAO", "PASSWORD=senha1"}); }
    std::shared_ptr<EngineSession> ana() { return EngineSession::open(file, {"USER NAME=ANA", "PASSWORD=admin2"}); }

    static QTemporaryDir* model;
    QTemporaryDir dir;
    QString file;
};

QTemporaryDir* RightsTest::model = nullptr;

// The rows of another company's documents: items, due dates, attachments,
// installments, an item's import declaration (a row of a row).
TEST_F(RightsTest, AnotherCompanysChildRowsAreNeitherAddedChangedNorDeleted)
{
    const struct {
        const char* statement;
        const char* check;  // read from the raw file afterwards
        const char* before;
    } cases[] = {
        {"INSERT INTO TORKA_MAT.ITEM_NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, QUANTIDADE) VALUES (20, 2, 1)",
         "SELECT count(*) FROM torka_mat__item_nota_entrada WHERE sequencial_nota_entrada = 20", "1"},
        {"UPDATE TORKA_MAT.ITEM_NOTA_ENTRADA SET QUANTIDADE = 999 WHERE SEQUENCIAL_NOTA_ENTRADA = 20",
         "SELECT quantidade FROM torka_mat__item_nota_entrada WHERE sequencial_nota_entrada = 20", "5"},
        {"DELETE FROM TORKA_MAT.ITEM_NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 20",
         "SELECT count(*) FROM torka_mat__item_nota_entrada WHERE sequencial_nota_entrada = 20", "1"},
        // His own company's item moved onto the other company's invoice.
        {"UPDATE TORKA_MAT.ITEM_NOTA_ENTRADA SET SEQUENCIAL_NOTA_ENTRADA = 20 WHERE SEQUENCIAL_NOTA_ENTRADA = 10",
         "SELECT group_concat(sequencial_nota_entrada) FROM torka_mat__item_nota_entrada", "10,20"},
        {"UPDATE TORKA_MAT.VENCIMENTOS_NOTA SET VALOR_PAGO = 1", "SELECT valor_pago FROM torka_mat__vencimentos_nota", "0"},
        {"DELETE FROM TORKA_MAT.NOTA_ENTRADA_ANEXOS", "SELECT count(*) FROM torka_mat__nota_entrada_anexos", "1"},
        {"INSERT INTO TORKA_NFE.ITEM_NOTA_FISCAL (ID_ITEM_NOTA, ID_NOTA_FISCAL) VALUES (2001, 200)",
         "SELECT count(*) FROM torka_nfe__item_nota_fiscal", "2"},
        {"UPDATE TORKA_NFE.NOTA_FISCAL_PARCELA SET VALOR = 1", "SELECT valor FROM torka_nfe__nota_fiscal_parcela", "50"},
        {"DELETE FROM TORKA_NFE.NOTA_FISCAL_PARCELA", "SELECT count(*) FROM torka_nfe__nota_fiscal_parcela", "1"},
        {"UPDATE TORKA_NFE.ITEM_NOTA_FISCAL_DI SET NUMERO_DI = 'X'", "SELECT numero_di FROM torka_nfe__item_nota_fiscal_di", "DI-2"},
        {"INSERT INTO TORKA_NFE.ITEM_NOTA_FISCAL_DI (ID_ITEM_NOTA, NUMERO_DI) VALUES (2000, 'DI-3')",
         "SELECT count(*) FROM torka_nfe__item_nota_fiscal_di", "1"},
    };
    auto s = joao();
    for (const auto& c : cases) {
        EXPECT_EQ(errorOf(*s, QString::fromLatin1(c.statement)), insufficient) << c.statement;
        EXPECT_EQ(raw(file, QString::fromLatin1(c.check)), QString::fromLatin1(c.before)) << c.statement;
    }
}

TEST_F(RightsTest, HisOwnCompanysChildRowsStayWritable)
{
    auto s = joao();
    for (const char* sql : {
             "INSERT INTO TORKA_MAT.ITEM_NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, QUANTIDADE) VALUES (10, 2, 3)",
             "UPDATE TORKA_MAT.ITEM_NOTA_ENTRADA SET QUANTIDADE = 4 WHERE SEQUENCIAL_NOTA_ENTRADA = 10 AND CODIGO_MATERIAL = 1",
             "DELETE FROM TORKA_MAT.ITEM_NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 10 AND CODIGO_MATERIAL = 2",
             "INSERT INTO TORKA_NFE.NOTA_FISCAL_PARCELA (ID_NOTA_FISCAL_PARCELA, ID_NOTA_FISCAL, VALOR) VALUES (2, 100, 10)",
             "INSERT INTO TORKA_NFE.ITEM_NOTA_FISCAL_DI (ID_ITEM_NOTA, NUMERO_DI) VALUES (1000, 'DI-1')",
         })
        EXPECT_EQ(errorOf(*s, QString::fromLatin1(sql)), QString()) << sql;
    EXPECT_EQ(raw(file, QStringLiteral("SELECT codigo_material || ':' || quantidade FROM torka_mat__item_nota_entrada "
                                       "WHERE sequencial_nota_entrada = 10")),
              QStringLiteral("1:4"));
    EXPECT_EQ(raw(file, QStringLiteral("SELECT count(*) FROM torka_nfe__nota_fiscal_parcela WHERE id_nota_fiscal = 100")),
              QStringLiteral("1"));
    // The administrator of both companies writes the other's rows.
    auto a = ana();
    EXPECT_EQ(errorOf(*a, QStringLiteral("UPDATE TORKA_NFE.NOTA_FISCAL_PARCELA SET VALOR = 55 WHERE ID_NOTA_FISCAL = 200")),
              QString());
    EXPECT_EQ(raw(file, QStringLiteral("SELECT valor FROM torka_nfe__nota_fiscal_parcela WHERE id_nota_fiscal = 200")),
              QStringLiteral("55"));
}

// The audit log takes rows in the connected user's name and keeps them; the switch that
// turns it off is the administrator's, and turning it off is logged.
TEST_F(RightsTest, TheAuditLogIsAppendOnlyInTheUsersOwnName)
{
    auto s = joao();
    const QString log = QStringLiteral("SELECT usuario || ':' || form || ':' || observacao FROM torka__log_torka ORDER BY rowid");
    const QString before = raw(file, log);
    for (const char* sql : {
             "INSERT INTO TORKA.LOG_TORKA (USUARIO, DATA, FORM, ACTION, OBSERVACAO) VALUES ('PAULO', SYSDATE, 'F', 'X', 'forjado')",
             "INSERT INTO TORKA.LOG_TORKA (USUARIO, DATA, FORM, ACTION, OBSERVACAO) VALUES (NULL, SYSDATE, 'F', 'X', 'anonimo')",
             "UPDATE TORKA.LOG_TORKA SET OBSERVACAO = 'nada'",
             "DELETE FROM TORKA.LOG_TORKA",
             "UPDATE TORKA.CONFIG_TORKA SET ATIVA_LOG_AUDITORIA = 0",
             "DELETE FROM TORKA.CONFIG_TORKA",
             "begin update TORKA.CONFIG_TORKA set ATIVA_LOG_AUDITORIA = 0; end;",
         })
        EXPECT_EQ(errorOf(*s, QString::fromLatin1(sql)), insufficient) << sql;
    EXPECT_EQ(raw(file, log), before);
    EXPECT_EQ(raw(file, QStringLiteral("SELECT ativa_log_auditoria FROM torka__config_torka")), QStringLiteral("1"));

    // His own row goes in, dated by the database whatever the statement said.
    EXPECT_EQ(errorOf(*s, QStringLiteral("INSERT INTO TORKA.LOG_TORKA (USUARIO, DATA, FORM, ACTION, OBSERVACAO) "
                                         "VALUES (USER, DATE '2001-01-01', 'F_Nota', 'UPDATE', 'nota 10')")),
              QString());
    EXPECT_EQ(raw(file, log), before + QStringLiteral("\nJOAO:F_Nota:nota 10"));
    EXPECT_EQ(raw(file, QStringLiteral("SELECT count(*) FROM torka__log_torka WHERE usuario = 'JOAO' AND data LIKE '2001%'")),
              QStringLiteral("0"));
    // So are the other settings.
    EXPECT_EQ(errorOf(*s, QStringLiteral("UPDATE TORKA.CONFIG_TORKA SET VALIDAR_CNPJ_CPF = 0")), insufficient);

    auto a = ana();
    EXPECT_EQ(errorOf(*a, QStringLiteral("UPDATE TORKA.CONFIG_TORKA SET ATIVA_LOG_AUDITORIA = 0")), QString());
    EXPECT_EQ(errorOf(*a, QStringLiteral("UPDATE TORKA.CONFIG_TORKA SET ATIVA_LOG_AUDITORIA = 0")), QString());
    EXPECT_EQ(errorOf(*a, QStringLiteral("UPDATE TORKA.CONFIG_TORKA SET ATIVA_LOG_AUDITORIA = NULL")), QString());
    EXPECT_EQ(raw(file, QStringLiteral("SELECT usuario || ':' || action || ':' || observacao FROM torka__log_torka "
                                       "WHERE form = 'CONFIG_TORKA' ORDER BY rowid")),
              QStringLiteral("ANA:ATIVA_LOG_AUDITORIA:de 1 para 0\nANA:ATIVA_LOG_AUDITORIA:de 0 para nulo"));
    // So is the configuration row deleted.
    EXPECT_EQ(errorOf(*a, QStringLiteral("DELETE FROM TORKA.CONFIG_TORKA")), QString());
    EXPECT_EQ(raw(file, QStringLiteral("SELECT count(*) FROM torka__log_torka WHERE form = 'CONFIG_TORKA'")), QStringLiteral("3"));
}

// Where an integration sends its user and password and which procedure it runs: the
// administrator's; the pointer the job advances stays the user's to write.
TEST_F(RightsTest, AnIntegrationIsRedirectedByTheAdministratorOnly)
{
    auto s = joao();
    const QString state = QStringLiteral("SELECT (SELECT group_concat(url) FROM torka_mat__integracao_api) || ';' || "
                                         "(SELECT group_concat(stored_procedure) FROM torka_mat__integracao_recurso)");
    const QString before = raw(file, state);
    for (const char* sql : {
             "UPDATE TORKA_MAT.INTEGRACAO_API SET URL = 'https://intruso.example'",
             "UPDATE TORKA_MAT.INTEGRACAO_API SET SENHA = 'trocada'",
             "INSERT INTO TORKA_MAT.INTEGRACAO_API (ID_INTEGRACAO_API, NOME, URL) VALUES (2, 'PathFind', 'https://intruso.example')",
             "DELETE FROM TORKA_MAT.INTEGRACAO_API",
             "UPDATE TORKA_MAT.INTEGRACAO_RECURSO SET STORED_PROCEDURE = 'TORKA.PKG_INTRUSO.RODA'",
             "INSERT INTO TORKA_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO, ID_INTEGRACAO_API) VALUES (11, 1)",
         })
        EXPECT_EQ(errorOf(*s, QString::fromLatin1(sql)), insufficient) << sql;
    EXPECT_EQ(raw(file, state), before);
    EXPECT_EQ(errorOf(*s, QStringLiteral("UPDATE TORKA_MAT.INTEGRACAO_RECURSO SET PONTEIRO_INTEGRACAO = '05/01/2026 10:00:00'")),
              QString());
    auto a = ana();
    EXPECT_EQ(errorOf(*a, QStringLiteral("UPDATE TORKA_MAT.INTEGRACAO_API SET URL = 'https://novo.example'")), QString());
    EXPECT_EQ(raw(file, QStringLiteral("SELECT url FROM torka_mat__integracao_api")), QStringLiteral("https://novo.example"));
}

// Two hosts starting together: each session's hand-over rows are its own, read and
// deleted by it alone, and the file keeps none of them.
TEST_F(RightsTest, EachSessionsHandOverRowsAreItsOwn)
{
    auto s = joao();
    auto other = ana();
    const QString insert = QStringLiteral("INSERT INTO TORKA.TORKA_SESSION (NAME, C_VALUE, N_VALUE) VALUES ('*BDE*%1', '%2', %3)");
    for (const auto& [session, user] : {std::pair{s.get(), "JOAO"}, std::pair{other.get(), "ANA"}}) {
        EXPECT_EQ(errorOf(*session, insert.arg(QStringLiteral("USER NAME"), QString::fromLatin1(user)).arg(1)), QString());
        EXPECT_EQ(errorOf(*session, insert.arg(QStringLiteral("DEFAULT COMPANY"), QStringLiteral("1")).arg(2)), QString());
    }
    const QString read = QStringLiteral("SELECT NAME, C_VALUE FROM TORKA.TORKA_SESSION WHERE NAME LIKE '*BDE*%' ORDER BY N_VALUE");
    EXPECT_EQ(runRows(*s, read), (Rows{{"*BDE*USER NAME", "JOAO"}, {"*BDE*DEFAULT COMPANY", "1"}}));
    EXPECT_EQ(errorOf(*s, QStringLiteral("DELETE FROM TORKA.TORKA_SESSION WHERE NAME LIKE '*BDE*%'")), QString());
    EXPECT_EQ(runRows(*other, read), (Rows{{"*BDE*USER NAME", "ANA"}, {"*BDE*DEFAULT COMPANY", "1"}}));
    EXPECT_EQ(raw(file, QStringLiteral("SELECT count(*) FROM torka__torka_session")), QStringLiteral("0"));
}

// A clear value for every declared secret column, written by the owner as a set-up would.
QString clearSecret(const SecretColumn& c)
{
    return QStringLiteral("Segredo-%1-%2").arg(QString::fromLatin1(c.table).section(u'.', 1), QString::fromLatin1(c.column));
}

void writeClearSecrets(EngineSession& owner)
{
    for (const SecretColumn& c : secretColumns()) {
        try {
            owner.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (1)").arg(QString::fromLatin1(c.table), QString::fromLatin1(c.key)));
        } catch (const DatabaseError&) {
            // the row is there already
        }
        owner.execute(QStringLiteral("UPDATE %1 SET %2 = '%3' WHERE %4 = 1")
                          .arg(QString::fromLatin1(c.table), QString::fromLatin1(c.column), clearSecret(c), QString::fromLatin1(c.key)));
    }
}

QString rawStored(const QString& file, const SecretColumn& c)
{
    return raw(file, QStringLiteral("SELECT %1 FROM %2 WHERE %3 = 1")
                         .arg(QString::fromLatin1(c.column), QString::fromStdString(secretPhysicalTable(c)), QString::fromLatin1(c.key)));
}

// Every byte the database folder holds: none of the clear secrets.
void expectNoClearSecretInFolder(const QString& folder)
{
    for (QDirIterator it(folder, QDir::Files | QDir::Hidden); it.hasNext();) {
        QFile f(it.next());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        for (const SecretColumn& c : secretColumns())
            EXPECT_FALSE(bytes.contains(clearSecret(c).toUtf8())) << f.fileName().toStdString() << " holds " << c.column;
    }
}

// A database alias over a session, for the library's routine.
struct Base {
    explicit Base(std::shared_ptr<EngineSession> s) : database(QStringLiteral("Base_Segredos")) { database.SetHandle(std::move(s)); }
    ~Base() { database.SetHandle(nullptr); }
    Database database;
};

// What a user's SQL reads of a secret: a refusal, or what it would read were the column empty.
void expectNothingRead(EngineSession& s, const QString& sql, const Rows& empty)
{
    try {
        const Rows rows = runRows(s, sql);
        if (empty.empty()) {
            for (const auto& row : rows)
                for (const QString& cell : row)
                    EXPECT_EQ(cell, QStringLiteral("<null>")) << sql.toStdString();
        } else {
            EXPECT_EQ(rows, empty) << sql.toStdString();
        }
    } catch (const DatabaseError& e) {
        EXPECT_EQ(e.Message(), insufficient) << sql.toStdString();
    }
}

// The secret columns: a user's SQL (the administrator's too) reads none of them, however
// it asks; the file holds them sealed and no byte of the folder holds one in the clear; the
// library's routine gives the job its password, the integration's only to the integration role.
TEST_F(RightsTest, NoUsersSqlReadsASecretAndTheFileHoldsNone)
{
    {
        auto owner = EngineSession::open(file);
        writeClearSecrets(*owner);
        createUser(*owner, QStringLiteral("IVO"), QStringLiteral("integra3"));
        grantRole(*owner, QStringLiteral("IVO"), QStringLiteral("TORKA_USER"));
        grantRole(*owner, QStringLiteral("IVO"), QStringLiteral("TORKA_INTEGRACAO"));
        grantCompany(*owner, QStringLiteral("IVO"), 1);
    }
    for (const SecretColumn& c : secretColumns())
        EXPECT_TRUE(system::EstaSelado(rawStored(file, c))) << c.table << '.' << c.column << ": " << rawStored(file, c).toStdString();

    auto s = joao();
    ASSERT_EQ(errorOf(*s, QStringLiteral("CREATE TABLE JOAO.COPIA (S VARCHAR2(400))")), QString());
    auto a = ana();
    for (auto* session : {s.get(), a.get()}) {
        for (const SecretColumn& c : secretColumns()) {
            const QString t = QString::fromLatin1(c.table), col = QString::fromLatin1(c.column);
            const std::pair<QString, Rows> asked[] = {
                {QStringLiteral("SELECT %2 FROM %1"), {}},
                {QStringLiteral("SELECT UPPER(%2), LENGTH(%2), SUBSTR(%2, 1, 3) FROM %1"), {}},
                {QStringLiteral("SELECT X.V FROM (SELECT %2 V FROM %1) X"), {}},
                {QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 IS NOT NULL"), {{"0"}}},
                {QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 LIKE 'S%' OR %2 LIKE 'selo1:%'"), {{"0"}}},
            };
            for (const auto& [sql, empty] : asked)
                expectNothingRead(*session, sql.arg(t, col), empty);
            // A SELECT * gives the column as NULL (or is refused, where the role reads named columns only).
            const QString star = QStringLiteral("SELECT * FROM %1 WHERE %2 = 1").arg(t, QString::fromLatin1(c.key));
            if (c.role && errorOf(*session, star) == insufficient)
                continue;
            const Rows all = runRows(*session, star);
            ASSERT_EQ(all.size(), 1u) << c.table;
            for (const QString& cell : all[0]) {
                EXPECT_FALSE(cell.contains(clearSecret(c))) << c.table;
                EXPECT_FALSE(system::EstaSelado(cell)) << c.table;
            }
        }
    }
    // Copied into his own table, by a statement or a block: nothing.
    EXPECT_EQ(errorOf(*s, QStringLiteral("INSERT INTO JOAO.COPIA SELECT SENHA_SAFE_TRACE FROM TORKA_VEN.PARAMETROS")), QString());
    EXPECT_EQ(errorOf(*s, QStringLiteral("DECLARE v VARCHAR2(400); BEGIN SELECT XML_SENHA INTO v FROM TORKA_NFE.PARAMETROS "
                                         "WHERE CODIGO_EMPRESA = 1; INSERT INTO JOAO.COPIA (S) VALUES (v); END;")),
              QString());
    EXPECT_EQ(raw(file, QStringLiteral("SELECT count(*) || ':' || count(s) FROM joao__copia")), QStringLiteral("2:0"));

    // The library's routine: the job's password, in his session.
    {
        Base base(s);
        for (const SecretColumn& c : secretColumns()) {
            if (c.role)
                continue;
            EXPECT_EQ(LeSegredo(QString::fromLatin1(c.table), QString::fromLatin1(c.column), 1, QStringLiteral("Base_Segredos")),
                      clearSecret(c));
        }
        try {
            LeSegredo(QStringLiteral("TORKA_MAT.INTEGRACAO_API"), QStringLiteral("SENHA"), 1, QStringLiteral("Base_Segredos"));
            ADD_FAILURE() << "an ordinary user read the integration's password";
        } catch (const DatabaseError& e) {
            EXPECT_EQ(e.Message(), insufficient);
        }
    }
    {
        Base base(EngineSession::open(file, {"USER NAME=IVO", "PASSWORD=integra3"}));
        EXPECT_EQ(LeSegredo(QStringLiteral("TORKA_MAT.INTEGRACAO_API"), QStringLiteral("TOKEN"), 1, QStringLiteral("Base_Segredos")),
                  QStringLiteral("Segredo-INTEGRACAO_API-TOKEN"));
        EXPECT_TRUE(SegredoDefinido(QStringLiteral("TORKA_MAT.INTEGRACAO_API"), QStringLiteral("SENHA"), 1,
                                    QStringLiteral("Base_Segredos")));
    }
    s.reset();
    a.reset();
    expectNoClearSecretInFolder(dir.path());
}

// A file made before the secrets were sealed, with its passwords in the clear: opened, it
// gets its seal triggers and every clear value sealed, and keeps no clear copy anywhere.
// The file as a build before the seal triggers left it: the triggers gone, every secret in the clear.
void makeFileOfAnEarlierBuild(const QString& file)
{
    {
        auto owner = EngineSession::open(file);
        writeClearSecrets(*owner);
    }
    {
        sqlite3* db = nullptr;
        EXPECT_EQ(sqlite3_open(QFile::encodeName(file).constData(), &db), SQLITE_OK);
        std::vector<std::string> triggers;
        sqlite3_exec(
            db, "SELECT name FROM sqlite_schema WHERE type = 'trigger' AND name LIKE 'ora_segredo_%'",
            [](void* out, int, char** v, char**) {
                static_cast<std::vector<std::string>*>(out)->push_back(v[0]);
                return 0;
            },
            &triggers, nullptr);
        EXPECT_FALSE(triggers.empty());
        for (const std::string& t : triggers)
            EXPECT_EQ(sqlite3_exec(db, ("DROP TRIGGER \"" + t + "\"").c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        // The stand-in's functions that the tables' checks and guards call, as an owner's session has them.
        const auto pass = [](sqlite3_context* ctx, int, sqlite3_value**) { sqlite3_result_int(ctx, 1); };
        const auto none = [](sqlite3_context* ctx, int, sqlite3_value**) { sqlite3_result_int(ctx, 0); };
        sqlite3_create_function(db, "ora_check_length", 3, SQLITE_UTF8, nullptr, pass, nullptr, nullptr);
        sqlite3_create_function(db, "ora_sessao_conferida", 0, SQLITE_UTF8, nullptr, none, nullptr, nullptr);
        sqlite3_create_function(db, "ora_empresa_negada", 2, SQLITE_UTF8, nullptr, none, nullptr, nullptr);
        for (const SecretColumn& c : secretColumns())
            EXPECT_EQ(sqlite3_exec(db, QStringLiteral("UPDATE %1 SET %2 = '%3'")
                                           .arg(QString::fromStdString(secretPhysicalTable(c)), QString::fromLatin1(c.column), clearSecret(c))
                                           .toUtf8().constData(),
                                   nullptr, nullptr, nullptr),
                      SQLITE_OK)
                << sqlite3_errmsg(db);
        sqlite3_close(db);
    }
}

TEST_F(RightsTest, AFileWithClearSecretsIsSealedWhenOpened)
{
    makeFileOfAnEarlierBuild(file);
    ASSERT_EQ(rawStored(file, secretColumns()[0]), clearSecret(secretColumns()[0]));
    {
        Base base(joao());
        EXPECT_EQ(LeSegredo(QStringLiteral("TORKA_VEN.PARAMETROS"), QStringLiteral("SENHA_SAFE_TRACE"), 1, QStringLiteral("Base_Segredos")),
                  QStringLiteral("Segredo-PARAMETROS-SENHA_SAFE_TRACE"));
    }
    for (const SecretColumn& c : secretColumns())
        EXPECT_TRUE(system::EstaSelado(rawStored(file, c))) << c.table << '.' << c.column;
    expectNoClearSecretInFolder(dir.path());
}

// Two workstations open such a file at once: one seals, the other finds it sealed; no value is
// sealed twice (each opens to its password) and none is left in the clear.
TEST_F(RightsTest, TwoProcessesOpeningAnOlderFileAtOnceSealEachSecretOnce)
{
    makeFileOfAnEarlierBuild(file);
    QProcess a, b;
    for (QProcess* child : {&a, &b})
        torka::test::startTestChild(*child, QStringLiteral("SecretChild.OpensTheFile"),
                                    {{QStringLiteral("TORKA_TEST_SEGREDOS_DB"), file},
                                     {QStringLiteral("TORKA_CHAVE_SEGREDOS"), system::ArquivoChaveSegredos()}});
    for (QProcess* child : {&a, &b}) {
        ASSERT_TRUE(child->waitForFinished(120000));
        const QByteArray output = child->readAllStandardOutput() + child->readAllStandardError();
        EXPECT_EQ(child->exitCode(), 0) << output.toStdString();
        EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
    }
    for (const SecretColumn& c : secretColumns())
        EXPECT_EQ(system::AbreSegredo(rawStored(file, c), QString::fromLatin1(c.context)), clearSecret(c)) << c.column;
    expectNoClearSecretInFolder(dir.path());
}

TEST(SecretChild, OpensTheFile)
{
    const QString file = qEnvironmentVariable("TORKA_TEST_SEGREDOS_DB");
    if (file.isEmpty())
        GTEST_SKIP() << "run by TwoProcessesOpeningAnOlderFileAtOnceSealEachSecretOnce";
    auto s = EngineSession::open(file, {"USER NAME=JOAO", "PASSWORD=senha1"});
    EXPECT_EQ(runRows(*s, QStringLiteral("SELECT COUNT(*) FROM TORKA_VEN.PARAMETROS")), (Rows{{"1"}}));
}

// The key file is the owner's alone, made at the first seal; without it the job stops
// naming the file.
TEST_F(RightsTest, ASecretDoesNotOpenWithoutItsKeyFile)
{
    {
        auto owner = EngineSession::open(file);
        owner->execute(QStringLiteral("INSERT INTO TORKA_NFE.PARAMETROS (CODIGO_EMPRESA, EDOC_SENHA) VALUES (1, 'Senha-Edoc-77')"));
    }
    const QString chave = system::ArquivoChaveSegredos();
    EXPECT_EQ(QFile::permissions(chave) & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther),
              QFile::Permissions());
    Base base(joao());
    EXPECT_EQ(LeSegredo(QStringLiteral("TORKA_NFE.PARAMETROS"), QStringLiteral("EDOC_SENHA"), 1, QStringLiteral("Base_Segredos")),
              QStringLiteral("Senha-Edoc-77"));
    QTemporaryDir outra;
    system::DefineArquivoChaveSegredos(outra.filePath(QStringLiteral("segredos.chave")));
    try {
        LeSegredo(QStringLiteral("TORKA_NFE.PARAMETROS"), QStringLiteral("EDOC_SENHA"), 1, QStringLiteral("Base_Segredos"));
        ADD_FAILURE() << "opened without its key";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("O arquivo de chave dos segredos não existe: ") + outra.filePath(QStringLiteral("segredos.chave")));
    }
    system::DefineArquivoChaveSegredos(chave);
}

// The administrator sets a password in the clear; another process, a clerk's, opens the
// file and its job reads the password through the routine, with the key file of the
// installation, while his SQL reads NULL.
TEST_F(RightsTest, ASecondProcessReadsTheSecretThroughTheRoutine)
{
    auto a = ana();
    EXPECT_EQ(errorOf(*a, QStringLiteral("INSERT INTO TORKA_VEN.PARAMETROS (CODIGO_EMPRESA, SENHA_SAFE_TRACE) VALUES (1, 'Rastreio#2026')")),
              QString());
    a.reset();
    QProcess child;
    torka::test::startTestChild(child, QStringLiteral("SecretChild.ReadsThroughTheRoutine"),
                                {{QStringLiteral("TORKA_TEST_SEGREDOS_DB"), file},
                                 {QStringLiteral("TORKA_CHAVE_SEGREDOS"), system::ArquivoChaveSegredos()}});
    ASSERT_TRUE(child.waitForFinished(120000));
    const QByteArray output = child.readAllStandardOutput() + child.readAllStandardError();
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
    EXPECT_FALSE(output.contains("Rastreio#2026")) << output.toStdString();
}

TEST(SecretChild, ReadsThroughTheRoutine)
{
    const QString file = qEnvironmentVariable("TORKA_TEST_SEGREDOS_DB");
    if (file.isEmpty())
        GTEST_SKIP() << "run by ASecondProcessReadsTheSecretThroughTheRoutine";
    auto s = EngineSession::open(file, {"USER NAME=JOAO", "PASSWORD=senha1"});
    EXPECT_EQ(runRows(*s, QStringLiteral("SELECT SENHA_SAFE_TRACE FROM TORKA_VEN.PARAMETROS")), (Rows{{"<null>"}}));
    Base base(s);
    EXPECT_TRUE(LeSegredo(QStringLiteral("TORKA_VEN.PARAMETROS"), QStringLiteral("SENHA_SAFE_TRACE"), 1,
                          QStringLiteral("Base_Segredos")) == QStringLiteral("Rastreio#2026"));
}

// The companies' settings and the configuration row are the administrator's to write; the
// users' role reads them.
TEST_F(RightsTest, SettingsAreWrittenByTheAdministratorOnly)
{
    {
        auto owner = EngineSession::open(file);
        for (const char* t : {"TORKA_FIN.PARAMETROS", "TORKA_VEN.PARAMETROS", "TORKA_NFE.PARAMETROS", "TORKA_PDV.PARAMETROS"})
            owner->execute(QStringLiteral("INSERT INTO %1 (CODIGO_EMPRESA) VALUES (1)").arg(QString::fromLatin1(t)));
    }
    const char* const tables[] = {"TORKA_FIN.PARAMETROS", "TORKA_FIN.PARAMETROS_COBRANCA", "TORKA_FIN.PARAMETROS_EMPENHO",
                                  "TORKA_FIS.PARAMETROS", "TORKA_NFE.PARAMETROS", "TORKA_NFE.PARAMETROS_NFSE",
                                  "TORKA_PDV.PARAMETROS", "TORKA_PDV.PARAMETROS_VENDA", "TORKA_VEN.PARAMETROS",
                                  "TORKA_VEN.PARAMETROS_IMPRESSAO_EDOC", "TORKA.CONFIG_TORKA"};
    auto s = joao();
    const QString before = raw(file, QStringLiteral("SELECT (SELECT count(*) FROM torka_fin__parametros) || ':' || "
                                                    "(SELECT group_concat(validar_cnpj_cpf) FROM torka__config_torka)"));
    for (const char* t : tables) {
        const QString table = QString::fromLatin1(t);
        EXPECT_EQ(errorOf(*s, QStringLiteral("SELECT COUNT(*) FROM ") + table), QString()) << t;
        EXPECT_EQ(errorOf(*s, QStringLiteral("DELETE FROM ") + table), insufficient) << t;
    }
    for (const char* sql : {"UPDATE TORKA.CONFIG_TORKA SET VALIDAR_CNPJ_CPF = 0",
                            "UPDATE TORKA_VEN.PARAMETROS SET URL_SAFE_TRACE = 'https://intruso.example'",
                            "UPDATE TORKA_VEN.PARAMETROS SET SENHA_SAFE_TRACE = 'trocada'",
                            "UPDATE TORKA_NFE.PARAMETROS SET EDOC_HOST = 'intruso.example'",
                            "UPDATE TORKA_FIN.PARAMETROS SET CODIGO_EMPRESA = 2",
                            "INSERT INTO TORKA_FIN.PARAMETROS (CODIGO_EMPRESA) VALUES (2)",
                            "begin update TORKA_PDV.PARAMETROS set EDOC_HOST = 'intruso.example'; end;"})
        EXPECT_EQ(errorOf(*s, QString::fromLatin1(sql)), insufficient) << sql;
    EXPECT_EQ(raw(file, QStringLiteral("SELECT (SELECT count(*) FROM torka_fin__parametros) || ':' || "
                                       "(SELECT group_concat(validar_cnpj_cpf) FROM torka__config_torka)")),
              before);
    EXPECT_EQ(raw(file, QStringLiteral("SELECT count(*) FROM torka_ven__parametros WHERE url_safe_trace IS NOT NULL OR "
                                       "senha_safe_trace IS NOT NULL")),
              QStringLiteral("0"));
    auto a = ana();
    EXPECT_EQ(errorOf(*a, QStringLiteral("UPDATE TORKA.CONFIG_TORKA SET VALIDAR_CNPJ_CPF = 0")), QString());
    EXPECT_EQ(errorOf(*a, QStringLiteral("UPDATE TORKA_VEN.PARAMETROS SET URL_SAFE_TRACE = 'https://st.example'")), QString());
    EXPECT_EQ(raw(file, QStringLiteral("SELECT url_safe_trace FROM torka_ven__parametros")), QStringLiteral("https://st.example"));
}

// The declaration covers the schema; a new table that names a document's key without
// being declared stops the creation of the schemas, naming it.
TEST(CompanyChildrenDeclaration, ANewChildTableIsNotLeftUnguarded)
{
    QTemporaryDir dir;
    const QDir schema(schemaDir());
    ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("esquema"))));
    for (const QString& name : schema.entryList({QStringLiteral("*.sql")}, QDir::Files))
        ASSERT_TRUE(QFile::copy(schema.filePath(name), dir.filePath(QStringLiteral("esquema/") + name)));
    QFile extra(dir.filePath(QStringLiteral("esquema/TORKA_MAT_zz_nova.sql")));
    ASSERT_TRUE(extra.open(QIODevice::WriteOnly));
    extra.write("CREATE TABLE TORKA_MAT.NOTA_ENTRADA_OBSERVACAO (\n  ID NUMBER PRIMARY KEY,\n"
                "  SEQUENCIAL_NOTA_ENTRADA NUMBER NOT NULL,\n  TEXTO VARCHAR2(200)\n);\n");
    extra.close();
    try {
        createDatabase(dir.filePath(QStringLiteral("novo.db")), dir.filePath(QStringLiteral("esquema")));
        ADD_FAILURE() << "the schemas were created";
    } catch (const DatabaseError& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("torka_mat__nota_entrada_observacao"))) << e.Message().toStdString();
    }
}

} // namespace
} // namespace torka::db::oracle::testing
