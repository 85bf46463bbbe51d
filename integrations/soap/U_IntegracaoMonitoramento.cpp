#include "integrations/soap/U_IntegracaoMonitoramento.h"

#include "core/U_TORKA.h"
#include "integrations/console/ConsoleIntegracao.h"
#include "integrations/console/ReservaLinha.h"
#include "integrations/soap/WSIntegracaoRavex.h"
#include "platform/db/Query.h"
#include "platform/db/Segredos.h"

#include <QCoreApplication>
#include <QTextEdit>

#include <algorithm>
#include <optional>

namespace torka::integrations::soap {

using namespace net::soap;

namespace {

struct ParametrosMonitoramento {
    bool ativo = false;  // UTILIZA_MONITORAMENTO_VIAGEM 1 and layout "R"
    QString url, usuario, senha, codigoCancelamento;
};

ParametrosMonitoramento LeParametros(double codigoEmpresa)
{
    db::Query q;
    q.SQL().SetText(QStringLiteral(
        "SELECT utiliza_monitoramento_viagem, layout_integracao, web_service_url, web_service_usuario, "
        "codigo_cancelamento, web_service_host, caminho_exportacao_xml, tipo_monitoramento "
        "FROM torka_ven.parametros WHERE codigo_empresa = :codigo_empresa"));
    q.ParamByName(QStringLiteral("codigo_empresa")).SetAsFloat(codigoEmpresa);
    q.Open();
    ParametrosMonitoramento p;
    if (q.IsEmpty())
        return p;
    p.ativo = q.FieldByName(QStringLiteral("utiliza_monitoramento_viagem")).AsInteger() == 1
              && q.FieldByName(QStringLiteral("layout_integracao")).AsString() == u"R";
    p.url = q.FieldByName(QStringLiteral("web_service_url")).AsString();
    p.usuario = q.FieldByName(QStringLiteral("web_service_usuario")).AsString();
    p.senha = db::LeSegredo(QStringLiteral("TORKA_VEN.PARAMETROS"), QStringLiteral("WEB_SERVICE_SENHA"), codigoEmpresa);
    p.codigoCancelamento = q.FieldByName(QStringLiteral("codigo_cancelamento")).AsString();
    return p;
}

// The stops of both calls: monitoring off or another layout (no message), a setting missing.
bool Parametrizado(const ParametrosMonitoramento& p, QString& mensagem)
{
    if (!p.ativo)
        return false;
    if (p.url.isEmpty())
        mensagem = QStringLiteral("URL do webservice não está parametrizado!");
    else if (p.usuario.isEmpty())
        mensagem = QStringLiteral("O Usuário do webservice não está parametrizado!");
    else if (p.senha.isEmpty())
        mensagem = QStringLiteral("A Senha do webservice não está parametrizado!");
    return mensagem.isEmpty();
}

// The service bound to the company's address, in the namespace the integration
// console registers for the API "RAVEX"; without one, the address's own.
std::unique_ptr<ServicoSoap> Servico(const QString& url)
{
    auto servico = GetSiviraFullWebServiceSoap(false, url, {}, EnderecoApi(QStringLiteral("RAVEX")));
    if (!servico)
        throw Exception(QStringLiteral("A interface SiviraFullWebServiceSoap não está registrada."));
    return servico;
}

// The answer's id and message, and its stored copy.
void LeRetorno(const SoapObject& resposta, std::string_view resultado, TServico servico, const QString& ns, QString& xmlRetorno,
               int& id, QString& mensagem)
{
    const SoapObject* retorno = resposta.Object(resultado);
    if (!retorno)
        throw Exception(QStringLiteral("O serviço não devolveu o retorno da operação."));
    xmlRetorno = GeraXMLMonitoramento(*retorno, QString(), QString(), servico, 1, ns);
    id = retorno->Int("Id");
    mensagem = QString::number(id) + QStringLiteral(" - ") + retorno->String("Mensagem");
}

// The start of both calls: the outputs emptied, the result -1, the company's
// parameters read and checked; false when the call stops there.
bool Prepara(double codigoEmpresa, int& resultado, QString& mensagem, ParametrosMonitoramento& p)
{
    mensagem.clear();
    p = LeParametros(codigoEmpresa);
    resultado = -1;
    return Parametrizado(p, mensagem);
}

// Runs the call from the point where the service is obtained: any failure becomes the message.
template <typename Chamada> void Executa(Chamada chamada, QString& mensagem)
{
    const QString falha = QStringLiteral("Falha no envio do XML. Erro: ");
    try {
        chamada();
    } catch (const Exception& e) {
        mensagem = falha + e.Message();
    } catch (const std::exception& e) {
        mensagem = falha + QString::fromUtf8(e.what());
    }
}

// One workstation sends a load's trip at a time: the claim on the load's row, held from the
// state read again to the answer recorded (a second send would register a second trip). A
// run killed half-way keeps the load from being sent again until its claim is that old.
const ColunasReserva kReservaMonitoramento{"torka_ven.romaneio", "sequencial_romaneio", "reservado_monitoramento_por",
                                           "reservado_monitoramento_em"};
constexpr double kMinutosReservaMonitoramento = 10;

// The load's trip already recorded as sent ("A"), read under the claim; its protocol, or 0.
int ProtocoloJaEnviado(double sequencialRomaneio)
{
    db::Query q;
    q.SQL().SetText(QStringLiteral("SELECT TRIM(status_monitoramento), protocolo_envio_moni FROM torka_ven.romaneio "
                                   "WHERE sequencial_romaneio = :romaneio"));
    q.ParamByName(QStringLiteral("romaneio")).SetAsFloat(sequencialRomaneio);
    q.Open();
    if (q.IsEmpty() || q.Fields(0).AsString() != u"A")
        return 0;
    return std::max(q.Fields(1).AsInteger(), 1);
}

} // namespace

void EnviaViagemMonitoramento(QString& xmlEnvio, QString& xmlRetorno, int& resultado, double codigoEmpresa,
                              double sequencialRomaneio, bool grava, QString& mensagem)
{
    xmlEnvio.clear();
    xmlRetorno.clear();
    ParametrosMonitoramento p;
    if (!Prepara(codigoEmpresa, resultado, mensagem, p))
        return;
    // A send that records the load claims it first (a send that does not record changes nothing).
    std::optional<ReservaLinha> reserva;
    if (grava) {
        const QString romaneio = QString::number(sequencialRomaneio, 'f', 0);
        try {
            reserva.emplace(kReservaMonitoramento, sequencialRomaneio, kMinutosReservaMonitoramento);
            if (!reserva->Toma()) {
                mensagem = QStringLiteral("Atenção! A viagem do romaneio %1 já está sendo enviada ao monitoramento por outra "
                                          "estação.").arg(romaneio);
                return;
            }
            if (const int protocolo = ProtocoloJaEnviado(sequencialRomaneio)) {
                mensagem = QStringLiteral("Atenção! A viagem do romaneio %1 já foi enviada ao monitoramento (protocolo %2).")
                               .arg(romaneio)
                               .arg(protocolo);
                return;
            }
        } catch (const std::exception& e) {
            const auto* propria = dynamic_cast<const Exception*>(&e);
            mensagem = QStringLiteral("Falha no envio do XML. Erro: ") +
                       (propria ? propria->Message() : QString::fromUtf8(e.what()));
            return;
        }
    }
    Executa([&] {
        const auto servico = Servico(p.url);
        auto args = servico->Parameters("ImportarViagem");
        SoapObject& viagem = args->New("Viagem");
        PreencheViagemMonitoramento(viagem, sequencialRomaneio);
        xmlEnvio = GeraXMLMonitoramento(viagem, p.usuario, QString(), TServico::ImportarViagem, 0, p.url);
        args->Set("Login", p.usuario);
        args->Set("Senha", p.senha);
        if (reserva && !reserva->Renova())
            throw Exception(QStringLiteral("Outra estação assumiu o envio da viagem."));
        const auto resposta = servico->Call(*args);
        LeRetorno(*resposta, "ImportarViagemResult", TServico::ImportarViagem, p.url, xmlRetorno, resultado, mensagem);
        if (grava)
            GravaEnvioMonitoramento(xmlEnvio, xmlRetorno, resultado, sequencialRomaneio);
    }, mensagem);
}

void CancelaViagemMonitoramento(int idViagem, const QString& identificador, const QString& cnpj, double codigoEmpresa,
                                QString& xmlRetorno, int& resultado, bool grava, QString& mensagem)
{
    xmlRetorno.clear();
    ParametrosMonitoramento p;
    if (!Prepara(codigoEmpresa, resultado, mensagem, p))
        return;
    Executa([&] {
        const auto servico = Servico(p.url);
        auto args = servico->Parameters("CancelarViagem");
        args->Set("Login", p.usuario);
        args->Set("Senha", p.senha);
        args->Set("IdViagem", qint32(idViagem));
        args->Set("Identificador", identificador);
        args->Set("Cnpj", cnpj);
        args->Set("Anomalia", p.codigoCancelamento);
        const auto resposta = servico->Call(*args);
        LeRetorno(*resposta, "CancelarViagemResult", TServico::CancelarViagem, p.url, xmlRetorno, resultado, mensagem);
        if (grava) {
            bool ok = false;
            const double romaneio = identificador.trimmed().toDouble(&ok);
            if (!ok)
                throw Exception(QStringLiteral("'%1' não é um número de romaneio válido.").arg(identificador));
            GravaCancelamentoMonitoramento(resultado, romaneio);
        }
    }, mensagem);
}

void GravaEnvioMonitoramento(const QString& xmlEnvio, const QString& xmlRetorno, int resultado, double sequencialRomaneio)
{
    db::Query q;
    q.SQL().SetText(QStringLiteral(
        "UPDATE torka_ven.romaneio SET xml_envio_monitoramento = :xml_envio, xml_retorno_monitoramento = :xml_retorno, "
        "status_monitoramento = :status, data_envio_monitoramento = :data, usuario_envio_monitoramento = :usuario, "
        "protocolo_envio_moni = :protocolo WHERE sequencial_romaneio = :romaneio"));
    q.ParamByName(QStringLiteral("xml_envio")).SetAsString(xmlEnvio);
    q.ParamByName(QStringLiteral("xml_retorno")).SetAsString(xmlRetorno);
    if (resultado > 0) {
        q.ParamByName(QStringLiteral("status")).SetAsString(QStringLiteral("A"));
        q.ParamByName(QStringLiteral("data")).SetAsDateTime(DataServidor());
        q.ParamByName(QStringLiteral("usuario")).SetAsString(RetornaUsuario());
        q.ParamByName(QStringLiteral("protocolo")).SetAsInteger(resultado);
    } else {
        q.ParamByName(QStringLiteral("status")).SetAsString(QStringLiteral("P"));
        q.ParamByName(QStringLiteral("data")).SetValue(Variant());
        q.ParamByName(QStringLiteral("usuario")).SetValue(Variant());
        q.ParamByName(QStringLiteral("protocolo")).SetValue(Variant());
    }
    q.ParamByName(QStringLiteral("romaneio")).SetAsFloat(sequencialRomaneio);
    q.ExecSQL();
}

void GravaCancelamentoMonitoramento(int resultado, double sequencialRomaneio)
{
    db::Query q;
    q.SQL().SetText(QStringLiteral(
        "UPDATE torka_ven.romaneio SET status_monitoramento = :status, data_cancelamento_moni = :data, "
        "usuario_cancelamento_moni = :usuario WHERE sequencial_romaneio = :romaneio"));
    if (resultado > 0) {
        q.ParamByName(QStringLiteral("status")).SetAsString(QStringLiteral("C"));
        q.ParamByName(QStringLiteral("data")).SetAsDateTime(DataServidor());
        q.ParamByName(QStringLiteral("usuario")).SetAsString(RetornaUsuario());
    } else {
        q.ParamByName(QStringLiteral("status")).SetValue(Variant());
        q.ParamByName(QStringLiteral("data")).SetValue(Variant());
        q.ParamByName(QStringLiteral("usuario")).SetValue(Variant());
    }
    q.ParamByName(QStringLiteral("romaneio")).SetAsFloat(sequencialRomaneio);
    q.ExecSQL();
}

void AdicionaLogMonitoramento(QTextEdit* log, const QString& linha, const QColor& cor)
{
    if (!log)
        return;
    log->moveCursor(QTextCursor::End);
    QTextCharFormat formato;
    formato.setForeground(cor);
    formato.setFontWeight(cor == QColor(Qt::black) ? QFont::Normal : QFont::Bold);
    log->setCurrentCharFormat(formato);
    log->append(linha);
    if (log->isEnabled() && log->isVisible() && log->focusPolicy() != Qt::NoFocus)
        log->setFocus();
    log->repaint();
    // Each line shows while the work goes on.
    QCoreApplication::processEvents();
}

} // namespace torka::integrations::soap
