// The label transfer on two on-disk databases: the lookups in each, a move in each of the
// four combinations with its way back (both databases as before), the items refreshed, the
// control rows, a failure half-way that leaves both unchanged, and the refusals.
#include "EtiquetasFixture.h"

#include "platform/values/Exceptions.h"

namespace torka::integrations::testing {
namespace {

using B = BasePedido;

TEST_F(EtiquetasTest, OsPedidosSaoAchadosAquiOuNoMasterEAsCaixasListadasComOTipo)
{
    const auto local = LocalizaPedido(100, false, false);
    ASSERT_TRUE(local);
    EXPECT_EQ(local->razaoSocial, QStringLiteral("FRIGORIFICO LOCAL"));
    EXPECT_EQ(local->base, B::Local);
    const auto remoto = LocalizaPedido(200, false, true);
    ASSERT_TRUE(remoto);
    EXPECT_EQ(remoto->razaoSocial, QStringLiteral("ATACADO MASTER"));
    EXPECT_EQ(remoto->base, B::Remota);
    EXPECT_FALSE(LocalizaPedido(102, false, false));  // invoiced
    EXPECT_TRUE(LocalizaPedido(102, true, false));     // found during an NF-e cancellation
    EXPECT_FALSE(LocalizaPedido(999, true, false));

    const auto caixas = CaixasDoPedido(100, 0, B::Local);
    ASSERT_EQ(caixas.size(), 4u);
    EXPECT_EQ(caixas[0].tipo, QStringLiteral("LOCAL"));
    EXPECT_EQ(caixas[0].produto, QStringLiteral(" 00000012 - PICANHA"));
    EXPECT_EQ(caixas[0].codigoSif.AsString(), QStringLiteral("4507"));
    EXPECT_EQ(CaixasDoPedido(100, 13, B::Local).size(), 1u);
    const auto doMaster = CaixasDoPedido(200, 0, B::Remota);
    ASSERT_EQ(doMaster.size(), 1u);
    EXPECT_EQ(doMaster[0].tipo, QStringLiteral("REMOTO"));
    EXPECT_EQ(doMaster[0].numeroCaixa, QStringLiteral("CX50"));
    EXPECT_EQ(ItemDoPedido(200, 13, B::Remota)->sequencialItemPedido, 2001);
    EXPECT_FALSE(ItemDoPedido(200, 15, B::Remota));
    EXPECT_FALSE(PedidoTemComposto(100, B::Local));
    EXPECT_FALSE(PedidoTemSimilar(100, B::Local));
    EXPECT_TRUE(PedidoTemCaixas(100));
    EXPECT_FALSE(PedidoTemCaixas(101));
}

TEST_F(EtiquetasTest, CadaCombinacaoMoveAsCaixasEVoltaDeixandoAsDuasBasesComoEram)
{
    struct Caso {
        double origem;
        B baseOrigem;
        double destino;
        B baseDestino;
        QString depois;
    };
    const QString antes = Retrato();
    ASSERT_EQ(antes, QStringLiteral("CX1:100:1000;CX2:100:1000;CX3:100:1001;CX4:100:1002;CX5:102:1020 | CX50:200:2000"));
    const std::vector<Caso> casos = {
        {100, B::Local, 101, B::Local,
         QStringLiteral("CX1:101:1010;CX2:101:1010;CX3:101:1012;CX4:101:1011;CX5:102:1020 | CX50:200:2000")},
        {100, B::Local, 200, B::Remota,
         QStringLiteral("CX5:102:1020 | CX1:200:2000;CX2:200:2000;CX3:200:2001;CX4:200:2002;CX50:200:2000")},
        {200, B::Remota, 100, B::Local,
         QStringLiteral("CX1:100:1000;CX2:100:1000;CX3:100:1001;CX4:100:1002;CX5:102:1020;CX50:100:1000 | ")},
        {200, B::Remota, 201, B::Remota,
         QStringLiteral("CX1:100:1000;CX2:100:1000;CX3:100:1001;CX4:100:1002;CX5:102:1020 | CX50:201:2010")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(QStringLiteral("%1 -> %2").arg(c.origem).arg(c.destino).toStdString());
        const auto saem = CaixasDoPedido(c.origem, 0, c.baseOrigem);
        QStringList nomes;
        for (const CaixaExpedida& x : saem)
            nomes << x.numeroCaixa;
        const ResultadoTransferencia ida = TransferirCaixas(Mover(c.origem, c.baseOrigem, c.destino, c.baseDestino, saem));
        EXPECT_EQ(ida.movidas, static_cast<int>(saem.size()));
        EXPECT_EQ(Retrato(), c.depois);
        // Back: the boxes that moved return, each losing its control row.
        std::vector<CaixaExpedida> voltam;
        for (const CaixaExpedida& x : CaixasDoPedido(c.destino, 0, c.baseDestino))
            if (nomes.contains(x.numeroCaixa))
                voltam.push_back(x);
        const ResultadoTransferencia volta = TransferirCaixas(Mover(c.destino, c.baseDestino, c.origem, c.baseOrigem, voltam));
        EXPECT_EQ(volta.movidas, ida.movidas);
        EXPECT_EQ(Retrato(), antes);
        EXPECT_EQ(Controle(), QString());
    }
    // A box that crossed the link came back with a new id from each database's sequence.
    EXPECT_EQ(test::LinhasDono(arquivo, QStringLiteral("SELECT id_item_pedido_lote FROM torka_ven.item_pedido_lote "
                                                       "WHERE numero_caixa = 'CX1'")),
              QStringLiteral("1"));
    EXPECT_EQ(test::LinhasDono(master, QStringLiteral("SELECT id_item_pedido_lote, liberado, usuario_criacao FROM "
                                                      "torka_ven.item_pedido_lote WHERE numero_caixa = 'CX50'")),
              QStringLiteral("5 1 JOAO"));
    const auto& rpl = db::oracle::PackageRegistry::instance();
    EXPECT_EQ(rpl.calls("TORKA.PKG_RPL.ENABLE_REPLICATION_MODE@MASTER").size(),
              rpl.calls("TORKA.PKG_RPL.DISABLE_REPLICATION_MODE@MASTER").size());
    // Each box that crossed the link: 4 out and back, then CX50 in and back.
    EXPECT_EQ(rpl.calls("TORKA.PKG_RPL.ENABLE_REPLICATION_MODE").size(), 10u);
    EXPECT_EQ(rpl.calls("TORKA.PKG_RPL.DISABLE_REPLICATION_MODE").size(), 10u);
}

TEST_F(EtiquetasTest, UmaCaixaQueCruzaGanhaIdNovoNoOutroBancoEOsItensSaoAtualizados)
{
    auto caixas = CaixasDoPedido(100, 12, B::Local);
    ASSERT_EQ(caixas.size(), 2u);
    const ResultadoTransferencia r = TransferirCaixas(Mover(100, B::Local, 200, B::Remota, {caixas[0]}));
    EXPECT_EQ(r.movidas, 1);
    EXPECT_EQ(test::LinhasDono(master, QStringLiteral("SELECT id_item_pedido_lote, sequencial_item_pedido, id_lote, peso, liberado, "
                                                      "usuario_criacao FROM torka_ven.item_pedido_lote WHERE numero_caixa = 'CX1'")),
              QStringLiteral("1 2000 7 10,5 1 JOAO"));
    EXPECT_EQ(test::LinhasDono(master, QStringLiteral("SELECT expedido, quantidade_expedido, quantidade_peso FROM "
                                                      "torka_ven.item_pedido WHERE sequencial_item_pedido = 2000")),
              QStringLiteral("1 2 23,5"));
    EXPECT_EQ(test::LinhasDono(arquivo, QStringLiteral("SELECT expedido, quantidade_expedido, quantidade_peso FROM "
                                                       "torka_ven.item_pedido WHERE sequencial_item_pedido = 1000")),
              QStringLiteral(" 1 11,25"));
    // The box's reception consistency on the source order is cleared; its control row written.
    EXPECT_EQ(test::LinhasDono(arquivo, QStringLiteral("SELECT COUNT(*) FROM torka_ven.consistencia_item_recepcao")),
              QStringLiteral("0"));
    EXPECT_EQ(Controle(), QStringLiteral("CX1 100 200 JOAO"));
}

TEST_F(EtiquetasTest, ProdutosAusentesNoDestinoFicamListadosUmaVezPorSequenciaESemControle)
{
    // Order 201 (master) has product 1 only: CX3 (product 2) and CX4 (product 4) stay.
    const auto c = CaixasDoPedido(100, 0, B::Local);  // CX1, CX2, CX3, CX4
    const ResultadoTransferencia r = TransferirCaixas(Mover(100, B::Local, 201, B::Remota, {c[2], c[2], c[3], c[0]}));
    EXPECT_EQ(r.movidas, 1);
    EXPECT_EQ(r.produtosFaltando, (QStringList{c[2].produto, c[3].produto}));
    EXPECT_EQ(r.mensagemFaltando(),
              QStringLiteral("Os seguintes produtos não estão cadastrados no pedido destino e não puderam ser transferidos.\r") +
                  c[2].produto + u'\r' + c[3].produto);
    EXPECT_EQ(Controle(), QString());
    // Product 4 reaches order 101 through the kit (product 3) that has it in its composition.
    EXPECT_EQ(TransferirCaixas(Mover(100, B::Local, 101, B::Local, {c[3]})).movidas, 1);
    EXPECT_TRUE(Caixas(arquivo).contains(QStringLiteral("CX4:101:1011")));
}

TEST_F(EtiquetasTest, UmaFalhaNoMeioDeixaAsDuasBasesComoEstavamEDesligaAReplicacao)
{
    const QString antes = Retrato();
    auto& registro = db::oracle::PackageRegistry::instance();
    registro.setError("TORKA_VEN.PKG_ITEM_PEDIDO_LOTE.ATUALIZA_ITEM_PEDIDO@MASTER", "ORA-20001: item bloqueado no master");
    try {
        TransferirCaixas(Mover(100, B::Local, 200, B::Remota, CaixasDoPedido(100, 0, B::Local)));
        FAIL() << "a transferência deveria falhar";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("item bloqueado no master"))) << e.Message().toStdString();
    }
    EXPECT_EQ(Retrato(), antes);
    EXPECT_EQ(Controle(), QString());
    EXPECT_FALSE(database->InTransaction());
    // A failure inside a move through the link switches the master's replication off first.
    registro.resetTestHooks();
    registro.setError("TORKA_VEN.PKG_ITEM_PEDIDO_LOTE.ATUALIZA_CONSIST_ITEM_RECEPCAO@MASTER", "ORA-20002: falhou");
    EXPECT_THROW(TransferirCaixas(Mover(200, B::Remota, 201, B::Remota, CaixasDoPedido(200, 0, B::Remota))), Exception);
    EXPECT_EQ(registro.calls("TORKA.PKG_RPL.ENABLE_REPLICATION_MODE@MASTER").size(), 1u);
    EXPECT_EQ(registro.calls("TORKA.PKG_RPL.DISABLE_REPLICATION_MODE@MASTER").size(), 1u);
    EXPECT_EQ(Retrato(), antes);
}

TEST_F(EtiquetasTest, SemOPapelOuDePedidoFaturadoNadaSeMove)
{
    const QString antes = Retrato();
    try {
        TransferirCaixas(Mover(102, B::Local, 101, B::Local, CaixasDoPedido(102, 0, B::Local)));
        FAIL();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Não é permitido exportar caixas de Pedidos já Faturados!"));
    }
    Conecta(QStringLiteral("MARIA"));
    try {
        TransferirCaixas(Mover(100, B::Local, 101, B::Local, CaixasDoPedido(100, 0, B::Local)));
        FAIL();
    } catch (const Exception& e) {
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Usuário sem permissão"))) << e.Message().toStdString();
    }
    EXPECT_EQ(Retrato(), antes);
}

// A return or an NF-e cancellation takes the boxes off the invoiced order it undoes.
TEST_F(EtiquetasTest, DevolucaoOuCancelamentoMoveCaixasDoPedidoFaturado)
{
    Transferencia faturado = Mover(102, B::Local, 101, B::Local, CaixasDoPedido(102, 0, B::Local));
    faturado.devolucaoOuCancelamento = true;
    const ResultadoTransferencia r = TransferirCaixas(faturado);
    EXPECT_EQ(r.movidas, 1);
    EXPECT_TRUE(CaixasDoPedido(102, 0, B::Local).empty());
    const auto chegaram = CaixasDoPedido(101, 0, B::Local);
    ASSERT_EQ(chegaram.size(), 1u);
    EXPECT_EQ(chegaram.front().numeroCaixa, QStringLiteral("CX5"));
}

} // namespace
} // namespace torka::integrations::testing
