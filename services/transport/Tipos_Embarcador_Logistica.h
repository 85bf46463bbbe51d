// The message types of the data-contract namespace Dominio.ObjetosDeValor.Embarcador.Logistica.
// Fields in wire order, with the defaults of Campos.h.
#pragma once

#include "services/transport/Campos.h"

namespace torka::transport::Embarcador_Logistica {

using namespace campos;

inline constexpr FieldInfo kFronteiraCampos[] = {
    Texto("CodigoFronteiraEmbarcador"),
    Texto("CodigoIntegracao"),
    Texto("Descricao"),
    Objeto("FronteiraOutroLado", "Fronteira", uri::Embarcador_Logistica),
    Objeto("Localidade", "Localidade", uri::ObjetosDeValor),
};
inline constexpr FieldInfo kSubareaClienteCampos[] = {
    Texto("Area"),
    Valor("Codigo", Kind::Int),
    Valor("CodigoCliente", Kind::Double),
    Texto("Descricao"),
    Enumeracao("TipoSubarea", "TipoTipoSubareaCliente", uri::Embarcador_Enumeradores),
};

} // namespace torka::transport::Embarcador_Logistica
