// The prints' pages as pictures against checked-in references, so a layout that moves, loses
// or grows a block is caught: each page drawn offscreen as the preview draws it (the PDF's
// pages are the same prepared pages) at a low resolution in gray, and compared pixel by pixel
// after a 3x3 blur, a few pixels of different anti-aliasing allowed.
//
// The texts are laid out and drawn in Arial, which fontconfig gives as Liberation Sans
// (fonts-liberation2, installed with the build's packages); on a machine that gives another
// font the comparison means nothing and is skipped. With TORKA_GRAVA_DOURADOS set the
// references are written anew from the pages drawn (after a layout change, look at them first).
#include "platform/edoc_kit/KitTeste.h"

#include "platform/edoc_kit/danfe/Dacte.h"
#include "platform/edoc_kit/danfe/Damdfe.h"
#include "platform/edoc_kit/danfe/Danfce.h"
#include "platform/edoc_kit/danfe/Danfe.h"
#include "platform/report/Report.h"
#include "platform/ui/Application.h"

#include <QDir>
#include <QFontInfo>
#include <QImage>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>

using namespace torka::edoc_kit;

namespace {

// The page as the reference keeps it: gray, at dpi.
QImage Pagina(DanfeMontado montado, int dpi)
{
    const torka::report::PreparedReport paginas = montado.relatorio->Prepare();
    return paginas.PageImage(0, dpi).convertToFormat(QImage::Format_Grayscale8);
}

// Each pixel the mean of its 3x3 neighbourhood (the border's pixels of what there is).
std::vector<int> Borrada(const QImage& img)
{
    const int w = img.width(), h = img.height();
    std::vector<int> out(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int soma = 0, n = 0;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    if (x + dx >= 0 && x + dx < w && y + dy >= 0 && y + dy < h) {
                        soma += img.constScanLine(y + dy)[x + dx];
                        ++n;
                    }
            out[static_cast<size_t>(y) * w + x] = soma / n;
        }
    return out;
}

// The pixels that differ by more than a quarter of the gray scale after the blur.
int PixelsDiferentes(const QImage& a, const QImage& b, QImage* diferenca)
{
    const std::vector<int> pa = Borrada(a), pb = Borrada(b);
    if (diferenca) {
        *diferenca = QImage(a.size(), QImage::Format_Grayscale8);
        diferenca->fill(255);
    }
    int n = 0;
    for (size_t i = 0; i < pa.size(); ++i)
        if (std::abs(pa[i] - pb[i]) > 64) {
            ++n;
            if (diferenca)
                diferenca->scanLine(static_cast<int>(i) / a.width())[static_cast<int>(i) % a.width()] = 0;
        }
    return n;
}

// A fifth of a percent of the page: the edges of another anti-aliasing, where a whole block
// drawn a pixel (0.6 mm) off differs on five times as many.
int Tolerancia(const QImage& img) { return img.width() * img.height() / 500; }

struct Caso {
    const char* referencia;  // below dados/referencias/
    int dpi;
    std::function<DanfeMontado()> monta;
};

class ImagensReferencia : public ::testing::Test {
protected:
    void SetUp() override
    {
        torka::ui::Application::Instance();
        const QString fonte = QFontInfo(QFont(QStringLiteral("Arial"))).family();
        if (fonte != u"Liberation Sans")
            GTEST_SKIP() << "Arial is drawn as " << fonte.toStdString() << ", not Liberation Sans (fonts-liberation2)";
    }
};

} // namespace

TEST_F(ImagensReferencia, EachPrintsPageMatchesItsReference)
{
    using torka::test::DadoKit;
    const Caso casos[] = {
        {"danfe-retrato.png", 40,
         [] { return MontaDanfe(LeDadosDanfe(DadoKit(QStringLiteral("danfe/nfe-autorizada.xml"))), OrientacaoDanfe::Retrato, {}); }},
        {"danfce.png", 60, [] { return MontaDanfce(LeDadosDanfce(DadoKit(QStringLiteral("danfe/nfce-autorizada.xml"))), {}); }},
        {"dacte.png", 40, [] { return MontaDacte(LeDadosDacte(DadoKit(QStringLiteral("cte.xml"))), {}); }},
        {"damdfe.png", 40, [] { return MontaDamdfe(LeDadosDamdfe(DadoKit(QStringLiteral("mdfe.xml"))), {}); }},
    };
    for (const Caso& c : casos) {
        const QString nome = QString::fromLatin1(c.referencia);
        const QString caminho = torka::test::sourcePath(QStringLiteral("tests/platform/edoc_kit/dados/referencias/") + nome);
        const QImage atual = Pagina(c.monta(), c.dpi);
        if (qEnvironmentVariableIsSet("TORKA_GRAVA_DOURADOS"))
            ASSERT_TRUE(atual.save(caminho, "PNG", 9)) << caminho.toStdString();
        const QImage referencia = QImage(caminho).convertToFormat(QImage::Format_Grayscale8);
        ASSERT_FALSE(referencia.isNull()) << caminho.toStdString();
        ASSERT_EQ(atual.size(), referencia.size()) << c.referencia;
        QImage diferenca;
        const int n = PixelsDiferentes(atual, referencia, &diferenca);
        const int tolerancia = Tolerancia(atual);
        if (n > tolerancia) {
            const QDir pasta(QDir::tempPath());
            atual.save(pasta.filePath(QStringLiteral("torka-atual-") + nome));
            diferenca.save(pasta.filePath(QStringLiteral("torka-diferenca-") + nome));
        }
        EXPECT_LE(n, tolerancia) << c.referencia << ": " << n << " pixels differ; the page drawn and the differences are in "
                                 << QDir::tempPath().toStdString() << " as torka-atual-" << c.referencia << " and torka-diferenca-"
                                 << c.referencia;
    }
}

TEST_F(ImagensReferencia, ABlockMovedByAPixelIsCaught)
{
    const QImage pagina =
        Pagina(MontaDanfe(LeDadosDanfe(torka::test::DadoKit(QStringLiteral("danfe/nfe-autorizada.xml"))), OrientacaoDanfe::Retrato, {}), 40);
    EXPECT_EQ(PixelsDiferentes(pagina, pagina, nullptr), 0);
    // The recipient's block (74 to 100 mm from the paper's top) drawn a pixel lower.
    QImage movida = pagina.copy();
    const auto px = [](double mm) { return int(mm * 40 / 25.4); };
    for (int y = px(100); y >= px(74); --y)
        std::memcpy(movida.scanLine(y + 1), pagina.constScanLine(y), static_cast<size_t>(pagina.width()));
    EXPECT_GT(PixelsDiferentes(pagina, movida, nullptr), Tolerancia(pagina));
}
