// The enumerations of the data-contract namespace Dominio.Enumeradores.
#pragma once

#include "services/transport/Campos.h"

namespace torka::transport::Dominio_Enumeradores {

// Spells out the value names of the enumerated types that message fields refer to by type name and
// by the Dominio_Enumeradores URI: a field typed FormaAverbacaoCTE, for instance, corresponds to
// kFormaAverbacaoCTEValores. The arrays are constexpr views over string literals, so they own
// nothing and need no start-up code. They hold no numeric codes; an entry has just a spelling and
// a position, and a position has meaning only inside its own array.
inline constexpr std::string_view kFormaAverbacaoCTEValores[] = {
    "Definitiva", "Provisoria",
};
inline constexpr std::string_view kIntegradoraAverbacaoValores[] = {
    "NaoDefinido", "ATM", "Quorum", "PortoSeguro", "ELT", "Senig",
};
inline constexpr std::string_view kOpcaoSimNaoValores[] = {
    "Nao", "Sim", "Todos",
};
inline constexpr std::string_view kStatusAverbacaoCTeValores[] = {
    "Pendente", "Sucesso", "Cancelado", "Enviado", "AgEmissao", "AgCancelamento", "Rejeicao", "Todos",
};
inline constexpr std::string_view kStatusCCeValores[] = {
    "EmDigitacao", "Pendente", "Enviado", "Autorizado", "Rejeicao",
};
inline constexpr std::string_view kStatusMDFeValores[] = {
    "Todos", "EmDigitacao", "Pendente", "Enviado", "Autorizado", "EmEncerramento", "Encerrado", "EmCancelamento",
    "Cancelado", "Rejeicao", "EmitidoContingencia", "AguardandoCompraValePedagio", "EventoInclusaoMotoristaEnviado",
};
inline constexpr std::string_view kTipoAmbienteValores[] = {
    "Nenhum", "Producao", "Homologacao",
};
inline constexpr std::string_view kTipoAverbacaoCTeValores[] = {
    "Autorizacao", "Cancelamento",
};
inline constexpr std::string_view kTipoCTEValores[] = {
    "Todos", "Normal", "Complemento", "Anulacao", "Substituto",
};
inline constexpr std::string_view kTipoCampoCCeValores[] = {
    "Texto", "Inteiro", "Decimal", "Selecao", "Data",
};
inline constexpr std::string_view kTipoCompraValePedagioValores[] = {
    "Nenhum", "Cartao", "Tag", "Cupom",
};
inline constexpr std::string_view kTipoDocumentoAnulacaoValores[] = {
    "NFe", "CTe", "CTouNF",
};
inline constexpr std::string_view kTipoDocumentoAverbacaoValores[] = {
    "Conhecimento", "OrdemServico",
};
inline constexpr std::string_view kTipoDocumentoCTeValores[] = {
    "NFe", "NF", "Outros",
};
inline constexpr std::string_view kTipoImpressaoValores[] = {
    "Retrato", "Paisagem",
};
inline constexpr std::string_view kTipoPagamentoValores[] = {
    "Pago", "A_Pagar", "Outros",
};
inline constexpr std::string_view kTipoPessoaValores[] = {
    "Fisica", "Juridica",
};
inline constexpr std::string_view kTipoPropostaFeederValores[] = {
    "Mercosul", "Alianca", "HSBR", "Outros",
};
inline constexpr std::string_view kTipoProprietarioVeiculoValores[] = {
    "TACAgregado", "TACIndependente", "Outros",
};
inline constexpr std::string_view kTipoRateioProdutosValores[] = {
    "Nenhum", "Peso", "Valor",
};
inline constexpr std::string_view kTipoSeguroValores[] = {
    "Remetente", "Expedidor", "Recebedor", "Destinatario", "Emitente_CTE", "Tomador_Servico",
};
inline constexpr std::string_view kTipoServicoValores[] = {
    "Normal", "SubContratacao", "Redespacho", "RedIntermediario", "ServVinculadoMultimodal", "TransporteDePessoas",
    "TransporteDeValores", "ExcessoDeBagagem",
};
// NaoInformado takes index 0 and shifts the names shared with kTipoSeguroValores by one: Remetente
// is 0 there and 1 here, Destinatario 3 there and 4 here.
inline constexpr std::string_view kTipoTomadorValores[] = {
    "NaoInformado", "Remetente", "Expedidor", "Recebedor", "Destinatario", "Intermediario", "Outros",
};
// M3 and M3_ST are separate entries, so a match has to compare the whole name and not a prefix.
inline constexpr std::string_view kUnidadeMedidaValores[] = {
    "M3", "KG", "TON", "UN", "LT", "MMBTU", "M3_ST",
};

} // namespace torka::transport::Dominio_Enumeradores
