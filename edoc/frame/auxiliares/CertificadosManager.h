// The server-mode manager's "Certificados" (BtnCertificados): once the selection holds only
// notes whose documents may print, the sanitary certificate and transit guide dialog of each
// selected note, one after the other.
#pragma once

namespace torka::db {
class Dataset;
}

namespace torka::edoc {

class TF_eDoc;

// The dialog of each note of the selection (its output note, company, city and company name),
// one after the other; the kit screen's "Certificados" shows them too.
void CertificadosDaSelecao(db::Dataset& selecao);

void BtnCertificadosClick(TF_eDoc& gerenciador);
void LigaCertificados(TF_eDoc& gerenciador);

} // namespace torka::edoc
