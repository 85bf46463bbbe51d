// The kit components' mail operations, over EnviaEmailKit.
#include "platform/edoc_kit/TspdCTe.h"
#include "platform/edoc_kit/TspdNFe.h"
#include "platform/edoc_kit/Tx2.h"

#include <QFileInfo>
#include <QLoggingCategory>

namespace torka::edoc_kit {

Q_DECLARE_LOGGING_CATEGORY(lcEmail)

namespace {

QStringList outrosAnexos(const QString& outros)
{
    QStringList lista;
    for (const QString& a : outros.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        if (!a.trimmed().isEmpty())
            lista << a.trimmed();
    return lista;
}

// CT-e and MDF-e prints are not drawn yet: their PDF goes along only when the file is there.
QStringList comImpressoSeHouver(const QString& xml, const QString& pdf, const QString& outros)
{
    QStringList anexos{xml};
    if (!pdf.isEmpty() && QFileInfo(pdf).isFile())
        anexos << pdf;
    else if (!pdf.isEmpty())
        qCInfo(lcEmail).noquote() << "Email sem o PDF do documento (ainda não gerado):" << pdf;
    return anexos + outrosAnexos(outros);
}

} // namespace

void TspdNFe::EnviarNotaDestinatarioAnexos(const QString& aArquivoPDF, const QString& aArquivoXML,
                                           const QString& aOutros)
{
    EnviaEmailKit(EmailSettings, QStringList{aArquivoXML, aArquivoPDF} + outrosAnexos(aOutros));
}

bool TspdCTe::EnviarConhecimentoTomadorAnexos(const QString& aCaminhoXML, const QString& aCaminhoPDF,
                                              const QString& aAnexos)
{
    EnviaEmailKit(EmailSettings, comImpressoSeHouver(aCaminhoXML, aCaminhoPDF, aAnexos));
    return true;
}

void TspdMDFe::EnviaEmailXMLMDFe(const QString& aArquivoXML, const QString& aOutros, const QString& aEmailDestinatario)
{
    TEmailSettings config = EmailSettings;
    if (!aEmailDestinatario.isEmpty())
        config.EmailDestinatario = aEmailDestinatario;
    EnviaEmailKit(config, comImpressoSeHouver(aArquivoXML, aOutros, {}));
}

} // namespace torka::edoc_kit
