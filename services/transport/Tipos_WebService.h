// The message types of the data-contract namespace Dominio.ObjetosDeValor.WebService.
// Fields in wire order, with the defaults of Campos.h.
#pragma once

#include "services/transport/Campos.h"

namespace torka::transport::WebService {

using namespace campos;

inline constexpr FieldInfo kInformacoesAdicionaisCampos[] = {
    Texto("GlobalStatus"),
};
inline constexpr FieldInfo kMesoRegiaoCampos[] = {
    Texto("CodigoIntegracao"),
    Texto("Descricao"),
};
inline constexpr FieldInfo kTipoDTCampos[] = {
    Texto("CodigoIntegracao"),
    Texto("Descricao"),
};
inline constexpr FieldInfo kTipoPercursoCampos[] = {
    Valor("Codigo", Kind::Int),
    Texto("Descricao"),
};
inline constexpr FieldInfo kUnidadeNegocioCampos[] = {
    Texto("CodigoIntegracao"),
    Texto("Descricao"),
};

} // namespace torka::transport::WebService
