// The message types of the data-contract namespace Dominio.ObjetosDeValor.WebService.MDFe.
// Fields in wire order, with the defaults of Campos.h.
#pragma once

#include "services/transport/Campos.h"

namespace torka::transport::WebService_MDFe {

using namespace campos;

// Tables for MDFe documents in issued, waterway and manual form. MDFe is the base record:
// MDFeAquaviario embeds it as one field, and the paging and single-object reply wrappers also
// carry it. Textos and Inteiros mark lists of plain values, which need no item type or namespace.
inline constexpr FieldInfo kMDFeCampos[] = {
    Texto("Chave"),
    Textos("ChavesDeCTe"),
    Valor("DataAutorizacao", Kind::DateTime),
    Texto("DataEmissao"),
    Valor("Numero", Kind::Int),
    Texto("PDF"),
    Valor("Protocolo", Kind::Int),
    Texto("ProtocoloAutorizacao"),
    Inteiros("ProtocolosDeCTe"),
    Valor("Serie", Kind::Int),
    Enumeracao("StatusMDFe", "StatusMDFe", uri::Dominio_Enumeradores),
    Objeto("TransportadoraEmitente", "Empresa", uri::Embarcador_Pessoas),
    Texto("UFDestino"),
    Texto("UFOrigem"),
    Texto("XML"),
    Texto("XMLAutorizacao"),
};
// TransportadoraEmitente is an Empresa from ObjetosDeValor here, but in the embedded MDFe it is
// the Empresa from Embarcador_Pessoas. The field and type names match, so only the namespace tells
// them apart.
inline constexpr FieldInfo kMDFeAquaviarioCampos[] = {
    Objeto("Destino", "Localidade", uri::ObjetosDeValor),
    Objeto("MDFe", "MDFe", uri::WebService_MDFe),
    Objeto("Origem", "Localidade", uri::ObjetosDeValor),
    Objeto("PortoDesembarque", "Porto", uri::Embarcador_Carga),
    Objeto("PortoEmbarque", "Porto", uri::Embarcador_Carga),
    Lista("TerminaisDestino", "TerminalPorto", uri::Embarcador_Carga),
    Lista("TerminaisOrigem", "TerminalPorto", uri::Embarcador_Carga),
    Enumeracao("TipoModalMDFe", "TipoModalMDFe", uri::Embarcador_Enumeradores),
    Objeto("TransportadoraEmitente", "Empresa", uri::ObjetosDeValor),
    Valor("UsarDadosCTe", Kind::Boolean),
    Valor("UsarSeguroCTe", Kind::Boolean),
    Objeto("Viagem", "Viagem", uri::Embarcador_Carga),
};
inline constexpr FieldInfo kMDFeManualCampos[] = {
    Lista("ListaCIOT", "CIOT", uri::MDFe),
    Lista("ListaValePedagio", "ValePedagio", uri::MDFe),
    Lista("Motoristas", "Motorista", uri::Embarcador_Carga),
    Inteiros("ProtocolosDasCargas"),
    Objeto("Veiculo", "Veiculo", uri::Embarcador_Frota),
};
// The field name starts with a small letter, and XML names are case-sensitive, so it must stay
// that way.
inline constexpr FieldInfo kProtocoloMDFeManualCampos[] = {
    Valor("protocoloMDFeManual", Kind::Int),
};

} // namespace torka::transport::WebService_MDFe
