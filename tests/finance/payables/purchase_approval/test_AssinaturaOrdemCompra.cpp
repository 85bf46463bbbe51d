// The order list and the signature procedures over the purchasing fixture: which orders each
// user's limits list, a signing round with the records it writes, the refusals, item
// decisions, and the side views' queries.
#include "CompraFixture.h"

#include "finance/payables/purchase_approval/AssinaturaOrdemCompra.h"
#include "finance/payables/purchase_approval/OrdemCompraSql.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/EngineStatement.h"
#include "platform/db/Params.h"

#include <QDir>

namespace torka::payables::compras::testing {
namespace {

// Drives the purchase-order signature code against a real test database and checks both what it
// answers and what it leaves in the tables. Most tests switch the session user, sign or decide
// through the production calls, then read the result back with the production listing texts or
// plain SQL, so the current session user and the approval records are the state they share. Order
// matters inside a test: an order gathers signatures until it closes, and a closed order leaves
// the list. A separate test loads the demo data into its own database. The last tests run two
// outside processes against the fixture's database file, which needs committed data and real
// database users.
class Assinatura : public CompraFixture {
protected:
    // The listed orders as "number:TIPO:APROVADO:value".
    QString lista(const char* usuario, double empresa, bool comMinimo = false)
    {
        as(usuario);
        db::Query q(QStringLiteral("Data_Base"));
        q.SQL().SetText(TextoOrdensCompra(comMinimo));
        q.ParamByName(QStringLiteral("CODIGO_EMPRESA")).SetAsFloat(empresa);
        q.Open();
        QStringList l;
        for (; !q.Eof(); q.Next())
            l << q.FieldByName(QStringLiteral("NUMERO_ORDEM_COMPRA")).AsString() + QLatin1Char(':') +
                     q.FieldByName(QStringLiteral("TIPO")).AsString() + QLatin1Char(':') +
                     q.FieldByName(QStringLiteral("APROVADO")).AsString() + QLatin1Char(':') +
                     q.FieldByName(QStringLiteral("VALOR_TOTAL_PREVISTO")).AsString();
        return l.join(QLatin1Char(' '));
    }
    // Signs through the production call and turns a database error into "erro: " plus its message,
    // so one return value covers every outcome: empty while the order still waits for signatures,
    // "S" once approved, "N" once refused. `nomeado` sets the name passed along apart from the
    // session user; when null, both are the same.
    QString assina(const char* usuario, double numero, Decisao d, const char* nomeado = nullptr)
    {
        as(usuario);
        try {
            // The condition groups as (3 or 4) ? 2 : 1, because orders 3 and 4 belong to company 2
            // and the other orders signed here to company 1. A new fixture order in company 2 has
            // to be added to it.
            return AssinaOrdem(*database, 2026, numero, numero == 3 || numero == 4 ? 2 : 1, d,
                               QString::fromLatin1(nomeado ? nomeado : usuario));
        } catch (const db::DatabaseError& e) {
            return QStringLiteral("erro: ") + e.Message();
        }
    }
    // Signature records of one order in signing sequence, joined with commas by `rows`, for
    // example "S:ALICE,S:BETO". An empty string means nothing was written, which is what the
    // refusal tests rely on.
    QString registros(double numero)
    {
        return rows(QStringLiteral("SELECT SITUACAO || ':' || USUARIO FROM TORKA_MAT.APROVACAO_ORDEM_COMPRA "
                                   "WHERE ANO_ORDEM_COMPRA = 2026 AND NUMERO_ORDEM_COMPRA = %1 ORDER BY SEQUENCIAL_APROVACAO_ORDEM")
                        .arg(numero));
    }
};

TEST_F(Assinatura, EachUserSeesTheOrdersWithinTheirLimits)
{
    struct Caso {
        const char* usuario;
        double empresa;
        bool minimo;
        const char* esperado;
    };
    // BETO's cases separate the two filters: with company 2 and the minimum applied, order 3
    // (1000) drops out and order 4 (3000) stays, while without the minimum both are listed.
    // Company 1 then leaves just orders 1 and 2.
    const Caso casos[] = {
        {"ALICE", 0, false, "1:PC:PE:650"},                       // 2026/2 is above her 10,000
        {"BETO", 0, false, "1:PC:PE:650 2:DI:PE:20000 3:PC:PE:1000 4:DI:PE:3000"},
        {"BETO", 2, true, "4:DI:PE:3000"},                        // 2026/3 below his 2,000 there
        {"BETO", 2, false, "3:PC:PE:1000 4:DI:PE:3000"},
        {"BETO", 1, false, "1:PC:PE:650 2:DI:PE:20000"},
        {"ANA", 0, false, ""},                                    // no limits at all
    };
    // Listing changes no data, so all the cases can share one fixture and run in any order.
    for (const Caso& c : casos)
        EXPECT_EQ(lista(c.usuario, c.empresa, c.minimo), QString::fromLatin1(c.esperado)) << c.usuario << " " << c.empresa;
}

TEST_F(Assinatura, ARoundOfTwoSignaturesApprovesTheOrder)
{
    // An empty answer means the signature was accepted but the order is still open; the list then
    // shows PA where it showed PE before.
    EXPECT_EQ(assina("ALICE", 1, Decisao::Aprovar), QString());
    EXPECT_EQ(lista("ALICE", 1), QStringLiteral("1:PC:PA:650"));
    EXPECT_EQ(rows(QStringLiteral("SELECT TORKA_MAT.USUARIOS_APROVA_ORDEM_COMPRA(2026, 1), "
                                  "TORKA_MAT.ASSINATURAS_CONTIDAS(2026, 1) FROM DUAL")),
              QStringLiteral("ALICE|1"));
    // A second signature by the same user is refused, so ALICE cannot complete the round alone; it
    // takes BETO's signature to reach "S".
    EXPECT_TRUE(assina("ALICE", 1, Decisao::Aprovar).contains(QStringLiteral("já foi assinada por ALICE")));
    EXPECT_EQ(assina("BETO", 1, Decisao::Aprovar), QStringLiteral("S"));
    EXPECT_EQ(registros(1), QStringLiteral("S:ALICE,S:BETO"));
    // Approval takes order 1 off BETO's list, leaving order 2 as his only entry in company 1.
    EXPECT_EQ(lista("BETO", 1), QStringLiteral("2:DI:PE:20000"));
    // Once approved, an order can't be turned down either: the closed state is checked for both
    // decisions.
    EXPECT_TRUE(assina("BETO", 1, Decisao::NaoAprovar).contains(QStringLiteral("já está aprovada")));
}

TEST_F(Assinatura, SignaturesOutsideTheRightsAreRefusedAndWriteNothing)
{
    struct Caso {
        const char* usuario;
        double numero;
        const char* nomeado;
        const char* motivo;
    };
    // Each row breaks one rule: 20000 is over ALICE's 10,000, ANA has no limits, ALICE has none in
    // company 2, order 3's 1000 is under BETO's 2,000, and the last signs as ALICE while naming
    // BETO.
    const Caso casos[] = {
        {"ALICE", 2, nullptr, "valor acima da alçada"},
        {"ANA", 1, nullptr, "sem alçada de compras"},
        {"ALICE", 3, nullptr, "sem alçada de compras na empresa 2"},
        {"BETO", 3, nullptr, "abaixo da alçada mínima"},
        {"ALICE", 1, "BETO", "A assinatura é do usuário da sessão (ALICE), não de BETO."},
    };
    for (const Caso& c : casos) {
        // The reasons contain accented letters, hence `fromUtf8`; `contains` lets the message
        // carry other text around the reason.
        EXPECT_TRUE(assina(c.usuario, c.numero, Decisao::Aprovar, c.nomeado).contains(QString::fromUtf8(c.motivo)))
            << c.usuario << " " << c.numero;
        // Checked after each attempt, so a refusal that still wrote its record is reported against
        // the case that caused it.
        EXPECT_EQ(registros(c.numero), QString()) << c.usuario << " " << c.numero;
    }
    // A limit in a company the user may not work in.
    exec(QStringLiteral("INSERT INTO TORKA_MAT.ALCADA_COMPRA (CODIGO_EMPRESA, USERNAME, VALOR_MINIMO, VALOR_LIMITE) "
                        "VALUES (1, 'CAIO', 0, 99999)"));
    EXPECT_TRUE(assina("CAIO", 1, Decisao::Aprovar).contains(QStringLiteral("sem permissão na empresa 1")));
    EXPECT_EQ(registros(1), QString());
}

TEST_F(Assinatura, ASignatureThatFailsHalfWayLeavesNothing)
{
    // ALICE signs before the trigger exists, so her record is stored and must survive the failure
    // that follows.
    EXPECT_EQ(assina("ALICE", 1, Decisao::Aprovar), QString());
    // The last signature's record is written, then the order's update fails.
    db::EngineStatement(session->handle(), "CREATE TRIGGER falha_aprovacao BEFORE UPDATE OF aprovado ON torka_mat__ordem_compra "
                                           "WHEN NEW.aprovado = 'S' BEGIN SELECT RAISE(ABORT, 'disco cheio'); END")
        .run();
    EXPECT_TRUE(assina("BETO", 1, Decisao::Aprovar).contains(QStringLiteral("disco cheio")));
    // Just ALICE's record remains, and the order is still listed as PA below, so BETO could sign
    // again once the cause is gone.
    EXPECT_EQ(registros(1), QStringLiteral("S:ALICE"));
    EXPECT_EQ(lista("BETO", 1), QStringLiteral("1:PC:PA:650 2:DI:PE:20000"));
}

TEST_F(Assinatura, ARefusalRecordsItAndClosesTheOrder)
{
    // One refusal is enough to close an order, whereas approval took two signatures. Order 2 then
    // leaves the list and order 1 stays as it was.
    EXPECT_EQ(assina("BETO", 2, Decisao::NaoAprovar), QStringLiteral("N"));
    EXPECT_EQ(registros(2), QStringLiteral("N:BETO"));
    EXPECT_EQ(lista("BETO", 1), QStringLiteral("1:PC:PE:650"));
}

TEST_F(Assinatura, ItemDecisionsAreTheSessionUsersAndFollowTheColours)
{
    // The calls below go straight to the production functions instead of through `assina`, so the
    // session user has to be set here.
    as("ALICE");
    DecideItem(*database, 2026, 1, 100, Decisao::NaoAprovar, QStringLiteral("ALICE"));
    // Material 200 has no decision yet, and its nulls print as empty columns: "200||". This shows
    // that deciding one item leaves its neighbour alone.
    EXPECT_EQ(rows(QStringLiteral("SELECT CODIGO_MATERIAL, APROVADO, USUARIO FROM TORKA_MAT.ITEM_COMPRA "
                                  "WHERE NUMERO_ORDEM_COMPRA = 1 ORDER BY ID_ITEM_COMPRA")),
              QStringLiteral("100|0|ALICE,200||"));
    db::Query itens(QStringLiteral("Data_Base"));
    itens.SQL().SetText(TextoItensCompra());
    itens.ParamByName(QStringLiteral("ANO_ORDEM_COMPRA")).SetAsFloat(2026);
    itens.ParamByName(QStringLiteral("NUMERO_ORDEM_COMPRA")).SetAsFloat(1);
    // The checks below read the first row without moving on, so they describe material 100, the
    // item just refused.
    itens.Open();
    EXPECT_EQ(itens.FieldByName(QStringLiteral("APROVA")).AsString(), QStringLiteral("N"));
    EXPECT_EQ(itens.FieldByName(QStringLiteral("CONTADOR")).AsInteger(), 1);
    EXPECT_EQ(itens.FieldByName(QStringLiteral("TOTAL_DESCONTO")).AsFloat(), 50);
    EXPECT_EQ(itens.FieldByName(QStringLiteral("UNIDADE_MEDIDA")).AsString(), QStringLiteral("UN"));
    EXPECT_EQ(itens.FieldByName(QStringLiteral("NOME_USUARIO")).AsString(), QStringLiteral("ALICE"));
    // 100 issued... stock: entries 100 less issues 60 in company 1 (company 2's warehouse apart).
    EXPECT_EQ(itens.FieldByName(QStringLiteral("ESTOQUE_ATUAL")).AsFloat(), 40);
    itens.Close();
    // Called without catching errors, so a refused signature fails the test here rather than
    // showing up as odd values in the query below.
    AssinaOrdem(*database, 2026, 1, 1, Decisao::Aprovar, QStringLiteral("ALICE"));
    db::Query q(QStringLiteral("Data_Base"));
    q.SQL().SetText(TextoCoresOrdem());
    q.ParamByName(QStringLiteral("P_ANO_ORDEM")).SetAsFloat(2026);
    q.ParamByName(QStringLiteral("P_NUMERO_ORDEM")).SetAsFloat(1);
    q.Open();
    // ALICE's signature alone doesn't decide the order, so ORDEM is still null while SITUACAO
    // already holds her "S". `isNull` is needed because a null and an empty text look the same
    // through `AsString`.
    EXPECT_TRUE(q.FieldValues(QStringLiteral("ORDEM")).isNull());
    EXPECT_EQ(q.FieldByName(QStringLiteral("ITEM_APROVADO")).AsInteger(), 1);
    EXPECT_EQ(q.FieldByName(QStringLiteral("ITEM_NAO_APROVADO")).AsInteger(), 1);
    EXPECT_EQ(q.FieldByName(QStringLiteral("SITUACAO")).AsString(), QStringLiteral("S"));
    // An item of an order outside the user's limits is not the user's to decide.
    EXPECT_THROW(DecideItem(*database, 2026, 2, 300, Decisao::Aprovar, QStringLiteral("ALICE")), db::DatabaseError);
    // NVL turns a missing decision into -1. Without it an undecided item would print as an empty
    // string, which is also what `rows` gives when no row matches.
    EXPECT_EQ(rows(QStringLiteral("SELECT NVL(APROVADO, -1) FROM TORKA_MAT.ITEM_COMPRA WHERE ID_ITEM_COMPRA = 3")),
              QStringLiteral("-1"));
}

TEST_F(Assinatura, SideViewQueriesReadTheProcess)
{
    as("ALICE");
    db::Query q(QStringLiteral("Data_Base"));
    q.SQL().SetText(TextoPropostas());
    q.ParamByName(QStringLiteral("ANO")).SetAsFloat(2026);
    q.ParamByName(QStringLiteral("NUMERO")).SetAsFloat(7);
    q.ParamByName(QStringLiteral("MATERIAL")).SetAsFloat(100);
    q.Open();
    QStringList l;
    for (; !q.Eof(); q.Next())
        l << q.FieldByName(QStringLiteral("FORNECEDOR")).AsString() + QLatin1Char('|') +
                 q.FieldByName(QStringLiteral("VALOR_UNITARIO")).AsString() + QLatin1Char('|') +
                 q.FieldByName(QStringLiteral("FORMA_PAGAMENTO")).AsString();
    // The winner first, the zero proposal left out, the quotation with its condition's text;
    // codes padded to the longest supplier code (4 digits).
    EXPECT_EQ(l.join(QLatin1Char(',')).toStdString(), "0010 - Metalúrgica Alfa Ltda|50|Depósito 40% / Boleto 28 dias 60%,"
                                                      "1020 - Distribuidora Beta SA|55|30/60 dias");
    // The same query object is reused: it is closed before its text is replaced, the new text's
    // own parameters are set, and the list is cleared so that the proposals don't run into the
    // payments.
    q.Close();
    q.SQL().SetText(TextoPagamentos());
    q.ParamByName(QStringLiteral("ANO_ORDEM")).SetAsFloat(2026);
    q.ParamByName(QStringLiteral("NUMERO_ORDEM")).SetAsFloat(1);
    q.Open();
    l.clear();
    // The comma in the expected text separates rows and is not a decimal sign: "2|10/12/2026|40"
    // is the first row and "1|Boleto 28 dias|60" the second, whose middle column holds a text
    // instead of a date.
    for (; !q.Eof(); q.Next())
        l << q.Fields(0).AsString() + QLatin1Char('|') + q.Fields(1).AsString() + QLatin1Char('|') + q.Fields(2).AsString();
    // By date, the row without one last (as Oracle orders nulls).
    EXPECT_EQ(l.join(QLatin1Char(',')).toStdString(), "2|10/12/2026|40,1|Boleto 28 dias|60");
}

} // namespace
} // namespace torka::payables::compras::testing

namespace torka::payables::compras::testing {
namespace {

// The demo database: every demo file loads, and its orders lie within and outside the limits
// of the demo's signers.
TEST(DemoCompras, TheDemoOrdersLieWithinAndOutsideTheSignersLimits)
{
    // Declared first so that it is destroyed last: the session and the database object go away
    // before the folder holding their file is deleted.
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("demo.db"));
    auto sessao = db::createDatabase(arquivo, sourcePath("db/schema"));
    db::runSeedScripts(*sessao, sourcePath("db/demo"));
    // Both signers get companies 1 and 30 before anything is listed, because this test runs
    // without the fixture and has to set up its own permissions.
    for (const char* usuario : {"TORKA", "PAULO"})
        for (double empresa : {1.0, 30.0})
            db::oracle::grantCompany(*sessao, QString::fromLatin1(usuario), empresa);
    // Queries refer to their database by name, so this object must carry the name "Data_Base",
    // hold the session, and stay alive for as long as the lambda below is used.
    db::Database base(QStringLiteral("Data_Base"));
    base.SetHandle(sessao);
    // Writes the user straight into the session's dialect state, since the fixture's `as` isn't
    // available to a plain TEST.
    auto lista = [&](const char* usuario, double empresa, bool minimo) {
        db::oracle::OracleDialect::stateOf(*sessao)->user = usuario;
        db::Query q(QStringLiteral("Data_Base"));
        q.SQL().SetText(TextoOrdensCompra(minimo));
        q.ParamByName(QStringLiteral("CODIGO_EMPRESA")).SetAsFloat(empresa);
        q.Open();
        QStringList l;
        for (; !q.Eof(); q.Next())
            l << q.FieldByName(QStringLiteral("NUMERO_ORDEM_COMPRA")).AsString();
        return l.join(QLatin1Char(' ')).toStdString();
    };
    // The minimum is not applied here, so order 103 is listed; it drops out of the next check,
    // where the minimum is.
    EXPECT_EQ(lista("TORKA", 0, false), "101 103 104");
    // The branch lists only orders at or above TORKA's minimum there (2026/103 is below it).
    EXPECT_EQ(lista("TORKA", 30, true), "104");
    EXPECT_EQ(lista("PAULO", 0, false), "101 102");
}

} // namespace
} // namespace torka::payables::compras::testing

#include <QProcess>

namespace torka::payables::compras::testing {
namespace {

// Two workstations sign the same thirty orders at once, each through its own process and
// connection: ALICE and BETO each sign every order once and every order ends approved; two
// ALICE sessions never sign one order twice.
class AssinaturaConcorrente : public CompraFixture {
protected:
    // Adds what the outside processes need: database users that can log in, holding a role, and
    // sixty orders of 100 in company 1. Numbers 500 to 529 serve the first test and 530 to 559 the
    // second.
    void SetUp() override
    {
        CompraFixture::SetUp();
        for (const char* user : {"ALICE", "BETO"}) {
            // The password follows the same pattern that `start` hands to the process; changing
            // one without the other stops the login.
            db::oracle::createUser(*session, QString::fromLatin1(user), QStringLiteral("senha-%1").arg(QLatin1String(user)));
            db::oracle::grantRole(*session, QString::fromLatin1(user), QStringLiteral("TORKA_USER"));
        }
        // One transaction for all the inserts, committed before any process starts, because other
        // connections can't see uncommitted rows.
        session->startTransaction();
        for (int i = 0; i < kOrdens * 2; ++i) {
            session->execute(QStringLiteral("INSERT INTO TORKA_MAT.ORDEM_COMPRA (ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, CODIGO_EMPRESA, "
                                            "CODIGO_FORNECEDOR, DATA_EMISSAO, VALOR_TOTAL, WORKFLOW) "
                                            "VALUES (2026, %1, 1, 10, DATE '2026-11-20', 100, 1)")
                                 .arg(500 + i));
            // `arg` replaces every %1, so the item's id and its order number are the same, for
            // example 500 and 500.
            session->execute(QStringLiteral("INSERT INTO TORKA_MAT.ITEM_COMPRA (ID_ITEM_COMPRA, ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, "
                                            "CODIGO_MATERIAL, QUANTIDADE, VALOR_UNITARIO, VALOR_TOTAL) VALUES (%1, 2026, %1, 200, 1, 100, 100)")
                                 .arg(500 + i));
        }
        session->commit();
    }
    // Builds one script that signs `kOrdens` orders in a row from `first`, each in its own block
    // with its own commit. A refused signature is rolled back and swallowed there, so the loop
    // goes on and the process still exits with 0; the tests therefore judge by the rows left
    // behind.
    static QString block(const char* user, int first)
    {
        QString text = QStringLiteral("BEGIN\n");
        for (int i = 0; i < kOrdens; ++i)
            text += QStringLiteral("  BEGIN TORKA_MAT.APROVA_ORDEM_COMPRA(2026, %1, '%2', 1, 1); COMMIT; "
                                   "EXCEPTION WHEN OTHERS THEN ROLLBACK; END;\n")
                        .arg(first + i)
                        .arg(QLatin1String(user));
        return text + QStringLiteral("END;");
    }
    // Returns as soon as the process is launched, without waiting, so that two can overlap. The
    // caller must keep the pointer until `finish`, because destroying a QProcess kills its
    // process.
    std::unique_ptr<QProcess> start(const char* user, int first)
    {
        auto p = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("TORKA_SQL_PASSWORD"), QStringLiteral("senha-%1").arg(QLatin1String(user)));
        p->setProcessEnvironment(env);
        p->start(QString::fromUtf8(TORKA_SQL_PATH), {QStringLiteral("--user"), QLatin1String(user), path, block(user, first)});
        return p;
    }
    // Allows two minutes. A failed ASSERT leaves just this helper, not the calling test, which
    // goes on to its own checks.
    static void finish(QProcess& p)
    {
        ASSERT_TRUE(p.waitForFinished(120000));
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    }
    // The literals in the tests follow from this: 500 + 30 - 1 = 529, 530 + 30 - 1 = 559, and 30
    // orders by two signers give 60 records.
    static constexpr int kOrdens = 30;
};

TEST_F(AssinaturaConcorrente, TwoSignersAtOnceEachSignOnce)
{
    // Both processes start before either is waited for; waiting for ALICE first would run them one
    // after the other and test no overlap.
    auto alice = start("ALICE", 500);
    auto beto = start("BETO", 500);
    finish(*alice);
    finish(*beto);
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(1) FROM TORKA_MAT.ORDEM_COMPRA WHERE NUMERO_ORDEM_COMPRA BETWEEN 500 AND 529 "
                                  "AND APROVADO = 'S'")),
              QStringLiteral("30"));
    // Counts the pairs of order and user with exactly one record. A pair signed twice has COUNT 2
    // and falls out, giving 59 instead of 60, and a lost signature lowers the count too.
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(1) FROM (SELECT NUMERO_ORDEM_COMPRA FROM TORKA_MAT.APROVACAO_ORDEM_COMPRA "
                                  "GROUP BY NUMERO_ORDEM_COMPRA, USUARIO HAVING COUNT(1) = 1)")),
              QStringLiteral("60"));
}

TEST_F(AssinaturaConcorrente, OneSignerInTwoSessionsSignsOnce)
{
    // Both sessions get the same range, so for each order one signs and the other must be refused.
    auto first = start("ALICE", 530);
    auto second = start("ALICE", 530);
    finish(*first);
    finish(*second);
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(1) FROM TORKA_MAT.APROVACAO_ORDEM_COMPRA WHERE USUARIO = 'ALICE'")),
              QStringLiteral("30"));
    // One user's signature must not complete the round, so all thirty orders stay undecided; had
    // both sessions counted as two signatures, they would show as approved.
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(1) FROM TORKA_MAT.ORDEM_COMPRA WHERE NUMERO_ORDEM_COMPRA BETWEEN 530 AND 559 "
                                  "AND APROVADO IS NULL")),
              QStringLiteral("30"));
}

} // namespace
} // namespace torka::payables::compras::testing
