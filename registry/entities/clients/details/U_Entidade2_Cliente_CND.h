// TF_Entidade2_Cliente_CND ("Certidão de Negatividade de Débitos"): one negative-debt certificate
// of the client, edited on the client's list (CndsCliente) through the record editor's
// NovoRegistro and AlteraRegistro; the list's checks refuse a row without number, protocol or
// validity, and the save writes inside the entity editor's transaction.
#pragma once

#include "core/forms/C_DetailGrid2.h"

namespace torka::registry {

class CndsCliente;

class TF_Entidade2_Cliente_CND : public forms::TF_DetailGrid2 {
    Q_OBJECT
public:
    TF_Entidade2_Cliente_CND(QWidget* owner, CndsCliente& cnds);

    // The certificate tab's actions: add, change and delete (asking first) the current row.
    void Adiciona();
    void Modifica();
    void Exclui();

    CndsCliente& cnds;
};

} // namespace torka::registry
