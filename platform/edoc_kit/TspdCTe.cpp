#include "platform/edoc_kit/TspdCTe.h"

#include "platform/edoc_kit/ConversorNFe.h"
#include "platform/edoc_kit/Tx2.h"

#include <QSettings>

namespace torka::edoc_kit {

namespace {

// Both documents leave their authorised XML in the folder the kit's file names.
QString pastaXml(QSettings& ini, const QString& atual)
{
    return ini.value(QStringLiteral("Diretorios/XmlDestinatario"), atual).toString();
}

} // namespace

void TspdCTe::leConfiguracao(QSettings& ini) { DiretorioXmlTomadorServico = pastaXml(ini, DiretorioXmlTomadorServico); }

QString TspdCTe::GerarXMLporTX2(const QString& aTX2File)
{
    return QString::fromUtf8(TextoLote(ConverteLoteCTe(aTX2File)));
}

QString TspdCTe::AssinarCT(QString& aXML)
{
    aXML = assina(aXML);
    return aXML;
}

void TspdMDFe::leConfiguracao(QSettings& ini) { DiretorioXmlDestinatario = pastaXml(ini, DiretorioXmlDestinatario); }

QString TspdMDFe::ConverterTx2ParaXml(const QString& aTx2) { return QString::fromUtf8(TextoLote(ConverteLoteMDFe(aTx2))); }

QString TspdMDFe::AssinarMDFe(const QString& aXmlMDFe) { return assina(aXmlMDFe); }

} // namespace torka::edoc_kit
