// The kit-mode manager's document buttons bound to the screen: the three mark buttons over the
// active tab's list (the load's list asks whether to mark only its first 50 notes), the NFS-e
// tab's send and resolve through the server, and "Imprime", "Preview", "Exporta XML", "Reenvia
// Email", "Cancela" and "Inutiliza" through the facades, with the screen's lists, log, dialogs
// and kit components.
//
// The steps that other parts of the screen provide are the public hooks of `gerenciadores` and
// `facades` (the cancellations, the MDF-e's runs, boletos, insurance, monitoring, conference
// reports of `impressao`); each logs that it is not connected until it is given.
#pragma once

#include "edoc/frame/auxiliares/DocumentoRecebido.h"
#include "edoc/kit/facades/FacadesKit.h"
#include "edoc/kit/facades/GerenciadoresKit.h"
#include "edoc/kit/facades/ImpressaoKit.h"
#include "edoc/kit/nfse/NFSeKit.h"
#include "edoc/server/SelecaoEdoc.h"

#include <memory>

namespace torka::db {
class Query;
}

namespace torka::edoc {

class TF_eDoc_Nativo;

class AcoesNativo {
public:
    explicit AcoesNativo(TF_eDoc_Nativo& tela);

    NFSeKit nfse;
    ImpressaoKit impressao;
    GerenciadoresKit gerenciadores;
    // The received document's print, preview and export (the DANFE or DACTE drawn by the kit
    // from the stored XML, without the company's logo).
    GerenciaDocumentoRecebido recebido;
    std::unique_ptr<FacadesKit> facades;
    // The load's list is marked 50 notes at most when the user says so.
    static constexpr int kLimiteNotasRomaneio = 50;

    TipoAba tipoAba() const;
    // Marks, clears or inverts the marks of the active tab's list.
    void marcar(Marcacao marcacao);
    // The marked NFS-e of the tab under key 1, as the selection query.
    db::Query* selecionarNFSe();
    // The facts of the company of the listed documents the runs read (NFS-e settings, the
    // user's printers, the DANFE layout, the NFC-e component); each button reads them anew.
    void prepararNFSe();
    // The action buttons (btnEnvia ... btnComprovante); the document buttons stay enabled when
    // manterDocumentos.
    void habilitarBotoes(bool habilitar, bool manterDocumentos = false);

    void btnReenviaClick();
    void btnInutilizaClick();
    // Send (envio) or resolve of the NFS-e tab's marked invoices, the page dispatch's NFS-e step.
    void enviarNFSe(bool envio);

private:
    db::Query* listaAtiva();
    void ligarDocumentoRecebido();
    TF_eDoc_Nativo& tela_;
    bool cancelamentoConfirmado_ = false;  // the last cancellation dialog's answer
};

} // namespace torka::edoc
