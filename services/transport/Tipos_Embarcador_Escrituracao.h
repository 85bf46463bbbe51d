// The message types of the data-contract namespace Dominio.ObjetosDeValor.Embarcador.Escrituracao.
// Fields in wire order, with the defaults of Campos.h.
#pragma once

#include "services/transport/Campos.h"

namespace torka::transport::Embarcador_Escrituracao {

using namespace campos;

inline constexpr FieldInfo kRetornoIntegracaoPagamentoCampos[] = {
    Texto("MensagemRetorno"),
    Valor("ProcessadoSucesso", Kind::Boolean),
    Valor("ProtolocoIntegracao", Kind::Int),
};

} // namespace torka::transport::Embarcador_Escrituracao
