// The server-mode manager's "Exporta XML", "Preview", "Imprime" and "Reenvia Email" buttons, on
// the kind of the working page (MDF-e, CT-e or trip, NFS-e, else NF-e): the XML export of the
// selected documents into a folder the user picks (the selection check, the confirmation, the
// folder dialog), the preview of their printed forms, their print (ImpressaoServidor), their
// e-mail sent again (NF-e: then the boletos' and, on the romaneio page, the carrier's notice and
// the clients' expedition files).
//
// Opened by the entry-invoice editor on a received document, the three buttons act on that
// document (processarDocumentoImportado) whatever the page.
#pragma once

#include "edoc/frame/auxiliares/DocumentoRecebido.h"

namespace torka::edoc {

class TF_eDoc;

void LigaExportacao(TF_eDoc& gerenciador);
void exportarXmlFacade(TF_eDoc& gerenciador);
void previewFacade(TF_eDoc& gerenciador);
void imprimeFacade(TF_eDoc& gerenciador);
void reenviarEmailFacade(TF_eDoc& gerenciador);
void btnReenviaClick(TF_eDoc& gerenciador);
// The received document's export, print or preview through the e-document server.
void processarDocumentoImportado(TF_eDoc& gerenciador, OperacaoRecebido vTipo);

} // namespace torka::edoc
