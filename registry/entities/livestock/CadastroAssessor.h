// The livestock-advisor row of an entity (TORKA_PEC.ASSESSOR_PECUARIO: its commission type and
// how the commission is closed), without screen, saved inside the entity editor's transaction
// with its link row. Opening begins the row in memory when the entity has none; the codes are
// not checked, a code without a row shows an empty description.
#pragma once

#include "registry/entities/CadastroEntidade.h"

#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"

namespace torka::registry {

class CadastroAssessor {
public:
    explicit CadastroAssessor(CadastroEntidade& entidade);
    CadastroAssessor(const CadastroAssessor&) = delete;
    CadastroAssessor& operator=(const CadastroAssessor&) = delete;

    // Opens the row in editing, or a new one (key and entity) when the entity has none.
    void Abre();
    // The code edits' exits: the description of the typed code (empty when none).
    void SaiTipoComissao();
    void SaiTipoFechamento();
    // Writes the row and the link row in one savepoint; a database error undoes both, leaves
    // the row in editing and is raised again.
    bool GravaDados();

    db::Query Q_AssessorPecuario;
    db::DataSource DS_Q_AssessorPecurario{&Q_AssessorPecuario};
    db::UpdateSQL UPD_Q_AssessorPecurario;

private:
    void descricao(const char* codigo, const char* descricao, const char* tabela);

    CadastroEntidade& entidade_;
    TEntidade dados_;
};

} // namespace torka::registry
