// The CT-e and MDF-e components of the kit: the TX2 to the CT-e 4.00 / MDF-e
// 3.00 XML, its signature with the document's QR code group, and the
// authority's services of each (synchronous reception, consult, status and the
// signed events).
#pragma once

#include "platform/edoc_kit/ComponenteKit.h"
#include "platform/edoc_kit/Assinatura.h"
#include "platform/edoc_kit/mail/EmailKit.h"

#include <QString>

namespace torka::edoc_kit {

struct TipoTransporte;

// What the CT-e and MDF-e components share: one document sent at a time and
// answered at once, its consult, the service status and its events.
class ComponenteTransporte : public ComponenteKit {
public:
    TModoOperacao ModoOperacao = moNormal;

protected:
    explicit ComponenteTransporte(const TipoTransporte& tipo) : tipo_(&tipo) {}

    // Signs the document's inf element and adds its QR code group (with the key
    // signed by the certificate in contingency emission).
    QString assina(const QString& xml) const;
    // Sends the signed document compressed; on authorisation leaves "<key><suffix>" as
    // its proc envelope in `pasta`. The reply is the authority's document.
    QString enviaSincrono(const QString& xml, const QString& pasta) const;
    QString consulta(const QString& chave) const;
    QString status() const;
    // The signed event of the key: `tipo` ("110111"), its sequence and its detail group.
    QString evento(const QString& chave, const QString& dataHora, const QString& fuso, const char* tipo, int sequencia,
                   const QByteArray& detalhe) const;
    // The key's 44 digits; anything else is refused before a request is written.
    QString chaveExigida(const QString& texto) const;

private:
    QString chama(ServicoTransporte servico, const QByteArray& dados) const;

    const TipoTransporte* tipo_;
};

class TspdCTe : public ComponenteTransporte {
public:
    TspdCTe();

    QString DiretorioXmlTomadorServico;
    struct {
        QString LogotipoEmitente;  // the logo the DACTE draws (empty: the kit's own)
    } DacteSettings;

    QString GerarXMLporTX2(const QString& aTX2File);
    QString AssinarCT(QString& aXML);

    // The synchronous reception of the signed CTe (retCTe; on authorisation the
    // "<key>-cte.xml" file as cteProc), its consult (retConsSitCTe), the status ("107"
    // running) and the signed cancellation (110111; the reply is retEventoCTe). The
    // address follows ModoOperacao: SVC-RS / SVC-SP the state's contingency server,
    // FS-DA and NFF the state's authoriser. In EPEC the CT-e (tpEmis 4) is registered as the
    // EPEC event (110113) at the state's contingency server and the reply is the kit's retCTe
    // (cStat 124 with the event's protocol, or the event's refusal); the signed CT-e is left
    // as "<key>-cte.xml".
    QString EnviarCTSincrono(const QString& aXML);
    QString ConsultarCT(const QString& aChave);
    QString CancelarCTEvento(const QString& aChaveCTe, const QString& aNumProtocolo, const QString& aJustificativa,
                             const QString& aDataHoraEvento, int aSequenciaEvento);
    QString StatusDoServico();

    // The DACTE of the CT-e's XML as a PDF file, or printed on the printer named (empty: the
    // default printer; an unknown name is refused). The model file is accepted as the kit's;
    // there is one layout. aFormataExportacao is accepted as the kit's.
    void ExportarDACTEParaPDF(const QString& XML, const QString& ArquivoRtm, const QString& FileName,
                              bool aFormataExportacao = false);
    void ImprimirDACTE(const QString& XML, const QString& ArquivoRtm, const QString& Impressora);

    // Mails the XML and the DACTE's PDF (an empty path leaves it out; a missing file refuses
    // the mail) with the current EmailSettings.
    TEmailSettings EmailSettings;
    bool EnviarConhecimentoTomadorAnexos(const QString& aCaminhoXML, const QString& aCaminhoPDF, const QString& aAnexos);

protected:
    void leConfiguracao(QSettings& ini) override;

private:
    QString enviaEpec(const QString& aXML);
};

class TspdMDFe : public ComponenteTransporte {
public:
    TspdMDFe();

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
    // Mails the XML and the DAMDFE's PDF in aOutros (as the CT-e's) to aEmailDestinatario (the
    // current EmailSettings' recipient when empty).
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

protected:
    void leConfiguracao(QSettings& ini) override;
};

} // namespace torka::edoc_kit
