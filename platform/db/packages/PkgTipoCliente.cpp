// TORKA_FIN.PKG_TIPO_CLIENTE: the price tables a client takes from its client type.
// ATUALIZAR_TABELA_PRECO_CLIENTE (client-type sequence, client code) gives a client of a type
// that uses its standard price table that table as its one default table: the client's other
// tables stay, no longer default, and a table it already lists becomes the default. A type
// without a standard table changes nothing. It runs in its caller's transaction and commits
// nothing.
#include "platform/db/packages/DatabasePackages.h"

#include "platform/db/EngineStatement.h"
#include "platform/db/dialect/OracleSession.h"
#include "platform/db/packages/PackageSupport.h"

namespace torka::db::oracle {

void registerPkgTipoCliente(PackageRegistry& r)
{
    r.define("TORKA_FIN.PKG_TIPO_CLIENTE.ATUALIZAR_TABELA_PRECO_CLIENTE", [](OracleSession& s, std::vector<SqlValue>& args) {
        requireArgs(args, 2, "ATUALIZAR_TABELA_PRECO_CLIENTE");
        const double tipo = args[0].number();
        const double cliente = args[1].number();
        EngineStatement padrao(s.db, "SELECT sequencial_tabela_preco FROM torka_fin__tipo_cliente WHERE sequencial_tipo_cliente = "
                                     "?1 AND COALESCE(utiliza_tabela_preco_padrao, 0) = 1 AND sequencial_tabela_preco IS NOT NULL");
        padrao.bind(1, tipo);
        if (!padrao.step())
            return SqlValue::null();
        const long long tabela = padrao.integer(0);
        EngineStatement limpa(s.db, "UPDATE torka_fin__cliente_tabela_preco SET padrao = 0 WHERE codigo_cliente = ?1 AND "
                                    "COALESCE(sequencial_tabela_preco, -1) <> ?2");
        limpa.bindAll(cliente, tabela);
        limpa.run();
        EngineStatement marca(s.db, "UPDATE torka_fin__cliente_tabela_preco SET padrao = 1 WHERE codigo_cliente = ?1 AND "
                                    "sequencial_tabela_preco = ?2");
        marca.bindAll(cliente, tabela);
        marca.run();
        EngineStatement existe(s.db, "SELECT 1 FROM torka_fin__cliente_tabela_preco WHERE codigo_cliente = ?1 AND "
                                     "sequencial_tabela_preco = ?2");
        existe.bindAll(cliente, tabela);
        if (existe.step())
            return SqlValue::null();
        EngineStatement insere(s.db, "INSERT INTO torka_fin__cliente_tabela_preco (id_cliente_tabela_preco, codigo_cliente, "
                                     "sequencial_tabela_preco, padrao) VALUES (ora_nextval('torka_fin__sq_cliente_tabela_preco'), "
                                     "?1, ?2, 1)");
        insere.bindAll(cliente, tabela);
        insere.run();
        return SqlValue::null();
    }, "gives the client its type's standard price table as its default table (client-type sequence, client code)");
}

} // namespace torka::db::oracle
