// A screen laid out by a Designer .ui file and bound by UiBinder: its controls are the form's
// components, aligned and coloured as the file says, its tool bar holds the file's buttons in
// order, its data controls and grid show the data source they name, a grid has the columns
// the file lists, a button joins the tool bar its base form built, and a name the screen did
// not give is refused naming the control.
#include "ScreenTest.h"
#include "TestData.h"

#include "ui_TF_Ligada.h"
#include "ui_TF_LigadaBarra.h"

#include "platform/ui/UiBinder.h"
#include "platform/values/Exceptions.h"

#include <QTest>

namespace torka::ui::testing {
namespace {

class TF_Ligada : public Form {
    Q_OBJECT
public:
    // fonte: the name under which the screen hands its data source to the binder.
    explicit TF_Ligada(QWidget* owner, const QString& fonte = QStringLiteral("DS_Cliente")) : Form(owner) {
        FillClientes(Q_Cliente);
        tela.setupUi(this);
        PopupMenu1 = Add<PopupMenu>(QStringLiteral("PopupMenu1"), nullptr, this);
        PopupMenu1->Add(QStringLiteral("Novo1"), QStringLiteral("&Novo"), QKeySequence(Qt::Key_Insert));
        UiBinder(*this).DataSource(fonte, &DS_Cliente).Apply();
    }
    db::MemoryDataset Q_Cliente;
    db::DataSource DS_Cliente{&Q_Cliente};
    Ui_TF_Ligada tela;
    PopupMenu* PopupMenu1;
};

class UiBinderTest : public ScreenTest {};

TEST_F(UiBinderTest, TheFilesControlsAreComponentsLaidOutAsTheFileSays) {
    auto* form = NewForm<TF_Ligada>();
    form->resize(500, 320);
    form->Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    EXPECT_EQ(form->objectName(), "F_Ligada");
    EXPECT_EQ(form->Caption(), "Clientes");
    for (const char* name : {"Panel_ToolBar", "ToolBar1", "B_Novo", "B_Oculto", "B_Sair", "Panel_Dados", "E_Nome",
                             "E_Codigo", "G_Clientes"})
        EXPECT_NE(form->FindComponent(name), nullptr) << name;
    // Aligned in the file's order: the tool-bar panel, the data panel, then the grid in the rest.
    const struct {
        const char* name;
        QRect geometry;
    } places[] = {
        {"Panel_ToolBar", {0, 0, 500, 37}},
        {"Panel_Dados", {0, 37, 500, 60}},
        {"G_Clientes", {0, 97, 500, 223}},
    };
    for (const auto& place : places)
        EXPECT_EQ(form->Component<QWidget>(place.name)->geometry(), place.geometry) << place.name;
    EXPECT_EQ(AlignOf(form->tela.G_Clientes), Align::Client);
    EXPECT_EQ(form->tela.Panel_ToolBar->palette().color(QPalette::Window), QColor(Qt::white));
    // The hidden button takes no place between the others.
    EXPECT_EQ(form->tela.B_Novo->x(), 0);
    EXPECT_EQ(form->tela.B_Sair->x(), 70);
    EXPECT_EQ(TagOf(form->tela.B_Novo), 3);
    EXPECT_EQ(PopupMenu::Of(form->tela.Panel_Dados), form->PopupMenu1);
    EXPECT_EQ(PopupMenu::Of(form), nullptr);
}

TEST_F(UiBinderTest, DataControlsAndGridsShowTheSourceTheyName) {
    auto* form = NewForm<TF_Ligada>();
    form->Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    EXPECT_EQ(form->tela.E_Nome->DataSource(), &form->DS_Cliente);
    EXPECT_EQ(form->tela.E_Nome->Text(), "ANA");
    EXPECT_EQ(form->tela.E_Codigo->Text(), "1");
    EXPECT_TRUE(form->tela.E_Codigo->ReadOnly());
    EXPECT_FALSE(form->tela.E_Nome->ReadOnly());
    EXPECT_TRUE(form->tela.G_Clientes->ReadOnly());
    EXPECT_EQ(form->tela.G_Clientes->Model()->DataSet(), &form->Q_Cliente);
    form->Q_Cliente.Next();
    EXPECT_EQ(form->tela.E_Nome->Text(), "BRUNO");
    // Typing edits the record through the binding, as a control bound in code does.
    form->tela.E_Nome->setFocus();
    form->tela.E_Nome->selectAll();
    QTest::keyClicks(form->tela.E_Nome, "BRUNA");
    EXPECT_EQ(form->Q_Cliente.State(), db::DataSetState::Edit);
    form->Q_Cliente.Post();
    EXPECT_EQ(form->Q_Cliente.FieldByName("NOME").AsString(), "BRUNA");
}

TEST_F(UiBinderTest, ASourceTheScreenDidNotGiveIsRefusedNamingTheControl) {
    try {
        NewForm<TF_Ligada>(nullptr, QStringLiteral("DS_Outro"));
        FAIL() << "no refusal";
    } catch (const torka::Exception& e) {
        EXPECT_TRUE(e.Message().contains("E_Nome")) << e.Message().toStdString();
        EXPECT_TRUE(e.Message().contains("DS_Cliente")) << e.Message().toStdString();
    }
}

// A form whose base builds its tool bar in code, with the screen's controls in a .ui file.
class TF_LigadaBarra : public Form {
    Q_OBJECT
public:
    explicit TF_LigadaBarra(QWidget* owner) : Form(owner) {
        FillClientes(Q_Cliente);
        ToolBar1 = new ToolBar(this);
        RegisterOnForm(this, ToolBar1, QStringLiteral("ToolBar1"));
        ToolBar1->AddButton(QStringLiteral("B_Base"), QStringLiteral("&Base"));
        auto* conteudo = new QWidget(this);
        tela.setupUi(conteudo);
        UiBinder(*this).DataSource(QStringLiteral("DS_Cliente"), &DS_Cliente).Apply();
    }
    db::MemoryDataset Q_Cliente;
    db::DataSource DS_Cliente{&Q_Cliente};
    Ui_TF_LigadaBarra tela;
    ToolBar* ToolBar1;
};

TEST_F(UiBinderTest, AGridTakesTheFilesColumnsAndAButtonTheBaseFormsToolBar) {
    auto* form = NewForm<TF_LigadaBarra>(nullptr);
    form->Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    EXPECT_EQ(form->tela.B_Extra->parentWidget(), form->ToolBar1);
    EXPECT_EQ(form->ToolBar1->Controls().size(), 2);
    EXPECT_EQ(form->tela.B_Extra->x(), form->ToolBar1->ButtonWidth);
    EXPECT_EQ(form->tela.B_Extra->width(), 110);
    EXPECT_EQ(form->Component<QWidget>("B_Extra"), form->tela.B_Extra);
    DBGrid* grade = form->tela.G_Clientes;
    ASSERT_EQ(grade->ColumnCount(), 2);
    EXPECT_EQ(grade->Model()->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), "Código");
    EXPECT_EQ(grade->Model()->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), "Nome");
    EXPECT_EQ(grade->columnWidth(0), 60);
    EXPECT_EQ(grade->Model()->data(grade->Model()->index(0, 1), Qt::DisplayRole).toString(), "ANA");
}

TEST_F(UiBinderTest, AColumnOrAToolBarTheScreenCannotReadIsRefused) {
    const struct {
        const char* property;
        QVariant value;
        const char* said;
    } cases[] = {
        {"columns", QStringList{QStringLiteral("NOME")}, "NOME"},
        {"columns", QStringList{QStringLiteral("NOME|Nome|largo")}, "largo"},
        {"toolBar", QStringLiteral("ToolBar9"), "ToolBar9"},
    };
    for (const auto& c : cases) {
        Form form;
        auto* grade = new DBGrid(&form);
        grade->setObjectName(QStringLiteral("G_Teste"));
        grade->setProperty(c.property, c.value);
        try {
            UiBinder(form).Apply();
            ADD_FAILURE() << "no refusal: " << c.said;
        } catch (const torka::Exception& e) {
            EXPECT_TRUE(e.Message().contains("G_Teste")) << e.Message().toStdString();
            EXPECT_TRUE(e.Message().contains(QLatin1String(c.said))) << e.Message().toStdString();
        }
    }
}

} // namespace
} // namespace torka::ui::testing

#include "test_UiBinder.moc"
