// The message types of the data-contract namespace Dominio.ObjetosDeValor.WebService.CargaCancelamento.
// Fields in wire order, with the defaults of Campos.h.
#pragma once

#include "services/transport/Campos.h"

namespace torka::transport::WebService_CargaCancelamento {

using namespace campos;

// Tables for cancelling a load and its documents. EnvioCancelamentoCarga is the root of the larger
// message: it holds one list of insurance-endorsement entries and one of CTe entries, both typed
// by tables in this namespace, next to the load's own state. CargaCancelamento is a separate, flat
// record, which the reply wrappers carry as a list.
inline constexpr FieldInfo kCargaCancelamentoCampos[] = {
    PodeSerNil(Valor("DataCancelamento", Kind::DateTime)),
    Texto("MotivoCancelamento"),
    Valor("PossuiDocumentoCancelado", Kind::Boolean),
    Valor("ProtocoloCancelamento", Kind::Int),
    Valor("ProtocoloCarga", Kind::Int),
};
// Status and Tipo are enumerations here, while Status in EnvioCancelamentoCTe is text, so the two
// lists need different handling. CodigoIntegracao is an integer here, though many other messages
// have it as text.
inline constexpr FieldInfo kEnvioCancelamentoAverbacaoCTeCampos[] = {
    Texto("ChaveCTe"),
    Valor("CodigoIntegracao", Kind::Int),
    Texto("CodigoRetorno"),
    PodeSerNil(Valor("DataRetorno", Kind::DateTime)),
    Texto("MensagemRetorno"),
    Texto("Protocolo"),
    Enumeracao("Status", "StatusAverbacaoCTe", uri::Dominio_Enumeradores),
    Enumeracao("Tipo", "TipoAverbacaoCTe", uri::Dominio_Enumeradores),
};
// Cancelado is text, not a boolean, so it can't be read as true or false without knowing its
// wording. Each of the three dates can be nil on its own.
inline constexpr FieldInfo kEnvioCancelamentoCTeCampos[] = {
    Texto("Cancelado"),
    Texto("ChaveCTe"),
    PodeSerNil(Valor("DataAnulacao", Kind::DateTime)),
    PodeSerNil(Valor("DataCancelamento", Kind::DateTime)),
    PodeSerNil(Valor("DataRetornoSefaz", Kind::DateTime)),
    Texto("MensagemRetornoSefaz"),
    Texto("ObservacaoCancelamento"),
    Texto("ProtocoloCancelamentoInutilizacao"),
    Texto("Status"),
};
// Justificativa and JustificativaCancelamento are different types from different namespaces, and
// neither can stand in for the other.
inline constexpr FieldInfo kEnvioCancelamentoCargaCampos[] = {
    Lista("AverbacaoCTes", "EnvioCancelamentoAverbacaoCTe", uri::WebService_CargaCancelamento),
    Lista("CTes", "EnvioCancelamentoCTe", uri::WebService_CargaCancelamento),
    Valor("CancelarDocumentosEmitidosNoEmbarcador", Kind::Boolean),
    PodeSerNil(Valor("DataCancelamento", Kind::DateTime)),
    Valor("DuplicarCarga", Kind::Boolean),
    Valor("EnviouAverbacoesCTesParaCancelamento", Kind::Boolean),
    Objeto("Justificativa", "Justificativa", uri::Embarcador_Financeiro),
    Objeto("JustificativaCancelamento", "JustificativaCancelamento", uri::WebService_CargaCancelamento),
    Valor("LiberarPedidosParaMontagemCarga", Kind::Boolean),
    Texto("MotivoCancelamento"),
    Texto("OperadorResponsavel"),
    Valor("ProtocoloCarga", Kind::Int),
    Enumeracao("Situacao", "SituacaoCancelamentoCarga", uri::Embarcador_Enumeradores),
    Enumeracao("SituacaoCargaNoCancelamento", "SituacaoCarga", uri::Embarcador_Enumeradores),
    Enumeracao("Tipo", "TipoCancelamentoCarga", uri::Embarcador_Enumeradores),
    Texto("Usuario"),
};
inline constexpr FieldInfo kJustificativaCancelamentoCampos[] = {
    Valor("Codigo", Kind::Int),
    Texto("CodigoIntegradao"),
    Texto("Descricao"),
};

} // namespace torka::transport::WebService_CargaCancelamento
