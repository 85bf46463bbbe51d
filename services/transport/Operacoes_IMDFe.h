// The operations of IMDFe, the MDF-e interface: manifests by load, period or protocol, their XML
// files and waterway manifests: their parameters in call order and the reply wrapper each returns,
// as the service names them letter for letter. An operation whose parameters are those of an
// earlier one names that one's list.
#pragma once

#include "services/transport/Parametros.h"

namespace torka::transport::IMDFe {

using namespace parametros;

// Builds compile-time tables that describe the MDF-e calls as data, with no calling logic of its
// own. Each parameter row is made by a helper for its kind and passed through Argumento, which
// adds the Required flag to whatever flags the row already has. The arrays then go as spans into
// kOperacoes, where Operacao joins them to an operation name and a reply description. The arrays
// have static storage, so those spans stay valid for the whole run, and they must be declared
// above the table that names them.
inline constexpr FieldInfo kBuscarMDFes[] = {
    Argumento(Valor("protocoloIntegracaoCarga", Kind::Int)),
    Argumento(Enumeracao("tipoDocumentoRetorno", "TipoDocumentoRetorno", uri::Embarcador_Enumeradores)),
    Argumento(Valor("inicio", Kind::Int)),
    Argumento(Valor("limite", Kind::Int)),
};
// The period limits are text, not Kind::DateTime as dataEvento is further down, so no date format
// is fixed here and the caller's string must already be in the form the service expects.
inline constexpr FieldInfo kBuscarMDFesPorPeriodo[] = {
    Argumento(Texto("dataInicial")),
    Argumento(Texto("dataFinal")),
    Argumento(Enumeracao("tipoDocumentoRetorno", "TipoDocumentoRetorno", uri::Embarcador_Enumeradores)),
    Argumento(Valor("inicio", Kind::Int)),
    Argumento(Valor("limite", Kind::Int)),
};
inline constexpr FieldInfo kBuscarMDFePorProtocolo[] = {
    Argumento(Valor("protocoloMDFe", Kind::Int)),
    Argumento(Enumeracao("tipoDocumentoRetorno", "TipoDocumentoRetorno", uri::Embarcador_Enumeradores)),
};
// Also the list of ConsultaStatusMDFePorChaveCTe, so a row added for the closing request would
// change the status query too.
inline constexpr FieldInfo kSolicitarEncerramentoMDFePorChaveCTe[] = {
    Argumento(Texto("chaveCTe")),
};
inline constexpr FieldInfo kEnviarArquivoXMLMDFe[] = {
    Argumento(Fluxo("arquivo")),
};
inline constexpr FieldInfo kSolicitarEmissaoMDFe[] = {
    Argumento(Objeto("mdfeManual", "MDFeManual", uri::WebService_MDFe)),
};
// Differs from kBuscarMDFes only in the name of its first row, but that name is what gets written,
// so the two lists can't be merged.
inline constexpr FieldInfo kBuscarMDFesPorMDFeManual[] = {
    Argumento(Valor("protocoloIntegracaoMDFeManual", Kind::Int)),
    Argumento(Enumeracao("tipoDocumentoRetorno", "TipoDocumentoRetorno", uri::Embarcador_Enumeradores)),
    Argumento(Valor("inicio", Kind::Int)),
    Argumento(Valor("limite", Kind::Int)),
};
inline constexpr FieldInfo kEnviarMDFeAquaviario[] = {
    Argumento(Objeto("mdfeAquaviario", "MDFeAquaviario", uri::WebService_MDFe)),
};
// The one list here that mixes an enumeration, a date and free text. statusMDFe takes its
// namespace from Dominio_Enumeradores, while tipoDocumentoRetorno in the searches uses
// Embarcador_Enumeradores. dataEvento has no PodeSerNil, so it can't go nil when the caller leaves
// it unset.
inline constexpr FieldInfo kAtualizarSituacaoMDFeAquaviario[] = {
    Argumento(Texto("chaveMDFe")),
    Argumento(Enumeracao("statusMDFe", "StatusMDFe", uri::Dominio_Enumeradores)),
    Argumento(Texto("protocolo")),
    Argumento(Valor("dataEvento", Kind::DateTime)),
    Argumento(Texto("mensagemRetornoSefaz")),
    Argumento(Texto("motivo")),
};

// Eleven operations share nine lists. The name, the result element and the wrapper are separate
// strings that Operacao doesn't check against each other, so a misspelt one still compiles. The
// trailing letters of a wrapper are part of its name.
inline constexpr OperationInfo kOperacoes[] = {
    Operacao("BuscarMDFes", kBuscarMDFes, "BuscarMDFesResult", "RetornoOfPaginacaoOfMDFeUBGeyIFJ51p1vPsU"),
    Operacao("BuscarMDFesPorCarga", kBuscarMDFes, "BuscarMDFesPorCargaResult", "RetornoOfPaginacaoOfMDFeUBGeyIFJ51p1vPsU"),
    Operacao("BuscarMDFesPorPeriodo", kBuscarMDFesPorPeriodo, "BuscarMDFesPorPeriodoResult", "RetornoOfPaginacaoOfMDFeUBGeyIFJ51p1vPsU"),
    Operacao("BuscarMDFePorProtocolo", kBuscarMDFePorProtocolo, "BuscarMDFePorProtocoloResult", "RetornoOfMDFeUBGeyIFJ"),
    Operacao("SolicitarEncerramentoMDFePorChaveCTe", kSolicitarEncerramentoMDFePorChaveCTe, "SolicitarEncerramentoMDFePorChaveCTeResult", "RetornoOfboolean"),
    Operacao("EnviarArquivoXMLMDFe", kEnviarArquivoXMLMDFe, "EnviarArquivoXMLMDFeResult", "RetornoOfstring"),
    Operacao("ConsultaStatusMDFePorChaveCTe", kSolicitarEncerramentoMDFePorChaveCTe, "ConsultaStatusMDFePorChaveCTeResult", "RetornoOfStatusMDFeCgwIm_SdB"),
    Operacao("SolicitarEmissaoMDFe", kSolicitarEmissaoMDFe, "SolicitarEmissaoMDFeResult", "RetornoOfProtocoloMDFeManualUBGeyIFJ"),
    Operacao("BuscarMDFesPorMDFeManual", kBuscarMDFesPorMDFeManual, "BuscarMDFesPorMDFeManualResult", "RetornoOfPaginacaoOfMDFeUBGeyIFJ51p1vPsU"),
    Operacao("EnviarMDFeAquaviario", kEnviarMDFeAquaviario, "EnviarMDFeAquaviarioResult", "RetornoOfboolean"),
    Operacao("AtualizarSituacaoMDFeAquaviario", kAtualizarSituacaoMDFeAquaviario, "AtualizarSituacaoMDFeAquaviarioResult", "RetornoOfboolean"),
};

} // namespace torka::transport::IMDFe
