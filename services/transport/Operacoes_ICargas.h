// The operations of ICargas, the load interface: loads, orders, their documents, cancellations and
// trip events: their parameters in call order and the reply wrapper each returns, as the service
// names them letter for letter. An operation whose parameters are those of an earlier one names
// that one's list.
#pragma once

#include "services/transport/Parametros.h"

namespace torka::transport::ICargas {

using namespace parametros;

// This Carregamento comes from the EncaixeRetira namespace. kGerarCarregamento uses the same type
// name from Embarcador_Carga, so exchanging the URIs would select a different type.
inline constexpr FieldInfo kGerarEncaixeRetira[] = {
    Argumento(Objeto("carregamentoIntegracao", "Carregamento", uri::WebService_Carregamento_EncaixeRetira)),
};
// The spelling Obejto is the wire name of the operation and is repeated in its row and in its
// result field; the three must stay alike.
inline constexpr FieldInfo kAtualizarPLPeObejtoPostalCorreios[] = {
    Argumento(Lista("postagensCorreios", "PostagemCorreios", uri::WebService_Carga)),
};
inline constexpr FieldInfo kRecebimentoBooking[] = {
    Argumento(Objeto("booking", "Booking", uri::WebService_Carga)),
};
// The parameter name and the type name order their words differently: callers set
// cargaIntegracaoPreCalculo, while the lookup uses CargaPreCalculoFrete.
inline constexpr FieldInfo kSolicitarPreCalculoCarga[] = {
    Argumento(Objeto("cargaIntegracaoPreCalculo", "CargaPreCalculoFrete", uri::WebService_Carga)),
};
inline constexpr FieldInfo kInformarRotaCarga[] = {
    Argumento(Objeto("rotaFrete", "CargaRotaFrete", uri::WebService_Carga)),
};
inline constexpr FieldInfo kIntegrarValePedagioCarga[] = {
    Argumento(Objeto("integracaoValePedagio", "ValePedagio", uri::WebService_Carga)),
};
inline constexpr FieldInfo kInformarDadosTransporteCarga[] = {
    Argumento(Objeto("dadosTransporte", "DadosTransporte", uri::WebService_Carga)),
};
inline constexpr FieldInfo kInformarEmbarqueContainer[] = {
    Argumento(Objeto("embarqueContainer", "EmbarqueContainer", uri::WebService_Carga)),
};
// Answers with an integer wrapper, unlike GerarEncaixeRetira, which returns an array of Protocolos
// for its own Carregamento.
inline constexpr FieldInfo kGerarCarregamento[] = {
    Argumento(Objeto("carregamento", "Carregamento", uri::Embarcador_Carga)),
};
inline constexpr FieldInfo kAjustarDatasPedido[] = {
    Argumento(Objeto("ajusteDatasPedido", "AjusteDatasPedido", uri::WebService_Carga)),
};
// Takes RetornoBooking, while kRecebimentoBooking takes Booking. Both types are in
// WebService_Carga and both operations return a boolean.
inline constexpr FieldInfo kCallbackIntegracaoBooking[] = {
    Argumento(Objeto("retornoBooking", "RetornoBooking", uri::WebService_Carga)),
};
// The one list here that draws on WebService_Rest; the type is not to be looked for beside the
// load types in WebService_Carga.
inline constexpr FieldInfo kSalvarDocumentoTransporte[] = {
    Argumento(Objeto("documentoTransporte", "DocumentoTransporte", uri::WebService_Rest)),
};
// Sends CargaIntegracaoCompleta and gets an integer back. AdicionarCarga sends the shorter-named
// CargaIntegracao and gets a Protocolos, so the two replies cannot be read by the same code.
inline constexpr FieldInfo kAdicionarCargaCompleta[] = {
    Argumento(Objeto("cargaIntegracaoCompleta", "CargaIntegracaoCompleta", uri::WebService_Carga)),
};
// The type lives in WebService_CargaCancelamento, a namespace separate from WebService_Carga.
inline constexpr FieldInfo kEnviarCancelamentoCarga[] = {
    Argumento(Objeto("envioCancelamentoCarga", "EnvioCancelamentoCarga", uri::WebService_CargaCancelamento)),
};
inline constexpr FieldInfo kEnviarCargaDocumentos[] = {
    Argumento(Objeto("cargaDocumentos", "CargaDocumentos", uri::WebService_Carga)),
};
// The Protocolos object alone, shared by six operations: ConfirmarFrete, BuscarCarga,
// BuscarSituacaoCarga, RemoverPedido, ConfirmarIntegracaoCarga and ConsultarRateioFreteProdutos.
// They mix reads with changes, so the same arguments sent under the wrong operation name can alter
// data instead of fetching it.
inline constexpr FieldInfo kConfirmarFrete[] = {
    Argumento(Objeto("protocolo", "Protocolos", uri::WebService_Carga)),
};
// protocolo is an integer here but an object in kConfirmarFrete: the same argument name does not
// imply the same kind. percentualSeparacao is an integer as well, so a fraction such as 12.5 has
// no place in it.
inline constexpr FieldInfo kInformarSeparacaoMercadoria[] = {
    Argumento(Valor("protocolo", Kind::Int)),
    Argumento(Valor("percentualSeparacao", Kind::Int)),
    Argumento(Valor("separacaoMercadoriaConfirmada", Kind::Boolean)),
};
inline constexpr FieldInfo kSalvarNavioViagemDirecao[] = {
    Argumento(Objeto("viagem", "Viagem", uri::Embarcador_Carga)),
};
// The quantity comes before the booking it applies to. The booking is identified by its text
// number alone, without the codigoBooking that kAverbarCarga also carries.
inline constexpr FieldInfo kAlterarQuantidadeContainerBooking[] = {
    Argumento(Valor("novaQuantidade", Kind::Int)),
    Argumento(Texto("numeroBooking")),
};
// PodeSerNil lets the flag go out as nil, which is distinct from false. The first version of this
// operation takes no parameters at all, and both return the same array wrapper.
inline constexpr FieldInfo kBuscarCargasPorTransportadorV2[] = {
    Argumento(PodeSerNil(Valor("naoRetornarCargasComplementares", Kind::Boolean))),
};
// Nine operations share this integer, from the confirmations of carregamentos to
// BloquearCargaFilaCarregamento and its opposite, LiberarCargaFilaCarregamento. Two of them,
// ConfirmarIntegracaoCargaTransportador and ConfirmarIntegracaoCancelamentoTransportador, return a
// string; the other seven return a boolean.
inline constexpr FieldInfo kConfirmarIntegracaoCargaTransportador[] = {
    Argumento(Valor("protocolo", Kind::Int)),
};
// ObservacaoEncerramento starts with a capital, unlike the argument before it. Names are matched
// with their case, so it has to be set exactly so.
inline constexpr FieldInfo kEncerrarCarga[] = {
    Argumento(Valor("protocoloIntegracaoCarga", Kind::Int)),
    Argumento(Texto("ObservacaoEncerramento")),
};
// The bare paging pair, used by ten operations, each with a PaginacaoOf wrapper. Adding a filter
// here would add it to all ten; kBuscarCargasPendentesIntegracao shows the alternative, a separate
// list that starts with the same pair.
inline constexpr FieldInfo kBuscaTiposDeOperacao[] = {
    Argumento(Valor("inicio", Kind::Int)),
    Argumento(Valor("limite", Kind::Int)),
};
// Goes from the load's text number to its protocols: the reply wrapper is the one that
// AdicionarCarga and AdicionarPedido return.
inline constexpr FieldInfo kConsultarCargaAtivaPorNumero[] = {
    Argumento(Texto("numeroCarga")),
};
// The CargaIntegracao is called dadosIntegracao here, not cargaIntegracao, and load and order are
// two integers where kAtualizarCarga passes one Protocolos.
inline constexpr FieldInfo kAtualizarPedido[] = {
    Argumento(Objeto("dadosIntegracao", "CargaIntegracao", uri::WebService_Carga)),
    Argumento(Valor("protocoloCarga", Kind::Int)),
    Argumento(Valor("protocoloPedido", Kind::Int)),
};
inline constexpr FieldInfo kAdicionarCarga[] = {
    Argumento(Objeto("cargaIntegracao", "CargaIntegracao", uri::WebService_Carga)),
};
// The argument has the same capitalised name as its type, Agrupador; it is not lowered to fit the
// neighbouring lists.
inline constexpr FieldInfo kAdicionarAgrupamentoDeCargas[] = {
    Argumento(Objeto("Agrupador", "Agrupador", uri::WebService_Carga_Agrupamento)),
};
// Loads are given as a list of integers, whereas VincularCargas takes a list of Protocolos
// objects. The reply is one integer.
inline constexpr FieldInfo kAgruparCargas[] = {
    Argumento(Inteiros("ProtocoloCargas")),
};
// The data comes first and the protocol second. kAdicionarPedido has the same two parameters in
// the opposite order, so neither operation can borrow the other's list.
inline constexpr FieldInfo kAtualizarCarga[] = {
    Argumento(Objeto("cargaIntegracao", "CargaIntegracao", uri::WebService_Carga)),
    Argumento(Objeto("protocolo", "Protocolos", uri::WebService_Carga)),
};
// The protocol leads here, followed by a FreteValor whose argument name, valorFrete, reverses the
// words of the type.
inline constexpr FieldInfo kAtualizarValorFrete[] = {
    Argumento(Objeto("protocolo", "Protocolos", uri::WebService_Carga)),
    Argumento(Objeto("valorFrete", "FreteValor", uri::Embarcador_Frete)),
};
// The stages are a list, so several can be reported in one call for the one protocol given before
// them.
inline constexpr FieldInfo kAtualizarStatusPreCarga[] = {
    Argumento(Objeto("protocolo", "Protocolos", uri::WebService_Carga)),
    Argumento(Lista("etapas", "AtualizacaoStatusEtapa", uri::WebService_GestaoPatio)),
};
// Follows the order of kAtualizarCarga, data before protocol, but the data is a
// CargaAtualizacaoRolagem instead of the full CargaIntegracao.
inline constexpr FieldInfo kAtualizarRolagemCarga[] = {
    Argumento(Objeto("cargaAtualizacaoRolagem", "CargaAtualizacaoRolagem", uri::WebService_Carga)),
    Argumento(Objeto("protocolo", "Protocolos", uri::WebService_Carga)),
};
// Takes plain integers, as AgruparCargas does, but under the name ListaProtocoloCarga in place of
// ProtocoloCargas.
inline constexpr FieldInfo kConfirmarIntegracaoCargasAgrupadas[] = {
    Argumento(Inteiros("ListaProtocoloCarga")),
};
// This Protocolos belongs to Embarcador_Documentos, so kConfirmarFrete cannot serve here even
// though the argument and type names are equal. An object built for BuscarCarga is of the other
// type.
inline constexpr FieldInfo kBuscarDocumentacao[] = {
    Argumento(Objeto("protocolo", "Protocolos", uri::Embarcador_Documentos)),
};
// With inicio 0 and limite 50, a caller asks for the first page and can leave both integration
// codes unset, as the usage example in ClientesTransporte.h does.
// BuscarCargasRedespachoPendenteIntegracao returns the same wrapper but has no such filters and
// therefore uses the bare paging pair.
inline constexpr FieldInfo kBuscarCargasPendentesIntegracao[] = {
    Argumento(Valor("inicio", Kind::Int)),
    Argumento(Valor("limite", Kind::Int)),
    Argumento(Texto("codigoIntegracaoTipoOperacao")),
    Argumento(Texto("codigoIntegracaoFilial")),
};
// Protocol first, then data: the reverse of kAtualizarCarga. The reply is a Protocolos, not the
// boolean that AtualizarCarga gives.
inline constexpr FieldInfo kAdicionarPedido[] = {
    Argumento(Objeto("protocolo", "Protocolos", uri::WebService_Carga)),
    Argumento(Objeto("cargaIntegracao", "CargaIntegracao", uri::WebService_Carga)),
};
// Both parameters have the same type, so swapping them goes unnoticed by the type lookup and
// reverses the transfer. The names alone tell source from destination.
inline constexpr FieldInfo kTransferirPedidoEntreCargas[] = {
    Argumento(Objeto("protocoloOriginal", "Protocolos", uri::WebService_Carga)),
    Argumento(Objeto("protocoloFinal", "Protocolos", uri::WebService_Carga)),
};
// Shared by FecharCarga, ConfirmarRecebimentoCancelamentoCarga, LiberarEmissaoSemNFe and the two
// ConsultarDetalhesCancelamento operations. It is the same kind of value as kBuscarDiarioBordo
// under another name, protocoloIntegracaoCarga instead of protocoloCarga, so those lists stay
// apart.
inline constexpr FieldInfo kFecharCarga[] = {
    Argumento(Valor("protocoloIntegracaoCarga", Kind::Int)),
};
// The first five entries, which identify the load, booking or service order by code or by number,
// recur in the next two lists and should be changed together. numeroOrgemServico is the wire
// spelling. forma is the only enumeration among the ICargas parameters, and its type name ends in
// an upper-case CTE.
inline constexpr FieldInfo kAverbarCarga[] = {
    Argumento(Valor("protocoloIntegracaoCarga", Kind::Int)),
    Argumento(Valor("codigoBooking", Kind::Int)),
    Argumento(Texto("numeroBooking")),
    Argumento(Valor("codigoOrdemServico", Kind::Int)),
    Argumento(Texto("numeroOrgemServico")),
    Argumento(Enumeracao("forma", "FormaAverbacaoCTE", uri::Dominio_Enumeradores)),
    Argumento(Valor("novoValorMercadoria", Kind::Decimal)),
};
// Just the five identifying entries of kAverbarCarga, with nothing after them.
inline constexpr FieldInfo kBloquearCancelamentoCarga[] = {
    Argumento(Valor("protocoloIntegracaoCarga", Kind::Int)),
    Argumento(Valor("codigoBooking", Kind::Int)),
    Argumento(Texto("numeroBooking")),
    Argumento(Valor("codigoOrdemServico", Kind::Int)),
    Argumento(Texto("numeroOrgemServico")),
};
// Adds a CT-e key to the five identifying entries. Sinitro in the operation's name is its wire
// spelling and recurs in the row and the result field.
inline constexpr FieldInfo kInformarSinitroAvariaCarga[] = {
    Argumento(Valor("protocoloIntegracaoCarga", Kind::Int)),
    Argumento(Valor("codigoBooking", Kind::Int)),
    Argumento(Texto("numeroBooking")),
    Argumento(Valor("codigoOrdemServico", Kind::Int)),
    Argumento(Texto("numeroOrgemServico")),
    Argumento(Texto("chaveCTe")),
};
// Also used by SolicitarCancelamentoDosDocumentosDaCarga with an identical reply wrapper. Only the
// operation name then decides whether the load or just its documents are meant, so it deserves
// care at the call site.
inline constexpr FieldInfo kSolicitarCancelamentoDaCarga[] = {
    Argumento(Valor("protocoloIntegracaoCarga", Kind::Int)),
    Argumento(Texto("motivoDoCancelamento")),
    Argumento(Texto("usuarioERPSolicitouCancelamento")),
};
// Returns the same wrapper as the two load cancellations but names the order by
// protocoloIntegracaoPedido and has no field for the requesting user.
inline constexpr FieldInfo kSolicitarCancelamentoDoPedido[] = {
    Argumento(Valor("protocoloIntegracaoPedido", Kind::Int)),
    Argumento(Texto("motivoDoCancelamento")),
};
// One list for two operations with different replies: BuscarCargaPorCodigosIntegracao returns an
// array of CargaIntegracao, BuscarResumoCargaPorCodigosIntegracao a single Carga. Code reading the
// second must not expect a list.
inline constexpr FieldInfo kBuscarCargaPorCodigosIntegracao[] = {
    Argumento(Objeto("codigosIntegracao", "CodigosIntegracao", uri::WebService_Carga)),
};
inline constexpr FieldInfo kBuscarPreCarga[] = {
    Argumento(Valor("protocoloPreCarga", Kind::Int)),
};
// A list of Protocolos objects; kConfirmarFrete has a single one under the singular name
// protocolo.
inline constexpr FieldInfo kVincularCargas[] = {
    Argumento(Lista("protocolos", "Protocolos", uri::WebService_Carga)),
};
// emails is one text and not a list of texts, so several recipients would have to share that
// string. The table says nothing about a separator.
inline constexpr FieldInfo kSolicitarEnvioEmailDocumentosDaCarga[] = {
    Argumento(Valor("protocoloIntegracaoCarga", Kind::Int)),
    Argumento(Texto("emails")),
};
// Used by RemoverOutrosNumerosCarga too. Both take the same two values and return a boolean, so a
// mistaken operation name is not revealed by the arguments or by the reply.
inline constexpr FieldInfo kAlterarNumeroCarga[] = {
    Argumento(Valor("protocoloCarga", Kind::Int)),
    Argumento(Texto("numeroCarga")),
};
// Despite its name, the operation returns a boolean wrapper and not the load or the order.
inline constexpr FieldInfo kConsultarCargaPedido[] = {
    Argumento(Valor("protocoloPedido", Kind::Int)),
};
// Identifies the trip by the load's protocol, while kIniciarViagem identifies it by a CT-e key.
// The moment is passed as text in both.
inline constexpr FieldInfo kInformarInicioViagemCarga[] = {
    Argumento(Valor("protocoloCarga", Kind::Int)),
    Argumento(Texto("dataHora")),
};
// Seven operations share this integer and their replies vary widely: a string for
// BuscarDiarioBordo, BuscarReciboValePedagio and BuscarDocumentoCIOT, an array of strings for
// BuscarListaReciboValePedagio, objects for BuscarAgrupamentoCarga and
// BuscarCargaPorTransportador. BuscarDetalhesValePedagio returns a page although the list has no
// inicio or limite, so the caller cannot choose which page.
inline constexpr FieldInfo kBuscarDiarioBordo[] = {
    Argumento(Valor("protocoloCarga", Kind::Int)),
};
// A single AlteracaoPedido from WebService_Pedido, unlike AtualizarPedido, which sends a
// CargaIntegracao with two protocols.
inline constexpr FieldInfo kAlterarPedido[] = {
    Argumento(Objeto("alteracaoPedido", "AlteracaoPedido", uri::WebService_Pedido)),
};
// The vehicle model precedes the protocol, as in kAtualizarCarga. ModeloVeicular is taken from
// Embarcador_Carga and the protocol from WebService_Carga, so two namespaces meet in one request.
inline constexpr FieldInfo kAtualizarModeloVeicularCarga[] = {
    Argumento(Objeto("modeloVeicular", "ModeloVeicular", uri::Embarcador_Carga)),
    Argumento(Objeto("protocolo", "Protocolos", uri::WebService_Carga)),
};
// Both limits are plain decimals here, without the nil option that the update below allows.
// Decimals also admit negative and fractional temperatures such as -18.5.
inline constexpr FieldInfo kCriarFaixaTemperatura[] = {
    Argumento(Texto("codigoIntegracao")),
    Argumento(Texto("descricao")),
    Argumento(Valor("faixaInicial", Kind::Decimal)),
    Argumento(Valor("faixaFinal", Kind::Decimal)),
};
// The same four names as for creation, but the limits may be nil. A nil limit is different from 0,
// which is itself a valid temperature, so an unset limit should not be filled with zero. Because
// of that difference the two lists cannot be merged.
inline constexpr FieldInfo kAtualizarFaixaTemperatura[] = {
    Argumento(Texto("codigoIntegracao")),
    Argumento(Texto("descricao")),
    Argumento(PodeSerNil(Valor("faixaInicial", Kind::Decimal))),
    Argumento(PodeSerNil(Valor("faixaFinal", Kind::Decimal))),
};
// Has a start but neither an end nor paging, and the reply is an array, not a page: the caller
// cannot bound the size of the answer beyond choosing a later start.
inline constexpr FieldInfo kBuscarEDINotfisCargas[] = {
    Argumento(Texto("dataHoraInicio")),
};
// Takes a list of order protocols, so one call can confirm several of the changes that
// ConsultarAlteracoesPedidosFinalizadas delivers by page.
inline constexpr FieldInfo kConfirmarConsultaAlteracoesPedidosFinalizadas[] = {
    Argumento(Inteiros("protocolosIntegracaoPedido")),
};
// Pedido is looked up in WebService_Carga. The name exists in several namespaces, so the URI is
// what selects the right type.
inline constexpr FieldInfo kDisponibilizarCargaPedidosDestinadoParaSeparacao[] = {
    Argumento(Lista("pedidos", "Pedido", uri::WebService_Carga)),
};
// Produto comes from Embarcador_Pedido, although a namespace Embarcador_Produtos exists as well.
inline constexpr FieldInfo kSalvarProduto[] = {
    Argumento(Objeto("produto", "Produto", uri::Embarcador_Pedido)),
};
// The trip is found by a CT-e key, which is text because it is too long for an integer.
// kFinalizarViagem and kAtualizarPrevisaoEntrega begin with the same key but name their date
// differently, so each has its own list.
inline constexpr FieldInfo kIniciarViagem[] = {
    Argumento(Texto("chaveCTe")),
    Argumento(Texto("dataInicioViagem")),
    Argumento(Texto("nomeEmpurrador")),
};
inline constexpr FieldInfo kFinalizarViagem[] = {
    Argumento(Texto("chaveCTe")),
    Argumento(Texto("dataFinalViagem")),
};
inline constexpr FieldInfo kAtualizarPrevisaoEntrega[] = {
    Argumento(Texto("chaveCTe")),
    Argumento(Texto("dataPrevisaoEntrega")),
};

// Each row gives the wire name, the parameter list, the result field and the reply wrapper. Four
// rows pass {} because their operations take no parameters, for example
// BuscarCargasPorTransportador. Elsewhere the list may bear another operation's name:
// ConsultarDetalhesCancelamentoDaCarga sends kFecharCarga, that is, one protocoloIntegracaoCarga,
// and does not thereby close anything. Before editing a list, search this table for every row that
// names it.
inline constexpr OperationInfo kOperacoes[] = {
    Operacao("GerarEncaixeRetira", kGerarEncaixeRetira, "GerarEncaixeRetiraResult", "RetornoOfArrayOfProtocolosVQbIXuKl"),
    Operacao("AtualizarPLPeObejtoPostalCorreios", kAtualizarPLPeObejtoPostalCorreios, "AtualizarPLPeObejtoPostalCorreiosResult", "RetornoOfboolean"),
    Operacao("RecebimentoBooking", kRecebimentoBooking, "RecebimentoBookingResult", "RetornoOfboolean"),
    Operacao("SolicitarPreCalculoCarga", kSolicitarPreCalculoCarga, "SolicitarPreCalculoCargaResult", "RetornoOfboolean"),
    Operacao("InformarRotaCarga", kInformarRotaCarga, "InformarRotaCargaResult", "RetornoOfboolean"),
    Operacao("IntegrarValePedagioCarga", kIntegrarValePedagioCarga, "IntegrarValePedagioCargaResult", "RetornoOfboolean"),
    Operacao("InformarDadosTransporteCarga", kInformarDadosTransporteCarga, "InformarDadosTransporteCargaResult", "RetornoOfboolean"),
    Operacao("InformarEmbarqueContainer", kInformarEmbarqueContainer, "InformarEmbarqueContainerResult", "RetornoOfboolean"),
    Operacao("GerarCarregamento", kGerarCarregamento, "GerarCarregamentoResult", "RetornoOfint"),
    Operacao("AjustarDatasPedido", kAjustarDatasPedido, "AjustarDatasPedidoResult", "RetornoOfboolean"),
    Operacao("CallbackIntegracaoBooking", kCallbackIntegracaoBooking, "CallbackIntegracaoBookingResult", "RetornoOfboolean"),
    Operacao("SalvarDocumentoTransporte", kSalvarDocumentoTransporte, "SalvarDocumentoTransporteResult", "RetornoOfint"),
    Operacao("AdicionarCargaCompleta", kAdicionarCargaCompleta, "AdicionarCargaCompletaResult", "RetornoOfint"),
    Operacao("EnviarCancelamentoCarga", kEnviarCancelamentoCarga, "EnviarCancelamentoCargaResult", "RetornoOfboolean"),
    Operacao("EnviarCargaDocumentos", kEnviarCargaDocumentos, "EnviarCargaDocumentosResult", "RetornoOfboolean"),
    Operacao("ConfirmarFrete", kConfirmarFrete, "ConfirmarFreteResult", "RetornoOfboolean"),
    Operacao("InformarSeparacaoMercadoria", kInformarSeparacaoMercadoria, "InformarSeparacaoMercadoriaResult", "RetornoOfboolean"),
    Operacao("SalvarNavioViagemDirecao", kSalvarNavioViagemDirecao, "SalvarNavioViagemDirecaoResult", "RetornoOfboolean"),
    Operacao("AlterarQuantidadeContainerBooking", kAlterarQuantidadeContainerBooking, "AlterarQuantidadeContainerBookingResult", "RetornoOfboolean"),
    Operacao("BuscarCargasPorTransportador", {}, "BuscarCargasPorTransportadorResult", "RetornoOfArrayOfCargaVQbIXuKl"),
    Operacao("BuscarCargasPorTransportadorV2", kBuscarCargasPorTransportadorV2, "BuscarCargasPorTransportadorV2Result", "RetornoOfArrayOfCargaVQbIXuKl"),
    Operacao("ConfirmarIntegracaoCargaTransportador", kConfirmarIntegracaoCargaTransportador, "ConfirmarIntegracaoCargaTransportadorResult", "RetornoOfstring"),
    Operacao("EncerrarCarga", kEncerrarCarga, "EncerrarCargaResult", "RetornoOfboolean"),
    Operacao("BuscaTiposDeOperacao", kBuscaTiposDeOperacao, "BuscaTiposDeOperacaoResult", "RetornoOfPaginacaoOfTipoOperacaoYCIsJlsP51p1vPsU"),
    Operacao("BuscarModelosVeiculares", kBuscaTiposDeOperacao, "BuscarModelosVeicularesResult", "RetornoOfPaginacaoOfModeloVeicularYCIsJlsP51p1vPsU"),
    Operacao("BuscarTiposDeCargaEmbarcador", kBuscaTiposDeOperacao, "BuscarTiposDeCargaEmbarcadorResult", "RetornoOfPaginacaoOfTipoCargaEmbarcadorYCIsJlsP51p1vPsU"),
    Operacao("ConsultarCargaAtivaPorNumero", kConsultarCargaAtivaPorNumero, "ConsultarCargaAtivaPorNumeroResult", "RetornoOfProtocolosVQbIXuKl"),
    Operacao("AtualizarPedido", kAtualizarPedido, "AtualizarPedidoResult", "RetornoOfboolean"),
    Operacao("AdicionarCarga", kAdicionarCarga, "AdicionarCargaResult", "RetornoOfProtocolosVQbIXuKl"),
    Operacao("AdicionarAgrupamentoDeCargas", kAdicionarAgrupamentoDeCargas, "AdicionarAgrupamentoDeCargasResult", "RetornoOfint"),
    Operacao("AgruparCargas", kAgruparCargas, "AgruparCargasResult", "RetornoOfint"),
    Operacao("AtualizarCarga", kAtualizarCarga, "AtualizarCargaResult", "RetornoOfboolean"),
    Operacao("AtualizarValorFrete", kAtualizarValorFrete, "AtualizarValorFreteResult", "RetornoOfboolean"),
    Operacao("AtualizarStatusPreCarga", kAtualizarStatusPreCarga, "AtualizarStatusPreCargaResult", "RetornoOfboolean"),
    Operacao("AtualizarRolagemCarga", kAtualizarRolagemCarga, "AtualizarRolagemCargaResult", "RetornoOfboolean"),
    Operacao("BuscarCarga", kConfirmarFrete, "BuscarCargaResult", "RetornoOfArrayOfCargaIntegracaoVQbIXuKl"),
    Operacao("BuscarCargasAgrupadasAguardandoIntegracao", {}, "BuscarCargasAgrupadasAguardandoIntegracaoResult", "RetornoOfArrayOfCargaAgrupadaAguardandoIntegracaoVQbIXuKl"),
    Operacao("ConfirmarIntegracaoCargasAgrupadas", kConfirmarIntegracaoCargasAgrupadas, "ConfirmarIntegracaoCargasAgrupadasResult", "RetornoOfboolean"),
    Operacao("BuscarSituacaoCarga", kConfirmarFrete, "BuscarSituacaoCargaResult", "RetornoOfArrayOfCargaSituacaoVQbIXuKl"),
    Operacao("BuscarDocumentacao", kBuscarDocumentacao, "BuscarDocumentacaoResult", "RetornoOfArrayOfDocumentacaooGuvdyq5"),
    Operacao("BuscarDocumentacoesPendentesIntegracao", kBuscaTiposDeOperacao, "BuscarDocumentacoesPendentesIntegracaoResult", "RetornoOfPaginacaoOfProtocolosoGuvdyq551p1vPsU"),
    Operacao("BuscarCargasPendentesIntegracao", kBuscarCargasPendentesIntegracao, "BuscarCargasPendentesIntegracaoResult", "RetornoOfPaginacaoOfProtocolosVQbIXuKl51p1vPsU"),
    Operacao("BuscarCargasRedespachoPendenteIntegracao", kBuscaTiposDeOperacao, "BuscarCargasRedespachoPendenteIntegracaoResult", "RetornoOfPaginacaoOfProtocolosVQbIXuKl51p1vPsU"),
    Operacao("AdicionarPedido", kAdicionarPedido, "AdicionarPedidoResult", "RetornoOfProtocolosVQbIXuKl"),
    Operacao("TransferirPedidoEntreCargas", kTransferirPedidoEntreCargas, "TransferirPedidoEntreCargasResult", "RetornoOfboolean"),
    Operacao("RemoverPedido", kConfirmarFrete, "RemoverPedidoResult", "RetornoOfboolean"),
    Operacao("ConfirmarIntegracaoCarga", kConfirmarFrete, "ConfirmarIntegracaoCargaResult", "RetornoOfboolean"),
    Operacao("FecharCarga", kFecharCarga, "FecharCargaResult", "RetornoOfboolean"),
    Operacao("AverbarCarga", kAverbarCarga, "AverbarCargaResult", "RetornoOfboolean"),
    Operacao("BloquearCancelamentoCarga", kBloquearCancelamentoCarga, "BloquearCancelamentoCargaResult", "RetornoOfboolean"),
    Operacao("InformarSinitroAvariaCarga", kInformarSinitroAvariaCarga, "InformarSinitroAvariaCargaResult", "RetornoOfboolean"),
    Operacao("BuscarCargasAguardandoConfirmacaoCancelamento", kBuscaTiposDeOperacao, "BuscarCargasAguardandoConfirmacaoCancelamentoResult", "RetornoOfPaginacaoOfint51p1vPsU"),
    Operacao("ConfirmarRecebimentoCancelamentoCarga", kFecharCarga, "ConfirmarRecebimentoCancelamentoCargaResult", "RetornoOfboolean"),
    Operacao("SolicitarCancelamentoDaCarga", kSolicitarCancelamentoDaCarga, "SolicitarCancelamentoDaCargaResult", "RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX"),
    Operacao("SolicitarCancelamentoDosDocumentosDaCarga", kSolicitarCancelamentoDaCarga, "SolicitarCancelamentoDosDocumentosDaCargaResult", "RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX"),
    Operacao("SolicitarCancelamentoDoPedido", kSolicitarCancelamentoDoPedido, "SolicitarCancelamentoDoPedidoResult", "RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX"),
    Operacao("ConsultarDetalhesCancelamentoDaCarga", kFecharCarga, "ConsultarDetalhesCancelamentoDaCargaResult", "RetornoOfCargaCancelamentoVQbIXuKl"),
    Operacao("ConsultarDetalhesCancelamentoDocumentosDaCarga", kFecharCarga, "ConsultarDetalhesCancelamentoDocumentosDaCargaResult", "RetornoOfCargaCancelamentoVQbIXuKl"),
    Operacao("ConsultarRateioFreteProdutos", kConfirmarFrete, "ConsultarRateioFreteProdutosResult", "RetornoOfArrayOfRateioFreteProdutoknUzgH84"),
    Operacao("BuscarCargaPorCodigosIntegracao", kBuscarCargaPorCodigosIntegracao, "BuscarCargaPorCodigosIntegracaoResult", "RetornoOfArrayOfCargaIntegracaoVQbIXuKl"),
    Operacao("BuscarResumoCargaPorCodigosIntegracao", kBuscarCargaPorCodigosIntegracao, "BuscarResumoCargaPorCodigosIntegracaoResult", "RetornoOfCargapqvO6z3K"),
    Operacao("BuscarCarregamentoEmMontagemPendenteIntegracao", kBuscaTiposDeOperacao, "BuscarCarregamentoEmMontagemPendenteIntegracaoResult", "RetornoOfPaginacaoOfCarregamentoYCIsJlsP51p1vPsU"),
    Operacao("BuscarCarregamentosPendentesIntegracao", kBuscaTiposDeOperacao, "BuscarCarregamentosPendentesIntegracaoResult", "RetornoOfPaginacaoOfCarregamentoYCIsJlsP51p1vPsU"),
    Operacao("BuscarPreCarga", kBuscarPreCarga, "BuscarPreCargaResult", "RetornoOfCarregamentoPreCargaYCIsJlsP"),
    Operacao("ConfirmarIntegracaoCarregamento", kConfirmarIntegracaoCargaTransportador, "ConfirmarIntegracaoCarregamentoResult", "RetornoOfboolean"),
    Operacao("ConfirmarIntegracaoCarregamentoEmMontagem", kConfirmarIntegracaoCargaTransportador, "ConfirmarIntegracaoCarregamentoEmMontagemResult", "RetornoOfboolean"),
    Operacao("VincularCargas", kVincularCargas, "VincularCargasResult", "RetornoOfboolean"),
    Operacao("BloquearCargaFilaCarregamento", kConfirmarIntegracaoCargaTransportador, "BloquearCargaFilaCarregamentoResult", "RetornoOfboolean"),
    Operacao("LiberarCargaFilaCarregamento", kConfirmarIntegracaoCargaTransportador, "LiberarCargaFilaCarregamentoResult", "RetornoOfboolean"),
    Operacao("LiberarEmissaoSemNFe", kFecharCarga, "LiberarEmissaoSemNFeResult", "RetornoOfboolean"),
    Operacao("SolicitarEnvioEmailDocumentosDaCarga", kSolicitarEnvioEmailDocumentosDaCarga, "SolicitarEnvioEmailDocumentosDaCargaResult", "RetornoOfboolean"),
    Operacao("ConfirmarImpressaoCarga", kConfirmarIntegracaoCargaTransportador, "ConfirmarImpressaoCargaResult", "RetornoOfboolean"),
    Operacao("ConfirmarIntegracaoCargaComCanhotosDigitalizados", kConfirmarIntegracaoCargaTransportador, "ConfirmarIntegracaoCargaComCanhotosDigitalizadosResult", "RetornoOfboolean"),
    Operacao("AlterarNumeroCarga", kAlterarNumeroCarga, "AlterarNumeroCargaResult", "RetornoOfboolean"),
    Operacao("RemoverOutrosNumerosCarga", kAlterarNumeroCarga, "RemoverOutrosNumerosCargaResult", "RetornoOfboolean"),
    Operacao("ConsultarCargaPedido", kConsultarCargaPedido, "ConsultarCargaPedidoResult", "RetornoOfboolean"),
    Operacao("InformarInicioViagemCarga", kInformarInicioViagemCarga, "InformarInicioViagemCargaResult", "RetornoOfboolean"),
    Operacao("BuscarCargasCanceladasPorTransportador", {}, "BuscarCargasCanceladasPorTransportadorResult", "RetornoOfArrayOfCargaCancelamentog6I2ue_Sm"),
    Operacao("ConfirmarIntegracaoCancelamentoTransportador", kConfirmarIntegracaoCargaTransportador, "ConfirmarIntegracaoCancelamentoTransportadorResult", "RetornoOfstring"),
    Operacao("BuscarDiarioBordo", kBuscarDiarioBordo, "BuscarDiarioBordoResult", "RetornoOfstring"),
    Operacao("AlterarPedido", kAlterarPedido, "AlterarPedidoResult", "RetornoOfboolean"),
    Operacao("AtualizarModeloVeicularCarga", kAtualizarModeloVeicularCarga, "AtualizarModeloVeicularCargaResult", "RetornoOfboolean"),
    Operacao("BuscarReciboValePedagio", kBuscarDiarioBordo, "BuscarReciboValePedagioResult", "RetornoOfstring"),
    Operacao("BuscarListaReciboValePedagio", kBuscarDiarioBordo, "BuscarListaReciboValePedagioResult", "RetornoOfArrayOfstringuHEDJ7Dj"),
    Operacao("BuscarDocumentoCIOT", kBuscarDiarioBordo, "BuscarDocumentoCIOTResult", "RetornoOfstring"),
    Operacao("ConsultarAlteracoesPedidosFinalizadas", kBuscaTiposDeOperacao, "ConsultarAlteracoesPedidosFinalizadasResult", "RetornoOfPaginacaoOfRetornoAlteracaoPedidoR2jBdO9H51p1vPsU"),
    Operacao("BuscarCargasComCanhotosDigitalizados", kBuscaTiposDeOperacao, "BuscarCargasComCanhotosDigitalizadosResult", "RetornoOfPaginacaoOfint51p1vPsU"),
    Operacao("CriarFaixaTemperatura", kCriarFaixaTemperatura, "CriarFaixaTemperaturaResult", "RetornoOfboolean"),
    Operacao("AtualizarFaixaTemperatura", kAtualizarFaixaTemperatura, "AtualizarFaixaTemperaturaResult", "RetornoOfboolean"),
    Operacao("BuscarEDINotfisCargas", kBuscarEDINotfisCargas, "BuscarEDINotfisCargasResult", "RetornoOfArrayOfEDINotfisYCIsJlsP"),
    Operacao("BuscarAgrupamentoCarga", kBuscarDiarioBordo, "BuscarAgrupamentoCargaResult", "RetornoOfAgrupamentoCargaYCIsJlsP"),
    Operacao("ConfirmarConsultaAlteracoesPedidosFinalizadas", kConfirmarConsultaAlteracoesPedidosFinalizadas, "ConfirmarConsultaAlteracoesPedidosFinalizadasResult", "RetornoOfboolean"),
    Operacao("BuscarCargaPedidoDestinado", {}, "BuscarCargaPedidoDestinadoResult", "RetornoOfArrayOfCargaVQbIXuKl"),
    Operacao("BuscarDetalhesValePedagio", kBuscarDiarioBordo, "BuscarDetalhesValePedagioResult", "RetornoOfPaginacaoOfValePedagioVQbIXuKl51p1vPsU"),
    Operacao("ConfirmarIntegracaoCargaPedidoDestinado", kConfirmarIntegracaoCargaTransportador, "ConfirmarIntegracaoCargaPedidoDestinadoResult", "RetornoOfboolean"),
    Operacao("DisponibilizarCargaPedidosDestinadoParaSeparacao", kDisponibilizarCargaPedidosDestinadoParaSeparacao, "DisponibilizarCargaPedidosDestinadoParaSeparacaoResult", "RetornoOfboolean"),
    Operacao("BuscarCargaPorTransportador", kBuscarDiarioBordo, "BuscarCargaPorTransportadorResult", "RetornoOfCargaVQbIXuKl"),
    Operacao("SalvarProduto", kSalvarProduto, "SalvarProdutoResult", "RetornoOfboolean"),
    Operacao("IniciarViagem", kIniciarViagem, "IniciarViagemResult", "RetornoOfboolean"),
    Operacao("FinalizarViagem", kFinalizarViagem, "FinalizarViagemResult", "RetornoOfboolean"),
    Operacao("AtualizarPrevisaoEntrega", kAtualizarPrevisaoEntrega, "AtualizarPrevisaoEntregaResult", "RetornoOfboolean"),
};

} // namespace torka::transport::ICargas
