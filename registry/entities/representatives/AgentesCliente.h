// The link editor's rules over the client's agents list (ListaAgentesCliente, which keeps the
// list, the removal stamp and the revival of a removed link), without screen: a new or changed
// link checked against the client's sales region and the agent's block, the visit fields kept
// to what the periodicity uses, and a removed link of the same agent brought back instead of a
// second one. Everything is written at once inside the entity editor's transaction; a
// cancelled editor revives nothing.
#pragma once

#include "registry/entities/EntidadeRegras.h"
#include "registry/entities/clients/details/ListaAgentesCliente.h"

#include <QString>

#include <functional>
#include <optional>

namespace torka::registry {

class CadastroEntidade;

// A visit periodicity and what its editor shows.
struct Periodicidade {
    const char* valor;
    const char* descricao;
    bool diaSemana;   // the first week-day list (and the "Dia Semana" label)
    bool diaSemana2;  // the second week-day list
    bool diaMes;      // the month-day list, in the week-day list's place
};
// "S" Semanal, "B" Bi-Semanal, "Q" Quinzenal, "M" Mensal, "D" Diário; null for another value.
const Periodicidade* PeriodicidadeDe(const QString& valor);

class AgentesCliente {
public:
    // The editor's rules on the list; the client's region is read from the list when it opens.
    explicit AgentesCliente(ListaAgentesCliente& lista);

    // Opens the client's active links; region is the client's sales region (null: none).
    void Abre(double codigoCliente, const Variant& regiao);
    const Variant& Regiao() const { return regiao_; }

    // A new link (its key, the client and the list's defaults) or the current one.
    void Novo();
    void Altera();

    // The search of agents of the client's region (parameter :REGIAO, first column returned);
    // without a region, "Informe a Região de Venda para o Cliente!".
    std::optional<Recusa> Pesquisa(QString& sql) const;
    // Leaving the agent's fields: the agent must work in the client's region and not be
    // blocked; the name beside the code follows. An empty code only sends the cursor back
    // (a refusal without message).
    std::optional<Recusa> VerificaAgente();
    // The periodicity chosen (on click and on showing): its description; the day fields it
    // does not use are cleared at the save.
    const Periodicidade* AplicaPeriodicidade();

    // "&Grava": refused (its message) for an agent outside the region or blocked; a new link to
    // an agent whose earlier link was removed brings that one back instead (reativou). True
    // when the editor may close.
    bool Grava(bool* reativou = nullptr);
    // Closing with Cancel: the typed link is dropped.
    void Cancela();
    // Removes the current link (removal date and user).
    void Remove();

    std::function<void(const Recusa&)> mostra;

    ListaAgentesCliente& lista;
    CadastroEntidade& entidade;
    db::Query& qryAgentes;
    db::DataSource& dsAgentes;

private:
    void validaVisita();

    Variant regiao_;
};

} // namespace torka::registry
