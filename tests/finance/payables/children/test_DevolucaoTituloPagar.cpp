// The payable of a merchandise return on the road its user takes, on the demo database on disk:
// the return assistant records the classification return of order 9301, its page 9 opens the
// payables editor on the return's company, client and value through the installation's screens,
// the user numbers the title and adds a cost line in the cost-line editor, whose close asks and
// keeps it, and saves; another process then reads the title, its line and the return's link.
#include "FilhosFixture.h"

#include "finance/payables/children/PaginasFilhasTituloPagar.h"
#include "finance/receivables/returns/AssistenteDevolucao.h"
#include "finance/receivables/returns/screens/TelasDevolucaoQt.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"
#include "ui_U_Titulo_Pagar_Detalhe.h"

#include <QTest>

namespace torka::payables::testing {
namespace {

using receivables::returns::AssistenteDevolucao;
using receivables::returns::DevolucaoMercadoria;
using receivables::returns::ItemDevolvido;

class DevolucaoTituloPagar : public FilhosTest {
public:
    void SetUp() override
    {
        FilhosTest::SetUp();
        InstalaFilhosTituloPagar();
    }
    void TearDown() override
    {
        InstalaPaginasFilhas(nullptr);
        FilhosTest::TearDown();
    }
};

// Order 9301 of the demo, returned by the client to be paid back as supplier 501: two boxes of
// picanha and five kilos of acém, 350,00.
DevolucaoMercadoria DevolucaoDoPedido9301()
{
    DevolucaoMercadoria dev;
    dev.tipo = receivables::returns::kClassificacao;
    dev.extensao = receivables::returns::kParcial;
    dev.empresa = 1;
    dev.pedidoDevolvido = 9301;
    dev.notaDevolvida = 46301;
    dev.clienteRetorno = 1;
    dev.clienteDevolucao = 501;
    dev.valorDevolucao = 350;
    dev.totais.totalGeral = 350;
    ItemDevolvido caixas;
    caixas.sequencialProduto = 9101;
    caixas.quantidade = 2;
    caixas.tipoUnidadeMedida = QStringLiteral("U");
    caixas.quantidadeCaixas = 2;
    caixas.valorUnitario = 54.9;
    ItemDevolvido quilos;
    quilos.sequencialProduto = 9102;
    quilos.quantidade = 5;
    quilos.tipoUnidadeMedida = QStringLiteral("P");
    quilos.valorUnitario = 24.5;
    dev.itens = {caixas, quilos};
    return dev;
}

TEST_F(DevolucaoTituloPagar, TheAssistantsPayableIsEnteredWithItsCostLineAndLinkedToTheReturn)
{
    DevolucaoMercadoria dev = DevolucaoDoPedido9301();
    receivables::returns::TelasDevolucaoQt telas;
    AssistenteDevolucao assistente(dev, telas);
    assistente.Mostra();
    assistente.MotivoSaida(9001);
    assistente.AvancarMotivo();
    ASSERT_EQ(assistente.Pagina(), 0);
    dialogs.ExpectMessage(QStringLiteral("Confirma atualização do pedido? "), ui::mrYes);
    dialogs.ExpectMessage(QStringLiteral("Processamento Concluído!"));
    assistente.AtualizaPedidoDevolvido();
    ASSERT_GT(dev.idDevolucaoPedido, 0);
    assistente.AvancarPagina0();
    ASSERT_EQ(assistente.Pagina(), 9);

    double chave = 0;
    dialogs.ExpectModal(QStringLiteral("F_Titulo_Pagar_Detalhe"), [&](ui::Form& form) {
        auto& editor = static_cast<TF_Titulo_Pagar_Detalhe&>(form);
        db::Query& titulo = *editor.MainTable;
        auto campo = [&titulo](const char* nome) -> db::Field& { return titulo.FieldByName(QLatin1String(nome)); };
        EXPECT_EQ(editor.utiliza_devolucao, 1);
        EXPECT_EQ(campo("CODIGO_EMPRESA").AsInteger(), 1);
        EXPECT_EQ(campo("CODIGO_FORNECEDOR").AsInteger(), 501);
        EXPECT_DOUBLE_EQ(campo("VALOR").AsFloat(), 350);
        EXPECT_FALSE(editor.b_parcela->isEnabled());
        campo("NUMERO_TITULO").SetAsString(QStringLiteral("DEV 9301"));
        campo("DATA_VENCIMENTO_ORIGINAL").SetAsDateTime(DateTime::fromQDate(QDate::currentDate().addDays(15)));
        editor.DBDateEdit2Exit();
        // The line through the distribution tab; the cost-line editor's close asks and keeps it.
        auto& paginas = static_cast<PaginasFilhasTituloPagar&>(*editor.filhos);
        db::Query& custo = paginas.custos.Q_Custo_Titulo_Pagar;
        dialogs.ExpectModal(QStringLiteral("F_Titulo_Pagar_Detalhe_Custo"), [&](ui::Form& f) {
            custo.FieldByName(QStringLiteral("CODIGO_EMPENHO")).SetAsInteger(4101);
            custo.FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO")).SetAsInteger(510);
            EXPECT_DOUBLE_EQ(custo.FieldByName(QStringLiteral("VALOR")).AsFloat(), 350);  // what is left to distribute
            dialogs.ExpectMessage(QStringLiteral("Dados alterados. Deseja gravar o registro?"), ui::mrYes);
            f.Close();
        });
        QTest::mouseClick(editor.tela->b_adiciona, Qt::LeftButton);
        chave = campo("SEQUENCIAL_TITULO_PAGAR").AsFloat();
        QTest::mouseClick(editor.B_Grava, Qt::LeftButton);
    });
    assistente.TituloPagarPagina9();
    EXPECT_TRUE(TakeHandlerErrors().isEmpty());
    ASSERT_NE(chave, 0);
    EXPECT_EQ(assistente.gerou_titulo, chave);
    EXPECT_FALSE(assistente.Botao(QStringLiteral("SpeedButton33")).enabled);
    assistente.Concluir();
    EXPECT_TRUE(dev.devolucaoConcluida);
    EXPECT_TRUE(dialogs.Failures().isEmpty()) << dialogs.Failures().join(QLatin1Char('\n')).toStdString();

    EXPECT_EQ(OutroProcesso(QStringLiteral("SELECT NUMERO_TITULO, CODIGO_EMPRESA, CODIGO_FORNECEDOR, VALOR FROM TORKA_FIN.TITULO_PAGAR "
                                           "WHERE SEQUENCIAL_TITULO_PAGAR = %1").arg(chave)),
              QStringLiteral("DEV 9301\t1\t501\t350"));
    EXPECT_EQ(OutroProcesso(QStringLiteral("SELECT CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, VALOR FROM TORKA_FIN.CUSTO_TITULO_PAGAR "
                                           "WHERE SEQUENCIAL_TITULO_PAGAR = %1").arg(chave)),
              QStringLiteral("4101\t510\t350"));
    EXPECT_EQ(OutroProcesso(QStringLiteral("SELECT ID_DEVOLUCAO_PEDIDO FROM TORKA_VEN.DEVOLUCAO_PEDIDO_PAGAR "
                                           "WHERE SEQUENCIAL_TITULO_PAGAR = %1").arg(chave)),
              QString::number(dev.idDevolucaoPedido, 'f', 0));
}

} // namespace
} // namespace torka::payables::testing
