// The standard duplicata on the demo invoices: one page per installment with both copies,
// each installment's own value (also for titles tied to the order only), and the boxes of
// the PDF read back with pdftotext -bbox.
#include "finance/boletos/duplicata/RelatorioDuplicata.h"
#include "../generation/GeracaoFixture.h"

#include "platform/db/dialect/OracleDialect.h"
#include "platform/report/DataPipeline.h"
#include "platform/report/Report.h"
#include "platform/report/ReportOutput.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

namespace torka::boletos::duplicata {
namespace {

using geracao::teste::GeracaoFixture;

class Duplicata : public GeracaoFixture {
protected:
    void SetUp() override
    {
        GeracaoFixture::SetUp();
        // The session's user may print the demo company's duplicatas.
        db::oracle::grantCompany(*session, RetornaUsuario(), 1);
    }
    report::PreparedReport prepara(const QList<double>& notas)
    {
        LimpaClausulaIn(8);
        for (double n : notas)
            InsereClausulaIn(8, n);
        q.Close();
        q.SQL().SetText(SqlDuplicata());
        q.Open();
        report::DatasetPipeline dados(q);
        return RelatorioDuplicata(dados)->Prepare();
    }
    QStringList textos(const report::PreparedReport& p, int pagina, const QString& item)
    {
        QStringList r;
        for (const report::PreparedItem* i : p.ItemsNamed(pagina, item))
            r << p.TextOf(*i);
        return r;
    }
    db::Query q{QStringLiteral("Data_Base")};
};

TEST_F(Duplicata, EachInstallmentIsAPageWithBothCopies)
{
    const report::PreparedReport p = prepara({6101});
    ASSERT_EQ(p.PageCount(), 2);
    EXPECT_EQ(textos(p, 0, QStringLiteral("ValorDuplicata")), (QStringList{"600,00", "600,00"}));
    EXPECT_EQ(textos(p, 1, QStringLiteral("ValorDuplicata")), (QStringList{"634,50", "634,50"}));
    EXPECT_EQ(textos(p, 1, QStringLiteral("NumeroDuplicata")), (QStringList{"46001/2", "46001/2"}));
    EXPECT_EQ(textos(p, 1, QStringLiteral("DataVencimento")), (QStringList{"15/02/2027", "15/02/2027"}));
    EXPECT_EQ(textos(p, 0, QStringLiteral("ValorFatura")), (QStringList{"1.234,50", "1.234,50"}));
    EXPECT_EQ(textos(p, 0, QStringLiteral("Via")), (QStringList{"1ª Via", "2ª Via"}));
    const auto vias = p.ItemsNamed(0, QStringLiteral("Moldura"));
    ASSERT_EQ(vias.size(), 2u);
    EXPECT_NEAR(vias[1]->Rect.top() - vias[0]->Rect.top(), DistanciaSegundaVia, 1e-6);
    EXPECT_NEAR(vias[0]->Rect.width(), 197.3, 1e-6);
    EXPECT_NEAR(vias[0]->Rect.height(), 133.6, 1e-6);
}

TEST_F(Duplicata, ATitleTiedToTheOrderPrintsItsOwnInstallment)
{
    const report::PreparedReport p = prepara({6102});
    ASSERT_EQ(p.PageCount(), 2);
    EXPECT_EQ(textos(p, 0, QStringLiteral("ValorDuplicata")).value(0), u"250,00");
    EXPECT_EQ(textos(p, 1, QStringLiteral("ValorDuplicata")).value(0), u"750,00");
    EXPECT_EQ(textos(p, 0, QStringLiteral("ValorFatura")).value(0), u"1.000,00");
    EXPECT_TRUE(textos(p, 0, QStringLiteral("ValorExtenso")).value(0).contains(QStringLiteral("duzentos e cinquenta reais"),
                                                                            Qt::CaseInsensitive))
        << textos(p, 0, QStringLiteral("ValorExtenso")).value(0).toStdString();
}

TEST_F(Duplicata, ACompanyNotPermittedGivesNoPage)
{
    exec(QStringLiteral("UPDATE TORKA_FIN.TITULO_RECEBER SET CODIGO_EMPRESA = 99 WHERE SEQUENCIAL_TITULO_RECEBER IN (7101, 7102)"));
    EXPECT_EQ(prepara({6101}).PageCount(), 0);
}

TEST_F(Duplicata, ThePdfHoldsBothCopiesWhereTheLayoutPutsThem)
{
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        GTEST_SKIP() << "pdftotext not installed";
    const QString pdf = runtime.filePath(QStringLiteral("duplicata.pdf"));
    report::WritePdf(prepara({6101}), pdf);
    // The page to be looked at: the PDF lands in $TORKA_SCREENSHOTS when that is set.
    if (const QString pasta = qEnvironmentVariable("TORKA_SCREENSHOTS"); !pasta.isEmpty())
        QFile::copy(pdf, QDir(pasta).filePath(QStringLiteral("duplicata_6101.pdf")));
    QProcess p;
    p.start(pdftotext, {QStringLiteral("-bbox"), QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                        QStringLiteral("1"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    // The words "Via" of both copies: 140.229 mm apart (in points).
    QList<double> vias, valores;
    static const QRegularExpression palavra(QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\"[^>]*>([^<]*)</word>"));
    for (auto it = palavra.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        if (m.captured(3) == u"Via")
            vias << m.captured(2).toDouble();
        if (m.captured(3) == u"600,00")
            valores << m.captured(2).toDouble();
    }
    ASSERT_EQ(vias.size(), 2) << html.left(2000).toStdString();
    EXPECT_NEAR(vias[1] - vias[0], DistanciaSegundaVia * 72 / 25.4, 1.0);
    EXPECT_EQ(valores.size(), 2);
    EXPECT_TRUE(html.contains(QStringLiteral("DUPLICATA")));
}

} // namespace
} // namespace torka::boletos::duplicata
