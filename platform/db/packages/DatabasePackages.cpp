#include "platform/db/packages/DatabasePackages.h"

namespace torka::db::oracle {

void registerDatabasePackages(PackageRegistry& registry)
{
    registerPkgTorka(registry);
    registerPkgErro(registry);
    registerTorkaRoutines(registry);
    registerPkgTituloPagar(registry);
    registerPkgTituloReceber(registry);
    registerPkgTituloReceberComplementar(registry);
    registerPkgProdutoOrigemCombustivel(registry);
    registerPkgInconsistenciaContabil(registry);
    registerPkgHistoricoPlugBoleto(registry);
    registerPkgRemessa(registry);
    registerTorkaFinRoutines(registry);
    registerTituloPagarRoutines(registry);
    registerPkgTituloPagarAprovacao(registry);
    registerPkgFechamento(registry);
    registerPkgTituloPagarEmpenho(registry);
    registerPkgContaContabil(registry);
    registerPkgFinanceiro(registry);
    registerTorkaFinIndices(registry);
    registerPkgSaldoConta(registry);
    registerPkgMovimentoBancario(registry);
}

} // namespace torka::db::oracle
