// The CT-e and MDF-e components of the kit, as far as they are built: the TX2
// to the CT-e 4.00 / MDF-e 3.00 XML, its signature and the MDF-e reception,
// consult and status services. The CT-e services and the MDF-e events
// (cancellation, closing) are not built yet.
#pragma once

#include "platform/edoc_kit/ComponenteKit.h"

#include <QString>

namespace torka::edoc_kit {

class TspdCTe : public ComponenteKit {
public:
    QString DiretorioXmlTomadorServico;
    struct {
        QString LogotipoEmitente;  // the logo the DACTE draws (empty: the kit's own)
    } DacteSettings;

    QString GerarXMLporTX2(const QString& aTX2File);
    QString AssinarCT(QString& aXML);

protected:
    void leConfiguracao(QSettings& ini) override;
};

class TspdMDFe : public ComponenteKit {
public:
    QString DiretorioXmlDestinatario;
    struct {
        QString LogotipoEmitente;  // the logo the DAMDFE draws (empty: the kit's own)
    } DAMDFESettings;

    QString ConverterTx2ParaXml(const QString& aTx2);
    QString AssinarMDFe(const QString& aXmlMDFe);
    // The synchronous reception of the signed MDFe (retMDFe; on authorisation the
    // "<key>-mdfe.xml" file), its consult (retConsSitMDFe) and the status ("107" running).
    QString EnviarMDFeSincrono(const QString& aXmlMDFe);
    QString ConsultarMDFe(const QString& aChaveMDFe);
    QString StatusDoServicoMDFe();

private:
    QString chama(ServicoMDFe servico, const QByteArray& dados) const;

protected:
    void leConfiguracao(QSettings& ini) override;
};

// Signs the document's `elemento` with the certificate of the file; the root must be `raiz`.
QString AssinaTransporte(const QString& xml, const char* raiz, const char* elemento, const QString& caminhoCertificado,
                         const std::function<QString()>& senha);

} // namespace torka::edoc_kit
