// The message types of the data-contract namespace Dominio.ObjetosDeValor.WebService.Carregamento.EncaixeRetira.
// Fields in wire order, with the defaults of Campos.h.
#pragma once

#include "services/transport/Campos.h"

namespace torka::transport::WebService_Carregamento_EncaixeRetira {

using namespace campos;

// Tables for a three-level loading message: Carregamento holds a list of Pedido, and each Pedido
// holds a list of Produto. Those two types belong to this namespace, and the other objects come
// from shared ones. Other namespaces have their own Pedido, so the namespace constant is what
// picks the right table.
inline constexpr FieldInfo kCarregamentoCampos[] = {
    Texto("DataHoraEncaixe"),
    Objeto("Filial", "Filial", uri::Embarcador_Filial),
    Objeto("ModeloVeicular", "ModeloVeicular", uri::Embarcador_Carga),
    Objeto("Motorista", "Motorista", uri::Embarcador_Carga),
    Lista("Pedidos", "Pedido", uri::WebService_Carregamento_EncaixeRetira),
    Objeto("TipoCarga", "TipoCargaEmbarcador", uri::Embarcador_Carga),
    Objeto("TipoOperacao", "TipoOperacao", uri::Embarcador_Carga),
    Objeto("Transportador", "Empresa", uri::Embarcador_Pessoas),
    Objeto("Veiculo", "Veiculo", uri::Embarcador_Frota),
};
inline constexpr FieldInfo kPedidoCampos[] = {
    Valor("CodigoIntegracao", Kind::Int),
    Valor("IdLote", Kind::Int),
    Valor("IdProposta", Kind::Int),
    Lista("Produtos", "Produto", uri::WebService_Carregamento_EncaixeRetira),
};
// Peso and Quantidade are both decimals, so a fractional quantity such as 2.5 fits and must not be
// cut to an integer.
inline constexpr FieldInfo kProdutoCampos[] = {
    Texto("CodigoIntegracao"),
    Valor("Peso", Kind::Decimal),
    Valor("Quantidade", Kind::Decimal),
};

} // namespace torka::transport::WebService_Carregamento_EncaixeRetira
