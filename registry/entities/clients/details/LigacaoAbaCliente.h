// How a tab of the client row itself (made with the client form's page control as its parent)
// becomes a part of the form: its data controls bound to the client row's data source.
#pragma once

class QWidget;

namespace torka::db {
class DataSource;
}

namespace torka::registry {

// Binds the tab's controls to dsCliente as "dsCliente", within the form that holds paginas;
// raises when paginas is on no form.
void LigaAbaAoCliente(QWidget* paginas, QWidget* aba, db::DataSource& dsCliente);

} // namespace torka::registry
