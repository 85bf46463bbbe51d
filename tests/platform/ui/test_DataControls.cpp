// The data-aware controls on a screen: values shown as the record moves, typing written back
// on exit and on post, the exit handler that raises and keeps the focus, and each control's
// own way of storing its value.
#include "ScreenTest.h"
#include "TestData.h"

#include "platform/ui/Controls.h"
#include "platform/ui/DataChoices.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/DataNavigator.h"
#include "platform/ui/DBText.h"

#include <QTest>
#include <QVBoxLayout>

namespace torka::ui::testing {
namespace {

class TF_Cliente : public Form {
    Q_OBJECT
public:
    explicit TF_Cliente(QWidget* owner) : Form(owner) {
        setObjectName("F_Cliente");
        FillClientes(Q_Cliente);
        auto* layout = new QVBoxLayout(this);
        E_Codigo = Add<DBEdit>("E_Codigo", this);
        E_Nome = Add<DBEdit>("E_Nome", this);
        E_Nascimento = Add<DBDateEdit>("E_Nascimento", this);
        E_Valor = Add<DBCurrencyEdit>("E_Valor", this);
        C_Ativo = Add<DBCheckBox>("C_Ativo", this);
        R_Tipo = Add<DBRadioGroup>("R_Tipo", this);
        M_Obs = Add<Memo>("M_Obs", this);
        N_Cliente = Add<DBNavigator>("N_Cliente", this);
        for (QWidget* w : std::initializer_list<QWidget*>{E_Codigo, E_Nome, E_Nascimento, E_Valor, C_Ativo, R_Tipo, M_Obs, N_Cliente})
            layout->addWidget(w);
        E_Codigo->Bind(&DS_Cliente, "CODIGO");
        E_Nome->Bind(&DS_Cliente, "NOME");
        E_Nome->SetCharCase(CharCase::Upper);
        E_Nascimento->Bind(&DS_Cliente, "NASCIMENTO");
        E_Valor->Bind(&DS_Cliente, "VALOR");
        C_Ativo->ValueChecked = "S";
        C_Ativo->ValueUnchecked = "N";
        C_Ativo->Bind(&DS_Cliente, "ATIVO");
        R_Tipo->SetItems({"Física", "Jurídica"});
        R_Tipo->Values = QStringList{"F", "J"};
        R_Tipo->Bind(&DS_Cliente, "TIPO");
        N_Cliente->SetDataSource(&DS_Cliente);
    }
    db::MemoryDataset Q_Cliente;
    db::DataSource DS_Cliente{&Q_Cliente};
    DBEdit* E_Codigo;
    DBEdit* E_Nome;
    DBDateEdit* E_Nascimento;
    DBCurrencyEdit* E_Valor;
    DBCheckBox* C_Ativo;
    DBRadioGroup* R_Tipo;
    Memo* M_Obs;
    DBNavigator* N_Cliente;
};
TF_Cliente* F_Cliente = nullptr;

class DataControlsTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        CreateForm(F_Cliente);
        F_Cliente->Show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(F_Cliente));
    }
    db::Dataset& Q() { return F_Cliente->Q_Cliente; }
    template <class T>
    T* Find(const char* name) {
        return F_Cliente->Component<T>(name);
    }
    void Type(QWidget* control, const QString& text) {
        control->setFocus();
        QTest::keyClicks(control, text);
    }
};

TEST_F(DataControlsTest, ControlsShowTheCurrentRecordAsItMoves) {
    auto* nome = Find<DBEdit>("E_Nome");
    EXPECT_EQ(nome->Text(), "ANA");
    EXPECT_EQ(Find<DBDateEdit>("E_Nascimento")->text(), "10/01/1980");
    EXPECT_EQ(Find<DBCurrencyEdit>("E_Valor")->text(), "1.500,50");
    EXPECT_TRUE(Find<DBCheckBox>("C_Ativo")->Checked());
    EXPECT_EQ(Find<DBRadioGroup>("R_Tipo")->ItemIndex(), 0);
    Q().Next();
    EXPECT_EQ(nome->Text(), "BRUNO");
    EXPECT_TRUE(Find<DBDateEdit>("E_Nascimento")->IsEmpty());
    EXPECT_FALSE(Find<DBCheckBox>("C_Ativo")->Checked());
    EXPECT_EQ(Find<DBRadioGroup>("R_Tipo")->ItemIndex(), 1);
    // A field set by code shows at once.
    Q().Edit();
    Q().FieldByName("NOME").SetAsString("BRUNA");
    EXPECT_EQ(nome->Text(), "BRUNA");
    Q().Cancel();
    EXPECT_EQ(nome->Text(), "BRUNO");
}

// A format given to a field of an open dataset (as an AfterOpen does) reaches the label that
// already shows the field.
TEST_F(DataControlsTest, AFormatSetOnAnOpenDatasetReachesTheLabelsShowingIt) {
    DBText valor(F_Cliente);
    valor.Bind(&F_Cliente->DS_Cliente, "VALOR");
    EXPECT_EQ(valor.text(), Q().FieldByName("VALOR").DisplayText());
    Q().FieldByName("VALOR").SetDisplayFormat("#,###,##0.00");
    EXPECT_EQ(valor.text(), "1.500,50");
    Q().Next();
    EXPECT_EQ(valor.text(), "20,00");
}

// A read-only edit over an amount shows it in its display format, as the amount editors beside
// it do; an editable one, a code and an amount without a format keep the field's plain text.
TEST_F(DataControlsTest, AReadOnlyEditShowsAnAmountInItsDisplayFormat) {
    DBEdit liquido(F_Cliente), editavel(F_Cliente), codigo(F_Cliente);
    liquido.SetReadOnly(true);
    codigo.SetReadOnly(true);
    liquido.Bind(&F_Cliente->DS_Cliente, "VALOR");
    editavel.Bind(&F_Cliente->DS_Cliente, "VALOR");
    codigo.Bind(&F_Cliente->DS_Cliente, "CODIGO");
    EXPECT_EQ(liquido.text(), "1500,5");
    Q().FieldByName("VALOR").SetDisplayFormat("##,###,##0.00");
    Q().First();
    EXPECT_EQ(liquido.text(), "1.500,50");
    EXPECT_EQ(editavel.text(), "1500,5");
    EXPECT_EQ(codigo.text(), Q().FieldByName("CODIGO").AsString());
    Q().Next();
    EXPECT_EQ(liquido.text(), "20,00");
}

TEST_F(DataControlsTest, TypingEditsTheRecordAndLeavingWritesTheField) {
    auto* nome = Find<DBEdit>("E_Nome");
    nome->selectAll();
    Type(nome, "maria");
    EXPECT_EQ(nome->Text(), "MARIA");  // upper-case input
    EXPECT_EQ(Q().State(), db::DataSetState::Edit);
    EXPECT_EQ(Q().FieldByName("NOME").AsString(), "ANA");  // not yet left
    Find<DBEdit>("E_Codigo")->setFocus();
    EXPECT_EQ(Q().FieldByName("NOME").AsString(), "MARIA");
    Q().Post();
    EXPECT_EQ(Q().FieldByName("NOME").AsString(), "MARIA");
}

TEST_F(DataControlsTest, PostingWhileTheControlHasTheFocusTakesTheTypedValue) {
    auto* nome = Find<DBEdit>("E_Nome");
    nome->setFocus();
    nome->selectAll();
    QTest::keyClicks(nome, "JOANA");
    ASSERT_TRUE(nome->hasFocus());
    Q().Post();
    EXPECT_EQ(Q().FieldByName("NOME").AsString(), "JOANA");
    EXPECT_FALSE(nome->Modified());
}

TEST_F(DataControlsTest, AnExitHandlerThatRaisesKeepsTheFocusAndReachesTheHandler) {
    auto* nome = Find<DBEdit>("E_Nome");
    int exits = 0;
    nome->OnExit = [&](QObject*) {
        ++exits;
        if (Q().FieldByName("NOME").AsString().isEmpty()) throw torka::Exception("Informe o nome!");
    };
    nome->setFocus();
    nome->selectAll();
    QTest::keyClick(nome, Qt::Key_Delete);
    Find<DBEdit>("E_Codigo")->setFocus();
    EXPECT_TRUE(nome->hasFocus());
    EXPECT_EQ(TakeHandlerErrors(), QStringList({"Informe o nome!"}));
    EXPECT_EQ(exits, 1);
    QTest::keyClicks(nome, "ZECA");
    Find<DBEdit>("E_Codigo")->setFocus();
    EXPECT_TRUE(Find<DBEdit>("E_Codigo")->hasFocus());
    EXPECT_EQ(exits, 2);
    EXPECT_EQ(Q().FieldByName("NOME").AsString(), "ZECA");
}

TEST_F(DataControlsTest, DateEditTakesDdMmYyyyAndRefusesAnImpossibleDate) {
    auto* data = Find<DBDateEdit>("E_Nascimento");
    data->setFocus();
    data->selectAll();
    QTest::keyClicks(data, "05032001");
    Find<DBEdit>("E_Codigo")->setFocus();
    EXPECT_EQ(FormatDateTime("dd/mm/yyyy", Q().FieldByName("NASCIMENTO").AsDateTime()), "05/03/2001");

    data->setFocus();
    data->selectAll();
    QTest::keyClicks(data, "31022001");
    Find<DBEdit>("E_Codigo")->setFocus();
    EXPECT_TRUE(data->hasFocus());
    EXPECT_EQ(TakeHandlerErrors().size(), 1);
    // Emptied, the date is Null.
    data->selectAll();
    QTest::keyClick(data, Qt::Key_Delete);
    Find<DBEdit>("E_Codigo")->setFocus();
    EXPECT_TRUE(Q().FieldByName("NASCIMENTO").IsNull());
}

// An unbound date edit (a settlement date asked by a screen) refuses an impossible or partial
// date when it is left, as the bound one does, and keeps the focus.
TEST_F(DataControlsTest, AnUnboundDateEditRefusesAnImpossibleDate) {
    auto* data = new DateEdit(F_Cliente);
    F_Cliente->layout()->addWidget(data);
    data->show();
    for (const char* typed : {"31022027", "1203"}) {
        SCOPED_TRACE(typed);
        data->setFocus();
        data->selectAll();
        QTest::keyClicks(data, typed);
        Find<DBEdit>("E_Codigo")->setFocus();
        EXPECT_TRUE(data->hasFocus());
        const QStringList errors = TakeHandlerErrors();
        ASSERT_EQ(errors.size(), 1);
        EXPECT_TRUE(errors[0].contains(QStringLiteral("não é uma data válida"))) << errors[0].toStdString();
    }
    data->selectAll();
    QTest::keyClicks(data, "28022027");
    Find<DBEdit>("E_Codigo")->setFocus();
    EXPECT_FALSE(data->hasFocus());
    EXPECT_EQ(FormatDateTime("dd/mm/yyyy", data->Date().AsDateTime()), "28/02/2027");
    EXPECT_TRUE(TakeHandlerErrors().isEmpty());
}

TEST_F(DataControlsTest, ChoicesStoreTheirValues) {
    auto* ativo = Find<DBCheckBox>("C_Ativo");
    QTest::mouseClick(ativo, Qt::LeftButton, {}, QPoint(6, ativo->height() / 2));
    EXPECT_EQ(Q().FieldByName("ATIVO").AsString(), "N");
    Find<DBRadioGroup>("R_Tipo")->ClickItem(1);
    EXPECT_EQ(Q().FieldByName("TIPO").AsString(), "J");
    // The currency edit shows plain digits while typed into and stores the number.
    auto* valor = Find<DBCurrencyEdit>("E_Valor");
    valor->setFocus();
    EXPECT_EQ(valor->text(), "1500,5");
    valor->selectAll();
    QTest::keyClicks(valor, "1234.75x");
    Find<DBEdit>("E_Codigo")->setFocus();
    EXPECT_DOUBLE_EQ(Q().FieldByName("VALOR").AsFloat(), 1234.75);
    EXPECT_EQ(valor->text(), "1.234,75");
}

TEST_F(DataControlsTest, ReadOnlyControlsAndDatasetsRefuseTyping) {
    auto* nome = Find<DBEdit>("E_Nome");
    nome->SetReadOnly(true);
    Type(nome, "X");
    EXPECT_EQ(Q().State(), db::DataSetState::Browse);
    nome->SetReadOnly(false);
    Q().FieldByName("NOME").SetReadOnly(true);
    Q().Next();
    EXPECT_TRUE(nome->isReadOnly());
}

// A screen that locks a bound edit with the line edit's own setReadOnly keeps it locked when
// the field is shown again (a scroll, an edit, a post); unlocking it opens it again.
TEST_F(DataControlsTest, AnEditTheScreenLockedStaysLockedWhenItsFieldIsShownAgain) {
    auto* nome = Find<DBEdit>("E_Nome");
    nome->setReadOnly(true);
    Q().Next();
    Q().Edit();
    Q().FieldByName("CODIGO").SetAsInteger(99);
    Q().Post();
    Q().Prior();
    EXPECT_TRUE(nome->isReadOnly());
    const QString antes = Q().FieldByName("NOME").AsString();
    Type(nome, "X");
    EXPECT_EQ(Q().State(), db::DataSetState::Browse);
    EXPECT_EQ(Q().FieldByName("NOME").AsString(), antes);
    nome->setReadOnly(false);
    Q().Next();
    EXPECT_FALSE(nome->isReadOnly());
}

TEST_F(DataControlsTest, NavigatorMovesInsertsAndDeletesWithConfirmation) {
    auto* navigator = Find<DBNavigator>("N_Cliente");
    EXPECT_FALSE(navigator->Button(NavigateBtn::Prior)->isEnabled());
    EXPECT_FALSE(navigator->Button(NavigateBtn::Post)->isEnabled());
    QTest::mouseClick(navigator->Button(NavigateBtn::Last), Qt::LeftButton);
    EXPECT_EQ(Find<DBEdit>("E_Nome")->Text(), "CARLA");
    QTest::mouseClick(navigator->Button(NavigateBtn::Insert), Qt::LeftButton);
    EXPECT_EQ(Q().State(), db::DataSetState::Insert);
    EXPECT_TRUE(navigator->Button(NavigateBtn::Post)->isEnabled());
    Type(Find<DBEdit>("E_Nome"), "DANI");
    QTest::mouseClick(navigator->Button(NavigateBtn::Post), Qt::LeftButton);
    EXPECT_EQ(Q().RecordCount(), 4);
    EXPECT_EQ(Q().FieldByName("NOME").AsString(), "DANI");

    dialogs.ExpectMessage("Excluir registro?", mrCancel).ExpectMessage("Excluir registro?", mrOk);
    QTest::mouseClick(navigator->Button(NavigateBtn::Delete), Qt::LeftButton);
    EXPECT_EQ(Q().RecordCount(), 4);
    QTest::mouseClick(navigator->Button(NavigateBtn::Delete), Qt::LeftButton);
    EXPECT_EQ(Q().RecordCount(), 3);
}

TEST_F(DataControlsTest, LookupComboShowsTheListFieldAndStoresTheKey) {
    db::MemoryDataset tipos;
    tipos.AddField("SIGLA", db::FieldType::String, 1);
    tipos.AddField("DESCRICAO", db::FieldType::String, 20);
    tipos.Open();
    for (auto [sigla, descricao] : {std::pair{"F", "Pessoa física"}, std::pair{"J", "Pessoa jurídica"}}) {
        tipos.Append();
        tipos.FieldByName("SIGLA").SetAsString(sigla);
        tipos.FieldByName("DESCRICAO").SetAsString(QString::fromUtf8(descricao));
        tipos.Post();
    }
    db::DataSource dsTipos(&tipos);
    auto* combo = F_Cliente->Add<DBLookupComboBox>("L_Tipo", F_Cliente);
    combo->SetList(&dsTipos, "SIGLA", "DESCRICAO");
    combo->Bind(&F_Cliente->DS_Cliente, "TIPO");
    EXPECT_EQ(combo->Text(), "Pessoa física");
    Q().Next();
    EXPECT_EQ(combo->Text(), "Pessoa jurídica");
    combo->setFocus();
    combo->setCurrentIndex(0);
    emit combo->activated(0);
    EXPECT_EQ(Q().FieldByName("TIPO").AsString(), "F");
}

TEST_F(DataControlsTest, ControlsAnswerTheirVclClassesAndKinds) {
    struct Case {
        const char* name;
        const char* vclClass;
        const char* kind;
    };
    const Case cases[] = {
        {"E_Nome", "TDBEdit", "TCustomEdit"},
        {"E_Nascimento", "TcxDBDateEdit", "TDateEdit"},
        {"E_Valor", "TcxDBCurrencyEdit", "TCustomEdit"},
        {"C_Ativo", "TDBCheckBox", "TCustomCheckBox"},
        {"R_Tipo", "TDBRadioGroup", "TCustomRadioGroup"},
        {"M_Obs", "TMemo", "TCustomMemo"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QObject* control = F_Cliente->FindComponent(c.name);
        EXPECT_EQ(VclClassName(control), c.vclClass);
        EXPECT_TRUE(VclInheritsFrom(control, c.kind));
    }
    EXPECT_FALSE(VclInheritsFrom(F_Cliente->FindComponent("E_Nome"), "TCustomMemo"));
}

} // namespace
} // namespace torka::ui::testing

#include "test_DataControls.moc"
