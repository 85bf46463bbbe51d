// The exception dialog: the translated message (the message itself without a translation), the
// technical text on the clipboard, and the on-line accounting branch with its report screen and
// the clearing of this user's rows.
#include "FormsFixture.h"

#include "core/forms/U_Erro.h"
#include "core/forms/U_ProcessarContabilizacaoInconsistencia.h"

#include <QApplication>
#include <QClipboard>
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

} // namespace
} // namespace torka::forms::testing
