// Gives the client form its commercial editors when the library loads ("Solicitar Crédito",
// "Tipos Tabela", the tab "Locais de Entrega"), and takes them back at unload.
#pragma once

namespace torka::registry::sales {

void InstalaEditoresComerciaisCliente();
void RemoveEditoresComerciaisCliente();

} // namespace torka::registry::sales
