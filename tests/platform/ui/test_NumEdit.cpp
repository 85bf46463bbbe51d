// TNumEdit typed into as a user would: the separator keys, the decimals limit, the sign toggle,
// the parse of odd texts, the bounds checked when the focus leaves, and the decimals setting.
#include "ScreenTest.h"

#include "platform/ui/NumEdit.h"

#include <QTest>
#include <QVBoxLayout>

namespace torka::ui::testing {
namespace {

class TF_Numero : public Form {
    Q_OBJECT
public:
    explicit TF_Numero(QWidget* owner) : Form(owner) {
        auto* layout = new QVBoxLayout(this);
        E_Valor = Add<NumEdit>("E_Valor", this);
        E_Outro = Add<Edit>("E_Outro", this);
        layout->addWidget(E_Valor);
        layout->addWidget(E_Outro);
    }
    NumEdit* E_Valor;
    Edit* E_Outro;
};
TF_Numero* F_Numero = nullptr;

class NumEditTest : public ScreenTest {
protected:
    NumEdit* Edit() {
        CreateForm(F_Numero);
        F_Numero->Show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(F_Numero));
        F_Numero->E_Valor->setFocus();
        return F_Numero->E_Valor;
    }
};

TEST_F(NumEditTest, TypingTakesThePointAsTheSeparatorAndShowsThousandsUnfocused) {
    NumEdit* edit = Edit();
    edit->selectAll();
    QTest::keyClicks(edit, "1234.5");
    EXPECT_EQ(edit->text(), "1234,5");
    EXPECT_DOUBLE_EQ(edit->Value(), 1234.5);
    F_Numero->E_Outro->setFocus();
    EXPECT_EQ(edit->DisplayText(), "1.234,50");
}

TEST_F(NumEditTest, DecimalsLimitAndTheLastDigitMakingRoom) {
    NumEdit* edit = Edit();
    edit->setText("12,34");
    edit->setCursorPosition(5);
    QTest::keyClicks(edit, "5");
    EXPECT_EQ(edit->text(), "12,34");
    edit->setCursorPosition(4);
    QTest::keyClicks(edit, "9");
    EXPECT_EQ(edit->text(), "12,39");
    edit->SetDecimals(0);
    edit->selectAll();
    QTest::keyClicks(edit, "7,");
    EXPECT_EQ(edit->text(), "7");
}

TEST_F(NumEditTest, MinusTogglesTheSignAndOddTextsReadAsZero) {
    NumEdit* edit = Edit();
    struct Case {
        const char* text;
        const char* after;
    };
    const Case cases[] = {{"0,00", "0,00"}, {"5,00", "-5,00"}, {"-5,00", "5,00"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        edit->setText(c.text);
        edit->setCursorPosition(2);
        QTest::keyClick(edit, Qt::Key_Minus);
        EXPECT_EQ(edit->text(), c.after);
    }
    for (const char* odd : {"-", "abc", ""}) {
        edit->setText(odd);
        EXPECT_DOUBLE_EQ(edit->Value(), 0) << odd;
    }
}

TEST_F(NumEditTest, BoundsKeepTheFocusOnAValueOutsideThemAndLetAnyValueLeaveWithoutThem) {
    NumEdit* edit = Edit();
    int outOfRange = 0, exits = 0;
    edit->OnOutOfRange = [&](QObject* sender) {
        EXPECT_EQ(sender, edit);
        ++outOfRange;
    };
    edit->OnExit = [&](QObject*) { ++exits; };
    struct Case {
        double min, max;
        const char* typed;
        bool leaves;
    };
    const Case cases[] = {
        {1, 10, "11", false}, {1, 10, "0,5", false}, {1, 10, "-5", false},  // outside
        {1, 10, "1", true},   {1, 10, "10", true},   {1, 10, "5,25", true},  // bounds inclusive
        {0, 0, "99999", true},                                             // no bounds
        {-10, -1, "-1", true}, {-10, -1, "0", false},                       // negative bounds
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Enter the control from the other one, as the user does.
        edit->MinValue = edit->MaxValue = 0;
        F_Numero->E_Outro->setFocus();
        edit->MinValue = c.min;
        edit->MaxValue = c.max;
        edit->setFocus();
        ASSERT_TRUE(edit->hasFocus());
        edit->selectAll();
        QTest::keyClicks(edit, c.typed);
        outOfRange = exits = 0;
        F_Numero->E_Outro->setFocus();
        if (c.leaves) {
            EXPECT_TRUE(F_Numero->E_Outro->hasFocus());
            EXPECT_EQ(outOfRange, 0);
            EXPECT_EQ(exits, 1);
        } else {
            // The focus is taken back with the whole text selected; OnExit does not run.
            EXPECT_TRUE(edit->hasFocus());
            EXPECT_EQ(edit->selectedText(), edit->text());
            EXPECT_EQ(outOfRange, 1);
            EXPECT_EQ(exits, 0);
        }
    }
    // Without a handler the refusal only beeps: the focus stays all the same.
    edit->OnOutOfRange = {};
    edit->MinValue = edit->MaxValue = 0;
    F_Numero->E_Outro->setFocus();
    edit->MinValue = 1;
    edit->MaxValue = 10;
    edit->setFocus();
    edit->SetValue(50);
    F_Numero->E_Outro->setFocus();
    EXPECT_TRUE(edit->hasFocus());
    // Back in bounds it may leave.
    edit->SetValue(7);
    F_Numero->E_Outro->setFocus();
    EXPECT_TRUE(F_Numero->E_Outro->hasFocus());
}

TEST_F(NumEditTest, DecimalsRewriteTheTextAndTheValueKeepsItsDecimals) {
    NumEdit* edit = Edit();
    struct Case {
        int decimals;
        double value;
        const char* text;
        const char* shown;  // unfocused, with separators
    };
    const Case cases[] = {
        {2, 1234567.891, "1234567,89", "1.234.567,89"},
        {3, 12.3456, "12,346", "12,346"},
        {0, 1234.4, "1234", "1234"},  // without decimals: a code, no thousands
        {2, -1500, "-1500,00", "-1.500,00"},
        {4, 0, "0,0000", "0,0000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        edit->setFocus();
        edit->SetDecimals(c.decimals);
        edit->SetValue(c.value);
        EXPECT_EQ(edit->text(), c.text);
        EXPECT_EQ(edit->selectedText(), edit->text());  // focused: all selected for typing over
        F_Numero->E_Outro->setFocus();
        EXPECT_EQ(edit->DisplayText(), c.shown);
    }
    // A change of decimals keeps the value, rewritten with the new count.
    edit->SetDecimals(2);
    edit->SetValue(12.5);
    edit->SetDecimals(3);
    EXPECT_EQ(edit->text(), "12,500");
    edit->SetDecimals(1);
    EXPECT_EQ(edit->text(), "12,5");
    EXPECT_DOUBLE_EQ(edit->Value(), 12.5);
    // Without separators the unfocused text is the plain fixed-point one.
    edit->SetShowSeparator(false);
    edit->SetValue(98765.4);
    EXPECT_EQ(edit->DisplayText(), "98765,4");
}

} // namespace
} // namespace torka::ui::testing

#include "test_NumEdit.moc"
