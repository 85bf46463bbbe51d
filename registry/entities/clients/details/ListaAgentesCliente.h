// The client's sales agents (TORKA_FIN.CLIENTE_REPRESENTANTE): the list shows the active links
// only; removing a link stamps it with the database's date and user instead of deleting it, and
// adding a removed agent again revives the old link with its old visit plan. Every write runs at
// once inside the entity editor's transaction.
#pragma once

#include "registry/entities/clients/details/FilhaCliente.h"

#include <functional>

namespace torka::registry {

class ListaAgentesCliente {
public:
    explicit ListaAgentesCliente(CadastroEntidade& entidade);

    // Removes the current link after the permission check and the question: stamps it and
    // re-opens the list.
    void Exclui();
    // While a new link is being inserted and the client has a removed link to the agent: the
    // first such link is active again, the list re-opened (the new row dropped) and the answer
    // true; false, with nothing changed, otherwise.
    bool AtualizaDataExclusaoAgente(double codigoCliente, double codigoRepresentante);

    // The entity editor's right to maintain agents (it shows its own message); true when unset.
    std::function<bool()> permissao;

    FilhaCliente lista;

private:
    void antesGravar();
};

} // namespace torka::registry
