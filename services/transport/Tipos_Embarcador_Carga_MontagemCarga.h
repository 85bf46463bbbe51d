// The message types of the data-contract namespace Dominio.ObjetosDeValor.Embarcador.Carga.MontagemCarga.
// Fields in wire order, with the defaults of Campos.h.
#pragma once

#include "services/transport/Campos.h"

namespace torka::transport::Embarcador_Carga_MontagemCarga {

using namespace campos;

inline constexpr FieldInfo kBlocoCarregamentoCampos[] = {
    Texto("Bloco"),
    Valor("Codigo", Kind::Int),
};

} // namespace torka::transport::Embarcador_Carga_MontagemCarga
