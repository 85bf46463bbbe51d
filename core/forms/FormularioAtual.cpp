#include "core/forms/FormularioAtual.h"

#include "platform/ui/Form.h"

namespace torka::forms {

bool FormularioCriado = false;
QString NomeFormularioAtual;

void RegistraCriacao() { FormularioCriado = true; }

void RegistraFormularioAtual(const ui::Form& form) { NomeFormularioAtual = form.objectName(); }

void LimpaFormularioAtual(const ui::Form& form) {
    if (NomeFormularioAtual == form.objectName()) NomeFormularioAtual.clear();
}

} // namespace torka::forms
