// A filled title shown, printed, written to PDF or turned into a picture: the layout chosen
// for the title, built from its table, filled, and handed to the report engine. Every call
// takes its layout and gives it back before it returns.
#pragma once

#include "finance/boletos/slips/gbLayoutsBoleto.h"

#include <QImage>
#include <QStringList>
#include <functional>
#include <memory>

namespace torka::report {
class Report;
class PreparedReport;
}

namespace torka::boletos {

class TgbTitulo;

// 399 with unregistered collection: TBoletoSemRegistro; 104: TBoleto104; 021: TBoleto021;
// any other: TBoleto.
TLayoutBoleto EscolherLayout(const TgbTitulo& Titulo);

// A layout freed goes back to be given again, made once more the layout it was built as (a
// run fills one for every title; building one was a fifth of a slip).
struct DevolveLayout {
    TLayoutBoleto Layout = TLayoutBoleto::TBoleto;
    void operator()(report::Report* boleto) const noexcept;
};
using LayoutPreparado = std::unique_ptr<report::Report, DevolveLayout>;

// The layout as a report: A4 portrait, margins top 5, left and right 10, bottom 0 mm, in
// 96-dpi units, its bands and boxes from the table, as built and never filled.
LayoutPreparado CriarLayout(TLayoutBoleto Layout);

// The printers the slips go to; the real ones by default, tests put theirs.
struct ImpressorasBoleto {
    std::function<QStringList()> Instaladas;  // names, in the system's order
    // Prints the report on the printer of that name (empty: the default printer).
    std::function<void(report::Report& Boleto, const QString& Impressora)> Imprimir;
};
ImpressorasBoleto& Impressoras();

void Visualizar(TgbTitulo& Titulo);
void Imprimir(TgbTitulo& Titulo);
// Writes the slip into a new PDF file of the user's private folder and returns its path;
// Operacao "I..." also prints it, "V..." also previews it; OrigemGeracao other than "A" first
// sends the print to the first installed printer with "PDF" in its name. MensagemInstrucao
// receives the instruction lines of the slip.
QString GerarPDF(TgbTitulo& Titulo, const QString& Operacao, const QString& OrigemGeracao, QStringList& MensagemInstrucao);
// The same, also handing back the slip's prepared pages: a run that merges its slips writes
// the merged file from them instead of reading every file it wrote back in.
QString GerarPDF(TgbTitulo& Titulo, const QString& Operacao, const QString& OrigemGeracao, QStringList& MensagemInstrucao,
                 std::shared_ptr<const report::PreparedReport>& Paginas);
// Writes the slip of the title into that file (an existing one is overwritten) and returns
// its instruction lines.
QStringList GravarPdfBoleto(TgbTitulo& Titulo, const QString& Arquivo);
// Page 1 of the standard slip of the title, monochrome, at 96 dpi.
QImage ImagemBoleto(TgbTitulo& Titulo);
// The compensation slip cut out of ImagemBoleto.
QImage ImagemFichaCompensacao(TgbTitulo& Titulo);

// The folder the PDFs go to: private to the user (the runtime folder, or a temporary folder
// only the user can open).
QString PastaPdfBoletos();
// A new empty file of that folder, "prefixo" + a random suffix + ".pdf", created
// exclusively (a name taken is drawn again) and readable by the user alone; a folder
// that refuses it raises with the system's cause.
QString CriaPdfPrivado(const QString& prefixo);

} // namespace torka::boletos
