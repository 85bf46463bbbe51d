// TF_Acompanhamento_Titulo_Receber ("Acompanhamento de Cobrança"): one collection
// follow-up comment of a receivable title, on the editor's Q_Comentario: the comment and,
// behind "Próximo Acompanhamento em", the date of the next follow-up.
#pragma once

#include "core/forms/C_DetailGrid2.h"

class QCheckBox;

namespace torka::ui {
class DBMemo;
class DBDateEdit;
}

namespace torka::receivables {

class ComentariosTituloReceber;

class TF_Acompanhamento_Titulo_Receber : public forms::TF_DetailGrid2 {
    Q_OBJECT
public:
    TF_Acompanhamento_Titulo_Receber(QWidget* owner, ComentariosTituloReceber& comentarios);
    void FormShow(QObject* sender);
    void chkProximoClick();

    ui::DBMemo* comentario;
    QCheckBox* chkProximo;
    ui::DBDateEdit* DATA_PROX_OCORRENCIA;

private:
    ComentariosTituloReceber& comentarios_;
};

} // namespace torka::receivables
