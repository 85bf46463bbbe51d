// The preview window: pages produced once per showing, navigation by buttons and keys, zoom.
#include "ReportsFixture.h"

#include "core/reports/U_Preview.h"
#include "platform/ui/NumEdit.h"
#include "platform/report/DataPipeline.h"
#include "platform/report/Report.h"
#include "platform/report/ReportViewer.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

using namespace torka;
using namespace torka::report;
using namespace torka::reports;

namespace {

class PreviewTest : public ui::testing::ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        rows.SetFields({QStringLiteral("N")});
        for (int i = 1; i <= 120; ++i)
            rows.AddRecord({Variant(i)});
        report.Data = &rows;
        report.Title = QStringLiteral("Teste");
        report.BeforePrint = [this](Report&, bool&) { ++generated; };
        Band* detail = report.AddBand(BandKind::Detail, QStringLiteral("Detalhe"), 10);
        detail->Add<DataText>(QStringLiteral("N"), 0, 0, 30, 6)->FieldName = QStringLiteral("N");
    }
    // Shows the preview and runs script inside it.
    void Run(std::function<void(TF_Preview&)> script)
    {
        dialogs.ExpectModal(QStringLiteral("F_Preview"), [script](ui::Form& form) {
            QApplication::processEvents();
            script(static_cast<TF_Preview&>(form));
            form.Close();
        });
        ui::CreateForm(F_Preview, nullptr);
        F_Preview->Execute(report);
        ui::FreeAndNil(F_Preview);
    }

    Report report;
    RecordPipeline rows;
    int generated = 0;
};

} // namespace

TEST_F(PreviewTest, PagesAreProducedOnceWhenThePageBoxFirstGetsTheFocus)
{
    Run([this](TF_Preview& f) {
        EXPECT_TRUE(f.Executed());
        EXPECT_EQ(generated, 1);
        EXPECT_EQ(f.ppViewer1->PageCount(), 5);  // 27 rows a page
        EXPECT_EQ(f.NumEdit1->text(), QStringLiteral("1"));
        EXPECT_EQ(f.L_Status->text(), QStringLiteral("Página 1 de 5"));
        EXPECT_EQ(f.AdrockComboBox1->currentText(), QStringLiteral("Largura da Página"));
        f.AdrockComboBox1->setFocus();
        f.NumEdit1->setFocus();
        QApplication::processEvents();
        f.NumEdit1Enter();
        EXPECT_EQ(generated, 1);
    });
    // A new showing produces them again.
    Run([this](TF_Preview& f) {
        EXPECT_TRUE(f.Executed());
        EXPECT_EQ(generated, 2);
    });
}

TEST_F(PreviewTest, ButtonsAndKeysNavigateThePages)
{
    Run([](TF_Preview& f) {
        ReportViewer& viewer = *f.ppViewer1;
        QScrollBar& bar = *viewer.verticalScrollBar();
        f.SpeedButton5->Click();
        EXPECT_EQ(viewer.AbsolutePageNo(), 2);
        EXPECT_EQ(f.NumEdit1->text(), QStringLiteral("2"));
        f.SpeedButton6->Click();
        EXPECT_EQ(viewer.AbsolutePageNo(), 5);
        f.SpeedButton4->Click();
        EXPECT_EQ(viewer.AbsolutePageNo(), 4);
        f.SpeedButton3->Click();
        EXPECT_EQ(viewer.AbsolutePageNo(), 1);

        f.NumEdit1->setText(QStringLiteral("3"));
        EXPECT_TRUE(f.NumEdit1KeyDown(Qt::Key_Return, Qt::NoModifier));
        EXPECT_EQ(viewer.AbsolutePageNo(), 3);

        EXPECT_TRUE(f.NumEdit1KeyDown(Qt::Key_End, Qt::ControlModifier));
        EXPECT_EQ(viewer.AbsolutePageNo(), 5);
        EXPECT_TRUE(f.NumEdit1KeyDown(Qt::Key_Home, Qt::ControlModifier));
        EXPECT_EQ(viewer.AbsolutePageNo(), 1);

        // At page width the page is taller than the window: End and Home scroll within it.
        ASSERT_GT(bar.maximum(), 0);
        f.NumEdit1KeyDown(Qt::Key_End, Qt::NoModifier);
        EXPECT_EQ(viewer.AbsolutePageNo(), 1);
        EXPECT_EQ(bar.value(), bar.maximum());
        // Page Down at the bottom turns to the next page, shown from its top.
        f.NumEdit1KeyDown(Qt::Key_PageDown, Qt::NoModifier);
        EXPECT_EQ(viewer.AbsolutePageNo(), 2);
        EXPECT_EQ(bar.value(), bar.minimum());
        // Page Down inside the page scrolls ten steps.
        f.NumEdit1KeyDown(Qt::Key_PageDown, Qt::NoModifier);
        EXPECT_EQ(viewer.AbsolutePageNo(), 2);
        EXPECT_EQ(bar.value(), std::min(bar.maximum(), 10 * bar.singleStep()));
        f.NumEdit1KeyDown(Qt::Key_Home, Qt::NoModifier);
        EXPECT_EQ(bar.value(), bar.minimum());
        // Page Up at the top turns to the previous page, shown from its bottom.
        f.NumEdit1KeyDown(Qt::Key_PageUp, Qt::NoModifier);
        EXPECT_EQ(viewer.AbsolutePageNo(), 1);
        EXPECT_EQ(bar.value(), bar.maximum());
        f.NumEdit1KeyDown(Qt::Key_Down, Qt::NoModifier);
        EXPECT_EQ(bar.value(), bar.maximum());
        f.NumEdit1KeyDown(Qt::Key_Up, Qt::NoModifier);
        EXPECT_EQ(bar.value(), bar.maximum() - bar.singleStep());
    });
}

TEST_F(PreviewTest, ZoomListSetsTheViewerAndGivesTheFocusBack)
{
    Run([](TF_Preview& f) {
        ReportViewer& viewer = *f.ppViewer1;
        struct Case {
            const char* text;
            ZoomSetting zoom;
            int percent;
        };
        const Case cases[] = {{"Página Inteira", ZoomSetting::WholePage, 0}, {"Tamanho Normal", ZoomSetting::Percentage, 100},
                              {"10%", ZoomSetting::Percentage, 10},          {"150%", ZoomSetting::Percentage, 150},
                              {"Largura da Página", ZoomSetting::PageWidth, 0}};
        for (const Case& c : cases) {
            SCOPED_TRACE(c.text);
            f.AdrockComboBox1->setFocus();
            f.AdrockComboBox1->setCurrentText(QString::fromUtf8(c.text));
            f.AdrockComboBox1Change();
            EXPECT_EQ(viewer.Zoom(), c.zoom);
            if (c.percent)
                EXPECT_EQ(viewer.ZoomPercentage(), c.percent);
            EXPECT_EQ(f.focusWidget(), f.NumEdit1);
        }
        f.AdrockComboBox1->setCurrentText(QStringLiteral("Página Inteira"));
        f.AdrockComboBox1Change();
        EXPECT_EQ(viewer.verticalScrollBar()->maximum(), 0);  // the whole page in the window
    });
}

// The zoom follows a change of the list's text, by mouse or keyboard; the showing selects page
// width without applying it, and the spare print and close handlers do what the buttons do.
TEST_F(PreviewTest, TheZoomFollowsAChangeOfTheListAndTheSpareHandlersPrintAndClose)
{
    Run([this](TF_Preview& f) {
        ReportViewer& viewer = *f.ppViewer1;
        EXPECT_EQ(viewer.Zoom(), ZoomSetting::PageWidth);
        auto* label = f.Component<QLabel>(QStringLiteral("Label1"));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), QStringLiteral("Label1"));
        EXPECT_FALSE(label->isVisible());  // no role: never over the page

        f.AdrockComboBox1->setFocus();
        QTest::keyClick(f.AdrockComboBox1, Qt::Key_Down);  // "Página Inteira"
        EXPECT_EQ(viewer.Zoom(), ZoomSetting::WholePage);
        EXPECT_EQ(f.focusWidget(), f.NumEdit1);
        f.AdrockComboBox1->setFocus();
        QTest::keyClick(f.AdrockComboBox1, Qt::Key_Down);  // "Tamanho Normal"
        EXPECT_EQ(viewer.Zoom(), ZoomSetting::Percentage);
        EXPECT_EQ(viewer.ZoomPercentage(), 100);

        // Shown again, the list is back at page width and the viewer keeps what it had.
        f.FormShow();
        EXPECT_EQ(f.AdrockComboBox1->currentText(), QStringLiteral("Largura da Página"));
        EXPECT_EQ(viewer.ZoomPercentage(), 100);

        dialogs.ExpectPrint(false);
        f.SpeedButton1Click();
        f.SpeedButton2Click();
        EXPECT_EQ(f.ModalResult(), ui::mrCancel);  // the modal window closes as with B_Sair
    });
}

TEST_F(PreviewTest, ReportErrorsReachTheErrorHandlerAndTheWindowStaysOpen)
{
    report.BeforePrint = [](Report&, bool&) { throw torka::Exception(QStringLiteral("falha do relatório")); };
    Run([](TF_Preview& f) {
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(f.ppViewer1->PageCount(), 0);
    });
    EXPECT_EQ(TakeHandlerErrors(), QStringList{QStringLiteral("falha do relatório")});
}

TEST_F(PreviewTest, PrintGoesThroughThePrintDialog)
{
    Run([this](TF_Preview& f) {
        dialogs.ExpectPrint(false);
        f.B_Imprime->Click();
    });
}

TEST_F(PreviewTest, PrintToAFileOfTheDialogWritesThePdfTheUserNamed)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("relatorio impresso.pdf"));
    const QString shots = qEnvironmentVariable("TORKA_SCREENSHOTS");
    Run([&](TF_Preview& f) {
        dialogs.ExpectPrintToFile(pdf);
        f.B_Imprime->Click();
        if (!shots.isEmpty()) {
            QDir().mkpath(shots);
            f.grab().save(QDir(shots).filePath(QStringLiteral("visualizacao-imprime.png")));
        }
    });
    if (!shots.isEmpty())
        QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("50"),
                                                      QStringLiteral("-singlefile"), pdf,
                                                      QDir(shots).filePath(QStringLiteral("visualizacao-pdf-impresso"))});
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(60000));
    const QString pages = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_TRUE(pages.contains(QStringLiteral("120"))) << pages.toStdString();  // the last row, on the last page
    EXPECT_EQ(pages.count(u'\f'), 5);
}

// Screens often set the screen device before previewing: "&Imprime" still prints, through the
// print dialog, and opens no second preview; the report keeps its device.
TEST_F(PreviewTest, AReportDrawnForTheScreenPrintsFromThePreview)
{
    report.DeviceType = OutputDevice::Screen;
    int previews = 0;
    const PreviewHandler anterior = SetPreviewHandler([&previews](Report&) { ++previews; });
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("tela.pdf"));
    Run([&](TF_Preview& f) {
        dialogs.ExpectPrintToFile(pdf);
        f.B_Imprime->Click();
    });
    SetPreviewHandler(anterior);
    EXPECT_EQ(previews, 0);
    EXPECT_EQ(report.DeviceType, OutputDevice::Screen);
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(60000));
    EXPECT_TRUE(QString::fromUtf8(text.readAllStandardOutput()).contains(QStringLiteral("120")));
}

TEST_F(PreviewTest, ToolBarHoldsThePagingAndZoomPanelsOfTheComponentTable)
{
    const QString shots = qEnvironmentVariable("TORKA_SCREENSHOTS");
    Run([&](TF_Preview& f) {
        // The page box is the numeric edit: whole pages, centred, the page shown.
        auto* pageBox = f.Component<ui::NumEdit>(QStringLiteral("NumEdit1"));
        ASSERT_NE(pageBox, nullptr);
        EXPECT_EQ(pageBox->Decimals(), 0);
        EXPECT_EQ(pageBox->Value(), 1);
        EXPECT_EQ(pageBox->size(), QSize(34, 24));
        f.SpeedButton6->Click();
        EXPECT_EQ(pageBox->Value(), 5);

        struct Place {
            const char* name;
            const char* parent;
        };
        const Place places[] = {{"ToolBar1", "F_Preview"}, {"B_Sair", "ToolBar1"},     {"B_Imprime", "ToolBar1"},
                                {"ToolButton7", "ToolBar1"}, {"Panel4", "ToolBar1"},   {"Panel2", "Panel4"},
                                {"Label2", "Panel2"},      {"SpeedButton3", "Panel2"}, {"NumEdit1", "Panel2"},
                                {"SpeedButton6", "Panel2"}, {"Panel3", "Panel4"},      {"Label3", "Panel3"},
                                {"AdrockComboBox1", "Panel3"}, {"Panel1", "F_Preview"}, {"L_Status", "Panel1"}};
        for (const Place& p : places) {
            SCOPED_TRACE(p.name);
            auto* widget = f.Component<QWidget>(QString::fromUtf8(p.name));
            ASSERT_NE(widget, nullptr);
            EXPECT_TRUE(widget->isVisible());
            QWidget* parent = widget->parentWidget();
            EXPECT_EQ(parent->objectName(), QString::fromUtf8(p.parent));
        }
        EXPECT_EQ(f.Label2->text(), QStringLiteral("Paginação"));
        EXPECT_EQ(f.Label3->text(), QStringLiteral("Zoom"));
        EXPECT_EQ(f.ToolBar1->height(), 55);
        EXPECT_EQ(f.B_Sair->size(), QSize(65, 50));
        EXPECT_EQ(f.Panel2->width(), 155);
        EXPECT_GE(f.Panel3->width(), 138);
        EXPECT_EQ(f.Panel1->height(), 15);
        EXPECT_EQ(f.SpeedButton3->size(), QSize(25, 25));
        // The tool bar over the viewer over the status line.
        EXPECT_LE(f.ToolBar1->geometry().bottom(), f.ppViewer1->geometry().top());
        EXPECT_LE(f.ppViewer1->geometry().bottom(), f.Panel1->geometry().top());
        // "Largura da Página" fits the closed box and its open list.
        QComboBox& zoom = *f.AdrockComboBox1;
        EXPECT_GE(zoom.width(), 124);
        EXPECT_GE(zoom.width(), zoom.sizeHint().width());
        const int longest = zoom.fontMetrics().horizontalAdvance(QStringLiteral("Largura da Página"));
        EXPECT_GE(zoom.view()->minimumWidth(), longest);
        if (!shots.isEmpty()) {
            QDir().mkpath(shots);
            f.grab().save(QDir(shots).filePath(QStringLiteral("F_Preview.png")));
        }
    });
}
