// TF_Entidade2_Cliente_Grupo ("Família/Grupo do Cliente"): one material family/group link of the
// client on its own query (FamiliaGrupoCliente): the family and the group typed or searched,
// their names shown, a changed family emptying the group. "&Grava" writes the link inside the
// entity editor's transaction and puts the client form's list on it; closing with a pending
// change asks "Deseja gravar os dados?".
#pragma once

#include "core/forms/C_Form.h"
#include "registry/entities/clients/details/DetalhesCliente.h"

#include <functional>

namespace torka::forms {
struct PedidoPesquisa;
}

namespace torka::ui {
class DBEdit;
}

namespace torka::registry {

class TF_Entidade2_Cliente_Grupo : public forms::TF_Single_Form {
    Q_OBJECT
public:
    TF_Entidade2_Cliente_Grupo(QWidget* owner, CadastroEntidade& entidade);

    // Opens the link of those codes (-1 for none) and, with Insere, appends a new one.
    void PreparaDetalhe(int CCliente, int CFamilia, bool Insere, int CGrupo);
    void B_GravaClick(QObject* sender);
    void sbFamiliaClick(QObject* sender);
    void sbGrupoClick(QObject* sender);

    FamiliaGrupoCliente grupo;
    ui::SpeedButton* B_Grava;
    ui::DBEdit* dbeFamilia;
    ui::DBEdit* dbeGrupo;
    // The search dialog (TF_PesquisaGlobal2 by default): the chosen code, null when none.
    std::function<Variant(const forms::PedidoPesquisa&)> pesquisa;

private:
    bool emEdicao() const;
};

} // namespace torka::registry
