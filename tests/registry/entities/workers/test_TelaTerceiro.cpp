// The outside-worker editor headless: a new outside worker typed on its tabs, its nationality
// searched and described, an invalid PIS refused at save, a reference added in its editor, and
// the row (type "TR") read back by a second process after the entity editor commits.
#include "FuncionarioFixture.h"

#include "registry/entities/U_Entidade2_Detalhe.h"
#include "registry/entities/workers/U_Entidade2_Funcionario_Referencias.h"
#include "registry/entities/workers/U_Entidade2_Terceiro.h"

#include "platform/ui/Controls.h"
#include "platform/ui/DataChoices.h"
#include "platform/ui/DataControls.h"

namespace torka::registry::testing {
namespace {

TEST_F(FuncionarioTest, TerceiroDigitadoNasAbasComReferenciaEGravado)
{
    ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_RH.NACIONALIDADE (ID_NACIONALIDADE, CODIGO_NACIONALIDADE, DESCRICAO) VALUES (3, "
                                   "10, 'BRASILEIRA')"));
    ui::CreateForm(F_Entidade2_Detalhe);
    F_Entidade2_Detalhe->PreparaDetalhe(500, false);
    F_Entidade2_Terceiro = new TF_Entidade2_Terceiro(nullptr, *F_Entidade2_Detalhe);
    dialogs.ExpectModal(QStringLiteral("F_Entidade2_Terceiro"), [](ui::Form& f) {
        auto& tela = static_cast<TF_Entidade2_Terceiro&>(f);
        db::Query& q = tela.funcionario.qryFuncionario;
        const auto campo = [&q](const char* c) -> db::Field& { return q.FieldByName(QLatin1String(c)); };
        EXPECT_EQ(campo("TIPO").AsString(), QStringLiteral("TR"));
        campo("CODIGO_EMPRESA").SetValue(Variant(1));
        campo("CODIGO_NACIONALIDADE").SetValue(Variant(10));
        auto* nacionalidade = tela.findChild<ui::DBEdit*>(QStringLiteral("DBEdit35"));
        nacionalidade->OnExit(nacionalidade);
        EXPECT_EQ(campo("DESCRICAO_NACIONALIDADE").AsString(), QStringLiteral("BRASILEIRA"));
        campo("NOME_PAI").SetValue(Variant(QStringLiteral("JOSE DA SILVA")));
        campo("NUMERO_PIS").SetValue(Variant(QStringLiteral("12345678901")));
        tela.B_Grava->Click();
        EXPECT_TRUE(tela.isVisible()) << "the invalid PIS is refused";
        campo("NUMERO_PIS").Clear();
        tela.findChild<ui::SpeedButton*>(QStringLiteral("btnAdicionarReferencias"))->Click();
        EXPECT_EQ(tela.referencias.qryReferencias.RecordCount(), 1);
        tela.B_Grava->Click();
    });
    dialogs.ExpectMessage(QStringLiteral("Número do PIS/PASEP Inválido!"));
    dialogs.ExpectModal(QStringLiteral("F_Entidade2_Funcionario_Referencias"), [](ui::Form& f) {
        auto& editor = static_cast<TF_Entidade2_Funcionario_Referencias&>(f);
        editor.dsReferencias.DataSet()->FieldByName(QStringLiteral("NOME")).SetValue(Variant(QStringLiteral("POSTO SAO JOAO")));
        editor.dsReferencias.DataSet()->FieldByName(QStringLiteral("REFERENCIA")).SetValue(Variant(QStringLiteral("C")));
        editor.B_Grava->Click();
    });
    EXPECT_EQ(F_Entidade2_Terceiro->ShowModal(), ui::mrOk);
    ui::FreeAndNil(F_Entidade2_Terceiro);
    EXPECT_TRUE(F_Entidade2_Detalhe->PapelEditado());
    ui::FreeAndNil(F_Entidade2_Detalhe);
    EXPECT_EQ(Probe(QStringLiteral("SELECT F.TIPO || ' ' || F.ID_NACIONALIDADE || ' ' || F.NOME_PAI || ' ' || R.NOME || ' ' || "
                                   "R.REFERENCIA FROM TORKA_RH.FUNCIONARIO F JOIN TORKA_RH.FUNCIONARIO_REFERENCIA R ON "
                                   "R.CODIGO_FUNCIONARIO = F.CODIGO_FUNCIONARIO WHERE F.ID_ENTIDADE = 500")),
              QStringLiteral("TR 3 JOSE DA SILVA POSTO SAO JOAO C"));
}

TEST_F(FuncionarioTest, GrupoSanguineoEscolhidoNaListaGravadoEMostradoAoReabrir)
{
    const auto edita = [this](const std::function<void(TF_Entidade2_Terceiro&, ui::DBComboBox&)>& faz) {
        ui::CreateForm(F_Entidade2_Detalhe);
        F_Entidade2_Detalhe->PreparaDetalhe(500, false);
        F_Entidade2_Terceiro = new TF_Entidade2_Terceiro(nullptr, *F_Entidade2_Detalhe);
        dialogs.ExpectModal(QStringLiteral("F_Entidade2_Terceiro"), [&faz](ui::Form& f) {
            auto& tela = static_cast<TF_Entidade2_Terceiro&>(f);
            auto* grupo = tela.findChild<ui::DBComboBox*>(QStringLiteral("cbGrupoSanguineo"));
            ASSERT_NE(grupo, nullptr);
            faz(tela, *grupo);
        });
        F_Entidade2_Terceiro->ShowModal();
        ui::FreeAndNil(F_Entidade2_Terceiro);
        EXPECT_TRUE(F_Entidade2_Detalhe->PapelEditado());
        ui::FreeAndNil(F_Entidade2_Detalhe);
    };
    edita([](TF_Entidade2_Terceiro& tela, ui::DBComboBox& grupo) {
        EXPECT_EQ(grupo.Items(), (QStringList{QString(), "A", "A-", "A+", "AB", "AB-", "AB+", "B", "B-", "B+", "O", "O-", "O+"}));
        tela.funcionario.qryFuncionario.FieldByName(QStringLiteral("CODIGO_EMPRESA")).SetValue(Variant(1));
        const int ab = static_cast<int>(grupo.Items().indexOf(QStringLiteral("AB-")));
        grupo.setCurrentIndex(ab);
        emit grupo.activated(ab);
        tela.B_Grava->Click();
    });
    EXPECT_EQ(Probe(QStringLiteral("SELECT TIPO || ' ' || GRUPO_SANGUINEO FROM TORKA_RH.FUNCIONARIO WHERE ID_ENTIDADE = 500")),
              QStringLiteral("TR AB-"));
    edita([](TF_Entidade2_Terceiro& tela, ui::DBComboBox& grupo) {
        EXPECT_EQ(grupo.currentText(), QStringLiteral("AB-"));
        const int o = static_cast<int>(grupo.Items().indexOf(QStringLiteral("O+")));
        grupo.setCurrentIndex(o);
        emit grupo.activated(o);
        tela.B_Grava->Click();
    });
    EXPECT_EQ(Probe(QStringLiteral("SELECT GRUPO_SANGUINEO FROM TORKA_RH.FUNCIONARIO WHERE ID_ENTIDADE = 500")), QStringLiteral("O+"));
}

} // namespace
} // namespace torka::registry::testing
