// "Desfazer Manifestação" on the kit screen's trip page: the ticked CT-e in typing leave their
// trip through the trip's package call, a load's CT-e through the load variant with trip 0,
// and a ticked CT-e in processing is refused before anything changes.
#include "KitServicosFixture.h"

#include "core/U_TORKA.h"
#include "edoc/kit/papel/DesfazerFaturamentoCTeKit.h"

namespace torka::edoc {
namespace {

using namespace torka::edoc::testing;

// Trip 1 (id 31) carries CT-e 61 and order 1 of load 500; a second trip (id 32) carries CT-e 62.
class DesfazerCTeKitTest : public KitServicosTest {
protected:
    void SetUp() override
    {
        KitServicosTest::SetUp();
        ExecutaComoDono({"UPDATE TORKA_FIS.CTE SET SITUACAO = 'D' WHERE ID_CTE = 61",
                         "INSERT INTO TORKA_FIS.CTE (ID_CTE, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SERIE, ESPECIE, SITUACAO) "
                         "VALUES (62, 1, 301, '1', 'CTE', 'D')",
                         "INSERT INTO TORKA_FIS.CTE_VIAGEM (ID_CTE_VIAGEM, SEQUENCIAL_VIAGEM, ID_CTE) VALUES (31, 1, 61)",
                         "INSERT INTO TORKA_FIS.CTE_VIAGEM (ID_CTE_VIAGEM, SEQUENCIAL_VIAGEM, ID_CTE) VALUES (32, 1, 62)",
                         "INSERT INTO TORKA_FIS.CTE_VIAGEM_PEDIDO (ID_CTE_VIAGEM, SEQUENCIAL_PEDIDO) VALUES (31, 1)"});
    }
    void MostraViagem()
    {
        Ui::TF_eDoc_Nativo& u = *Tela().tela;
        LimpaClausulaIn(14);
        InsereClausulaIn(14, Variant(1.0));
        tela->Q_Viagem.Close();
        tela->Q_Viagem.Open();
        u.PageControl1->setTabVisible(u.PageControl1->indexOf(u.TabSheetCTe), false);
        u.PageControl1->setTabVisible(u.PageControl1->indexOf(u.TabSheetViagem), true);
        u.PageControl1->setCurrentWidget(u.TabSheetViagem);
    }
    // "trip:CT-e" of trips 31 and 32 (0: no CT-e).
    QString Viagens()
    {
        QStringList v;
        for (int id : {31, 32})
            v << Valor(QStringLiteral("SELECT ID_CTE_VIAGEM || ':' || NVL(ID_CTE, 0) FROM TORKA_FIS.CTE_VIAGEM WHERE ID_CTE_VIAGEM = %1")
                           .arg(id));
        return v.join(u' ');
    }
    QString Ctes() { return Valor(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIS.CTE WHERE ID_CTE IN (61, 62)")); }
};

TEST_F(DesfazerCTeKitTest, TheTickedCTeOfTheTripLeaveItAndAreRemoved)
{
    MostraViagem();
    EXPECT_FALSE(tela->tela->btnDesfazerFaturamentoCTe->isHidden());
    EXPECT_EQ(tela->tela->btnDesfazerFaturamentoCTe->text(), QStringLiteral("Desfazer Manifestação"));
    // Only CT-e 61 ticked.
    for (tela->Q_Viagem.First(); !tela->Q_Viagem.Eof(); tela->Q_Viagem.Next())
        if (tela->Q_Viagem.FieldByName(QStringLiteral("ID_CTE")).AsInteger() == 62) {
            tela->Q_Viagem.Edit();
            tela->Q_Viagem.FieldByName(QStringLiteral("SEL")).SetAsInteger(0);
            tela->Q_Viagem.Post();
        }
    tela->Q_Viagem.First();
    dialogs.ExpectMessage(QStringLiteral("Deseja desfazer o faturamento do(s) CTe(s) selecionado(s)?"), ui::mrYes)
        .ExpectMessage(QStringLiteral("Processamento Concluído!"));
    tela->tela->btnDesfazerFaturamentoCTe->click();
    EXPECT_EQ(Viagens(), QStringLiteral("31:0 32:62"));
    EXPECT_EQ(Ctes(), QStringLiteral("1"));
    EXPECT_TRUE(tela->tela->btnEnvia->isEnabled());
}

TEST_F(DesfazerCTeKitTest, ACTeNotInTypingIsRefusedAndNothingChanges)
{
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_FIS.CTE SET SITUACAO = 'P' WHERE ID_CTE = 62"));
    MostraViagem();
    dialogs.ExpectMessage(QStringLiteral("Somente é permitido Desfazer o faturamento de CTe´s em digitaçao!"));
    tela->tela->btnDesfazerFaturamentoCTe->click();
    EXPECT_EQ(Viagens(), QStringLiteral("31:61 32:62"));
    EXPECT_EQ(Ctes(), QStringLiteral("2"));
}

// The screen managing load 500, whose note travels with CT-e 61: the load variant, trip 0.
TEST_F(DesfazerCTeKitTest, ALoadsCTeIsUndoneThroughTheLoadVariant)
{
    Ui::TF_eDoc_Nativo& u = *Tela().tela;
    LimpaClausulaIn(14);
    InsereClausulaIn(14, Variant(500.0));
    tela->Q_Romaneio.Close();
    tela->Q_Romaneio.Open();
    u.PageControl1->setTabVisible(u.PageControl1->indexOf(u.TabSheetRomaneio), true);
    tela->desfazerCTe->desfazerFaturamentoCTe(32, 61);
    // Trip 32 was not touched: the load variant takes the CT-e off every trip.
    EXPECT_EQ(Viagens(), QStringLiteral("31:0 32:62"));
    EXPECT_EQ(Ctes(), QStringLiteral("1"));
    // A second run finds nothing to undo.
    tela->desfazerCTe->desfazerFaturamentoCTe(32, 61);
    EXPECT_EQ(Viagens(), QStringLiteral("31:0 32:62"));
    // The database refuses an authorised CT-e whatever the screen checked.
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_FIS.CTE SET SITUACAO = 'A' WHERE ID_CTE = 62"));
    EXPECT_THROW(tela->desfazerCTe->desfazerFaturamentoCTe(32, 62), Exception);
    EXPECT_EQ(Viagens(), QStringLiteral("31:0 32:62"));
}

} // namespace
} // namespace torka::edoc
