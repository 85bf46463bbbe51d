// TF_Entidade2_AssessorPecuario ("Entidade Assessor Pecuário"): the livestock-advisor role
// editor of the entity that TF_Entidade2_Detalhe holds. It opens the advisor row in editing (a
// new one when the entity has none), so closing asks "Deseja gravar os dados?" until a save;
// the commission and closing types are typed by code or searched (F3);
// "Grava" writes the row and the link row inside the entity editor's transaction
// (CadastroAssessor) and closes with OK. An inactive entity opens read-only.
#pragma once

#include "core/forms/C_DetailGrid2.h"
#include "registry/entities/livestock/CadastroAssessor.h"

#include "platform/values/Variant.h"

#include <functional>

namespace torka::forms {
struct PedidoPesquisa;
}

namespace torka::ui {
class DBEdit;
}

namespace torka::registry {

class TF_Entidade2_Detalhe;

class TF_Entidade2_AssessorPecuario : public forms::TF_DetailGrid2 {
    Q_OBJECT
public:
    TF_Entidade2_AssessorPecuario(QWidget* owner, TF_Entidade2_Detalhe& entidade);
    ~TF_Entidade2_AssessorPecuario() override;

    void Grava() override;
    // The commission-type and closing-type searches (also F3 in their code edits): the chosen
    // code written into the row and its description read.
    void sbPesquisaComissaoClick(QObject* sender);
    void SpeedButton1Click(QObject* sender);

    CadastroAssessor assessor;
    // The search dialog (TF_PesquisaGlobal2 by default): the chosen row's first column.
    std::function<Variant(const forms::PedidoPesquisa&)> pesquisa;

private:
    void aoMostrar();
    void aoFechar(bool& podeFechar);
    bool editando() const;
    // A code chosen in a search, written into the row (put into editing first) and its edit's
    // exit run.
    void escolhe(const QString& sql, const char* coluna, ui::DBEdit* edicao);
    TF_Entidade2_Detalhe& entidade_;
};

inline TF_Entidade2_AssessorPecuario* F_Entidade2_AssessorPecuario = nullptr;

// Registers the advisor editor as the entity editor's livestock-advisor role.
void RegistraEditorAssessor();

} // namespace torka::registry
