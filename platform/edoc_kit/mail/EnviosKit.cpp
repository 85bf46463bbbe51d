// The kit components' mail operations, over EnviaEmailKit.
#include "platform/edoc_kit/TspdCTe.h"
#include "platform/edoc_kit/TspdNFe.h"
#include "platform/edoc_kit/Tx2.h"

namespace torka::edoc_kit {

namespace {

QStringList outrosAnexos(const QString& outros)
{
    QStringList lista;
    for (const QString& a : outros.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        if (!a.trimmed().isEmpty())
            lista << a.trimmed();
    return lista;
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
    EnviaEmailKit(EmailSettings, QStringList{aCaminhoXML, aCaminhoPDF} + outrosAnexos(aAnexos));
    return true;
}

void TspdMDFe::EnviaEmailXMLMDFe(const QString& aArquivoXML, const QString& aOutros, const QString& aEmailDestinatario)
{
    TEmailSettings config = EmailSettings;
    if (!aEmailDestinatario.isEmpty())
        config.EmailDestinatario = aEmailDestinatario;
    EnviaEmailKit(config, QStringList{aArquivoXML, aOutros});
}

} // namespace torka::edoc_kit
