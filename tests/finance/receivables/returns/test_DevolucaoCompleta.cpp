// Merchandise returns carried through the assistant to the screens it opens, on the demo
// database on disk: order 9301 returned with a payable to the client (the payable editor
// of page 0), order 9303 returned whole (its title settled on the receipt screen in return
// mode, nothing received); a second process then reads what both left in the file.
#include "DevolucaoFixture.h"

#include "finance/payables/titles/U_Titulo_Pagar_Detalhe.h"
#include "finance/receivables/receipts/screens/U_Recebimento_Titulo.h"
#include "finance/receivables/receipts/screens/U_Recebimento_Titulo_Banco_Detalhe.h"
#include "finance/receivables/returns/screens/TelasDevolucaoQt.h"
#include "platform/db/EngineSession.h"
#include "platform/db/Field.h"
#include "platform/ui/Controls.h"

#include <QTest>
#include <gtest/gtest.h>

namespace torka::receivables::returns::testing {
namespace {

// What the test adds to the demo: order 9303 of client 1 with its invoice and its open title
// 9393 (109,80), and GERENTE's rights on the payable species.
const char* const kPreparo[] = {
    "INSERT INTO TORKA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_REPRESENTANTE, CODIGO_EMPRESA, CODIGO_CLIENTE, "
    "DATA_EMISSAO) VALUES (9303, 9303, 41, 1, 1, TO_DATE('02/03/2026', 'DD/MM/YYYY'))",
    "INSERT INTO TORKA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, SITUACAO, SEQUENCIAL_PEDIDO) "
    "VALUES (9313, 1, 46303, '1', 'I', 9303)",
    "INSERT INTO TORKA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE, "
    "VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA) VALUES (9324, 9303, 9101, 2, 54.9, 'U')",
    "INSERT INTO TORKA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, CODIGO_CLIENTE, "
    "NUMERO_TITULO, DATA_EMISSAO, DATA_VENCIMENTO, VALOR, ABATIMENTO, ORIGEM, MULTA, MORA_DIARIA) VALUES (9393, 1, 1, 1, "
    "'46303/1', TRUNC(SYSDATE) - 2, TRUNC(SYSDATE) + 28, 109.8, 0, 'F', 0, 0)",
    "INSERT INTO TORKA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_PEDIDO, SEQUENCIAL_NOTA_SAIDA) "
    "VALUES (9393, 9303, 9313)",
    "INSERT INTO TORKA_FIN.ESPECIE_TITULO_USUARIO (ID_ESPECIE_TITULO, USUARIO) "
    "SELECT SEQUENCIAL_ESPECIE_TITULO, 'GERENTE' FROM TORKA_FIN.ESPECIE_TITULO",
    "INSERT INTO TORKA_RH.FUNCIONARIO (USERNAME, VISUALIZAR_TITULO_PAGAR, VISUALIZAR_TITULO_RECEBER) VALUES ('GERENTE', 1, 1)",
};

// The return of an order as the host's screen holds it, its items the order's.
DevolucaoMercadoria Devolucao(double pedido, double nota, int tipo, int extensao, double valor)
{
    DevolucaoMercadoria dev;
    dev.tipo = tipo;
    dev.extensao = extensao;
    dev.empresa = 1;
    dev.pedidoDevolvido = pedido;
    dev.notaDevolvida = nota;
    dev.clienteRetorno = 1;
    dev.clienteDevolucao = 501;
    dev.valorDevolucao = valor;
    dev.parametros.codigoInstrucaoParcial = 1;
    dev.parametros.codigoInstrucaoIntegral = 1;
    dev.totais.totalDesconto = valor;
    dev.totais.totalGeral = valor;
    ItemDevolvido caixas;
    caixas.sequencialProduto = 9101;
    caixas.quantidade = pedido == 9301 ? 5 : 2;
    caixas.desconto = caixas.quantidade * 54.9;
    caixas.tipoUnidadeMedida = QStringLiteral("U");
    dev.itens.push_back(caixas);
    if (pedido == 9301) {
        ItemDevolvido granel;
        granel.sequencialProduto = 9102;
        granel.quantidade = 20;
        granel.desconto = 490;
        granel.tipoUnidadeMedida = QStringLiteral("P");
        dev.itens.push_back(granel);
    }
    return dev;
}

class DevolucaoCompleta : public DemoDevolucoes {
public:
    void SetUp() override
    {
        DemoDevolucoes::SetUp();
        auto dono = db::EngineSession::open(arquivo);
        for (const char* sql : kPreparo)
            dono->execute(QString::fromUtf8(sql));
        db::Query empresa(QStringLiteral("Data_Base"));
        empresa.SQL().SetText(QStringLiteral("BEGIN TORKA.PKG_TORKA.SET_EMPRESA(1); END;"));
        empresa.ExecSQL();
    }
    // Pages 6 and 0: the reason, then the order updated and the return recorded.
    void Registra(AssistenteDevolucao& a)
    {
        a.Mostra();
        a.MotivoSaida(9001);
        a.AvancarMotivo();
        dialogs.ExpectMessage(QStringLiteral("Confirma atualização do pedido? "), ui::mrYes)
            .ExpectMessage(QStringLiteral("Processamento Concluído!"));
        a.AtualizaPedidoDevolvido();
    }
    QString Outro(const QString& sql) { return LidoPorOutroProcesso(arquivo, sql); }
};

TEST_F(DevolucaoCompleta, TheAssistantReachesThePayableAndTheReceiptScreens)
{
    TelasDevolucaoQt telas;

    // Order 9301 comes back with a payable of its value to the client: page 0 opens the
    // payable editor on the return's new title, and the return concludes once it is saved.
    DevolucaoMercadoria pagar = Devolucao(9301, 9311, kDevolucaoTituloPagar, kParcial, 3235);
    AssistenteDevolucao a(pagar, telas);
    Registra(a);
    ASSERT_GT(pagar.idDevolucaoPedido, 0);
    dialogs.ExpectModal(QStringLiteral("F_Titulo_Pagar_Detalhe"), [&](ui::Form& form) {
        auto& editor = static_cast<payables::TF_Titulo_Pagar_Detalhe&>(form);
        ASSERT_TRUE(editor.MainTable);
        db::Query& titulo = *editor.MainTable;
        EXPECT_EQ(titulo.State(), db::DataSetState::Insert);
        EXPECT_DOUBLE_EQ(titulo.FieldByName(QStringLiteral("VALOR")).AsFloat(), 3235);
        titulo.FieldByName(QStringLiteral("NUMERO_TITULO")).SetAsString(QStringLiteral("DEV 9301"));
        titulo.FieldByName(QStringLiteral("DATA_VENCIMENTO_ORIGINAL")).SetAsDateTime(DateTime::fromQDate(QDate::currentDate().addDays(10)));
        editor.DBDateEdit2Exit();
        QTest::mouseClick(editor.B_Grava, Qt::LeftButton);
    });
    a.AvancarPagina0();
    EXPECT_EQ(a.Botao(QStringLiteral("SpeedButton2")).caption, QStringLiteral("&Concluir"));
    a.AvancarPagina0();
    EXPECT_TRUE(pagar.devolucaoConcluida);

    // Order 9303 comes back whole: its title is settled on the receipt screen in return mode,
    // by cancellation and with nothing received.
    DevolucaoMercadoria integral = Devolucao(9303, 9313, kDevolucao, kIntegral, 109.8);
    AssistenteDevolucao b(integral, telas);
    Registra(b);
    ASSERT_GT(integral.idDevolucaoPedido, 0);
    dialogs.ExpectModal(QStringLiteral("F_Recebimento_Titulo"), [&](ui::Form& form) {
        auto& r = static_cast<receipts::TF_Recebimento_Titulo&>(form);
        EXPECT_TRUE(r.devolucao);
        EXPECT_TRUE(r.devolucao_integral);
        r.b_executaClick();
        LiquidaNaTela(dialogs, r, 9393, "105");
        form.Close();
    });
    b.BaixaTitulo();
    b.Concluir();
    EXPECT_TRUE(integral.devolucaoConcluida);
    EXPECT_TRUE(dialogs.Failures().isEmpty()) << dialogs.Failures().join(QLatin1Char('\n')).toStdString();

    // What another process finds in the file: both returns, the payable linked to the first
    // with the return's value and client, the second's title settled with a zero receipt.
    EXPECT_EQ(Outro(QStringLiteral("SELECT SEQUENCIAL_PEDIDO || ' ' || TIPO_DEVOLUCAO FROM TORKA_VEN.DEVOLUCAO_PEDIDO "
                                   "ORDER BY SEQUENCIAL_PEDIDO")),
              QStringLiteral("9301 D\n9303 D"));
    EXPECT_EQ(Outro(QStringLiteral("SELECT T.NUMERO_TITULO || ' ' || T.CODIGO_FORNECEDOR || ' ' || T.VALOR "
                                   "FROM TORKA_VEN.DEVOLUCAO_PEDIDO_PAGAR L JOIN TORKA_FIN.TITULO_PAGAR T "
                                   "ON T.SEQUENCIAL_TITULO_PAGAR = L.SEQUENCIAL_TITULO_PAGAR WHERE L.ID_DEVOLUCAO_PEDIDO = %1")
                        .arg(pagar.idDevolucaoPedido)),
              QStringLiteral("DEV 9301 501 3235"));
    EXPECT_EQ(Outro(QStringLiteral("SELECT R.CODIGO_TIPO_BAIXA || ' ' || R.VALOR_BRUTO || ' ' || R.VALOR_LIQUIDO || ' ' || "
                                   "CASE WHEN T.DATA_BAIXA IS NULL THEN 'aberto' ELSE 'baixado' END FROM TORKA_FIN.RECEBIMENTO_FATURA R "
                                   "JOIN TORKA_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER "
                                   "WHERE R.SEQUENCIAL_TITULO_RECEBER = 9393")),
              QStringLiteral("105 0 0 baixado"));
}

} // namespace
} // namespace torka::receivables::returns::testing
