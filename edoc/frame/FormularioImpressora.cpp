#include "edoc/frame/FormularioImpressora.h"

#include "platform/values/Exceptions.h"

#include <QPrinterInfo>
#include <QProcess>

namespace torka::edoc {

SpoolerFormularios SpoolerDoSistema()
{
    SpoolerFormularios s;
    s.filas = [] { return QPrinterInfo::availablePrinterNames(); };
    s.filaPadrao = [] { return QPrinterInfo::defaultPrinterName(); };
    s.lpoptions = [](const QStringList& argumentos) {
        QProcess lpoptions;
        lpoptions.setProcessChannelMode(QProcess::MergedChannels);
        lpoptions.start(QStringLiteral("lpoptions"), argumentos);
        if (!lpoptions.waitForStarted())
            return QStringLiteral("O programa \"lpoptions\" (CUPS) não está instalado.");
        if (!lpoptions.waitForFinished(30000)) {
            lpoptions.kill();
            lpoptions.waitForFinished();
            return QStringLiteral("O programa \"lpoptions\" (CUPS) não respondeu.");
        }
        const QString resposta = QString::fromLocal8Bit(lpoptions.readAll()).trimmed();
        if (lpoptions.exitStatus() == QProcess::NormalExit && lpoptions.exitCode() == 0)
            return QString();
        return resposta.isEmpty() ? QStringLiteral("O programa \"lpoptions\" (CUPS) falhou.") : resposta;
    };
    return s;
}

void SetCustomForm(const QString& FormName, int ax, int ay, const SpoolerFormularios& spooler)
{
    const QStringList filas = spooler.filas();
    if (filas.isEmpty())
        return;
    QString fila = spooler.filaPadrao();
    if (fila.isEmpty())
        fila = filas.first();
    // Setting the media again replaces the form set before.
    const QString media = QStringLiteral("media=%1.%2x%3mm").arg(FormName).arg(ax * 10).arg(ay * 10);
    const QString erro = spooler.lpoptions({QStringLiteral("-p"), fila, QStringLiteral("-o"), media});
    if (!erro.isEmpty())
        throw Exception(erro);
}

} // namespace torka::edoc
