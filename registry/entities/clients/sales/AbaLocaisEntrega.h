// The client form's tab "Locais de Entrega": the client's delivery places in a grid, added,
// changed and deleted one at a time in TF_Entidade2_Cliente_Local_Entrega, inside the entity
// editor's transaction (committed when the client form returns to it). A new client is
// saved before its first place, so that the place finds its code; a place is shown on the web
// map.
#pragma once

#include "platform/ui/Containers.h"
#include "registry/entities/clients/LocaisEntregaCliente.h"

namespace torka::ui {
class DBGrid;
class SpeedButton;
}

namespace torka::registry {
class TF_Entidade2_Cliente;
}

namespace torka::registry::sales {

class AbaLocaisEntrega : public ui::TabSheet {
    Q_OBJECT
public:
    explicit AbaLocaisEntrega(TF_Entidade2_Cliente& cliente);

    enum class Operacao { Adiciona, Modifica, Exclui };
    void Edita(Operacao operacao);
    // The current place on the web map; both coordinates are needed.
    void VisualizaLocalizacao();

    LocaisEntregaCliente Locais;
    ui::DBGrid* dbgLocalEntrega;
    ui::SpeedButton* B_Adiciona;
    ui::SpeedButton* B_Modifica;
    ui::SpeedButton* B_ExcluiLocal;
    ui::SpeedButton* B_VisualizarLocalizacao;

private:
    TF_Entidade2_Cliente& cliente_;
};

// Adds the tab to a client form being created.
void MontaAbaLocaisEntrega(TF_Entidade2_Cliente& cliente);

} // namespace torka::registry::sales
