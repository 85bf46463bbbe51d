// The worklist's tool-bar drill-downs on the approval fixture: each button opens its view for
// the focused row (the payable title, its occurrences, the movement, the cancellation history,
// the dates, the purchase orders), the refresh timer runs again afterwards, and opening them
// all writes nothing to the database.
#include "AprovacaoFixture.h"
#include "RecordingDialogs.h"

#include "finance/payables/approvals/U_AprovacaoTituloPagar.h"
#include "finance/payables/titles/U_Titulo_Pagar_Detalhe.h"
#include "platform/ui/Application.h"
#include "platform/ui/Containers.h"
#include "platform/ui/Controls.h"
#include "ui_U_Titulo_Pagar_Detalhe.h"


namespace torka::payables::testing {
namespace {

class VistasAprovacao : public AprovacaoFixture {
protected:
    void SetUp() override
    {
        ui::Application::Instance();
        AprovacaoFixture::SetUp();
        for (double company : {1.0, 2.0})
            db::oracle::grantCompany(*session, QStringLiteral("ALICE"), company);
        // The payables list shows an approver the titles of others only with this right.
        exec(QStringLiteral("UPDATE TORKA_RH.FUNCIONARIO SET VISUALIZAR_TITULO_PAGAR = 1 WHERE USERNAME = 'ALICE'"));
        exec(QStringLiteral("INSERT INTO TORKA_FIN.ESPECIE_TITULO_USUARIO (ID_ESPECIE_TITULO, USUARIO) VALUES (1, 'ALICE')"));
        // The payables list reads a title with its currency and local company.
        exec(QStringLiteral("INSERT INTO TORKA_FIN.INDICE (CODIGO_INDICE, DESCRICAO, CIFRA) VALUES (1, 'Real', 'R$')"));
        exec(QStringLiteral("UPDATE TORKA_FIN.TITULO_PAGAR SET CODIGO_INDICE = 1, CODIGO_EMPRESA_LOCAL = CODIGO_EMPRESA"));
        previous = ui::SetDialogService(&dialogs);
        as("ALICE");
        ui::CreateForm(F_AprovacaoTituloPagar);
        tela = F_AprovacaoTituloPagar;
        tela->Show();
        tela->AdrockRadioButton1->click();
        mudancas = session->totalChanges();
    }
    void TearDown() override
    {
        ui::FreeAndNil(F_AprovacaoTituloPagar);
        ui::SetDialogService(previous);
        AprovacaoFixture::TearDown();
    }
    void foca(const char* tipo, double chave)
    {
        ASSERT_TRUE(tela->Q_Titulo.Locate(QStringLiteral("TIPO;CHAVE"), {Variant(QString::fromLatin1(tipo)), Variant(chave)}));
        tela->AplicaRegrasLinhaFocada();
    }
    QString ultimaTela() const { return dialogs.modalForms.empty() ? QString() : dialogs.modalForms.back(); }

    RecordingDialogs dialogs;
    ui::DialogService* previous = nullptr;
    TF_AprovacaoTituloPagar* tela = nullptr;
    long long mudancas = 0;
};

TEST_F(VistasAprovacao, EveryToolBarButtonOpensItsViewAndNothingIsWritten)
{
    foca("T", 30001);
    tela->SpeedButton2->Click();
    EXPECT_EQ(ultimaTela(), QStringLiteral("F_Detalhe_Aprovacao_Titulo_Pagar"));
    tela->SpeedButton4->Click();
    EXPECT_EQ(ultimaTela(), QStringLiteral("F_AprovacaoTituloPagarOcorrencia"));
    bool consulta = false;
    dialogs.onModal = [&](ui::Form& form) {
        if (auto* editor = dynamic_cast<TF_Titulo_Pagar_Detalhe*>(&form))
            consulta = editor->consulta && !editor->Grava1->isVisible() &&
                       editor->MainTable->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).AsInteger() == 30001;
    };
    tela->btnDetalhes->Click();
    EXPECT_EQ(ultimaTela(), QStringLiteral("F_Titulo_Pagar_Detalhe"));
    EXPECT_TRUE(consulta);
    EXPECT_TRUE(tela->Timer1.Enabled());
    tela->b_OrdemCompra->Click();
    ASSERT_FALSE(dialogs.messages.empty());
    EXPECT_EQ(dialogs.messages.back(), QStringLiteral("Ordem de Compra indisponível ou não encontrada!"));
    EXPECT_TRUE(tela->Timer1.Enabled());

    // An occurrence: its payable title on the occurrences tab.
    foca("O", 30001);
    EXPECT_EQ(tela->btnDetalhes->text(), QStringLiteral("Detalhes Ocorrência"));
    bool abaOcorrencias = false;
    dialogs.onModal = [&](ui::Form& form) {
        if (auto* editor = dynamic_cast<TF_Titulo_Pagar_Detalhe*>(&form))
            abaOcorrencias = editor->tela->PageControl1->currentWidget() == editor->tela->TabSheet5 &&
                             !editor->tela->TabSheet1->TabVisible() &&
                             editor->MainTable->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).AsInteger() == 30002;
    };
    tela->btnDetalhes->Click();
    EXPECT_TRUE(abaOcorrencias);
    dialogs.onModal = nullptr;

    // A bank movement: the treasury's movement editor.
    foca("M", 30001);
    const size_t antes = dialogs.modalForms.size();
    tela->btnDetalhes->Click();
    EXPECT_EQ(dialogs.modalForms.size(), antes + 1);
    tela->SpeedButton4->Click();
    EXPECT_EQ(ultimaTela(), QStringLiteral("F_AprovacaoTituloPagarOcorrencia"));
    EXPECT_TRUE(tela->Timer1.Enabled());

    // A collection instruction: its receivable title read only, from the button and the menu.
    foca("I", 30001);
    EXPECT_EQ(tela->btnDetalhes->text(), QStringLiteral("Detalhes Instrução"));
    int receber = 0;
    dialogs.onModal = [&](ui::Form& form) {
        if (form.objectName() == QLatin1String("F_Titulo_Receber_Novo_Detalhe") && !form.findChild<QWidget*>(QStringLiteral("B_Sair"))
                                                                                     ->isHidden())
            ++receber;
    };
    tela->btnDetalhes->Click();
    EXPECT_EQ(ultimaTela(), QStringLiteral("F_Titulo_Receber_Novo_Detalhe"));
    auto* menu = tela->findChild<ui::MenuItem*>(QStringLiteral("TituloReceber1"));
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(menu->isEnabled());
    menu->OnClick(menu);
    EXPECT_EQ(receber, 2);
    EXPECT_TRUE(tela->Timer1.Enabled());
    dialogs.onModal = nullptr;

    EXPECT_EQ(session->totalChanges(), mudancas) << "a drill-down wrote to the database";
}

TEST_F(VistasAprovacao, InstructionOfAnOrderWithAgentAccountShowsTheReturnDetails)
{
    // The instruction's title 30001 comes from order 30001, whose agent current account holds
    // its commission: "Detalhes Instrução" shows the return details, whose "&Título Receber"
    // opens the receivable title read only.
    exec(QStringLiteral("INSERT INTO TORKA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_PEDIDO) "
                        "VALUES (30001, 30001)"));
    exec(QStringLiteral("INSERT INTO TORKA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO) VALUES (30001, 30001)"));
    exec(QStringLiteral("INSERT INTO TORKA_FIN.CONTA_CORRENTE_AGENTE (ID_CONTA_CORRENTE_AGENTE, SEQUENCIAL_PEDIDO, VALOR_BASE, "
                        "VALOR_COMISSAO) VALUES (1, 30001, 1000, 30)"));
    mudancas = session->totalChanges();
    foca("I", 30001);
    QStringList vistas;
    dialogs.onModal = [&](ui::Form& form) {
        vistas << form.objectName();
        if (form.objectName() == QLatin1String("F_AprovacaoTituloPagarDetalhe"))
            if (auto* titulo = form.findChild<ui::SpeedButton*>(QStringLiteral("b_detalhe")))
                titulo->Click();
    };
    tela->btnDetalhes->Click();
    dialogs.onModal = nullptr;
    EXPECT_EQ(vistas, (QStringList{QStringLiteral("F_AprovacaoTituloPagarDetalhe"), QStringLiteral("F_Titulo_Receber_Novo_Detalhe")}));
    EXPECT_TRUE(tela->Timer1.Enabled());
    EXPECT_EQ(session->totalChanges(), mudancas) << "the return details wrote to the database";
}

} // namespace
} // namespace torka::payables::testing
