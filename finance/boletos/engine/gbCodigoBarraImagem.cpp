// The interleaved 2 of 5 drawing of a bar code.
#include "finance/boletos/engine/gbCobranca.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstring>

namespace torka::boletos {

namespace {

// Five elements per digit, "1" wide and "0" narrow.
constexpr const char* Padroes[10] = {"00110", "10001", "01001", "11000", "00101",
                                     "10100", "01100", "00011", "10010", "01010"};

constexpr int Altura = TgbCobCodBar::AlturaImagem;
constexpr int Estreita = 1;
constexpr int Larga = 3;

// Start "0000", the digits interleaved in pairs (bars from the first digit, spaces
// from the second), stop "100"; empty for a code with a non-digit.
QByteArray padrao(const QString& codigo)
{
    QByteArray digitos;
    digitos.reserve(codigo.size() + 1);
    for (QChar c : codigo) {
        if (c < u'0' || c > u'9')
            return QByteArray();
        digitos.append(static_cast<char>(c.unicode() - u'0'));
    }
    if (digitos.size() % 2 != 0)
        digitos.prepend(char(0));
    QByteArray p;
    p.reserve(4 + digitos.size() * 5 + 3);
    p.append("0000");
    for (qsizetype i = 0; i < digitos.size(); i += 2) {
        const char* barras = Padroes[static_cast<int>(digitos[i])];
        const char* espacos = Padroes[static_cast<int>(digitos[i + 1])];
        for (int e = 0; e < 5; ++e) {
            p.append(barras[e]);
            p.append(espacos[e]);
        }
    }
    p.append("100");
    return p;
}

} // namespace

QImage TgbCobCodBar::Imagem() const
{
    const QByteArray p = padrao(Codigo);
    if (p.isEmpty()) {
        // A code with a non-digit: the word "Erro", on an image wide enough to show it.
        QImage img(40, Altura, QImage::Format_RGB32);
        img.fill(Qt::white);
        if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
            return img;  // text needs the fonts of a GUI application
        QPainter pintor(&img);
        pintor.setPen(Qt::black);
        pintor.drawText(QRect(0, 0, img.width(), 16), Qt::AlignLeft | Qt::AlignTop,
                        QStringLiteral("Erro"));
        return img;
    }
    // The bars of one row, copied down the picture.
    const QImage linha = LinhaImagem();
    QImage img(linha.width(), Altura, QImage::Format_RGB32);
    const size_t bytes = static_cast<size_t>(linha.bytesPerLine());
    for (int y = 0; y < Altura; ++y)
        std::memcpy(img.scanLine(y), linha.constScanLine(0), bytes);
    return img;
}

QImage TgbCobCodBar::LinhaImagem() const
{
    const QByteArray p = padrao(Codigo);
    if (p.isEmpty())
        return QImage();
    int largura = 0;
    for (char e : p)
        largura += e == '1' ? Larga : Estreita;
    QImage img(largura, 1, QImage::Format_RGB32);
    QRgb* linha = reinterpret_cast<QRgb*>(img.scanLine(0));
    int x = 0;
    for (qsizetype i = 0; i < p.size(); ++i) {
        const int w = p[i] == '1' ? Larga : Estreita;
        const QRgb cor = i % 2 == 0 ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
        for (int k = 0; k < w; ++k)
            linha[x + k] = cor;
        x += w;
    }
    return img;
}

} // namespace torka::boletos
