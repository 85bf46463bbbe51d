// The CT-e page of the kit-mode manager offscreen: gerenciarCTe opens on the company's CT-e with
// the CT-e modes, the environment and the status; "Envia" sends the marked CT-e in the grid's
// order through the component and leaves the unmarked ones; "Resolve" outside Normal only
// warns; the trip page sends from the trip grid and asks for the trip's documents; a CT-e
// selection empty under key 15 does not open the screen.
#include "CTeKitTeste.h"

#include "core/U_TORKA.h"
#include "edoc/kit/U_eDoc_Nativo.h"
#include "edoc/kit/servicos/ServicosTelaKit.h"
#include "tests/platform/edoc_kit/KitTeste.h"
#include "ui_U_eDoc_Nativo.h"

#include <QComboBox>
#include <QTextEdit>

namespace torka::edoc {
namespace {

using testing::CTeKitTest;
using testing::kChave701;
using testing::kChave702;

class TelaCTeKitTest : public CTeKitTest {
protected:
    void SetUp() override
    {
        CTeKitTest::SetUp();
        DefinePastaConfiguracaoKit(dir.filePath(QStringLiteral("config")));
        SelaSenha(QStringLiteral("s3cr3t"));
    }
    void TearDown() override
    {
        DefinePastaConfiguracaoKit(QString());
        CTeKitTest::TearDown();
    }
    std::unique_ptr<TF_eDoc_Nativo> Tela()
    {
        auto t = std::make_unique<TF_eDoc_Nativo>(nullptr, net::Transport{}, SpoolerFormularios{});
        t->spdCTe.UF = QStringLiteral("SP");
        test::ComCertificado(t->spdCTe);
        t->statusKit.cte = [] {
            return QStringLiteral("<retConsStatServCte versao=\"4.00\" xmlns=\"http://www.portalfiscal.inf.br/cte\">"
                                  "<cStat>107</cStat><xMotivo>Servico em Operacao</xMotivo></retConsStatServCte>");
        };
        t->componenteCTe = Componente();
        return t;
    }
};

TEST_F(TelaCTeKitTest, TheCTePageSendsTheMarkedCTeInTheGridsOrder)
{
    for (int id : {72, 71, 74})
        InsereClausulaIn(15, Variant(id));
    auto t = Tela();
    dialogs.ExpectModal(QStringLiteral("F_eDoc_Nativo"), [&](ui::Form& form) {
        EXPECT_TRUE(t->abaCTeAtiva());
        EXPECT_EQ(t->tela->LblDanfeDacte->text(), QStringLiteral("DACTE"));
        EXPECT_EQ(t->tela->lblAmbiente->text(), QStringLiteral("Homologação"));
        EXPECT_EQ(t->tela->comboModo->currentText(), QStringLiteral("Normal"));
        EXPECT_FALSE(t->tela->GroupBoxMotivoContingencia->isVisibleTo(t.get()));
        EXPECT_EQ(t->ordemGradeCTe(), (QStringList{"701", "702", "704"}));
        // 704 unmarked: left out.
        for (t->Q_Cte.First(); !t->Q_Cte.Eof(); t->Q_Cte.Next())
            if (t->Q_Cte.FieldByName(QStringLiteral("ID_CTE")).AsInteger() == 74) {
                t->Q_Cte.Edit();
                t->Q_Cte.FieldByName(QStringLiteral("SEL")).SetAsInteger(0);
                t->Q_Cte.Post();
            }
        t->tela->btnEnvia->click();
        EXPECT_EQ(enviados, (QStringList{kChave701, kChave702}));
        const QString progresso = t->tela->RichProgresso->toPlainText();
        EXPECT_TRUE(progresso.contains(QStringLiteral("CTe: 000000702 : Resultado: 100  Autorizado o uso do CT-e")))
            << progresso.toStdString();

        // Resolve outside Normal only warns.
        t->tela->comboModo->setCurrentIndex(t->tela->comboModo->findText(QStringLiteral("FS-DA")));
        dialogs.ExpectMessage(QStringLiteral("Atenção! Somente é possível utilizar o Resolve no modo Normal!"));
        t->tela->btnResolve->click();
        form.Close();
    });
    t->gerenciarCTe();
    EXPECT_EQ(Situacao(71), QStringLiteral("A"));
    EXPECT_EQ(Situacao(72), QStringLiteral("A"));
    EXPECT_EQ(Situacao(74), QStringLiteral("D"));
}

TEST_F(TelaCTeKitTest, TheTripPageSendsFromTheTripGridAndAsksForTheTripsDocuments)
{
    ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_FIS.CTE_VIAGEM (ID_CTE_VIAGEM, SEQUENCIAL_VIAGEM, ID_CTE) VALUES (31, 900, 71)"));
    InsereClausulaIn(14, Variant(900));
    auto t = Tela();
    int viagem = 0;
    t->ganchos.habilitaEdocViagem = [&](int id) { viagem = id; };
    dialogs.ExpectModal(QStringLiteral("F_eDoc_Nativo"), [&](ui::Form& form) {
        EXPECT_TRUE(t->abaCTeAtiva());
        EXPECT_EQ(viagem, 31);
        EXPECT_EQ(t->ordemGradeCTe(), QStringList{QStringLiteral("701")});
        t->tela->btnEnvia->click();
        form.Close();
    });
    t->gerenciarViagem();
    EXPECT_EQ(enviados, QStringList{kChave701});
    EXPECT_EQ(Situacao(71), QStringLiteral("A"));
}

// A load reached on the screen whose notes travel under the trip's CT-e: "Envia" refuses the CT-e
// while a note of its trip is not authorised, naming both, and sends it once the note is.
TEST_F(TelaCTeKitTest, TheCTeOfALoadWaitsForItsNotesAuthorisation)
{
    ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_FIS.CTE_VIAGEM (ID_CTE_VIAGEM, SEQUENCIAL_VIAGEM, ID_CTE) VALUES (31, 900, 71)"));
    ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, NUMERO_DOCUMENTO, SERIE, SITUACAO, "
                                   "CODIGO_EMPRESA) VALUES (9901, 4321, '1', 'D', 1)"));
    ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, SEQUENCIAL_PEDIDO, "
                                   "SEQUENCIAL_ROMANEIO, ID_NOTA_FISCAL) VALUES (8801, 1, 7701, 600, 9901)"));
    ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_FIS.CTE_VIAGEM_PEDIDO (ID_CTE_VIAGEM, SEQUENCIAL_PEDIDO, "
                                   "SEQUENCIAL_NOTA_SAIDA) VALUES (31, 7701, 8801)"));
    InsereClausulaIn(15, Variant(71));
    auto t = Tela();
    dialogs.ExpectModal(QStringLiteral("F_eDoc_Nativo"), [&](ui::Form& form) {
        ASSERT_NE(t->servicosTela, nullptr);
        t->servicosTela->verificarViagemRomaneio(600);  // the load's row reached
        dialogs.ExpectMessage(QStringLiteral("Atenção! O(s) CTe(s) possuem NFe(s) que ainda não foram Autorizadas!\rVerifique: "
                                             "\rCTe 701 - NFe 4321"));
        t->tela->btnEnvia->click();
        EXPECT_TRUE(enviados.isEmpty());
        ExecutaComoDono(QStringLiteral("UPDATE TORKA_NFE.NOTA_FISCAL SET SITUACAO = 'A' WHERE ID_NOTA_FISCAL = 9901"));
        t->tela->btnEnvia->click();
        form.Close();
    });
    t->gerenciarCTe();
    EXPECT_EQ(enviados, QStringList{kChave701});
    EXPECT_EQ(Situacao(71), QStringLiteral("A"));
}

TEST_F(TelaCTeKitTest, NoCTeUnderItsKeyShowsTheWarningAndNotTheScreen)
{
    auto t = Tela();
    dialogs.ExpectMessage(QStringLiteral("Nenhum documento eletrônico (Próprio) a ser gerenciado"));
    t->gerenciarCTe();
    EXPECT_FALSE(t->isVisible());
}

} // namespace
} // namespace torka::edoc
