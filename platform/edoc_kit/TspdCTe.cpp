#include "platform/edoc_kit/TspdCTe.h"

#include "platform/edoc_kit/ConversorNFe.h"
#include "platform/edoc_kit/Tx2.h"

namespace torka::edoc_kit {

QDateTime TspdCTe::VencimentoCertificado() const
{
    return edoc_kit::VencimentoCertificado(CertificadoDoArquivo(CaminhoCertificado, SenhaCertificado));
}

QString TspdCTe::GerarXMLporTX2(const QString& aTX2File)
{
    return QString::fromUtf8(TextoLote(ConverteLoteCTe(aTX2File)));
}

QString TspdCTe::AssinarCT(QString& aXML)
{
    XmlDoc doc = LeXml(aXML.toUtf8(), QStringLiteral("XML do CT-e"));
    if (!Nome(xmlDocGetRootElement(doc.get()), "CTe"))
        throw ErroKit(QStringLiteral("O XML não é um CT-e."));
    AssinaDocumento(doc.get(), CertificadoDoArquivo(CaminhoCertificado, SenhaCertificado), "infCte");
    aXML = QString::fromUtf8(TextoXml(doc.get()));
    return aXML;
}

} // namespace torka::edoc_kit
