// TF_Entidade2_ClienteLinha ("Preferências por Linha de Produto"): one product line of the
// client and the SIF plants it refuses for that line, edited on the client's lists
// (LinhasCliente) through the record editor's NovoRegistro and AlteraRegistro. The line is
// typed or searched with F3 among those the client lacks; a refused plant is added (the line
// saved first, so a new line has its key) and deleted at once, inside the entity editor's
// transaction.
#pragma once

#include "core/forms/C_DetailGrid5.h"

namespace torka::ui {
class DBEdit;
class DBGrid;
class SpeedButton;
}

namespace torka::registry {

class LinhasCliente;

class TF_Entidade2_ClienteLinha : public forms::TF_DetailGrid5 {
    Q_OBJECT
public:
    TF_Entidade2_ClienteLinha(QWidget* owner, LinhasCliente& linhas);

    void Adiciona();
    void Modifica();
    void FormShow(QObject* sender);

    LinhasCliente& linhas;
    ui::DBEdit* dbCodigoLinha;
    ui::DBEdit* dbLimiteProducao;
    ui::SpeedButton* psqLinha;
    ui::SpeedButton* b_addRestricao;
    ui::SpeedButton* b_ExcluiRestricao;
    ui::DBGrid* DBGridRestricao;

private:
    // A restriction button's action; a refusal has shown its message.
    void executa(void (LinhasCliente::*acao)());
};

} // namespace torka::registry
