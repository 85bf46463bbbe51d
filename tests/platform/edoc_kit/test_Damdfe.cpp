// The DAMDFE drawn from an authorised MDF-e: the form's text read back from the PDF, the
// key's Code 128C and the QR code decoded from the page, the refusals.
#include "platform/edoc_kit/KitTeste.h"
#include "platform/report/PdfTools.h"

#include "platform/edoc_kit/TspdCTe.h"
#include "platform/edoc_kit/Tx2.h"
#include "platform/ui/Application.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace torka::edoc_kit;

namespace {

constexpr char kChaveMdfe[] = "35241212345678000195580010000000051000000058";
constexpr char kQrMdfe[] = "https://dfe-portal.svrs.rs.gov.br/mdfe/qrCode?chMDFe=35241212345678000195580010000000051000000058&tpAmb=2";

// The kit's MDF-e fixture authorised: with its supplementary group and the protocol.
QString MdfeAutorizado()
{
    QString mdfe = QString::fromUtf8(torka::test::DadoKit(QStringLiteral("mdfe.xml")));
    mdfe.replace(QStringLiteral("</infMDFe>"), QStringLiteral("</infMDFe><infMDFeSupl><qrCodMDFe><![CDATA[%1]]></qrCodMDFe></infMDFeSupl>")
                                                   .arg(QString::fromLatin1(kQrMdfe)));
    return QStringLiteral("<mdfeProc xmlns=\"http://www.portalfiscal.inf.br/mdfe\" versao=\"3.00\">") + mdfe
           + QStringLiteral("<protMDFe versao=\"3.00\"><infProt><tpAmb>2</tpAmb><chMDFe>%1</chMDFe>"
                            "<dhRecbto>2024-12-05T10:32:00-03:00</dhRecbto><nProt>935240000000055</nProt><cStat>100</cStat>"
                            "<xMotivo>Autorizado o uso do MDF-e</xMotivo></infProt></protMDFe></mdfeProc>")
                 .arg(QString::fromLatin1(kChaveMdfe));
}

} // namespace

TEST(Damdfe, TheFormCarriesTheManifestAndItsCodesReadBack)
{
    torka::ui::Application::Instance();
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("damdfe.pdf"));
    TspdMDFe mdfe;
    mdfe.ExportarMDFe(MdfeAutorizado(), QString(), pdf, 1);
    ASSERT_EQ(torka::testing::PdfPageCount(pdf), 1);
    const QString texto = torka::testing::PdfText(pdf, 1).simplified();
    for (const char* esperado : {
             "DAMDFE", "FRIGORIFICO TESTE LTDA", "3524 1212 3456 7800 0195 5800 1000 0000 0510 0000 0058",
             "935240000000055 - 05/12/2024 10:32:00", "RODOVIÁRIO", "SP", "MG", "RJ", "1.000,0001 KG", "20.000,00",
             "ABC1D23 / 12345678 / SP", "123.456.789-09 / JOAO MOTORISTA", "CARNE BOVINA",
             "SEGURADORA TESTE - Apólice APOLICE123", "BELO HORIZONTE:",
             "NF-e 3524 1212 3456 7800 0195 5500 1000 0012 3511 2345 6797", "Lacre: L0001",
             "EMITIDO EM AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL",
         })
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << "\n" << texto.toStdString();

    const QString png = torka::testing::PdfPagePicture(pdf, 1, dir.filePath(QStringLiteral("damdfe")), 300);
    if (const QString pasta = qEnvironmentVariable("TORKA_SCREENSHOTS"); !pasta.isEmpty())
        QFile::copy(png, QDir(pasta).filePath(QStringLiteral("damdfe.png")));
    const QString leitor = QStandardPaths::findExecutable(QStringLiteral("ZXingReader"));
    if (leitor.isEmpty())
        GTEST_SKIP() << "ZXingReader (zxing-cpp-tools) is not installed";
    EXPECT_TRUE(torka::testing::RunTool(leitor, {QStringLiteral("-format"), QStringLiteral("QRCode"), png}).contains(QString::fromLatin1(kQrMdfe)));
    EXPECT_TRUE(torka::testing::RunTool(leitor, {QStringLiteral("-format"), QStringLiteral("Code128"), png})
                    .contains(QString::fromLatin1(kChaveMdfe)));

    const QString arquivo = dir.filePath(QStringLiteral("x.pdf"));
    EXPECT_THROW(mdfe.ExportarMDFe(QStringLiteral("<cteProc/>"), QString(), arquivo, 1), ErroKit);
    EXPECT_THROW(mdfe.ExportarMDFe(MdfeAutorizado(), QString(), arquivo, 2), ErroKit);
    EXPECT_FALSE(QFile::exists(arquivo));
}

TEST(Damdfe, ALongManifestFlowsOverSheetsWithItsLogoAndTheHeaderOnEach)
{
    torka::ui::Application::Instance();
    QTemporaryDir dir;
    // Two unloading towns of 60 notes each: 48 lines under the first sheet's route, 64 a
    // continuation sheet.
    QString cidades;
    int n = 0;
    for (const char* cidade : {"BELO HORIZONTE", "CONTAGEM"}) {
        cidades += QStringLiteral("<infMunDescarga><cMunDescarga>3106200</cMunDescarga><xMunDescarga>%1</xMunDescarga>")
                       .arg(QString::fromLatin1(cidade));
        for (int i = 0; i < 60; ++i)
            cidades += QStringLiteral("<infNFe><chNFe>35241212345678000195550010000%1</chNFe></infNFe>").arg(++n, 15, 10, QLatin1Char('0'));
        cidades += QStringLiteral("</infMunDescarga>");
    }
    QString xml = MdfeAutorizado();
    xml.replace(QRegularExpression(QStringLiteral("<infDoc>.*</infDoc>")), QStringLiteral("<infDoc>%1</infDoc>").arg(cidades));
    QImage logo(40, 40, QImage::Format_RGB32);
    logo.fill(Qt::darkRed);
    ASSERT_TRUE(logo.save(dir.filePath(QStringLiteral("logo.png"))));
    const QString pdf = dir.filePath(QStringLiteral("longo.pdf"));
    TspdMDFe mdfe;
    mdfe.DAMDFESettings.LogotipoEmitente = dir.filePath(QStringLiteral("logo.png"));
    mdfe.ExportarMDFe(xml, QString(), pdf, 1);
    ASSERT_EQ(torka::testing::PdfPageCount(pdf), 3);
    QStringList chaves;
    for (int folha = 1; folha <= 3; ++folha) {
        const QString texto = torka::testing::PdfText(pdf, folha).simplified();
        for (const QString& esperado : {QStringLiteral("%1/3").arg(folha), QStringLiteral("FRIGORIFICO TESTE LTDA"),
                                        QStringLiteral("3524 1212 3456 7800 0195 5800 1000 0000 0510 0000 0058"),
                                        QStringLiteral("935240000000055 - 05/12/2024 10:32:00"),
                                        QStringLiteral("DOCUMENTOS POR MUNICÍPIO DE DESCARREGAMENTO")})
            EXPECT_TRUE(texto.contains(esperado)) << folha << ": " << esperado.toStdString();
        EXPECT_EQ(texto.contains(QStringLiteral("JOAO MOTORISTA")), folha == 1) << folha << ": the road modal on the first";
        EXPECT_EQ(texto.contains(QStringLiteral("Lacre: L0001")), folha == 3) << folha << ": the observations on the last";
        EXPECT_EQ(texto.contains(QStringLiteral("CONTAGEM:")), folha == 2) << folha;
        for (const auto& m : QRegularExpression(QStringLiteral("NF-e ((?:\\d{4} ){10}\\d{4})")).globalMatch(texto))
            chaves << m.captured(1).remove(u' ');
        // The logo at the issuer block's left on every sheet (7 mm + 1 mm, 7 mm + 4 mm at 50 dpi).
        const QImage pagina(torka::testing::PdfPagePicture(pdf, folha, dir.filePath(QStringLiteral("f%1").arg(folha)), 50));
        const QColor cor = pagina.pixelColor(int((7 + 10) * 50 / 25.4), int((7 + 14) * 50 / 25.4));
        EXPECT_GT(cor.red(), cor.green() + 50) << folha << ": " << cor.name().toStdString();
    }
    ASSERT_EQ(chaves.size(), 120);
    for (int i = 0; i < 120; ++i)
        EXPECT_EQ(chaves[i].right(15).toInt(), i + 1);
}
