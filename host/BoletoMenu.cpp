// The main window's working slip: the slip export opens the host's boleto
// screen, which writes the PDF of a title through that export, as the `boleto`
// job does.
#include "host/HostLibrary.h"
#include "host/HostRegistry.h"
#include "host/U_Boleto_Pdf.h"
#include "library/BoletoGerado.h"
#include "host/RequisicaoLinhas.h"
#include "library/Exports.h"
#include "platform/values/Exceptions.h"

namespace torka::host {

namespace {

const HostRegistrar boletoMenu(HostAction{
    "ex_gera_boleto_pdf", [](HostContext& context, QWidget* parent, void* exportAddress) {
        auto* screen = new TF_Boleto_Pdf(parent);
        auto gerar = reinterpret_cast<library::BoletoPdfExport>(exportAddress);
        screen->RunExport = [gerar](const QString& titulo, const QString& pdf, library::BoletoGerado& gerado) {
            gerar(&titulo, &pdf, &gerado);
        };
        // Stored titles through the boleto run, as the `boletos` job issues them.
        HostLibrary& loaded = context.library;
        screen->RunBoletos = [&loaded](const QStringList& argumentos, const std::function<void(const QString&)>& linha,
                                       const std::function<void(const QString&)>& aviso) {
            auto run = reinterpret_cast<library::BoletoRunExport>(loaded.symbol("torka_boletos_gerar"));
            if (!run)
                throw Exception(QStringLiteral("A biblioteca %1 não tem a função torka_boletos_gerar.").arg(loaded.path()));
            RequisicaoLinhas request(argumentos, linha, aviso);
            run(&request);
        };
        screen->ShowModal();
        screen->Free();
    }});

} // namespace

} // namespace torka::host
