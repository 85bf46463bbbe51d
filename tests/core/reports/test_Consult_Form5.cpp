// The consultation base: the re-sort by a clicked title and Localizar finishing the edit.
#include "ReportsFixture.h"

#include "core/reports/C_Consult_Form5.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

using namespace torka;
using namespace torka::reports;

TEST(OrdenaPorCampo, NeverLeavesTwoOrderByClauses)
{
    struct Case {
        const char* name;
        QStringList sql;
        QStringList expected;
    };
    const Case cases[] = {
        {"statement with the markers keeps its condition",
         {"SELECT * FROM T", "/* Clausula WHERE */", "WHERE A = :A", "/* Clausula ORDER BY */", "ORDER BY \"B\""},
         {"SELECT * FROM T", "/* Clausula WHERE */", "WHERE A = :A", "/* Clausula ORDER BY */", "ORDER BY \"NOME\""}},
        {"statement without markers",
         {"SELECT * FROM T", "WHERE A = 1"},
         {"SELECT * FROM T", "WHERE A = 1", "/* Clausula WHERE */", "/* Clausula ORDER BY */", "ORDER BY \"NOME\""}},
        {"own ORDER BY without markers is replaced",
         {"SELECT * FROM T", "WHERE A = 1", "order  by CODIGO desc"},
         {"SELECT * FROM T", "WHERE A = 1", "/* Clausula WHERE */", "/* Clausula ORDER BY */", "ORDER BY \"NOME\""}},
        {"ORDER BY inside a sub-query, a literal or a comment stays",
         {"SELECT (SELECT MAX(X) FROM U ORDER BY X) M, 'order by' L FROM T -- order by Y"},
         {"SELECT (SELECT MAX(X) FROM U ORDER BY X) M, 'order by' L FROM T -- order by Y", "/* Clausula WHERE */",
          "/* Clausula ORDER BY */", "ORDER BY \"NOME\""}},
        {"order marker on the first line only",
         {"SELECT * FROM T /* Clausula ORDER BY */", "ORDER BY A"},
         {"SELECT * FROM T /* Clausula ORDER BY */", "/* Clausula WHERE */", "/* Clausula ORDER BY */", "ORDER BY \"NOME\""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QStringList result = OrdenaPorCampo(c.sql, QStringLiteral("NOME"));
        EXPECT_EQ(result, c.expected);
    }
    // Repeated clicks replace the order line; quotes in a field name are doubled.
    QStringList sql = OrdenaPorCampo({"SELECT * FROM T"}, QStringLiteral("A"));
    sql = OrdenaPorCampo(sql, QStringLiteral("B\"X"));
    EXPECT_EQ(sql.last(), QStringLiteral("ORDER BY \"B\"\"X\""));
    EXPECT_EQ(sql.count(QStringLiteral("/* Clausula ORDER BY */")), 1);
}

namespace {

class ConsultFormTest : public ui::testing::ScreenTest {};

} // namespace

TEST_F(ConsultFormTest, LocalizarFinishesTheEditFirst)
{
    auto* form = ui::NewForm<TF_Consult_Form5>(nullptr);
    auto* edit = form->Add<QLineEdit>(QStringLiteral("E_Filtro"), form);
    QStringList log;
    QObject::connect(edit, &QLineEdit::editingFinished, form, [&] { log << QStringLiteral("exit"); });
    form->Show();
    form->activateWindow();
    edit->setFocus();
    QApplication::processEvents();
    const bool focused = edit->hasFocus();
    QTest::keyClicks(edit, QStringLiteral("abc"));
    form->B_Localiza->Click();
    EXPECT_FALSE(edit->hasFocus());
    if (focused)
        EXPECT_EQ(log, QStringList{QStringLiteral("exit")});
    EXPECT_FALSE(form->b_grafico->isVisible());
    EXPECT_TRUE(form->b_imprime->isVisible());
    EXPECT_EQ(form->B_Localiza->Caption(), QStringLiteral("&Localizar"));
    form->Free();
}

// The consultation base is the simple form with its own buttons after a divider: the simple
// form's frame, "&Sair" and its Esc menu come with it.
TEST_F(ConsultFormTest, StandsOnTheSimpleFormWithItsButtonsAfterADivider)
{
    auto* form = ui::NewForm<TF_Consult_Form5>(nullptr);
    EXPECT_NE(dynamic_cast<forms::TF_Single_Form5*>(form), nullptr);
    for (const char* name : {"Panel_ToolBar", "ToolBar1", "B_Sair", "PopupMenu3", "Sair1", "ToolButton1", "B_Localiza", "b_detalhe",
                             "b_imprime", "b_grafico", "PrintDialog1"})
        EXPECT_NE(form->FindComponent(name), nullptr) << name;
    EXPECT_EQ(form->Caption(), QStringLiteral("F_Consult_Form5"));
    EXPECT_EQ(form->B_Sair->Caption(), QStringLiteral("&Sair"));
    EXPECT_EQ(form->B_Localiza->width(), 65);
    EXPECT_EQ(form->B_Localiza->Hint(), QStringLiteral("Localiza um registro"));
    auto* edit = form->Add<QLineEdit>(QStringLiteral("E_Filtro"), form);
    form->Show();
    QApplication::processEvents();
    // Left to right: Sair, the divider, Localizar, Detalhes, Imprime (Gráfico hidden).
    const auto x = [&](const char* name) { return form->Component<QWidget>(name)->x(); };
    EXPECT_LT(x("B_Sair"), x("ToolButton1"));
    EXPECT_LT(x("ToolButton1"), x("B_Localiza"));
    EXPECT_LT(x("B_Localiza"), x("b_detalhe"));
    EXPECT_LT(x("b_detalhe"), x("b_imprime"));
    // Esc closes through the simple form's menu.
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_FALSE(form->isVisible());
    form->Free();
}
