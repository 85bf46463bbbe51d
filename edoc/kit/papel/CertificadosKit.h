// "Certificados" of the kit screen: once every selected note may have its documents printed,
// the sanitary certificate and transit guide dialog of each selected note, one after the other.
// A refused selection stops before any dialog.
#pragma once

namespace torka::edoc {

class TF_eDoc_Nativo;

void BtnCertificadosClick(TF_eDoc_Nativo& tela);
// Connects the screen's BtnCertificados.
void LigaCertificadosKit(TF_eDoc_Nativo& tela);

} // namespace torka::edoc
