// ApisulLog: the load's SMP asked for and cancelled at the risk-management service. The
// SMP is kept on the load as "number/year"; an SMP the service confirms cancelled, or finds
// cancelled, refused or not approved, is cleared (state 0, no SMP) so that the load can be
// registered again. One log row per call, for the console's "SMP" resource.
#include "integrations/trip_monitoring/U_IntegracaoMonitoramentoViagens.h"

#include "integrations/soap/ApisulLogProd.h"
#include "platform/db/Field.h"

#include <QPlainTextEdit>
#include <QTextEdit>

namespace torka::integrations {

using net::soap::SoapObject;

namespace {

// Pure blue, not the highlight colour of the form's notices.
const QColor kAzul(0, 0, 255);

} // namespace

TF_IntegracaoMonitoramentoViagens::SmpGuardado TF_IntegracaoMonitoramentoViagens::smpGuardado()
{
    Q_ValidaStatusRomaneio.Close();
    Q_ValidaStatusRomaneio.ParamByName(QStringLiteral("codigo_empresa")).SetAsInteger(vCodigoEmpresa);
    Q_ValidaStatusRomaneio.ParamByName(QStringLiteral("sequencial_romaneio")).SetAsFloat(vSequencialRomaneio);
    Q_ValidaStatusRomaneio.Open();
    SmpGuardado smp;
    const auto& campo = Q_ValidaStatusRomaneio.FieldByName(QStringLiteral("id_integracao_apisul"));
    if (Q_ValidaStatusRomaneio.IsEmpty() || campo.IsNull())
        return smp;
    const QString texto = campo.AsString();
    const qsizetype barra = texto.indexOf(u'/');
    smp.ano = texto.mid(barra + 1);
    if (barra >= 0)
        smp.numero = texto.left(barra);
    return smp;
}

int TF_IntegracaoMonitoramentoViagens::tokenApisul()
{
    bool ok = false;
    const int valor = tokenApisul_.toInt(&ok);
    if (!ok)
        throw Exception(QStringLiteral("'%1' is not a valid integer value").arg(tokenApisul_));
    token = valor;
    return valor;
}

std::shared_ptr<soap::ComponenteSoap> TF_IntegracaoMonitoramentoViagens::componenteSmp()
{
    soap::RegistraApisulLogProd();
    return std::make_shared<soap::ComponenteSoap>([this](const net::HttpRequest& r) { return Transporte(r); });
}

void TF_IntegracaoMonitoramentoViagens::gravaSmp(const QString& estado, const std::optional<QString>& smp)
{
    db::Query q;
    q.SQL().SetText(QStringLiteral("UPDATE torka_ven.romaneio SET status_monitoramento = :estado, "
                                   "id_integracao_apisul = :smp WHERE sequencial_romaneio = :sequencial_romaneio"));
    q.ParamByName(QStringLiteral("estado")).SetAsString(estado);
    if (smp)
        q.ParamByName(QStringLiteral("smp")).SetAsString(*smp);
    else {
        q.ParamByName(QStringLiteral("smp")).SetAsString(QString());
        q.ParamByName(QStringLiteral("smp")).Clear();
    }
    q.ParamByName(QStringLiteral("sequencial_romaneio")).SetAsFloat(vSequencialRomaneio);
    q.ExecSQL();
}

void TF_IntegracaoMonitoramentoViagens::logSmp(int status, const QString& identificador, const QString& envio,
                                               const QString& retorno)
{
    GravaLogIntegracao(ultimoRecurso_, 0, vIdApi, status, chaveRomaneio(), envio,
                       retorno.isNull() ? memoRetorno->toPlainText() : retorno, identificador);
}

void TF_IntegracaoMonitoramentoViagens::errosSmp(const SoapObject& resposta)
{
    for (const auto& m : resposta.Objects("MensagensErro"))
        if (m)
            exibirLog(QStringLiteral("Código: %1 - Mensagem: %2").arg(m->Int("Codigo")).arg(m->String("Mensagem")), Qt::red);
}

std::unique_ptr<SoapObject> TF_IntegracaoMonitoramentoViagens::chamaSmp(const char* operacao, const char* parametro,
                                                                        const SmpGuardado& smp, int status,
                                                                        const QString& identificador)
{
    try {
        auto servico = soap::CriaClienteSMP(false, {}, componenteSmp());
        if (!servico)
            throw Exception(QStringLiteral("ISMP not registered"));
        auto pedido = servico->Parameters(operacao);
        pedido->Set("token", token);
        SoapObject& chamada = pedido->New(parametro);
        chamada.Set("NumeroSMP", smp.numero->toInt());
        chamada.Set("AnoSMP", smp.ano->toInt());
        auto resposta = servico->Call(*pedido);
        // The reply object is the response's result element.
        const std::string resultado = std::string(operacao) + "Result";
        if (!resposta || !resposta->Object(resultado))
            throw Exception(QStringLiteral("Sem resposta de %1").arg(QLatin1String(operacao)));
        return resposta;
    } catch (const EAbort&) {
        throw;
    } catch (const Exception& e) {
        const QString texto = QStringLiteral("Erro: ") + e.Message();
        exibirLog(texto, Qt::red);
        logSmp(status, identificador, {}, texto);
        Abort();
    }
}

void TF_IntegracaoMonitoramentoViagens::btnApisulBuscaClick(QObject*)
{
    const SmpGuardado smp = smpGuardado();
    if (!smp.numero) {
        exibirLog(QStringLiteral("Romaneio não possui SMP, necessita ser enviado"), kAzul);
        return;
    }
    exibirLog(QStringLiteral("Iniciando Busca Romaneio:") + chaveRomaneio(), Qt::black);
    tokenApisul();
    const auto chamada = chamaSmp("BuscaSMP", "buscaSMPModeloIntegracao", smp, 500, QStringLiteral("BuscaSMP"));
    const SoapObject* resposta = chamada->Object("BuscaSMPResult");
    if (!resposta->Boolean("TransacaoOk")) {
        errosSmp(*resposta);
        logSmp(400, QStringLiteral("BuscaSMP"));
        return;
    }
    const SoapObject* dados = resposta->Object("SMP");
    const QString status = dados ? dados->String("Status") : QString();
    exibirLog(status, Qt::darkGreen);
    if (status == u"Cancelada" || status == u"Não aprovada" || status == u"Recusada") {
        exibirLog(QStringLiteral("Executando update para reutilização do SMP"), kAzul);
        gravaSmp(QStringLiteral("0"), std::nullopt);
        exibirLog(QStringLiteral("Update concluído"), Qt::darkGreen);
    }
    logSmp(200, QStringLiteral("BuscaSMP"));
}

void TF_IntegracaoMonitoramentoViagens::btnApisulCancelaClick(QObject*)
{
    tokenApisul();
    const SmpGuardado smp = smpGuardado();
    if (!smp.numero) {
        exibirLog(QStringLiteral("Romaneio não possui SMP, necessita ser enviado"), kAzul);
        return;
    }
    exibirLog(QStringLiteral("Cancelando Romaneio:") + chaveRomaneio(), Qt::black);
    const auto chamada = chamaSmp("CancelaSMP", "cancelaSMPModeloIntegracao", smp, 400, QStringLiteral("CancelamentoSMP"));
    const SoapObject* resposta = chamada->Object("CancelaSMPResult");
    if (!resposta->Boolean("TransacaoOk")) {
        errosSmp(*resposta);
        logSmp(400, QStringLiteral("CancelamentoSMP"));
        return;
    }
    if (!resposta->Boolean("SMPCancelada"))
        return;
    gravaSmp(QStringLiteral("0"), std::nullopt);
    logSmp(200, QStringLiteral("CancelamentoSMP"));
    exibirLog(QStringLiteral("Cancelamento SMP Concluído"), Qt::darkGreen);
}

} // namespace torka::integrations
