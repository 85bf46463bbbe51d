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

QString AssinaTransporte(const QString& xml, const char* raiz, const char* elemento, const QString& caminhoCertificado,
                         const std::function<QString()>& senha)
{
    XmlDoc doc = LeXml(xml.toUtf8(), QStringLiteral("XML do documento"));
    if (!Nome(xmlDocGetRootElement(doc.get()), raiz))
        throw ErroKit(QStringLiteral("O XML não é um %1.").arg(QString::fromLatin1(raiz)));
    AssinaDocumento(doc.get(), CertificadoDoArquivo(caminhoCertificado, senha), elemento);
    return QString::fromUtf8(TextoXml(doc.get()));
}

QString TspdCTe::AssinarCT(QString& aXML)
{
    aXML = AssinaTransporte(aXML, "CTe", "infCte", CaminhoCertificado, SenhaCertificado);
    return aXML;
}

QDateTime TspdMDFe::VencimentoCertificado() const
{
    return edoc_kit::VencimentoCertificado(CertificadoDoArquivo(CaminhoCertificado, SenhaCertificado));
}

QString TspdMDFe::ConverterTx2ParaXml(const QString& aTx2) { return QString::fromUtf8(TextoLote(ConverteLoteMDFe(aTx2))); }

QString TspdMDFe::AssinarMDFe(const QString& aXmlMDFe)
{
    return AssinaTransporte(aXmlMDFe, "MDFe", "infMDFe", CaminhoCertificado, SenhaCertificado);
}

} // namespace torka::edoc_kit
