// The four PathFind steps of a load: the loading of its orders confirmed against
// its route (state 1), the release requested (2), the release asked for until
// PathFind reports it done (3), and a released trip taken back (0). Each runs in
// the request frame with the bearer token of the run; a state is written only
// after an accepted answer.
#include "integrations/trip_monitoring/U_IntegracaoMonitoramentoViagens.h"

#include "integrations/trip_monitoring/CamposJson.h"
#include "integrations/console/LeituraJson.h"
#include "platform/db/Field.h"
#include "platform/values/Format.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace torka::integrations {

enum class AceitePathFind { Status200, Status202, StatusDone, StatusReverted };

// One PathFind step as data.
struct OperacaoPathFind {
    const char* primeiraLinha;
    const char* metodo;
    AceitePathFind aceite;
    int estado;                   // written once accepted
    const char* linhaSucesso;
    Qt::GlobalColor corSucesso;
    const char* identificadorSucesso;
    const char* nomeReportado;    // the failure fields' resource
    const char* identificadorPendente;
    const char* falhaPrefixo;     // the red line: prefix, the answer's text, suffix
    const char* falhaSufixo;
};

namespace {

const OperacaoPathFind kConfirmar{
    "Enviando Carregamento dos Pedidos", "POST", AceitePathFind::Status200, 1, "Carregamento de Pedidos confirmado",
    Qt::darkGreen, "Confirmação de Careregamento Concluído", "confirmarCarregamento",
    "Confirmação de Careregamento Pendente", "Atenção! Falha na Confirmação do Carregamento de Pedidos - ",
    ", verique no console de integração"};
const OperacaoPathFind kLiberar{
    "Enviando Liberação de Viagem", "POST", AceitePathFind::Status202, 2,
    "Liberação de Viagem enviada, utilize o botão Resolve para verificar se a Viagem foi Liberada pelo sistema de "
    "monitoramento",
    Qt::blue, "Liberação de Viagem Concluído", "liberarViagem", "Liberação de Viagem Pendente",
    "Atenção! Falha na Liberação da Viagem - ", ""};
const OperacaoPathFind kConsultar{
    "Consultando Liberação de Viagem", "GET", AceitePathFind::StatusDone, 3, "Processo de Liberação de Viagem Concluído",
    Qt::darkGreen, "Processo de Liberação de Viagem Concluído", "ConsultarLiberacaoViagem",
    "Processo de Liberação de Viagem Pendente", "Atenção! Falha na Liberação da Viagem - ", ""};
const OperacaoPathFind kReverter{
    "Cancelando Liberação de Viagem", "POST", AceitePathFind::StatusReverted, 0, "Liberação de Viagem Cancelada",
    Qt::darkGreen, "Processo de Cancelamento da Liberação de Viagem Concluído", "ReverterLiberacaoViagem", "",
    "Atenção! Falha no Cancelamento da Liberação da Viagem - ", ""};

} // namespace

void TF_IntegracaoMonitoramentoViagens::gravaEstado(int estado)
{
    db::Query q;
    q.SQL().SetText(QStringLiteral("UPDATE torka_ven.romaneio SET status_monitoramento = :status_monitoramento\n"
                                   " WHERE sequencial_romaneio = :sequencial_romaneio"));
    q.ParamByName(QStringLiteral("status_monitoramento")).SetAsString(QString::number(estado));
    q.ParamByName(QStringLiteral("sequencial_romaneio")).SetAsFloat(vSequencialRomaneio);
    q.ExecSQL();
}

QString TF_IntegracaoMonitoramentoViagens::rotaRomaneio()
{
    if (!Q_Romaneio.Active() || Q_Romaneio.IsEmpty())
        return QStringLiteral("0");
    Q_Romaneio.First();
    return Q_Romaneio.FieldByName(QStringLiteral("rota_monitoramento_id")).AsString();
}

// One step: the frame's look-up, the request, the acceptance rule, the state, the log row
// and the pane's lines. A confirmation sends the load's route and points; the others put
// the route of the load's first order into the resource's address.
bool TF_IntegracaoMonitoramentoViagens::pathFind(const OperacaoPathFind& op, const QString& ARecurso, double AIdAPI)
{
    exibirLog(QString::fromUtf8(op.primeiraLinha), Qt::black);
    const QString nomeReportado = QString::fromUtf8(op.nomeReportado);
    const RecursoConsole linha = recursoDaOperacao(AIdAPI, ARecurso, nomeReportado);
    const bool confirmacao = op.aceite == AceitePathFind::Status200;
    QString url = linha.recurso;
    QByteArray corpo = "{}";
    if (confirmacao) {
        // The route of the first point row and every point of the load, in the query's order.
        Q_ValidaRotaMonitoramentoPOI.First();
        const QString rota = Q_ValidaRotaMonitoramentoPOI.FieldByName(QStringLiteral("rota_monitoramento_id")).AsString();
        QJsonArray pois;
        for (; !Q_ValidaRotaMonitoramentoPOI.Eof(); Q_ValidaRotaMonitoramentoPOI.Next())
            pois.append(Q_ValidaRotaMonitoramentoPOI.FieldByName(QStringLiteral("rota_monitoramento_poi")).AsString());
        corpo = "[" +
                QJsonDocument(QJsonObject{{QStringLiteral("idRoute"), rota}, {QStringLiteral("pois"), pois}})
                    .toJson(QJsonDocument::Compact) +
                "]";
    } else {
        url.replace(QStringLiteral(":idRoute"), ValorDeCaminho(rotaRomaneio()));
    }
    const QString envio = confirmacao ? QString::fromUtf8(corpo) : url;
    const QString chave = FloatToStr(vSequencialRomaneio);
    Resposta resposta;
    try {
        resposta = executa(op.metodo, url, corpo);
        switch (op.aceite) {
        case AceitePathFind::Status200:
            if (const LeituraJson lida = LeJson(resposta.texto); !lida.lida())
                throw Exception(lida.motivo + QStringLiteral(": ") + CortaTexto(resposta.texto, 500));
            if (resposta.status != 200)
                throw Exception(resposta.texto);
            break;
        case AceitePathFind::Status202:
            if (resposta.status != 202)
                throw Exception(resposta.texto);
            break;
        case AceitePathFind::StatusDone:
        case AceitePathFind::StatusReverted: {
            const auto status = MembroDoTopo(resposta.texto, QStringLiteral("status"));
            if (!status)
                throw Exception(QStringLiteral("Resposta sem status: ") + resposta.texto);
            if (op.aceite == AceitePathFind::StatusDone && *status != u"DONE") {
                exibirLog(QStringLiteral("Processo de Liberação Viagem pendente no Pathfind"), Qt::blue);
                return true;
            }
            if (op.aceite == AceitePathFind::StatusReverted && *status != u"REVERTED") {
                exibirLog(QStringLiteral("statuscode: ") + QString::number(resposta.status) + QStringLiteral(" error: ") +
                              resposta.texto,
                          Qt::red);
                return true;
            }
            break;
        }
        }
        vStatusCode = resposta.status;
        gravaEstado(op.estado);
        GravaLogIntegracao(ARecurso, 0, AIdAPI, resposta.status, chave, envio, resposta.texto,
                           QString::fromUtf8(op.identificadorSucesso));
        exibirLog(QString::fromUtf8(op.linhaSucesso), op.corSucesso);
        return true;
    } catch (const EAbort&) {
        throw;
    } catch (const Exception&) {
        const QString linhaFalha = QString::fromUtf8(op.falhaPrefixo) + resposta.texto + QString::fromUtf8(op.falhaSufixo);
        // A take-back that fails leaves the trip released and the run goes on.
        if (op.aceite == AceitePathFind::StatusReverted) {
            exibirLog(linhaFalha, Qt::red);
            return false;
        }
        falha(resposta.status, nomeReportado, confirmacao ? envio : QStringLiteral("Apenas url: ") + url,
              QString::fromUtf8(op.identificadorPendente), linhaFalha);
    }
}

bool TF_IntegracaoMonitoramentoViagens::ConfirmarCarregamento(const QString& ARecurso, double AIdAPI)
{
    return pathFind(kConfirmar, ARecurso, AIdAPI);
}

bool TF_IntegracaoMonitoramentoViagens::LiberarViagem(const QString& ARecurso, double AIdAPI)
{
    return pathFind(kLiberar, ARecurso, AIdAPI);
}

bool TF_IntegracaoMonitoramentoViagens::ConsultarLiberacaoViagem(const QString& ARecurso, double AIdAPI)
{
    return pathFind(kConsultar, ARecurso, AIdAPI);
}

bool TF_IntegracaoMonitoramentoViagens::ReverterLiberacaoViagem(const QString& ARecurso, double AIdAPI)
{
    return pathFind(kReverter, ARecurso, AIdAPI);
}

} // namespace torka::integrations
