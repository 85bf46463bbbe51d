// The instruction screen in return mode, clicked headless: the titles of the returned order,
// the preset instruction, a title added and removed with the total following, the confirm
// linking each instruction to the return, and the closing check of an integral return whose
// No removes only this return's instructions and keeps the screen open. Screenshots go to
// TORKA_SCREENSHOTS.
#include "DevolucaoFixture.h"

#include "finance/receivables/returns/screens/TelasDevolucaoQt.h"
#include "finance/receivables/returns/screens/U_Instrucao_Titulo.h"
#include "finance/receivables/returns/screens/U_Instrucao_Titulo_Detalhe.h"
#include "core/U_TORKA.h"
#include "platform/ui/Containers.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataControls.h"
#include "core/forms/C_PesquisaGlobal.h"
#include "platform/values/Exceptions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

namespace torka::receivables::returns::testing {
namespace {

class TelaInstrucoesTest : public DevolucaoTest {
public:
    // The detail dialog of one addition, confirmed with the observation.
    void esperaDetalhe(const QString& observacao = QStringLiteral("."))
    {
        dialogs.ExpectModal(QStringLiteral("F_Instrucao_Titulo_Detalhe"), [observacao](ui::Form& form) {
            auto& detalhe = static_cast<TF_Instrucao_Titulo_Detalhe&>(form);
            EXPECT_EQ(detalhe.Caption(), QStringLiteral("Detalhes Instrução"));
            EXPECT_FALSE(detalhe.Edit_Data->isEnabled());
            detalhe.Memo_Observacao->SetText(observacao);
            detalhe.B_OK->Click();
        });
    }

    AberturaInstrucoes aberturaIntegral()
    {
        AberturaInstrucoes a;
        a.devolucao = &dev;
        a.pedido = 900;
        a.instrucao = 11;
        a.descricaoInstrucao = QStringLiteral("ABATIMENTO INTEGRAL");
        a.desabilitados = {QStringLiteral("b_instrucao")};
        return a;
    }
};

TEST_F(TelaInstrucoesTest, AdicionaRemoveEConfirmaNaDevolucao)
{
    dev.idDevolucaoPedido = 77;
    TelasDevolucaoQt telas;
    int abertas = 0;
    dialogs.ExpectModal(QStringLiteral("F_Instrucao_Titulo"), [&](ui::Form& form) {
        ++abertas;
        auto& tela = static_cast<TF_Instrucao_Titulo&>(form);
        EXPECT_EQ(tela.Caption(), QStringLiteral("Instruções"));
        EXPECT_EQ(tela.Edit_Instrucao->text(), QStringLiteral("11"));
        EXPECT_EQ(tela.Lb_Instrucao->text(), QStringLiteral("ABATIMENTO INTEGRAL"));
        EXPECT_FALSE(tela.b_instrucao->isEnabled());
        EXPECT_EQ(tela.Q_Titulo.RecordCount(), 2);
        EXPECT_FALSE(tela.b_confirmar->isEnabled());
        esperaDetalhe();
        tela.b_adiciona->Click();                  // title 600
        // The same title twice would deduct the return's value twice.
        tela.b_adiciona->click();  // the user's click: the refusal reaches the handler guard
        EXPECT_EQ(TakeHandlerErrors(), QStringList{QStringLiteral("O título já está na lista de instruções.")});
        EXPECT_EQ(tela.DBGrid2->rowCount(), 1);
        tela.Q_Titulo.Next();
        esperaDetalhe();
        tela.b_adiciona->Click();                  // title 601
        ASSERT_EQ(tela.DBGrid2->rowCount(), 2);
        EXPECT_EQ(tela.DBGrid2->item(0, 6)->text(), QStringLiteral("45,50"));  // the money look; 45.50 is stored
        EXPECT_EQ(tela.Label6->text(), QStringLiteral("500,00"));
        FotoTela(tela, QStringLiteral("TF_Instrucao_Titulo_Lista"));
        tela.DBGrid2->setCurrentCell(1, 0);
        tela.windowHandle()->requestActivate();  // the detail dialog had the activation
        QCoreApplication::processEvents();
        tela.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&tela));
        tela.DBGrid2->setFocus();
        QTest::keyClick(tela.DBGrid2, Qt::Key_Delete, Qt::ControlModifier);  // "&Remove" removes the row it names
        ASSERT_EQ(tela.DBGrid2->rowCount(), 1);
        EXPECT_EQ(tela.DBGrid2->item(0, 0)->text(), QStringLiteral("600"));
        EXPECT_EQ(tela.Label6->text(), QStringLiteral("300,00"));
        dialogs.ExpectMessage(QStringLiteral("Operação confirmada !"));
        tela.b_confirmar->Click();
        EXPECT_EQ(tela.DBGrid2->rowCount(), 0);
        EXPECT_FALSE(tela.b_confirmar->isEnabled());
        // The title that got its instruction leaves the list.
        EXPECT_EQ(tela.Q_Titulo.RecordCount(), 1);
        FotoTela(tela, QStringLiteral("TF_Instrucao_Titulo_Confirmada"));
        form.Close();  // the value agrees with the return's: no question
    });
    EXPECT_EQ(telas.Instrucoes(aberturaIntegral()), 1);
    EXPECT_EQ(abertas, 1);
    EXPECT_EQ(linhas(QStringLiteral("SELECT SEQUENCIAL_TITULO_RECEBER, COMPLEMENTO_NUMERICO FROM TORKA_FIN.INSTRUCAO_TITULO")),
              QStringList{QStringLiteral("600|45,5")});
    EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM TORKA_VEN.DEVOLUCAO_PEDIDO_INSTRUCAO WHERE ID_DEVOLUCAO_PEDIDO = 77")), 1);
}

TEST_F(TelaInstrucoesTest, NaoNoFechamentoRemoveSoAsDestaDevolucao)
{
    dev.extensao = kIntegral;
    dev.idDevolucaoPedido = 77;
    dev.totais.totalDesconto = 100;  // the instruction gives 45.50: the close asks
    // An earlier return's integral instruction on the same title.
    Executa(QStringLiteral("INSERT INTO TORKA_FIN.INSTRUCAO_TITULO (SEQUENCIAL_INSTRUCAO_RECEBER, ID_INSTRUCAO_COBRANCA, "
                           "SEQUENCIAL_TITULO_RECEBER, COMPLEMENTO, COMPLEMENTO_NUMERICO) VALUES (5000, 11, 600, '99.00', 99)"));
    Executa(QStringLiteral("INSERT INTO TORKA_VEN.DEVOLUCAO_PEDIDO_INSTRUCAO VALUES (76, 5000)"));
    const QString pergunta = QStringLiteral(
        "Valor da Instrução (R$ 45,50) não confere com o Valor Total da Devolução (R$ 100,00). Deseja Continuar!");
    const QString perguntaVazia = QStringLiteral(
        "Valor da Instrução (R$ 0,00) não confere com o Valor Total da Devolução (R$ 100,00). Deseja Continuar!");
    TelasDevolucaoQt telas;
    dialogs.ExpectModal(QStringLiteral("F_Instrucao_Titulo"), [&](ui::Form& form) {
        auto& tela = static_cast<TF_Instrucao_Titulo&>(form);
        tela.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&tela));
        tela.DBGrid1->setFocus();
        esperaDetalhe();
        QTest::keyClick(tela.DBGrid1, Qt::Key_Insert);  // Insert in the titles adds
        ASSERT_EQ(tela.DBGrid2->rowCount(), 1);
        dialogs.ExpectMessage(QStringLiteral("Operação confirmada !"));
        tela.b_confirmar->Click();
        EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.INSTRUCAO_TITULO")), 2);
        dialogs.ExpectMessage(pergunta, ui::mrNo);
        EXPECT_FALSE(form.CloseQuery());  // No keeps the screen open
        EXPECT_EQ(linhas(QStringLiteral("SELECT SEQUENCIAL_INSTRUCAO_RECEBER FROM TORKA_FIN.INSTRUCAO_TITULO")),
                  QStringList{QStringLiteral("5000")});
        EXPECT_EQ(tela.Q_Titulo.RecordCount(), 2);
        FotoTela(tela, QStringLiteral("TF_Instrucao_Titulo_Desfeita"));
        dialogs.ExpectMessage(perguntaVazia, ui::mrYes);
        form.Close();
    });
    EXPECT_EQ(telas.Instrucoes(aberturaIntegral()), 0);
    EXPECT_EQ(linhas(QStringLiteral("SELECT SEQUENCIAL_INSTRUCAO_RECEBER FROM TORKA_FIN.INSTRUCAO_TITULO")),
              QStringList{QStringLiteral("5000")});
    EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM TORKA_VEN.DEVOLUCAO_PEDIDO_INSTRUCAO WHERE ID_DEVOLUCAO_PEDIDO = 76")), 1);
    EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM TORKA_VEN.DEVOLUCAO_PEDIDO_INSTRUCAO WHERE ID_DEVOLUCAO_PEDIDO = 77")), 0);
}

// The search button lists the permitted instructions through the search dialog; a refused
// code leaves "< Nenhum >".
TEST_F(TelaInstrucoesTest, PesquisaEInstrucaoRecusada)
{
    dev.idDevolucaoPedido = 77;
    AberturaInstrucoes a = aberturaIntegral();
    a.desabilitados.clear();
    TF_Instrucao_Titulo tela(nullptr, dev, a);
    tela.Show();
    dialogs.ExpectModal(QStringLiteral("F_PesquisaGlobal"), [&](ui::Form& form) {
        auto& pesquisa = static_cast<forms::TF_PesquisaGlobal&>(form);
        EXPECT_TRUE(pesquisa.Query.Locate(QStringLiteral("Código"), Variant(12)));
        pesquisa.B_OK->Click();
    });
    tela.b_instrucao->Click();
    EXPECT_EQ(tela.Edit_Instrucao->text(), QStringLiteral("12"));
    EXPECT_EQ(tela.Lb_Instrucao->text(), QStringLiteral("PRORROGACAO"));
    tela.Edit_Instrucao->setText(QStringLiteral("14"));  // only MARIA may give it
    try {
        tela.Edit_InstrucaoExit();
        ADD_FAILURE() << "the instruction without permission was taken";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("não tem permissão"))) << e.Message().toStdString();
    }
    EXPECT_EQ(tela.Lb_Instrucao->text(), QStringLiteral("< Nenhum >"));
}

// Two marked titles are added with one detail dialog: the "V" complement cannot be typed and
// each title keeps the value computed for it, the observation goes to both; Cancela adds
// nothing.
TEST_F(TelaInstrucoesTest, VariosTitulosMarcadosUmDetalhe)
{
    dev.idDevolucaoPedido = 77;
    TF_Instrucao_Titulo tela(nullptr, dev, aberturaIntegral());
    tela.Show();
    ASSERT_EQ(tela.Q_Titulo.RecordCount(), 2);
    tela.Q_Titulo.Last();
    tela.b_seleciona->Click();  // "Selecionar &Todos"
    ASSERT_EQ(tela.DBGrid1->SelectedRows().size(), 2);
    EXPECT_EQ(tela.Q_Titulo.RecNo(), 1);
    dialogs.ExpectModal(QStringLiteral("F_Instrucao_Titulo_Detalhe"), [](ui::Form& form) {
        auto& detalhe = static_cast<TF_Instrucao_Titulo_Detalhe&>(form);
        EXPECT_FALSE(detalhe.Edit_Complemento->isEnabled());
        EXPECT_EQ(detalhe.Edit_Complemento->text(), QStringLiteral("45,50"));
        detalhe.B_Cancela->Click();
    });
    tela.b_adiciona->Click();
    EXPECT_EQ(tela.DBGrid2->rowCount(), 0);
    dialogs.ExpectModal(QStringLiteral("F_Instrucao_Titulo_Detalhe"), [](ui::Form& form) {
        auto& detalhe = static_cast<TF_Instrucao_Titulo_Detalhe&>(form);
        detalhe.Memo_Observacao->SetText(QStringLiteral("devolução da carga"));
        FotoTela(detalhe, QStringLiteral("TF_Instrucao_Titulo_Detalhe"));
        detalhe.B_OK->Click();
    });
    tela.b_adiciona->Click();
    ASSERT_EQ(tela.DBGrid2->rowCount(), 2);
    EXPECT_EQ(tela.DBGrid2->item(0, 0)->text(), QStringLiteral("600"));
    EXPECT_EQ(tela.DBGrid2->item(1, 0)->text(), QStringLiteral("601"));
    EXPECT_EQ(tela.DBGrid2->item(1, 7)->text(), QStringLiteral("devolução da carga"));
    EXPECT_EQ(tela.Label6->text(), QStringLiteral("500,00"));
    ASSERT_EQ(tela.Lista.Linhas().size(), 2u);
    for (const LinhaInstrucao& l : tela.Lista.Linhas())
        EXPECT_EQ(l.observacao, QStringLiteral("devolução da carga"));
    FotoTela(tela, QStringLiteral("TF_Instrucao_Titulo_Varios"));
    // Marked again, a listed title refuses the whole addition before any dialog.
    tela.DBGrid1->selectAll();
    EXPECT_THROW(tela.b_adicionaClick(), Exception);
    EXPECT_EQ(tela.DBGrid2->rowCount(), 2);
}

// The integral rebate is capped by what is still open of the title: neither received nor
// already rebated.
TEST_F(TelaInstrucoesTest, AbatimentoIntegralLimitadoAoQueFaltaReceber)
{
    dev.idDevolucaoPedido = 77;
    dev.extensao = kIntegral;  // 40 + 5,50 of tax substitution asked of each title
    Executa(QStringLiteral("UPDATE TORKA_FIN.TITULO_RECEBER SET VALOR_PAGO = 280 WHERE SEQUENCIAL_TITULO_RECEBER = 600"));
    Executa(QStringLiteral("UPDATE TORKA_FIN.TITULO_RECEBER SET VALOR_PAGO = 0, ABATIMENTO = 170 WHERE SEQUENCIAL_TITULO_RECEBER = 601"));
    TF_Instrucao_Titulo tela(nullptr, dev, aberturaIntegral());
    tela.Show();
    ASSERT_EQ(tela.Q_Titulo.RecordCount(), 2);
    for (const char* esperado : {"20,00", "30,00"}) {  // 300 - 280 received; 200 - 170 rebated
        SCOPED_TRACE(esperado);
        dialogs.ExpectModal(QStringLiteral("F_Instrucao_Titulo_Detalhe"), [esperado](ui::Form& form) {
            auto& detalhe = static_cast<TF_Instrucao_Titulo_Detalhe&>(form);
            EXPECT_EQ(detalhe.Edit_Complemento->text(), QLatin1String(esperado));
            detalhe.Memo_Observacao->SetText(QStringLiteral("."));
            detalhe.B_OK->Click();
        });
        tela.b_adiciona->Click();
        tela.Q_Titulo.Next();
    }
    ASSERT_EQ(tela.DBGrid2->rowCount(), 2);
    EXPECT_EQ(tela.DBGrid2->item(0, 6)->text(), QStringLiteral("20,00"));
    EXPECT_EQ(tela.DBGrid2->item(1, 6)->text(), QStringLiteral("30,00"));
    // The screens show the money look; the bank's complement keeps its decimal point.
    EXPECT_EQ(tela.Lista.Linhas()[0].complemento, QStringLiteral("20.00"));
}

// A typed complement is checked by its kind: a date instruction refuses what is no date and
// keeps the dialog open; the date typed is the row's complement and, not being a number,
// counts nothing in the closing check.
TEST_F(TelaInstrucoesTest, ComplementoDigitadoConferido)
{
    dev.idDevolucaoPedido = 77;
    AberturaInstrucoes a = aberturaIntegral();
    a.instrucao = 12;
    a.descricaoInstrucao = QStringLiteral("PRORROGACAO");
    TF_Instrucao_Titulo tela(nullptr, dev, a);
    tela.Show();
    dialogs.ExpectModal(QStringLiteral("F_Instrucao_Titulo_Detalhe"), [&](ui::Form& form) {
        auto& detalhe = static_cast<TF_Instrucao_Titulo_Detalhe&>(form);
        EXPECT_TRUE(detalhe.Edit_Complemento->isEnabled());
        detalhe.Edit_Complemento->setText(QStringLiteral("31/02/2026"));
        dialogs.ExpectMessage(QStringLiteral("Data inválida. Por favor, verifique!"));
        detalhe.B_OK->Click();
        EXPECT_TRUE(detalhe.isVisible());  // refused: the dialog stays
        detalhe.Edit_Complemento->setText(QStringLiteral("15/05/2026"));
        detalhe.B_OK->Click();
    });
    tela.b_adiciona->Click();
    ASSERT_EQ(tela.Lista.Linhas().size(), 1u);
    const LinhaInstrucao& l = tela.Lista.Linhas().front();
    EXPECT_EQ(l.complemento, QStringLiteral("15/05/2026"));
    EXPECT_FALSE(l.temComplementoNumerico);
    EXPECT_EQ(l.data, DataServidor().toQDate());
    EXPECT_EQ(tela.DBGrid2->item(0, 6)->text(), QStringLiteral("15/05/2026"));
}

// A species-change instruction asks the species: its interest and fine are shown, a "CO"
// species asks the company local and an account of the species' bank, the return's own
// instruction is preset by the species' electronic collection, and the titles are added at
// once with the species code as complement and the account chosen.
TEST_F(TelaInstrucoesTest, MudancaDeEspecieComContaCorrente)
{
    dev.idDevolucaoPedido = 77;
    dev.parametros.instrucaoParcialDeposito = 16;  // species 1 is not collected electronically
    AberturaInstrucoes a = aberturaIntegral();
    a.instrucao = 0;
    a.desabilitados.clear();
    TF_Instrucao_Titulo tela(nullptr, dev, a);
    tela.Show();
    EXPECT_FALSE(tela.Edit_Especie->isEnabled());
    EXPECT_FALSE(tela.pnlContaCorrente->isVisible());
    EXPECT_FALSE(tela.pnlMoraMulta->isVisible());
    tela.Edit_Instrucao->setText(QStringLiteral("13"));
    tela.Edit_InstrucaoExit();
    EXPECT_TRUE(tela.Edit_Especie->isEnabled());
    EXPECT_TRUE(tela.b_especie->isEnabled());
    EXPECT_THROW(tela.b_adicionaClick(), Exception);  // no species yet
    EXPECT_THROW(tela.Edit_EspecieExit(), Exception);
    tela.Edit_Especie->setText(QStringLiteral("1"));
    tela.Edit_EspecieExit();
    EXPECT_EQ(tela.Lb_Especie->text(), QStringLiteral("COBRANCA ITAU"));
    EXPECT_TRUE(tela.pnlMoraMulta->isVisible());
    EXPECT_EQ(tela.lblMoraDiaria->text(), QStringLiteral("0,50"));
    EXPECT_EQ(tela.lblMulta->text(), QStringLiteral("2,00"));
    EXPECT_TRUE(tela.pnlContaCorrente->isVisible());
    EXPECT_EQ(tela.Edit_Instrucao->text(), QStringLiteral("16"));
    EXPECT_EQ(tela.Lb_Instrucao->text(), QStringLiteral("CLASSIFICACAO"));
    // Without company local and account nothing is added.
    dialogs.ExpectMessage(QStringLiteral("Informe a Empresa Local!"));
    tela.b_adicionaClick();
    EXPECT_EQ(tela.DBGrid2->rowCount(), 0);
    dialogs.ExpectMessage(QStringLiteral("Empresa Local não cadastrada!"));
    tela.EdtEmpresaLocal->setText(QStringLiteral("9"));
    tela.ValidaEmpresaLocal(false);
    EXPECT_TRUE(tela.lblDescricaoEmpresaLocal->text().isEmpty());
    tela.EdtEmpresaLocal->setText(QStringLiteral("2"));
    tela.ValidaEmpresaLocal(false);
    EXPECT_EQ(tela.lblDescricaoEmpresaLocal->text(), QStringLiteral("FRIGORIFICO FILIAL SUL"));
    dialogs.ExpectMessage(QStringLiteral("Conta Corrente não Informada!\nPreenchimento obrigatório para Instruções de "
                                         "alteração de Espécie de Cobrança."));
    tela.b_adicionaClick();
    EXPECT_EQ(tela.DBGrid2->rowCount(), 0);
    // Another bank's account is refused; the branch's local finds the owner's Itaú accounts.
    tela.EdtContaCorrente->setText(QStringLiteral("55555"));
    dialogs.ExpectMessage(QStringLiteral("Conta Corrente não cadastrada ou não pertence ao banco da Espécie de Cobrança!"));
    EXPECT_FALSE(tela.SelecionaContaCorrente(false));
    dialogs.ExpectModal(QStringLiteral("F_PesquisaGlobal"), [](ui::Form& form) {
        auto& pesquisa = static_cast<forms::TF_PesquisaGlobal&>(form);
        EXPECT_EQ(pesquisa.Query.RecordCount(), 4);  // accounts 5, 6, 9 and 10 of company 1
        EXPECT_TRUE(pesquisa.Query.Locate(QStringLiteral("Chave"), Variant(9)));
        pesquisa.B_OK->Click();
    });
    tela.b_pesquisaContaCorrente->Click();
    EXPECT_EQ(tela.EdtContaCorrente->text(), QStringLiteral("77777"));
    EXPECT_EQ(tela.lblDescricaoContaCorrente->text(), QStringLiteral("ITAU DUPLA A"));
    EXPECT_EQ(tela.lblDescricaoBanco->text(), QStringLiteral("341 - ITAU UNIBANCO"));
    FotoTela(tela, QStringLiteral("TF_Instrucao_Titulo_Especie"));
    tela.b_adicionaClick();  // no detail dialog, and account 9 stays chosen beside 10 of the same number
    ASSERT_EQ(tela.Lista.Linhas().size(), 1u);
    const LinhaInstrucao& l = tela.Lista.Linhas().front();
    EXPECT_EQ(l.codigoInstrucao, 16);
    EXPECT_EQ(l.complemento, QStringLiteral("1"));
    EXPECT_EQ(l.observacao, QStringLiteral("."));
    EXPECT_EQ(l.especie, 1);
    EXPECT_EQ(l.contaCorrente, 9);
    dialogs.ExpectMessage(QStringLiteral("Operação confirmada !"));
    tela.b_confirmarClick();
    EXPECT_EQ(linhas(QStringLiteral("SELECT ID_INSTRUCAO_COBRANCA, SEQUENCIAL_TITULO_RECEBER, COMPLEMENTO, SEQ_CONTA_CORRENTE "
                                    "FROM TORKA_FIN.INSTRUCAO_TITULO")),
              QStringList{QStringLiteral("16|600|1|9")});
    // A typed number of two accounts asks which.
    tela.EdtContaCorrente->setText(QStringLiteral("12345"));
    EXPECT_TRUE(tela.SelecionaContaCorrente(false));
    EXPECT_EQ(tela.contaCorrenteSelecionada.getSequencialContaCorrente(), 5);
    tela.EdtContaCorrente->setText(QStringLiteral("77777"));
    dialogs.ExpectModal(QStringLiteral("F_PesquisaGlobal"), [](ui::Form& form) {
        auto& pesquisa = static_cast<forms::TF_PesquisaGlobal&>(form);
        EXPECT_EQ(pesquisa.Query.RecordCount(), 2);
        EXPECT_TRUE(pesquisa.Query.Locate(QStringLiteral("Chave"), Variant(10)));
        pesquisa.B_OK->Click();
    });
    EXPECT_TRUE(tela.SelecionaContaCorrente(false));
    EXPECT_EQ(tela.contaCorrenteSelecionada.getSequencialContaCorrente(), 10);
    // An instruction that changes no species turns the species off and clears it.
    tela.Edit_Instrucao->setText(QStringLiteral("12"));
    tela.Edit_InstrucaoExit();
    EXPECT_FALSE(tela.Edit_Especie->isEnabled());
    EXPECT_TRUE(tela.Edit_Especie->text().isEmpty());
    EXPECT_FALSE(tela.pnlContaCorrente->isVisible());
    EXPECT_FALSE(tela.pnlMoraMulta->isVisible());
}

// Standard mode, as the host's menu opens it: the companies the user may see with "<Todas>",
// the open titles of the chosen company, the search by a column with the typed value bound
// (a quote in it finds nothing and breaks nothing), the period of due or issue dates, the sort
// by a header, marked titles added with one dialog and left out of the list, and the
// confirmation writing every row.
TEST_F(TelaInstrucoesTest, ModoPadraoPesquisaAdicionaEConfirma)
{
    Titulo(602, QStringLiteral("CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, CODIGO_CLIENTE, NUMERO_TITULO, DATA_EMISSAO, DATA_VENCIMENTO, VALOR"),
           QStringLiteral("2, 2, 100, 'SUL-1', TO_DATE('10/04/2026', 'DD/MM/YYYY'), TO_DATE('10/05/2026', 'DD/MM/YYYY'), 150"));
    Titulo(603, QStringLiteral("CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, CODIGO_CLIENTE, NUMERO_TITULO, DATA_VENCIMENTO, VALOR, DATA_BAIXA"),
           QStringLiteral("1, 1, 100, 'PAGO-1', TO_DATE('10/04/2026', 'DD/MM/YYYY'), 90, TO_DATE('11/04/2026', 'DD/MM/YYYY')"));
    TF_Instrucao_Titulo tela(nullptr);
    EXPECT_FALSE(tela.devolucao());
    tela.Show();
    EXPECT_EQ(tela.Caption(), QStringLiteral("Instruções"));
    EXPECT_TRUE(tela.pnlFiltro->isEnabled());
    ASSERT_EQ(tela.DBLookupComboBox1->count(), 3);
    EXPECT_EQ(tela.DBLookupComboBox1->currentText(), QStringLiteral("<Todas>"));
    EXPECT_EQ(tela.ComboBox1->currentText(), QStringLiteral("Favorecido"));
    EXPECT_EQ(tela.ComboBox2->currentText(), QStringLiteral("Contendo"));
    EXPECT_EQ(tela.Q_Titulo.RecordCount(), 3);  // the paid title is not offered
    EXPECT_FALSE(tela.b_confirmar->isEnabled());

    const auto chaves = [&tela] {
        QStringList out;
        for (int i = 0; i < tela.Q_Titulo.RecordCount(); ++i)
            out << tela.Q_Titulo.RowValue(i, tela.Q_Titulo.FieldByName(QStringLiteral("Chave")).Index()).AsString();
        return out;
    };
    tela.DBLookupComboBox1->setCurrentIndex(tela.DBLookupComboBox1->findData(2));
    tela.Montar_SQL_Titulo();
    EXPECT_EQ(chaves(), QStringList{QStringLiteral("602")});
    tela.DBLookupComboBox1->setCurrentIndex(0);

    const struct {
        const char* coluna;
        const char* operador;
        const char* valor;
        QStringList esperadas;
    } buscas[] = {
        {"Numero", "Iniciado", "nf-900", {QStringLiteral("600"), QStringLiteral("601")}},  // upper-cased
        {"Numero", "=", "NF-900/2", {QStringLiteral("601")}},
        {"Numero", "Finalizado", "-1", {QStringLiteral("602")}},
        {"Valor", ">", "180", {QStringLiteral("600"), QStringLiteral("601")}},
        {"Numero", "=", "' OR 1=1 --", {}},
    };
    for (const auto& b : buscas) {
        SCOPED_TRACE(b.valor);
        tela.ComboBox1->setCurrentText(QString::fromUtf8(b.coluna));
        tela.ComboBox2->setCurrentText(QString::fromUtf8(b.operador));
        tela.Word_Search->setText(QString::fromUtf8(b.valor));
        tela.B_Pesquisa->Click();
        QStringList achadas = chaves();
        achadas.sort();
        EXPECT_EQ(achadas, b.esperadas);
        EXPECT_EQ(tela.b_adiciona->isEnabled(), !b.esperadas.isEmpty());
    }
    EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.TITULO_RECEBER")), 4);

    // The period: due dates of April, then issue dates of April.
    tela.Word_Search->clear();
    tela.CheckBox1->setChecked(true);
    EXPECT_TRUE(tela.Data_Inicial->isVisibleTo(&tela));
    tela.Data_Inicial->SetDate(Variant(DateTime::fromDate(2026, 4, 1)));
    tela.Data_Final->SetDate(Variant(DateTime::fromDate(2026, 4, 30)));
    tela.B_Pesquisa->Click();
    EXPECT_EQ(chaves(), QStringList{QStringLiteral("601")});
    tela.rbEmissao->setChecked(true);
    tela.B_Pesquisa->Click();
    EXPECT_EQ(chaves(), QStringList{QStringLiteral("602")});
    tela.CheckBox1->setChecked(false);
    EXPECT_FALSE(tela.Data_Inicial->isVisibleTo(&tela));
    tela.B_Pesquisa->Click();
    ASSERT_EQ(tela.Q_Titulo.RecordCount(), 3);

    // Sorted by value, then by due date: the last sort alone counts.
    tela.OrdenaTitulos(QStringLiteral("Valor"));
    EXPECT_EQ(chaves(), (QStringList{QStringLiteral("602"), QStringLiteral("601"), QStringLiteral("600")}));
    tela.OrdenaTitulos(QStringLiteral("Vencimento"));
    EXPECT_EQ(chaves(), (QStringList{QStringLiteral("600"), QStringLiteral("601"), QStringLiteral("602")}));

    // Two marked titles, one dialog; both leave the list of titles.
    tela.Edit_Instrucao->setText(QStringLiteral("12"));
    tela.Edit_InstrucaoExit();
    EXPECT_EQ(tela.Lb_Instrucao->text(), QStringLiteral("PRORROGACAO"));
    tela.DBGrid1->selectRow(0);
    tela.DBGrid1->selectionModel()->select(tela.DBGrid1->model()->index(2, 0),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
    ASSERT_EQ(tela.DBGrid1->SelectedRows().size(), 2);
    dialogs.ExpectModal(QStringLiteral("F_Instrucao_Titulo_Detalhe"), [](ui::Form& form) {
        auto& detalhe = static_cast<TF_Instrucao_Titulo_Detalhe&>(form);
        EXPECT_TRUE(detalhe.Edit_Complemento->isEnabled());
        detalhe.Edit_Complemento->setText(QStringLiteral("15/06/2026"));
        detalhe.Memo_Observacao->SetText(QStringLiteral("pedido do cliente"));
        detalhe.B_OK->Click();
    });
    tela.b_adiciona->Click();
    ASSERT_EQ(tela.DBGrid2->rowCount(), 2);
    EXPECT_EQ(tela.DBGrid2->item(0, 0)->text(), QStringLiteral("600"));
    EXPECT_EQ(tela.DBGrid2->item(1, 0)->text(), QStringLiteral("602"));
    EXPECT_EQ(tela.Label6->text(), QStringLiteral("450,00"));
    EXPECT_EQ(chaves(), QStringList{QStringLiteral("601")});
    EXPECT_TRUE(tela.b_confirmar->isEnabled());
    FotoTela(tela, QStringLiteral("TF_Instrucao_Titulo_Padrao"));
    // Removed, a title is offered again.
    tela.DBGrid2->setCurrentCell(1, 0);
    tela.b_remove->Click();
    EXPECT_EQ(tela.Label6->text(), QStringLiteral("300,00"));
    EXPECT_EQ(chaves(), (QStringList{QStringLiteral("601"), QStringLiteral("602")}));

    dialogs.ExpectMessage(QStringLiteral("Operação confirmada !"));
    tela.b_confirmar->Click();
    EXPECT_EQ(linhas(QStringLiteral("SELECT ID_INSTRUCAO_COBRANCA, SEQUENCIAL_TITULO_RECEBER, COMPLEMENTO, OBSERVACAO "
                                    "FROM TORKA_FIN.INSTRUCAO_TITULO")),
              QStringList{QStringLiteral("12|600|15/06/2026|pedido do cliente")});
    EXPECT_EQ(tela.Label6->text(), QStringLiteral("0,00"));
    EXPECT_TRUE(tela.Edit_Instrucao->text().isEmpty());
    EXPECT_FALSE(tela.b_confirmar->isEnabled());
    EXPECT_EQ(tela.Q_Titulo.RecordCount(), 3);  // an instruction does not settle the title
    EXPECT_TRUE(tela.CloseQuery());
}

// "Pesquisar e &Incluir" in standard mode: what the filter finds becomes the list and is added
// at once with the detail dialog; a filter that finds nothing adds nothing and asks nothing.
// A title without a client is listed under the description of its account, as the title
// list describes it.
TEST_F(TelaInstrucoesTest, ModoPadraoFavorecidoSemClienteEAConta)
{
    Titulo(604, QStringLiteral("CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, CODIGO_EMPENHO, NUMERO_TITULO, DATA_VENCIMENTO, VALOR"),
           QStringLiteral("1, 1, 300, 'AVULSO-1', TO_DATE('10/05/2026', 'DD/MM/YYYY'), 80"));
    TF_Instrucao_Titulo tela(nullptr);
    tela.Show();
    ASSERT_TRUE(tela.Q_Titulo.Locate(QStringLiteral("Chave"), Variant(604)));
    EXPECT_EQ(tela.Q_Titulo.FieldValues(QStringLiteral("Favorecido")).AsString(), QStringLiteral("VENDA DE SUBPRODUTOS"));
    ASSERT_TRUE(tela.Q_Titulo.Locate(QStringLiteral("Chave"), Variant(600)));
    EXPECT_EQ(tela.Q_Titulo.FieldValues(QStringLiteral("Favorecido")).AsString(), QStringLiteral("ACOUGUE BOM CORTE LTDA"));
}

TEST_F(TelaInstrucoesTest, ModoPadraoPesquisaEInclui)
{
    TF_Instrucao_Titulo tela(nullptr);
    tela.Show();
    tela.Edit_Instrucao->setText(QStringLiteral("12"));
    tela.Edit_InstrucaoExit();
    tela.ComboBox1->setCurrentText(QStringLiteral("Numero"));
    tela.ComboBox2->setCurrentText(QStringLiteral("="));
    tela.Word_Search->setText(QStringLiteral("NF-900/9"));
    tela.SpeedButton2->Click();
    EXPECT_EQ(tela.DBGrid2->rowCount(), 0);
    EXPECT_TRUE(tela.Q_Titulo.IsEmpty());
    EXPECT_FALSE(tela.b_adiciona->isEnabled());

    tela.Word_Search->setText(QStringLiteral("nf-900/2"));
    dialogs.ExpectModal(QStringLiteral("F_Instrucao_Titulo_Detalhe"), [](ui::Form& form) {
        auto& detalhe = static_cast<TF_Instrucao_Titulo_Detalhe&>(form);
        detalhe.Edit_Complemento->setText(QStringLiteral("20/05/2026"));
        detalhe.B_OK->Click();
    });
    tela.SpeedButton2->Click();
    ASSERT_EQ(tela.DBGrid2->rowCount(), 1);
    EXPECT_EQ(tela.DBGrid2->item(0, 0)->text(), QStringLiteral("601"));
    EXPECT_EQ(tela.DBGrid2->item(0, 6)->text(), QStringLiteral("20/05/2026"));
    EXPECT_TRUE(tela.Q_Titulo.IsEmpty());  // the one found is listed now
    // The plain search offers the other titles again, without the listed one.
    tela.Word_Search->clear();
    tela.B_Pesquisa->Click();
    EXPECT_EQ(tela.Q_Titulo.RecordCount(), 1);
    EXPECT_EQ(tela.Q_Titulo.FieldValues(QStringLiteral("Chave")).AsInteger(), 600);
    // A species change of type "CO": the company local typed narrows the titles to it.
    tela.pnlContaCorrente->show();
    tela.EdtEmpresaLocal->setText(QStringLiteral("2"));
    tela.ValidaEmpresaLocal(false);
    EXPECT_TRUE(tela.Q_Titulo.IsEmpty());  // the titles of company local 2: none open here
    tela.EdtEmpresaLocal->setText(QStringLiteral("1"));
    tela.ValidaEmpresaLocal(false);
    EXPECT_EQ(tela.Q_Titulo.RecordCount(), 1);
}

// "Todos os Títulos de Pastas Fechadas": the open titles of orders on a closed load list, of a
// title species sent to the bank and collected by a bank, without an instruction sent to the
// bank yet, each listed once; "Espécie" narrows them to a title species, searched or typed
// and always bound; "Período" and the closed folders exclude each other.
TEST_F(TelaInstrucoesTest, ModoPadraoPastasFechadas)
{
    Executa(QStringLiteral("UPDATE TORKA_FIN.ESPECIE_TITULO SET REMESSA_BANCARIA = 1 WHERE SEQUENCIAL_ESPECIE_TITULO = 1"));
    Executa(QStringLiteral("INSERT INTO TORKA_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO_ESPECIE_TITULO, "
                           "REMESSA_BANCARIA) VALUES (3, 'DS', 'DUPLICATA DE SERVICO', 1)"));
    // Load lists 1 and 3 are closed, 2 is still open; order 910 went on two closed ones.
    for (const char* romaneio : {"1, TO_DATE('05/03/2026', 'DD/MM/YYYY')", "2, NULL", "3, TO_DATE('06/03/2026', 'DD/MM/YYYY')"})
        Executa(QStringLiteral("INSERT INTO TORKA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, DATA_BAIXA) VALUES (%1)").arg(QString::fromLatin1(romaneio)));
    for (const char* item : {"1, 910", "1, 911", "2, 912", "3, 910"})
        Executa(QStringLiteral("INSERT INTO TORKA_VEN.ITEM_ROMANEIO (SEQUENCIAL_ROMANEIO, SEQUENCIAL_PEDIDO) VALUES (%1)").arg(QString::fromLatin1(item)));
    const struct {
        int chave;
        int pedido;
        int empresa;
        int especie;   // title species: 1 DM, 2 NP (not sent to the bank), 3 DS
        int cobranca;  // collection species: 1 "CO", 2 "CA"
        bool baixado;
        int instrucao;  // an instruction already given (12 goes to the bank, 13 does not), 0 none
        bool listado;
    } titulos[] = {
        {610, 910, 1, 1, 1, false, 0, true},
        {611, 911, 1, 3, 1, false, 0, true},
        {612, 912, 1, 1, 1, false, 0, false},  // its load list is open
        {613, 910, 1, 2, 1, false, 0, false},  // a species not sent to the bank
        {614, 910, 1, 1, 2, false, 0, false},  // collected in portfolio
        {615, 910, 1, 1, 1, true, 0, false},   // settled
        {616, 910, 1, 1, 1, false, 12, false}, // the bank already has an instruction
        {617, 910, 1, 1, 1, false, 13, true},
        {618, 910, 2, 1, 1, false, 0, true},
    };
    QStringList esperadas;
    for (const auto& t : titulos) {
        Titulo(t.chave, QStringLiteral("CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, CODIGO_CLIENTE, NUMERO_TITULO, DATA_VENCIMENTO, VALOR, "
                                       "SEQUENCIAL_ESPECIE_TITULO, ID_ESPECIE_COBRANCA, DATA_BAIXA"),
               QStringLiteral("%1, %1, 100, 'PF-%2', TO_DATE('20/04/2026', 'DD/MM/YYYY'), 100, %3, %4, %5")
                   .arg(t.empresa)
                   .arg(t.chave)
                   .arg(t.especie)
                   .arg(t.cobranca)
                   .arg(t.baixado ? QStringLiteral("TO_DATE('10/04/2026', 'DD/MM/YYYY')") : QStringLiteral("NULL")));
        Executa(QStringLiteral("INSERT INTO TORKA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_PEDIDO) "
                               "VALUES (%1, %2)").arg(t.chave).arg(t.pedido));
        if (t.instrucao > 0)
            Executa(QStringLiteral("INSERT INTO TORKA_FIN.INSTRUCAO_TITULO (SEQUENCIAL_INSTRUCAO_RECEBER, ID_INSTRUCAO_COBRANCA, "
                                   "SEQUENCIAL_TITULO_RECEBER, COMPLEMENTO) VALUES (%1, %2, %1, '.')").arg(t.chave).arg(t.instrucao));
        if (t.listado)
            esperadas << QString::number(t.chave);
    }
    TF_Instrucao_Titulo tela(nullptr);
    tela.Show();
    const auto chaves = [&tela] {
        QStringList out;
        for (int i = 0; i < tela.Q_Titulo.RecordCount(); ++i)
            out << tela.Q_Titulo.RowValue(i, tela.Q_Titulo.FieldByName(QStringLiteral("Chave")).Index()).AsString();
        out.sort();
        return out;
    };
    EXPECT_FALSE(tela.cbEspecie->isVisibleTo(&tela));
    tela.CheckBox1->setChecked(true);
    tela.CheckBox2->setChecked(true);
    EXPECT_FALSE(tela.CheckBox1->isChecked());
    EXPECT_FALSE(tela.Data_Inicial->isVisibleTo(&tela));
    EXPECT_TRUE(tela.cbEspecie->isVisibleTo(&tela));
    EXPECT_FALSE(tela.cbEspecie->isChecked());
    EXPECT_FALSE(tela.edEspecie->isEnabled());
    EXPECT_FALSE(tela.SpeedButton1->isEnabled());
    tela.B_Pesquisa->Click();
    EXPECT_EQ(chaves(), esperadas);
    ASSERT_TRUE(tela.Q_Titulo.Locate(QStringLiteral("Chave"), Variant(610)));
    EXPECT_EQ(tela.Q_Titulo.FieldValues(QStringLiteral("Favorecido")).AsString(), QStringLiteral("ACOUGUE BOM CORTE LTDA"));
    EXPECT_EQ(tela.Q_Titulo.FieldValues(QStringLiteral("Especie")).AsString(), QStringLiteral("DM"));

    // The species searched (F3), then typed; a quote in it is only a value.
    tela.cbEspecie->setChecked(true);
    EXPECT_TRUE(tela.edEspecie->isEnabled());
    dialogs.ExpectModal(QStringLiteral("F_PesquisaGlobal"), [](ui::Form& f) {
        auto& pesquisa = static_cast<forms::TF_PesquisaGlobal&>(f);
        EXPECT_EQ(pesquisa.Query.RecordCount(), 3);
        EXPECT_TRUE(pesquisa.Query.Locate(QStringLiteral("Código"), Variant(QStringLiteral("DS"))));
        pesquisa.B_OK->Click();
    });
    QTest::keyClick(tela.edEspecie, Qt::Key_F3);
    EXPECT_EQ(tela.edEspecie->text(), QStringLiteral("DS"));
    EXPECT_EQ(tela.lbEspecie->text(), QStringLiteral("DUPLICATA DE SERVICO"));
    const struct {
        const char* especie;
        int empresa;
        QStringList esperadas;
    } filtros[] = {
        {"DS", 0, {QStringLiteral("611")}},
        {"DM", 0, {QStringLiteral("610"), QStringLiteral("617"), QStringLiteral("618")}},
        {"DM", 2, {QStringLiteral("618")}},
        {"DM' OR '1'='1", 0, {}},
    };
    for (const auto& f : filtros) {
        SCOPED_TRACE(f.especie);
        tela.edEspecie->setText(QString::fromUtf8(f.especie));
        tela.edEspecieExit();
        tela.DBLookupComboBox1->setCurrentIndex(tela.DBLookupComboBox1->findData(f.empresa));
        tela.B_Pesquisa->Click();
        EXPECT_EQ(chaves(), f.esperadas);
    }
    EXPECT_TRUE(tela.lbEspecie->text().isEmpty());  // no such species
    tela.DBLookupComboBox1->setCurrentIndex(0);
    tela.edEspecie->setText(QStringLiteral("DM"));
    tela.edEspecieExit();
    EXPECT_EQ(tela.lbEspecie->text(), QStringLiteral("DUPLICATA MERCANTIL"));
    tela.B_Pesquisa->Click();
    FotoTela(tela, QStringLiteral("TF_Instrucao_Titulo_PastasFechadas"));

    // An instruction that goes to the bank takes the title out of the closed folders.
    ASSERT_TRUE(tela.Q_Titulo.Locate(QStringLiteral("Chave"), Variant(610)));
    tela.DBGrid1->selectRow(tela.Q_Titulo.RecNo() - 1);
    tela.Edit_Instrucao->setText(QStringLiteral("12"));
    tela.Edit_InstrucaoExit();
    dialogs.ExpectModal(QStringLiteral("F_Instrucao_Titulo_Detalhe"), [](ui::Form& form) {
        auto& detalhe = static_cast<TF_Instrucao_Titulo_Detalhe&>(form);
        detalhe.Edit_Complemento->setText(QStringLiteral("15/06/2026"));
        detalhe.B_OK->Click();
    });
    tela.b_adiciona->Click();
    ASSERT_EQ(tela.DBGrid2->rowCount(), 1);
    EXPECT_EQ(tela.DBGrid2->item(0, 0)->text(), QStringLiteral("610"));
    dialogs.ExpectMessage(QStringLiteral("Operação confirmada !"));
    tela.b_confirmar->Click();
    tela.B_Pesquisa->Click();
    EXPECT_EQ(chaves(), (QStringList{QStringLiteral("617"), QStringLiteral("618")}));

    // "Período" turns the closed folders off.
    tela.CheckBox1->setChecked(true);
    EXPECT_FALSE(tela.CheckBox2->isChecked());
    EXPECT_FALSE(tela.cbEspecie->isVisibleTo(&tela));
    EXPECT_FALSE(tela.edEspecie->isVisibleTo(&tela));
}

// The demo's closed folder: the two duplicatas of order 9501, whose load list is closed; the
// title of order 9502, still on an open load list, is not offered.
TEST_F(DemoDevolucoes, PastasFechadasDaDemo)
{
    TF_Instrucao_Titulo tela(nullptr);
    tela.Show();
    tela.CheckBox2->setChecked(true);
    tela.B_Pesquisa->Click();
    QStringList chaves;
    for (int i = 0; i < tela.Q_Titulo.RecordCount(); ++i)
        chaves << tela.Q_Titulo.RowValue(i, tela.Q_Titulo.FieldByName(QStringLiteral("Chave")).Index()).AsString() + QLatin1Char('/') +
                      tela.Q_Titulo.RowValue(i, tela.Q_Titulo.FieldByName(QStringLiteral("Favorecido")).Index()).AsString();
    chaves.sort();
    EXPECT_EQ(chaves, (QStringList{QStringLiteral("9551/Ostrevina Agropecuária"), QStringLiteral("9552/Ostrevina Agropecuária")}));
    FotoTela(tela, QStringLiteral("TF_Instrucao_Titulo_PastasFechadasDemo"));
}

} // namespace
} // namespace torka::receivables::returns::testing
