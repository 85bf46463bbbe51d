// The personal and commercial references of an outside worker (TORKA_RH.FUNCIONARIO_REFERENCIA),
// without screen: the list, each reference written at once as a savepoint of the entity
// editor's transaction, and the references a vehicle owner's outside worker needs before its
// editor closes. The list shows the note's first 200 characters; the note itself is edited and
// written whole. Also the entity's transport block history, which the outside worker's editor
// shows read-only.
#pragma once

#include "registry/entities/workers/CadastroFuncionario.h"

#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"

#include <QStringList>

namespace torka::registry {

class ReferenciasTerceiro {
public:
    explicit ReferenciasTerceiro(CadastroFuncionario& funcionario);

    void Abre();
    // A new reference (personal) of the worker, whose row is saved first; the refusal.
    std::optional<Recusa> Novo();
    // Writes the pending reference.
    void Grava();
    // Deletes the current reference without asking (a pending one is dropped).
    void Exclui();
    // What keeps the editor from closing: for a vehicle owner's outside worker, a missing
    // personal and a missing commercial reference, each its message; empty when it may close.
    QStringList Pendencias() const;

    db::Query qryReferencias;

private:
    void escreve(const std::function<void()>& trabalho);

    CadastroFuncionario& funcionario_;
    db::UpdateSQL upd_;
};

// The blocks and releases of the entity for transport (TORKA_FIS.HISTORICO_BLOQUEIO_TRANSPORTE),
// newest first, with DESCRICAO_SITUACAO "Desbloqueado" for a release ('D'), else "Bloqueado".
class HistoricoBloqueioTerceiro {
public:
    HistoricoBloqueioTerceiro();
    void Abre(int idEntidade);

    db::Query Q_Historico;
};

} // namespace torka::registry
