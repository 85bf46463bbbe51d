// The message types of the data-contract namespace Dominio.ObjetosDeValor.WebService.Ocorrencia.
// Fields in wire order, with the defaults of Campos.h.
#pragma once

#include "services/transport/Campos.h"

namespace torka::transport::WebService_Ocorrencia {

using namespace campos;

inline constexpr FieldInfo kOcorrenciaCampos[] = {
    Texto("CPFResponsavel"),
    Texto("CodigoIntegracao"),
    Texto("Descricao"),
    Texto("NomeResponsavel"),
    Texto("NumeroCargaEmbarcador"),
    Valor("NumeroOcorrencia", Kind::Int),
    Lista("Pedidos", "Pedido", uri::WebService_Ocorrencia),
    Valor("Protocolo", Kind::Int),
    Valor("ProtocoloCarga", Kind::Int),
};
inline constexpr FieldInfo kPedidoCampos[] = {
    Texto("NumeroEmbarcador"),
    Valor("Protocolo", Kind::Int),
};

} // namespace torka::transport::WebService_Ocorrencia
