// TNumEdit typed into as a user would: the separator keys, the decimals limit, the sign toggle,
// and the parse of odd texts.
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

} // namespace
} // namespace torka::ui::testing

#include "test_NumEdit.moc"
