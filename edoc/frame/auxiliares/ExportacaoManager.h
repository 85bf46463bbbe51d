// The server-mode manager's "Exporta XML" and "Preview" buttons on the NF-e, romaneio and
// order pages: the XML export of the selected notes into a folder the user picks (the
// selection check, the confirmation, the folder dialog) and the preview of their DANFEs.
#pragma once

namespace torka::edoc {

class TF_eDoc;

void LigaExportacao(TF_eDoc& gerenciador);
void exportarXmlFacade(TF_eDoc& gerenciador);
void previewFacade(TF_eDoc& gerenciador);

} // namespace torka::edoc
