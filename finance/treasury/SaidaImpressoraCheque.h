// The cheque screen's printer: each printout (fronts, back sides, copy vouchers) first shows
// the print set-up dialog, which chooses where its pages go: a print queue (raw ESC/P through
// "lp -o raw -d QUEUE", no shell) or, printing to a file, the pages as plain text into that
// file. A cancelled dialog prints nothing, so the cheques of that run are not numbered.
#pragma once

#include "finance/treasury/ImpressaoCheque.h"
#include "platform/text_printer/TextPrinters.h"

namespace torka::treasury {

class SaidaImpressoraCheque : public SaidaCheque {
public:
    // filaLembrada: the queue the dialog starts on, and where the queue chosen is kept for the
    // next printout (the screen's; none: the system's default each time); runner: how the
    // bytes reach "lp" (empty: the program is run).
    explicit SaidaImpressoraCheque(QString* filaLembrada = nullptr, text_printer::SpoolerTextPrinter::Runner runner = {});
    bool Prepara(int linhas, int colunas, bool oitavos) override;
    text_printer::TextPrinter& Impressora() override { return impressora_; }
    // The queue the user chose (empty: the default one, or a file).
    const QString& Fila() const { return impressora_.fila; }

private:
    class Escolhida : public text_printer::BufferedTextPrinter {
    public:
        QString fila, arquivo;
        text_printer::SpoolerTextPrinter::Runner runner;

    protected:
        void Deliver(const text_printer::TextDocument& documento) override;
    };
    Escolhida impressora_;
    QString* filaLembrada_;
};

} // namespace torka::treasury
