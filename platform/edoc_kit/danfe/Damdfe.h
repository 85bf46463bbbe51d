// The DAMDFE drawn from an MDF-e's XML alone (an mdfeProc with its protocol, or the MDFe
// alone): issuer, the key as Code 128C, the QR code of infMDFeSupl, the route, totals, the
// road modal's vehicle and drivers, the documents by unloading town, insurance, observations.
#pragma once

#include "platform/edoc_kit/danfe/Danfe.h"

#include <QByteArray>
#include <QHash>
#include <QString>

namespace torka::edoc_kit {

struct DadosDamdfe {
    QString chave;
    QHash<QString, QString> campos;  // by the layout's field names; "QrCode" the XML's text
};

// A text that is not an MDF-e raises ErroKit.
DadosDamdfe LeDadosDamdfe(const QByteArray& xml);

DanfeMontado MontaDamdfe(const DadosDamdfe& dados);

} // namespace torka::edoc_kit
