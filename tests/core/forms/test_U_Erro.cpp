// The exception dialog: the translated message (the message itself without a translation), the
// technical text on the clipboard, and the on-line accounting branch with its report screen and
// the clearing of this user's rows.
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

TEST_F(ErroTest, ShowsTheTranslationOrTheMessageItself) {
    auto& registry = PackageRegistry::instance();
    registry.setAnswer("TORKA.PKG_ERRO.MENSAGEM_ERRO", SqlValue::of(std::string("Registro já existe.")));
    EXPECT_EQ(Mostrada("ORA-00001: unique constraint (TORKA.PK_TITULO) violated"), "Registro já existe.");
    EXPECT_EQ(F_Erro->sMensagemTecnica, "ORA-00001: unique constraint (TORKA.PK_TITULO) violated");
    // A Null translation shows the message, never an empty dialog.
    registry.setAnswer("TORKA.PKG_ERRO.MENSAGEM_ERRO", SqlValue::null());
    EXPECT_EQ(Mostrada("Falha ao gravar"), "Falha ao gravar");
    // Small letters are no accounting failure.
    EXPECT_EQ(Mostrada("erro ctb_online no lançamento"), "erro ctb_online no lançamento");
}

TEST_F(ErroTest, TechnicalInformationGoesToTheClipboardUnderItsHeadings) {
    PackageRegistry::instance().setAnswer("TORKA.PKG_ERRO.MENSAGEM_ERRO", SqlValue::of(std::string("Título bloqueado.")));
    Mostrada("ORA-20001: TITULO BLOQUEADO");
    F_Erro->Copiarinformaestcnicas1->Click();
    EXPECT_EQ(QApplication::clipboard()->text(),
              "****** Mensagem Exibida ******\r\nTítulo bloqueado.\r\n\r\n****** Mensagem Técnica ******\r\n"
              "ORA-20001: TITULO BLOQUEADO");
}

TEST_F(ErroTest, AccountingFailureListsTheInconsistenciesThenClearsOnlyThisUsersRows) {
    Executa("INSERT INTO TORKA_FIS.INCONSISTENCIA_CONTABILIZACAO VALUES "
            "(1, DATE '2026-12-01', 'NF 10', 'NFE', '10', 'Conta contábil não informada', 'JOAO')");
    Executa("INSERT INTO TORKA_FIS.INCONSISTENCIA_CONTABILIZACAO VALUES "
            "(1, DATE '2026-12-01', 'NF 11', 'NFE', '11', 'Centro de custo inativo', 'MARIA')");
    QString rodape;
    int linhas = 0;
    dialogs.ExpectModal("F_ProcessarContabilizacaoInconsistencia", [&](ui::Form& form) {
        auto& tela = static_cast<TF_ProcessarContabilizacaoInconsistencia&>(form);
        rodape = tela.cxGrid1DBTableView1->FooterText(0);  // reads every row
        linhas = tela.cxGrid1DBTableView1->model()->rowCount();
        tela.Close();
    });
    F_Erro->Translate(nullptr, torka::Exception("ORA-20500: falha CTB_ONLINE ao contabilizar"));
    EXPECT_EQ(linhas, 2);
    EXPECT_EQ(rodape, "Total:2");
    EXPECT_EQ(PackageRegistry::instance().calls("TORKA_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA").size(), 1u);
    EXPECT_EQ(PackageRegistry::instance().calls("TORKA_FIS.PKG_INCONSISTENCIA_CONTABIL.ZERA_INCONSISTENCIA").size(), 1u);
    EXPECT_EQ(F_ProcessarContabilizacaoInconsistencia, nullptr);
    EXPECT_EQ(ValorDono("SELECT COUNT(*) FROM TORKA_FIS.INCONSISTENCIA_CONTABILIZACAO").AsInteger(), 1);
    EXPECT_EQ(ValorDono("SELECT USUARIO FROM TORKA_FIS.INCONSISTENCIA_CONTABILIZACAO").AsString(), "MARIA");
}

TEST_F(ErroTest, AccountingFailureWithNothingRecordedStillTellsTheUser) {
    PackageRegistry::instance().setAnswer("TORKA.PKG_ERRO.MENSAGEM_ERRO", SqlValue::null());
    EXPECT_EQ(Mostrada("ORA-20500: CTB_ONLINE lote 7"), "ORA-20500: CTB_ONLINE lote 7");
    EXPECT_EQ(PackageRegistry::instance().calls("TORKA_FIS.PKG_INCONSISTENCIA_CONTABIL.ZERA_INCONSISTENCIA").size(), 1u);
}

TEST_F(ErroTest, InconsistencyReportPrintsTheListedRowsStraightToThePrinter) {
    const QString longa = QStringLiteral("Conta contábil não informada para o lançamento ").repeated(8).trimmed();
    Executa("INSERT INTO TORKA_FIS.INCONSISTENCIA_CONTABILIZACAO VALUES "
            "(1, DATE '2026-12-02', 'NF 11', 'NFE', '11', 'Centro de custo inativo', 'JOAO')");
    Executa(QStringLiteral("INSERT INTO TORKA_FIS.INCONSISTENCIA_CONTABILIZACAO VALUES "
                           "(1, DATE '2026-12-01', 'NF 10', 'NFE', '10', '%1', 'JOAO')").arg(longa));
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
