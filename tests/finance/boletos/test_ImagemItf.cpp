// The interleaved 2 of 5 picture read back by independent tools: zxing-cpp's reader
// decodes it, and zint draws the same modules for the same digits.
#include "BoletoTeste.h"

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

using namespace torka;
using namespace torka::boletos;

namespace {

// One row of the picture as modules: "1" black, "0" white.
QString modulos(const QImage& img)
{
    QString s;
    for (int x = 0; x < img.width(); ++x)
        s.append(qGray(img.pixel(x, 0)) < 128 ? u'1' : u'0');
    return s;
}

QString executa(const QString& programa, const QStringList& argumentos)
{
    QProcess p;
    p.start(programa, argumentos);
    if (!p.waitForFinished(20000))
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

const QString CodigoExemplo = QStringLiteral("23798100100000123450000000000000000000000000");

TEST(ImagemItf, SizeAndShape)
{
    TgbCobCodBar cb;
    cb.Codigo = CodigoExemplo;
    const QImage img = cb.Imagem();
    EXPECT_EQ(img.width(), 405);
    EXPECT_EQ(img.height(), 50);
    const QString m = modulos(img);
    EXPECT_TRUE(m.startsWith(QStringLiteral("1010")));   // start: four narrow elements
    EXPECT_TRUE(m.endsWith(QStringLiteral("11101")));    // stop: wide bar, narrow space, narrow bar
    for (int y = 1; y < img.height(); ++y)
        ASSERT_EQ(img.pixel(100, y), img.pixel(100, 0));

    cb.Codigo = QString();
    EXPECT_EQ(cb.Imagem().width(), 9);  // start and stop only
    cb.Codigo = QStringLiteral("123");
    TgbCobCodBar par;
    par.Codigo = QStringLiteral("0123");
    EXPECT_EQ(modulos(cb.Imagem()), modulos(par.Imagem()));  // an odd count gets a leading 0
    cb.Codigo = QStringLiteral("12A4");
    EXPECT_GT(cb.Imagem().width(), 0);  // the word "Erro" on a visible image
}

TEST(ImagemItf, ZintDrawsTheSameModules)
{
    const QString zint = QStandardPaths::findExecutable(QStringLiteral("zint"));
    if (zint.isEmpty())
        GTEST_SKIP() << "zint is not installed";
    TgbCobCodBar cb;
    cb.Codigo = CodigoExemplo;
    const QString saida = executa(zint, {QStringLiteral("-b"), QStringLiteral("3"), QStringLiteral("--dump"),
                                         QStringLiteral("-d"), CodigoExemplo});
    QString bits;
    for (const QString& hexa : saida.split(u'\n').value(0).split(u' ', Qt::SkipEmptyParts))
        for (QChar h : hexa)
            bits += QString::number(QString(h).toInt(nullptr, 16), 2).rightJustified(4, u'0');
    const QString nossos = modulos(cb.Imagem());
    ASSERT_GE(bits.size(), nossos.size());
    EXPECT_EQ(bits.left(nossos.size()), nossos);
}

TEST(ImagemItf, ZxingReadsTheFortyFourDigits)
{
    const QString leitor = QStandardPaths::findExecutable(QStringLiteral("ZXingReader"));
    if (leitor.isEmpty())
        GTEST_SKIP() << "ZXingReader (zxing-cpp-tools) is not installed";
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());

    TgbTitulo t;
    t.Cedente.ContaBancaria.Banco.setCodigo(QStringLiteral("341"));
    t.Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("6077");
    t.Cedente.ContaBancaria.NumeroConta = QStringLiteral("21985");
    t.Carteira = QStringLiteral("109");
    t.NossoNumero = QStringLiteral("3601");
    t.DataVencimento = DateTime::fromDate(2025, 11, 28);
    t.ValorDocumento = Currency::fromString(QStringLiteral("1234,56"));

    for (const QString& codigo : {CodigoExemplo, t.CodigoBarra().Codigo}) {
        TgbCobCodBar cb;
        cb.Codigo = codigo;
        // The picture has no quiet zone of its own: a slip puts it on white paper.
        const QImage barras = cb.Imagem();
        QImage papel(barras.width() * 2 + 80, barras.height() * 2 + 40, QImage::Format_RGB32);
        papel.fill(Qt::white);
        const QImage ampliada = barras.scaled(barras.width() * 2, barras.height() * 2);
        for (int y = 0; y < ampliada.height(); ++y)
            for (int x = 0; x < ampliada.width(); ++x)
                papel.setPixel(x + 40, y + 20, ampliada.pixel(x, y));
        const QString arquivo = pasta.filePath(QStringLiteral("itf.png"));
        ASSERT_TRUE(papel.save(arquivo));
        const QString saida = executa(leitor, {QStringLiteral("-format"), QStringLiteral("ITF"),
                                               QStringLiteral("-norotate"), QStringLiteral("-noscale"),
                                               QStringLiteral("-1"), arquivo});
        EXPECT_TRUE(saida.contains(codigo)) << saida.toStdString();
    }
}

} // namespace
