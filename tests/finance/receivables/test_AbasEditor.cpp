// The receivable editor's working tabs driven as a user would: a manual title sent for
// approval and returned (its PDF attached), an instruction that changes the local company
// added through the line editor and deleted again (the lock follows), and installments made
// through the generator's dialog, and the follow-up note editor's next date. The editor with
// its instruction tab lands in
// $TORKA_SCREENSHOTS when that is set.
#include "ReceberFixture.h"

#include "core/U_TORKA.h"
#include "finance/boletos/preprinted/DuplicatasPreImpressas.h"
#include "finance/receivables/InstrucoesTituloReceber.h"
#include "finance/receivables/U_Acompanhamento_Titulo_Receber.h"
#include "finance/receivables/U_GerarParcelasContasReceber.h"
#include "finance/receivables/U_Titulo_Receber_Novo.h"
#include "finance/receivables/U_Titulo_Receber_Novo_Detalhe.h"
#include "finance/receivables/U_Titulo_Receber_Novo_Detalhe_Instrucao.h"
#include "finance/receivables/U_Titulo_Receber_Novo_Observacao_Instrucao.h"
#include "platform/db/Field.h"
#include "platform/ui/Containers.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBText.h"
#include "platform/text_printer/TextPrinters.h"
#include "platform/ui/DataControls.h"

#include <QCheckBox>
#include <QRadioButton>

#include <QDir>

namespace torka::receivables::testing {
namespace {

class AbasEditor : public ReceberTest {
public:
    void SetUp() override {
        ReceberTest::SetUp();
        ExecutaComoDono(QStringLiteral("UPDATE TORKA_FIN.PARAMETROS SET SEPARADOR_SUFIXO_PARCELA = '-'"));
        ExecutaComoDono(QStringLiteral("UPDATE TORKA_RH.FUNCIONARIO SET PERMITE_EXCLUIR_INSTRUCOES = 1, APROVA_TITULO_RECEBER = 1 WHERE USERNAME = 'JOAO'"));
        Executa(QStringLiteral("INSERT INTO TORKA_FIN.INSTRUCAO_COBRANCA (ID_INSTRUCAO_COBRANCA, DESCRICAO, CAMPO_MODIFICACAO, TIPO_COMPLEMENTO, "
                               "ATUALIZA_TITULO, VISIVEL_TITULO_RECEBER, COMPLEMENTO) VALUES (10, 'ALTERA EMPRESA LOCAL', 'L', 'C', 1, 1, 1)"));
        Titulo(2, "CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, NUMERO_TITULO, SEQUENCIAL_ESPECIE_TITULO, CODIGO_CLIENTE, CODIGO_EMPENHO, "
                  "DATA_EMISSAO, DATA_VENCIMENTO, DATA_VENCIMENTO_ORIGINAL, VALOR, ORIGEM, MANUAL, SITUACAO_APROVACAO",
               "1, 1, 'MAN-1', 2, 100, 300, TRUNC(SYSDATE) - 5, TRUNC(SYSDATE) + 10, TRUNC(SYSDATE) + 10, 1000, 'D', 1, 'P'");
        lista.reset(new TF_Titulo_Receber_Novo());
        lista->setAttribute(Qt::WA_DeleteOnClose, false);
        lista->Show();
        EXPECT_TRUE(lista->Q_Titulo_Receber.Locate(QStringLiteral("CHAVE"), 2));
    }
    void TearDown() override {
        lista->Close();
        lista.reset();
        ReceberTest::TearDown();
    }
    void NoEditor(const std::function<void(TF_Titulo_Receber_Novo_Detalhe&)>& script) {
        dialogs.ExpectModal(QStringLiteral("F_Titulo_Receber_Novo_Detalhe"), [&](ui::Form& form) {
            auto& e = static_cast<TF_Titulo_Receber_Novo_Detalhe&>(form);
            script(e);
            if (e.MainTable && e.MainTable->State() != db::DataSetState::Browse)
                e.MainTable->Cancel();
            e.Close();
        });
        lista->B_Altera->Click();
        EXPECT_TRUE(dialogs.Failures().isEmpty()) << dialogs.Failures().join(QLatin1Char('\n')).toStdString();
    }
    QString Situacao() {
        return Valor(QStringLiteral("SELECT SITUACAO_APROVACAO FROM TORKA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 2")).AsString();
    }
    std::unique_ptr<TF_Titulo_Receber_Novo> lista;
};

TEST_F(AbasEditor, AManualTitleGoesToApprovalWithItsPdfAndComesBack)
{
    NoEditor([&](TF_Titulo_Receber_Novo_Detalhe& e) {
        ASSERT_FALSE(e.B_EnviarAprovacao->isHidden());
        EXPECT_EQ(e.B_EnviarAprovacao->text(), QStringLiteral("Enviar Aprovação"));
        dialogs.ExpectMessage(QStringLiteral("Deseja Enviar para Aprovação o Título à Receber?"), ui::mrYes);
        e.B_EnviarAprovacao->Click();
        EXPECT_EQ(Situacao(), QStringLiteral("N"));
        EXPECT_EQ(e.B_EnviarAprovacao->text(), QStringLiteral("Retornar Edição"));
        EXPECT_TRUE(e.DBEdit4->isReadOnly());  // the value is locked while waiting
        // Waiting for approval: neither way.
        dialogs.ExpectMessage(QStringLiteral("Existem Solicitações Pendentes de Aprovação para este Título! Aguarde passar pelo processo "
                                             "de Aprovação para Reabrir e realizar novas alterações!."));
        e.B_EnviarAprovacao->Click();
        // Approved elsewhere: the approver takes it back.
        Executa(QStringLiteral("UPDATE TORKA_FIN.TITULO_RECEBER SET SITUACAO_APROVACAO = 'A', USUARIO_APROVACAO = 'ANA' WHERE SEQUENCIAL_TITULO_RECEBER = 2"));
        e.AtualizaTituloReceber();
        e.MainTable->Edit();
        dialogs.ExpectMessage(QStringLiteral("Título a Receber já Aprovado! Deseja Deseja remover a aprovação?"), ui::mrYes);
        e.B_EnviarAprovacao->Click();
        EXPECT_EQ(Situacao(), QStringLiteral("P"));
        EXPECT_FALSE(e.DBEdit4->isReadOnly());
    });
    EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 2 AND USUARIO_APROVACAO IS NULL")), 1);
    EXPECT_TRUE(Valor(QStringLiteral("SELECT RELATORIO_APROVACAO FROM TORKA_FIN.TITULO_RECEBER_ANEXO WHERE SEQUENCIAL_TITULO_RECEBER = 2"))
                    .AsBlob()
                    .startsWith("%PDF"));
}

// The return assistant's title keeps its pending changes for the assistant's own save: an
// instruction added to it does not store them, while the editor on its own saves first.
TEST_F(AbasEditor, AnInstructionOfTheReturnAssistantsTitleLeavesItsChangesUnsaved)
{
    for (const bool devolucao : {true, false}) {
        SCOPED_TRACE(devolucao);
        NoEditor([&](TF_Titulo_Receber_Novo_Detalhe& e) {
            e.titulo_devolucao = devolucao;
            e.MainTable->FieldByName(QStringLiteral("VALOR")).SetValue(devolucao ? 1111.0 : 2222.0);
            e.PageControl1->SetActivePage(e.TabInstrucao);
            e.PageControl1Change(e.PageControl1);
            dialogs.ExpectModal(QStringLiteral("F_Titulo_Receber_Novo_Detalhe_Instrucao"), [&](ui::Form& form) {
                e.Instrucoes.Q_Instrucao.Cancel();
                form.Close();
            });
            e.b_add_instrucao->Click();
            e.titulo_devolucao = false;
        });
        EXPECT_DOUBLE_EQ(Valor(QStringLiteral("SELECT VALOR FROM TORKA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 2")).AsFloat(),
                         devolucao ? 1000.0 : 2222.0);
    }
}

// The received totals: a title in reais shows the national column alone at full width and no
// exchange closing; one in dollars shows its quotation and its foreign column beside it.
TEST_F(AbasEditor, TheCurrencyPanelsFollowTheTitlesCurrency)
{
    const auto mostrado = [](QWidget* w) { return !w->isHidden(); };
    NoEditor([&](TF_Titulo_Receber_Novo_Detalhe& e) {
        EXPECT_FALSE(mostrado(e.pnlFechamentoCambio));
        EXPECT_TRUE(mostrado(e.pMoedaNacional));
        EXPECT_FALSE(mostrado(e.pCotacao));
        EXPECT_FALSE(mostrado(e.pMoedaEstrangeira));
        EXPECT_EQ(e.pMoedaNacional->width(), 608);
        EXPECT_EQ(e.lbMoedaNacional->text(), QStringLiteral("Moeda Nacional (R$) "));
        EXPECT_EQ(e.lbOriginal->text(), QStringLiteral("Original: 1.000,00"));
        // No foreign currency configured or received: its rows are not shown.
        EXPECT_FALSE(mostrado(e.LbEstrangeira1));
        EXPECT_FALSE(mostrado(e.LbEstrangeira2));
    });
    Executa(QStringLiteral("UPDATE TORKA_FIN.TITULO_RECEBER SET CODIGO_INDICE = 2 WHERE SEQUENCIAL_TITULO_RECEBER = 2"));
    lista->Q_Titulo_Receber.Close();
    lista->Q_Titulo_Receber.Open();
    ASSERT_TRUE(lista->Q_Titulo_Receber.Locate(QStringLiteral("CHAVE"), 2));
    NoEditor([&](TF_Titulo_Receber_Novo_Detalhe& e) {
        EXPECT_TRUE(mostrado(e.pnlFechamentoCambio));
        EXPECT_TRUE(mostrado(e.pCotacao));
        EXPECT_TRUE(mostrado(e.pMoedaEstrangeira));
        EXPECT_EQ(e.pMoedaNacional->width(), 409);
        EXPECT_EQ(e.lbMoedaEstrangeira->text(), QStringLiteral("Moeda Estrangeira (US$) "));
    });
}

TEST_F(AbasEditor, AnInstructionOfTheLocalCompanyLocksItUntilDeleted)
{
    NoEditor([&](TF_Titulo_Receber_Novo_Detalhe& e) {
        EXPECT_TRUE(e.DBEdit11->isEnabled());
        e.PageControl1->SetActivePage(e.TabInstrucao);
        e.PageControl1Change(e.PageControl1);
        EXPECT_FALSE(e.b_del_instrucao->isEnabled());
        dialogs.ExpectModal(QStringLiteral("F_Titulo_Receber_Novo_Detalhe_Instrucao"), [&](ui::Form& form) {
            auto& linha = static_cast<TF_Titulo_Receber_Novo_Detalhe_Instrucao&>(form);
            EXPECT_FALSE(linha.AdrockDBDateTimeEdit1->isEnabled());  // the title is being edited
            e.Instrucoes.Q_Instrucao.FieldByName(QStringLiteral("CODIGO_INSTRUCAO_COBRANCA")).SetValue(10);
            linha.DBEdit1Exit(linha.DBEdit1);
            EXPECT_EQ(e.Instrucoes.Q_Instrucao.FieldValues(QStringLiteral("DESCRICAO")).AsString(), QStringLiteral("ALTERA EMPRESA LOCAL"));
            EXPECT_TRUE(linha.ComplementoExigido());
            e.Instrucoes.Q_Instrucao.FieldByName(QStringLiteral("COMPLEMENTO")).SetValue(QStringLiteral("EMPRESA 2"));
            e.Instrucoes.Q_Instrucao.FieldByName(QStringLiteral("OBSERVACAO")).SetValue(QStringLiteral("pedido do cliente"));
            linha.B_Grava->Click();
            if (linha.isVisible())
                linha.Close();
        });
        e.b_add_instrucao->Click();
        EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.INSTRUCAO_TITULO WHERE SEQUENCIAL_TITULO_RECEBER = 2 AND "
                                       "COMPLEMENTO = 'EMPRESA 2' AND OBSERVACAO = 'pedido do cliente'")),
                  1);
        EXPECT_FALSE(e.DBEdit11->isEnabled());
        e.Instrucoes.Abre(2);
        e.Q_InstrucaoAfterScroll();
        EXPECT_TRUE(e.b_del_instrucao->isEnabled());
        e.resize(1000, 640);
        const QString pasta = qEnvironmentVariable("TORKA_SCREENSHOTS");
        const QImage imagem = e.grab().toImage();
        EXPECT_FALSE(imagem.isNull());
        if (!pasta.isEmpty())
            imagem.save(QDir(pasta).filePath(QStringLiteral("TF_Titulo_Receber_Novo_Detalhe_Instrucoes.png")));
        dialogs.ExpectMessage(QStringLiteral("Deseja excluir registro?"), ui::mrYes);
        e.b_del_instrucao->Click();
        EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.INSTRUCAO_TITULO")), 0);
        EXPECT_TRUE(e.DBEdit11->isEnabled());
    });
}

TEST_F(AbasEditor, TheLineEditorTakesTheComplementByTheInstructionsKind)
{
    Executa(QStringLiteral("INSERT INTO TORKA_FIN.INSTRUCAO_COBRANCA (ID_INSTRUCAO_COBRANCA, DESCRICAO, TIPO_COMPLEMENTO, VISIVEL_TITULO_RECEBER, COMPLEMENTO) "
                           "VALUES (11, 'PRORROGAR PARA', 'D', 1, 1)"));
    Executa(QStringLiteral("INSERT INTO TORKA_FIN.INSTRUCAO_COBRANCA (ID_INSTRUCAO_COBRANCA, DESCRICAO, TIPO_COMPLEMENTO, VISIVEL_TITULO_RECEBER, COMPLEMENTO) "
                           "VALUES (12, 'ABATER VALOR', 'V', 1, 1)"));
    Executa(QStringLiteral("INSERT INTO TORKA_FIN.INSTRUCAO_COBRANCA (ID_INSTRUCAO_COBRANCA, DESCRICAO, VISIVEL_TITULO_RECEBER, COMPLEMENTO) "
                           "VALUES (13, 'PROTESTAR', 1, 0)"));
    Executa(QStringLiteral("INSERT INTO TORKA_FIN.INSTRUCAO_COBRANCA (ID_INSTRUCAO_COBRANCA, DESCRICAO, VISIVEL_TITULO_RECEBER, COMPLEMENTO) "
                           "VALUES (14, 'SO DE PAGAR', 0, 0)"));
    InstrucoesTituloReceber instrucoes;
    TF_Titulo_Receber_Novo_Detalhe_Instrucao linha(nullptr, instrucoes);
    instrucoes.Abre(2);
    struct Caso {
        int codigo;
        const char* mascara;
        bool habilitado, somenteLeitura;
        const char* complemento;  // nullptr: untouched
    };
    const Caso casos[] = {
        {11, "99/99/0000", true, false, nullptr},
        {12, "", true, true, "."},
        {13, "", false, false, "."},
    };
    for (const Caso& c : casos) {
        instrucoes.Q_Instrucao.Insert();
        instrucoes.Q_Instrucao.FieldByName(QStringLiteral("CODIGO_INSTRUCAO_COBRANCA")).SetValue(c.codigo);
        linha.DBEdit1Exit(linha.DBEdit1);
        db::Field& complemento = instrucoes.Q_Instrucao.FieldByName(QStringLiteral("COMPLEMENTO"));
        EXPECT_EQ(complemento.EditMask(), QString::fromUtf8(c.mascara)) << c.codigo;
        EXPECT_EQ(linha.DBEdit2->isEnabled(), c.habilitado) << c.codigo;
        EXPECT_EQ(linha.DBEdit2->isReadOnly(), c.somenteLeitura) << c.codigo;
        if (c.complemento)
            EXPECT_EQ(complemento.AsString(), QString::fromUtf8(c.complemento)) << c.codigo;
        instrucoes.Q_Instrucao.Cancel();
    }
    // Not given on receivable titles: told and refused.
    instrucoes.Q_Instrucao.Insert();
    instrucoes.Q_Instrucao.FieldByName(QStringLiteral("CODIGO_INSTRUCAO_COBRANCA")).SetValue(14);
    dialogs.ExpectMessage(QStringLiteral("A instrução de cobrança informada não é válida."));
    linha.DBEdit1Exit(linha.DBEdit1);
    instrucoes.Q_Instrucao.Cancel();

    // The observation viewer scrolls past 500 characters.
    TF_Titulo_Receber_Novo_Observacao_Instrucao curta(nullptr, QString(500, QLatin1Char('a')));
    EXPECT_EQ(curta.DBMemo1->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_TRUE(curta.DBMemo1->isReadOnly());
    TF_Titulo_Receber_Novo_Observacao_Instrucao longa(nullptr, QString(501, QLatin1Char('a')));
    EXPECT_EQ(longa.DBMemo1->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    // Its one button is Sair, and it closes the viewer.
    EXPECT_EQ(longa.B_OK->text(), QStringLiteral("&Sair"));
    EXPECT_FALSE(longa.B_Cancela->isVisibleTo(&longa));
    longa.Show();
    longa.B_OK->Click();
    EXPECT_FALSE(longa.isVisible());
    EXPECT_TRUE(dialogs.Failures().isEmpty()) << dialogs.Failures().join(QLatin1Char('\n')).toStdString();
}

TEST_F(AbasEditor, InstallmentsAreMadeThroughTheGenerator)
{
    NoEditor([&](TF_Titulo_Receber_Novo_Detalhe& e) {
        dialogs.ExpectModal(QStringLiteral("F_GerarParcelasContasReceber"), [&](ui::Form& form) {
            auto& g = static_cast<TF_GerarParcelasContasReceber&>(form);
            g.Edit1->SetText(QStringLiteral("3"));
            g.Edit1Exit(g.Edit1);
            EXPECT_EQ(g.Label7->text(), QStringLiteral("333,33"));
            dialogs.ExpectMessage(QStringLiteral("Confirma a criação das parcelas?"), ui::mrYes);
            dialogs.ExpectMessage(QStringLiteral("Parcelas geradas com sucesso !"));
            g.B_OK->Click();
            g.Close();
        });
        e.b_parcela->Click();
        EXPECT_EQ(e.gerou_parcela, 1);
    });
    EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.TITULO_RECEBER WHERE NUMERO_TITULO IN ('MAN-2', 'MAN-3')")), 2);
    EXPECT_EQ(Valor(QStringLiteral("SELECT SUM(VALOR) FROM TORKA_FIN.TITULO_RECEBER WHERE NUMERO_TITULO LIKE 'MAN-%'")).AsFloat(), 1000.0);
    EXPECT_EQ(Valor(QStringLiteral("SELECT VALOR FROM TORKA_FIN.TITULO_RECEBER WHERE NUMERO_TITULO = 'MAN-3'")).AsFloat(), 333.34);
}

// Closing the editor after installments shows them in the list: every company, open titles
// only, the number searched by the first field; after an integral rebate the list is read
// again as it was filtered.
TEST_F(AbasEditor, ClosingAfterInstallmentsShowsThemInTheList)
{
    Titulo(5, "CODIGO_EMPRESA, NUMERO_TITULO, CODIGO_CLIENTE, DATA_VENCIMENTO, VALOR", "2, 'OUTRO-1', 100, TRUNC(SYSDATE) + 3, 10");
    lista->DBLookupComboBox1->setCurrentIndex(1);
    lista->CheckBox2->setChecked(true);
    lista->CheckBox3->setChecked(true);
    lista->ComboBox1->setCurrentIndex(4);
    NoEditor([&](TF_Titulo_Receber_Novo_Detalhe& e) {
        dialogs.ExpectModal(QStringLiteral("F_GerarParcelasContasReceber"), [&](ui::Form& form) {
            auto& g = static_cast<TF_GerarParcelasContasReceber&>(form);
            g.Edit1->SetText(QStringLiteral("3"));
            g.Edit1Exit(g.Edit1);
            dialogs.ExpectMessage(QStringLiteral("Confirma a criação das parcelas?"), ui::mrYes);
            dialogs.ExpectMessage(QStringLiteral("Parcelas geradas com sucesso !"));
            g.B_OK->Click();
            g.Close();
        });
        e.b_parcela->Click();
    });
    EXPECT_EQ(lista->Word_Search->Text(), QStringLiteral("MAN"));
    EXPECT_EQ(lista->ComboBox1->currentIndex(), 0);
    EXPECT_EQ(lista->ComboBox2->currentText(), QStringLiteral("Contendo"));
    EXPECT_EQ(lista->DBLookupComboBox1->currentIndex(), 0);
    EXPECT_TRUE(lista->CheckBox1->isChecked());
    EXPECT_FALSE(lista->CheckBox2->isChecked());
    EXPECT_FALSE(lista->CheckBox3->isChecked());
    QStringList numeros;
    db::Query& q = lista->Q_Titulo_Receber;
    for (q.First(); !q.Eof(); q.Next())
        numeros << q.FieldValues(QStringLiteral("NUMERO_TITULO")).AsString();
    numeros.sort();
    EXPECT_EQ(numeros, (QStringList{QStringLiteral("MAN-1"), QStringLiteral("MAN-2"), QStringLiteral("MAN-3")}));

    // An editor left without either run leaves the list as it is.
    lista->Word_Search->SetText(QStringLiteral("MAN-2"));
    lista->B_Pesquisa->Click();
    ASSERT_EQ(q.RecordCount(), 1);
    NoEditor([](TF_Titulo_Receber_Novo_Detalhe&) {});
    EXPECT_EQ(lista->Word_Search->Text(), QStringLiteral("MAN-2"));
    EXPECT_EQ(q.RecordCount(), 1);
}

TEST(NegociacaoBordero, TheRadioButtonFollowsWhoNegotiated)
{
    struct Caso {
        Variant coligada, banco, factoring;
        NegociadoCom esperado;
    };
    const Caso casos[] = {
        {Variant(), Variant(341), Variant(), NegociadoCom::Banco},
        {Variant(), Variant(), Variant(55), NegociadoCom::Factoring},
        {Variant(), Variant(341), Variant(55), NegociadoCom::Banco},  // a bank wins over a factoring code
        {Variant(3), Variant(341), Variant(55), NegociadoCom::Nenhum},  // an associated company marks neither
        {Variant(), Variant(), Variant(), NegociadoCom::Nenhum},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(NegociacaoDoBordero(c.coligada, c.banco, c.factoring), c.esperado)
            << c.coligada.AsString().toStdString() << "/" << c.banco.AsString().toStdString() << "/"
            << c.factoring.AsString().toStdString();
}

TEST_F(AbasEditor, TheReadOnlyTabsShowTheBorderoConversionsCancellationsAndCommission)
{
    Executa(QStringLiteral("INSERT INTO TORKA_FIN.PRODUTO_FINANCEIRO (ID_PRODUTO_FINANCEIRO, DESCRICAO) VALUES (4, 'DESCONTO DE DUPLICATAS')"));
    Executa(QStringLiteral("INSERT INTO TORKA_FIN.BORDERO (SEQUENCIAL_BORDERO, DATA_BORDERO, CODIGO_BANCO, CODIGO_FACTORING, "
                           "SEQUENCIAL_CONTA_CORRENTE, ID_PRODUTO_FINANCEIRO, TAXA, VALOR_BRUTO, VALOR_JUROS, VALOR_LIQUIDO) VALUES "
                           "(77, TRUNC(SYSDATE), 341, 55, 5, 4, 1.5, 1000, 12.5, 987.5)"));
    Executa(QStringLiteral("UPDATE TORKA_FIN.TITULO_RECEBER SET SEQUENCIAL_BORDERO = 77, ID_ESPECIE_COBRANCA = 1 WHERE SEQUENCIAL_TITULO_RECEBER = 2"));
    // The wallet of the title's collection species, shown with its name.
    Executa(QStringLiteral("INSERT INTO TORKA_FIN.CARTEIRA (CODIGO_CARTEIRA, DESCRICAO) VALUES ('109', 'COBRANCA DIRETA')"));
    Executa(QStringLiteral("UPDATE TORKA_FIN.ESPECIE_COBRANCA SET CODIGO_CARTEIRA = '109' WHERE ID_ESPECIE_COBRANCA = 1"));
    // Title 2 was an origin of conversion 9 into title 3, under a type that hands the commission on.
    Executa(QStringLiteral("INSERT INTO TORKA_FIN.TIPO_BAIXA (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO, RECEBER, GERAR_ESTORNO_COMISSAO) "
                           "VALUES (4, 'CONVERSAO', 'V', 1, 2)"));
    Titulo(3, "CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, NUMERO_TITULO, SEQUENCIAL_ESPECIE_TITULO, CODIGO_CLIENTE, DATA_EMISSAO, "
              "DATA_VENCIMENTO, VALOR, ORIGEM",
           "1, 1, 'NP-3', 2, 100, TRUNC(SYSDATE), TRUNC(SYSDATE) + 30, 1000, 'D'");
    Executa(QStringLiteral("INSERT INTO TORKA_FIN.CONVERSAO_TITULO_RECEBER (SEQUENCIAL_CONVERSAO, DATA, CODIGO_CLIENTE) VALUES (9, SYSDATE, 100)"));
    Executa(QStringLiteral("INSERT INTO TORKA_FIN.ITEM_CONVERSAO_RECEBER (SEQUENCIAL_ITEM_CONVERSAO, SEQUENCIAL_CONVERSAO, "
                           "SEQUENCIAL_TITULO_ORIGEM) VALUES (1, 9, 2)"));
    Executa(QStringLiteral("INSERT INTO TORKA_FIN.ITEM_CONVERSAO_RECEBER (SEQUENCIAL_ITEM_CONVERSAO, SEQUENCIAL_CONVERSAO, "
                           "SEQUENCIAL_TITULO_DESTINO) VALUES (2, 9, 3)"));
    Executa(QStringLiteral("INSERT INTO TORKA_FIN.RECEBIMENTO_FATURA (SEQUENCIAL_RECEBIMENTO_FATURA, SEQUENCIAL_TITULO_RECEBER, "
                           "CODIGO_TIPO_BAIXA, VALOR_BRUTO, VALOR_LIQUIDO, DATA, SEQUENCIAL_CONVERSAO, USUARIO) VALUES "
                           "(1, 2, 4, 1000, 1000, TRUNC(SYSDATE), 9, 'JOAO')"));
    Executa(QStringLiteral("INSERT INTO TORKA_FIN.CANCELAMENTO_BAIXA_RECEBER (ID_CANCELAMENTO_BAIXA, SEQUENCIAL_TITULO_RECEBER, "
                           "CODIGO_TIPO_BAIXA, DATA_BAIXA, VALOR, DATA_CANCELAMENTO, USUARIO) VALUES "
                           "(1, 2, 1, TRUNC(SYSDATE) - 2, 400, SYSDATE - 1, 'MARIA')"));
    // Two commission entries of title 2: one of agent 7, one of an agent no longer registered.
    Executa(QStringLiteral("INSERT INTO TORKA_FIN.CONTA_CORRENTE_AGENTE (ID_CONTA_CORRENTE_AGENTE, SEQUENCIAL_TITULO_RECEBER, "
                           "CODIGO_EMPRESA, CODIGO_REPRESENTANTE, DATA_CRIACAO, STATUS, ESPECIE_COMISSAO, DESCRICAO_ESPECIE_COMISSAO, "
                           "DOCUMENTO, VALOR_BASE, ALIQUOTA, VALOR_COMISSAO, TIPO_COMISSAO, DESCRICAO_TIPO_COMISSAO, OPERACAO) VALUES "
                           "(31, 2, 1, 7, TRUNC(SYSDATE), 'A', 1, 'VENDA', 'MAN-1', 1234.5, 2.5, 30.86, 1, 'FATURAMENTO', 'C')"));
    Executa(QStringLiteral("INSERT INTO TORKA_FIN.CONTA_CORRENTE_AGENTE (ID_CONTA_CORRENTE_AGENTE, SEQUENCIAL_TITULO_RECEBER, "
                           "CODIGO_EMPRESA, CODIGO_REPRESENTANTE, VALOR_BASE, ALIQUOTA, VALOR_COMISSAO) VALUES (32, 2, 1, 99, 100, 1, 1)"));
    Executa(QStringLiteral("INSERT INTO TORKA_FIN.CONTA_CORRENTE_AGENTE (ID_CONTA_CORRENTE_AGENTE, SEQUENCIAL_TITULO_RECEBER, "
                           "CODIGO_EMPRESA, CODIGO_REPRESENTANTE, VALOR_COMISSAO) VALUES (33, 3, 1, 7, 5)"));
    lista->Q_Titulo_Receber.Close();
    lista->Q_Titulo_Receber.Open();
    ASSERT_TRUE(lista->Q_Titulo_Receber.Locate(QStringLiteral("CHAVE"), 2));
    const long long escritas = database->Handle()->totalChanges();
    NoEditor([&](TF_Titulo_Receber_Novo_Detalhe& e) {
        e.resize(1000, 640);
        const QString pasta = qEnvironmentVariable("TORKA_SCREENSHOTS");
        const auto foto = [&](const char* nome) {
            const QImage imagem = e.grab().toImage();
            EXPECT_FALSE(imagem.isNull());
            if (!pasta.isEmpty())
                imagem.save(QDir(pasta).filePath(QString::fromLatin1(nome)));
        };
        const auto abre = [&](ui::TabSheet* aba) {
            ASSERT_TRUE(aba->TabVisible());
            e.PageControl1->SetActivePage(aba);
            e.PageControl1Change(e.PageControl1);
        };
        abre(e.TabSheet4);
        EXPECT_TRUE(e.cxRB_Banco->isChecked());
        EXPECT_FALSE(e.cxRB_Factoring->isChecked());
        QStringList textos;
        for (const char* nome : {"NOME_BANCO", "CONTA_CORRENTE", "PRODUTO_FINANCEIRO", "VALOR_LIQUIDO", "QTD_TITULOS", "CARTEIRA"})
            for (auto* t : e.TabSheet4->findChildren<ui::DBText*>())
                if (t->DataField() == QLatin1String(nome))
                    textos << t->text();
        EXPECT_EQ(textos, (QStringList{QStringLiteral("341 ITAU UNIBANCO"), QStringLiteral("Agência:  ITAU COBRANCA"),
                                       QStringLiteral("4 - DESCONTO DE DUPLICATAS"), QStringLiteral("987,50"), QStringLiteral("1"),
                                       QStringLiteral("109 COBRANCA DIRETA")}));
        foto("TF_Titulo_Receber_Novo_Detalhe_Negociacao.png");

        abre(e.TabConversao);
        EXPECT_EQ(e.Conversoes.Q_Origem.RecordCount(), 1);
        EXPECT_EQ(e.Conversoes.Q_Destino.FieldValues(QStringLiteral("NUMERO_TITULO")).AsString(), QStringLiteral("NP-3"));
        foto("TF_Titulo_Receber_Novo_Detalhe_Conversao.png");

        abre(e.TabHistCancelamentoBaixa);
        EXPECT_EQ(e.Cancelamentos.Q_HistCancelamentoBaixa.FieldValues(QStringLiteral("USUARIO")).AsString(), QStringLiteral("MARIA"));
        EXPECT_EQ(e.Cancelamentos.Q_HistCancelamentoBaixa.FieldByName(QStringLiteral("VALOR")).DisplayText(), QStringLiteral("400,00"));

        abre(e.TabComissao);
        EXPECT_TRUE(e.Pnl_ComissaoConversao->isVisibleTo(&e));
        EXPECT_EQ(e.Lbl_TituloConversao->text(), QStringLiteral("NP-3, chave 3\n"));
        EXPECT_TRUE(e.Grd_Comissao->ReadOnly());
        ASSERT_EQ(e.Comissao.Q_Comissao.RecordCount(), 2);
        EXPECT_EQ(e.Grd_Comissao->Model()->rowCount(), 2);
        QStringList titulos;
        for (int c = 0; c < e.Grd_Comissao->ColumnCount(); ++c)
            titulos << e.Grd_Comissao->Column(c).Caption;
        EXPECT_EQ(titulos.size(), 22);
        EXPECT_EQ(titulos.first(), QStringLiteral("Conta Corrente Agente"));
        EXPECT_EQ(titulos.last(), QStringLiteral("Razão Social"));
        EXPECT_EQ(e.Comissao.Q_Comissao.FieldValues(QStringLiteral("RAZAO_SOCIAL")).AsString(), QStringLiteral("AGENTE NORTE"));
        EXPECT_EQ(e.Comissao.Q_Comissao.FieldByName(QStringLiteral("VALOR_BASE")).DisplayText(), QStringLiteral("1.234,50"));
        EXPECT_EQ(e.Comissao.Q_Comissao.FieldByName(QStringLiteral("VALOR_COMISSAO")).DisplayText(), QStringLiteral("30,86"));
        e.Comissao.Q_Comissao.Next();
        // The agent is outer-joined: an entry of an unknown agent is still listed.
        EXPECT_EQ(e.Comissao.Q_Comissao.FieldValues(QStringLiteral("CODIGO_REPRESENTANTE")).AsInteger(), 99);
        EXPECT_TRUE(e.Comissao.Q_Comissao.FieldValues(QStringLiteral("RAZAO_SOCIAL")).isNull());
        e.Comissao.Q_Comissao.First();
        foto("TF_Titulo_Receber_Novo_Detalhe_Comissao.png");

        abre(e.TabSheet5);
        EXPECT_EQ(e.Historico.Q_Baixa.FieldValues(QStringLiteral("ESPECIE")).AsString(), QStringLiteral("FAT"));
        foto("TF_Titulo_Receber_Novo_Detalhe_Historico.png");
    });
    EXPECT_EQ(database->Handle()->totalChanges(), escritas) << "opening the read-only tabs wrote to the database";
}

TEST_F(AbasEditor, TheHiddenReopeningCopiesTheTitleAndLeavesTheOldOne)
{
    // Nothing shows or enables the button; its handler still makes the copy.
    EXPECT_FALSE(lista->b_reabertura->isVisibleTo(lista.get()));
    EXPECT_FALSE(lista->b_reabertura->isEnabled());
    Executa(QStringLiteral("UPDATE TORKA_FIN.TITULO_RECEBER SET NUMERO_TITULO_BANCO = '999', MULTA = 2, "
                           "DATA_DESCONTO = TRUNC(SYSDATE) + 1, DESCONTO = 3 WHERE SEQUENCIAL_TITULO_RECEBER = 2"));
    // The rows of a statement as "a|b|c" texts.
    const auto linhas = [](const QString& sql) {
        db::Query q(QStringLiteral("Data_Base"));
        q.SQL().SetText(sql);
        q.Open();
        QStringList out;
        for (; !q.Eof(); q.Next()) {
            QStringList campos;
            for (int i = 0; i < q.FieldCount(); ++i)
                campos << q.Fields(i).AsString();
            out << campos.join(QLatin1Char('|'));
        }
        return out;
    };
    const QString antigo = QStringLiteral("SELECT * FROM TORKA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 2");
    const QStringList antes = linhas(antigo);
    lista->Q_Titulo_Receber.Close();
    lista->Q_Titulo_Receber.Open();
    ASSERT_TRUE(lista->Q_Titulo_Receber.Locate(QStringLiteral("CHAVE"), 2));
    dialogs.ExpectModal(QStringLiteral("F_Titulo_Receber_Novo_Detalhe"), [&](ui::Form& form) {
        auto& e = static_cast<TF_Titulo_Receber_Novo_Detalhe&>(form);
        EXPECT_EQ(e.MainTable->State(), db::DataSetState::Insert);
        e.B_Grava->Click();
    });
    lista->b_reaberturaClick(nullptr);
    EXPECT_TRUE(dialogs.Failures().isEmpty()) << dialogs.Failures().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(linhas(QStringLiteral("SELECT NUMERO_TITULO, SEQUENCIAL_TITULO_ANTERIOR, ORIGEM, VALOR, MULTA, DESCONTO, "
                                    "CASE WHEN DATA_DESCONTO = TRUNC(SYSDATE) + 1 THEN 'desconto' END, "
                                    "CASE WHEN TRUNC(DATA_EMISSAO) = TRUNC(SYSDATE) AND TRUNC(DATA_REABERTURA) = TRUNC(SYSDATE) "
                                    "THEN 'hoje' END, NVL(NUMERO_TITULO_BANCO, 'sem banco'), CODIGO_CLIENTE "
                                    "FROM TORKA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_ANTERIOR = 2")),
              QStringList{QStringLiteral("MAN-1-1|2|D|1000|2|3|desconto|hoje|sem banco|100")});
    EXPECT_EQ(linhas(antigo), antes);
}

// "Acompanhamento de Cobrança" on a follow-up note: "Próximo Acompanhamento em" is ticked
// exactly when the note has a next date, and the date edit follows the tick (white when it
// can be typed, grey when not); unticking leaves the date as it was.
TEST_F(AbasEditor, TheFollowUpNoteEditorsNextDateFollowsItsTick)
{
    Executa(QStringLiteral("INSERT INTO TORKA_FIN.COMENTARIO_TITULO_RECEBER (ID_COMENTARIO_TITULO_RECEBER, SEQUENCIAL_TITULO_RECEBER, "
                           "DATA_OCORRENCIA, COMENTARIO, USUARIO, DATA_PROX_OCORRENCIA) VALUES (1, 2, SYSDATE, 'ligar sexta', 'JOAO', "
                           "TRUNC(SYSDATE) + 3)"));
    Executa(QStringLiteral("INSERT INTO TORKA_FIN.COMENTARIO_TITULO_RECEBER (ID_COMENTARIO_TITULO_RECEBER, SEQUENCIAL_TITULO_RECEBER, "
                           "DATA_OCORRENCIA, COMENTARIO, USUARIO) VALUES (2, 2, SYSDATE, 'pago em cartório', 'JOAO')"));
    const QColor branco(Qt::white);
    NoEditor([&](TF_Titulo_Receber_Novo_Detalhe& e) {
        e.Comentarios.Abre(2);
        struct Caso {
            int comentario;
            bool marcado;
        };
        for (const Caso c : {Caso{1, true}, Caso{2, false}}) {
            SCOPED_TRACE(c.comentario);
            ASSERT_TRUE(e.Comentarios.Q_Comentario.Locate(QStringLiteral("ID_COMENTARIO_TITULO_RECEBER"), c.comentario));
            dialogs.ExpectModal(QStringLiteral("F_Acompanhamento_Titulo_Receber"), [&](ui::Form& form) {
                auto& a = static_cast<TF_Acompanhamento_Titulo_Receber&>(form);
                EXPECT_EQ(a.windowTitle(), QStringLiteral("Acompanhamento de Cobrança"));
                EXPECT_EQ(a.chkProximo->isChecked(), c.marcado);
                EXPECT_EQ(a.DATA_PROX_OCORRENCIA->isEnabled(), c.marcado);
                EXPECT_EQ(a.DATA_PROX_OCORRENCIA->Color() == branco, c.marcado);
                const Variant data = e.Comentarios.Q_Comentario.FieldValues(QStringLiteral("DATA_PROX_OCORRENCIA"));
                a.chkProximo->setChecked(!c.marcado);
                EXPECT_EQ(a.DATA_PROX_OCORRENCIA->isEnabled(), !c.marcado);
                EXPECT_EQ(a.DATA_PROX_OCORRENCIA->Color() == branco, !c.marcado);
                EXPECT_EQ(e.Comentarios.Q_Comentario.FieldValues(QStringLiteral("DATA_PROX_OCORRENCIA")).isNull(), data.isNull())
                    << "unticking does not clear the date";
                e.Comentarios.Q_Comentario.Cancel();
                a.Close();
            });
            e.b_Mod_ComentarioClick(nullptr);
        }
    });
}

// The observation lines typed in the editor's grid are the notes the pre-printed forms
// print (OBSERVACAO1..4), and the pre-printed duplicata prints them; a line without its day
// or its value is not kept, and "Exclui" removes a stored line at once.
TEST_F(AbasEditor, ObservationLinesTypedInTheGridAreStoredForThePrintedForms)
{
    ExecutaComoDono(QStringLiteral("UPDATE TORKA.CONFIG_TORKA SET CODIGO_COOPERATIVA = 3"));
    const QString guardadas = QStringLiteral(
        "SELECT OBSERVACAO1 || '|' || OBSERVACAO2 || '|' || OBSERVACAO3 || '|' || TO_CHAR(OBSERVACAO4) "
        "FROM TORKA_FIN.TITULO_RECEBER_OBSERVACAO WHERE SEQUENCIAL_TITULO_RECEBER = 2 ORDER BY ID_TITULO_RECEBER_OBSERVACAO");
    const auto lidas = [&] {
        QStringList out;
        db::Query q(QStringLiteral("Data_Base"));
        q.SQL().SetText(guardadas);
        q.Open();
        for (; !q.Eof(); q.Next())
            out << q.Fields(0).AsString();
        return out;
    };
    NoEditor([&](TF_Titulo_Receber_Novo_Detalhe& e) {
        ASSERT_TRUE(e.PageControl1->indexOf(e.TabSheet3) >= 0);
        e.PageControl1->setCurrentWidget(e.TabSheet3);
        ui::DatasetModel* m = e.DBGrid3->Model();
        ASSERT_EQ(m->columnCount(), 4);
        EXPECT_EQ(m->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Nota Nº"));
        const auto digita = [&](int linha, const QStringList& celulas) {
            for (int c = 0; c < celulas.size(); ++c)
                if (!celulas[c].isNull())
                    EXPECT_TRUE(m->setData(m->index(linha, c), celulas[c], Qt::EditRole)) << c;
        };
        e.b_add_pagar->Click();
        digita(0, {QStringLiteral("15"), QStringLiteral("46003"), QStringLiteral("1"), QStringLiteral("101")});
        e.b_add_pagar->Click();  // posts the first line
        digita(1, {QStringLiteral("16"), QStringLiteral("46004"), QString(), QString()});  // no value
        e.b_add_pagar->Click();  // the line without a value went away when posted
        ASSERT_EQ(m->rowCount(), 2);
        digita(1, {QStringLiteral("17"), QStringLiteral("46005"), QStringLiteral("2"), QStringLiteral("50")});
        EXPECT_EQ(lidas(), QStringList());  // nothing stored before the save
        e.B_Grava->Click();
    });
    EXPECT_EQ(lidas(), (QStringList{QStringLiteral("15|46003|1|101"), QStringLiteral("17|46005|2|50")}));
    // The duplicata printed on its pre-printed form carries them, one line each.
    {
        Executa(QStringLiteral("UPDATE TORKA_FIN.TITULO_RECEBER SET ID_ESPECIE_COBRANCA = 1 WHERE SEQUENCIAL_TITULO_RECEBER = 2"));
        text_printer::MemoryTextPrinter papel;
        boletos::preimpresso::TRDprint impressora(papel);
        impressora.TamanhoQteLinhas = 36;
        db::Query duplicata(QStringLiteral("Data_Base")), observacao(QStringLiteral("Data_Base"));
        boletos::preimpresso::FormImpressaoDuplicata form;
        form.Q_Duplicata = &duplicata;
        form.Q_Observacao = &observacao;
        form.Impressora = &impressora;
        form.CondicoesPerguntadas = true;
        LimpaClausulaIn(2);
        InsereClausulaIn(2, Variant(2));
        boletos::preimpresso::ImpressaoDuplicataOstrevina(form);
        ASSERT_EQ(papel.PageCount(), 1);
        EXPECT_EQ(papel.Page(0).Text(13, 2, 25).simplified(), QStringLiteral("15 46003 1 101,00"));
        EXPECT_EQ(papel.Page(0).Text(14, 2, 25).simplified(), QStringLiteral("17 46005 2 50,00"));
    }
    // Shown again on the next opening, with the value in its display format.
    NoEditor([&](TF_Titulo_Receber_Novo_Detalhe& e) {
        ASSERT_EQ(e.DBGrid3->Model()->rowCount(), 2);
        EXPECT_EQ(e.DBGrid3->Model()->data(e.DBGrid3->Model()->index(0, 3), Qt::DisplayRole).toString(), QStringLiteral("101,00"));
        e.b_exclui_pagar->Click();  // the current, first line
    });
    EXPECT_EQ(lidas(), QStringList{QStringLiteral("17|46005|2|50")});
    // Seen by another connection: the deletion was committed.
    Conecta(QStringLiteral("MARIA"), QStringLiteral("Outra2"));
    EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.TITULO_RECEBER_OBSERVACAO WHERE SEQUENCIAL_TITULO_RECEBER = 2")), 1);
}

} // namespace
} // namespace torka::receivables::testing
