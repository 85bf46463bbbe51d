#include "platform/db/packages/DatabasePackages.h"

namespace torka::db::oracle {

void registerDatabasePackages(PackageRegistry& registry)
{
    registerPkgTorka(registry);
    registerPkgErro(registry);
    registerPkgFuncionario(registry);
    registerTorkaRoutines(registry);
    registerPkgTituloPagar(registry);
    registerPkgTituloReceber(registry);
    registerPkgInstrucaoCobranca(registry);
    registerPkgTituloReceberComplementar(registry);
    registerPkgProdutoOrigemCombustivel(registry);
    registerPkgInconsistenciaContabil(registry);
    registerPkgHistoricoPlugBoleto(registry);
    registerPkgRemessa(registry);
    registerTorkaFinRoutines(registry);
    registerTituloPagarRoutines(registry);
    registerPkgTituloPagarAprovacao(registry);
    registerPkgPagamentoEletronico(registry);
    registerPkgFechamento(registry);
    registerPkgTituloPagarEmpenho(registry);
    registerPkgContaContabil(registry);
    registerPkgFinanceiro(registry);
    registerTorkaFinIndices(registry);
    registerPkgSaldoConta(registry);
    registerPkgMovimentoBancario(registry);
    registerTorkaMatCompras(registry);
    registerPkgNotaEntradaCusto(registry);
    registerPkgTributacaoEntrada(registry);
    registerNotaEntradaRoutines(registry);
    registerPkgNotaFiscalNfe(registry);
    registerPkgCancelamentoNfe(registry);
    registerPkgCancelamentoCte(registry);
    registerPkgDesfaturamentoCte(registry);
    registerPkgNotaEntradaCartaFrete(registry);
    registerPkgNotaSaida(registry);
    registerPkgGeracaoNfe(registry);
    registerPkgTabelaRateioItem(registry);
    registerPkgOcorrenciaPagar(registry);
    registerPkgTituloPagarVencimento(registry);
    registerContaEmpenhoRoutines(registry);
    registerPkgRecebimentoTitulo(registry);
    registerPkgTipoBaixa(registry);
    registerPkgChequePre(registry);
    registerPkgDevolucaoPedido(registry);
    registerPkgTabelaPreco(registry);
    registerPkgCliente(registry);
    registerPkgParametroCliente(registry);
    registerPkgParametroFornecedor(registry);
    registerPkgTipoCliente(registry);
    registerPkgCpr(registry);
    registerSysContext(registry);
    registerPkgEntidade(registry);
    registerTorkaVenRoutines(registry);
    registerTorkaPdvRoutines(registry);
    registerPkgPedidoLinkPagamento(registry);
    registerPkgItemPedidoLote(registry);
    registerPkgIntegracaoLog(registry);
    registerPkgSupplierPay(registry);
}

} // namespace torka::db::oracle
