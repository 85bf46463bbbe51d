// The message types of the data-contract namespace Dominio.ObjetosDeValor.Embarcador.Usuarios.
// Fields in wire order, with the defaults of Campos.h.
#pragma once

#include "services/transport/Campos.h"

namespace torka::transport::Embarcador_Usuarios {

using namespace campos;

inline constexpr FieldInfo kPerfilAcessoCampos[] = {
    Texto("CodigoIntegracao"),
    Texto("Descricao"),
    Texto("HorarioFinalAcesso"),
    Texto("HorarioInicioAcesso"),
    Valor("Protocolo", Kind::Int),
    Texto("Situacao"),
};

} // namespace torka::transport::Embarcador_Usuarios
