// TORKA_FIS.PKG_PARAMETRO_FORNECEDOR: the supplier's ledger accounts. EXISTE_CONTA_CONTABIL_FORNEC
// tells whether the supplier has its account for the company (a row of PARAMETRO_FORNECEDOR, or
// its own account belonging to that company); EXISTE_CONTA_VINCULADA whether its supplier row
// links an account at all; INSERE_CONTA_ANALITICA_FORNEC creates a last-level account named after
// the supplier below the synthetic account (by number, in the company), releases it for suppliers
// and links it to the supplier row. A supplier code that has no supplier row is refused. It runs
// in its caller's transaction and commits nothing.
#include "platform/db/packages/DatabasePackages.h"

#include "platform/db/EngineStatement.h"
#include "platform/db/dialect/OracleSession.h"
#include "platform/db/packages/PackageSupport.h"

namespace torka::db::oracle {

namespace {

SqlValue respostaFornecedor(bool sim) { return SqlValue::of(std::string(sim ? "S" : "N")); }

void insereContaAnaliticaFornecedor(OracleSession& s, double empresa, double fornecedor, double sintetica)
{
    EngineStatement nome(s.db, "SELECT razao_social FROM torka_mat__fornecedor WHERE codigo_fornecedor = ?1");
    nome.bind(1, fornecedor);
    if (!nome.step())
        throw OracleError(20001, "Fornecedor " + SqlValue::of(fornecedor).toText() + " não cadastrado.");
    const long long id = createAnalyticAccount(s, empresa, sintetica, nome.isNull(0) ? std::string() : nome.text(0));
    EngineStatement libera(s.db, "INSERT INTO torka_fis__conta_contabil_fornecedor (codigo_conta_contabil) VALUES (?1)");
    libera.bind(1, id);
    libera.run();
    EngineStatement liga(s.db, "UPDATE torka_mat__fornecedor SET codigo_conta_contabil = ?1 WHERE codigo_fornecedor = ?2");
    liga.bind(1, id);
    liga.bind(2, fornecedor);
    liga.run();
}

} // namespace

void registerPkgParametroFornecedor(PackageRegistry& r)
{
    r.define("TORKA_FIS.PKG_PARAMETRO_FORNECEDOR.EXISTE_CONTA_CONTABIL_FORNEC", [](OracleSession& s, std::vector<SqlValue>& args) {
        requireArgs(args, 2, "EXISTE_CONTA_CONTABIL_FORNEC");
        EngineStatement st(s.db,
                           "SELECT 1 FROM torka_fis__parametro_fornecedor WHERE codigo_empresa = ?1 AND codigo_fornecedor = ?2 "
                           "UNION ALL SELECT 1 FROM torka_mat__fornecedor f JOIN torka_fis__conta_contabil a ON "
                           "a.codigo_conta_contabil = f.codigo_conta_contabil WHERE f.codigo_fornecedor = ?2 AND "
                           "a.codigo_empresa = ?1");
        st.bind(1, args[0].number());
        st.bind(2, args[1].number());
        return respostaFornecedor(st.step());
    }, "'S' when the supplier has its ledger account for the company (company, supplier)");
    r.define("TORKA_FIS.PKG_PARAMETRO_FORNECEDOR.EXISTE_CONTA_VINCULADA", [](OracleSession& s, std::vector<SqlValue>& args) {
        requireArgs(args, 2, "EXISTE_CONTA_VINCULADA");
        EngineStatement st(s.db,
                           "SELECT 1 FROM torka_mat__fornecedor WHERE codigo_fornecedor = ?1 AND codigo_conta_contabil IS NOT NULL");
        st.bind(1, args[1].number());
        return respostaFornecedor(st.step());
    }, "'S' when the supplier row links a ledger account (company, supplier)");
    r.define("TORKA_FIS.PKG_PARAMETRO_FORNECEDOR.INSERE_CONTA_ANALITICA_FORNEC", [](OracleSession& s, std::vector<SqlValue>& args) {
        requireArgs(args, 3, "INSERE_CONTA_ANALITICA_FORNEC");
        insereContaAnaliticaFornecedor(s, args[0].number(), args[1].number(), args[2].number());
        return SqlValue::null();
    }, "creates the supplier's analytic account below the synthetic account and links it (company, supplier, synthetic number)");
}

} // namespace torka::db::oracle
