// The boleto run export of libtorka.so: the host's display-free road (and its main
// window's Boletos menu) to GerarBoleto for titles given by key. Nothing is caught: a
// refused command or a run with a failed title reaches the host as an exception,
// after the lines of what was done.
#include "library/CollectionRequest.h"
#include "library/Exports.h"

#include "finance/boletos/generation/TarefaBoletos.h"
#include "platform/values/Exceptions.h"

extern "C" TORKA_EXPORT void torka_boletos_gerar(torka::library::CollectionRequest* request)
{
    if (!request)
        throw torka::Exception(QStringLiteral("A tarefa de boletos não recebeu o pedido do host."));
    torka::boletos::geracao::GerarBoletosDeTitulos(
        request->Arguments(), {[request](const QString& l) { request->PrintLine(l); },
                               [request](const QString& a) { request->PrintNotice(a); }});
}
