// What the client's child-table rules show and ask: a refusal shown as a dialog of its kind
// (the check then aborts), the deletion question with Yes/No.
#pragma once

#include "registry/entities/EntidadeRegras.h"

#include <QString>

namespace torka::registry {

Recusa Erro(const QString& mensagem, const QString& campo = {});
Recusa Aviso(const QString& mensagem, const QString& campo = {});
Recusa Informacao(const QString& mensagem);
// Shows the refusal and aborts the action (EAbort).
[[noreturn]] void RecusaEAborta(const Recusa& r);
// The question with Yes and No; true for Yes.
bool Pergunta(const QString& pergunta);
// "Deseja excluir registro?"
inline const char* const kExcluirRegistro = "Deseja excluir registro?";

} // namespace torka::registry
