// Boletos from the receivable screens on the demo database, through the host's main window and
// the loaded libtorka.so: the list's Boleto button for the marked titles, the boleto dialog's
// Visualiza, the slip in the library's own preview and printed from there; a title the boleto
// run itself refuses is told to the user from the editor's dialog and, in the list's batch,
// recorded for the title and told at the end. TORKA_SCREENSHOTS names a folder for pictures.
#include "MainWindowFixture.h"

#include "platform/db/EngineSession.h"
#include "platform/db/dialect/OracleDialect.h"
#include "platform/report/ReportViewer.h"
#include "platform/ui/Containers.h"
#include "platform/ui/DataControls.h"
#include "platform/values/DateTime.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QDate>
#include <QHeaderView>
#include <QLabel>
#include <QProcess>
#include <QTableView>
#include <QTest>

using namespace torka;

namespace {

class ClerkDayBoletos : public torka::host::testing::MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        db::oracle::grantCompany(*db::EngineSession::open(path), QStringLiteral("TORKA"), 1);
    }
    QString Value(const QString& sql) { return session->value(sql).AsString(); }
    // The column of the grid whose head reads caption, or -1.
    static int Column(QTableView& grid, const QString& caption)
    {
        for (int c = 0; c < grid.model()->columnCount(); ++c)
            if (grid.model()->headerData(c, Qt::Horizontal).toString() == caption)
                return c;
        return -1;
    }
    // The row of the list that shows the title's key, read to its end, or -1.
    static int RowOf(QTableView& grid, int key)
    {
        QAbstractItemModel& m = *grid.model();
        while (m.canFetchMore({}))
            m.fetchMore({});
        const int column = Column(grid, QStringLiteral("Chave"));
        for (int r = 0; r < m.rowCount(); ++r)
            if (m.index(r, column).data().toString() == QString::number(key))
                return r;
        return -1;
    }
    // Marks the titles' "Gerar" boxes as a clerk's clicks do.
    static void Mark(QTableView& grid, std::initializer_list<int> keys)
    {
        const int gerar = Column(grid, QStringLiteral("Gerar"));
        ASSERT_GE(gerar, 0);
        for (int key : keys) {
            const int row = RowOf(grid, key);
            ASSERT_GE(row, 0) << key;
            const QModelIndex cell = grid.model()->index(row, gerar);
            grid.setCurrentIndex(cell);
            ASSERT_TRUE(grid.model()->setData(cell, Qt::Checked, Qt::CheckStateRole)) << key;
        }
        // Leaving the row posts the last mark, as moving on does.
        grid.setCurrentIndex(grid.model()->index(0, 0));
    }
    // The boleto dialog as a clerk fills it: today's base date, a justification, Visualiza.
    static void Visualize(ui::Form& dialog)
    {
        Child<ui::DateEdit>(dialog, "edtDataBase").SetDate(DateTime::today());
        Child<ui::Memo>(dialog, "mmJustificativa").SetText(QStringLiteral("Boleto pedido pelo cliente"));
        Child<QAbstractButton>(dialog, "B_Visualiza").click();
    }
    QString PdfText(const QString& pdf)
    {
        QProcess text;
        text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        text.waitForFinished(60000);
        return QString::fromUtf8(text.readAllStandardOutput());
    }
    int Boletos(int key)
    {
        return Value(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = %1").arg(key))
            .toInt();
    }
};

// The list's Boleto button: the marked demo title 1001 gets its boleto, shown in the library's
// own preview, and printed from there through the print dialog.
TEST_F(ClerkDayBoletos, TheListsBoletoReachesThePrintDialogFromTheOwnPreview)
{
    const QString printed = dir.filePath(QStringLiteral("boleto-impresso.pdf"));
    int pages = 0;
    dialogs.ExpectModal(QStringLiteral("F_Titulo_Receber_Novo"), [&](ui::Form& list) {
        list.resize(1280, 720);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
        auto& grid = Child<QTableView>(list, "view_TituloReceber");
        Mark(grid, {1001});
        dialogs.ExpectMessage(QStringLiteral("Confirma a geração do boleto do Título selecionado?"), ui::mrYes);
        dialogs.ExpectModal(QStringLiteral("TF_Titulo_Receber_Novo_Detalhe_Boleto"), [&](ui::Form& dialog) {
            Screenshot(dialog, QStringLiteral("boleto-dialogo"));
            Visualize(dialog);
        });
        dialogs.ExpectMessage(QStringLiteral("ATENÇÃO! Conta Corrente em Homologação!"));
        dialogs.ExpectModal(QStringLiteral("F_Preview"), [&](ui::Form& preview) {
            QApplication::processEvents();
            pages = Child<report::ReportViewer>(preview, "ppViewer1").PageCount();
            preview.resize(900, 1000);
            Screenshot(preview, QStringLiteral("boleto-visualizacao"));
            dialogs.ExpectPrintToFile(printed);
            Child<QAbstractButton>(preview, "B_Imprime").click();
            preview.Close();
        });
        Child<QAbstractButton>(list, "b_Boleto").click();
        list.Close();
    });
    Trigger(QStringLiteral("Telas/Títulos a Receber..."));
    EXPECT_TRUE(TakeHandlerErrors().isEmpty());
    EXPECT_EQ(pages, 1);
    EXPECT_EQ(Boletos(1001), 1);
    ASSERT_TRUE(QFileInfo::exists(printed));
    const QString line = Value(QStringLiteral("SELECT LINHA_DIGITAVEL_BOLETO FROM TORKA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 1001"));
    ASSERT_FALSE(line.isEmpty());
    EXPECT_TRUE(PdfText(printed).contains(line)) << line.toStdString();
}

// A title the run refuses (nothing to charge): from the editor's boleto tab the dialog's
// Visualiza shows the run's error; in the list's batch beside a good title it is recorded for
// the title and told at the end, and the good title still gets its boleto.
TEST_F(ClerkDayBoletos, ARefusalOfTheBoletoRunIsShownOrRecordedForTheTitle)
{
    Execute(QStringLiteral("UPDATE TORKA_FIN.TITULO_RECEBER SET VALOR = 0 WHERE SEQUENCIAL_TITULO_RECEBER = 1003"));
    const QString number = Value(QStringLiteral("SELECT NUMERO_TITULO FROM TORKA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 1003"));
    // The run names the title by its boleto's document number (here the invoice's).
    QString refusal;
    dialogs.ExpectModal(QStringLiteral("F_Titulo_Receber_Novo"), [&](ui::Form& list) {
        list.resize(1280, 720);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
        auto& grid = Child<QTableView>(list, "view_TituloReceber");
        const int row = RowOf(grid, 1003);
        ASSERT_GE(row, 0);
        grid.setCurrentIndex(grid.model()->index(row, 0));
        dialogs.ExpectModal(QStringLiteral("F_Titulo_Receber_Novo_Detalhe"), [&](ui::Form& editor) {
            auto& pages = Child<ui::PageControl>(editor, "PageControl1");
            pages.SetActivePage(&Child<ui::TabSheet>(editor, "TabBoleto"));
            dialogs.ExpectModal(QStringLiteral("TF_Titulo_Receber_Novo_Detalhe_Boleto"), [&](ui::Form& dialog) {
                dialogs.ExpectMessage(std::nullopt);
                Visualize(dialog);
                const ui::DialogCall& shown = dialogs.Calls().back();
                EXPECT_EQ(shown.type, ui::MsgDlgType::Error);
                refusal = shown.text;
                dialog.Close();
            });
            Child<QAbstractButton>(editor, "btnAtualizaBoleto").click();
            Child<QAbstractButton>(editor, "B_Sair").click();
        });
        Child<QAbstractButton>(list, "B_Altera").click();
        ASSERT_TRUE(refusal.startsWith(QStringLiteral("O título ")) && refusal.endsWith(QStringLiteral(" não tem valor a cobrar!")))
            << refusal.toStdString();
        EXPECT_EQ(Boletos(1003), 0);

        // The batch: the good title first gets the dialog, the other runs with its choices.
        Mark(grid, {1001, 1003});
        dialogs.ExpectMessage(QStringLiteral("Confirma a geração dos boletos dos Títulos selecionados?"), ui::mrYes);
        dialogs.ExpectModal(QStringLiteral("TF_Titulo_Receber_Novo_Detalhe_Boleto"), [&](ui::Form& dialog) { Visualize(dialog); });
        dialogs.ExpectMessage(QStringLiteral("ATENÇÃO! Conta Corrente em Homologação!"));
        dialogs.ExpectModal(QStringLiteral("F_Preview"), [&](ui::Form& preview) { preview.Close(); });
        dialogs.ExpectMessage(QStringLiteral("Não foi gerado o boleto de:\nTítulo %1: %2").arg(number, refusal));
        Child<QAbstractButton>(list, "b_Boleto").click();
        list.Close();
    });
    Trigger(QStringLiteral("Telas/Títulos a Receber..."));
    EXPECT_TRUE(TakeHandlerErrors().isEmpty());
    EXPECT_EQ(Boletos(1001), 1);
    EXPECT_EQ(Boletos(1003), 0);
    EXPECT_EQ(Value(QStringLiteral("SELECT MENSAGEM FROM TORKA_FIN.TITULO_RECEB_INCONSISTENCIA WHERE SEQUENCIAL_TITULO_RECEBER = 1003")),
              refusal);
}

// The editor's boleto tab: once the boleto is generated its nosso número shows on the tab at
// once, and the title's value, which the stored slip charges, no longer takes typing.
TEST_F(ClerkDayBoletos, AfterItsBoletoTheEditorShowsTheNossoNumeroAndLocksTheValue)
{
    QString mostrado, valorAntes;
    bool travado = false;
    dialogs.ExpectModal(QStringLiteral("F_Titulo_Receber_Novo"), [&](ui::Form& list) {
        list.resize(1280, 720);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
        auto& grid = Child<QTableView>(list, "view_TituloReceber");
        const int row = RowOf(grid, 1001);
        ASSERT_GE(row, 0);
        grid.setCurrentIndex(grid.model()->index(row, 0));
        dialogs.ExpectModal(QStringLiteral("F_Titulo_Receber_Novo_Detalhe"), [&](ui::Form& editor) {
            auto& pages = Child<ui::PageControl>(editor, "PageControl1");
            pages.SetActivePage(&Child<ui::TabSheet>(editor, "TabBoleto"));
            dialogs.ExpectModal(QStringLiteral("TF_Titulo_Receber_Novo_Detalhe_Boleto"), [&](ui::Form& dialog) {
                Visualize(dialog);
                dialog.Close();
            });
            dialogs.ExpectModal(QStringLiteral("F_Preview"), [&](ui::Form& preview) { preview.Close(); });
            Child<QAbstractButton>(editor, "btnAtualizaBoleto").click();
            mostrado = Child<QLabel>(editor, "DBText21").text().trimmed();
            Screenshot(editor, QStringLiteral("titulo-receber-aba-boleto"));
            auto& valor = Child<ui::DBEdit>(editor, "DBEdit4");
            travado = valor.isReadOnly();
            valorAntes = valor.Text();
            valor.setFocus();
            QTest::keyClicks(&valor, QStringLiteral("abc12x"));
            EXPECT_EQ(valor.Text(), valorAntes);
            pages.SetActivePage(&Child<ui::TabSheet>(editor, "TabSheet1"));
            Screenshot(editor, QStringLiteral("titulo-receber-valor-travado"));
            Child<QAbstractButton>(editor, "B_Sair").click();
        });
        Child<QAbstractButton>(list, "B_Altera").click();
        list.Close();
    });
    Trigger(QStringLiteral("Telas/Títulos a Receber..."));
    EXPECT_TRUE(TakeHandlerErrors().isEmpty());
    ASSERT_EQ(Boletos(1001), 1);
    const QString nosso = Value(QStringLiteral("SELECT NUMERO_TITULO_BANCO FROM TORKA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 1001"));
    ASSERT_FALSE(nosso.isEmpty());
    EXPECT_EQ(mostrado, nosso);
    EXPECT_TRUE(travado);
    EXPECT_EQ(Value(QStringLiteral("SELECT VALOR FROM TORKA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 1001")).toDouble(),
              Value(QStringLiteral("SELECT VALOR_BOLETO FROM TORKA_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = 1001")).toDouble());
}

} // namespace
