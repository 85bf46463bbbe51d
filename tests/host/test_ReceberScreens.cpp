// The receivable screens a clerk opens from the host's "Telas" menu, on the demo database
// and the loaded libtorka.so: the receivable list finds the open titles and shows one in its
// editor, the manual receipt settles a title typed by its key in cash, and the collection
// instructions list the open titles.
#include "MainWindowFixture.h"

#include "platform/db/EngineSession.h"
#include "tools/DemoUsers.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

using namespace torka;
using namespace torka::host;

namespace {

class ReceberScreens : public torka::host::testing::MainWindowTest {
protected:
    // The clerk logged in as the demo's TORKA, who created the demo's titles and may see
    // its companies.
    void SetUp() override
    {
        MainWindowTest::SetUp();
        demo::createDemoUsers(*db::EngineSession::open(path));
        window.reset();
        context.reset();
        library.reset();
        session.reset();
        session.emplace(path, HostLogin{QStringLiteral("TORKA"), QStringLiteral("torka"), 1, 1});
        library.emplace(QStringLiteral(TORKA_LIBRARY_PATH));
        session->writeHandshake();
        library->dbSync(session->handle());
        context.emplace(HostContext{*session, *library, out, {}});
        window.emplace(*context);
    }
    QString Value(const QString& sql) { return session->value(sql).AsString(); }
    // Types a value into an edit and leaves it, as the clerk does.
    static void Types(QLineEdit& edit, const QString& text, int leavingKey = Qt::Key_Tab)
    {
        edit.setFocus();
        edit.selectAll();
        QTest::keyClicks(&edit, text);
        QTest::keyClick(&edit, static_cast<Qt::Key>(leavingKey));
    }
};

TEST_F(ReceberScreens, TheListFindsTheOpenTitlesAndShowsOneInItsEditor)
{
    QString numero;
    dialogs.ExpectModal(QStringLiteral("F_Titulo_Receber_Novo"), [&](ui::Form& lista) {
        EXPECT_EQ(lista.windowTitle(), QStringLiteral("Títulos a Receber"));
        QTest::mouseClick(&Child<QAbstractButton>(lista, "B_Pesquisa"), Qt::LeftButton);
        auto& grid = Child<QTableView>(lista, "view_TituloReceber");
        const int row = RowWith(grid, QStringLiteral("AV-2001"));
        ASSERT_GE(row, 0);
        EXPECT_LT(RowWith(grid, QStringLiteral("2008/1")), 0);  // settled: not among the open ones
        grid.setCurrentIndex(grid.model()->index(row, 0));
        dialogs.ExpectModal(QStringLiteral("F_Titulo_Receber_Novo_Detalhe"), [&](ui::Form& editor) {
            numero = Child<QLineEdit>(editor, "DBEdit1").text();
            Child<QAbstractButton>(editor, "B_Sair").click();
        });
        QTest::mouseClick(&Child<QAbstractButton>(lista, "B_Altera"), Qt::LeftButton);
        lista.Close();
    });
    Trigger(QStringLiteral("Telas/Títulos a Receber..."));
    EXPECT_TRUE(TakeHandlerErrors().isEmpty());
    EXPECT_EQ(numero, QStringLiteral("AV-2001"));
}

TEST_F(ReceberScreens, TheManualReceiptSettlesATitleTypedByItsKey)
{
    dialogs.ExpectModal(QStringLiteral("F_Recebimento_Titulo"), [&](ui::Form& tela) {
        EXPECT_EQ(tela.windowTitle(), QStringLiteral("Liquidação de Títulos"));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&tela));
        Types(Child<QLineEdit>(tela, "Edit1"), QStringLiteral("2001"));
        auto& titulos = Child<QTableView>(tela, "DBGrid3");
        ASSERT_EQ(titulos.model()->rowCount(), 1);
        Types(Child<QLineEdit>(tela, "Edit3"), QStringLiteral("103"));
        auto& baixar = Child<QAbstractButton>(tela, "b_baixar");
        ASSERT_TRUE(baixar.isEnabled());
        dialogs.ExpectModal(QStringLiteral("F_Recebimento_Titulo_Banco_Detalhe"), [&](ui::Form& editor) {
            QTest::mouseClick(&Child<QAbstractButton>(editor, "B_OK"), Qt::LeftButton);
        });
        QTest::mouseClick(&baixar, Qt::LeftButton);
        EXPECT_EQ(titulos.model()->rowCount(), 0);  // settled, it leaves the list
        tela.Close();
    });
    Trigger(QStringLiteral("Telas/Liquidação de Títulos..."));
    EXPECT_TRUE(TakeHandlerErrors().isEmpty());
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) || ' ' || SUM(VALOR_LIQUIDO) FROM TORKA_FIN.RECEBIMENTO_FATURA "
                                   "WHERE SEQUENCIAL_TITULO_RECEBER = 2001 AND CODIGO_TIPO_BAIXA = 103")),
              QStringLiteral("1 3500"));
    EXPECT_FALSE(Value(QStringLiteral("SELECT DATA_BAIXA FROM TORKA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 2001"))
                     .isEmpty());
}

TEST_F(ReceberScreens, TheInstructionsListTheOpenTitles)
{
    int titulos = 0;
    dialogs.ExpectModal(QStringLiteral("F_Instrucao_Titulo"), [&](ui::Form& tela) {
        EXPECT_EQ(tela.windowTitle(), QStringLiteral("Instruções"));
        auto& grid = Child<QTableView>(tela, "DBGrid1");
        titulos = grid.model()->rowCount();
        EXPECT_GE(RowWith(grid, QStringLiteral("AV-2001")), 0);
        EXPECT_LT(RowWith(grid, QStringLiteral("2008/1")), 0);
        tela.Close();
    });
    Trigger(QStringLiteral("Telas/Instruções de Cobrança..."));
    EXPECT_TRUE(TakeHandlerErrors().isEmpty());
    EXPECT_GT(titulos, 0);
}

} // namespace
