// The operations of ICTe, the CT-e interface: freight documents by load, occurrence, boleto or
// period, their insurance, invoices and corrections: their parameters in call order and the reply
// wrapper each returns, as the service names them letter for letter. An operation whose parameters
// are those of an earlier one names that one's list.
#pragma once

#include "services/transport/Parametros.h"

namespace torka::transport::ICTe {

using namespace parametros;

// Shared by BuscarAverbacaoCTes, BuscarCTes and BuscarFaturaCTes, so an edit here changes three
// requests. Their reply wrappers differ, which is why the wrapper is named in the operation's row
// and not with the list.
inline constexpr FieldInfo kBuscarAverbacaoCTes[] = {
    Argumento(Objeto("protocolo", "Protocolos", uri::WebService_Carga)),
    Argumento(Enumeracao("tipoDocumentoRetorno", "TipoDocumentoRetorno", uri::Embarcador_Enumeradores)),
    Argumento(Valor("inicio", Kind::Int)),
    Argumento(Valor("limite", Kind::Int)),
};
// The token sits between tipoDocumentoRetorno and the paging pair here, whereas
// kBuscarCTesPorPeriodoTk has it last. The position is part of the call order, so the two cannot
// be made alike.
inline constexpr FieldInfo kBuscarCTesTk[] = {
    Argumento(Objeto("protocolo", "Protocolos", uri::WebService_Carga)),
    Argumento(Enumeracao("tipoDocumentoRetorno", "TipoDocumentoRetorno", uri::Embarcador_Enumeradores)),
    Argumento(Texto("token")),
    Argumento(Valor("inicio", Kind::Int)),
    Argumento(Valor("limite", Kind::Int)),
};
// The load is given as a plain integer instead of the Protocolos object that BuscarCTes takes,
// though both operations return the same page wrapper.
inline constexpr FieldInfo kBuscarCTesPorCarga[] = {
    Argumento(Valor("protocoloIntegracaoCarga", Kind::Int)),
    Argumento(Enumeracao("tipoDocumentoRetorno", "TipoDocumentoRetorno", uri::Embarcador_Enumeradores)),
    Argumento(Valor("inicio", Kind::Int)),
    Argumento(Valor("limite", Kind::Int)),
};
// Differs from kBuscarCTesPorCarga only in the first name. Parameters travel as named elements, so
// equal kinds are not enough for two operations to share a list.
inline constexpr FieldInfo kBuscarCTesPorOcorrencia[] = {
    Argumento(Valor("protocoloIntegracaoOcorrencia", Kind::Int)),
    Argumento(Enumeracao("tipoDocumentoRetorno", "TipoDocumentoRetorno", uri::Embarcador_Enumeradores)),
    Argumento(Valor("inicio", Kind::Int)),
    Argumento(Valor("limite", Kind::Int)),
};
// Both boleto fields are text: a value such as "001" keeps its leading zeros, which an integer
// would lose.
inline constexpr FieldInfo kBuscarCTesPorBoleto[] = {
    Argumento(Texto("nossoNumeroBoleto")),
    Argumento(Texto("numeroBanco")),
    Argumento(Enumeracao("tipoDocumentoRetorno", "TipoDocumentoRetorno", uri::Embarcador_Enumeradores)),
    Argumento(Valor("inicio", Kind::Int)),
    Argumento(Valor("limite", Kind::Int)),
};
// The period's ends are text, so the caller supplies them already formatted; this table fixes no
// format. The two filters follow the paging pair, so new callers should not assume that inicio and
// limite close a list.
inline constexpr FieldInfo kBuscarCTesPorPeriodo[] = {
    Argumento(Texto("dataInicial")),
    Argumento(Texto("dataFinal")),
    Argumento(Enumeracao("tipoDocumentoRetorno", "TipoDocumentoRetorno", uri::Embarcador_Enumeradores)),
    Argumento(Valor("inicio", Kind::Int)),
    Argumento(Valor("limite", Kind::Int)),
    Argumento(Texto("codigoTipoOperacao")),
    Argumento(Texto("situacao")),
};
// The first seven entries repeat kBuscarCTesPorPeriodo and the token is added at the end. A change
// to the period search has to be made in both lists.
inline constexpr FieldInfo kBuscarCTesPorPeriodoTk[] = {
    Argumento(Texto("dataInicial")),
    Argumento(Texto("dataFinal")),
    Argumento(Enumeracao("tipoDocumentoRetorno", "TipoDocumentoRetorno", uri::Embarcador_Enumeradores)),
    Argumento(Valor("inicio", Kind::Int)),
    Argumento(Valor("limite", Kind::Int)),
    Argumento(Texto("codigoTipoOperacao")),
    Argumento(Texto("situacao")),
    Argumento(Texto("token")),
};
// codificarUTF8 is declared as text, although its name reads like a flag, so it has to be set as a
// string and not as a boolean.
inline constexpr FieldInfo kBuscarCTesComplementaresAguardandoIntegracao[] = {
    Argumento(Enumeracao("tipoDocumentoRetorno", "TipoDocumentoRetorno", uri::Embarcador_Enumeradores)),
    Argumento(Texto("codificarUTF8")),
    Argumento(Valor("inicio", Kind::Int)),
    Argumento(Valor("limite", Kind::Int)),
};
// Five operations share this single integer: besides this one,
// ConfirmarRecebimentoCancelamentoCTeComplementar, ConfirmarConsultaCTeCancelado,
// BuscarFaturasCTePorProtocolo and ConfirmarIntegracaoCTeFaturado. Four answer with a boolean;
// BuscarFaturasCTePorProtocolo answers with RetornoOfFaturasCTepIzbOyUQ.
inline constexpr FieldInfo kConfirmarIntegracaoCTeComplementar[] = {
    Argumento(Valor("protocoloCTe", Kind::Int)),
};
// The correction's fields and the CT-e they apply to are separate parameters here; EnviarCCe
// instead passes one CCe object and no protocol beside it.
inline constexpr FieldInfo kGerarCCe[] = {
    Argumento(Objeto("camposCCe", "CamposCCe", uri::WebService_CTe)),
    Argumento(Valor("protocoloCTe", Kind::Int)),
};
inline constexpr FieldInfo kEnviarCCe[] = {
    Argumento(Objeto("cce", "CCe", uri::WebService_CTe)),
};
// Asks for one document, so there is no paging pair and the wrapper is RetornoOfCTe..., without
// the PaginacaoOf layer of the searches.
inline constexpr FieldInfo kBuscarCTePorProtocolo[] = {
    Argumento(Valor("protocoloCTe", Kind::Int)),
    Argumento(Enumeracao("tipoDocumentoRetorno", "TipoDocumentoRetorno", uri::Embarcador_Enumeradores)),
};
// Same shape as kConfirmarPagamentoCTe, but the date is called dataPrevisaoPagamento here and
// dataPagamento there, so each needs its own list.
inline constexpr FieldInfo kInformarPrevisaoPagamentoCTe[] = {
    Argumento(Valor("protocoloCTe", Kind::Int)),
    Argumento(Texto("dataPrevisaoPagamento")),
    Argumento(Texto("observacao")),
};
inline constexpr FieldInfo kConfirmarPagamentoCTe[] = {
    Argumento(Valor("protocoloCTe", Kind::Int)),
    Argumento(Texto("dataPagamento")),
    Argumento(Texto("observacao")),
};
// Also used by BuscarCTesFaturadosPendenteDeIntegracao. Both return a page of integers, not of
// documents, so a caller gets no CT-e content from either.
inline constexpr FieldInfo kBuscarProtocoloCTesCanceladosAguardandoConfirmacaoConsulta[] = {
    Argumento(Valor("inicio", Kind::Int)),
    Argumento(Valor("limite", Kind::Int)),
};
// Paging comes before the dates here, the reverse of kBuscarCTesPorPeriodo. Code that fills
// parameters by position cannot be carried over from one to the other.
inline constexpr FieldInfo kBuscarTitulosPorPeriodo[] = {
    Argumento(Valor("inicio", Kind::Int)),
    Argumento(Valor("limite", Kind::Int)),
    Argumento(Texto("dataInicial")),
    Argumento(Texto("dataFinal")),
};
// A text status takes the place that tipoDocumentoRetorno has in kBuscarCTePorProtocolo; the reply
// wrapper is the same for both.
inline constexpr FieldInfo kBuscarCTeCanceladoPorProtocolo[] = {
    Argumento(Valor("protocoloCTe", Kind::Int)),
    Argumento(Texto("statusCTe")),
};
// Exactly the first five entries of kBuscarCTesPorPeriodo, without codigoTipoOperacao and
// situacao. It also returns the same wrapper, so one reader can handle both replies.
inline constexpr FieldInfo kBuscarOutrosDocsPorPeriodo[] = {
    Argumento(Texto("dataInicial")),
    Argumento(Texto("dataFinal")),
    Argumento(Enumeracao("tipoDocumentoRetorno", "TipoDocumentoRetorno", uri::Embarcador_Enumeradores)),
    Argumento(Valor("inicio", Kind::Int)),
    Argumento(Valor("limite", Kind::Int)),
};
// Identifies the title by codigoTitulo, not by protocoloCTe as the payment operations above do.
// The two amounts are Decimal, as is valorCTeSustituicao in kAnularCTe.
inline constexpr FieldInfo kQuitarTituloCTe[] = {
    Argumento(Valor("codigoTitulo", Kind::Int)),
    Argumento(Texto("dataPagamento")),
    Argumento(Texto("observacao")),
    Argumento(Valor("valorAcrescimo", Kind::Decimal)),
    Argumento(Valor("valorDesconto", Kind::Decimal)),
};
// An NF-e access key has 44 digits, far more than an integer kind can hold, so it has to be text.
inline constexpr FieldInfo kBuscarNotaFiscal[] = {
    Argumento(Texto("chaveNFe")),
};
// A list of strings: a single key still goes as a list of one. The reply is correspondingly an
// array.
inline constexpr FieldInfo kVerificarSituacaoCTe[] = {
    Argumento(Textos("chavesCTe")),
};
// The file is passed through Fluxo as the operation's sole parameter, so no name or protocol can
// accompany it. The reply carries a string, where the other Enviar operations of this interface
// return a boolean.
inline constexpr FieldInfo kEnviarArquivoXMLCTe[] = {
    Argumento(Fluxo("arquivo")),
};
// valorCTeSustituicao and observacaoCTeSustituicao are wire names and must keep this spelling. A
// CNPJ can begin with zero, so cnpjTomador is text.
inline constexpr FieldInfo kAnularCTe[] = {
    Argumento(Valor("protocoloCTe", Kind::Int)),
    Argumento(Texto("dataEventoDesacordo")),
    Argumento(Valor("valorCTeSustituicao", Kind::Decimal)),
    Argumento(Texto("cnpjTomador")),
    Argumento(Texto("observacaoCTeAnulacao")),
    Argumento(Texto("observacaoCTeSustituicao")),
};
// Takes whole CTe objects. The element is named Ctes while its item type is CTe, and XML names are
// case-sensitive, so neither may be adjusted to match the other.
inline constexpr FieldInfo kIntegrarDadosCTesAnteriores[] = {
    Argumento(Objeto("protocolo", "Protocolos", uri::WebService_Carga)),
    Argumento(Lista("Ctes", "CTe", uri::Embarcador_CTe)),
};
// The counterpart of kIntegrarDadosCTesAnteriores that sends TokenCte items in place of complete
// documents.
inline constexpr FieldInfo kIntegrarCTesAnteriores[] = {
    Argumento(Objeto("protocolo", "Protocolos", uri::WebService_Carga)),
    Argumento(Lista("TokensXMLCtes", "TokenCte", uri::Embarcador_CTe)),
};
// The integer is called protocoloCarga here but protocoloIntegracaoCarga in kBuscarCTesPorCarga,
// so the argument name must be checked for each operation.
inline constexpr FieldInfo kReemitirCTesRejeitados[] = {
    Argumento(Valor("protocoloCarga", Kind::Int)),
};
inline constexpr FieldInfo kRetornarIntegracaoPagamento[] = {
    Argumento(Objeto("retornoIntegracaoPagamento", "RetornoIntegracaoPagamento", uri::Embarcador_Escrituracao)),
};
// Shared with BuscarDadosAverbacao. BuscarCTePorChave returns RetornoOfCTe_S2VakUsz, which is not
// the RetornoOfCTepIzbOyUQ of BuscarCTePorProtocolo: the stem is equal, but the suffix makes it
// another wrapper.
inline constexpr FieldInfo kBuscarCTePorChave[] = {
    Argumento(Texto("chaveCTe")),
};
// Links the document to its load by three text numbers, where EnviarCTe uses an integer protocol
// with the same CTe type.
inline constexpr FieldInfo kEnviarCTeAnterior[] = {
    Argumento(Objeto("cte", "CTe", uri::Embarcador_CTe)),
    Argumento(Texto("numeroCarga")),
    Argumento(Texto("numeroBooking")),
    Argumento(Texto("numeroOS")),
};
// Repeats the three trailing numbers of kEnviarCTeAnterior after a different object.
inline constexpr FieldInfo kEnviarDadosAverbacao[] = {
    Argumento(Objeto("dadosAverbacao", "DadosAverbacao", uri::Embarcador_CTe)),
    Argumento(Texto("numeroCarga")),
    Argumento(Texto("numeroBooking")),
    Argumento(Texto("numeroOS")),
};
inline constexpr FieldInfo kSalvarDadosDoMercante[] = {
    Argumento(Objeto("dadosDoMercante", "DadosDoMercante", uri::WebService_CTe)),
};
// One letter apart from kIntegrarDadosCTesAnteriores and easily confused with it. This one sends a
// single DadosCTes object from WebService_CTe; the other sends a Protocolos and a list of CTe from
// Embarcador_CTe.
inline constexpr FieldInfo kIntegrarDadosCTeAnteriores[] = {
    Argumento(Objeto("dadosCtes", "DadosCTes", uri::WebService_CTe)),
};
// The element is requestAnulacao and its type RequestAnulacaoGerencial; the first is what a caller
// sets, the second what the registry looks up.
inline constexpr FieldInfo kRealizarAnulacaoGerencial[] = {
    Argumento(Objeto("requestAnulacao", "RequestAnulacaoGerencial", uri::WebService_CTe)),
};
inline constexpr FieldInfo kEnviarCTe[] = {
    Argumento(Objeto("cte", "CTe", uri::Embarcador_CTe)),
    Argumento(Valor("protocoloCarga", Kind::Int)),
};

// A row ties the operation's wire name to its parameter list, the name of the result field (the
// operation's name plus Result) and the reply wrapper. For BuscarFaturaCTes that gives the four
// parameters of kBuscarAverbacaoCTes, the field BuscarFaturaCTesResult and a page of CTeFatura. A
// list named after another operation is deliberate sharing: when one sharer's parameters change,
// give it a list of its own instead of editing the common one.
inline constexpr OperationInfo kOperacoes[] = {
    Operacao("BuscarAverbacaoCTes", kBuscarAverbacaoCTes, "BuscarAverbacaoCTesResult", "RetornoOfPaginacaoOfCTeAverbacaopIzbOyUQ51p1vPsU"),
    Operacao("BuscarCTes", kBuscarAverbacaoCTes, "BuscarCTesResult", "RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU"),
    Operacao("BuscarCTesTk", kBuscarCTesTk, "BuscarCTesTkResult", "RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU"),
    Operacao("BuscarCTesPorCarga", kBuscarCTesPorCarga, "BuscarCTesPorCargaResult", "RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU"),
    Operacao("BuscarCTesPorOcorrencia", kBuscarCTesPorOcorrencia, "BuscarCTesPorOcorrenciaResult", "RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU"),
    Operacao("BuscarCTesPorBoleto", kBuscarCTesPorBoleto, "BuscarCTesPorBoletoResult", "RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU"),
    Operacao("BuscarCTesPorPeriodo", kBuscarCTesPorPeriodo, "BuscarCTesPorPeriodoResult", "RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU"),
    Operacao("BuscarCTesPorPeriodoTk", kBuscarCTesPorPeriodoTk, "BuscarCTesPorPeriodoTkResult", "RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU"),
    Operacao("BuscarCTesComplementaresAguardandoIntegracao", kBuscarCTesComplementaresAguardandoIntegracao, "BuscarCTesComplementaresAguardandoIntegracaoResult", "RetornoOfPaginacaoOfCTeComplementarpIzbOyUQ51p1vPsU"),
    Operacao("ConfirmarIntegracaoCTeComplementar", kConfirmarIntegracaoCTeComplementar, "ConfirmarIntegracaoCTeComplementarResult", "RetornoOfboolean"),
    Operacao("GerarCCe", kGerarCCe, "GerarCCeResult", "RetornoOfboolean"),
    Operacao("EnviarCCe", kEnviarCCe, "EnviarCCeResult", "RetornoOfboolean"),
    Operacao("ConfirmarRecebimentoCancelamentoCTeComplementar", kConfirmarIntegracaoCTeComplementar, "ConfirmarRecebimentoCancelamentoCTeComplementarResult", "RetornoOfboolean"),
    Operacao("BuscarCTePorProtocolo", kBuscarCTePorProtocolo, "BuscarCTePorProtocoloResult", "RetornoOfCTepIzbOyUQ"),
    Operacao("InformarPrevisaoPagamentoCTe", kInformarPrevisaoPagamentoCTe, "InformarPrevisaoPagamentoCTeResult", "RetornoOfboolean"),
    Operacao("ConfirmarPagamentoCTe", kConfirmarPagamentoCTe, "ConfirmarPagamentoCTeResult", "RetornoOfboolean"),
    Operacao("BuscarProtocoloCTesCanceladosAguardandoConfirmacaoConsulta", kBuscarProtocoloCTesCanceladosAguardandoConfirmacaoConsulta, "BuscarProtocoloCTesCanceladosAguardandoConfirmacaoConsultaResult", "RetornoOfPaginacaoOfint51p1vPsU"),
    Operacao("BuscarTitulosPorPeriodo", kBuscarTitulosPorPeriodo, "BuscarTitulosPorPeriodoResult", "RetornoOfPaginacaoOfTitulopIzbOyUQ51p1vPsU"),
    Operacao("BuscarCTeCanceladoPorProtocolo", kBuscarCTeCanceladoPorProtocolo, "BuscarCTeCanceladoPorProtocoloResult", "RetornoOfCTepIzbOyUQ"),
    Operacao("ConfirmarConsultaCTeCancelado", kConfirmarIntegracaoCTeComplementar, "ConfirmarConsultaCTeCanceladoResult", "RetornoOfboolean"),
    Operacao("BuscarOutrosDocsPorPeriodo", kBuscarOutrosDocsPorPeriodo, "BuscarOutrosDocsPorPeriodoResult", "RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU"),
    Operacao("BuscarFaturaCTes", kBuscarAverbacaoCTes, "BuscarFaturaCTesResult", "RetornoOfPaginacaoOfCTeFaturapIzbOyUQ51p1vPsU"),
    Operacao("QuitarTituloCTe", kQuitarTituloCTe, "QuitarTituloCTeResult", "RetornoOfboolean"),
    Operacao("BuscarFaturasCTePorProtocolo", kConfirmarIntegracaoCTeComplementar, "BuscarFaturasCTePorProtocoloResult", "RetornoOfFaturasCTepIzbOyUQ"),
    Operacao("BuscarNotaFiscal", kBuscarNotaFiscal, "BuscarNotaFiscalResult", "RetornoOfDocumentosCTepIzbOyUQ"),
    Operacao("BuscarCTesFaturadosPendenteDeIntegracao", kBuscarProtocoloCTesCanceladosAguardandoConfirmacaoConsulta, "BuscarCTesFaturadosPendenteDeIntegracaoResult", "RetornoOfPaginacaoOfint51p1vPsU"),
    Operacao("ConfirmarIntegracaoCTeFaturado", kConfirmarIntegracaoCTeComplementar, "ConfirmarIntegracaoCTeFaturadoResult", "RetornoOfboolean"),
    Operacao("VerificarSituacaoCTe", kVerificarSituacaoCTe, "VerificarSituacaoCTeResult", "RetornoOfArrayOfSituacaoCTepIzbOyUQ"),
    Operacao("EnviarArquivoXMLCTe", kEnviarArquivoXMLCTe, "EnviarArquivoXMLCTeResult", "RetornoOfstring"),
    Operacao("AnularCTe", kAnularCTe, "AnularCTeResult", "RetornoOfboolean"),
    Operacao("IntegrarDadosCTesAnteriores", kIntegrarDadosCTesAnteriores, "IntegrarDadosCTesAnterioresResult", "RetornoOfboolean"),
    Operacao("IntegrarCTesAnteriores", kIntegrarCTesAnteriores, "IntegrarCTesAnterioresResult", "RetornoOfboolean"),
    Operacao("ReemitirCTesRejeitados", kReemitirCTesRejeitados, "ReemitirCTesRejeitadosResult", "RetornoOfboolean"),
    Operacao("RetornarIntegracaoPagamento", kRetornarIntegracaoPagamento, "RetornarIntegracaoPagamentoResult", "RetornoOfboolean"),
    Operacao("BuscarCTePorChave", kBuscarCTePorChave, "BuscarCTePorChaveResult", "RetornoOfCTe_S2VakUsz"),
    Operacao("EnviarCTeAnterior", kEnviarCTeAnterior, "EnviarCTeAnteriorResult", "RetornoOfboolean"),
    Operacao("EnviarDadosAverbacao", kEnviarDadosAverbacao, "EnviarDadosAverbacaoResult", "RetornoOfboolean"),
    Operacao("BuscarDadosAverbacao", kBuscarCTePorChave, "BuscarDadosAverbacaoResult", "RetornoOfArrayOfDadosAverbacao_S2VakUsz"),
    Operacao("SalvarDadosDoMercante", kSalvarDadosDoMercante, "SalvarDadosDoMercanteResult", "RetornoOfboolean"),
    Operacao("IntegrarDadosCTeAnteriores", kIntegrarDadosCTeAnteriores, "IntegrarDadosCTeAnterioresResult", "RetornoOfboolean"),
    Operacao("RealizarAnulacaoGerencial", kRealizarAnulacaoGerencial, "RealizarAnulacaoGerencialResult", "RetornoOfboolean"),
    Operacao("EnviarCTe", kEnviarCTe, "EnviarCTeResult", "RetornoOfboolean"),
};

} // namespace torka::transport::ICTe
