// The kit manager's undo of a load's invoicing, as a table: the re-delivery question, a closed
// "Conta e Ordem" remittance refusing before anything is written, a failure on the second of
// three orders, a re-delivery keeping its retained ICMS-ST control, and the invoicing webhook
// refusing; with the buttons the kit gives back after each.
#include "../EdocFixture.h"

#include "edoc/kit/expedicao/DesfazerFaturamentoKit.h"
#include "platform/db/MemoryDataset.h"

#include <QFileInfo>
#include <QProcess>
#include <cstdio>
#include <unistd.h>

namespace torka::edoc::testing {
namespace {

class DesfazerFaturamentoKitTeste : public EdocTest {
public:
    // One order as the screen would show it. marcado also decides whether the order is in the
    // selection, and remessaFechada fills the fields of a closed remittance.
    struct Pedido {
        int pedido;
        bool marcado, reentrega, remessaFechada;
    };

protected:
    void SetUp() override
    {
        EdocTest::SetUp();
        // Puts the four notes in typing, the four orders in "F" and one retained ICMS-ST control
        // on each note. With nothing undone, Estado() therefore reads "FFFF|4|4".
        ExecutaComoDono({
            "UPDATE TORKA_NFE.NOTA_FISCAL SET SITUACAO = 'D' WHERE ID_NOTA_FISCAL IN (7003, 7004, 7005, 7006)",
            "INSERT INTO TORKA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, SITUACAO, SEQUENCIAL_ROMANEIO) VALUES (3, 'F', 500)",
            "INSERT INTO TORKA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, SITUACAO, SEQUENCIAL_ROMANEIO) VALUES (4, 'F', 500)",
            "INSERT INTO TORKA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, SITUACAO, SEQUENCIAL_ROMANEIO) VALUES (5, 'F', 500)",
            "INSERT INTO TORKA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, SITUACAO, SEQUENCIAL_ROMANEIO) VALUES (6, 'F', 500)",
            "INSERT INTO TORKA_VEN.CONTROLE_ICMSST_RETIDO (ID_CONTROLE_ICMSST_RETIDO, SEQUENCIAL_NOTA_SAIDA) VALUES (1, 7003)",
            "INSERT INTO TORKA_VEN.CONTROLE_ICMSST_RETIDO (ID_CONTROLE_ICMSST_RETIDO, SEQUENCIAL_NOTA_SAIDA) VALUES (2, 7004)",
            "INSERT INTO TORKA_VEN.CONTROLE_ICMSST_RETIDO (ID_CONTROLE_ICMSST_RETIDO, SEQUENCIAL_NOTA_SAIDA) VALUES (3, 7005)",
            "INSERT INTO TORKA_VEN.CONTROLE_ICMSST_RETIDO (ID_CONTROLE_ICMSST_RETIDO, SEQUENCIAL_NOTA_SAIDA) VALUES (4, 7006)",
        });
        // The load and the selection get the same columns, so one loop can fill both. They must be
        // open before rows are appended.
        for (db::MemoryDataset* d : {&romaneio, &selecao}) {
            d->AddField(QStringLiteral("sel"), db::FieldType::Integer);
            d->AddField(QStringLiteral("Sequencial_romaneio"), db::FieldType::Float);
            d->AddField(QStringLiteral("sequencial_pedido"), db::FieldType::Float);
            d->AddField(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"), db::FieldType::Float);
            d->AddField(QStringLiteral("ID_NOTA_FISCAL"), db::FieldType::Float);
            d->AddField(QStringLiteral("situacao"), db::FieldType::String, 1);
            d->AddField(QStringLiteral("REENTREGA"), db::FieldType::String, 3);
            d->AddField(QStringLiteral("QTDE_REENTREGA"), db::FieldType::Float);
            d->AddField(QStringLiteral("exigir_chave_adiquirente_roman"), db::FieldType::Integer);
            d->AddField(QStringLiteral("data_fechamento_remessa"), db::FieldType::String, 10);
            d->AddField(QStringLiteral("nota_remessa_referenciada"), db::FieldType::Float);
            d->Open();
        }
        // The bindings hold pointers to this fixture's members, so an undo built from them must
        // not outlive the test.
        ligacoes.Q_Romaneio = &romaneio;
        ligacoes.selecionarNFe = [this]() -> db::Dataset* { return &selecao; };
        // Writes the two flags as digits, so "00" is both off, "10" only the first on and "11"
        // both on.
        ligacoes.habilitarBotoes = [this](bool a, bool b) { botoes << QStringLiteral("%1%2").arg(a).arg(b); };
        ligacoes.avisa = [this](const QString& a) { avisos << a; };
        // Throws before it records, so restauradas lists only the notes whose restore ended. The
        // default of 0 matches no note. It touches no table: the control rows that disappear are
        // removed by the undo itself.
        ligacoes.restaurarIcmsStRetido = [this](double nota, db::Dataset&) {
            if (nota == falhaNaNota)
                throw std::runtime_error("falha na restauração");
            restauradas << nota;
        };
        // Records the call before refusing it, so a refused call is in the list as well.
        ligacoes.webhookFaturamento = [this](const QString& romaneio, const QString& evento) {
            webhooks << romaneio + QLatin1Char('/') + evento;
            if (webhookRecusa)
                throw std::runtime_error("Erro ao comunicar com o WebHooks");
        };
    }
    // Puts each order in the load and only the ticked ones in the selection as well. The
    // difference between the two is what shows a re-delivery left unticked.
    void Carrega(const std::vector<Pedido>& pedidos, int qtdeReentrega)
    {
        for (const Pedido& p : pedidos)
            for (db::MemoryDataset* d : {&romaneio, &selecao}) {
                if (d == &selecao && !p.marcado)
                    continue;
                d->Append();
                d->FieldByName(QStringLiteral("sel")).SetValue(p.marcado ? 1 : 0);
                d->FieldByName(QStringLiteral("Sequencial_romaneio")).SetValue(500.0);
                d->FieldByName(QStringLiteral("sequencial_pedido")).SetValue(double(p.pedido));
                // Order 4 gives note 7004, in both this column and the next, to match the rows
                // written in SetUp.
                d->FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA")).SetValue(7000.0 + p.pedido);
                d->FieldByName(QStringLiteral("ID_NOTA_FISCAL")).SetValue(7000.0 + p.pedido);
                d->FieldByName(QStringLiteral("situacao")).SetValue(QStringLiteral("D"));
                d->FieldByName(QStringLiteral("REENTREGA")).SetValue(p.reentrega ? QStringLiteral("Sim") : QStringLiteral("Não"));
                // The number of re-deliveries is repeated on each row, ticked or not, because it
                // belongs to the load and not to the order.
                d->FieldByName(QStringLiteral("QTDE_REENTREGA")).SetValue(double(qtdeReentrega));
                d->FieldByName(QStringLiteral("exigir_chave_adiquirente_roman")).SetValue(p.remessaFechada ? 1 : 0);
                // The date and the remittance note stay null for the other orders.
                if (p.remessaFechada) {
                    d->FieldByName(QStringLiteral("data_fechamento_remessa")).SetValue(QStringLiteral("10/10/2026"));
                    d->FieldByName(QStringLiteral("nota_remessa_referenciada")).SetValue(91.0);
                }
                d->Post();
            }
    }
    // The orders' states (3 to 6) and the notes 7003..7006 with their controls.
    QString Estado()
    {
        // The query does not go through the fixture's database member, so it also works after a
        // test has released that connection.
        return ValorEmOutraConexao(QStringLiteral(
            "SELECT (SELECT SITUACAO FROM TORKA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 3) || "
            "(SELECT SITUACAO FROM TORKA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 4) || "
            "(SELECT SITUACAO FROM TORKA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 5) || "
            "(SELECT SITUACAO FROM TORKA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 6) || '|' || "
            "(SELECT COUNT(*) FROM TORKA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA BETWEEN 7003 AND 7006) || '|' || "
            "(SELECT COUNT(*) FROM TORKA_VEN.CONTROLE_ICMSST_RETIDO) FROM DUAL"));
    }
    db::MemoryDataset romaneio, selecao;
    expedicao::LigacoesDesfazerKit ligacoes;
    QStringList botoes, avisos, webhooks;
    QList<double> restauradas;
    double falhaNaNota = 0;
    bool webhookRecusa = false;
};

const QString kPergunta = QStringLiteral("Deseja desfazer o faturamento da(s) nota(s) selecionada(s)?");
const QString kReentrega = QStringLiteral("Atenção! Este Romaneio possui pedidos de Reentrega que não foram selecionados. Deseja continuar?");

// One row of the table. The values are given by position, and three booleans stand side by side:
// the webhook refusing, the re-delivery question being asked, and the undo ending in an exception.
struct CasoDesfazer {
    const char* nome;
    std::vector<DesfazerFaturamentoKitTeste::Pedido> pedidos;
    int qtdeReentrega;
    double falhaNaNota;
    bool webhookRecusa, perguntaReentrega, falha;
    const char* estado;
    // The notes restored, in order. This list is kept in memory, so a rollback in the database
    // does not shorten it.
    QList<double> restauradas;
    QStringList botoes;
};

// googletest finds this by the type of its argument and prints the case's name on a failure
// instead of the bytes of the struct.
void PrintTo(const CasoDesfazer& c, std::ostream* os) { *os << c.nome; }

// The buttons tell how each run ended: "00" while it works, then "10" after success or "11" after
// a failure. The unticked re-delivery has none, because the answer No comes before they are
// switched off. In the webhook's case 7004 was restored, yet the state is back to "FFFF|4|4", so
// the refusal comes inside the order's transaction and undoes it.
const CasoDesfazer kCasos[] = {
    // One of two re-deliveries marked: asked, and No ends it.
    {"reentrega_nao_marcada", {{3, true, true, false}, {4, false, true, false}}, 2, 0, false, true, false, "FFFF|4|4", {}, {}},
    // The re-delivery keeps its control; the normal order's is restored and removed (both notes in
    // typing leave with their orders).
    {"reentrega", {{3, true, true, false}, {4, true, false, false}}, 1, 0, false, false, false, "AAFF|2|3", {7004},
     {QStringLiteral("00"), QStringLiteral("10")}},
    // A closed remittance refuses its order before anything is written.
    {"remessa_fechada", {{4, true, false, true}, {5, true, false, false}}, 0, 0, false, false, true, "FFFF|4|4", {},
     {QStringLiteral("00"), QStringLiteral("11")}},
    // The second of three fails: the first stays undone, the second is rolled back, the third untouched.
    {"falha_no_segundo", {{4, true, false, false}, {5, true, false, false}, {6, true, false, false}}, 0, 7005, false, false, true,
     "FAFF|3|3", {7004}, {QStringLiteral("00"), QStringLiteral("11")}},
    // The webhook refuses: the order stays invoiced.
    {"webhook_recusa", {{4, true, false, false}}, 0, 0, true, false, true, "FFFF|4|4", {7004}, {QStringLiteral("00"), QStringLiteral("11")}},
};

class DesfazerFaturamentoKitTabela : public DesfazerFaturamentoKitTeste, public ::testing::WithParamInterface<CasoDesfazer> {};

TEST_P(DesfazerFaturamentoKitTabela, Undo)
{
    const CasoDesfazer& c = GetParam();
    Carrega(c.pedidos, c.qtdeReentrega);
    falhaNaNota = c.falhaNaNota;
    webhookRecusa = c.webhookRecusa;
    dialogs.ExpectMessage(kPergunta, ui::mrYes);
    // The first question is asked in each case. After it comes either the re-delivery question,
    // answered No, or the final message on success. A failing run expects no further dialog, since
    // its error reaches the caller as an exception.
    if (c.perguntaReentrega)
        dialogs.ExpectMessage(kReentrega, ui::mrNo);
    else if (!c.falha)
        dialogs.ExpectMessage(QStringLiteral("Processamento Concluído!"));
    faturamento::DesfazerFaturamento d = expedicao::desfazerFaturamentoKit(ligacoes);
    bool falhou = false;
    try {
        d.btnDesfazerClick();
    } catch (const std::exception&) {
        falhou = true;
    }
    EXPECT_EQ(falhou, c.falha);
    EXPECT_EQ(Estado(), QString::fromLatin1(c.estado));
    EXPECT_EQ(restauradas, c.restauradas);
    EXPECT_EQ(botoes, c.botoes);
    // Checked after success and failure alike: no path may leave a transaction open behind it.
    EXPECT_FALSE(database->InTransaction());
    EXPECT_TRUE(dialogs.Failures().isEmpty()) << dialogs.Failures().join('\n').toStdString();
    // Only the closed remittance warns through this binding; the other failures arrive as the
    // exception alone.
    EXPECT_EQ(avisos.size(), QString::fromLatin1(c.nome) == u"remessa_fechada" ? 1 : 0);
}

// The case's name becomes part of the test's name, so it must be unique and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Casos, DesfazerFaturamentoKitTabela, ::testing::ValuesIn(kCasos),
                         [](const ::testing::TestParamInfo<CasoDesfazer>& i) { return std::string(i.param.nome); });

TEST_F(DesfazerFaturamentoKitTeste, TheRemittanceRuleAndItsWarning)
{
    // Two rows, the first with a closed remittance and the second without.
    Carrega({{4, true, false, true}, {5, true, false, false}}, 0);
    // The rule looks at the current row only. After loading, the cursor is on the last row added,
    // so it has to go back to the first one.
    romaneio.First();
    EXPECT_TRUE(expedicao::remessaContaOrdemFechada(romaneio));
    romaneio.Next();
    EXPECT_FALSE(expedicao::remessaContaOrdemFechada(romaneio));
    EXPECT_EQ(expedicao::avisoRemessaContaOrdemFechada(),
              QStringLiteral("Atenção! Este Romaneio possui Remessa por Conta e Ordem fechada.\rÉ necessário \"desfazer o fechamento\" da Remessa "
                             "por Conta e Ordem desse romaneio para cancelar o faturamento."));
}

// A run killed inside its first order's transaction leaves nothing half-done; the next run
// undoes both orders and tells the webhook once.
TEST_F(DesfazerFaturamentoKitTeste, ARunKilledHalfWayLeavesNothingHalfDone)
{
    // Releases the parent's own connection before the children open the same file.
    database.reset();  // the workstations are the children
    // Starts this same test program again, limited to the child test, and passes the database file
    // and the pausing point through the environment. A separate process is needed because the test
    // has to kill it.
    const auto filho = [this](const QString& pausa) {
        auto p = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Under sharding the child would inherit these variables, and its single test could fall
        // to another shard and not run at all.
        env.remove(QStringLiteral("GTEST_TOTAL_SHARDS"));
        env.remove(QStringLiteral("GTEST_SHARD_INDEX"));
        env.insert(QStringLiteral("TORKA_TESTE_DESFAZER_KIT_BASE"), path);
        env.insert(QStringLiteral("TORKA_TESTE_DESFAZER_KIT_PAUSA"), pausa);
        p->setProcessEnvironment(env);
        // Joins the error output to the normal one, so the failure messages below show all that
        // the child wrote.
        p->setProcessChannelMode(QProcess::MergedChannels);
        // The link leads to the running program itself, so the child starts from any working
        // directory.
        p->start(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget(),
                 {QStringLiteral("--gtest_filter=DesfazerKitFilho.DesfazOsPedidosDoAmbiente")});
        return p;
    };
    auto morto = filho(QStringLiteral("pedido-tomado"));
    QByteArray saida;
    // Output may arrive in pieces, so it is gathered until the whole word is there. A child that
    // ends or stays silent for 60 seconds without pausing fails the test here instead of hanging
    // it.
    while (!saida.contains("PAUSA")) {
        ASSERT_TRUE(morto->waitForReadyRead(60000)) << saida.toStdString();
        saida += morto->readAll();
    }
    // The kill gives the child no chance to roll back or close anything, so what is left on file
    // is what the database itself recovers.
    morto->kill();
    // The process must be gone before the state is read, or it could still be holding the file.
    morto->waitForFinished();
    EXPECT_EQ(Estado(), QStringLiteral("FFFF|4|4"));
    // An empty pausing point matches none, so this run goes through to the end.
    auto inteiro = filho(QString());
    ASSERT_TRUE(inteiro->waitForFinished(120000));
    const QString texto = QString::fromUtf8(inteiro->readAll());
    EXPECT_EQ(inteiro->exitCode(), 0) << texto.toStdString();
    // Two orders are undone but the webhook hears of the load once. Only the second child's output
    // is counted here.
    EXPECT_EQ(texto.count(QStringLiteral("POST 500/D")), 1) << texto.toStdString();
    // Orders 4 and 5 are undone, and with each went its note and its control, so two of four
    // remain of both.
    EXPECT_EQ(Estado(), QStringLiteral("FAAF|2|2"));
}

// Takes the scripted dialogs from ScreenTest and opens its own session on the parent's file, so
// that it works on the data the parent prepared.
class DesfazerKitFilho : public ui::testing::ScreenTest {};

// The child of the test above: orders 4 and 5 of load 500 undone on the file of
// TORKA_TESTE_DESFAZER_KIT_BASE, stopping at TORKA_TESTE_DESFAZER_KIT_PAUSA.
TEST_F(DesfazerKitFilho, DesfazOsPedidosDoAmbiente)
{
    // The variable is set only by the parent, so in an ordinary run of the whole program this test
    // skips itself.
    const QString base = qEnvironmentVariable("TORKA_TESTE_DESFAZER_KIT_BASE");
    if (base.isEmpty())
        GTEST_SKIP() << "only as a child of the undo tests";
    auto session = db::EngineSession::open(base);
    // No login takes place here, so the user is written straight into the session's state before
    // the database object receives it.
    db::oracle::OracleDialect::stateOf(*session)->user = "ANA";
    db::Database database(QStringLiteral("Data_Base"));
    database.SetHandle(session);
    RegistraFuncoesSql();
    db::MemoryDataset romaneio, selecao;
    // Fewer columns than the parent's fixture has: the note's id, the number of re-deliveries and
    // the remittance fields are missing, and the undo has to work without them.
    for (db::MemoryDataset* d : {&romaneio, &selecao}) {
        d->AddField(QStringLiteral("sel"), db::FieldType::Integer);
        d->AddField(QStringLiteral("Sequencial_romaneio"), db::FieldType::Float);
        d->AddField(QStringLiteral("sequencial_pedido"), db::FieldType::Float);
        d->AddField(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"), db::FieldType::Float);
        d->AddField(QStringLiteral("situacao"), db::FieldType::String, 1);
        d->AddField(QStringLiteral("REENTREGA"), db::FieldType::String, 3);
        d->Open();
        // Both orders are ticked and neither is a re-delivery, so the re-delivery question does
        // not come up.
        for (int pedido : {4, 5}) {
            d->Append();
            d->FieldByName(QStringLiteral("sel")).SetValue(1);
            d->FieldByName(QStringLiteral("Sequencial_romaneio")).SetValue(500.0);
            d->FieldByName(QStringLiteral("sequencial_pedido")).SetValue(double(pedido));
            d->FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA")).SetValue(7000.0 + pedido);
            d->FieldByName(QStringLiteral("situacao")).SetValue(QStringLiteral("D"));
            d->FieldByName(QStringLiteral("REENTREGA")).SetValue(QStringLiteral("Não"));
            d->Post();
        }
    }
    // The button and warning bindings are left unset, and a successful undo must run without them.
    expedicao::LigacoesDesfazerKit l;
    l.Q_Romaneio = &romaneio;
    l.selecionarNFe = [&selecao]() -> db::Dataset* { return &selecao; };
    l.restaurarIcmsStRetido = [](double, db::Dataset&) {};
    // The parent counts these lines, as the child's output is all it can see of the call.
    l.webhookFaturamento = [](const QString& romaneio, const QString& evento) {
        std::printf("POST %s/%s\n", qPrintable(romaneio), qPrintable(evento));
        std::fflush(stdout);
    };
    faturamento::DesfazerFaturamento d = expedicao::desfazerFaturamentoKit(l);
    const QString pausa = qEnvironmentVariable("TORKA_TESTE_DESFAZER_KIT_PAUSA");
    // The undo calls this hook with the name of the point it has reached, and only the point asked
    // for by the parent stops it.
    d.pontoDeTeste = [&pausa](const char* ponto) {
        if (pausa != QLatin1String(ponto))
            return;
        std::printf("PAUSA %s\n", ponto);
        // Output to a pipe is buffered. Without the flush the word would stay in this process
        // while the parent waits for it.
        std::fflush(stdout);
        // 600 waits of 100,000 microseconds make about 60 seconds, long enough for the parent to
        // kill it. The limit keeps a child without a parent from staying for ever.
        for (int i = 0; i < 600; ++i)
            ::usleep(100000);
    };
    // The dialogs are expected in this order. The paused child is killed before the second one.
    dialogs.ExpectMessage(kPergunta, ui::mrYes);
    dialogs.ExpectMessage(QStringLiteral("Processamento Concluído!"));
    d.btnDesfazerClick();
}

} // namespace
} // namespace torka::edoc::testing
