// The data grid and the grid pack's views over one table model: rows read as they are shown,
// the current record and the current row following each other, columns by name, the title
// click, multi-select, cell drawing, the check-box column, sort order and footer summaries.
#include "CliqueMarca.h"
#include "ScreenTest.h"
#include "TestData.h"

#include "platform/ui/Controls.h"
#include "platform/ui/CxGrid.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/EnterKey.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>
#include <functional>

namespace torka::ui::testing {
namespace {

class TF_Lista : public Form {
    Q_OBJECT
public:
    TF_Lista(QWidget* owner, db::Dataset* dataset) : Form(owner), DS_Lista(dataset) {
        setObjectName("F_Lista");
        resize(640, 400);
        auto* layout = new QVBoxLayout(this);
        G_Lista = Add<DBGrid>("G_Lista", this);
        cxGrid1 = Add<CxGrid>("cxGrid1", this);
        layout->addWidget(G_Lista);
        layout->addWidget(cxGrid1);
        G_Lista->SetDataSource(&DS_Lista);
    }
    db::DataSource DS_Lista;
    DBGrid* G_Lista;
    CxGrid* cxGrid1;
};
TF_Lista* F_Lista = nullptr;

class GridsTest : public ScreenTest {
protected:
    void Open(db::Dataset& dataset) {
        dataset.Open();
        CreateForm(F_Lista, nullptr, &dataset);
        F_Lista->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(F_Lista));
        Application::Instance().ProcessMessages();
    }
    QRect Cell(QTableView* grid, int row, int column) { return grid->visualRect(grid->model()->index(row, column)); }
};

TEST_F(GridsTest, AHundredThousandRowsShowAtOnceReadingOnlyWhatIsShown) {
    GeneratedRows rows(100000);
    Open(rows);
    DBGrid* grid = F_Lista->G_Lista;
    grid->viewport()->repaint();
    EXPECT_EQ(grid->model()->index(0, 1).data().toString(), "CLIENTE 1");
    EXPECT_LE(rows.Reads, 1000) << "the grid read ahead of what it shows";
    // Scrolling down reads the next batches only.
    grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->maximum());
    Application::Instance().ProcessMessages();
    EXPECT_GT(rows.Reads, 200);
    EXPECT_LE(rows.Reads, 2000);
    // The last record: the grid follows the dataset there.
    rows.Last();
    Application::Instance().ProcessMessages();
    EXPECT_EQ(rows.Reads, 100000);
    EXPECT_EQ(grid->currentIndex().row(), 99999);
    EXPECT_EQ(grid->model()->index(99999, 0).data().toString(), "100000");
}

// A jump to the end reads the rest at once and shows the last page; the current record
// stays where it was, except for Ctrl+End, which moves it to the last row.
TEST_F(GridsTest, AJumpToTheEndShowsTheLastRowsAtOnce) {
    const struct {
        const char* how;
        std::function<void(DBGrid*)> jump;
        int currentRow;
    } cases[] = {
        {"the bar's End", [](DBGrid* g) { g->verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMaximum); }, 0},
        {"the thumb let go at the bottom",
         [](DBGrid* g) {
             QScrollBar* bar = g->verticalScrollBar();
             bar->setSliderDown(true);
             bar->setSliderPosition(bar->maximum());  // what a drag does; the view reads a batch here
             Application::Instance().ProcessMessages();
             bar->setSliderDown(false);
         },
         0},
        {"Ctrl+End", [](DBGrid* g) { QTest::keyClick(g, Qt::Key_End, Qt::ControlModifier); }, 49999},
    };
    for (const auto& c : cases) {
        GeneratedRows rows(50000);
        Open(rows);
        DBGrid* grid = F_Lista->G_Lista;
        grid->setFocus();
        ASSERT_LE(rows.Reads, 1000);
        c.jump(grid);
        Application::Instance().ProcessMessages();
        grid->viewport()->repaint();
        EXPECT_EQ(rows.Reads, 50000) << c.how;
        EXPECT_EQ(grid->model()->rowCount(), 50000) << c.how;
        QScrollBar* bar = grid->verticalScrollBar();
        EXPECT_EQ(bar->value(), bar->maximum()) << c.how;
        EXPECT_TRUE(grid->viewport()->rect().intersects(grid->visualRect(grid->model()->index(49999, 0)))) << c.how;
        EXPECT_EQ(grid->currentIndex().row(), c.currentRow) << c.how;
        EXPECT_EQ(rows.RecNo(), c.currentRow + 1) << c.how;
        FreeAndNil(F_Lista);
    }
    // The thumb dragged to the bottom and back up before it is let go seeks nothing.
    GeneratedRows rows(50000);
    Open(rows);
    QScrollBar* bar = F_Lista->G_Lista->verticalScrollBar();
    bar->setSliderDown(true);
    bar->setSliderPosition(bar->maximum());
    Application::Instance().ProcessMessages();
    bar->setSliderPosition(0);
    bar->setSliderDown(false);
    Application::Instance().ProcessMessages();
    EXPECT_LE(rows.Reads, 2000);
}

TEST_F(GridsTest, CurrentRecordAndCurrentRowFollowEachOther) {
    db::MemoryDataset clientes;
    FillClientes(clientes);
    Open(clientes);
    DBGrid* grid = F_Lista->G_Lista;
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, Cell(grid, 2, 1).center());
    EXPECT_EQ(clientes.RecNo(), 3);
    EXPECT_EQ(grid->SelectedField()->FieldName(), "NOME");
    clientes.First();
    EXPECT_EQ(grid->currentIndex().row(), 0);
    EXPECT_EQ(grid->currentIndex().column(), 1);
    // Edited in the grid, the row shows the value being typed; posting keeps it.
    clientes.Edit();
    clientes.FieldByName("NOME").SetAsString("ANITA");
    EXPECT_EQ(grid->model()->index(0, 1).data().toString(), "ANITA");
    clientes.Post();
    EXPECT_EQ(grid->model()->index(0, 1).data().toString(), "ANITA");
    // An inserted record is the extra last row until posted.
    clientes.Append();
    EXPECT_EQ(grid->model()->rowCount(), 4);
    clientes.Cancel();
    EXPECT_EQ(grid->model()->rowCount(), 3);
}

TEST_F(GridsTest, APostedRecordStaysTheCurrentOneWhereTheDatasetPutIt) {
    db::MemoryDataset clientes;
    FillClientes(clientes);
    Open(clientes);
    DBGrid* grid = F_Lista->G_Lista;
    // Inserted before the first record and posted: the dataset puts it there and stays on it;
    // the grid shows it in that row, not the record its current cell moved to.
    clientes.First();
    clientes.Insert();
    clientes.FieldByName("CODIGO").SetAsInteger(99);
    clientes.FieldByName("NOME").SetAsString("NOVA");
    clientes.Post();
    EXPECT_EQ(clientes.FieldByName("CODIGO").AsInteger(), 99);
    EXPECT_EQ(grid->model()->rowCount(), 4);
    EXPECT_EQ(grid->currentIndex().row(), clientes.RecNo() - 1);
    EXPECT_EQ(grid->model()->index(clientes.RecNo() - 1, 0).data().toString(), "99");
}

TEST_F(GridsTest, ColumnsCaptionsHidingTitleClickAndDoubleClick) {
    db::MemoryDataset clientes;
    FillClientes(clientes);
    Open(clientes);
    DBGrid* grid = F_Lista->G_Lista;
    GridColumn codigo{"CODIGO", "Código", true, 60};
    GridColumn nome{"NOME", "Nome", true, 200};
    GridColumn valor{"VALOR", "Valor", true, 80};
    grid->SetColumns({codigo, nome, valor});
    EXPECT_EQ(grid->model()->headerData(1, Qt::Horizontal).toString(), "Nome");
    EXPECT_TRUE(grid->SetColumnVisible("codigo", false));
    EXPECT_TRUE(grid->isColumnHidden(0));
    EXPECT_FALSE(grid->SetColumnVisible("INEXISTENTE", false));
    EXPECT_EQ(grid->model()->index(0, 2).data().toString(), "1500,5");

    QList<int> titles;
    grid->OnTitleClick = [&](QObject*, int column) { titles << column; };
    const QHeaderView* header = grid->horizontalHeader();
    QTest::mouseClick(grid->horizontalHeader()->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(2) + 5, 5));
    EXPECT_EQ(titles, QList<int>({2}));
    int doubles = 0;
    grid->OnDblClick = [&](QObject*) { ++doubles; };
    grid->SetReadOnly(true);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, Cell(grid, 1, 1).center());
    EXPECT_EQ(doubles, 1);
    EXPECT_EQ(clientes.RecNo(), 2);
}

TEST_F(GridsTest, MultiSelectAndCustomDrawing) {
    db::MemoryDataset clientes;
    FillClientes(clientes);
    Open(clientes);
    DBGrid* grid = F_Lista->G_Lista;
    grid->SetMultiSelect(true);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, Cell(grid, 0, 1).center());
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::ControlModifier, Cell(grid, 2, 1).center());
    EXPECT_EQ(grid->SelectedRows(), QList<int>({1, 3}));

    QStringList drawn;
    grid->OnDrawColumnCell = [&](QObject*, DrawCellArgs& args) {
        if (args.Field && args.Field->FieldName() == "NOME") drawn << args.Text;
        args.Handled = false;
    };
    grid->viewport()->repaint();
    EXPECT_TRUE(drawn.contains("BRUNO"));
}

TEST_F(GridsTest, AnEllipsisColumnShowsItsButtonOnTheCurrentCellAndReportsItsClick) {
    db::MemoryDataset clientes;
    FillClientes(clientes);
    Open(clientes);
    DBGrid* grid = F_Lista->G_Lista;
    GridColumn codigo{"CODIGO", "Código", true, 60};
    codigo.EllipsisButton = true;
    GridColumn nome{"NOME", "Nome", true, 200};
    grid->SetColumns({codigo, nome});
    QList<int> clicks;
    grid->OnEditButtonClick = [&](QObject*, int column) { clicks << column; };
    grid->setCurrentIndex(grid->model()->index(1, 0));
    const QRect button = grid->EditButtonRect(grid->currentIndex());
    ASSERT_FALSE(button.isEmpty());
    EXPECT_TRUE(Cell(grid, 1, 0).contains(button)) << "inside the cell";
    EXPECT_TRUE(grid->EditButtonRect(grid->model()->index(0, 0)).isEmpty()) << "only on the current cell";
    EXPECT_TRUE(grid->EditButtonRect(grid->model()->index(1, 1)).isEmpty()) << "only in its column";
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, button.center());
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, Cell(grid, 1, 0).topLeft() + QPoint(3, 3));
    EXPECT_EQ(clicks, QList<int>({0})) << "the rest of the cell is no button";
    grid->SetReadOnly(true);
    EXPECT_TRUE(grid->EditButtonRect(grid->currentIndex()).isEmpty()) << "a read-only grid has none";
}

TEST_F(GridsTest, EnterInTheDataGridMovesToTheNextColumnAndWrapsAround) {
    db::MemoryDataset clientes;
    FillClientes(clientes);
    Open(clientes);
    UseEnterAsTab(*F_Lista);
    DBGrid* grid = F_Lista->G_Lista;
    grid->SetReadOnly(true);
    grid->setFocus();
    grid->setCurrentIndex(grid->model()->index(0, grid->ColumnCount() - 1));
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(grid->currentIndex().column(), 0);
}

class CxGridTest : public GridsTest {
protected:
    CxGridDBTableView* View(db::Dataset& dataset, bool banded = false) {
        Open(dataset);
        CxGridDBTableView* view = banded ? F_Lista->cxGrid1->CreateBandedView("cxGrid1DBTableView1")
                                         : F_Lista->cxGrid1->CreateTableView("cxGrid1DBTableView1");
        view->SetDataSource(&F_Lista->DS_Lista);
        view->CreateColumn("cxCodigo", "CODIGO", "Código");
        view->CreateColumn("cxNome", "NOME", "Nome");
        view->CreateColumn("cxValor", "VALOR", "Valor");
        view->CreateColumn("cxMarcado", "MARCADO", "Marcado")->SetCheckBox(true);
        Application::Instance().ProcessMessages();
        return view;
    }
};

TEST_F(CxGridTest, ColumnsAreComponentsBoundToFields) {
    db::MemoryDataset clientes;
    FillClientes(clientes);
    CxGridDBTableView* view = View(clientes);
    EXPECT_EQ(F_Lista->FindComponent("cxGrid1DBTableView1"), view);
    auto* nome = F_Lista->Component<CxGridColumn>("cxNome");
    ASSERT_NE(nome, nullptr);
    EXPECT_EQ(VclClassName(nome), "TcxGridDBColumn");
    EXPECT_EQ(nome->Caption(), "Nome");
    EXPECT_EQ(view->model()->index(1, 1).data().toString(), "BRUNO");
    nome->SetVisible(false);
    EXPECT_TRUE(view->isColumnHidden(1));
    view->SetFocusedColumn(view->Columns(2));
    EXPECT_EQ(view->FocusedColumn(), view->Columns(2));
    EXPECT_TRUE(VclInheritsFrom(view, "TcxGridSite"));
}

TEST_F(CxGridTest, CheckBoxColumnShowsAndStoresOneAndZero) {
    db::MemoryDataset clientes;
    FillClientes(clientes);
    CxGridDBTableView* view = View(clientes);
    QAbstractItemModel* model = view->model();
    EXPECT_EQ(model->index(0, 3).data(Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_EQ(model->index(1, 3).data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
    EXPECT_TRUE(model->setData(model->index(1, 3), Qt::Checked, Qt::CheckStateRole));
    EXPECT_EQ(clientes.RecNo(), 2);
    EXPECT_EQ(clientes.FieldByName("MARCADO").AsString(), "1");
    clientes.Post();
    EXPECT_TRUE(model->setData(model->index(0, 3), Qt::Unchecked, Qt::CheckStateRole));
    EXPECT_EQ(clientes.FieldByName("MARCADO").AsString(), "0");
}

// The user's tick (the mouse on the box, the space bar) raises the column's OnEditValueChanged
// with the value already in the record; a click beside the box, or the dataset changing the
// value itself, does not.
TEST_F(CxGridTest, ACheckBoxTheUserTogglesRaisesItsColumnsEditValueChanged) {
    db::MemoryDataset clientes;
    FillClientes(clientes);
    CxGridDBTableView* view = View(clientes);
    QStringList vistos;
    view->Columns(3)->OnEditValueChanged = [&](QObject* sender) {
        EXPECT_EQ(sender, view->Columns(3));
        vistos << clientes.FieldByName("CODIGO").AsString() + "=" + clientes.FieldByName("MARCADO").AsString();
    };
    QAbstractItemModel* model = view->model();
    ClicaNaMarca(view, model->index(1, 3));
    EXPECT_EQ(vistos, QStringList{"2=1"});
    ClicaNaMarca(view, model->index(0, 3));
    EXPECT_EQ(vistos, (QStringList{"2=1", "1=0"}));
    // Beside the box, at the right of its cell: the row becomes current, its mark stays.
    const QRect celula = Cell(view, 2, 3);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(celula.right() - 2, celula.center().y()));
    EXPECT_EQ(clientes.RecNo(), 3);
    EXPECT_EQ(clientes.FieldByName("MARCADO").AsString(), "1");
    EXPECT_EQ(vistos.size(), 2);
    view->setCurrentIndex(model->index(2, 3));
    QTest::keyClick(view, Qt::Key_Space);
    EXPECT_EQ(vistos.last(), "3=0");
    clientes.Post();
    clientes.First();
    clientes.Edit();
    clientes.FieldByName("MARCADO").SetAsString("1");
    clientes.Post();
    EXPECT_EQ(vistos.size(), 3);
}

TEST_F(CxGridTest, FooterCountsAndSumsEveryRow) {
    GeneratedRows rows(1000);
    CxGridDBTableView* view = View(rows);
    view->Columns(0)->SetFooterSummary(SummaryKind::Count, "Total:,0");
    view->Columns(2)->SetFooterSummary(SummaryKind::Sum, ",0.00");
    view->SetFooterVisible(true);
    EXPECT_EQ(view->FooterText(0), "Total:1.000");
    EXPECT_EQ(view->FooterText(2), "5.005,00");
    EXPECT_EQ(view->FooterText(1), "");
    EXPECT_TRUE(F_Lista->cxGrid1->Footer()->isVisible());
}

// A deferred footer paints blank while the dataset has rows left to read; turns of the event
// loop read them, then it paints what the footer read at once gives; an edit shows at once.
// Select all reads the rows left and selects every one.
TEST_F(CxGridTest, ADeferredFooterShowsItsSummariesOnceEveryRowIsRead) {
    GeneratedRows rows(1000);
    CxGridDBTableView* view = View(rows);
    view->Columns(0)->SetFooterSummary(SummaryKind::Count, "Total:,0");
    view->Columns(2)->SetFooterSummary(SummaryKind::Sum, ",0.00");
    view->SetFooterVisible(true);
    view->SetDeferredFooter(true);
    rows.Close();
    rows.Reads = 0;
    rows.Open();
    ASSERT_TRUE(view->FooterPending());
    EXPECT_LT(rows.Reads, 1000);
    EXPECT_EQ(view->FooterShownText(0), "");
    EXPECT_EQ(view->FooterShownText(2), "");
    for (int turns = 0; view->FooterPending() && turns < 1000; ++turns) Application::Instance().ProcessMessages();
    ASSERT_FALSE(view->FooterPending());
    EXPECT_EQ(rows.Reads, 1000);
    EXPECT_EQ(view->model()->rowCount(), 1000);
    EXPECT_EQ(view->FooterShownText(0), "Total:1.000");
    EXPECT_EQ(view->FooterShownText(2), "5.005,00");
    EXPECT_EQ(view->FooterShownText(1), "");
    rows.First();
    rows.Edit();
    rows.FieldByName("VALOR").SetAsFloat(10.01);
    rows.Post();
    EXPECT_FALSE(view->FooterPending());
    EXPECT_EQ(view->FooterShownText(2), "5.015,00");
    rows.Close();
    rows.Open();
    ASSERT_TRUE(view->FooterPending());
    view->SetMultiSelect(true);
    view->selectAll();
    EXPECT_EQ(view->SelectedCount(), 1000);
    EXPECT_FALSE(view->FooterPending());
    EXPECT_EQ(view->FooterShownText(2), "5.005,00");
}

// Totals a screen adds up itself (an aggregate of the list's statement, here over the same
// generated rows, a part per turn): the footer waits for them and shows them with its
// formats, the grid reading no more rows than it shows; once every row is read the view
// adds up its own rows again.
TEST_F(CxGridTest, ADeferredFooterCanShowTheScreensOwnTotals) {
    struct Totais : FooterTotals {
        int Partes = 0, Rows = 0;
        SummaryAccumulator Valor;
        void Restart() override { Partes = Rows = 0; Valor = {}; }
        bool Continue(int) override {
            for (int i = 0; i < 250; ++i) {
                ++Rows;
                Valor.Add(Variant(Rows / 100.0));
            }
            return ++Partes == 4;
        }
        Variant Summary(const QString& field, SummaryKind kind) const override {
            return kind == SummaryKind::Count || field == QLatin1String("VALOR") ? Valor.Result(kind) : Variant();
        }
    } totais;
    GeneratedRows rows(1000);
    CxGridDBTableView* view = View(rows);
    view->Columns(0)->SetFooterSummary(SummaryKind::Count, "Total:,0");
    view->Columns(2)->SetFooterSummary(SummaryKind::Sum, ",0.00");
    view->SetFooterVisible(true);
    view->SetDeferredFooter(true);
    view->SetFooterTotals(&totais);
    rows.Close();
    rows.Reads = 0;
    rows.Open();
    ASSERT_TRUE(view->FooterPending());
    EXPECT_EQ(totais.Partes, 0);
    EXPECT_EQ(view->FooterShownText(2), "");
    for (int turns = 0; view->FooterPending() && turns < 1000; ++turns) Application::Instance().ProcessMessages();
    ASSERT_FALSE(view->FooterPending());
    EXPECT_EQ(totais.Partes, 4);
    EXPECT_LT(rows.Reads, 1000);
    EXPECT_EQ(view->FooterShownText(0), "Total:1.000");
    EXPECT_EQ(view->FooterShownText(2), "5.005,00");
    // A reload adds them up again; select all reads every row, whose own sums show then.
    rows.Close();
    rows.Open();
    EXPECT_TRUE(view->FooterPending());
    view->SetMultiSelect(true);
    view->selectAll();
    EXPECT_FALSE(view->FooterPending());
    rows.First();
    rows.Edit();
    rows.FieldByName("VALOR").SetAsFloat(10.01);
    rows.Post();
    EXPECT_EQ(view->FooterShownText(2), "5.015,00");
    view->SetFooterTotals(nullptr);
}

TEST_F(CxGridTest, SortOrderReordersTheViewNotTheDataset) {
    db::MemoryDataset clientes;
    FillClientes(clientes);
    CxGridDBTableView* view = View(clientes);
    view->Columns(2)->SetSortOrder(SortOrder::Ascending);
    QAbstractItemModel* model = view->model();
    EXPECT_EQ(model->index(0, 1).data().toString(), "CARLA");
    EXPECT_EQ(model->index(2, 1).data().toString(), "ANA");
    // Choosing the first view row makes its record current.
    view->setCurrentIndex(model->index(0, 1));
    EXPECT_EQ(clientes.FieldByName("NOME").AsString(), "CARLA");
    view->Columns(2)->SetSortOrder(SortOrder::Descending);
    EXPECT_EQ(model->index(0, 1).data().toString(), "ANA");
    view->Columns(2)->SetSortOrder(SortOrder::None);
    EXPECT_EQ(model->index(0, 1).data().toString(), "ANA");
    EXPECT_EQ(model->index(2, 1).data().toString(), "CARLA");
}

// Column heads sort on click (Shift adds, Ctrl removes); in grid mode the rows keep the
// dataset's order and only OnSortingChanged tells the screen.
// A column's average is its sum as the footer shows it over the count, the same whatever order
// the rows were added in: a sorted grid, or a screen's totals added up by the engine in its own
// order (these amounts add up to two binary numbers forwards and backwards).
TEST(SummaryAccumulatorTest, SumAndAverageDoNotDependOnTheRowsOrder) {
    const std::vector<double> valores{203.83, 727.86, 51.98, 1748.79, 1228.52, 297.95, 505.26};
    SummaryAccumulator ida, volta;
    double somaIda = 0, somaVolta = 0;
    for (auto v = valores.begin(); v != valores.end(); ++v) {
        ida.Add(Variant(*v));
        somaIda += *v;
    }
    for (auto v = valores.rbegin(); v != valores.rend(); ++v) {
        volta.Add(Variant(*v));
        somaVolta += *v;
    }
    ASSERT_NE(somaIda, somaVolta);
    for (SummaryKind kind : {SummaryKind::Sum, SummaryKind::Average})
        EXPECT_EQ(ida.Result(kind).AsString(), volta.Result(kind).AsString()) << static_cast<int>(kind);
    EXPECT_EQ(SummaryAccumulator::Of(7, 7, somaVolta, {}, {}).Result(SummaryKind::Average).AsString(),
              ida.Result(SummaryKind::Average).AsString());
}

TEST_F(CxGridTest, HeadClicksSortAndGridModeLeavesTheOrderToTheScreen) {
    db::MemoryDataset clientes;
    FillClientes(clientes);
    CxGridDBTableView* view = View(clientes);
    view->SetHeaderSorting(true);
    int avisos = 0;
    view->OnSortingChanged = [&](QObject*) { ++avisos; };
    QHeaderView* header = view->horizontalHeader();
    const auto clica = [&](int coluna, Qt::KeyboardModifiers teclas = {}) {
        QTest::mouseClick(header->viewport(), Qt::LeftButton, teclas, QPoint(header->sectionViewportPosition(coluna) + 5, 5));
    };
    const auto ordenadas = [&] {
        QStringList r;
        for (CxGridColumn* c : view->SortedColumns())
            r << c->FieldName() + (c->GetSortOrder() == SortOrder::Descending ? " DESC" : " ASC");
        return r;
    };
    QAbstractItemModel* model = view->model();
    clica(2);
    EXPECT_EQ(ordenadas(), QStringList({"VALOR ASC"}));
    EXPECT_EQ(model->index(0, 1).data().toString(), "CARLA");
    clica(2);
    EXPECT_EQ(model->index(0, 1).data().toString(), "ANA");
    clica(1, Qt::ShiftModifier);
    EXPECT_EQ(ordenadas(), QStringList({"VALOR DESC", "NOME ASC"}));
    clica(2, Qt::ControlModifier);
    EXPECT_EQ(ordenadas(), QStringList({"NOME ASC"}));
    EXPECT_EQ(avisos, 4);

    view->SetGridMode(true);
    EXPECT_EQ(model->index(0, 1).data().toString(), "ANA");
    EXPECT_EQ(model->index(2, 1).data().toString(), "CARLA");
    clica(1);
    EXPECT_EQ(ordenadas(), QStringList({"NOME DESC"}));
    EXPECT_EQ(avisos, 5);
    EXPECT_EQ(model->index(0, 1).data().toString(), "ANA");  // the dataset's order
    view->SetGridMode(false);
    EXPECT_EQ(model->index(0, 1).data().toString(), "CARLA");
}

TEST_F(CxGridTest, BandedViewAndCustomDraw) {
    db::MemoryDataset clientes;
    FillClientes(clientes);
    auto* view = static_cast<CxGridDBBandedTableView*>(View(clientes, true));
    const int dados = view->AddBand("Dados");
    view->AddBand("Valores");
    view->Columns(0)->Band = dados;
    view->Columns(1)->Band = dados;
    view->Columns(2)->Band = 1;
    EXPECT_EQ(view->BandCount(), 2);
    EXPECT_EQ(view->BandCaption(1), "Valores");
    int cells = 0;
    view->OnCustomDrawCell = [&](QObject*, CustomDrawArgs& args) {
        ++cells;
        args.Done = false;
    };
    view->viewport()->repaint();
    view->BandHeader()->repaint();
    EXPECT_GT(cells, 0);
}

TEST_F(CxGridTest, BandedViewKeepsItsColumnHeadsUnderTheBandsWhenRowsComeAndGo) {
    db::MemoryDataset clientes;
    FillClientes(clientes);
    auto* view = static_cast<CxGridDBBandedTableView*>(View(clientes, true));
    view->AddBand("Dados");
    QHeaderView* heads = view->horizontalHeader();
    // Heads, strip and rows one above the other, none hiding another.
    const auto check = [&](const char* when) {
        SCOPED_TRACE(when);
        Application::Instance().ProcessMessages();
        const QRect strip = view->BandHeader()->geometry();
        ASSERT_TRUE(heads->isVisible());
        EXPECT_GT(heads->height(), 0);
        EXPECT_GE(heads->geometry().top(), strip.bottom() + 1);
        EXPECT_GE(view->viewport()->geometry().top(), heads->geometry().bottom() + 1);
        EXPECT_EQ(view->childAt(heads->geometry().center()), heads->viewport());
    };
    check("bands added");
    for (int i = 0; i < 40; ++i) {
        clientes.Append();
        clientes.FieldByName("CODIGO").SetAsInteger(100 + i);
        clientes.FieldByName("NOME").SetAsString(QStringLiteral("NOVO %1").arg(i));
        clientes.Post();
    }
    check("rows appended");
    clientes.Close();
    clientes.Open();
    check("dataset reopened");
    F_Lista->resize(F_Lista->width() + 50, F_Lista->height() + 50);
    check("form resized");
}

} // namespace
} // namespace torka::ui::testing

#include "test_Grids.moc"
