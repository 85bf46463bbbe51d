// "Certificados" of the kit screen: once every selected note may have its documents printed,
// the sanitary certificate and transit guide dialog of each selected note, one after the other.
// A refused selection stops before any dialog.
#pragma once

#include "edoc/kit/VerificacoesSelecao.h"

#include <functional>

namespace torka::db {
class Query;
}

namespace torka::ui {
class SpeedButton;
}

namespace torka::edoc {

// What the button reads of the screen: its NF-e selection (reopened under key 1) and the
// selection checks' warnings.
struct SelecaoCertificadosKit {
    std::function<db::Query*()> selecionarNFe;
    std::function<AvisoSelecao()> avisoSelecao;
};

void BtnCertificadosClick(const SelecaoCertificadosKit& tela);
// Connects the screen's BtnCertificados.
void LigaCertificadosKit(ui::SpeedButton& botao, SelecaoCertificadosKit tela);

} // namespace torka::edoc
