// The collection-file exports of libtorka.so: the host's display-free road to the
// boleto collection files. Each runs its job on the host's request; nothing is
// caught, a refused title or file reaches the host as the engine's exception. The
// remittance is written from titles in their JSON form, or from stored titles by key
// (their boletos generated), filled as the boleto run fills them.
#include "library/CollectionRequest.h"
#include "library/Exports.h"

#include "finance/boletos/generation/TarefaBoletos.h"
#include "finance/collection_files/CobrancaTarefas.h"
#include "platform/values/Exceptions.h"

namespace {

torka::cobranca::SaidaCobranca saidaDe(torka::library::CollectionRequest* request)
{
    if (!request)
        throw torka::Exception(QStringLiteral("A tarefa de cobrança não recebeu o pedido do host."));
    torka::cobranca::SaidaCobranca saida{[request](const QString& l) { request->PrintLine(l); },
                                         [request](const QString& a) { request->PrintNotice(a); },
                                         {}};
    if (request->PrintUtf8Lines({}))
        saida.LinhasUtf8 = [request](QByteArrayView linhas) { request->PrintUtf8Lines(linhas); };
    return saida;
}

} // namespace

extern "C" TORKA_EXPORT void torka_cobranca_remessa(torka::library::CollectionRequest* request)
{
    const auto saida = saidaDe(request);
    torka::cobranca::GerarRemessaDeTitulos(request->Arguments(), saida);
}

extern "C" TORKA_EXPORT void torka_cobranca_remessa_titulos(torka::library::CollectionRequest* request)
{
    const auto saida = saidaDe(request);
    const QStringList argumentos = request->Arguments();
    if (argumentos.size() < 3)
        throw torka::Exception(QStringLiteral("Uso: remessa BANCO TITULOS PASTA [--layout 240|400] [--numero N] "
                                              "[--data dd/mm/aaaa] [--teste]"));
    const torka::boletos::geracao::SaidaTarefa avisos{saida.Linha, saida.Aviso};
    const QByteArray titulos = torka::boletos::geracao::TitulosDaRemessaJson(argumentos[1], avisos);
    torka::cobranca::GerarRemessaDeJson(argumentos, titulos, saida);
}

extern "C" TORKA_EXPORT void torka_cobranca_retorno(torka::library::CollectionRequest* request)
{
    const auto saida = saidaDe(request);
    torka::cobranca::LerRetornoDeCobranca(request->Arguments(), saida);
}
