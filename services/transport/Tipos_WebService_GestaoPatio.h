// The message types of the data-contract namespace Dominio.ObjetosDeValor.WebService.GestaoPatio.
// Fields in wire order, with the defaults of Campos.h.
#pragma once

#include "services/transport/Campos.h"

namespace torka::transport::WebService_GestaoPatio {

using namespace campos;

inline constexpr FieldInfo kAtualizacaoStatusEtapaCampos[] = {
    Texto("Data"),
    Texto("Hora"),
    Texto("Status"),
};

} // namespace torka::transport::WebService_GestaoPatio
