// The message types of the data-contract namespace Dominio.ObjetosDeValor.Embarcador.Documentos.
// Fields in wire order, with the defaults of Campos.h.
#pragma once

#include "services/transport/Campos.h"

namespace torka::transport::Embarcador_Documentos {

using namespace campos;

// Field names run in ordinal order, where capitals sort before lower case, so CPFOperadorCarga
// precedes CargaIMO. A new field belongs at its sorted place, because a data-contract reader
// expects elements in that sequence. Both ports share the type Porto, so only the element name
// tells them apart.
inline constexpr FieldInfo kDocumentacaoCampos[] = {
    Texto("CPFOperadorCarga"),
    Valor("CargaIMO", Kind::Boolean),
    Texto("DataGeracao"),
    Texto("EmailOperadorCarga"),
    Texto("EmailOperadorTrakingDocumentacao"),
    Texto("NomeOperadorCarga"),
    Objeto("PortoDestino", "Porto", uri::Embarcador_Carga),
    Objeto("PortoOrigem", "Porto", uri::Embarcador_Carga),
    Valor("Protocolo", Kind::Long),
    Enumeracao("SituacaoTrackingDocumentacao", "SituacaoTrackingDocumentacao", uri::Embarcador_Enumeradores),
    Enumeracao("TipoIMO", "TipoIMO", uri::Embarcador_Enumeradores),
    Enumeracao("TipoTrackingDocumentacao", "TipoTrackingDocumentacao", uri::Embarcador_Enumeradores),
    Objeto("Viagem", "Viagem", uri::Embarcador_Carga),
};
// Despite the plural name, this message carries one Long, with the same name and kind as Protocolo
// in Documentacao.
inline constexpr FieldInfo kProtocolosCampos[] = {
    Valor("Protocolo", Kind::Long),
};

} // namespace torka::transport::Embarcador_Documentos
