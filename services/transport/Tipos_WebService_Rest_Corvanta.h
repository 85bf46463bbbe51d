// The message types of the data-contract namespace Dominio.ObjetosDeValor.WebService.Rest.Corvanta.
// Fields in wire order, with the defaults of Campos.h.
#pragma once

#include "services/transport/Campos.h"

namespace torka::transport::WebService_Rest_Corvanta {

using namespace campos;

// Tables for an order split into stages: Pedido holds a list of Stage, and each Stage has its own
// sender, receiver, distance and place in the delivery order. The list field and its item type are
// both called Stage.
inline constexpr FieldInfo kPedidoCampos[] = {
    Texto("ProtocoloPedido"),
    Lista("Stage", "Stage", uri::WebService_Rest_Corvanta),
    Objeto("TipoPercurso", "TipoPercurso", uri::WebService),
};
// TipoPercurso is an enumeration whose type name is Vazio, while the field of that name in Pedido
// is an object. The two can't share reading code.
inline constexpr FieldInfo kStageCampos[] = {
    Texto("Agrupamento"),
    Objeto("CanalEntrega", "CanalEntrega", uri::Embarcador_Pedido),
    Objeto("CanalVenda", "CanalVenda", uri::Embarcador_Pedido),
    Valor("Distancia", Kind::Decimal),
    Objeto("Expedidor", "Cliente", uri::ObjetosDeValor),
    Objeto("ModeloVeicular", "ModeloVeicular", uri::Embarcador_Carga),
    Valor("NaoPossuiValePedagio", Kind::Boolean),
    Texto("NumeroStage"),
    Valor("NumeroVeiculo", Kind::Int),
    Valor("OrdemEntrega", Kind::Int),
    Objeto("Recebedor", "Cliente", uri::ObjetosDeValor),
    Valor("RelevanciaCusto", Kind::Boolean),
    Enumeracao("TipoModal", "TipoModal", uri::Embarcador_Enumeradores),
    Enumeracao("TipoPercurso", "Vazio", uri::Embarcador_Enumeradores),
};

} // namespace torka::transport::WebService_Rest_Corvanta
