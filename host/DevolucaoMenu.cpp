// The main window's sales menu: the merchandise return opens the host's return screen, whose
// "&Assistente" runs the library's return assistant on it.
#include "host/HostLibrary.h"
#include "host/HostRegistry.h"
#include "host/U_DevolucaoMercadoria.h"
#include "library/Exports.h"

namespace torka::host {

namespace {

const HostRegistrar devolucaoMercadoria(HostAction{"torka_devolucao_mercadoria", [](HostContext&, QWidget* parent, void* exportAddress) {
                                                       auto* tela = new TF_DevolucaoMercadoria(parent);
                                                       auto run = reinterpret_cast<library::DevolucaoMercadoriaExport>(exportAddress);
                                                       tela->RunExport = [run](library::DevolucaoForm* devolucao) { run(devolucao); };
                                                       tela->ShowModal();
                                                       tela->Free();
                                                   }});

} // namespace

} // namespace torka::host
