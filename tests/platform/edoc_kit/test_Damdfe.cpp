// The DAMDFE drawn from an authorised MDF-e: the form's text read back from the PDF, the
// key's Code 128C and the QR code decoded from the page, the refusals.
#include "platform/edoc_kit/KitTeste.h"
#include "platform/report/PdfTools.h"

#include "platform/edoc_kit/TspdCTe.h"
#include "platform/edoc_kit/Tx2.h"
#include "platform/ui/Application.h"

#include <QDir>
#include <QFile>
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
