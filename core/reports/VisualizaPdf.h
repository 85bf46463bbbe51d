// A PDF the user asked to see (a boleto, a run's merged boletos) shown in the library's own
// preview, TF_Preview, its pages read back from the file as pictures: the user reads it there
// and prints it through the print dialog, which is handed the file itself. The desktop's PDF viewer opens it instead only when the
// installation asks for it (VisualizadorPdfDoSistema), and a shell a test or the host put in
// place takes the file as it takes every other one.
#pragma once

#include <QString>

class QWidget;

namespace torka::reports {

// False when the file is missing or the shell did not take it; the preview's own failures
// (a file that is no PDF, no pdftoppm) raise torka::Exception.
bool VisualizaPdf(const QString& arquivo, QWidget* owner = nullptr);

} // namespace torka::reports
