// The notification screen: senders and recipients by process, the checks before anything is
// queued (the screen keeps what was typed), the new addresses kept in the registry.
#include "../../edoc/EdocFixture.h"

#include "core/notifications/U_Notify.h"
#include "platform/db/Field.h"
#include "platform/ui/Containers.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"

#include <QComboBox>

namespace torka::edoc::testing {
namespace {

class TelaNotify : public EdocTest {
protected:
    void SetUp() override
    {
        EdocTest::SetUp();
        ExecutaComoDono({
                 "INSERT INTO TORKA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME) VALUES (10, 110, 'DEZ LTDA')",
                 "INSERT INTO TORKA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME) VALUES (11, 111, 'ONZE LTDA')",
                 "INSERT INTO TORKA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, EMAIL, TIPO_MAIL) VALUES (1, 10, 'fin@dez.com.br', 'FI')",
                 "INSERT INTO TORKA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, EMAIL, TIPO_MAIL) VALUES (2, 10, 'compras@dez.com.br', 'CP')",
                 "INSERT INTO TORKA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, EMAIL, TIPO_MAIL) VALUES (3, 10, 'cobra@dez.com.br', 'FI')",
                 "INSERT INTO TORKA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, EMAIL, TIPO_MAIL) VALUES (4, 11, 'dono@onze.com.br', NULL)",
                 "INSERT INTO TORKA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, EMAIL, TIPO_MAIL) VALUES (5, 77, 'ana@frigorifico.com.br', 'PE')",
                 "INSERT INTO TORKA.PROCESSO_NOTIFICACAO (ID_PROCESSO_NOTIFICACAO, REMETENTE_DEFAULT) VALUES (1, 'cobranca@frigorifico.com.br')",
                 "INSERT INTO TORKA.AUTO_TEXTO (ID_AUTO_TEXTO, ASSUNTO, MENSAGEM, ID_PROCESSO_NOTIFICACAO) VALUES (5, 'Boletos de <CLIENTE>', "
                 "'Segue o boleto.', 1)"});
        for (double id : {10.0, 11.0}) {
            auto e = std::make_shared<notificacao::TEntidade>();
            e->idEntidade = id;
            e->adicionarTag(QStringLiteral("<CLIENTE>"), id == 10 ? QStringLiteral("DEZ") : QStringLiteral("ONZE"));
            entidades << e;
        }
    }
    // Moves the recipient list to the row of the entity.
    void Linha(TF_Notify& tela, double entidade)
    {
        for (tela.qryDestinatario.First(); !tela.qryDestinatario.Eof(); tela.qryDestinatario.Next())
            if (tela.qryDestinatario.FieldByName(QStringLiteral("ID_ENTIDADE")).AsFloat() == entidade)
                return;
        ADD_FAILURE() << "no row of " << entidade;
    }
    QString Campo(TF_Notify& tela, double entidade, const char* campo)
    {
        Linha(tela, entidade);
        return tela.qryDestinatario.FieldByName(QString::fromLatin1(campo)).AsString();
    }
    QList<std::shared_ptr<notificacao::TEntidade>> entidades;
};

TEST_F(TelaNotify, SendersAndRecipientsFollowTheProcess)
{
    TF_Notify tela;
    tela.gerenciarNotificacoes(1, QStringLiteral("TORKA_VEN.ENTIDADE"), entidades, 1, false);
    ASSERT_EQ(tela.cmbRemetente->count(), 2);
    EXPECT_EQ(tela.cmbRemetente->currentText(), QStringLiteral("cobranca@frigorifico.com.br"));
    EXPECT_EQ(tela.cmbRemetente->itemText(1), QStringLiteral("ana@frigorifico.com.br"));
    EXPECT_EQ(tela.qryDestinatario.RecordCount(), 2);
    EXPECT_EQ(Campo(tela, 10, "EMAIL"), QStringLiteral("fin@dez.com.br;cobra@dez.com.br"));
    EXPECT_EQ(Campo(tela, 10, "CODIGO_CLIENTE"), QStringLiteral("110"));
    EXPECT_EQ(Campo(tela, 10, "SELECIONADO"), QStringLiteral("1"));
    EXPECT_EQ(Campo(tela, 11, "EMAIL"), QString());  // only a personal address
    EXPECT_FALSE(tela.pnlAnexo->isVisibleTo(&tela));
    EXPECT_EQ(tela.meMensagens->height(), 378);

    tela.gerenciarNotificacoes(2, QStringLiteral("TORKA_VEN.ENTIDADE"), entidades, 1, true);
    EXPECT_EQ(Campo(tela, 10, "EMAIL"), QStringLiteral("compras@dez.com.br"));
    EXPECT_EQ(tela.cmbRemetente->count(), 1);
    EXPECT_EQ(tela.meMensagens->height(), 248);

    // The automatic texts of the process; the chosen one fills subject and message.
    tela.gerenciarNotificacoes(1, QStringLiteral("TORKA_VEN.ENTIDADE"), entidades, 1, true);
    forms::PedidoPesquisa visto;
    tela.ExecutaPesquisa = [&visto](const forms::PedidoPesquisa& p) {
        visto = p;
        return Variant(5.0);
    };
    tela.btnLocalizarAssuntoClick(nullptr);
    EXPECT_TRUE(visto.SQL.endsWith(QStringLiteral("WHERE ID_PROCESSO_NOTIFICACAO = 1"))) << visto.SQL.toStdString();
    EXPECT_EQ(tela.edtAssunto->Text(), QStringLiteral("Boletos de <CLIENTE>"));
    EXPECT_EQ(tela.meMensagens->Text(), QStringLiteral("Segue o boleto."));
    // Another address of the row's entity is appended after a ";".
    tela.ExecutaPesquisa = [](const forms::PedidoPesquisa&) { return Variant(QStringLiteral("compras@dez.com.br")); };
    Linha(tela, 10);
    tela.btnEmailDestinatarioClick(nullptr);
    EXPECT_EQ(Campo(tela, 10, "EMAIL"), QStringLiteral("fin@dez.com.br;cobra@dez.com.br;compras@dez.com.br"));
}

TEST_F(TelaNotify, AFailedCheckKeepsTheScreenAndANewAddressIsKept)
{
    TF_Notify tela;
    tela.gerenciarNotificacoes(1, QStringLiteral("TORKA_VEN.ENTIDADE"), entidades, 1, true);
    tela.edtAssunto->SetText(QStringLiteral("Boletos de <cliente>"));
    tela.meMensagens->SetText(QStringLiteral("Segue."));

    dialogs.ExpectMessage(QStringLiteral("Deseja Enviar as Notificações?"), ui::mrNo);
    tela.btnEnviarClick(nullptr);
    dialogs.ExpectMessage(QStringLiteral("Deseja Enviar as Notificações?"), ui::mrYes);
    dialogs.ExpectMessage(QStringLiteral("É Necessário informar o Email para a Entidade: 11 - ONZE LTDA!"));
    tela.btnEnviarClick(nullptr);
    EXPECT_EQ(tela.ModalResult(), 0);
    EXPECT_EQ(tela.edtAssunto->Text(), QStringLiteral("Boletos de <cliente>"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM TORKA.NOTIFICACAO")).AsInteger(), 0);

    Linha(tela, 11);
    tela.qryDestinatario.Edit();
    tela.qryDestinatario.FieldByName(QStringLiteral("EMAIL")).SetValue(QStringLiteral("Novo@Onze.com.br;"));
    tela.qryDestinatario.Post();
    dialogs.ExpectMessage(QStringLiteral("Deseja Enviar as Notificações?"), ui::mrYes);
    dialogs.ExpectMessage(QStringLiteral("Email Inválido para a Entidade: 11 - ONZE LTDA!"));
    tela.btnEnviarClick(nullptr);

    Linha(tela, 11);
    tela.qryDestinatario.Edit();
    tela.qryDestinatario.FieldByName(QStringLiteral("EMAIL")).SetValue(QStringLiteral("Novo@Onze.com.br"));
    tela.qryDestinatario.Post();
    dialogs.ExpectMessage(QStringLiteral("Deseja Enviar as Notificações?"), ui::mrYes);
    dialogs.ExpectMessage(QStringLiteral("Notificações Geradas com Sucesso!"));
    tela.btnEnviarClick(nullptr);
    EXPECT_EQ(tela.ModalResult(), ui::mrOk);
    EXPECT_TRUE(tela.Enviado());
    EXPECT_EQ(ValorEmOutraConexao(QStringLiteral("SELECT ASSUNTO || '|' || DESTINATARIO || '|' || REMETENTE FROM TORKA.NOTIFICACAO "
                                                 "WHERE CHAVE = '11'")),
              QStringLiteral("Boletos de ONZE|Novo@Onze.com.br|cobranca@frigorifico.com.br"));
    EXPECT_EQ(ValorEmOutraConexao(QStringLiteral("SELECT ASSUNTO FROM TORKA.NOTIFICACAO WHERE CHAVE = '10'")), QStringLiteral("Boletos de DEZ"));
    // The typed address is kept, in lower case and under the process's type; the known ones are not repeated.
    EXPECT_EQ(ValorEmOutraConexao(QStringLiteral("SELECT COUNT(*) || ':' || MAX(EMAIL) || ':' || MAX(TIPO_MAIL) FROM TORKA_VEN.ENTIDADE_EMAIL "
                                                 "WHERE ID_ENTIDADE = 11 AND ID_ENTIDADE_EMAIL <> 4")),
              QStringLiteral("1:novo@onze.com.br:FI"));
    EXPECT_EQ(ValorEmOutraConexao(QStringLiteral("SELECT COUNT(*) FROM TORKA_VEN.ENTIDADE_EMAIL WHERE ID_ENTIDADE = 10")), QStringLiteral("3"));
    EXPECT_TRUE(dialogs.Failures().isEmpty()) << dialogs.Failures().join(QLatin1Char('\n')).toStdString();
}

TEST_F(TelaNotify, TheSelectionButtonsAndNoRecipient)
{
    TF_Notify tela;
    tela.gerenciarNotificacoes(1, QStringLiteral("TORKA_VEN.ENTIDADE"), entidades, 1, true);
    tela.b_InverterSelecao->Click();
    EXPECT_EQ(Campo(tela, 10, "SELECIONADO") + Campo(tela, 11, "SELECIONADO"), QStringLiteral("00"));
    tela.b_SelecionarTodos->Click();
    EXPECT_EQ(Campo(tela, 10, "SELECIONADO") + Campo(tela, 11, "SELECIONADO"), QStringLiteral("11"));
    tela.b_DesmarcarTodos->Click();
    dialogs.ExpectMessage(QStringLiteral("Deseja Enviar as Notificações?"), ui::mrYes);
    dialogs.ExpectMessage(QStringLiteral("ATENÇÃO! Não existe(m) destinatário(s) selecionado(s). Por favor verifique."));
    tela.btnEnviar->Click();
    EXPECT_EQ(tela.ModalResult(), 0);
    EXPECT_TRUE(dialogs.Failures().isEmpty()) << dialogs.Failures().join(QLatin1Char('\n')).toStdString();
}

} // namespace
} // namespace torka::edoc::testing
