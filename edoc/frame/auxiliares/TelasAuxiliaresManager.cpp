/*
 * Connects the manager's buttons and operation hooks to the screens that serve them.
 * InstalaTelasAuxiliaresManager registers a factory, and the factory passes each new TF_eDoc
 * through LigaTelasAuxiliares before handing it over. The click handlers read the manager's state
 * at the moment of the click, so the active page and the emission mode decide what opens.
 */
#include "edoc/frame/auxiliares/TelasAuxiliaresManager.h"

#include "edoc/frame/auxiliares/CancelamentoManager.h"
#include "edoc/frame/auxiliares/CertificadosManager.h"
#include "edoc/frame/auxiliares/ExportacaoManager.h"
#include "edoc/frame/auxiliares/U_Inutilizacao_CTe.h"
#include "edoc/frame/auxiliares/U_eDocContingenciaEPEC.h"
#include "edoc/frame/auxiliares/U_eDocObservacao.h"
#include "edoc/frame/auxiliares/U_eDocSetaChaveNFSe.h"
#include "edoc/frame/documentos/DocumentosManager.h"
#include "edoc/server/U_eDoc.h"
#include "edoc/server/faturamento/DesfazerFaturamentoManager.h"
#include "edoc/server/formulario/FormularioManager.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"

namespace torka::edoc {

void LigaTelasAuxiliares(TF_eDoc& t)
{
    // The handlers keep this pointer rather than the reference's name; they live on the manager's
    // own child buttons, so they do not outlast it.
    TF_eDoc* gerenciador = &t;
    if (auto* b = t.findChild<ui::SpeedButton*>(QStringLiteral("btnInutiliza")))
        b->OnClick = [gerenciador](QObject*) {
            if (gerenciador->abaCTeAtiva()) {
                TF_Inutilizacao_CTe tela(gerenciador);
                // Zero means no issuer is set on the manager, and the voiding screen then keeps
                // its own starting state.
                if (gerenciador->FEmitente_CTe != 0)
                    tela.fncSetEmitente(gerenciador->FEmitente_CTe);
                tela.ShowModal();
                return;
            }
            TF_Inutilizacao_eDoc tela(gerenciador);
            // Type 1 is passed on the NFS-e page and 0 on the others; it has to be set before the
            // modal call, which blocks until the screen closes.
            tela.setarTipoInutilizacao(gerenciador->abaNFSeAtiva() ? 1 : 0);
            tela.ShowModal();
        };
    if (auto* b = t.findChild<ui::SpeedButton*>(QStringLiteral("btnContingencia")))
        b->OnClick = [gerenciador](QObject*) {
            // The mode is tested on each click, since it can change after the buttons were
            // connected.
            if (gerenciador->formaEmissaoNFe().codigo != 1) {
                ui::MessageDlg(QStringLiteral("A forma de emissão deve estar no Modo Normal para realizar as transmissões. "
                                              "Por Favor Verifique"),
                               ui::MsgDlgType::Warning, ui::mbOK);
                return;
            }
            TF_eDocContingenciaEPEC tela(gerenciador);
            LigaGerenciadorServidor(tela, *gerenciador);
            tela.ShowModal();
        };
    // The dialogs the kinds' units of the manager open: the NFS-e verification key, the editor
    // of a document's observations.
    t.Operacoes.informarChaveNFSe = [](GerenciadorEdoc& g, const QString& numero) {
        InformarChaveNFSe(&g.janela(), numero, g.parametros.codigoEmpresa);
    };
    t.Operacoes.editarObservacoes = [gerenciador](GerenciadorEdoc&, db::Query& observacoes, const QString& situacao) {
        EditaObservacoes(gerenciador, gerenciador, observacoes, situacao);
    };
    LigaCancelamento(t);
    LigaExportacao(t);
    LigaDesfazerFaturamento(t);
    LigaCertificados(t);
    LigaDocumentos(t);
    LigaImpressaoFormulario(t);
}

void InstalaTelasAuxiliaresManager()
{
    InstalaGerenciadorServidor([] {
        auto tela = std::make_unique<TF_eDoc>();
        // F_eDoc is a plain pointer to the newest manager and owns nothing; ownership leaves
        // through the returned unique_ptr. It is set before the wiring, so code called from there
        // already finds it.
        F_eDoc = tela.get();
        LigaTelasAuxiliares(*tela);
        return std::unique_ptr<IImplementsEdoc>(std::move(tela));
    });
}

} // namespace torka::edoc
