// The complementary boleto screen driven offscreen on the demo database: shown for a title,
// it proposes the number and the value basis; Gravar generates and turns into Desfazer,
// which undoes.
#include "finance/boletos/complementary/U_Titulo_Receber_Novo_Detalhe_Boleto_Complementar.h"
#include "../generation/GeracaoFixture.h"

#include "platform/ui/Containers.h"
#include "platform/ui/DataChoices.h"
#include "platform/ui/DataControls.h"

namespace torka::boletos::complementar {
namespace {

using geracao::teste::GeracaoFixture;

class TelaComplementar : public GeracaoFixture {
protected:
    class Sim : public ui::DialogService {
    public:
        ui::DialogAnswer Execute(const ui::DialogCall& call) override
        {
            mensagens << call.text;
            return {ui::mrYes};
        }
        QStringList mensagens;
    };
    void SetUp() override
    {
        GeracaoFixture::SetUp();
        anterior = ui::SetDialogService(&sim);
    }
    void TearDown() override
    {
        ui::SetDialogService(anterior);
        GeracaoFixture::TearDown();
    }
    Sim sim;
    ui::DialogService* anterior = nullptr;
};

TEST_F(TelaComplementar, ProposesGeneratesAndUndoes)
{
    TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar tela;
    tela.Origem.Titulo = {7101, 1, 7, 0};
    tela.Origem.Cliente = QStringLiteral("7 - Grandvelle Comércio de Tecidos Ltda");
    tela.Origem.EspecieCobranca = 2;
    tela.Origem.Banco = 237;
    tela.Origem.NumeroConta = QStringLiteral("55443");
    tela.Origem.ContaCorrente = 3;
    tela.Origem.ValorAberto = 600;
    tela.Origem.ValorAtualizado = 612.5;
    tela.Origem.Vencimento = DateTime::fromDate(2099, 1, 15);
    tela.show();
    tela.FormShow();
    EXPECT_FALSE(tela.edtTitulo->text().isEmpty());
    EXPECT_EQ(tela.cxRadioGroupValor->ItemIndex(), 1);
    EXPECT_EQ(tela.txtValor->text(), u"612,50");   // "Atualizado" by default
    tela.cxRadioGroupValor->SetItemIndex(0);
    tela.cxRadioGroupValorClick(nullptr);
    EXPECT_EQ(tela.txtValor->text(), u"600,00");
    tela.cxRadioGroupValor->SetItemIndex(1);
    tela.cxRadioGroupValorClick(nullptr);
    EXPECT_EQ(tela.edtDataVencimento->Date().AsDateTime(), DateTime::fromDate(2099, 1, 15));
    EXPECT_FALSE(tela.b_imprime->isEnabled());
    if (!qEnvironmentVariableIsEmpty("TORKA_TEST_SCREENSHOT"))
        tela.grab().save(qEnvironmentVariable("TORKA_TEST_SCREENSHOT"));

    tela.B_Gravar->Click();
    ASSERT_GT(tela.TituloGerado(), 0);
    EXPECT_EQ(tela.B_Gravar->Caption(), u"&Desfazer");
    EXPECT_TRUE(tela.b_imprime->isEnabled());
    EXPECT_EQ(TituloGerado(7101), tela.TituloGerado());

    tela.B_Gravar->Click();
    EXPECT_EQ(tela.B_Gravar->Caption(), u"&Gravar");
    EXPECT_EQ(TituloGerado(7101), 0);
    EXPECT_TRUE(sim.mensagens.contains(QStringLiteral("Conversão desfeita com sucesso!")));
}

} // namespace
} // namespace torka::boletos::complementar
