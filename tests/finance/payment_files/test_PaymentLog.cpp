// The validation log's report on the band report engine: what a cancelled run
// lays out (the base's frame, the batch's labels, the column heads, one detail
// line per row of this batch only), and the report over rows of transfers,
// missing titles, long problems and many rows.
#include "PaymentFixture.h"

#include "finance/payment_files/PaymentGenerators.h"
#include "platform/report/PreparedReport.h"
#include "platform/ui/Application.h"

using namespace torka;
using namespace torka::payments;
using namespace torka::payments::testing;

namespace {

class PaymentLogTest : public PaymentFixture {
protected:
    void SetUp() override
    {
        PaymentFixture::SetUp();
        ui::Application::Instance();  // the report lays its texts out with the GUI's fonts
        SetLogPreview([this](TF_Relatorio_Log_Remessa_Pagfor& r) {
            reports.push_back(r.Text());
            laidOut.push_back(r.QuickRep.Prepare());
        });
    }

    void logRow(int batch, int title, int supplier, const QString& text)
    {
        exec(QStringLiteral("INSERT INTO TORKA_FIN.LOG_REMESSA_PAGFOR (SEQUENCIAL_PAGAMENTO, SEQUENCIAL_TITULO_PAGAR, "
                            "CODIGO_FORNECEDOR, OBSERVACAO) VALUES (%1, %2, %3, '%4')")
                 .arg(batch).arg(title).arg(supplier).arg(text));
    }

    // The texts of the boxes named name on page, top to bottom.
    static QStringList texts(const report::PreparedReport& r, int page, const char* name)
    {
        QStringList list;
        for (const report::PreparedItem* item : r.ItemsNamed(page, QString::fromLatin1(name)))
            list << r.TextOf(*item);
        return list;
    }

    std::vector<report::PreparedReport> laidOut;
};

} // namespace

TEST_F(PaymentLogTest, ACancelledRunLaysOutItsOwnRowsUnderTheBatchLabels)
{
    logRow(2, 1102, 501, QStringLiteral("linha de outro lote"));
    exec("UPDATE TORKA_FIN.TITULO_PAGAR SET DATA_BAIXA = TO_DATE('10/12/2026', 'DD/MM/YYYY') WHERE SEQUENCIAL_TITULO_PAGAR = 1001");
    EXPECT_FALSE(run(GeraPagamentoEletronicoBrasil, 1));
    ASSERT_EQ(laidOut.size(), 1u);
    const report::PreparedReport& r = laidOut[0];
    ASSERT_EQ(r.PageCount(), 1);
    EXPECT_EQ(texts(r, 0, "QRLabel1"), QStringList{QStringLiteral("Inconsistências Arquivo Remessa Pag-For")});
    const QStringList empresa = texts(r, 0, "QRLabel2");
    ASSERT_EQ(empresa.size(), 1);
    EXPECT_TRUE(empresa[0].startsWith(QStringLiteral("Empresa: "))) << empresa[0].toStdString();
    EXPECT_GT(empresa[0].size(), 9);
    EXPECT_EQ(texts(r, 0, "QRLabel11"), QStringList{QStringLiteral("Número Pagamento: 1")});
    EXPECT_EQ(texts(r, 0, "QRLabel3"), QStringList{QStringLiteral("Data Pagamento: 18/12/2026")});
    // Company, number and date from top to bottom, all above the column heads.
    const double company = r.ItemsNamed(0, QStringLiteral("QRLabel2"))[0]->Rect.top();
    const double number = r.ItemsNamed(0, QStringLiteral("QRLabel11"))[0]->Rect.top();
    const double date = r.ItemsNamed(0, QStringLiteral("QRLabel3"))[0]->Rect.top();
    const double heads = r.ItemsNamed(0, QStringLiteral("QRLabel7"))[0]->Rect.top();
    EXPECT_LT(company, number);
    EXPECT_LT(number, date);
    EXPECT_LT(date, heads);
    EXPECT_EQ(texts(r, 0, "QRLabel7") + texts(r, 0, "QRLabel8") + texts(r, 0, "QRLabel9") + texts(r, 0, "QRLabel10"),
              QStringList({QStringLiteral("Chave"), QStringLiteral("Título"), QStringLiteral("Fornecedor"),
                           QStringLiteral("Observação")}));
    // One detail line: this batch's row, the title's number and the supplier looked up.
    EXPECT_EQ(texts(r, 0, "QRDBText1"), QStringList{QStringLiteral("1001")});
    EXPECT_EQ(texts(r, 0, "QRDBText2"), QStringList{QStringLiteral("12-34/5")});
    EXPECT_EQ(texts(r, 0, "QRDBText3"), QStringList{QStringLiteral("501")});
    EXPECT_EQ(texts(r, 0, "QRDBText4"), QStringList{QStringLiteral("Curtume São José Ltda")});
    EXPECT_EQ(texts(r, 0, "QRDBRichText1"), QStringList{QStringLiteral("Título já está liquidado!")});
    EXPECT_FALSE(r.PageTexts(0).join(u'\n').contains(QStringLiteral("linha de outro lote")));
    // The base's page footer closes the page.
    EXPECT_EQ(texts(r, 0, "QRLabel5"), QStringList{QStringLiteral("Emissão:")});
}

TEST_F(PaymentLogTest, RowsOfTransfersAndMissingTitlesShowAndLongProblemsStretch)
{
    const QString longo = QStringLiteral("Conta do favorecido inválida ").repeated(12).trimmed();
    logRow(77, 0, 0, QStringLiteral("Modalidade de pagamento inválida ou não preenchida!"));
    logRow(77, 987654, 501, longo);
    logRow(77, 1001, 501, QStringLiteral("Título já está liquidado!"));
    logRow(78, 1001, 501, QStringLiteral("de outro lote"));
    TF_Relatorio_Log_Remessa_Pagfor relatorio;
    relatorio.Open(77);
    const report::PreparedReport r = relatorio.QuickRep.Prepare();
    ASSERT_EQ(r.PageCount(), 1);
    EXPECT_EQ(texts(r, 0, "QRDBText1"), QStringList({"0", "987654", "1001"}));
    // No title for a transfer or a missing key: the row shows without its number and name.
    EXPECT_EQ(texts(r, 0, "QRDBText2"), QStringList({"", "", "12-34/5"}));
    EXPECT_EQ(texts(r, 0, "QRDBText4"), QStringList({"", "", "Curtume São José Ltda"}));
    const auto memos = r.ItemsNamed(0, QStringLiteral("QRDBRichText1"));
    ASSERT_EQ(memos.size(), 3u);
    EXPECT_EQ(r.TextOf(*memos[1]), longo);
    // The long problem wraps into a taller line and pushes the next row down.
    EXPECT_GT(memos[1]->Rect.height(), 2 * memos[0]->Rect.height());
    EXPECT_GE(memos[2]->Rect.top(), memos[1]->Rect.bottom() - 0.01);
    // The text form holds the same rows.
    const QStringList lines = relatorio.Text().split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 5 + 3);
    EXPECT_EQ(lines[5], QStringLiteral("0\t\t0\tModalidade de pagamento inválida ou não preenchida!"));
    EXPECT_EQ(lines[7], QStringLiteral("1001\t12-34/5\t501 Curtume São José Ltda\tTítulo já está liquidado!"));
}

TEST_F(PaymentLogTest, ManyRowsRunOnPagesThatEachRepeatTheHeads)
{
    for (int i = 1; i <= 150; ++i)
        logRow(77, 5000 + i, 501, QStringLiteral("Problema %1").arg(i));
    TF_Relatorio_Log_Remessa_Pagfor relatorio;
    relatorio.Open(77);
    const report::PreparedReport r = relatorio.QuickRep.Prepare();
    ASSERT_GE(r.PageCount(), 2);
    int rows = 0;
    for (int page = 0; page < r.PageCount(); ++page) {
        SCOPED_TRACE(page);
        EXPECT_EQ(texts(r, page, "QRLabel7"), QStringList{QStringLiteral("Chave")});
        EXPECT_EQ(texts(r, page, "QRLabel2").size(), 1);
        rows += static_cast<int>(texts(r, page, "QRDBText1").size());
    }
    EXPECT_EQ(rows, 150);
    EXPECT_EQ(texts(r, r.PageCount() - 1, "QRDBText1").back(), QStringLiteral("5150"));
}

TEST_F(PaymentLogTest, TheWriterCommitsItsRowsTogetherOrInsideTheCallersTransaction)
{
    PaymentLogWriter writer;
    writer.add(1001, 501, QStringLiteral("primeiro"));
    writer.add(0, 0, QStringLiteral("segundo"));
    ASSERT_EQ(writer.pending(), 2u);
    writer.flush(*database, 77);
    EXPECT_EQ(writer.pending(), 0u);
    EXPECT_FALSE(database->InTransaction());
    EXPECT_TRUE(logHasRows(*database, 77));
    EXPECT_EQ(value("SELECT COUNT(1) FROM TORKA_FIN.LOG_REMESSA_PAGFOR WHERE SEQUENCIAL_PAGAMENTO = 77"), QStringLiteral("2"));

    // Inside a transaction the caller opened, the rows are the caller's: its rollback takes them.
    database->StartTransaction();
    writer.add(1001, 501, QStringLiteral("dentro"));
    writer.flush(*database, 78);
    EXPECT_TRUE(database->InTransaction());
    database->Rollback();
    EXPECT_FALSE(logHasRows(*database, 78));
    clearLog(*database, 77);
    EXPECT_FALSE(logHasRows(*database, 77));
}
