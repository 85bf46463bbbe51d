// The message types of the data-contract namespace Dominio.ObjetosDeValor.Embarcador.Pedido.
// Fields in wire order, with the defaults of Campos.h.
#pragma once

#include "services/transport/Campos.h"

namespace torka::transport::Embarcador_Pedido {

using namespace campos;

// Links one order, by its Int ProtocoloPedido, to a list of loading blocks defined in the
// MontagemCarga namespace.
inline constexpr FieldInfo kBlocosPedidosCarregamentoCampos[] = {
    Lista("BlocosCarregamento", "BlocoCarregamento", uri::Embarcador_Carga_MontagemCarga),
    Valor("ProtocoloPedido", Kind::Int),
};
// Has the same fields as CanalVenda, but the type name is part of the contract, so the two are not
// interchangeable.
inline constexpr FieldInfo kCanalEntregaCampos[] = {
    Texto("CodigoIntegracao"),
    Texto("Descricao"),
    Objeto("Filial", "Filial", uri::Embarcador_Filial),
};
inline constexpr FieldInfo kCanalVendaCampos[] = {
    Texto("CodigoIntegracao"),
    Texto("Descricao"),
    Objeto("Filial", "Filial", uri::Embarcador_Filial),
};
inline constexpr FieldInfo kDepositoCampos[] = {
    Texto("CodigoIntegracao"),
    Texto("Descricao"),
};
// Credit and debit accounts share the type PlanoDeConta; only the element name says which side an
// account is on.
inline constexpr FieldInfo kFinalidadeProdutoCampos[] = {
    Texto("CodigoIntegracao"),
    Texto("Descricao"),
    Objeto("PlanoContaCredito", "PlanoDeConta", uri::Embarcador_Financeiro),
    Objeto("PlanoContaDebito", "PlanoDeConta", uri::Embarcador_Financeiro),
};
// Starts with the fields of CanalEntrega and adds an Int priority and a Boolean.
inline constexpr FieldInfo kLinhaSeparacaoCampos[] = {
    Texto("CodigoIntegracao"),
    Texto("Descricao"),
    Objeto("Filial", "Filial", uri::Embarcador_Filial),
    Valor("NivelPrioridade", Kind::Int),
    Valor("Roteiriza", Kind::Boolean),
};
inline constexpr FieldInfo kMarcaProdutoCampos[] = {
    Texto("CodigoIntegracao"),
    Texto("Descricao"),
};
// Ordinal order explains places that look odd: CSTICMS precedes Camada and CodigocEAN follows
// CodigoProduto, as capitals sort before lower case. QtdPalet and QuantidadePallet are two
// separate Decimal fields, as are Altura and AlturaCM. Box counts such as QuantidadeCaixa are Int,
// while Quantidade is Decimal and can hold fractions. Imuno is the one field that can be nil, so
// nil must not be read as 0. Filiais and Organizacao are lists whose types come from
// WebService_Pedido, and ProdutoLotes takes Lote from the NFe namespace.
inline constexpr FieldInfo kProdutoCampos[] = {
    Valor("Altura", Kind::Decimal),
    Valor("AlturaCM", Kind::Decimal),
    Valor("Atualizar", Kind::Boolean),
    Texto("CSTICMS"),
    Valor("Camada", Kind::Decimal),
    Texto("Canal"),
    Texto("CanalDistribuicao"),
    Texto("ClasseLogistica"),
    Valor("Codigo", Kind::Int),
    Texto("CodigoDocumentacao"),
    Texto("CodigoEAN"),
    Texto("CodigoGrupoProduto"),
    Texto("CodigoNCM"),
    Texto("CodigoNFCI"),
    Texto("CodigoOrganizacao"),
    Texto("CodigoProduto"),
    Texto("CodigocEAN"),
    Valor("Comprimento", Kind::Decimal),
    Valor("ComprimentoCM", Kind::Decimal),
    Texto("DescricaoGrupoProduto"),
    Texto("DescricaoProduto"),
    Objeto("EnderecoProduto", "EnderecoProduto", uri::Embarcador_Produtos),
    Lista("Filiais", "Filiais", uri::WebService_Pedido),
    Objeto("FinalidadeProduto", "FinalidadeProduto", uri::Embarcador_Pedido),
    Texto("IdDemanda"),
    PodeSerNil(Valor("Imuno", Kind::Int)),
    Valor("InativarCadastro", Kind::Boolean),
    Valor("Largura", Kind::Decimal),
    Valor("LarguraCM", Kind::Decimal),
    Valor("Lastro", Kind::Decimal),
    Objeto("LinhaSeparacao", "LinhaSeparacao", uri::Embarcador_Pedido),
    Objeto("MarcaProduto", "MarcaProduto", uri::Embarcador_Pedido),
    Valor("MetroCubito", Kind::Decimal),
    Texto("Observacao"),
    Texto("ObservacaoCarga"),
    Lista("Organizacao", "Organizacao", uri::WebService_Pedido),
    Texto("OrigemMercadoria"),
    Valor("PalletFechado", Kind::Boolean),
    Valor("PesoLiquidoUnitario", Kind::Decimal),
    Valor("PesoTotalEmbalagem", Kind::Decimal),
    Valor("PesoUnitario", Kind::Decimal),
    Lista("ProdutoDivisoesCapacidade", "ProdutoDivisaoCapacidade", uri::Embarcador_Pedido),
    Lista("ProdutoLotes", "Lote", uri::Embarcador_NFe),
    Valor("QtdPalet", Kind::Decimal),
    Valor("Quantidade", Kind::Decimal),
    Valor("QuantidadeCaixa", Kind::Int),
    Valor("QuantidadeCaixaPorPallet", Kind::Int),
    Valor("QuantidadeCaixasVazias", Kind::Int),
    Valor("QuantidadeCaixasVaziasPlanejadas", Kind::Int),
    Valor("QuantidadeEmbalagem", Kind::Decimal),
    Valor("QuantidadePallet", Kind::Decimal),
    Valor("QuantidadePlanejada", Kind::Decimal),
    Valor("QuantidadePorCaixa", Kind::Int),
    Texto("Setor"),
    Texto("SetorLogistica"),
    Texto("SiglaModalidade"),
    Texto("SiglaUnidade"),
    Texto("TemperaturaTransporte"),
    Objeto("TipoEmbalagem", "TipoEmbalagem", uri::Embarcador_Pedido),
    Texto("UnidadeMedida"),
    Valor("ValorDesconto", Kind::Decimal),
    Valor("ValorTotal", Kind::Decimal),
    Valor("ValorUnitario", Kind::Decimal),
};
// Coluna and Piso can be nil, so a division without a column or floor stays distinct from one at
// number 0. The unit is an object from Embarcador_Carga, unlike the text UnidadeMedida of Produto.
inline constexpr FieldInfo kProdutoDivisaoCapacidadeCampos[] = {
    Valor("Capacidade", Kind::Decimal),
    PodeSerNil(Valor("Coluna", Kind::Int)),
    Texto("Descricao"),
    PodeSerNil(Valor("Piso", Kind::Int)),
    Valor("Quantidade", Kind::Decimal),
    Valor("QuantidadePlanejada", Kind::Decimal),
    Objeto("UnidadeDeMedida", "UnidadeDeMedida", uri::Embarcador_Carga),
};
// One entry holds the freight share of one product, identified by text keys for invoice, product,
// load and order. The share is given in total and as separate net freight, ICMS and toll amounts,
// with the remaining detail per component in ListaRateioComponentes.
inline constexpr FieldInfo kRateioFreteProdutoCampos[] = {
    Texto("ChaveNFe"),
    Texto("CodigoProduto"),
    Texto("DescricaoProduto"),
    Lista("ListaRateioComponentes", "RateioFreteProdutoComponentes", uri::Embarcador_Pedido),
    Texto("NumeroCarga"),
    Texto("NumeroPedido"),
    Valor("ValorRateado", Kind::Decimal),
    Valor("ValorRateadoFreteLiquido", Kind::Decimal),
    Valor("ValorRateadoICMS", Kind::Decimal),
    Valor("ValorRateadoValePedagio", Kind::Decimal),
};
// The type name is plural, but each instance is one component with a single amount. The spelling
// ValorRateadoComponete is the element name and has to stay.
inline constexpr FieldInfo kRateioFreteProdutoComponentesCampos[] = {
    Texto("CodigoIntegracaoComponente"),
    Texto("DescricaoComponente"),
    Valor("ValorRateadoComponete", Kind::Decimal),
};
// Deposito and MarcaProduto have these same two text fields; only the type name separates the
// three.
inline constexpr FieldInfo kTipoEmbalagemCampos[] = {
    Texto("CodigoIntegracao"),
    Texto("Descricao"),
};

} // namespace torka::transport::Embarcador_Pedido
