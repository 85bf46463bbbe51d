// TF_Entidade2_Fornecedor_Grupo_Adiciona ("Família / Grupo"): links the supplier to every
// active group of a family, or to one group, or to every family and group it is not linked to
// yet (TORKA_MAT.PKG_GRUPO_FORNECEDOR.INCLUIR), after asking when more than one pair is meant.
// The families and groups offered are those not linked yet; the group is chosen only with a
// family. The links are written inside the entity's transaction (a savepoint) and the supplier
// editor's list is read again.
#pragma once

#include "core/forms/C_Filter5.h"

#include "platform/values/Variant.h"

#include <functional>

class QLabel;

namespace torka::forms {
struct PedidoPesquisa;
}

namespace torka::ui {
class NumberEdit;
}

namespace torka::registry {

class CadastroEntidade;

class TF_Entidade2_Fornecedor_Grupo_Adiciona : public forms::TFilter5 {
    Q_OBJECT
public:
    TF_Entidade2_Fornecedor_Grupo_Adiciona(QWidget* owner, CadastroEntidade& entidade, double codigoFornecedor);
    ~TF_Entidade2_Fornecedor_Grupo_Adiciona() override;

    // Does nothing: the dialog reads the supplier when it is created.
    void PreparaDetalhe(int, int, int, bool) {}
    // Links the pairs (0 as family: every family; 0 as group: every group of the family).
    void Incluir(double codigo_familia, double codigo_fornecedor, double codigo_grupo);

    // The family's value changed, and its and the group's exits.
    void neditFamiliaChange();
    void neditFamiliaExit();
    void neditGrupoExit();
    void sbFamiliaClick(QObject* sender);
    void sbGrupoClick(QObject* sender);
    // OK: the pairs chosen added (asked first for a whole family or for everything), the list
    // read again, closed with OK.
    void OkClick(QObject* sender);

    ui::NumberEdit* neditFamilia;
    ui::NumberEdit* neditGrupo;
    QLabel* lbFamilia;
    QLabel* lbGrupo;
    // The search dialog (TF_PesquisaGlobal2 by default): the chosen row's column, null when none.
    std::function<Variant(const forms::PedidoPesquisa&)> pesquisa;

private:
    int familia() const;
    int grupo() const;
    void habilitaGrupo(bool sim);
    CadastroEntidade& entidade_;
    double fornecedor_;
    ui::SpeedButton* sbGrupo_;
};

inline TF_Entidade2_Fornecedor_Grupo_Adiciona* F_Entidade2_Fornecedor_Grupo_Adiciona = nullptr;

} // namespace torka::registry
