// The message types of the data-contract namespace Dominio.ObjetosDeValor.WebService.Rest.
// Fields in wire order, with the defaults of Campos.h.
#pragma once

#include "services/transport/Campos.h"

namespace torka::transport::WebService_Rest {

using namespace campos;

// Tables for a transport document with its drivers and vehicle. The root takes Motorista and
// Veiculo from this namespace, in place of the fuller types used elsewhere, and its orders from
// the nested namespace below it. Filial comes from ObjetosDeValor, not from Embarcador_Filial as
// in the loading message.
inline constexpr FieldInfo kDocumentoTransporteCampos[] = {
    Texto("DataCriacaoCarga"),
    Texto("DataInicioCarregamento"),
    Texto("DataTerminoCarregamento"),
    Valor("DocumentoGlobalizado", Kind::Boolean),
    Texto("ExternalID1"),
    Texto("ExternalID2"),
    Objeto("Filial", "Filial", uri::ObjetosDeValor),
    Objeto("InformacoesAdicionais", "InformacoesAdicionais", uri::WebService),
    Textos("Lacres"),
    Lista("Motoristas", "Motorista", uri::WebService_Rest),
    Texto("NumeroCarga"),
    Lista("Pedido", "Pedido", uri::WebService_Rest_Corvanta),
    Objeto("TipoCargaEmbarcador", "TipoCargaEmbarcador", uri::Embarcador_Carga),
    Objeto("TipoDT", "TipoDT", uri::WebService),
    Objeto("TipoOperacao", "TipoOperacao", uri::Embarcador_Carga),
    Objeto("TransportadoraEmitente", "Empresa", uri::Embarcador_Pessoas),
    Objeto("UnidadeNegocio", "UnidadeNegocio", uri::WebService),
    Objeto("Veiculo", "Veiculo", uri::WebService_Rest),
};
inline constexpr FieldInfo kMotoristaCampos[] = {
    Texto("CPF"),
    Texto("Nome"),
};
// Reboques is a list of Veiculo, so the type contains itself. A vehicle with two trailers is one
// Veiculo holding two more, and an empty or absent list ends the nesting.
inline constexpr FieldInfo kVeiculoCampos[] = {
    Texto("Placa"),
    Lista("Reboques", "Veiculo", uri::WebService_Rest),
};

} // namespace torka::transport::WebService_Rest
