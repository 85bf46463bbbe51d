// A grid exported to a spreadsheet as the user does it: the save dialog, the XLSX file read
// back with a spreadsheet reader (visible columns only, cells typed), and the old ".xls" refused
// without a file.
#include "ReportsFixture.h"

#include "core/U_TORKA_Telas.h"
#include "core/reports/PlanilhaXlsx.h"
#include "platform/db/DataSource.h"
#include "platform/ui/CxGrid.h"

#include <QFileInfo>
#include <memory>

namespace torka::testing {
namespace {

class ExportaGradeTest : public ui::testing::ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        ASSERT_TRUE(pasta.isValid());
        reports::InstalaExportacaoDeGrades();
        FillTitulos(titulos, 3);
        grid = std::make_unique<ui::CxGrid>();
        view = grid->CreateTableView("cxGrid1DBTableView1");
        view->SetDataSource(&ds);
        view->CreateColumn("cxCodigo", "CODIGO", "Código");
        view->CreateColumn("cxNome", "NOME", "Nome");
        view->CreateColumn("cxValor", "VALOR", "Valor");
        view->CreateColumn("cxVencimento", "VENCIMENTO", "Vencimento");
    }
    void TearDown() override
    {
        DefineEscritorPlanilha({});
        grid.reset();
        ScreenTest::TearDown();
    }

    QTemporaryDir pasta;
    db::MemoryDataset titulos;
    db::DataSource ds{&titulos};
    std::unique_ptr<ui::CxGrid> grid;
    ui::CxGridDBTableView* view = nullptr;
};

TEST_F(ExportaGradeTest, VisibleColumnsGoToAnXlsxWithTypedCells)
{
    view->Columns(1)->SetVisible(false);
    const QString sem = pasta.filePath("titulos");  // typed without an extension
    dialogs.ExpectSaveFile(sem).ExpectMessage("Exportação do grid concluída.");
    ExportaGridExcel(view);
    const QString arquivo = sem + ".xlsx";
    ASSERT_TRUE(QFileInfo::exists(arquivo));
    const QStringList linhas = LeXlsx(arquivo).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(linhas.size(), 1 + 1 + 3) << LeXlsx(arquivo).toStdString();
    EXPECT_EQ(linhas[1], "str:Código\tstr:Valor\tstr:Vencimento");
    // Codes keep their leading zeros, amounts are numbers, due dates are dates.
    EXPECT_EQ(linhas[2], "str:00001\tfloat:1000.25\tdatetime:2027-01-01 00:00:00");
    EXPECT_EQ(linhas[4], "str:00003\tfloat:3000.75\tdatetime:2027-01-03 00:00:00");
}

TEST_F(ExportaGradeTest, TheOldFormatIsRefusedWithoutAFile)
{
    const QString xls = pasta.filePath("titulos.xls");
    dialogs.ExpectSaveFile(xls);
    try {
        ExportaGridExcel(view);
        ADD_FAILURE() << "the .xls export was not refused";
    } catch (const torka::Exception& e) {
        EXPECT_EQ(e.Message(), reports::MensagemPlanilhaXls());
    }
    EXPECT_FALSE(QFileInfo::exists(xls));
}

} // namespace
} // namespace torka::testing
