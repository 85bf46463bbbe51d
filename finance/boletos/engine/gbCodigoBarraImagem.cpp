// The interleaved 2 of 5 drawing of a bar code.
#include "finance/boletos/engine/gbCobranca.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QVarLengthArray>

#include <array>
#include <cstring>

namespace torka::boletos {

namespace {

// Five elements per digit, "1" wide and "0" narrow.
constexpr const char* Padroes[10] = {"00110", "10001", "01001", "11000", "00101",
                                     "10100", "01100", "00011", "10010", "01010"};

constexpr int Altura = TgbCobCodBar::AlturaImagem;
constexpr int Estreita = 1;
constexpr int Larga = 3;

// The widths of the elements, bars and spaces alternating from a bar: start "0000", the
// digits interleaved in pairs (bars from the first digit, spaces from the second), stop
// "100". False for a code with a non-digit. Written into a buffer of the caller's: a bar code
// is drawn for every slip, and growing a byte array element by element was most of its cost.
using Elementos = QVarLengthArray<uchar, 512>;

bool elementos(const QString& codigo, Elementos& e)
{
    const qsizetype n = codigo.size();
    const qsizetype pares = (n + 1) / 2;
    e.resize(4 + pares * 10 + 3);
    uchar* at = e.data();
    for (int k = 0; k < 4; ++k)
        *at++ = Estreita;
    const QChar* c = codigo.constData();
    // An odd count takes a leading zero.
    qsizetype i = n % 2 == 0 ? 0 : -1;
    for (; i < n; i += 2) {
        const char16_t a = i < 0 ? u'0' : c[i].unicode();
        const char16_t b = c[i + 1].unicode();
        if (a < u'0' || a > u'9' || b < u'0' || b > u'9')
            return false;
        const char* barras = Padroes[a - u'0'];
        const char* espacos = Padroes[b - u'0'];
        for (int k = 0; k < 5; ++k) {
            *at++ = barras[k] == '1' ? Larga : Estreita;
            *at++ = espacos[k] == '1' ? Larga : Estreita;
        }
    }
    *at++ = Larga;
    *at++ = Estreita;
    *at++ = Estreita;
    return true;
}

int largura(const Elementos& e)
{
    int w = 0;
    for (const uchar l : e)
        w += l;
    return w;
}

} // namespace

QImage TgbCobCodBar::Imagem() const
{
    Elementos e;
    if (!elementos(Codigo, e)) {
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
    Elementos e;
    if (!elementos(Codigo, e))
        return QImage();
    QImage img(largura(e), 1, QImage::Format_RGB32);
    QRgb* linha = reinterpret_cast<QRgb*>(img.scanLine(0));
    for (qsizetype i = 0; i < e.size(); ++i) {
        const QRgb cor = i % 2 == 0 ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
        for (int k = 0; k < e[i]; ++k)
            *linha++ = cor;
    }
    return img;
}

QImage TgbCobCodBar::LinhaUmBit() const
{
    // The 18 pixels of each pair of digits, worked out once (a set bit black): a slip draws its
    // bar code for every title, and walking its elements one by one was most of the picture.
    static constexpr std::array<quint32, 100> Pares = [] {
        std::array<quint32, 100> pares{};
        for (int a = 0; a < 10; ++a)
            for (int b = 0; b < 10; ++b) {
                quint32 v = 0;
                for (int k = 0; k < 5; ++k) {
                    const int barra = Padroes[a][k] == '1' ? Larga : Estreita;
                    v = v << barra | ((1u << barra) - 1);
                    v <<= Padroes[b][k] == '1' ? Larga : Estreita;
                }
                pares[static_cast<size_t>(a * 10 + b)] = v;
            }
        return pares;
    }();
    constexpr int LarguraPar = 2 * (2 * Larga + 3 * Estreita);
    const qsizetype n = Codigo.size();
    const QChar* c = Codigo.constData();
    for (qsizetype i = 0; i < n; ++i)
        if (c[i] < u'0' || c[i] > u'9')
            return QImage();
    const qsizetype pares = (n + 1) / 2;
    QImage img(static_cast<int>(4 * Estreita + pares * LarguraPar + Larga + 2 * Estreita), 1, QImage::Format_Mono);
    static const QList<QRgb> cores{qRgb(255, 255, 255), qRgb(0, 0, 0)};
    img.setColorTable(cores);
    uchar* bits = img.scanLine(0);
    uchar* const fim = bits + img.bytesPerLine();
    // Pixels shifted in from the right, a byte written out whenever eight are in.
    quint64 dentro = 0;
    int quantos = 0;
    auto poe = [&](quint32 pixels, int largura) {
        dentro = dentro << largura | pixels;
        quantos += largura;
        while (quantos >= 8) {
            quantos -= 8;
            *bits++ = static_cast<uchar>(dentro >> quantos);
        }
    };
    poe(0b1010, 4);  // start: bar, space, bar, space, all narrow
    // An odd count takes a leading zero.
    for (qsizetype i = n % 2 == 0 ? 0 : -1; i < n; i += 2) {
        const int a = i < 0 ? 0 : c[i].unicode() - u'0';
        const int b = c[i + 1].unicode() - u'0';
        poe(Pares[static_cast<size_t>(a * 10 + b)], LarguraPar);
    }
    poe(0b11101, 5);  // stop: wide bar, narrow space, narrow bar
    if (quantos > 0)
        *bits++ = static_cast<uchar>(dentro << (8 - quantos));
    std::memset(bits, 0, static_cast<size_t>(fim - bits));
    return img;
}

} // namespace torka::boletos
