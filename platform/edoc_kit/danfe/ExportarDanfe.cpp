// The kit components' prints: the document's XML drawn (the DANFE on the layout its model
// file names, the DANFC-e on its roll, the CC-e, the DACTE, the DAMDFE) and written as PDF,
// whole or not at all, or printed on the printer named.
#include "platform/edoc_kit/TspdCTe.h"
#include "platform/edoc_kit/TspdNFe.h"

#include "platform/edoc_kit/Tx2.h"
#include "platform/edoc_kit/danfe/CartaCorrecao.h"
#include "platform/edoc_kit/danfe/Dacte.h"
#include "platform/edoc_kit/danfe/Damdfe.h"
#include "platform/edoc_kit/danfe/Danfce.h"
#include "platform/edoc_kit/danfe/Danfe.h"
#include "platform/edoc_kit/danfe/ImpressaoKit.h"
#include "platform/report/Report.h"
#include "platform/report/ReportOutput.h"

#include <QFile>
#include <QFileInfo>
#include <QUuid>

#include <cstdio>

namespace torka::edoc_kit {

namespace {

void gravaPdfInteiro(report::Report& relatorio, const QString& arquivo)
{
    if (arquivo.isEmpty())
        throw ErroKit(QStringLiteral("DANFE: nenhum arquivo de destino foi informado."));
    // Written beside its name and renamed: a reader never finds half a file, and two exports
    // of the same note leave one whole file.
    const QString parcial = arquivo + u'.' + QUuid::createUuid().toString(QUuid::Id128) + QStringLiteral(".tmp");
    try {
        relatorio.ExportPdf(parcial);
    } catch (const ErroKit&) {
        QFile::remove(parcial);
        throw;
    } catch (const Exception& e) {
        QFile::remove(parcial);
        throw ErroKit(e.Message());
    }
    if (std::rename(QFile::encodeName(parcial).constData(), QFile::encodeName(arquivo).constData()) != 0) {
        QFile::remove(parcial);
        throw ErroKit(QStringLiteral("DANFE: o arquivo \"%1\" não pôde ser gravado.").arg(arquivo));
    }
}

void formatoPdf(int formato, const char* documento)
{
    if (formato != 1)
        throw ErroKit(QStringLiteral("%1: o formato de exportação %2 não é suportado (só 1, PDF).").arg(QLatin1String(documento)).arg(formato));
}

} // namespace

void TspdNFe::ExportarDanfe(const QString& aNumLote, const QString& aLoteNotas, const QString& aArquivoModelo,
                            int aFormato, const QString& aExportarParaArquivo, bool aCnpjDeTerceiro)
{
    Q_UNUSED(aNumLote);
    Q_UNUSED(aCnpjDeTerceiro);
    formatoPdf(aFormato, "DANFE");
    const DadosDanfe dados = LeDadosDanfe(aLoteNotas.toUtf8());
    DanfeMontado danfe = MontaDanfe(dados, OrientacaoDoModelo(aArquivoModelo), DanfeSettings.LogotipoEmitente);
    gravaPdfInteiro(*danfe.relatorio, aExportarParaArquivo);
}

void TspdNFe::ImprimirDanfe(const QString& aNumLote, const QString& aLoteNotas, const QString& aArquivoModelo,
                            const QString& aImpressora)
{
    Q_UNUSED(aNumLote);
    const DadosDanfe dados = LeDadosDanfe(aLoteNotas.toUtf8());
    DanfeMontado danfe = MontaDanfe(dados, OrientacaoDoModelo(aArquivoModelo), DanfeSettings.LogotipoEmitente);
    ImprimeNaImpressora(*danfe.relatorio, aImpressora, QStringLiteral("DANFE"));
}

void TspdNFe::ExportarCCe(const QString& aXmlCCe, const QString& aSalvarComo)
{
    DanfeMontado carta = MontaCCe(LeDadosCCe(aXmlCCe.toUtf8()));
    gravaPdfInteiro(*carta.relatorio, aSalvarComo);
}

void TspdNFe::ImprimirCCe(const QString& aXmlCCe, const QString& aImpressora)
{
    const DadosCCe dados = LeDadosCCe(aXmlCCe.toUtf8());
    DanfeMontado carta = MontaCCe(dados);
    if (!aImpressora.isEmpty()) {
        ImprimeNaImpressora(*carta.relatorio, aImpressora, QStringLiteral("CC-e"));
        return;
    }
    const QString pasta = PastaTemporariaKit();
    if (pasta.isEmpty())
        throw ErroKit(QStringLiteral("CC-e: a pasta temporária do usuário não pôde ser usada."));
    gravaPdfInteiro(*carta.relatorio, pasta + dados.chave + QStringLiteral(".pdf"));
}

void TspdNFCe::ExportarDanfce(const QString& aNumLote, const QString& aLoteNotas, const QString& aArquivoModelo,
                              int aFormato, const QString& aExportarParaArquivo)
{
    Q_UNUSED(aNumLote);
    Q_UNUSED(aArquivoModelo);
    formatoPdf(aFormato, "DANFC-e");
    DanfeMontado danfce = MontaDanfce(LeDadosDanfce(aLoteNotas.toUtf8()), DanfeSettings.LogotipoEmitente);
    gravaPdfInteiro(*danfce.relatorio, aExportarParaArquivo);
}

void TspdNFCe::ImprimirDanfce(const QString& aNumLote, const QString& aLoteNotas, const QString& aArquivoModelo,
                              const QString& aImpressora)
{
    Q_UNUSED(aNumLote);
    Q_UNUSED(aArquivoModelo);
    DanfeMontado danfce = MontaDanfce(LeDadosDanfce(aLoteNotas.toUtf8()), DanfeSettings.LogotipoEmitente);
    ImprimeNaImpressora(*danfce.relatorio, aImpressora, QStringLiteral("DANFC-e"));
}

void TspdCTe::ExportarDACTEParaPDF(const QString& XML, const QString& ArquivoRtm, const QString& FileName,
                                   bool aFormataExportacao)
{
    Q_UNUSED(ArquivoRtm);
    Q_UNUSED(aFormataExportacao);
    DanfeMontado dacte = MontaDacte(LeDadosDacte(XML.toUtf8()), DacteSettings.LogotipoEmitente);
    gravaPdfInteiro(*dacte.relatorio, FileName);
}

void TspdCTe::ImprimirDACTE(const QString& XML, const QString& ArquivoRtm, const QString& Impressora)
{
    Q_UNUSED(ArquivoRtm);
    DanfeMontado dacte = MontaDacte(LeDadosDacte(XML.toUtf8()), DacteSettings.LogotipoEmitente);
    ImprimeNaImpressora(*dacte.relatorio, Impressora, QStringLiteral("DACTE"));
}

void TspdMDFe::ExportarMDFe(const QString& XML, const QString& aArquivoRtm, const QString& aArquivo, int aFormato)
{
    Q_UNUSED(aArquivoRtm);
    formatoPdf(aFormato, "DAMDFE");
    DanfeMontado damdfe = MontaDamdfe(LeDadosDamdfe(XML.toUtf8()), DAMDFESettings.LogotipoEmitente);
    gravaPdfInteiro(*damdfe.relatorio, aArquivo);
}

void TspdMDFe::ImprimirMDFe(const QString& aXMLDestinatario, const QString& aArquivoRtm, const QString& aImpressora)
{
    Q_UNUSED(aArquivoRtm);
    DanfeMontado damdfe = MontaDamdfe(LeDadosDamdfe(aXMLDestinatario.toUtf8()), DAMDFESettings.LogotipoEmitente);
    ImprimeNaImpressora(*damdfe.relatorio, aImpressora, QStringLiteral("DAMDFE"));
}

} // namespace torka::edoc_kit
