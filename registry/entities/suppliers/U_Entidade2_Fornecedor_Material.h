// TF_Entidade2_Fornecedor_Material ("Material"): a material of the family and group that the
// supplier delivers (TORKA_MAT.MATERIAL_FORNECEDOR), with the supplier's own code, description,
// unit and classification for it. The material is searched (F3 in any of the edits) among its
// family and group; one being changed keeps its material. Saved on its own
// (EditorProprioFornecedor.h), then the supplier editor's material list is read again on it. A
// material the supplier already delivers is refused.
#pragma once

#include "registry/entities/suppliers/EditorProprioFornecedor.h"

class QLabel;

namespace torka::registry {

class TF_Entidade2_Fornecedor_Material : public EditorProprioFornecedor {
    Q_OBJECT
public:
    TF_Entidade2_Fornecedor_Material(QWidget* owner, CadastroEntidade& entidade);
    ~TF_Entidade2_Fornecedor_Material() override;

    // Opens the supplier's row of the material (-1 with Insere: a new row); the family and
    // group limit the search.
    void PreparaDetalhe(int CFornec, int CFamilia, int CGrupo, double CMaterial, bool Insere);
    void sbPesquisaMaterialClick(QObject* sender);
    // The material's name; a supplier's code still empty takes the material's.
    void dbeMaterialExit();

    ui::DBEdit* dbeMaterial;
    QLabel* lbDescricao;
    // The units the material may be delivered in.
    db::Query qryUnidade;
    db::DataSource dsUnidade{&qryUnidade};

protected:
    QString mensagemErro(const db::DatabaseError& e) const override;
    void depoisDeGravar() override;

private:
    void aoMostrar();
    // The material delivered twice by the supplier is refused before it is written.
    void antesGravar();
    ui::SpeedButton* sbPesquisaMaterial_;
    ui::DBEdit* dbeCtrlInterno_;
    int fornecedor_ = 0;
    int familia_ = 0;
    int grupo_ = 0;
};

inline TF_Entidade2_Fornecedor_Material* F_Entidade2_Fornecedor_Material = nullptr;

} // namespace torka::registry
