// The namespaces of the transport-management service: each data-contract
// namespace's URI is WCF's data-contract prefix followed by its dotted name.
#pragma once

#include "platform/net/soap/SoapContract.h"

namespace torka::transport::uri {

// A constant for a namespace below Dominio.ObjetosDeValor drops that part and writes the remaining
// dots as underscores: Embarcador_Carga_MontagemCarga ends in Embarcador.Carga.MontagemCarga. This
// one lies outside ObjetosDeValor, so it keeps Dominio in its name. XML namespaces are compared
// character by character, so a changed letter case or an added slash would name a different
// namespace.
inline constexpr std::string_view Dominio_Enumeradores =
    "http://schemas.datacontract.org/2004/07/Dominio.Enumeradores";
// The parent namespace itself. Namespaces do not inherit, so a type registered under this URI is
// not the same as one of that name under a longer URI.
inline constexpr std::string_view ObjetosDeValor = "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor";
// One of three namespaces ending in CTe, beside Embarcador_CTe and WebService_CTe. The parameter
// lists of ICTe draw on those two and not on this one.
inline constexpr std::string_view CTe = "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.CTe";
inline constexpr std::string_view Embarcador_CTe =
    "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.CTe";
// Supplies the Carregamento that GerarCarregamento sends; GerarEncaixeRetira sends a Carregamento
// too, but from WebService_Carregamento_EncaixeRetira.
inline constexpr std::string_view Embarcador_Carga =
    "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.Carga";
inline constexpr std::string_view Embarcador_Carga_MontagemCarga =
    "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.Carga.MontagemCarga";
inline constexpr std::string_view Embarcador_ConfiguracaoContabil =
    "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.ConfiguracaoContabil";
// Has a Protocolos of its own, which BuscarDocumentacao takes. The other operations of ICargas and
// ICTe that pass a Protocolos use the one in WebService_Carga.
inline constexpr std::string_view Embarcador_Documentos =
    "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.Documentos";
// Enumerations are spread over more than one namespace: TipoDocumentoRetorno is looked up here,
// FormaAverbacaoCTE in Dominio_Enumeradores.
inline constexpr std::string_view Embarcador_Enumeradores =
    "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.Enumeradores";
inline constexpr std::string_view Embarcador_Escrituracao =
    "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.Escrituracao";
inline constexpr std::string_view Embarcador_Filial =
    "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.Filial";
inline constexpr std::string_view Embarcador_Financeiro =
    "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.Financeiro";
inline constexpr std::string_view Embarcador_Frete =
    "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.Frete";
inline constexpr std::string_view Embarcador_Frota =
    "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.Frota";
inline constexpr std::string_view Embarcador_ICMS =
    "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.ICMS";
inline constexpr std::string_view Embarcador_ISS =
    "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.ISS";
inline constexpr std::string_view Embarcador_Localidade =
    "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.Localidade";
inline constexpr std::string_view Embarcador_Logistica =
    "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.Logistica";
inline constexpr std::string_view Embarcador_NFe =
    "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.NFe";
// SalvarProduto takes its Produto from here, not from Embarcador_Produtos, whose name would
// suggest it.
inline constexpr std::string_view Embarcador_Pedido =
    "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.Pedido";
inline constexpr std::string_view Embarcador_Pessoas =
    "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.Pessoas";
inline constexpr std::string_view Embarcador_Produtos =
    "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.Produtos";
inline constexpr std::string_view Embarcador_Usuarios =
    "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.Usuarios";
// Singular and directly below ObjetosDeValor, so it is not interchangeable with either of the two
// plural Enumeradores constants.
inline constexpr std::string_view Enumerador =
    "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Enumerador";
inline constexpr std::string_view MDFe = "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.MDFe";
inline constexpr std::string_view WebService =
    "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.WebService";
inline constexpr std::string_view WebService_CTe =
    "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.WebService.CTe";
// The namespace named most often by the ICargas parameters, among them Protocolos and
// CargaIntegracao.
inline constexpr std::string_view WebService_Carga =
    "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.WebService.Carga";
inline constexpr std::string_view WebService_Carga_Agrupamento =
    "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.WebService.Carga.Agrupamento";
inline constexpr std::string_view WebService_Carga_Resumo =
    "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.WebService.Carga.Resumo";
// CargaCancelamento is a single segment: the constant has no underscore inside it because the URI
// has no dot there. It is a sibling of WebService_Carga, not a child like WebService_Carga_Resumo.
inline constexpr std::string_view WebService_CargaCancelamento =
    "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.WebService.CargaCancelamento";
inline constexpr std::string_view WebService_Carregamento_EncaixeRetira =
    "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.WebService.Carregamento.EncaixeRetira";
inline constexpr std::string_view WebService_GestaoPatio =
    "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.WebService.GestaoPatio";
inline constexpr std::string_view WebService_MDFe =
    "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.WebService.MDFe";
inline constexpr std::string_view WebService_NFe =
    "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.WebService.NFe";
inline constexpr std::string_view WebService_Ocorrencia =
    "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.WebService.Ocorrencia";
inline constexpr std::string_view WebService_Pedido =
    "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.WebService.Pedido";
inline constexpr std::string_view WebService_Rest =
    "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.WebService.Rest";
inline constexpr std::string_view WebService_Rest_Corvanta =
    "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.WebService.Rest.Corvanta";
// The one namespace here that does not start with Dominio. The reply wrappers belong to it, while
// the types they wrap can come from the others.
inline constexpr std::string_view ZAZ_WebService = "http://schemas.datacontract.org/2004/07/ZAZ.WebService";

} // namespace torka::transport::uri
