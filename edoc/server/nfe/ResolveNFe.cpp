// Resolve and discard of NF-e left in processing: the note is claimed (a second station's
// resolve, send or cancellation of it is refused meanwhile, and so is this one while another
// holds it), asked for by its access key; while the server still holds it as pending it is
// resolved there and read again.
#include "edoc/server/nfe/EnvioNFe.h"

#include "edoc/server/CaminhosManager.h"
#include "edoc/server/RespostasManager.h"
#include "edoc/server/ReservaDocumento.h"
#include "platform/db/Dataset.h"
#include "platform/values/Exceptions.h"

namespace torka::edoc {

namespace {


bool pendenteNoServidor(const QString& s)
{
    static const QStringList kPendentes{QStringLiteral("P"), QString(), QStringLiteral("REGISTRADA"),
                                        QStringLiteral("ENVIADA"), QStringLiteral("RECEBIDA")};
    return kPendentes.contains(s);
}

} // namespace

TRetornoManager EnvioNFe::consultarNFe(const QString& chave, double nota)
{
    const QString resposta = cliente_.Get(MontaCaminho("consultaChave", kTipoNFe, {{QStringLiteral("chave"), chave}}));
    validaException(resposta, cliente_.delimitador());
    return interpretarRetorno(LinhasDaResposta(resposta).value(0), cliente_.delimitador(), nota, pagina);
}

void EnvioNFe::resolverNFeFacade(db::Dataset& notas)
{
    log_(QString(), Qt::black);
    if (modo.codigo != 1) {
        aviso_(QStringLiteral("Atenção! Somente é possível utilizar o Resolve no modo Normal!"));
        return;
    }
    if (!verificarSelecaoNFe(notas, QLatin1Char('R')))
        return;
    try {
        for (; !notas.Eof(); notas.Next()) {
            const double id = notas.FieldByName(QStringLiteral("ID_NOTA_FISCAL")).AsFloat();
            const QString chave = notas.FieldByName(QStringLiteral("CHAVE_ACESSO")).AsString().trimmed();
            if (!chave.isEmpty()) {
                resolverNFe(id, chave);
            } else {
                ReservaDocumento reserva(QStringLiteral("NFE"), id, DescricaoReservaNFe(id));
                if (const std::optional<QString> ocupada = reserva.toma()) {
                    aviso_(*ocupada);
                    continue;
                }
                log_(QStringLiteral("Resolvendo NFe..."), Qt::black);
                setarNFeDigitacao(id);
                log_(QStringLiteral("NFe Resolvida!!"), Qt::black);
            }
            log_(QString(), Qt::black);
        }
        if (reselecionarDocumentos)
            reselecionarDocumentos(notas);
        if (pagamentos) {
            pagamentos->depoisDoEnvio(notas);
            for (notas.First(); !notas.Eof(); notas.Next())
                pagamentos->cancelamentoSupplierPay(notas);
        }
    } catch (const Exception& e) {
        if (reselecionarDocumentos)
            reselecionarDocumentos(notas);
        log_(e.Message(), Qt::red);
    }
}

TRetornoManager EnvioNFe::resolverNFe(double nota, const QString& chave)
{
    TRetornoManager r;
    ReservaDocumento reserva(QStringLiteral("NFE"), nota, DescricaoReservaNFe(nota));
    if (const std::optional<QString> ocupada = reserva.toma()) {
        aviso_(*ocupada);
        return r;
    }
    ponto("nfe-resolvendo");
    try {
        log_(QStringLiteral("Consultando NFe ..."), Qt::black);
        r = consultarNFe(chave, nota);
        if (pendenteNoServidor(r.situacao)) {
            log_(QStringLiteral("Setando parâmetros ..."), Qt::black);
            log_(QStringLiteral("Resolvendo NFe..."), Qt::black);
            // A request that never got the server's answer (time-out, connection lost) says
            // nothing of the note: it stays in processing for the next resolve. Only the
            // server's own refusal sends it back to typing.
            const QString resposta = cliente_.Post(MontaCaminho("resolve", kTipoNFe), {{QStringLiteral("chaveNota"), chave}});
            try {
                validaException(resposta, cliente_.delimitador());
            } catch (const Exception& e) {
                const QString m = e.Message();
                if (!m.contains(QLatin1String("EspdManNFeHandleNotFoundException")) &&
                    !m.toUpper().contains(QLatin1String("CERTIFICADO VENCIDO"))) {
                    descartarNFe(chave);
                    setarFormaEmissao(nota, 1);
                }
                setarNFeDigitacao(nota);
                throw;
            }
            r = lerRetornoDocumento(nota, chave, true, QString(), QString());
        }
        log_(QStringLiteral("Processando retorno..."), Qt::black);
        aplicarSituacaoNFe(r, true);
        exibirRetorno(r, QStringLiteral("NFe"));
    } catch (const Exception& e) {
        log_(e.Message(), Qt::red);
    }
    return r;
}

} // namespace torka::edoc
