// The NF-e component's DANFE export: the note's XML drawn on the layout its model file names
// and written as PDF, whole or not at all.
#include "platform/edoc_kit/TspdNFe.h"

#include "platform/edoc_kit/Tx2.h"
#include "platform/edoc_kit/danfe/Danfe.h"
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

} // namespace

void TspdNFe::ExportarDanfe(const QString& aNumLote, const QString& aLoteNotas, const QString& aArquivoModelo,
                            int aFormato, const QString& aExportarParaArquivo, bool aCnpjDeTerceiro)
{
    Q_UNUSED(aNumLote);
    Q_UNUSED(aCnpjDeTerceiro);
    if (aFormato != 1)
        throw ErroKit(QStringLiteral("DANFE: o formato de exportação %1 não é suportado (só 1, PDF).").arg(aFormato));
    const DadosDanfe dados = LeDadosDanfe(aLoteNotas.toUtf8());
    DanfeMontado danfe = MontaDanfe(dados, OrientacaoDoModelo(aArquivoModelo), DanfeSettings.LogotipoEmitente);
    gravaPdfInteiro(*danfe.relatorio, aExportarParaArquivo);
}

} // namespace torka::edoc_kit
