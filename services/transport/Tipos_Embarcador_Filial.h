// The message types of the data-contract namespace Dominio.ObjetosDeValor.Embarcador.Filial.
// Fields in wire order, with the defaults of Campos.h.
#pragma once

#include "services/transport/Campos.h"

namespace torka::transport::Embarcador_Filial {

using namespace campos;

inline constexpr FieldInfo kFilialCampos[] = {
    Valor("Ativo", Kind::Boolean),
    Texto("CNPJ"),
    Valor("CodigoAtividade", Kind::Int),
    Texto("CodigoIntegracao"),
    Texto("Descricao"),
    Objeto("Endereco", "Endereco", uri::Embarcador_Localidade),
    Enumeracao("TipoFilial", "TipoFilial", uri::Embarcador_Enumeradores),
};

} // namespace torka::transport::Embarcador_Filial
