// Every amount editor takes what the user types the same way: a letter is refused with the
// balloon that says why, a pasted amount of either form is read, and a pasted text that is no
// amount is refused with one message when the editor is left, keeping the focus.
#include "ScreenTest.h"
#include "TestData.h"

#include "platform/ui/AmountInput.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/NumEdit.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>
#include <QToolTip>
#include <QVBoxLayout>

namespace torka::ui::testing {
namespace {

class TF_Valores : public Form {
    Q_OBJECT
public:
    explicit TF_Valores(QWidget* owner) : Form(owner) {
        setObjectName("F_Valores");
        FillClientes(Q_Cliente);
        auto* layout = new QVBoxLayout(this);
        E_Moeda = Add<DBCurrencyEdit>("E_Moeda", this);
        E_Calculo = Add<DBCalcEdit>("E_Calculo", this);
        E_Texto = Add<DBEdit>("E_Texto", this);
        E_Num = Add<NumEdit>("E_Num", this);
        E_Nome = Add<DBEdit>("E_Nome", this);
        for (QWidget* w : std::initializer_list<QWidget*>{E_Moeda, E_Calculo, E_Texto, E_Num, E_Nome}) layout->addWidget(w);
        E_Moeda->Bind(&DS_Cliente, "VALOR");
        E_Texto->Bind(&DS_Cliente, "VALOR");
        E_Nome->Bind(&DS_Cliente, "NOME");
    }
    db::MemoryDataset Q_Cliente;
    db::DataSource DS_Cliente{&Q_Cliente};
    DBCurrencyEdit* E_Moeda;
    DBCalcEdit* E_Calculo;
    DBEdit* E_Texto;
    NumEdit* E_Num;
    DBEdit* E_Nome;
};
TF_Valores* F_Valores = nullptr;

class AmountInputTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        CreateForm(F_Valores);
        F_Valores->Show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(F_Valores));
        // The focus the window's activation gave is no entry of the user's.
        F_Valores->E_Nome->setFocus();
    }
};

TEST(ReadAmount, BrazilianAndPlainFormsAndWhatIsNoAmount) {
    struct Case {
        const char* text;
        std::optional<double> amount;
    };
    const Case cases[] = {
        {"1.234,56", 1234.56}, {"1234,56", 1234.56}, {"87", 87},          {"-625,5", -625.5},  {" 1.052,50 ", 1052.5},
        {"1234.56", 1234.56},  {"1.000", 1000},      {"1.000.000", 1e6},  {"0,05", 0.05},      {"12a", std::nullopt},
        {"1,2,3", std::nullopt}, {"12.34.5", std::nullopt}, {"1.23,4", std::nullopt}, {"--1", std::nullopt},
        {"1-", std::nullopt},  {",5", std::nullopt}, {"", std::nullopt},  {"R$ 10,00", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<double> read = ReadAmount(QString::fromUtf8(c.text));
        ASSERT_EQ(read.has_value(), c.amount.has_value());
        if (read) EXPECT_DOUBLE_EQ(*read, *c.amount);
    }
    EXPECT_EQ(InvalidAmountMessage(" 12a "),
              "\"12a\" não é um valor válido. Digite só algarismos, com a vírgula antes dos centavos (por exemplo: 1.234,56).");
}

TEST_F(AmountInputTest, EveryAmountEditorRefusesLettersAndReadsPastedAmountsTheSameWay) {
    struct Editor {
        const char* name;
        QLineEdit* edit;
        std::function<std::optional<double>()> value;  // what the editor holds once left
    };
    db::Dataset& q = F_Valores->Q_Cliente;
    const auto field = [&q]() -> std::optional<double> {
        const db::Field& f = q.FieldByName("VALOR");
        return f.IsNull() ? std::nullopt : std::optional<double>(f.AsFloat());
    };
    const Editor editors[] = {
        {"DBCurrencyEdit", F_Valores->E_Moeda, field},
        {"DBCalcEdit", F_Valores->E_Calculo,
         [] { const Variant v = F_Valores->E_Calculo->Value(); return v.isNull() ? std::nullopt : std::optional<double>(v.AsFloat()); }},
        {"DBEdit of a number field", F_Valores->E_Texto, field},
        {"NumEdit", F_Valores->E_Num, [] { return std::optional<double>(F_Valores->E_Num->Value()); }},
    };
    struct Input {
        const char* typed;   // typed on the keyboard
        const char* pasted;  // then pasted
        bool balloon;        // a character was refused with the balloon
        std::optional<double> value;  // nullopt: refused on leaving with the message for pasted
    };
    const Input inputs[] = {
        {"12a5", "", true, 125},
        {"7x,5", "", true, 7.5},
        {"", "1.234,56", false, 1234.56},
        {"", "1234.56", false, 1234.56},
        {"", "12abc", false, std::nullopt},
        {"", "R$ 10,00", false, std::nullopt},
    };
    for (const Editor& e : editors)
        for (const Input& in : inputs) {
            SCOPED_TRACE(std::string(e.name) + " typed \"" + in.typed + "\" pasted \"" + in.pasted + "\"");
            e.edit->setFocus();
            ASSERT_TRUE(e.edit->hasFocus());
            e.edit->selectAll();
            QTest::keyClick(e.edit, Qt::Key_Delete);
            // The balloon shows at the refused key and goes at the next one.
            bool balloon = false;
            for (const char* c = in.typed; *c; ++c) {
                QTest::keyClick(e.edit, *c);
                balloon = balloon || (QToolTip::isVisible() && QToolTip::text() == RefusedAmountCharacterMessage());
            }
            EXPECT_EQ(balloon, in.balloon);
            if (*in.pasted) {
                QGuiApplication::clipboard()->setText(QString::fromUtf8(in.pasted));
                QTest::keyClick(e.edit, Qt::Key_V, Qt::ControlModifier);
            }
            F_Valores->E_Nome->setFocus();
            if (in.value) {
                EXPECT_TRUE(F_Valores->E_Nome->hasFocus());
                EXPECT_EQ(TakeHandlerErrors(), QStringList());
                ASSERT_TRUE(e.value().has_value());
                EXPECT_DOUBLE_EQ(*e.value(), *in.value);
            } else {
                EXPECT_TRUE(e.edit->hasFocus());
                EXPECT_EQ(TakeHandlerErrors(), QStringList{InvalidAmountMessage(QString::fromUtf8(in.pasted))});
                // Emptied, the editor lets the focus go.
                e.edit->selectAll();
                QTest::keyClick(e.edit, Qt::Key_Delete);
                F_Valores->E_Nome->setFocus();
                EXPECT_TRUE(F_Valores->E_Nome->hasFocus());
            }
        }
    if (q.State() != db::DataSetState::Browse) q.Cancel();
}

} // namespace
} // namespace torka::ui::testing

#include "test_AmountInput.moc"
