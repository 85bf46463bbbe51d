// TF_DetailGrid5: the newer record-editor base (EditorDeRegistro.h has what both bases share).
// Its texts follow the active language; it asks before a delete when told to, and re-orders a
// grid's query by a clicked column title.
#pragma once

#include "core/forms/EditorDeRegistro.h"

namespace torka::forms {

class TF_DetailGrid5 : public EditorDeRegistro {
    Q_OBJECT
public:
    explicit TF_DetailGrid5(QWidget* owner = nullptr);

    // Deletes the current row of MTable. With Pergunta the user is asked ("IDS_0") and the
    // answer replaces Retorno; anything but 6 (Yes) leaves the row alone.
    void ExcluiRegistro(db::Query& MTable, bool Pergunta, int Retorno);
    // A grid's title click: its query ordered by the clicked column (sender is the grid).
    void CliqueTitulo(QObject* sender, int Column);

    void Retranslate() override;

protected:
    QString PerguntaGravar() const override;
};

} // namespace torka::forms
