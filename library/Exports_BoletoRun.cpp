// The boleto run export of libtorka.so: the host's display-free road (and its main
// window's Boletos menu) to GerarBoleto for titles given by key. The receivables list's
// rule decides first, so every road issues the same titles: a title it refuses is told
// with its reason and left out of the run. Nothing is caught: a refused command or a
// run with a failed or refused title reaches the host as an exception, after the lines
// of what was done.
#include "library/CollectionRequest.h"
#include "library/Exports.h"

#include "core/U_TORKA.h"
#include "finance/boletos/generation/TarefaBoletos.h"
#include "finance/receivables/BoletosTituloReceber.h"
#include "platform/values/Exceptions.h"
#include "platform/values/Format.h"

extern "C" TORKA_EXPORT void torka_boletos_gerar(torka::library::CollectionRequest* request)
{
    using namespace torka;
    if (!request)
        throw Exception(QStringLiteral("A tarefa de boletos não recebeu o pedido do host."));
    QStringList argumentos = request->Arguments();
    if (argumentos.size() != 2)
        throw Exception(QStringLiteral("Uso: boletos TITULOS PASTA"));
    const boletos::geracao::SaidaTarefa saida{[request](const QString& l) { request->PrintLine(l); },
                                              [request](const QString& a) { request->PrintNotice(a); }};
    QStringList aceitos;
    bool recusou = false;
    for (const double chave : boletos::geracao::ChavesDosTitulos(argumentos[0])) {
        const bool semBoleto = receivables::LeSituacaoBoleto(chave).boletos == 0;
        const QString problema = receivables::ProblemaBoletoLote(chave, semBoleto);
        if (problema.isEmpty()) {
            aceitos << FloatToStr(chave);
            continue;
        }
        recusou = true;
        const Variant numero = RetornaCampo(QStringLiteral("TORKA_FIN.TITULO_RECEBER"), QStringLiteral("NUMERO_TITULO"),
                                            QStringLiteral("SEQUENCIAL_TITULO_RECEBER"), QString(), chave);
        saida.Aviso(numero.isNull() ? QStringLiteral("Título %1: %2").arg(FloatToStr(chave), problema)
                                    : QStringLiteral("Título %1 (%2): %3").arg(FloatToStr(chave), numero.AsString(), problema));
    }
    if (aceitos.isEmpty())
        throw Exception(QStringLiteral("Nenhum título pode ter boleto."));
    argumentos[0] = aceitos.join(u',');
    boletos::geracao::GerarBoletosDeTitulos(argumentos, saida);
    if (recusou)
        throw Exception(QStringLiteral("Nem todos os títulos tiveram boleto."));
}
