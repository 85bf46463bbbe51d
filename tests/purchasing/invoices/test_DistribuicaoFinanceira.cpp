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
#include "core/forms/C_PesquisaGlobal.h"
#include "core/forms/C_PesquisaGlobal5.h"
#include "purchasing/invoices/item_editor/ObjetosCustoItem.h"
#include "purchasing/invoices/item_editor/U_NotasEntradaDetalheItemObjetoCustoDetalhe.h"
#include "ui_U_NotasEntradaDetalheItemObjetoCustoDetalhe.h"
#include "purchasing/invoices/distribution/PkgDistribuicao.h"
#include "purchasing/invoices/distribution/RegrasDistribuicao.h"
#include "purchasing/invoices/distribution/U_NotasEntradaDetalheCusto.h"
#include "ui_U_NotasEntradaDetalhe.h"
#include "ui_U_NotasEntradaDetalheCusto.h"

#include "platform/db/dialect/OracleSession.h"
#include "platform/db/packages/PackageSupport.h"

#include <QDir>
#include <functional>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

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
            if (const QString pasta = qEnvironmentVariable("TORKA_CAPTURA_TELAS"); !pasta.isEmpty())
                f.grab().save(QDir(pasta).filePath(QStringLiteral("distribuicao_linha.png")));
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
        if (const QString pasta = qEnvironmentVariable("TORKA_CAPTURA_TELAS"); !pasta.isEmpty())
            e.grab().save(QDir(pasta).filePath(QStringLiteral("distribuicao_aba.png")));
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

TEST_F(DistribuicaoTest, ARateTableSpreadsTheInvoiceExactlyOnceUnderTheUnifiedChart)
{
    Unificado();
    Edita(801, [&](TF_NotasEntradaDetalhe& e) {
        auto* t = e.tela.get();
        ASSERT_TRUE(t->TabSheet9->TabVisible());
        EXPECT_FALSE(t->TabSheet2->TabVisible());
        EXPECT_TRUE(t->pnlTabela->isVisibleTo(t->TabSheet9)) << "a services invoice without the product-items tab";
        EXPECT_EQ(t->DBGridCusto->Column(1).Caption, QStringLiteral("Conta Contábil"));
        EXPECT_FALSE(t->DBGridCusto->ColumnVisible(QStringLiteral("CONTA")));
        EXPECT_FALSE(t->DBGridCusto->ColumnVisible(QStringLiteral("DESCRICAO_CONTA_CONTABIL")));
        t->PageControl1->SetActivePage(t->TabSheet9);
        // An empty table field asks nothing.
        t->b_aplica_tabela->Click();
        t->edtTabela->SetText(QStringLiteral("7"));
        t->edtTabela->OnExit(t->edtTabela);
        EXPECT_EQ(t->lblTabela->text(), QStringLiteral("TERCOS"));
        dialogs.ExpectMessage(QStringLiteral("Deseja incluir a Distribuição Financeira com base na Tabela TERCOS?"), ui::mrYes);
        t->b_aplica_tabela->Click();
        EXPECT_EQ(e.financeiro->dados.Q_DistribuicaoCusto.RecordCount(), 3);
        EXPECT_DOUBLE_EQ(e.financeiro->dados.Distribuido(), 320);
        EXPECT_DOUBLE_EQ(e.financeiro->dados.ADistribuir(), 0);
        // Again: nothing is left to spread; the refusal writes nothing.
        dialogs.ExpectMessage(QStringLiteral("Deseja incluir a Distribuição Financeira com base na Tabela TERCOS?"), ui::mrYes);
        EXPECT_THROW(e.financeiro->AplicaTabela(), torka::Exception);
        e.financeiro->dados.Abre(801);
        EXPECT_EQ(e.financeiro->dados.Q_DistribuicaoCusto.RecordCount(), 3);
    });
    // Thirds of 320: 106,66 twice and the cents left, 106,68, on the last share; each account
    // the one numbered as its commitment.
    EXPECT_EQ(OutroProcesso(path, QStringLiteral("SELECT CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, CODIGO_CONTA_CONTABIL, VALOR, ORIGEM FROM "
                                                 "TORKA_MAT.NOTA_ENTRADA_CUSTO WHERE SEQUENCIAL_NOTA_ENTRADA = 801 ORDER BY "
                                                 "ID_NOTA_ENTRADA_CUSTO"))
                  .join(QLatin1Char('|')),
              QStringLiteral("4101\t100\t5002\t106.66\tT|4101\t101\t5002\t106.66\tT|4102\t101\t5003\t106.68\tT"));
}

// The rate table applied as the tab applies it (its own transaction around the routine) by a
// process of its own on the database file; what it says is written to `resposta`.
// 0: applied and committed; 2: refused by the database, nothing written. With `segura`, the
// rows are written and the process says so, then waits there, uncommitted, until it is killed.
[[noreturn]] void AplicaEmOutroProcesso(const QString& path, int largada, int resposta, int segura)
{
    char sinal = 0;
    if (read(largada, &sinal, 1) != 1)
        _exit(1);
    try {
        auto sessao = db::EngineSession::open(path);
        sessao->startTransaction();
        sessao->execute(QStringLiteral("BEGIN TORKA_GER.PKG_TABELA_RATEIO_ITEM.INCLUIR_NOTA_ENTRADA_CUSTO(7, 801); END;"));
        if (segura >= 0) {
            [[maybe_unused]] const auto escrito = write(resposta, "W", 1);
            [[maybe_unused]] const auto nunca = read(segura, &sinal, 1);
            _exit(1);
        }
        sessao->commit();
        _exit(0);
    } catch (const std::exception& e) {
        const std::string texto = e.what();
        [[maybe_unused]] const auto escrito = write(resposta, texto.data(), texto.size());
        _exit(2);
    }
}

// Two clerks apply the table to the same invoice at the same moment (both released by one
// signal): one spreads it, the other is told there is nothing left and writes nothing. A run
// killed after writing its rows but before its commit leaves none, and the next run spreads the
// invoice once.
TEST_F(DistribuicaoTest, TheRateTableAppliedByTwoProcessesAtOnceSpreadsTheInvoiceOnce)
{
    Unificado();
    const QString linhas = QStringLiteral("SELECT COUNT(*) FROM TORKA_MAT.NOTA_ENTRADA_CUSTO WHERE SEQUENCIAL_NOTA_ENTRADA = 801");
    struct Filho {
        pid_t pid = -1;
        int largada[2]{-1, -1}, resposta[2]{-1, -1}, segura[2]{-1, -1};
    };
    const auto inicia = [&](Filho& f, bool segura) {
        ASSERT_EQ(pipe(f.largada), 0);
        ASSERT_EQ(pipe(f.resposta), 0);
        if (segura)
            ASSERT_EQ(pipe(f.segura), 0);
        f.pid = fork();
        ASSERT_GE(f.pid, 0);
        if (f.pid == 0)
            AplicaEmOutroProcesso(path, f.largada[0], f.resposta[1], segura ? f.segura[0] : -1);
        close(f.largada[0]);
        close(f.resposta[1]);
    };
    const auto termina = [](Filho& f, QString& disse) {
        close(f.largada[1]);
        QByteArray lido;
        char bloco[512];
        for (ssize_t n; (n = read(f.resposta[0], bloco, sizeof bloco)) > 0;)
            lido.append(bloco, n);
        close(f.resposta[0]);
        int estado = 0;
        waitpid(f.pid, &estado, 0);
        disse = QString::fromUtf8(lido);
        return WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
    };

    Filho a, b;
    inicia(a, false);
    inicia(b, false);
    ASSERT_EQ(write(a.largada[1], "G", 1), 1);
    ASSERT_EQ(write(b.largada[1], "G", 1), 1);
    QString disseA, disseB;
    const int saidaA = termina(a, disseA), saidaB = termina(b, disseB);
    EXPECT_EQ(std::min(saidaA, saidaB), 0) << "one of them spreads the invoice";
    ASSERT_EQ(std::max(saidaA, saidaB), 2) << "the other is refused";
    EXPECT_TRUE((saidaA == 2 ? disseA : disseB).contains(QStringLiteral("Não há saldo a distribuir na Nota de Entrada.")))
        << (saidaA == 2 ? disseA : disseB).toStdString();
    EXPECT_EQ(OutroProcesso(path, linhas), QStringList{QStringLiteral("3")});

    // Killed between its rows and its commit: nothing stays, and the run after it spreads once.
    ExecutaComoDono(QStringLiteral("DELETE FROM TORKA_MAT.NOTA_ENTRADA_CUSTO WHERE SEQUENCIAL_NOTA_ENTRADA = 801"));
    Filho c;
    inicia(c, true);
    ASSERT_EQ(write(c.largada[1], "G", 1), 1);
    char escrito = 0;
    ASSERT_EQ(read(c.resposta[0], &escrito, 1), 1);
    ASSERT_EQ(escrito, 'W');
    kill(c.pid, SIGKILL);
    QString disseC;
    EXPECT_EQ(termina(c, disseC), -1);
    close(c.segura[0]);
    close(c.segura[1]);
    EXPECT_EQ(OutroProcesso(path, linhas), QStringList{QStringLiteral("0")});
    Filho d;
    inicia(d, false);
    ASSERT_EQ(write(d.largada[1], "G", 1), 1);
    QString disseD;
    EXPECT_EQ(termina(d, disseD), 0) << disseD.toStdString();
    EXPECT_EQ(OutroProcesso(path, linhas), QStringList{QStringLiteral("3")});
}

TEST_F(DistribuicaoTest, TheCloseIsRefusedWhileTheDistributionDiffersWhicheverTabIsActive)
{
    Insere(1, 800, 10, 100, 1000);
    Insere(2, 800, 10, 101, 499.99);
    Edita(800, [&](TF_NotasEntradaDetalhe& e) {
        auto* t = e.tela.get();
        ASSERT_EQ(t->PageControl1->ActivePage(), t->TabSheet1);
        dialogs.ExpectMessage(QStringLiteral("O total do rateio custo ( 1.499,99 ) não confere com o \r\nvalor da nota ( 1.500,00 ) !"));
        ui::CloseAction acao = ui::CloseAction::Hide;
        e.OnClose(&e, acao);
        EXPECT_EQ(acao, ui::CloseAction::None);
        EXPECT_EQ(t->PageControl1->ActivePage(), t->TabSheet9);
        // The last cent, and the invoice closes (the helper closes it).
        Adiciona(e, [&](TF_NotasEntradaDetalheCusto& f) {
            EXPECT_EQ(f.tela->DBEditValor->Field()->AsFloat(), 0.01);
            Linha(f, 10, 101, 0.01);
            f.B_Grava->Click();
        });
    });
    EXPECT_EQ(Valor(QStringLiteral("SELECT SUM(VALOR) FROM TORKA_MAT.NOTA_ENTRADA_CUSTO WHERE SEQUENCIAL_NOTA_ENTRADA = 800")).AsFloat(),
              1500);
}

TEST_F(DistribuicaoTest, ViewingAnInvoiceOffersNoActionAndClosesWhateverItsDistribution)
{
    const QByteArray antes = Arquivo();
    std::unique_ptr<TF_NotasEntrada> lista(ui::NewForm<TF_NotasEntrada>());
    dialogs.ExpectModal(QStringLiteral("F_NotasEntradaDetalhe"), [&](ui::Form& form) {
        auto& e = static_cast<TF_NotasEntradaDetalhe&>(form);
        EXPECT_TRUE(e.tela->TabSheet9->TabVisible());
        EXPECT_FALSE(e.tela->btnAdicionaCusto->isEnabled());
        EXPECT_FALSE(e.tela->btnModificaCusto->isEnabled());
        EXPECT_FALSE(e.tela->btnExcluiCusto->isEnabled());
        e.tela->PageControl1->SetActivePage(e.tela->TabSheet9);
        e.tela->btnAdicionaCusto->Click();
        form.Close();
    });
    ASSERT_TRUE(lista->AbreParaVisualizar(1, Variant(DateTime::fromDate(2026, 10, 5)), 800));
    lista.reset();
    EXPECT_EQ(Arquivo(), antes);
}

TEST_F(DistribuicaoTest, RowsOfApprovedTitlesAndOfItemsAreNotChangedHere)
{
    ExecutaComoDono(QStringLiteral("UPDATE TORKA.CONFIG_TORKA SET APROVACAO_PAGAMENTO = 1"));
    Insere(1, 801, 10, 100, 320);
    Edita(801, [&](TF_NotasEntradaDetalhe& e) {
        dialogs.ExpectMessage(QStringLiteral("Usuário não possui permissão para alterar a Distribuição Financeira de Títulos Aprovados "
                                             "ou Vistados !"));
        e.tela->btnModificaCusto->Click();
        dialogs.ExpectMessage(QStringLiteral("Usuário não possui permissão para excluir a Distribuição Financeira de Títulos Aprovados "
                                             "ou Vistados !"));
        e.tela->btnExcluiCusto->Click();
    });
    // A title the payables made (ORIGEM "P") asks for no right.
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_FIN.TITULO_PAGAR SET ORIGEM = 'P' WHERE SEQUENCIAL_TITULO_PAGAR = 30801"));
    Edita(801, [&](TF_NotasEntradaDetalhe& e) {
        dialogs.ExpectModal(QStringLiteral("F_NotasEntradaDetalheCusto"), [&](ui::Form& f) {
            EXPECT_EQ(static_cast<TF_NotasEntradaDetalheCusto&>(f).tela->DBEditValor->Field()->AsFloat(), 320);
            f.Close();
        });
        e.tela->btnModificaCusto->Click();
    });
    // Without the row right nothing is changed or deleted.
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_RH.FUNCIONARIO SET PERMITE_EXCLUIR_DISTRIB_FIN = 0"));
    Edita(801, [&](TF_NotasEntradaDetalhe& e) {
        dialogs.ExpectMessage(QStringLiteral("Usuário não possui permissão para alterar a Distribuição Financeira !"));
        e.tela->btnModificaCusto->Click();
        dialogs.ExpectMessage(QStringLiteral("Usuário não possui permissão para excluir a Distribuição Financeira !"));
        e.tela->btnExcluiCusto->Click();
    });
    // A row of an item's distribution: changed through the item only, but deleted here.
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_RH.FUNCIONARIO SET PERMITE_EXCLUIR_DISTRIB_FIN = 1"));
    Insere(2, 800, 10, 100, 100);
    Insere(3, 800, 11, 100, 1500);
    ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_MAT.OBJETO_CUSTO_ITEM_ENTRADA (ID_OBJETO_CUSTO_ITEM_ENTRADA, CODIGO_MATERIAL, "
                                   "SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPENHO, VALOR) VALUES (1, 500, 800, 10, 100)"));
    Edita(800, [&](TF_NotasEntradaDetalhe& e) {
        db::Query& q = e.financeiro->dados.Q_DistribuicaoCusto;
        ASSERT_TRUE(q.Locate(QStringLiteral("ID_NOTA_ENTRADA_CUSTO"), 2));
        dialogs.ExpectMessage(QStringLiteral("Não é permitido alterar esta Distribuição Financeira pois ela é proveniente da distribuição "
                                             "do item. Por favor, altere a distribuição pelo item !"));
        e.tela->btnModificaCusto->Click();
        dialogs.ExpectMessage(QStringLiteral("Deseja excluir registro?"), ui::mrYes);
        e.tela->btnExcluiCusto->Click();
        EXPECT_DOUBLE_EQ(e.financeiro->dados.Distribuido(), 1500);
    });
    EXPECT_EQ(OutroProcesso(path, QStringLiteral("SELECT ID_NOTA_ENTRADA_CUSTO FROM TORKA_MAT.NOTA_ENTRADA_CUSTO WHERE "
                                                 "SEQUENCIAL_NOTA_ENTRADA = 800")),
              QStringList{QStringLiteral("3")});
}

TEST_F(DistribuicaoTest, AnAddBeforeTheCostSystemDateIsRefusedAndACancelledRowWritesNothing)
{
    ExecutaComoDono(QStringLiteral("UPDATE TORKA.CONFIG_TORKA SET DATA_SISTEMA_CUSTO_NE = DATE '2026-10-07'"));
    Insere(1, 800, 10, 100, 1500);
    Edita(800, [&](TF_NotasEntradaDetalhe& e) {
        dialogs.ExpectMessage(QStringLiteral("Data de Entrada menor que a Data do Sistema de Custo!!!"));
        e.tela->btnAdicionaCusto->Click();
    });
    // The entry date itself passes; a row typed and dropped leaves no row.
    ExecutaComoDono(QStringLiteral("UPDATE TORKA.CONFIG_TORKA SET DATA_SISTEMA_CUSTO_NE = DATE '2026-10-06'"));
    ExecutaComoDono(QStringLiteral("DELETE FROM TORKA_MAT.NOTA_ENTRADA_CUSTO"));
    Insere(1, 800, 10, 100, 1500);
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_MAT.NOTA_ENTRADA SET VALOR_TOTAL = 1600 WHERE SEQUENCIAL_NOTA_ENTRADA = 800"));
    Edita(800, [&](TF_NotasEntradaDetalhe& e) {
        Adiciona(e, [&](TF_NotasEntradaDetalheCusto& f) {
            EXPECT_DOUBLE_EQ(f.tela->DBEditValor->Field()->AsFloat(), 100);
            Linha(f, 10, 101, 100);
            dialogs.ExpectMessage(QStringLiteral("Dados alterados. Deseja gravar o registro?"), ui::mrNo);
            f.B_Sair->Click();
        });
        EXPECT_EQ(e.financeiro->dados.Q_DistribuicaoCusto.RecordCount(), 1);
        EXPECT_FALSE(database->InTransaction());
        // The invoice is still 100 short: that row again, saved this time, and it closes.
        Adiciona(e, [&](TF_NotasEntradaDetalheCusto& f) {
            Linha(f, 10, 101, 100);
            f.B_Grava->Click();
        });
    });
    EXPECT_EQ(OutroProcesso(path, QStringLiteral("SELECT COUNT(*), SUM(VALOR) FROM TORKA_MAT.NOTA_ENTRADA_CUSTO")),
              QStringList{QStringLiteral("2\t1600")});
}

TEST_F(DistribuicaoTest, AChangedDiscountIsSpreadOverTheItemsWithTheInvoicesSaveOrNotAtAll)
{
    Insere(1, 800, 10, 100, 1500);
    Edita(800, [&](TF_NotasEntradaDetalhe& e) {
        e.tela->DBEdit_Descontos->Field()->SetAsFloat(100);
        e.tela->DBEdit_Descontos->OnExit(e.tela->DBEdit_Descontos);
    });
    // 100 over merchandise of 1000 and 500: 66,67 and the 33,33 left; the invoice's discount with them.
    EXPECT_EQ(OutroProcesso(path, QStringLiteral("SELECT I.DESCONTO_NOTA, N.DESCONTOS FROM TORKA_MAT.ITEM_ENTRADA I JOIN "
                                                 "TORKA_MAT.NOTA_ENTRADA N ON N.SEQUENCIAL_NOTA_ENTRADA = I.SEQUENCIAL_NOTA_ENTRADA "
                                                 "WHERE I.SEQUENCIAL_NOTA_ENTRADA = 800 ORDER BY I.SEQUENCIAL_ITEM_ENTRADA"))
                  .join(QLatin1Char('|')),
              QStringLiteral("66.67\t100|33.33\t100"));

    // A spread that fails takes the invoice's save with it.
    db::oracle::PackageRegistry::instance().define(
        "TORKA_MAT.PKG_TRIBUTACAO_ENTRADA.GERA_RATEIO_ITENS",
        [](db::oracle::OracleSession&, std::vector<db::oracle::SqlValue>&) -> db::oracle::SqlValue {
            throw db::oracle::OracleError(20001, "Rateio recusado.");
        },
        "fails");
    const QByteArray antes = Arquivo();
    Edita(800, [&](TF_NotasEntradaDetalhe& e) {
        e.tela->DBEdit_Descontos->Field()->SetAsFloat(40);
        EXPECT_THROW(e.tela->DBEdit_Descontos->OnExit(e.tela->DBEdit_Descontos), torka::Exception);
    });
    EXPECT_EQ(Arquivo(), antes);
}

TEST_F(DistribuicaoTest, TheRowChecksOfBothChartsRunInTheirOrder)
{
    // 4104 is a parent account (of 4101).
    ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, DESCRICAO, "
                                   "POSSUI_CENTRO_CUSTO, ATIVA) VALUES (5005, 1, 4104, 'TRANSPORTES', 1, 1)"));
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_FIS.CONTA_CONTABIL SET CODIGO_CONTA_CONTABIL_PAI = 5005 WHERE CODIGO_CONTA_CONTABIL = 5002"));
    ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, CODIGO_GRUPO_EMPENHO, ATIVO, "
                                   "TIPO_EMPENHO_FINANCEIRO) VALUES (4104, 'TRANSPORTES', 1, 1, 1)"));
    struct Caso {
        bool unificado;
        Variant empenho, objeto, conta;
        const char* recusa;  // nullptr: the row posts
        Variant objetoDepois, contaContabil;
    };
    const Variant nada;
    const Caso casos[] = {
        {false, 10, 100, nada, nullptr, 100, nada},
        {false, 10, 100, 3101, nullptr, 100, 5001},
        {false, 10, nada, nada, nullptr, nada, nada},
        {false, 10, 102, nada, "Objeto Custo e Empenho não cadastrados ou não permitido para o usuário!", 102, nada},
        {false, 11, 100, nada, "O empenho deve pertencer a um grupo de empenho do tipo 'Despesas' ou 'Não Operacionais' !", 100, nada},
        {false, 10, 100, 9999, "Conta Contábil inválida !", 100, nada},
        {true, 4101, 100, nada, nullptr, 100, 5002},
        {true, 4101, 102, nada, "Objeto Custo e Conta Contábil não cadastrados ou não permitido para o usuário!", 102, nada},
        {true, 4101, nada, nada, "Objeto de Custo não permitido para esta Conta Contábil! Verificar Tabela de Rateio! ", nada, 5002},
        // The account's one cost object is filled in; an account without cost centres posts
        // without its listed object.
        {true, 4102, nada, nada, nullptr, 101, 5003},
        {true, 4103, 101, nada, nullptr, nada, 5004},
        {true, 4104, nada, nada, "Conta Contábil não é do último nível !", nada, nada},
        {true, 10, nada, nada, "Conta Contábil inválida !", nada, nada},
    };
    distribution::DistribuicaoCusto d;
    d.Abre(801);
    db::Query& q = d.Q_DistribuicaoCusto;
    for (const Caso& c : casos) {
        SCOPED_TRACE((c.empenho.AsString() + QStringLiteral("/") + c.objeto.AsString()).toStdString());
        q.Append();
        q.FieldByName(QStringLiteral("CODIGO_EMPENHO")).SetValue(c.empenho);
        q.FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO")).SetValue(c.objeto);
        q.FieldByName(QStringLiteral("CONTA")).SetValue(c.conta);
        const auto r = distribution::ChecaLinha(q, {Variant(1), c.unificado});
        EXPECT_EQ(r ? r->mensagem : QString(), c.recusa ? QString::fromUtf8(c.recusa) : QString());
        EXPECT_EQ(q.FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO")).AsString(), c.objetoDepois.AsString());
        EXPECT_EQ(q.FieldByName(QStringLiteral("CODIGO_CONTA_CONTABIL")).AsString(), c.contaContabil.AsString());
        q.Cancel();
    }
}

TEST_F(DistribuicaoTest, AnItemsShareNamesAnAssetOfTheCompanyGroupAndAFuelsKilometres)
{
    // Company 2 is the head of company 1, company 3 outside the group; material 500 is a fuel
    // of company 1.
    for (const char* linha : {
             "UPDATE TORKA_MAT.CATEGORIA_NOTA_ENTRADA SET INFORMAR_EQUIPAMENTO_ITEM = 1 WHERE ID_CATEGORIA = 1",
             "INSERT INTO TORKA_FIS.FILIAL (CODIGO_EMPRESA, CODIGO_EMPRESA_FILIAL) VALUES (2, 1)",
             "INSERT INTO TORKA_MAT.MATERIAL (CODIGO_MATERIAL, NOME_MATERIAL, CODIGO_GRUPO, CODIGO_FAMILIA) VALUES (500, 'DIESEL S10', 9, 90)",
             "INSERT INTO TORKA_FRO.PARAMETRO_EMPRESA (CODIGO_EMPRESA, CODIGO_GRUPO_COMBUSTIVEL, CODIGO_FAMILIA_COMBUSTIVEL) VALUES (1, 9, 90)",
             "INSERT INTO TORKA_FIS.BEM (ID_BEM, CODIGO_BEM, DESCRICAO, CODIGO_EMPRESA, CODIGO_OBJETO_CUSTO) VALUES (1, 77, "
             "'CAMINHAO VOLVO', 2, 101)",
             "INSERT INTO TORKA_FRO.EQUIPAMENTO (CODIGO_EQUIPAMENTO, DESCRICAO, PLACA, ATIVO_INATIVO, ID_BEM) VALUES (1, 'VOLVO', "
             "'ABC1D23', 'A', 1)",
             "INSERT INTO TORKA_FIS.BEM (ID_BEM, CODIGO_BEM, DESCRICAO, CODIGO_EMPRESA) VALUES (2, 78, 'TRATOR', 3)",
             "INSERT INTO TORKA_FRO.EQUIPAMENTO (CODIGO_EQUIPAMENTO, PLACA, ATIVO_INATIVO, ID_BEM) VALUES (2, 'TRT0000', 'A', 2)",
             "INSERT INTO TORKA_FIS.BEM (ID_BEM, CODIGO_BEM, DESCRICAO, CODIGO_EMPRESA, CODIGO_OBJETO_CUSTO) VALUES (3, 79, 'CALDEIRA', "
             "1, 100)",
             "INSERT INTO TORKA_MAN.OBJETO_INDUSTRIA (ID_BEM) VALUES (3)",
             "INSERT INTO TORKA_FIS.BEM (ID_BEM, CODIGO_BEM, DESCRICAO, CODIGO_EMPRESA) VALUES (4, 80, 'CARRETA', 1)",
             "INSERT INTO TORKA_FRO.EQUIPAMENTO (CODIGO_EQUIPAMENTO, PLACA, ATIVO_INATIVO, ID_BEM) VALUES (4, 'CRT0000', 'I', 4)",
             "INSERT INTO TORKA_MAT.OBJETO_CUSTO_ITEM_ENTRADA (ID_OBJETO_CUSTO_ITEM_ENTRADA, CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, "
             "SEQUENCIAL_NOTA_ENTRADA, CODIGO_OBJETO_CUSTO, CODIGO_EMPENHO, VALOR) VALUES (1, 500, 3, 800, 100, 10, 1000)"})
        ExecutaComoDono(QString::fromUtf8(linha));
    item_editor::ObjetosCustoItem objetos;
    objetos.Abre(500, 3, 800, 0);
    auto* form = ui::NewForm<item_editor::TF_NotasEntradaDetalheItemObjetoCustoDetalhe>(nullptr, objetos, [](const char* nome) {
        return QLatin1String(nome) == QLatin1String("CODIGO_EMPRESA") ? Variant(1) : Variant(1);  // company 1, category 1
    });
    db::Query& q = objetos.Q_ObjetoCusto;
    // The item editor's own step before a share is posted.
    q.BeforePost = [](db::Dataset& linha) {
        EXPECT_FALSE(item_editor::PreparaLinhaObjetoCusto(linha, {500, 3, 800, Variant(1), false}).has_value());
    };
    dialogs.ExpectModal(QStringLiteral("F_NotasEntradaDetalheItemObjetoCustoDetalhe"), [&](ui::Form&) {
        auto* t = form->tela.get();
        EXPECT_TRUE(t->pnlBem->isVisible()) << "the category asks for the asset";
        EXPECT_TRUE(t->gbFrotas->isVisible()) << "diesel is the company's fuel";
        EXPECT_EQ(form->height(), 358);
        const auto digitaBem = [&](int codigo) {
            q.FieldByName(QStringLiteral("CODIGO_BEM")).SetAsInteger(codigo);
            t->DBEditBem->OnExit(t->DBEditBem);
        };
        dialogs.ExpectMessage(QStringLiteral("ATENÇÃO: O Bem não foi localizado !"));
        EXPECT_THROW(digitaBem(78), EAbort) << "a tractor of a company outside the group";
        dialogs.ExpectMessage(QStringLiteral("ATENÇÃO: O Bem encontra-se Inativo no sistema. Verifique!"));
        EXPECT_THROW(digitaBem(80), EAbort);
        // The head company's truck: its description and its cost object, checked as typed.
        digitaBem(77);
        EXPECT_EQ(q.FieldByName(QStringLiteral("DESCRICAO_BEM")).AsString(), QStringLiteral("CAMINHAO VOLVO"));
        EXPECT_EQ(q.FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO")).AsInteger(), 101);
        EXPECT_EQ(q.FieldByName(QStringLiteral("DESCRICAO_OBJETO_CUSTO")).AsString(), QStringLiteral("PRODUCAO"));
        // The asset search offers the group's active vehicles and industrial objects, by description.
        QStringList vistos;
        dialogs.ExpectModal(QStringLiteral("F_PesquisaGlobal"), [&](ui::Form& f) {
            auto& pesquisa = static_cast<forms::TF_PesquisaGlobal&>(f);
            for (pesquisa.Query.First(); !pesquisa.Query.Eof(); pesquisa.Query.Next())
                vistos << pesquisa.Query.Fields(0).AsString() + QLatin1Char('/') + pesquisa.Query.Fields(2).AsString();
            pesquisa.Query.First();
            pesquisa.B_OK->Click();
        });
        t->DBEditBem->setFocus();
        int f3 = Qt::Key_F3;
        t->DBEditBem->OnKeyDown(t->DBEditBem, f3, Qt::NoModifier);
        EXPECT_EQ(vistos, (QStringList{QStringLiteral("CALDEIRA/"), QStringLiteral("CAMINHAO VOLVO/ABC1D23")}));
        EXPECT_EQ(q.FieldByName(QStringLiteral("CODIGO_BEM")).AsInteger(), 79);
        EXPECT_EQ(q.FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO")).AsInteger(), 100) << "the boiler's cost object";
        // The cost-object search: the user's active cost objects configured with the commitment.
        vistos.clear();
        dialogs.ExpectModal(QStringLiteral("F_PesquisaGlobal"), [&](ui::Form& f) {
            auto& pesquisa = static_cast<forms::TF_PesquisaGlobal&>(f);
            for (pesquisa.Query.First(); !pesquisa.Query.Eof(); pesquisa.Query.Next())
                vistos << pesquisa.Query.Fields(1).AsString();
            pesquisa.B_Cancela->Click();
        });
        t->b_objeto_custo->Click();
        vistos.sort();
        EXPECT_EQ(vistos, (QStringList{QStringLiteral("100"), QStringLiteral("101")}));
        form->B_Grava->Click();
    });
    form->AlteraRegistro(q);
    EXPECT_EQ(OutroProcesso(path, QStringLiteral("SELECT ID_BEM, CODIGO_OBJETO_CUSTO FROM TORKA_MAT.OBJETO_CUSTO_ITEM_ENTRADA")),
              QStringList{QStringLiteral("3\t100")});
    // A material outside the fuel group: no "Frotas", a shorter form.
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_MAT.MATERIAL SET CODIGO_FAMILIA = 91"));
    dialogs.ExpectModal(QStringLiteral("F_NotasEntradaDetalheItemObjetoCustoDetalhe"), [&](ui::Form& f) {
        EXPECT_FALSE(form->tela->gbFrotas->isVisible());
        EXPECT_EQ(form->height(), 358 - form->tela->gbFrotas->height());
        f.Close();
    });
    form->AlteraRegistro(q);
}

TEST_F(DistribuicaoTest, TheHeadersLookUpsFillTheInvoiceAndItsCommitmentFollowsTheAccountRule)
{
    Unificado();
    ExecutaComoDono(QStringLiteral("UPDATE TORKA.CONFIG_TORKA SET UTILIZA_OBJETO_CUSTO_ENTRADA = 1"));
    ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, CODIGO_GRUPO_EMPENHO, ATIVO, "
                                   "TIPO_EMPENHO_FINANCEIRO) VALUES (4199, 'ANTIGA', 1, 0, 1)"));
    ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, POSSUI_CENTRO_CUSTO) "
                                   "VALUES (5099, 1, 4199, 1)"));
    Insere(1, 800, 4101, 100, 1500);
    Edita(800, [&](TF_NotasEntradaDetalhe& e) {
        auto* t = e.tela.get();
        db::Query& n = *e.MainTable;
        EXPECT_EQ(t->lblEmpenho->text(), QStringLiteral("Conta Contábil"));
        // The supplier by its search (F3 in the tax number): its code and name come with it.
        dialogs.ExpectModal(QStringLiteral("F_PesquisaGlobal5"), [&](ui::Form& f) {
            auto& pesquisa = static_cast<forms::TF_PesquisaGlobal5&>(f);
            ASSERT_TRUE(pesquisa.Query.Locate(QStringLiteral("Código"), 11));
            pesquisa.B_OK->Click();
        });
        int f3 = Qt::Key_F3;
        t->DBEdit1->OnKeyDown(t->DBEdit1, f3, Qt::NoModifier);
        EXPECT_EQ(n.FieldByName(QStringLiteral("CGC_FORNECEDOR")).AsString(), QStringLiteral("22333444000105"));
        EXPECT_EQ(n.FieldByName(QStringLiteral("CODIGO_FORNECEDOR")).AsInteger(), 11);
        EXPECT_EQ(n.FieldByName(QStringLiteral("RAZAO_SOCIAL_FORNECEDOR")).AsString(), QStringLiteral("FORNECEDOR PANTANAL"));
        // An account of one allowed cost object fills it in and locks the field; one of several frees it.
        n.FieldByName(QStringLiteral("CODIGO_EMPENHO")).SetAsInteger(4102);
        t->DBEdit_Empenho->OnExit(t->DBEdit_Empenho);
        EXPECT_EQ(n.FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO")).AsInteger(), 101);
        EXPECT_TRUE(t->DBEdit_ObjetoCusto->isReadOnly());
        EXPECT_FALSE(t->b_objeto_custo->isEnabled());
        n.FieldByName(QStringLiteral("CODIGO_EMPENHO")).SetAsInteger(4101);
        t->DBEdit_Empenho->OnExit(t->DBEdit_Empenho);
        EXPECT_FALSE(t->DBEdit_ObjetoCusto->isReadOnly());
        EXPECT_EQ(n.FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO")).AsInteger(), 101) << "kept";
        // An inactive commitment is refused.
        n.FieldByName(QStringLiteral("CODIGO_EMPENHO")).SetAsInteger(4199);
        dialogs.ExpectMessage(QStringLiteral("Empenho Desativado!!"));
        EXPECT_THROW(t->DBEdit_Empenho->OnExit(t->DBEdit_Empenho), EAbort);
        // The cost-object search offers only what the account allows.
        n.FieldByName(QStringLiteral("CODIGO_EMPENHO")).SetAsInteger(4101);
        QStringList vistos;
        dialogs.ExpectModal(QStringLiteral("F_PesquisaGlobal5"), [&](ui::Form& f) {
            auto& pesquisa = static_cast<forms::TF_PesquisaGlobal5&>(f);
            for (pesquisa.Query.First(); !pesquisa.Query.Eof(); pesquisa.Query.Next())
                vistos << pesquisa.Query.Fields(1).AsString();
            pesquisa.B_Cancela->Click();
        });
        t->b_objeto_custo->Click();
        vistos.sort();
        EXPECT_EQ(vistos, (QStringList{QStringLiteral("100"), QStringLiteral("101")}));
    });
}

TEST(PartesDistribuicao, CentsSplitByPercentagesAddUpWhenTheTableIsWhole)
{
    struct Caso {
        double valor;
        std::vector<double> percentuais, esperado;
    };
    const Caso casos[] = {
        {320, {33.33, 33.33, 33.34}, {106.66, 106.66, 106.68}},
        {100, {50, 50}, {50, 50}},
        {0.05, {50, 50}, {0.03, 0.02}},     // half a cent away from zero, the rest on the last
        {1000, {10, 20}, {100, 200}},       // a table short of 100 % spreads only its share
        {-10, {50, 50}, {-5, -5}},
        {10, {}, {}},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(distribution::PartesPorPercentual(c.valor, c.percentuais), c.esperado) << c.valor;
    EXPECT_EQ(distribution::PartesProporcionais(100, {1000, 500}), (std::vector<double>{66.67, 33.33}));
    EXPECT_EQ(distribution::PartesProporcionais(0.10, {1, 1, 1}), (std::vector<double>{0.03, 0.03, 0.04}));
    EXPECT_EQ(distribution::PartesProporcionais(50, {0, 0}), (std::vector<double>{0, 0}));
}

TEST(RegrasDistribuicao, TheDatesTheBalanceTheRightsAndTheCloseCheck)
{
    using distribution::ChecaDataCusto;
    const Variant dia6(DateTime::fromDate(2026, 10, 6));
    EXPECT_FALSE(ChecaDataCusto(dia6, Variant(DateTime::fromDate(2026, 10, 6) + 0.75)).has_value()) << "the same day passes";
    EXPECT_TRUE(ChecaDataCusto(dia6, Variant(DateTime::fromDate(2026, 10, 5))).has_value());
    EXPECT_FALSE(ChecaDataCusto(Variant(), Variant(DateTime::fromDate(2026, 10, 5))).has_value());
    EXPECT_FALSE(ChecaDataCusto(dia6, Variant()).has_value());

    EXPECT_TRUE(distribution::ChecaSaldo(0, 10).has_value());
    EXPECT_FALSE(distribution::ChecaSaldo(0, 0).has_value()) << "nothing distributed, even of a zero invoice";
    EXPECT_FALSE(distribution::ChecaSaldo(-5, 105).has_value()) << "over-distributed";
    EXPECT_TRUE(distribution::ChecaSaldo(0.30000000000000004 - 0.3, 0.3).has_value()) << "compared in cents";

    using distribution::ChecaDireitos;
    using distribution::DireitosDistribuicao;
    const std::vector<distribution::TituloNota> aprovado = {{QStringLiteral("N"), QStringLiteral("N")},
                                                            {QStringLiteral("V"), QStringLiteral("N")}};
    const DireitosDistribuicao semTitulos{true, true, false};
    EXPECT_TRUE(ChecaDireitos(semTitulos, true, aprovado, false).has_value()) << "the second title is visaed";
    EXPECT_TRUE(ChecaDireitos(semTitulos, true, aprovado, true).has_value()) << "the delete tests every title too";
    EXPECT_FALSE(ChecaDireitos(semTitulos, false, aprovado, false).has_value()) << "payables without approval";
    EXPECT_FALSE(ChecaDireitos(semTitulos, true, {{QStringLiteral("A"), QStringLiteral("P")}}, false).has_value());
    EXPECT_FALSE(ChecaDireitos({true, true, true}, true, aprovado, false).has_value());
    const DireitosDistribuicao semFuncionario{};
    EXPECT_EQ(ChecaDireitos(semFuncionario, true, aprovado, true)->mensagem,
              QStringLiteral("Usuário não possui permissão para excluir a Distribuição Financeira !"));

    using distribution::ChecaTotalDistribuicao;
    EXPECT_FALSE(ChecaTotalDistribuicao(0.3, 0, 0.1 + 0.2).has_value());
    EXPECT_FALSE(ChecaTotalDistribuicao(1000, 25.5, 1025.5).has_value()) << "with the item changes posted since the show";
    const auto r = ChecaTotalDistribuicao(1000, 0, 999.99);
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->mensagem, QStringLiteral("O total do rateio custo ( 999,99 ) não confere com o \r\nvalor da nota ( 1.000,00 ) !"));
}

} // namespace
} // namespace torka::purchasing::testing
