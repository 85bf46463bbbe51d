// The re-billing order screen clicked headless from TelasDevolucaoQt: the header typed, the
// payment condition searched, the returned items added, the order confirmed and closed into
// its load list; and an order with an unpriced item abandoned, leaving nothing behind.
// Screenshots go to TORKA_SCREENSHOTS.
#include "DevolucaoFixture.h"

#include "core/forms/C_PesquisaGlobal.h"
#include "finance/receivables/returns/PedidoRefaturamento.h"
#include "finance/receivables/returns/screens/TelasDevolucaoQt.h"
#include "finance/receivables/returns/screens/U_DevolucaoDigitacaoPedido.h"
#include "platform/ui/Containers.h"
#include "platform/ui/Controls.h"
#include "platform/ui/NumEdit.h"

#include <QPlainTextEdit>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace torka::receivables::returns::testing {
namespace {

class TelaPedidoTest : public DevolucaoTest {
public:
    void SetUp() override
    {
        DevolucaoTest::SetUp();
        if (HasFatalFailure())
            return;
        dev.idDevolucaoPedido = 1;
        Executa(QStringLiteral("DELETE FROM TORKA.CLAUSULA_IN WHERE CHAVE = 0"));
    }
    static void digita(TF_DevolucaoDigitacaoPedido& tela)
    {
        tela.DBEdit1->SetValue(7);
        tela.DBEdit4->SetValue(100);
        tela.DBEdit3->SetValue(5);
        tela.DBEdit5->SetValue(10);
        tela.DBEdit11->SetValue(1);
    }
    int pedidos() { return Conta(QStringLiteral("SELECT COUNT(*) FROM TORKA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO <> 900")); }
};

TEST_F(TelaPedidoTest, DigitaAdicionaGravaEFechaNoRomaneio)
{
    dev.itens[1].valorUnitario = 9;
    dev.itens[1].unidadeMedidaFaturamento = QStringLiteral("KG");
    PedidoRefaturamento pedido(dev);
    pedido.CarregaParametros();
    pedido.NovoCabecalho();
    TelasDevolucaoQt telas;
    int abertas = 0;
    dialogs.ExpectModal(QStringLiteral("F_DevolucaoDigitacaoPedido"), [&](ui::Form& form) {
        ++abertas;
        auto& tela = static_cast<TF_DevolucaoDigitacaoPedido&>(form);
        EXPECT_EQ(tela.Caption(), QStringLiteral("Digitação Pedido"));
        digita(tela);
        dialogs.ExpectModal(QStringLiteral("F_PesquisaGlobal"), [&](ui::Form& f) {
            auto& pesquisa = static_cast<forms::TF_PesquisaGlobal&>(f);
            EXPECT_EQ(pesquisa.Query.RecordCount(), 1);  // only 30D is allowed for the client's situation
            pesquisa.B_OK->Click();
        });
        tela.B_CondicaoPagamento->Click();
        EXPECT_EQ(tela.DBEdit6->text(), QStringLiteral("30D"));
        tela.b_adiciona->Click();
        ASSERT_EQ(tela.DBGrid1->rowCount(), 2);
        EXPECT_EQ(tela.DBGrid1->item(0, 0)->text(), QStringLiteral("P50"));
        EXPECT_FALSE(tela.DBText13->text().isEmpty());
        tela.Memo1->setPlainText(QStringLiteral("refaturamento da devolução 1"));
        FotoTela(tela, QStringLiteral("TF_DevolucaoDigitacaoPedido"));
        tela.B_Grava->Click();
        form.Close();
    });
    telas.DigitacaoPedido(pedido);
    EXPECT_EQ(abertas, 1);
    EXPECT_EQ(pedidos(), 1);
    EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM TORKA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO <> 900")), 2);
    EXPECT_EQ(linhas(QStringLiteral("SELECT OBSERVACOES FROM TORKA_VEN.ROMANEIO")),
              QStringList{QStringLiteral("refaturamento da devolução 1")});
}

TEST_F(TelaPedidoTest, PedidoComItemSemPrecoAbandonadoNaoDeixaNada)
{
    PedidoRefaturamento pedido(dev);
    pedido.CarregaParametros();
    pedido.NovoCabecalho();
    pedido.cabecalho.codigoCondicaoPagamento = QStringLiteral("30D");
    TelasDevolucaoQt telas;
    const QString pergunta = QStringLiteral(
        "Há produto(s) com valor unitário zerado! Se abandonar a tela seu pedido será excluído. Deseja continuar?");
    dialogs.ExpectModal(QStringLiteral("F_DevolucaoDigitacaoPedido"), [&](ui::Form& form) {
        auto& tela = static_cast<TF_DevolucaoDigitacaoPedido&>(form);
        EXPECT_EQ(tela.DBEdit6->text(), QStringLiteral("30D"));
        digita(tela);
        tela.b_adiciona->Click();
        ASSERT_EQ(tela.DBGrid1->rowCount(), 2);
        EXPECT_EQ(pedidos(), 1);
        dialogs.ExpectMessage(pergunta, ui::mrNo);
        EXPECT_FALSE(form.CloseQuery());  // No keeps the order and the screen
        EXPECT_EQ(pedidos(), 1);
        dialogs.ExpectMessage(pergunta, ui::mrYes);
        form.Close();
    });
    telas.DigitacaoPedido(pedido);
    EXPECT_EQ(pedidos(), 0);
    for (const char* tabela : {"DEVOLUCAO_PEDIDO_REFATURADO", "OCORRENCIA_PEDIDO", "ROMANEIO"})
        EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM TORKA_VEN.%1").arg(QString::fromLatin1(tabela))), 0) << tabela;
    EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM TORKA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO <> 900")), 0);
}

} // namespace
} // namespace torka::receivables::returns::testing
