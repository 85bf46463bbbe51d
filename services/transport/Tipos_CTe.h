// The message types of the data-contract namespace Dominio.ObjetosDeValor.CTe.
// Fields in wire order, with the defaults of Campos.h.
#pragma once

#include "services/transport/Campos.h"

namespace torka::transport::CTe {

using namespace campos;

inline constexpr FieldInfo kObservacaoCampos[] = {
    Texto("Descricao"),
    Texto("Identificador"),
};

} // namespace torka::transport::CTe
