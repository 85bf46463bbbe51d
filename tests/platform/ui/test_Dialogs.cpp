#include "ScreenTest.h"

#include "platform/ui/Dialogs.h"
#include "platform/ui/Form.h"
#include "platform/ui/WindowPlacement.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QInputDialog>
#include <QScreen>
#include <QMessageBox>
#include <QTimer>

namespace torka::ui::testing {
namespace {

using DialogsTest = ScreenTest;

TEST_F(DialogsTest, MessageDialogsAreRecordedWithTypeCaptionTextAndButtons) {
    struct Case {
        const char* name;
        std::function<int()> show;
        MsgDlgType type;
        QString caption;
        QString text;
        MsgDlgButtons buttons;
        int answer;
    };
    SetApplicationTitle("Torka");
    const Case cases[] = {
        {"ShowMessage", [] { ShowMessage("Arquivo gerado."); return int(mrOk); }, MsgDlgType::Information, "Torka",
         "Arquivo gerado.", mbOK, mrOk},
        {"warning", [] { return MessageDlg("Data inválida", MsgDlgType::Warning, mbOK); }, MsgDlgType::Warning,
         "Aviso", "Data inválida", mbOK, mrOk},
        {"error", [] { return MessageDlg("Falhou", MsgDlgType::Error, mbOK); }, MsgDlgType::Error, "Erro", "Falhou",
         mbOK, mrOk},
        {"yes/no", [] { return MessageDlg("Deseja excluir registro?", MsgDlgType::Confirmation, mbYesNo); },
         MsgDlgType::Confirmation, "Confirmação", "Deseja excluir registro?", mbYesNo, mrYes},
        {"yes/no/cancel",
         [] { return MessageDlg("Dados alterados. Deseja gravar o registro?", MsgDlgType::Confirmation, mbYesNoCancel); },
         MsgDlgType::Confirmation, "Confirmação", "Dados alterados. Deseja gravar o registro?", mbYesNoCancel, mrCancel},
        {"MessageBox", [] { return MessageBox("Continuar?", "Remessa", MB_YESNO | MB_ICONQUESTION); },
         MsgDlgType::Confirmation, "Remessa", "Continuar?", mbYesNo, mrNo},
        {"MessageBox warning", [] { return MessageBox("Atenção", "Boletos", MB_OK | MB_ICONWARNING); },
         MsgDlgType::Warning, "Boletos", "Atenção", mbOK, mrOk},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.ExpectMessage(c.text, c.answer);
        EXPECT_EQ(c.show(), c.answer);
        const DialogCall& call = dialogs.Calls().back();
        EXPECT_EQ(call.kind, DialogKind::Message);
        EXPECT_EQ(call.type, c.type);
        EXPECT_EQ(call.caption, c.caption);
        EXPECT_EQ(call.text, c.text);
        EXPECT_EQ(call.buttons, c.buttons);
    }
}

TEST_F(DialogsTest, InputBoxAndInputQueryTakeTheTypedTextOrKeepTheValue) {
    dialogs.ExpectInput("Taxa de permanência", QString("2,5"))
        .ExpectInput("Taxa de permanência", std::nullopt)
        .ExpectInput(std::nullopt, QString("X"))
        .ExpectInput(std::nullopt, std::nullopt);
    QString value = "0";
    EXPECT_TRUE(InputQuery("Duplicata", "Taxa de permanência", value));
    EXPECT_EQ(value, "2,5");
    EXPECT_FALSE(InputQuery("Duplicata", "Taxa de permanência", value));
    EXPECT_EQ(value, "2,5");
    EXPECT_EQ(InputBox("Senha", "Usuário", "padrão"), "X");
    EXPECT_EQ(InputBox("Senha", "Usuário", "padrão"), "padrão");
    EXPECT_EQ(dialogs.Calls()[0].caption, "Duplicata");
    EXPECT_EQ(dialogs.Calls()[0].value, "0");
}

TEST_F(DialogsTest, FileAndPrintDialogsAnswerFromTheScript) {
    OpenDialog open;
    open.Filter = "Retorno|*.ret;*.txt|Todos|*.*";
    open.InitialDir = "/tmp";
    dialogs.ExpectOpenFile("/tmp/retorno.ret").ExpectOpenFile("");
    EXPECT_TRUE(open.Execute());
    EXPECT_EQ(open.FileName, "/tmp/retorno.ret");
    EXPECT_FALSE(open.Execute());
    EXPECT_EQ(open.FileName, "/tmp/retorno.ret");
    EXPECT_EQ(dialogs.Calls()[0].filter, "Retorno|*.ret;*.txt|Todos|*.*");
    EXPECT_EQ(dialogs.Calls()[0].initialDir, "/tmp");
    EXPECT_EQ(open.objectName(), "OpenDialog1");

    SaveDialog save;
    save.DefaultExt = "rem";
    dialogs.ExpectSaveFile("/tmp/CB010101");
    EXPECT_TRUE(save.Execute());
    EXPECT_EQ(save.FileName, "/tmp/CB010101.rem");

    PrintDialog print;
    dialogs.ExpectPrint(true, 3, "Laser").ExpectPrint(false);
    EXPECT_TRUE(print.Execute());
    EXPECT_EQ(print.Copies, 3);
    EXPECT_EQ(print.PrinterName, "Laser");
    EXPECT_FALSE(print.Execute());
}

TEST_F(DialogsTest, UnexpectedDialogFailsWithItsTextAndGetsTheCautiousAnswer) {
    ScriptedDialogs own;
    DialogServiceScope scope(own);
    struct Case {
        MsgDlgButtons buttons;
        int answer;
    };
    const Case cases[] = {{mbYesNoCancel, mrCancel}, {mbYesNo, mrNo}, {mbOK, mrOk}};
    for (const Case& c : cases) EXPECT_EQ(MessageDlg("Deseja excluir registro?", MsgDlgType::Confirmation, c.buttons), c.answer);
    ASSERT_EQ(own.Failures().size(), 3);
    EXPECT_TRUE(own.Failures()[0].contains("Deseja excluir registro?")) << own.Failures()[0].toStdString();

    // Out of turn or with another text: also a failure, and the expectation stays.
    own.ExpectMessage("Deseja gravar?", mrYes);
    EXPECT_EQ(MessageDlg("Deseja sair?", MsgDlgType::Confirmation, mbYesNo), mrNo);
    ASSERT_EQ(own.Failures().size(), 4);
    EXPECT_TRUE(own.Failures()[3].contains("Deseja sair?"));
    EXPECT_TRUE(own.Failures()[3].contains("Deseja gravar?"));
    EXPECT_EQ(own.Pending().size(), 1);
    QString value;
    EXPECT_FALSE(InputQuery("a", "b", value));
    EXPECT_EQ(own.Failures().size(), 5);
}

// The real message dialog has the one look of the screens' messages: their font, white, the
// style's icon of its kind beside the text.
TEST(QtMessageDialog, HasTheScreensLook) {
    Application::Instance();
    DialogService* scripted = SetDialogService(nullptr);
    QFont font;
    QColor background;
    bool icon = false;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        font = box->font();
        background = box->palette().color(QPalette::Window);
        icon = !box->iconPixmap().isNull();
        const QString pasta = qEnvironmentVariable("TORKA_CAPTURA_TELAS");
        if (!pasta.isEmpty()) box->grab().save(QDir(pasta).filePath(QStringLiteral("mensagem.png")));
        box->buttons().front()->click();
    });
    MessageDlg("Deseja excluir registro?", MsgDlgType::Confirmation, mbYesNo);
    SetDialogService(scripted);
    EXPECT_EQ(font, ScreenFont());
    EXPECT_EQ(background, QColor(Qt::white));
    EXPECT_TRUE(icon);
}

// Where a window goes: centred on its opener (or the screen), shrunk to the screen and
// moved inside it, the title bar first.
TEST(WindowPlacement, FramesAreCentredOnTheirOwnerAndKeptInsideTheScreen) {
    const QRect tela(0, 0, 1366, 768);
    struct Caso {
        const char* nome;
        QSize quadro;
        QRect dono;
        QRect esperado;
    };
    const Caso casos[] = {
        {"no owner: the screen's centre", {400, 200}, {}, {483, 284, 400, 200}},
        {"centred on its owner", {200, 100}, {100, 100, 600, 400}, {300, 250, 200, 100}},
        {"owner at the top-left corner: kept inside", {400, 300}, {0, 0, 200, 100}, {0, 0, 400, 300}},
        {"owner at the bottom-right corner", {400, 300}, {1200, 700, 166, 68}, {966, 468, 400, 300}},
        {"taller than the screen: fitted", {900, 1000}, {}, {233, 0, 900, 768}},
        {"larger every way", {2000, 1000}, {100, 100, 10, 10}, {0, 0, 1366, 768}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        EXPECT_EQ(PlacedFrame(caso.quadro, caso.dono, tela), caso.esperado);
    }
    // A screen whose available area starts below a top panel.
    EXPECT_EQ(PlacedFrame({300, 800}, {}, QRect(0, 32, 1366, 736)), QRect(533, 32, 300, 736));
}

// A form opens on the screen, inside it, centred on the form that opened it; a message is a
// child of the active window, centred on it.
TEST(WindowPlacement, FormsAndMessagesOpenInsideTheScreenOnTheirOwner) {
    Application::Instance();
    const QRect tela = QGuiApplication::primaryScreen()->availableGeometry();
    Form dono;
    dono.resize(300, 200);
    dono.move(tela.left() + 10, tela.top() + 10);
    dono.Show();
    Form grande(&dono);
    grande.resize(tela.width() + 400, tela.height() + 300);
    grande.Show();
    EXPECT_TRUE(tela.contains(grande.frameGeometry())) << grande.frameGeometry().x() << "," << grande.frameGeometry().y() << " " << grande.frameGeometry().width() << "x" << grande.frameGeometry().height() << " in " << tela.width() << "x" << tela.height();
    Form pequena(&dono);
    pequena.resize(100, 80);
    pequena.Show();
    // (QRect's centre rounds each way by a pixel.)
    EXPECT_LE((pequena.frameGeometry().center() - dono.frameGeometry().center()).manhattanLength(), 2);
    // A form its code placed keeps its place.
    Form posta;
    posta.resize(100, 80);
    posta.move(tela.left() + 5, tela.top() + 7);
    posta.Show();
    EXPECT_EQ(posta.pos(), QPoint(tela.left() + 5, tela.top() + 7));

    dono.activateWindow();
    QApplication::setActiveWindow(&dono);
    DialogService* scripted = SetDialogService(nullptr);
    QWidget* pai = nullptr;
    QRect caixa;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        pai = box->parentWidget();
        caixa = box->frameGeometry();
        box->buttons().front()->click();
    });
    MessageDlg("'31/02/2027' não é uma data válida", MsgDlgType::Error, mbOK);
    SetDialogService(scripted);
    EXPECT_EQ(pai, &dono);
    EXPECT_TRUE(tela.contains(caixa));
    EXPECT_LE((caixa.center() - dono.frameGeometry().center()).manhattanLength(), 2);
}

// The real input dialog is wide enough for its whole title and gives back what was typed.
TEST(QtInputDialog, ShowsItsWholeTitleAndTakesTheTypedText) {
    Application::Instance();
    DialogService* scripted = SetDialogService(nullptr);
    const QString titulo = QStringLiteral("Monitoramento de Viagem");
    int largura = 0, precisa = 0;
    QTimer::singleShot(0, [&] {
        auto* dialogo = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialogo, nullptr);
        largura = dialogo->width();
        precisa = dialogo->fontMetrics().horizontalAdvance(titulo);
        dialogo->setTextValue(QStringLiteral("77"));
        dialogo->accept();
    });
    QString valor;
    EXPECT_TRUE(InputQuery(titulo, QStringLiteral("Romaneio:"), valor));
    SetDialogService(scripted);
    EXPECT_EQ(valor, QStringLiteral("77"));
    EXPECT_GT(largura, precisa + 100);
}

TEST(DialogFilter, VclFilterBecomesQtFilter) {
    EXPECT_EQ(QtFileFilter("Texto|*.txt|Todos|*.*"), "Texto (*.txt);;Todos (*.*)");
    EXPECT_EQ(QtFileFilter("Retorno|*.ret;*.txt"), "Retorno (*.ret *.txt)");
    EXPECT_EQ(QtFileFilter(""), "");
}

} // namespace
} // namespace torka::ui::testing
