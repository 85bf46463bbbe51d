// The client's sales agents (TORKA_FIN.CLIENTE_REPRESENTANTE): the list shows the active links
// only; removing a link stamps it with the database's date and user instead of deleting it, and
// adding a removed agent again revives the old link with its old visit plan. Every write runs at
// once inside the entity editor's transaction.
//
// A link is added and changed in the agents' own link editor, which the agents' module installs
// when the library loads (EditoresAgentes): that module builds on the client's, so the client
// form reaches the editor only through it.
#pragma once

#include "registry/entities/clients/details/FilhaCliente.h"

#include "platform/values/Variant.h"

#include <functional>

namespace torka::registry {

class ListaAgentesCliente;

// The weekday's number, 1 "Domingo" to 7 "Sábado" (the names the list shows and the link
// editor offers), compared exactly; 0 for any other text.
int DiaDaSemana(const QString& nome);
QString NomeDoDia(int dia);

// What the agents' module installs: the entity editor's right to maintain agents (it shows its
// own message), the link editor on the list's new or current row, and the agent's own form,
// read-only, for the agent's entity. Each may be unset (then the tab's action does nothing).
struct EditoresAgentesCliente {
    std::function<bool()> permissao;
    std::function<void(ListaAgentesCliente& agentes, bool novo)> editaLigacao;
    std::function<void(double idEntidadeAgente)> mostraAgente;
};
inline EditoresAgentesCliente EditoresAgentes;

class ListaAgentesCliente {
public:
    explicit ListaAgentesCliente(CadastroEntidade& entidade);

    // "Adiciona" / "Modifica": the permission, then the link editor on a new row or on the
    // current one; the list is read again after an add, whatever its outcome.
    void Edita(bool novo);
    // "Detalhes": the current link's agent, in the agent's own form, read-only.
    void MostraAgente();
    // Removes the current link after the permission check and the question: stamps it and
    // re-opens the list.
    void Exclui();
    // The stamp itself (no question): the current link is removed and the list re-opened.
    void Remove();
    // While a new link is being inserted and the client has a removed link to the agent: the
    // first such link is active again, the list re-opened (the new row dropped) and the answer
    // true; false, with nothing changed, otherwise.
    bool AtualizaDataExclusaoAgente(double codigoCliente, double codigoRepresentante);

    // The entity editor's right to maintain agents; by default the installed one (true when
    // none is installed).
    std::function<bool()> permissao;
    // The client's sales region (SEQUENCIAL_REGIAO_VENDA of the client row), which the link
    // editor offers agents of; null when unset.
    std::function<Variant()> regiao;

    FilhaCliente lista;

private:
    void antesGravar();
};

} // namespace torka::registry
