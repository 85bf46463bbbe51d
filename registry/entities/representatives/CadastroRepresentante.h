// The agent role of the entity being edited, without screen: the row of TORKA_FIN.REPRESENTANTE
// (keyed by ID_ENTIDADE) with its defaults, checks and save (GravaRepresentante), the agent-type
// and sales-team commission rules, the commission type's variable bands, the wholesale/retail
// grouping, the commission payment criteria and what closing the agent form requires. The agent form keeps one; everything is
// written on the entity editor's connection inside its one transaction and never committed here.
//
// A new agent takes its entity's code, or the next free agent code when another agent row
// already carries the entity's code; an agent keeps its code for good once it has one. The
// lists of the agent are keyed by that code, so their actions need a saved agent (SalvaAntes).
// The commissions, the ledger account and the handheld password change only for users allowed
// to maintain agents; the password is stored only as a salted hash.
#pragma once

#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "registry/entities/CadastroEntidade.h"
#include "registry/entities/EntidadeRegras.h"

#include <QString>

#include <functional>
#include <optional>

namespace torka::registry {

class CadastroRepresentante {
public:
    explicit CadastroRepresentante(CadastroEntidade& entidade);
    CadastroRepresentante(const CadastroRepresentante&) = delete;
    CadastroRepresentante& operator=(const CadastroRepresentante&) = delete;

    // Opens the entity's agent row (none for an entity without the role: the record starts with
    // the first edit) and its payment criteria; remembers the commission type for the log.
    void Abre();
    // Puts the record into edit; an entity without an agent row begins one with the defaults.
    void Edita();
    bool EmEdicao() const;
    // The agent's code; 0 while the agent has none.
    double Codigo() const;

    // Saves the record and the role's link row: true when done; a refused check shows its
    // message and returns false with nothing written. Database errors are raised with the
    // record back in editing.
    bool GravaRepresentante();
    // The step every list action begins with: a pending record is saved, and then the record
    // is put into edit. False (after its message) when the save was refused or the agent has
    // no saved record yet, so the action must not go on.
    bool SalvaAntes();

    // The agent-type radio group changed to tipo: refused (false, the record keeps its type)
    // while the sales-team commission is ticked or has a type; otherwise the record takes it.
    bool MudaTipoAgente(const QString& tipo);
    // The sales-team commission group is shown for agent types "G" and "S".
    bool EquipeVisivel() const;
    // The sales-team check box: 1 enables the team's commission type; 0 clears it.
    bool HabilitaComissaoEquipe(int recebe);

    // Exit steps of the coded fields (a message for an unknown commission type).
    std::optional<Recusa> SaidaTipoComissao();
    std::optional<Recusa> SaidaTipoComissaoEquipe();
    void SaidaTipoFechamento();
    void SaidaConta();
    void SaidaObjetoCusto();
    // RAZAO_SOCIAL of the manager (an agent of type "S" or "G"), empty without one.
    QString NomeGerente() const;

    // Stores the handheld password typed (salted hash; an empty text clears it).
    void DefineSenhaPocket(const QString& senha);
    // Whether senha is the stored handheld password.
    bool SenhaPocketConfere(const QString& senha) const;

    // The wholesale (0) or retail (1) grouping row, written at once; -1 when there is none.
    bool GravaAgrupamento(int tipo);
    int Agrupamento() const;

    // The commission payment criteria: a new, changed or deleted criterion is written at once.
    // A new row takes its key and the agent's code; a criterion whose entity is not a supplier
    // is refused. The species, entity and company codes fill their keys and names.
    bool NovoCriterio();
    bool GravaCriterio();
    bool ExcluiCriterio();
    void SaidaCriterio(const QString& campo);

    // What closing the form still requires (checked when the form closes after any change of
    // this showing): each company's criteria add up to 100 %, and the company's parameters may
    // ask for a sector of the agent's regions and a grouping row.
    std::optional<Recusa> VerificaFechamento() const;

    // A sales region was deleted while the form is shown.
    bool excluiuRegiao = false;
    // Something of the agent was changed or saved during this showing.
    bool alterado = false;

    // Shows a refusal; the screen sets its dialog, the default shows a MessageDlg.
    std::function<void(const Recusa&)> mostra;

    CadastroEntidade& entidade;
    db::Query qryRepresentante;
    db::DataSource dsRepresentante{&qryRepresentante};
    db::UpdateSQL updRepresentante;
    db::Query qryCriterio;
    db::DataSource dsCriterio{&qryCriterio};
    db::UpdateSQL updCriterio;
    // The variable-commission bands of the agent's commission type (read only).
    db::Query qryFaixas;
    db::DataSource dsFaixas{&qryFaixas};

private:
    void aoNovo();
    void antesGravar();
    std::optional<Recusa> verifica();
    double proximoCodigo(double codigoEntidade) const;
    void abreCriterios();
    void abreFaixas();
    bool gravaCriterio(void (db::Query::*muda)());

    Variant tipoComissaoAnterior_;
    QStringList guardadosNovos_;
};

} // namespace torka::registry
