// The DANFE drawn from an authorised NF-e: the PDF's text read back, the key's Code 128C
// decoded from the page's picture, the model file's choice of layout, and the refusals.
#include "platform/edoc_kit/KitTeste.h"
#include "platform/report/PdfTools.h"

#include "platform/edoc_kit/TspdNFe.h"
#include "platform/edoc_kit/Tx2.h"
#include "platform/edoc_kit/danfe/Code128.h"
#include "platform/ui/Application.h"

#include <QDir>
#include <QImage>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <set>
#include <thread>

#include <gtest/gtest.h>

using namespace torka::edoc_kit;
using torka::testing::PdfPageCount;
using torka::testing::PdfPagePicture;
using torka::testing::PdfPageSize;
using torka::testing::PdfText;

namespace {

constexpr char kChave[] = "35241212345678000195550010000012351123456797";

QString NotaAutorizada() { return QString::fromUtf8(torka::test::DadoKit(QStringLiteral("danfe/nfe-autorizada.xml"))); }

// Reads a Code 128 set C symbol back from one row of pixels between x0 and x1: the runs of
// black and white measured in modules (the row's span from first to last bar is 11 modules a
// symbol plus the stop's 2), each group of six matched against the patterns, the start and
// the mod-103 check verified. Empty when the row holds no valid symbol.
QString LeCode128C(const QImage& imagem, int y, int x0, int x1)
{
    const auto preto = [&](int x) { return qGray(imagem.pixel(x, y)) < 128; };
    int a = x0, b = x1;
    while (a < b && !preto(a))
        ++a;
    while (b > a && !preto(b))
        --b;
    std::vector<int> corridas;
    for (int x = a; x <= b;) {
        const bool cor = preto(x);
        int n = 0;
        while (x <= b && preto(x) == cor)
            ++n, ++x;
        corridas.push_back(n);
    }
    if (corridas.size() < 13 || (corridas.size() - 7) % 6 != 0)
        return {};
    const size_t simbolos = (corridas.size() - 7) / 6 + 1;
    const double modulo = double(b - a + 1) / double(11 * simbolos + 2);
    std::vector<int> valores;
    for (size_t s = 0; s < simbolos; ++s) {
        QByteArray padrao;
        for (size_t k = s * 6; k < std::min(corridas.size(), s * 6 + (s + 1 == simbolos ? 7 : 6)); ++k)
            padrao += char('0' + std::lround(corridas[k] / modulo));
        const auto& tabela = PadroesCode128();
        const auto achado = std::find_if(tabela.begin(), tabela.end(), [&](const char* p) { return padrao == p; });
        if (achado == tabela.end())
            return {};
        valores.push_back(int(achado - tabela.begin()));
    }
    if (valores.size() < 3 || valores.front() != 105 || valores.back() != 106)
        return {};
    int soma = 105;
    QString digitos;
    for (size_t i = 1; i + 2 < valores.size(); ++i) {
        soma += valores[i] * int(i);
        digitos += QString::number(valores[i]).rightJustified(2, u'0');
    }
    return soma % 103 == valores[valores.size() - 2] ? digitos : QString();
}

// The authorised note with its first product repeated until it has `itens` of them, each
// with its own code and description.
QString NotaComItens(int itens)
{
    QString xml = NotaAutorizada();
    const QRegularExpressionMatch det = QRegularExpression(QStringLiteral("<det nItem=\"1\">.*?</det>")).match(xml);
    const qsizetype fim = xml.indexOf(QStringLiteral("<total>"));
    QString todos;
    for (int i = 1; i <= itens; ++i)
        todos += QString(det.captured(0))
                     .replace(QStringLiteral("nItem=\"1\""), QStringLiteral("nItem=\"%1\"").arg(i))
                     .replace(QStringLiteral("OLEO DIESEL S10"), QStringLiteral("PRODUTO %1").arg(i, 3, 10, QChar(u'0')));
    return xml.left(det.capturedStart()) + todos + xml.mid(fim);
}

class Danfe : public ::testing::Test {
protected:
    void SetUp() override { torka::ui::Application::Instance(); }
    QString Exporta(const QString& modelo, const QString& nome = QStringLiteral("danfe.pdf"))
    {
        const QString arquivo = dir_.filePath(nome);
        TspdNFe nfe;
        nfe.ExportarDanfe(QStringLiteral("1"), NotaAutorizada(), modelo, 1, arquivo, false);
        return arquivo;
    }
    QTemporaryDir dir_;
};

} // namespace

TEST(Code128, PatternsAreTheElevenModuleSymbolsOfTheStandard)
{
    const auto& tabela = PadroesCode128();
    std::set<std::string> vistos;
    for (size_t v = 0; v < tabela.size(); ++v) {
        const std::string p = tabela[v];
        int soma = 0, barras = 0;
        for (size_t k = 0; k < p.size(); ++k) {
            soma += p[k] - '0';
            if (k % 2 == 0)
                barras += p[k] - '0';
        }
        EXPECT_EQ(soma, v == 106 ? 13 : 11) << v;
        EXPECT_EQ(barras % 2, 0) << "bars of a symbol take an even number of modules: " << v;
        EXPECT_TRUE(vistos.insert(p).second) << v;
    }
    EXPECT_STREQ(tabela[105], "211232");  // start C
}

TEST(Code128, RefusesWhatSetCCannotCarry)
{
    for (const char* texto : {"", "123", "12a4", "１２"})
        EXPECT_THROW(Code128C(QString::fromUtf8(texto)), ErroKit) << texto;
    const QImage img = Code128C(QString::fromLatin1(kChave));
    EXPECT_EQ(img.width(), 11 * (22 + 3) + 2);
    EXPECT_EQ(LeCode128C(img, 0, 0, img.width() - 1), QString::fromLatin1(kChave));
}

TEST_F(Danfe, PortraitCarriesTheNoteBlockByBlock)
{
    const QString pdf = Exporta(QStringLiteral("C:\\Kit\\Templates\\Danfe\\retrato.rtm"));
    ASSERT_EQ(PdfPageCount(pdf), 1);
    const QSizeF pagina = PdfPageSize(pdf, 1);
    EXPECT_LT(pagina.width(), pagina.height());
    const QString texto = PdfText(pdf, 1).simplified();
    for (const char* esperado : {
             "RECEBEMOS DE FRIGORIFICO TESTE LTDA OS PRODUTOS",
             "Nº 000.001.235",
             "SÉRIE 1",
             "DANFE",
             "3524 1212 3456 7800 0195 5500 1000 0012 3511 2345 6797",
             "VENDA DE MERCADORIA",
             "135240000123456 - 05/12/2024 10:31:05",
             "12.345.678/0001-95",
             "111111111119",
             "NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL",
             "98.765.432/0001-98",
             "05/12/2024",
             "AV. DOS CLIENTES & CIA, 200",
             "20010-000",
             "RIO DE JANEIRO",
             "TRANSPORTES RAPIDOS LTDA",
             "0-Por conta do Emit",
             "ABC1D23",
             "33.444.555/0001-66",
             "510,250",
             "OLEO DIESEL S10",
             "COURO BOVINO",
             "27101921",
             "500,0000",
             "1,0000",
             "1.000,00",
             "180,00",
             "PEDIDO 778",
             "SEM VALOR FISCAL",
         })
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << "\n" << texto.toStdString();

    // The page's picture, kept for a look when TORKA_SCREENSHOTS names a folder.
    const QString png = PdfPagePicture(pdf, 1, dir_.filePath(QStringLiteral("pagina")), 300);
    const QImage imagem(png);
    ASSERT_FALSE(imagem.isNull());
    if (const QString pasta = qEnvironmentVariable("TORKA_SCREENSHOTS"); !pasta.isEmpty())
        imagem.scaledToWidth(1000, Qt::SmoothTransformation).save(QDir(pasta).filePath(QStringLiteral("danfe-retrato.png")));

    // The key's bar code, read back from the page where the layout puts it (the key block's
    // top, 7 mm margin + 20 mm, 14 mm high; 300 dpi).
    const auto px = [](double mm) { return int(mm * 300 / 25.4); };
    QString lido;
    for (int y = px(7 + 22); y < px(7 + 33) && lido.isEmpty(); ++y)
        lido = LeCode128C(imagem, y, px(7 + 111), px(7 + 195));
    EXPECT_EQ(lido, QString::fromLatin1(kChave));
}

TEST_F(Danfe, TheModelFileNamePicksTheLayout)
{
    struct Caso {
        const char* modelo;
        bool paisagem;
    } casos[] = {{"", false}, {"Danfe\\retrato.rtm", false}, {"/kit/Danfe/PAISAGEM.rtm", true},
                 {"C:\\Empresa\\meu-modelo.rtm", false}};
    int n = 0;
    for (const Caso& c : casos) {
        const QString pdf = Exporta(QString::fromUtf8(c.modelo), QStringLiteral("m%1.pdf").arg(n++));
        const QSizeF pagina = PdfPageSize(pdf, 1);
        EXPECT_EQ(pagina.width() > pagina.height(), c.paisagem) << c.modelo;
        EXPECT_TRUE(PdfText(pdf, 1).contains(QStringLiteral("COURO BOVINO"))) << c.modelo;
    }
}

TEST_F(Danfe, RefusalsLeaveNoFileBehind)
{
    TspdNFe nfe;
    const QString arquivo = dir_.filePath(QStringLiteral("x.pdf"));
    struct Caso {
        const char* porque;
        QString xml;
        int formato;
        QString destino;
    } casos[] = {
        {"not an NF-e", QStringLiteral("<retConsStatServ/>"), 1, arquivo},
        {"not XML", QStringLiteral("nada"), 1, arquivo},
        {"empty XML (a note without stored XML)", QString(), 1, arquivo},
        {"format other than PDF", NotaAutorizada(), 2, arquivo},
        {"no target", NotaAutorizada(), 1, QString()},
        {"target folder missing", NotaAutorizada(), 1, dir_.filePath(QStringLiteral("falta/x.pdf"))},
    };
    for (const Caso& c : casos)
        EXPECT_THROW(nfe.ExportarDanfe(QStringLiteral("1"), c.xml, QString(), c.formato, c.destino, false), ErroKit)
            << c.porque;
    EXPECT_TRUE(QDir(dir_.path()).entryList(QDir::Files | QDir::NoDotAndDotDot).isEmpty());
}

TEST_F(Danfe, ALogoThatCannotBeReadIsLeftOut)
{
    TspdNFe nfe;
    nfe.DanfeSettings.LogotipoEmitente = dir_.filePath(QStringLiteral("sem-logo.bmp"));
    const QString arquivo = dir_.filePath(QStringLiteral("d.pdf"));
    nfe.ExportarDanfe(QStringLiteral("1"), NotaAutorizada(), QString(), 1, arquivo, false);
    EXPECT_TRUE(PdfText(arquivo, 1).contains(QStringLiteral("FRIGORIFICO TESTE LTDA")));

    QImage logo(40, 40, QImage::Format_RGB32);
    logo.fill(Qt::darkRed);
    ASSERT_TRUE(logo.save(dir_.filePath(QStringLiteral("logo.png"))));
    nfe.DanfeSettings.LogotipoEmitente = dir_.filePath(QStringLiteral("logo.png"));
    nfe.ExportarDanfe(QStringLiteral("1"), NotaAutorizada(), QString(), 1, arquivo, false);
    const QImage pagina(PdfPagePicture(arquivo, 1, dir_.filePath(QStringLiteral("logo-pagina")), 50));
    // The logo sits at the issuer block's left (7 mm + 2 mm, 7 mm + 26 mm at 50 dpi).
    const QColor cor = pagina.pixelColor(int((7 + 6) * 50 / 25.4), int((7 + 30) * 50 / 25.4));
    EXPECT_GT(cor.red(), cor.green() + 50) << cor.name().toStdString();
}

TEST_F(Danfe, TwoExportsOfOneNoteAtOnceLeaveOneWholeFile)
{
    const QString arquivo = dir_.filePath(QStringLiteral("mesmo.pdf"));
    const QString xml = NotaAutorizada();
    const auto exporta = [&] {
        TspdNFe nfe;
        nfe.ExportarDanfe(QStringLiteral("1"), xml, QString(), 1, arquivo, false);
    };
    std::thread a(exporta), b(exporta);
    a.join();
    b.join();
    EXPECT_EQ(PdfPageCount(arquivo), 1);
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{QStringLiteral("mesmo.pdf")});
}

TEST_F(Danfe, ALongNoteRepeatsItsHeaderOnEverySheetAndNumbersThem)
{
    const QString pdf = dir_.filePath(QStringLiteral("longa.pdf"));
    TspdNFe nfe;
    nfe.ExportarDanfe(QStringLiteral("1"), NotaComItens(75), QString(), 1, pdf, false);
    ASSERT_EQ(PdfPageCount(pdf), 3);
    QStringList produtos;
    for (int folha = 1; folha <= 3; ++folha) {
        const QString texto = PdfText(pdf, folha).simplified();
        for (const QString& esperado : {QStringLiteral("FOLHA %1/3").arg(folha),
                                        QStringLiteral("3524 1212 3456 7800 0195 5500 1000 0012 3511 2345 6797"),
                                        QStringLiteral("135240000123456 - 05/12/2024 10:31:05"),
                                        QStringLiteral("FRIGORIFICO TESTE LTDA"), QStringLiteral("VENDA DE MERCADORIA"),
                                        QStringLiteral("NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO"),
                                        QStringLiteral("Nº 000.001.235"), QStringLiteral("DESCRIÇÃO DO PRODUTO")})
            EXPECT_TRUE(texto.contains(esperado)) << folha << ": " << esperado.toStdString();
        EXPECT_EQ(texto.count(QStringLiteral("FOLHA ")), 1) << folha;
        for (const auto& m : QRegularExpression(QStringLiteral("PRODUTO (\\d{3})")).globalMatch(texto))
            produtos << m.captured(1);
        // The additional data closes the note, on its last sheet only.
        EXPECT_EQ(texto.contains(QStringLiteral("PEDIDO 778")), folha == 3) << folha;
    }
    // Every product once, in order, across the sheets.
    ASSERT_EQ(produtos.size(), 75);
    for (int i = 0; i < 75; ++i)
        EXPECT_EQ(produtos[i].toInt(), i + 1);

    // The key's bar code on the second sheet, where the first puts it.
    const QString png = PdfPagePicture(pdf, 2, dir_.filePath(QStringLiteral("folha2")), 300);
    const QImage imagem(png);
    ASSERT_FALSE(imagem.isNull());
    const auto px = [](double mm) { return int(mm * 300 / 25.4); };
    QString lido;
    for (int y = px(7 + 22); y < px(7 + 33) && lido.isEmpty(); ++y)
        lido = LeCode128C(imagem, y, px(7 + 111), px(7 + 195));
    EXPECT_EQ(lido, QString::fromLatin1(kChave));
    if (const QString leitor = QStandardPaths::findExecutable(QStringLiteral("ZXingReader")); !leitor.isEmpty())
        EXPECT_TRUE(torka::testing::RunTool(leitor, {QStringLiteral("-format"), QStringLiteral("Code128"), png})
                        .contains(QString::fromLatin1(kChave)));
}

// The landscape sheet holds the identification, the items and the additional data of a short
// note on one sheet (its blocks drawn lower than the portrait's); a long one goes on over
// numbered sheets with the additional data on the last.
TEST_F(Danfe, ALandscapeNoteOfAFewItemsIsOneSheet)
{
    const struct {
        int itens;
        int folhas;
    } casos[] = {{2, 1}, {10, 1}, {40, 3}};
    for (const auto& c : casos) {
        const QString pdf = dir_.filePath(QStringLiteral("paisagem-%1.pdf").arg(c.itens));
        TspdNFe nfe;
        nfe.ExportarDanfe(QStringLiteral("1"), NotaComItens(c.itens), QStringLiteral("/kit/Danfe/PAISAGEM.rtm"), 1, pdf, false);
        ASSERT_EQ(PdfPageCount(pdf), c.folhas) << c.itens;
        const QSizeF pagina = PdfPageSize(pdf, 1);
        EXPECT_GT(pagina.width(), pagina.height());
        int produtos = 0;
        for (int folha = 1; folha <= c.folhas; ++folha) {
            const QString texto = PdfText(pdf, folha).simplified();
            EXPECT_TRUE(texto.contains(QStringLiteral("FOLHA %1/%2").arg(folha).arg(c.folhas))) << c.itens;
            EXPECT_TRUE(texto.contains(QStringLiteral("FRIGORIFICO TESTE LTDA"))) << c.itens;
            EXPECT_EQ(texto.contains(QStringLiteral("PEDIDO 778")), folha == c.folhas) << c.itens << " " << folha;
            produtos += static_cast<int>(texto.count(QRegularExpression(QStringLiteral("PRODUTO \\d{3}"))));
        }
        EXPECT_EQ(produtos, c.itens);
    }
}
