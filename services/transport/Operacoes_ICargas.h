// The operations of ICargas, the load interface: loads, orders, their documents, cancellations and trip events: their parameters in call order and the
// reply wrapper each returns, as the service names them letter for letter.
#pragma once

#include "services/transport/Parametros.h"

namespace torka::transport::ICargas {

using namespace parametros;

inline constexpr FieldInfo kGerarEncaixeRetira[] = {
    Argumento(Objeto("carregamentoIntegracao", "Carregamento", uri::WebService_Carregamento_EncaixeRetira)),
};
inline constexpr FieldInfo kAtualizarPLPeObejtoPostalCorreios[] = {
    Argumento(Lista("postagensCorreios", "PostagemCorreios", uri::WebService_Carga)),
};
inline constexpr FieldInfo kRecebimentoBooking[] = {
    Argumento(Objeto("booking", "Booking", uri::WebService_Carga)),
};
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
inline constexpr FieldInfo kGerarCarregamento[] = {
    Argumento(Objeto("carregamento", "Carregamento", uri::Embarcador_Carga)),
};
inline constexpr FieldInfo kAjustarDatasPedido[] = {
    Argumento(Objeto("ajusteDatasPedido", "AjusteDatasPedido", uri::WebService_Carga)),
};
inline constexpr FieldInfo kCallbackIntegracaoBooking[] = {
    Argumento(Objeto("retornoBooking", "RetornoBooking", uri::WebService_Carga)),
};
inline constexpr FieldInfo kSalvarDocumentoTransporte[] = {
    Argumento(Objeto("documentoTransporte", "DocumentoTransporte", uri::WebService_Rest)),
};
inline constexpr FieldInfo kAdicionarCargaCompleta[] = {
    Argumento(Objeto("cargaIntegracaoCompleta", "CargaIntegracaoCompleta", uri::WebService_Carga)),
};
inline constexpr FieldInfo kEnviarCancelamentoCarga[] = {
    Argumento(Objeto("envioCancelamentoCarga", "EnvioCancelamentoCarga", uri::WebService_CargaCancelamento)),
};
inline constexpr FieldInfo kEnviarCargaDocumentos[] = {
    Argumento(Objeto("cargaDocumentos", "CargaDocumentos", uri::WebService_Carga)),
};
inline constexpr FieldInfo kConfirmarFrete[] = {
    Argumento(Objeto("protocolo", "Protocolos", uri::WebService_Carga)),
};
inline constexpr FieldInfo kInformarSeparacaoMercadoria[] = {
    Argumento(Valor("protocolo", Kind::Int)),
    Argumento(Valor("percentualSeparacao", Kind::Int)),
    Argumento(Valor("separacaoMercadoriaConfirmada", Kind::Boolean)),
};
inline constexpr FieldInfo kSalvarNavioViagemDirecao[] = {
    Argumento(Objeto("viagem", "Viagem", uri::Embarcador_Carga)),
};
inline constexpr FieldInfo kAlterarQuantidadeContainerBooking[] = {
    Argumento(Valor("novaQuantidade", Kind::Int)),
    Argumento(Texto("numeroBooking")),
};
inline constexpr FieldInfo kBuscarCargasPorTransportadorV2[] = {
    Argumento(PodeSerNil(Valor("naoRetornarCargasComplementares", Kind::Boolean))),
};
inline constexpr FieldInfo kConfirmarIntegracaoCargaTransportador[] = {
    Argumento(Valor("protocolo", Kind::Int)),
};
inline constexpr FieldInfo kEncerrarCarga[] = {
    Argumento(Valor("protocoloIntegracaoCarga", Kind::Int)),
    Argumento(Texto("ObservacaoEncerramento")),
};
inline constexpr FieldInfo kBuscaTiposDeOperacao[] = {
    Argumento(Valor("inicio", Kind::Int)),
    Argumento(Valor("limite", Kind::Int)),
};
inline constexpr FieldInfo kBuscarModelosVeiculares[] = {
    Argumento(Valor("inicio", Kind::Int)),
    Argumento(Valor("limite", Kind::Int)),
};
inline constexpr FieldInfo kBuscarTiposDeCargaEmbarcador[] = {
    Argumento(Valor("inicio", Kind::Int)),
    Argumento(Valor("limite", Kind::Int)),
};
inline constexpr FieldInfo kConsultarCargaAtivaPorNumero[] = {
    Argumento(Texto("numeroCarga")),
};
inline constexpr FieldInfo kAtualizarPedido[] = {
    Argumento(Objeto("dadosIntegracao", "CargaIntegracao", uri::WebService_Carga)),
    Argumento(Valor("protocoloCarga", Kind::Int)),
    Argumento(Valor("protocoloPedido", Kind::Int)),
};
inline constexpr FieldInfo kAdicionarCarga[] = {
    Argumento(Objeto("cargaIntegracao", "CargaIntegracao", uri::WebService_Carga)),
};
inline constexpr FieldInfo kAdicionarAgrupamentoDeCargas[] = {
    Argumento(Objeto("Agrupador", "Agrupador", uri::WebService_Carga_Agrupamento)),
};
inline constexpr FieldInfo kAgruparCargas[] = {
    Argumento(Inteiros("ProtocoloCargas")),
};
inline constexpr FieldInfo kAtualizarCarga[] = {
    Argumento(Objeto("cargaIntegracao", "CargaIntegracao", uri::WebService_Carga)),
    Argumento(Objeto("protocolo", "Protocolos", uri::WebService_Carga)),
};
inline constexpr FieldInfo kAtualizarValorFrete[] = {
    Argumento(Objeto("protocolo", "Protocolos", uri::WebService_Carga)),
    Argumento(Objeto("valorFrete", "FreteValor", uri::Embarcador_Frete)),
};
inline constexpr FieldInfo kAtualizarStatusPreCarga[] = {
    Argumento(Objeto("protocolo", "Protocolos", uri::WebService_Carga)),
    Argumento(Lista("etapas", "AtualizacaoStatusEtapa", uri::WebService_GestaoPatio)),
};
inline constexpr FieldInfo kAtualizarRolagemCarga[] = {
    Argumento(Objeto("cargaAtualizacaoRolagem", "CargaAtualizacaoRolagem", uri::WebService_Carga)),
    Argumento(Objeto("protocolo", "Protocolos", uri::WebService_Carga)),
};
inline constexpr FieldInfo kBuscarCarga[] = {
    Argumento(Objeto("protocolo", "Protocolos", uri::WebService_Carga)),
};
inline constexpr FieldInfo kConfirmarIntegracaoCargasAgrupadas[] = {
    Argumento(Inteiros("ListaProtocoloCarga")),
};
inline constexpr FieldInfo kBuscarSituacaoCarga[] = {
    Argumento(Objeto("protocolo", "Protocolos", uri::WebService_Carga)),
};
inline constexpr FieldInfo kBuscarDocumentacao[] = {
    Argumento(Objeto("protocolo", "Protocolos", uri::Embarcador_Documentos)),
};
inline constexpr FieldInfo kBuscarDocumentacoesPendentesIntegracao[] = {
    Argumento(Valor("inicio", Kind::Int)),
    Argumento(Valor("limite", Kind::Int)),
};
inline constexpr FieldInfo kBuscarCargasPendentesIntegracao[] = {
    Argumento(Valor("inicio", Kind::Int)),
    Argumento(Valor("limite", Kind::Int)),
    Argumento(Texto("codigoIntegracaoTipoOperacao")),
    Argumento(Texto("codigoIntegracaoFilial")),
};
inline constexpr FieldInfo kBuscarCargasRedespachoPendenteIntegracao[] = {
    Argumento(Valor("inicio", Kind::Int)),
    Argumento(Valor("limite", Kind::Int)),
};
inline constexpr FieldInfo kAdicionarPedido[] = {
    Argumento(Objeto("protocolo", "Protocolos", uri::WebService_Carga)),
    Argumento(Objeto("cargaIntegracao", "CargaIntegracao", uri::WebService_Carga)),
};
inline constexpr FieldInfo kTransferirPedidoEntreCargas[] = {
    Argumento(Objeto("protocoloOriginal", "Protocolos", uri::WebService_Carga)),
    Argumento(Objeto("protocoloFinal", "Protocolos", uri::WebService_Carga)),
};
inline constexpr FieldInfo kRemoverPedido[] = {
    Argumento(Objeto("protocolo", "Protocolos", uri::WebService_Carga)),
};
inline constexpr FieldInfo kConfirmarIntegracaoCarga[] = {
    Argumento(Objeto("protocolo", "Protocolos", uri::WebService_Carga)),
};
inline constexpr FieldInfo kFecharCarga[] = {
    Argumento(Valor("protocoloIntegracaoCarga", Kind::Int)),
};
inline constexpr FieldInfo kAverbarCarga[] = {
    Argumento(Valor("protocoloIntegracaoCarga", Kind::Int)),
    Argumento(Valor("codigoBooking", Kind::Int)),
    Argumento(Texto("numeroBooking")),
    Argumento(Valor("codigoOrdemServico", Kind::Int)),
    Argumento(Texto("numeroOrgemServico")),
    Argumento(Enumeracao("forma", "FormaAverbacaoCTE", uri::Dominio_Enumeradores)),
    Argumento(Valor("novoValorMercadoria", Kind::Decimal)),
};
inline constexpr FieldInfo kBloquearCancelamentoCarga[] = {
    Argumento(Valor("protocoloIntegracaoCarga", Kind::Int)),
    Argumento(Valor("codigoBooking", Kind::Int)),
    Argumento(Texto("numeroBooking")),
    Argumento(Valor("codigoOrdemServico", Kind::Int)),
    Argumento(Texto("numeroOrgemServico")),
};
inline constexpr FieldInfo kInformarSinitroAvariaCarga[] = {
    Argumento(Valor("protocoloIntegracaoCarga", Kind::Int)),
    Argumento(Valor("codigoBooking", Kind::Int)),
    Argumento(Texto("numeroBooking")),
    Argumento(Valor("codigoOrdemServico", Kind::Int)),
    Argumento(Texto("numeroOrgemServico")),
    Argumento(Texto("chaveCTe")),
};
inline constexpr FieldInfo kBuscarCargasAguardandoConfirmacaoCancelamento[] = {
    Argumento(Valor("inicio", Kind::Int)),
    Argumento(Valor("limite", Kind::Int)),
};
inline constexpr FieldInfo kConfirmarRecebimentoCancelamentoCarga[] = {
    Argumento(Valor("protocoloIntegracaoCarga", Kind::Int)),
};
inline constexpr FieldInfo kSolicitarCancelamentoDaCarga[] = {
    Argumento(Valor("protocoloIntegracaoCarga", Kind::Int)),
    Argumento(Texto("motivoDoCancelamento")),
    Argumento(Texto("usuarioERPSolicitouCancelamento")),
};
inline constexpr FieldInfo kSolicitarCancelamentoDosDocumentosDaCarga[] = {
    Argumento(Valor("protocoloIntegracaoCarga", Kind::Int)),
    Argumento(Texto("motivoDoCancelamento")),
    Argumento(Texto("usuarioERPSolicitouCancelamento")),
};
inline constexpr FieldInfo kSolicitarCancelamentoDoPedido[] = {
    Argumento(Valor("protocoloIntegracaoPedido", Kind::Int)),
    Argumento(Texto("motivoDoCancelamento")),
};
inline constexpr FieldInfo kConsultarDetalhesCancelamentoDaCarga[] = {
    Argumento(Valor("protocoloIntegracaoCarga", Kind::Int)),
};
inline constexpr FieldInfo kConsultarDetalhesCancelamentoDocumentosDaCarga[] = {
    Argumento(Valor("protocoloIntegracaoCarga", Kind::Int)),
};
inline constexpr FieldInfo kConsultarRateioFreteProdutos[] = {
    Argumento(Objeto("protocolo", "Protocolos", uri::WebService_Carga)),
};
inline constexpr FieldInfo kBuscarCargaPorCodigosIntegracao[] = {
    Argumento(Objeto("codigosIntegracao", "CodigosIntegracao", uri::WebService_Carga)),
};
inline constexpr FieldInfo kBuscarResumoCargaPorCodigosIntegracao[] = {
    Argumento(Objeto("codigosIntegracao", "CodigosIntegracao", uri::WebService_Carga)),
};
inline constexpr FieldInfo kBuscarCarregamentoEmMontagemPendenteIntegracao[] = {
    Argumento(Valor("inicio", Kind::Int)),
    Argumento(Valor("limite", Kind::Int)),
};
inline constexpr FieldInfo kBuscarCarregamentosPendentesIntegracao[] = {
    Argumento(Valor("inicio", Kind::Int)),
    Argumento(Valor("limite", Kind::Int)),
};
inline constexpr FieldInfo kBuscarPreCarga[] = {
    Argumento(Valor("protocoloPreCarga", Kind::Int)),
};
inline constexpr FieldInfo kConfirmarIntegracaoCarregamento[] = {
    Argumento(Valor("protocolo", Kind::Int)),
};
inline constexpr FieldInfo kConfirmarIntegracaoCarregamentoEmMontagem[] = {
    Argumento(Valor("protocolo", Kind::Int)),
};
inline constexpr FieldInfo kVincularCargas[] = {
    Argumento(Lista("protocolos", "Protocolos", uri::WebService_Carga)),
};
inline constexpr FieldInfo kBloquearCargaFilaCarregamento[] = {
    Argumento(Valor("protocolo", Kind::Int)),
};
inline constexpr FieldInfo kLiberarCargaFilaCarregamento[] = {
    Argumento(Valor("protocolo", Kind::Int)),
};
inline constexpr FieldInfo kLiberarEmissaoSemNFe[] = {
    Argumento(Valor("protocoloIntegracaoCarga", Kind::Int)),
};
inline constexpr FieldInfo kSolicitarEnvioEmailDocumentosDaCarga[] = {
    Argumento(Valor("protocoloIntegracaoCarga", Kind::Int)),
    Argumento(Texto("emails")),
};
inline constexpr FieldInfo kConfirmarImpressaoCarga[] = {
    Argumento(Valor("protocolo", Kind::Int)),
};
inline constexpr FieldInfo kConfirmarIntegracaoCargaComCanhotosDigitalizados[] = {
    Argumento(Valor("protocolo", Kind::Int)),
};
inline constexpr FieldInfo kAlterarNumeroCarga[] = {
    Argumento(Valor("protocoloCarga", Kind::Int)),
    Argumento(Texto("numeroCarga")),
};
inline constexpr FieldInfo kRemoverOutrosNumerosCarga[] = {
    Argumento(Valor("protocoloCarga", Kind::Int)),
    Argumento(Texto("numeroCarga")),
};
inline constexpr FieldInfo kConsultarCargaPedido[] = {
    Argumento(Valor("protocoloPedido", Kind::Int)),
};
inline constexpr FieldInfo kInformarInicioViagemCarga[] = {
    Argumento(Valor("protocoloCarga", Kind::Int)),
    Argumento(Texto("dataHora")),
};
inline constexpr FieldInfo kConfirmarIntegracaoCancelamentoTransportador[] = {
    Argumento(Valor("protocolo", Kind::Int)),
};
inline constexpr FieldInfo kBuscarDiarioBordo[] = {
    Argumento(Valor("protocoloCarga", Kind::Int)),
};
inline constexpr FieldInfo kAlterarPedido[] = {
    Argumento(Objeto("alteracaoPedido", "AlteracaoPedido", uri::WebService_Pedido)),
};
inline constexpr FieldInfo kAtualizarModeloVeicularCarga[] = {
    Argumento(Objeto("modeloVeicular", "ModeloVeicular", uri::Embarcador_Carga)),
    Argumento(Objeto("protocolo", "Protocolos", uri::WebService_Carga)),
};
inline constexpr FieldInfo kBuscarReciboValePedagio[] = {
    Argumento(Valor("protocoloCarga", Kind::Int)),
};
inline constexpr FieldInfo kBuscarListaReciboValePedagio[] = {
    Argumento(Valor("protocoloCarga", Kind::Int)),
};
inline constexpr FieldInfo kBuscarDocumentoCIOT[] = {
    Argumento(Valor("protocoloCarga", Kind::Int)),
};
inline constexpr FieldInfo kConsultarAlteracoesPedidosFinalizadas[] = {
    Argumento(Valor("inicio", Kind::Int)),
    Argumento(Valor("limite", Kind::Int)),
};
inline constexpr FieldInfo kBuscarCargasComCanhotosDigitalizados[] = {
    Argumento(Valor("inicio", Kind::Int)),
    Argumento(Valor("limite", Kind::Int)),
};
inline constexpr FieldInfo kCriarFaixaTemperatura[] = {
    Argumento(Texto("codigoIntegracao")),
    Argumento(Texto("descricao")),
    Argumento(Valor("faixaInicial", Kind::Decimal)),
    Argumento(Valor("faixaFinal", Kind::Decimal)),
};
inline constexpr FieldInfo kAtualizarFaixaTemperatura[] = {
    Argumento(Texto("codigoIntegracao")),
    Argumento(Texto("descricao")),
    Argumento(PodeSerNil(Valor("faixaInicial", Kind::Decimal))),
    Argumento(PodeSerNil(Valor("faixaFinal", Kind::Decimal))),
};
inline constexpr FieldInfo kBuscarEDINotfisCargas[] = {
    Argumento(Texto("dataHoraInicio")),
};
inline constexpr FieldInfo kBuscarAgrupamentoCarga[] = {
    Argumento(Valor("protocoloCarga", Kind::Int)),
};
inline constexpr FieldInfo kConfirmarConsultaAlteracoesPedidosFinalizadas[] = {
    Argumento(Inteiros("protocolosIntegracaoPedido")),
};
inline constexpr FieldInfo kBuscarDetalhesValePedagio[] = {
    Argumento(Valor("protocoloCarga", Kind::Int)),
};
inline constexpr FieldInfo kConfirmarIntegracaoCargaPedidoDestinado[] = {
    Argumento(Valor("protocolo", Kind::Int)),
};
inline constexpr FieldInfo kDisponibilizarCargaPedidosDestinadoParaSeparacao[] = {
    Argumento(Lista("pedidos", "Pedido", uri::WebService_Carga)),
};
inline constexpr FieldInfo kBuscarCargaPorTransportador[] = {
    Argumento(Valor("protocoloCarga", Kind::Int)),
};
inline constexpr FieldInfo kSalvarProduto[] = {
    Argumento(Objeto("produto", "Produto", uri::Embarcador_Pedido)),
};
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
    Operacao("BuscarModelosVeiculares", kBuscarModelosVeiculares, "BuscarModelosVeicularesResult", "RetornoOfPaginacaoOfModeloVeicularYCIsJlsP51p1vPsU"),
    Operacao("BuscarTiposDeCargaEmbarcador", kBuscarTiposDeCargaEmbarcador, "BuscarTiposDeCargaEmbarcadorResult", "RetornoOfPaginacaoOfTipoCargaEmbarcadorYCIsJlsP51p1vPsU"),
    Operacao("ConsultarCargaAtivaPorNumero", kConsultarCargaAtivaPorNumero, "ConsultarCargaAtivaPorNumeroResult", "RetornoOfProtocolosVQbIXuKl"),
    Operacao("AtualizarPedido", kAtualizarPedido, "AtualizarPedidoResult", "RetornoOfboolean"),
    Operacao("AdicionarCarga", kAdicionarCarga, "AdicionarCargaResult", "RetornoOfProtocolosVQbIXuKl"),
    Operacao("AdicionarAgrupamentoDeCargas", kAdicionarAgrupamentoDeCargas, "AdicionarAgrupamentoDeCargasResult", "RetornoOfint"),
    Operacao("AgruparCargas", kAgruparCargas, "AgruparCargasResult", "RetornoOfint"),
    Operacao("AtualizarCarga", kAtualizarCarga, "AtualizarCargaResult", "RetornoOfboolean"),
    Operacao("AtualizarValorFrete", kAtualizarValorFrete, "AtualizarValorFreteResult", "RetornoOfboolean"),
    Operacao("AtualizarStatusPreCarga", kAtualizarStatusPreCarga, "AtualizarStatusPreCargaResult", "RetornoOfboolean"),
    Operacao("AtualizarRolagemCarga", kAtualizarRolagemCarga, "AtualizarRolagemCargaResult", "RetornoOfboolean"),
    Operacao("BuscarCarga", kBuscarCarga, "BuscarCargaResult", "RetornoOfArrayOfCargaIntegracaoVQbIXuKl"),
    Operacao("BuscarCargasAgrupadasAguardandoIntegracao", {}, "BuscarCargasAgrupadasAguardandoIntegracaoResult", "RetornoOfArrayOfCargaAgrupadaAguardandoIntegracaoVQbIXuKl"),
    Operacao("ConfirmarIntegracaoCargasAgrupadas", kConfirmarIntegracaoCargasAgrupadas, "ConfirmarIntegracaoCargasAgrupadasResult", "RetornoOfboolean"),
    Operacao("BuscarSituacaoCarga", kBuscarSituacaoCarga, "BuscarSituacaoCargaResult", "RetornoOfArrayOfCargaSituacaoVQbIXuKl"),
    Operacao("BuscarDocumentacao", kBuscarDocumentacao, "BuscarDocumentacaoResult", "RetornoOfArrayOfDocumentacaooGuvdyq5"),
    Operacao("BuscarDocumentacoesPendentesIntegracao", kBuscarDocumentacoesPendentesIntegracao, "BuscarDocumentacoesPendentesIntegracaoResult", "RetornoOfPaginacaoOfProtocolosoGuvdyq551p1vPsU"),
    Operacao("BuscarCargasPendentesIntegracao", kBuscarCargasPendentesIntegracao, "BuscarCargasPendentesIntegracaoResult", "RetornoOfPaginacaoOfProtocolosVQbIXuKl51p1vPsU"),
    Operacao("BuscarCargasRedespachoPendenteIntegracao", kBuscarCargasRedespachoPendenteIntegracao, "BuscarCargasRedespachoPendenteIntegracaoResult", "RetornoOfPaginacaoOfProtocolosVQbIXuKl51p1vPsU"),
    Operacao("AdicionarPedido", kAdicionarPedido, "AdicionarPedidoResult", "RetornoOfProtocolosVQbIXuKl"),
    Operacao("TransferirPedidoEntreCargas", kTransferirPedidoEntreCargas, "TransferirPedidoEntreCargasResult", "RetornoOfboolean"),
    Operacao("RemoverPedido", kRemoverPedido, "RemoverPedidoResult", "RetornoOfboolean"),
    Operacao("ConfirmarIntegracaoCarga", kConfirmarIntegracaoCarga, "ConfirmarIntegracaoCargaResult", "RetornoOfboolean"),
    Operacao("FecharCarga", kFecharCarga, "FecharCargaResult", "RetornoOfboolean"),
    Operacao("AverbarCarga", kAverbarCarga, "AverbarCargaResult", "RetornoOfboolean"),
    Operacao("BloquearCancelamentoCarga", kBloquearCancelamentoCarga, "BloquearCancelamentoCargaResult", "RetornoOfboolean"),
    Operacao("InformarSinitroAvariaCarga", kInformarSinitroAvariaCarga, "InformarSinitroAvariaCargaResult", "RetornoOfboolean"),
    Operacao("BuscarCargasAguardandoConfirmacaoCancelamento", kBuscarCargasAguardandoConfirmacaoCancelamento, "BuscarCargasAguardandoConfirmacaoCancelamentoResult", "RetornoOfPaginacaoOfint51p1vPsU"),
    Operacao("ConfirmarRecebimentoCancelamentoCarga", kConfirmarRecebimentoCancelamentoCarga, "ConfirmarRecebimentoCancelamentoCargaResult", "RetornoOfboolean"),
    Operacao("SolicitarCancelamentoDaCarga", kSolicitarCancelamentoDaCarga, "SolicitarCancelamentoDaCargaResult", "RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX"),
    Operacao("SolicitarCancelamentoDosDocumentosDaCarga", kSolicitarCancelamentoDosDocumentosDaCarga, "SolicitarCancelamentoDosDocumentosDaCargaResult", "RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX"),
    Operacao("SolicitarCancelamentoDoPedido", kSolicitarCancelamentoDoPedido, "SolicitarCancelamentoDoPedidoResult", "RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX"),
    Operacao("ConsultarDetalhesCancelamentoDaCarga", kConsultarDetalhesCancelamentoDaCarga, "ConsultarDetalhesCancelamentoDaCargaResult", "RetornoOfCargaCancelamentoVQbIXuKl"),
    Operacao("ConsultarDetalhesCancelamentoDocumentosDaCarga", kConsultarDetalhesCancelamentoDocumentosDaCarga, "ConsultarDetalhesCancelamentoDocumentosDaCargaResult", "RetornoOfCargaCancelamentoVQbIXuKl"),
    Operacao("ConsultarRateioFreteProdutos", kConsultarRateioFreteProdutos, "ConsultarRateioFreteProdutosResult", "RetornoOfArrayOfRateioFreteProdutoknUzgH84"),
    Operacao("BuscarCargaPorCodigosIntegracao", kBuscarCargaPorCodigosIntegracao, "BuscarCargaPorCodigosIntegracaoResult", "RetornoOfArrayOfCargaIntegracaoVQbIXuKl"),
    Operacao("BuscarResumoCargaPorCodigosIntegracao", kBuscarResumoCargaPorCodigosIntegracao, "BuscarResumoCargaPorCodigosIntegracaoResult", "RetornoOfCargapqvO6z3K"),
    Operacao("BuscarCarregamentoEmMontagemPendenteIntegracao", kBuscarCarregamentoEmMontagemPendenteIntegracao, "BuscarCarregamentoEmMontagemPendenteIntegracaoResult", "RetornoOfPaginacaoOfCarregamentoYCIsJlsP51p1vPsU"),
    Operacao("BuscarCarregamentosPendentesIntegracao", kBuscarCarregamentosPendentesIntegracao, "BuscarCarregamentosPendentesIntegracaoResult", "RetornoOfPaginacaoOfCarregamentoYCIsJlsP51p1vPsU"),
    Operacao("BuscarPreCarga", kBuscarPreCarga, "BuscarPreCargaResult", "RetornoOfCarregamentoPreCargaYCIsJlsP"),
    Operacao("ConfirmarIntegracaoCarregamento", kConfirmarIntegracaoCarregamento, "ConfirmarIntegracaoCarregamentoResult", "RetornoOfboolean"),
    Operacao("ConfirmarIntegracaoCarregamentoEmMontagem", kConfirmarIntegracaoCarregamentoEmMontagem, "ConfirmarIntegracaoCarregamentoEmMontagemResult", "RetornoOfboolean"),
    Operacao("VincularCargas", kVincularCargas, "VincularCargasResult", "RetornoOfboolean"),
    Operacao("BloquearCargaFilaCarregamento", kBloquearCargaFilaCarregamento, "BloquearCargaFilaCarregamentoResult", "RetornoOfboolean"),
    Operacao("LiberarCargaFilaCarregamento", kLiberarCargaFilaCarregamento, "LiberarCargaFilaCarregamentoResult", "RetornoOfboolean"),
    Operacao("LiberarEmissaoSemNFe", kLiberarEmissaoSemNFe, "LiberarEmissaoSemNFeResult", "RetornoOfboolean"),
    Operacao("SolicitarEnvioEmailDocumentosDaCarga", kSolicitarEnvioEmailDocumentosDaCarga, "SolicitarEnvioEmailDocumentosDaCargaResult", "RetornoOfboolean"),
    Operacao("ConfirmarImpressaoCarga", kConfirmarImpressaoCarga, "ConfirmarImpressaoCargaResult", "RetornoOfboolean"),
    Operacao("ConfirmarIntegracaoCargaComCanhotosDigitalizados", kConfirmarIntegracaoCargaComCanhotosDigitalizados, "ConfirmarIntegracaoCargaComCanhotosDigitalizadosResult", "RetornoOfboolean"),
    Operacao("AlterarNumeroCarga", kAlterarNumeroCarga, "AlterarNumeroCargaResult", "RetornoOfboolean"),
    Operacao("RemoverOutrosNumerosCarga", kRemoverOutrosNumerosCarga, "RemoverOutrosNumerosCargaResult", "RetornoOfboolean"),
    Operacao("ConsultarCargaPedido", kConsultarCargaPedido, "ConsultarCargaPedidoResult", "RetornoOfboolean"),
    Operacao("InformarInicioViagemCarga", kInformarInicioViagemCarga, "InformarInicioViagemCargaResult", "RetornoOfboolean"),
    Operacao("BuscarCargasCanceladasPorTransportador", {}, "BuscarCargasCanceladasPorTransportadorResult", "RetornoOfArrayOfCargaCancelamentog6I2ue_Sm"),
    Operacao("ConfirmarIntegracaoCancelamentoTransportador", kConfirmarIntegracaoCancelamentoTransportador, "ConfirmarIntegracaoCancelamentoTransportadorResult", "RetornoOfstring"),
    Operacao("BuscarDiarioBordo", kBuscarDiarioBordo, "BuscarDiarioBordoResult", "RetornoOfstring"),
    Operacao("AlterarPedido", kAlterarPedido, "AlterarPedidoResult", "RetornoOfboolean"),
    Operacao("AtualizarModeloVeicularCarga", kAtualizarModeloVeicularCarga, "AtualizarModeloVeicularCargaResult", "RetornoOfboolean"),
    Operacao("BuscarReciboValePedagio", kBuscarReciboValePedagio, "BuscarReciboValePedagioResult", "RetornoOfstring"),
    Operacao("BuscarListaReciboValePedagio", kBuscarListaReciboValePedagio, "BuscarListaReciboValePedagioResult", "RetornoOfArrayOfstringuHEDJ7Dj"),
    Operacao("BuscarDocumentoCIOT", kBuscarDocumentoCIOT, "BuscarDocumentoCIOTResult", "RetornoOfstring"),
    Operacao("ConsultarAlteracoesPedidosFinalizadas", kConsultarAlteracoesPedidosFinalizadas, "ConsultarAlteracoesPedidosFinalizadasResult", "RetornoOfPaginacaoOfRetornoAlteracaoPedidoR2jBdO9H51p1vPsU"),
    Operacao("BuscarCargasComCanhotosDigitalizados", kBuscarCargasComCanhotosDigitalizados, "BuscarCargasComCanhotosDigitalizadosResult", "RetornoOfPaginacaoOfint51p1vPsU"),
    Operacao("CriarFaixaTemperatura", kCriarFaixaTemperatura, "CriarFaixaTemperaturaResult", "RetornoOfboolean"),
    Operacao("AtualizarFaixaTemperatura", kAtualizarFaixaTemperatura, "AtualizarFaixaTemperaturaResult", "RetornoOfboolean"),
    Operacao("BuscarEDINotfisCargas", kBuscarEDINotfisCargas, "BuscarEDINotfisCargasResult", "RetornoOfArrayOfEDINotfisYCIsJlsP"),
    Operacao("BuscarAgrupamentoCarga", kBuscarAgrupamentoCarga, "BuscarAgrupamentoCargaResult", "RetornoOfAgrupamentoCargaYCIsJlsP"),
    Operacao("ConfirmarConsultaAlteracoesPedidosFinalizadas", kConfirmarConsultaAlteracoesPedidosFinalizadas, "ConfirmarConsultaAlteracoesPedidosFinalizadasResult", "RetornoOfboolean"),
    Operacao("BuscarCargaPedidoDestinado", {}, "BuscarCargaPedidoDestinadoResult", "RetornoOfArrayOfCargaVQbIXuKl"),
    Operacao("BuscarDetalhesValePedagio", kBuscarDetalhesValePedagio, "BuscarDetalhesValePedagioResult", "RetornoOfPaginacaoOfValePedagioVQbIXuKl51p1vPsU"),
    Operacao("ConfirmarIntegracaoCargaPedidoDestinado", kConfirmarIntegracaoCargaPedidoDestinado, "ConfirmarIntegracaoCargaPedidoDestinadoResult", "RetornoOfboolean"),
    Operacao("DisponibilizarCargaPedidosDestinadoParaSeparacao", kDisponibilizarCargaPedidosDestinadoParaSeparacao, "DisponibilizarCargaPedidosDestinadoParaSeparacaoResult", "RetornoOfboolean"),
    Operacao("BuscarCargaPorTransportador", kBuscarCargaPorTransportador, "BuscarCargaPorTransportadorResult", "RetornoOfCargaVQbIXuKl"),
    Operacao("SalvarProduto", kSalvarProduto, "SalvarProdutoResult", "RetornoOfboolean"),
    Operacao("IniciarViagem", kIniciarViagem, "IniciarViagemResult", "RetornoOfboolean"),
    Operacao("FinalizarViagem", kFinalizarViagem, "FinalizarViagemResult", "RetornoOfboolean"),
    Operacao("AtualizarPrevisaoEntrega", kAtualizarPrevisaoEntrega, "AtualizarPrevisaoEntregaResult", "RetornoOfboolean"),
};

} // namespace torka::transport::ICargas
