// TF_eDoc ("Gerenciador e-Doc"): the server-mode e-document manager. Each entry of
// IImplementsEdoc lists the documents of one kind in its page (NF-e of an invoice, of a
// livestock purchase order or of the loads; CT-e; trips; MDF-e; NFS-e; a received DFe),
// configures the server client for the documents' company and shows the screen modally.
// The screen shows the server's environment, mode and states, and a progress log; the
// operations of each kind (send, resolve, cancel, print ...) are added by their own units
// through Operacoes; they see the screen as its GerenciadorEdoc.
#pragma once

#include "core/forms/C_Form5.h"
#include "edoc/frame/U_ControleTipoDocumento.h"
#include "edoc/server/GerenciadorEdoc.h"
#include "edoc/server/SelecaoEdoc.h"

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

inline const QString kIdentificadorNotaEntrada = QStringLiteral("Ex_F_Nota_Entrada_Novo");

class TF_eDoc : public forms::TF_Single_Form5, public IImplementsEdoc, public GerenciadorEdoc {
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
    void exibirLog(const QString& Texto, const QColor& Cor) override;
    void habilitarBotoes(bool habilitado, bool manterExtras = false) override;
    void exibirFalhaComunicacao(bool Visible, const QString& Texto);
    bool verificarCertificadoVencido(const QString& Retorno) override;
    // The status button's service query of a kind ("cte", "mdfe"): nothing while the button is
    // off; else the button off, "Consultando Status do Serviço..." logged and the GET; no reply
    // when it reports an expired certificate, a server error in it raised. The button stays off
    // until the status timer gives it back.
    std::optional<QString> consultarStatusServico(const QString& tipo) override;
    // Writes the reply's text after its first delimiter, trimmed, to the log in black.
    void validarModo(const QString& Retorno) override;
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
    db::Query* documentoAtual() override;
    bool abaCTeAtiva() const override;
    bool abaMDFeAtiva() const override;
    bool abaNFSeAtiva() const override;
    bool abaRomaneioVisivel() const override;
    bool abaOrdemCompraVisivel() const override;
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
    QString impressoraEdoc() const override;
    void btnEnviaClick();
    void btnResolveClick();
    // The NF-e mode chosen on the screen (comboModo) with the contingency reason.
    TFormaEmissao formaEmissaoNFe() const override;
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
    QString motivoContingencia() const override;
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
    void reselecionarDocumentos(db::Dataset& selecao) override;
    // Copies the note's number, series and access key from TORKA_NFE.NOTA_FISCAL into its row
    // of the working list and into the given row.
    void atualizarNumeroDocumento(db::Dataset& linha) override;

    QWidget& janela() override { return *this; }

    std::unique_ptr<Ui::TF_eDoc> tela;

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
    void executaOperacao(const QString& avisoSemControle, const std::function<void(GerenciadorEdoc&)>& operacao);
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
