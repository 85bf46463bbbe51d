// TF_Entidade2_Funcionario: the employee role editor of the entity shown by TF_Entidade2_Detalhe,
// over the entity's worker rows (CadastroFuncionario, type "PR"). Its save runs the worker's
// checks and writes the row and its link inside the entity editor's transaction; a refusal is
// shown and the row stays as typed. The look-up fields search with their button or F3 and
// fill their descriptions on exit; the photo and signature load on a double click. The rights
// page, one sub-page per group of the rights table, is shown only to the administration role;
// a right that follows another's box is enabled or shown only while that box is ticked.
#pragma once

#include "core/forms/C_DetailGrid2.h"
#include "registry/entities/workers/CadastroFuncionario.h"
#include "registry/entities/workers/ArquivosFuncionario.h"
#include "registry/entities/workers/DependentesFuncionario.h"
#include "registry/entities/workers/VinculosFuncionario.h"

#include "platform/db/DataSource.h"

#include <QHash>

namespace torka::ui {
class CheckBox;
class DBImage;
class Edit;
class PageControl;
class TabSheet;
}

namespace torka::registry {

class TF_Entidade2_Detalhe;

class TF_Entidade2_Funcionario : public forms::TF_DetailGrid2 {
    Q_OBJECT
public:
    TF_Entidade2_Funcionario(QWidget* owner, TF_Entidade2_Detalhe& entidade);

    // Opens the entity's rows (codigoRe, codigoEmpresa 0 = any) and starts a new one when none.
    void AbreQuery(int codigoRe = 0, int codigoEmpresa = 0);
    void Grava() override;
    // The save without closing: true when the row was written.
    bool GravaFuncionario();
    // Shows the stored photo of the shown worker (nothing without one).
    void CarregaFoto();
    // The data controls enabled or not: a dismissed worker, or a worker of an inactive entity,
    // is shown read-only (only leaving, and for a dismissed one readmission, stay open).
    void AtualizaComponente(bool ativa);
    void AtualizaParametros();
    // The history view: "Exibir Detalhes" shows the earlier contract selected in the dismissal
    // history read-only (a pending row saved first), and B_Retornar goes back to the entity's
    // rows (those of the registration list's company while that list is showing). While it
    // shows, nothing is saved.
    void ExibeDetalhes();
    void Retorna();
    bool MostraHistorico() const;

    CadastroFuncionario funcionario;
    // The allowed companies, subordinates and cost objects of the shown worker.
    VinculosFuncionario vinculos{funcionario};
    db::DataSource dsFuncEmpresa{&vinculos.qryFuncEmpresa};
    db::DataSource dsFuncSubordinado{&vinculos.qryFuncSubordinado};
    db::DataSource dsFuncObjCusto{&vinculos.qryFuncObjCusto};
    db::DataSource dsHistorico{&funcionario.qryHistorico};
    // The worker's dependants (the payroll tab's list).
    DependentesFuncionario dependentes{funcionario};
    db::DataSource dsFuncDependente{&dependentes.qryLista};
    // The entity's digital files (the payroll tab's last list).
    ArquivosFuncionario arquivos{funcionario};
    db::DataSource dsArquivos{&arquivos.qryArquivos};
    ui::PageControl* PageControl1;
    ui::TabSheet* tsPermissoes;
    ui::CheckBox* cbPagamentoOrcamento = nullptr;
    ui::SpeedButton* B_Retornar = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void montaPermissoes();
    // The list tabs: their grids' columns and the buttons that add, remove and tick.
    void montaListas();
    void atualizaBotoesListas();
    // The payroll tab: its choices, the experience contract on the admission fields' exits, what
    // each sub-tab enables or shows, readmission and the copy from another worker.
    void montaFolha();
    void aoMudarSubabaFolha();
    void montaArquivos();
    Variant admissaoAnterior_;
    // The rights' controls that follow another's box: enabled or shown by its state.
    void aplicaDependencias();
    void entraNasPermissoes();
    void carregaImagem(bool foto);
    void mostra(const registry::Recusa& recusa, QWidget* foco = nullptr);
    // Opens the rows; in the history view the row shown is left as it is read.
    void abre(int codigoRe, int codigoEmpresa, bool historico);

    ui::DBImage* imgFoto_ = nullptr;
    ui::DBImage* imgAssinatura_ = nullptr;
    // The rights' controls by column, and the label beside each mode.
    QHash<QString, QWidget*> direitos_;
    QHash<QString, QWidget*> rotulos_;
};

inline TF_Entidade2_Funcionario* F_Entidade2_Funcionario = nullptr;

// Registers the employee editor as the entity editor's employee role.
void RegistraEditorFuncionario();

} // namespace torka::registry
