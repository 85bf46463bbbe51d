// The re-billing order screen clicked headless from TelasDevolucaoQt: the header typed, the
// payment condition searched, the returned items added, the order confirmed and closed into
// its load list; and an order with an unpriced item abandoned, leaving nothing behind.
// Screenshots go to TORKA_SCREENSHOTS.
#include "DevolucaoFixture.h"

#include "core/forms/C_PesquisaGlobal.h"
#include "finance/receivables/TituloReceberRegistro.h"
#include "finance/receivables/returns/PedidoRefaturamento.h"
#include "finance/receivables/returns/screens/TelasDevolucaoQt.h"
#include "finance/receivables/returns/screens/U_DevolucaoDigitacaoPedido.h"
#include "platform/ui/Containers.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataChoices.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/NumEdit.h"

#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTest>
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
    // The next search dialog: the rows it lists, the row chosen by column and value.
    void escolhe(int linhas, const QString& coluna, const Variant& valor)
    {
        dialogs.ExpectModal(QStringLiteral("F_PesquisaGlobal"), [=](ui::Form& f) {
            auto& pesquisa = static_cast<forms::TF_PesquisaGlobal&>(f);
            EXPECT_EQ(pesquisa.Query.RecordCount(), linhas) << coluna.toStdString();
            EXPECT_TRUE(pesquisa.Query.Locate(coluna, valor)) << coluna.toStdString();
            pesquisa.B_OK->Click();
        });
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
        // A new order has no delivery date until "Data Entrega" is ticked.
        EXPECT_FALSE(tela.CheckBox1->Checked());
        EXPECT_FALSE(tela.AdrockDBDateTimeEdit1->isEnabled());
        tela.CheckBox1->click();
        EXPECT_TRUE(tela.AdrockDBDateTimeEdit1->isEnabled());
        tela.AdrockDBDateTimeEdit1->SetDate(Variant(DateTime::fromQDate(QDate(2026, 12, 20))));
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
    EXPECT_EQ(linhas(QStringLiteral("SELECT TO_CHAR(DATA_ENTREGA, 'DD/MM/YYYY') FROM TORKA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO <> 900")),
              QStringList{QStringLiteral("20/12/2026")});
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

// Every header code can be searched (its button or F3): region, agent, client, category and
// payment species by region; the client's commercial section brings its price table; by
// sales team the team panel replaces the region's.
TEST_F(TelaPedidoTest, PesquisasDoCabecalho)
{
    ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_FIN.REGIAO_USUARIO (SEQUENCIAL_REGIAO_VENDA, USUARIO) VALUES (8, 'MARIA')"));
    Executa(QStringLiteral("INSERT INTO TORKA_FIN.CLIENTE_REPRESENTANTE (CODIGO_CLIENTE, CODIGO_REPRESENTANTE) VALUES (101, 7)"));
    PedidoRefaturamento pedido(dev);
    pedido.CarregaParametros();
    pedido.NovoCabecalho();
    TF_DevolucaoDigitacaoPedido tela(nullptr, pedido);
    tela.Show();
    EXPECT_TRUE(tela.Panel_RegiaoVenda->isVisible());
    EXPECT_FALSE(tela.Panel_EquipeVenda->isVisible());
    EXPECT_FALSE(tela.Panel_Secao->isVisible());
    escolhe(1, QStringLiteral("Código"), Variant(4));  // only the user's region, not MARIA's
    tela.SpeedButton2->Click();
    EXPECT_EQ(tela.DBEdit7->Value(), 4);
    escolhe(1, QStringLiteral("Código"), Variant(7));
    QTest::keyClick(tela.DBEdit1, Qt::Key_F3);
    EXPECT_EQ(tela.DBEdit1->Value(), 7);
    escolhe(1, QStringLiteral("Código"), Variant(100));  // client 101 is of no region 4
    tela.b_Cliente->Click();
    EXPECT_EQ(tela.DBEdit4->Value(), 100);
    escolhe(1, QStringLiteral("Código"), Variant(5));
    tela.B_Categoria->Click();
    EXPECT_EQ(tela.DBEdit3->Value(), 5);
    dialogs.ExpectModal(QStringLiteral("F_PesquisaGlobal"), [](ui::Form& f) {
        auto& pesquisa = static_cast<forms::TF_PesquisaGlobal&>(f);
        ASSERT_EQ(pesquisa.Query.RecordCount(), 1);
        EXPECT_EQ(pesquisa.Query.FieldByName(QStringLiteral("Tipo")).AsString(), QStringLiteral("Cobrança"));
        pesquisa.B_OK->Click();
    });
    QTest::keyClick(tela.DBEdit11, Qt::Key_F3);
    EXPECT_EQ(tela.DBEdit11->Value(), 1);
    // A commercial section of the client shows the section panel and brings its table.
    Executa(QStringLiteral("INSERT INTO TORKA_VEN.SECAO_COMERCIAL_CLIENTE (CODIGO_CLIENTE, ID_SECAO_COMERCIAL, SEQUENCIAL_TABELA_PRECO) "
                           "VALUES (100, 3, 2)"));
    tela.DBEdit4->OnExit(tela.DBEdit4);
    EXPECT_TRUE(tela.Panel_Secao->isVisible());
    escolhe(1, QStringLiteral("Seção"), Variant(3));
    tela.b_secao->Click();
    EXPECT_EQ(tela.DBEdit9->Value(), 3);
    EXPECT_EQ(tela.DBEdit5->Value(), 20);
    // Unticked, the delivery date is cleared and turned off.
    tela.CheckBox1->click();
    tela.AdrockDBDateTimeEdit1->SetDate(Variant(DateTime::fromQDate(QDate(2026, 12, 20))));
    tela.CheckBox1->click();
    EXPECT_TRUE(tela.AdrockDBDateTimeEdit1->Date().isNull());
    EXPECT_FALSE(tela.AdrockDBDateTimeEdit1->isEnabled());
    FotoTela(tela, QStringLiteral("TF_DevolucaoDigitacaoPedido_Pesquisas"));
}

TEST_F(TelaPedidoTest, EquipeDeVendaPesquisada)
{
    Executa(QStringLiteral("INSERT INTO TORKA_VEN.EQUIPE_VENDA (ID_EQUIPE_VENDA, CODIGO_EQUIPE_VENDA, DESCRICAO) VALUES (1, 20, 'EQUIPE SUL')"));
    Executa(QStringLiteral("INSERT INTO TORKA_VEN.EQUIPE_VENDA (ID_EQUIPE_VENDA, CODIGO_EQUIPE_VENDA, DESCRICAO) VALUES (2, 30, 'EQUIPE NORTE')"));
    ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_VEN.EQUIPE_VENDA_USUARIO (ID_EQUIPE_VENDA, USERNAME) VALUES (1, 'JOAO')"));
    PedidoRefaturamento pedido(dev);
    pedido.CarregaParametros();
    pedido.vFiltro_digitacao_pedido = QStringLiteral("E");
    pedido.NovoCabecalho();
    TF_DevolucaoDigitacaoPedido tela(nullptr, pedido);
    tela.Show();
    EXPECT_TRUE(tela.Panel_EquipeVenda->isVisible());
    EXPECT_FALSE(tela.Panel_RegiaoVenda->isVisible());
    escolhe(1, QStringLiteral("Código"), Variant(20));  // the user's team only
    tela.b_EquipeVenda->Click();
    EXPECT_EQ(tela.dbEquipeVenda->Value(), 20);
    EXPECT_EQ(tela.LbEquipeVenda->text(), QStringLiteral("EQUIPE SUL"));
    EXPECT_EQ(pedido.cabecalho.idEquipeVenda, 1);
    tela.dbEquipeVenda->SetValue(30);  // not a team of the user
    tela.dbEquipeVendaExit();
    EXPECT_TRUE(tela.LbEquipeVenda->text().isEmpty());
    EXPECT_EQ(pedido.cabecalho.idEquipeVenda, 0);
}

// The company (searched among the user's, a company he may not see refused, kept once the
// order is written), the region and section with their names, the agent's name, and the tab
// "Descontos" following what the agent and the client allow; the discounts typed are written
// with the order.
TEST_F(TelaPedidoTest, EmpresaRegiaoSecaoEDescontos)
{
    Executa(QStringLiteral("UPDATE TORKA_FIN.REPRESENTANTE SET DESCONTO_PROMOCIONAL = 1, DESCONTO_CONCEDIDO = 0, DESCONTO_ESPECIAL = 1 "
                           "WHERE CODIGO_REPRESENTANTE = 7"));
    Executa(QStringLiteral("UPDATE TORKA_FIN.CLIENTE SET PERMITIR_DESCONTO_ESPECIAL = 1 WHERE CODIGO_CLIENTE = 100"));
    Executa(QStringLiteral("INSERT INTO TORKA_VEN.SECAO_COMERCIAL_CLIENTE (CODIGO_CLIENTE, ID_SECAO_COMERCIAL, SEQUENCIAL_TABELA_PRECO) "
                           "VALUES (100, 3, 1)"));
    ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (3, 'OUTRO GRUPO SA')"));
    dev.itens[1].valorUnitario = 9;
    dev.itens[1].unidadeMedidaFaturamento = QStringLiteral("KG");
    PedidoRefaturamento pedido(dev);
    pedido.CarregaParametros();
    pedido.NovoCabecalho();
    pedido.cabecalho.codigoCondicaoPagamento = QStringLiteral("30D");
    TelasDevolucaoQt telas;
    dialogs.ExpectModal(QStringLiteral("F_DevolucaoDigitacaoPedido"), [&](ui::Form& form) {
        auto& tela = static_cast<TF_DevolucaoDigitacaoPedido&>(form);
        EXPECT_EQ(tela.DBEdit2->Value(), 1);
        EXPECT_EQ(tela.LbEmpresa->text(), QStringLiteral("FRIGORIFICO DEMO LTDA"));
        EXPECT_FALSE(tela.TabSheet_Descontos->TabVisible());  // a new order, no agent yet
        escolhe(2, QStringLiteral("Código"), Variant(2));     // company 3 is not the user's
        QTest::keyClick(tela.DBEdit2, Qt::Key_F3);
        EXPECT_EQ(tela.LbEmpresa->text(), QStringLiteral("FRIGORIFICO FILIAL SUL"));
        for (double empresa : {3.0, 9.0}) {
            tela.DBEdit2->SetValue(empresa);
            try {
                tela.DBEdit2Exit();
                ADD_FAILURE() << empresa;
            } catch (const ETituloRecusado& e) {
                EXPECT_EQ(e.Message(), QStringLiteral("Empresa não cadastrada ou não permitida para o usuário!"));
            }
            EXPECT_TRUE(tela.LbEmpresa->text().isEmpty());
        }
        tela.DBEdit2->SetValue(1);
        tela.DBEdit2Exit();
        EXPECT_EQ(pedido.cabecalho.codigoEmpresa, 1);
        // The region: not the user's region 8 (no name), his region 4.
        tela.DBEdit7->SetValue(8);
        tela.DBEdit7Exit();
        EXPECT_TRUE(tela.LbRegiaoVenda->text().isEmpty());
        escolhe(1, QStringLiteral("Código"), Variant(4));
        tela.SpeedButton2->Click();
        EXPECT_EQ(tela.LbRegiaoVenda->text(), QStringLiteral("OESTE PAULISTA"));
        // The agent allows a promotional and a special discount, the client the special one.
        tela.DBEdit1->SetValue(7);
        tela.DBEdit1Exit();
        EXPECT_EQ(tela.LbRepresentante->text(), QStringLiteral("AGENTE NORTE"));
        EXPECT_TRUE(tela.TabSheet_Descontos->TabVisible());
        EXPECT_TRUE(tela.AdrockDBSpinEdit1->isVisibleTo(tela.TabSheet_Descontos));
        EXPECT_FALSE(tela.AdrockDBSpinEdit2->isVisibleTo(tela.TabSheet_Descontos));  // not yet: no client
        EXPECT_FALSE(tela.AdrockDBSpinEdit3->isVisibleTo(tela.TabSheet_Descontos));
        tela.DBEdit4->SetValue(100);
        tela.DBEdit4->OnExit(tela.DBEdit4);
        EXPECT_TRUE(tela.AdrockDBSpinEdit2->isVisibleTo(tela.TabSheet_Descontos));
        // The client's section brings its name and its price table.
        ASSERT_TRUE(tela.Panel_Secao->isVisibleTo(&tela));
        escolhe(1, QStringLiteral("Seção"), Variant(3));
        tela.b_secao->Click();
        EXPECT_EQ(tela.LbSecao->text(), QStringLiteral("ACOUGUE"));
        EXPECT_EQ(tela.DBEdit5->Value(), 10);
        tela.DBEdit3->SetValue(5);
        tela.DBEdit11->SetValue(1);
        tela.AdrockDBSpinEdit1->SetValue(4.5);
        tela.AdrockDBSpinEdit2->SetValue(2);
        tela.AdrockDBSpinEdit3->SetValue(7);  // hidden: not the agent's to give
        tela.b_adiciona->Click();
        ASSERT_EQ(tela.DBGrid1->rowCount(), 2);
        EXPECT_EQ(tela.AdrockDBSpinEdit3->Value(), 0);
        // Written, the order keeps its company.
        EXPECT_FALSE(tela.DBEdit2->isEnabled());
        EXPECT_FALSE(tela.SpeedButton1->isEnabled());
        tela.TabSheet_Descontos->PageControl()->SetActivePage(tela.TabSheet_Descontos);
        FotoTela(tela, QStringLiteral("TF_DevolucaoDigitacaoPedido_Descontos"));
        tela.B_Grava->Click();
        form.Close();
    });
    telas.DigitacaoPedido(pedido);
    EXPECT_EQ(linhas(QStringLiteral("SELECT CODIGO_EMPRESA, SEQUENCIAL_REGIAO_VENDA, ID_SECAO_COMERCIAL, DESCONTO_PROMOCIONAL * 10, "
                                    "DESCONTO_ESPECIAL, DESCONTO_DUPLICATA FROM TORKA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO <> 900")),
              QStringList{QStringLiteral("1|4|3|45|2|0")});
}

// By sales team the agents searched are those of the user's teams (of the team typed, when
// one is); an agent of another team is refused when the agent is left.
TEST_F(TelaPedidoTest, AgentePesquisadoNasEquipesDoUsuario)
{
    for (const char* linha : {"1, 20, 'EQUIPE SUL'", "2, 30, 'EQUIPE NORTE'", "3, 40, 'EQUIPE DA MARIA'"})
        Executa(QStringLiteral("INSERT INTO TORKA_VEN.EQUIPE_VENDA (ID_EQUIPE_VENDA, CODIGO_EQUIPE_VENDA, DESCRICAO) VALUES (%1)").arg(QString::fromLatin1(linha)));
    for (const char* linha : {"1, 'JOAO'", "2, 'JOAO'", "3, 'MARIA'"})
        ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_VEN.EQUIPE_VENDA_USUARIO (ID_EQUIPE_VENDA, USERNAME) VALUES (%1)").arg(QString::fromLatin1(linha)));
    Executa(QStringLiteral("INSERT INTO TORKA_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, RAZAO_SOCIAL) VALUES (9, 'AGENTE DA MARIA')"));
    for (const char* linha : {"1, 7", "2, 8", "3, 9"})
        Executa(QStringLiteral("INSERT INTO TORKA_VEN.EQUIPE_VENDA_MEMBRO (ID_EQUIPE_VENDA, CODIGO_REPRESENTANTE) VALUES (%1)").arg(QString::fromLatin1(linha)));
    PedidoRefaturamento pedido(dev);
    pedido.CarregaParametros();
    pedido.vFiltro_digitacao_pedido = QStringLiteral("E");
    pedido.NovoCabecalho();
    TF_DevolucaoDigitacaoPedido tela(nullptr, pedido);
    tela.Show();
    EXPECT_TRUE(tela.b_representante->isEnabled());
    escolhe(2, QStringLiteral("Código"), Variant(8));  // agents 7 and 8, not MARIA's 9
    QTest::keyClick(tela.DBEdit1, Qt::Key_F3);
    EXPECT_EQ(tela.DBEdit1->Value(), 8);
    EXPECT_EQ(tela.LbRepresentante->text(), QStringLiteral("AGENTE INATIVO"));
    tela.dbEquipeVenda->SetValue(20);
    tela.dbEquipeVendaExit();
    escolhe(1, QStringLiteral("Código"), Variant(7));  // only team 20's agent
    tela.b_representante->Click();
    EXPECT_EQ(tela.LbRepresentante->text(), QStringLiteral("AGENTE NORTE"));
    tela.DBEdit1->SetValue(8);
    try {
        tela.DBEdit1Exit();
        ADD_FAILURE() << "agent 8 is not of team 20";
    } catch (const ETituloRecusado& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Este representante não existe ou não está relacionado\rcom a Equipe de Venda informada !"));
    }
    EXPECT_TRUE(tela.LbRepresentante->text().isEmpty());
    FotoTela(tela, QStringLiteral("TF_DevolucaoDigitacaoPedido_Equipe"));
}

} // namespace
} // namespace torka::receivables::returns::testing
