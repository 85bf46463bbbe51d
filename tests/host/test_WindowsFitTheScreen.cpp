// Every window the host's main window opens, on a 1366×768 screen: each menu entry is started
// as a clerk starts it, and the screen it shows (with the screens its lists open from their
// own buttons) must lie inside the screen's available area with every button of it, and no
// button may cover another control. Its own test entry runs it on an offscreen screen of that
// size (screen-1366x768.json); on any other screen it is skipped.
#include "MainWindowFixture.h"
#include "ScreenChecker.h"

#include "platform/db/EngineSession.h"
#include "platform/db/Schema.h"
#include "platform/db/dialect/OracleDialect.h"
#include "platform/ui/Form.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGuiApplication>
#include <QLineEdit>
#include <QHeaderView>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTableView>
#include <QScreen>

#include <map>

using namespace torka;
using namespace torka::host;

namespace {

using torka::host::testing::ScreenChecker;

class WindowsFitTheScreen : public torka::host::testing::MainWindowTest {};

TEST_F(WindowsFitTheScreen, EveryWindowOfTheMainWindowAndItsButtonsLieInsideTheScreen)
{
    const QSize size = QGuiApplication::primaryScreen()->geometry().size();
    if (size != QSize(1366, 768))
        GTEST_SKIP() << "the screen is " << size.width() << "×" << size.height() << ", not 1366×768";
    {
        auto dono = db::EngineSession::open(path);
        db::oracle::grantCompany(*dono, QStringLiteral("TORKA"), 1);
        db::runScript(*dono, QStringLiteral(
            "INSERT INTO TORKA_VEN.ENTIDADE (ID_ENTIDADE, NOME) VALUES (99001, 'PECUARISTA DO MENU');\n"
            "INSERT INTO TORKA_PEC.PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL, ID_ENTIDADE, DESCRICAO) VALUES (99101, 99001, 'FAZENDA UM')"));
    }
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&*window));
    ASSERT_TRUE(QGuiApplication::primaryScreen()->availableGeometry().contains(window->frameGeometry()));
    QStringList failures;
    QStringList opened;
    for (const QString& entry : window->EntryPaths()) {
        if (entry.startsWith(QStringLiteral("Sessão/")))
            continue;
        ScreenChecker checker(entry);
        {
            ui::DialogServiceScope scope(checker);
            Trigger(entry);
            QCoreApplication::processEvents();
        }
        TakeHandlerErrors();
        failures << checker.failures;
        for (const QString& name : checker.shown)
            opened << entry + QStringLiteral(" > ") + name;
        // A window shown without a modal loop is checked as it stands, then closed.
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top != &*window && top->isVisible() && !top->inherits("QMenu")) {
                opened << entry + QStringLiteral(" > ") + top->objectName();
                if (!top->screen()->availableGeometry().contains(top->frameGeometry()))
                    failures << entry + QStringLiteral(" > ") + top->objectName() + QStringLiteral(": outside the screen");
                top->close();
            }
    }
    std::cout << opened.join(u'\n').toStdString() << std::endl;
    EXPECT_TRUE(failures.isEmpty()) << failures.join(u'\n').toStdString();
    // Every entry of the Telas menu opened a screen.
    for (const QString& entry : window->EntryPaths().filter(QStringLiteral("Telas/")))
        EXPECT_FALSE(opened.filter(entry + QStringLiteral(" > ")).isEmpty()) << entry.toStdString();
}

} // namespace
