// The print dialog bases: the take-over of the report buttons and its guard, the rights at
// show, the spreadsheet and PDF exports and the export dialog.
#include "ReportsFixture.h"

#include "core/U_TORKA_Arquivos.h"
#include "core/reports/C_Print_Form.h"
#include "core/reports/C_Print_Form5.h"
#include "core/reports/PlanilhaXlsx.h"
#include "core/reports/U_RelatorioExportar.h"
#include "platform/report/PdfTools.h"
#include "platform/report/DataPipeline.h"
#include "platform/report/Report.h"
#include "platform/ui/LanguageDispatcher.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTest>

using namespace torka;
using namespace torka::reports;
using namespace torka::testing;

namespace {

// An heir that binds its own report handlers, as the print screens do.
class TF_Impressao : public TF_Print_Form5 {
public:
    explicit TF_Impressao(QWidget* owner) : TF_Print_Form5(owner)
    {
        setObjectName(QStringLiteral("F_Impressao"));
        E_Data = Add<QLineEdit>(QStringLiteral("E_Data"), this);
        connect(E_Data, &QLineEdit::editingFinished, this, [this] { log << QStringLiteral("saiu da edição"); });
        B_Visualiza->OnClick = [this](QObject* sender) {
            log << QStringLiteral("visualiza %1 %2").arg(sender->objectName()).arg(BotaoClicado());
            if (reentra)
                B_Visualiza->Click();
            if (falha)
                throw torka::Exception(QStringLiteral("falhou"));
        };
        B_Imprime->OnClick = [this](QObject*) { log << QStringLiteral("imprime"); };
    }
    QLineEdit* E_Data;
    QStringList log;
    bool reentra = false;
    bool falha = false;
};

class ShellGravado : public ShellArquivos {
public:
    bool abre(const QString& arquivo) override { abertos << arquivo; return aceita; }
    bool imprime(const QString&) override { return false; }
    QStringList abertos;
    bool aceita = true;
};

class PrintFormTest : public ui::testing::ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        FillTitulos(data, 3);
        DefineShell(&shell);
    }
    void TearDown() override
    {
        DefineShell(nullptr);
        ScreenTest::TearDown();
    }
    QString File(const QString& name) const { return dir.filePath(name); }

    db::MemoryDataset data;
    QTemporaryDir dir;
    ShellGravado shell;
};

const QString Sucesso = QStringLiteral("Relatório exportado com sucesso");
const QString Sobrescreve = QStringLiteral("O Arquivo informado já existe. \nDeseja sobrescrever o arquivo existente?");
const QString Visualizar = QStringLiteral("Exportação concluída! \nDeseja visualizar a planilha?");

} // namespace

TEST_F(PrintFormTest, ReportButtonsRunTheHeirsHandlerOnceAtATime)
{
    auto* form = ui::NewForm<TF_Impressao>(nullptr);
    form->Show();
    form->activateWindow();
    form->E_Data->setFocus();
    QApplication::processEvents();
    QTest::keyClicks(form->E_Data, QStringLiteral("01/01/2027"));
    form->reentra = true;
    form->B_Visualiza->click();
    QStringList expected{QStringLiteral("visualiza B_Visualiza 1")};
    if (form->log.size() == 2)  // the focused edit finished its editing first
        expected.prepend(QStringLiteral("saiu da edição"));
    EXPECT_EQ(form->log, expected);
    EXPECT_FALSE(form->BotaoClicado());

    // A failing handler leaves the guard open again.
    form->log.clear();
    form->reentra = false;
    form->falha = true;
    EXPECT_THROW(form->B_Visualiza->Click(), torka::Exception);
    EXPECT_FALSE(form->BotaoClicado());
    form->falha = false;
    form->B_Imprime->Click();
    EXPECT_EQ(form->log, (QStringList{"visualiza B_Visualiza 1", "imprime"}));
    EXPECT_FALSE(form->B_Exportar->isVisible());
    EXPECT_EQ(form->B_Visualiza->Caption(), QStringLiteral("&Visualiza"));
    form->Free();
}

TEST_F(PrintFormTest, OlderBaseEnablesTheReportButtonsByThePrintRight)
{
    QStringList perguntas;
    VerificaDireito() = [&](const QString& direito, const QString& tela) {
        perguntas << direito + QStringLiteral(" ") + tela;
        return false;
    };
    auto* form = ui::NewForm<TF_Print_Form>(nullptr);
    form->Show();
    EXPECT_FALSE(form->B_Imprime->isEnabled());
    EXPECT_FALSE(form->B_Visualiza->isEnabled());
    EXPECT_EQ(perguntas, QStringList{QStringLiteral("print F_Print_Form")});
    VerificaDireito() = nullptr;
    form->Free();
}

TEST_F(PrintFormTest, SpreadsheetKeepsTextNumbersAndDatesAsTheyAre)
{
    auto* form = ui::NewForm<TF_Print_Form5>(nullptr);
    const QString xlsx = File(QStringLiteral("titulos.xlsx"));
    dialogs.ExpectMessage(Visualizar, ui::mrYes);
    form->exportar_excel2(data, xlsx);
    EXPECT_EQ(shell.abertos, QStringList{xlsx});
    const QStringList lines = LeXlsx(xlsx).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_GE(lines.size(), 5) << LeXlsx(xlsx).toStdString();
    EXPECT_EQ(lines[0], QStringLiteral("Relatório|Sheet2"));
    EXPECT_EQ(lines[1], QStringLiteral("str:Código\tstr:NOME\tstr:VALOR\tstr:QTDE\tstr:SALDO\tstr:VENCIMENTO\tstr:EMISSAO"));
    EXPECT_EQ(lines[2], QStringLiteral("str:00001\tstr:Cliente 1\tfloat:1000.25\tint:10\tfloat:12.5\t"
                                       "datetime:2027-01-01 00:00:00\tdatetime:2026-12-01 12:00:00"));
    EXPECT_TRUE(lines[4].startsWith(QStringLiteral("str:00003\t")));

    // The desktop cannot open it: the warning, and nothing else.
    shell.aceita = false;
    dialogs.ExpectMessage(Visualizar, ui::mrYes);
    dialogs.ExpectMessage(QStringLiteral("Não foi possível iniciar o Microsoft Excel ou o OpenOffice.\nVerifique se algum destes softwares estão instalado!"));
    form->exportar_excel2(data, xlsx);
    form->Free();
}

TEST_F(PrintFormTest, XlsNameIsRefusedWithTheXlsxHint)
{
    auto* form = ui::NewForm<TF_Print_Form5>(nullptr);
    for (const QString& name : {QStringLiteral("antigo.xls"), QStringLiteral("ANTIGO.XLS")}) {
        dialogs.ExpectMessage(MensagemPlanilhaXls());
        form->exportar_excel2(data, File(name));
        dialogs.ExpectMessage(MensagemPlanilhaXls());
        form->exportar_excel(data, File(name), 0);
        EXPECT_FALSE(QFileInfo::exists(File(name)));
    }
    EXPECT_TRUE(MensagemPlanilhaXls().contains(QStringLiteral(".xlsx")));
    form->Free();
}

TEST_F(PrintFormTest, OverwriteQuestionAndColumnCountOfTheDirectExport)
{
    auto* form = ui::NewForm<TF_Print_Form5>(nullptr);
    const QString xlsx = File(QStringLiteral("duas.xlsx"));
    dialogs.ExpectMessage(Sucesso);
    form->exportar_excel(data, xlsx, 2);
    // The spreadsheet automation's typing: the code of digits alone is a number there.
    EXPECT_EQ(LeXlsx(xlsx).split(u'\n')[2], QStringLiteral("int:1\tstr:Cliente 1"));

    // Declined: the file stays as it was and nothing more is said.
    const QDateTime antes = QFileInfo(xlsx).lastModified();
    dialogs.ExpectMessage(Sobrescreve, ui::mrNo);
    form->exportar_excel(data, xlsx, 0);
    EXPECT_EQ(QFileInfo(xlsx).lastModified(), antes);

    dialogs.ExpectMessage(Sobrescreve, ui::mrYes);
    dialogs.ExpectMessage(Sucesso);
    form->exportar_excel(data, xlsx, 0);
    EXPECT_EQ(LeXlsx(xlsx).split(u'\n')[1].count(u'\t'), 6);

    dialogs.ExpectMessage(Sobrescreve, ui::mrYes);
    EXPECT_THROW(form->exportar_excel(data, xlsx, 9), torka::Exception);
    form->Free();
}

TEST_F(PrintFormTest, DirectExportTypesTextsThatReadAsNumbersOrDates)
{
    db::MemoryDataset textos;
    textos.AddField(QStringLiteral("TEXTO"), db::FieldType::String, 20);
    textos.Open();
    for (const char* texto : {"00042", "1.234,56", "15/01/2027", "ABC-1", "12,5%"}) {
        textos.Append();
        textos.SetFieldValues(QStringLiteral("TEXTO"), Variant(QString::fromUtf8(texto)));
        textos.Post();
    }
    auto* form = ui::NewForm<TF_Print_Form5>(nullptr);
    const QString xlsx = File(QStringLiteral("textos.xlsx"));
    dialogs.ExpectMessage(Sucesso);
    form->exportar_excel(textos, xlsx, 0);
    EXPECT_EQ(LeXlsx(xlsx).split(u'\n', Qt::SkipEmptyParts).mid(2),
              (QStringList{"int:42", "float:1234.56", "datetime:2027-01-15 00:00:00", "str:ABC-1", "str:12,5%"}));
    // The direct file keeps every text as text.
    dialogs.ExpectMessage(Visualizar, ui::mrNo);
    form->exportar_excel2(textos, xlsx);
    EXPECT_EQ(LeXlsx(xlsx).split(u'\n', Qt::SkipEmptyParts).value(2), QStringLiteral("str:00042"));
    form->Free();
}

TEST_F(PrintFormTest, PdfExportLeavesTheReportOnThePdfDevice)
{
    report::Report relatorio;
    report::RecordPipeline rows({QStringLiteral("N")});
    rows.AddRecord({Variant(QStringLiteral("linha exportada"))});
    relatorio.Data = &rows;
    relatorio.AddBand(report::BandKind::Detail, QStringLiteral("D"), 10)->Add<report::DataText>(QStringLiteral("N"), 0, 0, 80, 6)->FieldName =
        QStringLiteral("N");
    auto* form = ui::NewForm<TF_Print_Form5>(nullptr);
    const QString pdf = File(QStringLiteral("relatorio.pdf"));
    dialogs.ExpectMessage(Sucesso);
    form->exportar_pdf(relatorio, pdf);
    EXPECT_TRUE(PdfText(pdf).contains(QStringLiteral("linha exportada")));
    EXPECT_EQ(relatorio.DeviceType, report::OutputDevice::PdfFile);
    EXPECT_EQ(relatorio.TextFileName, pdf);
    EXPECT_FALSE(relatorio.ShowPrintDialog);
    // Its next print goes to that file again, with no print dialog, until the caller sets
    // its device again.
    QFile::remove(pdf);
    EXPECT_TRUE(relatorio.Print());
    EXPECT_TRUE(PdfText(pdf).contains(QStringLiteral("linha exportada")));
    relatorio.DeviceType = report::OutputDevice::Printer;
    relatorio.ShowPrintDialog = true;
    dialogs.ExpectPrint(false);
    EXPECT_FALSE(relatorio.Print());
    form->Free();
}

TEST_F(PrintFormTest, ExportDialogAddsPdfToThePathAndSavesSpreadsheetsAsTyped)
{
    EXPECT_EQ(CaminhoPdf(QStringLiteral("/tmp/a")), QStringLiteral("/tmp/a.pdf"));
    EXPECT_EQ(CaminhoPdf(QStringLiteral("/tmp/a.pdf")), QStringLiteral("/tmp/a.pdf.pdf"));
    EXPECT_EQ(CaminhoPdf(QStringLiteral("/tmp/a.PDF")), QStringLiteral("/tmp/a.PDF.pdf"));

    report::Report relatorio;
    relatorio.AddBand(report::BandKind::Detail, QStringLiteral("D"), 10)->Add<report::Label>(QStringLiteral("L"), 0, 0, 80, 6)->Caption =
        QStringLiteral("exportado");
    auto* owner = ui::NewForm<TF_Print_Form5>(nullptr);
    dialogs.ExpectModal(QStringLiteral("F_RelatorioExportar"), [&](ui::Form& form) {
        auto& dlg = static_cast<TF_RelatorioExportar&>(form);
        EXPECT_NE(F_Print_Form5, nullptr);
        EXPECT_EQ(dlg.cxComboFormaExportar->currentText(), QStringLiteral("Excel"));
        EXPECT_EQ(dlg.B_Localiza->Caption(), QStringLiteral("&Salvar"));

        dialogs.ExpectMessage(QStringLiteral("Não foi informado o caminho para salvar o arquivo. Por favor, verifique!"));
        dlg.B_Localiza->Click();

        dlg.cxComboFormaExportar->setCurrentText(QStringLiteral("PDF"));
        dlg.caminho->setText(File(QStringLiteral("com.pdf")));
        dialogs.ExpectMessage(Sucesso);
        dlg.B_Localiza->Click();
        dlg.caminho->setText(File(QStringLiteral("sem")));
        dialogs.ExpectMessage(Sucesso);
        dlg.B_Localiza->Click();

        dlg.cxComboFormaExportar->setCurrentText(QStringLiteral("Excel"));
        dialogs.ExpectSaveFile(File(QStringLiteral("planilha.xlsx")));
        dlg.b_arquivo->Click();
        EXPECT_EQ(dlg.caminho->text(), File(QStringLiteral("planilha.xlsx")));
        dialogs.ExpectMessage(Visualizar, ui::mrNo);
        dlg.B_Localiza->Click();
        form.Close();
    });
    owner->exportar_relatorio(&data, &relatorio, 0);
    EXPECT_EQ(F_Print_Form5, nullptr);
    EXPECT_EQ(F_RelatorioExportar, nullptr);
    EXPECT_TRUE(QFileInfo::exists(File(QStringLiteral("com.pdf.pdf"))));
    EXPECT_FALSE(QFileInfo::exists(File(QStringLiteral("com.pdf"))));
    EXPECT_TRUE(QFileInfo::exists(File(QStringLiteral("sem.pdf"))));
    EXPECT_TRUE(LeXlsx(File(QStringLiteral("planilha.xlsx"))).contains(QStringLiteral("str:00002")));
    EXPECT_TRUE(shell.abertos.isEmpty());
    owner->Free();
}

TEST_F(PrintFormTest, NewerBaseSpeaksTheChosenLanguage)
{
    auto* form = ui::NewForm<TF_Print_Form5>(nullptr);
    struct Case {
        int language;
        const char *caption, *sair, *hint;
    };
    const Case cases[] = {{3, "Report", "E&xit", "Print the report"},
                          {2, "Reporte", "&Salir", "Imprimir el informe"},
                          {1, "Relatorio", "&Sair", "Imprimir o relatório"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        ui::LanguageDispatcher::Instance().SetActiveLanguage(c.language);
        EXPECT_EQ(form->Caption(), QString::fromUtf8(c.caption));
        EXPECT_EQ(form->B_Sair->Caption(), QString::fromUtf8(c.sair));
        EXPECT_EQ(form->B_Imprime->Hint(), QString::fromUtf8(c.hint));
    }
    form->Free();
}

TEST_F(PrintFormTest, BothBasesCarryTheirToolBarFrame)
{
    struct Case {
        const char* form;
        QStringList buttons;  // the tool bar's visible controls, left to right
        int width;
    };
    auto* older = ui::NewForm<TF_Print_Form>(nullptr);
    auto* newer = ui::NewForm<TF_Print_Form5>(nullptr);
    const std::pair<ui::Form*, Case> cases[] = {
        {older, {"F_Print_Form", {"B_Visualiza", "B_Imprime", "ToolButton7", "B_Sair"}, 80}},
        {newer, {"F_Print_Form5", {"B_Visualiza", "B_Imprime", "ToolButton1", "B_Sair"}, 70}},
    };
    for (const auto& [form, c] : cases) {
        SCOPED_TRACE(c.form);
        form->show();
        QApplication::processEvents();
        EXPECT_EQ(form->objectName(), QString::fromUtf8(c.form));
        for (const char* name : {"Panel_ToolBar", "Panel_TopToolBar", "Bevel_Panel", "ToolBar1"})
            EXPECT_NE(form->FindComponent(QString::fromUtf8(name)), nullptr) << name;
        auto* panel = form->Component<QWidget>(QStringLiteral("Panel_ToolBar"));
        EXPECT_EQ(panel->height(), 37);
        EXPECT_EQ(panel->y(), 0);
        // White where no button stands (the right end of the bar).
        const QImage look = panel->grab().toImage();
        EXPECT_EQ(look.pixelColor(look.width() - 4, 18), QColor(Qt::white));
        auto* bevel = form->Component<ui::Bevel>(QStringLiteral("Bevel_Panel"));
        EXPECT_EQ(bevel->Shape, ui::BevelShape::BottomLine);
        EXPECT_EQ(bevel->geometry().bottom(), panel->height() - 1);
        auto* bar = form->Component<QWidget>(QStringLiteral("ToolBar1"));
        QStringList shown;
        QList<QWidget*> controls;
        for (QWidget* child : bar->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            if (child->isVisible())
                controls << child;
        std::sort(controls.begin(), controls.end(), [](QWidget* a, QWidget* b) { return a->x() < b->x(); });
        for (QWidget* control : controls)
            shown << control->objectName();
        EXPECT_EQ(shown, c.buttons);
        // The hidden buttons of the newer base leave no gap: the divider follows B_Imprime.
        EXPECT_EQ(controls[2]->x(), controls[1]->x() + controls[1]->width());
        EXPECT_EQ(form->Component<QWidget>(QStringLiteral("B_Sair"))->width(), c.width);
        EXPECT_EQ(form->Component<QWidget>(QStringLiteral("B_Sair"))->height(), 26);
        form->hide();
    }
    EXPECT_EQ(newer->B_Visualiza->width(), 65);
    EXPECT_FALSE(newer->B_Exportar->isVisible());
    EXPECT_FALSE(newer->B_Envia->isVisible());
    EXPECT_EQ(older->width(), 467);
    EXPECT_EQ(newer->width(), 481);
    // An heir that shows "E&xportar" gets it beside "&Imprime".
    newer->B_Exportar->show();
    newer->show();
    QApplication::processEvents();
    EXPECT_EQ(newer->B_Exportar->x(), newer->B_Imprime->x() + newer->B_Imprime->width());
    older->Free();
    newer->Free();
}
