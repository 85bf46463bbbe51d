// The message types of the data-contract namespace ZAZ.WebService.
// The reply and paging wrappers, one per payload, under the service's wire names
// (suffix included); each names its payload field as Campos.h says.
#pragma once

#include "services/transport/Campos.h"

namespace torka::transport::ZAZ_WebService {

using namespace campos;

// Wrappers that put a payload inside a page or a reply. Paginacao takes a list field called Itens,
// Retorno takes a field called Objeto, and each returns the complete table, held here as a
// constant. A paged answer nests the two: the reply's Objeto names a page type, and that page's
// Itens names the payload type. The link is the page's wire name as a string, which is the
// constant's name without the leading k and the closing Campos, so both places must change
// together.
inline constexpr auto kPaginacaoOfCTeAverbacaopIzbOyUQCampos =
    Paginacao(Lista("Itens", "CTeAverbacao", uri::WebService_CTe));
inline constexpr auto kPaginacaoOfCTeComplementarpIzbOyUQCampos =
    Paginacao(Lista("Itens", "CTeComplementar", uri::WebService_CTe));
inline constexpr auto kPaginacaoOfCTeFaturapIzbOyUQCampos =
    Paginacao(Lista("Itens", "CTeFatura", uri::WebService_CTe));
// The suffix goes with the payload's namespace: the pages whose items come from WebService_CTe all
// end in pIzbOyUQ. It is part of the type name on the wire and can't be shortened.
inline constexpr auto kPaginacaoOfCTepIzbOyUQCampos = Paginacao(Lista("Itens", "CTe", uri::WebService_CTe));
inline constexpr auto kPaginacaoOfCanhoto6G1AQy_SxCampos = Paginacao(Lista("Itens", "Canhoto", uri::Embarcador_NFe));
inline constexpr auto kPaginacaoOfCanhotoAvulso6G1AQy_SxCampos =
    Paginacao(Lista("Itens", "CanhotoAvulso", uri::Embarcador_NFe));
// This Carregamento is the one from Embarcador_Carga, not the type of the same name in
// WebService_Carregamento_EncaixeRetira.
inline constexpr auto kPaginacaoOfCarregamentoYCIsJlsPCampos =
    Paginacao(Lista("Itens", "Carregamento", uri::Embarcador_Carga));
inline constexpr auto kPaginacaoOfDadosNotaFiscalgj5B5PADCampos =
    Paginacao(Lista("Itens", "DadosNotaFiscal", uri::WebService_NFe));
inline constexpr auto kPaginacaoOfMDFeUBGeyIFJCampos = Paginacao(Lista("Itens", "MDFe", uri::WebService_MDFe));
inline constexpr auto kPaginacaoOfModeloVeicularYCIsJlsPCampos =
    Paginacao(Lista("Itens", "ModeloVeicular", uri::Embarcador_Carga));
inline constexpr auto kPaginacaoOfNotaFiscal6G1AQy_SxCampos =
    Paginacao(Lista("Itens", "NotaFiscal", uri::Embarcador_NFe));
// Two page types hold items called Protocolos. This one takes them from WebService_Carga and the
// next from Embarcador_Documentos, and only the suffix keeps their names apart.
inline constexpr auto kPaginacaoOfProtocolosVQbIXuKlCampos =
    Paginacao(Lista("Itens", "Protocolos", uri::WebService_Carga));
inline constexpr auto kPaginacaoOfProtocolosoGuvdyq5Campos =
    Paginacao(Lista("Itens", "Protocolos", uri::Embarcador_Documentos));
inline constexpr auto kPaginacaoOfRetornoAlteracaoPedidoR2jBdO9HCampos =
    Paginacao(Lista("Itens", "RetornoAlteracaoPedido", uri::WebService_Pedido));
inline constexpr auto kPaginacaoOfTipoCargaEmbarcadorYCIsJlsPCampos =
    Paginacao(Lista("Itens", "TipoCargaEmbarcador", uri::Embarcador_Carga));
inline constexpr auto kPaginacaoOfTipoOperacaoYCIsJlsPCampos =
    Paginacao(Lista("Itens", "TipoOperacao", uri::Embarcador_Carga));
inline constexpr auto kPaginacaoOfTitulopIzbOyUQCampos = Paginacao(Lista("Itens", "Titulo", uri::WebService_CTe));
inline constexpr auto kPaginacaoOfValePedagioVQbIXuKlCampos =
    Paginacao(Lista("Itens", "ValePedagio", uri::WebService_Carga));
// Plain integers have no contract namespace of their own here, so the name has no suffix and
// Inteiros takes only the field name.
inline constexpr auto kPaginacaoOfintCampos = Paginacao(Inteiros("Itens"));
// Objeto keeps its name in each reply, but its shape changes: an object here, and a list, an
// enumeration or a plain value further down. A reader must choose by the wrapper's type, not by
// the field name.
inline constexpr auto kRetornoOfAgrupamentoCargaYCIsJlsPCampos =
    Retorno(Objeto("Objeto", "AgrupamentoCarga", uri::Embarcador_Carga));
// ArrayOf in a wrapper's name means that the list sits directly under Objeto, with no page between
// them. Lista builds it for messages and Textos for strings.
inline constexpr auto kRetornoOfArrayOfCargaAgrupadaAguardandoIntegracaoVQbIXuKlCampos =
    Retorno(Lista("Objeto", "CargaAgrupadaAguardandoIntegracao", uri::WebService_Carga));
// The items are the CargaCancelamento of WebService_CargaCancelamento. The single-object reply for
// CargaCancelamento uses the type of that name in WebService_Carga, so the two replies don't share
// a payload table.
inline constexpr auto kRetornoOfArrayOfCargaCancelamentog6I2ue_SmCampos =
    Retorno(Lista("Objeto", "CargaCancelamento", uri::WebService_CargaCancelamento));
inline constexpr auto kRetornoOfArrayOfCargaIntegracaoVQbIXuKlCampos =
    Retorno(Lista("Objeto", "CargaIntegracao", uri::WebService_Carga));
inline constexpr auto kRetornoOfArrayOfCargaSituacaoVQbIXuKlCampos =
    Retorno(Lista("Objeto", "CargaSituacao", uri::WebService_Carga));
inline constexpr auto kRetornoOfArrayOfCargaVQbIXuKlCampos = Retorno(Lista("Objeto", "Carga", uri::WebService_Carga));
inline constexpr auto kRetornoOfArrayOfDadosAverbacao_S2VakUszCampos =
    Retorno(Lista("Objeto", "DadosAverbacao", uri::Embarcador_CTe));
inline constexpr auto kRetornoOfArrayOfDocumentacaooGuvdyq5Campos =
    Retorno(Lista("Objeto", "Documentacao", uri::Embarcador_Documentos));
inline constexpr auto kRetornoOfArrayOfEDINotfisYCIsJlsPCampos =
    Retorno(Lista("Objeto", "EDINotfis", uri::Embarcador_Carga));
inline constexpr auto kRetornoOfArrayOfProtocolosVQbIXuKlCampos =
    Retorno(Lista("Objeto", "Protocolos", uri::WebService_Carga));
inline constexpr auto kRetornoOfArrayOfRateioFreteProdutoknUzgH84Campos =
    Retorno(Lista("Objeto", "RateioFreteProduto", uri::Embarcador_Pedido));
inline constexpr auto kRetornoOfArrayOfSituacaoCTepIzbOyUQCampos =
    Retorno(Lista("Objeto", "SituacaoCTe", uri::WebService_CTe));
inline constexpr auto kRetornoOfArrayOfstringuHEDJ7DjCampos = Retorno(Textos("Objeto"));
// This reply and the next both carry a type called CTe, here from Embarcador_CTe and there from
// WebService_CTe. Swapping the suffixes or the namespaces would pair a reply with the wrong field
// table.
inline constexpr auto kRetornoOfCTe_S2VakUszCampos = Retorno(Objeto("Objeto", "CTe", uri::Embarcador_CTe));
inline constexpr auto kRetornoOfCTepIzbOyUQCampos = Retorno(Objeto("Objeto", "CTe", uri::WebService_CTe));
inline constexpr auto kRetornoOfCanhotoNotaFiscal6G1AQy_SxCampos =
    Retorno(Objeto("Objeto", "CanhotoNotaFiscal", uri::Embarcador_NFe));
inline constexpr auto kRetornoOfCargaCancelamentoVQbIXuKlCampos =
    Retorno(Objeto("Objeto", "CargaCancelamento", uri::WebService_Carga));
inline constexpr auto kRetornoOfCargaVQbIXuKlCampos = Retorno(Objeto("Objeto", "Carga", uri::WebService_Carga));
// The payload is the short Carga from WebService_Carga_Resumo, with four fields, not the Carga
// from WebService_Carga used by the reply above.
inline constexpr auto kRetornoOfCargapqvO6z3KCampos =
    Retorno(Objeto("Objeto", "Carga", uri::WebService_Carga_Resumo));
inline constexpr auto kRetornoOfCarregamentoPreCargaYCIsJlsPCampos =
    Retorno(Objeto("Objeto", "CarregamentoPreCarga", uri::Embarcador_Carga));
inline constexpr auto kRetornoOfDocumentosCTepIzbOyUQCampos =
    Retorno(Objeto("Objeto", "DocumentosCTe", uri::WebService_CTe));
inline constexpr auto kRetornoOfFaturasCTepIzbOyUQCampos =
    Retorno(Objeto("Objeto", "FaturasCTe", uri::WebService_CTe));
inline constexpr auto kRetornoOfMDFeUBGeyIFJCampos = Retorno(Objeto("Objeto", "MDFe", uri::WebService_MDFe));
// The wire name carries two suffixes: pIzbOyUQ belongs to the inner page type and 51p1vPsU is
// added for the page's own namespace, ZAZ_WebService. Reading goes from Objeto to
// PaginacaoOfCTeAverbacaopIzbOyUQ, then through its Itens to each CTeAverbacao.
inline constexpr auto kRetornoOfPaginacaoOfCTeAverbacaopIzbOyUQ51p1vPsUCampos =
    Retorno(Objeto("Objeto", "PaginacaoOfCTeAverbacaopIzbOyUQ", uri::ZAZ_WebService));
inline constexpr auto kRetornoOfPaginacaoOfCTeComplementarpIzbOyUQ51p1vPsUCampos =
    Retorno(Objeto("Objeto", "PaginacaoOfCTeComplementarpIzbOyUQ", uri::ZAZ_WebService));
inline constexpr auto kRetornoOfPaginacaoOfCTeFaturapIzbOyUQ51p1vPsUCampos =
    Retorno(Objeto("Objeto", "PaginacaoOfCTeFaturapIzbOyUQ", uri::ZAZ_WebService));
inline constexpr auto kRetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsUCampos =
    Retorno(Objeto("Objeto", "PaginacaoOfCTepIzbOyUQ", uri::ZAZ_WebService));
inline constexpr auto kRetornoOfPaginacaoOfCanhoto6G1AQy_Sx51p1vPsUCampos =
    Retorno(Objeto("Objeto", "PaginacaoOfCanhoto6G1AQy_Sx", uri::ZAZ_WebService));
inline constexpr auto kRetornoOfPaginacaoOfCanhotoAvulso6G1AQy_Sx51p1vPsUCampos =
    Retorno(Objeto("Objeto", "PaginacaoOfCanhotoAvulso6G1AQy_Sx", uri::ZAZ_WebService));
inline constexpr auto kRetornoOfPaginacaoOfCarregamentoYCIsJlsP51p1vPsUCampos =
    Retorno(Objeto("Objeto", "PaginacaoOfCarregamentoYCIsJlsP", uri::ZAZ_WebService));
inline constexpr auto kRetornoOfPaginacaoOfDadosNotaFiscalgj5B5PAD51p1vPsUCampos =
    Retorno(Objeto("Objeto", "PaginacaoOfDadosNotaFiscalgj5B5PAD", uri::ZAZ_WebService));
inline constexpr auto kRetornoOfPaginacaoOfMDFeUBGeyIFJ51p1vPsUCampos =
    Retorno(Objeto("Objeto", "PaginacaoOfMDFeUBGeyIFJ", uri::ZAZ_WebService));
inline constexpr auto kRetornoOfPaginacaoOfModeloVeicularYCIsJlsP51p1vPsUCampos =
    Retorno(Objeto("Objeto", "PaginacaoOfModeloVeicularYCIsJlsP", uri::ZAZ_WebService));
inline constexpr auto kRetornoOfPaginacaoOfNotaFiscal6G1AQy_Sx51p1vPsUCampos =
    Retorno(Objeto("Objeto", "PaginacaoOfNotaFiscal6G1AQy_Sx", uri::ZAZ_WebService));
inline constexpr auto kRetornoOfPaginacaoOfProtocolosVQbIXuKl51p1vPsUCampos =
    Retorno(Objeto("Objeto", "PaginacaoOfProtocolosVQbIXuKl", uri::ZAZ_WebService));
// The double 5 is correct: the inner suffix oGuvdyq5 ends in 5 and the outer one, 51p1vPsU, starts
// with 5.
inline constexpr auto kRetornoOfPaginacaoOfProtocolosoGuvdyq551p1vPsUCampos =
    Retorno(Objeto("Objeto", "PaginacaoOfProtocolosoGuvdyq5", uri::ZAZ_WebService));
inline constexpr auto kRetornoOfPaginacaoOfRetornoAlteracaoPedidoR2jBdO9H51p1vPsUCampos =
    Retorno(Objeto("Objeto", "PaginacaoOfRetornoAlteracaoPedidoR2jBdO9H", uri::ZAZ_WebService));
inline constexpr auto kRetornoOfPaginacaoOfTipoCargaEmbarcadorYCIsJlsP51p1vPsUCampos =
    Retorno(Objeto("Objeto", "PaginacaoOfTipoCargaEmbarcadorYCIsJlsP", uri::ZAZ_WebService));
inline constexpr auto kRetornoOfPaginacaoOfTipoOperacaoYCIsJlsP51p1vPsUCampos =
    Retorno(Objeto("Objeto", "PaginacaoOfTipoOperacaoYCIsJlsP", uri::ZAZ_WebService));
inline constexpr auto kRetornoOfPaginacaoOfTitulopIzbOyUQ51p1vPsUCampos =
    Retorno(Objeto("Objeto", "PaginacaoOfTitulopIzbOyUQ", uri::ZAZ_WebService));
inline constexpr auto kRetornoOfPaginacaoOfValePedagioVQbIXuKl51p1vPsUCampos =
    Retorno(Objeto("Objeto", "PaginacaoOfValePedagioVQbIXuKl", uri::ZAZ_WebService));
// The inner name PaginacaoOfint has no suffix, but the outer one still gets 51p1vPsU, because the
// page is itself a type of ZAZ_WebService.
inline constexpr auto kRetornoOfPaginacaoOfint51p1vPsUCampos =
    Retorno(Objeto("Objeto", "PaginacaoOfint", uri::ZAZ_WebService));
// The number comes wrapped in an object with the single field protocoloMDFeManual, so it is one
// level deeper than in the plain integer reply.
inline constexpr auto kRetornoOfProtocoloMDFeManualUBGeyIFJCampos =
    Retorno(Objeto("Objeto", "ProtocoloMDFeManual", uri::WebService_MDFe));
inline constexpr auto kRetornoOfProtocolosVQbIXuKlCampos =
    Retorno(Objeto("Objeto", "Protocolos", uri::WebService_Carga));
// The payload is an enumeration, so Objeto holds one value name as text and has no child fields to
// walk.
inline constexpr auto kRetornoOfRetornoSolicitacaoCancelamentoTRAZTvlXCampos =
    Retorno(Enumeracao("Objeto", "RetornoSolicitacaoCancelamento", uri::Embarcador_Enumeradores));
inline constexpr auto kRetornoOfStatusMDFeCgwIm_SdBCampos =
    Retorno(Enumeracao("Objeto", "StatusMDFe", uri::Dominio_Enumeradores));
// In this reply and the two after it, the value itself is the content of Objeto, so there is no
// payload type to look up.
inline constexpr auto kRetornoOfbooleanCampos = Retorno(Valor("Objeto", Kind::Boolean));
inline constexpr auto kRetornoOfintCampos = Retorno(Valor("Objeto", Kind::Int));
inline constexpr auto kRetornoOfstringCampos = Retorno(Texto("Objeto"));

} // namespace torka::transport::ZAZ_WebService
