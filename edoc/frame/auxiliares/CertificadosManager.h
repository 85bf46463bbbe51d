// The server-mode manager's "Certificados" (BtnCertificados): once the selection holds only
// notes whose documents may print, the sanitary certificate and transit guide dialog of each
// selected note, one after the other.
#pragma once

namespace torka::edoc {

class TF_eDoc;

void BtnCertificadosClick(TF_eDoc& gerenciador);
void LigaCertificados(TF_eDoc& gerenciador);

} // namespace torka::edoc
