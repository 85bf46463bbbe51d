// TF_Entidade2_AssessorPecuario ("Entidade Assessor Pecuário"): the livestock-advisor role
// editor of the entity that TF_Entidade2_Detalhe holds. It opens the advisor row in editing (a
// new one when the entity has none), so closing asks "Deseja gravar os dados?" until a save;
// "Grava" writes the row and the link row inside the entity editor's transaction
// (CadastroAssessor) and closes with OK. An inactive entity opens read-only.
#pragma once

#include "core/forms/C_DetailGrid2.h"
#include "registry/entities/livestock/CadastroAssessor.h"

namespace torka::registry {

class TF_Entidade2_Detalhe;

class TF_Entidade2_AssessorPecuario : public forms::TF_DetailGrid2 {
    Q_OBJECT
public:
    TF_Entidade2_AssessorPecuario(QWidget* owner, TF_Entidade2_Detalhe& entidade);
    ~TF_Entidade2_AssessorPecuario() override;

    void Grava() override;

    CadastroAssessor assessor;

private:
    void aoMostrar();
    void aoFechar(bool& podeFechar);
    bool editando() const;
    TF_Entidade2_Detalhe& entidade_;
};

inline TF_Entidade2_AssessorPecuario* F_Entidade2_AssessorPecuario = nullptr;

// Registers the advisor editor as the entity editor's livestock-advisor role.
void RegistraEditorAssessor();

} // namespace torka::registry
