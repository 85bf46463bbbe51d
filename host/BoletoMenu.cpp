// The main window's working slip: the slip export opens the host's boleto
// screen, which writes the PDF of a title through that export, as the `boleto`
// job does.
#include "host/HostLibrary.h"
#include "host/HostRegistry.h"
#include "host/U_Boleto_Pdf.h"
#include "library/BoletoGerado.h"
#include "library/Exports.h"

namespace torka::host {

namespace {

const HostRegistrar boletoMenu(HostAction{
    "ex_gera_boleto_pdf", [](HostContext&, QWidget* parent, void* exportAddress) {
        auto* screen = new TF_Boleto_Pdf(parent);
        auto gerar = reinterpret_cast<library::BoletoPdfExport>(exportAddress);
        screen->RunExport = [gerar](const QString& titulo, const QString& pdf, library::BoletoGerado& gerado) {
            gerar(&titulo, &pdf, &gerado);
        };
        screen->ShowModal();
        screen->Free();
    }});

} // namespace

} // namespace torka::host
