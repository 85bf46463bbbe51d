#include "finance/treasury/SaidaImpressoraCheque.h"

#include "platform/ui/Dialogs.h"
#include "platform/values/Exceptions.h"

#include <QDir>
#include <QSaveFile>

namespace torka::treasury {

SaidaImpressoraCheque::SaidaImpressoraCheque(QString* filaLembrada, text_printer::SpoolerTextPrinter::Runner runner)
    : filaLembrada_(filaLembrada)
{
    impressora_.runner = std::move(runner);
}

bool SaidaImpressoraCheque::Prepara(int, int, bool)
{
    ui::PrintDialog dialogo;
    if (filaLembrada_)
        dialogo.PrinterName = *filaLembrada_;
    if (!dialogo.Execute())
        return false;
    // One copy whatever the dialog says: a cheque form is never printed twice.
    impressora_.arquivo = dialogo.OutputFileName;
    impressora_.fila = impressora_.arquivo.isEmpty() ? dialogo.PrinterName : QString();
    if (filaLembrada_ && !impressora_.fila.isEmpty())
        *filaLembrada_ = impressora_.fila;
    return true;
}

void SaidaImpressoraCheque::Escolhida::Deliver(const text_printer::TextDocument& documento)
{
    if (arquivo.isEmpty()) {
        text_printer::SpoolerTextPrinter::SendToQueue(fila, documento, runner);
        return;
    }
    text_printer::WriteDocumentFile(documento, arquivo);
}

} // namespace torka::treasury
