// What the arrangement's files share: whole-code lists, the writes into the row, the
// exercise captions, and the look-up-list banks' arrangements (ArranjoListas.cpp).
#pragma once

#include "finance/treasury/modalities/Arranjo.h"

#include <QString>

#include <initializer_list>
#include <vector>

namespace torka::modalidades::arranjo {

using Codigos = std::vector<const char*>;

// Whether the code is one of the whole codes (an empty code never is).
bool EmLista(const QString& codigo, const Codigos& codigos);

extern const QString kDdmmaaaa;
extern const QString kMmaaaa;

// The row's writes: a value (insert-only on request), emptied columns, a value only into
// an empty column.
void Define(Arranjo& a, const char* coluna, const Variant& valor, bool soInsercao = false);
void Limpa(Arranjo& a, std::initializer_list<const char*> colunas);
void DefineSeVazio(Arranjo& a, const char* coluna, const Variant& valor);

void Banrisul(Arranjo& a, const ContextoArranjo& c);
void Sofisa(Arranjo& a, const ContextoArranjo& c);
void Sicoob(Arranjo& a, const ContextoArranjo& c);
void Safra(Arranjo& a, const ContextoArranjo& c);

} // namespace torka::modalidades::arranjo
