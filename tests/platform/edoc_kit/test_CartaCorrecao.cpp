// The correction letter's print from its event XML: the texts read back from the PDF, the
// key's bar code decoded from the page, the print without a printer left as "<key>.pdf" in
// the private temporary folder, and the refusals.
#include "platform/edoc_kit/KitTeste.h"
#include "platform/report/PdfTools.h"

#include "platform/edoc_kit/TspdNFe.h"
#include "platform/edoc_kit/Tx2.h"
#include "platform/edoc_kit/danfe/ImpressaoKit.h"
#include "platform/report/Report.h"
#include "platform/ui/Application.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace torka::edoc_kit;
using torka::testing::PdfPageCount;
using torka::testing::PdfText;

namespace {

constexpr char kChaveCorrigida[] = "35241212345678000195550010000012351123456797";

QString Carta() { return QString::fromUtf8(torka::test::DadoKit(QStringLiteral("danfe/cce-registrada.xml"))); }

// The kit's temporary folder is one per user, under the temporary folder: each case gets
// its own, so that another program of the suite printing a letter of the same key cannot
// put its file where this one looks.
class CartaCorrecao : public ::testing::Test {
protected:
    void SetUp() override
    {
        torka::ui::Application::Instance();
        tmpdir_ = qgetenv("TMPDIR");
        qputenv("TMPDIR", QFile::encodeName(dir_.path()));
    }
    void TearDown() override { qputenv("TMPDIR", tmpdir_); }
    QTemporaryDir dir_;
    QByteArray tmpdir_;
};

} // namespace

TEST_F(CartaCorrecao, TheLetterCarriesTheNoteTheEventAndTheCorrection)
{
    const QString pdf = dir_.filePath(QStringLiteral("cce.pdf"));
    TspdNFe nfe;
    nfe.ExportarCCe(Carta(), pdf);
    ASSERT_EQ(PdfPageCount(pdf), 1);
    const QString texto = PdfText(pdf, 1).simplified();
    for (const char* esperado : {
             "CARTA DE CORREÇÃO ELETRÔNICA",
             "3524 1212 3456 7800 0195 5500 1000 0012 3511 2345 6797",
             "000.001.235",
             "12/2024",
             "12.345.678/0001-95",
             "110110",
             "Carta de Correcao",
             "06/12/2024 09:14:30",
             "135 - Evento registrado e vinculado a NF-e",
             "135240000000010",
             "06/12/2024 09:15:00",
             "EMITIDA EM AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL",
             "LEIA-SE PESO BRUTO 512,750 KG",
             "III - a data de emissao ou de saida.",
         })
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << "\n" << texto.toStdString();

    const QString png = torka::testing::PdfPagePicture(pdf, 1, dir_.filePath(QStringLiteral("cce")), 300);
    if (const QString pasta = qEnvironmentVariable("TORKA_SCREENSHOTS"); !pasta.isEmpty())
        QFile::copy(png, QDir(pasta).filePath(QStringLiteral("cce.png")));
    const QString leitor = QStandardPaths::findExecutable(QStringLiteral("ZXingReader"));
    if (leitor.isEmpty())
        GTEST_SKIP() << "ZXingReader (zxing-cpp-tools) is not installed";
    EXPECT_TRUE(torka::testing::RunTool(leitor, {QStringLiteral("-format"), QStringLiteral("Code128"), png})
                    .contains(QString::fromLatin1(kChaveCorrigida)));
}

TEST_F(CartaCorrecao, WithoutAPrinterThePrintIsLeftInThePrivateTemporaryFolder)
{
    const QString pasta = PastaTemporariaKit();
    ASSERT_FALSE(pasta.isEmpty());
    EXPECT_EQ(QFileInfo(pasta).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteOther), 0);
    const QString arquivo = pasta + QString::fromLatin1(kChaveCorrigida) + QStringLiteral(".pdf");
    QFile::remove(arquivo);
    TspdNFe nfe;
    nfe.ImprimirCCe(Carta(), QString());
    ASSERT_TRUE(QFile::exists(arquivo));
    EXPECT_TRUE(PdfText(arquivo, 1).contains(QStringLiteral("LEIA-SE PESO BRUTO")));
    QFile::remove(arquivo);

    // A printer named goes to that printer, an unknown one is refused and leaves nothing.
    ImpressorasKit& impressoras = ImpressorasDoKit();
    const ImpressorasKit sistema = impressoras;
    QStringList impressos;
    impressoras.Instaladas = [] { return QStringList{QStringLiteral("Fiscal")}; };
    impressoras.Imprimir = [&](torka::report::Report& r, const QString& nome) { impressos << nome + u'=' + r.Title; };
    nfe.ImprimirCCe(Carta(), QStringLiteral("Fiscal"));
    EXPECT_THROW(nfe.ImprimirCCe(Carta(), QStringLiteral("Outra")), ErroKit);
    impressoras = sistema;
    EXPECT_EQ(impressos, QStringList{QStringLiteral("Fiscal=CC-e ") + QString::fromLatin1(kChaveCorrigida)});
    EXPECT_FALSE(QFile::exists(arquivo));
}

TEST_F(CartaCorrecao, WhatIsNotALetterIsRefused)
{
    QString cancelamento = Carta();
    cancelamento.replace(QStringLiteral("<tpEvento>110110</tpEvento>"), QStringLiteral("<tpEvento>110111</tpEvento>"));
    QString semRegistro = Carta();
    semRegistro.replace(QRegularExpression(QStringLiteral("<retEvento.*</retEvento>")), QString());
    TspdNFe nfe;
    const QString arquivo = dir_.filePath(QStringLiteral("x.pdf"));
    for (const QString& xml : {cancelamento, QStringLiteral("<nfeProc/>"), QString()})
        EXPECT_THROW(nfe.ExportarCCe(xml, arquivo), ErroKit);
    EXPECT_FALSE(QFile::exists(arquivo));
    // A letter not yet registered prints, and says so.
    nfe.ExportarCCe(semRegistro, arquivo);
    EXPECT_TRUE(PdfText(arquivo, 1).contains(QStringLiteral("EVENTO NÃO REGISTRADO")));
}
