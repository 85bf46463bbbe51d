// The NF-e and NFC-e components of the kit: the properties and operations the
// e-document screens rely on (conversion, signing, the authority's services)
// with the kit's names. Every operation returns the authority's reply XML as
// text; a failure is an ErroKit whose message the screen logs.
#pragma once

#include "platform/edoc_kit/ComponenteKit.h"
#include "platform/edoc_kit/ServicosSefaz.h"
#include "platform/edoc_kit/mail/EmailKit.h"

#include <QHash>
#include <QSet>
#include <QString>

namespace torka::edoc_kit {

class TspdNFe : public ComponenteKit {
public:
    TModoOperacao ModoOperacao = moNormal;
    QString DiretorioXmlDestinatario;
    QString VersaoEsquema = QStringLiteral("pl_010b");
    struct {
        QString LogotipoEmitente;  // the logo the printed document draws (empty: the kit's own)
    } DanfeSettings;

    QString ConverterLoteParaXml(const QString& ArquivoLoteTxt, int aLayoutConv, const QString& aVersaoEsquema,
                                 bool aExportacao);
    // Validates and signs each note; an NFC-e gets its QR code group (TspdNFCe). The batch
    // handed over as a temporary is signed in its own buffer.
    QString AssinarNota(const QString& aXML);
    QString AssinarNota(QString&& aXML);
    // Sends the signed notes as a batch (submission reply, cStat 103 and nRec). In moEPEC the
    // notes are registered as EPEC events at the national environment instead (EpecNFe.cpp),
    // except those whose TX2 carried "ignorarmodo=true", which are sent as in normal mode.
    QString EnviarNF(const QString& aNumLote, const QString& aLoteNotas, bool aCompactado);
    QString ConsultarRecibo(const QString& aNumRecibo);
    QString ConsultarNF(const QString& aNotaID);
    QString CancelarNFeEvento(const QString& aNotaID, const QString& aNumProtocolo, const QString& aJustificativa,
                              const QString& aDataHoraEvento, int aSequenciaEvento, const QString& aFusoHorario,
                              const QString& aIdLote);
    QString EnviarCCe(const QString& aNotaID, const QString& aTextoCorrecao, const QString& aDataHoraEvento,
                      const QString& aOrgao, const QString& aIdLote, int aSequenciaEvento, const QString& aFusoHorario);
    QString InutilizarNF(const QString& aNotaID, const QString& aAno, const QString& aCNPJCPF, const QString& aModelo,
                         const QString& aSerie, const QString& aNFIni, const QString& aNFFin,
                         const QString& aJustificativa);
    QString StatusDoServico();
    QString ConsultarCadastro(const QString& aDocumento, const QString& aTipo, const QString& aUF);

    // The DANFE of the note's XML as a PDF file (aFormato 1); the model file's base name picks
    // the layout ("retrato", "paisagem"). aNumLote and aCnpjDeTerceiro are accepted as the kit's.
    void ExportarDanfe(const QString& aNumLote, const QString& aLoteNotas, const QString& aArquivoModelo, int aFormato,
                       const QString& aExportarParaArquivo, bool aCnpjDeTerceiro);
    // The DANFE printed on the printer of that name (empty: the default printer); a name that
    // is not installed is refused.
    void ImprimirDanfe(const QString& aNumLote, const QString& aLoteNotas, const QString& aArquivoModelo,
                       const QString& aImpressora);

    // The correction letter's print from its event XML (the procEventoNFe kept after sending):
    // as a PDF file, or printed on the printer named; without a printer its PDF is left as
    // "<key>.pdf" in PastaTemporariaKit(), for the caller to open.
    void ExportarCCe(const QString& aXmlCCe, const QString& aSalvarComo);
    void ImprimirCCe(const QString& aXmlCCe, const QString& aImpressora);

    // Mails the DANFE and the XML with the current EmailSettings (aOutros: more files, ";"-separated).
    TEmailSettings EmailSettings;
    void EnviarNotaDestinatarioAnexos(const QString& aArquivoPDF, const QString& aArquivoXML, const QString& aOutros);

protected:
    void leConfiguracao(QSettings& ini) override;
    virtual QString modelo() const { return QStringLiteral("55"); }
    // What the note needs after its signature: nothing for NF-e (an NFC-e is refused here),
    // the QR code group for NFC-e.
    virtual void completaNota(xmlDoc* nota) const;
    ConexaoSefaz conexao() const;
    QString chama(ServicoNFe servico, const QByteArray& dados) const;

private:
    // The notes signed from the whole text read into one tree (the text the cutter does not take).
    QString assinaLoteInteiro(const QString& aXML, AssinadorLote& assinador);
    struct Evento eventoDe(const QString& orgao, const QString& chave, const QString& dataHora, const QString& fuso,
                           const char* tipo, int sequencia, const QString& idLote) const;
    QString evento(const struct Evento& e, const char* sufixoArquivo);
    QString enviaEpec(const QString& aNumLote, const std::vector<XmlDoc>& notas);

    QHash<QString, QByteArray> enviadas_;     // key -> signed NFe sent and not yet authorised
    QSet<QString> ignorarModo_;               // keys converted with "ignorarmodo=true"
    QHash<QString, QByteArray> recibosEpec_;  // the kit's EPEC receipts by number
};

// The point-of-sale note: the same services under its model 65 names, and the
// QR code group its signature adds (version 2: the CSC's id IdCSC, from the
// kit's file, [NFCe] IdCSC=, and the CSC itself, a secret asked through the
// callback at each note and never kept, shown or written).
class TspdNFCe : public TspdNFe {
public:
    QString IdCSC;
    std::function<QString()> CSC;

    QString CancelarNF(const QString& aNotaID, const QString& aNumProtocolo, const QString& aJustificativa,
                       const QString& aDataHoraEvento, int aSequenciaEvento, const QString& aFusoHorario,
                       const QString& aIdLote)
    {
        return CancelarNFeEvento(aNotaID, aNumProtocolo, aJustificativa, aDataHoraEvento, aSequenciaEvento, aFusoHorario,
                                 aIdLote);
    }

    // The DANFC-e (the consumer's receipt on an 80 mm roll, with the QR code of the XML) as a
    // PDF file or printed. The model file is accepted as the kit's; there is one layout.
    void ExportarDanfce(const QString& aNumLote, const QString& aLoteNotas, const QString& aArquivoModelo, int aFormato,
                        const QString& aExportarParaArquivo);
    void ImprimirDanfce(const QString& aNumLote, const QString& aLoteNotas, const QString& aArquivoModelo,
                        const QString& aImpressora);

protected:
    QString modelo() const override { return QStringLiteral("65"); }
    void completaNota(xmlDoc* nota) const override;
    void leConfiguracao(QSettings& ini) override;
};

} // namespace torka::edoc_kit
