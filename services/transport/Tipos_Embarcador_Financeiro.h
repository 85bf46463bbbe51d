// The message types of the data-contract namespace Dominio.ObjetosDeValor.Embarcador.Financeiro.
// Fields in wire order, with the defaults of Campos.h.
#pragma once

#include "services/transport/Campos.h"

namespace torka::transport::Embarcador_Financeiro {

using namespace campos;

inline constexpr FieldInfo kCentroResultadoCampos[] = {
    Valor("Codigo", Kind::Int),
    Texto("Descricao"),
};
inline constexpr FieldInfo kJustificativaCampos[] = {
    Valor("Codigo", Kind::Int),
    Texto("CodigoIntegradao"),
    Texto("Descricao"),
};
inline constexpr FieldInfo kPlanoDeContaCampos[] = {
    Valor("Codigo", Kind::Int),
    Texto("CodigoIntegracao"),
    Texto("Descricao"),
    Texto("Plano"),
};

} // namespace torka::transport::Embarcador_Financeiro
