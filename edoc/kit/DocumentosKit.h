// The kit screen's buttons of the paper that goes with invoiced notes, over the routines the
// server manager shares (edoc/frame/documentos): "Documentos" (the registration service's
// boletos, or duplicatas, boletos, voucher, pending stubs and pallet voucher; the CT-e
// document dialog on the CT-e and MDF-e pages) and the load page's "Exportar para Excel". The
// load page's "Termo Compromisso" goes through the shared routine with the expedition part.
#pragma once

#include "edoc/frame/documentos/DocumentosManager.h"

namespace torka::edoc {

class TF_eDoc_Nativo;

TelaDocumentos TelaDocumentosKit(TF_eDoc_Nativo& tela);
// The shared previews and dialogs, the boleto steps of the screen's invoicing services.
SaidasDocumentos SaidasDocumentosKit(TF_eDoc_Nativo& tela);
void LigaDocumentosKit(TF_eDoc_Nativo& tela);

} // namespace torka::edoc
