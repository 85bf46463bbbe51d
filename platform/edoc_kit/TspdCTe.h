// The CT-e component of the kit, as far as it is built: the TX2 to the CT-e
// 4.00 XML and its signature. The authority's CT-e services (the synchronous
// reception, consult, events, status) are not built yet.
#pragma once

#include "platform/edoc_kit/Assinatura.h"

#include <QDateTime>
#include <QString>

namespace torka::edoc_kit {

class TspdCTe {
public:
    QString CNPJ;
    QString UF;
    QString CaminhoCertificado;
    std::function<QString()> SenhaCertificado;
    QString DiretorioTemplates;
    QString DiretorioXmlTomadorServico;

    QDateTime VencimentoCertificado() const;
    QString GerarXMLporTX2(const QString& aTX2File);
    QString AssinarCT(QString& aXML);
};

} // namespace torka::edoc_kit
