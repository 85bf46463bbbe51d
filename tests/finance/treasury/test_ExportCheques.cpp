// ex_impressao_cheque_morvial through the loaded libtorka.so, as the host calls it: without
// the flag the screen is shown and the call returns; with it the screen is modal and freed
// when it closes, unless the database clock is more than three hours away from the local
// one, when the warning is shown instead. Inside the modal screen the bank's own account is
// proposed with its next cheque number and the account's list is read; answering No to the
// print question numbers nothing.
#include "ChequesFixture.h"

#include "library/Exports.h"
#include "platform/db/EngineStatement.h"
#include "platform/db/dialect/OracleSession.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataControls.h"
#include "tests/library/ScreenExportFixture.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>

namespace torka::treasury::testing {
namespace {

class ExportCheques : public library::testing::ScreenExportFixture {
protected:
    void SetUp() override
    {
        session = db::createDatabase(dir.filePath(QStringLiteral("torka.db")), torka::test::sourcePath(QStringLiteral("db/schema")));
        db::runScript(*session, QString::fromUtf8(kCadastrosCheque));
        db::oracle::OracleDialect::stateOf(*session)->user = "JOAO";
        db::oracle::OracleDialect::stateOf(*session)->company = 1;
        CarregaBiblioteca("ex_impressao_cheque_morvial");
    }
    void TearDown() override
    {
        if (QWidget* w = screen())
            delete w;
        ScreenExportFixture::TearDown();
    }
    static QWidget* screen() { return janela(QStringLiteral("F_Impressao_Cheque_Morvial")); }
};

TEST_F(ExportCheques, WithoutTheFlagTheScreenStaysOpen)
{
    tela(nullptr, false);
    QWidget* w = screen();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Impressão dos Cheques"));
    EXPECT_TRUE(dialogs.modalForms.empty());
}

// The host's language reaches the screen's own texts (its .ui file's), not only Qt's buttons:
// English with LANGUAGE 3, Spanish with 2, and back to Portuguese without it.
TEST_F(ExportCheques, TheHostsLanguageTranslatesTheScreensTexts)
{
    struct Caso {
        const char* idioma;  // the handshake row's value; nullptr: no row
        const char* titulo;
        const char* banco;
        const char* executa;
        const char* dica;
    };
    const Caso casos[] = {
        {"3", "Cheque Printing", "Bank", "Runs the query", "Searches the bank (F3)"},
        {"2", "Impresión de los Cheques", "Banco", "Ejecuta la consulta", "Busca el banco (F3)"},
        {nullptr, "Impressão dos Cheques", "Banco", "Executa a consulta", "Pesquisa o banco (F3)"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.idioma ? c.idioma : "sem idioma");
        DescarregaBiblioteca();
        if (c.idioma)
            db::runScript(*session, QStringLiteral("insert into torka.torka_session (name, c_value, n_value) values ('*BDE*LANGUAGE', '%1', 1);")
                                        .arg(QString::fromLatin1(c.idioma)));
        CarregaBiblioteca("ex_impressao_cheque_morvial");
        ASSERT_FALSE(HasFatalFailure());
        tela(nullptr, false);
        QWidget* w = screen();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->windowTitle(), QString::fromUtf8(c.titulo));
        EXPECT_EQ(w->findChild<QLabel*>(QStringLiteral("Label1"))->text(), QString::fromUtf8(c.banco));
        auto* executa = w->findChild<ui::SpeedButton*>(QStringLiteral("b_executa"));
        EXPECT_EQ(executa->text(), QString::fromUtf8(c.executa));
        EXPECT_EQ(w->findChild<QWidget*>(QStringLiteral("b_conta"))->toolTip(), QString::fromUtf8(c.dica));
        const QString pasta = qEnvironmentVariable("TORKA_CAPTURA_TELAS");
        if (!pasta.isEmpty())
            w->grab().save(QDir(pasta).filePath(QStringLiteral("impressao_cheques_%1.png").arg(QString::fromLatin1(c.idioma ? c.idioma : "1"))));
        delete w;
    }
}

TEST_F(ExportCheques, WithTheFlagTheScreenIsModalReadsTheAccountAndIsFreed)
{
    int linhas = -1, inicial = -1;
    QString conta, nomeBanco;
    bool imprimeHabilitado = false;
    dialogs.onModal = [&](ui::Form& form) {
        auto* banco = form.findChild<ui::SpinEdit*>(QStringLiteral("AdrockSpinEdit1"));
        ASSERT_NE(banco, nullptr);
        banco->SetValue(1);
        banco->OnExit(banco);
        conta = form.findChild<ui::Edit*>(QStringLiteral("Edit4"))->Text();
        nomeBanco = form.findChild<ui::Edit*>(QStringLiteral("Edit2"))->Text();
        inicial = form.findChild<ui::SpinEdit*>(QStringLiteral("AdrockSpinEdit3"))->Value();
        auto* executa = form.findChild<ui::SpeedButton*>(QStringLiteral("b_executa"));
        executa->Click();
        linhas = form.findChild<ui::DBGrid*>(QStringLiteral("DBGrid1"))->Model()->rowCount();
        auto* imprime = form.findChild<ui::SpeedButton*>(QStringLiteral("B_Print"));
        imprimeHabilitado = imprime->isEnabled();
        form.resize(890, 560);
        QCoreApplication::processEvents();
        const QString pasta = qEnvironmentVariable("TORKA_CAPTURA_TELAS");
        if (!pasta.isEmpty())
            form.grab().save(QDir(pasta).filePath(QStringLiteral("impressao_cheques.png")));
        // The recording dialogs answer the print question with OK, not Yes: nothing is numbered.
        imprime->Click();
    };
    tela(nullptr, true);
    EXPECT_EQ(dialogs.modalForms, std::vector<QString>{QStringLiteral("F_Impressao_Cheque_Morvial")});
    EXPECT_EQ(nomeBanco, QStringLiteral("Banco do Brasil"));
    EXPECT_EQ(conta, QStringLiteral("BB Movimento"));
    EXPECT_EQ(inicial, 10);
    EXPECT_EQ(linhas, 5);
    EXPECT_TRUE(imprimeHabilitado);
    EXPECT_EQ(dialogs.messages, std::vector<QString>{QStringLiteral("Deseja imprimir o(s) cheque(s) ?")});
    EXPECT_EQ(screen(), nullptr);
    db::EngineStatement st(*session, "SELECT COUNT(*) FROM torka_fin__movimento_bancario WHERE documento = '-'");
    ASSERT_TRUE(st.step());
    EXPECT_EQ(st.integer(0), 6) << "nada foi numerado";
}

// The database clock moved four hours from the local one, either way.
TEST_F(ExportCheques, ADistantServerClockShowsTheWarningInstead)
{
    ConfereAvisoDoRelogio(QStringLiteral("F_Impressao_Cheque_Morvial"));
}

} // namespace
} // namespace torka::treasury::testing
