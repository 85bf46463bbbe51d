// The cooperative-member editor headless on the entity editor, opened from the role group: the
// header names the entity edited, the bank controls follow the payment form, a synthetic ledger
// account refuses the save with its message, the row and its link are committed by the entity
// editor when the member editor returns and read by a second process.
#include "CampoTeste.h"
#include "EntidadeFixture.h"

#include "registry/entities/EditoresPapel.h"
#include "registry/entities/U_Entidade2_Detalhe.h"
#include "registry/entities/livestock/U_Entidade2_Cooperado.h"

#include "platform/ui/Controls.h"
#include "platform/ui/DataChoices.h"
#include "platform/ui/DataControls.h"

#include <QRadioButton>

namespace torka::registry::testing {
namespace {

TEST_F(EntidadeTest, TelaDoCooperadoGravaPelaEntidadeComOBancoDaFormaDePagamento)
{
    db::runScript(dono_.em(arquivo),
                  QStringLiteral("INSERT INTO TORKA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, DESCRICAO) "
                                 "VALUES (10, 1, 21, 'COOPERADOS');\n"
                                 "INSERT INTO TORKA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, DESCRICAO, "
                                 "CODIGO_CONTA_CONTABIL_PAI) VALUES (11, 1, 2101, 'COOPERADOS A PAGAR', 10);\n"
                                 "INSERT INTO TORKA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (1, 'BANCO DO BRASIL');\n"
                                 "INSERT INTO TORKA_VEN.SETUP_ENTIDADE (ID_SETUP_ENTIDADE, USERNAME) VALUES (1, 'JOAO');\n"
                                 "INSERT INTO TORKA_VEN.ITEM_SETUP_ENTIDADE (ID_SETUP_ENTIDADE, ID_TIPO_ENTIDADE, PERMISSAO_FULL) "
                                 "VALUES (1, 19, 1)"));
    RegistraEditorCooperado();
    ui::CreateForm(F_Entidade2_Detalhe);
    F_Entidade2_Detalhe->PreparaDetalhe(500, false);
    dialogs.ExpectModal(QStringLiteral("F_Entidade2_Cooperado"), [&](ui::Form& f) {
        auto& tela = static_cast<TF_Entidade2_Cooperado&>(f);
        EXPECT_EQ(f.findChild<ui::Edit*>(QStringLiteral("edtNomeEntidade"))->text(), QStringLiteral("ACOUGUE BOM CORTE LTDA"));
        EXPECT_EQ(f.findChild<ui::Edit*>(QStringLiteral("edtCpf"))->text(), QStringLiteral("11.222.333/0001-81"));
        EXPECT_FALSE(tela.DBEdit2->isVisibleTo(&f)) << "no bank for a new member's cheque";
        tela.cooperado.Edita();
        db::Query& q = tela.cooperado.QryCooperado;
        tela.AdrockDBRadioGroup1->ClickItem(0);
        EXPECT_EQ(q.FieldByName(QStringLiteral("FORMA_PAGAMENTO")).AsString(), QStringLiteral("B"));
        EXPECT_TRUE(tela.DBEdit2->isVisibleTo(&f));
        Campo(q, "CODIGO_BANCO", Variant(1));
        tela.DBEdit2->OnExit(tela.DBEdit2);
        EXPECT_EQ(q.FieldByName(QStringLiteral("NOME_BANCO")).AsString(), QStringLiteral("BANCO DO BRASIL"));
        Campo(q, "NUMERO_CONTA", Variant(21));
        dialogs.ExpectMessage(QStringLiteral("A conta contábil não é do último nível !"));
        tela.B_Grava->Click();
        EXPECT_TRUE(f.isVisible());
        Campo(q, "NUMERO_CONTA", Variant(2101));
        tela.DBEdit19->OnExit(tela.DBEdit19);
        EXPECT_EQ(q.FieldByName(QStringLiteral("DESCRICAO_CONTA_CONTABIL")).AsString(), QStringLiteral("COOPERADOS A PAGAR"));
        tela.B_Grava->Click();
    });
    F_Entidade2_Detalhe->findChild<QRadioButton*>(QStringLiteral("rbCooperado"))->setChecked(true);
    F_Entidade2_Detalhe->bbEditTipoEntidade->Click();
    EXPECT_TRUE(F_Entidade2_Detalhe->findChild<ui::CheckBox*>(QStringLiteral("cbCooperado"))->isChecked());
    EXPECT_EQ(Probe(QStringLiteral("SELECT C.FORMA_PAGAMENTO || ' ' || C.CODIGO_BANCO || ' ' || C.CODIGO_CONTA_CONTABIL || ' ' || "
                                   "(SELECT COUNT(*) FROM TORKA_VEN.RELACIONAMENTO_ENTIDADE R WHERE R.ID_ENTIDADE = 500 AND "
                                   "R.ID_TIPO_ENTIDADE = 19) FROM TORKA_COOP.COOPERADO C WHERE C.ID_ENTIDADE = 500")),
              QStringLiteral("B 1 11 1"));
    ui::FreeAndNil(F_Entidade2_Detalhe);
    RegistraEditorPapel(Papel::Cooperado, {});
}

} // namespace
} // namespace torka::registry::testing
