// The action buttons of the kit-mode manager that act on the marked documents of the active
// tab, whatever their kind: "Imprime", "Preview", "Exporta XML", "Reenvia Email", "Cancela" and
// "Inutiliza". Each facade takes the kind from the tab, runs the kind's selection check, asks for
// confirmation and hands the documents to the kind's run (ImpressaoKit, GerenciadoresKit,
// NFSeKit), with the action buttons disabled meanwhile and enabled again at the end.
//
// What the screen gives (its tab, selections, log, dialogs) comes through TelaFacades; the
// steps of other parts of the screen (MDF-e's checks and runs, boletos, insurance, monitoring,
// the received documents) are hooks that log "não conectado" when not given.
#pragma once

#include "edoc/kit/VerificacoesSelecao.h"
#include "edoc/kit/facades/GerenciadoresKit.h"
#include "edoc/kit/facades/ImpressaoKit.h"
#include "edoc/frame/auxiliares/DocumentoRecebido.h"
#include "edoc/frame/auxiliares/Inutilizacao.h"
#include "platform/edoc_kit/RetornosSefaz.h"

#include <QColor>
#include <QString>

#include <functional>

namespace torka::db {
class Dataset;
}

namespace torka::edoc {

class NFSeKit;

struct TelaFacades {
    std::function<TipoAba()> tipoAba;
    // The screen lists a document received from the authority (entry-invoice editor).
    std::function<bool()> modoRecebido;
    std::function<db::Dataset*()> selecionarNFe, selecionarNFSe, selecionarCTe, selecionarMDFe;
    std::function<void(const QString& texto, const QColor& cor)> log;
    std::function<void()> limparLog;
    std::function<void(bool habilitar)> habilitarBotoes;
    std::function<bool(const QString& pergunta)> confirma;  // Yes/No
    AvisoSelecao aviso;
    std::function<void(const QString& texto, ui::MsgDlgType tipo)> mensagem;
    // The folder chosen for the XML (empty: cancelled).
    std::function<QString()> escolherPasta;
    // The checks of the cancellations (with the screen's facts) and the notes' kind they set.
    std::function<bool(db::Dataset& selecao, QString& tipoNota)> verificaCancelamento, verificaCancelamentoCTe;
    // The company's facts: NF-e through the authority (utiliza_nfe), boletos mailed again
    // (ENVIAR_EMAIL_BOLETO), trip monitoring.
    std::function<bool()> utilizaNFe, enviarEmailBoleto, utilizaMonitoramento;
    // The lists refreshed after an error of a cancellation.
    std::function<void(TipoAba tipo)> reselecionar;
    // After the NF-e cancellation on the NF-e tab: show the cancellation group.
    std::function<void()> mostrarGrupoCancelamento;
    // The voiding screen, in service-invoice mode or not, with the road to InutilizarNFe.
    std::function<void(bool notaServico, InutilizacaoKit kit)> abrirInutilizacao;
};

class FacadesKit {
public:
    FacadesKit(TelaFacades tela, ImpressaoKit& impressao, GerenciadoresKit& gerenciadores, NFSeKit& nfse,
               edoc_kit::TspdNFe& nfe);

    // Steps of other parts of the screen; null: logged as not connected.
    // The received document's print, preview or export (vTipo's operation).
    std::function<void(OperacaoRecebido operacao)> gerenciaNotaDestinada;
    // The MDF-e page's checks of the export, the e-mail and the cancellation, its mail, its
    // cancellation (with its dialog) and its DAMDFE preview.
    std::function<bool(db::Dataset&)> verificaExportacaoMDFe, verificaEmailMDFe, verificaCancelamentoMDFe;
    std::function<void(db::Dataset&)> reenviarEmailMDFe, cancelarMDFe;
    std::function<void()> previewMDFe;
    std::function<void(db::Dataset&)> reenviarEmailBoletos;      // boletos of the selected notes
    std::function<void(db::Dataset&)> seguroCancelamentoCTe;     // insurance step after a CT-e cancel
    std::function<void(db::Dataset&)> cancelarMonitoramentoViagem;

    void imprimeFacade();
    void previewFacade();
    void exportarXmlFacade();
    void reenviarEmailFacade();
    void cancelarFacade();
    void inutilizarFacade();

    // The voiding of a range of NF-e through the screen's NF-e component: the authority's reply
    // read (codigoRetorno "102" when voided, protocol, XML). Nothing is written here.
    edoc_kit::TRetornoManager InutilizarNFe(const QString& aAno, const QString& aCNPJCPF, const QString& aModelo,
                                            const QString& aSerie, const QString& aNFIni, const QString& aNFFin,
                                            const QString& aJustificativa);

private:
    db::Dataset* selecao(TipoAba tipo);
    void naoConectado(const char* oque);
    // In received-document mode: the operation on the listed document; true when it was.
    bool documentoRecebido(OperacaoRecebido operacao);
    bool verifica(const std::function<bool(db::Dataset&)>& verificacao, db::Dataset& selecao);
    void habilitar(bool h);

    TelaFacades tela_;
    ImpressaoKit& impressao_;
    GerenciadoresKit& gerenciadores_;
    NFSeKit& nfse_;
    edoc_kit::TspdNFe& nfe_;
};

} // namespace torka::edoc
