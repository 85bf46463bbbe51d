// The assistant's screen headless: its pages follow the model as the buttons are clicked, a
// screenshot of each page visited (TORKA_SCREENSHOTS names the folder to keep them).
#include "DevolucaoFixture.h"

#include "core/forms/C_PesquisaGlobal.h"

#include "finance/payables/titles/U_Titulo_Pagar_Detalhe.h"
#include "finance/receivables/U_Titulo_Receber_Novo_Detalhe.h"
#include "finance/receivables/receipts/screens/U_Recebimento_Titulo.h"
#include "finance/receivables/receipts/screens/U_Recebimento_Titulo_Banco_Detalhe.h"
#include "finance/receivables/returns/screens/TelasDevolucaoQt.h"
#include "finance/receivables/returns/screens/U_DevolucaoExportacaoProdutosManual.h"
#include "finance/receivables/returns/screens/U_DevolucaoMercadoriaAssistente.h"
#include "finance/receivables/returns/screens/U_Instrucao_Titulo.h"
#include "finance/receivables/returns/screens/U_Instrucao_Titulo_Detalhe.h"
#include "finance/receivables/returns/screens/U_MotivoDevolucao.h"
#include "platform/values/Exceptions.h"
#include "platform/ui/Containers.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/NumEdit.h"

#include <QComboBox>
#include <QDir>
#include <QStackedWidget>
#include <QTest>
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

// The reason is taken by Enter as by leaving the field, and found by its search (F3); page 10's
// search offers only the orders the deduction may use: the client's, of the returned order's
// agent, with an open title.
TEST_F(TelaAssistenteTest, MotivoPorEnterEPesquisasDasPaginas6E10)
{
    Executa(QStringLiteral(
        "INSERT INTO TORKA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_REPRESENTANTE, CODIGO_EMPRESA, CODIGO_CLIENTE) VALUES (901, 901, 7, 1, 100)"));
    Executa(QStringLiteral(
        "INSERT INTO TORKA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_REPRESENTANTE, CODIGO_EMPRESA, CODIGO_CLIENTE) VALUES (902, 902, 8, 1, 100)"));
    Executa(QStringLiteral(
        "INSERT INTO TORKA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_REPRESENTANTE, CODIGO_EMPRESA, CODIGO_CLIENTE) VALUES (903, 903, 7, 1, 100)"));
    Executa(QStringLiteral("INSERT INTO TORKA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_CLIENTE, NUMERO_TITULO, VALOR) "
                           "VALUES (610, 1, 100, 'NF-901', 90)"));
    Executa(QStringLiteral("INSERT INTO TORKA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_CLIENTE, NUMERO_TITULO, VALOR) "
                           "VALUES (611, 1, 100, 'NF-902', 90)"));
    Executa(QStringLiteral("INSERT INTO TORKA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_CLIENTE, NUMERO_TITULO, VALOR, "
                           "DATA_BAIXA) VALUES (612, 1, 100, 'NF-903', 90, TO_DATE('01/03/2026', 'DD/MM/YYYY'))"));
    for (int t : {610, 611, 612})
        Executa(QStringLiteral("INSERT INTO TORKA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_PEDIDO) "
                               "VALUES (%1, %2)").arg(t).arg(t + 291));
    dev.tipo = kDevolucaoAbatimentoOutraVenda;
    TelasSemEfeito telas;
    AssistenteDevolucao a(dev, telas);
    auto* tela = new TF_DevolucaoMercadoriaAssistente(a);
    tela->Show();
    tela->CurrencyEdit1->SetValue(101);
    QTest::keyClick(tela->CurrencyEdit1, Qt::Key_Return);
    EXPECT_EQ(tela->Label16->text(), QStringLiteral("AVARIA NO TRANSPORTE"));
    EXPECT_TRUE(tela->Botao(QStringLiteral("SpeedButton14"))->isEnabled());

    QStringList motivos;
    dialogs.ExpectModal(QStringLiteral("F_PesquisaGlobal"), [&](ui::Form& form) {
        auto& pesquisa = static_cast<forms::TF_PesquisaGlobal&>(form);
        for (pesquisa.Query.First(); !pesquisa.Query.Eof(); pesquisa.Query.Next())
            motivos << pesquisa.Query.FieldValues(QStringLiteral("Descrição")).AsString();
        EXPECT_TRUE(pesquisa.Query.Locate(QStringLiteral("Código"), Variant(102)));
        pesquisa.B_OK->Click();
    });
    QTest::keyClick(tela->CurrencyEdit1, Qt::Key_F3);
    EXPECT_EQ(motivos, (QStringList{QStringLiteral("ANTIGO"), QStringLiteral("AVARIA NO TRANSPORTE"), QStringLiteral("QUEBRA DE PESO")}));
    EXPECT_EQ(tela->CurrencyEdit1->Value(), 102);
    EXPECT_EQ(tela->Label16->text(), QStringLiteral("QUEBRA DE PESO"));

    tela->Botao(QStringLiteral("SpeedButton14"))->Click();
    ASSERT_EQ(tela->Notebook1->currentIndex(), 10);
    EXPECT_FALSE(tela->Botao(QStringLiteral("SpeedButton39"))->isEnabled());
    QList<double> pedidos;
    dialogs.ExpectModal(QStringLiteral("F_PesquisaGlobal"), [&](ui::Form& form) {
        auto& pesquisa = static_cast<forms::TF_PesquisaGlobal&>(form);
        for (pesquisa.Query.First(); !pesquisa.Query.Eof(); pesquisa.Query.Next())
            pedidos << pesquisa.Query.FieldValues(QStringLiteral("Pedido")).AsFloat();
        EXPECT_TRUE(pesquisa.Query.Locate(QStringLiteral("Pedido"), Variant(901)));
        pesquisa.B_OK->Click();
    });
    QTest::keyClick(tela->CurrencyEdit2, Qt::Key_F3);
    EXPECT_EQ(pedidos, (QList<double>{900, 901}));
    EXPECT_EQ(tela->CurrencyEdit2->Value(), 901);
    EXPECT_TRUE(tela->Botao(QStringLiteral("SpeedButton39"))->isEnabled());
    EXPECT_TRUE(dialogs.Failures().isEmpty()) << dialogs.Failures().join(QLatin1Char('\n')).toStdString();
    tela->close();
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
        dialogs.ExpectModal(QStringLiteral("F_Instrucao_Titulo_Detalhe"), [](ui::Form& detalhe) {
            static_cast<TF_Instrucao_Titulo_Detalhe&>(detalhe).B_OK->Click();
        });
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
// the manual shipped quantities open their grid, the receivable and payable steps their
// editors on a new title.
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
    // The receivable editor on a new title; left without saving, nothing is stored.
    dialogs.ExpectModal(QStringLiteral("F_Titulo_Receber_Novo_Detalhe"), [&](ui::Form& form) {
        ++abertas;
        auto& e = static_cast<TF_Titulo_Receber_Novo_Detalhe&>(form);
        ASSERT_TRUE(e.MainTable);
        EXPECT_EQ(e.MainTable->State(), db::DataSetState::Insert);
        e.MainTable->Cancel();
        e.Close();
    });
    const int titulos = Conta(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.TITULO_RECEBER"));
    telas.TituloReceber();
    EXPECT_EQ(abertas, 3);
    EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.TITULO_RECEBER")), titulos);
    // The payable editor on a new title of the return, without installments; left without
    // saving it answers no title.
    dialogs.ExpectModal(QStringLiteral("F_Titulo_Pagar_Detalhe"), [&](ui::Form& form) {
        ++abertas;
        auto& e = static_cast<payables::TF_Titulo_Pagar_Detalhe&>(form);
        EXPECT_EQ(e.utiliza_devolucao, 1);
        EXPECT_FALSE(e.b_parcela->isEnabled());
        ASSERT_TRUE(e.MainTable);
        EXPECT_EQ(e.MainTable->State(), db::DataSetState::Insert);
        e.MainTable->Cancel();
        e.Close();
    });
    EXPECT_EQ(telas.TituloPagar(1, 100, 45.5), 0);
    EXPECT_EQ(abertas, 4);
    EXPECT_TRUE(dialogs.Failures().isEmpty()) << dialogs.Failures().join(QLatin1Char('\n')).toStdString();
}

// The receivable title of a return is entered inside the assistant's transaction: its
// editor knows it, and Sair on a typed title closes at once, asking nothing and storing
// nothing.
TEST_F(TelaAssistenteTest, OTituloDaDevolucaoFechaSemPerguntar)
{
    TelasDevolucaoQt telas;
    bool devolucao = false;
    dialogs.ExpectModal(QStringLiteral("F_Titulo_Receber_Novo_Detalhe"), [&](ui::Form& form) {
        auto& e = static_cast<TF_Titulo_Receber_Novo_Detalhe&>(form);
        devolucao = e.titulo_devolucao;
        ASSERT_TRUE(e.MainTable);
        e.MainTable->FieldByName(QStringLiteral("NUMERO_TITULO")).SetValue(QStringLiteral("DEV-1"));
        e.MainTable->FieldByName(QStringLiteral("VALOR")).SetValue(45.5);
        e.B_Sair->Click();
    });
    const int titulos = Conta(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.TITULO_RECEBER"));
    telas.TituloReceber();
    EXPECT_TRUE(devolucao);
    EXPECT_TRUE(dialogs.Failures().isEmpty()) << dialogs.Failures().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.TITULO_RECEBER")), titulos);
}

// The settlement of a return: the receipt screen in return mode on the return's client, its
// filters locked; a title settled there is what the screen answers, written in the title's
// own local company.
TEST_F(TelaAssistenteTest, RecebimentoDaDevolucaoNaTelaReal)
{
    Executa(QStringLiteral("INSERT INTO TORKA_FIN.TIPO_BAIXA (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO, RECEBER) VALUES (1, 'A VISTA', 'D', 1)"));
    TelasDevolucaoQt telas;
    dialogs.ExpectModal(QStringLiteral("F_Recebimento_Titulo"), [&](ui::Form& form) {
        auto& r = static_cast<receipts::TF_Recebimento_Titulo&>(form);
        EXPECT_TRUE(r.devolucao);
        EXPECT_FALSE(r.devolucao_integral);
        EXPECT_EQ(r.ComboBox1->currentIndex(), 2);
        EXPECT_EQ(r.Edit2->text(), QStringLiteral("100"));
        for (QWidget* w : std::initializer_list<QWidget*>{r.DBLookupComboBox1, r.DBLookupComboBox3, r.DataBase, r.ComboBox1,
                                                          r.Edit2, r.Edit_Mes})
            EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
        EXPECT_EQ(r.EmpresaLocal(), 0);
        EXPECT_EQ(r.EmpresaFiltro(), 0);
        r.b_executaClick();
        ASSERT_TRUE(r.Q_Titulo_Aberto.Locate(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"), Variant(600)));
        EXPECT_EQ(r.EmpresaDaLiquidacao(), 1);
        LiquidaNaTela(dialogs, r, 600, "1");
        form.Close();
    });
    EXPECT_EQ(telas.Recebimento(false, 100), 1);
    EXPECT_TRUE(dialogs.Failures().isEmpty()) << dialogs.Failures().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 600 "
                                   "AND DATA_BAIXA IS NOT NULL")),
              1);
    EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.RECEBIMENTO_FATURA WHERE SEQUENCIAL_TITULO_RECEBER = 600")), 1);
}

// A full return settles its title by cancellation with nothing received: the editor shows
// the zero row, and what is typed there does not change it; leaving the editor with Sair
// writes nothing.
TEST_F(TelaAssistenteTest, DevolucaoIntegralBaixaSemValores)
{
    Executa(QStringLiteral("INSERT INTO TORKA_FIN.TIPO_BAIXA (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO, RECEBER) VALUES (2, 'CANCELAMENTO', 'N', 1)"));
    TelasDevolucaoQt telas;
    const auto liquida = [&](bool grava) {
        dialogs.ExpectModal(QStringLiteral("F_Recebimento_Titulo"), [&, grava](ui::Form& form) {
            auto& r = static_cast<receipts::TF_Recebimento_Titulo&>(form);
            EXPECT_TRUE(r.devolucao_integral);
            r.b_executaClick();
            ASSERT_TRUE(r.Q_Titulo_Aberto.Locate(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"), Variant(600)));
            r.Edit3->setText(QStringLiteral("2"));
            r.Edit3Exit();
            dialogs.ExpectModal(QStringLiteral("F_Recebimento_Titulo_Banco_Detalhe"), [grava](ui::Form& editor) {
                auto& e = dynamic_cast<receipts::TF_Recebimento_Titulo_Banco_Detalhe&>(editor);
                EXPECT_EQ(e.Linha().bruto, Currency());
                EXPECT_EQ(e.Linha().liquido, Currency());
                if (grava) {
                    e.DBEdit1->SetValue(Variant(300.0));
                    EXPECT_TRUE(e.B_GravaClick());
                } else {
                    e.B_Cancela->Click();
                }
            });
            r.b_baixarClick();
            form.Close();
        });
        telas.Recebimento(true, 100);
    };
    liquida(false);
    EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.RECEBIMENTO_FATURA WHERE SEQUENCIAL_TITULO_RECEBER = 600")), 0);
    liquida(true);
    EXPECT_TRUE(dialogs.Failures().isEmpty()) << dialogs.Failures().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.RECEBIMENTO_FATURA WHERE SEQUENCIAL_TITULO_RECEBER = 600 "
                                   "AND CODIGO_TIPO_BAIXA = 2 AND VALOR_BRUTO = 0 AND VALOR_LIQUIDO = 0 AND ACRESCIMO1 = 0 "
                                   "AND ACRESCIMO2 = 0 AND DESCONTO1 = 0 AND DESCONTO2 = 0 AND NVL(CONTA_ACRESCIMO1, 0) = 0 "
                                   "AND NVL(CONTA_DESCONTO1, 0) = 0")),
              1);
    EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.RECEBIMENTO_FATURA")), 1);
}

} // namespace
} // namespace torka::receivables::returns::testing
