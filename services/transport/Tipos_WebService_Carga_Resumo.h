// The message types of the data-contract namespace Dominio.ObjetosDeValor.WebService.Carga.Resumo.
// Fields in wire order, with the defaults of Campos.h.
#pragma once

#include "services/transport/Campos.h"

namespace torka::transport::WebService_Carga_Resumo {

using namespace campos;

inline constexpr FieldInfo kCargaCampos[] = {
    Texto("NumeroCarga"),
    Lista("Pedidos", "Pedido", uri::WebService_Carga_Resumo),
    Valor("Protocolo", Kind::Int),
    Texto("Situacao"),
};
inline constexpr FieldInfo kDocumentoCampos[] = {
    Texto("ChaveCTe"),
    Texto("CodigoMensagem"),
    Texto("Mensagem"),
    Texto("Status"),
};
inline constexpr FieldInfo kPedidoCampos[] = {
    Lista("CTe", "Documento", uri::WebService_Carga_Resumo),
    Lista("NFSe", "Documento", uri::WebService_Carga_Resumo),
    Texto("NumeroPedidoEmbarcador"),
    Valor("Protocolo", Kind::Int),
};

} // namespace torka::transport::WebService_Carga_Resumo
