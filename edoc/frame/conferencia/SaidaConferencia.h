// Where the managers' own reports go: the preview window or the printer without a dialog. A
// test or a caller puts its own in place.
#pragma once

#include <QString>

#include <functional>

namespace torka::report {
class Report;
class Image;
class PreparedReport;
}

namespace torka::edoc {

// Millimetres and points of the copies: A4 with narrow margins, small print as on a DANFE.
inline constexpr double kMargemConferencia = 8;
inline constexpr double kFonteConferencia = 7;

struct SaidaConferencia {
    std::function<void(report::Report& relatorio)> visualiza;
    std::function<void(report::Report& relatorio)> imprime;
};
// TF_Preview around the report; the printer with no print dialog.
SaidaConferencia SaidaConferenciaPadrao();

// The company's logo into the image once (its Tag marks it loaded) when the image is shown;
// a logo that cannot be had leaves the image empty and never stops the print.
void CarregaLogotipoUmaVez(report::Image& imagem);

// The sheet labels of a laid-out run: every page's item rotulo holds the id of the document the
// page belongs to; it becomes "sheet/sheets" counted within that document.
void NumeraFolhasPorDocumento(report::PreparedReport& paginas, const QString& rotulo);

} // namespace torka::edoc
