#include "finance/boletos/slips/gbLogosBanco.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>

#include <mutex>
#include <vector>

namespace torka::boletos {

namespace {

QImage desenha(const QString& marca, int largura, int altura)
{
    constexpr int Escala = 4;
    const int w = std::max(1, largura) * Escala;
    const int h = std::max(1, altura) * Escala;
    QImage imagem(w, h, QImage::Format_RGB32);
    imagem.fill(Qt::white);
    QPainter pintor(&imagem);
    pintor.setRenderHint(QPainter::TextAntialiasing);
    QFont fonte(QStringLiteral("Arial"));
    fonte.setBold(true);
    fonte.setPixelSize(std::max(1, h * 7 / 10));
    // Narrowed until the mark fits the box's width.
    for (int tentativa = 0; tentativa < 12; ++tentativa) {
        if (QFontMetricsF(fonte).horizontalAdvance(marca) <= w * 0.94)
            break;
        fonte.setPixelSize(std::max(1, fonte.pixelSize() * 9 / 10));
    }
    pintor.setFont(fonte);
    pintor.setPen(Qt::black);
    pintor.drawText(QRect(0, 0, w, h), Qt::AlignCenter, marca);
    return imagem;
}

} // namespace

QImage LogoBanco(const QString& marca, int largura, int altura)
{
    // Drawn once per mark and size: every slip shares the picture (and a PDF of many slips
    // holds it once). A run asks for the same few marks and sizes on every slip, found by a
    // look along the list instead of a key written out for each call.
    struct Desenhado {
        QString marca;
        int largura, altura;
        QImage imagem;
    };
    static std::mutex guarda;
    static std::vector<Desenhado> desenhados;
    const std::lock_guard trava(guarda);
    for (const Desenhado& d : desenhados)
        if (d.largura == largura && d.altura == altura && d.marca == marca)
            return d.imagem;
    desenhados.push_back({marca, largura, altura, desenha(marca, largura, altura)});
    return desenhados.back().imagem;
}

} // namespace torka::boletos
