// The supplier editor's occurrences, warehouses and queued notifications headless: the
// occurrence and warehouse editors write their rows inside the entity editor's transaction
// (a second process sees them only after it commits), the first of them makes the entity a
// supplier, a read occurrence stays closed, the warehouse follows its CEP and unit, and only
// the ticked unsent notifications go back to the queue.
#include "FornecedorFixture.h"

#include "registry/entities/U_Entidade2_Detalhe.h"
#include "registry/entities/suppliers/U_Entidade2_Fornecedor.h"
#include "registry/entities/suppliers/U_Entidade2_FornecedorArmazemDetalhe.h"
#include "registry/entities/suppliers/U_Entidade2_Fornecedor_Ocorrencia.h"

#include "core/forms/PesquisaGlobalBase.h"
#include "platform/db/Field.h"
#include "platform/ui/Containers.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"
#include "platform/values/Exceptions.h"

namespace torka::registry::testing {
namespace {

// The name must be the object name of a SpeedButton inside the form: findChild gives null when
// nothing matches, and the callers click the result at once.
ui::SpeedButton* Botao(ui::Form& f, const char* nome) { return f.findChild<ui::SpeedButton*>(QLatin1String(nome)); }

// The tab sheet has to exist even while its tab is hidden, since tsArmazem and tsNotificacoes are
// both looked up once expecting false and once expecting true.
bool AbaVisivel(ui::Form& f, const char* nome) { return f.findChild<ui::TabSheet*>(QLatin1String(nome))->TabVisible(); }

// Both editors live in the global pointers F_Entidade2_Detalhe and F_Entidade2_Fornecedor, so one
// pair can be open at a time. A test that changes the database between two openings frees the pair
// first and calls Abre again, which makes the new editors read the changed rows.
class AnotacoesTest : public FornecedorTest {
public:
    // Creates the two editors without showing them; the test scripts the dialogs first and then
    // calls ShowModal itself.
    void Abre(int entidade)
    {
        ui::CreateForm(F_Entidade2_Detalhe);
        // The entity is loaded before the supplier editor is created, because that editor receives
        // the entity editor by reference and works on the entity it holds.
        F_Entidade2_Detalhe->PreparaDetalhe(entidade, false);
        ui::CreateForm(F_Entidade2_Fornecedor, nullptr, *F_Entidade2_Detalhe);
    }
    void Fecha()
    {
        // Reverse order of Abre: the supplier editor was built on the entity editor, so it has to
        // go while that one still exists.
        ui::FreeAndNil(F_Entidade2_Fornecedor);
        ui::FreeAndNil(F_Entidade2_Detalhe);
    }
};

// The first occurrence of an entity that is no supplier yet writes the supplier row first; the
// rows wait for the entity editor's commit. An occurrence someone read keeps its text.
TEST_F(AnotacoesTest, OcorrenciaFazDaEntidadeUmFornecedorEFicaComATransacaoDela)
{
    // Condenses the table into one text. With no rows MAX is null and the result is "0|-"; with
    // one it reads like "1|1234:JOAO:ENTREGA ATRASADA:D". NVL2 reduces the creation date to D or
    // -, so the expected value does not depend on the clock.
    const QString ocorrencias = QStringLiteral(
        "SELECT COUNT(*) || '|' || NVL(MAX(CODIGO_FORNECEDOR || ':' || USUARIO || ':' || HISTORICO || ':' || "
        "NVL2(DATA_CRIACAO, 'D', '-')), '-') FROM TORKA_MAT.OCORRENCIA_FORNECEDOR");
    Abre(77);
    // The handler is registered before the form opens and runs during the ShowModal below. The
    // occurrence editor is scripted the same way inside it, ahead of the click that opens it.
    dialogs.ExpectModal(QStringLiteral("F_Entidade2_Fornecedor"), [&](ui::Form& f) {
        auto& tela = static_cast<TF_Entidade2_Fornecedor&>(f);
        dialogs.ExpectModal(QStringLiteral("F_Entidade2_Fornecedor_Ocorrencia"), [&](ui::Form& o) {
            auto& editor = static_cast<TF_Entidade2_Fornecedor_Ocorrencia&>(o);
            EXPECT_TRUE(editor.DBMemo1->isEnabled());
            // The text goes in through the supplier screen's own Q_Ocorrencia, the dataset behind
            // the occurrence editor, so B_Grava saves what was set here.
            tela.anotacoes.Q_Ocorrencia.FieldByName(QStringLiteral("HISTORICO")).SetAsString(QStringLiteral("ENTREGA ATRASADA"));
            editor.B_Grava->Click();
        });
        Botao(f, "SpeedButton1")->Click();
        // The screen's dataset already has the row while the probe still counts none: the first
        // reads inside the open transaction, the second from outside it.
        EXPECT_EQ(tela.anotacoes.Q_Ocorrencia.RecordCount(), 1);
        EXPECT_EQ(Probe(ocorrencias), QStringLiteral("0|-")) << "not before the entity commits";
        tela.B_Sair->Click();
    });
    F_Entidade2_Fornecedor->ShowModal();
    // By the time this returns true the work is committed, which is why the same probe that gave
    // "0|-" inside the dialog now finds the row.
    ASSERT_TRUE(F_Entidade2_Detalhe->PapelEditado());
    EXPECT_EQ(Probe(ocorrencias), QStringLiteral("1|1234:JOAO:ENTREGA ATRASADA:D"));
    // One supplier row and one link of type 13, although the supplier screen was left through
    // B_Sair and no supplier field was typed.
    EXPECT_EQ(Probe(QString::fromLatin1(kRetrato)), QStringLiteral("1 1"));
    Fecha();

    // Filling USUARIO_LEITURA is what turns the occurrence into a read one. It is done between two
    // openings, so the next editor loads it that way and disables the memo.
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_MAT.OCORRENCIA_FORNECEDOR SET USUARIO_LEITURA = 'MARIA'"));
    Abre(77);
    dialogs.ExpectModal(QStringLiteral("F_Entidade2_Fornecedor"), [&](ui::Form& f) {
        auto& tela = static_cast<TF_Entidade2_Fornecedor&>(f);
        dialogs.ExpectModal(QStringLiteral("F_Entidade2_Fornecedor_Ocorrencia"), [&](ui::Form& o) {
            EXPECT_FALSE(static_cast<TF_Entidade2_Fornecedor_Ocorrencia&>(o).DBMemo1->isEnabled()) << "read: kept as read";
            static_cast<TF_Entidade2_Fornecedor_Ocorrencia&>(o).B_Sair->Click();
        });
        Botao(f, "b_modifica_ocorrencia")->Click();
        // Deleted inside the transaction; leaving the entity without OK keeps it.
        dialogs.ExpectMessage(QStringLiteral("Deseja excluir registro?"), ui::mrYes);
        Botao(f, "SpeedButton5")->Click();
        EXPECT_TRUE(tela.anotacoes.Q_Ocorrencia.IsEmpty());
        tela.B_Sair->Click();
    });
    F_Entidade2_Fornecedor->ShowModal();
    // Fecha is not used here because Descarta has to run between the two frees: after the supplier
    // editor is gone, and while the entity editor still owns the cadastro that holds the
    // transaction.
    ui::FreeAndNil(F_Entidade2_Fornecedor);
    F_Entidade2_Detalhe->cadastro.Descarta();
    ui::FreeAndNil(F_Entidade2_Detalhe);
    EXPECT_EQ(Probe(ocorrencias), QStringLiteral("1|1234:JOAO:ENTREGA ATRASADA:D"));
}

// The warehouses: only for a company in agriculture; the CEP fills street, city and state (an
// unknown one clears them), the unit takes its stored code and an unknown unit is refused.
TEST_F(AnotacoesTest, ArmazemSoNaAgriculturaSegueOCepEAUnidade)
{
    // Provides the stored code SC that the typed "sc" must resolve to further down; XX is left out
    // so that it can be refused.
    ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_MAT.UNIDADE_MEDIDA (CODIGO_UNIDADE_MEDIDA, DESCRICAO, FATOR) VALUES "
                                   "('SC', 'SACA', 'I')"));
    Abre(500);
    dialogs.ExpectModal(QStringLiteral("F_Entidade2_Fornecedor"), [&](ui::Form& f) {
        EXPECT_FALSE(AbaVisivel(f, "tsArmazem"));
        static_cast<TF_Entidade2_Fornecedor&>(f).B_Sair->Click();
    });
    F_Entidade2_Fornecedor->ShowModal();
    Fecha();

    // Same entity as before, with just the company's branch changed, so the tab that now appears
    // can be due to nothing else. The editors are reopened to pick the value up.
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_FIS.EMPRESA SET RAMO_ATIVIDADE = 'agri' WHERE CODIGO_EMPRESA = 1"));
    Abre(500);
    dialogs.ExpectModal(QStringLiteral("F_Entidade2_Fornecedor"), [&](ui::Form& f) {
        auto& tela = static_cast<TF_Entidade2_Fornecedor&>(f);
        EXPECT_TRUE(AbaVisivel(f, "tsArmazem"));
        dialogs.ExpectModal(QStringLiteral("F_Entidade2_FornecedorArmazemDetalhe"), [&](ui::Form& a) {
            auto& editor = static_cast<TF_Entidade2_FornecedorArmazemDetalhe&>(a);
            db::Query& q = tela.anotacoes.qryArmazem;
            // Reads the current field value at the moment of the call, so the same helper shows
            // the row before and after a handler has changed it.
            const auto t = [&q](const char* c) { return q.FieldByName(QLatin1String(c)).AsString(); };
            EXPECT_EQ(t("CODIGO_FORNECEDOR") + u'|' + t("RAZAO_SOCIAL"), QStringLiteral("500|ACOUGUE BOM CORTE LTDA"));
            EXPECT_FALSE(a.findChild<ui::DBEdit*>(QStringLiteral("dbeCodigoFornecedor"))->isEnabled());
            q.FieldByName(QStringLiteral("NOME")).SetAsString(QStringLiteral("ARMAZEM NORTE"));
            q.FieldByName(QStringLiteral("CEP")).SetAsString(QStringLiteral("99999-999"));
            // The handler is called directly, since no focus moves in a headless run. For a CEP
            // that is not found the three address fields end up empty, hence the bare "||".
            editor.dbeCEP->OnExit(&editor);
            EXPECT_EQ(t("ENDERECO") + u'|' + t("CIDADE") + u'|' + t("ESTADO"), QStringLiteral("||"));
            // Stands in for the search dialog and returns the CEP a user would have picked. The
            // click on bCEP must then fill the address by itself, with no further OnExit call.
            editor.pesquisa = [](const forms::PedidoPesquisa& p) {
                EXPECT_EQ(p.ResultField, 1);
                return Variant(QStringLiteral("01310-100"));
            };
            a.findChild<ui::SpeedButton*>(QStringLiteral("bCEP"))->Click();
            EXPECT_EQ(t("ENDERECO") + u'|' + t("CIDADE") + u'|' + t("ESTADO"), QStringLiteral("AVENIDA PAULISTA|SAO PAULO|SP"));
            q.FieldByName(QStringLiteral("UNIDADE_MEDIDA")).SetAsString(QStringLiteral("XX"));
            // The refusal comes out as an exception from the handler. The field is overwritten
            // right after, so the row can still be saved.
            EXPECT_THROW(editor.dbeUnidade->OnExit(&editor), Exception);
            q.FieldByName(QStringLiteral("UNIDADE_MEDIDA")).SetAsString(QStringLiteral("sc"));
            editor.dbeUnidade->OnExit(&editor);
            EXPECT_EQ(t("UNIDADE_MEDIDA"), QStringLiteral("SC"));
            q.FieldByName(QStringLiteral("CAPACIDADE_ARMAZENAMENTO")).SetValue(Variant(12500.5));
            editor.B_Grava->Click();
        });
        Botao(f, "btnAddArmazem")->Click();
        EXPECT_EQ(tela.anotacoes.qryArmazem.RecordCount(), 1);
        tela.B_Sair->Click();
    });
    F_Entidade2_Fornecedor->ShowModal();
    ASSERT_TRUE(F_Entidade2_Detalhe->PapelEditado());
    // The capacity is multiplied by 10 in the query, so 12500.5 comes back as 125005 and the
    // comparison does not hang on the decimal separator.
    EXPECT_EQ(Probe(QStringLiteral("SELECT CODIGO_FORNECEDOR || '|' || NOME || '|' || CIDADE || '|' || UNIDADE_MEDIDA || '|' || "
                                   "CAPACIDADE_ARMAZENAMENTO * 10 FROM TORKA_MAT.ARMAZEM")),
              QStringLiteral("500|ARMAZEM NORTE|SAO PAULO|SC|125005"));
    Fecha();
}

// The queued notifications: shown only when the supplier has any, each with its situation; of
// the ticked ones only those not sent go back to the queue, and the list is read again.
TEST_F(AnotacoesTest, NotificacoesMarcadasNaoEnviadasVoltamAFila)
{
    // Builds one subquery per notification, giving id:attempts:expired in a fixed order whatever
    // the rows' storage order. A null shows as -1, which keeps it apart from a real 0.
    QStringList partes;
    for (int id = 1; id <= 4; ++id)
        partes << QStringLiteral("(SELECT ID_NOTIFICACAO || ':' || NVL(TENTATIVA, -1) || ':' || NVL(NOTIFICACAO_EXPIRADA, -1) "
                                 "FROM TORKA.NOTIFICACAO WHERE ID_NOTIFICACAO = %1)")
                      .arg(id);
    const QString fila = QStringLiteral("SELECT ") + partes.join(QStringLiteral(" || ' ' || ")) + QStringLiteral(" FROM DUAL");
    Abre(500);
    dialogs.ExpectModal(QStringLiteral("F_Entidade2_Fornecedor"), [&](ui::Form& f) {
        EXPECT_FALSE(AbaVisivel(f, "tsNotificacoes"));
        static_cast<TF_Entidade2_Fornecedor&>(f).B_Sair->Click();
    });
    F_Entidade2_Fornecedor->ShowModal();
    Fecha();

    // One row per situation: 1 has a send date, 2 has an error text, 3 has neither. Row 4 carries
    // the same key 500 but belongs to another table, so it must stay out of the supplier's list.
    for (const char* sql : {
             "INSERT INTO TORKA.NOTIFICACAO (ID_NOTIFICACAO, TABELA, CHAVE, ASSUNTO, DATA_CRIACAO, TENTATIVA, "
             "NOTIFICACAO_EXPIRADA, DATA_ENVIO) VALUES (1, 'TORKA_MAT.FORNECEDOR', '500', 'ENVIADA', DATE '2026-01-01', 1, 0, "
             "DATE '2026-01-01')",
             "INSERT INTO TORKA.NOTIFICACAO (ID_NOTIFICACAO, TABELA, CHAVE, ASSUNTO, DATA_CRIACAO, TENTATIVA, "
             "NOTIFICACAO_EXPIRADA, MSG_ERRO) VALUES (2, 'TORKA_MAT.FORNECEDOR', '500', 'COM ERRO', DATE '2026-01-02', 3, 1, "
             "'550 caixa inexistente')",
             "INSERT INTO TORKA.NOTIFICACAO (ID_NOTIFICACAO, TABELA, CHAVE, ASSUNTO, DATA_CRIACAO, TENTATIVA, "
             "NOTIFICACAO_EXPIRADA) VALUES (3, 'TORKA_MAT.FORNECEDOR', '500', 'AGUARDANDO', DATE '2026-01-03', 1, 1)",
             "INSERT INTO TORKA.NOTIFICACAO (ID_NOTIFICACAO, TABELA, CHAVE, ASSUNTO, DATA_CRIACAO, TENTATIVA) VALUES (4, "
             "'TORKA_FIN.CLIENTE', '500', 'DE CLIENTE', DATE '2026-01-04', 5)"})
        ExecutaComoDono(QString::fromLatin1(sql));
    Abre(500);
    dialogs.ExpectModal(QStringLiteral("F_Entidade2_Fornecedor"), [&](ui::Form& f) {
        auto& tela = static_cast<TF_Entidade2_Fornecedor&>(f);
        EXPECT_TRUE(AbaVisivel(f, "tsNotificacoes"));
        db::Query& q = tela.anotacoes.Q_Notificacoes;
        QStringList situacoes;
        for (q.First(); !q.Eof(); q.Next())
            situacoes << q.FieldByName(QStringLiteral("ASSUNTO")).AsString() + u'=' + q.FieldByName(QStringLiteral("SITUACAO")).AsString();
        // Also fixes the order, 3 then 2 then 1, the reverse of the creation dates, and the
        // absence of row 4.
        EXPECT_EQ(situacoes.join(u' '), QStringLiteral("AGUARDANDO=Aguardando COM ERRO=Erro ENVIADA=Enviado"));
        dialogs.ExpectMessage(QStringLiteral("É necessário marcar ao menos uma notificação. Por favor verifique!"));
        Botao(f, "btnReincluirNotificacao")->Click();
        // The one with an error shows its text; the sent one and the failed one are ticked.
        q.Locate(QStringLiteral("ID_NOTIFICACAO"), Variant(2));
        // The error button follows the current row, so the cursor has to stand on notification 2
        // before it is checked and clicked.
        EXPECT_TRUE(Botao(f, "btnMensagemErro")->isEnabled());
        dialogs.ExpectMessage(QStringLiteral("550 caixa inexistente"));
        Botao(f, "btnMensagemErro")->Click();
        // Every tick is posted before Locate moves to the next row. Row 3 stays unticked on
        // purpose, to show that being unsent is not enough to be requeued.
        for (int id : {1, 2}) {
            q.Locate(QStringLiteral("ID_NOTIFICACAO"), Variant(id));
            q.Edit();
            q.FieldByName(QStringLiteral("SELECIONADO")).SetValue(Variant(1));
            q.Post();
        }
        Botao(f, "btnReincluirNotificacao")->Click();
        int marcadas = 0;
        for (q.First(); !q.Eof(); q.Next())
            marcadas += q.FieldByName(QStringLiteral("SELECIONADO")).AsInteger();
        EXPECT_EQ(marcadas, 0) << "read again";
        q.Locate(QStringLiteral("ID_NOTIFICACAO"), Variant(2));
        EXPECT_EQ(q.FieldByName(QStringLiteral("SITUACAO")).AsString(), QStringLiteral("Aguardando"));
        tela.B_Sair->Click();
    });
    F_Entidade2_Fornecedor->ShowModal();
    ASSERT_TRUE(F_Entidade2_Detalhe->PapelEditado());
    // Row 2 goes from 3:1 to 0:0. Row 1 was ticked but already sent, row 3 was not ticked and row
    // 4 is not the supplier's, so these keep the values they were inserted with.
    EXPECT_EQ(Probe(fila), QStringLiteral("1:1:0 2:0:0 3:1:1 4:5:-1"));
    Fecha();
}

} // namespace
} // namespace torka::registry::testing
