// The message types of the data-contract namespace Dominio.ObjetosDeValor.MDFe.
// Fields in wire order, with the defaults of Campos.h.
#pragma once

#include "services/transport/Campos.h"

namespace torka::transport::MDFe {

using namespace campos;

inline constexpr FieldInfo kCIOTCampos[] = {
    Texto("CNPJCPFResponsavel"),
    Texto("Numero"),
};
inline constexpr FieldInfo kValePedagioCampos[] = {
    Texto("CNPJFornecedor"),
    Texto("CNPJResponsavel"),
    Texto("CodigoAgendamentoPorto"),
    Texto("NumeroComprovante"),
    Valor("QuantidadeEixos", Kind::Int),
    PodeSerNil(Enumeracao("TipoCompra", "TipoCompraValePedagio", uri::Dominio_Enumeradores)),
    Valor("ValorValePedagio", Kind::Decimal),
};

} // namespace torka::transport::MDFe
