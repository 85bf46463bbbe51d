// TF_Tipo_Tabela ("Tipos Tabela"): the list of the price-table types over TiposTabela's
// cached-update query. "&Novo", "&Altera" (also a double click) and "&Exclui" each create the
// editor TF_Tipo_Tabela_Detalhe, run it on the list's query and release it; "&Imprime" is the
// list base's grid print. The client form opens it (MostraTiposTabela).
#pragma once

#include "core/forms/C_EntryGrid2.h"
#include "registry/entities/clients/sales/TiposTabela.h"

namespace torka::ui {
class DBGrid;
}

namespace torka::registry::sales {

class TF_Tipo_Tabela : public forms::TF_EntryGrid2 {
    Q_OBJECT
public:
    explicit TF_Tipo_Tabela(QWidget* owner = nullptr);

    enum class Operacao { Novo, Altera, Exclui };
    // The one handler of the three buttons and the double click.
    void Executa(Operacao operacao);

    TiposTabela Tipos;
    ui::DBGrid* DBGrid1 = nullptr;
};

// Creates the list, shows it modally and releases it.
void MostraTiposTabela(QWidget* owner);

} // namespace torka::registry::sales
