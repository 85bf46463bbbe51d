// TF_eDoc_Nativo ("Gerenciador e-Doc"): the e-document manager of the companies that talk to
// the authority through the e-document kit in process (MENSAGEIRO other than "M"). Each entry
// of IImplementsEdoc lists the documents of one kind in its page (one NF-e, the NF-e of the
// loads or of a livestock purchase order, loose CT-e, trips, MDF-e, NFS-e, a received DFe),
// loads the company's parameters, fills the emission modes and the service status from the
// kit components, and shows the screen modally. The selection the actions work on goes to
// TORKA.CLAUSULA_IN; the checks of VerificacoesSelecao.h guard each action.
//
// The kit components are the screen's own (spdNFe, spdCTe, spdMDFe; spdNFCe for a coupon);
// the factory configures them. A few queries and the NFS-e and coupons go to the outside
// e-document server through `cliente`, which holds the company's server settings from the
// moment a list opens (a call without them is refused by the client, never sent).
#pragma once

#include "core/forms/C_Form5.h"
#include "edoc/frame/FormularioImpressora.h"
#include "edoc/frame/U_ControleTipoDocumento.h"
#include "edoc/frame/frete/CartaFrete.h"
#include "edoc/kit/ModosKit.h"
#include "edoc/kit/cancelamento/PassosCancelamentoKit.h"
#include "edoc/kit/epec/PassosEpecKit.h"
#include "edoc/kit/VerificacoesSelecao.h"
#include "edoc/kit/mdfe/MDFeKit.h"
#include "edoc/kit/cte/EnvioCTeKit.h"
#include "edoc/server/ClienteManager.h"
#include "edoc/server/nfe/EnvioNFe.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/edoc_kit/RetornosSefaz.h"
#include "platform/edoc_kit/TspdCTe.h"
#include "platform/edoc_kit/TspdNFe.h"
#include "platform/ui/Timer.h"

#include <QColor>

#include <functional>
#include <memory>
#include <optional>

class QComboBox;

namespace Ui {
class TF_eDoc_Nativo;
}

namespace torka::edoc {

class EnvioNFeKit;
namespace kit {
class CuponsKit;
}
namespace expedicao {
struct ExpedicaoKit;
}
class AcoesNativo;
class ServicosTelaKit;
class FaturamentoKit;
class ImpressaoLayoutKit;
class DesfazerFaturamentoCTeKit;
class ComprovantesKit;
class PreferenciasKit;

// The folder of the kit's screen settings ("nfeConfig.ini" with the NF-e batch consult's
// wait and tries): the user's configuration folder (torka), unless a test defines another.
QString PastaConfiguracaoKit();
void DefinePastaConfiguracaoKit(const QString& pasta);

// Section "NFe" of the file: IntervaloConsulta (ms, default 5000) and NumeroTentativas
// (default 2); a key missing or empty is written back with its default. A value that is not a
// whole number raises.
struct ConfiguracaoLoteNFe {
    int intervaloConsulta = 5000, numeroTentativas = 2;
};
ConfiguracaoLoteNFe LeConfiguracaoLoteNFe(const QString& arquivo);

class TF_eDoc_Nativo : public forms::TF_Single_Form5, public IImplementsEdoc {
    Q_OBJECT
public:
    explicit TF_eDoc_Nativo(QWidget* owner = nullptr, net::Transport transporte = {},
                            SpoolerFormularios spooler = SpoolerDoSistema());
    ~TF_eDoc_Nativo() override;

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
    void fncSetEmitenteCTe(double pEmitente) override { FEmitente_CTe = pEmitente; }
    // Voids an NF-e number range through this screen's NF-e component: the authority's reply
    // as read, with its text in retorno_completo.
    edoc_kit::TRetornoManager InutilizarNFe(const QString& aAno, const QString& aCNPJCPF, const QString& aModelo,
                                            const QString& aSerie, const QString& aNFIni, const QString& aNFFin,
                                            const QString& aJustificativa);
    db::Query* selecionarNFe() override;
    db::Query* selecionarCTe() override;

    // ---- The screen's shared routines ----
    // One line of the log pane (bold unless black); country 5860 also shows it in a warning.
    void exibirLog(const QString& texto, const QColor& cor);
    // Raises the error a reply reports ("EXCEPTION"): name and message cut at the company's
    // delimiter; without a delimiter loaded, a blank and the whole reply.
    void validaException(const QString& retorno);
    bool validaExceptionSemRetornarExcecao(const QString& retorno);
    // The cancellation dialog's hand-over.
    void dadosCancelamento(const QString& justificativa, const QString& motivo, int reimprime, int id_recepcao_produto,
                           int sequencial_pedido_destino, bool cancelamento_nota);
    // The first list with rows (the received DFe only for the purchase-invoice editor).
    db::Query* queryDocumentoAtual();
    // The company's parameters of the listed documents, and the server client set for them.
    void abrirParametros();

    // ---- Modes and status ----
    TFormaEmissao formaEmissaoNFe() const;
    TFormaEmissao formaEmissaoCTe();
    QString lerMotivoContingencia() const;
    void carregarMotivosContingencia(const QString& Motivos);
    void carregarModosNFe();
    void carregarModosCTe();
    void carregarModosNFCe();
    void alterarModoNFe(const QString& Modo);
    void gravarFormaEmissao(int IdNota, int Codigo);
    void aplicarFormaEmissao(TNFe& Nota);
    void atualizarStatusNFe();
    void consultarStatusServicoNFe();
    void consultarStatusServicoCTe();
    void consultarStatusServicoMDFe();
    void consultarStatusServicoNFCe();
    void TrataIndicadoresContingencia(const TFormaEmissao& Forma_Emissao);
    void HabilitarControleContingenciaEPEC(bool Habilitar);
    void comboModoChange(int indice);
    void comboModoCloseUp();
    void btnAtualizaStatusClick();
    // The change of the mode chosen on the page shown (the NF-e's here).
    void alterarModoFacade();

    // ---- Selection ----
    void selecionarRomaneio();
    void selecionarOrdemCompra();
    bool abaCTeAtiva() const;
    bool abaMDFeAtiva() const;
    bool verificaSelecaoEnvio(const QString& Operacao);
    // The checks with the screen's facts, their refusals as warning dialogs.
    AvisoSelecao avisoSelecao() const;
    bool verificaSelecaoCancelamento(db::Dataset& query);
    bool verificaSelecaoCancelamentoCTe(db::Dataset& query);
    bool verificaSelecaoFaturamento(db::Dataset& query);

    // ---- Cancellation through the kit (edoc/kit/cancelamento) and EPEC (edoc/kit/epec) ----
    void btnCancelaClick();
    // One NF-e or NFC-e (FIs_NFCe), one CT-e: claimed "P" only while "A", the database side and
    // the authority's event in one transaction that only an accepted event commits.
    void cancelarNFe(double id_nota_fiscal);
    void cancelarCTe(double id_cte);
    // The cancellation recorded on the note (with its database side), committed.
    void setarSituacaoNFeCancelada(double id_nota_fiscal, const QString& protocoloCancelamento,
                                   const QString& dataCancelamento, const QString& xmlDestinatario);
    edoc_kit::TRetornoManager validaRetornoCancelamento(const edoc_kit::TRetornoManager& retorno, double id_nota,
                                                        const QString& chave_acesso);
    // The code; raises the message unless it is 101 or 135, else writes the CT-e's columns.
    QString validaRetornoCancelamentoCTe(const QString& p_numero_protocolo, const QString& p_codigo_retorno_sefaz,
                                         const QString& p_mensagem_cancelamento,
                                         const QString& p_justificativa_cancelamento, double id_cte,
                                         const QString& pDataCancelamento);
    // The notes of the query from its current row (chave_acesso, id_nota_fiscal, arquivo_nfe)
    // sent as one batch, each protocol applied to the note of its key.
    void enviar_nfeEpec_completo(db::Dataset& q_notas);
    void desabilitarItemModo(QComboBox* Combo, int Indice, bool Desabilitar);
    PassosCancelamentoKit passosCancelamento;
    PassosEpecKit passosEpec;
    // ---- Envia, Resolve and the CT-e through the kit (edoc/kit/cte/U_eDoc_Nativo_CTe.cpp) ----
    // The send and resolve of the page shown: MDF-e, CT-e (CT-e or trip page), NFS-e, else NF-e.
    void enviarFacade();
    void resolverFacade();
    bool verificaSelecaoEnvioCTe(const QString& Operacao);
    void enviarCTe(db::Dataset& Selecao);
    void resolverLoteCTe(db::Dataset& Selecao);
    void atualizarSelecaoCTe(db::Dataset& Selecao);
    void atualizarStatusCTe();
    void alterarModoCTe(const QString& Modo);
    // The numbers of the CT-e or trip grid in display order.
    QStringList ordemGradeCTe() const;
    // What the CT-e road asks the CT-e component (spdCTe unless a test gives its own).
    kit::ComponenteCTe componenteCTe;
    // Steps of other parts of the screen; each logs that it is not connected until it is.
    struct GanchosEnvio {
        std::function<void()> enviarNFe, resolverNFe, enviarMDFe, resolverMDFe, enviarNFSe, resolverNFSe;
        // The cargo insurance of the selected and pending CT-e, the takers' e-mails after a send,
        // and the trip's e-documents when the trip has invoiced documents.
        std::function<void(db::Dataset& selecao)> seguroCTe, emailsTomadoresCTe;
        std::function<void(int id_cte_viagem)> habilitaEdocViagem;
    } ganchos;
    void preparaCTe();
    void preparaPaginaCTe();

    // What answers the service-status queries; each asks its component in its current mode.
    struct ConsultasStatusKit {
        ConsultaStatus nfe, cte, mdfe, nfce;
    } statusKit;
    // The database's date and time (the certificate's expiry is compared with it).
    std::function<QDateTime()> dataServidor;

    edoc_kit::TspdNFe spdNFe;
    edoc_kit::TspdCTe spdCTe;
    edoc_kit::TspdMDFe spdMDFe;
    std::unique_ptr<edoc_kit::TspdNFCe> spdNFCe;
    // Configures a new NFC-e component for the company (the frame's set-up unless a test
    // gives its own).
    std::function<std::unique_ptr<edoc_kit::TspdNFCe>(int empresa)> criaComponenteNFCe;

    ClienteManager cliente;
    ParametrosManager parametros;  // Q_Parametros' row
    // The point-of-sale coupons (NFC-e, the coupon's NF-e, CF-e SAT) through the same server
    // transport, their warnings as this screen's dialogs.
    std::unique_ptr<kit::CuponsKit> cupons;
    SpoolerFormularios spooler;

    db::Query Q_NFe, Q_Romaneio, Q_OrdemCompra, Q_Cte, Q_Viagem, Q_MDFe, Q_NFSe, Q_NotasDestinadas;
    db::Query Q_NFeSelecionada, Q_CTeSelecionado, Q_ParametrosVendas;
    db::DataSource DS_NFe{&Q_NFe}, DS_Romaneio{&Q_Romaneio}, DS_OrdemCompra{&Q_OrdemCompra}, DS_Cte{&Q_Cte},
        DS_Viagem{&Q_Viagem}, DS_MDFe{&Q_MDFe}, DS_NFSe{&Q_NFSe}, DS_NotasDestinadas{&Q_NotasDestinadas};
    ui::Timer TimerAtualizaStatus, TimerStandBy;
    std::unique_ptr<Ui::TF_eDoc_Nativo> tela;
    // The document buttons (mark, print, preview, export, e-mail, cancel, voiding) and the
    // NFS-e tab's send and resolve (edoc/kit/facades); their hooks for the other parts.
    std::unique_ptr<AcoesNativo> acoes;
    // "Comprovantes" and the conference copies; the user's print preferences.
    std::unique_ptr<ComprovantesKit> comprovantes;
    std::unique_ptr<PreferenciasKit> preferencias;

    // ---- State ----
    QString vIdentificador;
    double FEmitente_CTe = 0;
    int vParametroDataFaturamento = 0, vCodigoEmpresa = 0;
    QString vDataFaturamento;
    bool FIs_NFCe = false;
    bool utilizaSistemaMonitoramento = false, utilizaIntegracaoSafeTrace = false;
    bool V_ValidaSigSifApuracaoFechamentoAbate = false, V_ExistGuiaRecolhimento = false;
    bool vPermiteContigenciaFSDA = true;
    int FIntervaloConsultaSefaz = 5000, FNumeroTentativas = 2;
    QString FNomeImpressora;
    QString Caminho_Logo, Caminho_RTM;
    int v_id_viagem_romaneio = 0, v_sequencial_romaneio_viagem = 0;
    int V_QtdeReentradaSelecionado = 0;
    // The cancellation dialog's values and the kind of the notes being cancelled.
    using EstadoCancelamentoKit = edoc::EstadoCancelamentoKit;
    EstadoCancelamentoKit cancelamento;

    // ---- NF-e send and resolve through the kit (edoc/kit/nfe/U_eDoc_Nativo_EnvioNFe.cpp) ----
    void btnEnviaClick();
    void btnResolveClick();
    void enviarNFeDaTela();
    void resolverNFeDaTela();
    void acaoDaPagina(const QString& recusaNFCe, const std::function<void()>& despacho);
    // The page dispatch's NF-e and MDF-e steps and the two buttons (after preparaCTe).
    void ligaEnvioNFe();
    // The hooks by which the screen's parts reach one another (U_eDoc_Nativo_Ligacoes.cpp).
    void ligaPartes();
    // The NF-e road with the screen's facts and its hooks; configuraEnvioNFe, when set, connects
    // the steps other parts of the manager own (and a test's stand-ins) before each run.
    std::unique_ptr<EnvioNFeKit> envioNFeKit();
    std::function<void(EnvioNFeKit&)> configuraEnvioNFe;
    // ---- MDF-e page (edoc/kit/mdfe) ----
    std::unique_ptr<MDFeKit> mdfe;
    db::Query Q_MDFeSelecionado;
    int v_sequencial_viagem_selecionada = 0;
    // The driver search (an employee's code; Null when cancelled) and the cancellation dialog
    // of the MDF-e (false unless confirmed; the justification typed).
    std::function<Variant()> pesquisarCondutor;
    std::function<bool(QString& justificativa)> dialogoCancelamentoMDFe;
    db::Query* selecionarMDFe();
    void reabrirSelecaoMDFe(db::Dataset& selecao);
    void marcarTodosMDFe(int Valor);
    void inverterSelecaoMDFe();
    void carregarModosMDFe();
    void alterarModoMDFe(const QString& Modo);
    void atualizarStatusMDFe();
    void enviarMDFe();
    void resolverLoteMDFe();
    void btnEncerraClick();
    void btnInserirCondutorClick();
    void btnObservacaoMDFeClick();
    void verificarMDFeViagem(int SequencialRomaneio, int IdCteViagem);
    void habilitaEdocViagem(int sequencial_romaneio, int id_cte_viagem);
    void Q_ViagemAfterScroll();

    // ---- Loads after invoicing: undo, insurance, monitoring, carrier mail, shipment files ----
    std::unique_ptr<expedicao::ExpedicaoKit> expedicaoKit;
    void EnviarEmailTransportadora(db::Dataset& selecao);
    // On the load tab, after a send or an e-mail resend: the carriers' mail and the clients'
    // shipment files of the marked notes.
    void enviarEmailsRomaneio();
    void verificarDataFaturamentoRomaneio();
    // ---- The services around invoicing (edoc/kit/servicos): screen routines, loads and
    // trips, boletos, payments, shipment files ----
    std::unique_ptr<ServicosTelaKit> servicosTela;
    std::unique_ptr<FaturamentoKit> faturamentoKit;
    // ---- The paper after invoicing (edoc/kit/papel): invoices on registered layouts, the
    // undo of a trip's CT-e invoicing ----
    std::unique_ptr<ImpressaoLayoutKit> impressaoLayout;
    std::unique_ptr<DesfazerFaturamentoCTeKit> desfazerCTe;
    // The freight letters and the trips' fuelling orders of the selected CT-e (imprimeCartaFrete,
    // previewAbastecimentoViagem, geraNotaEntradaCartaFrete), with this screen's selection and
    // buttons; the CT-e document dialog prints through it.
    std::unique_ptr<frete::CartaFrete> cartaFrete;

private:
    void criaMDFe();
    void ligaExpedicao();
    void FormCreate();
    void FormShow();
    void Q_ParametrosAfterOpen();
    void mostraSoPagina(QWidget* pagina, bool listas);
    void preparaTela();  // the common set-up of the NF-e lists
    void linhasModoStatus();
    bool casoDFe();
    void mostraDFe();
    bool utilizaNFe();
    void layoutSoImpressao();
    void parametrosVendas(int empresa);
    void aplicaModos(const ListaModos& lista);
    void marcaFSDADesabilitado();
    bool pais5860();
    QWidget* paginaAtiva() const;
    bool visivel(QWidget* pagina) const;

    std::optional<bool> pais5860_;
    int indiceModoPermitido_ = 0;
    TFormaEmissao formaCTe_;
};

// The database side of a cancellation (ServicosBancoKit.h) with the screen's cancellation data
// (TF_eDoc_Nativo::cancelamento) and, for a note, the current row of its selection
// (Q_NFeSelecionada); the justification taken stays on the screen for the run's next
// documents. What the cancellation of the kit calls, once a document.
void cancelarNFeBanco(TF_eDoc_Nativo& tela, int IdNotaFiscal, const DateTime& DataCancelamento,
                      bool vVariosDocumentosComLeitor = false);
void cancelarCTeBanco(TF_eDoc_Nativo& tela, int IdCTe, const QString& DataCancelamento);

// Puts the constructor of TF_eDoc_Nativo into the frame's factory, which configures its kit
// components for the company (the library's start).
void InstalaGerenciadorEdocNativo();

} // namespace torka::edoc
