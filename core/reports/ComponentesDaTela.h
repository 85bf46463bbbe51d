// The controls a screen's .ui file created, made components of the screen: each named widget
// under the form, in the file's order, so FindComponent and the component list know them as
// they know those created in code.
#pragma once

namespace torka::ui {
class Form;
}

namespace torka::reports {

void RegistraComponentes(ui::Form& form);

} // namespace torka::reports
