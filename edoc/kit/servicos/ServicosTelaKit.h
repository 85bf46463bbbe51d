// The kit-mode manager's own screen services: the action buttons' switch, a document reply's
// coloured result line, the red communication panel and the expired-certificate warning read
// from a status reply, the certificate expiry notice, the billing-date control, the buttons
// and modes that fit the tab shown, the NFS-e status texts, the printer choice, the EPEC
// window button, the two CT-e grids' selection handlers, the access-key copy, the loads that
// lead to their trip's CT-e and the observations of the selected notes and CT-e.
#pragma once

#include "edoc/kit/VerificacoesSelecao.h"
#include "edoc/server/ClienteManager.h"
#include "edoc/server/nfe/EnvioNFe.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/edoc_kit/RetornosSefaz.h"

#include <QColor>
#include <QDateTime>
#include <QString>

#include <functional>

class QWidget;

namespace Ui {
class TF_eDoc_Nativo;
}

namespace torka::edoc_kit {
class TspdCTe;
class TspdMDFe;
class TspdNFe;
} // namespace torka::edoc_kit

namespace torka::ui {
class Timer;
}

namespace torka::edoc {

class IImplementsEdoc;

// What the services read and change of the kit screen: the screen (owner of the dialogs, where
// buttons are found by name, the manager the observation editor reports to) and its widgets,
// its kit components, lists, settings, printer and load's trip, its status timer and routines.
struct TelaServicosKit {
    QWidget* janela = nullptr;
    IImplementsEdoc* gerenciador = nullptr;
    Ui::TF_eDoc_Nativo* u = nullptr;
    edoc_kit::TspdNFe* spdNFe = nullptr;
    edoc_kit::TspdCTe* spdCTe = nullptr;
    edoc_kit::TspdMDFe* spdMDFe = nullptr;
    db::Query *Q_NFe = nullptr, *Q_Romaneio = nullptr, *Q_Cte = nullptr, *Q_Viagem = nullptr, *Q_MDFe = nullptr;
    db::Query *Q_CTeSelecionado = nullptr, *Q_NotasDestinadas = nullptr;
    const ParametrosManager* parametros = nullptr;
    QString* FNomeImpressora = nullptr;
    int *v_id_viagem_romaneio = nullptr, *v_sequencial_romaneio_viagem = nullptr;
    ui::Timer* TimerAtualizaStatus = nullptr;
    std::function<void(const QString& texto, const QColor& cor)> exibirLog;
    std::function<db::Query*()> selecionarNFe, selecionarCTe, selecionarMDFe;
    std::function<AvisoSelecao()> avisoSelecao;
    std::function<TFormaEmissao()> formaEmissaoNFe;
    std::function<void()> abrirParametros, carregarModosNFe, carregarModosCTe, carregarModosMDFe;
    std::function<void(const QString& motivos)> carregarMotivosContingencia;
    // The NFS-e routines' mail of one note.
    std::function<void(double id, const QString& nome, const QString& numero, double entidade)> enviarEmailNFSe;
};

class ServicosTelaKit {
public:
    explicit ServicosTelaKit(TelaServicosKit tela);

    // ---- Buttons, result lines, panel ----
    // The action buttons to Habilitar; with ManterDocumentos the document buttons
    // (observations, documents, term, purchase observations, receipts) stay enabled.
    void habilitarBotoes(bool Habilitar, bool ManterDocumentos);
    void exibirRetornoDocumento(const edoc_kit::TRetornoManager& Retorno, const QString& Texto);
    void exibirStatusComunicacao(bool Exibir, const QString& Mensagem);
    bool verificaCertificadoVencido(const QString& Texto);

    // ---- Certificate, billing date ----
    // The expiry date of the kind's certificate ("nfe", "cte", "mdfe"; others: none); the kit
    // components' unless a test gives another.
    std::function<QDateTime(const QString& tipo)> vencimentoCertificado;
    void VerificaVencimentoCertificado(const QString& tipo);
    // An error dialog and a silent abort unless the billing date is open and equal to the
    // invoice's date ("dd/mm/yyyy" both).
    void validarDataFaturamento(const QString& DataFaturamento, const QString& DataNota, double CodigoEmpresa);

    // ---- Tabs ----
    void atualizarBotoesAba();
    void atualizarStatusNFSe();
    // The MDF-e emission modes of the MDF-e tab (the MDF-e page's routine unless a test gives another).
    std::function<void()> carregarModosMDFe;

    // ---- Printer, EPEC, keys ----
    void selecionarImpressoraPadrao();
    void gravarImpressoraPadrao();
    // The window of EPEC documents not yet authorised (shown modally); its default opens it.
    std::function<void()> abrirJanelaEPEC;
    void btnContingenciaClick();
    void CopiarChaveAcesso1Click();

    // ---- MDF-e preview, NFS-e mails ----
    // The PDF of the marked MDF-e that may print (closed, authorised or cancelled, or sent in
    // contingency), merged and opened; the others are named in a warning.
    void previewMDFe();
    // The marked MDF-e (SITUACAO_MDFE, FORMA_EMISSAO, NUMERO_MDFE, CHAVE_ACESSO, ID_MDFE,
    // ARQUIVO_MDFE); by default the MDF-e page's selection (the marks of its list under key 1).
    std::function<db::Query*()> selecionarMDFe;
    // The kit's export of an MDF-e's XML to a PDF, the merge of the PDFs (its path) and the
    // shell's opening of a file; tests give their own.
    std::function<void(const QString& xml, const QString& pdf)> exportarMDFe;
    std::function<QString(const QStringList& pdfs, const QString& nome)> mesclarPDF;
    std::function<void(const QString& arquivo)> abrirArquivo;
    // The NFS-e mail of every row (id_nota_fiscal, nome_dest, numero_documento,
    // id_entidade_dest), the buttons off meanwhile.
    void gerenciaEnvioemailsNFSe(db::Dataset& query);
    // The NFS-e mail of one note (the NFS-e routines' unless a test gives another).
    std::function<void(double id, const QString& nome, const QString& numero, double entidade)> enviarEmailNFSe;

    // ---- CT-e grids ----
    void selecionarCTeAvulso();
    void selecionarCTeViagem();
    void cxGridDBTViagemSelPropertiesEditValueChanged();
    void cxGridDBTCTeAvulsoSelPropertiesEditValueChanged();

    // ---- Loads and trips ----
    // The display formats of the load and CT-e lists' values and weights.
    void Q_RomaneioAfterOpen();
    void Q_CteAfterOpen();
    void Q_RomaneioAfterScroll();
    void verificarViagemRomaneio(int SequencialRomaneio);
    void habilitaEdoc_Nfe_Cte(int sequencial_romaneio);
    // The MDF-e of the load without a trip (the MDF-e actions' routine once connected).
    std::function<void(int sequencialRomaneio)> procurarMDFeSemViagem;
    int v_sequencial_romaneio_selecionado = 0;

    // ---- Observations ----
    // The observations editor of the selection: the notes' (the first selected note) or the
    // trip's CT-e (the first selected CT-e, all in typing), shown modally.
    void observacoes();
    void btnObservacoesViagemClick();
    bool verificaSelecaoObservacoesCTe(db::Dataset& Selecao);

    db::Query Q_VerificaFat_NFe_CTe, Q_Observacoes;

private:
    void selecaoCTeAlterada(db::Dataset& grade);
    void insereMarcados(db::Dataset& grade);
    QWidget* botao(const char* nome) const;

    TelaServicosKit t_;
};

} // namespace torka::edoc
