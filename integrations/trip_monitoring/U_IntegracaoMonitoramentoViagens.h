// TF_IntegracaoMonitoramentoViagens ("Integração Monioramento de Viagem"): the client
// of the company's trip-monitoring provider (TORKA_VEN.PARAMETROS.layout_integracao:
// "P" PathFind, "T" Trafegus, "X" Ravex, "A" ApisulLog) for one load (romaneio).
// FormShow reads the company's parameters and the load; each button checks the
// parameters and the load's state (ValidaParametrizacao), authenticates at the
// provider (Autenticacao: basic for Trafegus, a bearer token kept in the console
// and reused for 120 minutes after the last logged login for PathFind and Ravex)
// and runs its provider operations, each inside one request frame: the console
// resource looked up, one request, the answer judged, the load's state written,
// one log row (credentials blanked) and a line in the progress pane. An operation
// that fails fills the failure fields and ends the run with the silent abort; the
// button then shows the failure and writes one failure row.
//
// The e-document managers drive the form without showing it: FormShow, then
// btn_EnviaClick, then the pane's text and vViagemFaturada.
//
// Every address comes from the console; a value put into an address is
// percent-encoded (a "/", "?", "#" or ".." in it stays data). TLS peers are
// always verified.
#pragma once

#include "integrations/console/ConsoleIntegracao.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/net/HttpClient.h"
#include "platform/ui/Form.h"
#include "platform/values/DateTime.h"

#include <QColor>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QTextEdit;
class QPlainTextEdit;
class Ui_TF_IntegracaoMonitoramentoViagens;

namespace torka::ui {
class Label;
class SpeedButton;
}

namespace torka::net::soap {
class SoapObject;
}

namespace torka::integrations {
namespace soap {
class ComponenteSoap;
}

class TF_IntegracaoMonitoramentoViagens;
struct OperacaoPathFind;
struct BuscaTrafegus;
struct EnvioTrafegus;
struct AtualizacaoTrafegus;
class RavexRest;
extern TF_IntegracaoMonitoramentoViagens* F_IntegracaoMonitoramentoViagens;

// A value put into a request address: every character but letters, digits, "-",
// "_" and "~" percent-encoded from its UTF-8 bytes ("." too, so that ".." never
// reads as a path step).
QString ValorDeCaminho(const QString& valor);

class TF_IntegracaoMonitoramentoViagens : public ui::Form {
    Q_OBJECT
public:
    explicit TF_IntegracaoMonitoramentoViagens(QWidget* owner = nullptr);
    ~TF_IntegracaoMonitoramentoViagens() override;

    // Fields (set by the callers: vCodigoEmpresa, vSequencialRomaneio).
    int token = 0;
    int vCodigoEmpresa = 0;
    int vIdApi = 0;
    int vStatusCode = 0;
    double vSequencialRomaneio = 0;
    double vSequencialPedido = 0;
    QString accessToken;
    QString actionButton;
    QString vRecurso, vJsonEnvio, vJsonRetorno, vIdentificador;
    QString vMsgRetorno;
    // A refusal or failure in the current run; each of the three dispatchers starts clear.
    bool vErro = false;
    // The trip went to the provider in this run (a Trafegus trip inserted, an ApisulLog SMP
    // registered): what the e-document managers read after "Envia".
    bool vViagemFaturada = false;

    // Components.
    QTextEdit* memoRetorno = nullptr;
    QPlainTextEdit* mmRequest = nullptr;
    ui::SpeedButton* btn_Envia = nullptr;
    ui::SpeedButton* btnCorrige = nullptr;
    ui::SpeedButton* btnCancela = nullptr;
    // Hidden: the routing screen's Ravex buttons and the ApisulLog ones.
    ui::SpeedButton* btnEnviaCarga = nullptr;
    ui::SpeedButton* btnEnviaPedidos = nullptr;
    ui::SpeedButton* btnProcessaRetorno = nullptr;
    ui::SpeedButton* btnCancelaRota = nullptr;
    ui::SpeedButton* btnApisulEnvia = nullptr;
    ui::SpeedButton* btnApisulCancela = nullptr;
    ui::SpeedButton* btnApisulBusca = nullptr;
    db::Query Q_Parametros;
    db::Query Q_Romaneio;
    db::DataSource DS_Romaneio;
    db::Query Q_ValidaStatusRomaneio;
    db::Query Q_ValidaRotaIdRomaneio;
    db::Query Q_ValidaRotaMonitoramentoPOI;
    db::Query Q_BuscaAjudanteRomaneio;
    db::Query Q_InserirViagemTrafegus;

    // What the workstation's clock reads and what sends a request (tests give their own),
    // and the time-out of one exchange.
    std::function<DateTime()> Agora = [] { return DateTime::now(); };
    net::Transport Transporte = [](const net::HttpRequest& r) { return net::Send(r); };
    int TempoLimiteMs = 30000;
    // The remote-interface component of the ApisulLog registration (none: one sending
    // through Transporte, made at the first send).
    std::shared_ptr<soap::ComponenteSoap> HTTPRIO;

    // The provider letter of the company ("" when none).
    QString Layout() const { return layout_; }

    void FormShow(QObject* Sender = nullptr);
    void CarregaDadosRomaneio(double CodigoEmpresa, double SequencialRomaneio);
    bool ValidaParametrizacao(double AIdAPI, const QString& AIntegracao);
    bool Autenticacao(double AIdAPI, const QString& ARecurso);
    void OperacaoEnvia(double AIdAPI, const QString& AIntegracao);
    void OperacaoResolve(double AIdAPI, const QString& AIntegracao);
    void OperacaoCancela(double AIdAPI, const QString& AIntegracao);
    void exibirLog(const QString& texto, const QColor& cor);

    void btn_EnviaClick(QObject* Sender = nullptr);
    void btnCorrigeClick(QObject* Sender = nullptr);
    void btnCancelaClick(QObject* Sender = nullptr);

    // Frame routines.
    void ValidaStatusHTTP(int status);
    QString getCamposJsonString(const QString& json, const QString& value);
    void GravaLogIntegracao(const QString& recurso, int operacao, double idApi, int status, const QString& chave,
                            const QString& envio, const QString& retorno, const QString& identificador);
    double Sequence(const QString& ANome_Sequence);

    // PathFind operations.
    bool ConfirmarCarregamento(const QString& ARecurso, double AIdAPI);
    bool LiberarViagem(const QString& ARecurso, double AIdAPI);
    bool ConsultarLiberacaoViagem(const QString& ARecurso, double AIdAPI);
    bool ReverterLiberacaoViagem(const QString& ARecurso, double AIdAPI);

    // Trafegus registry: vehicle, driver, first helper and carrier searched by plate, CPF
    // or CNPJ and sent when Trafegus does not know them; the ids given are kept on the
    // vehicle and employee rows. The updates (a PUT of the row's data, accepted on status
    // 200) are public operations that no road of the form calls.
    bool BuscarVeiculoTrafegus(double AIdAPI, const QString& ARecurso);
    bool EnviarVeiculoTrafegus(double AIdAPI, const QString& ARecurso);
    bool BuscarMotorista(double AIdAPI, const QString& ARecurso);
    bool EnviarMotorista(double AIdAPI, const QString& ARecurso);
    bool BuscarAjudante(double AIdAPI, const QString& ARecurso);
    bool EnviarAjudante(double AIdAPI, const QString& ARecurso);
    bool BuscarTransportador(double AIdAPI, const QString& ARecurso);
    bool EnviarTransportador(double AIdAPI, const QString& ARecurso);
    bool AtualizarVeiculo(double AIdAPI, const QString& ARecurso);
    bool AtualizarMotorista(double AIdAPI, const QString& ARecurso);
    bool AtualizarAjudante(double AIdAPI, const QString& ARecurso);

    // Trafegus trip: inserted (state 1, the trip's code kept), confirmed (2), cancelled (3).
    bool InserirViagem(double AIdAPI, const QString& ARecurso);
    bool AtualizarViagem(double AIdAPI, const QString& ARecurso);
    bool CancelarViagem(double AIdAPI, const QString& ARecurso);
    // The trip document of the load, as the insertion sends it.
    QByteArray DocumentoViagemTrafegus();

    // ApisulLog: the load's SMP registered, asked for and cancelled (the hidden buttons
    // "Envia Apisul", "Busca Apisul" and "Cancela Apisul" of the dispatchers).
    void btnApisulEnviaClick(QObject* Sender = nullptr);
    void btnApisulBuscaClick(QObject* Sender = nullptr);
    void btnApisulCancelaClick(QObject* Sender = nullptr);

    // Ravex over REST: master data, orders, invoiced trips and the route import
    // (integrations/ravex), and the dispatchers of the hidden buttons the host's routing
    // screen drives.
    RavexRest& Ravex();
    void OperacaoEnviaCarga(double AIdAPI, const QString& AIntegracao);
    void OperacaoEnviaPedido(double AIdAPI, const QString& AIntegracao);
    void OperacaoRoteirizadorRetorno(double AIdAPI, const QString& AIntegracao);
    void OperacaoRoteirizadorCancelaRotas(double AIdAPI, const QString& AIntegracao);
    void OperacaoRoteirizadorCancelaPedidos(double AIdAPI, const QString& AIntegracao);
    void btnEnviaCargaClick(QObject* Sender = nullptr);
    void btnEnviaPedidosClick(QObject* Sender = nullptr);
    void btnProcessaRetornoClick(QObject* Sender = nullptr);
    void btnCancelaRotaClick(QObject* Sender = nullptr);

    // The last answer received (the REST response object's status and text).
    int StatusUltimaResposta() const { return ultimaResposta_.status; }

private:
    friend class RavexRest;
    std::shared_ptr<RavexRest> ravex_;
    bool inicioRavex(double AIdAPI, const QString& AIntegracao);

    struct Resposta {
        int status = 0;
        QString texto;
    };
    enum class Autenticador { Nenhum, Basico, Portador };

    // The frame's look-up with its refusals ("Autenticação Pendente", "Recurso
    // Pendente"); both end with the silent abort.
    RecursoConsole recursoDaOperacao(double idApi, const QString& recurso, const QString& nomeReportado);
    // Sends one request with the authenticator of the run; a failed exchange or a status
    // of 500 and above raises (no status read).
    Resposta executa(const QByteArray& metodo, const QString& url, const QByteArray& corpo = "{}",
                     const net::HttpHeaders& cabecalhos = {});
    Resposta envia(net::HttpRequest pedido);
    bool tokenPortador(const RecursoConsole& linha, double idApi, const QString& recurso);
    // Fills the failure fields, shows the red line and ends the run.
    [[noreturn]] void falha(int status, const QString& recurso, const QString& envio, const QString& identificador,
                            const QString& linha);
    void gravaEstado(int estado);
    bool pathFind(const OperacaoPathFind& op, const QString& ARecurso, double AIdAPI);
    QString chaveRomaneio() const;
    QString rotaRomaneio();
    int estadoLido();
    // The text of the button's failure row and of the pane, after a run that raised.
    void trataExcecao(const QString& mensagem, bool abort, bool mapeiaStatus, bool inclui404);
    void executaBotao(const QString& acao, const std::function<void()>& despacho, bool mapeiaStatus, bool inclui404);
    QStringList segredos() const;
    // Trafegus: one request with the application header, the search and send frames.
    Resposta executaTrafegus(const QByteArray& metodo, const QString& url, const QByteArray& corpo = "{}");
    QString urlNoLog(const QString& recurso, const QString& chave) const;
    bool buscaTrafegus(const BuscaTrafegus& op, double AIdAPI, const QString& ARecurso);
    bool enviaTrafegus(const EnvioTrafegus& op, double AIdAPI, const QString& ARecurso);
    bool atualizaTrafegus(const AtualizacaoTrafegus& op, double AIdAPI, const QString& ARecurso);
    void abreAjudante();
    void abreViagemTrafegus();
    bool statusViagemTrafegus(bool cancela, double AIdAPI, const QString& ARecurso);

    // ApisulLog: the stored SMP split at its first "/" (no number without a "/", no year
    // when none is stored), the console's token as an integer, the calls' component
    // (sending through Transporte), the load's SMP written, the log row (answer: the pane).
    struct SmpGuardado {
        std::optional<QString> numero;
        std::optional<QString> ano;
    };
    SmpGuardado smpGuardado();
    void preencheSmp(net::soap::SoapObject& smp);
    int tokenApisul();
    std::shared_ptr<soap::ComponenteSoap> componenteSmp();
    void gravaSmp(const QString& estado, const std::optional<QString>& smp);
    void logSmp(int status, const QString& identificador, const QString& envio = {}, const QString& retorno = {});
    void errosSmp(const net::soap::SoapObject& resposta);
    // One query or cancellation call; a failed one shows and logs "Erro: " and ends the run.
    std::unique_ptr<net::soap::SoapObject> chamaSmp(const char* operacao, const char* parametro,
                                                    const SmpGuardado& smp, int status, const QString& identificador);

    Ui_TF_IntegracaoMonitoramentoViagens* tela_;
    QString tokenApisul_;  // the ApisulLog API row's token, as the console holds it
    QString layout_;
    QString captionDesenho_;
    Autenticador autenticador_ = Autenticador::Nenhum;
    QString usuarioBasico_, senhaBasica_;
    QString senhaApi_;
    QString ultimoRecurso_;  // nome_recurso of the last resource looked up
    Resposta ultimaResposta_;
};

} // namespace torka::integrations
