// Credit-limit requests: "Solicitar Crédito" on the road the client form takes (a new pending
// request of origin "ES" with the database's date and user and the client's document and
// names, read by a second process after the entity editor commits), the client's credit
// situation with its head office, the request list's simulator, and the crop conversion's
// worked case.
#include "VendasFixture.h"

#include "ProcessFiles.h"

#include "platform/db/Field.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBText.h"
#include "platform/ui/DataControls.h"
#include "registry/entities/U_Entidade2_Detalhe.h"
#include "registry/entities/clients/CreditoCliente.h"
#include "registry/entities/clients/U_Entidade2_Cliente.h"
#include "registry/entities/clients/sales/InstalacaoEditoresComerciais.h"
#include "registry/entities/clients/sales/SolicitacaoCredito.h"
#include "registry/entities/clients/sales/U_Entidade2_Cliente_Solicitacao_Credito.h"
#include "registry/entities/clients/sales/U_Simulador_Credito.h"
#include "registry/entities/clients/sales/U_Solicita_Alteracao_Limite_Credito_Detalhe.h"

#include <QThread>

#include <cstdio>

namespace torka::registry::testing {
namespace {

using namespace sales;

class CreditoTest : public VendasTest {
public:
    void SetUp() override
    {
        VendasTest::SetUp();
        // Client 500 with its limits, a head office (501) and a receivable open for 150.
        for (const char* sql : {
                 "UPDATE TORKA_FIN.CLIENTE SET TIPO_PESSOA = 'J', NOME_FANTAZIA = 'BOM CORTE', LIMITE_CREDITO = 1000, "
                 "LIMITE_PEDIDO = 300, CGC_MATRIZ = '11.222.333/0009-99', SEQUENCIAL_SITUACAO_CLIENTE = 31 WHERE CODIGO_CLIENTE = 500",
                 "INSERT INTO TORKA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, CGC, LIMITE_PEDIDO) VALUES (501, 'MATRIZ', "
                 "'11.222.333/0009-99', 900)",
                 "INSERT INTO TORKA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_CLIENTE, VALOR, VALOR_PAGO) VALUES "
                 "(7001, 500, 200, 50)",
                 "INSERT INTO TORKA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_CLIENTE, VALOR, VALOR_PAGO, DATA_BAIXA) "
                 "VALUES (7002, 500, 999, 0, SYSDATE)",
             })
            ExecutaComoDono(QString::fromUtf8(sql));
    }
};

QString Texto(const db::Dataset& d, const char* campo) { return d.FieldByName(QLatin1String(campo)).DisplayText(); }

TEST_F(CreditoTest, SolicitarCreditoGravaUmPedidoPendenteNaTransacaoDaEntidade)
{
    entidade = std::make_unique<CadastroEntidade>();
    entidade->Prepara(500, false);
    dialogs.ExpectModal(QStringLiteral("F_Solicita_Alteracao_Limite_Credito_Detalhe"), [&](ui::Form& f) {
        auto& tela = static_cast<TF_Solicita_Alteracao_Limite_Credito_Detalhe&>(f);
        EXPECT_FALSE(tela.dbeCodigoCliente->isEnabled());
        EXPECT_FALSE(tela.B_Novo->isEnabled());
        EXPECT_EQ(tela.lblDocumento->text(), QStringLiteral("CNPJ "));
        EXPECT_EQ(tela.lblNome->text(), QStringLiteral("Razão Social "));
        const db::Query& situacao = tela.Situacao.qrySituacao;
        EXPECT_EQ(Texto(situacao, "VALOR_CREDITO_TOTAL"), QStringLiteral("1.000,00"));
        EXPECT_EQ(Texto(situacao, "VALOR_TOLERANCIA_CTG"), QStringLiteral("0,00"));
        EXPECT_EQ(Texto(situacao, "VALOR_DEBITO_FINANCEIRO"), QStringLiteral("150,00"));
        EXPECT_EQ(Texto(situacao, "VALOR_DEBITO_PED_EXIBICAO"), QStringLiteral("0,00"));
        EXPECT_EQ(Texto(situacao, "VALOR_DISPONIVEL_EXIBICAO"), QStringLiteral("850,00"));
        EXPECT_EQ(Texto(situacao, "VALOR_LIMITE_PEDIDO"), QStringLiteral("300,00"));
        EXPECT_EQ(Texto(situacao, "VALOR_LIMITE_PEDIDO_REDE"), QStringLiteral("900,00"));
        EXPECT_EQ(Texto(situacao, "DESCRICAO_SITUACAO"), QStringLiteral("ATIVO"));
        EXPECT_TRUE(tela.lblRede->isVisibleTo(&tela));
        EXPECT_TRUE(tela.txtInfoSituacao->styleSheet().contains(QStringLiteral("red")));
        auto& q = *tela.MainTable;
        q.FieldByName(QStringLiteral("VALOR_SOLICITADO")).SetAsFloat(2500);
        q.FieldByName(QStringLiteral("MOTIVO")).SetAsString(QStringLiteral("SAFRA"));
        tela.B_Grava->Click();
    });
    SolicitaCreditoCliente(nullptr, 500);
    const QString pedido = QStringLiteral(
        "SELECT CODIGO_CLIENTE || '|' || SITUACAO || '|' || ORIGEM || '|' || USUARIO || '|' || VALOR_SOLICITADO || '|' || MOTIVO "
        "|| '|' || CASE WHEN TRUNC(DATA) = TRUNC(SYSDATE) THEN 'hoje' END FROM TORKA_FIN.LIMITE_SOLICITACAO");
    EXPECT_EQ(Probe(pedido).toStdString(), "");
    ASSERT_TRUE(entidade->Confirma());
    EXPECT_EQ(Probe(pedido).toStdString(), "500|P|ES|JOAO|2500|SAFRA|hoje");
}

TEST_F(CreditoTest, SemMatrizARedeSomeEOsDadosDoClienteVemDaFicha)
{
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_FIN.CLIENTE SET CGC_MATRIZ = NULL, TIPO_PESSOA = 'F', CGC = '123.456.789-09' "
                                   "WHERE CODIGO_CLIENTE = 500"));
    SolicitacoesLimiteCredito solicitacoes;
    solicitacoes.Abre(500);
    solicitacoes.MainTable.Append();
    EXPECT_EQ(solicitacoes.MainTable.FieldByName(QStringLiteral("SITUACAO")).AsString(), QStringLiteral("P"));
    EXPECT_EQ(solicitacoes.MainTable.FieldByName(QStringLiteral("ORIGEM")).AsString(), QStringLiteral("MA"));
    solicitacoes.MainTable.FieldByName(QStringLiteral("CODIGO_CLIENTE")).SetAsFloat(500);
    EXPECT_EQ(DadosClienteSolicitacao(solicitacoes.MainTable), QStringLiteral("F"));
    EXPECT_EQ(solicitacoes.MainTable.FieldByName(QStringLiteral("CGC")).AsString(), QStringLiteral("123.456.789-09"));
    solicitacoes.MainTable.FieldByName(QStringLiteral("CODIGO_CLIENTE")).SetAsFloat(999);
    EXPECT_EQ(DadosClienteSolicitacao(solicitacoes.MainTable), QString());
    EXPECT_TRUE(solicitacoes.MainTable.FieldByName(QStringLiteral("RAZAO_SOCIAL")).IsNull());

    SituacaoCreditoCliente situacao;
    situacao.Abre(500);
    EXPECT_FALSE(situacao.TemMatriz());
    EXPECT_EQ(RotulosDaPessoa(QStringLiteral("F"))->mascara, QStringLiteral("999.999.999-99;0;_"));
    EXPECT_FALSE(RotulosDaPessoa(QStringLiteral("E")).has_value());
}

// 10,000.00 at 50.00 a bag is 200 bags; 40 bags a hectare make 5 ha, 60 kg a bag 12,000 kg.
// A crop without a yield gives 0 ha and still its kilograms.
TEST_F(CreditoTest, OSimuladorConverteOValorEmSacasHectaresEQuilos)
{
    for (const char* sql : {
             "INSERT INTO TORKA_AGR.CULTURA (ID_CULTURA, CODIGO_CULTURA, DESCRICAO, CODIGO_UNIDADE_MEDIDA, MEDIA_PRODUTIVIDADE_HA, "
             "FATOR_CONVERSAO_KG) VALUES (1, 10, 'SOJA', 'SC', 40, 60)",
             "INSERT INTO TORKA_AGR.CULTURA (ID_CULTURA, CODIGO_CULTURA, DESCRICAO, CODIGO_UNIDADE_MEDIDA, MEDIA_PRODUTIVIDADE_HA, "
             "FATOR_CONVERSAO_KG) VALUES (2, 20, 'MILHO', 'SC', 0, 60)",
             "INSERT INTO TORKA_AGR.COTACAO_CULTURA (ID_CULTURA, DATA, VALOR_UNIDADE) VALUES (1, DATE '2026-01-10', 80)",
             "INSERT INTO TORKA_AGR.COTACAO_CULTURA (ID_CULTURA, DATA, VALOR_UNIDADE) VALUES (1, DATE '2026-02-01', 50)",
             "INSERT INTO TORKA_AGR.COTACAO_CULTURA (ID_CULTURA, DATA, VALOR_UNIDADE) VALUES (1, DATE '2026-03-01', 100)",
             "INSERT INTO TORKA_AGR.COTACAO_CULTURA (ID_CULTURA, DATA, VALOR_UNIDADE) VALUES (2, DATE '2026-01-01', 40)",
         })
        ExecutaComoDono(QString::fromUtf8(sql));
    const DateTime base = DateTime::fromQDate(QDate(2026, 2, 15));
    const QuantidadeCultura soja = CalculaQuantidade(QStringLiteral("10"), 10000, base);
    EXPECT_EQ(soja.quantidade, 200);
    EXPECT_EQ(soja.unidade, QStringLiteral("SC"));
    const ConversaoCultura c = ConverteQuantidade(QStringLiteral("10"), soja.quantidade);
    EXPECT_EQ(c.hectares, 5);
    EXPECT_EQ(c.quilos, 12000);
    EXPECT_EQ(DescricaoCultura(QStringLiteral("10")), QStringLiteral("SOJA"));

    const QuantidadeCultura milho = CalculaQuantidade(QStringLiteral("20"), 10000, base);
    EXPECT_EQ(milho.quantidade, 250);
    EXPECT_EQ(ConverteQuantidade(QStringLiteral("20"), milho.quantidade).hectares, 0);
    EXPECT_EQ(ConverteQuantidade(QStringLiteral("20"), milho.quantidade).quilos, 15000);
    // Before any quotation, or a crop without a row: 0.
    EXPECT_EQ(CalculaQuantidade(QStringLiteral("10"), 10000, DateTime::fromQDate(QDate(2025, 12, 1))).quantidade, 0);
    EXPECT_EQ(CalculaQuantidade(QStringLiteral("99"), 10000, base).quantidade, 0);
    EXPECT_EQ(ConverteQuantidade(QStringLiteral("99"), 10).quilos, 0);
    EXPECT_TRUE(DescricaoCultura(QStringLiteral("99")).isEmpty());
}

// The request list's editor: "Simulador" only for agriculture; on a new request its OK carries
// the amount back, on a request only viewed its OK is off and the amount stays.
TEST_F(CreditoTest, OSimuladorDaListaSoParaAgriculturaESoAlteraUmPedidoNovo)
{
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_FIS.EMPRESA SET RAMO_ATIVIDADE = 'AGRI' WHERE CODIGO_EMPRESA = 1"));
    entidade = std::make_unique<CadastroEntidade>();
    entidade->Prepara(500, false);
    CreditoCliente credito;
    credito.Abre(500);
    TF_Entidade2_Cliente_Solicitacao_Credito editor(nullptr, credito);
    bool okHabilitado = false;
    editor.MostraSimulador = [&](TF_Simulador_Credito& s) {
        okHabilitado = s.B_OK->isEnabled();
        s.valor = 4321;
    };
    dialogs.ExpectModal(QStringLiteral("F_Entidade2_Cliente_Solicitacao_Credito"), [&](ui::Form&) {
        EXPECT_TRUE(editor.sbSimulador->isVisibleTo(&editor));
        EXPECT_TRUE(editor.dbeValor->isEnabled());
        credito.Q_Limite.FieldByName(QStringLiteral("VALOR_SOLICITADO")).SetAsFloat(100);
        EXPECT_EQ(credito.Q_Limite.FieldByName(QStringLiteral("SITUACAO")).AsString(), QStringLiteral("P"));
        credito.Q_Limite.FieldByName(QStringLiteral("CODIGO_SITUACAO")).SetAsString(QStringLiteral("1"));
        editor.dbeCodigoSituacaoExit(editor.dbeCodigoSituacao);
        EXPECT_EQ(credito.Q_Limite.FieldByName(QStringLiteral("DESCRICAO")).AsString(), QStringLiteral("ATIVO"));
        editor.sbSimuladorClick(editor.sbSimulador);
        editor.B_Grava->Click();
    });
    editor.NovoRegistro(credito.Q_Limite);
    EXPECT_TRUE(okHabilitado);
    ASSERT_TRUE(entidade->Confirma());
    EXPECT_EQ(Probe(QStringLiteral("SELECT VALOR_SOLICITADO || '|' || SITUACAO || '|' || SEQUENCIAL_SITUACAO_CLIENTE FROM "
                                   "TORKA_FIN.LIMITE_SOLICITACAO"))
                  .toStdString(),
              "4321|P|31");

    credito.Abre(500);
    dialogs.ExpectModal(QStringLiteral("F_Entidade2_Cliente_Solicitacao_Credito"), [&](ui::Form&) {
        EXPECT_FALSE(editor.dbeValor->isEnabled());
        editor.sbSimuladorClick(editor.sbSimulador);
        EXPECT_EQ(credito.Q_Limite.FieldByName(QStringLiteral("VALOR_SOLICITADO")).AsFloat(), 4321);
        editor.B_Sair->Click();
    });
    editor.AlteraRegistro(credito.Q_Limite);
    EXPECT_FALSE(okHabilitado);
}

TEST_F(CreditoTest, SemAgriculturaNaoHaSimulador)
{
    CreditoCliente credito;
    credito.Abre(500);
    TF_Entidade2_Cliente_Solicitacao_Credito editor(nullptr, credito);
    dialogs.ExpectModal(QStringLiteral("F_Entidade2_Cliente_Solicitacao_Credito"), [&](ui::Form&) {
        EXPECT_FALSE(editor.sbSimulador->isVisibleTo(&editor));
        editor.B_Sair->Click();
    });
    dialogs.ExpectMessage(QStringLiteral("Dados alterados. Deseja gravar o registro?"), ui::mrNo);
    editor.NovoRegistro(credito.Q_Limite);
}


// The client form's buttons as the library installs them: "Solicitar Crédito" writes a request
// of the current client that the entity editor commits when the client form returns.
TEST_F(CreditoTest, OBotaoDoClienteAbreASolicitacaoDoClienteAtual)
{
    InstalaEditoresComerciaisCliente();
    ui::CreateForm(F_Entidade2_Detalhe);
    F_Entidade2_Detalhe->PreparaDetalhe(500, false);
    dialogs.ExpectModal(QStringLiteral("F_Entidade2_Cliente"), [&](ui::Form& f) {
        auto& cliente = static_cast<TF_Entidade2_Cliente&>(f);
        // Installed, the button is shown on its tab (not the one open).
        EXPECT_FALSE(cliente.B_TiposTabela->isHidden());
        dialogs.ExpectModal(QStringLiteral("F_Solicita_Alteracao_Limite_Credito_Detalhe"), [&](ui::Form& g) {
            auto& tela = static_cast<TF_Solicita_Alteracao_Limite_Credito_Detalhe&>(g);
            tela.MainTable->FieldByName(QStringLiteral("VALOR_SOLICITADO")).SetAsFloat(1234.5);
            tela.B_Grava->Click();
        });
        cliente.B_SolicitarCredito->Click();
        // The client row itself is left as it was.
        dialogs.ExpectMessage(QStringLiteral("Deseja gravar os dados?"), ui::mrNo);
        cliente.B_Sair->Click();
    });
    EditaCliente(*F_Entidade2_Detalhe);
    ui::FreeAndNil(F_Entidade2_Detalhe);
    RemoveEditoresComerciaisCliente();
    EXPECT_EQ(Probe(QStringLiteral("SELECT CODIGO_CLIENTE || '|' || ORIGEM || '|' || VALOR_SOLICITADO FROM "
                                   "TORKA_FIN.LIMITE_SOLICITACAO"))
                  .toStdString(),
              "500|ES|1234,5");
}

const char* const kVariavelFilho = "TORKA_CREDITO_FILHO";
const char* const kVariavelParada = "TORKA_CREDITO_PARA";

// The child process: writes a request of client 500 as "Solicitar Crédito" does, inside the
// entity editor's transaction; with the stop variable it halts before the commit until it is
// killed, else it commits.
TEST(CreditoFilho, SolicitaCredito)
{
    const QByteArray arquivo = qgetenv(kVariavelFilho);
    if (arquivo.isEmpty())
        GTEST_SKIP() << "só corre como processo filho dos testes de concorrência";
    const auto database = ConectaFilho(arquivo);
    CadastroEntidade e;
    e.Prepara(500, false);
    SolicitacoesLimiteCredito solicitacoes;
    solicitacoes.Abre(500);
    solicitacoes.MainTable.Append();
    solicitacoes.MainTable.FieldByName(QStringLiteral("CODIGO_CLIENTE")).SetAsFloat(500);
    solicitacoes.MainTable.FieldByName(QStringLiteral("ORIGEM")).SetAsString(QStringLiteral("ES"));
    solicitacoes.MainTable.FieldByName(QStringLiteral("VALOR_SOLICITADO")).SetAsFloat(700);
    solicitacoes.MainTable.Post();
    solicitacoes.MainTable.ApplyUpdates();
    if (!qgetenv(kVariavelParada).isEmpty()) {
        std::fprintf(stderr, "CREDITO PARADO\n");
        std::fflush(stderr);
        for (;;)
            QThread::msleep(50);
    }
    ASSERT_TRUE(e.Confirma());
}

const char* const kPedidos = "SELECT COUNT(*) || ' ' || COUNT(DISTINCT ID_LIMITE_SOLICITACAO) FROM TORKA_FIN.LIMITE_SOLICITACAO";

TEST_F(CreditoTest, UmPedidoMortoAntesDaConfirmacaoNaoFicaEDoisAoMesmoTempoFicamAmbos)
{
    {
        QProcess filho;
        test::startTestChild(filho, QStringLiteral("CreditoFilho.*"),
                             {{QString::fromLatin1(kVariavelFilho), arquivo}, {QString::fromLatin1(kVariavelParada), QStringLiteral("1")}});
        QByteArray saida;
        ASSERT_TRUE(test::waitForMarker(filho, "CREDITO PARADO", saida)) << saida.toStdString();
        filho.kill();
        filho.waitForFinished();
    }
    EXPECT_EQ(Probe(QString::fromLatin1(kPedidos)), QStringLiteral("0 0"));

    QProcess primeiro, segundo;
    for (QProcess* p : {&primeiro, &segundo})
        test::startTestChild(*p, QStringLiteral("CreditoFilho.*"), {{QString::fromLatin1(kVariavelFilho), arquivo}});
    for (QProcess* p : {&primeiro, &segundo}) {
        ASSERT_TRUE(p->waitForFinished(120000));
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardOutput().toStdString();
    }
    EXPECT_EQ(Probe(QString::fromLatin1(kPedidos)), QStringLiteral("2 2"));
}

} // namespace
} // namespace torka::registry::testing
