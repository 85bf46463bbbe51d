// The main window's receipts: the library's manual receipt of receivable titles and the
// collection instructions of receivable titles, each shown modally over the window.
#include "host/HostRegistry.h"
#include "library/Exports.h"

namespace torka::host {

namespace {

const HostRegistrar recebimentoTitulos(HostAction{"torka_recebimento_titulos", [](HostContext&, QWidget*, void* exportAddress) {
                                                      reinterpret_cast<library::RecebimentoTitulosExport>(exportAddress)(nullptr, true);
                                                  }});

const HostRegistrar instrucoesCobranca(HostAction{"torka_instrucoes_cobranca", [](HostContext&, QWidget*, void* exportAddress) {
                                                      reinterpret_cast<library::InstrucoesCobrancaExport>(exportAddress)(nullptr, true);
                                                  }});

} // namespace

} // namespace torka::host
