// The main window's return menu: each bank's return export opens the host's
// return screen on that bank; the screen calls the library's export to fill
// its list.
#include "host/HostLibrary.h"
#include "host/HostRegistry.h"
#include "host/U_Processar_Retorno.h"
#include "library/Exports.h"
#include "platform/values/Exceptions.h"

namespace torka::host {

namespace {

void openReturnScreen(HostContext& context, QWidget* parent, const library::ExportEntry& entry)
{
    auto* screen = new TF_Processar_Retorno(parent);
    HostLibrary& loaded = context.library;
    screen->RunExport = [&loaded](const char* name, library::ReturnForm** form) {
        auto run = reinterpret_cast<library::ReturnFileExport>(loaded.symbol(name));
        if (!run)
            throw Exception(QStringLiteral("A biblioteca %1 não tem a função %2.")
                                .arg(loaded.path(), QString::fromLatin1(name)));
        run(form);
    };
    screen->SelectBank(ReturnExportBank(entry));
    screen->ShowModal();
    screen->Free();
}

// One action per return export of the catalogue.
[[maybe_unused]] const bool registered = [] {
    for (const library::ExportEntry& entry : library::kExports) {
        if (entry.kind != library::ExportKind::ReturnFile)
            continue;
        HostRegistrar registrar(HostAction{entry.name, [&entry](HostContext& context, QWidget* parent, void*) {
            openReturnScreen(context, parent, entry);
        }});
    }
    return true;
}();

} // namespace

} // namespace torka::host
