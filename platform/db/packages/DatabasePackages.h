// The stand-ins of the database's PL/SQL packages and stored routines, one file
// per package: what the library calls in the database (PKG_TORKA, pkg_erro,
// TORKA_FIN.PKG_TITULO_PAGAR ...), answered here as the database would.
// registerDatabasePackages defines them all, in this order, when the package
// registry is made; a new package adds its file and one line there.
#pragma once

#include "platform/db/dialect/Packages.h"

namespace torka::db::oracle {

// registerDatabasePackages (Packages.h) calls them all.
// One per package (or stand-alone routines of a schema).
void registerPkgTorka(PackageRegistry& registry);
void registerPkgErro(PackageRegistry& registry);
void registerPkgFuncionario(PackageRegistry& registry);
void registerPkgEntidade(PackageRegistry& registry);
void registerTorkaRoutines(PackageRegistry& registry);
void registerPkgTituloPagar(PackageRegistry& registry);
void registerPkgTituloReceber(PackageRegistry& registry);
void registerPkgInstrucaoCobranca(PackageRegistry& registry);
void registerPkgTituloReceberComplementar(PackageRegistry& registry);
void registerPkgProdutoOrigemCombustivel(PackageRegistry& registry);
void registerPkgInconsistenciaContabil(PackageRegistry& registry);
void registerPkgHistoricoPlugBoleto(PackageRegistry& registry);
void registerPkgRemessa(PackageRegistry& registry);
void registerTorkaFinRoutines(PackageRegistry& registry);
void registerTituloPagarRoutines(PackageRegistry& registry);
void registerPkgTituloPagarAprovacao(PackageRegistry& registry);
void registerPkgPagamentoEletronico(PackageRegistry& registry);
void registerPkgFechamento(PackageRegistry& registry);
void registerPkgTituloPagarEmpenho(PackageRegistry& registry);
void registerPkgContaContabil(PackageRegistry& registry);
void registerPkgFinanceiro(PackageRegistry& registry);
void registerTorkaFinIndices(PackageRegistry& registry);
void registerPkgSaldoConta(PackageRegistry& registry);
void registerPkgMovimentoBancario(PackageRegistry& registry);
void registerTorkaMatCompras(PackageRegistry& registry);
void registerPkgNotaEntradaCusto(PackageRegistry& registry);
void registerPkgTributacaoEntrada(PackageRegistry& registry);
void registerNotaEntradaRoutines(PackageRegistry& registry);
void registerPkgNotaFiscalNfe(PackageRegistry& registry);
void registerPkgCancelamentoNfe(PackageRegistry& registry);
void registerPkgCancelamentoCte(PackageRegistry& registry);
void registerPkgDesfaturamentoCte(PackageRegistry& registry);
void registerPkgNotaEntradaCartaFrete(PackageRegistry& registry);
void registerPkgNotaSaida(PackageRegistry& registry);
void registerPkgGeracaoNfe(PackageRegistry& registry);
void registerPkgTabelaRateioItem(PackageRegistry& registry);
void registerPkgOcorrenciaPagar(PackageRegistry& registry);
void registerPkgTituloPagarVencimento(PackageRegistry& registry);
void registerContaEmpenhoRoutines(PackageRegistry& registry);
void registerPkgRecebimentoTitulo(PackageRegistry& registry);
void registerPkgTipoBaixa(PackageRegistry& registry);
void registerPkgChequePre(PackageRegistry& registry);
void registerPkgDevolucaoPedido(PackageRegistry& registry);
void registerPkgTabelaPreco(PackageRegistry& registry);
void registerPkgCliente(PackageRegistry& registry);
void registerPkgParametroCliente(PackageRegistry& registry);
void registerPkgParametroFornecedor(PackageRegistry& registry);
void registerPkgTipoCliente(PackageRegistry& registry);
void registerPkgCpr(PackageRegistry& registry);
void registerSysContext(PackageRegistry& registry);
void registerTorkaVenRoutines(PackageRegistry& registry);
void registerTorkaPdvRoutines(PackageRegistry& registry);
void registerPkgPedidoLinkPagamento(PackageRegistry& registry);
void registerPkgItemPedidoLote(PackageRegistry& registry);
void registerPkgIntegracaoLog(PackageRegistry& registry);
void registerPkgSupplierPay(PackageRegistry& registry);

} // namespace torka::db::oracle
