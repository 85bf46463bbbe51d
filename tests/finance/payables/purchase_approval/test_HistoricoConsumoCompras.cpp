// The purchase-request search and its report: the filter messages, the request range across
// years compared as (year, number), the selection the report needs.
#include "CompraFixture.h"
#include "../approvals/RecordingDialogs.h"

#include "finance/payables/purchase_approval/U_Historico_Consumo_Compras.h"
#include "platform/report/Report.h"
#include "platform/ui/Application.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataControls.h"

#include <QFile>
#include <QPushButton>

namespace torka::payables::compras::testing {
namespace {

using payables::testing::RecordingDialogs;

class Historico : public CompraFixture {
protected:
    // The application object comes before any form, and the database and session user before this
    // one. The recording dialogs go in before the form is created, so a message shown during
    // creation is captured as well.
    void SetUp() override
    {
        ui::Application::Instance();
        CompraFixture::SetUp();
        previous = ui::SetDialogService(&dialogs);
        as("ALICE");
        ui::CreateForm(F_Historico_Consumo_Compras);
        tela = F_Historico_Consumo_Compras;
        // Replaces the preview with a handler that lays the report out and keeps just its page
        // count.
        antes = report::SetPreviewHandler([this](report::Report& r) { paginas = static_cast<int>(r.Prepare().Pages.size()); });
    }
    // The preview handler captures `this`, so it goes first. The form is freed while the recording
    // dialogs and the database are still there, and the base teardown runs last.
    void TearDown() override
    {
        report::SetPreviewHandler(antes);
        ui::FreeAndNil(F_Historico_Consumo_Compras);
        ui::SetDialogService(previous);
        CompraFixture::TearDown();
    }
    // Sets every filter the tests vary, so nothing carries over from an earlier search; an empty
    // year and number leave the range open. The dates span 2025 and 2026 and the material is fixed
    // at 100. Returns the hits as "year/number" in query order.
    QString pesquisa(const char* anoIni, const char* numIni, const char* anoFim, const char* numFim)
    {
        tela->DateEdit1->SetDate(Variant(DateTime::fromDate(2025, 1, 1)));
        tela->DateEdit2->SetDate(Variant(DateTime::fromDate(2026, 12, 31)));
        tela->Edit1->SetText(QStringLiteral("100"));
        tela->Edit_Ano_Sol_Inicial->SetText(QLatin1String(anoIni));
        tela->Edit_Numero_Sol_Inicial->SetText(QLatin1String(numIni));
        tela->Edit_Ano_Sol_Final->SetText(QLatin1String(anoFim));
        tela->Edit_Numero_Sol_Final->SetText(QLatin1String(numFim));
        tela->SpeedButton2->Click();
        QStringList l;
        for (tela->Q_Solicitacao.First(); !tela->Q_Solicitacao.Eof(); tela->Q_Solicitacao.Next())
            l << tela->Q_Solicitacao.FieldByName(QStringLiteral("ANO_SOLICITACAO")).AsString() + QLatin1Char('/') +
                     tela->Q_Solicitacao.FieldByName(QStringLiteral("NUMERO_SOLICITACAO")).AsString();
        return l.join(QLatin1Char(' '));
    }

    RecordingDialogs dialogs;
    ui::DialogService* previous = nullptr;
    TF_Historico_Consumo_Compras* tela = nullptr;
    report::PreviewHandler antes;
    // Stays -1 until a preview is built, which tells "no report" apart from a report of zero
    // pages.
    int paginas = -1;
};

TEST_F(Historico, TheRequestRangeComparesYearAndNumberAsNumbers)
{
    struct Caso {
        const char *anoIni, *numIni, *anoFim, *numFim, *esperado;
    };
    // The second range also shows numeric order: 2026/120 comes last, where text order would put
    // it before 2026/15. In the third, 16 to 31 leaves out the neighbours 15 and 32.
    const Caso casos[] = {
        // Joined digits would make this range 2025500..202610, which holds nothing.
        {"2025", "500", "2026", "10", "2025/600 2026/5"},
        {"2026", "5", "2026", "120", "2026/5 2026/15 2026/30 2026/31 2026/32 2026/120"},
        {"2026", "16", "2026", "31", "2026/30 2026/31"},
        {"", "", "", "", "2025/600 2026/5 2026/15 2026/30 2026/31 2026/32 2026/120"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(pesquisa(c.anoIni, c.numIni, c.anoFim, c.numFim).toStdString(), c.esperado) << c.anoIni << "/" << c.numIni;
    EXPECT_TRUE(tela->Button1->isEnabled());
}

TEST_F(Historico, TheFilterMessagesStopTheSearch)
{
    // The first click has no dates and the second has them reversed, 1 February to 1 January, so
    // each stops at a different message.
    tela->SpeedButton2->Click();
    tela->DateEdit1->SetDate(Variant(DateTime::fromDate(2026, 2, 1)));
    tela->DateEdit2->SetDate(Variant(DateTime::fromDate(2026, 1, 1)));
    tela->SpeedButton2->Click();
    // ASSERT, because the next lines index the list and must not run when it is shorter.
    ASSERT_EQ(dialogs.messages.size(), 2u);
    EXPECT_EQ(dialogs.messages[0], QStringLiteral("Data Inicial ou Data Final não pode ser nula !"));
    EXPECT_EQ(dialogs.messages[1], QStringLiteral("Data Inicial não pode ser maior que Data Final !"));
    EXPECT_FALSE(tela->Q_Solicitacao.Active());
    EXPECT_FALSE(tela->Button1->isEnabled());
}

TEST_F(Historico, PrintingWithoutASelectionBuildsNoReport)
{
    pesquisa("2026", "5", "2026", "15");
    tela->Imprime_Relatorio(false);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0], QStringLiteral("É necessário selecionar as solicitações !"));
    EXPECT_EQ(paginas, -1);
    // Selects both requests found. Each key is the year followed by the number, so 2026/5 becomes
    // 20265 and 2026/15 becomes 202615.
    tela->Button1Click(tela->Button1);
    EXPECT_EQ(tela->Selecionadas(), (std::vector<long long>{20265, 202615}));
    tela->Imprime_Relatorio(false);
    EXPECT_EQ(paginas, 1);
    EXPECT_FALSE(tela->sql_test.isEmpty());
}

// A print dialog that prints into a PDF file.
class ImprimeEmArquivo : public RecordingDialogs {
public:
    // Answers just the print dialog; other calls go to the base class, so messages are still
    // recorded. Cancelled dialogs count too, because the counter rises before the answer is
    // chosen.
    ui::DialogAnswer Execute(const ui::DialogCall& call) override
    {
        if (call.kind != ui::DialogKind::Print)
            return RecordingDialogs::Execute(call);
        ++impressoes;
        ui::DialogAnswer a;
        a.result = cancela ? ui::mrCancel : ui::mrOk;
        a.outputFile = arquivo;
        return a;
    }
    QString arquivo;
    bool cancela = false;
    int impressoes = 0;
};

TEST_F(Historico, PrintingGoesThroughThePrintDialog)
{
    ImprimeEmArquivo impressora;
    QTemporaryDir saida;
    impressora.arquivo = saida.filePath(QStringLiteral("solicitacoes.pdf"));
    ui::SetDialogService(&impressora);
    pesquisa("2026", "5", "2026", "15");
    tela->Button1Click(tela->Button1);
    // The cancelled round comes first, while no file exists yet, so a file found at that point
    // could come from nothing but the cancelled print.
    impressora.cancela = true;
    tela->B_Imprime->Click();
    EXPECT_FALSE(QFile::exists(impressora.arquivo));
    impressora.cancela = false;
    tela->B_Imprime->Click();
    EXPECT_EQ(impressora.impressoes, 2);
    // Neither cancelling nor printing shows a message, so the selection was still in place for
    // both clicks.
    EXPECT_TRUE(impressora.messages.empty());
    QFile pdf(impressora.arquivo);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.read(5).startsWith("%PDF-"));
    // `impressora` is local to this test, so the fixture's dialogs go back in before it is
    // destroyed and before teardown frees the form.
    ui::SetDialogService(&dialogs);
}

TEST_F(Historico, LeavingTheCodeEditsShowsTheirNames)
{
    tela->Edit1->SetText(QStringLiteral("200"));
    tela->Edit1Exit(tela->Edit1);
    EXPECT_EQ(tela->lblMaterial->text(), QStringLiteral("Óleo hidráulico"));
    tela->Edit1->SetText(QString());
    tela->Edit1Exit(tela->Edit1);
    EXPECT_EQ(tela->lblMaterial->text(), QStringLiteral("< Todos >"));
    tela->Edit2->SetText(QStringLiteral("2"));
    tela->Edit2Exit(tela->Edit2);
    EXPECT_EQ(tela->lblEmpresa->text(), QStringLiteral("Frigorífico Dois"));
}

} // namespace
} // namespace torka::payables::compras::testing
