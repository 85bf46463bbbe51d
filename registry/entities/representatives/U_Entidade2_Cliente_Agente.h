// TF_Entidade2_Cliente_Agente ("Detalhes Agente"): the editor of one of a client's agent links
// (AgentesCliente), opened by the client form's agents tab with NovoRegistro / AlteraRegistro
// on its Q_ClienteRepresentante. Leaving the agent's fields checks the agent against the client's
// region and his block; the periodicity shows the day lists it uses; "&Grava" saves (or brings
// an earlier removed link back) and closes. The agent's code is fixed once the link exists; an
// inactive entity opens read-only.
#pragma once

#include "core/forms/C_DetailGrid2.h"
#include "registry/entities/representatives/AgentesCliente.h"

namespace torka::ui {
class DBComboBox;
class DBEdit;
class DBRadioGroup;
class Label;
class SpeedButton;
}

namespace torka::registry {

class TF_Entidade2_Cliente_Agente : public forms::TF_DetailGrid2 {
    Q_OBJECT
public:
    TF_Entidade2_Cliente_Agente(QWidget* owner, AgentesCliente& agentes);

    void Grava() override;
    // The periodicity's day lists and description.
    void Periodicidade();

    AgentesCliente& agentes;
    ui::DBEdit* DBEdit1;
    ui::SpeedButton* SpeedButton1;
    ui::DBRadioGroup* rgPeriodicidade;
    ui::DBComboBox* cbDiaVisita;
    ui::DBComboBox* cbDiaVisita2;
    ui::DBComboBox* cbDiaMes;
    ui::Label* lbDiaSemana;
    ui::Label* lbDiaMes;
    // The search dialog (statement and the client's region bound in it): the chosen agent or null.
    std::function<Variant(const QString& sql)> pesquisa;

private:
    void aoMostrar();
    void verifica();
};

// Installs the link editor, and the right to maintain agents, as the client form's agents tab
// opens them (EditoresAgentes).
void RegistraEditorAgenteCliente();

} // namespace torka::registry
