// TF_Entidade2_Terceiro: the outside-worker role editor ("Terceiro") of the entity shown by
// TF_Entidade2_Detalhe, over the entity's worker rows of type "TR" (CadastroFuncionario): personal
// data, documents, identification, dependants and references. Its save is the worker's save in
// the entity editor's transaction; its look-ups search with their button or F3. Closing a vehicle
// owner's editor without a personal or a commercial reference says so, and still closes.
#pragma once

#include "core/forms/C_DetailGrid2.h"
#include "registry/entities/workers/CadastroFuncionario.h"
#include "registry/entities/workers/DependentesFuncionario.h"
#include "registry/entities/workers/ReferenciasTerceiro.h"

#include "platform/db/DataSource.h"

namespace torka::ui {
class PageControl;
}

namespace torka::registry {

class TF_Entidade2_Detalhe;

class TF_Entidade2_Terceiro : public forms::TF_DetailGrid2 {
    Q_OBJECT
public:
    TF_Entidade2_Terceiro(QWidget* owner, TF_Entidade2_Detalhe& entidade);

    // Opens the entity's outside-worker rows (codigoRe, codigoEmpresa 0 = any) and starts a new
    // one when none.
    void AbreQuery(int codigoRe = 0, int codigoEmpresa = 0);
    void Grava() override;
    // The messages of the references a vehicle owner's outside worker lacks, shown on close.
    void AvisaReferencias();

    CadastroFuncionario funcionario;
    DependentesFuncionario dependentes{funcionario};
    ReferenciasTerceiro referencias{funcionario};
    db::DataSource dsFuncDependente{&dependentes.qryLista};
    db::DataSource dsReferencias{&referencias.qryReferencias};
    ui::PageControl* PageControl3;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void ligaReferencias();
    void abreReferencia(bool nova);
    void mostraDeficiencia();
};

inline TF_Entidade2_Terceiro* F_Entidade2_Terceiro = nullptr;

// Registers the outside-worker editor as the entity editor's "Terceiro" role.
void RegistraEditorTerceiro();

} // namespace torka::registry
