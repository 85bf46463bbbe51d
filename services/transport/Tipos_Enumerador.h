// The enumerations of the data-contract namespace Dominio.ObjetosDeValor.Enumerador.
#pragma once

#include "services/transport/Campos.h"

namespace torka::transport::Enumerador {

inline constexpr std::string_view kOrgaoEmissorRGValores[] = {
    "Nenhum", "SSP", "CNH", "MMA", "DIC", "POF", "IFP", "POM", "IPF", "SES", "MAE", "MEX", "SJS", "SJ", "SPTC",
    "SECC", "SEJUSP",
};

} // namespace torka::transport::Enumerador
