// TF_Entidade2_Terceiro: the outside-worker role editor ("Terceiro") of the entity shown by
// TF_Entidade2_Detalhe, over the entity's worker rows of type "TR" (CadastroFuncionario): personal
// data, documents, identification, dependants, the entity's pictures ("Fotos", two by two),
// references and its transport block history. Its save is the worker's save in
// the entity editor's transaction; its look-ups search with their button or F3. Closing a vehicle
// owner's editor without a personal or a commercial reference says so, and still closes.
#pragma once

#include "core/forms/C_DetailGrid2.h"
#include "registry/entities/workers/ArquivosFuncionario.h"
#include "registry/entities/workers/CadastroFuncionario.h"
#include "registry/entities/workers/DependentesFuncionario.h"
#include "registry/entities/workers/ReferenciasTerceiro.h"
#include "registry/entities/workers/VinculosFuncionario.h"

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
    // The save without closing: true when the row was written.
    bool GravaTerceiro();
    // The messages of the references a vehicle owner's outside worker lacks, shown on close.
    void AvisaReferencias();

    CadastroFuncionario funcionario;
    DependentesFuncionario dependentes{funcionario};
    ReferenciasTerceiro referencias{funcionario};
    db::DataSource dsFuncDependente{&dependentes.qryLista};
    db::DataSource dsReferencias{&referencias.qryReferencias};
    // The entity's pictures, and its transport block history.
    ArquivosFuncionario fotos{funcionario, true};
    HistoricoBloqueioTerceiro historico;
    db::DataSource dsHistorico{&historico.Q_Historico};
    // The companies the outside worker may work in, added and removed from the block history
    // grid's pop-up menu (the editor lists none).
    VinculosFuncionario vinculos{funcionario};
    ui::PageControl* PageControl3;

    // The pictures' tab read again: one picture per item, two a row.
    void MostraFotos();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Showing "Dados Pessoais": the photo, and a row without FPAS takes its company's.
    void entraDadosPessoais();
    void ligaFotos();
    void ligaEmpresas();
    void abreFoto(const QPoint& onde);
    void ligaReferencias();
    void abreReferencia(bool nova);
    void mostraDeficiencia();
};

inline TF_Entidade2_Terceiro* F_Entidade2_Terceiro = nullptr;

// Registers the outside-worker editor as the entity editor's "Terceiro" role.
void RegistraEditorTerceiro();

} // namespace torka::registry
