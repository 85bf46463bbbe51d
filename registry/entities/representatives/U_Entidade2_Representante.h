// TF_Entidade2_Representante ("Agente"): the agent role editor of the entity that
// TF_Entidade2_Detalhe holds. Its tabs show the agent record (CadastroRepresentante: commissions,
// agent type, sales team, preferences), the commission payment criteria, the agent's clients
// and block history (ClientesRepresentante) and his assignment lists (ListasRepresentante),
// whose tabs and buttons are made from the lists' table. "&Grava" saves the agent and closes
// with OK; closing with changes asks "Deseja gravar os dados?" and then requires what
// CadastroRepresentante::VerificaFechamento says. An inactive entity opens read-only.
#pragma once

#include "core/forms/C_DetailGrid2.h"
#include "registry/entities/representatives/CadastroRepresentante.h"
#include "registry/entities/representatives/ClientesRepresentante.h"
#include "registry/entities/representatives/ListasRepresentante.h"

#include <map>

namespace torka::ui {
class DBGrid;
class DBRadioGroup;
class Edit;
class GroupBox;
class Label;
class PageControl;
class RadioGroup;
class SpeedButton;
}

namespace torka::registry {

class TF_Entidade2_Detalhe;
class TF_Entidade2_Representante_Detalhe;

class TF_Entidade2_Representante : public forms::TF_DetailGrid2 {
    Q_OBJECT
public:
    TF_Entidade2_Representante(QWidget* owner, TF_Entidade2_Detalhe& entidade);
    ~TF_Entidade2_Representante() override;

    void Grava() override;

    // Shown from a client's agents for consultation: every control stays disabled but "Sair".
    bool SomenteConsulta = false;

    CadastroRepresentante agente;
    ListasRepresentante listas{agente};
    ClientesRepresentante clientes{agente};

    ui::PageControl* PageControl1;
    ui::DBRadioGroup* rgTipoAgente;
    ui::GroupBox* gbComissaoEquipe;
    ui::RadioGroup* rgAgrupamento;
    ui::Edit* edSenhaPocket;
    ui::Label* lbGerente = nullptr;
    ui::SpeedButton* B_AdicionaCliente;
    ui::SpeedButton* B_ExcluiCliente;
    ui::SpeedButton* B_AtivaCliente;
    // The buttons of each list: "Adiciona", "Exclui", "Adicionar Todas" and "Modifica" (where
    // it has them).
    std::map<Lista, std::array<ui::SpeedButton*, 4>> botoesLista;

    // "Adiciona" of the clients: opens the bulk assignment when allowed.
    std::function<void()> abreAdicionaCliente;
    // The search dialog of a list (its statement with the agent's code); the chosen value or null.
    std::function<Variant(Lista, const QString& sql)> pesquisa;
    // The search dialog of one of the agent's own code fields (its statement); the chosen value
    // or null.
    std::function<Variant(const QString& campo, const QString& sql)> pesquisaCampo;
    // Shows a row editor (a list's or a payment criterion's): its modal result.
    std::function<int(TF_Entidade2_Representante_Detalhe&)> abreEditor;

private:
    void montaComissoes(QWidget* aba);
    void montaClientes(QWidget* aba, QWidget* historico);
    void montaPreferencias(QWidget* aba);
    QWidget* montaLista(QWidget* pai, Lista lista);
    void poeBusca(const char* campo, const char* sql, bool focaEdit);
    void aoMostrar();
    void aoFechar(bool& podeFechar);
    void regraBotoesClientes();
    void mostraRecusa(const registry::Recusa& r);
    bool editando() const;
    bool gravaNumeracao();

    TF_Entidade2_Detalhe& entidade_;
};

inline TF_Entidade2_Representante* F_Entidade2_Representante = nullptr;

// Installs the agent editor as the entity editor's "&Detalhe" of the agent role, and the client
// form's agents tab: its link editor and its "Detalhes", the link's agent shown read-only.
void RegistraEditorRepresentante();
// "Detalhes" of a client's agent: the entity editor loads the agent's entity, the agent form
// shows it read-only, and the entity editor goes back to the client's entity.
void MostraAgenteDoCliente(double idEntidadeAgente);

} // namespace torka::registry
