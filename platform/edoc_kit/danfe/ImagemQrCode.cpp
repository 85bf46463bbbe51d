#include "platform/edoc_kit/danfe/ImagemQrCode.h"

#include "platform/edoc_kit/Tx2.h"

#include <qrencode.h>

#include <memory>

namespace torka::edoc_kit {

QImage ImagemQrCode(const QString& texto)
{
    if (texto.isEmpty())
        throw ErroKit(QStringLiteral("QR Code: não há texto a codificar."));
    const QByteArray utf8 = texto.toUtf8();
    const std::unique_ptr<QRcode, decltype(&QRcode_free)> qr(QRcode_encodeString8bit(utf8.constData(), 0, QR_ECLEVEL_M),
                                                             &QRcode_free);
    if (!qr)
        throw ErroKit(QStringLiteral("QR Code: o texto de %1 bytes não pôde ser codificado.").arg(utf8.size()));
    constexpr int margem = 4;
    const int lado = qr->width + 2 * margem;
    QImage imagem(lado, lado, QImage::Format_Mono);
    imagem.setColor(0, qRgb(255, 255, 255));
    imagem.setColor(1, qRgb(0, 0, 0));
    imagem.fill(0);
    for (int y = 0; y < qr->width; ++y)
        for (int x = 0; x < qr->width; ++x)
            if (qr->data[y * qr->width + x] & 1)
                imagem.setPixel(x + margem, y + margem, 1);
    return imagem;
}

} // namespace torka::edoc_kit
