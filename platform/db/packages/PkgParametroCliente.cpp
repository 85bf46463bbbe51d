// TORKA_FIS.PKG_PARAMETRO_CLIENTE: the client's ledger accounts. EXISTE_CONTA_CONTABIL_CLIENTE
// tells whether the client has its account for the company (a row of PARAMETRO_CLIENTE, or its
// own account belonging to that company); EXISTE_CONTA_VINCULADA whether its client row links an
// account at all; INSERE_CONTA_ANALITICA_CLIENTE creates a last-level account named after the
// client below the synthetic account (by number, in the company), releases it for clients and
// links it to the client row. A client code that has no client row is refused. It runs in its
// caller's transaction and commits nothing.
#include "platform/db/packages/DatabasePackages.h"

#include "platform/db/EngineStatement.h"
#include "platform/db/dialect/OracleSession.h"
#include "platform/db/packages/PackageSupport.h"

namespace torka::db::oracle {

namespace {

SqlValue simOuNao(bool sim) { return SqlValue::of(std::string(sim ? "S" : "N")); }

void insereContaAnalitica(OracleSession& s, double empresa, double cliente, double sintetica)
{
    EngineStatement nome(s.db, "SELECT razao_social FROM torka_fin__cliente WHERE codigo_cliente = ?1");
    nome.bind(1, cliente);
    if (!nome.step())
        throw OracleError(20001, "Cliente " + SqlValue::of(cliente).toText() + " não cadastrado.");
    const std::string razao = nome.isNull(0) ? std::string() : nome.text(0);
    const long long id = createAnalyticAccount(s, empresa, sintetica, razao);
    EngineStatement libera(s.db, "INSERT INTO torka_fis__conta_contabil_cliente (codigo_conta_contabil) VALUES (?1)");
    libera.bind(1, id);
    libera.run();
    EngineStatement liga(s.db, "UPDATE torka_fin__cliente SET codigo_conta_contabil = ?1 WHERE codigo_cliente = ?2");
    liga.bind(1, id);
    liga.bind(2, cliente);
    liga.run();
}

} // namespace

void registerPkgParametroCliente(PackageRegistry& r)
{
    r.define("TORKA_FIS.PKG_PARAMETRO_CLIENTE.EXISTE_CONTA_CONTABIL_CLIENTE", [](OracleSession& s, std::vector<SqlValue>& args) {
        requireArgs(args, 2, "EXISTE_CONTA_CONTABIL_CLIENTE");
        EngineStatement st(s.db,
                           "SELECT 1 FROM torka_fis__parametro_cliente WHERE codigo_empresa = ?1 AND codigo_cliente = ?2 "
                           "UNION ALL SELECT 1 FROM torka_fin__cliente c JOIN torka_fis__conta_contabil a ON "
                           "a.codigo_conta_contabil = c.codigo_conta_contabil WHERE c.codigo_cliente = ?2 AND a.codigo_empresa = ?1");
        st.bind(1, args[0].number());
        st.bind(2, args[1].number());
        return simOuNao(st.step());
    }, "'S' when the client has its ledger account for the company (company, client)");
    r.define("TORKA_FIS.PKG_PARAMETRO_CLIENTE.EXISTE_CONTA_VINCULADA", [](OracleSession& s, std::vector<SqlValue>& args) {
        requireArgs(args, 2, "EXISTE_CONTA_VINCULADA");
        EngineStatement st(s.db, "SELECT 1 FROM torka_fin__cliente WHERE codigo_cliente = ?1 AND codigo_conta_contabil IS NOT NULL");
        st.bind(1, args[1].number());
        return simOuNao(st.step());
    }, "'S' when the client row links a ledger account (company, client)");
    r.define("TORKA_FIS.PKG_PARAMETRO_CLIENTE.INSERE_CONTA_ANALITICA_CLIENTE", [](OracleSession& s, std::vector<SqlValue>& args) {
        requireArgs(args, 3, "INSERE_CONTA_ANALITICA_CLIENTE");
        insereContaAnalitica(s, args[0].number(), args[1].number(), args[2].number());
        return SqlValue::null();
    }, "creates the client's analytic account below the synthetic account and links it (company, client, synthetic number)");
}

} // namespace torka::db::oracle
