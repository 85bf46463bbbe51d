// TF_PesquisaGlobal as its component table gives it: the window, the tool bar, its own search
// bar (the mode label, three radio buttons with their hints, the text and the button side by
// side, no column list) and the grid, checked on the laid-out screen and on a screenshot; and
// the keys of its two menus, the grid's and the search bar's, with none on the form.
#include "DemoPesquisa.h"
#include "core/forms/C_PesquisaGlobal.h"

#include <QDir>
#include <QImage>
#include <QLabel>

namespace torka::forms::testing {
namespace {

class PesquisaGlobalTelaTest : public PesquisaTest {
protected:
    TF_PesquisaGlobal* NovaTela() {
        auto* tela = ui::NewForm<TF_PesquisaGlobal>();
        tela->Query.SQL().Assign(QStringList{QStringLiteral("SELECT CODIGO, NOME FROM TORKA.FORNECEDOR_DEMO"),
                                             QStringLiteral("WHERE upper(NOME) like :WordSearch ORDER BY CODIGO")});
        return tela;
    }
};

TEST_F(PesquisaGlobalTelaTest, TheScreenIsItsComponentTable) {
    auto* tela = NovaTela();
    dialogs.ExpectModal("F_PesquisaGlobal", [&](ui::Form& form) {
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        EXPECT_EQ(form.Caption(), "Pesquisa ");
        EXPECT_EQ(form.size(), QSize(426, 336));
        // name, class, geometry in the form, caption ("" when the control has none)
        const struct {
            const char* nome;
            const char* classe;
            QRect lugar;
            const char* legenda;
        } tabela[] = {
            {"Panel_ToolBar", "TPanel", {0, 0, 426, 37}, ""},
            {"ToolBar1", "TToolBar", {0, 5, 426, 30}, ""},
            {"B_OK", "TSpeedButton", {0, 5, 76, 26}, "&OK"},
            {"B_Cancela", "TSpeedButton", {76, 5, 76, 26}, "&Cancela"},
            {"ToolButton1", "TToolButton", {152, 5, 8, 26}, ""},
            {"Panel1", "TPanel", {0, 37, 426, 62}, ""},
            {"Label1", "TLabel", {8, 46, 112, 13}, "Modo de Pesquisa:"},
            {"RadioButton1", "QRadioButton", {122, 44, 80, 17}, "Conteúdo"},
            {"RadioButton2", "QRadioButton", {206, 44, 96, 17}, "Iniciado por"},
            {"RadioButton3", "QRadioButton", {306, 44, 112, 17}, "Finalizado por"},
            {"Word_Search", "TEdit", {8, 70, 311, 21}, ""},
            {"B_Pesquisa", "TSpeedButton", {325, 70, 81, 21}, "&Pesquisar"},
            {"DBGrid1", "TDBGrid", {0, 99, 426, 237}, ""},
        };
        for (const auto& linha : tabela) {
            SCOPED_TRACE(linha.nome);
            auto* controle = tela->Component<QWidget>(linha.nome);
            ASSERT_NE(controle, nullptr);
            EXPECT_EQ(ui::VclClassName(controle), linha.classe);
            EXPECT_EQ(QRect(controle->mapTo(tela, QPoint(0, 0)), controle->size()), linha.lugar);
            EXPECT_TRUE(controle->isVisible());
            QString legenda;
            if (auto* botao = qobject_cast<QAbstractButton*>(controle)) legenda = botao->text();
            if (auto* rotulo = qobject_cast<QLabel*>(controle)) legenda = rotulo->text();
            EXPECT_EQ(legenda, QString::fromUtf8(linha.legenda));
        }
        // The mode label's text fits its box in the screen's font.
        EXPECT_LE(tela->Label1->sizeHint().width(), tela->Label1->width());
        EXPECT_FALSE(tela->B_Tabela->isVisible());
        EXPECT_EQ(tela->B_Tabela->Caption(), "&Tabela");
        EXPECT_EQ(tela->RadioButton1->toolTip(), "Considera o conteúdo do campo para executar a pesquisa");
        EXPECT_EQ(tela->RadioButton2->toolTip(), "Considera o início do campo para executar a pesquisa");
        EXPECT_EQ(tela->RadioButton3->toolTip(), "Considera o final do campo para executar a pesquisa");
        EXPECT_TRUE(tela->RadioButton1->isChecked());
        EXPECT_TRUE(tela->DBGrid1->ReadOnly());
        // The newer dialogs' column and mode lists are not part of this one.
        EXPECT_EQ(tela->findChildren<QComboBox*>().size(), 0);
        // Nothing of the search bar lies under another control of it.
        const QList<QWidget*> barra = tela->Panel1->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        for (QWidget* a : barra)
            for (QWidget* b : barra)
                if (a != b) EXPECT_FALSE(a->geometry().intersects(b->geometry())) << a->objectName().toStdString()
                                                                                 << " / " << b->objectName().toStdString();
        // The screenshot: the tool bar white, the window the table's size; kept for a look.
        const QImage foto = tela->grab().toImage();
        EXPECT_EQ(foto.size() / foto.devicePixelRatio(), QSize(426, 336));
        EXPECT_EQ(foto.pixelColor(300, 2), QColor(Qt::white));
        foto.save(QDir::current().filePath(QStringLiteral("F_PesquisaGlobal.png")));
        tela->B_Cancela->Click();
    });
    EXPECT_TRUE(tela->Open().isNull());
}

TEST_F(PesquisaGlobalTelaTest, EscAndF3DoNothingInTheSearchBarAndActInTheGrid) {
    auto* tela = NovaTela();
    EXPECT_EQ(ui::PopupMenu::Of(tela), nullptr);
    EXPECT_EQ(ui::PopupMenu::Of(tela->DBGrid1), tela->PopupMenu1);
    EXPECT_EQ(ui::PopupMenu::Of(tela->Panel1), tela->PopupMenu2);
    EXPECT_EQ(tela->Pesquisar2->Caption(), "&Localizar");
    dialogs.ExpectModal("F_PesquisaGlobal", [&](ui::Form&) {
        EXPECT_EQ(Codigos(*tela), (std::vector<int>{1, 2, 3, 4, 5, 6}));
        tela->Word_Search->SetText(QStringLiteral("santa"));
        Tecla(tela->Word_Search, Qt::Key_F3);
        EXPECT_EQ(Codigos(*tela), (std::vector<int>{1, 2, 3, 4, 5, 6}));
        Tecla(tela->Word_Search, Qt::Key_Escape);
        EXPECT_EQ(tela->ModalResult(), ui::mrNone);
        EXPECT_TRUE(tela->isVisible());
        // Enter in the bar searches and moves to the grid.
        Tecla(tela->Word_Search, Qt::Key_Return);
        EXPECT_EQ(Codigos(*tela), (std::vector<int>{6}));
        EXPECT_TRUE(tela->DBGrid1->hasFocus());
        tela->RadioButton2->setChecked(true);
        tela->Word_Search->SetText(QStringLiteral("san"));
        Tecla(tela->DBGrid1, Qt::Key_F3);
        EXPECT_EQ(Codigos(*tela), (std::vector<int>{2, 6}));
        Tecla(tela->DBGrid1, Qt::Key_Escape);
    });
    EXPECT_TRUE(tela->Open().isNull());
}

} // namespace
} // namespace torka::forms::testing
