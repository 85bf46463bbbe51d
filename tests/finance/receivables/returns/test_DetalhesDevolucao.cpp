// The return details of a receivable title and the client's credit panel of the re-billing
// order: the four queries of "Detalhes da Devolução" on a returned order with the agent's
// commission and its reversal, which titles open the details, the screen shown headless with
// "&Pedido" opening the order read only (an order without items stays in place), the order's
// "&Devolução" opening them in history mode, and the
// credit situation with open titles, cheques and pending orders. Opening any of them writes
// nothing. Screenshots go to TORKA_SCREENSHOTS.
#include "DevolucaoFixture.h"

#include "finance/receivables/returns/CreditoCliente.h"
#include "finance/receivables/returns/DetalhesDevolucao.h"
#include "finance/receivables/returns/PedidoRefaturamento.h"
#include "finance/receivables/returns/screens/U_AprovacaoTituloPagarDetalhe.h"
#include "finance/receivables/returns/screens/U_DevolucaoDigitacaoPedido.h"
#include "platform/db/Field.h"
#include "platform/ui/Containers.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBText.h"
#include "platform/ui/NumEdit.h"

#include <QPlainTextEdit>
#include <QTableWidget>
#include <gtest/gtest.h>
#include <memory>

namespace torka::receivables::returns::testing {
namespace {

// Order 900 was returned twice: return 1 (a damage, 'D') of two boxes of product 50 with a
// discount of 30 and of product 51 without one; return 2 (a weight break, 'Q') of 1.5 kg of
// product 51 with 4.5 off. The agent's current account of the order: the sale commission
// (base 500, 3%, 15.00), a second credit (base 100, 2.00) and the reversal of the boxes'
// commission (0.90, debit 'D' of product 50); an entry of another order is not shown. Order
// 902 of another client has an entry but title 602 has no order.
const char* const kDevolucoesDoPedido = R"SQL(
INSERT INTO TORKA_VEN.DEVOLUCAO_PEDIDO (ID_DEVOLUCAO_PEDIDO, SEQUENCIAL_PEDIDO, CODIGO_MOTIVO_DEVOLUCAO, TIPO_DEVOLUCAO) VALUES (1, 900, 101, 'D');
INSERT INTO TORKA_VEN.DEVOLUCAO_PEDIDO (ID_DEVOLUCAO_PEDIDO, SEQUENCIAL_PEDIDO, CODIGO_MOTIVO_DEVOLUCAO, TIPO_DEVOLUCAO) VALUES (2, 900, 102, 'Q');
INSERT INTO TORKA_VEN.DEVOLUCAO_PEDIDO_ITEM (ID_DEVOLUCAO_PEDIDO, SEQUENCIAL_PRODUTO, DESCONTO, QUANTIDADE_DEVOLVIDA) VALUES (1, 50, 30, 2);
INSERT INTO TORKA_VEN.DEVOLUCAO_PEDIDO_ITEM (ID_DEVOLUCAO_PEDIDO, SEQUENCIAL_PRODUTO, DESCONTO, QUANTIDADE_DEVOLVIDA) VALUES (1, 51, 0, 3);
INSERT INTO TORKA_VEN.DEVOLUCAO_PEDIDO_ITEM (ID_DEVOLUCAO_PEDIDO, SEQUENCIAL_PRODUTO, DESCONTO, QUANTIDADE_DEVOLVIDA) VALUES (2, 51, 4.5, 1.5);
INSERT INTO TORKA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, SITUACAO, SEQUENCIAL_PEDIDO) VALUES (7001, 1, 51235, '1', 'I', 900);
INSERT INTO TORKA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, SITUACAO, SEQUENCIAL_PEDIDO) VALUES (7002, 1, 51234, '1', 'I', 900);
INSERT INTO TORKA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, SITUACAO, SEQUENCIAL_PEDIDO) VALUES (7003, 1, 51236, '1', 'C', 900);
INSERT INTO TORKA_FIN.CONTA_CORRENTE_AGENTE (ID_CONTA_CORRENTE_AGENTE, CODIGO_REPRESENTANTE, DATA_CRIACAO, DOCUMENTO, VALOR_BASE, ALIQUOTA, VALOR_COMISSAO, OPERACAO, SEQUENCIAL_PEDIDO, TIPO_LIBERACAO) VALUES (1, 7, TO_DATE('02/03/2026', 'DD/MM/YYYY'), 'NF-900/1', 500, 3, 15, 'C', 900, 'F');
INSERT INTO TORKA_FIN.CONTA_CORRENTE_AGENTE (ID_CONTA_CORRENTE_AGENTE, CODIGO_REPRESENTANTE, DATA_CRIACAO, DOCUMENTO, VALOR_BASE, ALIQUOTA, VALOR_COMISSAO, SEQUENCIAL_PEDIDO) VALUES (2, 7, TO_DATE('03/03/2026', 'DD/MM/YYYY'), 'NF-900/2', 100, 2, 2, 900);
INSERT INTO TORKA_FIN.CONTA_CORRENTE_AGENTE (ID_CONTA_CORRENTE_AGENTE, CODIGO_REPRESENTANTE, DATA_CRIACAO, DOCUMENTO, VALOR_BASE, ALIQUOTA, VALOR_COMISSAO, OPERACAO, SEQUENCIAL_PEDIDO, TIPO_LIBERACAO, SEQUENCIAL_PRODUTO) VALUES (3, 7, TO_DATE('05/03/2026', 'DD/MM/YYYY'), '1', 30, 3, 0.9, 'D', 900, 'D', 50);
INSERT INTO TORKA_FIN.CONTA_CORRENTE_AGENTE (ID_CONTA_CORRENTE_AGENTE, CODIGO_REPRESENTANTE, VALOR_BASE, VALOR_COMISSAO, SEQUENCIAL_PEDIDO, TIPO_LIBERACAO) VALUES (4, 7, 999, 99, 902, 'F');
INSERT INTO TORKA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_CLIENTE, NUMERO_TITULO, VALOR) VALUES (602, 1, 101, 'AVULSO', 50);
INSERT INTO TORKA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_CLIENTE, NUMERO_TITULO, VALOR) VALUES (603, 1, 101, 'NF-903', 50);
INSERT INTO TORKA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_PEDIDO) VALUES (603, 903);
INSERT INTO TORKA_FIN.INSTRUCAO_TITULO (SEQUENCIAL_INSTRUCAO_RECEBER, SEQUENCIAL_TITULO_RECEBER, ID_INSTRUCAO_COBRANCA, COMPLEMENTO_NUMERICO, DATA, USUARIO_CRIACAO, OBSERVACAO, SEQUENCIAL_REMESSA) VALUES (1, 600, 10, 30, TO_DATE('05/03/2026', 'DD/MM/YYYY'), 'MARIA', 'ABATIMENTO DA DEVOLUCAO 1', 77)
)SQL";

class DetalhesDevolucaoTest : public DevolucaoTest {
public:
    void SetUp() override
    {
        DevolucaoTest::SetUp();
        if (HasFatalFailure())
            return;
        db::runScript(*database->Handle(), QString::fromUtf8(kDevolucoesDoPedido));
    }
    long long escritas() { return database->Handle()->totalChanges(); }
    static QStringList colunas(db::Query& q, std::initializer_list<const char*> campos)
    {
        QStringList out;
        for (q.First(); !q.Eof(); q.Next()) {
            QStringList linha;
            for (const char* c : campos)
                linha << q.FieldByName(QString::fromLatin1(c)).DisplayText();
            out << linha.join(QLatin1Char('|'));
        }
        return out;
    }
};

TEST_F(DetalhesDevolucaoTest, OsQuatroQuadrosDoPedidoDoTitulo)
{
    const long long antes = escritas();
    DetalhesDevolucao d;
    ASSERT_TRUE(d.Abre(600));
    EXPECT_EQ(d.SequencialPedido(), 900);
    ASSERT_EQ(d.Q_Detalhes.RecordCount(), 1);
    // The title has no agent of its own: the order's; the cancelled invoice is left out.
    EXPECT_EQ(d.Q_Detalhes.FieldValues(QStringLiteral("AGENTE")).AsString(), QStringLiteral("00000007 - AGENTE NORTE"));
    EXPECT_EQ(d.Q_Detalhes.FieldValues(QStringLiteral("NOTA_SAIDA")).AsString(), QStringLiteral("51234, 51235"));
    EXPECT_EQ(d.Q_Detalhes.FieldValues(QStringLiteral("NUMERO_TITULO")).AsString(), QStringLiteral("NF-900/1"));

    EXPECT_EQ(colunas(d.Q_Instrucao, {"ID_INSTRUCAO_COBRANCA", "DESCRICAO", "COMPLEMENTO_NUMERICO", "SEQUENCIAL_REMESSA", "USERNAME"}),
              QStringList{QStringLiteral("10|ABATIMENTO PARCIAL|30,00|77|MARIA")});

    // Only items with a discount; the reversal counts for its product only.
    EXPECT_EQ(colunas(d.Q_Comissao, {"PRODUTO", "QUANTIDADE_DEVOLVIDA", "DESCONTO", "MOTIVO", "DESCONTO_COMISSAO", "TIPO_DEVOLUCAO",
                                     "TOTAL_DESCONTO"}),
              (QStringList{QStringLiteral("P50 - CAIXA DE CORTES|2,00|30,00|AVARIA NO TRANSPORTE|0,90|Devolução|34,50"),
                           QStringLiteral("P51 - CARNE A GRANEL|1,50|4,50|QUEBRA DE PESO|0,00|Quebra de Peso|34,50")}));

    // Credits (the entry without a release type among them) and the debit apart.
    EXPECT_EQ(colunas(d.Q_ContaCorrente, {"DOCUMENTO", "VALOR_BASE", "ALIQUOTA_COMISSAO", "VALOR", "TIPO"}),
              (QStringList{QStringLiteral("NF-900/1|500,00|3,00|15,00|C"), QStringLiteral("NF-900/2|100,00|2,00|2,00|C"),
                           QStringLiteral("1|30,00|3,00|0,90|D")}));
    d.Q_ContaCorrente.First();
    EXPECT_EQ(d.Q_ContaCorrente.FieldByName(QStringLiteral("VALOR_PEDIDO")).DisplayText(), QStringLiteral("600,00"));
    EXPECT_EQ(d.Q_ContaCorrente.FieldByName(QStringLiteral("VALOR_COMISSAO")).DisplayText(), QStringLiteral("17,00"));
    EXPECT_EQ(d.Q_ContaCorrente.FieldByName(QStringLiteral("EXTORNO_COMISSAO")).DisplayText(), QStringLiteral("0,90"));
    EXPECT_EQ(escritas(), antes);
}

TEST_F(DetalhesDevolucaoTest, SoTituloComPedidoEContaCorrenteAbreOsDetalhes)
{
    Executa(QStringLiteral("INSERT INTO TORKA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA) "
                           "VALUES (602, 7001)"));
    const struct {
        double titulo;
        double pedido;
        const char* caso;
    } casos[] = {
        {600, 900, "order with current-account entries"},
        {601, 900, "the order's other title"},
        {602, 0, "title related to an invoice only"},
        {603, 0, "order without current-account entries"},
        {999, 0, "unknown title"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(PedidoDosDetalhesDevolucao(c.titulo), c.pedido) << c.caso;
    EXPECT_EQ(PedidoDoTitulo(603), 903);
    EXPECT_FALSE(PedidoTemContaCorrenteAgente(903));
}

TEST_F(DetalhesDevolucaoTest, TelaMostraAsAbasEPedidoAbreSoLeitura)
{
    // The order has no items: the editor's own close would remove such an order.
    ASSERT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM TORKA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 900")), 0);
    const long long antes = escritas();
    std::unique_ptr<TF_AprovacaoTituloPagarDetalhe> tela(ui::NewForm<TF_AprovacaoTituloPagarDetalhe>(nullptr));
    tela->AbreTitulo(600);
    int titulos = 0;
    tela->ChamaTelaTituloReceber = [&] { ++titulos; };
    tela->MostraPedido = MostraPedidoEmConsulta;
    bool consulta = false;
    dialogs.ExpectModal(QStringLiteral("F_AprovacaoTituloPagarDetalhe"), [&](ui::Form& form) {
        EXPECT_EQ(form.Caption(), QStringLiteral("Detalhes da Devolução"));
        EXPECT_EQ(tela->PageControl1->currentWidget(), tela->TabInstrucoes);
        EXPECT_EQ(tela->DBText_Agente->text(), QStringLiteral("00000007 - AGENTE NORTE"));
        EXPECT_EQ(tela->b_imprime->text(), QStringLiteral("&Pedido"));
        ASSERT_TRUE(tela->b_imprime->isEnabled());
        tela->PageControl1->SetActivePage(tela->TabContaCorrente);
        for (const auto& [nome, texto] : {std::pair{"DBText_ValorPedido", "600,00"}, std::pair{"DBText_ValorComissao", "17,00"},
                                         std::pair{"DBText_ExtornoComissao", "0,90"}, std::pair{"DBText_TotalDesconto", "34,50"}}) {
            auto* total = form.findChild<ui::DBText*>(QLatin1String(nome));
            ASSERT_NE(total, nullptr) << nome;
            EXPECT_EQ(total->text(), QLatin1String(texto)) << nome;
        }
        FotoTela(form, QStringLiteral("TF_AprovacaoTituloPagarDetalhe"));
        tela->b_detalhe->Click();
        dialogs.ExpectModal(QStringLiteral("F_DevolucaoDigitacaoPedido"), [&](ui::Form& f) {
            auto& editor = static_cast<TF_DevolucaoDigitacaoPedido&>(f);
            consulta = editor.Consulta;
            EXPECT_FALSE(editor.B_Grava->isEnabled());
            EXPECT_FALSE(editor.b_adiciona->isEnabled());
            EXPECT_TRUE(editor.B_Sair->isEnabled());
            EXPECT_TRUE(editor.DBEdit4->isReadOnly() || !editor.DBEdit4->isEnabled());
            EXPECT_TRUE(editor.DBEdit6->isReadOnly() || !editor.DBEdit6->isEnabled());
            EXPECT_TRUE(editor.Memo1->isReadOnly());
            EXPECT_DOUBLE_EQ(editor.DBEdit4->Value(), 100);
            f.Close();
        });
        tela->b_imprime->Click();
        form.Close();
    });
    tela->ShowModal();
    EXPECT_TRUE(dialogs.Pending().isEmpty()) << dialogs.Pending().join(QLatin1Char(';')).toStdString();
    EXPECT_EQ(titulos, 1);
    EXPECT_TRUE(consulta);
    EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM TORKA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 900")), 1);
    EXPECT_EQ(escritas(), antes) << "the return details wrote to the database";
}

TEST_F(DetalhesDevolucaoTest, ModoHistoricoUsaOPedidoDadoSemPedido)
{
    std::unique_ptr<TF_AprovacaoTituloPagarDetalhe> tela(ui::NewForm<TF_AprovacaoTituloPagarDetalhe>(nullptr));
    tela->AbreHistorico(601, 900);
    dialogs.ExpectModal(QStringLiteral("F_AprovacaoTituloPagarDetalhe"), [&](ui::Form& form) {
        EXPECT_TRUE(tela->titulo_historico);
        EXPECT_FALSE(tela->b_imprime->isEnabled());
        EXPECT_EQ(tela->PageControl1->currentWidget(), tela->TabInstrucoes);
        EXPECT_EQ(tela->Detalhes.Q_ContaCorrente.RecordCount(), 3);
        EXPECT_EQ(tela->DBText_Titulo->text(), QStringLiteral("NF-900/2"));
        form.Close();
    });
    tela->ShowModal();
}

TEST_F(DetalhesDevolucaoTest, DevolucaoDoHistoricoDoPedidoAbreOsDetalhesDoPrimeiroTitulo)
{
    PedidoRefaturamento pedido(dev);
    ASSERT_TRUE(pedido.AbreCabecalho(900));
    const long long antes = escritas();
    std::unique_ptr<TF_DevolucaoDigitacaoPedido> tela(ui::NewForm<TF_DevolucaoDigitacaoPedido>(nullptr, pedido));
    tela->Consulta = true;
    tela->Historico_Pedido = true;
    bool historico = false;
    dialogs.ExpectModal(QStringLiteral("F_DevolucaoDigitacaoPedido"), [&](ui::Form& form) {
        ASSERT_TRUE(tela->b_devolucao->isVisible());
        ASSERT_TRUE(tela->b_devolucao->isEnabled());
        dialogs.ExpectModal(QStringLiteral("F_AprovacaoTituloPagarDetalhe"), [&](ui::Form& f) {
            auto& detalhes = static_cast<TF_AprovacaoTituloPagarDetalhe&>(f);
            historico = detalhes.titulo_historico && !detalhes.b_imprime->isEnabled() && detalhes.Detalhes.TituloReceber() == 600 &&
                        detalhes.Detalhes.Q_ContaCorrente.RecordCount() == 3;
            f.Close();
        });
        tela->b_devolucao->Click();
        form.Close();
    });
    tela->ShowModal();
    EXPECT_TRUE(historico);
    EXPECT_EQ(escritas(), antes);
    // Without the history the button is neither shown nor usable.
    std::unique_ptr<TF_DevolucaoDigitacaoPedido> outra(ui::NewForm<TF_DevolucaoDigitacaoPedido>(nullptr, pedido));
    outra->Consulta = true;
    dialogs.ExpectModal(QStringLiteral("F_DevolucaoDigitacaoPedido"), [&](ui::Form& form) {
        EXPECT_FALSE(outra->b_devolucao->isVisible());
        EXPECT_FALSE(outra->b_devolucao->isEnabled());
        form.Close();
    });
    outra->ShowModal();
}

// Client 100 may owe 1,000.00 with 400.00 an order. It owes its two open titles (300 + 200,
// 50 of the second paid), a cheque still to clear (120 + 5 surcharge - 2 discount) and one that
// came back unpaid (70); a cheque that cleared owes nothing. Its other open order 901 holds
// 2 boxes of 2.5 kg at 10.00 and 3 kg at 4.00; the cancelled order 904, the invoiced order
// 905 and the order being typed (900) are not pending.
const char* const kCreditoDoCliente = R"SQL(
INSERT INTO TORKA_FIN.SITUACAO_CLIENTE (SEQUENCIAL_SITUACAO_CLIENTE, CODIGO_SITUACAO, DESCRICAO) VALUES (1, 1, 'ATIVO');
UPDATE TORKA_FIN.CLIENTE SET LIMITE_CREDITO = 1000, LIMITE_PEDIDO = 400 WHERE CODIGO_CLIENTE = 100;
UPDATE TORKA_FIN.TITULO_RECEBER SET VALOR_PAGO = 50 WHERE SEQUENCIAL_TITULO_RECEBER = 601;
INSERT INTO TORKA_FIN.CHEQUE_PRE (SEQUENCIAL_CHEQUE_PRE, CODIGO_CLIENTE, VALOR, ACRESCIMO, DESCONTO, VENCIMENTO) VALUES (1, 100, 120, 5, 2, TRUNC(SYSDATE) + 10);
INSERT INTO TORKA_FIN.CHEQUE_PRE (SEQUENCIAL_CHEQUE_PRE, CODIGO_CLIENTE, VALOR, VENCIMENTO, DATA_DEVOLUCAO) VALUES (2, 100, 70, TRUNC(SYSDATE) - 20, TRUNC(SYSDATE) - 18);
INSERT INTO TORKA_FIN.CHEQUE_PRE (SEQUENCIAL_CHEQUE_PRE, CODIGO_CLIENTE, VALOR, VENCIMENTO) VALUES (3, 100, 500, TRUNC(SYSDATE) - 1);
INSERT INTO TORKA_FIN.CHEQUE_PRE (SEQUENCIAL_CHEQUE_PRE, CODIGO_CLIENTE, VALOR, VENCIMENTO) VALUES (4, 101, 900, TRUNC(SYSDATE) + 10);
INSERT INTO TORKA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, SITUACAO) VALUES (901, 901, 1, 100, 'A');
INSERT INTO TORKA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, SITUACAO) VALUES (904, 904, 1, 100, 'C');
INSERT INTO TORKA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE) VALUES (905, 905, 1, 100);
INSERT INTO TORKA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE, VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA) VALUES (9011, 901, 50, 2, 10, 'U');
INSERT INTO TORKA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE, VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA) VALUES (9012, 901, 51, 3, 4, 'P');
INSERT INTO TORKA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE, VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA) VALUES (9041, 904, 51, 100, 4, 'P');
INSERT INTO TORKA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE, VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA) VALUES (9051, 905, 51, 100, 4, 'P');
INSERT INTO TORKA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE, VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA) VALUES (9001, 900, 51, 100, 4, 'P');
INSERT INTO TORKA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SITUACAO, SEQUENCIAL_PEDIDO) VALUES (7005, 1, 51300, 'I', 905)
)SQL";

TEST_F(DetalhesDevolucaoTest, SituacaoDoClienteSomaTitulosChequesEPedidos)
{
    db::runScript(*database->Handle(), QString::fromUtf8(kCreditoDoCliente));
    Executa(QStringLiteral("UPDATE TORKA_FIN.CLIENTE SET SEQUENCIAL_SITUACAO_CLIENTE = 1 WHERE CODIGO_CLIENTE = 100"));
    const long long antes = escritas();
    CreditoCliente c;
    c.Abre(100, 1, 900);
    ASSERT_EQ(c.Q_Credito_Cliente.RecordCount(), 1);
    const double debito = 300 + 150 + 123 + 70;
    const double pendentes = 2 * 2.5 * 10 + 3 * 4;
    EXPECT_DOUBLE_EQ(c.Valor("LIMITE_CREDITO"), 1000);
    EXPECT_DOUBLE_EQ(c.Valor("LIMITE_DEBITO"), debito);
    EXPECT_DOUBLE_EQ(c.Valor("LIMITE_PEDIDO"), 400);
    EXPECT_DOUBLE_EQ(c.Valor("PEDIDOS_PENDENTES"), pendentes);
    EXPECT_DOUBLE_EQ(c.Valor("SALDO"), 1000 - debito - pendentes);
    EXPECT_EQ(c.Q_Credito_Cliente.FieldValues(QStringLiteral("DESCRICAO")).AsString(), QStringLiteral("ATIVO"));
    EXPECT_EQ(c.Q_Credito_Cliente.FieldByName(QStringLiteral("LIMITE_CREDITO")).DisplayText(), QStringLiteral("1.000,00"));
    // Another company's orders are not pending in this one; a client without a limit has 0.
    c.Abre(100, 2, 900);
    EXPECT_DOUBLE_EQ(c.Valor("PEDIDOS_PENDENTES"), 0);
    c.Abre(101, 1, 0);
    EXPECT_DOUBLE_EQ(c.Valor("LIMITE_CREDITO"), 0);
    EXPECT_DOUBLE_EQ(c.Valor("LIMITE_DEBITO"), 900 + 50 + 50);  // its cheque and titles 602 and 603
    EXPECT_DOUBLE_EQ(c.Valor("SALDO"), -1000);
    EXPECT_EQ(escritas(), antes);
}

TEST_F(DetalhesDevolucaoTest, PainelDoPedidoMostraASituacaoEAcompanhaOCliente)
{
    db::runScript(*database->Handle(), QString::fromUtf8(kCreditoDoCliente));
    dev.idDevolucaoPedido = 1;
    PedidoRefaturamento pedido(dev);
    ASSERT_TRUE(pedido.AbreCabecalho(900));
    std::unique_ptr<TF_DevolucaoDigitacaoPedido> tela(ui::NewForm<TF_DevolucaoDigitacaoPedido>(nullptr, pedido));
    tela->Consulta = true;
    dialogs.ExpectModal(QStringLiteral("F_DevolucaoDigitacaoPedido"), [&](ui::Form& form) {
        auto* limite = form.findChild<ui::DBText*>(QStringLiteral("DBTextCredito1"));
        auto* saldo = form.findChild<ui::DBText*>(QStringLiteral("DBTextCredito5"));
        ASSERT_TRUE(limite && saldo);
        EXPECT_EQ(limite->text(), QStringLiteral("1.000,00"));
        EXPECT_EQ(saldo->text(), QStringLiteral("295,00"));
        FotoTela(form, QStringLiteral("TF_DevolucaoDigitacaoPedido_Credito"));
        form.Close();
    });
    tela->ShowModal();
    // Typing another client reads its situation.
    tela->Consulta = false;
    tela->DBEdit4->SetValue(101);
    tela->DBEdit4->OnExit(tela->DBEdit4);
    EXPECT_DOUBLE_EQ(tela->Credito.Valor("LIMITE_DEBITO"), 1000);
}

// The demo: the approval worklist's instruction on title 1001 shows the details of order 7001
// with its commission and the reversal for returned boxes; client 1 has its order 9302 pending.
TEST_F(DemoDevolucoes, DetalhesDaDevolucaoECreditoDaDemo)
{
    EXPECT_EQ(PedidoDosDetalhesDevolucao(1001), 7001);
    DetalhesDevolucao d;
    ASSERT_TRUE(d.Abre(1001));
    EXPECT_EQ(d.Q_Detalhes.FieldValues(QStringLiteral("NOTA_SAIDA")).AsString(), QStringLiteral("45001"));
    EXPECT_EQ(d.Q_Instrucao.RecordCount(), 2);
    ASSERT_EQ(d.Q_ContaCorrente.RecordCount(), 2);
    EXPECT_EQ(d.Q_ContaCorrente.FieldByName(QStringLiteral("EXTORNO_COMISSAO")).DisplayText(), QStringLiteral("7,50"));
    CreditoCliente c;
    c.Abre(1, 1, 0);
    EXPECT_DOUBLE_EQ(c.Valor("LIMITE_CREDITO"), 50000);
    EXPECT_DOUBLE_EQ(c.Valor("PEDIDOS_PENDENTES"), 980);
    EXPECT_EQ(c.Q_Credito_Cliente.FieldValues(QStringLiteral("DESCRICAO")).AsString(), QStringLiteral("Ativo"));
}

} // namespace
} // namespace torka::receivables::returns::testing
