// The message types of the data-contract namespace Dominio.ObjetosDeValor.Embarcador.Produtos.
// Fields in wire order, with the defaults of Campos.h.
#pragma once

#include "services/transport/Campos.h"

namespace torka::transport::Embarcador_Produtos {

using namespace campos;

inline constexpr FieldInfo kEnderecoProdutoCampos[] = {
    Texto("CodigoIntegracao"),
    Texto("Descricao"),
    Objeto("Filial", "Filial", uri::Embarcador_Filial),
    Valor("NivelPrioridade", Kind::Int),
};

} // namespace torka::transport::Embarcador_Produtos
