// The routines the card checkout calls in the database: TORKA_VEN.PKG_PEDIDO's
// notification of an order's payment link (the e-mail to the client, which belongs to
// the database: nothing to answer here) and TORKA.PKG_RPL's replication mode of the
// session (the replication belongs to the database too; a test reads the calls).
#include "platform/db/packages/DatabasePackages.h"

#include "platform/db/dialect/OracleSession.h"
#include "platform/db/packages/PackageSupport.h"

namespace torka::db::oracle {

void registerPkgPedidoLinkPagamento(PackageRegistry& r)
{
    r.define("TORKA_VEN.PKG_PEDIDO.INSERIR_NOTIFICACAO_LINK_PGTO",
             [](OracleSession&, std::vector<SqlValue>& args) {
                 requireArgs(args, 1, "INSERIR_NOTIFICACAO_LINK_PGTO");
                 return SqlValue::null();
             },
             "queues the e-mail that sends an order's payment link to its client");
    r.define("TORKA.PKG_RPL.ENABLE_REPLICATION_MODE",
             [](OracleSession&, std::vector<SqlValue>&) { return SqlValue::null(); },
             "switches the session's replication mode on (its writes are not replicated back)");
    r.define("TORKA.PKG_RPL.DISABLE_REPLICATION_MODE",
             [](OracleSession&, std::vector<SqlValue>&) { return SqlValue::null(); },
             "switches the session's replication mode off");
}

} // namespace torka::db::oracle
