// TF_eDoc ("Gerenciador e-Doc"): the server-mode e-document manager. Each entry of
// IImplementsEdoc lists the documents of one kind in its page (NF-e of an invoice, of a
// livestock purchase order or of the loads; CT-e; trips; MDF-e; NFS-e; a received DFe),
// configures the server client for the documents' company and shows the screen modally.
// The screen shows the server's environment, mode and states, and a progress log; the
// operations of each kind (send, resolve, cancel, print ...) are added by their own units
// through Operacoes.
#pragma once

#include "core/forms/C_Form5.h"
#include "edoc/frame/layout/FormulariosImpressora.h"
#include "edoc/frame/U_ControleTipoDocumento.h"
#include "edoc/server/ClienteManager.h"
#include "edoc/server/SelecaoEdoc.h"
#include "edoc/server/nfe/EnvioNFe.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/ui/Timer.h"

#include <QColor>

#include <functional>
#include <memory>
#include <optional>

namespace Ui {
class TF_eDoc;
}

class QComboBox;

namespace torka::integrations {
class PainelLogEdoc;
}

namespace torka::edoc {

namespace expedicao {
class AverbacaoSeguroKit;
class MonitoramentoKit;
}

inline const QString kIdentificadorNotaEntrada = QStringLiteral("Ex_F_Nota_Entrada_Novo");

class TF_eDoc : public forms::TF_Single_Form5, public IImplementsEdoc {
    Q_OBJECT
public:
    explicit TF_eDoc(QWidget* owner = nullptr, net::Transport transporte = {});
    ~TF_eDoc() override;

    // ---- IImplementsEdoc, slot order ----
    void parametroControleDataFaturamento(int pParametroDataFaturamento, const QString& pDataFaturamento,
                                          int pCodigoEmpresa) override;
    void gerenciarRomaneio() override;
    void gerenciarCTe() override;
    void gerenciarMDFe() override;
    void gerenciarViagem() override;
    void gerenciarNFSe(int id_nota_fiscal) override;
    void gerenciarOrdemCompra(int id_ordem_compra) override;
    TNFe gerenciarNFe(int id_nota_fiscal) override;
    void fncSetIdentificador(const QString& pIdentificador) override { vIdentificador = pIdentificador; }
    void fncSetEmitenteCTe(double) override {}
    db::Query* selecionarNFe() override;
    db::Query* selecionarCTe() override;

    // ---- The screen's shared routines ----
    void exibirLog(const QString& Texto, const QColor& Cor);
    void habilitarBotoes(bool habilitado, bool manterExtras = false);
    void exibirFalhaComunicacao(bool Visible, const QString& Texto);
    bool verificarCertificadoVencido(const QString& Retorno);
    // The status button's service query of a kind ("cte", "mdfe"): nothing while the button is
    // off; else the button off, "Consultando Status do Serviço..." logged and the GET; no reply
    // when it reports an expired certificate, a server error in it raised. The button stays off
    // until the status timer gives it back.
    std::optional<QString> consultarStatusServico(const QString& tipo);
    // Writes the reply's text after its first delimiter, trimmed, to the log in black.
    void validarModo(const QString& Retorno);
    // GET of the NF-e status: unless the reply reports an expired certificate, a server error
    // in it is raised; any error comes as a plain error with its message, Retorno holding
    // what came.
    void ConsultarStatusNFeParametros(QString& Retorno);
    // The NF-e mode change other units ask for, without the screen's log: the server's word
    // for the mode (FS-DA as FSDA), the success told, a failure (also a reply reporting a server
    // error) in the error box. An empty mode does nothing.
    void AlterarModoNFeParametros(const QString& modo);
    // Loads the company's server settings into the client; a failure shows the error box and
    // leaves the client unconfigured.
    void configurarParametrosEdoc(const Variant& CNPJ = Variant());
    db::Query* documentoAtual();
    bool abaCTeAtiva() const;
    bool abaMDFeAtiva() const;
    bool abaNFSeAtiva() const;
    bool abaRomaneioVisivel() const;
    bool abaOrdemCompraVisivel() const;
    void parametroControleCTe(double emitente) { FEmitente_CTe = emitente; }
    // The database's date and time; fDataServidor turns a failure into its own message.
    DateTime ServerDate();
    DateTime fDataServidor();
    void validarDatasFaturamentoRomaneio();
    void b_SelecionarTodosClick();
    void b_DesmarcarTodosClick();
    void b_InverterSelecaoClick();
    void PageControl1Change();
    void CheckUtilizaImpressaoEdocClick();
    void ComboBoxImpressorasCloseUp();
    // The server printer the user chose for the documents: the entry of ComboBoxImpressoras
    // while the box is ticked and the entry is not the first (the server's default); else empty.
    QString impressoraEdoc() const;
    void btnEnviaClick();
    void btnResolveClick();
    // The NF-e mode chosen on the screen (comboModo) with the contingency reason.
    TFormaEmissao formaEmissaoNFe() const;
    // The NF-e service status: labels, mode list and mode; the status timer on after a query
    // that worked, the button enabled again after one that failed.
    void atualizarStatusNFe();
    void btnAtualizaStatusClick();
    // The server's current mode selected in the list (the NF-e's, or the MDF-e's on its
    // page); an unreachable server shows the failure panel and sets FSemControle.
    void carregarModoAtual();
    // The certificate's expiry of the kind ("nfe", "cte", "mdfe", "nfse") under the panel.
    void VerificaVencimentoCertificado(const QString& tipo);
    // The company's contingency reasons, nothing chosen.
    void carregarMotivosContingencia();
    QString motivoContingencia() const;
    // The mode lists of the pages: NF-e, romaneio and purchase order; CT-e and trips; NFS-e.
    void listarModosNFe();
    void listarModosCTe();
    void listarModoNormal();
    // FS-DA not offered (the company's sales parameters): the item is marked " (Desabilitado)"
    // and drawn in gray; choosing it goes back to the last mode allowed, closing the list on it
    // warns and selects Normal.
    void desabilitarItemModo(QComboBox* combo, int indice, bool desabilitar);
    void comboModoChange(int indice);
    // The list closed on a mode: the FS-DA guard, the question, the change.
    void comboModoCloseUp();
    // The change of the working page's mode on the server (the NF-e's here).
    void alterarModo();
    void alterarModoNFe(const QString& modo);
    bool vPermiteContigenciaFSDA = true;
    int indiceModoPermitido = 0;
    // The EPEC control timer on (when the company controls EPEC) or off; a control without
    // an interval warns and aborts.
    void HabilitarControleContingenciaEPEC(bool Habilitar);
    // The count of the company's NF-e sent in EPEC that wait for authorisation, in Normal mode.
    void TrataIndicadoresContingencia(const TFormaEmissao& modo);
    // The continuous-form paper (18 by 18 cm, "Custom") selected in the form registry for the
    // queue of the user's printer, else the current queue; the queue itself is not changed.
    void AtribuiPropriedadesImpressora();
    // Closes every query of the screen.
    void FechaConsultas();
    // Reopens the working list and marks again the notes of the selection; errors go to the
    // log.
    void reselecionarDocumentos(db::Dataset& selecao);
    // Copies the note's number, series and access key from TORKA_NFE.NOTA_FISCAL into its row
    // of the working list and into the given row.
    void atualizarNumeroDocumento(db::Dataset& linha);

    // The operations the kinds' units install: send and resolve of the working page; the
    // service status, the mode change and the e-mail resend of the pages whose kinds have their
    // own; the dialogs of the auxiliary screens (the NFS-e verification key for an invoice
    // number, the observation editor over a query of TIPO and OBSERVACOES for a state); the
    // pallet voucher of a note previewed after an NF-e send (the documents' unit installs it).
    struct TOperacoes {
        std::function<void(TF_eDoc&)> envia, resolve, status, alteraModo, reenviaEmail;
        std::function<void(TF_eDoc&, const QString& numeroNFSe)> informarChaveNFSe;
        std::function<void(TF_eDoc&, db::Query& observacoes, const QString& situacao)> editarObservacoes;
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
    std::unique_ptr<Ui::TF_eDoc> tela;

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

private:
    void FormCreateEdoc();
    void FormShowEdoc();
    void FormCloseQueryEdoc(bool& podeFechar);
    void mostraSoPagina(QWidget* pagina, bool listas);
    void reabreParametros(int empresa);
    bool casoDFe();
    void mostraDFe();
    void aplicaUtilizaNFe(int alturaComNFe, const QString& tipoCertificado);
    void verificarCTeRomaneio(int romaneio);
    void habilitaEdoc_Nfe_Cte(int romaneio);
    db::Query* listaAtiva();  // the list of the page shown; null on the NF-e and NFS-e pages
    void marcaLista(Marcacao marcacao);
    bool pais5860();
    void carregarPreferencias();
    void gravarPreferencias();
    void executaOperacao(const QString& avisoSemControle, const std::function<void(TF_eDoc&)>& operacao);
    void trocaModos(const QStringList& modos);
    void abreParametros();

    std::optional<bool> pais5860_;
    // This screen's log as the trip-monitoring form's pane, while the screen lives.
    std::unique_ptr<integrations::PainelLogEdoc> painelViagens_;
    Variant entidadeUsuario_;
    PreferenciaImpressao preferencia_;
};

// The server-mode manager created last, while it lives.
extern TF_eDoc* F_eDoc;

// Puts the constructor of TF_eDoc into the frame's factory (the library's start).
void InstalaGerenciadorEdocServidor();

} // namespace torka::edoc
