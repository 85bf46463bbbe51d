// The return-file job: reads a bank's payment return file on the main
// connection and prints one row per payment, so a return can be checked
// without a display.
#include "host/HostRegistry.h"
#include "host/U_Processar_Retorno.h"

namespace torka::host {

namespace {

const HostRegistrar registrar(HostJob{
    QStringLiteral("retorno"),
    QStringLiteral("<banco> <arquivo>: lê o arquivo de retorno de pagamentos do banco e lista as linhas"),
    [](HostContext& context) {
        context.out.flush();
        return RunProcessarRetornoJob(context.arguments);
    }});

} // namespace

} // namespace torka::host
