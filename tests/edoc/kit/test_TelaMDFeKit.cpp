// The cross-kind buttons on the MDF-e page of the kit-mode manager, offscreen on the test
// database with the authority's stand-in: "Exporta XML", "Reenvia Email" and "Cancela" each run
// the MDF-e page's own check and action on the marked manifests.
#include "../MDFeTeste.h"
#include "SefazMDFeTeste.h"

#include "core/U_TORKA.h"
#include "edoc/kit/U_eDoc_Nativo.h"
#include "platform/db/Query.h"
#include "platform/ui/Containers.h"
#include "platform/values/Exceptions.h"
#include "ui_U_eDoc_Nativo.h"

#include <QAction>
#include <QDir>
#include <QFile>

namespace torka::edoc {
namespace {

using testing::kChave101;
using testing::MDFeTest;
using testing::SefazMDFe;

class TelaMDFeKitTest : public MDFeTest {
protected:
    void SetUp() override
    {
        MDFeTest::SetUp();
        SelaSenha(QStringLiteral("s3cr3t"));
        ExecutaComoDono({"UPDATE TORKA_FIS.MDFE SET SEQUENCIAL_ROMANEIO = NULL",
                         "UPDATE TORKA_FIS.MDFE SET SITUACAO_MDFE = 'A', NUMERO_PROTOCOLO = '935260000001011', "
                         "DATA_AUTORIZACAO = SYSDATE, ARQUIVO_MDFE = '<mdfeProc>101</mdfeProc>' WHERE ID_MDFE = 101",
                         "UPDATE TORKA_FIS.MDFE SET SITUACAO_MDFE = 'D' WHERE ID_MDFE = 102"});
        ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("xml"))));
        ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("exporta"))));
    }
    QString Coluna(int id, const char* coluna)
    {
        return ValorEmOutraConexao(
            QStringLiteral("SELECT %1 FROM TORKA_FIS.MDFE WHERE ID_MDFE = %2").arg(QString::fromLatin1(coluna)).arg(id));
    }
    SefazMDFe sefaz;
};

void Desmarca(db::Query& lista, int id)
{
    ASSERT_TRUE(lista.Locate(QStringLiteral("ID_MDFE"), Variant(double(id))));
    lista.Edit();
    lista.FieldByName(QStringLiteral("SEL")).SetAsInteger(0);
    lista.Post();
}

TEST_F(TelaMDFeKitTest, ExportMailAndCancelRunTheMDFePagesChecksAndActions)
{
    TF_eDoc_Nativo tela(nullptr, net::Transport{});
    sefaz.Configura(tela.spdMDFe, dir.filePath(QStringLiteral("xml")));
    tela.statusKit.mdfe = [&tela] { return tela.spdMDFe.StatusDoServicoMDFe(); };
    QStringList justificativas;
    tela.dialogoCancelamentoMDFe = [&](QString& j) {
        j = QStringLiteral("Viagem cancelada pelo cliente");
        justificativas << j;
        return true;
    };
    LimpaClausulaIn(16);
    InsereClausulaIn(16, Variant(101.0));
    InsereClausulaIn(16, Variant(102.0));
    dialogs.ExpectModal(QStringLiteral("F_eDoc_Nativo"), [&](ui::Form& form) {
        ASSERT_EQ(tela.Q_MDFe.RecordCount(), 2);
        // The page shows the MDF-e certificate's expiry.
        EXPECT_EQ(tela.tela->lblInfoDataCertificado->text(),
                  tela.spdMDFe.VencimentoCertificado().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")));
        EXPECT_FALSE(tela.tela->lblInfoDataCertificado->text().isEmpty());
        // Both marked: the typing manifest 102 stops each action with the action's own warning.
        dialogs.ExpectMessage(QStringLiteral("O(s) MDFe(s) 102 selecionado(s) não podem ser exportados! Somente é permitido "
                                             "exportar XML de MDFes Autorizados ou Cancelados! "));
        tela.tela->btnExporta->Click();
        dialogs.ExpectMessage(QStringLiteral("Para a(s) mdfe(s) 102 selecionada(s) não é permitido envio de email! Somente é "
                                             "permitido enviar e-mail de MDFes Autorizadas! "));
        tela.tela->btnReenvia->Click();
        dialogs.ExpectMessage(QStringLiteral("Não é permitido o cancelamento da(s) MDFe(s) 102 pois somente é permitido o "
                                             "cancelamento de MDFe Autorizadas! "));
        tela.tela->btnCancela->Click();
        EXPECT_TRUE(justificativas.isEmpty());
        EXPECT_TRUE(sefaz.de("MDFeRecepcaoEvento").isEmpty());

        // Only the authorised 101: its XML under its key in the chosen folder.
        Desmarca(tela.Q_MDFe, 102);
        dialogs.ExpectMessage(QStringLiteral("Deseja realmente Exportar o XML?"), ui::mrYes);
        dialogs.ExpectFolder(dir.filePath(QStringLiteral("exporta")));
        tela.tela->btnExporta->Click();
        QFile xml(QDir(dir.filePath(QStringLiteral("exporta"))).filePath(kChave101 + QStringLiteral(".xml")));
        ASSERT_TRUE(xml.open(QIODevice::ReadOnly));
        EXPECT_EQ(xml.readAll(), QByteArray("<mdfeProc>101</mdfeProc>"));

        // The cancellation asks, shows the dialog and sends the event; the list is read again.
        dialogs.ExpectMessage(QStringLiteral("Deseja realmente Cancelar esta(s) MDFe(s)?"), ui::mrYes);
        tela.tela->btnCancela->Click();
        EXPECT_EQ(justificativas.size(), 1);
        const auto eventos = sefaz.de("MDFeRecepcaoEvento");
        ASSERT_EQ(eventos.size(), 1);
        EXPECT_TRUE(eventos[0].documento.contains("<xJust>Viagem cancelada pelo cliente</xJust>"));
        EXPECT_TRUE(tela.tela->btnCancela->isEnabled()) << "the buttons come back";
        form.Close();
    });
    tela.gerenciarMDFe();
    EXPECT_TRUE(dialogs.Failures().isEmpty()) << dialogs.Failures().join(u'\n').toStdString();
    EXPECT_EQ(Coluna(101, "SITUACAO_MDFE || '/' || JUSTIFICATIVA_CANCELAMENTO"),
              QStringLiteral("C/Viagem cancelada pelo cliente"));
    EXPECT_EQ(Coluna(102, "SITUACAO_MDFE"), QStringLiteral("D"));
}

// A trip row reached in the trip grid shows the manifests that carry its CT-e; the key texts
// of the NF-e and DFe tabs offer the key copy.
TEST_F(TelaMDFeKitTest, TheTripGridsRowShowsItsManifestsAndTheKeyTextsOfferTheCopy)
{
    TF_eDoc_Nativo tela(nullptr, net::Transport{});
    ui::PageControl* paginas = tela.tela->PageControl1;
    paginas->setTabVisible(paginas->indexOf(tela.tela->TabSheetRomaneio), false);
    paginas->setTabVisible(paginas->indexOf(tela.tela->TabSheetMDFe), false);
    // CT-e 62 of the trip is carried by manifest 101.
    tela.Q_Viagem.Close();
    tela.Q_Viagem.SQL().SetText(QStringLiteral("SELECT 62 ID_CTE_VIAGEM FROM DUAL"));
    tela.Q_Viagem.Open();
    EXPECT_TRUE(paginas->isTabVisible(paginas->indexOf(tela.tela->TabSheetMDFe)));
    ASSERT_EQ(tela.Q_MDFe.RecordCount(), 1);
    EXPECT_EQ(tela.Q_MDFe.FieldByName(QStringLiteral("ID_MDFE")).AsInteger(), 101);

    for (QWidget* chave : {static_cast<QWidget*>(tela.tela->DBTextNFe7), static_cast<QWidget*>(tela.tela->DBTextDFe1)}) {
        EXPECT_EQ(chave->contextMenuPolicy(), Qt::ActionsContextMenu);
        EXPECT_TRUE(chave->actions().contains(tela.tela->CopiarChaveAcesso1));
    }
    EXPECT_EQ(tela.tela->CopiarChaveAcesso1->text(), QStringLiteral("Copiar Chave Acesso"));
}

} // namespace
} // namespace torka::edoc
