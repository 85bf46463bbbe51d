// Taking a load's invoicing back: the selection rule, a re-delivery and a normal order undone
// with the reclassification posted once for the load, and a refusal of the webhook or a missing
// routine keeping the order invoiced.
#include "../EdocFixture.h"
#include "../ManagerEmProcesso.h"

#include "edoc/server/U_eDoc.h"
#include "edoc/server/faturamento/DesfazerFaturamento.h"
#include "edoc/server/faturamento/DesfazerFaturamentoManager.h"
#include "platform/ui/Controls.h"
#include "ui_U_eDoc.h"

#include <QFileInfo>
#include <QProcess>
#include <cstdio>
#include <unistd.h>
#include "platform/db/EngineSession.h"
#include "platform/db/MemoryDataset.h"
#include "platform/db/dialect/OracleDialect.h"

namespace torka::edoc::testing {
namespace {

using faturamento::DesfazerFaturamento;
using faturamento::PaginaDesfazer;

// The romaneio list's columns the undo reads (the manager's list and its selection alike).
void ListaRomaneio(db::MemoryDataset& d)
{
    d.AddField(QStringLiteral("sel"), db::FieldType::Integer);
    d.AddField(QStringLiteral("Sequencial_romaneio"), db::FieldType::Float);
    d.AddField(QStringLiteral("sequencial_pedido"), db::FieldType::Float);
    d.AddField(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"), db::FieldType::Float);
    d.AddField(QStringLiteral("ID_NOTA_FISCAL"), db::FieldType::Float);
    d.AddField(QStringLiteral("situacao"), db::FieldType::String, 1);
    d.AddField(QStringLiteral("REENTREGA"), db::FieldType::String, 3);
    d.AddField(QStringLiteral("QTDE_REENTREGA"), db::FieldType::Float);
    d.Open();
}

// An order of load 500 in the list and, when marked, in the selection.
void AcrescentaPedido(db::MemoryDataset& romaneio, db::MemoryDataset& selecao, int pedido, bool marcado, const char* situacao,
                      bool reentrega, int qtdeReentrega)
{
    for (auto* d : {&romaneio, &selecao}) {
        if (d == &selecao && !marcado)
            continue;
        d->Append();
        d->FieldByName(QStringLiteral("sel")).SetValue(marcado ? 1 : 0);
        d->FieldByName(QStringLiteral("Sequencial_romaneio")).SetValue(500.0);
        d->FieldByName(QStringLiteral("sequencial_pedido")).SetValue(double(pedido));
        d->FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA")).SetValue(7000.0 + pedido);
        d->FieldByName(QStringLiteral("ID_NOTA_FISCAL")).SetValue(7000.0 + pedido);
        d->FieldByName(QStringLiteral("situacao")).SetValue(QString::fromLatin1(situacao));
        d->FieldByName(QStringLiteral("REENTREGA")).SetValue(reentrega ? QStringLiteral("Sim") : QStringLiteral("Não"));
        d->FieldByName(QStringLiteral("QTDE_REENTREGA")).SetValue(double(qtdeReentrega));
        d->Post();
    }
    romaneio.First();
}

class DesfazerTeste : public EdocTest {
protected:
    void SetUp() override
    {
        EdocTest::SetUp();
        ExecutaComoDono({
                 "UPDATE TORKA_NFE.NOTA_FISCAL SET SITUACAO = 'D' WHERE ID_NOTA_FISCAL IN (7004, 7005)",
                 "INSERT INTO TORKA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, SITUACAO, SEQUENCIAL_ROMANEIO) VALUES (3, 'F', 500)",
                 "INSERT INTO TORKA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, SITUACAO, SEQUENCIAL_ROMANEIO) VALUES (4, 'F', 500)",
                 "INSERT INTO TORKA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, SITUACAO, SEQUENCIAL_ROMANEIO) VALUES (5, 'F', 500)",
                 // Order 4 carries a stock reclassification: a batch out of a product current account.
                 "INSERT INTO TORKA_FIS.TIPO_ITEM_EFD (ID_TIPO_ITEM_EFD, CODIGO) VALUES (1, '04')",
                 "INSERT INTO TORKA_MAT.MATERIAL (CODIGO_MATERIAL, ID_TIPO_ITEM_EFD) VALUES (70, 1)",
                 "INSERT INTO TORKA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_MATERIAL) VALUES (700, 70)",
                 "INSERT INTO TORKA_VEN.CONTA_CORRENTE_PRODUTO (SEQ_CONTA_CORRENTE, SEQUENCIAL_PRODUTO) VALUES (9000, 700)",
                 "INSERT INTO TORKA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO) VALUES (40, 4, 700)",
                 "INSERT INTO TORKA_VEN.ITEM_PEDIDO_LOTE (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PRODUTO, SEQ_CONTA_CORRENTE_ENTRADA) VALUES (40, 700, 9000)",
                 "INSERT INTO TORKA_MAT.INTEGRACAO_API (ID_INTEGRACAO_API, NOME, URL) VALUES (1, 'ValderonWebhooks', 'https://webhooks.example')",
                 "INSERT INTO TORKA_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO, ID_INTEGRACAO_API, NOME_RECURSO) VALUES (1, 1, 'Reclassificacao')",
                 "INSERT INTO TORKA_VEN.CONTROLE_ICMSST_RETIDO (ID_CONTROLE_ICMSST_RETIDO, SEQUENCIAL_NOTA_SAIDA) VALUES (1, 7004)",
                 "INSERT INTO TORKA_VEN.CONTROLE_ICMSST_RETIDO (ID_CONTROLE_ICMSST_RETIDO, SEQUENCIAL_NOTA_SAIDA) VALUES (2, 7004)",
                 "INSERT INTO TORKA_VEN.CONTROLE_ICMSST_RETIDO (ID_CONTROLE_ICMSST_RETIDO, SEQUENCIAL_NOTA_SAIDA) VALUES (3, 7003)"});
        for (auto* d : {&romaneio, &selecao})
            ListaRomaneio(*d);
        desfazer.Q_Romaneio = &romaneio;
        desfazer.selecionarNFe = [this]() -> db::Dataset* { return &selecao; };
        desfazer.habilitarBotoes = [this](bool h) { botoes << h; };
        desfazer.reselecionarDocumentos = [this](db::Dataset&) { ++reselecoes; };
        desfazer.recalcularIcmsStRetido = [this](double nota, db::Dataset&) { recalculos << nota; };
        desfazer.postReclassificacao = [this](const QString& id, const QString& op) {
            posts << id + QLatin1Char('/') + op;
            return respostaWebhook;
        };
    }
    // An order of load 500 in the list and, when marked, in the selection.
    void Pedido(int pedido, bool marcado, const char* situacao, bool reentrega, int qtdeReentrega = 0)
    {
        AcrescentaPedido(romaneio, selecao, pedido, marcado, situacao, reentrega, qtdeReentrega);
    }
    QString Estado()
    {
        return ValorEmOutraConexao(QStringLiteral(
            "SELECT (SELECT COUNT(*) FROM TORKA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA IN (7003, 7004, 7005)) || '|' || "
            "(SELECT COUNT(*) FROM TORKA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL IN (7003, 7004, 7005)) || '|' || "
            "(SELECT SITUACAO FROM TORKA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 3) || "
            "(SELECT SITUACAO FROM TORKA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 4) || "
            "(SELECT SITUACAO FROM TORKA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 5) || '|' || "
            "(SELECT COUNT(*) FROM TORKA_VEN.CONTROLE_ENTREGA WHERE SEQUENCIAL_PEDIDO = 3) || '|' || "
            "(SELECT COUNT(*) FROM TORKA_VEN.CONTROLE_ICMSST_RETIDO) FROM DUAL"));
    }
    // This program's child case on the same file: a workstation undoing orders 4 and 5 of load
    // 500, stopping at pausa to be killed.
    std::unique_ptr<QProcess> Filho(const QString& pausa = {})
    {
        auto p = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("GTEST_TOTAL_SHARDS"));
        env.remove(QStringLiteral("GTEST_SHARD_INDEX"));
        env.insert(QStringLiteral("TORKA_TESTE_DESFAZER_BASE"), path);
        env.insert(QStringLiteral("TORKA_TESTE_DESFAZER_PAUSA"), pausa);
        p->setProcessEnvironment(env);
        p->setProcessChannelMode(QProcess::MergedChannels);
        p->start(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget(),
                 {QStringLiteral("--gtest_filter=DesfazerFilho.DesfazOsPedidosDoAmbiente")});
        return p;
    }
    db::MemoryDataset romaneio, selecao;
    DesfazerFaturamento desfazer;
    QList<bool> botoes;
    QList<double> recalculos;
    QStringList posts;
    QString respostaWebhook = QStringLiteral("OK");
    int reselecoes = 0;
};

TEST_F(DesfazerTeste, OnlyNotesInTypingUnlessExempt)
{
    dialogs.ExpectMessage(QStringLiteral("Selecione uma nota para prosseguir!"));
    EXPECT_FALSE(faturamento::verificaSelecaoFaturamento(selecao));
    dialogs.ExpectMessage(QStringLiteral("Selecione um CTe para prosseguir!"));
    EXPECT_FALSE(faturamento::verificaSelecaoFaturamento(selecao, PaginaDesfazer::CTe));
    Pedido(3, true, "P", true);   // a re-delivery, whatever its state
    Pedido(4, true, "D", false);
    EXPECT_TRUE(faturamento::verificaSelecaoFaturamento(selecao));
    Pedido(6, true, "P", false);
    dialogs.ExpectMessage(QStringLiteral("Somente é permitido Desfazer o faturamento de notas fiscais em digitaçao!"));
    EXPECT_FALSE(faturamento::verificaSelecaoFaturamento(selecao));
    dialogs.ExpectMessage(QStringLiteral("Somente é permitido Desfazer o faturamento de MDFe´s em digitaçao!"));
    EXPECT_FALSE(faturamento::verificaSelecaoFaturamento(selecao, PaginaDesfazer::MDFe));
    // A note invoiced for another order is exempt too.
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_MAT.NOTA_SAIDA SET SEQUENCIAL_PEDIDO_FATURADO = 9 WHERE ID_NOTA_FISCAL = 7006"));
    EXPECT_TRUE(faturamento::verificaSelecaoFaturamento(selecao));
    EXPECT_TRUE(dialogs.Failures().isEmpty()) << dialogs.Failures().join('\n').toStdString();
}

// A re-delivery and a normal order of the same load: each undone in its own transaction, the
// normal one's ICMS-ST controls reversed and removed, the reclassification posted once.
TEST_F(DesfazerTeste, AReDeliveryAndANormalOrderAreUndoneAndTheLoadPostedOnce)
{
    Pedido(3, true, "P", true, 1);
    Pedido(4, true, "D", false, 1);
    Pedido(5, false, "D", false, 1);
    ASSERT_EQ(Estado(), QStringLiteral("3|3|FFF|1|3"));
    dialogs.ExpectMessage(QStringLiteral("Deseja desfazer o faturamento da(s) nota(s) selecionada(s)?"), ui::mrYes);
    dialogs.ExpectMessage(QStringLiteral("Processamento Concluído!"));
    desfazer.btnDesfazerClick();
    // Note 7003 reached the authority and stays; the re-delivery left the load; 7004 and its NF-e
    // are gone with its two controls; order 5 was not marked.
    EXPECT_EQ(Estado(), QStringLiteral("2|2|AAF|0|1"));
    EXPECT_EQ(recalculos, (QList<double>{7004, 7004}));
    EXPECT_EQ(posts, QStringList{QStringLiteral("500/D")});
    EXPECT_EQ(botoes, (QList<bool>{false, true}));
    EXPECT_EQ(reselecoes, 1);
    EXPECT_TRUE(dialogs.Failures().isEmpty()) << dialogs.Failures().join('\n').toStdString();
}

// The webhook refuses: the order it was posted for stays invoiced, the run stops and says why.
TEST_F(DesfazerTeste, AWebhookRefusalKeepsTheOrderInvoiced)
{
    Pedido(4, true, "D", false);
    Pedido(5, true, "D", false);
    respostaWebhook = QStringLiteral("Serviço indisponível");
    dialogs.ExpectMessage(QStringLiteral("Deseja desfazer o faturamento da(s) nota(s) selecionada(s)?"), ui::mrYes);
    try {
        desfazer.btnDesfazerClick();
        ADD_FAILURE() << "the refusal was not raised";
    } catch (const std::exception& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), QStringLiteral("Erro ao comunicar com o WebHooks \rServiço indisponível"));
    }
    EXPECT_EQ(Estado(), QStringLiteral("3|3|FFF|1|3"));
    EXPECT_EQ(posts, QStringList{QStringLiteral("500/D")});
    EXPECT_EQ(botoes, (QList<bool>{false, true}));
    EXPECT_EQ(reselecoes, 1);
    EXPECT_FALSE(database->InTransaction());
}

// Without the ICMS-ST recalculation an order whose note has controls is refused before
// anything is posted; without the webhook configured the undo goes on without a post.
TEST_F(DesfazerTeste, AMissingRoutineRefusesAndAnUnconfiguredWebhookIsSkipped)
{
    desfazer.recalcularIcmsStRetido = nullptr;
    Pedido(4, true, "D", false);
    dialogs.ExpectMessage(QStringLiteral("Deseja desfazer o faturamento da(s) nota(s) selecionada(s)?"), ui::mrYes);
    EXPECT_THROW(desfazer.btnDesfazerClick(), std::exception);
    EXPECT_EQ(Estado(), QStringLiteral("3|3|FFF|1|3"));
    EXPECT_TRUE(posts.isEmpty());

    ExecutaComoDono(QStringLiteral("DELETE FROM TORKA_VEN.CONTROLE_ICMSST_RETIDO WHERE SEQUENCIAL_NOTA_SAIDA = 7004"));
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_MAT.INTEGRACAO_API SET URL = NULL"));
    dialogs.ExpectMessage(QStringLiteral("Deseja desfazer o faturamento da(s) nota(s) selecionada(s)?"), ui::mrYes);
    dialogs.ExpectMessage(QStringLiteral("Processamento Concluído!"));
    desfazer.btnDesfazerClick();
    EXPECT_EQ(Estado(), QStringLiteral("2|2|FAF|1|1"));
    EXPECT_TRUE(posts.isEmpty());
    EXPECT_TRUE(dialogs.Failures().isEmpty()) << dialogs.Failures().join('\n').toStdString();
}

TEST_F(DesfazerTeste, AnUnmarkedReDeliveryIsAskedAbout)
{
    Pedido(3, false, "P", true, 1);
    Pedido(4, true, "D", false, 1);
    dialogs.ExpectMessage(QStringLiteral("Deseja desfazer o faturamento da(s) nota(s) selecionada(s)?"), ui::mrYes);
    dialogs.ExpectMessage(QStringLiteral("Atenção! Este Romaneio possui pedidos de Reentrega que não foram selecionados. Deseja continuar?"),
                          ui::mrNo);
    desfazer.btnDesfazerClick();
    EXPECT_EQ(Estado(), QStringLiteral("3|3|FFF|1|3"));
    EXPECT_TRUE(botoes.isEmpty());
    EXPECT_TRUE(dialogs.Failures().isEmpty()) << dialogs.Failures().join('\n').toStdString();
}

// The manager's romaneio page has the button, and it works on the manager's own selection:
// nothing marked, the selection check's warning and nothing undone.
TEST_F(DesfazerTeste, TheRomaneioPagesButtonWorksOnTheManagersSelection)
{
    SelaSenha(QStringLiteral("s3cr3t"));
    ManagerEmProcesso manager;
    TF_eDoc t(nullptr, manager.Transporte());
    LigaDesfazerFaturamento(t);
    ui::PageControl* paginas = t.tela->PageControl1;
    const QSignalBlocker semParametros(paginas);  // the page's settings need a server row
    for (int i = 0; i < paginas->count(); ++i)
        paginas->setTabVisible(i, paginas->widget(i) == t.tela->TabSheetRomaneio);
    paginas->setCurrentWidget(t.tela->TabSheetRomaneio);
    auto* botao = t.findChild<ui::SpeedButton*>(QStringLiteral("btnDesfazer"));
    ASSERT_NE(botao, nullptr);
    EXPECT_EQ(botao->text(), QStringLiteral("Desfazer Faturamento"));
    dialogs.ExpectMessage(QStringLiteral("Selecione uma nota para prosseguir!"));
    botao->Click();
    EXPECT_EQ(Estado(), QStringLiteral("3|3|FFF|1|3"));
    EXPECT_TRUE(dialogs.Failures().isEmpty()) << dialogs.Failures().join('\n').toStdString();
}

// Two workstations undo the same orders at once after a third was killed inside its first
// order's transaction: the killed run left nothing half-done, each order is undone by one run
// only, and only a run that undid an order of the load tells the webhook.
TEST_F(DesfazerTeste, TwoRunsAtOnceAfterOneKilledHalfWayUndoEachOrderOnce)
{
    database.reset();  // the workstations are the children
    auto morto = Filho(QStringLiteral("pedido-tomado"));
    QByteArray saida;
    while (!saida.contains("PAUSA pedido-tomado")) {
        ASSERT_TRUE(morto->waitForReadyRead(60000)) << saida.toStdString();
        saida += morto->readAll();
    }
    morto->kill();
    morto->waitForFinished();
    EXPECT_EQ(Estado(), QStringLiteral("3|3|FFF|1|3"));

    auto a = Filho(), b = Filho();
    QStringList tomados, postados;
    for (QProcess* p : {a.get(), b.get()}) {
        ASSERT_TRUE(p->waitForFinished(120000));
        const QString texto = QString::fromUtf8(p->readAll());
        EXPECT_EQ(p->exitCode(), 0) << texto.toStdString();
        QStringList deste;
        for (const QString& linha : texto.split(QLatin1Char('\n'))) {
            if (linha.startsWith(QLatin1String("TOMADO ")))
                deste << linha.mid(7).trimmed();
            else if (linha.startsWith(QLatin1String("POST ")))
                postados << linha.mid(5).trimmed();
        }
        tomados += deste;
        EXPECT_EQ(texto.count(QLatin1String("POST ")), deste.isEmpty() ? 0 : 1) << texto.toStdString();
    }
    tomados.sort();
    EXPECT_EQ(tomados, (QStringList{QStringLiteral("4"), QStringLiteral("5")}));
    EXPECT_FALSE(postados.isEmpty());
    EXPECT_EQ(Estado(), QStringLiteral("1|1|FAA|1|1"));
}

class DesfazerFilho : public ui::testing::ScreenTest {};

// The child of the test above: orders 4 and 5 of load 500 undone on the file of
// TORKA_TESTE_DESFAZER_BASE, each order taken printed, the webhook post printed, stopping at
// TORKA_TESTE_DESFAZER_PAUSA; nothing without them.
TEST_F(DesfazerFilho, DesfazOsPedidosDoAmbiente)
{
    const QString base = qEnvironmentVariable("TORKA_TESTE_DESFAZER_BASE");
    if (base.isEmpty())
        GTEST_SKIP() << "only as a child of the undo tests";
    auto session = db::EngineSession::open(base);
    db::oracle::OracleDialect::stateOf(*session)->user = "ANA";
    db::Database database(QStringLiteral("Data_Base"));
    database.SetHandle(session);
    RegistraFuncoesSql();
    db::MemoryDataset romaneio, selecao;
    ListaRomaneio(romaneio);
    ListaRomaneio(selecao);
    AcrescentaPedido(romaneio, selecao, 4, true, "D", false, 0);
    AcrescentaPedido(romaneio, selecao, 5, true, "D", false, 0);
    DesfazerFaturamento desfazer;
    desfazer.Q_Romaneio = &romaneio;
    desfazer.selecionarNFe = [&selecao]() -> db::Dataset* { return &selecao; };
    desfazer.postReclassificacao = [](const QString& id, const QString& op) {
        std::printf("POST %s/%s\n", qPrintable(id), qPrintable(op));
        std::fflush(stdout);
        return QStringLiteral("OK");
    };
    const QString pausa = qEnvironmentVariable("TORKA_TESTE_DESFAZER_PAUSA");
    desfazer.pontoDeTeste = [&pausa, &romaneio](const char* ponto) {
        std::printf("TOMADO %s\n", qPrintable(romaneio.FieldByName(QStringLiteral("sequencial_pedido")).AsString()));
        std::fflush(stdout);
        if (pausa != QLatin1String(ponto))
            return;
        std::fprintf(stdout, "PAUSA %s\n", ponto);
        std::fflush(stdout);
        for (int i = 0; i < 600; ++i)
            ::usleep(100000);
    };
    dialogs.ExpectMessage(QStringLiteral("Deseja desfazer o faturamento da(s) nota(s) selecionada(s)?"), ui::mrYes);
    dialogs.ExpectMessage(QStringLiteral("Processamento Concluído!"));
    desfazer.btnDesfazerClick();
}

} // namespace
} // namespace torka::edoc::testing
