// The message types of the data-contract namespace Dominio.ObjetosDeValor.WebService.Pedido.
// Fields in wire order, with the defaults of Campos.h.
#pragma once

#include "services/transport/Campos.h"

namespace torka::transport::WebService_Pedido {

using namespace campos;

// Tables for changing an order and for the answer to that change, plus two records for branches
// and organisation levels. AlteracaoPedido and RetornoAlteracaoPedido both carry
// ProtocoloIntegracaoPedido as an integer, which lets an answer be matched to its order. The
// answers also travel in pages, through a wrapper in ZAZ_WebService.
inline constexpr FieldInfo kAlteracaoPedidoCampos[] = {
    Texto("Companhia"),
    Texto("DataPrevisaoEntrega"),
    Objeto("Destinatario", "Pessoa", uri::Embarcador_Pessoas),
    Texto("ETA"),
    Texto("Navio"),
    Texto("Ordem"),
    Valor("PesoBrutoTotal", Kind::Decimal),
    Texto("PortoChegada"),
    Texto("PortoSaida"),
    Valor("ProtocoloIntegracaoPedido", Kind::Int),
    Objeto("Recebedor", "Pessoa", uri::Embarcador_Pessoas),
    Objeto("Remetente", "Pessoa", uri::Embarcador_Pessoas),
    Texto("Reserva"),
    Texto("Resumo"),
    Texto("Temperatura"),
    Texto("TipoEmbarque"),
    Texto("Vendedor"),
};
// Situacao is a SituacaoFilial here and a SituacaoAlteracaoPedido in RetornoAlteracaoPedido, so
// its values must be looked up by enumeration type, not by field name.
inline constexpr FieldInfo kFiliaisCampos[] = {
    Texto("CodigoIntegracao"),
    Texto("NCM"),
    Enumeracao("Situacao", "SituacaoFilial", uri::Embarcador_Enumeradores),
    Enumeracao("UsoMaterial", "UsoMaterial", uri::Embarcador_Enumeradores),
};
inline constexpr FieldInfo kOrganizacaoCampos[] = {
    Texto("Canal"),
    Texto("CodigoIntegracao"),
    Texto("DescricaoHierarquia"),
    Texto("Hierarquia"),
    Texto("Nivel"),
    Texto("Setor"),
};
inline constexpr FieldInfo kRetornoAlteracaoPedidoCampos[] = {
    Texto("MotivoRejeicao"),
    Valor("ProtocoloIntegracaoPedido", Kind::Int),
    Enumeracao("Situacao", "SituacaoAlteracaoPedido", uri::Embarcador_Enumeradores),
};

} // namespace torka::transport::WebService_Pedido
