// Ravex over REST (layout "X") for the trip-monitoring form: the company's master
// records registered at Ravex with the ids it gives kept on their rows (a row that
// carries its id is not sent again), the sales orders with their items, the invoiced
// trip of a load with its deliveries, NF-e and their items, the cancellation of the
// trip (every id cleared, so that a later send sends them all again) and of a planned
// route, and the import of the routes Ravex planned as loads of the company.
//
// Each operation runs inside the form's request frame (console resource, bearer token,
// one request, one log row, a line in the pane); a failure is of one of three kinds:
// the silent abort that ends the run (A), False (R), or False with vErro set (E).
// Every id or name put into a request's path is percent-encoded. The host's routing
// screen may supply three values (RoteirizacaoHost); without it they are read from
// the database.
#pragma once

#include "platform/db/Query.h"

#include <QByteArray>
#include <QColor>
#include <QString>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace torka::integrations {

class TF_IntegracaoMonitoramentoViagens;
class ReservaLinha;

// What the host's routing-integration screen supplies to the Ravex roads: the client
// type's description of its current order row, the vehicle (CODIGO_EQUIPAMENTO) of its
// current vehicle row and the company's default freight modality.
struct RoteirizacaoHost {
    std::optional<QString> descricaoTipoCliente;
    std::optional<int> codigoVeiculo;
    std::optional<QString> fretePadrao;
};

// How an operation ends when refused by the frame, when Ravex does not accept its
// answer, or when the exchange raises.
enum class FalhaRavex {
    Abort,     // A: the silent abort
    Falso,     // R: False
    Erro,      // E: vErro set and False
    Continua,  // the operation goes on: a line in blue, or the answer in red, and True
};

// One operation as data: its lines, names and failure kinds.
struct OperacaoRavex {
    const char* primeiraLinha;   // black; null: none
    const char* nomeReportado;   // vRecurso of a failure
    const char* pendente;        // vIdentificador of a failure (null: the load's number)
    const char* falhaPrefixo;    // the red line, followed by the answer's text
    const char* falhaSufixo;     // after the answer's text
    FalhaRavex recusa;           // refusal of the frame
    FalhaRavex naoAceita;        // answer not accepted
    FalhaRavex excecao;          // exception while sending
    const char* naoAceitaLinha;  // blue line when not accepted and the kind is Continua (null: the answer in red)
};

class RavexRest {
public:
    explicit RavexRest(TF_IntegracaoMonitoramentoViagens& form);

    // The form's Ravex fields.
    double vCodigoCliente = 0, vSequencialTipoCliente = 0, vSequencialProduto = 0, vSequencialItemPedido = 0;
    double vidRetornoRoteirizador = 0, vSequencialNota = 0, vSequencialItemNota = 0;
    QString vIdRota;
    bool vExisteTransportadora = false;
    // The host routing screen's values (empty: read from the database).
    RoteirizacaoHost Roteirizacao;

    db::Query Q_Pedido, Q_ValidaClienteRavex, Q_ItemPedido, Q_Peso, Q_TipoVeiculo, Q_Veiculo;
    db::Query Q_ViagemFaturada, Q_Entregas, Q_NotasFiscais, Q_ItensNotasFiscais, Q_PedidoIntegracao;

    // "EnviaPedidoRavex": the order and its client; "MonitoramentoRavex": the trip, its
    // deliveries and its invoices.
    void openQuerys(const QString& vProcesso);
    void abreItensPedido();
    void abreVeiculo(db::Query& q);
    void abreItensNota(double idNotaFiscal);
    void abrePedidoIntegracao();

    // Master data.
    bool enviarGrupoReferencia(double AIdAPI, const QString& ARecurso);
    bool enviarPontoReferencia(double AIdAPI, const QString& ARecurso);
    bool alterarPontoReferencia(double AIdAPI, const QString& ARecurso);
    bool ObterEstado(double AIdAPI, const QString& ARecurso);
    bool ObterCidade(double AIdAPI, const QString& ARecurso);
    bool enviarProdutos(double AIdAPI, const QString& ARecurso);
    bool enviarTipoVeiculo(double AIdAPI, const QString& ARecurso);
    bool localizarTransportadora(double AIdAPI, const QString& ARecurso);
    bool enviarVeiculoRavex(double AIdAPI, const QString& ARecurso);
    bool alterarVeiculoRavex(double AIdAPI, const QString& ARecurso);

    // Orders, invoiced trips and cancellations.
    bool enviarPedido(double AIdAPI, const QString& ARecurso);
    bool enviarItensPedido(double AIdAPI, const QString& ARecurso);
    bool localizarViagemFaturadaIdentificador(double AIdAPI, const QString& ARecurso);
    bool enviarViagemFaturada(double AIdAPI, const QString& ARecurso);
    bool localizarEntrega(double AIdAPI, const QString& ARecurso);
    bool enviarEntrega(double AIdAPI, const QString& ARecurso);
    bool enviarNotasFiscais(double AIdAPI, const QString& ARecurso);
    bool enviarItensNotasFiscais(double AIdAPI, const QString& ARecurso);
    bool cancelarViagemFaturada(double AIdAPI, const QString& ARecurso);
    bool cancelarRota(double AIdAPI, const QString& ARecurso);
    bool cancelarPedido(double AIdAPI, const QString& ARecurso);

    // The route import.
    bool obterRotas(double AIdAPI, const QString& ARecurso);
    // "Processa Retorno": the import, and after the button's failure row the import's
    // pointer put back where a failed import leaves it.
    void ProcessaRetorno(double AIdAPI);
    void PonteiroDepoisDaFalha(double AIdAPI, const std::optional<QString>& antes);
    int localizarVeiculoPorPlaca(const QString& placa, double empresa, double romaneio);
    bool pedidoNaoPertenceEmpresa(double empresa, double pedido);
    bool pedidoVinculadoRomaneio(double empresa, double pedido);
    bool pedidoCancelado(double empresa, double pedido, double romaneio);

    // The chains of the dispatchers, after their common start. Each sends under the
    // company's claim (TORKA_VEN.PARAMETROS.reservado_ravex_por), so that two workstations
    // never register the same records at Ravex at once: the second is told and sends nothing.
    void EnviaViagemFaturada(double AIdAPI);
    void EnviaCarga(double AIdAPI);
    void EnviaPedidos(double AIdAPI);
    void CancelaViagemFaturada(double AIdAPI);
    void CancelaRota(double AIdAPI);

    // The Ravex route the "Cancelar Rotas" button cancels: the load's id_integracao_ravex.
    QString RotaDoRomaneio();

    // One exchange inside the frame: what came back and whether Ravex accepted it.
    struct Troca {
        bool enviada = false;  // false: refused by the frame and not sent
        bool aceita = false;
        int status = 0;
        QString texto;
        QString corpo;         // the request text kept for the log
    };

private:
    // Looks up the resource, sends, judges (status 200 and "success" true). A refusal or
    // an exception takes the operation's kind (Abort raises; the others return a Troca
    // with enviada or aceita false after the red line).
    Troca troca(const OperacaoRavex& op, double AIdAPI, const QString& ARecurso, const QByteArray& metodo,
                const std::function<QString(const QString& recurso)>& url, const QByteArray& corpo);
    // The failure fields, the red line, and the kind's end (Abort raises).
    bool falhou(const OperacaoRavex& op, FalhaRavex tipo, int status, const QString& corpo, const QString& texto);
    // An answer not accepted, by the operation's kind.
    bool naoAceita(const OperacaoRavex& op, const Troca& t);
    void log(const QString& recurso, double AIdAPI, int status, const QString& chave, const QString& envio,
             const QString& retorno, const QString& identificador);
    void grava(const char* sql, const QString& id, double chave);
    // The route's load and import record, made now or found from an earlier import, and its
    // orders linked; inside the caller's transaction.
    void importaRota(double AIdAPI, const QString& rota, const QString& itens, bool& recusou);
    // The orders answer of the current route (vIdRota); not accepted: the abort.
    QString buscaItensRota(double AIdAPI, const QString& ARecurso);
    [[noreturn]] void falhaRotas(int status, const QString& corpo);
    // Q_NotasFiscais opened again and standing on the invoice.
    void posicionaNota(double idNotaFiscal);
    // The items of the current invoice that Ravex lacks; False when one failed.
    bool enviaItensPendentes(double AIdAPI);
    // The order's PEDIDO_INTEGRACAO row at "E", made when it has none.
    void marcaPedidoIntegrado();
    QString descricaoTipoCliente();
    int codigoVeiculo();
    QString fretePadrao();
    QString texto(db::Query& q, const char* campo);

    TF_IntegracaoMonitoramentoViagens& f_;
    // Runs the chain holding the company's claim; false (and a blue line) when another run holds it.
    bool sobReserva(const std::function<void()>& corrente);
    void enviaViagemFaturada(double AIdAPI);
    void enviaCarga(double AIdAPI);
    void enviaPedidos(double AIdAPI);

    int codigoVeiculoRota_ = 0;  // the vehicle of the route being imported
    ReservaLinha* reserva_ = nullptr;  // the claim held by the chain running, renewed before each send
    bool importacaoFalhou_ = false;
};

// What the Ravex files share: the green of a success line, the endings of the failure
// lines, the resource address as it stands, and a field's text (empty without a row).
inline const QColor kVerdeRavex{Qt::darkGreen};
inline constexpr const char* kVerifiqueRavex = ", verifique no console de integração";
inline constexpr const char* kveriqueRavex = ", verique no console de integração";
inline QString EnderecoDoRecurso(const QString& recurso) { return recurso; }
QString CampoRavex(db::Query& q, const char* nome);

// A date-time as Ravex reads it: 2024-03-05T14:30:00.000Z, from the local value as it stands.
QString DataHoraRavex(const QDateTime& momento);
// A number's text with its commas as full stops.
QString ComPonto(const QString& texto);
// The resource address with each ":name" replaced, at every occurrence, by its value
// percent-encoded (longer names first, so that none is taken for the start of another).
QString ComValores(QString recurso, std::vector<std::pair<QString, QString>> valores);

} // namespace torka::integrations
