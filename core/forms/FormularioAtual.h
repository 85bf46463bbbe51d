// What the simple and list bases record for the rest of the library: whether some screen was
// created (set at the first creation, never cleared) and the name of the screen shown last
// (the form's component name, "F_Titulo_Pagar"), cleared when that screen is destroyed.
#pragma once

#include <QString>

namespace torka::ui {
class Form;
}

namespace torka::forms {

extern bool FormularioCriado;
extern QString NomeFormularioAtual;

// The create, show and destroy steps of the bases.
void RegistraCriacao();
void RegistraFormularioAtual(const ui::Form& form);
// Clears the name only when it still names form: a screen destroyed after another one was shown
// leaves the other's name.
void LimpaFormularioAtual(const ui::Form& form);

} // namespace torka::forms
