// The manager's send, resend and cancel of CF-e SAT coupons against the SAT server's
// stand-in: the claim that lets a coupon into one send only, two sends at once, a send killed
// after its claim, and the cancellation's cash-closing rule and rollback.
#include "SatFixture.h"

#include "edoc/server/sat/OperacoesCFe.h"

#include <QFileInfo>
#include <QProcess>
#include <QTextBlock>
#include <QTextEdit>

#include <cstdio>
#include <unistd.h>

namespace torka::edoc::sat {
namespace {

using testing::kChaveSat;
using testing::kCookieSat;
using testing::kRegrasSat;
using testing::ManagerEmProcesso;
using testing::SatTest;
using testing::ServidorManagerTeste;

// Both paths also serve as filters when a test counts the requests that reached the server; those
// counts are how the tests show that a coupon was sent or cancelled once.
const QString kEnvia = QStringLiteral("/ManagerAPIWeb/nfce/envia");
const QString kCancela = QStringLiteral("/ManagerAPIWeb/nfce/cancela");

// Gives each test a log pane of its own and a way to run the same operation in a second process on
// the same database file.
class OperacoesCFeTest : public SatTest {
protected:
    void SetUp() override
    {
        SatTest::SetUp();
        pane = std::make_unique<QTextEdit>();
    }
    void TearDown() override
    {
        // The pane goes before the base fixture is taken down, in the reverse order of SetUp.
        pane.reset();
        SatTest::TearDown();
    }
    // The pane's lines, each with "!" in front when red and bold, "+" when green and bold.
    QStringList Linhas() const
    {
        QStringList v;
        for (QTextBlock b = pane->document()->begin(); b.isValid(); b = b.next()) {
            // An empty block has no fragment to read, so it gets a default format and no mark. For
            // other blocks the first fragment decides for the whole line.
            const QTextCharFormat f = b.begin() != b.end() ? b.begin().fragment().charFormat() : QTextCharFormat();
            // Weight is tested before colour: a line that is not bold gets no mark whatever its
            // colour, and a bold line that is not red gets "+".
            const bool negrito = f.fontWeight() == QFont::Bold;
            const QString marca = !negrito ? QString()
                                  : f.foreground().color() == QColor(Qt::red) ? QStringLiteral("!")
                                                                               : QStringLiteral("+");
            v << marca + b.text();
        }
        return v;
    }
    // Starts this same test program again, limited to the child case, and passes the database, key
    // file, coupon and operation through the environment. A real second process is needed to
    // compete for a coupon or to be killed halfway. An empty pausa lets the child run to its end.
    std::unique_ptr<QProcess> Filho(int idCupom, const char* operacao, const QString& pausa = {})
    {
        auto p = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // With these inherited, the child could count its only test as belonging to another shard,
        // run nothing and still exit with 0.
        env.remove(QStringLiteral("GTEST_TOTAL_SHARDS"));
        env.remove(QStringLiteral("GTEST_SHARD_INDEX"));
        env.insert(QStringLiteral("TORKA_TESTE_CFE_BASE"), path);
        env.insert(QStringLiteral("TORKA_TESTE_CFE_CHAVES"), dir.filePath(QStringLiteral("chaves/segredos.chave")));
        env.insert(QStringLiteral("TORKA_TESTE_CFE_CUPOM"), QString::number(idCupom));
        env.insert(QStringLiteral("TORKA_TESTE_CFE_OPERACAO"), QString::fromLatin1(operacao));
        env.insert(QStringLiteral("TORKA_TESTE_CFE_PAUSA"), pausa);
        p->setProcessEnvironment(env);
        // The child reports its pause and its outcome on stderr, so both streams are joined for
        // the parent to read with one readAll.
        p->setProcessChannelMode(QProcess::MergedChannels);
        p->start(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget(),
                 {QStringLiteral("--gtest_filter=OperacoesCFeFilho.OperaOCupomDoAmbiente")});
        return p;
    }
    std::unique_ptr<QTextEdit> pane;
    TFormaEmissao normal;
};

TEST_F(OperacoesCFeTest, SendAuthorisesLogsAndASecondSendOfTheCouponIsRefused)
{
    ServidorManagerTeste servidor(kCookieSat, false, kRegrasSat);
    DefinePortaSat(servidor.port());
    OperacoesCFe op;
    // The coupon goes from typing to authorised in one call; the pane must show the whole course,
    // with only the authorisation line marked.
    const edoc_kit::TRetornoManager r = op.EnviarCFeSAT(1001, pane.get(), normal, TTipoEnvio::TeCFE);
    EXPECT_EQ(r.situacao, QStringLiteral("A"));
    EXPECT_EQ(Linhas(), (QStringList{"   ", "   ----------------------------------------",
                                     "   Início do Envio da CFe ao SAT", "    ", "      Enviando arquivo...",
                                     "      Aguardando retorno do SAT...", "      Processando retorno do SAT...",
                                     "+      Autorizado o uso da CFe", "    ", "   Término do Envio da CFe ao SAT",
                                     "   ----------------------------------------"}));
    // Read over another connection, so the authorisation must be committed by the time the call
    // returns.
    EXPECT_EQ(ValorEmOutraConexao(QStringLiteral("SELECT SITUACAO FROM TORKA_PDV.CUPOM WHERE ID_CUPOM = 1001")),
              QStringLiteral("A"));

    pane->clear();
    // The coupon is no longer in typing, so this call must stop before the server: the count of
    // posts stays at 1.
    const edoc_kit::TRetornoManager outra = op.EnviarCFeSAT(1001, pane.get(), normal, TTipoEnvio::TeCFE);
    // A refused send has an empty situacao and gives its reason in descricaoRetorno, which is how
    // a caller tells it from an answer of the SAT.
    EXPECT_EQ(outra.situacao, QString());
    EXPECT_EQ(outra.descricaoRetorno,
              QStringLiteral("O cupom 1001 não está em digitação: já foi enviado ou está sendo enviado."));
    EXPECT_TRUE(Linhas().contains(QStringLiteral("!      ") + outra.descricaoRetorno));
    EXPECT_EQ(Posts(servidor, kEnvia).size(), 1);
}

TEST_F(OperacoesCFeTest, SendErrorStaysInTheOutcomeAndTheResendFindsTheIssuedCoupon)
{
    ManagerEmProcesso manager(kCookieSat, kRegrasSat);
    // Fixes the server's reply to the send as an error, so the test can follow how that text
    // travels into the outcome and the pane.
    manager.Responde(QStringLiteral("POST"), kEnvia, QString(), "000124||06099|Erro desconhecido.|");
    OperacoesCFe op(TTipoConexao::tcDBE, manager.Transporte());
    const edoc_kit::TRetornoManager r = op.EnviarCFeSAT(1001, pane.get(), normal, TTipoEnvio::TeCFE);
    EXPECT_EQ(r.situacao, QString());
    EXPECT_TRUE(r.descricaoRetorno.endsWith(QStringLiteral("Problema ao Enviar CFe ao SAT: 000124||06099|Erro desconhecido.|")))
        << r.descricaoRetorno.toStdString();
    EXPECT_TRUE(Linhas().contains(QStringLiteral("!      Ocorreu um erro ao enviar o CF-e ao SAT. Segue abaixo o erro retornado.")))
        << Linhas().join(u'\n').toStdString();
    // After an error the coupon stays in processing and does not return to typing, because the SAT
    // may have issued it all the same. The resend just below finds exactly that.
    EXPECT_EQ(Situacao(1001), QStringLiteral("P"));

    // The stand-in shows coupon 1001 issued: the resend takes its state and sends nothing.
    pane->clear();
    EXPECT_TRUE(op.ReenviarCFe(1001, pane.get(), normal, QStringLiteral("ANA"), TTipoEnvio::TeCFE));
    EXPECT_EQ(Situacao(1001), QStringLiteral("A"));
    // The one post is the failed send from above; the resend only asked for the coupon's state.
    EXPECT_EQ(manager.Caminhos().filter(kEnvia).size(), 1);
    EXPECT_EQ(Linhas(), (QStringList{"   Atualização realizada!", "   Autorizado o uso da CFe pelo SAT."}));
}

TEST_F(OperacoesCFeTest, ResendOfAnUnknownCouponSendsItAndOfACancelledOneReturnsTrue)
{
    ServidorManagerTeste servidor(kCookieSat, false, kRegrasSat);
    DefinePortaSat(servidor.port());
    // Puts the coupon in the state an interrupted send leaves behind. The server does not know it,
    // so the resend has to issue it.
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_PDV.CUPOM SET SITUACAO = 'P' WHERE ID_CUPOM = 1006"));
    OperacoesCFe op;
    EXPECT_TRUE(op.ReenviarCFe(1006, pane.get(), normal, QStringLiteral("ANA"), TTipoEnvio::TeCFE));
    EXPECT_EQ(Situacao(1006), QStringLiteral("A"));
    EXPECT_EQ(Posts(servidor, kEnvia).size(), 1);

    // The server reports this coupon as cancelled. The resend copies that state, counts it as
    // success and posts nothing, so the total stays at 1.
    EXPECT_TRUE(op.ReenviarCFe(1004, pane.get(), normal, QStringLiteral("ANA"), TTipoEnvio::TeCFE));
    EXPECT_EQ(Situacao(1004), QStringLiteral("C"));
    EXPECT_EQ(Posts(servidor, kEnvia).size(), 1);
}

TEST_F(OperacoesCFeTest, TwoSendsAtOnceIssueTheCouponOnce)
{
    ServidorManagerTeste servidor(kCookieSat, false, kRegrasSat);
    DefinePortaSat(servidor.port());
    // Both children are started before either is waited for, so their sends can overlap.
    auto a = Filho(1001, "envia"), b = Filho(1001, "envia");
    for (QProcess* p : {a.get(), b.get()}) {
        ASSERT_TRUE(p->waitForFinished(120000));
        // The child that loses the coupon also exits with 0, because a refusal is an ordinary
        // outcome. The single post below is what shows that only one got through.
        EXPECT_EQ(p->exitCode(), 0) << p->readAll().toStdString();
    }
    EXPECT_EQ(Posts(servidor, kEnvia).size(), 1);
    EXPECT_EQ(Situacao(1001), QStringLiteral("A"));
}

TEST_F(OperacoesCFeTest, SendKilledAfterItsClaimIsSentOnceByTheResend)
{
    ServidorManagerTeste servidor(kCookieSat, false, kRegrasSat);
    DefinePortaSat(servidor.port());
    // The pause point lies after the claim and before the request, the moment at which a crash
    // leaves the least certainty.
    auto p = Filho(1006, "envia", QStringLiteral("cfe-envio-reivindicado"));
    QByteArray saida;
    // The output is gathered across reads because the marker may arrive in pieces. A wait of 60
    // seconds without output, or a child that ends early, fails the test.
    while (!saida.contains("PAUSA cfe-envio-reivindicado")) {
        ASSERT_TRUE(p->waitForReadyRead(60000)) << saida.toStdString();
        saida += p->readAll();
    }
    // A killed process cleans nothing up, so what remains is what it had committed: the status "P"
    // and no request at the server.
    p->kill();
    p->waitForFinished();
    EXPECT_EQ(Situacao(1006), QStringLiteral("P"));
    EXPECT_TRUE(Posts(servidor, kEnvia).isEmpty());

    OperacoesCFe op;
    // A plain send must leave a claimed coupon alone, since it cannot tell a dead claim from one
    // still at work. Only the resend, which asks the server first, may take it up.
    EXPECT_EQ(op.EnviarCFeSAT(1006, pane.get(), normal, TTipoEnvio::TeCFE).situacao, QString()) << "a claimed coupon";
    EXPECT_TRUE(Posts(servidor, kEnvia).isEmpty());
    EXPECT_TRUE(op.ReenviarCFe(1006, pane.get(), normal, QStringLiteral("ANA"), TTipoEnvio::TeCFE));
    EXPECT_EQ(Posts(servidor, kEnvia).size(), 1);
    EXPECT_EQ(Situacao(1006), QStringLiteral("A"));
}

TEST_F(OperacoesCFeTest, CancellationIsCommittedOnTheSatsWord)
{
    ServidorManagerTeste servidor(kCookieSat, false, kRegrasSat);
    DefinePortaSat(servidor.port());
    OperacoesCFe op;
    op.CancelarCFe(1004, kChaveSat, QStringLiteral("Cliente desistiu"), pane.get(), QStringLiteral("ANA"), TTipoEnvio::TeCFE);
    // The form body carries the key after an encoded equals sign, %3D, and there is one such
    // request.
    EXPECT_EQ(Posts(servidor, kCancela), QStringList{QStringLiteral("chavenota%3D") + kChaveSat});
    // The date varies from run to run, so NVL2 reduces it to the word 'data' when it is filled.
    EXPECT_EQ(ValorEmOutraConexao(QStringLiteral("SELECT SITUACAO || '|' || CANCELAMENTO_MOTIVO || '|' || CANCELAMENTO_USER "
                                                 "|| '|' || SITUACAO_WS_OFFLINE || '|' || NVL2(CANCELAMENTO_DATA, 'data', '-') "
                                                 "FROM TORKA_PDV.CUPOM WHERE ID_CUPOM = 1004")),
              QStringLiteral("C|Cliente desistiu|ANA|P|data"));
    EXPECT_EQ(Linhas(), (QStringList{"   ----------------------------------------", "   Cancelando CFe...",
                                     "+      Evento Registrado e Vinculado a CFe!",
                                     "   ----------------------------------------"}));
}

TEST_F(OperacoesCFeTest, RefusedOrFailedCancellationIsRolledBack)
{
    ManagerEmProcesso manager(kCookieSat, kRegrasSat);
    // The server refuses this cancellation with a stored answer, so status and reason must both
    // return to what they were: 'A' and an empty reason, read as "A-".
    manager.Responde(QStringLiteral("POST"), kCancela, QString(),
                     testing::LeDadoManager(QStringLiteral("sat/cancela_07002.txt")));
    OperacoesCFe op(TTipoConexao::tcDBE, manager.Transporte());
    op.CancelarCFe(1004, kChaveSat, QStringLiteral("Cliente desistiu"), pane.get(), QStringLiteral("ANA"), TTipoEnvio::TeCFE);
    EXPECT_EQ(ValorEmOutraConexao(QStringLiteral("SELECT SITUACAO || NVL(CANCELAMENTO_MOTIVO, '-') FROM TORKA_PDV.CUPOM "
                                                 "WHERE ID_CUPOM = 1004")),
              QStringLiteral("A-"));
    EXPECT_TRUE(pane->toPlainText().contains(QStringLiteral("Problema ao Cancelar CFe pelo SAT.")));
    EXPECT_TRUE(pane->toPlainText().contains(QStringLiteral("07002: |Cupom inválido.|")));

    // After the cash closing: the error box, a silent abort, nothing sent.
    ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_PDV.FECHAMENTO (ID_FECHAMENTO, SEQUENCIAL_PDV, DATA_FECHAMENTO) "
                                   "VALUES (1, 10, DATE '2026-12-19')"));
    // The expected box is registered before the call because the call itself opens it.
    dialogs.ExpectMessage(QStringLiteral("Ocorreu um erro durante o cancelamento do Cupom! Fechamento de caixa já realizado."));
    pane->clear();
    EXPECT_THROW(op.CancelarCFe(1004, kChaveSat, QString(), pane.get(), QStringLiteral("ANA"), TTipoEnvio::TeCFE), EAbort);
    // The closing rule of the log is written even though the call ends in an exception, so the
    // pane does not stop in the middle of a block.
    EXPECT_EQ(Linhas().last(), QStringLiteral("   ----------------------------------------"));
    EXPECT_TRUE(Linhas().contains(QStringLiteral("!      Fechamento de caixa já realizado.")));
    EXPECT_EQ(Situacao(1004), QStringLiteral("A"));
    // Still the one request of the refused cancellation; the cash closing was noticed before
    // anything was sent.
    EXPECT_EQ(manager.Caminhos().filter(kCancela).size(), 1);

    // A coupon that is not authorised is only warned about.
    dialogs.ExpectMessage(QStringLiteral("Atenção! Somente é permitido cancelar um CFe-SAT na situação \"Autorizada\"!"));
    // Coupon 1001 is still in typing. Here the call returns normally after its warning, unlike the
    // EAbort after a cash closing.
    op.CancelarCFe(1001, kChaveSat, QString(), pane.get(), QStringLiteral("ANA"), TTipoEnvio::TeCFE);
    EXPECT_EQ(manager.Caminhos().filter(kCancela).size(), 1);
}

TEST_F(OperacoesCFeTest, TwoCancellationsAtOnceCancelOnce)
{
    ServidorManagerTeste servidor(kCookieSat, false, kRegrasSat);
    DefinePortaSat(servidor.port());
    // Both children try to cancel the same authorised coupon; one request and the status "C" show
    // that the second found nothing left to do.
    auto a = Filho(1004, "cancela"), b = Filho(1004, "cancela");
    for (QProcess* p : {a.get(), b.get()}) {
        ASSERT_TRUE(p->waitForFinished(120000));
        EXPECT_EQ(p->exitCode(), 0) << p->readAll().toStdString();
    }
    EXPECT_EQ(Posts(servidor, kCancela).size(), 1);
    EXPECT_EQ(Situacao(1004), QStringLiteral("C"));
}

// The child's dialogs: each one written to the output and answered with OK.
class DialogosDoFilho : public ui::DialogService {
public:
    ui::DialogAnswer Execute(const ui::DialogCall& call) override
    {
        // Writing to stderr brings the text into the parent's failure message. The default answer
        // returned next lets the child go on without a user.
        std::fprintf(stderr, "DIALOGO %s\n", qPrintable(call.text));
        return {};
    }
};

// The other half of Filho: sets up a session of its own on the parent's database file and runs one
// send or cancellation.
TEST(OperacoesCFeFilho, OperaOCupomDoAmbiente)
{
    const QString base = qEnvironmentVariable("TORKA_TESTE_CFE_BASE");
    // In an ordinary run of the whole program this variable is missing, so the case skips itself
    // and touches no coupon.
    if (base.isEmpty())
        GTEST_SKIP() << "only as a child of the CF-e tests";
    system::DefineArquivoChaveSegredos(qEnvironmentVariable("TORKA_TESTE_CFE_CHAVES"));
    auto session = db::EngineSession::open(base);
    db::oracle::OracleDialect::stateOf(*session)->user = "ANA";
    db::Database database(QStringLiteral("Data_Base"));
    database.SetHandle(session);
    RegistraFuncoesSql();
    OperacoesCFe op;
    const QString pausa = qEnvironmentVariable("TORKA_TESTE_CFE_PAUSA");
    // Stops only at the point named by the parent. The marker is flushed before the wait, and 600
    // rounds of 100 ms hold the child for about 60 seconds, time enough for the parent to kill it.
    op.pontoDeTeste = [&pausa](const char* ponto) {
        if (pausa != QLatin1String(ponto))
            return;
        std::fprintf(stderr, "PAUSA %s\n", ponto);
        std::fflush(stderr);
        for (int i = 0; i < 600; ++i)
            ::usleep(100000);
    };
    const double cupom = qEnvironmentVariable("TORKA_TESTE_CFE_CUPOM").toDouble();
    if (qEnvironmentVariable("TORKA_TESTE_CFE_OPERACAO") == QLatin1String("cancela")) {
        DialogosDoFilho dialogos;
        ui::DialogServiceScope escopo(dialogos);
        // A cancellation that finds the coupon taken may end in EAbort. That is a normal end here,
        // so it is caught and the exit code stays 0.
        try {
            op.CancelarCFe(cupom, kChaveSat, QStringLiteral("Cliente desistiu"), nullptr, QStringLiteral("ANA"),
                           TTipoEnvio::TeCFE);
        } catch (const EAbort&) {
        }
        return;
    }
    // There is no pane in the child, so the outcome is printed below for the parent to show if the
    // exit code is wrong.
    const edoc_kit::TRetornoManager r = op.EnviarCFeSAT(cupom, nullptr, TFormaEmissao(), TTipoEnvio::TeCFE);
    std::fprintf(stderr, "%s\n", qPrintable(r.situacao + QLatin1Char('|') + r.descricaoRetorno));
}

} // namespace
} // namespace torka::edoc::sat
