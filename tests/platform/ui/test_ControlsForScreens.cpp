// The controls the business screens place, on a small record screen of their own: the
// data-aware label, radio items enabled one by one, the drop-down and close-up of the combos,
// upper-case and digits-only edits with a maximum length, the spin edits, the timer; that each
// can be made with its parent alone (as a .ui file's promoted widget is); and that an exception
// escaping any of their new events reaches the application's handler.
#include "ScreenTest.h"
#include "TestData.h"

#include "platform/db/Field.h"
#include "platform/ui/Containers.h"
#include "platform/ui/Controls.h"
#include "platform/ui/CxGrid.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBText.h"
#include "platform/ui/DataChoices.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/DataNavigator.h"
#include "platform/ui/NumEdit.h"
#include "platform/ui/Timer.h"

#include <QAbstractItemView>
#include <QRadioButton>
#include <QTest>
#include <QVBoxLayout>

namespace torka::ui::testing {
namespace {

class TF_DemoControles : public Form {
    Q_OBJECT
public:
    explicit TF_DemoControles(QWidget* owner) : Form(owner) {
        setObjectName("F_DemoControles");
        FillClientes(Q_Cliente);
        Q_Cliente.FieldByName("VALOR").SetDisplayFormat("###,###,##0.00");
        FillTipos();
        auto* layout = new QVBoxLayout(this);
        DBText1 = Add<DBText>("DBText1", this);
        DBText2 = Add<DBText>("DBText2", this);
        rgOrigem = Add<DBRadioGroup>("rgOrigem", this);
        cbTipo = Add<DBLookupComboBox>("cbTipo", this);
        cbSituacao = Add<DBComboBox>("cbSituacao", this);
        edNome = Add<DBEdit>("edNome", this);
        edCodigo = Add<Edit>("edCodigo", this);
        seDias = Add<SpinEdit>("seDias", this);
        seCodigo = Add<DBSpinEdit>("seCodigo", this);
        Timer1 = Add<Timer>("Timer1", nullptr);
        for (QWidget* w : std::initializer_list<QWidget*>{DBText1, DBText2, rgOrigem, cbTipo, cbSituacao, edNome, edCodigo, seDias, seCodigo})
            layout->addWidget(w);
        DBText1->Bind(&DS_Cliente, "NOME");
        DBText2->Bind(&DS_Cliente, "VALOR");
        rgOrigem->SetItems({"Física", "Jurídica", "Exterior"});
        rgOrigem->Values = QStringList{"F", "J", "E"};
        rgOrigem->Bind(&DS_Cliente, "TIPO");
        cbTipo->SetList(&DS_Tipo, "TIPO", "DESCRICAO");
        cbTipo->Bind(&DS_Cliente, "TIPO");
        cbSituacao->SetItems({"S", "N"});
        cbSituacao->Bind(&DS_Cliente, "ATIVO");
        edNome->Bind(&DS_Cliente, "NOME");
        seCodigo->Bind(&DS_Cliente, "CODIGO");
    }
    void FillTipos() {
        Q_Tipo.AddField("TIPO", db::FieldType::String, 1);
        Q_Tipo.AddField("DESCRICAO", db::FieldType::String, 20);
        Q_Tipo.Open();
        for (const auto& [tipo, descricao] : {std::pair{"F", "Física"}, std::pair{"J", "Jurídica"}}) {
            Q_Tipo.Append();
            Q_Tipo.FieldByName("TIPO").SetAsString(tipo);
            Q_Tipo.FieldByName("DESCRICAO").SetAsString(QString::fromUtf8(descricao));
            Q_Tipo.Post();
        }
        Q_Tipo.First();
    }
    db::MemoryDataset Q_Cliente;
    db::DataSource DS_Cliente{&Q_Cliente};
    db::MemoryDataset Q_Tipo;
    db::DataSource DS_Tipo{&Q_Tipo};
    DBText *DBText1, *DBText2;
    DBRadioGroup* rgOrigem;
    DBLookupComboBox* cbTipo;
    DBComboBox* cbSituacao;
    DBEdit* edNome;
    Edit* edCodigo;
    SpinEdit* seDias;
    DBSpinEdit* seCodigo;
    Timer* Timer1;
};
TF_DemoControles* F_DemoControles = nullptr;

class ControlsForScreensTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        CreateForm(F_DemoControles, nullptr);
        F_DemoControles->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(F_DemoControles));
        Application::Instance().ProcessMessages();
        f = F_DemoControles;
    }
    // Opens a combo's list, picks a row with the keyboard (Enter) or closes it (Escape).
    void PickInList(QComboBox* combo, int row, bool accept = true) {
        combo->setFocus();
        combo->showPopup();
        QAbstractItemView* list = combo->view();
        list->setCurrentIndex(list->model()->index(row, combo->modelColumn()));
        QTest::keyClick(list, accept ? Qt::Key_Return : Qt::Key_Escape);
        Application::Instance().ProcessMessages();
    }
    // Types text key by key, accented letters too (QTest's key clicks take ASCII only).
    static void Type(QWidget* widget, const QString& text) {
        for (QChar c : text) {
            QTest::sendKeyEvent(QTest::Press, widget, Qt::Key_unknown, QString(c), {});
            QTest::sendKeyEvent(QTest::Release, widget, Qt::Key_unknown, QString(c), {});
        }
    }
    TF_DemoControles* f = nullptr;
};

TEST_F(ControlsForScreensTest, EveryControlIsMadeWithItsParentAloneAsAPromotedWidget) {
    QWidget parent;
    const struct {
        const char* vclClass;
        std::function<QWidget*(QWidget*)> make;
    } controls[] = {
        {"TDBText", [](QWidget* p) { return new DBText(p); }},
        {"TEdit", [](QWidget* p) { return new Edit(p); }},
        {"TDBEdit", [](QWidget* p) { return new DBEdit(p); }},
        {"TDBMemo", [](QWidget* p) { return new DBMemo(p); }},
        {"TcxDBDateEdit", [](QWidget* p) { return new DBDateEdit(p); }},
        {"TcxDBCalcEdit", [](QWidget* p) { return new DBCalcEdit(p); }},
        {"TcxDBCurrencyEdit", [](QWidget* p) { return new DBCurrencyEdit(p); }},
        {"TNumEdit", [](QWidget* p) { return new NumEdit(p); }},
        {"TSpinEdit", [](QWidget* p) { return new SpinEdit(p); }},
        {"TcxDBSpinEdit", [](QWidget* p) { return new DBSpinEdit(p); }},
        {"TDBCheckBox", [](QWidget* p) { return new DBCheckBox(p); }},
        {"TDBComboBox", [](QWidget* p) { return new DBComboBox(p); }},
        {"TDBLookupComboBox", [](QWidget* p) { return new DBLookupComboBox(p); }},
        {"TRadioGroup", [](QWidget* p) { return new RadioGroup(p); }},
        {"TDBRadioGroup", [](QWidget* p) { return new DBRadioGroup(p); }},
        {"TDBImage", [](QWidget* p) { return new DBImage(p); }},
        {"TDBGrid", [](QWidget* p) { return new DBGrid(p); }},
        {"TcxGrid", [](QWidget* p) { return new CxGrid(p); }},
        {"TcxGridSite", [](QWidget* p) { return new CxGridDBTableView(p); }},
        {"TSpeedButton", [](QWidget* p) { return new SpeedButton(p); }},
        {"TLabel", [](QWidget* p) { return new Label(p); }},
        {"TDBNavigator", [](QWidget* p) { return new DBNavigator(p); }},
    };
    for (const auto& control : controls) {
        QWidget* made = control.make(&parent);
        EXPECT_EQ(made->parentWidget(), &parent) << control.vclClass;
        EXPECT_EQ(VclClassName(made), control.vclClass);
    }
}

TEST_F(ControlsForScreensTest, DataAwareLabelShowsTheFieldAsFormattedAndFollowsTheRecord) {
    EXPECT_EQ(f->DBText1->Caption(), "ANA");
    EXPECT_EQ(f->DBText2->Caption(), "1.500,50");
    f->Q_Cliente.Next();
    EXPECT_EQ(f->DBText1->Caption(), "BRUNO");
    EXPECT_EQ(f->DBText2->Caption(), "20,00");
    // A value being edited shows at once; a closed dataset shows nothing.
    f->Q_Cliente.Edit();
    f->Q_Cliente.FieldByName("NOME").SetAsString("BRUNA");
    EXPECT_EQ(f->DBText1->Caption(), "BRUNA");
    f->Q_Cliente.Cancel();
    f->Q_Cliente.Close();
    EXPECT_EQ(f->DBText1->Caption(), "");
    EXPECT_TRUE(VclInheritsFrom(f->DBText1, "TCustomLabel"));
}

TEST_F(ControlsForScreensTest, RadioItemsAreEnabledOneByOne) {
    EXPECT_EQ(f->rgOrigem->ItemIndex(), 0);
    f->rgOrigem->SetItemEnabled(1, false);
    EXPECT_FALSE(f->rgOrigem->ItemEnabled(1));
    EXPECT_TRUE(f->rgOrigem->ItemEnabled(2));
    // The user cannot choose the disabled item; the others still work.
    QTest::mouseClick(f->rgOrigem->Buttons(1), Qt::LeftButton);
    f->rgOrigem->ClickItem(1);
    EXPECT_EQ(f->rgOrigem->ItemIndex(), 0);
    EXPECT_EQ(f->Q_Cliente.FieldByName("TIPO").AsString(), "F");
    f->rgOrigem->ClickItem(2);
    EXPECT_EQ(f->rgOrigem->ItemIndex(), 2);
    EXPECT_EQ(f->Q_Cliente.FieldByName("TIPO").AsString(), "E");
    // The whole group off and on again keeps the item's own state.
    f->rgOrigem->setEnabled(false);
    f->rgOrigem->setEnabled(true);
    EXPECT_FALSE(f->rgOrigem->Buttons(1)->isEnabled());
    EXPECT_TRUE(f->rgOrigem->Buttons(0)->isEnabled());
    // The program may still set it; new items come enabled.
    f->rgOrigem->SetItemIndex(1);
    EXPECT_EQ(f->rgOrigem->ItemIndex(), 1);
    f->rgOrigem->SetItems({"A", "B"});
    EXPECT_TRUE(f->rgOrigem->ItemEnabled(1));
    EXPECT_EQ(f->rgOrigem->Buttons(2), nullptr);
}

TEST_F(ControlsForScreensTest, CloseUpRunsAfterTheChoiceReachedTheField) {
    QStringList events;
    f->cbTipo->OnDropDown = [&](QObject*) { events << "drop"; };
    f->cbTipo->OnCloseUp = [&](QObject* sender) {
        EXPECT_EQ(sender, f->cbTipo);
        events << "close " + f->Q_Cliente.FieldByName("TIPO").AsString();
    };
    PickInList(f->cbTipo, 1);
    EXPECT_EQ(events, QStringList({"drop", "close J"}));
    // Closed without a choice: the close-up still runs, the value stays.
    PickInList(f->cbTipo, 0, false);
    EXPECT_EQ(events.last(), "close J");
    EXPECT_EQ(events.size(), 4);
    // The plain data combo has the same events.
    QStringList situacao;
    f->cbSituacao->OnCloseUp = [&](QObject*) { situacao << f->Q_Cliente.FieldByName("ATIVO").AsString(); };
    PickInList(f->cbSituacao, 1);
    EXPECT_EQ(situacao, QStringList({"N"}));
}

TEST_F(ControlsForScreensTest, UpperCaseAndDigitsOnlyEditsKeepToTheirMaximumLength) {
    struct Case {
        CharCase charCase;
        bool numbersOnly;
        int maxLength;
        const char* typed;
        const char* shown;
    } cases[] = {
        {CharCase::Upper, false, 5, "abcdefg", "ABCDE"},
        {CharCase::Upper, false, 0, "são josé", "SÃO JOSÉ"},
        {CharCase::Normal, true, 0, "12a3-4.5", "12345"},
        {CharCase::Normal, true, 4, "9876543", "9876"},
        {CharCase::Upper, true, 3, "x1y2z3w4", "123"},
    };
    for (const Case& c : cases) {
        f->edCodigo->clear();
        f->edCodigo->SetCharCase(c.charCase);
        f->edCodigo->SetNumbersOnly(c.numbersOnly);
        f->edCodigo->SetMaxLength(c.maxLength);
        f->edCodigo->setFocus();
        Type(f->edCodigo, QString::fromUtf8(c.typed));
        EXPECT_EQ(f->edCodigo->Text(), QString::fromUtf8(c.shown)) << c.typed;
    }
    // Pasted text is held to the same rules.
    f->edCodigo->clear();
    f->edCodigo->insert("77b7");
    EXPECT_EQ(f->edCodigo->Text(), "");
    f->edCodigo->insert("777");
    EXPECT_EQ(f->edCodigo->Text(), "777");
    // The program may set any text.
    f->edCodigo->SetText("A-1");
    EXPECT_EQ(f->edCodigo->Text(), "A-1");
    // Bound to a text field without a length of its own: the field's size.
    EXPECT_EQ(f->edNome->maxLength(), 40);
    f->edNome->SetMaxLength(10);
    EXPECT_EQ(f->edNome->maxLength(), 10);
}

TEST_F(ControlsForScreensTest, SpinEditsStepWithinTheirBoundsAndWriteTheField) {
    SpinEdit* dias = f->seDias;
    dias->SetValue(-5000);
    EXPECT_EQ(dias->Value(), -5000) << "both bounds 0: none";
    dias->SetMinValue(1);
    dias->SetMaxValue(31);
    dias->SetValue(40);
    EXPECT_EQ(dias->Value(), 31);
    dias->SetValue(10);
    dias->SetIncrement(5);
    dias->setFocus();
    QTest::keyClick(dias, Qt::Key_Up);
    EXPECT_EQ(dias->Value(), 15);
    // The bound one shows the record's value and writes what the user steps to.
    DBSpinEdit* codigo = f->seCodigo;
    EXPECT_EQ(codigo->Value(), 1);
    codigo->setFocus();
    QTest::keyClick(codigo, Qt::Key_Up);
    f->edNome->setFocus();
    Application::Instance().ProcessMessages();
    EXPECT_EQ(f->Q_Cliente.FieldByName("CODIGO").AsInteger(), 2);
    EXPECT_TRUE(VclInheritsFrom(codigo, "TDBSpinEdit"));
}

TEST_F(ControlsForScreensTest, TimerRunsItsHandlerWhileEnabledAndNeverInsideItself) {
    Timer* timer = f->Timer1;
    EXPECT_EQ(f->FindComponent("Timer1"), timer);
    EXPECT_EQ(VclClassName(timer), "TTimer");
    timer->SetInterval(300000);
    EXPECT_FALSE(timer->Running()) << "no handler yet";
    int ticks = 0;
    timer->SetOnTimer([&](QObject*) {
        ++ticks;
        timer->Tick();  // a tick arriving while this one runs (a dialog it shows) is skipped
    });
    EXPECT_TRUE(timer->Running());
    timer->Tick();
    EXPECT_EQ(ticks, 1);
    // Stopped and started again around an action, as the worklist does.
    timer->SetEnabled(false);
    EXPECT_FALSE(timer->Running());
    timer->SetEnabled(true);
    EXPECT_TRUE(timer->Running());
    timer->SetInterval(0);
    EXPECT_FALSE(timer->Running());
}

// An exception escaping each of the new events is shown by the application's handler, not
// carried into Qt's event loop.
TEST_F(ControlsForScreensTest, AnExceptionInAnyNewEventReachesTheApplicationsHandler) {
    auto raise = [](const char* what) { return [what](auto&&...) { throw torka::Exception(QString::fromUtf8(what)); }; };
    CxGrid* grid = f->Add<CxGrid>("cxGrid1", f);
    grid->resize(400, 200);
    grid->show();
    CxGridDBTableView* view = grid->CreateTableView("cxGrid1DBTableView1");
    view->SetDataSource(&f->DS_Cliente);
    view->SetMultiSelect(true);
    CxGridColumn* nome = view->CreateColumn("cxNome", "NOME", "Nome");
    view->CreateColumn("cxValor", "VALOR", "Valor");
    nome->SetHyperlink(true);
    DBGrid* lista = f->Add<DBGrid>("G_Lista", f);
    lista->SetDataSource(&f->DS_Cliente);
    lista->setGeometry(0, 220, 400, 200);  // beside the other grid, not over it
    lista->show();
    Application::Instance().ProcessMessages();
    auto clickCell = [&](int row, int column) {
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(view->model()->index(row, column)).center());
        Application::Instance().ProcessMessages();
    };
    const struct {
        const char* event;
        std::function<void()> arm;
        std::function<void()> fire;
    } cases[] = {
        {"hyperlink", [&] { nome->OnStartClick = raise("hyperlink"); }, [&] { clickCell(1, 0); }},
        {"mouse-up", [&] { nome->OnStartClick = nullptr; view->OnMouseUp = raise("mouse-up"); }, [&] { clickCell(2, 1); }},
        {"selection", [&] { view->OnMouseUp = nullptr; view->OnSelectionChanged = raise("selection"); }, [&] { clickCell(0, 1); }},
        {"content style", [&] { view->OnSelectionChanged = nullptr; view->OnGetContentStyle = raise("content style"); },
         [&] { view->viewport()->repaint(); view->OnGetContentStyle = nullptr; }},
        {"data grid mouse-up", [&] { lista->OnMouseUp = raise("data grid mouse-up"); },
         [&] {
             QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, lista->visualRect(lista->model()->index(1, 1)).center());
             Application::Instance().ProcessMessages();
         }},
        {"close-up", [&] { f->cbTipo->OnCloseUp = raise("close-up"); }, [&] { PickInList(f->cbTipo, 0); }},
        {"drop-down", [&] { f->cbSituacao->OnDropDown = raise("drop-down"); }, [&] { PickInList(f->cbSituacao, 0); }},
        {"timer", [&] { f->Timer1->SetInterval(0); f->Timer1->SetOnTimer(raise("timer")); }, [&] { f->Timer1->Tick(); }},
    };
    for (const auto& c : cases) {
        c.arm();
        c.fire();
        const QStringList errors = TakeHandlerErrors();
        ASSERT_FALSE(errors.isEmpty()) << c.event;
        EXPECT_EQ(errors.first(), QString::fromUtf8(c.event));
    }
}

} // namespace
} // namespace torka::ui::testing

#include "test_ControlsForScreens.moc"
