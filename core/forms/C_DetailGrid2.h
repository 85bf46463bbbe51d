// TF_DetailGrid2: the older record-editor base (EditorDeRegistro.h has what both bases share).
// Its questions are fixed Portuguese texts; its delete always asks; its Grava finishes the value
// being typed first; ConsultaRegistro leaves the save actions enabled afterwards.
#pragma once

#include "core/forms/EditorDeRegistro.h"

namespace torka::forms {

class TF_DetailGrid2 : public EditorDeRegistro {
    Q_OBJECT
public:
    explicit TF_DetailGrid2(QWidget* owner = nullptr);

    // Asks "Deseja excluir registro?"; on Yes deletes the current row of MTable.
    void ExcluiRegistro(db::Query& MTable);
    void Grava() override;

protected:
    QString PerguntaGravar() const override;
};

} // namespace torka::forms
