// The DACTE drawn from an authorised CT-e: the form's text read back from the PDF, the key's
// Code 128C and the QR code decoded from the page, the refusals.
#include "platform/edoc_kit/KitTeste.h"
#include "platform/report/PdfTools.h"

#include "platform/edoc_kit/TspdCTe.h"
#include "platform/edoc_kit/Tx2.h"
#include "platform/edoc_kit/danfe/ImpressaoKit.h"
#include "platform/ui/Application.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace torka::edoc_kit;
using torka::testing::PdfPageCount;
using torka::testing::PdfText;

namespace {

constexpr char kChaveCte[] = "35241212345678000195570010000000771000000770";
constexpr char kQrCte[] = "https://homologacao.nfe.fazenda.sp.gov.br/CTeConsulta/qrCode?chCTe=35241212345678000195570010000000771000000770&tpAmb=2";

// The kit's CT-e fixture authorised: with its supplementary group and the protocol.
QString CteAutorizado()
{
    QString cte = QString::fromUtf8(torka::test::DadoKit(QStringLiteral("cte.xml")));
    cte.replace(QStringLiteral("</infCte>"), QStringLiteral("</infCte><infCTeSupl><qrCodCTe><![CDATA[%1]]></qrCodCTe></infCTeSupl>")
                                                 .arg(QString::fromLatin1(kQrCte)));
    return QStringLiteral("<cteProc xmlns=\"http://www.portalfiscal.inf.br/cte\" versao=\"4.00\">") + cte
           + QStringLiteral("<protCTe versao=\"4.00\"><infProt><tpAmb>2</tpAmb><chCTe>%1</chCTe>"
                            "<dhRecbto>2024-12-05T10:31:10-03:00</dhRecbto><nProt>135240000777777</nProt><cStat>100</cStat>"
                            "<xMotivo>Autorizado o uso do CT-e</xMotivo></infProt></protCTe></cteProc>")
                 .arg(QString::fromLatin1(kChaveCte));
}

class Dacte : public ::testing::Test {
protected:
    void SetUp() override { torka::ui::Application::Instance(); }
    QTemporaryDir dir_;
};

} // namespace

TEST_F(Dacte, TheFormCarriesTheServiceBlockByBlock)
{
    const QString pdf = dir_.filePath(QStringLiteral("dacte.pdf"));
    TspdCTe cte;
    cte.ExportarDACTEParaPDF(CteAutorizado(), QString(), pdf);
    ASSERT_EQ(PdfPageCount(pdf), 1);
    const QString texto = PdfText(pdf, 1).simplified();
    for (const char* esperado : {
             "DACTE", "FRIGORIFICO TESTE LTDA", "RODOVIÁRIO", "NORMAL",
             "3524 1212 3456 7800 0195 5700 1000 0000 7710 0000 0770",
             "135240000777777 - 05/12/2024 10:31:10", "5353 - PRESTACAO DE SERVICO DE TRANSPORTE",
             "SAO PAULO - SP", "CAMPINAS - SP", "MERCADO CLIENTE LTDA", "98.765.432/0001-98",
             "CARNE BOVINA", "10.000,00", "PESO BRUTO: 1.000,0000", "FRETE PESO: 300,00", "PEDAGIO: 50,00", "350,00",
             "42,00", "12,00", "NF-e 3524 1212 3456 7800 0195 5500 1000 0012 3411 2345 6781",
             "CARGA REFRIGERADA", "PLACA: ABC1D23", "12345678",
             "EMITIDO EM AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL",
         })
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << "\n" << texto.toStdString();
    // The taker is the sender (toma3 0).
    EXPECT_EQ(texto.count(QStringLiteral("RUA DAS CARNES")), 3) << "issuer, sender and taker";

    const QString png = torka::testing::PdfPagePicture(pdf, 1, dir_.filePath(QStringLiteral("dacte")), 300);
    if (const QString pasta = qEnvironmentVariable("TORKA_SCREENSHOTS"); !pasta.isEmpty())
        QFile::copy(png, QDir(pasta).filePath(QStringLiteral("dacte.png")));
    const QString leitor = QStandardPaths::findExecutable(QStringLiteral("ZXingReader"));
    if (leitor.isEmpty())
        GTEST_SKIP() << "ZXingReader (zxing-cpp-tools) is not installed";
    const QString lido = torka::testing::RunTool(leitor, {QStringLiteral("-fast"), png});
    EXPECT_TRUE(lido.contains(QString::fromLatin1(kQrCte))) << lido.toStdString();
    EXPECT_TRUE(torka::testing::RunTool(leitor, {QStringLiteral("-format"), QStringLiteral("Code128"), png})
                    .contains(QString::fromLatin1(kChaveCte)));
}

TEST_F(Dacte, RefusalsLeaveNoFileBehindAndPrintsGoByName)
{
    TspdCTe cte;
    const QString arquivo = dir_.filePath(QStringLiteral("x.pdf"));
    for (const QString& xml : {QStringLiteral("<nfeProc/>"), QString(), QStringLiteral("nada")})
        EXPECT_THROW(cte.ExportarDACTEParaPDF(xml, QString(), arquivo), ErroKit);
    EXPECT_TRUE(QDir(dir_.path()).entryList(QDir::Files | QDir::NoDotAndDotDot).isEmpty());

    ImpressorasKit& impressoras = ImpressorasDoKit();
    const ImpressorasKit sistema = impressoras;
    QStringList impressos;
    impressoras.Instaladas = [] { return QStringList{QStringLiteral("Expedicao")}; };
    impressoras.Imprimir = [&](torka::report::Report&, const QString& nome) { impressos << nome; };
    cte.ImprimirDACTE(CteAutorizado(), QString(), QStringLiteral("Expedicao"));
    EXPECT_THROW(cte.ImprimirDACTE(CteAutorizado(), QString(), QStringLiteral("Nenhuma")), ErroKit);
    impressoras = sistema;
    EXPECT_EQ(impressos, QStringList{QStringLiteral("Expedicao")});
}

TEST_F(Dacte, ALongCteFlowsOverSheetsWithTheHeaderOnEach)
{
    // 120 documents carried: 26 lines under the first sheet's service, 64 a continuation sheet.
    QString documentos;
    for (int i = 1; i <= 120; ++i)
        documentos += QStringLiteral("<infOutros><tpDoc>99</tpDoc><descOutros>ROMANEIO</descOutros><nDoc>%1</nDoc></infOutros>")
                          .arg(i, 3, 10, QLatin1Char('0'));
    QString xml = CteAutorizado();
    xml.replace(QRegularExpression(QStringLiteral("<infDoc>.*</infDoc>")), QStringLiteral("<infDoc>%1</infDoc>").arg(documentos));
    const QString pdf = dir_.filePath(QStringLiteral("longo.pdf"));
    TspdCTe cte;
    cte.ExportarDACTEParaPDF(xml, QString(), pdf);
    ASSERT_EQ(PdfPageCount(pdf), 3);
    QStringList lidos;
    for (int folha = 1; folha <= 3; ++folha) {
        const QString texto = PdfText(pdf, folha).simplified();
        for (const QString& esperado : {QStringLiteral("%1/3").arg(folha), QStringLiteral("FRIGORIFICO TESTE LTDA"),
                                        QStringLiteral("3524 1212 3456 7800 0195 5700 1000 0000 7710 0000 0770"),
                                        QStringLiteral("135240000777777 - 05/12/2024 10:31:10"),
                                        QStringLiteral("DOCUMENTOS ORIGINÁRIOS")})
            EXPECT_TRUE(texto.contains(esperado)) << folha << ": " << esperado.toStdString();
        EXPECT_EQ(texto.contains(QStringLiteral("MERCADO CLIENTE LTDA")), folha == 1) << folha << ": the service on the first";
        EXPECT_EQ(texto.contains(QStringLiteral("CARGA REFRIGERADA")), folha == 3) << folha << ": the observations on the last";
        for (const auto& m : QRegularExpression(QStringLiteral("ROMANEIO (\\d{3})")).globalMatch(texto))
            lidos << m.captured(1);
    }
    ASSERT_EQ(lidos.size(), 120);
    for (int i = 0; i < 120; ++i)
        EXPECT_EQ(lidos[i].toInt(), i + 1);
    // The key's bar code on a continuation sheet, where the first puts it.
    if (const QString leitor = QStandardPaths::findExecutable(QStringLiteral("ZXingReader")); !leitor.isEmpty())
        EXPECT_TRUE(torka::testing::RunTool(leitor, {QStringLiteral("-format"), QStringLiteral("Code128"),
                                                     torka::testing::PdfPagePicture(pdf, 2, dir_.filePath(QStringLiteral("f2")), 300)})
                        .contains(QString::fromLatin1(kChaveCte)));
}
