#include "finance/boletos/slips/gbPreencherBoleto.h"

#include "finance/boletos/engine/gbCobranca.h"

#include <QImage>
#include <cstring>

namespace torka::boletos {

namespace {

// One row of the bars at one bit a pixel, with the colour table and the index of black that
// the conversion of the drawing to one bit gives (learnt once from a black and a white pixel
// converted); a null image for a code with a non-digit (the word "Erro", whose rows differ).
QImage linhaUmBit(const TgbCobCodBar& codigo)
{
    struct Conversao {
        QList<QRgb> cores;
        int indicePreto;
    };
    static const Conversao conversao = [] {
        QImage amostra(2, 1, QImage::Format_RGB32);
        amostra.setPixel(0, 0, qRgb(0, 0, 0));
        amostra.setPixel(1, 0, qRgb(255, 255, 255));
        const QImage mono = amostra.convertToFormat(QImage::Format_Mono, Qt::MonoOnly | Qt::ThresholdDither);
        return Conversao{mono.colorTable(), mono.pixelIndex(0, 0)};
    }();
    QImage linha = codigo.LinhaUmBit();  // a set bit is black
    if (linha.isNull())
        return linha;
    if (conversao.indicePreto != 1) {
        uchar* bits = linha.scanLine(0);
        for (qsizetype k = 0; k < linha.bytesPerLine(); ++k)
            bits[k] = static_cast<uchar>(~bits[k]);
    }
    linha.setColorTable(conversao.cores);
    return linha;
}

// The bars at one bit a pixel, black or white. The rows of a bar code are all alike and the
// threshold is taken pixel by pixel, so one row is made and copied down: the picture the whole
// conversion gives, for a fiftieth of the work. A code with a non-digit is drawn and
// converted whole.
QImage barrasUmBit(const TgbCobCodBar& codigo)
{
    const QImage linha = linhaUmBit(codigo);
    if (linha.isNull())
        return codigo.Imagem().convertToFormat(QImage::Format_Mono, Qt::MonoOnly | Qt::ThresholdDither);
    QImage mono(linha.width(), TgbCobCodBar::AlturaImagem, QImage::Format_Mono);
    mono.setColorTable(linha.colorTable());
    mono.setDotsPerMeterX(linha.dotsPerMeterX());
    mono.setDotsPerMeterY(linha.dotsPerMeterY());
    mono.setOffset(linha.offset());
    const size_t linhaBytes = static_cast<size_t>(linha.bytesPerLine());
    const uchar* primeira = linha.constScanLine(0);
    const qsizetype passo = mono.bytesPerLine();
    uchar* destino = mono.bits();
    for (int y = 0; y < TgbCobCodBar::AlturaImagem; ++y, destino += passo)
        std::memcpy(destino, primeira, linhaBytes);
    return mono;
}

} // namespace

QImage BarrasUmBit(const TgbCobCodBar& codigo) { return barrasUmBit(codigo); }

} // namespace torka::boletos
