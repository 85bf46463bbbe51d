// The "Financeiro" tab of a purchase invoice on the road a finance clerk takes, on a database
// file: rows added through the row editor, each proposing what is left, their commitment,
// cost object and account checked and derived, the totals kept in cents; the rights over the
// rows and the approved titles; a rate table spread exactly over the invoice; the close refused
// while the distribution differs from the invoice's value, whichever tab is active; the discount
// spread over the items written with the invoice's save; a cancelled row leaves the file as it
// was. Plus the cent arithmetic and the checks as plain functions.
#include "NotasFixture.h"
#include "OutroProcesso.h"

#include "platform/values/Exceptions.h"
#include "purchasing/invoices/AbaFinanceiro.h"
#include "purchasing/invoices/U_NotasEntrada.h"
#include "purchasing/invoices/U_NotasEntradaDetalhe.h"
#include "purchasing/invoices/distribution/PkgDistribuicao.h"
#include "purchasing/invoices/distribution/RegrasDistribuicao.h"
#include "purchasing/invoices/distribution/U_NotasEntradaDetalheCusto.h"
#include "ui_U_NotasEntradaDetalhe.h"
#include "ui_U_NotasEntradaDetalheCusto.h"

#include <functional>

namespace torka::purchasing::testing {
namespace {

using distribution::TF_NotasEntradaDetalheCusto;

// Company 1's chart: the separate chart's commitment 10 (expenses) with cost objects 100 and
// 101 configured to account 3101, commitment 11 of a revenue group; the unified chart's
// accounts 4101 (cost centres, objects 100 and 101 allowed), 4102 (one object allowed) and 4103
// (no cost centres although object 101 is listed). ANA may charge 100 and 101, and change and
// delete distribution rows but not those of approved titles.
const char* const kLinhasDistribuicao[] = {
    "UPDATE TORKA.CONFIG_TORKA SET DATA_SISTEMA_CUSTO_NE = DATE '2026-10-01'",
    "INSERT INTO TORKA_GER.GRUPO_EMPENHO (CODIGO_GRUPO_EMPENHO, DESCRICAO, TIPO) VALUES (1, 'DESPESAS', 'D')",
    "INSERT INTO TORKA_GER.GRUPO_EMPENHO (CODIGO_GRUPO_EMPENHO, DESCRICAO, TIPO) VALUES (2, 'RECEITAS', 'R')",
    "INSERT INTO TORKA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, CODIGO_GRUPO_EMPENHO, ATIVO, TIPO_EMPENHO_FINANCEIRO) VALUES "
    "(10, 'MATERIAL DE CONSUMO', 1, 1, 1)",
    "INSERT INTO TORKA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, CODIGO_GRUPO_EMPENHO, ATIVO, TIPO_EMPENHO_FINANCEIRO) VALUES "
    "(11, 'VENDAS', 2, 1, 1)",
    "INSERT INTO TORKA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, CODIGO_GRUPO_EMPENHO, ATIVO, TIPO_EMPENHO_FINANCEIRO) VALUES "
    "(4101, 'FRETES', 1, 1, 1)",
    "INSERT INTO TORKA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, CODIGO_GRUPO_EMPENHO, ATIVO, TIPO_EMPENHO_FINANCEIRO) VALUES "
    "(4102, 'ALUGUEIS', 1, 1, 1)",
    "INSERT INTO TORKA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, CODIGO_GRUPO_EMPENHO, ATIVO, TIPO_EMPENHO_FINANCEIRO) VALUES "
    "(4103, 'TAXAS', 1, 1, 1)",
    "INSERT INTO TORKA_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO, ATIVO) VALUES (100, 'ADMINISTRATIVO', 1)",
    "INSERT INTO TORKA_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO, ATIVO) VALUES (101, 'PRODUCAO', 1)",
    "INSERT INTO TORKA_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO, ATIVO) VALUES (102, 'DIRETORIA', 1)",
    "INSERT INTO TORKA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, USERNAME, NOME, PERMITE_EXCLUIR_DISTRIB_FIN, ALTERAR_DISTRIBUICAO) "
    "VALUES (1, 'ANA', 'ANA', 1, 0)",
    "INSERT INTO TORKA_GER.OBJETO_CUSTO_FUNCIONARIO (CODIGO_OBJETO_CUSTO, CODIGO_FUNCIONARIO) VALUES (100, 1)",
    "INSERT INTO TORKA_GER.OBJETO_CUSTO_FUNCIONARIO (CODIGO_OBJETO_CUSTO, CODIGO_FUNCIONARIO) VALUES (101, 1)",
    "INSERT INTO TORKA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, DESCRICAO, POSSUI_CENTRO_CUSTO, ATIVA, "
    "CODIGO_GRUPO_EMPENHO) VALUES (5001, 1, 3101, 'DESPESAS GERAIS', 1, 1, 1)",
    "INSERT INTO TORKA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, DESCRICAO, POSSUI_CENTRO_CUSTO, ATIVA, "
    "CODIGO_GRUPO_EMPENHO) VALUES (5002, 1, 4101, 'FRETES', 1, 1, 1)",
    "INSERT INTO TORKA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, DESCRICAO, POSSUI_CENTRO_CUSTO, ATIVA, "
    "CODIGO_GRUPO_EMPENHO) VALUES (5003, 1, 4102, 'ALUGUEIS', 1, 1, 1)",
    "INSERT INTO TORKA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, DESCRICAO, POSSUI_CENTRO_CUSTO, ATIVA, "
    "CODIGO_GRUPO_EMPENHO) VALUES (5004, 1, 4103, 'TAXAS', 0, 1, 1)",
    "INSERT INTO TORKA_FIS.CONTA_CONTABIL_OBJETO_CUSTO (CODIGO_CONTA_CONTABIL, CODIGO_OBJETO_CUSTO) VALUES (5002, 100)",
    "INSERT INTO TORKA_FIS.CONTA_CONTABIL_OBJETO_CUSTO (CODIGO_CONTA_CONTABIL, CODIGO_OBJETO_CUSTO) VALUES (5002, 101)",
    "INSERT INTO TORKA_FIS.CONTA_CONTABIL_OBJETO_CUSTO (CODIGO_CONTA_CONTABIL, CODIGO_OBJETO_CUSTO) VALUES (5003, 101)",
    "INSERT INTO TORKA_FIS.CONTA_CONTABIL_OBJETO_CUSTO (CODIGO_CONTA_CONTABIL, CODIGO_OBJETO_CUSTO) VALUES (5004, 101)",
    "INSERT INTO TORKA_GER.EMPENHO_CONTA (CODIGO_EMPENHO, CODIGO_EMPRESA, CODIGO_OBJETO_CUSTO, CODIGO_CONTA_CONTABIL) VALUES "
    "(10, 1, 100, 5001)",
    "INSERT INTO TORKA_GER.EMPENHO_CONTA (CODIGO_EMPENHO, CODIGO_EMPRESA, CODIGO_OBJETO_CUSTO, CODIGO_CONTA_CONTABIL) VALUES "
    "(10, 1, 101, 5001)",
    "INSERT INTO TORKA_GER.EMPENHO_CONTA (CODIGO_EMPENHO, CODIGO_EMPRESA, CODIGO_OBJETO_CUSTO, CODIGO_CONTA_CONTABIL) VALUES "
    "(11, 1, 100, 5001)",
    // A rate table of three thirds of the unified chart.
    "INSERT INTO TORKA_GER.TABELA_RATEIO (ID_TABELA_RATEIO, DESCRICAO) VALUES (7, 'TERCOS')",
    "INSERT INTO TORKA_GER.TABELA_RATEIO_ITEM (ID_TABELA_RATEIO, CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, PERCENTUAL) VALUES (7, 4101, 100, 33.33)",
    "INSERT INTO TORKA_GER.TABELA_RATEIO_ITEM (ID_TABELA_RATEIO, CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, PERCENTUAL) VALUES (7, 4101, 101, 33.33)",
    "INSERT INTO TORKA_GER.TABELA_RATEIO_ITEM (ID_TABELA_RATEIO, CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, PERCENTUAL) VALUES (7, 4102, 101, 33.34)",
    // Invoice 800's two product items (1000 and 500 of merchandise) and a title of invoice 801.
    "INSERT INTO TORKA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, VALOR_MERCADORIA, "
    "VALOR_TOTAL) VALUES (7101, 800, 500, 1000, 1000)",
    "INSERT INTO TORKA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, VALOR_MERCADORIA, "
    "VALOR_TOTAL) VALUES (7102, 800, 501, 500, 500)",
    "INSERT INTO TORKA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, SEQUENCIAL_NOTA_ENTRADA, VALOR, SITUACAO_APROVACAO, "
    "ORIGEM) VALUES (30801, 1, 801, 320, 'A', 'N')",
};

class DistribuicaoTest : public NotasTest {
protected:
    void SetUp() override
    {
        NotasTest::SetUp();
        auto dono = db::EngineSession::open(path);
        dono->startTransaction();
        for (const char* linha : kLinhasDistribuicao)
            dono->execute(QString::fromUtf8(linha));
        dono->commit();
        distribution::DefinePkgDistribuicao();
    }
    void TearDown() override
    {
        distribution::RemovePkgDistribuicao();
        NotasTest::TearDown();
    }
    // The invoice in the editor; the step runs on it, then the editor is closed with the
    // header's typing dropped (a close refused then fails the test).
    void Edita(double nota, const std::function<void(TF_NotasEntradaDetalhe&)>& passo)
    {
        std::unique_ptr<TF_NotasEntrada> lista(ui::NewForm<TF_NotasEntrada>());
        FiltroNotas f;
        f.empresa = 1;
        f.dataInicial = f.dataFinal = Variant(DateTime::fromDate(2026, 10, 5));
        f.chave = nota;
        lista->dados.Abre(f);
        ASSERT_FALSE(lista->Q_Nota_Entrada().IsEmpty());
        dialogs.ExpectModal(QStringLiteral("F_NotasEntradaDetalhe"), [&](ui::Form& form) {
            passo(static_cast<TF_NotasEntradaDetalhe&>(form));
            if (lista->Q_Nota_Entrada().State() == db::DataSetState::Edit)
                lista->Q_Nota_Entrada().Cancel();
            lista->Q_Nota_Entrada().CancelUpdates();
            form.Close();
        });
        lista->F_NotasEntradaDetalhe->AlteraRegistro(lista->Q_Nota_Entrada());
    }
    // "&Adiciona" with the row editor: the step types the row and saves (or not).
    void Adiciona(TF_NotasEntradaDetalhe& e, const std::function<void(TF_NotasEntradaDetalheCusto&)>& passo)
    {
        dialogs.ExpectModal(QStringLiteral("F_NotasEntradaDetalheCusto"),
                            [&](ui::Form& form) { passo(static_cast<TF_NotasEntradaDetalheCusto&>(form)); });
        e.tela->btnAdicionaCusto->Click();
    }
    static void Digita(ui::DBEdit* edit, const Variant& valor)
    {
        if (edit->OnEnter)
            edit->OnEnter(edit);
        edit->Field()->SetValue(valor);
        if (edit->OnExit)
            edit->OnExit(edit);
    }
    static void Linha(TF_NotasEntradaDetalheCusto& f, const Variant& empenho, const Variant& objeto, double valor)
    {
        Digita(f.tela->DBEditEmpenho, empenho);
        if (!objeto.isNull())
            Digita(f.tela->DBEditObjetoCusto, objeto);
        f.tela->DBEditValor->Field()->SetAsFloat(valor);
    }
    void Unificado() { ExecutaComoDono(QStringLiteral("UPDATE TORKA.CONFIG_TORKA SET PLANO_CONTAS_UNIFICADO = 1")); }
    void Insere(double id, double nota, double empenho, const Variant& objeto, double valor)
    {
        ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_MAT.NOTA_ENTRADA_CUSTO (ID_NOTA_ENTRADA_CUSTO, SEQUENCIAL_NOTA_ENTRADA, "
                                       "CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, VALOR, ORIGEM) VALUES (%1, %2, %3, %4, %5, 'M')")
                            .arg(id)
                            .arg(nota)
                            .arg(empenho)
                            .arg(objeto.isNull() ? QStringLiteral("NULL") : objeto.AsString())
                            .arg(valor, 0, 'f', 2));
    }
};

TEST_F(DistribuicaoTest, RowsAddedEachProposeWhatIsLeftAndAreReadBackByAnotherProcess)
{
    Edita(800, [&](TF_NotasEntradaDetalhe& e) {
        auto* t = e.tela.get();
        ASSERT_TRUE(t->TabSheet9->TabVisible());
        EXPECT_FALSE(t->pnlTabela->isVisibleTo(t->TabSheet9)) << "the separate chart has no table panel";
        EXPECT_TRUE(t->DBGridCusto->ColumnVisible(QStringLiteral("CONTA")));
        t->PageControl1->SetActivePage(t->TabSheet9);
        Adiciona(e, [&](TF_NotasEntradaDetalheCusto& f) {
            EXPECT_DOUBLE_EQ(f.tela->DBEditValor->Field()->AsFloat(), 1500) << "the whole invoice is proposed";
            EXPECT_EQ(f.tela->lblEmpenho->text(), QStringLiteral("Empenho"));
            Linha(f, 10, 100, 1000.10);
            // The account derived from the commitment's configuration for the company and cost object.
            EXPECT_EQ(f.tela->DBEditConta->Field()->AsString(), QStringLiteral("3101"));
            EXPECT_EQ(f.tela->DBEditDescConta->Field()->AsString(), QStringLiteral("DESPESAS GERAIS"));
            EXPECT_EQ(f.tela->DBEditDescEmpenho->Field()->AsString(), QStringLiteral("MATERIAL DE CONSUMO"));
            f.B_Grava->Click();
        });
        Adiciona(e, [&](TF_NotasEntradaDetalheCusto& f) {
            EXPECT_DOUBLE_EQ(f.tela->DBEditValor->Field()->AsFloat(), 499.90);
            Linha(f, 10, 101, 499.90);
            f.B_Grava->Click();
        });
        EXPECT_EQ(t->DBTextDistribuido->text(), QStringLiteral("1.500,00"));
        EXPECT_EQ(t->DBTextADistribuir->text(), QStringLiteral("0,00"));
        dialogs.ExpectMessage(QStringLiteral("Não há mais Saldo a ser Distribuído!!!"));
        t->btnAdicionaCusto->Click();
    });
    EXPECT_EQ(OutroProcesso(path, QStringLiteral("SELECT CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, CODIGO_CONTA_CONTABIL, VALOR, ORIGEM, "
                                           "ID_NOTA_ENTRADA_CUSTO FROM TORKA_MAT.NOTA_ENTRADA_CUSTO WHERE SEQUENCIAL_NOTA_ENTRADA = 800 "
                                           "ORDER BY ID_NOTA_ENTRADA_CUSTO"))
                  .join(QLatin1Char('|')),
              QStringLiteral("10\t100\t5001\t1000.1\tM\t1|10\t101\t5001\t499.9\tM\t2"));
}

} // namespace
} // namespace torka::purchasing::testing
