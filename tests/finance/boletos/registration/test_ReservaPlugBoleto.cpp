// One title, one registration at the service: a run claims each title before its boleto
// goes, so a second workstation's run at the same time leaves it alone, and a run that
// stopped half-way holds the title only until its claim is old.
#include "PlugBoletoFixture.h"
#include "ProcessFiles.h"
#include "platform/net/ServidorHttpTeste.h"

#include "finance/boletos/registration/U_PlugBoleto.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <cstdio>

using namespace torka;
using namespace torka::plugboleto;
using namespace torka::plugboleto::testing;
using torka::test::Resposta;
using torka::test::ServidorHttpTeste;

namespace reserva_teste {

// Checks that a row in PLUGBOLETO_REGISTRO_EM_CURSO keeps two runs from posting the same title.
// Registra501 performs one run against a local HTTP server and returns the lines written to the
// pane, and the tests then compare those lines, the requests the server received and the rows left
// in the database. The first test plants the other run's claim by SQL. The tests on
// ReservaEmDoisProcessos start ReservaPlugBoletoFilho as a real second process, which learns the
// database file and the server address from the two environment variables and must have its
// request pending before the parent makes its own run.
const char* const kArquivo = "TORKA_TESTE_RESERVA_PLUGBOLETO_BANCO";
const char* const kServidor = "TORKA_TESTE_RESERVA_PLUGBOLETO_SERVIDOR";
// The idintegracao given here is what the tests later look for in ID_INTEGRACAO_PLUGBOLETO, as
// proof that the answer was stored.
const char* const kIncluido =
    R"({"_status":"sucesso","_dados":{"_sucesso":[{"idintegracao":"NovoId501","situacao":"SALVO","TituloNumeroDocumento":"NF1234-1"}],"_falha":[]}})";
const char* const kEmOutraEstacao =
    "Boleto com título nosso número 00000123 não foi incluído. O boleto deste título está sendo incluído por outra estação.";

// Keeps the pane's lines in order and ignores their colour; these lines are what Registra501
// returns.
class Painel : public PainelLogPlugBoleto {
public:
    void EscreveLinha(const QString& texto, const QColor&) override { linhas << texto; }
    QStringList linhas;
};

// Stands in for the user's dialogs so that a run needs no window. Warnings and errors share one
// list, which Registra501 does not hand back.
class Avisos : public AvisosPlugBoleto {
public:
    void Aviso(const QString& t) override { avisos << t; }
    void Erro(const QString& t) override { avisos << t; }
    void ProcessaEventos() override {}
    void EntregaArquivo(const QString&, const QString&) override {}
    QStringList avisos;
};

ConfiguracaoPlugBoleto Configuracao(const QString& base, int limiteSegundos)
{
    ConfiguracaoPlugBoleto c;
    // Production and test hosts both point to the local server, so a request lands there whichever
    // environment is chosen.
    c.hostPrincipalProducao = c.hostPrincipalTeste = base;
    c.hostFaturamentoProducao = c.hostFaturamentoTeste = base;
    c.cnpjSoftwareHouse = QStringLiteral("11222333000181");
    c.tokenSoftwareHouse = QStringLiteral("0123456789abcdef0123456789abcdef");
    c.cnpjCedentePadrao = QStringLiteral("99888777000166");
    c.tempoLimiteSegundos = limiteSegundos;
    return c;
}

// The POST answered after a wait, so that a second run meets the first one's claim.
QJsonObject IncluiDepoisDe(double segundos)
{
    QJsonObject r = Resposta("POST", "/api/v1/boletos/lote", 200, QByteArray(kIncluido));
    r.insert(QStringLiteral("delay"), segundos);
    return r;
}

int Posts(const ServidorHttpTeste& servidor)
{
    int n = 0;
    // Counts POSTs alone, so a request by another method does not disturb the check on
    // registrations.
    for (const auto& r : servidor.requests())
        n += r.method == "POST";
    return n;
}

// Title 501 registered on the library's connection, the lines of the pane returned.
QStringList Registra501(const QString& base, int limiteSegundos)
{
    db::Query titulos, observacao;
    titulos.SQL().SetText(kTitulosSql.arg(QStringLiteral("501")));
    observacao.SQL().SetText(kObservacaoSql);
    // Only the titles are opened here; the observation query is handed over closed, with just its
    // SQL set.
    titulos.Open();
    Avisos avisos;
    Painel painel;
    TPlugBoleto(&avisos, Configuracao(base, limiteSegundos)).IncluiBoletoPlugBoleto(titulos, &observacao, &painel);
    return painel.linhas;
}

} // namespace reserva_teste

using namespace reserva_teste;

// Adds nothing to the database fixture but a suite name of its own, which the child's filter
// ReservaPlugBoletoFilho.* does not match.
class ReservaPlugBoleto : public PlugBoletoDatabase {};

TEST_F(ReservaPlugBoleto, AClaimHeldByAnotherRunKeepsTheTitleUntilItIsOld)
{
    db::Query outra;
    // Date arithmetic here is in days, so 9 / 1440 is nine minutes. With the eleven minutes used
    // further down, the test brackets the age limit without fixing its exact value.
    outra.SQL().SetText(QStringLiteral("INSERT INTO TORKA_FIN.PLUGBOLETO_REGISTRO_EM_CURSO (SEQUENCIAL_TITULO_RECEBER, "
                                       "INICIO, USUARIO) VALUES (501, SYSDATE - 9 / 1440, 'MARIA')"));
    outra.ExecSQL();
    const QString id = QStringLiteral("SELECT ID_INTEGRACAO_PLUGBOLETO FROM TORKA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 501");
    const QString reservas = QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.PLUGBOLETO_REGISTRO_EM_CURSO");
    // The server would accept the title at once, so a run that ignored the claim would show up as
    // a POST and a stored id.
    ServidorHttpTeste servidor({IncluiDepoisDe(0)});

    // Nine minutes old: the other run may still be waiting for its answer.
    EXPECT_EQ(Registra501(servidor.base(), 2), QStringList{QString::fromUtf8(kEmOutraEstacao)});
    EXPECT_EQ(Posts(servidor), 0);
    EXPECT_EQ(Valor(id), QVariant());
    // The refused run must leave the other run's claim in place.
    EXPECT_EQ(Valor(reservas), QVariant(QStringLiteral("1")));

    // Eleven minutes old: the run stopped; this one takes the title over and gives it back.
    outra.SQL().SetText(QStringLiteral("UPDATE TORKA_FIN.PLUGBOLETO_REGISTRO_EM_CURSO SET INICIO = SYSDATE - 11 / 1440"));
    outra.ExecSQL();
    EXPECT_EQ(Registra501(servidor.base(), 2).size(), 1);
    // The server's list spans both runs, so 1 also confirms that the first run sent nothing.
    EXPECT_EQ(Posts(servidor), 1);
    EXPECT_EQ(Valor(id), QVariant(QStringLiteral("NovoId501")));
    EXPECT_EQ(Valor(reservas), QVariant(QStringLiteral("0")));
}

// The child process: title 501 registered on the file the parent names.
TEST(ReservaPlugBoletoFilho, Registra)
{
    const QString arquivo = qEnvironmentVariable(kArquivo);
    // In an ordinary run of the suite the variable is unset and this test steps aside.
    if (arquivo.isEmpty())
        GTEST_SKIP() << "runs only as the child of the two-runs tests";
    auto sessao = db::EngineSession::open(arquivo);
    db::Database base(QStringLiteral("Data_Base"));
    base.SetHandle(sessao);
    // The parent waits for this exact text in IniciaFilho, so both places must change together.
    std::fprintf(stderr, "FILHO PRONTO\n");
    std::fflush(stderr);
    // Sixty seconds outlast the longest delay used here, 30, so the child does not give up before
    // the server answers.
    Registra501(qEnvironmentVariable(kServidor), 60);
    base.SetHandle(nullptr);
}

class ReservaEmDoisProcessos : public ::testing::Test {
protected:
    void SetUp() override
    {
        arquivo = pasta.filePath(QStringLiteral("torka.db"));
        // The copy must be in place before the session opens it; the child then opens the same
        // file through its own session.
        ModeloPlugBoleto().copyTo(arquivo);
        sessao = db::EngineSession::open(arquivo);
        base = std::make_unique<db::Database>(QStringLiteral("Data_Base"));
        base->SetHandle(sessao);
    }
    void TearDown() override { base->SetHandle(nullptr); }
    void IniciaFilho(const ServidorHttpTeste& servidor)
    {
        test::startTestChild(filho, QStringLiteral("ReservaPlugBoletoFilho.*"),
                             {{QString::fromLatin1(kArquivo), arquivo}, {QString::fromLatin1(kServidor), servidor.base()}});
        QByteArray saida;
        ASSERT_TRUE(test::waitForMarker(filho, "FILHO PRONTO", saida)) << saida.toStdString();
        // The child's claim is committed before its request reaches the server.
        QDeadlineTimer prazo(60000);
        // Polls every 20 ms for at most a minute and stops early if the child ends. Once a request
        // is seen, the child is waiting for its delayed answer and its claim can be met.
        while (servidor.requests().isEmpty() && !prazo.hasExpired() && filho.state() == QProcess::Running)
            QThread::msleep(20);
        ASSERT_EQ(servidor.requests().size(), 1);
    }
    QString Valor(const QString& sql)
    {
        db::Query q;
        q.SQL().SetText(sql);
        q.Open();
        // A query without rows gives an empty string instead of reading a field that is not there.
        return q.IsEmpty() ? QString() : q.Fields(0).AsString();
    }

    // Members are destroyed in reverse order: filho goes first, and QProcess kills a child still
    // running, then the database and its session, and the folder with the file last.
    QTemporaryDir pasta;
    QString arquivo;
    std::shared_ptr<db::EngineSession> sessao;
    std::unique_ptr<db::Database> base;
    QProcess filho;
};

TEST_F(ReservaEmDoisProcessos, TwoRunsAtOnceSendTheTitleOnce)
{
    // The 1.5 seconds are the window in which the parent's run must meet the child's claim.
    ServidorHttpTeste servidor({IncluiDepoisDe(1.5)});
    IniciaFilho(servidor);
    EXPECT_EQ(Registra501(servidor.base(), 5), QStringList{QString::fromUtf8(kEmOutraEstacao)});
    // The child stores the id and releases its claim only after the delayed answer, so the checks
    // below must wait for its end.
    ASSERT_TRUE(filho.waitForFinished(60000));
    EXPECT_EQ(filho.exitCode(), 0) << filho.readAllStandardError().toStdString();
    EXPECT_EQ(Posts(servidor), 1);
    EXPECT_EQ(Valor(QStringLiteral("SELECT ID_INTEGRACAO_PLUGBOLETO FROM TORKA_FIN.TITULO_RECEBER "
                                   "WHERE SEQUENCIAL_TITULO_RECEBER = 501")),
              QStringLiteral("NovoId501"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.PLUGBOLETO_REGISTRO_EM_CURSO")), QStringLiteral("0"));
}

TEST_F(ReservaEmDoisProcessos, ARunKilledDuringItsRequestHoldsTheTitleUntilItsClaimIsOld)
{
    ServidorHttpTeste servidor({IncluiDepoisDe(30)});
    IniciaFilho(servidor);
    // kill() gives the child no chance to clean up, which is how its claim comes to stay behind.
    filho.kill();
    filho.waitForFinished();
    // Nothing was stored of the request that got no answer; the title stays claimed.
    EXPECT_EQ(Valor(QStringLiteral("SELECT ID_INTEGRACAO_PLUGBOLETO FROM TORKA_FIN.TITULO_RECEBER "
                                   "WHERE SEQUENCIAL_TITULO_RECEBER = 501")),
              QString());
    EXPECT_EQ(Registra501(servidor.base(), 5), QStringList{QString::fromUtf8(kEmOutraEstacao)});
    // Counts requests of any method: the refused run did not contact the server at all.
    EXPECT_EQ(servidor.requests().size(), 1);
}
