// The message types of the data-contract namespace Dominio.ObjetosDeValor.Embarcador.ConfiguracaoContabil.
// Fields in wire order, with the defaults of Campos.h.
#pragma once

#include "services/transport/Campos.h"

namespace torka::transport::Embarcador_ConfiguracaoContabil {

using namespace campos;

inline constexpr FieldInfo kCentroResultadoCampos[] = {
    Texto("CodigoIntegracao"),
    Valor("Valor", Kind::Decimal),
};
inline constexpr FieldInfo kContaContabilCampos[] = {
    Texto("CodigoIntegracao"),
};

} // namespace torka::transport::Embarcador_ConfiguracaoContabil
