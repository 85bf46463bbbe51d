// The supplier editor's page "Fornecimento" headless: families and groups added in their editor
// (a pair the supplier has is refused) or all at once, the materials of the current one added
// one by one in their editor or all at once, a family and group with materials kept, the
// selected materials deleted, the searches; everything inside the entity's transaction.
#include "FornecedorFixture.h"

#include "registry/entities/U_Entidade2_Detalhe.h"
#include "registry/entities/suppliers/PkgGrupoFornecedor.h"
#include "registry/entities/suppliers/U_Entidade2_Fornecedor.h"
#include "registry/entities/suppliers/U_Entidade2_Fornecedor_Grupo.h"
#include "registry/entities/suppliers/U_Entidade2_Fornecedor_Grupo_Adiciona.h"
#include "registry/entities/suppliers/U_Entidade2_Fornecedor_Material.h"

#include "core/forms/PesquisaGlobalBase.h"
#include "platform/db/Field.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataControls.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace torka::registry::testing {
namespace {

class FornecimentoTelaTest : public FornecedorTest {
public:
    void SetUp() override
    {
        FornecedorTest::SetUp();
        DefinePkgGrupoFornecedor();
        db::runScript(dono_.em(arquivo), QStringLiteral(
            "INSERT INTO TORKA_MAT.FAMILIA (CODIGO_FAMILIA, DESCRICAO) VALUES (10, 'CARNES');\n"
            "INSERT INTO TORKA_MAT.FAMILIA (CODIGO_FAMILIA, DESCRICAO) VALUES (20, 'EMBALAGENS');\n"
            "INSERT INTO TORKA_MAT.GRUPO (CODIGO_FAMILIA, CODIGO_GRUPO, NOME, ATIVO) VALUES (10, 1, 'BOVINOS', 1);\n"
            "INSERT INTO TORKA_MAT.GRUPO (CODIGO_FAMILIA, CODIGO_GRUPO, NOME, ATIVO) VALUES (10, 2, 'SUINOS', 1);\n"
            "INSERT INTO TORKA_MAT.GRUPO (CODIGO_FAMILIA, CODIGO_GRUPO, NOME, ATIVO) VALUES (20, 1, 'CAIXAS', 0);\n"
            "INSERT INTO TORKA_MAT.UNIDADE_MEDIDA (CODIGO_UNIDADE_MEDIDA, DESCRICAO, FATOR) VALUES ('KG', 'QUILO', 'D');\n"
            "INSERT INTO TORKA_MAT.MATERIAL (CODIGO_MATERIAL, NOME_MATERIAL, UNIDADE_MEDIDA, CODIGO_FAMILIA, CODIGO_GRUPO) "
            "VALUES (501, 'PICANHA', 'KG', 10, 1);\n"
            "INSERT INTO TORKA_MAT.MATERIAL (CODIGO_MATERIAL, NOME_MATERIAL, UNIDADE_MEDIDA, CODIGO_FAMILIA, CODIGO_GRUPO) "
            "VALUES (502, 'ALCATRA', 'KG', 10, 1)"));
    }
    void TearDown() override
    {
        RemovePkgGrupoFornecedor();
        FornecedorTest::TearDown();
    }
};

ui::SpeedButton* BotaoDe(ui::Form& f, const char* nome) { return f.findChild<ui::SpeedButton*>(QLatin1String(nome)); }

TEST_F(FornecimentoTelaTest, FamiliasEMateriaisPelosEditoresOuTodosDeUmaVez)
{
    const QString retrato = QStringLiteral(
        "SELECT (SELECT COUNT(*) FROM TORKA_MAT.GRUPO_FORNECEDOR WHERE CODIGO_FORNECEDOR = 500) || ' ' || (SELECT COUNT(*) FROM "
        "TORKA_MAT.MATERIAL_FORNECEDOR WHERE CODIGO_FORNECEDOR = 500) FROM DUAL");
    ui::CreateForm(F_Entidade2_Detalhe);
    F_Entidade2_Detalhe->PreparaDetalhe(500, false);
    ui::CreateForm(F_Entidade2_Fornecedor, nullptr, *F_Entidade2_Detalhe);
    dialogs.ExpectModal(QStringLiteral("F_Entidade2_Fornecedor"), [&](ui::Form& f) {
        auto& tela = static_cast<TF_Entidade2_Fornecedor&>(f);
        FornecimentoFornecedor& lista = tela.fornecimento;
        EXPECT_TRUE(BotaoDe(f, "sbInsGrupoFornecedor")->isEnabled());
        EXPECT_FALSE(BotaoDe(f, "sbEditGrupoFornecedor")->isEnabled()) << "no family yet";
        EXPECT_FALSE(BotaoDe(f, "sbInsMaterialFornecedor")->isEnabled());

        // A family and group added in its editor; the same pair again is refused.
        const auto adicionaGrupo = [&](int familia, int grupo, bool repetido) {
            dialogs.ExpectModal(QStringLiteral("F_Entidade2_Fornecedor_Grupo"), [&, familia, grupo, repetido](ui::Form& g) {
                auto& editor = static_cast<TF_Entidade2_Fornecedor_Grupo&>(g);
                dialogs.ExpectMessage(QStringLiteral("O código da família não é válido."));
                BotaoDe(g, "sbPesquisaGrupo")->Click();
                editor.pesquisa = [familia](const forms::PedidoPesquisa&) { return Variant(familia); };
                BotaoDe(g, "sbPesquisaFamilia")->Click();
                EXPECT_EQ(editor.lbFamilia->text(), QStringLiteral("CARNES"));
                editor.Linha.FieldByName(QStringLiteral("CODIGO_GRUPO")).SetAsInteger(grupo);
                editor.dbeGrupoExit();
                EXPECT_EQ(editor.lbGrupo->text(), QStringLiteral("BOVINOS"));
                if (repetido)
                    dialogs.ExpectMessage(QStringLiteral("Esta família e este grupo de materiais já estão cadastrados."));
                editor.B_Grava->Click();
                EXPECT_EQ(editor.ModalResult() == ui::mrOk, !repetido);
                if (repetido) {
                    dialogs.ExpectMessage(QStringLiteral("Deseja gravar os dados?"), ui::mrNo);
                    editor.B_Sair->Click();
                }
            });
            BotaoDe(f, "sbInsGrupoFornecedor")->Click();
        };
        adicionaGrupo(10, 1, false);
        EXPECT_EQ(lista.qryGrupoFornecedor.RecordCount(), 1);
        EXPECT_TRUE(BotaoDe(f, "sbInsMaterialFornecedor")->isEnabled());
        adicionaGrupo(10, 1, true);
        EXPECT_EQ(lista.qryGrupoFornecedor.RecordCount(), 1);

        // One material in its editor: the supplier's code is the material's until typed.
        dialogs.ExpectMessage(QStringLiteral("Deseja incluir todos os materiais pertencentes a família CARNES e grupo BOVINOS ?"),
                              ui::mrNo);
        dialogs.ExpectModal(QStringLiteral("F_Entidade2_Fornecedor_Material"), [&](ui::Form& m) {
            auto& editor = static_cast<TF_Entidade2_Fornecedor_Material&>(m);
            QString sql;
            editor.pesquisa = [&sql](const forms::PedidoPesquisa& p) {
                sql = p.SQL;
                return Variant(501);
            };
            BotaoDe(m, "sbPesquisaMaterial")->Click();
            EXPECT_TRUE(sql.contains(QStringLiteral("CODIGO_FAMILIA = 10 AND CODIGO_GRUPO = 1")));
            EXPECT_EQ(editor.lbDescricao->text(), QStringLiteral("PICANHA"));
            EXPECT_EQ(editor.Linha.FieldByName(QStringLiteral("CODIGO_MATERIAL_FORNECEDOR")).AsString(), QStringLiteral("501"));
            editor.Linha.FieldByName(QStringLiteral("DESCRICAO")).SetAsString(QStringLiteral("PICANHA RESFRIADA"));
            editor.Linha.FieldByName(QStringLiteral("CODIGO_UNIDADE_MEDIDA")).SetAsString(QStringLiteral("KG"));
            editor.B_Grava->Click();
        });
        BotaoDe(f, "sbInsMaterialFornecedor")->Click();
        EXPECT_EQ(lista.qryFornecimento.RecordCount(), 1);
        // The rest at once.
        dialogs.ExpectMessage(QStringLiteral("Deseja incluir todos os materiais pertencentes a família CARNES e grupo BOVINOS ?"),
                              ui::mrYes);
        BotaoDe(f, "sbInsMaterialFornecedor")->Click();
        EXPECT_EQ(lista.qryFornecimento.RecordCount(), 2);
        dialogs.ExpectMessage(QStringLiteral("Todos os materiais desta família/grupo já foram adicionados"));
        BotaoDe(f, "sbInsMaterialFornecedor")->Click();

        // The search moves to the first material whose name starts with the text.
        auto* combo = f.findChild<QComboBox*>(QStringLiteral("cbPesqMatFornecimento"));
        combo->setCurrentIndex(1);
        f.findChild<QLineEdit*>(QStringLiteral("edtPesqMatFornecimento"))->setText(QStringLiteral("pic"));
        EXPECT_EQ(lista.qryFornecimento.FieldByName(QStringLiteral("CODIGO_MATERIAL")).AsInteger(), 501);

        dialogs.ExpectMessage(QStringLiteral("É necessario excluir os materiais! "));
        BotaoDe(f, "sbDelGrupoFornecedor")->Click();
        auto* grade = f.findChild<ui::DBGrid*>(QStringLiteral("DBGrid5"));
        grade->clearSelection();
        dialogs.ExpectMessage(QStringLiteral("Deseja excluir o(s) registro(s)?"), ui::mrYes);
        dialogs.ExpectMessage(QStringLiteral("ATENÇÃO: É necessário selecionar o(s) materiais(es) !"));
        BotaoDe(f, "sbDelMaterialFornecedor")->Click();
        grade->selectAll();
        dialogs.ExpectMessage(QStringLiteral("Deseja excluir o(s) registro(s)?"), ui::mrYes);
        BotaoDe(f, "sbDelMaterialFornecedor")->Click();
        EXPECT_TRUE(lista.qryFornecimento.IsEmpty());
        dialogs.ExpectMessage(QStringLiteral("Deseja excluir esta linha?"), ui::mrYes);
        BotaoDe(f, "sbDelGrupoFornecedor")->Click();
        EXPECT_TRUE(lista.qryGrupoFornecedor.IsEmpty());

        // Every family and group at once: only the active groups.
        dialogs.ExpectModal(QStringLiteral("F_Entidade2_Fornecedor_Grupo_Adiciona"), [&](ui::Form& a) {
            auto& dialogo = static_cast<TF_Entidade2_Fornecedor_Grupo_Adiciona&>(a);
            EXPECT_FALSE(dialogo.neditGrupo->isEnabled()) << "no family: every group";
            dialogo.SpeedButton2->Click();
        });
        dialogs.ExpectMessage(QStringLiteral("Deseja incluir todas as familias e grupos ?"), ui::mrYes);
        BotaoDe(f, "sbAdicionaTodosGrupoFornecedor")->Click();
        EXPECT_EQ(lista.qryGrupoFornecedor.RecordCount(), 2);
        EXPECT_EQ(Probe(retrato), QStringLiteral("0 0")) << "not before the entity commits";
        tela.B_Sair->Click();
    });
    F_Entidade2_Fornecedor->ShowModal();
    ASSERT_TRUE(F_Entidade2_Detalhe->PapelEditado());
    EXPECT_EQ(Probe(retrato), QStringLiteral("2 0"));
    ui::FreeAndNil(F_Entidade2_Fornecedor);
    ui::FreeAndNil(F_Entidade2_Detalhe);
}

} // namespace
} // namespace torka::registry::testing
