// The label-transfer screen driven offscreen: the order and item fields, the moves of all and
// of the selected boxes with their question, the NF-e cancellation's automatic move and its undo.
#include "EtiquetasFixture.h"

#include "core/label_transfer/DevolucaoEtiquetas.h"
#include "core/label_transfer/U_ExportacaoProdutosExpedidos.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Containers.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/NumEdit.h"

namespace torka::integrations::testing {
namespace {

class TelaEtiquetasTest : public EtiquetasTest {
public:
    void SetUp() override
    {
        EtiquetasTest::SetUp();
        tela = new TF_ExportacaoProdutosExpedidos();
        F_ExportacaoProdutosExpedidos = tela;
    }
    void TearDown() override
    {
        F_ExportacaoProdutosExpedidos = nullptr;
        delete tela;
        EtiquetasTest::TearDown();
    }
    void Pedidos(double origem, double destino)
    {
        tela->nedtPedOrigem->SetValue(origem);
        tela->nedtPedOrigemExit();
        tela->nedtPedDestino->SetValue(destino);
        tela->nedtPedDestinoExit();
        tela->Edt_ItemOrigem->SetValue(0);
        tela->Edt_ItemOrigemExit();
        tela->Edt_ItemDestino->SetValue(0);
        tela->Edt_ItemDestinoExit();
    }
    TF_ExportacaoProdutosExpedidos* tela = nullptr;
};

TEST_F(TelaEtiquetasTest, OsCamposAchamOsPedidosEOsBotoesMovemTodasOuAsSelecionadas)
{
    Pedidos(100, 200);
    EXPECT_EQ(tela->lblClienteOrigem->text(), QStringLiteral("FRIGORIFICO LOCAL"));
    EXPECT_EQ(tela->lblClienteDestino->text(), QStringLiteral("ATACADO MASTER"));
    EXPECT_EQ(tela->link_PedidoOrigem, QStringLiteral("LOCAL"));
    EXPECT_EQ(tela->link_PedidoDestino, QStringLiteral("REMOTO"));
    EXPECT_EQ(tela->Lb_ItemOrigem->text(), QStringLiteral("<Todos>"));
    EXPECT_EQ(tela->Q_Origem.RecordCount(), 4);
    EXPECT_TRUE(tela->btnOrigemDestinoTodos->isEnabled());

    // One selected box to the master, then all of the master's back ("<<").
    tela->grdOrigem->selectRow(1);
    dialogs.ExpectMessage(QStringLiteral("Deseja transferir as caixas selecionadas e atualizar as quantidades dos itens de "
                                         "pedido origem/destino ?"),
                          ui::mrYes);
    tela->btnOrigemDestino->Click();
    EXPECT_EQ(Retrato(), QStringLiteral("CX1:100:1000;CX3:100:1001;CX4:100:1002;CX5:102:1020 | CX2:200:2000;CX50:200:2000"));
    EXPECT_EQ(tela->Q_Origem.RecordCount(), 3);
    EXPECT_EQ(tela->Q_Destino.RecordCount(), 2);
    dialogs.ExpectMessage(QStringLiteral("Deseja transferir todas caixas e atualizar as quantidades dos itens de pedido "
                                         "origem/destino ?"),
                          ui::mrNo);
    tela->btnDestinoOrigemTodos->Click();
    EXPECT_EQ(tela->Q_Destino.RecordCount(), 2);  // answered No: nothing moved
    dialogs.ExpectMessage(std::nullopt, ui::mrYes);
    tela->btnDestinoOrigemTodos->Click();
    EXPECT_EQ(Retrato(), QStringLiteral("CX1:100:1000;CX2:100:1000;CX3:100:1001;CX4:100:1002;CX5:102:1020;CX50:100:1000 | "));
}

TEST_F(TelaEtiquetasTest, PedidosIguaisOuInexistentesSaoRecusados)
{
    tela->nedtPedOrigem->SetValue(100);
    tela->nedtPedOrigemExit();
    tela->nedtPedDestino->SetValue(100);
    dialogs.ExpectMessage(QStringLiteral("Pedido de Origem e Destino iguais, verifique!"));
    EXPECT_THROW(tela->nedtPedDestinoExit(), EAbort);
    tela->nedtPedDestino->SetValue(102);
    dialogs.ExpectMessage(QStringLiteral("Pedido Inexistente, Cancelado ou já Faturado!"));
    EXPECT_THROW(tela->nedtPedDestinoExit(), EAbort);
    tela->nedtPedOrigem->SetValue(102);
    dialogs.ExpectMessage(QStringLiteral("Pedido Inexistente ou já Faturado!"));
    EXPECT_THROW(tela->nedtPedOrigemExit(), EAbort);
}

TEST_F(TelaEtiquetasTest, OCancelamentoDaNFeMoveTudoSemPerguntarEODesfazerTrazDeVolta)
{
    const QString antes = Retrato();
    dialogs.ExpectModal(QStringLiteral("F_ExportacaoProdutosExpedidos"), [](ui::Form& form) { form.Close(); });
    tela->SetarPedidoOrigemDestino(100, 101);
    EXPECT_TRUE(tela->vFinalizadaTransferencia);
    EXPECT_EQ(Caixas(arquivo), QStringLiteral("CX1:101:1010;CX2:101:1010;CX3:101:1012;CX4:101:1011;CX5:102:1020"));
    delete tela;
    tela = new TF_ExportacaoProdutosExpedidos();
    F_ExportacaoProdutosExpedidos = tela;
    EXPECT_TRUE(tela->DesfazerTransferenciaPedidoOrigemDestino(100, 101));
    EXPECT_EQ(Retrato(), antes);
    EXPECT_EQ(Controle(), QString());
    // Nothing to do with either number 0.
    EXPECT_TRUE(tela->DesfazerTransferenciaPedidoOrigemDestino(0, 101));
    tela->SetarPedidoOrigemDestino(0, 101);
}

// The merchandise return: for the whole order every box goes to the new order after the
// screen's question, the screen never shown modally; otherwise the screen is shown with both
// orders for the user. The global instance names the call's screen only during the call.
TEST_F(TelaEtiquetasTest, ADevolucaoMoveTodasAsCaixasOuAbreATelaComOsDoisPedidos)
{
    dialogs.ExpectModal(QStringLiteral("F_ExportacaoProdutosExpedidos"), [](ui::Form& form) {
        auto& t = static_cast<TF_ExportacaoProdutosExpedidos&>(form);
        EXPECT_EQ(F_ExportacaoProdutosExpedidos, &t);
        EXPECT_TRUE(t.executandoDevolucao);
        EXPECT_EQ(t.lblClienteOrigem->text(), QStringLiteral("FRIGORIFICO LOCAL"));
        EXPECT_EQ(t.nedtPedDestino->Value(), 101);
        form.Close();
    });
    ExportacaoProdutosDevolucao(nullptr, 100, 101, false);
    EXPECT_EQ(F_ExportacaoProdutosExpedidos, tela);
    EXPECT_EQ(Caixas(arquivo), QStringLiteral("CX1:100:1000;CX2:100:1000;CX3:100:1001;CX4:100:1002;CX5:102:1020"));

    dialogs.ExpectMessage(QStringLiteral("Deseja transferir todas caixas e atualizar as quantidades dos itens de pedido "
                                         "origem/destino ?"),
                          ui::mrYes);
    ExportacaoProdutosDevolucao(nullptr, 100, 101, true);
    EXPECT_EQ(F_ExportacaoProdutosExpedidos, tela);
    EXPECT_EQ(Caixas(arquivo), QStringLiteral("CX1:101:1010;CX2:101:1010;CX3:101:1012;CX4:101:1011;CX5:102:1020"));
    EXPECT_EQ(Controle(), QStringLiteral("CX1 100 101 JOAO;CX2 100 101 JOAO;CX3 100 101 JOAO;CX4 100 101 JOAO"));
}

} // namespace
} // namespace torka::integrations::testing
