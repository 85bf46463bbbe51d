// An ordinary user (role TORKA_USER, company 1 only) on a database file made from the
// product's schema and grants: what he may not write is refused and left as it was,
// read back from the raw file; what he may write still works.
#include "DialectFixture.h"
#include "platform/db/Schema.h"
#include "platform/db/dialect/CompanyChildren.h"
#include "platform/db/dialect/OracleAccounts.h"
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
    // The other settings stay his role's to change.
    EXPECT_EQ(errorOf(*s, QStringLiteral("UPDATE TORKA.CONFIG_TORKA SET VALIDAR_CNPJ_CPF = 0")), QString());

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

// A sealed service password: what the users' role reads of it, and every byte the
// database folder holds, give no password; the job that needs it opens it with the key
// file, which is the owner's alone and made at the first seal; without it the job stops
// saying so.
TEST_F(RightsTest, ACopyOfTheFileGivesNoSealedPasswordAway)
{
    QTemporaryDir chaves;
    const QString chave = chaves.filePath(QStringLiteral("segredos.chave"));
    system::DefineArquivoChaveSegredos(chave);
    const QString senha = QStringLiteral("Senha-Edoc-77");
    const QString selada = system::SelaSegredo(senha, QStringLiteral("EDOC_SENHA"));
    EXPECT_EQ(QFile::permissions(chave) & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther),
              QFile::Permissions());
    {
        auto owner = EngineSession::open(file);
        // A sealed text is base64 behind its prefix: nothing to quote.
        owner->execute(QStringLiteral("INSERT INTO TORKA_NFE.PARAMETROS (CODIGO_EMPRESA, EDOC_SENHA) VALUES (1, '%1')").arg(selada));
    }
    ASSERT_EQ(raw(file, QStringLiteral("SELECT edoc_senha FROM torka_nfe__parametros")), selada);
    auto s = joao();
    const Rows lidas = runRows(*s, QStringLiteral("SELECT EDOC_SENHA FROM TORKA_NFE.PARAMETROS WHERE CODIGO_EMPRESA = 1"));
    ASSERT_EQ(lidas.size(), 1u);
    EXPECT_FALSE(lidas[0][0].contains(senha));
    EXPECT_TRUE(system::EstaSelado(lidas[0][0])) << lidas[0][0].toStdString();
    EXPECT_EQ(system::AbreSegredo(lidas[0][0], QStringLiteral("EDOC_SENHA")), senha);
    s.reset();
    for (QDirIterator it(dir.path(), QDir::Files | QDir::Hidden); it.hasNext();) {
        QFile f(it.next());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        EXPECT_FALSE(bytes.contains(senha.toUtf8())) << f.fileName().toStdString();
    }
    QFile::remove(chave);
    try {
        system::AbreSegredo(lidas[0][0], QStringLiteral("EDOC_SENHA"));
        ADD_FAILURE() << "opened without its key";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("O arquivo de chave dos segredos não existe: ") + chave);
    }
    system::DefineArquivoChaveSegredos(QString());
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
