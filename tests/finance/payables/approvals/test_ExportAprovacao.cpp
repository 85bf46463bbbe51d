// ex_aprovacaotitulopagar through the loaded libtorka.so, as the host calls it:
// without the flag the worklist is shown and the call returns; with it the screen
// is modal and freed when it closes, unless the database clock is more than three
// hours away from the local one, when the warning is shown instead.
#include "AprovacaoFixture.h"

#include "platform/ui/CxGrid.h"
#include "tests/library/ScreenExportFixture.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QWidget>

namespace torka::payables::testing {
namespace {

class ExportAprovacao : public library::testing::ScreenExportFixture {
protected:
    void SetUp() override
    {
        path = dir.filePath(QStringLiteral("torka.db"));
        session = ModeloAprovacao().openCopy(path);
        DefineValorAtualizado();
        db::oracle::OracleDialect::stateOf(*session)->user = "ALICE";
        CarregaBiblioteca("ex_aprovacaotitulopagar");
    }
    static QWidget* worklist() { return janela(QStringLiteral("F_AprovacaoTituloPagar")); }

    QString path;
};

TEST_F(ExportAprovacao, WithoutTheFlagTheScreenStaysOpen)
{
    tela(nullptr, false);
    QWidget* w = worklist();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Aprovação Financeiro"));
    EXPECT_TRUE(dialogs.modalForms.empty());
}

TEST_F(ExportAprovacao, WithTheFlagTheScreenIsModalAndFreed)
{
    QString titulo;
    dialogs.onModal = [&](ui::Form& form) { titulo = form.windowTitle(); };
    tela(nullptr, true);
    EXPECT_EQ(dialogs.modalForms, std::vector<QString>{QStringLiteral("F_AprovacaoTituloPagar")});
    EXPECT_EQ(titulo, QStringLiteral("Aprovação Financeiro"));
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(worklist(), nullptr);
}

// The database clock moved four hours from the local one, either way.
TEST_F(ExportAprovacao, ADistantServerClockShowsTheWarningInstead)
{
    ConfereAvisoDoRelogio(QStringLiteral("F_AprovacaoTituloPagar"));
}

// The demo database as the host opens it, its user TORKA an approver and the superior of
// the demo's creator and visa giver: the worklist opens on the visaed titles, the title
// of the closed January among them; TORKA_CAPTURA_TELAS names a folder for its picture.
TEST_F(ExportAprovacao, TheDemoDatabaseOpensOnTheVisaedTitles)
{
    DescarregaBiblioteca();
    session.reset();
    const QString demo = dir.filePath(QStringLiteral("demo.db"));
    session = db::createDatabase(demo, sourcePath("db/schema"));
    db::runSeedScripts(*session, sourcePath("db/demo"));
    CarregaBiblioteca("ex_aprovacaotitulopagar");
    ASSERT_FALSE(HasFatalFailure());

    QStringList linhas;
    dialogs.onModal = [&](ui::Form& form) {
        auto* view = form.findChild<ui::CxGridDBTableView*>(QStringLiteral("cxGridDBTableView1"));
        ASSERT_NE(view, nullptr);
        for (int r = 1; r <= view->Model()->rowCount(); ++r)
            linhas << view->RecordValue(r, QStringLiteral("TIPO")).AsString() + view->RecordValue(r, QStringLiteral("CHAVE")).AsString() +
                          QLatin1Char(':') + view->RecordValue(r, QStringLiteral("SITUACAO_FECHAMENTO")).AsString();
        form.resize(1280, 720);
        QCoreApplication::processEvents();
        const QString pasta = qEnvironmentVariable("TORKA_CAPTURA_TELAS");
        if (!pasta.isEmpty())
            form.grab().save(QDir(pasta).filePath(QStringLiteral("aprovacao_demo.png")));
    };
    tela(nullptr, true);
    EXPECT_EQ(linhas, (QStringList{QStringLiteral("T30008:S"), QStringLiteral("T30003:N"), QStringLiteral("T30004:N")}));
}

} // namespace
} // namespace torka::payables::testing
