// TF_Entidade2_Detalhe_Funcionario_Empresa: the registrations of the entity shown by
// TF_Entidade2_Detalhe as an employee, one line per company (with its latest worker code and
// registration number). Where payroll is in use the entity editor's employee role opens it
// first when the entity has registrations: "&Novo" starts an empty employee editor, "&Altera"
// (or a double click) opens the line's registration, "&Exclui" removes the line's worker row
// in the entity editor's transaction. The list is read again whenever the employee editor
// closes.
#pragma once

#include "core/forms/C_EntryGrid5.h"

#include <functional>

namespace torka::registry {

class TF_Entidade2_Detalhe;

class TF_Entidade2_Detalhe_Funcionario_Empresa : public forms::TF_EntryGrid5 {
    Q_OBJECT
public:
    TF_Entidade2_Detalhe_Funcionario_Empresa(QWidget* owner, TF_Entidade2_Detalhe& entidade);
    ~TF_Entidade2_Detalhe_Funcionario_Empresa() override;

    // Reads the entity's registrations again; whether there is any.
    bool AbreLista();
    void Retranslate() override;

    ui::DBGrid* grdRegistros;
    // Shows the employee editor modally on the entity's rows of codigoEmpresa with that
    // registration number (543281: a company of none, so the editor starts empty); set by the
    // one who opens the list.
    std::function<void(int codigoRe, int codigoEmpresa)> abreEditor;

private:
    // The employee editor, then the list read again.
    void abreFuncionario(int codigoRe, int codigoEmpresa);
    void exclui();

    TF_Entidade2_Detalhe& entidade_;
};

inline TF_Entidade2_Detalhe_Funcionario_Empresa* F_Entidade2_Detalhe_Funcionario_Empresa = nullptr;

} // namespace torka::registry
