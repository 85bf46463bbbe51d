// The receivable editor's working tabs driven as a user would: a manual title sent for
// approval and returned (its PDF attached), an instruction that changes the local company
// added through the line editor and deleted again (the lock follows), and installments made
// through the generator's dialog. The editor with its instruction tab lands in
// $TORKA_SCREENSHOTS when that is set.
#include "ReceberFixture.h"

#include "finance/receivables/InstrucoesTituloReceber.h"
#include "finance/receivables/U_GerarParcelasContasReceber.h"
#include "finance/receivables/U_Titulo_Receber_Novo.h"
#include "finance/receivables/U_Titulo_Receber_Novo_Detalhe.h"
#include "finance/receivables/U_Titulo_Receber_Novo_Detalhe_Instrucao.h"
#include "platform/db/Field.h"
#include "platform/ui/Containers.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"

#include <QDir>

namespace torka::receivables::testing {
namespace {

class AbasEditor : public ReceberTest {
public:
    void SetUp() override {
        ReceberTest::SetUp();
        Executa(QStringLiteral("UPDATE TORKA_FIN.PARAMETROS SET SEPARADOR_SUFIXO_PARCELA = '-'"));
        Executa(QStringLiteral("UPDATE TORKA_RH.FUNCIONARIO SET PERMITE_EXCLUIR_INSTRUCOES = 1, APROVA_TITULO_RECEBER = 1 WHERE USERNAME = 'JOAO'"));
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

} // namespace
} // namespace torka::receivables::testing
