// TF_Entidade2_Cliente_Grupo ("Família/Grupo"): one material family and group of the client,
// on its own query (FamiliaGrupoCliente) and with its own save: a pair the client already has
// is refused with its message and the editor stays on the row. Family and group are searched
// with F3 (the group only once a family is typed); "&Grava" is enabled only while the row is
// edited.
#pragma once

#include "core/forms/C_DetailGrid2.h"

namespace torka::ui {
class DBEdit;
class SpeedButton;
}

namespace torka::registry {

class FamiliaGrupoCliente;

class TF_Entidade2_Cliente_Grupo : public forms::TF_DetailGrid2 {
    Q_OBJECT
public:
    TF_Entidade2_Cliente_Grupo(QWidget* owner, FamiliaGrupoCliente& grupos);

    // A new link of the client, and the change of the link of those codes.
    void Adiciona(int cliente);
    void Modifica(int cliente, int familia, int grupo);
    void Grava() override;

    FamiliaGrupoCliente& grupos;
    ui::DBEdit* dbeFamilia;
    ui::DBEdit* dbeGrupo;
    ui::SpeedButton* sbPesquisaFamilia;
    ui::SpeedButton* sbPesquisaGrupo;

protected:
    QString PerguntaGravar() const override { return QStringLiteral("Deseja gravar os dados?"); }
};

} // namespace torka::registry
