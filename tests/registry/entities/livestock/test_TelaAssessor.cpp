// The livestock-advisor editor headless on the entity editor: closing an unsaved row asks
// whether to save (Cancel stays, No leaves nothing, Yes writes the row and its link row once),
// "Grava" closes with OK, and the entity editor's commit makes it visible to a second process;
// the commission type chosen in its search.
#include "EntidadeFixture.h"

#include "registry/entities/U_Entidade2_Detalhe.h"
#include "registry/entities/livestock/U_Entidade2_AssessorPecuario.h"

#include "core/forms/PesquisaGlobalBase.h"
#include "platform/db/Field.h"
#include "platform/ui/Controls.h"

namespace torka::registry::testing {
namespace {

const char* const kAssessor =
    "SELECT (SELECT COUNT(*) FROM TORKA_PEC.ASSESSOR_PECUARIO WHERE ID_ENTIDADE = 500) || ' ' || (SELECT COUNT(*) FROM "
    "TORKA_VEN.RELACIONAMENTO_ENTIDADE WHERE ID_ENTIDADE = 500 AND ID_TIPO_ENTIDADE = 16) FROM DUAL";

TEST_F(EntidadeTest, TelaDoAssessorPerguntaAoFecharEGravaComALigacao)
{
    ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_PEC.TIPO_COMISSAO (ID_TIPO_COMISSAO, DESCRICAO) VALUES (3, 'POR CABECA')"));
    ui::CreateForm(F_Entidade2_Detalhe);
    F_Entidade2_Detalhe->PreparaDetalhe(500, false);
    {
        // Cancel keeps it open; No closes with nothing written.
        TF_Entidade2_AssessorPecuario tela(nullptr, *F_Entidade2_Detalhe);
        EXPECT_EQ(tela.assessor.Q_AssessorPecuario.State(), db::DataSetState::Insert);
        dialogs.ExpectModal(QStringLiteral("F_Entidade2_AssessorPecuario"), [&](ui::Form& f) {
            EXPECT_FALSE(tela.B_Grava->isEnabled());
            EXPECT_FALSE(f.CloseQuery());
            f.Close();
        });
        dialogs.ExpectMessage(QStringLiteral("Deseja gravar os dados?"), ui::mrCancel);
        dialogs.ExpectMessage(QStringLiteral("Deseja gravar os dados?"), ui::mrNo);
        EXPECT_NE(tela.ShowModal(), ui::mrOk);
    }
    EXPECT_TRUE(F_Entidade2_Detalhe->PapelEditado());
    EXPECT_EQ(Probe(QString::fromLatin1(kAssessor)), QStringLiteral("0 0"));
    {
        // Yes writes the new row with its link.
        TF_Entidade2_AssessorPecuario tela(nullptr, *F_Entidade2_Detalhe);
        dialogs.ExpectModal(QStringLiteral("F_Entidade2_AssessorPecuario"), [&](ui::Form& f) { f.Close(); });
        dialogs.ExpectMessage(QStringLiteral("Deseja gravar os dados?"), ui::mrYes);
        tela.ShowModal();
    }
    ASSERT_TRUE(F_Entidade2_Detalhe->PapelEditado());
    EXPECT_EQ(Probe(QString::fromLatin1(kAssessor)), QStringLiteral("1 1"));
    {
        // Opened again: the type searched (a cancelled search changes nothing), "Grava" closes
        // with OK and writes no second link.
        TF_Entidade2_AssessorPecuario tela(nullptr, *F_Entidade2_Detalhe);
        EXPECT_EQ(tela.assessor.Q_AssessorPecuario.State(), db::DataSetState::Edit);
        dialogs.ExpectModal(QStringLiteral("F_Entidade2_AssessorPecuario"), [&](ui::Form& f) {
            db::Query& q = tela.assessor.Q_AssessorPecuario;
            QString sql;
            tela.pesquisa = [&sql](const forms::PedidoPesquisa& p) {
                sql = p.SQL;
                return Variant();
            };
            f.findChild<ui::SpeedButton*>(QStringLiteral("sbPesquisaComissao"))->Click();
            EXPECT_TRUE(sql.contains(QStringLiteral("TORKA_PEC.TIPO_COMISSAO")));
            EXPECT_TRUE(q.FieldByName(QStringLiteral("ID_TIPO_COMISSAO")).IsNull());
            tela.pesquisa = [](const forms::PedidoPesquisa&) { return Variant(3); };
            f.findChild<ui::SpeedButton*>(QStringLiteral("sbPesquisaComissao"))->Click();
            EXPECT_EQ(q.FieldByName(QStringLiteral("DESCRICAO_TIPO_COMISSAO")).AsString(), QStringLiteral("POR CABECA"));
            EXPECT_TRUE(tela.B_Grava->isEnabled());
            tela.B_Grava->Click();
        });
        EXPECT_EQ(tela.ShowModal(), ui::mrOk);
    }
    ASSERT_TRUE(F_Entidade2_Detalhe->PapelEditado());
    EXPECT_EQ(Probe(QString::fromLatin1(kAssessor)), QStringLiteral("1 1"));
    EXPECT_EQ(Probe(QStringLiteral("SELECT ID_TIPO_COMISSAO FROM TORKA_PEC.ASSESSOR_PECUARIO")), QStringLiteral("3"));
    ui::FreeAndNil(F_Entidade2_Detalhe);
}

} // namespace
} // namespace torka::registry::testing
