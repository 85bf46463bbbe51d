// The material families and groups linked to a client (TORKA_FIN.GRUPO_CLIENTE), the list of
// the client form's tab "Família/Grupo": read-only, a link named by client, family and group.
// Links are added and changed in the family/group editor (TF_Entidade2_Cliente_Grupo), which
// calls AtualizaGridFamiliaGrupo after its save; a link is deleted here at once, inside the
// entity editor's transaction.
#pragma once

#include "platform/db/DataSource.h"
#include "platform/db/Query.h"

#include <QString>

namespace torka::registry {

class CadastroEntidade;

class FamiliasGruposCliente {
public:
    explicit FamiliasGruposCliente(CadastroEntidade& entidade);

    // Lists the client's links (none for a client not yet written).
    void Abre(double codigoCliente);
    // Lists again and stands on the link of those codes, or on the last row when there is none.
    void AtualizaGridFamiliaGrupo(int cliente, int familia, int grupo);
    // Whether a link is listed ("&Modifica" and "&Exclui" need one).
    bool TemLinha() const;
    // "Deseja excluir esta linha (família %s e grupo %s)?" with the current link's descriptions.
    QString PerguntaExclusao() const;
    // Deletes the current link (a savepoint of the entity's transaction) and lists again, also
    // when the deletion fails (its error is raised after).
    void Exclui();

    CadastroEntidade& entidade;
    db::Query qryGrupoCliente;
    db::DataSource dsGrupoCliente{&qryGrupoCliente};

private:
    double cliente_ = 0;
};

} // namespace torka::registry
