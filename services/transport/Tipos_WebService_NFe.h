// The message types of the data-contract namespace Dominio.ObjetosDeValor.WebService.NFe.
// Fields in wire order, with the defaults of Campos.h.
#pragma once

#include "services/transport/Campos.h"

namespace torka::transport::WebService_NFe {

using namespace campos;

inline constexpr FieldInfo kDadosNotaFiscalCampos[] = {
    Texto("Chave"),
    Texto("CodigoIntegracaoDestinatario"),
    Texto("CodigoIntegracaoEmitente"),
    Valor("Numero", Kind::Int),
    Texto("NumeroCarga"),
    Texto("Serie"),
};

} // namespace torka::transport::WebService_NFe
