// The assistant's screen headless: its pages follow the model as the buttons are clicked, a
// screenshot of each page visited (TORKA_SCREENSHOTS names the folder to keep them).
#include "DevolucaoFixture.h"

#include "finance/receivables/returns/screens/U_DevolucaoMercadoriaAssistente.h"
#include "platform/ui/Containers.h"
#include "platform/ui/Controls.h"
#include "platform/ui/NumEdit.h"

#include <QDir>
#include <QStackedWidget>
#include <gtest/gtest.h>

namespace torka::receivables::returns::testing {
namespace {

class TelasNenhuma : public TelasDevolucao {
public:
    int Instrucoes(const AberturaInstrucoes&) override { return 1; }
    int Recebimento(bool, double) override { return 0; }
    void DigitacaoPedido(PedidoRefaturamento&) override {}
    void ExportacaoProdutosExpedidos(double, double, bool) override {}
    void ExportacaoManual() override {}
    void TituloReceber() override {}
    double TituloPagar(double, double, double) override { return 0; }
    void Motivos() override {}
};

void FotoAssistente(QWidget& tela, const QString& nome)
{
    const QImage imagem = tela.grab().toImage();
    EXPECT_FALSE(imagem.isNull());
    const QString pasta = qEnvironmentVariable("TORKA_SCREENSHOTS");
    if (!pasta.isEmpty())
        imagem.save(QDir(pasta).filePath(nome + QStringLiteral(".png")));
}

class TelaAssistenteTest : public DevolucaoTest {};

TEST_F(TelaAssistenteTest, PaginasSeguemOsBotoes)
{
    TelasNenhuma telas;
    AssistenteDevolucao a(dev, telas);
    auto* tela = new TF_DevolucaoMercadoriaAssistente(a);
    tela->Show();
    EXPECT_EQ(tela->Caption(), QStringLiteral("Assistente - Devolução Mercadoria"));
    EXPECT_EQ(tela->Notebook1->currentIndex(), 6);
    EXPECT_FALSE(tela->Botao(QStringLiteral("SpeedButton14"))->isEnabled());
    tela->CurrencyEdit1->SetValue(101);
    tela->CurrencyEdit1->OnExit(tela->CurrencyEdit1);
    EXPECT_EQ(tela->Label16->text(), QStringLiteral("AVARIA NO TRANSPORTE"));
    FotoAssistente(*tela, QStringLiteral("TF_DevolucaoMercadoriaAssistente_Pagina6"));
    tela->Botao(QStringLiteral("SpeedButton14"))->Click();
    EXPECT_EQ(tela->Notebook1->currentIndex(), 0);
    dialogs.ExpectMessage(QStringLiteral("Confirma atualização do pedido? "), ui::mrYes);
    dialogs.ExpectMessage(QStringLiteral("Processamento Concluído!"));
    tela->Botao(QStringLiteral("B_GerarPedido"))->Click();
    EXPECT_FALSE(tela->Botao(QStringLiteral("B_GerarPedido"))->isEnabled());
    EXPECT_TRUE(tela->Botao(QStringLiteral("SpeedButton2"))->isEnabled());
    FotoAssistente(*tela, QStringLiteral("TF_DevolucaoMercadoriaAssistente_Pagina0"));
    tela->Botao(QStringLiteral("SpeedButton2"))->Click();
    EXPECT_EQ(tela->Notebook1->currentIndex(), 1);
    EXPECT_FALSE(tela->Botao(QStringLiteral("SpeedButton3"))->isEnabled());
    tela->Botao(QStringLiteral("B_Instrucao"))->Click();
    EXPECT_TRUE(tela->Botao(QStringLiteral("SpeedButton3"))->isEnabled());
    FotoAssistente(*tela, QStringLiteral("TF_DevolucaoMercadoriaAssistente_Pagina1"));
    tela->Botao(QStringLiteral("SpeedButton3"))->Click();
    EXPECT_TRUE(dev.devolucaoConcluida);
}

} // namespace
} // namespace torka::receivables::returns::testing
