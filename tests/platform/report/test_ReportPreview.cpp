// The engine's own preview window: opened maximised with the whole page in view, and the pages
// shown saved as a PDF through the save dialog.
#include "PdfTools.h"
#include "platform/report/DataPipeline.h"
#include "platform/report/Report.h"
#include "platform/report/ReportViewer.h"
#include "platform/ui/ScreenTest.h"

#include <QApplication>
#include <QPushButton>
#include <QScrollBar>

using namespace torka;
using namespace torka::report;
using namespace torka::testing;

namespace {

class ReportPreviewTest : public ui::testing::ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        rows.SetFields({QStringLiteral("N")});
        for (int i = 1; i <= 120; ++i)
            rows.AddRecord({Variant(i)});
        report.Data = &rows;
        report.Title = QStringLiteral("Listagem de teste");
        report.BeforePrint = [this](Report&, bool&) { ++runs; };
        Band* detail = report.AddBand(BandKind::Detail, QStringLiteral("Detalhe"), 10);
        detail->Add<DataText>(QStringLiteral("N"), 0, 0, 30, 6)->FieldName = QStringLiteral("N");
    }

    // Shows the preview and runs script inside it, on its viewer.
    void Run(const std::function<void(ui::Form&, ReportViewer&)>& script)
    {
        dialogs.ExpectModal(QStringLiteral("F_ReportPreview"), [script](ui::Form& form) {
            QApplication::processEvents();
            auto* viewer = form.findChild<ReportViewer*>(QStringLiteral("Viewer"));
            ASSERT_NE(viewer, nullptr);
            script(form, *viewer);
            form.Close();
        });
        ShowPreview(report);
    }

    static void Click(ui::Form& form, const char* button)
    {
        auto* b = form.findChild<QPushButton*>(QString::fromLatin1(button));
        ASSERT_NE(b, nullptr) << button;
        b->click();
        QApplication::processEvents();
    }

    Report report;
    RecordPipeline rows;
    int runs = 0;
    QTemporaryDir dir;
};

} // namespace

TEST_F(ReportPreviewTest, OpensMaximisedWithTheWholePageInView)
{
    Run([](ui::Form& form, ReportViewer& viewer) {
        EXPECT_TRUE(form.windowState() & Qt::WindowMaximized);
        EXPECT_EQ(viewer.Zoom(), ZoomSetting::WholePage);
        EXPECT_EQ(viewer.PageCount(), 5);
        // The page fits the window both ways: nothing to scroll.
        EXPECT_EQ(viewer.verticalScrollBar()->maximum(), 0);
        EXPECT_EQ(viewer.horizontalScrollBar()->maximum(), 0);
        Click(form, "B_Largura");
        EXPECT_EQ(viewer.Zoom(), ZoomSetting::PageWidth);
        EXPECT_GT(viewer.verticalScrollBar()->maximum(), 0);
        Click(form, "B_Inteira");
        EXPECT_EQ(viewer.verticalScrollBar()->maximum(), 0);
    });
}

TEST_F(ReportPreviewTest, SavesThePagesShownAsPdf)
{
    struct Case {
        const char* name;
        QString typed;
        QString written;
    };
    const Case cases[] = {
        {"a name without the extension gets it", dir.filePath(QStringLiteral("listagem")), dir.filePath(QStringLiteral("listagem.pdf"))},
        {"a name with it keeps it", dir.filePath(QStringLiteral("outra.PDF")), dir.filePath(QStringLiteral("outra.PDF"))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        runs = 0;
        Run([&](ui::Form& form, ReportViewer&) {
            dialogs.ExpectSaveFile(c.typed);
            Click(form, "B_Salva");
        });
        // The file holds the pages already shown: the report did not run again to save them.
        EXPECT_EQ(runs, 1);
        EXPECT_EQ(PdfPageCount(c.written), 5);
        EXPECT_TRUE(PdfText(c.written, 5).contains(QStringLiteral("120")));
    }
    const ui::DialogCall& asked = dialogs.Calls().back();
    EXPECT_EQ(asked.kind, ui::DialogKind::SaveFile);
    EXPECT_TRUE(asked.filter.contains(QStringLiteral("*.pdf")));
    EXPECT_EQ(asked.value, QStringLiteral("Listagem de teste.pdf"));
}

TEST_F(ReportPreviewTest, CancellingTheSaveDialogWritesNothing)
{
    Run([&](ui::Form& form, ReportViewer&) {
        dialogs.ExpectSaveFile(QString());
        Click(form, "B_Salva");
    });
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}
