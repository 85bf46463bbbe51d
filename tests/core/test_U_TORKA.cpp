// The database access routines of U_TORKA against a small fixture.
#include "CoreFixture.h"

#include "core/ComponenteDataset.h"
#include "core/U_TORKA.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/LockHolder.h"
#include "platform/ui/Application.h"
#include "platform/ui/Form.h"
#include "platform/values/Exceptions.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

using namespace torka;
using namespace torka::testing;

namespace {

class U_TORKATest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db::oracle::PackageRegistry::instance().resetTestHooks();
        session = OpenCoreDatabase();
        database = std::make_unique<db::Database>(QStringLiteral("Data_Base"));
        database->SetHandle(session);
        Exec(*session, "INSERT INTO TORKA.CLIENTE VALUES (15, 'ANA', 'CHAPECO', 1, 1500.5, DATE '2026-01-10')");
        Exec(*session, "INSERT INTO TORKA.CLIENTE VALUES (16, 'BRUNO', NULL, 0, NULL, NULL)");
        Exec(*session, "INSERT INTO TORKA.CLIENTE VALUES (17, 'CARLA', 'JOACABA', 1, 10, NULL)");
    }
    void TearDown() override
    {
        database.reset();
        db::oracle::PackageRegistry::instance().resetTestHooks();
    }

    int Count(const QString& sql) { return Value(QStringLiteral("Data_Base"), sql).AsInteger(); }

    std::shared_ptr<db::EngineSession> session;
    std::unique_ptr<db::Database> database;
};

TEST_F(U_TORKATest, RetornaCampoBindsTheKeyAsText)
{
    EXPECT_EQ(RetornaCampo("TORKA.CLIENTE", "NOME", "CODIGO", "", 15).AsString(), "ANA");
    EXPECT_EQ(RetornaCampo("TORKA.CLIENTE", "NOME", "CODIGO", "", QString("16")).AsString(), "BRUNO");
    // A Null key binds the empty text, which matches no row.
    EXPECT_TRUE(RetornaCampo("TORKA.CLIENTE", "NOME", "CODIGO", "", Variant()).isNull());
    EXPECT_TRUE(RetornaCampo("TORKA.CLIENTE", "NOME", "CODIGO", "", 99).isNull());
    // Any select-list expression; only the first column counts.
    EXPECT_EQ(RetornaCampo("TORKA.CLIENTE", "NOME || '/' || CIDADE, CODIGO", "CODIGO", "", 17).AsString(),
              "CARLA/JOACABA");
    // A Null column is Null.
    EXPECT_TRUE(RetornaCampo("TORKA.CLIENTE", "CIDADE", "CODIGO", "", 16).isNull());
}

TEST_F(U_TORKATest, RetornaCampoAppliesTheFilter)
{
    EXPECT_EQ(RetornaCampo("TORKA.CLIENTE", "NOME", "CODIGO", "ATIVO = 1", 15).AsString(), "ANA");
    EXPECT_TRUE(RetornaCampo("TORKA.CLIENTE", "NOME", "CODIGO", "ATIVO = 1", 16).isNull());
    // The filter is one condition in parentheses: an OR inside cannot widen the key.
    EXPECT_TRUE(RetornaCampo("TORKA.CLIENTE", "NOME", "CODIGO", "ATIVO = 5 OR ATIVO = 1", 16).isNull());
}

TEST_F(U_TORKATest, RetornaCampoRaisesOnUnknownColumn)
{
    EXPECT_THROW(RetornaCampo("TORKA.CLIENTE", "NAO_EXISTE", "CODIGO", "", 15), db::DatabaseError);
    EXPECT_THROW(RetornaCampo("TORKA.NAO_EXISTE", "NOME", "CODIGO", "", 15), db::DatabaseError);
}

TEST_F(U_TORKATest, RetornaRegistroGivesOneTextParameterPerColumn)
{
    auto row = RetornaRegistro("TORKA.CLIENTE", "NOME, CIDADE, LIMITE", "CODIGO", "", 16);
    ASSERT_TRUE(row);
    ASSERT_EQ(row->Count(), 3);
    const char* names[] = {"NOME", "CIDADE", "LIMITE"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ((*row)[i].Name(), names[i]);
        EXPECT_EQ((*row)[i].GetParamType(), db::ParamType::InputOutput);
    }
    EXPECT_EQ(row->ParamByName("NOME").AsString(), "BRUNO");
    EXPECT_EQ(row->ParamByName("CIDADE").AsString(), "");  // Null column: empty text
    EXPECT_EQ(row->ParamByName("LIMITE").AsString(), "");
    EXPECT_EQ(row->ParamByName("CIDADE").DataType(), db::FieldType::String);
    EXPECT_EQ(row->ParamByName("LIMITE").DataType(), db::FieldType::Float);

    auto full = RetornaRegistro("TORKA.CLIENTE", "CODIGO, LIMITE", "CODIGO", "ATIVO = 1", 15);
    ASSERT_TRUE(full);
    EXPECT_EQ(full->ParamByName("LIMITE").AsString(), "1500,5");

    EXPECT_EQ(RetornaRegistro("TORKA.CLIENTE", "NOME", "CODIGO", "", 99), nullptr);
    EXPECT_EQ(RetornaRegistro("TORKA.CLIENTE", "NOME", "CODIGO", "ATIVO = 1", 16), nullptr);
}

TEST_F(U_TORKATest, RetornaConfiguracao)
{
    EXPECT_TRUE(RetornaConfiguracao("ATIVA_LOG_AUDITORIA").isNull());  // no row
    Exec(*session, "INSERT INTO TORKA.CONFIG_TORKA VALUES (1, 'S')");
    EXPECT_EQ(RetornaConfiguracao("ATIVA_LOG_AUDITORIA").AsInteger(), 1);
    EXPECT_EQ(RetornaConfiguracao("utiliza_academico").AsString(), "S");
    EXPECT_THROW(RetornaConfiguracao("NAO_EXISTE"), db::DatabaseError);
}

TEST_F(U_TORKATest, SessionValues)
{
    auto& state = OracleState(*session);
    EXPECT_EQ(RetornaUsuario(), QString::fromStdString(state.user));
    EXPECT_EQ(RetornaCodigoUsuario(), state.uid);

    database->Execute("BEGIN TORKA.PKG_TORKA.SET_EMPRESA(3); END;");
    const Variant empresa = RetornaEmpresa();
    EXPECT_EQ(empresa.type(), VarType::Integer);
    EXPECT_EQ(empresa.AsInteger(), 3);

    state.fixedClock = "2026-12-15 10:17:23";
    EXPECT_EQ(DataServidor(), DateTime::fromParts({2026, 12, 15, 10, 17, 23}));
}

TEST_F(U_TORKATest, NomeInstalacaoIsTheSmallestNameInUpperCase)
{
    Exec(*session, "INSERT INTO TORKA.PARAMETERS VALUES ('frigorifico sul')");
    Exec(*session, "INSERT INTO TORKA.PARAMETERS VALUES ('matriz')");
    EXPECT_EQ(NomeInstalacao(), "FRIGORIFICO SUL");
}

TEST_F(U_TORKATest, UsuarioPossuiRole)
{
    db::oracle::createRole(*session, "R_FINANCEIRO", "");
    db::oracle::createRole(*session, "R_COMPRAS", "");
    db::oracle::grantRole(*session, QString::fromStdString(OracleState(*session).user), "R_FINANCEIRO");
    EXPECT_TRUE(UsuarioPossuiRole("R_FINANCEIRO"));
    EXPECT_FALSE(UsuarioPossuiRole("R_COMPRAS"));
    EXPECT_FALSE(UsuarioPossuiRole("r_financeiro"));  // compared exactly
    EXPECT_FALSE(UsuarioPossuiRole("R_NAO_EXISTE"));
}

TEST_F(U_TORKATest, ProximoSequencial)
{
    EXPECT_EQ(ProximoSequencial("  TORKA.SEQ_TESTE "), 10);
    EXPECT_EQ(ProximoSequencial("TORKA.SEQ_TESTE"), 11);
    try {
        ProximoSequencial(" TORKA.SEQ_NAO_EXISTE  ");
        FAIL() << "no error";
    } catch (const torka::Exception& e) {
        EXPECT_EQ(e.Message(), QString::fromUtf8("Sequence TORKA.SEQ_NAO_EXISTE não existe!"));
    }
}

TEST_F(U_TORKATest, AbreQueryHandsBackAnOpenQuery)
{
    std::unique_ptr<db::Query> query;
    db::Query* opened = AbreQuery(query, "SELECT NOME FROM TORKA.CLIENTE ORDER BY CODIGO");
    ASSERT_EQ(opened, query.get());
    EXPECT_TRUE(query->Active());
    EXPECT_EQ(query->Fields(0).AsString(), "ANA");
    EXPECT_EQ(query->RecordCount(), 3);
}

TEST_F(U_TORKATest, SubstituiTextoSQLWorksLineByLine)
{
    db::Query query;
    query.SQL().Add("SELECT NOME FROM TORKA.CLIENTE");
    query.SQL().Add("WHERE CODIGO = 15 AND");
    query.SQL().Add("ATIVO = 1");
    SubstituiTextoSQL(query, "15", "17");
    SubstituiTextoSQL(query, "AND ATIVO", "OR ATIVO");  // spans two lines: not found
    EXPECT_EQ(query.SQL().lines(),
              QStringList({"SELECT NOME FROM TORKA.CLIENTE", "WHERE CODIGO = 17 AND", "ATIVO = 1"}));
    query.Open();
    EXPECT_EQ(query.Fields(0).AsString(), "CARLA");
}

TEST_F(U_TORKATest, AtivaBlocoSQLSwitchesParametersOfTheBlock)
{
    db::Query query;
    query.SQL().SetText(
        "SELECT NOME FROM TORKA.CLIENTE WHERE 1 = 1\n"
        "/*CRITERIO-ATIVO(R) AND ATIVO = ::ATIVO CRITERIO-ATIVO(R)*/\n"
        "ORDER BY CODIGO");
    EXPECT_EQ(query.ParamCount(), 0);
    query.Open();
    EXPECT_EQ(query.RecordCount(), 3);

    AtivaBlocoSQL(query, {"CRITERIO-ATIVO"}, true);
    EXPECT_FALSE(query.Active());  // a change of SQL closes the query
    ASSERT_EQ(query.ParamCount(), 1);
    query.ParamByName("ATIVO").SetAsInteger(0);
    query.Open();
    EXPECT_EQ(query.RecordCount(), 1);
    EXPECT_EQ(query.Fields(0).AsString(), "BRUNO");

    AtivaBlocoSQL(query, {"CRITERIO-ATIVO"}, false);
    EXPECT_EQ(query.ParamCount(), 0);
    EXPECT_TRUE(query.SQL().Text().contains("::ATIVO"));
}

class FormWithQueries : public ui::Form {
public:
    explicit FormWithQueries(QWidget* owner) : ui::Form(owner)
    {
        for (db::Query* q : {&Q_Um, &Q_Dois, &Q_Fechada}) {
            q->SQL().SetText("SELECT NOME FROM TORKA.CLIENTE");
        }
        AddComponent(new ComponenteDataset(Q_Um), "Q_Um");
        AddComponent(new ComponenteDataset(Q_Dois), "Q_Dois");
        AddComponent(new ComponenteDataset(Q_Fechada), "Q_Fechada");
    }
    db::Query Q_Um, Q_Dois, Q_Fechada;
};

TEST_F(U_TORKATest, FechaQueriesClosesTheFormsQueries)
{
    ui::Application::Instance();
    FormWithQueries* form = ui::NewForm<FormWithQueries>();
    form->Q_Um.Open();
    form->Q_Dois.Open();
    FechaQueries(form);
    EXPECT_FALSE(form->Q_Um.Active());
    EXPECT_FALSE(form->Q_Dois.Active());
    EXPECT_FALSE(form->Q_Fechada.Active());
    FechaQueries(nullptr);
    form->Free();
}

TEST_F(U_TORKATest, RegistroAlterado)
{
    EXPECT_FALSE(RegistroAlterado(nullptr));
    db::Query query;
    query.SQL().SetText("SELECT CODIGO, NOME, CIDADE FROM TORKA.CLIENTE WHERE CODIGO = :C");
    query.SetCachedUpdates(true);
    query.ParamByName("C").SetAsInteger(15);
    EXPECT_FALSE(RegistroAlterado(&query));  // closed
    query.Open();
    EXPECT_FALSE(RegistroAlterado(&query));  // browse

    query.Edit();
    EXPECT_FALSE(RegistroAlterado(&query));
    query.FieldByName("NOME").SetAsString("ANA");  // the value it already had
    query.FieldByName("CIDADE").SetAsString("CHAPECO");
    EXPECT_FALSE(RegistroAlterado(&query));
    query.FieldByName("CIDADE").SetAsString("XANXERE");
    EXPECT_TRUE(RegistroAlterado(&query));
    query.Cancel();

    query.Insert();
    EXPECT_FALSE(RegistroAlterado(&query));  // nothing set yet
    query.FieldByName("NOME").SetAsString("DANI");
    EXPECT_TRUE(RegistroAlterado(&query));
    query.Cancel();

    query.ParamByName("C").SetAsInteger(99);
    query.Close();
    query.Open();
    EXPECT_FALSE(RegistroAlterado(&query));  // no current record
}

TEST_F(U_TORKATest, InsereClausulaInChoosesTheColumnByType)
{
    LimpaClausulaIn(1);
    InsereClausulaIn(1, 42);
    InsereClausulaIn(1, 2.5);
    InsereClausulaIn(1, std::int64_t(7));
    InsereClausulaIn(1, Currency::fromDouble(3.25));
    InsereClausulaIn(1, QString("ABC"));
    InsereClausulaIn(1, DateTime::fromDate(2026, 12, 15));
    InsereClausulaIn(2, 99);

    EXPECT_EQ(Count("SELECT COUNT(*) FROM TORKA.CLAUSULA_IN WHERE CHAVE = 1 AND NUMERO IS NOT NULL"), 4);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM TORKA.CLAUSULA_IN WHERE CHAVE = 1 AND NUMERO = 2.5"), 1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM TORKA.CLAUSULA_IN WHERE CHAVE = 1 AND NUMERO = 3.25"), 1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM TORKA.CLAUSULA_IN WHERE CHAVE = 1 AND CARACTER = 'ABC'"), 1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM TORKA.CLAUSULA_IN WHERE CHAVE = 1 "
                    "AND DATA = TO_DATE('15/12/2026', 'DD/MM/YYYY')"),
              1);
    // A list is used inside an IN condition.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM TORKA.CLIENTE WHERE CODIGO IN "
                    "(SELECT NUMERO FROM TORKA.CLAUSULA_IN WHERE CHAVE = 1)"),
              0);
    InsereClausulaIn(1, 15);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM TORKA.CLIENTE WHERE CODIGO IN "
                    "(SELECT NUMERO FROM TORKA.CLAUSULA_IN WHERE CHAVE = 1)"),
              1);

    LimpaClausulaIn(1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM TORKA.CLAUSULA_IN WHERE CHAVE = 1"), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM TORKA.CLAUSULA_IN WHERE CHAVE = 2"), 1);
}

TEST_F(U_TORKATest, InsereClausulaInRefusesOtherTypes)
{
    const Variant refused[] = {Variant(true), Variant(), Variant::blob("x")};
    for (const Variant& value : refused) {
        try {
            InsereClausulaIn(5, value);
            ADD_FAILURE() << "accepted " << VarTypeName(value.type());
        } catch (const torka::Exception& e) {
            EXPECT_EQ(e.Message(), QString::fromUtf8("Tipo de dado inválido!"));
        }
    }
    EXPECT_EQ(Count("SELECT COUNT(*) FROM TORKA.CLAUSULA_IN"), 0);
}

TEST_F(U_TORKATest, TraduzMensagemErro)
{
    auto& packages = db::oracle::PackageRegistry::instance();
    const std::string routine = "TORKA.PKG_ERRO.MENSAGEM_PKG";
    struct {
        db::oracle::SqlValue answer;
        const char* expected;
    } cases[] = {
        {db::oracle::SqlValue::of(std::string("Cliente bloqueado.")), "Cliente bloqueado."},
        {db::oracle::SqlValue::of(std::string("   ")), "ORA-20001: CLIENTE_BLOQUEADO"},
        {db::oracle::SqlValue::null(), "ORA-20001: CLIENTE_BLOQUEADO"},
    };
    for (const auto& c : cases) {
        packages.setAnswer(routine, c.answer);
        EXPECT_EQ(TraduzMensagemErro("ORA-20001: CLIENTE_BLOQUEADO"), QString::fromUtf8(c.expected));
    }
    const auto calls = packages.calls(routine);
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back().at(0).toText(), "ORA-20001: CLIENTE_BLOQUEADO");

    packages.setError(routine, "ORA-06550: falha no pacote");
    EXPECT_THROW(TraduzMensagemErro("x"), db::DatabaseError);
}

TEST_F(U_TORKATest, LeParametrosSessaoBDEReadsInOrderAndDeletes)
{
    Exec(*session, "INSERT INTO TORKA.TORKA_SESSION VALUES ('*BDE*LANGUAGE', '3', 4)");
    Exec(*session, "INSERT INTO TORKA.TORKA_SESSION VALUES ('*BDE*USER NAME', 'ANA', 1)");
    Exec(*session, "INSERT INTO TORKA.TORKA_SESSION VALUES ('*BDE*SERVER*BDE* NAME', 'base', 2)");
    Exec(*session, "INSERT INTO TORKA.TORKA_SESSION VALUES ('*BDE*USER NAME', 'BIA', 3)");
    Exec(*session, "INSERT INTO TORKA.TORKA_SESSION VALUES ('*BDE*PASSWORD', NULL, 5)");
    Exec(*session, "INSERT INTO TORKA.TORKA_SESSION VALUES ('OUTRA', 'fica', 0)");
    const QString text = LeParametrosSessaoBDE();
    EXPECT_EQ(text.split(QRegularExpression("\r?\n"), Qt::SkipEmptyParts),
              QStringList({"USER NAME=ANA", "SERVER NAME=base", "USER NAME=BIA", "LANGUAGE=3",
                           "PASSWORD="}));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM TORKA.TORKA_SESSION WHERE NAME LIKE '*BDE*%'"), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM TORKA.TORKA_SESSION"), 1);
    EXPECT_TRUE(LeParametrosSessaoBDE().isEmpty());
}

} // namespace

namespace {

// Another workstation holds a write transaction open: the number is drawn in a transaction of
// its own, which waits under the wait handler (asked, here it gives up) instead of failing at
// once, and the failure says whom it waited for, not that the sequence does not exist.
TEST(ProximoSequencialEntreEstacoes, WaitsForTheHolderAndSaysWhoItIs)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("estacoes.db"));
    auto session = OpenCoreDatabase(path);
    db::Database base(QStringLiteral("Estacao_Base"));
    base.SetHandle(session);
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t holder = ::fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        auto other = db::EngineSession::open(path);
        other->startTransaction();
        other->execute(QStringLiteral("INSERT INTO TORKA.CLIENTE VALUES (90, 'OUTRA', NULL, 1, NULL, NULL)"));
        (void)!::write(ready[1], "x", 1);
        for (;;)
            ::pause();
    }
    char c = 0;
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    int asked = 0;
    db::SetLockWaitHandler([&](const db::LockWait&) {
        ++asked;
        return false;
    });
    db::Query query(QStringLiteral("Estacao_Base"));
    try {
        ProximoSequencial(query, QStringLiteral("TORKA.SEQ_TESTE"));
        ADD_FAILURE() << "a number was drawn under another station's lock";
    } catch (const torka::Exception& e) {
        EXPECT_TRUE(e.Message().startsWith(
            QStringLiteral("Não foi possível obter o próximo número da sequência TORKA.SEQ_TESTE: ORA-00054")))
            << e.Message().toStdString();
        EXPECT_TRUE(e.Message().contains(QStringLiteral("processo %1").arg(holder))) << e.Message().toStdString();
    }
    EXPECT_GT(asked, 0);
    EXPECT_FALSE(base.InTransaction());
    db::SetLockWaitHandler({});
    ::kill(holder, SIGKILL);
    ::waitpid(holder, nullptr, 0);
    EXPECT_EQ(ProximoSequencial(query, QStringLiteral("TORKA.SEQ_TESTE")), 10);
}

} // namespace
