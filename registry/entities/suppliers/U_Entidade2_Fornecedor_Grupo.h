// TF_Entidade2_Fornecedor_Grupo ("Família/Grupo"): a family and group of materials that the
// supplier delivers (TORKA_MAT.GRUPO_FORNECEDOR), typed by code or searched (F3), their names
// shown. Saved on its own (EditorProprioFornecedor.h), then the supplier editor's list is read
// again on the saved row. A family and group the supplier already has is refused.
#pragma once

#include "registry/entities/suppliers/EditorProprioFornecedor.h"

class QLabel;

namespace torka::registry {

class TF_Entidade2_Fornecedor_Grupo : public EditorProprioFornecedor {
    Q_OBJECT
public:
    TF_Entidade2_Fornecedor_Grupo(QWidget* owner, CadastroEntidade& entidade);
    ~TF_Entidade2_Fornecedor_Grupo() override;

    // Opens the row of the supplier, family and group (-1, -1 with Insere: a new row).
    void PreparaDetalhe(int CFornec, int CFamilia, int CGrupo, bool Insere);
    void sbPesquisaFamiliaClick(QObject* sender);
    void sbPesquisaGrupoClick(QObject* sender);
    // The names of the typed family and group.
    void dbeFamiliaExit();
    void dbeGrupoExit();

    ui::DBEdit* dbeFamilia;
    ui::DBEdit* dbeGrupo;
    QLabel* lbFamilia;
    QLabel* lbGrupo;

protected:
    QString mensagemErro(const db::DatabaseError& e) const override;
    void depoisDeGravar() override;

private:
    int fornecedor_ = 0;
};

inline TF_Entidade2_Fornecedor_Grupo* F_Entidade2_Fornecedor_Grupo = nullptr;

} // namespace torka::registry
