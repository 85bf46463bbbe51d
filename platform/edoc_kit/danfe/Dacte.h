// The DACTE drawn from a CT-e's XML alone (a cteProc with its protocol, or the CTe alone):
// issuer, the DACTE box, the key as Code 128C, the QR code of infCTeSupl, the route, the
// parties, the cargo, the service's components and tax, the documents carried, observations.
#pragma once

#include "platform/edoc_kit/danfe/Danfe.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

namespace torka::edoc_kit {

struct DadosDacte {
    QString chave;
    QHash<QString, QString> campos;  // by the layout's field names; "QrCode" the XML's text
    QStringList documentos;          // the documents carried, one printed line each
};

// A text that is not a CT-e raises ErroKit.
DadosDacte LeDadosDacte(const QByteArray& xml);

DanfeMontado MontaDacte(const DadosDacte& dados, const QString& logotipo);

} // namespace torka::edoc_kit
