// The message types of the data-contract namespace ZAZ.WebService.
// Fields in wire order, with the defaults of Campos.h.
#pragma once

#include "services/transport/Campos.h"

namespace torka::transport::ZAZ_WebService {

using namespace campos;

inline constexpr FieldInfo kPaginacaoOfCTeAverbacaopIzbOyUQCampos[] = {
    Lista("Itens", "CTeAverbacao", uri::WebService_CTe),
    Valor("NumeroTotalDeRegistro", Kind::Int),
};
inline constexpr FieldInfo kPaginacaoOfCTeComplementarpIzbOyUQCampos[] = {
    Lista("Itens", "CTeComplementar", uri::WebService_CTe),
    Valor("NumeroTotalDeRegistro", Kind::Int),
};
inline constexpr FieldInfo kPaginacaoOfCTeFaturapIzbOyUQCampos[] = {
    Lista("Itens", "CTeFatura", uri::WebService_CTe),
    Valor("NumeroTotalDeRegistro", Kind::Int),
};
inline constexpr FieldInfo kPaginacaoOfCTepIzbOyUQCampos[] = {
    Lista("Itens", "CTe", uri::WebService_CTe),
    Valor("NumeroTotalDeRegistro", Kind::Int),
};
inline constexpr FieldInfo kPaginacaoOfCanhoto6G1AQy_SxCampos[] = {
    Lista("Itens", "Canhoto", uri::Embarcador_NFe),
    Valor("NumeroTotalDeRegistro", Kind::Int),
};
inline constexpr FieldInfo kPaginacaoOfCanhotoAvulso6G1AQy_SxCampos[] = {
    Lista("Itens", "CanhotoAvulso", uri::Embarcador_NFe),
    Valor("NumeroTotalDeRegistro", Kind::Int),
};
inline constexpr FieldInfo kPaginacaoOfCarregamentoYCIsJlsPCampos[] = {
    Lista("Itens", "Carregamento", uri::Embarcador_Carga),
    Valor("NumeroTotalDeRegistro", Kind::Int),
};
inline constexpr FieldInfo kPaginacaoOfDadosNotaFiscalgj5B5PADCampos[] = {
    Lista("Itens", "DadosNotaFiscal", uri::WebService_NFe),
    Valor("NumeroTotalDeRegistro", Kind::Int),
};
inline constexpr FieldInfo kPaginacaoOfMDFeUBGeyIFJCampos[] = {
    Lista("Itens", "MDFe", uri::WebService_MDFe),
    Valor("NumeroTotalDeRegistro", Kind::Int),
};
inline constexpr FieldInfo kPaginacaoOfModeloVeicularYCIsJlsPCampos[] = {
    Lista("Itens", "ModeloVeicular", uri::Embarcador_Carga),
    Valor("NumeroTotalDeRegistro", Kind::Int),
};
inline constexpr FieldInfo kPaginacaoOfNotaFiscal6G1AQy_SxCampos[] = {
    Lista("Itens", "NotaFiscal", uri::Embarcador_NFe),
    Valor("NumeroTotalDeRegistro", Kind::Int),
};
inline constexpr FieldInfo kPaginacaoOfProtocolosVQbIXuKlCampos[] = {
    Lista("Itens", "Protocolos", uri::WebService_Carga),
    Valor("NumeroTotalDeRegistro", Kind::Int),
};
inline constexpr FieldInfo kPaginacaoOfProtocolosoGuvdyq5Campos[] = {
    Lista("Itens", "Protocolos", uri::Embarcador_Documentos),
    Valor("NumeroTotalDeRegistro", Kind::Int),
};
inline constexpr FieldInfo kPaginacaoOfRetornoAlteracaoPedidoR2jBdO9HCampos[] = {
    Lista("Itens", "RetornoAlteracaoPedido", uri::WebService_Pedido),
    Valor("NumeroTotalDeRegistro", Kind::Int),
};
inline constexpr FieldInfo kPaginacaoOfTipoCargaEmbarcadorYCIsJlsPCampos[] = {
    Lista("Itens", "TipoCargaEmbarcador", uri::Embarcador_Carga),
    Valor("NumeroTotalDeRegistro", Kind::Int),
};
inline constexpr FieldInfo kPaginacaoOfTipoOperacaoYCIsJlsPCampos[] = {
    Lista("Itens", "TipoOperacao", uri::Embarcador_Carga),
    Valor("NumeroTotalDeRegistro", Kind::Int),
};
inline constexpr FieldInfo kPaginacaoOfTitulopIzbOyUQCampos[] = {
    Lista("Itens", "Titulo", uri::WebService_CTe),
    Valor("NumeroTotalDeRegistro", Kind::Int),
};
inline constexpr FieldInfo kPaginacaoOfValePedagioVQbIXuKlCampos[] = {
    Lista("Itens", "ValePedagio", uri::WebService_Carga),
    Valor("NumeroTotalDeRegistro", Kind::Int),
};
inline constexpr FieldInfo kPaginacaoOfintCampos[] = {
    Inteiros("Itens"),
    Valor("NumeroTotalDeRegistro", Kind::Int),
};
inline constexpr FieldInfo kRetornoOfAgrupamentoCargaYCIsJlsPCampos[] = {
    Valor("CodigoMensagem", Kind::Int),
    Texto("DataRetorno"),
    Texto("Mensagem"),
    Objeto("Objeto", "AgrupamentoCarga", uri::Embarcador_Carga),
    Valor("Status", Kind::Boolean),
};
inline constexpr FieldInfo kRetornoOfArrayOfCargaAgrupadaAguardandoIntegracaoVQbIXuKlCampos[] = {
    Valor("CodigoMensagem", Kind::Int),
    Texto("DataRetorno"),
    Texto("Mensagem"),
    Lista("Objeto", "CargaAgrupadaAguardandoIntegracao", uri::WebService_Carga),
    Valor("Status", Kind::Boolean),
};
inline constexpr FieldInfo kRetornoOfArrayOfCargaCancelamentog6I2ue_SmCampos[] = {
    Valor("CodigoMensagem", Kind::Int),
    Texto("DataRetorno"),
    Texto("Mensagem"),
    Lista("Objeto", "CargaCancelamento", uri::WebService_CargaCancelamento),
    Valor("Status", Kind::Boolean),
};
inline constexpr FieldInfo kRetornoOfArrayOfCargaIntegracaoVQbIXuKlCampos[] = {
    Valor("CodigoMensagem", Kind::Int),
    Texto("DataRetorno"),
    Texto("Mensagem"),
    Lista("Objeto", "CargaIntegracao", uri::WebService_Carga),
    Valor("Status", Kind::Boolean),
};
inline constexpr FieldInfo kRetornoOfArrayOfCargaSituacaoVQbIXuKlCampos[] = {
    Valor("CodigoMensagem", Kind::Int),
    Texto("DataRetorno"),
    Texto("Mensagem"),
    Lista("Objeto", "CargaSituacao", uri::WebService_Carga),
    Valor("Status", Kind::Boolean),
};
inline constexpr FieldInfo kRetornoOfArrayOfCargaVQbIXuKlCampos[] = {
    Valor("CodigoMensagem", Kind::Int),
    Texto("DataRetorno"),
    Texto("Mensagem"),
    Lista("Objeto", "Carga", uri::WebService_Carga),
    Valor("Status", Kind::Boolean),
};
inline constexpr FieldInfo kRetornoOfArrayOfDadosAverbacao_S2VakUszCampos[] = {
    Valor("CodigoMensagem", Kind::Int),
    Texto("DataRetorno"),
    Texto("Mensagem"),
    Lista("Objeto", "DadosAverbacao", uri::Embarcador_CTe),
    Valor("Status", Kind::Boolean),
};
inline constexpr FieldInfo kRetornoOfArrayOfDocumentacaooGuvdyq5Campos[] = {
    Valor("CodigoMensagem", Kind::Int),
    Texto("DataRetorno"),
    Texto("Mensagem"),
    Lista("Objeto", "Documentacao", uri::Embarcador_Documentos),
    Valor("Status", Kind::Boolean),
};
inline constexpr FieldInfo kRetornoOfArrayOfEDINotfisYCIsJlsPCampos[] = {
    Valor("CodigoMensagem", Kind::Int),
    Texto("DataRetorno"),
    Texto("Mensagem"),
    Lista("Objeto", "EDINotfis", uri::Embarcador_Carga),
    Valor("Status", Kind::Boolean),
};
inline constexpr FieldInfo kRetornoOfArrayOfProtocolosVQbIXuKlCampos[] = {
    Valor("CodigoMensagem", Kind::Int),
    Texto("DataRetorno"),
    Texto("Mensagem"),
    Lista("Objeto", "Protocolos", uri::WebService_Carga),
    Valor("Status", Kind::Boolean),
};
inline constexpr FieldInfo kRetornoOfArrayOfRateioFreteProdutoknUzgH84Campos[] = {
    Valor("CodigoMensagem", Kind::Int),
    Texto("DataRetorno"),
    Texto("Mensagem"),
    Lista("Objeto", "RateioFreteProduto", uri::Embarcador_Pedido),
    Valor("Status", Kind::Boolean),
};
inline constexpr FieldInfo kRetornoOfArrayOfSituacaoCTepIzbOyUQCampos[] = {
    Valor("CodigoMensagem", Kind::Int),
    Texto("DataRetorno"),
    Texto("Mensagem"),
    Lista("Objeto", "SituacaoCTe", uri::WebService_CTe),
    Valor("Status", Kind::Boolean),
};
inline constexpr FieldInfo kRetornoOfArrayOfstringuHEDJ7DjCampos[] = {
    Valor("CodigoMensagem", Kind::Int),
    Texto("DataRetorno"),
    Texto("Mensagem"),
    Textos("Objeto"),
    Valor("Status", Kind::Boolean),
};
inline constexpr FieldInfo kRetornoOfCTe_S2VakUszCampos[] = {
    Valor("CodigoMensagem", Kind::Int),
    Texto("DataRetorno"),
    Texto("Mensagem"),
    Objeto("Objeto", "CTe", uri::Embarcador_CTe),
    Valor("Status", Kind::Boolean),
};
inline constexpr FieldInfo kRetornoOfCTepIzbOyUQCampos[] = {
    Valor("CodigoMensagem", Kind::Int),
    Texto("DataRetorno"),
    Texto("Mensagem"),
    Objeto("Objeto", "CTe", uri::WebService_CTe),
    Valor("Status", Kind::Boolean),
};
inline constexpr FieldInfo kRetornoOfCanhotoNotaFiscal6G1AQy_SxCampos[] = {
    Valor("CodigoMensagem", Kind::Int),
    Texto("DataRetorno"),
    Texto("Mensagem"),
    Objeto("Objeto", "CanhotoNotaFiscal", uri::Embarcador_NFe),
    Valor("Status", Kind::Boolean),
};
inline constexpr FieldInfo kRetornoOfCargaCancelamentoVQbIXuKlCampos[] = {
    Valor("CodigoMensagem", Kind::Int),
    Texto("DataRetorno"),
    Texto("Mensagem"),
    Objeto("Objeto", "CargaCancelamento", uri::WebService_Carga),
    Valor("Status", Kind::Boolean),
};
inline constexpr FieldInfo kRetornoOfCargaVQbIXuKlCampos[] = {
    Valor("CodigoMensagem", Kind::Int),
    Texto("DataRetorno"),
    Texto("Mensagem"),
    Objeto("Objeto", "Carga", uri::WebService_Carga),
    Valor("Status", Kind::Boolean),
};
inline constexpr FieldInfo kRetornoOfCargapqvO6z3KCampos[] = {
    Valor("CodigoMensagem", Kind::Int),
    Texto("DataRetorno"),
    Texto("Mensagem"),
    Objeto("Objeto", "Carga", uri::WebService_Carga_Resumo),
    Valor("Status", Kind::Boolean),
};
inline constexpr FieldInfo kRetornoOfCarregamentoPreCargaYCIsJlsPCampos[] = {
    Valor("CodigoMensagem", Kind::Int),
    Texto("DataRetorno"),
    Texto("Mensagem"),
    Objeto("Objeto", "CarregamentoPreCarga", uri::Embarcador_Carga),
    Valor("Status", Kind::Boolean),
};
inline constexpr FieldInfo kRetornoOfDocumentosCTepIzbOyUQCampos[] = {
    Valor("CodigoMensagem", Kind::Int),
    Texto("DataRetorno"),
    Texto("Mensagem"),
    Objeto("Objeto", "DocumentosCTe", uri::WebService_CTe),
    Valor("Status", Kind::Boolean),
};
inline constexpr FieldInfo kRetornoOfFaturasCTepIzbOyUQCampos[] = {
    Valor("CodigoMensagem", Kind::Int),
    Texto("DataRetorno"),
    Texto("Mensagem"),
    Objeto("Objeto", "FaturasCTe", uri::WebService_CTe),
    Valor("Status", Kind::Boolean),
};
inline constexpr FieldInfo kRetornoOfMDFeUBGeyIFJCampos[] = {
    Valor("CodigoMensagem", Kind::Int),
    Texto("DataRetorno"),
    Texto("Mensagem"),
    Objeto("Objeto", "MDFe", uri::WebService_MDFe),
    Valor("Status", Kind::Boolean),
};
inline constexpr FieldInfo kRetornoOfPaginacaoOfCTeAverbacaopIzbOyUQ51p1vPsUCampos[] = {
    Valor("CodigoMensagem", Kind::Int),
    Texto("DataRetorno"),
    Texto("Mensagem"),
    Objeto("Objeto", "PaginacaoOfCTeAverbacaopIzbOyUQ", uri::ZAZ_WebService),
    Valor("Status", Kind::Boolean),
};
inline constexpr FieldInfo kRetornoOfPaginacaoOfCTeComplementarpIzbOyUQ51p1vPsUCampos[] = {
    Valor("CodigoMensagem", Kind::Int),
    Texto("DataRetorno"),
    Texto("Mensagem"),
    Objeto("Objeto", "PaginacaoOfCTeComplementarpIzbOyUQ", uri::ZAZ_WebService),
    Valor("Status", Kind::Boolean),
};
inline constexpr FieldInfo kRetornoOfPaginacaoOfCTeFaturapIzbOyUQ51p1vPsUCampos[] = {
    Valor("CodigoMensagem", Kind::Int),
    Texto("DataRetorno"),
    Texto("Mensagem"),
    Objeto("Objeto", "PaginacaoOfCTeFaturapIzbOyUQ", uri::ZAZ_WebService),
    Valor("Status", Kind::Boolean),
};
inline constexpr FieldInfo kRetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsUCampos[] = {
    Valor("CodigoMensagem", Kind::Int),
    Texto("DataRetorno"),
    Texto("Mensagem"),
    Objeto("Objeto", "PaginacaoOfCTepIzbOyUQ", uri::ZAZ_WebService),
    Valor("Status", Kind::Boolean),
};
inline constexpr FieldInfo kRetornoOfPaginacaoOfCanhoto6G1AQy_Sx51p1vPsUCampos[] = {
    Valor("CodigoMensagem", Kind::Int),
    Texto("DataRetorno"),
    Texto("Mensagem"),
    Objeto("Objeto", "PaginacaoOfCanhoto6G1AQy_Sx", uri::ZAZ_WebService),
    Valor("Status", Kind::Boolean),
};
inline constexpr FieldInfo kRetornoOfPaginacaoOfCanhotoAvulso6G1AQy_Sx51p1vPsUCampos[] = {
    Valor("CodigoMensagem", Kind::Int),
    Texto("DataRetorno"),
    Texto("Mensagem"),
    Objeto("Objeto", "PaginacaoOfCanhotoAvulso6G1AQy_Sx", uri::ZAZ_WebService),
    Valor("Status", Kind::Boolean),
};
inline constexpr FieldInfo kRetornoOfPaginacaoOfCarregamentoYCIsJlsP51p1vPsUCampos[] = {
    Valor("CodigoMensagem", Kind::Int),
    Texto("DataRetorno"),
    Texto("Mensagem"),
    Objeto("Objeto", "PaginacaoOfCarregamentoYCIsJlsP", uri::ZAZ_WebService),
    Valor("Status", Kind::Boolean),
};
inline constexpr FieldInfo kRetornoOfPaginacaoOfDadosNotaFiscalgj5B5PAD51p1vPsUCampos[] = {
    Valor("CodigoMensagem", Kind::Int),
    Texto("DataRetorno"),
    Texto("Mensagem"),
    Objeto("Objeto", "PaginacaoOfDadosNotaFiscalgj5B5PAD", uri::ZAZ_WebService),
    Valor("Status", Kind::Boolean),
};
inline constexpr FieldInfo kRetornoOfPaginacaoOfMDFeUBGeyIFJ51p1vPsUCampos[] = {
    Valor("CodigoMensagem", Kind::Int),
    Texto("DataRetorno"),
    Texto("Mensagem"),
    Objeto("Objeto", "PaginacaoOfMDFeUBGeyIFJ", uri::ZAZ_WebService),
    Valor("Status", Kind::Boolean),
};
inline constexpr FieldInfo kRetornoOfPaginacaoOfModeloVeicularYCIsJlsP51p1vPsUCampos[] = {
    Valor("CodigoMensagem", Kind::Int),
    Texto("DataRetorno"),
    Texto("Mensagem"),
    Objeto("Objeto", "PaginacaoOfModeloVeicularYCIsJlsP", uri::ZAZ_WebService),
    Valor("Status", Kind::Boolean),
};
inline constexpr FieldInfo kRetornoOfPaginacaoOfNotaFiscal6G1AQy_Sx51p1vPsUCampos[] = {
    Valor("CodigoMensagem", Kind::Int),
    Texto("DataRetorno"),
    Texto("Mensagem"),
    Objeto("Objeto", "PaginacaoOfNotaFiscal6G1AQy_Sx", uri::ZAZ_WebService),
    Valor("Status", Kind::Boolean),
};
inline constexpr FieldInfo kRetornoOfPaginacaoOfProtocolosVQbIXuKl51p1vPsUCampos[] = {
    Valor("CodigoMensagem", Kind::Int),
    Texto("DataRetorno"),
    Texto("Mensagem"),
    Objeto("Objeto", "PaginacaoOfProtocolosVQbIXuKl", uri::ZAZ_WebService),
    Valor("Status", Kind::Boolean),
};
inline constexpr FieldInfo kRetornoOfPaginacaoOfProtocolosoGuvdyq551p1vPsUCampos[] = {
    Valor("CodigoMensagem", Kind::Int),
    Texto("DataRetorno"),
    Texto("Mensagem"),
    Objeto("Objeto", "PaginacaoOfProtocolosoGuvdyq5", uri::ZAZ_WebService),
    Valor("Status", Kind::Boolean),
};
inline constexpr FieldInfo kRetornoOfPaginacaoOfRetornoAlteracaoPedidoR2jBdO9H51p1vPsUCampos[] = {
    Valor("CodigoMensagem", Kind::Int),
    Texto("DataRetorno"),
    Texto("Mensagem"),
    Objeto("Objeto", "PaginacaoOfRetornoAlteracaoPedidoR2jBdO9H", uri::ZAZ_WebService),
    Valor("Status", Kind::Boolean),
};
inline constexpr FieldInfo kRetornoOfPaginacaoOfTipoCargaEmbarcadorYCIsJlsP51p1vPsUCampos[] = {
    Valor("CodigoMensagem", Kind::Int),
    Texto("DataRetorno"),
    Texto("Mensagem"),
    Objeto("Objeto", "PaginacaoOfTipoCargaEmbarcadorYCIsJlsP", uri::ZAZ_WebService),
    Valor("Status", Kind::Boolean),
};
inline constexpr FieldInfo kRetornoOfPaginacaoOfTipoOperacaoYCIsJlsP51p1vPsUCampos[] = {
    Valor("CodigoMensagem", Kind::Int),
    Texto("DataRetorno"),
    Texto("Mensagem"),
    Objeto("Objeto", "PaginacaoOfTipoOperacaoYCIsJlsP", uri::ZAZ_WebService),
    Valor("Status", Kind::Boolean),
};
inline constexpr FieldInfo kRetornoOfPaginacaoOfTitulopIzbOyUQ51p1vPsUCampos[] = {
    Valor("CodigoMensagem", Kind::Int),
    Texto("DataRetorno"),
    Texto("Mensagem"),
    Objeto("Objeto", "PaginacaoOfTitulopIzbOyUQ", uri::ZAZ_WebService),
    Valor("Status", Kind::Boolean),
};
inline constexpr FieldInfo kRetornoOfPaginacaoOfValePedagioVQbIXuKl51p1vPsUCampos[] = {
    Valor("CodigoMensagem", Kind::Int),
    Texto("DataRetorno"),
    Texto("Mensagem"),
    Objeto("Objeto", "PaginacaoOfValePedagioVQbIXuKl", uri::ZAZ_WebService),
    Valor("Status", Kind::Boolean),
};
inline constexpr FieldInfo kRetornoOfPaginacaoOfint51p1vPsUCampos[] = {
    Valor("CodigoMensagem", Kind::Int),
    Texto("DataRetorno"),
    Texto("Mensagem"),
    Objeto("Objeto", "PaginacaoOfint", uri::ZAZ_WebService),
    Valor("Status", Kind::Boolean),
};
inline constexpr FieldInfo kRetornoOfProtocoloMDFeManualUBGeyIFJCampos[] = {
    Valor("CodigoMensagem", Kind::Int),
    Texto("DataRetorno"),
    Texto("Mensagem"),
    Objeto("Objeto", "ProtocoloMDFeManual", uri::WebService_MDFe),
    Valor("Status", Kind::Boolean),
};
inline constexpr FieldInfo kRetornoOfProtocolosVQbIXuKlCampos[] = {
    Valor("CodigoMensagem", Kind::Int),
    Texto("DataRetorno"),
    Texto("Mensagem"),
    Objeto("Objeto", "Protocolos", uri::WebService_Carga),
    Valor("Status", Kind::Boolean),
};
inline constexpr FieldInfo kRetornoOfRetornoSolicitacaoCancelamentoTRAZTvlXCampos[] = {
    Valor("CodigoMensagem", Kind::Int),
    Texto("DataRetorno"),
    Texto("Mensagem"),
    Enumeracao("Objeto", "RetornoSolicitacaoCancelamento", uri::Embarcador_Enumeradores),
    Valor("Status", Kind::Boolean),
};
inline constexpr FieldInfo kRetornoOfStatusMDFeCgwIm_SdBCampos[] = {
    Valor("CodigoMensagem", Kind::Int),
    Texto("DataRetorno"),
    Texto("Mensagem"),
    Enumeracao("Objeto", "StatusMDFe", uri::Dominio_Enumeradores),
    Valor("Status", Kind::Boolean),
};
inline constexpr FieldInfo kRetornoOfbooleanCampos[] = {
    Valor("CodigoMensagem", Kind::Int),
    Texto("DataRetorno"),
    Texto("Mensagem"),
    Valor("Objeto", Kind::Boolean),
    Valor("Status", Kind::Boolean),
};
inline constexpr FieldInfo kRetornoOfintCampos[] = {
    Valor("CodigoMensagem", Kind::Int),
    Texto("DataRetorno"),
    Texto("Mensagem"),
    Valor("Objeto", Kind::Int),
    Valor("Status", Kind::Boolean),
};
inline constexpr FieldInfo kRetornoOfstringCampos[] = {
    Valor("CodigoMensagem", Kind::Int),
    Texto("DataRetorno"),
    Texto("Mensagem"),
    Texto("Objeto"),
    Valor("Status", Kind::Boolean),
};

} // namespace torka::transport::ZAZ_WebService
