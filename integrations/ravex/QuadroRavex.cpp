// The request frame of the Ravex operations: the console resource looked up with its
// two refusals, one request with the run's bearer token, the answer judged (status 200
// and "success" true), and a failure ended by the operation's kind.
#include "integrations/ravex/RavexRest.h"

#include "integrations/console/ConsoleIntegracao.h"
#include "integrations/console/ReservaLinha.h"
#include "integrations/trip_monitoring/CamposJson.h"
#include "integrations/trip_monitoring/U_IntegracaoMonitoramentoViagens.h"
#include "platform/db/Field.h"
#include "platform/values/Format.h"

#include <QDateTime>

#include <algorithm>

namespace torka::integrations {

QString DataHoraRavex(const QDateTime& momento)
{
    return momento.toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.zzz'Z'"));
}

QString ComPonto(const QString& texto)
{
    QString t = texto;
    return t.replace(u',', u'.');
}

QString ComValores(QString recurso, std::vector<std::pair<QString, QString>> valores)
{
    std::stable_sort(valores.begin(), valores.end(),
                     [](const auto& a, const auto& b) { return a.first.size() > b.first.size(); });
    for (const auto& [nome, valor] : valores)
        recurso.replace(nome, ValorDeCaminho(valor));
    return recurso;
}

QString CampoRavex(db::Query& q, const char* nome)
{
    return q.Active() && !q.IsEmpty() ? q.FieldByName(QString::fromLatin1(nome)).AsString() : QString();
}

QString RavexRest::texto(db::Query& q, const char* campo) { return CampoRavex(q, campo); }

RavexRest::RavexRest(TF_IntegracaoMonitoramentoViagens& form) : f_(form) {}

void RavexRest::log(const QString& recurso, double AIdAPI, int status, const QString& chave, const QString& envio,
                    const QString& retorno, const QString& identificador)
{
    f_.GravaLogIntegracao(recurso, 0, AIdAPI, status, chave, envio, retorno, identificador);
}

bool RavexRest::falhou(const OperacaoRavex& op, FalhaRavex tipo, int status, const QString& corpo, const QString& texto)
{
    f_.vStatusCode = status;
    f_.vRecurso = QString::fromUtf8(op.nomeReportado);
    f_.vJsonEnvio = SemCredenciais(corpo, f_.segredos());
    // An operation without a pending identifier of its own reports the load.
    f_.vIdentificador = op.pendente ? QString::fromUtf8(op.pendente) : FloatToStr(f_.vSequencialRomaneio);
    f_.exibirLog(QString::fromUtf8(op.falhaPrefixo) + SemCredenciais(texto, f_.segredos()) + QString::fromUtf8(op.falhaSufixo),
                 Qt::red);
    if (tipo == FalhaRavex::Abort)
        Abort();
    if (tipo == FalhaRavex::Erro)
        f_.vErro = true;
    return tipo == FalhaRavex::Continua;
}

bool RavexRest::naoAceita(const OperacaoRavex& op, const Troca& t)
{
    if (op.naoAceitaLinha && op.naoAceita == FalhaRavex::Continua) {
        f_.exibirLog(QString::fromUtf8(op.naoAceitaLinha), Qt::blue);
        return true;
    }
    if (op.naoAceita == FalhaRavex::Continua) {
        f_.exibirLog(SemCredenciais(t.texto, f_.segredos()), Qt::red);
        return true;
    }
    return falhou(op, op.naoAceita, t.status, t.corpo, t.texto);
}

RavexRest::Troca RavexRest::troca(const OperacaoRavex& op, double AIdAPI, const QString& ARecurso,
                                  const QByteArray& metodo, const std::function<QString(const QString&)>& url,
                                  const QByteArray& corpo)
{
    if (op.primeiraLinha)
        f_.exibirLog(QString::fromUtf8(op.primeiraLinha), Qt::black);
    Troca t;
    t.corpo = QString::fromUtf8(corpo);
    std::optional<RecursoConsole> linha;
    if (op.recusa == FalhaRavex::Abort) {
        linha = f_.recursoDaOperacao(AIdAPI, ARecurso, QString::fromUtf8(op.nomeReportado));
    } else {
        // A kind-E operation refused by the console marks the run failed and sends nothing:
        // a request to the address a missing resource leaves could only fail.
        linha = BuscaRecurso(AIdAPI, ARecurso);
        if (!linha || linha->usuario.isEmpty() || linha->senha.isEmpty() || linha->nomeRecurso != ARecurso.toUpper()) {
            try {
                f_.recursoDaOperacao(AIdAPI, ARecurso, QString::fromUtf8(op.nomeReportado));
            } catch (const EAbort&) {
            }
            f_.vErro = true;
            return t;
        }
    }
    const QString endereco = url(linha->recurso);
    // A claim another run took over (this one stood still past its minutes) ends this run.
    if (reserva_ && !reserva_->Renova()) {
        f_.vStatusCode = 999;
        f_.vRecurso = QString::fromUtf8(op.nomeReportado);
        f_.vJsonEnvio.clear();
        f_.vIdentificador = QString::fromUtf8(op.pendente ? op.pendente : "");
        f_.exibirLog(QStringLiteral("Atenção! Outra estação assumiu o envio dos registros da empresa à Ravex."), Qt::red);
        Abort();
    }
    bool lida = false;
    try {
        const auto resposta = f_.executa(metodo, endereco, corpo);
        lida = true;
        t.enviada = true;
        t.status = resposta.status;
        t.texto = resposta.texto;
        t.aceita = t.status == 200 && CampoJsonTexto(t.texto, QStringLiteral("success")) == u"true";
    } catch (const EAbort&) {
        throw;
    } catch (const Exception& e) {
        t.enviada = false;
        falhou(op, op.excecao, lida ? t.status : 0, t.corpo, f_.StatusUltimaResposta() ? f_.ultimaResposta_.texto : e.Message());
    }
    return t;
}

void RavexRest::grava(const char* sql, const QString& id, double chave)
{
    db::Query q;
    q.SQL().SetText(QString::fromUtf8(sql));
    if (id.isNull())
        q.ParamByName(QStringLiteral("id")).Clear();
    else
        q.ParamByName(QStringLiteral("id")).SetAsString(id);
    q.ParamByName(QStringLiteral("chave")).SetAsFloat(chave);
    q.ExecSQL();
}

} // namespace torka::integrations
