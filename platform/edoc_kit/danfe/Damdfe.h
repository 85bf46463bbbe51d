// The DAMDFE drawn from an MDF-e's XML alone (an mdfeProc with its protocol, or the MDFe
// alone): issuer, the key as Code 128C, the QR code of infMDFeSupl, the route, totals, the
// road modal's vehicle and drivers, the documents by unloading town, insurance, observations.
#pragma once

#include "platform/edoc_kit/danfe/Danfe.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

namespace torka::edoc_kit {

struct DadosDamdfe {
    QString chave;
    QHash<QString, QString> campos;  // by the layout's field names; "QrCode" the XML's text
    QStringList documentos;          // each unloading town, then its documents, one printed line each
};

// A text that is not an MDF-e raises ErroKit.
DadosDamdfe LeDadosDamdfe(const QByteArray& xml);

// The logo is drawn when `logotipo` names a picture that can be read.
DanfeMontado MontaDamdfe(const DadosDamdfe& dados, const QString& logotipo);

} // namespace torka::edoc_kit
