// The assistant's screen headless: its pages follow the model as the buttons are clicked, a
// screenshot of each page visited (TORKA_SCREENSHOTS names the folder to keep them).
#include "DevolucaoFixture.h"

#include "finance/receivables/returns/screens/TelasDevolucaoQt.h"
#include "finance/receivables/returns/screens/U_DevolucaoExportacaoProdutosManual.h"
#include "finance/receivables/returns/screens/U_DevolucaoMercadoriaAssistente.h"
#include "finance/receivables/returns/screens/U_Instrucao_Titulo.h"
#include "finance/receivables/returns/screens/U_MotivoDevolucao.h"
#include "platform/values/Exceptions.h"
#include "platform/ui/Containers.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/NumEdit.h"

#include <QDir>
#include <QStackedWidget>
#include <gtest/gtest.h>

namespace torka::receivables::returns::testing {
namespace {

class TelaAssistenteTest : public DevolucaoTest {};

TEST_F(TelaAssistenteTest, PaginasSeguemOsBotoes)
{
    TelasSemEfeito telas;
    AssistenteDevolucao a(dev, telas);
    auto* tela = new TF_DevolucaoMercadoriaAssistente(a);
    tela->Show();
    EXPECT_EQ(tela->Caption(), QStringLiteral("Assistente - Devolução Mercadoria"));
    EXPECT_EQ(tela->Notebook1->currentIndex(), 6);
    EXPECT_FALSE(tela->Botao(QStringLiteral("SpeedButton14"))->isEnabled());
    tela->CurrencyEdit1->SetValue(101);
    tela->CurrencyEdit1->OnExit(tela->CurrencyEdit1);
    EXPECT_EQ(tela->Label16->text(), QStringLiteral("AVARIA NO TRANSPORTE"));
    FotoTela(*tela, QStringLiteral("TF_DevolucaoMercadoriaAssistente_Pagina6"));
    tela->Botao(QStringLiteral("SpeedButton14"))->Click();
    EXPECT_EQ(tela->Notebook1->currentIndex(), 0);
    dialogs.ExpectMessage(QStringLiteral("Confirma atualização do pedido? "), ui::mrYes);
    dialogs.ExpectMessage(QStringLiteral("Processamento Concluído!"));
    tela->Botao(QStringLiteral("B_GerarPedido"))->Click();
    EXPECT_FALSE(tela->Botao(QStringLiteral("B_GerarPedido"))->isEnabled());
    EXPECT_TRUE(tela->Botao(QStringLiteral("SpeedButton2"))->isEnabled());
    FotoTela(*tela, QStringLiteral("TF_DevolucaoMercadoriaAssistente_Pagina0"));
    tela->Botao(QStringLiteral("SpeedButton2"))->Click();
    EXPECT_EQ(tela->Notebook1->currentIndex(), 1);
    EXPECT_FALSE(tela->Botao(QStringLiteral("SpeedButton3"))->isEnabled());
    tela->Botao(QStringLiteral("B_Instrucao"))->Click();
    EXPECT_TRUE(tela->Botao(QStringLiteral("SpeedButton3"))->isEnabled());
    FotoTela(*tela, QStringLiteral("TF_DevolucaoMercadoriaAssistente_Pagina1"));
    tela->Botao(QStringLiteral("SpeedButton3"))->Click();
    EXPECT_TRUE(dev.devolucaoConcluida);
}

// Page 1's "Instrução" opens the real instruction screen on the returned order's titles; the
// instruction confirmed there is what the assistant counts as recorded.
TEST_F(TelaAssistenteTest, InstrucaoDaPagina1AbreATelaReal)
{
    TelasDevolucaoQt telas;
    AssistenteDevolucao a(dev, telas);
    auto* tela = new TF_DevolucaoMercadoriaAssistente(a);
    std::unique_ptr<TF_DevolucaoMercadoriaAssistente> dona(tela);
    telas.SetDono(tela);
    tela->Show();
    tela->CurrencyEdit1->SetValue(101);
    tela->CurrencyEdit1->OnExit(tela->CurrencyEdit1);
    tela->Botao(QStringLiteral("SpeedButton14"))->Click();
    dialogs.ExpectMessage(QStringLiteral("Confirma atualização do pedido? "), ui::mrYes);
    dialogs.ExpectMessage(QStringLiteral("Processamento Concluído!"));
    tela->Botao(QStringLiteral("B_GerarPedido"))->Click();
    tela->Botao(QStringLiteral("SpeedButton2"))->Click();
    ASSERT_EQ(tela->Notebook1->currentIndex(), 1);
    int abertas = 0;
    dialogs.ExpectModal(QStringLiteral("F_Instrucao_Titulo"), [&](ui::Form& form) {
        ++abertas;
        auto& instrucoes = static_cast<TF_Instrucao_Titulo&>(form);
        EXPECT_EQ(instrucoes.Edit_Instrucao->text(), QStringLiteral("10"));  // partial return
        EXPECT_EQ(instrucoes.Q_Titulo.RecordCount(), 2);
        instrucoes.b_adiciona->Click();
        dialogs.ExpectMessage(QStringLiteral("Operação confirmada !"));
        instrucoes.b_confirmar->Click();
        form.Close();
    });
    tela->Botao(QStringLiteral("B_Instrucao"))->Click();
    EXPECT_EQ(abertas, 1);
    EXPECT_TRUE(tela->Botao(QStringLiteral("SpeedButton3"))->isEnabled());
    EXPECT_TRUE(a.Gravado().join(QLatin1Char('\n')).contains(QStringLiteral("1 instrução(ões) de cobrança")))
        << a.Gravado().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM TORKA_VEN.DEVOLUCAO_PEDIDO_INSTRUCAO WHERE ID_DEVOLUCAO_PEDIDO = %1")
                        .arg(dev.idDevolucaoPedido)),
              1);
}

// The real screens from the assistant: the reason maintenance opens the reason list modally,
// the manual shipped quantities open their grid, and a screen not built here is refused with
// its name instead of being taken as done.
TEST_F(TelaAssistenteTest, TelasReaisAbremDoAssistente)
{
    TelasDevolucaoQt telas;
    AssistenteDevolucao a(dev, telas);
    auto* tela = new TF_DevolucaoMercadoriaAssistente(a);
    std::unique_ptr<TF_DevolucaoMercadoriaAssistente> dona(tela);
    telas.SetDono(tela);
    tela->Show();
    int abertas = 0;
    dialogs.ExpectModal(QStringLiteral("F_MotivoDevolucao"), [&](ui::Form& form) {
        ++abertas;
        auto& lista = static_cast<TF_MotivoDevolucao&>(form);
        EXPECT_EQ(lista.Caption(), QStringLiteral("Motivo Devolução"));
        EXPECT_GT(lista.Motivos.Q_MotivoDevolucao.RecordCount(), 0);
        lista.B_Sair->Click();
    });
    tela->Botao(QStringLiteral("SpeedButton21"))->Click();
    dialogs.ExpectModal(QStringLiteral("F_DevolucaoExportacaoProdutosManual"), [&](ui::Form& form) {
        ++abertas;
        EXPECT_EQ(static_cast<TF_DevolucaoExportacaoProdutosManual&>(form).EditPedido->Value(), 0);
        form.Close();
    });
    telas.ExportacaoManual();
    EXPECT_EQ(abertas, 2);
    try {
        telas.TituloReceber();
        ADD_FAILURE() << "the receivable title screen was taken as opened";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("TF_Titulo_Receber_Novo")));
    }
}

} // namespace
} // namespace torka::receivables::returns::testing
