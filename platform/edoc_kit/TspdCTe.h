// The CT-e and MDF-e components of the kit, as far as they are built: the TX2
// to the CT-e 4.00 / MDF-e 3.00 XML, its signature and the MDF-e reception,
// consult, status, cancellation and closing services. The CT-e services are
// not built yet.
#pragma once

#include "platform/edoc_kit/ComponenteKit.h"
#include "platform/edoc_kit/Assinatura.h"
#include "platform/edoc_kit/mail/EmailKit.h"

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

    // The DACTE of the CT-e's XML as a PDF file, or printed on the printer named (empty: the
    // default printer; an unknown name is refused). The model file is accepted as the kit's;
    // there is one layout. aFormataExportacao is accepted as the kit's.
    void ExportarDACTEParaPDF(const QString& XML, const QString& ArquivoRtm, const QString& FileName,
                              bool aFormataExportacao = false);
    void ImprimirDACTE(const QString& XML, const QString& ArquivoRtm, const QString& Impressora);

    // Mails the XML, and the DACTE when its file exists, with the current EmailSettings.
    TEmailSettings EmailSettings;
    bool EnviarConhecimentoTomadorAnexos(const QString& aCaminhoXML, const QString& aCaminhoPDF, const QString& aAnexos);

protected:
    void leConfiguracao(QSettings& ini) override;
};

class TspdMDFe : public ComponenteKit {
public:
    QString DiretorioXmlDestinatario;
    struct {
        QString LogotipoEmitente;  // the logo the DAMDFE draws (empty: the kit's own)
    } DAMDFESettings;

    // The DAMDFE of the MDF-e's XML as a PDF file (aFormato 1), or printed on the printer named
    // (empty: the default printer; an unknown name is refused). The model file is accepted as
    // the kit's; there is one layout.
    void ExportarMDFe(const QString& XML, const QString& aArquivoRtm, const QString& aArquivo, int aFormato);
    void ImprimirMDFe(const QString& aXMLDestinatario, const QString& aArquivoRtm, const QString& aImpressora);

    QString ConverterTx2ParaXml(const QString& aTx2);
    QString AssinarMDFe(const QString& aXmlMDFe);
    // Mails the XML, and the DAMDFE when its file exists, to aEmailDestinatario (the current
    // EmailSettings' recipient when empty).
    TEmailSettings EmailSettings;
    void EnviaEmailXMLMDFe(const QString& aArquivoXML, const QString& aOutros, const QString& aEmailDestinatario);

    // The synchronous reception of the signed MDFe (retMDFe; on authorisation the
    // "<key>-mdfe.xml" file), its consult (retConsSitMDFe) and the status ("107" running).
    QString EnviarMDFeSincrono(const QString& aXmlMDFe);
    QString ConsultarMDFe(const QString& aChaveMDFe);
    QString StatusDoServicoMDFe();
    // The signed cancellation (110111) and closing (110112) events; the reply is retEventoMDFe.
    QString CancelarMDFe(const QString& aChaveMDFe, const QString& aNumProtocolo, const QString& aJustificativa,
                         const QString& aDHEvento, int aSequenciaEvento, const QString& aFusoHorario);
    QString EncerrarMDFe(const QString& aChaveMDFe, const QString& aNumProtocolo, const QString& aDHEvento,
                         int aSequenciaEvento, const QString& aDataEncerramento, const QString& aCodUFEncerramento,
                         const QString& aCodMunicipioEncerramento, const QString& aFusoHorario,
                         const QString& aEncPorTerceiro);

private:
    QString chama(ServicoMDFe servico, const QByteArray& dados) const;
    QString evento(const QString& chave, const QString& dataHora, const QString& fuso, const char* tipo, int sequencia,
                   const QByteArray& detalhe);

protected:
    void leConfiguracao(QSettings& ini) override;
};

// Signs the document's `elemento` with the certificate of the file; the root must be `raiz`.
QString AssinaTransporte(const QString& xml, const char* raiz, const char* elemento, const QString& caminhoCertificado,
                         const std::function<QString()>& senha);

} // namespace torka::edoc_kit
