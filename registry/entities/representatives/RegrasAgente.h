// The rules of a sales agent that its own form and the client's form share: whether the user
// may maintain agents and whether an agent or a client is blocked. Every statement runs on
// "Data_Base" with its values bound.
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

// A Yes/No confirmation box: true for Yes.
bool ConfirmaPorDialogo(const QString& pergunta);

} // namespace torka::registry
