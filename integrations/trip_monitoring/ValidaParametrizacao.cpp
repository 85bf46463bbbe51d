// The checks of the company's parameters and of the load's state before a button's
// operations run: each refusal shows its message, marks the run failed (status 999)
// and names what the failure row would say; later checks still run unless a check
// depends on an earlier one, so one run can show several messages.
#include "integrations/trip_monitoring/U_IntegracaoMonitoramentoViagens.h"

#include "platform/db/Field.h"
#include "platform/values/Format.h"

namespace torka::integrations {

namespace {

const char* const kApiNaoParametrizada =
    "Atenção, API para comunicação com sistema de monitoramento não parametrizada. Verifique nos Parâmetros "
    "Comerciais, aba Sistema Monitoramento";
const char* const kPgrNaoParametrizado =
    "Atenção, Código PGR Padrão para comunicação com sistema de monitoramento não parametrizada. Verifique nos "
    "Parâmetros Comerciais, aba Sistema Monitoramento";

} // namespace

int TF_IntegracaoMonitoramentoViagens::estadoLido()
{
    if (!Q_ValidaStatusRomaneio.Active() || Q_ValidaStatusRomaneio.IsEmpty())
        return 0;
    return Q_ValidaStatusRomaneio.FieldByName(QStringLiteral("status_monitoramento")).AsString().trimmed().toInt();
}

bool TF_IntegracaoMonitoramentoViagens::ValidaParametrizacao(double, const QString& AIntegracao)
{
    Q_ValidaStatusRomaneio.Close();
    Q_ValidaStatusRomaneio.ParamByName(QStringLiteral("codigo_empresa")).SetAsInteger(vCodigoEmpresa);
    Q_ValidaStatusRomaneio.ParamByName(QStringLiteral("sequencial_romaneio")).SetAsFloat(vSequencialRomaneio);
    Q_ValidaStatusRomaneio.Open();
    const QString estado = Q_ValidaStatusRomaneio.IsEmpty()
                               ? QStringLiteral("0")
                               : Q_ValidaStatusRomaneio.FieldByName(QStringLiteral("status_monitoramento")).AsString().trimmed();
    const QString carga = FloatToStr(vSequencialRomaneio);
    const bool P = AIntegracao == u"P", T = AIntegracao == u"T", X = AIntegracao == u"X";
    auto parametro = [this](const char* coluna) {
        return Q_Parametros.Active() && !Q_Parametros.IsEmpty() &&
               !Q_Parametros.FieldByName(QString::fromLatin1(coluna)).IsNull();
    };

    bool valido = true;
    auto marca = [&](const QString& recurso, const QString& identificador) {
        vStatusCode = 999;
        vRecurso = recurso;
        vIdentificador = identificador;
    };
    auto recusa = [&](const QString& recurso, const QString& identificador, const QString& mensagem) {
        exibirLog(mensagem, Qt::red);
        marca(recurso, identificador);
        vErro = true;
        vJsonEnvio.clear();
        valido = false;
    };
    const QString parametrizacao = QStringLiteral("Parametrização"), apiNaoEncontrada = QStringLiteral("API não encontrada");

    if (P) {
        if (!parametro("id_api_carga_pathfind"))
            recusa(parametrizacao, apiNaoEncontrada, QString::fromUtf8(kApiNaoParametrizada));
        else if (estado.toInt() != 3 && actionButton == u"Cancela")
            recusa(QStringLiteral("Validação Romaneio "), QStringLiteral("Viagem não liberada"),
                   QStringLiteral("Atenção viagem não liberada!"));
    }
    if (T) {
        if (!parametro("id_api_carga_trafegus"))
            recusa(parametrizacao, apiNaoEncontrada, QString::fromUtf8(kApiNaoParametrizada));
        else if (!parametro("codigo_pgr_padrao"))
            recusa(parametrizacao, QStringLiteral("Código PGR Padrão não encontrada"), QString::fromUtf8(kPgrNaoParametrizado));
        if (estado == u"1" && actionButton == u"Envia")
            recusa(QStringLiteral("Validação Romaneio Trafegus"), carga,
                   QStringLiteral("Atenção Viagem Agendada, utilize a opção resolve!"));
        if (estado == u"3" && actionButton == u"Cancela")
            recusa(QStringLiteral("Validação Romaneio Trafegus"), carga, QStringLiteral("Atenção, Viagem Cancelada"));
    }
    if (X && !parametro("id_api_ravex"))
        recusa(parametrizacao, apiNaoEncontrada, QString::fromUtf8(kApiNaoParametrizada));
    if (!X) {
        const QString recursoEstado = P   ? QStringLiteral("Validação Romaneio Pathfind")
                                      : T ? QStringLiteral("Validação Romaneio Trafegus")
                                          : vRecurso;
        // Other layouts only note the state's refusal, without a message.
        auto recusaEstado = [&](const QString& mensagemP, const QString& mensagemT) {
            if (P || T)
                recusa(recursoEstado, carga, P ? mensagemP : mensagemT);
            else
                marca(recursoEstado, carga);
        };
        if (estado == u"0" && actionButton == u"Resolve")
            recusa(recursoEstado, carga, QStringLiteral("Atenção, viagem não enviada, utilize o botão Envia"));
        if (estado == u"3" && (actionButton == u"Envia" || actionButton == u"Resolve"))
            recusaEstado(QStringLiteral("Viagem Liberada"), QStringLiteral("Atenção Viagem Cancelada"));
        if (estado == u"2" && actionButton == u"Envia")
            recusaEstado(QStringLiteral("Viagem em Liberação, utilize a opção Resolve"),
                         QStringLiteral("Atenção Viagem Enviada!"));
    }
    if (P) {
        Q_ValidaRotaIdRomaneio.Close();
        Q_ValidaRotaIdRomaneio.ParamByName(QStringLiteral("sequencial_romaneio")).SetAsFloat(vSequencialRomaneio);
        Q_ValidaRotaIdRomaneio.Open();
        if (!Q_ValidaRotaIdRomaneio.IsEmpty())
            recusa(QStringLiteral("Validação Romaneio"), QStringLiteral("Pedido sem id de monitoramento"),
                   QStringLiteral("Atenção, pedido ") +
                       Q_ValidaRotaIdRomaneio.FieldByName(QStringLiteral("sequencial_pedido")).AsString() +
                       QStringLiteral(" não possui id de monitoramento informado "));
        if (valido) {
            Q_ValidaRotaMonitoramentoPOI.Close();
            Q_ValidaRotaMonitoramentoPOI.ParamByName(QStringLiteral("sequencial_romaneio")).SetAsFloat(vSequencialRomaneio);
            Q_ValidaRotaMonitoramentoPOI.Open();
            // No order holds a point: the message names the load's first order.
            if (Q_ValidaRotaMonitoramentoPOI.IsEmpty()) {
                const QString pedido = Q_Romaneio.Active() && !Q_Romaneio.IsEmpty()
                                           ? QString::number(Q_Romaneio.FieldByName(QStringLiteral("sequencial_pedido"))
                                                                 .AsString().toLongLong())
                                           : QString();
                recusa(QStringLiteral("Validação Romaneio"), QStringLiteral("Pedido sem poi de monitoramento"),
                       QStringLiteral("Atenção, pedido ") + pedido + QStringLiteral(" não possui poi de monitoramento informado "));
            }
        }
    }
    return valido;
}

} // namespace torka::integrations
