// The phones and e-mails of the entity editor: each row refused with its message or written at
// once inside the editor's transaction, so a second process sees them only after the editor
// closed with OK, and never after it was left without OK.
#include "ContatosNaTela.h"
#include "EntidadeFixture.h"

#include "registry/entities/U_Entidade2_Detalhe.h"

#include "platform/ui/Controls.h"
#include "platform/ui/DBGrid.h"
#include "platform/values/Exceptions.h"

#include <QComboBox>

namespace torka::registry::testing {
namespace {

const char* const kContatos = "SELECT (SELECT COUNT(*) FROM TORKA_VEN.TELEFONE_ENTIDADE WHERE ID_ENTIDADE = 500) || ' ' || "
                              "(SELECT COUNT(*) FROM TORKA_VEN.ENTIDADE_EMAIL WHERE ID_ENTIDADE = 500) FROM DUAL";

TEST_F(EntidadeTest, TelefonesEEmailsRecusadosComSuaMensagem)
{
    ui::CreateForm(F_Entidade2_Detalhe);
    F_Entidade2_Detalhe->PreparaDetalhe(500, false);
    struct Caso {
        bool telefone;
        const char* tipo;
        const char* valor;
        const char* mensagem;
    };
    const Caso casos[] = {
        {true, "Particular", "32105000", "Tipo de Telefone inválido!"},
        {true, "Comercial", "3210500", "Campo Telefone, obrigatório ter no mínimo 8 dígitos!"},
        {false, "FA", "", "O campo E-Mail está vazio! Não é possível Gravar!"},
        {false, "FA", "a@empresa.com.br;b@empresa.com.br",
         "Atenção!\r\nSomente é possível adicionar um email por vez. Por favor, verifique!"},
        {false, "CO", "a@empresa.com.br;b@empresa.com.br", "Atenção! Este email é inválido! Por favor verifique!"},
        {false, "CO", "compras@empresa", "Atenção! Este email é inválido! Por favor verifique!"},
    };
    for (const Caso& c : casos) {
        dialogs.ExpectMessage(QString::fromUtf8(c.mensagem));
        if (c.telefone) {
            EXPECT_THROW(Telefone(*F_Entidade2_Detalhe, c.tipo, c.valor), EAbort) << c.mensagem;
            F_Entidade2_Detalhe->contatos.Q_Telefones.Cancel();
        } else {
            EXPECT_THROW(Email(*F_Entidade2_Detalhe, c.tipo, c.valor), EAbort) << c.mensagem;
            F_Entidade2_Detalhe->contatos.Q_Email.Cancel();
        }
    }
    ui::FreeAndNil(F_Entidade2_Detalhe);
    EXPECT_EQ(Probe(QString::fromLatin1(kContatos)), QStringLiteral("0 0"));
}

TEST_F(EntidadeTest, TelefonesEEmailsFicamComOOkEVaoComOSair)
{
    for (const bool ok : {false, true}) {
        ui::CreateForm(F_Entidade2_Detalhe);
        F_Entidade2_Detalhe->PreparaDetalhe(500, false);
        dialogs.ExpectModal(QStringLiteral("F_Entidade2_Detalhe"), [&](ui::Form& f) {
            auto& editor = static_cast<TF_Entidade2_Detalhe&>(f);
            Telefone(editor, "Comercial", "32105000");
            Telefone(editor, "Celular", "987654321");
            Email(editor, "FA", "financeiro@bomcorte.com.br");
            // Written inside the editor's transaction: nobody else sees them yet.
            EXPECT_EQ(Probe(QString::fromLatin1(kContatos)), QStringLiteral("0 0"));
            dialogs.ExpectMessage(QStringLiteral("Deseja excluir registro?"), ui::mrYes);
            editor.findChild<ui::SpeedButton*>(QStringLiteral("B_Exclui"))->Click();
            // Leaving without OK asks about what was written; No drops it.
            if (!ok)
                dialogs.ExpectMessage(QStringLiteral("Deseja gravar os dados?"), ui::mrNo);
            (ok ? editor.B_Grava : editor.B_Sair)->Click();
        });
        EXPECT_EQ(F_Entidade2_Detalhe->ShowModal(), ok ? ui::mrOk : ui::mrCancel);
        ui::FreeAndNil(F_Entidade2_Detalhe);
        EXPECT_EQ(Probe(QString::fromLatin1(kContatos)), ok ? QStringLiteral("1 1") : QStringLiteral("0 0")) << ok;
    }
    EXPECT_EQ(Probe(QStringLiteral("SELECT TIPO_TELEFONE || ' ' || DDD || ' ' || NUMERO_TELEFONE FROM TORKA_VEN.TELEFONE_ENTIDADE")),
              QStringLiteral("CO 11 32105000"));
}

// The e-mail grid shows a row's type by its description and takes it from a drop-down of the
// descriptions; the row keeps the type's code.
TEST_F(EntidadeTest, OTipoDoEmailEscolhidoPelaDescricaoEGravadoPeloCodigo)
{
    ui::CreateForm(F_Entidade2_Detalhe);
    F_Entidade2_Detalhe->PreparaDetalhe(500, false);
    dialogs.ExpectModal(QStringLiteral("F_Entidade2_Detalhe"), [&](ui::Form& f) {
        auto& editor = static_cast<TF_Entidade2_Detalhe&>(f);
        Email(editor, "FA", "nfe@bomcorte.com.br");
        auto* grade = editor.findChild<ui::DBGrid*>(QStringLiteral("cxGrid1DBTableView1"));
        ASSERT_NE(grade, nullptr);
        int coluna = -1;
        for (int i = 0; i < grade->ColumnCount(); ++i)
            if (grade->Column(i).Caption == u"Tipo")
                coluna = i;
        ASSERT_GE(coluna, 0);
        const QModelIndex celula = grade->model()->index(0, coluna);
        EXPECT_EQ(celula.data().toString(), QStringLiteral("Faturamento"));
        grade->openPersistentEditor(celula);
        auto* escolha = qobject_cast<QComboBox*>(grade->indexWidget(celula));
        ASSERT_NE(escolha, nullptr);
        QStringList itens;
        for (int i = 0; i < escolha->count(); ++i)
            itens << escolha->itemText(i);
        EXPECT_EQ(itens, (QStringList{QStringLiteral("Comercial"), QStringLiteral("Compras"), QStringLiteral("Exportação"),
                                      QStringLiteral("Faturamento"), QStringLiteral("Financeiro"), QStringLiteral("Pessoal")}));
        EXPECT_EQ(escolha->currentText(), QStringLiteral("Faturamento"));
        escolha->setCurrentText(QStringLiteral("Financeiro"));
        grade->itemDelegate()->setModelData(escolha, grade->model(), celula);
        grade->closePersistentEditor(celula);
        EXPECT_EQ(editor.contatos.Q_Email.FieldByName(QStringLiteral("TIPO_MAIL")).AsString(), QStringLiteral("FI"));
        editor.contatos.Q_Email.Post();
        EXPECT_EQ(celula.data().toString(), QStringLiteral("Financeiro"));
        editor.B_Grava->Click();
    });
    EXPECT_EQ(F_Entidade2_Detalhe->ShowModal(), ui::mrOk);
    ui::FreeAndNil(F_Entidade2_Detalhe);
    EXPECT_EQ(Probe(QStringLiteral("SELECT TIPO_MAIL || ' ' || EMAIL FROM TORKA_VEN.ENTIDADE_EMAIL WHERE ID_ENTIDADE = 500")),
              QStringLiteral("FI nfe@bomcorte.com.br"));
}

} // namespace
} // namespace torka::registry::testing
