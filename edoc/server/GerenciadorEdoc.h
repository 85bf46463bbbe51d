// What the kinds' operations of the server-mode manager (send, resolve, status, mode, the
// trip and MDF-e pages' buttons) work with: the server's client, the company's settings, the
// pages' lists, the status timer, the operation table and the screen's state, and the
// screen's routines they call. The manager screen (TF_eDoc, U_eDoc.h) is the one
// implementation; the operations' units see only this, so the screen may include them.
#pragma once

#include "edoc/frame/layout/FormulariosImpressora.h"
#include "edoc/server/ClienteManager.h"
#include "edoc/server/nfe/EnvioNFe.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/ui/Timer.h"

#include <QColor>
#include <QString>

#include <functional>
#include <optional>

class QObject;
class QWidget;

namespace torka::edoc {

namespace expedicao {
class AverbacaoSeguroKit;
class MonitoramentoKit;
}

class GerenciadorEdoc {
public:
    // The timers belong to the screen's object tree (dono).
    GerenciadorEdoc(QObject* dono, net::Transport transporte);
    GerenciadorEdoc(const GerenciadorEdoc&) = delete;
    GerenciadorEdoc& operator=(const GerenciadorEdoc&) = delete;

    // The screen itself, for its controls (found by name) and as the owner of dialogs.
    virtual QWidget& janela() = 0;

    // ---- The screen's routines (U_eDoc.h tells what each does) ----
    virtual void exibirLog(const QString& Texto, const QColor& Cor) = 0;
    virtual void habilitarBotoes(bool habilitado, bool manterExtras = false) = 0;
    virtual bool verificarCertificadoVencido(const QString& Retorno) = 0;
    virtual std::optional<QString> consultarStatusServico(const QString& tipo) = 0;
    virtual void validarModo(const QString& Retorno) = 0;
    virtual db::Query* selecionarNFe() = 0;
    virtual db::Query* selecionarCTe() = 0;
    virtual db::Query* documentoAtual() = 0;
    virtual bool abaCTeAtiva() const = 0;
    virtual bool abaMDFeAtiva() const = 0;
    virtual bool abaNFSeAtiva() const = 0;
    virtual bool abaRomaneioVisivel() const = 0;
    virtual bool abaOrdemCompraVisivel() const = 0;
    virtual QString impressoraEdoc() const = 0;
    virtual TFormaEmissao formaEmissaoNFe() const = 0;
    virtual QString motivoContingencia() const = 0;
    virtual void reselecionarDocumentos(db::Dataset& selecao) = 0;
    virtual void atualizarNumeroDocumento(db::Dataset& linha) = 0;

    // The operations the kinds' units install: send and resolve of the working page; the
    // service status, the mode change and the e-mail resend of the pages whose kinds have their
    // own; the dialogs of the auxiliary screens (the NFS-e verification key for an invoice
    // number, the observation editor over a query of TIPO and OBSERVACOES for a state); the
    // pallet voucher of a note previewed after an NF-e send (the documents' unit installs it).
    // Each runs with the screen whose table holds it.
    struct TOperacoes {
        std::function<void(GerenciadorEdoc&)> envia, resolve, status, alteraModo, reenviaEmail;
        std::function<void(GerenciadorEdoc&, const QString& numeroNFSe)> informarChaveNFSe;
        std::function<void(GerenciadorEdoc&, db::Query& observacoes, const QString& situacao)> editarObservacoes;
        std::function<void(double nota)> valePallet;
    } Operacoes;
    // The services of the steps after a send or a cancellation (the trips' monitoring, the
    // CT-e's cargo insurance): each run's kit is handed here before it runs, to put other
    // services in place of the integrations' own (a test's stand-ins).
    std::function<void(expedicao::MonitoramentoKit&)> servicosMonitoramento;
    std::function<void(expedicao::AverbacaoSeguroKit&)> servicosAverbacao;

    ClienteManager cliente;
    SpoolerFormularios spooler = SpoolerDoSistema();
    RegistroFormularios formularios;
    ParametrosManager parametros;  // Q_Parametros' row

    db::Query Q_NFe, Q_Romaneio, Q_OrdemCompra, Q_Cte, Q_Viagem, Q_MDFe, Q_NFSe, Q_NotasDestinadas;
    db::Query Q_NFeSelecionada, Q_CTeSelecionado, Q_ParametrosVendas, Q_VerificaFat_NFe_CTe;
    db::DataSource DS_NFe{&Q_NFe}, DS_Romaneio{&Q_Romaneio}, DS_OrdemCompra{&Q_OrdemCompra}, DS_Cte{&Q_Cte},
        DS_Viagem{&Q_Viagem}, DS_MDFe{&Q_MDFe}, DS_NFSe{&Q_NFSe}, DS_NotasDestinadas{&Q_NotasDestinadas};
    ui::Timer TimerAtualizaStatus, TimerStandBy;

    bool FSemControle = false;
    int v_id_viagem_romaneio = 0, v_sequencial_romaneio_viagem = 0, v_sequencial_romaneio_selecionado = 0;
    // The trip row (ID_CTE_VIAGEM) whose manifests were looked up last on the trip page.
    int v_sequencial_viagem_selecionada = 0;
    double FEmitente_CTe = 0;
    int V_QtdeReentradaSelecionado = 0;
    bool utilizaSistemaMonitoramento = false, utilizaIntegracaoSafeTrace = false;
    bool V_ValidaSigSifApuracaoFechamentoAbate = false, V_ExistGuiaRecolhimento = false;
    int vParametroDataFaturamento = 0, vCodigoEmpresa = 0;
    QString vDataFaturamento, vIdentificador;

protected:
    virtual ~GerenciadorEdoc();
};

} // namespace torka::edoc
