// The exception dialog: the translated message (an empty memo for a Null translation), the
// technical text on the clipboard, and the on-line accounting branch with its report screen and
// the clearing of this session's rows only (another user's session keeps its own).
#include "FormsFixture.h"

#include "core/forms/U_Erro.h"
#include "core/forms/U_ProcessarContabilizacaoInconsistencia.h"

#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QPrinter>
#include <QTest>

namespace torka::forms::testing {
namespace {

using db::oracle::PackageRegistry;
using db::oracle::SqlValue;

class ErroTest : public FormsTest {
protected:
    void SetUp() override {
        FormsTest::SetUp();
        ui::CreateForm(F_Erro);
    }
    void TearDown() override {
        ui::FreeAndNil(F_Erro);
        FormsTest::TearDown();
    }
    // Runs Translate, taking the error dialog's text as the user saw it.
    QString Mostrada(const QString& mensagem) {
        QString vista;
        dialogs.ExpectModal("F_Erro", [&](ui::Form& form) {
            vista = static_cast<TF_Erro&>(form).Memo1->Text();
            QTest::mouseClick(static_cast<TF_Erro&>(form).SpeedButton1, Qt::LeftButton);
        });
        F_Erro->Translate(nullptr, torka::Exception(mensagem));
        return vista;
    }
};

TEST_F(ErroTest, ShowsTheTranslationAndAnEmptyMemoForNone) {
    auto& registry = PackageRegistry::instance();
    registry.setAnswer("TORKA.PKG_ERRO.MENSAGEM_ERRO", SqlValue::of(std::string("Registro já existe.")));
    EXPECT_EQ(Mostrada("ORA-00001: unique constraint (TORKA.PK_TITULO) violated"), "Registro já existe.");
    EXPECT_EQ(F_Erro->sMensagemTecnica, "ORA-00001: unique constraint (TORKA.PK_TITULO) violated");
    // A Null translation leaves the memo empty; the dialog is still shown.
    registry.setAnswer("TORKA.PKG_ERRO.MENSAGEM_ERRO", SqlValue::null());
    EXPECT_EQ(Mostrada("Falha ao gravar"), "");
    EXPECT_EQ(F_Erro->sMensagemTecnica, "Falha ao gravar");
    // Small letters are no accounting failure.
    registry.setAnswer("TORKA.PKG_ERRO.MENSAGEM_ERRO", SqlValue::of(std::string("traduzida")));
    EXPECT_EQ(Mostrada("erro ctb_online no lançamento"), "traduzida");
}

TEST_F(ErroTest, TechnicalInformationGoesToTheClipboardUnderItsHeadings) {
    PackageRegistry::instance().setAnswer("TORKA.PKG_ERRO.MENSAGEM_ERRO", SqlValue::of(std::string("Título bloqueado.")));
    Mostrada("ORA-20001: TITULO BLOQUEADO");
    F_Erro->Copiarinformaestcnicas1->Click();
    EXPECT_EQ(QApplication::clipboard()->text(),
              "****** Mensagem Exibida ******\r\nTítulo bloqueado.\r\n\r\n****** Mensagem Técnica ******\r\n"
              "ORA-20001: TITULO BLOQUEADO");
}

TEST_F(ErroTest, AccountingFailureListsTheInconsistenciesThenClearsOnlyThisSessionsRows) {
    // MARIA, on another workstation, has an inconsistency of her own in the same table.
    auto maria = db::EngineSession::open(arquivo, {"USER NAME=MARIA", "PASSWORD=Outra2"});
    maria->execute("INSERT INTO TORKA_FIS.INCONSISTENCIA_CONTABILIZACAO VALUES "
                   "(1, DATE '2026-12-01', 'NF 12', 'NFE', '12', 'Centro de custo inativo')");
    Executa("INSERT INTO TORKA_FIS.INCONSISTENCIA_CONTABILIZACAO VALUES "
            "(1, DATE '2026-12-01', 'NF 10', 'NFE', '10', 'Conta contábil não informada')");
    Executa("INSERT INTO TORKA_FIS.INCONSISTENCIA_CONTABILIZACAO VALUES "
            "(1, DATE '2026-12-02', 'NF 11', 'NFE', '11', 'Histórico padrão ausente')");
    QString rodape;
    QStringList chaves;
    dialogs.ExpectModal("F_ProcessarContabilizacaoInconsistencia", [&](ui::Form& form) {
        auto& tela = static_cast<TF_ProcessarContabilizacaoInconsistencia&>(form);
        rodape = tela.cxGrid1DBTableView1->FooterText(0);  // reads every row
        // "&Imprime" of the screen's file stands after the base's "&Sair"; the grid fills the
        // rest under the tool bar.
        QStringList fila;
        for (QWidget* controle : tela.ToolBar1->Controls())
            if (controle->isVisibleTo(tela.ToolBar1)) fila << controle->objectName();
        EXPECT_EQ(fila, QStringList({"B_Sair", "B_Imprime"}));
        EXPECT_EQ(tela.B_Imprime->x(), tela.B_Sair->x() + tela.B_Sair->width());
        EXPECT_TRUE(tela.B_Imprime->isVisible());
        EXPECT_EQ(tela.B_Imprime->text(), "&Imprime");
        EXPECT_EQ(tela.cxGrid1->geometry().top(), tela.Panel_ToolBar->geometry().bottom() + 1);
        EXPECT_EQ(tela.cxGrid1->width(), tela.width());
        for (tela.Q_Inconsistencia.First(); !tela.Q_Inconsistencia.Eof(); tela.Q_Inconsistencia.Next())
            chaves << tela.Q_Inconsistencia.FieldByName("CHAVE").AsString();
        tela.Close();
    });
    F_Erro->Translate(nullptr, torka::Exception("ORA-20500: falha CTB_ONLINE ao contabilizar"));
    EXPECT_EQ(chaves, QStringList({"NF 10", "NF 11"}));
    EXPECT_EQ(rodape, "Total:2");
    EXPECT_EQ(PackageRegistry::instance().calls("TORKA_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA").size(), 1u);
    EXPECT_EQ(PackageRegistry::instance().calls("TORKA_FIS.PKG_INCONSISTENCIA_CONTABIL.ZERA_INCONSISTENCIA").size(), 1u);
    EXPECT_EQ(F_ProcessarContabilizacaoInconsistencia, nullptr);
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM TORKA_FIS.INCONSISTENCIA_CONTABILIZACAO").AsInteger(), 0);
    db::Database deMaria(QStringLiteral("DeMaria"));
    deMaria.SetHandle(maria);
    db::Query dela(QStringLiteral("DeMaria"));
    dela.SQL().SetText("SELECT CHAVE FROM TORKA_FIS.INCONSISTENCIA_CONTABILIZACAO");
    dela.Open();
    EXPECT_EQ(dela.RecordCount(), 1);
    EXPECT_EQ(dela.Fields(0).AsString(), "NF 12");
}

TEST_F(ErroTest, AccountingFailureWithNothingRecordedShowsNothingAndStillClears) {
    // No dialog is expected: the scripted dialogs fail the test on any.
    F_Erro->Translate(nullptr, torka::Exception("ORA-20500: CTB_ONLINE lote 7"));
    EXPECT_EQ(PackageRegistry::instance().calls("TORKA_FIS.PKG_INCONSISTENCIA_CONTABIL.ZERA_INCONSISTENCIA").size(), 1u);
    EXPECT_EQ(F_ProcessarContabilizacaoInconsistencia, nullptr);
}

TEST_F(ErroTest, AccountingFailureClearsEvenWhenRecordingFails) {
    Executa("INSERT INTO TORKA_FIS.INCONSISTENCIA_CONTABILIZACAO VALUES "
            "(1, DATE '2026-12-01', 'NF 10', 'NFE', '10', 'Conta contábil não informada')");
    PackageRegistry::instance().setError("TORKA_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA",
                                         "ORA-20001: falha ao gravar");
    EXPECT_THROW(F_Erro->Translate(nullptr, torka::Exception("CTB_ONLINE")), torka::Exception);
    EXPECT_EQ(PackageRegistry::instance().calls("TORKA_FIS.PKG_INCONSISTENCIA_CONTABIL.ZERA_INCONSISTENCIA").size(), 1u);
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM TORKA_FIS.INCONSISTENCIA_CONTABILIZACAO").AsInteger(), 0);
    EXPECT_EQ(F_ProcessarContabilizacaoInconsistencia, nullptr);
}

TEST_F(ErroTest, InconsistencyReportPrintsTheListedRowsStraightToThePrinter) {
    const QString longa = QStringLiteral("Conta contábil não informada para o lançamento ").repeated(8).trimmed();
    Executa("INSERT INTO TORKA_FIS.INCONSISTENCIA_CONTABILIZACAO VALUES "
            "(1, DATE '2026-12-02', 'NF 11', 'NFE', '11', 'Centro de custo inativo')");
    Executa(QStringLiteral("INSERT INTO TORKA_FIS.INCONSISTENCIA_CONTABILIZACAO VALUES "
                           "(1, DATE '2026-12-01', 'NF 10', 'NFE', '10', '%1')").arg(longa));
    ui::CreateForm(F_ProcessarContabilizacaoInconsistencia);
    auto* tela = F_ProcessarContabilizacaoInconsistencia;
    tela->Q_Inconsistencia.Open();
    const report::PreparedReport r = tela->Relatorio.Prepare();
    ASSERT_EQ(r.PageCount(), 1);
    auto textos = [&](const char* nome) {
        QStringList lista;
        for (const report::PreparedItem* item : r.ItemsNamed(0, QString::fromLatin1(nome))) lista << r.TextOf(*item);
        return lista;
    };
    EXPECT_EQ(textos("ppLabel1"), QStringList{"Relação Inconsistências Contabilização"});
    EXPECT_EQ(textos("pplbEmpresa"), QStringList{tela->sEmpresaContabil});
    EXPECT_EQ(textos("pplbPeriodo"), QStringList{tela->sPeriodoContabil});
    EXPECT_TRUE(tela->sPeriodoContabil.contains(" a "));
    // In the screen's order (date, then kind), the full error text: the grid shows only 250.
    EXPECT_EQ(textos("ppDBText3"), QStringList({"NF 10", "NF 11"}));
    EXPECT_EQ(textos("ppDBText2"), QStringList({"01/12/2026", "02/12/2026"}));
    EXPECT_EQ(textos("ppDBMemo1"), QStringList({longa, "Centro de custo inativo"}));
    EXPECT_GT(longa.size(), 250);
    EXPECT_EQ(textos("ppLabel10"), QStringList{"Torka - Sistemas Corporativos - RB"});
    EXPECT_EQ(textos("ppSystemVariable2"), QStringList{"1"});

    // Imprime goes to the printer through the print dialog, never to a preview.
    dialogs.ExpectPrint(false);
    QTest::mouseClick(tela->B_Imprime, Qt::LeftButton);
    QPrinter impressora(QPrinter::HighResolution);
    impressora.setOutputFormat(QPrinter::PdfFormat);
    const QString pdf = pasta.filePath("inconsistencias.pdf");
    impressora.setOutputFileName(pdf);
    tela->Impressao.Printer = &impressora;
    dialogs.ExpectPrint(true);
    QTest::mouseClick(tela->B_Imprime, Qt::LeftButton);
    EXPECT_GT(QFileInfo(pdf).size(), 0);
    EXPECT_EQ(tela->Impressao.Device, report::OutputDevice::Printer);
    ui::FreeAndNil(F_ProcessarContabilizacaoInconsistencia);
}

} // namespace
} // namespace torka::forms::testing
