// TF_Entidade2_Cliente_Detalhe_Especie_Cobranca ("Detalhes Espécie Cobrança "): one collection
// kind of the client, edited on the client's list (EspeciesCobrancaCliente) through the record
// editor's NovoRegistro and AlteraRegistro. The kind is typed or searched with F3; leaving it
// fills its description and the collection type's text. The save writes inside the entity
// editor's transaction.
#pragma once

#include "core/forms/C_DetailGrid2.h"

namespace torka::ui {
class DBEdit;
class SpeedButton;
}

namespace torka::registry {

class EspeciesCobrancaCliente;

class TF_Entidade2_Cliente_Detalhe_Especie_Cobranca : public forms::TF_DetailGrid2 {
    Q_OBJECT
public:
    TF_Entidade2_Cliente_Detalhe_Especie_Cobranca(QWidget* owner, EspeciesCobrancaCliente& especies);

    void Adiciona();
    void Modifica();

    EspeciesCobrancaCliente& especies;
    ui::DBEdit* dbeEspecie;
    ui::SpeedButton* sbPesquisaEspecie;

protected:
    QString PerguntaGravar() const override { return QStringLiteral("Deseja gravar os dados?"); }
};

} // namespace torka::registry
