// The customer pre-registrations: who sees which pending ones, the search by a column, the
// confirmation into an entity with its client (the entity editor opened on it) and the
// cancellation with a reason of at least ten characters; a handled row leaves the list.
#include "EntidadeFixture.h"

#include "registry/entities/U_ConsultaPreCadastroEntidade.h"
#include "registry/entities/U_Entidade2_Detalhe.h"
#include "registry/entities/U_PreCadastroEntidadeMotivoCancelamento.h"

#include "platform/ui/DataControls.h"

#include <QComboBox>

namespace torka::registry::testing {
namespace {

class PreCadastroTest : public EntidadeTest {
public:
    void SetUp() override
    {
        EntidadeTest::SetUp();
        for (const char* sql : {
                 "INSERT INTO TORKA_VEN.ENTIDADE_PRE_CADASTRO (ID_ENTIDADE_PRE_CADASTRO, RAZAO_SOCIAL, FANTASIA, TIPO_ENTIDADE, "
                 "CPF_CNPJ, RG_INSCRICAO, CEP, ENDERECO, ENDERECO_NUMERO, ENDERECO_BAIRRO, CIDADE, UF, SITUACAO, USUARIO_CRIACAO) "
                 "VALUES (1, 'ABC CARNES LTDA', 'ABC', 'J', '12ABC34501DE35', 'ISENTO', '01310-100', 'AV PAULISTA', '9', "
                 "'BELA VISTA', 'SAO PAULO', 'SP', 'P', 'JOAO')",
                 "INSERT INTO TORKA_VEN.ENTIDADE_PRE_CADASTRO (ID_ENTIDADE_PRE_CADASTRO, RAZAO_SOCIAL, TIPO_ENTIDADE, CPF_CNPJ, "
                 "SITUACAO, USUARIO_CRIACAO) VALUES (2, 'MERCADO DA MARIA', 'F', '52998224725', 'P', 'MARIA')",
                 "INSERT INTO TORKA_VEN.ENTIDADE_PRE_CADASTRO (ID_ENTIDADE_PRE_CADASTRO, RAZAO_SOCIAL, SITUACAO, USUARIO_CRIACAO) "
                 "VALUES (3, 'ABC JA CANCELADO', 'C', 'JOAO')"})
            ExecutaComoDono(QString::fromUtf8(sql));
    }
    QStringList Lista(TF_ConsultaPreCadastroEntidade& c)
    {
        QStringList l;
        for (c.MainTable.First(); !c.MainTable.Eof(); c.MainTable.Next())
            l << c.MainTable.FieldByName(QStringLiteral("RAZAO_SOCIAL")).AsString() + u'|' +
                     c.MainTable.FieldByName(QStringLiteral("CPF_CNPJ_FORMATADO")).AsString();
        return l;
    }
};

TEST_F(PreCadastroTest, QuemVeOQueEAPesquisaPorColuna)
{
    TF_ConsultaPreCadastroEntidade* c = nullptr;
    ui::CreateForm(c);
    EXPECT_EQ(c->cmbCampo->currentText(), QStringLiteral("Entidade"));
    c->B_LocalizaClick(c);
    // Without the right JOAO sees only what he entered.
    EXPECT_EQ(Lista(*c), QStringList{QStringLiteral("ABC CARNES LTDA|12.ABC.345/01DE-35")});
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_RH.FUNCIONARIO SET PERMITE_EFETIVAR_PRE_CAD_ENTID = 1 WHERE USERNAME = 'JOAO'"));
    c->B_LocalizaClick(c);
    EXPECT_EQ(Lista(*c), (QStringList{QStringLiteral("ABC CARNES LTDA|12.ABC.345/01DE-35"),
                                      QStringLiteral("MERCADO DA MARIA|529.982.247-25")}));
    c->cmbCampo->setCurrentIndex(c->cmbCampo->findText(QStringLiteral("Razão Social")));
    c->cmbOperador->setCurrentIndex(1);
    for (const auto& [texto, nomes] : {std::pair{"abc", "ABC CARNES LTDA|12.ABC.345/01DE-35"}, {"' OR 1=1 --", ""}, {"CARNES", ""}}) {
        c->edtConteudo->SetText(QString::fromUtf8(texto));
        c->B_LocalizaClick(c);
        EXPECT_EQ(Lista(*c).join(u','), QString::fromUtf8(nomes)) << texto;
    }
    ui::FreeAndNil(c);
}

TEST_F(PreCadastroTest, EfetivarCriaEntidadeEClienteEAbreOEditor)
{
    TF_ConsultaPreCadastroEntidade* c = nullptr;
    ui::CreateForm(c);
    c->B_LocalizaClick(c);
    int entidade = 0;
    dialogs.ExpectModal(QStringLiteral("F_Entidade2_Detalhe"), [&](ui::Form& f) {
        auto& editor = static_cast<TF_Entidade2_Detalhe&>(f);
        entidade = editor.cadastro.IdEntidade();
        EXPECT_EQ(editor.situacao, QStringLiteral("A"));
        EXPECT_TRUE(editor.cadastro.Possui(Papel::Cliente));
        EXPECT_EQ(editor.qryEntidade.FieldByName(QStringLiteral("NOME")).AsString(), QStringLiteral("ABC CARNES LTDA"));
        editor.B_Sair->Click();
    });
    c->B_Efetivar->Click();
    EXPECT_GE(entidade, 1000);
    // Confirmed in its own transaction: leaving the editor with "Sair" keeps it.
    EXPECT_EQ(Probe(QStringLiteral("SELECT P.SITUACAO || '|' || P.USUARIO_CRIACAO_EFETIVA || '|' || C.RAZAO_SOCIAL || '|' || "
                                   "E.CPF_CNPJ FROM TORKA_VEN.ENTIDADE_PRE_CADASTRO P JOIN TORKA_VEN.ENTIDADE E ON E.ID_ENTIDADE = "
                                   "P.ID_ENTIDADE JOIN TORKA_FIN.CLIENTE C ON C.ID_ENTIDADE = E.ID_ENTIDADE WHERE "
                                   "P.ID_ENTIDADE_PRE_CADASTRO = 1")),
              QStringLiteral("E|JOAO|ABC CARNES LTDA|12ABC34501DE35"));
    EXPECT_TRUE(Lista(*c).isEmpty());
    ui::FreeAndNil(c);
}

TEST_F(PreCadastroTest, CancelarPedeUmMotivoDeDezCaracteres)
{
    TF_ConsultaPreCadastroEntidade* c = nullptr;
    ui::CreateForm(c);
    c->B_LocalizaClick(c);
    dialogs.ExpectModal(QStringLiteral("F_PreCadastroEntidadeMotivoCancelamento"), [&](ui::Form& f) {
        auto& m = static_cast<TF_PreCadastroEntidadeMotivoCancelamento&>(f);
        dialogs.ExpectMessage(QStringLiteral("ATENÇÃO! O Motivo de Cancelamento deve ser preenchido. Por favor verifique."));
        m.B_Confirmar->Click();
        dialogs.ExpectMessage(QStringLiteral(
            "ATENÇÃO! O Motivo de Cancelamento deve conter no mínimo 10 (dez) caracteres. Por favor verifique."));
        m.mmMotivoCancelamento->SetText(QStringLiteral("  nove char  "));
        m.B_Confirmar->Click();
        EXPECT_TRUE(f.isVisible());
        m.mmMotivoCancelamento->SetText(QStringLiteral(" duplicado "));
        EXPECT_EQ(m.Motivo(), QStringLiteral("DUPLICADO"));
        m.mmMotivoCancelamento->SetText(QStringLiteral(" dez chars! "));
        dialogs.ExpectMessage(QStringLiteral("Deseja Confirmar o cancelamento do Pré Cadastro de Cliente?"), ui::mrOk);
        m.B_Confirmar->Click();
    });
    c->B_Cancelar->Click();
    EXPECT_EQ(Probe(QStringLiteral("SELECT SITUACAO || '|' || MOTIVO_CANCELAMENTO || '|' || NVL2(DATA_CANCELAMENTO, 'D', '-') "
                                   "FROM TORKA_VEN.ENTIDADE_PRE_CADASTRO WHERE ID_ENTIDADE_PRE_CADASTRO = 1")),
              QStringLiteral("C|DEZ CHARS!|D"));
    EXPECT_TRUE(Lista(*c).isEmpty());
    ui::FreeAndNil(c);
}

// Station A's list still shows the pre-registration pending when station B confirms it; A's
// cancel afterwards is refused with the pending-only message and B's confirmation stays.
TEST_F(PreCadastroTest, CancelarDepoisQueOutraEstacaoConfirmouERecusado)
{
    TF_ConsultaPreCadastroEntidade* c = nullptr;
    ui::CreateForm(c);
    c->B_LocalizaClick(c);
    ASSERT_EQ(c->MainTable.FieldByName(QStringLiteral("ID_ENTIDADE_PRE_CADASTRO")).AsInteger(), 1);
    EXPECT_EQ(Probe(QStringLiteral("UPDATE TORKA_VEN.ENTIDADE_PRE_CADASTRO SET SITUACAO = 'E', ID_ENTIDADE = 500 WHERE "
                                   "ID_ENTIDADE_PRE_CADASTRO = 1")),
              QString());
    dialogs.ExpectModal(QStringLiteral("F_PreCadastroEntidadeMotivoCancelamento"), [&](ui::Form& f) {
        auto& m = static_cast<TF_PreCadastroEntidadeMotivoCancelamento&>(f);
        m.mmMotivoCancelamento->SetText(QStringLiteral("cliente desistiu"));
        dialogs.ExpectMessage(QStringLiteral("Deseja Confirmar o cancelamento do Pré Cadastro de Cliente?"), ui::mrOk);
        m.B_Confirmar->Click();
        dialogs.ExpectMessage(QStringLiteral("ATENÇÃO! Somente poderá ser cancelado um Pré Cadastro que esteja com a "
                                             "situação Pendente. Por favor verifique."));
    });
    c->B_Cancelar->Click();
    EXPECT_EQ(Probe(QStringLiteral("SELECT SITUACAO || '|' || NVL(MOTIVO_CANCELAMENTO, '-') || '|' || ID_ENTIDADE FROM "
                                   "TORKA_VEN.ENTIDADE_PRE_CADASTRO WHERE ID_ENTIDADE_PRE_CADASTRO = 1")),
              QStringLiteral("E|-|500"));
    ui::FreeAndNil(c);
}

} // namespace
} // namespace torka::registry::testing
