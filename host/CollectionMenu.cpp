// The main window's collection files: each collection export opens the host's
// collection-file screen on its kind of file; the screen calls the exports
// with the arguments the `cobranca` job takes.
#include "host/HostLibrary.h"
#include "host/HostRegistry.h"
#include "host/U_Arquivo_Cobranca.h"
#include "library/Exports.h"
#include "platform/values/Exceptions.h"

namespace torka::host {

namespace {

void openCollectionScreen(HostContext& context, QWidget* parent, TF_Arquivo_Cobranca::Modo modo)
{
    auto* screen = new TF_Arquivo_Cobranca(parent, modo);
    HostLibrary& loaded = context.library;
    screen->RunExport = [&loaded](const char* name, library::CollectionRequest& request) {
        auto run = reinterpret_cast<library::CollectionExport>(loaded.symbol(name));
        if (!run)
            throw Exception(QStringLiteral("A biblioteca %1 não tem a função %2.").arg(loaded.path(), QLatin1String(name)));
        run(&request);
    };
    screen->ShowModal();
    screen->Free();
}

const HostRegistrar remessa(HostAction{"torka_cobranca_remessa", [](HostContext& context, QWidget* parent, void*) {
                                           openCollectionScreen(context, parent, TF_Arquivo_Cobranca::Modo::Remessa);
                                       }});
const HostRegistrar retorno(HostAction{"torka_cobranca_retorno", [](HostContext& context, QWidget* parent, void*) {
                                           openCollectionScreen(context, parent, TF_Arquivo_Cobranca::Modo::Retorno);
                                       }});

} // namespace

} // namespace torka::host
