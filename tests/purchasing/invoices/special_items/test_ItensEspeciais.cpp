// The special items on the demo invoices: the lists (an item without its NF-e item is not
// listed; a product on two lines of the sale is listed once), and a save of each kind: the row
// written with the computed values, the summary regenerated in the same transaction and equal
// to the sum of the items, read back from the file by another process; a regeneration that
// fails takes the item's change with it, and a save killed before its commit leaves the
// invoice as it was.
#include "../NotasDemoFixture.h"
#include "ProcessFiles.h"

#include "platform/values/Exceptions.h"
#include "purchasing/invoices/special_items/ItensEspeciais.h"

#include <QProcess>
#include <QThread>

#include <cstdio>

namespace torka::purchasing::testing {

namespace {

using namespace special_items;

const char* const kArquivoFilho = "TORKA_TESTE_ITENS_ESPECIAIS_ARQUIVO";

// The chuck of the customer return edited to 200 kg with its taxes recomputed, not yet posted.
void EditaAcem(ItensEspeciais& itens)
{
    itens.Abre(73021);
    db::Query& q = itens.Q_Item_Devolucao;
    ASSERT_TRUE(q.Locate(QStringLiteral("ID_DEVOLUCAO_CLIENTE_ITEM"), 702111));
    q.Edit();
    q.FieldByName(QStringLiteral("PESO")).SetAsFloat(200);
    ItemDevolucao item = LeItemDevolucao(q);
    NotaDevolucao nota = LeNotaDevolucao(73021);
    nota.ramoAtividade = QStringLiteral("FRIG");  // the reference price applies
    CalculaDevolucao(item, nota, TodasChaves, LeRegrasPisCofins(1, 1201, 1, 0));
    PoeItemDevolucao(item, q);
}

class ItensEspeciaisTest : public ::testing::Test {
protected:
    // Posts the current row of q and writes it with what follows the write, as the item forms'
    // save does: one transaction.
    void Grava(db::Query& q, const std::function<void()>& depois)
    {
        q.Post();
        db::Database& banco = *demo.database;
        banco.StartTransaction();
        try {
            banco.ApplyUpdates({&q});
            depois();
            banco.Commit();
        } catch (...) {
            banco.Rollback();
            throw;
        }
    }
    // The statement's rows as another process reads them from the file, without the heading.
    QStringList LeOutroProcesso(const QString& sql)
    {
        QProcess outro;
        outro.start(QStringLiteral(TORKA_SQL), {QStringLiteral("--tsv"), caminho, sql});
        EXPECT_TRUE(outro.waitForFinished(120000));
        EXPECT_EQ(outro.exitCode(), 0) << outro.readAllStandardError().toStdString();
        QStringList linhas = QString::fromUtf8(outro.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        if (!linhas.isEmpty())
            linhas.removeFirst();
        return linhas;
    }
    QString Resumo(int nota, int imposto)
    {
        return QStringLiteral("SELECT CODIGO_TIPO_TRIBUTACAO, BASE_CALCULO, IMPOSTO_CREDITADO FROM TORKA_MAT.TRIBUTACAO_ENTRADA "
                              "WHERE SEQUENCIAL_NOTA_ENTRADA = %1 AND CODIGO_TIPO_IMPOSTO = %2 ORDER BY 1")
            .arg(nota)
            .arg(imposto);
    }

    QTemporaryDir pasta;
    QString caminho = pasta.filePath(QStringLiteral("torka.db"));
    NotasDemo demo{caminho};
    ItensEspeciais itens;
};

TEST_F(ItensEspeciaisTest, TheListsShowEachItemOnceAndOnlyWithItsNfeItem)
{
    itens.Abre(73021);
    EXPECT_EQ(itens.Q_Item_Devolucao.RecordCount(), 2) << "the chuck sold on two lines of the sale is one returned item";
    EXPECT_EQ(itens.Q_Item_Devolucao.FieldByName(QStringLiteral("NOTA_SAIDA")).AsInteger(), 61234);
    EXPECT_EQ(itens.Q_Item_Devolucao.FieldByName(QStringLiteral("VALOR_TOTAL")).AsFloat(), 4725) << "by weight for a KG product";
    itens.Abre(73020);
    EXPECT_EQ(itens.Q_ItemEspecieNota.RecordCount(), 2);
    demo.Executa(QStringLiteral("DELETE FROM TORKA_NFE.ITEM_NOTA WHERE ID_ITEM_NOTA = 7302002"));
    itens.Abre(73020);
    EXPECT_EQ(itens.Q_ItemEspecieNota.RecordCount(), 1);
    EXPECT_EQ(itens.Q_ItemEspecieNota.FieldByName(QStringLiteral("NCM")).AsString(), QStringLiteral("01022990"))
        << "the NF-e item's NCM when the row has none";
}

TEST_F(ItensEspeciaisTest, AFreeDescriptionItemIsSavedWholeWithItsSummary)
{
    const QString longa = QStringLiteral("Couro bovino wet blue ") + QString(300, QLatin1Char('x'));
    demo.Executa(QStringLiteral("UPDATE TORKA_PEC.ITEM_DESCRICAO_NOTA SET DESCRICAO = '%1', VALOR_IPI = 7 "
                                "WHERE ID_ITEM_DESCRICAO_NOTA = 73008").arg(longa));
    itens.Abre(73008);
    db::Query& q = itens.Q_ItemNotaServico;
    EXPECT_EQ(q.FieldByName(QStringLiteral("VALOR_IPI")).AsFloat(), 7) << "the IPI value is read where it is written";
    q.Edit();
    q.FieldByName(QStringLiteral("PESO")).SetAsFloat(1500);
    ItemDescricao item = LeItemDescricao(q);
    AtualizaTotalDescricao(item);
    CalculaImpostoDescricao(item, ImpostoDescricao::Icms);
    PoeItemDescricao(item, q);
    Grava(q, [] { DepoisDeGravarItemDescricao(73008, 1); });

    EXPECT_EQ(LeOutroProcesso(QStringLiteral("SELECT LENGTH(DESCRICAO), VALOR_TOTAL_ITEM, VALOR_ICMS_NFE, VALOR_IPI "
                                             "FROM TORKA_PEC.ITEM_DESCRICAO_NOTA WHERE ID_ITEM_DESCRICAO_NOTA = 73008")),
              QStringList{QStringLiteral("322\t4800\t576\t7")});
    EXPECT_EQ(LeOutroProcesso(Resumo(73008, 1)), QStringList{QStringLiteral("1\t4800\t576")});
}

TEST_F(ItensEspeciaisTest, ACattleItemsNewTaxesAndSummaryAreCommittedTogether)
{
    itens.Abre(73020);
    db::Query& q = itens.Q_ItemEspecieNota;
    ASSERT_TRUE(q.Locate(QStringLiteral("ID_ITEM_ESPECIE_NOTA"), 7302001));
    q.Edit();
    q.FieldByName(QStringLiteral("REDUCAO_BASE_ICMS")).SetAsFloat(10);
    ItemEspecie item = LeItemEspecie(q);
    const AtributosIcms icms = LeAtributosIcms(QStringLiteral("020"));
    q.FieldByName(QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA")).SetAsString(QStringLiteral("020"));
    taxes::EstadoTela tela;
    VerificaSituacaoEspecie(item, {icms.tipo, icms.tipoReducao, icms.diferimento, TipoTributacaoIpi(QStringLiteral("49")),
                                   TipoTributacaoPisCofins(QStringLiteral("70"))},
                            OpcoesDoGatilho(GatilhoEspecie::AliquotaIcms, false), {}, tela);
    PoeItemEspecie(item, q);
    Grava(q, [] { DepoisDeGravarItemEspecie(73020); });

    EXPECT_EQ(LeOutroProcesso(QStringLiteral("SELECT SITUACAO_TRIBUTARIA_ICMS, BASE_CALCULO_ICMS, VALOR_ICMS_NFE "
                                             "FROM TORKA_PEC.ITEM_ESPECIE_NOTA WHERE ID_ITEM_ESPECIE_NOTA = 7302001")),
              QStringList{QStringLiteral("020\t76500\t9180")});
    EXPECT_EQ(LeOutroProcesso(Resumo(73020, 1)), (QStringList{QStringLiteral("1\t76500\t9180"), QStringLiteral("2\t31000\t0")}));
}

TEST_F(ItensEspeciaisTest, AReturnItemRecomputedUpdatesTheInvoiceAndItsSummary)
{
    EditaAcem(itens);  // the reference price applies
    Grava(itens.Q_Item_Devolucao, [] { DepoisDeGravarItemDevolucao(7021, 73021); });

    EXPECT_EQ(LeOutroProcesso(QStringLiteral("SELECT MODALIDADE_ICMS, BASE_CALCULO_ICMS, VALOR_ICMS_NFE, VALOR_PIS_NFE "
                                             "FROM TORKA_VEN.DEVOLUCAO_CLIENTE_ITEM WHERE ID_DEVOLUCAO_CLIENTE_ITEM = 702111")),
              QStringList{QStringLiteral("1\t4000\t480\t66")});
    EXPECT_EQ(LeOutroProcesso(QStringLiteral("SELECT TOTAL_PRODUTOS, VALOR_TOTAL FROM TORKA_MAT.NOTA_ENTRADA "
                                             "WHERE SEQUENCIAL_NOTA_ENTRADA = 73021")),
              QStringList{QStringLiteral("4680\t4680")});
    EXPECT_EQ(LeOutroProcesso(Resumo(73021, 3)), QStringList{QStringLiteral("1\t4900\t80.85")});
}

// The child of the kill test: the return item's save on the file, stopped once the item, the
// invoice's totals and the new summary are written and before the commit, until it is killed.
// What it wrote is printed first.
TEST(ItensEspeciaisFilho, GravaDevolucaoAteSerInterrompido)
{
    const QString arquivo = qEnvironmentVariable(kArquivoFilho);
    if (arquivo.isEmpty())
        GTEST_SKIP() << "only as the child of the kill test";
    db::Database banco(QStringLiteral("Data_Base"));
    banco.SetHandle(db::EngineSession::open(arquivo));
    ItensEspeciais itens;
    EditaAcem(itens);
    itens.Q_Item_Devolucao.Post();
    banco.StartTransaction();
    banco.ApplyUpdates({&itens.Q_Item_Devolucao});
    DepoisDeGravarItemDevolucao(7021, 73021);
    db::Query q;
    q.SQL().SetText(QStringLiteral("SELECT (SELECT VALOR_TOTAL FROM TORKA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 73021), "
                                   "(SELECT SUM(IMPOSTO_CREDITADO) FROM TORKA_MAT.TRIBUTACAO_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 73021 "
                                   "AND CODIGO_TIPO_IMPOSTO = 3) FROM DUAL"));
    q.Open();
    std::fprintf(stderr, "ESCRITO %s %s\nGRAVACAO PARADA\n", qPrintable(QString::number(q.Fields(0).AsFloat())),
                 qPrintable(QString::number(q.Fields(1).AsFloat())));
    std::fflush(stderr);
    for (;;)
        QThread::msleep(50);
}

TEST_F(ItensEspeciaisTest, AReturnSaveKilledBeforeItsCommitLeavesTheInvoiceAsItWas)
{
    const QStringList consultas = {
        QStringLiteral("SELECT PESO, BASE_CALCULO_ICMS, VALOR_ICMS_NFE, VALOR_PIS_NFE, MODALIDADE_ICMS FROM TORKA_VEN.DEVOLUCAO_CLIENTE_ITEM "
                       "WHERE ID_DEVOLUCAO_CLIENTE_ITEM = 702111"),
        QStringLiteral("SELECT TOTAL_PRODUTOS, VALOR_TOTAL FROM TORKA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 73021"),
        QStringLiteral("SELECT SEQUENCIAL_TRIBUTACAO_ENTRADA, CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, BASE_CALCULO, IMPOSTO_CREDITADO "
                       "FROM TORKA_MAT.TRIBUTACAO_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 73021 ORDER BY 1")};
    QList<QStringList> antes;
    for (const QString& sql : consultas)
        antes << LeOutroProcesso(sql);
    ASSERT_EQ(antes[2].size(), 5);

    QProcess filho;
    test::startTestChild(filho, QStringLiteral("ItensEspeciaisFilho.*"), {{QLatin1String(kArquivoFilho), caminho}});
    QByteArray saida;
    ASSERT_TRUE(test::waitForMarker(filho, "GRAVACAO PARADA", saida)) << saida.toStdString();
    EXPECT_TRUE(saida.contains("ESCRITO 4680 80.85")) << "the child wrote the new totals and summary: " << saida.toStdString();
    filho.kill();
    ASSERT_TRUE(filho.waitForFinished(30000));

    for (int i = 0; i < consultas.size(); ++i)
        EXPECT_EQ(LeOutroProcesso(consultas[i]), antes[i]) << consultas[i].toStdString();
}

TEST_F(ItensEspeciaisTest, AFailedRegenerationTakesTheItemsChangeWithIt)
{
    demo.session->exec("CREATE TRIGGER falha_resumo BEFORE INSERT ON torka_mat__tributacao_entrada "
                       "BEGIN SELECT RAISE(ABORT, 'resumo recusado'); END");
    itens.Abre(73020);
    db::Query& q = itens.Q_ItemEspecieNota;
    q.Edit();
    q.FieldByName(QStringLiteral("VALOR_ICMS_NFE")).SetAsFloat(1);
    EXPECT_THROW(Grava(q, [] { DepoisDeGravarItemEspecie(73020); }), Exception);
    EXPECT_EQ(LeOutroProcesso(QStringLiteral("SELECT SUM(VALOR_ICMS_NFE) FROM TORKA_PEC.ITEM_ESPECIE_NOTA "
                                             "WHERE SEQUENCIAL_NOTA_ENTRADA = 73020")),
              QStringList{QStringLiteral("10200")});
    EXPECT_EQ(LeOutroProcesso(QStringLiteral("SELECT COUNT(*) FROM TORKA_MAT.TRIBUTACAO_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 73020")),
              QStringList{QStringLiteral("5")});
}

// A customer return's PIS/COFINS benefit is the client's flag, whatever the company's.
TEST_F(ItensEspeciaisTest, TheReturnsPisCofinsBenefitIsTheClients)
{
    struct Caso {
        int cliente, empresa, esperado;
    };
    for (const Caso& c : {Caso{1, 0, 1}, Caso{0, 1, 0}, Caso{1, 1, 1}}) {
        demo.Executa(QStringLiteral("UPDATE TORKA_FIN.CLIENTE SET BENEFICIO_PIS_COFINS = %1 WHERE CODIGO_CLIENTE = 1").arg(c.cliente));
        demo.Executa(QStringLiteral("UPDATE TORKA_FIS.EMPRESA SET BENEFICIO_PIS_COFINS = %1 WHERE CODIGO_EMPRESA = 1").arg(c.empresa));
        EXPECT_EQ(LeNotaDevolucao(73021).beneficioPisCofins, c.esperado) << "client " << c.cliente << ", company " << c.empresa;
    }
}

} // namespace
} // namespace torka::purchasing::testing
