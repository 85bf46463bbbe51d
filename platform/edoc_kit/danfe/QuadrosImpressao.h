// The framed fields the kit's A4 prints are drawn with (the CC-e, the DACTE): a small caption
// over its value in a frame, in millimetres of the band. A field without caption is its text
// alone; "CodigoBarras" draws the key as Code 128C and "QrCode" the QR code of its text.
#pragma once

#include "platform/report/ReportTypes.h"

#include <QHash>
#include <QString>

#include <span>

namespace torka::report {
class Band;
}

namespace torka::edoc_kit {

struct QuadroImpressao {
    const char16_t* nome;
    const char16_t* rotulo;  // null: no caption and no frame
    double left, top, width, height;
    report::Alignment alinhamento;
    double tamanho;
    bool negrito;
};

// Draws the fields with their texts (by name); the bar code carries `chave`.
void DesenhaQuadros(report::Band& banda, std::span<const QuadroImpressao> quadros, const QHash<QString, QString>& textos,
                    const QString& chave);

} // namespace torka::edoc_kit
