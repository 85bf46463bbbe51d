// A view grouped by a column, as the bank movements list shows a day's movements by kind:
// group rows with their counts, collapsed until expanded, expand all and collapse all, the
// sign, the double click and the keys that toggle one group, the current record and the
// selection through the group rows, and the footer over every row. Its screenshot (footer,
// the selected rows' line and group rows) lands in $TORKA_SCREENSHOTS when that is set.
#include "ScreenTest.h"

#include "platform/db/Field.h"
#include "platform/db/MemoryDataset.h"
#include "platform/ui/CxGrid.h"
#include "platform/ui/DBText.h"

#include <QDir>
#include <QTest>
#include <QVBoxLayout>

namespace torka::ui::testing {
namespace {

class TF_DemoMovimentos : public Form {
    Q_OBJECT
public:
    explicit TF_DemoMovimentos(QWidget* owner) : Form(owner) {
        setObjectName("F_DemoMovimentos");
        resize(700, 380);
        Fill();
        auto* layout = new QVBoxLayout(this);
        lblConta = Add<DBText>("lblConta", this);
        lblConta->Bind(&DS_Movimento, "NOME_CONTA");
        layout->addWidget(lblConta);
        cxGrid1 = Add<CxGrid>("cxGrid1", this);
        layout->addWidget(cxGrid1);
        View = cxGrid1->CreateTableView("cxGrid1DBTableView1");
        View->SetDataSource(&DS_Movimento);
        View->SetMultiSelect(true);
        Tipo = View->CreateColumn("cxTipo", "TIPO", "Tipo");
        Documento = View->CreateColumn("cxDocumento", "DOCUMENTO", "Documento");
        Historico = View->CreateColumn("cxHistorico", "HISTORICO", "Histórico");
        Valor = View->CreateColumn("cxValor", "VALOR", "Valor");
        Documento->SetWidth(200);
        Historico->SetWidth(220);
        Valor->SetWidth(150);
        Documento->SetFooterSummary(SummaryKind::Count, "0 movimentos");
        Valor->SetFooterSummary(SummaryKind::Sum, "###,###,##0.00");
        Documento->SetSelectionCaption("Selecionados");
        Valor->SetSelectionSummary(SummaryKind::Sum, "###,###,##0.00");
        View->SetFooterVisible(true);
        View->SetFooterMultiLine(true);
        Tipo->SetGroupIndex(0);
    }
    void Fill() {
        Q_Movimento.Name = "Q_Movimento_Bancario";
        Q_Movimento.AddField("TIPO", db::FieldType::String, 10);
        Q_Movimento.AddField("DOCUMENTO", db::FieldType::String, 20);
        Q_Movimento.AddField("HISTORICO", db::FieldType::String, 40);
        Q_Movimento.AddField("VALOR", db::FieldType::Float);
        Q_Movimento.AddField("NOME_CONTA", db::FieldType::String, 40);
        Q_Movimento.Open();
        const struct {
            const char* tipo;
            const char* documento;
            const char* historico;
            double valor;
        } rows[] = {
            {"Débito", "CH 101", "Cheque compensado", 350.00},
            {"Crédito", "DEP 7", "Depósito", 1200.00},
            {"Débito", "TAR 1", "Tarifa", 12.50},
            {"Crédito", "TED 33", "TED recebida", 800.00},
            {"Débito", "CH 102", "Cheque compensado", 99.90},
        };
        for (const auto& r : rows) {
            Q_Movimento.Append();
            Q_Movimento.FieldByName("TIPO").SetAsString(QString::fromUtf8(r.tipo));
            Q_Movimento.FieldByName("DOCUMENTO").SetAsString(r.documento);
            Q_Movimento.FieldByName("HISTORICO").SetAsString(QString::fromUtf8(r.historico));
            Q_Movimento.FieldByName("VALOR").SetAsFloat(r.valor);
            Q_Movimento.FieldByName("NOME_CONTA").SetAsString(QString::fromUtf8("Conta Movimento 1234-5"));
            Q_Movimento.Post();
        }
        Q_Movimento.FieldByName("VALOR").SetDisplayFormat("###,###,##0.00");
        Q_Movimento.First();
    }
    db::MemoryDataset Q_Movimento;
    db::DataSource DS_Movimento{&Q_Movimento};
    DBText* lblConta;
    CxGrid* cxGrid1;
    CxGridDBTableView* View;
    CxGridColumn *Tipo, *Documento, *Historico, *Valor;
};
TF_DemoMovimentos* F_DemoMovimentos = nullptr;

class GridGroupsTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        CreateForm(F_DemoMovimentos, nullptr);
        F_DemoMovimentos->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(F_DemoMovimentos));
        Application::Instance().ProcessMessages();
        f = F_DemoMovimentos;
    }
    // What the view shows, a line a row: group rows by their text, records by their document.
    QStringList Rows() const {
        QStringList rows;
        for (int row = 0; row < f->View->model()->rowCount(); ++row)
            rows << (f->View->IsGroupRow(row) ? f->View->GroupRowText(row)
                                              : "  " + f->View->RecordValue(f->View->RecNoAt(row), "DOCUMENTO").AsString());
        return rows;
    }
    QRect Cell(int row, int column) const { return f->View->visualRect(f->View->model()->index(row, column)); }
    void Click(int row, Qt::KeyboardModifiers modifiers = {}) {
        QTest::mouseClick(f->View->viewport(), Qt::LeftButton, modifiers, Cell(row, 2).center());
        Application::Instance().ProcessMessages();
    }
    TF_DemoMovimentos* f = nullptr;
};

TEST_F(GridGroupsTest, GroupsStartCollapsedAndExpandAllShowsEveryRowUnderItsGroup) {
    EXPECT_EQ(f->View->GroupColumn(), f->Tipo);
    EXPECT_TRUE(f->View->isColumnHidden(0)) << "the grouping column leaves the heads";
    EXPECT_EQ(Rows(), QStringList({"Tipo : Crédito (2)", "Tipo : Débito (3)"}));
    f->View->FullExpand();
    EXPECT_EQ(Rows(), QStringList({"Tipo : Crédito (2)", "  DEP 7", "  TED 33", "Tipo : Débito (3)", "  CH 101", "  TAR 1",
                                   "  CH 102"}));
    // A group row spans the columns shown, from the first shown, whose cell has the text.
    EXPECT_EQ(f->View->columnSpan(0, 1), 3);
    EXPECT_EQ(f->View->model()->index(0, 1).data().toString(), QString::fromUtf8("\u2212  Tipo : Crédito (2)"));
    f->View->FullCollapse();
    EXPECT_EQ(Rows().size(), 2);
    // Grouping off: the plain rows again, in the dataset's order.
    f->Tipo->SetGroupIndex(-1);
    EXPECT_EQ(Rows(), QStringList({"  CH 101", "  DEP 7", "  TAR 1", "  TED 33", "  CH 102"}));
    EXPECT_FALSE(f->View->isColumnHidden(0));
}

TEST_F(GridGroupsTest, SignDoubleClickAndKeysToggleOneGroup) {
    const QRect group = Cell(1, 1);
    QTest::mouseClick(f->View->viewport(), Qt::LeftButton, {}, group.topLeft() + QPoint(4, group.height() / 2));
    EXPECT_EQ(Rows(), QStringList({"Tipo : Crédito (2)", "Tipo : Débito (3)", "  CH 101", "  TAR 1", "  CH 102"}));
    QTest::mouseDClick(f->View->viewport(), Qt::LeftButton, {}, Cell(0, 2).center());
    EXPECT_EQ(Rows().size(), 7);
    // "-" on a group row closes it, "+" opens it.
    f->View->setFocus();
    f->View->setCurrentIndex(f->View->model()->index(0, 1));
    QTest::keyClick(f->View, Qt::Key_Minus);
    EXPECT_EQ(Rows().first(), "Tipo : Crédito (2)");
    EXPECT_EQ(Rows().at(1), "Tipo : Débito (3)");
    QTest::keyClick(f->View, Qt::Key_Plus);
    EXPECT_EQ(Rows().at(1), "  DEP 7");
    EXPECT_TRUE(f->View->GroupExpanded(0));
}

TEST_F(GridGroupsTest, RecordsFollowTheClickedRowAndTheSelectionSkipsGroupRows) {
    f->View->FullExpand();
    Click(5);  // TAR 1
    EXPECT_EQ(f->Q_Movimento.FieldByName("DOCUMENTO").AsString(), "TAR 1");
    EXPECT_EQ(f->lblConta->Caption(), "Conta Movimento 1234-5");
    // A click on a group row leaves the record where it was.
    Click(3);
    EXPECT_EQ(f->Q_Movimento.FieldByName("DOCUMENTO").AsString(), "TAR 1");
    // The dataset moving is followed by the view, onto the record's row.
    f->Q_Movimento.First();  // CH 101
    Application::Instance().ProcessMessages();
    EXPECT_EQ(f->View->currentIndex().row(), 4);
    Click(2);
    Click(6, Qt::ControlModifier);
    Click(0, Qt::ControlModifier);  // a group row joins no selection
    EXPECT_EQ(f->View->SelectedRecords(), QList<int>({4, 5}));
    EXPECT_EQ(f->View->SelectionFooterText(3), "899,90");
    // Closing a group drops its rows from the selection; the rows still shown stay selected.
    f->View->SetGroupExpanded(1, false);
    EXPECT_EQ(f->View->SelectedRecords(), QList<int>({4}));
    f->View->SetGroupExpanded(1, true);
    EXPECT_EQ(f->View->SelectedRecords(), QList<int>({4}));
    // The footer counts every row, whatever is collapsed.
    f->View->FullCollapse();
    EXPECT_EQ(f->View->FooterText(1), "5 movimentos");
    EXPECT_EQ(f->View->FooterText(3), "2.462,40");
}

TEST_F(GridGroupsTest, APostedRowJoinsItsGroupWhichKeepsItsState) {
    f->View->SetGroupExpanded(1, true);  // Débito
    f->Q_Movimento.Append();
    f->Q_Movimento.FieldByName("TIPO").SetAsString(QString::fromUtf8("Débito"));
    f->Q_Movimento.FieldByName("DOCUMENTO").SetAsString("CH 103");
    f->Q_Movimento.FieldByName("VALOR").SetAsFloat(10);
    f->Q_Movimento.Post();
    Application::Instance().ProcessMessages();
    EXPECT_EQ(Rows(), QStringList({"Tipo : Crédito (2)", "Tipo : Débito (4)", "  CH 101", "  TAR 1", "  CH 102", "  CH 103"}));
}

TEST_F(GridGroupsTest, ScreenshotOfTheGroupedGridWithFooterAndSelectionLine) {
    f->View->FullExpand();
    Click(4);
    Click(6, Qt::ControlModifier);
    const QImage shot = f->grab().toImage();
    // The footer has its two lines and both are drawn below the rows.
    EXPECT_EQ(f->cxGrid1->Footer()->height(), 2 * (f->cxGrid1->Footer()->fontMetrics().height() + 8));
    EXPECT_EQ(f->View->SelectionFooterText(1), "Selecionados");
    EXPECT_EQ(f->View->SelectionFooterText(3), "449,90");
    const QString folder = qEnvironmentVariable("TORKA_SCREENSHOTS");
    if (!folder.isEmpty()) {
        QDir().mkpath(folder);
        shot.save(QDir(folder).filePath("grade-agrupada-rodape-selecao.png"));
    }
}

} // namespace
} // namespace torka::ui::testing

#include "test_GridGroups.moc"
