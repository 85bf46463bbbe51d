// The message types of the data-contract namespace Dominio.ObjetosDeValor.Embarcador.ICMS.
// Fields in wire order, with the defaults of Campos.h.
#pragma once

#include "services/transport/Campos.h"

namespace torka::transport::Embarcador_ICMS {

using namespace campos;

inline constexpr FieldInfo kICMSCampos[] = {
    Valor("Aliquota", Kind::Decimal),
    Texto("CST"),
    Valor("ExibirNaDacte", Kind::Boolean),
    Valor("IncluirICMSBC", Kind::Boolean),
    Texto("ObservacaoCTe"),
    Valor("PercentualInclusaoBC", Kind::Decimal),
    Valor("PercentualReducaoBC", Kind::Decimal),
    Valor("SimplesNacional", Kind::Boolean),
    Valor("ValorBaseCalculoICMS", Kind::Decimal),
    Valor("ValorCreditoPresumido", Kind::Decimal),
    Valor("ValorICMS", Kind::Decimal),
    Valor("ValorTotalTributos", Kind::Decimal),
};

} // namespace torka::transport::Embarcador_ICMS
