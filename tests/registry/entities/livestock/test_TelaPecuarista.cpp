// The rancher editor headless on the entity editor, opened from the role group: a new rancher
// with its defaults, the FUNRURAL rate typed only with FUNRURAL itemised on the payroll, a
// signature card attached from a file, and the row with its link committed by the entity
// editor when the rancher editor returns, read by a second process.
#include "EntidadeFixture.h"

#include "registry/entities/EditoresPapel.h"
#include "registry/entities/U_Entidade2_Detalhe.h"
#include "registry/entities/livestock/U_Entidade2_Pecuarista.h"

#include "platform/db/Field.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataChoices.h"
#include "platform/ui/DataControls.h"

#include <QFile>
#include <QRadioButton>

namespace torka::registry::testing {
namespace {

TEST_F(EntidadeTest, TelaDoPecuaristaComFunruralECartaoGravaPelaEntidade)
{
    db::runScript(*db::EngineSession::open(arquivo),
                  QStringLiteral("INSERT INTO TORKA_VEN.SETUP_ENTIDADE (ID_SETUP_ENTIDADE, USERNAME) VALUES (1, 'JOAO');\n"
                                 "INSERT INTO TORKA_VEN.ITEM_SETUP_ENTIDADE (ID_SETUP_ENTIDADE, ID_TIPO_ENTIDADE, PERMISSAO_FULL) "
                                 "VALUES (1, 15, 1)"));
    const QString cartao = pasta.filePath(QStringLiteral("cartao.png"));
    {
        QFile f(cartao);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("\x89PNG\r\n\x1a\n");
    }
    RegistraEditorPecuarista();
    ui::CreateForm(F_Entidade2_Detalhe);
    F_Entidade2_Detalhe->PreparaDetalhe(500, false);
    dialogs.ExpectModal(QStringLiteral("F_Entidade2_Pecuarista"), [&](ui::Form& f) {
        auto& tela = static_cast<TF_Entidade2_Pecuarista&>(f);
        db::Query& q = tela.pecuarista.Q_Pecuarista;
        ASSERT_EQ(q.State(), db::DataSetState::Insert);
        EXPECT_EQ(q.FieldByName(QStringLiteral("CPF_CNPJ")).AsString(), QStringLiteral("11.222.333/0001-81"));
        EXPECT_EQ(f.findChild<ui::Label*>(QStringLiteral("Label2"))->text(), QStringLiteral("CNPJ"));
        tela.habilitaFunrural(false);
        EXPECT_FALSE(tela.DBEFunrural->isEnabled());
        q.FieldByName(QStringLiteral("DESTACA_FUNRURAL")).SetAsInteger(1);
        q.FieldByName(QStringLiteral("INCIDENCIA_FUNRURAL")).SetAsString(QStringLiteral("F"));
        tela.habilitaFunrural(true);
        EXPECT_TRUE(tela.DBEFunrural->isEnabled()) << "FUNRURAL on the payroll: the rate is typed";
        q.FieldByName(QStringLiteral("ALIQUOTA_FUNRURAL")).SetAsFloat(1.5);
        tela.escolheArquivo = [&] { return cartao; };
        f.findChild<ui::SpeedButton*>(QStringLiteral("btnIncluiCartao"))->Click();
        EXPECT_EQ(tela.filhos.Q_CartaoAssinatura.RecordCount(), 1);
        tela.B_Grava->Click();
    });
    F_Entidade2_Detalhe->findChild<QRadioButton*>(QStringLiteral("rbPecuarista"))->setChecked(true);
    F_Entidade2_Detalhe->bbEditTipoEntidade->Click();
    EXPECT_TRUE(F_Entidade2_Detalhe->findChild<ui::CheckBox*>(QStringLiteral("cbPecuarista"))->isChecked());
    EXPECT_EQ(Probe(QStringLiteral("SELECT P.INCIDENCIA_FUNRURAL || ' ' || P.ALIQUOTA_FUNRURAL || ' ' || (SELECT COUNT(*) FROM "
                                   "TORKA_PEC.PECUARISTA_ASSINATURA A WHERE A.ID_PECUARISTA = P.ID_PECUARISTA) || ' ' || (SELECT "
                                   "COUNT(*) FROM TORKA_VEN.RELACIONAMENTO_ENTIDADE R WHERE R.ID_ENTIDADE = 500 AND "
                                   "R.ID_TIPO_ENTIDADE = 15) FROM TORKA_PEC.PECUARISTA P WHERE P.ID_ENTIDADE = 500")),
              QStringLiteral("F 1,5 1 1"));
    ui::FreeAndNil(F_Entidade2_Detalhe);
    RegistraEditorPapel(Papel::Pecuarista, {});
}

} // namespace
} // namespace torka::registry::testing
