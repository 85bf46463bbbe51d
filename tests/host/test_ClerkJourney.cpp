// A clerk's walk through the screens the main window opens, on the demo database: the payable
// editor on its invoice tab, the purchase invoices with the editor and the e-document manager
// of an invoice, the entity editor, a message, and the approval worklist in English. Each screen
// met is checked as the window test checks it (inside the screen, no button over a control,
// grid heads captions) and pictured in $TORKA_SCREENSHOTS when that names a folder. It runs on
// the 1366×768 screen of the window test's entry; on any other screen it is skipped.
#include "MainWindowFixture.h"
#include "ScreenChecker.h"

#include "platform/db/EngineSession.h"
#include "platform/db/dialect/OracleDialect.h"
#include "platform/system/SeloSegredo.h"
#include "platform/ui/Containers.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/LanguageDispatcher.h"
#include "platform/values/DateTime.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QMessageBox>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>

using namespace torka;
using namespace torka::host;
using torka::host::testing::ScreenChecker;

namespace {

class ClerkJourney : public torka::host::testing::MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // The walk checks the windows on the screen the window test is run on.
        if (const QSize size = QGuiApplication::primaryScreen()->geometry().size(); size != QSize(1366, 768))
            GTEST_SKIP() << "the screen is " << size.width() << "×" << size.height() << ", not 1366×768";
        auto dono = db::EngineSession::open(path);
        db::oracle::grantCompany(*dono, QStringLiteral("TORKA"), 1);
        dono->execute(QStringLiteral("UPDATE TORKA_NFE.PARAMETROS SET EDOC_SENHA = '%1' WHERE CODIGO_EMPRESA = 1")
                          .arg(system::SelaSegredo(QStringLiteral("demo-s3nha"), QStringLiteral("EDOC_SENHA"))));
    }
    // Starts the entry with the checker answering; its findings fail the test.
    void Walk(ScreenChecker& checker, const QString& entry)
    {
        {
            ui::DialogServiceScope scope(checker);
            Trigger(entry);
            QCoreApplication::processEvents();
        }
        EXPECT_TRUE(checker.failures.isEmpty()) << checker.failures.join(u'\n').toStdString();
        TakeHandlerErrors();
    }
    // Makes the grid's row that shows text the current one; false when none does.
    static bool Select(QTableView& grid, const QString& text)
    {
        QAbstractItemModel* m = grid.model();
        while (m->canFetchMore({}))
            m->fetchMore({});
        for (int r = 0; r < m->rowCount(); ++r)
            for (int c = 0; c < m->columnCount(); ++c)
                if (m->index(r, c).data().toString().trimmed() == text) {
                    grid.setCurrentIndex(m->index(r, c));
                    return true;
                }
        return false;
    }
    static void ShowTab(QWidget& form, const char* page)
    {
        for (auto* tabs : form.findChildren<QTabWidget*>())
            for (int i = 0; i < tabs->count(); ++i)
                if (tabs->widget(i)->objectName() == QLatin1String(page))
                    tabs->setCurrentIndex(i);
        QCoreApplication::processEvents();
    }
};

// The payable title of invoice 87002 opens on its invoice tab.
TEST_F(ClerkJourney, ThePayableEditorOnItsInvoiceTab)
{
    ScreenChecker checker(QStringLiteral("Telas/Títulos a Pagar..."));
    checker.picturePrefix = QStringLiteral("jornada-");
    checker.scripts[QStringLiteral("F_Titulo_Pagar")] = [](ui::Form& lista) {
        auto& grade = Child<QTableView>(lista, "DBGrid1");
        ASSERT_TRUE(Select(grade, QStringLiteral("30008")) || Select(grade, QStringLiteral("87002-3")));
        Child<QAbstractButton>(lista, "B_Altera").click();
    };
    checker.scripts[QStringLiteral("F_Titulo_Pagar_Detalhe")] = [](ui::Form& editor) {
        ShowTab(editor, "TabSheet6");
        if (const QString folder = qEnvironmentVariable("TORKA_SCREENSHOTS"); !folder.isEmpty())
            editor.grab().save(QDir(folder).filePath(QStringLiteral("jornada-titulo-pagar-aba-nota.png")));
    };
    Walk(checker, QStringLiteral("Telas/Títulos a Pagar..."));
    EXPECT_TRUE(checker.shown.contains(QStringLiteral("F_Titulo_Pagar_Detalhe"))) << checker.shown.join(u' ').toStdString();
}

// The purchase invoices of 2026: the editor of the NF-e 55401 and its e-document manager.
TEST_F(ClerkJourney, ThePurchaseInvoiceEditorAndTheEdocManager)
{
    ScreenChecker checker(QStringLiteral("Telas/Notas de Entrada..."));
    checker.picturePrefix = QStringLiteral("jornada-");
    checker.scripts[QStringLiteral("F_NotasEntrada")] = [](ui::Form& lista) {
        Child<ui::DateEdit>(lista, "dtInicial").SetDate(Variant(DateTime::fromQDate(QDate(2026, 1, 1))));
        Child<ui::DateEdit>(lista, "dtFinal").SetDate(Variant(DateTime::fromQDate(QDate(2026, 12, 31))));
        Child<QAbstractButton>(lista, "b_executa").click();
        auto& grade = Child<QTableView>(lista, "gridNotas");
        ASSERT_TRUE(Select(grade, QStringLiteral("55401")));
        if (const QString folder = qEnvironmentVariable("TORKA_SCREENSHOTS"); !folder.isEmpty())
            lista.grab().save(QDir(folder).filePath(QStringLiteral("jornada-notas-entrada-2026.png")));
        Child<QAbstractButton>(lista, "B_eDoc").click();
        Child<QAbstractButton>(lista, "B_Altera").click();
    };
    Walk(checker, QStringLiteral("Telas/Notas de Entrada..."));
    EXPECT_TRUE(checker.shown.contains(QStringLiteral("F_eDoc"))) << checker.shown.join(u' ').toStdString();
    EXPECT_TRUE(checker.shown.contains(QStringLiteral("F_NotasEntradaDetalhe"))) << checker.shown.join(u' ').toStdString();
}

// The entity list and the editor of its first entity.
TEST_F(ClerkJourney, TheEntityEditor)
{
    ScreenChecker checker(QStringLiteral("Telas/Entidades..."));
    checker.picturePrefix = QStringLiteral("jornada-");
    checker.scripts[QStringLiteral("F_Entidade2")] = [](ui::Form& lista) {
        auto& grade = Child<QTableView>(lista, "ListaEntidades");
        ASSERT_TRUE(Select(grade, QStringLiteral("700")));
        Child<QAbstractButton>(lista, "B_Altera").click();
    };
    Walk(checker, QStringLiteral("Telas/Entidades..."));
    EXPECT_TRUE(checker.shown.contains(QStringLiteral("F_Entidade2_Detalhe"))) << checker.shown.join(u' ').toStdString();
}

// A message as the clerk sees it: on the main window, inside the screen, with its title bar.
TEST_F(ClerkJourney, AMessageOpensOnItsWindow)
{
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&*window));
    QApplication::setActiveWindow(&*window);
    ui::DialogService* scripted = ui::SetDialogService(nullptr);
    QRect caixa;
    QWidget* dono = nullptr;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        caixa = box->frameGeometry();
        dono = box->parentWidget();
        if (const QString folder = qEnvironmentVariable("TORKA_SCREENSHOTS"); !folder.isEmpty())
            box->grab().save(QDir(folder).filePath(QStringLiteral("jornada-mensagem.png")));
        box->buttons().front()->click();
    });
    ui::MessageDlg(QStringLiteral("'31/02/2027' não é uma data válida"), ui::MsgDlgType::Error, ui::mbOK);
    ui::SetDialogService(scripted);
    EXPECT_EQ(dono, &*window);
    EXPECT_TRUE(window->screen()->availableGeometry().contains(caixa));
    EXPECT_TRUE(window->frameGeometry().contains(caixa.center()));
}

class ClerkJourneyInEnglish : public ClerkJourney {
protected:
    ClerkJourneyInEnglish() { login.language = 3; }
    void TearDown() override
    {
        ClerkJourney::TearDown();
        ui::LanguageDispatcher::Instance().SetActiveLanguage(ui::LanguageDispatcher::Portuguese);
    }
};

// Under --language 3 the worklist reads English, its tool bar too.
TEST_F(ClerkJourneyInEnglish, TheApprovalWorklist)
{
    ScreenChecker checker(QStringLiteral("Telas/Aprovação Financeiro..."));
    checker.picturePrefix = QStringLiteral("jornada-ingles-");
    QStringList botoes, cabecas;
    checker.scripts[QStringLiteral("F_AprovacaoTituloPagar")] = [&botoes, &cabecas](ui::Form& worklist) {
        for (const QAbstractButton* b : worklist.findChildren<QAbstractButton*>())
            if (b->isVisibleTo(&worklist) && !b->text().isEmpty())
                botoes << b->text().remove(u'&');
        if (const auto* grade = worklist.findChild<QTableView*>(QStringLiteral("cxGridDBTableView1")))
            for (int i = 0; i < grade->model()->columnCount(); ++i)
                if (!grade->isColumnHidden(i))
                    cabecas << grade->model()->headerData(i, Qt::Horizontal, Qt::DisplayRole).toString();
    };
    Walk(checker, QStringLiteral("Telas/Aprovação Financeiro..."));
    EXPECT_TRUE(checker.shown.contains(QStringLiteral("F_AprovacaoTituloPagar")));
    for (const char* portugues : {"Aprovar", "Reprovar", "Detalhes", "Sair", "Atualizar"})
        EXPECT_FALSE(botoes.contains(QString::fromUtf8(portugues))) << portugues << ": " << botoes.join(u'|').toStdString();
    // Its grid's heads too.
    EXPECT_TRUE(cabecas.contains(QStringLiteral("Due Date"))) << cabecas.join(u'|').toStdString();
    for (const char* portugues : {"Espécie", "Descrição", "Emissão", "Vencimento", "Valor", "Atualizado", "Criação"})
        EXPECT_FALSE(cabecas.contains(QString::fromUtf8(portugues))) << portugues << ": " << cabecas.join(u'|').toStdString();
}

} // namespace
