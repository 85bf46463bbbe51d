// The DANFC-e drawn from an authorised NFC-e: the receipt's text read back from the PDF, the
// roll's size, the QR code decoded from the page's picture equal to the XML's, the refusals,
// and printing by printer name.
#include "platform/edoc_kit/KitTeste.h"
#include "platform/report/PdfTools.h"

#include "platform/edoc_kit/TspdNFe.h"
#include "platform/edoc_kit/Tx2.h"
#include "platform/edoc_kit/danfe/ImpressaoKit.h"
#include "platform/report/Report.h"
#include "platform/ui/Application.h"

#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace torka::edoc_kit;
using torka::testing::PdfPageCount;
using torka::testing::PdfPagePicture;
using torka::testing::PdfPageSize;
using torka::testing::PdfText;

namespace {

constexpr char kQrCode[] = "https://www.homologacao.nfce.fazenda.sp.gov.br/qrcode?p=35241212345678000195650010000000421123456780"
                           "|2|2|1|3A5E0F3C9B1D2E4F6A7B8C9D0E1F2A3B4C5D6E7F";

QString Cupom() { return QString::fromUtf8(torka::test::DadoKit(QStringLiteral("danfe/nfce-autorizada.xml"))); }

class Danfce : public ::testing::Test {
protected:
    void SetUp() override { torka::ui::Application::Instance(); }
    QString Exporta(const QString& xml, const QString& nome = QStringLiteral("danfce.pdf"))
    {
        const QString arquivo = dir_.filePath(nome);
        TspdNFCe nfce;
        nfce.ExportarDanfce(QStringLiteral("1"), xml, QStringLiteral("C:\\Kit\\Templates\\Danfce\\retrato.rtm"), 1, arquivo);
        return arquivo;
    }
    QTemporaryDir dir_;
};

} // namespace

TEST_F(Danfce, TheReceiptCarriesTheDivisionsOfTheNote)
{
    const QString pdf = Exporta(Cupom());
    ASSERT_EQ(PdfPageCount(pdf), 1);
    // An 80 mm roll, cut where the print ends.
    const QSizeF pagina = PdfPageSize(pdf, 1);
    EXPECT_NEAR(pagina.width(), 80 / 25.4 * 72, 1);
    EXPECT_LT(pagina.height(), 200 / 25.4 * 72);
    EXPECT_GT(pagina.height(), 100 / 25.4 * 72);
    const QString texto = PdfText(pdf, 1).simplified();
    for (const char* esperado : {
             "ACOUGUE TESTE LTDA",
             "CNPJ: 12.345.678/0001-95 IE: 111111111119",
             "RUA DAS CARNES, 100, CENTRO, SAO PAULO - SP",
             "Documento Auxiliar da Nota Fiscal de Consumidor Eletrônica",
             "PICANHA BOVINA KG",
             "1,250",
             "79,90",
             "99,88",
             "CARVAO VEGETAL 5KG",
             "QTD. TOTAL DE ITENS 2",
             "VALOR TOTAL R$ 149,88",
             "DESCONTO R$ 9,88",
             "VALOR A PAGAR R$ 140,00",
             "FORMA DE PAGAMENTO VALOR PAGO R$",
             "Dinheiro",
             "Cartão de Crédito",
             "100,00",
             "TROCO R$ 10,00",
             "Consulte pela Chave de Acesso em",
             "https://www.homologacao.nfce.fazenda.sp.gov.br/consulta",
             "3524 1212 3456 7800 0195 6500 1000 0000 4211 2345 6780",
             "CONSUMIDOR - CPF: 123.456.789-09",
             "NFC-e nº 000000042 Série 001 05/12/2024 18:20:00",
             "Protocolo de autorização: 135240000654321",
             "Data de autorização: 05/12/2024 18:20:03",
             "EMITIDA EM AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL",
             "OBRIGADO PELA PREFERENCIA",
         })
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << "\n" << texto.toStdString();
    // No additions, no contingency: their rows are left out.
    EXPECT_FALSE(texto.contains(QStringLiteral("ACRÉSCIMOS")));
    EXPECT_FALSE(texto.contains(QStringLiteral("CONTINGÊNCIA")));

    const QString png = PdfPagePicture(pdf, 1, dir_.filePath(QStringLiteral("cupom")), 300);
    if (const QString pasta = qEnvironmentVariable("TORKA_SCREENSHOTS"); !pasta.isEmpty())
        QFile::copy(png, QDir(pasta).filePath(QStringLiteral("danfce.png")));
    const QString leitor = QStandardPaths::findExecutable(QStringLiteral("ZXingReader"));
    if (leitor.isEmpty())
        GTEST_SKIP() << "ZXingReader (zxing-cpp-tools) is not installed";
    const QString lido = torka::testing::RunTool(leitor, {QStringLiteral("-format"), QStringLiteral("QRCode"), png});
    EXPECT_TRUE(lido.contains(QString::fromLatin1(kQrCode))) << lido.toStdString();
}

TEST_F(Danfce, AnUnidentifiedConsumerAndAContingencyNoteSaySo)
{
    QString xml = Cupom();
    xml.replace(QRegularExpression(QStringLiteral("<dest>.*</dest>")), QString());
    xml.replace(QStringLiteral("<tpEmis>1</tpEmis>"), QStringLiteral("<tpEmis>9</tpEmis>"));
    xml.replace(QStringLiteral("<vOutro>0.00</vOutro>"), QStringLiteral("<vOutro>5.50</vOutro>"));
    const QString texto = PdfText(Exporta(xml), 1).simplified();
    for (const char* esperado : {"CONSUMIDOR NÃO IDENTIFICADO", "EMITIDA EM CONTINGÊNCIA", "ACRÉSCIMOS R$ 5,50"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << "\n" << texto.toStdString();
}

TEST_F(Danfce, RefusalsLeaveNoFileBehind)
{
    QString semQr = Cupom();
    semQr.replace(QRegularExpression(QStringLiteral("<infNFeSupl>.*</infNFeSupl>")), QString());
    QString nfe = Cupom();
    nfe.replace(QStringLiteral("<mod>65</mod>"), QStringLiteral("<mod>55</mod>"));
    TspdNFCe nfce;
    const QString arquivo = dir_.filePath(QStringLiteral("x.pdf"));
    struct Caso {
        const char* porque;
        QString xml;
        int formato;
    } casos[] = {
        {"an NF-e of model 55", nfe, 1},
        {"no QR code group", semQr, 1},
        {"empty XML", QString(), 1},
        {"format other than PDF", Cupom(), 2},
    };
    for (const Caso& c : casos)
        EXPECT_THROW(nfce.ExportarDanfce(QStringLiteral("1"), c.xml, QString(), c.formato, arquivo), ErroKit) << c.porque;
    EXPECT_TRUE(QDir(dir_.path()).entryList(QDir::Files | QDir::NoDotAndDotDot).isEmpty());
}

TEST_F(Danfce, PrintsGoToTheNamedPrinterAndAnUnknownOneIsRefused)
{
    ImpressorasKit& impressoras = ImpressorasDoKit();
    const ImpressorasKit sistema = impressoras;
    QStringList impressos;
    impressoras.Instaladas = [] { return QStringList{QStringLiteral("Caixa 1"), QStringLiteral("Expedicao")}; };
    impressoras.Imprimir = [&](torka::report::Report& r, const QString& nome) { impressos << nome + u'=' + r.Title; };

    TspdNFCe nfce;
    TspdNFe nfe;
    nfce.ImprimirDanfce(QStringLiteral("1"), Cupom(), QString(), QStringLiteral("Caixa 1"));
    nfe.ImprimirDanfe(QStringLiteral("1"), QString::fromUtf8(torka::test::DadoKit(QStringLiteral("danfe/nfe-autorizada.xml"))),
                      QString(), QString());
    try {
        nfce.ImprimirDanfce(QStringLiteral("1"), Cupom(), QString(), QStringLiteral("Caixa 9"));
        ADD_FAILURE() << "an unknown printer was accepted";
    } catch (const ErroKit& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("\"Caixa 9\" não está instalada"))) << e.Message().toStdString();
    }
    impressoras = sistema;
    EXPECT_EQ(impressos, (QStringList{QStringLiteral("Caixa 1=DANFC-e 35241212345678000195650010000000421123456780"),
                                      QStringLiteral("=DANFE 35241212345678000195550010000012351123456797")}));
}
