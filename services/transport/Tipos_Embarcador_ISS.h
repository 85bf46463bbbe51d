// The message types of the data-contract namespace Dominio.ObjetosDeValor.Embarcador.ISS.
// Fields in wire order, with the defaults of Campos.h.
#pragma once

#include "services/transport/Campos.h"

namespace torka::transport::Embarcador_ISS {

using namespace campos;

inline constexpr FieldInfo kISSCampos[] = {
    Valor("Aliquota", Kind::Decimal),
    Valor("IncluirISSBaseCalculo", Kind::Boolean),
    Valor("PercentualRetencao", Kind::Decimal),
    Valor("ValorBaseCalculoISS", Kind::Decimal),
    Valor("ValorISS", Kind::Decimal),
    Valor("ValorRetencaoISS", Kind::Decimal),
};

} // namespace torka::transport::Embarcador_ISS
