// The grid pack's view as a worklist uses it: footer summaries with their formats, the second
// footer line over the selected rows (a caption and sums), the selected records in the order
// the user picked them, cell colours by the row's values, a hyperlink column, an image column
// and the mouse-up event. The demo screen is a small approval list.
#include "ScreenTest.h"

#include "platform/db/Field.h"
#include "platform/db/MemoryDataset.h"
#include "platform/ui/CxGrid.h"

#include <QPainter>
#include <QPixmap>
#include <QTest>
#include <QVBoxLayout>

namespace torka::ui::testing {
namespace {

const QColor kFechado(255, 0, 0);
const QColor kFundoValor(255, 246, 136);
const QColor kSelecionado(10, 36, 106);

QIcon Square(const QColor& color) {
    QPixmap picture(16, 16);
    picture.fill(color);
    return QIcon(picture);
}

// EMP, TIPO, ESPECIE, VALOR, VALOR_ATUALIZADO, SITUACAO_FECHAMENTO ("S": closed period),
// RETORNO (the bank's answer, shown as an icon), ARQUIVO (an attachment, a hyperlink).
void FillTitulos(db::MemoryDataset& q) {
    q.Name = QStringLiteral("Q_Titulo");
    q.AddField("CODIGO_EMPRESA", db::FieldType::Integer);
    q.AddField("DESCRICAO_TIPO", db::FieldType::String, 4);
    q.AddField("ESPECIE", db::FieldType::String, 20);
    q.AddField("VALOR", db::FieldType::Float);
    q.AddField("VALOR_ATUALIZADO", db::FieldType::Float);
    q.AddField("SITUACAO_FECHAMENTO", db::FieldType::String, 1);
    q.AddField("RETORNO", db::FieldType::String, 1);
    q.AddField("ARQUIVO", db::FieldType::String, 60);
    q.Open();
    struct Row {
        int empresa;
        const char* tipo;
        const char* especie;
        double valor, atualizado;
        const char* fechamento;
        const char* retorno;
        const char* arquivo;
    };
    const Row rows[] = {
        {1, "TIT", "DP - 1001", 1234.56, 1250.10, "N", "S", "nota-1001.pdf"},
        {1, "MOV", "DOC 77", 0.10, 0.10, "S", "N", ""},
        {2, "TIT", "DP - 1002", 1000000.00, 1000500.25, "N", "", "nota-1002.pdf"},
        {2, "INST", "BL - 9", 0.20, 0.20, "N", "S", ""},
    };
    for (const Row& r : rows) {
        q.Append();
        q.FieldByName("CODIGO_EMPRESA").SetAsInteger(r.empresa);
        q.FieldByName("DESCRICAO_TIPO").SetAsString(r.tipo);
        q.FieldByName("ESPECIE").SetAsString(r.especie);
        q.FieldByName("VALOR").SetAsFloat(r.valor);
        q.FieldByName("VALOR_ATUALIZADO").SetAsFloat(r.atualizado);
        q.FieldByName("SITUACAO_FECHAMENTO").SetAsString(r.fechamento);
        q.FieldByName("RETORNO").SetAsString(r.retorno);
        q.FieldByName("ARQUIVO").SetAsString(r.arquivo);
        q.Post();
    }
    q.First();
}

class TF_DemoAprovacao : public Form {
    Q_OBJECT
public:
    explicit TF_DemoAprovacao(QWidget* owner) : Form(owner) {
        setObjectName("F_DemoAprovacao");
        resize(820, 320);
        FillTitulos(Q_Titulo);
        auto* layout = new QVBoxLayout(this);
        cxGrid1 = Add<CxGrid>("cxGrid1", this);
        layout->addWidget(cxGrid1);
        View = cxGrid1->CreateTableView("cxGridDBTableView1");
        View->SetDataSource(&DS_Titulo);
        View->SetMultiSelect(true);
        Emp = View->CreateColumn("cxEmp", "CODIGO_EMPRESA", "Emp");
        Tipo = View->CreateColumn("cxTipo", "DESCRICAO_TIPO", "Tipo");
        Especie = View->CreateColumn("cxEspecie", "ESPECIE", "Espécie");
        Valor = View->CreateColumn("cxValor", "VALOR", "Valor");
        Atualizado = View->CreateColumn("cxAtualizado", "VALOR_ATUALIZADO", "Atualizado");
        Retorno = View->CreateColumn("cxRetorno", "RETORNO", "PagFor");
        Arquivo = View->CreateColumn("cxArquivo", "ARQUIVO", "Arquivo");
        Emp->SetWidth(190);
        Retorno->SetWidth(50);
        Arquivo->SetWidth(130);
        Emp->SetFooterSummary(SummaryKind::Count, "Total:,0");
        Valor->SetFooterSummary(SummaryKind::Sum, "##,###,##0.00");
        Atualizado->SetFooterSummary(SummaryKind::Sum, "##,###,##0.00");
        Emp->SetSelectionCaption("Total Títulos selecionados");
        Valor->SetSelectionSummary(SummaryKind::Sum, "##,###,##0.00");
        Atualizado->SetSelectionSummary(SummaryKind::Sum, "##,###,##0.00");
        View->SetFooterVisible(true);
        Retorno->AddImage("S", Square(Qt::darkGreen));
        Retorno->AddImage("N", Square(Qt::red));
        Arquivo->SetHyperlink(true);
        // The second footer line appears once more than one row is selected.
        View->OnSelectionChanged = [this](QObject*) { View->SetFooterMultiLine(View->SelectedCount() > 1); };
        View->OnGetContentStyle = [](QObject*, ContentStyleArgs& args) {
            args.TextColor = args.Value("SITUACAO_FECHAMENTO").AsString() == "S" ? kFechado : QColor(Qt::black);
            if (args.Selected) {
                args.TextColor = Qt::white;
                args.Color = kSelecionado;
            } else if (args.Column->FieldName() == "VALOR") {
                args.Color = kFundoValor;
            }
        };
    }
    db::MemoryDataset Q_Titulo;
    db::DataSource DS_Titulo{&Q_Titulo};
    CxGrid* cxGrid1;
    CxGridDBTableView* View;
    CxGridColumn *Emp, *Tipo, *Especie, *Valor, *Atualizado, *Retorno, *Arquivo;
};
TF_DemoAprovacao* F_DemoAprovacao = nullptr;

class GridWorklistTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        CreateForm(F_DemoAprovacao, nullptr);
        F_DemoAprovacao->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(F_DemoAprovacao));
        Application::Instance().ProcessMessages();
        f = F_DemoAprovacao;
    }
    QRect Cell(int row, int column) const { return f->View->visualRect(f->View->model()->index(row, column)); }
    void Click(int row, int column, Qt::KeyboardModifiers modifiers = {}) {
        QTest::mouseClick(f->View->viewport(), Qt::LeftButton, modifiers, Cell(row, column).center());
        Application::Instance().ProcessMessages();
    }
    QImage Shot() const { return f->View->viewport()->grab().toImage(); }
    TF_DemoAprovacao* f = nullptr;
};

TEST_F(GridWorklistTest, FooterSummariesOfEveryKindWithTheirFormats) {
    struct Case {
        SummaryKind kind;
        const char* format;
        const char* text;
    } cases[] = {
        {SummaryKind::Sum, "##,###,##0.00", "1.001.234,86"},
        {SummaryKind::Count, "Total:,0", "Total:4"},
        {SummaryKind::Min, ",0.00", "0,10"},
        {SummaryKind::Max, ",0.00", "1.000.000,00"},
        {SummaryKind::Average, "##,###,##0.0", "250.308,7"},
    };
    for (const Case& c : cases) {
        f->Valor->SetFooterSummary(c.kind, c.format);
        EXPECT_EQ(f->View->FooterText(3), c.text) << c.format;
    }
    EXPECT_EQ(f->View->FooterText(0), "Total:4");
    EXPECT_EQ(f->View->FooterText(2), "");
    // An edited value is in the footer at once.
    f->Q_Titulo.Edit();
    f->Q_Titulo.FieldByName("VALOR_ATUALIZADO").SetAsFloat(1250.00);
    f->Q_Titulo.Post();
    EXPECT_EQ(f->View->FooterText(4), "1.001.750,55");
}

TEST_F(GridWorklistTest, TheSecondFooterLineSumsTheSelectedRowsAndAppearsForTwoOrMore) {
    Click(0, 2);
    EXPECT_FALSE(f->View->FooterMultiLine());
    EXPECT_EQ(f->View->SelectionFooterText(3), "1.234,56");
    Click(2, 2, Qt::ControlModifier);
    ASSERT_TRUE(f->View->FooterMultiLine());
    EXPECT_EQ(f->View->SelectionFooterText(0), "Total Títulos selecionados");
    EXPECT_EQ(f->View->SelectionFooterText(3), "1.001.234,56");
    EXPECT_EQ(f->View->SelectionFooterText(4), "1.001.750,35");
    EXPECT_EQ(f->View->SelectionFooterText(2), "");
    // The footer grows a line for it.
    EXPECT_EQ(f->cxGrid1->Footer()->height(), 2 * (f->cxGrid1->Footer()->fontMetrics().height() + 8));
    // Cents of many small amounts add up as currency: 0,10 + 0,20.
    Click(1, 2);
    Click(3, 2, Qt::ControlModifier);
    EXPECT_EQ(f->View->SelectionFooterValue(3).AsFloat(), 0.3);
    EXPECT_EQ(f->View->SelectionFooterText(3), "0,30");
    // With nothing selected the second line is empty.
    f->View->clearSelection();
    Application::Instance().ProcessMessages();
    EXPECT_FALSE(f->View->FooterMultiLine());
    EXPECT_EQ(f->View->SelectionFooterText(0), "");
    EXPECT_EQ(f->View->SelectionFooterText(3), "");
}

TEST_F(GridWorklistTest, SelectedRecordsComeInTheOrderTheUserPickedThem) {
    Click(2, 2);
    Click(0, 2, Qt::ControlModifier);
    Click(3, 2, Qt::ControlModifier);
    EXPECT_EQ(f->View->SelectedRecords(), QList<int>({3, 1, 4}));
    EXPECT_EQ(f->View->SelectedRows(), QList<int>({1, 3, 4}));
    // Unselecting one keeps the others in their order; picking it again puts it last.
    Click(0, 2, Qt::ControlModifier);
    EXPECT_EQ(f->View->SelectedRecords(), QList<int>({3, 4}));
    Click(0, 2, Qt::ControlModifier);
    EXPECT_EQ(f->View->SelectedRecords(), QList<int>({3, 4, 1}));
    // Each record's values are read without moving the dataset.
    const int current = f->Q_Titulo.RecNo();
    QStringList especies;
    for (int recNo : f->View->SelectedRecords()) especies << f->View->RecordValue(recNo, "ESPECIE").AsString();
    EXPECT_EQ(especies, QStringList({"DP - 1002", "BL - 9", "DP - 1001"}));
    EXPECT_EQ(f->Q_Titulo.RecNo(), current);
    // Select all (the worklist's "Seleciona Todos") takes the rest in view order.
    f->View->selectAll();
    EXPECT_EQ(f->View->SelectedRecords(), QList<int>({3, 4, 1, 2}));
}

TEST_F(GridWorklistTest, CellsAreColouredByTheirRowsValues) {
    Click(2, 2);
    const QImage shot = Shot();
    // "Valor" of an unselected row has its own background; a selected row the selection colour.
    EXPECT_EQ(shot.pixelColor(Cell(0, 3).topLeft() + QPoint(2, 2)), kFundoValor);
    EXPECT_EQ(shot.pixelColor(Cell(2, 3).topLeft() + QPoint(2, 2)), kSelecionado);
    EXPECT_EQ(shot.pixelColor(Cell(2, 1).topLeft() + QPoint(2, 2)), kSelecionado);
    // A row of a closed period is written in red (its text pixels), the others are not.
    auto hasRedText = [&](int row) {
        const QRect cell = Cell(row, 2);
        for (int y = cell.top(); y <= cell.bottom(); ++y)
            for (int x = cell.left(); x <= cell.right(); ++x) {
                const QColor c = shot.pixelColor(x, y);
                if (c.red() > 200 && c.green() < 90 && c.blue() < 90) return true;
            }
        return false;
    };
    EXPECT_TRUE(hasRedText(1));
    EXPECT_FALSE(hasRedText(0));
}

TEST_F(GridWorklistTest, ImageColumnShowsTheIconOfEachValueCentred) {
    const QImage shot = Shot();
    EXPECT_EQ(shot.pixelColor(Cell(0, 5).center()), QColor(Qt::darkGreen));
    EXPECT_EQ(shot.pixelColor(Cell(1, 5).center()), QColor(Qt::red));
    // A value without an image shows nothing.
    EXPECT_TRUE(f->View->model()->index(2, 5).data(Qt::DecorationRole).isNull());
    EXPECT_EQ(f->View->model()->index(0, 5).data(Qt::DisplayRole).toString(), "");
}

TEST_F(GridWorklistTest, HyperlinkClickRunsWithTheClickedRecordCurrentAndMouseUpFollows) {
    QStringList events;
    f->Arquivo->OnStartClick = [&](QObject* sender) {
        EXPECT_EQ(sender, f->Arquivo);
        events << "link " + f->Q_Titulo.FieldByName("ARQUIVO").AsString();
    };
    f->View->OnMouseUp = [&](QObject*, Qt::MouseButton button, Qt::KeyboardModifiers, int x, int y) {
        events << QStringLiteral("up %1 %2").arg(button == Qt::LeftButton ? "left" : "other").arg(f->View->indexAt({x, y}).row());
    };
    Click(2, 6);
    Click(2, 2);  // not a link column: only the mouse-up
    EXPECT_EQ(events, QStringList({"link nota-1002.pdf", "up left 2", "up left 2"}));
    EXPECT_TRUE(f->View->model()->index(0, 6).data(Qt::FontRole).value<QFont>().underline());
}

} // namespace
} // namespace torka::ui::testing

#include "test_GridWorklist.moc"
