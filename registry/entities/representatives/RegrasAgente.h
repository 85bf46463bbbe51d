// The rules of a sales agent that its own form and the client's form share: whether the user
// may maintain agents, whether an agent or a client is blocked, the agent's counted regions,
// and the one way a client link is created. Every statement runs on "Data_Base" with its
// values bound.
#pragma once

#include "registry/entities/EntidadeRegras.h"

#include <QString>

#include <optional>

namespace torka::registry {

// "Usuário sem Permissão para efetuar manutenção dos Agentes de Vendas! ..." when the
// database user's worker row does not allow the maintenance of agents (or there is none).
std::optional<Recusa> SemPermissaoManutencaoAgente();

// The agent is blocked: his block-history row of the highest id is of type "B".
bool AgenteBloqueado(double codigoRepresentante);

// SQL condition on a client alias C: the client is not blocked (his block-history row of the
// highest id is not of type "B").
QString ClienteNaoBloqueado(const QString& aliasCliente);

// Links the client to the agent unless any link of the two exists (removed ones count); true
// when a link was made. One statement, so two workstations give one link (the database also
// keeps one link per pair).
bool VinculaCliente(double codigoCliente, double codigoRepresentante);

// A Yes/No confirmation box: true for Yes.
bool ConfirmaPorDialogo(const QString& pergunta);

} // namespace torka::registry
