// The client form's tabs "Família/Grupo" and "Rede" offscreen, as the entity editor opens it: a
// link added in the family/group editor is listed and stood on, a second one of the same
// family stood on exactly, a deletion asked first; everything is committed when the client
// form returns and seen by a second process. The network shows the head office by its CNPJ.
#include "FilhasFixture.h"

#include "platform/values/Exceptions.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"
#include "registry/entities/U_Entidade2_Detalhe.h"
#include "registry/entities/clients/U_Entidade2_Cliente.h"
#include "registry/entities/clients/U_Entidade2_Cliente_Grupo.h"

namespace torka::registry::testing {
namespace {

class FamiliaGrupoTelaTest : public FilhasTest {
public:
    void SetUp() override
    {
        FilhasTest::SetUp();
        entidade->Descarta();
        cliente.reset();
        entidade.reset();
    }
    // The entity editor on 500 (its transaction open: the owner's writes come first).
    void AbreEntidade()
    {
        ui::CreateForm(F_Entidade2_Detalhe);
        F_Entidade2_Detalhe->PreparaDetalhe(500, false);
    }
    void TearDown() override
    {
        ui::FreeAndNil(F_Entidade2_Detalhe);
        FilhasTest::TearDown();
    }
    static ui::SpeedButton* Botao(ui::Form& f, const char* nome) { return f.findChild<ui::SpeedButton*>(QLatin1String(nome)); }
    // The family/group editor's script: the codes typed and left, then "&Grava".
    void Vincula(int familia, int grupo)
    {
        dialogs.ExpectModal(QStringLiteral("F_Entidade2_Cliente_Grupo"), [familia, grupo](ui::Form& f) {
            auto& editor = static_cast<TF_Entidade2_Cliente_Grupo&>(f);
            editor.grupo.q.FieldByName(QStringLiteral("CODIGO_FAMILIA")).SetAsInteger(familia);
            editor.grupo.FamiliaSaida();
            editor.grupo.q.FieldByName(QStringLiteral("CODIGO_GRUPO")).SetAsInteger(grupo);
            editor.grupo.GrupoSaida();
            editor.B_Grava->Click();
        });
    }
};

TEST_F(FamiliaGrupoTelaTest, VinculoGravadoFicaNaLinhaEExclusaoPerguntaAntes)
{
    AbreEntidade();
    dialogs.ExpectModal(QStringLiteral("F_Entidade2_Cliente"), [&](ui::Form& f) {
        auto& tela = static_cast<TF_Entidade2_Cliente&>(f);
        auto& links = tela.familias.qryGrupoCliente;
        EXPECT_FALSE(Botao(f, "sbEditFamiliaGrupo")->isEnabled()) << "an empty list";
        EXPECT_FALSE(Botao(f, "sbDelFamiliaGrupo")->isEnabled());
        Vincula(1, 2);
        Botao(f, "sbInsFamiliaGrupo")->Click();
        Vincula(1, 1);
        Botao(f, "sbInsFamiliaGrupo")->Click();
        EXPECT_EQ(links.RecordCount(), 2);
        EXPECT_EQ(links.FieldByName(QStringLiteral("CODIGO_GRUPO")).AsInteger(), 1) << "on the link saved";
        EXPECT_TRUE(Botao(f, "sbDelFamiliaGrupo")->isEnabled());
        // A change left with "No" keeps the list on the same link.
        links.First();
        dialogs.ExpectModal(QStringLiteral("F_Entidade2_Cliente_Grupo"), [](ui::Form& f) {
            auto& editor = static_cast<TF_Entidade2_Cliente_Grupo&>(f);
            editor.grupo.q.Edit();
            editor.grupo.q.FieldByName(QStringLiteral("CODIGO_GRUPO")).SetAsInteger(9);
            editor.B_Sair->Click();
        });
        dialogs.ExpectMessage(QStringLiteral("Deseja gravar os dados?"), ui::mrNo);
        Botao(f, "sbEditFamiliaGrupo")->Click();
        EXPECT_EQ(links.FieldByName(QStringLiteral("CODIGO_GRUPO")).AsInteger(), 1);
        dialogs.ExpectMessage(QStringLiteral("Deseja excluir esta linha (família CARNES e grupo BOVINA)?"), ui::mrNo);
        Botao(f, "sbDelFamiliaGrupo")->Click();
        dialogs.ExpectMessage(QStringLiteral("Deseja excluir esta linha (família CARNES e grupo BOVINA)?"), ui::mrYes);
        Botao(f, "sbDelFamiliaGrupo")->Click();
        EXPECT_EQ(links.RecordCount(), 1);
        EXPECT_EQ(Probe(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.GRUPO_CLIENTE")), QStringLiteral("0")) << "not yet committed";
        tela.B_Sair->Click();
    });
    EXPECT_EQ(EditaCliente(*F_Entidade2_Detalhe), ui::mrCancel);
    EXPECT_EQ(Probe(QStringLiteral("SELECT CODIGO_CLIENTE || '/' || CODIGO_FAMILIA || '/' || CODIGO_GRUPO FROM TORKA_FIN.GRUPO_CLIENTE")),
              QStringLiteral("500/1/2"));
}

TEST_F(FamiliaGrupoTelaTest, RedeMostraAMatrizPeloCnpj)
{
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_FIN.CLIENTE SET CGC_MATRIZ = CGC WHERE CODIGO_CLIENTE = 500"));
    AbreEntidade();
    dialogs.ExpectModal(QStringLiteral("F_Entidade2_Cliente"), [&](ui::Form& f) {
        EXPECT_EQ(f.findChild<ui::DBEdit*>(QStringLiteral("dbtRazaoSocialMatriz"))->text(),
                  QStringLiteral("ACOUGUE BOM CORTE LTDA"));
        static_cast<TF_Entidade2_Cliente&>(f).B_Sair->Click();
    });
    EditaCliente(*F_Entidade2_Detalhe);
}

// The tab "Perfil": an unknown client type is refused at its exit; a type with a standard
// price table gives the client that table as its default, inside the entity's transaction.
TEST_F(FamiliaGrupoTelaTest, TipoDeClienteComTabelaPadraoDaAoClienteATabela)
{
    ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_FIN.TIPO_CLIENTE (SEQUENCIAL_TIPO_CLIENTE, CODIGO_TIPO_CLIENTE, DESCRICAO, "
                                   "UTILIZA_TABELA_PRECO_PADRAO, SEQUENCIAL_TABELA_PRECO) VALUES (51, 5, 'REDE', 1, 81)"));
    AbreEntidade();
    dialogs.ExpectModal(QStringLiteral("F_Entidade2_Cliente"), [&](ui::Form& f) {
        auto& tela = static_cast<TF_Entidade2_Cliente&>(f);
        auto* tipo = f.findChild<ui::DBEdit*>(QStringLiteral("edtTipoCliente"));
        const auto sai = [&](int codigo) {
            if (tela.qryCliente.State() == db::DataSetState::Browse)
                tela.qryCliente.Edit();
            tela.qryCliente.FieldByName(QStringLiteral("CODIGO_TIPO_CLIENTE")).SetAsInteger(codigo);
            try {
                tipo->OnExit(tipo);
            } catch (const EAbort&) {
                return false;
            }
            return true;
        };
        dialogs.ExpectMessage(QStringLiteral("Tipo Cliente não Cadastrado!"));
        EXPECT_FALSE(sai(99));
        EXPECT_TRUE(sai(5));
        EXPECT_EQ(tela.qryCliente.FieldByName(QStringLiteral("DESCRICAO_TIPO_CLIENTE")).AsString(), QStringLiteral("REDE"));
        EXPECT_EQ(Probe(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.CLIENTE_TABELA_PRECO")), QStringLiteral("0"))
            << "not committed before the entity editor commits";
        tela.B_Grava->Click();
    });
    EXPECT_EQ(EditaCliente(*F_Entidade2_Detalhe), ui::mrOk);
    EXPECT_EQ(Probe(QStringLiteral("SELECT C.SEQUENCIAL_TIPO_CLIENTE || '/' || T.SEQUENCIAL_TABELA_PRECO || '/' || T.PADRAO FROM "
                                   "TORKA_FIN.CLIENTE C JOIN TORKA_FIN.CLIENTE_TABELA_PRECO T ON T.CODIGO_CLIENTE = "
                                   "C.CODIGO_CLIENTE WHERE C.CODIGO_CLIENTE = 500")),
              QStringLiteral("51/81/1"));
}

} // namespace
} // namespace torka::registry::testing
