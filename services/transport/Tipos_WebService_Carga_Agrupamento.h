// The message types of the data-contract namespace Dominio.ObjetosDeValor.WebService.Carga.Agrupamento.
// Fields in wire order, with the defaults of Campos.h.
#pragma once

#include "services/transport/Campos.h"

namespace torka::transport::WebService_Carga_Agrupamento {

using namespace campos;

// Tables for grouping orders into one trip. Agrupador is the root and owns two separate lists, the
// orders and the route stops, while the carrier and vehicle are shared types from other
// namespaces. The carrier field is called Transportadora but its type is Empresa.
inline constexpr FieldInfo kAgrupadorCampos[] = {
    Texto("CodigoAgrupador"),
    Texto("DataPrevisaoInicioViagem"),
    Lista("Pedidos", "PedidoAgrupamento", uri::WebService_Carga_Agrupamento),
    Lista("Roteirizacao", "Roteirizacao", uri::WebService_Carga_Agrupamento),
    Texto("TipoViagem"),
    Objeto("Transportadora", "Empresa", uri::Embarcador_Pessoas),
    Objeto("Veiculo", "Veiculo", uri::Embarcador_Frota),
};
// Both dates are text, so the table puts no date format on them; whoever fills them in must agree
// the format with the receiver.
inline constexpr FieldInfo kPedidoAgrupamentoCampos[] = {
    Texto("DataCarregamento"),
    Texto("DataPrevisaoEntrega"),
    Objeto("Expedidor", "Pessoa", uri::Embarcador_Pessoas),
    Valor("IDIntegracao", Kind::Int),
    Lista("NotasFiscal", "NotaFiscal", uri::Embarcador_NFe),
    Texto("NumeroCarga"),
    Texto("NumeroPedido"),
    Valor("PedidoDeEncaixe", Kind::Boolean),
    Objeto("Recebedor", "Pessoa", uri::Embarcador_Pessoas),
    Valor("Reentrega", Kind::Boolean),
};
// Sequencia is an explicit number, so a stop's place does not have to be taken from its position
// in the list.
inline constexpr FieldInfo kRoteirizacaoCampos[] = {
    Texto("DataInicioDescarregamento"),
    Texto("DataPrevisaoChegada"),
    Objeto("Destinatario", "Pessoa", uri::Embarcador_Pessoas),
    Texto("IdEntrega"),
    Texto("JanelaDeRecebimento"),
    Valor("Sequencia", Kind::Int),
    Valor("TempoDescarregamentoMinutos", Kind::Int),
};

} // namespace torka::transport::WebService_Carga_Agrupamento
