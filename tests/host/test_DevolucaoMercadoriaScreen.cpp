// The host's merchandise-return screen on the demo database with the loaded libtorka.so:
// order 9301 loaded with its two items, the library's assistant run from the screen (the
// return recorded on page 0, then cancelled: the screen's work list emptied through its
// button, the return staying recorded), and a second return of the same order refused by
// the database with nothing doubled.
#include "HostScreenFixture.h"

#include "host/HostRegistry.h"
#include "host/U_DevolucaoMercadoria.h"
#include "library/Exports.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Containers.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/NumEdit.h"
#include "platform/values/Exceptions.h"

#include <QLineEdit>
#include <gtest/gtest.h>

namespace torka::host::testing {
namespace {

class DevolucaoMercadoriaTest : public HostScreenTest {
protected:
    QString Valor(const QString& sql)
    {
        db::Query q(QStringLiteral("Host_Base"));
        q.SQL().SetText(sql);
        q.Open();
        return q.Fields(0).AsString();
    }
    // The assistant's pages 6 and 0 clicked as the user would: reason 9001, forward, and the
    // order updated; then "&Cancelar" of page 0.
    static void ReasonUpdateAndCancel(ui::Form& tela)
    {
        auto* motivo = tela.findChild<ui::NumEdit*>(QStringLiteral("CurrencyEdit1"));
        ASSERT_NE(motivo, nullptr);
        motivo->SetValue(9001);
        motivo->OnExit(motivo);
        EXPECT_EQ(tela.findChild<ui::Label*>(QStringLiteral("Label16"))->text(), QStringLiteral("Avaria no transporte"));
        tela.findChild<ui::SpeedButton*>(QStringLiteral("SpeedButton14"))->Click();
        tela.findChild<ui::SpeedButton*>(QStringLiteral("B_GerarPedido"))->Click();
        Screenshot(tela, QStringLiteral("devolucao-assistente-pagina0"));
        tela.findChild<ui::SpeedButton*>(QStringLiteral("SpeedButton25"))->Click();
    }
    // The screen's "Assistente" runs the assistant through the pages above, answering its
    // questions: the order updated, then the cancellation, which keeps return 1 of order 9301.
    template <class Tela>
    void RunsTheAssistantAndCancels(Tela& tela)
    {
        const QString pergunta = QStringLiteral("O cancelamento não desfaz o que já foi gravado:\n- a devolução 1 do pedido 9301\n"
                                                "Os itens serão retirados da devolução. Deseja Continuar o Cancelamento? ");
        dialogs.ExpectModal(QStringLiteral("F_DevolucaoMercadoriaAssistente"), [](ui::Form& a) { ReasonUpdateAndCancel(a); })
            .ExpectMessage(QStringLiteral("Confirma atualização do pedido? "), ui::mrYes)
            .ExpectMessage(QStringLiteral("Processamento Concluído!"))
            .ExpectMessage(pergunta, ui::mrYes);
        tela.b_Assistente->Click();
    }
};

TEST_F(DevolucaoMercadoriaTest, TheScreenRunsTheLibrarysAssistantAndASecondReturnIsRefused)
{
    ASSERT_NE(findHostAction("torka_devolucao_mercadoria"), nullptr);
    auto* run = reinterpret_cast<library::DevolucaoMercadoriaExport>(library->symbol("torka_devolucao_mercadoria"));
    ASSERT_NE(run, nullptr);
    auto* tela = new TF_DevolucaoMercadoria;
    tela->RunExport = [run](library::DevolucaoForm* d) { run(d); };
    tela->show();
    tela->edtPedido->setText(QStringLiteral("9301"));
    tela->b_CarregaPedido->Click();
    EXPECT_EQ(tela->lbCliente->text(), QStringLiteral("1 - Açougue Central Ltda"));
    EXPECT_EQ(tela->lbNota->text(), QStringLiteral("9311"));
    EXPECT_EQ(tela->Empresa(), 1);
    ASSERT_EQ(tela->ItensDevolvidos(), 2);
    // Five boxes of 10 kg at 54,90 and 20 kg at 24,50.
    EXPECT_EQ(tela->lbTotal->text(), QStringLiteral("3.235,00"));
    EXPECT_EQ(tela->ValorDevolucao(), 3235);
    EXPECT_EQ(tela->ItemDevolvido(0, QStringLiteral("QUANTIDADE_CAIXAS")).AsFloat(), 5);
    Screenshot(*tela, QStringLiteral("devolucao-mercadoria"));

    RunsTheAssistantAndCancels(*tela);
    EXPECT_FALSE(tela->DevolucaoConcluida);
    EXPECT_EQ(tela->IdDevolucaoPedido, 1);
    EXPECT_EQ(tela->ItensDevolvidos(), 0);  // taken out through BotaoRetiraItem
    EXPECT_EQ(tela->lbSituacao->text(), QStringLiteral("Devolução cancelada."));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) || ' ' || MIN(TIPO_DEVOLUCAO) || ' ' || MIN(SEQUENCIAL_NOTA_SAIDA) "
                                   "FROM TORKA_VEN.DEVOLUCAO_PEDIDO WHERE SEQUENCIAL_PEDIDO = 9301")),
              QStringLiteral("1 D 9311"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM TORKA_VEN.DEVOLUCAO_PEDIDO_ITEM WHERE ID_DEVOLUCAO_PEDIDO = 1")),
              QStringLiteral("2"));

    // The same order again: the database refuses the second return and nothing is doubled.
    tela->b_CarregaPedido->Click();
    ASSERT_EQ(tela->ItensDevolvidos(), 2);
    dialogs.ExpectModal(QStringLiteral("F_DevolucaoMercadoriaAssistente"), [](ui::Form& a) { ReasonUpdateAndCancel(a); })
        .ExpectMessage(QStringLiteral("Confirma atualização do pedido? "), ui::mrYes)
        .ExpectMessage(std::nullopt)
        .ExpectMessage(QStringLiteral("Todo processo já realizado será desfeito! Deseja Continuar o Cancelamento? "), ui::mrYes);
    tela->b_Assistente->Click();
    const auto& chamadas = dialogs.Calls();
    ASSERT_GE(chamadas.size(), 3u);
    const QString recusa = chamadas[chamadas.size() - 2].text;
    EXPECT_TRUE(recusa.contains(QStringLiteral("O pedido 9301 já tem a devolução 1 registrada."))) << recusa.toStdString();
    EXPECT_EQ(tela->IdDevolucaoPedido, 0);
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM TORKA_VEN.DEVOLUCAO_PEDIDO")), QStringLiteral("1"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM TORKA_VEN.DEVOLUCAO_PEDIDO_ITEM")), QStringLiteral("2"));
    delete tela;
}

// The clerk types the quantity that comes back: only that column is typed, a quantity of zero
// or above the order's is refused and the row stays as it was, an accepted one gives the
// item's value, boxes and the total, and the assistant records the quantity typed.
TEST_F(DevolucaoMercadoriaTest, TheReturnedQuantityIsTypedPerItem)
{
    auto* run = reinterpret_cast<library::DevolucaoMercadoriaExport>(library->symbol("torka_devolucao_mercadoria"));
    ASSERT_NE(run, nullptr);
    auto* tela = new TF_DevolucaoMercadoria;
    tela->RunExport = [run](library::DevolucaoForm* d) { run(d); };
    tela->show();
    tela->edtPedido->setText(QStringLiteral("9301"));
    tela->b_CarregaPedido->Click();
    ASSERT_EQ(tela->ItensDevolvidos(), 2);
    QAbstractItemModel* modelo = tela->grdItens->model();
    const auto coluna = [&](const QString& titulo) {
        for (int c = 0; c < modelo->columnCount(); ++c)
            if (modelo->headerData(c, Qt::Horizontal).toString() == titulo)
                return c;
        return -1;
    };
    EXPECT_TRUE(modelo->flags(modelo->index(0, coluna(QStringLiteral("Quantidade")))) & Qt::ItemIsEditable);
    EXPECT_FALSE(modelo->flags(modelo->index(0, coluna(QStringLiteral("Valor Devolvido")))) & Qt::ItemIsEditable);
    EXPECT_FALSE(modelo->flags(modelo->index(0, coluna(QStringLiteral("Produto")))) & Qt::ItemIsEditable);

    db::MemoryDataset& itens = tela->Q_WorkItemPedido;
    struct Caso {
        double quantidade;
        const char* recusa;
    };
    for (const Caso& c : {Caso{6, "não pode ser maior que a do pedido (5)"}, Caso{0, "maior que zero"}, Caso{-1, "maior que zero"}}) {
        itens.First();
        itens.Edit();
        itens.SetFieldValues(QStringLiteral("QUANTIDADE"), Variant(c.quantidade));
        try {
            itens.Post();
            ADD_FAILURE() << "accepted " << c.quantidade;
        } catch (const Exception& e) {
            EXPECT_TRUE(e.Message().contains(QString::fromUtf8(c.recusa))) << e.Message().toStdString();
        }
        itens.Cancel();
        EXPECT_EQ(tela->ItemDevolvido(0, QStringLiteral("QUANTIDADE")).AsFloat(), 5);
        EXPECT_EQ(tela->lbTotal->text(), QStringLiteral("3.235,00"));
    }
    // Two of the five boxes of 10 kg at 54,90 come back, and 12,5 kg of the 20 kg at 24,50.
    itens.First();
    itens.Edit();
    itens.SetFieldValues(QStringLiteral("QUANTIDADE"), Variant(2));
    itens.Post();
    itens.Next();
    itens.Edit();
    itens.SetFieldValues(QStringLiteral("QUANTIDADE"), Variant(12.5));
    itens.Post();
    EXPECT_EQ(tela->ItemDevolvido(0, QStringLiteral("DESCONTO")).AsFloat(), 1098);
    EXPECT_EQ(tela->ItemDevolvido(0, QStringLiteral("QUANTIDADE_CAIXAS")).AsFloat(), 2);
    EXPECT_EQ(tela->ItemDevolvido(1, QStringLiteral("DESCONTO")).AsFloat(), 306.25);
    EXPECT_EQ(tela->lbTotal->text(), QStringLiteral("1.404,25"));
    EXPECT_EQ(tela->ValorDevolucao(), 1404.25);
    Screenshot(*tela, QStringLiteral("devolucao-mercadoria-quantidade"));

    RunsTheAssistantAndCancels(*tela);
    EXPECT_EQ(Valor(QStringLiteral("SELECT SUM(QUANTIDADE_DEVOLVIDA) || ' ' || SUM(DESCONTO) FROM TORKA_VEN.DEVOLUCAO_PEDIDO_ITEM "
                                   "WHERE ID_DEVOLUCAO_PEDIDO = 1")),
              QStringLiteral("14,5 1404,25"));
    delete tela;
}

} // namespace
} // namespace torka::host::testing
