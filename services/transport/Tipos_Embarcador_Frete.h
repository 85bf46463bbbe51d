// The message types of the data-contract namespace Dominio.ObjetosDeValor.Embarcador.Frete.
// Fields in wire order, with the defaults of Campos.h.
#pragma once

#include "services/transport/Campos.h"

namespace torka::transport::Embarcador_Frete {

using namespace campos;

// Describes a kind of charge without an amount; the amount is in the ComponenteAdicional that
// holds it.
inline constexpr FieldInfo kComponenteCampos[] = {
    Texto("CodigoIntegracao"),
    Texto("Descricao"),
    Enumeracao("TipoComponenteFrete", "TipoComponenteFrete", uri::Embarcador_Enumeradores),
};
// Pairs one Componente with its ValorComponente. The two Booleans belong to this use of the
// charge, so the same Componente can carry different flags in different entries.
inline constexpr FieldInfo kComponenteAdicionalCampos[] = {
    Objeto("Componente", "Componente", uri::Embarcador_Frete),
    Valor("DescontarValorTotalAReceber", Kind::Boolean),
    Valor("IncluirBaseCalculoICMS", Kind::Boolean),
    Valor("ValorComponente", Kind::Decimal),
};
// Codigo is text here, unlike the Int Codigo of many other messages. The lower-case names come
// last because ordinal order puts capitals first: ValorPedagio, then rotaSemFrete. The Qualquer
// fields name no type, and situacao refers to SituacaoRetornoFreteRota.
inline constexpr FieldInfo kFreteRotaCampos[] = {
    Texto("Codigo"),
    Texto("DescricaoDestinos"),
    Texto("Destino"),
    Texto("ModeloVeicularCarga"),
    Texto("Origem"),
    Texto("Tabela"),
    Texto("TipoCarga"),
    Valor("ValorFrete", Kind::Decimal),
    Valor("ValorFreteAPagar", Kind::Decimal),
    Valor("ValorFreteLeilao", Kind::Decimal),
    Valor("ValorFreteOperador", Kind::Decimal),
    Valor("ValorFreteTabelaFrete", Kind::Decimal),
    Valor("ValorPedagio", Kind::Decimal),
    Qualquer("rotaSemFrete"),
    Enumeracao("situacao", "SituacaoRetornoFreteRota", uri::Embarcador_Enumeradores),
    Qualquer("tabelas"),
};
// Nested data runs from this message through the ComponentesAdicionais list to ComponenteAdicional
// and then Componente. ICMS and ISS are objects from two separate namespaces, each with its own
// URI.
inline constexpr FieldInfo kFreteValorCampos[] = {
    Lista("ComponentesAdicionais", "ComponenteAdicional", uri::Embarcador_Frete),
    Valor("FreteFilialEmissora", Kind::Decimal),
    Valor("FreteProprio", Kind::Decimal),
    Objeto("ICMS", "ICMS", uri::Embarcador_ICMS),
    Objeto("ISS", "ISS", uri::Embarcador_ISS),
    Valor("ValorAReceberSemImpostoIncluso", Kind::Decimal),
    Valor("ValorPrestacaoServico", Kind::Decimal),
    Valor("ValorTotalAReceber", Kind::Decimal),
};

} // namespace torka::transport::Embarcador_Frete
