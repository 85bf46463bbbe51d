#include "platform/edoc_kit/danfe/ImpressaoKit.h"

#include "platform/edoc_kit/Tx2.h"
#include "platform/report/Report.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinterInfo>

#include <unistd.h>

namespace torka::edoc_kit {

ImpressorasKit& ImpressorasDoKit()
{
    static ImpressorasKit impressoras{
        [] { return QPrinterInfo::availablePrinterNames(); },
        [](report::Report& relatorio, const QString& impressora) {
            report::PrintRequest pedido;
            pedido.Device = report::OutputDevice::Printer;
            pedido.ShowPrintDialog = false;
            pedido.PrinterName = impressora;
            relatorio.Print(pedido);
        },
    };
    return impressoras;
}

void ImprimeNaImpressora(report::Report& relatorio, const QString& impressora, const QString& documento)
{
    ImpressorasKit& i = ImpressorasDoKit();
    if (!impressora.isEmpty() && !i.Instaladas().contains(impressora))
        throw ErroKit(QStringLiteral("%1: a impressora \"%2\" não está instalada neste computador.").arg(documento, impressora));
    try {
        i.Imprimir(relatorio, impressora);
    } catch (const ErroKit&) {
        throw;
    } catch (const Exception& e) {
        throw ErroKit(e.Message());
    }
}

QString PastaTemporariaKit()
{
    const QString p = QDir(QDir::tempPath()).filePath(QStringLiteral("torka-edoc-%1").arg(QString::number(getuid())));
    QDir().mkpath(p);
    // Only its user may list or read the notes and prints left here.
    const QFileInfo info(p);
    if (!info.isDir() || info.isSymLink() || info.ownerId() != getuid()
        || !QFile::setPermissions(p, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner))
        return QString();
    return p + u'/';
}

} // namespace torka::edoc_kit
