// The CT-e and MDF-e components of the kit, as far as they are built: the TX2
// to the CT-e 4.00 / MDF-e 3.00 XML and its signature. The authority's CT-e
// and MDF-e services (synchronous reception, consult, events, closing, status)
// are not built yet.
#pragma once

#include "platform/edoc_kit/Assinatura.h"
#include "platform/edoc_kit/mail/EmailKit.h"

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

    // Mails the XML, and the DACTE when its file exists, with the current EmailSettings.
    TEmailSettings EmailSettings;
    bool EnviarConhecimentoTomadorAnexos(const QString& aCaminhoXML, const QString& aCaminhoPDF, const QString& aAnexos);
};

class TspdMDFe {
public:
    QString CNPJ;
    QString UF;
    QString CaminhoCertificado;
    std::function<QString()> SenhaCertificado;
    QString DiretorioXmlDestinatario;

    QDateTime VencimentoCertificado() const;
    QString ConverterTx2ParaXml(const QString& aTx2);
    QString AssinarMDFe(const QString& aXmlMDFe);

    // Mails the XML, and the DAMDFE when its file exists, to aEmailDestinatario (the current
    // EmailSettings' recipient when empty).
    TEmailSettings EmailSettings;
    void EnviaEmailXMLMDFe(const QString& aArquivoXML, const QString& aOutros, const QString& aEmailDestinatario);
};

// Signs the document's `elemento` with the certificate of the file; the root must be `raiz`.
QString AssinaTransporte(const QString& xml, const char* raiz, const char* elemento, const QString& caminhoCertificado,
                         const std::function<QString()>& senha);

} // namespace torka::edoc_kit
