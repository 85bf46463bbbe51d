// The role group of the entity editor: the roles the user may register are the ones offered
// (an inactive entity only those it holds); "&Detalhe" opens the chosen role's registered
// editor on the entity being edited, inside the editor's transaction, and commits when it
// returns; "&Excluir" removes the role after its question and commits nothing.
#include "EntidadeFixture.h"

#include "registry/entities/EditoresPapel.h"
#include "registry/entities/U_Entidade2_Detalhe.h"

#include "platform/ui/Controls.h"
#include "platform/ui/DataChoices.h"

#include <QRadioButton>

namespace torka::registry::testing {
namespace {

class PapeisEntidadeTest : public EntidadeTest {
public:
    void SetUp() override
    {
        EntidadeTest::SetUp();
        // JOAO registers advisors, carriers and clients; nothing else.
        for (const char* sql :
             {"INSERT INTO TORKA_VEN.SETUP_ENTIDADE (ID_SETUP_ENTIDADE, USERNAME) VALUES (1, 'joao')",
              "INSERT INTO TORKA_VEN.ITEM_SETUP_ENTIDADE (ID_SETUP_ENTIDADE, ID_TIPO_ENTIDADE, PERMISSAO_CADASTRO) VALUES (1, 16, 1)",
              "INSERT INTO TORKA_VEN.ITEM_SETUP_ENTIDADE (ID_SETUP_ENTIDADE, ID_TIPO_ENTIDADE, PERMISSAO_FULL) VALUES (1, 14, 1)",
              "INSERT INTO TORKA_VEN.ITEM_SETUP_ENTIDADE (ID_SETUP_ENTIDADE, ID_TIPO_ENTIDADE, PERMISSAO_CADASTRO, PERMISSAO_FULL) "
              "VALUES (1, 11, 1, 0)",
              "INSERT INTO TORKA_VEN.ITEM_SETUP_ENTIDADE (ID_SETUP_ENTIDADE, ID_TIPO_ENTIDADE, PERMISSAO_CADASTRO, PERMISSAO_FULL) "
              "VALUES (1, 13, 0, 0)"})
            ExecutaComoDono(QString::fromLatin1(sql));
    }
    void TearDown() override
    {
        RegistraEditorPapel(Papel::Assessor, std::move(anterior_));
        EntidadeTest::TearDown();
    }
    // Installs the advisor's editor for the test.
    void RegistraAssessor(AbreEditorPapel abre) { anterior_ = RegistraEditorPapel(Papel::Assessor, std::move(abre)); }
    static QRadioButton* Escolha(const char* nome)
    {
        return F_Entidade2_Detalhe->findChild<QRadioButton*>(QLatin1String(nome));
    }

private:
    AbreEditorPapel anterior_;
};

const char* const kLigacaoAssessor =
    "SELECT COUNT(*) FROM TORKA_VEN.RELACIONAMENTO_ENTIDADE WHERE ID_ENTIDADE = 500 AND ID_TIPO_ENTIDADE = 16";

TEST_F(PapeisEntidadeTest, DetalheAbreOEditorDoPapelNaTransacaoDaEntidadeEConfirmaNaVolta)
{
    int aberturas = 0;
    RegistraAssessor([&](TF_Entidade2_Detalhe& entidade) {
        ++aberturas;
        EXPECT_EQ(&entidade, F_Entidade2_Detalhe);
        EXPECT_TRUE(entidade.cadastro.EmTransacao());
        EXPECT_EQ(entidade.cadastro.IdEntidade(), 500);
        // The entity's typed change was applied before the role editor opened.
        EXPECT_EQ(entidade.qryEntidade.FieldByName(QStringLiteral("FANTASIA")).AsString(), QStringLiteral("CORTE NOBRE"));
        entidade.cadastro.GravaRelacionamento(Papel::Assessor);
        EXPECT_EQ(Probe(QString::fromLatin1(kLigacaoAssessor)), QStringLiteral("0")) << "nothing committed yet";
    });
    ui::CreateForm(F_Entidade2_Detalhe);
    F_Entidade2_Detalhe->PreparaDetalhe(500, false);
    // Offered: the permitted roles only (the supplier's item grants neither right).
    for (const auto& [nome, oferecido] : {std::pair{"rbAssessorPecuario", true}, {"rbTransportadora", true},
                                          {"rbCliente", true}, {"rbFornecedor", false}, {"rbFuncionario", false}})
        EXPECT_EQ(Escolha(nome)->isEnabled(), oferecido) << nome;
    EXPECT_FALSE(F_Entidade2_Detalhe->bbEditTipoEntidade->isEnabled()) << "no role chosen";

    F_Entidade2_Detalhe->qryEntidade.Edit();
    F_Entidade2_Detalhe->qryEntidade.FieldByName(QStringLiteral("FANTASIA")).SetAsString(QStringLiteral("CORTE NOBRE"));
    Escolha("rbAssessorPecuario")->setChecked(true);
    EXPECT_TRUE(F_Entidade2_Detalhe->bbEditTipoEntidade->isEnabled());
    EXPECT_FALSE(F_Entidade2_Detalhe->bbDelTipoEntidade->isEnabled()) << "a role the entity does not hold";
    F_Entidade2_Detalhe->bbEditTipoEntidade->Click();
    EXPECT_EQ(aberturas, 1);
    EXPECT_TRUE(F_Entidade2_Detalhe->findChild<ui::CheckBox*>(QStringLiteral("cbAssessorPecuario"))->isChecked());
    EXPECT_EQ(Probe(QString::fromLatin1(kLigacaoAssessor) + QStringLiteral(" AND EXISTS (SELECT 1 FROM TORKA_VEN.ENTIDADE "
                                                                           "WHERE ID_ENTIDADE = 500 AND FANTASIA = 'CORTE NOBRE')")),
              QStringLiteral("1"))
        << "the role and the entity committed together when the editor returned";

    // Removed after its question, inside the transaction: the editor's next commit decides.
    EXPECT_TRUE(F_Entidade2_Detalhe->bbDelTipoEntidade->isEnabled());
    dialogs.ExpectMessage(QStringLiteral("Deseja excluir os dados de assessor pecuário?"), ui::mrNo);
    F_Entidade2_Detalhe->bbDelTipoEntidade->Click();
    dialogs.ExpectMessage(QStringLiteral("Deseja excluir os dados de assessor pecuário?"), ui::mrYes);
    F_Entidade2_Detalhe->bbDelTipoEntidade->Click();
    EXPECT_FALSE(F_Entidade2_Detalhe->findChild<ui::CheckBox*>(QStringLiteral("cbAssessorPecuario"))->isChecked());
    EXPECT_EQ(Probe(QString::fromLatin1(kLigacaoAssessor)), QStringLiteral("1"));
    ui::FreeAndNil(F_Entidade2_Detalhe);
    EXPECT_EQ(Probe(QString::fromLatin1(kLigacaoAssessor)), QStringLiteral("1")) << "left without OK: the removal undone";
}

TEST_F(PapeisEntidadeTest, InativaOfereceSoOsPapeisQueTemEClienteDeOutraOrigemFica)
{
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_VEN.ENTIDADE SET ATIVA = 0 WHERE ID_ENTIDADE = 500"));
    ui::CreateForm(F_Entidade2_Detalhe);
    F_Entidade2_Detalhe->PreparaDetalhe(500, false);
    EXPECT_TRUE(Escolha("rbCliente")->isEnabled()) << "held and permitted";
    EXPECT_FALSE(Escolha("rbTransportadora")->isEnabled()) << "permitted but not held";
    EXPECT_FALSE(Escolha("rbFornecedor")->isEnabled()) << "held but not permitted";
    Escolha("rbCliente")->setChecked(true);
    EXPECT_FALSE(F_Entidade2_Detalhe->bbDelTipoEntidade->isEnabled()) << "an inactive entity keeps its roles";
    ui::FreeAndNil(F_Entidade2_Detalhe);

    // Active again: a client that came from elsewhere (no origin "C") still cannot be removed;
    // one registered here can.
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_VEN.ENTIDADE SET ATIVA = 1 WHERE ID_ENTIDADE = 500"));
    for (const auto& [origem, removivel] : {std::pair{"'E'", false}, {"'C'", true}}) {
        ExecutaComoDono(QStringLiteral("UPDATE TORKA_FIN.CLIENTE SET ORIGEM = %1 WHERE ID_ENTIDADE = 500").arg(QLatin1String(origem)));
        ui::CreateForm(F_Entidade2_Detalhe);
        F_Entidade2_Detalhe->PreparaDetalhe(500, false);
        Escolha("rbCliente")->setChecked(true);
        EXPECT_EQ(F_Entidade2_Detalhe->bbDelTipoEntidade->isEnabled(), removivel) << origem;
        ui::FreeAndNil(F_Entidade2_Detalhe);
    }
}

TEST_F(PapeisEntidadeTest, PapelSemEditorRegistradoNaoAbreNada)
{
    RegistraAssessor({});
    ui::CreateForm(F_Entidade2_Detalhe);
    F_Entidade2_Detalhe->PreparaDetalhe(500, false);
    Escolha("rbAssessorPecuario")->setChecked(true);
    F_Entidade2_Detalhe->bbEditTipoEntidade->Click();
    EXPECT_FALSE(F_Entidade2_Detalhe->findChild<ui::CheckBox*>(QStringLiteral("cbAssessorPecuario"))->isChecked());
    ui::FreeAndNil(F_Entidade2_Detalhe);
}

} // namespace
} // namespace torka::registry::testing
